#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Fixed texts of the shared window patterns, and the establishment's
// vocabularies and checks shared by the windows that edit an establishment.
namespace Textos {

// Register windows (neighbourhoods, activities).
inline const QString kDigiteOsDados = QStringLiteral("Digite os Dados!");
inline const QString kJaCadastrada = QStringLiteral("Já esta cadastrada!");
inline const QString kRemoverRegistro = QStringLiteral("Deseja mesmo remover este Registro?");
inline const QString kTabelaEmAberto
    = QStringLiteral("Há um cadastro em aberto. É necessário Savar ou Cancelar a mesmo?");

// Search windows: removing the selected row, marking inspection forms printed.
inline const QString kDesejaRemover = QStringLiteral("Deseja mesmo Remover?");
inline const QString kMarcarImpressas = QStringLiteral("Deseja marcar como impressas?");

// cliente.situacao
inline const QStringList kSituacoes = {
    QStringLiteral("EM ATIVIDADE"), QStringLiteral("EM ATIVIDADE - ISENTA"),
    QStringLiteral("EM BAIXA"),     QStringLiteral("EVENTO TEMPORARIO"),
    QStringLiteral("MEI"),          QStringLiteral("NAO ENCONTRADO"),
};
inline const QString kEmAtividade = QStringLiteral("EM ATIVIDADE");
inline const QString kMei = QStringLiteral("MEI");

// cliente.tipoEmpresa
inline const QString kPessoaFisica = QStringLiteral("1 - PESSOA FISICA - CPF");
inline const QString kPessoaJuridica = QStringLiteral("2 - PESSOA JURIDICA - CNPJ");

// Checks of an establishment being confirmed.
inline const QString kDefinaAtividade = QStringLiteral("Defina a Atividade");
inline const QString kDefinaSituacao = QStringLiteral("Defina a situacao da empresa");
inline const QString kDefinaTipo = QStringLiteral("Defina o tipo da empresa");
inline const QString kDefinaTelefone = QStringLiteral("Defina o telefone de contato");
inline const QString kVerifiqueCep = QStringLiteral("Verifique o CEP");
inline const QString kDigitosCpf = QStringLiteral("Verifique a quantidade de digitos do CPF");
inline const QString kDigitosCnpj = QStringLiteral("Verifique a quantidade de digitos do CNPJ");
inline const QString kEmpresaEmAberto
    = QStringLiteral("Há um cadastro em aberto. É necessário CONFIRMAR ou CANCELAR o mesmo?");

// A city hall company's number for a new establishment, whose CNPJ/CPF holds
// at most 14 characters. The city hall's list keeps some CNPJs with a zero in
// front (15 characters): that zero goes. Any other longer number is not to be
// guessed at, and never cut to fit: nothing, and the caller shows
// kConfiraCnpjPrefeitura with it.
inline std::optional<QString> cnpjCpfDaPrefeitura(const QString &numero)
{
    const QString n = numero.trimmed();
    if (n.size() <= 14)
        return n;
    if (n.size() == 15 && n.startsWith(QLatin1Char('0')))
        return n.mid(1);
    return std::nullopt;
}
inline const QString kConfiraCnpjPrefeitura = QStringLiteral(
    "O CNPJ/CPF %1 da lista da prefeitura tem 15 dígitos: confira o número e cadastre a empresa com o número "
    "certo.");

} // namespace Textos
