/*
 * Presents a query's rows as a read-only table. setColumns or useAllFields choose the columns, and
 * resolve() maps each one to a field position in m_fieldIndex, which runs parallel to m_columns.
 * data() reads values through that map and formats them with the column's mask or by type. Other
 * roles go to the row-style callback, which setStatusColours builds. attachGrid wires a view to
 * the model and keeps the view's current row and the query's current record in step, while
 * keepRowColoursWhenSelected installs a delegate that stops selection from hiding a status colour.
 */
#include "ui/querymodel.h"

#include "common/regional.h"
#include "db/query.h"
#include "ui/guard.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

QueryModel::QueryModel(Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
    // Field positions can change when the rows are reset, so they are resolved again inside the
    // reset bracket; views never read through stale positions.
    connect(query, &Query::rowsReset, this, [this] {
        beginResetModel();
        resolve();
        endResetModel();
    });
    // Only the current record's row is refreshed, across all columns. With no current record (a
    // negative row) or no columns there is no valid range to signal.
    connect(query, &Query::fieldChanged, this, [this] {
        const int row = m_query->recNo();
        if (row >= 0 && !m_columns.empty())
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void QueryModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    resolve();
    endResetModel();
}

void QueryModel::setStatusColours(StatusColours colours)
{
    // The callback holds its own copy of the colours. Background compares the row's value of
    // colours.field with the list in order, and the first match wins. For example, with {{"A",
    // red}, {"B", green}}, status "B" gives green, while status "C" gives `others`, or nothing
    // when `others` is invalid.
    setRowStyle([this, colours = std::move(colours)](int row, int role) -> QVariant {
        if (!m_query)
            return {};
        switch (role) {
        case Qt::BackgroundRole: {
            const QString status = m_query->value(row, m_query->fieldIndex(colours.field)).toString();
            for (const auto &[value, colour] : colours.colours)
                if (status == value)
                    return colour;
            return colours.others.isValid() ? QVariant(colours.others) : QVariant();
        }
        case Qt::ForegroundRole: return row == m_query->recNo() ? QVariant(QColor(Qt::black)) : QVariant();
        case Qt::FontRole: {
            if (row != m_query->recNo())
                return {};
            // Only the weight: the grid's own font gives the rest.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        default: return {};
        }
    });
}

// Each field name serves as both the field and the column title.
void QueryModel::useAllFields()
{
    std::vector<Column> cols;
    for (const QString &f : m_query->fieldNames())
        cols.push_back({f, f});
    setColumns(std::move(cols));
}

// The result has one entry per column, in the same order; without a query every entry is -1.
void QueryModel::resolve()
{
    m_fieldIndex.clear();
    for (const Column &c : m_columns)
        m_fieldIndex.push_back(m_query ? m_query->fieldIndex(c.field) : -1);
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so child indexes have no rows; a missing or inactive query shows none.
    if (parent.isValid() || !m_query || !m_query->isActive())
        return 0;
    return m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    // The column check keeps the two parallel vectors from being read past their end.
    if (!index.isValid() || !m_query || index.column() >= columnCount())
        return {};
    const Column &col = m_columns[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QVariant v = m_query->value(index.row(), m_fieldIndex[static_cast<size_t>(index.column())]);
        // A column's own format takes over fully, null values included; without one, nulls show
        // empty and dates go through the regional masks.
        if (col.format)
            return col.format(v);
        if (v.isNull())
            return QString();
        switch (v.metaType().id()) {
        case QMetaType::QDate: return dateMask(v);
        case QMetaType::QDateTime: return dateTimeMask(v);
        default: return v.toString();
        }
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(col.alignment);
    // Any other role (background, font, foreground) goes to the row style, and gives the default
    // when none is set.
    default: return m_style ? m_style(index.row(), role) : QVariant();
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_columns[static_cast<size_t>(section)].title;
    // An empty vertical header means the rows carry no numbers.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return {};
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString QueryModel::dateMask(const QVariant &v)
{
    if (v.isNull())
        return {};
    // A date-time is accepted too, and its time part is dropped.
    const QDate d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return Regional::formatDate(d);
}

QString QueryModel::dateTimeMask(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(Regional::kDateTimeFormat);
}

QString QueryModel::moneyMask(const QVariant &v)
{
    return v.isNull() ? QString() : Regional::formatMoney(v.toDouble());
}

void attachGrid(QTableView *view, QueryModel *model)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    Query *query = model->query();
    // The width is the largest of col.width, the longest text plus 14, and the title (measured in
    // the header font or bold, whichever is wider) plus 24. For example, width 80, longest
    // measuring 90 and title measuring 50 give max(80, 104, 74) = 104. Without `longest` only
    // col.width counts, and 0 leaves the view's own width.
    auto applyWidths = [view, model] {
        QFont negrito = view->font();
        negrito.setBold(true);
        const QFontMetrics medida(negrito);
        const QFontMetrics usual(view->font());
        const QFontMetrics cabecalho(view->horizontalHeader()->font());
        // Room for the cell's margins, and for the header's sort mark.
        constexpr int kFolgaCelula = 14;
        constexpr int kFolgaCabecalho = 24;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QueryModel::Column &col = model->columns()[static_cast<size_t>(c)];
            int w = col.width;
            if (!col.longest.isEmpty())
                w = std::max(
                    {w, (col.longestInBold ? medida : usual).horizontalAdvance(col.longest) + kFolgaCelula,
                     std::max(cabecalho.horizontalAdvance(col.title), medida.horizontalAdvance(col.title))
                         + kFolgaCabecalho});
            if (w > 0)
                view->setColumnWidth(c, w);
        }
    };
    applyWidths();
    // A record outside the model's rows clears the selection. A current row that already matches
    // is left alone, so the view's index and selection stay as they are.
    auto selectCurrent = [view, model, query] {
        if (!query)
            return;
        const int row = query->recNo();
        QItemSelectionModel *sel = view->selectionModel();
        if (row < 0 || row >= model->rowCount()) {
            sel->clearSelection();
            return;
        }
        if (sel->currentIndex().row() != row)
            sel->setCurrentIndex(model->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    QObject::connect(query, &Query::currentChanged, view, selectCurrent);
    // A reset may bring new columns (setColumns) or new rows, so widths and the selected row are
    // applied again.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [=] {
        applyWidths();
        selectCurrent();
    });
    // The comparison with recNo stops the echo. moveTo's currentChanged reaches selectCurrent,
    // which finds the row already current and changes nothing.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [query](const QModelIndex &current) {
                         if (query && current.isValid() && current.row() != query->recNo())
                             runGuarded([&] { query->moveTo(current.row()); });
                     });
}

namespace {

class StatusColourDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // For cells with a background colour, the option is copied with the selected and focus states
    // cleared, so the status colour paints as it would on any other row.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem colour(option);
        const QVariant fundo = index.data(Qt::BackgroundRole);
        if (fundo.isValid()) {
            // Neither the selection's colour nor the style's focus tint
            // over the status: the row style marks the current row.
            colour.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        }
        QStyledItemDelegate::paint(painter, colour, index);
    }
};

} // namespace

// The delegate is parented to the view and replaces the view's item delegate for every column.
void keepRowColoursWhenSelected(QTableView *view)
{
    view->setItemDelegate(new StatusColourDelegate(view));
}
