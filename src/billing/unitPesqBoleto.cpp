#include "billing/unitPesqBoleto.h"

#include "billing/aplicaretorno.h"
#include "billing/cobranca/remessa.h"
#include "billing/cobranca/retorno.h"
#include "billing/consultaboleto.h"
#include "billing/emissao.h"
#include "billing/enviaremessa.h"
#include "billing/impressaoboleto.h"
#include "billing/instrucoes.h"
#include "common/apperror.h"
#include "common/clock.h"
#include "common/dinheiro.h"
#include "common/regional.h"
#include "db/connection.h"
#include "forms/textos.h"
#include "reports/catalogue.h"
#include "shell/navegacao.h"
#include "shell/session.h"
#include "ui/clicklabel.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include "ui_unitPesqBoleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

namespace C = ConsultaBoleto;

const QString kNaoHaBoleto = QStringLiteral("Não ha boleto na lista.");
const QString kNenhumBoleto = QStringLiteral("Nenhum boleto Selecionado.");
const QString kNaoPodeRemover = QStringLiteral("Este boleto nao pode ser removido.");
const QString kDefinaBoleto = QStringLiteral("Defina o boleto.");
const QString kDefinaCobranca = QStringLiteral("Defina a cobrança");
const QString kSituacaoEntregue = QStringLiteral("A opção Situacao deve estar em BOLETO ENTREGUE");
const QString kGerarRemessa = QStringLiteral("Deseja Gerar Remessa?");
const QString kRemessaGerada = QStringLiteral("Deseja como Remessa Gerada?");
const QString kAguarde = QStringLiteral("Aguarde");

// Remittance-status filter (sorted as the operator reads it).
const QStringList kRemessas = {QStringLiteral("AGUAR. RECEBIMENTO"),
                               QStringLiteral("BAIXA"),
                               QStringLiteral("BOL CANCELADO"),
                               QStringLiteral("BOLETO ENTREGUE"),
                               QStringLiteral("ENVIADA"),
                               QStringLiteral("ENVIADO AO BANCO"),
                               QStringLiteral("Enviado Cartorio"),
                               QStringLiteral("ENVIAR EMAIL"),
                               QStringLiteral("FECHADA"),
                               QStringLiteral("GERADA"),
                               QStringLiteral("ISENTA"),
                               QStringLiteral("LIQUIDADO"),
                               QStringLiteral("NAO ENCONTRADO"),
                               QStringLiteral("NAO ENVIADA")};
// The bank's situation filter.
const QStringList kSituacoesBanco = {QStringLiteral("PAGO"),
                                     QStringLiteral("NAO PAGO"),
                                     QStringLiteral("PROTESTADO"),
                                     QStringLiteral("RETIFICADO"),
                                     QStringLiteral("BAIXADO"),
                                     QStringLiteral("Entrada rejeitada"),
                                     QStringLiteral("Baixa"),
                                     QStringLiteral("Entrada confirmada"),
                                     QStringLiteral("Liquidado"),
                                     QStringLiteral("Liq apos baixa/Tit nao registrado"),
                                     QStringLiteral("Débito de Tarifas/Custas"),
                                     QStringLiteral("Enviado Cartorio")};
// The edit panel's situations and remittance statuses.
const QStringList kSituacoesPainel
    = {QStringLiteral("LIQUIDADO"),          QStringLiteral("LIQUIDADO SEM REGISTRO"),
       QStringLiteral("PROTESTO CANCELADO"), QStringLiteral("ENTRADA CONFIRMADA"),
       QStringLiteral("NAO PAGO"),           QStringLiteral("PROTESTADO"),
       QStringLiteral("RETIFICADO"),         QStringLiteral("BAIXADO")};
const QStringList kRemessasPainel = {QStringLiteral("AGUAR. RECEBIMENTO"),
                                     QStringLiteral("BAIXA"),
                                     QStringLiteral("BOL CANCELADO"),
                                     QStringLiteral("BOLETO ENTREGUE"),
                                     QStringLiteral("ENVIADO AO BANCO"),
                                     QStringLiteral("ENVIAR EMAIL"),
                                     QStringLiteral("FECHADA"),
                                     QStringLiteral("GERADA"),
                                     QStringLiteral("ISENTA"),
                                     QStringLiteral("LIQUIDADO"),
                                     QStringLiteral("NAO ENCONTRADO"),
                                     QStringLiteral("NAO ENVIADA")};

} // namespace

TfrmPesqBoleto::TfrmPesqBoleto(QWidget *parent)
    : JanelaBusca(parent), rdsBoletos(Reports::Connection::kBoletos, zqBoleto),
      m_ui(std::make_unique<Ui::TfrmPesqBoleto>())
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    prepararData(m_ui->data1);
    prepararData(m_ui->data2);
    montarConsultas();
    montarFiltros();
    montarGrade();
    montarPainel();
    montarCriterios();
    ligarFiltros();
    ligarBotoes();
}

void TfrmPesqBoleto::montarConsultas()
{
    zqBoleto.setObjectName(QStringLiteral("zqBoleto"));
    zqBoleto.setSql(C::kVazia);
    // One row of the view per boleto: reading the list again keeps the current one.
    zqBoleto.setKeyFields({QStringLiteral("idServicoBoleto")});
    zqCadBoleto.setObjectName(QStringLiteral("zqCadBoleto"));
    zqCadBoleto.setSql(C::kUmBoleto);
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    Escolhas::preparar(zqBairro, Escolhas::kBairros);
    zqMunicipio.setObjectName(QStringLiteral("zqMunicipio"));
    Escolhas::preparar(zqMunicipio, Escolhas::kCidades);
    zqVistoriador.setObjectName(QStringLiteral("zqVistoriador"));
    Escolhas::preparar(zqVistoriador, Escolhas::kVistoriadores);
}

// The fixed lists of the filters, nothing chosen, and what the boxes take.
void TfrmPesqBoleto::montarFiltros()
{
    m_ui->cmbRemessa->addItems(kRemessas);
    m_ui->cmbRemessa->setCurrentIndex(-1);
    m_ui->dbStatusServico->addItems(kSituacoesBanco);
    m_ui->dbStatusServico->setCurrentIndex(-1);
    makeDigitsOnly(m_ui->editQuantidade);
    makeUpperCase(m_ui->edtBusca);
    makeDigitsOnly(m_ui->edtTitulo);
}

void TfrmPesqBoleto::montarGrade()
{
    m_model = new QueryModel(&zqBoleto, this);
    // Widths for the longest usual values: a boleto number of seven digits,
    // the dates, a CNPJ, an amount in the millions, the longest status text,
    // a moment of discharge; names are cut by the grid (the columns can be
    // widened).
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const QString dia = QStringLiteral("00/00/0000");
    const QString momento = QStringLiteral("00/00/0000 00:00:00");
    m_model->setColumns(
        {{QStringLiteral("idServicoBoleto"),
          QStringLiteral("Titulo"),
          {},
          0,
          direita,
          QStringLiteral("0000000")},
         {QStringLiteral("dataEmissao"), QStringLiteral("Data Emissao"), {}, 0, esquerda, dia},
         {QStringLiteral("nomeLocal"), QStringLiteral("Fantasia"), {}, 200},
         {QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("Razao Social"), {}, 220},
         {QStringLiteral("dataVencimento"), QStringLiteral("Vencimento"), {}, 0, esquerda, dia},
         {QStringLiteral("CLIENTE_CNPJ_CPF"),
          QStringLiteral("CnpjCpf"),
          {},
          0,
          esquerda,
          QStringLiteral("00000000000000")},
         {QStringLiteral("valor"), QStringLiteral("Valor"), &QueryModel::moneyMask, 0, direita,
          QStringLiteral("99.999.999,99")},
         {QStringLiteral("remessa"),
          QStringLiteral("Boleto"),
          {},
          0,
          esquerda,
          QStringLiteral("Débito de Tarifas/Custas")},
         {QStringLiteral("dataDescarga"), QStringLiteral("Descarga"), &QueryModel::dateTimeMask, 0, esquerda,
          momento},
         {QStringLiteral("dataRemessa"), QString(), &QueryModel::dateTimeMask, 0, esquerda, momento}});
    // "LIQUIDADO" on green, "ENVIADO AO BANCO" on the scroll-bar grey, any
    // other status on red.
    m_model->setStatusColours({QStringLiteral("remessa"),
                               {{kLiquidado, kVerde}, {kEnviadoAoBanco, QueryModel::kScrollBarGrey}},
                               kVermelho});
    QTableView *grade = m_ui->dbGrid;
    // The arrows move the list, but not while the edit panel is open: it
    // belongs to its boleto, and its drop-downs and boxes take the arrows as
    // usual.
    montarLista(zqBoleto, grade, m_model, m_ui->lbTotal,
                [this] { return m_ui->stkLista->currentWidget() == m_ui->dbGrid; });
    keepRowColoursWhenSelected(grade);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->viewport()->installEventFilter(this);
}

// The edit panel takes the grid's place, in the same space: opening it
// moves nothing else in the window.
void TfrmPesqBoleto::montarPainel()
{
    QFont grande = m_ui->lbSituacaoBoleto->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.8);
    m_ui->lbSituacaoBoleto->setFont(grande);
    m_ui->dbSituacao->addItems(kSituacoesPainel);
    m_ui->dbRemessa->addItems(kRemessasPainel);
    // The letter of consent only where its window is part of the program.
    m_ui->BitBtn7->setEnabled(Navegacao::disponivel(Navegacao::kCartaAnuencia));
    Bind::comboBox(m_ui->dbSituacao, &zqCadBoleto, QStringLiteral("situacao"));
    Bind::comboBox(m_ui->dbRemessa, &zqCadBoleto, QStringLiteral("remessa"));
}

// The criteria lines, in the statement's order: the issue and due dates
// (one range, the same two boxes), then lines 3 to 7.
void TfrmPesqBoleto::montarCriterios()
{
    m_criterios.periodo(m_ui->ckDataServico, m_ui->data1, m_ui->data2, C::kDataEmissao, C::kDataFim)
        .periodo(m_ui->ckVencimento, m_ui->data1, m_ui->data2, C::kVencimento, C::kDataFim)
        .marcado(m_ui->ckDefBairro, C::kBairro, Criterios::texto(m_ui->dbBairro))
        .marcado(m_ui->ckVistoriador, C::kVistoriador, Criterios::texto(m_ui->dbVistoriador))
        .marcado(m_ui->ckSituacao, C::kSituacao, Criterios::texto(m_ui->dbStatusServico))
        .marcado(m_ui->ckMunicipio, C::kCidade, Criterios::texto(m_ui->dbMunicipio))
        .marcado(m_ui->ckRemessa, C::kRemessa, Criterios::texto(m_ui->cmbRemessa));
}

// Ticking a filter enables its value; any change of a filter closes the list.
void TfrmPesqBoleto::ligarFiltros()
{
    periodoAoMarcar(m_ui->ckDataServico, m_ui->data1, m_ui->data2);
    aoMarcar(m_ui->ckSituacao, m_ui->dbStatusServico, AoMarcar::FechaLista, [this](bool marcado) {
        if (marcado)
            m_ui->dbStatusServico->setFocus();
    });
    aoMarcar(m_ui->ckRemessa, m_ui->cmbRemessa, AoMarcar::FechaLista);
    aoMarcar(m_ui->ckVistoriador, m_ui->dbVistoriador, AoMarcar::FechaLista, [this](bool marcado) {
        if (marcado) {
            Escolhas::preencher(m_ui->dbVistoriador, zqVistoriador, Escolhas::kVistoriadores);
            m_ui->dbVistoriador->setFocus();
        }
    });
    // The neighbourhood and city lists are read again when ticked; the
    // results stay until the operator clicks in the box.
    aoMarcar(m_ui->ckDefBairro, m_ui->dbBairro, AoMarcar::MantemLista, [this](bool marcado) {
        if (marcado)
            Escolhas::carregar(m_ui->dbBairro, &zqBairro, Escolhas::kBairros);
    });
    aoMarcar(m_ui->ckMunicipio, m_ui->dbMunicipio, AoMarcar::MantemLista, [this](bool marcado) {
        if (marcado)
            Escolhas::carregar(m_ui->dbMunicipio, &zqMunicipio, Escolhas::kCidades);
    });
    auto fechar = [this] { fecharLista(); };
    onPress(m_ui->dbBairro, fechar);
    onPress(m_ui->dbMunicipio, fechar);
    fechamAoMudar(m_ui->dbStatusServico, m_ui->cmbRemessa, m_ui->editQuantidade);
    // A new ordering closes the list; clicking the one already chosen does not.
    for (QRadioButton *r :
         {m_ui->rbEmissao, m_ui->rbRazaoSocial, m_ui->rbVencimento, m_ui->rbValor, m_ui->rbDescarga})
        onSignal(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado)
                fecharLista();
        });
}

void TfrmPesqBoleto::ligarBotoes()
{
    // Every change searches again, whatever its length: the opening from a
    // service lists its boletos even without a CNPJ/CPF, and a short text
    // still puts back the total's caption.
    buscaAoDigitar(m_ui->edtBusca, 0, [this](const QString &text) { edtBuscaChange(text); });
    buscaAoDigitar(m_ui->edtTitulo, 0, [this](const QString &text) { edtTituloChange(text); });
    onSignal(m_ui->btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqBoleto::btnBuscaMesClick);
    onSignal(m_ui->lbValor, &ClickLabel::clicked, this, &TfrmPesqBoleto::lbValorClick);
    onSignal(m_ui->BitBtn2, &QPushButton::clicked, this, &TfrmPesqBoleto::BitBtn2Click);
    onSignal(m_ui->BitBtn3, &QPushButton::clicked, this, &TfrmPesqBoleto::BitBtn3Click);
    onSignal(m_ui->BitBtn7, &QPushButton::clicked, this, &TfrmPesqBoleto::BitBtn7Click);
    onSignal(m_ui->BitBtn5, &QPushButton::clicked, this, &TfrmPesqBoleto::BitBtn5Click);
    onSignal(m_ui->BitBtn6, &QPushButton::clicked, this, &TfrmPesqBoleto::BitBtn6Click);
    onSignal(m_ui->btnRemessa, &QPushButton::clicked, this, &TfrmPesqBoleto::btnRemessaClick);
    onSignal(m_ui->BitBtn4, &QPushButton::clicked, this, &TfrmPesqBoleto::BitBtn4Click);
    onSignal(m_ui->btnRodar, &QPushButton::clicked, this, &TfrmPesqBoleto::btnRodarClick);
}

TfrmPesqBoleto::~TfrmPesqBoleto() = default;

QStringList TfrmPesqBoleto::registros() const
{
    const QString texto = m_ui->memoRemessa->toPlainText();
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

void TfrmPesqBoleto::setRegistros(const QStringList &linhas)
{
    m_ui->memoRemessa->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TfrmPesqBoleto::abrirDoServico(int codServico, const QString &cnpjCpf)
{
    codServicoFiltro = QString::number(codServico);
    // Filling the box runs the service search, even when the text does not
    // change (a service without CNPJ/CPF).
    buscarTexto(m_ui->edtBusca, cnpjCpf);
}

void TfrmPesqBoleto::FormClose()
{
    if (zqCadBoleto.isEditing())
        zqCadBoleto.cancel();
    zqCadBoleto.close();
}

// ---- searching ----------------------------------------------------------------------------

// A new search: the total's caption is back until the operator asks again.
Busca TfrmPesqBoleto::comecarBusca(const QString &base)
{
    m_ui->lbValor->setText(kVerValor);
    return novaBusca(base);
}

QString TfrmPesqBoleto::ordem() const
{
    if (m_ui->rbVencimento->isChecked())
        return C::kOrdemVencimento;
    if (m_ui->rbRazaoSocial->isChecked())
        return C::kOrdemRazao;
    if (m_ui->rbValor->isChecked())
        return C::kOrdemValor;
    if (m_ui->rbDescarga->isChecked())
        return C::kOrdemDescarga;
    return C::kOrdemEmissao;
}

void TfrmPesqBoleto::btnBuscaMesClick()
{
    comecarBusca(C::kBuscar)
        .criterios(m_criterios)
        .linha(ordem())
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

void TfrmPesqBoleto::edtBuscaChange(const QString &text)
{
    if (!codServicoFiltro.isEmpty()) {
        const int servico = Regional::toInt(codServicoFiltro);
        codServicoFiltro.clear();
        comecarBusca(C::kDoServico)
            .param(C::kParamNome, servico)
            .criterios(m_criterios)
            .linha(ordem())
            .limite(m_ui->editQuantidade, C::kLimite)
            .buscar();
        return;
    }
    m_ui->lbValor->setText(kVerValor);
    fecharLista();
    if (text.size() <= 3)
        return;
    comecarBusca(C::kPorTexto)
        .param(C::kParamNome, Criterios::contendo(text))
        .criterios(m_criterios)
        .linha(ordem())
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

// From two digits (a one-digit number is typed with a leading zero); the
// filters do not apply.
void TfrmPesqBoleto::edtTituloChange(const QString &text)
{
    m_ui->lbValor->setText(kVerValor);
    fecharLista();
    if (text.size() < 2)
        return;
    comecarBusca(C::kPorTitulo)
        .param(C::kParamNome, text.toLongLong())
        .linha(C::kOrdemTitulo)
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

// The total of the listed amounts, in place of the label's caption.
void TfrmPesqBoleto::lbValorClick()
{
    lista()->settle();
    if (!temLinhas())
        return;
    const int coluna = zqBoleto.fieldIndex(QStringLiteral("valor"));
    Dinheiro soma;
    for (int r = 0; r < zqBoleto.recordCount(); ++r)
        soma += Dinheiro::deValor(zqBoleto.value(r, coluna)).value_or(Dinheiro());
    m_ui->lbValor->setText(soma.textoGeral());
}

// ---- edit panel -------------------------------------------------------------------------------

bool TfrmPesqBoleto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->dbGrid->viewport() && event->type() == QEvent::MouseButtonDblClick)
        guarded([this] { dbGridDblClick(); });
    return JanelaBusca::eventFilter(watched, event);
}

void TfrmPesqBoleto::dbGridDblClick()
{
    if (!exigeLinha(kNaoHaBoleto))
        return;
    if (zqCadBoleto.isEditing())
        zqCadBoleto.cancel();
    zqCadBoleto.close();
    zqCadBoleto.setParam(C::kParamId, zqBoleto.value(QStringLiteral("idServicoBoleto")));
    zqCadBoleto.open();
    if (zqCadBoleto.isEmpty()) {
        // Removed meanwhile by another workstation.
        zqCadBoleto.close();
        zqBoleto.refresh();
        Msg::show(kNaoHaBoleto);
        return;
    }
    zqCadBoleto.edit();
    m_ui->lbSituacaoBoleto->setText(zqCadBoleto.text(QStringLiteral("situacao")));
    m_ui->dbVencimento->setText(zqCadBoleto.text(QStringLiteral("dataVencimento")));
    const auto valor = Dinheiro::deValor(zqCadBoleto.value(QStringLiteral("valor")));
    m_ui->dbValor->setText(valor ? valor->texto() : QString());
    m_ui->stkLista->setCurrentIndex(1);
    m_ui->dbSituacao->setFocus();
}

void TfrmPesqBoleto::fecharPainel()
{
    if (zqCadBoleto.isEditing())
        zqCadBoleto.cancel();
    zqCadBoleto.close();
    m_ui->stkLista->setCurrentWidget(m_ui->dbGrid);
}

// "Alterar": the boleto's situation and remittance status are saved.
void TfrmPesqBoleto::BitBtn2Click()
{
    if (zqCadBoleto.isEditing())
        zqCadBoleto.post();
    fecharPainel();
    if (zqBoleto.isActive())
        zqBoleto.refresh();
}

// "Fechar": nothing saved.
void TfrmPesqBoleto::BitBtn5Click()
{
    fecharPainel();
}

// The panel's boleto as the list shows it, read again: the print and the
// letter are of that boleto, whatever row the list is on, with what is
// stored now. Nothing when it was removed meanwhile (the operator is told).
std::unique_ptr<Query> TfrmPesqBoleto::boletoDoPainel()
{
    if (!zqCadBoleto.isActive() || zqCadBoleto.isEmpty())
        return {};
    auto q = std::make_unique<Query>();
    q->setSql(C::kUmBoletoDaLista);
    q->setParam(C::kParamId, zqCadBoleto.value(QStringLiteral("idServicoBoleto")));
    q->open();
    if (q->isEmpty()) {
        Msg::show(kNaoHaBoleto);
        return {};
    }
    return q;
}

// "Imprimir": the panel's boleto printed again, with its stored amount.
void TfrmPesqBoleto::BitBtn3Click()
{
    const std::unique_ptr<Query> boleto = boletoDoPainel();
    if (!boleto)
        return;
    const Query &q = *boleto;
    const QString objetivo = q.text(QStringLiteral("objetivo"));
    ImpressaoBoleto::Dados d;
    d.siapi = q.text(QStringLiteral("siapi"));
    d.tipoBoleto = Emissao::tipoBoleto(objetivo == Instrucoes::kAnaliseDeProjeto);
    d.linhaDigitavel = q.text(QStringLiteral("linhaDigitavel"));
    d.razaoSocial = q.text(QStringLiteral("CLIENTE_RAZAO_SOCIAL"));
    d.cnpjCpf = q.text(QStringLiteral("CLIENTE_CNPJ_CPF"));
    d.nossoNumero = q.text(QStringLiteral("nossoNumero"));
    d.documento = q.text(QStringLiteral("idServicoBoleto"));
    d.vencimento = q.date(QStringLiteral("dataVencimento"));
    d.emissao = q.date(QStringLiteral("dataEmissao"));
    d.valor = Dinheiro::deValor(q.value(QStringLiteral("valor")));
    d.fantasia = q.text(QStringLiteral("fantasia"));
    d.instrucoes = Instrucoes::linhas(q.text(QStringLiteral("instrucoes")), d.fantasia, objetivo);
    d.endereco = q.text(QStringLiteral("endereco2"));
    d.cep = q.text(QStringLiteral("cep"));
    d.cidade = q.text(QStringLiteral("cidade"));
    d.codigoBarras = q.text(QStringLiteral("codBarra"));
    setRegistros(d.instrucoes);
    ImpressaoBoleto::imprimir(d);
}

// "Carta Anuencia": a new letter for the panel's boleto: its establishment,
// title and amount.
void TfrmPesqBoleto::BitBtn7Click()
{
    if (!exigeLinha(kDefinaBoleto))
        return;
    const std::unique_ptr<Query> boleto = boletoDoPainel();
    if (!boleto)
        return;
    const Query &q = *boleto;
    Navegacao::abrir(Navegacao::kCartaAnuencia, this,
                     {{Navegacao::kCnpjCpf, q.text(QStringLiteral("CLIENTE_CNPJ_CPF"))},
                      {Navegacao::kDataServico, Clock::instance().now()},
                      {Navegacao::kNumTitulo, q.value(QStringLiteral("idServicoBoleto"))},
                      {Navegacao::kValorTitulo, q.value(QStringLiteral("valor"))},
                      {Navegacao::kVencimentoTitulo, q.value(QStringLiteral("dataVencimento"))}});
}

// ---- removal ----------------------------------------------------------------------------------

// Only a boleto still "GERADA" goes, after Yes.
void TfrmPesqBoleto::BitBtn6Click()
{
    Session::instance().require(Session::Permission::RemoverBoleto);
    if (!exigeLinha(kNenhumBoleto))
        return;
    if (zqBoleto.text(QStringLiteral("remessa")) != kGerada) {
        Msg::show(kNaoPodeRemover);
        return;
    }
    if (!Msg::ask(Textos::kDesejaRemover))
        return;
    fecharPainel();
    zqCadBoleto.setParam(C::kParamId, zqBoleto.value(QStringLiteral("idServicoBoleto")));
    zqCadBoleto.open();
    // The list may be older than the row: a boleto delivered meanwhile stays.
    if (!zqCadBoleto.isEmpty() && zqCadBoleto.text(QStringLiteral("remessa")) != kGerada) {
        zqCadBoleto.close();
        zqBoleto.refresh();
        Msg::show(kNaoPodeRemover);
        return;
    }
    if (!zqCadBoleto.isEmpty())
        zqCadBoleto.remove();
    zqCadBoleto.close();
    zqBoleto.refresh();
}

// ---- remittance file ----------------------------------------------------------------------

// "Gerar Remessa": the listed boletos (filtered on "BOLETO ENTREGUE") go into
// a CNAB 240 file; only once that file is written may they be marked sent
// to the bank, all of them or none.
void TfrmPesqBoleto::btnRemessaClick()
{
    if (!exigeLinha(kDefinaCobranca))
        return;
    if (!m_ui->ckRemessa->isChecked() || m_ui->cmbRemessa->currentText() != kBoletoEntregue) {
        Msg::show(kSituacaoEntregue);
        return;
    }
    EnviaRemessa::Envio envio(EnviaRemessa::boletosDaLista(zqBoleto), Clock::instance().nowInSeconds());
    if (!envio.recusas().isEmpty()) {
        // Nothing is written or marked while a boleto cannot go as it is.
        Msg::show(TextoDosAvisos(envio.recusas()));
        return;
    }
    if (!envio.avisos().isEmpty()) {
        // Characters the bank's file cannot hold go as "?": say where.
        Msg::show(TextoDosAvisos(envio.avisos()));
    }

    zqBoleto.first();
    if (!Msg::ask(kGerarRemessa))
        envio.soCabecalhos();
    setRegistros(LinhasRetorno(envio.arquivo()));
    const QString caminho = MessageService::instance().saveFileName(QString(), QString(), QString());
    if (!caminho.isEmpty())
        envio.gravar(caminho);
    if (!envio.podeMarcar()) {
        Msg::show(envio.motivoSemMarcacao());
        return;
    }

    zqBoleto.first();
    if (Msg::ask(kRemessaGerada))
        envio.marcar(Clock::instance().nowInSeconds());
    zqBoleto.refresh();
}

// ---- return file ----------------------------------------------------------------------------

// "Abrir Retorno": the chosen file's lines replace the record list and are
// applied. A cancelled dialog applies nothing.
void TfrmPesqBoleto::BitBtn4Click()
{
    const QString caminho = MessageService::instance().openFileName(QString(), QString(), QString());
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    const QStringList linhas = LinhasRetorno(arquivo.readAll());
    setRegistros(linhas);
    m_nomeRetorno = QFileInfo(caminho).fileName();
    aplicarRetorno(linhas);
}

// "Rodar": the record list as it stands (the last file opened).
void TfrmPesqBoleto::btnRodarClick()
{
    aplicarRetorno(registros());
}

// The file's header must be Banco do Brasil's return for our agreement and
// it must hold a segment T, or nothing is applied. A file whose header was
// processed before is applied again only when the operator says so. Every
// segment T then sets its boleto's situation and remittance status, in file
// order, stamped with the run's moment, on a connection of the run's own;
// the list then shows the boletos of this run. A boleto number that is not
// ten digits, or a database failure, stops the run: the lines before it stay
// applied and are listed, and the report names the last of them.
void TfrmPesqBoleto::aplicarRetorno(const QStringList &linhas)
{
    fecharPainel();
    const LeituraRetorno leitura = LeRetorno(linhas);
    if (leitura.problema == LeituraRetorno::Problema::Cabecalho
        || leitura.problema == LeituraRetorno::Problema::SemSegmentoT) {
        Msg::show(leitura.erro);
        return;
    }
    if (leitura.eventos.isEmpty())
        throw AppError(leitura.erro + QStringLiteral(" Nenhuma linha do arquivo foi aplicada."));

    const QDateTime carimbo = Clock::instance().nowInSeconds();
    AplicaRetorno::Conexao conexao(Connection::shared().settings());
    AplicaRetorno::Registro registro;
    registro.cabecalho = leitura.cabecalho;
    if (const auto anterior = AplicaRetorno::ultimoProcessamento(conexao, leitura.cabecalho)) {
        if (!Msg::ask(AplicaRetorno::perguntaReprocessar(leitura.cabecalho, *anterior)))
            return;
        registro.vez = anterior->vez + 1;
    }
    registro.nome = m_nomeRetorno;
    registro.usuario = Session::instance().guerra();
    registro.processadoEm = Clock::instance().nowInSeconds();
    registro.carimbo = carimbo;
    registro.totalLinhas = static_cast<int>(leitura.eventos.size());
    const qint64 idArquivo = AplicaRetorno::registrar(conexao, registro);

    QProgressDialog aguarde(kAguarde, QString(), 0, kMaximoAguarde, this);
    aguarde.setObjectName(QStringLiteral("Aguarde"));
    aguarde.setWindowTitle(kAguarde);
    aguarde.setCancelButton(nullptr);
    aguarde.setAutoClose(false);
    aguarde.setAutoReset(false);
    aguarde.setMinimumDuration(0);
    aguarde.setWindowModality(Qt::WindowModal);
    aguarde.setValue(0);
    const AplicaRetorno::Resultado resultado = AplicaRetorno::aplicar(
        leitura.eventos, carimbo, conexao, idArquivo, [&aguarde](const EventoRetorno &evento) {
            aguarde.setValue(qMin(evento.linha - 1, kMaximoAguarde));
        });

    comecarBusca(C::kDoRetorno).param(C::kParamRetorno, carimbo).buscar();
    aguarde.close();

    QStringList aviso;
    if (!resultado.ok())
        aviso << resultado.erro;
    else if (!leitura.ok())
        aviso << leitura.erro
                + QStringLiteral(" As linhas até a %1 foram aplicadas.").arg(leitura.eventos.last().linha);
    if (resultado.ignoradas > 0)
        aviso << AplicaRetorno::textoIgnoradas(resultado.ignoradas);
    if (!resultado.ok() || !leitura.ok())
        throw AppError(aviso.join(QLatin1Char('\n')));
    if (!aviso.isEmpty())
        Msg::show(aviso.join(QLatin1Char('\n')));
}
