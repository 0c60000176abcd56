// The project-analysis fee calculator: the fee follows the area as it is typed.

#include "services/unitCalcTaxas.h"
#include "support/scriptedmessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstCalcTaxas : public QObject
{
    Q_OBJECT

    ScriptedMessages *m_messages = nullptr;

private Q_SLOTS:
    void init() { m_messages = new ScriptedMessages; }
    void cleanup()
    {
        delete m_messages;
        m_messages = nullptr;
    }

    // Each row pairs the keys typed with the fee text expected. The rows fit 0,20 per unit of
    // area: 376 to 377 adds 0,20 (128,67 to 128,87), 400 to 1000 adds 600 × 0,20 = 120,00 (133,47
    // to 253,47), and 400,5 adds 0,10 over 400. "4a0.0" gives the fee of "400", so the letter and
    // the point never reach the box.
    void feeFollowsTheTypedArea_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("400") << "400"
                             << "133,47";
        QTest::newRow("376") << "376"
                             << "128,67";
        QTest::newRow("377") << "377"
                             << "128,87";
        QTest::newRow("1000") << "1000"
                              << "253,47";
        QTest::newRow("decimal comma") << "400,5"
                                       << "133,57";
        QTest::newRow("letters and points refused") << "4a0.0"
                                                    << "133,47";
    }

    void feeFollowsTheTypedArea()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TfrmCalcTaxas w;
        w.show();
        // Before any key the fee box shows its own object name as text, so a computed fee must
        // replace it.
        QCOMPARE(w.windowTitle(), QStringLiteral("frmCalcTaxas"));
        auto *area = w.findChild<QLineEdit *>(QStringLiteral("edtArea"));
        auto *valor = w.findChild<QLineEdit *>(QStringLiteral("edtValor"));
        QCOMPARE(valor->text(), QStringLiteral("edtValor"));
        // keyClicks sends one event per character, so the fee is worked out after every keystroke
        // and only the last result is compared.
        QTest::keyClicks(area, typed);
        QCOMPARE(valor->text(), shown);
        // A valid area raises no message at all.
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // Emptying the box says so at once, since every change works the fee out.
    void emptyAreaAsksForIt()
    {
        TfrmCalcTaxas w;
        w.show();
        auto *area = w.findChild<QLineEdit *>(QStringLiteral("edtArea"));
        QTest::keyClicks(area, QStringLiteral("4"));
        // Backspace empties the area through an ordinary text change, and that change is what
        // raises the empty-area message.
        QTest::keyClick(area, Qt::Key_Backspace);
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtValor"))->text(), QString());
        QCOMPARE(m_messages->texts(), QStringList {QStringLiteral("Defina a Area")});
        // The button repeats the same check and adds a second identical message rather than
        // replacing the first.
        w.findChild<QPushButton *>(QStringLiteral("btnCalcular"))->click();
        QCOMPARE(m_messages->texts(),
                 (QStringList {QStringLiteral("Defina a Area"), QStringLiteral("Defina a Area")}));
    }
};

QTEST_MAIN(TstCalcTaxas)
#include "tst_calctaxas.moc"
