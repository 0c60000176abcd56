// Issuing a service's boleto: the issuance as one transaction (also from four
// workstations at once), and the way through the service window's "Boleto"
// and its panel: checks, question, dates, amount, the printed boleto and the
// delivery question.
#include "arquivoretorno.h"
#include "establishments/estfixture.h"
#include "support/impressoes.h"
#include "support/pdffolder.h"

#include "billing/emissao.h"
#include "billing/painelboleto.h"
#include "billing/unitPesqBoleto.h"
#include "common/apperror.h"
#include "common/clock.h"
#include "db/connection.h"
#include "services/unitCadServico.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "ui/scriptedmessages.h"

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
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace Est;

namespace {

const QDateTime kAgora(QDate(2026, 3, 5), QTime(10, 20, 30));
const QString kEntregue = QStringLiteral("Deseja enviar este arquivo para REMESSA? Somente se o Boleto for "
                                         "realmente entregue ao seu destinatário.");

// The barcode's check digit as the banks' standard defines it: modulo 11
// with weights 2 to 9 over the other 43 digits; 0, 10 and 11 become 1.
bool codigoDeBarrasValido(const QString &codigo)
{
    if (codigo.size() != 44)
        return false;
    for (QChar c : codigo)
        if (!c.isDigit())
            return false;
    const QString semDv = codigo.left(4) + codigo.mid(5);
    int soma = 0;
    int peso = 2;
    for (qsizetype i = semDv.size() - 1; i >= 0; --i) {
        soma += semDv.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int dv = 11 - soma % 11;
    if (dv == 0 || dv == 10 || dv == 11)
        dv = 1;
    return codigo.at(4).digitValue() == dv;
}

Emissao::Pedido pedido(int servico, double valor)
{
    Emissao::Pedido p;
    p.codServico = servico;
    p.emissao = kAgora.date();
    p.vencimento = kAgora.date().addDays(30);
    p.valor = valor;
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
    FixedClock m_clock {kAgora};
    std::unique_ptr<ScriptedMessages> m_messages;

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
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_emissao"));
        TestDb::guardarTabelas(
            {QStringLiteral("servico_boleto"), QStringLiteral("servico"), QStringLiteral("cliente")});
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas(
            {QStringLiteral("servico_boleto"), QStringLiteral("servico"), QStringLiteral("cliente")});
        TestDb::exec(QStringLiteral("alter table servico_boleto auto_increment = 123"));
        Clock::install(&m_clock);
        login(QStringLiteral("S"));
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
        Navegacao::registrar(Navegacao::kBoletoServico, &PainelBoleto::abrir);
    }

    void cleanup()
    {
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
        const Emissao::Boleto b = Emissao::emitir(pedido(3, 1234.56));
        QCOMPARE(b.id, 123);
        QCOMPARE(b.nossoNumero, QStringLiteral("0000000123"));
        QVERIFY(codigoDeBarrasValido(b.codigoBarras));
        QCOMPARE(b.codigoBarras.left(4), QStringLiteral("0019"));
        QCOMPARE(b.codigoBarras.mid(9, 10), QStringLiteral("0000123456"));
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
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"), onde),
                 QStringLiteral("GERADA"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("usuario"), onde),
                 QStringLiteral("PEREIRA"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("objetivo"), onde),
                 QStringLiteral("RENOVACAO"));
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("taxaVistoria"),
                        QStringLiteral("SERVICO_CODIGO = 3")),
                 QStringLiteral("S"));
    }

    // A failure of the engine (an amount the barcode cannot hold) or of the
    // database leaves no half-issued row and no mark on the service.
    void aFailureLeavesNothing()
    {
        TestDb::exec(QStringLiteral("update servico set taxaVistoria = 'N' where SERVICO_CODIGO = 3"));
        const int antes = count(QStringLiteral("servico_boleto"));
        QVERIFY_THROWS_EXCEPTION(AppError, Emissao::emitir(pedido(3, 100000000.0)));
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes);
        QCOMPARE(stored(QStringLiteral("servico"), QStringLiteral("taxaVistoria"),
                        QStringLiteral("SERVICO_CODIGO = 3")),
                 QStringLiteral("N"));
        // The connection is usable and back in auto-commit afterwards.
        Emissao::emitir(pedido(3, 10));
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes + 1);
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("nossoNumero is null")), 0);
    }

    // Four workstations issuing at the same moment: every nosso número
    // distinct, every barcode valid, every row complete.
    void fourWorkstationsAtOnce()
    {
        constexpr int kPorEstacao = 25;
        QList<QList<Emissao::Boleto>> emitidos(4);
        QStringList falhas(4);
        QList<QThread *> estacoes;
        for (int e = 0; e < 4; ++e) {
            estacoes << QThread::create([e, &emitidos, &falhas] {
                const QString nome = QStringLiteral("estacao%1").arg(e);
                {
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
                    if (!Connection::openWith(db, TestDb::settings(QStringLiteral("qzt_emissao")))) {
                        falhas[e] = db.lastError().text();
                    } else {
                        try {
                            for (int i = 0; i < kPorEstacao; ++i)
                                emitidos[e] << Emissao::emitir(pedido(1 + i % 5, 100 + e * 10 + i), db);
                        } catch (const std::exception &ex) {
                            falhas[e] = QString::fromUtf8(ex.what());
                        }
                    }
                    db.close();
                }
                QSqlDatabase::removeDatabase(nome);
            });
        }
        for (QThread *t : estacoes)
            t->start();
        for (QThread *t : estacoes) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QCOMPARE(falhas, QStringList(4));
        QSet<QString> numeros;
        QSet<QString> barras;
        for (const auto &lista : emitidos) {
            QCOMPARE(lista.size(), kPorEstacao);
            for (const Emissao::Boleto &b : lista) {
                numeros << b.nossoNumero;
                barras << b.codigoBarras;
                QVERIFY2(codigoDeBarrasValido(b.codigoBarras), qPrintable(b.codigoBarras));
                QCOMPARE(b.codigoBarras.mid(32, 10), b.nossoNumero);
            }
        }
        QCOMPARE(numeros.size(), 4 * kPorEstacao);
        QCOMPARE(barras.size(), 4 * kPorEstacao);
        QCOMPARE(count(QStringLiteral("servico_boleto"), QStringLiteral("idServicoBoleto >= 123")),
                 4 * kPorEstacao);
        QCOMPARE(
            count(QStringLiteral("servico_boleto"),
                  QStringLiteral("idServicoBoleto >= 123 and nossoNumero = lpad(idServicoBoleto, 10, '0')")),
            4 * kPorEstacao);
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
        if (caso == QLatin1String("isento"))
            TestDb::exec(QStringLiteral("update cliente set isento = 'S' where CLIENTE_CODIGO = 1"));
        auto w = servicoConfirmado();
        if (caso == QLatin1String("permissao"))
            login(QStringLiteral("N"));
        if (caso == QLatin1String("taxa")) {
            w->zqCadServico.edit();
            w->zqCadServico.setValue(QStringLiteral("SERVICO_VALOR"), QString());
            w->zqCadServico.post();
        }
        const int antes = count(QStringLiteral("servico_boleto"));
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(m_messages->texts(), QStringList {texto});
        QCOMPARE(count(QStringLiteral("servico_boleto")), antes);
        QCOMPARE(w->zqCadServico.isEditing(), caso == QLatin1String("taxa"));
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
        m_messages.reset(new ScriptedMessages);

        Impressoes impressoes(shell->rvRelatorio());
        m_messages->answerYes();
        m_messages->answer(entregue);
        QStringList descricao;
        onModal([&descricao](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("pBoleto"));
            QCOMPARE(get<QDateEdit>(modal, QStringLiteral("dtEmissaoBoleto"))->date(), kAgora.date());
            QCOMPARE(get<QDateEdit>(modal, QStringLiteral("dtVencimentoBoleto"))->date(),
                     kAgora.date().addDays(30));
            QCOMPARE(get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->text(),
                     QStringLiteral("684,50"));
            descricao
                = get<QPlainTextEdit>(modal, QStringLiteral("memoObsBoleto"))->toPlainText().split('\n');
            get<QDateEdit>(modal, QStringLiteral("dtVencimentoBoleto"))->setDate(QDate(2026, 3, 4));
            get<QLineEdit>(modal, QStringLiteral("edtValorBoleto"))->setText(QStringLiteral("1.234,56"));
            get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click();
        });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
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
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("dataVencimento"), onde),
                 QStringLiteral("04/04/2026"));
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"), onde),
                 entregue ? QStringLiteral("BOLETO ENTREGUE") : QStringLiteral("GERADA"));
        QCOMPARE(w->zqCadServico.text(QStringLiteral("taxaVistoria")), QStringLiteral("S"));

        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("boletotipo")});
        const Report::Params p = impressoes.parametros.value(0);
        const QString barras = stored(QStringLiteral("servico_boleto"), QStringLiteral("codBarra"), onde);
        QCOMPARE(p.value(QStringLiteral("nossonumero")), QStringLiteral("73002150000000123"));
        QCOMPARE(p.value(QStringLiteral("numdocumento")), QStringLiteral("123"));
        QCOMPARE(p.value(QStringLiteral("valor")), QStringLiteral("1.234,56"));
        QCOMPARE(p.value(QStringLiteral("vencimento")), QStringLiteral("04/04/2026"));
        QCOMPARE(p.value(QStringLiteral("datadocumento")), QStringLiteral("05/03/2026"));
        QCOMPARE(p.value(QStringLiteral("tipoboleto")), QStringLiteral("TAXA DE VISTORIA CBMQZ"));
        QCOMPARE(p.value(QStringLiteral("nomesacado")),
                 QStringLiteral("SUPERMERCADO BOA COMPRA LTDA - 11.222.333/0001-81"));
        QCOMPARE(p.value(QStringLiteral("endereco01")), QStringLiteral("AVENIDA BRASIL, 1250 - CENTRO"));
        QCOMPARE(p.value(QStringLiteral("endereco02")),
                 QStringLiteral("99990010 - TREMONTE - 11.222.333/0001-81"));
        QCOMPARE(p.value(QStringLiteral("codbarra")), barras);
        QCOMPARE(p.value(QStringLiteral("linha")),
                 stored(QStringLiteral("servico_boleto"), QStringLiteral("linhaDigitavel"), onde));
        QCOMPARE(p.value(QStringLiteral("instrucoes")), descricao.join('\n') + QLatin1Char('\n'));
        QCOMPARE(p.value(QStringLiteral("siapi")), QStringLiteral("201900056789"));
        QCOMPARE(p.size(), 16);
        QVERIFY(codigoDeBarrasValido(barras));
    }

    // The printed boleto's barcode reads back as the stored one.
    void printedBarcodeScans()
    {
        auto w = servicoConfirmado();
        PdfFolder pdf;
        m_messages->answerYes();
        m_messages->answerNo();
        onModal([](QWidget *modal) { get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click(); });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(m_messages->texts().size(), 2);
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
        m_messages->answerYes();
        onModal([](QWidget *modal) { get<QPushButton>(modal, QStringLiteral("btnGeraBoleto"))->click(); });
        get<QPushButton>(w.get(), QStringLiteral("btnBoleto"))->click();
        QCOMPARE(m_messages->take().size(), 2);
        TestDb::exec(QStringLiteral("update servico_boleto set remessa = 'GERADA' "
                                    "where remessa = 'BOLETO ENTREGUE' and idServicoBoleto <> 123"));

        QTemporaryDir pasta;
        const QString remessa = pasta.filePath(QStringLiteral("remessa.txt"));
        TfrmPesqBoleto lista;
        lista.show();
        get<QCheckBox>(&lista, QStringLiteral("ckRemessa"))->click();
        escolher(get<QComboBox>(&lista, QStringLiteral("cmbRemessa")), QStringLiteral("BOLETO ENTREGUE"));
        get<QPushButton>(&lista, QStringLiteral("btnBuscaMes"))->click();
        settle(&lista);
        QCOMPARE(column(lista.zqBoleto, QStringLiteral("idServicoBoleto")), QStringList {"123"});
        m_messages->answerYes();
        m_messages->answerFile(remessa);
        m_messages->answerYes();
        get<QPushButton>(&lista, QStringLiteral("btnRemessa"))->click();
        settle(&lista);
        QCOMPARE(m_messages->take().size(), 3);
        QCOMPARE(stored(QStringLiteral("servico_boleto"), QStringLiteral("remessa"),
                        QStringLiteral("idServicoBoleto = 123")),
                 QStringLiteral("ENVIADA AO BANCO"));

        QFile enviado(remessa);
        QVERIFY(enviado.open(QIODevice::ReadOnly));
        const QList<QByteArray> registros = enviado.readAll().split('\n');
        QByteArray segmentoP;
        for (const QByteArray &r : registros)
            if (r.size() > 14 && r.at(13) == 'P')
                segmentoP = r;
        QCOMPARE(segmentoP.mid(37, 17), QByteArray("73002150000000123"));
        QByteArray t(240, ' ');
        t.replace(0, 13, "0010001300001");
        t[13] = 'T';
        t.replace(15, 2, "06");
        t.replace(37, 20, segmentoP.mid(37, 20));
        const QString retorno = pasta.filePath(QStringLiteral("retorno.ret"));
        QFile banco(retorno);
        QVERIFY(banco.open(QIODevice::WriteOnly));
        ArquivoRetorno::Cabecalho cabecalho;
        cabecalho.geracao = QDateTime(QDate(2019, 9, 11), QTime(5, 40, 12));
        banco.write(cabecalho.bytes() + "\r\n" + t + "\r\n");
        banco.close();
        m_messages->answerFile(retorno);
        get<QPushButton>(&lista, QStringLiteral("BitBtn4"))->click();
        settle(&lista);
        QCOMPARE(m_messages->take().size(), 1);
        QCOMPARE(column(lista.zqBoleto, QStringLiteral("idServicoBoleto")), QStringList {"123"});
        QCOMPARE(lista.zqBoleto.text(QStringLiteral("remessa")), QStringLiteral("LIQUIDADO"));
        QCOMPARE(lista.zqBoleto.text(QStringLiteral("situacao")), QStringLiteral("LIQUIDADO"));
    }

    void formatsTheDocument_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("formatado");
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

QTEST_MAIN(TstEmissao)
#include "tst_emissao.moc"
