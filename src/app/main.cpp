#include "app/translations.h"
#include "app/unitPrincipal.h"
#include "ui/guard.h"
#include "ui/messageservice.h"

#include <QLocale>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sgcbm"));
    // Not the application's display name: the platform would append it to
    // every window's caption.
    MessageService::setCaption(QStringLiteral("Sistema de Gerenciamento - CBM-QZ"));
    QApplication::setApplicationVersion(TfrmPrincipal::kVersao);
    // Dates, numbers and dialogs in the section's regional format.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's own buttons and dialogs in Portuguese too.
    installTranslations(QCoreApplication::applicationDirPath());

    TfrmPrincipal principal(QCoreApplication::applicationDirPath());
    if (principal.ended())
        return 1;
    principal.showMaximized();
    return app.exec();
}
