/*
 * The service window: it edits one establishment row and one service row, and lookup queries
 * supply the neighbourhood, activity, town, inspector and status shown beside them. The
 * constructor binds the boxes to row fields and hooks the rows' events, so that inserting,
 * entering edit mode and posting fill in the defaults, the footer and the user stamps. The rows'
 * edit state then decides which buttons and panels are enabled. A caller prepares the rows through
 * novoServico() or abrirServico() (then optionally renovar()) before the window is shown.
 * Confirming hands both rows and what the boxes show to ConfirmaServico, which checks and saves
 * them together; the fee is worked out here from the status, the exemption box, the area and the
 * activity's risk group.
 */
#include "services/unitCadServico.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "common/dinheiro.h"
#include "common/regional.h"
#include "common/taxa.h"
#include "forms/callertag.h"
#include "forms/criterios.h"
#include "forms/textos.h"
#include "reports/catalogue.h"
#include "services/confirmaservico.h"
#include "services/unitExisgencias.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"
#include "ui/textboxes.h"
#include "ui_unitCadServico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// cliente
const QString kRazao = QStringLiteral("CLIENTE_RAZAO_SOCIAL");
const QString kFantasia = QStringLiteral("CLIENTE_FANTASIA");
const QString kCnpjCpf = QStringLiteral("CLIENTE_CNPJ_CPF");
const QString kDataCadastro = QStringLiteral("CLIENTE_DATA_CADASTRO");
const QString kAreaCliente = QStringLiteral("CLIENTE_AREA");
// servico
const QString kCodigoServico = QStringLiteral("SERVICO_CODIGO");
const QString kArea = QStringLiteral("SERVICO_AREA");
const QString kValor = QStringLiteral("SERVICO_VALOR");
const QString kDataGerada = QStringLiteral("SERVICO_DATA_GERADA");
const QString kEndereco = QStringLiteral("endereco");
const QString kNomeLocal = QStringLiteral("nomeLocal");
const QString kContato = QStringLiteral("contatoVistoria");
const QString kRodape = QStringLiteral("rodape");
const QString kBarrasTpi = QStringLiteral("barrasTpi");

// The status text that dbStatusServicoExit() compares against the status box.
const QString kCertificacaoPrevia = QStringLiteral("CERTIFICACAO PREVIA");
// The status a renewal starts in.
constexpr int kSituacaoRenovacao = 2;
// The certificate is valid this long when the service has no date of its own.
constexpr int kDiasValidade = 30;
// First year of the year list (two digits).
constexpr int kPrimeiroAno = 13;

const QString kEmAberto = Textos::kEmpresaEmAberto;
const QString kRemover = QStringLiteral("Deseja memso remover?");
const QString kContatoDaEmpresa = QStringLiteral("O Contato é o mesmo da empresa?");
// Shown by BitBtn6Click() when the service has no stored code yet.
const QString kConfirmeAntes = QStringLiteral("Confirme o serviço antes de lançar as exigências.");
// Shown by novoServico() when the establishment code finds no row.
const QString kEmpresaNaoCadastrada = QStringLiteral(
    "A empresa escolhida não está no cadastro de empresas: escolha na lista outra empresa para o novo serviço.");

} // namespace

// The footer the service's rodape field gets on every insert, and whenever the service enters edit
// mode with an empty footer.
QString TfrmCadServico::rodapePadrao()
{
    return QStringLiteral("Retirar TAXA TPI  no site ") + Taxa::kPortalTpi
        + QStringLiteral("  ou no PRONTO-JA");
}

// The queries get their SQL before the boxes are bound to them. The two state calls then set the
// buttons and panels for rows that are not editing yet, because no stateChanged has fired at that
// point.
TfrmCadServico::TfrmCadServico(QWidget *parent)
    : Janela(parent), rdsServicoUnico(Reports::Connection::kServicoUnico, zqServico),
      m_ui(std::make_unique<Ui::TfrmCadServico>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    prepararData(m_ui->dtDataVencimento);
    // The closing guard applies only while the service row is being edited, and kEmAberto is its
    // text.
    guardarFechamento([this] { return zqCadServico.isEditing(); }, kEmAberto);
    montarConsultas();
    prepararCaixas();
    ligarEmpresa();
    ligarServico();
    ligarRegras();
    estadoEmpresa();
    estadoServico();
    ligarSinais();
}

TfrmCadServico::~TfrmCadServico() = default;

// Each per-record query starts on a statement that returns no rows, so opening it before a real
// statement is set gives an empty result. The neighbourhood, town, inspector and status lists get
// their whole table in display order. They are opened later, by the openers and by showEvent().
void TfrmCadServico::montarConsultas()
{
    zqCadContribuinte.setObjectName(QStringLiteral("zqCadContribuinte"));
    zqCadContribuinte.setSql(QStringLiteral("select * from cliente  where 1 = 3"));
    zqCadServico.setObjectName(QStringLiteral("zqCadServico"));
    zqCadServico.setSql(QStringLiteral("select * from servico   where 1 = 3"));
    zqAtividade.setObjectName(QStringLiteral("zqAtividade"));
    zqAtividade.setSql(QStringLiteral("select * from atividade where 1 = 3"));
    zqBairro2.setObjectName(QStringLiteral("zqBairro2"));
    zqBairro2.addSql(QStringLiteral("select * from bairros"));
    zqBairro2.addSql(QStringLiteral("order by BAI_NO"));
    zqMunicipio2.setObjectName(QStringLiteral("zqMunicipio2"));
    zqMunicipio2.addSql(QStringLiteral("select * from localidade"));
    zqMunicipio2.addSql(QStringLiteral("order by LOC_NO"));
    zqVistoriador.setObjectName(QStringLiteral("zqVistoriador"));
    zqVistoriador.addSql(QStringLiteral("select * from usuario_vw"));
    zqVistoriador.addSql(QStringLiteral("order by USUARIO_GUERRA"));
    zqSituacao.setObjectName(QStringLiteral("zqSituacao"));
    zqSituacao.addSql(QStringLiteral("select * from situacao"));
    zqSituacao.addSql(QStringLiteral("order by SITUACAO_DESCRICAO"));
    zqBoleto.setObjectName(QStringLiteral("zqBoleto"));
    zqBoleto.setSql(QStringLiteral("select * from servico_boleto   where 1 = 3"));
    zqServico.setObjectName(QStringLiteral("zqServico"));
    zqServico.setSql(QStringLiteral("select * from servico_vw  where 1 = 3"));
}

// Typing rules, the fixed lists, and the mandatory boxes in yellow.
void TfrmCadServico::prepararCaixas()
{
    for (QLineEdit *box : {m_ui->dbRazaoSocial, m_ui->dbFantasia, m_ui->dbRua, m_ui->dbNumeroEnd,
                           m_ui->dbBairroCadastro, m_ui->DBEdit9, m_ui->dbTelefone, m_ui->dbAtividade,
                           m_ui->DBEdit7, m_ui->dbEnderecoVisotria, m_ui->dbContatoVistoria})
        makeUpperCase(box);
    makeDigitsOnly(m_ui->dbCnpj);
    makeDigitsOnly(m_ui->dbCep);
    makeDigitsAndComma(m_ui->dbArea);
    // Sorts a copy, so Textos::kSituacoes itself keeps its order.
    QStringList situacoes = Textos::kSituacoes;
    situacoes.sort();
    m_ui->dbSituaciao->addItems(situacoes);
    m_ui->dbTipoEmpresa->addItems({Textos::kPessoaFisica, Textos::kPessoaJuridica});
    // Two-digit years from 13; the insert rule takes the box's last item as a new service's year.
    Escolhas::anosDoisDigitos(m_ui->cbbano, kPrimeiroAno);
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_ui->dbCnpj, m_ui->dbTelefone, m_ui->dbAtividade, m_ui->dbSituaciao, m_ui->dbTipoEmpresa,
             m_ui->dbNomeLocal, m_ui->dbContatoVistoria, m_ui->dbVistoriador, m_ui->dbSiapi, m_ui->cbbano,
             m_ui->dbStatusServico})
        destacarObrigatorio(w);
}

// The establishment's boxes on its row; street, neighbourhood and activity
// come from the lookups.
void TfrmCadServico::ligarEmpresa()
{
    Bind::lineEdit(m_ui->dbCnpj, &zqCadContribuinte, kCnpjCpf);
    Bind::lineEdit(m_ui->dbRazaoSocial, &zqCadContribuinte, kRazao);
    Bind::dateBox(m_ui->dbDataCadastro, &zqCadContribuinte, kDataCadastro);
    Bind::lineEdit(m_ui->dbFantasia, &zqCadContribuinte, kFantasia);
    Bind::lineEdit(m_ui->dbCep, &zqCadContribuinte, QStringLiteral("CLIENTE_CEP"));
    Bind::lineEdit(m_ui->dbRua, &zqCadContribuinte, QStringLiteral("CLIENTE_RUA"));
    Bind::lineEdit(m_ui->dbNumeroEnd, &zqCadContribuinte, QStringLiteral("CLIENTE_NUMERO_END"));
    // Bound to the neighbourhood query, not to the establishment, so the name shown is the loaded
    // neighbourhood's. Its number reaches the establishment row only through
    // entradaDaConfirmacao() and ConfirmaServico, and the activity box works the same way.
    Bind::lineEdit(m_ui->dbBairroCadastro, &zqBairro2, QStringLiteral("BAI_NO"));
    Bind::lookupCombo(m_ui->dbMunicipio, &zqCadContribuinte, QStringLiteral("LOC_NU_SEQUENCIAL"),
                      &zqMunicipio2, QStringLiteral("LOC_NU_SEQUENCIAL"), QStringLiteral("LOC_NO"));
    Bind::lineEdit(m_ui->DBEdit9, &zqCadContribuinte, QStringLiteral("CLIENTE_COMPLEM"));
    Bind::lineEdit(m_ui->dbTelefone, &zqCadContribuinte, QStringLiteral("CLIENTE_TEL_CONTATO"));
    Bind::lineEdit(m_ui->dbAtividade, &zqAtividade, QStringLiteral("ATIVID_DESCRICAO"));
    Bind::lineEdit(m_ui->DBEdit8, &zqCadContribuinte, QStringLiteral("cnai"));
    Bind::lineEdit(m_ui->DBEdit7, &zqCadContribuinte, QStringLiteral("CLIENTE_MAIL"));
    Bind::comboBox(m_ui->dbSituaciao, &zqCadContribuinte, QStringLiteral("situacao"));
    Bind::checkBox(m_ui->ckIsento, &zqCadContribuinte, QStringLiteral("isento"));
    Bind::comboBox(m_ui->dbTipoEmpresa, &zqCadContribuinte, QStringLiteral("tipoEmpresa"));
    Bind::dateBox(m_ui->DBEdit4, &zqCadContribuinte, QStringLiteral("dataAbertura"));

    // Builds one opener per lookup window. Each opener passes CallerTag::kEditServ, the tag the
    // write-backs below are registered for.
    const auto lookup = [this](const QString &janela) {
        return [this, janela] { Navegacao::abrir(janela, this, {{Navegacao::kTag, CallerTag::kEditServ}}); };
    };
    openOnAnyKey(m_ui->dbRua, lookup(Navegacao::kLocalizaRua));
    openOnAnyKey(m_ui->dbBairroCadastro, lookup(Navegacao::kLocalizaBairro));
    openOnAnyKey(m_ui->dbAtividade, lookup(Navegacao::kLocalizaAtividade));
    // A picked street is written as text into the establishment row. A picked neighbourhood or
    // activity instead reloads its lookup query, which the bound box and entradaDaConfirmacao()
    // then read.
    WriteBack::add(this, Lookup::Rua, CallerTag::kEditServ,
                   WriteBack::setText(&zqCadContribuinte, QStringLiteral("CLIENTE_RUA")));
    WriteBack::add(this, Lookup::Bairro, CallerTag::kEditServ, WriteBack::reloadBairro(&zqBairro2));
    WriteBack::add(this, Lookup::Atividade, CallerTag::kEditServ, WriteBack::reloadAtividade(&zqAtividade));
}

// The service's boxes on its row.
void TfrmCadServico::ligarServico()
{
    Bind::lineEdit(m_ui->dbEnderecoVisotria, &zqCadServico, kEndereco);
    Bind::lineEdit(m_ui->dbNomeLocal, &zqCadServico, kNomeLocal);
    Bind::lineEdit(m_ui->dbContatoVistoria, &zqCadServico, kContato);
    Bind::lookupCombo(m_ui->dbVistoriador, &zqCadServico, QStringLiteral("USUARIO_CODIGO"), &zqVistoriador,
                      QStringLiteral("USUARIO_CODIGO"), QStringLiteral("USUARIO_GUERRA"));
    Bind::lineEdit(m_ui->dbArea, &zqCadServico, kArea);
    // SERVICO_VALOR is also written by btnCalcTaxaClick(), isentar() and ConfirmaServico, so the
    // box always shows the latest fee text.
    Bind::lineEdit(m_ui->dbValorTaxa, &zqCadServico, kValor);
    Bind::lineEdit(m_ui->dbSiapi, &zqCadServico, QStringLiteral("SERVICO_SIAPI"));
    Bind::comboBox(m_ui->cbbano, &zqCadServico, QStringLiteral("ano"));
    Bind::lookupCombo(m_ui->dbStatusServico, &zqCadServico, QStringLiteral("SITUACAO_CODIGO"), &zqSituacao,
                      QStringLiteral("SITUACAO_CODIGO"), QStringLiteral("SITUACAO_DESCRICAO"));
    Bind::memo(m_ui->dbObservacao, &zqCadServico, QStringLiteral("observacao"));
    // This box shows barrasTpi, not the rodape field that the footer rules fill.
    Bind::lineEdit(m_ui->dbRodape, &zqCadServico, kBarrasTpi);
    Bind::numberEdit(m_ui->DBEdit2, &zqCadServico, QStringLiteral("valorTpi"));
    Bind::dateBox(m_ui->DBEdit3, &zqCadServico, QStringLiteral("vencimentoTpi"));
    Bind::lineEdit(m_ui->dbUsuario, &zqCadServico, QStringLiteral("usuario"));
    // Shows usuarioAlt, the stamp that onBeforePost writes on every save. ConfirmaServico compares
    // this stamp when a commit's outcome is lost.
    Bind::lineEdit(m_ui->DBEdit1, &zqCadServico, QStringLiteral("usuarioAlt"));
    Bind::checkBox(m_ui->ckRi, &zqCadServico, QStringLiteral("impresso"));
    Bind::checkBox(m_ui->DBCheckBox4, &zqCadServico, QStringLiteral("taxaVistoria"));
}

// The rules of the two rows: the establishment's references, the footer
// and the defaults of a new service, the stamp of every save.
void TfrmCadServico::ligarRegras()
{
    // Every time the establishment row opens, the activity and neighbourhood queries are loaded
    // for it.
    zqCadContribuinte.onAfterOpen([this] { carregarReferencias(zqCadContribuinte, zqAtividade, zqBairro2); });
    connect(&zqCadContribuinte, &Query::stateChanged, this, [this] { estadoEmpresa(); });
    connect(&zqCadServico, &Query::stateChanged, this, [this](Query::State state) {
        // guarded() reports a failure in this handler instead of letting it leave the signal.
        guarded([this, state] {
            // Entering edit mode gives a service without footer the standard one.
            if (state == Query::State::Edit && zqCadServico.text(kRodape).isEmpty())
                zqCadServico.setValue(kRodape, rodapePadrao());
            estadoServico();
        });
    });
    // Defaults of a new service row, set right after insert(). The area is copied from the
    // establishment when none is typed, followed by the creation moment, the creator's stamp, the
    // last year in the year box and the standard footer.
    zqCadServico.onAfterInsert([this] {
        if (zqCadServico.text(kArea).isEmpty() && zqCadContribuinte.isActive())
            zqCadServico.setValue(kArea, zqCadContribuinte.value(kAreaCliente));
        zqCadServico.setValue(kDataGerada, Clock::instance().now());
        zqCadServico.setValue(QStringLiteral("usuario"), carimbo());
        zqCadServico.setValue(QStringLiteral("ano"), m_ui->cbbano->itemText(m_ui->cbbano->count() - 1));
        zqCadServico.setValue(kRodape, rodapePadrao());
        // Every new service, "Novo Cadastro"'s too, is valid for 30 days and
        // has its fee box open, whatever the service shown before had.
        m_ui->dtDataVencimento->setDate(Clock::instance().today().addDays(kDiasValidade));
        // Undoes an earlier isentar(), which disables this box.
        m_ui->dbValorTaxa->setEnabled(true);
    });
    // Every post of the service row stamps usuarioAlt, including the post inside ConfirmaServico's
    // transaction. ConfirmaServico::gravadoEm() reads this stamp back to decide whether a commit
    // whose answer was lost went through.
    zqCadServico.onBeforePost([this] { zqCadServico.setValue(QStringLiteral("usuarioAlt"), carimbo()); });
}

void TfrmCadServico::ligarSinais()
{
    onSignal(m_ui->btnNovo, &QPushButton::clicked, this, &TfrmCadServico::btnNovoClick);
    onSignal(m_ui->btnRemover, &QPushButton::clicked, this, &TfrmCadServico::btnRemoverClick);
    onSignal(m_ui->btnConfirmar, &QPushButton::clicked, this, &TfrmCadServico::btnConfirmarClick);
    onSignal(m_ui->BitBtn1, &QPushButton::clicked, this, &TfrmCadServico::BitBtn1Click);
    onSignal(m_ui->btnProvisorio, &QPushButton::clicked, this, &TfrmCadServico::btnProvisorioClick);
    onSignal(m_ui->btnBoleto, &QPushButton::clicked, this, &TfrmCadServico::btnBoletoClick);
    onSignal(m_ui->BitBtn5, &QPushButton::clicked, this, &TfrmCadServico::BitBtn5Click);
    onSignal(m_ui->BitBtn6, &QPushButton::clicked, this, &TfrmCadServico::BitBtn6Click);
    onSignal(m_ui->BitBtn4, &QPushButton::clicked, this, &TfrmCadServico::BitBtn4Click);
    // Runs the same import that a press in the empty address or local name box runs.
    onSignal(m_ui->btnImportEndereco, &QPushButton::clicked, this, &TfrmCadServico::loc);
    onSignal(m_ui->btnCalcTaxa, &QPushButton::clicked, this, &TfrmCadServico::btnCalcTaxaClick);
    onSignal(m_ui->ckIsento, &QCheckBox::clicked, this, &TfrmCadServico::ckIsentoClick);
    // Leaving the area box and entering the fee box both work the fee out again. This refills a
    // fee that was emptied by a press on the status box.
    onLeave(m_ui->dbArea, [this] { btnCalcTaxaClick(); });
    // Pressing the status box empties the fee. Leaving it marks a CERTIFICACAO PREVIA service as
    // printed.
    onLeave(m_ui->dbStatusServico, [this] { dbStatusServicoExit(); });
    onPress(m_ui->dbStatusServico, [this] { dbStatusServicoClick(); });
    onEnter(m_ui->dbValorTaxa, [this] { btnCalcTaxaClick(); });
    onEnter(m_ui->dbContatoVistoria, [this] { dbContatoVistoriaEnter(); });
    // A click in the empty address or local name imports the address.
    for (QLineEdit *box : {m_ui->dbEnderecoVisotria, m_ui->dbNomeLocal})
        onPress(box, [this, box] {
            // Only a press in an empty box imports. loc() then always rewrites the address, but it
            // fills the local name only when that name is empty.
            if (box->text().isEmpty())
                loc();
        });
}

// ---- opening ------------------------------------------------------------------------------

// An establishment that is not registered gets no new service: the
// operator is told at once, not at the confirmation.
void TfrmCadServico::novoServico(int codCliente)
{
    // The establishment is loaded by its code and refused before anything else is opened or
    // inserted, so an unknown code leaves the service row as it was.
    zqCadContribuinte.clearSql();
    zqCadContribuinte.addSql(QStringLiteral("select * from cliente where CLIENTE_CODIGO = :cnp"));
    zqCadContribuinte.setParam(QStringLiteral("cnp"), codCliente);
    zqCadContribuinte.open();
    if (zqCadContribuinte.isEmpty()) {
        zqCadContribuinte.close();
        Msg::show(kEmpresaNaoCadastrada);
        throw Abort();
    }
    zqMunicipio2.open();
    zqVistoriador.open();
    // The service row is reopened on the empty statement and a new row is inserted. The insert
    // fires the defaults: the area from this establishment, the stamps, the year, the footer and
    // the validity date.
    zqCadServico.close();
    zqCadServico.setSql(QStringLiteral("select * from servico   where 1 = 3"));
    zqCadServico.open();
    zqCadServico.insert();
    // The establishment goes into edit mode together with the new service, because the
    // confirmation posts both rows.
    if (!zqCadContribuinte.isEmpty())
        zqCadContribuinte.edit();
}

// Copies the previous service's contact, area, local name and address and starts the service in
// status 2. setServico() drops every value while the service row is closed, so novoServico() or
// abrirServico() must run first.
void TfrmCadServico::renovar(const Renovacao &antigo)
{
    setServico(kContato, antigo.contatoVistoria);
    setServico(kArea, antigo.area);
    setServico(QStringLiteral("SITUACAO_CODIGO"), kSituacaoRenovacao);
    setServico(kNomeLocal, antigo.nomeLocal);
    setServico(kEndereco, antigo.endereco);
    // A refused or failed fee tells the operator and the window opens all the same.
    guarded([this] { btnCalcTaxaClick(); });
}

// The establishment goes into edit mode even when the service code finds nothing. In that case the
// service row stays open, empty and not editing, so Confirmar remains disabled.
void TfrmCadServico::abrirServico(int codServico, int codCliente, const QString &bairro,
                                  const QString &endereco)
{
    zqMunicipio2.open();
    // Narrows the neighbourhood query to the one name, so the bound box shows it and
    // entradaDaConfirmacao() can pass its number.
    zqBairro2.clearSql();
    zqBairro2.addSql(QStringLiteral("select * from bairros where BAI_NO = :cb"));
    zqBairro2.setParam(QStringLiteral("cb"), bairro);
    zqBairro2.open();
    zqCadContribuinte.clearSql();
    zqCadContribuinte.addSql(QStringLiteral("select * from cliente where CLIENTE_CODIGO = :cnp"));
    zqCadContribuinte.setParam(QStringLiteral("cnp"), codCliente);
    zqCadContribuinte.open();
    zqCadServico.clearSql();
    zqCadServico.addSql(QStringLiteral("select * from servico where SERVICO_CODIGO = :cnp"));
    zqCadServico.setParam(QStringLiteral("cnp"), codServico);
    zqCadServico.open();
    zqVistoriador.open();
    if (!zqCadContribuinte.isEmpty())
        zqCadContribuinte.edit();
    if (zqCadServico.isEmpty())
        return;
    zqCadServico.edit();
    // An address or area missing from the stored service is filled from the caller's address and
    // the establishment's area. These values join the pending edit and are stored only when the
    // operator confirms.
    if (zqCadServico.text(kEndereco).isEmpty())
        zqCadServico.setValue(kEndereco, endereco);
    if (zqCadServico.text(kArea).isEmpty() && !zqCadContribuinte.isEmpty())
        zqCadServico.setValue(kArea, zqCadContribuinte.value(kAreaCliente));
}

void TfrmCadServico::setVistoriadorDaLista(const QString &guerra)
{
    m_ui->DBText1->setText(guerra);
}

// Showing loads the statuses, so the status box shows its text from now on,
// and the validity date: the service's own, or 30 days from today.
void TfrmCadServico::showEvent(QShowEvent *event)
{
    Janela::showEvent(event);
    // m_mostrada limits this to the first show, so showing the window again does not reset a date
    // the operator changed.
    if (m_mostrada)
        return;
    m_mostrada = true;
    guarded([this] {
        zqSituacao.open();
        // A stored service supplies its own dataCercon. A new row, a closed query or an invalid
        // date falls back to today plus kDiasValidade days.
        const QDate cercon = zqCadServico.isActive() && zqCadServico.state() != Query::State::Insert
            ? zqCadServico.date(QStringLiteral("dataCercon"))
            : QDate();
        m_ui->dtDataVencimento->setDate(cercon.isValid() ? cercon
                                                         : Clock::instance().today().addDays(kDiasValidade));
    });
}

void TfrmCadServico::FormClose()
{
    // Only the establishment's pending edit is dropped here; the service row is left as it is.
    zqCadContribuinte.cancel();
}

// ---- state ----------------------------------------------------------------------------------

void TfrmCadServico::estadoServico()
{
    // Confirmar and the inspection panel work only while the service is being edited, and Novo
    // only while it is not. The boleto buttons also need their window to be available to this
    // user.
    const bool editando = zqCadServico.isEditing();
    m_ui->btnConfirmar->setEnabled(editando);
    m_ui->btnNovo->setEnabled(!editando);
    // The boleto of a service is issued once the service is saved.
    m_ui->btnBoleto->setEnabled(!editando && Navegacao::disponivel(Navegacao::kBoletoServico));
    m_ui->BitBtn5->setEnabled(Navegacao::disponivel(Navegacao::kPesqBoleto));
    m_ui->pVistoria->setEnabled(editando);
}

void TfrmCadServico::estadoEmpresa()
{
    m_ui->pEmpresa->setEnabled(zqCadContribuinte.isEditing());
}

// Writes one service field and enters edit mode first when needed. On a closed service row it
// silently does nothing.
void TfrmCadServico::setServico(const QString &field, const QVariant &value)
{
    if (!zqCadServico.isActive())
        return;
    if (!zqCadServico.isEditing())
        zqCadServico.edit();
    zqCadServico.setValue(field, value);
}

// Who and when: the user's name of war and the moment.
QString TfrmCadServico::carimbo() const
{
    // The stamp is the name of war, one space, then the current moment in the regional date-time
    // format. The insert rule stores it in usuario and onBeforePost stores it in usuarioAlt.
    return Session::instance().guerra() + QLatin1Char(' ')
        + Clock::instance().now().toString(Regional::kDateTimeFormat);
}

// Shows the text, puts the cursor in the box it is about, and throws Abort, so the calling method
// never continues after a refusal.
void TfrmCadServico::recusar(const QString &text, QWidget *focus)
{
    Msg::show(text);
    focus->setFocus();
    throw Abort();
}

// ---- buttons -----------------------------------------------------------------------------

// A new establishment, registered with a first service of its own: the
// confirmation saves both.
void TfrmCadServico::btnNovoClick()
{
    Session::instance().require(Session::Permission::CadServico);
    // The lookups are closed so that no earlier neighbourhood or activity is shown;
    // entradaDaConfirmacao() passes null numbers until new ones are picked. Any pending
    // establishment edit is dropped before a blank establishment row is inserted.
    zqAtividade.close();
    zqBairro2.close();
    zqCadContribuinte.cancel();
    zqCadContribuinte.clearSql();
    zqCadContribuinte.addSql(QStringLiteral("select * from cliente where 1 = 3"));
    zqCadContribuinte.open();
    zqCadContribuinte.insert();
    // The service query is reopened on the empty statement only when it is closed. When it is
    // open, insert() adds the new row to its current result.
    if (!zqCadServico.isActive()) {
        zqCadServico.setSql(QStringLiteral("select * from servico   where 1 = 3"));
        zqCadServico.open();
    }
    zqCadServico.insert();
    // Clears the inspector name that setVistoriadorDaLista() wrote.
    m_ui->DBText1->clear();
    m_ui->dbCnpj->setFocus();
}

// Deleting a service takes the same permission as in the service search.
void TfrmCadServico::btnRemoverClick()
{
    Session::instance().require(Session::Permission::RemoverServico);
    // Nothing is deleted unless the operator agrees and the row is open. An unsaved new row is
    // only cancelled. A stored row first has its pending edit cancelled, then remove() deletes it.
    // A row with a negative recNo() is left alone.
    if (Msg::ask(kRemover) && zqCadServico.isActive()) {
        if (zqCadServico.state() == Query::State::Insert) {
            zqCadServico.cancel();
        } else if (zqCadServico.recNo() >= 0) {
            zqCadServico.cancel();
            zqCadServico.remove();
        }
    }
    // The window closes whatever the answer, even when nothing was removed.
    reject();
}

// The checks and both saves are the confirmation's; the window gathers what
// it shows and points the operator at the box a refusal is about.
void TfrmCadServico::btnConfirmarClick()
{
    ConfirmaServico confirmacao(zqCadContribuinte, zqCadServico);
    // Refusals come back as values and are handled below. A DbError from the save passes on to the
    // caller, after ConfirmaServico has already put both rows back in edit mode.
    const std::optional<ConfirmaServico::Recusa> recusa = confirmacao.confirmar(entradaDaConfirmacao());
    if (!recusa)
        return;
    Msg::show(recusa->texto);
    // A refusal without a box (nothing to confirm, or no establishment) only shows its text.
    if (recusa->campo)
        caixaDa(*recusa->campo)->setFocus();
}

// Reads the boxes rather than the rows, since the checks work on what the operator sees. The
// neighbourhood and activity numbers come from the lookup queries and are null when a query is
// closed or has no current row.
ConfirmaServico::Entrada TfrmCadServico::entradaDaConfirmacao() const
{
    ConfirmaServico::Entrada e;
    e.empresa.cnpjCpf = m_ui->dbCnpj->text();
    e.empresa.tipo = m_ui->dbTipoEmpresa->currentText();
    e.empresa.situacao = m_ui->dbSituaciao->currentText();
    e.empresa.atividade = m_ui->dbAtividade->text();
    e.empresa.telefone = m_ui->dbTelefone->text();
    e.empresa.cep = m_ui->dbCep->text();
    e.razao = m_ui->dbRazaoSocial->text();
    e.fantasia = m_ui->dbFantasia->text();
    e.bairro = m_ui->dbBairroCadastro->text();
    e.codigoBairro = zqBairro2.isActive() && zqBairro2.recNo() >= 0
        ? QVariant(zqBairro2.intValue(QStringLiteral("BAI_NU_SEQUENCIAL")))
        : QVariant();
    e.codigoAtividade = zqAtividade.isActive() && zqAtividade.recNo() >= 0
        ? QVariant(zqAtividade.intValue(QStringLiteral("ATIVID_CODIGO")))
        : QVariant();
    // Separates an empty date box from a filled one, so that completar() stamps the registration
    // date only for an establishment that has none.
    e.dataCadastroVazia = m_ui->dbDataCadastro->isBlank();
    e.nomeLocal = m_ui->dbNomeLocal->text();
    e.contato = m_ui->dbContatoVistoria->text();
    e.vistoriador = m_ui->dbVistoriador->currentText();
    e.valorTaxa = m_ui->dbValorTaxa->text();
    e.siapi = m_ui->dbSiapi->text();
    e.status = m_ui->dbStatusServico->currentText();
    e.area = m_ui->dbArea->text();
    e.vencimento = m_ui->dtDataVencimento->date();
    return e;
}

QWidget *TfrmCadServico::caixaDa(ConfirmaServico::Campo campo) const
{
    using Campo = ConfirmaServico::Campo;
    switch (campo) {
    case Campo::Razao: return m_ui->dbRazaoSocial;
    case Campo::Fantasia: return m_ui->dbFantasia;
    case Campo::Bairro: return m_ui->dbBairroCadastro;
    case Campo::CnpjCpf: return m_ui->dbCnpj;
    case Campo::Tipo: return m_ui->dbTipoEmpresa;
    case Campo::Situacao: return m_ui->dbSituaciao;
    case Campo::Atividade: return m_ui->dbAtividade;
    case Campo::Telefone: return m_ui->dbTelefone;
    case Campo::Cep: return m_ui->dbCep;
    case Campo::NomeLocal: return m_ui->dbNomeLocal;
    case Campo::Contato: return m_ui->dbContatoVistoria;
    case Campo::Vistoriador: return m_ui->dbVistoriador;
    case Campo::ValorTaxa: return m_ui->dbValorTaxa;
    case Campo::Siapi: return m_ui->dbSiapi;
    case Campo::Status: return m_ui->dbStatusServico;
    }
    // Reached only for a value outside the enumeration.
    return m_ui->dbCnpj;
}

void TfrmCadServico::BitBtn1Click()
{
    // Only the service's pending edit is dropped before the window closes.
    zqCadServico.cancel();
    reject();
}

// The provisional certificate, from what the window shows now.
void TfrmCadServico::btnProvisorioClick()
{
    const QString hoje = Regional::formatDate(Clock::instance().today());
    // With no activity loaded, the activity parameter holds only the risk label, with nothing
    // before or after it.
    const QString atividade = zqAtividade.isActive() && zqAtividade.recNo() >= 0
        ? zqAtividade.text(QStringLiteral("ATIVID_DESCRICAO")) + QStringLiteral("  RISCO: ")
            + zqAtividade.text(QStringLiteral("RISCO_CODIGO"))
        : QStringLiteral("  RISCO: ");
    Shell &shell = Shell::instance();
    // Prints from the boxes and loaded rows as they are at this moment, whether they are saved or
    // not.
    Reports::printReport(
        shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kCertificadoProvisorio,
        {
            {QStringLiteral("data"), QStringLiteral("TREMONTE - QZ, ") + hoje},
            {QStringLiteral("razao"), zqCadContribuinte.text(kRazao)},
            {QStringLiteral("cnpj"), zqCadContribuinte.text(kCnpjCpf)},
            {QStringLiteral("atividade"), atividade},
            {QStringLiteral("endereco"), m_ui->dbEnderecoVisotria->text()},
            {QStringLiteral("siapi"), m_ui->dbSiapi->text()},
            {QStringLiteral("area"), m_ui->dbArea->text()},
            {QStringLiteral("dataemissao"), hoje},
            {QStringLiteral("datavalidade"), Regional::formatDate(m_ui->dtDataVencimento->date())},
            {QStringLiteral("obs"), m_ui->dbObservacao->toPlainText()},
        });
}

// The boleto of the saved service: its checks here, the panel in billing.
// The service row is read again afterwards (the issuance marks its fee).
void TfrmCadServico::btnBoletoClick()
{
    Session::instance().require(Session::Permission::CadBoleto);
    if (m_ui->ckIsento->isChecked()) {
        Msg::show(QStringLiteral("Contribuinte definido como Isento"));
        return;
    }
    // With an empty fee, each row that has data goes back into edit mode, so the operator can type
    // the fee and confirm again.
    if (m_ui->dbValorTaxa->text().isEmpty()) {
        Msg::show(QStringLiteral("Defina o valor da taxa."));
        if (!zqCadContribuinte.isEditing() && !zqCadContribuinte.isEmpty())
            zqCadContribuinte.edit();
        if (!zqCadServico.isEditing() && !zqCadServico.isEmpty())
            zqCadServico.edit();
        return;
    }
    const Query &s = zqCadServico;
    const Query &c = zqCadContribuinte;
    // The town, neighbourhood and status are passed as their boxes show them; everything else
    // comes from the rows.
    Navegacao::abrir(Navegacao::kBoletoServico, this,
                     {{kCodigoServico, s.value(kCodigoServico)},
                      {kValor, s.text(kValor)},
                      {QStringLiteral("SERVICO_SIAPI"), s.text(QStringLiteral("SERVICO_SIAPI"))},
                      {QStringLiteral("situacao"), m_ui->dbStatusServico->currentText()},
                      {QStringLiteral("codBarra"), s.text(QStringLiteral("codBarra"))},
                      {QStringLiteral("subCodBarra"), s.text(QStringLiteral("subCodBarra"))},
                      {kFantasia, c.text(kFantasia)},
                      {kRazao, c.text(kRazao)},
                      {QStringLiteral("CLIENTE_RUA"), c.text(QStringLiteral("CLIENTE_RUA"))},
                      {QStringLiteral("CLIENTE_NUMERO_END"), c.text(QStringLiteral("CLIENTE_NUMERO_END"))},
                      {QStringLiteral("bairro"), m_ui->dbBairroCadastro->text()},
                      {QStringLiteral("CLIENTE_CEP"), c.text(QStringLiteral("CLIENTE_CEP"))},
                      {QStringLiteral("cidade"), m_ui->dbMunicipio->currentText()},
                      {kCnpjCpf, c.text(kCnpjCpf)}});
    // After the billing window closes, a stored service that is not being edited is read again by
    // its code, so the window shows what the issuance wrote. A row being edited, or one without a
    // code, keeps its values.
    if (zqCadServico.isActive() && !zqCadServico.isEditing() && !zqCadServico.isNull(kCodigoServico)) {
        const QVariant codigo = zqCadServico.value(kCodigoServico);
        zqCadServico.clearSql();
        zqCadServico.addSql(QStringLiteral("select * from servico where SERVICO_CODIGO = :cnp"));
        zqCadServico.setParam(QStringLiteral("cnp"), codigo);
        zqCadServico.open();
    }
}

// The boletos of this service, the establishment's CNPJ/CPF in the search box.
void TfrmCadServico::BitBtn5Click()
{
    Navegacao::abrir(Navegacao::kPesqBoleto, this,
                     {{Navegacao::kServico, zqCadServico.value(kCodigoServico)},
                      {Navegacao::kCnpjCpf, zqCadContribuinte.text(kCnpjCpf)}});
}

// The requirements of this service. A new service has none until it is saved.
void TfrmCadServico::BitBtn6Click()
{
    if (!zqCadServico.isActive() || zqCadServico.isNull(kCodigoServico)) {
        Msg::show(kConfirmeAntes);
        return;
    }
    // This window is the parent. The service code, CNPJ/CPF, legal name and SIAPI box text
    // identify the service in the requirements window.
    auto *janela = new TfrmExisgencias(this);
    janela->abrirServico({zqCadServico.intValue(kCodigoServico), zqCadContribuinte.text(kCnpjCpf),
                          zqCadContribuinte.text(kRazao), m_ui->dbSiapi->text()});
    execModal(janela);
}

void TfrmCadServico::BitBtn4Click()
{
    reject();
}

// The inspection's address from the establishment's, and its local name
// from the trade name when it has none.
void TfrmCadServico::loc()
{
    // Joins the street, number and neighbourhood boxes with commas; for example RUA A, 10 and
    // CENTRO give "RUA A, 10, CENTRO".
    setServico(kEndereco,
               m_ui->dbRua->text() + QStringLiteral(", ") + m_ui->dbNumeroEnd->text() + QStringLiteral(", ")
                   + m_ui->dbBairroCadastro->text());
    if (m_ui->dbNomeLocal->text().isEmpty())
        setServico(kNomeLocal, m_ui->dbFantasia->text());
}

// ---- the fee ------------------------------------------------------------------------------

void TfrmCadServico::isentar()
{
    // Writes the exempt fee text and the exempt TPI footer, and locks the fee box. ConfirmaServico
    // skips the amount check for this text. ckIsentoClick(), btnCalcTaxaClick() and the insert
    // rule enable the box again.
    setServico(kValor, Taxa::kIsenta);
    setServico(kBarrasTpi, Taxa::kTpiIsenta);
    m_ui->dbValorTaxa->setEnabled(false);
}

void TfrmCadServico::btnCalcTaxaClick()
{
    Query &config = Shell::instance().zqConfiguracao();
    // The configuration is reopened on every calculation so that a changed UFIR takes effect at
    // once. When there is no configuration row, the UFIR is taken as 0.
    config.close();
    config.open();
    const double ufir = config.isEmpty() ? 0.0 : config.value(QStringLiteral("ufir")).toDouble();
    // Enabled first, so every branch except the exemption leaves the box editable.
    m_ui->dbValorTaxa->setEnabled(true);
    const QString status = m_ui->dbStatusServico->currentText();

    // The status text chooses the rule. Technical commission takes a fixed fee. Project analysis
    // sets its SIAPI and takes a fee from the area. Any other status uses the exemption box, or
    // else the area and the activity's risk group.
    if (status == Taxa::kStatusComissaoTecnica) {
        setServico(kValor, Taxa::texto(Taxa::kComissaoTecnica));
    } else if (status == Taxa::kStatusAnaliseProjeto) {
        setServico(QStringLiteral("SERVICO_SIAPI"), Taxa::kSiapiAnalise);
        if (m_ui->dbArea->text().isEmpty()) {
            // A plain return, not recusar(): an empty area here only shows the message, and the
            // current fee stays.
            Msg::show(Taxa::kDefinaAreaProjeto);
            return;
        }
        setServico(kValor, Taxa::texto(Taxa::analiseProjeto(Taxa::areaDoProjeto(m_ui->dbArea->text()))));
    } else {
        // The exemption box is read only for statuses other than the two above, so those statuses
        // keep their fee even for an exempt establishment.
        if (m_ui->ckIsento->isChecked()) {
            isentar();
            return;
        }
        // From here on, each missing input throws Abort through recusar() and leaves the fee as it
        // was. renovar() wraps this call in guarded() so that the window still opens.
        if (m_ui->dbArea->text().isEmpty())
            recusar(Taxa::kDefinaArea, m_ui->dbArea);
        // The fee follows the activity the window shows: the one the
        // confirmation will save.
        const QVariant atividade = zqAtividade.isActive() && zqAtividade.recNo() >= 0
            ? zqAtividade.value(QStringLiteral("ATIVID_CODIGO"))
            : QVariant();
        if (atividade.isNull() || atividade.toString().isEmpty())
            recusar(Taxa::kDefinaAtividade, m_ui->dbAtividade);
        // An activity without a risk group, or a code with no matching activity, gives an empty
        // text, which percentualRisco() does not accept.
        const QString risco = riscoDaAtividade(atividade);
        // A group other than 1 to 4 has no percentage: refused as a missing one.
        const std::optional<int> percentual = Taxa::percentualRisco(risco);
        if (!percentual)
            recusar(Taxa::kSemGrupoRisco, m_ui->dbAtividade);
        // The area is converted for the risk rule, multiplied out with the group's percentage and
        // the UFIR, and then turned into money. No value means the result cannot be held as money.
        const auto taxa
            = Dinheiro::deReais(Taxa::porRisco(Taxa::areaDoRisco(m_ui->dbArea->text()), *percentual, ufir));
        if (!taxa)
            recusar(QStringLiteral("A área informada dá uma taxa fora do alcance. Confira a área."),
                    m_ui->dbArea);
        // The fee is also stored on the establishment, which enters edit mode only when it has a
        // row or is being inserted.
        if (zqCadContribuinte.isActive() && (zqCadContribuinte.isEditing() || !zqCadContribuinte.isEmpty())) {
            if (!zqCadContribuinte.isEditing())
                zqCadContribuinte.edit();
            // The stored fee is the one shown: rounded to cents.
            zqCadContribuinte.setValue(QStringLiteral("valorTaxa"), taxa->paraBanco());
        }
        setServico(kValor, taxa->texto());
    }
}

// The risk group of activity `codigo`; empty when it has none (or there is
// no such activity).
QString TfrmCadServico::riscoDaAtividade(const QVariant &codigo)
{
    // A query of its own, so the lookup never moves the window's activity query off its current
    // row.
    Query atividade;
    atividade.setSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = :cnp"));
    atividade.setParam(QStringLiteral("cnp"), codigo);
    atividade.open();
    return atividade.isEmpty() ? QString() : atividade.text(QStringLiteral("RISCO_CODIGO"));
}

void TfrmCadServico::ckIsentoClick()
{
    // Unchecking only enables the box again. The exempt fee text stays until the fee is worked out
    // again, by leaving the area box or entering the fee box.
    m_ui->dbValorTaxa->setEnabled(true);
    if (m_ui->ckIsento->isChecked())
        isentar();
}

// ---- boxes ------------------------------------------------------------------------------------

void TfrmCadServico::dbContatoVistoriaEnter()
{
    // Offers the establishment's telephone as the contact only while editing and only when the
    // contact box is empty, asking again on each entry into the box.
    if (!m_ui->dbContatoVistoria->text().isEmpty() || !zqCadServico.isEditing())
        return;
    if (Msg::ask(kContatoDaEmpresa))
        setServico(kContato, m_ui->dbTelefone->text());
}

// Picking a status empties the fee, so that entering the fee box works it
// out for the new status.
void TfrmCadServico::dbStatusServicoClick()
{
    if (zqCadServico.isEditing())
        setServico(kValor, QString());
}

void TfrmCadServico::dbStatusServicoExit()
{
    // A CERTIFICACAO PREVIA service gets impresso set to S, the field the ckRi box shows.
    if (m_ui->dbStatusServico->currentText() == kCertificacaoPrevia && zqCadServico.isEditing())
        setServico(QStringLiteral("impresso"), QStringLiteral("S"));
}
