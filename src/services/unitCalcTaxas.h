#pragma once

#include "forms/janela.h"

class QLineEdit;
class QPushButton;

// "frmCalcTaxas": the project-analysis fee of an area, worked out as it is
// typed. It only shows the value.
class TfrmCalcTaxas : public Janela
{
    Q_OBJECT

public:
    explicit TfrmCalcTaxas(QWidget *parent = nullptr);

    void edtAreaChange();
    void btnCalcularClick();

private:
    QLineEdit *edtArea;
    QLineEdit *edtValor;
    QPushButton *btnCalcular;
};
