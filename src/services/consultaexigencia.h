#pragma once

#include "db/linhasql.h"

#include <QString>

// The statements of the requirement windows: the requirements of one service,
// the catalogue search, the single statements that raise, settle, reopen and
// remove a requirement, and the lines of the requirement search.
namespace ConsultaExigencia {

// Situations of a raised requirement.
inline const QString kPendente = QStringLiteral("PENDENTE");
inline const QString kBaixada = QStringLiteral("BAIXADA");

// ---- requirements of one service ------------------------------------------------
// The opener (the service window) sets it with the service code and opens it.
inline const QString kDoServico = QStringLiteral("select  * from exisgencia_vw where idServico = :cod");
inline const QString kParamServico = QStringLiteral("cod");

// ---- catalogue -------------------------------------------------------------------
inline const QString kCatalogoVazio = QStringLiteral("select * from exisgencia where 1 = 3");
inline const QString kCatalogo
    = QStringLiteral("select * from exisgencia where descricao like :desc order by descricao");

// ---- single statements (on the scratch query) --------------------------------------
inline const QString kLevantar = QStringLiteral(
    "insert into servico_exisgencia (data,idServico, idExisgencia, obs) values (:dt,:cdS, :cdE,:obs)");
// A raised requirement is addressed by its own key: the same catalogue
// requirement may be raised more than once for one service, and each is
// settled, reopened or removed on its own.
inline const QString kBaixar
    = QStringLiteral("update servico_exisgencia set situacao = \"BAIXADA\" where idServicoExisgencia = :id");
inline const QString kReabrir
    = QStringLiteral("update servico_exisgencia set situacao = \"PENDENTE\" where idServicoExisgencia = :id");
inline const QString kRemover
    = QStringLiteral("delete from servico_exisgencia where idServicoExisgencia = :id");
inline const QString kParamChave = QStringLiteral("id");
inline const QString kChave = QStringLiteral("idServicoExisgencia");

// ---- requirement search -------------------------------------------------------------
inline const QString kVazia = QStringLiteral("select * from exisgencia_vw where 1 = 3");
inline const QString kBuscar = QStringLiteral("select * from exisgencia_vw where 1 = 1");
// The dates: :data1 the first day, :data2 the end of the last day.
inline const LinhaSql kData {QStringLiteral("and data between :data1 and :data2"), QStringLiteral("data1")};
inline const QString kDataFim = QStringLiteral("data2");
inline const LinhaSql kBairro {QStringLiteral(" and bairro = :br"), QStringLiteral("br")};
inline const LinhaSql kVistoriador {QStringLiteral(" and vistoriadorGuerra = :cv"), QStringLiteral("cv")};
inline const LinhaSql kCidade {QStringLiteral(" and cidade = :cid"), QStringLiteral("cid")};
inline const LinhaSql kSituacao {QStringLiteral(" and situacao = :sit"), QStringLiteral("sit")};
inline const QString kOrdemData = QStringLiteral("order by data");
inline const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};

// Free text: razão social or CNPJ/CPF anywhere; no criterion and no limit.
inline const QString kPorTexto
    = QStringLiteral("select * from exisgencia_vw where  razao like :nome or cnpj like :nome");
inline const QString kOrdemRazao = QStringLiteral("order by razao");

} // namespace ConsultaExigencia
