#pragma once

#include "db/query.h"
#include "forms/janela.h"
#include "shell/shell.h"

#include <memory>

class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QueryModel;
class SearchList;

namespace Ui {
class TfrmExisgencias;
}

// "Exigencias": the requirements raised for one service. The operator raises
// a requirement from the catalogue ("Add"), settles or reopens one with the
// grid's BAIXAR and PENDENTE buttons, copies their lines and prints them.
// The service window opens it with abrirServico().
class TfrmExisgencias : public Janela
{
    Q_OBJECT

public:
    // Grid columns: the two after the data act as per-row buttons.
    enum Coluna { ColCodigo, ColData, ColObs, ColSituacao, ColBaixar, ColPendente };

    // What the window takes from the service it belongs to: the code for
    // the list and for raising, and the establishment and SIAPI for the
    // printed header.
    struct Servico
    {
        int codigo = 0;
        QString cnpjCpf;
        QString razaoSocial;
        QString siapi;
    };

    explicit TfrmExisgencias(QWidget *parent = nullptr);
    ~TfrmExisgencias() override;

    // Sets zqExisgencia to the service's requirements and opens it.
    void abrirServico(const Servico &servico);
    const Servico &servico() const { return m_servico; }

    // The requirements of the service (offered to the report as rdsExigenciaRelatorio).
    Query zqExisgencia;
    // Catalogue rows found by the search box of "Add".
    Query zqRelacaoExigencia;
    QueryConnection rdsExigenciaRelatorio;

    // The "info" parameter of the printed list.
    QString info() const;

    void BitBtn2Click();
    void edtBuscaChange(const QString &text);
    void memoObservacaoEnter();
    void BitBtn1Click();
    void BitBtn3Click();
    void dbGridCellClick(const QModelIndex &index);
    void btnTodosClick();
    void btnImprimirExigenciaClick();

private:
    void montarGrade();
    void montarCatalogo();
    void ligarSinais();
    void fecharCadastro();
    QString linha(int row) const;
    void mudarSituacao(const QString &statement);
    bool eventFilter(QObject *watched, QEvent *event) override;

    const std::unique_ptr<Ui::TfrmExisgencias> m_ui;
    Servico m_servico;
    QueryModel *m_model;
    QueryModel *m_catalogo;
    SearchList *m_listaCatalogo;
};
