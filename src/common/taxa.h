#pragma once

#include <QString>

#include <optional>

// The inspection fee: by the service's status, the built area and the risk
// group of the establishment's activity, in UFIR. Pure rules, shared by the
// service window, the establishment locator's batch and the project-analysis
// calculator; the windows read their boxes and write the results.
namespace Taxa {

// Fixed fee of a technical-commission service.
inline constexpr double kComissaoTecnica = 128.67;
// Project analysis: base fee up to the area threshold, then a rate per m² of
// the area above it.
inline constexpr double kAnaliseBase = 128.67;
inline constexpr double kAnaliseLimite = 376.0;
inline constexpr double kAnaliseTaxa = 0.2;
// The risk-based fee adds 15 UFIR once.
inline constexpr double kBaseUfir = 15.0;
// The batch recalculation works with a fixed UFIR and its base charge.
inline constexpr double kUfirLote = 2.19;
inline constexpr double kBaseLote = 32.85;

// Messages of the fee's checks: the project analysis (service window and
// calculator) and the risk-based fee.
inline const QString kDefinaAreaProjeto = QStringLiteral("Defina a Area");
inline const QString kDefinaArea = QStringLiteral("Defina a area.");
inline const QString kDefinaAtividade = QStringLiteral("Defina a atividade.");
inline const QString kSemGrupoRisco = QStringLiteral("Atividade sem grupo de risco");
// An exempt establishment: the fee box and the TPI barcode box.
inline const QString kIsenta = QStringLiteral("ISENTA");
inline const QString kTpiIsenta = QStringLiteral("TPI ISENTA. RETIRAR CERTIFICADO NO PRONTO-JA");
// The project-analysis service writes this into the SIAPI box.
inline const QString kSiapiAnalise = QStringLiteral("ANAL. PROJ");

// The state's portal where the TPI fee (paid apart from this system) is
// taken: named in the service's footer and in the boleto's instructions.
inline const QString kPortalTpi = QStringLiteral("www.tpi.qz.gov.br");

// Status texts that choose the fee.
inline const QString kStatusComissaoTecnica = QStringLiteral("COMISSAO TECNICA");
inline const QString kStatusAnaliseProjeto = QStringLiteral("ANALISE DE PROJETO");

// The percentage of the UFIR per m² of a risk group ("1" 25, "2" 20, "3" 15,
// "4" 10); none for any other text.
std::optional<int> percentualRisco(const QString &risco);

// Project analysis for an area in m².
double analiseProjeto(double area);
// The risk-based fee: area × (p / 100 × UFIR) + 15 × UFIR, worked out in
// extended precision.
double porRisco(double area, int percentual, double ufir);
// The batch's fee: area × (p / 100 × 2.19) + 32.85, unrounded.
double lote(double area, int percentual);

// Area texts. The risk-based fee and the batch read a decimal point as the
// decimal comma (the first one only: "150.5" is 150,5); the project analysis
// reads the regional format as typed. A text that is not a number raises
// ConversionError.
double areaDoRisco(const QString &text);
double areaDoProjeto(const QString &text);

// The fee as stored in SERVICO_VALOR: mask "###,##0.00" ("1.234,50").
QString texto(double fee);
// The calculator's display: "128,67" up to the threshold, otherwise the
// value with up to 15 significant digits and a decimal comma.
QString textoCalculadora(double area);

} // namespace Taxa
