#pragma once

#include "db/query.h"
#include "forms/janela.h"
#include "services/confirmaservico.h"
#include "shell/shell.h"

#include <memory>

namespace Ui {
class TfrmCadServico;
}

// "Cadastro Serviço": one establishment (`cliente`, upper group) and one of
// its services (`servico`, lower group) edited together and saved by one
// confirmation. Opened modally by the service search, for a new service of
// an establishment (novoServico, then renovar for a renewal) or for an
// existing one (abrirServico); the search refreshes its list afterwards.
// Street, neighbourhood and activity are picked in the lookups (caller tag
// "editServ"). The fee follows the fee rules of src/common/taxa.h.
class TfrmCadServico : public Janela
{
    Q_OBJECT

public:
    // The footer printed on a service's documents: where to take the state's
    // TPI fee.
    static QString rodapePadrao();

    explicit TfrmCadServico(QWidget *parent = nullptr);
    ~TfrmCadServico() override;

    Query zqCadContribuinte;
    Query zqCadServico;
    Query zqAtividade;
    Query zqBairro2;
    Query zqMunicipio2;
    Query zqVistoriador;
    Query zqSituacao;
    // For the boleto operations.
    Query zqBoleto;
    // The report connection rdsServicoUnico.
    Query zqServico;
    QueryConnection rdsServicoUnico;

    // ---- ways of being opened ---------------------------------------------
    // A new service of establishment `codCliente`, with its defaults.
    void novoServico(int codCliente);
    // A renewal: after novoServico, the new service takes these from the old
    // one (status 2) and its fee is worked out.
    struct Renovacao
    {
        QString contatoVistoria;
        QString area;
        QString nomeLocal;
        QString endereco;
    };
    void renovar(const Renovacao &antigo);
    // Service `codServico` of establishment `codCliente`; `bairro` and
    // `endereco` as the service search lists them (the neighbourhood by name,
    // the address as fallback for a service without one).
    void abrirServico(int codServico, int codCliente, const QString &bairro, const QString &endereco);
    // The inspector shown beside the inspector box (the search's selected row).
    void setVistoriadorDaLista(const QString &guerra);

    // ---- handlers -----------------------------------------------------------
    void btnNovoClick();
    void btnRemoverClick();
    void btnConfirmarClick();
    void BitBtn1Click();
    void btnProvisorioClick();
    void btnBoletoClick();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn4Click();
    void loc();
    void btnCalcTaxaClick();
    void ckIsentoClick();
    void dbContatoVistoriaEnter();
    void dbStatusServicoClick();
    void dbStatusServicoExit();

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

private:
    void montarConsultas();
    void prepararCaixas();
    void ligarEmpresa();
    void ligarServico();
    void ligarRegras();
    void ligarSinais();
    void estadoServico();
    void estadoEmpresa();
    // A field of the service row, entering edit mode as a bound box would.
    void setServico(const QString &field, const QVariant &value);
    QString carimbo() const;
    [[noreturn]] void recusar(const QString &text, QWidget *focus);
    ConfirmaServico::Entrada entradaDaConfirmacao() const;
    QWidget *caixaDa(ConfirmaServico::Campo campo) const;
    static QString riscoDaAtividade(const QVariant &codigo);
    void isentar();

    bool m_mostrada = false;
    const std::unique_ptr<Ui::TfrmCadServico> m_ui;
};
