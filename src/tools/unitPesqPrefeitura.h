#pragma once

#include "db/query.h"
#include "forms/janelabusca.h"
#include "shell/shell.h"

#include <memory>

class QLayout;

namespace Ui {
class TfrmPesqPrefeitura;
}

// "Arquivos Prefeitrura": the companies of the city hall's list not found
// among the establishments, searched by filters ("Buscar") or by name, CNPJ
// or trade name typed; each marked with a follow-up code, printed, looked up
// among the establishments or turned into a new establishment.
class TfrmPesqPrefeitura : public JanelaBusca
{
    Q_OBJECT

public:
    explicit TfrmPesqPrefeitura(QWidget *parent = nullptr);
    ~TfrmPesqPrefeitura() override;

    // The list (offered to the report as rdsPrefeitura) and its neighbourhoods.
    Query zqPrefeitura;
    Query zqBairro;
    QueryConnection rdsPrefeitura;

    void FormActivate() override;

private:
    void montarGrade();
    void montarFiltros();
    void ligarFiltros();
    void ligarBotoes();
    int larguraInicial(const QLayout *layout) const;
    bool mesEscolhido() const;

    void btnBuscaMesClick();
    void buscarPorTexto(const QString &text);
    void ckDefBairroClick();
    void marcar(const QString &codigo);
    void BitBtn5Click();
    void BitBtn4Click();
    void DBGrid2DblClick();

    const std::unique_ptr<Ui::TfrmPesqPrefeitura> m_ui;
    Criterios m_filtros;
    // The month line of the neighbourhood list.
    Criterios m_mesDosBairros;
};
