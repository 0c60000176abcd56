// The inspection fee's rules with the section's worked figures.

#include "common/apperror.h"
#include "common/taxa.h"

#include <QTest>

// Checks Taxa's fee formulas through their formatted text, the percentages of the risk groups, and
// the area parsers' refusal of text that is not a number.
class TstTaxa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each way of working out a fee, as the windows call it, and the text
    // it is stored or shown as.
    void fees_data()
    {
        // kind picks the path in fees(): projeto, risco, or anything else for the calculator;
        // risco and ufir are read only on the risk path.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("risco");
        QTest::addColumn<double>("ufir");
        QTest::addColumn<QString>("text");
        // Project fee: 128,67 at 376 m² and 0,20 more per m² above it, so 400 m² gives 128,67 + 24
        // × 0,20 = 133,47, 1000 m² gives 253,47 and 400,5 m² gives 133,57.
        QTest::newRow("project at the threshold") << "projeto"
                                                  << "376"
                                                  << "" << 0.0 << "128,67";
        QTest::newRow("project 400") << "projeto"
                                     << "400"
                                     << "" << 0.0 << "133,47";
        QTest::newRow("project 1000") << "projeto"
                                      << "1000"
                                      << "" << 0.0 << "253,47";
        QTest::newRow("project 400,5") << "projeto"
                                       << "400,5"
                                       << "" << 0.0 << "133,57";
        // The risk texts match area × (percent / 100 × ufir) + 32,85: group 1 is 25 %, so 100 ×
        // 0,5475 + 32,85 = 87,60; group 4 is 10 %, giving 21,90 + 32,85 = 54,75.
        QTest::newRow("risk 1, ufir 2.19") << "risco"
                                           << "100"
                                           << "1" << 2.19 << "87,60";
        QTest::newRow("risk 4, ufir 2.19") << "risco"
                                           << "100"
                                           << "4" << 2.19 << "54,75";
        // areaDoRisco takes a decimal point or a decimal comma alike: 150,5 × 0,438 + 32,85 =
        // 98,769 shows as 98,77 in group 2, and 150,5 × 0,3285 + 32,85 gives 82,29 in group 3.
        QTest::newRow("risk 2, decimal point") << "risco"
                                               << "150.5"
                                               << "2" << 2.19 << "98,77";
        QTest::newRow("risk 3, decimal comma") << "risco"
                                               << "150,5"
                                               << "3" << 2.19 << "82,29";
        // 2000 × 0,5475 + 32,85 = 1127,85, shown with a thousands point.
        QTest::newRow("risk 1, large area") << "risco"
                                            << "2000"
                                            << "1" << 2.19 << "1.127,85";
        // The calculator matches the project fee from 376 m² up, where 377 adds 0,20. Below that
        // it gives the same 128,67, as the 100 m² row shows.
        QTest::newRow("calculator 376") << "calculadora"
                                        << "376"
                                        << "" << 0.0 << "128,67";
        QTest::newRow("calculator 377") << "calculadora"
                                        << "377"
                                        << "" << 0.0 << "128,87";
        QTest::newRow("calculator 400") << "calculadora"
                                        << "400"
                                        << "" << 0.0 << "133,47";
        QTest::newRow("calculator 100") << "calculadora"
                                        << "100"
                                        << "" << 0.0 << "128,67";
    }

    // Routes each row to its formula and compares only the final text, so a rounding or formatting
    // change shows up here.
    void fees()
    {
        QFETCH(QString, kind);
        QFETCH(QString, area);
        QFETCH(QString, risco);
        QFETCH(double, ufir);
        QFETCH(QString, text);
        if (kind == QLatin1String("projeto")) {
            // The area passes through areaDoProjeto before analiseProjeto, so a bad area text
            // throws here rather than give a fee.
            QCOMPARE(Taxa::texto(Taxa::analiseProjeto(Taxa::areaDoProjeto(area))), text);
        } else if (kind == QLatin1String("risco")) {
            const auto p = Taxa::percentualRisco(risco);
            // Every risk row uses a group from 1 to 4, so a missing percentage fails the row
            // before any fee is computed.
            QVERIFY(p.has_value());
            QCOMPARE(Taxa::texto(Taxa::porRisco(Taxa::areaDoRisco(area), *p, ufir)), text);
        } else {
            QCOMPARE(Taxa::textoCalculadora(Taxa::areaDoProjeto(area)), text);
        }
    }

    void batchKeepsTheUnroundedValue()
    {
        // 100 × (25 / 100 × 2.19) + 32.85 = 87.6; 123,45 m² in group 3: 73.40..
        QCOMPARE(Taxa::lote(100, 25), 87.6);
        // Group 3 is 15 %: lote must equal the plain product, with no rounding to cents.
        QCOMPARE(Taxa::lote(123.45, 15), 123.45 * (15 / 100.0 * 2.19) + 32.85);
        QVERIFY(Taxa::texto(Taxa::lote(123.45, 15)) != QString::number(Taxa::lote(123.45, 15)));
    }

    void riskGroups_data()
    {
        QTest::addColumn<QString>("risco");
        QTest::addColumn<int>("percentual"); // -1: none
        QTest::newRow("1") << "1" << 25;
        QTest::newRow("2") << "2" << 20;
        QTest::newRow("3") << "3" << 15;
        QTest::newRow("4") << "4" << 10;
        // Only 1 to 4 are groups; 0, 5 and empty text give no percentage.
        QTest::newRow("5") << "5" << -1;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("empty") << "" << -1;
        // A leading blank is refused too, so the text is not trimmed before the lookup.
        QTest::newRow("blank") << " 1" << -1;
    }

    void riskGroups()
    {
        QFETCH(QString, risco);
        QFETCH(int, percentual);
        const auto p = Taxa::percentualRisco(risco);
        // value_or(-1) maps an empty optional to the -1 the data uses for none.
        QCOMPARE(p.value_or(-1), percentual);
    }

    // An area that is not a number stops the calculation with the
    // conversion error: a thousands point becomes a second comma for the
    // risk-based fee, and the project analysis takes no decimal point.
    void badAreas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("area");
        QTest::newRow("risk, thousands point") << "risco"
                                               << "1.234,5";
        QTest::newRow("risk, letters") << "risco"
                                       << "12a";
        QTest::newRow("project, decimal point") << "projeto"
                                                << "150.5";
        QTest::newRow("project, letters") << "projeto"
                                          << "abc";
    }

    void badAreas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, area);
        // Only the parser is called, so the throw shows the area text alone is refused, before any
        // fee is computed.
        if (kind == QLatin1String("risco"))
            QVERIFY_THROWS_EXCEPTION(ConversionError, Taxa::areaDoRisco(area));
        else
            QVERIFY_THROWS_EXCEPTION(ConversionError, Taxa::areaDoProjeto(area));
    }
};

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstTaxa)
#include "tst_taxa.moc"
