/*
 * Batch writes for the locator's list of establishments. daLista turns the list's rows into
 * Empresa values. marcarImpressas and calcularTaxas then update cliente inside one Transacao each,
 * through atualizar. Fees are worked out first, with each activity's risk group fetched once into
 * a cache. The writes start only after that.
 */
#include "establishments/loteempresas.h"

#include "common/apperror.h"
#include "common/dinheiro.h"
#include "common/taxa.h"
#include "db/query.h"
#include "db/transacao.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace LoteEmpresas {

QList<Empresa> daLista(const Query &lista)
{
    QList<Empresa> empresas;
    // A closed list gives an empty batch, and nothing is read from it.
    if (!lista.isActive())
        return empresas;
    // Column positions are looked up once, not for every row.
    const int codigo = lista.fieldIndex(QStringLiteral("CLIENTE_CODIGO"));
    const int cnpj = lista.fieldIndex(QStringLiteral("CLIENTE_CNPJ_CPF"));
    const int area = lista.fieldIndex(QStringLiteral("CLIENTE_AREA"));
    const int atividade = lista.fieldIndex(QStringLiteral("ATIVID_CODIGO"));
    empresas.reserve(lista.recordCount());
    for (int row = 0; row < lista.recordCount(); ++row)
        empresas.append({lista.value(row, codigo), lista.value(row, cnpj).toString(),
                         lista.value(row, area).toString(), lista.value(row, atividade)});
    return empresas;
}

namespace {

// `update` (a statement without its where) for the establishment `e`.
void atualizar(const Transacao &t, const QString &update, QVariantMap params, const Empresa &e)
{
    // A blank CNPJ/CPF would match every other establishment without a number, so such a row is
    // matched by its code. A row with a number updates every row of that number.
    if (e.cnpjCpf.trimmed().isEmpty()) {
        // params is taken by value, so these inserts never reach the caller's map.
        params.insert(QStringLiteral("cod"), e.codigo);
        executarEm(t.database(), update + QStringLiteral(" where CLIENTE_CODIGO = :cod"), params);
    } else {
        params.insert(QStringLiteral("cnp"), e.cnpjCpf);
        executarEm(t.database(), update + QStringLiteral(" where CLIENTE_CNPJ_CPF = :cnp"), params);
    }
}

// The risk group of an activity; empty without the activity or its group.
QString riscoDa(const QVariant &atividade)
{
    Query q;
    q.setSql(QStringLiteral("select RISCO_CODIGO from atividade where ATIVID_CODIGO = :cnp"));
    q.setParam(QStringLiteral("cnp"), atividade);
    q.open();
    // An activity with no row gives an empty group, which percentualRisco is then given.
    const QString risco = q.isEmpty() ? QString() : q.text(QStringLiteral("RISCO_CODIGO"));
    q.close();
    return risco;
}

// The fee of one row, or none when the row is left as it is.
std::optional<Dinheiro> taxaDe(const Empresa &e, QHash<QString, QString> &riscos)
{
    if (e.area.isEmpty() || e.atividade.isNull() || e.atividade.toString().isEmpty())
        return std::nullopt;
    const QString chave = e.atividade.toString();
    // The cache also keeps empty groups. For example, ten rows of activity 7 with no group cost
    // one query, not ten.
    if (!riscos.contains(chave))
        riscos.insert(chave, riscoDa(e.atividade));
    const std::optional<int> percentual = Taxa::percentualRisco(riscos.value(chave));
    if (!percentual)
        return std::nullopt;
    // The fee is money: rounded to the cent once, here, as it is shown.
    const auto taxa = Dinheiro::deReais(Taxa::lote(Taxa::areaDoRisco(e.area), *percentual));
    if (!taxa)
        throw ConversionError(QStringLiteral("A área \"%1\" dá uma taxa fora do alcance.").arg(e.area));
    return taxa;
}

} // namespace

void marcarImpressas(const QList<Empresa> &empresas)
{
    if (empresas.isEmpty())
        return;
    // If any update throws, the Transacao destructor rolls back all of them.
    Transacao t;
    for (const Empresa &e : empresas)
        atualizar(t, QStringLiteral("update cliente set impresso = \"S\""), {}, e);
    t.commit();
}

int calcularTaxas(const QList<Empresa> &empresas)
{
    QHash<QString, QString> riscos;
    // The pointers refer to elements of the caller's list, which is not changed while they are
    // used.
    QList<std::pair<const Empresa *, Dinheiro>> taxas;
    for (const Empresa &e : empresas)
        if (const auto taxa = taxaDe(e, riscos))
            taxas.append({&e, *taxa});
    if (taxas.isEmpty())
        return 0;
    Transacao t;
    for (const auto &[empresa, taxa] : taxas)
        atualizar(t, QStringLiteral("update cliente set valorTaxa = :vl"),
                  {{QStringLiteral("vl"), taxa.paraBanco()}}, *empresa);
    t.commit();
    // This counts listed rows with a fee, not rows updated on the server: one CNPJ/CPF may update
    // several.
    return static_cast<int>(taxas.size());
}

} // namespace LoteEmpresas
