#include "billing/aplicaretorno.h"

#include "billing/consultaboleto.h"
#include "common/apperror.h"
#include "db/connection.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace AplicaRetorno {

namespace {

namespace C = ConsultaBoleto;

// How long a lost session may take to end on the server before the run
// gives up learning what it committed.
constexpr int kEsperaSessaoMs = 30000;
// A duplicate key: another workstation recorded the same run first.
const QString kChaveDuplicada = QStringLiteral("1062");

// The connections of a run are named "qz-retorno-N".
const QString kProposito = QStringLiteral("retorno");

QString textoDe(const QSqlError &erro)
{
    return erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
}

QString param(const QString &nome)
{
    return QLatin1Char(':') + nome;
}

// The return file's identity: bank, agreement, generation and sequence.
void ligarCabecalho(QSqlQuery &q, const CabecalhoRetorno &cabecalho)
{
    q.bindValue(param(C::kParamBanco), cabecalho.banco);
    q.bindValue(param(C::kParamConvenio), cabecalho.convenio);
    q.bindValue(param(C::kParamGeracao), cabecalho.geracao);
    q.bindValue(param(C::kParamSequencia), cabecalho.sequencia);
}

QString dataHora(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

QString identificacao(const CabecalhoRetorno &c)
{
    return QStringLiteral("O arquivo de retorno de %1 (sequência %2)")
        .arg(c.geracao.date().toString(QStringLiteral("dd/MM/yyyy")))
        .arg(c.sequencia);
}

// The events of a run written into the boletos, a group per transaction.
class Aplicacao
{
public:
    Aplicacao(const QList<EventoRetorno> &eventos, const QDateTime &carimbo, Conexao &conexao,
              qint64 idArquivo, const std::function<void(const EventoRetorno &)> &progresso)
        : m_eventos(eventos), m_conexao(conexao), m_db(conexao.database()), m_idArquivo(idArquivo),
          m_progresso(progresso), m_atualizar(m_db), m_avancar(m_db)
    {
        if (!m_atualizar.prepare(C::kAplicarRetorno))
            throw DbError(textoDe(m_atualizar.lastError()), m_atualizar.lastError().nativeErrorCode());
        m_atualizar.bindValue(param(C::kParamHora), carimbo);
        if (!m_avancar.prepare(C::kAvancarRetorno))
            throw DbError(textoDe(m_avancar.lastError()), m_avancar.lastError().nativeErrorCode());
        m_avancar.bindValue(param(C::kParamId), m_idArquivo);
    }

    Resultado executar()
    {
        Resultado r;
        const std::optional<Falha> falha = aplicarAte(m_eventos.size());
        if (falha && m_feitas < m_eventos.size())
            r.erro = descrever(*falha);
        r.aplicadas = static_cast<int>(m_feitas);
        r.ignoradas = m_ignoradas;
        return r;
    }

private:
    struct Falha
    {
        // Linha: a statement of one line failed, the connection is fine.
        // Parada: the group as a whole could not be written or committed.
        enum class Tipo { Linha, Parada } tipo = Tipo::Parada;
        qsizetype indice = 0; // Linha: the line's event
        qsizetype inicio = 0, fim = 0; // the events being written
        QString texto;
        bool conexaoPerdida = false;
        bool incerto = false; // whether [inicio, fim) is committed is unknown
    };

    // Events [m_feitas, limite), a group per transaction. A line that fails
    // is preceded again by the lines before it, in a transaction of their
    // own, so that exactly those stand.
    std::optional<Falha> aplicarAte(qsizetype limite)
    {
        while (m_feitas < limite) {
            const qsizetype inicio = m_feitas;
            const qsizetype fim = std::min<qsizetype>(inicio + kGrupo, limite);
            std::optional<Falha> falha = grupo(inicio, fim);
            if (!falha)
                continue;
            if (falha->tipo == Falha::Tipo::Linha) {
                m_db.rollback();
                if (std::optional<Falha> antes = aplicarAte(falha->indice))
                    return antes;
            }
            return falha;
        }
        return std::nullopt;
    }

    // One transaction: events [inicio, fim) and the record's count.
    std::optional<Falha> grupo(qsizetype inicio, qsizetype fim)
    {
        if (!m_db.transaction())
            return parar(inicio, fim, textoDe(m_db.lastError()), false);

        // The boletos of the group, locked, and which are paid already.
        QSet<qint64> ids;
        for (qsizetype i = inicio; i < fim; ++i)
            ids.insert(m_eventos[i].idServicoBoleto);
        QStringList numeros;
        for (qint64 id : ids)
            numeros << QString::number(id);
        QHash<qint64, bool> pago;
        {
            QSqlQuery situacao(m_db);
            situacao.setForwardOnly(true);
            if (!situacao.exec(C::kBoletosDoRetorno.arg(numeros.join(QLatin1Char(',')))))
                return parar(inicio, fim, textoDe(situacao.lastError()), false);
            while (situacao.next())
                pago.insert(situacao.value(0).toLongLong(), situacao.value(1).toInt() != 0);
        }

        int ignoradas = m_ignoradas;
        for (qsizetype i = inicio; i < fim; ++i) {
            const EventoRetorno &e = m_eventos[i];
            if (m_progresso)
                m_progresso(e);
            const auto boleto = pago.find(e.idServicoBoleto);
            if (boleto == pago.end())
                continue;
            const bool liquida = e.situacao == kLiquidado;
            if (*boleto && !liquida) {
                ++ignoradas;
                continue;
            }
            m_atualizar.bindValue(param(C::kParamSituacao), e.situacao);
            m_atualizar.bindValue(param(C::kParamRetorno), e.idServicoBoleto);
            if (!m_atualizar.exec()) {
                const QString texto = textoDe(m_atualizar.lastError());
                if (!viva())
                    return parar(inicio, fim, texto, false);
                Falha f;
                f.tipo = Falha::Tipo::Linha;
                f.indice = i;
                f.inicio = inicio;
                f.fim = fim;
                f.texto = texto;
                return f;
            }
            *boleto = liquida;
        }

        m_avancar.bindValue(param(C::kParamAplicadas), static_cast<int>(fim));
        m_avancar.bindValue(param(C::kParamIgnoradas), ignoradas);
        if (!m_avancar.exec())
            return parar(inicio, fim, textoDe(m_avancar.lastError()), false);
        if (!m_db.commit())
            return parar(inicio, fim, textoDe(m_db.lastError()), true);
        m_feitas = fim;
        m_ignoradas = ignoradas;
        return std::nullopt;
    }

    // The group [inicio, fim) failed as a whole. Nothing is written again:
    // the record, read on a fresh connection, says whether the group is
    // committed. After a failed COMMIT on a connection still there, a group
    // found committed lets the run go on.
    std::optional<Falha> parar(qsizetype inicio, qsizetype fim, const QString &texto, bool noCommit)
    {
        const bool conexaoViva = viva();
        if (conexaoViva)
            m_db.rollback();
        int aplicadas = 0, ignoradas = 0;
        const bool sabido = conferir(!conexaoViva, &aplicadas, &ignoradas);
        if (sabido && aplicadas > m_feitas) {
            m_feitas = aplicadas;
            m_ignoradas = ignoradas;
        }
        if (noCommit && conexaoViva && sabido && m_feitas >= fim)
            return std::nullopt;
        Falha f;
        f.inicio = inicio;
        f.fim = fim;
        f.texto = texto;
        f.conexaoPerdida = !conexaoViva;
        f.incerto = !sabido;
        return f;
    }

    // The connection still answers, as the same session.
    bool viva()
    {
        QSqlQuery q(m_db);
        return q.exec(QStringLiteral("select connection_id()")) && q.next()
            && q.value(0).toLongLong() == m_conexao.id();
    }

    // Reads the record on a fresh connection. When the run's connection is
    // lost its session may still be on the server, even in the middle of the
    // COMMIT whose answer never came: it is ended first and waited for, so
    // that what is read is final.
    bool conferir(bool encerrarSessao, int *aplicadas, int *ignoradas)
    {
        try {
            OwnConnection conferencia(kProposito, m_conexao.settings());
            const QSqlDatabase db = conferencia.database();
            if (encerrarSessao && !endSession(db, m_conexao.id(), kEsperaSessaoMs))
                return false;
            QSqlQuery q(db);
            if (!q.prepare(C::kProgressoRetorno))
                return false;
            q.bindValue(param(C::kParamId), m_idArquivo);
            if (!q.exec() || !q.next())
                return false;
            *aplicadas = q.value(0).toInt();
            *ignoradas = q.value(1).toInt();
            return true;
        } catch (const DbError &) {
            return false;
        }
    }

    int linha(qsizetype indice) const { return m_eventos[indice].linha; }

    // The file lines that stand, by the events committed.
    QString feitas() const
    {
        return m_feitas == 0 ? QStringLiteral("nenhuma linha do arquivo foi aplicada")
                             : QStringLiteral("as linhas até a %1 foram aplicadas").arg(linha(m_feitas - 1));
    }

    QString descrever(const Falha &f) const
    {
        if (f.tipo == Falha::Tipo::Linha)
            return QStringLiteral("Linha %1 do arquivo de retorno: %2; %3.")
                .arg(linha(f.indice))
                .arg(f.texto, feitas());
        const QString linhas = QStringLiteral("as linhas %1 a %2 do arquivo de retorno")
                                   .arg(linha(f.inicio))
                                   .arg(linha(f.fim - 1));
        const QString motivo = f.conexaoPerdida
            ? QStringLiteral("A conexão com o banco de dados caiu ao gravar %1 (%2)").arg(linhas, f.texto)
            : QStringLiteral("O banco de dados não gravou %1 (%2)").arg(linhas, f.texto);
        if (f.incerto)
            return motivo
                + QStringLiteral(
                      " e não foi possível saber até onde ele chegou: %1, e as linhas de %2 a %3 "
                      "podem ter sido aplicadas ou não. Processe o arquivo novamente para completar a "
                      "aplicação.")
                      .arg(feitas())
                      .arg(linha(f.inicio))
                      .arg(linha(f.fim - 1));
        return motivo
            + QStringLiteral(": %1, as seguintes não. Processe o arquivo novamente para aplicar as demais.")
                  .arg(feitas());
    }

    const QList<EventoRetorno> &m_eventos;
    Conexao &m_conexao;
    QSqlDatabase m_db;
    qint64 m_idArquivo;
    const std::function<void(const EventoRetorno &)> &m_progresso;
    QSqlQuery m_atualizar;
    QSqlQuery m_avancar;
    qsizetype m_feitas = 0; // events [0, m_feitas) committed
    int m_ignoradas = 0; // of those, passed over
};

} // namespace

Conexao::Conexao(const ConnectionSettings &settings) : m_settings(settings)
{
    try {
        m_propria = std::make_unique<OwnConnection>(kProposito, settings);
    } catch (const DbError &e) {
        throw DbError(
            QStringLiteral("Não foi possível abrir uma conexão para aplicar o arquivo de retorno: %1")
                .arg(e.text()),
            e.nativeCode());
    }
    QSqlQuery q(m_propria->database());
    if (q.exec(QStringLiteral("select connection_id()")) && q.next()) {
        m_id = q.value(0).toLongLong();
        if (q.exec(QStringLiteral("set session transaction isolation level read committed")))
            return;
    }
    const QSqlError erro = q.lastError();
    q = QSqlQuery();
    m_propria.reset();
    throw DbError(textoDe(erro), erro.nativeErrorCode());
}

Conexao::~Conexao() = default;

std::optional<Processamento> ultimoProcessamento(const Conexao &conexao, const CabecalhoRetorno &cabecalho)
{
    QSqlQuery q(conexao.database());
    q.prepare(C::kRetornoAnterior);
    ligarCabecalho(q, cabecalho);
    if (!q.exec())
        throw DbError(textoDe(q.lastError()), q.lastError().nativeErrorCode());
    if (!q.next())
        return std::nullopt;
    return Processamento {q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toInt(),
                          q.value(3).toInt()};
}

QString perguntaReprocessar(const CabecalhoRetorno &cabecalho, const Processamento &anterior)
{
    const QString quando = dataHora(anterior.processadoEm);
    if (anterior.linhasAplicadas < anterior.totalLinhas)
        return QStringLiteral(
                   "%1 já foi processado em %2, em parte: %3 de %4 linhas de retorno aplicadas. Deseja "
                   "processá-lo novamente?")
            .arg(identificacao(cabecalho), quando)
            .arg(anterior.linhasAplicadas)
            .arg(anterior.totalLinhas);
    return QStringLiteral("%1 já foi processado em %2. Deseja processá-lo novamente?")
        .arg(identificacao(cabecalho), quando);
}

qint64 registrar(const Conexao &conexao, const Registro &registro)
{
    QSqlQuery q(conexao.database());
    q.prepare(C::kRegistrarRetorno);
    ligarCabecalho(q, registro.cabecalho);
    q.bindValue(param(C::kParamVez), registro.vez);
    q.bindValue(param(C::kParamNomeArquivo), registro.nome);
    q.bindValue(param(C::kParamProcessadoEm), registro.processadoEm);
    q.bindValue(param(C::kParamUsuario), registro.usuario);
    q.bindValue(param(C::kParamHora), registro.carimbo);
    q.bindValue(param(C::kParamTotal), registro.totalLinhas);
    if (q.exec())
        return q.lastInsertId().toLongLong();
    const QSqlError erro = q.lastError();
    if (erro.nativeErrorCode() == kChaveDuplicada)
        throw DbError(
            identificacao(registro.cabecalho)
                + QStringLiteral(" acabou de ser processado em outra estação. Nenhuma linha foi aplicada: "
                                 "abra o arquivo de novo para ver quando."),
            erro.nativeErrorCode());
    throw DbError(textoDe(erro), erro.nativeErrorCode());
}

Resultado aplicar(const QList<EventoRetorno> &eventos, const QDateTime &carimbo, Conexao &conexao,
                  qint64 idArquivo, const std::function<void(const EventoRetorno &)> &progresso)
{
    Aplicacao aplicacao(eventos, carimbo, conexao, idArquivo, progresso);
    return aplicacao.executar();
}

QString textoIgnoradas(int n)
{
    if (n == 1)
        return QStringLiteral(
            "1 linha do arquivo de retorno foi desconsiderada porque o boleto já estava LIQUIDADO.");
    return QStringLiteral("%1 linhas do arquivo de retorno foram desconsideradas porque o boleto já estava "
                          "LIQUIDADO.")
        .arg(n);
}

} // namespace AplicaRetorno
