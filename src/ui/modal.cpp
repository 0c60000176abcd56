#include "ui/modal.h"

#include <QDialog>

int execModal(QDialog *window)
{
    // exec() deletes a window marked so when its loop ends, and stops waiting
    // when the window was deleted meanwhile.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(true);
    return window->exec();
}
