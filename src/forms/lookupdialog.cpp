/*
 * Implements the caller-tag protocol. A hidden QLineEdit named by the subclass holds the opener's
 * tag. When the dialog closes, the current row goes to the registered write-back, and then the
 * subclass's after-write step runs.
 */
#include "forms/lookupdialog.h"

#include "ui/guard.h"

#include <QLineEdit>

LookupDialog::LookupDialog(Lookup kind, const QString &tagBox, const QString &tagInicial, QWidget *parent)
    : Janela(parent), m_kind(kind)
{
    editTag = new QLineEdit(this);
    editTag->setObjectName(tagBox);
    editTag->setVisible(false);
    editTag->setText(tagInicial);
}

void LookupDialog::setTag(const QString &tag)
{
    editTag->setText(tag);
}

QString LookupDialog::tag() const
{
    return editTag->text();
}

void LookupDialog::escreverDeVolta(const Escolha &escolha)
{
    // The tag is read before the box is cleared, so the write-back gets the opener's tag and the
    // dialog is left with none.
    const QString t = tag();
    editTag->clear();
    WriteBack::run(parent(), m_kind, t, escolha);
}

void LookupDialog::done(int result)
{
    guarded([this] { escreverDeVolta(escolha()); });
    guarded([this] { depoisDeEscrever(); });
    Janela::done(result);
}
