/*
 * Configures line edits with validators parented to the edit. The two custom validators rewrite
 * the input through Regional::linhaUnica and accept it. DateBox uses an input mask and converts
 * its text to and from QDate.
 */
#include "ui/textboxes.h"

#include "common/regional.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // The input is rewritten in place and always accepted, so nothing typed is refused, only
        // changed.
        input = Regional::linhaUnica(input).toUpper();
        return Acceptable;
    }
};

class SingleLineValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = Regional::linhaUnica(input);
        return Acceptable;
    }
};

} // namespace

void makeUpperCase(QLineEdit *edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}

void makeSingleLine(QLineEdit *edit)
{
    edit->setValidator(new SingleLineValidator(edit));
}

void makeDigitsOnly(QLineEdit *edit)
{
    // The `*` lets the box stay empty.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void makeDigitsAndComma(QLineEdit *edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edit));
}

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool DateBox::isBlank() const
{
    // Under the mask, an untouched box's text keeps its slashes, so these are removed before
    // testing for emptiness.
    return QString(text()).remove(QLatin1Char('/')).trimmed().isEmpty();
}

QDate DateBox::date() const
{
    if (isBlank())
        return {};
    return Regional::parseDate(text());
}

void DateBox::setDate(const QDate &date)
{
    // An invalid date clears the box.
    setText(date.isValid() ? date.toString(Regional::kDateFormat) : QString());
}
