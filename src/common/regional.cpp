/*
 * Gives the fixed regional formats for money, numbers, integers, dates and single-line text,
 * whatever the machine's locale. Money goes through Dinheiro so shown amounts match stored cents.
 * Parsing validates with regular expressions first and only then converts through QString's
 * C-locale readers. The throwing variants wrap the optional-returning or validating ones in
 * ConversionError.
 */
#include "common/regional.h"

#include "common/apperror.h"
#include "common/dinheiro.h"

#include <QRegularExpression>

#include <cmath>

namespace Regional {

QString formatMoney(double value)
{
    // The program's one rounding of amounts (half away from zero on the
    // decimal digits), so that a value shows as it is stored and sent.
    if (const auto dinheiro = Dinheiro::deReais(value))
        return dinheiro->texto();
    // An amount beyond Dinheiro's maximum is still shown, ungrouped; NaN and infinities give an
    // empty text.
    return std::isfinite(value) ? formatGeneral(value) : QString();
}

std::optional<double> parseNumber(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(2);
    digits.remove(QLatin1Char('.'));
    QString plain = digits;
    if (match.hasCaptured(3) && !match.captured(3).isEmpty())
        plain += QLatin1Char('.') + match.captured(3);
    bool ok = false;
    double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -value : value;
}

double toNumber(const QString &text)
{
    if (auto value = parseNumber(text))
        return *value;
    throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido.").arg(text));
}

int toInt(const QString &text)
{
    // The regex allows only an optional sign and digits. toInt then leaves `ok` false on a value
    // outside int, so that case throws too.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = false;
    int value = 0;
    if (pattern.match(text).hasMatch())
        value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(text));
    return value;
}

QString linhaUnica(QStringView text)
{
    QString r = text.toString();
    // One blank for each character, so the text keeps its length and its positions.
    for (QChar &c : r)
        if (ehControle(c.unicode()))
            c = QLatin1Char(' ');
    return r;
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

QDate parseDate(const QString &text)
{
    QString t = text.trimmed();
    // The date box's mask leaves slashes in an empty box, and that counts as no date.
    if (t.isEmpty() || t.remove(QLatin1Char('/')).trimmed().isEmpty())
        return {};
    const QDate date = QDate::fromString(text.trimmed(), kDateFormat);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(text.trimmed()));
    return date;
}

QString formatGeneral(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace Regional
