#pragma once

#include "db/connection.h"
#include "support/testdb.h"

#include <QFile>
#include <QTemporaryDir>

// The whole program against a test database: the database made as the
// program reaches it (its own user with the built-in password), and a
// program folder whose conexao.ini names it.
namespace Programa {

// Creates the database with schema and demo data, its user as the program
// logs in, and leaves the shared connection as a freshly started program has
// it (built-in settings, closed).
inline void prepararBanco(const QString &database)
{
    TestDb::create(database);
    const QString pass = ConnectionSettings::builtIn().password;
    for (const char *host : {"127.0.0.1", "localhost"}) {
        TestDb::exec(QStringLiteral("create user if not exists '%1'@'%2' identified by '%3'")
                         .arg(database, QLatin1String(host), pass));
        TestDb::exec(QStringLiteral("grant all on `%1`.* to '%1'@'%2'").arg(database, QLatin1String(host)));
    }
    Connection::shared().close();
    Connection::shared().setSettings(ConnectionSettings::builtIn());
}

// A program folder with a conexao.ini for the test database.
struct Pasta
{
    QTemporaryDir dir;
    explicit Pasta(const QString &database)
    {
        const ConnectionSettings s = TestDb::settings(database);
        QFile f(dir.filePath(QStringLiteral("conexao.ini")));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write conexao.ini");
        f.write(QStringLiteral(
                    "[Categoria 01]\nbd:=%1\n[Categoria 02]\nservidor:=%2\n[Categoria 04]\nporta:=%3\n")
                    .arg(database, s.host)
                    .arg(s.port)
                    .toUtf8());
    }
};

} // namespace Programa
