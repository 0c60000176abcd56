/*
 * Records what the program shows through the message service, answers its questions and file
 * dialogs from queues, and tracks for each entry whether the test has read it. The live doubles
 * form a stack: each constructor pushes and installs itself, and each destructor verifies, removes
 * itself and, if it was the installed service, hands over to the newest double left. Readers mark
 * entries in the mutable m_checked, which record() keeps parallel to m_entries; unchecked() and
 * verifyAllRead() turn whatever is left into one report.
 */
#include "support/scriptedmessages.h"

#include <algorithm>
#include <vector>

namespace {

// The doubles alive, oldest first: the newest one is the service in use.
std::vector<ScriptedMessages *> &liveDoubles()
{
    static std::vector<ScriptedMessages *> doubles;
    return doubles;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString describeEntry(const ScriptedMessages::Entry &e)
{
    using Kind = ScriptedMessages::Kind;
    switch (e.kind) {
    case Kind::Message: return QStringLiteral("message ") + quoted(e.text);
    case Kind::Warning:
        return QStringLiteral("warning ") + quoted(e.caption) + QStringLiteral(": ") + quoted(e.text);
    case Kind::Question: return QStringLiteral("question ") + quoted(e.text);
    case Kind::Error: return QStringLiteral("error report ") + quoted(e.text);
    case Kind::OpenFile: return QStringLiteral("open-file dialog ") + quoted(e.caption);
    case Kind::SaveFile: return QStringLiteral("save-file dialog ") + quoted(e.caption);
    }
    return {};
}

} // namespace

ScriptedMessages::ScriptedMessages(std::source_location where, Reporter reporter)
    : m_where(where), m_reporter(reporter)
{
    // Pushed before install, so back() is this double from the moment it is the service.
    liveDoubles().push_back(this);
    MessageService::install(this);
}

ScriptedMessages::~ScriptedMessages()
{
    // Runs first, while this double is still on the stack and installed, so the report names its
    // own construction site.
    verifyAllRead();
    auto &doubles = liveDoubles();
    // Erase-remove also drops a double from the middle when doubles die out of order.
    doubles.erase(std::remove(doubles.begin(), doubles.end(), this), doubles.end());
    // Only the installed double hands over: destroying an older one while a newer one is in use
    // leaves the service alone, and with none left nullptr is installed.
    if (&MessageService::instance() == this)
        MessageService::install(doubles.empty() ? nullptr : doubles.back());
}

void ScriptedMessages::markAll() const
{
    std::fill(m_checked.begin(), m_checked.end(), true);
}

const QList<ScriptedMessages::Entry> &ScriptedMessages::entries() const
{
    markAll();
    return m_entries;
}

QStringList ScriptedMessages::texts() const
{
    markAll();
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out;
}

QStringList ScriptedMessages::texts(Kind kind) const
{
    QStringList out;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).kind == kind) {
            out << m_entries.at(i).text;
            // Only entries of this kind are marked; the others stay unchecked.
            m_checked[i] = true;
        }
    }
    return out;
}

QString ScriptedMessages::last() const
{
    if (m_entries.isEmpty())
        return {};
    // Marks just the newest entry; earlier ones still need reading.
    m_checked.last() = true;
    return m_entries.last().text;
}

bool ScriptedMessages::contains(const QString &text) const
{
    bool found = false;
    // Does not stop at the first match, so a text shown twice is checked twice in one call.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).text == text) {
            m_checked[i] = true;
            found = true;
        }
    }
    return found;
}

QStringList ScriptedMessages::take()
{
    QStringList out;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_checked.at(i)) {
            out << m_entries.at(i).text;
            m_checked[i] = true;
        }
    }
    return out;
}

int ScriptedMessages::unexpectedQuestions() const
{
    // Acknowledges the unanswered questions counted so far; one asked later is still reported by
    // unchecked().
    m_unansweredSeen = m_unanswered.size();
    return static_cast<int>(m_unanswered.size());
}

QStringList ScriptedMessages::unchecked() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // indexOf gives the question's place in m_unanswered, or -1 when the entry found a
        // scripted answer or is not a question. With m_unanswered {1, 4} and m_unansweredSeen 1,
        // entry 4 (place 1) is reported as unanswered even if its text was read, while entries 1
        // and 0 (places 0 and -1) are reported only when unchecked.
        const qsizetype unanswered = m_unanswered.indexOf(i);
        if (unanswered >= m_unansweredSeen)
            out << QStringLiteral("question with no scripted answer (answered No) ")
                    + quoted(m_entries.at(i).text);
        else if (!m_checked.at(i))
            out << describeEntry(m_entries.at(i));
    }
    return out;
}

QString ScriptedMessages::describe() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out.join(QStringLiteral(" | "));
}

bool ScriptedMessages::verifyAllRead()
{
    const QStringList open = unchecked();
    if (open.isEmpty())
        return true;
    // Marks everything as read and acknowledges every unanswered question, so the destructor or a
    // later clear() does not report the same items again.
    markAll();
    m_unansweredSeen = m_unanswered.size();

    const QString report
        = QStringLiteral("shown and not checked by the test (ScriptedMessages of %1:%2):\n    %3")
              .arg(QString::fromUtf8(m_where.file_name()))
              .arg(m_where.line())
              .arg(open.join(QStringLiteral("\n    ")));
    m_reporter(report.toUtf8(), m_where);
    return false;
}

void ScriptedMessages::clear()
{
    verifyAllRead();
    m_entries.clear();
    m_checked.clear();
    m_unanswered.clear();
    m_unansweredSeen = 0;
    // Scripted answers and file names still queued are dropped without any report.
    m_answers.clear();
    m_files.clear();
}

void ScriptedMessages::record(Kind kind, const QString &caption, const QString &text)
{
    m_entries.append({kind, caption, text});
    // Appended together with the entry, so m_checked keeps one flag for each entry at the same
    // index.
    m_checked.append(false);
    // Called after the append, so the hook can already read the entry through the readers.
    if (m_hook)
        m_hook(m_entries.last());
}

void ScriptedMessages::message(const QString &text)
{
    record(Kind::Message, {}, text);
}

void ScriptedMessages::warning(const QString &caption, const QString &text)
{
    record(Kind::Warning, caption, text);
}

bool ScriptedMessages::question(const QString &text)
{
    // The index the new entry is about to take, kept for m_unanswered.
    const qsizetype shown = m_entries.size();
    record(Kind::Question, kQuestionCaption, text);
    if (m_answers.isEmpty()) {
        m_unanswered.append(shown);
        return false;
    }
    return m_answers.dequeue();
}

void ScriptedMessages::error(const QString &text)
{
    record(Kind::Error, {}, text);
}

QString ScriptedMessages::openFileName(const QString &caption, const QString &, const QString &)
{
    record(Kind::OpenFile, caption, {});
    // An empty queue gives an empty name, the same as a scripted cancel; dir and filter are
    // ignored.
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedMessages::saveFileName(const QString &caption, const QString &, const QString &)
{
    record(Kind::SaveFile, caption, {});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}
