/*
 * Builds the named parameters of the boleto report from one Dados and prints it. parametros turns
 * each field into the value the report reads, joining some of them and adding the payee's fixed
 * details. imprimir hands that list, together with the shell's report runner and report folder, to
 * the report printer.
 */
#include "billing/impressaoboleto.h"

#include "billing/cobranca/beneficiario.h"
#include "billing/emissao.h"
#include "billing/instrucoes.h"
#include "common/regional.h"
#include "shell/shell.h"

namespace ImpressaoBoleto {

Reports::ParamList parametros(const Dados &d)
{
    // Formatted once because both the payer line and the second address line end with the same
    // CNPJ/CPF.
    const QString documento = Emissao::formataCnpjCpf(d.cnpjCpf);
    return {
        {QStringLiteral("siapi"), d.siapi},
        {QStringLiteral("tipoboleto"), d.tipoBoleto},
        {QStringLiteral("linha"), d.linhaDigitavel},
        {QStringLiteral("nomecedente"), Beneficiario::NomeCedente},
        {QStringLiteral("nomesacado"), d.razaoSocial + QStringLiteral(" - ") + documento},
        {QStringLiteral("nossonumero"), QString::fromLatin1(Beneficiario::Convenio) + d.nossoNumero},
        {QStringLiteral("numdocumento"), d.documento},
        {QStringLiteral("vencimento"), Regional::formatDate(d.vencimento)},
        {QStringLiteral("datadocumento"), Regional::formatDate(d.emissao)},
        {QStringLiteral("valor"), d.valor ? d.valor->texto() : QString()},
        {QStringLiteral("numdocumento"), d.documento},
        {QStringLiteral("fantasia"), d.fantasia},
        {QStringLiteral("enderecocedente"), Beneficiario::EnderecoCedente},
        {QStringLiteral("instrucoes"), Instrucoes::texto(d.instrucoes)},
        {QStringLiteral("endereco01"), d.endereco},
        {QStringLiteral("endereco02"),
         d.cep + QStringLiteral(" - ") + d.cidade + QStringLiteral(" - ") + documento},
        {QStringLiteral("codbarra"), d.codigoBarras},
    };
}

void imprimir(const Dados &d)
{
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kBoletoTipo,
                         parametros(d));
}

} // namespace ImpressaoBoleto
