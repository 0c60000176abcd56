#pragma once

#include "reports/catalogue.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The letter of consent without its window: what the CNPJ/CPF typed finds
// to fill the letter, and the print's checks and parameters.
namespace CartaAnuencia {

inline const QString kDefinaTitulo
    = QStringLiteral("Defina o Numero do Titulo, Valor e a Data de Vencimento");

// The texts of a letter that the look-up fills.
struct Textos
{
    QString razaoSocial;
    QString fantasia;
    QString endereco;
    QString atividade;
};

// An establishment's address as a letter prints it.
inline QString endereco(const QString &rua, const QString &numero, const QString &complemento)
{
    return rua + QStringLiteral(", ") + numero + QStringLiteral(", ") + complemento;
}

// What a CNPJ/CPF finds: an earlier letter of the number (its four texts
// fill the boxes still empty), or else the establishment with that number
// (its name, trade name and address fill the boxes still empty, now and when
// the operator enters one of them; its activity's description, when it has
// one, is set whatever the box holds). Neither when the number is unknown.
struct Achado
{
    std::optional<Textos> anterior;
    std::optional<Textos> empresa;
    // The establishment's activity was found (empresa->atividade is set).
    bool comAtividade = false;
};

// Looks the number up on `db` (the program's shared connection by default).
Achado procurar(const QString &cnpjCpf);
Achado procurar(const QString &cnpjCpf, QSqlDatabase db);

// The letter as the operator leaves it for printing.
struct Carta
{
    QString numTitulo;
    QString cnpjCpf;
    QString razaoSocial;
    // "dd/MM/yyyy" as typed in its box.
    QString vencimento;
    // The amount as typed ("1.234,50").
    QString valor;
};

// The report's parameters for printing `carta` on `hoje`, or why it cannot be
// printed: the title's number, value and a real due date are needed
// (kDefinaTitulo); the value must be an amount (the reason and how to type
// it, with valorRecusado set).
struct Impressao
{
    Reports::ParamList parametros;
    QString recusa;
    bool valorRecusado = false;
    bool pronta() const { return recusa.isEmpty(); }
};
Impressao impressao(const Carta &carta, const QDate &hoje);

} // namespace CartaAnuencia
