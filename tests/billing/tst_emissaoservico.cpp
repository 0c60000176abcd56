// A service's boleto as the panel issues it, without the panel: the
// existing-boleto check, what the panel starts with, one boleto per issuance
// however often it is asked for, the printed boleto's data, the delivery
// mark, and the look after an issuance whose outcome was unknown, alone and
// as the next request makes it.
#include "support/proxycorte.h"
#include "support/testdb.h"

#include "billing/emissaoservico.h"
#include "common/apperror.h"
#include "common/clock.h"
#include "common/taxa.h"
#include "db/connection.h"
#include "db/query.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace {

const QDate kHoje(2026, 3, 5);

// One value of the test database ("<none>" without a row).
QString valor(const QString &sql, const QSqlDatabase &db = Connection::shared().database())
{
    QSqlQuery q = executarEm(db, sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

int boletos(int servico, const QSqlDatabase &db = Connection::shared().database())
{
    return valor(QStringLiteral("select count(*) from servico_boleto where codServico = %1").arg(servico), db)
        .toInt();
}

EmissaoServico::Servico servico(int codigo)
{
    EmissaoServico::Servico s;
    s.codigo = codigo;
    s.taxa = QStringLiteral("684,50");
    s.siapi = QStringLiteral("201900056789");
    s.status = QStringLiteral("RENOVACAO");
    s.fantasia = QStringLiteral("BOA COMPRA");
    s.razaoSocial = QStringLiteral("SUPERMERCADO BOA COMPRA LTDA");
    s.rua = QStringLiteral("AVENIDA BRASIL");
    s.numero = QStringLiteral("1250");
    s.bairro = QStringLiteral("CENTRO");
    s.cep = QStringLiteral("99990010");
    s.cidade = QStringLiteral("TREMONTE");
    s.cnpjCpf = QStringLiteral("11222333000181");
    return s;
}

EmissaoServico::Escolha escolha(qint64 centavos)
{
    return {kHoje, kHoje.addDays(30), Dinheiro::deCentavos(centavos), QStringLiteral("LINHA 1\nLINHA 2"),
            QStringLiteral("PEREIRA")};
}

} // namespace

class TstEmissaoServico : public QObject
{
    Q_OBJECT

    FixedClock m_clock {QDateTime(kHoje, QTime(10, 20, 30))};

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_emissaoservico"));
        TestDb::guardarTabelas({QStringLiteral("servico_boleto"), QStringLiteral("servico")});
        Clock::install(&m_clock);
    }

    void init()
    {
        TestDb::restaurarTabelas({QStringLiteral("servico_boleto"), QStringLiteral("servico")});
        TestDb::exec(QStringLiteral("alter table servico_boleto auto_increment = 200"));
    }

    void cleanupTestCase() { Clock::install(nullptr); }

    // The panel starts issued today, due in 30 days, with the fee in the
    // money format (or as held, when it is no amount), and the description
    // and kind of the service's status.
    void startsWithTheFee_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("linha"); // the description's third line
        QTest::addColumn<QString>("tipo");
        QTest::newRow("inspection") << "684,50"
                                    << "RENOVACAO"
                                    << "684,50" << Emissao::kTaxaVistoria << "TAXA DE VISTORIA CBMQZ";
        QTest::newRow("thousands") << "1234,5"
                                   << "RENOVACAO"
                                   << "1.234,50" << Emissao::kTaxaVistoria << "TAXA DE VISTORIA CBMQZ";
        QTest::newRow("project analysis") << "128,67" << Taxa::kStatusAnaliseProjeto << "128,67"
                                          << Emissao::kTaxaAnalise << "TAXA A. DE PROJETO";
        QTest::newRow("no amount") << "A DEFINIR"
                                   << "RENOVACAO"
                                   << "A DEFINIR" << Emissao::kTaxaVistoria << "TAXA DE VISTORIA CBMQZ";
    }
    void startsWithTheFee()
    {
        QFETCH(QString, taxa);
        QFETCH(QString, status);
        QFETCH(QString, valor);
        QFETCH(QString, linha);
        QFETCH(QString, tipo);
        EmissaoServico::Servico s = servico(5);
        s.taxa = taxa;
        s.status = status;
        const EmissaoServico emissao(s);
        const EmissaoServico::Proposta p = emissao.proposta(kHoje);
        QCOMPARE(p.emissao, kHoje);
        QCOMPARE(p.vencimento, QDate(2026, 4, 4));
        QCOMPARE(p.valor, valor);
        QCOMPARE(p.descricao.value(0), QStringLiteral("BOA COMPRA"));
        QCOMPARE(p.descricao.value(2), linha);
        QCOMPARE(emissao.tipoBoleto(), tipo);
    }

    // One boleto however often it is asked for: the second request (a
    // retry after a failed print, another amount typed meanwhile) returns
    // the stored one. The service then has a boleto, and the print shows
    // what was stored.
    void issuesOnce()
    {
        EmissaoServico emissao(servico(5));
        QVERIFY(!emissao.temBoleto());
        const Emissao::Boleto primeiro = emissao.emitir(escolha(100500));
        QCOMPARE(primeiro.id, 200);
        const Emissao::Boleto segundo = emissao.emitir(escolha(999));
        QCOMPARE(segundo.id, primeiro.id);
        QCOMPARE(segundo.codigoBarras, primeiro.codigoBarras);
        QCOMPARE(boletos(5), 1);
        QVERIFY(emissao.temBoleto());
        QVERIFY(EmissaoServico(servico(5)).temBoleto());

        const ImpressaoBoleto::Dados d = emissao.impressao();
        QCOMPARE(d.valor, std::optional<Dinheiro>(Dinheiro::deCentavos(100500)));
        QCOMPARE(d.documento, QStringLiteral("200"));
        QCOMPARE(d.nossoNumero, QStringLiteral("0000000200"));
        QCOMPARE(d.vencimento, QDate(2026, 4, 4));
        QCOMPARE(d.emissao, kHoje);
        QCOMPARE(d.tipoBoleto, QStringLiteral("TAXA DE VISTORIA CBMQZ"));
        QCOMPARE(d.endereco, QStringLiteral("AVENIDA BRASIL, 1250 - CENTRO"));
        QCOMPARE(
            d.linhaDigitavel,
            valor(QStringLiteral("select linhaDigitavel from servico_boleto where idServicoBoleto = 200")));
        QCOMPARE(d.codigoBarras, primeiro.codigoBarras);
        QCOMPARE(d.instrucoes, QStringList {QStringLiteral("LINHA 1\nLINHA 2")});
    }

    // An amount the engine refuses issues nothing, and the next request
    // issues for real.
    void aRefusalLeavesTheWayOpen()
    {
        EmissaoServico emissao(servico(5));
        QVERIFY_THROWS_EXCEPTION(AppError, emissao.emitir(escolha(10000000000)));
        QVERIFY(!emissao.emitido());
        QCOMPARE(boletos(5), 0);
        emissao.emitir(escolha(5000));
        QCOMPARE(boletos(5), 1);
    }

    // The service's substitute barcode is printed only when it is switched
    // on and has a text.
    void substituteBarcode_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("substituto");
        QTest::newRow("switched on") << "S"
                                     << "85890000001234" << true;
        QTest::newRow("switched on, empty") << "S"
                                            << "" << false;
        QTest::newRow("switched off") << "N"
                                      << "85890000001234" << false;
    }
    void substituteBarcode()
    {
        QFETCH(QString, sub);
        QFETCH(QString, codigo);
        QFETCH(bool, substituto);
        EmissaoServico::Servico s = servico(6);
        s.subCodBarra = sub;
        s.codBarra = codigo;
        EmissaoServico emissao(s);
        const Emissao::Boleto b = emissao.emitir(escolha(5000));
        QCOMPARE(emissao.impressao().codigoBarras, substituto ? codigo : b.codigoBarras);
    }

    // "BOLETO ENTREGUE" for the issued boleto only.
    void marksTheDelivery()
    {
        EmissaoServico emissao(servico(5));
        const qint64 id = emissao.emitir(escolha(5000)).id;
        const QString antes
            = valor(QStringLiteral("select group_concat(remessa order by idServicoBoleto) from "
                                   "servico_boleto where idServicoBoleto <> %1")
                        .arg(id));
        emissao.marcarEntregue();
        QCOMPARE(
            valor(QStringLiteral("select remessa from servico_boleto where idServicoBoleto = %1").arg(id)),
            QStringLiteral("BOLETO ENTREGUE"));
        QCOMPARE(valor(QStringLiteral("select group_concat(remessa order by idServicoBoleto) from "
                                      "servico_boleto where idServicoBoleto <> %1")
                           .arg(id)),
                 antes);
    }

    // After an issuance whose outcome was unknown, the look finds the
    // boleto when its transaction was committed, and nothing when it was
    // undone (no row of that number, or one of another service or other
    // texts).
    void looksForAnUnknownOutcome_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("encontrado");
        QTest::newRow("committed") << "gravado" << true;
        QTest::newRow("undone") << "desfeito" << false;
        QTest::newRow("another service") << "servico" << false;
        QTest::newRow("other texts") << "textos" << false;
    }
    void looksForAnUnknownOutcome()
    {
        QFETCH(QString, caso);
        QFETCH(bool, encontrado);
        EmissaoServico emissao(servico(5));
        Emissao::Boleto b = emissao.emitir(escolha(5000));
        Emissao::Pedido p;
        p.codServico = 5;
        if (caso == QLatin1String("desfeito"))
            b.id = 999;
        if (caso == QLatin1String("servico"))
            p.codServico = 6;
        if (caso == QLatin1String("textos"))
            b.linhaDigitavel.replace(0, 1, QLatin1Char('9'));
        const Emissao::Incerta incerta(QStringLiteral("sem resposta"), {}, p, b);
        const std::optional<Emissao::Boleto> achado
            = Emissao::procurar(incerta, Connection::shared().database());
        QCOMPARE(achado.has_value(), encontrado);
        if (encontrado)
            QCOMPARE(achado->id, b.id);
    }

    // The issuing COMMIT is cut and the look on a fresh connection cannot
    // be made either (the server seems out of reach): the request fails with
    // the outcome unknown. The next request looks first, and while that look
    // fails too it fails and issues nothing. Once the server is reached,
    // the boleto the server had committed is the one issued (with what was
    // asked then, not what is typed now); when the COMMIT never reached it,
    // one boleto is issued with what is asked now. One boleto either way.
    void retriesAnUnknownOutcome_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<int>("falhas"); // retries whose look fails
        QTest::addColumn<bool>("caida"); // the connection dropped again before the retry
        QTest::newRow("committed") << int(ProxyCorte::Corte::RespostaPerdida) << true << 0 << false;
        QTest::newRow("never arrived") << int(ProxyCorte::Corte::CommitPerdido) << false << 0 << false;
        QTest::newRow("committed, the look fails again")
            << int(ProxyCorte::Corte::RespostaPerdida) << true << 2 << false;
        QTest::newRow("never arrived, the look fails again")
            << int(ProxyCorte::Corte::CommitPerdido) << false << 2 << false;
        QTest::newRow("committed, dropped again")
            << int(ProxyCorte::Corte::RespostaPerdida) << true << 0 << true;
    }
    void retriesAnUnknownOutcome()
    {
        QFETCH(int, corte);
        QFETCH(bool, gravado);
        QFETCH(int, falhas);
        QFETCH(bool, caida);
        // Counted straight on the server, apart from the connection under test.
        OwnConnection direto(QStringLiteral("contagem"), Connection::shared().settings());
        ProxyCorte proxy(Connection::shared().settings());
        CompartilhadaPeloProxy peloProxy(proxy);
        EmissaoServico emissao(servico(5));

        proxy.armar(1, static_cast<ProxyCorte::Corte>(corte));
        proxy.recusar(true);
        std::optional<Emissao::Incerta> incerta;
        try {
            emissao.emitir(escolha(5000));
        } catch (const Emissao::Incerta &e) {
            incerta = e;
        }
        QVERIFY(proxy.aguardarCorte());
        proxy.desarmar();
        QVERIFY(incerta);
        QVERIFY(!emissao.emitido());
        QCOMPARE(boletos(5, direto.database()), gravado ? 1 : 0);

        for (int i = 0; i < falhas; ++i) {
            QVERIFY_THROWS_EXCEPTION(DbError, emissao.emitir(escolha(7000)));
            QVERIFY(!emissao.emitido());
            QCOMPARE(boletos(5, direto.database()), gravado ? 1 : 0);
        }

        proxy.recusar(false);
        if (caida) {
            Connection::shared().ensureOpen();
            QVERIFY(endSession(direto.database(), sessionId(Connection::shared().database())));
        }
        const Emissao::Boleto b = emissao.emitir(escolha(7000));
        QCOMPARE(boletos(5, direto.database()), 1);
        QCOMPARE(b.id == incerta->boleto().id, gravado);
        const qint64 centavos = gravado ? 5000 : 7000;
        QCOMPARE(
            valor(QStringLiteral("select concat_ws('|', codBarra, round(valor * 100)) from servico_boleto "
                                 "where idServicoBoleto = %1 and codServico = 5")
                      .arg(b.id),
                  direto.database()),
            QStringLiteral("%1|%2").arg(b.codigoBarras).arg(centavos));
        QCOMPARE(valor(QStringLiteral("select taxaVistoria from servico where SERVICO_CODIGO = 5"),
                       direto.database()),
                 QStringLiteral("S"));
        QCOMPARE(emissao.impressao().valor, std::optional(Dinheiro::deCentavos(centavos)));

        // And it stays the boleto issued.
        QCOMPARE(emissao.emitir(escolha(9000)).id, b.id);
        QCOMPARE(boletos(5, direto.database()), 1);
    }

    // The issuing COMMIT is stalled on its way (its session waits on the
    // server in its transaction) and the look cannot be made. The next
    // request ends that session before it looks: the COMMIT arriving late
    // finds it gone, and one boleto is issued, not two.
    void endsTheStalledSessionBeforeLooking()
    {
        OwnConnection direto(QStringLiteral("contagem"), Connection::shared().settings());
        ProxyCorte proxy(Connection::shared().settings());
        CompartilhadaPeloProxy peloProxy(proxy);
        EmissaoServico emissao(servico(5));

        proxy.armar(1, ProxyCorte::Corte::CommitRetido);
        proxy.recusar(true);
        QVERIFY_THROWS_EXCEPTION(Emissao::Incerta, emissao.emitir(escolha(5000)));
        QVERIFY(proxy.aguardarCorte());
        proxy.desarmar();
        proxy.recusar(false);

        // The stalled COMMIT goes on well after the next request has looked.
        QElapsedTimer relogio;
        relogio.start();
        proxy.soltar(2000);
        const Emissao::Boleto b = emissao.emitir(escolha(7000));
        QThread::msleep(std::max<qint64>(0, 3000 - relogio.elapsed()));
        QCOMPARE(boletos(5, direto.database()), 1);
        QCOMPARE(valor(QStringLiteral("select idServicoBoleto from servico_boleto where codServico = 5"),
                       direto.database()),
                 QString::number(b.id));
    }
};

QTEST_GUILESS_MAIN(TstEmissaoServico)
#include "tst_emissaoservico.moc"
