/*
 * Keeps one shared, lazily registered QMYSQL connection for the windows, plus separately named
 * connections for isolated work, all opened through openWith. The shared connection registers
 * itself on first use of database(). open, ensureOpen, ensureAlive and keepAlive bring it up
 * again, while close and lost drop it and reset the transaction count. OwnConnection registers a
 * uniquely named connection and removes it on failure or destruction. endSession and sessionId let
 * one connection kill another's server session and wait for it to disappear.
 */
#include "db/connection.h"

#include "common/apperror.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {
const QString kKeepAliveStatement = QStringLiteral("SELECT current_timestamp;");
}

Connection &Connection::shared()
{
    // Built on first call and lives until program exit.
    static Connection connection;
    return connection;
}

Connection::Connection() : m_name(QStringLiteral("conexao")), m_settings(ConnectionSettings::builtIn())
{ }

void Connection::setSettings(const ConnectionSettings &settings)
{
    m_settings = settings;
}

QSqlDatabase Connection::database() const
{
    // The first call registers the connection under m_name, unopened.
    if (!QSqlDatabase::contains(m_name))
        return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    // Checking contains first avoids registering a connection just to ask.
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

void Connection::open()
{
    QSqlDatabase db = database();
    if (!openWith(db, m_settings)) {
        const QSqlError err = db.lastError();
        throw DbError(err.text(), err.nativeErrorCode());
    }
}

bool Connection::openWith(QSqlDatabase &db, const ConnectionSettings &settings)
{
    // Closing first lets new settings take effect on an already open handle.
    if (db.isOpen())
        db.close();
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(connectOptions(settings));
    if (!db.open())
        return false;
    QSqlQuery setup(db);
    // The result is not checked: a failure here still reports the connection as open.
    setup.exec(QStringLiteral("SET NAMES utf8mb4"));
    return true;
}

void Connection::close()
{
    // A transaction cannot survive the close, so its count goes with it.
    m_transactions = 0;
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::database(m_name, false).close();
}

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

void Connection::ensureAlive()
{
    if (isOpen()) {
        QSqlQuery ping(database());
        // Any failure, not only a lost-connection code, makes the connection be closed and
        // reopened.
        if (ping.exec(QStringLiteral("DO 1")))
            return;
        close();
    }
    open();
}

bool Connection::isLost(const QString &nativeCode)
{
    // 2006 server gone away, 2013 lost during a query, 2055 lost (extended),
    // 1927 connection killed, 1053 server shutting down, 4031 disconnected
    // for inactivity.
    static const QStringList codes = {QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                      QStringLiteral("1927"), QStringLiteral("1053"), QStringLiteral("4031")};
    return codes.contains(nativeCode.trimmed());
}

void Connection::lost()
{
    close();
    m_transactions = 0;
}

void Connection::keepAlive()
{
    if (isOpen()) {
        QSqlQuery ping(database());
        if (!ping.exec(kKeepAliveStatement))
            close();
    }
    // Also reached when the ping closed it just above; open throws DbError if the server is
    // unreachable.
    if (!isOpen())
        open();
}

namespace {

QString ownName(const QString &purpose)
{
    static QAtomicInt counter;
    // The counter starts at 0, so names run from 1, and the atomic increment keeps them distinct
    // across threads.
    return QStringLiteral("qz-%1-%2").arg(purpose).arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

OwnConnection::OwnConnection(const QString &purpose) : OwnConnection(purpose, Connection::shared().settings())
{ }

OwnConnection::OwnConnection(const QString &purpose, const ConnectionSettings &settings)
    : m_name(ownName(purpose))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    check(Connection::openWith(db, settings));
}

OwnConnection::OwnConnection(const QString &purpose, const QSqlDatabase &like) : m_name(ownName(purpose))
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(like, m_name);
    check(db.open());
    QSqlQuery(db).exec(QStringLiteral("SET NAMES utf8mb4"));
}

void OwnConnection::check(bool opened)
{
    if (opened)
        return;
    QSqlError err;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        err = db.lastError();
    }
    QSqlDatabase::removeDatabase(m_name);
    throw DbError(err.text(), err.nativeErrorCode());
}

OwnConnection::~OwnConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase OwnConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool endSession(const QSqlDatabase &via, qint64 session, int waitMs)
{
    // 0 is what sessionId returns when it cannot read an id.
    if (session <= 0)
        return false;
    QSqlQuery q(via);
    // 1094: no such session (it had already ended).
    if (!q.exec(QStringLiteral("KILL CONNECTION %1").arg(session))
        && q.lastError().nativeErrorCode() != QLatin1String("1094"))
        return false;
    // The kill can return before the session has ended, so the process list is polled every 50 ms
    // until the id is gone. The deadline is checked only after each poll, so at least one check
    // runs even with waitMs 0.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (!q.exec(QStringLiteral("select count(*) from information_schema.PROCESSLIST where ID = %1")
                        .arg(session))
            || !q.next())
            return false;
        if (q.value(0).toLongLong() == 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

qint64 sessionId(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select connection_id()")) && q.next())
        return q.value(0).toLongLong();
    return 0;
}
