#pragma once

#include "db/query.h"
#include "forms/criterios.h"
#include "forms/lookupdialog.h"
#include "shell/shell.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QueryModel;
class SearchList;

namespace Ui {
class TfrmLocalizaEmpresa;
}

// "Buscar": the establishment locator. Lists establishments by what is typed
// (every keystroke) or by its filters ("Buscar", which never offers an
// establishment that already has a letter or certificate), returns the chosen
// one's CNPJ/CPF to its opener by the caller-tag protocol (tag box
// `editConf`), and prints inspection sheets for the listed establishments.
class TfrmLocalizaEmpresa : public LookupDialog
{
    Q_OBJECT

public:
    explicit TfrmLocalizaEmpresa(QWidget *parent = nullptr);
    ~TfrmLocalizaEmpresa() override;

    // The establishments found (offered to the report as rdsContribuintes).
    Query zqContribuinte;
    // Choices of the neighbourhood and city filters.
    Query zqBairro;
    Query zqCidade;
    // The list offered to the report "inspecaoVarias.rav".
    QueryConnection rdsContribuintes;

    QString total() const;
    Escolha escolha() const override;
    SearchList *lista() const { return m_lista; }

    void edtBuscaChange(const QString &text);
    void btnBuscarClick();
    void btnNovoClick();
    void btnAlterarSituacaoClick();
    void btnImprimirVistoriasClick();
    // "Calcular Taxa": the fee of every listed establishment.
    void BitBtn1Click();
    void grdContribuinteDblClick();
    void ckDefMesClick();
    void FormActivate() override;

protected:
    void depoisDeEscrever() override;

private:
    void montarLista();
    void montarFiltros();
    void ligarSinais();
    void listaAoMarcar(QCheckBox *check, QComboBox *combo, Query *query, const Escolhas::Lista &lista);

    const std::unique_ptr<Ui::TfrmLocalizaEmpresa> m_ui;
    QueryModel *m_model = nullptr;
    SearchList *m_lista = nullptr;
    Criterios m_filtros;
};
