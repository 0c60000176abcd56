#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class Query;

// A read-only list of a search window or lookup: a query whose statement runs
// in the background (Query::search) shown in a grid. While a search runs, the
// grid shows the wait cursor and the total label reads "Buscando..."; when
// the rows are in, the label shows their count (empty when the list is
// closed). A failed search reaches the operator through the message service.
//
// Boxes that search on every change wait for a pause in typing first:
//
//     m_lista = new SearchList(&zqLista, grdLista, lbTotal);
//     m_lista->searchWhileTyping(edtBusca, [this](const QString &t) { edtBuscaChange(t); });
//
// The list lives as a child of its grid.
class SearchList : public QObject
{
    Q_OBJECT

public:
    // About a quarter of a second: a search starts once typing pauses.
    static constexpr int kTypingPause = 250;
    static inline const QString kBuscando = QStringLiteral("Buscando...");

    SearchList(Query *query, QTableView *grid, QLabel *total = nullptr);

    // Runs `search` with the box's text after each pause in typing; the last
    // text typed always gets its search.
    void searchWhileTyping(QLineEdit *box, std::function<void(const QString &)> search,
                           int pause = kTypingPause);
    // True while a typed search waits for its pause or a search runs.
    bool busy() const;
    // Runs the typed searches still waiting for their pause now, then waits
    // for the running search to end (the window keeps painting but takes no
    // input meanwhile). Printing calls it so that it never prints a stale list.
    void settle();

    Query *query() const { return m_query; }

private:
    void showState();

    struct Typing
    {
        QPointer<QLineEdit> box;
        QTimer *timer;
        std::function<void(const QString &)> search;
    };

    QPointer<Query> m_query;
    QPointer<QTableView> m_grid;
    QPointer<QLabel> m_total;
    std::vector<Typing> m_typing;
};
