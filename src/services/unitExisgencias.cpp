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
    dbGrid = m_ui->dbGrid;
    memoExigencias = m_ui->memoExigencias;
    btnImprimirExigencia = m_ui->btnImprimirExigencia;
    BitBtn2 = m_ui->BitBtn2;
    btnTodos = m_ui->btnTodos;
    pCadExigencia = m_ui->pCadExigencia;
    edtBusca = m_ui->edtBusca;
    DBGrid1 = m_ui->DBGrid1;
    dbMemoDescricao = m_ui->dbMemoDescricao;
    memoObservacao = m_ui->memoObservacao;
    BitBtn1 = m_ui->BitBtn1;
    BitBtn3 = m_ui->BitBtn3;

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
    attachGrid(dbGrid, m_model);
    dbGrid->horizontalHeader()->setSectionResizeMode(ColObs, QHeaderView::Stretch);
    // Every row has its status colour: the current one shows it too.
    keepRowColoursWhenSelected(dbGrid);
    memoExigencias->setMaximumHeight(alturaDeLinhas(memoExigencias, 4));
    // The requirement list keeps room for several rows while the panel is open.
    dbGrid->setMinimumHeight(alturaDeLinhas(dbGrid, 5));
}

// The panel that raises a requirement: the catalogue found by the search
// box, its text and the remark.
void TfrmExisgencias::montarCatalogo()
{
    makeUpperCase(edtBusca);
    m_catalogo = new QueryModel(&zqRelacaoExigencia, this);
    m_catalogo->setColumns(
        {{QStringLiteral("codigo"), QString(), {}, 0, Qt::AlignLeft | Qt::AlignVCenter, kAmostraCodigo},
         {QStringLiteral("descricao"), QString()}});
    attachGrid(DBGrid1, m_catalogo);
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(alturaDeLinhas(DBGrid1, 4));
    m_listaCatalogo = new SearchList(&zqRelacaoExigencia, DBGrid1);
    // The catalogue text (up to 500 characters) and the remark (up to 250)
    // in a few lines each, so that the panel leaves room for the list.
    dbMemoDescricao->setFixedHeight(alturaDeLinhas(dbMemoDescricao, 3));
    memoObservacao->setFixedHeight(alturaDeLinhas(memoObservacao, 3));
    maiusculasAte(memoObservacao, kTamanhoObs);
    memoObservacao->installEventFilter(this);
}

void TfrmExisgencias::ligarSinais()
{
    // The catalogue text of the row chosen.
    auto mostrarDescricao = [this] {
        dbMemoDescricao->setPlainText(
            zqRelacaoExigencia.isActive() ? zqRelacaoExigencia.text(QStringLiteral("descricao")) : QString());
    };
    connect(&zqRelacaoExigencia, &Query::currentChanged, this, mostrarDescricao);
    connect(&zqRelacaoExigencia, &Query::rowsReset, this, mostrarDescricao);

    m_listaCatalogo->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(BitBtn2, &QPushButton::clicked, this, &TfrmExisgencias::BitBtn2Click);
    onSignal(BitBtn1, &QPushButton::clicked, this, &TfrmExisgencias::BitBtn1Click);
    onSignal(BitBtn3, &QPushButton::clicked, this, &TfrmExisgencias::BitBtn3Click);
    onSignal(dbGrid, &QTableView::clicked, this, &TfrmExisgencias::dbGridCellClick);
    onSignal(btnTodos, &QPushButton::clicked, this, &TfrmExisgencias::btnTodosClick);
    onSignal(btnImprimirExigencia, &QPushButton::clicked, this, &TfrmExisgencias::btnImprimirExigenciaClick);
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
    if (watched == memoObservacao && event->type() == QEvent::FocusIn)
        guarded([this] { memoObservacaoEnter(); });
    return Janela::eventFilter(watched, event);
}

// ---- raising a requirement ----------------------------------------------------------

// The search of the last time stays, selected: typing replaces it.
void TfrmExisgencias::BitBtn2Click()
{
    pCadExigencia->setVisible(true);
    memoObservacao->clear();
    zqRelacaoExigencia.close();
    edtBusca->setFocus();
    edtBusca->selectAll();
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
    if (!memoObservacao->toPlainText().isEmpty())
        return;
    m_listaCatalogo->settle();
    if (zqRelacaoExigencia.isActive() && !zqRelacaoExigencia.isEmpty())
        memoObservacao->setPlainText(zqRelacaoExigencia.text(QStringLiteral("descricao")));
}

void TfrmExisgencias::BitBtn1Click()
{
    m_listaCatalogo->settle();
    if (!zqRelacaoExigencia.isActive() || zqRelacaoExigencia.isEmpty()) {
        Msg::show(kDefinaExigencia);
        edtBusca->setFocus();
        return;
    }
    if (memoObservacao->toPlainText().isEmpty()) {
        Msg::show(kDefinaEncontrada);
        memoObservacao->setFocus();
        return;
    }
    Query levantar;
    levantar.setSql(C::kLevantar);
    levantar.setParam(QStringLiteral("dt"), Clock::instance().now());
    levantar.setParam(QStringLiteral("cdS"), m_servico.codigo);
    levantar.setParam(QStringLiteral("cdE"), zqRelacaoExigencia.value(QStringLiteral("idExisgencia")));
    levantar.setParam(QStringLiteral("obs"), memoObservacao->toPlainText());
    levantar.execSql();
    pCadExigencia->setVisible(false);
    if (zqExisgencia.isActive())
        zqExisgencia.refresh();
}

void TfrmExisgencias::BitBtn3Click()
{
    fecharCadastro();
}

void TfrmExisgencias::fecharCadastro()
{
    pCadExigencia->setVisible(false);
    memoObservacao->clear();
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
    memoExigencias->clear();
    memoExigencias->appendPlainText(linha(zqExisgencia.recNo()));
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
    memoExigencias->clear();
    if (!zqExisgencia.isActive())
        return;
    for (int row = 0; row < zqExisgencia.recordCount(); ++row)
        memoExigencias->appendPlainText(linha(row));
}

void TfrmExisgencias::btnImprimirExigenciaClick()
{
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kExigencias,
                         {{QStringLiteral("info"), info()}});
}
