// Fuzzes the remittance writer: one to three boletos whose payer texts are
// arbitrary bytes (line breaks, controls, invalid UTF-8, half surrogate pairs
// included), with arbitrary or near-valid numbers, amounts and dates. Besides
// crashes and sanitizer reports, it stops when
// - a boleto is refused, or not, other than a plain reading of the row says
//   (a number or amount that is not above zero or does not fit its field, a
//   missing date or one beyond four-digit years, anything but digits in the
//   kind, CNPJ/CPF or postal code, a segment Q of another length), or a
//   refusal still gives a file or notices, or a text spanning lines;
// - an accepted file is not 3n+4 records of exactly 240 bytes each followed
//   by CR LF, holds a control byte inside a record, or any record differs from
//   the one built here field by field (fixed fields, sequence numbers,
//   numbers, dates, amount, and the texts without punctuation, with blanks for
//   line breaks, cut to their fields, "?" outside Windows-1252);
// - the notices of "?" do not match the fields that hold one;
// - the return file reader takes an event from the remittance.

#include "billing/cobranca/remessa.h"
#include "billing/cobranca/retorno.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void Falha(const char *motivo, const std::string &detalhe = {})
{
    std::fprintf(stderr, "%s\n%s\n", motivo, detalhe.c_str());
    std::abort();
}

const QDateTime Geracao(QDate(2026, 6, 21), QTime(8, 5, 9));

// ---- the input ---------------------------------------------------------------

// Bytes as a text: UTF-8 (invalid sequences included), Latin-1, or raw
// UTF-16 code units (half pairs, C1 controls and separators included).
QString Texto(FuzzedDataProvider &d)
{
    const int modo = d.ConsumeIntegralInRange(0, 2);
    const std::string s = d.ConsumeRandomLengthString(64);
    const auto n = static_cast<qsizetype>(s.size());
    switch (modo) {
    case 0: return QString::fromUtf8(s.data(), n);
    case 1: return QString::fromLatin1(s.data(), n);
    default: {
        QString r;
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            r.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(s[i])
                                                 | static_cast<unsigned char>(s[i + 1]) << 8)));
        return r;
    }
    }
}

QDate Data(FuzzedDataProvider &d)
{
    switch (d.ConsumeIntegralInRange(0, 3)) {
    case 0: return QDate();
    case 1: return QDate::fromJulianDay(d.ConsumeIntegral<qint64>());
    case 2: return QDate::fromJulianDay(d.ConsumeIntegralInRange<qint64>(1721000, 5380000));
    default: return QDate(2026, 1, 1).addDays(d.ConsumeIntegralInRange(0, 4000));
    }
}

BoletoRemessa Boleto(FuzzedDataProvider &d)
{
    BoletoRemessa b;
    switch (d.ConsumeIntegralInRange(0, 2)) {
    case 0: b.idServicoBoleto = d.ConsumeIntegral<qint64>(); break;
    case 1:
        b.idServicoBoleto = d.PickValueInArray<qint64>(
            {0, -1, 1, 9'999'999'999, 10'000'000'000, std::numeric_limits<qint64>::min()});
        break;
    default: b.idServicoBoleto = d.ConsumeIntegralInRange<qint64>(1, 999'999); break;
    }
    b.dataVencimento = Data(d);
    b.dataEmissao = Data(d);
    switch (d.ConsumeIntegralInRange(0, 3)) {
    case 0: b.valor = std::nullopt; break;
    case 1: b.valor = Dinheiro::deCentavos(d.ConsumeIntegral<qint64>()); break;
    case 2: b.valor = Dinheiro::deReais(d.ConsumeFloatingPoint<double>()); break;
    default: b.valor = Dinheiro::deCentavos(d.ConsumeIntegralInRange<qint64>(1, 1'000'000'000)); break;
    }
    // A valid inscription now and then, so that whole files are written.
    switch (d.ConsumeIntegralInRange(0, 3)) {
    case 0:
        b.tipoEmpresa = QStringLiteral("1 - PESSOA FISICA - CPF");
        b.CLIENTE_CNPJ_CPF = QStringLiteral("123.456.789-09");
        break;
    case 1:
        b.tipoEmpresa = QStringLiteral("2 - PESSOA JURIDICA - CNPJ");
        b.CLIENTE_CNPJ_CPF = QStringLiteral("12.345.678/0001-95");
        break;
    default:
        b.tipoEmpresa = Texto(d);
        b.CLIENTE_CNPJ_CPF = Texto(d);
        break;
    }
    b.CLIENTE_RAZAO_SOCIAL = Texto(d);
    b.cliente_rua = Texto(d);
    b.bairro = Texto(d);
    b.cep = d.ConsumeBool() ? QStringLiteral("99990-000") : Texto(d);
    b.cidade = Texto(d);
    b.fantasia = Texto(d);
    return b;
}

// ---- a plain reading of a row --------------------------------------------------

bool Pontuacao(char32_t c)
{
    return c == '.' || c == '&' || c == '-' || c == '/' || c == ',' || c == '*';
}

bool Controle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The characters of a text, a surrogate pair as one and half a pair as
// itself.
std::vector<char32_t> Caracteres(const QString &s)
{
    std::vector<char32_t> r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            r.push_back(QChar::surrogateToUcs4(u, s[i + 1].unicode()));
            ++i;
        } else {
            r.push_back(u);
        }
    }
    return r;
}

// The Windows-1252 byte of a character that is no control, or 0.
unsigned char Byte1252(char32_t c)
{
    static const std::pair<char32_t, unsigned char> Faixa80[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (const auto &[u, b] : Faixa80)
        if (u == c)
            return b;
    return 0;
}

// A text field: punctuation removed, blanks for controls, "?" outside the
// code page, cut or blank-filled; `interrogacao` tells whether a "?" went in.
std::string CampoTexto(const QString &s, std::size_t largura, bool *interrogacao)
{
    std::string r;
    *interrogacao = false;
    for (const char32_t c : Caracteres(s)) {
        if (r.size() == largura)
            break;
        if (Pontuacao(c))
            continue;
        if (Controle(c)) {
            r += ' ';
            continue;
        }
        const unsigned char b = Byte1252(c);
        if (b == 0)
            *interrogacao = true;
        r += b ? static_cast<char>(b) : '?';
    }
    r.resize(largura, ' ');
    return r;
}

// A number field's characters once punctuation is gone.
std::vector<char32_t> SemPontuacao(const QString &s)
{
    std::vector<char32_t> r;
    for (const char32_t c : Caracteres(s))
        if (!Pontuacao(c))
            r.push_back(c);
    return r;
}

bool SoDigitos(const std::vector<char32_t> &v)
{
    for (const char32_t c : v)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string Numero(qint64 n, int largura)
{
    std::string s = std::to_string(n);
    if (s.size() > static_cast<std::size_t>(largura))
        Falha("a number wider than its field reached the file", s);
    return std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
}

std::string Data(const QDate &d)
{
    return Numero(d.day(), 2) + Numero(d.month(), 2) + Numero(d.year(), 4);
}

bool QuatroDigitos(const QDate &d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

struct Leitura
{
    bool recusado = false;
    char tipo = 0;
    std::string inscricao; // kind, zeros and digits: 16 characters
};

Leitura Le(const BoletoRemessa &b)
{
    Leitura l;
    const auto documento = SemPontuacao(b.CLIENTE_CNPJ_CPF);
    const auto cep = SemPontuacao(b.cep);
    if (b.idServicoBoleto <= 0 || b.idServicoBoleto > 9'999'999'999 || !QuatroDigitos(b.dataVencimento)
        || !QuatroDigitos(b.dataEmissao) || !b.valor || b.valor->centavos() <= 0
        || b.valor->centavos() > 999'999'999'999'999 || !SoDigitos(documento) || !SoDigitos(cep))
        l.recusado = true;
    char16_t tipo = 0;
    if (!b.tipoEmpresa.isEmpty()) {
        tipo = b.tipoEmpresa[0].unicode();
        if (tipo < u'0' || tipo > u'9')
            l.recusado = true;
    } else if (documento.size() == 11) {
        tipo = u'1';
    } else if (documento.size() == 14) {
        tipo = u'2';
    } else {
        l.recusado = true;
    }
    const std::size_t zeros = tipo == u'1' ? 4 : tipo == u'2' ? 1 : 0;
    if (1 + zeros + documento.size() != 16 || cep.size() != 8)
        l.recusado = true;
    if (!l.recusado) {
        l.tipo = static_cast<char>(tipo);
        l.inscricao = std::string(1, l.tipo) + std::string(zeros, '0');
        for (const char32_t c : documento)
            l.inscricao += static_cast<char>(c);
    }
    return l;
}

// ---- the records as the layout gives them ---------------------------------------

std::string Inicio(int sequencia, char segmento)
{
    return "0010001"
           "3"
        + Numero(sequencia, 5) + segmento
        + " "
          "01";
}

std::string SegmentoP(const BoletoRemessa &b, int sequencia)
{
    return Inicio(sequencia, 'P')
        + "04417"
          "2"
          "000000026084"
          "3"
          "0"
          "7300215"
        + Numero(b.idServicoBoleto, 10)
        + "   "
          "70002"
        + Numero(b.idServicoBoleto, 15) + Data(b.dataVencimento) + Numero(b.valor->centavos(), 15)
        + "00000"
          " "
          "28"
          "N"
        + Data(b.dataEmissao) + "0" + std::string(23, '0') + "0" + std::string(23, '0') + std::string(30, '0')
        + Numero(b.idServicoBoleto, 25)
        + "1"
          "10"
          "0"
          "000"
          "09"
        + std::string(10, '0') + " ";
}

std::string SegmentoQ(const BoletoRemessa &b, const Leitura &l, int sequencia, unsigned *interrogacoes)
{
    bool nome = false, rua = false, bairro = false, cidade = false;
    std::string cep;
    for (const char32_t c : SemPontuacao(b.cep))
        cep += static_cast<char>(c);
    const std::string r = Inicio(sequencia, 'Q') + l.inscricao + CampoTexto(b.CLIENTE_RAZAO_SOCIAL, 40, &nome)
        + CampoTexto(b.cliente_rua, 40, &rua) + CampoTexto(b.bairro, 15, &bairro) + cep
        + CampoTexto(b.cidade, 15, &cidade) + "QZ" + std::string(56, ' ') + "000" + std::string(28, ' ');
    *interrogacoes = (nome ? 1u : 0u) + (rua ? 1u : 0u) + (bairro ? 1u : 0u) + (cidade ? 1u : 0u);
    return r;
}

std::string SegmentoR(int sequencia)
{
    return Inicio(sequencia, 'R') + std::string(82, '0') + std::string(40, ' ') + std::string(40, '0')
        + std::string(20, ' ') + std::string(32, '0') + std::string(9, ' ');
}

bool UmaLinha(const QString &texto)
{
    return !texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n'));
}

void Confere(const QList<BoletoRemessa> &boletos)
{
    const Remessa r = MontaRemessa(boletos, Geracao);
    const Remessa cabecalhos = MontaRemessa(boletos, Geracao, ConteudoRemessa::SoCabecalhos);
    if (!cabecalhos.recusas.isEmpty() || !cabecalhos.avisos.isEmpty() || cabecalhos.arquivo.size() != 2 * 242)
        Falha("the headers alone are not two records");

    std::set<qsizetype> esperadas, recusadas;
    std::vector<Leitura> leituras;
    for (qsizetype i = 0; i < boletos.size(); ++i) {
        leituras.push_back(Le(boletos[i]));
        if (leituras.back().recusado)
            esperadas.insert(i);
    }
    for (const RecusaRemessa &x : r.recusas) {
        if (x.indice < 0 || x.indice >= boletos.size()
            || x.idServicoBoleto != boletos[x.indice].idServicoBoleto)
            Falha("refusal of the wrong boleto");
        if (x.aviso.isEmpty() || !UmaLinha(x.aviso))
            Falha("refusal text empty or spanning lines", x.aviso.toStdString());
        recusadas.insert(x.indice);
    }
    if (recusadas != esperadas)
        Falha("refused boletos differ from the plain reading of the rows");
    if (!r.recusas.isEmpty()) {
        if (!r.arquivo.isEmpty() || !r.avisos.isEmpty())
            Falha("a refused boleto still gives a file or notices");
        return;
    }

    // The file as the layout gives it.
    const qsizetype n = boletos.size();
    const std::string arquivo(r.arquivo.constData(), static_cast<std::size_t>(r.arquivo.size()));
    if (r.arquivo.size() != (3 * n + 4) * 242)
        Falha("the file is not 3n+4 records");
    for (qsizetype k = 0; k < 3 * n + 4; ++k) {
        const std::string registro = arquivo.substr(static_cast<std::size_t>(k) * 242, 242);
        if (registro.compare(240, 2, "\r\n") != 0)
            Falha("record not ended by CR LF", registro);
        for (std::size_t i = 0; i < 240; ++i) {
            const auto c = static_cast<unsigned char>(registro[i]);
            if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
                Falha("control byte inside a record", registro);
        }
    }
    if (arquivo.compare(0, 2 * 242, cabecalhos.arquivo.constData(), 2 * 242) != 0)
        Falha("headers differ from the headers alone");
    unsigned interrogacoes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const BoletoRemessa &b = boletos[i];
        const int k = static_cast<int>(i) + 1;
        unsigned campos = 0;
        const std::string esperado[3]
            = {SegmentoP(b, 3 * k - 2),
               SegmentoQ(b, leituras[static_cast<std::size_t>(i)], 3 * k - 1, &campos), SegmentoR(3 * k)};
        for (int s = 0; s < 3; ++s) {
            if (esperado[s].size() != 240)
                Falha("the expected record is not 240 characters", esperado[s]);
            if (arquivo.compare(static_cast<std::size_t>(2 + 3 * i + s) * 242, 240, esperado[s]) != 0)
                Falha("detail record differs from the layout", esperado[s]);
        }
        interrogacoes += campos;
        qsizetype avisos = 0;
        for (const AvisoRemessa &a : r.avisos)
            if (a.indice == i) {
                if (a.idServicoBoleto != b.idServicoBoleto || !UmaLinha(a.aviso)
                    || !a.aviso.startsWith(QStringLiteral("Boleto %1 (").arg(b.idServicoBoleto)))
                    Falha("malformed notice", a.aviso.toStdString());
                ++avisos;
            }
        if (avisos != campos)
            Falha("notices differ from the fields written with \"?\"");
    }
    if (static_cast<unsigned>(r.avisos.size()) != interrogacoes)
        Falha("notice of a boleto not in the list");
    const std::string lote = "0010001"
                             "5"
        + std::string(9, ' ') + Numero(3 * n + 2, 6) + std::string(217, '0');
    const std::string trailer = "0019999"
                                "9"
        + std::string(9, ' ') + "000001" + Numero(3 * n + 4, 6) + "000000" + std::string(205, ' ');
    if (arquivo.compare(static_cast<std::size_t>(3 * n + 2) * 242, 240, lote) != 0
        || arquivo.compare(static_cast<std::size_t>(3 * n + 3) * 242, 240, trailer) != 0)
        Falha("wrong trailers");
    if (!LeRetorno(r.arquivo).eventos.isEmpty())
        Falha("the return reader takes an event from a remittance file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    FuzzedDataProvider d(dados, tamanho);
    QList<BoletoRemessa> boletos;
    const int n = d.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < n; ++i)
        boletos.append(Boleto(d));
    Confere(boletos);
    return 0;
}
