/*
 * Fills the widget with a vertical dark red to near-black gradient, then a faint white ellipse
 * centred below the bottom edge, showing only its upper arc.
 */
#include "app/fundoprincipal.h"

#include <QPainter>

void FundoPrincipal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(120, 12, 12));
    g.setColorAt(0.55, QColor(60, 8, 8));
    g.setColorAt(1, QColor(25, 25, 25));
    p.fillRect(rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawEllipse(QPointF(width() * 0.5, height() * 1.1), width() * 0.7, height() * 0.7);
}
