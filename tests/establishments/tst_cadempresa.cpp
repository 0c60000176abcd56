/*
 * Tests the establishment registration window against a test database created for this program,
 * with the clock fixed at 10:00 on one day so every registration date is known. initTestCase
 * creates the database, saves the cliente table and installs the clock. Before each test, init
 * restores that table and builds a fresh shell, window and message double, which cleanup takes
 * down again. Each test drives the window through its named child widgets and lookup dialogs,
 * answers its questions through the message double, and then checks the window's state, the
 * messages shown and the values stored in cliente.
 */
#include "support/estfixture.h"

#include "common/clock.h"
#include "establishments/unitCadEmpresa.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace Est;

namespace {

// The day the fixed clock reports, so a new row's registration date is known in advance: the date
// box shows it and CLIENTE_DATA_CADASTRO is stored as "17/05/2024".
const QDate kHoje(2024, 5, 17);

// Sends a focus-out with the Tab reason, as if the operator tabbed out of the box. The reason
// matters: cepWarningOnLeaving shows that a focus-out caused by the window losing focus raises no
// warning.
void sair(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

class TstCadEmpresa : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Installed as the global clock in initTestCase and removed in cleanupTestCase, so it must
    // live as long as the test object.
    FixedClock clock {QDateTime(kHoje, QTime(10, 0))};
    // Built fresh in init and deleted in cleanup, so no test sees another's edits.
    TfrmCadEmpresa *w = nullptr;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Looks up a child of the window by its object name through get; box and click are shorthands
    // built on it for line edits and buttons.
    template<typename T> T *c(const char *name) { return get<T>(w, QString::fromLatin1(name)); }
    QLineEdit *box(const char *name) { return c<QLineEdit>(name); }
    void click(const char *name) { c<QPushButton>(name)->click(); }

    // A new establishment with every required field filled, as typed.
    void preencher(const QString &tipo, const QString &cnpj)
    {
        // Each value is chosen to pass its CONFIRMAR check: an 8-digit CEP, a filled phone, and a
        // situation and type picked by their shown text.
        type(box("edtCpfCnpj"), cnpj);
        type(box("edtRazaoSocial"), QStringLiteral("NOVA LOJA LTDA"));
        escolher(c<QComboBox>("cbSituacao"), QStringLiteral("EM ATIVIDADE"));
        escolher(c<QComboBox>("cbTipoEmpresa"), tipo);
        type(box("edtTelefone"), QStringLiteral("(99) 3210-0000"));
        type(box("edtCep"), QStringLiteral("99990100"));
        // Activity and neighbourhood are set by opening the window's lookup queries directly on
        // fixed rows (activity 2, neighbourhood 3) rather than through the dialogs. These are the
        // numbers confirmChecks expects to see copied into the row.
        w->zqAtividade.setSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = 2"));
        w->zqAtividade.open();
        w->zqBairro.setSql(QStringLiteral("select * from bairros where BAI_NU_SEQUENCIAL = 3"));
        w->zqBairro.open();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skips the whole test case when no test database is available.
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_cadempresa"));
        // Saves the cliente table once so that init can put it back before every test, since tests
        // insert, update and delete rows in it.
        TestDb::guardarTabelas({QStringLiteral("cliente")});
        // Installed before any window is built, because a new row takes its registration date from
        // this clock.
        Clock::install(&clock);
    }
    void cleanupTestCase() { Clock::install(nullptr); }

    // Every test starts from the demonstration establishments.
    void init()
    {
        // The double is in place before the window is built, so a message raised while the window
        // is built also meets a double.
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas({QStringLiteral("cliente")});
        shell = new BasicShell;
        w = new TfrmCadEmpresa;
    }

    void cleanup()
    {
        // Tests such as confirmChecks end with the row still in Insert state; it is cancelled so
        // the window is not deleted with an unsaved row still open.
        if (w->zqContribuinte.isEditing())
            w->zqContribuinte.cancel();
        delete w;
        delete shell;
        // Dropped only after the window and shell are gone.
        m_messages.reset();
    }

    // "CONFIRMAR" checks in its order; each refusal names its field and
    // leaves the row in edit mode. The digit counts come only after the
    // question, when the neighbourhood and activity are already copied.
    void confirmChecks_data()
    {
        // breaks names the one field spoiled before CONFIRMAR (empty spoils none); answer is the
        // reply queued for the question; texts are the messages expected, in order; focus is the
        // object name expected to hold the focus, and empty skips that check.
        QTest::addColumn<QString>("breaks");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focus");
        const QString pj = QStringLiteral("2 - PESSOA JURIDICA - CNPJ");
        const QString pf = QStringLiteral("1 - PESSOA FISICA - CPF");
        const QString cnpj = QStringLiteral("12312312000199");
        const QString cpf = QStringLiteral("12312312399");
        const QString q = QStringLiteral("Deseja alterar a Situacao?");
        // The first six rows each break one check and expect only that check's message, with no
        // question, so these checks run before the question is asked.
        QTest::newRow("atividade") << "atividade" << pj << cnpj << true << QStringList {"Defina a Atividade"}
                                   << "edtAtividade";
        QTest::newRow("situacao") << "situacao" << pj << cnpj << true
                                  << QStringList {"Defina a situacao da empresa"} << "cbSituacao";
        QTest::newRow("tipo") << "tipo" << pj << cnpj << true << QStringList {"Defina o tipo da empresa"}
                              << "cbTipoEmpresa";
        QTest::newRow("telefone") << "telefone" << pj << cnpj << true
                                  << QStringList {"Defina o telefone de contato"} << "edtTelefone";
        // CEPs of 7 and 9 digits fail the same check as a missing one; only 8 digits pass.
        QTest::newRow("cep 7") << "cep7" << pj << cnpj << true << QStringList {"Verifique o CEP"} << "edtCep";
        QTest::newRow("cep 9") << "cep9" << pj << cnpj << true << QStringList {"Verifique o CEP"} << "edtCep";
        // Answering No leaves the row unsaved after the question alone; no focus is checked.
        QTest::newRow("answered no") << "" << pj << cnpj << false << QStringList {q} << "";
        // An 11-digit number under the CNPJ type, and a 14-digit one under the CPF type, both pass
        // the question and are then refused on their digit count.
        QTest::newRow("cnpj with 11 digits")
            << "" << pj << cpf << true << QStringList {q, "Verifique a quantidade de digitos do CNPJ"}
            << "edtCpfCnpj";
        QTest::newRow("cpf with 14 digits")
            << "" << pf << cnpj << true << QStringList {q, "Verifique a quantidade de digitos do CPF"}
            << "edtCpfCnpj";
    }
    void confirmChecks()
    {
        QFETCH(QString, breaks);
        QFETCH(QString, tipo);
        QFETCH(QString, cnpj);
        QFETCH(bool, answer);
        QFETCH(QStringList, texts);
        QFETCH(QString, focus);
        // The row must be in Insert state, and the window shown, before preencher types into it.
        w->novo();
        w->show();
        preencher(tipo, cnpj);
        // Closing the activity query leaves no activity to copy, which trips the first check.
        if (breaks == QLatin1String("atividade"))
            w->zqAtividade.close();
        if (breaks == QLatin1String("situacao"))
            w->zqContribuinte.setValue(QStringLiteral("situacao"), QVariant());
        if (breaks == QLatin1String("tipo"))
            w->zqContribuinte.setValue(QStringLiteral("tipoEmpresa"), QVariant());
        if (breaks == QLatin1String("telefone"))
            clearBox(box("edtTelefone"));
        // The box is cleared first because type appends to what the box already holds.
        if (breaks.startsWith(QLatin1String("cep"))) {
            clearBox(box("edtCep"));
            type(box("edtCep"),
                 breaks == QLatin1String("cep7") ? QStringLiteral("9999010") : QStringLiteral("999901000"));
        }
        // The count is read before the click; an unchanged count afterwards shows that nothing was
        // inserted.
        const int antes = count(QStringLiteral("cliente"));
        ScriptedMessages msgs;
        // Queues the reply that the question, if it is asked, will take.
        msgs.answer(answer);
        click("btnConfirmar");
        QCOMPARE(msgs.texts(), texts);
        QCOMPARE(count(QStringLiteral("cliente")), antes);
        QVERIFY(w->isVisible());
        QCOMPARE(w->zqContribuinte.state(), Query::State::Insert);
        if (!focus.isEmpty())
            QCOMPARE(w->focusWidget()->objectName(), focus);
        // When the question was asked, the queued answer is used up; otherwise it stays pending.
        // For example, the "situacao" row shows no question, so one answer remains.
        const bool perguntou = msgs.texts(ScriptedMessages::Kind::Question).size() == 1;
        QCOMPARE(msgs.pendingAnswers(), perguntou ? 0 : 1);
        // Numbers go into the row only once the question was answered Yes.
        const bool copiados = perguntou && answer;
        QCOMPARE(w->zqContribuinte.text(QStringLiteral("BAI_NU_SEQUENCIAL")),
                 copiados ? QStringLiteral("3") : QString());
        QCOMPARE(w->zqContribuinte.text(QStringLiteral("ATIVID_CODIGO")),
                 copiados ? QStringLiteral("2") : QString());
    }

    // The whole road of a new establishment, through the window's own
    // controls and lookups.
    void registersANewEstablishment()
    {
        ScriptedMessages msgs;
        w->novo();
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Contribuinte"));
        QCOMPARE(w->zqContribuinte.state(), Query::State::Insert);
        // The date box starts at the fixed clock's day; the municipality list holds the three
        // entries of the test data.
        QCOMPARE(c<DateBox>("edtDataCadastro")->date(), kHoje);
        QCOMPARE(c<QComboBox>("cbMunicipio")->count(), 3);

        // Only digits get in: "12.345-678/0001x95" becomes "12345678000195".
        type(box("edtCpfCnpj"), QStringLiteral("12.345-678/0001x95")); // only digits get in
        QCOMPARE(box("edtCpfCnpj")->text(), QStringLiteral("12345678000195"));
        type(box("edtRazaoSocial"), QStringLiteral("Ferragens S.A. - Filial $2/3, Centro*"));
        // Leaving the box upper-cases the name and drops punctuation. "S.A. - Filial $2/3,
        // Centro*" becomes "SA  FILIAL 23 CENTRO", with two spaces where the " - " lost its dash.
        sair(box("edtRazaoSocial"));
        QCOMPARE(box("edtRazaoSocial")->text(), QStringLiteral("FERRAGENS SA  FILIAL 23 CENTRO"));
        type(box("edtFantasia"), QStringLiteral("Ferragens.com"));
        escolher(c<QComboBox>("cbSituacao"), QStringLiteral("MEI"));
        escolher(c<QComboBox>("cbTipoEmpresa"), QStringLiteral("2 - PESSOA JURIDICA - CNPJ"));
        escolher(c<QComboBox>("cbMunicipio"), QStringLiteral("TREMONTE"));
        type(box("edtNumero"), QStringLiteral("12a"));
        type(box("edtCep"), QStringLiteral("99990-300"));
        type(box("edtTelefone"), QStringLiteral("(99) 3210-7777"));
        type(box("edtEmail"), QStringLiteral("vendas@ferragens.com"));
        c<QCheckBox>("ckIsenta")->click();

        // Each lookup's actions are registered with onModal before the key press that opens the
        // lookup. J opens the neighbourhood lookup and Enter picks the match for "acacias"; R
        // opens the street lookup, where btnIncluir adds a typed street; F opens the activity
        // lookup, where the first match for "farm" is clicked.
        onModal([](QWidget *d) {
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), QStringLiteral("acacias"));
            QTest::keyClick(get<QLineEdit>(d, QStringLiteral("edtBusca")), Qt::Key_Return);
        });
        QTest::keyClick(box("edtBairro"), Qt::Key_J);
        onModal([](QWidget *d) {
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), QStringLiteral("rua dos girassois"));
            get<QPushButton>(d, QStringLiteral("btnIncluir"))->click();
        });
        QTest::keyClick(box("edtRua"), Qt::Key_R);
        onModal([](QWidget *d) {
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), QStringLiteral("farm"));
            clickRow(get<QTableView>(d, QStringLiteral("grdLista")), 0);
        });
        QTest::keyClick(box("edtAtividade"), Qt::Key_F);
        QCOMPARE(box("edtBairro")->text(), QStringLiteral("JARDIM DAS ACACIAS"));
        QCOMPARE(box("edtRua")->text(), QStringLiteral("RUA DOS GIRASSOIS"));
        QCOMPARE(box("edtAtividade")->text(), QStringLiteral("FARMACIA E DROGARIA"));

        // A Yes is queued before the click; after the single question the row is saved and the
        // window hides.
        msgs.answerYes();
        click("btnConfirmar");
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Deseja alterar a Situacao?")});
        QCOMPARE(msgs.entries().first().caption, QStringLiteral("Atenção!"));
        QVERIFY(!w->isVisible());
        // The new row is found by its CNPJ, since its code is not known to the test.
        const QString novo = QStringLiteral("CLIENTE_CNPJ_CPF = '12345678000195'");
        auto col
            = [&](const char *name) { return stored(QStringLiteral("cliente"), QLatin1String(name), novo); };
        QCOMPARE(col("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("FERRAGENS SA  FILIAL 23 CENTRO"));
        // Stored values show the same cleanup as the name: "Ferragens.com" loses its dot,
        // "99990-300" its dash, and "12a" and the e-mail are upper-cased, while the e-mail keeps
        // its "@" and dots.
        QCOMPARE(col("CLIENTE_FANTASIA"), QStringLiteral("FERRAGENSCOM"));
        QCOMPARE(col("BAI_NU_SEQUENCIAL"), QStringLiteral("3"));
        QCOMPARE(col("ATIVID_CODIGO"), QStringLiteral("8"));
        QCOMPARE(col("CLIENTE_RUA"), QStringLiteral("RUA DOS GIRASSOIS"));
        QCOMPARE(col("CLIENTE_CEP"), QStringLiteral("99990300"));
        // TREMONTE is stored as municipality number 1, and the ticked exemption box as "S".
        QCOMPARE(col("LOC_NU_SEQUENCIAL"), QStringLiteral("1"));
        QCOMPARE(col("CLIENTE_NUMERO_END"), QStringLiteral("12A"));
        QCOMPARE(col("CLIENTE_MAIL"), QStringLiteral("VENDAS@FERRAGENS.COM"));
        QCOMPARE(col("isento"), QStringLiteral("S"));
        QCOMPARE(col("situacao"), QStringLiteral("MEI"));
        QCOMPARE(col("CLIENTE_DATA_CADASTRO"), QStringLiteral("17/05/2024"));
        // The view resolves the stored neighbourhood number 3 to the name picked in the lookup.
        QCOMPARE(stored(QStringLiteral("cliente_view"), QStringLiteral("bairro"), novo),
                 QStringLiteral("JARDIM DAS ACACIAS"));
    }

    // Opened on a row by number or by CNPJ: its activity and neighbourhood
    // are loaded; a row without a neighbourhood keeps the one the opener
    // chose by name; an unknown number shows none and is kept on saving.
    void editingAnExistingRow_data()
    {
        // porCnpj chooses between opening by CNPJ and opening by code; bairroDoChamador is the
        // neighbourhood name the opener passes; bairro and atividade are what the boxes must show;
        // numeroGravado is the neighbourhood number stored after saving.
        QTest::addColumn<bool>("porCnpj");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("bairroDoChamador");
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("atividade");
        QTest::addColumn<QString>("numeroGravado");
        // Row 2 has its own neighbourhood, so the opener's "CENTRO" is ignored.
        QTest::newRow("by number") << false << "2"
                                   << "CENTRO"
                                   << "JARDIM DAS ACACIAS"
                                   << "RESTAURANTES E SIMILARES"
                                   << "3";
        QTest::newRow("by cnpj") << true << "33444555000181"
                                 << ""
                                 << "SETOR INDUSTRIAL"
                                 << "REVENDA DE GAS LIQUEFEITO DE PETROLEO (GLP)"
                                 << "5";
        // Row 11 has no neighbourhood, so the opener's CENTRO is shown and saved as number 1. It
        // also has no activity, so the test stops before saving it.
        QTest::newRow("no neighbourhood") << false << "11"
                                          << "CENTRO"
                                          << "CENTRO"
                                          << ""
                                          << "1";
        // Row 10 holds neighbourhood number 99, which matches no neighbourhood: the box shows
        // nothing, yet 99 survives the save.
        QTest::newRow("unknown neighbourhood") << false << "10"
                                               << "CENTRO"
                                               << ""
                                               << "ESCRITORIOS ADMINISTRATIVOS"
                                               << "99";
    }
    void editingAnExistingRow()
    {
        QFETCH(bool, porCnpj);
        QFETCH(QString, chave);
        QFETCH(QString, bairroDoChamador);
        QFETCH(QString, bairro);
        QFETCH(QString, atividade);
        QFETCH(QString, numeroGravado);
        ScriptedMessages msgs;
        if (porCnpj)
            w->editarPorCnpj(chave, bairroDoChamador);
        else
            w->editarPorCodigo(chave.toInt(), bairroDoChamador);
        w->show();
        QCOMPARE(w->zqContribuinte.state(), Query::State::Edit);
        QCOMPARE(box("edtBairro")->text(), bairro);
        QCOMPARE(box("edtAtividade")->text(), atividade);
        // Every row shows a municipality except row 11.
        QVERIFY(!c<QComboBox>("cbMunicipio")->currentText().isEmpty() || chave == QLatin1String("11"));
        // Without an activity, CONFIRMAR would refuse with "Defina a Atividade", so the save path
        // is not taken.
        if (atividade.isEmpty())
            return;
        // The code is read before saving, to locate the row afterwards.
        const QString codigo = w->zqContribuinte.text(QStringLiteral("CLIENTE_CODIGO"));
        clearBox(box("edtTelefone"));
        type(box("edtTelefone"), QStringLiteral("(99) 0000-1111"));
        msgs.answerYes();
        click("btnConfirmar");
        QVERIFY2(!w->isVisible(), qPrintable(msgs.describe()));
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Deseja alterar a Situacao?")});
        const QString where = QStringLiteral("CLIENTE_CODIGO = ") + codigo;
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_TEL_CONTATO"), where),
                 QStringLiteral("(99) 0000-1111"));
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("BAI_NU_SEQUENCIAL"), where),
                 numeroGravado);
    }

    // Esc in the neighbourhood lookup empties the box; what the box shows is
    // what is saved.
    void escInTheNeighbourhoodLookupSavesNoNeighbourhood()
    {
        ScriptedMessages msgs;
        w->editarPorCodigo(2, QStringLiteral("CENTRO"));
        w->show();
        QCOMPARE(box("edtBairro")->text(), QStringLiteral("JARDIM DAS ACACIAS"));
        // Esc closes the lookup without a choice, which empties the box, and the saved
        // neighbourhood number becomes empty.
        onModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTest::keyClick(box("edtBairro"), Qt::Key_J);
        QCOMPARE(box("edtBairro")->text(), QString());
        msgs.answerYes();
        click("btnConfirmar");
        QVERIFY2(!w->isVisible(), qPrintable(msgs.describe()));
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Deseja alterar a Situacao?")});
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("BAI_NU_SEQUENCIAL"),
                        QStringLiteral("CLIENTE_CODIGO = 2")),
                 QString());
    }
    void cepWarningOnLeaving_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<bool>("avisa");
        // Only exactly 8 characters pass; an empty box warns as well.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("7") << "1234567" << true;
        QTest::newRow("8") << "12345678" << false;
        QTest::newRow("9") << "123456789" << true;
    }
    void cepWarningOnLeaving()
    {
        QFETCH(QString, cep);
        QFETCH(bool, avisa);
        ScriptedMessages msgs;
        w->novo();
        w->show();
        type(box("edtCep"), cep);
        sair(box("edtCep"));
        if (avisa) {
            QCOMPARE(msgs.entries().size(), 1);
            QCOMPARE(msgs.entries().first().kind, ScriptedMessages::Kind::Warning);
            QCOMPARE(msgs.entries().first().caption, QStringLiteral("Erro - Aviso do Sistema"));
            QCOMPARE(msgs.last(), QStringLiteral("CEP nulo ou inválido."));
        } else {
            QVERIFY(msgs.texts().isEmpty());
        }
        // The window losing the focus is not leaving the box.
        msgs.clear();
        // A focus-out whose reason is the window losing focus must not warn.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box("edtCep"), &away);
        QVERIFY(msgs.texts().isEmpty());
    }

    // Removal asks first and is refused while the establishment has services.
    void remove_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("removed");
        const QString q = QStringLiteral("Deseja mesmo remover este cadastro?");
        // Row 1 has related services, so even a Yes ends in a refusal and the row stays; row 16
        // has none.
        QTest::newRow("with services")
            << 1 << true
            << QStringList {q, "Este cadastro nao pode ser removido pois existe serviços relacionados a ele."}
            << false;
        QTest::newRow("answered no") << 16 << false << QStringList {q} << false;
        QTest::newRow("no services") << 16 << true << QStringList {q} << true;
    }
    void remove()
    {
        QFETCH(int, codigo);
        QFETCH(bool, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, removed);
        ScriptedMessages msgs;
        msgs.answer(answer);
        // An empty opener neighbourhood name is passed because this test does not need one.
        w->editarPorCodigo(codigo, QString());
        w->show();
        click("btnRemover");
        QCOMPARE(msgs.texts(), texts);
        const QString where = QStringLiteral("CLIENTE_CODIGO = %1").arg(codigo);
        QCOMPARE(count(QStringLiteral("cliente"), where), removed ? 0 : 1);
        // The window hides only when the row is actually removed.
        QCOMPARE(w->isVisible(), !removed);
    }

    // A row never saved has nothing to remove: no question.
    void removeUnsavedRow()
    {
        ScriptedMessages msgs;
        w->novo();
        w->show();
        click("btnRemover");
        // Neither a question nor any other message is shown.
        QVERIFY(msgs.texts().isEmpty());
        QVERIFY(w->isVisible());
    }

    // "Novo Cadastro" saves the row being edited as it is (no checks) when
    // the operator changed it, drops it otherwise, and starts a new row
    // without neighbourhood or activity.
    void newRecordSavesOnlyChangedRows()
    {
        ScriptedMessages msgs;
        const int antes = count(QStringLiteral("cliente"));
        w->editarPorCodigo(16, QString());
        w->show();
        clearBox(box("edtCep"));
        // A 3-digit CEP is stored as it is, showing that this path skips the checks.
        type(box("edtCep"), QStringLiteral("123")); // refused by CONFIRMAR, saved here
        click("btnNovoCadastro");
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_CEP"),
                        QStringLiteral("CLIENTE_CODIGO = 16")),
                 QStringLiteral("123"));
        // The new row starts in Insert state, with empty lookups and the clock's date.
        QCOMPARE(w->zqContribuinte.state(), Query::State::Insert);
        QVERIFY(box("edtBairro")->text().isEmpty());
        QVERIFY(box("edtAtividade")->text().isEmpty());
        QCOMPARE(c<DateBox>("edtDataCadastro")->date(), kHoje);

        // An untouched new row is dropped, a typed one saved.
        click("btnNovoCadastro");
        // The untouched new row was dropped, so the count is back where it started; row 16 was
        // only updated.
        QCOMPARE(count(QStringLiteral("cliente")), antes);
        type(box("edtRazaoSocial"), QStringLiteral("RASCUNHO"));
        click("btnNovoCadastro");
        // The typed draft is inserted, and it takes the clock's date.
        QCOMPARE(count(QStringLiteral("cliente")), antes + 1);
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_DATA_CADASTRO"),
                        QStringLiteral("CLIENTE_RAZAO_SOCIAL = 'RASCUNHO'")),
                 QStringLiteral("17/05/2024"));
        // The whole sequence shows no message.
        QVERIFY(msgs.texts().isEmpty());
    }

    // Every box is named by its caption for screen readers.
    void boxesAreNamedByTheirCaptions()
    {
        // The window is not shown here; the check only needs its widgets.
        w->editarPorCodigo(1, QStringLiteral("CENTRO"));
        QCOMPARE(semNomeAcessivel(w), QStringList());
        // Names are the object names without their prefix: edtCpfCnpj is named CpfCnpj, and
        // cbMunicipio is named Municipio.
        QCOMPARE(nomeAcessivel(box("edtCpfCnpj")), QStringLiteral("CpfCnpj"));
        QCOMPARE(nomeAcessivel(c<QComboBox>("cbMunicipio")), QStringLiteral("Municipio"));
    }

    // With a change typed, close() and Esc are both refused, each with the same message, hence two
    // identical entries. The cancel button, whose caption is compared exactly as shown, closes the
    // window and discards the change, so the stored trade name stays "SABOR DO CERRADO".
    void closeGuardAndCancel()
    {
        ScriptedMessages msgs;
        w->editarPorCodigo(2, QString());
        w->show();
        type(box("edtFantasia"), QStringLiteral(" ALTERADO"));
        w->close();
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(
            msgs.texts(),
            QStringList(
                2, QStringLiteral("Há um cadastro em aberto. É necessário CONFIRMAR ou CANCELAR o mesmo?")));
        QCOMPARE(c<QPushButton>("btnCancelar")->text(), QStringLiteral("Cencelar"));
        click("btnCancelar");
        QVERIFY(!w->isVisible());
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_FANTASIA"),
                        QStringLiteral("CLIENTE_CODIGO = 2")),
                 QStringLiteral("SABOR DO CERRADO"));
    }

    // Prefilled from the city hall's list: a new row with its names and
    // number. The list holds some CNPJs with a zero in front (15
    // characters): that zero goes; any other number of 15 characters is
    // refused with what to do, never cut to fit.
    void newFromCityHallList_data()
    {
        QTest::addColumn<QString>("numero");
        // The 15-character number with a leading 9 is refused rather than cut to 14.
        QTest::addColumn<QString>("cnpj"); // empty: refused
        QTest::newRow("CNPJ") << "55444333000122"
                              << "55444333000122";
        QTest::newRow("CPF") << "45678912364"
                             << "45678912364";
        // The leading zero of this 15-character number is dropped, leaving the 14-digit CNPJ.
        QTest::newRow("CNPJ with a zero in front") << "055444333000122"
                                                   << "55444333000122";
        QTest::newRow("15 digits") << "955444333000122"
                                   << "";
    }
    void newFromCityHallList()
    {
        QFETCH(QString, numero);
        QFETCH(QString, cnpj);
        // aceito is false when the window refuses the number. This test has no local double, so
        // the refusal text is checked on the fixture's m_messages.
        const bool aceito = guarded([&] {
            w->novoDaPrefeitura(QStringLiteral("BAZAR TRES IRMAOS"), numero, QStringLiteral("BAZAR"));
        });
        if (cnpj.isEmpty()) {
            QVERIFY(!aceito);
            QCOMPARE(
                m_messages->texts(),
                QStringList {QStringLiteral("O CNPJ/CPF %1 da lista da prefeitura tem 15 dígitos: confira o "
                                            "número e cadastre a empresa com o número certo.")
                                 .arg(numero)});
            // A refused number leaves no row being edited.
            QVERIFY(!w->zqContribuinte.isEditing());
            return;
        }
        QVERIFY(aceito);
        w->show();
        QCOMPARE(w->zqContribuinte.state(), Query::State::Insert);
        QCOMPARE(box("edtRazaoSocial")->text(), QStringLiteral("BAZAR TRES IRMAOS"));
        QCOMPARE(box("edtCpfCnpj")->text(), cnpj);
        QCOMPARE(w->zqContribuinte.text(QStringLiteral("CLIENTE_CNPJ_CPF")), cnpj);
        QCOMPARE(box("edtFantasia")->text(), QStringLiteral("BAZAR"));
    }
};

int main(int argc, char **argv)
{
    // A hand-written main builds GuardedApplication in place of the application a QTest main macro
    // would create, then runs the test object.
    GuardedApplication app(argc, argv);
    TstCadEmpresa test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cadempresa.moc"
