/*
 * Checks the Dinheiro amount type. Typed text uses a comma decimal and point grouping, read into
 * whole cents, and lerTexto refuses with a reason where deTexto throws ConversionError. Doubles
 * and QVariant values are converted by one half-away-from-zero rounding, and cents survive the
 * round trip through a double. Regional::formatMoney must agree with texto, and textoGeral gives
 * an ungrouped form.
 */
#include "common/apperror.h"
#include "common/dinheiro.h"
#include "common/regional.h"

#include <QTest>

#include <cmath>
#include <limits>

class TstDinheiro : public QObject
{
    Q_OBJECT

    static constexpr qint64 kRecusado = std::numeric_limits<qint64>::min();

private Q_SLOTS:
    // Typed amounts: the accepted forms, the rounding of extra decimals and
    // the point that is not a thousands separator.
    void textoDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qint64>("centavos"); // the sentinel kRecusado: refused
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("grouped") << "1.234,56" << qint64(123456) << "1.234,56";
        QTest::newRow("plain comma") << "1234,56" << qint64(123456) << "1.234,56";
        QTest::newRow("whole") << "1234" << qint64(123400) << "1.234,00";
        // A point followed by exactly three digits is grouping, so "1.234" is 1234 reais. A point
        // followed by one or two digits is refused, as is a first group of more than three digits.
        QTest::newRow("thousand point") << "1.234" << qint64(123400) << "1.234,00";
        QTest::newRow("millions") << "12.345.678,9" << qint64(1234567890) << "12.345.678,90";
        QTest::newRow("cents") << "0,07" << qint64(7) << "0,07";
        // Extra decimals round on the decimal digits themselves: "1,005" gives 101 cents, while
        // "1,00499" gives 100.
        QTest::newRow("half cent up") << "1,005" << qint64(101) << "1,01";
        QTest::newRow("just under half") << "1,00499" << qint64(100) << "1,00";
        QTest::newRow("one decimal") << "150,5" << qint64(15050) << "150,50";
        QTest::newRow("three decimals grouped") << "1.234,565" << qint64(123457) << "1.234,57";
        QTest::newRow("largest usual") << "99.999.999,99" << qint64(9999999999) << "99.999.999,99";
        QTest::newRow("blanks") << "  12,25 " << qint64(1225) << "12,25";
        QTest::newRow("negative half") << "-1,005" << qint64(-101) << "-1,01";
        QTest::newRow("leading zeros") << "007,10" << qint64(710) << "7,10";
        QTest::newRow("point decimal") << "100.50" << kRecusado << "";
        QTest::newRow("point one decimal") << "12.5" << kRecusado << "";
        QTest::newRow("point then comma") << "1.23,45" << kRecusado << "";
        QTest::newRow("long first group") << "1234.567" << kRecusado << "";
        QTest::newRow("letters") << "12a" << kRecusado << "";
        QTest::newRow("currency sign") << "R$ 10,00" << kRecusado << "";
        QTest::newRow("two commas") << "1,2,3" << kRecusado << "";
        QTest::newRow("line break") << "10\n,00" << kRecusado << "";
        QTest::newRow("empty") << "" << kRecusado << "";
        // An amount beyond the accepted range is refused, not wrapped around.
        QTest::newRow("too large") << "99999999999999" << kRecusado << "";
    }
    void textoDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, centavos);
        QFETCH(QString, mostrado);
        QString motivo;
        const auto valor = Dinheiro::lerTexto(digitado, &motivo);
        if (centavos == kRecusado) {
            QVERIFY(!valor);
            QVERIFY(!motivo.isEmpty());
            // deTexto throws for exactly the inputs lerTexto refuses.
            QVERIFY_THROWS_EXCEPTION(ConversionError, Dinheiro::deTexto(digitado));
            return;
        }
        QVERIFY2(valor, qPrintable(motivo));
        QCOMPARE(valor->centavos(), centavos);
        QCOMPARE(valor->texto(), mostrado);
        // What is shown reads back as the same amount.
        QCOMPARE(Dinheiro::deTexto(valor->texto()), *valor);
    }

    // The refusal shows how the amount should have been typed.
    void recusaMostraComoDigitar()
    {
        QString motivo;
        // The reason quotes the input and suggests the comma form, grouped when over a thousand
        // ("1234.5" suggests "1.234,50"). Text that cannot be read gets the general example
        // "1,234,56" in Brazilian form, "1.234,56".
        QVERIFY(!Dinheiro::lerTexto(QStringLiteral("100.50"), &motivo));
        QVERIFY2(motivo.contains(QLatin1String("\"100.50\"")), qPrintable(motivo));
        QVERIFY2(motivo.contains(QLatin1String("100,50")), qPrintable(motivo));
        QVERIFY(!Dinheiro::lerTexto(QStringLiteral("1234.5"), &motivo));
        QVERIFY2(motivo.contains(QLatin1String("1.234,50")), qPrintable(motivo));
        QVERIFY(!Dinheiro::lerTexto(QStringLiteral("abc"), &motivo));
        QVERIFY2(motivo.contains(QLatin1String("1.234,56")), qPrintable(motivo));
    }

    // Computed values and values read from a floating-point column are
    // rounded once on their decimal digits, half away from zero.
    void deReais_data()
    {
        QTest::addColumn<double>("reais");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("cents") << 0.07 << qint64(7);
        // Even though the double holds slightly less than 1.005, the result is 101 cents, rounded
        // up.
        QTest::newRow("1.005 held as 1.00499...") << 1.005 << qint64(101);
        QTest::newRow("2.675 held as 2.67499...") << 2.675 << qint64(268);
        QTest::newRow("one decimal") << 150.5 << qint64(15050);
        QTest::newRow("three decimals") << 1234.565 << qint64(123457);
        QTest::newRow("largest usual") << 99999999.99 << qint64(9999999999);
        QTest::newRow("half of the largest usual") << 99999999.995 << qint64(10000000000);
        // A double a hair under a half cent, 253.47499999999997, is taken as 253.475 and rounds up
        // to 25348.
        QTest::newRow("product noise") << 253.47499999999997 << qint64(25348);
        QTest::newRow("negative") << -1.005 << qint64(-101);
        QTest::newRow("zero") << 0.0 << qint64(0);
        QTest::newRow("below half a cent") << 0.0049 << qint64(0);
    }
    void deReais()
    {
        QFETCH(double, reais);
        QFETCH(qint64, centavos);
        const auto valor = Dinheiro::deReais(reais);
        QVERIFY(valor);
        QCOMPARE(valor->centavos(), centavos);
        // Stored as a double and read back: the same cents.
        QCOMPARE(Dinheiro::deReais(valor->reais())->centavos(), centavos);
        // The display of any amount is this rounding.
        QCOMPARE(Regional::formatMoney(reais), valor->texto());
    }

    // NaN, infinity and 1e15 reais give no value, as do an empty QVariant and non-numeric text.
    // deValor reads "1234.50" with a point decimal, unlike lerTexto, which refuses that form.
    void foraDoAlcance()
    {
        QVERIFY(!Dinheiro::deReais(std::nan("")));
        QVERIFY(!Dinheiro::deReais(INFINITY));
        QVERIFY(!Dinheiro::deReais(1e15));
        QVERIFY(!Dinheiro::deValor(QVariant()));
        QVERIFY(!Dinheiro::deValor(QStringLiteral("abc")));
        QCOMPARE(Dinheiro::deValor(QStringLiteral("1234.50"))->centavos(), 123450);
        QCOMPARE(Dinheiro::deValor(QVariant(150.5))->centavos(), 15050);
    }

    // Whole cents round-trip through the double for every amount up to the
    // largest the bank file holds.
    void idaEVoltaPeloDouble()
    {
        // The list runs up to kMaximoCentavos, the top of the accepted range.
        for (qint64 c : {qint64(1), qint64(7), qint64(100), qint64(101), qint64(123457), qint64(9999999999),
                         qint64(123456789012345), Dinheiro::kMaximoCentavos}) {
            const Dinheiro d = Dinheiro::deCentavos(c);
            QCOMPARE(Dinheiro::deReais(d.reais())->centavos(), c);
        }
        // Every seventh amount from 0 up to 199999 cents must also survive the trip through the
        // double.
        for (qint64 c = 0; c < 200000; c += 7)
            QCOMPARE(Dinheiro::deReais(Dinheiro::deCentavos(c).reais())->centavos(), c);
    }

    void textoGeral()
    {
        // textoGeral uses no grouping and drops trailing decimal zeros: 20000 cents gives "200"
        // and 123450 gives "1234,5".
        QCOMPARE((Dinheiro::deCentavos(15050) + Dinheiro::deCentavos(4950)).textoGeral(),
                 QStringLiteral("200"));
        QCOMPARE(Dinheiro::deCentavos(123450).textoGeral(), QStringLiteral("1234,5"));
        QCOMPARE(Dinheiro::deCentavos(7).textoGeral(), QStringLiteral("0,07"));
        QCOMPARE(Dinheiro::deCentavos(-310).textoGeral(), QStringLiteral("-3,1"));
    }
};

// Builds a main that runs the test object without creating any application object.
QTEST_APPLESS_MAIN(TstDinheiro)
#include "tst_dinheiro.moc"
