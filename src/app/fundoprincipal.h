#pragma once

#include <QWidget>

// The main window's full background: a dark red gradient with a lighter band
// behind the tiles.
class FundoPrincipal : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
