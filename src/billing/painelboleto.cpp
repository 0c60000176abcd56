#include "billing/painelboleto.h"

#include "billing/impressaoboleto.h"
#include "common/clock.h"
#include "common/taxa.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kJaExiste
    = QStringLiteral("Sistema verificou que ja exite boleto gerado para este serviço. Deseja continuar?");
const QString kVencimentoPassado
    = QStringLiteral("Data de Vencimento menor que a data atual. Será acrescido 30 dias da data atual.");
const QString kEnviarRemessa = QStringLiteral(
    "Deseja enviar este arquivo para REMESSA? Somente se o Boleto for realmente entregue ao seu destinatário.");
const QString kJaEmitido = QStringLiteral("O boleto %1 já foi emitido. Deseja imprimi-lo novamente?");
constexpr int kPrazo = 30;

} // namespace

PainelBoleto::PainelBoleto(QWidget *parent) : Janela(parent)
{
    setObjectName(QStringLiteral("pBoleto"));
    setWindowTitle(QStringLiteral("Boleto"));
    dtEmissaoBoleto = makeDateEdit(QStringLiteral("dtEmissaoBoleto"), this);
    dtVencimentoBoleto = makeDateEdit(QStringLiteral("dtVencimentoBoleto"), this);
    edtValorBoleto = new QLineEdit(this);
    edtValorBoleto->setObjectName(QStringLiteral("edtValorBoleto"));
    memoObsBoleto = new QPlainTextEdit(this);
    memoObsBoleto->setObjectName(QStringLiteral("memoObsBoleto"));
    memoObsBoleto->setTabChangesFocus(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVisible(false);
    btnGeraBoleto = makeButton(QStringLiteral("Gerar Boleto"), QStringLiteral("btnGeraBoleto"), this);
    BitBtn3 = makeButton(QStringLiteral("Cancelar"), QStringLiteral("BitBtn3"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Data Emissao"), dtEmissaoBoleto);
    form->addRow(QStringLiteral("Data Vencimento"), dtVencimentoBoleto);
    form->addRow(QStringLiteral("Valor Final Boleto"), edtValorBoleto);
    form->addRow(QStringLiteral("Descricao Boleto"), memoObsBoleto);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGeraBoleto);
    botoes->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Memo1);
    layout->addLayout(botoes);
    resize(560, 360);

    onSignal(btnGeraBoleto, &QPushButton::clicked, this, &PainelBoleto::btnGeraBoletoClick);
    onSignal(BitBtn3, &QPushButton::clicked, this, &PainelBoleto::BitBtn3Click);
}

void PainelBoleto::abrir(QWidget *opener, const QVariantMap &servico)
{
    auto *painel = new PainelBoleto(opener);
    if (painel->preparar(servico))
        execModal(painel);
    else
        painel->deleteLater();
}

bool PainelBoleto::preparar(const QVariantMap &servico)
{
    m_servico = servico;
    Query &suporte = Shell::instance().zqSuporte();
    suporte.clearSql();
    suporte.clearParams();
    suporte.addSql(QStringLiteral("select  * from servico_boleto where codServico = :cod"));
    suporte.setParam(QStringLiteral("cod"), servico.value(kCodigo).toInt());
    suporte.open();
    const bool existe = !suporte.isEmpty();
    suporte.close();
    if (existe && !Msg::ask(kJaExiste))
        return false;

    const QDate hoje = Clock::instance().today();
    dtEmissaoBoleto->setDate(hoje);
    dtVencimentoBoleto->setDate(hoje.addDays(kPrazo));
    // The fee as the service holds it ("1.234,50"); a fee text that is not an
    // amount is shown as it is, for the operator to mend before issuing.
    const QString taxa = servico.value(kValor).toString();
    const auto valor = Dinheiro::lerTexto(taxa);
    edtValorBoleto->setText(valor ? valor->texto() : taxa);
    const bool analise = servico.value(kStatus).toString() == Taxa::kStatusAnaliseProjeto;
    memoObsBoleto->setPlainText(
        Emissao::descricaoInicial(servico.value(kFantasia).toString(), analise).join(QLatin1Char('\n')));
    m_tipo = Emissao::tipoBoleto(analise);
    return true;
}

Emissao::Pedido PainelBoleto::pedido(const Dinheiro &valor) const
{
    const QVariantMap &s = m_servico;
    const auto campo = [&s](const QString &nome) { return s.value(nome).toString(); };
    Emissao::Pedido p;
    p.codServico = s.value(kCodigo).toInt();
    p.emissao = dtEmissaoBoleto->date();
    p.vencimento = dtVencimentoBoleto->date();
    p.valor = valor;
    p.descricao = memoObsBoleto->toPlainText();
    p.razaoSocial = campo(kRazao);
    p.rua = campo(kRua);
    p.numero = campo(kNumero);
    p.bairro = campo(kBairro);
    p.cep = campo(kCep);
    p.cidade = campo(kCidade);
    p.cnpjCpf = campo(kCnpjCpf);
    p.usuario = Session::instance().guerra();
    // What the boleto charges: the service's status when it was issued (a
    // reprint tells a project analysis by it).
    p.objetivo = campo(kStatus);
    return p;
}

void PainelBoleto::btnGeraBoletoClick()
{
    if (m_emitido) {
        if (Msg::ask(kJaEmitido.arg(m_emitido->id))) {
            imprimir();
            perguntarEntrega();
            accept();
        }
        return;
    }
    const QDate hoje = Clock::instance().today();
    if (dtVencimentoBoleto->date() < hoje) {
        Msg::show(kVencimentoPassado);
        dtVencimentoBoleto->setDate(hoje.addDays(kPrazo));
    }
    QString motivo;
    const auto valor = Dinheiro::lerTexto(edtValorBoleto->text(), &motivo);
    if (!valor || !valor->positivo()) {
        Msg::show(valor ? QStringLiteral("O valor do boleto deve ser maior que zero.") : motivo);
        edtValorBoleto->setFocus();
        edtValorBoleto->selectAll();
        return;
    }

    m_pedido = pedido(*valor);
    m_emitido = Emissao::emitir(m_pedido);
    // From here on the panel is this boleto's: what it shows is what was
    // stored, and nothing in it can be changed.
    edtValorBoleto->setText(m_emitido->valor.texto());
    for (QWidget *w : std::initializer_list<QWidget *> {dtEmissaoBoleto, dtVencimentoBoleto, edtValorBoleto})
        w->setEnabled(false);
    memoObsBoleto->setReadOnly(true);
    btnGeraBoleto->setText(kReimprimir);
    Memo1->setPlainText(Emissao::resumo(*m_emitido).join(QLatin1Char('\n')));

    imprimir();
    perguntarEntrega();
    accept();
}

// The issued boleto through boletotipo.rav, with the amount as stored.
void PainelBoleto::imprimir()
{
    const Emissao::Boleto &b = *m_emitido;
    const Emissao::Pedido &p = m_pedido;
    const auto campo = [this](const QString &nome) { return m_servico.value(nome).toString(); };
    ImpressaoBoleto::Dados d;
    d.siapi = campo(kSiapi);
    d.tipoBoleto = m_tipo;
    d.linhaDigitavel = b.linhaDigitavel;
    d.razaoSocial = p.razaoSocial;
    d.cnpjCpf = p.cnpjCpf;
    d.nossoNumero = b.nossoNumero;
    d.documento = b.documento;
    d.vencimento = p.vencimento;
    d.emissao = p.emissao;
    d.valor = b.valor;
    d.fantasia = campo(kFantasia);
    d.instrucoes = b.instrucoes;
    d.endereco = p.rua + QStringLiteral(", ") + p.numero + QStringLiteral(" - ") + p.bairro;
    d.cep = p.cep;
    d.cidade = p.cidade;
    d.codigoBarras = campo(kSubCodBarra) == QLatin1String("S") && !campo(kCodBarra).isEmpty()
        ? campo(kCodBarra)
        : b.codigoBarras;
    ImpressaoBoleto::imprimir(d);
    hide();
}

// Asked once per boleto: Yes puts it in the next remittance file.
void PainelBoleto::perguntarEntrega()
{
    if (m_entregaPerguntada)
        return;
    m_entregaPerguntada = true;
    if (Msg::ask(kEnviarRemessa)) {
        Query &suporte = Shell::instance().zqSuporte();
        suporte.clearSql();
        suporte.clearParams();
        suporte.addSql(QStringLiteral(
            "update servico_boleto set remessa = \"BOLETO ENTREGUE\" where idServicoBoleto = :idB"));
        suporte.setParam(QStringLiteral("idB"), m_emitido->id);
        suporte.execSql();
    }
    Shell::instance().zqSuporte().close();
}

void PainelBoleto::BitBtn3Click()
{
    reject();
}
