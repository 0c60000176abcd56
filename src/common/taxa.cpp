/*
 * Implements the inspection-fee arithmetic and the reading and display of its inputs. Area texts
 * are parsed through Regional, and fees are formatted with Regional::formatMoney or formatGeneral.
 */
#include "common/taxa.h"

#include "common/regional.h"

namespace Taxa {

std::optional<int> percentualRisco(const QString &risco)
{
    // An exact match only: " 1" or "01" gives no group.
    if (risco == QLatin1String("1"))
        return 25;
    if (risco == QLatin1String("2"))
        return 20;
    if (risco == QLatin1String("3"))
        return 15;
    if (risco == QLatin1String("4"))
        return 10;
    return std::nullopt;
}

double analiseProjeto(double area)
{
    // Area 500 gives (500 − 376) × 0.2 + 128.67 = 153.47; up to 376 the base alone.
    if (area > kAnaliseLimite)
        return (area - kAnaliseLimite) * kAnaliseTaxa + kAnaliseBase;
    return kAnaliseBase;
}

double porRisco(double area, int percentual, double ufir)
{
    const long double a = area;
    const long double u = ufir;
    const long double fee = a * (static_cast<long double>(percentual) / 100.0L * u) + 15.0L * u;
    return static_cast<double>(fee);
}

double lote(double area, int percentual)
{
    return area * (percentual / 100.0 * kUfirLote) + kBaseLote;
}

double areaDoRisco(const QString &text)
{
    QString area = text;
    const qsizetype ponto = area.indexOf(QLatin1Char('.'));
    // Only the first point is replaced: "1.234.5" becomes "1,234.5", which parseNumber refuses.
    if (ponto >= 0)
        area[ponto] = QLatin1Char(',');
    return Regional::toNumber(area);
}

double areaDoProjeto(const QString &text)
{
    return Regional::toNumber(text);
}

QString texto(double fee)
{
    return Regional::formatMoney(fee);
}

QString textoCalculadora(double area)
{
    // Up to the threshold the text is fixed and does not go through formatGeneral.
    if (area <= kAnaliseLimite)
        return QStringLiteral("128,67");
    return Regional::formatGeneral(analiseProjeto(area));
}

} // namespace Taxa
