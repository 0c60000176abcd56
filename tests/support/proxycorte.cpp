/*
 * Provides a TCP proxy on a free local port, run on its own thread, that sits between the program
 * and a MySQL-protocol server and can cut one chosen COMMIT. armar picks which COMMIT, counted
 * across every connection, and how to cut it. With RespostaPerdida the server commits but the
 * client never hears the answer. With CommitRetido the client is dropped and the COMMIT is held
 * until soltar sends it. Any other mode drops both sides. Estado is shared under a mutex between
 * the test's thread and the proxy's thread, and aguardarCorte waits until a cut has finished.
 * CompartilhadaPeloProxy routes the shared connection through the proxy while it lives.
 */
#include "proxycorte.h"

#include "db/connection.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <utility>

// Held through shared_ptr by both ProxyCorte and Trabalho. Every field is read and written under
// `mutex`, and `mudou` is woken whenever cortou or concluido is set.
struct ProxyCorte::Estado
{
    mutable QMutex mutex;
    mutable QWaitCondition mudou;
    // The number of the COMMIT to cut, counting from 1 since armar; for example armar(2, …) lets
    // the first COMMIT through and cuts the second.
    int alvo = 0; // 0: not armed
    Corte corte = Corte::RespostaPerdida;
    int vistos = 0;
    // Once set, contarCommit stops counting, so vistos stays at alvo; COMMITs are counted only
    // while armed.
    bool cortou = false;
    bool concluido = false; // the cut is complete (the server answered, when it got the COMMIT)
    bool recusando = false; // new connections are closed on arrival

    bool recusa() const
    {
        QMutexLocker lock(&mutex);
        return recusando;
    }

    // Counts a COMMIT; true when it is the one to cut.
    bool contarCommit(Corte *comoCortar)
    {
        QMutexLocker lock(&mutex);
        if (alvo == 0 || cortou)
            return false;
        // With alvo 3, the first two COMMITs raise vistos to 1 and 2 and are passed on; the third
        // makes it 3 and is cut.
        if (++vistos != alvo)
            return false;
        cortou = true;
        *comoCortar = corte;
        // Wakes aguardarCorte, which still waits for concluido as well.
        mudou.wakeAll();
        return true;
    }

    void concluir()
    {
        QMutexLocker lock(&mutex);
        concluido = true;
        mudou.wakeAll();
    }
};

namespace {

// One client connection and its connection to the server.
struct Par
{
    // A Par is held by shared_ptr in each lambda of its two sockets, so it lives as long as any of
    // their connections.
    QTcpSocket *cliente = nullptr;
    QTcpSocket *servidor = nullptr;
    // TCP reads may split a packet or join several, so client bytes wait here until a whole packet
    // has arrived.
    QByteArray pendente; // client bytes of a packet not complete yet
    bool cortado = false; // the client's side was closed by the cut
    bool aguardaResposta = false; // the server's answer to the cut COMMIT is due
};

// "COMMIT" sent as a query is a 7-byte payload: 0x03 then the six letters. The match ignores case
// and surrounding blanks, but "commit work" does not count.
bool ehCommit(const QByteArray &pacote)
{
    // 3-byte length, sequence, then COM_QUERY (0x03) and the statement.
    return pacote.size() > 4 && pacote.at(4) == 0x03
        && pacote.mid(5).trimmed().toLower() == QByteArrayLiteral("commit");
}

} // namespace

// Owns the proxy's thread. The listening server and every socket are children of m_contexto, which
// lives on that thread, so all socket handling runs there.
class ProxyCorte::Trabalho
{
public:
    Trabalho(std::shared_ptr<Estado> estado, const QString &host, quint16 porta)
        : m_estado(std::move(estado)), m_host(host), m_portaDestino(porta)
    {
        m_thread.setObjectName(QStringLiteral("ProxyCorte"));
        // Created without a parent so it can be moved to the thread. It is handed to deleteLater
        // when the thread finishes.
        m_contexto = new QObject;
        m_contexto->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_contexto, &QObject::deleteLater);
        m_thread.start();
        // Blocks until listen has run on the proxy's thread, so porta() is valid as soon as the
        // constructor returns.
        QMetaObject::invokeMethod(
            m_contexto, [this] { escutar(); }, Qt::BlockingQueuedConnection);
    }

    ~Trabalho()
    {
        m_thread.quit();
        m_thread.wait();
    }

    quint16 porta() const { return m_porta; }

    // Queued to the proxy's thread, which owns m_retidos. After the delay each held COMMIT is
    // written to its server side if that socket still exists and is connected. std::exchange
    // empties the list, so each COMMIT is sent at most once.
    void soltar(int milissegundos)
    {
        QMetaObject::invokeMethod(m_contexto, [this, milissegundos] {
            QTimer::singleShot(milissegundos, m_contexto, [this] {
                for (const auto &[servidor, pacote] : std::exchange(m_retidos, {}))
                    if (servidor && servidor->state() == QAbstractSocket::ConnectedState)
                        servidor->write(pacote);
            });
        });
    }

private:
    void escutar()
    {
        auto *servidor = new QTcpServer(m_contexto);
        // Port 0 lets the system pick a free port, which is read back into m_porta.
        if (!servidor->listen(QHostAddress::LocalHost, 0))
            qFatal("ProxyCorte: cannot listen: %s", qPrintable(servidor->errorString()));
        m_porta = servidor->serverPort();
        QObject::connect(servidor, &QTcpServer::newConnection, servidor, [this, servidor] {
            while (QTcpSocket *cliente = servidor->nextPendingConnection()) {
                // While recusando is set, each new client is aborted on arrival; pairs already
                // connected carry on.
                if (m_estado->recusa()) {
                    cliente->abort();
                    cliente->deleteLater();
                } else {
                    ligar(cliente);
                }
            }
        });
    }

    // Pairs the client with a new socket to the destination. Both are parented to m_contexto, so
    // they live on the proxy's thread.
    void ligar(QTcpSocket *cliente)
    {
        auto par = std::make_shared<Par>();
        par->cliente = cliente;
        par->servidor = new QTcpSocket(m_contexto);
        QTcpSocket *servidor = par->servidor;
        cliente->setParent(m_contexto);

        QObject::connect(servidor, &QTcpSocket::readyRead, servidor, [this, par] { doServidor(*par); });
        QObject::connect(cliente, &QTcpSocket::readyRead, cliente, [this, par] { doCliente(*par); });
        // A client that leaves ends the server side too, unless the cut already decided what
        // happens to it.
        QObject::connect(cliente, &QTcpSocket::disconnected, cliente, [par] {
            if (!par->cortado && par->servidor->state() != QAbstractSocket::UnconnectedState)
                par->servidor->disconnectFromHost();
            par->cliente->deleteLater();
        });
        QObject::connect(servidor, &QTcpSocket::disconnected, servidor, [this, par] {
            if (par->aguardaResposta) {
                // Gone without answering the COMMIT: the client loses it all the same.
                par->aguardaResposta = false;
                par->cliente->abort();
                m_estado->concluir();
            } else if (!par->cortado && par->cliente->state() != QAbstractSocket::UnconnectedState) {
                par->cliente->disconnectFromHost();
            }
            par->servidor->deleteLater();
        });
        // A failed server side, such as a refused connection, drops its client, except after a
        // cut.
        QObject::connect(servidor, &QTcpSocket::errorOccurred, servidor, [par](QAbstractSocket::SocketError) {
            if (par->servidor->state() == QAbstractSocket::UnconnectedState && !par->cortado)
                par->cliente->abort();
        });
        servidor->connectToHost(m_host, m_portaDestino);
    }

    void doServidor(Par &par)
    {
        // Read even when the data is to be dropped, so the socket's buffer is emptied; after a cut
        // with no answer due, the bytes are discarded.
        const QByteArray dados = par.servidor->readAll();
        if (!par.cortado) {
            par.cliente->write(dados);
        } else if (par.aguardaResposta) {
            // The server has committed and answered: the answer is dropped and
            // the client's side closed, so the client never hears it.
            par.aguardaResposta = false;
            par.cliente->abort();
            par.servidor->disconnectFromHost();
            m_estado->concluir();
        }
    }

    void doCliente(Par &par)
    {
        par.pendente += par.cliente->readAll();
        // Frames whole packets: 3 little-endian length bytes plus the 4-byte header. A partial
        // packet stays in pendente for the next read.
        while (!par.cortado && par.pendente.size() >= 4) {
            const auto byte
                = [&par](int i) { return static_cast<quint32>(static_cast<uchar>(par.pendente.at(i))); };
            // For example, bytes 2C 01 00 give 0x012C = 300, so the packet is 304 bytes long.
            const qsizetype tamanho = 4 + (byte(0) | byte(1) << 8 | byte(2) << 16);
            if (par.pendente.size() < tamanho)
                break;
            const QByteArray pacote = par.pendente.left(tamanho);
            par.pendente.remove(0, tamanho);
            Corte corte;
            // Only the COMMIT numbered alvo is cut; every other packet is forwarded whole and in
            // order.
            if (ehCommit(pacote) && m_estado->contarCommit(&corte)) {
                par.cortado = true;
                // After the cut, the client's remaining bytes are dropped and the loop ends.
                par.pendente.clear();
                // The server gets the COMMIT and commits. The cut counts as done only when its
                // answer arrives (doServidor) or the server leaves without one.
                if (corte == Corte::RespostaPerdida) {
                    par.servidor->write(pacote);
                    par.servidor->flush();
                    par.aguardaResposta = true;
                } else if (corte == Corte::CommitRetido) {
                    par.cliente->abort();
                    m_retidos.append({QPointer<QTcpSocket>(par.servidor), pacote});
                    m_estado->concluir();
                } else {
                    par.cliente->abort();
                    par.servidor->abort();
                    m_estado->concluir();
                }
                return;
            }
            par.servidor->write(pacote);
        }
    }

    std::shared_ptr<Estado> m_estado;
    QString m_host;
    quint16 m_portaDestino;
    QThread m_thread;
    QObject *m_contexto = nullptr;
    quint16 m_porta = 0;
    // COMMITs held back, with the server's side of their sessions.
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_retidos;
};

ProxyCorte::ProxyCorte(const ConnectionSettings &destino)
    : m_estado(std::make_shared<Estado>()), m_destino(destino)
{
    const QString host = destino.host.isEmpty() || destino.host == QLatin1String("localhost")
        ? QStringLiteral("127.0.0.1")
        : destino.host;
    m_trabalho = std::make_unique<Trabalho>(m_estado, host, static_cast<quint16>(destino.port));
}

ProxyCorte::~ProxyCorte() = default;

quint16 ProxyCorte::porta() const
{
    return m_trabalho->porta();
}

ConnectionSettings ProxyCorte::settings() const
{
    // Keeps every other field of the destination and replaces only host and port, so the program
    // connects to the proxy instead.
    ConnectionSettings s = m_destino;
    s.host = QStringLiteral("127.0.0.1");
    s.port = porta();
    return s;
}

// Resets the count and both flags, so each arming counts COMMITs from zero. recusando is left as
// it is.
void ProxyCorte::armar(int commit, Corte corte)
{
    QMutexLocker lock(&m_estado->mutex);
    m_estado->alvo = commit;
    m_estado->corte = corte;
    m_estado->vistos = 0;
    m_estado->cortou = false;
    m_estado->concluido = false;
}

void ProxyCorte::soltar(int milissegundos)
{
    m_trabalho->soltar(milissegundos);
}

void ProxyCorte::desarmar()
{
    QMutexLocker lock(&m_estado->mutex);
    // Only stops counting; vistos and cortou keep their values for commitsVistos and cortou.
    m_estado->alvo = 0;
}

int ProxyCorte::commitsVistos() const
{
    QMutexLocker lock(&m_estado->mutex);
    return m_estado->vistos;
}

bool ProxyCorte::cortou() const
{
    QMutexLocker lock(&m_estado->mutex);
    return m_estado->cortou;
}

// True once the cut is both made and complete. With RespostaPerdida, cortou is set when the COMMIT
// is seen, but concluido only after the server's answer. The loop re-checks after every wake, and
// on timeout it returns the state as it is then.
bool ProxyCorte::aguardarCorte(int milissegundos) const
{
    // The deadline starts before the lock is taken, so time spent waiting for the mutex counts
    // against it.
    QDeadlineTimer prazo(milissegundos);
    QMutexLocker lock(&m_estado->mutex);
    while (!(m_estado->cortou && m_estado->concluido))
        if (!m_estado->mudou.wait(&m_estado->mutex, prazo))
            return m_estado->cortou && m_estado->concluido;
    return true;
}

void ProxyCorte::recusar(bool recusando)
{
    QMutexLocker lock(&m_estado->mutex);
    m_estado->recusando = recusando;
}

// Saves the direct settings, then opens the shared connection through the proxy.
CompartilhadaPeloProxy::CompartilhadaPeloProxy(const ProxyCorte &proxy)
    : m_direto(Connection::shared().settings())
{
    Connection::shared().setSettings(proxy.settings());
    Connection::shared().open();
}

CompartilhadaPeloProxy::~CompartilhadaPeloProxy()
{
    // Restores the direct settings and reopens the shared connection with them.
    Connection::shared().setSettings(m_direto);
    Connection::shared().open();
}
