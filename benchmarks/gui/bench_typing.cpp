// Typing in the search windows against the scale data set (200 000
// establishments, see benchmarks/sql/load_large.sh): the operator types a
// name into the search box, one key every 120 ms, and the list follows after
// the typing pause. Measured for each window and scenario:
//   - the worst stall of the event loop: a probe timer of 10 ms notes how late
//     it fires, from the first key until a second after the rows are shown;
//   - the time from the last key to the rows shown (the list query has left
//     its search and is open);
//   - the same statement run on its own on a separate connection (median of
//     3), whose rows must equal the list's (count and first keys).
// Goals: no stall above 50 ms; the rows within the statement's own time plus
// 300 ms (the 250 ms typing pause and a little).
//
// Runs on the offscreen platform; the database address comes from
// QZ_BENCH_DB_* (see benchsupport.h). Not a test: nothing here is in ctest.

#include "benchsupport.h"

#include "billing/unitPesqBoleto.h"
#include "db/query.h"
#include "establishments/unitLocalizaEmpresa.h"
#include "establishments/unitPesqEmpresa.h"
#include "services/unitPesqServico.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "tools/unitPesqPrefeitura.h"
#include "ui/searchlist.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A brisk operator: one key every 120 ms, below the lists' typing pause, so
// only the last key of a word starts a search.
constexpr int kKeyInterval = 120;
constexpr int kProbeInterval = 10;
// How long the window is watched once the rows are shown (painting, layout).
constexpr int kWatchAfterRows = 1000;
// The pause between a word's rows and emptying the box.
constexpr int kBeforeEmptying = 500;
constexpr int kComparedKeys = 10;
// Runs of each scenario (QZ_BENCH_RUNS), each followed by one run of its
// statement alone.
constexpr int kStatementRuns = 3;
constexpr double kStallGoal = 50;
constexpr double kRowsSlackGoal = 300;
// A scenario that has not ended by then is reported as such.
constexpr int kGiveUp = 300000;
// Stalls at least this long are listed in the details.
constexpr double kListedStall = 20;

// The word typed: a name word the scale data set's establishments carry
// (a few hundred to a few thousand of the 200 000 contain it).
const QString kTyped = QStringLiteral("CAVALCANTE");

// A search window whose list follows its search box.
struct ListWindow
{
    QString name;
    // The list's key column, for comparing the rows shown with the statement's.
    QString keyField;
    // What the operator types into the box.
    QString typed;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<Query *(QWidget *)> list;
    // objectName of the search box.
    QString box;
};

template<typename W>
ListWindow listWindow(const QString &name, Query W::*list, const QString &keyField,
                      const QString &box = QStringLiteral("edtBusca"))
{
    return {name,
            keyField,
            QProcessEnvironment::systemEnvironment().value(QStringLiteral("QZ_BENCH_TYPED"), kTyped),
            [] { return std::make_unique<W>(); },
            [list](QWidget *w) { return &(static_cast<W *>(w)->*list); },
            box};
}

// The windows benchmarked; QZ_BENCH_WINDOWS (names separated by commas)
// keeps some of them.
std::vector<ListWindow> windows()
{
    std::vector<ListWindow> todas = {
        listWindow<TfrmPesqServico>(QStringLiteral("TfrmPesqServico"), &TfrmPesqServico::zqContribuinte,
                                    QStringLiteral("SERVICO_CODIGO")),
        listWindow<TfrmPesqEmpresa>(QStringLiteral("TfrmPesqEmpresa"), &TfrmPesqEmpresa::zqContribuinte,
                                    QStringLiteral("CLIENTE_CODIGO")),
        listWindow<TfrmLocalizaEmpresa>(QStringLiteral("TfrmLocalizaEmpresa"),
                                        &TfrmLocalizaEmpresa::zqContribuinte,
                                        QStringLiteral("CLIENTE_CODIGO")),
        listWindow<TfrmPesqBoleto>(QStringLiteral("TfrmPesqBoleto"), &TfrmPesqBoleto::zqBoleto,
                                   QStringLiteral("idServicoBoleto")),
        listWindow<TfrmPesqPrefeitura>(QStringLiteral("TfrmPesqPrefeitura"),
                                       &TfrmPesqPrefeitura::zqPrefeitura, QStringLiteral("cnpj"),
                                       QStringLiteral("edit_busca_nome")),
    };
    const QStringList quais
        = qEnvironmentVariable("QZ_BENCH_WINDOWS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (quais.isEmpty())
        return todas;
    std::vector<ListWindow> escolhidas;
    for (ListWindow &w : todas)
        if (quais.contains(w.name))
            escolhidas.push_back(std::move(w));
    return escolhidas;
}

// The list of a window that shows a query.
SearchList *searchListOf(QWidget *window, Query *query)
{
    for (SearchList *list : window->findChildren<SearchList *>())
        if (list->query() == query)
            return list;
    return nullptr;
}

struct Stall
{
    QString phase;
    // Start, in ms from the first key.
    double at;
    double msecs;
};

struct Outcome
{
    bool ended = false;
    bool active = false;
    int rows = 0;
    double keyToRows = -1;
    double keyToPaint = -1;
    double worstStall = 0;
    QString worstPhase;
    QVector<Stall> stalls;
    // What happened when, in ms from the first key.
    QStringList timeline;
    QString statement;
    Bench::Binds binds;
    QStringList firstKeys;
};

// Paint events of the list's grid while the rows are shown.
class PaintWatch : public QObject
{
public:
    std::function<void()> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && painted)
            painted();
        return QObject::eventFilter(watched, event);
    }
};

// One scenario: the word typed key by key, its rows awaited and watched;
// then, when `empty`, the box emptied (select all, Backspace) and those rows
// awaited and watched. Everything is driven by timers on the event loop.
Outcome typeInto(QWidget *window, Query *query, const QString &text, bool empty, const QString &keyField,
                 const QString &boxName)
{
    Outcome out;
    auto *box = window->findChild<QLineEdit *>(boxName);
    SearchList *list = searchListOf(window, query);
    if (!box || !list) {
        std::fprintf(stderr, "%s: no search box %s or no list for its query\n",
                     qPrintable(window->objectName()), qPrintable(boxName));
        return out;
    }
    auto *grid = qobject_cast<QTableView *>(list->parent());

    struct Segment
    {
        QString label;
        std::vector<std::function<void()>> keys;
        int watch;
    };
    std::vector<Segment> segments;
    {
        Segment word {QStringLiteral("word"), {}, empty ? kBeforeEmptying : kWatchAfterRows};
        for (const QChar ch : text)
            word.keys.push_back([box, ch] {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            });
        segments.push_back(std::move(word));
    }
    if (empty)
        segments.push_back({QStringLiteral("emptied"),
                            {[box] {
                                box->selectAll();
                                QTest::keyClick(box, Qt::Key_Backspace);
                            }},
                            kWatchAfterRows});

    enum class Step { Typing, Waiting, Shown, Done };
    Step step = Step::Typing;
    std::size_t segment = 0;
    std::size_t key = 0;
    double lastKey = 0;
    bool painted = false;
    QString phase = segments[0].label + QStringLiteral(": typing");

    QEventLoop loop;
    QObject context;
    QElapsedTimer clock;
    auto now = [&clock] { return double(clock.nsecsElapsed()) / 1e6; };
    auto note = [&](const QString &what) {
        out.timeline << QStringLiteral("%1 %2").arg(what).arg(now(), 0, 'f', 0);
    };

    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    keys.setInterval(kKeyInterval);
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(kProbeInterval);
    QTimer giveUp;
    giveUp.setSingleShot(true);

    auto finish = [&] {
        step = Step::Done;
        keys.stop();
        probe.stop();
        giveUp.stop();
        loop.quit();
    };

    // The rows are shown once the typing pause has passed and no search runs.
    auto checkShown = [&] {
        if (step != Step::Waiting || list->busy() || query->isSearching())
            return;
        const Segment &s = segments[segment];
        out.keyToRows = now() - lastKey;
        out.active = query->isActive();
        out.rows = out.active ? query->recordCount() : 0;
        note(QStringLiteral("%1: rows shown (%2)")
                 .arg(s.label, out.active ? QString::number(out.rows) : QStringLiteral("list closed")));
        step = Step::Shown;
        phase = s.label + QStringLiteral(": rows shown");
        painted = false;
        out.keyToPaint = -1;
        QTimer::singleShot(s.watch, &context, [&] {
            if (step != Step::Shown)
                return;
            if (segment + 1 < segments.size()) {
                ++segment;
                key = 0;
                step = Step::Typing;
                phase = segments[segment].label + QStringLiteral(": typing");
                keys.start();
            } else {
                finish();
            }
        });
    };

    QObject::connect(&keys, &QTimer::timeout, &context, [&] {
        if (step != Step::Typing)
            return;
        const Segment &s = segments[segment];
        const bool last = key + 1 == s.keys.size();
        if (key == 0)
            note(s.label + QStringLiteral(": first key"));
        if (last) {
            lastKey = now();
            note(s.label + QStringLiteral(": last key"));
            step = Step::Waiting;
            phase = s.label + QStringLiteral(": pause + search");
            keys.stop();
        }
        s.keys[key++]();
        if (last)
            checkShown();
    });

    double lastTick = 0;
    QString tickPhase = phase;
    QObject::connect(&probe, &QTimer::timeout, &context, [&] {
        const double t = now();
        const double late = t - lastTick - kProbeInterval;
        const QString where = tickPhase == phase ? phase : tickPhase + QStringLiteral(" → ") + phase;
        if (late > out.worstStall) {
            out.worstStall = late;
            out.worstPhase = where;
        }
        if (late >= kListedStall)
            out.stalls.append({where, lastTick + kProbeInterval, late});
        lastTick = t;
        tickPhase = phase;
        checkShown();
    });

    QObject::connect(query, &Query::searchingChanged, &context, [&](bool searching) {
        note(searching ? QStringLiteral("search started") : QStringLiteral("search ended"));
        // A search superseded by the next one ends just before that one starts:
        // look once the handler that started it has returned.
        if (!searching)
            QMetaObject::invokeMethod(&context, checkShown, Qt::QueuedConnection);
    });

    PaintWatch watch;
    watch.painted = [&] {
        if (step == Step::Shown && !painted) {
            painted = true;
            out.keyToPaint = now() - lastKey;
            note(segments[segment].label + QStringLiteral(": grid painted"));
        }
    };
    if (grid)
        grid->viewport()->installEventFilter(&watch);

    QObject::connect(&giveUp, &QTimer::timeout, &context, [&] {
        note(QStringLiteral("gave up"));
        finish();
    });

    box->setFocus();
    clock.start();
    lastTick = now();
    probe.start();
    keys.start();
    giveUp.start(kGiveUp);
    loop.exec();
    if (grid)
        grid->viewport()->removeEventFilter(&watch);

    out.ended = out.keyToRows >= 0 && segment + 1 == segments.size() && step == Step::Done
        && out.timeline.filter(QStringLiteral("gave up")).isEmpty();
    out.statement = query->statement();
    out.binds = Bench::bindsOf(*query);
    if (query->isActive()) {
        const int k = query->fieldIndex(keyField);
        for (int r = 0; r < query->recordCount() && r < kComparedKeys; ++r)
            out.firstKeys << query->value(r, k).toString();
    }
    return out;
}

struct Line
{
    QString window;
    QString scenario;
    // One per run.
    std::vector<Outcome> outcomes;
    QVector<double> statementMs;
    // The statement with its rows kept as the list keeps them.
    QVector<double> keptMs;
    QStringList differences;

    QString rows() const
    {
        QStringList seen;
        for (const Outcome &o : outcomes) {
            const QString r = !o.ended ? QStringLiteral("not shown")
                : o.active             ? QString::number(o.rows)
                                       : QStringLiteral("closed");
            if (!seen.contains(r))
                seen << r;
        }
        return seen.join(QLatin1Char('/'));
    }
    bool ended() const
    {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome &o) { return o.ended; });
    }
    const Outcome &worst() const
    {
        return *std::max_element(outcomes.begin(), outcomes.end(), [](const Outcome &a, const Outcome &b) {
            return a.worstStall < b.worstStall;
        });
    }
    QVector<double> keyToRows() const
    {
        QVector<double> v;
        for (const Outcome &o : outcomes)
            v << o.keyToRows;
        return v;
    }
    QVector<double> keyToPaint() const
    {
        QVector<double> v;
        for (const Outcome &o : outcomes)
            if (o.keyToPaint >= 0)
                v << o.keyToPaint;
        return v;
    }
};

QString fixed(double v, int decimals = 0)
{
    return v < 0 ? QStringLiteral("-") : QString::number(v, 'f', decimals);
}

QString all(const QVector<double> &values)
{
    QStringList out;
    for (double v : values)
        out << fixed(v);
    return out.join(QLatin1Char(' '));
}

QString oneLine(QString sql)
{
    return sql.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

int runs()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QZ_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : kStatementRuns;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Bench::connectShared())
        return 2;
    BasicShell shell;
    ScriptedMessages messages;
    QSqlDatabase direct = Bench::ownConnection(QStringLiteral("bench-direct"));
    const int n = runs();

    const ConnectionSettings s = Bench::settings();
    std::printf(
        "Typing in the search windows, %s, %d cores, Qt %s, %s\n",
        qPrintable(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))),
        QThread::idealThreadCount(), qVersion(), qPrintable(QGuiApplication::platformName()));
    std::printf("Database %s:%d/%s: %s\n", qPrintable(s.host), s.port, qPrintable(s.database),
                qPrintable(Bench::dataSize()));
    std::printf(
        "One key every %d ms; probe timer %d ms; the window watched %d ms after the rows are shown.\n",
        kKeyInterval, kProbeInterval, kWatchAfterRows);
    std::printf(
        "Each scenario %d times in a new window, each time followed by one run of its statement alone.\n", n);
    std::printf("Before: %s (other work on the machine disturbs the figures).\n\n",
                qPrintable(Bench::loadAverage()));
    std::fflush(stdout);

    std::vector<Line> lines;
    for (const ListWindow &lw : windows()) {
        for (const bool empty : {false, true}) {
            Line line;
            line.window = lw.name;
            line.scenario = empty ? QStringLiteral("\"%1\", emptied").arg(lw.typed)
                                  : QStringLiteral("\"%1\"").arg(lw.typed);
            std::printf("%s %s ...\n", qPrintable(line.window), qPrintable(line.scenario));
            std::fflush(stdout);
            for (int run = 0; run < n; ++run) {
                Outcome o;
                {
                    std::unique_ptr<QWidget> window = lw.make();
                    Query *query = lw.list(window.get());
                    window->show();
                    if (!QTest::qWaitForWindowExposed(window.get()))
                        std::printf("  (the window was not exposed)\n");
                    o = typeInto(window.get(), query, lw.typed, empty, lw.keyField, lw.box);
                    Bench::printMessages(messages, line.window + QLatin1Char(' ') + line.scenario);
                }
                if (o.ended && o.active) {
                    const Bench::DirectRun alone
                        = Bench::runDirect(direct, o.statement, o.binds, lw.keyField, kComparedKeys);
                    if (!alone.ok) {
                        line.differences << QStringLiteral("statement failed: ") + alone.error;
                    } else {
                        line.statementMs << alone.msecs;
                        line.keptMs
                            << Bench::runDirect(direct, o.statement, o.binds, lw.keyField, 0, true).msecs;
                        if (alone.rows != o.rows || alone.firstKeys != o.firstKeys)
                            line.differences
                                << QStringLiteral("run %1: statement %2 rows, first keys %3; list %4 rows, "
                                                  "first keys %5")
                                       .arg(run + 1)
                                       .arg(alone.rows)
                                       .arg(alone.firstKeys.join(QLatin1Char(',')))
                                       .arg(o.rows)
                                       .arg(o.firstKeys.join(QLatin1Char(',')));
                    }
                }
                line.outcomes.push_back(std::move(o));
            }
            lines.push_back(std::move(line));
        }
    }

    std::printf("\n%-20s %-22s %7s %13s %15s  %-34s %17s %12s  %s\n", "window", "scenario", "rows",
                "statement ms", "worst stall ms", "(phase)", "last key→rows ms", "→painted ms", "goals");
    bool allMet = true;
    for (const Line &l : lines) {
        const Outcome &w = l.worst();
        const double statement = l.statementMs.isEmpty() ? -1 : Bench::median(l.statementMs);
        const double keyToRows = Bench::median(l.keyToRows());
        QStringList missed;
        if (w.worstStall > kStallGoal)
            missed << QStringLiteral("stall");
        if (!l.ended() || keyToRows > std::max(statement, 0.0) + kRowsSlackGoal)
            missed << QStringLiteral("rows late");
        if (!l.differences.isEmpty())
            missed << QStringLiteral("rows differ");
        allMet = allMet && missed.isEmpty();
        std::printf(
            "%-20s %-22s %7s %13s %15s  %-34s %17s %12s  %s\n", qPrintable(l.window), qPrintable(l.scenario),
            qPrintable(l.rows()), qPrintable(fixed(statement)), qPrintable(fixed(w.worstStall)),
            qPrintable(QLatin1Char('(') + w.worstPhase + QLatin1Char(')')), qPrintable(fixed(keyToRows)),
            qPrintable(l.keyToPaint().isEmpty() ? QStringLiteral("-") : fixed(Bench::median(l.keyToPaint()))),
            missed.isEmpty() ? "met" : qPrintable(QStringLiteral("MISSED: ") + missed.join(", ")));
    }
    std::printf(
        "\nGoals: worst stall at most %.0f ms; last key → rows within statement time + %.0f ms "
        "(a closed list: within %.0f ms); the rows shown equal the statement's (count and first %d keys).\n",
        kStallGoal, kRowsSlackGoal, kRowsSlackGoal, kComparedKeys);
    std::printf(
        "Statement time: the list's statement with its parameters, run alone on a separate connection "
        "(prepare, execute, every value of every row read), median of %d; last key → rows and → painted: "
        "median of %d; worst stall: the worst of all runs.\n",
        n, n);
    std::printf("%s\n", allMet ? "Every goal met." : "Some goals MISSED (see above).");
    std::printf("After: %s.\n", qPrintable(Bench::loadAverage()));

    std::printf("\nDetails (times in ms; timelines from the scenario's first key):\n");
    for (const Line &l : lines) {
        const Outcome &last = l.outcomes.back();
        std::printf("%s %s\n", qPrintable(l.window), qPrintable(l.scenario));
        std::printf("  statement: %s\n", qPrintable(oneLine(last.statement)));
        QStringList binds;
        for (const auto &[name, value] : last.binds)
            binds << QStringLiteral("%1=%2").arg(name, value.toString());
        std::printf("  parameters: %s\n", qPrintable(binds.join(QStringLiteral(", "))));
        if (!l.statementMs.isEmpty()) {
            std::printf("  same rows as the statement: %s\n",
                        l.differences.isEmpty()
                            ? "yes, every run"
                            : qPrintable(QStringLiteral("NO; ") + l.differences.join("; ")));
            std::printf("  statement alone: %s; with its rows kept as the list keeps them (RowSet): %s\n",
                        qPrintable(all(l.statementMs)), qPrintable(all(l.keptMs)));
        }
        std::printf("  last key → rows: %s\n", qPrintable(all(l.keyToRows())));
        for (std::size_t r = 0; r < l.outcomes.size(); ++r) {
            const Outcome &o = l.outcomes[r];
            std::printf("  run %zu: %s\n", r + 1, qPrintable(o.timeline.join(QStringLiteral("; "))));
            if (o.stalls.isEmpty())
                std::printf("    no stall of %.0f ms or more (worst %.0f ms)\n", kListedStall, o.worstStall);
            for (const Stall &st : o.stalls)
                std::printf("    stall %.0f ms at %.0f (%s)\n", st.msecs, st.at, qPrintable(st.phase));
        }
    }
    Bench::printMessages(messages, QStringLiteral("at the end"));
    return 0;
}
