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
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    label->setFont(grande);
}

} // namespace

TfrmCadCartaAnuencia::TfrmCadCartaAnuencia(QWidget *parent)
    : Janela(parent), m_ui(new Ui::TfrmCadCartaAnuencia)
{
    m_ui->setupUi(this);
    prepararBotoes(this);
    editCnpjCpf = m_ui->editCnpjCpf;
    editRazaoSocial = m_ui->editRazaoSocial;
    editEndereco = m_ui->editEndereco;
    dbBairro = m_ui->dbBairro;
    editNomeFantasia = m_ui->editNomeFantasia;
    editAtividade = m_ui->editAtividade;
    dbNrTitulo = m_ui->dbNrTitulo;
    dbValorTitulo = m_ui->dbValorTitulo;
    editVencimento = m_ui->editVencimento;
    dbDataServico = m_ui->dbDataServico;
    BitBtn3 = m_ui->BitBtn3;
    BitBtn4 = m_ui->BitBtn4;
    BitBtn9 = m_ui->BitBtn9;
    BitBtn2 = m_ui->BitBtn2;
    destacar(dbNrTitulo);
    destacar(dbValorTitulo);
    realcar(dbDataServico);

    montarRegistro();
    ligarConsultas();
    ligarSinais();
    BitBtn4->setEnabled(Navegacao::disponivel(Navegacao::kLocalizaEmpresa));
    estado();
}

TfrmCadCartaAnuencia::~TfrmCadCartaAnuencia() = default;

// The letter's record and the boxes bound to it.
void TfrmCadCartaAnuencia::montarRegistro()
{
    zqCadCertificado.setObjectName(QStringLiteral("zqCadCertificado"));
    zqCadCertificado.addSql(QStringLiteral("select * from certificado_tv"));
    zqCadCertificado.addSql(QStringLiteral("where 1 = 3"));
    Bind::lineEdit(editRazaoSocial, &zqCadCertificado, QStringLiteral("razaoSocial"));
    Bind::lineEdit(editEndereco, &zqCadCertificado, QStringLiteral("endereco"));
    Bind::lineEdit(dbBairro, &zqCadCertificado, QStringLiteral("bairro"));
    Bind::lineEdit(editNomeFantasia, &zqCadCertificado, QStringLiteral("fantasia"));
    Bind::lineEdit(editAtividade, &zqCadCertificado, QStringLiteral("atividade"));
    Bind::lineEdit(dbNrTitulo, &zqCadCertificado, QStringLiteral("numTitulo"));
    // The value is kept as typed ("684,50"); the record takes the amount,
    // or nothing while the text is not one.
    onSignal(dbValorTitulo, &QLineEdit::textChanged, this, [this](const QString &texto) {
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
    WriteBack::add(this, Lookup::Empresa, CallerTag::kCartaAnuencia,
                   [this](const Escolha &e) { editCnpjCpf->setText(e.temLinha ? e.texto : QString()); });
    WriteBack::add(this, Lookup::Bairro, CallerTag::kCartaAnuencia, [this](const Escolha &e) {
        if (zqCadCertificado.isEditing())
            zqCadCertificado.setValue(QStringLiteral("bairro"), e.temLinha ? QVariant(e.texto) : QVariant());
    });
    WriteBack::add(this, Lookup::Atividade, CallerTag::kCartaAnuencia, [this](const Escolha &e) {
        escrever(QStringLiteral("atividade"), e.temLinha ? e.texto : QString());
    });
}

void TfrmCadCartaAnuencia::ligarSinais()
{
    onSignal(editCnpjCpf, &QLineEdit::textChanged, this, &TfrmCadCartaAnuencia::editCnpjCpfChange);
    onEnter(editRazaoSocial, [this] { editRazaoSocialEnter(); });
    onEnter(editEndereco, [this] { editEnderecoEnter(); });
    onEnter(editNomeFantasia, [this] { editNomeFantasiaEnter(); });
    onEnter(dbBairro, [this] { dbBairroEnter(); });
    openOnAnyKey(dbBairro, [this] { dbBairroKeyPress(); });
    openOnAnyKey(editAtividade, [this] { editAtividadeKeyPress(); });
    onSignal(BitBtn3, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn3Click);
    onSignal(BitBtn4, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn4Click);
    onSignal(BitBtn9, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn9Click);
    onSignal(BitBtn2, &QPushButton::clicked, this, &TfrmCadCartaAnuencia::BitBtn2Click);
}

// The record's boxes take input only while a letter is being entered, and
// show it: without a letter they are grey (the yellow ones too) and out of
// the way of Tab.
void TfrmCadCartaAnuencia::estado()
{
    const bool editando = zqCadCertificado.isEditing();
    for (QLineEdit *box : {editRazaoSocial, editEndereco, editNomeFantasia, dbNrTitulo, dbValorTitulo})
        box->setReadOnly(!editando);
    for (QLineEdit *box : {editRazaoSocial, editEndereco, dbBairro, editNomeFantasia, editAtividade,
                           dbNrTitulo, dbValorTitulo})
        box->setEnabled(editando);
    if (!editando)
        dbDataServico->clear();
}

void TfrmCadCartaAnuencia::escrever(const QString &field, const QString &value)
{
    if (zqCadCertificado.isEditing())
        zqCadCertificado.setValue(field, value);
}

// A new letter starts with every box empty, those not tied to the record
// too (number, value, due date), and forgets the establishment found for the
// letter before.
void TfrmCadCartaAnuencia::BitBtn3Click()
{
    zqCadCertificado.cancel();
    m_empresa.reset();
    editCnpjCpf->clear();
    dbValorTitulo->clear();
    editVencimento->clear();
    if (!zqCadCertificado.isActive())
        zqCadCertificado.open();
    zqCadCertificado.insert();
    const QDateTime agora = Clock::instance().now();
    zqCadCertificado.setValue(QStringLiteral("dataServico"), agora.date());
    dbDataServico->setText(agora.toString(Regional::kDateTimeFormat));
}

void TfrmCadCartaAnuencia::abrir(QWidget *opener, const QVariantMap &dados)
{
    auto *janela = new TfrmCadCartaAnuencia(opener);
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
    BitBtn3Click();
    editCnpjCpf->setText(cnpjCpf);
    escrever(QStringLiteral("numTitulo"), numTitulo);
    dbValorTitulo->setText(valorTitulo);
    editVencimento->setText(Regional::formatDate(vencimento));
}

// ---- the look-up -----------------------------------------------------------------------

void TfrmCadCartaAnuencia::editCnpjCpfChange()
{
    const QString cnpj = editCnpjCpf->text();
    if (!zqCadCertificado.isEditing() || cnpj.isEmpty())
        return;
    const CartaAnuencia::Achado achado = CartaAnuencia::procurar(cnpj);
    if (achado.anterior) {
        const CartaAnuencia::Textos &t = *achado.anterior;
        const QList<std::tuple<QString, QLineEdit *, QString>> campos
            = {{QStringLiteral("razaoSocial"), editRazaoSocial, t.razaoSocial},
               {QStringLiteral("fantasia"), editNomeFantasia, t.fantasia},
               {QStringLiteral("endereco"), editEndereco, t.endereco},
               {QStringLiteral("atividade"), editAtividade, t.atividade}};
        for (const auto &[campo, box, valor] : campos)
            if (box->text().isEmpty())
                escrever(campo, valor);
        return;
    }
    if (!achado.empresa)
        return;
    m_empresa = achado.empresa;
    if (achado.comAtividade)
        escrever(QStringLiteral("atividade"), m_empresa->atividade);
    for (QLineEdit *box : {editRazaoSocial, editNomeFantasia, editEndereco})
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
    if (box == editRazaoSocial)
        escrever(QStringLiteral("razaoSocial"), empresa.razaoSocial);
    else if (box == editNomeFantasia)
        escrever(QStringLiteral("fantasia"), empresa.fantasia);
    else if (box == editEndereco)
        escrever(QStringLiteral("endereco"), empresa.endereco);
}

void TfrmCadCartaAnuencia::editRazaoSocialEnter()
{
    preencherDaEmpresa(editRazaoSocial);
}

void TfrmCadCartaAnuencia::editEnderecoEnter()
{
    preencherDaEmpresa(editEndereco);
}

void TfrmCadCartaAnuencia::editNomeFantasiaEnter()
{
    preencherDaEmpresa(editNomeFantasia);
}

// ---- lookups ------------------------------------------------------------------------------

void TfrmCadCartaAnuencia::BitBtn4Click()
{
    Navegacao::abrir(Navegacao::kLocalizaEmpresa, this, {{Navegacao::kTag, CallerTag::kCartaAnuencia}});
}

void TfrmCadCartaAnuencia::dbBairroEnter()
{
    if (dbBairro->text().isEmpty() && zqCadCertificado.isEditing())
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
    const CartaAnuencia::Impressao impressao
        = CartaAnuencia::impressao({dbNrTitulo->text(), editCnpjCpf->text(), editRazaoSocial->text(),
                                    editVencimento->text(), dbValorTitulo->text()},
                                   Clock::instance().today());
    if (!impressao.pronta()) {
        Msg::show(impressao.recusa);
        if (impressao.valorRecusado)
            dbValorTitulo->setFocus();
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
    zqCadCertificado.cancel();
    accept();
}

// Nothing of the letter is kept.
void TfrmCadCartaAnuencia::FormClose()
{
    zqCadCertificado.cancel();
    zqCadCertificado.close();
}
