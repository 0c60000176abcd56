/*
 * Two-way links between one control and one field of a Query's current row. FieldLink is parented
 * to the control and reloads it whenever the query moves, resets, changes state or changes that
 * field; store writes the control's value, putting the row into edit mode first. Two flags stop
 * the echo: store does nothing while load runs (m_loading), and reload does nothing while store
 * runs (m_storing). Each subclass supplies load for one kind of control and connects that
 * control's user signals to store, and the Bind functions create them.
 */
#include "ui/fieldlink.h"

#include "common/apperror.h"
#include "common/regional.h"
#include "db/query.h"
#include "ui/guard.h"
#include "ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

FieldLink::FieldLink(QWidget *control, Query *query, QString field)
    : QObject(control), m_query(query), m_field(std::move(field))
{
    auto refresh = [this] { reload(); };
    connect(query, &Query::currentChanged, this, refresh);
    connect(query, &Query::rowsReset, this, refresh);
    connect(query, &Query::stateChanged, this, refresh);
    // Only this link's own field triggers a reload, compared without case, so "cnpj" and "CNPJ"
    // count as the same.
    connect(query, &Query::fieldChanged, this, [this](const QString &changed) {
        if (changed.compare(m_field, Qt::CaseInsensitive) == 0)
            reload();
    });
}

bool FieldLink::hasRow() const
{
    // A row in edit mode counts even without a current record number; otherwise recNo must be 0 or
    // more.
    return m_query && m_query->isActive() && m_query->hasField(m_field)
        && (m_query->isEditing() || m_query->recNo() >= 0);
}

void FieldLink::reload()
{
    // A reload set off by this link's own setValue is skipped, so the control is not rewritten
    // while its value is being stored.
    if (m_storing)
        return;
    m_loading = true;
    runGuarded([this] { load(); });
    m_loading = false;
}

void FieldLink::store(const QVariant &value)
{
    // m_loading keeps the signals a control emits during load from writing the loaded value back.
    if (m_loading || !m_query || !m_query->isActive())
        return;
    // A control that only repeats the row's value (a box left after a save,
    // a list choosing what it shows) does not put the row into edit mode.
    if (!m_query->isEditing() && m_query->hasField(m_field) && m_query->recNo() >= 0
        && !m_query->differs(m_field, value))
        return;
    m_storing = true;
    // m_storing is cleared on both paths, with the catch rethrowing afterwards, so a failed
    // setValue does not block later reloads.
    try {
        if (!m_query->isEditing())
            m_query->edit();
        m_query->setValue(m_field, value);
    } catch (...) {
        m_storing = false;
        throw;
    }
    m_storing = false;
}

namespace {

class LineEditLink : public FieldLink
{
public:
    LineEditLink(QLineEdit *edit, Query *query, const QString &field, bool asNumber)
        : FieldLink(edit, query, field), m_edit(edit), m_number(asNumber)
    {
        // A box that feeds a column never takes a line break in (a pasted
        // name would otherwise split a line of the bank's files).
        if (!edit->validator())
            makeSingleLine(edit);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { typed(); });
        QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { left(); });
        reload();
    }

protected:
    void load() override
    {
        if (!hasRow()) {
            m_edit->clear();
            return;
        }
        const QVariant v = m_query->value(m_field);
        if (v.isNull())
            m_edit->clear();
        else if (m_number)
            m_edit->setText(Regional::formatGeneral(v.toDouble()));
        else if (m_edit->text() != m_query->text(m_field))
            m_edit->setText(m_query->text(m_field));
        m_dirty = false;
    }

private:
    bool isTextColumn() const
    {
        // String and byte-array columns take the box's text as it is.
        const int id = m_query->fieldType(m_field).id();
        return id == QMetaType::QString || id == QMetaType::QByteArray;
    }
    QVariant valueOf(const QString &text) const
    {
        // A non-blank number box goes through Regional::toNumber, while a blank one stays empty
        // text.
        if (m_number && !text.trimmed().isEmpty())
            return Regional::toNumber(text);
        return text;
    }
    void typed()
    {
        if (!m_query || !m_query->isActive() || !m_query->hasField(m_field))
            return;
        if (isTextColumn() && !m_number) {
            runGuarded([this] { store(m_edit->text()); });
            return;
        }
        // Numbers and dates may be half typed: try now, insist when the box is left.
        m_dirty = true;
        // Only ConversionError is swallowed here. Any other exception is rethrown inside
        // runGuarded from within the catch, so it gets the same handling as on the text path.
        try {
            store(valueOf(m_edit->text()));
            m_dirty = false;
        } catch (const ConversionError &) {
        } catch (...) {
            runGuarded([] { throw; });
        }
    }
    void left()
    {
        // Only a value that failed while typing is stored again on leaving, this time under
        // runGuarded instead of being swallowed.
        if (!m_dirty)
            return;
        m_dirty = false;
        runGuarded([this] { store(valueOf(m_edit->text())); });
    }

    QLineEdit *m_edit;
    bool m_number;
    bool m_dirty = false;
};

class ComboLink : public FieldLink
{
public:
    ComboLink(QComboBox *combo, Query *query, const QString &field)
        : FieldLink(combo, query, field), m_combo(combo)
    {
        // activated fires only on the operator's choice, not on setCurrentIndex in load.
        QObject::connect(combo, &QComboBox::activated, this, [this](int index) {
            runGuarded([this, index] { store(m_combo->itemText(index)); });
        });
        reload();
    }

protected:
    void load() override
    {
        // findText gives -1 for a value not in the list, which leaves no item chosen.
        m_combo->setCurrentIndex(hasRow() ? m_combo->findText(m_query->text(m_field)) : -1);
    }

private:
    QComboBox *m_combo;
};

class LookupLink : public FieldLink
{
public:
    LookupLink(QComboBox *combo, Query *query, const QString &field, Query *lookup, QString keyField,
               QString listField)
        : FieldLink(combo, query, field), m_combo(combo), m_lookup(lookup), m_key(std::move(keyField)),
          m_list(std::move(listField))
    {
        // The combo is refilled each time the lookup query's rows are reset.
        QObject::connect(lookup, &Query::rowsReset, this, [this] { fill(); });
        QObject::connect(combo, &QComboBox::activated, this, [this](int index) {
            // The stored value is the chosen item's key, not its shown text.
            runGuarded([this, index] { store(m_combo->itemData(index)); });
        });
        fill();
    }

protected:
    void load() override
    {
        if (!hasRow()) {
            m_combo->setCurrentIndex(-1);
            return;
        }
        const QVariant v = m_query->value(m_field);
        int found = -1;
        // Keys are compared as strings, so an integer 5 matches "5". With repeated keys the last
        // one wins, since the loop has no break, and a null value chooses nothing.
        for (int i = 0; i < m_combo->count() && !v.isNull(); ++i)
            if (m_combo->itemData(i).toString() == v.toString())
                found = i;
        m_combo->setCurrentIndex(found);
    }

private:
    void fill()
    {
        m_combo->clear();
        if (m_lookup && m_lookup->isActive()) {
            const int key = m_lookup->fieldIndex(m_key);
            const int list = m_lookup->fieldIndex(m_list);
            // If either the key field or the list field is missing from the lookup, the combo
            // stays empty.
            for (int r = 0; r < m_lookup->recordCount() && key >= 0 && list >= 0; ++r)
                m_combo->addItem(m_lookup->value(r, list).toString(), m_lookup->value(r, key));
        }
        // Clearing drops the selection, so reload picks the row's current key again.
        reload();
    }

    QComboBox *m_combo;
    // The QPointer becomes null if the lookup query is deleted, and fill checks for that.
    QPointer<Query> m_lookup;
    QString m_key;
    QString m_list;
};

class CheckLink : public FieldLink
{
public:
    CheckLink(QCheckBox *check, Query *query, const QString &field)
        : FieldLink(check, query, field), m_check(check)
    {
        QObject::connect(check, &QCheckBox::clicked, this, [this](bool on) {
            // The column holds S or N, and load checks for the same letter through yesNo.
            runGuarded([this, on] { store(on ? QStringLiteral("S") : QStringLiteral("N")); });
        });
        reload();
    }

protected:
    void load() override { m_check->setChecked(hasRow() && m_query->yesNo(m_field) == QLatin1String("S")); }

private:
    QCheckBox *m_check;
};

class DateLink : public FieldLink
{
public:
    DateLink(DateBox *box, Query *query, const QString &field) : FieldLink(box, query, field), m_box(box)
    {
        QObject::connect(box, &QLineEdit::textEdited, this, [this] {
            // Only a complete date or an emptied box is written while typing.
            if (m_box->isBlank()) {
                runGuarded([this] { store(QVariant()); });
                return;
            }
            // With the dd/MM/yyyy format, a partial "12/03/20" gives an invalid QDate and waits
            // for editingFinished.
            const QDate d = QDate::fromString(m_box->text(), Regional::kDateFormat);
            if (d.isValid())
                runGuarded([this, d] { store(d); });
        });
        QObject::connect(box, &QLineEdit::editingFinished, this, [this] {
            runGuarded([this] {
                // On leaving, only a row in edit mode is touched, and only when the box's date
                // differs from the stored one. An invalid date is stored as null.
                if (!m_query || !m_query->isEditing())
                    return;
                const QDate d = m_box->date();
                if (d != m_query->date(m_field))
                    store(d.isValid() ? QVariant(d) : QVariant());
            });
        });
        reload();
    }

protected:
    void load() override { m_box->setDate(hasRow() ? m_query->date(m_field) : QDate()); }

private:
    DateBox *m_box;
};

class MemoLink : public FieldLink
{
public:
    MemoLink(QPlainTextEdit *memo, Query *query, const QString &field)
        : FieldLink(memo, query, field), m_memo(memo)
    {
        QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            // textChanged also fires for setPlainText in load, so loading() keeps that text from
            // being stored back.
            if (!loading())
                runGuarded([this] { store(m_memo->toPlainText()); });
        });
        reload();
    }

protected:
    void load() override
    {
        const QString text = hasRow() ? m_query->text(m_field) : QString();
        if (m_memo->toPlainText() != text)
            m_memo->setPlainText(text);
    }

private:
    QPlainTextEdit *m_memo;
};

class LabelLink : public FieldLink
{
public:
    LabelLink(QLabel *label, Query *query, const QString &field)
        : FieldLink(label, query, field), m_label(label)
    {
        // A label is read-only; it relies only on the base class's reloads.
        reload();
    }

protected:
    void load() override { m_label->setText(hasRow() ? m_query->text(m_field) : QString()); }

private:
    QLabel *m_label;
};

} // namespace

namespace Bind {
FieldLink *lineEdit(QLineEdit *edit, Query *query, const QString &field)
{
    // Each link has the control as its QObject parent and is deleted with it.
    return new LineEditLink(edit, query, field, false);
}
FieldLink *numberEdit(QLineEdit *edit, Query *query, const QString &field)
{
    return new LineEditLink(edit, query, field, true);
}
FieldLink *comboBox(QComboBox *combo, Query *query, const QString &field)
{
    return new ComboLink(combo, query, field);
}
FieldLink *lookupCombo(QComboBox *combo, Query *query, const QString &field, Query *lookup,
                       const QString &keyField, const QString &listField)
{
    return new LookupLink(combo, query, field, lookup, keyField, listField);
}
FieldLink *checkBox(QCheckBox *check, Query *query, const QString &field)
{
    return new CheckLink(check, query, field);
}
FieldLink *dateBox(DateBox *box, Query *query, const QString &field)
{
    return new DateLink(box, query, field);
}
FieldLink *memo(QPlainTextEdit *memo, Query *query, const QString &field)
{
    return new MemoLink(memo, query, field);
}
FieldLink *label(QLabel *label, Query *query, const QString &field)
{
    return new LabelLink(label, query, field);
}
} // namespace Bind
