// The locator's batch work on its listed establishments, without windows:
// the fee and the printed mark, by CNPJ/CPF (only itself for an
// establishment without one), and a list written all or none.
#include "support/estfixture.h"

#include "common/apperror.h"
#include "establishments/loteempresas.h"

using namespace Est;

namespace {

// The rows of cliente_view with these codes, in the order given.
QList<LoteEmpresas::Empresa> listados(std::initializer_list<int> codigos)
{
    QStringList numeros;
    for (int c : codigos)
        numeros << QString::number(c);
    Query q;
    q.setSql(QStringLiteral("select * from cliente_view where CLIENTE_CODIGO in (%1) "
                            "order by field(CLIENTE_CODIGO, %1)")
                 .arg(numeros.join(QLatin1Char(','))));
    q.open();
    return LoteEmpresas::daLista(q);
}

void prepara(int codigo, const QString &area, const QString &atividade)
{
    TestDb::exec(
        QStringLiteral("update cliente set CLIENTE_AREA = %1, ATIVID_CODIGO = %2 "
                       "where CLIENTE_CODIGO = %3")
            .arg(area.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + area + QLatin1Char('\''),
                 atividade)
            .arg(codigo));
}

QString coluna(const char *nome, int codigo)
{
    return stored(QStringLiteral("cliente"), QString::fromLatin1(nome),
                  QStringLiteral("CLIENTE_CODIGO = %1").arg(codigo));
}

// The server refuses any change to establishment 2.
void recusarEstabelecimento2()
{
    TestDb::exec(QStringLiteral("create trigger recusa_2 before update on cliente for each row begin "
                                "if new.CLIENTE_CODIGO = 2 then "
                                "signal sqlstate '45000' set message_text = 'recusado'; end if; end"));
}

} // namespace

class TstLoteEmpresas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_loteempresas"));
        TestDb::exec(QStringLiteral("insert into atividade (ATIVID_CODIGO, ATIVID_DESCRICAO, RISCO_CODIGO) "
                                    "values (90, 'SEM GRUPO', null), (91, 'GRUPO SETE', 7)"));
        TestDb::guardarTabelas({QStringLiteral("cliente")});
    }

    void init()
    {
        TestDb::exec(QStringLiteral("drop trigger if exists recusa_2"));
        TestDb::restaurarTabelas({QStringLiteral("cliente")});
        TestDb::exec(QStringLiteral("update cliente set valorTaxa = 1, impresso = null"));
        // 9 is the company of 1 registered again; 6 and 7 have no number.
        TestDb::exec(QStringLiteral("update cliente set CLIENTE_CNPJ_CPF = '11222333000181' "
                                    "where CLIENTE_CODIGO = 9"));
        TestDb::exec(
            QStringLiteral("update cliente set CLIENTE_CNPJ_CPF = '' where CLIENTE_CODIGO in (6, 7)"));
    }

    // The fee (UFIR 2.19) rounded to the cent, for every establishment with
    // the row's CNPJ/CPF; rows without area, activity or a risk group of 1
    // to 4 keep theirs.
    void batchFee()
    {
        prepara(1, QStringLiteral("100"), QStringLiteral("3")); // group 1
        prepara(2, QStringLiteral("150.5"), QStringLiteral("4")); // group 4, decimal point
        prepara(3, QString(), QStringLiteral("3")); // no area
        prepara(4, QStringLiteral("80"), QStringLiteral("90")); // no risk group
        prepara(5, QStringLiteral("80"), QStringLiteral("91")); // a group outside 1 to 4
        prepara(6, QStringLiteral("100"), QStringLiteral("3")); // no number
        prepara(7, QStringLiteral("100"), QStringLiteral("3")); // no number, not listed
        prepara(8, QStringLiteral("100"), QStringLiteral("null")); // no activity

        QCOMPARE(LoteEmpresas::calcularTaxas(listados({2, 1, 3, 4, 5, 6, 8})), 3);

        const QList<std::pair<int, QString>> esperado {
            {1, QStringLiteral("87.6")}, // 100 × 0.5475 + 32.85
            {9, QStringLiteral("87.6")}, // the same CNPJ
            {2, QStringLiteral("65.81")}, // 150.5 × 0.219 + 32.85 = 65.8095
            {6, QStringLiteral("87.6")},  {3, QStringLiteral("1")}, {4, QStringLiteral("1")},
            {5, QStringLiteral("1")},     {7, QStringLiteral("1")}, {8, QStringLiteral("1")}};
        for (const auto &[codigo, taxa] : esperado)
            QCOMPARE(coluna("valorTaxa", codigo), taxa);
    }

    // An area that is not a number (a thousands point becomes a second
    // comma) stops the batch before anything is written: the rows listed
    // before it keep their fee too.
    void badAreaWritesNoFee()
    {
        prepara(1, QStringLiteral("100"), QStringLiteral("3"));
        prepara(2, QStringLiteral("1.234,5"), QStringLiteral("3"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, LoteEmpresas::calcularTaxas(listados({1, 2})));
        QCOMPARE(coluna("valorTaxa", 1), QStringLiteral("1"));
        QCOMPARE(coluna("valorTaxa", 2), QStringLiteral("1"));
    }

    // Every listed establishment marked, by CNPJ/CPF; one without a number
    // is only itself.
    void marksPrinted()
    {
        LoteEmpresas::marcarImpressas(listados({1, 6, 3}));
        for (int codigo : {1, 9, 6, 3})
            QCOMPARE(coluna("impresso", codigo), QStringLiteral("S"));
        for (int codigo : {2, 7, 8})
            QCOMPARE(coluna("impresso", codigo), QString());
    }

    // A statement the server refuses in the middle of the list: the error
    // reaches the caller and no listed establishment is changed.
    void refusedStatementWritesNothing_data()
    {
        QTest::addColumn<bool>("taxa");
        QTest::newRow("fee") << true;
        QTest::newRow("printed mark") << false;
    }
    void refusedStatementWritesNothing()
    {
        QFETCH(bool, taxa);
        for (int codigo : {1, 2, 3})
            prepara(codigo, QStringLiteral("100"), QStringLiteral("3"));
        recusarEstabelecimento2();
        const auto lista = listados({1, 2, 3});
        if (taxa)
            QVERIFY_THROWS_EXCEPTION(DbError, LoteEmpresas::calcularTaxas(lista));
        else
            QVERIFY_THROWS_EXCEPTION(DbError, LoteEmpresas::marcarImpressas(lista));
        for (int codigo : {1, 2, 3, 9}) {
            QCOMPARE(coluna("valorTaxa", codigo), QStringLiteral("1"));
            QCOMPARE(coluna("impresso", codigo), QString());
        }
    }
};

QTEST_GUILESS_MAIN(TstLoteEmpresas)
#include "tst_loteempresas.moc"
