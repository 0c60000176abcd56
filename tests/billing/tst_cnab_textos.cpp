// The text routines of the bank files and the Windows-1252 code page.

#include "billing/cobranca/formatacao.h"
#include "billing/cobranca/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TstCnabTextos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tiraPontuacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("every mark") << "a.b&c-d/e,f*g"
                                    << "abcdefg";
        QTest::newRow("blanks stay") << "A.B.C & CIA"
                                     << "ABC  CIA";
        QTest::newRow("accents stay") << "Conceição-Ré"
                                      << "ConceiçãoRé";
        QTest::newRow("other marks stay") << "(99) 3210_7788; #1!"
                                          << "(99) 3210_7788; #1!";
        QTest::newRow("cpf") << "123.456.789-09"
                             << "12345678909";
        QTest::newRow("only marks") << ".&-/,*"
                                    << "";
    }
    void tiraPontuacao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TiraPontuacao(texto), esperado);
    }

    void completaTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("shorter") << "ABC" << 5 << "ABC  ";
        QTest::newRow("exact") << "ABCDE" << 5 << "ABCDE";
        QTest::newRow("longer is not cut") << "ABCDEF" << 5 << "*****";
        QTest::newRow("empty") << "" << 3 << "   ";
        QTest::newRow("trailing blanks count") << "ABCD  " << 5 << "*****";
    }
    void completaTexto()
    {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(CompletaTexto(texto, largura), esperado);
    }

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
        if (!QStringEncoder("windows-1252").isValid())
            QSKIP("this Qt has no windows-1252 codec by name");
        // A character has a byte when ICU writes it as one byte that reads
        // back as the same character (not a substitute, not a best fit).
        int diferentes = 0;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const QString s = QString(QChar(static_cast<char16_t>(c)));
            QStringEncoder e("windows-1252", QStringConverter::Flag::Stateless);
            QStringDecoder d("windows-1252", QStringConverter::Flag::Stateless);
            const QByteArray icu = e.encode(s);
            const bool temByte = icu.size() == 1 && QString(d.decode(icu)) == s;
            const unsigned char nosso = Windows1252::byteDe(c);
            const bool igual = temByte ? nosso == static_cast<unsigned char>(icu.at(0)) : nosso == 0;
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
        QCOMPARE(Windows1252::codifica(u"Pagável € “Œ” ñ"), QByteArray("Pag\xE1vel \x80 \x93\x8C\x94 \xF1"));
        // One "?" for each character without a byte, surrogate pairs included.
        QCOMPARE(Windows1252::codifica(u"a😀bŘc\u0080"), QByteArray("a?b?c?"));
        QCOMPARE(Windows1252::codifica(QString(QChar(0xD800)) + QLatin1Char('x')), QByteArray("?x"));
    }

    void voltaDeTodosOsBytes()
    {
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        const QString texto = Windows1252::decodifica(todos);
        QCOMPARE(texto.size(), 256);
        QCOMPARE(Windows1252::codifica(texto), todos);
    }
};

QTEST_GUILESS_MAIN(TstCnabTextos)
#include "tst_cnab_textos.moc"
