/*
 * Modal preview of a built report: it renders one page at a time into a pixmap at the chosen zoom,
 * prints a page range, and saves the document as PDF. setPage and setZoom clamp their input,
 * return early when nothing changes, and call render(), which also enables the navigation buttons.
 * Buttons, zoom list and page keys all route through those two setters. Print and PDF handlers run
 * under onSignal's guard, so an exception they throw becomes the standard error report.
 */
#include "ui/preview/reportpreview.h"

#include "ui_reportpreview.h"

#include "reports/render.h"
#include "reports/reporterror.h"
#include "ui/guard.h"
#include "ui/messageservice.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>

namespace {
// Each step is stored as item data of the zoom list, so itemData and findData convert between list
// index and percentage.
const QList<int> kZoomSteps {25, 50, 75, 100, 125, 150, 200, 300};

QString pageStatus(const QString &pattern, int page)
{
    QString text = pattern;
    // Replaces every "%p" in the pattern with the number, e.g. "Imprimindo página %p" with 3 gives
    // "Imprimindo página 3".
    return text.replace(QStringLiteral("%p"), QString::number(page));
}
} // namespace

ReportPreview::ReportPreview(const Report::Document &document, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReportPreview>()), m_document(document)
{
    m_ui->setupUi(this);
    m_ui->scroll->setBackgroundRole(QPalette::Dark);
    for (int z : kZoomSteps)
        m_ui->cbZoom->addItem(QStringLiteral("%1 %").arg(z), z);
    // Connected before the initial zoom is chosen, so that choice can pass through setZoom. The
    // render() after it draws the first page even if choosing emits no change or the zoom was
    // already set.
    connectSignals();
    m_ui->cbZoom->setCurrentIndex(kZoomSteps.indexOf(kInitialZoom));
    render();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::connectSignals()
{
    onSignal(m_ui->btnFirst, &QPushButton::clicked, this, [this] { setPage(0); });
    onSignal(m_ui->btnPrior, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    onSignal(m_ui->btnNext, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    onSignal(m_ui->btnLast, &QPushButton::clicked, this, [this] { setPage(pageCount() - 1); });
    onSignal(m_ui->btnPrint, &QPushButton::clicked, this, &ReportPreview::print);
    onSignal(m_ui->btnSavePdf, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    // Closing needs no guard: accept() alone ends the modal loop.
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    onSignal(m_ui->cbZoom, &QComboBox::currentIndexChanged, this,
             [this](int index) { setZoom(m_ui->cbZoom->itemData(index).toInt()); });
}

void ReportPreview::setPage(int page)
{
    // A page outside the document is pulled back to an edge: with 5 pages, 7 becomes 4 and -1
    // becomes 0. With no pages the upper bound is also 0.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    render();
}

void ReportPreview::setZoom(int percent)
{
    // Values outside 10 to 400 percent are clamped; a value that is not a list step, e.g. 90,
    // leaves the list on its previous entry.
    percent = std::clamp(percent, 10, 400);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    const int index = m_ui->cbZoom->findData(percent);
    if (index >= 0 && index != m_ui->cbZoom->currentIndex()) {
        // Without the blocker the index change would emit currentIndexChanged and re-enter
        // setZoom.
        QSignalBlocker block(m_ui->cbZoom);
        m_ui->cbZoom->setCurrentIndex(index);
    }
    render();
}

void ReportPreview::render()
{
    const int count = pageCount();
    // An empty document reads "Página 0 de 0", and every navigation button ends up disabled.
    m_ui->lbPage->setText(QStringLiteral("Página %1 de %2").arg(count ? m_page + 1 : 0).arg(count));
    m_ui->btnFirst->setEnabled(m_page > 0);
    m_ui->btnPrior->setEnabled(m_page > 0);
    m_ui->btnNext->setEnabled(m_page + 1 < count);
    m_ui->btnLast->setEnabled(m_page + 1 < count);
    if (count == 0) {
        m_ui->pageView->clear();
        return;
    }
    showStatus(pageStatus(QStringLiteral("Gerando página %p"), m_page + 1));
    const qreal ratio = devicePixelRatioF();
    // Device pixels per millimetre: at 96 logical dpi, 100 % and ratio 1, that is 96 / 25.4 ≈
    // 3.78, so a page 210 mm wide becomes about 794 pixels.
    const double pixelsPerMm = logicalDpiX() * m_zoom / 100.0 / 25.4 * ratio;
    const QSizeF mm = m_document.sizeMm();
    QImage image(qRound(mm.width() * pixelsPerMm), qRound(mm.height() * pixelsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Scoped so the painter ends before the image is converted.
        QPainter painter(&image);
        Report::paintPage(painter, m_document.pages[m_page], pixelsPerMm);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // The image is in device pixels; the ratio makes it show at logical size, sharp on
    // high-density screens.
    pixmap.setDevicePixelRatio(ratio);
    m_ui->pageView->setPixmap(pixmap);
    showStatus(QString());
}

void ReportPreview::showStatus(const QString &text)
{
    m_ui->lbStatus->setText(text);
    // Paints at once, since the rendering or printing that follows keeps the event loop from
    // running.
    m_ui->lbStatus->repaint();
}

void ReportPreview::printTo(QPrinter &printer, int from, int to)
{
    // 1-based page numbers: from is at least 1, and a `to` of zero or less means the last page.
    // With 10 pages, (0, 0) prints 1 to 10 and (3, 20) prints 3 to 10. If from exceeds to, no page
    // is printed.
    from = std::max(1, from);
    to = std::min(pageCount(), to <= 0 ? pageCount() : to);
    printer.setDocName(kPrintJobTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    const double pixelsPerMm = printer.resolution() / 25.4; // 100 %, no fitting
    // The painter starts at the printable area; move back to the sheet's corner.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF pageArea = printer.pageRect(QPrinter::DevicePixel);
    // With the printable area at device point (100, 100) and the sheet at (0, 0), this translates
    // by (-100, -100), so report positions count from the sheet's edge.
    painter.translate(paper.topLeft() - pageArea.topLeft());
    for (int p = from; p <= to; ++p) {
        // A new sheet only between pages, so no blank sheet comes before the first.
        if (p > from)
            printer.newPage();
        showStatus(pageStatus(QStringLiteral("Imprimindo página %p"), p));
        Report::paintPage(painter, m_document.pages[p - 1], pixelsPerMm);
    }
    painter.end();
    showStatus(QString());
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kPrintJobTitle);
    printer.setPageLayout(m_document.pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(kOutputTitle);
    // Page numbers offered in the dialog run from 1 to the page count.
    dialog.setMinMax(1, pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // All pages unless the operator chose a range or the current page, which is m_page + 1 as
    // printTo counts from 1.
    int from = 1, to = pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    printTo(printer, from, to);
}

void ReportPreview::saveAsPdf()
{
    // The operator's documents folder (the home folder when there is none),
    // with the report's name.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents folder is known or it does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = m_document.name.isEmpty() ? QStringLiteral("relatorio") : m_document.name;
    QString path = MessageService::instance().saveFileName(
        QStringLiteral("Salvar como PDF"), QDir(folder).filePath(name + QStringLiteral(".pdf")),
        QStringLiteral("Adobe Acrobat (PDF) (*.pdf)"));
    // An empty path means the operator cancelled.
    if (path.isEmpty())
        return;
    // "vendas" becomes "vendas.pdf"; a name that already has any suffix is left as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    showStatus(QStringLiteral("Salvando %1").arg(QDir::toNativeSeparators(path)));
    try {
        Report::writePdfFile(m_document, path);
    } catch (const ReportError &e) {
        showStatus(QString());
        Msg::error(QStringLiteral("O PDF não foi salvo.\n%1").arg(e.text()));
        return;
    }
    showStatus(QString());
    Msg::show(
        QStringLiteral("PDF salvo em %1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Page Down and Page Up turn pages whatever the modifiers; Home and End turn pages only with
    // Ctrl.
    case Qt::Key_PageDown: setPage(m_page + 1); return;
    case Qt::Key_PageUp: setPage(m_page - 1); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            setPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            setPage(pageCount() - 1);
            return;
        }
        break;
    default: break;
    }
    // Plain Home and End and any other key go to QDialog, so Esc still closes the preview.
    QDialog::keyPressEvent(event);
}
