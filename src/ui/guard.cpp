/*
 * Keeps exceptions inside event handling: runGuarded runs one handler and turns a failure into the
 * standard error report. GuardedApplication sends every event dispatch through it and installs
 * reportSearchError as the queries' default search error handler.
 */
#include "ui/guard.h"

#include "common/apperror.h"
#include "db/query.h"
#include "ui/messageservice.h"

bool runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const Abort &) {
    } catch (const std::exception &e) {
        Msg::error(exceptionText(e));
    } catch (...) {
        Msg::error(QStringLiteral("Ocorreu um erro inesperado."));
    }
    return false;
}

void reportSearchError(const DbError &error)
{
    Msg::error(exceptionText(error));
}

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    Query::setDefaultSearchErrorHandler(reportSearchError);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the dispatch threw, so the event counts as not handled.
    bool result = false;
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
