#include "services/unitCalcTaxas.h"

#include "common/taxa.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/textboxes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalcTaxas::TfrmCalcTaxas(QWidget *parent) : Janela(parent)
{
    setObjectName(QStringLiteral("frmCalcTaxas"));
    setWindowTitle(QStringLiteral("frmCalcTaxas"));

    edtArea = new QLineEdit(this);
    edtArea->setObjectName(QStringLiteral("edtArea"));
    makeDigitsAndComma(edtArea);
    edtValor = new QLineEdit(QStringLiteral("edtValor"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setReadOnly(true);
    btnCalcular = makeButton(QStringLiteral("Calcular"), QStringLiteral("btnCalcular"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Area Projeto"), edtArea);
    form->addRow(QStringLiteral("Valor"), edtValor);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(btnCalcular, 0, Qt::AlignRight);
    resize(320, 140);

    onSignal(edtArea, &QLineEdit::textChanged, this, &TfrmCalcTaxas::edtAreaChange);
    onSignal(btnCalcular, &QPushButton::clicked, this, &TfrmCalcTaxas::btnCalcularClick);
}

// Every change of the area works the fee out again.
void TfrmCalcTaxas::edtAreaChange()
{
    edtValor->clear();
    btnCalcularClick();
}

void TfrmCalcTaxas::btnCalcularClick()
{
    if (edtArea->text().isEmpty()) {
        Msg::show(Taxa::kDefinaAreaProjeto);
        return;
    }
    // "400," is a number being typed: read it as 400 rather than stop the
    // operator with an error in the middle of typing "400,5".
    QString area = edtArea->text();
    if (area.endsWith(QLatin1Char(',')))
        area.chop(1);
    edtValor->setText(Taxa::textoCalculadora(Taxa::areaDoProjeto(area)));
}
