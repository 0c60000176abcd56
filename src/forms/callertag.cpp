/*
 * Each WriteBack is a QObject child of its opener that holds a lookup kind, a tag and a function.
 * run climbs from the opener through its parents and, at each level, calls the first matching
 * registration it finds among the direct children, taking the newest first. The ready-made
 * functions either reload the opener's query by the chosen number or write the chosen text into
 * its current row. carregarReferencias loads the activity and neighbourhood rows belonging to an
 * establishment's current row.
 */
#include "forms/callertag.h"

#include "db/query.h"

#include <QPointer>
#include <QStringList>

namespace {

// The chosen row read again into `query` by its number (:nome).
WriteBack::Fn reler(Query *query, const QStringList &linhas)
{
    // Holding the query through a QPointer makes the function do nothing if the query is destroyed
    // before the dialog closes.
    QPointer<Query> q(query);
    return [q, linhas](const Escolha &e) {
        if (!q)
            return;
        q->clearSql();
        for (const QString &linha : linhas)
            q->addSql(linha);
        // With no chosen row the number is 0, and that is what the query is reopened with.
        q->setParam(QStringLiteral("nome"), e.numero);
        q->open();
    };
}

} // namespace

WriteBack::WriteBack(QObject *opener, Lookup kind, QString tag, Fn fn)
    : QObject(opener), m_kind(kind), m_tag(std::move(tag)), m_fn(std::move(fn))
{ }

void WriteBack::add(QObject *opener, Lookup kind, const QString &tag, Fn fn)
{
    // The pointer is not kept: the opener, as QObject parent, owns the registration and deletes it
    // along with itself.
    new WriteBack(opener, kind, tag, std::move(fn));
}

bool WriteBack::run(QObject *opener, Lookup kind, const QString &tag, const Escolha &escolha)
{
    // An empty tag never matches a registration, so nothing is written.
    if (tag.isEmpty())
        return false;
    for (QObject *o = opener; o; o = o->parent()) {
        // Only direct children are searched, so a registration must sit on the opener itself or on
        // one of its ancestors.
        const auto registered = o->findChildren<WriteBack *>(QString(), Qt::FindDirectChildrenOnly);
        // The latest registration of a kind and tag wins.
        for (auto it = registered.crbegin(); it != registered.crend(); ++it) {
            if ((*it)->m_kind == kind && (*it)->m_tag == tag) {
                (*it)->m_fn(escolha);
                return true;
            }
        }
    }
    return false;
}

WriteBack::Fn WriteBack::reloadBairro(Query *bairros)
{
    return reler(bairros,
                 {QStringLiteral("select * from bairros where BAI_NU_SEQUENCIAL = :nome"),
                  QStringLiteral("order by BAI_NO")});
}

WriteBack::Fn WriteBack::reloadAtividade(Query *atividades)
{
    return reler(atividades, {QStringLiteral("select * from atividade where ATIVID_CODIGO = :nome")});
}

WriteBack::Fn WriteBack::setText(Query *row, const QString &field, bool nullWithoutRow)
{
    QPointer<Query> q(row);
    return [q, field, nullWithoutRow](const Escolha &e) {
        if (!q || !q->isActive())
            return;
        // The row is put into edit first so that setValue has an editable row to write to.
        if (!q->isEditing())
            q->edit();
        // When no row was chosen, the field gets null if nullWithoutRow is set and an empty text
        // otherwise.
        if (!e.temLinha && nullWithoutRow)
            q->setValue(field, QVariant());
        else
            q->setValue(field, e.texto);
    };
}

void carregarReferencias(const Query &cliente, Query &atividade, Query &bairro)
{
    // Without a current establishment row neither list is touched.
    if (cliente.recNo() < 0)
        return;
    if (!cliente.text(QStringLiteral("ATIVID_CODIGO")).isEmpty()) {
        atividade.clearSql();
        atividade.addSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = :nome"));
        atividade.setParam(QStringLiteral("nome"), cliente.value(QStringLiteral("ATIVID_CODIGO")));
        atividade.open();
    }
    const QString numero = cliente.text(QStringLiteral("BAI_NU_SEQUENCIAL"));
    if (!numero.isEmpty()) {
        bairro.clearSql();
        bairro.addSql(QStringLiteral("select * from bairros where BAI_NU_SEQUENCIAL = :nome"));
        bairro.setParam(QStringLiteral("nome"), numero);
        bairro.open();
    }
}
