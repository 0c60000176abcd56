/*
 * Message boxes and file dialogs through an installable service with a program caption. The
 * default implementation parents each box to the active modal window, or else the active window.
 * MessageService::install swaps the implementation, and a null pointer brings the QMessageBox one
 * back. The caption set by setCaption heads plain messages and error reports, with the application
 * name as fallback while it is empty.
 */
#include "ui/messageservice.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QWidget *parentWindow()
{
    // A modal dialog that is up takes precedence, so the box stacks over it instead of behind it.
    // With no window active the parent is null.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString &programCaption()
{
    // A function-local static is built on first call, so setCaption works whenever it is called.
    static QString caption;
    return caption;
}

QString appCaption()
{
    const QString name = programCaption();
    // Empty until setCaption is called; until then the application name is used.
    return name.isEmpty() ? QApplication::applicationName() : name;
}

// Message boxes on the widgets of the platform.
class BoxMessageService : public MessageService
{
public:
    void message(const QString &text) override
    {
        QMessageBox::information(parentWindow(), appCaption(), text);
    }
    void warning(const QString &caption, const QString &text) override
    {
        QMessageBox::warning(parentWindow(), caption, text);
    }
    // The section's questions carry the information icon.
    bool question(const QString &text) override
    {
        QMessageBox box(QMessageBox::Information, kQuestionCaption, text, QMessageBox::Yes | QMessageBox::No,
                        parentWindow());
        // Yes is the default button, so Enter confirms.
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    void error(const QString &text) override { QMessageBox::critical(parentWindow(), appCaption(), text); }
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
    }
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parentWindow(), caption, dir, filter);
    }
};

BoxMessageService boxService;
// Not owned: install only repoints this, and the static default is never deleted.
MessageService *installed = &boxService;

} // namespace

MessageService &MessageService::instance()
{
    return *installed;
}

void MessageService::install(MessageService *service)
{
    installed = service ? service : &boxService;
}

void MessageService::setCaption(const QString &caption)
{
    programCaption() = caption;
}

QString MessageService::caption()
{
    return appCaption();
}
