#include "billing/emissaoservico.h"

#include "common/taxa.h"
#include "db/connection.h"
#include "db/query.h"

#include <QSqlQuery>

EmissaoServico::EmissaoServico(Servico servico)
    : m_servico(std::move(servico)), m_db(Connection::shared().database()), m_compartilhada(true)
{ }

EmissaoServico::EmissaoServico(Servico servico, QSqlDatabase db)
    : m_servico(std::move(servico)), m_db(std::move(db)),
      m_compartilhada(m_db.connectionName() == Connection::shared().name())
{ }

// The shared connection is opened again when the server dropped it.
QSqlDatabase EmissaoServico::banco() const
{
    if (!m_compartilhada)
        return m_db;
    Connection::shared().ensureOpen();
    return Connection::shared().database();
}

bool EmissaoServico::temBoleto() const
{
    return executarEm(banco(), QStringLiteral("select  * from servico_boleto where codServico = :cod"),
                      {{QStringLiteral("cod"), m_servico.codigo}})
        .next();
}

EmissaoServico::Proposta EmissaoServico::proposta(const QDate &hoje) const
{
    Proposta p;
    p.emissao = hoje;
    p.vencimento = vencimentoNovo(hoje);
    const auto valor = Dinheiro::lerTexto(m_servico.taxa);
    p.valor = valor ? valor->texto() : m_servico.taxa;
    p.descricao
        = Emissao::descricaoInicial(m_servico.fantasia, m_servico.status == Taxa::kStatusAnaliseProjeto);
    return p;
}

QString EmissaoServico::tipoBoleto() const
{
    return Emissao::tipoBoleto(m_servico.status == Taxa::kStatusAnaliseProjeto);
}

bool EmissaoServico::vencimentoPassado(const QDate &vencimento, const QDate &hoje)
{
    return vencimento < hoje;
}

std::optional<Dinheiro> EmissaoServico::lerValor(const QString &texto, QString *motivo)
{
    QString porque;
    const auto valor = Dinheiro::lerTexto(texto, &porque);
    if (valor && valor->positivo())
        return valor;
    if (motivo)
        *motivo = valor ? kValorZero : porque;
    return std::nullopt;
}

Emissao::Pedido EmissaoServico::pedido(const Escolha &e) const
{
    const Servico &s = m_servico;
    Emissao::Pedido p;
    // The payer as the service holds it.
    static_cast<Emissao::Pagador &>(p) = s;
    p.codServico = s.codigo;
    p.emissao = e.emissao;
    p.vencimento = e.vencimento;
    p.valor = e.valor;
    p.descricao = e.descricao;
    p.usuario = e.usuario;
    // What the boleto charges: the service's status when it was issued (a
    // reprint tells a project analysis by it).
    p.objetivo = s.status;
    return p;
}

const Emissao::Boleto &EmissaoServico::emitir(const Escolha &escolha)
{
    if (m_emitido)
        return *m_emitido;
    if (m_incerta) {
        // The attempt before may have stored its boleto: that one is the
        // boleto issued, with what was asked then. Its session is ended
        // first, or a COMMIT still on its way there could land after the look
        // and a second boleto be issued.
        // A connection the server dropped meanwhile is opened again first:
        // the session could not be ended on it.
        if (m_compartilhada)
            Connection::shared().ensureAlive();
        const QSqlDatabase db = banco();
        if (!endSession(db, m_incerta->sessao()))
            throw DbError(kSessaoAberta.arg(m_incerta->boleto().id));
        if (auto anterior = Emissao::procurar(*m_incerta, db)) {
            m_pedido = m_incerta->pedido();
            m_incerta.reset();
            m_emitido = std::move(anterior);
            return *m_emitido;
        }
        m_incerta.reset();
    }
    const Emissao::Pedido p = pedido(escolha);
    try {
        m_emitido = m_compartilhada ? Emissao::emitir(p) : Emissao::emitir(p, m_db);
    } catch (const Emissao::Incerta &incerta) {
        m_incerta = incerta;
        throw;
    }
    m_pedido = p;
    return *m_emitido;
}

ImpressaoBoleto::Dados EmissaoServico::impressao() const
{
    const Emissao::Boleto &b = m_emitido.value();
    const Emissao::Pedido &p = m_pedido;
    const Servico &s = m_servico;
    ImpressaoBoleto::Dados d;
    d.siapi = s.siapi;
    d.tipoBoleto = tipoBoleto();
    d.linhaDigitavel = b.linhaDigitavel;
    d.razaoSocial = p.razaoSocial;
    d.cnpjCpf = p.cnpjCpf;
    d.nossoNumero = b.nossoNumero;
    d.documento = b.documento;
    d.vencimento = p.vencimento;
    d.emissao = p.emissao;
    d.valor = b.valor;
    d.fantasia = s.fantasia;
    d.instrucoes = b.instrucoes;
    d.endereco = p.rua + QStringLiteral(", ") + p.numero + QStringLiteral(" - ") + p.bairro;
    d.cep = p.cep;
    d.cidade = p.cidade;
    d.codigoBarras
        = s.subCodBarra == QLatin1String("S") && !s.codBarra.isEmpty() ? s.codBarra : b.codigoBarras;
    return d;
}

void EmissaoServico::marcarEntregue()
{
    executarEm(banco(),
               QStringLiteral(
                   "update servico_boleto set remessa = \"BOLETO ENTREGUE\" where idServicoBoleto = :idB"),
               {{QStringLiteral("idB"), m_emitido.value().id}});
}
