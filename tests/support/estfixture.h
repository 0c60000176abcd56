#pragma once

#include "db/query.h"
#include "support/onmodal.h"
#include "support/testdb.h"
#include "ui/searchlist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace Est {

// A control of a window by objectName; the test stops when it is missing.
template<typename T> T *get(const QObject *window, const QString &name)
{
    T *c = window->findChild<T *>(name);
    if (!c)
        qFatal("control %s not found", qPrintable(name));
    return c;
}

// Lets every call already queued on the event loop run (QTimer::singleShot(0)
// and queued signals): one queued after them runs after them.
inline void esvaziarFila(QObject *context)
{
    bool passou = false;
    QMetaObject::invokeMethod(
        context, [&passou] { passou = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(passou);
}

// Lets the window's lists finish what they were asked: typed searches still
// waiting for their pause run now, and running searches are waited for.
inline void settle(QWidget *window)
{
    for (SearchList *list : window->findChildren<SearchList *>())
        list->settle();
}

// Types into a box as the operator does (every character is an edit), then
// lets the window's lists settle.
inline void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    settle(box->window());
}

inline void clearBox(QLineEdit *box)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    settle(box->window());
}

// One value of a stored row ("<none>" when there is no such row).
inline QString stored(const QString &table, const QString &column, const QString &where)
{
    Query q;
    q.setSql(QStringLiteral("select %1 from %2 where %3").arg(column, table, where));
    q.open();
    return q.isEmpty() ? QStringLiteral("<none>") : q.text(column);
}

inline int count(const QString &table, const QString &where = QStringLiteral("1 = 1"))
{
    Query q;
    q.setSql(QStringLiteral("select count(*) as n from %1 where %2").arg(table, where));
    q.open();
    return q.intValue(QStringLiteral("n"));
}

// The values of one column over every row of an open query, in order.
inline QStringList column(const Query &q, const QString &field)
{
    const_cast<Query &>(q).waitForSearch(20000);
    QStringList out;
    if (!q.isActive())
        return out;
    const int c = q.fieldIndex(field);
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.value(r, c).toString();
    return out;
}

// Chooses an entry of a combo as the operator does. Choice lists may fill
// in the background: the entry is waited for.
inline void escolher(QComboBox *combo, const QString &text)
{
    QTRY_VERIFY2(combo->findText(text) >= 0, qPrintable(text));
    const int i = combo->findText(text);
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

// Numbers as texts, in the order given.
inline QStringList lista(std::initializer_list<int> numeros)
{
    QStringList out;
    for (int n : numeros)
        out << QString::number(n);
    return out;
}

// Numbers as a sorted list of texts, for comparing sets of rows.
inline QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return list;
}

// Clicks a row of a list as the operator does.
inline void clickRow(QAbstractItemView *view, int row)
{
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

inline void doubleClickRow(QAbstractItemView *view, int row)
{
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Every column of the grid ends inside its viewport and is as wide as its
// title, and the value of `row` fits its cell, except in the free-text
// columns `textos`, which share the rest and need only 200 px.
inline void colunasCabem(QTableView *grid, int row, const QList<int> &textos)
{
    QAbstractItemModel *modelo = grid->model();
    QStyleOptionViewItem opcao;
    opcao.initFrom(grid->viewport());
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const QModelIndex celula = modelo->index(row, c);
        const int largura = grid->columnWidth(c);
        QVERIFY2(grid->columnViewportPosition(c) + largura <= grid->viewport()->width(),
                 qPrintable(QString::number(c)));
        QVERIFY2(grid->horizontalHeader()->sectionSizeHint(c) <= largura, qPrintable(QString::number(c)));
        if (textos.contains(c)) {
            QVERIFY2(largura >= 200, qPrintable(QString::number(largura)));
            continue;
        }
        const int precisa = grid->itemDelegate()->sizeHint(opcao, celula).width() + 1;
        QVERIFY2(precisa <= largura,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 > %4")
                                .arg(c)
                                .arg(celula.data().toString())
                                .arg(precisa)
                                .arg(largura)));
    }
}

} // namespace Est
