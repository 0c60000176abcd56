// The letter of consent without its window: what a CNPJ/CPF finds to fill
// the letter, and the print's checks and parameters.
#include "support/testdb.h"

#include "db/connection.h"
#include "tools/cartaanuencia.h"

#include <QTest>

namespace {

// The four texts, or none.
QStringList textos(const std::optional<CartaAnuencia::Textos> &t)
{
    if (!t)
        return {};
    return {t->razaoSocial, t->fantasia, t->endereco, t->atividade};
}

} // namespace

class TstDadosCartaAnuencia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_dadoscartaanuencia"));
        // An establishment without an activity.
        TestDb::exec(QStringLiteral("update cliente set ATIVID_CODIGO = null where CLIENTE_CODIGO = 12"));
    }

    // An earlier letter of the number wins over the establishment; the
    // establishment gives its address as "street, number, complement" and
    // its activity's description when it has one; the number is a value,
    // never part of the statement.
    void findsByTheNumber_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("anterior"); // name, trade name, address, activity
        QTest::addColumn<QStringList>("empresa");
        QTest::addColumn<bool>("comAtividade");
        QTest::newRow("earlier letter")
            << "22333444000181"
            << QStringList {"RESTAURANTE SABOR DO CERRADO LTDA", "SABOR DO CERRADO", "RUA DAS ACACIAS, 45, ",
                            "RESTAURANTES E SIMILARES"}
            << QStringList() << false;
        QTest::newRow("establishment")
            << "44555666000181" << QStringList()
            << QStringList {"POSTO ESTRELA DO FENDAVO LTDA", "POSTO ESTRELA",
                            "RODOVIA QZ-040, KM 12, SAIDA PARA TREMONTE", "POSTO DE COMBUSTIVEIS"}
            << true;
        QTest::newRow("establishment without activity")
            << "99000111000165" << QStringList()
            << QStringList {"CONFECCOES BELA VISTA LTDA", "BELA VISTA MODAS", "RUA DAS FLORES, 230, ", ""}
            << false;
        QTest::newRow("unknown") << "00000000000000" << QStringList() << QStringList() << false;
        QTest::newRow("quote in the number") << "1' or '1' = '1" << QStringList() << QStringList() << false;
    }
    void findsByTheNumber()
    {
        QFETCH(QString, numero);
        QFETCH(QStringList, anterior);
        QFETCH(QStringList, empresa);
        QFETCH(bool, comAtividade);
        const CartaAnuencia::Achado achado = CartaAnuencia::procurar(numero, Connection::shared().database());
        QCOMPARE(textos(achado.anterior), anterior);
        QCOMPARE(textos(achado.empresa), empresa);
        QCOMPARE(achado.comAtividade, comAtividade);
    }

    // The print needs the title's number, value and a real due date; the
    // value must be an amount, and is printed in the money format.
    void printsACompleteLetter_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("impresso"); // empty: refused
        QTest::addColumn<bool>("valorRecusado");
        QTest::newRow("complete") << "14"
                                  << "1234,5"
                                  << "04/04/2024"
                                  << "1.234,50" << false;
        QTest::newRow("no number") << ""
                                   << "10,00"
                                   << "04/04/2024"
                                   << "" << false;
        QTest::newRow("half a due date") << "14"
                                         << "10,00"
                                         << "04/04/__"
                                         << "" << false;
        QTest::newRow("point for the cents") << "14"
                                             << "100.50"
                                             << "04/04/2024"
                                             << "" << true;
    }
    void printsACompleteLetter()
    {
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, vencimento);
        QFETCH(QString, impresso);
        QFETCH(bool, valorRecusado);
        const CartaAnuencia::Impressao r = CartaAnuencia::impressao(
            {numero, QStringLiteral("22333444000181"), QStringLiteral("RESTAURANTE SABOR DO CERRADO LTDA"),
             vencimento, valor},
            QDate(2024, 3, 5));
        QCOMPARE(r.valorRecusado, valorRecusado);
        if (impresso.isEmpty()) {
            QVERIFY(!r.pronta());
            QVERIFY(r.parametros.empty());
            if (!valorRecusado)
                QCOMPARE(r.recusa, CartaAnuencia::kDefinaTitulo);
            else
                QVERIFY(r.recusa.contains(QStringLiteral("100,50")));
            return;
        }
        QVERIFY(r.pronta());
        const Reports::ParamList esperado {
            {QStringLiteral("numTitulo"), numero},
            {QStringLiteral("cnpj"), QStringLiteral("22333444000181")},
            {QStringLiteral("razao"), QStringLiteral("RESTAURANTE SABOR DO CERRADO LTDA")},
            {QStringLiteral("vencimento"), vencimento},
            {QStringLiteral("valor"), impresso},
            {QStringLiteral("data"), QStringLiteral("Tremonte, 05/03/2024")}};
        QVERIFY(r.parametros == esperado);
    }
};

QTEST_GUILESS_MAIN(TstDadosCartaAnuencia)
#include "tst_dadoscartaanuencia.moc"
