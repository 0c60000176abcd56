#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "db/rowset.h"

#include <functional>
#include <memory>
#include <vector>

class DbError;
class SearchWorker;
struct SearchResult;

// A query on the shared connection, the way the windows use one: statement
// lines, parameters set by name, an open result held in memory with a current
// row, and an editable row that posts to the one table of its
// "select ... from TABLE" by that table's key.
//
// Operator text only ever reaches the server as a bound parameter: the
// statement lines are the program's own text.
class Query : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // ---- statement -------------------------------------------------------
    // Changing the statement closes the query.
    void clearSql();
    void addSql(const QString &line);
    void setSql(const QString &statement);
    QStringList sqlLines() const { return m_lines; }
    QString statement() const { return m_lines.join(QLatin1Char('\n')); }
    // Named placeholders (":name") of the statement, in order of first use.
    QStringList paramNames() const;

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams() { m_params.clear(); }

    // ---- running ---------------------------------------------------------
    // Runs a statement that returns rows and makes the first row current.
    void open();
    // Runs a statement that returns no rows (update, insert, delete).
    void execSql();
    void close();
    // Runs the same statement with the same parameters again, keeping the
    // current row (by key when the table has one, else by position). A list
    // opened by search() is read again the same way, in the background.
    void refresh();
    bool isActive() const { return m_state != State::Inactive; }

    // ---- searching in the background -------------------------------------
    // For read-only lists: runs the statement on a worker connection of this
    // query's own and opens the query with its rows once they are all in,
    // while the window goes on. The query stays closed meanwhile. A newer
    // search, open(), close() or a change of the statement supersedes a
    // running search: its statement is cancelled on the server and its rows
    // are never shown. A failed search leaves the query closed and hands the
    // error to the search error handler.
    void search();
    bool isSearching() const { return m_searching; }
    // Waits for the running search to end, handling events meanwhile but not
    // the operator's input; false when it is still running after `msecs`
    // (a negative wait has no limit).
    bool waitForSearch(int msecs = -1);
    // Gets the worker connection of search() ready in the background (a
    // window's list does it when the window opens).
    void prepareSearch();
    // Who hears of a failed search (the window's list reports it to the
    // operator); without one the error goes to the default handler.
    using ErrorHandler = std::function<void(const DbError &)>;
    void setSearchErrorHandler(ErrorHandler handler) { m_searchError = std::move(handler); }
    static void setDefaultSearchErrorHandler(ErrorHandler handler);
    int rowsAffected() const { return m_rowsAffected; }
    QVariant lastInsertId() const { return m_lastInsertId; }

    // ---- rows ------------------------------------------------------------
    int recordCount() const { return m_rows.rowCount(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Bytes held by the rows (approximately; for the benchmarks).
    std::size_t rowBytes() const { return m_rows.bytes(); }
    // Position of the current row, 0-based; -1 when there is none.
    int recNo() const { return m_current; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Moves to the first row whose field equals value; false (and no move) when none.
    bool locate(const QString &field, const QVariant &value);

    // ---- fields ----------------------------------------------------------
    QStringList fieldNames() const;
    int fieldCount() const { return m_record.count(); }
    // Case-insensitive; -1 when the result has no such column.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QMetaType fieldType(const QString &name) const;

    // The current row's value (the edit buffer while editing); a null variant
    // when there is no current row. An unknown field raises DbError.
    QVariant value(const QString &field) const;
    QVariant value(int row, int column) const;
    bool isNull(const QString &field) const { return value(field).isNull(); }
    QString text(const QString &field) const;
    int intValue(const QString &field) const;
    qlonglong int64Value(const QString &field) const;
    double doubleValue(const QString &field) const;
    QDate date(const QString &field) const;
    QDateTime dateTime(const QString &field) const;
    // Every field of the current row (the edit buffer while editing), by column name.
    QVariantMap currentRow() const;
    // A yes/no column: its text, with null read as "N".
    QString yesNo(const QString &field) const;

    // Sets a field of the row being edited or inserted. Texts are converted to
    // the column's type; an empty text becomes null for non-text columns.
    void setValue(const QString &field, const QVariant &value);
    // Whether setValue(field, value) would change the current row's value.
    bool differs(const QString &field, const QVariant &value) const;

    // ---- editing ---------------------------------------------------------
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isModified() const { return !m_changed.isEmpty(); }
    void insert();
    void append() { insert(); }
    void edit();
    // Writes the row (update or insert) and returns to browse. A before-post
    // handler may throw Abort to keep the row in its mode.
    void post();
    void cancel();
    // Deletes the current row from its table.
    void remove();

    // ---- a post undone -----------------------------------------------------
    // The row being edited or inserted, taken just before post() is called
    // inside a transaction. When the transaction is rolled back, undoPost()
    // puts the query back as it was: the row in its mode with the operator's
    // values (an inserted row without the key the server generated), and the
    // result holding what the database holds again. So the operator can
    // correct and confirm again, and nothing shows as saved that is not.
    class PendingEdit
    {
        friend class Query;
        State state = State::Inactive;
        int current = -1;
        bool eof = true;
        bool bof = true;
        QVector<QVariant> buffer;
        QSet<int> changed;
        QVector<QVariant> storedRow;
        QVariant lastInsertId;
        quint64 posts = 0;
    };
    PendingEdit pendingEdit() const;
    // Undoes the post made since `before` was taken, if it went through; a
    // post that failed left the row as it was. Nothing for a query that was
    // not editing then, or is closed now.
    void undoPost(const PendingEdit &before);

    // Table and key used for posting: the table is the statement's first
    // table, the key its primary key unless set here.
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    QString updateTable() const;
    QStringList keyFields() const;

    // ---- notifications ---------------------------------------------------
    using Handler = std::function<void()>;
    void onAfterOpen(Handler h) { m_afterOpen.push_back(std::move(h)); }
    void onAfterInsert(Handler h) { m_afterInsert.push_back(std::move(h)); }
    void onBeforePost(Handler h) { m_beforePost.push_back(std::move(h)); }

Q_SIGNALS:
    void stateChanged(Query::State state);
    // The current row moved, or its values were reloaded or undone.
    void currentChanged();
    // One field of the current row changed by setValue.
    void fieldChanged(const QString &field);
    // The whole result changed (open, close, refresh, a row added or removed).
    void rowsReset();
    // A background search started or ended (delivered, failed or superseded).
    void searchingChanged(bool searching);

private:
    void setState(State s);
    void run(bool returnsRows);
    void adopt(const QSqlRecord &record);
    void startSearch(bool keepCurrent);
    void searchDone(const std::shared_ptr<SearchResult> &result);
    void stopSearch();
    void setSearching(bool searching);
    int rowWithKey(const QStringList &keys, const QVector<QVariant> &keyValues) const;
    void setCurrent(int row, bool notify = true);
    QVariant coerce(int column, const QVariant &value) const;
    void checkEditing(const char *what) const;
    int requireField(const QString &field) const;
    static void fire(const std::vector<Handler> &handlers);
    void postUpdate();
    void postInsert();
    QVector<QVariant> currentKeyValues(const QStringList &keys) const;
    QVector<QVariant> readRowByKey(const QString &table, const QStringList &keys,
                                   const QVector<QVariant> &keyValues) const;

    QStringList m_lines;
    QHash<QString, QVariant> m_params;
    QSqlRecord m_record;
    QHash<QString, int> m_fieldIndex;
    RowSet m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_buffer;
    QSet<int> m_changed;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
    // Posts that went through, for undoPost().
    quint64 m_posts = 0;
    QStringList m_keyFields;
    std::vector<Handler> m_afterOpen, m_afterInsert, m_beforePost;

    std::unique_ptr<SearchWorker> m_worker;
    quint64 m_ticket = 0;
    bool m_searching = false;
    // The list was opened by search(): refresh() searches again.
    bool m_searched = false;
    // What a refreshing search keeps current.
    bool m_keepCurrent = false;
    QVector<QVariant> m_keepKey;
    int m_keepPosition = -1;
    ErrorHandler m_searchError;
};

class QSqlDatabase;
class QSqlQuery;

// One statement on a given connection (a worker's, a test's own), for the
// window-free work that runs its statements itself: prepared, its :name
// parameters bound, executed. DbError when the server refuses it.
QSqlQuery executarEm(const QSqlDatabase &db, const QString &sql, const QVariantMap &params = {});
