/*
 * Turns a listed query into remittance records, builds and writes the remittance file through
 * Envio, and marks the boletos as sent. Envio builds the file with details when constructed;
 * soCabecalhos can rebuild it with headers only. gravar writes the file only while no boleto is
 * refused. marcar marks the boletos only after a file with details was written. The marking runs
 * in one transaction, and its uncertain commit is checked by rereading every row.
 */
#include "billing/enviaremessa.h"

#include "billing/consultaboleto.h"
#include "common/apperror.h"
#include "common/dinheiro.h"
#include "db/query.h"
#include "db/transacao.h"

#include <QSqlQuery>

namespace EnviaRemessa {

namespace C = ConsultaBoleto;

QList<BoletoRemessa> boletosDaLista(const Query &q)
{
    QList<BoletoRemessa> boletos;
    boletos.reserve(q.recordCount());
    const auto coluna = [&q](const char *nome) { return q.fieldIndex(QLatin1String(nome)); };
    // Column positions are looked up by name once, then reused for every row.
    const int id = coluna("idServicoBoleto"), vencimento = coluna("dataVencimento"),
              emissao = coluna("dataEmissao"), valor = coluna("valor"), tipo = coluna("tipoEmpresa"),
              documento = coluna("CLIENTE_CNPJ_CPF"), razao = coluna("CLIENTE_RAZAO_SOCIAL"),
              rua = coluna("cliente_rua"), bairro = coluna("bairro"), cep = coluna("cep"),
              cidade = coluna("cidade"), fantasia = coluna("fantasia");
    for (int r = 0; r < q.recordCount(); ++r) {
        BoletoRemessa b;
        b.idServicoBoleto = q.value(r, id).toLongLong();
        b.dataVencimento = q.value(r, vencimento).toDate();
        b.dataEmissao = q.value(r, emissao).toDate();
        b.valor = Dinheiro::deValor(q.value(r, valor));
        b.tipoEmpresa = q.value(r, tipo).toString();
        b.CLIENTE_CNPJ_CPF = q.value(r, documento).toString();
        b.CLIENTE_RAZAO_SOCIAL = q.value(r, razao).toString();
        b.cliente_rua = q.value(r, rua).toString();
        b.bairro = q.value(r, bairro).toString();
        b.cep = q.value(r, cep).toString();
        b.cidade = q.value(r, cidade).toString();
        b.fantasia = q.value(r, fantasia).toString();
        boletos.append(b);
    }
    return boletos;
}

namespace {

const QString kNadaGravado = QStringLiteral(
    "Nenhum arquivo de remessa foi gravado. Os boletos listados continuam em BOLETO ENTREGUE e irão na próxima remessa.");
const QString kSoCabecalhos = QStringLiteral(
    "O arquivo gravado não leva nenhum boleto. Os boletos listados continuam em BOLETO ENTREGUE e irão na próxima remessa.");

// After a commit that failed: whether every boleto on `db` carries this
// marking.
bool marcados(const QSqlDatabase &db, const QList<qint64> &ids, const QDateTime &quando)
{
    // Each id must show "ENVIADA AO BANCO" with exactly `quando`; the first row that is missing or
    // differs gives false. An empty list gives true.
    for (const qint64 id : ids) {
        QSqlQuery q = executarEm(
            db, QStringLiteral("select remessa, dataRemessa from servico_boleto where idServicoBoleto = :id"),
            {{QStringLiteral("id"), id}});
        if (!q.next() || q.value(0).toString() != QLatin1String("ENVIADA AO BANCO")
            || q.value(1).toDateTime() != quando)
            return false;
    }
    return true;
}

} // namespace

void marcarEnviados(const QList<qint64> &ids, const QDateTime &quando)
{
    // One statement is prepared with the date set once; for each boleto only its id changes.
    Transacao t;
    Query marcacao;
    marcacao.setSql(C::kMarcarEnviada);
    marcacao.setParam(C::kParamDataRemessa, quando);
    for (const qint64 id : ids) {
        marcacao.setParam(C::kParamBoleto, id);
        marcacao.execSql();
    }
    try {
        t.commit([&ids, &quando](const QSqlDatabase &fresca) { return marcados(fresca, ids, quando); });
    } catch (const DesfechoIncerto &e) {
        // An unknown outcome becomes a DbError carrying both texts. Other database failures
        // propagate unchanged.
        throw DbError(
            QStringLiteral(
                "Não foi possível confirmar se os boletos foram marcados como enviados: %1 (%2)\nConfira a lista antes de gerar outra remessa.")
                .arg(e.text(), e.motivo()));
    }
}

// Members are initialised in declaration order, so m_boletos and m_geracao are already set when
// MontaRemessa reads them.
Envio::Envio(QList<BoletoRemessa> boletos, const QDateTime &geracao)
    : m_boletos(std::move(boletos)), m_geracao(geracao), m_remessa(MontaRemessa(m_boletos, m_geracao))
{ }

void Envio::soCabecalhos()
{
    // Nothing happens when the file is already headers only or a boleto is refused.
    if (!comDetalhes() || !m_remessa.recusas.isEmpty())
        return;
    m_conteudo = ConteudoRemessa::SoCabecalhos;
    m_remessa = MontaRemessa(m_boletos, m_geracao, m_conteudo);
    // A file written earlier held the details; clearing the flag keeps it from counting for the
    // rebuilt content.
    m_gravado = false;
}

void Envio::gravar(const QString &caminho)
{
    // While any boleto is refused, no file is written.
    if (!m_remessa.recusas.isEmpty())
        throw AppError(TextoDosAvisos(m_remessa.recusas));
    // The flag is cleared first so that, if SalvaRemessa throws, the flag stays false.
    m_gravado = false;
    SalvaRemessa(caminho, m_remessa.arquivo);
    m_gravado = true;
}

QString Envio::motivoSemMarcacao() const
{
    // An unwritten file is reported before a headers-only one.
    if (!m_gravado)
        return kNadaGravado;
    if (!comDetalhes())
        return kSoCabecalhos;
    return {};
}

void Envio::marcar(const QDateTime &quando) const
{
    if (!podeMarcar())
        throw AppError(motivoSemMarcacao());
    // Marks the ids in the list's order.
    marcarEnviados(ids(), quando);
}

QList<qint64> Envio::ids() const
{
    QList<qint64> lista;
    lista.reserve(m_boletos.size());
    for (const BoletoRemessa &b : m_boletos)
        lista << b.idServicoBoleto;
    return lista;
}

} // namespace EnviaRemessa
