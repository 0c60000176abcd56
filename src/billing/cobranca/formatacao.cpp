/*
 * Text helpers of the bank files: punctuation removal by EhPontuacao, fitting text to a width in
 * whole characters, and zero-filled numbers.
 */
#include "formatacao.h"

QString TiraPontuacao(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!EhPontuacao(c.unicode()))
            r.append(c);
    return r;
}

QString CompletaTexto(QStringView texto, int largura)
{
    qsizetype unidades = 0;
    int caracteres = 0;
    const qsizetype n = texto.size();
    // Counts code units and characters apart: "a😀b" at width 2 keeps 3 units, "a" and the whole
    // pair.
    while (unidades < n && caracteres < largura) {
        const bool par = QChar::isHighSurrogate(texto[unidades].unicode()) && unidades + 1 < n
            && QChar::isLowSurrogate(texto[unidades + 1].unicode());
        unidades += par ? 2 : 1;
        ++caracteres;
    }
    QString r = texto.first(unidades).toString();
    // Zero blanks once the text reached the width.
    r.append(QString(largura - caracteres, QLatin1Char(' ')));
    return r;
}

QString CompletaNumero(qint64 numero, int largura)
{
    const QString digitos = QString::number(numero);
    // A number too wide, such as 12345 at width 4, gives "****".
    if (digitos.size() > largura)
        return QString(largura, QLatin1Char('*'));
    return digitos.rightJustified(largura, QLatin1Char('0'));
}
