#pragma once

#include "billing/cobranca/remessa.h"

#include <QDateTime>
#include <QList>

class Query;

// The remittance's side on the database, without windows: the listed
// boletos as the file reads them, and their marking as sent to the bank.
namespace EnviaRemessa {

// The rows of a list of servico_boleto_vw, in its order.
QList<BoletoRemessa> boletosDaLista(const Query &lista);

// Marks the boletos "ENVIADA AO BANCO" at `quando`: all of them or none,
// in one transaction on the shared connection. When the commit's answer is
// lost, a fresh connection tells whether it happened before anything is
// reported. DbError when they were not marked.
void marcarEnviados(const QList<qint64> &ids, const QDateTime &quando);

} // namespace EnviaRemessa
