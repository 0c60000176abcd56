#pragma once

#include "db/connectionsettings.h"

#include <QSqlDatabase>
#include <QString>

// The program's one database connection. Every query of every window runs on
// it; a statement run while it is closed opens it first. Every statement is
// committed on its own (auto-commit).
class Connection
{
public:
    static Connection &shared();

    void setSettings(const ConnectionSettings &settings);
    const ConnectionSettings &settings() const { return m_settings; }

    bool isOpen() const;
    // Opens with the current settings; DbError when the server cannot be reached.
    void open();
    void close();
    // Opens the connection when it is closed.
    void ensureOpen();

    // Before a transaction: a connection that the server dropped meanwhile
    // (a trivial statement tells) is opened again, so that the transaction
    // does not start on a dead connection.
    void ensureAlive();

    // The client's error codes of a connection that is gone: the server went
    // away, the connection was lost during a statement or killed.
    static bool isLost(const QString &nativeCode);
    // A statement found the connection gone: it is closed here, so that the
    // next action opens it again instead of failing until the upkeep runs.
    void lost();

    // Transactions under way on this connection (Transacao counts them). A
    // statement that finds the connection gone inside one never reconnects
    // on its own: what the transaction did is lost with it.
    bool inTransaction() const { return m_transactions > 0; }
    void transactionBegun() { ++m_transactions; }
    void transactionEnded()
    {
        if (m_transactions > 0)
            --m_transactions;
    }

    // Upkeep run by the main window's keep-alive timer: a trivial statement;
    // on any error the connection is closed; a closed connection is opened
    // again. Only a failure of that reopening raises.
    void keepAlive();

    QSqlDatabase database() const;
    QString name() const { return m_name; }

    // Opens `db` (closed first) on the settings' server with their timeouts
    // and the session's character set; false when the server refuses or
    // cannot be reached (the reason is in db.lastError()). Every connection of
    // the program opens this way: the shared one and the lists' workers.
    static bool openWith(QSqlDatabase &db, const ConnectionSettings &settings);

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

private:
    Connection();
    QString m_name;
    ConnectionSettings m_settings;
    int m_transactions = 0;
};

// Ends a session of the server (KILL CONNECTION) from the connection `via`,
// and waits until it is gone, so that whatever it was doing (a COMMIT whose
// answer was lost among others) is over and final. True when the session is
// gone (or was already); false when the server refused or the wait ran out.
bool endSession(const QSqlDatabase &via, qint64 session, int waitMs = 30000);

// The server's id of the connection's session; 0 when it cannot be read.
qint64 sessionId(const QSqlDatabase &db);

// A connection of its own, opened the program's way and removed when it
// goes, named "qz-PURPOSE-N": for work that must not share the windows'
// connection (a long run in a transaction, a check on a fresh session after
// a failure). DbError when it cannot be opened.
class OwnConnection
{
public:
    // On the shared connection's settings.
    explicit OwnConnection(const QString &purpose);
    // On other settings (another server, a proxy in front of it).
    OwnConnection(const QString &purpose, const ConnectionSettings &settings);
    // On the same server and database as `like`, with its options.
    OwnConnection(const QString &purpose, const QSqlDatabase &like);
    ~OwnConnection();
    QSqlDatabase database() const;
    QString name() const { return m_name; }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;

private:
    // Throws DbError, the connection removed again, when `opened` is false.
    void check(bool opened);
    QString m_name;
};
