/*
 * Fills combo boxes with choice lists, either at once through a blocking open (preencher) or in
 * the background (carregar). For a background read, a one-shot connection on the query's
 * searchingChanged signal copies the texts into the combo once the read ends. preparar puts a
 * list's statement on a query with no parameters. fechar and conforme close the query and empty
 * the combo. meses and anosDoisDigitos fill fixed lists without a query.
 */
#include "forms/escolhas.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "db/query.h"
#include "ui/messageservice.h"
#include "ui/searchlist.h"

#include <QComboBox>
#include <QPointer>

#include <memory>

namespace Escolhas {

namespace {

// The texts of `campo` (the first column when empty) go into the combo once
// the background read is in.
void carregarCampo(QComboBox *combo, Query *choices, const QString &campo)
{
    combo->clear();
    combo->setPlaceholderText(SearchList::kBuscando);
    // Errors of the background read reach the operator as a message instead of filling the combo.
    choices->setSearchErrorHandler([](const DbError &error) { Msg::error(exceptionText(error)); });
    // The connection is held in a shared_ptr that the lambda captures, so the lambda can
    // disconnect itself after the first finished read; later searches on the same query do not
    // refill the combo.
    auto ligacao = std::make_shared<QMetaObject::Connection>();
    QPointer<QComboBox> cb(combo);
    *ligacao = QObject::connect(choices, &Query::searchingChanged, combo,
                                [cb, choices, ligacao, campo](bool searching) {
                                    // The signal fires when the read starts too; only the change
                                    // to not searching is handled.
                                    if (searching)
                                        return;
                                    // Disconnecting before the check on the combo drops the
                                    // connection even when the combo is gone.
                                    QObject::disconnect(*ligacao);
                                    if (!cb)
                                        return;
                                    cb->setPlaceholderText(QString());
                                    // A read that failed or was closed meanwhile (fechar) leaves
                                    // the combo empty.
                                    if (!choices->isActive())
                                        return;
                                    const int coluna = campo.isEmpty() ? 0 : choices->fieldIndex(campo);
                                    for (int r = 0; r < choices->recordCount(); ++r) {
                                        const QString text = choices->value(r, coluna).toString();
                                        // Empty values are skipped, so null rows add no blank
                                        // entries.
                                        if (!text.isEmpty())
                                            cb->addItem(text);
                                    }
                                    // With no entry chosen the current text is empty, so a
                                    // marcadoComEscolha criterion stays off until the operator
                                    // picks one.
                                    cb->setCurrentIndex(-1);
                                });
    choices->search();
}

} // namespace

void meses(QComboBox *combo)
{
    // The blank first entry lets the operator choose no month.
    combo->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        combo->addItem(QString::number(m));
}

void anosDoisDigitos(QComboBox *combo, int primeiro)
{
    // year % 100 keeps the last two digits, so `primeiro` must be given in the same form; if it is
    // greater, nothing is added and no entry gets chosen.
    const int atual = Clock::instance().today().year() % 100;
    for (int ano = primeiro; ano <= atual; ++ano)
        combo->addItem(QString::number(ano));
    combo->setCurrentText(QString::number(atual));
}

void preparar(Query &query, const Lista &lista)
{
    // Clearing the parameters keeps values of an earlier statement on this query from reaching the
    // list's one.
    query.clearParams();
    query.setSql(lista.sql);
}

void carregar(QComboBox *combo, Query *query, const Lista &lista)
{
    preparar(*query, lista);
    carregarCampo(combo, query, lista.campo);
}

void carregar(QComboBox *combo, Query *choices)
{
    carregarCampo(combo, choices, QString());
}

void preencher(QComboBox *combo, Query &query, const Lista &lista)
{
    preparar(query, lista);
    preencher(combo, query, lista.campo, lista.chave);
}

void preencher(QComboBox *combo, Query &lista, const QString &textField, const QString &keyField)
{
    combo->clear();
    // Closing then opening reads the list again, blocking, even when the query was already open.
    lista.close();
    lista.open();
    const int texto = lista.fieldIndex(textField);
    // Without a key field each entry carries a null QVariant as its data.
    const int chave = keyField.isEmpty() ? -1 : lista.fieldIndex(keyField);
    for (int r = 0; r < lista.recordCount(); ++r)
        combo->addItem(lista.value(r, texto).toString(), chave < 0 ? QVariant() : lista.value(r, chave));
    combo->setCurrentIndex(-1);
}

void fechar(QComboBox *combo, Query *choices)
{
    // Once the query is closed, the handler of a read still pending adds nothing, because it finds
    // the query not active.
    choices->close();
    combo->clear();
    combo->setPlaceholderText(QString());
}

void conforme(bool marcado, QComboBox *combo, Query *query, const Lista &lista)
{
    if (marcado)
        carregar(combo, query, lista);
    else
        fechar(combo, query);
}

} // namespace Escolhas
