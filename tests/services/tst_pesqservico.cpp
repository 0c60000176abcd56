// The service search: criteria, free text and SIAPI, the opening list, the
// route, the removal, the prints with the printed mark, and the fee alert.
#include "support/estfixture.h"
#include "support/impressoes.h"
#include "support/pdffolder.h"

#include "common/clock.h"
#include "forms/callertag.h"
#include "reports/catalogue.h"
#include "services/consultaservico.h"
#include "services/unitCadServico.h"
#include "services/unitPesqServico.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

#include <memory>

using namespace Est;

namespace {

namespace C = ConsultaServico;

// Fixed instant installed as the clock in `init`. It supplies "today" for the date boxes
// (2019-09-10) and the last year, 19, of the "Não Tem" list.
const QDateTime kAgora(QDate(2019, 9, 10), QTime(14, 25, 30));

QStringList servicos(const Query &q)
{
    // Service codes in the query's current row order, as strings, so they compare directly with
    // `lista({...})`.
    return column(q, QStringLiteral("SERVICO_CODIGO"));
}

// The place of each listed service (neighbourhood, street, number), in the
// list's order.
QStringList locais(const Query &q)
{
    // The three columns are read separately and joined by row index. Each row becomes one string
    // such as "CENTRO|AVENIDA BRASIL|1250", so the whole order compares as one list.
    const QStringList bairros = column(q, QStringLiteral("bairro"));
    const QStringList ruas = column(q, QStringLiteral("CLIENTE_RUA"));
    const QStringList numeros = column(q, QStringLiteral("CLIENTE_NUMERO_END"));
    QStringList out;
    for (qsizetype i = 0; i < bairros.size(); ++i)
        out << bairros[i] + QLatin1Char('|') + ruas[i] + QLatin1Char('|') + numeros[i];
    return out;
}

// The places of the services `codigos` as the server sorts them by
// neighbourhood, street and number, the order of a search by criteria.
QStringList locaisEmOrdem(const QStringList &codigos)
{
    Query q;
    // With no codes the list becomes "in (0)", so the statement stays valid SQL instead of "in
    // ()".
    q.setSql(QStringLiteral("select bairro, CLIENTE_RUA, CLIENTE_NUMERO_END from servico_vw "
                            "where SERVICO_CODIGO in (%1) order by bairro, CLIENTE_RUA, CLIENTE_NUMERO_END")
                 .arg(codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QLatin1Char(','))));
    q.open();
    return locais(q);
}

QString servico(int codigo, const QString &coluna)
{
    return stored(QStringLiteral("servico"), coluna, QStringLiteral("SERVICO_CODIGO = %1").arg(codigo));
}

QString cliente(int codigo, const QString &coluna)
{
    return stored(QStringLiteral("cliente"), coluna, QStringLiteral("CLIENTE_CODIGO = %1").arg(codigo));
}

// Turns on the criteria "name=value;name=value" as the operator does.
void ligar(TfrmPesqServico &w, const QString &criterios)
{
    // Pairs are split on ';' with empty parts skipped, so "" turns nothing on. The name is the
    // part before the first '='; the value is everything after it. So "data=2019-03-01|2019-03-11"
    // gives the name "data" and the value "2019-03-01|2019-03-11".
    for (const QString &par : criterios.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        // Each criterion is turned on by clicking its check box, as the operator does, so the
        // window's own tick handlers run (they enable the value and close the list).
        auto tick = [&w](const char *check) { get<QCheckBox>(&w, QString::fromLatin1(check))->click(); };
        auto combo = [&w](const char *name) { return get<QComboBox>(&w, QString::fromLatin1(name)); };
        if (nome == QLatin1String("situacaoEmpresa")) {
            tick("chkSituacaoEmpresa");
            escolher(combo("cbbSituacaoEmpresa"), valor);
        } else if (nome == QLatin1String("naoTem")) {
            tick("chkNaoTemAno");
            escolher(combo("cbbNaoTem"), valor);
        } else if (nome == QLatin1String("emAtividade")) {
            tick("ckEmatividade");
        } else if (nome == QLatin1String("data")) {
            tick("ckDataServico");
            get<QDateEdit>(&w, QStringLiteral("data1"))
                ->setDate(QDate::fromString(valor.left(10), Qt::ISODate));
            get<QDateEdit>(&w, QStringLiteral("data2"))
                ->setDate(QDate::fromString(valor.mid(11), Qt::ISODate));
        } else if (nome == QLatin1String("mes")) {
            tick("ckDefMes");
            escolher(combo("editMes"), valor);
        } else if (nome == QLatin1String("bairro")) {
            // The neighbourhood lookup hands back the chosen number.
            tick("ckDefBairro");
            // `WriteBack::run` delivers the lookup's answer (accepted, with the number) to the
            // window as if the operator had chosen it. A failing `QVERIFY` returns only from this
            // helper, and the failure is still recorded for the test.
            QVERIFY(WriteBack::run(&w, Lookup::Bairro, CallerTag::kPesqServico, {true, valor.toInt(), {}}));
        } else if (nome == QLatin1String("cidadeSegura")) {
            tick("ckCidadeSegura");
        } else if (nome == QLatin1String("situacao")) {
            tick("ckSituacao");
            escolher(combo("dbStatusServico"), valor);
        } else if (nome == QLatin1String("atividade")) {
            tick("ckAtividade");
            QVERIFY(
                WriteBack::run(&w, Lookup::Atividade, CallerTag::kPesqServico, {true, valor.toInt(), {}}));
        } else if (nome == QLatin1String("siapi")) {
            // SIAPI has no check box; its text alone restricts the search.
            get<QLineEdit>(&w, QStringLiteral("edtSiapi"))->setText(valor);
        } else if (nome == QLatin1String("cidade")) {
            tick("ckMunicipio");
            escolher(combo("dbMunicipio"), valor);
        } else if (nome == QLatin1String("vistoriador")) {
            tick("ckVistoriador");
            escolher(combo("dbVistoriador"), valor);
        } else if (nome == QLatin1String("naoImpresso")) {
            tick("ckNaoImpresso");
        } else if (nome == QLatin1String("rota")) {
            tick("ckRota");
        } else {
            // An unknown name fails the test, so a misspelt criterion in the data cannot quietly
            // search without it.
            QFAIL(qPrintable(QStringLiteral("unknown criterion ") + nome));
        }
    }
}

// The values of one column of the rows a report connection hands over now.
QStringList entregues(const QString &conexao, const QString &coluna)
{
    // Reads the rows a report connection holds after a print. A missing connection yields a
    // one-item marker list, so a comparison fails visibly instead of matching an expected empty
    // list.
    const ReportDataSource *fonte = ReportConnections::global().find(conexao);
    if (!fonte)
        return {QStringLiteral("<no connection>")};
    const qsizetype c = fonte->columnNames().indexOf(coluna);
    QStringList valores;
    for (int r = 0; r < fonte->rowCount(); ++r)
        valores << fonte->value(r, int(c)).toString();
    return valores;
}

void buscar(TfrmPesqServico &w, const QString &criterios, const QString &quantidade = QString())
{
    auto *qtd = get<QLineEdit>(&w, QStringLiteral("editQuantidade"));
    // The quantity box is emptied before typing, so an empty `quantidade` leaves it blank, which
    // means no row limit.
    clearBox(qtd);
    type(qtd, quantidade);
    ligar(w, criterios);
    // "Buscar" runs only after every criterion is set. `settle` then lets the window finish the
    // work it queued.
    get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
    settle(&w);
}

} // namespace

class TstPesqServico : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Installed in `init` and removed in `cleanup`, so only these tests see the fixed time.
    FixedClock m_clock {kAgora};
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        // The three tables that tests insert into, update or delete from are saved once here and
        // restored in `init`, so every test starts from the same rows.
        TestDb::create(QStringLiteral("qzt_pesqservico"));
        TestDb::guardarTabelas(
            {QStringLiteral("servico"), QStringLiteral("cliente"), QStringLiteral("bairros")});
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas(
            {QStringLiteral("servico"), QStringLiteral("cliente"), QStringLiteral("bairros")});
        Clock::install(&m_clock);
        // The default login grants `removerServico` but not `cadServico`. Tests that need the
        // service window log in again with `cadServico`, and `serviceWindowNeedsPermission` relies
        // on its absence.
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("removerServico"), QStringLiteral("S")}});
        // A new shell per test, reading report definitions from the source tree's relatorios
        // folder. `Impressoes` watches its `rvRelatorio()` to record what was printed.
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
    }
    void cleanup()
    {
        // Torn down in reverse order of `init`; the clock is uninstalled before the message double
        // goes.
        delete shell;
        Session::instance().clear();
        Clock::install(nullptr);
        m_messages.reset();
    }

    // ---- searching -------------------------------------------------------------------

    // "Buscar": each criterion alone (and two together) lists its services,
    // ordered by neighbourhood and street; the quantity limits the rows and
    // an empty quantity does not.
    void criteria_data()
    {
        QTest::addColumn<QString>("criterios");
        QTest::addColumn<QString>("quantidade");
        // The expected codes are already sorted, because `criteria` compares them with
        // `sorted(listados)`.
        QTest::addColumn<QStringList>("rows"); // sorted
        QTest::newRow("none, no limit")
            << ""
            << "" << lista({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        QTest::newRow("establishment situation") << "situacaoEmpresa=MEI"
                                                 << "" << lista({7, 13});
        QTest::newRow("no service in 19") << "naoTem=19"
                                          << "" << lista({3, 4});
        QTest::newRow("no service in 18") << "naoTem=18"
                                          << "" << lista({9, 11, 12});
        // The service's status is compared, and no status reads so.
        QTest::newRow("in activity") << "emAtividade"
                                     << "" << QStringList();
        // An end date of 2019-03-11 still takes service 8 on day 10 and service 2 within the
        // range, because the search extends the last day to 23:59:59.999.
        QTest::newRow("dates to the last day") << "data=2019-03-01|2019-03-11"
                                               << "" << lista({2, 8});
        QTest::newRow("one day") << "data=2019-03-10|2019-03-10"
                                 << "" << lista({8});
        QTest::newRow("month") << "mes=7"
                               << "" << lista({5, 12, 13});
        // An empty month combined with a limit of 2 lists only two rows.
        QTest::newRow("blank month") << "mes="
                                     << "2" << lista({11, 16});
        QTest::newRow("neighbourhood") << "bairro=2"
                                       << "" << lista({7, 12, 13});
        QTest::newRow("safe city") << "cidadeSegura"
                                   << "" << lista({1, 2, 3, 7, 9, 11, 12, 13, 15});
        QTest::newRow("status") << "situacao=CERCON EMITIDO"
                                << "" << lista({1, 5, 12, 15});
        QTest::newRow("activity") << "atividade=2"
                                  << "" << lista({3, 7});
        QTest::newRow("siapi") << "siapi=2019"
                               << "" << lista({1, 2, 8, 11, 12, 13, 14});
        QTest::newRow("city") << "cidade=VALE DO FENDAVO"
                              << "" << lista({5, 14});
        QTest::newRow("inspector") << "vistoriador=PEREIRA"
                                   << "" << lista({4, 8, 11, 14});
        QTest::newRow("not printed") << "naoImpresso"
                                     << "" << lista({2, 4, 6, 7, 9, 10, 12, 13});
        QTest::newRow("route") << "rota"
                               << "" << lista({2, 4, 12});
        QTest::newRow("city and status") << "cidade=TREMONTE;situacao=CERCON EMITIDO"
                                         << "" << lista({1, 12, 15});
        // With no criteria, the first ten rows follow the neighbourhood and street order, not the
        // lowest codes: services 4, 5, 6, 8, 10 and 15 fall outside.
        QTest::newRow("limit 10") << ""
                                  << "10" << lista({1, 2, 3, 7, 9, 11, 12, 13, 14, 16});
        QTest::newRow("limit 2 after the criteria") << "naoImpresso"
                                                    << "2" << lista({2, 9});
    }
    void criteria()
    {
        QFETCH(QString, criterios);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, rows);
        TfrmPesqServico w;
        w.show();
        buscar(w, criterios, quantidade);
        // Membership is checked on the sorted codes. Order is checked separately by comparing the
        // listed places with the server's own sort of the same codes, which does not depend on how
        // ties between equal places fall.
        const QStringList listados = servicos(w.zqContribuinte);
        QCOMPARE(sorted(listados), rows);
        QCOMPARE(locais(w.zqContribuinte), locaisEmOrdem(listados));
        // The count label shows the number of rows listed.
        QCOMPARE(w.total(), QString::number(rows.size()));
        if (criterios.startsWith(QLatin1String("data="))) {
            // The last day is taken in whole.
            const QDate ate = QDate::fromString(criterios.mid(16), Qt::ISODate);
            // The end parameter reaches the last millisecond of that day, so services later on the
            // end date still match; the start parameter stays at midnight.
            QCOMPARE(w.zqContribuinte.param(C::kDataFim).toDateTime(),
                     QDateTime(ate, QTime(23, 59, 59, 999)));
            QCOMPARE(w.zqContribuinte.param(C::kData.param).toDateTime().time(), QTime(0, 0));
        }
    }

    // "Não Tem": a service without establishment in the year hides nothing;
    // the years run from 14 to the clock's year, which is chosen.
    void noServiceInYearIgnoresServicesWithoutEstablishment_data()
    {
        QTest::addColumn<bool>("semCliente");
        QTest::newRow("demo data") << false;
        QTest::newRow("a service of 19 without establishment") << true;
    }
    void noServiceInYearIgnoresServicesWithoutEstablishment()
    {
        QFETCH(bool, semCliente);
        // Adds service 40 with no establishment, in year 19. The "Não Tem" result below must stay
        // {3, 4}.
        if (semCliente)
            TestDb::exec(
                QStringLiteral("insert into servico (SERVICO_CODIGO, CLIENTE_CODIGO, ano, SITUACAO_CODIGO) "
                               "values (40, null, 19, 1)"));
        TfrmPesqServico w;
        w.show();
        auto *anos = get<QComboBox>(&w, QStringLiteral("cbbNaoTem"));
        QStringList textos;
        for (int i = 0; i < anos->count(); ++i)
            textos << anos->itemText(i);
        // The year list runs 14..19 and selects 19, the installed clock's year (2019).
        QCOMPARE(textos, lista({14, 15, 16, 17, 18, 19}));
        QCOMPARE(anos->currentText(), QStringLiteral("19"));
        buscar(w, QStringLiteral("naoTem=19"));
        QCOMPARE(sorted(servicos(w.zqContribuinte)), lista({3, 4}));
    }

    // Typing: nothing up to three characters; razão social, CNPJ/CPF or local
    // name anywhere, newest first, restricted by the criteria as a whole.
    void freeText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("criterios");
        QTest::addColumn<QStringList>("rows"); // in the list's order
        // Exactly three characters do not search: the list stays closed, so no codes are read from
        // it.
        QTest::newRow("three characters") << "BOA"
                                          << "" << QStringList();
        QTest::newRow("name") << "BOA COMPRA"
                              << "" << lista({2, 1});
        QTest::newRow("name on the route") << "BOA COMPRA"
                                           << "rota" << lista({2});
        // Typed text combined with "rota" keeps only the route's services that match, newest
        // first.
        QTest::newRow("part of names on the route") << "LTDA"
                                                    << "rota" << lista({12, 2, 4});
        QTest::newRow("local name, lower case") << "festa junina"
                                                << "" << lista({8});
        QTest::newRow("cnpj digits") << "1122233"
                                     << "" << lista({2, 1});
    }
    void freeText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, criterios);
        QFETCH(QStringList, rows);
        TfrmPesqServico w;
        w.show();
        ligar(w, criterios);
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), typed);
        // The list is open only when more than three characters were typed, which matches the
        // "three characters" row.
        QCOMPARE(w.zqContribuinte.isActive(), typed.size() > 3);
        QCOMPARE(servicos(w.zqContribuinte), rows);
    }

    // The SIAPI searches by itself from its fourth character, with the text
    // anywhere inside the SIAPI.
    void siapiSearchesFromTheFourthCharacter()
    {
        TfrmPesqServico w;
        w.show();
        // Lets the opening search finish, so `antes` holds its result.
        settle(&w);
        auto *siapi = get<QLineEdit>(&w, QStringLiteral("edtSiapi"));
        const QStringList antes = servicos(w.zqContribuinte);
        // "089" is only three characters, so the list must not change.
        type(siapi, QStringLiteral("089"));
        QCOMPARE(servicos(w.zqContribuinte), antes);
        // The fourth character makes "0890", which matches inside service 12's SIAPI only.
        type(siapi, QStringLiteral("0"));
        QCOMPARE(servicos(w.zqContribuinte), lista({12}));
    }

    // Ticking a criterion enables its value (the dates at today, focused) and
    // closes the list; "Nao Impresso" searches at once.
    void criteriaControls()
    {
        TfrmPesqServico w;
        w.show();
        QApplication::setActiveWindow(&w);
        settle(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Buscar Servico"));
        // The quantity box opens at 10, the default row limit.
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("editQuantidade"))->text(), QStringLiteral("10"));
        // For each criterion with a value box: the list is open beforehand; ticking enables the
        // box, closes the list and clears the count; unticking disables the box again.
        for (const auto &[ck, valor] : {std::pair {"chkSituacaoEmpresa", "cbbSituacaoEmpresa"},
                                        {"chkNaoTemAno", "cbbNaoTem"},
                                        {"ckDataServico", "data1"},
                                        {"ckDefMes", "editMes"},
                                        {"ckDefBairro", "dbBairro"},
                                        {"ckSituacao", "dbStatusServico"},
                                        {"ckAtividade", "dbAtividade"},
                                        {"ckVistoriador", "dbVistoriador"}}) {
            QVERIFY(w.zqContribuinte.isActive());
            auto *controle = get<QWidget>(&w, QString::fromLatin1(valor));
            QVERIFY2(!controle->isEnabled(), valor);
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
            QVERIFY2(controle->isEnabled(), valor);
            QVERIFY2(!w.zqContribuinte.isActive(), ck);
            QCOMPARE(w.total(), QString());
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
            QVERIFY2(!controle->isEnabled(), valor);
            // Searching again reopens the list, so the next round's opening check has something to
            // close.
            get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
            settle(&w);
        }
        auto *d1 = get<QDateEdit>(&w, QStringLiteral("data1"));
        // The date is moved away from today first, so the check after ticking proves that ticking
        // puts both dates at the clock's day.
        d1->setDate(QDate(2018, 1, 1));
        get<QCheckBox>(&w, QStringLiteral("ckDataServico"))->click();
        QCOMPARE(d1->date(), kAgora.date());
        QCOMPARE(get<QDateEdit>(&w, QStringLiteral("data2"))->date(), kAgora.date());
        // Focus arrives through the event loop, so the check retries instead of reading it at
        // once.
        QTRY_VERIFY(d1->hasFocus());
        // The first activity by description, the statuses and the inspectors.
        get<QCheckBox>(&w, QStringLiteral("ckAtividade"))->click();
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("dbAtividade"))->text(),
                 QStringLiteral("COMERCIO VAREJISTA DE MERCADORIAS EM GERAL"));
        get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
        // Ticking the status loads ten statuses.
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("dbStatusServico"))->count(), 10);
        QTRY_VERIFY(get<QComboBox>(&w, QStringLiteral("dbStatusServico"))->hasFocus());
        // The city box stays enabled, empty until ticked.
        auto *cidades = get<QComboBox>(&w, QStringLiteral("dbMunicipio"));
        QVERIFY(cidades->isEnabled());
        QCOMPARE(cidades->count(), 0);
        get<QCheckBox>(&w, QStringLiteral("ckMunicipio"))->click();
        // The city box fills only after the tick is processed, hence the retrying compare.
        // Unticking empties it at once.
        QTRY_COMPARE(cidades->count(), 3);
        get<QCheckBox>(&w, QStringLiteral("ckMunicipio"))->click();
        QCOMPARE(cidades->count(), 0);

        // The last tick in the loop left the list closed. "Nao Impresso" must open it again by
        // itself, without "Buscar".
        QVERIFY(!w.zqContribuinte.isActive());
        get<QCheckBox>(&w, QStringLiteral("ckNaoImpresso"))->click();
        settle(&w);
        QVERIFY(w.zqContribuinte.isActive());
    }

    // At the window's opening size every criterion's caption sits right by
    // its check box (its own text, or a caption a few pixels away on the
    // same line), and the value box follows on the same line.
    void criteriaCaptionsByTheirBoxes_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("valor");
        QTest::newRow("Situacao Empresa") << "chkSituacaoEmpresa"
                                          << "Situacao Empresa"
                                          << "cbbSituacaoEmpresa";
        QTest::newRow("Não Tem") << "chkNaoTemAno"
                                 << "Não Tem"
                                 << "cbbNaoTem";
        QTest::newRow("Data Servico") << "ckDataServico"
                                      << "Data Servico"
                                      << "data1";
        QTest::newRow("Mes") << "ckDefMes"
                             << "Mes"
                             << "editMes";
        QTest::newRow("Bairro") << "ckDefBairro"
                                << "Bairro"
                                << "dbBairro";
        QTest::newRow("Situacao Vistoria") << "ckSituacao"
                                           << "Situacao Vistoria"
                                           << "dbStatusServico";
        QTest::newRow("Definir Atividade") << "ckAtividade"
                                           << "Definir Atividade"
                                           << "dbAtividade";
        QTest::newRow("Municipio") << "ckMunicipio"
                                   << "Municipio"
                                   << "dbMunicipio";
        QTest::newRow("Definir Vitoriador") << "ckVistoriador"
                                            << "Definir Vitoriador"
                                            << "dbVistoriador";
    }
    void criteriaCaptionsByTheirBoxes()
    {
        QFETCH(QString, check);
        QFETCH(QString, legenda);
        QFETCH(QString, valor);
        TfrmPesqServico w;
        w.show();
        QApplication::processEvents();
        auto *ck = get<QCheckBox>(&w, check);
        auto *caixa = get<QWidget>(&w, valor);
        // Converts a child's rectangle to window coordinates, so widgets in different group boxes
        // can be compared.
        auto emJanela = [&w](QWidget *c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); };
        const QRect marca = emJanela(ck);
        int fimDaLegenda = 0;
        if (ck->text() == legenda) {
            // When the check box carries the caption itself, the caption ends at the box's left
            // edge plus its size hint width.
            fimDaLegenda = marca.left() + ck->sizeHint().width();
        } else {
            // Otherwise the check box must have no text, and a separate label carries the caption.
            // If several labels share the text, the last one found is used.
            QVERIFY2(ck->text().isEmpty(), qPrintable(ck->text()));
            QLabel *rotulo = nullptr;
            for (QLabel *l : w.findChildren<QLabel *>())
                if (l->text() == legenda)
                    rotulo = l;
            QVERIFY2(rotulo, qPrintable(legenda));
            const QRect r = emJanela(rotulo);
            // Gap from the end of the check box's hint to where the label's text starts. For a
            // right-aligned label the text starts at left + (width − hint). Example: a label at x
            // 120 with width 100 and hint 60 starts its text at 160; a box at 100 with hint 50
            // ends at 150, giving 10, the largest gap allowed.
            const int distancia = r.left()
                + (rotulo->width() - rotulo->sizeHint().width())
                    * ((rotulo->alignment() & Qt::AlignRight) ? 1 : 0)
                - (marca.left() + ck->sizeHint().width());
            QVERIFY2(distancia >= 0 && distancia <= 10, qPrintable(QString::number(distancia)));
            // "Same line" means vertical centres no more than 4 pixels apart.
            QVERIFY(qAbs(r.center().y() - marca.center().y()) <= 4);
            fimDaLegenda = r.left() + rotulo->sizeHint().width();
        }
        const QRect r = emJanela(caixa);
        // The value box may not start before the caption's text ends.
        QVERIFY2(r.left() >= fimDaLegenda,
                 qPrintable(QStringLiteral("%1 %2").arg(r.left()).arg(fimDaLegenda)));
        QVERIFY(qAbs(r.center().y() - marca.center().y()) <= 4);
    }

    // A criterion that is off shows no value left over from before: the
    // neighbourhood after "Por Bairro" or once unticked, the status and the
    // inspector once unticked (ticking lists them anew, nothing chosen), the
    // dates back at today (where ticking puts them).
    void uncheckedCriterionShowsNoOldValue_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("valor");
        QTest::newRow("neighbourhood, never ticked, after Por Bairro") << ""
                                                                       << ""
                                                                       << "dbBairro";
        QTest::newRow("neighbourhood") << "bairro=2"
                                       << "ckDefBairro"
                                       << "dbBairro";
        QTest::newRow("status") << "situacao=CERCON EMITIDO"
                                << "ckSituacao"
                                << "dbStatusServico";
        QTest::newRow("inspector") << "vistoriador=PEREIRA"
                                   << "ckVistoriador"
                                   << "dbVistoriador";
        QTest::newRow("city") << "cidade=VALE DO FENDAVO"
                              << "ckMunicipio"
                              << "dbMunicipio";
        QTest::newRow("dates") << "data=2019-03-01|2019-03-11"
                               << "ckDataServico"
                               << "data1";
    }
    void uncheckedCriterionShowsNoOldValue()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, check);
        QFETCH(QString, valor);
        // Records every report the shell runs during this test.
        Impressoes impressoes(shell->rvRelatorio());
        TfrmPesqServico w;
        w.show();
        buscar(w, criterio);
        QVERIFY(!w.zqContribuinte.isEmpty());
        // "Por Bairro" runs before the untick, so the check below shows that printing does not put
        // a neighbourhood back into the criterion box.
        get<QPushButton>(&w, QStringLiteral("btnPorBairro"))->click();
        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("inspecoesBairro")});
        // The first row ticks nothing and checks `dbBairro` straight after the print.
        if (!check.isEmpty())
            get<QCheckBox>(&w, check)->click();
        auto *caixa = get<QWidget>(&w, valor);
        // Line edits must be empty and combos must have nothing chosen. The remaining case is the
        // date pair, which must read today.
        if (auto *texto = qobject_cast<QLineEdit *>(caixa)) {
            QCOMPARE(texto->text(), QString());
        } else if (auto *lista = qobject_cast<QComboBox *>(caixa)) {
            QCOMPARE(lista->currentText(), QString());
        } else {
            QCOMPARE(get<QDateEdit>(&w, QStringLiteral("data1"))->date(), kAgora.date());
            QCOMPARE(get<QDateEdit>(&w, QStringLiteral("data2"))->date(), kAgora.date());
        }
        // Ticked again, the search runs without the old value.
        if (!check.isEmpty() && check != QLatin1String("ckDataServico")) {
            get<QCheckBox>(&w, check)->click();
            if (auto *lista = qobject_cast<QComboBox *>(caixa))
                QTRY_COMPARE(lista->currentText(), QString());
        }
    }

    // At the window's opening size (which fits a 1366x768 screen) the list
    // shows every column whole, without scrolling sideways, each wide enough
    // for its longest usual value (a six-digit code, the longest status, a
    // long neighbourhood of a large region, a fee in the tens of thousands)
    // and for its title; the fee is right-aligned; the names share the rest.
    void columnsFitTheirLongestValues()
    {
        // Makes service 15 carry the widest usual values: a long neighbourhood name, a six-digit
        // code, status 18, a five-digit fee and a twelve-digit SIAPI.
        TestDb::exec(
            QStringLiteral("insert into bairros (BAI_NU_SEQUENCIAL, UFE_SG, LOC_NU_SEQUENCIAL, BAI_NO) "
                           "values (20, 'QZ', 1, 'RESIDENCIAL PRIMEIRO DE MAIO')"));
        TestDb::exec(QStringLiteral("update cliente set BAI_NU_SEQUENCIAL = '20' where CLIENTE_CODIGO = 15"));
        TestDb::exec(QStringLiteral("update servico set SERVICO_CODIGO = 123456, SITUACAO_CODIGO = 18, "
                                    "SERVICO_VALOR = '12.345,67' where SERVICO_CODIGO = 15"));
        TestDb::exec(QStringLiteral("update cliente set siapi = '201900045678' where CLIENTE_CODIGO = 15"));
        TfrmPesqServico w;
        // Opens on establishment 15 so that the widened service is the only row.
        w.clienteInicial = 15;
        w.show();
        settle(&w);
        QApplication::processEvents();
        // The opening size must fit within 1366 by 700.
        QVERIFY(w.width() <= 1366 && w.height() <= 700);
        auto *grid = get<QTableView>(&w, QStringLiteral("dbGrid"));
        auto *modelo = grid->model();
        QCOMPARE(modelo->rowCount(), 1);
        // Column 8 is the fee ("Taxa"), shown as the stored text and right-aligned.
        QCOMPARE(modelo->index(0, 8).data().toString(), QStringLiteral("12.345,67"));
        QVERIFY(modelo->index(0, 8).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        // A horizontal scroll bar with maximum 0 means no sideways scrolling.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        colunasCabem(grid, 0, {1, 2});
    }

    // "Abrir", the double click, "Novo Serviço" and the RENOVAR column open
    // the service window (permission cadServico) for the selected service, a
    // new service of the selected or initial establishment, or a renewal;
    // the list is read again afterwards.
    void opensTheServiceWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("clienteInicial");
        QTest::addColumn<QString>("servico"); // "new" or the opened code
        QTest::addColumn<QString>("cliente");
        // With establishment 1 the list is 2, 1, so "Abrir" opens the current row, service 2.
        QTest::newRow("Abrir") << "btnSituacai" << 1 << "2"
                               << "1";
        // The double click on row 1 reaches service 1, the second row.
        QTest::newRow("double click") << "double" << 1 << "1"
                                      << "1";
        QTest::newRow("Novo Serviço") << "btnNovoServico" << 7 << "new"
                                      << "7";
        // The establishment still comes from `clienteInicial` when the list has no rows.
        QTest::newRow("Novo Serviço, empty list") << "btnNovoServico" << 9 << "new"
                                                  << "9";
    }
    void opensTheServiceWindow()
    {
        QFETCH(QString, how);
        QFETCH(int, clienteInicial);
        QFETCH(QString, servico);
        QFETCH(QString, cliente);
        // Replaces the default login with one that holds `cadServico`.
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        TfrmPesqServico w;
        w.clienteInicial = clienteInicial;
        w.show();
        settle(&w);
        QString aberto, dono;
        // Set up before the click, because the service window runs modally. It records whether the
        // window is inserting ("new") or which code it holds, and the owner, then cancels with
        // `BitBtn1`.
        onModal([&](QWidget *modal) {
            auto *cad = qobject_cast<TfrmCadServico *>(modal);
            QVERIFY(cad);
            aberto = cad->zqCadServico.state() == Query::State::Insert
                ? QStringLiteral("new")
                : cad->zqCadServico.text(QStringLiteral("SERVICO_CODIGO"));
            dono = cad->zqCadContribuinte.text(QStringLiteral("CLIENTE_CODIGO"));
            get<QPushButton>(cad, QStringLiteral("BitBtn1"))->click();
        });
        if (how == QLatin1String("double"))
            doubleClickRow(get<QTableView>(&w, QStringLiteral("dbGrid")), 1);
        else
            get<QPushButton>(&w, how)->click();
        // Retried, because the modal can open from the event loop after the click returns.
        QTRY_VERIFY(!aberto.isEmpty());
        QCOMPARE(aberto, servico);
        QCOMPARE(dono, cliente);
        // The search window stays open after the service window closes.
        QVERIFY(w.isVisible());
    }

    // Without cadServico neither "Abrir" nor "Novo Serviço" opens anything.
    void serviceWindowNeedsPermission()
    {
        TfrmPesqServico w;
        w.clienteInicial = 1;
        w.show();
        settle(&w);
        // The default login lacks `cadServico`, so each button gives the same refusal once and no
        // service window is created.
        get<QPushButton>(&w, QStringLiteral("btnSituacai"))->click();
        get<QPushButton>(&w, QStringLiteral("btnNovoServico"))->click();
        const QString recusa = QStringLiteral("Este usuário nao possui esta permissao para esta operacao.");
        QCOMPARE(m_messages->texts(), (QStringList {recusa, recusa}));
        QVERIFY(w.findChildren<TfrmCadServico *>().isEmpty());
    }

    // "Novo Serviço" (or a renewal) without an establishment to give the new
    // service, or for one that is not registered (service 16 belongs to
    // establishment 999): refused at once with what to do; no service
    // window opens, and the renewal is not left pending for the next click.
    void newServiceNeedsAnEstablishment_data()
    {
        QTest::addColumn<int>("clienteInicial");
        QTest::addColumn<bool>("renovar");
        QTest::addColumn<QString>("texto");
        const QString escolha = QStringLiteral(
            "Nenhuma empresa escolhida: busque a empresa e escolha-a na lista antes de clicar em \"Novo Serviço\".");
        const QString naoCadastrada = QStringLiteral(
            "A empresa escolhida não está no cadastro de empresas: escolha na lista outra empresa para o novo serviço.");
        // Establishment 0 lists nothing, so there is no establishment to give. Establishment 999
        // lists service 16 but is not registered.
        QTest::newRow("empty list, no establishment") << 0 << false << escolha;
        QTest::newRow("establishment not registered") << 999 << false << naoCadastrada;
        QTest::newRow("renewal, establishment not registered") << 999 << true << naoCadastrada;
    }
    void newServiceNeedsAnEstablishment()
    {
        QFETCH(int, clienteInicial);
        QFETCH(bool, renovar);
        QFETCH(QString, texto);
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        TfrmPesqServico w;
        w.clienteInicial = clienteInicial;
        w.show();
        settle(&w);
        // For 999 the opening list holds service 16, so the renewal click below lands on a real
        // row.
        QCOMPARE(servicos(w.zqContribuinte), clienteInicial == 0 ? QStringList() : lista({16}));
        // A service window that opens all the same is recorded and cancelled.
        QStringList abertas;
        // Not expected to fire. If a service window opens anyway, its owner is recorded and it is
        // cancelled, so the test does not block.
        ModalWatch vigia([&abertas](QWidget *modal) {
            if (auto *cad = qobject_cast<TfrmCadServico *>(modal)) {
                abertas << cad->zqCadContribuinte.text(QStringLiteral("CLIENTE_CODIGO"));
                get<QPushButton>(cad, QStringLiteral("BitBtn1"))->click();
            }
        });
        if (renovar) {
            auto *grade = get<QTableView>(&w, QStringLiteral("dbGrid"));
            // Clicks the centre of the RENOVAR cell on the first row.
            const QRect celula = grade->visualRect(grade->model()->index(0, TfrmPesqServico::ColRenovar));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        } else {
            get<QPushButton>(&w, QStringLiteral("btnNovoServico"))->click();
        }
        // Nothing opened, exactly one message, no renewal left pending, and no service was created
        // (still 16).
        QCOMPARE(abertas, QStringList());
        QCOMPARE(m_messages->texts(), QStringList {texto});
        QVERIFY(w.renovacao.isEmpty());
        QCOMPARE(count(QStringLiteral("servico")), 16);
    }

    // A renewal refused for want of cadServico is not left pending: once the
    // operator has the permission, a double click opens the service again.
    void refusedRenewalIsNotLeftPending()
    {
        TfrmPesqServico w;
        w.clienteInicial = 1;
        w.show();
        settle(&w);
        auto *grade = get<QTableView>(&w, QStringLiteral("dbGrid"));
        const QRect celula = grade->visualRect(grade->model()->index(0, TfrmPesqServico::ColRenovar));
        // Without `cadServico`, the renewal click is refused and leaves nothing pending.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QCOMPARE(m_messages->texts(),
                 QStringList {"Este usuário nao possui esta permissao para esta operacao."});
        QVERIFY(w.renovacao.isEmpty());

        // Grants the permission only after the refusal.
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        QString aberto;
        onModal([&aberto](QWidget *modal) {
            if (auto *cad = qobject_cast<TfrmCadServico *>(modal))
                aberto = cad->zqCadServico.text(QStringLiteral("SERVICO_CODIGO"));
            // Closes whatever modal opened, so a wrong window cannot block the test.
            get<QPushButton>(modal, QStringLiteral("BitBtn1"))->click();
        });
        // The double click must open existing service 1, not a renewal left over from the refused
        // click.
        doubleClickRow(grade, 1);
        QCOMPARE(aberto, QStringLiteral("1"));
    }

    // A click on RENOVAR: a new service of the row's establishment with its
    // contact, area, local and address, status 2 and the fee worked out
    // before the statuses are loaded (risk-based); confirmed, it is listed.
    void renewal()
    {
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        TfrmPesqServico w;
        w.clienteInicial = 1;
        w.show();
        settle(&w);
        // Establishment 1 opens with services 2 and 1, newest first.
        QCOMPARE(servicos(w.zqContribuinte), lista({2, 1}));
        onModal([](QWidget *modal) {
            auto *cad = qobject_cast<TfrmCadServico *>(modal);
            QVERIFY(cad);
            const Query &s = cad->zqCadServico;
            // A renewal is a new record: insert state, status 2 (shown as RENOVACAO), and contact,
            // area, local, address and fee copied from the row.
            QCOMPARE(s.state(), Query::State::Insert);
            QCOMPARE(s.text(QStringLiteral("SITUACAO_CODIGO")), QStringLiteral("2"));
            QCOMPARE(s.text(QStringLiteral("contatoVistoria")),
                     QStringLiteral("MARCOS (GERENTE) (99) 99810-1111"));
            QCOMPARE(s.text(QStringLiteral("SERVICO_AREA")), QStringLiteral("850,00"));
            QCOMPARE(s.text(QStringLiteral("nomeLocal")), QStringLiteral("SUPERMERCADO BOA COMPRA"));
            QCOMPARE(s.text(QStringLiteral("endereco")), QStringLiteral("AVENIDA BRASIL, 1250, CENTRO"));
            QCOMPARE(s.text(QStringLiteral("SERVICO_VALOR")), QStringLiteral("684,50"));
            QCOMPARE(get<QComboBox>(cad, QStringLiteral("dbStatusServico"))->currentText(),
                     QStringLiteral("RENOVACAO"));
            // The SIAPI and inspector are filled before confirming, and the SIAPI later finds the
            // new row.
            type(get<QLineEdit>(cad, QStringLiteral("dbSiapi")), QStringLiteral("202600012121"));
            escolher(get<QComboBox>(cad, QStringLiteral("dbVistoriador")), QStringLiteral("SOUZA"));
            get<QPushButton>(cad, QStringLiteral("btnConfirmar"))->click();
            get<QPushButton>(cad, QStringLiteral("BitBtn4"))->click();
        });
        auto *grade = get<QTableView>(&w, QStringLiteral("dbGrid"));
        const QRect celula = grade->visualRect(grade->model()->index(0, TfrmPesqServico::ColRenovar));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        // The list is read again after the window closes: 2 rows plus the renewal make 3.
        QTRY_COMPARE(w.zqContribuinte.recordCount(), 3);
        QVERIFY(w.renovacao.isEmpty());
        // The new service is found by its SIAPI and belongs to establishment 1, with status 2 and
        // the copied fee.
        const QString novo = QStringLiteral("SERVICO_SIAPI = '202600012121'");
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("CLIENTE_CODIGO"), novo),
                 QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("SITUACAO_CODIGO"), novo),
                 QStringLiteral("2"));
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("SERVICO_VALOR"), novo),
                 QStringLiteral("684,50"));
    }

    // The opening lists clienteInicial's services, newest first (none for 0);
    // Up and Down move the list; Enter never closes the window.
    void opening_data()
    {
        QTest::addColumn<int>("clienteInicial");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("establishment 1") << 1 << lista({2, 1});
        QTest::newRow("establishment 7") << 7 << lista({8});
        QTest::newRow("none") << 0 << QStringList();
    }
    void opening()
    {
        QFETCH(int, clienteInicial);
        QFETCH(QStringList, rows);
        TfrmPesqServico w;
        w.clienteInicial = clienteInicial;
        w.show();
        // Made active so that the key clicks below reach the search box.
        QApplication::setActiveWindow(&w);
        settle(&w);
        QVERIFY(w.zqContribuinte.isActive());
        QCOMPARE(servicos(w.zqContribuinte), rows);
        QCOMPARE(w.total(), QString::number(rows.size()));
        // The grid's columns; RENOVAR is a button on every row.
        auto *modelo = get<QTableView>(&w, QStringLiteral("dbGrid"))->model();
        QStringList titulos;
        for (int c = 0; c < modelo->columnCount(); ++c)
            titulos << modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titulos,
                 (QStringList {"Cod", "Razao Social", "Local Vistoria", "CnpjCpf", "Situacao", "Siapi",
                               "bairro", "", "Taxa"}));
        // Every listed row shows the RENOVAR text in the palette's button text colour.
        for (int r = 0; r < rows.size(); ++r) {
            const QModelIndex renovar = modelo->index(r, TfrmPesqServico::ColRenovar);
            QCOMPARE(renovar.data().toString(), QStringLiteral("RENOVAR"));
            QCOMPARE(renovar.data(Qt::ForegroundRole).value<QColor>(),
                     QApplication::palette().color(QPalette::ButtonText));
        }
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        // Neither Return nor Enter in the search box closes the window.
        QTest::keyClick(busca, Qt::Key_Return);
        QTest::keyClick(busca, Qt::Key_Enter);
        QVERIFY(w.isVisible());
        // With at least two rows, Down moves the current record from 0 to 1 and Up brings it back.
        if (rows.size() > 1) {
            QCOMPARE(w.zqContribuinte.recNo(), 0);
            QTest::keyClick(busca, Qt::Key_Down);
            QCOMPARE(w.zqContribuinte.recNo(), 1);
            QTest::keyClick(busca, Qt::Key_Up);
            QCOMPARE(w.zqContribuinte.recNo(), 0);
        }
    }

    // ---- route and removal ------------------------------------------------------------

    void route_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("servico");
        QTest::addColumn<QString>("rota");
        // `BitBtn1` puts service 13 on the route ('S'); `BitBtn2` takes service 12 off ('N').
        QTest::newRow("AddRota") << "BitBtn1" << 13 << "S";
        QTest::newRow("RemoverRota") << "BitBtn2" << 12 << "N";
    }
    void route()
    {
        QFETCH(QString, botao);
        QFETCH(int, servico);
        QFETCH(QString, rota);
        TfrmPesqServico w;
        w.clienteInicial = servico; // establishments 12 and 13 have one service each, of the same number
        w.show();
        settle(&w);
        QCOMPARE(servicos(w.zqContribuinte), lista({servico}));
        get<QPushButton>(&w, botao)->click();
        settle(&w);
        // `::servico` names the file's helper, because the local int `servico` hides it here.
        QCOMPARE(::servico(servico, QStringLiteral("rota")), rota);
        QCOMPARE(w.zqContribuinte.text(QStringLiteral("rota")), rota);
        // Only that service changed.
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("rota = 'S'")),
                 rota == QLatin1String("S") ? 4 : 2);
    }

    // A button that works on the selected service, pressed with none listed
    // (an empty list, or one closed by a change of the criteria under the
    // terms' panel): it says so and does nothing.
    void nothingSelected_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("Abrir") << "btnSituacai";
        QTest::newRow("AddRota") << "BitBtn1";
        QTest::newRow("RemoverRota") << "BitBtn2";
        QTest::newRow("Termos") << "BitBtn5";
        QTest::newRow("Lotacao") << "BitBtn6";
        QTest::newRow("Saida Emerg") << "BitBtn7";
    }
    void nothingSelected()
    {
        QFETCH(QString, botao);
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")}});
        Impressoes impressoes(shell->rvRelatorio());
        TfrmPesqServico w;
        w.show();
        // No row limit, so the route search lists every route service.
        clearBox(get<QLineEdit>(&w, QStringLiteral("editQuantidade")));
        auto *termos = get<QGroupBox>(&w, QStringLiteral("pTermos"));
        // For the terms' prints: list the route, open the terms panel, then untick "rota". That
        // closes the list while the panel stays up.
        if (botao == QLatin1String("BitBtn6") || botao == QLatin1String("BitBtn7")) {
            buscar(w, QStringLiteral("rota"));
            get<QPushButton>(&w, QStringLiteral("BitBtn5"))->click();
            QVERIFY(termos->isVisible());
            get<QCheckBox>(&w, QStringLiteral("ckRota"))->click();
            QVERIFY(!w.zqContribuinte.isActive());
        } else {
            // For the other buttons, a text that matches nothing opens an empty list.
            type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("NINGUEM"));
            QVERIFY(w.zqContribuinte.isEmpty());
        }
        // The route count before the click shows afterwards that nothing changed.
        const int rotas = count(QStringLiteral("servico"), QStringLiteral("rota = 'S'"));
        get<QPushButton>(&w, botao)->click();
        settle(&w);
        QCOMPARE(m_messages->texts(), QStringList {"Nenhum servico Selecionado."});
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("rota = 'S'")), rotas);
        QVERIFY(impressoes.nomes.isEmpty());
        QVERIFY(w.findChildren<TfrmCadServico *>().isEmpty());
        // The terms' panel stays as it was: visible only in the two cases that opened it.
        QCOMPARE(termos->isVisible(), botao == QLatin1String("BitBtn6") || botao == QLatin1String("BitBtn7"));
    }

    // "Remover": permission first, then the empty list's message or the
    // question; Yes deletes the selected service only.
    void removing_data()
    {
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("removido");
        QTest::newRow("yes") << "S" << 1 << true << "Deseja mesmo Remover?" << true;
        QTest::newRow("no") << "S" << 1 << false << "Deseja mesmo Remover?" << false;
        // Establishment 16 has no services, so its list is empty and "Remover" reports nothing
        // selected.
        QTest::newRow("empty list") << "S" << 16 << true << "Nenhum servico Selecionado." << false;
        QTest::newRow("no permission")
            << "N" << 1 << true << Session::refusal(Session::Permission::RemoverServico) << false;
    }
    void removing()
    {
        QFETCH(QString, permissao);
        QFETCH(int, cliente);
        QFETCH(bool, sim);
        QFETCH(QString, mensagem);
        QFETCH(bool, removido);
        // This login sets only the permission under test.
        Session::instance().login({{QStringLiteral("removerServico"), permissao}});
        TfrmPesqServico w;
        w.clienteInicial = cliente;
        w.show();
        settle(&w);
        // An answer is queued only when the question is expected. In the other rows any question
        // would arrive without an answer.
        if (mensagem == QLatin1String("Deseja mesmo Remover?"))
            m_messages->answer(sim);
        get<QPushButton>(&w, QStringLiteral("BitBtn10"))->click();
        settle(&w);
        QCOMPARE(m_messages->texts(), QStringList {mensagem});
        QCOMPARE(count(QStringLiteral("servico")), removido ? 15 : 16);
        QCOMPARE(::servico(2, QStringLiteral("SERVICO_CODIGO")),
                 removido ? QStringLiteral("<none>") : QStringLiteral("2"));
        // The list is read again: service 1 alone after removal, otherwise 2, 1.
        QCOMPARE(servicos(w.zqContribuinte),
                 cliente == 1 ? (removido ? lista({1}) : lista({2, 1})) : QStringList());
        // Its boletos stay.
        QCOMPARE(count(QStringLiteral("servico_boleto")), 13);
    }

    // ---- printing -----------------------------------------------------------------------

    // "Imprimir Vistorias RI": the sheets of the list, then the question; Yes
    // marks exactly the listed services and their establishments printed.
    void inspectionSheetsAndPrintedMark_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void inspectionSheetsAndPrintedMark()
    {
        QFETCH(bool, sim);
        Impressoes impressoes(shell->rvRelatorio());
        TfrmPesqServico w;
        w.show();
        // "Nao impresso" with a limit of 3 lists services 2, 9 and 13.
        buscar(w, QStringLiteral("naoImpresso"), QStringLiteral("3"));
        QCOMPARE(sorted(servicos(w.zqContribuinte)), lista({2, 9, 13}));
        // The current row moves to the last one before printing, so the marking must cover every
        // listed row, not just the current one.
        w.zqContribuinte.last();
        m_messages->answer(sim);
        get<QPushButton>(&w, QStringLiteral("BitBtn4"))->click();
        settle(&w);
        QCOMPARE(m_messages->texts(), QStringList {QStringLiteral("Deseja marcar como impressas?")});
        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("inspecaoVarias")});
        // This print gets no parameters.
        QVERIFY(impressoes.parametros.first().isEmpty());
        const QString marca = sim ? QStringLiteral("S") : QStringLiteral("N");
        // The three listed services and the establishments 8 and 13 take the answer's mark.
        for (int listado : {2, 9, 13})
            QCOMPARE(servico(listado, QStringLiteral("impresso")), marca);
        QCOMPARE(cliente(8, QStringLiteral("impresso")), marca);
        QCOMPARE(cliente(13, QStringLiteral("impresso")), marca);
        // Service 7 is not printed either, but beyond the limit: not listed, not marked.
        QCOMPARE(servico(7, QStringLiteral("impresso")), QStringLiteral("N"));
        QCOMPARE(cliente(6, QStringLiteral("impresso")), QStringLiteral("N"));
        // Eight services are unprinted, so eight start printed; Yes adds three (8+3 = 11).
        // Establishments go from 7 to 9 printed.
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("impresso = 'S'")), sim ? 11 : 8);
        QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("impresso = 'S'")), sim ? 9 : 7);
        // The list stays open with its three rows.
        QVERIFY(w.zqContribuinte.isActive());
        QCOMPARE(w.zqContribuinte.recordCount(), 3);
    }

    // The other prints: their files and parameters, with the count label as
    // "total" and the terms' memos built from the selected row.
    void prints_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<Report::Params>("params");
        // "1" because searching neighbourhood 7 lists only service 8.
        const QString total = QStringLiteral("1");
        QTest::newRow("Imprimir") << "BitBtn3"
                                  << "listaServicoRelacao" << Report::Params {{"total", total}};
        QTest::newRow("Por Bairro") << "btnPorBairro"
                                    << "inspecoesBairro" << Report::Params {{"total", total}};
        QTest::newRow("Planilha Cidade Segura")
            << "BitBtn9"
            << "planilha" << Report::Params {{"reg", "9 CRBM"}, {"obm", "21 BBM"}, {"total", total}};
        QTest::newRow("Lotacao")
            << "BitBtn6"
            << "termolotacao"
            << Report::Params {
                   {"memo",
                    QStringLiteral(
                        "    Eu LUCIANA MARTINS COSTA, CPF/CNPJ 23456789173, responsável pela realização do "
                        "Evento . FESTA JUNINA DO SETOR AEROPORTO, com data de realização do dia 14/06/2019 "
                        "ao "
                        "dia 16/06/2019, visando a concessão do Certificado de Conformidade do Corpo de "
                        "Bombeiros Militar do Estado de Varsélia, atesto que o evento realizado na ,PRACA "
                        "DOS "
                        "PIONEIROS, S/N, ST AEROPORTO, Municipio de TREMONTE terá controle de lotação máxima "
                        "por recinto de 300 Pessoas.")},
                   {"responsavel", "LUCIANA"}};
        QTest::newRow("Saida Emerg")
            << "BitBtn7"
            << "termosaida"
            << Report::Params {
                   {"memo",
                    QStringLiteral(
                        "    Visando a concessão do Certificado de Conformidade do Corpo de Bombeiros "
                        "Militar do "
                        "Estado de Varsélia, atestamos que as PORTAS DE SAÍDA DE EMERGÊNCIA da edificação do "
                        "evento FESTA JUNINA DO SETOR AEROPORTO, com data de realização do dia 14/06/2019 ao "
                        "dia 16/06/2019, realizado na ,PRACA DOS PIONEIROS, S/N, ST AEROPORTO, Municipio de "
                        "TREMONTE permanecerão abertas durante a realização do evento ou permanência de "
                        "pessoas na edificação.")},
                   {"responsavel", "LUCIANA"}};
    }
    void prints()
    {
        QFETCH(QString, botao);
        QFETCH(QString, relatorio);
        QFETCH(Report::Params, params);
        Impressoes impressoes(shell->rvRelatorio());
        TfrmPesqServico w;
        w.show();
        auto *termos = get<QGroupBox>(&w, QStringLiteral("pTermos"));
        // The terms' panel shows only over a list with rows.
        clearBox(get<QLineEdit>(&w, QStringLiteral("editQuantidade")));
        get<QPushButton>(&w, QStringLiteral("BitBtn5"))->click();
        QVERIFY(!termos->isVisible());
        QCOMPARE(m_messages->texts(), QStringList {"Nenhum servico Selecionado."});
        // Neighbourhood 7 lists service 8, whose row feeds the terms' memo.
        buscar(w, QStringLiteral("bairro=7"));
        QCOMPARE(servicos(w.zqContribuinte), lista({8}));
        get<QPushButton>(&w, QStringLiteral("BitBtn5"))->click();
        QVERIFY(termos->isVisible());
        // These event dates, headcount and responsible person appear in the memos expected above.
        get<QDateEdit>(&w, QStringLiteral("dtDataIniEvento"))->setDate(QDate(2019, 6, 14));
        get<QDateEdit>(&w, QStringLiteral("dtDataFimEvento"))->setDate(QDate(2019, 6, 16));
        get<QLineEdit>(&w, QStringLiteral("edtTotPessoas"))->setText(QStringLiteral("300"));
        get<QLineEdit>(&w, QStringLiteral("edtResponsavel"))->setText(QStringLiteral("LUCIANA"));
        get<QPushButton>(&w, botao)->click();
        QCOMPARE(impressoes.nomes, QStringList {relatorio});
        QCOMPARE(impressoes.parametros.first(), params);
        // "Por Bairro" hands its report connection the single neighbourhood of the listed service.
        if (botao == QLatin1String("btnPorBairro"))
            QCOMPARE(entregues(Reports::Connection::kBairroInspecao, QStringLiteral("BAI_NO")),
                     QStringList {QStringLiteral("ST AEROPORTO")});
        // `BitBtn8` hides the terms panel again.
        get<QPushButton>(&w, QStringLiteral("BitBtn8"))->click();
        QVERIFY(!termos->isVisible());
    }

    // "Por Bairro" prints the list as it is: each neighbourhood of the listed
    // services once, in order, with its services; the services without a
    // neighbourhood (none registered, or a number that names none) in a
    // group of their own at the end; no neighbourhood without a listed
    // service. The groups add up to the count in the header.
    void byNeighbourhood_data()
    {
        QTest::addColumn<QString>("preparo"); // a statement run first
        QTest::addColumn<QString>("criterios");
        QTest::addColumn<QString>("texto"); // typed in the free-text box
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QStringList>("contagens"); // the groups' counts, "sem bairro" last
        // The first ten rows: 3+1+3+1 in named neighbourhoods plus 2 without one make 10.
        QTest::newRow("first 10, two without neighbourhood")
            << ""
            << ""
            << ""
            << "10" << QStringList {"CENTRO", "JARDIM DAS ACACIAS", "SETOR AEROPORTO", "SETOR CENTRAL"}
            << QStringList {"3", "1", "3", "1", "2"};
        // The typed text lists nine services; their neighbourhoods are grouped, not those of any
        // criterion.
        QTest::newRow("free text: the typed list, not the criteria's neighbourhoods")
            << ""
            << ""
            << "LTDA"
            << "" << QStringList {"CENTRO",        "JARDIM DAS ACACIAS", "SETOR AEROPORTO",
                                  "SETOR CENTRAL", "SETOR INDUSTRIAL",   "VILA NOVA"}
            << QStringList {"2", "1", "2", "1", "2", "1"};
        QTest::newRow("one neighbourhood") << ""
                                           << "bairro=7"
                                           << ""
                                           << "" << QStringList {"ST AEROPORTO"} << QStringList {"1"};
        // A second CENTRO, in another city: one group of that name, each
        // service once.
        QTest::newRow("same name in two cities")
            << "insert into bairros (BAI_NU_SEQUENCIAL, UFE_SG, LOC_NU_SEQUENCIAL, BAI_NO) values (9, 'QZ', 2, "
               "'CENTRO')"
            << "situacao=CERCON EMITIDO"
            << ""
            << "" << QStringList {"CENTRO", "SETOR AEROPORTO", "SETOR INDUSTRIAL"}
            << QStringList {"2", "1", "1"};
        QTest::newRow("nothing listed") << ""
                                        << "bairro=8;rota"
                                        << ""
                                        << "" << QStringList() << QStringList();
    }
    void byNeighbourhood()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, criterios);
        QFETCH(QString, texto);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, grupos);
        QFETCH(QStringList, contagens);
        // The PDF is read through pdftotext; without it the test is skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        if (!preparo.isEmpty()) {
            // The new CENTRO with number 9 is used only once establishment 4 is moved onto it.
            TestDb::exec(preparo);
            // Establishment 4 (service 5, CERCON EMITIDO) moves to the other CENTRO.
            TestDb::exec(
                QStringLiteral("update cliente set BAI_NU_SEQUENCIAL = '9' where CLIENTE_CODIGO = 4"));
        }
        // Collects the PDFs the print writes during this test.
        PdfFolder pdf;
        TfrmPesqServico w;
        w.show();
        if (texto.isEmpty()) {
            buscar(w, criterios, quantidade);
        } else {
            // The free-text path runs with no row limit, so every matching service is printed.
            clearBox(get<QLineEdit>(&w, QStringLiteral("editQuantidade")));
            type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), texto);
        }
        // The counts add up to the header total, e.g. 3+1+3+1+2 = 10 in the first row.
        int soma = 0;
        for (const QString &n : contagens)
            soma += n.toInt();
        QCOMPARE(w.total(), QString::number(soma));
        get<QPushButton>(&w, QStringLiteral("btnPorBairro"))->click();
        QCOMPARE(entregues(Reports::Connection::kBairroInspecao, QStringLiteral("BAI_NO")), grupos);
        QCOMPARE(pdf.files(), QStringList {QStringLiteral("inspecoesBairro.pdf")});
        const QString text = pdf.text();
        QVERIFY2(text.contains(QStringLiteral("Total: %1").arg(soma)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Nenhum serviço")), qPrintable(text));
        // One "BAIRRO: " heading per named group. The group without a neighbourhood has its own
        // "SEM BAIRRO" heading.
        QCOMPARE(text.count(QStringLiteral("BAIRRO: ")), grupos.size());
        // Each footer is searched from the previous footer's position, so the groups must appear
        // in the listed order with their counts.
        qsizetype depois = 0;
        for (int g = 0; g < grupos.size(); ++g) {
            const QString titulo = QStringLiteral("BAIRRO: ") + grupos[g];
            const QString rodape = QStringLiteral("%1 inspeção(ões) em %2").arg(contagens[g], grupos[g]);
            QVERIFY2(text.indexOf(titulo, depois) >= 0, qPrintable(titulo + QStringLiteral(" | ") + text));
            depois = text.indexOf(rodape, depois);
            QVERIFY2(depois >= 0, qPrintable(rodape + QStringLiteral(" | ") + text));
        }
        // One more count than names means the last count belongs to the group without a
        // neighbourhood.
        const bool semBairro = contagens.size() > grupos.size();
        QCOMPARE(text.contains(QStringLiteral("SEM BAIRRO")), semBairro);
        if (semBairro) {
            // That group comes after the last named group's footer.
            QVERIFY2(text.indexOf(QStringLiteral("SEM BAIRRO"), depois) > depois, qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("%1 inspeção(ões) sem bairro").arg(contagens.last())),
                     qPrintable(text));
        }
        // The neighbourhood criterion is the operator's own, untouched by the print.
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("dbBairro"))->text(),
                 criterios.startsWith(QLatin1String("bairro=8"))       ? QStringLiteral("VILA NOVA")
                     : criterios.startsWith(QLatin1String("bairro=7")) ? QStringLiteral("ST AEROPORTO")
                                                                       : QString());
    }

    // ---- fee alert --------------------------------------------------------------------------

    // Every 20 s: while a service waits for its fee the window says so, and
    // an empty list then shows that service; a list with rows stays.
    void feeAlert_data()
    {
        QTest::addColumn<bool>("aGerar");
        QTest::addColumn<int>("clienteInicial");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("nothing waits") << false << 0 << QStringList();
        QTest::newRow("empty list") << true << 0 << lista({9});
        QTest::newRow("list with rows") << true << 1 << lista({2, 1});
    }
    void feeAlert()
    {
        QFETCH(bool, aGerar);
        QFETCH(int, clienteInicial);
        QFETCH(QStringList, rows);
        // Moving service 9 to status 3 is what makes the alert fire in these rows.
        if (aGerar)
            TestDb::exec(QStringLiteral("update servico set SITUACAO_CODIGO = 3 where SERVICO_CODIGO = 9"));
        TfrmPesqServico w;
        w.clienteInicial = clienteInicial;
        w.show();
        QApplication::setActiveWindow(&w);
        settle(&w);
        // The timer runs every 20 000 ms from the opening.
        QCOMPARE(w.timer()->interval(), 20000);
        QVERIFY(w.timer()->isActive());
        // Calls the tick slot directly instead of waiting 20 s.
        w.tmr1Timer();
        settle(&w);
        QCOMPARE(m_messages->texts(),
                 aGerar ? QStringList {QStringLiteral("Ha uma taxa a ser gerada.")} : QStringList());
        QCOMPARE(servicos(w.zqContribuinte), rows);
        // Closing the window stops the timer.
        w.close();
        QVERIFY(!w.timer()->isActive());
    }

    // The alert belongs to this window: a tick while another window of the
    // program is active (the service window opened over the search, where
    // the clerk types) shows nothing there. The alert that came due then
    // shows once, as soon as the search window is active again, and the
    // 20 s start over from there; if no service waits any more by then,
    // nothing shows.
    void feeAlertOnlyOverTheSearch_data()
    {
        QTest::addColumn<bool>("aindaAGerar");
        QTest::newRow("still waiting") << true;
        QTest::newRow("fee generated meanwhile") << false;
    }
    void feeAlertOnlyOverTheSearch()
    {
        QFETCH(bool, aindaAGerar);
        TestDb::exec(QStringLiteral("update servico set SITUACAO_CODIGO = 3 where SERVICO_CODIGO = 9"));
        TfrmPesqServico w;
        w.show();
        QApplication::setActiveWindow(&w);
        QTRY_VERIFY(w.isActiveWindow());
        settle(&w);
        // A plain dialog parented to the search stands in as another active window of the program,
        // with a line edit the clerk types into.
        QDialog cadastro(&w);
        auto *digitando = new QLineEdit(&cadastro);
        cadastro.show();
        QApplication::setActiveWindow(&cadastro);
        QTRY_VERIFY(cadastro.isActiveWindow());
        digitando->setFocus();
        // Two ticks while the dialog is active: no message appears, and the keystrokes still reach
        // the line edit.
        w.tmr1Timer();
        w.tmr1Timer();
        QVERIFY(m_messages->texts().isEmpty());
        QTest::keyClicks(digitando, QStringLiteral("AB CD"));
        QCOMPARE(digitando->text(), QStringLiteral("AB CD"));
        // The list was not switched to service 9 behind the dialog either.
        QVERIFY(!w.zqContribuinte.isActive() || w.zqContribuinte.isEmpty());

        // Status 5 takes service 9 out of waiting before the search window becomes active again.
        if (!aindaAGerar)
            TestDb::exec(QStringLiteral("update servico set SITUACAO_CODIGO = 5 where SERVICO_CODIGO = 9"));
        cadastro.close();
        QApplication::setActiveWindow(&w);
        QTRY_VERIFY(w.isActiveWindow());
        // The due alert shows once, and only then does the list show service 9.
        if (aindaAGerar) {
            QTRY_COMPARE(m_messages->texts(), QStringList {QStringLiteral("Ha uma taxa a ser gerada.")});
            settle(&w);
            QCOMPARE(servicos(w.zqContribuinte), lista({9}));
        } else {
            // The check that came due runs from the event loop; once it has
            // run, nothing was shown.
            esvaziarFila(&w);
            QVERIFY(m_messages->texts().isEmpty());
        }
        // The timer restarted when the due check ran: more than 19 000 of its 20 000 ms remain.
        QVERIFY(w.timer()->isActive());
        QVERIFY(w.timer()->remainingTime() > 19000);
        // Once shown, the alert is not due again until the next tick.
        QApplication::setActiveWindow(&cadastro);
        QApplication::setActiveWindow(&w);
        QTRY_VERIFY(w.isActiveWindow());
        esvaziarFila(&w);
        QCOMPARE(m_messages->texts().size(), aindaAGerar ? 1 : 0);
    }
};

int main(int argc, char **argv)
{
    // The guarded application is built before the test object, as in the other test programs.
    GuardedApplication app(argc, argv);
    TstPesqServico test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pesqservico.moc"
