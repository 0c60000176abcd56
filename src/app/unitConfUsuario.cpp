/*
 * Edits the active users' permission flags and passwords through zqUsuarios, and the UFIR through
 * the configuration query shared by Shell. Each showing reopens the users and leaves the
 * configuration row in edit. Confirmar posts the UFIR, and any close cancels one left unconfirmed.
 * While a user row is in edit, closing is held back with the open-record message.
 */
#include "app/unitConfUsuario.h"

#include "forms/textos.h"
#include "shell/shell.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/messageservice.h"

#include "ui_unitConfUsuario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCadastroAberto
    = QStringLiteral("Há um cadastro em aberto. É necessário salvar ou cancelar o mesmo!");

} // namespace

TfrmConfUsuario::TfrmConfUsuario(QWidget *parent)
    : Janela(parent), m_ui(std::make_unique<Ui::TfrmConfUsuario>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);

    guardarFechamento([this] { return zqUsuarios.isEditing(); }, kCadastroAberto);
    // Rows come in short-name order and the picker is filled in that same row order, so a picker
    // index is a row number.
    zqUsuarios.setSql(QStringLiteral("select * from usuario where ativo = \"S\" order by USUARIO_GUERRA"));
    ligarLista();
    ligarCampos();
    ligarBotoes();
}

TfrmConfUsuario::~TfrmConfUsuario() = default;

void TfrmConfUsuario::ligarLista()
{
    // The picker lists the users by short name and moves between them.
    connect(&zqUsuarios, &Query::rowsReset, this, [this] {
        m_ui->cbUsuario->clear();
        for (int r = 0; r < zqUsuarios.recordCount(); ++r)
            m_ui->cbUsuario->addItem(
                zqUsuarios.value(r, zqUsuarios.fieldIndex(QStringLiteral("USUARIO_GUERRA"))).toString());
    });
    connect(&zqUsuarios, &Query::currentChanged, this, [this] {
        const QSignalBlocker block(m_ui->cbUsuario);
        m_ui->cbUsuario->setCurrentIndex(zqUsuarios.recNo());
    });
    // activated fires only on the user's own choice, not on the setCurrentIndex above.
    onSignal(m_ui->cbUsuario, &QComboBox::activated, this, &TfrmConfUsuario::cbUsuarioChange);
}

// The user's row and the configuration's UFIR in their boxes; the buttons
// follow the row's state.
void TfrmConfUsuario::ligarCampos()
{
    Bind::label(m_ui->lbRg, &zqUsuarios, QStringLiteral("rg"));
    Bind::checkBox(m_ui->ckCadServico, &zqUsuarios, QStringLiteral("cadServico"));
    Bind::checkBox(m_ui->ckRemoverServico, &zqUsuarios, QStringLiteral("removerServico"));
    Bind::checkBox(m_ui->ckCadBoleto, &zqUsuarios, QStringLiteral("cadBoleto"));
    Bind::checkBox(m_ui->ckRemoverBoleto, &zqUsuarios, QStringLiteral("removerBoleto"));
    Bind::checkBox(m_ui->ckConfUsuario, &zqUsuarios, QStringLiteral("confUsuario"));
    Bind::lineEdit(m_ui->edtSenha, &zqUsuarios, QStringLiteral("senha"));
    // The UFIR box writes into the shared configuration row, which FormShow leaves in edit.
    Bind::numberEdit(m_ui->edtUfir, &Shell::instance().zqConfiguracao(), QStringLiteral("ufir"));

    connect(&zqUsuarios, &Query::stateChanged, this, &TfrmConfUsuario::atualizarBotoes);
    connect(&zqUsuarios, &Query::currentChanged, this, &TfrmConfUsuario::atualizarBotoes);
    connect(&zqUsuarios, &Query::fieldChanged, this, &TfrmConfUsuario::atualizarBotoes);
    // Save is enabled only while a user row is in edit; this first call sets it before any signal
    // arrives.
    atualizarBotoes();
}

void TfrmConfUsuario::ligarBotoes()
{
    onSignal(m_ui->btnAlterar, &QPushButton::clicked, this, &TfrmConfUsuario::btnAlterarClick);
    onSignal(m_ui->btnCancelar, &QPushButton::clicked, this, &TfrmConfUsuario::btnCancelarClick);
    onSignal(m_ui->btnRemover, &QPushButton::clicked, this, &TfrmConfUsuario::btnRemoverClick);
    onSignal(m_ui->btnSalvar, &QPushButton::clicked, this, &TfrmConfUsuario::btnSalvarClick);
    onSignal(m_ui->btnConfirmarUfir, &QPushButton::clicked, this, &TfrmConfUsuario::btnConfirmarUfirClick);
}

void TfrmConfUsuario::showEvent(QShowEvent *event)
{
    Janela::showEvent(event);
    guarded([this] { FormShow(); });
}

// Each showing starts from a closed list.
void TfrmConfUsuario::FormShow()
{
    // Closing and reopening rereads the users, so rows changed or removed since the last showing
    // are current.
    zqUsuarios.close();
    zqUsuarios.open();
    Query &conf = Shell::instance().zqConfiguracao();
    if (!conf.isActive())
        conf.open();
    conf.edit();
}

void TfrmConfUsuario::atualizarBotoes()
{
    m_ui->btnSalvar->setEnabled(zqUsuarios.isEditing());
}

void TfrmConfUsuario::cbUsuarioChange(int index)
{
    // Picking a user puts that row straight into edit, so its flags can be changed without
    // Alterar.
    zqUsuarios.moveTo(index);
    zqUsuarios.edit();
}

void TfrmConfUsuario::btnAlterarClick()
{
    zqUsuarios.edit();
}

void TfrmConfUsuario::btnCancelarClick()
{
    // Cancelling first ends the edit, so the close guard, which tests isEditing, no longer holds
    // the window.
    zqUsuarios.cancel();
    close();
}

void TfrmConfUsuario::btnRemoverClick()
{
    // Nothing to remove when the query is closed or the current row has no user code, as with an
    // empty list.
    if (!zqUsuarios.isActive() || zqUsuarios.isNull(QStringLiteral("USUARIO_CODIGO")))
        return;
    if (!Msg::ask(Textos::kRemoverRegistro))
        return;
    zqUsuarios.remove();
    Msg::show(QStringLiteral("Removido com sucesso."));
}

void TfrmConfUsuario::btnSalvarClick()
{
    // Save also works without Alterar: the row is put in edit so the password default and post
    // apply.
    if (!zqUsuarios.isEditing())
        zqUsuarios.edit();
    if (m_ui->edtSenha->text().isEmpty())
        zqUsuarios.setValue(QStringLiteral("senha"), zqUsuarios.value(QStringLiteral("rg")));
    zqUsuarios.post();
}

void TfrmConfUsuario::btnConfirmarUfirClick()
{
    Query &conf = Shell::instance().zqConfiguracao();
    if (!conf.isEditing())
        conf.edit();
    conf.post();
}

// Closing by any way (Esc, the close box, "Cancelar"): a UFIR typed but not
// confirmed is not saved.
void TfrmConfUsuario::FormClose()
{
    zqUsuarios.close();
    Query &conf = Shell::instance().zqConfiguracao();
    // A UFIR left in edit is dropped, so only a confirmed value stays in the shared configuration
    // row.
    if (conf.isEditing())
        conf.cancel();
}
