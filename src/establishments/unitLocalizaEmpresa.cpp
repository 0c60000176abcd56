/*
 * Searches establishments through the shared query zqContribuinte. Typing in the search box reruns
 * a name search. Buscar builds a query from ConsultaEmpresa lines plus the ticked filters, ordered
 * by locality and limited by the quantity box. The grid, the labels above it and the total below
 * all read that same query. The buttons open TfrmCadEmpresa on a new or the current row, print
 * inspection sheets for the list, or compute batch fees over it.
 */
#include "establishments/unitLocalizaEmpresa.h"

#include "establishments/consultaempresa.h"
#include "establishments/loteempresas.h"
#include "establishments/textos.h"
#include "establishments/unitCadEmpresa.h"
#include "reports/catalogue.h"
#include "shell/shell.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"
#include "ui_unitLocalizaEmpresa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

TfrmLocalizaEmpresa::TfrmLocalizaEmpresa(QWidget *parent)
    : LookupDialog(Lookup::Empresa, QStringLiteral("editConf"), QString(), parent),
      rdsContribuintes(Reports::Connection::kContribuintes, zqContribuinte),
      m_ui(std::make_unique<Ui::TfrmLocalizaEmpresa>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    // The neighbourhood and city queries are only prepared here. listaAoMarcar fills or drops them
    // as their boxes are ticked.
    Escolhas::preparar(zqBairro, Escolhas::kBairros);
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    Escolhas::preparar(zqCidade, Escolhas::kCidades);
    makeUpperCase(m_ui->edtBusca);
    // Criterios::limite reads this digits-only box as the row limit for Buscar.
    makeDigitsOnly(m_ui->edtQuantidade);
    Escolhas::meses(m_ui->cbMes);
    // montarLista must come before ligarSinais, because ligarSinais uses the m_lista it creates.
    montarLista();
    montarFiltros();
    ligarSinais();
}

TfrmLocalizaEmpresa::~TfrmLocalizaEmpresa() = default;

// The list of establishments, the current row's data above it and the row
// count below.
void TfrmLocalizaEmpresa::montarLista()
{
    Bind::label(m_ui->lbFantasia, &zqContribuinte, QStringLiteral("CLIENTE_FANTASIA"));
    Bind::label(m_ui->lbEndereco, &zqContribuinte, QStringLiteral("endereco"));
    Bind::label(m_ui->lbFone, &zqContribuinte, QStringLiteral("CLIENTE_FONE_EMPRESA"));
    m_model = new QueryModel(&zqContribuinte, this);
    m_model->setColumns({{QStringLiteral("CLIENTE_DATA_CADASTRO"), QStringLiteral("Data Cadastro"), {}, 90},
                         {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razao Social"), {}, 280},
                         {QStringLiteral("CLIENTE_CNPJ_CPF"), QStringLiteral("CnpjCpf"), {}, 130},
                         {QStringLiteral("situacao"), QStringLiteral("Situacao"), {}, 150},
                         {QStringLiteral("impresso"), QStringLiteral("Imp"), {}, 40},
                         {QStringLiteral("siapi"), QStringLiteral("Siapi"), {}, 110},
                         {QStringLiteral("bairro"), QStringLiteral("Bairro")}});
    attachGrid(m_ui->grdContribuinte, m_model);
    m_ui->grdContribuinte->horizontalHeader()->setStretchLastSection(true);
    // SearchList keeps lbTotal up to date, and total() returns that label's text as it stands.
    m_lista = new SearchList(&zqContribuinte, m_ui->grdContribuinte, m_ui->lbTotal);
}

// The lines "Buscar" adds for the filters, in the order they are added.
void TfrmLocalizaEmpresa::montarFiltros()
{
    // aplicar appends the ConsultaEmpresa line of each active filter to the query. The month value
    // is read as an integer from cbMes; the neighbourhood and city values come from their combos'
    // text.
    m_filtros.marcado(m_ui->ckEmAtividade, ConsultaEmpresa::kEmAtividade)
        .marcadoComEscolha(m_ui->ckDefMes, m_ui->cbMes, ConsultaEmpresa::kMes,
                           Criterios::inteiro(m_ui->cbMes))
        .marcado(m_ui->ckBairro, ConsultaEmpresa::kBairro, Criterios::texto(m_ui->cbBairro))
        .preenchido(m_ui->edtSiapi, ConsultaEmpresa::kSiapi, Criterios::contendo(m_ui->edtSiapi))
        .marcado(m_ui->ckMunicipio, ConsultaEmpresa::kCidade, Criterios::texto(m_ui->cbMunicipio))
        .marcado(m_ui->ckNaoImpresso, ConsultaEmpresa::kNaoImpresso)
        .marcado(m_ui->ckComSiapi, ConsultaEmpresa::kComSiapi)
        .marcado(m_ui->ckSemSiapi, ConsultaEmpresa::kSemSiapi);
}

void TfrmLocalizaEmpresa::ligarSinais()
{
    arrowsMoveList(this, &zqContribuinte);
    // A search typed here replaces whatever SQL Buscar built, filters included.
    m_lista->searchWhileTyping(m_ui->edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(m_ui->ckDefMes, &QCheckBox::clicked, this, &TfrmLocalizaEmpresa::ckDefMesClick);
    listaAoMarcar(m_ui->ckBairro, m_ui->cbBairro, &zqBairro, Escolhas::kBairros);
    listaAoMarcar(m_ui->ckMunicipio, m_ui->cbMunicipio, &zqCidade, Escolhas::kCidades);
    // These criteria search at once.
    auto buscar = [this] { btnBuscarClick(); };
    onSignal(m_ui->cbMes, &QComboBox::activated, this, buscar);
    onSignal(m_ui->cbBairro, &QComboBox::activated, this, buscar);
    onSignal(m_ui->cbMunicipio, &QComboBox::activated, this, buscar);
    onSignal(m_ui->edtSiapi, &QLineEdit::textEdited, this, buscar);
    onSignal(m_ui->edtQuantidade, &QLineEdit::textEdited, this, buscar);
    onSignal(m_ui->ckNaoImpresso, &QCheckBox::clicked, this, buscar);
    onSignal(m_ui->ckComSiapi, &QCheckBox::clicked, this, buscar);
    onSignal(m_ui->ckSemSiapi, &QCheckBox::clicked, this, buscar);

    onSignal(m_ui->btnNovo, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::btnNovoClick);
    onSignal(m_ui->btnAlterarSituacao, &QPushButton::clicked, this,
             &TfrmLocalizaEmpresa::btnAlterarSituacaoClick);
    onSignal(m_ui->btnBuscar, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::btnBuscarClick);
    onSignal(m_ui->btnImprimirVistorias, &QPushButton::clicked, this,
             &TfrmLocalizaEmpresa::btnImprimirVistoriasClick);
    // The "Calcular Taxa" button runs BitBtn1Click.
    onSignal(m_ui->btnCalcularTaxa, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::BitBtn1Click);
    onSignal(m_ui->btnOK, &QPushButton::clicked, this, [this] { accept(); });
    onSignal(m_ui->grdContribuinte, &QTableView::doubleClicked, this,
             &TfrmLocalizaEmpresa::grdContribuinteDblClick);
}

QString TfrmLocalizaEmpresa::total() const
{
    return m_ui->lbTotal->text();
}

Escolha TfrmLocalizaEmpresa::escolha() const
{
    Escolha e;
    // With no open query or no current row, a default Escolha comes back with temLinha never set.
    if (!zqContribuinte.isActive() || zqContribuinte.recNo() < 0)
        return e;
    e.temLinha = true;
    e.numero = zqContribuinte.int64Value(QStringLiteral("CLIENTE_CODIGO"));
    e.texto = zqContribuinte.text(QStringLiteral("CLIENTE_CNPJ_CPF"));
    return e;
}

// ---- activation and closing ----------------------------------------------------

void TfrmLocalizaEmpresa::FormActivate()
{
    m_ui->edtBusca->setFocus();
}

// After the write-back the list and the search box are emptied.
void TfrmLocalizaEmpresa::depoisDeEscrever()
{
    zqContribuinte.close();
    m_ui->edtBusca->clear();
}

// ---- searching -----------------------------------------------------------------

void TfrmLocalizaEmpresa::edtBuscaChange(const QString &text)
{
    // SQL and parameters are both cleared, so no filter from an earlier Buscar survives. :nome
    // gets Criterios::contendo of the typed text.
    zqContribuinte.close();
    zqContribuinte.clearSql();
    zqContribuinte.clearParams();
    zqContribuinte.addSql(ConsultaEmpresa::kLocalizaPorNome);
    zqContribuinte.addSql(ConsultaEmpresa::kOrdemNome);
    zqContribuinte.setParam(QStringLiteral("nome"), Criterios::contendo(text));
    zqContribuinte.search();
}

void TfrmLocalizaEmpresa::btnBuscarClick()
{
    Query &q = zqContribuinte;
    // The query is rebuilt from scratch each time in a fixed order: base line, certificate line,
    // filters, ordering, then the limit.
    q.clearSql();
    q.clearParams();
    q.addSql(ConsultaEmpresa::kBuscar);
    q.addSql(ConsultaEmpresa::kSemCertificado.texto);
    m_filtros.aplicar(q);
    q.addSql(ConsultaEmpresa::kOrdemLocalidade);
    Criterios::limite(q, m_ui->edtQuantidade, ConsultaEmpresa::kLimite);
    q.search();
}

// ---- filters -------------------------------------------------------------------

void TfrmLocalizaEmpresa::ckDefMesClick()
{
    // Ticking only enables the month combo; the search runs when a month is picked.
    m_ui->cbMes->setEnabled(m_ui->ckDefMes->isChecked());
}

// The neighbourhood and city lists are there only while ticked, and their
// boxes enabled with them.
void TfrmLocalizaEmpresa::listaAoMarcar(QCheckBox *check, QComboBox *combo, Query *query,
                                        const Escolhas::Lista &lista)
{
    onSignal(check, &QCheckBox::clicked, this, [check, combo, query, &lista] {
        // On each click the list is loaded or dropped to match the tick, and the combo is enabled
        // to match as well.
        Escolhas::conforme(check->isChecked(), combo, query, lista);
        combo->setEnabled(check->isChecked());
    });
}

// ---- buttons -------------------------------------------------------------------

void TfrmLocalizaEmpresa::btnNovoClick()
{
    auto *cadastro = new TfrmCadEmpresa(this);
    // novo runs before the window is shown, so the register opens in insert mode.
    cadastro->novo();
    execModal(cadastro);
}

void TfrmLocalizaEmpresa::btnAlterarSituacaoClick()
{
    // Without a current establishment there is nothing to open.
    if (!zqContribuinte.isActive() || zqContribuinte.isEmpty())
        return;
    auto *cadastro = new TfrmCadEmpresa(this);
    // The register finds the row by CNPJ/CPF, and the listed "bairro" text preselects the
    // neighbourhood by name.
    cadastro->editarPorCnpj(zqContribuinte.text(QStringLiteral("CLIENTE_CNPJ_CPF")),
                            zqContribuinte.text(QStringLiteral("bairro")));
    execModal(cadastro);
}

// With a caller waiting for an establishment a double click returns it;
// otherwise it opens the establishment's registration.
void TfrmLocalizaEmpresa::grdContribuinteDblClick()
{
    // A non-empty tag means a caller is waiting for a choice.
    if (!tag().isEmpty())
        accept();
    else
        btnAlterarSituacaoClick();
}

// One inspection sheet per listed establishment; then, if the operator
// says so, every listed establishment is marked as printed. A report that
// cannot run stops here.
void TfrmLocalizaEmpresa::btnImprimirVistoriasClick()
{
    // The list is settled before the report and the marking read it.
    m_lista->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kInspecaoVarias);
    if (Msg::ask(Textos::kMarcarImpressas))
        LoteEmpresas::marcarImpressas(LoteEmpresas::daLista(zqContribuinte));
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

// The batch fee of every listed establishment (LoteEmpresas::calcularTaxas).
void TfrmLocalizaEmpresa::BitBtn1Click()
{
    m_lista->settle();
    if (!zqContribuinte.isActive())
        return;
    // The scope guard restores the cursor even when calcularTaxas throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The list is moved to its first row before daLista reads it.
    zqContribuinte.first();
    LoteEmpresas::calcularTaxas(LoteEmpresas::daLista(zqContribuinte));
    // The refresh shows the fees as calculated.
    zqContribuinte.refresh();
}
