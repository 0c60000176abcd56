#pragma once

#include "ui/querymodel.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <utility>
#include <vector>

// A grid whose given columns are per-row buttons: each caption centred on a
// cleared cell in the button-text colour, whatever the row's own style.
class GradeBotoes : public QueryModel
{
public:
    GradeBotoes(Query *query, QObject *parent, std::vector<int> botoes)
        : QueryModel(query, parent), m_botoes(std::move(botoes))
    { }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid()
            || std::find(m_botoes.cbegin(), m_botoes.cend(), index.column()) == m_botoes.cend())
            return QueryModel::data(index, role);
        switch (role) {
        case Qt::BackgroundRole: return QApplication::palette().color(QPalette::Base);
        case Qt::ForegroundRole: return QApplication::palette().color(QPalette::ButtonText);
        case Qt::FontRole: return {};
        default: return QueryModel::data(index, role);
        }
    }

private:
    std::vector<int> m_botoes;
};
