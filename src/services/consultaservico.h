#pragma once

#include "db/linhasql.h"

#include <QString>
#include <QStringList>

// The statements of the service search: the empty list, the services of one
// establishment, the criteria lines in the order the search adds them, the
// free-text search, the neighbourhood criterion, the choice lists, the
// single statements on the listed services and the fee-generation alert.
namespace ConsultaServico {

// First year of the "Não Tem" list (two digits).
inline constexpr int kPrimeiroAno = 14;

// ---- the list --------------------------------------------------------------------
inline const QString kVazia = QStringLiteral("select * from servico_vw  where 1 = 3");
// The services of one establishment, newest first (the opening list).
inline const QString kDoCliente = QStringLiteral("select * from servico_vw where codCliente = :nome");
inline const QString kParamCliente = QStringLiteral("nome");
inline const QString kOrdemDataGerada = QStringLiteral("order by dataGerada desc");

// ---- criteria search ("Buscar") --------------------------------------------------------
inline const QString kBuscar = QStringLiteral("select * from servico_vw where 1 = 1");
inline const LinhaSql kSituacaoEmpresa {QStringLiteral("and situacaoEmpresa = :ste"), QStringLiteral("ste")};
// Establishments in activity without a service of the year. A service
// without establishment must not hide every row: "not in" over a list that
// holds a null is never true.
inline const LinhaSql kNaoTem {
    QStringLiteral(
        " and codCliente not in (select CLIENTE_CODIGO from servico where  ano = :ano and CLIENTE_CODIGO is not null)"),
    QStringLiteral("ano")};
inline const LinhaSql kNaoTemEmAtividade {QStringLiteral("and situacaoEmpresa =  \"EM ATIVIDADE\"")};
// Compares the service's status, as it always did.
inline const LinhaSql kEmAtividade {QStringLiteral("and situacao = \"EM ATIVIDADE\"")};
// The dates: :data1 the first day, :data2 the end of the last day.
inline const LinhaSql kData {QStringLiteral("and dataGerada between :data1 and :data2"),
                             QStringLiteral("data1")};
inline const QString kDataFim = QStringLiteral("data2");
inline const LinhaSql kMes {QStringLiteral(" and Month(CLIENTE_DATA_CADASTRO)= :mes"), QStringLiteral("mes")};
inline const LinhaSql kBairro {QStringLiteral(" and bairro = :br"), QStringLiteral("br")};
inline const LinhaSql kCidadeSegura {QStringLiteral(" and cidadeSegura = \"S\"")};
inline const LinhaSql kSituacao {QStringLiteral(" and situacao = :sit"), QStringLiteral("sit")};
inline const LinhaSql kAtividade {QStringLiteral(" and atividade = :ativ"), QStringLiteral("ativ")};
inline const LinhaSql kSiapi {QStringLiteral(" and siapi like :siapi"), QStringLiteral("siapi")};
inline const LinhaSql kCidade {QStringLiteral(" and cidade = :cid"), QStringLiteral("cid")};
inline const LinhaSql kVistoriador {QStringLiteral(" and codVistoriador = :cv"), QStringLiteral("cv")};
inline const LinhaSql kNaoImpresso {QStringLiteral(" and (impresso = \"N\" or impresso is null)")};
inline const LinhaSql kRota {QStringLiteral(" and rota = \"S\"")};
inline const QString kOrdemLocal = QStringLiteral("order by bairro,CLIENTE_RUA,CLIENTE_NUMERO_END");
inline const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};

// ---- free text -------------------------------------------------------------------------
// One condition for the three alternatives, so that every criterion line
// restricts all three alike.
inline const QString kPorTexto = QStringLiteral(
    "select * from servico_vw where (CLIENTE_RAZAO_SOCIAL like :nome or CLIENTE_CNPJ_CPF like :nome or nomeLocal like :nome)");
inline const QString kParamTexto = QStringLiteral("nome");
inline const QString kOrdemTexto
    = QStringLiteral("order by dataGerada desc,CLIENTE_RAZAO_SOCIAL,bairro,endereco");

// ---- the neighbourhood criterion, empty until one is picked -----------------------
inline const QString kBairroVazio = QStringLiteral("select * from bairros where 1 = 2");

// ---- single statements on the listed services (scratch query) -------------------------
inline const QString kAddRota = QStringLiteral("update servico set rota = \"S\" where SERVICO_CODIGO = :cnp");
inline const QString kRemoverRota
    = QStringLiteral("update servico set rota = \"N\" where SERVICO_CODIGO = :cnp");
inline const QString kRemover = QStringLiteral("delete from servico where SERVICO_CODIGO = :id");
inline const QString kServicoImpresso
    = QStringLiteral("update servico set impresso = \"S\" where SERVICO_CODIGO = :cnp");
inline const QString kClienteImpresso
    = QStringLiteral("update cliente set impresso = \"S\" where CLIENTE_CODIGO = :cnp");

// ---- fee-generation alert -------------------------------------------------------------
// Whether a service waits for its fee, and the first one: one row at most,
// so that the alert stays cheap however many services wait.
inline const QString kGerarTaxa = QStringLiteral("GERAR TAXA");
inline const QString kAlerta
    = QStringLiteral("select SERVICO_CODIGO from servico_vw where situacao = \"GERAR TAXA\" limit 1");
inline const QString kUmServico = QStringLiteral("select * from servico_vw where SERVICO_CODIGO = :sc");
inline const QString kParamServico = QStringLiteral("sc");

} // namespace ConsultaServico
