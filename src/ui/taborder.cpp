/*
 * Sets a window's Tab order by walking its layout tree depth-first in visual order. Each layout's
 * items are sorted by row, column and insertion index. A widget that takes Tab focus is one stop,
 * and any other widget is entered through its own layout. The collected widgets are then chained
 * pairwise with setTabOrder.
 */
#include "ui/taborder.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace {

// Declared ahead because layouts and widgets recurse into each other.
void collectLayout(QLayout *layout, QList<QWidget *> &out);

void collectWidget(QWidget *w, QList<QWidget *> &out)
{
    // Skipping here also skips everything inside a hidden container or a separate window.
    if (w->isHidden() || w->isWindow())
        return;
    if (w->focusPolicy() & Qt::TabFocus) {
        out << w;
        // A control that takes the focus itself (a combo, a grid) is one stop.
        return;
    }
    if (QLayout *inner = w->layout())
        collectLayout(inner, out);
}

void collectItem(QLayoutItem *item, QList<QWidget *> &out)
{
    if (QWidget *w = item->widget())
        collectWidget(w, out);
    else if (QLayout *l = item->layout())
        collectLayout(l, out);
}

void collectLayout(QLayout *layout, QList<QWidget *> &out)
{
    struct Placed
    {
        int row, column, index;
        QLayoutItem *item;
    };
    QList<Placed> items;
    for (int i = 0; i < layout->count(); ++i) {
        // By default everything sits in row 0 in insertion order, which is how a box layout runs
        // left to right or top to bottom.
        int row = 0, column = i;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            // The label comes first, then the field, then a spanning item in the same row.
            column = role == QFormLayout::LabelRole ? 0 : role == QFormLayout::FieldRole ? 1 : 2;
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            const auto d = box->direction();
            // A reversed box gets negative columns, so items 0, 1, 2 sort as 2, 1, 0.
            if (d == QBoxLayout::RightToLeft || d == QBoxLayout::BottomToTop)
                column = -i;
        }
        items << Placed {row, column, i, layout->itemAt(i)};
    }
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        // The insertion index breaks ties between items in the same cell.
        return std::tie(a.row, a.column, a.index) < std::tie(b.row, b.column, b.index);
    });
    for (const Placed &p : items)
        collectItem(p.item, out);
}

} // namespace

void tabOrderAsLaidOut(QWidget *window)
{
    if (!window || !window->layout())
        return;
    QList<QWidget *> order;
    collectLayout(window->layout(), order);
    // Each adjacent pair is linked in turn; fewer than two widgets changes nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
