#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Reports go to a folder as PDF files while it lives (the runner's
// QZ_REPORT_PDF_DIR), and the text of what was printed can be read back.
struct PdfFolder
{
    QTemporaryDir dir;
    PdfFolder() { qputenv("QZ_REPORT_PDF_DIR", dir.path().toUtf8()); }
    ~PdfFolder() { qunsetenv("QZ_REPORT_PDF_DIR"); }
    QStringList files() const { return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}); }
    // The text of the one PDF written, blanks simplified.
    QString text() const
    {
        const QStringList pdfs = files();
        if (pdfs.size() != 1)
            return QStringLiteral("<%1 pdf files>").arg(pdfs.size());
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), dir.filePath(pdfs.first()), QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};
