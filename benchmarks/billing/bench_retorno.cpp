// Loading a bank return file at scale: 10 000 segment T lines (each with its
// segment U) for existing boletos of the scale data set, read and written
// into the boletos as the boleto list's "Abrir Retorno" does: on a
// connection of its own, the run recorded in retorno_arquivo, the boletos
// of each group of 500 lines read and locked at once, paid boletos passed
// over. Two cases: the boletos as the data set has them (paid ones among
// them, whose lines other than "LIQUIDADO" are passed over), and none paid,
// so that every line writes its boleto. Prints the reading and the writing
// times of each run and their medians; the boletos' statuses are put back
// before each run and at the end, and the runs' records removed.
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

// The file header of a Banco do Brasil return for our agreement.
QByteArray cabecalho()
{
    QByteArray r(240, ' ');
    r.replace(0, 8, "00100000");
    r.replace(17, 15, "298765432000110");
    r.replace(32, 20, "007300215001417027  ");
    r[142] = '2';
    r.replace(143, 20, "13122019213000999999");
    return r;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void restaurar(const QSqlDatabase &db)
{
    executarEm(
        db,
        QStringLiteral("update servico_boleto b join bench_retorno_antes a using (idServicoBoleto) "
                       "set b.situacao = a.situacao, b.remessa = a.remessa, b.atualizacao = a.atualizacao"));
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
    QSqlQuery pagos = executarEm(
        db, QStringLiteral("select count(*) from bench_retorno_antes where remessa = 'LIQUIDADO'"));
    pagos.next();

    QByteArray arquivo = cabecalho() + "\r\n";
    const char *codigos[] = {"02", "06", "09", "17", "28"};
    for (int i = 0; i < kLinhas; ++i) {
        arquivo += registro('T', codigos[i % 5], ids[i]) + "\r\n";
        arquivo += registro('U', codigos[i % 5], ids[i]) + "\r\n";
    }
    arquivo += registro('9', "00", 0) + "\r\n";

    std::printf("%s; %lld of the %d boletos paid\n", qPrintable(Bench::dataSize()),
                pagos.value(0).toLongLong(), kLinhas);
    const QDateTime inicio = Clock::instance().nowInSeconds();
    int sequencia = 0;
    for (const bool nenhumPago : {false, true}) {
        std::vector<double> leitura, escrita;
        int ignoradas = 0;
        for (int run = 0; run < runs; ++run) {
            restaurar(db);
            if (nenhumPago)
                executarEm(db,
                           QStringLiteral("update servico_boleto set remessa = 'ENVIADA AO BANCO' "
                                          "where idServicoBoleto >= %1")
                               .arg(ids.last()));
            QElapsedTimer t;
            t.start();
            const LeituraRetorno lido = LeRetorno(arquivo);
            leitura.push_back(t.nsecsElapsed() / 1e6);
            if (lido.eventos.size() != kLinhas || !lido.ok()) {
                std::fprintf(stderr, "read %lld events: %s\n", static_cast<long long>(lido.eventos.size()),
                             qPrintable(lido.erro));
                return 1;
            }
            const QDateTime carimbo = inicio.addSecs(++sequencia);
            t.restart();
            AplicaRetorno::Conexao conexao(Bench::settings());
            AplicaRetorno::Registro r;
            r.cabecalho = lido.cabecalho;
            r.cabecalho.sequencia = 900000 + sequencia;
            r.nome = QStringLiteral("bench_retorno");
            r.usuario = QStringLiteral("BENCH");
            r.processadoEm = carimbo;
            r.carimbo = carimbo;
            r.totalLinhas = kLinhas;
            const qint64 id = AplicaRetorno::registrar(conexao, r);
            const AplicaRetorno::Resultado resultado
                = AplicaRetorno::aplicar(lido.eventos, carimbo, conexao, id);
            escrita.push_back(t.nsecsElapsed() / 1e6);
            if (!resultado.ok()) {
                std::fprintf(stderr, "%s\n", qPrintable(resultado.erro));
                return 1;
            }
            ignoradas = resultado.ignoradas;
            std::printf("%s, run %d: read %.1f ms, applied %.0f ms (%d lines passed over)\n",
                        nenhumPago ? "none paid" : "as loaded", run + 1, leitura.back(), escrita.back(),
                        resultado.ignoradas);
        }
        std::printf("%s: %d segment T lines (%d passed over): read median %.1f ms, applied median %.0f ms "
                    "(goal: at most 5000 ms)\n",
                    nenhumPago ? "none paid" : "as loaded", kLinhas, ignoradas, mediana(leitura),
                    mediana(escrita));
    }

    restaurar(db);
    executarEm(db, QStringLiteral("drop table bench_retorno_antes"));
    executarEm(db, QStringLiteral("delete from retorno_arquivo where nome = 'bench_retorno'"));
    return 0;
}
