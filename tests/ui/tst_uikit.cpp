/*
 * Qt Test suite for the UI kit. It covers the ScriptedMessages double that stands in for Msg and
 * MessageService, the guard that catches exceptions from signal handlers and from event delivery,
 * typing and paste filters for line edits, the highlighting of mandatory fields, and DateBox. init
 * gives every test slot a fresh double and cleanup destroys it, so a message left unread fails
 * that test. Doubles created inside a test stack on top of that one and hand the service back when
 * they go out of scope. main creates a GuardedApplication before qExec, so every test runs under
 * its event guard.
 */
#include "common/apperror.h"
#include "support/scriptedmessages.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/textboxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// QObject that throws AppError on a QEvent::User and hands every other event to the base handler;
// it lets a test make event delivery itself throw.
class Thrower : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw AppError(QStringLiteral("falha no evento"));
        return QObject::event(e);
    }
};
} // namespace

class TstUiKit : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    // A fresh double per test keeps messages from one test from being counted in the next.
    void init() { m_messages.reset(new ScriptedMessages); }
    // Destroying the double here is the point where anything the test left unread fails it.
    void cleanup() { m_messages.reset(); }

    void scriptedMessagesRecordAndAnswer()
    {
        ScriptedMessages msgs;
        // Answers are used in the order they were scripted: the first ask gets Yes and the second
        // gets No. The third finds none, is answered No and is counted as unexpected.
        msgs.answerYes();
        msgs.answerNo();
        Msg::show(QStringLiteral("um"));
        QVERIFY(Msg::ask(QStringLiteral("dois?")));
        QVERIFY(!Msg::ask(QStringLiteral("três?")));
        QVERIFY(!Msg::ask(QStringLiteral("sem resposta?")));
        Msg::warning(QStringLiteral("Erro - Aviso do Sistema"), QStringLiteral("quatro"));
        QCOMPARE(msgs.texts(), (QStringList {"um", "dois?", "três?", "sem resposta?", "quatro"}));
        // An ask made without a caption is recorded with the default caption "Atenção!".
        QCOMPARE(msgs.entries().at(1).caption, QStringLiteral("Atenção!"));
        QCOMPARE(msgs.entries().at(4).caption, QStringLiteral("Erro - Aviso do Sistema"));
        QCOMPARE(msgs.unexpectedQuestions(), 1);
    }

    // What the test read counts as checked; the rest is listed and, when the
    // double goes (or on verifyAllRead), fails the test. A question that found
    // no scripted answer stays listed until the test reads that count.
    void scriptedMessagesListWhatWasNotChecked_data()
    {
        // reading is a space-separated list of read calls to make; unchecked is the exact
        // unchecked() list expected afterwards, in recording order.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QStringList>("unchecked");
        const QString um = QStringLiteral("message \"um\"");
        const QString dois = QStringLiteral("error report \"dois\"");
        const QString tres = QStringLiteral("question \"três?\"");
        const QString quatro = QStringLiteral("question \"quatro?\"");
        // Until unexpectedQuestions() is read, the unanswered question is described with this
        // longer text. Once that count is read it is listed as a plain question, as in the
        // "unexpected questions only" row.
        const QString semResposta
            = QStringLiteral("question with no scripted answer (answered No) \"quatro?\"");
        const QString aviso = QStringLiteral("warning \"Aviso\": \"um\"");
        const QString salvar = QStringLiteral("save-file dialog \"Salvar\"");
        QTest::newRow("nothing read") << "" << QStringList {um, dois, tres, semResposta, aviso, salvar};
        QTest::newRow("texts") << "texts" << QStringList {semResposta};
        QTest::newRow("entries") << "entries" << QStringList {semResposta};
        QTest::newRow("take") << "take" << QStringList {semResposta};
        // texts() marks every entry as read and reading the count clears the unanswered flag, so
        // nothing is left.
        QTest::newRow("texts and unexpected questions") << "texts unexpected" << QStringList {};
        QTest::newRow("unexpected questions only")
            << "unexpected" << QStringList {um, dois, tres, quatro, aviso, salvar};
        // texts(Kind::Error) marks only the one error entry as read.
        QTest::newRow("texts of one kind") << "errors" << QStringList {um, tres, semResposta, aviso, salvar};
        // contains("um") marks both entries whose text is "um": the message and the warning.
        QTest::newRow("contains: every entry with the text")
            << "contains" << QStringList {dois, tres, semResposta, salvar};
        // last() marks only the final entry, the save-file dialog.
        QTest::newRow("last") << "last" << QStringList {um, dois, tres, semResposta, aviso};
    }
    void scriptedMessagesListWhatWasNotChecked()
    {
        QFETCH(QString, reading);
        QFETCH(QStringList, unchecked);
        ScriptedMessages msgs;
        msgs.answerYes();
        Msg::show(QStringLiteral("um"));
        Msg::error(QStringLiteral("dois"));
        QVERIFY(Msg::ask(QStringLiteral("três?")));
        QVERIFY(!Msg::ask(QStringLiteral("quatro?")));
        Msg::warning(QStringLiteral("Aviso"), QStringLiteral("um"));
        // With no file name scripted, the dialog returns an empty string, and the entry's text is
        // "" (see the take() row).
        QVERIFY(MessageService::instance().saveFileName(QStringLiteral("Salvar"), {}, {}).isEmpty());

        // SkipEmptyParts makes the empty "nothing read" row perform no reads at all.
        for (const QString &how : reading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (how == QLatin1String("texts"))
                msgs.texts();
            else if (how == QLatin1String("entries"))
                msgs.entries();
            else if (how == QLatin1String("take"))
                QCOMPARE(msgs.take(), (QStringList {"um", "dois", "três?", "quatro?", "um", ""}));
            else if (how == QLatin1String("unexpected"))
                QCOMPARE(msgs.unexpectedQuestions(), 1);
            else if (how == QLatin1String("errors"))
                QCOMPARE(msgs.texts(ScriptedMessages::Kind::Error), QStringList {"dois"});
            else if (how == QLatin1String("contains"))
                QVERIFY(msgs.contains(QStringLiteral("um")));
            else if (how == QLatin1String("last"))
                QCOMPARE(msgs.last(), QString());
        }
        QCOMPARE(msgs.unchecked(), unchecked);

        // What stays unchecked fails the test, once.
        if (!unchecked.isEmpty())
            QEXPECT_FAIL("", "what the test left unchecked fails it", Continue);
        QCOMPARE(msgs.verifyAllRead(), unchecked.isEmpty());
        // verifyAllRead empties the list, so destroying msgs does not report the same entries a
        // second time.
        QVERIFY(msgs.unchecked().isEmpty());
    }

    // A double made inside another hands the service back to it when it goes.
    void scriptedMessagesNest()
    {
        ScriptedMessages outer;
        {
            // While inner exists it takes the service over from outer.
            ScriptedMessages inner;
            Msg::show(QStringLiteral("dentro"));
            QCOMPARE(inner.take(), QStringList {"dentro"});
            // take() empties what it returns, so a second call finds nothing.
            QVERIFY(inner.take().isEmpty());
        }
        Msg::show(QStringLiteral("fora"));
        QCOMPARE(outer.take(), QStringList {"fora"});
        // The fixture's double saw nothing, because outer intercepted the message.
        QVERIFY(m_messages->texts().isEmpty());
    }

    void guardReportsAndGoesOn()
    {
        ScriptedMessages msgs;
        QPushButton button;
        int clicks = 0;
        // The handler is connected through the guard. Each throw is caught there, so the
        // connection survives and later clicks still run it.
        onSignal(&button, &QPushButton::clicked, &button, [&] {
            ++clicks;
            if (clicks == 1)
                throw DbError(QStringLiteral("Lost connection to server during query"));
            // Abort is caught without a message, so only two errors are recorded.
            if (clicks == 2)
                throw Abort();
            // The what() text of a std::exception becomes the message text.
            throw std::runtime_error("ação inválida");
        });
        button.click();
        button.click();
        button.click();
        QCOMPARE(clicks, 3);
        QCOMPARE(msgs.texts(ScriptedMessages::Kind::Error),
                 (QStringList {"Lost connection to server during query", "ação inválida"}));
    }

    void applicationNotifyIsTheLastNet()
    {
        ScriptedMessages msgs;
        Thrower t;
        QEvent e(QEvent::User);
        // The exception stops Thrower::event. The application's guard reports its text and the
        // event counts as not handled.
        QVERIFY(!QCoreApplication::sendEvent(&t, &e));
        QCOMPARE(msgs.last(), QStringLiteral("falha no evento"));
    }

    void typingRules_data()
    {
        // rule 0 is upper case, 1 is digits only, 2 is digits and comma.
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("upper") << 0 << "rua 7, qd. b"
                               << "RUA 7, QD. B";
        QTest::newRow("digits") << 1 << "12.345-6a7"
                                << "1234567";
        // Dot, blanks and "m" are dropped, while the comma and the final "2" are kept: "1.250,5
        // m2" becomes "1250,52".
        QTest::newRow("area") << 2 << "1.250,5 m2"
                              << "1250,52";
    }
    void typingRules()
    {
        QFETCH(int, rule);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit edit;
        if (rule == 0)
            makeUpperCase(&edit);
        else if (rule == 1)
            makeDigitsOnly(&edit);
        else
            makeDigitsAndComma(&edit);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        // Backspace removes one shown character, which proves the filtered characters never
        // entered the text.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), shown.chopped(1));
    }

    // A text pasted with line breaks, tabs or other control characters stays
    // on one line: each such character becomes a blank.
    void pastedTextStaysOnOneLine_data()
    {
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("mostrado");
        // "\r\n" is two control characters, so it becomes two blanks.
        QTest::newRow("line breaks") << true << "padaria\r\npao bom"
                                     << "PADARIA  PAO BOM";
        QTest::newRow("tab and nul") << true << QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")
                                     << "A B C";
        QTest::newRow("next line and separators")
            << false << QString::fromUtf16(u"x\u0085y\u2028z\u2029w\u007fv") << "x y z w v";
        QTest::newRow("plain") << false << "Rua 7"
                               << "Rua 7";
    }
    void pastedTextStaysOnOneLine()
    {
        QFETCH(bool, maiusculas);
        QFETCH(QString, colado);
        QFETCH(QString, mostrado);
        QLineEdit edit;
        // The rows with upper case on show that makeUpperCase also applies the single-line rule.
        if (maiusculas)
            makeUpperCase(&edit);
        else
            makeSingleLine(&edit);
        edit.insert(colado);
        QCOMPARE(edit.text(), mostrado);
    }

    // A mandatory drop-down is yellow, but its open list keeps the usual
    // colours: the highlighted item stays readable.
    void mandatoryDropDownKeepsItsListReadable()
    {
        QComboBox combo;
        combo.addItems({QStringLiteral("EM ATIVIDADE"), QStringLiteral("EM BAIXA"), QStringLiteral("MEI")});
        destacarObrigatorio(&combo);
        combo.resize(200, 24);
        combo.show();
        const QImage caixa = combo.grab().toImage();
        // Yellow (the style shades a drop-down's face a little).
        const QColor face(caixa.pixel(140, 12));
        QVERIFY2(face.red() > 230 && face.green() > 230 && face.blue() < 200, qPrintable(face.name()));

        combo.showPopup();
        QAbstractItemView *lista = combo.view();
        lista->setCurrentIndex(lista->model()->index(1, 0));
        const QImage aberta = lista->viewport()->grab().toImage();
        const QRect item = lista->visualRect(lista->model()->index(1, 0));
        // The sample is taken near the right edge of the highlighted row, away from the item text.
        const QColor destaque(aberta.pixel(aberta.width() - 8, item.center().y()));

        QCOMPARE(destaque, lista->palette().color(QPalette::Highlight));
        const QRect outro = lista->visualRect(lista->model()->index(2, 0));
        QVERIFY(QColor(aberta.pixel(aberta.width() - 8, outro.center().y())) != QColor(0xff, 0xff, 0x80));
        combo.hidePopup();
    }

    // A mandatory box that takes no input now (disabled: no record being
    // entered) is grey like any other, not yellow; enabled again it is
    // yellow again.
    void mandatoryBoxGreyWhileDisabled_data()
    {
        QTest::addColumn<bool>("lista");
        QTest::newRow("text box") << false;
        QTest::newRow("drop-down") << true;
    }
    void mandatoryBoxGreyWhileDisabled()
    {
        QFETCH(bool, lista);
        QWidget janela;
        // The box sits inside a window so its grey can be compared with the window's own colour.
        QWidget *caixa = lista ? static_cast<QWidget *>(new QComboBox(&janela)) : new QLineEdit(&janela);
        destacarObrigatorio(caixa, true);
        caixa->setGeometry(10, 10, 200, 24);
        janela.resize(220, 44);
        janela.show();
        // Grabbing before the window is exposed could capture an unpainted widget.
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Same yellow threshold as in the drop-down test above.
        const auto amarela = [caixa] {
            const QColor face(caixa->grab().toImage().pixel(140, 12));
            return face.red() > 230 && face.green() > 230 && face.blue() < 200;
        };
        QVERIFY(amarela());
        caixa->setEnabled(false);
        QVERIFY(!amarela());
        // Only the text box is checked against the window colour; for the drop-down the test
        // checks only that it is not yellow.
        if (!lista)
            QCOMPARE(QColor(caixa->grab().toImage().pixel(140, 12)),
                     janela.palette().color(QPalette::Window));
        caixa->setEnabled(true);
        QVERIFY(amarela());
    }

    void upperCaseAccents()
    {
        QLineEdit edit;
        makeUpperCase(&edit);
        // Each character is sent as event text with Key_unknown, so accented letters arrive
        // without a key code. Upper-casing keeps the accents: ç becomes Ç and ã becomes Ã.
        for (QChar ch : QStringLiteral("ação"))
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCOMPARE(edit.text(), QStringLiteral("AÇÃO"));
    }

    void dateBox()
    {
        DateBox box;
        // A new box starts blank and gives a null date.
        QVERIFY(box.isBlank());
        QVERIFY(box.date().isNull());
        // Eight digits are read as day, month and year: "07032026" becomes 7 March 2026.
        QTest::keyClicks(&box, QStringLiteral("07032026"));
        QCOMPARE(box.date(), QDate(2026, 3, 7));
        box.setText(QStringLiteral("31/02/2026"));
        // A day that does not exist, 31 February, makes date() throw ConversionError instead of
        // returning a null date.
        QVERIFY_THROWS_EXCEPTION(ConversionError, box.date());
    }
};

int main(int argc, char **argv)
{
    // The guarded application must exist before qExec and before any widget, so that event
    // delivery in every test runs under its guard.
    GuardedApplication app(argc, argv);
    TstUiKit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_uikit.moc"
