// Loading a bank return file at scale: 10 000 segment T lines (each with its
// segment U) for existing boletos of the scale data set, read and written
// into the boletos as the boleto list's "Abrir Retorno" does. Prints the
// reading and the writing times of each run and their medians; the boletos'
// statuses are put back afterwards.
//
//   QZ_BENCH_DB_PORT=PORT build/bin/bench_retorno [runs]
#include "benchsupport.h"

#include "billing/aplicaretorno.h"
#include "billing/cobranca/retorno.h"
#include "common/clock.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLinhas = 10000;

// A 240-character record with `segmento` at position 14, the movement code
// at 16-17 and the boleto number at 45-54 (the agreement before it).
QByteArray registro(char segmento, const char *codigo, qint64 id)
{
    QByteArray r(240, ' ');
    r.replace(0, 13, "0010001300001");
    r[13] = segmento;
    r.replace(15, 2, codigo);
    r.replace(37, 7, "7300215");
    r.replace(44, 10, QByteArray::number(id).rightJustified(10, '0'));
    return r;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QSqlDatabase db = Bench::ownConnection(QStringLiteral("bench_retorno"));
    if (!db.isOpen())
        return 1;

    QList<qint64> ids;
    QSqlQuery q = executarEm(db,
                             QStringLiteral("select idServicoBoleto from servico_boleto "
                                            "order by idServicoBoleto desc limit %1")
                                 .arg(kLinhas));
    while (q.next())
        ids << q.value(0).toLongLong();
    if (ids.size() < kLinhas) {
        std::fprintf(stderr, "the scale data set has only %lld boletos\n",
                     static_cast<long long>(ids.size()));
        return 1;
    }
    executarEm(db, QStringLiteral("drop table if exists bench_retorno_antes"));
    executarEm(
        db,
        QStringLiteral("create table bench_retorno_antes as select idServicoBoleto, situacao, remessa, "
                       "atualizacao from servico_boleto where idServicoBoleto >= %1")
            .arg(ids.last()));

    QByteArray arquivo = registro('0', "00", 0) + "\r\n";
    const char *codigos[] = {"02", "06", "09", "17", "28"};
    for (int i = 0; i < kLinhas; ++i) {
        arquivo += registro('T', codigos[i % 5], ids[i]) + "\r\n";
        arquivo += registro('U', codigos[i % 5], ids[i]) + "\r\n";
    }
    arquivo += registro('9', "00", 0) + "\r\n";

    std::vector<double> leitura, escrita;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const LeituraRetorno lido = LeRetorno(arquivo);
        leitura.push_back(t.nsecsElapsed() / 1e6);
        if (lido.eventos.size() != kLinhas || !lido.ok()) {
            std::fprintf(stderr, "read %lld events: %s\n", static_cast<long long>(lido.eventos.size()),
                         qPrintable(lido.erro));
            return 1;
        }
        const QDateTime carimbo = Clock::instance().nowInSeconds().addSecs(run);
        t.restart();
        AplicaRetorno::aplicar(lido.eventos, carimbo, db);
        escrita.push_back(t.nsecsElapsed() / 1e6);
        std::printf("run %d: read %.1f ms, applied %.0f ms\n", run + 1, leitura.back(), escrita.back());
    }
    std::printf("%d segment T lines: read median %.1f ms, applied median %.0f ms (goal: at most 5000 ms)\n",
                kLinhas, mediana(leitura), mediana(escrita));

    executarEm(
        db,
        QStringLiteral("update servico_boleto b join bench_retorno_antes a using (idServicoBoleto) "
                       "set b.situacao = a.situacao, b.remessa = a.remessa, b.atualizacao = a.atualizacao"));
    executarEm(db, QStringLiteral("drop table bench_retorno_antes"));
    return 0;
}
