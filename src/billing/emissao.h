#pragma once

#include "common/apperror.h"
#include "common/dinheiro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Issuing the boleto of a service, without windows: the servico_boleto row
// is inserted, the boleto engine (Banco do Brasil rules, the beneficiary's
// constants) computes its nosso número, digitable line and barcode from the
// row's own key, the row is completed with them and the service marked as
// having its fee's boleto (taxaVistoria, with who changed it last), all in
// one transaction: a failure of the engine or of the database leaves no row
// behind. Several workstations issue at the same moment: the key the
// database hands out makes every nosso número unique.
//
// When the commit itself fails, the server may have committed all the same
// (its answer is what was lost): the boleto is then looked up on a fresh
// connection before anything is reported, and a complete boleto counts as
// issued, so that the operator never issues it a second time.
namespace Emissao {

// Who pays a boleto, as the service's establishment holds it.
struct Pagador
{
    QString razaoSocial;
    QString rua;
    QString numero;
    QString bairro;
    QString cep;
    QString cidade;
    QString cnpjCpf;
};

// The boleto asked for, and its payer.
struct Pedido : Pagador
{
    int codServico = 0;
    QDate emissao;
    QDate vencimento;
    // The amount; more than zero.
    Dinheiro valor;
    // The description lines, given to the engine as one instruction and
    // stored with the boleto, so that a reprint shows the same.
    QString descricao;
    // Who issues (name of war) and the boleto's purpose, stored with it.
    QString usuario;
    QString objetivo;
};

struct Boleto
{
    qint64 id = 0;
    Dinheiro valor; // as stored
    QString documento; // the id as text
    QString nossoNumero; // the id zero-filled to 10 digits
    QString linhaDigitavel;
    QString codigoBarras;
    QString agenciaCodigoCedente;
    QString nomeBanco;
    QString numeroBancario;
    QStringList instrucoes;
};

// An issuance whose commit's outcome could not be learnt: the text says so;
// the boleto is the one that would be stored, for a later look (procurar).
// sessao() is the server's id of the session that commit ran in: a later
// look ends it first (endSession), so that a COMMIT still under way there is
// final before anything is concluded.
class Incerta : public DbError
{
public:
    Incerta(const QString &texto, const QString &nativeCode, Pedido pedido, Boleto boleto, qint64 sessao = 0)
        : DbError(texto, nativeCode), m_pedido(std::move(pedido)), m_boleto(std::move(boleto)),
          m_sessao(sessao)
    { }
    const Pedido &pedido() const { return m_pedido; }
    const Boleto &boleto() const { return m_boleto; }
    qint64 sessao() const { return m_sessao; }

private:
    Pedido m_pedido;
    Boleto m_boleto;
    qint64 m_sessao = 0;
};

// Issues on `db` (the program's shared connection unless a test says
// otherwise). Raises AppError for an amount that is not above zero, DbError,
// or the engine's error as AppError; nothing stays written then. A commit
// whose outcome cannot be learnt raises Incerta.
Boleto emitir(const Pedido &pedido, QSqlDatabase db);
Boleto emitir(const Pedido &pedido);

// After Incerta, once the session of that commit is over: the boleto when
// its row is on `db` (the transaction was committed as a whole), nothing
// when it is not (it was undone as a whole). DbError when even this look
// fails.
std::optional<Boleto> procurar(const Incerta &incerta, QSqlDatabase db);

// "ddd.ddd.ddd-dd" for 11 characters, "dd.ddd.ddd/dddd-dd" for 14, an empty
// text for any other length.
QString formataCnpjCpf(const QString &cnpjCpf);

// The five lines of the issued boleto's summary ("AgenCodCedente:"...).
QStringList resumo(const Boleto &boleto);

// "TAXA DE VISTORIA CBMQZ", or "TAXA A. DE PROJETO" for a project analysis.
QString tipoBoleto(bool analiseDeProjeto);

// Lines of a boleto's instructions.
inline const QString kProtesto = QStringLiteral("PROTESTO APOS 10 DIAS DA DATA DE VENCIMENTO");
inline const QString kTaxaVistoria = QStringLiteral("TAXA VISTORIA CORPO DE BOMBEIROS");
inline const QString kTaxaAnalise = QStringLiteral("TAXA DE ANALISE DE PROJETO");
inline const QString kRetirarTpi = QStringLiteral("RETIRAR TAXA TPI EM: ");
inline const QString kRetirarCertificado = QStringLiteral("RETIRAR CERTIFICADO NO PRONTO-JA - (99)3210-7788");

// The description a new boleto starts with: the trade name, the protest
// notice, what the fee is for, two empty lines, where to take the TPI and
// the certificate.
QStringList descricaoInicial(const QString &fantasia, bool analiseDeProjeto);

} // namespace Emissao
