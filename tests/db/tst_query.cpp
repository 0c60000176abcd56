/*
 * Runs Query against a test database that is reset before each test: named parameters, navigation,
 * the Browse, Edit and Insert states with their handlers, posting and undoing a post, refresh, and
 * the background search. open() fetches the rows at once. search() hands the statement to the
 * list's one worker, and the rows arrive later. waitForSearch() blocks until they come,
 * isSearching() and isActive() tell the two phases apart, and onAfterOpen fires once per result
 * actually shown. A later setSql, close, open or search drops a running search, whose rows are
 * then never shown. The helper counts statements still running on the server, so a test can see a
 * dropped search cancelled there.
 */
#include "common/apperror.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transacao.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Statements of this connection's user still running on the server that
// contain `marker`.
int runningStatements(const QString &marker)
{
    // The id <> connection_id() filter drops this very statement, whose own text also contains the
    // marker.
    Query q;
    q.setSql(QStringLiteral("select count(*) as n from information_schema.processlist "
                            "where info like :m and id <> connection_id()"));
    // % on both sides makes LIKE match the marker anywhere in the statement text.
    q.setParam(QStringLiteral("m"), QLatin1Char('%') + marker + QLatin1Char('%'));
    q.open();
    return q.intValue(QStringLiteral("n"));
}

} // namespace

class TstQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_query"), false);
    }

    void init()
    {
        // Runs before every test, leaving no boletos and exactly three users: 1 and 2 active, 3
        // inactive, with nulls in confUsuario for user 1 and cadServico for user 3.
        TestDb::exec(QStringLiteral("delete from servico_boleto"));
        TestDb::exec(QStringLiteral("delete from usuario"));
        TestDb::exec(QStringLiteral(
            "insert into usuario (USUARIO_CODIGO, rg, senha, USUARIO_NOME, USUARIO_GUERRA, ativo, "
            "cadServico, confUsuario) values "
            "(1, '100', 'A', 'ANA LIMA', 'LIMA', 'S', 'S', null), "
            "(2, '200', 'B', 'BRUNO COSTA', 'COSTA', 'S', 'N', 'S'), "
            "(3, '300', 'C', 'CARLA DIAS', 'DIAS', 'N', null, 'N')"));
    }

    void namedParameters()
    {
        Query q;
        // The fragments are kept apart: 'order by' has no leading blank, yet :at is still read as
        // a name of its own.
        q.addSql(QStringLiteral("select * from usuario where 1 = 1"));
        q.addSql(QStringLiteral(" and (rg = :rg or USUARIO_GUERRA = :rg)"));
        q.addSql(QStringLiteral(" and ativo = :at"));
        q.addSql(QStringLiteral("order by USUARIO_CODIGO"));
        q.addSql(QStringLiteral("limit 0,:tv"));
        // paramNames lists each name once, in order of first use, though :rg appears twice.
        QCOMPARE(q.paramNames(), (QStringList {"rg", "at", "tv"}));
        q.setParam(QStringLiteral("rg"), QStringLiteral("COSTA"));
        // Names match without regard to case: AT sets :at.
        q.setParam(QStringLiteral("AT"), QStringLiteral("S"));
        q.setParam(QStringLiteral("tv"), 5);
        q.open();
        // Only user 2 has COSTA as guerra and is active, so one row comes back under a limit of 5.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.text(QStringLiteral("USUARIO_NOME")), QStringLiteral("BRUNO COSTA"));

        q.close();
        q.clearSql();
        // After clearSql the new text's :tv is bound to 2, so two of the three users come back.
        q.addSql(QStringLiteral("select * from usuario order by USUARIO_CODIGO limit 0,:tv"));
        q.setParam(QStringLiteral("tv"), 2);
        q.open();
        QCOMPARE(q.recordCount(), 2);
    }

    void operatorTextIsNeverSql()
    {
        const QString nasty = QStringLiteral("X' or '1'='1'; drop table usuario; -- :tv");
        Query q;
        q.setSql(QStringLiteral("select * from usuario where rg = :log and senha = :sen"));
        q.setParam(QStringLiteral("log"), nasty);
        q.setParam(QStringLiteral("sen"), nasty);
        // The bound text is compared as a whole: no rg or senha equals it, the drop never runs and
        // ':tv' inside it is not a parameter.
        q.open();
        QCOMPARE(q.recordCount(), 0);

        Query w;
        w.setSql(QStringLiteral("update usuario set USUARIO_NOME = :n where USUARIO_CODIGO = 1"));
        // Quotes, accents and ':x' inside a value are stored as typed; ':x' here is data, not a
        // parameter.
        w.setParam(QStringLiteral("n"), QStringLiteral("D'ÁVILA \"ZÉ\" :x"));
        w.execSql();
        QCOMPARE(w.rowsAffected(), 1);
        Query r;
        r.setSql(QStringLiteral("select USUARIO_NOME from usuario where USUARIO_CODIGO = 1"));
        r.open();
        // The lowercase field name still finds USUARIO_NOME.
        QCOMPARE(r.text(QStringLiteral("usuario_nome")), QStringLiteral("D'ÁVILA \"ZÉ\" :x"));
    }

    void navigation()
    {
        Query q;
        q.setSql(QStringLiteral("select * from usuario order by USUARIO_CODIGO"));
        q.open();
        QCOMPARE(q.recordCount(), 3);
        // open() leaves the first row current.
        QCOMPARE(q.recNo(), 0);
        QStringList seen;
        for (q.first(); !q.eof(); q.next())
            seen << q.text(QStringLiteral("rg"));
        QCOMPARE(seen, (QStringList {"100", "200", "300"}));
        // next() past the last row sets eof but stays on row 2, so prior() lands on row 1, rg 200.
        q.prior();
        QCOMPARE(q.text(QStringLiteral("rg")), QStringLiteral("200"));
        QVERIFY(q.locate(QStringLiteral("USUARIO_GUERRA"), QStringLiteral("DIAS")));
        QCOMPARE(q.intValue(QStringLiteral("USUARIO_CODIGO")), 3);
        QVERIFY(!q.locate(QStringLiteral("USUARIO_GUERRA"), QStringLiteral("NINGUEM")));
        // A failed locate leaves the current row where the successful one put it, row 2.
        QCOMPARE(q.recNo(), 2);
        // An unknown field throws DbError rather than return null.
        QVERIFY_THROWS_EXCEPTION(DbError, q.value(QStringLiteral("nao_existe")));

        Query empty;
        empty.setSql(QStringLiteral("select * from usuario where 1 = 2"));
        empty.open();
        QVERIFY(empty.isEmpty());
        QVERIFY(empty.eof());
        // On an empty result a known field reads as null instead of throwing, and the field list
        // is still that of the statement.
        QVERIFY(empty.value(QStringLiteral("rg")).isNull());
        QCOMPARE(empty.fieldNames().size(), q.fieldNames().size());
    }

    void nullYesNoReadsN()
    {
        Query q;
        q.setSql(QStringLiteral("select * from usuario where USUARIO_CODIGO = :c"));
        q.setParam(QStringLiteral("c"), 1);
        q.open();
        QVERIFY(q.isNull(QStringLiteral("confUsuario")));
        // yesNo reads a null as N.
        QCOMPARE(q.yesNo(QStringLiteral("confUsuario")), QStringLiteral("N"));
        QCOMPARE(q.yesNo(QStringLiteral("cadServico")), QStringLiteral("S"));
    }

    void editPostCancel()
    {
        Query q;
        // Ordered by guerra, the active users are COSTA and then LIMA, so the current row is user
        // 2, whose senha is B.
        q.setSql(QStringLiteral("select * from usuario where ativo = \"S\" order by USUARIO_GUERRA"));
        QSignalSpy states(&q, &Query::stateChanged);
        q.open();
        QCOMPARE(q.state(), Query::State::Browse);
        // Writing a field in Browse state throws; edit() or insert() must come first.
        QVERIFY_THROWS_EXCEPTION(DbError, q.setValue(QStringLiteral("senha"), QStringLiteral("X")));

        q.edit();
        QCOMPARE(q.state(), Query::State::Edit);
        q.setValue(QStringLiteral("senha"), QStringLiteral("nova"));
        QCOMPARE(q.text(QStringLiteral("senha")), QStringLiteral("nova"));
        // cancel() drops the edit and brings back the value as read, B.
        q.cancel();
        QCOMPARE(q.state(), Query::State::Browse);
        QCOMPARE(q.text(QStringLiteral("senha")), QStringLiteral("B"));

        int beforePost = 0;
        // The handler runs on each post(), before the row is written.
        q.onBeforePost([&] { ++beforePost; });
        q.edit();
        q.setValue(QStringLiteral("senha"), QStringLiteral("nova"));
        q.setValue(QStringLiteral("cadBoleto"), QStringLiteral("S"));
        q.post();
        QCOMPARE(beforePost, 1);
        QCOMPARE(q.state(), Query::State::Browse);
        QCOMPARE(states.count(), 5); // open, edit, cancel, edit, post

        Query check;
        check.setSql(QStringLiteral("select senha, cadBoleto, rg from usuario where USUARIO_CODIGO = 2"));
        check.open();
        QCOMPARE(check.text(QStringLiteral("senha")), QStringLiteral("nova"));
        QCOMPARE(check.text(QStringLiteral("cadBoleto")), QStringLiteral("S"));
        // rg was not set during the edit and keeps its stored 200.
        QCOMPARE(check.text(QStringLiteral("rg")), QStringLiteral("200"));
    }

    void abortInBeforePostKeepsEditing()
    {
        Query q;
        q.setSql(QStringLiteral("select * from usuario order by USUARIO_CODIGO"));
        q.open();
        // Throwing Abort from the before-post handler propagates out of post(), and the query
        // stays in Edit with the typed value.
        q.onBeforePost([] { throw Abort(); });
        q.edit();
        q.setValue(QStringLiteral("senha"), QStringLiteral("Z"));
        QVERIFY_THROWS_EXCEPTION(Abort, q.post());
        QCOMPARE(q.state(), Query::State::Edit);
        QCOMPARE(q.text(QStringLiteral("senha")), QStringLiteral("Z"));
    }

    void insertReadsBackKeyAndDefaults()
    {
        Query q;
        q.setSql(QStringLiteral("select * from servico_boleto where 1 = 2"));
        q.open();
        int afterInsert = 0;
        // The handler runs inside insert(), once the new row exists, so it can preset fields such
        // as usuario.
        q.onAfterInsert([&] {
            ++afterInsert;
            q.setValue(QStringLiteral("usuario"), QStringLiteral("LIMA"));
        });
        q.insert();
        QCOMPARE(q.state(), Query::State::Insert);
        QCOMPARE(afterInsert, 1);
        // Text is converted to the column's type: "7" reads back as the int 7.
        q.setValue(QStringLiteral("codServico"), QStringLiteral("7"));
        q.setValue(QStringLiteral("valor"), 123.45);
        q.setValue(QStringLiteral("dataVencimento"), QDate(2026, 12, 20));
        q.post();
        // After post the row holds the server-generated key and the remessa value the table
        // supplied, neither of them set by the test.
        const int key = q.intValue(QStringLiteral("idServicoBoleto"));
        QVERIFY(key > 0);
        QCOMPARE(q.lastInsertId().toInt(), key);
        QCOMPARE(q.text(QStringLiteral("remessa")), QStringLiteral("GERADA"));
        QCOMPARE(q.intValue(QStringLiteral("codServico")), 7);
        QCOMPARE(q.recordCount(), 1);

        // A second insert into the same list gets a larger key and adds a row.
        q.insert();
        q.setValue(QStringLiteral("codServico"), 8);
        q.post();
        QVERIFY(q.intValue(QStringLiteral("idServicoBoleto")) > key);
        QCOMPARE(q.recordCount(), 2);

        // Empty text in a number column is a null, not a failed conversion.
        q.edit();
        q.setValue(QStringLiteral("valor"), QString());
        QVERIFY(q.isNull(QStringLiteral("valor")));
        // Text that is not a number in a number column throws ConversionError instead of storing
        // null.
        QVERIFY_THROWS_EXCEPTION(ConversionError,
                                 q.setValue(QStringLiteral("codServico"), QStringLiteral("x1")));
        q.cancel();
    }

    // Posted inside a transaction that is then rolled back: undoPost() puts
    // the row back in its mode with the operator's values (an insert without
    // the generated key), and the result back to what the database holds, so
    // that cancelling shows the stored row again.
    void undoPostAfterARollback_data()
    {
        QTest::addColumn<bool>("inserir");
        QTest::newRow("edited row") << false;
        QTest::newRow("inserted row") << true;
    }
    void undoPostAfterARollback()
    {
        QFETCH(bool, inserir);
        Query q;
        q.setSql(QStringLiteral("select * from usuario where USUARIO_CODIGO = 2"));
        q.open();
        if (inserir) {
            q.insert();
            q.setValue(QStringLiteral("rg"), QStringLiteral("400"));
        } else {
            q.edit();
        }
        q.setValue(QStringLiteral("senha"), QStringLiteral("NOVA"));
        const Query::State estado = q.state();
        // Taken before post(), since post() returns to Browse and the pending values are no longer
        // marked as an edit.
        const Query::PendingEdit antes = q.pendingEdit();
        {
            // Nothing commits t, so the end of its scope rolls the post back.
            Transacao t;
            q.post();
            QCOMPARE(q.state(), Query::State::Browse);
        } // rolled back
        QSignalSpy mudou(&q, &Query::currentChanged);
        // undoPost restores the mode and the operator's values from antes, and emits
        // currentChanged.
        q.undoPost(antes);
        QVERIFY(mudou.count() > 0);
        QCOMPARE(q.state(), estado);
        QCOMPARE(q.recordCount(), 1);
        QVERIFY(q.isModified());
        QCOMPARE(q.text(QStringLiteral("senha")), QStringLiteral("NOVA"));
        // An undone insert has no key, since the generated one went with the rollback; an undone
        // edit keeps code 2.
        QCOMPARE(q.isNull(QStringLiteral("USUARIO_CODIGO")), inserir);
        q.cancel();
        // For the insert, cancel() returns to user 2, whose stored senha is still B.
        QCOMPARE(q.text(QStringLiteral("senha")), QStringLiteral("B"));
        Query c;
        c.setSql(QStringLiteral("select count(*) as n from usuario where senha = 'NOVA' or rg = '400'"));
        c.open();
        // Neither the edit nor the insert reached the table.
        QCOMPARE(c.intValue(QStringLiteral("n")), 0);
    }

    void removeAndRefresh()
    {
        Query q;
        q.setSql(QStringLiteral("select * from usuario order by USUARIO_CODIGO"));
        q.open();
        QVERIFY(q.locate(QStringLiteral("rg"), QStringLiteral("300")));
        TestDb::exec(
            QStringLiteral("update usuario set USUARIO_NOME = 'OUTRO NOME' where USUARIO_CODIGO = 3"));
        // Code 0 sorts before the others, moving rg 300 from row 2 to row 3.
        TestDb::exec(QStringLiteral("insert into usuario (USUARIO_CODIGO, rg) values (0, '050')"));
        // refresh() re-reads the rows and keeps rg 300 current, with its new name, though its
        // position changed.
        q.refresh();
        QCOMPARE(q.recordCount(), 4);
        QCOMPARE(q.text(QStringLiteral("rg")), QStringLiteral("300"));
        QCOMPARE(q.text(QStringLiteral("USUARIO_NOME")), QStringLiteral("OUTRO NOME"));

        // remove() deletes the current row in the table as well as in the list.
        q.remove();
        QCOMPARE(q.recordCount(), 3);
        Query count;
        count.setSql(QStringLiteral("select count(*) as n from usuario where USUARIO_CODIGO = 3"));
        count.open();
        QCOMPARE(count.int64Value(QStringLiteral("n")), 0);
    }

    // The rows a background search hands over are the driver's values, cell
    // for cell: every column type, nulls next to empty texts, accents, texts
    // repeated across the rows and texts all distinct.
    void searchGivesTheDriversValues()
    {
        TestDb::exec(QStringLiteral("drop table if exists tipos"));
        // Lets the recursive statement below run to 70000 rows.
        TestDb::exec(QStringLiteral("set session max_recursive_iterations = 100000"));
        TestDb::exec(QStringLiteral(
            "create table tipos (id int primary key, grande bigint, real_ double, dinheiro decimal(12,2), "
            "dia date, momento datetime, curto varchar(20), repetido varchar(40), unico varchar(60), "
            "longo text, marca char(1))"));
        // Per column: curto is null every fifth row, empty text at remainder 1 and accented text
        // otherwise; repetido takes 300 values; unico differs on every row; longo is null every
        // third row; marca alternates S and null.
        TestDb::exec(QStringLiteral(
            "insert into tipos with recursive n(i) as (select 1 union all select i + 1 from n where i < "
            "70000) "
            "select i, i * 100000000000, i / 7, i * 1.25, date_add('2020-01-01', interval i % 900 day), "
            "date_add('2020-01-01 08:30:15', interval i minute), "
            "if(i % 5 = 0, null, if(i % 5 = 1, '', 'ÁGUA LIMPA')), concat('BAIRRO ', i % 300), "
            "concat('EMPRESA ÚNICA ', i), if(i % 3 = 0, null, repeat('X', i % 50)), "
            "if(i % 2 = 0, 'S', null) from n"));
        const QString sql = QStringLiteral("select * from tipos where id > :de order by id");

        // A forward-only QSqlQuery on the shared connection supplies the reference values the
        // search must reproduce.
        QSqlQuery raw(Connection::shared().database());
        raw.setForwardOnly(true);
        QVERIFY(raw.prepare(sql));
        raw.bindValue(QStringLiteral(":de"), 0);
        QVERIFY(raw.exec());

        Query q;
        q.setSql(sql);
        q.setParam(QStringLiteral("de"), 0);
        QSignalSpy searching(&q, &Query::searchingChanged);
        int opened = 0;
        q.onAfterOpen([&] { ++opened; });
        // search() returns at once: the list is searching but not active until the worker's rows
        // arrive.
        q.search();
        QVERIFY(q.isSearching());
        QVERIFY(!q.isActive());
        QVERIFY(q.waitForSearch(60000));
        QCOMPARE(opened, 1);
        // searchingChanged fires once when the search starts and once when it ends.
        QCOMPARE(searching.count(), 2);
        QCOMPARE(q.recordCount(), 70000);
        QCOMPARE(q.recNo(), 0);

        int row = 0;
        const int columns = raw.record().count();
        QCOMPARE(q.fieldCount(), columns);
        while (raw.next()) {
            for (int c = 0; c < columns; ++c) {
                const QVariant expected = raw.value(c);
                const QVariant got = q.value(row, c);
                // Null is checked on its own, so a null and an empty text must stay apart.
                if (expected.isNull() != got.isNull() || (!expected.isNull() && expected != got))
                    QFAIL(
                        qPrintable(QStringLiteral("row %1 column %2: %3 <> %4")
                                       .arg(row)
                                       .arg(raw.record().fieldName(c), expected.toString(), got.toString())));
                // The type must match too, so a date or a decimal does not come back as text.
                QCOMPARE(got.metaType(), expected.metaType());
            }
            ++row;
        }
        QCOMPARE(row, 70000);
        // The compact rows take a fraction of one variant per cell.
        QVERIFY2(q.rowBytes() < std::size_t(70000) * columns * sizeof(QVariant) / 2,
                 qPrintable(QString::number(q.rowBytes())));
    }

    // A newer search supersedes a running one: the old statement is cancelled
    // on the server and its rows never reach the list.
    void newerSearchSupersedesTheRunningOne()
    {
        Query q;
        QStringList errors;
        q.setSearchErrorHandler([&](const DbError &e) { errors << e.text(); });
        int opened = 0;
        q.onAfterOpen([&] { ++opened; });
        // sleep(30) keeps the statement on the server long enough to be seen running.
        q.setSql(QStringLiteral("select sleep(30) as demorada"));
        q.search();
        // Waits up to 10 s until the server shows the sleep running, so the next step supersedes a
        // search that really started.
        QTRY_COMPARE_WITH_TIMEOUT(runningStatements(QStringLiteral("sleep(30)")), 1, 10000);

        QElapsedTimer clock;
        clock.start();
        q.setSql(QStringLiteral("select USUARIO_GUERRA from usuario order by USUARIO_CODIGO"));
        QVERIFY(!q.isSearching()); // changing the statement closed the list
        q.search();
        QVERIFY(q.waitForSearch(20000));
        // Well under the 30 s sleep, so the new search did not wait for the old one.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.text(QStringLiteral("USUARIO_GUERRA")), QStringLiteral("LIMA"));
        // The sleeping search never opened the list.
        QCOMPARE(opened, 1);
        // The sleep leaves the server's process list within 10 s, well before its 30 s, so it was
        // cancelled there.
        QTRY_COMPARE_WITH_TIMEOUT(runningStatements(QStringLiteral("sleep(30)")), 0, 10000);

        // Typing fast: only the last of many searches is shown.
        for (int i = 1; i <= 20; ++i) {
            q.setSql(QStringLiteral(
                "select cast(:n as signed) as n, USUARIO_GUERRA from usuario order by USUARIO_CODIGO"));
            q.setParam(QStringLiteral("n"), i);
            q.search();
        }
        // Each search supersedes the one before it; only n = 20 is shown.
        QVERIFY(q.waitForSearch(20000));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('|'))));
        QCOMPARE(q.intValue(QStringLiteral("n")), 20);
        QCOMPARE(q.recordCount(), 3);
        // The list's one worker runs the requests in order, so the last
        // one's rows come after anything an earlier one could still send:
        // none of those opened the list.
        QCOMPARE(opened, 2);
    }

    // The list's one worker runs the requests in order: the rows of a later
    // search come after anything the dropped one could still send, so once
    // they are in, the dropped search has had its chance to show.
    void closingDuringASearchShowsNothing()
    {
        Query q;
        int opened = 0;
        q.onAfterOpen([&] { ++opened; });
        q.setSql(QStringLiteral("select sleep(0.5) as s"));
        q.search();
        // close() drops the running search at once.
        q.close();
        QVERIFY(!q.isSearching());
        QVERIFY(!q.isActive());
        q.setSql(QStringLiteral("select 1 as depois"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        QCOMPARE(opened, 1);
        // No field s: the dropped sleep's rows never replaced the later result.
        QVERIFY(!q.hasField(QStringLiteral("s")));

        // An open() while a search runs wins as well.
        q.setSql(QStringLiteral("select sleep(0.5) as s"));
        q.search();
        q.setSql(QStringLiteral("select 7 as sete"));
        // A synchronous open() drops the running search too and shows its own rows at once.
        q.open();
        QCOMPARE(q.intValue(QStringLiteral("sete")), 7);
        QCOMPARE(opened, 2);
        q.setSql(QStringLiteral("select 1 as depois"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        // Only the new search's rows opened the list; the sleep's did not.
        QCOMPARE(opened, 3);
        QVERIFY(!q.hasField(QStringLiteral("s")));
    }

    void failedSearchReportsAndLeavesTheListClosed()
    {
        Query q;
        QStringList errors;
        q.setSearchErrorHandler([&](const DbError &e) { errors << e.text(); });
        q.setSql(QStringLiteral("select * from usuario order by USUARIO_CODIGO"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        QVERIFY(q.isActive());
        q.setSql(QStringLiteral("select * from tabela_que_nao_existe"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        // A failed search closes the list that was showing rather than keep the old rows.
        QVERIFY(!q.isActive());
        // The error reaches the handler once, not as a throw, with the server's text naming the
        // table.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("tabela_que_nao_existe")),
                 qPrintable(errors.first()));
    }

    // The worker's connection dropped between two searches (a server
    // restart, a killed session): the next search opens it again.
    void searchSurvivesALostConnection()
    {
        Query q;
        QStringList errors;
        q.setSearchErrorHandler([&](const DbError &e) { errors << e.text(); });
        q.setSql(QStringLiteral("select USUARIO_GUERRA, connection_id() as conexao from usuario"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        // connection_id() reports the worker's own session, since the search ran there.
        const qlonglong worker = q.int64Value(QStringLiteral("conexao"));
        // Ends that session on the server from the test's own connection.
        TestDb::exec(QStringLiteral("KILL CONNECTION %1").arg(worker));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('|'))));
        QCOMPARE(q.recordCount(), 3);
        // A new id shows the worker connected again, and no error reached the handler.
        QVERIFY(q.int64Value(QStringLiteral("conexao")) != worker);
    }

    void refreshOfASearchedListKeepsTheCurrentRow()
    {
        Query q;
        q.setSql(QStringLiteral("select * from usuario order by USUARIO_CODIGO"));
        q.search();
        QVERIFY(q.waitForSearch(10000));
        QVERIFY(q.locate(QStringLiteral("rg"), QStringLiteral("200")));
        TestDb::exec(
            QStringLiteral("update usuario set USUARIO_NOME = 'NOVO NOME' where USUARIO_CODIGO = 2"));
        TestDb::exec(QStringLiteral("insert into usuario (USUARIO_CODIGO, rg) values (0, '050')"));
        // A refresh of a searched list runs as a search too, so it is awaited.
        q.refresh();
        QVERIFY(q.waitForSearch(10000));
        QCOMPARE(q.recordCount(), 4);
        // rg 200 moves from row 1 to row 2 once code 0 is added ahead of it, and stays current
        // with its changed name.
        QCOMPARE(q.text(QStringLiteral("rg")), QStringLiteral("200"));
        QCOMPARE(q.text(QStringLiteral("USUARIO_NOME")), QStringLiteral("NOVO NOME"));
    }

    void typedNumbersReadTheRegionalWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // A point alone reads as a thousands separator, so 1.234 is 1234.
        QTest::newRow("thousands point") << "1.234" << 1234.0;
        QTest::newRow("decimal comma") << "1.234,50" << 1234.5;
        QTest::newRow("plain") << "87,6" << 87.6;
    }

    void typedNumbersReadTheRegionalWay()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Query q;
        q.setSql(QStringLiteral("select * from servico_boleto where 1 = 2"));
        q.open();
        q.insert();
        // The typed text is read with a comma as decimal separator and a point as thousands
        // separator.
        q.setValue(QStringLiteral("valor"), typed);
        QCOMPARE(q.doubleValue(QStringLiteral("valor")), stored);
        q.cancel();
    }

    // A value longer than the driver's column buffer (a parameter echoed as
    // a column) cannot be read: the list says so rather than come out short.
    void unreadableRowsAreAnErrorNotAShortList()
    {
        Query q;
        q.setSql(QStringLiteral("select :n as n from usuario"));
        q.setParam(QStringLiteral("n"), 12345);
        // open() throws rather than return fewer rows, and the list stays closed.
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
        QVERIFY(!q.isActive());
    }

    void serverErrorsCarryTheServersText()
    {
        Query q;
        q.setSql(QStringLiteral("select * from tabela_que_nao_existe"));
        try {
            q.open();
            QFAIL("no error raised");
        } catch (const DbError &e) {
            // The DbError text carries the server's message, which names the missing table.
            QVERIFY2(e.text().contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(e.text()));
        }
        QVERIFY(!q.isActive());
    }
};

QTEST_GUILESS_MAIN(TstQuery)
#include "tst_query.moc"
