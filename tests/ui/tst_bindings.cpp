/*
 * Tests the Bind helpers, which tie widgets to a Query's current row. Controls take the row's
 * values when the query opens or moves. Typing or choosing puts the query into Edit and writes the
 * field at once. cancel restores the controls, post stores the row, and close blanks them. It also
 * tests QueryModel, which mirrors the query in a grid through column titles, masks, a row style
 * and two-way selection. Finally, it checks that a failed background search reaches the message
 * double as an error.
 */
#include "db/query.h"
#include "support/scriptedmessages.h"
#include "support/testdb.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/querymodel.h"
#include "ui/textboxes.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <memory>

class TstBindings : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        // Called once. The tables themselves are refilled by init before every test.
        TestDb::create(QStringLiteral("qzt_bindings"), false);
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        // Both tables are emptied and refilled before each test. Client 10 has every bound column
        // filled and client 11 has nulls, so both display paths are exercised.
        TestDb::exec(QStringLiteral("delete from cliente"));
        TestDb::exec(QStringLiteral("delete from localidade"));
        TestDb::exec(QStringLiteral("insert into localidade (LOC_NU_SEQUENCIAL, LOC_NO) values "
                                    "(1, 'QUIRINOPOLIS'), (2, 'ARAGUAIA'), (3, 'BELA VISTA')"));
        TestDb::exec(QStringLiteral(
            "insert into cliente (CLIENTE_CODIGO, CLIENTE_RAZAO_SOCIAL, LOC_NU_SEQUENCIAL, isento, "
            "impresso, CLIENTE_DATA_CADASTRO, situacao, valorTaxa) values "
            "(10, 'PADARIA PAO BOM', 2, 'S', null, '2024-05-02', 'MEI', 150.5), "
            "(11, 'OFICINA DO ZE', 3, null, 'S', null, 'EM BAIXA', null)"));
    }
    void cleanup() { m_messages.reset(); }

    void controlsFollowAndWriteTheRow()
    {
        // This local double's texts are checked empty after the post, so binding, editing,
        // cancelling and posting raised no message.
        ScriptedMessages msgs;
        Query cidades;
        cidades.setSql(QStringLiteral("select * from localidade order by LOC_NO"));
        cidades.open();
        Query q;
        q.setSql(QStringLiteral("select * from cliente order by CLIENTE_CODIGO"));
        // The query is already open, so each Bind call must fill its control from the current row,
        // client 10, straight away.
        q.open();

        QLineEdit razao;
        makeUpperCase(&razao);
        QCheckBox isento;
        QComboBox situacao;
        situacao.addItems({"EM ATIVIDADE", "EM BAIXA", "MEI"});
        QComboBox cidade;
        DateBox cadastro;
        QLineEdit taxa;
        QLabel codigo;
        QPlainTextEdit rua;
        Bind::lineEdit(&razao, &q, QStringLiteral("CLIENTE_RAZAO_SOCIAL"));
        Bind::checkBox(&isento, &q, QStringLiteral("isento"));
        Bind::comboBox(&situacao, &q, QStringLiteral("situacao"));
        // The combo lists cidades by LOC_NO and maps it to LOC_NU_SEQUENCIAL. Client 10's value 2
        // shows ARAGUAIA, and index 2 of the sorted list is QUIRINOPOLIS, value 1.
        Bind::lookupCombo(&cidade, &q, QStringLiteral("LOC_NU_SEQUENCIAL"), &cidades,
                          QStringLiteral("LOC_NU_SEQUENCIAL"), QStringLiteral("LOC_NO"));
        Bind::dateBox(&cadastro, &q, QStringLiteral("CLIENTE_DATA_CADASTRO"));
        Bind::numberEdit(&taxa, &q, QStringLiteral("valorTaxa"));
        Bind::label(&codigo, &q, QStringLiteral("CLIENTE_CODIGO"));
        Bind::memo(&rua, &q, QStringLiteral("CLIENTE_RUA"));

        QCOMPARE(razao.text(), QStringLiteral("PADARIA PAO BOM"));
        QVERIFY(isento.isChecked());
        QCOMPARE(situacao.currentText(), QStringLiteral("MEI"));
        QCOMPARE(cidade.count(), 3);
        QCOMPARE(cidade.currentText(), QStringLiteral("ARAGUAIA"));
        // The stored '2024-05-02' shows as 02/05/2024, and 150.5 shows with a decimal comma.
        QCOMPARE(cadastro.text(), QStringLiteral("02/05/2024"));
        QCOMPARE(taxa.text(), QStringLiteral("150,5"));
        QCOMPARE(codigo.text(), QStringLiteral("10"));
        const QString rua10 = q.text(QStringLiteral("CLIENTE_RUA"));
        QCOMPARE(rua.toPlainText(), rua10);

        // Client 11's nulls show as an unchecked box, a blank date and an empty rate.
        q.next();
        QCOMPARE(rua.toPlainText(), q.text(QStringLiteral("CLIENTE_RUA")));
        QCOMPARE(q.state(), Query::State::Browse); // showing a row edits nothing
        QVERIFY(!isento.isChecked()); // null reads as "N"
        QVERIFY(cadastro.isBlank());
        QVERIFY(taxa.text().isEmpty());
        QCOMPARE(situacao.currentText(), QStringLiteral("EM BAIXA"));

        // Typing puts the row into edit mode and writes as it goes.
        razao.setFocus();
        // The cursor moves to the end without selecting, so " ltda" is appended, and makeUpperCase
        // turns it into LTDA in both the box and the field.
        razao.end(false);
        QTest::keyClicks(&razao, QStringLiteral(" ltda"));
        QCOMPARE(q.state(), Query::State::Edit);
        QCOMPARE(q.text(QStringLiteral("CLIENTE_RAZAO_SOCIAL")), QStringLiteral("OFICINA DO ZE LTDA"));
        QCOMPARE(razao.text(), QStringLiteral("OFICINA DO ZE LTDA"));
        isento.click();
        QCOMPARE(q.text(QStringLiteral("isento")), QStringLiteral("S"));
        cidade.setCurrentIndex(2); // the list is ordered by name: QUIRINOPOLIS
        // setCurrentIndex does not emit activated, which Qt only sends on user choice, so the test
        // emits it to stand for the operator.
        Q_EMIT cidade.activated(2);
        QCOMPARE(q.intValue(QStringLiteral("LOC_NU_SEQUENCIAL")), 1);
        cadastro.home(false);
        // The eight digits read day, month, year, giving 15/08/2025.
        QTest::keyClicks(&cadastro, QStringLiteral("15082025"));
        QCOMPARE(q.date(QStringLiteral("CLIENTE_DATA_CADASTRO")), QDate(2025, 8, 15));
        // The dot groups thousands and the comma marks decimals: "1.234,5" gives 1234.5.
        QTest::keyClicks(&taxa, QStringLiteral("1.234,5"));
        QCOMPARE(q.doubleValue(QStringLiteral("valorTaxa")), 1234.5);

        // A bound box takes no line break in, whatever it was made with.
        QLineEdit cep;
        Bind::lineEdit(&cep, &q, QStringLiteral("CLIENTE_CEP"));
        // The line break becomes a space in the field, while the memo below keeps its break.
        cep.insert(QStringLiteral("99990\n000"));
        QCOMPARE(q.text(QStringLiteral("CLIENTE_CEP")), QStringLiteral("99990 000"));

        rua.setPlainText(QStringLiteral("RUA 1\nQUADRA 2"));
        QCOMPARE(q.text(QStringLiteral("CLIENTE_RUA")), QStringLiteral("RUA 1\nQUADRA 2"));

        // Cancel brings the controls back to the stored row.
        q.cancel();
        // Every edit above is dropped: the name loses LTDA, the box unticks and the city returns
        // to client 11's BELA VISTA.
        QCOMPARE(rua.toPlainText(), q.text(QStringLiteral("CLIENTE_RUA")));
        QCOMPARE(razao.text(), QStringLiteral("OFICINA DO ZE"));
        QVERIFY(!isento.isChecked());
        QCOMPARE(cidade.currentText(), QStringLiteral("BELA VISTA"));

        // The click puts the row back into edit, and post stores 'S', read back through a separate
        // query.
        isento.click();
        q.post();
        Query check;
        check.setSql(QStringLiteral("select isento from cliente where CLIENTE_CODIGO = 11"));
        check.open();
        QCOMPARE(check.text(QStringLiteral("isento")), QStringLiteral("S"));
        QVERIFY(msgs.texts().isEmpty());

        q.close();
        QVERIFY(razao.text().isEmpty());
    }

    void gridFollowsTheQuery()
    {
        Query q;
        q.setSql(QStringLiteral("select * from cliente order by CLIENTE_CODIGO"));
        // The model exists before the query opens, and the tester checks the model's consistency
        // through open, moves and close.
        QueryModel model(&q);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns({{QStringLiteral("CLIENTE_CODIGO"), QStringLiteral("Código")},
                          {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razão Social")},
                          {QStringLiteral("valorTaxa"), QStringLiteral("Taxa"), &QueryModel::moneyMask},
                          {QStringLiteral("CLIENTE_DATA_CADASTRO"), QStringLiteral("Cadastro")}});
        // Only the background role of a row with impresso 'S' gets yellow. Any other role or row
        // gets an invalid value, which the model reports as no style.
        model.setRowStyle([&q](int row, int role) -> QVariant {
            if (role == Qt::BackgroundRole
                && q.value(row, q.fieldIndex(QStringLiteral("impresso"))) == QStringLiteral("S"))
                return QColor(Qt::yellow);
            return {};
        });
        QTableView view;
        attachGrid(&view, &model);
        QCOMPARE(model.rowCount(), 0);
        q.open();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Razão Social"));
        // moneyMask shows 150.5 with two decimals: "150,50".
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("150,50"));
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("02/05/2024"));
        QCOMPARE(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());

        // Selecting a view row moves the query, and moving the query moves the view's current
        // index.
        view.selectRow(1);
        QCOMPARE(q.recNo(), 1);
        q.first();
        QCOMPARE(view.currentIndex().row(), 0);
        q.close();
        QCOMPARE(model.rowCount(), 0);
    }

    // A background search that fails where no list shows the query still
    // reaches the operator, as the standard error report.
    void failedSearchWithoutAListReachesTheOperator()
    {
        // The search runs in the background and waitForSearch allows 10000 ms. No view is
        // attached, and exactly one error naming the table is expected.
        Query q;
        q.setSql(QStringLiteral("select * from tabela_que_nao_existe"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        QVERIFY(!q.isActive());
        const QStringList errors = m_messages->texts(ScriptedMessages::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("tabela_que_nao_existe")),
                 qPrintable(errors.first()));
    }
};

int main(int argc, char **argv)
{
    // The test object runs under GuardedApplication rather than the application QTEST_MAIN would
    // create.
    GuardedApplication app(argc, argv);
    TstBindings test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bindings.moc"
