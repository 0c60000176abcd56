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
    dtEmissaoBoleto = m_ui->dtEmissaoBoleto;
    dtVencimentoBoleto = m_ui->dtVencimentoBoleto;
    edtValorBoleto = m_ui->edtValorBoleto;
    memoObsBoleto = m_ui->memoObsBoleto;
    btnGeraBoleto = m_ui->btnGeraBoleto;
    BitBtn3 = m_ui->BitBtn3;
    Memo1 = m_ui->Memo1;
    prepararData(dtEmissaoBoleto);
    prepararData(dtVencimentoBoleto);

    onSignal(btnGeraBoleto, &QPushButton::clicked, this, &PainelBoleto::btnGeraBoletoClick);
    onSignal(BitBtn3, &QPushButton::clicked, this, &PainelBoleto::BitBtn3Click);
}

PainelBoleto::~PainelBoleto() = default;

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
    m_emissao.emplace(servicoDe(servico));
    if (m_emissao->temBoleto() && !Msg::ask(kJaExiste))
        return false;
    const EmissaoServico::Proposta proposta = m_emissao->proposta(Clock::instance().today());
    dtEmissaoBoleto->setDate(proposta.emissao);
    dtVencimentoBoleto->setDate(proposta.vencimento);
    edtValorBoleto->setText(proposta.valor);
    memoObsBoleto->setPlainText(proposta.descricao.join(QLatin1Char('\n')));
    return true;
}

EmissaoServico::Servico PainelBoleto::servicoDe(const QVariantMap &campos)
{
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
    if (!m_emissao)
        return;
    if (const auto &b = m_emissao->emitido()) {
        if (Msg::ask(kJaEmitido.arg(b->id))) {
            imprimir();
            perguntarEntrega();
            accept();
        }
        return;
    }
    const QDate hoje = Clock::instance().today();
    if (EmissaoServico::vencimentoPassado(dtVencimentoBoleto->date(), hoje)) {
        Msg::show(kVencimentoPassado);
        dtVencimentoBoleto->setDate(EmissaoServico::vencimentoNovo(hoje));
    }
    QString motivo;
    const auto valor = EmissaoServico::lerValor(edtValorBoleto->text(), &motivo);
    if (!valor) {
        Msg::show(motivo);
        edtValorBoleto->setFocus();
        edtValorBoleto->selectAll();
        return;
    }
    mostrarEmitido(m_emissao->emitir({dtEmissaoBoleto->date(), dtVencimentoBoleto->date(), *valor,
                                      memoObsBoleto->toPlainText(), Session::instance().guerra()}));
    imprimir();
    perguntarEntrega();
    accept();
}

// From here on the panel is this boleto's: what it shows is what was stored,
// and nothing in it can be changed.
void PainelBoleto::mostrarEmitido(const Emissao::Boleto &b)
{
    edtValorBoleto->setText(b.valor.texto());
    for (QWidget *w : std::initializer_list<QWidget *> {dtEmissaoBoleto, dtVencimentoBoleto, edtValorBoleto})
        w->setEnabled(false);
    memoObsBoleto->setReadOnly(true);
    btnGeraBoleto->setText(kReimprimir);
    Memo1->setPlainText(Emissao::resumo(b).join(QLatin1Char('\n')));
}

// The issued boleto through boletotipo.rav, with the amount as stored.
void PainelBoleto::imprimir()
{
    ImpressaoBoleto::imprimir(m_emissao->impressao());
    hide();
}

// Asked once per boleto: Yes puts it in the next remittance file.
void PainelBoleto::perguntarEntrega()
{
    if (m_entregaPerguntada)
        return;
    m_entregaPerguntada = true;
    if (Msg::ask(kEnviarRemessa))
        m_emissao->marcarEntregue();
}

void PainelBoleto::BitBtn3Click()
{
    reject();
}
