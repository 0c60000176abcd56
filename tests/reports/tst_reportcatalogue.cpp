/*
 * Runs each catalogue report the way its window does, with rows loaded from JSON samples, then
 * checks the PDF's text with pdftotext and its page count with pdfinfo. print() builds a
 * connection registry from in-memory sources, passes the parameters in their given order to
 * Reports::printReport, and returns the PDF that the runner wrote into the temporary folder set in
 * initTestCase. Other tests raster the boleto at 300 dpi and scan its barcode back, expect
 * ReportError for bad barcodes, and drive the command-line tool to check its exit codes and error
 * text. The whole class skips without pdftotext, the page check is left out without pdfinfo, and
 * the scan test skips without pdftoppm or zbarimg.
 */
#include "reports/catalogue.h"
#include "reports/jsonrows.h"
#include "reports/reporterror.h"
#include "reports/runner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Every report of the catalogue, run as its window runs it (file, report
// name, parameters in order, the window's connections) with sample rows,
// written to PDF and read back.

using Pairs = QList<QPair<QString, QString>>;
using Connections = Pairs; // connection, rows file
using Params = Pairs; // name, value
// Params and Connections are both aliases of Pairs, so this one declaration lets QTest data
// columns hold either.
Q_DECLARE_METATYPE(Pairs)

namespace {

// The 44 digits the scan test expects back; the bad-barcode cases are built from it.
const QString kBarcode = QStringLiteral("00195973700001234560000007300215000000012317");

QString sourceDir()
{
    // When the variable is unset this is empty, and every path built on it starts at the
    // filesystem root.
    return qEnvironmentVariable("QZ_SOURCE_DIR");
}

QString tool(const QString &name)
{
    // Empty when the program is not on the search path; the tests use that to skip.
    return QStandardPaths::findExecutable(name);
}

// After 60 seconds without finishing this returns an empty string and leaves *exitCode and *err
// untouched, so callers start code at -1 to tell a timeout from a success.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, QString *err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    if (exitCode)
        *exitCode = p.exitCode();
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text as pdftotext reads it, lines joined by blanks.
QString pdfText(const QString &pdf)
{
    // -layout keeps the columns' positions and "-" sends the text to standard output.
    QString text
        = run(tool(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // simplified() collapses runs of whitespace, so the parameter "PANIFICADORA  RISCO: 2" is
    // looked for as "PANIFICADORA RISCO: 2".
    return text.simplified();
}

Params boletoParams()
{
    // Pairs go to the report in this order; codbarra must stay the last pair, because
    // boletoRefusesABadBarcode replaces params.last().
    return {{"siapi", "2024/000501"},
            {"tipoboleto", "TAXA DE VISTORIA CBMQZ"},
            {"linha", "00190.00009 07300.215000 00000.123175 5 97370000123456"},
            {"nomecedente", "CORPO DE BOMBEIROS DE TREMONTE-FENDAVO CNPJ 98.765.432/0001-10"},
            {"nomesacado", "PADARIA PÃO DOURADO LTDA - 12.345.678/0001-91"},
            {"nossonumero", "73002150000000123"},
            {"numdocumento", "123"},
            {"vencimento", "15/04/2024"},
            {"datadocumento", "16/03/2024"},
            {"valor", "1.234,56"},
            {"numdocumento", "123"},
            {"fantasia", "PÃO DOURADO"},
            {"enderecocedente", "RUA DAS ACACIAS, N° 15, CENTRO - TREMONTE/QZ - CEP 99990000"},
            {"instrucoes",
             "PÃO DOURADO\nPROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO\nTAXA VISTORIA CORPO DE BOMBEIROS\n"
             "TAXA DE VISTORIA CBMQZ\n\n\nRETIRAR TAXA TPI EM: taxas.bombeiros.qz\n"
             "RETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788\n"},
            {"endereco01", "RUA DAS FLORES, 100 - CENTRO"},
            {"endereco02", "99990000 - TREMONTE - 12.345.678/0001-91"},
            {"codbarra", kBarcode}};
}

// Passed as the memo parameter; the expected strings check the memo's closing sentence in the PDF.
const QString kMemoLotacao = QStringLiteral(
    "    Eu PADARIA PÃO DOURADO LTDA, CPF/CNPJ 12345678000191, responsável pela realização do Evento . "
    "SALÃO DE FESTAS PRIMAVERA, com data de realização do dia 20/03/2024 ao dia 22/03/2024, visando a "
    "concessão do Certificado de Conformidade do Corpo de Bombeiros Militar do Estado de Varsélia, atesto "
    "que o evento realizado na ,RUA DAS PALMEIRAS, 10, Municipio de TREMONTE terá controle de lotação "
    "máxima por recinto de 350 Pessoas.");
const QString kMemoSaida = QStringLiteral(
    "    Visando a concessão do Certificado de Conformidade do Corpo de Bombeiros Militar do Estado de "
    "Varsélia, atestamos que as PORTAS DE SAÍDA DE EMERGÊNCIA da edificação do evento SALÃO DE FESTAS "
    "PRIMAVERA, com data de realização do dia 20/03/2024 ao dia 22/03/2024, realizado na ,RUA DAS "
    "PALMEIRAS, 10, Municipio de TREMONTE permanecerão abertas durante a realização do evento ou "
    "permanência de pessoas na edificação.");

} // namespace

class TstReportCatalogue : public QObject
{
    Q_OBJECT

private:
    // Holds every PDF written by this run, and is removed with the test object.
    QTemporaryDir m_out;
    QString m_reports;

    // Runs one catalogue entry; returns the PDF written.
    QString print(const QString &file, const Params &params, const Connections &connections,
                  QStringList *warnings = nullptr)
    {
        // Connections register themselves with this registry, and the runner built below reads
        // from it.
        ReportConnections registry;
        // Each ReportConnection is given a reference to its source, so sources are kept on the
        // heap through unique_ptr to keep their addresses when the vector grows, and both vectors
        // live until print returns.
        std::vector<std::unique_ptr<MemoryDataSource>> sources;
        std::vector<std::unique_ptr<ReportConnection>> offered;
        for (const auto &[name, rowsFile] : connections) {
            QFile json(sourceDir() + QStringLiteral("/tests/reports/data/") + rowsFile);
            // A missing sample file stops the whole run with qFatal rather than failing one row.
            if (!json.open(QIODevice::ReadOnly))
                qFatal("missing sample rows %s", qPrintable(rowsFile));
            sources.push_back(
                std::make_unique<MemoryDataSource>(Report::rowsFromJson(json.readAll(), rowsFile)));
            offered.push_back(std::make_unique<ReportConnection>(name, *sources.back(), registry));
        }
        ReportRunner runner(registry);
        Reports::ParamList list;
        // The list keeps the given order, and a repeated name is passed on as a second entry.
        for (const auto &[name, value] : params)
            list.emplace_back(name, value);
        // A false return yields an empty path, which everyCatalogueReport reports as the file
        // lacking the report.
        if (!Reports::printReport(runner, m_reports, file, list))
            return {};
        // Warnings are copied only after a successful print.
        if (warnings)
            *warnings = runner.lastWarnings();
        return runner.lastPdf();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without pdftotext no text check can run, so every test of the class is skipped.
        if (tool(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_reports = sourceDir() + QStringLiteral("/relatorios/");
        // The PDF folder is set once, before any print, so every report lands in m_out.
        ReportRunner::setPdfFolder(m_out.path());
    }

    void everyCatalogueReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Params>("params");
        QTest::addColumn<Connections>("connections");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("pages");

        // The two connections a service search offers, shared by several rows below.
        const Connections searchWindow {{"rdsServico", "servicos.json"},
                                        {"rdsBairroInspecao", "bairros.json"}};
        // The expected text differs from the parameters: cnpj arrives as bare digits but is looked
        // for formatted, and area gains its unit.
        QTest::newRow("provisional certificate") << "certificadoprovisorio.rav"
                                                 << Params {{"data", "TREMONTE - QZ, 16/03/2024"},
                                                            {"razao", "PADARIA PÃO DOURADO LTDA"},
                                                            {"cnpj", "12345678000191"},
                                                            {"atividade", "PANIFICADORA  RISCO: 2"},
                                                            {"endereco", "RUA DAS PALMEIRAS, 10 - CENTRO"},
                                                            {"siapi", "2024/000501"},
                                                            {"area", "231,50"},
                                                            {"dataemissao", "16/03/2024"},
                                                            {"datavalidade", "15/04/2024"},
                                                            {"obs", "Hidrantes em instalação."}}
                                                 << Connections {{"rdsServicoUnico", "vazio.json"}}
                                                 << QStringList {"CERTIFICADO PROVISÓRIO",
                                                                 "PADARIA PÃO DOURADO LTDA",
                                                                 "12.345.678/0001-91",
                                                                 "PANIFICADORA RISCO: 2",
                                                                 "RUA DAS PALMEIRAS, 10 - CENTRO",
                                                                 "2024/000501",
                                                                 "231,50 m²",
                                                                 "16/03/2024",
                                                                 "15/04/2024",
                                                                 "Hidrantes em instalação.",
                                                                 "TREMONTE - QZ, 16/03/2024"}
                                                 << 1;
        // The expected text mixes parameter values with the layout's fixed labels and with values
        // the report produces itself.
        QTest::newRow("boleto from the service window")
            << "boletotipo.rav" << boletoParams() << Connections {{"rdsServicoUnico", "vazio.json"}}
            << QStringList {"Recibo do Pagador",
                            "Banco do Brasil",
                            "001-9",
                            "00190.00009 07300.215000 00000.123175 5 97370000123456",
                            "Pagável em qualquer banco até o vencimento.",
                            "15/04/2024",
                            "CORPO DE BOMBEIROS DE TREMONTE-FENDAVO CNPJ 98.765.432/0001-10",
                            "4417/7300215-1",
                            "16/03/2024",
                            "123",
                            "73002150000000123",
                            "1.234,56",
                            "PROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO",
                            "RETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788",
                            "PADARIA PÃO DOURADO LTDA - 12.345.678/0001-91",
                            "RUA DAS FLORES, 100 - CENTRO",
                            "99990000 - TREMONTE - 12.345.678/0001-91",
                            "Ficha de Compensação",
                            "Aceite",
                            "Espécie Doc.",
                            "Nosso Número",
                            "TAXA DE VISTORIA CBMQZ",
                            "2024/000501"}
            << 1;
        // The same report reached through another connection name; two strings are enough to show
        // it prints.
        QTest::newRow("boleto reprinted from the boleto list")
            << "boletotipo.rav" << boletoParams() << Connections {{"rdsBoletos", "vazio.json"}}
            << QStringList {"Ficha de Compensação", "73002150000000123"} << 1;
        // Twelve pages come from the service rows of the search window's samples.
        QTest::newRow("inspection sheets from the service search")
            << "inspecaoVarias.rav" << Params {} << searchWindow
            << QStringList {"RELATÓRIO DE INSPEÇÃO",
                            "1001",
                            "1012",
                            "SUPERMERCADO BOA ESPERANÇA LTDA",
                            "VISTORIA AGENDADA",
                            "SALÃO DE FESTAS PRIMAVERA",
                            "Acesso pelos fundos",
                            "2º SGT SOUZA",
                            "Extintores de incêndio"}
            << 12;
        // The same report fed from the establishment sample instead yields eight pages.
        QTest::newRow("inspection sheets from the locator")
            << "inspecaoVarias.rav" << Params {} << Connections {{"rdsContribuintes", "clientes.json"}}
            << QStringList {"RELATÓRIO DE INSPEÇÃO", "ESCOLA MUNICIPAL JOÃO DE BARRO",
                            "EM ATIVIDADE - ISENTA", "75,00",
                            "3º SGT LIMA",           "AVENIDA BRASIL, 7 - JARDIM DAS FLORES - TREMONTE"}
            << 8;
        // The total parameter shows in the header as "Total: 12", while the footer line counts the
        // printed rows.
        QTest::newRow("service list") << "listaServicoRelacao.rav" << Params {{"total", "12"}} << searchWindow
                                      << QStringList {"RELAÇÃO DE SERVIÇOS",
                                                      "Total: 12",
                                                      "1001",
                                                      "1012",
                                                      "ISENTA",
                                                      "163,01",
                                                      "DISTRIBUIDORA DE GÁS CHAMA AZUL EIRELI",
                                                      "12 serviço(s) listado(s)"}
                                      << 1;
        // Grouped by neighbourhood, with a count line per group and a grand total; the rows span
        // two pages.
        QTest::newRow("inspections by neighbourhood")
            << "inspecoesBairro.rav" << Params {{"total", "12"}} << searchWindow
            << QStringList {"INSPEÇÕES POR BAIRRO",      "BAIRRO: CENTRO",
                            "BAIRRO: JARDIM DAS FLORES", "BAIRRO: VILA NOVA",
                            "4 inspeção(ões) em CENTRO", "4 inspeção(ões) em VILA NOVA",
                            "Total de serviços: 12"}
            << 2;
        QTest::newRow("planning sheet")
            << "planilha.rav" << Params {{"reg", "9 CRBM"}, {"obm", "21 BBM"}, {"total", "12"}}
            << searchWindow
            << QStringList {"PLANILHA CIDADE SEGURA", "9 CRBM - 21 BBM", "Estabelecimento", "1012",
                            "Total de estabelecimentos: 12"}
            << 1;
        // The memo parameter carries the whole body text of the term.
        QTest::newRow("occupancy term")
            << "termolotacao.rav" << Params {{"memo", kMemoLotacao}, {"responsavel", "JOÃO CARLOS PEREIRA"}}
            << searchWindow
            << QStringList {"TERMO DE RESPONSABILIDADE",
                            "CONTROLE DE LOTAÇÃO MÁXIMA",
                            "terá controle de lotação máxima por recinto de 350 Pessoas.",
                            "Certificado de Conformidade",
                            "JOÃO CARLOS PEREIRA",
                            "Responsável pelo evento"}
            << 1;
        QTest::newRow("emergency exit term")
            << "termosaida.rav" << Params {{"memo", kMemoSaida}, {"responsavel", "JOÃO CARLOS PEREIRA"}}
            << searchWindow
            << QStringList {"SAÍDAS DE EMERGÊNCIA", "PORTAS DE SAÍDA DE EMERGÊNCIA",
                            "permanência de pessoas na edificação.", "JOÃO CARLOS PEREIRA"}
            << 1;
        // The info parameter carries a single line holding the identifiers, part of which is
        // looked for in the output.
        QTest::newRow("requirements") << "exigencias.rav"
                                      << Params {{"info",
                                                  "CNPJ/CPF: 12345678000191  Razao Social: PADARIA PÃO "
                                                  "DOURADO LTDA  SIAPI: 2024/000501"}}
                                      << Connections {{"rdsExigenciaRelatorio", "exigencias.json"}}
                                      << QStringList {"NOTIFICAÇÃO DE EXIGÊNCIAS",
                                                      "Razao Social: PADARIA PÃO DOURADO LTDA",
                                                      "E01",
                                                      "E05",
                                                      "Instalar iluminação de emergência nas rotas de fuga.",
                                                      "PENDENTE",
                                                      "BAIXADA",
                                                      "5 exigência(s)",
                                                      "Responsável pelo estabelecimento"}
                                      << 1;
        QTest::newRow("establishment list") << "listaEmpresas.rav" << Params {{"total", "8"}}
                                            << Connections {{"rdsContribuinteCadastro", "clientes.json"}}
                                            << QStringList {"RELAÇÃO DE ESTABELECIMENTOS",
                                                            "Total: 8",
                                                            "123.456.789-06",
                                                            "12.345.678/0001-91",
                                                            "JOSÉ DA SILVA ÁVILA",
                                                            "AVENIDA BRASIL, 56",
                                                            "8 estabelecimento(s) listado(s)"}
                                            << 1;
        QTest::newRow("city hall list") << "listaEmpresasPrefeitura.rav" << Params {{"total", "15"}}
                                        << Connections {{"rdsPrefeitura", "prefeitura.json"}}
                                        << QStringList {"EMPRESAS DA LISTA DA PREFEITURA",
                                                        "Total: 15",
                                                        "RUA 2 DE MAIO, 3",
                                                        "02/03/2015",
                                                        "VISTORIADA",
                                                        "15 empresa(s) listada(s)"}
                                        << 1;
        // Runs with no connections at all; valor "1234,56" is expected formatted as "R$ 1.234,56",
        // and the date line with a closing period.
        QTest::newRow("letter of consent")
            << "cartaAnuencia.rav" << Params {{"numTitulo", "123"},
                                              {"cnpj", "12345678000191"},
                                              {"razao", "PADARIA PÃO DOURADO LTDA"},
                                              {"vencimento", "15/04/2024"},
                                              {"valor", "1234,56"},
                                              {"data", "Tremonte, 16/03/2024"}}
            << Connections {} << QStringList {"CARTA DE ANUÊNCIA",    "PADARIA PÃO DOURADO LTDA",
                                              "12.345.678/0001-91",   "123",
                                              "R$ 1.234,56",          "15/04/2024",
                                              "Tremonte, 16/03/2024."}
            << 1;
    }

    void everyCatalogueReport()
    {
        QFETCH(QString, file);
        QFETCH(Params, params);
        QFETCH(Connections, connections);
        QFETCH(QStringList, expected);
        QFETCH(int, pages);
        QStringList warnings;
        // Any warning fails the row, and the message lists the warnings one per line.
        const QString pdf = print(file, params, connections, &warnings);
        QVERIFY2(!pdf.isEmpty(), "the file has no such report");
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        const QString text = pdfText(pdf);
        // Each expected string is looked for anywhere in the flattened text, so their order is not
        // checked.
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(QStringLiteral("\"%1\" not in %2").arg(e, pdf)));
        // Without pdfinfo only the text is checked.
        if (tool(QStringLiteral("pdfinfo")).isEmpty())
            return;
        int pageCount = 0;
        // pdfinfo prints a line such as "Pages:          12"; mid(6) drops the six characters of
        // "Pages:" and toInt reads 12.
        const QString info = run(tool(QStringLiteral("pdfinfo")), {pdf});
        for (const QString &line : info.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Pages:")))
                pageCount = line.mid(6).trimmed().toInt();
        // If no Pages: line appears, pageCount stays 0 and the comparison fails.
        QCOMPARE(pageCount, pages);
    }

    // The printed barcode reads back as the same 44 digits at 300 dpi.
    void boletoBarcodeScansBack()
    {
        if (tool(QStringLiteral("pdftoppm")).isEmpty() || tool(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("pdftoppm or zbarimg is not installed");
        // Runs with no connections, which the boleto accepts.
        const QString pdf = print(QStringLiteral("boletotipo.rav"), boletoParams(), {});
        const QString prefix = m_out.filePath(QStringLiteral("boleto-scan"));
        // pdftoppm writes the pages as prefix-N.png, so this one-page boleto becomes
        // boleto-scan-1.png.
        run(tool(QStringLiteral("pdftoppm")),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
        int code = -1;
        // -q and --raw make zbarimg print only the decoded data, and --nodbus keeps it off the
        // session bus.
        const QString scanned = run(tool(QStringLiteral("zbarimg")),
                                    {QStringLiteral("-q"), QStringLiteral("--raw"),
                                     QStringLiteral("--nodbus"), prefix + QStringLiteral("-1.png")},
                                    &code);
        // Exit code 0 means a symbol was found; trimming drops the newline after the digits.
        QCOMPARE(code, 0);
        QCOMPARE(scanned.trimmed(), kBarcode);
    }

    // A boleto is never printed with a wrong or missing barcode.
    void boletoRefusesABadBarcode_data()
    {
        // One length short, and full length with a letter in the last place.
        QTest::addColumn<QString>("codbarra");
        QTest::newRow("empty") << QString();
        QTest::newRow("43 digits") << kBarcode.left(43);
        QTest::newRow("not digits") << QStringLiteral("0019597370000123456000000730021500000001231A");
    }

    void boletoRefusesABadBarcode()
    {
        QFETCH(QString, codbarra);
        Params params = boletoParams();
        // The last pair of boletoParams() is codbarra, so this swaps in the bad value.
        params.last().second = codbarra;
        // The test expects the error to leave print() as an exception rather than a false return.
        QVERIFY_THROWS_EXCEPTION(ReportError, print(QStringLiteral("boletotipo.rav"), params, {}));
    }

    // The designers' tool renders with parameters and rows, and fails loudly.
    void commandLineTool()
    {
        // The tool takes the report file, the report name, the output path, name=value parameters,
        // and --rows connection=file pairs.
        const QString out = m_out.filePath(QStringLiteral("tool.pdf"));
        int code = -1;
        QString err;
        // The value after "total=" keeps its space, and the PDF shows it as "Total: 8 registros".
        run(QStringLiteral(QZ_RELATORIO_TOOL),
            {m_reports + QStringLiteral("listaEmpresas.rav"), QStringLiteral("relatorio"), out,
             QStringLiteral("total=8 registros"), QStringLiteral("--rows"),
             QStringLiteral("rdsContribuinteCadastro=") + sourceDir()
                 + QStringLiteral("/tests/reports/data/clientes.json")},
            &code, &err);
        // On failure, the tool's standard error becomes the message.
        QVERIFY2(code == 0, qPrintable(err));
        const QString text = pdfText(out);
        QVERIFY(text.contains(QStringLiteral("Total: 8 registros")));
        QVERIFY(text.contains(QStringLiteral("JOSÉ DA SILVA ÁVILA")));

        // Without --rows the report's connection has no data, and the test expects the error to
        // name that connection.
        run(QStringLiteral(QZ_RELATORIO_TOOL),
            {m_reports + QStringLiteral("listaEmpresas.rav"), QStringLiteral("relatorio"), out}, &code, &err);
        QVERIFY(code != 0);
        QVERIFY2(err.contains(QStringLiteral("rdsContribuinteCadastro")), qPrintable(err));

        // A missing report file is expected to fail with "não existe" in the error.
        run(QStringLiteral(QZ_RELATORIO_TOOL),
            {m_reports + QStringLiteral("naoexiste.rav"), QStringLiteral("relatorio"), out}, &code, &err);
        QVERIFY(code != 0);
        QVERIFY2(err.contains(QStringLiteral("não existe")), qPrintable(err));

        // The test expects this file to fail when asked for the report named relatorio, with that
        // name quoted in the error.
        run(QStringLiteral(QZ_RELATORIO_TOOL),
            {m_reports + QStringLiteral("cartaAnuencia.rav"), QStringLiteral("relatorio"), out}, &code, &err);
        QVERIFY(code != 0);
        QVERIFY2(err.contains(QStringLiteral("\"relatorio\"")), qPrintable(err));
    }
};

QTEST_MAIN(TstReportCatalogue)
#include "tst_reportcatalogue.moc"
