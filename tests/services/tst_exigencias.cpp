// The requirement windows: the requirements of one service (raise, settle,
// reopen, copy, print) and the search over every service's requirements.
#include "support/estfixture.h"
#include "support/pdffolder.h"

#include "common/clock.h"
#include "services/consultaexigencia.h"
#include "services/unitExisgencias.h"
#include "services/unitPesqExigencia.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace Est;

namespace {

namespace C = ConsultaExigencia;

// The clock's moment; a raised requirement is dated with it, and ticking the date criterion sets
// both dates to its day.
const QDateTime kAgora(QDate(2019, 9, 10), QTime(14, 25, 30));
// Pending rows are painted in this colour and every other row in kCinza.
const QColor kVermelho(255, 0, 0);
const QColor kCinza(200, 200, 200);

// The raised requirements listed, by their own key, in the list's order.
QStringList ids(const Query &q)
{
    return column(q, QStringLiteral("idServicoExisgencia"));
}

// Reads the situation from the table itself, not from any window's query, so it shows what a click
// wrote.
QString situacao(int idServicoExisgencia)
{
    return stored(QStringLiteral("servico_exisgencia"), QStringLiteral("situacao"),
                  QStringLiteral("idServicoExisgencia = %1").arg(idServicoExisgencia));
}

// Clicks a cell of a grid as the operator does.
void clickCell(QTableView *view, int row, int col)
{
    // Clicks the centre of the cell's visible rectangle, so the row must be on screen.
    const QRect r = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// The row of the list showing a raised requirement.
int linhaDe(const Query &q, int idServicoExisgencia)
{
    // Gives -1 when the requirement is not listed.
    return static_cast<int>(ids(q).indexOf(QString::number(idServicoExisgencia)));
}

QColor fundo(QTableView *grid, int row)
{
    // The background role of column 0, where the row's status colour is read.
    return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
}

// Service 4, whose requirements 1, 2 and 8 the window lists; its texts make up the print's info
// line.
TfrmExisgencias::Servico servicoQuatro()
{
    return {4, QStringLiteral("33444555000181"), QStringLiteral("COMERCIAL DE GAS QUARTZO LTDA"),
            QStringLiteral("201800012345")};
}

// Gives the focus to a control of an active window (focus events need one).
void focar(QWidget *control)
{
    // The window is made active first; QTRY waits until the focus has actually arrived.
    QApplication::setActiveWindow(control->window());
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
}

} // namespace

// A shell and a logged-in session exist for every test; the fixed clock and the message double are
// installed in init and removed in cleanup.
class TstExigencias : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    FixedClock m_clock {kAgora};
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_exigencias"));
        // Saved once, so each test starts from the same requirement rows.
        TestDb::guardarTabelas({QStringLiteral("servico_exisgencia")});
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas({QStringLiteral("servico_exisgencia")});
        Clock::install(&m_clock);
        // Logged in with the permission to remove; the removal test logs in again with the
        // permission its row gives.
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("removerServico"), QStringLiteral("S")}});
        shell = new BasicShell;
    }
    void cleanup()
    {
        // The shell is deleted before the session is cleared.
        delete shell;
        Session::instance().clear();
        Clock::install(nullptr);
        m_messages.reset();
    }

    // ---- requirements of one service -------------------------------------------------

    // The opener's statement and service; the grid's columns, the two last
    // ones captioned as buttons; pending rows red, others grey.
    void listOfTheService()
    {
        TfrmExisgencias w;
        w.abrirServico(servicoQuatro());
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Exigencias"));
        // The list reads a view by service, bound to the opened service's key.
        QCOMPARE(w.zqExisgencia.statement(),
                 QStringLiteral("select  * from exisgencia_vw where idServico = :cod"));
        QCOMPARE(w.zqExisgencia.param(QStringLiteral("cod")).toInt(), 4);
        // Sorted, because the list's order is not what is checked here.
        QCOMPARE(sorted(ids(w.zqExisgencia)), lista({1, 2, 8}));
        QVERIFY(!get<QGroupBox>(&w, QStringLiteral("pCadExigencia"))->isVisible());

        auto *grid = get<QTableView>(&w, QStringLiteral("dbGrid"));
        auto *model = grid->model();
        QStringList titulos;
        for (int c = 0; c < 4; ++c)
            titulos << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList {"Cod", "Data", "Observacao", "Situacao"}));
        // Six columns against four captions: the extra two are the button columns.
        QCOMPARE(model->columnCount(), 6);
        const int baixada = linhaDe(w.zqExisgencia, 2);
        const int pendente = linhaDe(w.zqExisgencia, 1);
        // Row 1 raises catalogue requirement 5, shown with two digits as "05".
        QCOMPARE(model->index(pendente, 0).data().toString(), QStringLiteral("05"));
        // The button cells show their captions whatever the row's situation; the settled row shows
        // BAIXAR too.
        QCOMPARE(model->index(pendente, 4).data().toString(), QStringLiteral("BAIXAR"));
        QCOMPARE(model->index(pendente, 5).data().toString(), QStringLiteral("PENDENTE"));
        QCOMPARE(model->index(baixada, 4).data().toString(), QStringLiteral("BAIXAR"));
        QCOMPARE(fundo(grid, pendente), kVermelho);
        QCOMPARE(fundo(grid, baixada), kCinza);
        // The button cells are cleared, whatever the row's colour.
        QCOMPARE(model->index(pendente, 4).data(Qt::BackgroundRole).value<QColor>(),
                 QApplication::palette().color(QPalette::Base));
    }

    // "Adicionar": the messages that stop it, or one insert for the service
    // with the clock's moment, the catalogue requirement and the remark; the
    // new row is pending and the list shows it.
    void raisingARequirement_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QString>("observacao"); // typed; empty: the box is only entered
        QTest::addColumn<bool>("entrar");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("idExisgencia");
        QTest::addColumn<QString>("obs");
        QTest::newRow("remark copied from the catalogue")
            << "BRIGADA"
            << "" << true << "" << 7 << "APRESENTAR ATESTADO DE BRIGADA DE INCENDIO";
        QTest::newRow("remark typed")
            << "HIDRANTE"
            << "MANGUEIRA DO 2 ANDAR" << false << "" << 10 << "MANGUEIRA DO 2 ANDAR";
        QTest::newRow("already raised for the service")
            << "GLP"
            << "" << true << "" << 5 << "APRESENTAR ATESTADO DE ESTANQUEIDADE DA CENTRAL DE GLP";
        QTest::newRow("no catalogue row") << ""
                                          << "" << false << "Defina a Exigencia" << 0 << "";
        QTest::newRow("nothing found") << "XYZ"
                                       << "" << false << "Defina a Exigencia" << 0 << "";
        QTest::newRow("empty remark") << "GLP"
                                      << "" << false << "Defina a Exigencia encontrada" << 0 << "";
    }
    void raisingARequirement()
    {
        QFETCH(QString, busca);
        QFETCH(QString, observacao);
        QFETCH(bool, entrar);
        QFETCH(QString, mensagem);
        QFETCH(int, idExisgencia);
        QFETCH(QString, obs);
        const int antes = count(QStringLiteral("servico_exisgencia"));
        TfrmExisgencias w;
        w.abrirServico(servicoQuatro());
        w.show();
        // Focus events need an active window.
        QApplication::setActiveWindow(&w);
        auto *painel = get<QGroupBox>(&w, QStringLiteral("pCadExigencia"));
        // "BitBtn2" opens the panel; the catalogue query stays closed until something is typed.
        get<QPushButton>(&w, QStringLiteral("BitBtn2"))->click();
        QVERIFY(painel->isVisible());
        QVERIFY(!w.zqRelacaoExigencia.isActive());
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), busca);
        auto *memo = get<QPlainTextEdit>(&w, QStringLiteral("memoObservacao"));
        // Entering the empty remark box copies the chosen catalogue text into it.
        if (entrar)
            focar(memo);
        if (!observacao.isEmpty())
            memo->setPlainText(observacao);
        // "BitBtn1" is "Adicionar".
        get<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_messages->texts(), QStringList {mensagem});
            QCOMPARE(count(QStringLiteral("servico_exisgencia")), antes);
            QVERIFY(painel->isVisible());
            // When nothing was found the cursor returns to the search box; when the remark is
            // empty it goes to the remark.
            QWidget *foco = mensagem == QLatin1String("Defina a Exigencia")
                ? static_cast<QWidget *>(get<QLineEdit>(&w, QStringLiteral("edtBusca")))
                : memo;
            QTRY_VERIFY(foco->hasFocus());
            return;
        }
        QCOMPARE(count(QStringLiteral("servico_exisgencia")), antes + 1);
        // The newest raised requirement is the one with the highest key.
        const QString novo = QStringLiteral("idServicoExisgencia = (select max(idServicoExisgencia) from "
                                            "servico_exisgencia)");
        QCOMPARE(stored(QStringLiteral("servico_exisgencia"), QStringLiteral("idServico"), novo),
                 QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("servico_exisgencia"), QStringLiteral("idExisgencia"), novo),
                 QString::number(idExisgencia));
        QCOMPARE(stored(QStringLiteral("servico_exisgencia"), QStringLiteral("obs"), novo), obs);
        QCOMPARE(stored(QStringLiteral("servico_exisgencia"), QStringLiteral("situacao"), novo),
                 QStringLiteral("PENDENTE"));
        Query q;
        q.setSql(QStringLiteral("select data from servico_exisgencia where ") + novo);
        q.open();
        QCOMPARE(q.dateTime(QStringLiteral("data")), kAgora);
        QVERIFY(!painel->isVisible());
        // Service 4's three requirements plus the new one, so the list was read again after the
        // insert.
        QCOMPARE(w.zqExisgencia.recordCount(), 4);
        QVERIFY(column(w.zqExisgencia, QStringLiteral("obs")).contains(obs));
    }

    // Typing lists every catalogue text containing what is typed, by text;
    // an empty box keeps the result. Entering the empty remark copies the
    // chosen text; an edited remark stays. "Cancelar" hides and empties.
    void catalogueSearchAndRemark()
    {
        TfrmExisgencias w;
        w.abrirServico(servicoQuatro());
        w.show();
        get<QPushButton>(&w, QStringLiteral("BitBtn2"))->click();
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        type(busca, QStringLiteral("extintores"));
        // What is typed is upper-cased and wrapped in % for the match: "extintores" gives
        // "%EXTINTORES%".
        QCOMPARE(w.zqRelacaoExigencia.param(QStringLiteral("desc")).toString(),
                 QStringLiteral("%EXTINTORES%"));
        // Catalogue 4 comes before 1, in the order of their texts.
        QCOMPARE(column(w.zqRelacaoExigencia, QStringLiteral("idExisgencia")), lista({4, 1}));
        // The description memo shows the current catalogue row, the first one.
        QCOMPARE(
            get<QPlainTextEdit>(&w, QStringLiteral("dbMemoDescricao"))->toPlainText(),
            QStringLiteral("APRESENTAR COMPROVANTE DE RECARGA DOS EXTINTORES DENTRO DO PRAZO DE VALIDADE"));
        // Emptying the box does not run the search again.
        clearBox(busca);
        QCOMPARE(column(w.zqRelacaoExigencia, QStringLiteral("idExisgencia")), lista({4, 1}));

        // The second row is catalogue requirement 1, whose text the remark receives on entry.
        clickRow(get<QTableView>(&w, QStringLiteral("DBGrid1")), 1);
        auto *memo = get<QPlainTextEdit>(&w, QStringLiteral("memoObservacao"));
        focar(memo);
        QCOMPARE(memo->toPlainText(),
                 QStringLiteral(
                     "INSTALAR EXTINTORES DE INCENDIO EM LOCAIS VISIVEIS, DESOBSTRUIDOS E SINALIZADOS"));
        memo->setPlainText(QStringLiteral("INSTALAR EXTINTOR NA COZINHA"));
        // Leaving and entering again keeps the edited remark, because the copy only fills an empty
        // remark.
        focar(busca);
        focar(memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("INSTALAR EXTINTOR NA COZINHA"));
        // The remark is upper case and keeps to the column's 250 characters.
        memo->clear();
        // One key event per character carrying only text, as typing does; each letter arrives
        // upper-cased.
        for (QChar c : QStringLiteral("sala 2"))
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(memo->toPlainText(), QStringLiteral("SALA 2"));
        // 300 characters are cut to 250 and upper-cased.
        memo->setPlainText(QString(300, QLatin1Char('a')));
        QCOMPARE(memo->toPlainText(), QString(250, QLatin1Char('A')));

        // "BitBtn3" is "Cancelar".
        get<QPushButton>(&w, QStringLiteral("BitBtn3"))->click();
        QVERIFY(!get<QGroupBox>(&w, QStringLiteral("pCadExigencia"))->isVisible());
        QVERIFY(memo->toPlainText().isEmpty());
        QVERIFY(!w.zqRelacaoExigencia.isActive());
    }

    // "Add" again (after "Cancelar" or "Adicionar") puts the cursor in the
    // catalogue search with its old text selected, so the next word replaces
    // it. With the panel open, at the window's opening size, the requirement
    // list keeps room for several rows and the window does not grow.
    void addAgainSelectsTheOldSearch_data()
    {
        QTest::addColumn<QString>("fechar");
        QTest::newRow("Cancelar") << "BitBtn3";
        QTest::newRow("Adicionar") << "BitBtn1";
    }
    void addAgainSelectsTheOldSearch()
    {
        QFETCH(QString, fechar);
        TfrmExisgencias w;
        w.abrirServico(servicoQuatro());
        w.show();
        QApplication::setActiveWindow(&w);
        const QSize abertura = w.size();
        auto *add = get<QPushButton>(&w, QStringLiteral("BitBtn2"));
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        auto *painel = get<QGroupBox>(&w, QStringLiteral("pCadExigencia"));
        add->click();
        type(busca, QStringLiteral("EXTINT"));
        // Entering the remark copies the catalogue text, so "Adicionar" goes through instead of
        // stopping on an empty remark.
        focar(get<QPlainTextEdit>(&w, QStringLiteral("memoObservacao")));
        get<QPushButton>(&w, fechar)->click();
        QVERIFY(!painel->isVisible());

        add->click();
        QVERIFY(painel->isVisible());
        QTRY_VERIFY(busca->hasFocus());
        QCOMPARE(busca->selectedText(), QStringLiteral("EXTINT"));
        // The selected old search is replaced by the typed word, not appended to.
        QTest::keyClicks(busca, QStringLiteral("SAIDA"));
        settle(&w);
        QCOMPARE(busca->text(), QStringLiteral("SAIDA"));
        // SAIDA lists catalogue rows 6, 8 and 2.
        QCOMPARE(column(w.zqRelacaoExigencia, QStringLiteral("idExisgencia")), lista({6, 8, 2}));

        QApplication::processEvents();
        QCOMPARE(w.size(), abertura);
        auto *grid = get<QTableView>(&w, QStringLiteral("dbGrid"));
        // At least five rows of default height fit in the requirement list.
        QVERIFY2(grid->viewport()->height() >= 5 * grid->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(grid->viewport()->height())));
    }

    // BAIXAR settles the clicked requirement and PENDENTE reopens it (the
    // row turns grey, then red); any other column only copies the row's line.
    void settleAndReopen_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("depois");
        QTest::newRow("BAIXAR") << int(TfrmExisgencias::ColBaixar) << "BAIXADA";
        QTest::newRow("PENDENTE") << int(TfrmExisgencias::ColPendente) << "PENDENTE";
        // These two columns only copy the row's line into the memo.
        QTest::newRow("Cod") << int(TfrmExisgencias::ColCodigo) << "unchanged";
        QTest::newRow("Situacao") << int(TfrmExisgencias::ColSituacao) << "unchanged";
    }
    void settleAndReopen()
    {
        QFETCH(int, coluna);
        QFETCH(QString, depois);
        TfrmExisgencias w;
        // Only the key is given; the other texts stay empty.
        w.abrirServico({11, {}, {}, {}});
        w.show();
        auto *grid = get<QTableView>(&w, QStringLiteral("dbGrid"));
        auto *memo = get<QPlainTextEdit>(&w, QStringLiteral("memoExigencias"));
        // Preset text, so the memo's new text proves the click reached it.
        memo->setPlainText(QStringLiteral("TEXTO ANTERIOR"));
        // Requirement 3 is pending and 4 settled: each button changes one of them.
        for (int id : {3, 4}) {
            const QString antes = situacao(id);
            clickCell(grid, linhaDe(w.zqExisgencia, id), coluna);
            // "unchanged" expects the situation read before the click.
            const QString esperada = depois == QLatin1String("unchanged") ? antes : depois;
            QCOMPARE(situacao(id), esperada);
            // Looked up again after the click, since the list may have been read again; the
            // clicked row stays current.
            const int linha = linhaDe(w.zqExisgencia, id);
            QCOMPARE(w.zqExisgencia.recNo(), linha);
            QCOMPARE(fundo(grid, linha), esperada == QLatin1String("PENDENTE") ? kVermelho : kCinza);
            // The clicked row's code and remark, joined by " - ".
            QCOMPARE(memo->toPlainText(),
                     w.zqExisgencia.text(QStringLiteral("codigo")) + QStringLiteral(" - ")
                         + w.zqExisgencia.text(QStringLiteral("obs")));
        }
        // The other service's requirements are untouched.
        QCOMPARE(situacao(1), QStringLiteral("PENDENTE"));
        QCOMPARE(situacao(2), QStringLiteral("BAIXADA"));
    }

    // Each button changes the clicked requirement only, by its own key: the
    // same catalogue requirement of another service stays as it was, and so
    // does the same requirement raised twice for one service.
    void eachRequirementByItsOwnKey()
    {
        // Requirement 6 also raised for service 12, pending.
        TestDb::exec(
            QStringLiteral("insert into servico_exisgencia (idServicoExisgencia, idServico, "
                           "idExisgencia, data, obs) values (20, 12, 6, '2019-04-01 10:00:00', 'OUTRA')"));
        TfrmExisgencias w;
        w.abrirServico({8, {}, {}, {}});
        w.show();
        auto *grid = get<QTableView>(&w, QStringLiteral("dbGrid"));
        clickCell(grid, linhaDe(w.zqExisgencia, 5), TfrmExisgencias::ColBaixar);
        QCOMPARE(situacao(5), QStringLiteral("BAIXADA"));
        QCOMPARE(situacao(6), QStringLiteral("PENDENTE"));
        QCOMPARE(situacao(20), QStringLiteral("PENDENTE"));

        // Rows 1 and 8: requirement 5 raised twice for service 4.
        w.abrirServico(servicoQuatro());
        clickCell(grid, linhaDe(w.zqExisgencia, 8), TfrmExisgencias::ColBaixar);
        QCOMPARE(situacao(8), QStringLiteral("BAIXADA"));
        QCOMPARE(situacao(1), QStringLiteral("PENDENTE"));
        QCOMPARE(fundo(grid, linhaDe(w.zqExisgencia, 8)), kCinza);
        QCOMPARE(fundo(grid, linhaDe(w.zqExisgencia, 1)), kVermelho);
        // Settling 1 and reopening 8 changes just those two rows; 2 stays settled.
        clickCell(grid, linhaDe(w.zqExisgencia, 1), TfrmExisgencias::ColBaixar);
        clickCell(grid, linhaDe(w.zqExisgencia, 8), TfrmExisgencias::ColPendente);
        QCOMPARE(situacao(8), QStringLiteral("PENDENTE"));
        QCOMPARE(situacao(1), QStringLiteral("BAIXADA"));
        QCOMPARE(situacao(2), QStringLiteral("BAIXADA"));
    }

    // "Todos": one line per listed requirement, first to last, in place of
    // what the memo held; with nothing listed the memo is only emptied.
    void allLines()
    {
        TfrmExisgencias w;
        w.abrirServico({8, {}, {}, {}});
        w.show();
        auto *memo = get<QPlainTextEdit>(&w, QStringLiteral("memoExigencias"));
        memo->setPlainText(QStringLiteral("TEXTO ANTERIOR"));
        get<QPushButton>(&w, QStringLiteral("btnTodos"))->click();
        QStringList esperado;
        // The expected lines follow the query's own row order, code and remark joined by " - ",
        // one per line.
        for (int r = 0; r < w.zqExisgencia.recordCount(); ++r)
            esperado << w.zqExisgencia.value(r, w.zqExisgencia.fieldIndex("codigo")).toString() + " - "
                    + w.zqExisgencia.value(r, w.zqExisgencia.fieldIndex("obs")).toString();
        QCOMPARE(esperado.size(), 2);
        QVERIFY(esperado.contains(QStringLiteral("06 - DESOBSTRUIR A SAIDA LATERAL DA PRACA")));
        QVERIFY(esperado.contains(QStringLiteral("08 - INSTALAR BARRA ANTIPANICO NOS PORTOES DO EVENTO")));
        QCOMPARE(memo->toPlainText(), esperado.join(QLatin1Char('\n')));

        // Service 16 lists nothing, so the two lines left before are cleared.
        w.abrirServico({16, {}, {}, {}});
        get<QPushButton>(&w, QStringLiteral("btnTodos"))->click();
        QCOMPARE(memo->toPlainText(), QString());
    }

    // "Imprimir": "exigencias.rav" with the establishment and SIAPI as "info"
    // and the service's requirements as rows.
    void printsTheRequirements()
    {
        // The PDF is read through pdftotext, so without it the test is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Collects the PDFs the print writes.
        PdfFolder pdf;
        // The report files are read from the relatorios folder of the source tree.
        shell->setCaminhoRelatorio(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
        TfrmExisgencias w;
        w.abrirServico(servicoQuatro());
        w.show();
        // Two blanks separate the parts in info; the PDF text is matched with one.
        QCOMPARE(w.info(),
                 QStringLiteral("CNPJ/CPF: 33444555000181  Razao Social: COMERCIAL DE GAS QUARTZO LTDA  "
                                "SIAPI: 201800012345"));
        get<QPushButton>(&w, QStringLiteral("btnImprimirExigencia"))->click();
        QCOMPARE(pdf.files(), QStringList {QStringLiteral("exigencias.pdf")});
        const QString text = pdf.text();
        QVERIFY2(
            text.contains(QStringLiteral("CNPJ/CPF: 33444555000181 Razao Social: COMERCIAL DE GAS QUARTZO "
                                         "LTDA SIAPI: 201800012345")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ATESTADO APRESENTADO")), qPrintable(text));
        // The print counts service 4's three requirements.
        QVERIFY(text.contains(QStringLiteral("3 exigência(s)")));
        QVERIFY(!text.contains(QStringLiteral("ESCADA")));
    }

    // ---- requirement search ---------------------------------------------------------------

    // "Buscar": each criterion alone and some together, by the rows found in
    // the list's order (by date); the dates take in the whole last day.
    void searchCriteria_data()
    {
        // An invalid date leaves the date box unticked, an empty text leaves its criterion
        // unticked, and an empty limit leaves the limit box empty.
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("vistoriador");
        QTest::addColumn<QString>("sit");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("rows");
        const QDate sem;
        // With no criterion all eight rows come back in date order; a limit of 50 changes nothing.
        QTest::newRow("none") << sem << sem << ""
                              << ""
                              << ""
                              << ""
                              << "" << lista({1, 2, 8, 5, 6, 7, 3, 4});
        QTest::newRow("limit 50") << sem << sem << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "50" << lista({1, 2, 8, 5, 6, 7, 3, 4});
        // The limit keeps the first rows in the list's order.
        QTest::newRow("limit 3") << sem << sem << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "3" << lista({1, 2, 8});
        // Rows on the afternoon of 27 June are found, so the second date counts to the end of its
        // day.
        QTest::newRow("dates to a last day with rows in the afternoon")
            << QDate(2019, 6, 1) << QDate(2019, 6, 27) << ""
            << ""
            << ""
            << ""
            << "" << lista({7, 3, 4});
        QTest::newRow("one day") << QDate(2018, 5, 25) << QDate(2018, 5, 25) << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "" << lista({1, 2});
        // No rows fall between these dates, so the list is empty.
        QTest::newRow("days without rows") << QDate(2019, 6, 28) << QDate(2019, 12, 31) << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "" << QStringList();
        QTest::newRow("neighbourhood") << sem << sem << "SETOR INDUSTRIAL"
                                       << ""
                                       << ""
                                       << ""
                                       << "" << lista({1, 2, 8});
        QTest::newRow("city") << sem << sem << ""
                              << "SAO BENTO DO QUARTZO"
                              << ""
                              << ""
                              << "" << lista({7});
        QTest::newRow("inspector") << sem << sem << ""
                                   << ""
                                   << "LIMA"
                                   << ""
                                   << "" << lista({7});
        QTest::newRow("settled") << sem << sem << ""
                                 << ""
                                 << ""
                                 << "BAIXADA"
                                 << "" << lista({2, 4});
        QTest::newRow("pending") << sem << sem << ""
                                 << ""
                                 << ""
                                 << "PENDENTE"
                                 << "" << lista({1, 8, 5, 6, 7, 3});
        // City, situation and dates together narrow the list to rows 5, 6 and 3.
        QTest::newRow("city, pending, 2019") << QDate(2019, 1, 1) << QDate(2019, 12, 31) << ""
                                             << "TREMONTE"
                                             << ""
                                             << "PENDENTE"
                                             << "" << lista({5, 6, 3});
        // The two criteria put row 5 first, and the limit of 1 keeps it alone.
        QTest::newRow("inspector and neighbourhood, limit 1") << sem << sem << "ST AEROPORTO"
                                                              << ""
                                                              << "PEREIRA"
                                                              << ""
                                                              << "1" << lista({5});
    }
    void searchCriteria()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QString, bairro);
        QFETCH(QString, cidade);
        QFETCH(QString, vistoriador);
        QFETCH(QString, sit);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, rows);
        TfrmPesqExigencia w;
        w.show();
        auto *qtd = get<QLineEdit>(&w, QStringLiteral("editQuantidade"));
        // The box holds 50 when the window opens; clearing it first leaves the row's limit as its
        // only text.
        clearBox(qtd);
        type(qtd, quantidade);
        if (de.isValid()) {
            // Ticking sets both dates to today, so the row's dates are set after the tick.
            get<QCheckBox>(&w, QStringLiteral("ckDataServico"))->click();
            get<QDateEdit>(&w, QStringLiteral("data1"))->setDate(de);
            get<QDateEdit>(&w, QStringLiteral("data2"))->setDate(ate);
        }
        if (!bairro.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckDefBairro"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("dbBairro")), bairro);
        }
        if (!cidade.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckMunicipio"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("dbMunicipio")), cidade);
        }
        if (!vistoriador.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckVistoriador"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("dbVistoriador")), vistoriador);
        }
        if (!sit.isEmpty()) {
            get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
            escolher(get<QComboBox>(&w, QStringLiteral("cmbSituacao")), sit);
        }
        get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
        settle(&w);
        QCOMPARE(ids(w.zqExigencias), rows);
        // The total box shows how many rows were found.
        QCOMPARE(w.total(), QString::number(rows.size()));
        if (de.isValid()) {
            // The first date starts at midnight; the second is checked by its day only.
            QCOMPARE(w.zqExigencias.param(QStringLiteral("data1")).toDateTime(), QDateTime(de, QTime(0, 0)));
            QCOMPARE(w.zqExigencias.param(QStringLiteral("data2")).toDateTime().date(), ate);
        }
    }

    // Typing: nothing up to three characters; razão social or CNPJ/CPF
    // anywhere, ordered by razão social, whatever the criteria and the limit.
    void searchTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows"); // sorted
        // Three characters are not enough, so the list stays closed.
        QTest::newRow("three characters") << "GAS" << QStringList();
        QTest::newRow("name") << "QUARTZO" << lista({1, 2, 8});
        QTest::newRow("cnpj digits") << "3344" << lista({1, 2, 8});
        QTest::newRow("cpf digits") << "2345" << lista({5, 6});
        QTest::newRow("lower case") << "oficina" << lista({7});
    }
    void searchTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        TfrmPesqExigencia w;
        w.show();
        auto *qtd = get<QLineEdit>(&w, QStringLiteral("editQuantidade"));
        clearBox(qtd);
        // A limit of 1 and settled rows only leave row 2 alone; the typed search afterwards
        // ignores both.
        type(qtd, QStringLiteral("1"));
        get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
        escolher(get<QComboBox>(&w, QStringLiteral("cmbSituacao")), QStringLiteral("BAIXADA"));
        get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
        settle(&w);
        QCOMPARE(ids(w.zqExigencias), lista({2}));
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), typed);
        // The list opens only beyond three characters.
        QCOMPARE(w.zqExigencias.isActive(), typed.size() > 3);
        QCOMPARE(sorted(ids(w.zqExigencias)), rows);
        // Ordered by razão social whatever the criteria.
        const QStringList razoes = column(w.zqExigencias, QStringLiteral("razao"));
        QStringList ordenadas = razoes;
        ordenadas.sort();
        QCOMPARE(razoes, ordenadas);
    }

    // Enter in the search box never closes the window.
    void enterNeverClosesTheSearch()
    {
        TfrmPesqExigencia w;
        w.show();
        QApplication::setActiveWindow(&w);
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edtBusca"));
        type(busca, QStringLiteral("QUARTZO"));
        // Both Return and the keypad's Enter are tried.
        QTest::keyClick(busca, Qt::Key_Return);
        QTest::keyClick(busca, Qt::Key_Enter);
        QVERIFY(w.isVisible());
        QVERIFY(w.zqExigencias.isActive());
    }

    // The criteria's controls: the date box enables both dates at today and
    // focuses the first; the lists of neighbourhood, city and inspector are
    // there only while ticked; the situation box enables its choice.
    void criteriaControls()
    {
        TfrmPesqExigencia w;
        w.show();
        QApplication::setActiveWindow(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Exigencias"));
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("editQuantidade"))->text(), QStringLiteral("50"));
        QVERIFY(get<QRadioButton>(&w, QStringLiteral("rbData"))->isChecked());
        QVERIFY(!w.zqExigencias.isActive());
        // The list opens closed, on a statement that matches no row until a search.
        QCOMPARE(w.zqExigencias.statement(), QStringLiteral("select * from exisgencia_vw where 1 = 3"));
        auto *d1 = get<QDateEdit>(&w, QStringLiteral("data1"));
        auto *d2 = get<QDateEdit>(&w, QStringLiteral("data2"));
        QCOMPARE(d1->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QVERIFY(!d1->isEnabled() && !d2->isEnabled());
        // Set before the tick, to show that ticking replaces it with today.
        d1->setDate(QDate(2018, 1, 1));
        get<QCheckBox>(&w, QStringLiteral("ckDataServico"))->click();
        QVERIFY(d1->isEnabled() && d2->isEnabled());
        QCOMPARE(d1->date(), kAgora.date());
        QCOMPARE(d2->date(), kAgora.date());
        QTRY_VERIFY(d1->hasFocus());

        // Each tick enables its list and fills it with n entries; unticking disables and empties
        // it again.
        for (const auto &[ck, cb, n] : {std::tuple {"ckDefBairro", "dbBairro", 8},
                                        {"ckMunicipio", "dbMunicipio", 3},
                                        {"ckVistoriador", "dbVistoriador", 4}}) {
            auto *combo = get<QComboBox>(&w, QString::fromLatin1(cb));
            auto *check = get<QCheckBox>(&w, QString::fromLatin1(ck));
            QVERIFY2(!combo->isEnabled() && combo->count() == 0, cb);
            check->click();
            QVERIFY2(combo->isEnabled(), cb);
            // Polls until the list is filled.
            QTRY_COMPARE(combo->count(), n);
            check->click();
            QVERIFY2(!combo->isEnabled() && combo->count() == 0, cb);
        }
        auto *situacoes = get<QComboBox>(&w, QStringLiteral("cmbSituacao"));
        QCOMPARE(situacoes->count(), 2);
        QCOMPARE(situacoes->itemText(0), QStringLiteral("BAIXADA"));
        QCOMPARE(situacoes->itemText(1), QStringLiteral("PENDENTE"));
        QVERIFY(!situacoes->isEnabled());
        get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
        QVERIFY(situacoes->isEnabled());
        // Digits only in the limit.
        auto *qtd = get<QLineEdit>(&w, QStringLiteral("editQuantidade"));
        clearBox(qtd);
        // Only the digits stay: "a1,2" becomes "12".
        type(qtd, QStringLiteral("a1,2"));
        QCOMPARE(qtd->text(), QStringLiteral("12"));
    }

    // Changing a criterion closes the list and empties the count.
    void changingACriterionClosesTheList_data()
    {
        QTest::addColumn<QString>("control");
        // Each row names one control; the test changes it by the prefix of its name.
        for (const char *c : {"data1", "data2", "cmbSituacao", "dbBairro", "dbMunicipio", "dbVistoriador",
                              "editQuantidade", "ckDataServico", "ckVistoriador", "rbData"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void changingACriterionClosesTheList()
    {
        QFETCH(QString, control);
        TfrmPesqExigencia w;
        w.show();
        // All four ticked, so every list is enabled and filled.
        for (const char *ck : {"ckSituacao", "ckDefBairro", "ckMunicipio", "ckVistoriador"})
            get<QCheckBox>(&w, QString::fromLatin1(ck))->click();
        // More than one entry, so a second entry exists to choose.
        QTRY_VERIFY(get<QComboBox>(&w, QStringLiteral("dbBairro"))->count() > 1);
        QTRY_VERIFY(get<QComboBox>(&w, QStringLiteral("dbMunicipio"))->count() > 1);
        QTRY_VERIFY(get<QComboBox>(&w, QStringLiteral("dbVistoriador"))->count() > 1);
        // All four criteria together find nothing: the list is open with a total of "0".
        get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
        settle(&w);
        QVERIFY(w.zqExigencias.isActive());
        QCOMPARE(w.total(), QStringLiteral("0"));
        if (control.startsWith(QLatin1String("data")))
            get<QDateEdit>(&w, control)->setDate(QDate(2019, 1, 1));
        else if (control.startsWith(QLatin1String("cmb")) || control.startsWith(QLatin1String("db")))
            escolher(get<QComboBox>(&w, control), get<QComboBox>(&w, control)->itemText(1));
        else if (control.startsWith(QLatin1String("edit")))
            type(get<QLineEdit>(&w, control), QStringLiteral("1"));
        else if (control == QLatin1String("rbData"))
            get<QRadioButton>(&w, control)->click();
        else
            get<QCheckBox>(&w, control)->click();
        // A closed list and an empty total, told apart from the "0" of an open, empty list.
        QVERIFY(!w.zqExigencias.isActive());
        QCOMPARE(w.total(), QString());
    }

    // Double click: the row's remark, or that the list is empty. Pending rows
    // red, settled ones grey.
    void remarkAndColours()
    {
        TfrmPesqExigencia w;
        w.show();
        auto *grid = get<QTableView>(&w, QStringLiteral("dbGrid"));
        QStringList titulos;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titulos << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList {"COD", "Data", "Razao Social", "Descricao", "Situacao"}));
        // The list is closed and empty here, so the double click only says so.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        // take empties the recorded texts, so the next check sees only the next message.
        QCOMPARE(m_messages->take(), QStringList {QStringLiteral("Não ha Exigencia na lista.")});

        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), QStringLiteral("QUARTZO"));
        const int linha = linhaDe(w.zqExigencias, 8);
        // Row 8's remark arrives as the message.
        doubleClickRow(grid, linha);
        QCOMPARE(m_messages->take(),
                 QStringList {QStringLiteral("ATESTADO APRESENTADO VENCIDO; APRESENTAR NOVO")});
        QCOMPARE(fundo(grid, linha), kVermelho);
        QCOMPARE(fundo(grid, linhaDe(w.zqExigencias, 2)), kCinza);
    }

    // The current row of either list is written in bold black on its own
    // status colour, never under the selection's: a blank part of its first
    // cell shows the status (a one-row result still shows it).
    void currentRowKeepsItsColour_data()
    {
        QTest::addColumn<bool>("pesquisa");
        QTest::addColumn<int>("id");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("service's list, pending") << false << 1 << kVermelho;
        QTest::newRow("service's list, settled") << false << 2 << kCinza;
        QTest::newRow("search, pending") << true << 8 << kVermelho;
        QTest::newRow("search, settled") << true << 2 << kCinza;
    }
    void currentRowKeepsItsColour()
    {
        QFETCH(bool, pesquisa);
        QFETCH(int, id);
        QFETCH(QColor, cor);
        TfrmExisgencias exigencias;
        TfrmPesqExigencia busca;
        // Both windows exist; only the one under test is shown and searched.
        QWidget *janela = pesquisa ? static_cast<QWidget *>(&busca) : &exigencias;
        Query &q = pesquisa ? busca.zqExigencias : exigencias.zqExisgencia;
        if (pesquisa) {
            busca.show();
            type(get<QLineEdit>(&busca, QStringLiteral("edtBusca")), QStringLiteral("QUARTZO"));
            settle(&busca);
        } else {
            exigencias.abrirServico(servicoQuatro());
            exigencias.show();
        }
        QApplication::setActiveWindow(janela);
        auto *grid = get<QTableView>(janela, QStringLiteral("dbGrid"));
        QCOMPARE(sorted(ids(q)), lista({1, 2, 8}));
        const int atual = linhaDe(q, id);
        // Another row to compare with: row 1 when the current one is row 0.
        const int outra = atual == 0 ? 1 : 0;
        clickCell(grid, atual, 0);
        grid->setFocus();
        QCOMPARE(grid->selectionModel()->currentIndex().row(), atual);
        QVERIFY(grid->selectionModel()->isRowSelected(atual));
        const QModelIndex celula = grid->model()->index(atual, 0);
        QVERIFY(celula.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(celula.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QVERIFY(!grid->model()->index(outra, 0).data(Qt::FontRole).value<QFont>().bold());
        // The viewport's picture is sampled 2 pixels inside the right edge of column 0, on each
        // row's middle line; that blank part must carry the row's status colour, so the current
        // row's selection does not cover it.
        const QImage imagem = grid->viewport()->grab().toImage();
        for (int linha : {atual, outra}) {
            const QRect r = grid->visualRect(grid->model()->index(linha, 0));
            QCOMPARE(QColor(imagem.pixel(r.right() - 2, r.center().y())), fundo(grid, linha));
        }
        QCOMPARE(fundo(grid, atual), cor);
    }

    // At either window's opening size the list shows every column whole,
    // without scrolling sideways: the code, the date and time, the
    // situation and the two buttons wide enough for their values in the
    // current row's bold, and for their titles; the texts share the rest.
    void columnsFitTheirValues_data()
    {
        QTest::addColumn<bool>("pesquisa");
        // In the search, columns 2 and 3 are Razao Social and Descricao.
        QTest::addColumn<QList<int>>("textos"); // the columns that share the room
        QTest::newRow("service's list") << false << QList<int> {int(TfrmExisgencias::ColObs)};
        QTest::newRow("search") << true << QList<int> {2, 3};
    }
    void columnsFitTheirValues()
    {
        QFETCH(bool, pesquisa);
        QFETCH(QList<int>, textos);
        TfrmExisgencias exigencias;
        TfrmPesqExigencia busca;
        QWidget *janela = pesquisa ? static_cast<QWidget *>(&busca) : &exigencias;
        Query &q = pesquisa ? busca.zqExigencias : exigencias.zqExisgencia;
        if (pesquisa) {
            busca.show();
            type(get<QLineEdit>(&busca, QStringLiteral("edtBusca")), QStringLiteral("QUARTZO"));
        } else {
            exigencias.abrirServico(servicoQuatro());
            exigencias.show();
        }
        QApplication::processEvents();
        // The window opens within 1366 by 700.
        QVERIFY(janela->width() <= 1366 && janela->height() <= 700);
        auto *grid = get<QTableView>(janela, QStringLiteral("dbGrid"));
        auto *modelo = grid->model();
        // Row 8 is pending and becomes the current row, so its bold values are the ones that must
        // fit.
        q.moveTo(linhaDe(q, 8));
        QCOMPARE(q.text(QStringLiteral("situacao")), QStringLiteral("PENDENTE"));
        // A maximum of 0 leaves nothing to scroll sideways.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        colunasCabem(grid, q.recNo(), textos);
        QVERIFY(modelo->index(q.recNo(), 1).data(Qt::FontRole).value<QFont>().bold());
    }

    // "Remover": the question; Yes removes the selected requirement only (by
    // its own key: requirement 5 was raised twice for service 4, rows 1 and
    // 8) and reads the list again, No keeps everything; an operator without
    // removerServico is refused before any question; an empty list is said
    // so and asks nothing.
    void removing_data()
    {
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("restantes"); // of service 4
        // The question asked before removing.
        const QString pergunta = QStringLiteral("Deseja mesmo Remover?");
        QTest::newRow("yes") << "S"
                             << "QUARTZO" << true << QStringList {pergunta} << lista({1, 2});
        QTest::newRow("no") << "S"
                            << "QUARTZO" << false << QStringList {pergunta} << lista({1, 2, 8});
        // Without the permission the session's refusal text comes, with no question and nothing
        // removed.
        QTest::newRow("no permission")
            << "N"
            << "QUARTZO" << true << QStringList {Session::refusal(Session::Permission::RemoverServico)}
            << lista({1, 2, 8});
        // NINGUEM lists nothing.
        QTest::newRow("empty list") << "S"
                                    << "NINGUEM" << true << QStringList {"Não ha Exigencia na lista."}
                                    << lista({1, 2, 8});
    }
    void removing()
    {
        QFETCH(QString, permissao);
        QFETCH(QString, busca);
        QFETCH(bool, sim);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, restantes);
        // Logs in with the row's removal permission.
        Session::instance().login({{QStringLiteral("removerServico"), permissao}});
        TfrmPesqExigencia w;
        w.show();
        type(get<QLineEdit>(&w, QStringLiteral("edtBusca")), busca);
        // Row 8 is selected only when the search listed something.
        if (!w.zqExigencias.isEmpty()) {
            clickRow(get<QTableView>(&w, QStringLiteral("dbGrid")), linhaDe(w.zqExigencias, 8));
            QCOMPARE(w.zqExigencias.intValue(QStringLiteral("idServicoExisgencia")), 8);
        }
        // The scripted answer is given only to rows that expect the question.
        if (texts.contains(QStringLiteral("Deseja mesmo Remover?")))
            m_messages->answer(sim);
        get<QPushButton>(&w, QStringLiteral("BitBtn6"))->click();
        settle(&w);
        QCOMPARE(m_messages->texts(), texts);
        m_messages->unexpectedQuestions();
        // The list read again holds the remaining rows.
        if (!w.zqExigencias.isEmpty())
            QCOMPARE(sorted(column(w.zqExigencias, QStringLiteral("idServicoExisgencia"))), restantes);
        Query q;
        q.setSql(QStringLiteral("select idServicoExisgencia from servico_exisgencia where idServico = 4"));
        q.open();
        QCOMPARE(sorted(column(q, QStringLiteral("idServicoExisgencia"))), restantes);
        // The restored table holds eight rows, and each of service 4's three rows that does not
        // remain was removed, so yes leaves 8 − 1 = 7.
        QCOMPARE(count(QStringLiteral("servico_exisgencia")), 8 - (3 - restantes.size()));
    }
};

int main(int argc, char **argv)
{
    // The application object is built here rather than by a QTest main macro, and the test object
    // then runs with the command line.
    GuardedApplication app(argc, argv);
    TstExigencias test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_exigencias.moc"
