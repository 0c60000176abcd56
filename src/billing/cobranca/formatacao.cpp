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
    if (texto.size() > largura)
        return QString(largura, QLatin1Char('*'));
    return texto.toString().leftJustified(largura, QLatin1Char(' '));
}

QString CompletaNumero(qint64 numero, int largura)
{
    const QString digitos = QString::number(numero);
    if (digitos.size() > largura)
        return QString(largura, QLatin1Char('*'));
    return digitos.rightJustified(largura, QLatin1Char('0'));
}
