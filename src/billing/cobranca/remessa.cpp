#include "remessa.h"

#include "beneficiario.h"
#include "formatacao.h"
#include "windows1252.h"

#include "common/apperror.h"

#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr qsizetype TamanhoRegistro = 240;
constexpr qsizetype ComQuebra = TamanhoRegistro + 2;
const QString AvisoSegmentoQ = QStringLiteral("Sequimento Q Fora do numero de digitos: 240");

// ---- fields written in place ----------------------------------------------

// CompletaNumero into p[0, largura).
void PoeNumero(char *p, qint64 n, int largura)
{
    if (n < 0) {
        char digitos[24];
        const auto r = std::to_chars(digitos, digitos + sizeof digitos, n);
        const auto quantos = static_cast<int>(r.ptr - digitos);
        if (quantos > largura) {
            std::memset(p, '*', static_cast<size_t>(largura));
        } else {
            std::memset(p, '0', static_cast<size_t>(largura - quantos));
            std::memcpy(p + largura - quantos, digitos, static_cast<size_t>(quantos));
        }
        return;
    }
    for (int i = largura - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (n != 0)
        std::memset(p, '*', static_cast<size_t>(largura));
}

// ddmmyyyy; a date the row lacks is written as zeros.
void PoeData(char *p, const QDate &d)
{
    int ano = 0, mes = 0, dia = 0;
    if (d.isValid())
        d.getDate(&ano, &mes, &dia);
    PoeNumero(p, dia, 2);
    PoeNumero(p + 2, mes, 2);
    PoeNumero(p + 4, ano, 4);
}

// The amount in cents.
void PoeCentavos(char *p, const std::optional<Dinheiro> &valor, int largura)
{
    if (!valor) {
        std::memset(p, '*', static_cast<size_t>(largura));
        return;
    }
    PoeNumero(p, std::llabs(valor->centavos()), largura);
}

// Hands each character of `texto` to `f` as its Windows-1252 byte, after
// TiraPontuacao. A character without a byte (a surrogate pair included)
// comes as one "?".
template<typename F> void SemPontuacao(QStringView texto, F &&f)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = texto[i].unicode();
        if (u < 0x80) {
            if (!EhPontuacao(u))
                f(static_cast<char>(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            ++i;
            f('?');
            continue;
        }
        const unsigned char b = Windows1252::byteDe(u);
        f(b ? static_cast<char>(b) : '?');
    }
}

qsizetype TamanhoSemPontuacao(QStringView texto)
{
    qsizetype n = 0;
    SemPontuacao(texto, [&n](char) { ++n; });
    return n;
}

// The text after TiraPontuacao, not fitted; returns the end.
char *CopiaSemPontuacao(char *p, QStringView texto)
{
    SemPontuacao(texto, [&p](char c) { *p++ = c; });
    return p;
}

// TiraPontuacao then CompletaTexto into p[0, largura).
void PoeTexto(char *p, QStringView texto, int largura)
{
    int n = 0;
    SemPontuacao(texto, [&](char c) {
        if (n < largura)
            p[n] = c;
        ++n;
    });
    if (n > largura)
        std::memset(p, '*', static_cast<size_t>(largura));
    else
        std::memset(p + n, ' ', static_cast<size_t>(largura - n));
}

// ---- records built field after field --------------------------------------

// One record being appended to the file's bytes; for the headers, the
// trailers and the fixed parts of the details.
class Registro
{
public:
    explicit Registro(QByteArray &arquivo) : m_a(arquivo), m_inicio(arquivo.size()) { }

    Registro &fixo(QByteArrayView texto)
    {
        m_a.append(texto);
        return *this;
    }
    Registro &brancos(qsizetype n)
    {
        m_a.append(n, ' ');
        return *this;
    }
    Registro &zeros(qsizetype n)
    {
        m_a.append(n, '0');
        return *this;
    }
    // A fixed text, blank-filled.
    Registro &alfa(QByteArrayView texto, qsizetype largura)
    {
        m_a.append(texto);
        return brancos(largura - texto.size());
    }
    Registro &numero(qint64 n, int largura)
    {
        m_a.append(largura, ' ');
        PoeNumero(m_a.data() + m_a.size() - largura, n, largura);
        return *this;
    }
    Registro &data(const QDate &d)
    {
        m_a.append(8, ' ');
        PoeData(m_a.data() + m_a.size() - 8, d);
        return *this;
    }
    Registro &hora(const QTime &t) { return numero(t.hour(), 2).numero(t.minute(), 2).numero(t.second(), 2); }

    // Ends the record with CR LF. A record of another length is a fault of
    // this writer, never of a row: the file is not made, with the record's
    // length test text.
    void fecha(const QString &aviso, bool comTamanho = true)
    {
        const qsizetype tamanho = m_a.size() - m_inicio;
        if (tamanho != TamanhoRegistro)
            throw AppError((comTamanho ? QString::number(tamanho) : QString()) + aviso);
        m_a.append("\r\n", 2);
    }

private:
    QByteArray &m_a;
    qsizetype m_inicio;
};

// Positions 1-8 of every batch record: bank, batch "0001", record type.
void InicioLote(Registro &r, char tipo)
{
    r.fixo(Beneficiario::CodigoBanco).fixo("0001").fixo(QByteArrayView(&tipo, 1));
}

// Agreement block of the headers (20 characters).
void BlocoConvenio(Registro &r)
{
    r.fixo(Beneficiario::ConvenioCnab)
        .fixo(Beneficiario::CodigoCobranca)
        .fixo(Beneficiario::Carteira)
        .fixo(Beneficiario::VariacaoCarteira)
        .brancos(2);
}

void CabecalhoArquivo(QByteArray &a, const QDateTime &geracao)
{
    Registro r(a);
    r.fixo(Beneficiario::CodigoBanco).fixo("0000").fixo("0").brancos(9);
    r.fixo(Beneficiario::TipoInscricao).fixo(Beneficiario::Cnpj);
    BlocoConvenio(r);
    r.fixo(Beneficiario::AgenciaCnab).fixo(Beneficiario::DigitoAgencia);
    r.fixo(Beneficiario::ContaCorrenteCnab).fixo(Beneficiario::DigitoContaCorrente).brancos(1);
    r.alfa(Beneficiario::NomeEmpresa, 30).alfa(Beneficiario::NomeBanco, 30).brancos(10);
    r.fixo("1").data(geracao.date()).hora(geracao.time());
    r.fixo("000000").fixo("000").fixo("00000").brancos(69);
    r.fecha(QStringLiteral("Reader Arquivo Fora do numero de digitos: 240"));
}

void CabecalhoLote(QByteArray &a)
{
    Registro r(a);
    InicioLote(r, '1');
    r.fixo("R").fixo("01").brancos(2).fixo("000").brancos(1);
    r.fixo(Beneficiario::TipoInscricao).fixo("0").fixo(Beneficiario::Cnpj);
    BlocoConvenio(r);
    r.fixo(Beneficiario::AgenciaCnab).fixo(Beneficiario::DigitoAgencia);
    r.fixo(Beneficiario::ContaCorrenteCnab).fixo(Beneficiario::DigitoContaCorrente).fixo("0");
    r.alfa(Beneficiario::NomeEmpresa, 30).brancos(80);
    r.fixo("00000001").fixo("00000000").brancos(41);
    r.fecha(QStringLiteral("ReaderLote Fora do numero de digitos: 240"), false);
}

// Positions 1-17 of the details: sequence number (filled per boleto),
// segment, blank, movement "01".
void InicioDetalhe(Registro &r, char segmento)
{
    InicioLote(r, '3');
    r.zeros(5).fixo(QByteArrayView(&segmento, 1)).brancos(1).fixo("01");
}

// The details are copied from models holding their fixed parts; the fields of
// each boleto are then written at their positions (1-based in the comments).
struct Modelos
{
    QByteArray p, q, r;
};

Modelos MontaModelos()
{
    Modelos m;
    {
        Registro r(m.p);
        InicioDetalhe(r, 'P');
        r.fixo(Beneficiario::AgenciaCnab).fixo(Beneficiario::DigitoAgencia);
        r.fixo(Beneficiario::ContaCorrenteCnab).fixo(Beneficiario::DigitoContaCorrente).fixo("0");
        r.fixo(Beneficiario::Convenio).zeros(10).brancos(3); // 38-57 nosso número
        r.fixo("7").fixo("0").fixo("0").fixo("0").fixo("2");
        r.zeros(15).zeros(8).zeros(15); // 63-77 document, 78-85 due date, 86-100 amount
        r.fixo("00000").brancos(1).fixo("28").fixo("N").zeros(8); // 110-117 issue date
        r.fixo("0").zeros(8).zeros(15); // interest
        r.fixo("0").zeros(8).zeros(15); // discount
        r.zeros(15).zeros(15); // IOF, rebate
        r.zeros(25); // 196-220 company's reference
        r.fixo("1").fixo("10").fixo("0").fixo("000").fixo("09").zeros(10).brancos(1);
        r.fecha(QStringLiteral("Sequimento P Fora do numero de digitos: 240"));
    }
    {
        // Only the start and, after the city, the end; the payer's fields
        // between them vary in length.
        Registro r(m.q);
        InicioDetalhe(r, 'Q');
        r.fixo(Beneficiario::EstadoSacado).brancos(56).fixo("000").brancos(28);
    }
    {
        Registro r(m.r);
        InicioDetalhe(r, 'R');
        r.zeros(72).zeros(10).brancos(40).zeros(40).brancos(20).zeros(8).zeros(24).brancos(9);
        r.fecha(QStringLiteral("Sequimento R Fora do numero de digitos: 240"));
    }
    return m;
}

constexpr qsizetype InicioQ = 17; // positions 1-17
constexpr qsizetype FimQ = 89; // state, guarantor, correspondent bank, blanks
// Segment Q without its inscription kind and number and its postal code.
constexpr qsizetype FixoQ = InicioQ + 40 + 40 + 15 + 15 + FimQ;

void SegmentoP(char *p, const Modelos &m, const BoletoRemessa &b, int sequencia)
{
    std::memcpy(p, m.p.constData(), ComQuebra);
    PoeNumero(p + 8, sequencia, 5); // 9-13
    PoeNumero(p + 44, b.idServicoBoleto, 10); // 45-54, after the agreement
    PoeNumero(p + 62, b.idServicoBoleto, 15); // 63-77
    PoeData(p + 77, b.dataVencimento); // 78-85
    PoeCentavos(p + 85, b.valor, 15); // 86-100
    PoeData(p + 109, b.dataEmissao); // 110-117
    PoeNumero(p + 195, b.idServicoBoleto, 25); // 196-220
}

void SegmentoR(char *p, const Modelos &m, int sequencia)
{
    std::memcpy(p, m.r.constData(), ComQuebra);
    PoeNumero(p + 8, sequencia, 5);
}

// Segment Q as the layout gives it. Its length is 240 only when the postal
// code has 8 characters and the inscription number, with the zeros put in
// front for its kind, 15. It is written (at p) only when it is 240 and has a
// kind; `aceito` says so. Returns the length.
qsizetype SegmentoQ(char *p, const Modelos &m, const BoletoRemessa &b, int sequencia, bool *aceito)
{
    const qsizetype digitos = TamanhoSemPontuacao(b.CLIENTE_CNPJ_CPF);
    // The kind is the first character of tipoEmpresa; without one, the
    // number of digits tells a CPF from a CNPJ.
    bool temTipo = true;
    char tipo = 0;
    if (!b.tipoEmpresa.isEmpty()) {
        const unsigned char c = Windows1252::byteDe(b.tipoEmpresa.front().unicode());
        tipo = c || b.tipoEmpresa.front().isNull() ? static_cast<char>(c) : '?';
    } else if (digitos == 11) {
        tipo = '1';
    } else if (digitos == 14) {
        tipo = '2';
    } else {
        temTipo = false;
    }
    const qsizetype zeros = tipo == '1' ? 4 : tipo == '2' ? 1 : 0;
    const qsizetype tamanho = FixoQ + (temTipo ? 1 : 0) + zeros + digitos + TamanhoSemPontuacao(b.cep);
    *aceito = temTipo && tamanho == TamanhoRegistro;
    if (!p || !*aceito)
        return tamanho;

    std::memcpy(p, m.q.constData(), InicioQ);
    PoeNumero(p + 8, sequencia, 5);
    p += InicioQ;
    if (temTipo)
        *p++ = tipo;
    std::memset(p, '0', static_cast<size_t>(zeros));
    p = CopiaSemPontuacao(p + zeros, b.CLIENTE_CNPJ_CPF);
    PoeTexto(p, b.CLIENTE_RAZAO_SOCIAL, 40);
    PoeTexto(p + 40, b.cliente_rua, 40);
    PoeTexto(p + 80, b.bairro, 15);
    p = CopiaSemPontuacao(p + 95, b.cep);
    PoeTexto(p, b.cidade, 15);
    std::memcpy(p + 15, m.q.constData() + InicioQ, FimQ);
    std::memcpy(p + 15 + FimQ, "\r\n", 2);
    return tamanho;
}

void TrailerLote(QByteArray &a, int registros)
{
    Registro r(a);
    InicioLote(r, '5');
    r.brancos(9).numero(registros, 6).zeros(217);
    r.fecha(QStringLiteral("Sequimento Traler Lote do numero de digitos: 240"));
}

void TrailerArquivo(QByteArray &a, int registros)
{
    Registro r(a);
    r.fixo(Beneficiario::CodigoBanco).fixo("9999").fixo("9").brancos(9);
    r.fixo("000001").numero(registros, 6).fixo("000000").brancos(205);
    r.fecha(QStringLiteral("Sequimento Traler Arquivo do numero de digitos: 240"));
}

} // namespace

Remessa MontaRemessa(const QList<BoletoRemessa> &boletos, const QDateTime &geracao, ConteudoRemessa conteudo)
{
    Remessa remessa;
    QByteArray &a = remessa.arquivo;
    const bool detalhes = conteudo == ConteudoRemessa::Completo;
    const qsizetype n = detalhes ? boletos.size() : 0;
    a.reserve((3 * n + 4) * ComQuebra);

    CabecalhoArquivo(a, geracao);
    CabecalhoLote(a);
    if (!detalhes)
        return remessa;

    const Modelos m = MontaModelos();
    const qsizetype inicio = a.size();
    a.resize(inicio + 3 * n * ComQuebra);
    char *p = a.data() + inicio;
    for (qsizetype i = 0; i < n; ++i) {
        const BoletoRemessa &b = boletos[i];
        const int k = static_cast<int>(i) + 1;
        // Once a boleto is refused nothing more is written, but every other
        // boleto is still tested.
        const bool escreve = remessa.recusas.isEmpty();
        bool aceito = false;
        const qsizetype tamanhoQ = SegmentoQ(escreve ? p + ComQuebra : nullptr, m, b, 3 * k - 1, &aceito);
        if (!aceito) {
            char nome[40];
            PoeTexto(nome, b.CLIENTE_RAZAO_SOCIAL, 40);
            remessa.recusas.append({i, b.idServicoBoleto,
                                    QString::number(tamanhoQ)
                                        + Windows1252::decodifica(QByteArrayView(nome, 40)) + b.fantasia
                                        + AvisoSegmentoQ});
            continue;
        }
        if (!escreve)
            continue;
        SegmentoP(p, m, b, 3 * k - 2);
        SegmentoR(p + 2 * ComQuebra, m, 3 * k);
        p += 3 * ComQuebra;
    }
    if (!remessa.recusas.isEmpty()) {
        a.clear();
        return remessa;
    }

    const auto registrosLote = static_cast<int>(3 * n + 2);
    TrailerLote(a, registrosLote);
    // The records written so far (the file header and the batch) plus this one.
    TrailerArquivo(a, 1 + registrosLote + 1);
    return remessa;
}

void SalvaRemessa(const QString &caminho, const QByteArray &arquivo)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Não foi possível criar o arquivo de remessa %1: %2")
                           .arg(caminho, f.errorString()));
    if (f.write(arquivo) != arquivo.size() || !f.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo de remessa %1: %2")
                           .arg(caminho, f.errorString()));
}
