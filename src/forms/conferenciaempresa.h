#pragma once

#include <QString>

#include <optional>

// The checks of an establishment being confirmed, made alike by the two
// windows that edit one (the establishment window and the service window),
// in their order and with their texts. Each window gathers what it shows
// into Dados, shows the refusal's text and puts the focus on the box the
// refusal names; what each window does between the two groups of checks
// (its question, the neighbourhood and activity numbers) stays its own.
namespace ConferenciaEmpresa {

// What the window shows of the establishment.
struct Dados
{
    QString cnpjCpf;
    // "1 - PESSOA FISICA - CPF" or "2 - PESSOA JURIDICA - CNPJ".
    QString tipo;
    QString situacao;
    // The description of the activity loaded in the window.
    QString atividade;
    QString telefone;
    QString cep;
};

// The box a refusal is about.
enum class Campo { CnpjCpf, Tipo, Situacao, Atividade, Telefone, Cep };

struct Recusa
{
    QString texto;
    Campo campo;
};

// Activity, situation, type, telephone and CEP (exactly 8 characters): the
// first one missing or wrong.
std::optional<Recusa> conferirCadastro(const Dados &dados);

// The number of digits the type asks for: 11 for a CPF, 14 for a CNPJ.
std::optional<Recusa> conferirDigitos(const Dados &dados);

// The characters the establishment window takes out of the legal and trade
// names; the service window also takes out "&" and "_".
inline const QString kPontuacaoDoNome = QStringLiteral("$*-.,/");
inline const QString kPontuacaoDoNomeNoServico = QStringLiteral("&$*-.,/_");

// `nome` without any of `caracteres`; the blanks stay as they are.
QString semCaracteres(QString nome, const QString &caracteres);

} // namespace ConferenciaEmpresa
