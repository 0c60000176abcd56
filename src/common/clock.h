#pragma once

#include <QDate>
#include <QDateTime>

// The program's notion of "now". Windows and rules ask the installed clock, so
// tests can fix the date with FixedClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    // Now in whole seconds, as the database's DATETIME columns keep it: a
    // stamp written and then looked up again by equality must have no
    // milliseconds of its own.
    QDateTime nowInSeconds() const
    {
        QDateTime agora = now();
        const QTime t = agora.time();
        agora.setTime(QTime(t.hour(), t.minute(), t.second()));
        return agora;
    }

    static const Clock &instance();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(const Clock *clock);
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) { }
    QDateTime now() const override { return m_at; }
    void set(const QDateTime &at) { m_at = at; }

private:
    QDateTime m_at;
};
