// Every box a window offers the operator has a name that screen readers
// read: its caption (a label that is its buddy) or the name of the check box
// that turns it on.
#include "establishments/unitPesqEmpresa.h"
#include "services/unitPesqExigencia.h"
#include "shell/shell.h"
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

// The caption screen readers announce: the box's own accessible name, or
// the label whose buddy it is (its "labelled by" relation).
QString legenda(QWidget *janela, QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    for (QLabel *l : janela->findChildren<QLabel *>())
        if (l->buddy() == w)
            return l->text();
    return {};
}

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
        QStringList semNome;
        for (QWidget *w : janela->findChildren<QWidget *>()) {
            const bool caixa = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QAbstractSpinBox *>(w);
            // The edit line inside a drop-down or a date box is part of it.
            if (!caixa || qobject_cast<QComboBox *>(w->parentWidget())
                || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            if (legenda(janela.get(), w).trimmed().isEmpty())
                semNome << w->objectName();
        }
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TstAcessibilidade)
#include "tst_acessibilidade.moc"
