#pragma once

#include "db/linhasql.h"

#include <QString>
#include <QStringList>

// The statements of the boleto list: the empty list, the three searches with
// the criteria lines in the order they are added, the orderings, the choice
// lists, the boleto being edited, the marking of a remittance and the
// statements of the return processing.
namespace ConsultaBoleto {

// ---- the list --------------------------------------------------------------------
inline const QString kVazia = QStringLiteral("select * from servico_boleto_vw  where 1 = 3");

// ---- criteria search ("Buscar") --------------------------------------------------------
inline const QString kBuscar = QStringLiteral("select * from servico_boleto_vw where 1 = 1");
// The boletos of one service (opened from the service window).
inline const QString kDoServico = QStringLiteral("select * from servico_boleto_vw where  codServico = :nome");
// Name, CNPJ/CPF or local name anywhere: one condition for the three, so that
// every criterion line restricts all three alike.
inline const QString kPorTexto = QStringLiteral(
    "select * from servico_boleto_vw where (CLIENTE_RAZAO_SOCIAL like :nome or CLIENTE_CNPJ_CPF like :nome or nomeLocal like :nome)");
// Parameter of the three statements above and of the boleto number.
inline const QString kParamNome = QStringLiteral("nome");

// The date lines share their two parameters: the pickers' first and last day
// (both columns are dates).
inline const LinhaSql kDataEmissao {QStringLiteral("and dataEmissao between :data1 and :data2"),
                                    QStringLiteral("data1")};
inline const LinhaSql kVencimento {QStringLiteral("and dataVencimento between :data1 and :data2"),
                                   QStringLiteral("data1")};
inline const QString kDataFim = QStringLiteral("data2");
inline const LinhaSql kBairro {QStringLiteral(" and bairro = :br"), QStringLiteral("br")};
inline const LinhaSql kVistoriador {QStringLiteral(" and vistoriadorGuerra = :cv"), QStringLiteral("cv")};
inline const LinhaSql kSituacao {QStringLiteral(" and situacao = :sit"), QStringLiteral("sit")};
inline const LinhaSql kCidade {QStringLiteral(" and cidade = :cid"), QStringLiteral("cid")};
inline const LinhaSql kRemessa {QStringLiteral(" and remessa = :rem"), QStringLiteral("rem")};

// The orderings of "Ordenar Por".
inline const QString kOrdemEmissao = QStringLiteral("order by dataEmissao");
inline const QString kOrdemVencimento = QStringLiteral("order by dataVencimento");
inline const QString kOrdemRazao = QStringLiteral("order by CLIENTE_RAZAO_SOCIAL");
inline const QString kOrdemValor = QStringLiteral("order by valor");
inline const QString kOrdemDescarga = QStringLiteral("order by dataDescarga");
inline const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};

// ---- boleto number -------------------------------------------------------------------
// The filters do not apply to it.
inline const QString kPorTitulo
    = QStringLiteral("select * from servico_boleto_vw where  idServicoBoleto = :nome ");
inline const QString kOrdemTitulo = QStringLiteral("order by dataEmissao desc,CLIENTE_RAZAO_SOCIAL");

// ---- one boleto ------------------------------------------------------------------------
inline const QString kUmBoleto = QStringLiteral("select * from servico_boleto where idServicoBoleto = :id");
// The same boleto as the list shows it (for its print and its letter).
inline const QString kUmBoletoDaLista
    = QStringLiteral("select * from servico_boleto_vw where idServicoBoleto = :id");
inline const QString kParamId = QStringLiteral("id");

// ---- remittance: the listed boletos go to the bank ---------------------------------------
inline const QString kMarcarEnviada = QStringLiteral(
    "update servico_boleto set dataRemessa = :dtr, remessa = \"ENVIADA AO BANCO\" where idServicoBoleto = :cnp");
inline const QString kParamDataRemessa = QStringLiteral("dtr");
inline const QString kParamBoleto = QStringLiteral("cnp");

// ---- return file -----------------------------------------------------------------------
// One parameter fills both the situation and the remittance status. A boleto
// already "LIQUIDADO" keeps it: only "LIQUIDADO" again is written over it.
inline const QString kAplicarRetorno = QStringLiteral(
    "update  servico_boleto set situacao = :sit , atualizacao = :hr, remessa = :sit where idServicoBoleto = :cb and (coalesce(remessa, \"\") <> \"LIQUIDADO\" or :sit = \"LIQUIDADO\")");
inline const QString kParamSituacao = QStringLiteral("sit");
inline const QString kParamHora = QStringLiteral("hr");
inline const QString kParamRetorno = QStringLiteral("cb");
// The boletos named by a group of return lines, locked until the group ends,
// each with whether it is already paid. %1: their numbers, as read from the
// file's digits, separated by commas.
inline const QString kBoletosDoRetorno = QStringLiteral(
    "select idServicoBoleto, coalesce(remessa, \"\") = \"LIQUIDADO\" as pago from servico_boleto where idServicoBoleto in (%1) for update");
// The boletos touched by one run, by its stamp.
inline const QString kDoRetorno = QStringLiteral("select * from servico_boleto_vw where atualizacao = :cb");

// ---- return files processed ------------------------------------------------------------
// The latest run of a file, known by its header.
inline const QString kRetornoAnterior = QStringLiteral(
    "select vez, processadoEm, totalLinhas, linhasAplicadas from retorno_arquivo where banco = :bco and convenio = :cnv and dataGeracao = :dtg and sequencia = :seq order by vez desc limit 1");
inline const QString kRegistrarRetorno = QStringLiteral(
    "insert into retorno_arquivo (banco, convenio, dataGeracao, sequencia, vez, nome, processadoEm, usuario, carimbo, totalLinhas) values (:bco, :cnv, :dtg, :seq, :vez, :nome, :proc, :usu, :hr, :tot)");
inline const QString kParamBanco = QStringLiteral("bco");
inline const QString kParamConvenio = QStringLiteral("cnv");
inline const QString kParamGeracao = QStringLiteral("dtg");
inline const QString kParamSequencia = QStringLiteral("seq");
inline const QString kParamVez = QStringLiteral("vez");
inline const QString kParamNomeArquivo = QStringLiteral("nome");
inline const QString kParamProcessadoEm = QStringLiteral("proc");
inline const QString kParamUsuario = QStringLiteral("usu");
inline const QString kParamTotal = QStringLiteral("tot");
// How far a run got: moved in the same transaction as each group of boletos.
inline const QString kAvancarRetorno = QStringLiteral(
    "update retorno_arquivo set linhasAplicadas = :apl, linhasIgnoradas = :ign where idRetornoArquivo = :id");
inline const QString kProgressoRetorno = QStringLiteral(
    "select linhasAplicadas, linhasIgnoradas from retorno_arquivo where idRetornoArquivo = :id");
inline const QString kParamAplicadas = QStringLiteral("apl");
inline const QString kParamIgnoradas = QStringLiteral("ign");

} // namespace ConsultaBoleto
