#pragma once

#include "db/query.h"
#include "forms/criterios.h"
#include "forms/lookupdialog.h"
#include "shell/shell.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QueryModel;
class SearchList;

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
    void ckBairroClick();
    void ckMunicipioClick();
    void FormActivate() override;

protected:
    void depoisDeEscrever() override;

private:
    QueryModel *m_model;
    SearchList *m_lista;
    Criterios m_filtros;

    QLineEdit *edtBusca;
    QCheckBox *ckEmAtividade;
    QCheckBox *ckDefMes;
    QComboBox *cbMes;
    QCheckBox *ckBairro;
    QComboBox *cbBairro;
    QLineEdit *edtSiapi;
    QCheckBox *ckMunicipio;
    QComboBox *cbMunicipio;
    QCheckBox *ckNaoImpresso;
    QCheckBox *ckComSiapi;
    QCheckBox *ckSemSiapi;
    QLineEdit *edtQuantidade;
    QLabel *lbFantasia;
    QLabel *lbEndereco;
    QLabel *lbFone;
    QLabel *lbTotal;
    QTableView *grdContribuinte;
    QPushButton *btnNovo;
    QPushButton *btnAlterarSituacao;
    QPushButton *btnBuscar;
    QPushButton *btnImprimirVistorias;
    QPushButton *btnCalcularTaxa;
    QPushButton *btnOK;
};
