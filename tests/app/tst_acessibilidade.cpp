// Every box a window offers the operator has a name that screen readers
// read: its caption (a label that is its buddy) or the name of the check box
// that turns it on.
#include "establishments/unitPesqEmpresa.h"
#include "services/unitPesqExigencia.h"
#include "shell/shell.h"
#include "support/acessivel.h"
#include "support/scriptedmessages.h"
#include "support/testdb.h"
#include "tools/unitPesqPrefeitura.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Fabrica = std::function<QWidget *()>;

} // namespace

Q_DECLARE_METATYPE(Fabrica)

class TstAcessibilidade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_acessibilidade"));
    }

    void everyBoxHasAName_data()
    {
        QTest::addColumn<Fabrica>("fabrica");
        QTest::newRow("establishment search") << Fabrica([] { return new TfrmPesqEmpresa; });
        QTest::newRow("requirement search") << Fabrica([] { return new TfrmPesqExigencia; });
        QTest::newRow("city hall list") << Fabrica([] { return new TfrmPesqPrefeitura; });
    }
    void everyBoxHasAName()
    {
        QFETCH(Fabrica, fabrica);
        ScriptedMessages msgs;
        BasicShell shell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
        std::unique_ptr<QWidget> janela(fabrica());
        janela->show();
        const QStringList semNome = semNomeAcessivel(janela.get());
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TstAcessibilidade)
#include "tst_acessibilidade.moc"
