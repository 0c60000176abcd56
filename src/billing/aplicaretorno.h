#pragma once

#include "billing/cobranca/retorno.h"
#include "db/connection.h"
#include "db/connectionsettings.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <optional>

// Writes a return file's events into the boletos, without windows: each
// event gives its boleto's situacao and remessa the event's text and the
// run's stamp, in file order (the last line of a boleto decides). A number
// that matches no boleto changes nothing, and a boleto already "LIQUIDADO"
// is only written over by "LIQUIDADO" again: an older file read after a
// newer one never takes a paid boleto back; such lines are counted and
// leave the boleto's stamp alone.
//
// The run has a connection of its own, so that no statement of a window
// joins its transactions, and it is recorded in retorno_arquivo before its
// first line: the header that identifies the file, who ran it and when.
//
// The updates are committed in groups, so that a large file does not wait
// for one disk flush per line; each group's transaction also moves the
// record's count of lines applied. A statement that fails leaves exactly the
// lines before it applied: the group is rolled back and the lines before the
// failing one are applied again. When the connection is lost, or a COMMIT
// fails, nothing is written again: the record is read on a fresh connection
// (once the lost session is over on the server) to learn how far the
// database really got, and the run stops saying so (or goes on, when the
// connection is still there and the group turned out committed).
namespace AplicaRetorno {

// Lines per transaction.
inline constexpr int kGrupo = 500;

// A connection of the run's own, opened as every connection of the program
// (Connection::openWith) and closed and removed when this goes. It reads
// committed rows and locks only the rows it reads for update. DbError when
// the server cannot be reached.
class Conexao
{
public:
    explicit Conexao(const ConnectionSettings &settings);
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    QSqlDatabase database() const { return m_propria->database(); }
    const ConnectionSettings &settings() const { return m_settings; }
    QString nome() const { return m_propria->name(); }
    // The session's CONNECTION_ID() on the server.
    qint64 id() const { return m_id; }

private:
    ConnectionSettings m_settings;
    std::unique_ptr<OwnConnection> m_propria;
    qint64 m_id = 0;
};

// The latest earlier run of a file: the same bank, agreement, generation
// moment and sequence number.
struct Processamento
{
    int vez = 0; // 1 for the file's first run
    QDateTime processadoEm;
    int totalLinhas = 0;
    int linhasAplicadas = 0;
};
std::optional<Processamento> ultimoProcessamento(const Conexao &conexao, const CabecalhoRetorno &cabecalho);

// The question before a file already processed is applied again.
QString perguntaReprocessar(const CabecalhoRetorno &cabecalho, const Processamento &anterior);

// What is recorded of a run before its first line.
struct Registro
{
    CabecalhoRetorno cabecalho;
    QString nome; // the file's name, without its folder
    QString usuario;
    QDateTime processadoEm;
    QDateTime carimbo;
    int totalLinhas = 0;
    int vez = 1;
};
// The record's key. DbError when it cannot be written, with its own text
// when another workstation has just recorded the same run of that file.
qint64 registrar(const Conexao &conexao, const Registro &registro);

struct Resultado
{
    // Events committed, from the first: written, passed over because the
    // boleto was paid, or naming no boleto.
    int aplicadas = 0;
    // Of those, the ones passed over because the boleto was "LIQUIDADO".
    int ignoradas = 0;
    // Why the run stopped before its last event, naming the file lines that
    // stand; empty when every event was applied.
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};

// Applies `eventos` on `conexao` for the run recorded as `idArquivo`,
// calling `progresso` with each event before it is applied. A failure of
// the database ends the run with Resultado::erro; only a statement that
// cannot even be prepared raises DbError.
Resultado aplicar(const QList<EventoRetorno> &eventos, const QDateTime &carimbo, Conexao &conexao,
                  qint64 idArquivo, const std::function<void(const EventoRetorno &)> &progresso = {});

// The operator's sentence for `n` lines passed over because their boleto was
// already paid.
QString textoIgnoradas(int n);

} // namespace AplicaRetorno
