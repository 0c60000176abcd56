#pragma once

#include "ui/messageservice.h"

#include <QList>
#include <QQueue>
#include <QtTest/qtestcase.h>

#include <functional>
#include <source_location>

// Test double of the message service: records every text shown, answers
// questions and file dialogs from a script, never opens a window. Installs
// itself on construction; when destroyed it gives the service back to the
// double created before it that is still alive, or to the default one.
//
// Everything shown must be checked by the test: an entry counts as checked
// once the test has read it (texts(), texts(kind), entries(), last(),
// contains(), take()), and a question with no scripted answer once the test
// has read unexpectedQuestions(). When the double is destroyed, or on
// verifyAllRead(), anything left unchecked fails the running Qt Test
// function with a list of it. It lives in the test support (qz_test_messages),
// which the program never links.
class ScriptedMessages : public MessageService
{
public:
    enum class Kind { Message, Warning, Question, Error, OpenFile, SaveFile };
    struct Entry
    {
        Kind kind;
        QString caption;
        QString text;
    };

    // `where` names the double in its failure report.
    explicit ScriptedMessages(std::source_location where = std::source_location::current())
        : ScriptedMessages(where, &reportToQtTest)
    { }
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    // Answers for the next questions, in order. With none left a question is
    // answered No and counted in unexpectedQuestions().
    void answer(bool yes) { m_answers.enqueue(yes); }
    void answerYes() { answer(true); }
    void answerNo() { answer(false); }
    // File names for the next file dialogs ("" = cancelled).
    void answerFile(const QString &path) { m_files.enqueue(path); }
    // Called whenever something is shown (a test can act on a box's text).
    void onShown(std::function<void(const Entry &)> hook) { m_hook = std::move(hook); }

    // Reading: each of these checks what it returns.
    const QList<Entry> &entries() const;
    QStringList texts() const;
    QStringList texts(Kind kind) const;
    // The last text shown; empty when nothing was.
    QString last() const;
    // Checks every entry with this text.
    bool contains(const QString &text) const;
    // The texts of the entries not checked yet, in order; they are checked now.
    QStringList take();
    // Questions that found no scripted answer (answered No).
    int unexpectedQuestions() const;

    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

    // What is still unchecked, one line each; reading it checks nothing.
    QStringList unchecked() const;
    // Every text shown, for a failure message; reading it checks nothing.
    QString describe() const;
    // Fails the running test when something is unchecked (then counts it as
    // checked, so that it is reported once). True when nothing was.
    bool verifyAllRead();
    // Forgets what was shown and scripted; what was not checked fails first.
    void clear();

    void message(const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    bool question(const QString &text) override;
    void error(const QString &text) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;

private:
    using Reporter = void (*)(const QByteArray &report, const std::source_location &where);
    ScriptedMessages(std::source_location where, Reporter reporter);

    // Fails the running test function; outside one (or when it has failed
    // already) the report is only printed.
    static void reportToQtTest(const QByteArray &report, const std::source_location &where)
    {
        if (!QTest::currentTestFunction())
            qWarning("%s", report.constData());
        else if (QTest::currentTestFailed())
            qWarning("also %s", report.constData());
        else
            QTest::qVerify(false, "every message checked", report.constData(), where.file_name(),
                           static_cast<int>(where.line()));
    }

    void record(Kind kind, const QString &caption, const QString &text);
    void markAll() const;

    std::source_location m_where;
    Reporter m_reporter;
    QList<Entry> m_entries;
    mutable QList<bool> m_checked; // one per entry
    QList<qsizetype> m_unanswered; // entries of questions with no scripted answer
    mutable qsizetype m_unansweredSeen = 0;
    QQueue<bool> m_answers;
    QQueue<QString> m_files;
    std::function<void(const Entry &)> m_hook;
};
