// Writing a return file's events into the boletos: file order, unknown
// numbers, and a failure that leaves exactly the lines before it applied,
// also when it falls inside a group of lines committed together.
#include "establishments/estfixture.h"

#include "billing/aplicaretorno.h"
#include "common/apperror.h"
#include "ui/scriptedmessages.h"

using namespace Est;

namespace {

const QDateTime kCarimbo(QDate(2026, 3, 5), QTime(10, 0, 0));

EventoRetorno evento(int linha, qint64 id, const QString &codigo)
{
    return {linha, id, codigo, SituacaoRetorno(codigo)};
}

int aplicados()
{
    return count(QStringLiteral("servico_boleto"), QStringLiteral("atualizacao = '2026-03-05 10:00:00'"));
}

} // namespace

class TstAplicaRetorno : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_aplicaretorno"));
        TestDb::guardarTabelas({QStringLiteral("servico_boleto")});
    }

    void init()
    {
        TestDb::exec(QStringLiteral("drop trigger if exists recusa"));
        TestDb::restaurarTabelas({QStringLiteral("servico_boleto")});
    }

    // In file order, the last line of a boleto decides; an unknown number
    // changes nothing.
    void appliesInOrder()
    {
        AplicaRetorno::aplicar({evento(2, 5, "02"), evento(3, 6, "06"), evento(4, 5, "17"),
                                evento(5, 999, "06"), evento(6, 7, "04")},
                               kCarimbo);
        QCOMPARE(aplicados(), 3);
        const auto situacao = [](int id) {
            return stored(QStringLiteral("servico_boleto"), QStringLiteral("concat(situacao, '|', remessa)"),
                          QStringLiteral("idServicoBoleto = %1").arg(id));
        };
        QCOMPARE(situacao(5), QStringLiteral("LIQUIDADO|LIQUIDADO"));
        QCOMPARE(situacao(6), QStringLiteral("LIQUIDADO|LIQUIDADO"));
        QCOMPARE(situacao(7), QStringLiteral("04|04"));
    }

    // A database error at a line: the lines before it stand, that line and
    // the ones after do not, and the error names the line; wherever the
    // line falls in a group.
    void failureLeavesTheLinesBefore_data()
    {
        QTest::addColumn<int>("falha"); // index of the failing event
        QTest::newRow("first line") << 0;
        QTest::newRow("inside the first group") << 7;
        QTest::newRow("first of the second group") << AplicaRetorno::kGrupo;
        QTest::newRow("inside the third group") << 2 * AplicaRetorno::kGrupo + 17;
    }
    void failureLeavesTheLinesBefore()
    {
        QFETCH(int, falha);
        const int total = 3 * AplicaRetorno::kGrupo;
        TestDb::exec(QStringLiteral("insert into servico_boleto (idServicoBoleto, codServico) "
                                    "select 1000 + seq, 1 from seq_0_to_%1")
                         .arg(total - 1));
        TestDb::exec(QStringLiteral("create trigger recusa before update on servico_boleto for each row "
                                    "if new.idServicoBoleto = %1 then "
                                    "signal sqlstate '45000' set message_text = 'recusado'; end if")
                         .arg(1000 + falha));
        QList<EventoRetorno> eventos;
        for (int i = 0; i < total; ++i)
            eventos << evento(i + 2, 1000 + i, QStringLiteral("06"));
        try {
            AplicaRetorno::aplicar(eventos, kCarimbo);
            QFAIL("the failing line did not stop the run");
        } catch (const DbError &e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("Linha %1 ").arg(falha + 2)), qPrintable(e.text()));
        }
        QCOMPARE(aplicados(), falha);
        QCOMPARE(count(QStringLiteral("servico_boleto"),
                       QStringLiteral("atualizacao is not null and idServicoBoleto >= %1").arg(1000 + falha)),
                 0);
    }
};

QTEST_MAIN(TstAplicaRetorno)
#include "tst_aplicaretorno.moc"
