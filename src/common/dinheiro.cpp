/*
 * Handles amounts of money kept as whole cents, converting between them and doubles, database
 * values and typed text. deReais rounds a double on its decimal digits, and deValor sends every
 * numeric or textual database value through it. lerTexto checks the regional format itself and
 * counts the cents digit by digit; deTexto turns its refusal into a ConversionError carrying
 * lerTexto's message. texto and textoGeral format the cents back. sugestao calls lerTexto to turn
 * a misplaced decimal point into an example for the error message.
 */
#include "common/dinheiro.h"

#include "common/apperror.h"

#include <charconv>
#include <cmath>

namespace {

// Whole reais beyond which an amount no longer fits 15 digits of cents.
constexpr double kLimiteReais = 1e13;
// Digits allowed in the whole part once leading zeros are dropped; 13 whole digits plus 2 of cents
// make the 15 of kMaximoCentavos.
constexpr int kMaximoDigitosInteiros = 13;

const QString kExemplo = QStringLiteral("1.234,56");

// The whole part grouped by thousands points.
QString agrupado(qint64 inteiro)
{
    // Worked on the absolute value, since texto strips the sign first.
    const QString digitos = QString::number(inteiro);
    QString r;
    const qsizetype n = digitos.size();
    r.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes before each digit that starts a group of three counted from the right: for
        // "1234567" (n = 7) at i = 1 and i = 4, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

bool soDigitos(QStringView s)
{
    // An empty view passes, so an empty whole or decimal part is accepted here and judged by the
    // caller.
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234" or "12.345.678": the first group of one to three digits, then
// groups of exactly three after each point.
bool milharesBemFormados(QStringView s)
{
    const auto grupos = s.split(QLatin1Char('.'));
    // Without a point this is not a grouped number; the caller uses soDigitos for that case.
    if (grupos.size() < 2)
        return false;
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QStringView g = grupos[i];
        const bool tamanho = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
        if (!tamanho || !soDigitos(g))
            return false;
    }
    return true;
}

// How the operator should have typed `texto`: a point used as the decimal
// separator ("100.50", "12.5") becomes the comma; otherwise a general example.
QString sugestao(const QString &texto, bool negativo)
{
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    // Only one point, not at the start, and no comma can be a point typed in place of the comma.
    if (ponto > 0 && texto.count(QLatin1Char('.')) == 1 && !texto.contains(QLatin1Char(','))) {
        const QStringView inteiro = QStringView(texto).left(ponto);
        const QStringView decimais = QStringView(texto).sliced(ponto + 1);
        // Exactly three decimals would be a valid thousands group, so it is not offered as a
        // decimal. "100.50" becomes "100,50" and "12.5" becomes "12,50".
        if (!decimais.isEmpty() && decimais.size() != 3 && soDigitos(inteiro) && soDigitos(decimais)) {
            QString corrigido = texto;
            corrigido[ponto] = QLatin1Char(',');
            // The sign was stripped from `texto`, so it is put back by subtracting from zero.
            if (auto valor = Dinheiro::lerTexto(corrigido))
                return (negativo ? Dinheiro() - *valor : *valor).texto();
        }
    }
    return kExemplo;
}

} // namespace

std::optional<Dinheiro> Dinheiro::deReais(double reais)
{
    // Below 1e13 the whole part has at most 13 digits, so the digit loop below cannot overflow.
    if (!std::isfinite(reais) || std::fabs(reais) >= kLimiteReais)
        return std::nullopt;
    // Six decimals, correctly rounded, drop the binary representation's
    // noise; the cent is then rounded half away from zero on those digits.
    char buffer[40];
    // Formatting the absolute value means the rounding below works on magnitude only, and the sign
    // is put back at the end. This makes the rounding half away from zero: -2.675 gives -268
    // cents.
    const auto r
        = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(reais), std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return std::nullopt;
    qint64 inteiro = 0;
    const char *p = buffer;
    // Reads the whole part from the digits up to the point. For 2.675 the buffer holds "2.675000",
    // so inteiro is 2.
    for (; p < r.ptr && *p != '.'; ++p)
        inteiro = inteiro * 10 + (*p - '0');
    int decimais[6] = {};
    if (p < r.ptr)
        ++p;
    for (int i = 0; i < 6 && p < r.ptr; ++i, ++p)
        decimais[i] = *p - '0';
    // With decimais {6,7,5,0,0,0} this is 267 cents; the third digit, 5, rounds it up to 268.
    qint64 centavos = inteiro * 100 + decimais[0] * 10 + decimais[1];
    if (decimais[2] >= 5)
        ++centavos;
    // Rounding up can still carry past 15 digits, for example 9999999999999.995.
    if (centavos > kMaximoCentavos)
        return std::nullopt;
    return Dinheiro(reais < 0 ? -centavos : centavos);
}

std::optional<Dinheiro> Dinheiro::deValor(const QVariant &valor)
{
    // A null QVariant of a numeric type would otherwise read as 0 and become a zero amount.
    if (valor.isNull() || !valor.isValid())
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return deReais(valor.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const double d = valor.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return deReais(d);
    }
    default:
        // A Dinheiro stored in the variant as it is, unrounded again.
        if (valor.canConvert<Dinheiro>())
            return valor.value<Dinheiro>();
        return std::nullopt;
    }
}

std::optional<Dinheiro> Dinheiro::lerTexto(const QString &original, QString *motivo)
{
    // Each refusal writes its message only when the caller asked for one.
    const auto recusa = [motivo](const QString &texto) -> std::optional<Dinheiro> {
        if (motivo)
            *motivo = texto;
        return std::nullopt;
    };
    QString texto = original.trimmed();
    if (texto.isEmpty())
        return recusa(QStringLiteral("Informe o valor. Digite-o assim: %1.").arg(kExemplo));
    // Only a sign before the digits is recognised; a blank between it and the digits is allowed by
    // the second trim.
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        texto = texto.sliced(1).trimmed();

    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    const QStringView inteiro = virgula < 0 ? QStringView(texto) : QStringView(texto).left(virgula);
    // A second comma ends up in `decimais` and fails soDigitos there.
    const QStringView decimais = virgula < 0 ? QStringView() : QStringView(texto).sliced(virgula + 1);

    const bool comPontos = inteiro.contains(QLatin1Char('.'));
    const bool inteiroValido = comPontos ? milharesBemFormados(inteiro) : soDigitos(inteiro);
    // A lone "-" or "," has no digits on either side and is refused. ",5" is 0,50 and "5," is
    // 5,00.
    const bool temDigitos = !inteiro.isEmpty() || !decimais.isEmpty();
    if (!inteiroValido || !soDigitos(decimais) || !temDigitos) {
        // Any point in a refused text is taken as a misplaced decimal, so the message explains
        // both separators.
        if (texto.contains(QLatin1Char('.')))
            return recusa(
                QStringLiteral(
                    "O valor \"%1\" não é válido: use a vírgula para os centavos e o ponto só para separar os milhares. Digite-o assim: %2.")
                    .arg(original.trimmed(), sugestao(texto, negativo)));
        return recusa(QStringLiteral("O valor \"%1\" não é um valor em reais. Digite-o assim: %2.")
                          .arg(original.trimmed(), kExemplo));
    }

    QString digitos = inteiro.toString();
    digitos.remove(QLatin1Char('.'));
    // Leading zeros do not count towards the digit limit; "000" stays "0".
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos.remove(0, 1);
    const QString maximo = Dinheiro(kMaximoCentavos).texto();
    if (digitos.size() > kMaximoDigitosInteiros)
        return recusa(QStringLiteral("O valor \"%1\" é grande demais (o máximo é %2).")
                          .arg(original.trimmed(), maximo));
    // The whole part is at most 13 digits here, so the times 100 fits in qint64. An empty whole
    // part, as in ",5", is 0.
    qint64 centavos = digitos.isEmpty() ? 0 : digitos.toLongLong() * 100;
    if (decimais.size() >= 1)
        centavos += (decimais[0].unicode() - u'0') * 10;
    if (decimais.size() >= 2)
        centavos += decimais[1].unicode() - u'0';
    // Half away from zero on what was typed beyond the cents.
    if (decimais.size() >= 3 && decimais[2].unicode() >= u'5')
        ++centavos;
    // "9.999.999.999.999,995" passes the digit check, but rounding carries it past the maximum.
    if (centavos > kMaximoCentavos)
        return recusa(QStringLiteral("O valor \"%1\" é grande demais (o máximo é %2).")
                          .arg(original.trimmed(), maximo));
    return Dinheiro(negativo ? -centavos : centavos);
}

Dinheiro Dinheiro::deTexto(const QString &texto)
{
    QString motivo;
    if (auto valor = lerTexto(texto, &motivo))
        return *valor;
    // The message from lerTexto is passed on unchanged.
    throw ConversionError(motivo);
}

QString Dinheiro::texto() const
{
    const qint64 absoluto = m_centavos < 0 ? -m_centavos : m_centavos;
    return (m_centavos < 0 ? QStringLiteral("-") : QString()) + agrupado(absoluto / 100) + QLatin1Char(',')
        + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString Dinheiro::textoGeral() const
{
    const qint64 absoluto = m_centavos < 0 ? -m_centavos : m_centavos;
    // 123450 cents gives "1234", then ",50" trimmed to ",5". 7 cents gives "0,07", because the
    // last digit is 7 and nothing is trimmed.
    QString r = (m_centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100);
    const qint64 fracao = absoluto % 100;
    if (fracao != 0) {
        QString f = QStringLiteral("%1").arg(fracao, 2, 10, QLatin1Char('0'));
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        r += QLatin1Char(',') + f;
    }
    return r;
}
