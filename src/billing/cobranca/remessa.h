#pragma once

#include "common/dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The CNAB 240 remittance file of Banco do Brasil registered collection: file
// header, one batch (header, segments P, Q and R per boleto, trailer) and file
// trailer, every record 240 characters in Windows-1252, each ended by CR LF.

// One boleto of the list the file is written from: the columns of
// servico_boleto_vw that the file reads.
struct BoletoRemessa
{
    qint64 idServicoBoleto = 0;
    QDate dataVencimento;
    QDate dataEmissao;
    std::optional<Dinheiro> valor; // nothing when the row has no readable amount
    QString tipoEmpresa; // "1 - PESSOA FISICA - CPF", "2 - PESSOA JURIDICA - CNPJ" or empty
    QString CLIENTE_CNPJ_CPF;
    QString CLIENTE_RAZAO_SOCIAL;
    QString cliente_rua;
    QString bairro;
    QString cep;
    QString cidade;
    QString fantasia;
};

// A boleto whose segment Q would not come out at 240 characters: a postal code
// that is not 8 characters once punctuation is removed, or an inscription
// number whose digits do not fit its kind. Without tipoEmpresa the kind comes
// from the number (11 digits "1", 14 digits "2"); any other number is refused
// the same way. The warning is the length test's text: the length, the
// 40-character name field, the trade name and
// "Sequimento Q Fora do numero de digitos: 240".
struct RecusaRemessa
{
    qsizetype indice = 0; // position in the list, from 0
    qint64 idServicoBoleto = 0;
    QString aviso;
};

enum class ConteudoRemessa {
    Completo, // headers, the boletos and the trailers
    SoCabecalhos, // the two headers only (the operator declined the details)
};

struct Remessa
{
    QByteArray arquivo; // empty whenever a boleto is refused
    QList<RecusaRemessa> recusas; // every refused boleto, in list order
};

// Builds the file for `boletos` in their order, stamped with `geracao`. When
// any boleto is refused the result holds all the refusals and no file.
Remessa MontaRemessa(const QList<BoletoRemessa> &boletos, const QDateTime &geracao,
                     ConteudoRemessa conteudo = ConteudoRemessa::Completo);

// Replaces `caminho` with `arquivo` as a whole: on failure the old file (or no
// file) stays and AppError says why.
void SalvaRemessa(const QString &caminho, const QByteArray &arquivo);
