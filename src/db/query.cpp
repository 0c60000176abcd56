/*
 * Query holds a SQL statement built line by line, runs it on the shared connection and keeps the
 * whole result in memory, with a current row, a state (inactive, browse, edit or insert) and an
 * edit buffer. open and a plain refresh read synchronously through run; search, and refresh after
 * a search, hand the statement and its bound values to a SearchWorker and take the rows back in
 * searchDone, matched by ticket. Edits collect in m_buffer, with m_changed marking touched
 * columns, and post writes them with a generated update or insert on the statement's first from
 * table, keyed by its primary index. Every statement on the shared connection goes through
 * prepareShared and failedExec, which turn a dropped connection into a reopen or a message.
 */
#include "db/query.h"

#include "common/apperror.h"
#include "common/regional.h"
#include "db/connection.h"
#include "db/searchworker.h"

#include <QEventLoop>
#include <QTimer>

#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>

namespace {

// Named placeholders outside quoted literals: ":name" not preceded by another
// colon or a word character (so "10:30" and "::" are left alone).
QStringList placeholders(const QString &sql)
{
    QStringList names;
    // Holds the opening quote character while the scan is inside a literal, and is null outside
    // one.
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            // The same quote character closes the literal, and a backslash skips the next
            // character, so \' stays inside. A doubled quote ('') closes and at once reopens the
            // literal, so it also stays inside.
            if (c == quote)
                quote = QChar();
            else if (c == QLatin1Char('\\'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char(':'))
            continue;
        // A colon right after a letter, digit, underscore or another colon starts no placeholder:
        // in "10:30" it follows '0', and in "::" the second colon follows the first.
        if (i > 0
            && (sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == QLatin1Char(':')
                || sql.at(i - 1) == QLatin1Char('_')))
            continue;
        int j = i + 1;
        // The name runs over letters, digits and underscores; a lone colon (j == i + 1) yields no
        // name.
        while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
            ++j;
        if (j > i + 1) {
            const QString name = sql.mid(i + 1, j - i - 1);
            // Each name is listed once, compared without case, so :Cod and :cod used in one
            // statement are bound once.
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
        // Resume after the name, since the loop's ++i lands on j. Example: in "a = :cod and b" the
        // colon finds j just past 'd', and the scan goes on from the space.
        i = j - 1;
    }
    return names;
}

// Backquoted identifier with any backquote inside doubled: a`b becomes `a``b`.
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

DbError errorOf(const QSqlQuery &q)
{
    const QSqlError err = q.lastError();
    // The server's own message is preferred to the driver's combined text, and an all-blank
    // message is replaced, so the error is never empty. The native code is kept for
    // Connection::isLost.
    QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
    if (text.trimmed().isEmpty())
        text = QStringLiteral("Erro desconhecido do banco de dados.");
    return DbError(text, err.nativeErrorCode());
}

// "`a` = :k0 and `b` = :k1": the row's key as a condition.
QString keyCondition(const QStringList &keys)
{
    QStringList where;
    for (int k = 0; k < keys.size(); ++k)
        where << quoted(keys[k]) + QStringLiteral(" = :k%1").arg(k);
    return where.join(QStringLiteral(" and "));
}

void bindKeys(QSqlQuery &q, const QVector<QVariant> &keyValues)
{
    // Binds :k0, :k1, ... in order; keyValues must line up with the keys given to keyCondition.
    for (int k = 0; k < keyValues.size(); ++k)
        q.bindValue(QStringLiteral(":k%1").arg(k), keyValues[k]);
}

// Shown when the connection drops: the first for a write outside a transaction, whose outcome is
// unknown, the second inside a transaction, which is reported as wholly lost.
const QString kLostWriting = QStringLiteral(
    "A conexão com o banco de dados caiu durante a gravação. Confira se a alteração foi gravada antes de repeti-la; a conexão será refeita na próxima ação.");
const QString kLostInTransaction = QStringLiteral(
    "A conexão com o banco de dados caiu no meio da operação e nada dela foi gravado. Repita a operação.");

// A statement prepared on the shared connection. The first statement after
// the server dropped the connection fails here, before anything ran: the
// connection is opened again and the statement prepared once more. Inside a
// transaction the drop has lost what the transaction wrote, so it is
// reported instead.
QSqlQuery prepareShared(const QString &sql)
{
    Connection &conn = Connection::shared();
    // ensureOpen runs first; it is the prepare below that reveals a connection the server has
    // already closed.
    conn.ensureOpen();
    {
        // The first attempt is scoped so that its QSqlQuery is gone before the connection is
        // opened again.
        QSqlQuery q(conn.database());
        if (q.prepare(sql))
            return q;
        const DbError error = errorOf(q);
        // Any other prepare error, such as a syntax error, is thrown unchanged.
        if (!Connection::isLost(error.nativeCode()))
            throw error;
        // The transaction flag is read before lost() is called, and it decides between reopening
        // and reporting.
        const bool inTransaction = conn.inTransaction();
        conn.lost();
        if (inTransaction)
            throw DbError(kLostInTransaction, error.nativeCode());
    }
    // Reached only outside a transaction: reopen and prepare once more; a second failure is thrown
    // as it is, with no further retry.
    conn.open();
    QSqlQuery q(conn.database());
    if (!q.prepare(sql))
        throw errorOf(q);
    return q;
}

// A statement that failed while running. A lost connection is closed so
// that the next action opens it again; a write is never run again on its
// own, since the server may have done it before the answer was lost.
DbError failedExec(const QSqlQuery &q)
{
    const DbError error = errorOf(q);
    // Errors that are not a lost connection pass through untouched.
    if (!Connection::isLost(error.nativeCode()))
        return error;
    Connection &conn = Connection::shared();
    const bool inTransaction = conn.inTransaction();
    // The shared connection is marked lost; the message chosen tells the user whether the change
    // may already be stored.
    conn.lost();
    return DbError(inTransaction ? kLostInTransaction : kLostWriting, error.nativeCode());
}

// Column types that hold text: coerce turns any value written to them into a QString.
bool isTextType(QMetaType type)
{
    return type.id() == QMetaType::QString || type.id() == QMetaType::QByteArray
        || type.id() == QMetaType::QChar;
}

} // namespace

Query::Query(QObject *parent) : QObject(parent)
{ }

Query::~Query() = default;

namespace {
// Process-wide handler for failed background searches, used by searchDone when a query has no
// handler of its own. Being a function-local static, it exists before the first setter call.
Query::ErrorHandler &defaultSearchError()
{
    static Query::ErrorHandler handler;
    return handler;
}
} // namespace

void Query::setDefaultSearchErrorHandler(ErrorHandler handler)
{
    defaultSearchError() = std::move(handler);
}

// ---- statement -------------------------------------------------------------

void Query::clearSql()
{
    // Changing the statement closes the query first, so the rows held always come from the current
    // statement.
    close();
    m_lines.clear();
}

void Query::addSql(const QString &line)
{
    close();
    m_lines << line;
}

void Query::setSql(const QString &statement)
{
    close();
    m_lines = QStringList {statement};
}

// Names come from the assembled statement, each once, in order of first use.
QStringList Query::paramNames() const
{
    return placeholders(statement());
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Parameters are kept under lowercase names, so setParam("Cod") reaches :cod. A value set for
    // a name the statement lacks is kept, and run never binds it.
    m_params.insert(name.toLower(), value);
}

QVariant Query::param(const QString &name) const
{
    // An unset parameter reads as an invalid QVariant, and run binds that same value for a
    // placeholder nobody set.
    return m_params.value(name.toLower());
}

// ---- running ---------------------------------------------------------------

void Query::run(bool returnsRows)
{
    // The statement is assembled and scanned again on each run, so lines added since the last run
    // are bound too.
    const QString sql = statement();
    const QStringList names = placeholders(sql);
    // execute prepares afresh on each call, so a retry gets a statement on the reopened
    // connection; every placeholder is bound, those never set with an invalid QVariant.
    auto execute = [&](QSqlQuery &q) {
        q = prepareShared(sql);
        // Forward-only: the rows are copied out once below and the QSqlQuery is never revisited.
        q.setForwardOnly(true);
        for (const QString &name : names)
            q.bindValue(QLatin1Char(':') + name, m_params.value(name.toLower()));
        return q.exec();
    };
    QSqlQuery q;
    if (!execute(q)) {
        // A list read when the connection dropped is read once more on a new
        // one; anything that writes is not.
        const bool retry = returnsRows && Connection::isLost(errorOf(q).nativeCode())
            && !Connection::shared().inTransaction();
        // Only reads outside a transaction are tried again: lost() drops the connection so that
        // prepareShared in execute opens it anew. Example: an open() on a connection the server
        // timed out runs twice and succeeds, while an execSql update fails with kLostWriting from
        // failedExec.
        if (retry)
            Connection::shared().lost();
        // When the retry fails as well, failedExec reports that second failure.
        if (!retry || !execute(q))
            throw failedExec(q);
    }

    // Row count and insert id are kept for every statement, read or write.
    m_rowsAffected = q.numRowsAffected();
    m_lastInsertId = q.lastInsertId();
    if (!returnsRows)
        return;

    // adopt replaces the columns and starts an empty row set before the rows are filled in.
    adopt(q.record());
    const int columns = m_record.count();
    QVector<QVariant> row(columns);
    // Each row is filled column by column and then appended.
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            row[i] = q.value(i);
        m_rows.append(row);
    }
    // A row the driver could not read ends the loop as if the rows were all
    // in: say so instead of showing a shortened list.
    if (q.lastError().isValid()) {
        // The error is taken first; adopt then empties the rows read so far, so no shortened
        // result stays behind.
        const DbError error = errorOf(q);
        adopt(m_record);
        throw error;
    }
    m_rows.finish();
}

// A result's columns become the query's; its rows start empty.
void Query::adopt(const QSqlRecord &record)
{
    // The name index is lowercased, so field lookups ignore case; when two columns share a
    // lowercased name, the later one wins.
    m_record = record;
    m_fieldIndex.clear();
    for (int i = 0; i < m_record.count(); ++i)
        m_fieldIndex.insert(m_record.fieldName(i).toLower(), i);
    m_rows = RowSet(m_record);
}

void Query::open()
{
    // A background search in progress is abandoned and m_searched cleared, so a later refresh
    // reads synchronously instead of searching again.
    stopSearch();
    m_searched = false;
    if (isActive())
        close();
    // A failure in run throws before the state becomes Browse, so afterOpen handlers do not run.
    run(true);
    setState(State::Browse);
    Q_EMIT rowsReset();
    // The first row becomes current, or none for an empty result; bof is set after setCurrent,
    // which clears it when a row exists.
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    m_bof = true;
    fire(m_afterOpen);
}

void Query::execSql()
{
    // Runs without reading rows: state, rows and current row stay as they are, and only the
    // affected count and insert id change.
    run(false);
}

void Query::close()
{
    // stopSearch runs even on an inactive query, so closing always abandons a pending search.
    stopSearch();
    if (m_state == State::Inactive)
        return;
    m_rows.clear();
    m_buffer.clear();
    m_changed.clear();
    m_current = -1;
    m_eof = m_bof = true;
    // The signals follow the state change, so listeners see the query already inactive and empty.
    setState(State::Inactive);
    Q_EMIT rowsReset();
    Q_EMIT currentChanged();
}

void Query::refresh()
{
    // After a background search, refresh searches again in the background and keeps the current
    // row by its key.
    if (m_searched) {
        startSearch(true);
        return;
    }
    if (!isActive()) {
        open();
        return;
    }
    // The current row's key is taken before anything changes, to find the same record among the
    // new rows. A key field missing from the result shortens keyValues, and rowWithKey then finds
    // nothing.
    const QStringList keys = keyFields();
    QVector<QVariant> keyValues;
    if (m_current >= 0)
        for (const QString &k : keys)
            if (hasField(k))
                keyValues << value(k);
    const int position = m_current;
    // A pending edit is discarded, not posted.
    if (isEditing())
        cancel();
    run(true);
    Q_EMIT rowsReset();
    int target = rowWithKey(keys, keyValues);
    // Fallback: the old position, clamped. Example: row 7 with 5 new rows lands on 4, row 2 of 10
    // stays 2, and no current row (-1) becomes 0.
    if (target < 0 && !m_rows.isEmpty())
        target = std::clamp(position, 0, recordCount() - 1);
    setCurrent(target);
}

int Query::rowWithKey(const QStringList &keys, const QVector<QVariant> &keyValues) const
{
    // No key taken, or only part of it, means no match; every key field must also be a result
    // column.
    if (keyValues.isEmpty() || keyValues.size() != keys.size())
        return -1;
    QVector<int> columns;
    for (const QString &k : keys) {
        const int c = fieldIndex(k);
        if (c < 0)
            return -1;
        columns << c;
    }
    for (int r = 0; r < recordCount(); ++r) {
        bool same = true;
        for (int k = 0; k < keys.size() && same; ++k)
            same = m_rows.value(r, columns[k]) == keyValues[k];
        if (same)
            return r;
    }
    return -1;
}

// ---- searching in the background ---------------------------------------------

void Query::search()
{
    startSearch(false);
}

// Creates the worker if needed and hands it the shared connection's settings through warmUp, ahead
// of any search.
void Query::prepareSearch()
{
    if (!m_worker)
        m_worker = std::make_unique<SearchWorker>();
    m_worker->warmUp(Connection::shared().settings());
}

void Query::startSearch(bool keepCurrent)
{
    // Keeping the row applies only to a refresh of an active query with a current row. The key is
    // taken now, before cancel or the new rows change anything; a key with a field missing from
    // the result is dropped, leaving only the position fallback.
    m_keepCurrent = keepCurrent && isActive() && m_current >= 0;
    m_keepKey.clear();
    m_keepPosition = m_current;
    if (m_keepCurrent) {
        const QStringList keys = keyFields();
        for (const QString &k : keys)
            if (hasField(k))
                m_keepKey << value(k);
        if (m_keepKey.size() != keys.size())
            m_keepKey.clear();
    }
    if (isEditing())
        cancel();
    if (!m_worker)
        m_worker = std::make_unique<SearchWorker>();
    const QString sql = statement();
    SearchWorker::Binds binds;
    // Values are taken from m_params now, so setParam calls after the start do not reach this
    // search.
    for (const QString &name : placeholders(sql))
        binds.append({name, m_params.value(name.toLower())});
    // Set before the start, so that refresh keeps to the background path even while this search
    // runs.
    m_searched = true;
    // The ticket ties the answer to this request: searchDone drops any result with another ticket,
    // such as one from an earlier search this one overtook.
    m_ticket = m_worker->start(this, Connection::shared().settings(), sql, binds,
                               [this](const std::shared_ptr<SearchResult> &r) { searchDone(r); });
    setSearching(true);
}

void Query::searchDone(const std::shared_ptr<SearchResult> &result)
{
    // Results that arrive after stopSearch (m_searching false, ticket 0) or for an older ticket
    // are ignored.
    if (!m_searching || result->ticket != m_ticket)
        return;
    m_ticket = 0;
    // A failed search leaves the query inactive and empty and clears m_searched, so the next
    // refresh opens synchronously. The error goes to the query's handler, else the process-wide
    // one, else nowhere; nothing is thrown here.
    if (result->failed) {
        m_keepCurrent = false;
        m_searched = false;
        if (m_state != State::Inactive) {
            m_rows.clear();
            m_current = -1;
            m_eof = m_bof = true;
            setState(State::Inactive);
            Q_EMIT rowsReset();
            Q_EMIT currentChanged();
        }
        setSearching(false);
        const DbError error(result->errorText, result->errorCode);
        if (m_searchError)
            m_searchError(error);
        else if (defaultSearchError())
            defaultSearchError()(error);
        return;
    }
    const QStringList keys = m_keepCurrent ? keyFields() : QStringList();
    // Same column setup as adopt, but the rows arrive already read by the worker.
    m_record = result->record;
    m_fieldIndex.clear();
    for (int i = 0; i < m_record.count(); ++i)
        m_fieldIndex.insert(m_record.fieldName(i).toLower(), i);
    m_rows = std::move(result->rows);
    m_buffer.clear();
    m_changed.clear();
    setState(State::Browse);
    Q_EMIT rowsReset();
    int target = m_rows.isEmpty() ? -1 : 0;
    // A kept row is found by key among the new rows, else by its old position, clamped to the new
    // count.
    if (m_keepCurrent && !m_rows.isEmpty()) {
        target = rowWithKey(keys, m_keepKey);
        if (target < 0)
            target = std::clamp(m_keepPosition, 0, recordCount() - 1);
    }
    // afterOpen handlers run for a plain search, not for a refresh that kept the current row.
    const bool refreshing = m_keepCurrent;
    m_keepCurrent = false;
    setCurrent(target);
    m_bof = true;
    // searching turns false only after rows and current row are set, so a searchingChanged
    // listener such as waitForSearch sees the finished result.
    setSearching(false);
    if (!refreshing)
        fire(m_afterOpen);
}

void Query::stopSearch()
{
    if (!m_searching)
        return;
    // Clearing the ticket means a result already on its way is dropped in searchDone; m_searched
    // stays as it was.
    m_ticket = 0;
    m_keepCurrent = false;
    if (m_worker)
        m_worker->cancel();
    setSearching(false);
}

void Query::setSearching(bool searching)
{
    // searchingChanged is emitted only on a real change.
    if (m_searching == searching)
        return;
    m_searching = searching;
    Q_EMIT searchingChanged(searching);
}

bool Query::waitForSearch(int msecs)
{
    if (!m_searching)
        return true;
    // A local event loop runs until searchingChanged(false) or the time limit, holding back user
    // input meanwhile. A negative msecs waits with no limit; a false result means the limit passed
    // first.
    QEventLoop loop;
    connect(this, &Query::searchingChanged, &loop, [&loop](bool searching) {
        if (!searching)
            loop.quit();
    });
    QTimer limit;
    if (msecs >= 0) {
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(msecs);
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !m_searching;
}

// ---- rows ------------------------------------------------------------------

void Query::setCurrent(int row, bool notify)
{
    // bof and eof are both true only when no row is current; the moves below set one of them
    // afterwards to mark an edge.
    m_current = row;
    m_eof = row < 0;
    m_bof = row < 0;
    if (notify)
        Q_EMIT currentChanged();
}

void Query::first()
{
    // Each move posts a pending edit first; if the post throws, the move does not happen.
    if (isEditing())
        post();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    m_bof = true;
}

void Query::last()
{
    if (isEditing())
        post();
    // With no rows, recordCount() - 1 is -1, so no row becomes current.
    setCurrent(recordCount() - 1);
    m_eof = true;
}

void Query::next()
{
    if (isEditing())
        post();
    // At the last row next stays put and only sets eof, as prior only sets bof at the first.
    if (m_current + 1 < recordCount()) {
        setCurrent(m_current + 1);
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    if (isEditing())
        post();
    if (m_current > 0) {
        setCurrent(m_current - 1);
    } else {
        m_bof = true;
    }
}

void Query::moveTo(int row)
{
    // Rows out of range and the current row are ignored, so a no-op move posts nothing.
    if (row < 0 || row >= recordCount() || row == m_current)
        return;
    if (isEditing())
        post();
    setCurrent(row);
}

bool Query::locate(const QString &field, const QVariant &wanted)
{
    const int col = requireField(field);
    for (int r = 0; r < recordCount(); ++r) {
        const QVariant v = m_rows.value(r, col);
        // Values are compared as text, so an int 5 matches "5"; null matches only null. The
        // pending edit is posted, and the row moves, only once a match is found, the first from
        // the top.
        const bool match = (v.isNull() && wanted.isNull())
            || (!v.isNull() && !wanted.isNull() && v.toString() == wanted.toString());
        if (match) {
            if (isEditing())
                post();
            setCurrent(r);
            return true;
        }
    }
    return false;
}

// ---- fields ----------------------------------------------------------------

QStringList Query::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_record.count(); ++i)
        names << m_record.fieldName(i);
    return names;
}

int Query::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

int Query::requireField(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(QStringLiteral("Campo '%1' não encontrado.").arg(field));
    return col;
}

QMetaType Query::fieldType(const QString &name) const
{
    return m_record.field(requireField(name)).metaType();
}

QVariant Query::value(const QString &field) const
{
    // Reading a field of an inactive query is an error, unlike an open query with no current row,
    // which reads null.
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("A consulta não está aberta (campo '%1').").arg(field));
    const int col = requireField(field);
    // While editing or inserting, fields read from the buffer, so unsaved values show.
    if (isEditing())
        return m_buffer.value(col);
    if (m_current < 0)
        return {};
    return m_rows.value(m_current, col);
}

QVariant Query::value(int row, int column) const
{
    // Out of range reads null. Only an Edit buffer stands in for its row; an Insert buffer belongs
    // to no stored row and is not returned here.
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return {};
    if (row == m_current && m_state == State::Edit)
        return m_buffer.value(column);
    return m_rows.value(row, column);
}

QString Query::text(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Regional::kDateFormat);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(Regional::kDateTimeFormat);
    return v.toString();
}

int Query::intValue(const QString &field) const
{
    return value(field).toInt();
}

qlonglong Query::int64Value(const QString &field) const
{
    return value(field).toLongLong();
}

double Query::doubleValue(const QString &field) const
{
    return value(field).toDouble();
}

QDate Query::date(const QString &field) const
{
    const QVariant v = value(field);
    // A date time column read as a date drops the time part.
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Query::dateTime(const QString &field) const
{
    return value(field).toDateTime();
}

QString Query::yesNo(const QString &field) const
{
    const QVariant v = value(field);
    // A null field reads "N"; any other value reads as its text as stored.
    return v.isNull() ? QStringLiteral("N") : v.toString();
}

QVariant Query::coerce(int column, const QVariant &v) const
{
    // Turns a value typed by the user into the column's type. Text columns take any value as its
    // text, and null stays null.
    const QMetaType type = m_record.field(column).metaType();
    if (v.isNull() || isTextType(type))
        return v.isNull() ? QVariant() : QVariant(v.toString());
    // Only strings are parsed; other values are kept as given. A blank string means null for a
    // column that is not text.
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return {};
        switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            // Integer columns take whole decimal numbers: "12" gives 12, while "12,5" raises
            // ConversionError.
            bool ok = false;
            const qlonglong n = s.toLongLong(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(s));
            return n;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            // Typed numbers in the section's regional format ("1.234,50").
            const std::optional<double> d = Regional::parseNumber(s);
            if (!d)
                throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido.").arg(s));
            return *d;
        }
        case QMetaType::QDate: {
            const QDate d = QDate::fromString(s, Regional::kDateFormat);
            if (!d.isValid())
                throw ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(s));
            return d;
        }
        case QMetaType::QDateTime: {
            QDateTime dt = QDateTime::fromString(s, Regional::kDateTimeFormat);
            // Text in the date format alone is accepted for a date time column, as that day at
            // 00:00.
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(s, Regional::kDateFormat), QTime(0, 0));
            if (!dt.isValid())
                throw ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(s));
            return dt;
        }
        // Other column types keep the trimmed text.
        default: return s;
        }
    }
    return v;
}

bool Query::differs(const QString &field, const QVariant &v) const
{
    // Tells whether writing v would change the field. Text that does not convert counts as a
    // change, and setValue would then raise the ConversionError.
    const int col = requireField(field);
    QVariant converted;
    try {
        converted = coerce(col, v);
    } catch (const ConversionError &) {
        return true;
    }
    const QVariant current = value(field);
    // The isNull test keeps a null and a non-null value apart even where QVariant equality would
    // not.
    return current.isNull() != converted.isNull() || current != converted;
}

void Query::setValue(const QString &field, const QVariant &v)
{
    // Outside an edit this throws; the value is converted before anything changes, so a bad value
    // leaves the buffer untouched.
    checkEditing("alterar um campo");
    const int col = requireField(field);
    const QVariant converted = coerce(col, v);
    const QVariant &old = m_buffer[col];
    // An unchanged value neither marks the column nor emits fieldChanged, so m_changed holds only
    // columns set to a different value at least once.
    if (old.isNull() == converted.isNull() && old == converted)
        return;
    m_buffer[col] = converted;
    m_changed.insert(col);
    Q_EMIT fieldChanged(m_record.fieldName(col));
}

// ---- editing ---------------------------------------------------------------

void Query::checkEditing(const char *what) const
{
    if (!isEditing())
        throw DbError(
            QStringLiteral("Não é possível %1: o registro não está em edição.").arg(QLatin1String(what)));
}

void Query::setState(State s)
{
    // stateChanged is emitted only on a real change.
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

void Query::insert()
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("A consulta não está aberta."));
    // A pending edit is posted first; the new row starts all null, and the current row stays as it
    // was, since postInsert places the new row after it.
    if (isEditing())
        post();
    m_buffer = QVector<QVariant>(fieldCount());
    m_changed.clear();
    setState(State::Insert);
    Q_EMIT currentChanged();
    fire(m_afterInsert);
}

void Query::edit()
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("A consulta não está aberta."));
    // edit while already editing or inserting changes nothing.
    if (isEditing())
        return;
    if (m_current < 0) {
        // Editing an empty result starts a new row, as the old data layer did.
        insert();
        return;
    }
    // The buffer starts as the stored row; the stored row changes only when post succeeds.
    m_buffer = m_rows.row(m_current);
    m_changed.clear();
    setState(State::Edit);
}

void Query::cancel()
{
    if (!isEditing())
        return;
    m_buffer.clear();
    m_changed.clear();
    setState(State::Browse);
    Q_EMIT currentChanged();
}

void Query::post()
{
    checkEditing("gravar");
    // beforePost handlers run first, and one that throws stops the post. If the write throws, the
    // state stays Edit or Insert with the buffer intact, so it can be corrected and posted again.
    fire(m_beforePost);
    if (m_state == State::Edit)
        postUpdate();
    else
        postInsert();
    // m_posts counts successful posts, which undoPost compares to tell whether the write happened.
    ++m_posts;
    m_buffer.clear();
    m_changed.clear();
    setState(State::Browse);
    Q_EMIT currentChanged();
}

Query::PendingEdit Query::pendingEdit() const
{
    // A snapshot of the edit for undoPost. For an Edit the stored row is copied too, since a
    // successful post overwrites it.
    PendingEdit p;
    p.state = m_state;
    p.current = m_current;
    p.eof = m_eof;
    p.bof = m_bof;
    p.buffer = m_buffer;
    p.changed = m_changed;
    if (m_state == State::Edit && m_current >= 0)
        p.storedRow = m_rows.row(m_current);
    p.lastInsertId = m_lastInsertId;
    p.posts = m_posts;
    return p;
}

void Query::undoPost(const PendingEdit &before)
{
    // Only a snapshot taken while editing or inserting can be restored, and not onto an inactive
    // query.
    if (before.state != State::Edit && before.state != State::Insert)
        return;
    if (m_state == State::Inactive)
        return;
    // A changed post count means the write went through and the rows in memory hold it: an
    // inserted row, current after postInsert, is removed, and an updated row gets its stored
    // values back.
    if (m_posts != before.posts) {
        // The post went through: the row it wrote is gone with the rollback.
        if (before.state == State::Insert) {
            if (m_current >= 0 && m_current < recordCount())
                m_rows.remove(m_current);
        } else if (before.current >= 0 && before.current < recordCount()) {
            m_rows.replace(before.current, before.storedRow);
        }
        m_posts = before.posts;
    }
    // Then the edit itself comes back with its buffer and changed columns, so it can be posted
    // again.
    m_current = before.current;
    m_eof = before.eof;
    m_bof = before.bof;
    m_buffer = before.buffer;
    m_changed = before.changed;
    m_lastInsertId = before.lastInsertId;
    setState(before.state);
    Q_EMIT rowsReset();
    Q_EMIT currentChanged();
}

QString Query::updateTable() const
{
    // The table to write is the word after the first " from " of a select, backquotes allowed.
    // Example: "select a, b from `cliente` c where ..." gives cliente; a statement not starting
    // with select gives an empty name, and post and remove then refuse.
    static const QRegularExpression from(QStringLiteral("^\\s*select\\s.*?\\sfrom\\s+`?(\\w+)`?"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const auto m = from.match(statement());
    return m.hasMatch() ? m.captured(1) : QString();
}

QStringList Query::keyFields() const
{
    // Key fields set on the query win over the table's primary index.
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    const QString table = updateTable();
    if (table.isEmpty())
        return {};
    // Primary keys are read once per table name for the whole process and shared by all queries; a
    // table with no primary key is not cached and is asked again next time.
    static QHash<QString, QStringList> cache;
    auto it = cache.find(table);
    if (it == cache.end()) {
        Connection::shared().ensureOpen();
        const QSqlIndex index = Connection::shared().database().primaryIndex(table);
        QStringList keys;
        for (int i = 0; i < index.count(); ++i)
            keys << index.fieldName(i);
        if (keys.isEmpty())
            return {};
        it = cache.insert(table, keys);
    }
    return *it;
}

void Query::postUpdate()
{
    // Nothing changed: no statement is sent and the stored row stays as it was.
    if (m_changed.isEmpty()) {
        return;
    }
    const QString table = updateTable();
    const QStringList keys = keyFields();
    if (table.isEmpty() || keys.isEmpty())
        throw DbError(
            QStringLiteral("Não foi possível determinar a tabela e a chave para gravar o registro."));
    QStringList sets;
    // Columns go in ascending order, each value bound as :v<column>.
    QList<int> cols(m_changed.begin(), m_changed.end());
    std::sort(cols.begin(), cols.end());
    for (int c : cols)
        sets << quoted(m_record.fieldName(c)) + QStringLiteral(" = :v%1").arg(c);
    QSqlQuery q = prepareShared(QStringLiteral("update %1 set %2 where %3")
                                    .arg(quoted(table), sets.join(QStringLiteral(", ")), keyCondition(keys)));
    for (int c : cols)
        q.bindValue(QStringLiteral(":v%1").arg(c), m_buffer[c]);
    // Key values come from the stored row, not the buffer, so an update that changes a key column
    // still finds the record by its old key.
    bindKeys(q, currentKeyValues(keys));
    if (!q.exec())
        throw failedExec(q);
    // After the write, the stored row takes the whole buffer.
    m_rows.replace(m_current, m_buffer);
}

QVector<QVariant> Query::readRowByKey(const QString &table, const QStringList &keys,
                                      const QVector<QVariant> &keyValues) const
{
    // Selects the result's columns by name from the table, so the row read back has the same
    // column order as m_rows; no matching row gives an empty vector.
    QStringList columns;
    for (int i = 0; i < m_record.count(); ++i)
        columns << quoted(m_record.fieldName(i));
    QSqlQuery q
        = prepareShared(QStringLiteral("select %1 from %2 where %3")
                            .arg(columns.join(QStringLiteral(", ")), quoted(table), keyCondition(keys)));
    bindKeys(q, keyValues);
    if (!q.exec())
        throw failedExec(q);
    if (!q.next())
        return {};
    QVector<QVariant> row(m_record.count());
    for (int i = 0; i < m_record.count(); ++i)
        row[i] = q.value(i);
    return row;
}

void Query::postInsert()
{
    const QString table = updateTable();
    if (table.isEmpty())
        throw DbError(QStringLiteral("Não foi possível determinar a tabela para gravar o registro."));
    QList<int> cols;
    // Null columns are left out, so the server fills them with defaults or generated values; an
    // all-null buffer becomes "insert into t () values ()".
    for (int c = 0; c < m_buffer.size(); ++c)
        if (!m_buffer[c].isNull())
            cols << c;
    QStringList names, values;
    for (int c : cols) {
        names << quoted(m_record.fieldName(c));
        values << QStringLiteral(":v%1").arg(c);
    }
    const QString sql = cols.isEmpty()
        ? QStringLiteral("insert into %1 () values ()").arg(quoted(table))
        : QStringLiteral("insert into %1 (%2) values (%3)")
              .arg(quoted(table), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    QSqlQuery q = prepareShared(sql);
    for (int c : cols)
        q.bindValue(QStringLiteral(":v%1").arg(c), m_buffer[c]);
    if (!q.exec())
        throw failedExec(q);
    m_lastInsertId = q.lastInsertId();

    // Read the row back so that the key the server generated and the columns'
    // default values are what the window now shows.
    QVector<QVariant> row = m_buffer;
    const QStringList keys = keyFields();
    if (!keys.isEmpty()) {
        QVector<QVariant> keyValues;
        for (const QString &k : keys) {
            const int col = fieldIndex(k);
            // A key column left null takes the generated id only for a single-column key. Example:
            // id null and lastInsertId 57 reads back where `id` = 57; in a compound key a null
            // part stays null and no row is found.
            QVariant kv = col >= 0 ? m_buffer[col] : QVariant();
            if (kv.isNull() && keys.size() == 1)
                kv = m_lastInsertId;
            keyValues << kv;
        }
        const QVector<QVariant> stored = readRowByKey(table, keys, keyValues);
        // When the row cannot be read back, the buffer as typed is shown.
        if (!stored.isEmpty())
            row = stored;
    }
    // The new row goes just after the current row, or at the end when none is current. Example:
    // current 2 of 5 rows puts it at 3, which becomes current; no current row with 5 rows puts it
    // at 5.
    const int at = m_current < 0 ? recordCount() : m_current + 1;
    m_rows.insert(std::min(at, recordCount()), row);
    m_current = std::min(at, recordCount() - 1);
    m_eof = m_bof = false;
    Q_EMIT rowsReset();
}

void Query::remove()
{
    // Removing during an insert only discards the unsaved row; nothing is sent.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        throw DbError(QStringLiteral("Não há registro para remover."));
    // A pending edit is discarded, and the stored row's key is used.
    if (m_state == State::Edit)
        cancel();
    const QString table = updateTable();
    const QStringList keys = keyFields();
    if (table.isEmpty() || keys.isEmpty())
        throw DbError(
            QStringLiteral("Não foi possível determinar a tabela e a chave para remover o registro."));
    QSqlQuery q
        = prepareShared(QStringLiteral("delete from %1 where %2").arg(quoted(table), keyCondition(keys)));
    bindKeys(q, currentKeyValues(keys));
    if (!q.exec())
        throw failedExec(q);
    m_rows.remove(m_current);
    Q_EMIT rowsReset();
    // The row that took the removed one's place becomes current; removing the last row moves to
    // the new last, and an empty result leaves none.
    setCurrent(m_rows.isEmpty() ? -1 : std::min(m_current, recordCount() - 1));
}

QVector<QVariant> Query::currentKeyValues(const QStringList &keys) const
{
    QVector<QVariant> values;
    for (const QString &key : keys) {
        // Every key must be a result column; the values come from the stored current row.
        const int col = fieldIndex(key);
        if (col < 0)
            throw DbError(QStringLiteral("A chave '%1' não está entre os campos da consulta.").arg(key));
        values << m_rows.value(m_current, col);
    }
    return values;
}

QVariantMap Query::currentRow() const
{
    QVariantMap row;
    // Keys are the field names as the result gives them; value() makes a pending edit show.
    for (int i = 0; i < m_record.count(); ++i)
        row.insert(m_record.fieldName(i), value(m_record.fieldName(i)));
    return row;
}

void Query::fire(const std::vector<Handler> &handlers)
{
    // Handlers run in the order added; one that throws stops the rest and the exception reaches
    // the caller.
    for (const Handler &h : handlers)
        h();
}

QSqlQuery executarEm(const QSqlDatabase &db, const QString &sql, const QVariantMap &params)
{
    // Runs a statement on the given connection with parameters bound by name and returns the
    // executed query for reading. There is no retry here: a dropped shared connection is only
    // marked lost, so the next action reopens it, and the error is thrown.
    QSqlQuery q(db);
    const auto failed = [&q, &db]() {
        const DbError error = errorOf(q);
        // The shared connection, lost: the next action opens it again.
        if (Connection::isLost(error.nativeCode()) && db.connectionName() == Connection::shared().name())
            Connection::shared().lost();
        return error;
    };
    if (!q.prepare(sql))
        throw failed();
    // Map keys get a leading colon: {"cod": 5} binds :cod.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        throw failed();
    return q;
}
