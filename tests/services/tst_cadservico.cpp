// The service window: a new service's defaults and its confirmation, the
// confirmation's refusals in their order, an existing service, the fee with
// its triggers, the contact question, the address import, removal and the
// close guard, the provisional certificate, the requirements and the lookups.
#include "support/estfixture.h"
#include "support/impressoes.h"
#include "support/proxycorte.h"

#include "common/clock.h"
#include "db/connection.h"
#include "forms/callertag.h"
#include "services/unitCadServico.h"
#include "services/unitExisgencias.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "support/acessivel.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"
#include "ui/textboxes.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

using namespace Est;

namespace {

// The fixed moment the test clock returns. Stamps, the current year and default dates in the
// expectations all follow from it.
const QDateTime kAgora(QDate(2026, 3, 5), QTime(10, 20, 30));
// The stamp the window writes for the logged-in user: the login name followed by the clock's date
// and time.
const QString kCarimbo = QStringLiteral("PEREIRA 05/03/2026 10:20:30");
// Footer expected on a new service and on an existing service whose footer is empty.
const QString kRodape = QStringLiteral("Retirar TAXA TPI  no site www.tpi.qz.gov.br  ou no PRONTO-JA");
// Question asked when the focus enters an empty inspection contact.
const QString kContatoMesmo = QStringLiteral("O Contato é o mesmo da empresa?");
// Refusal shown when the window is asked to close while a service is still being edited.
const QString kEmAberto
    = QStringLiteral("Há um cadastro em aberto. É necessário CONFIRMAR ou CANCELAR o mesmo?");

// Reads one column of the `servico` row matched by `where`, as text, through the fixture's
// `stored`.
QString servico(const QString &where, const QString &coluna)
{
    return stored(QStringLiteral("servico"), coluna, where);
}

// Same read for the `cliente` row with the given `CLIENTE_CODIGO`.
QString cliente(int codigo, const QString &coluna)
{
    return stored(QStringLiteral("cliente"), coluna, QStringLiteral("CLIENTE_CODIGO = %1").arg(codigo));
}

// Delivers a focus-out straight to the widget, synchronously. The box's leave rules run without
// moving the real focus anywhere.
void sair(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

class TstCadServico : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Installed as the application clock in `init` and removed in `cleanup`.
    FixedClock m_clock {kAgora};
    // Created fresh in `init` and deleted in `cleanup`, so no test sees another test's query
    // states.
    TfrmCadServico *w = nullptr;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Looks a child of the window up by its object name; `box` and `button` narrow it to the two
    // widget types the tests use most.
    template<typename T> T *c(const char *name) { return get<T>(w, QString::fromLatin1(name)); }
    QLineEdit *box(const char *name) { return c<QLineEdit>(name); }
    QPushButton *button(const char *name) { return c<QPushButton>(name); }

    // Shows the window active, as the operator has it: boxes entered and
    // left run their rules.
    void mostrar()
    {
        w->show();
        w->activateWindow();
        // Focus changes only produce focus events in an active window, and the window's enter and
        // leave rules depend on those events.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // Service 2 of the supermarket, complete, opened as the search opens it.
    void abrirCompleto()
    {
        // The inspector name shown in the label `DBText1` comes from here, not from the service
        // row.
        w->setVistoriadorDaLista(QStringLiteral("SOUZA"));
        // Service 2 of establishment 1, with the neighbourhood and address the search row
        // supplies. The address fills the service when its own is empty.
        w->abrirServico(2, 1, QStringLiteral("CENTRO"), QStringLiteral("AVENIDA BRASIL, 1250, CENTRO"));
        mostrar();
    }

    // What a new service needs besides its defaults.
    void preencherServico()
    {
        // The contact is set on the query rather than typed, because entering the empty contact
        // box would ask `kContatoMesmo`, a message the double would reject.
        w->zqCadServico.setValue(QStringLiteral("contatoVistoria"), QStringLiteral("MARCOS (99) 99810-1111"));
        type(box("dbNomeLocal"), QStringLiteral("LOJA DO CENTRO"));
        escolher(c<QComboBox>("dbVistoriador"), QStringLiteral("LIMA"));
        escolher(c<QComboBox>("dbStatusServico"), QStringLiteral("AGUARDANDO VISTORIA"));
        type(box("dbSiapi"), QStringLiteral("202600077777"));
    }

    // "Novo Cadastro" after a confirmed service, then what the new
    // establishment and its service need; its fee worked out.
    void novoCadastro()
    {
        abrirCompleto();
        // Confirming first matters: `btnNovo` is only enabled once no service is being edited.
        button("btnConfirmar")->click();
        button("btnNovo")->click();
        QCOMPARE(w->zqCadContribuinte.state(), Query::State::Insert);
        preencherNovaEmpresa();
    }
    void preencherNovaEmpresa()
    {
        type(box("dbCnpj"), QStringLiteral("98765432000110"));
        type(box("dbRazaoSocial"), QStringLiteral("PADARIA PAO QUENTE LTDA"));
        escolher(c<QComboBox>("dbSituaciao"), QStringLiteral("EM ATIVIDADE"));
        escolher(c<QComboBox>("dbTipoEmpresa"), QStringLiteral("2 - PESSOA JURIDICA - CNPJ"));
        type(box("dbTelefone"), QStringLiteral("(99) 3000-1000"));
        type(box("dbCep"), QStringLiteral("99990200"));
        // Simulates the neighbourhood lookup writing back code 4; the new establishment later
        // stores `BAI_NU_SEQUENCIAL` 4.
        QVERIFY(WriteBack::run(w, Lookup::Bairro, CallerTag::kEditServ, {true, 4, {}}));
        // Activity 2 is the one whose risk group gives the 166,50 fee checked in
        // `newEstablishmentWithItsService`.
        QVERIFY(WriteBack::run(w, Lookup::Atividade, CallerTag::kEditServ, {true, 2, {}}));
        w->zqCadServico.setValue(QStringLiteral("SERVICO_AREA"), QStringLiteral("200"));
        preencherServico();
        // Works the fee out from the area of 200 set above and the chosen activity.
        button("btnCalcTaxa")->click();
    }

    // `init` restores `configuracao`, so a changed UFIR lasts only for the current test.
    void setUfir(double ufir) { TestDb::exec(QStringLiteral("update configuracao set ufir = %1").arg(ufir)); }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        // Activity 20 has no risk group and activity 21 has group 7; the fee table uses both for
        // its refusals.
        TestDb::create(QStringLiteral("qzt_cadservico"));
        TestDb::exec(QStringLiteral("insert into atividade (ATIVID_CODIGO, ATIVID_DESCRICAO, RISCO_CODIGO) "
                                    "values (20, 'SEM GRUPO', null), (21, 'GRUPO SETE', 7)"));
        // Takes one snapshot of the three tables that tests write to. `init` restores them before
        // every test, so row counts and stored values always start from the same data.
        TestDb::guardarTabelas(
            {QStringLiteral("servico"), QStringLiteral("cliente"), QStringLiteral("configuracao")});
    }

    void init()
    {
        // A new double per test: `texts()` then holds only this test's messages, and an unexpected
        // message fails this test alone.
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas(
            {QStringLiteral("servico"), QStringLiteral("cliente"), QStringLiteral("configuracao")});
        Clock::install(&m_clock);
        // Logs in with the service permission; `removeAndClose` and
        // `newEstablishmentWithItsService` log in again with other permissions.
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        // The shell takes the reports folder of the source tree, so prints started by the window
        // find their projects.
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
        w = new TfrmCadServico;
    }

    void cleanup()
    {
        // Teardown runs in reverse order of `init`: the window before the shell, then the session,
        // the clock and the message double.
        delete w;
        delete shell;
        Session::instance().clear();
        Clock::install(nullptr);
        m_messages.reset();
    }

    // A new service: its defaults, its fee, and the confirmation saving both
    // rows; afterwards the service is read-only and the window closes.
    void newServiceIsCreatedAndConfirmed()
    {
        // Starts a new service for establishment 1. The service row is inserted and the
        // establishment row edited, as the states checked next show.
        w->novoServico(1);
        mostrar();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro Serviço"));
        QCOMPARE(w->zqCadServico.state(), Query::State::Insert);
        QCOMPARE(w->zqCadContribuinte.state(), Query::State::Edit);
        // The year combo shows the clock's year in two digits, with its list starting at 13.
        QCOMPARE(c<QComboBox>("cbbano")->currentText(), QStringLiteral("26"));
        QCOMPARE(c<QComboBox>("cbbano")->itemText(0), QStringLiteral("13"));
        QCOMPARE(w->zqCadServico.text(QStringLiteral("rodape")), kRodape);
        QCOMPARE(box("dbUsuario")->text(), kCarimbo);
        QCOMPARE(box("dbArea")->text(), QStringLiteral("850,00"));
        QCOMPARE(box("dbBairroCadastro")->text(), QStringLiteral("CENTRO"));
        QCOMPARE(box("dbAtividade")->text(), QStringLiteral("COMERCIO VAREJISTA DE MERCADORIAS EM GERAL"));
        // The due date defaults to thirty days after the clock's day; `dataCercon` stores the same
        // date later.
        QCOMPARE(c<QDateEdit>("dtDataVencimento")->date(), kAgora.date().addDays(30));
        QVERIFY(c<QGroupBox>("pVistoria")->isEnabled());
        QVERIFY(c<QGroupBox>("pEmpresa")->isEnabled());
        QVERIFY(button("btnConfirmar")->isEnabled());
        QVERIFY(!button("btnNovo")->isEnabled());
        QVERIFY(!button("btnBoleto")->isEnabled());

        preencherServico();
        // Risk group 2 with the demo's UFIR 3,7: 850 × 0,2 × 3,7 + 15 × 3,7.
        button("btnCalcTaxa")->click();
        // 850 × 0,2 × 3,7 = 629,00, plus 15 × 3,7 = 55,50, gives 684,50.
        QCOMPARE(box("dbValorTaxa")->text(), QStringLiteral("684,50"));
        button("btnConfirmar")->click();
        QCOMPARE(w->zqCadServico.state(), Query::State::Browse);

        const QString novo = QStringLiteral("SERVICO_SIAPI = '202600077777'");
        // Each column of the saved service is checked by its SIAPI, the value `preencherServico`
        // typed.
        QCOMPARE(servico(novo, QStringLiteral("CLIENTE_CODIGO")), QStringLiteral("1"));
        QCOMPARE(servico(novo, QStringLiteral("ano")), QStringLiteral("26"));
        QCOMPARE(servico(novo, QStringLiteral("SERVICO_VALOR")), QStringLiteral("684,50"));
        QCOMPARE(servico(novo, QStringLiteral("SITUACAO_CODIGO")), QStringLiteral("1"));
        QCOMPARE(servico(novo, QStringLiteral("USUARIO_CODIGO")), QStringLiteral("3"));
        QCOMPARE(servico(novo, QStringLiteral("usuario")), kCarimbo);
        QCOMPARE(servico(novo, QStringLiteral("usuarioAlt")), kCarimbo);
        QCOMPARE(servico(novo, QStringLiteral("rodape")), kRodape);
        QCOMPARE(servico(novo, QStringLiteral("dataCercon")), QStringLiteral("04/04/2026"));
        QCOMPARE(servico(novo, QStringLiteral("SERVICO_DATA_GERADA")), QStringLiteral("05/03/2026"));
        QCOMPARE(servico(novo, QStringLiteral("nomeLocal")), QStringLiteral("LOJA DO CENTRO"));
        QCOMPARE(cliente(1, QStringLiteral("siapi")), QStringLiteral("202600077777"));
        QCOMPARE(cliente(1, QStringLiteral("CLIENTE_AREA")), QStringLiteral("850,00"));
        // The establishment keeps the fee as a number with a decimal point, while the service
        // keeps the comma text shown in the box.
        QCOMPARE(cliente(1, QStringLiteral("valorTaxa")), QStringLiteral("684.5"));

        // After confirmation the service is read-only: the inspection group and `btnConfirmar` are
        // disabled, and `btnNovo` is enabled.
        QVERIFY(!c<QGroupBox>("pVistoria")->isEnabled());
        QVERIFY(!button("btnConfirmar")->isEnabled());
        QVERIFY(button("btnNovo")->isEnabled());
        // `BitBtn4` closes the window; nothing is being edited now, so it closes without asking.
        button("BitBtn4")->click();
        QVERIFY(!w->isVisible());
    }

    // "CONFIRMAR" stops at the first failed check with its message and focus;
    // both rows stay in edit mode and nothing is written: every check, the
    // service's too, runs before either row is saved.
    void confirmRefusals_data()
    {
        // `spoil` picks the one field to break, `texts` is the exact list of messages expected,
        // and `focus` is the object name that must hold the focus afterwards. Rows follow the
        // order in which the confirmation checks its fields.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focus");
        const QString espaco = QStringLiteral("Verifique se ha espaco em branco no inicio do nome");
        QTest::newRow("legal name of removed characters only")
            << "razaoPontuacao" << QStringList {"Defina a RAZAO SOCIAL"} << "dbRazaoSocial";
        QTest::newRow("legal name begins with a blank")
            << "razaoBranco" << QStringList {espaco} << "dbRazaoSocial";
        QTest::newRow("no neighbourhood")
            << "bairro" << QStringList {"Defina o Bairro/Setor"} << "dbBairroCadastro";
        QTest::newRow("no activity") << "atividade" << QStringList {"Defina a Atividade"} << "dbAtividade";
        QTest::newRow("no situation")
            << "situacao" << QStringList {"Defina a situacao da empresa"} << "dbSituaciao";
        QTest::newRow("no type") << "tipo" << QStringList {"Defina o tipo da empresa"} << "dbTipoEmpresa";
        QTest::newRow("no telephone")
            << "telefone" << QStringList {"Defina o telefone de contato"} << "dbTelefone";
        QTest::newRow("postal code of 7 digits") << "cep" << QStringList {"Verifique o CEP"} << "dbCep";
        QTest::newRow("trade name begins with a blank")
            << "fantasiaBranco" << QStringList {espaco} << "dbFantasia";
        QTest::newRow("11 digits under CNPJ")
            << "cpf" << QStringList {"Verifique a quantidade de digitos do CNPJ"} << "dbCnpj";
        QTest::newRow("14 digits under CPF")
            << "tipoCpf" << QStringList {"Verifique a quantidade de digitos do CPF"} << "dbCnpj";
        QTest::newRow("no local name") << "local" << QStringList {"Defina o nome do Local"} << "dbNomeLocal";
        // The focus entering the empty contact asks its question.
        QTest::newRow("no contact") << "contato"
                                    << QStringList {"Defina o contato para a Vistoria", kContatoMesmo}
                                    << "dbContatoVistoria";
        QTest::newRow("no inspector")
            << "vistoriador" << QStringList {"Defina o Vistoriador"} << "dbVistoriador";
        QTest::newRow("no fee") << "taxa" << QStringList {"Defina o Valor da Taxa"} << "dbValorTaxa";
        // A point used for cents is refused with a message that shows the typed value and its
        // comma form.
        QTest::newRow("fee typed with a point for the cents")
            << "taxaPonto"
            << QStringList {"O valor \"100.50\" não é válido: use a vírgula para os centavos e o ponto só para "
                            "separar os milhares. Digite-o assim: 100,50."}
            << "dbValorTaxa";
        QTest::newRow("no SIAPI") << "siapi" << QStringList {"Defina o SIAPI"} << "dbSiapi";
        QTest::newRow("no status") << "status" << QStringList {"Defina o Status do Servico"}
                                   << "dbStatusServico";
    }
    void confirmRefusals()
    {
        QFETCH(QString, spoil);
        QFETCH(QStringList, texts);
        QFETCH(QString, focus);
        abrirCompleto();
        // Changing the telephone first gives a pending change whose absence from the database
        // proves nothing was written.
        clearBox(box("dbTelefone"));
        type(box("dbTelefone"), QStringLiteral("(99) 1234-0000"));
        Query &cli = w->zqCadContribuinte;
        Query &srv = w->zqCadServico;
        // Each branch breaks one field. The neighbourhood and activity branches run their lookups
        // with a default result, which leaves the field empty enough to draw its refusal.
        if (spoil == QLatin1String("razaoPontuacao"))
            cli.setValue(QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("&$*-.,/_"));
        else if (spoil == QLatin1String("razaoBranco"))
            cli.setValue(QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral(" LOJA"));
        else if (spoil == QLatin1String("bairro"))
            QVERIFY(WriteBack::run(w, Lookup::Bairro, CallerTag::kEditServ, {}));
        else if (spoil == QLatin1String("atividade"))
            QVERIFY(WriteBack::run(w, Lookup::Atividade, CallerTag::kEditServ, {}));
        else if (spoil == QLatin1String("situacao"))
            cli.setValue(QStringLiteral("situacao"), QVariant());
        else if (spoil == QLatin1String("tipo"))
            cli.setValue(QStringLiteral("tipoEmpresa"), QVariant());
        else if (spoil == QLatin1String("telefone"))
            clearBox(box("dbTelefone"));
        else if (spoil == QLatin1String("cep")) {
            clearBox(box("dbCep"));
            // Seven digits, one short of a full postal code.
            type(box("dbCep"), QStringLiteral("9999001"));
        } else if (spoil == QLatin1String("fantasiaBranco"))
            cli.setValue(QStringLiteral("CLIENTE_FANTASIA"), QStringLiteral(" BOA"));
        else if (spoil == QLatin1String("cpf")) {
            clearBox(box("dbCnpj"));
            // Eleven digits typed while the type is still a company, which must have fourteen.
            type(box("dbCnpj"), QStringLiteral("12345678901"));
        } else if (spoil == QLatin1String("tipoCpf"))
            escolher(c<QComboBox>("dbTipoEmpresa"), QStringLiteral("1 - PESSOA FISICA - CPF"));
        else if (spoil == QLatin1String("local"))
            clearBox(box("dbNomeLocal"));
        else if (spoil == QLatin1String("contato"))
            srv.setValue(QStringLiteral("contatoVistoria"), QString());
        else if (spoil == QLatin1String("vistoriador"))
            srv.setValue(QStringLiteral("USUARIO_CODIGO"), QVariant());
        else if (spoil == QLatin1String("taxa"))
            srv.setValue(QStringLiteral("SERVICO_VALOR"), QString());
        else if (spoil == QLatin1String("taxaPonto"))
            srv.setValue(QStringLiteral("SERVICO_VALOR"), QStringLiteral("100.50"));
        else if (spoil == QLatin1String("siapi"))
            clearBox(box("dbSiapi"));
        else if (spoil == QLatin1String("status"))
            srv.setValue(QStringLiteral("SITUACAO_CODIGO"), QVariant());

        button("btnConfirmar")->click();
        // Comparing the whole list proves the confirmation stopped at the first failed check
        // instead of showing several refusals.
        QCOMPARE(m_messages->texts(), texts);
        m_messages->unexpectedQuestions();
        QCOMPARE(w->focusWidget()->objectName(), focus);
        QVERIFY(w->isVisible());
        QCOMPARE(cli.state(), Query::State::Edit);
        QCOMPARE(srv.state(), Query::State::Edit);
        // The telephone and the service's change stamp are still the stored ones, so neither row
        // was saved.
        QCOMPARE(cliente(1, QStringLiteral("CLIENTE_TEL_CONTATO")), QStringLiteral("(99) 99810-1111"));
        QCOMPARE(servico(QStringLiteral("SERVICO_CODIGO = 2"), QStringLiteral("usuarioAlt")),
                 QStringLiteral("SOUZA 11/03/2019 09:20:41"));
    }

    // "CONFIRMAR" never stops without saying why: a service whose
    // establishment is not registered (service 16 belongs to establishment
    // 999), or a service no longer being edited. Nothing is written.
    void confirmWithNothingToSave_data()
    {
        // `codigo` picks the service and `texto` is the one message its confirmation must show.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("establishment not registered")
            << 16
            << "Este serviço não tem empresa cadastrada: não é possível confirmar. Cancele e escolha a "
               "empresa na busca de serviços.";
        QTest::newRow("already confirmed")
            << 2
            << "Não há serviço em edição para confirmar. Abra o serviço na busca de serviços para alterá-lo.";
    }
    void confirmWithNothingToSave()
    {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        const QString where = QStringLiteral("SERVICO_CODIGO = %1").arg(codigo);
        // Service 16 is opened under establishment 999; every other service is opened under
        // establishment 1.
        w->abrirServico(codigo, codigo == 16 ? 999 : 1, QStringLiteral("CENTRO"), QString());
        mostrar();
        // For service 2 a first, successful confirmation leaves nothing in edit; it must show no
        // message.
        if (codigo == 2) {
            button("btnConfirmar")->click();
            QCOMPARE(m_messages->texts(), QStringList());
        }
        const QString alterado = servico(where, QStringLiteral("usuarioAlt"));
        // The button is disabled after a confirmation, so a click would do nothing; calling the
        // slot directly checks that the method itself still explains its refusal.
        guarded([this] { w->btnConfirmarClick(); });
        QCOMPARE(m_messages->texts(), QStringList {texto});
        // The stamp read before the call is unchanged, so nothing was written.
        QCOMPARE(servico(where, QStringLiteral("usuarioAlt")), alterado);
        QVERIFY(w->isVisible());
    }

    // A save the database refuses (a trigger here), of either row: neither
    // row is written, both are back in edit mode with the operator's input,
    // a new establishment or service keeps no key of the rolled-back insert;
    // confirming again once the fault is gone saves both, once.
    void saveFailureLeavesNeitherHalfSaved_data()
    {
        QTest::addColumn<QString>("janela"); // existing, new service, new establishment
        QTest::addColumn<QString>("gatilho"); // "table event"
        QTest::newRow("existing, service refused") << "existing"
                                                   << "servico update";
        QTest::newRow("existing, establishment refused") << "existing"
                                                         << "cliente update";
        QTest::newRow("new service refused") << "new service"
                                             << "servico insert";
        QTest::newRow("new establishment, service refused") << "new establishment"
                                                            << "servico insert";
        QTest::newRow("new establishment refused") << "new establishment"
                                                   << "cliente insert";
    }
    void saveFailureLeavesNeitherHalfSaved()
    {
        QFETCH(QString, janela);
        QFETCH(QString, gatilho);
        const QString nova = QStringLiteral("CLIENTE_CNPJ_CPF = '98765432000110'");
        // Row counts before the attempt; the retry must add exactly one row per inserted half.
        const int servicos = count(QStringLiteral("servico"));
        const int clientes = count(QStringLiteral("cliente"));
        // The new-establishment path already types its own telephone; the other paths change the
        // telephone so the database can show whether it was written.
        if (janela == QLatin1String("new establishment")) {
            novoCadastro();
        } else {
            if (janela == QLatin1String("existing"))
                abrirCompleto();
            else {
                w->novoServico(1);
                mostrar();
                preencherServico();
                button("btnCalcTaxa")->click();
            }
            clearBox(box("dbTelefone"));
            type(box("dbTelefone"), QStringLiteral("(99) 1234-0000"));
        }
        // The query states before the failure. Both must be the same after the rollback so the
        // operator can confirm again.
        const Query::State cliente0 = w->zqCadContribuinte.state();
        const Query::State servico0 = w->zqCadServico.state();
        const QString alterado = servico(QStringLiteral("SERVICO_CODIGO = 2"), QStringLiteral("usuarioAlt"));
        // The second word of `gatilho` gives the event and the first gives the table; for "servico
        // update" the trigger fires before each update on `servico` and raises an error carrying
        // `GRAVACAO RECUSADA`.
        TestDb::exec(QStringLiteral("create trigger tst_falha before %1 on %2 for each row "
                                    "signal sqlstate '45000' set message_text = 'GRAVACAO RECUSADA'")
                         .arg(gatilho.section(QLatin1Char(' '), 1), gatilho.section(QLatin1Char(' '), 0, 0)));
        button("btnConfirmar")->click();
        // The trigger is dropped before any check, so a failed check cannot leave it in place to
        // refuse saves in later rows and tests.
        TestDb::exec(QStringLiteral("drop trigger tst_falha"));
        // Exactly one error reaches the operator, carrying the database's text; no plain message
        // is shown.
        const QStringList erros = m_messages->texts(ScriptedMessages::Kind::Error);
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.first().contains(QLatin1String("GRAVACAO RECUSADA")), qPrintable(erros.first()));
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Message), QStringList());

        // Nothing written.
        QCOMPARE(count(QStringLiteral("servico")), servicos);
        QCOMPARE(count(QStringLiteral("cliente")), clientes);
        QCOMPARE(count(QStringLiteral("cliente"), nova), 0);
        QCOMPARE(cliente(1, QStringLiteral("CLIENTE_TEL_CONTATO")), QStringLiteral("(99) 99810-1111"));
        QCOMPARE(servico(QStringLiteral("SERVICO_CODIGO = 2"), QStringLiteral("usuarioAlt")), alterado);
        // Both rows as they were, ready to confirm again.
        QCOMPARE(w->zqCadContribuinte.state(), cliente0);
        QCOMPARE(w->zqCadServico.state(), servico0);
        // An inserted row whose save was rolled back must not keep the key the database handed
        // out, or the retry would write under a key that no longer exists.
        if (cliente0 == Query::State::Insert)
            QVERIFY(w->zqCadContribuinte.isNull(QStringLiteral("CLIENTE_CODIGO")));
        if (servico0 == Query::State::Insert)
            QVERIFY(w->zqCadServico.isNull(QStringLiteral("SERVICO_CODIGO")));
        QVERIFY(button("btnConfirmar")->isEnabled());
        QVERIFY(c<QGroupBox>("pEmpresa")->isEnabled());
        QVERIFY(c<QGroupBox>("pVistoria")->isEnabled());
        // The box must still show the operator's input: the new establishment's telephone, or the
        // changed one on the other paths.
        const QString telefone = janela == QLatin1String("new establishment")
            ? QStringLiteral("(99) 3000-1000")
            : QStringLiteral("(99) 1234-0000");
        QCOMPARE(box("dbTelefone")->text(), telefone);

        button("btnConfirmar")->click();
        // The retry adds no error. Rows are added only for the halves that were inserts: the
        // new-establishment rows add one of each, the existing rows add none.
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Error), erros);
        QCOMPARE(w->zqCadServico.state(), Query::State::Browse);
        QCOMPARE(count(QStringLiteral("servico")), servicos + (servico0 == Query::State::Insert ? 1 : 0));
        QCOMPARE(count(QStringLiteral("cliente")), clientes + (cliente0 == Query::State::Insert ? 1 : 0));
        // The owner is the new establishment's generated code, or establishment 1 on the other
        // paths; the saved service must point to it.
        const QString dono = janela == QLatin1String("new establishment")
            ? stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_CODIGO"), nova)
            : QStringLiteral("1");
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_TEL_CONTATO"),
                        QStringLiteral("CLIENTE_CODIGO = ") + dono),
                 telefone);
        const QString servicoSalvo = w->zqCadServico.text(QStringLiteral("SERVICO_CODIGO"));
        QCOMPARE(
            servico(QStringLiteral("SERVICO_CODIGO = ") + servicoSalvo, QStringLiteral("CLIENTE_CODIGO")),
            dono);
        QCOMPARE(servico(QStringLiteral("SERVICO_CODIGO = ") + servicoSalvo, QStringLiteral("usuarioAlt")),
                 kCarimbo);
    }

    // The answer to the confirmation's COMMIT is lost. When the server had
    // committed, the window shows the new service saved (it is read on a
    // fresh connection) and nothing is saved twice; when the COMMIT never
    // arrived, the service is back in insert mode and the next confirmation
    // saves it once.
    void lostCommitAnswer_data()
    {
        // The cut is kept as an int column and cast back to `ProxyCorte::Corte` when arming the
        // proxy.
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("gravado");
        QTest::newRow("the server committed") << int(ProxyCorte::Corte::RespostaPerdida) << true;
        QTest::newRow("the commit never arrived") << int(ProxyCorte::Corte::CommitPerdido) << false;
    }
    void lostCommitAnswer()
    {
        QFETCH(int, corte);
        QFETCH(bool, gravado);
        ProxyCorte proxy(Connection::shared().settings());
        CompartilhadaPeloProxy peloProxy(proxy);
        const int servicos = count(QStringLiteral("servico"));
        w->novoServico(1);
        mostrar();
        preencherServico();
        button("btnCalcTaxa")->click();
        // Armed only after the form is filled, so the cut falls on the confirmation's own traffic.
        proxy.armar(1, static_cast<ProxyCorte::Corte>(corte));
        button("btnConfirmar")->click();
        QVERIFY(proxy.cortou());
        proxy.desarmar();
        // Only the lost commit surfaces an error; when the server committed, the window shows the
        // service saved without complaint.
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Error).size(), gravado ? 0 : 1);
        QCOMPARE(count(QStringLiteral("servico")), servicos + (gravado ? 1 : 0));
        QCOMPARE(w->zqCadServico.state(), gravado ? Query::State::Browse : Query::State::Insert);
        // When the commit never arrived, the service is back in insert mode and one more
        // confirmation saves it.
        if (!gravado)
            button("btnConfirmar")->click();
        // One new service in both cases, so the lost answer never leads to a second insert.
        QCOMPARE(count(QStringLiteral("servico")), servicos + 1);
        QCOMPARE(w->zqCadServico.state(), Query::State::Browse);
        QCOMPARE(servico(QStringLiteral("SERVICO_CODIGO = ")
                             + w->zqCadServico.text(QStringLiteral("SERVICO_CODIGO")),
                         QStringLiteral("usuarioAlt")),
                 kCarimbo);
    }

    // An existing service: the address and area it lacks come from the
    // search's row and the establishment, the footer from the rule of edit
    // mode; names lose their punctuation, an empty trade name takes the legal
    // name, the street comes from its lookup.
    void existingServiceIsCompletedAndSaved()
    {
        // Clears the stored address, area and footer, and sets a due date, so the window has to
        // complete the first three and keep the fourth.
        TestDb::exec(QStringLiteral("update servico set endereco = null, SERVICO_AREA = null, rodape = '', "
                                    "dataCercon = '2026-08-01' where SERVICO_CODIGO = 2"));
        abrirCompleto();
        QCOMPARE(box("dbEnderecoVisotria")->text(), QStringLiteral("AVENIDA BRASIL, 1250, CENTRO"));
        QCOMPARE(box("dbArea")->text(), QStringLiteral("850,00"));
        QCOMPARE(w->zqCadServico.text(QStringLiteral("rodape")), kRodape);
        // Shows the inspector name passed to `setVistoriadorDaLista`, not one read from the row.
        QCOMPARE(c<QLabel>("DBText1")->text(), QStringLiteral("SOUZA"));
        QCOMPARE(c<QDateEdit>("dtDataVencimento")->date(), QDate(2026, 8, 1));
        QCOMPARE(c<QComboBox>("dbStatusServico")->currentText(), QStringLiteral("RENOVACAO"));
        QCOMPARE(c<QComboBox>("cbbano")->currentText(), QStringLiteral("19"));

        // A legal name with a comma and a final point; it is saved without them.
        w->zqCadContribuinte.setValue(QStringLiteral("CLIENTE_RAZAO_SOCIAL"),
                                      QStringLiteral("SUPERMERCADO, BOA COMPRA LTDA."));
        // An empty trade name is saved as the cleaned legal name.
        clearBox(box("dbFantasia"));
        // The street lookup writes back text only, with code 0.
        QVERIFY(WriteBack::run(w, Lookup::Rua, CallerTag::kEditServ, {true, 0, QStringLiteral("RUA 7")}));
        button("btnConfirmar")->click();
        QCOMPARE(cliente(1, QStringLiteral("CLIENTE_RAZAO_SOCIAL")),
                 QStringLiteral("SUPERMERCADO BOA COMPRA LTDA"));
        QCOMPARE(cliente(1, QStringLiteral("CLIENTE_FANTASIA")),
                 QStringLiteral("SUPERMERCADO BOA COMPRA LTDA"));
        QCOMPARE(cliente(1, QStringLiteral("CLIENTE_RUA")), QStringLiteral("RUA 7"));
        QCOMPARE(cliente(1, QStringLiteral("BAI_NU_SEQUENCIAL")), QStringLiteral("1"));
        QCOMPARE(cliente(1, QStringLiteral("ATIVID_CODIGO")), QStringLiteral("1"));
        const QString s2 = QStringLiteral("SERVICO_CODIGO = 2");
        QCOMPARE(servico(s2, QStringLiteral("endereco")), QStringLiteral("AVENIDA BRASIL, 1250, CENTRO"));
        QCOMPARE(servico(s2, QStringLiteral("SERVICO_AREA")), QStringLiteral("850,00"));
        QCOMPARE(servico(s2, QStringLiteral("rodape")), kRodape);
        // The creation stamp stays as stored; only the change stamp takes the current user and
        // clock.
        QCOMPARE(servico(s2, QStringLiteral("usuario")), QStringLiteral("SOUZA 11/03/2019 09:12:00"));
        QCOMPARE(servico(s2, QStringLiteral("usuarioAlt")), kCarimbo);
        // The stored due date is kept, not replaced by the thirty-day default.
        QCOMPARE(servico(s2, QStringLiteral("dataCercon")), QStringLiteral("01/08/2026"));
    }

    // The fee of "Calc" by status, area, exemption and risk group.
    void fee_data()
    {
        // `valor` is what the fee box shows, `valorTaxa` the establishment's fee afterwards,
        // `texts` the messages, and `siapi` what the SIAPI box shows.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("isenta");
        QTest::addColumn<int>("atividade"); // 0: none shown
        QTest::addColumn<double>("ufir");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("valorTaxa"); // establishment's fee afterwards
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("siapi");
        const QString ct = QStringLiteral("COMISSAO TECNICA");
        const QString ap = QStringLiteral("ANALISE DE PROJETO");
        const QString av = QStringLiteral("AGUARDANDO VISTORIA");
        // The fee of establishment 1 before the calculation; rows that do not set a new fee expect
        // it unchanged.
        const QString antes = QStringLiteral("684.5");
        const QString siapi = QStringLiteral("201900056789");
        // Project analysis shows this text in the SIAPI box instead of the service's SIAPI.
        const QString anal = QStringLiteral("ANAL. PROJ");
        // The technical commission fee ignores both the area and the exemption.
        QTest::newRow("technical commission")
            << ct << "1000" << true << 3 << 2.19 << "128,67" << antes << QStringList() << siapi;
        // The project fee follows the area at 0,20 per square metre between rows: 400 − 376 = 24
        // m² adds 4,80, and 1000 − 400 = 600 m² adds 120,00.
        QTest::newRow("project 376") << ap << "376" << false << 1 << 2.19 << "128,67" << antes
                                     << QStringList() << anal;
        QTest::newRow("project 400") << ap << "400" << false << 1 << 2.19 << "133,47" << antes
                                     << QStringList() << anal;
        QTest::newRow("project 1000, exemption not considered")
            << ap << "1000" << true << 1 << 2.19 << "253,47" << antes << QStringList() << anal;
        QTest::newRow("project without area")
            << ap << "" << false << 1 << 2.19 << "" << antes << QStringList {"Defina a Area"} << anal;
        // Risk rows also set the establishment's fee, stored with a decimal point.
        QTest::newRow("risk 1") << av << "100" << false << 3 << 2.19 << "87,60"
                                << "87.6" << QStringList() << siapi;
        // 54,75 fits the form of the risk-2 case with a factor of 0,1: 100 × 0,1 × 2,19 = 21,90,
        // plus 15 × 2,19 = 32,85.
        QTest::newRow("risk 4") << av << "100" << false << 4 << 2.19 << "54,75"
                                << "54.75" << QStringList() << siapi;
        // 150.5 is read as 150,5: 150,5 × 0,25 × 2,19 ≈ 82,40, plus 32,85, gives 115,25 after
        // rounding, the same form as the risk 1 row.
        QTest::newRow("point area read as comma") << av << "150.5" << false << 3 << 2.19 << "115,25"
                                                  << "115.25" << QStringList() << siapi;
        // With UFIR 10: 1084,5 × 0,1 × 10 = 1084,50, plus 150,00, gives 1.234,50; the box uses a
        // thousands point and the establishment stores 1234.5.
        QTest::newRow("thousands") << av << "1084,5" << false << 4 << 10.0 << "1.234,50"
                                   << "1234.5" << QStringList() << siapi;
        // An exempt establishment gets `ISENTA` in place of a value, and its stored fee does not
        // change.
        QTest::newRow("exempt") << av << "100" << true << 3 << 2.19 << "ISENTA" << antes << QStringList()
                                << siapi;
        QTest::newRow("no area") << av << "" << false << 3 << 2.19 << "" << antes
                                 << QStringList {"Defina a area."} << siapi;
        QTest::newRow("no activity") << av << "100" << false << 0 << 2.19 << "" << antes
                                     << QStringList {"Defina a atividade."} << siapi;
        // A null risk group and group 7 are refused with the same message.
        QTest::newRow("no risk group") << av << "100" << false << 20 << 2.19 << "" << antes
                                       << QStringList {"Atividade sem grupo de risco"} << siapi;
        QTest::newRow("risk group 7") << av << "100" << false << 21 << 2.19 << "" << antes
                                      << QStringList {"Atividade sem grupo de risco"} << siapi;
    }
    void fee()
    {
        QFETCH(QString, status);
        QFETCH(QString, area);
        QFETCH(bool, isenta);
        QFETCH(int, atividade);
        QFETCH(double, ufir);
        QFETCH(QString, valor);
        QFETCH(QString, valorTaxa);
        QFETCH(QStringList, texts);
        QFETCH(QString, siapi);
        setUfir(ufir);
        abrirCompleto();
        escolher(c<QComboBox>("dbStatusServico"), status);
        // The fee is emptied first, so rows that expect an empty box prove the calculation wrote
        // nothing.
        w->zqCadServico.setValue(QStringLiteral("SERVICO_VALOR"), QString());
        w->zqCadServico.setValue(QStringLiteral("SERVICO_AREA"), area);
        w->zqCadContribuinte.setValue(QStringLiteral("isento"), isenta ? "S" : "N");
        // The lookup reports success only for a positive activity; the row with 0 leaves no
        // activity shown.
        QVERIFY(WriteBack::run(w, Lookup::Atividade, CallerTag::kEditServ, {atividade > 0, atividade, {}}));
        button("btnCalcTaxa")->click();
        QCOMPARE(m_messages->texts(), texts);
        QCOMPARE(box("dbValorTaxa")->text(), valor);
        QCOMPARE(box("dbSiapi")->text(), siapi);
        QCOMPARE(w->zqCadContribuinte.value(QStringLiteral("valorTaxa")).toString(), valorTaxa);
        const bool isentou = valor == QLatin1String("ISENTA");
        // Only an exempt result disables the fee box and replaces the footer.
        QCOMPARE(box("dbValorTaxa")->isEnabled(), !isentou);
        if (isentou)
            QCOMPARE(box("dbRodape")->text(), QStringLiteral("TPI ISENTA. RETIRAR CERTIFICADO NO PRONTO-JA"));
    }

    // An area that is not a number in the risk-based fee (a thousands point
    // becomes a second comma) and any point in the project analysis: the
    // conversion error, nothing written.
    void feeAreaThatIsNotANumber_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("area");
        QTest::newRow("risk, thousands point") << "AGUARDANDO VISTORIA"
                                               << "1.234,5";
        QTest::newRow("project, point") << "ANALISE DE PROJETO"
                                        << "150.5";
    }
    void feeAreaThatIsNotANumber()
    {
        QFETCH(QString, status);
        QFETCH(QString, area);
        abrirCompleto();
        escolher(c<QComboBox>("dbStatusServico"), status);
        // A known fee is set first, so the comparisons afterwards show the failed conversion left
        // both fees untouched.
        w->zqCadServico.setValue(QStringLiteral("SERVICO_VALOR"), QStringLiteral("99,00"));
        w->zqCadServico.setValue(QStringLiteral("SERVICO_AREA"), area);
        button("btnCalcTaxa")->click();
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Error).size(), 1);
        QCOMPARE(box("dbValorTaxa")->text(), QStringLiteral("99,00"));
        QCOMPARE(w->zqCadContribuinte.value(QStringLiteral("valorTaxa")).toDouble(), 684.5);
    }

    // The fee follows the boxes: leaving the area or entering the fee box
    // works it out, a click on the status empties it, leaving the status on
    // "CERTIFICACAO PREVIA" ticks "RI Impresso"; "Isenta" exempts at once.
    void feeFollowsTheBoxes()
    {
        abrirCompleto();
        QLineEdit *area = box("dbArea");
        QLineEdit *taxa = box("dbValorTaxa");
        clearBox(area);
        type(area, QStringLiteral("100"));
        // Leaving the area box is enough to work out the fee.
        sair(area);
        // Risk group 2, UFIR 3,7: 100 × 0,74 + 55,5.
        QCOMPARE(taxa->text(), QStringLiteral("129,50"));

        auto *status = c<QComboBox>("dbStatusServico");
        // Pressing the mouse opens the list and Escape closes it without a choice; the press alone
        // empties the fee. The key goes to whatever holds the focus, since the open list may take
        // it.
        QTest::mousePress(status, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : status, Qt::Key_Escape);
        QCOMPARE(taxa->text(), QString());
        escolher(status, QStringLiteral("COMISSAO TECNICA"));
        // Entering the fee box works the fee out for the newly chosen status: 128,67 for the
        // technical commission at this UFIR.
        taxa->setFocus(Qt::TabFocusReason);
        QCOMPARE(taxa->text(), QStringLiteral("128,67"));

        // Choosing the status does not tick the box; leaving the combo does, and the service's
        // `impresso` becomes `S` with it.
        escolher(status, QStringLiteral("CERTIFICACAO PREVIA"));
        QVERIFY(!c<QCheckBox>("ckRi")->isChecked());
        sair(status);
        QVERIFY(c<QCheckBox>("ckRi")->isChecked());
        QCOMPARE(w->zqCadServico.text(QStringLiteral("impresso")), QStringLiteral("S"));

        auto *isenta = c<QCheckBox>("ckIsento");
        // The exemption acts on the click itself: the fee becomes `ISENTA`, the footer changes and
        // the establishment is marked `S`.
        isenta->click();
        QCOMPARE(taxa->text(), QStringLiteral("ISENTA"));
        QCOMPARE(box("dbRodape")->text(), QStringLiteral("TPI ISENTA. RETIRAR CERTIFICADO NO PRONTO-JA"));
        QVERIFY(!taxa->isEnabled());
        QCOMPARE(w->zqCadContribuinte.text(QStringLiteral("isento")), QStringLiteral("S"));
        // Unticking re-enables the fee box but leaves its `ISENTA` text in place.
        isenta->click();
        QVERIFY(taxa->isEnabled());
        QCOMPARE(taxa->text(), QStringLiteral("ISENTA"));
    }

    // Entering the empty contact asks; Yes copies the establishment's
    // telephone. A filled contact asks nothing.
    void contactQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("contato");
        QTest::newRow("yes") << true << "(99) 99810-1111";
        QTest::newRow("no") << false << "";
    }
    void contactQuestion()
    {
        QFETCH(bool, yes);
        QFETCH(QString, contato);
        abrirCompleto();
        // Service 2 has a contact, so entering its box first must ask nothing.
        QLineEdit *box = this->box("dbContatoVistoria");
        this->box("dbSiapi")->setFocus(Qt::TabFocusReason);
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_messages->texts(), QStringList());
        // The box is cleared and the focus moved away and back again, so the empty box is entered
        // anew.
        this->box("dbSiapi")->setFocus(Qt::TabFocusReason);
        clearBox(box);
        this->box("dbSiapi")->setFocus(Qt::TabFocusReason);
        // The answer is scripted before the focus arrives, because the question is asked during
        // the focus change.
        m_messages->answer(yes);
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_messages->texts(), QStringList {kContatoMesmo});
        // Yes copies the establishment's telephone; No leaves the contact empty.
        QCOMPARE(box->text(), contato);
    }

    // "....", or a click in the empty address or local name: street, number
    // and neighbourhood, and the trade name as local name when it has none.
    void addressImport_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "btnImportEndereco";
        QTest::newRow("click in the address") << "dbEnderecoVisotria";
        QTest::newRow("click in the local name") << "dbNomeLocal";
    }
    void addressImport()
    {
        QFETCH(QString, how);
        // Establishment 3's new service starts with an empty inspection address, which the import
        // fills.
        w->novoServico(3);
        mostrar();
        QCOMPARE(box("dbEnderecoVisotria")->text(), QString());
        if (how == QLatin1String("btnImportEndereco"))
            button("btnImportEndereco")->click();
        else
            QTest::mouseClick(box(qPrintable(how)), Qt::LeftButton);
        QCOMPARE(box("dbEnderecoVisotria")->text(),
                 QStringLiteral("RUA DA INDUSTRIA, S/N, SETOR INDUSTRIAL"));
        // The local name takes the establishment's trade name because it had none.
        QCOMPARE(box("dbNomeLocal")->text(), QStringLiteral("GAS QUARTZO"));
    }

    // "Remover" needs removerServico (refused before the question, nothing
    // deleted, the window stays); then it asks; Yes deletes the saved service
    // (a new one is only dropped); the window closes either way unless the
    // service is still being edited. "FECHAR" is refused while editing,
    // "Cancelar" is not.
    void removeAndClose_data()
    {
        // `remover` is the `removerServico` value given at login, `confirmado` confirms before the
        // button is used, `fechou` says whether the window closed, and `servicos` is the service
        // count afterwards.
        QTest::addColumn<QString>("remover"); // the user's removerServico
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("fechou");
        QTest::addColumn<int>("servicos");
        const QString pergunta = QStringLiteral("Deseja memso remover?");
        const QString recusa = QStringLiteral("Usuario sem permissao.");
        // The restored table holds 16 services; 15 means service 2 was deleted.
        QTest::newRow("remove, yes") << "S" << false << false << "btnRemover" << true
                                     << QStringList {pergunta} << true << 15;
        // After No, the window tries to close and refuses because the service is still being
        // edited.
        QTest::newRow("remove, no, editing") << "S" << false << false << "btnRemover" << false
                                             << QStringList {pergunta, kEmAberto} << false << 16;
        QTest::newRow("remove, no, confirmed")
            << "S" << false << true << "btnRemover" << false << QStringList {pergunta} << true << 16;
        // A new service is dropped without deleting anything, so the count stays at 16.
        QTest::newRow("remove a new service")
            << "S" << true << false << "btnRemover" << true << QStringList {pergunta} << true << 16;
        // Both `N` and an empty value refuse before the question, and the window stays open.
        QTest::newRow("remove without permission")
            << "N" << false << false << "btnRemover" << true << QStringList {recusa} << false << 16;
        QTest::newRow("remove without permission, confirmed")
            << "" << false << true << "btnRemover" << true << QStringList {recusa} << false << 16;
        QTest::newRow("close while editing")
            << "N" << false << false << "BitBtn4" << false << QStringList {kEmAberto} << false << 16;
        // `BitBtn1` closes the window even while a new service is being edited, with no message.
        QTest::newRow("cancel") << "N" << true << false << "BitBtn1" << false << QStringList() << true << 16;
    }
    void removeAndClose()
    {
        QFETCH(QString, remover);
        QFETCH(bool, novo);
        QFETCH(bool, confirmado);
        QFETCH(QString, botao);
        QFETCH(bool, yes);
        QFETCH(QStringList, texts);
        QFETCH(bool, fechou);
        QFETCH(int, servicos);
        // This login replaces the one from `init`, adding the removal permission of the row.
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")},
                                   {QStringLiteral("removerServico"), remover}});
        if (novo) {
            w->novoServico(1);
            mostrar();
        } else {
            abrirCompleto();
        }
        if (confirmado) {
            button("btnConfirmar")->click();
            QCOMPARE(w->zqCadServico.state(), Query::State::Browse);
        }
        // Scripted even where no question is expected: a removal that asked
        // anyway would delete.
        if (botao == QLatin1String("btnRemover"))
            m_messages->answer(yes);
        button(qPrintable(botao))->click();
        QCOMPARE(m_messages->texts(), texts);
        m_messages->unexpectedQuestions();
        QCOMPARE(w->isVisible(), !fechou);
        QCOMPARE(count(QStringLiteral("servico")), servicos);
        // Service 2 is gone only in the row that deleted it.
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("SERVICO_CODIGO = 2")),
                 servicos == 15 ? 0 : 1);
    }

    // "Provisorio" prints the certificate from what the window shows.
    void provisionalCertificate()
    {
        abrirCompleto();
        // The area and the observation are changed only in the boxes; the certificate must print
        // these unsaved values.
        clearBox(box("dbArea"));
        type(box("dbArea"), QStringLiteral("900"));
        c<QPlainTextEdit>("dbObservacao")->setPlainText(QStringLiteral("SEM PENDENCIAS"));
        // Records each report name and its parameters printed through the shell's report runner.
        Impressoes impressoes(shell->rvRelatorio());
        button("btnProvisorio")->click();
        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("certificadoprovisorio")});
        // The activity parameter joins the description, two blanks and its risk group. The
        // validity date is the service's stored due date, the same one
        // `newEstablishmentWithItsService` reads from the date box for service 2.
        const Report::Params esperado {
            {QStringLiteral("data"), QStringLiteral("TREMONTE - QZ, 05/03/2026")},
            {QStringLiteral("razao"), QStringLiteral("SUPERMERCADO BOA COMPRA LTDA")},
            {QStringLiteral("cnpj"), QStringLiteral("11222333000181")},
            {QStringLiteral("atividade"),
             QStringLiteral("COMERCIO VAREJISTA DE MERCADORIAS EM GERAL  RISCO: 2")},
            {QStringLiteral("endereco"), QStringLiteral("AVENIDA BRASIL, 1250, CENTRO")},
            {QStringLiteral("siapi"), QStringLiteral("201900056789")},
            {QStringLiteral("area"), QStringLiteral("900")},
            {QStringLiteral("dataemissao"), QStringLiteral("05/03/2026")},
            {QStringLiteral("datavalidade"), QStringLiteral("11/03/2020")},
            {QStringLiteral("obs"), QStringLiteral("SEM PENDENCIAS")},
        };
        QCOMPARE(impressoes.parametros.value(0), esperado);
        // Printing also writes the observation box into the service query.
        QCOMPARE(w->zqCadServico.text(QStringLiteral("observacao")), QStringLiteral("SEM PENDENCIAS"));
    }

    // "Exigências" lists this service's requirements; a service not saved
    // yet has none to list.
    void requirements()
    {
        abrirCompleto();
        int codigo = -1;
        // Runs when the requirements window opens modally. It records that window's service code,
        // or 0 for any other modal, and closes the modal so the click returns.
        onModal([&codigo](QWidget *modal) {
            auto *janela = qobject_cast<TfrmExisgencias *>(modal);
            codigo = janela ? janela->servico().codigo : 0;
            modal->close();
        });
        button("BitBtn6")->click();
        QCOMPARE(codigo, 2);

        // A fresh window is needed, because a confirmed service cannot be turned back into a new
        // one here.
        delete w;
        w = new TfrmCadServico;
        w->novoServico(1);
        mostrar();
        button("BitBtn6")->click();
        // A service without a saved code shows this message and opens no window.
        QCOMPARE(m_messages->texts(), QStringList {"Confirme o serviço antes de lançar as exigências."});
    }

    // Every box is named by its caption for screen readers.
    void boxesAreNamedByTheirCaptions()
    {
        abrirCompleto();
        // `semNomeAcessivel` lists the widgets that have no accessible name; an empty list means
        // every one has a name.
        QCOMPARE(semNomeAcessivel(w), QStringList());
        QCOMPARE(nomeAcessivel(box("dbSiapi")), QStringLiteral("Siapi"));
        QCOMPARE(nomeAcessivel(box("dbValorTaxa")), QStringLiteral("Valor Taxa"));
        QCOMPARE(nomeAcessivel(box("dbEnderecoVisotria")), QStringLiteral("Endereço da Vistoria"));
        QCOMPARE(nomeAcessivel(c<QComboBox>("dbSituaciao")), QStringLiteral("Situacao da Empresa"));
    }

    // A key in the street, neighbourhood or activity box opens its lookup
    // with the caller tag "editServ".
    void lookupsOpenWithTheCallerTag_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("janela");
        QTest::newRow("street") << "dbRua" << Navegacao::kLocalizaRua;
        QTest::newRow("neighbourhood") << "dbBairroCadastro" << Navegacao::kLocalizaBairro;
        QTest::newRow("activity") << "dbAtividade" << Navegacao::kLocalizaAtividade;
    }
    void lookupsOpenWithTheCallerTag()
    {
        QFETCH(QString, box);
        QFETCH(QString, janela);
        QString tag;
        QWidget *opener = nullptr;
        // Replaces the lookup window's opener with a recorder that keeps the opener and the tag it
        // received.
        Navegacao::registrar(janela, [&](QWidget *o, const QVariantMap &dados) {
            opener = o;
            tag = dados.value(Navegacao::kTag).toString();
        });
        abrirCompleto();
        QTest::keyClick(this->box(qPrintable(box)), Qt::Key_A);
        // Registering an empty function removes the recorder before the checks, so it does not
        // outlive this row.
        Navegacao::registrar(janela, {});
        QCOMPARE(tag, QStringLiteral("editServ"));
        QCOMPARE(opener, w);
    }

    // "Novo Cadastro" (permission cadServico): a new establishment with a
    // first service, saved together by the confirmation. The new service
    // starts with the defaults of a new service, not with what the service
    // confirmed before it had (its validity date, an exempt fee box).
    void newEstablishmentWithItsService()
    {
        abrirCompleto();
        // Service 2's own validity date, which the new service must not inherit.
        QCOMPARE(c<QDateEdit>("dtDataVencimento")->date(), QDate(2020, 3, 11));
        // Exempting before confirming disables the fee box; the new service must start with the
        // box enabled and empty.
        c<QCheckBox>("ckIsento")->click();
        QVERIFY(!box("dbValorTaxa")->isEnabled());
        button("btnConfirmar")->click();
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("N")}});
        button("btnNovo")->click();
        QCOMPARE(m_messages->texts(),
                 QStringList {"Este usuário nao possui esta permissao para esta operacao."});
        QCOMPARE(w->zqCadContribuinte.state(), Query::State::Browse);

        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        button("btnNovo")->click();
        QCOMPARE(w->zqCadContribuinte.state(), Query::State::Insert);
        QCOMPARE(w->zqCadServico.state(), Query::State::Insert);
        // Every default is reset: neighbourhood, due date, fee box, year, stamp, footer and the
        // inspector label.
        QCOMPARE(box("dbBairroCadastro")->text(), QString());
        QCOMPARE(c<QDateEdit>("dtDataVencimento")->date(), kAgora.date().addDays(30));
        QVERIFY(box("dbValorTaxa")->isEnabled());
        QCOMPARE(box("dbValorTaxa")->text(), QString());
        QCOMPARE(c<QComboBox>("cbbano")->currentText(), QStringLiteral("26"));
        QCOMPARE(box("dbUsuario")->text(), kCarimbo);
        QCOMPARE(w->zqCadServico.text(QStringLiteral("rodape")), kRodape);
        QCOMPARE(c<QLabel>("DBText1")->text(), QString());
        preencherNovaEmpresa();
        button("btnConfirmar")->click();
        const QString novo = QStringLiteral("CLIENTE_CNPJ_CPF = '98765432000110'");
        // Exactly one establishment with the new CNPJ, so the confirmation saved it once.
        QCOMPARE(count(QStringLiteral("cliente"), novo), 1);
        const QString codigo = stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_CODIGO"), novo);
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_FANTASIA"), novo),
                 QStringLiteral("PADARIA PAO QUENTE LTDA"));
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("BAI_NU_SEQUENCIAL"), novo),
                 QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_DATA_CADASTRO"), novo),
                 QStringLiteral("05/03/2026"));
        // Risk group 3: 200 × 0,15 × 3,7 + 55,5.
        QCOMPARE(servico(QStringLiteral("CLIENTE_CODIGO = ") + codigo, QStringLiteral("SERVICO_VALOR")),
                 QStringLiteral("166,50"));
        // The new service's `dataCercon` is the thirty-day default from the clock, as for any new
        // service.
        QCOMPARE(servico(QStringLiteral("CLIENTE_CODIGO = ") + codigo, QStringLiteral("dataCercon")),
                 QStringLiteral("04/04/2026"));
    }
};

QTEST_MAIN(TstCadServico)
#include "tst_cadservico.moc"
