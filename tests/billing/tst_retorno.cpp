// The return file: its header, which lines are read, the code table, the
// boleto number.

#include "arquivoretorno.h"

#include "billing/cobranca/retorno.h"

#include <QTest>

using ArquivoRetorno::Cabecalho;

namespace {

// A detail record of a return file: segment letter at 14, movement code at
// 16-17, agreement at 38-44 and the boleto number at 45-54.
QByteArray Detalhe(char segmento, const QByteArray &codigo, const QByteArray &numero, int tamanho = 240)
{
    // The 13-character prefix puts the segment letter at index 13 (position 14), then a blank and
    // the two-character code at positions 16-17. Padding to 37 characters places the agreement at
    // 38-44 and the ten-character number at 45-54. Every call here passes a two-byte code, so the
    // prefix never passes 37 characters.
    QByteArray l = "0010001300001" + QByteArray(1, segmento) + " " + codigo;
    l += QByteArray(37 - l.size(), ' ') + "7300215" + numero;
    // Zeros fill the record to 240 characters. Cutting it with tamanho shortens the number field:
    // at 53 characters its last digit, position 54, is lost.
    l += QByteArray(240 - l.size(), '0');
    return l.left(tamanho);
}

// Shorthand for a full-length segment T line, the only kind of detail line that yields an event.
QByteArray T(const QByteArray &codigo, const QByteArray &numero)
{
    return Detalhe('T', codigo, numero);
}

// A good header of a Banco do Brasil return for our agreement, and a line
// break: the file's line 1.
const QByteArray Inicio = Cabecalho().bytes() + "\r\n";
// A 240-character line opening with "00199999"; the reader must skip it without an event.
const QByteArray Trailer = "00199999" + QByteArray(232, ' ');

// Each event becomes line:number:code:situation, and events are joined by '|'. A failed read
// appends "erro N", so a partial run shows its kept events and the stopping line, e.g.
// "2:15:02:ENVIADO AO BANCO|erro 3".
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
    // Known codes map to fixed texts, and 06 and 17 both give LIQUIDADO. Codes outside the table,
    // including "2 " and two blanks, come back unchanged as their own situation.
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
        const LeituraRetorno r = LeRetorno(Inicio + T(codigo.toLatin1(), "0000000015") + "\r\n");
        QCOMPARE(Resumo(r), QStringLiteral("2:15:%1:%2").arg(codigo, situacao));
    }

    void arquivoDoBanco()
    {
        // Header, segments T and U for boletos 15 and 16, trailers.
        const QByteArray arquivo = Inicio + T("02", "0000000015") + "\r\n" + Detalhe('U', "02", "0000000015")
            + "\r\n" + T("06", "0000000016") + "\r\n" + Detalhe('U', "06", "0000000016") + "\r\n" + Trailer
            + "\r\n";
        QCOMPARE(Resumo(LeRetorno(arquivo)), QStringLiteral("2:15:02:ENVIADO AO BANCO|4:16:06:LIQUIDADO"));
    }

    // A boleto repeated in the file is not merged: both events stay, in file order, with their own
    // line numbers.
    void mesmoBoletoDuasVezes()
    {
        const QByteArray arquivo = Inicio + T("02", "0000000015") + "\r\n" + T("06", "0000000015") + "\r\n";
        QCOMPARE(Resumo(LeRetorno(arquivo)), QStringLiteral("2:15:02:ENVIADO AO BANCO|3:15:06:LIQUIDADO"));
    }

    void quebrasDeLinha_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("resumo");
        const QByteArray h = Cabecalho().bytes();
        const QByteArray a = T("02", "0000000001"), b = T("06", "0000000002"), c = T("17", "0000000003");
        const QString tres = QStringLiteral("2:1:02:ENVIADO AO BANCO|3:2:06:LIQUIDADO|4:3:17:LIQUIDADO");
        QTest::newRow("CR LF") << h + "\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n" << tres;
        QTest::newRow("LF") << h + "\n" + a + "\n" + b + "\n" + c + "\n" << tres;
        QTest::newRow("CR") << h + "\r" + a + "\r" + b + "\r" + c + "\r" << tres;
        QTest::newRow("mixed, no last break") << h + "\n" + a + "\r" + b + "\n" + c << tres;
        QTest::newRow("LF CR is two breaks")
            << h + "\r\n" + a + "\n\r" + b << QStringLiteral("2:1:02:ENVIADO AO BANCO|4:2:06:LIQUIDADO");
        QTest::newRow("blank lines count") << h + "\r\n\r\n\n" + a + "\r\r\n" + b
                                           << QStringLiteral("4:1:02:ENVIADO AO BANCO|6:2:06:LIQUIDADO");
    }
    void quebrasDeLinha()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, resumo);
        QCOMPARE(Resumo(LeRetorno(arquivo)), resumo);
    }

    // A final break adds no empty line ("a\n" gives {"a"}), but "b\n\n" ends one empty line after
    // b. A lone "\r" is one empty line, and empty input is no lines at all. Bytes are decoded as
    // Windows-1252, so \xC3 and \x80 become the characters shown in the expected string.
    void linhas()
    {
        QCOMPARE(LinhasRetorno("a\r\n\r\nb"), (QStringList {"a", "", "b"}));
        QCOMPARE(LinhasRetorno("a\n"), QStringList {"a"});
        QCOMPARE(LinhasRetorno("\r"), QStringList {""});
        QCOMPARE(LinhasRetorno("a\r\r\nb\n\n"), (QStringList {"a", "", "b", ""}));
        QCOMPARE(LinhasRetorno("S\xC3O \x80"), QStringList {QStringLiteral("S\u00C3O €")});
        QVERIFY(LinhasRetorno("").isEmpty());
        // A UTF-8 byte-order mark opens no character of the first line; one
        // anywhere else is three Windows-1252 characters like any others.
        QCOMPARE(LinhasRetorno("\xEF\xBB\xBF"
                               "a\r\n\xEF\xBB\xBF"
                               "b"),
                 (QStringList {"a", QStringLiteral("\u00EF\u00BB\u00BFb")}));
        // A mark with nothing after it leaves no line, the same as empty input.
        QVERIFY(LinhasRetorno("\xEF\xBB\xBF").isEmpty());
        // Only the full three-byte mark is dropped; its first two bytes alone are ordinary
        // characters.
        QCOMPARE(LinhasRetorno("\xEF\xBB"
                               "a"),
                 QStringList {QStringLiteral("\u00EF\u00BBa")});
    }

    // A file saved by a Windows editor starts with the mark: it hides
    // neither the header nor any line after it.
    void marcaDeOrdemDeBytes()
    {
        const QByteArray arquivo = "\xEF\xBB\xBF" + Inicio + T("06", "0000000015") + "\r\n";
        QCOMPARE(Resumo(LeRetorno(arquivo)), QStringLiteral("2:15:06:LIQUIDADO"));
    }

    // A line counts only with an upper-case 'T' at position 14 and at least 54 characters, enough
    // to hold the whole number. Anything else is skipped silently, with no error, whatever its
    // number field holds. An empty expected summary marks such a line.
    void linhasQueNaoContam_data()
    {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("resumo");
        QTest::newRow("53 characters") << Detalhe('T', "06", "0000000015", 53) << QString();
        QTest::newRow("54 characters")
            << Detalhe('T', "06", "0000000015", 54) << QStringLiteral("2:15:06:LIQUIDADO");
        QTest::newRow("short with a T at 14") << QByteArray("0010001300001T 06") << QString();
        QTest::newRow("segment U") << Detalhe('U', "06", "0000000015") << QString();
        QTest::newRow("lower-case t") << Detalhe('t', "06", "0000000015") << QString();
        // The first character becomes 'T' while position 14 holds a blank, so no segment letter is
        // there.
        QTest::newRow("T elsewhere") << "T" + Detalhe(' ', "06", "0000000015").mid(1) << QString();
        QTest::newRow("a second header") << Cabecalho().bytes() << QString();
        // Not a segment T: its unreadable number does not matter.
        QTest::newRow("segment U, bad number") << Detalhe('U', "06", "ABCDEFGHIJ") << QString();
        QTest::newRow("short T, bad number") << Detalhe('T', "06", "ABCDEFGHI", 53) << QString();
    }
    void linhasQueNaoContam()
    {
        QFETCH(QByteArray, linha);
        QFETCH(QString, resumo);
        // Alone with the header, a line that does not count leaves the file
        // without a segment T; the one that counts is read.
        const LeituraRetorno r = LeRetorno(Inicio + linha + "\r\n" + Trailer + "\r\n");
        // With the only candidate line skipped, the run ends in the "no return line" refusal
        // rather than an empty success.
        if (resumo.isEmpty()) {
            QVERIFY(!r.ok());
            QVERIFY(r.eventos.isEmpty());
            QCOMPARE(r.erro, QStringLiteral("Nenhuma linha de retorno encontrada no arquivo."));
        } else {
            QCOMPARE(Resumo(r), resumo);
        }
    }

    // Positions 45-54 hold the boleto number in ten digits; anything else
    // (a sign, blanks, letters) stops the run at that line.
    void numero_data()
    {
        // The valor column is read only for rows marked valid. 9999999999, the largest ten-digit
        // number, still fits in the qint64.
        QTest::addColumn<QByteArray>("numero");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("zero-filled") << QByteArray("0000000015") << true << qint64(15);
        QTest::newRow("ten digits") << QByteArray("9999999999") << true << qint64(9999999999);
        QTest::newRow("zero") << QByteArray("0000000000") << true << qint64(0);
        QTest::newRow("plus") << QByteArray("+000000015") << false << qint64(0);
        QTest::newRow("minus") << QByteArray("-000000015") << false << qint64(0);
        QTest::newRow("minus one") << QByteArray("-000000001") << false << qint64(0);
        QTest::newRow("leading blanks") << QByteArray("        15") << false << qint64(0);
        QTest::newRow("blank then sign") << QByteArray("       -15") << false << qint64(0);
        QTest::newRow("letters") << QByteArray("00000000AB") << false << qint64(0);
        QTest::newRow("blanks") << QByteArray("          ") << false << qint64(0);
        QTest::newRow("trailing blanks") << QByteArray("00000015  ") << false << qint64(0);
        QTest::newRow("inner blank") << QByteArray("00000 0015") << false << qint64(0);
        QTest::newRow("sign only") << QByteArray("         -") << false << qint64(0);
        QTest::newRow("decimal point") << QByteArray("000000015.") << false << qint64(0);
        // A byte outside ASCII in the last place is refused like any other non-digit.
        QTest::newRow("superscript two") << QByteArray("000000001\xB2") << false << qint64(0);
    }
    void numero()
    {
        QFETCH(QByteArray, numero);
        QFETCH(bool, valido);
        QFETCH(qint64, valor);
        // The T line has no line break after it: a last line without a break is still read.
        const LeituraRetorno r = LeRetorno(Inicio + T("06", numero));
        QCOMPARE(r.ok(), valido);
        if (valido) {
            QCOMPARE(r.eventos.size(), 1);
            QCOMPARE(r.eventos[0].idServicoBoleto, valor);
        } else {
            QVERIFY(r.eventos.isEmpty());
            // A bad number fails as Problema::Numero, on the line that holds it, and the message
            // opens with that line number.
            QCOMPARE(r.problema, LeituraRetorno::Problema::Numero);
            QCOMPARE(r.linhaErro, 2);
            QVERIFY2(r.erro.startsWith(QStringLiteral("Linha 2 ")), qPrintable(r.erro));
        }
    }

    void numeroRuimParaAExecucao()
    {
        const QByteArray arquivo = Inicio + T("02", "0000000015") + "\n" + T("06", "-000000016") + "\n"
            + T("06", "0000000016") + "\n";
        const LeituraRetorno r = LeRetorno(arquivo);
        // The line before stands; the one after is not read.
        QCOMPARE(Resumo(r), QStringLiteral("2:15:02:ENVIADO AO BANCO|erro 3"));
        QVERIFY(r.erro.contains(QStringLiteral("Linha 3")));
        QVERIFY(r.erro.contains(QStringLiteral("-000000016")));
    }

    // A good header and no segment T is said, not taken for a return that
    // changes nothing.
    void semSegmentoT_data()
    {
        // Three files with a valid header but no counted line: segment U only, the header alone
        // without a break, and trailing blank lines.
        QTest::addColumn<QByteArray>("arquivo");
        QTest::newRow("header, segment U, trailer")
            << Inicio + Detalhe('U', "06", "0000000015") + "\r\n" + Trailer;
        QTest::newRow("header alone") << Cabecalho().bytes();
        QTest::newRow("header and blank lines") << Inicio + "\r\n\r\n";
    }
    void semSegmentoT()
    {
        QFETCH(QByteArray, arquivo);
        const LeituraRetorno r = LeRetorno(arquivo);
        QVERIFY(!r.ok());
        QCOMPARE(r.problema, LeituraRetorno::Problema::SemSegmentoT);
        QVERIFY(r.eventos.isEmpty());
        QCOMPARE(r.erro, QStringLiteral("Nenhuma linha de retorno encontrada no arquivo."));
        // Even on this refusal the parsed header is returned; a default Cabecalho must carry
        // sequence 42 for this to hold.
        QCOMPARE(r.cabecalho.sequencia, 42);
    }

    // The header decides before any line is read: a file of another bank or
    // agreement, a remittance, or one that does not start with a CNAB 240
    // file header gives no event, and the text names what was found.
    void cabecalhoRecusado_data()
    {
        QTest::addColumn<QByteArray>("cabecalho");
        QTest::addColumn<QString>("encontrado"); // part of the refusal
        // Builds the default header with one field changed by the given lambda, so each row
        // differs from a good header in one place.
        auto com = [](auto mudar) {
            Cabecalho c;
            mudar(c);
            return c.bytes();
        };
        QTest::newRow("another bank") << com([](Cabecalho &c) { c.banco = "237"; }) << "\"237\"";
        QTest::newRow("bank 000") << com([](Cabecalho &c) { c.banco = "000"; }) << "\"000\"";
        QTest::newRow("another agreement")
            << com([](Cabecalho &c) { c.convenio = "001234567"; }) << "\"001234567\"";
        // The agreement is compared exactly: one digit off is refused.
        QTest::newRow("our agreement one digit off")
            << com([](Cabecalho &c) { c.convenio = "007300216"; }) << "\"007300216\"";
        // The same agreement in seven digits, left-aligned with blanks, is refused: the header
        // must hold the nine characters "007300215".
        QTest::newRow("agreement in 7 digits, left-aligned")
            << com([](Cabecalho &c) { c.convenio = "7300215  "; }) << "\"7300215  \"";
        QTest::newRow("a remittance") << com([](Cabecalho &c) { c.codigo = '1'; }) << "remessa";
        // A code that is neither remittance nor return is refused by naming position 143 instead
        // of quoting a blank.
        QTest::newRow("neither remittance nor return")
            << com([](Cabecalho &c) { c.codigo = ' '; }) << "posição 143";
        // The refusal quotes the character found in the record-type spot: "1" for a batch header,
        // "3" for a detail line.
        QTest::newRow("batch header first") << com([](Cabecalho &c) { c.tipoRegistro = '1'; }) << "\"1\"";
        QTest::newRow("segment T first") << T("06", "0000000015") << "\"3\"";
        QTest::newRow("blank first line") << QByteArray() << "cabeçalho";
        // A header cut to 150 characters ends before the date at 144-151, and the message states
        // the length found.
        QTest::newRow("header cut before the date")
            << com([](Cabecalho &c) { c.tamanho = 150; }) << "150 caracteres";
        // The date is checked as a calendar date, not only as digits, so 30 February is refused.
        QTest::newRow("30 February") << Cabecalho().bytes().replace(143, 8, "30022019") << "\"30022019\"";
        QTest::newRow("date of blanks")
            << Cabecalho().bytes().replace(143, 8, "        ") << "posições 144 a 151";
        // The time at positions 152-157 is checked the same way; hour 25 is refused.
        QTest::newRow("hour 25") << Cabecalho().bytes().replace(151, 6, "250000") << "\"250000\"";
        QTest::newRow("sequence with a letter")
            << Cabecalho().bytes().replace(157, 6, "00A042") << "\"00A042\"";
    }
    void cabecalhoRecusado()
    {
        QFETCH(QByteArray, cabecalho);
        QFETCH(QString, encontrado);
        const LeituraRetorno r = LeRetorno(cabecalho + "\r\n" + T("06", "0000000015") + "\r\n");
        QVERIFY(!r.ok());
        QCOMPARE(r.problema, LeituraRetorno::Problema::Cabecalho);
        QVERIFY(r.eventos.isEmpty());
        QCOMPARE(r.linhaErro, 1);
        QVERIFY2(r.erro.contains(encontrado), qPrintable(r.erro));
        QVERIFY2(r.erro != QStringLiteral("Nenhuma linha de retorno encontrada no arquivo."),
                 qPrintable(r.erro));
    }

    // Empty input, and input holding only the byte-order mark, are refused as a header problem
    // whose text says the file is empty.
    void arquivoVazio()
    {
        for (const QByteArray &arquivo : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            const LeituraRetorno r = LeRetorno(arquivo);
            QVERIFY(!r.ok());
            QCOMPARE(r.problema, LeituraRetorno::Problema::Cabecalho);
            QVERIFY(r.eventos.isEmpty());
            QVERIFY2(r.erro.contains(QStringLiteral("vazio")), qPrintable(r.erro));
        }
    }

    // What real Banco do Brasil return files hold in the fields the reader
    // does not check is left alone.
    void cabecalhoAceito_data()
    {
        QTest::addColumn<QByteArray>("cabecalho");
        auto com = [](auto mudar) {
            Cabecalho c;
            mudar(c);
            return c.bytes();
        };
        QTest::newRow("as written") << Cabecalho().bytes();
        QTest::newRow("blank wallet and variation")
            << com([](Cabecalho &c) { c.restoConvenio = QByteArray(11, ' '); });
        QTest::newRow("test file mark") << com([](Cabecalho &c) { c.restoConvenio = "001417027TS"; });
        QTest::newRow("zeros after the agreement")
            << com([](Cabecalho &c) { c.restoConvenio = QByteArray(11, '0'); });
        QTest::newRow("midnight, sequence 0") << com([](Cabecalho &c) {
            c.geracao = QDateTime(QDate(2019, 9, 10), QTime(0, 0));
            c.sequencia = 0;
        });
        // A header cut to 171 characters, past the sequence at positions 158-163, is still
        // accepted, unlike the cut to 150.
        QTest::newRow("trailing blanks cut") << com([](Cabecalho &c) { c.tamanho = 171; });
        // Blanking characters 18-32 and 53-132 leaves the header accepted, since no check reads
        // them.
        QTest::newRow("no name, account or CNPJ")
            << Cabecalho().bytes().replace(17, 15, QByteArray(15, ' ')).replace(52, 80, QByteArray(80, ' '));
    }
    void cabecalhoAceito()
    {
        QFETCH(QByteArray, cabecalho);
        const LeituraRetorno r = LeRetorno(cabecalho + "\r\n" + T("06", "0000000015") + "\r\n");
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(Resumo(r), QStringLiteral("2:15:06:LIQUIDADO"));
    }

    // What identifies the file: bank, agreement, generation moment and
    // sequence number.
    void cabecalhoLido()
    {
        // The header's identifying fields are parsed back: a three-digit bank, the nine-digit
        // agreement, the generation moment to the second and a six-digit sequence. The T line is
        // also the last line, with no break.
        Cabecalho c;
        c.geracao = QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58));
        c.sequencia = 987654;
        const LeituraRetorno r = LeRetorno(c.bytes() + "\r\n" + T("02", "0000000001"));
        QVERIFY(r.ok());
        QCOMPARE(r.cabecalho.banco, QStringLiteral("001"));
        QCOMPARE(r.cabecalho.convenio, QStringLiteral("007300215"));
        QCOMPARE(r.cabecalho.geracao, QDateTime(QDate(2026, 2, 28), QTime(23, 59, 58)));
        QCOMPARE(r.cabecalho.sequencia, 987654);
    }

    // Read as Windows-1252: a code outside ASCII is kept as its characters.
    void codigoForaDoAscii()
    {
        // A code outside the table is returned as itself for both code and situation, decoded byte
        // by byte from Windows-1252.
        const LeituraRetorno r = LeRetorno(Inicio + T("\xC9\x80", "0000000007"));
        QCOMPARE(Resumo(r), QStringLiteral("2:7:\u00C9€:\u00C9€"));
    }

    // The lines of a remittance already in the window's list give nothing:
    // its header says remittance.
    void linhasJaCarregadas()
    {
        QStringList linhas {QString::fromLatin1(Cabecalho().bytes()),
                            QString::fromLatin1(T("09", "0000000042"))};
        QCOMPARE(Resumo(LeRetorno(linhas)), QStringLiteral("2:42:09:Baixa"));
        Cabecalho remessa;
        remessa.codigo = '1';
        linhas[0] = QString::fromLatin1(remessa.bytes());
        QCOMPARE(Resumo(LeRetorno(linhas)), QStringLiteral("erro 1"));
    }
};

// Builds a main that runs the test object without any GUI application object.
QTEST_GUILESS_MAIN(TstRetorno)
#include "tst_retorno.moc"
