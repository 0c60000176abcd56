#include "services/confirmaservico.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "common/dinheiro.h"
#include "common/taxa.h"
#include "db/query.h"
#include "db/transacao.h"

#include <QSqlQuery>

namespace {

// cliente
const QString kCodigoCliente = QStringLiteral("CLIENTE_CODIGO");
const QString kRazao = QStringLiteral("CLIENTE_RAZAO_SOCIAL");
const QString kFantasia = QStringLiteral("CLIENTE_FANTASIA");
const QString kDataCadastro = QStringLiteral("CLIENTE_DATA_CADASTRO");
// servico
const QString kCodigoServico = QStringLiteral("SERVICO_CODIGO");
const QString kValor = QStringLiteral("SERVICO_VALOR");
const QString kDataGerada = QStringLiteral("SERVICO_DATA_GERADA");
const QString kUsuarioAlt = QStringLiteral("usuarioAlt");

using Campo = ConfirmaServico::Campo;
using Recusa = ConfirmaServico::Recusa;

Campo campoDaEmpresa(ConferenciaEmpresa::Campo campo)
{
    switch (campo) {
    case ConferenciaEmpresa::Campo::CnpjCpf: return Campo::CnpjCpf;
    case ConferenciaEmpresa::Campo::Tipo: return Campo::Tipo;
    case ConferenciaEmpresa::Campo::Situacao: return Campo::Situacao;
    case ConferenciaEmpresa::Campo::Atividade: return Campo::Atividade;
    case ConferenciaEmpresa::Campo::Telefone: return Campo::Telefone;
    case ConferenciaEmpresa::Campo::Cep: return Campo::Cep;
    }
    return Campo::CnpjCpf;
}

std::optional<Recusa> daEmpresa(const std::optional<ConferenciaEmpresa::Recusa> &recusa)
{
    if (!recusa)
        return std::nullopt;
    return Recusa {recusa->texto, campoDaEmpresa(recusa->campo)};
}

} // namespace

ConfirmaServico::ConfirmaServico(Query &cliente, Query &servico) : m_cliente(cliente), m_servico(servico)
{ }

std::optional<ConfirmaServico::Recusa> ConfirmaServico::confirmar(const Entrada &entrada)
{
    if (!m_servico.isEditing())
        return Recusa {kNadaAConfirmar, std::nullopt};
    if (!m_cliente.isActive() || (m_cliente.isEmpty() && !m_cliente.isEditing()))
        return Recusa {kSemEmpresa, std::nullopt};
    // The establishment row joins the confirmation when it is not being edited.
    if (!m_cliente.isEditing())
        m_cliente.edit();
    if (auto recusa = conferirEmpresa(entrada))
        return recusa;
    if (auto recusa = conferirServico(entrada))
        return recusa;
    completar(entrada);
    gravar();
    return std::nullopt;
}

std::optional<ConfirmaServico::Recusa> ConfirmaServico::conferirEmpresa(const Entrada &entrada)
{
    const QString razao
        = ConferenciaEmpresa::semCaracteres(entrada.razao, ConferenciaEmpresa::kPontuacaoDoNomeNoServico);
    const QString fantasia
        = ConferenciaEmpresa::semCaracteres(entrada.fantasia, ConferenciaEmpresa::kPontuacaoDoNomeNoServico);
    m_cliente.setValue(kRazao, razao);
    m_cliente.setValue(kFantasia, fantasia);
    if (razao.isEmpty())
        return Recusa {QStringLiteral("Defina a RAZAO SOCIAL"), Campo::Razao};
    if (razao.startsWith(QLatin1Char(' ')))
        return Recusa {kEspacoNoInicio, Campo::Razao};
    if (entrada.bairro.isEmpty())
        return Recusa {QStringLiteral("Defina o Bairro/Setor"), Campo::Bairro};
    if (auto recusa = daEmpresa(ConferenciaEmpresa::conferirCadastro(entrada.empresa)))
        return recusa;
    if (fantasia.startsWith(QLatin1Char(' ')))
        return Recusa {kEspacoNoInicio, Campo::Fantasia};
    m_cliente.setValue(QStringLiteral("BAI_NU_SEQUENCIAL"), entrada.codigoBairro);
    m_cliente.setValue(QStringLiteral("ATIVID_CODIGO"), entrada.codigoAtividade);
    if (auto recusa = daEmpresa(ConferenciaEmpresa::conferirDigitos(entrada.empresa)))
        return recusa;
    if (fantasia.isEmpty())
        m_cliente.setValue(kFantasia, m_cliente.text(kRazao));
    return std::nullopt;
}

std::optional<ConfirmaServico::Recusa> ConfirmaServico::conferirServico(const Entrada &entrada)
{
    if (entrada.nomeLocal.isEmpty())
        return Recusa {QStringLiteral("Defina o nome do Local"), Campo::NomeLocal};
    if (entrada.contato.isEmpty())
        return Recusa {QStringLiteral("Defina o contato para a Vistoria"), Campo::Contato};
    if (entrada.vistoriador.isEmpty())
        return Recusa {QStringLiteral("Defina o Vistoriador"), Campo::Vistoriador};
    if (entrada.valorTaxa.isEmpty())
        return Recusa {QStringLiteral("Defina o Valor da Taxa"), Campo::ValorTaxa};
    // A fee typed by hand is an amount (or the exemption's text), kept as
    // the boleto will read it.
    if (entrada.valorTaxa != Taxa::kIsenta) {
        QString motivo;
        const auto taxa = Dinheiro::lerTexto(entrada.valorTaxa, &motivo);
        if (!taxa)
            return Recusa {motivo, Campo::ValorTaxa};
        if (taxa->texto() != entrada.valorTaxa)
            m_servico.setValue(kValor, taxa->texto());
    }
    if (entrada.siapi.isEmpty())
        return Recusa {QStringLiteral("Defina o SIAPI"), Campo::Siapi};
    if (entrada.status.isEmpty())
        return Recusa {QStringLiteral("Defina o Status do Servico"), Campo::Status};
    return std::nullopt;
}

// What the confirmation writes besides the operator's input.
void ConfirmaServico::completar(const Entrada &entrada)
{
    const QDateTime agora = Clock::instance().now();
    if (entrada.dataCadastroVazia)
        m_cliente.setValue(kDataCadastro, agora);
    m_servico.setValue(QStringLiteral("dataCercon"), entrada.vencimento);
    if (m_servico.isNull(kDataGerada))
        m_servico.setValue(kDataGerada, agora);
    if (!entrada.siapi.isEmpty())
        m_cliente.setValue(QStringLiteral("siapi"), entrada.siapi);
    m_cliente.setValue(QStringLiteral("CLIENTE_AREA"), entrada.area);
}

// Both rows in one transaction: the establishment first (a new one gets its
// key), then the service that points at it. When either save fails nothing
// is kept, and both rows go back to edit mode as they were, with the
// operator's input and without a key of the rolled-back insert, so that the
// operator can confirm again.
//
// When the answer to the COMMIT is lost the server may have committed all
// the same: the service is then read on a fresh connection, once the lost
// session is over, and a service that carries this save's stamp counts as
// saved (confirming again would insert a new establishment and service a
// second time).
void ConfirmaServico::gravar()
{
    const Query::PendingEdit clienteAntes = m_cliente.pendingEdit();
    const Query::PendingEdit servicoAntes = m_servico.pendingEdit();
    try {
        Transacao transacao;
        m_cliente.post();
        m_servico.setValue(kCodigoCliente, m_cliente.value(kCodigoCliente));
        m_servico.post();
        try {
            transacao.commit([this](const QSqlDatabase &fresca) { return gravadoEm(fresca); });
        } catch (const DesfechoIncerto &e) {
            throw DbError(
                QStringLiteral(
                    "Não foi possível saber se o serviço foi gravado (%1; %2). Confira na busca de serviços antes de confirmar de novo.")
                    .arg(e.text(), e.motivo()));
        }
    } catch (...) {
        m_servico.undoPost(servicoAntes);
        m_cliente.undoPost(clienteAntes);
        throw;
    }
}

bool ConfirmaServico::gravadoEm(const QSqlDatabase &db) const
{
    QSqlQuery q = executarEm(db, QStringLiteral("select usuarioAlt from servico where SERVICO_CODIGO = :cod"),
                             {{QStringLiteral("cod"), m_servico.value(kCodigoServico)}});
    return q.next() && q.value(0).toString() == m_servico.text(kUsuarioAlt);
}
