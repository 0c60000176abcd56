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

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The desktop's standard scroll-bar grey.
const QColor kCorBarraDeRolagem(200, 200, 200);

} // namespace

TfrmPesqEmpresa::TfrmPesqEmpresa(QWidget *parent)
    : Janela(parent), rdsContribuinteCadastro(Reports::Connection::kContribuinteCadastro, zqContribuinte)
{
    setObjectName(QStringLiteral("frmPesqEmpresa"));
    setWindowTitle(QStringLiteral("Buscar Empresas"));
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    Escolhas::preparar(zqCidade, Escolhas::kCidades);

    // ---- search box and filters ------------------------------------------------
    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    makeUpperCase(edtBusca);
    ckEndereco = makeCheck(QStringLiteral("Endereço"), QStringLiteral("ckEndereco"), this);

    auto *filtrosBox = new QGroupBox(this);
    filtrosBox->setObjectName(QStringLiteral("gbFiltros"));
    ckSituacao = makeCheck(QStringLiteral("Situacao"), QStringLiteral("ckSituacao"), filtrosBox);
    cbSituacao = makeCombo(QStringLiteral("cbSituacao"), filtrosBox);
    cbSituacao->addItems(Textos::kSituacoes);
    cbSituacao->setCurrentIndex(-1);
    cbSituacao->setEnabled(false);
    ckNaoTem = makeCheck(QStringLiteral("Nao tem"), QStringLiteral("ckNaoTem"), filtrosBox);
    cbAnoSiapi = makeCombo(QStringLiteral("cbAnoSiapi"), filtrosBox);
    Escolhas::anosDoisDigitos(cbAnoSiapi, 14);
    cbAnoSiapi->setEnabled(false);
    ckMes = makeCheck(QStringLiteral("Mês"), QStringLiteral("ckMes"), filtrosBox);
    cbMes = makeCombo(QStringLiteral("cbMes"), filtrosBox);
    Escolhas::meses(cbMes);
    cbMes->setEnabled(false);
    cbMes->setMinimumWidth(60);
    ckBairro = makeCheck(QStringLiteral("Bairro"), QStringLiteral("ckBairro"), filtrosBox);
    edtBairro = new QLineEdit(filtrosBox);
    edtBairro->setObjectName(QStringLiteral("edtBairro"));
    edtBairro->setEnabled(false);
    edtSiapi = new QLineEdit(filtrosBox);
    edtSiapi->setObjectName(QStringLiteral("edtSiapi"));
    edtSiapi->setMaxLength(50);
    ckNaoIsentos = makeCheck(QStringLiteral("Nao Isentos"), QStringLiteral("ckNaoIsentos"), filtrosBox);
    ckMunicipio = makeCheck(QStringLiteral("Municipio"), QStringLiteral("ckMunicipio"), filtrosBox);
    cbMunicipio = makeCombo(QStringLiteral("cbMunicipio"), filtrosBox);
    cbMunicipio->setEnabled(false);
    ckSemSiapi = makeCheck(QStringLiteral("Sem SIAPI"), QStringLiteral("ckSemSiapi"), filtrosBox);
    edtQuantidade = new QLineEdit(QStringLiteral("10"), filtrosBox);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setMaxLength(9);
    edtQuantidade->setMaximumWidth(60);
    makeDigitsOnly(edtQuantidade);

    auto *fg = new QGridLayout(filtrosBox);
    fg->addWidget(ckSituacao, 0, 0);
    fg->addWidget(cbSituacao, 0, 1);
    fg->addWidget(ckNaoTem, 0, 2);
    fg->addWidget(new QLabel(QStringLiteral("Ano SIAPI"), filtrosBox), 0, 3, Qt::AlignRight);
    fg->addWidget(cbAnoSiapi, 0, 4);
    fg->addWidget(ckMes, 0, 5);
    fg->addWidget(cbMes, 0, 6);
    fg->addWidget(ckBairro, 1, 0);
    fg->addWidget(edtBairro, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("SIAPI"), filtrosBox), 1, 2, Qt::AlignRight);
    fg->addWidget(edtSiapi, 1, 3, 1, 2);
    fg->addWidget(ckNaoIsentos, 1, 5, 1, 2);
    fg->addWidget(ckMunicipio, 2, 0);
    fg->addWidget(cbMunicipio, 2, 1);
    fg->addWidget(ckSemSiapi, 2, 2);
    fg->addWidget(new QLabel(QStringLiteral("Quantidade"), filtrosBox), 2, 3, Qt::AlignRight);
    fg->addWidget(edtQuantidade, 2, 4);
    fg->setColumnStretch(1, 2);
    fg->setColumnStretch(3, 1);

    // ---- list ------------------------------------------------------------------
    lbFantasia = new QLabel(this);
    lbFantasia->setObjectName(QStringLiteral("lbFantasia"));
    QFont destaque = lbFantasia->font();
    destaque.setBold(true);
    destaque.setPointSizeF(destaque.pointSizeF() * 1.2);
    lbFantasia->setFont(destaque);
    Bind::label(lbFantasia, &zqContribuinte, QStringLiteral("CLIENTE_FANTASIA"));
    grdContribuinte = new QTableView(this);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    m_model = new QueryModel(&zqContribuinte, this);
    m_model->setColumns({{QStringLiteral("CLIENTE_DATA_CADASTRO"), QStringLiteral("Dt Cadastro"), {}, 90},
                         {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razao Social"), {}, 260},
                         {QStringLiteral("CLIENTE_FANTASIA"), QStringLiteral("Fantasia"), {}, 200},
                         {QStringLiteral("CLIENTE_CNPJ_CPF"), QStringLiteral("CnpjCpf"), {}, 130},
                         {QStringLiteral("situacao"), QStringLiteral("Situacao"), {}, 150},
                         {QStringLiteral("bairro"), QStringLiteral("Bairro"), {}, 140},
                         {QStringLiteral("siapi"), QStringLiteral("Ult. Siapi"), {}, 100},
                         {QStringLiteral("CLIENTE_AREA"), QStringLiteral("Area"), {}, 70}});
    m_model->setRowStyle([this](int row, int role) { return estiloDaLinha(row, role); });
    attachGrid(grdContribuinte, m_model);
    grdContribuinte->horizontalHeader()->setStretchLastSection(true);
    // The selected row keeps its colour, a shade darker.
    QPalette selecao = grdContribuinte->palette();
    selecao.setColor(QPalette::Highlight, QColor(0, 0, 0, 45));
    selecao.setColor(QPalette::HighlightedText, Qt::black);
    grdContribuinte->setPalette(selecao);

    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setMinimumWidth(60);
    m_lista = new SearchList(&zqContribuinte, grdContribuinte, lbTotal);

    btnNovo = makeButton(QStringLiteral("Novo"), QStringLiteral("btnNovo"), this);
    btnAltCadastro = makeButton(QStringLiteral("Alt Cadastro"), QStringLiteral("btnAltCadastro"), this);
    // Opens the establishment's services in the service search.
    btnInspecao = makeButton(QStringLiteral("INSPEÇÃO"), QStringLiteral("btnInspecao"), this);
    btnInspecao->setEnabled(Navegacao::disponivel(Navegacao::kPesqServico));
    btnBuscar = makeButton(QStringLiteral("Buscar"), QStringLiteral("btnBuscar"), this);
    btnImprimir = makeButton(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), this);
    btnOK = makeButton(QStringLiteral("OK"), QStringLiteral("btnOK"), this);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Razao Social / CpfCnpj / Fantasia / Endereco"), this));
    busca->addWidget(edtBusca, 1);
    busca->addWidget(ckEndereco);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnNovo);
    rodape->addWidget(btnAltCadastro);
    rodape->addWidget(btnInspecao);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    rodape->addWidget(lbTotal);
    rodape->addStretch();
    rodape->addWidget(btnBuscar);
    rodape->addWidget(btnImprimir);
    rodape->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(filtrosBox);
    layout->addWidget(lbFantasia);
    layout->addWidget(grdContribuinte, 1);
    layout->addLayout(rodape);
    resize(1180, 640);
    // Enter in the search box never closes the window.
    enterNaoFecha();

    m_filtros.marcado(ckSituacao, ConsultaEmpresa::kSituacao, Criterios::texto(cbSituacao))
        .marcado(ckNaoTem, ConsultaEmpresa::kNaoTem, Criterios::inteiro(cbAnoSiapi))
        .marcadoComEscolha(ckMes, cbMes, ConsultaEmpresa::kMes, Criterios::inteiro(cbMes))
        .marcado(ckBairro, ConsultaEmpresa::kBairro, Criterios::texto(edtBairro))
        .preenchido(edtSiapi, ConsultaEmpresa::kSiapi, Criterios::contendo(edtSiapi))
        .quando([this] { return m_buscando && ckNaoIsentos->isChecked(); }, ConsultaEmpresa::kNaoIsentos)
        .marcado(ckMunicipio, ConsultaEmpresa::kCidade, Criterios::texto(cbMunicipio))
        .marcado(ckSemSiapi, ConsultaEmpresa::kSemSiapi);

    // ---- behaviour -------------------------------------------------------------
    arrowsMoveList(this, &zqContribuinte);
    Bind::lineEdit(edtBairro, &zqBairro, QStringLiteral("BAI_NO"));
    openOnAnyKey(edtBairro, [this] { edtBairroKeyPress(); });
    WriteBack::add(this, Lookup::Bairro, CallerTag::kPesqEmpresa, WriteBack::reloadBairro(&zqBairro));

    m_lista->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(ckSituacao, &QCheckBox::clicked, this, &TfrmPesqEmpresa::ckSituacaoClick);
    onSignal(ckNaoTem, &QCheckBox::clicked, this, &TfrmPesqEmpresa::ckNaoTemClick);
    onSignal(ckMes, &QCheckBox::clicked, this, &TfrmPesqEmpresa::ckMesClick);
    onSignal(ckBairro, &QCheckBox::clicked, this, &TfrmPesqEmpresa::ckBairroClick);
    onSignal(ckMunicipio, &QCheckBox::clicked, this, &TfrmPesqEmpresa::ckMunicipioClick);
    // Changing a criterion closes the list; the operator searches again.
    auto fechar = [this] { fecharLista(); };
    onSignal(cbSituacao, &QComboBox::activated, this, fechar);
    onSignal(cbMes, &QComboBox::activated, this, fechar);
    onSignal(cbMunicipio, &QComboBox::activated, this, fechar);
    onSignal(edtSiapi, &QLineEdit::textEdited, this, fechar);
    onSignal(edtQuantidade, &QLineEdit::textEdited, this, fechar);
    onSignal(edtBairro, &QLineEdit::textChanged, this, fechar);
    onSignal(ckNaoIsentos, &QCheckBox::clicked, this, fechar);
    onSignal(ckSemSiapi, &QCheckBox::clicked, this, fechar);

    onSignal(btnNovo, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnNovoClick);
    onSignal(btnAltCadastro, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnAltCadastroClick);
    onSignal(btnInspecao, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnInspecaoClick);
    onSignal(grdContribuinte, &QTableView::doubleClicked, this, &TfrmPesqEmpresa::btnInspecaoClick);
    onSignal(btnBuscar, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnBuscarClick);
    onSignal(btnImprimir, &QPushButton::clicked, this, &TfrmPesqEmpresa::btnImprimirClick);
    onSignal(btnOK, &QPushButton::clicked, this, [this] { accept(); });
}

QString TfrmPesqEmpresa::total() const
{
    return lbTotal->text();
}

// ---- activation ----------------------------------------------------------------

void TfrmPesqEmpresa::FormActivate()
{
    edtBusca->setFocus();
}

// ---- searching -----------------------------------------------------------------

void TfrmPesqEmpresa::fecharLista()
{
    zqContribuinte.close();
}

void TfrmPesqEmpresa::buscar(const QString &texto)
{
    edtBusca->setText(texto);
    edtBuscaChange(edtBusca->text());
}

void TfrmPesqEmpresa::edtBuscaChange(const QString &text)
{
    zqContribuinte.close();
    if (text.size() <= 2)
        return;
    zqContribuinte.clearSql();
    zqContribuinte.clearParams();
    zqContribuinte.addSql(ckEndereco->isChecked() ? ConsultaEmpresa::kPorRua : ConsultaEmpresa::kPorNome);
    zqContribuinte.setParam(QStringLiteral("nome"), Criterios::contendo(text));
    m_buscando = false;
    m_filtros.aplicar(zqContribuinte);
    zqContribuinte.addSql(ConsultaEmpresa::kOrdemNome);
    Criterios::limite(zqContribuinte, edtQuantidade, ConsultaEmpresa::kLimite);
    zqContribuinte.search();
}

void TfrmPesqEmpresa::btnBuscarClick()
{
    zqContribuinte.clearSql();
    zqContribuinte.clearParams();
    zqContribuinte.addSql(ConsultaEmpresa::kBuscar);
    m_buscando = true;
    m_filtros.aplicar(zqContribuinte);
    zqContribuinte.addSql(ConsultaEmpresa::kOrdemLocalidade);
    Criterios::limite(zqContribuinte, edtQuantidade, ConsultaEmpresa::kLimite);
    zqContribuinte.search();
}

void TfrmPesqEmpresa::releitura()
{
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

// ---- filters -------------------------------------------------------------------

void TfrmPesqEmpresa::ckSituacaoClick()
{
    cbSituacao->setEnabled(ckSituacao->isChecked());
    fecharLista();
}

void TfrmPesqEmpresa::ckNaoTemClick()
{
    cbAnoSiapi->setEnabled(ckNaoTem->isChecked());
}

void TfrmPesqEmpresa::ckMesClick()
{
    cbMes->setEnabled(ckMes->isChecked());
}

void TfrmPesqEmpresa::ckBairroClick()
{
    zqBairro.close();
    edtBairro->setEnabled(ckBairro->isChecked());
}

void TfrmPesqEmpresa::ckMunicipioClick()
{
    if (ckMunicipio->isChecked())
        Escolhas::carregar(cbMunicipio, &zqCidade, Escolhas::kCidades);
    else
        Escolhas::fechar(cbMunicipio, &zqCidade);
    cbMunicipio->setEnabled(ckMunicipio->isChecked());
}

void TfrmPesqEmpresa::edtBairroKeyPress()
{
    abrirLocaliza<TfrmLocalizaBairro>(this, CallerTag::kPesqEmpresa);
}

// ---- row colours ---------------------------------------------------------------

// "EM ATIVIDADE" in the scroll-bar colour, "MEI" in green, any other
// situation in red; the current row's text black and bold.
QVariant TfrmPesqEmpresa::estiloDaLinha(int row, int role) const
{
    switch (role) {
    case Qt::BackgroundRole: {
        const QString situacao
            = zqContribuinte.value(row, zqContribuinte.fieldIndex(QStringLiteral("situacao"))).toString();
        if (situacao == Textos::kEmAtividade)
            return kCorBarraDeRolagem;
        if (situacao == Textos::kMei)
            return QColor(0, 128, 0);
        return QColor(255, 0, 0);
    }
    case Qt::ForegroundRole: return row == zqContribuinte.recNo() ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::FontRole:
        if (row == zqContribuinte.recNo()) {
            QFont negrito = grdContribuinte->font();
            negrito.setBold(true);
            return negrito;
        }
        return {};
    default: return {};
    }
}

// ---- buttons -------------------------------------------------------------------

void TfrmPesqEmpresa::btnNovoClick()
{
    auto *cadastro = new TfrmCadEmpresa(this);
    cadastro->novo();
    execModal(cadastro);
    releitura();
}

void TfrmPesqEmpresa::btnAltCadastroClick()
{
    if (!zqContribuinte.isActive() || zqContribuinte.isEmpty())
        return;
    auto *cadastro = new TfrmCadEmpresa(this);
    cadastro->editarPorCodigo(zqContribuinte.intValue(QStringLiteral("CLIENTE_CODIGO")),
                              zqContribuinte.text(QStringLiteral("bairro")));
    execModal(cadastro);
    releitura();
}

// The establishment's services in the service search; afterwards a list
// that is not empty is read again.
void TfrmPesqEmpresa::btnInspecaoClick()
{
    if (!zqContribuinte.isActive() || zqContribuinte.isEmpty())
        return;
    Navegacao::abrir(Navegacao::kPesqServico, this,
                     {{Navegacao::kClienteInicial, zqContribuinte.value(QStringLiteral("CLIENTE_CODIGO"))}});
    releitura();
}

// The list as it is, with the count label's text as "total"; a search still
// running is waited for, so a stale list is never printed.
void TfrmPesqEmpresa::btnImprimirClick()
{
    m_lista->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kListaEmpresas,
                         {{QStringLiteral("total"), total()}});
}
