/*
 * A register window for a single table, shaped by a Config. zqLista holds the table's rows ordered
 * by the name column. A one-column grid shows them, and edtNome is bound to the current row. Each
 * state or row change of zqLista runs atualizarModo, which lets the operator either move around
 * the list or edit one row, but not both. Only an inserted row is checked against zqRepetido for a
 * duplicate name before it is saved. A refused save throws Abort and leaves the row in edit.
 */
#include "forms/cadastrosimples.h"

#include "common/apperror.h"
#include "forms/textos.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/textboxes.h"
#include "ui_cadastrosimples.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

CadastroSimples::CadastroSimples(const Config &config, QWidget *parent)
    : Janela(parent), m_ui(std::make_unique<Ui::CadastroSimples>()), m_config(config)
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    m_ui->gbDados->setTitle(config.grupo);
    // Closing is guarded while a row is being inserted or edited, and the guard uses the text
    // kTabelaEmAberto.
    guardarFechamento([this] { return zqLista.isEditing(); }, Textos::kTabelaEmAberto);
    zqLista.setObjectName(config.listaName);
    // The duplicate check's query is named after the list with "Repetido" appended.
    zqRepetido.setObjectName(config.listaName + QStringLiteral("Repetido"));
    // This only sets the statement; the list is opened later, by FormActivate or by the first
    // button that needs it.
    listaPadrao();

    m_model = new QueryModel(&zqLista, this);
    m_model->setColumns({{config.campoNome, QStringLiteral("Nome")}});
    attachGrid(m_ui->grdLista, m_model);
    m_ui->grdLista->horizontalHeader()->setStretchLastSection(true);
    edtNome = m_ui->edtNome;
    makeUpperCase(edtNome);
    Bind::lineEdit(edtNome, &zqLista, config.campoNome);
    ligarSinais();
    // Called once here so the buttons start in the browsing state before any signal has fired.
    atualizarModo();
}

CadastroSimples::~CadastroSimples() = default;

void CadastroSimples::ligarSinais()
{
    connect(&zqLista, &Query::stateChanged, this, &CadastroSimples::atualizarModo);
    connect(&zqLista, &Query::currentChanged, this, &CadastroSimples::atualizarModo);
    onSignal(m_ui->btnNovo, &QPushButton::clicked, this, &CadastroSimples::btnNovoClick);
    onSignal(m_ui->btnSalvar, &QPushButton::clicked, this, &CadastroSimples::btnSalvarClick);
    onSignal(m_ui->btnCancelar, &QPushButton::clicked, this, &CadastroSimples::btnCancelarClick);
    onSignal(m_ui->btnEditar, &QPushButton::clicked, this, &CadastroSimples::btnEditarClick);
    onSignal(m_ui->btnExcluir, &QPushButton::clicked, this, &CadastroSimples::btnExcluirClick);
    onSignal(m_ui->btnAnterior, &QPushButton::clicked, this, &CadastroSimples::btnAnteriorClick);
    onSignal(m_ui->btnProximo, &QPushButton::clicked, this, &CadastroSimples::btnProximoClick);
}

QFormLayout *CadastroSimples::campos() const
{
    return m_ui->campos;
}

void CadastroSimples::listaPadrao()
{
    zqLista.clearSql();
    // With tabela "bairros" and campoNome "BAI_NO" the statement reads "select * from bairros"
    // followed by "order by BAI_NO".
    zqLista.addSql(QStringLiteral("select * from %1").arg(m_config.tabela));
    zqLista.addSql(QStringLiteral("order by %1").arg(m_config.campoNome));
}

bool CadastroSimples::semDados() const
{
    // An empty name counts as nothing typed; a register with more fields can override this check.
    return zqLista.text(m_config.campoNome).isEmpty();
}

// ---- activation and mode -------------------------------------------------------

void CadastroSimples::FormActivate()
{
    // Reopening now would throw away the row being typed.
    if (zqLista.isEditing())
        return;
    // A closed list is opened. With reabrirVazia, an open but empty list gets the usual statement
    // back and is opened again, which replaces a prepared statement that found nothing.
    if (!zqLista.isActive() || (m_config.reabrirVazia && zqLista.isEmpty())) {
        if (m_config.reabrirVazia)
            listaPadrao();
        zqLista.open();
    }
}

void CadastroSimples::abrirSeFechada()
{
    if (!zqLista.isActive())
        zqLista.open();
}

// While a row is being typed only saving or cancelling it leads on: moving to
// another row would store it without the checks of "&Salvar".
void CadastroSimples::atualizarModo()
{
    const bool editando = zqLista.isEditing();
    m_ui->btnNovo->setEnabled(!editando);
    m_ui->gbDados->setEnabled(editando);
    m_ui->btnSalvar->setEnabled(editando);
    m_ui->btnAnterior->setEnabled(!editando);
    m_ui->btnProximo->setEnabled(!editando);
    m_ui->grdLista->setEnabled(!editando);
}

// ---- buttons -------------------------------------------------------------------

void CadastroSimples::btnNovoClick()
{
    abrirSeFechada();
    // The list is opened first so the new row goes into an active query.
    zqLista.insert();
    edtNome->setFocus();
}

void CadastroSimples::btnEditarClick()
{
    // An empty name box means there is no current row to edit.
    if (edtNome->text().isEmpty())
        return;
    zqLista.edit();
}

void CadastroSimples::btnCancelarClick()
{
    zqLista.cancel();
}

void CadastroSimples::btnSalvarClick()
{
    // Without a row in insert or edit there is nothing to save.
    if (!zqLista.isEditing())
        return;
    if (semDados()) {
        Msg::show(Textos::kDigiteOsDados);
        edtNome->setFocus();
        // post is never reached, so the row stays in edit and the operator can correct it.
        throw Abort();
    }
    // A row being edited is saved without the duplicate check; only new rows go through it.
    if (zqLista.state() == Query::State::Edit) {
        zqLista.post();
        // The edit group is disabled again: the focus goes back to the list.
        m_ui->grdLista->setFocus();
        return;
    }
    zqRepetido.clearSql();
    zqRepetido.addSql(
        QStringLiteral("select * from %1 where %2=:nb").arg(m_config.tabela, m_config.campoNome));
    // The typed name becomes :nb. Typing "CENTRO" when a row named "CENTRO" already exists finds
    // that row, and the save is refused.
    zqRepetido.setParam(QStringLiteral("nb"), zqLista.value(m_config.campoNome));
    zqRepetido.open();
    const bool existe = !zqRepetido.isEmpty();
    zqRepetido.close();
    if (existe) {
        Msg::show(Textos::kJaCadastrada);
        edtNome->setFocus();
        throw Abort();
    }
    zqLista.post();
    // Saving a new row also closes the window, while saving an edited row keeps it open.
    accept();
}

void CadastroSimples::btnExcluirClick()
{
    if (edtNome->text().isEmpty())
        return;
    // A row is deleted only when it has a name and the operator confirms.
    if (!Msg::ask(Textos::kRemoverRegistro))
        return;
    zqLista.remove();
}

void CadastroSimples::btnAnteriorClick()
{
    abrirSeFechada();
    zqLista.prior();
}

void CadastroSimples::btnProximoClick()
{
    abrirSeFechada();
    zqLista.next();
}

// ---- closing -------------------------------------------------------------------

void CadastroSimples::FormClose()
{
    zqLista.close();
    zqRepetido.close();
}
