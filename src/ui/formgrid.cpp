/*
 * Adds one pair to the current row: a right-aligned label made in the box's parent and set as its
 * buddy, then the box spanning `largura` grid columns.
 */
#include "ui/formgrid.h"

#include <QGridLayout>
#include <QLabel>

void FormGrid::par(const QString &rotulo, QWidget *campo, int coluna, int largura)
{
    auto *l = new QLabel(rotulo, campo->parentWidget());
    l->setBuddy(campo);
    m_grid->addWidget(l, m_linha, coluna * 2, Qt::AlignRight);
    m_grid->addWidget(campo, m_linha, coluna * 2 + 1, 1, largura);
}
