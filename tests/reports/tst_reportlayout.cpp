/*
 * Exercises the report engine from the outside: template placeholders and their formats, the
 * parser's error messages, page layout of bands and data blocks, and the interleaved 2 of 5
 * barcode. Most tests build a project from inline XML through parse and wrap, bind in-memory rows
 * to a named connection, call layout, and then read back the text items of each page in print
 * order with texts, startingWith and findText. Geometry is checked in millimetres on A4 portrait
 * with the 10 mm margins that wrap sets by default, which leaves 277 mm of printable height.
 * Errors are expected as ReportError, whose text must name the file and the line or attribute at
 * fault.
 */
#include "common/clock.h"
#include "reports/barcode.h"
#include "reports/jsonrows.h"
#include "reports/layout.h"
#include "reports/project.h"
#include "reports/reporterror.h"
#include "reports/template.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QTest>

using namespace Report;

namespace {

// Parses in-memory XML as if it were read from a file called teste.rav, the name every parse error
// in these tests is expected to quote.
Project parse(const QByteArray &xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return Project::parse(buffer, QStringLiteral("teste.rav"));
}

// Wraps band XML in a project with a single report named relatorio. attrs replaces the default
// margins, so a caller that passes other attributes must repeat margins if it wants them.
QByteArray wrap(const QByteArray &reportBody, const QByteArray &attrs = "margins=\"10\"")
{
    return "<project><report name=\"relatorio\" " + attrs + ">" + reportBody + "</report></project>";
}

// Collects only text items, skipping lines and other kinds, in the order the page holds them; the
// tests treat that order as print order.
QStringList texts(const Page &page)
{
    QStringList out;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

// Returns the first text item equal to text, or null. The pointer points into page.items, so it is
// valid only as long as that page is.
const PageItem *findText(const Page &page, const QString &text)
{
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// Builds rows numbered N = 1..count, each tagged with the same grupo value, which
// groupsMatchDetailRows matches detail rows on; a count of 0 gives an empty list.
QVariantList numberedRows(int count, const QString &group = {})
{
    QVariantList rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantMap {{QStringLiteral("N"), i}, {QStringLiteral("grupo"), group}};
    return rows;
}

// Installs a clock for the lifetime of the object.
struct ClockAt
{
    FixedClock clock;
    explicit ClockAt(const QDateTime &at) : clock(at) { Clock::install(&clock); }
    // Installing null on destruction means the fixed clock is no longer installed once this object
    // and its clock are gone.
    ~ClockAt() { Clock::install(nullptr); }
};

// The texts of a page that start with `prefix`, in print order.
QStringList startingWith(const Page &page, const QString &prefix)
{
    QStringList out;
    for (const QString &t : texts(page))
        if (t.startsWith(prefix))
            out << t;
    return out;
}

} // namespace

class TstReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a template with its expansion against the values map in placeholders.
    // Regional formats use a comma for decimals and dots for thousands, so 1234.5 as money prints
    // 1.234,50.
    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain value") << "Total: {total}"
                                     << "Total: 42";
        // Alternatives are tried left to right: nada is not in the map, so area is taken and total
        // is never reached.
        QTest::newRow("first known alternative") << "{nada|area|total}"
                                                 << "231,50";
        QTest::newRow("quoted fallback") << "[{nada|'-'}]"
                                         << "[-]";
        QTest::newRow("date from a date") << "{dia:date}"
                                          << "05/03/2024";
        QTest::newRow("date from ISO text") << "{diaTexto:date}"
                                            << "05/03/2024";
        // A date value with no format prints as day/month/year, the same as with the explicit date
        // format.
        QTest::newRow("date by default") << "{dia}"
                                         << "05/03/2024";
        QTest::newRow("money from double") << "{valorNum:money}"
                                           << "1.234,50";
        QTest::newRow("money from regional text") << "{area:money}"
                                                  << "231,50";
        QTest::newRow("money keeps a word") << "{isenta:money}"
                                            << "ISENTA";
        QTest::newRow("double prints as money") << "{valorNum}"
                                                << "1.234,50";
        // An integer does not get money formatting: 1001 prints without decimals or separators.
        QTest::newRow("whole number stays whole") << "{codigo}"
                                                  << "1001";
        // Fourteen digits take one mask and eleven digits another, while any other length, like
        // the four digits of curto, prints as typed.
        QTest::newRow("cnpj") << "{cnpj:cnpj}"
                              << "12.345.678/0001-91";
        QTest::newRow("cpf") << "{cpf:cnpj}"
                             << "123.456.789-01";
        QTest::newRow("other length as typed") << "{curto:cnpj}"
                                               << "1234";
        QTest::newRow("upper") << "{nome:upper}"
                               << "JOSÉ ÁVILA";
        // Doubled braces are literal braces, so {{total}} is not a placeholder and prints {total}.
        QTest::newRow("escaped braces") << "{{total}} }}"
                                        << "{total} }";
        // A known name that holds a null variant counts as found, so it prints nothing and is not
        // reported as unknown.
        QTest::newRow("null prints empty") << "<{nulo}>"
                                           << "<>";
    }

    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QVariantMap values {
            {QStringLiteral("total"), QStringLiteral("42")},
            {QStringLiteral("area"), QStringLiteral("231,50")},
            {QStringLiteral("dia"), QDate(2024, 3, 5)},
            {QStringLiteral("diaTexto"), QStringLiteral("2024-03-05")},
            {QStringLiteral("valorNum"), 1234.5},
            {QStringLiteral("isenta"), QStringLiteral("ISENTA")},
            {QStringLiteral("codigo"), 1001},
            {QStringLiteral("cnpj"), QStringLiteral("12345678000191")},
            {QStringLiteral("cpf"), QStringLiteral("12345678901")},
            {QStringLiteral("curto"), QStringLiteral("1234")},
            {QStringLiteral("nome"), QStringLiteral("José Ávila")},
            {QStringLiteral("nulo"), QVariant()},
        };
        // The lookup returns nullopt only for names absent from values. The second callback
        // collects unresolved placeholders, and that list must stay empty for every row here.
        const Template t = Template::parse(text, QStringLiteral("teste"));
        QStringList unknown;
        const QString out = t.expand(
            [&](const QString &name) -> std::optional<QVariant> {
                if (values.contains(name))
                    return values.value(name);
                return std::nullopt;
            },
            [&](const QString &p) { unknown << p; });
        QCOMPARE(out, expected);
        QVERIFY(unknown.isEmpty());
    }

    // The lookup knows no name at all. The placeholder, braces included, is reported once and
    // expands to nothing, leaving the text around it intact.
    void unknownPlaceholderIsReportedAndEmpty()
    {
        QStringList unknown;
        const QString out = Template::parse(QStringLiteral("a{nada}b"), QStringLiteral("t"))
                                .expand([](const QString &) { return std::nullopt; },
                                        [&](const QString &p) { unknown << p; });
        QCOMPARE(out, QStringLiteral("ab"));
        QCOMPARE(unknown, QStringList {QStringLiteral("{nada}")});
    }

    void malformedTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unclosed") << "Total: {total";
        QTest::newRow("stray close") << "Total} ";
        QTest::newRow("unknown format") << "{valor:moeda}";
        QTest::newRow("empty name") << "{}";
        QTest::newRow("open quote") << "{a|'x}";
    }

    // Each malformed template must be refused by Template::parse itself, before any expansion is
    // tried.
    void malformedTemplates()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(ReportError, Template::parse(text, QStringLiteral("teste")));
    }

    void malformedFilesNameTheLine_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not xml") << QByteArray("<project><report name=\"r\">\n<band>\n</project>")
                                 << "linha 3";
        QTest::newRow("wrong root") << QByteArray("<relatorio/>") << "<project>";
        QTest::newRow("unknown element")
            << QByteArray("<project>\n<report name=\"r\">\n<tabela/>") << "linha 3";
        QTest::newRow("bad number") << QByteArray(
            "<project><report name=\"r\">\n<band height=\"dez\"/></report></project>")
                                    << "height=\"dez\"";
        QTest::newRow("data without row") << QByteArray(
            "<project><report name=\"r\"><data source=\"rdsX\"><header/></data></report></project>")
                                          << "sem <row>";
        QTest::newRow("unknown style") << QByteArray(
            "<project><report name=\"r\"><band><text style=\"th\">x</text></band></report></project>")
                                       << "estilo \"th\"";
        QTest::newRow("bad alignment") << QByteArray(
            "<project><report name=\"r\"><band><text align=\"meio\">x</text></band></report></project>")
                                       << "align=\"meio\"";
        QTest::newRow("bad placeholder")
            << QByteArray("<project><report name=\"r\"><band>\n\n<text>{x</text></band></report></project>")
            << "linha 3";
        QTest::newRow("report twice")
            << QByteArray("<project><report name=\"r\"/><report name=\"r\"/></project>") << "repetido";
    }

    // Parsing must throw, since reaching QFAIL means the broken file was accepted. The message
    // must quote both the expected fragment and the file name that parse supplies.
    void malformedFilesNameTheLine()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        try {
            parse(xml);
            QFAIL("no error");
        } catch (const ReportError &e) {
            QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
            QVERIFY2(e.text().contains(QStringLiteral("teste.rav")), qPrintable(e.text()));
        }
    }

    // Many rows over several pages: every row printed once and in order, the
    // page header and the column headings on every page, page numbers right.
    void rowsFlowOverPages()
    {
        const Project p = parse(wrap(R"(
            <page-header height="10"><text>Cabeçalho {titulo}</text></page-header>
            <page-footer height="6"><text>Página {#page} de {#pages}</text></page-footer>
            <data source="rdsX">
              <header height="6"><text>Colunas</text></header>
              <row height="10"><text>Linha {N}</text></row>
              <footer height="6"><text>{#count} linhas</text></footer>
            </data>
            <band height="8"><text>Fim</text></band>)"));
        // Sixty rows at 25 a page split as 25, 25 and 10, hence three pages, with the data footer
        // and the closing band fitting after the last 10 rows.
        MemoryDataSource rows(numberedRows(60));
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsX"), rows, connections);
        int heard = 0;
        // The progress callback gets each page number in turn. Comparing it against ++heard fails
        // if a page is skipped, repeated or reported out of order.
        const Document doc = layout(p.reports.value(QStringLiteral("relatorio")), QStringLiteral("teste"),
                                    {{QStringLiteral("titulo"), QStringLiteral("X")}}, connections,
                                    [&](int page) { QCOMPARE(page, ++heard); });
        // A4 portrait, 10 mm margins: 277 - 10 - 6 - 6 = 255 mm for rows: 25 a page.
        QCOMPARE(int(doc.pages.size()), 3);
        QCOMPARE(heard, 3);
        QStringList printed;
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            const QStringList t = texts(doc.pages[i]);
            // The page header is the first text on every page, and the column heading is repeated
            // exactly once per page.
            QCOMPARE(t.first(), QStringLiteral("Cabeçalho X"));
            QCOMPARE(t.count(QStringLiteral("Colunas")), 1);
            QVERIFY(t.contains(QStringLiteral("Página %1 de 3").arg(i + 1)));
            for (const QString &s : t)
                if (s.startsWith(QLatin1String("Linha ")))
                    printed << s;
        }
        QCOMPARE(printed.size(), 60);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(printed[i], QStringLiteral("Linha %1").arg(i + 1));
        // The data footer's count and the band that follows the data block both land on the final
        // page.
        QVERIFY(texts(doc.pages.back()).contains(QStringLiteral("60 linhas")));
        QVERIFY(texts(doc.pages.back()).contains(QStringLiteral("Fim")));
        // Nothing is drawn over the footer.
        for (const Page &page : doc.pages)
            for (const PageItem &item : page.items)
                if (item.kind == PageItem::Kind::Text && item.text.startsWith(QLatin1String("Linha")))
                    QVERIFY(item.rect.bottom() <= 297 - 10 - 6 + 0.01);
    }

    // The block's footer (the list's total) never starts a page on its own:
    // when it does not fit after the last row, that row goes with it to the
    // next page. A4 portrait, 10 mm margins: 25 rows of 10 mm fill the first
    // page, 24 the later ones, leaving 5 mm, less than the 8 mm footer.
    void lastRowGoesWithTheFooter_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("firstOnLastPage");
        // 24 rows take 240 of the 255 mm left for rows, so the 8 mm total fits below them on a
        // single page.
        QTest::newRow("footer fits after the last row") << 24 << 1 << 1;
        // 25 rows fill 250 mm and leave 5 mm, so row 25 moves to the second page and the total is
        // not alone there.
        QTest::newRow("footer alone would spill") << 25 << 2 << 25;
        QTest::newRow("one row over a full page") << 26 << 2 << 26;
        // The first page takes 25 rows; the other 24 use 240 mm of the second page, which still
        // has room for the total.
        QTest::newRow("second page full but for the footer") << 49 << 2 << 26;
        // The fiftieth row would leave only 5 mm on the second page, so it opens a third page
        // together with the total.
        QTest::newRow("footer alone would spill on the second page") << 50 << 3 << 50;
    }
    void lastRowGoesWithTheFooter()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(int, firstOnLastPage);
        const Project p = parse(wrap(R"(
            <page-header height="10"><text>Cabeçalho</text></page-header>
            <page-footer height="6"><text>Página {#page} de {#pages}</text></page-footer>
            <data source="rdsX">
              <header height="6"><text>Colunas</text></header>
              <row height="10"><text>Linha {N}</text></row>
              <footer height="8"><text>Total {#count}</text></footer>
            </data>)"));
        MemoryDataSource source(numberedRows(rows));
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsX"), source, connections);
        const Document doc = layout(p.reports.first(), QStringLiteral("t"), {}, connections);
        QCOMPARE(int(doc.pages.size()), pages);

        QStringList printed;
        for (const Page &page : doc.pages) {
            printed << startingWith(page, QStringLiteral("Linha "));
            // Every text except the page footer must end above 281 mm, where the 6 mm page footer
            // begins (297 - 10 - 6), with 0.01 mm of rounding slack.
            for (const PageItem &item : page.items)
                if (item.kind == PageItem::Kind::Text && !item.text.startsWith(QStringLiteral("Página")))
                    QVERIFY2(item.rect.bottom() <= 297 - 10 - 6 + 0.01, qPrintable(item.text));
        }
        QCOMPARE(printed.size(), rows);
        for (int i = 0; i < rows; ++i)
            QCOMPARE(printed[i], QStringLiteral("Linha %1").arg(i + 1));

        const Page &last = doc.pages.back();
        QStringList onLastPage;
        // The last page is expected to hold rows firstOnLastPage to rows; for example, 49 rows
        // with firstOnLastPage 26 expect Linha 26 to Linha 49.
        for (int n = firstOnLastPage; n <= rows; ++n)
            onLastPage << QStringLiteral("Linha %1").arg(n);
        QCOMPARE(startingWith(last, QStringLiteral("Linha ")), onLastPage);
        const PageItem *lastRow = findText(last, QStringLiteral("Linha %1").arg(rows));
        const PageItem *total = findText(last, QStringLiteral("Total %1").arg(rows));
        QVERIFY(lastRow && total);
        // The total starts no earlier than one 10 mm row height below the last row's top, so it
        // follows that row instead of overlapping it.
        QVERIFY(total->rect.top() >= lastRow->rect.top() + 10 - 0.01);
    }

    // The establishment list as the search window prints it: 17 rows put
    // the total just past the first page. The issue date is the clock's.
    void establishmentListKeepsItsTotalWithARow()
    {
        // The project file and the sample JSON are read relative to QZ_SOURCE_DIR, so this test
        // needs that variable to point at the source tree.
        const QString source = qEnvironmentVariable("QZ_SOURCE_DIR");
        const Project p = Project::load(source + QStringLiteral("/relatorios/listaEmpresas.rav"));
        QFile json(source + QStringLiteral("/tests/reports/data/clientes.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QVariantList sample = rowsFromJson(json.readAll(), QStringLiteral("clientes.json"));
        QVariantList rows;
        // The sample rows are reused in a cycle, and each gets a distinct LOJA n name so the
        // printed order can be checked row by row.
        for (int i = 0; i < 17; ++i) {
            QVariantMap row = sample[i % sample.size()].toMap();
            row[QStringLiteral("CLIENTE_FANTASIA")] = QStringLiteral("LOJA %1").arg(i + 1);
            rows << row;
        }
        MemoryDataSource data(rows);
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsContribuinteCadastro"), data, connections);
        // The fixed instant makes the issue line predictable; its seconds, 59, are dropped from
        // the printed 14:30.
        const ClockAt clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 59)));
        const Document doc
            = layout(p.reports.value(QStringLiteral("relatorio")), QStringLiteral("listaEmpresas"),
                     {{QStringLiteral("total"), QStringLiteral("17")}}, connections);
        // Seventeen rows push the total past the first page, so the second page must carry LOJA 17
        // along with it.
        QCOMPARE(int(doc.pages.size()), 2);
        QStringList printed;
        for (const Page &page : doc.pages) {
            // The issue line is repeated on each page, not printed only once.
            QVERIFY(texts(page).contains(QStringLiteral("Emitido em 05/03/2024 às 14:30")));
            printed << startingWith(page, QStringLiteral("LOJA "));
        }
        QCOMPARE(printed.size(), 17);
        QCOMPARE(printed.last(), QStringLiteral("LOJA 17"));
        const QStringList last = texts(doc.pages.back());
        QVERIFY(last.contains(QStringLiteral("LOJA 17")));
        QVERIFY(last.contains(QStringLiteral("17 estabelecimento(s) listado(s)")));
    }

    // Each master row prints the detail rows that match it, with its count.
    void groupsMatchDetailRows()
    {
        const Project p = parse(wrap(R"(
            <data source="rdsGrupo">
              <row height="8"><text>Grupo {NOME}</text></row>
              <data source="rdsItem" match="grupo={NOME}">
                <row height="6"><text>{NOME}:{N}</text></row>
                <footer height="6"><text>{#count} em {NOME}</text></footer>
                <empty height="6"><text>vazio</text></empty>
              </data>
            </data>)"));
        MemoryDataSource groups(QVariantList {QVariantMap {{QStringLiteral("NOME"), QStringLiteral("A")}},
                                              QVariantMap {{QStringLiteral("NOME"), QStringLiteral("B")}},
                                              QVariantMap {{QStringLiteral("NOME"), QStringLiteral("C")}}});
        // Group A gets items N=1,2 and group C gets N=1..3. B matches none, so its detail block
        // prints the empty band in place of rows and footer.
        QVariantList items = numberedRows(2, QStringLiteral("A")) + numberedRows(3, QStringLiteral("C"));
        MemoryDataSource detail(items);
        ReportConnections connections;
        ReportConnection c1(QStringLiteral("rdsGrupo"), groups, connections);
        ReportConnection c2(QStringLiteral("rdsItem"), detail, connections);
        const Document doc = layout(p.reports.first(), QStringLiteral("t"), {}, connections);
        // Inside the detail, {NOME} is not a column of rdsItem: it comes from the group row.
        QCOMPARE(texts(doc.pages[0]),
                 (QStringList {"Grupo A", "A:1", "A:2", "2 em A", "Grupo B", "vazio", "Grupo C", "C:1", "C:2",
                               "C:3", "3 em C"}));
    }

    // A text that grows pushes down what starts below it, and the band with it.
    void growingTextPushesContentDown()
    {
        const Project p = parse(wrap(R"(
            <band height="20">
              <text x="0" y="0" w="40" h="5" overflow="grow">{memo}</text>
              <text x="60" y="0" w="40" h="5">ao lado</text>
              <line x1="0" y1="10" x2="100" y2="10"/>
              <text x="0" y="12" w="40" h="5">abaixo</text>
            </band>
            <band height="5"><text>seguinte</text></band>)"));
        ReportConnections none;
        // Sixty repetitions of a word cannot fit a box 40 mm wide and 5 mm high, so the text has
        // to grow.
        const QString memo = QStringLiteral("palavra ").repeated(60);
        const Document doc
            = layout(p.reports.first(), QStringLiteral("t"), {{QStringLiteral("memo"), memo}}, none);
        const Page &page = doc.pages[0];
        const PageItem *grown = findText(page, memo);
        QVERIFY(grown);
        // growth is the extra height beyond the declared 5 mm. More than 10 mm means the text
        // reaches past both the line and the text below it.
        const double growth = grown->rect.height() - 5;
        QVERIFY(growth > 10);
        // The grown box is exactly as tall as Text::height measures this text, in this font, at 40
        // mm width.
        QVERIFY(qAbs(grown->rect.height() - Text::height(memo, grown->font, 40, true)) < 0.01);
        // The text beside it starts at the same y and is not pushed; it stays at the 10 mm top
        // margin.
        QCOMPARE(findText(page, QStringLiteral("ao lado"))->rect.top(), 10.0);
        // The text below moves from 10 + 12 by the full growth, and so do the line at y 10 and the
        // next band after the 20 mm band.
        QVERIFY(qAbs(findText(page, QStringLiteral("abaixo"))->rect.top() - (10 + 12 + growth)) < 0.01);
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Line)
                QVERIFY(qAbs(item.line.y1() - (10 + 10 + growth)) < 0.01);
        QVERIFY(qAbs(findText(page, QStringLiteral("seguinte"))->rect.top() - (10 + 20 + growth)) < 0.01);
    }

    // One sheet per row, the first on the first page; a row taller than a
    // page still prints once per page and ends.
    void newPagePerRowAndOversizedRows_data()
    {
        QTest::addColumn<double>("height");
        // 250 mm fits within the 277 mm printable height, so each row is an ordinary sheet.
        QTest::newRow("sheet") << 250.0;
        // 400 mm exceeds a page, yet each row must still take exactly one page and layout must
        // end.
        QTest::newRow("taller than a page") << 400.0;
    }

    void newPagePerRowAndOversizedRows()
    {
        QFETCH(double, height);
        // The row height is written into the XML. With new-page, each of the four rows starts its
        // own page, and the first row must not leave a blank first page.
        const Project p = parse(wrap(
            QStringLiteral(
                R"(<data source="rdsX"><row height="%1" new-page="yes"><text>Folha {N}</text></row></data>)")
                .arg(height)
                .toUtf8()));
        MemoryDataSource rows(numberedRows(4));
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsX"), rows, connections);
        const Document doc = layout(p.reports.first(), QStringLiteral("t"), {}, connections);
        QCOMPARE(int(doc.pages.size()), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(texts(doc.pages[i]), QStringList {QStringLiteral("Folha %1").arg(i + 1)});
    }

    void alternativeConnectionsAndColumnCase()
    {
        // Two connections are listed, separated by |. Only rdsContribuintes is registered, so
        // layout must use that one. The placeholder is lower case while the column is upper case,
        // and SERVICO_CODIGO is absent, so the quoted fallback prints.
        const Project p = parse(wrap(
            R"(<data source="rdsServico|rdsContribuintes"><row height="6"><text>{cliente_razao_social} {SERVICO_CODIGO|'s/n'}</text></row></data>)"));
        MemoryDataSource rows(
            QVariantList {QVariantMap {{QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("LOJA")}}});
        ReportConnections connections;
        ReportConnection conn(QStringLiteral("rdsContribuintes"), rows, connections);
        const Document doc = layout(p.reports.first(), QStringLiteral("t"), {}, connections);
        QCOMPARE(texts(doc.pages[0]), QStringList {QStringLiteral("LOJA s/n")});
        // Neither the missing first connection nor the case difference may leave a warning on the
        // document.
        QVERIFY(doc.warnings.isEmpty());
    }

    void conditionsHideElementsAndBands()
    {
        // The first band prints only when obs has a value; the second band's text prints only when
        // obs has none.
        const Project p = parse(wrap(R"(
            <band height="5" if="{obs}"><text>Obs: {obs}</text></band>
            <band height="5"><text unless="{obs}">sem observação</text></band>)"));
        ReportConnections none;
        // An empty string counts as no value, so the conditional band is hidden and the unless
        // text is shown.
        QCOMPARE(
            texts(layout(p.reports.first(), QStringLiteral("t"), {{QStringLiteral("obs"), QString()}}, none)
                      .pages[0]),
            QStringList {QStringLiteral("sem observação")});
        // The parameter is given as OBS and still satisfies {obs}, so parameter names are matched
        // regardless of case.
        QCOMPARE(texts(layout(p.reports.first(), QStringLiteral("t"),
                              {{QStringLiteral("OBS"), QStringLiteral("x")}}, none)
                           .pages[0]),
                 QStringList {QStringLiteral("Obs: x")});
    }

    // Interleaved 2 of 5 at the banks' size: 44 digits are 405 modules.
    void interleavedBarcodeSize()
    {
        const QString digits = QStringLiteral("00195973700001234560000007300215000000012317");
        // Each narrow module is 0.254 mm and each bar is 13 mm high; the 44 digits form 22 pairs.
        const auto bars = interleaved2of5(digits, 0.254, 13);
        QCOMPARE(int(bars.size()), 2 + 22 * 5 + 2); // start, five bars a pair, stop
        double right = 0, narrowest = 1e9, widest = 0;
        for (const QRectF &bar : bars) {
            right = std::max(right, bar.right());
            narrowest = std::min(narrowest, bar.width());
            widest = std::max(widest, bar.width());
            QCOMPARE(bar.height(), 13.0);
        }
        // 405 modules of 0.254 mm end near 102.87 mm; the 0.3 mm tolerance allows for rounding.
        QVERIFY(qAbs(right - 405 * 0.254) < 0.3);
        QVERIFY(qAbs(narrowest - 0.254) < 0.001);
        // The widest bar must be exactly three narrow modules wide.
        QVERIFY(qAbs(widest - 3 * 0.254) < 0.001);
    }

    void badBarcodesAreRefused_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected");
        // Only the last character, X, is not a digit.
        QTest::newRow("letters") << "0019597370000123456000000730021500000001231X"
                                 << "somente dígitos";
        // Ten digits where 44 are declared; the message must quote the count received.
        QTest::newRow("short") << "0019597370"
                               << "tem 10 dígitos";
        // An empty value on a required barcode must be refused rather than printed as no bars.
        QTest::newRow("empty but required") << ""
                                            << "não recebeu";
    }

    void badBarcodesAreRefused()
    {
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        // The barcode declares a length of 44 digits and required="yes", and layout must throw
        // ReportError instead of printing.
        const Project p = parse(wrap(
            R"(<band height="20"><barcode h="13" length="44" required="yes">{codbarra}</barcode></band>)"));
        ReportConnections none;
        try {
            layout(p.reports.first(), QStringLiteral("t"), {{QStringLiteral("codbarra"), digits}}, none);
            QFAIL("printed a bad barcode");
        } catch (const ReportError &e) {
            QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
        }
    }
};

QTEST_MAIN(TstReportLayout)
#include "tst_reportlayout.moc"
