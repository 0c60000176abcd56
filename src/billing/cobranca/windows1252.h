#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The bank files are single-byte text in the Windows-1252 code page. The table
// is small and fixed, so it lives here rather than depending on which codecs
// the Qt build carries (ICU on Linux, none by name on some Windows builds).
namespace Windows1252 {

// The character's byte, or 0 when the code page has none for it. The five
// positions the code page leaves undefined (81, 8D, 8F, 90, 9D) stand for the
// control characters of the same number, as Windows itself maps them.
unsigned char byteDe(char32_t c);

// Characters without a byte become "?" (one per character, a surrogate pair
// included), so the text keeps one byte per character.
void acrescenta(QByteArray &destino, QStringView texto);
QByteArray codifica(QStringView texto);

// Every byte has a character.
QChar caractere(unsigned char b);
QString decodifica(QByteArrayView bytes);

} // namespace Windows1252
