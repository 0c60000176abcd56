#pragma once

#include "forms/janela.h"

#include <memory>

namespace Ui {
class TfrmCalcTaxas;
}

// "frmCalcTaxas": the project-analysis fee of an area, worked out as it is
// typed. It only shows the value.
class TfrmCalcTaxas : public Janela
{
    Q_OBJECT

public:
    explicit TfrmCalcTaxas(QWidget *parent = nullptr);
    ~TfrmCalcTaxas() override;

    void edtAreaChange();
    void btnCalcularClick();

private:
    const std::unique_ptr<Ui::TfrmCalcTaxas> m_ui;
};
