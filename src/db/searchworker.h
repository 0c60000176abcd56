#pragma once

#include "db/connectionsettings.h"
#include "db/rowset.h"

#include <QObject>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// What a statement run in the background gave: its rows, or the server's error.
struct SearchResult
{
    quint64 ticket = 0;
    QSqlRecord record;
    RowSet rows;
    bool failed = false;
    QString errorText;
    QString errorCode;
};

// Runs one list's read-only statements on a thread and a database connection
// of its own (QtSql connections belong to one thread), so the window that
// asked keeps painting and taking keys while the server works.
//
// Only the latest request counts: starting a new one supersedes the one
// running, whose statement is cancelled on the server ("KILL QUERY" of the
// worker connection's id, sent from another connection) and whose rows are
// never delivered. A request still waiting for the thread is dropped.
class SearchWorker
{
public:
    using Binds = QVector<QPair<QString, QVariant>>;
    using Done = std::function<void(const std::shared_ptr<SearchResult> &)>;

    SearchWorker();
    // Cancels what runs and waits for the thread to end.
    ~SearchWorker();

    // Queues the statement; `done` runs on `receiver`'s thread once the rows
    // are all in (never for a superseded request, nor after `receiver` is
    // gone). Returns the request's ticket.
    quint64 start(QObject *receiver, const ConnectionSettings &settings, const QString &sql,
                  const Binds &binds, Done done);
    // Supersedes the running or waiting request without starting another.
    void cancel();
    // Opens the worker's connection ahead of the first request, so that the
    // first search of a window does not wait for it.
    void warmUp(const ConnectionSettings &settings);

    SearchWorker(const SearchWorker &) = delete;
    SearchWorker &operator=(const SearchWorker &) = delete;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    class Thread;
    std::unique_ptr<Thread> m_thread;
};
