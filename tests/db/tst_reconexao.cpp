// The shared connection after the server dropped it: the next action opens it
// again (the upkeep's timer is never run here), a write is never run twice,
// and a transaction that lost its connection reports it instead of going on
// on a new one.
#include "common/apperror.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transacao.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <QTest>

#include <thread>

namespace {

qlonglong sessao()
{
    Query q;
    q.setSql(QStringLiteral("select connection_id() as id"));
    q.open();
    return q.int64Value(QStringLiteral("id"));
}

// Ends a session of the shared connection from a connection of its own, as a
// server restart or a network cut would.
void derrubar(qlonglong id)
{
    OwnConnection outra(QStringLiteral("derrubar"));
    executarEm(outra.database(), QStringLiteral("KILL CONNECTION %1").arg(id));
}

int contar(const QString &condicao)
{
    Query q;
    q.setSql(QStringLiteral("select count(*) as n from reconexao where ") + condicao);
    q.open();
    return q.intValue(QStringLiteral("n"));
}

void gravar(int n)
{
    Query q;
    q.setSql(QStringLiteral("insert into reconexao (n) values (:n)"));
    q.setParam(QStringLiteral("n"), n);
    q.execSql();
}

} // namespace

class TstReconexao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_reconexao"), false);
        TestDb::exec(QStringLiteral("create table reconexao (n int not null) engine=InnoDB"));
    }

    void init() { TestDb::exec(QStringLiteral("delete from reconexao")); }

    // A list and a write right after the drop both go through, on a new
    // session: the statement had not run when the drop was found.
    void proximaAcaoReabre()
    {
        const qlonglong antes = sessao();
        derrubar(antes);
        QVERIFY(Connection::shared().isOpen()); // the driver has not noticed
        const qlonglong depois = sessao();
        QVERIFY(depois != antes);

        derrubar(depois);
        gravar(1);
        QCOMPARE(contar(QStringLiteral("n = 1")), 1);
    }

    // The connection drops while a write runs: the operator is told to check
    // it, the write is not run again, and the next action works.
    void gravacaoInterrompidaNaoSeRepete()
    {
        const qlonglong id = sessao();
        std::thread cortar([id] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("cortar"));
            Connection::openWith(db, Connection::shared().settings());
            QSqlQuery(db).exec(QStringLiteral("KILL CONNECTION %1").arg(id));
            db.close();
        });
        Query lenta;
        lenta.setSql(QStringLiteral("insert into reconexao (n) select 2 from (select sleep(3)) as espera"));
        QString erro;
        try {
            lenta.execSql();
        } catch (const DbError &e) {
            erro = e.text();
        }
        cortar.join();
        QSqlDatabase::removeDatabase(QStringLiteral("cortar"));
        QVERIFY2(erro.contains(QStringLiteral("Confira se a alteração foi gravada")), qPrintable(erro));
        QVERIFY(!Connection::shared().isOpen());
        QCOMPARE(contar(QStringLiteral("n = 2")), 0);
        gravar(3);
        QCOMPARE(contar(QStringLiteral("n = 3")), 1);
    }

    // Inside a transaction a drop loses what it wrote: the next statement
    // says so instead of carrying on alone on a new session.
    void transacaoPerdidaNaoContinua()
    {
        bool falhou = false;
        try {
            Transacao t;
            gravar(4);
            derrubar(sessao());
            gravar(5);
            t.commit();
        } catch (const DbError &e) {
            falhou = true;
            QVERIFY2(e.text().contains(QLatin1String("nada dela foi gravado")), qPrintable(e.text()));
        }
        QVERIFY(falhou);
        QCOMPARE(contar(QStringLiteral("n in (4, 5)")), 0);
    }

    // A transaction begun after a drop starts on a live session.
    void transacaoComecaNumaSessaoViva()
    {
        derrubar(sessao());
        {
            Transacao t;
            gravar(6);
            t.commit();
        }
        QCOMPARE(contar(QStringLiteral("n = 6")), 1);
        {
            Transacao t;
            gravar(7);
        } // not committed: rolled back
        QCOMPARE(contar(QStringLiteral("n = 7")), 0);
    }
};

QTEST_GUILESS_MAIN(TstReconexao)
#include "tst_reconexao.moc"
