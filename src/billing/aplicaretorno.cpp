#include "billing/aplicaretorno.h"

#include "billing/consultaboleto.h"
#include "common/apperror.h"
#include "db/connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace AplicaRetorno {

namespace {

namespace C = ConsultaBoleto;

// The update, prepared once and run for each event.
class Atualizacao
{
public:
    Atualizacao(const QSqlDatabase &db, const QDateTime &carimbo) : m_query(db), m_carimbo(carimbo)
    {
        if (!m_query.prepare(C::kAplicarRetorno))
            throw DbError(m_query.lastError().text());
    }

    void operator()(const EventoRetorno &e)
    {
        m_query.bindValue(QLatin1Char(':') + C::kParamSituacao, e.situacao);
        m_query.bindValue(QLatin1Char(':') + C::kParamHora, m_carimbo);
        m_query.bindValue(QLatin1Char(':') + C::kParamRetorno, e.idServicoBoleto);
        if (!m_query.exec()) {
            const QSqlError erro = m_query.lastError();
            const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
            throw DbError(QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(e.linha).arg(texto),
                          erro.nativeErrorCode());
        }
    }

private:
    QSqlQuery m_query;
    QDateTime m_carimbo;
};

} // namespace

void aplicar(const QList<EventoRetorno> &eventos, const QDateTime &carimbo, QSqlDatabase db,
             const std::function<void(const EventoRetorno &)> &progresso)
{
    Atualizacao atualizar(db, carimbo);
    for (qsizetype inicio = 0; inicio < eventos.size(); inicio += kGrupo) {
        const qsizetype fim = std::min<qsizetype>(inicio + kGrupo, eventos.size());
        bool aplicado = db.transaction();
        if (aplicado) {
            try {
                for (qsizetype i = inicio; i < fim; ++i) {
                    if (progresso)
                        progresso(eventos[i]);
                    atualizar(eventos[i]);
                }
                aplicado = db.commit();
            } catch (const DbError &) {
                aplicado = false;
            }
            if (!aplicado)
                db.rollback();
        }
        // A failed group again, one line at a time, up to the line that fails.
        for (qsizetype i = inicio; i < fim && !aplicado; ++i)
            atualizar(eventos[i]);
    }
}

void aplicar(const QList<EventoRetorno> &eventos, const QDateTime &carimbo,
             const std::function<void(const EventoRetorno &)> &progresso)
{
    Connection::shared().ensureOpen();
    aplicar(eventos, carimbo, Connection::shared().database(), progresso);
}

} // namespace AplicaRetorno
