/*
 * A search window over the city hall's company list. zqPrefeitura feeds the grid, the trade-name
 * label and the report connection rdsPrefeitura, and every search rebuilds its SQL through
 * novaBusca with the tick-box criteria held in m_filtros. The constructor builds the grid before
 * sizing the window, because larguraInicial sums the column widths the grid sets. The follow-up
 * codes, print, lookup and double click all act on the current row; those that change rows then
 * refresh zqPrefeitura and settle the list.
 */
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

#include "ui_unitPesqPrefeitura.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>

namespace {

namespace C = ConsultaPrefeitura;

// Position of cnpj in the column list set in montarGrade (data 0, razao 1, fantasia 2, cnpj 3).
// Moving a column there means changing this value too.
constexpr int ColCnpj = 3;

// The longest usual value of each column (the dates, numbers and marks at
// their longest; the names and places longer than 97 in 100 companies of a
// big city's list, the most the whole list can show on a 1366x768 screen).
const struct
{
    QString data = QStringLiteral("00/00/0000");
    QString razao = QStringLiteral("MATERIAIS DE CONSTRUCAO CORREIA ME");
    QString fantasia = QStringLiteral("SUPERMERCADO DA PATRICIA");
    // Fourteen digits, the length of a CNPJ, which is longer than a CPF's eleven.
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

    // Only column ColCnpj gets the yellow background and the bold font. Every other column and
    // role goes to QueryModel.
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
    : JanelaBusca(parent), rdsPrefeitura(Reports::Connection::kPrefeitura, zqPrefeitura),
      m_ui(new Ui::TfrmPesqPrefeitura)
{
    // setupUi comes first so that prepararBotoes finds the form's buttons. The key field cnpj is
    // set before any search opens zqPrefeitura.
    m_ui->setupUi(this);
    prepararBotoes(this);
    setObjectName(QStringLiteral("frmPesqPrefeitura"));
    zqPrefeitura.setObjectName(QStringLiteral("zqPrefeitura"));
    zqPrefeitura.setSql(C::kVazia);
    zqPrefeitura.setKeyFields({QStringLiteral("cnpj")});
    zqBairro.setObjectName(QStringLiteral("zqBairro"));
    zqBairro.setSql(C::kBairros);

    // montarGrade runs before resize, since larguraInicial reads the widths of the columns it
    // sets.
    montarGrade();
    montarFiltros();
    ligarFiltros();
    ligarBotoes();
    resize(larguraInicial(layout()), 640);
}

TfrmPesqPrefeitura::~TfrmPesqPrefeitura() = default;

// Each column as wide as its title and its longest usual value, in the
// weight it is drawn in: the usual one, the CNPJ/CPF always in bold.
void TfrmPesqPrefeitura::montarGrade()
{
    auto *model = new GradePrefeitura(&zqPrefeitura, this);
    // Each column is measured by its title and a sample value. Only cnpj is measured in bold,
    // matching how GradePrefeitura draws it.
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
    montarLista(zqPrefeitura, m_ui->DBGrid2, model, m_ui->lbTotal);
    m_ui->DBGrid2->horizontalHeader()->setStretchLastSection(true);
    // DBText1 follows the current row's trade name and empties when the list is closed or has no
    // row.
    connect(&zqPrefeitura, &Query::currentChanged, this, [this] {
        m_ui->DBText1->setText(zqPrefeitura.isActive() && zqPrefeitura.recNo() >= 0
                                   ? zqPrefeitura.text(QStringLiteral("fantasia"))
                                   : QString());
    });
}

void TfrmPesqPrefeitura::montarFiltros()
{
    const Ui::TfrmPesqPrefeitura &f = *m_ui;
    f.dbSituacai->addItems(C::kSituacoes);
    // Index -1 leaves no situation chosen until the operator picks one.
    f.dbSituacai->setCurrentIndex(-1);
    makeDigitsOnly(f.editQuantidade);
    makeUpperCase(f.edit_busca_nome);
    // Item 0 is a blank meaning no month. Items 1 to 12 read "/01/" to "/12/"; for example, m = 3
    // gives "/03/" through the two-digit, zero-padded arg.
    f.editMes->addItem(QStringLiteral(" "));
    for (int m = 1; m <= 12; ++m)
        f.editMes->addItem(QStringLiteral("/%1/").arg(m, 2, 10, QLatin1Char('0')));

    // The month value wraps a lambda, so the month's text is taken when a search runs. The company
    // filters and the neighbourhood list share it, so both follow the same month.
    const Criterios::Valor mes = [this] { return Criterios::contendo(m_ui->editMes->currentText()); };
    // Each tick box adds its criterion only while ticked, and the month criterion only while
    // mesEscolhido holds.
    m_filtros.marcado(f.ckSituacao, C::kSituacao, Criterios::texto(f.dbSituacai))
        .marcado(f.ckSomenteCNPJ, C::kSomenteCnpj)
        .quando([this] { return mesEscolhido(); }, C::kMes, mes)
        .marcado(f.ckDefBairro, C::kBairro, Criterios::texto(f.dbBairro))
        .marcado(f.ckNaoTemServico, C::kNaoTemServico)
        .marcado(f.ckJaTem, C::kJaTem);
    m_mesDosBairros.quando([this] { return mesEscolhido(); }, C::kMes, mes);
}

bool TfrmPesqPrefeitura::mesEscolhido() const
{
    // True only with Mês ticked and a real month chosen, so the blank item 0 never filters.
    return m_ui->ckDefMes->isChecked() && m_ui->editMes->currentIndex() > 0;
}

// Ticking "Situacao" closes the list; "Mês" only enables its list; the
// neighbourhood box stays enabled, its list there while ticked.
void TfrmPesqPrefeitura::ligarFiltros()
{
    const Ui::TfrmPesqPrefeitura &f = *m_ui;
    aoMarcar(f.ckSituacao, f.dbSituacai, AoMarcar::FechaLista);
    aoMarcar(f.ckDefMes, f.editMes, AoMarcar::MantemLista);
    aoMarcar(f.ckDefBairro, nullptr, AoMarcar::MantemLista, [this](bool) { ckDefBairroClick(); });
    // Changing the quantity, the situation, the month or the CNPJ-only box closes the list, and so
    // does a press on the neighbourhood box.
    fechamAoMudar(f.editQuantidade, f.dbSituacai, f.editMes, f.ckSomenteCNPJ);
    onPress(f.dbBairro, [this] { fecharLista(); });
    buscaAoDigitar(f.edit_busca_nome, 3, [this](const QString &t) { buscarPorTexto(t); });
}

void TfrmPesqPrefeitura::ligarBotoes()
{
    const Ui::TfrmPesqPrefeitura &f = *m_ui;
    onSignal(f.btnBuscaMes, &QPushButton::clicked, this, &TfrmPesqPrefeitura::btnBuscaMesClick);
    // Each of these buttons writes its follow-up code into obs through marcar.
    const std::pair<QPushButton *, QString> codigos[]
        = {{f.BitBtn1, QStringLiteral("MEI")},       {f.BitBtn2, QStringLiteral("VISTORIADA")},
           {f.BitBtn3, QStringLiteral("VISTORIAR")}, {f.BitBtn6, QStringLiteral("BAIXADA")},
           {f.BitBtn7, QStringLiteral("S")},         {f.BitBtn8, QStringLiteral("DEUCERTO")}};
    for (const auto &[botao, codigo] : codigos)
        onSignal(botao, &QPushButton::clicked, this, [this, codigo = codigo] { marcar(codigo); });
    onSignal(f.BitBtn5, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn5Click);
    onSignal(f.BitBtn4, &QPushButton::clicked, this, &TfrmPesqPrefeitura::BitBtn4Click);
    onSignal(f.DBGrid2, &QTableView::doubleClicked, this, &TfrmPesqPrefeitura::DBGrid2DblClick);
    // The lookup button is enabled only when navigation can open the establishment lookup.
    f.BitBtn4->setEnabled(Navegacao::disponivel(Navegacao::kPesqEmpresa));
}

// Wide enough for every column of the list whole, with room for its scroll
// bar, as far as the screen allows (less the window's frame, not known
// before it is shown).
int TfrmPesqPrefeitura::larguraInicial(const QLayout *layout) const
{
    constexpr int kMenor = 1100;
    constexpr int kMoldura = 16;
    const QTableView *grade = m_ui->DBGrid2;
    // The row header has no text: only the width the style gives an empty one.
    QStyleOptionHeader linhas;
    linhas.initFrom(grade->verticalHeader());
    linhas.orientation = Qt::Vertical;
    QStyle *estilo = grade->style();
    // The width is both frame sides, plus the empty row header, one scroll bar and every column,
    // then the layout's left and right margins. For example, columns totalling 1000 with 2 + 20 +
    // 17 and margins of 9 + 9 give 1057, raised to kMenor (1100). On a 1366-pixel screen the cap
    // is 1350.
    int largura = 2 * grade->frameWidth()
        + estilo->sizeFromContents(QStyle::CT_HeaderSection, &linhas, QSize(), grade->verticalHeader())
              .width()
        + estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        largura += grade->columnWidth(c);
    const QMargins margens = layout->contentsMargins();
    largura = std::max(kMenor, largura + margens.left() + margens.right());
    // screen() may be null, and the width is then left uncapped.
    if (const QScreen *tela = screen())
        largura = std::min(largura, tela->availableGeometry().width() - kMoldura);
    return largura;
}

void TfrmPesqPrefeitura::FormActivate()
{
    m_ui->edit_busca_nome->setFocus();
}

// ---- searching ----------------------------------------------------------------------------

// Ticking rebuilds the neighbourhoods (of the chosen month, when one is);
// unticking closes them.
void TfrmPesqPrefeitura::ckDefBairroClick()
{
    if (!m_ui->ckDefBairro->isChecked()) {
        Escolhas::fechar(m_ui->dbBairro, &zqBairro);
        return;
    }
    // Ticking reruns the neighbourhood query with only the month criterion, then reloads the combo
    // from that query.
    Busca(zqBairro, C::kBairrosInicio).criterios(m_mesDosBairros).linha(C::kBairrosOrdem);
    Escolhas::carregar(m_ui->dbBairro, &zqBairro);
}

void TfrmPesqPrefeitura::btnBuscaMesClick()
{
    // The row limit is taken from editQuantidade and applied through the C::kLimite clause.
    novaBusca(C::kBuscar)
        .criterios(m_filtros)
        .linha(C::kOrdemLocal)
        .limite(m_ui->editQuantidade, C::kLimite)
        .buscar();
}

void TfrmPesqPrefeitura::buscarPorTexto(const QString &text)
{
    // The typed text is wrapped by Criterios::contendo and bound as C::kParamTexto. The tick-box
    // filters apply as well, and C::kLimiteTexto adds a fixed limit line.
    novaBusca(C::kPorTexto)
        .param(C::kParamTexto, Criterios::contendo(text))
        .criterios(m_filtros)
        .linha(C::kOrdemTexto)
        .linha(C::kLimiteTexto)
        .buscar();
}

// ---- follow-up codes ---------------------------------------------------------------------

// Every row of the current company's number takes the code.
void TfrmPesqPrefeitura::marcar(const QString &codigo)
{
    // exigeLinha is given the message for the case with no current company, and marcar stops
    // there.
    if (!exigeLinha(QStringLiteral("Nenhuma empresa na lista: busque e escolha a empresa a marcar.")))
        return;
    Query marca;
    marca.setSql(C::kMarcar);
    marca.setParam(QStringLiteral("obs"), codigo);
    // The update is bound by the row's number, not its id, so every row sharing that number is
    // marked. The list is then refreshed and settled to show the new obs.
    marca.setParam(QStringLiteral("cnp"), zqPrefeitura.value(QStringLiteral("cnpj")));
    marca.execSql();
    zqPrefeitura.refresh();
    lista()->settle();
}

// ---- print and the establishments ---------------------------------------------------------

void TfrmPesqPrefeitura::BitBtn5Click()
{
    lista()->settle();
    Shell &shell = Shell::instance();
    // The report receives the list's row total as its "total" parameter.
    Reports::printReport(shell.rvRelatorio(), shell.caminhoRelatorio(),
                         Reports::File::kListaEmpresasPrefeitura, {{QStringLiteral("total"), total()}});
}

void TfrmPesqPrefeitura::BitBtn4Click()
{
    lista()->settle();
    // With no current row, the lookup opens with an empty search text.
    const QString razao = zqPrefeitura.isActive() && zqPrefeitura.recNo() >= 0
        ? zqPrefeitura.text(QStringLiteral("razao"))
        : QString();
    Navegacao::abrir(Navegacao::kPesqEmpresa, this, {{Navegacao::kBusca, razao}});
}

// A new establishment named after the company; the list is read again after.
// A number the register cannot hold is refused here, before anything opens.
void TfrmPesqPrefeitura::DBGrid2DblClick()
{
    lista()->settle();
    if (!zqPrefeitura.isActive() || zqPrefeitura.recNo() < 0)
        return;
    const QString cnpj = zqPrefeitura.text(QStringLiteral("cnpj"));
    // cnpjCpfDaPrefeitura gives no value for a number the register cannot hold. The message then
    // shows that number trimmed.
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
    lista()->settle();
}
