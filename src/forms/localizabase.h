#pragma once

#include "db/query.h"
#include "forms/lookupdialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class QueryModel;
class SearchList;

namespace Ui {
class LocalizaBase;
}

// The simple lookup dialogs (neighbourhoods, streets, activities): a search
// box searching as the operator types, a read-only list, "OK" as the default
// button, and the caller-tag protocol of LookupDialog. The layout is the form
// localizabase.ui; a lookup adds its own buttons before "OK" (botaoExtra).
class LocalizaBase : public LookupDialog
{
    Q_OBJECT

public:
    ~LocalizaBase() override;

    // The result list; the write-back uses its current row.
    Query zqLista;

    void edtBuscaChange(const QString &text);
    void btnOKClick();
    void grdListaCellClick();

    SearchList *lista() const { return m_lista; }

protected:
    struct Config
    {
        QString objectName;
        QString caption;
        QString listaName; // objectName of the list query
        QString tagBox; // "editDef" or "editConf"
        QString tagInicial; // the tag when the opener sets none
        Lookup kind;
    };

    LocalizaBase(const Config &config, QWidget *parent);

    // Whether the typed text starts a search.
    virtual bool podeBuscar(const QString &text) const { return !text.isEmpty(); }
    // The search statement's lines (parameter :nome).
    virtual QStringList linhasBusca() const = 0;
    // A click on a row of the list: by default the dialog closes with that row.
    virtual void linhaClicada();
    // "OK": by default the dialog closes.
    virtual void confirmar();

    // Reads the list again when it is open (after a register window returns)
    // and gives the focus back to the search box.
    void releitura();
    void setBuscaSemPesquisar(const QString &text);
    // The current row's number and text columns; an empty choice without a row.
    Escolha escolhaDe(const QString &numero, const QString &texto) const;

    // A button of the lookup's own, after those it added before and ahead
    // of "OK".
    QPushButton *botaoExtra(const QString &texto, const QString &nome);
    QueryModel *model() const { return m_model; }

    QLineEdit *edtBusca = nullptr;
    QTableView *grdLista = nullptr;
    QPushButton *btnOK = nullptr;

    void FormActivate() override;

private:
    const std::unique_ptr<Ui::LocalizaBase> m_ui;
    QueryModel *m_model = nullptr;
    SearchList *m_lista = nullptr;
    int m_extras = 0;
    bool m_focoInicial = false;
};
