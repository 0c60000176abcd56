#pragma once

#include "db/query.h"
#include "forms/criterios.h"
#include "forms/janelabusca.h"
#include "shell/shell.h"

#include <QColor>
#include <QStringList>

#include <memory>

class QueryModel;

namespace Ui {
class TfrmPesqBoleto;
}

// "Boletos de Cobrancas": the boletos of `servico_boleto_vw` found by a set of
// filters ("Buscar"), by the name, CNPJ/CPF or local name typed, by the
// boleto number, or those of one service; their count and total, coloured by
// remittance status. A boleto's status is changed in the edit panel, where it
// is also printed again or starts a letter of consent; a boleto still
// "GERADA" may be removed. "Gerar Remessa" writes the listed boletos into a
// CNAB 240 remittance file and marks them sent; "Abrir Retorno" applies a
// bank return file and lists the boletos it touched.
class TfrmPesqBoleto : public JanelaBusca
{
    Q_OBJECT

public:
    // Remittance statuses the window tests.
    static inline const QString kGerada = QStringLiteral("GERADA");
    static inline const QString kBoletoEntregue = QStringLiteral("BOLETO ENTREGUE");
    static inline const QString kEnviadoAoBanco = QStringLiteral("ENVIADO AO BANCO");
    static inline const QString kLiquidado = QStringLiteral("LIQUIDADO");
    static inline const QString kVerValor = QStringLiteral("Ver Valor");
    // Row colours by remittance status.
    static inline const QColor kVerde {0, 128, 0};
    static inline const QColor kVermelho {255, 0, 0};
    // The return processing's gauge.
    static constexpr int kMaximoAguarde = 200;

    explicit TfrmPesqBoleto(QWidget *parent = nullptr);
    ~TfrmPesqBoleto() override;

    // The service whose boletos the next change of edtBusca lists; empty
    // otherwise. Consumed by that search.
    QString codServicoFiltro;

    // The boletos found (offered to the reports as rdsBoletos).
    Query zqBoleto;
    // The boleto of the edit panel.
    Query zqCadBoleto;
    Query zqBairro;
    Query zqMunicipio;
    Query zqVistoriador;
    QueryConnection rdsBoletos;

    // Opening from a service: lists that service's boletos with the CNPJ/CPF
    // in the text box (later changes of the box search by text).
    void abrirDoServico(int codServico, const QString &cnpjCpf);

    // The hidden record list shared by the remittance, the reprint's
    // instructions and the return file.
    QStringList registros() const;

    void btnBuscaMesClick();
    void edtBuscaChange(const QString &text);
    void edtTituloChange(const QString &text);
    void lbValorClick();
    void dbGridDblClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn7Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void btnRemessaClick();
    void BitBtn4Click();
    void btnRodarClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormClose() override;

private:
    // A search of the list from `base`, the total's caption put back.
    Busca comecarBusca(const QString &base);
    QString ordem() const;
    void fecharPainel();
    std::unique_ptr<Query> boletoDoPainel();
    void setRegistros(const QStringList &linhas);
    // Checks, records and applies the lines of a bank return file.
    void aplicarRetorno(const QStringList &linhas);

    void montarConsultas();
    void montarFiltros();
    void montarGrade();
    void montarPainel();
    void montarCriterios();
    void ligarFiltros();
    void ligarBotoes();

    // The form: filters, the grid or the edit panel in its place, the
    // actions, and the hidden record list with the return's own panel.
    const std::unique_ptr<Ui::TfrmPesqBoleto> m_ui;
    QueryModel *m_model = nullptr;
    Criterios m_criterios;
    // The name of the last return file opened.
    QString m_nomeRetorno;
};
