/*
 * Checks an establishment's data with no user interface involved: each function returns the first
 * Recusa it meets, or nothing when every check passes. The checks run in a fixed order.
 */
#include "forms/conferenciaempresa.h"

#include "forms/textos.h"

namespace ConferenciaEmpresa {

std::optional<Recusa> conferirCadastro(const Dados &dados)
{
    if (dados.atividade.isEmpty())
        return Recusa {Textos::kDefinaAtividade, Campo::Atividade};
    if (dados.situacao.isEmpty())
        return Recusa {Textos::kDefinaSituacao, Campo::Situacao};
    if (dados.tipo.isEmpty())
        return Recusa {Textos::kDefinaTipo, Campo::Tipo};
    if (dados.telefone.isEmpty())
        return Recusa {Textos::kDefinaTelefone, Campo::Telefone};
    // The CEP's character count is checked, so "12345-678", with nine characters, is refused.
    if (dados.cep.size() != 8)
        return Recusa {Textos::kVerifiqueCep, Campo::Cep};
    return std::nullopt;
}

std::optional<Recusa> conferirDigitos(const Dados &dados)
{
    const qsizetype digitos = dados.cnpjCpf.size();
    // Characters are counted, not digits: "123.456.789-09" has 14 and is refused for a CPF. A type
    // that is neither constant, including an empty one, passes.
    if (dados.tipo == Textos::kPessoaFisica && digitos != 11)
        return Recusa {Textos::kDigitosCpf, Campo::CnpjCpf};
    if (dados.tipo == Textos::kPessoaJuridica && digitos != 14)
        return Recusa {Textos::kDigitosCnpj, Campo::CnpjCpf};
    return std::nullopt;
}

QString semCaracteres(QString nome, const QString &caracteres)
{
    // Every occurrence of each character is removed: "A.B-C" with kPontuacaoDoNome becomes "ABC".
    for (QChar c : caracteres)
        nome.remove(c);
    return nome;
}

} // namespace ConferenciaEmpresa
