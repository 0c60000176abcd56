/*
 * Edits a letter of consent as a record of certificado_tv, opened with a condition that matches no
 * row, so the only row it ever holds is the letter inserted by BitBtn3Click. The name, address,
 * trade name, neighbourhood, activity and title-number boxes are bound to that record. The
 * CNPJ/CPF, value and due-date boxes are not: the value reaches the record through a textChanged
 * handler, and a typed CNPJ/CPF runs CartaAnuencia::procurar to fill empty boxes. The
 * establishment, neighbourhood and activity lookups write back through the letter's caller tag.
 * estado follows the record's state, so the boxes accept input only while a letter is being
 * entered.
 */
#include "tools/unitCadCartaAnuencia.h"

#include "common/clock.h"
#include "common/dinheiro.h"
#include "common/regional.h"
#include "forms/callertag.h"
#include "forms/textos.h"
#include "reports/catalogue.h"
#include "shell/navegacao.h"
#include "shell/shell.h"
#include "tools/cartaanuencia.h"
#include "ui/controls.h"
#include "ui/fieldlink.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/modal.h"

#include "ui_unitCadCartaAnuencia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <tuple>

namespace {

// Shown by BitBtn2Click when no letter is being entered.
const QString kSemCarta
    = QStringLiteral("Não há carta em andamento para remover: clique em \"Novo\" para começar uma.");

void destacar(QWidget *w)
{
    destacarObrigatorio(w, true);
}

// The date of the letter, large and in bold.
void realcar(QLabel *label)
{
    QFont grande = label->font();
    grande.setBold(true);
    // The size grows by a factor of 1.6, e.g. 9 pt becomes 14.4 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    label->setFont(grande);
}

} // namespace

TfrmCadCartaAnuencia::TfrmCadCartaAnuencia(QWidget *parent)
    : Janela(parent), m_ui(new Ui::TfrmCadCartaAnuencia)
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    destacar(m_ui->dbNrTitulo);
    destacar(m_ui->dbValorTitulo);
    realcar(m_ui->dbDataServico);

    montarRegistro();
    ligarConsultas();
    ligarSinais();
    // The establishment lookup button is enabled only when that screen is available.
    m_ui->BitBtn4->setEnabled(Navegacao::disponivel(Navegacao::kLocalizaEmpresa));
    // Runs once here, before any stateChanged, so the window opens with every record box disabled.
    estado();
}

TfrmCadCartaAnuencia::~TfrmCadCartaAnuencia() = default;

// The letter's record and the boxes bound to it.
void TfrmCadCartaAnuencia::montarRegistro()
{
    zqCadCertificado.setObjectName(QStringLiteral("zqCadCertificado"));
    zqCadCertificado.addSql(QStringLiteral("select * from certificado_tv"));
    // "1 = 3" is never true, so opening the query brings no rows.
    zqCadCertificado.addSql(QStringLiteral("where 1 = 3"));
    Bind::lineEdit(m_ui->editRazaoSocial, &zqCadCertificado, QStringLiteral("razaoSocial"));
    Bind::lineEdit(m_ui->editEndereco, &zqCadCertificado, QStringLiteral("endereco"));
    Bind::lineEdit(m_ui->dbBairro, &zqCadCertificado, QStringLiteral("bairro"));
    Bind::lineEdit(m_ui->editNomeFantasia, &zqCadCertificado, QStringLiteral("fantasia"));
    Bind::lineEdit(m_ui->editAtividade, &zqCadCertificado, QStringLiteral("atividade"));
    Bind::lineEdit(m_ui->dbNrTitulo, &zqCadCertificado, QStringLiteral("numTitulo"));
    // The value is kept as typed ("684,50"); the record takes the amount,
    // or nothing while the text is not one.
    onSignal(m_ui->dbValorTitulo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // Text changes made while no letter is edited, such as BitBtn3Click clearing the box
        // before its insert, write nothing. "684,50" writes the amount from paraBanco, while an
        // unreadable text such as "abc" writes a null.
        if (!zqCadCertificado.isEditing())
            return;
        const std::optional<Dinheiro> valor = Dinheiro::lerTexto(texto);
        zqCadCertificado.setValue(QStringLiteral("valorTitulo"), valor ? valor->paraBanco() : QVariant());
    });
    connect(&zqCadCertificado, &Query::stateChanged, this, [this] { estado(); });
}

// The lookups write back with the letter's caller tag.
void TfrmCadCartaAnuencia::ligarConsultas()
{
    WriteBack::add(this, Lookup::Empresa, CallerTag::kCartaAnuencia, [this](const Escolha &e) {
        // A lookup closed without a row clears the CNPJ/CPF box, and editCnpjCpfChange then
        // ignores the empty text.
        m_ui->editCnpjCpf->setText(e.temLinha ? e.texto : QString());
    });
    WriteBack::add(this, Lookup::Bairro, CallerTag::kCartaAnuencia, [this](const Escolha &e) {
        // A lookup closed without a row writes a null neighbourhood; without a letter in progress
        // nothing is written.
        if (zqCadCertificado.isEditing())
            zqCadCertificado.setValue(QStringLiteral("bairro"), e.temLinha ? QVariant(e.texto) : QVariant());
    });
    WriteBack::add(this, Lookup::Atividade, CallerTag::kCartaAnuencia, [this](const Escolha &e) {
        escrever(QStringLiteral("atividade"), e.temLinha ? e.texto : QString());
    });
}

void TfrmCadCartaAnuencia::ligarSinais()
{
    onSignal(m_ui->editCnpjCpf, &QLineEdit::textChanged, this, &TfrmCadCartaAnuencia::editCnpjCpfChange);
    onEnter(m_ui->editRazaoSocial, [this] { editRazaoSocialEnter(); });
    onEnter(m_ui->editEndereco, [this] { editEnderecoEnter(); });
    onEnter(m_ui->editNomeFantasia, [this] { editNomeFantasiaEnter(); });
    onEnter(m_ui->dbBairro, [this] { dbBairroEnter(); });
    openOnAnyKey(m_ui->dbBairro, [this] { dbBairroKeyPress(); });
    openOnAnyKey(m_ui->editAtividade, [this] { editAtividadeKeyPress(); });
    onSignal(m_ui->BitBtn3, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn3Click);
    onSignal(m_ui->BitBtn4, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn4Click);
    onSignal(m_ui->BitBtn9, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn9Click);
    onSignal(m_ui->BitBtn2, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn2Click);
}

// The record's boxes take input only while a letter is being entered, and
// show it: without a letter they are grey (the yellow ones too) and out of
// the way of Tab.
void TfrmCadCartaAnuencia::estado()
{
    const bool editando = zqCadCertificado.isEditing();
    for (QLineEdit *box : {m_ui->editRazaoSocial, m_ui->editEndereco, m_ui->editNomeFantasia,
                           m_ui->dbNrTitulo, m_ui->dbValorTitulo})
        box->setReadOnly(!editando);
    // dbBairro and editAtividade are only enabled or disabled, never made read-only; any key in
    // them opens their lookup.
    for (QLineEdit *box : {m_ui->editRazaoSocial, m_ui->editEndereco, m_ui->dbBairro, m_ui->editNomeFantasia,
                           m_ui->editAtividade, m_ui->dbNrTitulo, m_ui->dbValorTitulo})
        box->setEnabled(editando);
    if (!editando)
        m_ui->dbDataServico->clear();
}

void TfrmCadCartaAnuencia::escrever(const QString &field, const QString &value)
{
    // Writes only while a letter is being entered; otherwise the value is dropped.
    if (zqCadCertificado.isEditing())
        zqCadCertificado.setValue(field, value);
}

// A new letter starts with every box empty, those not tied to the record
// too (number, value, due date), and forgets the establishment found for the
// letter before.
void TfrmCadCartaAnuencia::BitBtn3Click()
{
    // Cancelling first leaves the record not editing, so clearing the unbound boxes below writes
    // nothing to it and starts no CNPJ/CPF look-up.
    zqCadCertificado.cancel();
    m_empresa.reset();
    m_ui->editCnpjCpf->clear();
    m_ui->dbValorTitulo->clear();
    m_ui->editVencimento->clear();
    // The query is opened only the first time; later letters reuse it.
    if (!zqCadCertificado.isActive())
        zqCadCertificado.open();
    zqCadCertificado.insert();
    const QDateTime agora = Clock::instance().now();
    // The record keeps only the date, while the label shows date and time in the regional format.
    zqCadCertificado.setValue(QStringLiteral("dataServico"), agora.date());
    m_ui->dbDataServico->setText(agora.toString(Regional::kDateTimeFormat));
}

void TfrmCadCartaAnuencia::abrir(QWidget *opener, const QVariantMap &dados)
{
    auto *janela = new TfrmCadCartaAnuencia(opener);
    // Only data carrying a title number starts a letter from the boleto; otherwise the window
    // opens with no letter in progress.
    if (dados.contains(Navegacao::kNumTitulo)) {
        // The boleto's value as the database gives it (a number, or a text
        // with a decimal point), in whole cents; a text already in the
        // regional format is read as typed; nothing else gives an empty box.
        const QVariant valor = dados.value(Navegacao::kValorTitulo);
        std::optional<Dinheiro> dinheiro = Dinheiro::deValor(valor);
        if (!dinheiro && valor.typeId() == QMetaType::QString)
            dinheiro = Dinheiro::lerTexto(valor.toString());
        janela->novaDoBoleto(
            dados.value(Navegacao::kCnpjCpf).toString(), dados.value(Navegacao::kNumTitulo).toString(),
            dinheiro ? dinheiro->texto() : QString(), dados.value(Navegacao::kVencimentoTitulo).toDate());
    }
    execModal(janela);
}

void TfrmCadCartaAnuencia::novaDoBoleto(const QString &cnpjCpf, const QString &numTitulo,
                                        const QString &valorTitulo, const QDate &vencimento)
{
    // A new letter comes first so the record is editing when the CNPJ/CPF text starts its look-up
    // and the value text reaches valorTitulo through its handler.
    BitBtn3Click();
    m_ui->editCnpjCpf->setText(cnpjCpf);
    escrever(QStringLiteral("numTitulo"), numTitulo);
    m_ui->dbValorTitulo->setText(valorTitulo);
    m_ui->editVencimento->setText(Regional::formatDate(vencimento));
}

// ---- the look-up -----------------------------------------------------------------------

void TfrmCadCartaAnuencia::editCnpjCpfChange()
{
    const QString cnpj = m_ui->editCnpjCpf->text();
    // The look-up runs only while a letter is edited and for a non-empty number.
    if (!zqCadCertificado.isEditing() || cnpj.isEmpty())
        return;
    const CartaAnuencia::Achado achado = CartaAnuencia::procurar(cnpj);
    // An earlier letter wins: only its four texts fill the empty boxes, and m_empresa keeps the
    // establishment found before.
    if (achado.anterior) {
        const CartaAnuencia::Textos &t = *achado.anterior;
        const QList<std::tuple<QString, QLineEdit *, QString>> campos
            = {{QStringLiteral("razaoSocial"), m_ui->editRazaoSocial, t.razaoSocial},
               {QStringLiteral("fantasia"), m_ui->editNomeFantasia, t.fantasia},
               {QStringLiteral("endereco"), m_ui->editEndereco, t.endereco},
               {QStringLiteral("atividade"), m_ui->editAtividade, t.atividade}};
        for (const auto &[campo, box, valor] : campos)
            if (box->text().isEmpty())
                escrever(campo, valor);
        return;
    }
    if (!achado.empresa)
        return;
    // The establishment is kept so that Enter in a still-empty name, trade name or address box can
    // fill it later.
    m_empresa = achado.empresa;
    if (achado.comAtividade)
        escrever(QStringLiteral("atividade"), m_empresa->atividade);
    for (QLineEdit *box : {m_ui->editRazaoSocial, m_ui->editNomeFantasia, m_ui->editEndereco})
        preencherDaEmpresa(box);
}

// An empty name, trade name or address box takes the establishment found last.
void TfrmCadCartaAnuencia::preencherDaEmpresa(QLineEdit *box)
{
    if (!box->text().isEmpty() || !zqCadCertificado.isEditing())
        return;
    // Without one, the address box takes an address of nothing (its separators).
    const CartaAnuencia::Textos empresa
        = m_empresa.value_or(CartaAnuencia::Textos {{}, {}, CartaAnuencia::endereco({}, {}, {}), {}});
    // The field is chosen by comparing the box pointer; with no establishment found the address
    // written is ", , ", while an empty name or trade name is written as empty text.
    if (box == m_ui->editRazaoSocial)
        escrever(QStringLiteral("razaoSocial"), empresa.razaoSocial);
    else if (box == m_ui->editNomeFantasia)
        escrever(QStringLiteral("fantasia"), empresa.fantasia);
    else if (box == m_ui->editEndereco)
        escrever(QStringLiteral("endereco"), empresa.endereco);
}

void TfrmCadCartaAnuencia::editRazaoSocialEnter()
{
    preencherDaEmpresa(m_ui->editRazaoSocial);
}

void TfrmCadCartaAnuencia::editEnderecoEnter()
{
    preencherDaEmpresa(m_ui->editEndereco);
}

void TfrmCadCartaAnuencia::editNomeFantasiaEnter()
{
    preencherDaEmpresa(m_ui->editNomeFantasia);
}

// ---- lookups ------------------------------------------------------------------------------

void TfrmCadCartaAnuencia::BitBtn4Click()
{
    // The caller tag routes the lookup's choice back to the handlers in ligarConsultas.
    Navegacao::abrir(Navegacao::kLocalizaEmpresa, this, {{Navegacao::kTag, CallerTag::kCartaAnuencia}});
}

void TfrmCadCartaAnuencia::dbBairroEnter()
{
    // Enter opens the neighbourhood lookup only for an empty box during editing.
    if (m_ui->dbBairro->text().isEmpty() && zqCadCertificado.isEditing())
        dbBairroKeyPress();
}

void TfrmCadCartaAnuencia::dbBairroKeyPress()
{
    Navegacao::abrir(Navegacao::kLocalizaBairro, this, {{Navegacao::kTag, CallerTag::kCartaAnuencia}});
}

void TfrmCadCartaAnuencia::editAtividadeKeyPress()
{
    Navegacao::abrir(Navegacao::kLocalizaAtividade, this, {{Navegacao::kTag, CallerTag::kCartaAnuencia}});
}

// ---- print and abandon ------------------------------------------------------------------

void TfrmCadCartaAnuencia::BitBtn9Click()
{
    // The texts go as they stand in the boxes, in the Carta order: number, CNPJ/CPF, name, due
    // date, value; today's date comes from Clock.
    const CartaAnuencia::Impressao impressao = CartaAnuencia::impressao(
        {m_ui->dbNrTitulo->text(), m_ui->editCnpjCpf->text(), m_ui->editRazaoSocial->text(),
         m_ui->editVencimento->text(), m_ui->dbValorTitulo->text()},
        Clock::instance().today());
    if (!impressao.pronta()) {
        Msg::show(impressao.recusa);
        // When the value is the reason for refusal, the focus moves to its box for retyping.
        if (impressao.valorRecusado)
            m_ui->dbValorTitulo->setFocus();
        return;
    }
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kCartaAnuencia,
                         impressao.parametros);
}

void TfrmCadCartaAnuencia::BitBtn2Click()
{
    if (!zqCadCertificado.isEditing()) {
        Msg::show(kSemCarta);
        return;
    }
    if (!Msg::ask(Textos::kRemoverRegistro))
        return;
    // Cancelling discards the letter in progress before the window closes through accept.
    zqCadCertificado.cancel();
    accept();
}

// Nothing of the letter is kept.
void TfrmCadCartaAnuencia::FormClose()
{
    zqCadCertificado.cancel();
    zqCadCertificado.close();
}
