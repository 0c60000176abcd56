/*
 * Picks a boleto's instruction lines, stored or rebuilt, and joins them into the one text the
 * report reads.
 */
#include "billing/instrucoes.h"

#include "billing/emissao.h"

namespace Instrucoes {

QStringList linhas(const QString &guardadas, const QString &fantasia, const QString &objetivo)
{
    if (!guardadas.isEmpty())
        return guardadas.split(QLatin1Char('\n'));
    return Emissao::descricaoInicial(fantasia, objetivo == kAnaliseDeProjeto);
}

QString texto(const QStringList &linhas)
{
    QString out;
    // Every line, the last one too, gets a break: ["A","B"] gives "A\nB\n", and an empty list
    // gives an empty text.
    for (const QString &linha : linhas)
        out += linha + QLatin1Char('\n');
    return out;
}

} // namespace Instrucoes
