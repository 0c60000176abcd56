#pragma once

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

// What screen readers announce for a box: its own accessible name (a box
// captioned by a check box carries it), or else the caption whose buddy it
// is, through the "labelled by" relation (a drop-down's own name is its
// current item, so the relation is what names it).
inline QString nomeAcessivel(QWidget *box)
{
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
    if (!a)
        return {};
    const auto rotulos = a->relations(QAccessible::Label);
    return rotulos.isEmpty() ? QString() : rotulos.first().first->text(QAccessible::Name);
}

// The boxes of a window (text boxes, drop-downs, dates, memos) that would be
// on show with it and that nothing names for screen readers, by objectName.
inline QStringList semNomeAcessivel(const QWidget *window)
{
    QStringList semNome;
    for (QWidget *box : window->findChildren<QWidget *>()) {
        const bool caixa = qobject_cast<QLineEdit *>(box) || qobject_cast<QComboBox *>(box)
            || qobject_cast<QPlainTextEdit *>(box) || qobject_cast<QAbstractSpinBox *>(box);
        // The edit line inside a drop-down or a date box is part of it.
        const bool parte = qobject_cast<QComboBox *>(box->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(box->parentWidget());
        if (caixa && !parte && box->isVisibleTo(window) && nomeAcessivel(box).trimmed().isEmpty())
            semNome << box->objectName();
    }
    return semNome;
}
