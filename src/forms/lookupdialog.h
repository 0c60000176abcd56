#pragma once

#include "forms/callertag.h"
#include "forms/janela.h"
#include "ui/modal.h"

class QLineEdit;

// The caller-tag protocol of every lookup dialog: the hidden tag box the
// opener writes its tag into, and, when the dialog closes by any means (OK,
// a click on a row, Esc, the close box), the row current at that moment
// handed to the write-back its opener registered for the dialog's kind and
// tag; then the tag is emptied. A lookup window derives from this and says
// which row it hands back (escolha()).
class LookupDialog : public Janela
{
    Q_OBJECT

public:
    void setTag(const QString &tag);
    QString tag() const;

    // The row the dialog would hand back now.
    virtual Escolha escolha() const = 0;

protected:
    // `tagBox` is the hidden box's objectName ("editDef", "editConf"...),
    // `tagInicial` what it holds before an opener sets a tag.
    LookupDialog(Lookup kind, const QString &tagBox, const QString &tagInicial, QWidget *parent);

    // After the write-back (empty the list or the search box...).
    virtual void depoisDeEscrever() { }
    // The opener's write-back for the current tag; the tag is emptied after.
    void escreverDeVolta(const Escolha &escolha);

    void done(int result) override;

    QLineEdit *editTag = nullptr;

private:
    Lookup m_kind;
};

// Creates a lookup dialog owned by `opener`, sets its caller tag, shows it
// modally and destroys it when it closes.
template<typename Dialog> void abrirLocaliza(QWidget *opener, const QString &tag)
{
    auto *dialog = new Dialog(opener);
    dialog->setTag(tag);
    execModal(dialog);
}
