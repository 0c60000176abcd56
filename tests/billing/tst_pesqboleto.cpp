// The boleto list: the filter, text, number and service searches, the total,
// the row colours, the edit panel with the reprint and the letter of
// consent, the removal, the remittance file and the return file.
#include "arquivoretorno.h"
#include "support/estfixture.h"
#include "support/impressoes.h"
#include "support/programa.h"
#include "support/proxycorte.h"

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "billing/cobranca/retorno.h"
#include "billing/unitPesqBoleto.h"
#include "common/clock.h"
#include "db/connection.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/clicklabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace Est;

namespace {

// The frozen moment every test starts from. The expected stamps derive from it: "10092019142530"
// in the remittance header, "10/09/2019 14:25:30" for dataRemessa and atualizacao, and
// kAgora.addSecs(3600) gives the "15:25:30" that tells a second return run apart from the first.
const QDateTime kAgora(QDate(2019, 9, 10), QTime(14, 25, 30));
// The remittance status the remittance button works on. It is also the status the return-file
// checks expect on boletos that a run must leave alone.
const QString kEntregue = QStringLiteral("BOLETO ENTREGUE");

// The listed idServicoBoleto values as text, in the query's row order, so they compare directly
// with lista({...}) and with sorted(...).
QStringList boletos(const Query &q)
{
    return column(q, QStringLiteral("idServicoBoleto"));
}

// One stored value of one boleto, read from the table rather than from the window's list. The
// column may be an SQL expression, as the concat(...) reads in paidBoletoStaysPaid show.
QString boleto(int id, const QString &coluna)
{
    return stored(QStringLiteral("servico_boleto"), coluna, QStringLiteral("idServicoBoleto = %1").arg(id));
}

// Turns on the filters "name=value;name=value" as the operator does.
void ligar(TfrmPesqBoleto &w, const QString &filtros)
{
    // SkipEmptyParts makes an empty filter string produce no pairs, so buscar(w, "") only sets the
    // quantity and clicks "Buscar". "remessa=GERADA;ordem=rbValor" yields two pairs, applied left
    // to right.
    for (const QString &par : filtros.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Everything before the first '=' is the filter's name.
        const QString nome = par.section(QLatin1Char('='), 0, 0);
        // With no end field, section takes every field from the second one to the end, so a value
        // that itself holds '=' stays whole.
        const QString valor = par.section(QLatin1Char('='), 1);
        // Each filter clicks its box, which toggles it. Naming the same filter twice in one string
        // would untick it again.
        auto tick = [&w](const char *check) { get<QCheckBox>(&w, QString::fromLatin1(check))->click(); };
        auto combo = [&w](const char *name) { return get<QComboBox>(&w, QString::fromLatin1(name)); };
        // Splits "2018-03-12|2018-04-11": left(10) gives "2018-03-12" for data1, and mid(11) skips
        // the '|' at index 10 and gives "2018-04-11" for data2.
        auto datas = [&w, &valor] {
            // emissao and vencimento both write these same two pickers. That is why
            // everyFilterAtOnce gives both filters one range.
            get<QDateEdit>(&w, QStringLiteral("data1"))
                ->setDate(QDate::fromString(valor.left(10), Qt::ISODate));
            get<QDateEdit>(&w, QStringLiteral("data2"))
                ->setDate(QDate::fromString(valor.mid(11), Qt::ISODate));
        };
        // Each box is clicked before its value is set. Ticking enables the control, and for the
        // issue date it also resets both pickers to today (see filterControls), which would wipe
        // dates set earlier.
        if (nome == QLatin1String("emissao")) {
            tick("ckDataServico");
            datas();
        } else if (nome == QLatin1String("vencimento")) {
            tick("ckVencimento");
            datas();
        } else if (nome == QLatin1String("bairro")) {
            tick("ckDefBairro");
            escolher(combo("dbBairro"), valor);
        } else if (nome == QLatin1String("vistoriador")) {
            tick("ckVistoriador");
            escolher(combo("dbVistoriador"), valor);
        } else if (nome == QLatin1String("situacao")) {
            tick("ckSituacao");
            escolher(combo("dbStatusServico"), valor);
        } else if (nome == QLatin1String("cidade")) {
            tick("ckMunicipio");
            escolher(combo("dbMunicipio"), valor);
        } else if (nome == QLatin1String("remessa")) {
            tick("ckRemessa");
            escolher(combo("cmbRemessa"), valor);
        } else if (nome == QLatin1String("ordem")) {
            // The value is the object name of the ordering radio button itself, for example
            // "rbValor".
            get<QRadioButton>(&w, valor)->click();
        } else {
            // QFAIL records the failure and returns from ligar only. The remaining pairs are not
            // applied.
            QFAIL(qPrintable(QStringLiteral("unknown filter ") + nome));
        }
    }
}

// Clears the box before typing. It opens holding "50", and typing alone would append to that text.
void quantidade(TfrmPesqBoleto &w, const QString &texto)
{
    auto *qtd = get<QLineEdit>(&w, QStringLiteral("editQuantidade"));
    clearBox(qtd);
    type(qtd, texto);
}

// The default of "50" repeats the box's opening value. Quantity and filters are set before the
// click because changing either closes an open list (changesCloseTheList). settle lets the window
// finish the search before the caller reads zqBoleto.
void buscar(TfrmPesqBoleto &w, const QString &filtros, const QString &qtd = QStringLiteral("50"))
{
    quantidade(w, qtd);
    ligar(w, filtros);
    get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
    settle(&w);
}

// The lbValor caption: "Ver Valor" until clicked on an open list, and the listed sum afterwards.
QString verValor(const TfrmPesqBoleto &w)
{
    return get<QLabel>(&w, QStringLiteral("lbValor"))->text();
}

// A 240-character record of zeros with the segment letter at index 13, the position the remittance
// checks read with mid(13, 1). It stands for any non-T segment, such as "U" or the trailer "9".
QByteArray registro(char segmento)
{
    QByteArray l(240, '0');
    l[13] = segmento;
    return l;
}

// Lines "H" (the header), "T02:5" (a segment T with its code and boleto
// number), "U" (any other segment) into a return file, CR LF ended.
QByteArray arquivoRetorno(const QStringList &linhas, const ArquivoRetorno::Cabecalho &cabecalho = {})
{
    // Worked example for "T02:5": mid(1, 2) is the code "02", the ':' at index 3 is skipped, and
    // mid(4) "5" is padded to "0000000005". rightJustified does not truncate, so "T02:00000X0008"
    // keeps its ten characters, letter included.
    QByteArray out;
    for (const QString &l : linhas) {
        if (l.startsWith(QLatin1Char('T')))
            out += ArquivoRetorno::SegmentoT(l.mid(1, 2).toLatin1(),
                                             l.mid(4).rightJustified(10, QLatin1Char('0')).toLatin1());
        else if (l == QLatin1String("H"))
            out += cabecalho.bytes();
        else
            out += registro(l.at(0).toLatin1());
        // CR LF after every record, so each 240-byte record occupies 242 bytes. The file-size
        // checks count on this.
        out += "\r\n";
    }
    // An empty list gives an empty file. refusedFile passes an empty QByteArray directly for that
    // case.
    return out;
}

// The connections a return run opens for itself (none once it is over).
QStringList conexoesDoRetorno()
{
    // filter() keeps names that contain the text anywhere. An empty result means no connection
    // opened by a return run is still registered with QSqlDatabase.
    return QSqlDatabase::connectionNames().filter(QStringLiteral("qz-retorno-"));
}

// The boletos' return columns, to see that nothing changed.
QString estadoDosBoletos()
{
    // Folds every boleto's id, situacao, remessa and atualizacao into one string in id order; "1 =
    // 1" takes all rows. concat_ws skips NULLs, so a NULL field is simply absent, and a change to
    // or from NULL still alters the string.
    return stored(
        QStringLiteral("servico_boleto"),
        QStringLiteral("group_concat(concat_ws('|', idServicoBoleto, situacao, remessa, atualizacao) "
                       "order by idServicoBoleto separator ';')"),
        QStringLiteral("1 = 1"));
}

} // namespace

// Each test builds its own TfrmPesqBoleto over tables put back by init, under a fixed clock, a
// logged-in session and scripted dialogs. Answers to questions and file dialogs must be queued
// before the click that asks them.
class TstPesqBoleto : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Starts at kAgora. init sets it back because several tests move it forward to tell later runs
    // apart.
    FixedClock m_clock {kAgora};
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Only the exact value "S" lets a boleto be removed. removal_data shows "N" and lower-case "s"
    // both refused with the same message.
    void login(const QString &removerBoleto = QStringLiteral("S"))
    {
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("removerBoleto"), removerBoleto}});
    }

    // Loads `arquivo` with "Abrir Retorno", from a file named retorno.ret.
    void abrirRetorno(TfrmPesqBoleto &w, const QByteArray &arquivo)
    {
        // The temporary folder, and the file in it, exist only until this helper returns. By then
        // settle has let the run finish reading it.
        QTemporaryDir pasta;
        // The run records this file name: fileAlreadyProcessed finds nome = 'retorno.ret' in
        // retorno_arquivo.
        const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
        // Closed before the click so the whole content is on disk when the window opens it.
        f.close();
        // Queued before the click: the window's open-file dialog takes this path instead of
        // showing.
        m_messages->answerFile(caminho);
        // BitBtn4 is the button the abrirRetorno comment calls "Abrir Retorno".
        get<QPushButton>(&w, QStringLiteral("BitBtn4"))->click();
        settle(&w);
    }

    // Opens the edit panel on the list's first row.
    static void abrirPainel(TfrmPesqBoleto &w)
    {
        // Only row 0 is double-clicked, so callers first narrow the list (usually by typing the
        // number in edtTitulo) to make the wanted boleto the first row.
        doubleClickRow(get<QTableView>(&w, QStringLiteral("dbGrid")), 0);
        QVERIFY(get<QGroupBox>(&w, QStringLiteral("pBoleto"))->isVisible());
    }

private Q_SLOTS:
    // Runs once for the class. The per-test checks assume each test starts from the same rows: 13
    // boletos and 4 retorno_arquivo records, as removal and refusedFile assert.
    void initTestCase()
    {
        // Skips the whole class when no test database is configured.
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_pesqboleto"));
        // The tables listed here are the same three that init puts back before each test; a table
        // written by a test but missing from both lists would carry changes into later tests.
        TestDb::guardarTabelas(
            {QStringLiteral("servico_boleto"), QStringLiteral("cliente"), QStringLiteral("retorno_arquivo")});
    }

    void init()
    {
        // A fresh double per test, so answers queued and texts recorded by one test never reach
        // the next.
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas(
            {QStringLiteral("servico_boleto"), QStringLiteral("cliente"), QStringLiteral("retorno_arquivo")});
        // Set back before installing because paidBoletoStaysPaid, fileAlreadyProcessed and
        // lostCommitAnswer advance it.
        m_clock.set(kAgora);
        Clock::install(&m_clock);
        // The session must exist before the shell and window are built, since the removal
        // permission and the user recorded in retorno_arquivo ('PEREIRA') come from it.
        login();
        // Built per test with the project's report folder. The print tests attach Impressoes to
        // its rvRelatorio to capture what "Imprimir" sends.
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
    }
    // Undoes init in reverse order.
    void cleanup()
    {
        delete shell;
        // Drops any letter handler a test registered. letterOfConsent asserts the button is
        // disabled while none is registered, so a leftover handler would break it.
        Navegacao::registrar(Navegacao::kCartaAnuencia, {});
        Session::instance().clear();
        // Uninstalled before the FixedClock member can outlive its use; later code then reads the
        // real clock.
        Clock::install(nullptr);
        m_messages.reset();
    }

    // ---- searching -------------------------------------------------------------------

    // The window opens with a closed list.
    void opensEmpty()
    {
        // A new window with no search run.
        TfrmPesqBoleto w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Boletos de Cobrancas"));
        // The list stays closed until a search, so the grid shows no rows.
        QVERIFY(!w.zqBoleto.isActive());
        // The default limit a search uses when the operator does not change it.
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("editQuantidade"))->text(), QStringLiteral("50"));
        // Issue date is the ordering selected at opening. The orderings test relies on this when
        // it picks another button first.
        QVERIFY(get<QRadioButton>(&w, QStringLiteral("rbEmissao"))->isChecked());
        QCOMPARE(verValor(w), QStringLiteral("Ver Valor"));
        // Reads the grid's own model titles. These ten columns are the ones later tests index, for
        // example "Valor" at column 6.
        auto *modelo = get<QTableView>(&w, QStringLiteral("dbGrid"))->model();
        QStringList titulos;
        for (int c = 0; c < modelo->columnCount(); ++c)
            titulos << modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titulos,
                 (QStringList {"Titulo", "Data Emissao", "Fantasia", "Razao Social", "Vencimento", "CnpjCpf",
                               "Valor", "Boleto", "Descarga", ""}));
    }

    // "Buscar": each filter alone (and with an ordering) lists its boletos in
    // the list's order; the quantity limits the rows, an empty one does not.
    void filters_data()
    {
        // The filter string in the "name=value;..." form that ligar reads.
        QTest::addColumn<QString>("filtros");
        // Typed in the quantity box; an empty string means no limit.
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("rows"); // in the list's order
        // No filter and no limit: all 13 boletos in issue-date order.
        QTest::newRow("none, by issue date") << ""
                                             << "" << lista({13, 1, 3, 4, 5, 6, 2, 7, 8, 9, 10, 11, 12});
        // The limit keeps the first rows of that same order: 13, 1, 3.
        QTest::newRow("limit 3") << ""
                                 << "3" << lista({13, 1, 3});
        QTest::newRow("remittance status") << "remessa=BOLETO ENTREGUE"
                                           << "50" << lista({5, 8, 10});
        // GERADA boletos ordered by amount, lowest first: 12, 7, 9, 11.
        QTest::newRow("status by amount") << "remessa=GERADA;ordem=rbValor"
                                          << "50" << lista({12, 7, 9, 11});
        QTest::newRow("status by name") << "remessa=GERADA;ordem=rbRazaoSocial"
                                        << "50" << lista({11, 9, 7, 12});
        QTest::newRow("status by due date") << "remessa=LIQUIDADO;ordem=rbVencimento"
                                            << "50" << lista({1, 3, 13});
        QTest::newRow("neighbourhood") << "bairro=SETOR AEROPORTO"
                                       << "50" << lista({5, 9, 10, 12});
        QTest::newRow("city") << "cidade=SAO BENTO DO QUARTZO"
                              << "50" << lista({8});
        QTest::newRow("inspector") << "vistoriador=LIMA"
                                   << "50" << lista({3, 8, 9});
        QTest::newRow("bank situation") << "situacao=Entrada rejeitada"
                                        << "50" << lista({4});
        // Both ends of the range are included: boletos 6 and 2 are issued on those two days.
        QTest::newRow("issue dates, both ends in") << "emissao=2019-03-11|2019-03-12"
                                                   << "50" << lista({6, 2});
        QTest::newRow("due dates") << "vencimento=2019-04-01|2019-04-30"
                                   << "50" << lista({6, 2});
        // Filters combine: of the GERADA boletos only 7 and 12 are SOUZA's.
        QTest::newRow("status and inspector") << "remessa=GERADA;vistoriador=SOUZA"
                                              << "50" << lista({7, 12});
        // The limit applies after filtering and ordering: the amount order 12, 7, 9, 11 cut to two
        // gives 12 and 7.
        QTest::newRow("limit after the filters") << "remessa=GERADA;ordem=rbValor"
                                                 << "2" << lista({12, 7});
    }
    void filters()
    {
        QFETCH(QString, filtros);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, rows);
        TfrmPesqBoleto w;
        w.show();
        // buscar with the row's quantity, including the empty one.
        buscar(w, filtros, quantidade);
        // Compares ids in the list's own order, so ordering mistakes fail too.
        QCOMPARE(boletos(w.zqBoleto), rows);
        // The count caption is the number of rows listed, as text.
        QCOMPARE(w.total(), QString::number(rows.size()));
    }

    // Every filter ticked at once, each with boleto 1's value (the bank's
    // "Liquidado" is its "LIQUIDADO"): together they find it and no other;
    // the two date boxes share the pickers' days, so one range takes in its
    // issue and its due date.
    void everyFilterAtOnce()
    {
        // Every filter ticked at once, with values that all match boleto 1.
        TfrmPesqBoleto w;
        w.show();
        // One date range serves both issue and due date, because both filters set the same two
        // pickers.
        buscar(w,
               QStringLiteral("emissao=2018-03-12|2018-04-11;vencimento=2018-03-12|2018-04-11;"
                              "bairro=CENTRO;vistoriador=SOUZA;situacao=Liquidado;cidade=TREMONTE;"
                              "remessa=LIQUIDADO;ordem=rbDescarga"));
        // Only boleto 1 satisfies all filters together.
        QCOMPARE(boletos(w.zqBoleto), lista({1}));
    }

    // Each ordering radio button orders the list by its column, and choosing
    // one closes the list.
    void orderings_data()
    {
        // The radio button under test.
        QTest::addColumn<QString>("radio");
        // The view column that radio button orders by; it is compared through column().
        QTest::addColumn<QString>("coluna");
        QTest::newRow("Emissao") << "rbEmissao"
                                 << "dataEmissao";
        QTest::newRow("RazaoSocial") << "rbRazaoSocial"
                                     << "CLIENTE_RAZAO_SOCIAL";
        QTest::newRow("Vencimento") << "rbVencimento"
                                    << "dataVencimento";
        QTest::newRow("Valor") << "rbValor"
                               << "valor";
        QTest::newRow("Descarga") << "rbDescarga"
                                  << "dataDescarga";
    }
    void orderings()
    {
        QFETCH(QString, radio);
        QFETCH(QString, coluna);
        TfrmPesqBoleto w;
        w.show();
        // A checked radio clicked again does not change, so another button is chosen first.
        // rbEmissao is checked at opening, so for that row rbValor is picked instead.
        get<QRadioButton>(
            &w, radio == QLatin1String("rbEmissao") ? QStringLiteral("rbValor") : QStringLiteral("rbEmissao"))
            ->click();
        // Opens the list under the other ordering.
        buscar(w, QString());
        QVERIFY(w.zqBoleto.isActive());
        // Switching to the tested ordering is the change that closes the list.
        get<QRadioButton>(&w, radio)->click();
        QVERIFY(!w.zqBoleto.isActive());
        // Closing the list also blanks the count caption.
        QCOMPARE(w.total(), QString());
        get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
        settle(&w);
        const QStringList listados = boletos(w.zqBoleto);
        // At least three rows, so the order check compares more than a trivial pair.
        QVERIFY(listados.size() > 2);
        // The column's values in the list's order are the same values as the
        // server sorts them (rows with equal values may come in any order).
        Query ordem;
        // The server sorts the listed ids by the same column. Values are compared, not ids,
        // because ties may come in either order.
        ordem.setSql(
            QStringLiteral("select %1 from servico_boleto_vw where idServicoBoleto in (%2) order by %1")
                .arg(coluna, listados.join(QLatin1Char(','))));
        ordem.open();
        QCOMPARE(column(w.zqBoleto, coluna), column(ordem, coluna));
    }

    // Changing a search control closes the list (and empties the count);
    // ticking the neighbourhood, city or due-date box does not.
    void changesCloseTheList_data()
    {
        // The search before the change opens a list, and for the combo rows also ticks the box so
        // the control is enabled.
        QTest::addColumn<QString>("preparo"); // filters of the search before the change
        QTest::addColumn<QString>("controle");
        // Whether the change must close the list.
        QTest::addColumn<bool>("fecha");
        QTest::newRow("Data Emissao") << ""
                                      << "ckDataServico" << true;
        QTest::newRow("bank situation box") << ""
                                            << "ckSituacao" << true;
        QTest::newRow("remittance box") << ""
                                        << "ckRemessa" << true;
        QTest::newRow("inspector box") << ""
                                       << "ckVistoriador" << true;
        QTest::newRow("first date") << "emissao=2018-01-01|2019-12-31"
                                    << "data1" << true;
        QTest::newRow("second date") << "emissao=2018-01-01|2019-12-31"
                                     << "data2" << true;
        QTest::newRow("quantity") << ""
                                  << "editQuantidade" << true;
        QTest::newRow("bank situation picked") << "situacao=Entrada rejeitada"
                                               << "dbStatusServico" << true;
        QTest::newRow("remittance status picked") << "remessa=GERADA"
                                                  << "cmbRemessa" << true;
        QTest::newRow("click in the city box") << "cidade=TREMONTE"
                                               << "dbMunicipio" << true;
        QTest::newRow("click in the neighbourhood box") << "bairro=SETOR AEROPORTO"
                                                        << "dbBairro" << true;
        // Ticking the neighbourhood, city or due-date box alone leaves the open list and its count
        // as they are.
        QTest::newRow("neighbourhood ticked") << ""
                                              << "ckDefBairro" << false;
        QTest::newRow("city ticked") << ""
                                     << "ckMunicipio" << false;
        QTest::newRow("due date ticked") << ""
                                         << "ckVencimento" << false;
    }
    void changesCloseTheList()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, controle);
        QFETCH(bool, fecha);
        // A new window per row, with the list opened by preparo.
        TfrmPesqBoleto w;
        w.show();
        buscar(w, preparo);
        QVERIFY(w.zqBoleto.isActive());
        QVERIFY(!w.zqBoleto.isEmpty());
        // Kept to show the count survives when the list stays open.
        const QString antes = w.total();
        QWidget *c = get<QWidget>(&w, controle);
        // The control's type picks how it is changed.
        if (auto *check = qobject_cast<QCheckBox *>(c)) {
            check->click();
        } else if (auto *data = qobject_cast<QDateEdit *>(c)) {
            // A day earlier always differs from the current date, so the picker emits a change.
            data->setDate(data->date().addDays(-1));
        } else if (auto *box = qobject_cast<QLineEdit *>(c)) {
            // Typing "0" after "50" makes "500", a real change of the quantity.
            type(box, QStringLiteral("0"));
        } else if (controle == QLatin1String("dbMunicipio") || controle == QLatin1String("dbBairro")) {
            // For city and neighbourhood a mouse press alone counts as a change: the popup opens
            // and is dismissed without any pick.
            QTest::mousePress(c, Qt::LeftButton);
            qobject_cast<QComboBox *>(c)->hidePopup();
        } else {
            auto *combo = qobject_cast<QComboBox *>(c);
            // Other combos get their second item chosen.
            escolher(combo, combo->itemText(1));
        }
        QCOMPARE(w.zqBoleto.isActive(), !fecha);
        // A closed list shows an empty count; an open one keeps the count read before the change.
        QCOMPARE(w.total(), fecha ? QString() : antes);
    }

    // Ticking enables the filter's value (the dates at today, focused) and
    // the inspector list comes from the users; unticking disables it again.
    void filterControls()
    {
        TfrmPesqBoleto w;
        w.show();
        // Focus only lands in the active window; without this the hasFocus checks below could not
        // pass.
        QApplication::setActiveWindow(&w);
        // Each box with the control it enables. The date box appears twice because it enables both
        // pickers.
        for (const auto &[ck, valor] : {std::pair {"ckDataServico", "data1"},
                                        {"ckDataServico", "data2"},
                                        {"ckSituacao", "dbStatusServico"},
                                        {"ckRemessa", "cmbRemessa"},
                                        {"ckVistoriador", "dbVistoriador"},
                                        {"ckDefBairro", "dbBairro"},
                                        {"ckMunicipio", "dbMunicipio"}}) {
            auto *controle = get<QWidget>(&w, QString::fromLatin1(valor));
            QVERIFY2(!controle->isEnabled(), valor);
            // Ticking enables the control.
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
            QVERIFY2(controle->isEnabled(), valor);
            // The second click unticks, so every box ends the loop unticked for the checks that
            // follow.
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
            QVERIFY2(!controle->isEnabled(), valor);
        }
        auto *d1 = get<QDateEdit>(&w, QStringLiteral("data1"));
        // An older date, so the reset to the clock's day on ticking is visible.
        d1->setDate(QDate(2018, 1, 1));
        get<QCheckBox>(&w, QStringLiteral("ckDataServico"))->click();
        // Ticking puts both pickers on the installed clock's date, not the machine's.
        QCOMPARE(d1->date(), kAgora.date());
        QCOMPARE(get<QDateEdit>(&w, QStringLiteral("data2"))->date(), kAgora.date());
        // QTRY because focus arrives through events after the click.
        QTRY_VERIFY(d1->hasFocus());
        get<QCheckBox>(&w, QStringLiteral("ckVistoriador"))->click();
        auto *vistoriadores = get<QComboBox>(&w, QStringLiteral("dbVistoriador"));
        // The inspector names are read after ticking; LIMA is one of the users.
        QTRY_VERIFY(vistoriadores->findText(QStringLiteral("LIMA")) >= 0);
        QTRY_VERIFY(vistoriadores->hasFocus());
        // The fixed lists, in their order.
        auto *remessas = get<QComboBox>(&w, QStringLiteral("cmbRemessa"));
        // The remittance status list is fixed: 14 entries, with "Enviado Cartorio" seventh.
        QCOMPARE(remessas->count(), 14);
        QCOMPARE(remessas->itemText(6), QStringLiteral("Enviado Cartorio"));
        // The bank situation list is fixed as well, including a non-ASCII entry.
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("dbStatusServico"))->itemText(10),
                 QStringLiteral("Débito de Tarifas/Custas"));
    }

    // Typing: nothing up to three characters; from the fourth, name, CNPJ/CPF
    // or local name anywhere, restricted as a whole by the filters.
    void freeText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filtros");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("three characters") << "MER"
                                          << "" << QStringList();
        // From four characters the text is matched in the name, CNPJ/CPF or local name, anywhere
        // in it.
        QTest::newRow("four characters") << "MERC"
                                         << "" << lista({1, 4, 2, 10, 12});
        // The filters narrow the text search: of 1, 4, 2, 10 and 12 only 10 is BOLETO ENTREGUE.
        QTest::newRow("with the status filter") << "MERC"
                                                << "remessa=BOLETO ENTREGUE" << lista({10});
        // Digits match inside the CNPJ/CPF.
        QTest::newRow("CNPJ digits") << "1011121"
                                     << "" << lista({10, 12});
        QTest::newRow("local name only") << "DROGARIA"
                                         << "" << lista({7});
        // Matching ignores case: "bela vista" finds boleto 9.
        QTest::newRow("lower case") << "bela vista"
                                    << "" << lista({9});
    }
    void freeText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filtros);
        QFETCH(QStringList, rows);
        TfrmPesqBoleto w;
        w.show();
        // Filters are ticked without a search, so only the typing opens the list.
        ligar(w, filtros);
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), typed);
        // "MER" (3 characters) leaves the list closed; "MERC" (4) opens it.
        QCOMPARE(w.zqBoleto.isActive(), typed.size() > 3);
        QCOMPARE(boletos(w.zqBoleto), rows);
    }

    // The boleto number: from two digits, whatever the filters say.
    void boletoNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filtros");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one digit") << "7"
                                   << "" << false << QStringList();
        // "07" finds boleto 7: the number is matched as a number, so leading zeros do not matter.
        QTest::newRow("leading zero") << "07"
                                      << "" << true << lista({7});
        QTest::newRow("two digits") << "13"
                                    << "" << true << lista({13});
        // The filters are ticked, yet boleto 7 is found even though it is neither delivered nor
        // LIMA's.
        QTest::newRow("filters ignored") << "07"
                                         << "remessa=BOLETO ENTREGUE;vistoriador=LIMA" << true << lista({7});
        // Two digits open the list even when no boleto has that number.
        QTest::newRow("unknown") << "99"
                                 << "" << true << QStringList();
    }
    void boletoNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filtros);
        QFETCH(bool, aberta);
        QFETCH(QStringList, rows);
        TfrmPesqBoleto w;
        w.show();
        ligar(w, filtros);
        auto *titulo = get<QLineEdit>(&w, QStringLiteral("edtTitulo"));
        // A trailing letter is typed, and the box must keep only the digits.
        type(titulo, typed + QStringLiteral("A"));
        QCOMPARE(titulo->text(), typed);
        // The list opens from two characters; one digit leaves it closed.
        QCOMPARE(w.zqBoleto.isActive(), aberta);
        QCOMPARE(boletos(w.zqBoleto), rows);
    }

    // Opened from a service: that service's boletos, once; later changes of
    // the text box search by text.
    void openedFromAService_data()
    {
        QTest::addColumn<int>("servico");
        QTest::addColumn<QString>("cnpjCpf");
        QTest::addColumn<QStringList>("rows");
        // Service 13 has two boletos, 10 and 12.
        QTest::newRow("two boletos") << 13 << "10111213000144" << lista({10, 12});
        // A two-character CNPJ/CPF is below the free-text threshold, yet boleto 7 is still found:
        // the service selects the rows, not the text.
        QTest::newRow("short CNPJ/CPF") << 9 << "66" << lista({7});
        // With an empty CNPJ/CPF the service alone gives boleto 13.
        QTest::newRow("no CNPJ/CPF") << 16 << "" << lista({13});
    }
    void openedFromAService()
    {
        QFETCH(int, servico);
        QFETCH(QString, cnpjCpf);
        QFETCH(QStringList, rows);
        TfrmPesqBoleto w;
        // Called before show, as another window would call it.
        w.abrirDoServico(servico, cnpjCpf);
        w.show();
        // The service search runs when the window is shown; settle lets it finish.
        settle(&w);
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edtBusca"))->text(), cnpjCpf);
        QCOMPARE(boletos(w.zqBoleto), rows);
        // The service filter is spent after one search, so later typing searches by text.
        QVERIFY(w.codServicoFiltro.isEmpty());
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        clearBox(busca);
        type(busca, QStringLiteral("BELA VISTA"));
        // Typing now searches by text: "BELA VISTA" lists boleto 9 instead of the service's
        // boletos.
        QCOMPARE(boletos(w.zqBoleto), lista({9}));
    }

    // ---- total and colours -----------------------------------------------------------

    // "Ver Valor" adds up the listed amounts as a plain number; nothing on an
    // empty list; the next search shows the caption again.
    void total_data()
    {
        QTest::addColumn<double>("primeiro");
        QTest::addColumn<double>("segundo");
        QTest::addColumn<QString>("soma");
        // 150.5 + 49.5 = 200 shows no decimals at all.
        QTest::newRow("whole") << 150.5 << 49.5 << "200";
        // 150.25 + 49.5 = 199.75 shows a comma as the decimal separator.
        QTest::newRow("decimals") << 150.25 << 49.5 << "199,75";
        // 1234.5 + 0.1 = 1234.6 shows no thousands separator, unlike the grid's "1.535,50".
        QTest::newRow("thousands") << 1234.5 << 0.1 << "1234,6";
    }
    void total()
    {
        QFETCH(double, primeiro);
        QFETCH(double, segundo);
        QFETCH(QString, soma);
        // Boletos 5 and 8 get the row's two amounts.
        TestDb::exec(
            QStringLiteral("update servico_boleto set valor = %1 where idServicoBoleto = 5").arg(primeiro));
        TestDb::exec(
            QStringLiteral("update servico_boleto set valor = %1 where idServicoBoleto = 8").arg(segundo));
        // Boleto 10 leaves BOLETO ENTREGUE, so that search lists only the two amounts set above.
        TestDb::exec(
            QStringLiteral("update servico_boleto set remessa = 'GERADA' where idServicoBoleto = 10"));
        TfrmPesqBoleto w;
        w.show();
        auto *valor = get<ClickLabel>(&w, QStringLiteral("lbValor"));
        // A click with no list open leaves the caption unchanged.
        QTest::mouseClick(valor, Qt::LeftButton);
        QCOMPARE(verValor(w), QStringLiteral("Ver Valor"));
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"));
        QCOMPARE(boletos(w.zqBoleto), lista({5, 8}));
        // On the open list the click replaces the caption with the sum.
        QTest::mouseClick(valor, Qt::LeftButton);
        QCOMPARE(verValor(w), soma);
        // A new search restores the caption right away, even before settle.
        get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
        QCOMPARE(verValor(w), QStringLiteral("Ver Valor"));
    }

    // Rows by remittance status: "LIQUIDADO" green, "ENVIADO AO BANCO" grey,
    // anything else red (empty included); the amount with its mask; the
    // current row bold.
    void rowColours()
    {
        // A NULL status must fall into "anything else" and paint red.
        TestDb::exec(QStringLiteral("update servico_boleto set remessa = null where idServicoBoleto = 4"));
        TfrmPesqBoleto w;
        w.show();
        buscar(w, QString());
        auto *modelo = get<QTableView>(&w, QStringLiteral("dbGrid"))->model();
        const QStringList ids = boletos(w.zqBoleto);
        // The background of the given boleto's row, found by id since rows come in issue-date
        // order.
        auto fundo = [&](int id, int coluna = 0) {
            return modelo->index(int(ids.indexOf(QString::number(id))), coluna)
                .data(Qt::BackgroundRole)
                .value<QColor>();
        };
        // The first column, the amount and the untitled last column all carry the row colour.
        for (int coluna : {0, 6, 9}) {
            // LIQUIDADO is green, (0, 128, 0).
            QCOMPARE(fundo(1, coluna), QColor(0, 128, 0));
            // ENVIADO AO BANCO is grey, (200, 200, 200).
            QCOMPARE(fundo(2, coluna), QColor(200, 200, 200));
            // Any other status is pure red; boleto 4's NULL status is included.
            QCOMPARE(fundo(6, coluna), QColor(255, 0, 0));
            QCOMPARE(fundo(7, coluna), QColor(255, 0, 0));
            QCOMPARE(fundo(4, coluna), QColor(255, 0, 0));
        }
        // The amount uses the grid's mask, with a thousands dot and a decimal comma: 1535.5 shows
        // as "1.535,50".
        QCOMPARE(modelo->index(int(ids.indexOf(QStringLiteral("6"))), 6).data().toString(),
                 QStringLiteral("1.535,50"));
        // Row 2 becomes current: its font turns bold and the next row's does not.
        w.zqBoleto.moveTo(2);
        QVERIFY(modelo->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!modelo->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
        // The selected row is painted in its status colour, not the
        // selection's: a blank part of its cells shows it.
        auto *grade = get<QTableView>(&w, QStringLiteral("dbGrid"));
        // Focus so the view paints with its active selection.
        grade->setFocus();
        // The view's current index follows the list's current row.
        QCOMPARE(grade->selectionModel()->currentIndex().row(), 2);
        // The grid is rendered to an image, so the real painted pixels can be checked.
        const QImage imagem = grade->viewport()->grab().toImage();
        for (int r : {2, 3}) {
            const QRect celula = grade->visualRect(modelo->index(r, 0));
            // A pixel two pixels inside the right edge of column 0, at mid-height, is blank cell
            // area. It must show the status colour for the selected row as well as for the next
            // one.
            QCOMPARE(QColor(imagem.pixel(celula.right() - 2, celula.center().y())),
                     modelo->index(r, 0).data(Qt::BackgroundRole).value<QColor>());
        }
    }

    // Every column but the two names is wide enough for its values (in the
    // current row's bold) and its title at the window's opening size; the
    // amounts are right-aligned.
    void columnsFitTheirValues()
    {
        // Boleto 3 receives the longest status, an eight-digit amount and a late discharge time,
        // so the widest values are in the list.
        TestDb::exec(QStringLiteral("update servico_boleto set remessa = 'Débito de Tarifas/Custas', "
                                    "valor = 12345678.9, dataDescarga = '2019-12-31 23:59:58' "
                                    "where idServicoBoleto = 3"));
        TfrmPesqBoleto w;
        w.show();
        buscar(w, QString());
        auto *grade = get<QTableView>(&w, QStringLiteral("dbGrid"));
        QAbstractItemModel *modelo = grade->model();
        // Measured in bold because the current row is drawn bold, its widest rendering.
        QFont negrito = grade->font();
        negrito.setBold(true);
        const QFontMetrics medida(negrito);
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
            // The two name columns are left out of the width check.
            if (titulo == QLatin1String("Fantasia") || titulo == QLatin1String("Razao Social"))
                continue;
            int maior = medida.horizontalAdvance(titulo);
            for (int r = 0; r < modelo->rowCount(); ++r)
                maior = std::max(maior, medida.horizontalAdvance(modelo->index(r, c).data().toString()));
            // Six pixels of margin over the widest title or value must fit in each column at the
            // opening size.
            QVERIFY2(
                maior + 6 <= grade->columnWidth(c),
                qPrintable(QStringLiteral("%1: %2 > %3").arg(titulo).arg(maior).arg(grade->columnWidth(c))));
        }
        // The amount is column 6, as the header check confirms.
        const int valor = 6;
        QCOMPARE(modelo->headerData(valor, Qt::Horizontal).toString(), QStringLiteral("Valor"));
        // Amounts are right-aligned.
        QVERIFY(modelo->index(0, valor).data(Qt::TextAlignmentRole).value<int>() & Qt::AlignRight);
    }

    // ---- edit panel ------------------------------------------------------------------

    // A double click on an empty list says so; on a boleto it shows the
    // panel: "Alterar" saves the situation and status, "Fechar" does not.
    void editPanel_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("salva");
        // BitBtn2 is "Alterar".
        QTest::newRow("Alterar") << "BitBtn2" << true;
        // BitBtn5 is "Fechar".
        QTest::newRow("Fechar") << "BitBtn5" << false;
    }
    void editPanel()
    {
        QFETCH(QString, botao);
        QFETCH(bool, salva);
        // A known situation, so the panel's label and drop-down can be checked.
        TestDb::exec(
            QStringLiteral("update servico_boleto set situacao = 'NAO PAGO' where idServicoBoleto = 5"));
        TfrmPesqBoleto w;
        w.show();
        auto *grade = get<QTableView>(&w, QStringLiteral("dbGrid"));
        // A double click with no list open shows the message and no panel.
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList {QStringLiteral("Não ha boleto na lista.")});
        auto *painel = get<QGroupBox>(&w, QStringLiteral("pBoleto"));
        QVERIFY(!painel->isVisible());

        // Narrows the list to boleto 5 so it is row 0.
        type(get<QLineEdit>(&w, QStringLiteral("edtTitulo")), QStringLiteral("05"));
        abrirPainel(w);
        // The panel works on its own query in edit state.
        QCOMPARE(w.zqCadBoleto.state(), Query::State::Edit);
        QCOMPARE(get<QLabel>(&w, QStringLiteral("lbSituacaoBoleto"))->text(), QStringLiteral("NAO PAGO"));
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("dbSituacao"))->currentText(), QStringLiteral("NAO PAGO"));
        QCOMPARE(get<QComboBox>(&w, QStringLiteral("dbRemessa"))->currentText(), kEntregue);
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("dbVencimento"))->text(), QStringLiteral("15/03/2019"));
        // The amount is shown with a decimal comma: 128,67.
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("dbValor"))->text(), QStringLiteral("128,67"));
        // New values for both drop-downs; only "Alterar" writes them.
        escolher(get<QComboBox>(&w, QStringLiteral("dbSituacao")), QStringLiteral("PROTESTADO"));
        escolher(get<QComboBox>(&w, QStringLiteral("dbRemessa")), QStringLiteral("BAIXA"));
        get<QPushButton>(&w, botao)->click();
        settle(&w);
        // Either button hides the panel and closes its query.
        QVERIFY(!painel->isVisible());
        QVERIFY(!w.zqCadBoleto.isActive());
        QCOMPARE(boleto(5, QStringLiteral("situacao")),
                 salva ? QStringLiteral("PROTESTADO") : QStringLiteral("NAO PAGO"));
        QCOMPARE(boleto(5, QStringLiteral("remessa")), salva ? QStringLiteral("BAIXA") : kEntregue);
        // The list row shows the stored status without another search.
        QCOMPARE(column(w.zqBoleto, QStringLiteral("remessa")),
                 QStringList {salva ? QStringLiteral("BAIXA") : kEntregue});
    }

    // The edit panel belongs to the boleto it was opened on: the arrows step
    // its drop-downs and never move the hidden list, and "Imprimir" and
    // "Carta Anuencia" are that boleto's (its own barcode with its own
    // amount) even when the list's current row is another one.
    void panelKeepsItsBoleto()
    {
        // Captures the reports and their parameters sent through the shell's report object.
        Impressoes impressoes(shell->rvRelatorio());
        QVariantMap carta;
        // A handler that only keeps what "Carta Anuencia" hands over.
        Navegacao::registrar(Navegacao::kCartaAnuencia,
                             [&carta](QWidget *, const QVariantMap &dados) { carta = dados; });
        TfrmPesqBoleto w;
        w.show();
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"));
        QCOMPARE(boletos(w.zqBoleto), lista({5, 8, 10}));
        auto *remessa = get<QPushButton>(&w, QStringLiteral("btnRemessa"));
        // The button's place before the panel opens, to check the layout does not shift.
        const QPoint lugar = remessa->mapTo(&w, QPoint());
        abrirPainel(w);
        QApplication::processEvents();
        // The panel opens in the grid's place: nothing else moves.
        QCOMPARE(remessa->mapTo(&w, QPoint()), lugar);
        auto *situacao = get<QComboBox>(&w, QStringLiteral("dbSituacao"));
        // Sets a known starting value so the arrow key has a defined next item.
        escolher(situacao, QStringLiteral("NAO PAGO"));
        QTest::keyClick(situacao, Qt::Key_Down);
        // Down steps the drop-down: from NAO PAGO to PROTESTADO.
        QCOMPARE(situacao->currentText(), QStringLiteral("PROTESTADO"));
        QTest::keyClick(get<QComboBox>(&w, QStringLiteral("dbRemessa")), Qt::Key_Down);
        // The arrows stayed in the drop-downs: the list is still on its first row.
        QCOMPARE(w.zqBoleto.recNo(), 0);
        // Whatever moves the list meanwhile, the panel's boleto is printed.
        w.zqBoleto.last();
        // BitBtn3 is "Imprimir" and BitBtn7 is "Carta Anuencia"; both must still use boleto 5.
        get<QPushButton>(&w, QStringLiteral("BitBtn3"))->click();
        get<QPushButton>(&w, QStringLiteral("BitBtn7"))->click();
        QCOMPARE(impressoes.parametros.size(), 1);
        const Report::Params p = impressoes.parametros.first();
        // One report, for boleto 5, not the list's current boleto 10.
        QCOMPARE(p.value(QStringLiteral("numdocumento")), QStringLiteral("5"));
        QCOMPARE(p.value(QStringLiteral("codbarra")), boleto(5, QStringLiteral("codBarra")));
        QCOMPARE(p.value(QStringLiteral("valor")), QStringLiteral("128,67"));
        // The amount inside the barcode: characters 9 to 18 read "0000012867", the panel's 128,67
        // in cents padded to ten digits.
        QCOMPARE(p.value(QStringLiteral("codbarra")).mid(9, 10), QStringLiteral("0000012867"));
        QCOMPARE(carta.value(Navegacao::kNumTitulo).toInt(), 5);
        // The letter gets boleto 5's own CPF.
        QCOMPARE(carta.value(Navegacao::kCnpjCpf).toString(), QStringLiteral("12345678909"));
        // With the panel closed the arrows move the list again.
        get<QPushButton>(&w, QStringLiteral("BitBtn5"))->click();
        w.zqBoleto.first();
        QTest::keyClick(get<QLineEdit>(&w, QStringLiteral("edtBusca")), Qt::Key_Down);
        // From the first row, one Down reaches row 1.
        QCOMPARE(w.zqBoleto.recNo(), 1);
    }

    // "Imprimir": "boletotipo.rav" with the sixteen parameters of the panel's
    // boleto (its stored amount) and the instruction lines. These boletos were
    // issued before their instructions were stored: they get the description
    // every boleto started with (the service's status is not an instruction).
    void reprint_data()
    {
        QTest::addColumn<QString>("numero");
        // The exact parameter map the report must receive.
        QTest::addColumn<Report::Params>("params");
        const QString cedente
            = QStringLiteral("CORPO DE BOMBEIROS DE TREMONTE-FENDAVO CNPJ 98.765.432/0001-10");
        const QString endereco
            = QStringLiteral("RUA DAS ACACIAS, N° 15, CENTRO - TREMONTE/QZ - CEP 99990000");
        QTest::newRow("inspection fee, CPF")
            << "05"
            << Report::Params {
                   {"siapi", "201900022222"},
                   {"linha", "00190.00009 07300.215006 00000.005173 1 78290000012867"},
                   {"nomecedente", cedente},
                   {"nomesacado", "JOAO BATISTA FERREIRA - 123.456.789-09"},
                   {"nossonumero", "73002150000000005"},
                   {"numdocumento", "5"},
                   {"vencimento", "15/03/2019"},
                   {"datadocumento", "13/02/2019"},
                   {"valor", "128,67"},
                   {"enderecocedente", endereco},
                   {"tipoboleto", "TAXA DE VISTORIA CBMQZ"},
                   {"instrucoes",
                    "BAR DO JOAO\nPROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO\n"
                    "TAXA VISTORIA CORPO DE BOMBEIROS\n\n\nRETIRAR TAXA TPI EM: www.tpi.qz.gov.br\n"
                    "RETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788\n"},
                   {"endereco01", "RUA 7, 88 - SETOR AEROPORTO"},
                   {"endereco02", "99990210 - TREMONTE - 123.456.789-09"},
                   {"codbarra", "00191782900000128670000007300215000000000517"},
                   {"fantasia", "BAR DO JOAO"}};
        // A CNPJ holder, with the local name leading the instruction lines.
        QTest::newRow("project analysis, CNPJ")
            << "07"
            << Report::Params {
                   {"siapi", "ANAL. PROJ"},
                   {"linha", "00190.00009 07300.215006 00000.007179 1 79020000012867"},
                   {"nomecedente", cedente},
                   {"nomesacado", "FARMACIA VIDA E SAUDE EIRELI - 66.777.888/0001-81"},
                   {"nossonumero", "73002150000000007"},
                   {"numdocumento", "7"},
                   {"vencimento", "27/05/2019"},
                   {"datadocumento", "26/04/2019"},
                   {"valor", "128,67"},
                   {"enderecocedente", endereco},
                   {"tipoboleto", "TAXA A. DE PROJETO"},
                   {"instrucoes",
                    "DROGARIA VIDA\nPROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO\nTAXA DE ANALISE DE PROJETO\n\n\n"
                    "RETIRAR TAXA TPI EM: www.tpi.qz.gov.br\nRETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788\n"},
                   {"endereco01", "AVENIDA CENTRAL, 510 - CENTRO"},
                   {"endereco02", "99990100 - TREMONTE - 66.777.888/0001-81"},
                   {"codbarra", "00191790200000128670000007300215000000000717"},
                   {"fantasia", "DROGARIA VIDA"}};
        // Boleto 13 has no establishment: the name fields are blank and only the separators remain
        // in nomesacado and endereco02.
        QTest::newRow("no establishment")
            << "13"
            << Report::Params {
                   {"siapi", "201700099999"},
                   {"linha", "00190.00009 07300.215006 00000.013177 6 77860000025000"},
                   {"nomecedente", cedente},
                   {"nomesacado", " - "},
                   {"nossonumero", "73002150000000013"},
                   {"numdocumento", "13"},
                   {"vencimento", "31/01/2019"},
                   {"datadocumento", "01/01/2018"},
                   {"valor", "250,00"},
                   {"enderecocedente", endereco},
                   {"tipoboleto", "TAXA DE VISTORIA CBMQZ"},
                   {"instrucoes",
                    "\nPROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO\nTAXA VISTORIA CORPO DE BOMBEIROS\n\n\n"
                    "RETIRAR TAXA TPI EM: www.tpi.qz.gov.br\n"
                    "RETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788\n"},
                   {"endereco01", ""},
                   {"endereco02", " -  - "},
                   {"codbarra", "00196778600000250000000007300215000000001317"},
                   {"fantasia", ""}};
    }
    void reprint()
    {
        QFETCH(QString, numero);
        QFETCH(Report::Params, params);
        Impressoes impressoes(shell->rvRelatorio());
        TfrmPesqBoleto w;
        w.show();
        // Typed so the wanted boleto is the only row.
        type(get<QLineEdit>(&w, QStringLiteral("edtTitulo")), numero);
        abrirPainel(w);
        get<QPushButton>(&w, QStringLiteral("BitBtn3"))->click();
        // Exactly one report, "boletotipo", is printed.
        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("boletotipo")});
        // Sixteen keys, so an extra or missing parameter fails even when the others match.
        QCOMPARE(impressoes.parametros.first().size(), 16);
        QCOMPARE(impressoes.parametros.first(), params);
        // The instruction lines are also the record list's.
        QCOMPARE(w.registros().join(QLatin1Char('\n')) + QLatin1Char('\n'),
                 params.value(QStringLiteral("instrucoes")));
    }

    // "Carta Anuencia": disabled without the letter window; with it, the
    // boleto's establishment, title, amount, due date and the moment are
    // handed over; a closed list gives "Defina o boleto.".
    void letterOfConsent()
    {
        {
            // Built while no letter handler is registered (cleanup removes any); its scope ends
            // before the handler below exists.
            TfrmPesqBoleto semCarta;
            QVERIFY(!get<QPushButton>(&semCarta, QStringLiteral("BitBtn7"))->isEnabled());
        }
        QVariantMap recebido;
        int aberturas = 0;
        // Counts the openings so a refused click can be told apart.
        Navegacao::registrar(Navegacao::kCartaAnuencia, [&](QWidget *, const QVariantMap &dados) {
            recebido = dados;
            ++aberturas;
        });
        TfrmPesqBoleto w;
        w.show();
        auto *carta = get<QPushButton>(&w, QStringLiteral("BitBtn7"));
        QVERIFY(carta->isEnabled());
        // Boleto 10, alone in the list.
        type(get<QLineEdit>(&w, QStringLiteral("edtTitulo")), QStringLiteral("10"));
        abrirPainel(w);
        carta->click();
        QCOMPARE(aberturas, 1);
        QCOMPARE(recebido.value(Navegacao::kCnpjCpf).toString(), QStringLiteral("10111213000144"));
        QCOMPARE(recebido.value(Navegacao::kNumTitulo).toInt(), 10);
        // Amount, due date and the moment are handed over as typed values, not text.
        QCOMPARE(recebido.value(Navegacao::kValorTitulo).toDouble(), 114.7);
        QCOMPARE(recebido.value(Navegacao::kVencimentoTitulo).toDate(), QDate(2019, 8, 20));
        // The moment comes from the installed clock.
        QCOMPARE(recebido.value(Navegacao::kDataServico).toDateTime(), kAgora);
        // The list closes under the panel.
        get<QCheckBox>(&w, QStringLiteral("ckRemessa"))->click();
        // A closed list refuses: the handler is not called again and one message is shown.
        carta->click();
        QCOMPARE(aberturas, 1);
        QCOMPARE(m_messages->texts(), QStringList {QStringLiteral("Defina o boleto.")});
    }

    // ---- removal ---------------------------------------------------------------------

    // The permission first (even on an empty list), then a boleto listed, then
    // its status "GERADA", then Yes.
    void removal_data()
    {
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<QString>("numero"); // typed in the number box; "" = empty list
        // -1 queues no answer, so an unexpected question fails the test.
        QTest::addColumn<int>("resposta"); // -1 no question expected, 0 No, 1 Yes
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("removido");
        const QString recusa = QStringLiteral("Usuario sem permissao.");
        // The permission is checked before anything else, even the empty list.
        QTest::newRow("no permission, empty list") << "N"
                                                   << "" << -1 << recusa << false;
        QTest::newRow("no permission, GERADA") << "N"
                                               << "07" << -1 << recusa << false;
        // Only upper-case "S" grants removal.
        QTest::newRow("lower-case s") << "s"
                                      << "07" << -1 << recusa << false;
        QTest::newRow("empty list") << "S"
                                    << "" << -1 << "Nenhum boleto Selecionado." << false;
        // Only GERADA boletos can be removed.
        QTest::newRow("BOLETO ENTREGUE") << "S"
                                         << "05" << -1 << "Este boleto nao pode ser removido." << false;
        QTest::newRow("LIQUIDADO") << "S"
                                   << "01" << -1 << "Este boleto nao pode ser removido." << false;
        // No keeps the boleto.
        QTest::newRow("GERADA, No") << "S"
                                    << "07" << 0 << "Deseja mesmo Remover?" << false;
        QTest::newRow("GERADA, Yes") << "S"
                                     << "07" << 1 << "Deseja mesmo Remover?" << true;
    }
    void removal()
    {
        QFETCH(QString, permissao);
        QFETCH(QString, numero);
        QFETCH(int, resposta);
        QFETCH(QString, mensagem);
        QFETCH(bool, removido);
        // Logs in again with this row's permission, replacing the one from init.
        login(permissao);
        TfrmPesqBoleto w;
        w.show();
        if (!numero.isEmpty())
            type(get<QLineEdit>(&w, QStringLiteral("edtTitulo")), numero);
        // An answer is queued only where the question is expected.
        if (resposta >= 0)
            m_messages->answer(resposta == 1);
        // BitBtn6 is the removal button.
        get<QPushButton>(&w, QStringLiteral("BitBtn6"))->click();
        settle(&w);
        // Exactly one text: the refusal or the question.
        QCOMPARE(m_messages->texts(), QStringList {mensagem});
        // 13 boletos at the start; 12 after a removal.
        QCOMPARE(count(QStringLiteral("servico_boleto")), removido ? 12 : 13);
        // After a removal the list no longer holds the boleto; otherwise it still lists it (toInt
        // turns "07" into "7").
        if (!numero.isEmpty())
            QCOMPARE(boletos(w.zqBoleto),
                     removido ? QStringList() : QStringList {QString::number(numero.toInt())});
    }

    // A list older than the row: a boleto delivered meanwhile is not removed.
    void removalChecksTheStoredStatus()
    {
        TfrmPesqBoleto w;
        w.show();
        // The list is read while boleto 7 is still GERADA.
        type(get<QLineEdit>(&w, QStringLiteral("edtTitulo")), QStringLiteral("07"));
        // The stored row changes after the list was read.
        TestDb::exec(QStringLiteral(
            "update servico_boleto set remessa = 'BOLETO ENTREGUE' where idServicoBoleto = 7"));
        // The question is asked from the listed status, so a Yes is queued.
        m_messages->answerYes();
        get<QPushButton>(&w, QStringLiteral("BitBtn6"))->click();
        settle(&w);
        // After Yes the stored status is checked again and the removal refused.
        QCOMPARE(m_messages->texts(),
                 (QStringList {QStringLiteral("Deseja mesmo Remover?"),
                               QStringLiteral("Este boleto nao pode ser removido.")}));
        // Still 13 boletos.
        QCOMPARE(count(QStringLiteral("servico_boleto")), 13);
    }

    // ---- remittance ------------------------------------------------------------------

    // Nothing is built without a list or without the status filter on
    // "BOLETO ENTREGUE".
    void remittanceNeedsTheDeliveredList_data()
    {
        QTest::addColumn<QString>("filtros");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        const QString filtro = QStringLiteral("A opção Situacao deve estar em BOLETO ENTREGUE");
        // No filter and no list: nothing to build.
        QTest::newRow("closed list") << ""
                                     << ""
                                     << "Defina a cobrança";
        // Filters ticked but no search run: the list is still closed, so the same message.
        QTest::newRow("closed list, filter on") << "remessa=BOLETO ENTREGUE;ordem=rbValor"
                                                << ""
                                                << "Defina a cobrança";
        // A list open by number, but without the delivered filter.
        QTest::newRow("no filter") << ""
                                   << "05" << filtro;
        QTest::newRow("another status") << "remessa=GERADA"
                                        << "07" << filtro;
    }
    void remittanceNeedsTheDeliveredList()
    {
        QFETCH(QString, filtros);
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        TfrmPesqBoleto w;
        w.show();
        ligar(w, filtros);
        if (!numero.isEmpty())
            type(get<QLineEdit>(&w, QStringLiteral("edtTitulo")), numero);
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        QCOMPARE(m_messages->texts(), QStringList {mensagem});
        // No record is built in any of these cases.
        QVERIFY(w.registros().isEmpty());
        // The single boleto already ENVIADA AO BANCO in the fixture is the only one.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("remessa = 'ENVIADA AO BANCO'")), 1);
    }

    // Boletos that cannot be written: every warning in one message, no file
    // offered and nothing marked.
    void remittanceRefusal()
    {
        // Boletos 5 and 8: establishments 6 and 9.
        TestDb::exec(QStringLiteral("update cliente set CLIENTE_CEP = '9999021' where CLIENTE_CODIGO = 6"));
        TestDb::exec(QStringLiteral("update cliente set CLIENTE_CEP = '999970001' where CLIENTE_CODIGO = 9"));
        // The view hands the seven-digit postal code over unchanged.
        QCOMPARE(stored(QStringLiteral("servico_boleto_vw"), QStringLiteral("cep"),
                        QStringLiteral("idServicoBoleto = 5")),
                 QStringLiteral("9999021"));
        TfrmPesqBoleto w;
        w.show();
        // Boleto 10 has a valid establishment, yet its presence does not let the others through.
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"));
        QCOMPARE(boletos(w.zqBoleto), lista({5, 8, 10}));
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        // All warnings arrive in one message, one line per refused boleto.
        const QStringList textos = m_messages->texts();
        QCOMPARE(textos.size(), 1);
        const QStringList avisos = textos.first().split(QLatin1Char('\n'));
        QCOMPARE(avisos.size(), 2);
        // Each line starts with a number and the establishment's name.
        QVERIFY2(avisos.at(0).startsWith(QLatin1String("239JOAO BATISTA FERREIRA")),
                 qPrintable(avisos.at(0)));
        QVERIFY2(avisos.at(1).startsWith(QLatin1String("241OFICINA MECANICA")), qPrintable(avisos.at(1)));
        for (const QString &aviso : avisos)
            QVERIFY(aviso.endsWith(QLatin1String("Sequimento Q Fora do numero de digitos: 240")));
        // No file is built, so no save dialog and no marking question are queued or asked.
        QVERIFY(w.registros().isEmpty());
        // All three boletos stay BOLETO ENTREGUE.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("remessa = 'BOLETO ENTREGUE'")), 3);
    }

    // The two questions and the save dialog: the details only on Yes, the
    // file only when a name is chosen; the marking question only once a file
    // with the boletos is written, and on Yes exactly the listed boletos
    // marked sent (the third one, beyond the limit, stays). Without such a
    // file nothing is marked and the operator is told why.
    void remittance_data()
    {
        QTest::addColumn<bool>("gerar");
        QTest::addColumn<bool>("salvar");
        // Only used when the marking question is asked.
        QTest::addColumn<bool>("marcar"); // the answer, when asked
        // Records expected. With the details, 10 = 2 headers + 3 segments × 2 boletos + 2
        // trailers; without them, 2.
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("mensagem");
        const QString nadaGravado = QStringLiteral(
            "Nenhum arquivo de remessa foi gravado. Os boletos listados continuam em BOLETO ENTREGUE e irão na próxima remessa.");
        // Every answer Yes: a file of 10 records and both boletos marked.
        QTest::newRow("all yes") << true << true << true << 10 << "";
        QTest::newRow("saved, not marked") << true << true << false << 10 << "";
        // A file is written but holds no boleto, so the marking question is never asked and the
        // operator is told why.
        QTest::newRow("headers only: never marked")
            << false << true << true << 2
            << "O arquivo gravado não leva nenhum boleto. Os boletos listados continuam em BOLETO ENTREGUE e irão na próxima remessa.";
        QTest::newRow("dialog cancelled: never marked") << true << false << true << 10 << nadaGravado;
        QTest::newRow("nothing") << false << false << false << 2 << nadaGravado;
    }
    void remittance()
    {
        QFETCH(bool, gerar);
        QFETCH(bool, salvar);
        QFETCH(bool, marcar);
        QFETCH(int, linhas);
        QFETCH(QString, mensagem);
        // The marking question comes only when details were built and a file name chosen.
        const bool perguntaMarcar = gerar && salvar;
        // When it is not asked, nothing can be marked, whatever the row says.
        marcar = marcar && perguntaMarcar;
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("remessa.txt"));
        // An existing file is replaced.
        {
            QFile antigo(caminho);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo\r\n");
        }
        TfrmPesqBoleto w;
        w.show();
        // The limit 2 lists 5 and 8, leaving boleto 10 out.
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"), QStringLiteral("2"));
        QCOMPARE(boletos(w.zqBoleto), lista({5, 8}));
        // The current row is boleto 8. The marking must still take both listed boletos.
        w.zqBoleto.last();
        // Answers are queued in the order they are asked: details, file dialog, marking.
        m_messages->answer(gerar);
        m_messages->answerFile(salvar ? caminho : QString());
        if (perguntaMarcar)
            m_messages->answer(marcar);
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        settle(&w);
        QStringList perguntas {QStringLiteral("Deseja Gerar Remessa?")};
        if (perguntaMarcar)
            perguntas << QStringLiteral("Deseja como Remessa Gerada?");
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Question), perguntas);
        // The save dialog is offered once even when the details were refused.
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Message),
                 mensagem.isEmpty() ? QStringList() : QStringList {mensagem});

        const QStringList registros = w.registros();
        QCOMPARE(registros.size(), linhas);
        for (const QString &r : registros)
            QCOMPARE(r.size(), 240);
        if (gerar) {
            // Record 2 is boleto 5's segment P. Characters 44 to 53 hold the boleto number padded
            // to ten digits.
            QCOMPARE(registros.at(2).mid(13, 1), QStringLiteral("P"));
            QCOMPARE(registros.at(2).mid(44, 10), QStringLiteral("0000000005"));
            // Record 5 (2 + 3) opens boleto 8's segments.
            QCOMPARE(registros.at(5).mid(44, 10), QStringLiteral("0000000008"));
        }
        // The first header carries the generation moment from the clock: day, month, year, hour,
        // minute and second as "10092019142530".
        QCOMPARE(registros.first().mid(143, 14), QStringLiteral("10092019142530"));
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray conteudo = arquivo.readAll();
        if (salvar) {
            // Ten records × 242 bytes = 2420 bytes, each with CR LF.
            QCOMPARE(conteudo.size(), qsizetype(linhas) * 242);
            QCOMPARE(QString::fromLatin1(conteudo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                     registros);
        } else {
            // A cancelled dialog leaves the old file as it was.
            QCOMPARE(conteudo, QByteArray("antigo\r\n"));
        }
        const QString esperado = marcar ? QStringLiteral("ENVIADA AO BANCO") : kEntregue;
        for (int id : {5, 8}) {
            QCOMPARE(boleto(id, QStringLiteral("remessa")), esperado);
            QCOMPARE(boleto(id, QStringLiteral("dataRemessa")),
                     marcar ? QStringLiteral("10/09/2019 14:25:30") : QString());
        }
        // Boleto 10 was beyond the limit and is never marked.
        QCOMPARE(boleto(10, QStringLiteral("remessa")), kEntregue);
        // The list is read again: marked boletos leave the filter.
        QCOMPARE(boletos(w.zqBoleto), marcar ? lista({10}) : lista({5, 8}));
    }

    // The answer to the marking's COMMIT is lost: when the server had
    // committed, the boletos are marked and nothing is reported; when the
    // COMMIT never arrived, none is marked and the operator is told.
    void remittanceMarkingLostAnswer_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("marcados");
        // The server committed but its answer was lost: the marking stands and no error is shown.
        QTest::newRow("the server committed") << int(ProxyCorte::Corte::RespostaPerdida) << true;
        // The COMMIT itself was lost: nothing is marked and one error is shown.
        QTest::newRow("the commit never arrived") << int(ProxyCorte::Corte::CommitPerdido) << false;
    }
    void remittanceMarkingLostAnswer()
    {
        QFETCH(int, corte);
        QFETCH(bool, marcados);
        ProxyCorte proxy(Connection::shared().settings());
        // The shared connection goes through the proxy for this test only.
        CompartilhadaPeloProxy peloProxy(proxy);
        QTemporaryDir pasta;
        TfrmPesqBoleto w;
        w.show();
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"), QStringLiteral("2"));
        QCOMPARE(boletos(w.zqBoleto), lista({5, 8}));
        m_messages->answerYes();
        m_messages->answerFile(pasta.filePath(QStringLiteral("remessa.txt")));
        m_messages->answerYes();
        // Armed with this row's kind of cut before the click.
        proxy.armar(1, static_cast<ProxyCorte::Corte>(corte));
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        // Checked before disarming, so the cut really happened during the click.
        QVERIFY(proxy.cortou());
        // Disarmed before settle, so anything the window still does reaches the server.
        proxy.desarmar();
        settle(&w);
        // Both questions were asked, so the file was written before the marking.
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Question).size(), 2);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Error).size(), marcados ? 0 : 1);
        for (int id : {5, 8})
            QCOMPARE(boleto(id, QStringLiteral("remessa")),
                     marcados ? QStringLiteral("ENVIADA AO BANCO") : kEntregue);
    }

    // A character the bank's file cannot hold goes as "?", and the operator
    // is told which boleto had it before choosing to write the file.
    void remittanceNamesReplacedCharacters()
    {
        // "Ł" is outside Latin-1, the file's character set.
        TestDb::exec(QStringLiteral(
            "update cliente set CLIENTE_RAZAO_SOCIAL = 'JOAO ŁUKASZ FERREIRA' where CLIENTE_CODIGO = 6"));
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("remessa.txt"));
        TfrmPesqBoleto w;
        w.show();
        // The limit 1 lists boleto 5 alone.
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"), QStringLiteral("1"));
        QCOMPARE(boletos(w.zqBoleto), lista({5}));
        m_messages->answerYes();
        m_messages->answerFile(caminho);
        // Marking is declined so only the file is looked at.
        m_messages->answerNo();
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        settle(&w);
        const QStringList mensagens = m_messages->texts(ScriptedMessages::Kind::Message);
        QCOMPARE(mensagens.size(), 1);
        // The one message names the boleto and begins its name.
        QVERIFY2(mensagens.first().startsWith(QStringLiteral("Boleto 5 (JOAO ")),
                 qPrintable(mensagens.first()));
        // The message does not stop the save: both questions and the dialog still come.
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Question).size(), 2);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QList<QByteArray> registros = arquivo.readAll().split('\n');
        // The fourth record, right after the boleto's segment P, holds the name at characters 33
        // to 52 with "?" in place of the unsupported letter.
        QCOMPARE(registros.value(3).mid(33, 20), QByteArray("JOAO ?UKASZ FERREIRA"));
    }

    // The marking is one transaction: a boleto that cannot be marked leaves
    // every listed boleto as it was, and the operator is told the file was
    // written.
    void remittanceMarksAllOrNone()
    {
        // Refuses only boleto 8's marking. Boleto 5 is updated first, so the rollback must undo a
        // change already made.
        TestDb::exec(QStringLiteral(
            "create trigger falha_marcacao before update on servico_boleto for each row begin if NEW.idServicoBoleto = 8 and NEW.remessa = 'ENVIADA AO BANCO' then signal sqlstate '45000' set message_text = 'falha na marcacao'; end if; end"));
        // Drops the trigger when the test leaves, even if an earlier check fails.
        struct Remover
        {
            ~Remover() { TestDb::exec(QStringLiteral("drop trigger if exists falha_marcacao")); }
        } remover;
        QTemporaryDir pasta;
        TfrmPesqBoleto w;
        w.show();
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"));
        QCOMPARE(boletos(w.zqBoleto), lista({5, 8, 10}));
        m_messages->answerYes();
        m_messages->answerFile(pasta.filePath(QStringLiteral("remessa.txt")));
        m_messages->answerYes();
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        settle(&w);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Question).size(), 2);
        const QStringList erros = m_messages->texts(ScriptedMessages::Kind::Error);
        QCOMPARE(erros.size(), 1);
        // The error carries the server's own text.
        QVERIFY2(erros.first().contains(QLatin1String("falha na marcacao")), qPrintable(erros.first()));
        // The file was still written.
        QVERIFY(QFile::exists(pasta.filePath(QStringLiteral("remessa.txt"))));
        // All three stay BOLETO ENTREGUE: boleto 5's update was rolled back with 8's.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("remessa = 'BOLETO ENTREGUE'")), 3);
        // No dataRemessa is left set beyond those of servico_boleto_demo.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("dataRemessa is not null")),
                 count(QStringLiteral("servico_boleto_demo"), QStringLiteral("dataRemessa is not null")));
        // The shared connection is back in auto-commit: a later change stands.
        TestDb::exec(QStringLiteral("drop trigger falha_marcacao"));
        // A second remittance after the trigger is gone.
        m_messages->answerYes();
        m_messages->answerFile(pasta.filePath(QStringLiteral("remessa2.txt")));
        m_messages->answerYes();
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        settle(&w);
        // Counts accumulate: four questions and two save dialogs over both runs.
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::Question).size(), 4);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::SaveFile).size(), 2);
        // 4 = the one boleto already sent + the three just marked. This shows the shared
        // connection commits again after the failed transaction.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("remessa = 'ENVIADA AO BANCO'")), 4);
    }

    // ---- return file -----------------------------------------------------------------

    // Each segment T, in file order, sets its boleto's situation and status;
    // unknown numbers change nothing; the list shows the boletos of the run.
    // A number that is not ten digits stops the run there.
    void returnFile_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        // "id=text": the status after the run, and the situation too unless the text is BOLETO
        // ENTREGUE.
        QTest::addColumn<QStringList>("situacoes"); // "id=text" after the run
        QTest::addColumn<QStringList>("rows"); // the final list, sorted
        QTest::addColumn<QString>("erro"); // start of the error report, if any
        // 15 is unknown and changes nothing; code 06 paid 5, code 02 sent 8; boleto 10 is
        // untouched.
        QTest::newRow("two boletos with their segments U")
            << arquivoRetorno({"H", "T02:15", "U", "T06:5", "U", "T02:8", "U", "9"})
            << QStringList {"5=LIQUIDADO", "8=ENVIADO AO BANCO", "10=" + kEntregue} << lista({5, 8}) << "";
        // Code 17 pays, an unmapped code such as 04 is written as the code itself, 28 gives the
        // tariff status, and 999 is unknown.
        QTest::newRow("codes 17, 04, 28 and an unknown number")
            << arquivoRetorno({"H", "T17:10", "T04:12", "T28:9", "T06:999"})
            << QStringList {"10=LIQUIDADO", "12=04", "9=Débito de Tarifas/Custas"} << lista({9, 10, 12})
            << "";
        // Two lines for boleto 7: the later one wins.
        QTest::newRow("the last line decides")
            << arquivoRetorno({"H", "T02:7", "T06:7"}) << QStringList {"7=LIQUIDADO"} << lista({7}) << "";
        // The byte-order mark before the header is ignored.
        QTest::newRow("saved with a byte-order mark") << "\xEF\xBB\xBF" + arquivoRetorno({"H", "T06:5"})
                                                      << QStringList {"5=LIQUIDADO"} << lista({5}) << "";
        QTest::newRow("a bad number stops the run")
            << arquivoRetorno({"H", "T06:5", "T02:00000X0008", "T06:10"})
            << QStringList {"5=LIQUIDADO", "8=" + kEntregue, "10=" + kEntregue} << lista({5}) << "Linha 3 ";
        QTest::newRow("a signed number stops the run")
            << arquivoRetorno({"H", "T06:5", "T02:-000000008", "T06:10"})
            << QStringList {"5=LIQUIDADO", "8=" + kEntregue, "10=" + kEntregue} << lista({5}) << "Linha 3 ";
    }
    void returnFile()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QStringList, situacoes);
        QFETCH(QStringList, rows);
        QFETCH(QString, erro);
        TfrmPesqBoleto w;
        w.show();
        // abrirRetorno writes the file and runs it to the end.
        abrirRetorno(w, arquivo);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::OpenFile).size(), 1);
        const QStringList erros = m_messages->texts(ScriptedMessages::Kind::Error);
        if (erro.isEmpty()) {
            QCOMPARE(erros, QStringList());
        } else {
            QCOMPARE(erros.size(), 1);
            QVERIFY2(erros.first().startsWith(erro), qPrintable(erros.first()));
        }
        // The record list holds one entry per return line found in the file.
        QCOMPARE(w.registros().size(), LinhasRetorno(arquivo).size());
        for (const QString &s : situacoes) {
            const int id = s.section(QLatin1Char('='), 0, 0).toInt();
            const QString texto = s.section(QLatin1Char('='), 1);
            QCOMPARE(boleto(id, QStringLiteral("remessa")), texto);
            // Boletos expected untouched get no check of situation or stamp.
            if (texto != kEntregue) {
                QCOMPARE(boleto(id, QStringLiteral("situacao")), texto);
                // The stamp is the clock's moment.
                QCOMPARE(boleto(id, QStringLiteral("atualizacao")), QStringLiteral("10/09/2019 14:25:30"));
            }
        }
        QCOMPARE(sorted(boletos(w.zqBoleto)), rows);
        QCOMPARE(w.total(), QString::number(rows.size()));
        // Exactly the listed boletos carry this run's stamp.
        QCOMPARE(
            count(QStringLiteral("servico_boleto"), QStringLiteral("atualizacao = '2019-09-10 14:25:30'")),
            rows.size());
        // The "Aguarde" progress dialog, if one was made, is hidden once the run ends.
        QVERIFY(!w.findChild<QProgressDialog *>(QStringLiteral("Aguarde"))
                || !w.findChild<QProgressDialog *>(QStringLiteral("Aguarde"))->isVisible());
        // The run's own connection is gone with it.
        QCOMPARE(conexoesDoRetorno(), QStringList());
    }

    // A file that is not our bank's return for our agreement, or that holds
    // no segment T, is said so before anything is applied or recorded.
    void refusedFile_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("mensagem"); // part of the one message
        // Headers that differ from the default in one field each.
        ArquivoRetorno::Cabecalho banco;
        banco.banco = "341";
        QTest::newRow("another bank") << arquivoRetorno({"H", "T06:5", "T02:8"}, banco) << "\"341\"";
        ArquivoRetorno::Cabecalho convenio;
        convenio.convenio = "001234567";
        QTest::newRow("another agreement")
            << arquivoRetorno({"H", "T06:5", "T02:8"}, convenio) << "\"001234567\"";
        ArquivoRetorno::Cabecalho remessa;
        // Code '1' marks a remittance, not a return.
        remessa.codigo = '1';
        QTest::newRow("a remittance") << arquivoRetorno({"H", "T06:5"}, remessa) << "remessa";
        // Without "H" the first record is a segment T.
        QTest::newRow("no file header") << arquivoRetorno({"T06:5", "T02:8"}) << "cabeçalho";
        QTest::newRow("empty file") << QByteArray() << "vazio";
        // A valid header and trailer but no segment T.
        QTest::newRow("no segment T")
            << arquivoRetorno({"H", "U", "9"}) << "Nenhuma linha de retorno encontrada no arquivo.";
    }
    void refusedFile()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, mensagem);
        // Snapshot of every boleto's return columns.
        const QString antes = estadoDosBoletos();
        TfrmPesqBoleto w;
        w.show();
        abrirRetorno(w, arquivo);
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::OpenFile).size(), 1);
        const QStringList textos = m_messages->take();
        // A single text carries the refusal.
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().contains(mensagem), qPrintable(textos.first()));
        // The no-segment message is checked in full.
        if (mensagem.startsWith(QLatin1String("Nenhuma")))
            QCOMPARE(textos.first(), mensagem);
        // Nothing applied.
        QCOMPARE(estadoDosBoletos(), antes);
        // The fixture's 4 records only: the refused file is not recorded.
        QCOMPARE(count(QStringLiteral("retorno_arquivo")), 4);
        // The list is not opened.
        QVERIFY(!w.zqBoleto.isActive());
    }

    // A cancelled dialog applies nothing: the record list keeps the
    // remittance just built, and the list stays as it was.
    void returnAfterACancelledDialog()
    {
        TfrmPesqBoleto w;
        w.show();
        buscar(w, QStringLiteral("remessa=BOLETO ENTREGUE"));
        // A remittance is built with the save dialog cancelled, so the record list holds its
        // records.
        m_messages->answerYes();
        m_messages->answerFile(QString());
        m_messages->answerNo();
        get<QPushButton>(&w, QStringLiteral("btnRemessa"))->click();
        // 13 = 2 headers + 3 segments × 3 boletos + 2 trailers.
        QCOMPARE(w.registros().size(), 13);
        const QStringList listados = boletos(w.zqBoleto);
        QCOMPARE(listados.size(), 3);
        m_messages->take();
        const QString antes = estadoDosBoletos();
        // The open dialog is cancelled too.
        m_messages->answerFile(QString());
        get<QPushButton>(&w, QStringLiteral("BitBtn4"))->click();
        settle(&w);
        // Only the dialog's text: no message follows.
        QCOMPARE(m_messages->take(), QStringList {QString()});
        // The remittance's records are kept.
        QCOMPARE(w.registros().size(), 13);
        QCOMPARE(boletos(w.zqBoleto), listados);
        QCOMPARE(estadoDosBoletos(), antes);
        // Still only the fixture's records.
        QCOMPARE(count(QStringLiteral("retorno_arquivo")), 4);
    }

    // An older file run after a newer one never takes a paid boleto out of
    // "LIQUIDADO"; the lines passed over are counted in one message, and
    // the list shows only the boletos the run wrote.
    void paidBoletoStaysPaid()
    {
        TfrmPesqBoleto w;
        w.show();
        ArquivoRetorno::Cabecalho novo;
        // The newer file, generated on 10/09 at 06:00, with sequence 8.
        novo.geracao = QDateTime(QDate(2019, 9, 10), QTime(6, 0));
        novo.sequencia = 8;
        // Pays 8 and changes 12.
        abrirRetorno(w, arquivoRetorno({"H", "T06:8", "T02:12"}, novo));
        QCOMPARE(m_messages->take(), QStringList {QString()});
        QCOMPARE(boleto(8, QStringLiteral("remessa")), QStringLiteral("LIQUIDADO"));

        // One hour later, so this run's stamps read 15:25:30.
        m_clock.set(kAgora.addSecs(3600));
        ArquivoRetorno::Cabecalho velho;
        // An older file, generated on 02/09, with sequence 7.
        velho.geracao = QDateTime(QDate(2019, 9, 2), QTime(6, 0));
        velho.sequencia = 7;
        // 8 was paid by the newer file, 3 long ago; 1 is paid again (the
        // same status is written); 12 and 5 move on.
        abrirRetorno(w, arquivoRetorno({"H", "T02:8", "T09:12", "T02:3", "T17:1", "T03:5"}, velho));
        QCOMPARE(m_messages->take(),
                 (QStringList {QString(),
                               QStringLiteral("2 linhas do arquivo de retorno foram desconsideradas "
                                              "porque o boleto já estava LIQUIDADO.")}));
        // Boleto 8 keeps the first run's stamp, 14:25:30.
        QCOMPARE(boleto(8, QStringLiteral("concat(situacao, '|', remessa, '|', atualizacao)")),
                 QStringLiteral("LIQUIDADO|LIQUIDADO|2019-09-10 14:25:30"));
        // Boleto 3 keeps its stamp from 2018.
        QCOMPARE(boleto(3, QStringLiteral("concat(situacao, '|', remessa, '|', atualizacao)")),
                 QStringLiteral("LIQUIDADO|LIQUIDADO|2018-04-16 08:30:00"));
        QCOMPARE(boleto(12, QStringLiteral("remessa")), QStringLiteral("Baixa"));
        QCOMPARE(boleto(5, QStringLiteral("remessa")), QStringLiteral("Entrada rejeitada"));
        // Boleto 1 is paid again, and the run stamps it.
        QCOMPARE(boleto(1, QStringLiteral("atualizacao")), QStringLiteral("10/09/2019 15:25:30"));
        // Only the boletos this run wrote: 1, 5 and 12.
        QCOMPARE(sorted(boletos(w.zqBoleto)), lista({1, 5, 12}));

        // One line passed over is said in the singular.
        m_clock.set(kAgora.addSecs(7200));
        // Another sequence, so this is not a rerun of the same file.
        velho.sequencia = 6;
        abrirRetorno(w, arquivoRetorno({"H", "T02:8"}, velho));
        QCOMPARE(m_messages->take(),
                 (QStringList {QString(),
                               QStringLiteral("1 linha do arquivo de retorno foi desconsiderada porque "
                                              "o boleto já estava LIQUIDADO.")}));
        // Nothing was written, so the list is empty.
        QCOMPARE(boletos(w.zqBoleto), QStringList());
    }

    // A file already processed (same header date, time and sequence) is
    // named with the moment it was processed, and applied again only when
    // the operator says so.
    void fileAlreadyProcessed()
    {
        // The default header's date and sequence 42. %1 is the moment of the latest run, to the
        // minute.
        const QString pergunta = QStringLiteral("O arquivo de retorno de 10/09/2019 (sequência 42) já foi "
                                                "processado em %1. Deseja processá-lo novamente?");
        TfrmPesqBoleto w;
        w.show();
        const QByteArray arquivo = arquivoRetorno({"H", "T06:5"});
        abrirRetorno(w, arquivo);
        QCOMPARE(m_messages->take(), QStringList {QString()});
        QCOMPARE(boleto(5, QStringLiteral("remessa")), QStringLiteral("LIQUIDADO"));
        // The record of the first run: vez 1, the session's user, the file name, 1 line applied of
        // 1, and the clock's moment.
        QCOMPARE(count(QStringLiteral("retorno_arquivo"),
                       QStringLiteral("dataGeracao = '2019-09-10 06:15:00' and sequencia = 42 and vez = 1 "
                                      "and usuario = 'PEREIRA' and nome = 'retorno.ret' and totalLinhas = 1 "
                                      "and linhasAplicadas = 1 and carimbo = '2019-09-10 14:25:30'")),
                 1);
        // Boleto 5 is put back so a second application shows.
        TestDb::exec(QStringLiteral("update servico_boleto set situacao = null, remessa = 'BOLETO ENTREGUE', "
                                    "atualizacao = null where idServicoBoleto = 5"));

        // Not again: nothing changes.
        m_clock.set(kAgora.addDays(1));
        m_messages->answerNo();
        abrirRetorno(w, arquivo);
        // The question names the first run, 10/09/2019 14:25.
        QCOMPARE(m_messages->take(), (QStringList {QString(), pergunta.arg("10/09/2019 14:25")}));
        QCOMPARE(boleto(5, QStringLiteral("remessa")), kEntregue);
        // 4 fixture records + 1 from the first run: a No records nothing.
        QCOMPARE(count(QStringLiteral("retorno_arquivo")), 5);
        QCOMPARE(conexoesDoRetorno(), QStringList());

        // Again: applied, and recorded as the second run of that file.
        m_messages->answerYes();
        abrirRetorno(w, arquivo);
        QCOMPARE(m_messages->take(), (QStringList {QString(), pergunta.arg("10/09/2019 14:25")}));
        QCOMPARE(boleto(5, QStringLiteral("remessa")), QStringLiteral("LIQUIDADO"));
        QCOMPARE(sorted(boletos(w.zqBoleto)), lista({5}));
        // The second run is recorded as vez 2 of sequence 42.
        QCOMPARE(count(QStringLiteral("retorno_arquivo"), QStringLiteral("sequencia = 42 and vez = 2")), 1);

        // The question names the latest run; another sequence is another file.
        m_clock.set(kAgora.addDays(2));
        m_messages->answerNo();
        abrirRetorno(w, arquivo);
        // The question names the latest run, one day later: 11/09/2019 14:25.
        QCOMPARE(m_messages->take(), (QStringList {QString(), pergunta.arg("11/09/2019 14:25")}));
        ArquivoRetorno::Cabecalho outro;
        outro.sequencia = 43;
        // Sequence 43 is another file: no question, applied at once.
        abrirRetorno(w, arquivoRetorno({"H", "T02:8"}, outro));
        QCOMPARE(m_messages->take(), QStringList {QString()});
        QCOMPARE(boleto(8, QStringLiteral("remessa")), QStringLiteral("ENVIADO AO BANCO"));
        QCOMPARE(conexoesDoRetorno(), QStringList());
    }

    // The run writes on a connection of its own: a transaction left open on
    // the shared connection is neither committed nor rolled back by it.
    void runsOnItsOwnConnection()
    {
        TfrmPesqBoleto w;
        w.show();
        QSqlDatabase compartilhada = Connection::shared().database();
        // A transaction opened on the shared connection and left open.
        QVERIFY(compartilhada.transaction());
        // This change is pending inside that transaction.
        TestDb::exec(
            QStringLiteral("update cliente set CLIENTE_FANTASIA = 'PENDENTE' where CLIENTE_CODIGO = 1"));
        abrirRetorno(w, arquivoRetorno({"H", "T06:5"}));
        QCOMPARE(m_messages->take(), QStringList {QString()});
        // The rollback undoes only the shared connection's change.
        QVERIFY(compartilhada.rollback());
        // The run's write survives the rollback, so it was committed on another connection.
        QCOMPARE(boleto(5, QStringLiteral("remessa")), QStringLiteral("LIQUIDADO"));
        QVERIFY(stored(QStringLiteral("cliente"), QStringLiteral("CLIENTE_FANTASIA"),
                       QStringLiteral("CLIENTE_CODIGO = 1"))
                != QLatin1String("PENDENTE"));
    }

    // The answer to a COMMIT lost on the way (the server committed the
    // first group, the window never heard it): the report names the line
    // where the database really stopped, the list shows what it holds, and
    // the file's record lets the operator finish the file later.
    void lostCommitAnswer()
    {
        // 600 extra boletos, 1000 to 1599, taken from the server's seq_0_to_599 table.
        TestDb::exec(QStringLiteral("insert into servico_boleto (idServicoBoleto, codServico, remessa) "
                                    "select 1000 + seq, 1, 'ENVIADA AO BANCO' from seq_0_to_599"));
        QStringList linhas {"H"};
        for (int i = 0; i < 600; ++i)
            linhas << QStringLiteral("T06:%1").arg(1000 + i);
        const QByteArray arquivo = arquivoRetorno(linhas);
        ProxyCorte proxy(Connection::shared().settings());
        CompartilhadaPeloProxy peloProxy(proxy);
        TfrmPesqBoleto w;
        w.show();
        proxy.armar(1);
        // The cut happens while the run is writing.
        abrirRetorno(w, arquivo);
        QVERIFY(proxy.aguardarCorte());
        QCOMPARE(m_messages->texts(ScriptedMessages::Kind::OpenFile).size(), 1);
        const QStringList erros = m_messages->texts(ScriptedMessages::Kind::Error);
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.first().startsWith(QStringLiteral(
                     "A conexão com o banco de dados caiu ao gravar as linhas 2 a 501 do arquivo de "
                     "retorno (")),
                 qPrintable(erros.first()));
        QVERIFY2(
            erros.first().endsWith(QStringLiteral("): as linhas até a 501 foram aplicadas, as seguintes não. "
                                                  "Processe o arquivo novamente para aplicar as demais.")),
            qPrintable(erros.first()));
        // The list shows the 500 boletos the database holds as written.
        QCOMPARE(boletos(w.zqBoleto).size(), 500);
        QCOMPARE(count(QStringLiteral("servico_boleto"),
                       QStringLiteral("remessa = 'LIQUIDADO' and idServicoBoleto >= 1000")),
                 500);
        // The run's connection is removed even after the cut.
        QCOMPARE(conexoesDoRetorno(), QStringList());

        // Run again, it says how far the first run got; the rest is applied.
        proxy.desarmar();
        // One minute later, so the rerun's record differs.
        m_clock.set(kAgora.addSecs(60));
        m_messages->answerYes();
        abrirRetorno(w, arquivo);
        // The question reports the partial run: 500 of 600 lines applied.
        QCOMPARE(m_messages->take(),
                 (QStringList {
                     QString(),
                     QStringLiteral("O arquivo de retorno de 10/09/2019 (sequência 42) já foi processado em "
                                    "10/09/2019 14:25, em parte: 500 de 600 linhas de retorno aplicadas. "
                                    "Deseja processá-lo novamente?")}));
        // The rerun applies the remaining 100, making all 600 paid.
        QCOMPARE(count(QStringLiteral("servico_boleto"),
                       QStringLiteral("remessa = 'LIQUIDADO' and idServicoBoleto >= 1000")),
                 600);
    }

    // ---- from the main window ------------------------------------------------------------
    // (Last: the program's own connection replaces the test's.)

    // "Relatórios" → "Boletos" opens the list empty; another window opening
    // it with a service gets that service's boletos.
    void openedFromTheProgram()
    {
        const QString banco = QStringLiteral("qzt_pesqboleto_menu");
        // A database of its own, so the program's connection does not touch the test's tables.
        Programa::prepararBanco(banco);
        Programa::Pasta pasta(banco);
        TfrmPrincipal w(pasta.dir.path());
        QVERIFY(!w.ended());
        // Logs in through the main window; no message may appear.
        Programa::entrar(w);
        QCOMPARE(m_messages->texts(), QStringList());

        // The "Boletos" menu action.
        auto *menu = get<QAction>(&w, QStringLiteral("Boletos1"));
        QVERIFY(menu->isEnabled());
        bool vazia = false;
        // Handles the next modal window: it must be the boleto list, closed with no list open.
        onModal([&vazia](QWidget *m) {
            auto *lista = qobject_cast<TfrmPesqBoleto *>(m);
            QVERIFY(lista);
            settle(m);
            vazia = !lista->zqBoleto.isActive();
            m->close();
        });
        menu->trigger();
        QVERIFY(vazia);

        QStringList listados;
        // The next modal, opened with a service, reports its list.
        onModal([&listados](QWidget *m) {
            settle(m);
            listados = boletos(qobject_cast<TfrmPesqBoleto *>(m)->zqBoleto);
            m->close();
        });
        // Opened the way another window does: service 13 with its CNPJ.
        QVERIFY(Navegacao::abrir(
            Navegacao::kPesqBoleto, &w,
            {{Navegacao::kServico, 13}, {Navegacao::kCnpjCpf, QStringLiteral("10111213000144")}}));
        QCOMPARE(listados, lista({10, 12}));
        // Closed modals leave no list windows behind.
        QVERIFY(w.findChildren<TfrmPesqBoleto *>().isEmpty());
    }
};

// Builds a full QApplication, since every test shows widgets.
QTEST_MAIN(TstPesqBoleto)
#include "tst_pesqboleto.moc"
