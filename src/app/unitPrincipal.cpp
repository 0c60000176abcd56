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

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("Corpo de Bombeiros Militar - Sistema de Gerenciamento");
const QString kTitulo = QStringLiteral(" Sistema de Gerenciamento - CBM-QZ");
const QString kErroNavegador = QStringLiteral("Ocorreu um erro nÃ£o informado!");
const QString kSemConexao = QStringLiteral("Não foi possivel estabelecer conexão com o servidor.!");
const QString kVersaoErrada = QStringLiteral("Atualize a versao do Sistema.");
const QString kSolicitacaoInternet = QStringLiteral("Solicitacao via internet encontrada. Deseja abrir?");

// Full-window background: a dark red gradient with a lighter band behind the tiles.
class Fundo : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(120, 12, 12));
        g.setColorAt(0.55, QColor(60, 8, 8));
        g.setColorAt(1, QColor(25, 25, 25));
        p.fillRect(rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawEllipse(QPointF(width() * 0.5, height() * 1.1), width() * 0.7, height() * 0.7);
    }
};

QLabel *footerText(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    return l;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(kCaption);
    Shell::install(this);
    m_zqConfiguracao.setSql(QStringLiteral("select * from configuracao"));
    m_openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    // Before the window is built: the services tile enables itself when the
    // service search is there.
    registrarJanelas();
    buildWindow();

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
    return editCaminhoRelatorio->text();
}

void TfrmPrincipal::buildWindow()
{
    auto *fundo = new Fundo(this);
    setCentralWidget(fundo);
    auto *root = new QVBoxLayout(fundo);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    editCaminhoRelatorio = new QLineEdit(fundo);
    editCaminhoRelatorio->setObjectName(QStringLiteral("editCaminhoRelatorio"));
    editCaminhoRelatorio->setVisible(false);

    root->addWidget(montarCabecalho(fundo));
    root->addStretch(2);
    root->addLayout(montarEntradas());
    root->addSpacing(30);
    root->addLayout(montarAcoes(fundo));
    root->addStretch(3);
    root->addWidget(montarRodape(fundo));
    montarMenus();
}

// The header: coat of arms, title, user switch and close pictures at the
// right edge.
QWidget *TfrmPrincipal::montarCabecalho(QWidget *fundo)
{
    auto *header = new QWidget(fundo);
    header->setObjectName(QStringLiteral("pnlCabecalho"));
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("#pnlCabecalho { background: rgba(0,0,0,90); }"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(10, 6, 6, 6);
    auto *brasao = new QLabel(header);
    brasao->setPixmap(Pictures::brasao(48));
    auto *titulo = new QLabel(kTitulo, header);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    titulo->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: bold;"));
    auto *trocar = new ClickLabel(header);
    trocar->setObjectName(QStringLiteral("imgTrocarUsuario"));
    trocar->setPixmap(Pictures::trocarUsuario(40));
    trocar->setToolTip(QStringLiteral("Trocar de Usuário"));
    trocar->setCursor(Qt::PointingHandCursor);
    auto *fechar = new ClickLabel(header);
    fechar->setObjectName(QStringLiteral("imgFechar"));
    fechar->setPixmap(Pictures::fechar(40));
    fechar->setToolTip(QStringLiteral("Fechar"));
    fechar->setCursor(Qt::PointingHandCursor);
    hl->addWidget(brasao);
    hl->addWidget(titulo);
    hl->addStretch();
    hl->addWidget(trocar);
    hl->addSpacing(2);
    hl->addWidget(fechar);
    onSignal(trocar, &ClickLabel::clicked, this, &TfrmPrincipal::imgTrocarUsuarioClick);
    onSignal(fechar, &ClickLabel::clicked, this, &TfrmPrincipal::imgFecharClick);
    return header;
}

// The tiles: establishments, the city hall's list and the services.
QHBoxLayout *TfrmPrincipal::montarEntradas()
{
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(60);
    tiles->addStretch();
    tiles->addWidget(buildTile(int(Pictures::Tile::Mapa), QStringLiteral("Mapa"),
                               QStringLiteral("Contribuinte"), QStringLiteral("imgContribuinte"),
                               QStringLiteral("lbContribuinte")));
    tiles->addWidget(buildTile(int(Pictures::Tile::Viatura), QStringLiteral("Manutencao VTR"),
                               QStringLiteral("Arq. Prefeitura"), QStringLiteral("Image9"),
                               QStringLiteral("Label2")));
    tiles->addWidget(buildTile(int(Pictures::Tile::Servicos), QString(), QStringLiteral("Serviços/Inspeções"),
                               QStringLiteral("imgServicos"), QStringLiteral("lbServicos")));
    tiles->addStretch();
    for (const char *name : {"imgContribuinte", "lbContribuinte"}) {
        auto *entrada = findChild<ClickLabel *>(QLatin1String(name));
        entrada->setEnabled(true);
        entrada->setCursor(Qt::PointingHandCursor);
    }
    onSignal(findChild<ClickLabel *>(QStringLiteral("imgContribuinte")), &ClickLabel::clicked, this,
             &TfrmPrincipal::imgContribuinteClick);
    onSignal(findChild<ClickLabel *>(QStringLiteral("lbContribuinte")), &ClickLabel::clicked, this,
             &TfrmPrincipal::lbContribuinteClick);
    // The service search, when it is part of the program.
    if (Navegacao::disponivel(Navegacao::kPesqServico)) {
        for (const char *name : {"imgServicos", "lbServicos"}) {
            auto *entrada = findChild<ClickLabel *>(QLatin1String(name));
            entrada->setEnabled(true);
            entrada->setCursor(Qt::PointingHandCursor);
            onSignal(entrada, &ClickLabel::clicked, this, [this] {
                Navegacao::abrir(Navegacao::kPesqServico, this);
                FormActivate();
            });
        }
    }
    // The city hall's company list.
    for (const char *name : {"Image9", "Label2"}) {
        auto *entrada = findChild<ClickLabel *>(QLatin1String(name));
        entrada->setEnabled(true);
        entrada->setCursor(Qt::PointingHandCursor);
        onSignal(entrada, &ClickLabel::clicked, this, &TfrmPrincipal::Image9Click);
    }
    return tiles;
}

// The fee calculator and the technical standards' page.
QHBoxLayout *TfrmPrincipal::montarAcoes(QWidget *fundo)
{
    auto *acoes = new QHBoxLayout;
    acoes->addStretch();
    auto *calc = new QPushButton(QStringLiteral("Calc Taxa Projeto"), fundo);
    calc->setObjectName(QStringLiteral("btnCalcTaxa"));
    calc->setMinimumSize(180, 34);
    onSignal(calc, &QPushButton::clicked, this, &TfrmPrincipal::btnCalcTaxaClick);
    acoes->addWidget(calc);
    acoes->addSpacing(40);
    auto *normas = new ClickLabel(QStringLiteral("NORMAS TECNICAS CBM-QZ"), fundo);
    normas->setObjectName(QStringLiteral("lbNormasTecnicas"));
    normas->setCursor(Qt::PointingHandCursor);
    normas->setStyleSheet(
        QStringLiteral("color: #ffd54f; font-size: 15px; font-weight: bold; text-decoration: underline;"));
    acoes->addWidget(normas);
    acoes->addStretch();
    onSignal(normas, &ClickLabel::clicked, this, &TfrmPrincipal::lbNormasTecnicasClick);
    return acoes;
}

// The footer strip: the session user and the version.
QWidget *TfrmPrincipal::montarRodape(QWidget *fundo)
{
    auto *footer = new QWidget(fundo);
    footer->setObjectName(QStringLiteral("pnlRodape"));
    footer->setStyleSheet(QStringLiteral("#pnlRodape { background: rgba(0,0,0,120); }"));
    auto *fl = new QHBoxLayout(footer);
    fl->setContentsMargins(12, 6, 12, 6);
    fl->addWidget(footerText(QStringLiteral("Usuário:"), footer));
    lbUsuarioLogado = footerText(QString(), footer, QStringLiteral("lbUsuarioLogado"));
    fl->addWidget(lbUsuarioLogado);
    fl->addStretch();
    fl->addWidget(footerText(QStringLiteral("Versão Atual:"), footer));
    lbVersao = footerText(kVersao, footer, QStringLiteral("lbVersao"));
    fl->addWidget(lbVersao);
    return footer;
}

// The menus: every entry preceded by a separator line.
void TfrmPrincipal::montarMenus()
{
    auto entry = [this](QMenu *menu, const QString &text, const QString &name) {
        menu->addSeparator();
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        a->setEnabled(false);
        return a;
    };
    QMenu *cadastros = menuBar()->addMenu(QStringLiteral("&Cadastros"));
    cadastros->setObjectName(QStringLiteral("Cadastros1"));
    QAction *carta = entry(cadastros, QStringLiteral("Carta de Anuencia"), QStringLiteral("Paciente1"));
    carta->setEnabled(true);
    onSignal(carta, &QAction::triggered, this, [this] {
        Navegacao::abrir(Navegacao::kCartaAnuencia, this);
        FormActivate();
    });
    entry(cadastros, QStringLiteral("Usuários"), QStringLiteral("Usuarios1"));
    QAction *atividade = entry(cadastros, QStringLiteral("Atividade"), QStringLiteral("Atividade1"));
    atividade->setEnabled(true);
    onSignal(atividade, &QAction::triggered, this, &TfrmPrincipal::Atividade1Click);
    QMenu *relatorios = menuBar()->addMenu(QStringLiteral("Relatórios"));
    relatorios->setObjectName(QStringLiteral("Relatorios1"));
    QAction *boletos = entry(relatorios, QStringLiteral("Boletos"), QStringLiteral("Boletos1"));
    if (Navegacao::disponivel(Navegacao::kPesqBoleto)) {
        boletos->setEnabled(true);
        onSignal(boletos, &QAction::triggered, this,
                 [this] { Navegacao::abrir(Navegacao::kPesqBoleto, this); });
    }
    QAction *exigencias = entry(relatorios, QStringLiteral("Exigencias"), QStringLiteral("Exigencias1"));
    exigencias->setEnabled(true);
    onSignal(exigencias, &QAction::triggered, this, &TfrmPrincipal::Exigencias1Click);
    QMenu *opcoes = menuBar()->addMenu(QStringLiteral("Opcoes"));
    opcoes->setObjectName(QStringLiteral("Opcoes1"));
    entry(opcoes, QStringLiteral("Logof"), QStringLiteral("Logof1"));
    // The merge tools.
    const auto ferramenta = [&](const QString &text, const QString &name, std::function<QDialog *()> criar) {
        QAction *a = entry(opcoes, text, name);
        a->setEnabled(true);
        onSignal(a, &QAction::triggered, this, [this, criar] { abrirModal(criar()); });
    };
    ferramenta(QStringLiteral("Exportar Bairros Repetidos"), QStringLiteral("ExportarBairros1"),
               [this] { return new TfrmExpBairros(this); });
    ferramenta(QStringLiteral("Exportar Ruas Repetidas"), QStringLiteral("ExportarRuas1"),
               [this] { return new TfrmExpRua(this); });
    ferramenta(QStringLiteral("Exportar CNPJs"), QStringLiteral("ExportarCnpjs1"),
               [this] { return new TfrmExpCnpj(this); });
    ferramenta(QStringLiteral("Exportar Prefeitura"), QStringLiteral("ExportarPrefeitura1"),
               [this] { return new TfrmExpPrefeitura(this); });
    QAction *conf
        = entry(opcoes, QStringLiteral("Configuar Usuarios"), QStringLiteral("ConfigurarUsuarios1"));
    conf->setEnabled(true);
    onSignal(conf, &QAction::triggered, this, &TfrmPrincipal::ConfigurarUsuarios1Click);
}

QWidget *TfrmPrincipal::buildTile(int kind, const QString &hint, const QString &caption,
                                  const QString &pictureName, const QString &labelName)
{
    auto *box = new QWidget(centralWidget());
    auto *v = new QVBoxLayout(box);
    v->setSpacing(8);
    auto *picture = new ClickLabel(box);
    picture->setObjectName(pictureName);
    picture->setPixmap(Pictures::tile(Pictures::Tile(kind), 150));
    picture->setToolTip(hint);
    picture->setAlignment(Qt::AlignCenter);
    auto *label = new ClickLabel(caption, box);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 16px; font-weight: bold; }QLabel:disabled { color: #bdbdbd; }"));
    v->addWidget(picture);
    v->addWidget(label);
    // Each subsystem's window enables its own entries when it is wired.
    picture->setEnabled(false);
    label->setEnabled(false);
    return box;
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
    editCaminhoRelatorio->setText(reportFolderFor(m_programFolder));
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
        editCaminhoRelatorio->setText(reportFolderFor(m_programFolder));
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
    lbUsuarioLogado->setText(Session::instance().loggedIn() ? Session::instance().nome() : QString());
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
