/*
 * Checks how a connection file, read by IniFile::parse or IniFile::load, is laid over
 * ConnectionSettings::builtIn() by ConnectionFile::apply, and how connectOptions turns the
 * settings' timeouts into the driver's option string. apply sets database, user and host, then
 * reads the port, and only then the optional [Tempos] timeouts. A bad or missing port throws
 * ConversionError; the fields already set keep the file's values and the timeouts stay untouched.
 * A refused timeout keeps the value it had, the rest of the section is still applied, and the
 * error names the first refused text. A password key in the file is ignored.
 */
#include "common/apperror.h"
#include "db/connectionsettings.h"

#include <QTemporaryDir>
#include <QTest>

class TstConnectionSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row's file is parsed from bytes and laid over the built-in settings. The expected user
    // always equals the database, since bd:= in [Categoria 01] feeds both.
    void fileOverridesBuiltIns_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");

        QTest::newRow("one entry feeds database and user")
            << QByteArray("[Categoria 01]\nbd:=vistorias\n[Categoria 02]\nservidor:=srv01\n"
                          "[Categoria 04]\nporta:=3307\n")
            << "vistorias"
            << "vistorias"
            << "srv01" << 3307;
        // senha:= and password= in [Categoria 01] and every key of [Categoria 03] are left alone:
        // the database stays cbm, not errado, and the user is not root.
        QTest::newRow("password key and other sections ignored")
            << QByteArray("[Categoria 01]\nbd:=cbm\nsenha:=outra\npassword=outra\n"
                          "[Categoria 03]\nusuario:=root\nbd:=errado\n[Categoria 02]\n"
                          "servidor:=10.1.1.5\n[Categoria 04]\nporta:=3306\n")
            << "cbm"
            << "cbm"
            << "10.1.1.5" << 3306;
        // A leading UTF-8 byte order mark, CRLF line ends and a blank between ':' and '=' still
        // parse.
        QTest::newRow("windows line ends and blanks")
            << QByteArray("\xEF\xBB\xBF[Categoria 01]\r\nbd: = cbm\r\n[Categoria 02]\r\n"
                          "servidor:=host\r\n[Categoria 04]\r\nporta:=3310\r\n")
            << "cbm"
            << "cbm"
            << "host" << 3310;
        // bd=x, servidor=a and porta=1 are different keys, so the values x, a and 1 are ignored.
        QTest::newRow("keys without the colon are other keys")
            << QByteArray("[Categoria 01]\nbd=x\nbd:=y\n[Categoria 02]\nservidor=a\nservidor:=b\n"
                          "[Categoria 04]\nporta=1\nporta:=2\n")
            << "y"
            << "y"
            << "b" << 2;
    }
    void fileOverridesBuiltIns()
    {
        QFETCH(QByteArray, file);
        ConnectionSettings s = ConnectionSettings::builtIn();
        // Kept to check that the password comes through apply unchanged.
        const QString password = s.password;
        ConnectionFile::apply(IniFile::parse(file), s);
        QTEST(s.database, "database");
        QTEST(s.user, "user");
        QTEST(s.host, "host");
        QTEST(s.port, "port");
        QCOMPARE(s.password, password);
    }

    void badPortKeepsTheRest_data()
    {
        QTest::addColumn<QByteArray>("file");
        // This row also has a [Tempos] section after the port, which must stay unread.
        QTest::newRow("letters") << QByteArray("[Categoria 01]\nbd:=cbm\n[Categoria 02]\nservidor:=srv\n"
                                               "[Categoria 04]\nporta:=abc\n[Tempos]\nconexao:=5\n");
        QTest::newRow("missing key") << QByteArray(
            "[Categoria 01]\nbd:=cbm\n[Categoria 02]\nservidor:=srv\n");
    }
    void badPortKeepsTheRest()
    {
        QFETCH(QByteArray, file);
        ConnectionSettings s = ConnectionSettings::builtIn();
        QVERIFY_THROWS_EXCEPTION(ConversionError, ConnectionFile::apply(IniFile::parse(file), s));
        // Database, user and host were set before the port was read, so they hold the file's
        // values even though apply threw.
        QCOMPARE(s.database, QStringLiteral("cbm"));
        QCOMPARE(s.user, QStringLiteral("cbm"));
        QCOMPARE(s.host, QStringLiteral("srv"));
        // 3306 is the built-in port, left as it was.
        QCOMPARE(s.port, 3306);
        // Reading stops at the port: the timeouts keep their values.
        QCOMPARE(s.connectTimeout, 10);
    }

    // The optional [Tempos] section. Every case starts from 77 s everywhere, so
    // a key left out shows the default and a refused one shows it was kept.
    void timeouts_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("connect");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("write");
        QTest::addColumn<QString>("refused"); // the text the error names; empty: no error

        // With no section, all three timeouts go from the 77 set in the test back to 10, 60 and
        // 60.
        QTest::newRow("no section: the defaults") << QByteArray() << 10 << 60 << 60 << QString();
        QTest::newRow("all three") << QByteArray("[Tempos]\nconexao:=3\nleitura:=120\nescrita:=90\n") << 3
                                   << 120 << 90 << QString();
        QTest::newRow("any case, blanks around")
            << QByteArray("[TEMPOS]\r\nConexao: = 5 \r\nLEITURA:=7\r\n") << 5 << 7 << 60 << QString();
        QTest::newRow("keys without the colon are other keys")
            << QByteArray("[Tempos]\nconexao=3\nleitura:=8\nescrita=9\n") << 10 << 8 << 60 << QString();
        // An empty value counts as left out and gives the default.
        QTest::newRow("empty value: the default")
            << QByteArray("[Tempos]\nconexao:=\nleitura:=\nescrita:=15\n") << 10 << 60 << 15 << QString();
        // Zero is refused: connect keeps 77 while read and write take 30 and 40.
        QTest::newRow("zero refused, the others applied")
            << QByteArray("[Tempos]\nconexao:=0\nleitura:=30\nescrita:=40\n") << 77 << 30 << 40 << "'0'";
        QTest::newRow("negative refused")
            << QByteArray("[Tempos]\nconexao:=4\nleitura:=30\nescrita:=-5\n") << 4 << 30 << 77 << "'-5'";
        QTest::newRow("letters refused, later keys still applied")
            << QByteArray("[Tempos]\nconexao:=dez\nleitura:=45\n") << 77 << 45 << 60 << "'dez'";
        QTest::newRow("fraction refused")
            << QByteArray("[Tempos]\nleitura:=1,5\n") << 10 << 77 << 60 << "'1,5'";
        // 99999999999 is beyond a 32-bit int, whose maximum is 2147483647, so it is refused.
        QTest::newRow("too large refused")
            << QByteArray("[Tempos]\nescrita:=99999999999\n") << 10 << 60 << 77 << "'99999999999'";
        // Both refused keys keep 77 and leitura between them is applied; the message names only
        // 'x', the first.
        QTest::newRow("two refused: the first is reported")
            << QByteArray("[Tempos]\nconexao:=x\nleitura:=20\nescrita:=y\n") << 77 << 20 << 77 << "'x'";
    }
    void timeouts()
    {
        QFETCH(QByteArray, section);
        QFETCH(QString, refused);
        const QByteArray file
            = "[Categoria 01]\nbd:=cbm\n[Categoria 02]\nservidor:=srv\n[Categoria 04]\nporta:=3307\n"
            + section;
        ConnectionSettings s = ConnectionSettings::builtIn();
        // 77 differs from every default, so each expected value shows whether a key was applied
        // (its own value), defaulted (10 or 60) or refused (77).
        s.connectTimeout = s.readTimeout = s.writeTimeout = 77;
        try {
            // apply throws only after the whole section is read, since keys after a refused one
            // are still applied.
            ConnectionFile::apply(IniFile::parse(file), s);
            QVERIFY2(refused.isEmpty(), "no error raised");
        } catch (const ConversionError &e) {
            QVERIFY2(!refused.isEmpty(), qPrintable(e.text()));
            QVERIFY2(e.text().contains(refused), qPrintable(e.text()));
        }
        // What comes before the timeouts is applied in every case.
        QCOMPARE(s.database, QStringLiteral("cbm"));
        QCOMPARE(s.user, QStringLiteral("cbm"));
        QCOMPARE(s.host, QStringLiteral("srv"));
        QCOMPARE(s.port, 3307);
        QTEST(s.connectTimeout, "connect");
        QTEST(s.readTimeout, "read");
        QTEST(s.writeTimeout, "write");
    }

    // The options the driver receives: its own option names, the settings' seconds.
    void driverOptions()
    {
        // The built-in timeouts are 10 s to connect and 60 s to read and write, given as
        // name=value pairs separated by semicolons.
        QCOMPARE(connectOptions(ConnectionSettings::builtIn()),
                 QStringLiteral(
                     "MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=60;MYSQL_OPT_WRITE_TIMEOUT=60"));
        // A default-constructed object with only the timeouts set: the string carries those three
        // values and nothing of database or host.
        ConnectionSettings s;
        s.connectTimeout = 2;
        s.readTimeout = 300;
        s.writeTimeout = 45;
        QCOMPARE(connectOptions(s),
                 QStringLiteral(
                     "MYSQL_OPT_CONNECT_TIMEOUT=2;MYSQL_OPT_READ_TIMEOUT=300;MYSQL_OPT_WRITE_TIMEOUT=45"));
    }

    void missingFileReadsEmpty()
    {
        QTemporaryDir dir;
        // The file does not exist in the fresh temporary directory, yet load still returns an
        // IniFile, which reads as empty.
        const IniFile ini = IniFile::load(dir.filePath(QStringLiteral("conexao.ini")));
        ConnectionSettings s = ConnectionSettings::builtIn();
        // With no port entry, apply throws, as in badPortKeepsTheRest.
        QVERIFY_THROWS_EXCEPTION(ConversionError, ConnectionFile::apply(ini, s));
        // Absent bd and servidor entries leave these fields empty rather than at their built-ins;
        // only the port keeps 3306.
        QVERIFY(s.database.isEmpty());
        QVERIFY(s.user.isEmpty());
        QVERIFY(s.host.isEmpty());
        QCOMPARE(s.port, 3306);
    }

    void builtInsAreTheProgramsOwn()
    {
        const ConnectionSettings s = ConnectionSettings::builtIn();
        QCOMPARE(s.database, QStringLiteral("quilmar03"));
        QCOMPARE(s.user, QStringLiteral("quilmar03"));
        QCOMPARE(s.port, 3306);
        // The password itself is not compared, only that one is built in.
        QVERIFY(!s.password.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TstConnectionSettings)
#include "tst_connectionsettings.moc"
