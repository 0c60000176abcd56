/*
 * Report output shown on screen. building() creates a small status window on the first page and
 * updates its text on each later page. Either abandon() or deliver() closes it. deliver() then
 * shows the finished document in a maximised ReportPreview and waits until it closes. The
 * destructor also closes the status window, in case neither was called.
 */
#include "ui/preview/previewoutput.h"

#include "ui/modal.h"
#include "ui/preview/reportpreview.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

PreviewOutput::PreviewOutput(QWidget *parent) : m_parent(parent)
{ }

PreviewOutput::~PreviewOutput()
{
    fecharSituacao();
}

void PreviewOutput::fecharSituacao()
{
    // The QPointer is null if the parent already took the window with it, and deleting null does
    // nothing.
    delete m_status.data();
    // The label was a child of the window and went with it.
    m_statusText = nullptr;
}

void PreviewOutput::building(int page)
{
    if (!m_status) {
        // A null m_parent, meaning the parent has gone, makes the status window top-level.
        m_status = new QDialog(m_parent);
        m_status->setObjectName(QStringLiteral("ReportStatus"));
        m_status->setWindowTitle(QStringLiteral("Situação do Relatório"));
        m_statusText = new QLabel(m_status);
        m_statusText->setMinimumWidth(240);
        auto *layout = new QVBoxLayout(m_status);
        layout->addWidget(m_statusText);
        m_status->show();
    }
    m_statusText->setText(QStringLiteral("Gerando página %1").arg(page));
    // Lets the window paint while the runner keeps the thread, without letting the operator click
    // or type into the program meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PreviewOutput::abandon()
{
    fecharSituacao();
}

void PreviewOutput::deliver(const Report::Document &document)
{
    // The status window goes before the preview opens, so only the preview is up.
    fecharSituacao();
    auto *preview = new ReportPreview(document, m_parent);
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    execModal(preview);
}
