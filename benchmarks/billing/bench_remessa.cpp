// The remittance file for 10 000 boletos: built in memory, and built and
// saved to a file through QSaveFile as the list window saves it.

#include "billing/cobranca/remessa.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Number of boletos in the input list; every iteration of both benchmarks builds the remittance
// for all of them.
constexpr int Boletos = 10000;

// Builds the fixed input: ids 100000 to 109999, due dates cycling over 90 days and issue dates
// over 30, and value 80 + (k mod 5000) × 1.37 reais (k = 4999 gives 6 928.63). Each k divisible by
// 3 is a person with a CPF; the rest are companies with a CNPJ.
QList<BoletoRemessa> Lista()
{
    QList<BoletoRemessa> lista;
    lista.reserve(Boletos);
    for (int k = 0; k < Boletos; ++k) {
        BoletoRemessa b;
        b.idServicoBoleto = 100000 + k;
        b.dataVencimento = QDate(2026, 7, 1).addDays(k % 90);
        b.dataEmissao = QDate(2026, 6, 1).addDays(k % 30);
        b.valor = Dinheiro::deReais(80.0 + (k % 5000) * 1.37);
        const bool pessoa = k % 3 == 0;
        b.tipoEmpresa = pessoa ? QStringLiteral("1 - PESSOA FISICA - CPF")
                               : QStringLiteral("2 - PESSOA JURIDICA - CNPJ");
        b.CLIENTE_CNPJ_CPF = pessoa ? QStringLiteral("123.456.789-09") : QStringLiteral("12.345.678/0001-95");
        // The appended index makes every CLIENTE_RAZAO_SOCIAL distinct; the names carry accented
        // letters.
        b.CLIENTE_RAZAO_SOCIAL = QStringLiteral("COMÉRCIO DE PEÇAS SÃO JOÃO LTDA. %1").arg(k);
        b.cliente_rua = QStringLiteral("AVENIDA GOVERNADOR JOSÉ MALCHER, 1234");
        b.bairro = QStringLiteral("NAZARÉ");
        b.cep = QStringLiteral("99990-000");
        b.cidade = QStringLiteral("TREMONTE");
        b.fantasia = QStringLiteral("PEÇAS SÃO JOÃO");
        lista.append(b);
    }
    return lista;
}

// A fixed generation time, so every iteration builds from identical input.
const QDateTime Geracao(QDate(2026, 6, 21), QTime(8, 5, 9));

void MontaEmMemoria(benchmark::State &state)
{
    // The list is built once, outside the timed loop, so only MontaRemessa is measured.
    const QList<BoletoRemessa> lista = Lista();
    for (auto _ : state) {
        const Remessa r = MontaRemessa(lista, Geracao);
        // Without this use of the result, the compiler could drop the unused remittance.
        benchmark::DoNotOptimize(r.arquivo.constData());
    }
}
// Wall-clock time in milliseconds rather than CPU time.
BENCHMARK(MontaEmMemoria)->Unit(benchmark::kMillisecond)->UseRealTime();

void MontaESalva(benchmark::State &state)
{
    const QList<BoletoRemessa> lista = Lista();
    // Every iteration overwrites the same file; the directory is removed when pasta leaves scope.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("remessa.txt"));
    for (auto _ : state) {
        const Remessa r = MontaRemessa(lista, Geracao);
        SalvaRemessa(caminho, r.arquivo);
    }
    // Reported throughput: (3 × 10 000 + 4) × 242 = 7 260 968 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * (3 * Boletos + 4) * 242);
}
BENCHMARK(MontaESalva)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
