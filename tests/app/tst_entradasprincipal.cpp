// Every entry of the main window that names a window opens it: the menus,
// the tiles and the calculator button, in the whole program.
#include "support/estfixture.h"

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "support/programa.h"
#include "support/scriptedmessages.h"
#include "ui/clicklabel.h"
#include "ui/guard.h"

#include <QAction>
#include <QPushButton>

#include <memory>

using namespace Est;

namespace {

// The database is prepared once for the whole case; each row builds its own program folder and
// main window over it.
const QString kDb = QStringLiteral("qzt_entradasprincipal");

} // namespace

// Data-driven: each row pairs an object name found in the main window with the class name of the
// modal window it must open.
class TstEntradasPrincipal : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        Programa::prepararBanco(kDb);
    }
    // A new ScriptedMessages per row keeps one row's messages out of the next row's checks.
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    // entrada is looked up by objectName on the main window; janela is compared with the
    // metaObject class name of the modal that appears. A picture and its label can share a window,
    // e.g. Image9 and Label2 both expect TfrmPesqPrefeitura.
    void everyEntryOpensItsWindow_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("janela");
        QTest::newRow("Carta de Anuencia") << "Paciente1"
                                           << "TfrmCadCartaAnuencia";
        QTest::newRow("Atividade") << "Atividade1"
                                   << "TfrmLocalizaAtividade";
        QTest::newRow("Boletos") << "Boletos1"
                                 << "TfrmPesqBoleto";
        QTest::newRow("Exigencias") << "Exigencias1"
                                    << "TfrmPesqExigencia";
        QTest::newRow("Exportar Bairros Repetidos") << "ExportarBairros1"
                                                    << "TfrmExpBairros";
        QTest::newRow("Exportar Ruas Repetidas") << "ExportarRuas1"
                                                 << "TfrmExpRua";
        QTest::newRow("Exportar CNPJs") << "ExportarCnpjs1"
                                        << "TfrmExpCnpj";
        QTest::newRow("Exportar Prefeitura") << "ExportarPrefeitura1"
                                             << "TfrmExpPrefeitura";
        QTest::newRow("Configuar Usuarios") << "ConfigurarUsuarios1"
                                            << "TfrmConfUsuario";
        QTest::newRow("city hall picture") << "Image9"
                                           << "TfrmPesqPrefeitura";
        QTest::newRow("Arq. Prefeitura") << "Label2"
                                         << "TfrmPesqPrefeitura";
        QTest::newRow("establishments picture") << "imgContribuinte"
                                                << "TfrmPesqEmpresa";
        QTest::newRow("Contribuinte") << "lbContribuinte"
                                      << "TfrmPesqEmpresa";
        QTest::newRow("services picture") << "imgServicos"
                                          << "TfrmPesqServico";
        QTest::newRow("Serviços/Inspeções") << "lbServicos"
                                            << "TfrmPesqServico";
        QTest::newRow("Calc Taxa Projeto") << "btnCalcTaxa"
                                           << "TfrmCalcTaxas";
    }
    void everyEntryOpensItsWindow()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, janela);
        // Folder and window are locals, so each row starts from a fresh window that is destroyed
        // at the end of the row.
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        Programa::entrar(w);
        // The login must be gone and no message shown before any entry is tried, so a later
        // failure points at the entry and not at the login.
        QTRY_VERIFY(!w.frmLogin()->isVisible());
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));

        QString aberta;
        // The handler is set before the entry is activated so it sees the window that activation
        // opens; it records the class name and closes the window so the test can go on.
        onModal([&aberta](QWidget *modal) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        });
        // Lookup order is QAction (menu items), then ClickLabel (tiles), then QPushButton. A
        // disabled action or tile fails the row instead of doing nothing.
        if (auto *acao = w.findChild<QAction *>(entrada)) {
            QVERIFY(acao->isEnabled());
            acao->trigger();
        } else if (auto *rotulo = w.findChild<ClickLabel *>(entrada)) {
            QVERIFY(rotulo->isEnabled());
            QTest::mouseClick(rotulo, Qt::LeftButton);
        } else {
            get<QPushButton>(&w, entrada)->click();
        }
        // For the row "Calc Taxa Projeto" aberta must become "TfrmCalcTaxas"; if no modal appears
        // aberta stays empty and the comparison fails after its wait.
        QTRY_COMPARE(aberta, janela);
        // Opening the window must not show any message either.
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstEntradasPrincipal test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_entradasprincipal.moc"
