#include "services/unitPesqServico.h"

#include "common/clock.h"
#include "common/regional.h"
#include "forms/callertag.h"
#include "forms/textos.h"
#include "reports/catalogue.h"
#include "services/consultaservico.h"
#include "services/unitCadServico.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/gradebotoes.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include "ui_unitPesqServico.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

namespace C = ConsultaServico;

const QString kTaxaASerGerada = QStringLiteral("Ha uma taxa a ser gerada.");
const QString kNenhumServico = QStringLiteral("Nenhum servico Selecionado.");
const QString kRenovar = QStringLiteral("RENOVAR");
const QString kEscolhaEmpresa = QStringLiteral(
    "Nenhuma empresa escolhida: busque a empresa e escolha-a na lista antes de clicar em \"Novo Serviço\".");

} // namespace

TfrmPesqServico::TfrmPesqServico(QWidget *parent)
    : JanelaBusca(parent), rdsServico(Reports::Connection::kServico, zqContribuinte),
      rdsBairroInspecao(Reports::Connection::kBairroInspecao, bairrosDaLista),
      m_ui(std::make_unique<Ui::TfrmPesqServico>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    for (QDateEdit *box : {m_ui->data1, m_ui->data2, m_ui->dtDataIniEvento, m_ui->dtDataFimEvento})
        prepararData(box);
    montarConsultas();
    montarCaixas();
    montarGrade();
    montarCriterios();
    montarAlerta();
    ligarConsultas();
    ligarCriterios();
    ligarListas();
    ligarBotoes();
}

TfrmPesqServico::~TfrmPesqServico() = default;

void TfrmPesqServico::montarConsultas()
{
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqContribuinte.setSql(C::kVazia);
    // One row of the view per service: reading the list again keeps the current one.
    zqContribuinte.setKeyFields({QStringLiteral("SERVICO_CODIGO")});
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqBairro.setSql(C::kBairroVazio);
    zqMunicipio.setObjectName(QStringLiteral("zqMunicipio"));
    Escolhas::preparar(zqMunicipio, Escolhas::kCidades);
    zqVistoriador.setObjectName(QStringLiteral("zqVistoriador"));
    Escolhas::preparar(zqVistoriador, Escolhas::kVistoriadores);
    zqAtividade.setObjectName(QStringLiteral("zqAtividade"));
    Escolhas::preparar(zqAtividade, Escolhas::kAtividades);
    zqSituacao.setObjectName(QStringLiteral("zqSituacao"));
    Escolhas::preparar(zqSituacao, Escolhas::kSituacoes);
}

// The fixed lists of the criteria, nothing chosen, and what the boxes take.
// Each check box carries its criterion's caption, so the two never drift apart.
void TfrmPesqServico::montarCaixas()
{
    m_ui->cbbSituacaoEmpresa->addItems(Textos::kSituacoes);
    m_ui->cbbSituacaoEmpresa->setCurrentIndex(-1);
    Escolhas::anosDoisDigitos(m_ui->cbbNaoTem, C::kPrimeiroAno);
    Escolhas::meses(m_ui->editMes);
    makeDigitsOnly(m_ui->editQuantidade);
    makeUpperCase(m_ui->edtBusca);
}

void TfrmPesqServico::montarGrade()
{
    // The RENOVAR column is a per-row button.
    m_model = new GradeBotoes(&zqContribuinte, this, {ColRenovar});
    // Each column opens wide enough for its longest usual value: a
    // six-digit code, a CNPJ, the longest status, a SIAPI number, a long
    // neighbourhood name of a large region, a fee in the tens of thousands
    // (right-aligned, or "ISENTA"). The two names share the rest of the row.
    m_model->setColumns(
        {{QStringLiteral("SERVICO_CODIGO"),
          QStringLiteral("Cod"),
          {},
          0,
          Qt::AlignLeft | Qt::AlignVCenter,
          QStringLiteral("999999")},
         {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razao Social")},
         {QStringLiteral("nomeLocal"), QStringLiteral("Local Vistoria")},
         {QStringLiteral("CLIENTE_CNPJ_CPF"),
          QStringLiteral("CnpjCpf"),
          {},
          0,
          Qt::AlignLeft | Qt::AlignVCenter,
          QStringLiteral("99999999999999")},
         {QStringLiteral("situacao"),
          QStringLiteral("Situacao"),
          {},
          0,
          Qt::AlignLeft | Qt::AlignVCenter,
          QStringLiteral("SOLICITACAO VIA INTERNET")},
         {QStringLiteral("siapi"),
          QStringLiteral("Siapi"),
          {},
          0,
          Qt::AlignLeft | Qt::AlignVCenter,
          QStringLiteral("999999999999")},
         {QStringLiteral("bairro"),
          QStringLiteral("bairro"),
          {},
          0,
          Qt::AlignLeft | Qt::AlignVCenter,
          QStringLiteral("RESIDENCIAL PRIMEIRO DE MAIO")},
         {QString(), QString(), [](const QVariant &) { return kRenovar; }, 0, Qt::AlignCenter, kRenovar},
         {QStringLiteral("valor"),
          QStringLiteral("Taxa"),
          {},
          0,
          Qt::AlignRight | Qt::AlignVCenter,
          QStringLiteral("99.999,99")}});
    montarLista(zqContribuinte, m_ui->dbGrid, m_model, m_ui->lbTotal);
    m_ui->dbGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_ui->dbGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

// The criteria lines, in the statement's order.
void TfrmPesqServico::montarCriterios()
{
    m_empresa
        .marcado(m_ui->chkSituacaoEmpresa, C::kSituacaoEmpresa, Criterios::texto(m_ui->cbbSituacaoEmpresa))
        .marcado(m_ui->chkNaoTemAno, C::kNaoTem, Criterios::inteiro(m_ui->cbbNaoTem))
        .marcado(m_ui->chkNaoTemAno, C::kNaoTemEmAtividade);
    // The range takes in the whole last day; a blank month is no criterion.
    m_criterios.marcado(m_ui->ckEmatividade, C::kEmAtividade)
        .periodo(m_ui->ckDataServico, m_ui->data1, m_ui->data2, C::kData, C::kDataFim)
        .marcadoComEscolha(m_ui->ckDefMes, m_ui->editMes, C::kMes, Criterios::inteiro(m_ui->editMes))
        .marcado(m_ui->ckDefBairro, C::kBairro, Criterios::texto(m_ui->dbBairro))
        .marcado(m_ui->ckCidadeSegura, C::kCidadeSegura)
        .marcado(m_ui->ckSituacao, C::kSituacao, Criterios::texto(m_ui->dbStatusServico))
        .marcado(m_ui->ckAtividade, C::kAtividade, Criterios::texto(m_ui->dbAtividade))
        .preenchido(m_ui->edtSiapi, C::kSiapi, Criterios::contendo(m_ui->edtSiapi))
        .marcado(m_ui->ckMunicipio, C::kCidade, Criterios::texto(m_ui->dbMunicipio))
        .marcado(m_ui->ckVistoriador, C::kVistoriador, [this] { return m_ui->dbVistoriador->currentData(); })
        .marcado(m_ui->ckNaoImpresso, C::kNaoImpresso)
        .marcado(m_ui->ckRota, C::kRota);
}

// The fee-generation alert.
void TfrmPesqServico::montarAlerta()
{
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(kIntervaloAlerta);
    connect(tmr1, &QTimer::timeout, this, [this] { guarded([this] { tmr1Timer(); }); });
}

void TfrmPesqServico::ligarConsultas()
{
    buscaAoDigitar(m_ui->edtBusca, 4, [this](const QString &text) { edtBuscaChange(text); });
    // The SIAPI is a criterion of "Buscar" that searches by itself from the
    // fourth character; a shorter one leaves the list as it is.
    lista()->searchWhileTyping(m_ui->edtSiapi, [this](const QString &text) { edtSiapiChange(text); });

    // The lookups write the chosen row back into the criterion's query; the
    // list is closed, as after any change of a criterion.
    Bind::lineEdit(m_ui->dbBairro, &zqBairro, QStringLiteral("BAI_NO"));
    Bind::lineEdit(m_ui->dbAtividade, &zqAtividade, QStringLiteral("ATIVID_DESCRICAO"));
    WriteBack::add(this, Lookup::Bairro, CallerTag::kPesqServico,
                   [this, reler = WriteBack::reloadBairro(&zqBairro)](const Escolha &e) {
                       reler(e);
                       fecharLista();
                   });
    WriteBack::add(this, Lookup::Atividade, CallerTag::kPesqServico,
                   [this, reler = WriteBack::reloadAtividade(&zqAtividade)](const Escolha &e) {
                       reler(e);
                       fecharLista();
                   });
    openOnAnyKey(m_ui->dbBairro, [this] {
        Navegacao::abrir(Navegacao::kLocalizaBairro, this, {{Navegacao::kTag, CallerTag::kPesqServico}});
    });
    openOnAnyKey(m_ui->dbAtividade, [this] {
        Navegacao::abrir(Navegacao::kLocalizaAtividade, this, {{Navegacao::kTag, CallerTag::kPesqServico}});
    });
}

void TfrmPesqServico::ligarCriterios()
{
    aoMarcar(m_ui->chkSituacaoEmpresa, m_ui->cbbSituacaoEmpresa, AoMarcar::FechaLista);
    aoMarcar(m_ui->chkNaoTemAno, m_ui->cbbNaoTem, AoMarcar::FechaLista);
    aoMarcar(m_ui->ckDefMes, m_ui->editMes, AoMarcar::FechaLista);
    // Ticked or not, the dates start at today: an old range is never shown.
    aoMarcar(m_ui->ckDataServico, nullptr, AoMarcar::FechaLista, [this](bool marcado) {
        m_ui->data1->setEnabled(marcado);
        m_ui->data2->setEnabled(marcado);
        m_ui->data1->setDate(Clock::instance().today());
        m_ui->data2->setDate(Clock::instance().today());
        if (marcado)
            m_ui->data1->setFocus();
    });
    // Every click empties the neighbourhood until one is picked through the lookup.
    aoMarcar(m_ui->ckDefBairro, m_ui->dbBairro, AoMarcar::FechaLista, [this](bool) { zqBairro.close(); });
    onSignal(m_ui->ckNaoImpresso, &QCheckBox::clicked, this, &TfrmPesqServico::btnBuscaMesClick);
    fechamAoMudar(m_ui->ckEmatividade, m_ui->ckCidadeSegura, m_ui->ckRota, m_ui->cbbSituacaoEmpresa,
                  m_ui->cbbNaoTem, m_ui->editMes, m_ui->dbStatusServico, m_ui->dbMunicipio,
                  m_ui->dbVistoriador, m_ui->data1, m_ui->data2, m_ui->editQuantidade);
}

// The criteria whose choices are read from the database when ticked.
void TfrmPesqServico::ligarListas()
{
    // The status and inspector lists are read anew at each ticking, nothing
    // chosen; unticked, they are empty.
    aoMarcar(m_ui->ckSituacao, m_ui->dbStatusServico, AoMarcar::FechaLista, [this](bool marcado) {
        if (!marcado) {
            Escolhas::fechar(m_ui->dbStatusServico, &zqSituacao);
            return;
        }
        Escolhas::preencher(m_ui->dbStatusServico, zqSituacao, Escolhas::kSituacoes);
        m_ui->dbStatusServico->setFocus();
    });
    aoMarcar(m_ui->ckAtividade, m_ui->dbAtividade, AoMarcar::FechaLista, [this](bool marcado) {
        if (!marcado)
            return;
        if (!zqAtividade.isActive())
            zqAtividade.open();
        m_ui->dbAtividade->setFocus();
    });
    aoMarcar(m_ui->ckVistoriador, m_ui->dbVistoriador, AoMarcar::FechaLista, [this](bool marcado) {
        if (!marcado) {
            Escolhas::fechar(m_ui->dbVistoriador, &zqVistoriador);
            return;
        }
        Escolhas::preencher(m_ui->dbVistoriador, zqVistoriador, Escolhas::kVistoriadores);
        m_ui->dbVistoriador->setFocus();
    });
    // The city box stays enabled; its list is there only while ticked.
    aoMarcar(m_ui->ckMunicipio, nullptr, AoMarcar::FechaLista, [this](bool marcado) {
        Escolhas::conforme(marcado, m_ui->dbMunicipio, &zqMunicipio, Escolhas::kCidades);
    });
}

void TfrmPesqServico::ligarBotoes()
{
    onSignal(m_ui->btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqServico::btnBuscaMesClick);
    onSignal(m_ui->btnSituacai, &QPushButton::clicked, this, &TfrmPesqServico::btnSituacaiClick);
    onSignal(m_ui->btnNovoServico, &QPushButton::clicked, this, &TfrmPesqServico::btnNovoServicoClick);
    onSignal(m_ui->dbGrid, &QTableView::doubleClicked, this, &TfrmPesqServico::dbGridDblClick);
    onSignal(m_ui->dbGrid, &QTableView::clicked, this, &TfrmPesqServico::dbGridCellClick);
    onSignal(m_ui->BitBtn1, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn1Click);
    onSignal(m_ui->BitBtn2, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn2Click);
    onSignal(m_ui->BitBtn10, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn10Click);
    onSignal(m_ui->BitBtn4, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn4Click);
    onSignal(m_ui->BitBtn3, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn3Click);
    onSignal(m_ui->btnPorBairro, &QPushButton::clicked, this, &TfrmPesqServico::btnPorBairroClick);
    onSignal(m_ui->BitBtn9, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn9Click);
    onSignal(m_ui->BitBtn5, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn5Click);
    onSignal(m_ui->BitBtn6, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn6Click);
    onSignal(m_ui->BitBtn7, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn7Click);
    onSignal(m_ui->BitBtn8, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn8Click);
}

// ---- opening and closing --------------------------------------------------------------

// The first showing lists the services of clienteInicial, unless the opener
// already filled the list; then the fee alert starts.
void TfrmPesqServico::showEvent(QShowEvent *event)
{
    JanelaBusca::showEvent(event);
    if (m_abriu)
        return;
    m_abriu = true;
    guarded([this] {
        if (!temLinhas())
            novaBusca(C::kDoCliente)
                .param(C::kParamCliente, clienteInicial)
                .linha(C::kOrdemDataGerada)
                .buscar();
    });
    tmr1->start();
}

// An alert that came due while another window was active shows now, once,
// after the activation; the 20 s start over from here.
void TfrmPesqServico::FormActivate()
{
    m_ui->edtBusca->setFocus();
    if (m_alertaDevido && QApplication::activeWindow() == this) {
        m_alertaDevido = false;
        tmr1->start();
        QTimer::singleShot(0, this, [this] { guarded([this] { tmr1Timer(); }); });
    }
}

void TfrmPesqServico::FormClose()
{
    tmr1->stop();
}

// ---- searching ----------------------------------------------------------------------------

void TfrmPesqServico::btnBuscaMesClick()
{
    novaBusca(C::kBuscar)
        .criterios(m_empresa)
        .criterios(m_criterios)
        .linha(C::kOrdemLocal)
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

// From the fourth character (the base closes the list at every change).
void TfrmPesqServico::edtBuscaChange(const QString &text)
{
    novaBusca(C::kPorTexto)
        .param(C::kParamTexto, Criterios::contendo(text))
        .criterios(m_criterios)
        .linha(C::kOrdemTexto)
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

// From the fourth character the SIAPI searches by itself, with the criteria.
void TfrmPesqServico::edtSiapiChange(const QString &text)
{
    if (text.size() > 3)
        btnBuscaMesClick();
}

// ---- the service registration (TfrmCadServico) --------------------------------------------

// Shows the prepared registration window, then reads the list again.
void TfrmPesqServico::mostrarCadastro(TfrmCadServico *janela)
{
    execModal(janela);
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

void TfrmPesqServico::btnSituacaiClick()
{
    Session::instance().require(Session::Permission::CadServico);
    if (!exigeLinha(kNenhumServico))
        return;
    const Query &q = zqContribuinte;
    auto *janela = new TfrmCadServico(this);
    janela->setVistoriadorDaLista(q.text(QStringLiteral("vistoriadorGuerra")));
    janela->abrirServico(q.intValue(QStringLiteral("SERVICO_CODIGO")),
                         q.intValue(QStringLiteral("codCliente")), q.text(QStringLiteral("bairro")),
                         q.text(QStringLiteral("endereco")));
    mostrarCadastro(janela);
}

void TfrmPesqServico::dbGridDblClick()
{
    if (renovacao != QLatin1String("S"))
        btnSituacaiClick();
}

// A new service of clienteInicial (empty list) or of the selected row's
// establishment; a renewal takes the selected service's contact, area,
// local and address, status 2, and its fee. The renewal mark is taken at
// once, so that a refused renewal does not turn the next double click into one.
void TfrmPesqServico::btnNovoServicoClick()
{
    const bool renovando = renovacao == QLatin1String("S");
    renovacao.clear();
    Session::instance().require(Session::Permission::CadServico);
    lista()->settle();
    const Query &q = zqContribuinte;
    const int cliente = temLinhas() ? q.intValue(QStringLiteral("codCliente")) : clienteInicial;
    if (cliente == 0) {
        Msg::show(kEscolhaEmpresa);
        return;
    }
    auto *janela = new TfrmCadServico(this);
    if (temLinhas())
        janela->setVistoriadorDaLista(q.text(QStringLiteral("vistoriadorGuerra")));
    janela->novoServico(cliente);
    if (renovando) {
        if (temLinhas())
            janela->renovar({q.text(QStringLiteral("contatoVistoria")), q.text(QStringLiteral("area")),
                             q.text(QStringLiteral("nomeLocal")), q.text(QStringLiteral("endereco"))});
    }
    mostrarCadastro(janela);
}

// A click in the RENOVAR column renews the clicked row's service.
void TfrmPesqServico::dbGridCellClick(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != ColRenovar || !temLinhas())
        return;
    if (index.row() != zqContribuinte.recNo())
        zqContribuinte.moveTo(index.row());
    renovacao = QStringLiteral("S");
    btnNovoServicoClick();
}

// ---- route and removal ------------------------------------------------------------------

void TfrmPesqServico::executar(const QString &statement, const QString &param, const QVariant &value)
{
    Query q;
    q.setSql(statement);
    q.setParam(param, value);
    q.execSql();
}

void TfrmPesqServico::BitBtn1Click()
{
    if (!exigeLinha(kNenhumServico))
        return;
    executar(C::kAddRota, QStringLiteral("cnp"), zqContribuinte.value(QStringLiteral("SERVICO_CODIGO")));
    zqContribuinte.refresh();
    m_ui->edtBusca->setFocus();
}

void TfrmPesqServico::BitBtn2Click()
{
    if (!exigeLinha(kNenhumServico))
        return;
    executar(C::kRemoverRota, QStringLiteral("cnp"), zqContribuinte.value(QStringLiteral("SERVICO_CODIGO")));
    zqContribuinte.refresh();
}

// Deletes the selected service only: its boletos and requirements stay.
void TfrmPesqServico::BitBtn10Click()
{
    Session::instance().require(Session::Permission::RemoverServico);
    if (!exigeLinha(kNenhumServico))
        return;
    if (!Msg::ask(Textos::kDesejaRemover))
        return;
    executar(C::kRemover, QStringLiteral("id"), zqContribuinte.value(QStringLiteral("SERVICO_CODIGO")));
    zqContribuinte.refresh();
}

// ---- printing -------------------------------------------------------------------------------
// Every print waits for the search still running, so a stale list is never printed.

// The inspection reports of the list; on Yes every listed service (all the
// rows, not only those on screen) and its establishment are marked printed.
void TfrmPesqServico::BitBtn4Click()
{
    lista()->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kInspecaoVarias);
    if (zqContribuinte.isActive())
        zqContribuinte.first();
    if (Msg::ask(Textos::kMarcarImpressas) && zqContribuinte.isActive()) {
        const int servico = zqContribuinte.fieldIndex(QStringLiteral("SERVICO_CODIGO"));
        const int cliente = zqContribuinte.fieldIndex(QStringLiteral("codCliente"));
        for (int r = 0; r < zqContribuinte.recordCount(); ++r) {
            executar(C::kServicoImpresso, QStringLiteral("cnp"), zqContribuinte.value(r, servico));
            executar(C::kClienteImpresso, QStringLiteral("cnp"), zqContribuinte.value(r, cliente));
        }
    }
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

void TfrmPesqServico::BitBtn3Click()
{
    lista()->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kListaServicoRelacao,
                         {{QStringLiteral("total"), total()}});
}

// The listed services grouped by neighbourhood. The groups are taken from
// the list itself, so that the print holds exactly what the window lists
// (its limit, its free text, an opening or a refreshed list): each
// neighbourhood once by name (two cities may have a "CENTRO"), in
// alphabetical order. The report prints the services without a
// neighbourhood in a group of their own at the end.
void TfrmPesqServico::btnPorBairroClick()
{
    lista()->settle();
    QStringList nomes;
    if (zqContribuinte.isActive()) {
        const int bairro = zqContribuinte.fieldIndex(QStringLiteral("bairro"));
        for (int r = 0; r < zqContribuinte.recordCount(); ++r) {
            const QString nome = zqContribuinte.value(r, bairro).toString().trimmed();
            if (!nome.isEmpty() && !nomes.contains(nome))
                nomes << nome;
        }
    }
    QCollator ordem {QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::sort(nomes.begin(), nomes.end(), ordem);
    QVariantList grupos;
    for (const QString &nome : nomes)
        grupos << QVariantMap {{QStringLiteral("BAI_NO"), nome}};
    bairrosDaLista.setRows(grupos);
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kInspecoesBairro,
                         {{QStringLiteral("total"), total()}});
}

void TfrmPesqServico::BitBtn9Click()
{
    lista()->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(
        shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kPlanilha,
        {{QStringLiteral("reg"), kReg}, {QStringLiteral("obm"), kObm}, {QStringLiteral("total"), total()}});
}

// The terms' panel, for a list that is not empty.
void TfrmPesqServico::BitBtn5Click()
{
    if (exigeLinha(kNenhumServico))
        m_ui->pTermos->setVisible(true);
}

void TfrmPesqServico::BitBtn8Click()
{
    m_ui->pTermos->setVisible(false);
}

QString TfrmPesqServico::dataEvento(const QDateEdit *box) const
{
    return Regional::formatDate(box->date());
}

void TfrmPesqServico::imprimirTermo(const QString &file, const QString &memo)
{
    Shell &shell = Shell::instance();
    Reports::printReport(
        shell.rvRelatorio(), shell.caminhoRelatorio(), file,
        {{QStringLiteral("memo"), memo}, {QStringLiteral("responsavel"), m_ui->edtResponsavel->text()}});
}

// The occupancy term.
void TfrmPesqServico::BitBtn6Click()
{
    if (!exigeLinha(kNenhumServico))
        return;
    const Query &q = zqContribuinte;
    const QString memo
        = QStringLiteral("    Eu ") + q.text(QStringLiteral("CLIENTE_RAZAO_SOCIAL")) + QStringLiteral(", ")
        + QStringLiteral("CPF/CNPJ ") + q.text(QStringLiteral("CLIENTE_CNPJ_CPF"))
        + QStringLiteral(", responsável pela realização do Evento . ") + q.text(QStringLiteral("nomeLocal"))
        + QStringLiteral(", com data de realização do dia ") + dataEvento(m_ui->dtDataIniEvento)
        + QStringLiteral(" ao dia ") + dataEvento(m_ui->dtDataFimEvento)
        + QStringLiteral(
              ", visando a concessão do Certificado de Conformidade do Corpo de Bombeiros Militar do Estado de Varsélia, atesto que o evento realizado na ,")
        + q.text(QStringLiteral("endereco")) + QStringLiteral(", Municipio de ")
        + q.text(QStringLiteral("cidade"))
        + QStringLiteral(" terá controle de lotação máxima por recinto de ") + m_ui->edtTotPessoas->text()
        + QStringLiteral(" Pessoas.");
    imprimirTermo(Reports::File::kTermoLotacao, memo);
}

// The emergency-exit term.
void TfrmPesqServico::BitBtn7Click()
{
    if (!exigeLinha(kNenhumServico))
        return;
    const Query &q = zqContribuinte;
    const QString memo
        = QStringLiteral(
              "    Visando a concessão do Certificado de Conformidade do Corpo de Bombeiros Militar do Estado de Varsélia, atestamos que as PORTAS DE SAÍDA DE EMERGÊNCIA da edificação do evento ")
        + q.text(QStringLiteral("nomeLocal")) + QStringLiteral(", com data de realização do dia ")
        + dataEvento(m_ui->dtDataIniEvento) + QStringLiteral(" ao dia ") + dataEvento(m_ui->dtDataFimEvento)
        + QStringLiteral(", realizado na ,") + q.text(QStringLiteral("endereco"))
        + QStringLiteral(", Municipio de ") + q.text(QStringLiteral("cidade"))
        + QStringLiteral(
              " permanecerão abertas durante a realização do evento ou permanência de pessoas na edificação.");
    imprimirTermo(Reports::File::kTermoSaida, memo);
}

// ---- fee-generation alert ---------------------------------------------------------------------

// A service waiting for its fee is announced; a window without a current
// service then lists the first of them. A tick that comes while the
// message is open does nothing. The alert shows only over this window: a
// tick while another window is active (the service window, where the clerk
// types) leaves it due until this window is active again.
void TfrmPesqServico::tmr1Timer()
{
    if (m_alertando)
        return;
    if (QApplication::activeWindow() != this) {
        m_alertaDevido = true;
        return;
    }
    m_alertaDevido = false;
    m_alertando = true;
    struct Alertando
    {
        bool &flag;
        ~Alertando() { flag = false; }
    } alertando {m_alertando};

    Query alerta;
    alerta.setSql(C::kAlerta);
    alerta.open();
    if (alerta.isEmpty())
        return;
    const QVariant servico = alerta.value(QStringLiteral("SERVICO_CODIGO"));
    alerta.close();
    Msg::show(kTaxaASerGerada);
    if (temLinhas() || lista()->busy())
        return;
    novaBusca(C::kUmServico).param(C::kParamServico, servico).buscar();
}
