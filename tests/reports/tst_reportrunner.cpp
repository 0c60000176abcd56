/*
 * Checks the report runner through a recording output that keeps delivered documents instead of
 * showing them, plus small projects written into a temporary folder. Each test builds a
 * `ReportConnections` registry and a `ReportRunner` over it, installs the recorder, then prints
 * either through `Reports::printReport` (folder plus file name, optional parameters) or through
 * `setProjectFile` and `execute`. Together they cover how files are found, when a project is
 * reread and which errors stop a print. They also cover how data connections are offered by name,
 * how long parameters last, and how the static PDF folder diverts every report into numbered
 * files. The PDF folder is static, so `init` clears it before each test.
 */
#include "reports/catalogue.h"
#include "reports/reporterror.h"
#include "reports/runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps what the runner delivers instead of showing it.
class RecordingOutput : public ReportOutput
{
public:
    // Only counts the calls, so a test can check how often the runner announced work; no test here
    // reads `pagesHeard`.
    void building(int) override { ++pagesHeard; }
    // Each failed run that the runner gives up on adds one here;
    // `missingConnectionAbortsWithItsName` expects exactly one abandonment after its refused run.
    void abandon() override { ++abandoned; }
    // Delivered documents are stored in arrival order, so index 0 is the first print of the test,
    // index 1 the second, and so on.
    void deliver(const Report::Document &document) override { documents.push_back(document); }

    // Walks every page of one delivered document and every item of each page, keeping only text
    // items, in page order then item order. `at` throws if no document with that index was
    // delivered, so calling it before any delivery is itself a failure.
    QStringList texts(size_t index = 0) const
    {
        QStringList out;
        for (const Report::Page &page : documents.at(index).pages)
            for (const Report::PageItem &item : page.items)
                if (item.kind == Report::PageItem::Kind::Text)
                    out << item.text;
        return out;
    }

    // Stays empty when a run fails or when the PDF folder takes the report; the tests check that
    // emptiness directly.
    std::vector<Report::Document> documents;
    int pagesHeard = 0;
    int abandoned = 0;
};

// Creates the missing parent folders first, so callers can write into nested subfolders of the
// temporary directory in one call. Truncating lets a test overwrite a project between prints and
// see the new content.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed `QVERIFY` in this helper returns from the helper and marks the test failed; the
    // caller keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Produces a project holding one report of the given name with one band that contains one text
// item. The text is inserted unescaped, so callers pass plain text or placeholders in braces.
QByteArray simpleReport(const QByteArray &reportName, const QByteArray &text)
{
    return "<project><report name=\"" + reportName + "\"><band height=\"10\"><text>" + text
        + "</text></band></report></project>";
}

} // namespace

class TstReportRunner : public QObject
{
    Q_OBJECT

private:
    // A single temporary directory serves the whole test object and is removed with it. Each test
    // therefore uses its own file or subfolder name to avoid reading another test's project.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs before every test, so a test that fails before resetting the PDF folder cannot divert
    // later tests' reports into files.
    void init() { ReportRunner::setPdfFolder({}); }

    // The error names the full path and stops the caller: nothing after the
    // print runs, nothing is delivered.
    void missingFileNamesTheExpandedPath()
    {
        // The folder passed below is relative, so the current directory is moved into the
        // temporary folder; that makes the expanded path predictable for the comparison.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        bool laterStepRan = false;
        try {
            // Expected to throw `ReportError`; reaching the next line means the print went on
            // after the missing file.
            Reports::printReport(runner, QStringLiteral("relatorios/"), QStringLiteral("naoexiste.rav"));
            laterStepRan = true;
        } catch (const ReportError &e) {
            // The message shows the absolute path with the platform's separators, built from the
            // temporary folder plus the relative folder and file.
            const QString expanded
                = QDir::toNativeSeparators(m_dir.path() + QStringLiteral("/relatorios/naoexiste.rav"));
            QCOMPARE(e.text(), QStringLiteral("O projeto de relatório \"%1\" não existe.").arg(expanded));
            // `what()` carries the same text as `text()`, as UTF-8, so handlers catching
            // `std::exception` show the same message.
            QCOMPARE(QString::fromUtf8(e.what()), e.text());
        }
        QDir::setCurrent(previous);
        QVERIFY(!laterStepRan);
        QVERIFY(output.documents.empty());
        // A failed open leaves no project open on the runner.
        QVERIFY(!runner.isOpen());
    }

    void unknownReportPrintsNothingAndSaysNothing()
    {
        const QString file = m_dir.filePath(QStringLiteral("um.rav"));
        writeFile(file, simpleReport("relatorio", "texto"));
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        runner.setProjectFile(file);
        // An unknown report name in a loaded project returns false without throwing and delivers
        // nothing. The same runner and project then run the right name normally.
        QVERIFY(!runner.execute(QStringLiteral("outro")));
        QVERIFY(output.documents.empty());
        QVERIFY(runner.execute(QStringLiteral("relatorio")));
        QCOMPARE(output.documents.size(), size_t(1));
    }

    void missingConnectionAbortsWithItsName()
    {
        const QString file = m_dir.filePath(QStringLiteral("dados.rav"));
        // The data band asks for a source named `rdsServico` and prints its `SERVICO_CODIGO` field
        // once per row.
        writeFile(file,
                  "<project><report name=\"relatorio\"><data source=\"rdsServico\">"
                  "<row height=\"5\"><text>{SERVICO_CODIGO}</text></row></data></report></project>");
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        runner.setProjectFile(file);
        MemoryDataSource other;
        // A connection under a longer name does not satisfy the band, because names are compared
        // whole.
        ReportConnection wrongName(QStringLiteral("rdsServicoUnico"), other, connections);
        try {
            runner.execute(QStringLiteral("relatorio"));
            QFAIL("ran without its connection");
        } catch (const ReportError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("conexão de dados \"rdsServico\"")),
                     qPrintable(e.text()));
        }
        QVERIFY(output.documents.empty());
        // The refused run reports one abandonment to the output and delivers nothing.
        QCOMPARE(output.abandoned, 1);

        // Once a window offers it, the same run works and reads its rows.
        MemoryDataSource rows(QVariantList {QVariantMap {{QStringLiteral("SERVICO_CODIGO"), 77}}});
        {
            // The connection registers itself in `connections` for as long as it lives; leaving
            // the braces removes it again, which the check after the block confirms.
            ReportConnection offered(QStringLiteral("rdsServico"), rows, connections);
            QVERIFY(runner.execute(QStringLiteral("relatorio")));
            QCOMPARE(output.texts(), QStringList {QStringLiteral("77")});
        }
        QVERIFY(!connections.find(QStringLiteral("rdsServico")));
    }

    // The latest window to offer a name is used until it closes.
    void connectionsStackByName()
    {
        ReportConnections connections;
        MemoryDataSource a, b;
        // Two connections under one name stack: the inner one hides the outer one until it is
        // destroyed. The lookup with a different letter case finds nothing, so names are
        // case-sensitive.
        ReportConnection first(QStringLiteral("rdsContribuintes"), a, connections);
        {
            ReportConnection second(QStringLiteral("rdsContribuintes"), b, connections);
            QCOMPARE(connections.find(QStringLiteral("rdsContribuintes")), &b);
        }
        QCOMPARE(connections.find(QStringLiteral("rdsContribuintes")), &a);
        QVERIFY(!connections.find(QStringLiteral("rdscontribuintes")));
    }

    // Closing after every print makes the next one read the file again; an
    // open project keeps what it loaded.
    void projectIsReadAgainAfterClose()
    {
        const QString folder = m_dir.filePath(QStringLiteral("troca")) + QLatin1Char('/');
        writeFile(folder + QStringLiteral("lista.rav"), simpleReport("relatorio", "VERSÃO 1"));
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        // `printReport` closes the project after each print, so the rewrite of the file between
        // the two calls shows up in the second document.
        QVERIFY(Reports::printReport(runner, folder, QStringLiteral("lista.rav")));
        writeFile(folder + QStringLiteral("lista.rav"), simpleReport("relatorio", "VERSÃO 2"));
        QVERIFY(Reports::printReport(runner, folder, QStringLiteral("lista.rav")));
        QCOMPARE(output.texts(0), QStringList {QStringLiteral("VERSÃO 1")});
        QCOMPARE(output.texts(1), QStringList {QStringLiteral("VERSÃO 2")});

        // From here the project stays open: `execute` after `setProjectFile` keeps what it loaded.
        // Document 2 comes from this first execute, and document 3 still shows version 2 although
        // the file now holds version 3.
        runner.setProjectFile(folder + QStringLiteral("lista.rav"));
        QVERIFY(runner.execute(QStringLiteral("relatorio")));
        writeFile(folder + QStringLiteral("lista.rav"), simpleReport("relatorio", "VERSÃO 3"));
        QVERIFY(runner.execute(QStringLiteral("relatorio")));
        QCOMPARE(output.texts(3), QStringList {QStringLiteral("VERSÃO 2")});
        // Closing drops the loaded project, so the next execute reads the file again and document
        // 4 shows version 3.
        runner.close();
        QVERIFY(runner.execute(QStringLiteral("relatorio")));
        QCOMPARE(output.texts(4), QStringList {QStringLiteral("VERSÃO 3")});
    }

    // The file is looked for inside the folder: blanks work, and a folder
    // given with or without its closing separator (native or not) is the same
    // folder, never a file name glued to the folder's last name.
    void fileIsFoundInsideTheFolder()
    {
        // Folder names with blanks check that the path is not split or trimmed.
        const QString folder = m_dir.filePath(QStringLiteral("Meus Programas/SGC BM/relatorios"));
        writeFile(folder + QStringLiteral("/exigencias.rav"), simpleReport("relatorio", "ok"));
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        // The same folder is given three ways: with a forward slash, with the platform separator
        // in native form, and with no closing separator. All three must find `exigencias.rav`
        // inside it.
        const QStringList given {folder + QLatin1Char('/'),
                                 QDir::toNativeSeparators(folder) + QDir::separator(), folder};
        for (const QString &f : given) {
            QVERIFY2(Reports::printReport(runner, f, QStringLiteral("exigencias.rav")), qPrintable(f));
            // Reads the most recent document, since each spelling in the loop adds one.
            QCOMPARE(output.texts(output.documents.size() - 1), QStringList {QStringLiteral("ok")});
        }
    }

    void letterRunsItsCertificateReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("report");
        // Each row pairs a catalogue file constant with the report name that file is expected to
        // run; the letter's file runs `certificado`, the other two run `relatorio`.
        QTest::newRow("letter") << Reports::File::kCartaAnuencia << "certificado";
        QTest::newRow("boleto") << Reports::File::kBoletoTipo << "relatorio";
        QTest::newRow("certificate file") << Reports::File::kCertificadoProvisorio << "relatorio";
    }

    void letterRunsItsCertificateReport()
    {
        QFETCH(QString, file);
        QFETCH(QString, report);
        // The catalogue's mapping is checked first. The project written next holds only that
        // report name, so the print can only succeed when `printReport` runs the mapped name.
        QCOMPARE(Reports::reportNameFor(file), report);
        const QString folder = m_dir.filePath(QStringLiteral("nomes")) + QLatin1Char('/');
        writeFile(folder + file, simpleReport(report.toUtf8(), "impresso"));
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        QVERIFY(Reports::printReport(runner, folder, file));
        QCOMPARE(output.documents.size(), size_t(1));
    }

    // Parameters reach the report under their names and do not outlive the
    // print: a later report that is not given one prints it empty.
    void parametersLastOnePrint()
    {
        const QString folder = m_dir.filePath(QStringLiteral("param")) + QLatin1Char('/');
        // The single text holds two placeholders, filled from the parameters given to each print.
        writeFile(folder + QStringLiteral("p.rav"), simpleReport("relatorio", "[{total}|{obs}]"));
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        // The key `obs` is given twice; the later value, `b`, is the one printed, as the first
        // comparison below shows.
        QVERIFY(Reports::printReport(runner, folder, QStringLiteral("p.rav"),
                                     {{QStringLiteral("total"), QStringLiteral("12")},
                                      {QStringLiteral("obs"), QStringLiteral("a")},
                                      {QStringLiteral("obs"), QStringLiteral("b")}}));
        // This print passes only `total`; `obs` from the previous print is gone, so its
        // placeholder prints empty.
        QVERIFY(Reports::printReport(runner, folder, QStringLiteral("p.rav"),
                                     {{QStringLiteral("total"), QStringLiteral("3")}}));
        QCOMPARE(output.texts(0), QStringList {QStringLiteral("[12|b]")});
        QCOMPARE(output.texts(1), QStringList {QStringLiteral("[3|]")});
        // The runner keeps no parameters once a print is over.
        QVERIFY(runner.params().isEmpty());
    }

    // With the PDF folder set every report becomes a file there, whatever
    // output the program installed, and no file is overwritten.
    void pdfFolderTakesEveryReport()
    {
        const QString folder = m_dir.filePath(QStringLiteral("saida pdf"));
        // The setting is static, so it applies to every runner, including the one created below
        // after it was set.
        ReportRunner::setPdfFolder(folder);
        const QString reports = m_dir.filePath(QStringLiteral("pdf")) + QLatin1Char('/');
        writeFile(reports + QStringLiteral("termosaida.rav"), simpleReport("relatorio", "termo"));
        ReportConnections connections;
        ReportRunner runner(connections);
        RecordingOutput output;
        runner.setOutput(&output);
        QVERIFY(Reports::printReport(runner, reports, QStringLiteral("termosaida.rav")));
        // The PDF takes the project file's base name with a `.pdf` extension, inside the
        // configured folder.
        QCOMPARE(runner.lastPdf(), folder + QStringLiteral("/termosaida.pdf"));
        QVERIFY(Reports::printReport(runner, reports, QStringLiteral("termosaida.rav")));
        // A second print of the same project gets a `-2` suffix instead of replacing the first
        // file.
        QCOMPARE(runner.lastPdf(), folder + QStringLiteral("/termosaida-2.pdf"));
        QVERIFY(output.documents.empty());
        QFile pdf(runner.lastPdf());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A real PDF file begins with the `%PDF-` header, so reading five bytes shows the file was
        // written as a PDF.
        QVERIFY(pdf.read(5) == "%PDF-");
        ReportRunner::setPdfFolder({});
    }
};

// `QTEST_MAIN` supplies `main`. The moc include is needed because the `Q_OBJECT` test class is
// declared in this source file.
QTEST_MAIN(TstReportRunner)
#include "tst_reportrunner.moc"
