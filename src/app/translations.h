#pragma once

#include <QString>

// Qt's own texts (standard buttons, file and print dialogs) in Brazilian
// Portuguese. The translation is looked for in the program's folder first (an
// installation on Windows carries qtbase_pt_BR.qm beside the program), then in
// Qt's translations folder. Returns the file loaded, empty when neither has a
// usable one (Qt's texts then stay in English). Call before the first window;
// calling again replaces the translation installed before.
QString installTranslations(const QString &programFolder);
