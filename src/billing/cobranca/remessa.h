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

// A boleto that cannot go into the file as it is, one entry per problem, in
// the order of its fields. The numeric fields hold only their own digits, so
// these are refused, each with a Portuguese text that names the boleto
// (number and payer) and the problem, as in
// "Boleto 15 (FULANO LTDA): valor zero ou negativo (-10,00).": a boleto
// number that is not above zero or has more than 10 digits (the nosso
// número); a missing due or issue date, or one whose year is not of four
// digits; a missing amount, one of zero or less, or one beyond 15 digits of
// cents; an inscription kind (first character of tipoEmpresa) that is not a
// digit; an inscription number or postal code with anything but digits once
// punctuation is removed; and the 33 334th boleto onwards (the batch numbers
// its records with 5 digits).
// A segment Q that would not come out at 240 characters keeps the length
// test's text: the length, the 40-character name field, the trade name and
// "Sequimento Q Fora do numero de digitos: 240". That is a postal code that is
// not 8 characters, or an inscription number whose digits do not fit its
// kind; without tipoEmpresa the kind comes from the number (11 digits "1", 14
// digits "2"), and any other number is refused the same way. Two such faults
// whose lengths make up for each other are refused too (their length reads
// 240), since the fields between them would be shifted.
struct RecusaRemessa
{
    qsizetype indice = 0; // position in the list, from 0
    qint64 idServicoBoleto = 0;
    QString aviso;
};

// A boleto written with a character that Windows-1252 cannot hold: the file
// has "?" in its place. `aviso` names the boleto (number and payer), the field
// and the characters.
using AvisoRemessa = RecusaRemessa;

// The texts of `avisos`, one line each, as the operator reads them.
QString TextoDosAvisos(const QList<RecusaRemessa> &avisos);

enum class ConteudoRemessa {
    Completo, // headers, the boletos and the trailers
    SoCabecalhos, // the two headers only (the operator declined the details)
};

struct Remessa
{
    QByteArray arquivo; // empty whenever a boleto is refused
    QList<RecusaRemessa> recusas; // every refused boleto, in list order
    QList<AvisoRemessa> avisos; // with the file: the characters written as "?"
};

// Builds the file for `boletos` in their order, stamped with `geracao` (a
// valid moment, else AppError). When any boleto is refused the result holds
// all the refusals and neither file nor notices.
//
// The payer's texts lose their punctuation (TiraPontuacao), every character
// that ends or breaks a line for some reader (Regional::ehControle) becomes a blank, and
// the text is then cut to its field or blank-filled: every record is one line
// of 240 characters. A character that Windows-1252 cannot hold is written as
// "?", with a notice for its boleto and field.
Remessa MontaRemessa(const QList<BoletoRemessa> &boletos, const QDateTime &geracao,
                     ConteudoRemessa conteudo = ConteudoRemessa::Completo);

// Replaces `caminho` with `arquivo` as a whole: on failure the old file (or no
// file) stays and AppError says why.
void SalvaRemessa(const QString &caminho, const QByteArray &arquivo);
