#include "forms/localizabase.h"

#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

LocalizaBase::LocalizaBase(const Config &config, QWidget *parent)
    : LookupDialog(config.kind, config.tagBox, config.tagInicial, parent)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    zqLista.setObjectName(config.listaName);

    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    makeUpperCase(edtBusca);

    grdLista = new QTableView(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    m_model = new QueryModel(&zqLista, this);
    attachGrid(grdLista, m_model);
    grdLista->horizontalHeader()->setStretchLastSection(true);
    m_lista = new SearchList(&zqLista, grdLista);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    m_botoes = new QHBoxLayout;
    m_botoes->addStretch();
    m_botoes->addWidget(btnOK);

    auto *busca = new QHBoxLayout;
    busca->addWidget(edtBusca);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(grdLista);
    layout->addLayout(m_botoes);
    resize(560, 420);

    arrowsMoveList(this, &zqLista);
    m_lista->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(btnOK, &QPushButton::clicked, this, &LocalizaBase::btnOKClick);
    onSignal(grdLista, &QTableView::clicked, this, &LocalizaBase::grdListaCellClick);

    // A new dialog starts with an empty search box.
    edtBusca->clear();
}

// On showing, the focus goes to the search box.
void LocalizaBase::FormActivate()
{
    if (!m_focoInicial) {
        m_focoInicial = true;
        edtBusca->setFocus();
    }
}

void LocalizaBase::edtBuscaChange(const QString &text)
{
    zqLista.close();
    if (!podeBuscar(text))
        return;
    zqLista.clearSql();
    for (const QString &line : linhasBusca())
        zqLista.addSql(line);
    zqLista.setParam(QStringLiteral("nome"), QLatin1Char('%') + text + QLatin1Char('%'));
    zqLista.search();
}

void LocalizaBase::setBuscaSemPesquisar(const QString &text)
{
    edtBusca->setText(text);
}

Escolha LocalizaBase::escolhaDe(const QString &numero, const QString &texto) const
{
    Escolha e;
    if (!zqLista.isActive() || zqLista.recNo() < 0)
        return e;
    e.temLinha = true;
    if (!numero.isEmpty())
        e.numero = zqLista.int64Value(numero);
    e.texto = zqLista.text(texto);
    return e;
}

void LocalizaBase::btnOKClick()
{
    confirmar();
}

void LocalizaBase::confirmar()
{
    // Enter right after typing chooses from the list of what was typed.
    m_lista->settle();
    accept();
}

void LocalizaBase::grdListaCellClick()
{
    linhaClicada();
}

void LocalizaBase::linhaClicada()
{
    accept();
}

void LocalizaBase::releitura()
{
    if (zqLista.isActive())
        zqLista.refresh();
    edtBusca->setFocus();
}
