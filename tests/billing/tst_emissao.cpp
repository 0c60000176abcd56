// Issuing a service's boleto: the issuance as one transaction (also from four
// workstations at once), and the way through the service window's "Boleto"
// and its panel: checks, question, dates, amount, the printed boleto and the
// delivery question.
#include "arquivoretorno.h"
#include "support/estfixture.h"
#include "support/impressoes.h"
#include "support/pdffolder.h"
#include "support/proxycorte.h"

#include "billing/cobranca/remessa.h"
#include "billing/emissao.h"
#include "billing/enviaremessa.h"
#include "billing/painelboleto.h"
#include "billing/unitPesqBoleto.h"
#include "common/apperror.h"
#include "common/clock.h"
#include "db/connection.h"
#include "services/unitCadServico.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/clicklabel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <latch>
#include <memory>

using namespace Est;

namespace {

// The fixed moment installed as the clock in init, so every issue date, default due date and
// service stamp is known in advance; the default due date, 30 days later, is 04/04/2026.
const QDateTime kAgora(QDate(2026, 3, 5), QTime(10, 20, 30));
// The delivery question asked after printing; in these tests Yes leaves the boleto as "BOLETO
// ENTREGUE" and No leaves it "GERADA".
const QString kEntregue = QStringLiteral("Deseja enviar este arquivo para REMESSA? Somente se o Boleto for "
                                         "realmente entregue ao seu destinatário.");

// The barcode's check digit as the banks' standard defines it: modulo 11
// with weights 2 to 9 over the other 43 digits; 0, 10 and 11 become 1.
bool codigoDeBarrasValido(const QString &codigo)
{
    // Only 44 digits can be a barcode; any other length or any non-digit is rejected before the
    // sum.
    if (codigo.size() != 44)
        return false;
    for (QChar c : codigo)
        if (!c.isDigit())
            return false;
    // The check digit sits at index 4, so it is cut out and the sum runs over the remaining 43
    // digits.
    const QString semDv = codigo.left(4) + codigo.mid(5);
    int soma = 0;
    int peso = 2;
    // Weights run from the rightmost digit: 2, 3 and so on up to 9, then back to 2.
    for (qsizetype i = semDv.size() - 1; i >= 0; --i) {
        soma += semDv.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 gives 11 or 10, both turned into 1; a sum of 101 leaves 2, so the
    // digit is 9.
    int dv = 11 - soma % 11;
    if (dv == 0 || dv == 10 || dv == 11)
        dv = 1;
    return codigo.at(4).digitValue() == dv;
}

// A complete request for a service and an amount in cents, dated by kAgora and issued by PEREIRA,
// the user init logs in; each test changes only the part it checks.
Emissao::Pedido pedido(int servico, qint64 centavos)
{
    Emissao::Pedido p;
    p.codServico = servico;
    p.emissao = kAgora.date();
    p.vencimento = kAgora.date().addDays(30);
    // 123456 cents is 1234.56, which the database later returns as "1234.56".
    p.valor = Dinheiro::deCentavos(centavos);
    p.descricao = QStringLiteral("LINHA 1\nLINHA 2");
    p.razaoSocial = QStringLiteral("SUPERMERCADO BOA COMPRA LTDA");
    p.rua = QStringLiteral("AVENIDA BRASIL");
    p.numero = QStringLiteral("1250");
    p.bairro = QStringLiteral("CENTRO");
    p.cep = QStringLiteral("99990010");
    p.cidade = QStringLiteral("TREMONTE");
    p.cnpjCpf = QStringLiteral("11222333000181");
    p.usuario = QStringLiteral("PEREIRA");
    p.objetivo = QStringLiteral("RENOVACAO");
    return p;
}

} // namespace

class TstEmissao : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // The clock every test runs on; it lives as long as the test object because init installs its
    // address.
    FixedClock m_clock {kAgora};
    // Scripted answers and recorded texts of the message boxes, made fresh in init for every test.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Logs in as PEREIRA with the service permission; cadBoleto is the boleto permission, set to
    // "N" in boletoButtonChecks to see the refusal.
    void login(const QString &cadBoleto)
    {
        Session::instance().login({{QStringLiteral("USUARIO_GUERRA"), QStringLiteral("PEREIRA")},
                                   {QStringLiteral("cadServico"), QStringLiteral("S")},
                                   {QStringLiteral("cadBoleto"), cadBoleto}});
    }

    // Service 2 opened and confirmed in the service window: "Boleto" is on.
    std::unique_ptr<TfrmCadServico> servicoConfirmado()
    {
        std::unique_ptr<TfrmCadServico> w(new TfrmCadServico);
        w->abrirServico(2, 1, QStringLiteral("CENTRO"), QString());
        w->show();
        get<QPushButton>(w.get(), QStringLiteral("btnConfirmar"))->click();
        return w;
    }

private Q_SLOTS:
    // Creates the database and keeps a copy of the three tables the tests change, which init puts
    // back before each test.
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_emissao"));
        TestDb::guardarTabelas(
            {QStringLiteral("servico_boleto"), QStringLiteral("servico"), QStringLiteral("cliente")});
    }

    void init()
    {
        // A fresh script, so answers left over or texts recorded by the previous test cannot leak
        // into this one.
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas(
            {QStringLiteral("servico_boleto"), QStringLiteral("servico"), QStringLiteral("cliente")});
        // The first boleto of every test then gets key 123, which is why the tests look for
        // idServicoBoleto = 123 and the nosso número "0000000123".
        TestDb::exec(QStringLiteral("alter table servico_boleto auto_increment = 123"));
        // Installed before the shell and the windows are made, so everything they stamp uses the
        // fixed moment.
        Clock::install(&m_clock);
        login(QStringLiteral("S"));
        // Impressoes hooks onto this shell's report to record what is printed.
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
        // Registering PainelBoleto::abrir under kBoletoServico lets the service window's "Boleto"
        // open the panel; cleanup removes it again.
        Navegacao::registrar(Navegacao::kBoletoServico, &PainelBoleto::abrir);
    }

    void cleanup()
    {
        // Undone in reverse order: the clock is uninstalled only after the shell is deleted.
        Navegacao::registrar(Navegacao::kBoletoServico, {});
        delete shell;
        Session::instance().clear();
        Clock::install(nullptr);
        m_messages.reset();
    }

    // The row's key gives the nosso número; line and barcode are stored with
    // it, and the service is marked.
    void issuesOneBoleto()
    {
        const Emissao::Boleto b = Emissao::emitir(pedido(3, 123456));
        // The key comes from the auto_increment set in init.
        QCOMPARE(b.id, 123);
        // The nosso número is the key padded with zeros to ten digits.
        QCOMPARE(b.nossoNumero, QStringLiteral("0000000123"));
        QVERIFY(codigoDeBarrasValido(b.codigoBarras));
        QCOMPARE(b.codigoBarras.left(4), QStringLiteral("0019"));
        // Indices 9 to 18 hold the amount in cents, padded to ten digits: 123456 becomes
        // "0000123456".
        QCOMPARE(b.codigoBarras.mid(9, 10), QStringLiteral("0000123456"));
        // The 25 digits from index 19 are fixed digits, the nosso número at indices 32 to 41, then
        // two more digits; fourWorkstationsAtOnce checks the same position for other numbers.
        QCOMPARE(b.codigoBarras.mid(19), QStringLiteral("000000730021500000001231") + QStringLiteral("7"));
        QCOMPARE(b.linhaDigitavel.size(), 54);
        const QString onde = QStringLiteral("idServicoBoleto = 123");
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("nossoNumero"), onde),
                 b.nossoNumero);
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("codBarra"), onde), b.codigoBarras);
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("linhaDigitavel"), onde),
                 b.linhaDigitavel);
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("valor"), onde),
                 QStringLiteral("1234.56"));
        // A boleto from emitir is stored with the remittance state "GERADA".
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"), onde),
                 QStringLiteral("GERADA"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("usuario"), onde),
                 QStringLiteral("PEREIRA"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("objetivo"), onde),
                 QStringLiteral("RENOVACAO"));
        // taxaVistoria 'S' on service 3 is the service's mark.
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("taxaVistoria"),
                        QStringLiteral("SERVICO_CODIGO = 3")),
                 QStringLiteral("S"));
    }

    // A failure of the engine (an amount the barcode cannot hold) or of the
    // database leaves no half-issued row and no mark on the service.
    void aFailureLeavesNothing()
    {
        // The mark is cleared first, so a mark left by the failed issuance would show.
        TestDb::exec(QStringLiteral("update servico set taxaVistoria = 'N' where SERVICO_CODIGO = 3"));
        const int antes = count(QStringLiteral("servico_boleto"));
        // 10000000000 cents has eleven digits, one more than the barcode's ten amount digits hold,
        // so emitir throws AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, Emissao::emitir(pedido(3, 10000000000)));
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes);
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("taxaVistoria"),
                        QStringLiteral("SERVICO_CODIGO = 3")),
                 QStringLiteral("N"));
        // The connection is usable and back in auto-commit afterwards.
        Emissao::emitir(pedido(3, 1000));
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes + 1);
        // No row was left with a key but without its nosso número.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("nossoNumero is null")), 0);
    }

    // Four workstations issuing at the same moment (they wait for each other
    // before their first boleto) while the database fails under them: a
    // trigger refuses the mark of one service, and one workstation's session
    // is killed half-way. Every boleto a workstation was handed is stored
    // exactly as it was handed; every failure left nothing behind.
    void fourWorkstationsAtOnce()
    {
        // i % 5 cycles through services 1 to 5, so five of each station's 25 requests are for
        // service 5, which the trigger refuses.
        constexpr int kPorEstacao = 25;
        // The trigger raises an error only when service 5's mark is being set to 'S'; every other
        // update passes.
        TestDb::exec(QStringLiteral(
            "create trigger falha_injetada before update on servico for each row begin if NEW.SERVICO_CODIGO = 5 and NEW.taxaVistoria = 'S' then signal sqlstate '45000' set message_text = 'falha injetada'; end if; end"));
        // The trigger is dropped when the test leaves this scope, also when a QVERIFY or QCOMPARE
        // returns early.
        struct Remover
        {
            ~Remover() { TestDb::exec(QStringLiteral("drop trigger if exists falha_injetada")); }
        } remover;
        // Every mark and stamp is cleared, so the final count of four marked services can come
        // only from this test.
        TestDb::exec(QStringLiteral("update servico set taxaVistoria = 'N', usuarioAlt = null"));

        // emitidos and pedidos grow together, a request being appended only after emitir returned
        // its boleto, so index i of both is the same issuance.
        struct Estacao
        {
            QList<Emissao::Boleto> emitidos;
            QList<Emissao::Pedido> pedidos;
            int falhas = 0;
            // Not empty when the connection could not be opened or reopened; it ends the station's
            // loop.
            QString erro;
        };
        // All four slots exist before any thread starts; each thread touches only its own, and the
        // main thread reads them only after wait.
        QList<Estacao> estacoes(4);
        // Each station opens its connection and waits here until all four have, so their first
        // issuances start together.
        std::latch largada(4);
        // Successful issuances of station 2; the killer thread waits for eight of them so the
        // session dies half-way.
        std::atomic<int> emitidosDaTerceira {0};
        // The server's id for station 2's session, the target of the KILL.
        std::atomic<qlonglong> sessaoDaTerceira {0};
        const ConnectionSettings cfg = TestDb::settings(QStringLiteral("qzt_emissao"));
        QList<QThread *> threads;
        for (int e = 0; e < 4; ++e) {
            threads << QThread::create(
                [e, &cfg, &estacoes, &largada, &emitidosDaTerceira, &sessaoDaTerceira] {
                    Estacao &est = estacoes[e];
                    const QString nome = QStringLiteral("estacao%1").arg(e);
                    {
                        // Each thread opens its own named connection, since a Qt SQL connection
                        // can only be used from the thread that made it.
                        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                        // A failed open is recorded, but the thread still reaches the latch, so
                        // the other three are not left waiting.
                        if (!Connection::openWith(db, cfg))
                            est.erro = db.lastError().text();
                        QSqlQuery sessao(db);
                        if (e == 2 && sessao.exec(QStringLiteral("select connection_id()")) && sessao.next())
                            sessaoDaTerceira = sessao.value(0).toLongLong();
                        largada.arrive_and_wait();
                        for (int i = 0; i < kPorEstacao && est.erro.isEmpty(); ++i) {
                            // The cents grow with i and end in the station's number: station 1's
                            // request 3 asks (100 + 10 + 3) * 100 + 1 = 11301 cents.
                            Emissao::Pedido p = pedido(1 + i % 5, (100 + e * 10 + i) * 100 + e);
                            p.usuario = QStringLiteral("ESTACAO%1").arg(e);
                            try {
                                // When emitir throws, neither list is appended, so the two stay in
                                // step.
                                est.emitidos << Emissao::emitir(p, db);
                                est.pedidos << p;
                                if (e == 2)
                                    ++emitidosDaTerceira;
                            } catch (const std::exception &) {
                                ++est.falhas;
                                // A session the server ended is opened again, as
                                // the program does at the next action.
                                QSqlQuery ping(db);
                                // "DO 1" is a cheap probe; only when it fails is the connection
                                // reopened, and a failed reopen ends this station.
                                if (!ping.exec(QStringLiteral("DO 1")) && !Connection::openWith(db, cfg))
                                    est.erro = db.lastError().text();
                            }
                        }
                        // The inner block ends before removeDatabase, so no QSqlDatabase handle of
                        // this name is alive when it is removed.
                        db.close();
                    }
                    QSqlDatabase::removeDatabase(nome);
                });
        }
        bool cortada = false;
        // Waits at most 3000 times 2 ms, about six seconds, for station 2's eighth boleto, then
        // kills its session from a connection of its own; cortada is true only if that open and
        // the KILL both succeeded.
        QThread *corte = QThread::create([&cfg, &emitidosDaTerceira, &sessaoDaTerceira, &cortada] {
            for (int i = 0; i < 3000 && emitidosDaTerceira < 8; ++i)
                QThread::msleep(2);
            {
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("corte"));
                cortada = Connection::openWith(db, cfg)
                    && QSqlQuery(db).exec(QStringLiteral("KILL CONNECTION %1").arg(sessaoDaTerceira.load()));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("corte"));
        });
        for (QThread *t : threads)
            t->start();
        corte->start();
        for (QThread *t : threads) {
            // Each station gets up to three minutes; a thread is deleted only after it has
            // finished.
            QVERIFY(t->wait(180000));
            delete t;
        }
        QVERIFY(corte->wait(30000));
        delete corte;
        QVERIFY(cortada);

        int emitidos = 0;
        QSet<QString> numeros;
        for (int e = 0; e < 4; ++e) {
            const Estacao &est = estacoes[e];
            // No station lost its connection for good.
            QCOMPARE(est.erro, QString());
            // Each of the 25 requests either issued or failed; none is missing.
            QCOMPARE(est.emitidos.size() + est.falhas, kPorEstacao);
            // Every fifth boleto is for the service whose mark fails.
            QVERIFY2(est.falhas >= kPorEstacao / 5, qPrintable(QString::number(est.falhas)));
            emitidos += est.emitidos.size();
            for (qsizetype i = 0; i < est.emitidos.size(); ++i) {
                const Emissao::Boleto &b = est.emitidos[i];
                const Emissao::Pedido &p = est.pedidos[i];
                numeros << b.nossoNumero;
                QVERIFY2(codigoDeBarrasValido(b.codigoBarras), qPrintable(b.codigoBarras));
                // The amount in the barcode is the amount of the request at the same index.
                QCOMPARE(b.codigoBarras.mid(9, 10),
                         QString::number(p.valor.centavos()).rightJustified(10, '0'));
                QCOMPARE(b.codigoBarras.mid(32, 10), b.nossoNumero);
                // Read back on the main thread's shared connection, after every station closed its
                // own.
                QSqlQuery q(Connection::shared().database());
                QVERIFY(
                    q.exec(QStringLiteral("select codServico, valor, usuario, nossoNumero, linhaDigitavel, "
                                          "codBarra, dataEmissao, dataVencimento, remessa "
                                          "from servico_boleto where idServicoBoleto = %1")
                               .arg(b.id)));
                QVERIFY(q.next());
                QCOMPARE(q.value(0).toInt(), p.codServico);
                QCOMPARE(Dinheiro::deValor(q.value(1)), std::optional<Dinheiro>(p.valor));
                QCOMPARE(q.value(2).toString(), p.usuario);
                QCOMPARE(q.value(3).toString(), b.nossoNumero);
                QCOMPARE(q.value(4).toString(), b.linhaDigitavel);
                QCOMPARE(q.value(5).toString(), b.codigoBarras);
                QCOMPARE(q.value(6).toDate(), p.emissao);
                QCOMPARE(q.value(7).toDate(), p.vencimento);
                QCOMPARE(q.value(8).toString(), QStringLiteral("GERADA"));
            }
        }
        // All nosso números differ, so no two concurrent issuances were handed the same key.
        QCOMPARE(numeros.size(), emitidos);
        // Nothing else was stored: no row of a failed issuance, no row of the
        // refused service, no row without its texts.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("idServicoBoleto >= 123")), emitidos);
        QCOMPARE(count(QStringLiteral("servico_boleto"),
                       QStringLiteral("idServicoBoleto >= 123 and (codServico = 5 or nossoNumero is null or "
                                      "linhaDigitavel is null or codBarra is null or usuario is null)")),
                 0);
        // The services are marked, each by one of the workstations, at the clock's moment.
        QCOMPARE(count(QStringLiteral("servico"),
                       QStringLiteral("SERVICO_CODIGO between 1 and 4 and taxaVistoria = 'S' and "
                                      "usuarioAlt like 'ESTACAO_ 05/03/2026 10:20:30'")),
                 4);
        // Service 5 stays unmarked: every issuance for it was refused.
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("taxaVistoria"),
                        QStringLiteral("SERVICO_CODIGO = 5")),
                 QStringLiteral("N"));
    }

    // The answer to the issuing COMMIT is lost on its way back. When the
    // server had committed, the boleto counts as issued (it is looked up on a
    // fresh connection once the lost session is over); when the COMMIT never
    // reached it, nothing is issued and the operator is told so. Either way
    // the next issuance opens the connection again and issues one more.
    void lostCommitAnswer_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("emitido");
        // The enum is kept as an int in the row and cast back when the proxy is armed.
        QTest::newRow("the server committed") << int(ProxyCorte::Corte::RespostaPerdida) << true;
        QTest::newRow("the commit never arrived") << int(ProxyCorte::Corte::CommitPerdido) << false;
    }
    void lostCommitAnswer()
    {
        QFETCH(int, corte);
        QFETCH(bool, emitido);
        TestDb::exec(QStringLiteral("update servico set taxaVistoria = 'N' where SERVICO_CODIGO = 3"));
        const int antes = count(QStringLiteral("servico_boleto"));
        // The proxy sits between client and server and cuts the traffic of the issuing COMMIT in
        // the way the row names.
        ProxyCorte proxy(Connection::shared().settings());
        CompartilhadaPeloProxy peloProxy(proxy);
        proxy.armar(1, static_cast<ProxyCorte::Corte>(corte));
        std::optional<Emissao::Boleto> b;
        QString erro;
        try {
            b = Emissao::emitir(pedido(3, 5000));
        } catch (const DbError &e) {
            // Only DbError is caught; any other exception ends the test as a failure.
            erro = e.text();
        }
        // The cut must really have happened, or the row proves nothing; the proxy is then disarmed
        // before more traffic runs through it.
        QVERIFY(proxy.cortou());
        proxy.desarmar();
        QCOMPARE(b.has_value(), emitido);
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes + (emitido ? 1 : 0));
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("taxaVistoria"),
                        QStringLiteral("SERVICO_CODIGO = 3")),
                 emitido ? QStringLiteral("S") : QStringLiteral("N"));
        // When the server committed, the stored barcode is the one returned; otherwise the
        // operator's message begins with the sentence checked.
        if (emitido)
            QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("codBarra"),
                            QStringLiteral("idServicoBoleto = %1").arg(b->id)),
                     b->codigoBarras);
        else
            QVERIFY2(erro.startsWith(QStringLiteral("O boleto não foi emitido")), qPrintable(erro));
        // Issued without any reconnect by the test: emitir itself has to cope with the ended
        // session.
        Emissao::emitir(pedido(3, 6000));
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes + (emitido ? 2 : 1));
    }

    // The service's mark and who changed it last are written with the boleto.
    void stampsTheService()
    {
        // The mark off and a different stamp, so both changes made by the issuance are visible.
        TestDb::exec(QStringLiteral("update servico set taxaVistoria = 'N', usuarioAlt = 'OUTRO' "
                                    "where SERVICO_CODIGO = 3"));
        Emissao::emitir(pedido(3, 5000));
        // The stamp is the user, a blank, and the clock's moment as dd/MM/yyyy hh:mm:ss.
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("usuarioAlt"),
                        QStringLiteral("SERVICO_CODIGO = 3")),
                 QStringLiteral("PEREIRA 05/03/2026 10:20:30"));
        // Zero and negative amounts are refused with AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, Emissao::emitir(pedido(3, 0)));
        QVERIFY_THROWS_EXCEPTION(AppError, Emissao::emitir(pedido(3, -100)));
        // Only the first issuance stored a row.
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("idServicoBoleto >= 123")), 1);
    }

    // "Boleto" refuses without permission, for an exempt establishment and
    // without a fee (which reopens both rows for editing).
    void boletoButtonChecks_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("texto");
        QTest::newRow("no permission") << "permissao"
                                       << "Este usuário nao possui esta permissao para esta operacao.";
        QTest::newRow("exempt") << "isento"
                                << "Contribuinte definido como Isento";
        QTest::newRow("no fee") << "taxa"
                                << "Defina o valor da taxa.";
    }
    void boletoButtonChecks()
    {
        QFETCH(QString, caso);
        QFETCH(QString, texto);
        // Set before the window opens, so the window reads the establishment as exempt.
        if (caso == QLatin1String("isento"))
            TestDb::exec(QStringLiteral("update cliente set isento = 'S' where CLIENTE_CODIGO = 1"));
        auto w = servicoConfirmado();
        // Logging in again with "N" after the window is open shows that the permission is checked
        // when "Boleto" is clicked.
        if (caso == QLatin1String("permissao"))
            login(QStringLiteral("N"));
        if (caso == QLatin1String("taxa")) {
            // The fee is emptied through the window's own dataset and posted, as an operator's
            // edit would be.
            w->zqCadServico.edit();
            w->zqCadServico.setValue(QStringLiteral("SERVICO_VALOR"), QString());
            w->zqCadServico.post();
        }
        const int antes = count(QStringLiteral("servico_boleto"));
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        // Each case shows exactly its one message and issues nothing.
        QCOMPARE(m_messages->texts(), QStringList {texto});
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes);
        QCOMPARE(w->zqCadServico.isEditing(), caso == QLatin1String("taxa"));
        // Leaves the dataset out of editing before the window is destroyed.
        w->zqCadServico.cancel();
    }

    // The whole road in the window: the question about an existing boleto,
    // the panel's defaults, a due date in the past, the printed boleto and
    // the delivery question.
    void issuesFromTheServiceWindow_data()
    {
        QTest::addColumn<bool>("entregue");
        QTest::newRow("handed to the payer") << true;
        QTest::newRow("not handed") << false;
    }
    void issuesFromTheServiceWindow()
    {
        QFETCH(bool, entregue);
        auto w = servicoConfirmado();
        QVERIFY(get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->isEnabled());
        // Service 2 has a boleto already: No stops.
        m_messages->answerNo();
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(m_messages->texts(),
                 QStringList {"Sistema verificou que ja exite boleto gerado para este serviço. "
                              "Deseja continuar?"});
        // Drops the recorded text and any leftover answer; the second click below asks the same
        // question again.
        m_messages.reset(new ScriptedMessages);

        // Records the name and parameters of every report printed through the shell's report.
        Impressoes impressoes(shell->rvRelatorio());
        // Answers are used in the order the questions come: Yes goes on past the existing boleto,
        // then the row's value answers the delivery question.
        m_messages->answerYes();
        m_messages->answer(entregue);
        QStringList descricao;
        // The panel is modal, so its boxes are read and filled in this callback, which runs while
        // the click below is still blocked.
        onModal([&descricao](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("pBoleto"));
            QCOMPARE(get<QDateEdit>(modal, QStringLiteral("dtEmissaoBoleto"))->date(), kAgora.date());
            QCOMPARE(get<QDateEdit>(modal, QStringLiteral("dtVencimentoBoleto"))->date(),
                     kAgora.date().addDays(30));
            QCOMPARE(get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->text(),
                     QStringLiteral("684,50"));
            descricao
                = get<QPlainTextEdit>(modal, QStringLiteral("memoObsBoleto"))->toPlainText().split('\n');
            // One day before the clock's date, to provoke the past-due-date message.
            get<QDateEdit>(modal, QStringLiteral("dtVencimentoBoleto"))->setDate(QDate(2026, 3, 4));
            // The thousands point is accepted together with the comma for the cents.
            get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->setText(QStringLiteral("1.234,56"));
            get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click();
        });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        // The panel's default description, one list entry per line, the two blank lines included.
        QCOMPARE(descricao,
                 (QStringList {"SUPERMERCADO BOA COMPRA", "PROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO",
                               "TAXA VISTORIA CORPO DE BOMBEIROS", "", "",
                               "RETIRAR TAXA TPI EM: www.tpi.qz.gov.br",
                               "RETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788"}));
        QCOMPARE(
            m_messages->texts(),
            (QStringList {"Sistema verificou que ja exite boleto gerado para este serviço. Deseja continuar?",
                          "Data de Vencimento menor que a data atual. Será acrescido 30 dias da data atual.",
                          kEntregue}));

        const QString onde = QStringLiteral("idServicoBoleto = 123");
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("codServico"), onde),
                 QStringLiteral("2"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("valor"), onde),
                 QStringLiteral("1234.56"));
        // The due date is counted from today, not from the date typed: 05/03/2026 plus 30 days is
        // 04/04/2026.
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("dataVencimento"), onde),
                 QStringLiteral("04/04/2026"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"), onde),
                 entregue ? QStringLiteral("BOLETO ENTREGUE") : QStringLiteral("GERADA"));
        // The window's dataset shows the mark without being reloaded.
        QCOMPARE(w->zqCadServico.text(QStringLiteral("taxaVistoria")), QStringLiteral("S"));

        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("boletotipo")});
        const Report::Params p = impressoes.parametros.value(0);
        const QString barras = stored(QStringLiteral("servico_boleto"), QStringLiteral("codBarra"), onde);
        // The printed nosso número has 17 characters: seven fixed digits, then the ten-digit nosso
        // número of key 123.
        QCOMPARE(p.value(QStringLiteral("nossonumero")), QStringLiteral("73002150000000123"));
        // The document number is the key without padding.
        QCOMPARE(p.value(QStringLiteral("numdocumento")), QStringLiteral("123"));
        QCOMPARE(p.value(QStringLiteral("valor")), QStringLiteral("1.234,56"));
        QCOMPARE(p.value(QStringLiteral("vencimento")), QStringLiteral("04/04/2026"));
        QCOMPARE(p.value(QStringLiteral("datadocumento")), QStringLiteral("05/03/2026"));
        QCOMPARE(p.value(QStringLiteral("tipoboleto")), QStringLiteral("TAXA DE VISTORIA CBMQZ"));
        // The name, " - " and the document formatted as formataCnpjCpf does.
        QCOMPARE(p.value(QStringLiteral("nomesacado")),
                 QStringLiteral("SUPERMERCADO BOA COMPRA LTDA - 11.222.333/0001-81"));
        QCOMPARE(p.value(QStringLiteral("endereco01")), QStringLiteral("AVENIDA BRASIL, 1250 - CENTRO"));
        // CEP, city and formatted document, joined by " - ".
        QCOMPARE(p.value(QStringLiteral("endereco02")),
                 QStringLiteral("99990010 - TREMONTE - 11.222.333/0001-81"));
        QCOMPARE(p.value(QStringLiteral("codbarra")), barras);
        QCOMPARE(p.value(QStringLiteral("linha")),
                 stored(QStringLiteral("servico_boleto"), QStringLiteral("linhaDigitavel"), onde));
        // The instructions are the panel's description lines, each followed by a newline, the last
        // one included.
        QCOMPARE(p.value(QStringLiteral("instrucoes")), descricao.join('\n') + QLatin1Char('\n'));
        QCOMPARE(p.value(QStringLiteral("siapi")), QStringLiteral("201900056789"));
        // The report gets sixteen parameters, more than the ones checked one by one here.
        QCOMPARE(p.size(), 16);
        QVERIFY(codigoDeBarrasValido(barras));
    }

    // The printer fails once the boleto is stored: the panel knows it is
    // issued. Enter does nothing more, and a second click only offers to print
    // that boleto again; nothing is issued twice, and the reprint shows the
    // stored amount.
    void aFailedPrintNeverIssuesTwice()
    {
        auto w = servicoConfirmado();
        Impressoes impressora(shell->rvRelatorio());
        // While falha is set, printing fails with this text, which the panel shows as a message.
        impressora.falha = QStringLiteral("A impressora não respondeu.");
        const int antes = count(QStringLiteral("servico_boleto"));
        m_messages->answerYes(); // service 2 already has a boleto: go on
        int depoisDaFalha = -1, depoisDoEnter = -1;
        bool visivel = false, travado = false;
        QString botao;
        onModal([&](QWidget *modal) {
            auto *gerar = get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"));
            // Three decimals: the amount rounds half up to 1234.57, as stored and reprinted below.
            get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->setText(QStringLiteral("1.234,565"));
            gerar->click();
            // Counted right after the failed print: the row already exists.
            depoisDaFalha = count(QStringLiteral("servico_boleto"));
            visivel = modal->isVisible();
            // The amount box is disabled once the boleto is stored.
            travado = !get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->isEnabled();
            botao = gerar->text();
            gerar->setFocus();
            // Return on the button and on the panel must neither issue again nor show a message,
            // as the count and the message list below confirm.
            QTest::keyClick(gerar, Qt::Key_Return);
            QTest::keyClick(modal, Qt::Key_Return);
            depoisDoEnter = count(QStringLiteral("servico_boleto"));
            // Printing works again for the reprint.
            impressora.falha.clear();
            m_messages->answerYes(); // print it again
            m_messages->answerYes(); // handed to the payer
            // The button is now the reprint button, so this click asks to print boleto 123 again
            // instead of issuing.
            gerar->click();
        });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(depoisDaFalha, antes + 1);
        QVERIFY(visivel);
        QVERIFY(travado);
        QCOMPARE(botao, PainelBoleto::kReimprimir);
        QCOMPARE(depoisDoEnter, antes + 1);
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes + 1);
        const QString reimprimir
            = QStringLiteral("O boleto 123 já foi emitido. Deseja imprimi-lo novamente?");
        QCOMPARE(
            m_messages->texts(),
            (QStringList {"Sistema verificou que ja exite boleto gerado para este serviço. Deseja continuar?",
                          "A impressora não respondeu.", reimprimir, kEntregue}));
        // Only one set of parameters was recorded, that of the reprint.
        QCOMPARE(impressora.parametros.size(), 1);
        QCOMPARE(impressora.parametros.first().value(QStringLiteral("valor")), QStringLiteral("1.234,57"));
        const QString onde = QStringLiteral("idServicoBoleto = 123");
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("valor"), onde),
                 QStringLiteral("1234.57"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"), onde),
                 QStringLiteral("BOLETO ENTREGUE"));
    }

    // The panel's boxes are named by their captions (what a screen reader says).
    void panelBoxesNamedByTheirCaptions()
    {
        // The panel is made on its own, without a service or its window.
        PainelBoleto painel;
        const QList<std::pair<const char *, QString>> esperados {{"dtEmissaoBoleto", "Data Emissao"},
                                                                 {"dtVencimentoBoleto", "Data Vencimento"},
                                                                 {"edtValorBoleto", "Valor Final Boleto"},
                                                                 {"memoObsBoleto", "Descricao Boleto"}};
        for (const auto &[caixa, nome] : esperados) {
            QAccessibleInterface *acesso
                = QAccessible::queryAccessibleInterface(get<QWidget>(&painel, QString::fromLatin1(caixa)));
            QVERIFY(acesso);
            QCOMPARE(acesso->text(QAccessible::Name), nome);
        }
    }

    // The panel's amount and due date: an amount typed with a point for the
    // cents is refused with how to type it (nothing issued, the box keeps
    // the focus); a due date of today is kept as it is, only a past one
    // gets the 30 days.
    void panelAmountAndDueDate_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("diasVencimento");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("armazenado"); // empty: nothing issued
        QTest::addColumn<QString>("vencimento");
        const QString passado = QStringLiteral(
            "Data de Vencimento menor que a data atual. Será acrescido 30 dias da data atual.");
        // A due date of today is not in the past and is stored unchanged; "684.5" is the
        // database's text for 684,50.
        QTest::newRow("due today") << "684,50" << 0 << QStringList {kEntregue} << "684.5"
                                   << "05/03/2026";
        QTest::newRow("due yesterday") << "684,50" << -1 << QStringList {passado, kEntregue} << "684.5"
                                       << "04/04/2026";
        // "100.50" has a point where the cents go, so it is refused, and the message shows it
        // retyped as 100,50.
        QTest::newRow("point for the cents")
            << "100.50" << 10
            << QStringList {"O valor \"100.50\" não é válido: use a vírgula para os centavos e o ponto só para "
                            "separar os milhares. Digite-o assim: 100,50."}
            << ""
            << "";
        QTest::newRow("zero") << "0,00" << 10 << QStringList {"O valor do boleto deve ser maior que zero."}
                              << ""
                              << "";
        // "1,005" rounds half up to 1.01, and a due date ten days ahead, 15/03/2026, is kept.
        QTest::newRow("half cent") << "1,005" << 10 << QStringList {kEntregue} << "1.01"
                                   << "15/03/2026";
    }
    void panelAmountAndDueDate()
    {
        QFETCH(QString, valor);
        QFETCH(int, diasVencimento);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, armazenado);
        QFETCH(QString, vencimento);
        auto w = servicoConfirmado();
        Impressoes impressoes(shell->rvRelatorio());
        const int antes = count(QStringLiteral("servico_boleto"));
        // Yes to the question about service 2's existing boleto.
        m_messages->answerYes();
        // A No for the delivery question is queued only when a boleto will be issued and the
        // question asked.
        if (!armazenado.isEmpty())
            m_messages->answerNo();
        bool focoNoValor = false;
        onModal([&](QWidget *modal) {
            auto *caixa = get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"));
            caixa->setText(valor);
            get<QDateEdit>(modal, QStringLiteral("dtVencimentoBoleto"))
                ->setDate(kAgora.date().addDays(diasVencimento));
            get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click();
            // A panel still visible after the click refused the amount; the focus is read before
            // BitBtn3 is clicked.
            if (modal->isVisible()) {
                focoNoValor = modal->focusWidget() == caixa;
                get<QPushButton>(modal, QStringLiteral("BitBtn3"))->click();
            }
        });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        // mid(1) leaves out the existing-boleto question that every row shares.
        QCOMPARE(m_messages->texts().mid(1), mensagens);
        if (armazenado.isEmpty()) {
            QCOMPARE(count(QStringLiteral("servico_boleto")), antes);
            QVERIFY(focoNoValor);
            QVERIFY(impressoes.nomes.isEmpty());
            return;
        }
        const QString onde = QStringLiteral("idServicoBoleto = 123");
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("valor"), onde), armazenado);
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("dataVencimento"), onde),
                 vencimento);
        // The printed due date is the stored one.
        QCOMPARE(impressoes.parametros.value(0).value(QStringLiteral("vencimento")), vencimento);
    }

    // One amount from the panel's box to the bank: stored, read back, shown
    // in the list and its panel, printed at issue and again, in the barcode
    // and in the remittance's segment P, always the same cents.
    void amountsFromTheBoxToTheBank_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("seven cents") << "0,07" << qint64(7) << "0,07";
        // Half a cent rounds up: 1,005 is 101 cents.
        QTest::newRow("half a cent") << "1,005" << qint64(101) << "1,01";
        QTest::newRow("one decimal") << "150,5" << qint64(15050) << "150,50";
        // The thousands point is dropped and the third decimal rounds: 1.234,565 is 123457 cents.
        QTest::newRow("three decimals") << "1.234,565" << qint64(123457) << "1.234,57";
        // 9999999999 cents fills the ten amount digits of the barcode exactly; one cent more is
        // refused, as aFailureLeavesNothing shows.
        QTest::newRow("largest the barcode holds")
            << "99.999.999,99" << qint64(9999999999) << "99.999.999,99";
    }
    void amountsFromTheBoxToTheBank()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, centavos);
        QFETCH(QString, mostrado);
        auto w = servicoConfirmado();
        Impressoes impressoes(shell->rvRelatorio());
        m_messages->answerYes();
        // No to the delivery question leaves the boleto "GERADA".
        m_messages->answerNo();
        onModal([&digitado](QWidget *modal) {
            get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->setText(digitado);
            get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click();
        });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        // Only the two questions appeared: no error on the way.
        QCOMPARE(m_messages->texts().size(), 2);
        // The amount as the barcode holds it at indices 9 to 18.
        const QString cents10 = QString::number(centavos).rightJustified(10, QLatin1Char('0'));

        QSqlQuery banco(Connection::shared().database());
        QVERIFY(banco.exec(
            QStringLiteral("select valor, codBarra from servico_boleto where idServicoBoleto = 123")));
        QVERIFY(banco.next());
        // deValor returns an optional, dereferenced here because the stored value must read back.
        QCOMPARE(Dinheiro::deValor(banco.value(0))->centavos(), centavos);
        QCOMPARE(banco.value(1).toString().mid(9, 10), cents10);
        QCOMPARE(impressoes.parametros.value(0).value(QStringLiteral("valor")), mostrado);

        TfrmPesqBoleto lista;
        lista.show();
        // Typing 123 in the title box narrows the list to boleto 123.
        type(get<QLineEdit>(&lista, QStringLiteral("edtTitulo")), QStringLiteral("123"));
        QCOMPARE(column(lista.zqBoleto, QStringLiteral("idServicoBoleto")), QStringList {"123"});
        auto *grade = get<QTableView>(&lista, QStringLiteral("dbGrid"));
        int colunaValor = -1;
        // The "Valor" column is found by its header text, so the check does not depend on the
        // column order.
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Valor"))
                colunaValor = c;
        QCOMPARE(grade->model()->index(0, colunaValor).data().toString(), mostrado);
        // After the click the label shows the amount as Dinheiro::textoGeral writes it.
        QTest::mouseClick(get<ClickLabel>(&lista, QStringLiteral("lbValor")), Qt::LeftButton);
        QCOMPARE(get<ClickLabel>(&lista, QStringLiteral("lbValor"))->text(),
                 Dinheiro::deCentavos(centavos).textoGeral());
        // Opening the row fills the detail boxes, where the amount must show as in the grid.
        doubleClickRow(grade, 0);
        QCOMPARE(get<QLineEdit>(&lista, QStringLiteral("dbValor"))->text(), mostrado);
        // BitBtn3 of the list prints again; its parameters are the second set recorded.
        get<QPushButton>(&lista, QStringLiteral("BitBtn3"))->click();
        QCOMPARE(impressoes.parametros.value(1).value(QStringLiteral("valor")), mostrado);

        // Built at kAgora from the list's boletos; none may be refused.
        const Remessa remessa = MontaRemessa(EnviaRemessa::boletosDaLista(lista.zqBoleto), kAgora);
        QCOMPARE(remessa.recusas.size(), 0);
        const QList<QByteArray> registros = remessa.arquivo.split('\n');
        // The third record, index 2, is segment P, marked by 'P' at index 13; its 15 characters
        // from index 85 are the cents, so 123457 becomes "000000000123457".
        QCOMPARE(registros.value(2).at(13), 'P');
        QCOMPARE(registros.value(2).mid(85, 15),
                 QString::number(centavos).rightJustified(15, '0').toLatin1());
    }

    // The reprint from the boleto list is the first print again: the same
    // sixteen parameters, the instructions as the operator left them in the
    // panel included (never the service's status as an extra line).
    void reprintIsTheFirstPrint()
    {
        auto w = servicoConfirmado();
        Impressoes impressoes(shell->rvRelatorio());
        m_messages->answerYes();
        m_messages->answerNo();
        onModal([](QWidget *modal) {
            auto *descricao = get<QPlainTextEdit>(modal, QStringLiteral("memoObsBoleto"));
            // An extra line typed by the operator, which the reprint must carry too.
            descricao->setPlainText(descricao->toPlainText() + QStringLiteral("\nPAGAR NO PRAZO"));
            get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click();
        });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(m_messages->texts().size(), 2);
        QVERIFY(impressoes.parametros.value(0)
                    .value(QStringLiteral("instrucoes"))
                    .contains(QStringLiteral("PAGAR NO PRAZO")));

        TfrmPesqBoleto lista;
        lista.show();
        type(get<QLineEdit>(&lista, QStringLiteral("edtTitulo")), QStringLiteral("123"));
        // The row is opened before its reprint.
        doubleClickRow(get<QTableView>(&lista, QStringLiteral("dbGrid")), 0);
        get<QPushButton>(&lista, QStringLiteral("BitBtn3"))->click();
        QCOMPARE(impressoes.parametros.size(), 2);
        // Identical parameters, the instructions included.
        QCOMPARE(impressoes.parametros.value(1), impressoes.parametros.value(0));
    }

    // The printed boleto's barcode reads back as the stored one.
    void printedBarcodeScans()
    {
        auto w = servicoConfirmado();
        // Collects the printed output as PDF files, whose barcodes and text are read below.
        PdfFolder pdf;
        m_messages->answerYes();
        m_messages->answerNo();
        onModal([](QWidget *modal) { get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click(); });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(m_messages->texts().size(), 2);
        // Exactly one PDF, named after the report.
        QCOMPARE(pdf.files(), QStringList {QStringLiteral("boletotipo.pdf")});
        const QString barras = stored(QStringLiteral("servico_boleto"), QStringLiteral("codBarra"),
                                      QStringLiteral("idServicoBoleto = 123"));
        QCOMPARE(pdf.barcodes(), QStringList {barras});
        QVERIFY(pdf.text().contains(stored(QStringLiteral("servico_boleto"), QStringLiteral("linhaDigitavel"),
                                           QStringLiteral("idServicoBoleto = 123"))));
    }

    // The whole road: a boleto issued and handed to the payer, sent in a
    // remittance file, and paid in the bank's return, whose segment T
    // echoes the nosso número of the remittance's segment P.
    void wholeRoad()
    {
        PdfFolder impresso;
        auto w = servicoConfirmado();
        m_messages->answerYes();
        // Yes to the delivery question stores "BOLETO ENTREGUE", the state the list filters on
        // below.
        m_messages->answerYes();
        onModal([](QWidget *modal) { get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click(); });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        // take returns the texts and empties the list, so the later counts cover only the later
        // steps.
        QCOMPARE(m_messages->take().size(), 2);
        // Other delivered boletos from the restored tables are set back to "GERADA", so the filter
        // finds boleto 123 alone.
        TestDb::exec(QStringLiteral("update servico_boleto set remessa = 'GERADA' "
                                    "where remessa = 'BOLETO ENTREGUE' and idServicoBoleto <> 123"));

        QTemporaryDir pasta;
        const QString remessa = pasta.filePath(QStringLiteral("remessa.txt"));
        TfrmPesqBoleto lista;
        lista.show();
        // The remittance-state filter is turned on and set to "BOLETO ENTREGUE" before the search.
        get<QCheckBox>(&lista, QStringLiteral("ckRemessa"))->click();
        escolher(get<QComboBox>(&lista, QStringLiteral("cmbRemessa")), QStringLiteral("BOLETO ENTREGUE"));
        get<QPushButton>(&lista, QStringLiteral("btnBuscaMes"))->click();
        // Lets the list finish its pending work before its rows are read.
        settle(&lista);
        QCOMPARE(column(lista.zqBoleto, QStringLiteral("idServicoBoleto")), QStringList {"123"});
        // Three answers for the remittance: a Yes, the file to write, and a last Yes.
        m_messages->answerYes();
        m_messages->answerFile(remessa);
        m_messages->answerYes();
        get<QPushButton>(&lista, QStringLiteral("btnRemessa"))->click();
        settle(&lista);
        QCOMPARE(m_messages->take().size(), 3);
        // Sending the file moves the boleto to "ENVIADA AO BANCO".
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"),
                        QStringLiteral("idServicoBoleto = 123")),
                 QStringLiteral("ENVIADA AO BANCO"));

        QFile enviado(remessa);
        QVERIFY(enviado.open(QIODevice::ReadOnly));
        const QList<QByteArray> registros = enviado.readAll().split('\n');
        QByteArray segmentoP;
        // Segment P is the record with 'P' at index 13; shorter lines, such as an empty last one,
        // are skipped.
        for (const QByteArray &r : registros)
            if (r.size() > 14 && r.at(13) == 'P')
                segmentoP = r;
        // Its 17 characters from index 37 are the nosso número printed on the boleto.
        QCOMPARE(segmentoP.mid(37, 17), QByteArray("73002150000000123"));
        // A 240-character segment T of blanks with its record prefix, 'T' at index 13 and "06" at
        // 15, carrying the 20 characters from index 37 of segment P so it names the same boleto.
        QByteArray t(240, ' ');
        t.replace(0, 13, "0010001300001");
        t[13] = 'T';
        t.replace(15, 2, "06");
        t.replace(37, 20, segmentoP.mid(37, 20));
        const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
        QFile banco(retorno);
        QVERIFY(banco.open(QIODevice::WriteOnly));
        ArquivoRetorno::Cabecalho cabecalho;
        // Only the header's generation time is set; the rest keeps the struct's defaults.
        cabecalho.geracao = QDateTime(QDate(2019, 9, 11), QTime(5, 40, 12));
        // Header and segment T, each ending in CR LF.
        banco.write(cabecalho.bytes() + "\r\n" + t + "\r\n");
        banco.close();
        // The file dialog of BitBtn4 is answered with the return file.
        m_messages->answerFile(retorno);
        get<QPushButton>(&lista, QStringLiteral("BitBtn4"))->click();
        settle(&lista);
        QCOMPARE(m_messages->take().size(), 1);
        QCOMPARE(column(lista.zqBoleto, QStringLiteral("idServicoBoleto")), QStringList {"123"});
        // Reading the return marks the boleto as paid in both columns.
        QCOMPARE(lista.zqBoleto.text(QStringLiteral("remessa")), QStringLiteral("LIQUIDADO"));
        QCOMPARE(lista.zqBoleto.text(QStringLiteral("situacao")), QStringLiteral("LIQUIDADO"));
    }

    void formatsTheDocument_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("formatado");
        // Eleven digits get the CPF mask, fourteen the CNPJ mask; any other length, empty
        // included, gives an empty text.
        QTest::newRow("CPF") << "12345678909"
                             << "123.456.789-09";
        QTest::newRow("CNPJ") << "12345678000195"
                              << "12.345.678/0001-95";
        QTest::newRow("13 characters") << "1234567800019"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formatsTheDocument()
    {
        QFETCH(QString, documento);
        QFETCH(QString, formatado);
        QCOMPARE(Emissao::formataCnpjCpf(documento), formatado);
    }
};

// QTEST_MAIN with a full QApplication, since the tests open windows and panels.
QTEST_MAIN(TstEmissao)
#include "tst_emissao.moc"
