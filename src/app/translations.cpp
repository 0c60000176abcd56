/*
 * Keeps at most one Qt base translator installed: each call drops the previous one, then installs
 * the first file, from the program folder or Qt's translations folder, that loads with messages.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace {

const QString kQtBase = QStringLiteral("qtbase_pt_BR");

QPointer<QTranslator> installed;

} // namespace

QString installTranslations(const QString &programFolder)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QStringList folders {programFolder, QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        // A candidate that fails is freed by the unique_ptr when its iteration ends; only an
        // installed one is released.
        auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
        if (!translator->load(kQtBase, folder) || translator->isEmpty())
            continue;
        QCoreApplication::installTranslator(translator.get());
        installed = translator.release();
        return QDir::cleanPath(installed->filePath());
    }
    return {};
}
