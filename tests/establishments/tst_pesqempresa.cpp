/*
 * Drives the establishment search window and the locator window through their own widgets against
 * a test copy of the database, and checks the rows found, counts, colours, keys, printing and
 * batch writes. initTestCase creates the database and saves cliente once. init restores cliente
 * and builds a fresh message double and shell before every test, and cleanup drops both
 * afterwards. Each test builds its window on the stack, sets check boxes, combos and line edits,
 * then clicks "Buscar" or types. It waits with settle or QTRY before reading zqContribuinte,
 * because searches run in the background. Expected rows are establishment codes as strings,
 * compared after sorted() unless the list's order is itself under test.
 */
#include "support/estfixture.h"
#include "support/pdffolder.h"

#include "common/clock.h"

#include "establishments/unitCadEmpresa.h"
#include "establishments/unitLocalizaEmpresa.h"
#include "establishments/unitPesqEmpresa.h"
#include "forms/callertag.h"
#include "shell/navegacao.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace Est;

namespace {

// Reads the CLIENTE_CODIGO column through column(), so every comparison is between code strings;
// callers wrap it in sorted() only where the order of the list is not being tested.
QStringList codigos(const Query &q)
{
    return column(q, QStringLiteral("CLIENTE_CODIGO"));
}

// Codes from de to ate inclusive, in ascending numeric order, leaving out any listed in exceto.
// For example, faixa(4, 16, {15}) gives "4" to "14" and then "16", twelve entries. If de is
// greater than ate, the list is empty.
QStringList faixa(int de, int ate, std::initializer_list<int> exceto = {})
{
    QStringList out;
    for (int n = de; n <= ate; ++n)
        if (std::find(exceto.begin(), exceto.end(), n) == exceto.end())
            out << QString::number(n);
    return out;
}

// The relatorios folder of the source tree, ending in a slash. Printing tests point the shell's
// report path at it, while missingReportFileStopsThePrint points it at a folder under the temp
// path instead, so that the report cannot run.
QString pastaRelatorios()
{
    return TestDb::sourceDir() + QStringLiteral("/relatorios/");
}

} // namespace

// Each slot is a Qt Test case, run in declaration order with init before it and cleanup after it.
// The shell is rebuilt for every test, so a report path set by one test never carries into the
// next.
class TstPesqEmpresa : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    // Runs once. Only cliente is saved for init to put back, so rows written to other tables, such
    // as the activities locatorBatchFee inserts, are not undone between tests.
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_pesqempresa"));
        TestDb::guardarTabelas({QStringLiteral("cliente")});
    }

    // Before each test: a new message double, cliente back to its saved rows, and a new shell.
    // This keeps fees, trade names and impresso marks written by one test (printsInspectionSheets
    // marks four rows) out of the next.
    void init()
    {
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas({QStringLiteral("cliente")});
        shell = new BasicShell;
    }
    // The reverse of init: the shell goes first, while the message double is still in place, and
    // then the double is dropped.
    void cleanup()
    {
        delete shell;
        m_messages.reset();
    }

    // ---- search window -----------------------------------------------------------

    // "Buscar": each filter line alone and a few together, by the rows found.
    void searchWindowFilters_data()
    {
        // One column per filter. An empty string, zero or false leaves that filter off. ano is a
        // two-digit year for the "not served in" box, bairro a neighbourhood code written back by
        // the lookup, and rows the expected codes in ascending order.
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("bairro");
        QTest::addColumn<QString>("siapi");
        QTest::addColumn<bool>("naoIsentos");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<bool>("semSiapi");
        QTest::addColumn<QStringList>("rows");
        // With every filter off, all sixteen establishments come back, because the test empties
        // the quantity box before searching.
        QTest::newRow("none") << ""
                              << ""
                              << "" << 0 << "" << false << "" << false << faixa(1, 16);
        QTest::newRow("situacao MEI") << "MEI"
                                      << ""
                                      << "" << 0 << "" << false << "" << false << lista({6, 13});
        QTest::newRow("situacao EM BAIXA") << "EM BAIXA"
                                           << ""
                                           << "" << 0 << "" << false << "" << false << lista({4, 15});
        QTest::newRow("not served in 19")
            << ""
            << "19"
            << "" << 0 << "" << false << "" << false << lista({2, 3, 4, 11, 15, 16});
        QTest::newRow("not served in 18") << ""
                                          << "18"
                                          << "" << 0 << "" << false << "" << false << faixa(4, 16, {15});
        QTest::newRow("month 3") << ""
                                 << ""
                                 << "3" << 0 << "" << false << "" << false << lista({1, 2, 7});
        // The month is a single space. It is not empty, so ckMes is clicked, but it is trimmed
        // before choosing, so the combo's blank first item is selected and the month restricts
        // nothing: all sixteen rows again.
        QTest::newRow("month blank") << ""
                                     << ""
                                     << " " << 0 << "" << false << "" << false << faixa(1, 16);
        // The neighbourhood is set through WriteBack::run with code 2, as the lookup window would
        // set it, not by typing into edtBairro.
        QTest::newRow("bairro") << ""
                                << ""
                                << "" << 2 << "" << false << "" << false << lista({6, 12, 13});
        QTest::newRow("siapi") << ""
                               << ""
                               << "" << 0 << "2019" << false << "" << false << lista({1, 7, 10, 12, 13, 14});
        // Only establishment 5 is dropped, so 5 is the only exempt row in the test data.
        QTest::newRow("nao isentos") << ""
                                     << ""
                                     << "" << 0 << "" << true << "" << false << faixa(1, 16, {5});
        QTest::newRow("cidade") << ""
                                << ""
                                << "" << 0 << "" << false << "VALE DO FENDAVO" << false << lista({4, 14});
        QTest::newRow("sem siapi") << ""
                                   << ""
                                   << "" << 0 << "" << false << "" << true << lista({3, 5, 6, 9, 11, 16});
        // The two filters combine as an intersection: "sem siapi" alone gives 3, 5, 6, 9, 11 and
        // 16, and "EM ATIVIDADE" keeps only 3, 11 and 16 of them.
        QTest::newRow("em atividade sem siapi") << "EM ATIVIDADE"
                                                << ""
                                                << "" << 0 << "" << false << "" << true << lista({3, 11, 16});
        QTest::newRow("cidade month") << ""
                                      << ""
                                      << "7" << 0 << "" << false << "TREMONTE" << false << lista({12, 13});
        QTest::newRow("cidade nao isentos")
            << ""
            << ""
            << "" << 0 << "" << true << "TREMONTE" << false << lista({1, 2, 3, 6, 7, 8, 10, 12, 13, 15, 16});
        QTest::newRow("situacao year siapi") << "EM ATIVIDADE"
                                             << "19"
                                             << "" << 0 << "2018" << false << "" << false << lista({2});
        // MEI alone gives 6 and 13, and both are in neighbourhood 2 (which alone gives 6, 12 and
        // 13), so adding the neighbourhood leaves the same two rows.
        QTest::newRow("bairro and situacao") << "MEI"
                                             << ""
                                             << "" << 2 << "" << false << "" << false << lista({6, 13});
    }
    // The quantity box is emptied first so that its starting limit of 10 cannot cut the
    // sixteen-row cases. Each filter's check box is clicked before its value is chosen, because
    // the controls start disabled (see checkBoxesEnableTheirControls).
    void searchWindowFilters()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(int, bairro);
        QFETCH(QString, siapi);
        QFETCH(bool, naoIsentos);
        QFETCH(QString, cidade);
        QFETCH(bool, semSiapi);
        QFETCH(QStringList, rows);
        // A double local to this test. Its recorded texts must still be empty at the end, so any
        // message shown while searching fails the row.
        ScriptedMessages msgs;
        TfrmPesqEmpresa w;
        w.show();
        clearBox(get<QLineEdit>(&w, QStringLiteral("edtQuantidade")));
        if (!situacao.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbSituacao")), situacao);
        }
        if (!ano.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckNaoTem"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbAnoSiapi")), ano);
        }
        if (!mes.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckMes"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbMes")), mes.trimmed());
        }
        if (bairro) {
            get<QCheckBox>(&w, QStringLiteral("ckBairro"))->click();
            // What the neighbourhood lookup writes back for this window.
            WriteBack::run(&w, Lookup::Bairro, CallerTag::kPesqEmpresa, Escolha {true, bairro, {}});
        }
        // edtSiapi is typed into even when siapi is empty; only the rows with a year put a value
        // there.
        type(get<QLineEdit>(&w, QStringLiteral("edtSiapi")), siapi);
        if (naoIsentos)
            get<QCheckBox>(&w, QStringLiteral("ckNaoIsentos"))->click();
        if (!cidade.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckMunicipio"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbMunicipio")), cidade);
        }
        if (semSiapi)
            get<QCheckBox>(&w, QStringLiteral("ckSemSiapi"))->click();
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        // settle lets the background search finish before the rows are read; without it the list
        // could still be closed.
        settle(&w);
        QCOMPARE(sorted(codigos(w.zqContribuinte)), rows);
        // The count shown by total() must match the rows exactly, for example "2" for the MEI row.
        QCOMPARE(w.total(), QString::number(rows.size()));
        QVERIFY(msgs.texts().isEmpty());
    }

    // Typing: nothing up to two characters; name, CNPJ/CPF and trade name
    // matched as one condition that every filter restricts; or the street.
    void searchWindowTyping_data()
    {
        // rows is compared in the list's own order, not sorted, so these cases also pin the order
        // in which matches come back.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("endereco");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("rows"); // in the list's order
        // Two characters search nothing, so the list stays closed and holds no rows.
        QTest::newRow("two characters") << "ES" << false << ""
                                        << "" << QStringList {};
        QTest::newRow("three characters") << "ESC" << false << ""
                                          << "" << lista({5, 11, 10});
        QTest::newRow("trade name") << "drogaria" << false << ""
                                    << "" << lista({8});
        // "000" matches the CNPJ/CPF digits of thirteen establishments, listed here in the order
        // the search returns them.
        QTest::newRow("cnpj digits") << "000" << false << ""
                                     << "" << lista({3, 12, 15, 5, 11, 10, 8, 13, 9, 16, 4, 2, 1});
        // With MEI chosen, only 13 of those thirteen matches remains, so the situation restricts
        // the whole typed condition, not just one of its parts.
        QTest::newRow("cnpj digits, MEI") << "000" << false << "MEI"
                                          << "" << lista({13});
        // A limit of 2 keeps the first two of the thirteen "000" matches in the list's order: 3
        // and 12.
        QTest::newRow("cnpj digits, limit") << "000" << false << ""
                                            << "2" << lista({3, 12});
        // The same text finds rows only when ckEndereco is checked, which switches the typed
        // search to the street (the next row finds nothing without it).
        QTest::newRow("street") << "FLORES" << true << ""
                                << "10" << lista({12, 13});
        QTest::newRow("street is not a name") << "FLORES" << false << ""
                                              << "10" << QStringList {};
    }
    // The quantity box is emptied and then typed, so an empty quantidade leaves the list without a
    // limit. No settle is called here, so the typed search's rows are expected to be in by the
    // time type() returns.
    void searchWindowTyping()
    {
        QFETCH(QString, typed);
        QFETCH(bool, endereco);
        QFETCH(QString, situacao);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, rows);
        TfrmPesqEmpresa w;
        w.show();
        clearBox(get<QLineEdit>(&w, QStringLiteral("edtQuantidade")));
        type(get<QLineEdit>(&w, QStringLiteral("edtQuantidade")), quantidade);
        if (endereco)
            get<QCheckBox>(&w, QStringLiteral("ckEndereco"))->click();
        if (!situacao.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbSituacao")), situacao);
        }
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), typed);
        // With "ES" (two characters) the list must be closed; with "ESC" (three) it must be open.
        QCOMPARE(w.zqContribuinte.isActive(), typed.size() > 2);
        QCOMPARE(codigos(w.zqContribuinte), rows);
    }

    // Enter in the search box searches as typing does and never closes the window.
    void enterNeverClosesTheWindow()
    {
        TfrmPesqEmpresa w;
        w.show();
        // Makes the window active so the key clicks below reach it as they would in real use.
        QApplication::setActiveWindow(&w);
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        type(busca, QStringLiteral("ltda"));
        // Both the main Return key and the keypad Enter are sent, since they are different keys
        // and either could close the window.
        QTest::keyClick(busca, Qt::Key_Return);
        QTest::keyClick(busca, Qt::Key_Enter);
        QVERIFY(w.isVisible());
        QVERIFY(w.zqContribuinte.isActive());
    }

    // While a search runs the list says so and the window keeps taking keys;
    // the typed search starts after a pause and only its rows are shown.
    void searchesRunInTheBackground()
    {
        TfrmPesqEmpresa w;
        w.show();
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        auto *total = get<QLabel>(&w, QStringLiteral("lbTotal"));
        busca->setFocus();
        // Each letter is sent as a separate key event with its text and no wait in between, so the
        // pause before the search has not passed when the next check runs.
        for (QChar c : QStringLiteral("LTDA"))
            QTest::sendKeyEvent(QTest::Click, busca, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(total->text(), SearchList::kBuscando);
        QVERIFY(!w.zqContribuinte.isActive()); // nothing searched before the pause
        // QTRY_VERIFY polls until the pause has passed and the search has opened the list, up to
        // Qt Test's default timeout.
        QTRY_VERIFY(w.zqContribuinte.isActive());
        QCOMPARE(total->text(), QString::number(w.zqContribuinte.recordCount()));
        // The typed text is wrapped in % on both sides, so "LTDA" becomes "%LTDA%" and matches
        // anywhere in the name.
        QCOMPARE(w.zqContribuinte.param(QStringLiteral("nome")).toString(), QStringLiteral("%LTDA%"));

        // "Buscar" runs while the box still takes keys.
        int abertas = 0;
        // Counts openings from this point on. The final count of 1 shows that the search dropped
        // below never opened the list; only the later "Buscar" did.
        w.zqContribuinte.onAfterOpen([&abertas] { ++abertas; });
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        // The click returns while the search still runs, so "Buscar" does not block the window.
        QVERIFY(w.zqContribuinte.isSearching());
        QCOMPARE(total->text(), SearchList::kBuscando);
        QTest::sendKeyEvent(QTest::Click, get<QLineEdit>(&w, QStringLiteral("edtSiapi")), Qt::Key_unknown,
                            QStringLiteral("2"), Qt::NoModifier);
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edtSiapi"))->text(), QStringLiteral("2"));
        // Changing a criterion dropped the running search: the list is closed,
        // and stays so. The list's worker runs the searches in order, so once
        // the rows of the next search are in, the dropped one has had its
        // chance to show: it never did.
        QVERIFY(!w.zqContribuinte.isActive());
        // Closing the list also empties the count label; it does not keep the last total.
        QCOMPARE(total->text(), QString());
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        QVERIFY(w.zqContribuinte.isActive());
        QCOMPARE(abertas, 1);
    }

    // "INSPEÇÃO" and a double click open the service search by name, with the
    // establishment's code; the button waits for that window to exist.
    void inspectionOpensTheServiceSearch()
    {
        {
            // Built before any opener is registered for kPesqServico, so its button starts
            // disabled. The inner scope destroys this window before the registration.
            TfrmPesqEmpresa semServicos;
            QVERIFY(!get<QPushButton>(&semServicos, QStringLiteral("btnInspecao"))->isEnabled());
        }
        QList<QVariantMap> aberturas;
        // The registered callback stores the data of each opening, so the test can count openings
        // and read the code passed.
        Navegacao::registrar(Navegacao::kPesqServico,
                             [&](QWidget *, const QVariantMap &dados) { aberturas << dados; });
        {
            TfrmPesqEmpresa w;
            w.show();
            auto *inspecao = get<QPushButton>(&w, QStringLiteral("btnInspecao"));
            QVERIFY(inspecao->isEnabled());
            inspecao->click(); // empty list: nothing to open
            QCOMPARE(aberturas.size(), 0);
            type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("pao dourado"));
            QCOMPARE(codigos(w.zqContribuinte), lista({16}));
            inspecao->click();
            // The double click on row 0 is the second opening. Both openings come from the same
            // single row, and the first is checked for code 16.
            doubleClickRow(get<QTableView>(&w, QStringLiteral("grdContribuinte")), 0);
            QCOMPARE(aberturas.size(), 2);
            QCOMPARE(aberturas.first().value(Navegacao::kClienteInicial).toInt(), 16);
            settle(&w);
            // Opening the service search leaves the list as it was, still holding establishment
            // 16.
            QCOMPARE(codigos(w.zqContribuinte), lista({16}));
        }
        // Registering an empty callback removes the opener, so windows built by later tests start
        // with "INSPEÇÃO" disabled, as openingTheEstablishmentWindow checks.
        Navegacao::registrar(Navegacao::kPesqServico, {});
    }

    // The quantity box starts at 10; emptying it lifts the limit. The count
    // label follows the list and empties when it closes.
    void quantityAndCount()
    {
        TfrmPesqEmpresa w;
        w.show();
        auto *quantidade = get<QLineEdit>(&w, QStringLiteral("edtQuantidade"));
        QCOMPARE(quantidade->text(), QStringLiteral("10"));
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        // With the starting limit, "Buscar" loads ten of the sixteen establishments.
        QCOMPARE(w.zqContribuinte.recordCount(), 10);
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbTotal"))->text(), QStringLiteral("10"));
        // "a,1" typed after "10" keeps only the digit, giving "101". Because the quantity changed,
        // the list is closed and the count emptied.
        type(quantidade, QStringLiteral("a,1")); // digits only
        QCOMPARE(quantidade->text(), QStringLiteral("101"));
        QVERIFY(!w.zqContribuinte.isActive());
        QCOMPARE(w.total(), QString());
        clearBox(quantidade);
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        // With the box empty, the same search returns all sixteen rows.
        QCOMPARE(w.total(), QStringLiteral("16"));
        // Ordered by city, neighbourhood and address.
        QCOMPARE(codigos(w.zqContribuinte).mid(0, 4), lista({11, 10, 1, 8}));
    }

    // Changing a criterion closes the list.
    void changingACriterionClosesTheList_data()
    {
        QTest::addColumn<QString>("control");
        // One row per control, named by its object name: three combos, three line edits and three
        // check boxes.
        for (const char *c : {"cbSituacao", "cbMes", "cbMunicipio", "edtSiapi", "edtQuantidade", "edtBairro",
                              "ckNaoIsentos", "ckSemSiapi", "ckSituacao"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void changingACriterionClosesTheList()
    {
        QFETCH(QString, control);
        TfrmPesqEmpresa w;
        w.show();
        // The four check boxes are clicked first so that the combos and edtBairro they guard are
        // enabled before the search.
        for (const char *ck : {"ckSituacao", "ckMes", "ckMunicipio", "ckBairro"})
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        QVERIFY(w.zqContribuinte.isActive());
        // Waits for the town combo to fill, since the "cbMunicipio" row chooses its second item.
        QTRY_VERIFY(get<QComboBox>(&w, QStringLiteral("cbMunicipio"))->count() > 1);
        // Combos choose their second item, and edtBairro gets neighbourhood 3 through the lookup
        // write-back. Other line edits get a typed 1, and check boxes are clicked, which for
        // ckSituacao is its second click, turning it off.
        if (control.startsWith(QLatin1String("cb")))
            escolher(get<QComboBox>(&w, control), get<QComboBox>(&w, control)->itemText(1));
        else if (control == QLatin1String("edtBairro"))
            WriteBack::run(&w, Lookup::Bairro, CallerTag::kPesqEmpresa, Escolha {true, 3, {}});
        else if (control.startsWith(QLatin1String("edt")))
            type(get<QLineEdit>(&w, control), QStringLiteral("1"));
        else
            get<QCheckBox>(&w, control)->click();
        QVERIFY(!w.zqContribuinte.isActive());
        QCOMPARE(w.total(), QString());
    }

    void checkBoxesEnableTheirControls()
    {
        TfrmPesqEmpresa w;
        w.show();
        // Each check box paired with the control it enables. Every control must start disabled and
        // become enabled after one click.
        for (const auto &[ck, ctl] : {std::pair {"ckSituacao", "cbSituacao"},
                                      {"ckNaoTem", "cbAnoSiapi"},
                                      {"ckMes", "cbMes"},
                                      {"ckMunicipio", "cbMunicipio"},
                                      {"ckBairro", "edtBairro"}}) {
            auto *control = get<QWidget>(&w, QString::fromLatin1(ctl));
            QVERIFY2(!control->isEnabled(), ctl);
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
            QVERIFY2(control->isEnabled(), ctl);
        }
        // Two-digit years from 14 to the current year, which is chosen.
        auto *anos = get<QComboBox>(&w, QStringLiteral("cbAnoSiapi"));
        // The current year's last two digits; a year ending in 31, for example, gives "31". It
        // must be both the chosen item and the last one.
        const QString atual = QString::number(Clock::instance().today().year() % 100);
        QCOMPARE(anos->currentText(), atual);
        QCOMPARE(anos->itemText(0), QStringLiteral("14"));
        QCOMPARE(anos->itemText(anos->count() - 1), atual);
        // QTRY because the town list fills after the window opens; it must reach three items.
        QTRY_COMPARE(get<QComboBox>(&w, QStringLiteral("cbMunicipio"))->count(), 3);
        // The month combo starts with a blank item, which is what the "month blank" filter row
        // selects.
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("cbMes"))->itemText(0), QString());
        // Unchecking "Bairro" empties the neighbourhood; "Municipio" closes its list.
        WriteBack::run(&w, Lookup::Bairro, CallerTag::kPesqEmpresa, Escolha {true, 3, {}});
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edtBairro"))->text(),
                 QStringLiteral("JARDIM DAS ACACIAS"));
        // ckBairro was checked in the loop, so this click unchecks it and must empty the
        // neighbourhood written back just before.
        get<QCheckBox>(&w, QStringLiteral("ckBairro"))->click();
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edtBairro"))->text(), QString());
        // Unchecking ckMunicipio leaves its combo with no items at all, not just nothing chosen.
        get<QCheckBox>(&w, QStringLiteral("ckMunicipio"))->click();
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("cbMunicipio"))->count(), 0);
    }

    // Row colours by situation; the current row's text black and bold; Up
    // and Down move the list from any control.
    void rowColoursAndArrows()
    {
        TfrmPesqEmpresa w;
        w.show();
        // Emptied so all sixteen rows load and every code checked below has a row in the grid.
        clearBox(get<QLineEdit>(&w, QStringLiteral("edtQuantidade")));
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        auto *grid = get<QTableView>(&w, QStringLiteral("grdContribuinte"));
        auto *model = grid->model();
        // Maps a code to its grid row through the query's order, which the grid shows row for row.
        auto linha = [&](int codigo) {
            return static_cast<int>(codigos(w.zqContribuinte).indexOf(QString::number(codigo)));
        };
        auto fundo = [&](int codigo) {
            return model->index(linha(codigo), 1).data(Qt::BackgroundRole).value<QColor>();
        };
        // By the filter data above, 13 is one of the MEI rows and 4 one of the EM BAIXA rows;
        // their colours are read from column 1.
        QCOMPARE(fundo(13), QColor(0, 128, 0));
        QCOMPARE(fundo(4), QColor(255, 0, 0));
        QCOMPARE(fundo(5), QColor(255, 0, 0));
        QCOMPARE(fundo(1), QColor(200, 200, 200));
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Ult. Siapi"));

        QCOMPARE(w.zqContribuinte.recNo(), 0);
        QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        // Down pressed on a check box and then on the search box moves the list one row each time,
        // from 0 to 2, so the arrows work away from the grid.
        QTest::keyClick(get<QCheckBox>(&w, QStringLiteral("ckSemSiapi")), Qt::Key_Down);
        QTest::keyClick(get<QLineEdit>(&w, QStringLiteral("edtBusca")), Qt::Key_Down);
        QCOMPARE(w.zqContribuinte.recNo(), 2);
        QCOMPARE(grid->currentIndex().row(), 2);
        // The bold font follows the current row: row 0 loses it when the list moves to row 2.
        QVERIFY(!model->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // The trade name label follows the current row.
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbFantasia"))->text(),
                 w.zqContribuinte.text(QStringLiteral("CLIENTE_FANTASIA")));
        // Up on the year combo moves the list to row 1 and leaves the combo on the current year,
        // so the window takes the key instead of the combo.
        QTest::keyClick(get<QComboBox>(&w, QStringLiteral("cbAnoSiapi")), Qt::Key_Up);
        QCOMPARE(w.zqContribuinte.recNo(), 1);
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("cbAnoSiapi"))->currentText(),
                 QString::number(Clock::instance().today().year() % 100));
    }

    // "Novo" and "Alt Cadastro" open the establishment window; the list is
    // read again afterwards.
    void openingTheEstablishmentWindow()
    {
        ScriptedMessages msgs;
        TfrmPesqEmpresa w;
        w.show();
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("PAO DOURADO"));
        QCOMPARE(codigos(w.zqContribuinte), lista({16}));
        // Runs when the next modal window opens. It expects the establishment window on row 16,
        // appends to the trade name, and confirms.
        onModal([](QWidget *m) {
            auto *cad = qobject_cast<TfrmCadEmpresa *>(m);
            QVERIFY(cad);
            QCOMPARE(cad->zqContribuinte.text(QStringLiteral("CLIENTE_CODIGO")), QStringLiteral("16"));
            QCOMPARE(get<QLineEdit>(cad, QStringLiteral("edtBairro"))->text(), QStringLiteral("CENTRO"));
            auto *fantasia = get<QLineEdit>(cad, QStringLiteral("edtFantasia"));
            type(fantasia, QStringLiteral(" E CONFEITARIA"));
            get<QPushButton>(cad, QStringLiteral("btnConfirmar"))->click();
        });
        // One yes is queued before the click. By the end, the only text recorded is the situation
        // question, so this flow asks it once.
        msgs.answerYes();
        get<QPushButton>(&w, QStringLiteral("btnAltCadastro"))->click();
        settle(&w);
        // After the modal closes, the list is read again and shows the saved trade name, both in
        // the query and in the label.
        QCOMPARE(w.zqContribuinte.text(QStringLiteral("CLIENTE_FANTASIA")),
                 QStringLiteral("PAO DOURADO E CONFEITARIA"));
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbFantasia"))->text(),
                 QStringLiteral("PAO DOURADO E CONFEITARIA"));

        // "Novo" must open the same window in Insert state; it is cancelled, so nothing is saved.
        onModal([](QWidget *m) {
            auto *cad = qobject_cast<TfrmCadEmpresa *>(m);
            QVERIFY(cad);
            QCOMPARE(cad->zqContribuinte.state(), Query::State::Insert);
            get<QPushButton>(cad, QStringLiteral("btnCancelar"))->click();
        });
        get<QPushButton>(&w, QStringLiteral("btnNovo"))->click();
        // After the cancel, no other modal window stays open.
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &w);
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Deseja alterar a Situacao?")});
        // No service-search opener is registered in this test, so "INSPEÇÃO" stays disabled.
        QVERIFY(!get<QPushButton>(&w, QStringLiteral("btnInspecao"))->isEnabled());

        // Nothing to alter in an empty list.
        w.zqContribuinte.close();
        get<QPushButton>(&w, QStringLiteral("btnAltCadastro"))->click();
        // With the list closed, "Alt Cadastro" opens nothing, and the only modal widget left is
        // the search window itself.
        QCOMPARE(QApplication::activeModalWidget(), &w);
    }

    // "Imprimir": the list as shown, with the count label as "total".
    void printsTheList()
    {
        // pdf.text() reads the PDF back with pdftotext, so without it the test is skipped rather
        // than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ScriptedMessages msgs;
        PdfFolder pdf;
        shell->setCaminhoRelatorio(pastaRelatorios());
        TfrmPesqEmpresa w;
        w.show();
        get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
        escolher(get<QComboBox>(&w, QStringLiteral("cbSituacao")), QStringLiteral("MEI"));
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        get<QPushButton>(&w, QStringLiteral("btnImprimir"))->click();
        // No message of any kind may appear; on failure, the texts are shown joined by "|".
        QVERIFY2(msgs.texts().isEmpty(), qPrintable(msgs.texts().join('|')));
        // Exactly one file is written, named listaEmpresas.pdf.
        QCOMPARE(pdf.files(), QStringList {QStringLiteral("listaEmpresas.pdf")});
        const QString text = pdf.text();
        // "Total: 2" is the count label for the two MEI rows, 6 and 13.
        QVERIFY2(text.contains(QStringLiteral("Total: 2")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("JOAO BATISTA FERREIRA")));
        QVERIFY(text.contains(QStringLiteral("MERCEARIA SAO BENTO LTDA")));
        // Names from outside the filter are absent, so the report prints the list as shown, not
        // the whole table.
        QVERIFY(!text.contains(QStringLiteral("SUPERMERCADO")));
    }

    // ---- locator -------------------------------------------------------------------

    // "Imprimir Vistorias": the sheets, then the question; Yes marks every
    // listed establishment (wherever the current row is), and the list is
    // read again either way.
    void printsInspectionSheets_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void printsInspectionSheets()
    {
        QFETCH(bool, answer);
        ScriptedMessages msgs;
        PdfFolder pdf;
        shell->setCaminhoRelatorio(pastaRelatorios());
        TfrmLocalizaEmpresa w;
        w.show();
        get<QCheckBox>(&w, QStringLiteral("ckNaoImpresso"))->click();
        get<QCheckBox>(&w, QStringLiteral("ckEmAtividade"))->click();
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        // "Não impresso" together with "em atividade" lists 3, 8, 11 and 16.
        QCOMPARE(sorted(codigos(w.zqContribuinte)), lista({3, 8, 11, 16}));
        // The current row is moved to the third one to show that marking covers the whole list,
        // not only the current row.
        w.zqContribuinte.moveTo(2);
        msgs.answer(answer);
        get<QPushButton>(&w, QStringLiteral("btnImprimirVistorias"))->click();
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Deseja marcar como impressas?")});
        QCOMPARE(pdf.files(), QStringList {QStringLiteral("inspecaoVarias.pdf")});
        // Seven establishments start marked. A yes marks the four listed ones, giving 11; a no
        // leaves 7.
        QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("impresso = 'S'")), answer ? 11 : 7);
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("impresso"),
                        QStringLiteral("CLIENTE_CODIGO = 3")),
                 answer ? QStringLiteral("S") : QString());
        // Establishment 9 is not listed and stays unmarked with either answer.
        QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("impresso"),
                        QStringLiteral("CLIENTE_CODIGO = 9")),
                 QString());
        // The list is read again either way. After a yes, none of the four is still unprinted, so
        // the list is empty; after a no, the same four return.
        QCOMPARE(sorted(codigos(w.zqContribuinte)), answer ? QStringList() : lista({3, 8, 11, 16}));
        if (!answer)
            return;
        const QString text = pdf.text();
        QVERIFY2(text.contains(QStringLiteral("PADARIA PAO DOURADO LTDA")), qPrintable(text.left(300)));
    }

    // A report that cannot run is reported and nothing is asked or marked.
    void missingReportFileStopsThePrint()
    {
        ScriptedMessages msgs;
        PdfFolder pdf;
        // A folder under the temp path that holds no report, so the print fails.
        shell->setCaminhoRelatorio(QDir::tempPath() + QStringLiteral("/sem relatorios/"));
        TfrmLocalizaEmpresa w;
        w.show();
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        get<QPushButton>(&w, QStringLiteral("btnImprimirVistorias"))->click();
        // Exactly one error, and its text names the folder. No question is asked, no file is
        // written, and the marked count stays at 7.
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Error).size(), 1);
        QVERIFY(msgs.last().contains(QStringLiteral("sem relatorios")));
        QVERIFY(msgs.texts(ScriptedMessages::Kind::Question).isEmpty());
        QVERIFY(pdf.files().isEmpty());
        QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("impresso = 'S'")), 7);
    }

    // "Buscar": never an establishment with a letter or certificate (1 and 2).
    void locatorFilters_data()
    {
        // One column per locator filter. The "none" row gives 3 to 16, so 1 and 2 are left out by
        // every search.
        QTest::addColumn<bool>("emAtividade");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("siapi");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<bool>("naoImpresso");
        QTest::addColumn<bool>("comSiapi");
        QTest::addColumn<bool>("semSiapi");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("none") << false << ""
                              << ""
                              << ""
                              << "" << false << false << false << faixa(3, 16);
        QTest::newRow("em atividade") << true << ""
                                      << ""
                                      << ""
                                      << "" << false << false << false << lista({3, 8, 10, 11, 12, 16});
        QTest::newRow("month") << false << "7"
                               << ""
                               << ""
                               << "" << false << false << false << lista({4, 12, 13});
        QTest::newRow("bairro") << false << ""
                                << "CENTRO"
                                << ""
                                << "" << false << false << false << lista({8, 16});
        QTest::newRow("siapi") << false << ""
                               << ""
                               << "2019"
                               << "" << false << false << false << lista({7, 10, 12, 13, 14});
        QTest::newRow("cidade") << false << ""
                                << ""
                                << ""
                                << "TREMONTE" << false << false << false
                                << lista({3, 5, 6, 7, 8, 10, 12, 13, 15, 16});
        QTest::newRow("nao impresso") << false << ""
                                      << ""
                                      << ""
                                      << "" << true << false << false << lista({3, 5, 6, 8, 9, 11, 13, 16});
        QTest::newRow("com siapi") << false << ""
                                   << ""
                                   << ""
                                   << "" << false << true << false << lista({4, 7, 8, 10, 12, 13, 14, 15});
        QTest::newRow("sem siapi") << false << ""
                                   << ""
                                   << ""
                                   << "" << false << false << true << lista({3, 5, 6, 9, 11, 16});
        // The intersection of em atividade (3, 8, 10, 11, 12, 16), não impresso (3, 5, 6, 8, 9,
        // 11, 13, 16) and sem siapi (3, 5, 6, 9, 11, 16) is 3, 11 and 16.
        QTest::newRow("together") << true << ""
                                  << ""
                                  << ""
                                  << "" << true << false << true << lista({3, 11, 16});
        // TREMONTE with com siapi gives 7, 8, 10, 12, 13 and 15, and the SETOR AEROPORTO
        // neighbourhood leaves 12 and 13.
        QTest::newRow("cidade bairro com siapi") << false << ""
                                                 << "SETOR AEROPORTO"
                                                 << ""
                                                 << "TREMONTE" << false << true << false << lista({12, 13});
    }
    void locatorFilters()
    {
        QFETCH(bool, emAtividade);
        QFETCH(QString, mes);
        QFETCH(QString, bairro);
        QFETCH(QString, siapi);
        QFETCH(QString, cidade);
        QFETCH(bool, naoImpresso);
        QFETCH(bool, comSiapi);
        QFETCH(bool, semSiapi);
        QFETCH(QStringList, rows);
        TfrmLocalizaEmpresa w;
        w.show();
        // The locator's quantity box starts empty, unlike the search window's 10.
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edtQuantidade"))->text(), QString());
        if (emAtividade)
            get<QCheckBox>(&w, QStringLiteral("ckEmAtividade"))->click();
        if (!mes.isEmpty()) {
            // The locator's month check box is ckDefMes, and its neighbourhood is a combo chosen
            // by name rather than a lookup write-back.
            get<QCheckBox>(&w, QStringLiteral("ckDefMes"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbMes")), mes);
        }
        if (!bairro.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckBairro"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbBairro")), bairro);
        }
        type(get<QLineEdit>(&w, QStringLiteral("edtSiapi")), siapi);
        if (!cidade.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckMunicipio"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cbMunicipio")), cidade);
        }
        if (naoImpresso)
            get<QCheckBox>(&w, QStringLiteral("ckNaoImpresso"))->click();
        if (comSiapi)
            get<QCheckBox>(&w, QStringLiteral("ckComSiapi"))->click();
        if (semSiapi)
            get<QCheckBox>(&w, QStringLiteral("ckSemSiapi"))->click();
        get<QPushButton>(&w, QStringLiteral("btnBuscar"))->click();
        settle(&w);
        QCOMPARE(sorted(codigos(w.zqContribuinte)), rows);
        QCOMPARE(w.total(), QString::number(rows.size()));
    }

    // Most criteria search at once; the quantity limits the list in its order.
    void locatorSearchesAtOnce()
    {
        TfrmLocalizaEmpresa w;
        w.show();
        // Clicking ckNaoImpresso searches by itself, giving the eight rows of the "nao impresso"
        // filter case.
        get<QCheckBox>(&w, QStringLiteral("ckNaoImpresso"))->click();
        settle(&w);
        QCOMPARE(w.zqContribuinte.recordCount(), 8);
        type(get<QLineEdit>(&w, QStringLiteral("edtQuantidade")), QStringLiteral("3"));
        // Typing 3 into the quantity box searches again and keeps the first three in the list's
        // order: 11, 8 and 16.
        QCOMPARE(codigos(w.zqContribuinte), lista({11, 8, 16}));
        get<QCheckBox>(&w, QStringLiteral("ckEmAtividade"))->click(); // waits for "Buscar"
        settle(&w);
        QCOMPARE(w.zqContribuinte.recordCount(), 3);
        // The address label shows the current row; Down pressed in the siapi box moves to the next
        // row, whose address also shows its neighbourhood.
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbEndereco"))->text(), QStringLiteral("R 10, 5"));
        QTest::keyClick(get<QLineEdit>(&w, QStringLiteral("edtSiapi")), Qt::Key_Down);
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbEndereco"))->text(),
                 QStringLiteral("AVENIDA CENTRAL, 510, CENTRO"));
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbFone"))->text(), QStringLiteral("(99) 3210-8800"));
    }

    // "Calcular Taxa": the batch fee (UFIR 2.19) of every listed
    // establishment, rounded to the cent, by CNPJ/CPF; rows without area,
    // activity or risk group keep theirs; an area that is not a number stops
    // the run.
    void locatorBatchFee()
    {
        // Activity 90 has no risk group and 91 has group 7. Restoring cliente does not remove
        // them.
        TestDb::exec(QStringLiteral("insert into atividade (ATIVID_CODIGO, ATIVID_DESCRICAO, RISCO_CODIGO) "
                                    "values (90, 'SEM GRUPO', null), (91, 'GRUPO SETE', 7)"));
        // Every fee is set to 1 so that rows the batch leaves alone can be recognised.
        TestDb::exec(QStringLiteral("update cliente set valorTaxa = 1"));
        auto prepara = [](int codigo, const QString &area, int atividade) {
            TestDb::exec(QStringLiteral("update cliente set CLIENTE_AREA = %1, ATIVID_CODIGO = %2 "
                                        "where CLIENTE_CODIGO = %3")
                             .arg(area.isNull() ? QStringLiteral("null")
                                                : QLatin1Char('\'') + area + QLatin1Char('\''))
                             .arg(atividade)
                             .arg(codigo));
        };
        prepara(1, QStringLiteral("100"), 3); // group 1
        prepara(2, QStringLiteral("150.5"), 4); // group 4, decimal point
        prepara(3, QString(), 3); // no area
        prepara(4, QStringLiteral("80"), 90); // no risk group
        prepara(5, QStringLiteral("80"), 91); // a group outside 1 to 4
        const auto taxa = [](int codigo) {
            return stored(QStringLiteral("cliente"), QStringLiteral("valorTaxa"),
                          QStringLiteral("CLIENTE_CODIGO = %1").arg(codigo))
                .toDouble();
        };

        TfrmLocalizaEmpresa w;
        w.show();
        // Typing "a" fills the list, and "Calcular Taxa" works only on the listed rows, which must
        // include 1 to 5.
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("a"));
        get<QPushButton>(&w, QStringLiteral("btnCalcularTaxa"))->click();
        settle(&w);
        // 100 × 0.5475 = 54.75, and 54.75 + 32.85 = 87.6.
        QCOMPARE(taxa(1), 87.6); // 100 × 0.5475 + 32.85
        QCOMPARE(taxa(2), 65.81); // 150.5 × 0.219 + 32.85 = 65.8095
        QCOMPARE(taxa(3), 1.0);
        QCOMPARE(taxa(4), 1.0);
        QCOMPARE(taxa(5), 1.0);

        // A thousands point becomes a second comma: the run stops there.
        prepara(1, QStringLiteral("1.234,5"), 3);
        // Fees are set back to 1, and refresh re-reads the list so that its row for 1 carries the
        // new area.
        TestDb::exec(QStringLiteral("update cliente set valorTaxa = 1"));
        w.zqContribuinte.refresh();
        settle(&w);
        ScriptedMessages msgs;
        get<QPushButton>(&w, QStringLiteral("btnCalcularTaxa"))->click();
        // The conversion failure is shown as one error, and establishment 1 keeps its fee of 1.
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Error).size(), 1);
        QCOMPARE(taxa(1), 1.0);
    }

    // An establishment without CNPJ/CPF is only itself: its batch fee and its
    // printed mark never reach the other establishments that have no number.
    void locatorWithoutNumberTouchesOnlyItself()
    {
        // Both 1 and 2 lose their number and get area 100 and activity 3, with a fee of 1 and no
        // mark, so each would get 87.6 and an "S" if matched through the empty number.
        TestDb::exec(QStringLiteral("update cliente set CLIENTE_CNPJ_CPF = '', CLIENTE_AREA = '100', "
                                    "ATIVID_CODIGO = 3, valorTaxa = 1, impresso = null "
                                    "where CLIENTE_CODIGO in (1, 2)"));
        ScriptedMessages msgs;
        PdfFolder pdf;
        shell->setCaminhoRelatorio(pastaRelatorios());
        TfrmLocalizaEmpresa w;
        w.show();
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("oa c"));
        QCOMPARE(codigos(w.zqContribuinte), lista({1}));
        get<QPushButton>(&w, QStringLiteral("btnCalcularTaxa"))->click();
        settle(&w);
        msgs.answerYes();
        get<QPushButton>(&w, QStringLiteral("btnImprimirVistorias"))->click();
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Deseja marcar como impressas?")});
        const auto coluna = [](const char *nome, int codigo) {
            return stored(QStringLiteral("cliente"), QString::fromLatin1(nome),
                          QStringLiteral("CLIENTE_CODIGO = %1").arg(codigo));
        };
        // Only 1 gets the fee and the mark; 2 keeps both as set.
        QCOMPARE(coluna("valorTaxa", 1), QStringLiteral("87.6"));
        QCOMPARE(coluna("impresso", 1), QStringLiteral("S"));
        QCOMPARE(coluna("valorTaxa", 2), QStringLiteral("1"));
        QCOMPARE(coluna("impresso", 2), QString());
    }

    // Typing searches at every keystroke, an empty box included, and finds
    // establishments that "Buscar" leaves out.
    void locatorTyping()
    {
        TfrmLocalizaEmpresa w;
        w.show();
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        type(busca, QStringLiteral("b"));
        // The letter "b" lists seven establishments, including 1 and 2, which "Buscar" never
        // returns.
        QCOMPARE(sorted(codigos(w.zqContribuinte)), lista({1, 2, 6, 10, 11, 12, 13}));
        type(busca, QStringLiteral("oa c"));
        QCOMPARE(codigos(w.zqContribuinte), lista({1}));
        clearBox(busca);
        // The emptied box searches again and lists all sixteen, with no quantity limit.
        QCOMPARE(w.zqContribuinte.recordCount(), 16);
    }

    // Without a caller a double click opens the establishment (by its
    // CNPJ/CPF), as "Alterar Situacaio" does; with one it returns the row.
    void locatorDoubleClick()
    {
        ScriptedMessages msgs;
        {
            // An opener with no write-back registered, so the double click opens the establishment
            // window instead of returning a row.
            QWidget opener;
            TfrmLocalizaEmpresa w(&opener);
            w.resize(1000, 600);
            w.show();
            type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("EXATO"));
            QCOMPARE(w.zqContribuinte.recordCount(), 2);
            QString aberto;
            onModal([&](QWidget *m) {
                auto *cad = qobject_cast<TfrmCadEmpresa *>(m);
                QVERIFY(cad);
                aberto = cad->zqContribuinte.text(QStringLiteral("CLIENTE_CNPJ_CPF"));
                get<QPushButton>(cad, QStringLiteral("btnCancelar"))->click();
            });
            // Row 1 of the two "EXATO" matches opens the establishment with that row's CNPJ/CPF,
            // and the locator stays visible.
            doubleClickRow(get<QTableView>(&w, QStringLiteral("grdContribuinte")), 1);
            QCOMPARE(aberto, QStringLiteral("88999000000198"));
            QVERIFY(w.isVisible());
        }
        {
            QWidget opener;
            QString cnpj = QStringLiteral("ANTES");
            // A write-back on the opener for Lookup::Empresa with the kCartaAnuencia tag. cnpj
            // starts as "ANTES", so a change proves the callback ran.
            WriteBack::add(&opener, Lookup::Empresa, CallerTag::kCartaAnuencia,
                           [&](const Escolha &e) { cnpj = e.texto; });
            TfrmLocalizaEmpresa w(&opener);
            // The window's tag matches the write-back's, which is what makes the double click
            // return the row and hide the window.
            w.setTag(CallerTag::kCartaAnuencia);
            w.resize(1000, 600);
            w.show();
            type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("MERCEARIA"));
            doubleClickRow(get<QTableView>(&w, QStringLiteral("grdContribuinte")), 0);
            QVERIFY(!w.isVisible());
            QCOMPARE(cnpj, QStringLiteral("10111213000144"));
        }
        // Neither case may show a message or leave a modal window open.
        QVERIFY(msgs.texts().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Builds the application as GuardedApplication instead of through a QTest main macro, then runs
// the test object with the same arguments.
int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstPesqEmpresa test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pesqempresa.moc"
