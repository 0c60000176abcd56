#include "db/connection.h"

#include "common/apperror.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kKeepAliveStatement = QStringLiteral("SELECT current_timestamp;");
}

Connection &Connection::shared()
{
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
    if (!QSqlDatabase::contains(m_name))
        return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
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
    setup.exec(QStringLiteral("SET NAMES utf8mb4"));
    return true;
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::database(m_name, false).close();
}

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

void Connection::keepAlive()
{
    if (isOpen()) {
        QSqlQuery ping(database());
        if (!ping.exec(kKeepAliveStatement))
            close();
    }
    if (!isOpen())
        open();
}
