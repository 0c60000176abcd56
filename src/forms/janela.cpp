/*
 * A modal dialog base that runs FormActivate when shown and on every window activation, sets the
 * tab order once on the first show, and can keep Enter from pressing default buttons. Closes that
 * pass through done are checked against the close guard, and FormClose runs only when the guard
 * allows the close. Calls into the subclass hooks and the guard's predicate go through guarded.
 */
#include "forms/janela.h"

#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/taborder.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

Janela::Janela(QWidget *parent) : QDialog(parent)
{
    setModal(true);
}

void Janela::guardarFechamento(std::function<bool()> aberto, QString mensagem)
{
    m_aberto = std::move(aberto);
    m_mensagem = std::move(mensagem);
}

void Janela::enterNaoFecha()
{
    m_enterNaoFecha = true;
    // Only the buttons that exist at this call lose their default role; buttons created later keep
    // it.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
}

bool Janela::podeFechar()
{
    bool aberto = false;
    // With no guard installed, aberto stays false and the window may close.
    guarded([&] { aberto = m_aberto && m_aberto(); });
    if (aberto) {
        guarded([this] { Msg::show(m_mensagem); });
        return false;
    }
    return true;
}

void Janela::showEvent(QShowEvent *event)
{
    // Done once, so showing the window again keeps the order set the first time.
    if (!m_ordenado) {
        m_ordenado = true;
        tabOrderAsLaidOut(this);
    }
    QDialog::showEvent(event);
    // On the first show FormActivate can run twice, here and again on the activation event, so it
    // must tolerate repeated calls.
    guarded([this] { FormActivate(); });
}

bool Janela::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        guarded([this] { FormActivate(); });
    return QDialog::event(event);
}

void Janela::keyPressEvent(QKeyEvent *event)
{
    // Enter with a modifier, or any key when enterNaoFecha was not called, falls through to
    // QDialog's own handling.
    if (m_enterNaoFecha && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        // A focused button still answers Enter; nothing else does.
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()))
            button->animateClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Janela::done(int result)
{
    // A refused close returns before QDialog::done, so the dialog stays visible and its result is
    // unchanged.
    if (!podeFechar())
        return;
    // FormClose runs while the dialog is still shown, before QDialog::done hides it.
    guarded([this] { FormClose(); });
    QDialog::done(result);
}
