// The city hall list: each filter from the demonstration rows, the text
// search and its fixed limit, the follow-up marks, the print and the ways to
// the establishments.
#include "support/estfixture.h"
#include "support/impressoes.h"

#include "shell/navegacao.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "tools/consultaprefeitura.h"
#include "tools/unitPesqPrefeitura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <memory>

using namespace Est;

// Qt Test case that drives TfrmPesqPrefeitura through its own widgets against a test database.
// Before every test, init restores the prefeitura and cliente tables, makes a fresh
// ScriptedMessages double and makes a new BasicShell. The cleanup slot deletes them again, so
// inserts, marks and messages from one test never reach the next.
class TstPesqPrefeitura : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Recreated in init and released in cleanup, so the texts that marks and
    // newEstablishmentFromANumberOf15 compare hold only the messages shown during that test.
    std::unique_ptr<ScriptedMessages> m_messages;

    // The cnpj column is sorted so comparisons do not depend on the query's row order. Duplicates
    // are kept, so a company with two rows appears twice, as ponto does in the expected lists.
    static QStringList cnpjs(const Query &q) { return sorted(column(q, QStringLiteral("cnpj"))); }

    // Ticks the filters "name=value;..." as the operator does.
    static void filtrar(TfrmPesqPrefeitura &w, const QString &filtros)
    {
        // Empty parts are skipped, so an empty string ticks nothing. Each pair splits at its first
        // '=' only, so "mes=/03/" gives the name "mes" and the value "/03/". A bare "cnpj" gives
        // an empty value, which that branch never reads.
        for (const QString &par : filtros.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString nome = par.section(QLatin1Char('='), 0, 0);
            const QString valor = par.section(QLatin1Char('='), 1);
            // click() toggles the box and emits clicked, as a mouse click would. Naming the same
            // filter twice therefore unticks it again.
            auto tick = [&w](const char *name) { get<QCheckBox>(&w, QString::fromLatin1(name))->click(); };
            if (nome == QLatin1String("situacao")) {
                tick("ckSituacao");
                escolher(get<QComboBox>(&w, QStringLiteral("dbSituacai")), valor);
            } else if (nome == QLatin1String("cnpj")) {
                tick("ckSomenteCNPJ");
            } else if (nome == QLatin1String("mes")) {
                tick("ckDefMes");
                escolher(get<QComboBox>(&w, QStringLiteral("editMes")), valor);
            } else if (nome == QLatin1String("bairro")) {
                tick("ckDefBairro");
                escolher(get<QComboBox>(&w, QStringLiteral("dbBairro")), valor);
            } else if (nome == QLatin1String("naoTem")) {
                tick("ckNaoTemServico");
            } else if (nome == QLatin1String("jaTem")) {
                tick("ckJaTem");
            } else {
                // QFAIL returns from filtrar only. buscar still clicks Buscar afterwards, but the
                // test is already marked failed, and the offending name is the failure text.
                QFAIL(qPrintable(nome));
            }
        }
    }

    // The steps run in this order: the quantity box is cleared and retyped, the filters are
    // ticked, btnBuscaMes is clicked, and settle is called on the form. Callers read zqPrefeitura
    // only after that.
    static void buscar(TfrmPesqPrefeitura &w, const QString &filtros,
                       const QString &quantidade = QStringLiteral("50"))
    {
        auto *qtd = get<QLineEdit>(&w, QStringLiteral("editQuantidade"));
        clearBox(qtd);
        type(qtd, quantidade);
        filtrar(w, filtros);
        get<QPushButton>(&w, QStringLiteral("btnBuscaMes"))->click();
        settle(&w);
    }

private Q_SLOTS:
    // The same two tables go to restaurarTabelas in init. The tests below insert rows and change
    // obs in them, yet each one expects the demonstration rows; filters, for example, counts 10
    // rows with no filter.
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_pesqprefeitura"));
        TestDb::guardarTabelas({QStringLiteral("prefeitura"), QStringLiteral("cliente")});
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas({QStringLiteral("prefeitura"), QStringLiteral("cliente")});
        // The shell is created per test with the reports folder under the source tree.
        // printAndEstablishments hands its rvRelatorio to Impressoes.
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
    }

    void cleanup()
    {
        delete shell;
        m_messages.reset();
    }

    // "Buscar": the companies not found among the establishments, each
    // filter alone and two together, in the statement's order.
    void filters_data()
    {
        QTest::addColumn<QString>("filtros");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("rows"); // sorted numbers
        const QString ponto = QStringLiteral("14151617000112");
        const QString auto_ = QStringLiteral("15161718000137");
        const QString maria = QStringLiteral("45678912364");
        const QString restaurante = QStringLiteral("22333444000181");
        const QString salao = QStringLiteral("16171819000151");
        const QString agua = QStringLiteral("17181920000156");
        const QString pedro = QStringLiteral("56789123482");
        const QStringList todos
            = sorted({ponto, ponto, auto_, auto_, auto_, maria, restaurante, salao, agua, pedro});
        QTest::newRow("none") << ""
                              << "50" << todos;
        QTest::newRow("follow-up MEI") << "situacao=MEI"
                                       << "50" << QStringList {maria};
        // Only the two 11-character numbers, maria and pedro, drop out.
        QTest::newRow("only CNPJ") << "cnpj"
                                   << "50"
                                   << sorted({ponto, ponto, auto_, auto_, auto_, restaurante, salao, agua});
        // Dates are stored as dd/mm/yyyy, as the inserts below show, so "/03/" picks March in any
        // year.
        QTest::newRow("March of any year") << "mes=/03/"
                                           << "50" << sorted({ponto, ponto, auto_, auto_, auto_, pedro});
        QTest::newRow("neighbourhood") << "bairro=CENTRO"
                                       << "50" << sorted({ponto, ponto, pedro});
        // Drops only restaurante, which is the single row "jaTem" keeps, so the two filters split
        // the ten rows between them. The 9 rows here are also what
        // noEstablishmentIgnoresEstablishmentsWithoutNumber expects.
        QTest::newRow("no establishment")
            << "naoTem"
            << "50" << sorted({ponto, ponto, auto_, auto_, auto_, maria, salao, agua, pedro});
        QTest::newRow("establishment in activity") << "jaTem"
                                                   << "50" << QStringList {restaurante};
        // Both filters must hold: of the six March rows only auto_'s three are under VISTORIAR.
        QTest::newRow("month and follow-up") << "situacao=VISTORIAR;mes=/03/"
                                             << "50" << QStringList {auto_, auto_, auto_};
        // With no filter and a quantity of 3, the three rows the query returns first are kept.
        // They are sorted only for the comparison.
        QTest::newRow("limit") << ""
                               << "3" << sorted({ponto, ponto, pedro});
    }
    void filters()
    {
        QFETCH(QString, filtros);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, rows);
        TfrmPesqPrefeitura w;
        w.show();
        buscar(w, filtros, quantidade);
        // Checks the listed numbers, the total shown, and that the query's first SQL line is
        // ConsultaPrefeitura::kBuscar for every filter combination.
        QCOMPARE(cnpjs(w.zqPrefeitura), rows);
        QCOMPARE(w.total(), QString::number(rows.size()));
        QCOMPARE(w.zqPrefeitura.sqlLines().first(), ConsultaPrefeitura::kBuscar);
    }

    // The count reads as in the other lists: "Total:" and the number beside it.
    void countIsLabelled()
    {
        TfrmPesqPrefeitura w;
        w.show();
        // Waiting for exposure lets the layout place the labels before their geometries are
        // compared.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        buscar(w, QString());
        auto *total = get<QLabel>(&w, QStringLiteral("lbTotal"));
        QCOMPARE(total->text(), QStringLiteral("10"));
        const QLabel *rotulo = nullptr;
        // Every visible label with the text "Total:" is checked, and the last match is kept.
        for (const QLabel *l : w.findChildren<QLabel *>())
            if (l->isVisible() && l->text() == QLatin1String("Total:"))
                rotulo = l;
        QVERIFY(rotulo);
        const QRect antes = rotulo->geometry();
        const QRect numero = total->geometry();
        // A shared parent puts both geometries in the same coordinates, which the comparison below
        // needs.
        QCOMPARE(rotulo->parentWidget(), total->parentWidget());
        // The caption must end left of the number with a gap under 20 pixels, and the two must
        // overlap vertically. For example, a caption spanning y 10..25 and a number spanning
        // 12..27 pass.
        QVERIFY2(antes.right() < numero.left() && numero.left() - antes.right() < 20
                     && antes.top() < numero.bottom() && numero.top() < antes.bottom(),
                 qPrintable(QStringLiteral("Total: at %1,%2; the number at %3,%4")
                                .arg(antes.x())
                                .arg(antes.y())
                                .arg(numero.x())
                                .arg(numero.y())));
    }

    // At its opening size on a 1366x768 screen the list shows every value
    // whole, the demo's and the longest usual ones of a big city's list (the
    // company names, trade names, neighbourhoods and streets longer than 97
    // in 100), the CNPJ/CPF in bold and the follow-up mark included: each
    // column as wide as its values and its title, all of them inside the grid.
    void columnsShowWholeValues()
    {
        // Two rows with long values plus the 30 below make 10 + 2 + 30 = 42 rows, checked after
        // the search.
        TestDb::exec(QStringLiteral(
            "insert into prefeitura (cnpj, razao, fantasia, bairro, rua, numero, contato, data, contem, obs) "
            "values ('48291736000154', 'MATERIAIS DE CONSTRUCAO CORREIA ME', 'SUPERMERCADO DA PATRICIA', "
            "'RESIDENCIAL DOS EUCALIPTOS', 'RUA BARAO DO RIO BRANCO', '2987', '(99) 3456-7890', '28/08/2019', "
            "'N', 'NAO ENCONTRADA'), "
            "('83920174000162', 'MATERIAIS DE CONSTRUCAO MINAS LTDA', 'AUTO CENTER DA FERNANDA', "
            "'LOTEAMENTO SANTA MARTA II', 'RUA VEREADOR JOAO ALVES', 'S/N', NULL, '01/12/2018', 'N', "
            "'VISTORIADA')"));
        // Enough rows for the scroll bar to take its room.
        for (int i = 0; i < 30; ++i)
            TestDb::exec(QStringLiteral("insert into prefeitura (cnpj, razao, bairro, data, contem) "
                                        "values ('%1', 'EMPRESA %2', 'VILA NOVA', '02/01/2019', 'N')")
                             .arg(91000000000000LL + i)
                             .arg(i));
        TfrmPesqPrefeitura w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        buscar(w, QString());
        auto *grade = get<QTableView>(&w, QStringLiteral("DBGrid2"));
        const QAbstractItemModel *modelo = grade->model();
        QCOMPARE(modelo->rowCount(), 42);
        // QTRY_VERIFY polls until the vertical bar shows, so its width is already taken from the
        // viewport when the columns are measured.
        QTRY_VERIFY(grade->verticalScrollBar()->isVisible());
        QStyle *estilo = grade->style();
        // The room a cell needs beyond its text is the focus frame margin plus 1 on each side,
        // plus 1. A margin of 2 gives 2*(2+1)+1 = 7 pixels.
        const int margens = 2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1) + 1;
        // Titles are measured in a bold copy of the header font.
        QFont negrito = grade->horizontalHeader()->font();
        negrito.setBold(true);
        const QFontMetrics titulos(negrito);
        // The header margin counts on both sides of the title.
        const int margemTitulo = 2 * estilo->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grade);
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const int largura = grade->columnWidth(c);
            const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(titulos.horizontalAdvance(titulo) + margemTitulo <= largura, qPrintable(titulo));
            for (int r = 0; r < modelo->rowCount(); ++r) {
                const QModelIndex i = modelo->index(r, c);
                const QVariant fonte = i.data(Qt::FontRole);
                // A cell's own FontRole is used when the model gives one, such as a bold one;
                // otherwise the grid's font is used.
                const QFontMetrics medida(fonte.isValid() ? fonte.value<QFont>() : grade->font());
                const QString texto = i.data().toString();
                QVERIFY2(
                    medida.horizontalAdvance(texto) + margens <= largura,
                    qPrintable(QStringLiteral("%1 \"%2\" in %3 pixels").arg(titulo, texto).arg(largura)));
            }
            // Each column must begin at or after the viewport's left edge and end inside its
            // width, so none is cut off or hidden behind the scroll bar.
            QVERIFY2(grade->columnViewportPosition(c) >= 0
                         && grade->columnViewportPosition(c) + largura <= grade->viewport()->width(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                    .arg(titulo)
                                    .arg(grade->columnViewportPosition(c) + largura)
                                    .arg(grade->viewport()->width())));
        }
    }

    // An establishment without number does not hide every company from "Nao
    // tem Serviço".
    void noEstablishmentIgnoresEstablishmentsWithoutNumber()
    {
        // A cliente row that has only a company name.
        TestDb::exec(QStringLiteral("insert into cliente (CLIENTE_RAZAO_SOCIAL) values ('SEM NUMERO')"));
        TfrmPesqPrefeitura w;
        w.show();
        buscar(w, QStringLiteral("naoTem"));
        // Still 9, as in the "no establishment" filter row, so this row removes no company from
        // the list.
        QCOMPARE(w.zqPrefeitura.recordCount(), 9);
    }

    // The text search: nothing before the third character; name, number or
    // trade name; the filters restrict every match; 50 rows at most.
    void textSearch()
    {
        // 60 rows match "TESTE", more than the fixed limit of 50.
        for (int i = 0; i < 60; ++i)
            TestDb::exec(
                QStringLiteral(
                    "insert into prefeitura (cnpj, razao, contem) values ('%1', 'EMPRESA TESTE %2', 'N')")
                    .arg(90000000000000LL + i)
                    .arg(i));
        TfrmPesqPrefeitura w;
        w.show();
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edit_busca_nome"));
        // With two characters no query opens and the total stays blank.
        type(busca, QStringLiteral("PO"));
        QVERIFY(!w.zqPrefeitura.isActive());
        QCOMPARE(w.total(), QString());
        // Typing after "PO" makes three characters, and the search finds ponto's two rows.
        type(busca, QStringLiteral("N"));
        QCOMPARE(cnpjs(w.zqPrefeitura), (QStringList {"14151617000112", "14151617000112"}));

        // The quantity is raised to 200, yet the text search below still stops at 50, so that
        // limit does not come from editQuantidade.
        clearBox(get<QLineEdit>(&w, QStringLiteral("editQuantidade")));
        type(get<QLineEdit>(&w, QStringLiteral("editQuantidade")), QStringLiteral("200"));
        clearBox(busca);
        type(busca, QStringLiteral("TESTE"));
        QCOMPARE(w.zqPrefeitura.recordCount(), 50);

        // The filter is ticked before typing. The lowercase text reads back in uppercase, and MEI
        // narrows "RIA" to maria's number alone.
        filtrar(w, QStringLiteral("situacao=MEI"));
        clearBox(busca);
        type(busca, QStringLiteral("ria"));
        QCOMPARE(busca->text(), QStringLiteral("RIA"));
        QCOMPARE(cnpjs(w.zqPrefeitura), QStringList {"45678912364"});
    }

    // A mark goes to every row of the company's number; under a follow-up
    // filter the company leaves the refreshed list; with no company listed
    // the operator is told. The arrows move the list.
    void marks()
    {
        TfrmPesqPrefeitura w;
        w.show();
        // The three VISTORIAR rows all carry auto_'s number.
        buscar(w, QStringLiteral("situacao=VISTORIAR"));
        QCOMPARE(w.zqPrefeitura.recordCount(), 3);
        // The Down key in the search box moves the query from row 0 to row 1.
        QTest::keyClick(get<QLineEdit>(&w, QStringLiteral("edit_busca_nome")), Qt::Key_Down);
        QCOMPARE(w.zqPrefeitura.recNo(), 1);
        // BitBtn2 writes VISTORIADA to all three rows sharing the number. Under the still ticked
        // VISTORIAR filter, the refreshed list is then empty.
        get<QPushButton>(&w, QStringLiteral("BitBtn2"))->click();
        QCOMPARE(count(QStringLiteral("prefeitura"),
                       QStringLiteral("cnpj = '15161718000137' and obs = 'VISTORIADA'")),
                 3);
        QVERIFY(w.zqPrefeitura.isEmpty());
        // With an empty list it says so and marks nothing.
        get<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
        // Only the one row that already had MEI carries it, so BitBtn1 changed nothing.
        QCOMPARE(count(QStringLiteral("prefeitura"), QStringLiteral("obs = 'MEI'")), 1);
        QCOMPARE(m_messages->texts(),
                 QStringList {"Nenhuma empresa na lista: busque e escolha a empresa a marcar."});

        // Each button with the obs it must write.
        const QList<std::pair<const char *, QString>> botoes = {{"BitBtn1", "MEI"},
                                                                {"BitBtn3", "VISTORIAR"},
                                                                {"BitBtn6", "BAIXADA"},
                                                                {"BitBtn7", "S"},
                                                                {"BitBtn8", "DEUCERTO"}};
        // ckSituacao was ticked by the search above. Clicking it again unticks it, so the marks
        // below do not remove the company from the list.
        get<QCheckBox>(&w, QStringLiteral("ckSituacao"))->click();
        clearBox(get<QLineEdit>(&w, QStringLiteral("edit_busca_nome")));
        type(get<QLineEdit>(&w, QStringLiteral("edit_busca_nome")), QStringLiteral("LANCHONETE"));
        // The two rows found are ponto's, which the checks below count.
        QCOMPARE(w.zqPrefeitura.recordCount(), 2);
        // Each button overwrites the previous mark on both rows, so group_concat gives, for
        // example, "MEI,MEI" after BitBtn1.
        for (const auto &[botao, codigo] : botoes) {
            get<QPushButton>(&w, QString::fromLatin1(botao))->click();
            QCOMPARE(stored(QStringLiteral("prefeitura"), QStringLiteral("group_concat(obs)"),
                            QStringLiteral("cnpj = '14151617000112'")),
                     codigo + QLatin1Char(',') + codigo);
        }
    }

    // "Imprimir" with the count; "Contribuintes" and the double click open
    // the establishment windows with the company's data.
    void printAndEstablishments()
    {
        QVariantMap pesquisa;
        QVariantMap novo;
        // The handlers capture locals by reference, so they are registered empty again before the
        // function returns and the locals go out of scope.
        Navegacao::registrar(Navegacao::kPesqEmpresa, [&](QWidget *, const QVariantMap &d) { pesquisa = d; });
        Navegacao::registrar(Navegacao::kNovoContribuinte,
                             [&](QWidget *, const QVariantMap &d) { novo = d; });
        TfrmPesqPrefeitura w;
        w.show();
        auto *busca = get<QLineEdit>(&w, QStringLiteral("edit_busca_nome"));
        type(busca, QStringLiteral("AGUA PURA"));
        // DBText1 shows the trade name of the current row.
        QCOMPARE(get<QLabel>(&w, QStringLiteral("DBText1"))->text(), QStringLiteral("AGUA PURA"));
        Impressoes impressoes(shell->rvRelatorio());
        get<QPushButton>(&w, QStringLiteral("BitBtn5"))->click();
        // The first print received "total" = "1", the count of the one listed row.
        QCOMPARE(impressoes.parametros.value(0).value(QStringLiteral("total")), QStringLiteral("1"));
        // "Contribuintes" hands over the company name as the search. The double click below hands
        // over its name, number and trade name.
        get<QPushButton>(&w, QStringLiteral("BitBtn4"))->click();
        doubleClickRow(get<QTableView>(&w, QStringLiteral("DBGrid2")), 0);
        Navegacao::registrar(Navegacao::kPesqEmpresa, {});
        Navegacao::registrar(Navegacao::kNovoContribuinte, {});
        QCOMPARE(pesquisa.value(Navegacao::kBusca).toString(),
                 QStringLiteral("DISTRIBUIDORA AGUA PURA LTDA"));
        QCOMPARE(novo.value(Navegacao::kRazao).toString(), QStringLiteral("DISTRIBUIDORA AGUA PURA LTDA"));
        QCOMPARE(novo.value(Navegacao::kCnpjCpf).toString(), QStringLiteral("17181920000156"));
        QCOMPARE(novo.value(Navegacao::kFantasia).toString(), QStringLiteral("AGUA PURA"));
    }

    // A number of 15 characters: a CNPJ with a zero in front becomes the 14
    // digits; any other is refused with what to do and opens nothing.
    void newEstablishmentFromANumberOf15_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("cnpj"); // handed over; empty: refused
        QTest::newRow("zero in front") << "017181920000156"
                                       << "17181920000156";
        QTest::newRow("no zero in front") << "917181920000156"
                                          << "";
    }
    void newEstablishmentFromANumberOf15()
    {
        QFETCH(QString, numero);
        QFETCH(QString, cnpj);
        // Row 10 is the one the AGUA PURA search lists; its number is the one expected in the
        // first data row.
        TestDb::exec(QStringLiteral("update prefeitura set cnpj = '%1' where idPrefeitura = 10").arg(numero));
        QVariantMap novo;
        bool abriu = false;
        Navegacao::registrar(Navegacao::kNovoContribuinte, [&](QWidget *, const QVariantMap &d) {
            abriu = true;
            novo = d;
        });
        TfrmPesqPrefeitura w;
        w.show();
        type(get<QLineEdit>(&w, QStringLiteral("edit_busca_nome")), QStringLiteral("AGUA PURA"));
        doubleClickRow(get<QTableView>(&w, QStringLiteral("DBGrid2")), 0);
        Navegacao::registrar(Navegacao::kNovoContribuinte, {});
        // When refused, no window opens, so novo stays empty and its number reads as the empty
        // expected value.
        QCOMPARE(abriu, !cnpj.isEmpty());
        QCOMPARE(novo.value(Navegacao::kCnpjCpf).toString(), cnpj);
        QCOMPARE(m_messages->texts(),
                 cnpj.isEmpty()
                     ? QStringList {QStringLiteral("O CNPJ/CPF %1 da lista da prefeitura tem 15 "
                                                   "dígitos: confira o número e cadastre a empresa "
                                                   "com o número certo.")
                                        .arg(numero)}
                     : QStringList());
    }
};

// QTEST_MAIN supplies main. The moc include is needed because this Q_OBJECT class is declared in
// the .cpp file.
QTEST_MAIN(TstPesqPrefeitura)
#include "tst_pesqprefeitura.moc"
