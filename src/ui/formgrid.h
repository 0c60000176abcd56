#pragma once

#include <QString>

class QGridLayout;
class QWidget;

// A form laid out row by row in columns of label and box pairs: pair column
// n takes grid columns 2n (the label, right-aligned, the box's buddy) and
// 2n + 1 (the box, which may span more).
class FormGrid
{
public:
    explicit FormGrid(QGridLayout *grid) : m_grid(grid) { }

    void par(const QString &rotulo, QWidget *campo, int coluna, int largura = 1);
    // The next row.
    void proxima() { ++m_linha; }
    int linha() const { return m_linha; }

private:
    QGridLayout *m_grid;
    int m_linha = 0;
};
