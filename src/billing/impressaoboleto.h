#pragma once

#include "common/dinheiro.h"
#include "reports/catalogue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The boleto as "boletotipo.rav" prints it, at issue and again from the
// list: the two prints differ only in where each value comes from, so the
// payer reads the same boleto both times.
namespace ImpressaoBoleto {

struct Dados
{
    QString siapi;
    QString tipoBoleto; // "TAXA DE VISTORIA CBMQZ" or "TAXA A. DE PROJETO"
    QString linhaDigitavel;
    QString razaoSocial;
    QString cnpjCpf; // as stored; printed formatted
    QString nossoNumero; // the boleto number, 10 digits
    QString documento; // the boleto number
    QDate vencimento;
    QDate emissao;
    std::optional<Dinheiro> valor; // as stored
    QString fantasia;
    QStringList instrucoes;
    QString endereco; // street, number - neighbourhood
    QString cep;
    QString cidade;
    QString codigoBarras; // the one printed under the boleto
};

// The report's sixteen parameters, in the order the first print sets them
// ("numdocumento" a second time after "valor").
Reports::ParamList parametros(const Dados &d);

// Prints through the program's report runner and folder.
void imprimir(const Dados &d);

} // namespace ImpressaoBoleto
