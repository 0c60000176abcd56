#pragma once

// Records of a Banco do Brasil CNAB 240 return file for the tests: the file
// header with the fields the reader checks, and the segment T.

#include <QByteArray>
#include <QDateTime>

namespace ArquivoRetorno {

struct Cabecalho
{
    QByteArray banco = "001"; // positions 1-3
    char tipoRegistro = '0'; // 8
    QByteArray convenio = "007300215"; // 33-41
    QByteArray restoConvenio = "001417027  "; // 42-52: collection code, wallet, variation
    char codigo = '2'; // 143: "2" return, "1" remittance
    QDateTime geracao {QDate(2019, 9, 10), QTime(6, 15, 0)};
    int sequencia = 42; // 158-163
    int tamanho = 240;

    QByteArray bytes() const
    {
        QByteArray l(240, ' ');
        l.replace(0, 3, banco.leftJustified(3, ' ', true));
        l.replace(3, 4, "0000");
        l[7] = tipoRegistro;
        l[17] = '2';
        l.replace(18, 14, "98765432000110");
        l.replace(32, 9, convenio.leftJustified(9, ' ', true));
        l.replace(41, 11, restoConvenio.leftJustified(11, ' ', true));
        l.replace(52, 20, "0441720000000260843 ");
        l.replace(72, 30, "CORPO DE BOMBEIROS DE TREMONTE");
        l.replace(102, 20, "BANCO DO BRASIL S.A.");
        l[142] = codigo;
        l.replace(143, 14, geracao.toString(QStringLiteral("ddMMyyyyhhmmss")).toLatin1());
        l.replace(157, 6, QByteArray::number(sequencia).rightJustified(6, '0'));
        l.replace(163, 8, "08300000");
        return l.left(tamanho);
    }
};

// A segment T of batch 1: movement code at 16-17, the agreement at 38-44 and
// the boleto number, exactly as given, at 45-54.
inline QByteArray SegmentoT(const QByteArray &codigo, const QByteArray &numero)
{
    QByteArray l(240, ' ');
    l.replace(0, 13, "0010001300001");
    l[13] = 'T';
    l.replace(15, 2, codigo);
    l.replace(37, 7, "7300215");
    l.replace(44, 10, numero.leftJustified(10, ' ', true));
    return l;
}

// The boleto number zero-filled to 10 digits.
inline QByteArray SegmentoT(const QByteArray &codigo, qint64 id)
{
    return SegmentoT(codigo, QByteArray::number(id).rightJustified(10, '0'));
}

} // namespace ArquivoRetorno
