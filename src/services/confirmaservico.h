#pragma once

#include "forms/conferenciaempresa.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Query;
class QSqlDatabase;

// "CONFIRMAR" of the service window, without the window: the establishment
// and its service checked in order, each refusal with its text and the box
// it is about, then both rows saved in one transaction.
//
// The rows are the window's own (the establishment's and the service's,
// being edited); the checks read what the window shows, given in Entrada.
// The fixes the confirmation makes on the way (names without punctuation,
// the neighbourhood and activity numbers, an empty trade name taking the
// legal name, a fee typed by hand written as the boleto reads it) go into
// the rows even when a later check refuses, as the operator sees them.
class ConfirmaServico
{
public:
    // What the window shows when "CONFIRMAR" is pressed.
    struct Entrada
    {
        // The establishment: CNPJ/CPF, type, situation, activity (the
        // description of the loaded one), telephone and CEP.
        ConferenciaEmpresa::Dados empresa;
        QString razao;
        QString fantasia;
        // The loaded neighbourhood's name and number, the loaded activity's
        // number (null when none is loaded).
        QString bairro;
        QVariant codigoBairro;
        QVariant codigoAtividade;
        bool dataCadastroVazia = false;

        // The service.
        QString nomeLocal;
        QString contato;
        // The inspector's and the status's texts as their lists show them.
        QString vistoriador;
        QString valorTaxa;
        QString siapi;
        QString status;
        QString area;
        QDate vencimento;
    };

    // The box a refusal is about.
    enum class Campo {
        Razao,
        Fantasia,
        Bairro,
        CnpjCpf,
        Tipo,
        Situacao,
        Atividade,
        Telefone,
        Cep,
        NomeLocal,
        Contato,
        Vistoriador,
        ValorTaxa,
        Siapi,
        Status,
    };

    struct Recusa
    {
        QString texto;
        // None when the window has nothing to confirm.
        std::optional<Campo> campo;
    };

    // `cliente` and `servico`: the window's establishment and service rows.
    ConfirmaServico(Query &cliente, Query &servico);

    // Checks and saves. A refusal leaves both rows in edit mode and nothing
    // written. DbError when a save fails: then nothing is kept and both rows
    // are back in their mode with the operator's input (a new row without
    // the key of the rolled-back insert), ready to be confirmed again.
    std::optional<Recusa> confirmar(const Entrada &entrada);

    static inline const QString kNadaAConfirmar = QStringLiteral(
        "Não há serviço em edição para confirmar. Abra o serviço na busca de serviços para alterá-lo.");
    static inline const QString kSemEmpresa
        = QStringLiteral("Este serviço não tem empresa cadastrada: não é possível confirmar. "
                         "Cancele e escolha a empresa na busca de serviços.");
    static inline const QString kEspacoNoInicio
        = QStringLiteral("Verifique se ha espaco em branco no inicio do nome");

private:
    std::optional<Recusa> conferirEmpresa(const Entrada &entrada);
    std::optional<Recusa> conferirServico(const Entrada &entrada);
    void completar(const Entrada &entrada);
    void gravar();
    bool gravadoEm(const QSqlDatabase &db) const;

    Query &m_cliente;
    Query &m_servico;
};
