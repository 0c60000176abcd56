#include "db/searchworker.h"

#include "db/connection.h"

#include <QMutex>
#include <QPointer>
#include <QRunnable>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The connection went away or was lost: reconnect once and try again.
const QStringList kConnectionLost = {QStringLiteral("2006"), QStringLiteral("2013")};
// Rows read between two looks at whether the request is still wanted.
constexpr int kRowsBetweenChecks = 2048;
// A result at least this large gives its transfer buffers back to the system
// once it is in, so a large list does not keep its peak size.
constexpr int kLargeResult = 20000;

std::atomic<quint64> nextTicket {0};
std::atomic<quint64> nextConnection {0};

bool sameServer(const ConnectionSettings &a, const ConnectionSettings &b)
{
    return a.host == b.host && a.port == b.port && a.database == b.database && a.user == b.user
        && a.password == b.password && connectOptions(a) == connectOptions(b);
}

QSqlDatabase openConnection(const QString &name, const ConnectionSettings &s, QString *error, QString *code)
{
    QSqlDatabase db = QSqlDatabase::contains(name)
        ? QSqlDatabase::database(name, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (!Connection::openWith(db, s)) {
        *error = db.lastError().text();
        *code = db.lastError().nativeErrorCode();
    }
    return db;
}

} // namespace

struct SearchWorker::Shared
{
    struct Job
    {
        quint64 ticket = 0;
        ConnectionSettings settings;
        QString sql;
        Binds binds;
        QPointer<QObject> receiver;
        Done done;
    };

    // Guards everything below; the canceller holds it while it sends its
    // KILL, so the worker cannot start its next statement in between.
    QMutex mutex;
    QWaitCondition wake;
    std::optional<Job> next;
    bool stopping = false;
    // The statement on the server now (0: none) and where it runs.
    quint64 running = 0;
    qulonglong connectionId = 0;
    // A KILL was sent to the connection: once its statement is back, the
    // worker leaves that connection for a new one, so a cancellation that
    // reached the server just after the statement ended can never hit the
    // next statement.
    bool killSent = false;
    ConnectionSettings connectedTo;

    // The request whose rows are wanted; any other is superseded.
    quint64 wanted = 0;

    // With the mutex held.
    bool supersededLocked(quint64 ticket) const { return wanted != ticket; }
    bool superseded(quint64 ticket)
    {
        QMutexLocker lock(&mutex);
        return wanted != ticket;
    }
};

namespace {

// Sends "KILL QUERY" for a worker's statement from a short-lived connection of
// its own, on the thread pool. Only a statement that is no longer wanted is
// ever cancelled.
class Canceller : public QRunnable
{
public:
    explicit Canceller(std::shared_ptr<SearchWorker::Shared> shared) : m_shared(std::move(shared)) { }

    void run() override
    {
        ConnectionSettings settings;
        {
            QMutexLocker lock(&m_shared->mutex);
            if (m_shared->running == 0 || !m_shared->supersededLocked(m_shared->running))
                return;
            settings = m_shared->connectedTo;
        }
        const QString name = QStringLiteral("qz-cancela-%1").arg(++nextConnection);
        {
            QString error, code;
            QSqlDatabase db = openConnection(name, settings, &error, &code);
            if (db.isOpen()) {
                QMutexLocker lock(&m_shared->mutex);
                if (m_shared->running != 0 && m_shared->supersededLocked(m_shared->running)) {
                    m_shared->killSent = true;
                    QSqlQuery kill(db);
                    kill.exec(QStringLiteral("KILL QUERY %1").arg(m_shared->connectionId));
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    std::shared_ptr<SearchWorker::Shared> m_shared;
};

} // namespace

class SearchWorker::Thread : public QThread
{
public:
    explicit Thread(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared)), m_name(QStringLiteral("qz-busca-%1").arg(++nextConnection))
    {
        setObjectName(QStringLiteral("busca"));
    }

protected:
    void run() override
    {
        for (;;) {
            Shared::Job job;
            {
                QMutexLocker lock(&m_shared->mutex);
                while (!m_shared->next && !m_shared->stopping)
                    m_shared->wake.wait(&m_shared->mutex);
                if (m_shared->stopping)
                    break;
                job = std::move(*m_shared->next);
                m_shared->next.reset();
            }
            if (job.sql.isEmpty()) {
                // Only the connection is wanted now.
                SearchResult ignored;
                connect(job.settings, ignored);
                continue;
            }
            if (m_shared->superseded(job.ticket))
                continue;
            std::shared_ptr<SearchResult> result = execute(job);
            if (!result || m_shared->superseded(job.ticket) || !job.receiver)
                continue;
            Done done = std::move(job.done);
            QMetaObject::invokeMethod(
                job.receiver.data(), [done, result] { done(result); }, Qt::QueuedConnection);
        }
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

private:
    bool connect(const ConnectionSettings &settings, SearchResult &result)
    {
        if (m_db.isOpen() && sameServer(m_settings, settings))
            return true;
        m_db = openConnection(m_name, settings, &result.errorText, &result.errorCode);
        m_settings = settings;
        if (!m_db.isOpen()) {
            result.failed = true;
            return false;
        }
        QSqlQuery id(m_db);
        qulonglong connectionId = 0;
        if (id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next())
            connectionId = id.value(0).toULongLong();
        QMutexLocker lock(&m_shared->mutex);
        m_shared->connectionId = connectionId;
        m_shared->connectedTo = settings;
        return true;
    }

    // A connection lost before or during the statement (a server restart, a
    // dropped link) is opened again and the statement tried once more.
    bool reconnect(const QSqlError &error, int attempt)
    {
        if (attempt > 0 || !kConnectionLost.contains(error.nativeErrorCode()))
            return false;
        m_db.close();
        return true;
    }

    void fail(SearchResult &result, const QSqlError &error)
    {
        result.failed = true;
        result.errorText = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (result.errorText.trimmed().isEmpty())
            result.errorText = QStringLiteral("Erro desconhecido do banco de dados.");
        result.errorCode = error.nativeErrorCode();
    }

    // Reads every row of the executed statement into `rows`; false when the
    // request was superseded meanwhile.
    bool readRows(QSqlQuery &q, RowSet &rows, quint64 ticket)
    {
        const int columns = q.record().count();
        QVector<QVariant> row(columns);
        int read = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                row[c] = q.value(c);
            rows.append(row);
            if (++read % kRowsBetweenChecks == 0 && m_shared->superseded(ticket))
                return false;
        }
        return true;
    }

    // The statement's rows, or nullptr when the request was superseded.
    std::shared_ptr<SearchResult> execute(const Shared::Job &job)
    {
        auto result = std::make_shared<SearchResult>();
        result->ticket = job.ticket;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!connect(job.settings, *result))
                return result;
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(job.sql)) {
                if (reconnect(q.lastError(), attempt))
                    continue;
                fail(*result, q.lastError());
                return result;
            }
            for (const auto &[name, value] : job.binds)
                q.bindValue(QLatin1Char(':') + name, value);
            {
                QMutexLocker lock(&m_shared->mutex);
                if (m_shared->supersededLocked(job.ticket))
                    return nullptr;
                m_shared->running = job.ticket;
            }
            const bool ok = q.exec();
            bool killed = false;
            {
                QMutexLocker lock(&m_shared->mutex);
                m_shared->running = 0;
                killed = m_shared->killSent;
                m_shared->killSent = false;
            }
            if (killed) {
                // Only a statement no longer wanted is ever cancelled.
                q.clear();
                m_db.close();
                return nullptr;
            }
            if (!ok) {
                if (m_shared->superseded(job.ticket))
                    return nullptr;
                if (reconnect(q.lastError(), attempt))
                    continue;
                fail(*result, q.lastError());
                return result;
            }
            result->record = q.record();
            result->rows = RowSet(result->record);
            result->rows.reserve(q.size());
            const bool complete = readRows(q, result->rows, job.ticket);
            if (!complete)
                return nullptr;
            if (q.lastError().isValid()) {
                if (m_shared->superseded(job.ticket))
                    return nullptr;
                fail(*result, q.lastError());
                return result;
            }
            result->rows.finish();
            const int read = result->rows.rowCount();
            q.finish();
            q.clear();
#if defined(__GLIBC__)
            if (read >= kLargeResult)
                malloc_trim(0);
#endif
            return result;
        }
        return result;
    }

    std::shared_ptr<Shared> m_shared;
    QString m_name;
    QSqlDatabase m_db;
    ConnectionSettings m_settings;
};

SearchWorker::SearchWorker() : m_shared(std::make_shared<Shared>())
{ }

SearchWorker::~SearchWorker()
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->stopping = true;
        m_shared->next.reset();
        m_shared->wanted = 0;
        m_shared->wake.wakeAll();
    }
    QThreadPool::globalInstance()->start(new Canceller(m_shared));
    m_thread->wait();
}

void SearchWorker::warmUp(const ConnectionSettings &settings)
{
    if (!m_thread) {
        m_thread = std::make_unique<Thread>(m_shared);
        m_thread->start();
    }
    QMutexLocker lock(&m_shared->mutex);
    if (m_shared->next)
        return;
    m_shared->next = Shared::Job {0, settings, QString(), {}, nullptr, {}};
    m_shared->wake.wakeAll();
}

quint64 SearchWorker::start(QObject *receiver, const ConnectionSettings &settings, const QString &sql,
                            const Binds &binds, Done done)
{
    if (!m_thread) {
        m_thread = std::make_unique<Thread>(m_shared);
        m_thread->start();
    }
    const quint64 ticket = ++nextTicket;
    bool cancelRunning = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->wanted = ticket;
        m_shared->next = Shared::Job {ticket, settings, sql, binds, receiver, std::move(done)};
        cancelRunning = m_shared->running != 0;
        m_shared->wake.wakeAll();
    }
    if (cancelRunning)
        QThreadPool::globalInstance()->start(new Canceller(m_shared));
    return ticket;
}

void SearchWorker::cancel()
{
    bool cancelRunning = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->wanted = 0;
        m_shared->next.reset();
        cancelRunning = m_shared->running != 0;
    }
    if (cancelRunning)
        QThreadPool::globalInstance()->start(new Canceller(m_shared));
}
