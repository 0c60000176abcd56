#pragma once

#include "db/query.h"
#include "forms/janelabusca.h"
#include "shell/shell.h"

#include <memory>

class QueryModel;

namespace Ui {
class TfrmPesqExigencia;
}

// "Exigencias": the requirements raised for every service, found by date,
// neighbourhood, city, inspector and situation ("Buscar") or by the
// establishment's name or CNPJ/CPF typed. Searches run in the background;
// typing searches after a pause.
class TfrmPesqExigencia : public JanelaBusca
{
    Q_OBJECT

public:
    explicit TfrmPesqExigencia(QWidget *parent = nullptr);
    ~TfrmPesqExigencia() override;

    // The requirements found (offered to the reports as rdsExigencia).
    Query zqExigencias;
    // Choices of the neighbourhood, city and inspector criteria.
    Query zqBairro;
    Query zqCidade;
    Query zqVistoriador;
    QueryConnection rdsExigencia;

    void FormActivate() override;

private:
    void montarGrade();
    void montarCriterios();
    void ligarCriterios();

    void btnBuscaMesClick();
    void buscarPorTexto(const QString &text);
    void dbGridDblClick();
    void BitBtn6Click();
    bool eventFilter(QObject *watched, QEvent *event) override;

    const std::unique_ptr<Ui::TfrmPesqExigencia> m_ui;
    QueryModel *m_model = nullptr;
    // The dates, then the other criteria, in the statement's order.
    Criterios m_criterios;
};
