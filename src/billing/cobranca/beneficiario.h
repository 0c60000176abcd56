#pragma once

#include <QString>

// The beneficiary of every boleto the section issues: its bank data and names
// are fixed in the program (never settings). The boleto issuance and the
// remittance file both read them from here.
namespace Beneficiario {

// Bank 001, Banco do Brasil.
inline constexpr char CodigoBanco[] = "001";
inline constexpr char Moeda[] = "9";
// Bank name as the remittance file writes it (blank-filled to 30 there).
inline constexpr char NomeBanco[] = "BANCO DO BRASIL S.A.";

// Agency, as the boleto engine takes it and zero-filled to 5 digits for the
// remittance file, with its check digit.
inline constexpr char Agencia[] = "4417";
inline constexpr char AgenciaCnab[] = "04417";
inline constexpr char DigitoAgencia[] = "2";

// Current account, as the engine takes it and zero-filled to 12 digits.
inline constexpr char ContaCorrente[] = "26084";
inline constexpr char ContaCorrenteCnab[] = "000000026084";
inline constexpr char DigitoContaCorrente[] = "3";

// Agreement (convênio, 7 digits); also the engine's CodigoCedente. The
// remittance file widens it to 9 digits where its layout asks for them.
inline constexpr char Convenio[] = "7300215";
inline constexpr char ConvenioCnab[] = "007300215";
inline constexpr char CodigoCobranca[] = "0014";
inline constexpr char Carteira[] = "17";
inline constexpr char VariacaoCarteira[] = "027";

// The beneficiary's inscription: kind "2" is a CNPJ.
inline constexpr char TipoInscricao[] = "2";
inline constexpr char Cnpj[] = "98765432000110";

// Company name of the remittance file (30 characters).
inline constexpr char NomeEmpresa[] = "CORPO DE BOMBEIROS DE TREMONTE";

// State written for every payer, on the boleto and in the remittance file.
inline constexpr char EstadoSacado[] = "QZ";

// Texts printed on the boleto.
inline const QString NomeCedente
    = QStringLiteral("CORPO DE BOMBEIROS DE TREMONTE-FENDAVO CNPJ 98.765.432/0001-10");
inline const QString LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento.");
inline const QString EnderecoCedente
    = QStringLiteral("RUA DAS ACACIAS, N° 15, CENTRO - TREMONTE/QZ - CEP 99990000");

} // namespace Beneficiario
