#include "billing/painelboleto.h"

#include "billing/cobranca/beneficiario.h"
#include "common/clock.h"
#include "common/regional.h"
#include "common/taxa.h"
#include "reports/catalogue.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

const QString kJaExiste
    = QStringLiteral("Sistema verificou que ja exite boleto gerado para este serviço. Deseja continuar?");
const QString kVencimentoPassado
    = QStringLiteral("Data de Vencimento menor que a data atual. Será acrescido 30 dias da data atual.");
const QString kEnviarRemessa = QStringLiteral(
    "Deseja enviar este arquivo para REMESSA? Somente se o Boleto for realmente entregue ao seu destinatário.");
constexpr int kPrazo = 30;

// The amount as typed or shown ("1.234,56"): thousands points out.
double valorDoTexto(QString texto)
{
    return Regional::toNumber(texto.remove(QLatin1Char('.')));
}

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
    std::unique_ptr<PainelBoleto> painel(new PainelBoleto(opener));
    if (painel->preparar(servico))
        painel->exec();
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
    edtValorBoleto->setText(Regional::formatMoney(valorDoTexto(servico.value(kValor).toString())));
    const bool analise = servico.value(kStatus).toString() == Taxa::kStatusAnaliseProjeto;
    memoObsBoleto->setPlainText(
        Emissao::descricaoInicial(servico.value(kFantasia).toString(), analise).join(QLatin1Char('\n')));
    m_tipo = Emissao::tipoBoleto(analise);
    return true;
}

void PainelBoleto::btnGeraBoletoClick()
{
    const QDate hoje = Clock::instance().today();
    if (dtVencimentoBoleto->date() < hoje) {
        Msg::show(kVencimentoPassado);
        dtVencimentoBoleto->setDate(hoje.addDays(kPrazo));
    }
    const double valor = std::round(valorDoTexto(edtValorBoleto->text()) * 100) / 100;
    const QVariantMap &s = m_servico;
    const auto campo = [&s](const QString &nome) { return s.value(nome).toString(); };

    Emissao::Pedido pedido;
    pedido.codServico = s.value(kCodigo).toInt();
    pedido.emissao = dtEmissaoBoleto->date();
    pedido.vencimento = dtVencimentoBoleto->date();
    pedido.valor = valor;
    pedido.descricao = memoObsBoleto->toPlainText();
    pedido.razaoSocial = campo(kRazao);
    pedido.rua = campo(kRua);
    pedido.numero = campo(kNumero);
    pedido.bairro = campo(kBairro);
    pedido.cep = campo(kCep);
    pedido.cidade = campo(kCidade);
    pedido.cnpjCpf = campo(kCnpjCpf);
    pedido.usuario = Session::instance().guerra();
    // What the boleto charges: the service's status when it was issued (a
    // reprint tells a project analysis by it).
    pedido.objetivo = campo(kStatus);
    const Emissao::Boleto b = Emissao::emitir(pedido);
    Memo1->setPlainText(Emissao::resumo(b).join(QLatin1Char('\n')));

    const QString documento = Emissao::formataCnpjCpf(pedido.cnpjCpf);
    const QString codBarra = campo(kSubCodBarra) == QLatin1String("S") && !campo(kCodBarra).isEmpty()
        ? campo(kCodBarra)
        : b.codigoBarras;
    QString instrucoes;
    for (const QString &i : b.instrucoes)
        instrucoes += i + QLatin1Char('\n');
    Shell &shell = Shell::instance();
    Reports::printReport(
        shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kBoletoTipo,
        {
            {QStringLiteral("siapi"), campo(kSiapi)},
            {QStringLiteral("tipoboleto"), m_tipo},
            {QStringLiteral("linha"), b.linhaDigitavel},
            {QStringLiteral("nomecedente"), Beneficiario::NomeCedente},
            {QStringLiteral("nomesacado"), pedido.razaoSocial + QStringLiteral(" - ") + documento},
            {QStringLiteral("nossonumero"), QString::fromLatin1(Beneficiario::Convenio) + b.nossoNumero},
            {QStringLiteral("numdocumento"), b.documento},
            {QStringLiteral("vencimento"), Regional::formatDate(pedido.vencimento)},
            {QStringLiteral("datadocumento"), Regional::formatDate(pedido.emissao)},
            {QStringLiteral("valor"), edtValorBoleto->text()},
            {QStringLiteral("numdocumento"), b.documento},
            {QStringLiteral("fantasia"), campo(kFantasia)},
            {QStringLiteral("enderecocedente"), Beneficiario::EnderecoCedente},
            {QStringLiteral("instrucoes"), instrucoes},
            {QStringLiteral("endereco01"),
             pedido.rua + QStringLiteral(", ") + pedido.numero + QStringLiteral(" - ") + pedido.bairro},
            {QStringLiteral("endereco02"),
             pedido.cep + QStringLiteral(" - ") + pedido.cidade + QStringLiteral(" - ") + documento},
            {QStringLiteral("codbarra"), codBarra},
        });
    hide();

    if (Msg::ask(kEnviarRemessa)) {
        Query &suporte = Shell::instance().zqSuporte();
        suporte.clearSql();
        suporte.clearParams();
        suporte.addSql(QStringLiteral(
            "update servico_boleto set remessa = \"BOLETO ENTREGUE\" where idServicoBoleto = :idB"));
        suporte.setParam(QStringLiteral("idB"), b.id);
        suporte.execSql();
    }
    Shell::instance().zqSuporte().close();
    accept();
}

void PainelBoleto::BitBtn3Click()
{
    reject();
}
