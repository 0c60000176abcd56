/*
 * Helpers the GUI benchmarks share: connection settings read from QZ_BENCH_DB_* environment
 * variables with defaults, opening either the program's shared Connection or a named QSqlDatabase
 * of the benchmark's own, and timing a statement run directly on such a connection. Both
 * connectShared() and ownConnection() take their address from settings(). runDirect() takes its
 * parameters from bindsOf(), so a Query's statement can be timed apart from the program. The rest
 * formats the printed figures: row counts, medians, memory and load from /proc, megabytes, and the
 * messages the scripted service recorded.
 */
#include "benchsupport.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/rowset.h"
#include "support/scriptedmessages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace Bench {

namespace {

QString env(const char *name, const QString &fallback)
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    // A variable that is set but empty counts as unset, so the default applies.
    return value.isEmpty() ? fallback : value;
}

} // namespace

ConnectionSettings settings()
{
    ConnectionSettings s;
    s.host = env("QZ_BENCH_DB_HOST", QStringLiteral("127.0.0.1"));
    // A port text that is not a number makes toInt() give 0.
    s.port = env("QZ_BENCH_DB_PORT", QStringLiteral("33399")).toInt();
    s.user = env("QZ_BENCH_DB_USER", QStringLiteral("qz_bench"));
    s.password = env("QZ_BENCH_DB_PASSWORD", QStringLiteral("qz_bench"));
    s.database = env("QZ_BENCH_DB_NAME", QStringLiteral("qz_bench"));
    // The 200 000-row lists take a while to come over; never cut them short.
    s.readTimeout = 600;
    s.writeTimeout = 600;
    return s;
}

bool connectShared()
{
    const ConnectionSettings s = settings();
    Connection &conn = Connection::shared();
    // Closing first lets the new settings take effect even when the shared connection is already
    // open, so this can be called again.
    conn.close();
    conn.setSettings(s);
    try {
        // Failure to open arrives as an exception; any exception becomes false with the message
        // below.
        conn.open();
    } catch (...) {
        std::fprintf(stderr,
                     "cannot reach the benchmark database %s:%d/%s as %s: start it with\n"
                     "  benchmarks/sql/load_large.sh DIR PORT\n"
                     "and set QZ_BENCH_DB_PORT (and the other QZ_BENCH_DB_* when not the defaults)\n",
                     qPrintable(s.host), s.port, qPrintable(s.database), qPrintable(s.user));
        return false;
    }
    return true;
}

QSqlDatabase ownConnection(const QString &name)
{
    // An already open connection under this name is reused as it is; one that is registered but
    // closed is reopened below instead of being added again.
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    const ConnectionSettings s = settings();
    QSqlDatabase db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    // On failure the closed handle is still returned, so callers see the error on their queries.
    if (!Connection::openWith(db, s))
        std::fprintf(stderr, "cannot open a connection of its own: %s\n", qPrintable(db.lastError().text()));
    return db;
}

QString dataSize()
{
    QSqlDatabase db = ownConnection(QStringLiteral("bench-size"));
    QStringList parts;
    for (const char *table : {"cliente", "servico", "servico_boleto"}) {
        QSqlQuery q(db);
        // A table whose count fails is left out, so the result can list fewer than three tables or
        // be empty.
        if (q.exec(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))) && q.next())
            parts << QStringLiteral("%1 %2").arg(q.value(0).toLongLong()).arg(QLatin1String(table));
    }
    return parts.join(QStringLiteral(", "));
}

Binds bindsOf(const Query &query)
{
    Binds binds;
    for (const QString &name : query.paramNames())
        binds.append({name, query.param(name)});
    return binds;
}

DirectRun runDirect(QSqlDatabase db, const QString &sql, const Binds &binds, const QString &keyField,
                    int keys, bool intoRowSet)
{
    DirectRun run;
    QElapsedTimer clock;
    // The clock starts before prepare, so msecs covers prepare, binding, exec and reading every
    // row.
    clock.start();
    QSqlQuery q(db);
    // Forward-only lets the driver skip caching rows for scrolling back, so one pass is measured.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        run.error = q.lastError().text();
        return run;
    }
    for (const auto &[name, value] : binds)
        q.bindValue(QLatin1Char(':') + name, value);
    if (!q.exec()) {
        run.error = q.lastError().text();
        return run;
    }
    const QSqlRecord record = q.record();
    const int columns = record.count();
    // indexOf gives -1 when keyField is absent, and then firstKeys stays empty.
    const int key = record.indexOf(keyField);
    RowSet kept(record);
    // One buffer is reused for every row and overwritten column by column.
    QVector<QVariant> row(columns);
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            row[c] = q.value(c);
        if (intoRowSet)
            kept.append(row);
        // Keeps the key values of the first `keys` rows: with keys = 3, rows 0, 1 and 2.
        if (run.rows < keys && key >= 0)
            run.firstKeys << row.value(key).toString();
        ++run.rows;
    }
    if (intoRowSet)
        kept.finish();
    run.msecs = clock.nsecsElapsed() / 1e6;
    // next() returns false both at the end and on an error, and lastError tells the two apart.
    run.ok = !q.lastError().isValid();
    if (!run.ok)
        run.error = q.lastError().text();
    return run;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // {5,1,3} sorts to {1,3,5} and gives the middle value 3; {4,1,3,2} gives (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printMessages(ScriptedMessages &messages, const QString &when)
{
    for (const ScriptedMessages::Entry &e : messages.entries()) {
        const char *kind = "message";
        switch (e.kind) {
        case ScriptedMessages::Kind::Message: kind = "message"; break;
        case ScriptedMessages::Kind::Warning: kind = "warning"; break;
        case ScriptedMessages::Kind::Question: kind = "question"; break;
        case ScriptedMessages::Kind::Error: kind = "error"; break;
        case ScriptedMessages::Kind::OpenFile: kind = "open-file dialog"; break;
        case ScriptedMessages::Kind::SaveFile: kind = "save-file dialog"; break;
        }
        std::printf("  ! %s shown (%s): %s%s%s\n", kind, qPrintable(when), qPrintable(e.text),
                    e.caption.isEmpty() ? "" : " | caption: ", qPrintable(e.caption));
    }
    if (const int unanswered = messages.unexpectedQuestions(); unanswered > 0)
        std::printf("  ! %d question(s) found no scripted answer (answered No)\n", unanswered);
    std::fflush(stdout);
    // Clearing means the next call prints only what was recorded after this one.
    messages.clear();
}

Residency residency()
{
    Residency r;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return r;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // mid(6) skips the six-character tag, so "VmRSS:   123456 kB" gives 123456; a field whose
        // line is missing stays -1.
        auto kb = [&line] { return line.mid(6).trimmed().split(' ').value(0).toLongLong(); };
        if (line.startsWith("VmRSS:"))
            r.rssKb = kb();
        else if (line.startsWith("VmHWM:"))
            r.hwmKb = kb();
    }
    return r;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("load average unknown");
    // The first three fields are the 1, 5 and 15 minute averages; a missing field prints empty.
    const QList<QByteArray> parts = file.readAll().split(' ');
    return QStringLiteral("load average %1 %2 %3")
        .arg(QString::fromLatin1(parts.value(0)), QString::fromLatin1(parts.value(1)),
             QString::fromLatin1(parts.value(2)));
}

QString megabytes(double bytes)
{
    // For example, 3145728 bytes gives "3.0".
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1);
}

} // namespace Bench
