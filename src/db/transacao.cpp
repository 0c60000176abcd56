/*
 * Wraps one database transaction in an object: the constructor begins it, commit() ends it, and
 * the destructor rolls back whatever was not committed. On the shared connection it also reports
 * each begin and end to Connection, and marks that connection lost when the server's error code
 * says so. The second commit() overload follows a failed commit with a look from a separate
 * connection, which ends the old session and then asks the caller whether the rows arrived.
 */
#include "db/transacao.h"

#include "common/apperror.h"
#include "db/connection.h"

#include <QSqlError>

namespace {

DbError erroDe(const QSqlDatabase &db, const QString &contexto)
{
    // The server's own message is preferred; the driver's text is the fallback when the server
    // sent none.
    const QSqlError e = db.lastError();
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return DbError(contexto + texto, e.nativeErrorCode());
}

} // namespace

Transacao::Transacao() : m_shared(true)
{
    Connection &conn = Connection::shared();
    // The connection is made alive before the begin, since once the transaction has begun a lost
    // link is never reopened.
    conn.ensureAlive();
    m_db = conn.database();
    begin();
    // This only runs after begin() succeeded. A throwing begin() leaves no destructor to run, so
    // transactionEnded is never owed.
    conn.transactionBegun();
}

Transacao::Transacao(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Sem conexão com o banco de dados."));
    begin();
}

void Transacao::begin()
{
    // The session id is read before the transaction starts, so commit(gravado) can end this
    // session even after its answer is lost.
    m_sessao = sessionId(m_db);
    if (!m_db.transaction()) {
        const DbError erro = erroDe(m_db, QString());
        if (m_shared && Connection::isLost(erro.nativeCode()))
            Connection::shared().lost();
        throw erro;
    }
}

Transacao::~Transacao()
{
    if (m_done)
        return;
    if (m_db.isOpen())
        m_db.rollback();
    if (m_shared)
        Connection::shared().transactionEnded();
}

void Transacao::commit()
{
    if (m_done)
        return;
    const bool ok = m_db.commit();
    // m_done is set before the outcome is checked, so a failed commit is never followed by a
    // second rollback or a second transactionEnded in the destructor.
    m_done = true;
    if (m_shared)
        Connection::shared().transactionEnded();
    if (!ok) {
        const DbError erro = erroDe(m_db, QStringLiteral("O banco de dados não confirmou a gravação: "));
        if (Connection::isLost(erro.nativeCode())) {
            if (m_shared)
                Connection::shared().lost();
            else
                m_db.close();
        } else {
            m_db.rollback();
        }
        throw erro;
    }
}

void Transacao::commit(const std::function<bool(const QSqlDatabase &fresca)> &gravado)
{
    try {
        commit();
    } catch (const DbError &falha) {
        bool feito = false;
        try {
            OwnConnection conferencia(QStringLiteral("conferencia"), m_db);
            if (!endSession(conferencia.database(), m_sessao))
                throw DbError(QStringLiteral("a sessão da gravação não terminou no servidor."));
            feito = gravado(conferencia.database());
        } catch (const DbError &e) {
            throw DesfechoIncerto(falha, e.text());
        }
        // This rethrows the commit's original DbError, not one from the look.
        if (!feito)
            throw;
    }
}
