#include "services/unitPesqExigencia.h"

#include "forms/textos.h"
#include "reports/catalogue.h"
#include "services/consultaexigencia.h"
#include "shell/session.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include "ui_unitPesqExigencia.h"

#include <QEvent>
#include <QHeaderView>

namespace {

namespace C = ConsultaExigencia;

const QString kNaoHaExigencia = QStringLiteral("Não ha Exigencia na lista.");

} // namespace

TfrmPesqExigencia::TfrmPesqExigencia(QWidget *parent)
    : JanelaBusca(parent), rdsExigencia(Reports::Connection::kExigencia, zqExigencias),
      m_ui(new Ui::TfrmPesqExigencia)
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    prepararData(m_ui->data1);
    prepararData(m_ui->data2);
    setObjectName(QStringLiteral("frmPesqExigencia"));
    zqExigencias.setObjectName(QStringLiteral("zqExigencias"));
    zqExigencias.setSql(C::kVazia);
    // One row of the view per raised requirement: reading the list again keeps the current one.
    zqExigencias.setKeyFields({C::kChave});
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    Escolhas::preparar(zqBairro, Escolhas::kBairros);
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    Escolhas::preparar(zqCidade, Escolhas::kCidades);
    zqVistoriador.setObjectName(QStringLiteral("zqVistoriador"));
    Escolhas::preparar(zqVistoriador, Escolhas::kVistoriadores);

    montarGrade();
    montarCriterios();
    ligarCriterios();
    onSignal(m_ui->btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqExigencia::btnBuscaMesClick);
    onSignal(m_ui->BitBtn6, &QPushButton::clicked, this, &TfrmPesqExigencia::BitBtn6Click);
    // A double click anywhere on the grid, rows or not.
    m_ui->dbGrid->viewport()->installEventFilter(this);
}

TfrmPesqExigencia::~TfrmPesqExigencia() = default;

// Pending rows in red, settled ones in the scroll-bar colour, others as the
// grid paints them; the current row's text black and bold. The code, the
// moment and the situation as wide as their longest values; the
// establishment and the remark share the rest of the row.
void TfrmPesqExigencia::montarGrade()
{
    m_model = new QueryModel(&zqExigencias, this);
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
    m_model->setStatusColours(
        {QStringLiteral("situacao"),
         {{C::kPendente, QColor(255, 0, 0)}, {C::kBaixada, QueryModel::kScrollBarGrey}}});
    QTableView *grade = m_ui->dbGrid;
    montarLista(zqExigencias, grade, m_model, m_ui->lbTotal);
    // Pending and settled rows show their colour when current too; a row of
    // neither keeps a light selection under its black text.
    keepRowColoursWhenSelected(grade);
    grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grade->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    QPalette selecao = grade->palette();
    selecao.setColor(QPalette::Highlight, QColor(0, 0, 0, 45));
    selecao.setColor(QPalette::HighlightedText, Qt::black);
    grade->setPalette(selecao);
}

void TfrmPesqExigencia::montarCriterios()
{
    const Ui::TfrmPesqExigencia &f = *m_ui;
    f.cmbSituacao->addItems({C::kBaixada, C::kPendente});
    f.cmbSituacao->setCurrentIndex(-1);
    makeDigitsOnly(f.editQuantidade);
    makeUpperCase(f.edtBusca);
    m_criterios.periodo(f.ckDataServico, f.data1, f.data2, C::kData, C::kDataFim)
        .marcado(f.ckDefBairro, C::kBairro, Criterios::texto(f.dbBairro))
        .marcado(f.ckVistoriador, C::kVistoriador, Criterios::texto(f.dbVistoriador))
        .marcado(f.ckMunicipio, C::kCidade, Criterios::texto(f.dbMunicipio))
        .marcado(f.ckSituacao, C::kSituacao, Criterios::texto(f.cmbSituacao));
}

// Ticking the dates or the inspector closes the list; the neighbourhood,
// city and situation only enable their value. The lists are read while
// their criterion is ticked.
void TfrmPesqExigencia::ligarCriterios()
{
    const Ui::TfrmPesqExigencia &f = *m_ui;
    periodoAoMarcar(f.ckDataServico, f.data1, f.data2);
    aoMarcar(f.ckDefBairro, f.dbBairro, AoMarcar::MantemLista, [this](bool marcado) {
        Escolhas::conforme(marcado, m_ui->dbBairro, &zqBairro, Escolhas::kBairros);
    });
    aoMarcar(f.ckMunicipio, f.dbMunicipio, AoMarcar::MantemLista, [this](bool marcado) {
        Escolhas::conforme(marcado, m_ui->dbMunicipio, &zqCidade, Escolhas::kCidades);
    });
    aoMarcar(f.ckVistoriador, f.dbVistoriador, AoMarcar::FechaLista, [this](bool marcado) {
        Escolhas::conforme(marcado, m_ui->dbVistoriador, &zqVistoriador, Escolhas::kVistoriadores);
    });
    aoMarcar(f.ckSituacao, f.cmbSituacao, AoMarcar::MantemLista);
    fechamAoMudar(f.cmbSituacao, f.dbBairro, f.dbMunicipio, f.dbVistoriador, f.editQuantidade, f.rbData);
    buscaAoDigitar(f.edtBusca, 4, [this](const QString &text) { buscarPorTexto(text); });
}

void TfrmPesqExigencia::FormActivate()
{
    m_ui->edtBusca->setFocus();
}

// ---- searching -------------------------------------------------------------------------

void TfrmPesqExigencia::btnBuscaMesClick()
{
    novaBusca(C::kBuscar)
        .criterios(m_criterios)
        .linha(C::kOrdemData)
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

// Name or CNPJ/CPF anywhere; no criterion and no limit.
void TfrmPesqExigencia::buscarPorTexto(const QString &text)
{
    novaBusca(C::kPorTexto)
        .param(QStringLiteral("nome"), Criterios::contendo(text))
        .linha(C::kOrdemRazao)
        .buscar();
}

// ---- list ---------------------------------------------------------------------------------

bool TfrmPesqExigencia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->dbGrid->viewport() && event->type() == QEvent::MouseButtonDblClick)
        guarded([this] { dbGridDblClick(); });
    return JanelaBusca::eventFilter(watched, event);
}

void TfrmPesqExigencia::dbGridDblClick()
{
    if (!temLinhas()) {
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
    if (!exigeLinha(kNaoHaExigencia))
        return;
    const QVariant chave = zqExigencias.value(C::kChave);
    if (!Msg::ask(Textos::kDesejaRemover))
        return;
    Query remover;
    remover.setSql(C::kRemover);
    remover.setParam(C::kParamChave, chave);
    remover.execSql();
    zqExigencias.refresh();
}
