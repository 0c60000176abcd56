// The service confirmation without its window: the checks in their order
// with their texts and the box each is about, what the confirmation writes,
// and both rows saved together or neither.
#include "support/testdb.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "db/query.h"
#include "services/confirmaservico.h"

#include <QTest>

#include <functional>

namespace {

using Campo = ConfirmaServico::Campo;

// The fixed moment the clock reports; the dates the confirmation writes (05/03/2026) come from it.
const QDateTime kAgora(QDate(2026, 3, 5), QTime(10, 20, 30));
// What the before-post hook writes into usuarioAlt; finding it stored proves the service row went
// through a post.
const QString kCarimbo = QStringLiteral("PEREIRA 05/03/2026 10:20:30");
// Service 2's usuarioAlt as the restored table holds it; still finding it proves the service was
// not written.
const QString kAlteradoAntes = QStringLiteral("SOUZA 11/03/2019 09:20:41");
const QString kEspaco = QStringLiteral("Verifique se ha espaco em branco no inicio do nome");
// The CNPJ of the new-establishment rows; nadaGravado counts it at zero, so any row with it shows
// an insert survived.
const QString kNovoCnpj = QStringLiteral("98765432000110");

QString stored(const QString &table, const QString &column, const QString &where)
{
    Query q;
    q.setSql(QStringLiteral("select %1 from %2 where %3").arg(column, table, where));
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.text(column);
}

// The default clause "1 = 1" counts every row of the table.
int count(const QString &table, const QString &where = QStringLiteral("1 = 1"))
{
    Query q;
    q.setSql(QStringLiteral("select count(*) as n from %1 where %2").arg(table, where));
    q.open();
    return q.intValue(QStringLiteral("n"));
}

// Everything the supermarket (establishment 1) and its service 2 need to
// pass every check, as the window would show it.
ConfirmaServico::Entrada completa()
{
    ConfirmaServico::Entrada e;
    e.empresa.cnpjCpf = QStringLiteral("11222333000181");
    e.empresa.tipo = QStringLiteral("2 - PESSOA JURIDICA - CNPJ");
    e.empresa.situacao = QStringLiteral("EM ATIVIDADE");
    e.empresa.atividade = QStringLiteral("COMERCIO VAREJISTA DE MERCADORIAS EM GERAL");
    e.empresa.telefone = QStringLiteral("(99) 1234-0000");
    // Eight digits; the refusals show that seven and nine digits are both refused.
    e.empresa.cep = QStringLiteral("99990010");
    e.razao = QStringLiteral("SUPERMERCADO BOA COMPRA LTDA");
    e.fantasia = QStringLiteral("SUPERMERCADO BOA COMPRA");
    e.bairro = QStringLiteral("CENTRO");
    e.codigoBairro = 1;
    e.codigoAtividade = 1;
    e.nomeLocal = QStringLiteral("LOJA DO CENTRO");
    e.contato = QStringLiteral("MARCOS (99) 99810-1111");
    e.vistoriador = QStringLiteral("LIMA");
    // A comma for the cents; a point there is refused with the text given in the refusals.
    e.valorTaxa = QStringLiteral("684,50");
    e.siapi = QStringLiteral("202600077777");
    e.status = QStringLiteral("AGUARDANDO VISTORIA");
    e.area = QStringLiteral("850,00");
    // savesBoth finds this date stored as the service's dataCercon, 04/04/2026.
    e.vencimento = QDate(2026, 4, 4);
    return e;
}

} // namespace

// Both queries are members, so the before-post hook set once in initTestCase stays on servico for
// every test; cleanup closes them and init restores the tables, so each test reopens them on the
// same rows.
class TstConfirmaServico : public QObject
{
    Q_OBJECT

    FixedClock m_clock {kAgora};
    Query cliente;
    Query servico;

    // The rows as the window holds them: establishment 1 in edit mode, and
    // its service 2 (or a new one) being edited; the window's before-post
    // stamp on the service.
    void abrir(bool novoServico = false, bool novaEmpresa = false)
    {
        // "where 1 = 3" opens an empty result that still has the table's columns, so insert starts
        // a blank row with no key.
        if (novaEmpresa) {
            cliente.setSql(QStringLiteral("select * from cliente where 1 = 3"));
            cliente.open();
            cliente.insert();
            cliente.setValue(QStringLiteral("CLIENTE_CNPJ_CPF"), kNovoCnpj);
            cliente.setValue(QStringLiteral("tipoEmpresa"), QStringLiteral("2 - PESSOA JURIDICA - CNPJ"));
            cliente.setValue(QStringLiteral("situacao"), QStringLiteral("EM ATIVIDADE"));
            cliente.setValue(QStringLiteral("CLIENTE_CEP"), QStringLiteral("99990200"));
        } else {
            cliente.setSql(QStringLiteral("select * from cliente where CLIENTE_CODIGO = 1"));
            cliente.open();
            cliente.edit();
        }
        // Set in every case: establishment 1 stores (99) 99810-1111, so finding (99) 1234-0000 in
        // the table means the client row was written.
        cliente.setValue(QStringLiteral("CLIENTE_TEL_CONTATO"), QStringLiteral("(99) 1234-0000"));
        if (novoServico) {
            servico.setSql(QStringLiteral("select * from servico where 1 = 3"));
            servico.open();
            servico.insert();
            servico.setValue(QStringLiteral("SERVICO_SIAPI"), QStringLiteral("202600077777"));
            servico.setValue(QStringLiteral("nomeLocal"), QStringLiteral("LOJA DO CENTRO"));
        } else {
            servico.setSql(QStringLiteral("select * from servico where SERVICO_CODIGO = 2"));
            servico.open();
            servico.edit();
        }
    }

    // Nothing of either row reached the database.
    void nadaGravado()
    {
        // A written row of either kind fails one of these: establishment 1's phone, service 2's
        // stamp, or a row with the new CNPJ or the input's SIAPI.
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_TEL_CONTATO"),
                        QStringLiteral("CLIENTE_CODIGO = 1")),
                 QStringLiteral("(99) 99810-1111"));
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("usuarioAlt"),
                        QStringLiteral("SERVICO_CODIGO = 2")),
                 kAlteradoAntes);
        QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("CLIENTE_CNPJ_CPF = '%1'").arg(kNovoCnpj)),
                 0);
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("SERVICO_SIAPI = '202600077777'")), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a test database the whole test is skipped.
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_confirmaservico"));
        // Both tables are saved once, so init can put back the same rows before every test.
        TestDb::guardarTabelas({QStringLiteral("servico"), QStringLiteral("cliente")});
        // The lambda captures this to reach the member query, stamping the service on each post.
        servico.onBeforePost([this] { servico.setValue(QStringLiteral("usuarioAlt"), kCarimbo); });
    }

    void init()
    {
        TestDb::restaurarTabelas({QStringLiteral("servico"), QStringLiteral("cliente")});
        // Installed after the restore, so the code under test reads the fixed moment.
        Clock::install(&m_clock);
    }

    void cleanup()
    {
        cliente.close();
        servico.close();
        // Removes the fixed clock so later code reads the real one again.
        Clock::install(nullptr);
    }

    // The first failed check refuses with its text and its box; neither row
    // is written and both stay in edit mode. The names are checked once
    // their punctuation is gone; the establishment's checks come before the
    // service's.
    void refusals_data()
    {
        using Muda = std::function<void(ConfirmaServico::Entrada &)>;
        QTest::addColumn<Muda>("muda");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("campo");
        // The box is stored as int because the column is declared int and compared as int in
        // refusals.
        auto linha = [](const char *nome, Muda muda, const QString &texto, Campo campo) {
            QTest::newRow(nome) << muda << texto << int(campo);
        };
        // Every character here is one that is removed, so the emptied name fails as missing, not
        // as blank-led.
        linha(
            "legal name of removed characters only", [](auto &e) { e.razao = QStringLiteral("&$*-.,/_"); },
            QStringLiteral("Defina a RAZAO SOCIAL"), Campo::Razao);
        linha(
            "legal name begins with a blank", [](auto &e) { e.razao = QStringLiteral(" LOJA"); }, kEspaco,
            Campo::Razao);
        // The point goes first, leaving " LOJA", which then fails the leading-blank check: removal
        // comes before that check.
        linha(
            "legal name begins with a blank once a point is gone",
            [](auto &e) { e.razao = QStringLiteral(". LOJA"); }, kEspaco, Campo::Razao);
        // Both are cleared, yet the neighbourhood text comes back, so it is checked before the
        // activity. The same pairing orders activity before telephone, and local name before
        // SIAPI.
        linha(
            "no neighbourhood, and no activity either",
            [](auto &e) {
                e.bairro.clear();
                e.empresa.atividade.clear();
            },
            QStringLiteral("Defina o Bairro/Setor"), Campo::Bairro);
        linha(
            "no activity, and no telephone either",
            [](auto &e) {
                e.empresa.atividade.clear();
                e.empresa.telefone.clear();
            },
            QStringLiteral("Defina a Atividade"), Campo::Atividade);
        linha(
            "no situation", [](auto &e) { e.empresa.situacao.clear(); },
            QStringLiteral("Defina a situacao da empresa"), Campo::Situacao);
        linha(
            "no type", [](auto &e) { e.empresa.tipo.clear(); }, QStringLiteral("Defina o tipo da empresa"),
            Campo::Tipo);
        linha(
            "no telephone", [](auto &e) { e.empresa.telefone.clear(); },
            QStringLiteral("Defina o telefone de contato"), Campo::Telefone);
        linha(
            "postal code of 7 digits", [](auto &e) { e.empresa.cep = QStringLiteral("9999001"); },
            QStringLiteral("Verifique o CEP"), Campo::Cep);
        linha(
            "postal code of 9 digits", [](auto &e) { e.empresa.cep = QStringLiteral("999900100"); },
            QStringLiteral("Verifique o CEP"), Campo::Cep);
        linha(
            "trade name begins with a blank", [](auto &e) { e.fantasia = QStringLiteral(" BOA"); }, kEspaco,
            Campo::Fantasia);
        // The type decides the digit count: CNPJ with 11 digits is refused, and the CPF type with
        // completa's 14 digits is refused too.
        linha(
            "11 digits under CNPJ", [](auto &e) { e.empresa.cnpjCpf = QStringLiteral("12345678901"); },
            QStringLiteral("Verifique a quantidade de digitos do CNPJ"), Campo::CnpjCpf);
        linha(
            "14 digits under CPF",
            [](auto &e) { e.empresa.tipo = QStringLiteral("1 - PESSOA FISICA - CPF"); },
            QStringLiteral("Verifique a quantidade de digitos do CPF"), Campo::CnpjCpf);
        linha(
            "no local name, and no SIAPI either",
            [](auto &e) {
                e.nomeLocal.clear();
                e.siapi.clear();
            },
            QStringLiteral("Defina o nome do Local"), Campo::NomeLocal);
        linha(
            "no contact", [](auto &e) { e.contato.clear(); },
            QStringLiteral("Defina o contato para a Vistoria"), Campo::Contato);
        linha(
            "no inspector", [](auto &e) { e.vistoriador.clear(); }, QStringLiteral("Defina o Vistoriador"),
            Campo::Vistoriador);
        linha(
            "no fee", [](auto &e) { e.valorTaxa.clear(); }, QStringLiteral("Defina o Valor da Taxa"),
            Campo::ValorTaxa);
        // The refusal quotes the typed value and shows the comma form to type instead.
        linha(
            "fee typed with a point for the cents", [](auto &e) { e.valorTaxa = QStringLiteral("100.50"); },
            QStringLiteral(
                "O valor \"100.50\" não é válido: use a vírgula para os centavos e o ponto só para "
                "separar os milhares. Digite-o assim: 100,50."),
            Campo::ValorTaxa);
        linha(
            "no SIAPI", [](auto &e) { e.siapi.clear(); }, QStringLiteral("Defina o SIAPI"), Campo::Siapi);
        linha(
            "no status", [](auto &e) { e.status.clear(); }, QStringLiteral("Defina o Status do Servico"),
            Campo::Status);
    }
    void refusals()
    {
        using Muda = std::function<void(ConfirmaServico::Entrada &)>;
        QFETCH(Muda, muda);
        QFETCH(QString, texto);
        QFETCH(int, campo);
        abrir();
        ConfirmaServico::Entrada e = completa();
        muda(e);
        // An empty optional means the confirmation went through; a value carries the text and,
        // when there is one, the box.
        const std::optional<ConfirmaServico::Recusa> recusa = ConfirmaServico(cliente, servico).confirmar(e);
        QVERIFY(recusa);
        QCOMPARE(recusa->texto, texto);
        QVERIFY(recusa->campo);
        QCOMPARE(int(*recusa->campo), campo);
        // Refused input leaves both rows in edit mode, so the operator can correct it and confirm
        // again.
        QCOMPARE(cliente.state(), Query::State::Edit);
        QCOMPARE(servico.state(), Query::State::Edit);
        nadaGravado();
    }

    // With nothing being edited, or no establishment behind the service,
    // the confirmation refuses without a box to point at.
    void nothingToConfirm()
    {
        abrir();
        // With the service no longer being edited, this refusal comes ahead of every field check.
        servico.cancel();
        auto recusa = ConfirmaServico(cliente, servico).confirmar(completa());
        QVERIFY(recusa);
        QCOMPARE(recusa->texto, ConfirmaServico::kNadaAConfirmar);
        QVERIFY(!recusa->campo);

        servico.edit();
        cliente.cancel();
        // Code 999 opens an empty result, so no establishment stands behind the service.
        cliente.setSql(QStringLiteral("select * from cliente where CLIENTE_CODIGO = 999"));
        cliente.open();
        recusa = ConfirmaServico(cliente, servico).confirmar(completa());
        QVERIFY(recusa);
        QCOMPARE(recusa->texto, ConfirmaServico::kSemEmpresa);
        QVERIFY(!recusa->campo);
        nadaGravado();
    }

    // A confirmed existing service: the names without punctuation (blanks
    // kept), an empty trade name taking the legal name, the loaded
    // neighbourhood and activity, the SIAPI and area copied into the
    // establishment, a fee typed by hand written as the boleto reads it, the
    // validity date; both rows saved and back in browse mode.
    void savesBoth()
    {
        abrir();
        // Cleared so the generation date is taken from the clock, 05/03/2026.
        servico.setValue(QStringLiteral("SERVICO_DATA_GERADA"), QVariant());
        ConfirmaServico::Entrada e = completa();
        // Commas, the ampersand, the underscore and the point go while the blanks stay:
        // "SUPERMERCADO, BOA & COMPRA_ LTDA." becomes "SUPERMERCADO BOA  COMPRA LTDA", with two
        // blanks where " & " stood.
        e.razao = QStringLiteral("SUPERMERCADO, BOA & COMPRA_ LTDA.");
        // With no trade name, the stored one equals the cleaned legal name.
        e.fantasia.clear();
        e.codigoBairro = 2;
        e.codigoAtividade = 3;
        // Typed with no thousands point and one cents digit; it is stored as 1.234,50.
        e.valorTaxa = QStringLiteral("1234,5");
        e.area = QStringLiteral("900");
        // Asks for the registration date, which is then taken from the clock.
        e.dataCadastroVazia = true;
        QVERIFY(!ConfirmaServico(cliente, servico).confirmar(e));
        QCOMPARE(cliente.state(), Query::State::Browse);
        QCOMPARE(servico.state(), Query::State::Browse);

        const QString c1 = QStringLiteral("CLIENTE_CODIGO = 1");
        const QString s2 = QStringLiteral("SERVICO_CODIGO = 2");
        const auto c = [&](const char *coluna) {
            return stored(QStringLiteral("cliente"), QString::fromLatin1(coluna), c1);
        };
        const auto s = [&](const char *coluna) {
            return stored(QStringLiteral("servico"), QString::fromLatin1(coluna), s2);
        };
        QCOMPARE(c("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("SUPERMERCADO BOA  COMPRA LTDA"));
        QCOMPARE(c("CLIENTE_FANTASIA"), QStringLiteral("SUPERMERCADO BOA  COMPRA LTDA"));
        QCOMPARE(c("BAI_NU_SEQUENCIAL"), QStringLiteral("2"));
        QCOMPARE(c("ATIVID_CODIGO"), QStringLiteral("3"));
        QCOMPARE(c("siapi"), QStringLiteral("202600077777"));
        QCOMPARE(c("CLIENTE_AREA"), QStringLiteral("900"));
        QCOMPARE(c("CLIENTE_TEL_CONTATO"), QStringLiteral("(99) 1234-0000"));
        QCOMPARE(c("CLIENTE_DATA_CADASTRO"), QStringLiteral("05/03/2026"));
        QCOMPARE(s("SERVICO_VALOR"), QStringLiteral("1.234,50"));
        QCOMPARE(s("dataCercon"), QStringLiteral("04/04/2026"));
        QCOMPARE(s("SERVICO_DATA_GERADA"), QStringLiteral("05/03/2026"));
        // The service is tied to establishment 1.
        QCOMPARE(s("CLIENTE_CODIGO"), QStringLiteral("1"));
        QCOMPARE(s("usuarioAlt"), kCarimbo);
    }

    // A save the database refuses (a trigger here), the second one too:
    // neither row is written, the confirmation raises the database's error,
    // both rows are back in their mode with the operator's input and no key
    // of a rolled-back insert; once the fault is gone the same rows are
    // saved, once.
    void failedSaveKeepsNeither_data()
    {
        QTest::addColumn<bool>("novaEmpresa");
        QTest::addColumn<bool>("novoServico");
        // The event comes first, then the table; the two are split at the first blank to build the
        // trigger.
        QTest::addColumn<QString>("gatilho"); // "event table"
        QTest::newRow("existing, the service refused") << false << false << "update servico";
        QTest::newRow("existing, the establishment refused") << false << false << "update cliente";
        QTest::newRow("new service refused") << false << true << "insert servico";
        QTest::newRow("new establishment, its service refused") << true << true << "insert servico";
        QTest::newRow("new establishment refused") << true << true << "insert cliente";
    }
    void failedSaveKeepsNeither()
    {
        QFETCH(bool, novaEmpresa);
        QFETCH(bool, novoServico);
        QFETCH(QString, gatilho);
        // Counted before, to show that a failed save adds nothing and the retry adds one row per
        // new row.
        const int clientes = count(QStringLiteral("cliente"));
        const int servicos = count(QStringLiteral("servico"));
        abrir(novoServico, novaEmpresa);
        // Edit or insert, as abrir left them; the failure must put back exactly these.
        const Query::State cliente0 = cliente.state();
        const Query::State servico0 = servico.state();
        ConfirmaServico::Entrada e = completa();
        if (novaEmpresa) {
            e.empresa.cnpjCpf = kNovoCnpj;
            e.dataCadastroVazia = true;
        }

        // A before-row trigger on the chosen event and table that signals an error, so that single
        // statement fails inside the database.
        TestDb::exec(QStringLiteral("create trigger tst_falha before %1 on %2 for each row "
                                    "signal sqlstate '45000' set message_text = 'GRAVACAO RECUSADA'")
                         .arg(gatilho.section(QLatin1Char(' '), 0, 0), gatilho.section(QLatin1Char(' '), 1)));
        QString erro;
        // If the confirmation returns instead of throwing, erro stays empty and the check below
        // fails, printing the empty text.
        try {
            ConfirmaServico(cliente, servico).confirmar(e);
        } catch (const DbError &falha) {
            erro = falha.text();
        }
        // Dropped before any check, so a failing check cannot leave the trigger behind to break
        // later rows.
        TestDb::exec(QStringLiteral("drop trigger tst_falha"));
        QVERIFY2(erro.contains(QLatin1String("GRAVACAO RECUSADA")), qPrintable(erro));

        nadaGravado();
        QCOMPARE(count(QStringLiteral("cliente")), clientes);
        QCOMPARE(count(QStringLiteral("servico")), servicos);
        QCOMPARE(cliente.state(), cliente0);
        QCOMPARE(servico.state(), servico0);
        QCOMPARE(cliente.text(QStringLiteral("CLIENTE_TEL_CONTATO")), QStringLiteral("(99) 1234-0000"));
        // The key of the rolled-back insert is gone from the row.
        if (novaEmpresa)
            QVERIFY(cliente.isNull(QStringLiteral("CLIENTE_CODIGO")));
        if (novoServico)
            QVERIFY(servico.isNull(QStringLiteral("SERVICO_CODIGO")));

        // The same input, with the trigger gone, now saves.
        QVERIFY(!ConfirmaServico(cliente, servico).confirmar(e));
        // One row more for each new row and none for existing ones, so the retry inserts each row
        // once.
        QCOMPARE(count(QStringLiteral("cliente")), clientes + (novaEmpresa ? 1 : 0));
        QCOMPARE(count(QStringLiteral("servico")), servicos + (novoServico ? 1 : 0));
        const QString dono = cliente.text(QStringLiteral("CLIENTE_CODIGO"));
        // The saved service points at the establishment's code, including one inserted just now.
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("CLIENTE_CODIGO"),
                        QStringLiteral("SERVICO_CODIGO = ") + servico.text(QStringLiteral("SERVICO_CODIGO"))),
                 dono);
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_TEL_CONTATO"),
                        QStringLiteral("CLIENTE_CODIGO = ") + dono),
                 QStringLiteral("(99) 1234-0000"));
    }
};

QTEST_GUILESS_MAIN(TstConfirmaServico)
#include "tst_confirmaservico.moc"
