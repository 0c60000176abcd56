#pragma once

#include "billing/cobranca/retorno.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>

// Writes a return file's events into the boletos, without windows: each
// event gives its boleto's situacao and remessa the event's text and the
// run's stamp, in file order (the last line of a boleto decides). A number
// that matches no boleto changes nothing.
//
// The updates are committed in groups, so that a large file does not wait
// for one disk flush per line. A failure still leaves exactly the lines
// before the failing one applied: the failed group is rolled back and
// applied again line by line up to the line that fails.
namespace AplicaRetorno {

// Lines per transaction.
inline constexpr int kGrupo = 500;

// Applies `eventos` on `db` (the shared connection by default), calling
// `progresso` with each event before it is applied. DbError, naming the line,
// when an update fails.
void aplicar(const QList<EventoRetorno> &eventos, const QDateTime &carimbo, QSqlDatabase db,
             const std::function<void(const EventoRetorno &)> &progresso = {});
void aplicar(const QList<EventoRetorno> &eventos, const QDateTime &carimbo,
             const std::function<void(const EventoRetorno &)> &progresso = {});

} // namespace AplicaRetorno
