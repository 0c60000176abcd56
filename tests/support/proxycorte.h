#pragma once

#include "db/connectionsettings.h"

#include <QString>

#include <memory>

// A TCP proxy between the program's connections and the test MariaDB, on a
// thread of its own, for the failure that no test can provoke on the server:
// a COMMIT that the server carries out while its answer never reaches the
// client.
//
// Bytes pass both ways unchanged. Once armed, the proxy reads the client's
// MySQL packets (3-byte length, 1-byte sequence, payload) and counts the
// COM_QUERY packets (command byte 0x03) whose text is COMMIT, in any case;
// QMYSQL's commit sends exactly that. At the chosen one it either forwards
// the COMMIT to the server, waits for the answer and closes the client's
// side instead of relaying it (the server has committed, the client sees a
// lost connection), closes both sides without forwarding it (the server
// never commits), or closes the client's side and holds the COMMIT back (the
// server's session waits in its transaction, as behind a stalled network).
//
//   ProxyCorte proxy(TestDb::settings(banco));
//   Connection::openWith(db, proxy.settings()); // through the proxy
//   proxy.armar(2);                              // the second COMMIT from now
//   ...
//   QVERIFY(proxy.aguardarCorte());
class ProxyCorte
{
public:
    enum class Corte {
        // The server gets the COMMIT and answers; the answer is dropped and
        // the client's side closed.
        RespostaPerdida,
        // The COMMIT never reaches the server.
        CommitPerdido,
        // The COMMIT is held back and the client's side closed; the server's
        // session stays in its transaction (its locks held) until soltar()
        // forwards the COMMIT or the session is ended.
        CommitRetido,
    };

    // Listens on 127.0.0.1 (a free port) and relays to the server of `destino`.
    explicit ProxyCorte(const ConnectionSettings &destino);
    ~ProxyCorte();
    ProxyCorte(const ProxyCorte &) = delete;
    ProxyCorte &operator=(const ProxyCorte &) = delete;

    quint16 porta() const;
    // `destino` with the proxy's address in place of the server's.
    ConnectionSettings settings() const;

    // Cuts at the n-th COMMIT seen from now on, on any connection through
    // the proxy.
    void armar(int commit = 1, Corte corte = Corte::RespostaPerdida);
    void desarmar();
    // COMMITs seen since the last armar().
    int commitsVistos() const;
    bool cortou() const;
    // Waits until the cut is complete: for RespostaPerdida, the server has
    // answered the COMMIT and the client's side is closed.
    bool aguardarCorte(int milissegundos = 10000) const;

    // While on, a new connection is closed as soon as it arrives, before the
    // server greets it (the server seems out of reach); connections already
    // made go on. For the look on a fresh connection after a cut COMMIT.
    void recusar(bool recusando);

    // Forwards the COMMITs held back (CommitRetido) `milissegundos` from now,
    // to the sessions still there.
    void soltar(int milissegundos = 0);

private:
    struct Estado;
    class Trabalho;
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<Trabalho> m_trabalho;
    ConnectionSettings m_destino;
};

// While it lives the program's shared connection goes through `proxy`
// (opened again there); when it goes, straight to the server again.
class CompartilhadaPeloProxy
{
public:
    explicit CompartilhadaPeloProxy(const ProxyCorte &proxy);
    ~CompartilhadaPeloProxy();
    CompartilhadaPeloProxy(const CompartilhadaPeloProxy &) = delete;
    CompartilhadaPeloProxy &operator=(const CompartilhadaPeloProxy &) = delete;

private:
    ConnectionSettings m_direto;
};
