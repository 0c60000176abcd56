// Resident memory of the program with the establishment locator listing every
// establishment of the scale data set (200 000, see
// benchmarks/sql/load_large.sh): before the list opens, once its rows are
// shown, and the peak. Goal: at most 150 MB resident with the 200 000-row list.
//
// For comparison, the same statement read the way rows used to be held, one
// QVariant per cell (std::vector<QVector<QVariant>> from a plain QSqlQuery).
//
// Linux only: the figures are VmRSS and VmHWM of /proc/self/status. Each part
// runs in a process of its own (this program started again with --phase=...),
// so that neither inherits the other's heap. Runs on the offscreen platform;
// the database address comes from QZ_BENCH_DB_* (see benchsupport.h). Not a
// test: nothing here is in ctest.

#include "benchsupport.h"

#include "db/query.h"
#include "establishments/unitLocalizaEmpresa.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/searchlist.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Compared in parent() with the VmRSS taken once the list is shown; MB here is 2^20 bytes.
constexpr double kGoalMb = 150;
// A word the data set's names carry; the box is emptied after it.
const QString kTyped = QStringLiteral("CAVALCANTE");
// main runs the locator part when its arguments contain this, and the one-variant-per-cell part
// for the next one; with neither, it is the parent.
const QString kPhaseList = QStringLiteral("--phase=list");
const QString kPhaseVariants = QStringLiteral("--phase=variants");

// Child output: "@ key value..." lines for the parent; anything else is passed on.
void report(const char *key, const QString &value)
{
    // runPhase takes the key up to the first space after "@ ", so keys must hold no space, while
    // the value may. For example, "@ start 51200 60000" gives key "start" and value "51200 60000".
    std::printf("@ %s %s\n", key, qPrintable(value));
    std::fflush(stdout);
}

void reportResidency(const char *key)
{
    const Bench::Residency r = Bench::residency();
    // The value is "rss hwm" in kB, split and divided by 1024 in figures().
    report(key, QStringLiteral("%1 %2").arg(r.rssKb).arg(r.hwmKb));
}

// A count, then name and value pairs, in base64, so the result holds neither spaces nor newlines.
// It can then travel both as the value of an "@" line and as a command-line argument.
QByteArray encodeBinds(const Bench::Binds &binds)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint32(binds.size());
    for (const auto &[name, value] : binds)
        out << name << value;
    return data.toBase64();
}

Bench::Binds decodeBinds(const QByteArray &base64)
{
    Bench::Binds binds;
    QDataStream in(QByteArray::fromBase64(base64));
    qint32 n = 0;
    in >> n;
    for (qint32 i = 0; i < n; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        binds.append({name, value});
    }
    return binds;
}

// The locator, typed into and emptied: every establishment listed.
int phaseList()
{
    // Any nonzero exit makes runPhase report the part as failed.
    if (!Bench::connectShared())
        return 2;
    BasicShell shell;
    ScriptedMessages messages;
    // Taken with the connection open, before the window exists.
    reportResidency("start");
    {
        TfrmLocalizaEmpresa window;
        window.show();
        // A window that was not exposed is only noted; the measurement goes on.
        if (!QTest::qWaitForWindowExposed(&window))
            std::printf("(the window was not exposed)\n");
        // Gives the shown window 200 ms before the "window" sample, which the parent uses as the
        // "before" figure.
        QTest::qWait(200);
        reportResidency("window");

        auto *box = window.findChild<QLineEdit *>(QStringLiteral("edtBusca"));
        box->setFocus();
        for (const QChar ch : kTyped)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        window.lista()->settle();
        // The number of rows the typed word listed, printed by the parent next to the word.
        report("word_rows", QString::number(window.zqContribuinte.recordCount()));
        // Where the peak falls: resident memory sampled while the list's
        // search runs (statement, transfer, rows kept) and after the rows are in.
        qint64 searchingKb = 0;
        QTimer sampler;
        sampler.setInterval(20);
        // Every 20 ms, keeps the largest VmRSS seen, but only while the query reports a search
        // running.
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (window.zqContribuinte.isSearching())
                searchingKb = std::max(searchingKb, Bench::residency().rssKb);
        });
        sampler.start();
        // Emptying the box (select all, Backspace) is what lists every establishment.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        window.lista()->settle();
        sampler.stop();
        report("searching_rss", QString::number(searchingKb));
        // Let the grid lay out and paint the rows.
        QTest::qWait(1000);

        // Read inside the block while the window, which owns the query, still exists.
        const Query &q = window.zqContribuinte;
        reportResidency("list");
        // -1 marks a query that is not active.
        report("rows", QString::number(q.isActive() ? q.recordCount() : -1));
        report("columns", QString::number(q.fieldCount()));
        report("rowbytes", QString::number(qulonglong(q.rowBytes())));
        // Base64, because a newline in the SQL would split the "@" line when runPhase splits the
        // output on '\n'.
        report("statement", QString::fromLatin1(q.statement().toUtf8().toBase64()));
        report("binds", QString::fromLatin1(encodeBinds(Bench::bindsOf(q))));
        Bench::printMessages(messages, QStringLiteral("locator"));
    }
    // The window was destroyed at the end of the block; this waits 200 ms before the "closed"
    // sample.
    QTest::qWait(200);
    reportResidency("closed");
    Bench::printMessages(messages, QStringLiteral("after closing the locator"));
    return 0;
}

// The same statement held one QVariant per cell.
int phaseVariants(const QString &sql, const Bench::Binds &binds)
{
    // A connection of its own, so nothing the locator part used is shared.
    QSqlDatabase db = Bench::ownConnection(QStringLiteral("bench-variants"));
    if (!db.isOpen())
        return 2;
    reportResidency("v_start");
    std::vector<QVector<QVariant>> rows;
    {
        QSqlQuery q(db);
        // Forward-only, so QSqlQuery need not keep earlier rows for scrolling back.
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            std::fprintf(stderr, "prepare failed: %s\n", qPrintable(q.lastError().text()));
            return 2;
        }
        // Each bind name gets the ':' placeholder prefix; a name "busca" binds ":busca".
        for (const auto &[name, value] : binds)
            q.bindValue(QLatin1Char(':') + name, value);
        if (!q.exec()) {
            std::fprintf(stderr, "statement failed: %s\n", qPrintable(q.lastError().text()));
            return 2;
        }
        const int columns = q.record().count();
        while (q.next()) {
            // One QVariant per cell: the row vector holds as many entries as the result has
            // columns.
            QVector<QVariant> row(columns);
            for (int c = 0; c < columns; ++c)
                row[c] = q.value(c);
            rows.push_back(std::move(row));
        }
        // Sampled while the driver's result set is still held alongside the copied rows.
        reportResidency("v_read");
        // Releases the result set, so "v_held" counts the copied rows without it.
        q.finish();
        q.clear();
    }
#if defined(__GLIBC__)
    // As the background search does with a large result: the driver's
    // buffers go back to the system.
    malloc_trim(0);
#endif
    reportResidency("v_held");
    report("v_rows", QString::number(qulonglong(rows.size())));
    return 0;
}

// Runs this program again for one part; its "@" lines, by key.
std::map<QString, QString> runPhase(const QStringList &arguments, bool &ok)
{
    std::map<QString, QString> values;
    QProcess child;
    // The child's stderr goes straight to this process's stderr; only stdout is captured and
    // parsed.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // waitForFinished(-1) has no timeout. The part counts as successful only on a normal exit with
    // code 0.
    ok = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QStringLiteral("@ "))) {
            const qsizetype space = line.indexOf(QLatin1Char(' '), 2);
            // A repeated key keeps its last value.
            values[line.mid(2, space - 2)] = line.mid(space + 1);
        } else if (!line.isEmpty()) {
            // Any other nonempty line from the child is echoed unchanged.
            std::printf("%s\n", qPrintable(line));
        }
    }
    return values;
}

// -1 means the figure was not reported; mb() prints it as "-".
struct Figures
{
    double rssMb = -1;
    double hwmMb = -1;
};

// A missing key gives {-1, -1}. For example, "153600 204800" gives 150.0 MB resident and 200.0 MB
// peak.
Figures figures(const std::map<QString, QString> &values, const QString &key)
{
    const auto it = values.find(key);
    if (it == values.end())
        return {};
    const QStringList parts = it->second.split(QLatin1Char(' '));
    return {parts.value(0).toDouble() / 1024.0, parts.value(1).toDouble() / 1024.0};
}

QString mb(double v)
{
    return v < 0 ? QStringLiteral("-") : QString::number(v, 'f', 1);
}

void row(const char *label, const Figures &f)
{
    std::printf("  %-58s %9s %9s\n", label, qPrintable(mb(f.rssMb)), qPrintable(mb(f.hwmMb)));
}

int parent()
{
    const ConnectionSettings s = Bench::settings();
    std::printf(
        "Resident memory with the locator listing every establishment, %s, %d cores, Qt %s\n",
        qPrintable(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))),
        QThread::idealThreadCount(), qVersion());
    std::printf("Linux only (VmRSS and VmHWM of /proc/self/status); MB = 2^20 bytes; each part in a fresh "
                "process of this program.\n");
    std::printf("Database %s:%d/%s: %s\n", qPrintable(s.host), s.port, qPrintable(s.database),
                qPrintable(Bench::dataSize()));
    std::printf("Before: %s.\n\n", qPrintable(Bench::loadAverage()));
    std::fflush(stdout);

    bool ok = false;
    const auto list = runPhase({kPhaseList}, ok);
    // Without the list part's statement there is nothing to repeat, so the parent stops with 2.
    if (!ok || list.find(QStringLiteral("statement")) == list.end()) {
        std::fprintf(stderr, "the locator part failed\n");
        return 2;
    }
    const QString sql
        = QString::fromUtf8(QByteArray::fromBase64(list.at(QStringLiteral("statement")).toLatin1()));
    const QString binds = list.at(QStringLiteral("binds"));
    const auto variants
        = runPhase({kPhaseVariants, QStringLiteral("--sql=") + list.at(QStringLiteral("statement")),
                    QStringLiteral("--binds=") + binds},
                   ok);
    // A failure here is only reported; ok stays false and the comparison table below is left out.
    if (!ok)
        std::fprintf(stderr, "the one-variant-per-cell part failed\n");

    QString bindText;
    for (const auto &[name, value] : decodeBinds(binds.toLatin1()))
        bindText += QStringLiteral(" %1=%2").arg(name, value.toString());
    std::printf("Statement: %s;%s\n", qPrintable(QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                qPrintable(bindText));
    const int rows = list.at(QStringLiteral("rows")).toInt();
    const int columns = list.at(QStringLiteral("columns")).toInt();
    // word_rows may be absent, in which case the parentheses stay empty.
    std::printf("Locator: \"%s\" typed (%s rows), then the box emptied: %d rows × %d columns listed.\n\n",
                qPrintable(kTyped),
                qPrintable(list.count(QStringLiteral("word_rows")) ? list.at(QStringLiteral("word_rows"))
                                                                   : QString()),
                rows, columns);

    const Figures start = figures(list, QStringLiteral("start"));
    const Figures before = figures(list, QStringLiteral("window"));
    const Figures shown = figures(list, QStringLiteral("list"));
    const Figures closed = figures(list, QStringLiteral("closed"));
    std::printf("  %-58s %9s %9s\n", "TfrmLocalizaEmpresa (rows held by Query, compact)", "VmRSS MB",
                "VmHWM MB");
    row("application started, connection open", start);
    row("window shown, list not opened (before)", before);
    row("every establishment listed and painted (after)", shown);
    row("window closed", closed);
    std::printf("  %-58s %9s %9s\n", "growth with the list (after - before)",
                qPrintable(mb(shown.rssMb - before.rssMb)), qPrintable(mb(shown.hwmMb - before.hwmMb)));
    const double rowBytes = list.at(QStringLiteral("rowbytes")).toDouble();
    // Reported in kB, hence the division by 1024.
    if (list.count(QStringLiteral("searching_rss")))
        std::printf("  %-58s %9s\n", "largest VmRSS sampled (20 ms) while the search ran",
                    qPrintable(mb(list.at(QStringLiteral("searching_rss")).toDouble() / 1024.0)));
    // With no rows, the per-row figure is printed as 0.
    std::printf("  zqContribuinte.rowBytes(): %s MB (%.0f bytes per row)\n",
                qPrintable(Bench::megabytes(rowBytes)), rows > 0 ? rowBytes / rows : 0.0);
    // The goal needs the full list (at least 200 000 rows) and a reported VmRSS no greater than
    // 150 MB.
    const bool met = rows >= 200000 && shown.rssMb >= 0 && shown.rssMb <= kGoalMb;
    std::printf("  Goal: at most %.0f MB resident with the %d-row list shown: %s (%s MB; peak %s MB)\n\n",
                kGoalMb, rows, met ? "met" : "MISSED", qPrintable(mb(shown.rssMb)),
                qPrintable(mb(shown.hwmMb)));

    if (ok) {
        const Figures vStart = figures(variants, QStringLiteral("v_start"));
        const Figures vRead = figures(variants, QStringLiteral("v_read"));
        const Figures vHeld = figures(variants, QStringLiteral("v_held"));
        std::printf("  %-58s %9s %9s\n", "One variant per cell (former representation)", "VmRSS MB",
                    "VmHWM MB");
        row("connection open, nothing read", vStart);
        row("rows read (the driver's result still held)", vRead);
        row("rows held (the driver's result released)", vHeld);
        // Peak growth is measured from the starting VmRSS, since the start's own peak can already
        // be higher than that.
        std::printf("  %-58s %9s %9s\n", "growth (held - start; peak - start)",
                    qPrintable(mb(vHeld.rssMb - vStart.rssMb)), qPrintable(mb(vHeld.hwmMb - vStart.rssMb)));
        // Columns come from the list part; 200 000 rows × 12 columns would print 2 400 000 cells.
        std::printf("  %s rows × %d columns = %lld cells\n",
                    qPrintable(variants.at(QStringLiteral("v_rows"))), columns,
                    variants.at(QStringLiteral("v_rows")).toLongLong() * columns);
        std::printf("\nRows held with the list shown: compact %s MB (rowBytes) / %s MB (RSS growth); "
                    "one variant per cell %s MB (RSS growth).\n",
                    qPrintable(Bench::megabytes(rowBytes)), qPrintable(mb(shown.rssMb - before.rssMb)),
                    qPrintable(mb(vHeld.rssMb - vStart.rssMb)));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
#if !defined(__linux__)
    // The Linux-only figures come from /proc, so elsewhere the program only prints this and exits
    // with 0.
    std::printf("bench_memory reads /proc/self/status: Linux only.\n");
    return 0;
#endif
    // Set before QApplication is constructed, because the platform is chosen then; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(kPhaseList))
        return phaseList();
    if (args.contains(kPhaseVariants)) {
        QString sql;
        Bench::Binds binds;
        for (const QString &a : args) {
            // The prefixes are 6 and 8 characters long, hence mid(6) and mid(8).
            if (a.startsWith(QStringLiteral("--sql=")))
                sql = QString::fromUtf8(QByteArray::fromBase64(a.mid(6).toLatin1()));
            else if (a.startsWith(QStringLiteral("--binds=")))
                binds = decodeBinds(a.mid(8).toLatin1());
        }
        return phaseVariants(sql, binds);
    }
    // With no phase argument, this process is the parent, which starts both parts and prints the
    // comparison.
    return parent();
}
