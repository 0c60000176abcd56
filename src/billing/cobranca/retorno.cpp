#include "retorno.h"

#include "windows1252.h"

#include <optional>

namespace {

// Positions of a segment T, counted from 0.
constexpr qsizetype PosSegmento = 13;
constexpr qsizetype PosCodigo = 15;
constexpr qsizetype PosNumero = 44;
constexpr qsizetype TamanhoNumero = 10;
constexpr qsizetype TamanhoMinimo = PosNumero + TamanhoNumero;

// A whole number as the processing reads it: leading blanks, a sign, then
// digits to the end of the field.
std::optional<qint64> NumeroInteiro(QStringView campo)
{
    qsizetype i = 0;
    while (i < campo.size() && campo[i] == u' ')
        ++i;
    bool negativo = false;
    if (i < campo.size() && (campo[i] == u'+' || campo[i] == u'-'))
        negativo = campo[i++] == u'-';
    if (i == campo.size())
        return std::nullopt;
    qint64 n = 0;
    for (; i < campo.size(); ++i) {
        const char16_t c = campo[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return negativo ? -n : n;
}

} // namespace

QString SituacaoRetorno(QStringView codigo)
{
    struct Par
    {
        const char16_t *codigo;
        const char16_t *texto;
    };
    static constexpr Par Tabela[] = {
        {u"02", u"ENVIADO AO BANCO"},
        {u"03", u"Entrada rejeitada"},
        {u"06", u"LIQUIDADO"},
        {u"09", u"Baixa"},
        {u"12", u"Instrução de Abatimento"},
        {u"14", u"Alteração de Vencimento"},
        {u"17", u"LIQUIDADO"},
        {u"20", u"Protesto Cancelado"},
        {u"23", u"Enviado Cartorio"},
        {u"28", u"Débito de Tarifas/Custas"},
    };
    for (const Par &p : Tabela)
        if (codigo == QStringView(p.codigo))
            return QString::fromUtf16(p.texto);
    return codigo.toString();
}

QStringList LinhasRetorno(QByteArrayView arquivo)
{
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = arquivo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = arquivo[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(Windows1252::decodifica(arquivo.sliced(inicio, i - inicio)));
        if (c == '\r' && i + 1 < n && arquivo[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.append(Windows1252::decodifica(arquivo.sliced(inicio)));
    return linhas;
}

LeituraRetorno LeRetorno(const QStringList &linhas)
{
    LeituraRetorno r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        if (linha.size() < TamanhoMinimo || linha[PosSegmento] != u'T')
            continue;
        const int numeroLinha = static_cast<int>(i) + 1;
        const QStringView campo = QStringView(linha).sliced(PosNumero, TamanhoNumero);
        const auto numero = NumeroInteiro(campo);
        if (!numero) {
            r.linhaErro = numeroLinha;
            r.erro
                = QStringLiteral(
                      "Linha %1 do arquivo de retorno: o número do boleto \"%2\" (posições 45 a 54 do segmento T) não é um número inteiro.")
                      .arg(numeroLinha)
                      .arg(campo);
            break;
        }
        const QString codigo = linha.sliced(PosCodigo, 2);
        r.eventos.append({numeroLinha, *numero, codigo, SituacaoRetorno(codigo)});
    }
    return r;
}
