#include "remessa.h"

#include "beneficiario.h"
#include "formatacao.h"
#include "windows1252.h"

#include "common/apperror.h"
#include "common/regional.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr qsizetype TamanhoRegistro = 240;
constexpr qsizetype ComQuebra = TamanhoRegistro + 2;
const QString AvisoSegmentoQ = QStringLiteral("Sequimento Q Fora do numero de digitos: 240");

// ---- fields written in place ----------------------------------------------

// The largest boleto number: the nosso número holds 10 digits (the document
// number 15 and the company's reference 25).
constexpr qint64 MaximoNumero = 9'999'999'999;
// The batch numbers its details with 5 digits, three per boleto.
constexpr qsizetype MaximoBoletos = 99'999 / 3;

// The digits of `n` (never negative, never wider than the field: the rows
// that would need more are refused first), zero-filled in front.
void PoeNumero(char *p, qint64 n, int largura)
{
    Q_ASSERT(n >= 0);
    int i = largura - 1;
    do {
        p[i--] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 && i >= 0);
    Q_ASSERT(n == 0);
    std::memset(p, '0', static_cast<size_t>(i + 1));
}

// A date's parts, read once (all zero for a missing date).
struct Dia
{
    int ano = 0, mes = 0, dia = 0;
    explicit Dia(const QDate &d) { d.getDate(&ano, &mes, &dia); }
    bool quatroDigitos() const { return ano >= 1 && ano <= 9999; }
};

// ddmmyyyy of a date with a year of four digits.
void PoeData(char *p, const Dia &d)
{
    PoeNumero(p, d.dia, 2);
    PoeNumero(p + 2, d.mes, 2);
    PoeNumero(p + 4, d.ano, 4);
}

// What a text field writes for each ASCII character: a blank for a control
// (Regional::ehControle), 0 for the punctuation TiraPontuacao removes, else itself.
constexpr auto TabelaAscii = [] {
    std::array<char, 128> t {};
    for (int c = 0; c < 128; ++c)
        t[c] = Regional::ehControle(char32_t(c)) ? ' '
            : EhPontuacao(char16_t(c))           ? char(0)
                                                 : static_cast<char>(c);
    return t;
}();

// Hands the first `largura` characters of `texto` after TiraPontuacao to `f`
// as their Windows-1252 bytes: a character that ends or breaks a line comes
// as a blank, and one without a byte (a surrogate pair being one character)
// as "?" with the character itself as the second argument (0 for every other
// one). Returns how many were handed.
template<typename F> int Campo(QStringView texto, int largura, F &&f)
{
    const char16_t *u = texto.utf16();
    const qsizetype n = texto.size();
    int k = 0;
    for (qsizetype i = 0; i < n && k < largura; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            if (const char b = TabelaAscii[c]) {
                f(b, char32_t(0));
                ++k;
            }
            continue;
        }
        ++k;
        if (Regional::ehControle(c)) {
            f(' ', char32_t(0));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            f('?', QChar::surrogateToUcs4(c, u[i + 1]));
            ++i;
        } else if (const unsigned char b = Windows1252::byteDe(c)) {
            f(static_cast<char>(b), char32_t(0));
        } else {
            f('?', char32_t(c));
        }
    }
    return k;
}

// TiraPontuacao, then cut to `largura` or blank-filled, into p[0, largura).
// True when a character written went as "?".
bool PoeTexto(char *p, QStringView texto, int largura)
{
    bool semByte = false;
    char *q = p;
    const int n = Campo(texto, largura, [&](char c, char32_t original) {
        *q++ = c;
        semByte |= original != 0;
    });
    std::memset(p + n, ' ', static_cast<size_t>(largura - n));
    return semByte;
}

// The characters of the field (`largura` after TiraPontuacao) that went as
// "?", each once, in their order.
QList<char32_t> SemByteNoCampo(QStringView texto, int largura)
{
    QList<char32_t> r;
    Campo(texto, largura, [&r](char, char32_t original) {
        if (original != 0 && !r.contains(original))
            r.append(original);
    });
    return r;
}

// A number field's text after TiraPontuacao: how many characters (a
// surrogate pair as one), and whether all of them are the digits 0 to 9.
struct Algarismos
{
    qsizetype tamanho = 0;
    bool soDigitos = true;
};

Algarismos ContaAlgarismos(QStringView texto)
{
    Algarismos a;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = texto[i].unicode();
        if (EhPontuacao(u))
            continue;
        ++a.tamanho;
        if (u < u'0' || u > u'9') {
            a.soDigitos = false;
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(texto[i + 1].unicode()))
                ++i;
        }
    }
    return a;
}

// The digits of a number field whose text holds only digits and
// punctuation; returns the end.
char *CopiaAlgarismos(char *p, QStringView texto)
{
    for (const QChar c : texto)
        if (!EhPontuacao(c.unicode()))
            *p++ = static_cast<char>(c.unicode());
    return p;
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
        PoeData(m_a.data() + m_a.size() - 8, Dia(d));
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
constexpr qsizetype InicioQ = 17; // positions 1-17
constexpr qsizetype FimQ = 89; // state, guarantor, correspondent bank, blanks
// Segment Q without its inscription kind and number and its postal code.
constexpr qsizetype FixoQ = InicioQ + 40 + 40 + 15 + 15 + FimQ;

struct Modelos
{
    std::array<char, ComQuebra> p, r;
    std::array<char, InicioQ + FimQ> q; // the start, then the end
};

template<std::size_t N> void Copia(std::array<char, N> &destino, const QByteArray &modelo)
{
    if (modelo.size() != qsizetype(N))
        throw AppError(QStringLiteral("Modelo de registro da remessa com %1 caracteres.").arg(modelo.size()));
    std::memcpy(destino.data(), modelo.constData(), N);
}

Modelos MontaModelos()
{
    Modelos m;
    QByteArray modeloP, modeloQ, modeloR;
    {
        Registro r(modeloP);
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
        Registro r(modeloQ);
        InicioDetalhe(r, 'Q');
        r.fixo(Beneficiario::EstadoSacado).brancos(56).fixo("000").brancos(28);
    }
    {
        Registro r(modeloR);
        InicioDetalhe(r, 'R');
        r.zeros(72).zeros(10).brancos(40).zeros(40).brancos(20).zeros(8).zeros(24).brancos(9);
        r.fecha(QStringLiteral("Sequimento R Fora do numero de digitos: 240"));
    }
    Copia(m.p, modeloP);
    Copia(m.q, modeloQ);
    Copia(m.r, modeloR);
    return m;
}

void SegmentoP(char *p, const Modelos &m, const BoletoRemessa &b, const Dia &vencimento, const Dia &emissao,
               int sequencia)
{
    std::memcpy(p, m.p.data(), ComQuebra);
    PoeNumero(p + 8, sequencia, 5); // 9-13
    PoeNumero(p + 44, b.idServicoBoleto, 10); // 45-54, after the agreement
    PoeNumero(p + 62, b.idServicoBoleto, 15); // 63-77
    PoeData(p + 77, vencimento); // 78-85
    PoeNumero(p + 85, b.valor->centavos(), 15); // 86-100
    PoeData(p + 109, emissao); // 110-117
    PoeNumero(p + 195, b.idServicoBoleto, 25); // 196-220
}

void SegmentoR(char *p, const Modelos &m, int sequencia)
{
    std::memcpy(p, m.r.data(), ComQuebra);
    PoeNumero(p + 8, sequencia, 5);
}

// What segment Q takes from a row before it is written: the payer's
// inscription kind, the zeros put in front of the number for that kind, and
// the record's length. The length is 240 only when the postal code has 8
// characters and the inscription number, with its zeros, 15.
struct AnaliseQ
{
    bool temTipo = true;
    char16_t tipo = 0;
    qsizetype zeros = 0;
    Algarismos inscricao, cep;
    qsizetype tamanho = 0;
};

AnaliseQ AnalisaQ(const BoletoRemessa &b)
{
    AnaliseQ q;
    q.inscricao = ContaAlgarismos(b.CLIENTE_CNPJ_CPF);
    q.cep = ContaAlgarismos(b.cep);
    // The kind is the first character of tipoEmpresa; without one, the
    // number of digits tells a CPF from a CNPJ.
    if (!b.tipoEmpresa.isEmpty())
        q.tipo = b.tipoEmpresa.front().unicode();
    else if (q.inscricao.tamanho == 11)
        q.tipo = u'1';
    else if (q.inscricao.tamanho == 14)
        q.tipo = u'2';
    else
        q.temTipo = false;
    q.zeros = q.tipo == u'1' ? 4 : q.tipo == u'2' ? 1 : 0;
    q.tamanho = FixoQ + (q.temTipo ? 1 : 0) + q.zeros + q.inscricao.tamanho + q.cep.tamanho;
    return q;
}

// Which text fields of segment Q had a character written as "?".
enum CampoTexto : unsigned { Nome = 1, Rua = 2, Bairro = 4, Cidade = 8 };

// Segment Q of an accepted row (kind a digit, numbers only digits, the
// inscription 16 characters and the postal code 8). Returns the CampoTexto
// bits of the fields with a "?".
unsigned SegmentoQ(char *p, const Modelos &m, const BoletoRemessa &b, const AnaliseQ &q, int sequencia)
{
    std::memcpy(p, m.q.data(), InicioQ);
    PoeNumero(p + 8, sequencia, 5);
    p += InicioQ;
    *p++ = static_cast<char>(q.tipo);
    std::memset(p, '0', static_cast<size_t>(q.zeros));
    p = CopiaAlgarismos(p + q.zeros, b.CLIENTE_CNPJ_CPF);
    unsigned semByte = 0;
    if (PoeTexto(p, b.CLIENTE_RAZAO_SOCIAL, 40))
        semByte |= Nome;
    if (PoeTexto(p + 40, b.cliente_rua, 40))
        semByte |= Rua;
    if (PoeTexto(p + 80, b.bairro, 15))
        semByte |= Bairro;
    p = CopiaAlgarismos(p + 95, b.cep);
    if (PoeTexto(p, b.cidade, 15))
        semByte |= Cidade;
    std::memcpy(p + 15, m.q.data() + InicioQ, FimQ);
    std::memcpy(p + 15 + FimQ, "\r\n", 2);
    return semByte;
}

// ---- refusals and notices ---------------------------------------------------

// "Boleto 15 (FULANO LTDA): ", the start of every refusal and notice of a
// boleto named by the operator's own data.
QString Identifica(const BoletoRemessa &b)
{
    QString nome = Regional::linhaUnica(b.CLIENTE_RAZAO_SOCIAL).trimmed();
    if (nome.isEmpty())
        nome = QStringLiteral("sem nome");
    return QStringLiteral("Boleto %1 (%2): ").arg(b.idServicoBoleto).arg(nome);
}

QString Data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Every reason to refuse boleto `i`, in the order of its fields, appended to
// `recusas`. A refused boleto would put in the file a number that is not
// its own (a sign dropped, "*" in a numeric field, zeros for a date) or a
// segment Q of another length.
void Confere(QList<RecusaRemessa> &recusas, qsizetype i, const BoletoRemessa &b, const Dia &vencimento,
             const Dia &emissao, const AnaliseQ &q)
{
    const auto recusa = [&](const QString &problema) {
        recusas.append({i, b.idServicoBoleto, Identifica(b) + problema});
    };
    if (i == MaximoBoletos)
        recusa(QStringLiteral(
            "passa de 33.333 boletos, o máximo de um arquivo de remessa (o lote numera seus registros até 99.999); gere a remessa em partes."));
    if (b.idServicoBoleto <= 0)
        recusa(QStringLiteral("número do boleto zero ou negativo."));
    else if (b.idServicoBoleto > MaximoNumero)
        recusa(QStringLiteral("número do boleto com mais de 10 dígitos, não cabe no nosso número."));

    // The texts are only made for a boleto refused: this runs for every row.
    const auto data = [&](const Dia &dia, const QDate &d, const char16_t *qual) {
        if (dia.quatroDigitos())
            return;
        if (!d.isValid())
            recusa(QStringLiteral("sem data de %1.").arg(QStringView(qual)));
        else
            recusa(QStringLiteral("data de %1 fora dos anos 1 a 9999 (%2).").arg(QStringView(qual), Data(d)));
    };
    const auto maximo = [] { return Dinheiro::deCentavos(Dinheiro::kMaximoCentavos).texto(); };
    data(vencimento, b.dataVencimento, u"vencimento");
    if (!b.valor)
        recusa(QStringLiteral("sem valor, ou com valor ilegível ou acima de %1.").arg(maximo()));
    else if (!b.valor->positivo())
        recusa(QStringLiteral("valor zero ou negativo (%1).").arg(b.valor->texto()));
    else if (b.valor->centavos() > Dinheiro::kMaximoCentavos)
        recusa(QStringLiteral("valor acima de %1 (%2).").arg(maximo(), b.valor->texto()));
    data(emissao, b.dataEmissao, u"emissão");

    if (!b.tipoEmpresa.isEmpty() && (q.tipo < u'0' || q.tipo > u'9'))
        recusa(QStringLiteral(
                   "tipo de inscrição do pagador inválido (\"%1\"): deve começar por 1 (CPF) ou 2 (CNPJ).")
                   .arg(Regional::linhaUnica(b.tipoEmpresa)));
    if (!q.inscricao.soDigitos)
        recusa(QStringLiteral("CNPJ/CPF do pagador com caractere que não é dígito (\"%1\").")
                   .arg(Regional::linhaUnica(b.CLIENTE_CNPJ_CPF)));
    if (!q.cep.soDigitos)
        recusa(QStringLiteral("CEP do pagador com caractere que não é dígito (\"%1\").")
                   .arg(Regional::linhaUnica(b.cep)));
    // The inscription (kind, zeros and number) must take its 16 positions
    // and the postal code its 8: two wrong lengths that add up to 240 would
    // shift the fields between them.
    if (!q.temTipo || 1 + q.zeros + q.inscricao.tamanho != 16 || q.cep.tamanho != 8) {
        // The length test's own text: the length, the name field as it would
        // be written, the trade name.
        char nome[40];
        PoeTexto(nome, b.CLIENTE_RAZAO_SOCIAL, 40);
        recusas.append({i, b.idServicoBoleto,
                        QString::number(q.tamanho) + Windows1252::decodifica(QByteArrayView(nome, 40))
                            + Regional::linhaUnica(b.fantasia) + AvisoSegmentoQ});
    }
}

// A character named in a notice: itself in quotes, or its number when it
// cannot be shown (half of a pair, an invisible one).
QString Caractere(char32_t c)
{
    if (QChar::isPrint(c))
        return QLatin1Char('"') + QString::fromUcs4(&c, 1) + QLatin1Char('"');
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

void Avisa(QList<AvisoRemessa> &avisos, qsizetype i, const BoletoRemessa &b, unsigned semByte)
{
    struct Campo
    {
        CampoTexto bit;
        QString BoletoRemessa::*texto;
        int largura;
        const char *nome;
    };
    static constexpr Campo Campos[] = {
        {Nome, &BoletoRemessa::CLIENTE_RAZAO_SOCIAL, 40, "no nome do pagador"},
        {Rua, &BoletoRemessa::cliente_rua, 40, "no endereço do pagador"},
        {Bairro, &BoletoRemessa::bairro, 15, "no bairro do pagador"},
        {Cidade, &BoletoRemessa::cidade, 15, "na cidade do pagador"},
    };
    for (const Campo &c : Campos) {
        if (!(semByte & c.bit))
            continue;
        QStringList caracteres;
        for (const char32_t x : SemByteNoCampo(b.*c.texto, c.largura))
            caracteres << Caractere(x);
        avisos.append(
            {i, b.idServicoBoleto,
             Identifica(b)
                 + QStringLiteral(
                       "o arquivo do banco não aceita %1 %2; foi gravado \"?\" no lugar. Corrija o cadastro se preciso.")
                       .arg(caracteres.join(QStringLiteral(", ")), QString::fromUtf8(c.nome))});
    }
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

QString TextoDosAvisos(const QList<RecusaRemessa> &avisos)
{
    QStringList linhas;
    for (const RecusaRemessa &a : avisos)
        linhas << a.aviso;
    return linhas.join(QLatin1Char('\n'));
}

Remessa MontaRemessa(const QList<BoletoRemessa> &boletos, const QDateTime &geracao, ConteudoRemessa conteudo)
{
    if (!geracao.isValid() || !Dia(geracao.date()).quatroDigitos())
        throw AppError(QStringLiteral("Data e hora de geração da remessa inválidas."));
    Remessa remessa;
    QByteArray &a = remessa.arquivo;
    const bool detalhes = conteudo == ConteudoRemessa::Completo;
    const qsizetype n = detalhes ? boletos.size() : 0;
    a.reserve((3 * std::min(n, MaximoBoletos) + 4) * ComQuebra);

    CabecalhoArquivo(a, geracao);
    CabecalhoLote(a);
    if (!detalhes)
        return remessa;

    const Modelos m = MontaModelos();
    const qsizetype inicio = a.size();
    a.resize(inicio + 3 * std::min(n, MaximoBoletos) * ComQuebra);
    char *p = a.data() + inicio;
    for (qsizetype i = 0; i < n; ++i) {
        const BoletoRemessa &b = boletos[i];
        const Dia vencimento(b.dataVencimento), emissao(b.dataEmissao);
        const AnaliseQ q = AnalisaQ(b);
        // Once a boleto is refused nothing more is written, but every other
        // boleto is still tested.
        Confere(remessa.recusas, i, b, vencimento, emissao, q);
        if (!remessa.recusas.isEmpty())
            continue;
        const int k = static_cast<int>(i) + 1;
        SegmentoP(p, m, b, vencimento, emissao, 3 * k - 2);
        if (const unsigned semByte = SegmentoQ(p + ComQuebra, m, b, q, 3 * k - 1))
            Avisa(remessa.avisos, i, b, semByte);
        SegmentoR(p + 2 * ComQuebra, m, 3 * k);
        p += 3 * ComQuebra;
    }
    if (!remessa.recusas.isEmpty()) {
        a.clear();
        remessa.avisos.clear();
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
