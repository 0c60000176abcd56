/*
 * Checks that installTranslations loads Qt's Brazilian Portuguese base translation for a given
 * program folder. It takes the copy in that folder when the copy loads, and Qt's translations
 * folder otherwise. It also checks that message boxes and button boxes then show Portuguese button
 * texts. initTestCase skips every test when Qt's file is absent and confirms that nothing is
 * translated yet. init and cleanup give each test a fresh ScriptedMessages double, and results are
 * read from the returned path and from the translated texts.
 */
#include "app/translations.h"
#include "support/scriptedmessages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString qtFile()
{
    // The same file name is written beside the program in programFolderFirst, so both places offer
    // a file of one name.
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_pt_BR.qm"));
}

QString yes()
{
    // Looks the text up in the QPlatformTheme context, where Qt translates its standard Yes
    // button; it reads "&Yes" until a translation is installed.
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(qtFile()))
            QSKIP("Qt's Portuguese translation is not installed (qt6-translations-l10n)");
        // Nothing is translated before the program installs the translation.
        QCOMPARE(yes(), QStringLiteral("&Yes"));
    }
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    // The program's folder first (a Windows installation), Qt's folder when
    // the program's has no usable file.
    void programFolderFirst_data()
    {
        // An empty array writes no file, which leaves the program folder empty.
        QTest::addColumn<QByteArray>("besideProgram"); // "" no file there
        QTest::addColumn<bool>("fromProgramFolder");
        QFile qm(qtFile());
        QVERIFY(qm.open(QIODevice::ReadOnly));
        QTest::newRow("nothing beside the program") << QByteArray() << false;
        // A copy of Qt's own file, so the program folder holds a valid translation.
        QTest::newRow("carried beside the program") << qm.readAll() << true;
        // A file is present but is not a translation, so loading must fall back to Qt's folder.
        QTest::newRow("damaged file beside the program") << QByteArray("não é uma tradução") << false;
    }
    void programFolderFirst()
    {
        QFETCH(QByteArray, besideProgram);
        QFETCH(bool, fromProgramFolder);
        QTemporaryDir program;
        if (!besideProgram.isEmpty()) {
            QFile f(program.filePath(QStringLiteral("qtbase_pt_BR.qm")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(besideProgram);
        }
        // installTranslations answers with the path of the file it loaded; both expected paths go
        // through QDir::cleanPath before comparing.
        const QString loaded = installTranslations(program.path());
        QCOMPARE(loaded,
                 fromProgramFolder ? QDir::cleanPath(program.filePath(QStringLiteral("qtbase_pt_BR.qm")))
                                   : QDir::cleanPath(qtFile()));
        // Every row ends translated, whichever folder supplied the file.
        QCOMPARE(yes(), QStringLiteral("&Sim"));
    }

    // What the operator sees: the standard buttons of message boxes and dialogs.
    void standardButtonsReadPortuguese()
    {
        QTemporaryDir program;
        // An empty program folder makes Qt's folder supply the file; an empty result would mean
        // nothing was loaded.
        QVERIFY(!installTranslations(program.path()).isEmpty());
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));
    }
};

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
