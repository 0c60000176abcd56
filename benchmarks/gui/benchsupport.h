#pragma once

#include "db/connectionsettings.h"

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Query;
class ScriptedMessages;

// What the window benchmarks share: the address of the scale data set's
// server, a connection of their own beside the program's, and the figures
// they print.
namespace Bench {

// QZ_BENCH_DB_HOST, _PORT, _USER, _PASSWORD, _NAME; by default the server
// that benchmarks/sql/load_large.sh and time_searches.sh start
// (127.0.0.1:33399, qz_bench/qz_bench, database qz_bench).
ConnectionSettings settings();

// Points the program's shared connection at the benchmark database and opens
// it; false (with the reason on stderr) when the server cannot be reached.
bool connectShared();

// A connection of the benchmark's own (not the program's), opened once by name.
QSqlDatabase ownConnection(const QString &name);

// "200000 cliente, 500000 servico, ..." of the benchmark database.
QString dataSize();

using Binds = QVector<QPair<QString, QVariant>>;

// A statement's parameters as the query binds them: its placeholders in order,
// each with the query's value.
Binds bindsOf(const Query &query);

// The statement run on its own on a separate connection, every value of every
// row read, as a list reads it; with `intoRowSet` the rows are also kept the
// way a list keeps them (RowSet), to tell the server's and the driver's time
// from the time of holding the rows.
struct DirectRun
{
    bool ok = false;
    QString error;
    int rows = 0;
    QStringList firstKeys;
    double msecs = 0;
};
DirectRun runDirect(QSqlDatabase db, const QString &sql, const Binds &binds, const QString &keyField,
                    int keys, bool intoRowSet = false);

// Median of the values.
double median(QVector<double> values);

// Prints (to stdout) what the scripted message service recorded, then forgets it.
void printMessages(ScriptedMessages &messages, const QString &when);

// Resident memory of this process from /proc/self/status, in KiB (Linux only).
struct Residency
{
    qint64 rssKb = -1;
    qint64 hwmKb = -1;
};
Residency residency();

QString megabytes(double bytes);

// "load average 1.02 0.87 0.66": other work on the machine disturbs the figures.
QString loadAverage();

} // namespace Bench
