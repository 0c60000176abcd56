#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The bank's CNAB 240 return file. Its first line must be the file header of
// a Banco do Brasil return for the section's agreement; then only its
// segment T records are read, for the movement code (positions 16-17) and
// the boleto number (45-54).

// The file header (record type "0"), as far as it is read: the fields every
// Banco do Brasil return file carries.
struct CabecalhoRetorno
{
    QString banco; // positions 1-3
    QString convenio; // 33-41, the agreement in 9 digits
    QDateTime geracao; // date 144-151 (ddmmyyyy) and time 152-157 (hhmmss)
    int sequencia = 0; // 158-163, the file's sequence number (NSA)
};

// One segment T to apply: the boleto's situation and remittance status both
// become `situacao`.
struct EventoRetorno
{
    int linha = 0; // from 1
    qint64 idServicoBoleto = 0;
    QString codigo; // the two characters of positions 16-17
    QString situacao;
};

struct LeituraRetorno
{
    enum class Problema {
        Nenhum,
        // The first line is not the header of a Banco do Brasil return file
        // for our agreement: nothing is read from the file.
        Cabecalho,
        // A good header, but no segment T at all.
        SemSegmentoT,
        // A segment T whose boleto number is not ten digits stops the run:
        // the events before it stand.
        Numero,
    };

    CabecalhoRetorno cabecalho; // filled when the header was accepted
    QList<EventoRetorno> eventos; // in file order
    Problema problema = Problema::Nenhum;
    // The line at fault (1 for the header; 0 when no line is); `erro` is the
    // operator's text, naming the line and what was found there.
    int linhaErro = 0;
    QString erro;
    bool ok() const { return problema == Problema::Nenhum; }
};

// The text stored for a movement code: "02" "ENVIADO AO BANCO", "06" and "17"
// "LIQUIDADO" and so on; an unknown code is stored as itself.
QString SituacaoRetorno(QStringView codigo);
inline const QString kLiquidado = QStringLiteral("LIQUIDADO");

// Said when a file has no segment T.
inline const QString kSemLinhaDeRetorno = QStringLiteral("Nenhuma linha de retorno encontrada no arquivo.");

// The file's lines, decoded from Windows-1252. A UTF-8 byte-order mark at the
// very start is dropped. CR LF, LF alone and CR alone each end a line; a
// break at the very end opens no further line.
QStringList LinhasRetorno(QByteArrayView arquivo);

// Reads the header of `linha`; on refusal `erro` says why, naming what the
// line holds.
CabecalhoRetorno LeCabecalhoRetorno(QStringView linha, QString *erro);

// Reads `linhas`: the header (first line), then the segment T records; the
// other lines, and lines shorter than 54 characters, are passed over.
LeituraRetorno LeRetorno(const QStringList &linhas);
inline LeituraRetorno LeRetorno(QByteArrayView arquivo)
{
    return LeRetorno(LinhasRetorno(arquivo));
}
