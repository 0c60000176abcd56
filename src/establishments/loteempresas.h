#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Query;

// What the establishment locator does to its whole list, without windows:
// the batch fee and the printed mark. Each runs its own statements on the
// shared connection and writes a list all or none, in one transaction.
//
// A row reaches every establishment registered with its CNPJ/CPF (the same
// company registered more than once); one without a number reaches only
// itself, never every other establishment that has none.
namespace LoteEmpresas {

// One listed establishment, as the batch reads it.
struct Empresa
{
    QVariant codigo; // CLIENTE_CODIGO
    QString cnpjCpf; // CLIENTE_CNPJ_CPF
    QString area; // CLIENTE_AREA, as typed
    QVariant atividade; // ATIVID_CODIGO, null without an activity
};

// The rows of a list of cliente_view, in its order.
QList<Empresa> daLista(const Query &lista);

// Every listed establishment marked as printed (impresso = "S").
// DbError when they were not marked.
void marcarImpressas(const QList<Empresa> &empresas);

// The batch fee (fixed UFIR) of every listed establishment, rounded to the
// cent. A row without area or activity, or whose activity has no risk group
// (or one other than 1 to 4), is left as it is. Every fee is worked out
// before anything is written: an area that is not a number raises
// ConversionError and no fee changes. Returns how many rows got a fee.
int calcularTaxas(const QList<Empresa> &empresas);

} // namespace LoteEmpresas
