/*
 * Ties a query's background search to a grid's cursor and a total label. The constructor registers
 * the error handler, follows the search and reset signals, prepares the query and shows the first
 * state. searchWhileTyping gives each box a single-shot timer that each edit restarts, so the
 * search runs after a pause. busy() counts pending timers as well as a running search, and
 * settle() flushes the pending ones and waits.
 */
#include "ui/searchlist.h"

#include "db/query.h"
#include "ui/guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

SearchList::SearchList(Query *query, QTableView *grid, QLabel *total)
    : QObject(grid), m_query(query), m_grid(grid), m_total(total)
{
    query->setSearchErrorHandler(reportSearchError);
    connect(query, &Query::searchingChanged, this, &SearchList::showState);
    connect(query, &Query::rowsReset, this, &SearchList::showState);
    query->prepareSearch();
    showState();
}

void SearchList::searchWhileTyping(QLineEdit *box, std::function<void(const QString &)> search, int pause)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(pause);
    m_typing.push_back({box, timer, std::move(search)});
    // An index is captured rather than a reference, because later push_backs may reallocate the
    // vector; entries are never removed, so the index stays valid.
    const std::size_t index = m_typing.size() - 1;
    // Each edit restarts the pause, so the search runs `pause` ms after the last keystroke. The
    // label reads "Buscando..." meanwhile.
    connect(box, &QLineEdit::textEdited, timer, [this, timer] {
        timer->start();
        showState();
    });
    connect(timer, &QTimer::timeout, this, [this, index] {
        const Typing &t = m_typing[index];
        if (t.box)
            guarded([&] { t.search(t.box->text()); });
        showState();
    });
}

bool SearchList::busy() const
{
    for (const Typing &t : m_typing)
        if (t.timer->isActive())
            return true;
    return m_query && m_query->isSearching();
}

void SearchList::settle()
{
    for (const Typing &t : m_typing) {
        if (t.timer->isActive()) {
            // Stopping the timer first keeps its timeout from running the same search again.
            t.timer->stop();
            if (t.box)
                t.search(t.box->text());
        }
    }
    if (m_query && m_query->isSearching()) {
        if (m_grid)
            m_grid->window()->setCursor(Qt::WaitCursor);
        m_query->waitForSearch();
        if (m_grid)
            m_grid->window()->unsetCursor();
    }
    showState();
}

void SearchList::showState()
{
    if (!m_query)
        return;
    // The label counts a pending pause as searching, but the wait cursor shows only while the
    // query itself searches.
    const bool searching = busy();
    if (m_grid) {
        if (m_query->isSearching())
            m_grid->viewport()->setCursor(Qt::WaitCursor);
        else
            m_grid->viewport()->unsetCursor();
    }
    if (m_total) {
        if (searching)
            m_total->setText(kBuscando);
        else
            m_total->setText(m_query->isActive() ? QString::number(m_query->recordCount()) : QString());
    }
}
