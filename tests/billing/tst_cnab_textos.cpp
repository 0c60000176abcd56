// The text routines of the bank files and the Windows-1252 code page.

#include "billing/cobranca/formatacao.h"
#include "billing/cobranca/windows1252.h"
#include "common/regional.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// Each slot ending in _data fills a table of rows, and QtTest runs the slot of the same name once
// per row, reading the columns with QFETCH.
class TstCnabTextos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows pin down which marks TiraPontuacao removes: only the point, ampersand, hyphen,
    // slash, comma and asterisk; blanks, accented letters, parentheses, underscore, semicolon,
    // hash and exclamation mark all stay.
    void tiraPontuacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("every mark") << "a.b&c-d/e,f*g"
                                    << "abcdefg";
        // The blanks on both sides of the removed ampersand are kept, so the result has two blanks
        // in a row: nothing is collapsed.
        QTest::newRow("blanks stay") << "A.B.C & CIA"
                                     << "ABC  CIA";
        QTest::newRow("accents stay") << "Conceição-Ré"
                                      << "ConceiçãoRé";
        QTest::newRow("other marks stay") << "(99) 3210_7788; #1!"
                                          << "(99) 3210_7788; #1!";
        QTest::newRow("cpf") << "123.456.789-09"
                             << "12345678909";
        // A text made only of removed marks comes back empty.
        QTest::newRow("only marks") << ".&-/,*"
                                    << "";
    }
    void tiraPontuacao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TiraPontuacao(texto), esperado);
    }

    // CompletaTexto pads on the right with blanks up to the width and cuts anything longer,
    // counting characters rather than 16-bit units.
    void completaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("shorter") << "ABC" << 5 << "ABC  ";
        QTest::newRow("exact") << "ABCDE" << 5 << "ABCDE";
        QTest::newRow("longer is cut") << "ABCDEF" << 5 << "ABCDE";
        QTest::newRow("city cut") << "SAO BENTO DO QUARTZO" << 15 << "SAO BENTO DO QU";
        QTest::newRow("empty") << "" << 3 << "   ";
        // Trailing blanks are not trimmed before the cut: "ABCD  " at width 5 keeps one of its two
        // blanks.
        QTest::newRow("trailing blanks count") << "ABCD  " << 5 << "ABCD ";
        // A character outside the 16-bit range is one character: it is never
        // split in two halves.
        QTest::newRow("pair is one character") << QStringLiteral("A😀BCD") << 3 << QStringLiteral("A😀B");
        // The cut at width 2 falls just before the pair, so the pair is dropped whole and no lone
        // half is left.
        QTest::newRow("pair at the cut") << QStringLiteral("AB😀") << 2 << "AB";
        // The pair counts as one character, so width 3 adds two blanks.
        QTest::newRow("pair, filled") << QStringLiteral("😀") << 3 << QStringLiteral("😀  ");
    }
    void completaTexto()
    {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(CompletaTexto(texto, largura), esperado);
    }

    // Every character that ends or breaks a line for some reader becomes a
    // blank, one for one; everything else stays.
    void trocaControles_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // CR and LF each become their own blank, so the text keeps its length.
        QTest::newRow("CR LF") << "A\r\nB"
                               << "A  B";
        // The explicit length of 6 keeps the embedded NUL; without it fromUtf16 would stop reading
        // at the NUL.
        QTest::newRow("TAB, NUL, 1F") << QString::fromUtf16(u"A\tB\0C\x1f", 6) << "A B C ";
        QTest::newRow("DEL") << QString::fromUtf16(u"A\x7f") << "A ";
        // The literal is split because a \x escape takes every hex digit that follows, and "A"
        // would otherwise join the escape.
        QTest::newRow("C1: NEL, 81, 8D, 9F") << QString::fromUtf16(u"\x85"
                                                                   u"A\x81\x8d\x9f")
                                             << " A   ";
        QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"A\u2028B\u2029") << "A B ";
        // The no-break space, euro, ellipsis and a surrogate pair are printable, so the pair's
        // halves are not taken for controls.
        QTest::newRow("printable stay")
            << QString::fromUtf16(u" ~\xa0ÇŁ€…😀") << QString::fromUtf16(u" ~\xa0ÇŁ€…😀");
    }
    void trocaControles()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(Regional::linhaUnica(texto), esperado);
    }

    // Walks every code point up to U+10FFFF, surrogates included, against the rule: C0 controls,
    // DEL and C1 up to U+009F, and U+2028 and U+2029. QFAIL stops at the first mismatch and names
    // it.
    void ehControle()
    {
        for (char32_t c = 0; c < 0x110000; ++c) {
            const bool esperado = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
            if (Regional::ehControle(c) != esperado)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
        }
    }

    // A number with more digits than the width becomes that many asterisks instead of being cut:
    // 100000 at width 5 gives "*****".
    void completaNumero_data()
    {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nosso numero") << qint64(123) << 10 << "0000000123";
        QTest::newRow("exact") << qint64(99999) << 5 << "99999";
        QTest::newRow("too many digits") << qint64(100000) << 5 << "*****";
        QTest::newRow("zero") << qint64(0) << 6 << "000000";
        QTest::newRow("wide") << qint64(1234567890123) << 25 << "0000000000001234567890123";
        QTest::newRow("eleven into ten") << qint64(12345678901) << 10 << "**********";
    }
    void completaNumero()
    {
        QFETCH(qint64, numero);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(CompletaNumero(numero, largura), esperado);
    }

    // Every character of the Basic Multilingual Plane maps as ICU's
    // windows-1252 maps it (where this Qt carries ICU).
    void mesmoQueIcu()
    {
        // Without a codec of that name there is nothing to compare against.
        if (!QStringEncoder("windows-1252").isValid())
            QSKIP("this Qt has no windows-1252 codec by name");
        // A character has a byte when ICU writes it as one byte that reads
        // back as the same character (not a substitute, not a best fit).
        int diferentes = 0;
        // Starts at U+0001 because a character without a byte must give 0, and U+0000 could not be
        // told apart from that answer.
        for (char32_t c = 1; c < 0x10000; ++c) {
            // The surrogate range holds halves of pairs, not characters.
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const QString s = QString(QChar(static_cast<char16_t>(c)));
            // A new stateless converter per character keeps one conversion from affecting the
            // next.
            QStringEncoder e("windows-1252", QStringConverter::Flag::Stateless);
            QStringDecoder d("windows-1252", QStringConverter::Flag::Stateless);
            const QByteArray icu = e.encode(s);
            const bool temByte = icu.size() == 1 && QString(d.decode(icu)) == s;
            const unsigned char nosso = Windows1252::byteDe(c);
            // Where ICU has a byte, ours must equal it; where it has none, ours must be 0.
            const bool igual = temByte ? nosso == static_cast<unsigned char>(icu.at(0)) : nosso == 0;
            // Every difference is counted, but only the first nine are printed.
            if (!igual && ++diferentes < 10)
                qWarning("U+%04X: ICU %s, ours %02X", unsigned(c), icu.toHex().constData(), nosso);
        }
        QCOMPARE(diferentes, 0);

        QStringDecoder d("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, static_cast<char>(b));
            QCOMPARE(Windows1252::decodifica(byte), QString(d.decode(byte)));
        }
    }

    void ida()
    {
        // Each character of the code page becomes one byte, those placed in the 0x80 to 0x9F range
        // included.
        QCOMPARE(Windows1252::codifica(u"Pagável € “Œ” ñ"), QByteArray("Pag\xE1vel \x80 \x93\x8C\x94 \xF1"));
        // One "?" for each character without a byte, surrogate pairs included.
        QCOMPARE(Windows1252::codifica(u"a😀bŘc\u0080"), QByteArray("a?b?c?"));
        // A lone high surrogate becomes one "?", and the character after it is kept, not swallowed
        // as its partner.
        QCOMPARE(Windows1252::codifica(QString(QChar(0xD800)) + QLatin1Char('x')), QByteArray("?x"));
    }

    void voltaDeTodosOsBytes()
    {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        const QString texto = Windows1252::decodifica(todos);
        // 256 characters for 256 bytes: no byte was dropped or became a pair.
        QCOMPARE(texto.size(), 256);
        QCOMPARE(Windows1252::codifica(texto), todos);
    }
};

// QTEST_GUILESS_MAIN runs on a QCoreApplication, enough here since no widget is made.
QTEST_GUILESS_MAIN(TstCnabTextos)
#include "tst_cnab_textos.moc"
