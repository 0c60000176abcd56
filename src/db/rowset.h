#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

// The rows of a result, held column by column in compact form: numbers and
// dates as plain numbers with a null mark, texts as UTF-8 in one block per
// column with repeated texts (situations, cities, neighbourhoods) stored
// once. A list of a few hundred thousand establishments fits in a small part
// of what one QVariant per cell would take, and the whole result stays at
// hand for the report runner and the row count.
//
// Values come back as the types the driver gave them (QString, int,
// qlonglong, double, QDate, QDateTime...). A column that receives a value of
// another type keeps working, in a slower general form.
class RowSet
{
public:
    RowSet();
    explicit RowSet(const QSqlRecord &record);
    RowSet(RowSet &&) noexcept;
    RowSet &operator=(RowSet &&) noexcept;
    ~RowSet();

    int rowCount() const { return m_rows; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    bool isEmpty() const { return m_rows == 0; }

    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    QVector<QVariant> row(int row) const;

    // A row with one value per column.
    void append(const QVector<QVariant> &values);
    // Room for `rows` rows, so a large result grows without copies.
    void reserve(int rows);
    void insert(int at, const QVector<QVariant> &values);
    void replace(int row, const QVector<QVariant> &values);
    void remove(int row);
    void clear();

    // Ends a bulk load: drops the look-up tables used while appending and
    // gives back spare capacity.
    void finish();

    // Bytes held (approximately), for the benchmarks.
    std::size_t bytes() const;

private:
    struct Column;
    std::vector<std::unique_ptr<Column>> m_columns;
    int m_rows = 0;
};
