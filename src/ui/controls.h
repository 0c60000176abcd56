#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;

// Controls as every window builds them: named for the tests that look them up,
// and buttons that Enter does not press by default.
QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent);
QCheckBox *makeCheck(const QString &text, const QString &name, QWidget *parent);
QComboBox *makeCombo(const QString &name, QWidget *parent);
// A date picker in "dd/MM/yyyy" with its calendar, showing today by the
// program's clock.
QDateEdit *makeDateEdit(const QString &name, QWidget *parent);

// The same habits for controls laid out in a Designer form, applied after
// setupUi(): every push button of `window` is one that Enter does not press
// by default, at the usual height; a date box gets the format, the calendar
// and today's date of makeDateEdit.
void prepararBotoes(QWidget *window);
void prepararData(QDateEdit *box);

// A box the operator must fill, drawn on yellow (in bold when `negrito`)
// while it is enabled; disabled, it is grey like any box not to be typed in.
// Only the box itself: the open list of a drop-down keeps the usual
// colours, so its highlighted item stays readable.
void destacarObrigatorio(QWidget *box, bool negrito = false);
