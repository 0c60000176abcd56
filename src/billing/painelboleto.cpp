/*
 * Proposes the dates, amount and description for a service's fee boleto, then issues, prints and
 * records delivery of it. abrir builds the panel, and preparar loads the service into the
 * EmissaoServico held in m_emissao, which every later step uses. The button either prints again a
 * boleto already issued or checks the due date and amount, issues the boleto, locks the panel,
 * prints it and asks about delivery. m_entregaPerguntada limits the delivery question to once for
 * each panel.
 */
#include "billing/painelboleto.h"

#include "billing/impressaoboleto.h"
#include "common/clock.h"
#include "shell/session.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"

#include "ui_painelboleto.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <initializer_list>
#include <memory>

namespace {

const QString kJaExiste
    = QStringLiteral("Sistema verificou que ja exite boleto gerado para este serviço. Deseja continuar?");
const QString kVencimentoPassado
    = QStringLiteral("Data de Vencimento menor que a data atual. Será acrescido 30 dias da data atual.");
const QString kEnviarRemessa = QStringLiteral(
    "Deseja enviar este arquivo para REMESSA? Somente se o Boleto for realmente entregue ao seu destinatário.");
const QString kJaEmitido = QStringLiteral("O boleto %1 já foi emitido. Deseja imprimi-lo novamente?");

} // namespace

PainelBoleto::PainelBoleto(QWidget *parent) : Janela(parent), m_ui(new Ui::PainelBoleto)
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    prepararData(m_ui->dtEmissaoBoleto);
    prepararData(m_ui->dtVencimentoBoleto);

    onSignal(m_ui->btnGeraBoleto, &QPushButton::clicked, this, &PainelBoleto::btnGeraBoletoClick);
    onSignal(m_ui->BitBtn3, &QPushButton::clicked, this, &PainelBoleto::BitBtn3Click);
}

PainelBoleto::~PainelBoleto() = default;

void PainelBoleto::abrir(QWidget *opener, const QVariantMap &servico)
{
    auto *painel = new PainelBoleto(opener);
    // A panel whose preparation was refused is never shown and is freed later instead.
    if (painel->preparar(servico))
        execModal(painel);
    else
        painel->deleteLater();
}

bool PainelBoleto::preparar(const QVariantMap &servico)
{
    // emplace replaces any earlier issuance, so a second preparar starts over from the new
    // service.
    m_emissao.emplace(servicoDe(servico));
    // The question comes up only when the service already has a boleto, and No stops the
    // preparation.
    if (m_emissao->temBoleto() && !Msg::ask(kJaExiste))
        return false;
    const EmissaoServico::Proposta proposta = m_emissao->proposta(Clock::instance().today());
    m_ui->dtEmissaoBoleto->setDate(proposta.emissao);
    m_ui->dtVencimentoBoleto->setDate(proposta.vencimento);
    m_ui->edtValorBoleto->setText(proposta.valor);
    m_ui->memoObsBoleto->setPlainText(proposta.descricao.join(QLatin1Char('\n')));
    return true;
}

EmissaoServico::Servico PainelBoleto::servicoDe(const QVariantMap &campos)
{
    // A missing field reads as empty text, and a missing code reads as 0 through toInt.
    const auto campo = [&campos](const QString &nome) { return campos.value(nome).toString(); };
    EmissaoServico::Servico s;
    s.codigo = campos.value(kCodigo).toInt();
    s.taxa = campo(kValor);
    s.siapi = campo(kSiapi);
    s.status = campo(kStatus);
    s.codBarra = campo(kCodBarra);
    s.subCodBarra = campo(kSubCodBarra);
    s.fantasia = campo(kFantasia);
    s.razaoSocial = campo(kRazao);
    s.rua = campo(kRua);
    s.numero = campo(kNumero);
    s.bairro = campo(kBairro);
    s.cep = campo(kCep);
    s.cidade = campo(kCidade);
    s.cnpjCpf = campo(kCnpjCpf);
    return s;
}

void PainelBoleto::btnGeraBoletoClick()
{
    // Without preparar there is no issuance, and the click does nothing.
    if (!m_emissao)
        return;
    // Once issued, the button only offers to print again, and a No leaves the panel open as it is.
    if (const auto &b = m_emissao->emitido()) {
        if (Msg::ask(kJaEmitido.arg(b->id))) {
            imprimir();
            perguntarEntrega();
            accept();
        }
        return;
    }
    const QDate hoje = Clock::instance().today();
    // The due date in the box is replaced before issuing, so the boleto is issued with the new
    // date, not the one typed.
    if (EmissaoServico::vencimentoPassado(m_ui->dtVencimentoBoleto->date(), hoje)) {
        Msg::show(kVencimentoPassado);
        m_ui->dtVencimentoBoleto->setDate(EmissaoServico::vencimentoNovo(hoje));
    }
    QString motivo;
    const auto valor = EmissaoServico::lerValor(m_ui->edtValorBoleto->text(), &motivo);
    // On an invalid amount nothing is issued: the reason is shown and the box is selected for a
    // new value.
    if (!valor) {
        Msg::show(motivo);
        m_ui->edtValorBoleto->setFocus();
        m_ui->edtValorBoleto->selectAll();
        return;
    }
    // The panel is locked before printing, so a failed print leaves a boleto that has been issued,
    // and the next click takes the reprint path.
    mostrarEmitido(m_emissao->emitir({m_ui->dtEmissaoBoleto->date(), m_ui->dtVencimentoBoleto->date(), *valor,
                                      m_ui->memoObsBoleto->toPlainText(), Session::instance().guerra()}));
    imprimir();
    perguntarEntrega();
    accept();
}

// From here on the panel is this boleto's: what it shows is what was stored,
// and nothing in it can be changed.
void PainelBoleto::mostrarEmitido(const Emissao::Boleto &b)
{
    m_ui->edtValorBoleto->setText(b.valor.texto());
    for (QWidget *w : std::initializer_list<QWidget *> {m_ui->dtEmissaoBoleto, m_ui->dtVencimentoBoleto,
                                                        m_ui->edtValorBoleto})
        w->setEnabled(false);
    m_ui->memoObsBoleto->setReadOnly(true);
    m_ui->btnGeraBoleto->setText(kReimprimir);
    m_ui->Memo1->setPlainText(Emissao::resumo(b).join(QLatin1Char('\n')));
}

// The issued boleto through boletotipo.rav, with the amount as stored.
void PainelBoleto::imprimir()
{
    ImpressaoBoleto::imprimir(m_emissao->impressao());
    // The panel is hidden after printing, before the delivery question and the accept.
    hide();
}

// Asked once per boleto: Yes puts it in the next remittance file.
void PainelBoleto::perguntarEntrega()
{
    if (m_entregaPerguntada)
        return;
    // The flag is set before asking, so even a No stops the question from being asked again.
    m_entregaPerguntada = true;
    if (Msg::ask(kEnviarRemessa))
        m_emissao->marcarEntregue();
}

void PainelBoleto::BitBtn3Click()
{
    reject();
}
