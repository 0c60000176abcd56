#pragma once

#include "db/query.h"
#include "forms/criterios.h"
#include "forms/janela.h"
#include "shell/shell.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class SearchList;

// "Arquivos Prefeitrura": the companies of the city hall's list not found
// among the establishments, searched by filters ("Buscar") or by name, CNPJ
// or trade name typed; each marked with a follow-up code, printed, looked up
// among the establishments or turned into a new establishment.
class TfrmPesqPrefeitura : public Janela
{
    Q_OBJECT

public:
    explicit TfrmPesqPrefeitura(QWidget *parent = nullptr);

    // The list (offered to the report as rdsPrefeitura) and its neighbourhoods.
    Query zqPrefeitura;
    Query zqBairro;
    QueryConnection rdsPrefeitura;

    QString total() const;
    SearchList *lista() const { return m_lista; }

    void btnBuscaMesClick();
    void edit_busca_nomeChange(const QString &text);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn5Click();
    void BitBtn4Click();
    void DBGrid2DblClick();
    void FormActivate() override;

private:
    void marcar(const QString &codigo);
    void ckDefBairroClick();
    void fecharLista();
    int larguraInicial(const QLayout *layout) const;

    Criterios m_filtros;
    SearchList *m_lista = nullptr;

    QCheckBox *ckSituacao;
    QComboBox *dbSituacai;
    QLineEdit *editQuantidade;
    QCheckBox *ckNaoTemServico;
    QCheckBox *ckJaTem;
    QCheckBox *ckSomenteCNPJ;
    QCheckBox *ckDefBairro;
    QComboBox *dbBairro;
    QCheckBox *ckDefMes;
    QComboBox *editMes;
    QLineEdit *edit_busca_nome;
    QLabel *DBText1;
    QTableView *DBGrid2;
    QLabel *lbTotal;
    QPushButton *btnBuscaMes;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn6;
    QPushButton *BitBtn7;
    QPushButton *BitBtn8;
    QPushButton *BitBtn5;
    QPushButton *BitBtn4;
};
