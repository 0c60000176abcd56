/*
 * Issues a service's boleto in one transaction. It inserts a servico_boleto row to get a key from
 * the database, then passes that key and the request to the boleto engine. It writes the engine's
 * texts back to the row, marks the service, and commits. The commit is handed a check that tells,
 * on the connection it is given, whether the row is complete. When the outcome still cannot be
 * learnt, Incerta carries the request, the computed boleto and the session id, so that procurar
 * can later find the row by key and service. Small helpers convert dates and strings between Qt
 * and the engine's standard types.
 */
#include "billing/emissao.h"

#include "billing/cobranca/beneficiario.h"
#include "billing/cobranca/formatacao.h"
#include "boleto/boleto.h"
#include "common/apperror.h"
#include "common/clock.h"
#include "common/regional.h"
#include "common/taxa.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transacao.h"

#include <QSqlQuery>
#include <QVariant>

#include <chrono>
#include <optional>

namespace Emissao {

namespace {

// Builds the engine's day from the QDate's year, month and day. Month and day are cast to unsigned
// because chrono::month and chrono::day take unsigned values.
std::chrono::sys_days dia(const QDate &d)
{
    return std::chrono::sys_days {std::chrono::year {d.year()} / std::chrono::month {unsigned(d.month())}
                                  / std::chrono::day {unsigned(d.day())}};
}

std::string texto(const QString &s)
{
    return s.toStdString();
}

QString deTexto(const std::string &s)
{
    return QString::fromStdString(s);
}

// Computes the engine's texts for boleto `id`.
Boleto gerar(const Pedido &p, qint64 id)
{
    TBoleto b;
    b.Limpar();
    b.LocalPagamento = texto(Beneficiario::LocalPagamento);
    b.Cedente.Agencia = Beneficiario::Agencia;
    b.Cedente.CodigoBanco = Beneficiario::CodigoBanco;
    // Only the first character of the constant is taken, as with DigitoContaCorrente below.
    b.Moeda = Beneficiario::Moeda[0];
    b.DataDocumento = dia(p.emissao);
    // The document is the row's key in decimal, so key 42 gives "42".
    b.Documento = std::to_string(id);
    b.Vencimento = dia(p.vencimento);
    b.Cedente.CodigoCedente = Beneficiario::Convenio;
    b.Valor = TValor::DeCentavos(p.valor.centavos());
    // The nosso número is derived from the database key, so two workstations issuing at once can
    // never get the same one.
    b.NossoNumero = texto(CompletaNumero(id, 10));
    b.Cedente.ContaCorrente = Beneficiario::ContaCorrente;
    b.Cedente.DigitoContaCorrente = Beneficiario::DigitoContaCorrente[0];
    b.Carteira = Beneficiario::Carteira;
    b.Cedente.Banco001.Convenio = Beneficiario::Convenio;
    b.Cedente.Nome = texto(Beneficiario::NomeCedente);
    // The whole description is one instruction, its line breaks included.
    b.Instrucoes.push_back(texto(p.descricao));

    b.Sacado.Nome = texto(p.razaoSocial);
    // Street and number are joined with ", ", so rua "Rua A" and numero "10" give "Rua A, 10".
    b.Sacado.Endereco = texto(p.rua + QStringLiteral(", ") + p.numero);
    b.Sacado.Bairro = texto(p.bairro);
    b.Sacado.Cep = texto(p.cep);
    b.Sacado.Estado = Beneficiario::EstadoSacado;
    b.Sacado.Cidade = texto(p.cidade);
    // A document that has neither 11 nor 14 characters reaches the engine as empty text.
    b.Sacado.CNPJ_CPF = texto(formataCnpjCpf(p.cnpjCpf));

    // Engine failures become AppError. The throw leaves emitir before its commit, inside the open
    // transaction.
    try {
        b.GerarDados();
    } catch (const std::exception &e) {
        throw AppError(QString::fromStdString(e.what()));
    }

    // The texts are read back from the engine after GerarDados rather than recomputed here. The
    // amount is the one requested.
    Boleto r;
    r.id = id;
    r.valor = p.valor;
    r.documento = deTexto(b.Documento);
    r.nossoNumero = deTexto(b.NossoNumero);
    r.linhaDigitavel = deTexto(b.DadosGerados.LinhaDigitavel);
    r.codigoBarras = deTexto(b.DadosGerados.CodigoBarras);
    r.agenciaCodigoCedente = deTexto(b.DadosGerados.AgenciaCodigoCedente);
    r.nomeBanco = deTexto(b.DadosGerados.NomeBanco);
    r.numeroBancario = deTexto(b.DadosGerados.NumeroBancario);
    for (const std::string &i : b.Instrucoes)
        r.instrucoes << deTexto(i);
    return r;
}

// %1 is the boleto's key and %2 is the reason the commit's outcome is unknown.
const QString kSemConfirmacao = QStringLiteral(
    "Não foi possível confirmar se o boleto %1 foi emitido: %2\nConsulte-o na lista de boletos antes de emitir outro.");

// After a commit that failed: whether the boleto is on `db` complete as
// issued, with the service marked.
bool completo(const QSqlDatabase &db, const Boleto &b, const Pedido &p)
{
    QSqlQuery q = executarEm(
        db,
        QStringLiteral(
            "select b.nossoNumero, b.linhaDigitavel, b.codBarra, b.valor, b.codServico, s.taxaVistoria from servico_boleto b join servico s on s.SERVICO_CODIGO = b.codServico where b.idServicoBoleto = :id"),
        {{QStringLiteral("id"), b.id}});
    // True only when the row exists, all three texts, the amount and the service match, and the
    // service shows 'S'. Both updates must therefore be visible, not only the insert.
    return q.next() && q.value(0).toString() == b.nossoNumero && q.value(1).toString() == b.linhaDigitavel
        && q.value(2).toString() == b.codigoBarras && Dinheiro::deValor(q.value(3)) == p.valor
        && q.value(4).toInt() == p.codServico && q.value(5).toString() == QLatin1String("S");
}

} // namespace

Boleto emitir(const Pedido &p, QSqlDatabase db)
{
    // The amount is checked before any transaction is opened, so a rejected amount writes nothing.
    if (!p.valor.positivo())
        throw AppError(QStringLiteral("O valor do boleto deve ser maior que zero."));
    // The shared connection takes Transacao's default constructor; any other connection is passed
    // to it explicitly.
    const bool compartilhada = db.connectionName() == Connection::shared().name();
    std::optional<Transacao> t;
    if (compartilhada)
        t.emplace();
    else
        t.emplace(db);
    const QSqlQuery insercao = executarEm(
        db,
        QStringLiteral(
            "insert into servico_boleto (codServico, dataEmissao, valor, dataVencimento) values (:cod, :emissao, :valor, :vencimento)"),
        {{QStringLiteral("cod"), p.codServico},
         {QStringLiteral("emissao"), p.emissao},
         {QStringLiteral("valor"), p.valor.paraBanco()},
         {QStringLiteral("vencimento"), p.vencimento}});
    // A key of zero or below, including a null value converted to 0, means none was reported.
    // Nothing can be computed without it.
    const qint64 id = insercao.lastInsertId().toLongLong();
    if (id <= 0)
        throw DbError(QStringLiteral("O banco de dados não informou o número do boleto."));
    // The engine runs only after the insert because its texts need the key. An engine error still
    // falls inside the open transaction.
    const Boleto b = gerar(p, id);
    executarEm(
        db,
        QStringLiteral(
            "update servico_boleto set nossoNumero = :nn, objetivo = :obj, linhaDigitavel = :ld, codBarra = :cb, usuario = :user, instrucoes = :inst where idServicoBoleto = :idB"),
        {{QStringLiteral("nn"), b.nossoNumero},
         {QStringLiteral("obj"), p.objetivo},
         {QStringLiteral("inst"), p.descricao},
         {QStringLiteral("ld"), b.linhaDigitavel},
         {QStringLiteral("cb"), b.codigoBarras},
         {QStringLiteral("user"), p.usuario},
         {QStringLiteral("idB"), id}});
    // The service now has its inspection fee's boleto; who changed it last
    // is stamped as every save of the service does.
    executarEm(
        db,
        QStringLiteral(
            "update servico set taxaVistoria = 'S', usuarioAlt = :alt where SERVICO_CODIGO = :cod"),
        {{QStringLiteral("cod"), p.codServico},
         {QStringLiteral("alt"),
          p.usuario + QLatin1Char(' ') + Clock::instance().now().toString(Regional::kDateTimeFormat)}});
    // The server may have committed and only its answer been lost.
    try {
        // The lambda holds b and p by reference; both outlive the commit call, which ends within
        // this scope.
        t->commit([&b, &p](const QSqlDatabase &fresca) { return completo(fresca, b, p); });
    } catch (const DesfechoIncerto &e) {
        // Incerta carries the request, the boleto and the commit's session, which is everything
        // procurar and a later retry need.
        throw Incerta(kSemConfirmacao.arg(b.id).arg(e.motivo()), e.nativeCode(), p, b, t->sessao());
    } catch (const DbError &falha) {
        // Any other database failure means nothing was issued. The native code is kept.
        throw DbError(QStringLiteral("O boleto não foi emitido: %1").arg(falha.text()), falha.nativeCode());
    }
    return b;
}

// Issues on the program's shared connection.
Boleto emitir(const Pedido &pedido)
{
    return emitir(pedido, Connection::shared().database());
}

std::optional<Boleto> procurar(const Incerta &incerta, QSqlDatabase db)
{
    // The key, the service and the three texts identify the row. taxaVistoria is not checked here,
    // because the row and the mark were committed together or not at all.
    const Boleto &b = incerta.boleto();
    QSqlQuery q = executarEm(
        db,
        QStringLiteral(
            "select nossoNumero, linhaDigitavel, codBarra from servico_boleto where idServicoBoleto = :id and codServico = :cod"),
        {{QStringLiteral("id"), b.id}, {QStringLiteral("cod"), incerta.pedido().codServico}});
    // A row of that number, for that service and with those texts (amount
    // and due date are in them) is that issuance's.
    if (q.next() && q.value(0).toString() == b.nossoNumero && q.value(1).toString() == b.linhaDigitavel
        && q.value(2).toString() == b.codigoBarras)
        return b;
    // No row for that key and service, or a row whose texts differ, means that issuance is not on
    // the database.
    return std::nullopt;
}

// For example, "12345678901" gives "123.456.789-01" and "12345678901234" gives
// "12.345.678/9012-34". The characters are not checked for digits.
QString formataCnpjCpf(const QString &d)
{
    if (d.size() == 11)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-')
            + d.mid(9, 2);
    if (d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/')
            + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    return {};
}

QStringList resumo(const Boleto &b)
{
    // Each label runs straight into its value, with no space after the colon.
    return {QStringLiteral("AgenCodCedente:") + b.agenciaCodigoCedente,
            QStringLiteral("Nome Banco:") + b.nomeBanco, QStringLiteral("Num. bancario:") + b.numeroBancario,
            QStringLiteral("Digitavel:") + b.linhaDigitavel, QStringLiteral("Barras:") + b.codigoBarras};
}

QStringList descricaoInicial(const QString &fantasia, bool analiseDeProjeto)
{
    // Seven lines are built; the two empty QStrings are the blank lines left for the operator.
    return {fantasia,           kProtesto, analiseDeProjeto ? kTaxaAnalise : kTaxaVistoria,
            QString(),          QString(), kRetirarTpi + Taxa::kPortalTpi,
            kRetirarCertificado};
}

QString tipoBoleto(bool analiseDeProjeto)
{
    return analiseDeProjeto ? QStringLiteral("TAXA A. DE PROJETO") : QStringLiteral("TAXA DE VISTORIA CBMQZ");
}

} // namespace Emissao
