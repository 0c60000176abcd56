#pragma once

#include "billing/emissaoservico.h"
#include "forms/janela.h"

#include <QVariantMap>

#include <memory>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class PainelBoleto;
}

// The boleto panel of the service window ("Boleto"): the issue and due
// dates, the amount and the description of the service's fee boleto,
// prepared from the saved service; "Gerar Boleto" issues it, prints it and
// asks whether it was handed to the payer (which puts it in the next
// remittance file).
//
// Once issued the panel belongs to that boleto: its boxes are locked, and
// the button (a second click, Enter, a retry after a failed print) only
// offers to print the same boleto again, never to issue another.
class PainelBoleto : public Janela
{
    Q_OBJECT

public:
    // Fields of the service handed by the service window, by column name.
    static inline const QString kCodigo = QStringLiteral("SERVICO_CODIGO");
    static inline const QString kValor = QStringLiteral("SERVICO_VALOR");
    static inline const QString kSiapi = QStringLiteral("SERVICO_SIAPI");
    static inline const QString kStatus = QStringLiteral("situacao");
    static inline const QString kCodBarra = QStringLiteral("codBarra");
    static inline const QString kSubCodBarra = QStringLiteral("subCodBarra");
    static inline const QString kFantasia = QStringLiteral("CLIENTE_FANTASIA");
    static inline const QString kRazao = QStringLiteral("CLIENTE_RAZAO_SOCIAL");
    static inline const QString kRua = QStringLiteral("CLIENTE_RUA");
    static inline const QString kNumero = QStringLiteral("CLIENTE_NUMERO_END");
    static inline const QString kBairro = QStringLiteral("bairro");
    static inline const QString kCep = QStringLiteral("CLIENTE_CEP");
    static inline const QString kCidade = QStringLiteral("cidade");
    static inline const QString kCnpjCpf = QStringLiteral("CLIENTE_CNPJ_CPF");

    explicit PainelBoleto(QWidget *parent = nullptr);
    ~PainelBoleto() override;

    // Prepares the panel for the service and shows it; nothing is shown when
    // the service already has a boleto and the operator does not go on.
    static void abrir(QWidget *opener, const QVariantMap &servico);
    // The preparation alone: false when the operator stops at the question.
    bool preparar(const QVariantMap &servico);

    void btnGeraBoletoClick();
    void BitBtn3Click();

    static inline const QString kReimprimir = QStringLiteral("Imprimir Novamente");

private:
    static EmissaoServico::Servico servicoDe(const QVariantMap &campos);
    void mostrarEmitido(const Emissao::Boleto &boleto);
    void imprimir();
    void perguntarEntrega();

    const std::unique_ptr<Ui::PainelBoleto> m_ui;
    // The service's issuance, from preparar() on.
    std::optional<EmissaoServico> m_emissao;
    bool m_entregaPerguntada = false;
};
