#pragma once

#include "db/linhasql.h"

#include <QString>

// The statements of the establishment search and the locator: base lines,
// criteria lines with their parameters, orderings and the row limit.
namespace ConsultaEmpresa {

// ---- establishment search ------------------------------------------------------
inline const QString kBuscar = QStringLiteral("select * from cliente_view where 1 = 1");
// Typed text: the three alternatives are one condition, so that every filter
// line restricts all three alike.
inline const QString kPorNome = QStringLiteral(
    "select * from cliente_view where (CLIENTE_RAZAO_SOCIAL like :nome or CLIENTE_CNPJ_CPF like :nome or CLIENTE_FANTASIA like :nome)");
inline const QString kPorRua = QStringLiteral("select * from cliente_view where  CLIENTE_RUA like :nome");
inline const QString kOrdemNome = QStringLiteral("order by CLIENTE_RAZAO_SOCIAL,bairro,endereco");
inline const QString kOrdemLocalidade = QStringLiteral("order by LOC_NU_SEQUENCIAL,bairro,endereco");

inline const LinhaSql kSituacao {QStringLiteral("and situacao = :st"), QStringLiteral("st")};
inline const LinhaSql kNaoTem {
    QStringLiteral(
        " and CLIENTE_CODIGO not in (select CLIENTE_CODIGO from servico where  ano = :siapint and servico.CLIENTE_CODIGO = cliente_view.CLIENTE_CODIGO)"),
    QStringLiteral("siapint")};
inline const LinhaSql kMes {QStringLiteral(" and Month(CLIENTE_DATA_CADASTRO)= :mes"), QStringLiteral("mes")};
inline const LinhaSql kBairro {QStringLiteral(" and bairro = :br"), QStringLiteral("br")};
inline const LinhaSql kSiapi {QStringLiteral(" and siapi like :siapi"), QStringLiteral("siapi")};
// An establishment whose mark is empty is not exempt either.
inline const LinhaSql kNaoIsentos {QStringLiteral(" and (isento <> \"S\" or isento is null)")};
inline const LinhaSql kCidade {QStringLiteral(" and cidade = :cid"), QStringLiteral("cid")};
inline const LinhaSql kSemSiapi {QStringLiteral(" and (siapi = \"\" or siapi is null)")};
inline const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};

// ---- locator -------------------------------------------------------------------
inline const QString kLocalizaPorNome = QStringLiteral(
    "select * from cliente_view where  CLIENTE_RAZAO_SOCIAL like :nome or CLIENTE_CNPJ_CPF like :nome or CLIENTE_FANTASIA like :nome ");
// Establishments that already have a letter or certificate are never offered.
inline const LinhaSql kSemCertificado {
    QStringLiteral("and CLIENTE_CNPJ_CPF not in (select cnpjCpf from certificado_tv)")};
inline const LinhaSql kEmAtividade {QStringLiteral("and situacao = \"EM ATIVIDADE\"")};
inline const LinhaSql kNaoImpresso {QStringLiteral(" and (impresso = \"N\" or impresso is null)")};
inline const LinhaSql kComSiapi {QStringLiteral(" and (siapi <> \"\" and siapi is not null)")};

} // namespace ConsultaEmpresa
