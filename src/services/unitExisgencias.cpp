#include "services/unitExisgencias.h"

#include "common/clock.h"
#include "forms/criterios.h"
#include "reports/catalogue.h"
#include "services/consultaexigencia.h"
#include "ui/controls.h"
#include "ui/gradebotoes.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"
#include "ui_unitExisgencias.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>

namespace {

namespace C = ConsultaExigencia;

const QString kDefinaExigencia = QStringLiteral("Defina a Exigencia");
const QString kDefinaEncontrada = QStringLiteral("Defina a Exigencia encontrada");
const QString kBaixar = QStringLiteral("BAIXAR");
const QString kPendenteBotao = QStringLiteral("PENDENTE");
// servico_exisgencia.obs holds up to 250 characters.
constexpr int kTamanhoObs = 250;

// The longest usual requirement code (the catalogue numbers them "01", "02"...).
const QString kAmostraCodigo = QStringLiteral("999");

// The longest usual moment a requirement was raised, as the list shows it.
QString amostraDataHora()
{
    return QueryModel::dateTimeMask(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)));
}

// Height of a text area showing `linhas` lines.
int alturaDeLinhas(const QPlainTextEdit *memo, int linhas)
{
    const int margens = 2 * (memo->frameWidth() + qCeil(memo->document()->documentMargin()));
    return linhas * memo->fontMetrics().lineSpacing() + margens;
}

// Height of a grid showing its titles (unless hidden) and `linhas` rows,
// with room for its horizontal scroll bar.
int alturaDeLinhas(const QTableView *grid, int linhas)
{
    const int titulos
        = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height();
    return titulos + linhas * grid->verticalHeader()->defaultSectionSize()
        + grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth();
}

// The remark is written in upper case, typed or pasted, and keeps to the
// column's size.
void maiusculasAte(QPlainTextEdit *memo, int tamanho)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, tamanho] {
        const QString text = memo->toPlainText();
        const QString ajustado = text.toUpper().left(tamanho);
        if (ajustado == text)
            return;
        const int posicao = memo->textCursor().position();
        memo->setPlainText(ajustado);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(std::min(posicao, static_cast<int>(ajustado.size())));
        memo->setTextCursor(cursor);
    });
}

} // namespace

TfrmExisgencias::TfrmExisgencias(QWidget *parent)
    : Janela(parent), rdsExigenciaRelatorio(Reports::Connection::kExigenciaRelatorio, zqExisgencia),
      m_ui(std::make_unique<Ui::TfrmExisgencias>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);

    zqExisgencia.setObjectName(QStringLiteral("zqExisgencia"));
    // One row of the view per raised requirement: refreshing keeps the current one.
    zqExisgencia.setKeyFields({QStringLiteral("idServicoExisgencia")});
    zqRelacaoExigencia.setObjectName(QStringLiteral("zqRelacaoExigencia"));
    zqRelacaoExigencia.setSql(C::kCatalogoVazio);

    montarGrade();
    montarCatalogo();
    // Enter in the catalogue search never closes the window.
    enterNaoFecha();
    ligarSinais();
}

TfrmExisgencias::~TfrmExisgencias() = default;

// The requirements of the service, with their BAIXAR and PENDENTE buttons.
void TfrmExisgencias::montarGrade()
{
    auto botao = [](const QString &caption) { return [caption](const QVariant &) { return caption; }; };
    // The BAIXAR and PENDENTE columns are buttons, whatever the row's colour.
    m_model = new GradeBotoes(&zqExisgencia, this, {ColBaixar, ColPendente});
    // The code, the moment and the situation as wide as their longest
    // values; the remark takes the rest of the row.
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    m_model->setColumns(
        {{QStringLiteral("codigo"), QStringLiteral("Cod"), {}, 0, esquerda, kAmostraCodigo},
         {QStringLiteral("data"), QStringLiteral("Data"), {}, 0, esquerda, amostraDataHora()},
         {QStringLiteral("obs"), QStringLiteral("Observacao")},
         {QStringLiteral("situacao"), QStringLiteral("Situacao"), {}, 0, esquerda, C::kPendente},
         {QString(), QString(), botao(kBaixar), 0, Qt::AlignCenter, kBaixar},
         {QString(), QString(), botao(kPendenteBotao), 0, Qt::AlignCenter, kPendenteBotao}});
    // Pending rows in red, every other one in the scroll-bar colour.
    m_model->setStatusColours(
        {QStringLiteral("situacao"), {{C::kPendente, QColor(255, 0, 0)}}, QueryModel::kScrollBarGrey});
    attachGrid(m_ui->dbGrid, m_model);
    m_ui->dbGrid->horizontalHeader()->setSectionResizeMode(ColObs, QHeaderView::Stretch);
    // Every row has its status colour: the current one shows it too.
    keepRowColoursWhenSelected(m_ui->dbGrid);
    m_ui->memoExigencias->setMaximumHeight(alturaDeLinhas(m_ui->memoExigencias, 4));
    // The requirement list keeps room for several rows while the panel is open.
    m_ui->dbGrid->setMinimumHeight(alturaDeLinhas(m_ui->dbGrid, 5));
}

// The panel that raises a requirement: the catalogue found by the search
// box, its text and the remark.
void TfrmExisgencias::montarCatalogo()
{
    makeUpperCase(m_ui->edtBusca);
    m_catalogo = new QueryModel(&zqRelacaoExigencia, this);
    m_catalogo->setColumns(
        {{QStringLiteral("codigo"), QString(), {}, 0, Qt::AlignLeft | Qt::AlignVCenter, kAmostraCodigo},
         {QStringLiteral("descricao"), QString()}});
    attachGrid(m_ui->DBGrid1, m_catalogo);
    m_ui->DBGrid1->horizontalHeader()->hide();
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_ui->DBGrid1->setMinimumHeight(alturaDeLinhas(m_ui->DBGrid1, 4));
    m_listaCatalogo = new SearchList(&zqRelacaoExigencia, m_ui->DBGrid1);
    // The catalogue text (up to 500 characters) and the remark (up to 250)
    // in a few lines each, so that the panel leaves room for the list.
    m_ui->dbMemoDescricao->setFixedHeight(alturaDeLinhas(m_ui->dbMemoDescricao, 3));
    m_ui->memoObservacao->setFixedHeight(alturaDeLinhas(m_ui->memoObservacao, 3));
    maiusculasAte(m_ui->memoObservacao, kTamanhoObs);
    m_ui->memoObservacao->installEventFilter(this);
}

void TfrmExisgencias::ligarSinais()
{
    // The catalogue text of the row chosen.
    auto mostrarDescricao = [this] {
        m_ui->dbMemoDescricao->setPlainText(
            zqRelacaoExigencia.isActive() ? zqRelacaoExigencia.text(QStringLiteral("descricao")) : QString());
    };
    connect(&zqRelacaoExigencia, &Query::currentChanged, this, mostrarDescricao);
    connect(&zqRelacaoExigencia, &Query::rowsReset, this, mostrarDescricao);

    m_listaCatalogo->searchWhileTyping(m_ui->edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(m_ui->BitBtn2, &QPushButton::clicked, this, &TfrmExisgencias::BitBtn2Click);
    onSignal(m_ui->BitBtn1, &QPushButton::clicked, this, &TfrmExisgencias::BitBtn1Click);
    onSignal(m_ui->BitBtn3, &QPushButton::clicked, this, &TfrmExisgencias::BitBtn3Click);
    onSignal(m_ui->dbGrid, &QTableView::clicked, this, &TfrmExisgencias::dbGridCellClick);
    onSignal(m_ui->btnTodos, &QPushButton::clicked, this, &TfrmExisgencias::btnTodosClick);
    onSignal(m_ui->btnImprimirExigencia, &QPushButton::clicked, this,
             &TfrmExisgencias::btnImprimirExigenciaClick);
}

void TfrmExisgencias::abrirServico(const Servico &servico)
{
    m_servico = servico;
    zqExisgencia.close();
    zqExisgencia.setSql(C::kDoServico);
    zqExisgencia.setParam(C::kParamServico, servico.codigo);
    zqExisgencia.open();
}

QString TfrmExisgencias::info() const
{
    return QStringLiteral("CNPJ/CPF: ") + m_servico.cnpjCpf + QStringLiteral("  Razao Social: ")
        + m_servico.razaoSocial + QStringLiteral("  SIAPI: ") + m_servico.siapi;
}

bool TfrmExisgencias::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->memoObservacao && event->type() == QEvent::FocusIn)
        guarded([this] { memoObservacaoEnter(); });
    return Janela::eventFilter(watched, event);
}

// ---- raising a requirement ----------------------------------------------------------

// The search of the last time stays, selected: typing replaces it.
void TfrmExisgencias::BitBtn2Click()
{
    m_ui->pCadExigencia->setVisible(true);
    m_ui->memoObservacao->clear();
    zqRelacaoExigencia.close();
    m_ui->edtBusca->setFocus();
    m_ui->edtBusca->selectAll();
}

// An empty box keeps what was found before.
void TfrmExisgencias::edtBuscaChange(const QString &text)
{
    if (text.isEmpty())
        return;
    zqRelacaoExigencia.clearSql();
    zqRelacaoExigencia.clearParams();
    zqRelacaoExigencia.addSql(C::kCatalogo);
    zqRelacaoExigencia.setParam(QStringLiteral("desc"), Criterios::contendo(text));
    zqRelacaoExigencia.search();
}

// An empty remark starts as the chosen catalogue text; an edited one stays.
void TfrmExisgencias::memoObservacaoEnter()
{
    if (!m_ui->memoObservacao->toPlainText().isEmpty())
        return;
    m_listaCatalogo->settle();
    if (zqRelacaoExigencia.isActive() && !zqRelacaoExigencia.isEmpty())
        m_ui->memoObservacao->setPlainText(zqRelacaoExigencia.text(QStringLiteral("descricao")));
}

void TfrmExisgencias::BitBtn1Click()
{
    m_listaCatalogo->settle();
    if (!zqRelacaoExigencia.isActive() || zqRelacaoExigencia.isEmpty()) {
        Msg::show(kDefinaExigencia);
        m_ui->edtBusca->setFocus();
        return;
    }
    if (m_ui->memoObservacao->toPlainText().isEmpty()) {
        Msg::show(kDefinaEncontrada);
        m_ui->memoObservacao->setFocus();
        return;
    }
    Query levantar;
    levantar.setSql(C::kLevantar);
    levantar.setParam(QStringLiteral("dt"), Clock::instance().now());
    levantar.setParam(QStringLiteral("cdS"), m_servico.codigo);
    levantar.setParam(QStringLiteral("cdE"), zqRelacaoExigencia.value(QStringLiteral("idExisgencia")));
    levantar.setParam(QStringLiteral("obs"), m_ui->memoObservacao->toPlainText());
    levantar.execSql();
    m_ui->pCadExigencia->setVisible(false);
    if (zqExisgencia.isActive())
        zqExisgencia.refresh();
}

void TfrmExisgencias::BitBtn3Click()
{
    fecharCadastro();
}

void TfrmExisgencias::fecharCadastro()
{
    m_ui->pCadExigencia->setVisible(false);
    m_ui->memoObservacao->clear();
    zqRelacaoExigencia.close();
}

// ---- the list -----------------------------------------------------------------------

QString TfrmExisgencias::linha(int row) const
{
    return zqExisgencia.value(row, zqExisgencia.fieldIndex(QStringLiteral("codigo"))).toString()
        + QStringLiteral(" - ")
        + zqExisgencia.value(row, zqExisgencia.fieldIndex(QStringLiteral("obs"))).toString();
}

// Any cell copies the row's line; BAIXAR settles the requirement and
// PENDENTE reopens it.
void TfrmExisgencias::dbGridCellClick(const QModelIndex &index)
{
    if (!zqExisgencia.isActive() || zqExisgencia.isEmpty() || !index.isValid())
        return;
    if (index.row() != zqExisgencia.recNo())
        zqExisgencia.moveTo(index.row());
    m_ui->memoExigencias->clear();
    m_ui->memoExigencias->appendPlainText(linha(zqExisgencia.recNo()));
    if (index.column() == ColBaixar)
        mudarSituacao(C::kBaixar);
    else if (index.column() == ColPendente)
        mudarSituacao(C::kReabrir);
}

void TfrmExisgencias::mudarSituacao(const QString &statement)
{
    Query mudar;
    mudar.setSql(statement);
    mudar.setParam(C::kParamChave, zqExisgencia.value(C::kChave));
    mudar.execSql();
    zqExisgencia.refresh();
}

void TfrmExisgencias::btnTodosClick()
{
    m_ui->memoExigencias->clear();
    if (!zqExisgencia.isActive())
        return;
    for (int row = 0; row < zqExisgencia.recordCount(); ++row)
        m_ui->memoExigencias->appendPlainText(linha(row));
}

void TfrmExisgencias::btnImprimirExigenciaClick()
{
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kExigencias,
                         {{QStringLiteral("info"), info()}});
}
