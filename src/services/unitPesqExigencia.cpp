#include "services/unitPesqExigencia.h"

#include "common/clock.h"
#include "reports/catalogue.h"
#include "services/consultaexigencia.h"
#include "shell/session.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

namespace C = ConsultaExigencia;

const QString kNaoHaExigencia = QStringLiteral("Não ha Exigencia na lista.");
const QString kDesejaRemover = QStringLiteral("Deseja mesmo Remover?");

// The desktop's standard scroll-bar grey.
const QColor kCorBarraDeRolagem(200, 200, 200);

} // namespace

TfrmPesqExigencia::TfrmPesqExigencia(QWidget *parent)
    : Janela(parent), rdsExigencia(Reports::Connection::kExigencia, zqExigencias)
{
    setObjectName(QStringLiteral("frmPesqExigencia"));
    setWindowTitle(QStringLiteral("Exigencias"));
    zqExigencias.setObjectName(QStringLiteral("zqExigencias"));
    zqExigencias.setSql(C::kVazia);
    // One row of the view per raised requirement: reading the list again keeps the current one.
    zqExigencias.setKeyFields({QStringLiteral("idServicoExisgencia")});
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    Escolhas::preparar(zqBairro, Escolhas::kBairros);
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    Escolhas::preparar(zqCidade, Escolhas::kCidades);
    zqVistoriador.setObjectName(QStringLiteral("zqVistoriador"));
    Escolhas::preparar(zqVistoriador, Escolhas::kVistoriadores);

    // ---- criteria --------------------------------------------------------------------
    auto *criterios = new QGroupBox(this);
    criterios->setObjectName(QStringLiteral("gbCriterios"));
    ckDataServico = makeCheck(QStringLiteral("Data Emissao"), QStringLiteral("ckDataServico"), criterios);
    data1 = makeDateEdit(QStringLiteral("data1"), criterios);
    data1->setEnabled(false);
    data2 = makeDateEdit(QStringLiteral("data2"), criterios);
    data2->setEnabled(false);
    ckDefBairro = makeCheck(QStringLiteral("Bairro"), QStringLiteral("ckDefBairro"), criterios);
    dbBairro = makeCombo(QStringLiteral("dbBairro"), criterios);
    dbBairro->setEnabled(false);
    ckMunicipio = makeCheck(QStringLiteral("Municipio"), QStringLiteral("ckMunicipio"), criterios);
    dbMunicipio = makeCombo(QStringLiteral("dbMunicipio"), criterios);
    dbMunicipio->setEnabled(false);
    ckVistoriador
        = makeCheck(QStringLiteral("Definir Vitoriador"), QStringLiteral("ckVistoriador"), criterios);
    dbVistoriador = makeCombo(QStringLiteral("dbVistoriador"), criterios);
    dbVistoriador->setEnabled(false);
    ckSituacao = makeCheck(QStringLiteral("Situacao"), QStringLiteral("ckSituacao"), criterios);
    cmbSituacao = makeCombo(QStringLiteral("cmbSituacao"), criterios);
    cmbSituacao->addItems({C::kBaixada, C::kPendente});
    cmbSituacao->setCurrentIndex(-1);
    cmbSituacao->setEnabled(false);
    auto *ordem = new QGroupBox(QStringLiteral("Ordenar Por"), criterios);
    ordem->setObjectName(QStringLiteral("gbOrdem"));
    rbData = new QRadioButton(QStringLiteral("Data"), ordem);
    rbData->setObjectName(QStringLiteral("rbData"));
    rbData->setChecked(true);
    auto *ol = new QVBoxLayout(ordem);
    ol->addWidget(rbData);
    editQuantidade = new QLineEdit(QStringLiteral("50"), criterios);
    editQuantidade->setObjectName(QStringLiteral("editQuantidade"));
    editQuantidade->setMaxLength(9);
    editQuantidade->setMaximumWidth(60);
    makeDigitsOnly(editQuantidade);

    auto *cg = new QGridLayout(criterios);
    cg->addWidget(ckDataServico, 0, 0);
    cg->addWidget(data1, 0, 1);
    cg->addWidget(new QLabel(QStringLiteral("até"), criterios), 0, 2, Qt::AlignCenter);
    cg->addWidget(data2, 0, 3);
    cg->addWidget(ckDefBairro, 1, 0);
    cg->addWidget(dbBairro, 1, 1, 1, 3);
    cg->addWidget(ckMunicipio, 2, 0);
    cg->addWidget(dbMunicipio, 2, 1, 1, 3);
    cg->addWidget(ckVistoriador, 0, 4);
    cg->addWidget(dbVistoriador, 0, 5);
    cg->addWidget(ckSituacao, 1, 4);
    cg->addWidget(cmbSituacao, 1, 5);
    cg->addWidget(new QLabel(QStringLiteral("Quantidade"), criterios), 2, 4, Qt::AlignRight);
    cg->addWidget(editQuantidade, 2, 5);
    cg->addWidget(ordem, 0, 6, 3, 1);
    cg->setColumnStretch(1, 1);
    cg->setColumnStretch(5, 1);

    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    makeUpperCase(edtBusca);

    // ---- list ---------------------------------------------------------------------------
    dbGrid = new QTableView(this);
    dbGrid->setObjectName(QStringLiteral("dbGrid"));
    m_model = new QueryModel(&zqExigencias, this);
    // The code, the moment and the situation as wide as their longest
    // values; the establishment and the remark share the rest of the row.
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    m_model->setColumns(
        {{QStringLiteral("codigo"), QStringLiteral("COD"), {}, 0, esquerda, QStringLiteral("999")},
         {QStringLiteral("data"),
          QStringLiteral("Data"),
          {},
          0,
          esquerda,
          QueryModel::dateTimeMask(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)))},
         {QStringLiteral("razao"), QStringLiteral("Razao Social")},
         {QStringLiteral("obs"), QStringLiteral("Descricao")},
         {QStringLiteral("situacao"), QStringLiteral("Situacao"), {}, 0, esquerda, C::kPendente}});
    m_model->setRowStyle([this](int row, int role) { return estiloDaLinha(row, role); });
    attachGrid(dbGrid, m_model);
    // Pending and settled rows show their colour when current too; a row of
    // neither keeps a light selection under its black text.
    keepRowColoursWhenSelected(dbGrid);
    dbGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    dbGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    QPalette selecao = dbGrid->palette();
    selecao.setColor(QPalette::Highlight, QColor(0, 0, 0, 45));
    selecao.setColor(QPalette::HighlightedText, Qt::black);
    dbGrid->setPalette(selecao);

    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setMinimumWidth(60);
    m_lista = new SearchList(&zqExigencias, dbGrid, lbTotal);

    btnBuscaMes = makeButton(QStringLiteral("Buscar"), QStringLiteral("btnBuscaMes"), this);
    BitBtn6 = makeButton(QStringLiteral("Remover"), QStringLiteral("BitBtn6"), this);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Razao / Cnpj /Fantasia"), this));
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btnBuscaMes);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(BitBtn6);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    rodape->addWidget(lbTotal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criterios);
    layout->addLayout(busca);
    layout->addWidget(dbGrid, 1);
    layout->addLayout(rodape);
    resize(1000, 600);
    // Enter in the search box never closes the window.
    enterNaoFecha();

    // After the dates, in the statement's order.
    m_criterios.marcado(ckDefBairro, C::kBairro, Criterios::texto(dbBairro))
        .marcado(ckVistoriador, C::kVistoriador, Criterios::texto(dbVistoriador))
        .marcado(ckMunicipio, C::kCidade, Criterios::texto(dbMunicipio))
        .marcado(ckSituacao, C::kSituacao, Criterios::texto(cmbSituacao));

    // ---- behaviour ---------------------------------------------------------------------
    arrowsMoveList(this, &zqExigencias);
    m_lista->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqExigencia::btnBuscaMesClick);
    // A double click anywhere on the grid, rows or not.
    dbGrid->viewport()->installEventFilter(this);
    onSignal(BitBtn6, &QPushButton::clicked, this, &TfrmPesqExigencia::BitBtn6Click);
    onSignal(ckDataServico, &QCheckBox::clicked, this, &TfrmPesqExigencia::ckDataServicoClick);
    onSignal(ckDefBairro, &QCheckBox::clicked, this, &TfrmPesqExigencia::ckDefBairroClick);
    onSignal(ckMunicipio, &QCheckBox::clicked, this, &TfrmPesqExigencia::ckMunicipioClick);
    onSignal(ckVistoriador, &QCheckBox::clicked, this, &TfrmPesqExigencia::ckVistoriadorClick);
    onSignal(ckSituacao, &QCheckBox::clicked, this, &TfrmPesqExigencia::ckSituacaoClick);
    // Changing a criterion closes the list; the operator searches again.
    auto fechar = [this] { fecharLista(); };
    onSignal(data1, &QDateEdit::dateChanged, this, fechar);
    onSignal(data2, &QDateEdit::dateChanged, this, fechar);
    onSignal(cmbSituacao, &QComboBox::activated, this, fechar);
    onSignal(dbBairro, &QComboBox::activated, this, fechar);
    onSignal(dbMunicipio, &QComboBox::activated, this, fechar);
    onSignal(dbVistoriador, &QComboBox::activated, this, fechar);
    onSignal(editQuantidade, &QLineEdit::textEdited, this, fechar);
    onSignal(rbData, &QRadioButton::clicked, this, fechar);
}

QString TfrmPesqExigencia::total() const
{
    return lbTotal->text();
}

void TfrmPesqExigencia::FormActivate()
{
    edtBusca->setFocus();
}

// ---- searching -------------------------------------------------------------------------

void TfrmPesqExigencia::fecharLista()
{
    zqExigencias.close();
}

void TfrmPesqExigencia::btnBuscaMesClick()
{
    zqExigencias.close();
    zqExigencias.clearSql();
    zqExigencias.clearParams();
    zqExigencias.addSql(C::kBuscar);
    if (ckDataServico->isChecked()) {
        // The column holds date and time: the range takes in the whole last day.
        zqExigencias.addSql(C::kData.texto);
        zqExigencias.setParam(C::kData.param, QDateTime(data1->date(), QTime(0, 0)));
        zqExigencias.setParam(C::kDataFim, QDateTime(data2->date(), QTime(23, 59, 59, 999)));
    }
    m_criterios.aplicar(zqExigencias);
    zqExigencias.addSql(C::kOrdemData);
    Criterios::limite(zqExigencias, editQuantidade, C::kLimite);
    zqExigencias.search();
}

void TfrmPesqExigencia::edtBuscaChange(const QString &text)
{
    zqExigencias.close();
    if (text.size() <= 3)
        return;
    zqExigencias.clearSql();
    zqExigencias.clearParams();
    zqExigencias.addSql(C::kPorTexto);
    zqExigencias.setParam(QStringLiteral("nome"), Criterios::contendo(text));
    zqExigencias.addSql(C::kOrdemRazao);
    zqExigencias.search();
}

// ---- list ---------------------------------------------------------------------------------

bool TfrmPesqExigencia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbGrid->viewport() && event->type() == QEvent::MouseButtonDblClick)
        guarded([this] { dbGridDblClick(); });
    return Janela::eventFilter(watched, event);
}

void TfrmPesqExigencia::dbGridDblClick()
{
    if (!zqExigencias.isActive() || zqExigencias.isEmpty()) {
        Msg::show(kNaoHaExigencia);
        return;
    }
    Msg::show(zqExigencias.text(QStringLiteral("obs")));
}

// After Yes the selected requirement goes (that row only, by its own key)
// and the list is read again. An empty list is said so and asks nothing.
void TfrmPesqExigencia::BitBtn6Click()
{
    Session::instance().require(Session::Permission::RemoverServico);
    m_lista->settle();
    if (!zqExigencias.isActive() || zqExigencias.isEmpty()) {
        Msg::show(kNaoHaExigencia);
        return;
    }
    const QVariant chave = zqExigencias.value(C::kChave);
    if (!Msg::ask(kDesejaRemover))
        return;
    Query &suporte = Shell::instance().zqSuporte();
    suporte.clearSql();
    suporte.clearParams();
    suporte.addSql(C::kRemover);
    suporte.setParam(C::kParamChave, chave);
    suporte.execSql();
    suporte.close();
    zqExigencias.refresh();
}

// ---- criteria -------------------------------------------------------------------------------

void TfrmPesqExigencia::ckDataServicoClick()
{
    const bool ligado = ckDataServico->isChecked();
    data1->setEnabled(ligado);
    data2->setEnabled(ligado);
    if (ligado) {
        data1->setDate(Clock::instance().today());
        data2->setDate(Clock::instance().today());
        data1->setFocus();
    }
    fecharLista();
}

void TfrmPesqExigencia::ckDefBairroClick()
{
    if (ckDefBairro->isChecked())
        Escolhas::carregar(dbBairro, &zqBairro, Escolhas::kBairros);
    else
        Escolhas::fechar(dbBairro, &zqBairro);
    dbBairro->setEnabled(ckDefBairro->isChecked());
}

void TfrmPesqExigencia::ckMunicipioClick()
{
    if (ckMunicipio->isChecked())
        Escolhas::carregar(dbMunicipio, &zqCidade, Escolhas::kCidades);
    else
        Escolhas::fechar(dbMunicipio, &zqCidade);
    dbMunicipio->setEnabled(ckMunicipio->isChecked());
}

void TfrmPesqExigencia::ckVistoriadorClick()
{
    if (ckVistoriador->isChecked())
        Escolhas::carregar(dbVistoriador, &zqVistoriador, Escolhas::kVistoriadores);
    else
        Escolhas::fechar(dbVistoriador, &zqVistoriador);
    dbVistoriador->setEnabled(ckVistoriador->isChecked());
    fecharLista();
}

void TfrmPesqExigencia::ckSituacaoClick()
{
    cmbSituacao->setEnabled(ckSituacao->isChecked());
}

// ---- row colours ----------------------------------------------------------------------------

// Pending rows in red, settled ones in the scroll-bar colour, others as the
// grid paints them; the current row's text black and bold.
QVariant TfrmPesqExigencia::estiloDaLinha(int row, int role) const
{
    switch (role) {
    case Qt::BackgroundRole: {
        const QString situacao
            = zqExigencias.value(row, zqExigencias.fieldIndex(QStringLiteral("situacao"))).toString();
        if (situacao == C::kPendente)
            return QColor(255, 0, 0);
        if (situacao == C::kBaixada)
            return kCorBarraDeRolagem;
        return {};
    }
    case Qt::ForegroundRole: return row == zqExigencias.recNo() ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::FontRole:
        if (row == zqExigencias.recNo()) {
            QFont negrito = dbGrid->font();
            negrito.setBold(true);
            return negrito;
        }
        return {};
    default: return {};
    }
}
