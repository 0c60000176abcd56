/*
 * Shows the progress and result of a report run. The first building() call creates a status
 * dialog, and later pages only change its label. abandon() and deliver() both destroy it, so the
 * next run starts with a new one. deliver() then blocks in a maximised modal preview until the
 * operator closes it.
 */
#include "reports/ui/previewoutput.h"

#include "reports/ui/reportpreview.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

PreviewOutput::PreviewOutput(QWidget *parent) : m_parent(parent)
{ }

PreviewOutput::~PreviewOutput() = default;

void PreviewOutput::building(int page)
{
    if (!m_status) {
        m_status = std::make_unique<QDialog>(m_parent);
        m_status->setObjectName(QStringLiteral("ReportStatus"));
        m_status->setWindowTitle(QStringLiteral("Situação do Relatório"));
        m_statusText = new QLabel(m_status.get());
        m_statusText->setMinimumWidth(240);
        auto *layout = new QVBoxLayout(m_status.get());
        layout->addWidget(m_statusText);
        m_status->show();
    }
    m_statusText->setText(QStringLiteral("Gerando página %1").arg(page));
    // Lets the label repaint while the pages are built, without handling the operator's clicks or
    // keys.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PreviewOutput::abandon()
{
    m_status.reset();
    m_statusText = nullptr;
}

void PreviewOutput::deliver(const Report::Document &document)
{
    m_status.reset();
    m_statusText = nullptr;
    ReportPreview preview(document, m_parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}
