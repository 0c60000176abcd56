#pragma once

#include <QDialog>

#include <functional>

// The program's windows: modal dialogs with the habits every window shares.
// - FormActivate() runs whenever the window is shown or activated again
//   (focus to the search box, lists opened), under the event guard.
// - The close guard: while a record is being typed the window does not close
//   by any means (Esc, the close box, a button that closes it); it shows its
//   own message ("Há um cadastro em aberto...") and stays open. FormClose()
//   runs once the window may close.
// - Tab follows the form as laid out (set when the window is first shown,
//   after every control is in place).
// - Search windows: Enter never closes the window.
class Janela : public QDialog
{
    Q_OBJECT

public:
    explicit Janela(QWidget *parent = nullptr);

    virtual void FormActivate() { }

protected:
    // Installs the close guard: `aberto` tells whether a record is open.
    void guardarFechamento(std::function<bool()> aberto, QString mensagem);
    // The window is closing: close its queries, cancel pending edits...
    virtual void FormClose() { }
    // Enter in any box of the window does not press a default button.
    void enterNaoFecha();
    // True when the guard lets the window close (showing its message otherwise).
    bool podeFechar();

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    std::function<bool()> m_aberto;
    QString m_mensagem;
    bool m_enterNaoFecha = false;
    bool m_ordenado = false;
};
