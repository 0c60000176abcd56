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
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

namespace C = ConsultaServico;

const QString kTaxaASerGerada = QStringLiteral("Ha uma taxa a ser gerada.");
const QString kNenhumServico = QStringLiteral("Nenhum servico Selecionado.");
const QString kDesejaRemover = QStringLiteral("Deseja mesmo Remover?");
const QString kMarcarImpressas = QStringLiteral("Deseja marcar como impressas?");
const QString kRenovar = QStringLiteral("RENOVAR");
const QString kEscolhaEmpresa = QStringLiteral(
    "Nenhuma empresa escolhida: busque a empresa e escolha-a na lista antes de clicar em \"Novo Serviço\".");

// The service grid: the RENOVAR column is a per-row button, its caption
// centred on a cleared cell in the button-text colour.
class GradeServicos : public QueryModel
{
public:
    using QueryModel::QueryModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.column() != TfrmPesqServico::ColRenovar)
            return QueryModel::data(index, role);
        switch (role) {
        case Qt::BackgroundRole: return QApplication::palette().color(QPalette::Base);
        case Qt::ForegroundRole: return QApplication::palette().color(QPalette::ButtonText);
        case Qt::FontRole: return {};
        default: return QueryModel::data(index, role);
        }
    }
};

QLineEdit *caixaSomenteLeitura(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setEnabled(false);
    return box;
}

} // namespace

TfrmPesqServico::TfrmPesqServico(QWidget *parent)
    : Janela(parent), rdsServico(Reports::Connection::kServico, zqContribuinte),
      rdsBairroInspecao(Reports::Connection::kBairroInspecao, bairrosDaLista)
{
    setObjectName(QStringLiteral("frmPesqServico"));
    setWindowTitle(QStringLiteral("Buscar Servico"));
    zqContribuinte.setObjectName(QStringLiteral("zqContribuinte"));
    zqContribuinte.setSql(C::kVazia);
    // One row of the view per service: reading the list again keeps the current one.
    zqContribuinte.setKeyFields({QStringLiteral("SERVICO_CODIGO")});
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqBairro.setSql(C::kBairroVazio);
    zqMunicipio.setObjectName(QStringLiteral("zqMunicipio"));
    zqMunicipio.setSql(C::kCidades);
    zqVistoriador.setObjectName(QStringLiteral("zqVistoriador"));
    zqVistoriador.setSql(C::kVistoriadores.join(QLatin1Char('\n')));
    zqAtividade.setObjectName(QStringLiteral("zqAtividade"));
    zqAtividade.setSql(C::kAtividades.join(QLatin1Char('\n')));
    zqSituacao.setObjectName(QStringLiteral("zqSituacao"));
    zqSituacao.setSql(C::kSituacoes.join(QLatin1Char('\n')));

    // ---- criteria --------------------------------------------------------------------
    auto *criterios = new QGroupBox(this);
    criterios->setObjectName(QStringLiteral("gbCriterios"));
    // Each check box carries its criterion's caption, so the two never drift apart.
    chkSituacaoEmpresa
        = makeCheck(QStringLiteral("Situacao Empresa"), QStringLiteral("chkSituacaoEmpresa"), criterios);
    cbbSituacaoEmpresa = makeCombo(QStringLiteral("cbbSituacaoEmpresa"), criterios);
    cbbSituacaoEmpresa->addItems(Textos::kSituacoes);
    cbbSituacaoEmpresa->setCurrentIndex(-1);
    cbbSituacaoEmpresa->setEnabled(false);
    chkNaoTemAno = makeCheck(QStringLiteral("Não Tem"), QStringLiteral("chkNaoTemAno"), criterios);
    cbbNaoTem = makeCombo(QStringLiteral("cbbNaoTem"), criterios);
    Escolhas::anosDoisDigitos(cbbNaoTem, C::kPrimeiroAno);
    cbbNaoTem->setEnabled(false);
    ckEmatividade = makeCheck(QStringLiteral("Em atividade"), QStringLiteral("ckEmatividade"), criterios);
    ckDataServico = makeCheck(QStringLiteral("Data Servico"), QStringLiteral("ckDataServico"), criterios);
    data1 = makeDateEdit(QStringLiteral("data1"), criterios);
    data1->setEnabled(false);
    data2 = makeDateEdit(QStringLiteral("data2"), criterios);
    data2->setEnabled(false);
    ckDefMes = makeCheck(QStringLiteral("Mes"), QStringLiteral("ckDefMes"), criterios);
    editMes = makeCombo(QStringLiteral("editMes"), criterios);
    Escolhas::meses(editMes);
    editMes->setEnabled(false);
    ckDefBairro = makeCheck(QStringLiteral("Bairro"), QStringLiteral("ckDefBairro"), criterios);
    dbBairro = caixaSomenteLeitura(QStringLiteral("dbBairro"), criterios);
    ckCidadeSegura = makeCheck(QStringLiteral("Cidade Segura"), QStringLiteral("ckCidadeSegura"), criterios);
    ckSituacao = makeCheck(QStringLiteral("Situacao Vistoria"), QStringLiteral("ckSituacao"), criterios);
    dbStatusServico = makeCombo(QStringLiteral("dbStatusServico"), criterios);
    dbStatusServico->setEnabled(false);
    ckAtividade = makeCheck(QStringLiteral("Definir Atividade"), QStringLiteral("ckAtividade"), criterios);
    dbAtividade = caixaSomenteLeitura(QStringLiteral("dbAtividade"), criterios);
    edtSiapi = new QLineEdit(criterios);
    edtSiapi->setObjectName(QStringLiteral("edtSiapi"));
    edtSiapi->setMaxLength(50);
    ckMunicipio = makeCheck(QStringLiteral("Municipio"), QStringLiteral("ckMunicipio"), criterios);
    dbMunicipio = makeCombo(QStringLiteral("dbMunicipio"), criterios);
    ckVistoriador
        = makeCheck(QStringLiteral("Definir Vitoriador"), QStringLiteral("ckVistoriador"), criterios);
    dbVistoriador = makeCombo(QStringLiteral("dbVistoriador"), criterios);
    dbVistoriador->setEnabled(false);
    ckNaoImpresso = makeCheck(QStringLiteral("Nao Impresso"), QStringLiteral("ckNaoImpresso"), criterios);
    ckRota = makeCheck(QStringLiteral("Rota"), QStringLiteral("ckRota"), criterios);
    editQuantidade = new QLineEdit(QStringLiteral("10"), criterios);
    editQuantidade->setObjectName(QStringLiteral("editQuantidade"));
    editQuantidade->setMaxLength(9);
    editQuantidade->setMaximumWidth(60);
    makeDigitsOnly(editQuantidade);

    // Three columns of criteria: captions with their boxes on the left and
    // in the middle, the plain switches on the right. A caption without a
    // check box sits against its box.
    auto rotulo = [criterios](const QString &text) {
        auto *label = new QLabel(text, criterios);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    auto *cg = new QGridLayout(criterios);
    cg->addWidget(chkSituacaoEmpresa, 0, 0);
    cg->addWidget(cbbSituacaoEmpresa, 0, 1, 1, 3);
    cg->addWidget(chkNaoTemAno, 0, 4);
    cg->addWidget(cbbNaoTem, 0, 5);
    cg->addWidget(ckEmatividade, 0, 6);
    cg->addWidget(ckDataServico, 1, 0);
    cg->addWidget(data1, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("até"), criterios), 1, 2, Qt::AlignCenter);
    cg->addWidget(data2, 1, 3);
    cg->addWidget(ckDefMes, 1, 4);
    cg->addWidget(editMes, 1, 5);
    cg->addWidget(ckCidadeSegura, 1, 6);
    cg->addWidget(ckDefBairro, 2, 0);
    cg->addWidget(dbBairro, 2, 1, 1, 3);
    cg->addWidget(ckSituacao, 2, 4);
    cg->addWidget(dbStatusServico, 2, 5, 1, 2);
    cg->addWidget(ckAtividade, 3, 0);
    cg->addWidget(dbAtividade, 3, 1, 1, 3);
    cg->addWidget(rotulo(QStringLiteral("Siapi")), 3, 4);
    cg->addWidget(edtSiapi, 3, 5, 1, 2);
    cg->addWidget(ckMunicipio, 4, 0);
    cg->addWidget(dbMunicipio, 4, 1, 1, 3);
    cg->addWidget(ckVistoriador, 4, 4);
    cg->addWidget(dbVistoriador, 4, 5, 1, 2);
    cg->addWidget(ckNaoImpresso, 5, 0);
    cg->addWidget(ckRota, 5, 1);
    cg->addWidget(rotulo(QStringLiteral("Quantidade")), 5, 4);
    cg->addWidget(editQuantidade, 5, 5, Qt::AlignLeft);
    cg->setColumnStretch(1, 1);
    cg->setColumnStretch(3, 1);
    cg->setColumnStretch(5, 2);

    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    makeUpperCase(edtBusca);
    btnBuscaMes = makeButton(QStringLiteral("Buscar"), QStringLiteral("btnBuscaMes"), this);

    // ---- list ---------------------------------------------------------------------------
    dbGrid = new QTableView(this);
    dbGrid->setObjectName(QStringLiteral("dbGrid"));
    m_model = new GradeServicos(&zqContribuinte, this);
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
    attachGrid(dbGrid, m_model);
    dbGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setMinimumWidth(60);
    m_lista = new SearchList(&zqContribuinte, dbGrid, lbTotal);

    // ---- buttons ------------------------------------------------------------------------
    btnSituacai = makeButton(QStringLiteral("Abrir"), QStringLiteral("btnSituacai"), this);
    btnNovoServico = makeButton(QStringLiteral("Novo Serviço"), QStringLiteral("btnNovoServico"), this);
    BitBtn1 = makeButton(QStringLiteral("AddRota"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = makeButton(QStringLiteral("RemoverRota"), QStringLiteral("BitBtn2"), this);
    BitBtn10 = makeButton(QStringLiteral("Remover"), QStringLiteral("BitBtn10"), this);
    BitBtn4 = makeButton(QStringLiteral("Imprimir Vistorias RI"), QStringLiteral("BitBtn4"), this);
    BitBtn3 = makeButton(QStringLiteral("Imprimir"), QStringLiteral("BitBtn3"), this);
    btnPorBairro = makeButton(QStringLiteral("Por Bairro"), QStringLiteral("btnPorBairro"), this);
    BitBtn9 = makeButton(QStringLiteral("Planilha Cidade Segura"), QStringLiteral("BitBtn9"), this);
    BitBtn5 = makeButton(QStringLiteral("Termos"), QStringLiteral("BitBtn5"), this);

    // ---- terms of a temporary event ------------------------------------------------------
    pTermos = new QGroupBox(this);
    pTermos->setObjectName(QStringLiteral("pTermos"));
    dtDataIniEvento = makeDateEdit(QStringLiteral("dtDataIniEvento"), pTermos);
    dtDataFimEvento = makeDateEdit(QStringLiteral("dtDataFimEvento"), pTermos);
    edtTotPessoas = new QLineEdit(pTermos);
    edtTotPessoas->setObjectName(QStringLiteral("edtTotPessoas"));
    edtResponsavel = new QLineEdit(pTermos);
    edtResponsavel->setObjectName(QStringLiteral("edtResponsavel"));
    BitBtn6 = makeButton(QStringLiteral("Lotacao"), QStringLiteral("BitBtn6"), pTermos);
    BitBtn7 = makeButton(QStringLiteral("Saida Emerg"), QStringLiteral("BitBtn7"), pTermos);
    BitBtn8 = makeButton(QStringLiteral("Fechar"), QStringLiteral("BitBtn8"), pTermos);
    auto *tg = new QGridLayout(pTermos);
    tg->addWidget(new QLabel(QStringLiteral("Data Inicial"), pTermos), 0, 0);
    tg->addWidget(dtDataIniEvento, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Data Final"), pTermos), 0, 2);
    tg->addWidget(dtDataFimEvento, 0, 3);
    tg->addWidget(new QLabel(QStringLiteral("Populacao Total"), pTermos), 0, 4);
    tg->addWidget(edtTotPessoas, 0, 5);
    tg->addWidget(new QLabel(QStringLiteral("Nome do Responsavel"), pTermos), 1, 0);
    tg->addWidget(edtResponsavel, 1, 1, 1, 5);
    auto *tb = new QHBoxLayout;
    tb->addStretch();
    tb->addWidget(BitBtn6);
    tb->addWidget(BitBtn7);
    tb->addWidget(BitBtn8);
    tg->addLayout(tb, 2, 0, 1, 6);
    pTermos->setVisible(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Razao / Cnpj /Fantasia"), this));
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btnBuscaMes);
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {btnSituacai, btnNovoServico, BitBtn1, BitBtn2, BitBtn10})
        acoes->addWidget(b);
    acoes->addStretch();
    acoes->addWidget(new QLabel(QStringLiteral("Total:"), this));
    acoes->addWidget(lbTotal);
    auto *impressos = new QHBoxLayout;
    impressos->addStretch();
    for (QPushButton *b : {BitBtn4, BitBtn3, btnPorBairro, BitBtn9, BitBtn5})
        impressos->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(criterios);
    layout->addLayout(busca);
    layout->addWidget(dbGrid, 1);
    layout->addLayout(acoes);
    layout->addLayout(impressos);
    layout->addWidget(pTermos);
    // Fits a 1366x768 screen with its task bar.
    resize(1340, 680);
    // Enter in any box never closes the window.
    enterNaoFecha();

    // ---- criteria lines, in the statement's order ------------------------------------
    m_empresa.marcado(chkSituacaoEmpresa, C::kSituacaoEmpresa, Criterios::texto(cbbSituacaoEmpresa))
        .marcado(chkNaoTemAno, C::kNaoTem, Criterios::inteiro(cbbNaoTem))
        .marcado(chkNaoTemAno, C::kNaoTemEmAtividade);
    m_antesDaData.marcado(ckEmatividade, C::kEmAtividade);
    // A blank month is no criterion.
    m_depoisDaData.marcadoComEscolha(ckDefMes, editMes, C::kMes, Criterios::inteiro(editMes))
        .marcado(ckDefBairro, C::kBairro, Criterios::texto(dbBairro))
        .marcado(ckCidadeSegura, C::kCidadeSegura)
        .marcado(ckSituacao, C::kSituacao, Criterios::texto(dbStatusServico))
        .marcado(ckAtividade, C::kAtividade, Criterios::texto(dbAtividade))
        .preenchido(edtSiapi, C::kSiapi, Criterios::contendo(edtSiapi))
        .marcado(ckMunicipio, C::kCidade, Criterios::texto(dbMunicipio))
        .marcado(ckVistoriador, C::kVistoriador, [this] { return dbVistoriador->currentData(); })
        .marcado(ckNaoImpresso, C::kNaoImpresso)
        .marcado(ckRota, C::kRota);

    // ---- behaviour ---------------------------------------------------------------------
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(kIntervaloAlerta);
    connect(tmr1, &QTimer::timeout, this, [this] { guarded([this] { tmr1Timer(); }); });

    arrowsMoveList(this, &zqContribuinte);
    m_lista->searchWhileTyping(edtBusca, [this](const QString &text) { edtBuscaChange(text); });
    m_lista->searchWhileTyping(edtSiapi, [this](const QString &text) { edtSiapiChange(text); });

    // The lookups write the chosen row back into the criterion's query; the
    // list is closed, as after any change of a criterion.
    Bind::lineEdit(dbBairro, &zqBairro, QStringLiteral("BAI_NO"));
    Bind::lineEdit(dbAtividade, &zqAtividade, QStringLiteral("ATIVID_DESCRICAO"));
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
    openOnAnyKey(dbBairro, [this] {
        Navegacao::abrir(Navegacao::kLocalizaBairro, this, {{Navegacao::kTag, CallerTag::kPesqServico}});
    });
    openOnAnyKey(dbAtividade, [this] {
        Navegacao::abrir(Navegacao::kLocalizaAtividade, this, {{Navegacao::kTag, CallerTag::kPesqServico}});
    });

    // Ticking a criterion enables its value and closes the list.
    auto habilitar = [this](QCheckBox *check, QWidget *valor) {
        onSignal(check, &QCheckBox::clicked, this, [this, check, valor] {
            valor->setEnabled(check->isChecked());
            fecharLista();
        });
    };
    habilitar(chkSituacaoEmpresa, cbbSituacaoEmpresa);
    habilitar(chkNaoTemAno, cbbNaoTem);
    habilitar(ckDefMes, editMes);
    // Ticked or not, the dates start at today: an old range is never shown.
    onSignal(ckDataServico, &QCheckBox::clicked, this, [this] {
        const bool ligado = ckDataServico->isChecked();
        data1->setEnabled(ligado);
        data2->setEnabled(ligado);
        data1->setDate(Clock::instance().today());
        data2->setDate(Clock::instance().today());
        if (ligado)
            data1->setFocus();
        fecharLista();
    });
    // Every click empties the neighbourhood until one is picked through the lookup.
    onSignal(ckDefBairro, &QCheckBox::clicked, this, [this] {
        zqBairro.close();
        dbBairro->setEnabled(ckDefBairro->isChecked());
        fecharLista();
    });
    // The status and inspector lists are read anew at each ticking, nothing
    // chosen; unticked, they are empty.
    onSignal(ckSituacao, &QCheckBox::clicked, this, [this] {
        dbStatusServico->setEnabled(ckSituacao->isChecked());
        if (ckSituacao->isChecked()) {
            Escolhas::preencher(dbStatusServico, zqSituacao, QStringLiteral("SITUACAO_DESCRICAO"));
            dbStatusServico->setFocus();
        } else {
            Escolhas::fechar(dbStatusServico, &zqSituacao);
        }
        fecharLista();
    });
    onSignal(ckAtividade, &QCheckBox::clicked, this, [this] {
        dbAtividade->setEnabled(ckAtividade->isChecked());
        if (ckAtividade->isChecked()) {
            if (!zqAtividade.isActive())
                zqAtividade.open();
            dbAtividade->setFocus();
        }
        fecharLista();
    });
    onSignal(ckVistoriador, &QCheckBox::clicked, this, [this] {
        dbVistoriador->setEnabled(ckVistoriador->isChecked());
        if (ckVistoriador->isChecked()) {
            Escolhas::preencher(dbVistoriador, zqVistoriador, QStringLiteral("USUARIO_GUERRA"),
                                QStringLiteral("USUARIO_CODIGO"));
            dbVistoriador->setFocus();
        } else {
            Escolhas::fechar(dbVistoriador, &zqVistoriador);
        }
        fecharLista();
    });
    // The city box stays enabled; its list is there only while ticked.
    onSignal(ckMunicipio, &QCheckBox::clicked, this, [this] {
        if (ckMunicipio->isChecked())
            Escolhas::carregar(dbMunicipio, &zqMunicipio);
        else
            Escolhas::fechar(dbMunicipio, &zqMunicipio);
        fecharLista();
    });
    onSignal(ckNaoImpresso, &QCheckBox::clicked, this, &TfrmPesqServico::btnBuscaMesClick);
    auto fechar = [this] { fecharLista(); };
    for (QCheckBox *c : {ckEmatividade, ckCidadeSegura, ckRota})
        onSignal(c, &QCheckBox::clicked, this, fechar);
    for (QComboBox *c : {cbbSituacaoEmpresa, cbbNaoTem, editMes, dbStatusServico, dbMunicipio, dbVistoriador})
        onSignal(c, &QComboBox::activated, this, fechar);
    onSignal(data1, &QDateEdit::dateChanged, this, fechar);
    onSignal(data2, &QDateEdit::dateChanged, this, fechar);
    onSignal(editQuantidade, &QLineEdit::textEdited, this, fechar);

    onSignal(btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqServico::btnBuscaMesClick);
    onSignal(btnSituacai, &QPushButton::clicked, this, &TfrmPesqServico::btnSituacaiClick);
    onSignal(btnNovoServico, &QPushButton::clicked, this, &TfrmPesqServico::btnNovoServicoClick);
    onSignal(dbGrid, &QTableView::doubleClicked, this, &TfrmPesqServico::dbGridDblClick);
    onSignal(dbGrid, &QTableView::clicked, this, &TfrmPesqServico::dbGridCellClick);
    onSignal(BitBtn1, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn1Click);
    onSignal(BitBtn2, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn2Click);
    onSignal(BitBtn10, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn10Click);
    onSignal(BitBtn4, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn4Click);
    onSignal(BitBtn3, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn3Click);
    onSignal(btnPorBairro, &QPushButton::clicked, this, &TfrmPesqServico::btnPorBairroClick);
    onSignal(BitBtn9, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn9Click);
    onSignal(BitBtn5, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn5Click);
    onSignal(BitBtn6, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn6Click);
    onSignal(BitBtn7, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn7Click);
    onSignal(BitBtn8, &QPushButton::clicked, this, &TfrmPesqServico::BitBtn8Click);
}

QString TfrmPesqServico::total() const
{
    return lbTotal->text();
}

// ---- opening and closing --------------------------------------------------------------

// The first showing lists the services of clienteInicial, unless the opener
// already filled the list; then the fee alert starts.
void TfrmPesqServico::showEvent(QShowEvent *event)
{
    Janela::showEvent(event);
    if (m_abriu)
        return;
    m_abriu = true;
    guarded([this] {
        if (!zqContribuinte.isActive() || zqContribuinte.isEmpty()) {
            zqContribuinte.clearSql();
            zqContribuinte.clearParams();
            zqContribuinte.addSql(C::kDoCliente);
            zqContribuinte.setParam(C::kParamCliente, clienteInicial);
            zqContribuinte.addSql(C::kOrdemDataGerada);
            zqContribuinte.search();
        }
    });
    tmr1->start();
}

// An alert that came due while another window was active shows now, once,
// after the activation; the 20 s start over from here.
void TfrmPesqServico::FormActivate()
{
    edtBusca->setFocus();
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

void TfrmPesqServico::fecharLista()
{
    zqContribuinte.close();
}

void TfrmPesqServico::aplicarCriterios(Query &query) const
{
    m_antesDaData.aplicar(query);
    if (ckDataServico->isChecked()) {
        // The range takes in the whole last day.
        query.addSql(C::kData.texto);
        query.setParam(C::kData.param, QDateTime(data1->date(), QTime(0, 0)));
        query.setParam(C::kDataFim, QDateTime(data2->date(), QTime(23, 59, 59, 999)));
    }
    m_depoisDaData.aplicar(query);
}

void TfrmPesqServico::btnBuscaMesClick()
{
    zqContribuinte.close();
    zqContribuinte.clearSql();
    zqContribuinte.clearParams();
    zqContribuinte.addSql(C::kBuscar);
    m_empresa.aplicar(zqContribuinte);
    aplicarCriterios(zqContribuinte);
    zqContribuinte.addSql(C::kOrdemLocal);
    Criterios::limite(zqContribuinte, editQuantidade, C::kLimite);
    zqContribuinte.search();
}

void TfrmPesqServico::edtBuscaChange(const QString &text)
{
    zqContribuinte.close();
    if (text.size() <= 3)
        return;
    zqContribuinte.clearSql();
    zqContribuinte.clearParams();
    zqContribuinte.addSql(C::kPorTexto);
    zqContribuinte.setParam(C::kParamTexto, Criterios::contendo(text));
    aplicarCriterios(zqContribuinte);
    zqContribuinte.addSql(C::kOrdemTexto);
    Criterios::limite(zqContribuinte, editQuantidade, C::kLimite);
    zqContribuinte.search();
}

// From the fourth character the SIAPI searches by itself, with the criteria.
void TfrmPesqServico::edtSiapiChange(const QString &text)
{
    if (text.size() > 3)
        btnBuscaMesClick();
}

bool TfrmPesqServico::temLinha() const
{
    return zqContribuinte.isActive() && !zqContribuinte.isEmpty();
}

// The buttons that work on the selected service say so when none is listed.
bool TfrmPesqServico::exigeLinha() const
{
    if (temLinha())
        return true;
    Msg::show(kNenhumServico);
    return false;
}

// ---- the service registration (TfrmCadServico) --------------------------------------------

// Shows the prepared registration window, then reads the list again.
void TfrmPesqServico::mostrarCadastro(TfrmCadServico &janela)
{
    janela.exec();
    if (zqContribuinte.isActive())
        zqContribuinte.refresh();
}

void TfrmPesqServico::btnSituacaiClick()
{
    Session::instance().require(Session::Permission::CadServico);
    m_lista->settle();
    if (!exigeLinha())
        return;
    const Query &q = zqContribuinte;
    std::unique_ptr<TfrmCadServico> janela(new TfrmCadServico(this));
    janela->setVistoriadorDaLista(q.text(QStringLiteral("vistoriadorGuerra")));
    janela->abrirServico(q.intValue(QStringLiteral("SERVICO_CODIGO")),
                         q.intValue(QStringLiteral("codCliente")), q.text(QStringLiteral("bairro")),
                         q.text(QStringLiteral("endereco")));
    mostrarCadastro(*janela);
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
    m_lista->settle();
    const Query &q = zqContribuinte;
    const int cliente = temLinha() ? q.intValue(QStringLiteral("codCliente")) : clienteInicial;
    if (cliente == 0) {
        Msg::show(kEscolhaEmpresa);
        return;
    }
    std::unique_ptr<TfrmCadServico> janela(new TfrmCadServico(this));
    if (temLinha())
        janela->setVistoriadorDaLista(q.text(QStringLiteral("vistoriadorGuerra")));
    janela->novoServico(cliente);
    if (renovando) {
        if (temLinha())
            janela->renovar({q.text(QStringLiteral("contatoVistoria")), q.text(QStringLiteral("area")),
                             q.text(QStringLiteral("nomeLocal")), q.text(QStringLiteral("endereco"))});
    }
    mostrarCadastro(*janela);
}

// A click in the RENOVAR column renews the clicked row's service.
void TfrmPesqServico::dbGridCellClick(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != ColRenovar || !temLinha())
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
    m_lista->settle();
    if (!exigeLinha())
        return;
    executar(C::kAddRota, QStringLiteral("cnp"), zqContribuinte.value(QStringLiteral("SERVICO_CODIGO")));
    zqContribuinte.refresh();
    edtBusca->setFocus();
}

void TfrmPesqServico::BitBtn2Click()
{
    m_lista->settle();
    if (!exigeLinha())
        return;
    executar(C::kRemoverRota, QStringLiteral("cnp"), zqContribuinte.value(QStringLiteral("SERVICO_CODIGO")));
    zqContribuinte.refresh();
}

// Deletes the selected service only: its boletos and requirements stay.
void TfrmPesqServico::BitBtn10Click()
{
    Session::instance().require(Session::Permission::RemoverServico);
    m_lista->settle();
    if (!exigeLinha())
        return;
    if (!Msg::ask(kDesejaRemover))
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
    m_lista->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kInspecaoVarias);
    if (zqContribuinte.isActive())
        zqContribuinte.first();
    if (Msg::ask(kMarcarImpressas) && zqContribuinte.isActive()) {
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
    m_lista->settle();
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
    m_lista->settle();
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
    m_lista->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(
        shell.rvRelatorio(), shell.caminhoRelatorio(), Reports::File::kPlanilha,
        {{QStringLiteral("reg"), kReg}, {QStringLiteral("obm"), kObm}, {QStringLiteral("total"), total()}});
}

// The terms' panel, for a list that is not empty.
void TfrmPesqServico::BitBtn5Click()
{
    m_lista->settle();
    if (exigeLinha())
        pTermos->setVisible(true);
}

void TfrmPesqServico::BitBtn8Click()
{
    pTermos->setVisible(false);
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
        {{QStringLiteral("memo"), memo}, {QStringLiteral("responsavel"), edtResponsavel->text()}});
}

// The occupancy term.
void TfrmPesqServico::BitBtn6Click()
{
    m_lista->settle();
    if (!exigeLinha())
        return;
    const Query &q = zqContribuinte;
    const QString memo
        = QStringLiteral("    Eu ") + q.text(QStringLiteral("CLIENTE_RAZAO_SOCIAL")) + QStringLiteral(", ")
        + QStringLiteral("CPF/CNPJ ") + q.text(QStringLiteral("CLIENTE_CNPJ_CPF"))
        + QStringLiteral(", responsável pela realização do Evento . ") + q.text(QStringLiteral("nomeLocal"))
        + QStringLiteral(", com data de realização do dia ") + dataEvento(dtDataIniEvento)
        + QStringLiteral(" ao dia ") + dataEvento(dtDataFimEvento)
        + QStringLiteral(
              ", visando a concessão do Certificado de Conformidade do Corpo de Bombeiros Militar do Estado de Varsélia, atesto que o evento realizado na ,")
        + q.text(QStringLiteral("endereco")) + QStringLiteral(", Municipio de ")
        + q.text(QStringLiteral("cidade"))
        + QStringLiteral(" terá controle de lotação máxima por recinto de ") + edtTotPessoas->text()
        + QStringLiteral(" Pessoas.");
    imprimirTermo(Reports::File::kTermoLotacao, memo);
}

// The emergency-exit term.
void TfrmPesqServico::BitBtn7Click()
{
    m_lista->settle();
    if (!exigeLinha())
        return;
    const Query &q = zqContribuinte;
    const QString memo
        = QStringLiteral(
              "    Visando a concessão do Certificado de Conformidade do Corpo de Bombeiros Militar do Estado de Varsélia, atestamos que as PORTAS DE SAÍDA DE EMERGÊNCIA da edificação do evento ")
        + q.text(QStringLiteral("nomeLocal")) + QStringLiteral(", com data de realização do dia ")
        + dataEvento(dtDataIniEvento) + QStringLiteral(" ao dia ") + dataEvento(dtDataFimEvento)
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
    if (temLinha() || m_lista->busy())
        return;
    zqContribuinte.clearSql();
    zqContribuinte.clearParams();
    zqContribuinte.addSql(C::kUmServico);
    zqContribuinte.setParam(C::kParamServico, servico);
    zqContribuinte.search();
}
