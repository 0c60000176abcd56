/*
 * Turns a parsed report definition into pages of positioned items. Engine checks that every
 * connection the report uses is offered, then walks the body's bands and data blocks. It builds
 * each band with its growing texts and places it at the running position, starting a new page
 * (footer, header, repeated column headings) when the band would cross the body bottom. Each data
 * block pushes a Scope, so placeholders resolve against the innermost block's current row first,
 * then outer blocks, then parameters. Page numbers are written as private-use characters and
 * replaced once the page count is known.
 */
#include "reports/layout.h"

#include "common/clock.h"
#include "common/regional.h"
#include "reports/barcode.h"
#include "reports/reporterror.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace Report {

namespace {

// U+E000 and U+E001 are Unicode private-use characters. run() replaces them in every text item
// after the last page.
const QChar kPageMark(0xE000);
const QChar kPagesMark(0xE001);
// Tolerance for comparing positions and heights, so a rounding difference neither forces a page
// break nor records growth.
constexpr double kEps = 0.01;

class Engine
{
public:
    Engine(const ReportDef &def, const QString &name, const Params &params,
           const ReportConnections &connections, const std::function<void(int)> &onPage)
        : m_def(def), m_connections(connections), m_onPage(onPage)
    {
        // Parameter names are lower-cased, so lookup() matches placeholders regardless of case.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            m_params.insert(it.key().toLower(), it.value());
        m_doc.name = name;
        m_doc.title = def.title;
        m_doc.pageSize = def.pageSize;
        m_doc.orientation = def.orientation;
        m_pageHeight = def.pageSizeMm().height();
        // Read once, so #date and #time are the same on every page.
        m_today = Clock::instance().now();
    }

    Document run()
    {
        // Every connection the report names needs one offered alternative before any page is
        // built. Otherwise the run stops with nothing laid out.
        for (const QStringList &alternatives : m_def.connections())
            if (!openSource(alternatives))
                throw ReportError(
                    QStringLiteral(
                        "Não foi possível abrir a conexão de dados \"%1\" do relatório \"%2\": nenhuma janela aberta a oferece.")
                        .arg(alternatives.join(QStringLiteral("\" ou \"")), m_def.name));
        // The first page is started and the last one finished here. Every page in between is
        // closed and opened by newPage().
        startPage();
        processItems(m_def.body);
        finishPage();
        const QString total = QString::number(m_doc.pages.size());
        // With 3 pages, the page mark on the second page becomes "2" and the count mark becomes
        // "3".
        for (size_t i = 0; i < m_doc.pages.size(); ++i) {
            const QString number = QString::number(i + 1);
            for (PageItem &item : m_doc.pages[i].items) {
                if (item.kind != PageItem::Kind::Text)
                    continue;
                item.text.replace(kPageMark, number);
                item.text.replace(kPagesMark, total);
            }
        }
        return std::move(m_doc);
    }

private:
    // One data block being printed. It holds the source, the row indexes it prints, the position
    // in them (-1 before the first) and whether its header was placed, which startPage() checks
    // before repeating it.
    struct Scope
    {
        const DataBlock *block = nullptr;
        const ReportDataSource *source = nullptr;
        QString name;
        QHash<QString, int> columns; // lower-case name -> column
        std::vector<int> rows;
        int pos = -1;
        bool headerShown = false;
    };

    // A band built but not yet placed: its height after growth and its items.
    struct Built
    {
        double height = 0;
        std::vector<PageItem> items; // y from the band's top, x from the left margin
    };

    // Returns the first listed name the connections offer, together with its source. Earlier names
    // are preferred.
    std::optional<std::pair<QString, const ReportDataSource *>> openSource(const QStringList &names) const
    {
        for (const QString &n : names)
            if (const ReportDataSource *s = m_connections.find(n))
                return std::make_pair(n, s);
        return std::nullopt;
    }

    // ---- values --------------------------------------------------------

    std::optional<QVariant> lookup(const QString &name) const
    {
        // Names starting with '#' are built-in values. An unknown one, or #row and #count outside
        // any data block, resolves to nothing.
        if (name.startsWith(QLatin1Char('#'))) {
            const QString b = name.mid(1).toLower();
            if (b == u"page")
                return QVariant(QString(kPageMark));
            if (b == u"pages")
                return QVariant(QString(kPagesMark));
            if (b == u"date")
                return QVariant(Regional::formatDate(m_today.date()));
            if (b == u"time")
                return QVariant(m_today.toString(QStringLiteral("hh:mm")));
            // #row is 1-based: pos 0 gives 1.
            if (b == u"row" && !m_scopes.empty())
                return QVariant(m_scopes.back().pos + 1);
            if (b == u"count" && !m_scopes.empty())
                return QVariant(static_cast<int>(m_scopes.back().rows.size()));
            return std::nullopt;
        }
        const QString key = name.toLower();
        // Scopes are searched innermost first, so a column of a nested block hides a same-named
        // column of an outer block and any parameter.
        for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
            const auto column = it->columns.find(key);
            if (column == it->columns.end())
                continue;
            int row = -1;
            // Before the row loop (pos -1, as in the block's header) the first row is used. In the
            // empty band of a block with no rows, the column still resolves, to an empty value,
            // and never falls through to parameters.
            if (it->pos >= 0)
                row = it->rows[it->pos];
            else if (!it->rows.empty())
                row = it->rows.front();
            return row < 0 ? QVariant() : it->source->value(row, *column);
        }
        const auto param = m_params.find(key);
        if (param != m_params.end())
            return QVariant(*param);
        return std::nullopt;
    }

    // Each unresolved placeholder adds one warning per line and placeholder. Duplicates are
    // skipped, so a row band printed many times warns once.
    QString expand(const Template &t)
    {
        return t.expand([this](const QString &n) { return lookup(n); },
                        [this](const QString &placeholder) {
                            const QString w
                                = QStringLiteral("linha %1: %2 não corresponde a nenhum parâmetro nem coluna")
                                      .arg(m_line)
                                      .arg(placeholder);
                            if (!m_doc.warnings.contains(w))
                                m_doc.warnings.append(w);
                        });
    }

    // A showIf hides the element when it expands to blank text. A hideIf hides it when it expands
    // to anything non-blank. With both templates empty, the element is shown.
    bool visible(const Template &showIf, const Template &hideIf)
    {
        if (!showIf.isEmpty() && expand(showIf).trimmed().isEmpty())
            return false;
        if (!hideIf.isEmpty() && !expand(hideIf).trimmed().isEmpty())
            return false;
        return true;
    }

    // ---- bands ---------------------------------------------------------

    Built build(const Band &band)
    {
        // A growing text's designed top and bottom, its own growth, and the total shift its bottom
        // receives, which includes growth above it.
        struct Grow
        {
            double top, bottom, growth, total;
        };
        std::vector<Grow> grows;
        std::vector<PageItem> items;
        const double width = m_def.contentWidth();

        for (const Element &e : band.elements) {
            m_line = e.line;
            if (!visible(e.showIf, e.hideIf))
                continue;
            PageItem item;
            switch (e.kind) {
            case Element::Kind::Text: {
                const TextStyle &s = e.style;
                item.kind = PageItem::Kind::Text;
                item.text = expand(e.text);
                // Every style field except fill must hold a value here; they are dereferenced
                // without checks.
                item.font = Text::font(*s.families, *s.size, *s.bold, *s.italic, *s.underline);
                item.color = *s.color;
                item.align = *s.align | *s.valign;
                item.padding = *s.padding;
                item.penWidth = *s.border;
                if (s.fill)
                    item.fill = *s.fill;
                // Without a width, the text reaches the right edge of the content area. Without a
                // height, it is one line plus padding on both sides.
                const double w = e.w.value_or(width - e.x);
                double h = e.h.value_or(Text::lineHeight(item.font) + 2 * item.padding);
                const double inner = w - 2 * item.padding;
                const QString &overflow = *s.overflow;
                item.clip = true;
                if (overflow == u"wrap" || overflow == u"grow") {
                    item.wrap = true;
                    if (overflow == u"grow") {
                        // Only "grow" can enlarge the band. The wrapped height at the inner width
                        // is compared with the designed height, and any excess is recorded.
                        const double needed
                            = Text::height(item.text, item.font, inner, true) + 2 * item.padding;
                        if (needed > h + kEps)
                            grows.push_back({e.y, e.y + h, needed - h, 0});
                    }
                } else if (overflow == u"shrink") {
                    const double natural = Text::naturalWidth(item.text, item.font);
                    if (natural > inner && natural > 0) {
                        // A text 150 wide in an inner width of 100 gets factor 100/150*0.98 ≈
                        // 0.65, so pixel size 12 becomes 7. The factor never drops below 0.5, and
                        // what still does not fit is clipped.
                        const double factor = std::max(0.5, inner / natural * 0.98);
                        item.font.setPixelSize(std::max(1, int(item.font.pixelSize() * factor)));
                    }
                }
                item.rect = QRectF(e.x, e.y, w, h);
                break;
            }
            case Element::Kind::Line:
                item.kind = PageItem::Kind::Line;
                item.line = QLineF(e.x1, e.y1, e.x2, e.y2);
                item.penWidth = e.penWidth;
                item.penStyle = e.penStyle;
                item.color = e.color;
                break;
            case Element::Kind::Rect:
                item.kind = PageItem::Kind::Rect;
                // Rectangles need both w and h.
                item.rect = QRectF(e.x, e.y, *e.w, *e.h);
                item.penWidth = e.penWidth;
                item.penStyle = e.penStyle;
                item.color = e.color;
                if (e.fill)
                    item.fill = *e.fill;
                break;
            case Element::Kind::Barcode: {
                const QString digits = expand(e.text).trimmed();
                // An empty code is skipped unless the element requires one.
                if (digits.isEmpty()) {
                    if (e.required)
                        throw ReportError(
                            QStringLiteral("O relatório \"%1\" não recebeu o código de barras a imprimir.")
                                .arg(m_def.name));
                    continue;
                }
                // When the element fixes a length, a code of any other length stops the run
                // instead of printing wrong bars.
                if (e.length > 0 && digits.size() != e.length)
                    throw ReportError(
                        QStringLiteral(
                            "Código de barras inválido: \"%1\" tem %2 dígitos, o documento pede %3.")
                            .arg(digits)
                            .arg(digits.size())
                            .arg(e.length));
                item.kind = PageItem::Kind::Bars;
                item.bars = interleaved2of5(digits, e.module, *e.h);
                double right = 0;
                for (const QRectF &bar : item.bars)
                    right = std::max(right, bar.right());
                // The rightmost bar sets the item's width, so later shifting and placement see the
                // real extent.
                item.rect = QRectF(e.x, e.y, right, *e.h);
                break;
            }
            }
            items.push_back(std::move(item));
        }

        // Texts that grow push down whatever starts below them.
        std::sort(grows.begin(), grows.end(), [](const Grow &a, const Grow &b) { return a.top < b.top; });
        // The shift at height v is the largest total of any growing text whose designed bottom is
        // at or above v, within kEps.
        auto shiftAt = [&grows](double v) {
            double s = 0;
            for (const Grow &g : grows)
                if (g.bottom <= v + kEps)
                    s = std::max(s, g.total);
            return s;
        };
        // Sorting by top lets each total include growth above it. Texts at 10–15 growing 4 and at
        // 20–25 growing 3 get totals 4 and 7. An item starting at 30 then moves down 7, and one at
        // 18 moves down 4.
        for (Grow &g : grows)
            g.total = shiftAt(g.top) + g.growth;

        Built built;
        // The band becomes taller by the shift at its designed bottom.
        built.height = band.height + shiftAt(band.height);
        if (!grows.empty()) {
            for (PageItem &item : items) {
                if (item.kind == PageItem::Kind::Line) {
                    item.line.setP1(QPointF(item.line.x1(), item.line.y1() + shiftAt(item.line.y1())));
                    item.line.setP2(QPointF(item.line.x2(), item.line.y2() + shiftAt(item.line.y2())));
                } else {
                    // Top and bottom shift separately. A growing text's own bottom includes its
                    // growth, so it stretches, and a frame drawn around it stretches with it.
                    const double top = item.rect.top() + shiftAt(item.rect.top());
                    const double bottom = item.rect.bottom() + shiftAt(item.rect.bottom());
                    item.rect.setTop(top);
                    item.rect.setBottom(bottom);
                }
            }
        }
        built.items = std::move(items);
        return built;
    }

    void put(const Built &built, double y)
    {
        // Items are relative to the band. Placing them adds the left margin and the page position
        // y.
        const QPointF offset(m_def.margins.left(), y);
        Page &page = m_doc.pages.back();
        for (PageItem item : built.items) {
            if (item.kind == PageItem::Kind::Line)
                item.line.translate(offset);
            else
                item.rect.translate(offset);
            page.items.push_back(std::move(item));
        }
    }

    // `follower`: the height of what must stay on the same page below this
    // band (the block's footer after its last row), when both fit on a page.
    void place(const Band &band, double follower = 0)
    {
        if (!visible(band.showIf, band.hideIf))
            return;
        // A forced new page is skipped when nothing has been placed yet, so no blank page appears.
        if (band.newPage && !m_atTop)
            newPage();
        Built built = build(band);
        // keep asks for at least that much room below the band's top before it is placed.
        double need = std::max(built.height, band.keep);
        // The follower counts only when band and follower fit together on an empty page body,
        // since no page could meet the rule otherwise.
        if (follower > 0 && built.height + follower <= m_bodyBottom - m_bodyTop + kEps)
            need = std::max(need, built.height + follower);
        // A band at the top of a page is placed even when taller than the room left, so every band
        // lands on some page.
        if (!m_atTop && m_y + need > m_bodyBottom + kEps) {
            newPage();
        }
        put(built, m_y);
        m_y += built.height;
        m_atTop = false;
    }

    // ---- pages ---------------------------------------------------------

    void startPage()
    {
        // onPage receives the 1-based number of the page just started.
        m_doc.pages.emplace_back();
        if (m_onPage)
            m_onPage(static_cast<int>(m_doc.pages.size()));
        m_y = m_def.margins.top();
        if (m_def.pageHeader && visible(m_def.pageHeader->showIf, m_def.pageHeader->hideIf)) {
            const Built header = build(*m_def.pageHeader);
            put(header, m_y);
            m_y += header.height;
        }
        // The footer's designed height is reserved. It is only built when the page is finished.
        const double footer = m_def.pageFooter ? m_def.pageFooter->height : 0;
        m_bodyBottom = m_pageHeight - m_def.margins.bottom() - footer;
        // Column headings of the blocks still printing come again.
        for (const Scope &scope : m_scopes) {
            // Only blocks whose header was placed and marked to repeat get their headings again on
            // the new page.
            if (scope.headerShown && scope.block->header && scope.block->header->repeat) {
                const Built header = build(*scope.block->header);
                put(header, m_y);
                m_y += header.height;
            }
        }
        // Everything placed above this point is page furniture. The follower rule measures the
        // body from here.
        m_bodyTop = m_y;
        m_atTop = true;
    }

    void finishPage()
    {
        if (!m_def.pageFooter || !visible(m_def.pageFooter->showIf, m_def.pageFooter->hideIf))
            return;
        const Built footer = build(*m_def.pageFooter);
        // The footer sits at a fixed position above the bottom margin, whatever the body left
        // free.
        put(footer, m_pageHeight - m_def.margins.bottom() - m_def.pageFooter->height);
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // ---- body ----------------------------------------------------------

    void processItems(const std::vector<BodyItem> &items)
    {
        for (const BodyItem &item : items) {
            if (item.band)
                place(*item.band);
            else
                processData(*item.data);
        }
    }

    // The room the block's footer takes on the page; 0 when it prints
    // nothing or starts a page of its own anyway.
    double footerHeight(const DataBlock &block)
    {
        // Returns 0 when the footer starts its own page anyway, since it then never shares this
        // page with the last row.
        if (!block.footer || block.footer->newPage || !visible(block.footer->showIf, block.footer->hideIf))
            return 0;
        return std::max(build(*block.footer).height, block.footer->keep);
    }

    void processData(const DataBlock &block)
    {
        const auto open = openSource(block.sources);
        Scope scope;
        scope.block = &block;
        scope.name = open->first;
        scope.source = open->second;
        const QStringList columns = scope.source->columnNames();
        // When two column names differ only in case, the first one is used.
        for (int i = 0; i < columns.size(); ++i)
            if (!scope.columns.contains(columns[i].toLower()))
                scope.columns.insert(columns[i].toLower(), i);
        const int count = scope.source->rowCount();
        // Without a match column, every row prints.
        if (block.matchColumn.isEmpty()) {
            for (int r = 0; r < count; ++r)
                scope.rows.push_back(r);
        } else if (count > 0) {
            m_line = block.line;
            // The match value expands against the enclosing scopes, so a nested block prints the
            // rows whose trimmed column text equals the outer row's value. A missing match column
            // is reported only when the source has rows.
            const QString wanted = expand(block.matchValue).trimmed();
            const auto column = scope.columns.find(block.matchColumn.toLower());
            if (column == scope.columns.end())
                throw ReportError(
                    QStringLiteral(
                        "O relatório \"%1\" relaciona pela coluna \"%2\", que a conexão \"%3\" não tem.")
                        .arg(m_def.name, block.matchColumn, scope.name));
            for (int r = 0; r < count; ++r)
                if (scope.source->value(r, *column).toString().trimmed() == wanted)
                    scope.rows.push_back(r);
        }
        m_scopes.push_back(std::move(scope));
        // An index is kept instead of a reference because nested blocks push onto m_scopes, which
        // may reallocate it.
        const size_t index = m_scopes.size() - 1;

        // The empty band is placed while the scope is still pushed, so its columns resolve to
        // empty values.
        if (m_scopes[index].rows.empty()) {
            if (block.empty)
                place(*block.empty);
            m_scopes.pop_back();
            return;
        }
        if (block.header) {
            place(*block.header);
            m_scopes[index].headerShown = true;
        }
        const int rows = static_cast<int>(m_scopes[index].rows.size());
        for (int i = 0; i < rows; ++i) {
            m_scopes[index].pos = i;
            // The footer (the block's total) never starts a page alone: the
            // last row goes with it when it would not fit after that row.
            const bool last = i + 1 == rows && block.children.empty();
            // Only a block without children keeps its last row with the footer. Otherwise the
            // children's output comes between them.
            place(*block.row, last ? footerHeight(block) : 0);
            processItems(block.children);
        }
        // The footer is placed after the loop, with pos left on the last row, so its placeholders
        // read that row.
        if (block.footer)
            place(*block.footer);
        m_scopes.pop_back();
    }

    const ReportDef &m_def;
    const ReportConnections &m_connections;
    std::function<void(int)> m_onPage;
    QHash<QString, QString> m_params;
    QDateTime m_today;
    Document m_doc;
    std::vector<Scope> m_scopes;
    double m_pageHeight = 0;
    // Next free position on the current page, measured from the page top.
    double m_y = 0;
    double m_bodyTop = 0; // where the rows start on the current page
    // Where the body ends: above the page footer and the bottom margin.
    double m_bodyBottom = 0;
    // True until a body band is placed on the page.
    bool m_atTop = true;
    // Definition line of what is being expanded, quoted in warnings.
    int m_line = 0;
};

} // namespace

Document layout(const ReportDef &def, const QString &name, const Params &params,
                const ReportConnections &connections, const std::function<void(int)> &onPage)
{
    return Engine(def, name, params, connections, onPage).run();
}

} // namespace Report
