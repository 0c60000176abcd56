#pragma once

#include "common/apperror.h"

#include <QSqlDatabase>

#include <functional>

// One transaction: begun when made, rolled back when it goes without
// commit() (an exception on the way out leaves nothing half written).
//
// On the shared connection the statements of the windows' queries join it.
// A connection the server dropped is opened again before it begins; once it
// has begun, a lost connection is never opened again on the quiet (what the
// transaction wrote is gone with it): the statement fails and the operator is
// told.
class Transacao
{
public:
    // On the shared connection.
    Transacao();
    // On a connection of the caller's.
    explicit Transacao(QSqlDatabase db);
    ~Transacao();

    // DbError when the server does not confirm the commit. Whether it
    // committed is then unknown (the answer may be what was lost).
    void commit();
    // The same, for a caller that must know: when the commit fails, the
    // session is ended on the server and waited for (so that a COMMIT still
    // under way is final), and `gravado` is asked on a fresh connection
    // whether the transaction's rows are there. Returns when they are;
    // otherwise rethrows the commit's DbError, or raises DesfechoIncerto when
    // even that could not be learnt.
    void commit(const std::function<bool(const QSqlDatabase &fresca)> &gravado);

    QSqlDatabase database() const { return m_db; }
    // The server's id of the session the transaction runs in (read when it
    // began): after a lost answer, endSession() makes its outcome final.
    qint64 sessao() const { return m_sessao; }

    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

private:
    void begin();

    QSqlDatabase m_db;
    bool m_shared = false;
    bool m_done = false;
    qint64 m_sessao = 0;
};

// A commit whose outcome could not be learnt: the server's answer was lost
// and the look on a fresh connection failed too. text() is the commit's
// failure; motivo() why the look failed.
class DesfechoIncerto : public DbError
{
public:
    DesfechoIncerto(const DbError &falha, QString motivo)
        : DbError(falha.text(), falha.nativeCode()), m_motivo(std::move(motivo))
    { }
    QString motivo() const { return m_motivo; }

private:
    QString m_motivo;
};
