// The main window's entry to the requirement search.
#include "support/estfixture.h"

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "db/connection.h"
#include "services/unitPesqExigencia.h"
#include "support/programa.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace Est;

namespace {

// Database name shared by `initTestCase`, which prepares it, and `Programa::Pasta`, which points
// the main window at the same data.
const QString kDb = QStringLiteral("qzt_exigenciasmenu");

} // namespace

class TstExigenciasMenu : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    // Runs once for the class. Without a test database `REQUIRE_TEST_DB` stops here, before
    // anything is prepared.
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        Programa::prepararBanco(kDb);
    }
    // Each test gets a new double and `cleanup` drops it, so one test's messages never reach the
    // next.
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    // "Exigencias" opens the requirement search modally: first the instance
    // created hidden at start-up, then a new one each time; each is gone
    // when it closes.
    void menuOpensTheRequirementSearch()
    {
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        QVERIFY(!w.ended());
        // The start-up creates exactly one search as a hidden child of the main window, before
        // anyone logs in.
        const QList<TfrmPesqExigencia *> criadas = w.findChildren<TfrmPesqExigencia *>();
        QCOMPARE(criadas.size(), 1);
        QVERIFY(!criadas.first()->isVisible());
        // The `QPointer` becomes null once that widget is deleted. The raw address stays
        // comparable after deletion, so it can still identify the instance that opened first.
        QPointer<TfrmPesqExigencia> primeira = criadas.first();
        const QWidget *enderecoPrimeira = criadas.first();
        Programa::entrar(w);
        // Logging in must raise no message. Any texts that did appear are joined with '|' into the
        // failure report.
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));

        auto *menu = get<QAction>(&w, QStringLiteral("Exigencias1"));
        QVERIFY(menu->isEnabled());
        QCOMPARE(menu->text(), QStringLiteral("Exigencias"));
        QList<QWidget *> abertas;
        // Two rounds. The first must reuse the hidden start-up instance; the second proves a fresh
        // one is built.
        for (int vez = 0; vez < 2; ++vez) {
            // The handler is registered before `trigger`, because `trigger` runs the search
            // modally and returns only after the handler closes it.
            onModal([&abertas](QWidget *m) {
                auto *pesq = qobject_cast<TfrmPesqExigencia *>(m);
                QVERIFY(pesq);
                abertas << m;
                QCOMPARE(m->windowTitle(), QStringLiteral("Exigencias"));
                type(get<QLineEdit>(m, QStringLiteral("edtBusca")), QStringLiteral("QUARTZO"));
                // In the prepared data, "QUARTZO" narrows the requirements to three rows.
                QCOMPARE(pesq->zqExigencias.recordCount(), 3);
                m->close();
            });
            menu->trigger();
            // After closing, no modal widget is left behind.
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            if (vez == 0) {
                // The first window opened is the one made at start-up, and closing it deleted it.
                QCOMPARE(abertas.first(), enderecoPrimeira);
                QVERIFY(primeira.isNull());
            }
        }
        QCOMPARE(abertas.size(), 2);
        // After both rounds no search remains as a child, so each new one was also destroyed on
        // close.
        QCOMPARE(w.findChildren<TfrmPesqExigencia *>().size(), 0);
    }
};

int main(int argc, char **argv)
{
    // The guarded application is built before the test object, so widgets made by the tests have
    // an application to live in.
    GuardedApplication app(argc, argv);
    TstExigenciasMenu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_exigenciasmenu.moc"
