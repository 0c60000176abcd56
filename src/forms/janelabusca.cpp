/*
 * Base for search windows that share one list query. montarLista ties the query to its grid,
 * row-count label and SearchList. The other helpers connect criterion controls so that any change
 * closes that list. Typed searches go through SearchList's pause and then digitado, which closes
 * the list and runs the window's search only from a minimum text length. novaBusca hands the query
 * to a Busca that rebuilds the statement. Most members dereference m_query or m_lista, so
 * montarLista must run first.
 */
#include "forms/janelabusca.h"

#include "common/clock.h"
#include "db/query.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

JanelaBusca::JanelaBusca(QWidget *parent) : Janela(parent)
{ }

void JanelaBusca::montarLista(Query &query, QTableView *grade, QueryModel *modelo, QLabel *total,
                              std::function<bool()> setasAtivas)
{
    // The query is held by pointer, so it must outlive the window; consulta() dereferences it
    // without a check.
    m_query = &query;
    m_total = total;
    attachGrid(grade, modelo);
    // m_lista is set only here; exigeLinha and buscaAoDigitar use it without a check.
    m_lista = new SearchList(&query, grade, total);
    arrowsMoveList(this, &query, std::move(setasAtivas));
    // Enter in a search box never closes the window.
    enterNaoFecha();
}

QString JanelaBusca::total() const
{
    return m_total ? m_total->text() : QString();
}

bool JanelaBusca::temLinhas() const
{
    return m_query && m_query->isActive() && !m_query->isEmpty();
}

bool JanelaBusca::exigeLinha(const QString &mensagem)
{
    // settle lets a search triggered by typing finish before the rows are counted.
    m_lista->settle();
    if (temLinhas())
        return true;
    Msg::show(mensagem);
    return false;
}

Busca JanelaBusca::novaBusca(const QString &base)
{
    return Busca(*m_query, base);
}

void JanelaBusca::fecharLista()
{
    if (m_query)
        m_query->close();
}

void JanelaBusca::buscaAoDigitar(QLineEdit *box, int minimo, std::function<void(const QString &)> busca)
{
    // A box may be registered more than once; buscarTexto then runs every registration for it.
    m_digitacoes.push_back({box, {minimo, std::move(busca)}});
    // The lambda keeps its own copy, not a reference into m_digitacoes, whose elements can move
    // when it grows.
    const Digitacao d = m_digitacoes.back().second;
    m_lista->searchWhileTyping(box, [this, d](const QString &texto) { digitado(d, texto); });
}

void JanelaBusca::buscarTexto(QLineEdit *box, const QString &texto)
{
    box->setText(texto);
    // setText does not emit textEdited, so a fechaAoMudar on the same box does not fire; the
    // search runs here at once, without the typing pause.
    for (const auto &[caixa, d] : m_digitacoes)
        if (caixa == box)
            digitado(d, box->text());
}

void JanelaBusca::digitado(const Digitacao &d, const QString &texto)
{
    fecharLista();
    // With minimo 4, "ABC" only closes the list and "ABCD" searches; clearing the box always
    // closes it.
    if (texto.size() >= d.minimo)
        d.busca(texto);
}

void JanelaBusca::aoMarcar(QCheckBox *check, QWidget *valor, AoMarcar fechar,
                           std::function<void(bool)> depois)
{
    // clicked is emitted on the operator's clicks, not on setChecked, so ticking from code runs
    // none of this.
    onSignal(check, &QCheckBox::clicked, this, [this, check, valor, fechar, depois] {
        const bool marcado = check->isChecked();
        if (valor)
            valor->setEnabled(marcado);
        if (fechar == AoMarcar::FechaLista)
            fecharLista();
        if (depois)
            depois(marcado);
    });
}

void JanelaBusca::periodoAoMarcar(QCheckBox *check, QDateEdit *de, QDateEdit *ate)
{
    // The boxes start enabled or disabled to match the box's state at the time of this call.
    de->setEnabled(check->isChecked());
    ate->setEnabled(check->isChecked());
    onSignal(check, &QCheckBox::clicked, this, [this, check, de, ate] {
        const bool marcado = check->isChecked();
        de->setEnabled(marcado);
        ate->setEnabled(marcado);
        if (marcado) {
            // Setting the dates emits dateChanged, which the fechamAoMudar below also hooks to
            // closing the list.
            de->setDate(Clock::instance().today());
            ate->setDate(Clock::instance().today());
            de->setFocus();
        }
        fecharLista();
    });
    fechamAoMudar(de, ate);
}

void JanelaBusca::fechaAoMudar(QComboBox *combo)
{
    // activated comes only from the operator's choice, so filling or resetting the combo from code
    // does not close the list.
    onSignal(combo, &QComboBox::activated, this, [this] { fecharLista(); });
}

void JanelaBusca::fechaAoMudar(QLineEdit *box)
{
    onSignal(box, &QLineEdit::textEdited, this, [this] { fecharLista(); });
}

void JanelaBusca::fechaAoMudar(QAbstractButton *button)
{
    onSignal(button, &QAbstractButton::clicked, this, [this] { fecharLista(); });
}

void JanelaBusca::fechaAoMudar(QDateEdit *box)
{
    // dateChanged is emitted for changes from code too, not only by the operator.
    onSignal(box, &QDateEdit::dateChanged, this, [this] { fecharLista(); });
}
