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

// True for the characters TiraPontuacao removes.
constexpr bool EhPontuacao(char16_t c)
{
    return c == u'.' || c == u'&' || c == u'-' || c == u'/' || c == u',' || c == u'*';
}
