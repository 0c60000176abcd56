#pragma once

#include "billing/emissao.h"
#include "billing/impressaoboleto.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The boleto of one service as the boleto panel issues it, without windows:
// what the panel starts with, the checks of the operator's due date and
// amount, the issuance, the printed boleto's data and the delivery mark.
//
// The object belongs to one service and to one boleto: once issued, asking
// again returns that boleto and issues nothing. When an issuance ends
// without knowing whether it was stored (Emissao::Incerta), the next attempt
// ends that attempt's session on the server and looks for it: found, it is
// the boleto issued; not there, a new one is issued; a failing look fails the
// attempt again. A retry never issues twice.
class EmissaoServico
{
public:
    // The service as the service window hands it over, with its
    // establishment as the payer.
    struct Servico : Emissao::Pagador
    {
        int codigo = 0;
        // The fee as the service holds it ("1.234,50").
        QString taxa;
        QString siapi;
        // The status description ("ANALISE DE PROJETO"...).
        QString status;
        // A substitute barcode, printed in place of the generated one when
        // subCodBarra is "S".
        QString codBarra;
        QString subCodBarra;
        QString fantasia;
    };

    // What the panel starts with.
    struct Proposta
    {
        QDate emissao;
        QDate vencimento;
        // The fee in the money format, or as held when it is no amount (for
        // the operator to mend).
        QString valor;
        QStringList descricao;
    };

    // What the operator chose.
    struct Escolha
    {
        QDate emissao;
        QDate vencimento;
        Dinheiro valor;
        QString descricao;
        // Who issues (name of war).
        QString usuario;
    };

    static constexpr int kPrazo = 30;
    static inline const QString kValorZero = QStringLiteral("O valor do boleto deve ser maior que zero.");
    // The look after an unknown outcome could not end that attempt's session.
    static inline const QString kSessaoAberta = QStringLiteral(
        "Não foi possível confirmar se o boleto %1 foi emitido: a sessão da gravação não terminou no "
        "servidor.\nConsulte-o na lista de boletos antes de emitir outro.");

    // On the program's shared connection, or on `db`.
    explicit EmissaoServico(Servico servico);
    EmissaoServico(Servico servico, QSqlDatabase db);

    const Servico &servico() const { return m_servico; }

    // Whether the service has a boleto already.
    bool temBoleto() const;

    // Issued `hoje`, due 30 days later, for the fee, with the description a
    // new boleto starts with.
    Proposta proposta(const QDate &hoje) const;
    // "TAXA DE VISTORIA CBMQZ", or "TAXA A. DE PROJETO" for a project analysis.
    QString tipoBoleto() const;

    // A due date before `hoje` is replaced (the operator is told): `hoje` + 30 days.
    static bool vencimentoPassado(const QDate &vencimento, const QDate &hoje);
    static QDate vencimentoNovo(const QDate &hoje) { return hoje.addDays(kPrazo); }
    // The amount typed: nothing, with the text to show in `motivo`, when it
    // is no amount or not above zero.
    static std::optional<Dinheiro> lerValor(const QString &texto, QString *motivo);

    // Issues the boleto (see above), or returns the one issued.
    const Emissao::Boleto &emitir(const Escolha &escolha);
    const std::optional<Emissao::Boleto> &emitido() const { return m_emitido; }

    // The issued boleto as it is printed, the amount as stored.
    ImpressaoBoleto::Dados impressao() const;
    // The operator says it was handed to the payer: it goes in the next
    // remittance file ("BOLETO ENTREGUE").
    void marcarEntregue();

private:
    QSqlDatabase banco() const;
    Emissao::Pedido pedido(const Escolha &escolha) const;

    Servico m_servico;
    QSqlDatabase m_db;
    bool m_compartilhada = false;
    std::optional<Emissao::Boleto> m_emitido;
    Emissao::Pedido m_pedido;
    std::optional<Emissao::Incerta> m_incerta;
};
