/*
 * Runs the establishment register as a modal window whose row in zqContribuinte is put in edit or
 * insert mode by editarPorCodigo, editarPorCnpj, novo or novoDaPrefeitura before it is shown. Most
 * boxes are bound to that row's fields. The neighbourhood and activity boxes are bound to their
 * own queries, zqBairro and zqAtividade, which the lookup dialogs' write-backs fill; their numbers
 * are copied into the row only in btnConfirmarClick. Confirmation strips punctuation from the
 * names, has ConferenciaEmpresa check the data, asks the operator, then posts and accepts. Any
 * refusal shows a message, focuses the box concerned and throws Abort. marcarInicio snapshots the
 * row so that "Novo Cadastro" can decide between posting and cancelling.
 */
#include "establishments/unitCadEmpresa.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "establishments/textos.h"
#include "establishments/unitLocalizaAtividade.h"
#include "establishments/unitLocalizaBairros.h"
#include "establishments/unitLocalizaRua.h"
#include "forms/callertag.h"
#include "forms/conferenciaempresa.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/textboxes.h"
#include "ui_unitCadEmpresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// These field names are used in several methods; the other fields are spelled out where they are
// used.
const QString kCodigo = QStringLiteral("CLIENTE_CODIGO");
const QString kRazao = QStringLiteral("CLIENTE_RAZAO_SOCIAL");
const QString kFantasia = QStringLiteral("CLIENTE_FANTASIA");
const QString kCnpjCpf = QStringLiteral("CLIENTE_CNPJ_CPF");
const QString kDataCadastro = QStringLiteral("CLIENTE_DATA_CADASTRO");

// Drops every character listed in ConferenciaEmpresa::kPontuacaoDoNome. It is used for both the
// razão social and the fantasia name, on confirmation and when the razão box is left.
QString semPontuacaoDoNome(const QString &nome)
{
    return ConferenciaEmpresa::semCaracteres(nome, ConferenciaEmpresa::kPontuacaoDoNome);
}

} // namespace

TfrmCadEmpresa::TfrmCadEmpresa(QWidget *parent) : Janela(parent), m_ui(std::make_unique<Ui::TfrmCadEmpresa>())
{
    // setupUi must come first, because prepararCaixas, ligarCampos and ligarSinais all use the
    // boxes it creates.
    m_ui->setupUi(this);
    prepararBotoes(this);

    // Esc or the close box: not while the row is being inserted or edited.
    guardarFechamento([this] { return zqContribuinte.isEditing(); }, Textos::kEmpresaEmAberto);
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqAtividade.setObjectName(QStringLiteral("zqAtividade"));
    zqCidade.setObjectName(QStringLiteral("zqCidade"));
    // Only the SQL is set here; the city query is opened by carregarCidades in each preparation
    // and closed on confirmation or removal.
    zqCidade.setSql(QStringLiteral("select * from localidade order by LOC_NO"));

    prepararCaixas();
    ligarCampos();
    ligarSinais();
}

TfrmCadEmpresa::~TfrmCadEmpresa() = default;

// Typing rules and the fixed lists.
void TfrmCadEmpresa::prepararCaixas()
{
    // Because these boxes accept digits only, edtCepExit's length check of 8 counts digits.
    makeDigitsOnly(m_ui->edtCpfCnpj);
    makeDigitsOnly(m_ui->edtCep);
    for (QLineEdit *box :
         {m_ui->edtRazaoSocial, m_ui->edtFantasia, m_ui->edtRua, m_ui->edtNumero, m_ui->edtBairro,
          m_ui->edtTelefone, m_ui->edtAtividade, m_ui->edtCnai, m_ui->edtReferencia, m_ui->edtEmail})
        makeUpperCase(box);
    // A sorted copy fills the combo, so Textos::kSituacoes itself keeps its own order.
    QStringList situacoes = Textos::kSituacoes;
    situacoes.sort();
    m_ui->cbSituacao->addItems(situacoes);
    m_ui->cbTipoEmpresa->addItems({Textos::kPessoaFisica, Textos::kPessoaJuridica});
}

// The boxes on the row's fields; street, neighbourhood and activity from the lookups.
void TfrmCadEmpresa::ligarCampos()
{
    Bind::lineEdit(m_ui->edtCpfCnpj, &zqContribuinte, kCnpjCpf);
    Bind::lineEdit(m_ui->edtRazaoSocial, &zqContribuinte, kRazao);
    Bind::lineEdit(m_ui->edtFantasia, &zqContribuinte, kFantasia);
    Bind::comboBox(m_ui->cbSituacao, &zqContribuinte, QStringLiteral("situacao"));
    Bind::comboBox(m_ui->cbTipoEmpresa, &zqContribuinte, QStringLiteral("tipoEmpresa"));
    Bind::lineEdit(m_ui->edtRua, &zqContribuinte, QStringLiteral("CLIENTE_RUA"));
    Bind::lineEdit(m_ui->edtNumero, &zqContribuinte, QStringLiteral("CLIENTE_NUMERO_END"));
    // This box shows BAI_NO from zqBairro, not a field of the row, so it displays the loaded
    // neighbourhood rather than the row's stored number.
    Bind::lineEdit(m_ui->edtBairro, &zqBairro, QStringLiteral("BAI_NO"));
    // The row stores LOC_NU_SEQUENCIAL and the combo shows the matching LOC_NO. Both come from
    // zqCidade, which carregarCidades opens.
    Bind::lookupCombo(m_ui->cbMunicipio, &zqContribuinte, QStringLiteral("LOC_NU_SEQUENCIAL"), &zqCidade,
                      QStringLiteral("LOC_NU_SEQUENCIAL"), QStringLiteral("LOC_NO"));
    Bind::lineEdit(m_ui->edtCep, &zqContribuinte, QStringLiteral("CLIENTE_CEP"));
    Bind::lineEdit(m_ui->edtTelefone, &zqContribuinte, QStringLiteral("CLIENTE_TEL_CONTATO"));
    Bind::lineEdit(m_ui->edtAtividade, &zqAtividade, QStringLiteral("ATIVID_DESCRICAO"));
    Bind::lineEdit(m_ui->edtCnai, &zqContribuinte, QStringLiteral("cnai"));
    Bind::lineEdit(m_ui->edtReferencia, &zqContribuinte, QStringLiteral("CLIENTE_COMPLEM"));
    Bind::lineEdit(m_ui->edtEmail, &zqContribuinte, QStringLiteral("CLIENTE_MAIL"));
    Bind::dateBox(m_ui->edtDataCadastro, &zqContribuinte, kDataCadastro);
    Bind::dateBox(m_ui->edtDataAbertura, &zqContribuinte, QStringLiteral("dataAbertura"));
    Bind::checkBox(m_ui->ckIsenta, &zqContribuinte, QStringLiteral("isento"));

    // Any key in these three boxes opens the matching lookup instead of typing. The tag kEditCli
    // is what lets the write-backs below answer it.
    openOnAnyKey(m_ui->edtRua, [this] { edtRuaKeyPress(); });
    openOnAnyKey(m_ui->edtBairro, [this] { edtBairroKeyPress(); });
    openOnAnyKey(m_ui->edtAtividade, [this] { edtAtividadeKeyPress(); });
    // Besides reloading zqBairro with the choice, this records that the lookup set the box.
    // btnConfirmarClick then clears the row's neighbourhood when zqBairro has no current row.
    WriteBack::add(this, Lookup::Bairro, CallerTag::kEditCli,
                   [this, reload = WriteBack::reloadBairro(&zqBairro)](const Escolha &e) {
                       reload(e);
                       m_bairroDoLookup = true;
                   });
    // The chosen street goes straight into CLIENTE_RUA as text, unlike neighbourhood and activity,
    // which stay in their own queries until confirmation.
    WriteBack::add(this, Lookup::Rua, CallerTag::kEditCli,
                   WriteBack::setText(&zqContribuinte, QStringLiteral("CLIENTE_RUA")));
    WriteBack::add(this, Lookup::Atividade, CallerTag::kEditCli, WriteBack::reloadAtividade(&zqAtividade));
}

void TfrmCadEmpresa::ligarSinais()
{
    // Each time the row query opens, carregarReferencias is handed the row together with the
    // activity and neighbourhood queries.
    zqContribuinte.onAfterOpen([this] { carregarReferencias(zqContribuinte, zqAtividade, zqBairro); });
    // iniciarNovo calls marcarInicio right after insert. This default date is therefore part of
    // the snapshot, and on its own it does not count as a change.
    zqContribuinte.onAfterInsert([this] {
        if (zqContribuinte.isNull(kDataCadastro))
            zqContribuinte.setValue(kDataCadastro, Clock::instance().today());
    });

    // Leaving the CEP box only warns. Leaving the razão box rewrites the name without punctuation.
    onLeave(m_ui->edtCep, [this] { edtCepExit(); });
    onLeave(m_ui->edtRazaoSocial, [this] { edtRazaoSocialExit(); });
    onSignal(m_ui->btnConfirmar, &QPushButton::clicked, this, &TfrmCadEmpresa::btnConfirmarClick);
    onSignal(m_ui->btnNovoCadastro, &QPushButton::clicked, this, &TfrmCadEmpresa::btnNovoCadastroClick);
    onSignal(m_ui->btnRemover, &QPushButton::clicked, this, &TfrmCadEmpresa::btnRemoverClick);
    onSignal(m_ui->btnCancelar, &QPushButton::clicked, this, &TfrmCadEmpresa::btnCancelarClick);
}

// ---- preparations --------------------------------------------------------------

void TfrmCadEmpresa::carregarCidades()
{
    zqCidade.open();
}

void TfrmCadEmpresa::editar(const QString &linhaCliente, const QVariant &chave, const QString &bairro)
{
    // The city list is opened before the row, so the município combo has names for the row's
    // LOC_NU_SEQUENCIAL.
    carregarCidades();
    zqBairro.clearSql();
    // The neighbourhood is matched by its name. zqBairro holds whatever rows carry that name, and
    // none when the name matches nothing.
    zqBairro.addSql(QStringLiteral("select * from bairros where BAI_NO = :cb"));
    zqBairro.setParam(QStringLiteral("cb"), bairro);
    zqBairro.open();
    zqContribuinte.clearSql();
    // linhaCliente must use the parameter :cnp, which receives chave.
    zqContribuinte.addSql(linhaCliente);
    zqContribuinte.setParam(QStringLiteral("cnp"), chave);
    zqContribuinte.open();
    zqContribuinte.edit();
    // The snapshot is taken after edit(), so it holds the row as loaded.
    marcarInicio();
}

void TfrmCadEmpresa::editarPorCodigo(int codigo, const QString &bairro)
{
    editar(QStringLiteral("select * from cliente where CLIENTE_CODIGO = :cnp"), codigo, bairro);
}

void TfrmCadEmpresa::editarPorCnpj(const QString &cnpjCpf, const QString &bairro)
{
    editar(QStringLiteral("select * from cliente where CLIENTE_CNPJ_CPF = :cnp"), cnpjCpf, bairro);
}

void TfrmCadEmpresa::iniciarNovo()
{
    // When the row query is not open, it is opened on a select that can return no rows (1 = 2),
    // just to get the cliente columns for the insert. When it is still open, the insert happens on
    // the current result.
    if (!zqContribuinte.isActive()) {
        zqContribuinte.setSql(QStringLiteral("select * from cliente where 1 = 2"));
        zqContribuinte.open();
    }
    zqContribuinte.insert();
    marcarInicio();
}

void TfrmCadEmpresa::novo()
{
    carregarCidades();
    // Closing first means iniciarNovo always reopens the query empty, so no earlier row stays in
    // it.
    zqContribuinte.close();
    iniciarNovo();
}

// The city hall's number is never cut to fit: a zero in front of a CNPJ
// goes, any other number too long is refused before the record starts.
void TfrmCadEmpresa::novoDaPrefeitura(const QString &razao, const QString &cnpjCpf, const QString &fantasia)
{
    const std::optional<QString> numero = Textos::cnpjCpfDaPrefeitura(cnpjCpf);
    // Without a usable number, the message shows the trimmed input and Abort is thrown before novo
    // runs, so the window's row is left as it was.
    if (!numero) {
        Msg::show(Textos::kConfiraCnpjPrefeitura.arg(cnpjCpf.trimmed()));
        throw Abort();
    }
    novo();
    // Names are cut to their first 200 and 100 characters; a 230-character razão keeps characters
    // 1 to 200.
    zqContribuinte.setValue(kRazao, razao.left(200));
    zqContribuinte.setValue(kCnpjCpf, *numero);
    zqContribuinte.setValue(kFantasia, fantasia.left(100));
}

// What the row held when it entered edit or insert mode (the default date
// included), to tell whether the operator changed anything.
void TfrmCadEmpresa::marcarInicio()
{
    // One text per field, in fieldNames order; alterado compares them position by position.
    m_inicio.clear();
    for (const QString &f : zqContribuinte.fieldNames())
        m_inicio << zqContribuinte.text(f);
}

bool TfrmCadEmpresa::alterado() const
{
    const QStringList campos = zqContribuinte.fieldNames();
    // When the snapshot does not match the field list (for example it is still empty), the query's
    // own modified flag decides.
    if (campos.size() != m_inicio.size())
        return zqContribuinte.isModified();
    // The comparison is on text, so retyping "CENTRO" over "CENTRO" counts as no change.
    for (int i = 0; i < campos.size(); ++i)
        if (zqContribuinte.text(campos[i]) != m_inicio[i])
            return true;
    return false;
}

// ---- buttons -------------------------------------------------------------------

void TfrmCadEmpresa::recusar(const ConferenciaEmpresa::Recusa &recusa)
{
    // recusar never returns: after showing the message and moving the focus it throws Abort. The
    // lines after each call to it run only when nothing was refused.
    Msg::show(recusa.texto);
    caixaDo(recusa.campo)->setFocus();
    throw Abort();
}

QWidget *TfrmCadEmpresa::caixaDo(ConferenciaEmpresa::Campo campo) const
{
    using Campo = ConferenciaEmpresa::Campo;
    switch (campo) {
    case Campo::CnpjCpf: return m_ui->edtCpfCnpj;
    case Campo::Tipo: return m_ui->cbTipoEmpresa;
    case Campo::Situacao: return m_ui->cbSituacao;
    case Campo::Atividade: return m_ui->edtAtividade;
    case Campo::Telefone: return m_ui->edtTelefone;
    case Campo::Cep: return m_ui->edtCep;
    }
    // This is the fallback for any value outside the cases above: the CPF/CNPJ box.
    return m_ui->edtCpfCnpj;
}

void TfrmCadEmpresa::btnConfirmarClick()
{
    // Outside edit or insert mode the button does nothing.
    if (!zqContribuinte.isEditing())
        return;
    // The stripped names are written into the row before any check, so they stay there even when a
    // check or the question below aborts.
    zqContribuinte.setValue(kRazao, semPontuacaoDoNome(zqContribuinte.text(kRazao)));
    zqContribuinte.setValue(kFantasia, semPontuacaoDoNome(zqContribuinte.text(kFantasia)));

    // The activity is read from the box, because its description lives in zqAtividade and not in
    // the row.
    const ConferenciaEmpresa::Dados dados = {
        zqContribuinte.text(kCnpjCpf),
        zqContribuinte.text(QStringLiteral("tipoEmpresa")),
        zqContribuinte.text(QStringLiteral("situacao")),
        m_ui->edtAtividade->text(),
        zqContribuinte.text(QStringLiteral("CLIENTE_TEL_CONTATO")),
        zqContribuinte.text(QStringLiteral("CLIENTE_CEP")),
    };
    // The register checks run first. The digit checks come after the neighbourhood and activity
    // numbers are copied in, so a digit refusal leaves those numbers set in the unposted row.
    if (const auto recusa = ConferenciaEmpresa::conferirCadastro(dados))
        recusar(*recusa);
    // This fills the date again for a row whose date was emptied in the box.
    if (zqContribuinte.isNull(kDataCadastro))
        zqContribuinte.setValue(kDataCadastro, Clock::instance().today());

    // Answering no aborts, and the row stays in edit or insert mode.
    if (!Msg::ask(Textos::kAlterarSituacao))
        throw Abort();

    // What the neighbourhood box shows is what is saved: a lookup closed
    // without a choice (Esc on an empty list) leaves the establishment without
    // a neighbourhood. Untouched, a row whose neighbourhood is not loaded
    // keeps its number.
    if (zqBairro.isActive() && zqBairro.recNo() >= 0)
        zqContribuinte.setValue(QStringLiteral("BAI_NU_SEQUENCIAL"),
                                zqBairro.value(QStringLiteral("BAI_NU_SEQUENCIAL")));
    else if (m_bairroDoLookup)
        zqContribuinte.setValue(QStringLiteral("BAI_NU_SEQUENCIAL"), QVariant());
    // The activity number is copied only when zqAtividade has a current row. Otherwise
    // ATIVID_CODIGO is left as it is; it is never cleared the way the neighbourhood can be.
    if (zqAtividade.isActive() && zqAtividade.recNo() >= 0)
        zqContribuinte.setValue(QStringLiteral("ATIVID_CODIGO"),
                                zqAtividade.value(QStringLiteral("ATIVID_CODIGO")));

    if (const auto recusa = ConferenciaEmpresa::conferirDigitos(dados))
        recusar(*recusa);

    // The row is posted before the window accepts, so a failing post leaves the window open.
    zqContribuinte.post();
    zqBairro.close();
    zqCidade.close();
    accept();
}

// A new row; the row being edited is saved first, as it is, when the
// operator changed it, and dropped otherwise.
void TfrmCadEmpresa::btnNovoCadastroClick()
{
    // The lookup queries are closed first so that the new row starts with empty neighbourhood and
    // activity boxes.
    zqAtividade.close();
    zqBairro.close();
    if (zqContribuinte.isEditing()) {
        // An untouched insert is dropped instead of posted, so pressing the button twice leaves no
        // blank row behind.
        if (alterado())
            zqContribuinte.post();
        else
            zqContribuinte.cancel();
    }
    // The query is still open here, so iniciarNovo inserts on the current result without reopening
    // it.
    iniciarNovo();
    m_ui->edtCpfCnpj->setFocus();
}

void TfrmCadEmpresa::btnRemoverClick()
{
    // Without an open row carrying a CLIENTE_CODIGO there is nothing to look up or remove.
    if (!zqContribuinte.isActive() || zqContribuinte.isNull(kCodigo))
        return;
    if (!Msg::ask(Textos::kRemoverCadastro))
        return;
    Query servicos;
    // The parameter named :nome receives the client's code.
    servicos.setSql(QStringLiteral("select * from servico_vw where codCliente = :nome"));
    servicos.setParam(QStringLiteral("nome"), zqContribuinte.value(kCodigo));
    servicos.open();
    // Any service listed for this code blocks the removal, and the window stays open.
    if (!servicos.isEmpty()) {
        Msg::show(Textos::kTemServicos);
        return;
    }
    zqContribuinte.remove();
    zqBairro.close();
    zqCidade.close();
    accept();
}

void TfrmCadEmpresa::btnCancelarClick()
{
    // The row leaves edit or insert mode before the window closes, so it never closes with the row
    // still open for change.
    zqContribuinte.cancel();
    reject();
}

// ---- boxes ---------------------------------------------------------------------

void TfrmCadEmpresa::edtCepExit()
{
    // Only a warning appears, and leaving the box is not prevented. Seven digits such as
    // "1234567", or an empty box, both warn.
    if (m_ui->edtCep->text().size() != 8)
        Msg::warning(Textos::kCepCaption, Textos::kCepInvalido);
}

void TfrmCadEmpresa::edtRazaoSocialExit()
{
    // Outside edit mode the row is not written.
    if (!zqContribuinte.isEditing())
        return;
    const QString limpo = semPontuacaoDoNome(m_ui->edtRazaoSocial->text());
    // The row is written only when stripping changed the text, so a clean name leaves the row
    // untouched.
    if (limpo != m_ui->edtRazaoSocial->text())
        zqContribuinte.setValue(kRazao, limpo);
}

void TfrmCadEmpresa::edtRuaKeyPress()
{
    // The choice comes back through the kEditCli write-backs registered in ligarCampos.
    abrirLocaliza<TfrmLocalizaRua>(this, CallerTag::kEditCli);
}

void TfrmCadEmpresa::edtBairroKeyPress()
{
    abrirLocaliza<TfrmLocalizaBairro>(this, CallerTag::kEditCli);
}

void TfrmCadEmpresa::edtAtividadeKeyPress()
{
    abrirLocaliza<TfrmLocalizaAtividade>(this, CallerTag::kEditCli);
}
