#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Answering the windows a test opens modally: the caller arranges what is
// done to the window, then does what opens it (exec() returns only once the
// window has closed).

// Runs `fn` on the next modal window once it is up. `fn` must close the
// window (a failed check in it returns early: let it close the window
// first, or check after the opening call). Nothing waits meanwhile: a timer
// looks for the window while the test goes on, so the window may come from
// deep inside what the test calls (a report built before its preview opens).
// When no modal window appears within three seconds the test program stops,
// rather than waiting for ever on a window nobody closes.
inline void onModal(std::function<void(QWidget *)> fn)
{
    auto *poll = new QTimer(qApp);
    QElapsedTimer started;
    started.start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, fn, started] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (started.hasExpired(3000))
                qFatal("no modal window appeared");
            return;
        }
        poll->stop();
        poll->deleteLater();
        fn(modal);
    });
    poll->start(10);
}

// While it lives, runs `fn` on every modal window that comes up, for the
// windows that may open or not (a test that checks that none opens, or
// counts them). `fn` must close the window.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> fn)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, fn] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            fn(modal);
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};
