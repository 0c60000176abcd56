#include "billing/instrucoes.h"

#include "billing/emissao.h"
#include "common/taxa.h"

namespace Instrucoes {

QStringList linhas(const QString &fantasia, const QString &objetivo)
{
    QStringList out {fantasia, Emissao::kProtesto, objetivo};
    if (objetivo == kAnaliseDeProjeto)
        out << Emissao::kTaxaAnalise;
    else
        out << Emissao::kTaxaVistoria << Emissao::kRetirarTpi + Taxa::kPortalTpi
            << Emissao::kRetirarCertificado;
    return out;
}

QString texto(const QStringList &linhas)
{
    QString out;
    for (const QString &linha : linhas)
        out += linha + QLatin1Char('\n');
    return out;
}

} // namespace Instrucoes
