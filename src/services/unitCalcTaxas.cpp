#include "services/unitCalcTaxas.h"

#include "common/taxa.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/textboxes.h"
#include "ui_unitCalcTaxas.h"

TfrmCalcTaxas::TfrmCalcTaxas(QWidget *parent) : Janela(parent), m_ui(std::make_unique<Ui::TfrmCalcTaxas>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    makeDigitsAndComma(m_ui->edtArea);

    onSignal(m_ui->edtArea, &QLineEdit::textChanged, this, &TfrmCalcTaxas::edtAreaChange);
    onSignal(m_ui->btnCalcular, &QPushButton::clicked, this, &TfrmCalcTaxas::btnCalcularClick);
}

TfrmCalcTaxas::~TfrmCalcTaxas() = default;

// Every change of the area works the fee out again.
void TfrmCalcTaxas::edtAreaChange()
{
    m_ui->edtValor->clear();
    btnCalcularClick();
}

void TfrmCalcTaxas::btnCalcularClick()
{
    if (m_ui->edtArea->text().isEmpty()) {
        Msg::show(Taxa::kDefinaAreaProjeto);
        return;
    }
    // "400," is a number being typed: read it as 400 rather than stop the
    // operator with an error in the middle of typing "400,5".
    QString area = m_ui->edtArea->text();
    if (area.endsWith(QLatin1Char(',')))
        area.chop(1);
    m_ui->edtValor->setText(Taxa::textoCalculadora(Taxa::areaDoProjeto(area)));
}
