#pragma once

#include <QSqlDatabase>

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
    // committed is then unknown (the answer may be what was lost): a caller
    // that must know looks its rows up on a fresh connection.
    void commit();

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
