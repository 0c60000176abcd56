// remessa [--agora YYYY-MM-DDTHH:MM:SS] ARQUIVO < linhas.jsonl
//
// Writes the remittance file for the boletos on standard input, one JSON
// object per line with the list's columns (idServicoBoleto, dataVencimento
// and dataEmissao as "yyyy-MM-dd", valor as a number or a text such as
// "1234.50", tipoEmpresa, CLIENTE_CNPJ_CPF,
// CLIENTE_RAZAO_SOCIAL, cliente_rua, bairro, cep, cidade, fantasia; other keys
// are ignored, a missing or null text is empty). --agora fixes the generation
// date and time. Exit 0 when the file was written, after naming on stderr
// each boleto and field whose characters went as "?"; 1 when a line is
// malformed or a boleto is refused (each named on stderr, no file written);
// 2 on a bad command line or a failed write.

#include "billing/cobranca/remessa.h"
#include "common/apperror.h"

#include <QCoreApplication>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Json = nlohmann::json;

void Erro(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

int Uso()
{
    Erro(QStringLiteral("uso: remessa [--agora AAAA-MM-DDTHH:MM:SS] ARQUIVO < boletos.jsonl"));
    return 2;
}

QString Texto(const Json &linha, const char *chave)
{
    const auto it = linha.find(chave);
    if (it == linha.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw std::invalid_argument(std::string(chave) + " deve ser um texto");
    return QString::fromStdString(it->get<std::string>());
}

const Json &Obrigatorio(const Json &linha, const char *chave)
{
    const auto it = linha.find(chave);
    if (it == linha.end() || it->is_null())
        throw std::invalid_argument(std::string("falta ") + chave);
    return *it;
}

QDate Data(const Json &linha, const char *chave)
{
    const Json &v = Obrigatorio(linha, chave);
    const QString texto = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
    const QDate d = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    if (texto.size() != 10 || !d.isValid())
        throw std::invalid_argument(std::string(chave) + " deve ser uma data \"aaaa-mm-dd\"");
    return d;
}

BoletoRemessa Boleto(const std::string &texto)
{
    const Json linha = Json::parse(texto);
    if (!linha.is_object())
        throw std::invalid_argument("a linha não é um objeto JSON");
    BoletoRemessa b;
    const Json &id = Obrigatorio(linha, "idServicoBoleto");
    if (!id.is_number_integer())
        throw std::invalid_argument("idServicoBoleto deve ser um número inteiro");
    if (id.is_number_unsigned()
        && id.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        throw std::invalid_argument("idServicoBoleto grande demais");
    b.idServicoBoleto = id.get<qint64>();
    b.dataVencimento = Data(linha, "dataVencimento");
    b.dataEmissao = Data(linha, "dataEmissao");
    // A number, or a text with a decimal point ("1234.50"), as the database
    // gives it; an amount that cannot be read or kept reaches the writer as
    // none, which refuses the boleto.
    const Json &valor = Obrigatorio(linha, "valor");
    if (valor.is_number())
        b.valor = Dinheiro::deReais(valor.get<double>());
    else if (valor.is_string())
        b.valor = Dinheiro::deValor(QString::fromStdString(valor.get<std::string>()));
    else
        throw std::invalid_argument("valor deve ser um número ou um texto como \"1234.50\"");
    b.tipoEmpresa = Texto(linha, "tipoEmpresa");
    b.CLIENTE_CNPJ_CPF = Texto(linha, "CLIENTE_CNPJ_CPF");
    b.CLIENTE_RAZAO_SOCIAL = Texto(linha, "CLIENTE_RAZAO_SOCIAL");
    b.cliente_rua = Texto(linha, "cliente_rua");
    b.bairro = Texto(linha, "bairro");
    b.cep = Texto(linha, "cep");
    b.cidade = Texto(linha, "cidade");
    b.fantasia = Texto(linha, "fantasia");
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The arguments as the system gave them, in any language (on Windows argv
    // holds only the local code page).
    const QStringList args = QCoreApplication::arguments();
    QDateTime agora = QDateTime::currentDateTime();
    QString destino;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--agora") && i + 1 < args.size()) {
            const QString &texto = args[++i];
            agora = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            if (!agora.isValid()) {
                Erro(QStringLiteral("--agora: \"%1\" não é uma data e hora AAAA-MM-DDTHH:MM:SS").arg(texto));
                return 2;
            }
        } else if (destino.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
            destino = arg;
        } else {
            return Uso();
        }
    }
    if (destino.isEmpty())
        return Uso();

    QList<BoletoRemessa> boletos;
    QList<int> linhaDoBoleto;
    bool malFormada = false;
    std::string texto;
    for (int numero = 1; std::getline(std::cin, texto); ++numero) {
        if (!texto.empty() && texto.back() == '\r')
            texto.pop_back();
        if (texto.find_first_not_of(" \t") == std::string::npos)
            continue;
        try {
            boletos.append(Boleto(texto));
            linhaDoBoleto.append(numero);
        } catch (const std::exception &e) {
            Erro(QStringLiteral("linha %1: %2").arg(numero).arg(QString::fromUtf8(e.what())));
            malFormada = true;
        }
    }
    if (boletos.isEmpty() && !malFormada) {
        Erro(QStringLiteral("Defina a cobrança"));
        return 1;
    }

    // Every problem is told at once: the malformed lines and the refused boletos.
    const Remessa remessa = MontaRemessa(boletos, agora);
    for (const RecusaRemessa &r : remessa.recusas)
        Erro(QStringLiteral("linha %1: %2").arg(linhaDoBoleto[r.indice]).arg(r.aviso));
    if (malFormada || !remessa.recusas.isEmpty())
        return 1;
    try {
        SalvaRemessa(destino, remessa.arquivo);
    } catch (const AppError &e) {
        Erro(e.text());
        return 2;
    }
    // The file is written; the characters that went as "?" are told.
    for (const AvisoRemessa &a : remessa.avisos)
        Erro(QStringLiteral("linha %1: %2").arg(linhaDoBoleto[a.indice]).arg(a.aviso));
    return 0;
}
