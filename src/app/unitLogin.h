#pragma once

#include "db/query.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmLogin;
}

// "Acesso Restrito": the login dialog opened by the main window at start-up
// and for a user switch. It returns with a session user, or the main window
// ends the program.
class TfrmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLogin(QWidget *parent = nullptr);
    ~TfrmLogin() override;

    // The session user's row as read at login.
    Query zqUsuario;

    void btnOKClick();
    void btnCancelarClick();
    // Leaving the login box: shows the user's name, or refuses an unknown login.
    bool edtLoginExit();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ligarSinais();

    const std::unique_ptr<Ui::TfrmLogin> m_ui;
    Query m_nome;
};
