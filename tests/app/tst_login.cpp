/*
 * Drives the login dialog the way a user would: it types into the login and password boxes, clicks
 * or presses keys, then checks the shared Session, the dialog's visibility and result, and the
 * messages ScriptedMessages recorded. initTestCase creates the qzt_login database and loads the
 * users once, and every test only reads them. Each test gets a new dialog from init, opened and
 * made active so key events reach it. cleanup deletes it and clears the session, so one test's
 * login never carries into the next.
 */
#include "support/programa.h"

#include "app/unitLogin.h"
#include "shell/session.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Compared verbatim with what the dialog shows, so the wording must match exactly.
const QString kNaoCadastrado
    = QStringLiteral("Usuário não cadastrado na Base de Dados do Sistema. Verifique a Digitacao do Mesmo");
}

class TstLogin : public QObject
{
    Q_OBJECT

    TfrmLogin *dlg = nullptr;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;
    // Each accessor looks its widget up by object name on every call; findChild returns null for
    // an unknown name.
    QLineEdit *login() { return dlg->findChild<QLineEdit *>(QStringLiteral("edtLogin")); }
    QLineEdit *senha() { return dlg->findChild<QLineEdit *>(QStringLiteral("edtSenha")); }
    QLabel *nome() { return dlg->findChild<QLabel *>(QStringLiteral("pnlNome")); }
    QPushButton *ok() { return dlg->findChild<QPushButton *>(QStringLiteral("btnOK")); }

    // Clearing first makes the typed text replace whatever is already in the box, and keyClicks
    // sends real key events so the box's typing handlers run.
    void type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_login"), false);
        Programa::carregarUsuarios();
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        // Waiting until the dialog is exposed and active lets it receive the key events that the
        // tests send.
        dlg = new TfrmLogin;
        dlg->open();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
    }

    void cleanup()
    {
        delete dlg;
        // Clearing Session here means every test starts logged out, whatever the previous test
        // did.
        Session::instance().clear();
        m_messages.reset();
    }

    // An empty message means none is expected; an empty user means the login must fail. The rows
    // show that "senha" logs in like "SENHA", that an inactive user still logs in, and that a
    // password full of quotes is just a wrong password.
    void attempts_data()
    {
        QTest::addColumn<QString>("typedLogin");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("user");
        QTest::newRow("success") << "1001"
                                 << "SENHA"
                                 << ""
                                 << "ADMINISTRADOR";
        QTest::newRow("lower case sent upper") << "1001"
                                               << "senha"
                                               << ""
                                               << "ADMINISTRADOR";
        QTest::newRow("inactive user logs in") << "3003"
                                               << "xyz"
                                               << ""
                                               << "INATIVO DA SILVA";
        QTest::newRow("wrong password") << "1001"
                                        << "ERRADA"
                                        << "Login ou Senha incorreta!"
                                        << "";
        QTest::newRow("empty password") << "1001"
                                        << ""
                                        << "Digite Login e Senha!"
                                        << "";
        QTest::newRow("empty login") << ""
                                     << "SENHA"
                                     << "Digite Login e Senha!"
                                     << "";
        QTest::newRow("quote in password") << "1001"
                                           << "' OR '1'='1"
                                           << "Login ou Senha incorreta!"
                                           << "";
    }
    void attempts()
    {
        QFETCH(QString, typedLogin);
        QFETCH(QString, typedPassword);
        QFETCH(QString, message);
        QFETCH(QString, user);
        // A local recorder collects what this attempt shows; for the success rows last() must
        // equal "".
        ScriptedMessages msgs;
        type(login(), typedLogin);
        type(senha(), typedPassword);
        ok()->click();
        QCOMPARE(msgs.last(), message);
        // The user column drives three checks: with "ADMINISTRADOR" the session is logged in under
        // that name and the dialog is hidden; with "" the session stays logged out with an empty
        // name and the dialog stays visible.
        QCOMPARE(Session::instance().loggedIn(), !user.isEmpty());
        QCOMPARE(Session::instance().nome(), user);
        QCOMPARE(dlg->isVisible(), user.isEmpty());
        // After a wrong password the password box is emptied and focused for retyping; the
        // empty-field rows show a different message and skip this check.
        if (message == QLatin1String("Login ou Senha incorreta!")) {
            QVERIFY(senha()->text().isEmpty());
            QVERIFY(senha()->hasFocus());
        }
        // Only a successful login closes the dialog with Accepted.
        if (!user.isEmpty())
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }

    // The name panel starts masked with asterisks, empties as soon as the login box is typed into,
    // and is filled from the users when focus leaves the box.
    void leavingTheLoginBoxShowsTheName()
    {
        ScriptedMessages msgs;
        login()->setFocus();
        QCOMPARE(nome()->text(), QStringLiteral("**********"));
        QTest::keyClicks(login(), QStringLiteral("2002"));
        QVERIFY(nome()->text().isEmpty()); // typing empties the panel
        QTest::keyClick(login(), Qt::Key_Return); // Enter moves on like Tab
        QVERIFY(senha()->hasFocus());
        QCOMPARE(nome()->text(), QStringLiteral("OPERADOR SEM PERMISSAO"));
        QVERIFY(msgs.texts().isEmpty());

        // An unknown login is refused and the focus goes back to the box.
        login()->setFocus();
        type(login(), QStringLiteral("9999"));
        QTest::keyClick(login(), Qt::Key_Tab);
        QCOMPARE(msgs.last(), kNaoCadastrado);
        QVERIFY(nome()->text().isEmpty());
        // The focus returns only after the message, so the check polls.
        QTRY_VERIFY(login()->hasFocus());
    }

    // Return in the password box only moves the focus to OK; nothing logs in until OK itself is
    // activated, here with Space.
    void enterNeverSubmits()
    {
        ScriptedMessages msgs;
        type(login(), QStringLiteral("1001"));
        type(senha(), QStringLiteral("SENHA"));
        senha()->setFocus();
        QTest::keyClick(senha(), Qt::Key_Return);
        QVERIFY(ok()->hasFocus());
        QVERIFY(!Session::instance().loggedIn());
        QTest::keyClick(ok(), Qt::Key_Space);
        QVERIFY(Session::instance().loggedIn());
    }

    void cancelClearsTheSession()
    {
        // The session is filled directly, showing that cancel logs out even a session the dialog
        // did not create.
        Session::instance().login({{QStringLiteral("USUARIO_NOME"), QStringLiteral("ALGUEM")}});
        dlg->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        QVERIFY(!Session::instance().loggedIn());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
    }

    // Reopening a dialog that was already used logs the session out but leaves the typed login in
    // its box.
    void showingClearsTheSessionButKeepsTheTexts()
    {
        ScriptedMessages msgs;
        type(login(), QStringLiteral("1001"));
        type(senha(), QStringLiteral("SENHA"));
        ok()->click();
        QVERIFY(Session::instance().loggedIn());
        dlg->open();
        QVERIFY(!Session::instance().loggedIn());
        QCOMPARE(login()->text(), QStringLiteral("1001"));
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstLogin test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_login.moc"
