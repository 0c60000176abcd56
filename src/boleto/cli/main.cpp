// boleto: reads one JSON object per line on stdin and writes, for each, one
// JSON object line with the generated boleto texts or an "erro". A bad line
// gives its error and the next line goes on.

#include "processalinha.h"

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Longer lines are answered with an error and skipped.
constexpr std::size_t LinhaMaxima = 1 << 20;

bool EscreveTudo(std::streambuf &saida, const std::string &texto)
{
    if (texto.empty())
        return saida.pubsync() == 0;
    const auto tamanho = static_cast<std::streamsize>(texto.size());
    return saida.sputn(texto.data(), tamanho) == tamanho && saida.pubsync() == 0;
}

// Waits until input is there, then takes what has arrived (at most `tamanho`
// bytes) without waiting for more. 0 at the end of the input.
std::size_t LeDisponivel(std::streambuf &entrada, char *bloco, std::size_t tamanho)
{
    using Traits = std::streambuf::traits_type;
    if (Traits::eq_int_type(entrada.sgetc(), Traits::eof()))
        return 0;
    // After sgetc the buffer holds at least one byte; in_avail tells how many.
    const std::streamsize pronto
        = std::clamp<std::streamsize>(entrada.in_avail(), 1, static_cast<std::streamsize>(tamanho));
    return static_cast<std::size_t>(entrada.sgetn(bloco, pronto));
}

void Responde(std::string &saida, std::string_view linha)
{
    if (!linha.empty() && linha.back() == '\r')
        linha.remove_suffix(1);
    saida += ProcessaLinha(linha);
    saida += '\n';
}

} // namespace

int main()
{
#ifdef _WIN32
    // Bytes as they come: no CRLF translation, no end of input at Ctrl-Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    std::streambuf &in = *std::cin.rdbuf();
    std::streambuf &out = *std::cout.rdbuf();

    std::string entrada;
    std::string saida;
    std::size_t inicio = 0; // start of the pending line in `entrada`
    bool descartando = false; // inside an over-long line, already answered
    static char bloco[1 << 16];

    for (;;) {
        const std::size_t n = LeDisponivel(in, bloco, sizeof bloco);
        if (n == 0)
            break;
        entrada.append(bloco, n);

        std::size_t fim;
        while ((fim = entrada.find('\n', inicio)) != std::string::npos) {
            if (!descartando)
                Responde(saida, std::string_view(entrada).substr(inicio, fim - inicio));
            descartando = false;
            inicio = fim + 1;
        }
        entrada.erase(0, inicio);
        inicio = 0;
        if (entrada.size() > LinhaMaxima) {
            if (!descartando)
                saida += "{\"erro\":\"Linha longa demais\"}\n";
            descartando = true;
            entrada.clear();
        }
        // Answer before waiting for more input, so that a caller who sends a
        // line and waits for its answer is never left hanging; while more
        // input is already there, answers gather up to a block.
        if (!saida.empty() && (saida.size() >= sizeof bloco || in.in_avail() <= 0)) {
            if (!EscreveTudo(out, saida))
                return 1;
            saida.clear();
        }
    }
    if (!entrada.empty() && !descartando)
        Responde(saida, entrada);
    if (!EscreveTudo(out, saida))
        return 1;
    return 0;
}
