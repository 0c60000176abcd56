#pragma once

#include <QString>
#include <QStringView>

// Text routines of the bank files (and of the boleto's nosso número).

// Removes every ".", "&", "-", "/", "," and "*"; every other character,
// blanks and accented letters included, stays in place.
QString TiraPontuacao(QStringView texto);

// The text cut to `largura` characters, or followed by blanks up to it. A
// character beyond the 16-bit range (a surrogate pair) counts as one and is
// never split.
QString CompletaTexto(QStringView texto, int largura);

// The integer's decimal digits, zero-filled in front up to `largura`; more
// digits than that give `largura` "*" characters.
QString CompletaNumero(qint64 numero, int largura);

// True for the characters that end or break a line for some reader: the
// controls below 32 (CR, LF, TAB, NUL...), DEL, the controls 80 to 9F (NEL
// among them) and the line and paragraph separators U+2028 and U+2029. The
// bank files write a blank in their place, so that a record stays one line.
constexpr bool EhControle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// The text with a blank in place of each character EhControle gives.
QString TrocaControles(QStringView texto);

// True for the characters TiraPontuacao removes.
constexpr bool EhPontuacao(char16_t c)
{
    return c == u'.' || c == u'&' || c == u'-' || c == u'/' || c == u',' || c == u'*';
}
