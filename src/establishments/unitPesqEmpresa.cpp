/*
 * The establishment search window: a grid over zqContribuinte, a row of filter criteria, and
 * buttons that lead to the registration window, the service search and a printed list. Two
 * searches fill the same query. Typing in the search box runs buscarPorTexto, and "Buscar" runs
 * btnBuscarClick. The m_buscando flag records which search ran last and decides whether the "Nao
 * Isentos" criterion applies. Changing a filter closes the list. After a button's window closes,
 * releitura refreshes the list only if it is still open.
 */
#include "establishments/unitPesqEmpresa.h"

#include "establishments/consultaempresa.h"
#include "establishments/textos.h"
#include "establishments/unitCadEmpresa.h"
#include "establishments/unitLocalizaBairros.h"
#include "forms/callertag.h"
#include "reports/catalogue.h"
#include "shell/navegacao.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/modal.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include "ui_unitPesqEmpresa.h"

#include <QHeaderView>

// rdsContribuinteCadastro is handed zqContribuinte, which is declared before it in the class and
// so is already constructed at this point.
TfrmPesqEmpresa::TfrmPesqEmpresa(QWidget *parent)
    : JanelaBusca(parent),
      rdsContribuinteCadastro(Reports::Connection::kContribuinteCadastro, zqContribuinte),
      m_ui(new Ui::TfrmPesqEmpresa)
{
    // Every later step reaches widgets through m_ui, so the form must be built first.
    m_ui->setupUi(this);
    prepararBotoes(this);
    setObjectName(QStringLiteral("frmPesqEmpresa"));
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    Escolhas::preparar(zqCidade, Escolhas::kCidades);

    // montarFiltros fills the combo boxes before ligarFiltros connects their change signals, so
    // this setup does not close the list.
    montarGrade();
    montarFiltros();
    ligarFiltros();
    ligarBotoes();
}

TfrmPesqEmpresa::~TfrmPesqEmpresa() = default;

// "EM ATIVIDADE" in the scroll-bar colour, "MEI" in green, any other
// situation in red; the current row's text black and bold, and the selected
// row keeps its colour, a shade darker.
void TfrmPesqEmpresa::montarGrade()
{
    QFont destaque = m_ui->lbFantasia->font();
    destaque.setBold(true);
    // The trade-name label is enlarged by a fifth: a 10-point font becomes 12 points.
    destaque.setPointSizeF(destaque.pointSizeF() * 1.2);
    m_ui->lbFantasia->setFont(destaque);
    Bind::label(m_ui->lbFantasia, &zqContribuinte, QStringLiteral("CLIENTE_FANTASIA"));

    m_model = new QueryModel(&zqContribuinte, this);
    m_model->setColumns({{QStringLiteral("CLIENTE_DATA_CADASTRO"), QStringLiteral("Dt Cadastro"), {}, 90},
                         {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razao Social"), {}, 260},
                         {QStringLiteral("CLIENTE_FANTASIA"), QStringLiteral("Fantasia"), {}, 200},
                         {QStringLiteral("CLIENTE_CNPJ_CPF"), QStringLiteral("CnpjCpf"), {}, 130},
                         {QStringLiteral("situacao"), QStringLiteral("Situacao"), {}, 150},
                         {QStringLiteral("bairro"), QStringLiteral("Bairro"), {}, 140},
                         {QStringLiteral("siapi"), QStringLiteral("Ult. Siapi"), {}, 100},
                         {QStringLiteral("CLIENTE_AREA"), QStringLiteral("Area"), {}, 70}});
    m_model->setStatusColours(
        {QStringLiteral("situacao"),
         {{Textos::kEmAtividade, QueryModel::kScrollBarGrey}, {Textos::kMei, QColor(0, 128, 0)}},
         QColor(255, 0, 0)});
    // montarLista ties the query, grid, model and count label together; lbTotal is the label whose
    // text total() later prints.
    QTableView *grade = m_ui->grdContribuinte;
    montarLista(zqContribuinte, grade, m_model, m_ui->lbTotal);
    // The last column, "Area", takes up the grid's remaining width.
    grade->horizontalHeader()->setStretchLastSection(true);
    QPalette selecao = grade->palette();
    // An alpha of 45 out of 255 lays about 18% black over the row's own colour, which is how the
    // selected row gets its darker shade.
    selecao.setColor(QPalette::Highlight, QColor(0, 0, 0, 45));
    selecao.setColor(QPalette::HighlightedText, Qt::black);
    grade->setPalette(selecao);
}

void TfrmPesqEmpresa::montarFiltros()
{
    makeUpperCase(m_ui->edtBusca);
    // The quantity box takes digits only, because its value becomes the search's row limit.
    makeDigitsOnly(m_ui->edtQuantidade);
    m_ui->cbSituacao->addItems(Textos::kSituacoes);
    // No situation is selected until the operator picks one.
    m_ui->cbSituacao->setCurrentIndex(-1);
    Escolhas::anosDoisDigitos(m_ui->cbAnoSiapi, 14);
    Escolhas::meses(m_ui->cbMes);
    // Opens the establishment's services in the service search.
    m_ui->btnInspecao->setEnabled(Navegacao::disponivel(Navegacao::kPesqServico));

    const Ui::TfrmPesqEmpresa &f = *m_ui;
    // The criteria are only described here; each search reads them through .criterios(m_filtros).
    // Ticked boxes and a filled Siapi box add their lines. The "Nao Isentos" line depends on
    // m_buscando, so a typed search never adds it, even when its box is ticked.
    m_filtros.marcado(f.ckSituacao, ConsultaEmpresa::kSituacao, Criterios::texto(f.cbSituacao))
        .marcado(f.ckNaoTem, ConsultaEmpresa::kNaoTem, Criterios::inteiro(f.cbAnoSiapi))
        .marcadoComEscolha(f.ckMes, f.cbMes, ConsultaEmpresa::kMes, Criterios::inteiro(f.cbMes))
        .marcado(f.ckBairro, ConsultaEmpresa::kBairro, Criterios::texto(f.edtBairro))
        .preenchido(f.edtSiapi, ConsultaEmpresa::kSiapi, Criterios::contendo(f.edtSiapi))
        .quando([this] { return m_buscando && m_ui->ckNaoIsentos->isChecked(); },
                ConsultaEmpresa::kNaoIsentos)
        .marcado(f.ckMunicipio, ConsultaEmpresa::kCidade, Criterios::texto(f.cbMunicipio))
        .marcado(f.ckSemSiapi, ConsultaEmpresa::kSemSiapi);
}

// A change of a filter's value closes the list; the operator searches again.
// Ticking "Situacao" closes it too; the other ticks only enable their value.
void TfrmPesqEmpresa::ligarFiltros()
{
    const Ui::TfrmPesqEmpresa &f = *m_ui;
    aoMarcar(f.ckSituacao, f.cbSituacao, AoMarcar::FechaLista);
    aoMarcar(f.ckNaoTem, f.cbAnoSiapi, AoMarcar::MantemLista);
    aoMarcar(f.ckMes, f.cbMes, AoMarcar::MantemLista);
    // Ticking or unticking "Bairro" closes zqBairro, which drops the neighbourhood chosen before.
    aoMarcar(f.ckBairro, f.edtBairro, AoMarcar::MantemLista, [this](bool) { zqBairro.close(); });
    aoMarcar(f.ckMunicipio, f.cbMunicipio, AoMarcar::MantemLista, [this](bool marcado) {
        Escolhas::conforme(marcado, m_ui->cbMunicipio, &zqCidade, Escolhas::kCidades);
    });
    // Changing any of these values, or the two plain check boxes, closes the list.
    fechamAoMudar(f.cbSituacao, f.cbMes, f.cbMunicipio, f.edtSiapi, f.edtQuantidade, f.ckNaoIsentos,
                  f.ckSemSiapi);
    // The neighbourhood is written by the lookup, never typed.
    onSignal(f.edtBairro, &QLineEdit::textChanged, this, [this] { fecharLista(); });

    // The neighbourhood box shows BAI_NO of zqBairro's row. The write-back below reloads that
    // query, and the text change then closes the list.
    Bind::lineEdit(f.edtBairro, &zqBairro, QStringLiteral("BAI_NO"));
    // Any key in the box opens the neighbourhood lookup instead of typing. The tag passed here
    // must match the one registered on the next line, or WriteBack::run finds nothing and writes
    // nothing.
    openOnAnyKey(f.edtBairro, [this] { abrirLocaliza<TfrmLocalizaBairro>(this, CallerTag::kPesqEmpresa); });
    WriteBack::add(this, Lookup::Bairro, CallerTag::kPesqEmpresa, WriteBack::reloadBairro(&zqBairro));
    buscaAoDigitar(f.edtBusca, 3, [this](const QString &text) { buscarPorTexto(text); });
}

void TfrmPesqEmpresa::ligarBotoes()
{
    const Ui::TfrmPesqEmpresa &f = *m_ui;
    onSignal(f.btnNovo, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnNovoClick);
    onSignal(f.btnAltCadastro, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnAltCadastroClick);
    onSignal(f.btnInspecao, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnInspecaoClick);
    // A double-click on the grid does the same as the "Inspecao" button.
    onSignal(f.grdContribuinte, &QTableView::doubleClicked, this, &TfrmPesqEmpresa::btnInspecaoClick);
    onSignal(f.btnBuscar, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnBuscarClick);
    onSignal(f.btnImprimir, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnImprimirClick);
    onSignal(f.btnOK, &QPushButton::clicked, this, [this] { accept(); });
}

void TfrmPesqEmpresa::FormActivate()
{
    m_ui->edtBusca->setFocus();
}

// ---- searching -----------------------------------------------------------------

void TfrmPesqEmpresa::buscar(const QString &texto)
{
    buscarTexto(m_ui->edtBusca, texto);
}

void TfrmPesqEmpresa::buscarPorTexto(const QString &text)
{
    // The flag stays false until the next "Buscar", so the "Nao Isentos" criterion stays out
    // however late the criteria are read.
    m_buscando = false;
    // With "Endereco" ticked the typed text is matched against the street, otherwise against the
    // name. In both cases it goes in as :nome, wrapped by Criterios::contendo.
    novaBusca(m_ui->ckEndereco->isChecked() ? ConsultaEmpresa::kPorRua : ConsultaEmpresa::kPorNome)
        .param(QStringLiteral("nome"), Criterios::contendo(text))
        .criterios(m_filtros)
        .linha(ConsultaEmpresa::kOrdemNome)
        .limite(m_ui->edtQuantidade, ConsultaEmpresa::kLimite)
        .buscar();
}

void TfrmPesqEmpresa::btnBuscarClick()
{
    m_buscando = true;
    // The filter-only search has no :nome and orders by locality rather than by name.
    novaBusca(ConsultaEmpresa::kBuscar)
        .criterios(m_filtros)
        .linha(ConsultaEmpresa::kOrdemLocalidade)
        .limite(m_ui->edtQuantidade, ConsultaEmpresa::kLimite)
        .buscar();
}

void TfrmPesqEmpresa::releitura()
{
    // A list that a filter change has closed stays closed; the operator searches again.
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

// ---- buttons -------------------------------------------------------------------

void TfrmPesqEmpresa::btnNovoClick()
{
    // The registration window is parented to this window and opened empty for a new establishment.
    // The list is refreshed afterwards so the new row can appear.
    auto *cadastro = new TfrmCadEmpresa(this);
    cadastro->novo();
    execModal(cadastro);
    releitura();
}

void TfrmPesqEmpresa::btnAltCadastroClick()
{
    // With no rows there is no establishment to edit.
    if (!temLinhas())
        return;
    auto *cadastro = new TfrmCadEmpresa(this);
    // The current row's code and neighbourhood text are handed over, so the registration opens on
    // that establishment.
    cadastro->editarPorCodigo(zqContribuinte.intValue(QStringLiteral("CLIENTE_CODIGO")),
                              zqContribuinte.text(QStringLiteral("bairro")));
    execModal(cadastro);
    releitura();
}

// The establishment's services in the service search; afterwards a list
// that is not empty is read again.
void TfrmPesqEmpresa::btnInspecaoClick()
{
    if (!temLinhas())
        return;
    // The service search opens starting from the current row's CLIENTE_CODIGO.
    Navegacao::abrir(Navegacao::kPesqServico, this,
                     {{Navegacao::kClienteInicial, zqContribuinte.value(QStringLiteral("CLIENTE_CODIGO"))}});
    releitura();
}

// The list as it is, with the count label's text as "total"; a search still
// running is waited for, so a stale list is never printed.
void TfrmPesqEmpresa::btnImprimirClick()
{
    lista()->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kListaEmpresas,
                         {{QStringLiteral("total"), total()}});
}
