#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Regional formats of the section's workstations, fixed here so that the
// program behaves the same whatever the machine's locale says.
namespace Regional {

// Program-wide short date format.
inline const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
inline const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// Mask "###,##0.00" with thousands point and decimal comma: 1234.5 -> "1.234,50".
QString formatMoney(double value);

// The general conversion of a number to text: up to 15 significant digits,
// no thousands separators, no fixed decimals, the decimal comma ("200",
// "1234,5").
QString formatGeneral(double value);

// Reads "1.234,50", "1234,5", "1234" or "-3,2" (blanks around are ignored).
// Thousands points are accepted only between groups of three digits.
std::optional<double> parseNumber(const QString &text);
// As parseNumber, but a text that is not a number raises ConversionError.
double toNumber(const QString &text);

// Whole decimal number as the old StrToInt read it; ConversionError otherwise.
int toInt(const QString &text);

// True for the characters that end or break a line for some reader: the
// controls below 32 (CR, LF, TAB, NUL...), DEL, the controls 80 to 9F (NEL
// among them) and the line and paragraph separators U+2028 and U+2029.
constexpr bool ehControle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// The text on one line: each character ehControle() gives becomes a blank,
// one for one, so that a pasted text can never break a record of the bank
// files (which write their texts through it too).
QString linhaUnica(QStringView text);

QString formatDate(const QDate &date);
// "dd/MM/yyyy"; an empty or blank-masked text gives a null date; anything else
// that is not a real date raises ConversionError.
QDate parseDate(const QString &text);

} // namespace Regional
