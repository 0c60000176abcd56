// Fuzzes the return file reader, and the remittance writer on payer texts
// taken from the same input. Besides crashes and sanitizer reports, it stops
// when the reader disagrees with a plain reading of the bytes (whether the
// first line is an acceptable file header and what it says, which lines are
// segments T, their codes, numbers and texts, where an error stops the run,
// a file without segment T), or when the writer gives a record that is not
// 240 bytes and CR LF, wrong counts, or a file that the reader does not
// refuse as a remittance.
//
// Start it from a return file, so that mutations keep a good header often:
//   build-fuzz/bin/fuzz_retorno -max_total_time=300 CORPUS fuzz/seeds_retorno

#include "billing/cobranca/remessa.h"
#include "billing/cobranca/retorno.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Falha(const char *motivo, int linha = 0)
{
    std::fprintf(stderr, "%s (linha %d)\n", motivo, linha);
    std::abort();
}

// Lines as bytes: a UTF-8 byte-order mark at the start is dropped; CR LF,
// LF or CR end one.
std::vector<std::string_view> Linhas(std::string_view s)
{
    if (s.substr(0, 3) == "\xEF\xBB\xBF")
        s.remove_prefix(3);
    std::vector<std::string_view> r;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n')
            continue;
        r.push_back(s.substr(inicio, i - inicio));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < s.size())
        r.push_back(s.substr(inicio));
    return r;
}

// Digits only, at least one.
bool Digitos(std::string_view campo, long long &n)
{
    if (campo.empty())
        return false;
    n = 0;
    for (const char c : campo) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

// A return file's header as the program accepts it: record type 0, bank 001,
// agreement 007300215 at 33-41, "2" at 143, a real date (ddmmyyyy) at
// 144-151 and time (hhmmss) at 152-157, digits at 158-163.
struct Cabecalho
{
    bool aceito = false;
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
    long long sequencia = 0;
};

Cabecalho LeCabecalho(std::string_view l)
{
    Cabecalho c;
    if (l.size() < 163 || l[7] != '0' || l.substr(0, 3) != "001" || l.substr(32, 9) != "007300215"
        || l[142] != '2')
        return c;
    long long d = 0, h = 0;
    if (!Digitos(l.substr(143, 8), d) || !Digitos(l.substr(151, 6), h)
        || !Digitos(l.substr(157, 6), c.sequencia))
        return c;
    c.dia = static_cast<int>(d / 1000000);
    c.mes = static_cast<int>(d / 10000 % 100);
    c.ano = static_cast<int>(d % 10000);
    c.hora = static_cast<int>(h / 10000);
    c.minuto = static_cast<int>(h / 100 % 100);
    c.segundo = static_cast<int>(h % 100);
    const bool bissexto = (c.ano % 4 == 0 && c.ano % 100 != 0) || c.ano % 400 == 0;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    c.aceito = c.ano >= 1 && c.mes >= 1 && c.mes <= 12 && c.dia >= 1
        && c.dia <= dias[c.mes - 1] + (c.mes == 2 && bissexto ? 1 : 0) && c.hora < 24 && c.minuto < 60
        && c.segundo < 60;
    return c;
}

void ConfereRetorno(std::string_view dados)
{
    static const std::map<std::string, std::string> Situacoes = {
        {"02", "ENVIADO AO BANCO"},
        {"03", "Entrada rejeitada"},
        {"06", "LIQUIDADO"},
        {"09", "Baixa"},
        {"12", "Instrução de Abatimento"},
        {"14", "Alteração de Vencimento"},
        {"17", "LIQUIDADO"},
        {"20", "Protesto Cancelado"},
        {"23", "Enviado Cartorio"},
        {"28", "Débito de Tarifas/Custas"},
    };
    const LeituraRetorno leitura
        = LeRetorno(QByteArrayView(dados.data(), static_cast<qsizetype>(dados.size())));
    using Problema = LeituraRetorno::Problema;
    const auto linhas = Linhas(dados);
    if (leitura.erro.isEmpty() != leitura.ok())
        Falha("an error without a problem, or a problem without its text");

    // The header decides first: refused, nothing else is read.
    const Cabecalho cabecalho = linhas.empty() ? Cabecalho() : LeCabecalho(linhas[0]);
    if (!cabecalho.aceito) {
        if (leitura.problema != Problema::Cabecalho || !leitura.eventos.isEmpty()
            || leitura.linhaErro != (linhas.empty() ? 0 : 1))
            Falha("a header the program must refuse is not refused", 1);
        return;
    }
    if (leitura.problema == Problema::Cabecalho)
        Falha("a good header is refused", 1);
    const CabecalhoRetorno &lido = leitura.cabecalho;
    if (lido.banco != QLatin1String("001") || lido.convenio != QLatin1String("007300215")
        || lido.sequencia != cabecalho.sequencia
        || lido.geracao
            != QDateTime(QDate(cabecalho.ano, cabecalho.mes, cabecalho.dia),
                         QTime(cabecalho.hora, cabecalho.minuto, cabecalho.segundo)))
        Falha("the header is read wrong", 1);

    qsizetype proximo = 0;
    bool parou = false, algumT = false;
    for (std::size_t i = 1; i < linhas.size() && !parou; ++i) {
        const std::string_view l = linhas[i];
        const int numeroLinha = static_cast<int>(i) + 1;
        if (l.size() < 54 || l[13] != 'T')
            continue;
        algumT = true;
        long long n = 0;
        if (!Digitos(l.substr(44, 10), n)) {
            if (leitura.problema != Problema::Numero || leitura.linhaErro != numeroLinha
                || !leitura.erro.contains(QString::number(numeroLinha)))
                Falha("an unreadable number does not stop the run at its line", numeroLinha);
            parou = true;
            continue;
        }
        if (proximo >= leitura.eventos.size())
            Falha("segment T without its event", numeroLinha);
        const EventoRetorno &e = leitura.eventos[proximo++];
        if (e.linha != numeroLinha || e.idServicoBoleto != n)
            Falha("event with the wrong line or number", numeroLinha);
        const std::string codigo(l.substr(15, 2));
        const bool ascii
            = static_cast<unsigned char>(codigo[0]) < 0x80 && static_cast<unsigned char>(codigo[1]) < 0x80;
        if (ascii && e.codigo != QString::fromLatin1(codigo.data(), 2))
            Falha("wrong code", numeroLinha);
        if (e.codigo.size() != 2)
            Falha("code is not two characters", numeroLinha);
        const auto it = Situacoes.find(codigo);
        const QString esperada = it != Situacoes.end() ? QString::fromStdString(it->second) : e.codigo;
        if (e.situacao != esperada)
            Falha("wrong situation text", numeroLinha);
    }
    if (proximo != leitura.eventos.size())
        Falha("event without its segment T");
    if (!algumT && (leitura.problema != Problema::SemSegmentoT || leitura.erro != kSemLinhaDeRetorno))
        Falha("a file without segment T is not said so");
    if (algumT && !parou && !leitura.ok())
        Falha("error without an unreadable segment T");
}

// The payer's texts from the input's first lines (as Windows-1252), the
// amount and the id from its first bytes.
void ConfereRemessa(std::string_view dados)
{
    const auto linhas = Linhas(dados);
    auto campo = [&](std::size_t i) {
        return i < linhas.size()
            ? QString::fromLatin1(linhas[i].data(), static_cast<qsizetype>(linhas[i].size()))
            : QString();
    };
    BoletoRemessa b;
    std::uint64_t bits = 0;
    std::memcpy(&bits, dados.data(), std::min<std::size_t>(dados.size(), sizeof bits));
    b.idServicoBoleto = static_cast<qint64>(bits >> 20) - (1LL << 40);
    double valor = 0;
    std::memcpy(&valor, &bits, sizeof valor);
    b.valor = Dinheiro::deReais(valor);
    b.dataVencimento = QDate(2026, 1, 1).addDays(static_cast<qint64>(bits % 4000));
    b.dataEmissao = QDate(2026, 1, 1);
    b.tipoEmpresa = campo(0);
    b.CLIENTE_CNPJ_CPF = campo(1);
    b.CLIENTE_RAZAO_SOCIAL = campo(2);
    b.cliente_rua = campo(3);
    b.bairro = campo(4);
    b.cep = campo(5);
    b.cidade = campo(6);
    b.fantasia = campo(7);

    const QList<BoletoRemessa> boletos {b, b};
    const Remessa r = MontaRemessa(boletos, QDateTime(QDate(2026, 6, 21), QTime(8, 5, 9)));
    if (!r.recusas.isEmpty()) {
        // The two copies are refused alike.
        if (!r.arquivo.isEmpty() || r.recusas.size() % 2 != 0)
            Falha("a refused boleto still gives a file, or only one copy is refused");
        const qsizetype metade = r.recusas.size() / 2;
        for (qsizetype i = 0; i < r.recusas.size(); ++i) {
            const RecusaRemessa &x = r.recusas[i];
            if (x.indice != (i < metade ? 0 : 1) || x.aviso != r.recusas[i % metade].aviso)
                Falha("the copies are refused differently");
            const bool segmentoQ
                = x.aviso.endsWith(QStringLiteral("Sequimento Q Fora do numero de digitos: 240"))
                && x.aviso.front().isDigit();
            if (!segmentoQ && !x.aviso.startsWith(QStringLiteral("Boleto ")))
                Falha("malformed refusal");
        }
        return;
    }
    if (r.arquivo.size() != 10 * 242)
        Falha("file is not ten records");
    for (qsizetype i = 0; i < 10; ++i) {
        const QByteArrayView reg = QByteArrayView(r.arquivo).sliced(i * 242, 242);
        if (reg.sliced(240) != QByteArrayView("\r\n") || reg.first(240).contains('\r')
            || reg.first(240).contains('\n'))
            Falha("record is not 240 bytes and CR LF", static_cast<int>(i) + 1);
    }
    if (QByteArrayView(r.arquivo).sliced(8 * 242 + 17, 6) != QByteArrayView("000008")
        || QByteArrayView(r.arquivo).sliced(9 * 242 + 23, 6) != QByteArrayView("000010"))
        Falha("wrong counts");
    // The reader refuses a remittance by its header.
    const LeituraRetorno lida = LeRetorno(r.arquivo);
    if (lida.problema != LeituraRetorno::Problema::Cabecalho || !lida.eventos.isEmpty())
        Falha("the reader does not refuse a remittance file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const std::string_view entrada(reinterpret_cast<const char *>(dados), tamanho);
    ConfereRetorno(entrada);
    ConfereRemessa(entrada);
    return 0;
}
