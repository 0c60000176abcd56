// retorno ARQUIVO
//
// Reads a bank return file as its processing does, without a database, and
// prints one JSON line per segment T the run would apply, in file order:
//   {"linha":N,"idServicoBoleto":n,"codigo":"06","situacao":"LIQUIDADO"}
// Exit status:
//   0  every segment T read;
//   1  a file the program refuses (its first line is not the file header of a
//      Banco do Brasil return for our agreement: {"linha":1,"erro":"..."},
//      or {"linha":0,...} for an empty file), or a segment T whose boleto
//      number is not ten digits (the lines before it, then
//      {"linha":N,"erro":"..."}: the program applies those lines and stops);
//   3  a good header but no segment T: {"erro":"Nenhuma linha de retorno
//      encontrada no arquivo."} (the program applies nothing);
//   2  the file cannot be read, or the arguments are wrong.

#include "billing/cobranca/retorno.h"

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

void Imprime(const Json &j)
{
    const std::string s = j.dump() + '\n';
    std::fwrite(s.data(), 1, s.size(), stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The arguments as the system gave them, in any language (on Windows argv
    // holds only the local code page).
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("uso: retorno ARQUIVO\n", stderr);
        return 2;
    }
    QFile f(args[1]);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "retorno: %s: %s\n", args[1].toLocal8Bit().constData(),
                     f.errorString().toUtf8().constData());
        return 2;
    }
    const LeituraRetorno leitura = LeRetorno(f.readAll());
    for (const EventoRetorno &e : leitura.eventos)
        Imprime(Json {{"linha", e.linha},
                      {"idServicoBoleto", e.idServicoBoleto},
                      {"codigo", e.codigo.toStdString()},
                      {"situacao", e.situacao.toStdString()}});
    if (leitura.problema == LeituraRetorno::Problema::SemSegmentoT) {
        Imprime(Json {{"erro", leitura.erro.toStdString()}});
        return std::fflush(stdout) == 0 ? 3 : 1;
    }
    if (!leitura.ok()) {
        Imprime(Json {{"linha", leitura.linhaErro}, {"erro", leitura.erro.toStdString()}});
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
