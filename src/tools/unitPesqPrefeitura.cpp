#include "tools/unitPesqPrefeitura.h"

#include "forms/textos.h"
#include "reports/catalogue.h"
#include "shell/navegacao.h"
#include "tools/consultaprefeitura.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/keyboard.h"
#include "ui/messageservice.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"
#include "ui/textboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

namespace {

namespace C = ConsultaPrefeitura;

constexpr int ColCnpj = 3;

// The longest usual value of each column (the dates, numbers and marks at
// their longest; the names and places longer than 97 in 100 companies of a
// big city's list, the most the whole list can show on a 1366x768 screen).
const struct
{
    QString data = QStringLiteral("00/00/0000");
    QString razao = QStringLiteral("MATERIAIS DE CONSTRUCAO CORREIA ME");
    QString fantasia = QStringLiteral("SUPERMERCADO DA PATRICIA");
    QString cnpj = QStringLiteral("00000000000000");
    QString bairro = QStringLiteral("RESIDENCIAL DOS EUCALIPTOS");
    QString rua = QStringLiteral("RUA BARAO DO RIO BRANCO");
    QString numero = QStringLiteral("0000");
    QString obs = QStringLiteral("NAO ENCONTRADA");
} kMaisLongos;

// The number column stands out: bold on yellow.
class GradePrefeitura : public QueryModel
{
public:
    using QueryModel::QueryModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && index.column() == ColCnpj) {
            if (role == Qt::BackgroundRole)
                return QColor(Qt::yellow);
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                return f;
            }
        }
        return QueryModel::data(index, role);
    }
};

} // namespace

TfrmPesqPrefeitura::TfrmPesqPrefeitura(QWidget *parent)
    : Janela(parent), rdsPrefeitura(Reports::Connection::kPrefeitura, zqPrefeitura)
{
    setObjectName(QStringLiteral("frmPesqPrefeitura"));
    setWindowTitle(QStringLiteral("Arquivos Prefeitrura"));
    zqPrefeitura.setObjectName(QStringLiteral("zqPrefeitura"));
    zqPrefeitura.setSql(C::kVazia);
    zqPrefeitura.setKeyFields({QStringLiteral("cnpj")});
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqBairro.setSql(C::kBairros);

    // ---- filters ----------------------------------------------------------------------
    auto *filtros = new QGroupBox(this);
    ckSituacao = makeCheck(QStringLiteral("Situacao"), QStringLiteral("ckSituacao"), filtros);
    dbSituacai = makeCombo(QStringLiteral("dbSituacai"), filtros);
    dbSituacai->addItems(C::kSituacoes);
    dbSituacai->setCurrentIndex(-1);
    dbSituacai->setEnabled(false);
    editQuantidade = new QLineEdit(QStringLiteral("50"), filtros);
    editQuantidade->setObjectName(QStringLiteral("editQuantidade"));
    editQuantidade->setMaxLength(9);
    editQuantidade->setMaximumWidth(60);
    makeDigitsOnly(editQuantidade);
    ckNaoTemServico
        = makeCheck(QStringLiteral("Nao tem Serviço"), QStringLiteral("ckNaoTemServico"), filtros);
    ckJaTem = makeCheck(QStringLiteral("Ja tem serviço"), QStringLiteral("ckJaTem"), filtros);
    ckSomenteCNPJ = makeCheck(QStringLiteral("Somente CNPJ"), QStringLiteral("ckSomenteCNPJ"), filtros);
    ckDefBairro = makeCheck(QStringLiteral("Bairro"), QStringLiteral("ckDefBairro"), filtros);
    dbBairro = makeCombo(QStringLiteral("dbBairro"), filtros);
    ckDefMes = makeCheck(QStringLiteral("Mês"), QStringLiteral("ckDefMes"), filtros);
    editMes = makeCombo(QStringLiteral("editMes"), filtros);
    editMes->addItem(QStringLiteral(" "));
    for (int m = 1; m <= 12; ++m)
        editMes->addItem(QStringLiteral("/%1/").arg(m, 2, 10, QLatin1Char('0')));
    editMes->setEnabled(false);
    editMes->setMinimumWidth(80);
    btnBuscaMes = makeButton(QStringLiteral("Buscar"), QStringLiteral("btnBuscaMes"), filtros);

    auto *fg = new QGridLayout(filtros);
    fg->addWidget(ckSituacao, 0, 0);
    fg->addWidget(dbSituacai, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Quantidade"), filtros), 0, 2, Qt::AlignRight);
    fg->addWidget(editQuantidade, 0, 3);
    fg->addWidget(ckNaoTemServico, 0, 4);
    fg->addWidget(ckJaTem, 0, 5);
    fg->addWidget(ckSomenteCNPJ, 0, 6);
    fg->addWidget(ckDefBairro, 1, 0);
    fg->addWidget(dbBairro, 1, 1);
    fg->addWidget(ckDefMes, 1, 2, Qt::AlignRight);
    fg->addWidget(editMes, 1, 3);
    fg->addWidget(btnBuscaMes, 1, 6);
    fg->setColumnStretch(1, 1);

    edit_busca_nome = new QLineEdit(this);
    edit_busca_nome->setObjectName(QStringLiteral("edit_busca_nome"));
    makeUpperCase(edit_busca_nome);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    QFont negrito = DBText1->font();
    negrito.setBold(true);
    DBText1->setFont(negrito);

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    auto *model = new GradePrefeitura(&zqPrefeitura, this);
    // Each column as wide as its title and its longest usual value, in the
    // weight it is drawn in: the usual one, the CNPJ/CPF always in bold.
    const auto coluna = [](const QString &campo, const QString &titulo, const QString &maisLongo) {
        QueryModel::Column c {campo, titulo};
        c.longest = maisLongo;
        c.longestInBold = campo == QLatin1String("cnpj");
        return c;
    };
    model->setColumns({coluna(QStringLiteral("data"), QStringLiteral("Data Cadastro"), kMaisLongos.data),
                       coluna(QStringLiteral("razao"), QStringLiteral("Razao Social"), kMaisLongos.razao),
                       coluna(QStringLiteral("fantasia"), QStringLiteral("Fantasia"), kMaisLongos.fantasia),
                       coluna(QStringLiteral("cnpj"), QStringLiteral("CnpjCpf"), kMaisLongos.cnpj),
                       coluna(QStringLiteral("bairro"), QStringLiteral("bairro"), kMaisLongos.bairro),
                       coluna(QStringLiteral("rua"), QStringLiteral("rua"), kMaisLongos.rua),
                       coluna(QStringLiteral("numero"), QStringLiteral("numero"), kMaisLongos.numero),
                       coluna(QStringLiteral("obs"), QStringLiteral("obs"), kMaisLongos.obs)});
    attachGrid(DBGrid2, model);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setMinimumWidth(60);
    m_lista = new SearchList(&zqPrefeitura, DBGrid2, lbTotal);

    BitBtn1 = makeButton(QStringLiteral("Marcar como Mei"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = makeButton(QStringLiteral("Marcar como vistoriada"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = makeButton(QStringLiteral("VISTORIAR"), QStringLiteral("BitBtn3"), this);
    BitBtn6 = makeButton(QStringLiteral("Baixar"), QStringLiteral("BitBtn6"), this);
    BitBtn7 = makeButton(QStringLiteral("???"), QStringLiteral("BitBtn7"), this);
    BitBtn8 = makeButton(QStringLiteral("DeuCerto"), QStringLiteral("BitBtn8"), this);
    BitBtn5 = makeButton(QStringLiteral("Imprimir"), QStringLiteral("BitBtn5"), this);
    BitBtn4 = makeButton(QStringLiteral("Contribuintes"), QStringLiteral("BitBtn4"), this);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Razao Social / CpfCnpj / Fantasia / Endereco"), this));
    busca->addWidget(edit_busca_nome, 1);
    auto *rodape = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn6, BitBtn7, BitBtn8})
        rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    rodape->addWidget(lbTotal);
    rodape->addWidget(BitBtn4);
    rodape->addWidget(BitBtn5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filtros);
    layout->addLayout(busca);
    layout->addWidget(DBText1);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(rodape);
    resize(larguraInicial(layout), 640);
    enterNaoFecha();

    // ---- filter lines, in the statement's order ---------------------------------------
    m_filtros.marcado(ckSituacao, C::kSituacao, Criterios::texto(dbSituacai))
        .marcado(ckSomenteCNPJ, C::kSomenteCnpj)
        .quando([this] { return ckDefMes->isChecked() && editMes->currentIndex() > 0; }, C::kMes,
                [this] { return Criterios::contendo(editMes->currentText()); })
        .marcado(ckDefBairro, C::kBairro, Criterios::texto(dbBairro))
        .marcado(ckNaoTemServico, C::kNaoTemServico)
        .marcado(ckJaTem, C::kJaTem);

    // ---- behaviour ----------------------------------------------------------------------
    connect(&zqPrefeitura, &Query::currentChanged, this, [this] {
        DBText1->setText(zqPrefeitura.isActive() && zqPrefeitura.recNo() >= 0
                             ? zqPrefeitura.text(QStringLiteral("fantasia"))
                             : QString());
    });
    const auto fecha = [this] { fecharLista(); };
    onSignal(editQuantidade, &QLineEdit::textEdited, this, fecha);
    onSignal(dbSituacai, &QComboBox::activated, this, fecha);
    onSignal(editMes, &QComboBox::activated, this, fecha);
    onPress(dbBairro, fecha);
    onSignal(ckSituacao, &QCheckBox::clicked, this, [this](bool on) {
        dbSituacai->setEnabled(on);
        fecharLista();
    });
    onSignal(ckSomenteCNPJ, &QCheckBox::clicked, this, fecha);
    onSignal(ckDefMes, &QCheckBox::clicked, this, [this](bool on) { editMes->setEnabled(on); });
    onSignal(ckDefBairro, &QCheckBox::clicked, this, &TfrmPesqPrefeitura::ckDefBairroClick);

    arrowsMoveList(this, &zqPrefeitura);
    m_lista->searchWhileTyping(edit_busca_nome, [this](const QString &t) { edit_busca_nomeChange(t); });
    onSignal(btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqPrefeitura::btnBuscaMesClick);
    onSignal(BitBtn1, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn1Click);
    onSignal(BitBtn2, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn2Click);
    onSignal(BitBtn3, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn3Click);
    onSignal(BitBtn6, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn6Click);
    onSignal(BitBtn7, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn7Click);
    onSignal(BitBtn8, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn8Click);
    onSignal(BitBtn5, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn5Click);
    onSignal(BitBtn4, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn4Click);
    onSignal(DBGrid2, &QTableView::doubleClicked, this, &TfrmPesqPrefeitura::DBGrid2DblClick);
    BitBtn4->setEnabled(Navegacao::disponivel(Navegacao::kPesqEmpresa));

    // A new window starts with an empty search box.
    edit_busca_nome->clear();
}

// Wide enough for every column of the list whole, with room for its scroll
// bar, as far as the screen allows (less the window's frame, not known
// before it is shown).
int TfrmPesqPrefeitura::larguraInicial(const QLayout *layout) const
{
    constexpr int kMenor = 1100;
    constexpr int kMoldura = 16;
    // The row header has no text: only the width the style gives an empty one.
    QStyleOptionHeader linhas;
    linhas.initFrom(DBGrid2->verticalHeader());
    linhas.orientation = Qt::Vertical;
    QStyle *estilo = DBGrid2->style();
    int grade = 2 * DBGrid2->frameWidth()
        + estilo->sizeFromContents(QStyle::CT_HeaderSection, &linhas, QSize(), DBGrid2->verticalHeader())
              .width()
        + estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid2);
    for (int c = 0; c < DBGrid2->model()->columnCount(); ++c)
        grade += DBGrid2->columnWidth(c);
    const QMargins margens = layout->contentsMargins();
    int largura = std::max(kMenor, grade + margens.left() + margens.right());
    if (const QScreen *tela = screen())
        largura = std::min(largura, tela->availableGeometry().width() - kMoldura);
    return largura;
}

QString TfrmPesqPrefeitura::total() const
{
    return lbTotal->text();
}

void TfrmPesqPrefeitura::FormActivate()
{
    edit_busca_nome->setFocus();
}

void TfrmPesqPrefeitura::fecharLista()
{
    zqPrefeitura.close();
}

// Ticking rebuilds the neighbourhoods (of the chosen month, when one is);
// unticking closes them.
void TfrmPesqPrefeitura::ckDefBairroClick()
{
    if (!ckDefBairro->isChecked()) {
        Escolhas::fechar(dbBairro, &zqBairro);
        return;
    }
    zqBairro.close();
    zqBairro.clearSql();
    zqBairro.clearParams();
    zqBairro.addSql(C::kBairrosInicio);
    if (ckDefMes->isChecked() && editMes->currentIndex() > 0) {
        zqBairro.addSql(C::kMes.texto);
        zqBairro.setParam(C::kMes.param, Criterios::contendo(editMes->currentText()));
    }
    zqBairro.addSql(C::kBairrosOrdem);
    Escolhas::carregar(dbBairro, &zqBairro);
}

void TfrmPesqPrefeitura::btnBuscaMesClick()
{
    zqPrefeitura.close();
    zqPrefeitura.clearSql();
    zqPrefeitura.clearParams();
    zqPrefeitura.addSql(C::kBuscar);
    m_filtros.aplicar(zqPrefeitura);
    zqPrefeitura.addSql(C::kOrdemLocal);
    Criterios::limite(zqPrefeitura, editQuantidade, C::kLimite);
    zqPrefeitura.search();
}

void TfrmPesqPrefeitura::edit_busca_nomeChange(const QString &text)
{
    zqPrefeitura.close();
    if (text.size() < 3)
        return;
    zqPrefeitura.clearSql();
    zqPrefeitura.clearParams();
    zqPrefeitura.addSql(C::kPorTexto);
    zqPrefeitura.setParam(C::kParamTexto, Criterios::contendo(text));
    m_filtros.aplicar(zqPrefeitura);
    zqPrefeitura.addSql(C::kOrdemTexto);
    zqPrefeitura.addSql(C::kLimiteTexto);
    zqPrefeitura.search();
}

// ---- follow-up codes ---------------------------------------------------------------------

// Every row of the current company's number takes the code.
void TfrmPesqPrefeitura::marcar(const QString &codigo)
{
    m_lista->settle();
    if (!zqPrefeitura.isActive() || zqPrefeitura.isEmpty()) {
        Msg::show(QStringLiteral("Nenhuma empresa na lista: busque e escolha a empresa a marcar."));
        return;
    }
    Query &suporte = Shell::instance().zqSuporte();
    suporte.clearSql();
    suporte.clearParams();
    suporte.addSql(C::kMarcar);
    suporte.setParam(QStringLiteral("obs"), codigo);
    suporte.setParam(QStringLiteral("cnp"), zqPrefeitura.value(QStringLiteral("cnpj")));
    suporte.execSql();
    suporte.close();
    zqPrefeitura.refresh();
    m_lista->settle();
}

void TfrmPesqPrefeitura::BitBtn1Click()
{
    marcar(QStringLiteral("MEI"));
}

void TfrmPesqPrefeitura::BitBtn2Click()
{
    marcar(QStringLiteral("VISTORIADA"));
}

void TfrmPesqPrefeitura::BitBtn3Click()
{
    marcar(QStringLiteral("VISTORIAR"));
}

void TfrmPesqPrefeitura::BitBtn6Click()
{
    marcar(QStringLiteral("BAIXADA"));
}

void TfrmPesqPrefeitura::BitBtn7Click()
{
    marcar(QStringLiteral("S"));
}

void TfrmPesqPrefeitura::BitBtn8Click()
{
    marcar(QStringLiteral("DEUCERTO"));
}

// ---- print and the establishments ---------------------------------------------------------

void TfrmPesqPrefeitura::BitBtn5Click()
{
    m_lista->settle();
    Shell &shell = Shell::instance();
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(),
                         Reports::File::kListaEmpresasPrefeitura,
                         {{QStringLiteral("total"), lbTotal->text()}});
}

void TfrmPesqPrefeitura::BitBtn4Click()
{
    m_lista->settle();
    const QString razao = zqPrefeitura.isActive() && zqPrefeitura.recNo() >= 0
        ? zqPrefeitura.text(QStringLiteral("razao"))
        : QString();
    Navegacao::abrir(Navegacao::kPesqEmpresa, this, {{Navegacao::kBusca, razao}});
}

// A new establishment named after the company; the list is read again after.
// A number the register cannot hold is refused here, before anything opens.
void TfrmPesqPrefeitura::DBGrid2DblClick()
{
    m_lista->settle();
    if (!zqPrefeitura.isActive() || zqPrefeitura.recNo() < 0)
        return;
    const QString cnpj = zqPrefeitura.text(QStringLiteral("cnpj"));
    const std::optional<QString> numero = Textos::cnpjCpfDaPrefeitura(cnpj);
    if (!numero) {
        Msg::show(Textos::kConfiraCnpjPrefeitura.arg(cnpj.trimmed()));
        return;
    }
    Navegacao::abrir(Navegacao::kNovoContribuinte, this,
                     {{Navegacao::kRazao, zqPrefeitura.text(QStringLiteral("razao"))},
                      {Navegacao::kCnpjCpf, *numero},
                      {Navegacao::kFantasia, zqPrefeitura.text(QStringLiteral("fantasia"))}});
    zqPrefeitura.refresh();
    m_lista->settle();
}
