/*
 * Holds a query result column by column, choosing for each column a compact layout from the type
 * the driver reported: packed text ids over one UTF-8 block, qint64 numbers, doubles, or a plain
 * QVariant list. Each RowSet operation applies the same row change to every Column, so all columns
 * always keep m_rows entries. A Column checks every incoming value with fits() and, when the value
 * does not fit, converts itself once to the general form before storing it. While rows are
 * appended, a per-column dictionary lets repeated texts share one entry; finish() ends that bulk
 * phase by dropping the dictionaries and trimming capacity.
 */
#include "db/rowset.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Used to pack a date-time into one qint64 (day times this plus msecs of day) and to split it
// again in value().
constexpr qint64 kMsecsPerDay = 86400000;

// Text ids of one column, one per row, each as narrow as the column's count
// of distinct texts allows (1, 2 or 4 bytes); the widest value of a width
// marks a null.
class PackedIds
{
public:
    // Stored as the all-ones pattern of the current width (0xFF, 0xFFFF or 0xFFFFFFFF), so that
    // pattern is never a real id.
    static constexpr quint32 kNull = 0xFFFFFFFFu;

    // Each id takes m_width bytes, so the count is bytes divided by width.
    std::size_t size() const { return m_data.size() / m_width; }

    // Reads in native byte order through memcpy, so no alignment is needed, and maps the width's
    // all-ones pattern back to kNull.
    quint32 at(std::size_t i) const
    {
        const uchar *p = m_data.data() + i * m_width;
        switch (m_width) {
        case 1: return p[0] == 0xFF ? kNull : p[0];
        case 2: {
            quint16 v;
            std::memcpy(&v, p, 2);
            return v == 0xFFFF ? kNull : v;
        }
        default: {
            quint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
        }
    }

    // Widens first, so the new slot is sized and written at the final width.
    void push_back(quint32 id)
    {
        fit(id);
        m_data.resize(m_data.size() + m_width);
        write(size() - 1, id);
    }

    void set(std::size_t i, quint32 id)
    {
        fit(id);
        write(i, id);
    }

    // Widens first, then opens m_width zero bytes at position i and writes the id there.
    void insert(std::size_t i, quint32 id)
    {
        fit(id);
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(i * m_width), m_width, uchar(0));
        write(i, id);
    }

    // Never narrows the width again; only clear() returns it to 1 byte.
    void erase(std::size_t i)
    {
        const auto from = m_data.begin() + static_cast<std::ptrdiff_t>(i * m_width);
        m_data.erase(from, from + m_width);
    }

    void clear()
    {
        m_data.clear();
        m_width = 1;
    }

    void shrink() { m_data.shrink_to_fit(); }
    // Room for n ids at the width the first ids will need.
    void reserve(std::size_t n) { m_data.reserve(n); }
    // Counts capacity rather than size, matching the approximate bytes() of the columns.
    std::size_t bytes() const { return m_data.capacity(); }

private:
    // Widening rewrites every stored id. Example: ids 0 to 254 fit in 1 byte, but id 255 equals
    // the null mark 0xFF, so need becomes 2: each id is read at width 1, then rewritten at width
    // 2. A null stays null because at() gives kNull for 0xFF and write() stores 0xFFFF for it.
    void fit(quint32 id)
    {
        const int need = id == kNull ? 1 : id < 0xFF ? 1 : id < 0xFFFF ? 2 : 4;
        if (need <= m_width)
            return;
        const std::size_t n = size();
        std::vector<quint32> values(n);
        for (std::size_t i = 0; i < n; ++i)
            values[i] = at(i);
        m_width = need;
        m_data.assign(n * std::size_t(need), uchar(0));
        for (std::size_t i = 0; i < n; ++i)
            write(i, values[i]);
    }

    // Writes kNull as the all-ones pattern of the width; other ids are truncated to the width,
    // which fit() has already made wide enough.
    void write(std::size_t i, quint32 id)
    {
        uchar *p = m_data.data() + i * m_width;
        switch (m_width) {
        case 1: p[0] = id == kNull ? 0xFF : uchar(id); break;
        case 2: {
            const quint16 v = id == kNull ? 0xFFFF : quint16(id);
            std::memcpy(p, &v, 2);
            break;
        }
        default: std::memcpy(p, &id, 4); break;
        }
    }

    std::vector<uchar> m_data;
    int m_width = 1;
};

// Bool and the char types count as integers too, so such columns are stored as qint64 and cast
// back to their type in Column::value().
bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

bool isRealType(int id)
{
    return id == QMetaType::Double || id == QMetaType::Float;
}

// UTF-8 of a text into a reused buffer: plain ASCII (most of the register)
// is copied byte by byte, anything else goes through Qt's encoder.
void toUtf8(QStringView text, std::string &out)
{
    // One byte is reserved per UTF-16 unit; at the first unit of 0x80 or above, the ASCII copy so
    // far is thrown away and the whole text is encoded again.
    out.clear();
    out.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            const QByteArray encoded = text.toUtf8();
            out.assign(encoded.constData(), std::size_t(encoded.size()));
            return;
        }
        out.push_back(char(u));
    }
}

// The texts a column has seen, each stored once, found by their bytes.
struct Dictionary
{
    std::deque<std::string> keys; // stable addresses for the views below
    // Maps a text's bytes to the id addEntry gave it; that id indexes offsets.
    std::unordered_map<std::string_view, quint32> ids;
};

} // namespace

// One column of a RowSet. Only the members of its current kind hold data; the others stay empty.
struct RowSet::Column
{
    enum class Kind { Text, Bytes, Integer, Real, Date, DateTime, General };

    // The kind is fixed here from the driver's type and changes later only through makeGeneral();
    // only Text and Bytes columns get a dictionary.
    explicit Column(QMetaType t) : type(t)
    {
        const int id = t.id();
        if (id == QMetaType::QString)
            kind = Kind::Text;
        else if (id == QMetaType::QByteArray)
            kind = Kind::Bytes;
        else if (isIntegerType(id))
            kind = Kind::Integer;
        else if (isRealType(id))
            kind = Kind::Real;
        else if (id == QMetaType::QDate)
            kind = Kind::Date;
        else if (id == QMetaType::QDateTime)
            kind = Kind::DateTime;
        else
            kind = Kind::General;
        if (kind == Kind::Text || kind == Kind::Bytes)
            dict = std::make_unique<Dictionary>();
    }

    QMetaType type;
    Kind kind;

    // Text and Bytes: entry i is blob[offsets[i], offsets[i + 1]).
    PackedIds ids;
    // Starts with one 0, so the entry count is offsets.size() - 1 and entry i ends where entry i +
    // 1 begins.
    std::vector<quint32> offsets {0};
    QByteArray blob;
    // Repeated texts are stored once while the column shows few distinct
    // values; a column of mostly distinct texts drops the table early.
    std::unique_ptr<Dictionary> dict;
    // Rows appended while the dictionary exists, nulls included, since watchDictionary() runs on
    // every append.
    int dictRows = 0;

    // Integer (as qint64), Real, Date (Julian day), DateTime (day * msecs + msecs of day).
    std::vector<qint64> numbers;
    std::vector<double> reals;
    // For the numeric kinds a null row keeps 0 in its value slot and true here.
    std::vector<bool> nulls;
    // Taken from the first non-null date-time stored, then applied to every date-time read back.
    Qt::TimeSpec timeSpec = Qt::LocalTime;
    bool timeSpecSet = false;

    // Holds data only after makeGeneral().
    std::vector<QVariant> general;

    // ---- reading ---------------------------------------------------------

    bool isNull(std::size_t row) const
    {
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes: return ids.at(row) == PackedIds::kNull;
        case Kind::General: return general[row].isNull();
        default: return nulls[row];
        }
    }

    // A null row comes back as QVariant(type), a null that still carries the column's type,
    // whereas an out-of-range cell in RowSet::value is a plain invalid QVariant.
    QVariant value(std::size_t row) const
    {
        switch (kind) {
        case Kind::Text: {
            const quint32 id = ids.at(row);
            if (id == PackedIds::kNull)
                return QVariant(type);
            return QString::fromUtf8(blob.constData() + offsets[id], offsets[id + 1] - offsets[id]);
        }
        case Kind::Bytes: {
            const quint32 id = ids.at(row);
            if (id == PackedIds::kNull)
                return QVariant(type);
            return QByteArray(blob.constData() + offsets[id], offsets[id + 1] - offsets[id]);
        }
        case Kind::Integer: {
            if (nulls[row])
                return QVariant(type);
            const qint64 n = numbers[row];
            // Char, SChar, Short and Int fall to the default case and come back as int.
            switch (type.id()) {
            case QMetaType::Bool: return bool(n);
            case QMetaType::UInt:
            case QMetaType::UShort:
            case QMetaType::UChar: return uint(n);
            case QMetaType::LongLong:
            case QMetaType::Long: return qlonglong(n);
            case QMetaType::ULongLong:
            case QMetaType::ULong: return qulonglong(n);
            default: return int(n);
            }
        }
        case Kind::Real:
            if (nulls[row])
                return QVariant(type);
            return reals[row];
        case Kind::Date:
            if (nulls[row])
                return QVariant(type);
            return QDate::fromJulianDay(numbers[row]);
        case Kind::DateTime: {
            if (nulls[row])
                return QVariant(type);
            const qint64 n = numbers[row];
            // Division truncates toward zero, so a negative n needs the adjustment below. Example:
            // n = -1 gives day 0 and ms -1, which becomes day -1 and ms 86399999.
            qint64 day = n / kMsecsPerDay;
            qint64 ms = n % kMsecsPerDay;
            if (ms < 0) {
                ms += kMsecsPerDay;
                --day;
            }
            return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)), timeSpec);
        }
        case Kind::General: return general[row];
        }
        return {};
    }

    // ---- writing ---------------------------------------------------------

    // Whether the column's compact form can hold the value; a value that
    // does not fit turns the column into the general form first.
    bool fits(const QVariant &v)
    {
        // A null fits every kind; it is stored through the null mark or kNull.
        if (v.isNull())
            return true;
        const int id = v.metaType().id();
        switch (kind) {
        case Kind::Text: return id == QMetaType::QString;
        case Kind::Bytes: return id == QMetaType::QByteArray;
        case Kind::Integer: return isIntegerType(id);
        case Kind::Real: return isRealType(id) || isIntegerType(id);
        // An invalid date has no Julian day worth storing, so it sends the column to the general
        // form.
        case Kind::Date: return id == QMetaType::QDate && v.toDate().isValid();
        case Kind::DateTime: {
            if (id != QMetaType::QDateTime)
                return false;
            const QDateTime dt = v.toDateTime();
            // Only LocalTime or UTC can be kept as one column-wide spec; a value whose spec
            // differs from the one already recorded also goes general.
            if (!dt.isValid() || (dt.timeSpec() != Qt::LocalTime && dt.timeSpec() != Qt::UTC))
                return false;
            return !timeSpecSet || dt.timeSpec() == timeSpec;
        }
        case Kind::General: return true;
        }
        return true;
    }

    // Reads every row through value() before clearing the compact storage, so the values survive
    // the switch. The switch lasts until RowSet::clear() rebuilds the column.
    void makeGeneral()
    {
        std::vector<QVariant> all;
        const std::size_t n = rows();
        all.reserve(n);
        for (std::size_t r = 0; r < n; ++r)
            all.push_back(value(r));
        kind = Kind::General;
        ids.clear();
        offsets = {0};
        blob.clear();
        dict.reset();
        numbers.clear();
        reals.clear();
        nulls.clear();
        general.swap(all);
    }

    std::size_t rows() const
    {
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes: return ids.size();
        case Kind::General: return general.size();
        default: return nulls.size();
        }
    }

    // Example with a dictionary: the first "SP" gets id 0, the blob grows by 2 and offsets becomes
    // {0, 2}; a second "SP" finds id 0 and adds nothing. Without a dictionary, each call adds a
    // new entry, repeats included.
    quint32 addEntry(std::string_view bytes)
    {
        if (dict) {
            if (const auto it = dict->ids.find(bytes); it != dict->ids.end())
                return it->second;
        }
        const quint32 id = quint32(offsets.size() - 1);
        blob.append(bytes.data(), qsizetype(bytes.size()));
        offsets.push_back(quint32(blob.size()));
        if (dict) {
            const std::string &key = dict->keys.emplace_back(bytes);
            dict->ids.emplace(std::string_view(key), id);
        }
        return id;
    }

    // Once a good sample of rows is in, a column of mostly distinct texts
    // stops looking for repeats.
    void watchDictionary()
    {
        if (!dict)
            return;
        ++dictRows;
        // Checked every 1024 rows. Example: at 1024 rows, 600 distinct texts exceed 512, so the
        // dictionary is dropped; with 300 it stays until the next check at 2048. A dropped
        // dictionary does not come back.
        if ((dictRows & 1023) == 0 && dict->ids.size() > std::size_t(dictRows / 2))
            dict.reset();
    }

    quint32 textId(const QVariant &v)
    {
        if (v.isNull())
            return PackedIds::kNull;
        if (kind == Kind::Bytes) {
            const QByteArray bytes = v.toByteArray();
            return addEntry(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
        // The thread_local buffer is reused across calls. fits() has already ensured that a Text
        // value is a QString, so its data can be read directly.
        thread_local std::string buffer;
        toUtf8(*static_cast<const QString *>(v.constData()), buffer);
        return addEntry(buffer);
    }

    // A null returns 0 before any time spec is recorded, so only a real date-time sets the
    // column's spec.
    qint64 number(const QVariant &v)
    {
        if (v.isNull())
            return 0;
        switch (kind) {
        case Kind::Integer: return v.toLongLong();
        case Kind::Date: return v.toDate().toJulianDay();
        case Kind::DateTime: {
            const QDateTime dt = v.toDateTime();
            if (!timeSpecSet) {
                timeSpec = dt.timeSpec();
                timeSpecSet = true;
            }
            // Example: 2000-01-01 12:00 is Julian day 2451545, so it packs as 2451545 * 86400000 +
            // 43200000.
            return dt.date().toJulianDay() * kMsecsPerDay + dt.time().msecsSinceStartOfDay();
        }
        default: return 0;
        }
    }

    // The fit check comes first because makeGeneral() changes the kind that the switch below uses.
    void append(const QVariant &v)
    {
        if (!fits(v))
            makeGeneral();
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes:
            ids.push_back(textId(v));
            watchDictionary();
            break;
        case Kind::Real:
            reals.push_back(v.isNull() ? 0.0 : v.toDouble());
            nulls.push_back(v.isNull());
            break;
        case Kind::General: general.push_back(v); break;
        default:
            numbers.push_back(number(v));
            nulls.push_back(v.isNull());
            break;
        }
    }

    // Unlike append(), this does not advance dictRows.
    void insert(std::size_t at, const QVariant &v)
    {
        if (!fits(v))
            makeGeneral();
        const auto pos = static_cast<std::ptrdiff_t>(at);
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes: ids.insert(at, textId(v)); break;
        case Kind::Real:
            reals.insert(reals.begin() + pos, v.isNull() ? 0.0 : v.toDouble());
            nulls.insert(nulls.begin() + pos, v.isNull());
            break;
        case Kind::General: general.insert(general.begin() + pos, v); break;
        default:
            numbers.insert(numbers.begin() + pos, number(v));
            nulls.insert(nulls.begin() + pos, v.isNull());
            break;
        }
    }

    // For texts, only the row's id changes; the bytes of the earlier text remain in the blob.
    void replace(std::size_t at, const QVariant &v)
    {
        if (!fits(v))
            makeGeneral();
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes: ids.set(at, textId(v)); break;
        case Kind::Real:
            reals[at] = v.isNull() ? 0.0 : v.toDouble();
            nulls[at] = v.isNull();
            break;
        case Kind::General: general[at] = v; break;
        default:
            numbers[at] = number(v);
            nulls[at] = v.isNull();
            break;
        }
    }

    // For texts, only the id is erased; the blob and offsets keep the entry.
    void remove(std::size_t at)
    {
        const auto pos = static_cast<std::ptrdiff_t>(at);
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes: ids.erase(at); break;
        case Kind::Real:
            reals.erase(reals.begin() + pos);
            nulls.erase(nulls.begin() + pos);
            break;
        case Kind::General: general.erase(general.begin() + pos); break;
        default:
            numbers.erase(numbers.begin() + pos);
            nulls.erase(nulls.begin() + pos);
            break;
        }
    }

    // For texts, this reserves n ids at 1 byte each; the blob grows as texts arrive.
    void reserve(std::size_t n)
    {
        switch (kind) {
        case Kind::Text:
        case Kind::Bytes: ids.reserve(n); break;
        case Kind::Real:
            reals.reserve(n);
            nulls.reserve(n);
            break;
        case Kind::General: general.reserve(n); break;
        default:
            numbers.reserve(n);
            nulls.reserve(n);
            break;
        }
    }

    // After the dictionary is dropped, texts appended later are stored again even when they
    // repeat.
    void finish()
    {
        dict.reset();
        ids.shrink();
        offsets.shrink_to_fit();
        blob.squeeze();
        numbers.shrink_to_fit();
        reals.shrink_to_fit();
        nulls.shrink_to_fit();
        general.shrink_to_fit();
    }

    // vector<bool> is counted at one bit per element; the dictionary is not counted.
    std::size_t bytes() const
    {
        return sizeof(Column) + ids.bytes() + offsets.capacity() * sizeof(quint32)
            + std::size_t(blob.capacity()) + numbers.capacity() * sizeof(qint64)
            + reals.capacity() * sizeof(double) + nulls.capacity() / 8
            + general.capacity() * sizeof(QVariant);
    }
};

// One compact column per field, typed by the field's metaType, with no rows yet.
RowSet::RowSet(const QSqlRecord &record)
{
    m_columns.reserve(std::size_t(record.count()));
    for (int i = 0; i < record.count(); ++i)
        m_columns.push_back(std::make_unique<Column>(record.field(i).metaType()));
}

RowSet::RowSet() = default;
RowSet::RowSet(RowSet &&) noexcept = default;
RowSet &RowSet::operator=(RowSet &&) noexcept = default;
RowSet::~RowSet() = default;

QVariant RowSet::value(int row, int column) const
{
    // An out-of-range cell gives an invalid QVariant rather than a typed null.
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return {};
    return m_columns[std::size_t(column)]->value(std::size_t(row));
}

bool RowSet::isNull(int row, int column) const
{
    // An out-of-range cell counts as null.
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return true;
    return m_columns[std::size_t(column)]->isNull(std::size_t(row));
}

QVector<QVariant> RowSet::row(int row) const
{
    QVector<QVariant> values(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        values[c] = value(row, c);
    return values;
}

// A short vector is padded with null values and extra values are ignored, so every column still
// gains exactly one row.
void RowSet::append(const QVector<QVariant> &values)
{
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c]->append(c < std::size_t(values.size()) ? values.at(qsizetype(c)) : QVariant());
    ++m_rows;
}

void RowSet::reserve(int rows)
{
    if (rows <= 0)
        return;
    for (auto &column : m_columns)
        column->reserve(std::size_t(rows));
}

void RowSet::insert(int at, const QVector<QVariant> &values)
{
    // Example: an at of -3 inserts at 0, and one past the end appends.
    at = std::clamp(at, 0, m_rows);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c]->insert(std::size_t(at), values.value(int(c)));
    ++m_rows;
}

void RowSet::replace(int row, const QVector<QVariant> &values)
{
    // An out-of-range row is ignored, with no change and no error.
    if (row < 0 || row >= m_rows)
        return;
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c]->replace(std::size_t(row), values.value(int(c)));
}

void RowSet::remove(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    for (auto &column : m_columns)
        column->remove(std::size_t(row));
    --m_rows;
}

// Columns are rebuilt from their stored types, so a column that went general becomes compact
// again, Text and Bytes columns get a fresh dictionary, and the time spec is unset.
void RowSet::clear()
{
    std::vector<std::unique_ptr<Column>> fresh;
    fresh.reserve(m_columns.size());
    for (const auto &column : m_columns)
        fresh.push_back(std::make_unique<Column>(column->type));
    m_columns.swap(fresh);
    m_rows = 0;
}

// Call after the last append of a bulk load; later appends still work, without dictionaries.
void RowSet::finish()
{
    for (auto &column : m_columns)
        column->finish();
}

// Approximate: the sum of the columns' capacities plus the objects themselves.
std::size_t RowSet::bytes() const
{
    std::size_t total = sizeof(RowSet);
    for (const auto &column : m_columns)
        total += column->bytes();
    return total;
}
