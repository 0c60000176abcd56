/*
 * Starts the real main window, TfrmPrincipal, over a temporary program folder whose conexao.ini
 * points at the test server. The tests then check what start-up, login, the upkeep timer and the
 * window's clicks do. init loads the users through the test settings, then closes the shared
 * Connection and sets it back to the built-in settings, so each window must read its connection
 * from the file like a freshly started program. ProgramFolder writes that file. fixture changes
 * rows as the test user and then puts the connection back into that same fresh state.
 */
#include "support/programa.h"

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "db/connection.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Used both as the database name and as the user name written under "bd:", matching the accounts
// created in initTestCase.
const QString kDb = QStringLiteral("qzt_principal");

// A program folder (with blanks in its name) holding a conexao.ini.
struct ProgramFolder
{
    // QTemporaryDir replaces the XXXXXX with a unique string and removes the folder when the
    // object dies; the blank in the name tests a path with spaces.
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/Sistema CBM XXXXXX")};
    QString path() const { return dir.path(); }
    // Truncate makes a second call replace the file. The port is written as plain text, so a value
    // that isn't a number can be tested, and extra is appended verbatim after the last section,
    // e.g. a [Tempos] section.
    void writeIni(const QString &port, const QString &extra = {})
    {
        const ConnectionSettings s = TestDb::settings(kDb);
        QFile f(dir.filePath(QStringLiteral("conexao.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Categoria 01]\nbd:=%1\nsenha:=qz_test\n[Categoria 02]\nservidor:=%2\n"
                               "[Categoria 04]\nporta:=%3\n%4")
                    .arg(kDb, s.host, port, extra)
                    .toUtf8());
    }
};

// Changes the fixture as the test user, then leaves the connection as a
// freshly started program finds it.
void fixture(const QString &sql)
{
    // Closing and restoring the built-in settings afterwards is needed so the next TfrmPrincipal
    // finds the same state that init leaves.
    Connection::shared().setSettings(TestDb::settings(kDb));
    TestDb::exec(sql);
    Connection::shared().close();
    Connection::shared().setSettings(ConnectionSettings::builtIn());
}

} // namespace

class TstPrincipal : public QObject
{
    Q_OBJECT

    QString m_port;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        // Read from the test settings so the ini points at the same server the tests use.
        m_port = QString::number(TestDb::settings(kDb).port);
        TestDb::create(kDb, false);
        // "bd:" names both the database and the user; the password is the built-in one.
        const QString pass = ConnectionSettings::builtIn().password;
        // Accounts are per host in this SQL dialect, so the user is created and granted for both
        // loopback names.
        for (const char *host : {"127.0.0.1", "localhost"}) {
            TestDb::exec(QStringLiteral("create user if not exists '%1'@'%2' identified by '%3'")
                             .arg(kDb, QLatin1String(host), pass));
            TestDb::exec(QStringLiteral("grant all on `%1`.* to '%1'@'%2'").arg(kDb, QLatin1String(host)));
        }
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        // Users are loaded through the test settings; only then is the connection set back to what
        // a new program sees.
        Connection::shared().setSettings(TestDb::settings(kDb));
        Connection::shared().open();
        Programa::carregarUsuarios();
        // As a freshly started program: only the built-in settings.
        Connection::shared().close();
        Connection::shared().setSettings(ConnectionSettings::builtIn());
    }
    void cleanup() { m_messages.reset(); }

    // With a good file the shared connection uses kDb as both database and user, with the built-in
    // password, and is open; the report path is the folder's relatorios subfolder with native
    // separators.
    void startsWithTheFileSettings()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        QVERIFY(!w.ended());
        const ConnectionSettings s = Connection::shared().settings();
        QCOMPARE(s.database, kDb);
        QCOMPARE(s.user, kDb);
        QCOMPARE(s.password, ConnectionSettings::builtIn().password);
        QVERIFY(Connection::shared().isOpen());
        QCOMPARE(w.caminhoRelatorio(),
                 QDir::toNativeSeparators(folder.path() + QStringLiteral("/relatorios/")));
        QCOMPARE(w.windowTitle(), QStringLiteral("Corpo de Bombeiros Militar - Sistema de Gerenciamento"));

        Programa::entrar(w);
        QVERIFY2(!w.ended(), qPrintable(msgs.describe()));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lbUsuarioLogado"))->text(),
                 QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lbVersao"))->text(), QStringLiteral("58"));
        QVERIFY(msgs.texts().isEmpty());
    }

    // A port that isn't a number, "33o6", gives exactly one error naming it; the port falls back
    // to 3306 while the database from the file is still used, the report path stays empty, and the
    // login still comes.
    void badPortStillReachesTheLogin()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(QStringLiteral("33o6"));
        TfrmPrincipal w(folder.path());
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Error).size(), 1);
        QVERIFY(msgs.last().contains(QStringLiteral("33o6")));
        QVERIFY(!w.ended());
        QCOMPARE(Connection::shared().settings().port, 3306);
        QCOMPARE(Connection::shared().settings().database, kDb);
        QVERIFY(w.caminhoRelatorio().isEmpty());
        w.show();
        QTRY_VERIFY(w.frmLogin()->isVisible());
    }

    // The optional [Tempos] section reaches the shared connection; a bad time
    // is reported like a bad port and the login still comes.
    void timeoutsFromTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("connect");
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("error");
        // "valid" sets only leitura, so connect keeps 10. "zero" uses [tempos] and CONEXAO in
        // other cases and is still read; the 0 is refused with an error quoting '0', connect stays
        // 10 and read still becomes 5.
        QTest::newRow("valid") << "[Tempos]\nleitura:=5\n" << 10 << 5 << QString();
        QTest::newRow("zero") << "[tempos]\nCONEXAO:=0\nleitura:=5\n" << 10 << 5 << "'0'";
    }
    void timeoutsFromTheFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, error);
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port, section);
        TfrmPrincipal w(folder.path());
        QVERIFY(!w.ended());
        const ConnectionSettings s = Connection::shared().settings();
        QCOMPARE(s.port, m_port.toInt());
        QTEST(s.connectTimeout, "connect");
        QTEST(s.readTimeout, "read");
        // No row sets a write timeout; it stays 60.
        QCOMPARE(s.writeTimeout, 60);
        const QStringList errors = msgs.texts(ScriptedMessages::Kind::Error);
        // Only the valid row requires an open connection; after a refused value only the error is
        // checked.
        if (error.isEmpty()) {
            QVERIFY(errors.isEmpty());
            QVERIFY(Connection::shared().isOpen());
        } else {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().contains(error), qPrintable(errors.first()));
        }
        w.show();
        QTRY_VERIFY(w.frmLogin()->isVisible());
    }

    // With port 1 nothing answers: the constructor shows only the connection message and ends the
    // program before any login.
    void unreachableServerEndsTheProgram()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(QStringLiteral("1"));
        TfrmPrincipal w(folder.path());
        QVERIFY(w.ended());
        QCOMPARE(msgs.texts(),
                 QStringList {QStringLiteral("Não foi possivel estabelecer conexão com o servidor.!")});
    }

    void versionMustMatchExactly_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("ends");
        // The stored version is compared as exact text: "58 " and "058" end the program just like
        // "57".
        QTest::newRow("same") << "58" << false;
        QTest::newRow("trailing blank") << "58 " << true;
        QTest::newRow("leading zero") << "058" << true;
        QTest::newRow("older") << "57" << true;
    }
    void versionMustMatchExactly()
    {
        QFETCH(QString, versao);
        QFETCH(bool, ends);
        // The version is changed through fixture before the window is built; the window must
        // survive start-up, and the comparison happens at login.
        fixture(QStringLiteral("update configuracao set versao = '%1'").arg(versao));
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        QVERIFY2(!w.ended(), qPrintable(msgs.describe()));
        Programa::entrar(w, QStringLiteral("2002"), QStringLiteral("ABC"));
        QCOMPARE(w.ended(), ends);
        QCOMPARE(msgs.contains(QStringLiteral("Atualize a versao do Sistema.")), ends);
    }

    void internetRequestsAskAtEachActivation()
    {
        // Two requests for clients 77 and 78 are inserted so the test can show that only the first
        // one's client is passed on.
        fixture(QStringLiteral("insert into servico (SERVICO_CODIGO, CLIENTE_CODIGO, SITUACAO_CODIGO) "
                               "values (501, 77, 18), (502, 78, 18)"));
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        w.show();
        // The answer is queued before login because the question is asked at login; every later
        // FormActivate asks again.
        msgs.answerNo();
        Programa::entrar(w);
        const QString question = QStringLiteral("Solicitacao via internet encontrada. Deseja abrir?");
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Question), QStringList {question});
        QCOMPARE(msgs.entries().last().caption, QStringLiteral("Atenção!"));
        msgs.answerNo();
        w.FormActivate();
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Question).size(), 2);

        // Yes opens the service search by name with the first request's establishment.
        QList<QVariantMap> aberturas;
        // Replacing the kPesqServico opener with a recorder captures its data instead of opening
        // the window; it is reset to empty right after.
        Navegacao::registrar(Navegacao::kPesqServico,
                             [&](QWidget *, const QVariantMap &dados) { aberturas << dados; });
        msgs.answerYes();
        w.FormActivate();
        Navegacao::registrar(Navegacao::kPesqServico, {});
        QCOMPARE(aberturas.size(), 1);
        QCOMPARE(aberturas.first().value(Navegacao::kClienteInicial).toInt(), 77);

        // Once no row is left in that situation the next activation asks nothing: the count stays
        // at 3 and no question went unanswered.
        TestDb::exec(QStringLiteral("update servico set SITUACAO_CODIGO = 2"));
        w.FormActivate();
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Question).size(), 3);
        QCOMPARE(msgs.unexpectedQuestions(), 0);
    }

    // After a user switch the user label empties and the login reappears; cancelling it ends the
    // program instead of going back to the old user.
    void cancellingTheUserSwitchEndsTheProgram()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        Programa::entrar(w);
        QVERIFY(Session::instance().loggedIn());
        w.findChild<QWidget *>(QStringLiteral("imgTrocarUsuario"));
        w.imgTrocarUsuarioClick();
        QTRY_VERIFY(w.frmLogin()->isVisible());
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("lbUsuarioLogado"))->text().isEmpty());
        w.frmLogin()->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        QVERIFY(w.ended());
    }

    void userSwitchShowsTheNewUser()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        Programa::entrar(w);
        w.imgTrocarUsuarioClick();
        // A second login after the switch must put the new user's name in the label.
        Programa::entrar(w, QStringLiteral("2002"), QStringLiteral("ABC"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lbUsuarioLogado"))->text(),
                 QStringLiteral("OPERADOR SEM PERMISSAO"));
        QVERIFY(!w.ended());
    }

    void technicalStandardsPage()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        QList<QUrl> opened;
        bool works = true;
        // The opener stands in for the browser; its return value decides success, and false makes
        // the window show an error message.
        w.setUrlOpener([&](const QUrl &url) {
            opened << url;
            return works;
        });
        w.lbNormasTecnicasClick();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().toString().endsWith(
            QStringLiteral("/normastecnicas-revisao/normas-tecnicas.html")));
        QVERIFY(msgs.texts().isEmpty());
        works = false;
        w.lbNormasTecnicasClick();
        QCOMPARE(msgs.last(), QStringLiteral("Ocorreu um erro nÃ£o informado!"));
    }

    // As the administrator, unchecking ckConfUsuario for the first user and saving removes that
    // permission from the current session at once. A second try at the same menu is then refused
    // with a message, and no modal window is left open.
    void withdrawingOwnAdministrationTakesEffectOnClose()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        Programa::entrar(w);

        onModal([](QWidget *admin) {
            QCOMPARE(admin->windowTitle(), QStringLiteral("Configuração do Sistema"));
            auto *ck = admin->findChild<QCheckBox *>(QStringLiteral("ckConfUsuario"));
            QVERIFY(ck->isChecked()); // ADM is first by short name
            ck->click();
            admin->findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
            admin->close();
        });
        w.findChild<QAction *>(QStringLiteral("ConfigurarUsuarios1"))->trigger();
        QVERIFY(!Session::instance().has(Session::Permission::ConfUsuario));
        QVERIFY(msgs.texts().isEmpty());

        w.findChild<QAction *>(QStringLiteral("ConfigurarUsuarios1"))->trigger();
        QCOMPARE(msgs.texts(),
                 QStringList {QStringLiteral("Este usuário nao possui esta permissao para esta operacao.")});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The keep-alive upkeep while the server is out of reach: one error
    // report per outage however many ticks come, and a tick that arrives
    // while that report is on screen starts no upkeep of its own.
    void upkeepReportsEachOutageOnce()
    {
        ScriptedMessages msgs;
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        QVERIFY(!w.ended());
        auto *timer = w.findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        // Emitting timeout through the meta-object runs the upkeep at once instead of waiting for
        // the interval.
        auto tick = [timer] { QVERIFY(QMetaObject::invokeMethod(timer, "timeout")); };
        Connection &conn = Connection::shared();
        const ConnectionSettings reachable = conn.settings();
        ConnectionSettings closedPort = reachable;
        closedPort.port = 1;
        // Closing and pointing at port 1 keeps upkeep from reopening the connection until the
        // reachable settings come back.
        auto outage = [&] {
            conn.close();
            conn.setSettings(closedPort);
        };
        auto errors = [&] { return msgs.texts(ScriptedMessages::Kind::Error).size(); };

        // While the first report is shown the server comes back and the timer
        // fires: an upkeep run then would reopen the connection.
        int shown = 0;
        // Starts true so the check fails if the handler never ran.
        bool reopenedUnderTheBox = true;
        // Acts only on the first error: makes the server reachable, ticks while the box is shown,
        // records whether that tick reopened the connection, then makes the server unreachable
        // again.
        msgs.onShown([&](const ScriptedMessages::Entry &entry) {
            if (entry.kind != ScriptedMessages::Kind::Error || ++shown > 1)
                return;
            conn.setSettings(reachable);
            tick();
            reopenedUnderTheBox = conn.isOpen();
            conn.setSettings(closedPort);
        });

        outage();
        tick();
        QCOMPARE(errors(), 1);
        QVERIFY(!reopenedUnderTheBox);
        tick();
        tick();
        QCOMPARE(errors(), 1);
        QVERIFY(!conn.isOpen());

        // The server is back: the next tick reopens, silently.
        conn.setSettings(reachable);
        tick();
        QVERIFY(conn.isOpen());
        QCOMPARE(errors(), 1);

        // A new outage is a new report, once.
        outage();
        // Two ticks into the new outage still add only one error, bringing the total to 2.
        tick();
        tick();
        QCOMPARE(errors(), 2);
        QCOMPARE(msgs.texts().size(), 2);
    }

    void upkeepTimerIsTwentySeconds()
    {
        ProgramFolder folder;
        folder.writeIni(m_port);
        TfrmPrincipal w(folder.path());
        auto *timer = w.findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer && timer->isActive());
        // QTimer intervals are in milliseconds, so 20000 is twenty seconds; the timer must already
        // be running after construction.
        QCOMPARE(timer->interval(), 20000);
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstPrincipal test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_principal.moc"
