#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The bank's CNAB 240 return file: only its segment T records are read, for
// the movement code (positions 16-17) and the boleto number (45-54).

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
    QList<EventoRetorno> eventos; // in file order
    // A segment T whose boleto number is not a whole number stops the run:
    // the events before it stand; `erro` names the line.
    int linhaErro = 0;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};

// The text stored for a movement code: "02" "ENVIADO AO BANCO", "06" and "17"
// "LIQUIDADO" and so on; an unknown code is stored as itself.
QString SituacaoRetorno(QStringView codigo);

// The file's lines, decoded from Windows-1252. CR LF, LF alone and CR alone
// each end a line; a break at the very end opens no further line.
QStringList LinhasRetorno(QByteArrayView arquivo);

// Reads the segment T records of `linhas`; the other lines, and lines shorter
// than 54 characters, are passed over.
LeituraRetorno LeRetorno(const QStringList &linhas);
inline LeituraRetorno LeRetorno(QByteArrayView arquivo)
{
    return LeRetorno(LinhasRetorno(arquivo));
}
