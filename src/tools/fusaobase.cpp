#include "tools/fusaobase.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView *grade(const QString &name, Query *query, std::vector<QueryModel::Column> colunas, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    auto *model = new QueryModel(query, view);
    model->setColumns(std::move(colunas));
    attachGrid(view, model);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QLineEdit *caixa(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    makeUpperCase(box);
    return box;
}

} // namespace

FusaoBase::FusaoBase(const Config &config, QWidget *parent) : Janela(parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.titulo);
    zqAnterior.setObjectName(QStringLiteral("zqAnterior"));
    zqFicara.setObjectName(QStringLiteral("zqFicara"));
    zqRepetidos.setObjectName(QStringLiteral("zqRepetidos"));
    zqExecuta.setObjectName(QStringLiteral("zqExecuta"));
    enterNaoFecha();

    auto *lados = new QGridLayout;
    if (!config.caixaAnterior.isEmpty()) {
        edtNome01 = caixa(config.caixaAnterior, this);
        QTableView *anterior = grade(QStringLiteral("DBGrid2"), &zqAnterior, config.colunasAnterior, this);
        m_anterior = new SearchList(&zqAnterior, anterior);
        m_anterior->searchWhileTyping(edtNome01, [this](const QString &t) { edtNome01Change(t); });
        lados->addWidget(new QLabel(QStringLiteral("CADASTRO ANTERIOR"), this), 0, 0);
        lados->addWidget(edtNome01, 1, 0);
        lados->addWidget(anterior, 2, 0);
        connect(&zqAnterior, &Query::searchingChanged, this, [this](bool buscando) {
            if (!buscando && m_anteriorNaUltima && zqAnterior.isActive()) {
                m_anteriorNaUltima = false;
                zqAnterior.last();
            }
        });
    }
    edit_nome_ficara = caixa(QStringLiteral("edit_nome_ficara"), this);
    QTableView *ficara = grade(QStringLiteral("DBGrid3"), &zqFicara, config.colunasFicara, this);
    m_ficara = new SearchList(&zqFicara, ficara);
    m_ficara->searchWhileTyping(edit_nome_ficara, [this](const QString &t) { edit_nome_ficaraChange(t); });
    auto *legenda = new QLabel(QStringLiteral("CADASTRO QUE RECEBERÁ OS DADOS"), this);
    QFont negrito = legenda->font();
    negrito.setBold(true);
    legenda->setFont(negrito);
    lados->addWidget(legenda, 0, 1);
    lados->addWidget(edit_nome_ficara, 1, 1);
    lados->addWidget(ficara, 2, 1);
    connect(&zqFicara, &Query::searchingChanged, this, [this](bool buscando) {
        if (!buscando && m_ficaraNaUltima && zqFicara.isActive()) {
            m_ficaraNaUltima = false;
            zqFicara.last();
        }
    });

    auto *layout = new QVBoxLayout(this);
    if (!config.repetidos.isEmpty()) {
        DBGrid1 = grade(QStringLiteral("DBGrid1"), &zqRepetidos, config.colunasRepetidos, this);
        DBGrid1->setMaximumHeight(150);
        m_repetidos = new SearchList(&zqRepetidos, DBGrid1);
        zqRepetidos.setSql(config.repetidos.join(QLatin1Char('\n')));
        layout->addWidget(DBGrid1);
        onSignal(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1CellClick(); });
    }
    layout->addLayout(lados);

    BitBtn1 = makeButton(QStringLiteral("Alterar"), QStringLiteral("BitBtn1"), this);
    BitBtn5 = makeButton(QStringLiteral("Fechar"), QStringLiteral("BitBtn5"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn5);
    layout->addLayout(botoes);
    resize(900, 560);

    if (config.copiaAoEntrar != Copia::Nenhuma)
        onEnter(edit_nome_ficara, [this] { edit_nome_ficaraEnter(); });
    onSignal(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    onSignal(BitBtn5, &QPushButton::clicked, this, &FusaoBase::BitBtn5Click);
}

void FusaoBase::FormActivate()
{
    if (edtNome01)
        edtNome01->setFocus();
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
    lista.close();
    if (text.isEmpty())
        return;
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
    m_ficaraNaUltima = m_config.ficaraNaUltima;
    buscar(zqFicara, text);
}

void FusaoBase::edit_nome_ficaraEnter()
{
    if (!edtNome01)
        return;
    if (m_config.copiaAoEntrar == Copia::SeVazia && !edit_nome_ficara->text().isEmpty())
        return;
    if (edit_nome_ficara->text() == edtNome01->text())
        return;
    edit_nome_ficara->setText(edtNome01->text());
    edit_nome_ficaraChange(edit_nome_ficara->text());
}

void FusaoBase::BitBtn5Click()
{
    reject();
}

QString FusaoBase::chave(const Query &lista, const QString &field)
{
    if (!lista.isActive() || lista.recNo() < 0)
        return {};
    return lista.text(field);
}

void FusaoBase::executar(const QStringList &linhas, const QVariantMap &params)
{
    zqExecuta.close();
    zqExecuta.clearSql();
    zqExecuta.clearParams();
    for (const QString &linha : linhas)
        zqExecuta.addSql(linha);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        zqExecuta.setParam(it.key(), it.value());
    zqExecuta.execSql();
}

void FusaoBase::refrescar(QLineEdit *box)
{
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
    return zqRepetidos.value(0, zqRepetidos.fieldIndex(field)).toString();
}

FusaoBase::Resposta FusaoBase::perguntarExportar(const QString &sai, const QString &fica)
{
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
