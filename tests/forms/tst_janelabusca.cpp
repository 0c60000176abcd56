// The search-window base against a small table: the date range on a column
// of date and time, a criterion's tick, typing, and the status colours.
#include "support/testdb.h"

#include "db/query.h"
#include "forms/janelabusca.h"
#include "support/scriptedmessages.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Exercises the search-window base through JanelaTeste, a small window whose constructor wires its
// widgets to the base's helpers, and reads each result back through the open query and total().
// The criteria are registered once in the constructor and shared by buscar() and the typing
// callback, so a ticked criterion narrows both kinds of search. initTestCase builds the table and
// its four rows once, while each test builds a fresh window and init/cleanup give each test a new
// ScriptedMessages. A closed list shows up as an inactive query, which ids() turns into an empty
// list.
const QString kBase = QStringLiteral("select * from busca_teste where 1 = 1");
const QString kPorNome = QStringLiteral("select * from busca_teste where nome like :nome");
const LinhaSql kSituacao {QStringLiteral("and situacao = :st"), QStringLiteral("st")};
// Only the first bound name is given here; the second end, data2, is passed to periodo() in the
// constructor, and the tests expect both ends bound as whole days.
const LinhaSql kData {QStringLiteral("and quando between :data1 and :data2"), QStringLiteral("data1")};
// The limit line binds tv from the quantity box through limite() in buscar(); a quantity of 1
// gives limit 0,1.
const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};
const QString kOrdem = QStringLiteral("order by id");

// A search window of the smallest kind, built the way the program's are.
class JanelaTeste : public JanelaBusca
{
public:
    // The query the grid shows; the tests read its rows and its active state directly.
    Query zqLista;
    QCheckBox *ckSituacao = new QCheckBox(this);
    QComboBox *cbSituacao = new QComboBox(this);
    QCheckBox *ckData = new QCheckBox(this);
    QDateEdit *data1 = new QDateEdit(this);
    QDateEdit *data2 = new QDateEdit(this);
    QLineEdit *edtBusca = new QLineEdit(this);
    QLineEdit *edtQuantidade = new QLineEdit(this);
    QTableView *grade = new QTableView(this);
    QLabel *lbTotal = new QLabel(this);
    QueryModel *modelo = new QueryModel(&zqLista, this);
    Criterios criterios;

    JanelaTeste()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *> {ckSituacao, cbSituacao, ckData, data1, data2,
                                                            edtBusca, edtQuantidade, grade, lbTotal})
            layout->addWidget(w);
        // The combo starts disabled, and the test expects ticking ckSituacao to enable it.
        cbSituacao->addItems({QStringLiteral("PENDENTE"), QStringLiteral("BAIXADA")});
        cbSituacao->setEnabled(false);
        modelo->setColumns(
            {{QStringLiteral("id"), QStringLiteral("Id")}, {QStringLiteral("nome"), QStringLiteral("Nome")}});
        // Colours are keyed on the situacao column: PENDENTE red, BAIXADA the scroll-bar grey, and
        // any other value, such as row 3's OUTRA, the green fallback.
        modelo->setStatusColours({QStringLiteral("situacao"),
                                  {{QStringLiteral("PENDENTE"), QColor(255, 0, 0)},
                                   {QStringLiteral("BAIXADA"), QueryModel::kScrollBarGrey}},
                                  QColor(0, 128, 0)});
        montarLista(zqLista, grade, modelo, lbTotal);
        // Criteria are listed situacao first, then the period, and their lines go into the
        // statement in this order.
        criterios.marcado(ckSituacao, kSituacao, Criterios::texto(cbSituacao))
            .periodo(ckData, data1, data2, kData, QStringLiteral("data2"));
        // FechaLista makes the tick also close the open list, which tickEnablesValueAndClosesList
        // checks through the inactive query.
        aoMarcar(ckSituacao, cbSituacao, AoMarcar::FechaLista);
        periodoAoMarcar(ckData, data1, data2);
        // A pick in the combo or a keystroke in the quantity box closes the list, so the next
        // search sees the new value.
        fechamAoMudar(cbSituacao, edtQuantidade);
        // Least length 3: "AL" searches nothing, while "ALF" runs the callback with the text
        // wrapped by contendo.
        buscaAoDigitar(edtBusca, 3, [this](const QString &texto) {
            novaBusca(kPorNome)
                .param(QStringLiteral("nome"), Criterios::contendo(texto))
                .criterios(criterios)
                .linha(kOrdem)
                .buscar();
        });
    }

    void buscar()
    {
        novaBusca(kBase).criterios(criterios).linha(kOrdem).limite(edtQuantidade, kLimite).buscar();
        // settle() lets the list finish before the tests read the query.
        lista()->settle();
    }
    void digitar(const QString &texto)
    {
        // Focus goes first, then one key event per character, so each character arrives as a
        // separate edit, as when typed.
        edtBusca->setFocus();
        for (QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, edtBusca, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
};

// Returns the id column in row order, or an empty list when the query is closed.
QStringList ids(const Query &q)
{
    QStringList out;
    if (!q.isActive())
        return out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, q.fieldIndex(QStringLiteral("id"))).toString();
    return out;
}

} // namespace

class TstJanelaBusca : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_janelabusca"), false);
        TestDb::exec(QStringLiteral(
            "create table busca_teste (id int primary key, nome varchar(40), situacao varchar(20), quando datetime)"));
        // Timestamps sit on the day edges: row 2 is the last second of 1 March, row 3 the first of
        // 2 March, and row 4 the last of the leap day.
        TestDb::exec(QStringLiteral("insert into busca_teste values "
                                    "(1, 'ALFA', 'PENDENTE', '2024-03-01 00:00:00'),"
                                    "(2, 'BETA', 'BAIXADA', '2024-03-01 23:59:59'),"
                                    "(3, 'GAMA', 'OUTRA', '2024-03-02 00:00:00'),"
                                    "(4, 'ALFABETO', 'PENDENTE', '2024-02-29 23:59:59')"));
    }
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    // The range takes in every moment of its last day and nothing of the
    // day after, on a column that holds date and time.
    void dateRangeTakesTheWholeLastDay_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QStringList>("rows");
        // Row 2, at 23:59:59, is taken only if the last day runs to its end.
        QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QStringList {"1", "2"};
        QTest::newRow("leap day to next")
            << QDate(2024, 2, 29) << QDate(2024, 3, 1) << QStringList {"1", "2", "4"};
        QTest::newRow("next day only") << QDate(2024, 3, 2) << QDate(2024, 3, 2) << QStringList {"3"};
        // A start after the end matches nothing.
        QTest::newRow("reversed") << QDate(2024, 3, 2) << QDate(2024, 3, 1) << QStringList();
    }
    void dateRangeTakesTheWholeLastDay()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QStringList, rows);
        JanelaTeste w;
        w.show();
        // Ticking the date criterion enables both date boxes.
        w.ckData->click();
        QVERIFY(w.data1->isEnabled() && w.data2->isEnabled());
        w.data1->setDate(de);
        w.data2->setDate(ate);
        w.buscar();
        QCOMPARE(ids(w.zqLista), rows);
        QCOMPARE(w.total(), QString::number(rows.size()));
    }

    // Ticking a criterion enables its value and closes the open list; so
    // does a change of its value or of the quantity; the next search
    // applies it.
    void tickEnablesValueAndClosesList()
    {
        JanelaTeste w;
        w.show();
        w.buscar();
        QCOMPARE(ids(w.zqLista), (QStringList {"1", "2", "3", "4"}));
        w.ckSituacao->click();
        QVERIFY(w.cbSituacao->isEnabled());
        QVERIFY(!w.zqLista.isActive());
        QCOMPARE(w.total(), QString());
        w.buscar();
        // With PENDENTE as the combo's first item, only rows 1 and 4 match.
        QCOMPARE(ids(w.zqLista), (QStringList {"1", "4"}));
        // A choice picked closes the list.
        w.cbSituacao->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is raised by hand to act as a
        // user's pick.
        Q_EMIT w.cbSituacao->activated(1);
        QVERIFY(!w.zqLista.isActive());
        w.buscar();
        QCOMPARE(ids(w.zqLista), QStringList {"2"});
        QTest::keyClicks(w.edtQuantidade, QStringLiteral("1"));
        QVERIFY(!w.zqLista.isActive());
        // Unticked: disabled, closed, and no longer a criterion.
        w.ckSituacao->click();
        QVERIFY(!w.cbSituacao->isEnabled());
        w.buscar();
        // Situacao is off, and the quantity typed earlier gives limit 0,1, so ordered by id only
        // row 1 remains.
        QCOMPARE(ids(w.zqLista), QStringList {"1"});
    }

    // Typing closes the list at once; a text shorter than the least
    // length searches nothing; a longer one searches with the criteria.
    void typingSearchesFromLeastLength()
    {
        JanelaTeste w;
        w.show();
        w.buscar();
        QVERIFY(w.zqLista.isActive());
        w.digitar(QStringLiteral("AL"));
        w.lista()->settle();
        QVERIFY(!w.zqLista.isActive());
        QCOMPARE(w.total(), QString());
        // The text is now "ALF", which matches ALFA and ALFABETO.
        w.digitar(QStringLiteral("F"));
        w.lista()->settle();
        QCOMPARE(ids(w.zqLista), (QStringList {"1", "4"}));
        w.ckData->click();
        w.data1->setDate(QDate(2024, 3, 1));
        w.data2->setDate(QDate(2024, 3, 1));
        // "ALFA" with the range set to 1 March drops row 4, dated 29 February, and leaves row 1.
        w.digitar(QStringLiteral("A"));
        w.lista()->settle();
        QCOMPARE(ids(w.zqLista), QStringList {"1"});
    }

    // Each row on its status's colour (others on the fallback); the
    // current row's text black and bold, the others as the grid draws them.
    void statusColours()
    {
        JanelaTeste w;
        w.show();
        w.buscar();
        // Rows come ordered by id as 1 PENDENTE, 2 BAIXADA, 3 OUTRA and 4 PENDENTE, so the
        // expected colours follow that order.
        const QAbstractItemModel *m = w.grade->model();
        const auto fundo = [m](int row) { return m->index(row, 1).data(Qt::BackgroundRole).value<QColor>(); };
        QCOMPARE(fundo(0), QColor(255, 0, 0));
        // The test expects kScrollBarGrey to be 200, 200, 200.
        QCOMPARE(fundo(1), QColor(200, 200, 200));
        QCOMPARE(fundo(2), QColor(0, 128, 0));
        QCOMPARE(fundo(3), QColor(255, 0, 0));
        // Making row index 2 current gives it bold black text, while row 1 returns no font or
        // foreground at all.
        w.zqLista.moveTo(2);
        QVERIFY(m->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(m->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QVERIFY(!m->index(1, 0).data(Qt::FontRole).isValid());
        QVERIFY(!m->index(1, 0).data(Qt::ForegroundRole).isValid());

        // Without a fallback, an unlisted status keeps the grid's colour.
        w.modelo->setStatusColours({QStringLiteral("situacao"), {{QStringLiteral("PENDENTE"), Qt::red}}});
        QVERIFY(!m->index(2, 0).data(Qt::BackgroundRole).isValid());
    }
};

QTEST_MAIN(TstJanelaBusca)
#include "tst_janelabusca.moc"
