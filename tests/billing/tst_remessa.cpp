// The remittance file: records byte for byte, field rules, refusals, saving.

#include "billing/cobranca/formatacao.h"
#include "billing/cobranca/remessa.h"
#include "billing/cobranca/retorno.h"
#include "common/apperror.h"
#include "common/regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(BoletoRemessa)

namespace {

const QDateTime Geracao(QDate(2026, 6, 21), QTime(8, 5, 9));

QByteArray B(int n)
{
    return QByteArray(n, ' ');
}
QByteArray Z(int n)
{
    return QByteArray(n, '0');
}

// The 240 characters at `registro` (from 0) of the file, without its CR LF.
QByteArray Registro(const QByteArray &arquivo, int registro)
{
    return arquivo.mid(registro * 242, 240);
}

// Positions are 1-based and inclusive, as the layout tables give them.
QByteArray Campo(const QByteArray &registro, int posicao, int largura)
{
    return registro.mid(posicao - 1, largura);
}

BoletoRemessa Pessoa()
{
    BoletoRemessa b;
    b.idServicoBoleto = 15;
    b.dataVencimento = QDate(2026, 7, 19);
    b.dataEmissao = QDate(2026, 6, 19);
    b.valor = Dinheiro::deReais(150.5);
    b.tipoEmpresa = QStringLiteral("1 - PESSOA FISICA - CPF");
    b.CLIENTE_CNPJ_CPF = QStringLiteral("123.456.789-09");
    b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("JOSÉ DA CONCEIÇÃO");
    b.cliente_rua = QStringLiteral("RUA DAS FLORES, 10");
    b.bairro = QStringLiteral("CENTRO");
    b.cep = QStringLiteral("99990-000");
    b.cidade = QStringLiteral("TREMONTE");
    b.fantasia = QStringLiteral("ZÉ");
    return b;
}

BoletoRemessa Empresa()
{
    BoletoRemessa b;
    b.idServicoBoleto = 16;
    b.dataVencimento = QDate(2026, 7, 20);
    b.dataEmissao = QDate(2026, 6, 20);
    b.valor = Dinheiro::deReais(1234.5);
    b.tipoEmpresa = QStringLiteral("2 - PESSOA JURIDICA - CNPJ");
    b.CLIENTE_CNPJ_CPF = QStringLiteral("12.345.678/0001-95");
    b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("A.B.C & CIA");
    b.cliente_rua = QStringLiteral("AV. BRASIL, S/N");
    b.bairro = QStringLiteral("NORTE");
    b.cep = QStringLiteral("99991000");
    b.cidade = QStringLiteral("São João");
    b.fantasia = QStringLiteral("ABC");
    return b;
}

BoletoRemessa Com(BoletoRemessa b, const std::function<void(BoletoRemessa &)> &muda)
{
    muda(b);
    return b;
}

QByteArray Arquivo(const QList<BoletoRemessa> &boletos)
{
    const Remessa r = MontaRemessa(boletos, Geracao);
    if (!r.recusas.isEmpty())
        qWarning() << "refused:" << r.recusas.first().aviso;
    return r.arquivo;
}

const QByteArray Convenio = "007300215"
                            "0014"
                            "17"
                            "027"
                            "  ";
const QByteArray ContaP = "04417"
                          "2"
                          "000000026084"
                          "3"
                          "0";

QByteArray SegmentoP(const char *seq, const char *id10, const char *id15, const char *venc,
                     const char *centavos, const char *emissao, const char *id25)
{
    return "001"
           "0001"
           "3"
        + QByteArray(seq)
        + "P"
          " "
          "01"
        + ContaP + "7300215" + id10 + B(3) + "70002" + id15 + venc + centavos
        + "00000"
          " "
          "28"
          "N"
        + emissao + "0" + Z(8) + Z(15) + "0" + Z(8) + Z(15) + Z(15) + Z(15) + id25
        + "1"
          "10"
          "0"
          "000"
          "09"
        + Z(10) + " ";
}

QByteArray SegmentoQ(const char *seq, const QByteArray &inscricao, const QByteArray &nome,
                     const QByteArray &rua, const QByteArray &bairro, const QByteArray &cep,
                     const QByteArray &cidade)
{
    return "001"
           "0001"
           "3"
        + QByteArray(seq)
        + "Q"
          " "
          "01"
        + inscricao + nome + rua + bairro + cep + cidade + "QZ" + B(56) + "000" + B(28);
}

QByteArray SegmentoR(const char *seq)
{
    return "001"
           "0001"
           "3"
        + QByteArray(seq)
        + "R"
          " "
          "01"
        + Z(72) + Z(10) + B(40) + Z(40) + B(20) + Z(8) + Z(24) + B(9);
}

} // namespace

class TstRemessa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duasBoletosByteAByte()
    {
        const QList<QByteArray> esperado = {
            "001"
            "0000"
            "0" + B(9)
                + "2"
                  "98765432000110"
                + Convenio
                + "04417"
                  "2"
                  "000000026084"
                  "3"
                  " "
                + "CORPO DE BOMBEIROS DE TREMONTE" + "BANCO DO BRASIL S.A." + B(10) + B(10)
                + "1"
                  "21062026"
                  "080509"
                + "000000"
                  "000"
                  "00000"
                + B(69),
            "001"
            "0001"
            "1"
            "R"
            "01" + B(2)
                + "000" + B(1)
                + "2"
                  "098765432000110"
                + Convenio + ContaP + "CORPO DE BOMBEIROS DE TREMONTE" + B(80)
                + "00000001"
                  "00000000"
                + B(41),
            SegmentoP("00001", "0000000015", "000000000000015", "19072026", "000000000015050", "19062026",
                      "0000000000000000000000015"),
            SegmentoQ("00002",
                      "1"
                      "000012345678909",
                      "JOS\xC9 DA CONCEI\xC7\xC3O" + B(23), "RUA DAS FLORES 10" + B(23), "CENTRO" + B(9),
                      "99990000", "TREMONTE" + B(7)),
            SegmentoR("00003"),
            SegmentoP("00004", "0000000016", "000000000000016", "20072026", "000000000123450", "20062026",
                      "0000000000000000000000016"),
            SegmentoQ("00005",
                      "2"
                      "012345678000195",
                      "ABC  CIA" + B(32), "AV BRASIL SN" + B(28), "NORTE" + B(10), "99991000",
                      "S\xE3o Jo\xE3o" + B(7)),
            SegmentoR("00006"),
            "001"
            "0001"
            "5" + B(9)
                + "000008" + Z(217),
            "001"
            "9999"
            "9" + B(9)
                + "000001"
                  "000010"
                  "000000"
                + B(205),
        };

        const QByteArray arquivo = Arquivo({Pessoa(), Empresa()});
        QCOMPARE(arquivo.size(), 10 * 242);
        for (int i = 0; i < esperado.size(); ++i) {
            QCOMPARE(esperado[i].size(), 240); // the expectation itself
            QCOMPARE(Registro(arquivo, i), esperado[i]);
            QCOMPARE(arquivo.mid(i * 242 + 240, 2), QByteArray("\r\n"));
        }
    }

    void contagens_data()
    {
        QTest::addColumn<int>("boletos");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("four") << 4;
        QTest::newRow("forty") << 40;
    }
    void contagens()
    {
        QFETCH(int, boletos);
        QList<BoletoRemessa> lista;
        for (int k = 1; k <= boletos; ++k)
            lista.append(
                Com(k % 2 ? Pessoa() : Empresa(), [k](BoletoRemessa &b) { b.idServicoBoleto = 100 + k; }));
        const QByteArray arquivo = Arquivo(lista);
        const int registros = 3 * boletos + 4;
        QCOMPARE(arquivo.size(), registros * 242);
        for (int k = 1; k <= boletos; ++k) {
            const char segmentos[] = "PQR";
            for (int s = 0; s < 3; ++s) {
                const QByteArray r = Registro(arquivo, 2 + 3 * (k - 1) + s);
                QCOMPARE(Campo(r, 9, 5), QByteArray::number(3 * k - 2 + s).rightJustified(5, '0'));
                QCOMPARE(r.at(13), segmentos[s]);
            }
            QCOMPARE(Campo(Registro(arquivo, 2 + 3 * (k - 1)), 63, 15),
                     QByteArray::number(100 + k).rightJustified(15, '0'));
        }
        QCOMPARE(Campo(Registro(arquivo, registros - 2), 18, 6),
                 QByteArray::number(3 * boletos + 2).rightJustified(6, '0'));
        QCOMPARE(Campo(Registro(arquivo, registros - 1), 24, 6),
                 QByteArray::number(registros).rightJustified(6, '0'));
    }

    void soCabecalhos()
    {
        const Remessa r = MontaRemessa({Pessoa(), Empresa()}, Geracao, ConteudoRemessa::SoCabecalhos);
        QVERIFY(r.recusas.isEmpty());
        QCOMPARE(r.arquivo.size(), 2 * 242);
        QCOMPARE(r.arquivo.left(240), Registro(Arquivo({Pessoa()}), 0));
        QCOMPARE(r.arquivo.at(7), '0'); // file header first, batch header second
        QCOMPARE(r.arquivo.at(242 + 7), '1');
    }

    void geracaoNoCabecalho()
    {
        const QDateTime tarde(QDate(2027, 1, 2), QTime(23, 59, 58));
        const QByteArray cabecalho = MontaRemessa({Pessoa()}, tarde).arquivo.left(240);
        QCOMPARE(Campo(cabecalho, 144, 8), QByteArray("02012027"));
        QCOMPARE(Campo(cabecalho, 152, 6), QByteArray("235958"));
    }

    // One field of the P (0) or Q (1) segment of a one-boleto file.
    void campos_data()
    {
        QTest::addColumn<BoletoRemessa>("boleto");
        QTest::addColumn<int>("segmento");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QByteArray>("esperado");
        auto valor = [](double v) {
            return Com(Pessoa(), [v](BoletoRemessa &b) { b.valor = Dinheiro::deReais(v); });
        };
        QTest::newRow("150.50") << valor(150.5) << 0 << 86 << QByteArray("000000000015050");
        QTest::newRow("0.07") << valor(0.07) << 0 << 86 << QByteArray("000000000000007");
        QTest::newRow("1234.5") << valor(1234.5) << 0 << 86 << QByteArray("000000000123450");
        QTest::newRow("2.675 up") << valor(2.675) << 0 << 86 << QByteArray("000000000000268");
        QTest::newRow("half cent up") << valor(0.005) << 0 << 86 << QByteArray("000000000000001");
        QTest::newRow("below half") << valor(10.004) << 0 << 86 << QByteArray("000000000001000");
        QTest::newRow("millions") << valor(1234567.891) << 0 << 86 << QByteArray("000000123456789");
        QTest::newRow("largest") << valor(9999999999999.99) << 0 << 86 << QByteArray("999999999999999");

        auto id = [](qint64 n) { return Com(Pessoa(), [n](BoletoRemessa &b) { b.idServicoBoleto = n; }); };
        QTest::newRow("nosso numero") << id(123) << 0 << 38 << QByteArray("73002150000000123   ");
        QTest::newRow("document") << id(123) << 0 << 63 << QByteArray("000000000000123");
        QTest::newRow("reference") << id(123) << 0 << 196 << QByteArray("0000000000000000000000123");
        QTest::newRow("id of 10 digits") << id(9999999999) << 0 << 38 << QByteArray("73002159999999999   ");
        QTest::newRow("id of 10 digits, document")
            << id(9999999999) << 0 << 63 << QByteArray("000009999999999");
        QTest::newRow("id of 10 digits, reference")
            << id(9999999999) << 0 << 196 << QByteArray("0000000000000009999999999");
        QTest::newRow("due date") << Com(Pessoa(), [](BoletoRemessa &b) {
            b.dataVencimento = QDate(2026, 3, 7);
        }) << 0 << 78 << QByteArray("07032026");
        QTest::newRow("issue date") << Com(Pessoa(), [](BoletoRemessa &b) {
            b.dataEmissao = QDate(2025, 12, 1);
        }) << 0 << 110 << QByteArray("01122025");

        auto q = [](const std::function<void(BoletoRemessa &)> &muda) { return Com(Pessoa(), muda); };
        QTest::newRow("cpf") << Pessoa() << 1 << 18 << QByteArray("1000012345678909");
        QTest::newRow("cnpj") << Empresa() << 1 << 18 << QByteArray("2012345678000195");
        QTest::newRow("cpf, no kind") << q([](BoletoRemessa &b) { b.tipoEmpresa.clear(); }) << 1 << 18
                                      << QByteArray("1000012345678909");
        QTest::newRow("cnpj, no kind") << Com(Empresa(), [](BoletoRemessa &b) { b.tipoEmpresa.clear(); }) << 1
                                       << 18 << QByteArray("2012345678000195");
        QTest::newRow("other kind, 15 digits") << q([](BoletoRemessa &b) {
            b.tipoEmpresa = QStringLiteral("3 - OUTRO");
            b.CLIENTE_CNPJ_CPF = QStringLiteral("123456789012345");
        }) << 1 << 18 << QByteArray("3123456789012345");
        QTest::newRow("name A.B.C & CIA")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("A.B.C & CIA"); }) << 1 << 34
            << "ABC  CIA" + B(32);
        QTest::newRow("name of 41") << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QString(41, u'N'); })
                                    << 1 << 34 << QByteArray(40, 'N');
        QTest::newRow("name of 40 once punctuation goes") << q([](BoletoRemessa &b) {
            b.CLIENTE_RAZAO_SOCIAL = QString(39, u'N') + QStringLiteral(".-/,*&M");
        }) << 1 << 34 << QByteArray(39, 'N') + "M";
        QTest::newRow("case and accents kept")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("Ação € Œ"); }) << 1 << 34
            << "A\xE7\xE3o \x80 \x8C" + B(32);
        QTest::newRow("outside the code page")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("ŘA😀B"); }) << 1 << 34
            << "?A?B" + B(36);
        QTest::newRow("street") << q([](BoletoRemessa &b) {
            b.cliente_rua = QStringLiteral("R. 7/A, Nº 3-B");
        }) << 1 << 74 << "R 7A N\xBA 3B" + B(30);
        QTest::newRow("neighbourhood of 16")
            << q([](BoletoRemessa &b) { b.bairro = QString(16, u'B'); }) << 1 << 114 << QByteArray(15, 'B');
        QTest::newRow("neighbourhood of 15")
            << q([](BoletoRemessa &b) { b.bairro = QString(15, u'B'); }) << 1 << 114 << QByteArray(15, 'B');
        QTest::newRow("postal code") << q([](BoletoRemessa &b) { b.cep = QStringLiteral("99.990-000"); }) << 1
                                     << 129 << QByteArray("99990000");
        QTest::newRow("city of 16") << q([](BoletoRemessa &b) {
            b.cidade = QStringLiteral("SANTA TEREZINHAS");
        }) << 1 << 137 << QByteArray("SANTA TEREZINHA");
        QTest::newRow("city cut") << q([](BoletoRemessa &b) {
            b.cidade = QStringLiteral("SAO BENTO DO QUARTZO");
        }) << 1 << 137 << QByteArray("SAO BENTO DO QU");
        QTest::newRow("name cut after punctuation goes") << q([](BoletoRemessa &b) {
            b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("COM. DE PECAS E ACESSORIOS AUTOMOTIVOS S/A LTDA");
        }) << 1 << 34 << QByteArray("COM DE PECAS E ACESSORIOS AUTOMOTIVOS SA");
        QTest::newRow("street of 41") << q([](BoletoRemessa &b) {
            b.cliente_rua = QStringLiteral("AVENIDA GOVERNADOR JOSE MALCHER, 1234, AP. 5");
        }) << 1 << 74 << QByteArray("AVENIDA GOVERNADOR JOSE MALCHER 1234 AP ");
        QTest::newRow("city and state") << Pessoa() << 1 << 137 << "TREMONTE" + B(7) + "QZ";
    }
    void campos()
    {
        QFETCH(BoletoRemessa, boleto);
        QFETCH(int, segmento);
        QFETCH(int, posicao);
        QFETCH(QByteArray, esperado);
        const QByteArray arquivo = Arquivo({boleto});
        QCOMPARE(arquivo.size(), 7 * 242);
        QCOMPARE(Campo(Registro(arquivo, 2 + segmento), posicao, esperado.size()), esperado);
    }

    // Texts longer than their fields are cut after punctuation is removed;
    // the fields after them stay in place.
    void textosCortados()
    {
        const BoletoRemessa b = Com(Pessoa(), [](BoletoRemessa &x) {
            x.CLIENTE_RAZAO_SOCIAL = QStringLiteral("COMÉRCIO DE PEÇAS E ACESSÓRIOS SÃO JOÃO LTDA.");
            x.cliente_rua = QStringLiteral("AVENIDA GOVERNADOR JOSÉ MALCHER, 1234 - FUNDOS");
            x.bairro = QStringLiteral("JARDIM DAS AMÉRICAS");
            x.cidade = QStringLiteral("SAO BENTO DO QUARTZO");
        });
        const Remessa r = MontaRemessa({b}, Geracao);
        QVERIFY(r.recusas.isEmpty());
        QVERIFY(r.avisos.isEmpty());
        QCOMPARE(r.arquivo.size(), 7 * 242);
        QCOMPARE(Registro(r.arquivo, 3),
                 SegmentoQ("00002", "1000012345678909",
                           "COM\xC9RCIO DE PE\xC7"
                           "AS E ACESS\xD3RIOS S\xC3O JO\xC3O ",
                           "AVENIDA GOVERNADOR JOS\xC9 MALCHER 1234  FU", "JARDIM DAS AM\xC9R", "99990000",
                           "SAO BENTO DO QU"));
        QCOMPARE(Campo(Registro(r.arquivo, 3), 137, 15), QByteArray("SAO BENTO DO QU"));
    }

    // Every character that ends or breaks a line for some reader, in every
    // text of the payer, becomes a blank: each record stays one line of 240.
    void controles_data()
    {
        QTest::addColumn<BoletoRemessa>("boleto");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QByteArray>("esperado");
        const QList<std::pair<const char *, QString>> controles = {
            {"NUL", QString(QChar(0))},
            {"01", QString(QChar(1))},
            {"TAB", QStringLiteral("\t")},
            {"LF", QStringLiteral("\n")},
            {"VT", QStringLiteral("\v")},
            {"FF", QStringLiteral("\f")},
            {"CR", QStringLiteral("\r")},
            {"CR LF", QStringLiteral("\r\n")},
            {"ESC", QStringLiteral("\x1b")},
            {"1F", QString(QChar(0x1F))},
            {"DEL", QString(QChar(0x7F))},
            {"80", QString(QChar(0x80))},
            {"81", QString(QChar(0x81))},
            {"NEL", QString(QChar(0x85))},
            {"8D", QString(QChar(0x8D))},
            {"8F", QString(QChar(0x8F))},
            {"90", QString(QChar(0x90))},
            {"9D", QString(QChar(0x9D))},
            {"9F", QString(QChar(0x9F))},
            {"line separator", QString(QChar(0x2028))},
            {"paragraph separator", QString(QChar(0x2029))},
        };
        struct Texto
        {
            const char *nome;
            QString BoletoRemessa::*campo;
            int posicao, largura;
        };
        const Texto textos[] = {
            {"name", &BoletoRemessa::CLIENTE_RAZAO_SOCIAL, 34, 40},
            {"street", &BoletoRemessa::cliente_rua, 74, 40},
            {"neighbourhood", &BoletoRemessa::bairro, 114, 15},
            {"city", &BoletoRemessa::cidade, 137, 15},
        };
        for (const Texto &t : textos)
            for (const auto &[nome, controle] : controles) {
                const QString valor = QStringLiteral("AB") + controle + QStringLiteral("C.D") + controle;
                QByteArray esperado = "AB" + B(controle.size()) + "CD" + B(controle.size());
                esperado += B(t.largura - esperado.size());
                QTest::addRow("%s, %s", t.nome, nome)
                    << Com(Pessoa(), [&](BoletoRemessa &b) { b.*t.campo = valor; }) << t.posicao << esperado;
            }
        // Blanks also where the field is full: the cut counts them.
        QTest::newRow("name, LF at the cut") << Com(Pessoa(), [](BoletoRemessa &b) {
            b.CLIENTE_RAZAO_SOCIAL = QString(39, u'N') + QStringLiteral("\r\nX");
        }) << 34 << QByteArray(39, 'N') + " ";
    }
    void controles()
    {
        QFETCH(BoletoRemessa, boleto);
        QFETCH(int, posicao);
        QFETCH(QByteArray, esperado);
        const Remessa r = MontaRemessa({boleto, Empresa()}, Geracao);
        QVERIFY(r.recusas.isEmpty());
        QVERIFY(r.avisos.isEmpty());
        QCOMPARE(r.arquivo.size(), 10 * 242);
        QCOMPARE(Campo(Registro(r.arquivo, 3), posicao, esperado.size()), esperado);
        // Ten lines of 240, however a reader splits them.
        const QStringList linhas = LinhasRetorno(r.arquivo);
        QCOMPARE(linhas.size(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(linhas[i].size(), 240);
            QCOMPARE(r.arquivo.mid(i * 242 + 240, 2), QByteArray("\r\n"));
            for (const QChar c : linhas[i])
                QVERIFY2(!Regional::ehControle(c.unicode()), qPrintable(QString::number(c.unicode(), 16)));
        }
        QCOMPARE(r.arquivo.count('\n'), 10);
        QCOMPARE(r.arquivo.count('\r'), 10);
    }

    // A line break pasted into a name, followed by what looks like a segment
    // T of a return file, stays inside segment Q: no reader finds a boleto
    // (99) in the remittance.
    void quebraDeLinhaNoNome()
    {
        const BoletoRemessa b = Com(Pessoa(), [](BoletoRemessa &x) {
            x.CLIENTE_RAZAO_SOCIAL = QStringLiteral("X\r\n0010001300001T 06");
            x.cliente_rua = QStringLiteral("RUA 7 N0000000099");
        });
        const Remessa r = MontaRemessa({b}, Geracao);
        QVERIFY(r.recusas.isEmpty());
        QCOMPARE(r.arquivo.size(), 7 * 242);
        QCOMPARE(LeRetorno(r.arquivo).eventos.size(), 0);
        const QStringList linhas = LinhasRetorno(r.arquivo);
        QCOMPARE(linhas.size(), 7);
        for (const QString &linha : linhas)
            QVERIFY(linha.at(13) != QLatin1Char('T'));
        QCOMPARE(Campo(Registro(r.arquivo, 3), 34, 40), "X  0010001300001T 06" + B(20));
    }

    // A character that Windows-1252 has no byte for is written as "?", and
    // the operator is told which boleto, field and characters; the rest of
    // the code page (the euro sign among it) is written as it is.
    void foraDoWindows1252_data()
    {
        QTest::addColumn<BoletoRemessa>("boleto");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QStringList>("avisos");
        auto q = [](const std::function<void(BoletoRemessa &)> &muda) { return Com(Pessoa(), muda); };
        const QString fim = QStringLiteral("; foi gravado \"?\" no lugar. Corrija o cadastro se preciso.");
        QTest::newRow("euro and ellipsis stay")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("€ 5… Œ ™"); }) << 34
            << "\x80 5\x85 \x8C \x99" + B(32) << QStringList();
        QTest::newRow("Ł in the name")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("ŁUKASZ KOWALSKI"); }) << 34
            << "?UKASZ KOWALSKI" + B(25)
            << QStringList {
                   QStringLiteral("Boleto 15 (ŁUKASZ KOWALSKI): o arquivo do banco não aceita \"Ł\" no "
                                  "nome do pagador")
                   + fim};
        QTest::newRow("CJK in the street")
            << q([](BoletoRemessa &b) { b.cliente_rua = QStringLiteral("RUA 東京 東"); }) << 74
            << "RUA ?? ?" + B(32)
            << QStringList {
                   QStringLiteral("Boleto 15 (JOSÉ DA CONCEIÇÃO): o arquivo do banco não aceita \"東\", "
                                  "\"京\" no endereço do pagador")
                   + fim};
        QTest::newRow("emoji in the neighbourhood")
            << q([](BoletoRemessa &b) { b.bairro = QStringLiteral("CENTRO 😀"); }) << 114 << "CENTRO ?" + B(7)
            << QStringList {
                   QStringLiteral(
                       "Boleto 15 (JOSÉ DA CONCEIÇÃO): o arquivo do banco não aceita \"😀\" no bairro do "
                       "pagador")
                   + fim};
        // What cannot be shown is named by its number.
        QTest::newRow("half a pair and a zero-width space in the city")
            << q([](BoletoRemessa &b) {
                   b.cidade = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B") + QChar(0x200B);
               })
            << 137 << "A?B?" + B(11)
            << QStringList {
                   QStringLiteral("Boleto 15 (JOSÉ DA CONCEIÇÃO): o arquivo do banco não aceita U+D800, "
                                  "U+200B na cidade do pagador")
                   + fim};
        QTest::newRow("two fields")
            << q([](BoletoRemessa &b) {
                   b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("Ł");
                   b.cidade = QStringLiteral("東");
               })
            << 34 << "?" + B(39)
            << QStringList {QStringLiteral("Boleto 15 (Ł): o arquivo do banco não aceita \"Ł\" no "
                                           "nome do pagador")
                                + fim,
                            QStringLiteral("Boleto 15 (Ł): o arquivo do banco não aceita \"東\" na "
                                           "cidade do pagador")
                                + fim};
        QTest::newRow("beyond the cut")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QString(40, u'N') + QStringLiteral("Ł"); })
            << 34 << QByteArray(40, 'N') << QStringList();
        QTest::newRow("question mark typed")
            << q([](BoletoRemessa &b) { b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("QUEM?"); }) << 34
            << "QUEM?" + B(35) << QStringList();
        QTest::newRow("no name") << q([](BoletoRemessa &b) {
            b.CLIENTE_RAZAO_SOCIAL.clear();
            b.bairro = QStringLiteral("Ř");
        }) << 114 << "?" + B(14)
                                 << QStringList {
                                        QStringLiteral("Boleto 15 (sem nome): o arquivo do banco não aceita "
                                                       "\"Ř\" no bairro do pagador")
                                        + fim};
    }
    void foraDoWindows1252()
    {
        QFETCH(BoletoRemessa, boleto);
        QFETCH(int, posicao);
        QFETCH(QByteArray, esperado);
        QFETCH(QStringList, avisos);
        const Remessa r = MontaRemessa({Empresa(), boleto}, Geracao);
        QVERIFY(r.recusas.isEmpty());
        QCOMPARE(r.arquivo.size(), 10 * 242);
        QCOMPARE(Campo(Registro(r.arquivo, 6), posicao, esperado.size()), esperado);
        QStringList recebidos;
        for (const AvisoRemessa &aviso : r.avisos) {
            QCOMPARE(aviso.indice, 1);
            QCOMPARE(aviso.idServicoBoleto, 15);
            recebidos << aviso.aviso;
        }
        QCOMPARE(recebidos, avisos);
    }

    // The batch numbers its records with 5 digits: 33 333 boletos at most.
    void limiteDeBoletos()
    {
        QList<BoletoRemessa> lista(33333, Pessoa());
        const QByteArray arquivo = Arquivo(lista);
        QCOMPARE(arquivo.size(), (3 * 33333 + 4) * 242);
        QCOMPARE(Campo(Registro(arquivo, 3 * 33333 + 1), 9, 5), QByteArray("99999"));
        QCOMPARE(Campo(Registro(arquivo, 3 * 33333 + 2), 18, 6), QByteArray("100001"));
        QCOMPARE(Campo(Registro(arquivo, 3 * 33333 + 3), 24, 6), QByteArray("100003"));

        lista.append(Com(Empresa(), [](BoletoRemessa &b) { b.idServicoBoleto = 77; }));
        const Remessa r = MontaRemessa(lista, Geracao);
        QVERIFY(r.arquivo.isEmpty());
        QCOMPARE(r.recusas.size(), 1);
        QCOMPARE(r.recusas[0].indice, 33333);
        QCOMPARE(r.recusas[0].idServicoBoleto, 77);
        QCOMPARE(
            r.recusas[0].aviso,
            QStringLiteral("Boleto 77 (A.B.C & CIA): passa de 33.333 boletos, o máximo de um arquivo de "
                           "remessa (o lote numera seus registros até 99.999); gere a remessa em partes."));
    }

    void geracaoInvalida()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, MontaRemessa({Pessoa()}, QDateTime()));
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 MontaRemessa({Pessoa()}, QDateTime(QDate(10000, 1, 1), QTime(0, 0))));
    }

    // The amount is what the list shows with its money mask, less the
    // separators: the same rounding for every cent up to a few thousands.
    void valorComoAMascara()
    {
        QList<double> valores;
        QList<BoletoRemessa> lista;
        for (int i = 1; i < 3000; ++i) {
            const double v = i * 1.005 + i / 1000.0;
            valores.append(v);
            lista.append(Com(Pessoa(), [v](BoletoRemessa &b) { b.valor = Dinheiro::deReais(v); }));
        }
        const QByteArray arquivo = Arquivo(lista);
        for (int i = 0; i < lista.size(); ++i) {
            const QString mascara = TiraPontuacao(Regional::formatMoney(valores[i]));
            QCOMPARE(Campo(Registro(arquivo, 2 + 3 * i), 86, 15),
                     mascara.rightJustified(15, u'0').toLatin1());
        }
    }

    // A boleto that would send something false is refused by name; nothing
    // is written, and no notice comes without a file.
    void recusas_data()
    {
        QTest::addColumn<BoletoRemessa>("boleto");
        QTest::addColumn<QStringList>("avisos");
        const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO") + QString(23, u' ');
        const QString texto = QStringLiteral("Sequimento Q Fora do numero de digitos: 240");
        const QString boleto = QStringLiteral("Boleto 15 (JOSÉ DA CONCEIÇÃO): ");
        auto q = [](const std::function<void(BoletoRemessa &)> &muda) { return Com(Pessoa(), muda); };
        auto um = [](const QString &aviso) { return QStringList {aviso}; };
        QTest::newRow("postal code of 7") << q([](BoletoRemessa &b) { b.cep = QStringLiteral("9999-000"); })
                                          << um(QStringLiteral("239") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("postal code of 9") << q([](BoletoRemessa &b) { b.cep = QStringLiteral("999900001"); })
                                          << um(QStringLiteral("241") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("no postal code") << q([](BoletoRemessa &b) { b.cep.clear(); })
                                        << um(QStringLiteral("232") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("cnpj of a person")
            << q([](BoletoRemessa &b) { b.CLIENTE_CNPJ_CPF = QStringLiteral("12345678000195"); })
            << um(QStringLiteral("243") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("cpf of a company")
            << q([](BoletoRemessa &b) { b.tipoEmpresa = QStringLiteral("2 - PESSOA JURIDICA - CNPJ"); })
            << um(QStringLiteral("237") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("no kind, 12 digits") << q([](BoletoRemessa &b) {
            b.tipoEmpresa.clear();
            b.CLIENTE_CNPJ_CPF = QStringLiteral("123456789012");
        }) << um(QStringLiteral("236") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("no kind, no document") << q([](BoletoRemessa &b) {
            b.tipoEmpresa.clear();
            b.CLIENTE_CNPJ_CPF.clear();
        }) << um(QStringLiteral("224") + nome + QStringLiteral("ZÉ") + texto);
        // Without a kind the number must tell one, even where the lengths
        // happen to add up to 240.
        QTest::newRow("no kind, 16 digits") << q([](BoletoRemessa &b) {
            b.tipoEmpresa.clear();
            b.CLIENTE_CNPJ_CPF = QStringLiteral("1234567890123456");
        }) << um(QStringLiteral("240") + nome + QStringLiteral("ZÉ") + texto);
        // Two wrong lengths that add up to 240 would shift the fields between
        // them: the postal code must have 8 digits and the inscription 15.
        QTest::newRow("cpf of 12, postal code of 7") << q([](BoletoRemessa &b) {
            b.CLIENTE_CNPJ_CPF = QStringLiteral("123456789091");
            b.cep = QStringLiteral("9999000");
        }) << um(QStringLiteral("240") + nome + QStringLiteral("ZÉ") + texto);
        QTest::newRow("other kind of 16 digits, postal code of 7") << q([](BoletoRemessa &b) {
            b.tipoEmpresa = QStringLiteral("3 - OUTRO");
            b.CLIENTE_CNPJ_CPF = QStringLiteral("1234567890123456");
            b.cep = QStringLiteral("9999000");
        }) << um(QStringLiteral("240") + nome + QStringLiteral("ZÉ") + texto);
        // The name field of the warning is the field as it would be written.
        QTest::newRow("long name, no trade name") << q([](BoletoRemessa &b) {
            b.CLIENTE_RAZAO_SOCIAL = QString(50, u'X');
            b.fantasia.clear();
            b.cep = QStringLiteral("9999000");
        }) << um(QStringLiteral("239") + QString(40, u'X') + texto);
        QTest::newRow("line break in the trade name") << q([](BoletoRemessa &b) {
            b.fantasia = QStringLiteral("Z\r\nÉ");
            b.cep = QStringLiteral("9999000");
        }) << um(QStringLiteral("239") + nome + QStringLiteral("Z  É") + texto);

        // The amount: whole cents above zero that fit 15 digits.
        auto valor = [q](std::optional<Dinheiro> v) { return q([v](BoletoRemessa &b) { b.valor = v; }); };
        QTest::newRow("negative loses sign")
            << valor(Dinheiro::deReais(-5.5))
            << um(boleto + QStringLiteral("valor zero ou negativo (-5,50)."));
        QTest::newRow("zero amount") << valor(Dinheiro())
                                     << um(boleto + QStringLiteral("valor zero ou negativo (0,00)."));
        const QString semValor
            = boleto + QStringLiteral("sem valor, ou com valor ilegível ou acima de 9.999.999.999.999,99.");
        QTest::newRow("no amount") << valor(std::nullopt) << um(semValor);
        QTest::newRow("too large") << valor(Dinheiro::deReais(10000000000000.0)) << um(semValor);
        QTest::newRow("16 digits of cents")
            << valor(Dinheiro::deCentavos(1'000'000'000'000'000))
            << um(boleto + QStringLiteral("valor acima de 9.999.999.999.999,99 (10.000.000.000.000,00)."));

        // The boleto number: nosso número (10 digits), document and reference.
        auto id = [q](qint64 n) { return q([n](BoletoRemessa &b) { b.idServicoBoleto = n; }); };
        QTest::newRow("negative number")
            << id(-15)
            << um(QStringLiteral("Boleto -15 (JOSÉ DA CONCEIÇÃO): número do boleto zero ou negativo."));
        QTest::newRow("zero number") << id(
            0) << um(QStringLiteral("Boleto 0 (JOSÉ DA CONCEIÇÃO): número do boleto zero ou negativo."));
        QTest::newRow("id of 11 digits")
            << id(12345678901)
            << um(QStringLiteral("Boleto 12345678901 (JOSÉ DA CONCEIÇÃO): número do boleto com mais de 10 "
                                 "dígitos, não cabe no nosso número."));

        // Dates: never zeros in their place.
        QTest::newRow("no due date") << q([](BoletoRemessa &b) { b.dataVencimento = QDate(); })
                                     << um(boleto + QStringLiteral("sem data de vencimento."));
        QTest::newRow("no issue date") << q([](BoletoRemessa &b) { b.dataEmissao = QDate(); })
                                       << um(boleto + QStringLiteral("sem data de emissão."));
        QTest::newRow("due in year 10000")
            << q([](BoletoRemessa &b) { b.dataVencimento = QDate(10000, 1, 2); })
            << um(boleto + QStringLiteral("data de vencimento fora dos anos 1 a 9999 (02/01/10000)."));
        QTest::newRow("issued before year 1")
            << q([](BoletoRemessa &b) { b.dataEmissao = QDate(-1, 1, 2); })
            << um(boleto + QStringLiteral("data de emissão fora dos anos 1 a 9999 (02/01/-0001)."));

        // The payer's numbers: only digits once punctuation is gone.
        QTest::newRow("letters in the cpf")
            << q([](BoletoRemessa &b) { b.CLIENTE_CNPJ_CPF = QStringLiteral("123.456.78A-09"); })
            << um(boleto
                  + QStringLiteral(
                      "CNPJ/CPF do pagador com caractere que não é dígito (\"123.456.78A-09\")."));
        QTest::newRow("blank in the cpf")
            << q([](BoletoRemessa &b) { b.CLIENTE_CNPJ_CPF = QStringLiteral("123456789 9"); })
            << um(boleto
                  + QStringLiteral("CNPJ/CPF do pagador com caractere que não é dígito (\"123456789 9\")."));
        QTest::newRow("line break in the cpf")
            << q([](BoletoRemessa &b) { b.CLIENTE_CNPJ_CPF = QStringLiteral("123456789\n9"); })
            << um(boleto
                  + QStringLiteral("CNPJ/CPF do pagador com caractere que não é dígito (\"123456789 9\")."));
        QTest::newRow("other digits in the cpf")
            << q([](BoletoRemessa &b) { b.CLIENTE_CNPJ_CPF = QStringLiteral("1234567890١"); })
            << um(boleto
                  + QStringLiteral("CNPJ/CPF do pagador com caractere que não é dígito (\"1234567890١\")."));
        QTest::newRow("letters in the postal code")
            << q([](BoletoRemessa &b) { b.cep = QStringLiteral("9999O-000"); })
            << um(boleto + QStringLiteral("CEP do pagador com caractere que não é dígito (\"9999O-000\")."));
        QTest::newRow("kind not a digit")
            << q([](BoletoRemessa &b) {
                   b.tipoEmpresa = QStringLiteral("P - PESSOA FISICA");
                   b.CLIENTE_CNPJ_CPF = QStringLiteral("000012345678909");
               })
            << um(boleto
                  + QStringLiteral(
                      "tipo de inscrição do pagador inválido (\"P - PESSOA FISICA\"): deve começar "
                      "por 1 (CPF) ou 2 (CNPJ)."));
        QTest::newRow("line break before the kind")
            << q([](BoletoRemessa &b) {
                   b.tipoEmpresa = QStringLiteral("\n1 - PESSOA FISICA - CPF");
                   b.CLIENTE_CNPJ_CPF = QStringLiteral("000012345678909");
               })
            << um(boleto
                  + QStringLiteral(
                      "tipo de inscrição do pagador inválido (\" 1 - PESSOA FISICA - CPF\"): deve "
                      "começar por 1 (CPF) ou 2 (CNPJ)."));

        // Every problem of the row, in the order of the fields; a notice of
        // a character outside the code page waits for a file.
        QTest::newRow("everything wrong")
            << q([](BoletoRemessa &b) {
                   b.idServicoBoleto = 0;
                   b.dataVencimento = QDate();
                   b.valor = Dinheiro::deReais(-1);
                   b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("ŁUKASZ\nLTDA");
                   b.CLIENTE_CNPJ_CPF = QStringLiteral("123.456.789-0X");
                   b.cep = QStringLiteral("ABC");
                   b.fantasia.clear();
               })
            << QStringList {
                   QStringLiteral("Boleto 0 (ŁUKASZ LTDA): número do boleto zero ou negativo."),
                   QStringLiteral("Boleto 0 (ŁUKASZ LTDA): sem data de vencimento."),
                   QStringLiteral("Boleto 0 (ŁUKASZ LTDA): valor zero ou negativo (-1,00)."),
                   QStringLiteral("Boleto 0 (ŁUKASZ LTDA): CNPJ/CPF do pagador com caractere que não é "
                                  "dígito (\"123.456.789-0X\")."),
                   QStringLiteral("Boleto 0 (ŁUKASZ LTDA): CEP do pagador com caractere que não é dígito "
                                  "(\"ABC\")."),
                   QStringLiteral("235?UKASZ LTDA") + QString(29, u' ') + texto};
    }
    void recusas()
    {
        QFETCH(BoletoRemessa, boleto);
        QFETCH(QStringList, avisos);
        const Remessa r = MontaRemessa({Empresa(), boleto}, Geracao);
        QVERIFY(r.arquivo.isEmpty());
        QVERIFY(r.avisos.isEmpty());
        QStringList recebidos;
        for (const RecusaRemessa &recusa : r.recusas) {
            QCOMPARE(recusa.indice, 1);
            QCOMPARE(recusa.idServicoBoleto, boleto.idServicoBoleto);
            recebidos << recusa.aviso;
        }
        QCOMPARE(recebidos, avisos);
    }

    void todasAsRecusasDeUmaVez()
    {
        QList<BoletoRemessa> lista;
        for (int k = 0; k < 6; ++k)
            lista.append(Com(k % 2 ? Empresa() : Pessoa(), [k](BoletoRemessa &b) {
                b.idServicoBoleto = 200 + k;
                if (k == 1 || k == 4)
                    b.cep = QStringLiteral("1234");
                if (k == 5)
                    b.CLIENTE_CNPJ_CPF = QStringLiteral("1");
            }));
        const Remessa r = MontaRemessa(lista, Geracao);
        QVERIFY(r.arquivo.isEmpty());
        QCOMPARE(r.recusas.size(), 3);
        QCOMPARE(r.recusas[0].indice, 1);
        QCOMPARE(r.recusas[1].indice, 4);
        QCOMPARE(r.recusas[2].indice, 5);
        QCOMPARE(r.recusas[2].idServicoBoleto, 205);
        QVERIFY(r.recusas[0].aviso.startsWith(QStringLiteral("236ABC  CIA")));
        QVERIFY(r.recusas[2].aviso.startsWith(QStringLiteral("227ABC  CIA")));
    }

    void salva()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("remessa.txt"));
        {
            QFile velho(caminho);
            QVERIFY(velho.open(QIODevice::WriteOnly));
            velho.write(QByteArray(5000, 'x'));
        }
        const QByteArray arquivo = Arquivo({Pessoa()});
        SalvaRemessa(caminho, arquivo); // replaces the old file without asking
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), arquivo);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("remessa.txt")});
    }

    void salvaFalhando()
    {
        QTemporaryDir pasta;
        const QString arquivoComum = pasta.filePath(QStringLiteral("comum"));
        QFile f(arquivoComum);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString caminho = arquivoComum + QStringLiteral("/remessa.txt");
        QVERIFY_THROWS_EXCEPTION(AppError, SalvaRemessa(caminho, "x"));
        try {
            SalvaRemessa(caminho, "x");
        } catch (const AppError &e) {
            QVERIFY(e.text().contains(caminho));
        }
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("comum")});
    }
};

QTEST_GUILESS_MAIN(TstRemessa)
#include "tst_remessa.moc"
