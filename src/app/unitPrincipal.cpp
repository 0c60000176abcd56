#include "app/unitPrincipal.h"

#include "app/pictures.h"
#include "app/unitConfUsuario.h"
#include "app/unitLogin.h"
#include "billing/painelboleto.h"
#include "billing/unitPesqBoleto.h"
#include "common/apperror.h"
#include "db/connection.h"
#include "establishments/unitCadEmpresa.h"
#include "establishments/unitLocalizaAtividade.h"
#include "establishments/unitLocalizaBairros.h"
#include "establishments/unitLocalizaEmpresa.h"
#include "establishments/unitLocalizaRua.h"
#include "establishments/unitPesqEmpresa.h"
#include "services/unitCalcTaxas.h"
#include "services/unitPesqExigencia.h"
#include "services/unitPesqServico.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "tools/unitCadCartaAnuencia.h"
#include "tools/unitExpCnpj.h"
#include "tools/unitPesqPrefeitura.h"
#include "ui/clicklabel.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"
#include "ui/preview/previewoutput.h"

#include "ui_unitPrincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

const QString kErroNavegador = QStringLiteral("Ocorreu um erro nÃ£o informado!");
const QString kSemConexao = QStringLiteral("Não foi possivel estabelecer conexão com o servidor.!");
const QString kVersaoErrada = QStringLiteral("Atualize a versao do Sistema.");
const QString kSolicitacaoInternet = QStringLiteral("Solicitacao via internet encontrada. Deseja abrir?");

} // namespace

TfrmPrincipal::TfrmPrincipal(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TfrmPrincipal>()), m_programFolder(programFolder)
{
    m_ui->setupUi(this);
    m_ui->lbVersao->setText(kVersao);
    desenharFiguras();

    Shell::install(this);
    m_zqConfiguracao.setSql(QStringLiteral("select * from configuracao"));
    m_openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    // Before the entries are wired: the services tile and the boleto list
    // enable themselves when their windows are there.
    registrarJanelas();
    ligarEntradas();
    ligarMenus();

    // Every report opens in the preview (or goes to the PDF folder when one is set).
    rs_prod_saida = std::make_unique<PreviewOutput>(this);
    m_rvRelatorio.setOutput(rs_prod_saida.get());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20000);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });

    connect(&Session::instance(), &Session::changed, this, &TfrmPrincipal::atualizarRodape);

    FormCreate();
    if (m_ended)
        return;
    Timer1->start();

    // Windows created hidden at start-up.
    m_frmLogin = new TfrmLogin(this);
    connect(m_frmLogin, &QDialog::finished, this, [this] { loginFechado(); });
    m_frmPesqExigencia = new TfrmPesqExigencia(this);
    m_frmConfUsuario = new TfrmConfUsuario(this);
}

TfrmPrincipal::~TfrmPrincipal()
{
    if (Shell::installed() && &Shell::instance() == this)
        Shell::install(nullptr);
}

// The windows that other subsystems' windows open by name (Navegacao): each
// subsystem reaches another only through these.
void TfrmPrincipal::registrarJanelas()
{
    Navegacao::registrar(Navegacao::kPesqServico, [](QWidget *opener, const QVariantMap &dados) {
        auto *janela = new TfrmPesqServico(opener);
        janela->clienteInicial = dados.value(Navegacao::kClienteInicial, 0).toInt();
        execModal(janela);
    });
    // The boleto list: empty, or the boletos of the service handed over
    // (kServico, with its CNPJ/CPF under kCnpjCpf).
    Navegacao::registrar(Navegacao::kPesqBoleto, [](QWidget *opener, const QVariantMap &dados) {
        auto *janela = new TfrmPesqBoleto(opener);
        if (dados.contains(Navegacao::kServico))
            janela->abrirDoServico(dados.value(Navegacao::kServico).toInt(),
                                   dados.value(Navegacao::kCnpjCpf).toString());
        execModal(janela);
    });
    // The boleto panel of a saved service (from the service window).
    Navegacao::registrar(Navegacao::kBoletoServico, &PainelBoleto::abrir);
    // The letter of consent: empty, or for the boleto handed over.
    Navegacao::registrar(Navegacao::kCartaAnuencia, &TfrmCadCartaAnuencia::abrir);
    // The establishment search on a text, and a new establishment named
    // after a city hall company (both from the city hall list).
    Navegacao::registrar(Navegacao::kPesqEmpresa, [](QWidget *opener, const QVariantMap &dados) {
        auto *janela = new TfrmPesqEmpresa(opener);
        janela->buscar(dados.value(Navegacao::kBusca).toString());
        execModal(janela);
    });
    Navegacao::registrar(Navegacao::kNovoContribuinte, [](QWidget *opener, const QVariantMap &dados) {
        auto *janela = new TfrmCadEmpresa(opener);
        janela->novoDaPrefeitura(dados.value(Navegacao::kRazao).toString(),
                                 dados.value(Navegacao::kCnpjCpf).toString(),
                                 dados.value(Navegacao::kFantasia).toString());
        execModal(janela);
    });
    // The street merge tool from the street lookup.
    Navegacao::registrar(Navegacao::kExpRua, [](QWidget *opener, const QVariantMap &dados) {
        auto *janela = new TfrmExpRua(opener);
        janela->setNomeAnterior(dados.value(Navegacao::kBusca).toString());
        execModal(janela);
    });
    Navegacao::registrar(Navegacao::kLocalizaEmpresa, [](QWidget *opener, const QVariantMap &dados) {
        abrirLocaliza<TfrmLocalizaEmpresa>(opener, dados.value(Navegacao::kTag).toString());
    });
    Navegacao::registrar(Navegacao::kLocalizaBairro, [](QWidget *opener, const QVariantMap &dados) {
        abrirLocaliza<TfrmLocalizaBairro>(opener, dados.value(Navegacao::kTag).toString());
    });
    Navegacao::registrar(Navegacao::kLocalizaRua, [](QWidget *opener, const QVariantMap &dados) {
        abrirLocaliza<TfrmLocalizaRua>(opener, dados.value(Navegacao::kTag).toString());
    });
    Navegacao::registrar(Navegacao::kLocalizaAtividade, [](QWidget *opener, const QVariantMap &dados) {
        abrirLocaliza<TfrmLocalizaAtividade>(opener, dados.value(Navegacao::kTag).toString());
    });
}

QString TfrmPrincipal::caminhoRelatorio() const
{
    return m_ui->editCaminhoRelatorio->text();
}

// The pictures of the header and the tiles, drawn at their sizes.
void TfrmPrincipal::desenharFiguras()
{
    m_ui->lbBrasao->setPixmap(Pictures::brasao(48));
    m_ui->imgTrocarUsuario->setPixmap(Pictures::trocarUsuario(40));
    m_ui->imgFechar->setPixmap(Pictures::fechar(40));
    m_ui->imgContribuinte->setPixmap(Pictures::tile(Pictures::Tile::Mapa, 150));
    m_ui->Image9->setPixmap(Pictures::tile(Pictures::Tile::Viatura, 150));
    m_ui->imgServicos->setPixmap(Pictures::tile(Pictures::Tile::Servicos, 150));
}

// The header's pictures, the tiles (establishments, the city hall's list and
// the services), the fee calculator and the technical standards' page.
void TfrmPrincipal::ligarEntradas()
{
    onSignal(m_ui->imgTrocarUsuario, &ClickLabel::clicked, this, &TfrmPrincipal::imgTrocarUsuarioClick);
    onSignal(m_ui->imgFechar, &ClickLabel::clicked, this, &TfrmPrincipal::imgFecharClick);
    onSignal(m_ui->imgContribuinte, &ClickLabel::clicked, this, &TfrmPrincipal::imgContribuinteClick);
    onSignal(m_ui->lbContribuinte, &ClickLabel::clicked, this, &TfrmPrincipal::lbContribuinteClick);
    // The service search, when it is part of the program.
    if (Navegacao::disponivel(Navegacao::kPesqServico)) {
        for (ClickLabel *entrada : {m_ui->imgServicos, m_ui->lbServicos}) {
            entrada->setEnabled(true);
            entrada->setCursor(Qt::PointingHandCursor);
            onSignal(entrada, &ClickLabel::clicked, this, [this] {
                Navegacao::abrir(Navegacao::kPesqServico, this);
                FormActivate();
            });
        }
    }
    // The city hall's company list.
    onSignal(m_ui->Image9, &ClickLabel::clicked, this, &TfrmPrincipal::Image9Click);
    onSignal(m_ui->Label2, &ClickLabel::clicked, this, &TfrmPrincipal::Image9Click);
    onSignal(m_ui->btnCalcTaxa, &QPushButton::clicked, this, &TfrmPrincipal::btnCalcTaxaClick);
    onSignal(m_ui->lbNormasTecnicas, &ClickLabel::clicked, this, &TfrmPrincipal::lbNormasTecnicasClick);
}

// The menu entries; the boleto list is enabled when it is part of the program.
void TfrmPrincipal::ligarMenus()
{
    onSignal(m_ui->Paciente1, &QAction::triggered, this, [this] {
        Navegacao::abrir(Navegacao::kCartaAnuencia, this);
        FormActivate();
    });
    onSignal(m_ui->Atividade1, &QAction::triggered, this, &TfrmPrincipal::Atividade1Click);
    if (Navegacao::disponivel(Navegacao::kPesqBoleto)) {
        m_ui->Boletos1->setEnabled(true);
        onSignal(m_ui->Boletos1, &QAction::triggered, this,
                 [this] { Navegacao::abrir(Navegacao::kPesqBoleto, this); });
    }
    onSignal(m_ui->Exigencias1, &QAction::triggered, this, &TfrmPrincipal::Exigencias1Click);
    // The merge tools.
    const auto ferramenta = [this](QAction *acao, std::function<QDialog *()> criar) {
        onSignal(acao, &QAction::triggered, this, [this, criar] { abrirModal(criar()); });
    };
    ferramenta(m_ui->ExportarBairros1, [this] { return new TfrmExpBairros(this); });
    ferramenta(m_ui->ExportarRuas1, [this] { return new TfrmExpRua(this); });
    ferramenta(m_ui->ExportarCnpjs1, [this] { return new TfrmExpCnpj(this); });
    ferramenta(m_ui->ExportarPrefeitura1, [this] { return new TfrmExpPrefeitura(this); });
    onSignal(m_ui->ConfigurarUsuarios1, &QAction::triggered, this, &TfrmPrincipal::ConfigurarUsuarios1Click);
}

// ---- start-up ----------------------------------------------------------------

void TfrmPrincipal::FormCreate()
{
    Connection &conn = Connection::shared();
    ConnectionSettings settings = conn.settings();
    const IniFile ini = IniFile::load(QDir(m_programFolder).filePath(ConnectionFile::kFileName));
    try {
        ConnectionFile::apply(ini, settings);
    } catch (const ConversionError &e) {
        // Database, user and host keep what was read; the port keeps its value;
        // the report folder and the connection wait for the first use.
        conn.setSettings(settings);
        Msg::error(e.text());
        return;
    }
    conn.setSettings(settings);
    m_ui->editCaminhoRelatorio->setText(reportFolderFor(m_programFolder));
    try {
        conn.open();
    } catch (const DbError &) {
        Msg::show(kSemConexao);
        terminar();
    }
}

void TfrmPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown || m_ended)
        return;
    m_shown = true;
    QTimer::singleShot(0, this, [this] { abrirLogin(); });
}

void TfrmPrincipal::abrirLogin()
{
    if (m_ended || !m_frmLogin)
        return;
    m_frmLogin->open();
}

void TfrmPrincipal::loginFechado()
{
    if (!Session::instance().loggedIn()) {
        terminar();
        return;
    }
    // Maximised, the window manager keeps the frame and the footer on screen.
    showMaximized();
    FormActivate();
}

void TfrmPrincipal::FormActivate()
{
    if (m_ended)
        return;
    guarded([this] {
        if (isVisible())
            showMaximized();
        Connection::shared().ensureOpen();
        m_ui->editCaminhoRelatorio->setText(reportFolderFor(m_programFolder));
        verificarVersao();
        if (m_ended)
            return;
        verificarSolicitacoesInternet();
    });
}

void TfrmPrincipal::verificarVersao()
{
    if (!m_zqConfiguracao.isActive())
        m_zqConfiguracao.open();
    if (m_zqConfiguracao.text(QStringLiteral("versao")) != kVersao) {
        Msg::show(kVersaoErrada);
        terminar();
    }
}

void TfrmPrincipal::verificarSolicitacoesInternet()
{
    zqServico.setSql(QStringLiteral("select * from servico where SITUACAO_CODIGO = 18"));
    zqServico.open();
    if (!zqServico.isEmpty() && Msg::ask(kSolicitacaoInternet))
        abrirServicosDoContribuinte(zqServico.intValue(QStringLiteral("CLIENTE_CODIGO")));
    zqServico.close();
}

// The service search, listing the establishment's services.
void TfrmPrincipal::abrirServicosDoContribuinte(int codCliente)
{
    Navegacao::abrir(Navegacao::kPesqServico, this, {{Navegacao::kClienteInicial, codCliente}});
}

void TfrmPrincipal::Timer1Timer()
{
    // Reopening can wait for the connect timeout, and the error box runs its
    // own event loop: a tick that comes while the upkeep runs does nothing.
    if (m_upkeepRunning)
        return;
    m_upkeepRunning = true;
    struct Running
    {
        bool &flag;
        ~Running() { flag = false; }
    } running {m_upkeepRunning};
    try {
        Connection::shared().keepAlive();
        m_outageReported = false;
    } catch (const DbError &e) {
        // One message per outage: later failures stay silent until an
        // upkeep succeeds again.
        if (m_outageReported)
            return;
        m_outageReported = true;
        Msg::error(exceptionText(e));
    }
}

void TfrmPrincipal::terminar()
{
    m_ended = true;
    if (Timer1)
        Timer1->stop();
    close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    m_ended = true;
    if (Timer1)
        Timer1->stop();
}

void TfrmPrincipal::atualizarRodape()
{
    m_ui->lbUsuarioLogado->setText(Session::instance().loggedIn() ? Session::instance().nome() : QString());
}

void TfrmPrincipal::abrirModal(QDialog *window, const std::function<void()> &afterwards)
{
    execModal(window);
    if (afterwards)
        afterwards();
    FormActivate();
}

// ---- entries -------------------------------------------------------------------

void TfrmPrincipal::lbNormasTecnicasClick()
{
    // The desktop's browser reuses its own window for a page opened again.
    if (!m_openUrl(QUrl(kNormasTecnicas)))
        Msg::show(kErroNavegador);
}

void TfrmPrincipal::imgTrocarUsuarioClick()
{
    abrirLogin();
}

void TfrmPrincipal::imgFecharClick()
{
    close();
}

void TfrmPrincipal::ConfigurarUsuarios1Click()
{
    Session::instance().require(Session::Permission::ConfUsuario);
    // The first instance was created at start-up; later ones are created anew.
    TfrmConfUsuario *window = m_frmConfUsuario ? m_frmConfUsuario.data() : new TfrmConfUsuario(this);
    m_frmConfUsuario = nullptr;
    abrirModal(window, [] { Session::instance().reload(); });
}

// The establishment search; the activation afterwards asks about internet
// requests again.
void TfrmPrincipal::imgContribuinteClick()
{
    abrirModal(new TfrmPesqEmpresa(this));
}

void TfrmPrincipal::lbContribuinteClick()
{
    abrirModal(new TfrmPesqEmpresa(this));
}

// The project-analysis fee calculator.
// The city hall's company list (the picture and its label).
void TfrmPrincipal::Image9Click()
{
    abrirModal(new TfrmPesqPrefeitura(this));
}

void TfrmPrincipal::btnCalcTaxaClick()
{
    abrirModal(new TfrmCalcTaxas(this));
}

// The requirement search. The first instance was created at start-up; later
// ones are created anew.
void TfrmPrincipal::Exigencias1Click()
{
    TfrmPesqExigencia *window = m_frmPesqExigencia ? m_frmPesqExigencia.data() : new TfrmPesqExigencia(this);
    m_frmPesqExigencia = nullptr;
    abrirModal(window);
}

// The activity lookup without a caller tag: choosing writes nothing anywhere.
void TfrmPrincipal::Atividade1Click()
{
    abrirModal(new TfrmLocalizaAtividade(this));
}
