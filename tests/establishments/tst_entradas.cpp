// The main window's entries to the establishment windows.
#include "support/estfixture.h"

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "db/connection.h"
#include "establishments/unitLocalizaAtividade.h"
#include "establishments/unitPesqEmpresa.h"
#include "support/programa.h"
#include "support/scriptedmessages.h"
#include "ui/clicklabel.h"
#include "ui/guard.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace Est;

namespace {

// Database name shared by the one-time preparation and by each test's program folder.
const QString kDb = QStringLiteral("qzt_entradas");

} // namespace

class TstEntradas : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        // Prepared once for the whole file; the tests change only the servico row, and they set it
        // back.
        Programa::prepararBanco(kDb);
    }
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    void tilesAndMenuOpenTheirWindows()
    {
        ScriptedMessages msgs;
        // Each test gets its own folder, whose path the main window is started with.
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        QVERIFY(!w.ended());
        // Logs into the main window; the check after it fails with the joined texts of any message
        // raised during login.
        Programa::entrar(w);
        QVERIFY2(msgs.texts().isEmpty(), qPrintable(msgs.texts().join('|')));

        auto *tile = get<ClickLabel>(&w, QStringLiteral("imgContribuinte"));
        auto *label = get<ClickLabel>(&w, QStringLiteral("lbContribuinte"));
        auto *menu = get<QAction>(&w, QStringLiteral("Atividade1"));
        QVERIFY(tile->isEnabled() && label->isEnabled() && menu->isEnabled());

        // The search window; returning runs the activation checks, which now
        // find an internet request.
        onModal([](QWidget *m) {
            QVERIFY(qobject_cast<TfrmPesqEmpresa *>(m));
            QCOMPARE(m->windowTitle(), QStringLiteral("Buscar Empresas"));
            // Runs while the search window is open, so the update is in place when OK returns and
            // the checks run.
            TestDb::exec(QStringLiteral("update servico set SITUACAO_CODIGO = 18 where SERVICO_CODIGO = 1"));
            get<QPushButton>(m, QStringLiteral("btnOK"))->click();
        });
        // Queued before the click, so it answers the question that appears on return.
        msgs.answerNo();
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(msgs.texts(),
                 QStringList {QStringLiteral("Solicitacao via internet encontrada. Deseja abrir?")});
        // Sets the row back, so the label's entry does not ask again; the count of 1 below depends
        // on this.
        TestDb::exec(QStringLiteral("update servico set SITUACAO_CODIGO = 7 where SERVICO_CODIGO = 1"));

        onModal([](QWidget *m) {
            QVERIFY(qobject_cast<TfrmPesqEmpresa *>(m));
            m->close();
        });
        // Closing the search without OK: the message count afterwards shows nothing new was asked.
        QTest::mouseClick(label, Qt::LeftButton);

        // The activity lookup without a caller tag: choosing writes nothing.
        onModal([](QWidget *m) {
            auto *d = qobject_cast<TfrmLocalizaAtividade *>(m);
            QVERIFY(d);
            QCOMPARE(d->tag(), QString());
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), QStringLiteral("POSTO"));
            QCOMPARE(d->zqLista.recordCount(), 1);
            get<QPushButton>(d, QStringLiteral("btnOK"))->click();
        });
        // The menu action opens the activity lookup; the handler chooses the single POSTO row.
        menu->trigger();
        QCOMPARE(msgs.texts().size(), 1);
        // No modal window may remain open after the entry returns.
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // "Calc Taxa Projeto": the project-analysis fee calculator.
        auto *calc = get<QPushButton>(&w, QStringLiteral("btnCalcTaxa"));
        QVERIFY(calc->isEnabled());
        onModal([](QWidget *m) {
            QCOMPARE(m->objectName(), QStringLiteral("frmCalcTaxas"));
            QTest::keyClicks(get<QLineEdit>(m, QStringLiteral("edtArea")), QStringLiteral("400"));
            // The fee is shown with a decimal comma.
            QCOMPARE(get<QLineEdit>(m, QStringLiteral("edtValor"))->text(), QStringLiteral("133,47"));
            m->close();
        });
        calc->click();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstEntradas test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_entradas.moc"
