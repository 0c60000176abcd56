#pragma once

#include "reports/runner.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Reports go to a folder as PDF files while it lives (the runners' PDF
// folder), and the text of what was printed can be read back.
struct PdfFolder
{
    QTemporaryDir dir;
    PdfFolder() { ReportRunner::setPdfFolder(dir.path()); }
    ~PdfFolder() { ReportRunner::setPdfFolder({}); }
    PdfFolder(const PdfFolder &) = delete;
    PdfFolder &operator=(const PdfFolder &) = delete;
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
    // The barcodes a scanner reads on the first page of the one PDF written.
    QStringList barcodes() const
    {
        const QStringList pdfs = files();
        if (pdfs.size() != 1)
            return {QStringLiteral("<%1 pdf files>").arg(pdfs.size())};
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                      dir.filePath(pdfs.first()), dir.filePath(QStringLiteral("pagina"))});
        raster.waitForFinished(60000);
        const QStringList pngs = QDir(dir.path()).entryList({QStringLiteral("pagina*.png")});
        if (pngs.isEmpty())
            return {QStringLiteral("<no page image>")};
        QProcess scan;
        scan.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("--nodbus"),
                    dir.filePath(pngs.first())});
        scan.waitForFinished(60000);
        return QString::fromUtf8(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};
