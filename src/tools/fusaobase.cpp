/*
 * Builds the shared merge window from a Config. The constructor wires a left list (the record that
 * goes) and a right list (the record that stays), plus an optional list of duplicated numbers;
 * each list is a Query shown in a table through a QueryModel. Typing in a box closes that box's
 * query and, for non-empty text, rebuilds it from the tool's statement with :nome as a "%text%"
 * pattern. Derived tools read the chosen rows with chave, check them with perguntarExportar, and
 * run their statements through zqExecuta with fundir or executar. They then use refrescar and
 * reabrirRepetidos to read the lists again.
 */
#include "tools/fusaobase.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include "ui_fusaobase.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <utility>

namespace {

// A list of the tool: the query's rows in the columns given.
void ligarGrade(QTableView *view, Query *query, std::vector<QueryModel::Column> colunas)
{
    // The model is parented to the view, so Qt deletes it together with the table.
    auto *model = new QueryModel(query, view);
    model->setColumns(std::move(colunas));
    attachGrid(view, model);
    view->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

FusaoBase::FusaoBase(const Config &config, QWidget *parent)
    : Janela(parent), m_ui(new Ui::FusaoBase), m_config(config)
{
    setObjectName(config.objectName);
    m_ui->setupUi(this);
    prepararBotoes(this);
    setWindowTitle(config.titulo);
    edit_nome_ficara = m_ui->edit_nome_ficara;
    BitBtn1 = m_ui->BitBtn1;
    BitBtn5 = m_ui->BitBtn5;
    zqAnterior.setObjectName(QStringLiteral("zqAnterior"));
    zqFicara.setObjectName(QStringLiteral("zqFicara"));
    zqRepetidos.setObjectName(QStringLiteral("zqRepetidos"));
    zqExecuta.setObjectName(QStringLiteral("zqExecuta"));
    enterNaoFecha();

    // montarAnterior and montarRepetidos may delete their widgets and leave edtNome01, DBGrid1 and
    // m_repetidos null; later code tests these pointers instead of the config.
    montarAnterior();
    montarFicara();
    montarRepetidos();
    // Only tools configured with Sempre or SeVazia react to Enter in the right box.
    if (config.copiaAoEntrar != Copia::Nenhuma)
        onEnter(edit_nome_ficara, [this] { edit_nome_ficaraEnter(); });
    onSignal(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    onSignal(BitBtn5, &QPushButton::clicked, this, &FusaoBase::BitBtn5Click);
}

FusaoBase::~FusaoBase() = default;

// The record that goes: its box (named by the tool) and its list; a tool
// without one has neither.
void FusaoBase::montarAnterior()
{
    if (m_config.caixaAnterior.isEmpty()) {
        delete std::exchange(m_ui->lbAnterior, nullptr);
        delete std::exchange(m_ui->edtNome01, nullptr);
        delete std::exchange(m_ui->DBGrid2, nullptr);
        return;
    }
    edtNome01 = m_ui->edtNome01;
    edtNome01->setObjectName(m_config.caixaAnterior);
    // The flag is passed by reference, so a later anteriorNaUltima() call reaches the connection
    // made here.
    m_anterior = montarBusca(edtNome01, m_ui->DBGrid2, zqAnterior, m_config.colunasAnterior,
                             m_anteriorNaUltima, &FusaoBase::edtNome01Change);
}

// The record that stays.
void FusaoBase::montarFicara()
{
    m_ficara = montarBusca(edit_nome_ficara, m_ui->DBGrid3, zqFicara, m_config.colunasFicara,
                           m_ficaraNaUltima, &FusaoBase::edit_nome_ficaraChange);
}

// A record's box and list: typing searches, upper case; the list moves to
// its last row once a search is in while `naUltima` asks it to (once).
SearchList *FusaoBase::montarBusca(QLineEdit *box, QTableView *grade, Query &lista,
                                   std::vector<QueryModel::Column> colunas, bool &naUltima,
                                   void (FusaoBase::*aoDigitar)(const QString &))
{
    makeUpperCase(box);
    ligarGrade(grade, &lista, std::move(colunas));
    auto *busca = new SearchList(&lista, grade);
    // The member pointer lets both sides share this builder while each box calls its own change
    // handler.
    busca->searchWhileTyping(box, [this, aoDigitar](const QString &t) { (this->*aoDigitar)(t); });
    // Both captured references are members of this window, and `this` is the connection's context,
    // so neither can outlive the connection.
    connect(&lista, &Query::searchingChanged, this, [&lista, &naUltima](bool buscando) {
        // The flag is cleared before moving, so only the first search that completes after the
        // flag is set lands on the last row.
        if (!buscando && naUltima && lista.isActive()) {
            naUltima = false;
            lista.last();
        }
    });
    return busca;
}

// The duplicated numbers, for the tools that list them.
void FusaoBase::montarRepetidos()
{
    if (m_config.repetidos.isEmpty()) {
        delete std::exchange(m_ui->DBGrid1, nullptr);
        return;
    }
    DBGrid1 = m_ui->DBGrid1;
    ligarGrade(DBGrid1, &zqRepetidos, m_config.colunasRepetidos);
    m_repetidos = new SearchList(&zqRepetidos, DBGrid1);
    // The statement lines are joined with newlines into a single SQL text.
    zqRepetidos.setSql(m_config.repetidos.join(QLatin1Char('\n')));
    onSignal(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1CellClick(); });
}

void FusaoBase::FormActivate()
{
    if (edtNome01)
        edtNome01->setFocus();
    // Activation searches only when the list is neither open nor loading, so activating the window
    // again does not restart a search.
    if (m_repetidos && !zqRepetidos.isActive() && !zqRepetidos.isSearching())
        zqRepetidos.search();
}

void FusaoBase::FormClose()
{
    if (edtNome01)
        edtNome01->clear();
    edit_nome_ficara->clear();
    zqAnterior.close();
    zqFicara.close();
    zqRepetidos.close();
    zqExecuta.close();
}

void FusaoBase::buscar(Query &lista, const QString &text)
{
    // The list is closed first, so an emptied box leaves it with no rows rather than the old
    // results.
    lista.close();
    if (text.isEmpty())
        return;
    // The statement is rebuilt on every call, e.g. text "ab" runs m_config.busca with :nome =
    // "%ab%".
    lista.clearSql();
    for (const QString &linha : m_config.busca)
        lista.addSql(linha);
    lista.setParam(QStringLiteral("nome"), QLatin1Char('%') + text + QLatin1Char('%'));
    lista.search();
}

void FusaoBase::edtNome01Change(const QString &text)
{
    buscar(zqAnterior, text);
}

void FusaoBase::edit_nome_ficaraChange(const QString &text)
{
    // The move to the last row is re-armed on every right-box change, unlike the left side, where
    // anteriorNaUltima arms it for one search only.
    m_ficaraNaUltima = m_config.ficaraNaUltima;
    buscar(zqFicara, text);
}

void FusaoBase::edit_nome_ficaraEnter()
{
    if (!edtNome01)
        return;
    // SeVazia leaves a right box that already has text alone; Sempre overwrites it.
    if (m_config.copiaAoEntrar == Copia::SeVazia && !edit_nome_ficara->text().isEmpty())
        return;
    if (edit_nome_ficara->text() == edtNome01->text())
        return;
    edit_nome_ficara->setText(edtNome01->text());
    // The search is started explicitly with the copied text.
    edit_nome_ficaraChange(edit_nome_ficara->text());
}

void FusaoBase::BitBtn5Click()
{
    reject();
}

QString FusaoBase::chave(const Query &lista, const QString &field)
{
    // With no open list or no current row (recNo below zero) the key is empty, and
    // perguntarExportar then refuses.
    if (!lista.isActive() || lista.recNo() < 0)
        return {};
    return lista.text(field);
}

void FusaoBase::executar(const QStringList &linhas, const QVariantMap &params)
{
    // The statement and parameters are cleared each time, so nothing from a previous call carries
    // over.
    zqExecuta.close();
    zqExecuta.clearSql();
    zqExecuta.clearParams();
    for (const QString &linha : linhas)
        zqExecuta.addSql(linha);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        zqExecuta.setParam(it.key(), it.value());
    zqExecuta.execSql();
}

bool FusaoBase::fundir(const QStringList &mover, const QStringList &excluir, int sai, int fica)
{
    executar(mover, {{QStringLiteral("bf"), fica}, {QStringLiteral("bs"), sai}});
    Msg::show(kAtualizado);
    // If the operator declines, the references have already moved; only the deletion is skipped,
    // and the result is false.
    if (!Msg::ask(kExcluir))
        return false;
    executar(excluir, {{QStringLiteral("bs"), sai}});
    return true;
}

void FusaoBase::refrescar(QLineEdit *box)
{
    // The box is matched against edtNome01; any other box, including the right one, refreshes the
    // right list.
    if (box == edtNome01) {
        edtNome01Change(box->text());
        m_anterior->settle();
    } else {
        edit_nome_ficaraChange(box->text());
        m_ficara->settle();
    }
}

void FusaoBase::reabrirRepetidos()
{
    zqRepetidos.close();
    zqRepetidos.search();
    m_repetidos->settle();
}

QString FusaoBase::primeiroRepetido(const QString &field) const
{
    if (!zqRepetidos.isActive() || zqRepetidos.isEmpty())
        return {};
    // Reads row 0 of the duplicated list by field name, whatever the current row is.
    return zqRepetidos.value(0, zqRepetidos.fieldIndex(field)).toString();
}

FusaoBase::Resposta FusaoBase::perguntarExportar(const QString &sai, const QString &fica)
{
    // Missing records are checked before equal ones; Recusado means a message was shown and no
    // question was asked, while Nao means the operator declined.
    if (sai.isEmpty() || fica.isEmpty()) {
        Msg::show(kDefinaDois);
        return Resposta::Recusado;
    }
    if (sai == fica) {
        Msg::show(kMesmoCadastro);
        return Resposta::Recusado;
    }
    return Msg::ask(kExportar) ? Resposta::Sim : Resposta::Nao;
}
