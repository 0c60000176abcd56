#pragma once

#include "db/query.h"
#include "forms/janelabusca.h"
#include "shell/shell.h"

#include <memory>

class QueryModel;

namespace Ui {
class TfrmPesqEmpresa;
}

// "Buscar Empresas": establishments from `cliente_view` by name, CNPJ/CPF or
// trade name typed (or by street), or by the row of filters ("Buscar"); leads
// to their registration and their services, and prints the list. Searches run
// in the background; typing searches after a pause.
class TfrmPesqEmpresa : public JanelaBusca
{
    Q_OBJECT

public:
    explicit TfrmPesqEmpresa(QWidget *parent = nullptr);
    ~TfrmPesqEmpresa() override;

    // The search box set to `texto`, and its search run (an opener's).
    void buscar(const QString &texto);

    // The establishments found (offered to the report as rdsContribuinteCadastro).
    Query zqContribuinte;
    // The neighbourhood chosen for the "Bairro" filter.
    Query zqBairro;
    // Cities for the "Municipio" filter.
    Query zqCidade;
    // The list offered to the report "listaEmpresas.rav".
    QueryConnection rdsContribuinteCadastro;

    void FormActivate() override;

private:
    void montarGrade();
    void montarFiltros();
    void ligarFiltros();
    void ligarBotoes();

    void buscarPorTexto(const QString &text);
    void btnBuscarClick();
    void btnNovoClick();
    void btnAltCadastroClick();
    void btnInspecaoClick();
    void btnImprimirClick();
    void releitura();

    const std::unique_ptr<Ui::TfrmPesqEmpresa> m_ui;
    QueryModel *m_model = nullptr;
    // The filter lines, in their order; "Nao Isentos" only for "Buscar".
    Criterios m_filtros;
    bool m_buscando = false;
};
