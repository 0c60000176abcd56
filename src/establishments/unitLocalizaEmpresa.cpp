#include "establishments/unitLocalizaEmpresa.h"

#include "common/apperror.h"
#include "common/dinheiro.h"
#include "common/taxa.h"
#include "establishments/consultaempresa.h"
#include "establishments/textos.h"
#include "establishments/unitCadEmpresa.h"
#include "reports/catalogue.h"
#include "shell/shell.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include <QApplication>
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
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

TfrmLocalizaEmpresa::TfrmLocalizaEmpresa(QWidget *parent)
    : LookupDialog(Lookup::Empresa, QStringLiteral("editConf"), QString(), parent),
      rdsContribuintes(Reports::Connection::kContribuintes, zqContribuinte)
{
    setObjectName(QStringLiteral("frmLocalizaEmpresa"));
    setWindowTitle(QStringLiteral("Buscar"));
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqBairro.setSql(Escolhas::kBairros.sql);
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    zqCidade.setSql(Escolhas::kCidades.sql);

    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    makeUpperCase(edtBusca);

    auto *filtrosBox = new QGroupBox(this);
    filtrosBox->setObjectName(QStringLiteral("gbFiltros"));
    ckEmAtividade = makeCheck(QStringLiteral("Em atividade"), QStringLiteral("ckEmAtividade"), filtrosBox);
    ckDefMes = makeCheck(QStringLiteral("Def. Mes"), QStringLiteral("ckDefMes"), filtrosBox);
    cbMes = makeCombo(QStringLiteral("cbMes"), filtrosBox);
    Escolhas::meses(cbMes);
    cbMes->setEnabled(false);
    cbMes->setMinimumWidth(60);
    ckBairro = makeCheck(QStringLiteral("Bairro"), QStringLiteral("ckBairro"), filtrosBox);
    cbBairro = makeCombo(QStringLiteral("cbBairro"), filtrosBox);
    cbBairro->setEnabled(false);
    edtSiapi = new QLineEdit(filtrosBox);
    edtSiapi->setObjectName(QStringLiteral("edtSiapi"));
    edtSiapi->setMaxLength(50);
    ckMunicipio = makeCheck(QStringLiteral("Municipio"), QStringLiteral("ckMunicipio"), filtrosBox);
    cbMunicipio = makeCombo(QStringLiteral("cbMunicipio"), filtrosBox);
    cbMunicipio->setEnabled(false);
    ckNaoImpresso = makeCheck(QStringLiteral("Nao Impresso"), QStringLiteral("ckNaoImpresso"), filtrosBox);
    ckComSiapi = makeCheck(QStringLiteral("Com SIAPI"), QStringLiteral("ckComSiapi"), filtrosBox);
    ckSemSiapi = makeCheck(QStringLiteral("Sem SIAPI"), QStringLiteral("ckSemSiapi"), filtrosBox);
    edtQuantidade = new QLineEdit(filtrosBox);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setMaxLength(9);
    edtQuantidade->setMaximumWidth(60);
    makeDigitsOnly(edtQuantidade);

    auto *fg = new QGridLayout(filtrosBox);
    fg->addWidget(ckEmAtividade, 0, 0);
    fg->addWidget(ckDefMes, 0, 1);
    fg->addWidget(cbMes, 0, 2);
    fg->addWidget(ckBairro, 0, 3);
    fg->addWidget(cbBairro, 0, 4);
    fg->addWidget(new QLabel(QStringLiteral("SIAPI"), filtrosBox), 1, 0, Qt::AlignRight);
    fg->addWidget(edtSiapi, 1, 1, 1, 2);
    fg->addWidget(ckMunicipio, 1, 3);
    fg->addWidget(cbMunicipio, 1, 4);
    fg->addWidget(ckNaoImpresso, 2, 0);
    fg->addWidget(ckComSiapi, 2, 1);
    fg->addWidget(ckSemSiapi, 2, 2);
    fg->addWidget(new QLabel(QStringLiteral("Quantidade"), filtrosBox), 2, 3, Qt::AlignRight);
    fg->addWidget(edtQuantidade, 2, 4);
    fg->setColumnStretch(4, 1);

    lbFantasia = new QLabel(this);
    lbFantasia->setObjectName(QStringLiteral("lbFantasia"));
    QFont destaque = lbFantasia->font();
    destaque.setBold(true);
    lbFantasia->setFont(destaque);
    lbEndereco = new QLabel(this);
    lbEndereco->setObjectName(QStringLiteral("lbEndereco"));
    lbFone = new QLabel(this);
    lbFone->setObjectName(QStringLiteral("lbFone"));
    Bind::label(lbFantasia, &zqContribuinte, QStringLiteral("CLIENTE_FANTASIA"));
    Bind::label(lbEndereco, &zqContribuinte, QStringLiteral("endereco"));
    Bind::label(lbFone, &zqContribuinte, QStringLiteral("CLIENTE_FONE_EMPRESA"));

    grdContribuinte = new QTableView(this);
    grdContribuinte->setObjectName(QStringLiteral("grdContribuinte"));
    m_model = new QueryModel(&zqContribuinte, this);
    m_model->setColumns({{QStringLiteral("CLIENTE_DATA_CADASTRO"), QStringLiteral("Data Cadastro"), {}, 90},
                         {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razao Social"), {}, 280},
                         {QStringLiteral("CLIENTE_CNPJ_CPF"), QStringLiteral("CnpjCpf"), {}, 130},
                         {QStringLiteral("situacao"), QStringLiteral("Situacao"), {}, 150},
                         {QStringLiteral("impresso"), QStringLiteral("Imp"), {}, 40},
                         {QStringLiteral("siapi"), QStringLiteral("Siapi"), {}, 110},
                         {QStringLiteral("bairro"), QStringLiteral("Bairro")}});
    attachGrid(grdContribuinte, m_model);
    grdContribuinte->horizontalHeader()->setStretchLastSection(true);

    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setMinimumWidth(60);
    m_lista = new SearchList(&zqContribuinte, grdContribuinte, lbTotal);

    btnNovo = makeButton(QStringLiteral("Novo"), QStringLiteral("btnNovo"), this);
    btnAlterarSituacao
        = makeButton(QStringLiteral("Alterar Situacaio"), QStringLiteral("btnAlterarSituacao"), this);
    btnBuscar = makeButton(QStringLiteral("Buscar"), QStringLiteral("btnBuscar"), this);
    btnImprimirVistorias
        = makeButton(QStringLiteral("Imprimir Vistorias"), QStringLiteral("btnImprimirVistorias"), this);
    // Works out the fee of every listed establishment.
    btnCalcularTaxa = makeButton(QStringLiteral("Calcular Taxa"), QStringLiteral("btnCalcularTaxa"), this);
    btnOK = makeButton(QStringLiteral("OK"), QStringLiteral("btnOK"), this);
    btnOK->setDefault(true);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Razao Social / CpfCnpj / Fantasia"), this));
    busca->addWidget(edtBusca, 1);
    auto *dados = new QHBoxLayout;
    dados->addWidget(lbFantasia, 2);
    dados->addWidget(lbEndereco, 3);
    dados->addWidget(lbFone, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnNovo);
    rodape->addWidget(btnAlterarSituacao);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    rodape->addWidget(lbTotal);
    rodape->addStretch();
    rodape->addWidget(btnBuscar);
    rodape->addWidget(btnImprimirVistorias);
    rodape->addWidget(btnCalcularTaxa);
    rodape->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(filtrosBox);
    layout->addLayout(dados);
    layout->addWidget(grdContribuinte, 1);
    layout->addLayout(rodape);
    resize(1100, 620);

    m_filtros.marcado(ckEmAtividade, ConsultaEmpresa::kEmAtividade)
        .marcadoComEscolha(ckDefMes, cbMes, ConsultaEmpresa::kMes, Criterios::inteiro(cbMes))
        .marcado(ckBairro, ConsultaEmpresa::kBairro, Criterios::texto(cbBairro))
        .preenchido(edtSiapi, ConsultaEmpresa::kSiapi, Criterios::contendo(edtSiapi))
        .marcado(ckMunicipio, ConsultaEmpresa::kCidade, Criterios::texto(cbMunicipio))
        .marcado(ckNaoImpresso, ConsultaEmpresa::kNaoImpresso)
        .marcado(ckComSiapi, ConsultaEmpresa::kComSiapi)
        .marcado(ckSemSiapi, ConsultaEmpresa::kSemSiapi);

    arrowsMoveList(this, &zqContribuinte);
    m_lista->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(ckDefMes, &QCheckBox::clicked, this, &TfrmLocalizaEmpresa::ckDefMesClick);
    onSignal(ckBairro, &QCheckBox::clicked, this, &TfrmLocalizaEmpresa::ckBairroClick);
    onSignal(ckMunicipio, &QCheckBox::clicked, this, &TfrmLocalizaEmpresa::ckMunicipioClick);
    // These criteria search at once.
    auto buscar = [this] { btnBuscarClick(); };
    onSignal(cbMes, &QComboBox::activated, this, buscar);
    onSignal(cbBairro, &QComboBox::activated, this, buscar);
    onSignal(cbMunicipio, &QComboBox::activated, this, buscar);
    onSignal(edtSiapi, &QLineEdit::textEdited, this, buscar);
    onSignal(edtQuantidade, &QLineEdit::textEdited, this, buscar);
    onSignal(ckNaoImpresso, &QCheckBox::clicked, this, buscar);
    onSignal(ckComSiapi, &QCheckBox::clicked, this, buscar);
    onSignal(ckSemSiapi, &QCheckBox::clicked, this, buscar);

    onSignal(btnNovo, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::btnNovoClick);
    onSignal(btnAlterarSituacao, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::btnAlterarSituacaoClick);
    onSignal(btnBuscar, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::btnBuscarClick);
    onSignal(btnImprimirVistorias, &QPushButton::clicked, this,
             &TfrmLocalizaEmpresa::btnImprimirVistoriasClick);
    onSignal(btnCalcularTaxa, &QPushButton::clicked, this, &TfrmLocalizaEmpresa::BitBtn1Click);
    onSignal(btnOK, &QPushButton::clicked, this, [this] { accept(); });
    onSignal(grdContribuinte, &QTableView::doubleClicked, this,
             &TfrmLocalizaEmpresa::grdContribuinteDblClick);
}

QString TfrmLocalizaEmpresa::total() const
{
    return lbTotal->text();
}

Escolha TfrmLocalizaEmpresa::escolha() const
{
    Escolha e;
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
    edtBusca->setFocus();
}

// After the write-back the list and the search box are emptied.
void TfrmLocalizaEmpresa::depoisDeEscrever()
{
    zqContribuinte.close();
    edtBusca->clear();
}

// ---- searching -----------------------------------------------------------------

void TfrmLocalizaEmpresa::edtBuscaChange(const QString &text)
{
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
    q.clearSql();
    q.clearParams();
    q.addSql(ConsultaEmpresa::kBuscar);
    q.addSql(ConsultaEmpresa::kSemCertificado.texto);
    m_filtros.aplicar(q);
    q.addSql(ConsultaEmpresa::kOrdemLocalidade);
    Criterios::limite(q, edtQuantidade, ConsultaEmpresa::kLimite);
    q.search();
}

// ---- filters -------------------------------------------------------------------

void TfrmLocalizaEmpresa::ckDefMesClick()
{
    cbMes->setEnabled(ckDefMes->isChecked());
}

void TfrmLocalizaEmpresa::ckBairroClick()
{
    if (ckBairro->isChecked())
        Escolhas::carregar(cbBairro, &zqBairro);
    else
        Escolhas::fechar(cbBairro, &zqBairro);
    cbBairro->setEnabled(ckBairro->isChecked());
}

void TfrmLocalizaEmpresa::ckMunicipioClick()
{
    if (ckMunicipio->isChecked())
        Escolhas::carregar(cbMunicipio, &zqCidade);
    else
        Escolhas::fechar(cbMunicipio, &zqCidade);
    cbMunicipio->setEnabled(ckMunicipio->isChecked());
}

// ---- buttons -------------------------------------------------------------------

void TfrmLocalizaEmpresa::btnNovoClick()
{
    std::unique_ptr<TfrmCadEmpresa> cadastro(new TfrmCadEmpresa(this));
    cadastro->novo();
    cadastro->exec();
}

void TfrmLocalizaEmpresa::btnAlterarSituacaoClick()
{
    if (!zqContribuinte.isActive() || zqContribuinte.isEmpty())
        return;
    std::unique_ptr<TfrmCadEmpresa> cadastro(new TfrmCadEmpresa(this));
    cadastro->editarPorCnpj(zqContribuinte.text(QStringLiteral("CLIENTE_CNPJ_CPF")),
                            zqContribuinte.text(QStringLiteral("bairro")));
    cadastro->exec();
}

// With a caller waiting for an establishment a double click returns it;
// otherwise it opens the establishment's registration.
// Completes an update of the listed establishment `row` with its condition:
// every establishment with its CNPJ/CPF (the same company registered more
// than once); one without a number is only itself, never every other
// establishment that has none.
void TfrmLocalizaEmpresa::porEstabelecimento(Query &update, int row) const
{
    const QString cnpj
        = zqContribuinte.value(row, zqContribuinte.fieldIndex(QStringLiteral("CLIENTE_CNPJ_CPF"))).toString();
    if (cnpj.trimmed().isEmpty()) {
        update.addSql(QStringLiteral("where CLIENTE_CODIGO = :cod"));
        update.setParam(
            QStringLiteral("cod"),
            zqContribuinte.value(row, zqContribuinte.fieldIndex(QStringLiteral("CLIENTE_CODIGO"))));
    } else {
        update.addSql(QStringLiteral("where CLIENTE_CNPJ_CPF = :cnp"));
        update.setParam(QStringLiteral("cnp"), cnpj);
    }
}

void TfrmLocalizaEmpresa::grdContribuinteDblClick()
{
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
    m_lista->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kInspecaoVarias);
    if (Msg::ask(Textos::kMarcarImpressas) && zqContribuinte.isActive()) {
        Query &suporte = shell.zqSuporte();
        for (int row = 0; row < zqContribuinte.recordCount(); ++row) {
            suporte.clearSql();
            suporte.addSql(QStringLiteral("update cliente set impresso = \"S\""));
            porEstabelecimento(suporte, row);
            suporte.execSql();
        }
        suporte.close();
    }
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

// The batch fee of every listed establishment, with the batch's fixed UFIR:
// a row without area or activity, or whose activity has no risk group (or
// one other than 1 to 4), is left as it is; the fee, rounded to the cent,
// goes to every establishment with the row's CNPJ/CPF. An area that is not a
// number stops the run with the conversion error; rows done before keep
// their fee.
void TfrmLocalizaEmpresa::BitBtn1Click()
{
    m_lista->settle();
    if (!zqContribuinte.isActive())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const int area = zqContribuinte.fieldIndex(QStringLiteral("CLIENTE_AREA"));
    const int atividade = zqContribuinte.fieldIndex(QStringLiteral("ATIVID_CODIGO"));
    zqContribuinte.first();
    for (int row = 0; row < zqContribuinte.recordCount(); ++row) {
        const QString areaTexto = zqContribuinte.value(row, area).toString();
        const QVariant codigo = zqContribuinte.value(row, atividade);
        if (areaTexto.isEmpty() || codigo.isNull() || codigo.toString().isEmpty())
            continue;
        zqSuporte.clearSql();
        zqSuporte.addSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = :cnp"));
        zqSuporte.setParam(QStringLiteral("cnp"), codigo);
        zqSuporte.open();
        const QString risco
            = zqSuporte.isEmpty() ? QString() : zqSuporte.text(QStringLiteral("RISCO_CODIGO"));
        zqSuporte.close();
        const std::optional<int> percentual = Taxa::percentualRisco(risco);
        if (!percentual)
            continue;
        // The fee is money: rounded to the cent once, here, as it is shown.
        const auto taxa = Dinheiro::deReais(Taxa::lote(Taxa::areaDoRisco(areaTexto), *percentual));
        if (!taxa)
            throw ConversionError(
                QStringLiteral("A área \"%1\" dá uma taxa fora do alcance.").arg(areaTexto));
        zqSuporte.clearSql();
        zqSuporte.addSql(QStringLiteral("update cliente set valorTaxa = :vl"));
        zqSuporte.setParam(QStringLiteral("vl"), taxa->paraBanco());
        porEstabelecimento(zqSuporte, row);
        zqSuporte.execSql();
    }
    zqContribuinte.refresh();
}
