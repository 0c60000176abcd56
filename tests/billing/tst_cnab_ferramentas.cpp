// The remessa and retorno tools, run as the processes they are.

#include "arquivoretorno.h"

#include "billing/cobranca/remessa.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one tool run. codigo stays -1 when the program does not start, does not finish within
// 30 seconds, or ends abnormally, so a test expecting 0, 1 or 2 fails instead of hanging.
struct Saida
{
    int codigo = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program with args, feeds entrada on its standard input and collects both output
// channels once it ends; a start failure or a timeout gives an empty Saida.
Saida Roda(const QString &programa, const QStringList &args, const QByteArray &entrada = {})
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted())
        return {};
    p.write(entrada);
    // Closing the write channel gives the tool end of input; a tool reading standard input to its
    // end would otherwise wait out the 30-second timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        return {};
    // An abnormal exit reports -1 rather than whatever exitCode() holds, so a crash cannot pass
    // for a clean exit of 0.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    // A missing or unreadable file reads as empty, which then fails the comparison with the
    // expected contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    // An open failure is recorded as a failure of the running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// JSON written with ' for " to keep the literals readable.
QByteArray J(const char *texto)
{
    // Every apostrophe becomes a double quote, so a literal written with J cannot carry a real
    // apostrophe; J("{'valor': 1}") gives {"valor": 1}.
    return QByteArray(texto).replace('\'', '"');
}

// The row with `de` replaced; a fixture that no longer holds `de` stops the test.
QByteArray Troca(QByteArray texto, const QByteArray &de, const QByteArray &para)
{
    // qFatal ends the whole test process, not only the current row. replace changes every
    // occurrence, so `de` should appear once in the row; "1234," appears only as Empresa's amount.
    if (!texto.contains(de))
        qFatal("\"%s\" is not in the row", de.constData());
    return texto.replace(de, para);
}

// Paths of the two tool programs under test, taken from the QZ_REMESSA_TOOL and QZ_RETORNO_TOOL
// macros.
const QString Remessa_ = QStringLiteral(QZ_REMESSA_TOOL);
const QString Retorno_ = QStringLiteral(QZ_RETORNO_TOOL);

// Input record of a person's boleto, number 15: the amount is a JSON number, the CPF and CEP carry
// punctuation and the name is accented. Boletos() holds the same data, so the two must change
// together or remessaValida fails.
const QByteArray Pessoa = J(
    "{'idServicoBoleto': 15, 'dataVencimento': '2026-07-19', 'dataEmissao': '2026-06-19', 'valor': 150.5,"
    " 'tipoEmpresa': '1 - PESSOA FISICA - CPF', 'CLIENTE_CNPJ_CPF': '123.456.789-09',"
    " 'CLIENTE_RAZAO_SOCIAL': 'JOSÉ DA CONCEIÇÃO', 'cliente_rua': 'RUA DAS FLORES, 10', 'bairro': 'CENTRO',"
    " 'cep': '99990-000', 'cidade': 'TREMONTE', 'fantasia': 'ZÉ', 'nossoNumero': '0000000015'}");
// Input record of a company's boleto, number 16: tipoEmpresa is null, there is no fantasia, the
// CEP has no hyphen and the city is accented; most data rows below alter it.
const QByteArray Empresa = J(
    "{'idServicoBoleto': 16, 'dataVencimento': '2026-07-20', 'dataEmissao': '2026-06-20', 'valor': 1234,"
    " 'tipoEmpresa': null, 'CLIENTE_CNPJ_CPF': '12.345.678/0001-95', 'CLIENTE_RAZAO_SOCIAL': 'A.B.C & CIA',"
    " 'cliente_rua': 'AV BRASIL', 'bairro': 'NORTE', 'cep': '99991000', 'cidade': 'São João'}");

// Builds in process the two boletos the tool should read from Pessoa and Empresa, so that
// MontaRemessa can produce the exact file the tool must write.
QList<BoletoRemessa> Boletos()
{
    BoletoRemessa p;
    p.idServicoBoleto = 15;
    p.dataVencimento = QDate(2026, 7, 19);
    p.dataEmissao = QDate(2026, 6, 19);
    p.valor = Dinheiro::deReais(150.5);
    p.tipoEmpresa = QStringLiteral("1 - PESSOA FISICA - CPF");
    p.CLIENTE_CNPJ_CPF = QStringLiteral("123.456.789-09");
    p.CLIENTE_RAZAO_SOCIAL = QStringLiteral("JOSÉ DA CONCEIÇÃO");
    p.cliente_rua = QStringLiteral("RUA DAS FLORES, 10");
    p.bairro = QStringLiteral("CENTRO");
    p.cep = QStringLiteral("99990-000");
    p.cidade = QStringLiteral("TREMONTE");
    p.fantasia = QStringLiteral("ZÉ");
    BoletoRemessa e;
    e.idServicoBoleto = 16;
    e.dataVencimento = QDate(2026, 7, 20);
    e.dataEmissao = QDate(2026, 6, 20);
    e.valor = Dinheiro::deReais(1234);
    e.CLIENTE_CNPJ_CPF = QStringLiteral("12.345.678/0001-95");
    e.CLIENTE_RAZAO_SOCIAL = QStringLiteral("A.B.C & CIA");
    e.cliente_rua = QStringLiteral("AV BRASIL");
    e.bairro = QStringLiteral("NORTE");
    e.cep = QStringLiteral("99991000");
    e.cidade = QStringLiteral("São João");
    return {p, e};
}

// A minimal segment T. The code fills positions 16-17 after the 15-character prefix, 20 blanks
// reach 37, the agreement fills 38-44 and the number starts at 45; the rest up to 240 is '0'.
// T("06", "0000000015") puts boleto 15 at 45-54.
QByteArray T(const QByteArray &codigo, const QByteArray &numero)
{
    QByteArray l = "0010001300001T " + codigo + QByteArray(20, ' ') + "7300215" + numero;
    return l + QByteArray(240 - l.size(), '0');
}

} // namespace

class TstCnabFerramentas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The amount as a number or as a text with a decimal point, as a DECIMAL
    // column reads.
    void remessaValida_data()
    {
        QTest::addColumn<QByteArray>("pessoa");
        QTest::addColumn<QByteArray>("empresa");
        QTest::newRow("numbers") << Pessoa << Empresa;
        // In this row the amounts are quoted, one with a leading blank; both rows must give the
        // same file, because the expected one comes from the fixed Boletos().
        QTest::newRow("texts") << Troca(Pessoa, "150.5,", "\"150.50\",")
                               << Troca(Empresa, "1234,", "\" 1234.00\",");
    }
    void remessaValida()
    {
        QFETCH(QByteArray, pessoa);
        QFETCH(QByteArray, empresa);
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("REM.txt"));
        // Stale contents that the run must replace entirely.
        Grava(destino, "old contents");
        // --agora fixes the generation moment so the output can equal MontaRemessa's for the same
        // time; the CR LF and the empty line between the records check that such separators are
        // accepted.
        const Saida s
            = Roda(Remessa_, {QStringLiteral("--agora"), QStringLiteral("2026-06-21T08:05:09"), destino},
                   pessoa + "\r\n\n" + empresa + "\n");
        QCOMPARE(s.err, QByteArray());
        QCOMPARE(s.codigo, 0);
        const QByteArray esperado
            = MontaRemessa(Boletos(), QDateTime(QDate(2026, 6, 21), QTime(8, 5, 9))).arquivo;
        // Ten lines of 240 characters, each followed by CR LF: 10 × 242 = 2420 bytes.
        QCOMPARE(esperado.size(), 10 * 242);
        QCOMPARE(Le(destino), esperado);
        // Hidden files are listed too, so a temporary file left beside REM.txt would fail the
        // test.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("REM.txt")});
    }

    // Without --agora the header carries the current time. mid(143, 14) reads positions 144-157 as
    // ddMMyyyyHHmmss, and the one-second margin on each side covers the whole seconds the header
    // keeps.
    void remessaAgoraPorPadrao()
    {
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("r.txt"));
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(Roda(Remessa_, {destino}, Pessoa).codigo, 0);
        const QByteArray cabecalho = Le(destino).left(240);
        const QDateTime gerada = QDateTime::fromString(QString::fromLatin1(cabecalho.mid(143, 14)),
                                                       QStringLiteral("ddMMyyyyHHmmss"));
        QVERIFY(gerada >= antes && gerada <= QDateTime::currentDateTime().addSecs(1));
    }

    void remessaRecusada_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QList<QByteArray>>("mensagens");
        // Each variant changes one field of a fixture. The messages are fragments that must all
        // appear on stderr, and "linha N" counts input lines from 1.
        QByteArray cep7 = Pessoa;
        cep7.replace("99990-000", "9999-000");
        QByteArray semVencimento = Empresa;
        semVencimento.replace(J("'dataVencimento': '2026-07-20', "), "");
        QByteArray dataRuim = Empresa;
        dataRuim.replace("2026-07-20", "20/07/2026");
        QByteArray idTexto = Empresa;
        idTexto.replace("16,", "\"16\",");
        QByteArray valorTexto = Empresa;
        valorTexto.replace("1234,", "true,");
        QByteArray nomeNumero = Empresa;
        nomeNumero.replace("\"A.B.C & CIA\"", "12");

        // The unfinished object is reported at its own line, 2.
        QTest::newRow("bad json") << Pessoa + "\n{\"idServicoBoleto\": 3,\n" + Empresa
                                  << QList<QByteArray> {"linha 2: "};
        // An array is valid JSON but not an object, and it is refused at its line.
        QTest::newRow("not an object") << Pessoa + "\n[1, 2]\n" << QList<QByteArray> {"linha 2: "};
        QTest::newRow("missing due date")
            << semVencimento << QList<QByteArray> {"linha 1: ", "dataVencimento"};
        QTest::newRow("date as dd/mm/yyyy") << dataRuim << QList<QByteArray> {"linha 1: ", "dataVencimento"};
        QTest::newRow("id as text") << idTexto << QList<QByteArray> {"linha 1: ", "idServicoBoleto"};
        QTest::newRow("amount neither number nor text")
            << valorTexto << QList<QByteArray> {"linha 1: ", "valor"};
        QTest::newRow("name as number")
            << nomeNumero << QList<QByteArray> {"linha 1: ", "CLIENTE_RAZAO_SOCIAL"};
        // The lines are x, Pessoa, an empty line and {}. Errors come at 1 and 4, so the empty line
        // counts in the numbering without being an error, and both faults are reported in one run.
        QTest::newRow("two bad lines") << "x\n" + Pessoa + "\n\n{}\n"
                                       << QList<QByteArray> {"linha 1: ", "linha 4: "};
        QTest::newRow("refused") << Empresa + "\n" + cep7
                                 << QList<QByteArray> {
                                        "linha 2: 239JOS\xC3\x89 DA CONCEI\xC3\x87\xC3\x83O"
                                        + QByteArray(23, ' ')
                                        + "Z\xC3\x89Sequimento Q Fora do numero de digitos: 240"};
        QTest::newRow("malformed and refused")
            << "x\n" + cep7 << QList<QByteArray> {"linha 1: ", "linha 2: 239JOS"};
        // Amounts are shown with a decimal comma, so -10 reads -10,00.
        QTest::newRow("negative amount")
            << Troca(Empresa, "1234,", "-10,")
            << QList<QByteArray> {"linha 1: Boleto 16 (A.B.C & CIA): valor zero ou negativo (-10,00).\n"};
        // "12,34" is a text with a comma instead of the decimal point the input uses, so it counts
        // as unreadable.
        QTest::newRow("amount not readable")
            << Troca(Empresa, "1234,", "\"12,34\",")
            << QList<QByteArray> {
                   "linha 1: Boleto 16 (A.B.C & CIA): sem valor, ou com valor ileg\xC3\xADvel"};
        // 1e15 is above the largest amount the message names.
        QTest::newRow("amount too large")
            << Troca(Empresa, "1234,", "1e15,")
            << QList<QByteArray> {
                   "linha 1: Boleto 16 (A.B.C & CIA): sem valor, ou com valor ileg\xC3\xADvel ou acima de "
                   "9.999.999.999.999,99.\n"};
        QTest::newRow("zero number")
            << Troca(Empresa, "16,", "0,")
            << QList<QByteArray> {
                   "linha 1: Boleto 0 (A.B.C & CIA): n\xC3\xBAmero do boleto zero ou negativo.\n"};
        QTest::newRow("number beyond 64 bits") << Troca(Empresa, "16,", "18446744073709551615,")
                                               << QList<QByteArray> {"linha 1: ", "idServicoBoleto"};
        QTest::newRow("letters in the postal code")
            << Troca(Empresa, "99991000", "9999I000")
            << QList<QByteArray> {
                   "linha 1: Boleto 16 (A.B.C & CIA): CEP do pagador com caractere que n\xC3\xA3o "
                   "\xC3\xA9 d\xC3\xADgito (\"9999I000\").\n"};
        // The JSON \n escape puts a line break inside the CNPJ; the message shows it as a blank.
        QTest::newRow("line break in the cnpj")
            << Troca(Empresa, "12.345.678/0001-95", "12.345.678/0001-9\\n")
            << QList<QByteArray> {
                   "linha 1: Boleto 16 (A.B.C & CIA): CNPJ/CPF do pagador com caractere que n\xC3\xA3o "
                   "\xC3\xA9 d\xC3\xADgito (\"12.345.678/0001-9 \").\n"};
        // Input with only blank lines holds no boleto and gets a message of its own.
        QTest::newRow("no boleto") << QByteArray("\n  \n")
                                   << QList<QByteArray> {"Defina a cobran\xC3\xA7"
                                                         "a"};
    }
    // Exit code 1 marks refused input. The destination keeps its old contents and no other file
    // appears, so a refusal writes nothing.
    void remessaRecusada()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(QList<QByteArray>, mensagens);
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("REM.txt"));
        Grava(destino, "old contents");
        const Saida s = Roda(Remessa_, {destino}, entrada);
        QCOMPARE(s.codigo, 1);
        for (const QByteArray &m : mensagens)
            QVERIFY2(s.err.contains(m), s.err.constData());
        // A refusal tells nothing of characters written as "?": there is no file.
        QVERIFY(!s.err.contains("n\xC3\xA3o aceita"));
        QCOMPARE(Le(destino), QByteArray("old contents"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("REM.txt")});
    }

    // Texts cut to their fields and line breaks as blanks: the file is
    // written, one line of 240 per record, and nothing is said. A character
    // outside Windows-1252 is written "?" and named on stderr, and the file
    // is still written.
    void remessaTextos_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        // The position is 1-based within the seventh output line, so the check adds 6 * 242 and
        // subtracts 1.
        QTest::addColumn<int>("posicao"); // in the segment Q of the second boleto
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QByteArray>("avisos");
        // The city is cut to 15 characters, "SAO BENTO DO QU", and the next field's contents
        // follow directly at 152.
        QTest::newRow("city cut") << Pessoa + "\n"
                + Troca(Empresa, "S\xC3\xA3o Jo\xC3\xA3o", "SAO BENTO DO QUARTZO")
                                  << 137 << QByteArray("SAO BENTO DO QUQZ") << QByteArray();
        // The name is cut to 40 characters ending in a blank, so the address begins at 34 + 40 =
        // 74, where "AV BRASIL" is found.
        QTest::newRow("name cut") << Pessoa + "\n"
                + Troca(Empresa, "A.B.C & CIA", "COMERCIO DE PECAS E ACESSORIOS SAO JOAO LTDA")
                                  << 34 << QByteArray("COMERCIO DE PECAS E ACESSORIOS SAO JOAO AV BRASIL")
                                  << QByteArray();
        // The escaped \r\n gives two blanks, and each other control or separator gives one blank,
        // so the ten letters come out as "A  B C D E F G H I J".
        QTest::newRow("line breaks and controls") << Pessoa + "\n"
                + Troca(Empresa, "A.B.C & CIA",
                        "A\\r\\nB\\tC\\u0000D\\u001fE\\u007fF\\u0085G\\u2028H\\u2029I\\u009dJ")
                                                  << 34 << QByteArray("A  B C D E F G H I J") << QByteArray();
        // Each character with no Windows-1252 byte becomes a single "?", including the emoji,
        // which UTF-16 holds in two units. Characters the code page has are written as their
        // single bytes, and the warning names each replaced character while the exit code stays 0.
        QTest::newRow("outside the code page")
            << Pessoa + "\n" + Troca(Empresa, "AV BRASIL", "RUA ŁÓDŹ 😀 €") << 74
            << QByteArray("RUA ?\xD3"
                          "D? ? \x80")
            << QByteArray(
                   "linha 2: Boleto 16 (A.B.C & CIA): o arquivo do banco n\xC3\xA3o aceita \"\xC5\x81\", "
                   "\"\xC5\xB9\", \"\xF0\x9F\x98\x80\" no endere\xC3\xA7o do pagador; foi gravado \"?\" no lugar. "
                   "Corrija o cadastro se preciso.\n");
    }
    // stderr must equal avisos exactly, so cutting texts and blanking controls happen silently.
    void remessaTextos()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(int, posicao);
        QFETCH(QByteArray, esperado);
        QFETCH(QByteArray, avisos);
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("REM.txt"));
        const Saida s = Roda(Remessa_, {destino}, entrada);
        QCOMPARE(s.err, avisos);
        QCOMPARE(s.codigo, 0);
        const QByteArray arquivo = Le(destino);
        QCOMPARE(arquivo.size(), 10 * 242);
        // Exactly ten CR and ten LF, each pair right after a line's 240 characters, so no line
        // break from the input reaches a field.
        QCOMPARE(arquivo.count('\n'), 10);
        QCOMPARE(arquivo.count('\r'), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(arquivo.mid(i * 242 + 240, 2), QByteArray("\r\n"));
        QCOMPARE(arquivo.mid(6 * 242 + posicao - 1, esperado.size()), esperado);
    }

    // Exit code 2 marks a usage fault: no destination, --agora not in ISO form, an extra argument,
    // or a folder that does not exist.
    void remessaLinhaDeComando()
    {
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("r.txt"));
        QCOMPARE(Roda(Remessa_, {}, Pessoa).codigo, 2);
        QCOMPARE(
            Roda(Remessa_, {QStringLiteral("--agora"), QStringLiteral("21/06/2026"), destino}, Pessoa).codigo,
            2);
        QCOMPARE(Roda(Remessa_, {destino, QStringLiteral("outro")}, Pessoa).codigo, 2);
        // A folder that cannot be written: nothing is left behind.
        const Saida s = Roda(Remessa_, {pasta.filePath(QStringLiteral("falta/r.txt"))}, Pessoa);
        QCOMPARE(s.codigo, 2);
        QVERIFY(!s.err.isEmpty());
        QVERIFY(QDir(pasta.path()).isEmpty());
    }

    // Lines may end in CR LF, LF or a lone CR, and the final segment U prints nothing. Each
    // segment T becomes one JSON line with its 1-based file line, the number without leading
    // zeros, the code, and a situacao; for a code such as "04" the situacao is the code itself.
    void retornoValido()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("RET.txt"));
        Grava(arquivo,
              ArquivoRetorno::Cabecalho().bytes() + "\r\n" + T("02", "0000000015") + "\r\n"
                  + T("12", "0000000016") + "\n" + T("04", "0000000017") + "\r" + "0010001300004U 06\r\n");
        const Saida s = Roda(Retorno_, {arquivo});
        QCOMPARE(s.err, QByteArray());
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out,
                 J("{'linha':2,'idServicoBoleto':15,'codigo':'02','situacao':'ENVIADO AO BANCO'}"
                   "\n"
                   "{'linha':3,'idServicoBoleto':16,'codigo':'12','situacao':'Instrução de Abatimento'}"
                   "\n"
                   "{'linha':4,'idServicoBoleto':17,'codigo':'04','situacao':'04'}"
                   "\n"));
    }

    // Files the program refuses or stops on: the events before the line at
    // fault, then one "erro" line, and the exit status that says which.
    void retornoRecusado_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QByteArray>("saida"); // the lines before the error
        QTest::addColumn<QByteArray>("erro"); // the start of the error line
        QTest::addColumn<QByteArray>("contem"); // and something in it
        // A header with ArquivoRetorno::Cabecalho's defaults, which retornoValido shows the tool
        // accepts.
        const QByteArray h = ArquivoRetorno::Cabecalho().bytes() + "\r\n";
        const QByteArray t15 = T("06", "0000000015") + "\r\n";
        const QByteArray um = J("{'linha':2,'idServicoBoleto':15,'codigo':'06','situacao':'LIQUIDADO'}\n");
        QTest::newRow("number not a whole number")
            << h + t15 + T("06", "000000001X") + "\r\n" + T("06", "0000000016") + "\r\n"
            << 1 << um << J("{'linha':3,'erro':'") << QByteArray("000000001X");
        QTest::newRow("signed number") << h + t15 + T("06", "-000000016") + "\r\n"
                                       << 1 << um << J("{'linha':3,'erro':'") << QByteArray("-000000016");
        // With no event before the fault, the error line is the whole output.
        QTest::newRow("number with a plus")
            << h + T("06", "+000000015") + "\r\n"
            << 1 << QByteArray() << J("{'linha':2,'erro':'") << QByteArray("+000000015");
        ArquivoRetorno::Cabecalho banco;
        banco.banco = "237";
        QTest::newRow("another bank") << banco.bytes() + "\r\n" + t15 << 1 << QByteArray()
                                      << J("{'linha':1,'erro':'") << QByteArray("237");
        ArquivoRetorno::Cabecalho convenio;
        convenio.convenio = "001234567";
        QTest::newRow("another agreement") << convenio.bytes() + "\r\n" + t15 << 1 << QByteArray()
                                           << J("{'linha':1,'erro':'") << QByteArray("001234567");
        ArquivoRetorno::Cabecalho remessa;
        remessa.codigo = '1';
        QTest::newRow("a remittance") << remessa.bytes() + "\r\n" + t15 << 1 << QByteArray()
                                      << J("{'linha':1,'erro':'") << QByteArray("remessa");
        QTest::newRow("no header") << t15 << 1 << QByteArray() << J("{'linha':1,'erro':'")
                                   << QByteArray("cabeçalho");
        // A header with no segment T gives exit code 3 and an error without "linha"; the faults at
        // a line give 1.
        QTest::newRow("no segment T")
            << h + "0010001300004U 06\r\n"
            << 3 << QByteArray() << J("{'erro':'Nenhuma linha de retorno encontrada no arquivo.'}")
            << QByteArray();
    }
    // stdout must be the expected events followed by exactly one line, the error, ending in a
    // newline, so nothing is printed after it.
    void retornoRecusado()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(int, codigo);
        QFETCH(QByteArray, saida);
        QFETCH(QByteArray, erro);
        QFETCH(QByteArray, contem);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("RET.txt"));
        Grava(caminho, arquivo);
        const Saida s = Roda(Retorno_, {caminho});
        QCOMPARE(s.codigo, codigo);
        QVERIFY2(s.out.startsWith(saida), s.out.constData());
        const QByteArray ultima = s.out.mid(saida.size());
        QVERIFY2(ultima.startsWith(erro), ultima.constData());
        QVERIFY2(ultima.contains(contem), ultima.constData());
        QCOMPARE(ultima.count('\n'), 1);
        QVERIFY(ultima.endsWith('\n'));
    }

    // A file saved with a UTF-8 byte-order mark is read as without it.
    void retornoComMarcaDeOrdemDeBytes()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("RET.txt"));
        // The last segment T has no line ending and is still read.
        Grava(arquivo, "\xEF\xBB\xBF" + ArquivoRetorno::Cabecalho().bytes() + "\r\n" + T("06", "0000000015"));
        const Saida s = Roda(Retorno_, {arquivo});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, J("{'linha':2,'idServicoBoleto':15,'codigo':'06','situacao':'LIQUIDADO'}\n"));
    }

    // A missing file gives exit code 2 with output only on stderr; no argument at all also gives
    // 2.
    void retornoSemArquivo()
    {
        QTemporaryDir pasta;
        const Saida s = Roda(Retorno_, {pasta.filePath(QStringLiteral("nada.txt"))});
        QCOMPARE(s.codigo, 2);
        QVERIFY(s.out.isEmpty());
        QVERIFY(!s.err.isEmpty());
        QCOMPARE(Roda(Retorno_, {}).codigo, 2);
    }
};

// Only a QCoreApplication is needed, since these tests drive external processes and create no
// widgets.
QTEST_GUILESS_MAIN(TstCnabFerramentas)
#include "tst_cnab_ferramentas.moc"
