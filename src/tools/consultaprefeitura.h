#pragma once

#include "db/linhasql.h"

#include <QString>
#include <QStringList>

// The statements of the city hall list: the empty list, the filter search,
// the text search, the filter lines in their order, the neighbourhood list
// and the follow-up marks.
namespace ConsultaPrefeitura {

inline const QString kVazia = QStringLiteral("select * from prefeitura  where 1 = 3");
inline const QString kColunas
    = QStringLiteral("cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs");

// ---- filter search ("Buscar") ------------------------------------------------------------
// The companies not found among the establishments.
inline const QString kBuscar
    = QStringLiteral("select ") + kColunas + QStringLiteral(" from prefeitura where contem = \"N\"");
inline const QString kOrdemLocal = QStringLiteral("order by bairro,rua,numero");
inline const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};

// ---- text search ---------------------------------------------------------------------------
// The three alternatives grouped, so that contem and the filters hold for all.
inline const QString kPorTexto
    = QStringLiteral("select distinct ") + kColunas
    + QStringLiteral(
          " from prefeitura where (razao like :nome or cnpj like :nome or fantasia like :nome) and contem = \"N\"");
inline const QString kParamTexto = QStringLiteral("nome");
inline const QString kOrdemTexto = QStringLiteral("order by razao,bairro");
inline const QString kLimiteTexto = QStringLiteral("limit 0,50");

// ---- filter lines, in their order -------------------------------------------------------
inline const LinhaSql kSituacao {QStringLiteral("and obs = :st"), QStringLiteral("st")};
// Companies (14 or 15 characters), not persons.
inline const LinhaSql kSomenteCnpj {QStringLiteral("and LENGTH(cnpj) > 13")};
inline const LinhaSql kMes {QStringLiteral(" and data like  :mes"), QStringLiteral("mes")};
inline const LinhaSql kBairro {QStringLiteral(" and bairro = :br"), QStringLiteral("br")};
// An establishment without number must not hide every company: "not in"
// over a list that holds a null is never true.
inline const LinhaSql kNaoTemServico {QStringLiteral(
    " and cnpj not in (select cliente.CLIENTE_CNPJ_CPF from cliente where cliente.CLIENTE_CNPJ_CPF is not null)")};
inline const LinhaSql kJaTem {QStringLiteral(
    " and cnpj in (select cliente_view.CLIENTE_CNPJ_CPF from cliente_view where cliente_view.situacao = \"EM ATIVIDADE\")")};

// ---- neighbourhoods of the list ----------------------------------------------------------
inline const QString kBairros = QStringLiteral("select distinct(bairro) from prefeitura  order by bairro");
inline const QString kBairrosInicio = QStringLiteral("select distinct(bairro) from prefeitura where 1 = 1");
inline const QString kBairrosOrdem = QStringLiteral("Order by bairro");

// ---- follow-up codes ------------------------------------------------------------------------
inline const QStringList kSituacoes
    = {QStringLiteral("VISTORIADA"), QStringLiteral("VISTORIAR"), QStringLiteral("MEI"),
       QStringLiteral("N"),          QStringLiteral("S"),         QStringLiteral("DEUCERTO")};
// Every row of the company's number gets the code.
inline const QString kMarcar = QStringLiteral("update prefeitura set obs = :obs where cnpj = :cnp");

} // namespace ConsultaPrefeitura
