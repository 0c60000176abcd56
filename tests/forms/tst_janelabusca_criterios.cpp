// The criteria lines and the search sequence of the search windows, read
// from the statement they build (no database needed).
#include "db/query.h"
#include "forms/criterios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace {

const LinhaSql kSituacao {QStringLiteral("and situacao = :st"), QStringLiteral("st")};
const LinhaSql kMes {QStringLiteral("and Month(data) = :mes"), QStringLiteral("mes")};
const LinhaSql kNome {QStringLiteral("and nome like :nome"), QStringLiteral("nome")};
const LinhaSql kFixa {QStringLiteral("and ativo = \"S\"")};
const LinhaSql kData {QStringLiteral("and data between :data1 and :data2"), QStringLiteral("data1")};
const LinhaSql kLimite {QStringLiteral("limit 0,:tv"), QStringLiteral("tv")};
const QString kBase = QStringLiteral("select * from t where 1 = 1");
const QString kOrdem = QStringLiteral("order by nome");

} // namespace

class TstJanelaBuscaCriterios : public QObject
{
    Q_OBJECT

    // The controls of a small criteria row.
    struct Linha
    {
        QWidget janela;
        QCheckBox *ckSituacao = new QCheckBox(&janela);
        QComboBox *cbSituacao = new QComboBox(&janela);
        QCheckBox *ckMes = new QCheckBox(&janela);
        QComboBox *cbMes = new QComboBox(&janela);
        QLineEdit *edtNome = new QLineEdit(&janela);
        QCheckBox *ckFixa = new QCheckBox(&janela);
        QCheckBox *ckData = new QCheckBox(&janela);
        QDateEdit *data1 = new QDateEdit(&janela);
        QDateEdit *data2 = new QDateEdit(&janela);
        QLineEdit *edtQuantidade = new QLineEdit(&janela);
        Criterios criterios;

        Linha()
        {
            cbSituacao->addItems({QStringLiteral("PENDENTE"), QStringLiteral("BAIXADA")});
            Escolhas::meses(cbMes);
            criterios.marcado(ckSituacao, kSituacao, Criterios::texto(cbSituacao))
                .marcadoComEscolha(ckMes, cbMes, kMes, Criterios::inteiro(cbMes))
                .periodo(ckData, data1, data2, kData, QStringLiteral("data2"))
                .preenchido(edtNome, kNome, Criterios::contendo(edtNome))
                .marcado(ckFixa, kFixa);
        }
    };

private Q_SLOTS:
    // Whole days: from the first moment of the first day to the last
    // millisecond of the last, across a month's and a leap year's end.
    void periodoTakesWholeDays_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1);
        QTest::newRow("leap day") << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("year end") << QDate(2023, 12, 31) << QDate(2023, 12, 31);
        QTest::newRow("reversed") << QDate(2024, 5, 10) << QDate(2024, 5, 1);
    }
    void periodoTakesWholeDays()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        const auto [inicio, fim] = Criterios::periodo(de, ate);
        QCOMPARE(inicio, QDateTime(de, QTime(0, 0)));
        QCOMPARE(fim, QDateTime(ate, QTime(23, 59, 59, 999)));
        // Nothing of the next day.
        QCOMPARE(fim.addMSecs(1), QDateTime(ate.addDays(1), QTime(0, 0)));
    }

    // Each criterion adds its line (and its parameters) only while it is
    // on, in the order the window listed them, whatever order they were
    // turned on in.
    void criteriaOnAndOff_data()
    {
        QTest::addColumn<bool>("situacao");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("data");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("fixa");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("none") << false << QString() << false << QString() << false << QStringList()
                              << QStringList();
        QTest::newRow("situacao") << true << QString() << false << QString() << false
                                  << QStringList {kSituacao.texto} << QStringList {"st"};
        QTest::newRow("month chosen")
            << false << "3" << false << QString() << false << QStringList {kMes.texto} << QStringList {"mes"};
        QTest::newRow("blank month is none")
            << false << "" << false << QString() << false << QStringList() << QStringList();
        QTest::newRow("dates") << false << QString() << true << QString() << false
                               << QStringList {kData.texto} << QStringList {"data1", "data2"};
        QTest::newRow("name typed") << false << QString() << false << "ab" << false
                                    << QStringList {kNome.texto} << QStringList {"nome"};
        QTest::newRow("fixed line") << false << QString() << false << QString() << true
                                    << QStringList {kFixa.texto} << QStringList();
        QTest::newRow("all, in the listed order")
            << true << "12" << true << "x" << true
            << QStringList {kSituacao.texto, kMes.texto, kData.texto, kNome.texto, kFixa.texto}
            << QStringList {"st", "mes", "data1", "data2", "nome"};
    }
    void criteriaOnAndOff()
    {
        QFETCH(bool, situacao);
        QFETCH(QString, mes);
        QFETCH(bool, data);
        QFETCH(QString, nome);
        QFETCH(bool, fixa);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, params);
        Linha l;
        // Turned on from the last to the first.
        l.ckFixa->setChecked(fixa);
        l.edtNome->setText(nome);
        l.ckData->setChecked(data);
        if (!mes.isNull()) {
            l.ckMes->setChecked(true);
            l.cbMes->setCurrentText(mes);
        }
        l.ckSituacao->setChecked(situacao);

        Query q;
        Busca(q, kBase).criterios(l.criterios);
        QCOMPARE(q.sqlLines(), QStringList {kBase} + linhas);
        QStringList postos;
        for (const QString &p : q.paramNames())
            if (q.param(p).isValid())
                postos << p;
        QCOMPARE(postos, params);
    }

    // The values are read when the search is built, not when the criteria
    // are listed; the date range binds whole days of the boxes' dates.
    void valuesReadAtSearchTime()
    {
        Linha l;
        l.ckSituacao->setChecked(true);
        l.ckMes->setChecked(true);
        l.ckData->setChecked(true);
        l.cbSituacao->setCurrentText(QStringLiteral("BAIXADA"));
        l.cbMes->setCurrentText(QStringLiteral("7"));
        l.data1->setDate(QDate(2024, 1, 31));
        l.data2->setDate(QDate(2024, 2, 2));
        l.edtNome->setText(QStringLiteral("LUZ"));
        Query q;
        Busca(q, kBase).criterios(l.criterios);
        QCOMPARE(q.param(QStringLiteral("st")), QVariant(QStringLiteral("BAIXADA")));
        QCOMPARE(q.param(QStringLiteral("mes")), QVariant(7));
        QCOMPARE(q.param(QStringLiteral("nome")), QVariant(QStringLiteral("%LUZ%")));
        QCOMPARE(q.param(QStringLiteral("data1")).toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
        QCOMPARE(q.param(QStringLiteral("data2")).toDateTime(),
                 QDateTime(QDate(2024, 2, 2), QTime(23, 59, 59, 999)));
    }

    // A new search starts from its base alone: the lines and parameters of
    // the one before never carry over; the ordering follows the criteria,
    // and the limit is there only while the quantity box holds a number.
    void searchStartsAfresh()
    {
        Linha l;
        l.ckSituacao->setChecked(true);
        l.edtQuantidade->setText(QStringLiteral("25"));
        Query q;
        Busca(q, kBase)
            .param(QStringLiteral("nome"), QStringLiteral("%A%"))
            .criterios(l.criterios)
            .linha(kOrdem)
            .limite(l.edtQuantidade, kLimite);
        QCOMPARE(q.sqlLines(), (QStringList {kBase, kSituacao.texto, kOrdem, kLimite.texto}));
        QCOMPARE(q.param(QStringLiteral("tv")), QVariant(25LL));

        l.ckSituacao->setChecked(false);
        l.edtQuantidade->clear();
        const QString outra = QStringLiteral("select * from t where nome like :nome");
        Busca(q, outra).criterios(l.criterios).linha(kOrdem).limite(l.edtQuantidade, kLimite);
        QCOMPARE(q.sqlLines(), (QStringList {outra, kOrdem}));
        QVERIFY(!q.param(QStringLiteral("st")).isValid());
        QVERIFY(!q.param(QStringLiteral("nome")).isValid());
        QVERIFY(!q.param(QStringLiteral("tv")).isValid());
    }
};

QTEST_MAIN(TstJanelaBuscaCriterios)
#include "tst_janelabusca_criterios.moc"
