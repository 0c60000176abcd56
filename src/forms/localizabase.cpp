/*
 * A lookup dialog built from Config: it sets up the form, its names and title, then links the
 * query zqLista to the grid through a QueryModel and a SearchList. Typing in the search box calls
 * edtBuscaChange after SearchList's pause. That closes the list and, when podeBuscar allows,
 * rebuilds the statement from linhasBusca with the typed text bound to :nome. OK and a row click
 * close the dialog through the virtual confirmar and linhaClicada. escolhaDe reads the current row
 * for the caller.
 */
#include "forms/localizabase.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"
#include "ui_localizabase.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

LocalizaBase::LocalizaBase(const Config &config, QWidget *parent)
    : LookupDialog(config.kind, config.tagBox, config.tagInicial, parent),
      m_ui(std::make_unique<Ui::LocalizaBase>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    zqLista.setObjectName(config.listaName);
    edtBusca = m_ui->edtBusca;
    grdLista = m_ui->grdLista;
    btnOK = m_ui->btnOK;
    // The box's text is upper case, so the parameter bound from it is upper case too.
    makeUpperCase(edtBusca);

    m_model = new QueryModel(&zqLista, this);
    attachGrid(grdLista, m_model);
    grdLista->horizontalHeader()->setStretchLastSection(true);
    m_lista = new SearchList(&zqLista, grdLista);

    arrowsMoveList(this, &zqLista);
    m_lista->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    onSignal(btnOK, &QPushButton::clicked, this, &LocalizaBase::btnOKClick);
    onSignal(grdLista, &QTableView::clicked, this, &LocalizaBase::grdListaCellClick);
}

LocalizaBase::~LocalizaBase() = default;

QPushButton *LocalizaBase::botaoExtra(const QString &texto, const QString &nome)
{
    QPushButton *botao = makeButton(texto, nome, this);
    // m_extras counts the added buttons, and each new one goes in at that index, so the extra
    // buttons keep the order they were added in.
    m_ui->botoes->insertWidget(m_extras++, botao);
    return botao;
}

// On showing, the focus goes to the search box.
void LocalizaBase::FormActivate()
{
    // Only the first activation moves the focus; later activations leave it where the operator put
    // it.
    if (!m_focoInicial) {
        m_focoInicial = true;
        edtBusca->setFocus();
    }
}

void LocalizaBase::edtBuscaChange(const QString &text)
{
    // Closing before the check means a text that podeBuscar rejects (empty, by default) leaves the
    // list empty.
    zqLista.close();
    if (!podeBuscar(text))
        return;
    zqLista.clearSql();
    for (const QString &line : linhasBusca())
        zqLista.addSql(line);
    // "RUA" is bound as "%RUA%", so the lines from linhasBusca must use the parameter :nome.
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
    // With no open list or no current row (recNo below 0), the choice keeps temLinha false and its
    // default values.
    if (!zqLista.isActive() || zqLista.recNo() < 0)
        return e;
    e.temLinha = true;
    // An empty column name leaves the number at its default.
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
    // A closed list stays closed; only an open one is read again.
    if (zqLista.isActive())
        zqLista.refresh();
    edtBusca->setFocus();
}
