/*
 * Provides helpers for tests run against a MariaDB server that is found through QZ_TEST_*
 * environment variables. These helpers create a fresh database and load the schema through the
 * mariadb client, run fixture SQL on the program's shared connection, and snapshot and restore
 * tables. create() leaves the shared connection open on the new database, which is the state
 * exec() and the table helpers expect.
 */
#include "testdb.h"

#include "common/apperror.h"
#include "db/connection.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>

namespace TestDb {

namespace {
QString env(const char *name)
{
    // An unset variable reads as an empty string, so checks treat it like an absent one.
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}
} // namespace

bool available()
{
    return !env("QZ_TEST_DB_PORT").isEmpty() && !env("QZ_TEST_DB_USER").isEmpty();
}

bool required()
{
    return env("QZ_TEST_DB_REQUIRED") == QLatin1String("1");
}

QString sourceDir()
{
    const QString dir = env("QZ_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

ConnectionSettings settings(const QString &database)
{
    ConnectionSettings s;
    s.host = env("QZ_TEST_DB_HOST").isEmpty() ? QStringLiteral("127.0.0.1") : env("QZ_TEST_DB_HOST");
    // A port that is not a number becomes 0.
    s.port = env("QZ_TEST_DB_PORT").toInt();
    s.user = env("QZ_TEST_DB_USER");
    s.password = env("QZ_TEST_DB_PASSWORD");
    s.database = database;
    return s;
}

void exec(const QString &sql)
{
    // Opens the shared connection again if needed before each statement.
    Connection::shared().ensureOpen();
    QSqlQuery q(Connection::shared().database());
    // Failure throws DbError with the statement appended in brackets.
    if (!q.exec(sql))
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

void guardarTabelas(const QStringList &tables)
{
    // Call once per database: a second call finds TABLE_demo already there, and exec throws.
    for (const QString &t : tables)
        exec(QStringLiteral("create table %1_demo as select * from %1").arg(t));
}

void restaurarTabelas(const QStringList &tables)
{
    for (const QString &t : tables) {
        // The rows are emptied first so that the insert leaves the snapshot's rows and no others.
        exec(QStringLiteral("delete from %1").arg(t));
        exec(QStringLiteral("insert into %1 select * from %1_demo").arg(t));
    }
}

void loadFile(const QString &database, const QString &path)
{
    const ConnectionSettings s = settings(database);
    QProcess p;
    p.setStandardInputFile(path);
    // --no-defaults keeps option files on the machine from changing the connection. The password
    // goes straight after -p with no space between them.
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), QStringLiteral("-h") + s.host,
             QStringLiteral("-P") + QString::number(s.port), QStringLiteral("-u") + s.user,
             QStringLiteral("-p") + s.password, database});
    // Throws on a timeout after 120000 ms (two minutes), on a crash or on a nonzero exit, with the
    // client's stderr.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(
            QStringLiteral("loading %1 failed: %2").arg(path, QString::fromUtf8(p.readAllStandardError())));
}

void create(const QString &database, bool withDemo)
{
    Connection &conn = Connection::shared();
    conn.close();
    // Connects with no database chosen, because the target is dropped and created over this same
    // connection.
    conn.setSettings(settings(QString()));
    conn.open();
    exec(QStringLiteral("drop database if exists `%1`").arg(database));
    exec(QStringLiteral("create database `%1` character set utf8mb4 collate utf8mb4_unicode_ci")
             .arg(database));
    // Closed while the separate client process loads the files, and opened again afterwards on the
    // new database.
    conn.close();
    loadFile(database, sourceDir() + QStringLiteral("/sql/schema.sql"));
    if (withDemo)
        loadFile(database, sourceDir() + QStringLiteral("/sql/demo.sql"));
    conn.setSettings(settings(database));
    conn.open();
}

} // namespace TestDb
