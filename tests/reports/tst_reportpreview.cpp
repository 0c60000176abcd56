/*
 * Tests the on-screen report preview, its status window, saving to PDF and printing, driving the
 * widgets by their object names. The preview is modal, so whenPreviewShows registers a callback
 * through onModal before the run starts and closes the window afterwards. ScriptedMessages answers
 * file dialogs and records every message, so each test can check exactly what the operator was
 * told. Printed and saved PDFs are read back with pdftotext when it is installed, and HomeAt moves
 * the home folder to test where a save is proposed.
 */
#include "reports/runner.h"
#include "support/onmodal.h"
#include "support/scriptedmessages.h"
#include "ui/preview/previewoutput.h"
#include "ui/preview/reportpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs pdftotext with standard output as the target and returns what it printed. It waits up to 30
// s; if the program cannot start or prints nothing, the result is an empty string.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs `check` on the preview once it is up, then closes it whatever the
// check found, so that a failing check cannot leave the test waiting.
void whenPreviewShows(std::function<void(ReportPreview *)> check)
{
    onModal([check](QWidget *modal) {
        // Any window other than the preview fails the test, and it is still closed so the modal
        // loop returns.
        if (auto *preview = qobject_cast<ReportPreview *>(modal))
            check(preview);
        else
            QTest::qFail("the modal window is not the preview", __FILE__, __LINE__);
        modal->close();
    });
}

// The texts a label showed, each time it was painted with one.
class ShownTexts : public QObject
{
public:
    // Recording starts at construction, so only paints that happen after the object exists are
    // seen.
    explicit ShownTexts(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Records the text at each paint and ignores an empty label. Repaints of the same text add
        // repeated entries.
        if (watched == m_label && event->type() == QEvent::Paint && !m_label->text().isEmpty())
            texts << m_label->text();
        // Returning false lets the label paint as usual.
        return false;
    }

private:
    QLabel *m_label;
};

// The visible top-level window with this object name, if any.
QWidget *visibleWindow(const QString &name)
{
    // Hidden windows with the same object name are skipped, so a window that was closed or hidden
    // is not found.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Also keeps the file name each save dialog proposed.
class ProposalsKept : public ScriptedMessages
{
public:
    explicit ProposalsKept(std::source_location where = std::source_location::current())
        : ScriptedMessages(where)
    { }
    QStringList proposed;
    // Records the dir argument, which carries the full proposed file name, before answering as
    // scripted.
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        proposed << dir;
        return ScriptedMessages::saveFileName(caption, dir, filter);
    }
};

// Points the home folder (and with it the documents folder) somewhere else
// for the lifetime of the object.
class HomeAt
{
public:
    // Saves HOME and XDG_CONFIG_HOME, noting whether the latter was set at all, so the destructor
    // can restore it or remove it.
    explicit HomeAt(const QString &path)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(path));
        // The configuration folder moves as well, so the documents folder is resolved from the new
        // home's settings and not the real account's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/.config")));
    }
    ~HomeAt()
    {
        qputenv("HOME", m_home);
        // A variable that was unset before is removed rather than left set to an empty value.
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray m_home, m_config;
    bool m_hadConfig;
};

} // namespace

class TstReportPreview : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every test of this class, holding report files and printed PDFs
    // until the run ends.
    QTemporaryDir m_dir;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

    QString writeReport()
    {
        // Each row is 200 mm tall with new-page, so every data row makes one page: three rows give
        // three pages.
        const QString path = m_dir.filePath(QStringLiteral("paginas.rav"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<project><report name=\"relatorio\"><data source=\"rdsX\">"
                       "<row height=\"200\" new-page=\"yes\"><text>Folha {N}</text></row>"
                       "</data></report></project>");
        return path;
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh double, and setPdfFolder is reset with an empty value so a folder
        // set by one test does not carry over to the next.
        m_messages.reset(new ScriptedMessages);
        ReportRunner::setPdfFolder({});
    }
    void cleanup() { m_messages.reset(); }

    // The run shows the preview modally, maximised at 50 %; the operator
    // pages, saves a PDF and closes; only then does the caller go on.
    void previewIsModalMaximisedAtHalfZoom()
    {
        ScriptedMessages messages;
        const QString saved = m_dir.filePath(QStringLiteral("salvo"));
        // The answer has no extension, and the file is expected at salvo.pdf.
        messages.answerFile(saved);

        MemoryDataSource rows(
            QVariantList {QVariantMap {{"N", 1}}, QVariantMap {{"N", 2}}, QVariantMap {{"N", 3}}});
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsX"), rows, connections);
        ReportRunner runner(connections);
        PreviewOutput output;
        runner.setOutput(&output);
        runner.setProjectFile(writeReport());

        bool seen = false;
        bool closedByOperator = false;
        // The callback is registered before execute, which does not return while the modal preview
        // is open.
        whenPreviewShows([&](ReportPreview *preview) {
            seen = true;
            QCOMPARE(preview->windowTitle(), QStringLiteral("Visualizar Relatório"));
            QVERIFY(preview->windowState() & Qt::WindowMaximized);
            QCOMPARE(preview->zoom(), 50);
            QCOMPARE(preview->findChild<QComboBox *>(QStringLiteral("cbZoom"))->currentText(),
                     QStringLiteral("50 %"));
            auto *page = preview->findChild<QLabel *>(QStringLiteral("lbPage"));
            QCOMPARE(page->text(), QStringLiteral("Página 1 de 3"));
            // On the first page the back button is disabled; btnNext and btnLast then move the
            // page label forward.
            QVERIFY(!preview->findChild<QPushButton *>(QStringLiteral("btnPrior"))->isEnabled());
            preview->findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
            QCOMPARE(page->text(), QStringLiteral("Página 2 de 3"));
            preview->findChild<QPushButton *>(QStringLiteral("btnLast"))->click();
            QCOMPARE(page->text(), QStringLiteral("Página 3 de 3"));
            QVERIFY(!preview->findChild<QPushButton *>(QStringLiteral("btnNext"))->isEnabled());
            auto *zoom = preview->findChild<QComboBox *>(QStringLiteral("cbZoom"));
            // Zoom items carry their percentage as item data, so findData(100) selects 100 %.
            zoom->setCurrentIndex(zoom->findData(100));
            QCOMPARE(preview->zoom(), 100);
            preview->findChild<QPushButton *>(QStringLiteral("btnSavePdf"))->click();
            // Set just before closing, so the flag proves the callback ran to the end.
            closedByOperator = true;
            preview->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        });
        QVERIFY(runner.execute(QStringLiteral("relatorio")));
        QVERIFY(seen);
        QVERIFY(closedByOperator);
        QVERIFY(messages.texts(ScriptedMessages::Kind::Error).isEmpty());
        QCOMPARE(messages.texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        QVERIFY(QFile::exists(saved + QStringLiteral(".pdf")));
        QCOMPARE(messages.texts(ScriptedMessages::Kind::Message),
                 QStringList {QStringLiteral("PDF salvo em ")
                              + QDir::toNativeSeparators(saved + QStringLiteral(".pdf"))});
        // The content is checked only when pdftotext exists; otherwise the file's existence is the
        // only check.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QString text = pdfText(saved + QStringLiteral(".pdf"));
            QVERIFY(text.contains(QStringLiteral("Folha 1")) && text.contains(QStringLiteral("Folha 3")));
        }
    }

    // While the pages are built a status window says which one; it goes
    // when the run ends. Everything the operator reads is in Portuguese.
    void statusWindowWhileBuilding()
    {
        PreviewOutput output;
        // building is called once per page, and the status label shows the latest page number.
        output.building(1);
        output.building(2);
        QWidget *status = visibleWindow(QStringLiteral("ReportStatus"));
        QVERIFY(status);
        QCOMPARE(status->windowTitle(), QStringLiteral("Situação do Relatório"));
        auto *texto = status->findChild<QLabel *>();
        QVERIFY(texto);
        QCOMPARE(texto->text(), QStringLiteral("Gerando página 2"));
        // The label must be at least as wide as its text so the message is not cut off.
        QVERIFY2(texto->width() >= texto->fontMetrics().horizontalAdvance(texto->text()),
                 qPrintable(QString::number(texto->width())));
        // abandon ends the run and must hide the status window.
        output.abandon();
        QVERIFY(!visibleWindow(QStringLiteral("ReportStatus")));
    }

    // The preview's own status line while it draws a page and while it
    // prints, and the title of the printer dialog.
    void previewSpeaksPortuguese()
    {
        Report::Document doc;
        // Three empty pages are enough, since the status line depends on the page number and not
        // on content.
        doc.pages.resize(3);
        ReportPreview preview(doc);
        preview.resize(800, 600);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        ShownTexts status(preview.findChild<QLabel *>(QStringLiteral("lbStatus")));
        preview.findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("status.pdf")));
        // Printing the range 2 to 3 yields one status line per page, after the one from drawing
        // page 2.
        preview.printTo(printer, 2, 3);
        QCOMPARE(status.texts,
                 (QStringList {QStringLiteral("Gerando página 2"), QStringLiteral("Imprimindo página 2"),
                               QStringLiteral("Imprimindo página 3")}));

        QString titulo;
        // Clicking btnPrint runs the print dialog modally and blocks until it closes. A timer
        // parented to the preview therefore polls every 10 ms for the active modal dialog, records
        // its title and rejects it.
        auto *poll = new QTimer(&preview);
        connect(poll, &QTimer::timeout, &preview, [poll, &titulo] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            titulo = dialog->windowTitle();
            dialog->reject();
        });
        poll->start(10);
        preview.findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
        QCOMPARE(titulo, QStringLiteral("Opções de Saída"));
    }

    // A save the operator cancels writes nothing and says nothing.
    void cancelledSaveWritesNothing()
    {
        ScriptedMessages messages;
        // Answering the save dialog with an empty name cancels it; the dialog itself must be the
        // only thing recorded.
        messages.answerFile(QString());
        Report::Document doc;
        doc.pages.resize(1);
        ReportPreview preview(doc);
        preview.findChild<QPushButton *>(QStringLiteral("btnSavePdf"))->click();
        QCOMPARE(messages.texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        QVERIFY(messages.texts(ScriptedMessages::Kind::Error).isEmpty());
    }

    // "Salvar PDF" proposes the report's name in the operator's documents
    // folder, and says where the file went, or why it could not be written.
    void savingSaysWhereThePdfWent_data()
    {
        QTest::addColumn<QString>("answer"); // relative to the test folder
        QTest::addColumn<QString>("written"); // "" nothing written
        QTest::newRow("saved with the extension added") << "salvos/lista"
                                                        << "salvos/lista.pdf";
        QTest::newRow("saved under the name typed") << "salvos/lista.pdf"
                                                    << "salvos/lista.pdf";
        QTest::newRow("folder that does not exist") << "nao/existe/lista.pdf" << QString();
    }
    void savingSaysWhereThePdfWent()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // Only salvos is created, so the nao/existe path stays missing and the save must fail.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("salvos")));
        ProposalsKept messages;
        messages.answerFile(dir.filePath(answer));
        Report::Document doc;
        doc.name = QStringLiteral("listaEmpresas");
        doc.pages.resize(1);
        ReportPreview preview(doc);
        preview.findChild<QPushButton *>(QStringLiteral("btnSavePdf"))->click();

        QCOMPARE(messages.proposed.size(), 1);
        QCOMPARE(messages.texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        // Whatever the answer, the proposal is the document's name with .pdf added.
        QCOMPARE(QFileInfo(messages.proposed.first()).fileName(), QStringLiteral("listaEmpresas.pdf"));
        if (written.isEmpty()) {
            QVERIFY(messages.texts(ScriptedMessages::Kind::Message).isEmpty());
            const QStringList errors = messages.texts(ScriptedMessages::Kind::Error);
            QCOMPARE(errors.size(), 1);
            // The error begins with a fixed sentence and names the chosen path in native
            // separators.
            QVERIFY2(errors.first().startsWith(QStringLiteral("O PDF não foi salvo.")),
                     qPrintable(errors.first()));
            QVERIFY2(errors.first().contains(QDir::toNativeSeparators(dir.filePath(answer))),
                     qPrintable(errors.first()));
        } else {
            QVERIFY(QFile::exists(dir.filePath(written)));
            QVERIFY(messages.texts(ScriptedMessages::Kind::Error).isEmpty());
            QCOMPARE(messages.texts(ScriptedMessages::Kind::Message),
                     QStringList {QStringLiteral("PDF salvo em ")
                                  + QDir::toNativeSeparators(dir.filePath(written))});
        }
        // After the save, whether it succeeded or failed, the status label is left empty.
        QVERIFY(preview.findChild<QLabel *>(QStringLiteral("lbStatus"))->text().isEmpty());
    }

    // The proposed folder: the documents folder, or the home folder when the
    // operator has none.
    void proposesTheDocumentsFolder_data()
    {
        QTest::addColumn<bool>("documentsExists");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void proposesTheDocumentsFolder()
    {
#ifndef Q_OS_UNIX
        QSKIP("the home folder is moved through HOME, a Unix variable");
#endif
        QFETCH(bool, documentsExists);
        QTemporaryDir home;
        const HomeAt moved(home.path());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The test relies on the documents folder being Documents under the moved home.
        QCOMPARE(documents, home.filePath(QStringLiteral("Documents")));
        // Only in the first case is the folder created; otherwise the proposal must fall back to
        // the home folder itself.
        if (documentsExists)
            QVERIFY(QDir(documents).mkpath(QStringLiteral(".")));
        ProposalsKept messages;
        messages.answerFile(QString());
        Report::Document doc;
        doc.name = QStringLiteral("exigencias");
        doc.pages.resize(1);
        ReportPreview preview(doc);
        preview.findChild<QPushButton *>(QStringLiteral("btnSavePdf"))->click();
        QCOMPARE(
            messages.proposed,
            QStringList {
                QDir(documentsExists ? documents : home.path()).filePath(QStringLiteral("exigencias.pdf"))});
        // Cancelled: the dialog is all the operator saw.
        QCOMPARE(messages.texts(ScriptedMessages::Kind::SaveFile).size(), 1);
        // texts() with no kind counts every recorded message, so nothing besides the dialog was
        // shown.
        QCOMPARE(messages.texts().size(), 1);
    }

    // Printing sends the chosen pages, at full size, to the printer.
    void printsTheChosenPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        MemoryDataSource rows(
            QVariantList {QVariantMap {{"N", 1}}, QVariantMap {{"N", 2}}, QVariantMap {{"N", 3}}});
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsX"), rows, connections);
        // Keep takes the document instead of showing it, so execute returns without opening a
        // modal window.
        struct Keep : ReportOutput
        {
            Report::Document doc;
            void deliver(const Report::Document &d) override { doc = d; }
        } keep;
        ReportRunner runner(connections);
        runner.setOutput(&keep);
        runner.setProjectFile(writeReport());
        QVERIFY(runner.execute(QStringLiteral("relatorio")));

        ReportPreview preview(keep.doc);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = m_dir.filePath(QStringLiteral("impresso.pdf"));
        printer.setOutputFileName(out);
        // The printer takes the document's page layout, so pages print at full size.
        printer.setPageLayout(keep.doc.pageLayout());
        preview.printTo(printer, 2, 3);
        QCOMPARE(printer.docName(), QStringLiteral("ReportPrinter Report"));
        const QString text = pdfText(out);
        QVERIFY(!text.contains(QStringLiteral("Folha 1")));
        QVERIFY(text.contains(QStringLiteral("Folha 2")));
        QVERIFY(text.contains(QStringLiteral("Folha 3")));
    }
};

QTEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
