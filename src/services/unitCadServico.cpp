#include "services/unitCadServico.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "common/dinheiro.h"
#include "common/regional.h"
#include "common/taxa.h"
#include "db/transacao.h"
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
#include "ui/formgrid.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// cliente
const QString kCodigoCliente = QStringLiteral("CLIENTE_CODIGO");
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
const QString kConfirmeAntes = QStringLiteral("Confirme o serviço antes de lançar as exigências.");
const QString kEmpresaNaoCadastrada = QStringLiteral(
    "A empresa escolhida não está no cadastro de empresas: escolha na lista outra empresa para o novo serviço.");

QLineEdit *caixa(const QString &name, int maxLength, QWidget *parent, bool maiusculas = true)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (maiusculas)
        makeUpperCase(e);
    return e;
}

DateBox *caixaDeData(const QString &name, QWidget *parent)
{
    auto *box = new DateBox(parent);
    box->setObjectName(name);
    return box;
}

// Mandatory boxes are drawn yellow.
void obrigatorio(QWidget *w)
{
    destacarObrigatorio(w);
}

} // namespace

QString TfrmCadServico::rodapePadrao()
{
    return QStringLiteral("Retirar TAXA TPI  no site ") + Taxa::kPortalTpi
        + QStringLiteral("  ou no PRONTO-JA");
}

TfrmCadServico::TfrmCadServico(QWidget *parent)
    : Janela(parent), rdsServicoUnico(Reports::Connection::kServicoUnico, zqServico)
{
    setObjectName(QStringLiteral("frmCadServico"));
    setWindowTitle(QStringLiteral("Cadastro Serviço"));
    guardarFechamento([this] { return zqCadServico.isEditing(); }, kEmAberto);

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

    // ---- establishment ------------------------------------------------------------
    pEmpresa = new QGroupBox(QStringLiteral("INFORMAÇÕES DA EMPRESA"), this);
    pEmpresa->setObjectName(QStringLiteral("pEmpresa"));
    dbCnpj = caixa(QStringLiteral("dbCnpj"), 14, pEmpresa);
    makeDigitsOnly(dbCnpj);
    dbRazaoSocial = caixa(QStringLiteral("dbRazaoSocial"), 200, pEmpresa);
    dbDataCadastro = caixaDeData(QStringLiteral("dbDataCadastro"), pEmpresa);
    dbFantasia = caixa(QStringLiteral("dbFantasia"), 100, pEmpresa);
    dbCep = caixa(QStringLiteral("dbCep"), 8, pEmpresa, false);
    makeDigitsOnly(dbCep);
    dbRua = caixa(QStringLiteral("dbRua"), 255, pEmpresa);
    dbRua->setReadOnly(true);
    dbNumeroEnd = caixa(QStringLiteral("dbNumeroEnd"), 20, pEmpresa);
    dbBairroCadastro = caixa(QStringLiteral("dbBairroCadastro"), 72, pEmpresa);
    dbBairroCadastro->setReadOnly(true);
    dbMunicipio = makeCombo(QStringLiteral("dbMunicipio"), pEmpresa);
    DBEdit9 = caixa(QStringLiteral("DBEdit9"), 40, pEmpresa);
    dbTelefone = caixa(QStringLiteral("dbTelefone"), 60, pEmpresa);
    dbAtividade = caixa(QStringLiteral("dbAtividade"), 200, pEmpresa);
    dbAtividade->setReadOnly(true);
    DBEdit8 = caixa(QStringLiteral("DBEdit8"), 300, pEmpresa, false);
    DBEdit7 = caixa(QStringLiteral("DBEdit7"), 100, pEmpresa);
    dbSituaciao = makeCombo(QStringLiteral("dbSituaciao"), pEmpresa);
    QStringList situacoes = Textos::kSituacoes;
    situacoes.sort();
    dbSituaciao->addItems(situacoes);
    ckIsento = makeCheck(QStringLiteral("Isenta"), QStringLiteral("ckIsento"), pEmpresa);
    dbTipoEmpresa = makeCombo(QStringLiteral("dbTipoEmpresa"), pEmpresa);
    dbTipoEmpresa->addItems({Textos::kPessoaFisica, Textos::kPessoaJuridica});
    DBEdit4 = caixaDeData(QStringLiteral("DBEdit4"), pEmpresa);
    for (QWidget *w : {static_cast<QWidget *>(dbCnpj), static_cast<QWidget *>(dbTelefone),
                       static_cast<QWidget *>(dbAtividade), static_cast<QWidget *>(dbSituaciao),
                       static_cast<QWidget *>(dbTipoEmpresa)})
        obrigatorio(w);

    Bind::lineEdit(dbCnpj, &zqCadContribuinte, kCnpjCpf);
    Bind::lineEdit(dbRazaoSocial, &zqCadContribuinte, kRazao);
    Bind::dateBox(dbDataCadastro, &zqCadContribuinte, kDataCadastro);
    Bind::lineEdit(dbFantasia, &zqCadContribuinte, kFantasia);
    Bind::lineEdit(dbCep, &zqCadContribuinte, QStringLiteral("CLIENTE_CEP"));
    Bind::lineEdit(dbRua, &zqCadContribuinte, QStringLiteral("CLIENTE_RUA"));
    Bind::lineEdit(dbNumeroEnd, &zqCadContribuinte, QStringLiteral("CLIENTE_NUMERO_END"));
    Bind::lineEdit(dbBairroCadastro, &zqBairro2, QStringLiteral("BAI_NO"));
    Bind::lookupCombo(dbMunicipio, &zqCadContribuinte, QStringLiteral("LOC_NU_SEQUENCIAL"), &zqMunicipio2,
                      QStringLiteral("LOC_NU_SEQUENCIAL"), QStringLiteral("LOC_NO"));
    Bind::lineEdit(DBEdit9, &zqCadContribuinte, QStringLiteral("CLIENTE_COMPLEM"));
    Bind::lineEdit(dbTelefone, &zqCadContribuinte, QStringLiteral("CLIENTE_TEL_CONTATO"));
    Bind::lineEdit(dbAtividade, &zqAtividade, QStringLiteral("ATIVID_DESCRICAO"));
    Bind::lineEdit(DBEdit8, &zqCadContribuinte, QStringLiteral("cnai"));
    Bind::lineEdit(DBEdit7, &zqCadContribuinte, QStringLiteral("CLIENTE_MAIL"));
    Bind::comboBox(dbSituaciao, &zqCadContribuinte, QStringLiteral("situacao"));
    Bind::checkBox(ckIsento, &zqCadContribuinte, QStringLiteral("isento"));
    Bind::comboBox(dbTipoEmpresa, &zqCadContribuinte, QStringLiteral("tipoEmpresa"));
    Bind::dateBox(DBEdit4, &zqCadContribuinte, QStringLiteral("dataAbertura"));

    // Street, neighbourhood and activity come from the lookups.
    const auto lookup = [this](const QString &janela) {
        return [this, janela] { Navegacao::abrir(janela, this, {{Navegacao::kTag, CallerTag::kEditServ}}); };
    };
    openOnAnyKey(dbRua, lookup(Navegacao::kLocalizaRua));
    openOnAnyKey(dbBairroCadastro, lookup(Navegacao::kLocalizaBairro));
    openOnAnyKey(dbAtividade, lookup(Navegacao::kLocalizaAtividade));
    WriteBack::add(this, Lookup::Rua, CallerTag::kEditServ,
                   WriteBack::setText(&zqCadContribuinte, QStringLiteral("CLIENTE_RUA")));
    WriteBack::add(this, Lookup::Bairro, CallerTag::kEditServ, WriteBack::reloadBairro(&zqBairro2));
    WriteBack::add(this, Lookup::Atividade, CallerTag::kEditServ, WriteBack::reloadAtividade(&zqAtividade));

    auto *ge = new QGridLayout(pEmpresa);
    ge->setHorizontalSpacing(8);
    ge->setVerticalSpacing(4);
    FormGrid fe(ge);
    fe.par(QStringLiteral("CpfCnpj"), dbCnpj, 0);
    fe.par(QStringLiteral("Tipo Contribuinte"), dbTipoEmpresa, 1);
    fe.par(QStringLiteral("Data Cadastro"), dbDataCadastro, 2);
    fe.proxima();
    fe.par(QStringLiteral("Razao Social"), dbRazaoSocial, 0, 3);
    fe.par(QStringLiteral("Situacao da Empresa"), dbSituaciao, 2);
    fe.proxima();
    fe.par(QStringLiteral("Fantasia"), dbFantasia, 0, 3);
    ge->addWidget(ckIsento, fe.linha(), 5);
    fe.proxima();
    fe.par(QStringLiteral("Rua/Av do CNPJ"), dbRua, 0, 3);
    fe.par(QStringLiteral("Numero"), dbNumeroEnd, 2);
    fe.proxima();
    fe.par(QStringLiteral("Bairro"), dbBairroCadastro, 0);
    fe.par(QStringLiteral("Municipio"), dbMunicipio, 1);
    fe.par(QStringLiteral("CEP"), dbCep, 2);
    fe.proxima();
    fe.par(QStringLiteral("Referencia"), DBEdit9, 0);
    fe.par(QStringLiteral("Telefone do CNPJ"), dbTelefone, 1);
    fe.par(QStringLiteral("Data Abertura (receita)"), DBEdit4, 2);
    fe.proxima();
    fe.par(QStringLiteral("Atividade"), dbAtividade, 0, 3);
    fe.par(QStringLiteral("CNai"), DBEdit8, 2);
    fe.proxima();
    fe.par(QStringLiteral("Email"), DBEdit7, 0, 3);
    ge->setColumnStretch(1, 2);
    ge->setColumnStretch(3, 1);
    ge->setColumnStretch(5, 1);

    // ---- service ----------------------------------------------------------------------
    pVistoria = new QGroupBox(QStringLiteral("INFORMAÇÕES DO SERVIÇO"), this);
    pVistoria->setObjectName(QStringLiteral("pVistoria"));
    btnImportEndereco = makeButton(QStringLiteral("...."), QStringLiteral("btnImportEndereco"), pVistoria);
    btnImportEndereco->setMaximumWidth(40);
    dbEnderecoVisotria = caixa(QStringLiteral("dbEnderecoVisotria"), 400, pVistoria);
    dbNomeLocal = caixa(QStringLiteral("dbNomeLocal"), 255, pVistoria, false);
    dbContatoVistoria = caixa(QStringLiteral("dbContatoVistoria"), 255, pVistoria);
    dbVistoriador = makeCombo(QStringLiteral("dbVistoriador"), pVistoria);
    DBText1 = new QLabel(pVistoria);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    dbArea = caixa(QStringLiteral("dbArea"), 20, pVistoria, false);
    makeDigitsAndComma(dbArea);
    btnCalcTaxa = makeButton(QStringLiteral("Calc"), QStringLiteral("btnCalcTaxa"), pVistoria);
    dbValorTaxa = caixa(QStringLiteral("dbValorTaxa"), 20, pVistoria, false);
    dbValorTaxa->setMinimumWidth(110);
    dbSiapi = caixa(QStringLiteral("dbSiapi"), 50, pVistoria, false);
    cbbano = makeCombo(QStringLiteral("cbbano"), pVistoria);
    Escolhas::anosDoisDigitos(cbbano, kPrimeiroAno);
    dbStatusServico = makeCombo(QStringLiteral("dbStatusServico"), pVistoria);
    dtDataVencimento = makeDateEdit(QStringLiteral("dtDataVencimento"), pVistoria);
    dbObservacao = new QPlainTextEdit(pVistoria);
    dbObservacao->setObjectName(QStringLiteral("dbObservacao"));
    dbObservacao->setTabChangesFocus(true);
    dbObservacao->setMaximumHeight(70);
    dbRodape = caixa(QStringLiteral("dbRodape"), 100, pVistoria, false);
    DBEdit2 = caixa(QStringLiteral("DBEdit2"), 20, pVistoria, false);
    DBEdit3 = caixaDeData(QStringLiteral("DBEdit3"), pVistoria);
    dbUsuario = caixa(QStringLiteral("dbUsuario"), 50, pVistoria, false);
    dbUsuario->setEnabled(false);
    dbUsuario->setMinimumWidth(200);
    DBEdit1 = caixa(QStringLiteral("DBEdit1"), 50, pVistoria, false);
    DBEdit1->setEnabled(false);
    DBEdit1->setMinimumWidth(200);
    ckRi = makeCheck(QStringLiteral("RI Impresso"), QStringLiteral("ckRi"), pVistoria);
    DBCheckBox4 = makeCheck(QStringLiteral("Taxa Vist."), QStringLiteral("DBCheckBox4"), pVistoria);
    for (QWidget *w : {static_cast<QWidget *>(dbNomeLocal), static_cast<QWidget *>(dbContatoVistoria),
                       static_cast<QWidget *>(dbVistoriador), static_cast<QWidget *>(dbSiapi),
                       static_cast<QWidget *>(cbbano), static_cast<QWidget *>(dbStatusServico)})
        obrigatorio(w);

    Bind::lineEdit(dbEnderecoVisotria, &zqCadServico, kEndereco);
    Bind::lineEdit(dbNomeLocal, &zqCadServico, kNomeLocal);
    Bind::lineEdit(dbContatoVistoria, &zqCadServico, kContato);
    Bind::lookupCombo(dbVistoriador, &zqCadServico, QStringLiteral("USUARIO_CODIGO"), &zqVistoriador,
                      QStringLiteral("USUARIO_CODIGO"), QStringLiteral("USUARIO_GUERRA"));
    Bind::lineEdit(dbArea, &zqCadServico, kArea);
    Bind::lineEdit(dbValorTaxa, &zqCadServico, kValor);
    Bind::lineEdit(dbSiapi, &zqCadServico, QStringLiteral("SERVICO_SIAPI"));
    Bind::comboBox(cbbano, &zqCadServico, QStringLiteral("ano"));
    Bind::lookupCombo(dbStatusServico, &zqCadServico, QStringLiteral("SITUACAO_CODIGO"), &zqSituacao,
                      QStringLiteral("SITUACAO_CODIGO"), QStringLiteral("SITUACAO_DESCRICAO"));
    Bind::memo(dbObservacao, &zqCadServico, QStringLiteral("observacao"));
    Bind::lineEdit(dbRodape, &zqCadServico, kBarrasTpi);
    Bind::numberEdit(DBEdit2, &zqCadServico, QStringLiteral("valorTpi"));
    Bind::dateBox(DBEdit3, &zqCadServico, QStringLiteral("vencimentoTpi"));
    Bind::lineEdit(dbUsuario, &zqCadServico, QStringLiteral("usuario"));
    Bind::lineEdit(DBEdit1, &zqCadServico, QStringLiteral("usuarioAlt"));
    Bind::checkBox(ckRi, &zqCadServico, QStringLiteral("impresso"));
    Bind::checkBox(DBCheckBox4, &zqCadServico, QStringLiteral("taxaVistoria"));

    auto *gs = new QGridLayout(pVistoria);
    FormGrid fs(gs);
    gs->setHorizontalSpacing(8);
    gs->setVerticalSpacing(4);
    {
        auto *l = new QLabel(QStringLiteral("Endereço da Vistoria"), pVistoria);
        l->setBuddy(dbEnderecoVisotria);
        gs->addWidget(l, fs.linha(), 0, Qt::AlignRight);
        auto *h = new QHBoxLayout;
        h->addWidget(btnImportEndereco);
        h->addWidget(dbEnderecoVisotria, 1);
        gs->addLayout(h, fs.linha(), 1, 1, 3);
    }
    fs.par(QStringLiteral("Siapi"), dbSiapi, 2);
    fs.proxima();
    fs.par(QStringLiteral("Nome do Local da Inspeção"), dbNomeLocal, 0, 3);
    fs.par(QStringLiteral("Ano"), cbbano, 2);
    fs.proxima();
    fs.par(QStringLiteral("Contato (Pessoa, Telefone) para Inspecao"), dbContatoVistoria, 0, 3);
    fs.par(QStringLiteral("Status do Serviço"), dbStatusServico, 2);
    fs.proxima();
    {
        fs.par(QStringLiteral("Vistoriador"), dbVistoriador, 0);
        gs->addWidget(DBText1, fs.linha(), 2, 1, 2);
    }
    fs.par(QStringLiteral("Data Vencimento"), dtDataVencimento, 2);
    fs.proxima();
    {
        fs.par(QStringLiteral("Area"), dbArea, 0);
        auto *l = new QLabel(QStringLiteral("Valor Taxa"), pVistoria);
        l->setBuddy(dbValorTaxa);
        auto *h = new QHBoxLayout;
        h->addWidget(btnCalcTaxa);
        h->addWidget(l);
        h->addWidget(dbValorTaxa, 1);
        gs->addLayout(h, fs.linha(), 2, 1, 2);
    }
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ckRi);
        h->addWidget(DBCheckBox4);
        gs->addLayout(h, fs.linha(), 5);
    }
    fs.proxima();
    fs.par(QStringLiteral("Observação"), dbObservacao, 0, 5);
    fs.proxima();
    fs.par(QStringLiteral("Codigo Barras TPI"), dbRodape, 0, 3);
    fs.par(QStringLiteral("Valor TPI"), DBEdit2, 2);
    fs.proxima();
    fs.par(QStringLiteral("Vencimento TPI"), DBEdit3, 0);
    fs.par(QStringLiteral("Cadastro"), dbUsuario, 1);
    fs.par(QStringLiteral("Ultima Alteracao"), DBEdit1, 2);
    gs->setColumnStretch(1, 2);
    gs->setColumnStretch(3, 1);
    gs->setColumnStretch(5, 1);

    // ---- buttons ------------------------------------------------------------------------
    btnNovo = makeButton(QStringLiteral("Novo Cadastro"), QStringLiteral("btnNovo"), this);
    btnRemover = makeButton(QStringLiteral("Remover"), QStringLiteral("btnRemover"), this);
    btnConfirmar = makeButton(QStringLiteral("CONFIRMAR"), QStringLiteral("btnConfirmar"), this);
    QFont negrito = btnConfirmar->font();
    negrito.setBold(true);
    btnConfirmar->setFont(negrito);
    BitBtn1 = makeButton(QStringLiteral("Cancelar"), QStringLiteral("BitBtn1"), this);
    btnProvisorio = makeButton(QStringLiteral("Provisorio"), QStringLiteral("btnProvisorio"), this);
    btnBoleto = makeButton(QStringLiteral("Boleto"), QStringLiteral("btnBoleto"), this);
    BitBtn5 = makeButton(QStringLiteral("List. Boletos"), QStringLiteral("BitBtn5"), this);
    BitBtn6 = makeButton(QStringLiteral("Exigências"), QStringLiteral("BitBtn6"), this);
    BitBtn4 = makeButton(QStringLiteral("FECHAR"), QStringLiteral("BitBtn4"), this);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnConfirmar, BitBtn1, btnNovo, btnRemover})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton *b : {btnProvisorio, btnBoleto, BitBtn5, BitBtn6, BitBtn4})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pEmpresa);
    layout->addWidget(pVistoria);
    layout->addLayout(botoes);
    resize(1040, 640);

    // ---- rules of the rows --------------------------------------------------------------
    zqCadContribuinte.onAfterOpen([this] { carregarReferencias(zqCadContribuinte, zqAtividade, zqBairro2); });
    connect(&zqCadContribuinte, &Query::stateChanged, this, [this] { estadoEmpresa(); });
    connect(&zqCadServico, &Query::stateChanged, this, [this](Query::State state) {
        guarded([this, state] {
            // Entering edit mode gives a service without footer the standard one.
            if (state == Query::State::Edit && zqCadServico.text(kRodape).isEmpty())
                zqCadServico.setValue(kRodape, rodapePadrao());
            estadoServico();
        });
    });
    zqCadServico.onAfterInsert([this] {
        if (zqCadServico.text(kArea).isEmpty() && zqCadContribuinte.isActive())
            zqCadServico.setValue(kArea, zqCadContribuinte.value(kAreaCliente));
        zqCadServico.setValue(kDataGerada, Clock::instance().now());
        zqCadServico.setValue(QStringLiteral("usuario"), carimbo());
        zqCadServico.setValue(QStringLiteral("ano"), cbbano->itemText(cbbano->count() - 1));
        zqCadServico.setValue(kRodape, rodapePadrao());
        // Every new service, "Novo Cadastro"'s too, is valid for 30 days and
        // has its fee box open, whatever the service shown before had.
        dtDataVencimento->setDate(Clock::instance().today().addDays(kDiasValidade));
        dbValorTaxa->setEnabled(true);
    });
    zqCadServico.onBeforePost([this] { zqCadServico.setValue(QStringLiteral("usuarioAlt"), carimbo()); });
    estadoEmpresa();
    estadoServico();

    // ---- handlers -------------------------------------------------------------------------
    onSignal(btnNovo, &QPushButton::clicked, this, &TfrmCadServico::btnNovoClick);
    onSignal(btnRemover, &QPushButton::clicked, this, &TfrmCadServico::btnRemoverClick);
    onSignal(btnConfirmar, &QPushButton::clicked, this, &TfrmCadServico::btnConfirmarClick);
    onSignal(BitBtn1, &QPushButton::clicked, this, &TfrmCadServico::BitBtn1Click);
    onSignal(btnProvisorio, &QPushButton::clicked, this, &TfrmCadServico::btnProvisorioClick);
    onSignal(btnBoleto, &QPushButton::clicked, this, &TfrmCadServico::btnBoletoClick);
    onSignal(BitBtn5, &QPushButton::clicked, this, &TfrmCadServico::BitBtn5Click);
    onSignal(BitBtn6, &QPushButton::clicked, this, &TfrmCadServico::BitBtn6Click);
    onSignal(BitBtn4, &QPushButton::clicked, this, &TfrmCadServico::BitBtn4Click);
    onSignal(btnImportEndereco, &QPushButton::clicked, this, &TfrmCadServico::loc);
    onSignal(btnCalcTaxa, &QPushButton::clicked, this, &TfrmCadServico::btnCalcTaxaClick);
    onSignal(ckIsento, &QCheckBox::clicked, this, &TfrmCadServico::ckIsentoClick);
    onLeave(dbArea, [this] { btnCalcTaxaClick(); });
    onLeave(dbStatusServico, [this] { dbStatusServicoExit(); });
    onPress(dbStatusServico, [this] { dbStatusServicoClick(); });
    onEnter(dbValorTaxa, [this] { btnCalcTaxaClick(); });
    onEnter(dbContatoVistoria, [this] { dbContatoVistoriaEnter(); });
    // A click in the empty address or local name imports the address.
    for (QLineEdit *box : {dbEnderecoVisotria, dbNomeLocal})
        onPress(box, [this, box] {
            if (box->text().isEmpty())
                loc();
        });
}

// ---- opening ------------------------------------------------------------------------------

// An establishment that is not registered gets no new service: the
// operator is told at once, not at the confirmation.
void TfrmCadServico::novoServico(int codCliente)
{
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
    zqCadServico.close();
    zqCadServico.setSql(QStringLiteral("select * from servico   where 1 = 3"));
    zqCadServico.open();
    zqCadServico.insert();
    if (!zqCadContribuinte.isEmpty())
        zqCadContribuinte.edit();
}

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

void TfrmCadServico::abrirServico(int codServico, int codCliente, const QString &bairro,
                                  const QString &endereco)
{
    zqMunicipio2.open();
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
    if (zqCadServico.text(kEndereco).isEmpty())
        zqCadServico.setValue(kEndereco, endereco);
    if (zqCadServico.text(kArea).isEmpty() && !zqCadContribuinte.isEmpty())
        zqCadServico.setValue(kArea, zqCadContribuinte.value(kAreaCliente));
}

void TfrmCadServico::setVistoriadorDaLista(const QString &guerra)
{
    DBText1->setText(guerra);
}

// Showing loads the statuses, so the status box shows its text from now on,
// and the validity date: the service's own, or 30 days from today.
void TfrmCadServico::showEvent(QShowEvent *event)
{
    Janela::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    guarded([this] {
        zqSituacao.open();
        const QDate cercon = zqCadServico.isActive() && zqCadServico.state() != Query::State::Insert
            ? zqCadServico.date(QStringLiteral("dataCercon"))
            : QDate();
        dtDataVencimento->setDate(cercon.isValid() ? cercon
                                                   : Clock::instance().today().addDays(kDiasValidade));
    });
}

void TfrmCadServico::FormClose()
{
    zqCadContribuinte.cancel();
}

// ---- state ----------------------------------------------------------------------------------

void TfrmCadServico::estadoServico()
{
    const bool editando = zqCadServico.isEditing();
    btnConfirmar->setEnabled(editando);
    btnNovo->setEnabled(!editando);
    // The boleto of a service is issued once the service is saved.
    btnBoleto->setEnabled(!editando && Navegacao::disponivel(Navegacao::kBoletoServico));
    BitBtn5->setEnabled(Navegacao::disponivel(Navegacao::kPesqBoleto));
    pVistoria->setEnabled(editando);
}

void TfrmCadServico::estadoEmpresa()
{
    pEmpresa->setEnabled(zqCadContribuinte.isEditing());
}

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
    return Session::instance().guerra() + QLatin1Char(' ')
        + Clock::instance().now().toString(Regional::kDateTimeFormat);
}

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
    zqAtividade.close();
    zqBairro2.close();
    zqCadContribuinte.cancel();
    zqCadContribuinte.clearSql();
    zqCadContribuinte.addSql(QStringLiteral("select * from cliente where 1 = 3"));
    zqCadContribuinte.open();
    zqCadContribuinte.insert();
    if (!zqCadServico.isActive()) {
        zqCadServico.setSql(QStringLiteral("select * from servico   where 1 = 3"));
        zqCadServico.open();
    }
    zqCadServico.insert();
    DBText1->clear();
    dbCnpj->setFocus();
}

// Deleting a service takes the same permission as in the service search.
void TfrmCadServico::btnRemoverClick()
{
    Session::instance().require(Session::Permission::RemoverServico);
    if (Msg::ask(kRemover) && zqCadServico.isActive()) {
        if (zqCadServico.state() == Query::State::Insert) {
            zqCadServico.cancel();
        } else if (zqCadServico.recNo() >= 0) {
            zqCadServico.cancel();
            zqCadServico.remove();
        }
    }
    reject();
}

// The checks and both saves are the confirmation's; the window gathers what
// it shows and points the operator at the box a refusal is about.
void TfrmCadServico::btnConfirmarClick()
{
    ConfirmaServico confirmacao(zqCadContribuinte, zqCadServico);
    const std::optional<ConfirmaServico::Recusa> recusa = confirmacao.confirmar(entradaDaConfirmacao());
    if (!recusa)
        return;
    Msg::show(recusa->texto);
    if (recusa->campo)
        caixaDa(*recusa->campo)->setFocus();
}

ConfirmaServico::Entrada TfrmCadServico::entradaDaConfirmacao() const
{
    ConfirmaServico::Entrada e;
    e.empresa.cnpjCpf = dbCnpj->text();
    e.empresa.tipo = dbTipoEmpresa->currentText();
    e.empresa.situacao = dbSituaciao->currentText();
    e.empresa.atividade = dbAtividade->text();
    e.empresa.telefone = dbTelefone->text();
    e.empresa.cep = dbCep->text();
    e.razao = dbRazaoSocial->text();
    e.fantasia = dbFantasia->text();
    e.bairro = dbBairroCadastro->text();
    e.codigoBairro = zqBairro2.isActive() && zqBairro2.recNo() >= 0
        ? QVariant(zqBairro2.intValue(QStringLiteral("BAI_NU_SEQUENCIAL")))
        : QVariant();
    e.codigoAtividade = zqAtividade.isActive() && zqAtividade.recNo() >= 0
        ? QVariant(zqAtividade.intValue(QStringLiteral("ATIVID_CODIGO")))
        : QVariant();
    e.dataCadastroVazia = dbDataCadastro->isBlank();
    e.nomeLocal = dbNomeLocal->text();
    e.contato = dbContatoVistoria->text();
    e.vistoriador = dbVistoriador->currentText();
    e.valorTaxa = dbValorTaxa->text();
    e.siapi = dbSiapi->text();
    e.status = dbStatusServico->currentText();
    e.area = dbArea->text();
    e.vencimento = dtDataVencimento->date();
    return e;
}

QWidget *TfrmCadServico::caixaDa(ConfirmaServico::Campo campo) const
{
    using Campo = ConfirmaServico::Campo;
    switch (campo) {
    case Campo::Razao: return dbRazaoSocial;
    case Campo::Fantasia: return dbFantasia;
    case Campo::Bairro: return dbBairroCadastro;
    case Campo::CnpjCpf: return dbCnpj;
    case Campo::Tipo: return dbTipoEmpresa;
    case Campo::Situacao: return dbSituaciao;
    case Campo::Atividade: return dbAtividade;
    case Campo::Telefone: return dbTelefone;
    case Campo::Cep: return dbCep;
    case Campo::NomeLocal: return dbNomeLocal;
    case Campo::Contato: return dbContatoVistoria;
    case Campo::Vistoriador: return dbVistoriador;
    case Campo::ValorTaxa: return dbValorTaxa;
    case Campo::Siapi: return dbSiapi;
    case Campo::Status: return dbStatusServico;
    }
    return dbCnpj;
}

void TfrmCadServico::BitBtn1Click()
{
    zqCadServico.cancel();
    reject();
}

// The provisional certificate, from what the window shows now.
void TfrmCadServico::btnProvisorioClick()
{
    const QString hoje = Regional::formatDate(Clock::instance().today());
    const QString atividade = zqAtividade.isActive() && zqAtividade.recNo() >= 0
        ? zqAtividade.text(QStringLiteral("ATIVID_DESCRICAO")) + QStringLiteral("  RISCO: ")
            + zqAtividade.text(QStringLiteral("RISCO_CODIGO"))
        : QStringLiteral("  RISCO: ");
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kCertificadoProvisorio,
                         {
                             {QStringLiteral("data"), QStringLiteral("TREMONTE - QZ, ") + hoje},
                             {QStringLiteral("razao"), zqCadContribuinte.text(kRazao)},
                             {QStringLiteral("cnpj"), zqCadContribuinte.text(kCnpjCpf)},
                             {QStringLiteral("atividade"), atividade},
                             {QStringLiteral("endereco"), dbEnderecoVisotria->text()},
                             {QStringLiteral("siapi"), dbSiapi->text()},
                             {QStringLiteral("area"), dbArea->text()},
                             {QStringLiteral("dataemissao"), hoje},
                             {QStringLiteral("datavalidade"), Regional::formatDate(dtDataVencimento->date())},
                             {QStringLiteral("obs"), dbObservacao->toPlainText()},
                         });
}

// The boleto of the saved service: its checks here, the panel in billing.
// The service row is read again afterwards (the issuance marks its fee).
void TfrmCadServico::btnBoletoClick()
{
    Session::instance().require(Session::Permission::CadBoleto);
    if (ckIsento->isChecked()) {
        Msg::show(QStringLiteral("Contribuinte definido como Isento"));
        return;
    }
    if (dbValorTaxa->text().isEmpty()) {
        Msg::show(QStringLiteral("Defina o valor da taxa."));
        if (!zqCadContribuinte.isEditing() && !zqCadContribuinte.isEmpty())
            zqCadContribuinte.edit();
        if (!zqCadServico.isEditing() && !zqCadServico.isEmpty())
            zqCadServico.edit();
        return;
    }
    const Query &s = zqCadServico;
    const Query &c = zqCadContribuinte;
    Navegacao::abrir(Navegacao::kBoletoServico, this,
                     {{kCodigoServico, s.value(kCodigoServico)},
                      {kValor, s.text(kValor)},
                      {QStringLiteral("SERVICO_SIAPI"), s.text(QStringLiteral("SERVICO_SIAPI"))},
                      {QStringLiteral("situacao"), dbStatusServico->currentText()},
                      {QStringLiteral("codBarra"), s.text(QStringLiteral("codBarra"))},
                      {QStringLiteral("subCodBarra"), s.text(QStringLiteral("subCodBarra"))},
                      {kFantasia, c.text(kFantasia)},
                      {kRazao, c.text(kRazao)},
                      {QStringLiteral("CLIENTE_RUA"), c.text(QStringLiteral("CLIENTE_RUA"))},
                      {QStringLiteral("CLIENTE_NUMERO_END"), c.text(QStringLiteral("CLIENTE_NUMERO_END"))},
                      {QStringLiteral("bairro"), dbBairroCadastro->text()},
                      {QStringLiteral("CLIENTE_CEP"), c.text(QStringLiteral("CLIENTE_CEP"))},
                      {QStringLiteral("cidade"), dbMunicipio->currentText()},
                      {kCnpjCpf, c.text(kCnpjCpf)}});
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
    std::unique_ptr<TfrmExisgencias> janela(new TfrmExisgencias(this));
    janela->abrirServico({zqCadServico.intValue(kCodigoServico), zqCadContribuinte.text(kCnpjCpf),
                          zqCadContribuinte.text(kRazao), dbSiapi->text()});
    janela->exec();
}

void TfrmCadServico::BitBtn4Click()
{
    reject();
}

// The inspection's address from the establishment's, and its local name
// from the trade name when it has none.
void TfrmCadServico::loc()
{
    setServico(kEndereco,
               dbRua->text() + QStringLiteral(", ") + dbNumeroEnd->text() + QStringLiteral(", ")
                   + dbBairroCadastro->text());
    if (dbNomeLocal->text().isEmpty())
        setServico(kNomeLocal, dbFantasia->text());
}

// ---- the fee ------------------------------------------------------------------------------

void TfrmCadServico::isentar()
{
    setServico(kValor, Taxa::kIsenta);
    setServico(kBarrasTpi, Taxa::kTpiIsenta);
    dbValorTaxa->setEnabled(false);
}

void TfrmCadServico::btnCalcTaxaClick()
{
    Query &config = Shell::instance().zqConfiguracao();
    config.close();
    config.open();
    const double ufir = config.isEmpty() ? 0.0 : config.value(QStringLiteral("ufir")).toDouble();
    dbValorTaxa->setEnabled(true);
    const QString status = dbStatusServico->currentText();

    if (status == Taxa::kStatusComissaoTecnica) {
        setServico(kValor, Taxa::texto(Taxa::kComissaoTecnica));
    } else if (status == Taxa::kStatusAnaliseProjeto) {
        setServico(QStringLiteral("SERVICO_SIAPI"), Taxa::kSiapiAnalise);
        if (dbArea->text().isEmpty()) {
            Msg::show(Taxa::kDefinaAreaProjeto);
            return;
        }
        setServico(kValor, Taxa::texto(Taxa::analiseProjeto(Taxa::areaDoProjeto(dbArea->text()))));
    } else {
        if (ckIsento->isChecked()) {
            isentar();
            return;
        }
        if (dbArea->text().isEmpty())
            recusar(Taxa::kDefinaArea, dbArea);
        // The fee follows the activity the window shows: the one the
        // confirmation will save.
        const QVariant atividade = zqAtividade.isActive() && zqAtividade.recNo() >= 0
            ? zqAtividade.value(QStringLiteral("ATIVID_CODIGO"))
            : QVariant();
        if (atividade.isNull() || atividade.toString().isEmpty())
            recusar(Taxa::kDefinaAtividade, dbAtividade);
        const QString risco = riscoDaAtividade(atividade);
        // A group other than 1 to 4 has no percentage: refused as a missing one.
        const std::optional<int> percentual = Taxa::percentualRisco(risco);
        if (!percentual)
            recusar(Taxa::kSemGrupoRisco, dbAtividade);
        const auto taxa
            = Dinheiro::deReais(Taxa::porRisco(Taxa::areaDoRisco(dbArea->text()), *percentual, ufir));
        if (!taxa)
            recusar(QStringLiteral("A área informada dá uma taxa fora do alcance. Confira a área."), dbArea);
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
    Query atividade;
    atividade.setSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = :cnp"));
    atividade.setParam(QStringLiteral("cnp"), codigo);
    atividade.open();
    return atividade.isEmpty() ? QString() : atividade.text(QStringLiteral("RISCO_CODIGO"));
}

void TfrmCadServico::ckIsentoClick()
{
    dbValorTaxa->setEnabled(true);
    if (ckIsento->isChecked())
        isentar();
}

// ---- boxes ------------------------------------------------------------------------------------

void TfrmCadServico::dbContatoVistoriaEnter()
{
    if (!dbContatoVistoria->text().isEmpty() || !zqCadServico.isEditing())
        return;
    if (Msg::ask(kContatoDaEmpresa))
        setServico(kContato, dbTelefone->text());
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
    if (dbStatusServico->currentText() == kCertificacaoPrevia && zqCadServico.isEditing())
        setServico(QStringLiteral("impresso"), QStringLiteral("S"));
}
