#pragma once

#include "db/query.h"
#include "forms/criterios.h"
#include "forms/janela.h"
#include "shell/shell.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QueryModel;
class SearchList;

// "Exigencias": the requirements raised for every service, found by date,
// neighbourhood, city, inspector and situation ("Buscar") or by the
// establishment's name or CNPJ/CPF typed. Searches run in the background;
// typing searches after a pause.
class TfrmPesqExigencia : public Janela
{
    Q_OBJECT

public:
    explicit TfrmPesqExigencia(QWidget *parent = nullptr);

    // The requirements found (offered to the reports as rdsExigencia).
    Query zqExigencias;
    // Choices of the neighbourhood, city and inspector criteria.
    Query zqBairro;
    Query zqCidade;
    Query zqVistoriador;
    QueryConnection rdsExigencia;

    // The row-count label's text.
    QString total() const;

    void btnBuscaMesClick();
    void edtBuscaChange(const QString &text);
    void dbGridDblClick();
    void BitBtn6Click();
    void ckDataServicoClick();
    void ckDefBairroClick();
    void ckMunicipioClick();
    void ckVistoriadorClick();
    void ckSituacaoClick();
    void FormActivate() override;

    SearchList *lista() const { return m_lista; }

private:
    void fecharLista();
    QVariant estiloDaLinha(int row, int role) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QueryModel *m_model;
    SearchList *m_lista;
    // The criteria lines after the dates, in their order.
    Criterios m_criterios;

    QCheckBox *ckDataServico;
    QDateEdit *data1;
    QDateEdit *data2;
    QCheckBox *ckDefBairro;
    QComboBox *dbBairro;
    QCheckBox *ckMunicipio;
    QComboBox *dbMunicipio;
    QCheckBox *ckVistoriador;
    QComboBox *dbVistoriador;
    QCheckBox *ckSituacao;
    QComboBox *cmbSituacao;
    QRadioButton *rbData;
    QLineEdit *editQuantidade;
    QLineEdit *edtBusca;
    QTableView *dbGrid;
    QLabel *lbTotal;
    QPushButton *btnBuscaMes;
    QPushButton *BitBtn6;
};
