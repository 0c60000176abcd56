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
    edtLogin = m_ui->edtLogin;
    edtSenha = m_ui->edtSenha;
    pnlNome = m_ui->pnlNome;
    btnOK = m_ui->btnOK;
    btnCancelar = m_ui->btnCancelar;
    // The title a little larger than the rest, whatever the system's font.
    QFont titulo = m_ui->lbTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    m_ui->lbTitulo->setFont(titulo);
    makeUpperCase(edtLogin);
    makeUpperCase(edtSenha);

    m_nome.setSql(QStringLiteral("Select USUARIO_NOME from usuario where rg = :log"));
    zqUsuario.setSql(QStringLiteral("Select * from usuario where rg = :log and senha = :sen"));
    ligarSinais();
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::ligarSinais()
{
    onSignal(btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    onSignal(btnCancelar, &QPushButton::clicked, this, &TfrmLogin::btnCancelarClick);
    connect(edtLogin, &QLineEdit::textEdited, pnlNome, [this] { pnlNome->clear(); });
    edtLogin->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(edtLogin), static_cast<QWidget *>(edtSenha),
                       static_cast<QWidget *>(btnOK), static_cast<QWidget *>(btnCancelar)})
        w->installEventFilter(this);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Session::instance().clear();
    edtLogin->setFocus();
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
    if (watched == edtLogin && event->type() == QEvent::FocusOut) {
        auto *focus = static_cast<QFocusEvent *>(event);
        const bool toAnotherControl = focus->reason() == Qt::TabFocusReason
            || focus->reason() == Qt::BacktabFocusReason || focus->reason() == Qt::MouseFocusReason
            || focus->reason() == Qt::OtherFocusReason;
        if (toAnotherControl && QApplication::focusWidget() != btnCancelar) {
            bool known = true;
            guarded([&] { known = edtLoginExit(); });
            if (!known)
                QTimer::singleShot(0, edtLogin, [this] { edtLogin->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmLogin::edtLoginExit()
{
    if (edtLogin->text().isEmpty()) {
        pnlNome->clear();
        return true;
    }
    m_nome.close();
    m_nome.setParam(QStringLiteral("log"), edtLogin->text());
    m_nome.open();
    pnlNome->setText(m_nome.text(QStringLiteral("USUARIO_NOME")));
    const bool found = !m_nome.isEmpty();
    m_nome.close();
    if (!found) {
        Msg::show(QStringLiteral(
            "Usuário não cadastrado na Base de Dados do Sistema. Verifique a Digitacao do Mesmo"));
        edtLogin->setFocus();
    }
    return found;
}

void TfrmLogin::btnOKClick()
{
    if (edtLogin->text().isEmpty() || edtSenha->text().isEmpty()) {
        Msg::show(QStringLiteral("Digite Login e Senha!"));
        return;
    }
    zqUsuario.close();
    zqUsuario.setParam(QStringLiteral("log"), edtLogin->text());
    zqUsuario.setParam(QStringLiteral("sen"), edtSenha->text());
    zqUsuario.open();
    if (zqUsuario.isEmpty()) {
        Msg::show(QStringLiteral("Login ou Senha incorreta!"));
        edtSenha->clear();
        edtSenha->setFocus();
        return;
    }
    Session::instance().login(zqUsuario.currentRow());
    accept();
}

void TfrmLogin::btnCancelarClick()
{
    Session::instance().clear();
    reject();
}
