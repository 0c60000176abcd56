/*
 * Keyboard and focus hooks built from event filters that are owned by the widget they serve. Each
 * hook dies with that widget. The arrow filter watches the whole application and acts only on key
 * presses in its window, moving the query's current row. The other two watch one control: one
 * turns any ordinary key into an "open" call, and one runs a handler on a focus change or mouse
 * press. Handlers run under runGuarded, so an exception is reported and the event flow goes on.
 */
#include "ui/keyboard.h"

#include "db/query.h"
#include "ui/guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

class ArrowKeys : public QObject
{
public:
    ArrowKeys(QWidget *window, Query *query, std::function<bool()> active)
        : QObject(window), m_window(window), m_query(query), m_active(std::move(active))
    {
        // Installed on the application rather than the window, so it sees key presses of every
        // child control before they do.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window and query are held by QPointer, so once either is gone the filter lets every
        // event through.
        if (event->type() != QEvent::KeyPress || !m_window || !m_query || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
            return false;
        // Any modifier except the keypad flag lets the key through, so Shift+Down still selects
        // text in a box.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Other windows, dialogs opened over this one included, keep their own arrow keys.
        if (static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        if (m_active && !m_active())
            return false;
        const bool down = key->key() == Qt::Key_Down;
        // The key is consumed even when the query is inactive or the move throws, so the focused
        // control never also acts on it.
        runGuarded([this, down] {
            if (!m_query->isActive())
                return;
            if (down)
                m_query->next();
            else
                m_query->prior();
        });
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<Query> m_query;
    std::function<bool()> m_active;
};

class AnyKey : public QObject
{
public:
    AnyKey(QLineEdit *box, std::function<void()> open) : QObject(box), m_open(std::move(open))
    {
        box->installEventFilter(this);
    }

protected:
    // Filters only its own box, so the watched object is not checked.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        // Tab and Shift+Tab still move the focus, Esc still reaches the dialog, and a modifier
        // pressed alone does not open anything.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock: return false;
        default: break;
        }
        // Every other key, printable or not, opens, and returning true keeps it out of the
        // read-only box.
        runGuarded(m_open);
        return true;
    }

private:
    std::function<void()> m_open;
};

// Runs a handler when a control gains or loses the focus (not when the
// window itself comes back or goes, nor for a popup), or is clicked.
class FocusHandler : public QObject
{
public:
    // Parented to the control, so the filter and its handler are deleted with it.
    FocusHandler(QWidget *control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), m_type(type), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != m_type)
            return false;
        if (m_type == QEvent::FocusIn || m_type == QEvent::FocusOut) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            // Focus won or lost only because the window, a popup or the menu bar changed hands is
            // not a move between controls.
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
            case Qt::MenuBarFocusReason: return false;
            default: break;
            }
        }
        runGuarded(m_handler);
        // Always false: the control still gets the event after the handler has run.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

void arrowsMoveList(QWidget *window, Query *query, std::function<bool()> active)
{
    // The filter's parent is the window, so nothing here has to delete it.
    new ArrowKeys(window, query, std::move(active));
}

void openOnAnyKey(QLineEdit *box, std::function<void()> open)
{
    // Read-only keeps typed text out of the box, while the filter still receives the keys.
    box->setReadOnly(true);
    // Show a long name from its beginning.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
    new AnyKey(box, std::move(open));
}

void onLeave(QWidget *control, std::function<void()> left)
{
    new FocusHandler(control, QEvent::FocusOut, std::move(left));
}

void onEnter(QWidget *control, std::function<void()> entered)
{
    new FocusHandler(control, QEvent::FocusIn, std::move(entered));
}

void onPress(QWidget *control, std::function<void()> pressed)
{
    new FocusHandler(control, QEvent::MouseButtonPress, std::move(pressed));
}
