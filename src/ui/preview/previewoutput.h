#pragma once

#include "reports/runner.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;

// The runner's output in the program: a "Situação do Relatório" window while
// the pages are built, then the modal, maximised preview.
class PreviewOutput : public ReportOutput
{
public:
    explicit PreviewOutput(QWidget *parent = nullptr);
    ~PreviewOutput() override;

    void building(int page) override;
    void abandon() override;
    void deliver(const Report::Document &document) override;

private:
    void fecharSituacao();

    QPointer<QWidget> m_parent;
    // The status window, a child of the parent while it is up; gone by itself
    // should the parent go first.
    QPointer<QDialog> m_status;
    QLabel *m_statusText = nullptr;
};
