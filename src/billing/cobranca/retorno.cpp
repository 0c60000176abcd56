/*
 * Reads a bank return file: LinhasRetorno splits the raw bytes into lines decoded from
 * Windows-1252, LeCabecalhoRetorno checks the first line field by field and stops at the first
 * mismatch, and LeRetorno then walks the remaining lines, turning each segment T into an event
 * with its boleto number and the movement text from SituacaoRetorno. Every header refusal ends
 * with kEscolhaORetorno, so a refusal text is never empty, and that is how LeRetorno tells a
 * refusal from success. The position constants count from 0, while the operator's messages give
 * positions counted from 1.
 */
#include "retorno.h"

#include "beneficiario.h"
#include "windows1252.h"

#include <optional>

namespace {

// Positions of the file header, counted from 0.
constexpr qsizetype PosBanco = 0;
constexpr qsizetype PosTipoRegistro = 7;
constexpr qsizetype PosConvenio = 32;
constexpr qsizetype TamanhoConvenio = 9;
constexpr qsizetype PosRemessaRetorno = 142;
constexpr qsizetype PosData = 143;
constexpr qsizetype PosHora = 151;
constexpr qsizetype PosSequencia = 157;
constexpr qsizetype TamanhoCabecalho = 163; // what is read of its 240 characters

// Positions of a segment T.
constexpr qsizetype PosSegmento = 13;
constexpr qsizetype PosCodigo = 15;
constexpr qsizetype PosNumero = 44;
constexpr qsizetype TamanhoNumero = 10;
// 54 characters: a shorter line cannot hold the boleto number, so LeRetorno skips it instead of
// slicing past its end; the segment letter and the movement code lie inside this length too.
constexpr qsizetype TamanhoMinimo = PosNumero + TamanhoNumero;

// Built once, at static initialisation, from Beneficiario::Convenio; it is appended to each header
// refusal and to the empty-file text.
const QString kEscolhaORetorno
    = QStringLiteral(
          "Nenhuma linha foi aplicada: escolha o arquivo de retorno que o Banco do Brasil enviou para o convênio %1.")
          .arg(QLatin1String(Beneficiario::Convenio));

// A field of N digits exactly: no sign, no blank.
std::optional<qint64> Digitos(QStringView campo)
{
    // An empty view is refused, so a missing field never reads as the number 0.
    if (campo.isEmpty())
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : campo) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Accumulates left to right: "000042" gives 0, 0, 0, 0, 4, 42; the fields read here have
        // at most 10 digits, well within qint64.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

// Linear search of the ten pairs with an exact comparison, so "6" or " 6" match nothing and, like
// an unknown "99", are returned unchanged.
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
    // A file saved as UTF-8 by an editor may start with the byte-order mark;
    // read as Windows-1252 it would hide the header behind three letters.
    if (arquivo.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        arquivo = arquivo.sliced(3);
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = arquivo.size();
    // Cuts a line at each CR or LF and decodes it; a CR directly followed by LF is consumed as one
    // break. "A\r\nB\rC" gives "A", "B", "C"; "A\n\nB" gives "A", "", "B".
    for (qsizetype i = 0; i < n; ++i) {
        const char c = arquivo[i];
        if (c != '\r' && c != '\n')
            continue;
        linhas.append(Windows1252::decodifica(arquivo.sliced(inicio, i - inicio)));
        if (c == '\r' && i + 1 < n && arquivo[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    // After a final break, inicio equals n, so no empty last line is added; empty input gives an
    // empty list.
    if (inicio < n)
        linhas.append(Windows1252::decodifica(arquivo.sliced(inicio)));
    return linhas;
}

// Only fields that every Banco do Brasil return file fills are checked: the
// bank, the record type, the agreement's nine digits, the return code and the
// generation date, time and sequence. What follows the agreement (collection
// code, wallet, variation, the test mark), the names, the account and the
// CNPJ are not.
CabecalhoRetorno LeCabecalhoRetorno(QStringView linha, QString *erro)
{
    CabecalhoRetorno c;
    // Every refusal writes its text through erro, which must not be null, and returns an empty
    // header, so the caller never sees half-filled fields.
    auto recusa = [erro](const QString &texto) {
        *erro = texto;
        return CabecalhoRetorno();
    };
    // Checked first and with mid, which gives an empty view on a line shorter than 8 characters;
    // any line that reaches the bank check therefore has at least 8 characters.
    const QStringView tipo = linha.mid(PosTipoRegistro, 1);
    if (tipo != u"0")
        return recusa(
            QStringLiteral("O arquivo não é um arquivo de retorno CNAB 240: a primeira linha não é um "
                           "cabeçalho de arquivo (tipo de registro \"0\" na posição 8; encontrado \"%1\"). ")
                .arg(tipo)
            + kEscolhaORetorno);
    c.banco = linha.sliced(PosBanco, 3).toString();
    if (c.banco != QLatin1String(Beneficiario::CodigoBanco))
        return recusa(QStringLiteral("O arquivo de retorno é do banco \"%1\", não do Banco do Brasil (%2). ")
                          .arg(c.banco, QLatin1String(Beneficiario::CodigoBanco))
                      + kEscolhaORetorno);
    // Only after this check are the fields from position 32 onwards sliced, so each slice below
    // stays inside the line.
    if (linha.size() < TamanhoCabecalho)
        return recusa(
            QStringLiteral("O cabeçalho do arquivo de retorno tem só %1 caracteres: faltam o convênio, "
                           "a data, a hora ou a sequência do arquivo (posições 33 a 163). ")
                .arg(linha.size())
            + kEscolhaORetorno);
    c.convenio = linha.sliced(PosConvenio, TamanhoConvenio).toString();
    if (c.convenio != QLatin1String(Beneficiario::ConvenioCnab))
        return recusa(
            QStringLiteral("O arquivo de retorno é do convênio \"%1\" (posições 33 a 41 do cabeçalho), "
                           "não do convênio %2 do Corpo de Bombeiros. ")
                .arg(c.convenio, QLatin1String(Beneficiario::Convenio))
            + kEscolhaORetorno);
    // A remittance ("1") gets its own message; any other character except "2" gets the generic
    // one.
    const QChar codigo = linha[PosRemessaRetorno];
    if (codigo == u'1')
        return recusa(
            QStringLiteral("O arquivo é uma remessa (código \"1\" na posição 143 do cabeçalho), não um "
                           "arquivo de retorno do banco. ")
            + kEscolhaORetorno);
    if (codigo != u'2')
        return recusa(
            QStringLiteral("O cabeçalho do arquivo não diz que é um retorno (código \"2\" na posição "
                           "143; encontrado \"%1\"). ")
                .arg(codigo)
            + kEscolhaORetorno);
    const QStringView data = linha.sliced(PosData, 8);
    // Digitos first rejects anything but eight digits; fromString then rejects impossible values
    // such as day 32 or month 13.
    const QDate dia
        = Digitos(data) ? QDate::fromString(data.toString(), QStringLiteral("ddMMyyyy")) : QDate();
    if (!dia.isValid())
        return recusa(
            QStringLiteral("A data de geração do arquivo de retorno (posições 144 a 151 do cabeçalho) "
                           "não é uma data: \"%1\". ")
                .arg(data)
            + kEscolhaORetorno);
    const QStringView hora = linha.sliced(PosHora, 6);
    // Same two steps for the time: "246000" is six digits but no valid hour, so it is refused.
    const QTime momento
        = Digitos(hora) ? QTime::fromString(hora.toString(), QStringLiteral("HHmmss")) : QTime();
    if (!momento.isValid())
        return recusa(
            QStringLiteral("A hora de geração do arquivo de retorno (posições 152 a 157 do cabeçalho) "
                           "não é uma hora: \"%1\". ")
                .arg(hora)
            + kEscolhaORetorno);
    const QStringView sequencia = linha.sliced(PosSequencia, 6);
    const auto numero = Digitos(sequencia);
    if (!numero)
        return recusa(
            QStringLiteral("A sequência do arquivo de retorno (posições 158 a 163 do cabeçalho) não é "
                           "um número: \"%1\". ")
                .arg(sequencia)
            + kEscolhaORetorno);
    // The fields are stored only once every check has passed; six digits fit in int (at most
    // 999999).
    c.geracao = QDateTime(dia, momento);
    c.sequencia = static_cast<int>(*numero);
    // Cleared on success, since LeRetorno treats an empty erro as acceptance.
    erro->clear();
    return c;
}

LeituraRetorno LeRetorno(const QStringList &linhas)
{
    LeituraRetorno r;
    // No lines at all, as from an empty file: reported as a header problem with no line number.
    if (linhas.isEmpty()) {
        r.problema = LeituraRetorno::Problema::Cabecalho;
        r.erro = QStringLiteral("O arquivo está vazio: não é um arquivo de retorno CNAB 240. ")
            + kEscolhaORetorno;
        return r;
    }
    QString erro;
    r.cabecalho = LeCabecalhoRetorno(linhas.first(), &erro);
    if (!erro.isEmpty()) {
        r.problema = LeituraRetorno::Problema::Cabecalho;
        r.linhaErro = 1;
        r.erro = erro;
        return r;
    }
    // Starts past the header; index i is line i + 1 for the operator.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        if (linha.size() < TamanhoMinimo || linha[PosSegmento] != u'T')
            continue;
        const int numeroLinha = static_cast<int>(i) + 1;
        const QStringView campo = QStringView(linha).sliced(PosNumero, TamanhoNumero);
        const auto numero = Digitos(campo);
        // The first bad number ends the read, but r.eventos keeps the events appended before it.
        if (!numero) {
            r.problema = LeituraRetorno::Problema::Numero;
            r.linhaErro = numeroLinha;
            r.erro
                = QStringLiteral(
                      "Linha %1 do arquivo de retorno: o número do boleto \"%2\" (posições 45 a 54 do segmento T) não é um número de 10 dígitos.")
                      .arg(numeroLinha)
                      .arg(campo);
            return r;
        }
        const QString codigo = linha.sliced(PosCodigo, 2);
        r.eventos.append({numeroLinha, *numero, codigo, SituacaoRetorno(codigo)});
    }
    // Reached only when every line was read; a file without any segment T still keeps its accepted
    // header.
    if (r.eventos.isEmpty()) {
        r.problema = LeituraRetorno::Problema::SemSegmentoT;
        r.erro = kSemLinhaDeRetorno;
    }
    return r;
}
