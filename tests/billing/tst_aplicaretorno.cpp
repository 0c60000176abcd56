// Writing a return file's events into the boletos: file order, unknown
// numbers, paid boletos kept paid, the record of the file's runs, and the
// failures: a statement that fails leaves exactly the lines before it
// applied, also inside a group of lines committed together; a COMMIT whose
// answer is lost (through a proxy that drops it) is reported at the line
// where the database really stopped.
#include "support/estfixture.h"
#include "support/proxycorte.h"

#include "billing/aplicaretorno.h"
#include "common/apperror.h"
#include "db/connection.h"

#include <QSqlQuery>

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

CabecalhoRetorno cabecalho(int sequencia)
{
    return {QStringLiteral("001"), QStringLiteral("007300215"),
            QDateTime(QDate(2026, 3, 4), QTime(22, 10, 5)), sequencia};
}

// `n` boletos from 1000 on, and a segment T "06" for each, on lines 2 on.
QList<EventoRetorno> boletosNovos(int n)
{
    TestDb::exec(QStringLiteral("insert into servico_boleto (idServicoBoleto, codServico) "
                                "select 1000 + seq, 1 from seq_0_to_%1")
                     .arg(n - 1));
    QList<EventoRetorno> eventos;
    for (int i = 0; i < n; ++i)
        eventos << evento(i + 2, 1000 + i, QStringLiteral("06"));
    return eventos;
}

struct Execucao
{
    AplicaRetorno::Resultado resultado;
    qint64 idArquivo = 0;
};

// Records a run of a file and applies `eventos` as "Abrir Retorno" does, on
// a connection of its own made from `settings`.
Execucao aplicar(const QList<EventoRetorno> &eventos, const ConnectionSettings &settings)
{
    static int sequencia = 0;
    AplicaRetorno::Conexao conexao(settings);
    AplicaRetorno::Registro registro;
    registro.cabecalho = cabecalho(++sequencia);
    registro.nome = QStringLiteral("teste.ret");
    registro.usuario = QStringLiteral("PEREIRA");
    registro.processadoEm = kCarimbo;
    registro.carimbo = kCarimbo;
    registro.totalLinhas = static_cast<int>(eventos.size());
    Execucao e;
    e.idArquivo = AplicaRetorno::registrar(conexao, registro);
    e.resultado = AplicaRetorno::aplicar(eventos, kCarimbo, conexao, e.idArquivo);
    return e;
}

Execucao aplicar(const QList<EventoRetorno> &eventos)
{
    return aplicar(eventos, Connection::shared().settings());
}

QString registrado(qint64 id, const QString &colunas)
{
    return stored(QStringLiteral("retorno_arquivo"), colunas,
                  QStringLiteral("idRetornoArquivo = %1").arg(id));
}

QStringList conexoesDoRetorno()
{
    return QSqlDatabase::connectionNames().filter(QStringLiteral("qz-retorno-"));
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
        TestDb::guardarTabelas({QStringLiteral("servico_boleto"), QStringLiteral("retorno_arquivo")});
    }

    void init()
    {
        TestDb::exec(QStringLiteral("drop trigger if exists recusa"));
        TestDb::restaurarTabelas({QStringLiteral("servico_boleto"), QStringLiteral("retorno_arquivo")});
    }

    void cleanup() { QCOMPARE(conexoesDoRetorno(), QStringList()); }

    // In file order, the last line of a boleto decides; an unknown number
    // changes nothing. The record counts the lines.
    void appliesInOrder()
    {
        const Execucao e = aplicar({evento(2, 5, "02"), evento(3, 6, "06"), evento(4, 5, "17"),
                                    evento(5, 999, "06"), evento(6, 7, "04")});
        QVERIFY2(e.resultado.ok(), qPrintable(e.resultado.erro));
        QCOMPARE(e.resultado.aplicadas, 5);
        QCOMPARE(e.resultado.ignoradas, 0);
        QCOMPARE(aplicados(), 3);
        const auto situacao = [](int id) {
            return stored(QStringLiteral("servico_boleto"), QStringLiteral("concat(situacao, '|', remessa)"),
                          QStringLiteral("idServicoBoleto = %1").arg(id));
        };
        QCOMPARE(situacao(5), QStringLiteral("LIQUIDADO|LIQUIDADO"));
        QCOMPARE(situacao(6), QStringLiteral("LIQUIDADO|LIQUIDADO"));
        QCOMPARE(situacao(7), QStringLiteral("04|04"));
        QCOMPARE(
            registrado(e.idArquivo,
                       QStringLiteral("concat_ws('|', banco, convenio, dataGeracao, sequencia, vez, nome, "
                                      "processadoEm, usuario, carimbo, totalLinhas, linhasAplicadas, "
                                      "linhasIgnoradas)"))
                .section(QLatin1Char('|'), 0, 1),
            QStringLiteral("001|007300215"));
        QCOMPARE(registrado(
                     e.idArquivo,
                     QStringLiteral("concat_ws('|', dataGeracao, vez, nome, processadoEm, usuario, carimbo, "
                                    "totalLinhas, linhasAplicadas, linhasIgnoradas)")),
                 QStringLiteral("2026-03-04 22:10:05|1|teste.ret|2026-03-05 10:00:00|PEREIRA|2026-03-05 "
                                "10:00:00|5|5|0"));
    }

    // A paid boleto leaves "LIQUIDADO" only for "LIQUIDADO" again, whether it
    // was paid before the run or by an earlier line of the same file (in the
    // same group or another); a line passed over leaves its stamp alone.
    void paidBoletoStaysPaid_data()
    {
        QTest::addColumn<QString>("antes"); // the boleto's remessa before ("" for null)
        QTest::addColumn<QStringList>("codigos"); // its lines, in file order
        QTest::addColumn<int>("distancia"); // events between its lines
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("ignoradas");
        QTest::addColumn<bool>("carimbado");
        QTest::newRow("paid, then sent")
            << "LIQUIDADO" << QStringList {"02"} << 0 << "LIQUIDADO" << 1 << false;
        QTest::newRow("paid, then written off")
            << "LIQUIDADO" << QStringList {"09"} << 0 << "LIQUIDADO" << 1 << false;
        QTest::newRow("paid, then an unknown code")
            << "LIQUIDADO" << QStringList {"99"} << 0 << "LIQUIDADO" << 1 << false;
        QTest::newRow("paid, then paid again")
            << "LIQUIDADO" << QStringList {"17"} << 0 << "LIQUIDADO" << 0 << true;
        QTest::newRow("no status yet") << "" << QStringList {"02"} << 0 << "ENVIADO AO BANCO" << 0 << true;
        QTest::newRow("sent, then paid")
            << "ENVIADA AO BANCO" << QStringList {"06"} << 0 << "LIQUIDADO" << 0 << true;
        QTest::newRow("paid, then sent, in one group")
            << "ENVIADA AO BANCO" << QStringList {"06", "02"} << 3 << "LIQUIDADO" << 1 << true;
        QTest::newRow("paid, then sent, in the next group")
            << "ENVIADA AO BANCO" << QStringList {"06", "02", "28"} << AplicaRetorno::kGrupo << "LIQUIDADO"
            << 2 << true;
        QTest::newRow("sent, then sent again")
            << "ENVIADA AO BANCO" << QStringList {"02", "02"} << 3 << "ENVIADO AO BANCO" << 0 << true;
    }
    void paidBoletoStaysPaid()
    {
        QFETCH(QString, antes);
        QFETCH(QStringList, codigos);
        QFETCH(int, distancia);
        QFETCH(QString, depois);
        QFETCH(int, ignoradas);
        QFETCH(bool, carimbado);
        TestDb::exec(
            QStringLiteral("update servico_boleto set remessa = %1, situacao = remessa, atualizacao = "
                           "'2020-01-01 08:30:00' where idServicoBoleto = 6")
                .arg(antes.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + antes + '\''));
        // Boleto 6's lines, `distancia` lines for boleto 5 between them.
        QList<EventoRetorno> eventos;
        for (const QString &codigo : codigos) {
            if (!eventos.isEmpty())
                for (int i = 0; i < distancia; ++i)
                    eventos << evento(static_cast<int>(eventos.size()) + 2, 5, QStringLiteral("02"));
            eventos << evento(static_cast<int>(eventos.size()) + 2, 6, codigo);
        }
        const Execucao e = aplicar(eventos);
        QVERIFY2(e.resultado.ok(), qPrintable(e.resultado.erro));
        QCOMPARE(e.resultado.ignoradas, ignoradas);
        QCOMPARE(registrado(e.idArquivo, QStringLiteral("concat(linhasAplicadas, '|', linhasIgnoradas)")),
                 QStringLiteral("%1|%2").arg(eventos.size()).arg(ignoradas));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("concat(situacao, '|', remessa)"),
                        QStringLiteral("idServicoBoleto = 6")),
                 depois + QLatin1Char('|') + depois);
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("atualizacao"),
                        QStringLiteral("idServicoBoleto = 6")),
                 carimbado ? QStringLiteral("05/03/2026 10:00:00") : QStringLiteral("01/01/2020 08:30:00"));
    }

    // A database error at a line: the lines before it stand, that line and
    // the ones after do not, and the error names the line and the last line
    // applied; wherever the line falls in a group.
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
        const QList<EventoRetorno> eventos = boletosNovos(3 * AplicaRetorno::kGrupo);
        TestDb::exec(QStringLiteral("create trigger recusa before update on servico_boleto for each row "
                                    "if new.idServicoBoleto = %1 then "
                                    "signal sqlstate '45000' set message_text = 'recusado'; end if")
                         .arg(1000 + falha));
        const Execucao e = aplicar(eventos);
        const QString erro = e.resultado.erro;
        QVERIFY2(erro.startsWith(QStringLiteral("Linha %1 do arquivo de retorno: recusado; ").arg(falha + 2)),
                 qPrintable(erro));
        QVERIFY2(erro.endsWith(falha == 0
                                   ? QStringLiteral("nenhuma linha do arquivo foi aplicada.")
                                   : QStringLiteral("as linhas até a %1 foram aplicadas.").arg(falha + 1)),
                 qPrintable(erro));
        QCOMPARE(e.resultado.aplicadas, falha);
        QCOMPARE(aplicados(), falha);
        QCOMPARE(count(QStringLiteral("servico_boleto"),
                       QStringLiteral("atualizacao is not null and idServicoBoleto >= %1").arg(1000 + falha)),
                 0);
        QCOMPARE(registrado(e.idArquivo, QStringLiteral("linhasAplicadas")), QString::number(falha));
    }

    // The server commits a group but its answer is lost (or the COMMIT never
    // reaches it): the run stops, says how far the database really got, and
    // writes nothing again. Its record says the same.
    void lostCommit_data()
    {
        QTest::addColumn<int>("commit"); // the COMMIT cut, from 1
        QTest::addColumn<ProxyCorte::Corte>("corte");
        QTest::addColumn<int>("aplicadas"); // lines the database holds after it
        const int k = AplicaRetorno::kGrupo;
        QTest::newRow("answer to the first group's commit lost")
            << 1 << ProxyCorte::Corte::RespostaPerdida << k;
        QTest::newRow("answer to the second group's commit lost")
            << 2 << ProxyCorte::Corte::RespostaPerdida << 2 * k;
        QTest::newRow("answer to the last commit lost: all applied")
            << 3 << ProxyCorte::Corte::RespostaPerdida << 2 * k + 200;
        QTest::newRow("second group's commit never sent") << 2 << ProxyCorte::Corte::CommitPerdido << k;
        QTest::newRow("first group's commit never sent") << 1 << ProxyCorte::Corte::CommitPerdido << 0;
    }
    void lostCommit()
    {
        QFETCH(int, commit);
        QFETCH(ProxyCorte::Corte, corte);
        QFETCH(int, aplicadas);
        const int total = 2 * AplicaRetorno::kGrupo + 200;
        const QList<EventoRetorno> eventos = boletosNovos(total);
        ProxyCorte proxy(Connection::shared().settings());
        proxy.armar(commit, corte);
        const Execucao e = aplicar(eventos, proxy.settings());
        QVERIFY(proxy.aguardarCorte());
        QCOMPARE(proxy.commitsVistos(), commit);
        QCOMPARE(aplicados(), aplicadas);
        QCOMPARE(e.resultado.aplicadas, aplicadas);
        QCOMPARE(registrado(e.idArquivo, QStringLiteral("linhasAplicadas")), QString::number(aplicadas));
        const QString erro = e.resultado.erro;
        if (aplicadas == total) {
            QVERIFY2(e.resultado.ok(), qPrintable(erro));
            return;
        }
        const int inicio = aplicadas == 0 ? 0 : aplicadas;
        QVERIFY2(
            erro.startsWith(QStringLiteral("A conexão com o banco de dados caiu ao gravar as linhas %1 a %2 "
                                           "do arquivo de retorno (")
                                .arg(commit == 1 ? 2 : AplicaRetorno::kGrupo + 2)
                                .arg(commit * AplicaRetorno::kGrupo + 1)),
            qPrintable(erro));
        QVERIFY2(
            erro.contains(
                aplicadas == 0
                    ? QStringLiteral("nenhuma linha do arquivo foi aplicada")
                    : QStringLiteral("as linhas até a %1 foram aplicadas, as seguintes não").arg(inicio + 1)),
            qPrintable(erro));
    }

    // The run's connection is not the shared one, and goes with it.
    void ownConnection()
    {
        QSqlQuery compartilhada(Connection::shared().database());
        QVERIFY(compartilhada.exec(QStringLiteral("select connection_id()")) && compartilhada.next());
        {
            AplicaRetorno::Conexao conexao(Connection::shared().settings());
            QVERIFY(conexao.id() != compartilhada.value(0).toLongLong());
            QVERIFY(conexao.database().isOpen());
            QCOMPARE(conexoesDoRetorno(), QStringList {conexao.nome()});
        }
        QCOMPARE(conexoesDoRetorno(), QStringList());
        // A server that cannot be reached: DbError, and nothing left behind.
        ConnectionSettings longe = Connection::shared().settings();
        longe.port = 1;
        QVERIFY_THROWS_EXCEPTION(DbError, AplicaRetorno::Conexao {longe});
    }

    // The runs of a file are known by its header; the question names the
    // latest, and whether it got to the end.
    void processedBefore()
    {
        AplicaRetorno::Conexao conexao(Connection::shared().settings());
        const CabecalhoRetorno c = cabecalho(77);
        QVERIFY(!AplicaRetorno::ultimoProcessamento(conexao, c));
        AplicaRetorno::Registro r;
        r.cabecalho = c;
        r.processadoEm = QDateTime(QDate(2026, 3, 5), QTime(9, 41, 59));
        r.carimbo = r.processadoEm;
        r.totalLinhas = 12;
        const qint64 primeiro = AplicaRetorno::registrar(conexao, r);
        TestDb::exec(
            QStringLiteral("update retorno_arquivo set linhasAplicadas = 12 where idRetornoArquivo = %1")
                .arg(primeiro));
        auto anterior = AplicaRetorno::ultimoProcessamento(conexao, c);
        QVERIFY(anterior);
        QCOMPARE(anterior->vez, 1);
        QCOMPARE(AplicaRetorno::perguntaReprocessar(c, *anterior),
                 QStringLiteral(
                     "O arquivo de retorno de 04/03/2026 (sequência 77) já foi processado em 05/03/2026 "
                     "09:41. Deseja processá-lo novamente?"));

        // Another sequence, or another moment, is another file.
        QVERIFY(!AplicaRetorno::ultimoProcessamento(conexao, cabecalho(78)));
        CabecalhoRetorno outraHora = c;
        outraHora.geracao = c.geracao.addSecs(1);
        QVERIFY(!AplicaRetorno::ultimoProcessamento(conexao, outraHora));

        // The second run, cut short, is the latest.
        r.vez = 2;
        r.processadoEm = QDateTime(QDate(2026, 3, 6), QTime(8, 2));
        AplicaRetorno::registrar(conexao, r);
        anterior = AplicaRetorno::ultimoProcessamento(conexao, c);
        QCOMPARE(anterior->vez, 2);
        QCOMPARE(AplicaRetorno::perguntaReprocessar(c, *anterior),
                 QStringLiteral(
                     "O arquivo de retorno de 04/03/2026 (sequência 77) já foi processado em 06/03/2026 "
                     "08:02, em parte: 0 de 12 linhas de retorno aplicadas. Deseja processá-lo "
                     "novamente?"));

        // Two workstations starting the same run: the second is refused.
        try {
            AplicaRetorno::registrar(conexao, r);
            QFAIL("the same run was recorded twice");
        } catch (const DbError &e) {
            QVERIFY2(
                e.text().startsWith(QStringLiteral("O arquivo de retorno de 04/03/2026 (sequência 77) acabou "
                                                   "de ser processado em outra estação.")),
                qPrintable(e.text()));
        }
    }

    void linesPassedOver()
    {
        QCOMPARE(AplicaRetorno::textoIgnoradas(1),
                 QStringLiteral("1 linha do arquivo de retorno foi desconsiderada porque o boleto já estava "
                                "LIQUIDADO."));
        QCOMPARE(
            AplicaRetorno::textoIgnoradas(3),
            QStringLiteral("3 linhas do arquivo de retorno foram desconsideradas porque o boleto já estava "
                           "LIQUIDADO."));
    }
};

QTEST_MAIN(TstAplicaRetorno)
#include "tst_aplicaretorno.moc"
