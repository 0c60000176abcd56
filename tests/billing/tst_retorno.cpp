// The return file: which lines are read, the code table, the boleto number.

#include "billing/cobranca/retorno.h"

#include <QTest>

namespace {

// A detail record of a return file: segment letter at 14, movement code at
// 16-17, agreement at 38-44 and the boleto number at 45-54.
QByteArray Detalhe(char segmento, const QByteArray &codigo, const QByteArray &numero, int tamanho = 240)
{
    QByteArray l = "0010001300001" + QByteArray(1, segmento) + " " + codigo;
    l += QByteArray(37 - l.size(), ' ') + "7300215" + numero;
    l += QByteArray(240 - l.size(), '0');
    return l.left(tamanho);
}

QByteArray T(const QByteArray &codigo, const QByteArray &numero)
{
    return Detalhe('T', codigo, numero);
}

const QByteArray Cabecalho = "00100000" + QByteArray(232, ' ');
const QByteArray Trailer = "00199999" + QByteArray(232, ' ');

QString Resumo(const LeituraRetorno &r)
{
    QStringList partes;
    for (const EventoRetorno &e : r.eventos)
        partes << QStringLiteral("%1:%2:%3:%4").arg(e.linha).arg(e.idServicoBoleto).arg(e.codigo, e.situacao);
    if (!r.ok())
        partes << QStringLiteral("erro %1").arg(r.linhaErro);
    return partes.join(u'|');
}

} // namespace

class TstRetorno : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void situacoes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("02") << "02"
                            << "ENVIADO AO BANCO";
        QTest::newRow("03") << "03"
                            << "Entrada rejeitada";
        QTest::newRow("06") << "06"
                            << "LIQUIDADO";
        QTest::newRow("09") << "09"
                            << "Baixa";
        QTest::newRow("12") << "12"
                            << "Instrução de Abatimento";
        QTest::newRow("14") << "14"
                            << "Alteração de Vencimento";
        QTest::newRow("17") << "17"
                            << "LIQUIDADO";
        QTest::newRow("20") << "20"
                            << "Protesto Cancelado";
        QTest::newRow("23") << "23"
                            << "Enviado Cartorio";
        QTest::newRow("28") << "28"
                            << "Débito de Tarifas/Custas";
        QTest::newRow("04 as itself") << "04"
                                      << "04";
        QTest::newRow("01 as itself") << "01"
                                      << "01";
        QTest::newRow("2 and a blank") << "2 "
                                       << "2 ";
        QTest::newRow("blanks") << "  "
                                << "  ";
    }
    void situacoes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, situacao);
        QCOMPARE(SituacaoRetorno(codigo), situacao);
        // The same through a whole file.
        const LeituraRetorno r = LeRetorno(T(codigo.toLatin1(), "0000000015") + "\r\n");
        QCOMPARE(Resumo(r), QStringLiteral("1:15:%1:%2").arg(codigo, situacao));
    }

    void arquivoDoBanco()
    {
        // Header, segments T and U for boletos 15 and 16, trailers.
        const QByteArray arquivo = Cabecalho + "\r\n" + T("02", "0000000015") + "\r\n"
            + Detalhe('U', "02", "0000000015") + "\r\n" + T("06", "0000000016") + "\r\n"
            + Detalhe('U', "06", "0000000016") + "\r\n" + Trailer + "\r\n";
        QCOMPARE(Resumo(LeRetorno(arquivo)), QStringLiteral("2:15:02:ENVIADO AO BANCO|4:16:06:LIQUIDADO"));
    }

    void mesmoBoletoDuasVezes()
    {
        const QByteArray arquivo = T("02", "0000000015") + "\r\n" + T("06", "0000000015") + "\r\n";
        QCOMPARE(Resumo(LeRetorno(arquivo)), QStringLiteral("1:15:02:ENVIADO AO BANCO|2:15:06:LIQUIDADO"));
    }

    void quebrasDeLinha_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("resumo");
        const QByteArray a = T("02", "0000000001"), b = T("06", "0000000002"), c = T("17", "0000000003");
        const QString tres = QStringLiteral("1:1:02:ENVIADO AO BANCO|2:2:06:LIQUIDADO|3:3:17:LIQUIDADO");
        QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" + c + "\r\n" << tres;
        QTest::newRow("LF") << a + "\n" + b + "\n" + c + "\n" << tres;
        QTest::newRow("CR") << a + "\r" + b + "\r" + c + "\r" << tres;
        QTest::newRow("mixed, no last break") << a + "\r" + b + "\n" + c << tres;
        QTest::newRow("LF CR is two breaks")
            << a + "\n\r" + b << QStringLiteral("1:1:02:ENVIADO AO BANCO|3:2:06:LIQUIDADO");
        QTest::newRow("blank lines count")
            << "\r\n\n" + a + "\r\r\n" + b << QStringLiteral("3:1:02:ENVIADO AO BANCO|5:2:06:LIQUIDADO");
        QTest::newRow("empty file") << QByteArray() << QString();
    }
    void quebrasDeLinha()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, resumo);
        QCOMPARE(Resumo(LeRetorno(arquivo)), resumo);
    }

    void linhas()
    {
        QCOMPARE(LinhasRetorno("a\r\n\r\nb"), (QStringList {"a", "", "b"}));
        QCOMPARE(LinhasRetorno("a\n"), QStringList {"a"});
        QCOMPARE(LinhasRetorno("\r"), QStringList {""});
        QCOMPARE(LinhasRetorno("a\r\r\nb\n\n"), (QStringList {"a", "", "b", ""}));
        QCOMPARE(LinhasRetorno("S\xC3O \x80"), QStringList {QStringLiteral("S\u00C3O €")});
        QVERIFY(LinhasRetorno("").isEmpty());
    }

    void linhasQueNaoContam_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("resumo");
        QTest::newRow("53 characters") << Detalhe('T', "06", "0000000015", 53) << QString();
        QTest::newRow("54 characters")
            << Detalhe('T', "06", "0000000015", 54) << QStringLiteral("1:15:06:LIQUIDADO");
        QTest::newRow("short with a T at 14") << QByteArray("0010001300001T 06") << QString();
        QTest::newRow("segment U") << Detalhe('U', "06", "0000000015") << QString();
        QTest::newRow("lower-case t") << Detalhe('t', "06", "0000000015") << QString();
        QTest::newRow("T elsewhere") << "T" + Detalhe(' ', "06", "0000000015").mid(1) << QString();
        QTest::newRow("header") << Cabecalho << QString();
        // Not a segment T: its unreadable number does not matter.
        QTest::newRow("segment U, bad number") << Detalhe('U', "06", "ABCDEFGHIJ") << QString();
        QTest::newRow("short T, bad number") << Detalhe('T', "06", "ABCDEFGHI", 53) << QString();
    }
    void linhasQueNaoContam()
    {
        QFETCH(QByteArray, linha);
        QFETCH(QString, resumo);
        QCOMPARE(Resumo(LeRetorno(linha + "\r\n")), resumo);
    }

    void numero_data()
    {
        QTest::addColumn<QByteArray>("numero");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("zero-filled") << QByteArray("0000000015") << true << qint64(15);
        QTest::newRow("ten digits") << QByteArray("9999999999") << true << qint64(9999999999);
        QTest::newRow("leading blanks") << QByteArray("        15") << true << qint64(15);
        QTest::newRow("plus") << QByteArray("+000000015") << true << qint64(15);
        QTest::newRow("minus") << QByteArray("-000000001") << true << qint64(-1);
        QTest::newRow("zero") << QByteArray("0000000000") << true << qint64(0);
        QTest::newRow("letters") << QByteArray("00000000AB") << false << qint64(0);
        QTest::newRow("blanks") << QByteArray("          ") << false << qint64(0);
        QTest::newRow("trailing blanks") << QByteArray("00000015  ") << false << qint64(0);
        QTest::newRow("inner blank") << QByteArray("00000 0015") << false << qint64(0);
        QTest::newRow("sign only") << QByteArray("         -") << false << qint64(0);
        QTest::newRow("decimal point") << QByteArray("000000015.") << false << qint64(0);
    }
    void numero()
    {
        QFETCH(QByteArray, numero);
        QFETCH(bool, valido);
        QFETCH(qint64, valor);
        const LeituraRetorno r = LeRetorno(T("06", numero));
        QCOMPARE(r.ok(), valido);
        if (valido) {
            QCOMPARE(r.eventos.size(), 1);
            QCOMPARE(r.eventos[0].idServicoBoleto, valor);
        } else {
            QVERIFY(r.eventos.isEmpty());
            QCOMPARE(r.linhaErro, 1);
        }
    }

    void numeroRuimParaAExecucao()
    {
        const QByteArray arquivo = Cabecalho + "\n" + T("02", "0000000015") + "\n" + T("06", "00000000AB")
            + "\n" + T("06", "0000000016") + "\n";
        const LeituraRetorno r = LeRetorno(arquivo);
        // The line before stands; the one after is not read.
        QCOMPARE(Resumo(r), QStringLiteral("2:15:02:ENVIADO AO BANCO|erro 3"));
        QVERIFY(r.erro.contains(QStringLiteral("Linha 3")));
        QVERIFY(r.erro.contains(QStringLiteral("00000000AB")));
    }

    void semSegmentoT()
    {
        const LeituraRetorno r
            = LeRetorno(Cabecalho + "\r\n" + Detalhe('U', "06", "0000000015") + "\r\n" + Trailer);
        QVERIFY(r.ok());
        QVERIFY(r.eventos.isEmpty());
    }

    // Read as Windows-1252: a code outside ASCII is kept as its characters.
    void codigoForaDoAscii()
    {
        const LeituraRetorno r = LeRetorno(T("\xC9\x80", "0000000007"));
        QCOMPARE(Resumo(r), QStringLiteral("1:7:\u00C9€:\u00C9€"));
    }

    // The lines of a remittance already in the window's list hold no segment T.
    void linhasJaCarregadas()
    {
        QStringList linhas {QString::fromLatin1(Cabecalho), QString::fromLatin1(T("09", "0000000042"))};
        QCOMPARE(Resumo(LeRetorno(linhas)), QStringLiteral("2:42:09:Baixa"));
    }
};

QTEST_GUILESS_MAIN(TstRetorno)
#include "tst_retorno.moc"
