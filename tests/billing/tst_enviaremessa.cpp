// The remittance as an action, without a window: the listed boletos written
// to a file and then marked sent, and never marked while no file holds
// them (no file chosen, a file that cannot be written, the headers only, a
// boleto refused).
#include "support/testdb.h"

#include "billing/consultaboleto.h"
#include "billing/enviaremessa.h"
#include "common/apperror.h"
#include "db/connection.h"
#include "db/query.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime kGeracao(QDate(2026, 3, 5), QTime(10, 20, 30));
const QDateTime kMarcacao(QDate(2026, 3, 5), QTime(10, 21, 0));

// "id|remessa|dataRemessa" of every boleto, to see what changed.
QStringList estado()
{
    QSqlQuery q(Connection::shared().database());
    if (!q.exec(QStringLiteral("select idServicoBoleto, remessa, dataRemessa from servico_boleto "
                               "order by idServicoBoleto")))
        qFatal("estado: %s", qPrintable(q.lastQuery()));
    QStringList linhas;
    while (q.next())
        linhas << QStringLiteral("%1|%2|%3")
                      .arg(q.value(0).toString(), q.value(1).toString(),
                           q.value(2).toDateTime().toString(Qt::ISODate));
    return linhas;
}

// The boletos "BOLETO ENTREGUE" as the list reads them, by number.
QList<BoletoRemessa> entregues()
{
    Query lista;
    lista.setSql(QStringLiteral(
        "select * from servico_boleto_vw where remessa = 'BOLETO ENTREGUE' order by idServicoBoleto"));
    lista.open();
    return EnviaRemessa::boletosDaLista(lista);
}

} // namespace

class TstEnviaRemessa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_enviaremessa"));
        TestDb::guardarTabelas({QStringLiteral("servico_boleto"), QStringLiteral("cliente")});
    }

    void init() { TestDb::restaurarTabelas({QStringLiteral("servico_boleto"), QStringLiteral("cliente")}); }

    // The file written is the one built, replacing an old one, and the
    // marking takes exactly its boletos, with the moment given.
    void writtenThenMarked()
    {
        const QStringList antes = estado();
        EnviaRemessa::Envio envio(entregues(), kGeracao);
        QCOMPARE(envio.ids(), (QList<qint64> {5, 8, 10}));
        QVERIFY(envio.recusas().isEmpty());
        QVERIFY(!envio.podeMarcar());

        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("remessa.txt"));
        {
            QFile antigo(caminho);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo\r\n");
        }
        envio.gravar(caminho);
        QVERIFY(envio.podeMarcar());
        QCOMPARE(envio.motivoSemMarcacao(), QString());
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray conteudo = arquivo.readAll();
        QCOMPARE(conteudo, envio.arquivo());
        // Two headers, three segments for each boleto, two trailers.
        QCOMPARE(conteudo.size(), qsizetype(2 + 3 * 3 + 2) * 242);
        QCOMPARE(estado(), antes);

        envio.marcar(kMarcacao);
        QStringList esperado = antes;
        for (QString &linha : esperado) {
            const QString id = linha.section(QLatin1Char('|'), 0, 0);
            if (id == QLatin1String("5") || id == QLatin1String("8") || id == QLatin1String("10"))
                linha = id + QStringLiteral("|ENVIADA AO BANCO|2026-03-05T10:21:00");
        }
        QCOMPARE(estado(), esperado);
    }

    // Without a file that holds the boletos nothing can be marked: the
    // action refuses with the operator's text and no row changes.
    void nothingMarkedWithoutTheFile_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("falhaAoGravar");
        QTest::addColumn<QString>("motivo");
        const QString nadaGravado = QStringLiteral(
            "Nenhum arquivo de remessa foi gravado. Os boletos listados continuam em BOLETO ENTREGUE e irão na próxima remessa.");
        QTest::newRow("no file chosen") << "nenhum" << false << nadaGravado;
        QTest::newRow("a folder that does not exist") << "pasta" << true << nadaGravado;
        QTest::newRow("the path is a folder") << "diretorio" << true << nadaGravado;
        QTest::newRow("headers only")
            << "cabecalhos" << false
            << "O arquivo gravado não leva nenhum boleto. Os boletos listados continuam em BOLETO ENTREGUE e irão na próxima remessa.";
        QTest::newRow("a boleto refused") << "recusa" << true << nadaGravado;
    }
    void nothingMarkedWithoutTheFile()
    {
        QFETCH(QString, caso);
        QFETCH(bool, falhaAoGravar);
        QFETCH(QString, motivo);
        if (caso == QLatin1String("recusa")) {
            // Boleto 8's establishment: a postal code of nine digits.
            TestDb::exec(
                QStringLiteral("update cliente set CLIENTE_CEP = '999970001' where CLIENTE_CODIGO = 9"));
        }
        const QStringList antes = estado();
        QTemporaryDir pasta;
        EnviaRemessa::Envio envio(entregues(), kGeracao);
        QCOMPARE(envio.recusas().size(), caso == QLatin1String("recusa") ? 1 : 0);
        QString caminho = pasta.filePath(QStringLiteral("remessa.txt"));
        if (caso == QLatin1String("pasta"))
            caminho = pasta.filePath(QStringLiteral("falta/remessa.txt"));
        else if (caso == QLatin1String("diretorio"))
            caminho = pasta.path();
        else if (caso == QLatin1String("cabecalhos"))
            envio.soCabecalhos();

        if (caso != QLatin1String("nenhum")) {
            bool falhou = false;
            try {
                envio.gravar(caminho);
            } catch (const AppError &) {
                falhou = true;
            }
            QCOMPARE(falhou, falhaAoGravar);
        }
        QCOMPARE(QFile::exists(pasta.filePath(QStringLiteral("remessa.txt"))),
                 caso == QLatin1String("cabecalhos"));
        QVERIFY(!envio.podeMarcar());
        QCOMPARE(envio.motivoSemMarcacao(), motivo);
        QVERIFY_THROWS_EXCEPTION(AppError, envio.marcar(kMarcacao));
        QCOMPARE(estado(), antes);
    }
};

QTEST_GUILESS_MAIN(TstEnviaRemessa)
#include "tst_enviaremessa.moc"
