#pragma once

#include "billing/cobranca/remessa.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Query;

// The remittance's side on the database, without windows: the listed
// boletos as the file reads them, the file written, and their marking as
// sent to the bank.
namespace EnviaRemessa {

// The rows of a list of servico_boleto_vw, in its order.
QList<BoletoRemessa> boletosDaLista(const Query &lista);

// Marks the boletos "ENVIADA AO BANCO" at `quando`: all of them or none,
// in one transaction on the shared connection. When the commit's answer is
// lost, a fresh connection tells whether it happened before anything is
// reported. DbError when they were not marked.
void marcarEnviados(const QList<qint64> &ids, const QDateTime &quando);

// One remittance of a list of boletos, in the steps between which the
// operator is asked: built with the details, perhaps cut down to the two
// headers, written to a file, and only then marked. The boletos may be
// marked sent only once a file that holds them was written: marking them
// otherwise would take them out of every later remittance while the bank
// never received them.
class Envio
{
public:
    // Builds the file for `boletos` in their order, stamped with `geracao`.
    Envio(QList<BoletoRemessa> boletos, const QDateTime &geracao);

    // The boletos that cannot go as they are, with their texts. While there
    // is one, there is no file: nothing can be written or marked.
    const QList<RecusaRemessa> &recusas() const { return m_remessa.recusas; }
    // The characters written as "?", for the operator to hear of.
    const QList<AvisoRemessa> &avisos() const { return m_remessa.avisos; }

    // The operator declined the details: the file holds the two headers only.
    void soCabecalhos();
    bool comDetalhes() const { return m_conteudo == ConteudoRemessa::Completo; }
    const QByteArray &arquivo() const { return m_remessa.arquivo; }

    // Writes the file at `caminho`, replacing it as a whole. AppError when
    // it cannot be written (the old file stays) or when a boleto was refused.
    void gravar(const QString &caminho);
    bool gravado() const { return m_gravado; }

    // Whether a file with the boletos was written.
    bool podeMarcar() const { return m_gravado && comDetalhes(); }
    // Why the boletos cannot be marked, for the operator; empty when they can.
    QString motivoSemMarcacao() const;
    // Marks every boleto of the file sent at `quando` (marcarEnviados).
    // AppError, with motivoSemMarcacao(), when no file holds them.
    void marcar(const QDateTime &quando) const;

    QList<qint64> ids() const;

private:
    QList<BoletoRemessa> m_boletos;
    QDateTime m_geracao;
    ConteudoRemessa m_conteudo = ConteudoRemessa::Completo;
    Remessa m_remessa;
    bool m_gravado = false;
};

} // namespace EnviaRemessa
