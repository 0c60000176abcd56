/*
 * Checks a login in two steps. Leaving the login box looks the rg up in m_nome to show the name or
 * refuse an unknown one, and OK looks up rg and password together in zqUsuario. A matching row
 * becomes the session user and the dialog accepts, while Cancel clears the session and rejects.
 * Enter moves focus like Tab in the four watched controls.
 */
#include "app/unitLogin.h"

#include "shell/session.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/textboxes.h"

#include "ui_unitLogin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TfrmLogin::TfrmLogin(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmLogin>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    // The title a little larger than the rest, whatever the system's font.
    QFont titulo = m_ui->lbTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    m_ui->lbTitulo->setFont(titulo);
    makeUpperCase(m_ui->edtLogin);
    makeUpperCase(m_ui->edtSenha);

    // m_nome needs only the rg, to name the user; zqUsuario needs rg and password together.
    m_nome.setSql(QStringLiteral("Select USUARIO_NOME from usuario where rg = :log"));
    zqUsuario.setSql(QStringLiteral("Select * from usuario where rg = :log and senha = :sen"));
    ligarSinais();
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::ligarSinais()
{
    onSignal(m_ui->btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    onSignal(m_ui->btnCancelar, &QPushButton::clicked, this, &TfrmLogin::btnCancelarClick);
    // The name shown belongs to the last checked login, so typing clears it until the box is left
    // again.
    connect(m_ui->edtLogin, &QLineEdit::textEdited, m_ui->pnlNome, [this] { m_ui->pnlNome->clear(); });
    m_ui->edtLogin->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->edtLogin), static_cast<QWidget *>(m_ui->edtSenha),
                       static_cast<QWidget *>(m_ui->btnOK), static_cast<QWidget *>(m_ui->btnCancelar)})
        w->installEventFilter(this);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing, a user switch included, logs the current user out; loginFechado ends the
    // program if nobody logs back in.
    Session::instance().clear();
    m_ui->edtLogin->setFocus();
}

bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on like Tab; the key itself goes no further.
            focusNextChild();
            return true;
        }
    }
    if (watched == m_ui->edtLogin && event->type() == QEvent::FocusOut) {
        auto *focus = static_cast<QFocusEvent *>(event);
        // Only focus moved by Tab, Shift+Tab, a click or code triggers the check; switching
        // windows or opening a popup does not.
        const bool toAnotherControl = focus->reason() == Qt::TabFocusReason
            || focus->reason() == Qt::BacktabFocusReason || focus->reason() == Qt::MouseFocusReason
            || focus->reason() == Qt::OtherFocusReason;
        // Moving to Cancelar skips the check, so an unknown login can still be abandoned.
        if (toAnotherControl && QApplication::focusWidget() != m_ui->btnCancelar) {
            bool known = true;
            guarded([&] { known = edtLoginExit(); });
            // Refocus waits for the next event-loop turn because the focus change being filtered
            // is still under way.
            if (!known)
                QTimer::singleShot(0, m_ui->edtLogin, [this] { m_ui->edtLogin->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmLogin::edtLoginExit()
{
    // An empty login may leave the box; btnOKClick refuses it later.
    if (m_ui->edtLogin->text().isEmpty()) {
        m_ui->pnlNome->clear();
        return true;
    }
    // Closed before setting the parameter and again after, so every exit runs a fresh lookup.
    m_nome.close();
    m_nome.setParam(QStringLiteral("log"), m_ui->edtLogin->text());
    m_nome.open();
    m_ui->pnlNome->setText(m_nome.text(QStringLiteral("USUARIO_NOME")));
    const bool found = !m_nome.isEmpty();
    m_nome.close();
    if (!found) {
        Msg::show(QStringLiteral(
            "Usuário não cadastrado na Base de Dados do Sistema. Verifique a Digitacao do Mesmo"));
        m_ui->edtLogin->setFocus();
    }
    return found;
}

void TfrmLogin::btnOKClick()
{
    if (m_ui->edtLogin->text().isEmpty() || m_ui->edtSenha->text().isEmpty()) {
        Msg::show(QStringLiteral("Digite Login e Senha!"));
        return;
    }
    zqUsuario.close();
    zqUsuario.setParam(QStringLiteral("log"), m_ui->edtLogin->text());
    zqUsuario.setParam(QStringLiteral("sen"), m_ui->edtSenha->text());
    zqUsuario.open();
    if (zqUsuario.isEmpty()) {
        Msg::show(QStringLiteral("Login ou Senha incorreta!"));
        // Only the password is cleared, keeping the login already typed.
        m_ui->edtSenha->clear();
        m_ui->edtSenha->setFocus();
        return;
    }
    Session::instance().login(zqUsuario.currentRow());
    accept();
}

void TfrmLogin::btnCancelarClick()
{
    // With the session cleared, loginFechado sees nobody logged in and ends the program.
    Session::instance().clear();
    reject();
}
