/*
 * Four merge tools built on one FusaoBase. Each constructor gives it a description: window name,
 * title, search SQL, the columns of the left list (the row that goes) and the right list (the row
 * that stays), and, for CNPJs and Prefeitura, a query of the numbers that appear more than once.
 * Each BitBtn1Click reads the chosen keys, asks through perguntarExportar, runs the SQL that moves
 * the dependants, then rereads the lists. A click on the duplicates grid loads that number into
 * the search boxes, so one merge can follow another without typing.
 */
#include "tools/unitExpCnpj.h"

#include "db/transacao.h"
#include "ui/messageservice.h"
#include "ui/searchlist.h"

#include <QLineEdit>
#include <QTableView>

namespace {

const QString kCodigo = QStringLiteral("CLIENTE_CODIGO");
const QString kCnpj = QStringLiteral("CLIENTE_CNPJ_CPF");
// Column titles of the list whose row goes (kExcluido) and the list whose row stays (kFicara),
// shared by the tools below.
const QString kExcluido = QStringLiteral("ser Excluido");
const QString kFicara = QStringLiteral("que Ficará");
// Messages of the Prefeitura tool: one for no row chosen on the right, one for a number whose
// count shows a single row.
const QString kEscolhaRepetido
    = QStringLiteral("Escolha na lista da direita o registro repetido que deve ser excluído.");
const QString kUmSo = QStringLiteral(
    "Este CNPJ/CPF tem um só registro na lista da prefeitura: nada foi excluído. Escolha um número repetido.");

} // namespace

// ---- CNPJs ------------------------------------------------------------------------------

TfrmExpCnpj::TfrmExpCnpj(QWidget *parent)
    : FusaoBase(
        {QStringLiteral("frmExpCnpj"),
         QStringLiteral("CNPJs"),
         QStringLiteral("edtNome01"),
         {QStringLiteral(
              "select cliente.CLIENTE_CODIGO, cliente.CLIENTE_CNPJ_CPF, cliente.CLIENTE_RAZAO_SOCIAL, cliente.CLIENTE_FANTASIA"),
          QStringLiteral("from cliente  where CLIENTE_CNPJ_CPF  like :nome")},
         {{kCnpj, kExcluido, {}, 130}, {kCodigo, QStringLiteral("Codigo")}},
         {{kCodigo, QStringLiteral("Codigo")},
          {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), kFicara, {}, 250},
          {QStringLiteral("CLIENTE_FANTASIA"), QStringLiteral("Fantasia")}},
         true,
         Copia::Sempre,
         {QStringLiteral("SELECT cliente.CLIENTE_CODIGO, cliente.CLIENTE_CNPJ_CPF, Count(*) FROM cliente"),
          QStringLiteral("GROUP BY CLIENTE_CNPJ_CPF"), QStringLiteral("HAVING Count(*) > 1")},
         {{kCnpj, QStringLiteral("CnpjCpf"), {}, 130},
          {kCodigo, QStringLiteral("Codigo")},
          {QStringLiteral("Count(*)"), QStringLiteral("Quantidade")}}},
        parent)
{ }

// The services of the establishment that goes move to the one that stays;
// its deletion is offered; the next duplicated number is made ready.
void TfrmExpCnpj::BitBtn1Click()
{
    listaAnterior()->settle();
    listaFicara()->settle();
    // Both keys are establishment codes read as text, and toInt below turns an empty or
    // non-numeric one into 0.
    const QString sai = chave(zqAnterior, kCodigo);
    const QString fica = chave(zqFicara, kCodigo);
    if (perguntarExportar(sai, fica) != Resposta::Sim)
        return;
    // The update repoints every service of client :bs to :bf, and the delete removes the client
    // row :bs.
    fundir({QStringLiteral("update servico set cliente_codigo = :bf"),
            QStringLiteral("where cliente_codigo = :bs")},
           {QStringLiteral("delete from cliente"), QStringLiteral("where CLIENTE_CODIGO = :bs")}, sai.toInt(),
           fica.toInt());
    refrescar(edtNome01);
    refrescar(edit_nome_ficara);
    // The duplicates grid is reopened before primeiroRepetido reads it. A number that had two rows
    // no longer passes HAVING Count(*) > 1 after its merge, so it does not come back as the next
    // number.
    reabrirRepetidos();
    proximoNumero(primeiroRepetido(kCnpj));
}

void TfrmExpCnpj::DBGrid1CellClick()
{
    // Only a click on an open grid with a current row (recNo 0 or more) loads its number, so an
    // empty grid does nothing.
    if (zqRepetidos.isActive() && zqRepetidos.recNo() >= 0)
        proximoNumero(zqRepetidos.text(kCnpj));
}

void TfrmExpCnpj::proximoNumero(const QString &numero)
{
    // Each box's Change handler is called with the number right after its text is set, so both
    // lists search that CNPJ/CPF.
    edit_nome_ficara->setText(numero);
    edit_nome_ficaraChange(numero);
    edtNome01->setText(numero);
    edtNome01Change(numero);
}

// ---- Bairros ------------------------------------------------------------------------------

TfrmExpBairros::TfrmExpBairros(QWidget *parent)
    : FusaoBase(
        {QStringLiteral("frmExpBairros"),
         QStringLiteral("Organizar Bairros"),
         QStringLiteral("edit_nome"),
         {QStringLiteral("select * from bairros where BAI_NO  like :nome order by BAI_NO limit 0,30")},
         {{QStringLiteral("BAI_NU_SEQUENCIAL"), QStringLiteral("Cod")},
          {QStringLiteral("BAI_NO"), kExcluido}},
         {{QStringLiteral("BAI_NU_SEQUENCIAL"), QStringLiteral("Cod")}, {QStringLiteral("BAI_NO"), kFicara}},
         false,
         Copia::SeVazia,
         {},
         {}},
        parent)
{ }

// The establishments of the neighbourhood that goes move to the one that
// stays; its deletion is offered.
void TfrmExpBairros::BitBtn1Click()
{
    listaAnterior()->settle();
    listaFicara()->settle();
    // A pair counts as chosen only when both current rows have a name. Otherwise both sequence
    // numbers reach perguntarExportar empty.
    const bool escolhidos = !chave(zqAnterior, QStringLiteral("BAI_NO")).isEmpty()
        && !chave(zqFicara, QStringLiteral("BAI_NO")).isEmpty();
    const QString sai = escolhidos ? chave(zqAnterior, QStringLiteral("BAI_NU_SEQUENCIAL")) : QString();
    const QString fica = escolhidos ? chave(zqFicara, QStringLiteral("BAI_NU_SEQUENCIAL")) : QString();
    if (perguntarExportar(sai, fica) != Resposta::Sim)
        return;
    // The update moves the establishments of neighbourhood :bs to :bf, and the delete removes :bs.
    // The lists are reread only when fundir reports success.
    if (fundir({QStringLiteral("update cliente set BAI_NU_SEQUENCIAL = :bf"),
                QStringLiteral("where BAI_NU_SEQUENCIAL = :bs")},
               {QStringLiteral("delete from bairros"), QStringLiteral("where BAI_NU_SEQUENCIAL = :bs")},
               sai.toInt(), fica.toInt())) {
        refrescar(edtNome01);
        refrescar(edit_nome_ficara);
    }
}

// ---- Ruas -----------------------------------------------------------------------------------

TfrmExpRua::TfrmExpRua(QWidget *parent)
    : FusaoBase({QStringLiteral("frmExpRua"),
                 QStringLiteral("Ruas"),
                 QStringLiteral("edtNome01"),
                 {QStringLiteral("select DISTINCT(CLIENTE_RUA) from cliente where CLIENTE_RUA  like :nome")},
                 {{QStringLiteral("CLIENTE_RUA"), kExcluido}},
                 {{QStringLiteral("CLIENTE_RUA"), kFicara}},
                 false,
                 Copia::Sempre,
                 {},
                 {}},
                parent)
{ }

void TfrmExpRua::setNomeAnterior(const QString &nome)
{
    edtNome01->setText(nome);
    edtNome01Change(nome);
}

// Every establishment on the street that goes is renamed to the one that
// stays; the lists are read again whatever the answer.
void TfrmExpRua::BitBtn1Click()
{
    listaAnterior()->settle();
    listaFicara()->settle();
    // Streets have no code, since the list is DISTINCT CLIENTE_RUA. The names themselves are the
    // keys, bound below as bf (stays) and bs (goes).
    const QString sai = chave(zqAnterior, QStringLiteral("CLIENTE_RUA"));
    const QString fica = chave(zqFicara, QStringLiteral("CLIENTE_RUA"));
    const Resposta resposta = perguntarExportar(sai, fica);
    if (resposta == Resposta::Recusado)
        return;
    // Only Sim runs the rename. An answer that is neither Sim nor Recusado skips it but still
    // rereads the lists.
    if (resposta == Resposta::Sim)
        executar(
            {QStringLiteral("update cliente set CLIENTE_RUA=:bf"), QStringLiteral("where CLIENTE_RUA=:bs")},
            {{QStringLiteral("bf"), fica}, {QStringLiteral("bs"), sai}});
    anteriorNaUltima();
    refrescar(edtNome01);
    refrescar(edit_nome_ficara);
}

// ---- Prefeitura ---------------------------------------------------------------------------

TfrmExpPrefeitura::TfrmExpPrefeitura(QWidget *parent)
    : FusaoBase(
        {QStringLiteral("frmExpPrefeitura"),
         QStringLiteral("Prefeitura"),
         QString(),
         {QStringLiteral("select *"), QStringLiteral(" from prefeitura  where cnpj  like :nome")},
         {},
         {{QStringLiteral("cnpj"), QStringLiteral("Cnpj"), {}, 130}, {QStringLiteral("razao"), kFicara}},
         true,
         Copia::Nenhuma,
         {QStringLiteral("SELECT cnpj, Count(*) FROM prefeitura"), QStringLiteral("GROUP BY cnpj"),
          QStringLiteral("HAVING Count(*) > 1")},
         {{QStringLiteral("cnpj"), QStringLiteral("Cnpj"), {}, 130},
          {QStringLiteral("Count(*)"), QStringLiteral("Quantidade")}}},
        parent)
{ }

// The current row goes only while its own number has another row: the rows
// are counted by the number itself, not by the pattern the list was searched
// with (a part of a number lists several companies, each maybe with a single
// row). The count and the deletion run in one transaction that locks the
// number's rows, so two workstations never remove its last two rows at once.
// The right side then stays on the same number.
void TfrmExpPrefeitura::BitBtn1Click()
{
    listaFicara()->settle();
    // Without an open right list and a current row there is nothing to delete, so the operator is
    // told to pick a duplicated row.
    if (!zqFicara.isActive() || zqFicara.recNo() < 0) {
        Msg::show(kEscolhaRepetido);
        return;
    }
    const QVariant id = zqFicara.value(QStringLiteral("idPrefeitura"));
    const QString numero = zqFicara.text(QStringLiteral("cnpj"));
    bool excluiu = false;
    {
        // The Transacao lives for this block, and commit is reached only on the deleting path. A
        // count of one leaves the block without it.
        Transacao transacao;
        zqExecuta.close();
        zqExecuta.clearSql();
        zqExecuta.clearParams();
        zqExecuta.addSql(
            QStringLiteral("select count(*) as n from prefeitura where cnpj = :cnpj for update"));
        zqExecuta.setParam(QStringLiteral("cnpj"), numero);
        zqExecuta.open();
        // For example, a number listed three times gives 3 and one row goes, while one listed once
        // gives 1 and nothing is deleted.
        const qlonglong linhas = zqExecuta.int64Value(QStringLiteral("n"));
        zqExecuta.close();
        if (linhas > 1) {
            // Matching cnpj as well as id deletes the row only while it still carries the number
            // just counted.
            executar({QStringLiteral("delete from prefeitura where idPrefeitura = :id and cnpj = :cnpj")},
                     {{QStringLiteral("id"), id}, {QStringLiteral("cnpj"), numero}});
            transacao.commit();
            excluiu = true;
        }
    }
    if (!excluiu) {
        Msg::show(kUmSo);
        return;
    }
    // The duplicates grid and the right list are reread first, so the scan below sees the rows
    // left after the deletion.
    reabrirRepetidos();
    refrescar(edit_nome_ficara);
    // On the same number: its last row listed, as the list starts on the last row.
    const int coluna = zqFicara.fieldIndex(QStringLiteral("cnpj"));
    // Scanning from the end stops at the last remaining row of the number. For example, with its
    // rows now at 4 and 5 the cursor moves to 5. With none of them listed, the cursor stays where
    // the reread put it.
    for (int linha = zqFicara.recordCount() - 1; linha >= 0; --linha)
        if (zqFicara.value(linha, coluna).toString() == numero) {
            zqFicara.moveTo(linha);
            break;
        }
}

// This tool's description has no left search box and no left columns, so a click fills only the
// right box and runs its search.
void TfrmExpPrefeitura::DBGrid1CellClick()
{
    if (!zqRepetidos.isActive() || zqRepetidos.recNo() < 0)
        return;
    const QString numero = zqRepetidos.text(QStringLiteral("cnpj"));
    edit_nome_ficara->setText(numero);
    edit_nome_ficaraChange(numero);
}
