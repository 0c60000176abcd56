// The bridge between the windows' queries and the reports: a query offered
// under a connection name prints its rows through the shell's runner.
#include "reports/catalogue.h"
#include "reports/reporterror.h"
#include "shell/shell.h"
#include "support/pdffolder.h"
#include "support/scriptedmessages.h"
#include "support/testdb.h"
#include "ui/guard.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test runs against qzt_shell, created once in initTestCase.
class TstShell : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_shell"), true);
    }
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    void queryRowsReachTheReport()
    {
        PdfFolder pdfs;
        // The report path is the source tree's relatorios folder, so the report definitions come
        // from the checkout.
        BasicShell shell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));

        Query zqContribuinte;
        // "where 1 = 2" opens the query with no rows; what matters at this point is that nobody
        // offers it under a connection name yet.
        zqContribuinte.setSql(QStringLiteral("select * from cliente_view where 1 = 2"));
        zqContribuinte.open();
        {
            // Nobody offers the connection yet: the report is abandoned.
            QVERIFY_THROWS_EXCEPTION(ReportError,
                                     Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(),
                                                          Reports::File::kListaEmpresas, {{"total", "0"}}));
        }
        // From here zqContribuinte is offered under kContribuinteCadastro; the query is then
        // reopened with a parameter and the report reads those rows.
        QueryConnection rds(Reports::Connection::kContribuinteCadastro, zqContribuinte);
        zqContribuinte.setSql(
            QStringLiteral("select * from cliente_view where situacao = :s order by CLIENTE_RAZAO_SOCIAL"));
        zqContribuinte.setParam(QStringLiteral("s"), QStringLiteral("EM ATIVIDADE"));
        zqContribuinte.open();
        // At least two rows are needed so that first and last are different checks.
        QVERIFY(zqContribuinte.recordCount() > 1);
        // With rows ordered by name, finding both the first and the last name in the PDF shows the
        // report went through the whole result.
        const QString first = zqContribuinte.text(QStringLiteral("CLIENTE_RAZAO_SOCIAL"));
        zqContribuinte.last();
        const QString last = zqContribuinte.text(QStringLiteral("CLIENTE_RAZAO_SOCIAL"));

        QVERIFY(
            Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kListaEmpresas,
                                 {{QStringLiteral("total"), QString::number(zqContribuinte.recordCount())}}));
        const QString pdf = shell.rvRelatorio().lastPdf();
        QVERIFY(QFile::exists(pdf));
        QProcess text;
        // pdftotext writes to standard output because of "-"; simplified collapses whitespace on
        // both sides, so line breaks in the layout don't spoil the match.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(out.contains(first.simplified()), qPrintable(out.left(400)));
        QVERIFY2(out.contains(last.simplified()), qPrintable(out.left(400)));
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell.moc"
