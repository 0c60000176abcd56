/*
 * Converts between Unicode text and the single-byte Windows-1252 code page without a codec: bytes
 * below 80 and from A0 to FF have the same number as their character, and only 80 to 9F go through
 * Faixa80, indexed by the byte minus 80.
 */
#include "windows1252.h"

namespace Windows1252 {

namespace {

// Bytes 80 to 9F; the undefined ones keep their own number.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

unsigned char byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // Reverse lookup by linear search over the 32 entries; no match means the character has no
    // byte, reported as 0.
    for (int i = 0; i < 32; ++i)
        if (Faixa80[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

void acrescenta(QByteArray &destino, QStringView texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = texto[i].unicode();
        // ASCII, NUL included, is copied before byteDe, whose 0 would otherwise turn U+0000 into
        // "?".
        if (u < 0x80) {
            destino.append(static_cast<char>(u));
            continue;
        }
        // A valid pair is one character outside the code page: both units are consumed for a
        // single "?". A lone surrogate falls through to byteDe, finds no byte and also becomes
        // "?".
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            ++i;
            destino.append('?');
            continue;
        }
        const unsigned char b = byteDe(u);
        destino.append(b ? static_cast<char>(b) : '?');
    }
}

QByteArray codifica(QStringView texto)
{
    QByteArray r;
    // At most one byte per UTF-16 unit, so this reserve is enough.
    r.reserve(texto.size());
    acrescenta(r, texto);
    return r;
}

QChar caractere(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return QChar(Faixa80[b - 0x80]);
    return QChar(b);
}

QString decodifica(QByteArrayView bytes)
{
    // Sized up front to one character per byte and filled in place.
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *p = r.data();
    for (const char c : bytes)
        *p++ = caractere(static_cast<unsigned char>(c));
    return r;
}

} // namespace Windows1252
