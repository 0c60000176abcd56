#include "ui/controls.h"

#include "common/clock.h"
#include "common/regional.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace {
void prepararBotao(QPushButton *b)
{
    b->setAutoDefault(false);
    b->setMinimumHeight(28);
}
} // namespace

QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    prepararBotao(b);
    return b;
}

void prepararBotoes(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        prepararBotao(b);
}

QCheckBox *makeCheck(const QString &text, const QString &name, QWidget *parent)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

QComboBox *makeCombo(const QString &name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QDateEdit *makeDateEdit(const QString &name, QWidget *parent)
{
    auto *box = new QDateEdit(parent);
    box->setObjectName(name);
    prepararData(box);
    return box;
}

void prepararData(QDateEdit *box)
{
    box->setDisplayFormat(Regional::kDateFormat);
    box->setCalendarPopup(true);
    box->setDate(Clock::instance().today());
}

void destacarObrigatorio(QWidget *box, bool negrito)
{
    // By the palette of the box alone (a style sheet would also colour the
    // open list's highlight): its face and its text area.
    // Yellow only while it takes input: disabled (no record being entered)
    // it is grey like the window, as every box that cannot be typed into.
    const QColor amarelo(0xff, 0xff, 0x80);
    QPalette cores = box->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Base, amarelo);
        cores.setColor(grupo, QPalette::Button, amarelo);
    }
    cores.setColor(QPalette::Disabled, QPalette::Base, cores.color(QPalette::Disabled, QPalette::Window));
    box->setPalette(cores);
    if (negrito) {
        QFont fonte = box->font();
        fonte.setBold(true);
        box->setFont(fonte);
    }
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        // The open list keeps the usual colours and weight.
        QAbstractItemView *lista = combo->view();
        QPalette usual = QApplication::palette(lista);
        usual.setColor(QPalette::Base, usual.color(QPalette::Base));
        usual.setColor(QPalette::Button, usual.color(QPalette::Button));
        lista->setPalette(usual);
        lista->setFont(QApplication::font(lista));
    }
}
