// The merge tools: the references moved, the deletion offered, No changing
// nothing, the same record on both sides refused, and the city hall tool's
// presses that never remove the last row of a number.
#include "support/estfixture.h"

#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "tools/unitExpCnpj.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace Est;

namespace {

const QString kExportar
    = QStringLiteral("Deseja mesmo exportar todos as informaçoes relativas do anterior para o segundo?");
const QString kExcluir = QStringLiteral("Deseja mesmo excluir o cadastro que teve os dados exportados?");
const QString kAtualizado = QStringLiteral("Cadastro atualizado com sucesso!");
const QString kDefinaDois = QStringLiteral("É necessário definir os dois cadastros!");
const QString kEscolhaRepetido
    = QStringLiteral("Escolha na lista da direita o registro repetido que deve ser excluído.");
const QString kUmSo = QStringLiteral(
    "Este CNPJ/CPF tem um só registro na lista da prefeitura: nada foi excluído. Escolha um número repetido.");

std::unique_ptr<FusaoBase> criar(const QString &ferramenta)
{
    if (ferramenta == QLatin1String("cnpj"))
        return std::make_unique<TfrmExpCnpj>();
    if (ferramenta == QLatin1String("bairros"))
        return std::make_unique<TfrmExpBairros>();
    if (ferramenta == QLatin1String("ruas"))
        return std::make_unique<TfrmExpRua>();
    return std::make_unique<TfrmExpPrefeitura>();
}

// The left box's objectName of a tool.
QString caixaAnterior(const QString &ferramenta)
{
    return ferramenta == QLatin1String("bairros") ? QStringLiteral("edit_nome") : QStringLiteral("edtNome01");
}

// A snapshot of the tables the tools change.
QString estado()
{
    QStringList partes;
    for (const char *sql :
         {"select group_concat(concat(SERVICO_CODIGO, ':', ifnull(CLIENTE_CODIGO, '-')) "
          "order by SERVICO_CODIGO) from servico",
          "select group_concat(CLIENTE_CODIGO order by CLIENTE_CODIGO) from cliente",
          "select group_concat(concat(CLIENTE_CODIGO, ':', ifnull(BAI_NU_SEQUENCIAL, '-'), ':', "
          "ifnull(CLIENTE_RUA, '-')) order by CLIENTE_CODIGO) from cliente",
          "select group_concat(BAI_NU_SEQUENCIAL order by BAI_NU_SEQUENCIAL) from bairros",
          "select group_concat(idPrefeitura order by idPrefeitura) from prefeitura"}) {
        Query q;
        q.setSql(QString::fromLatin1(sql));
        q.open();
        partes << q.value(0, 0).toString();
    }
    return partes.join(QLatin1Char('|'));
}

} // namespace

class TstFusao : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    std::unique_ptr<ScriptedMessages> m_messages;

    // Types into both sides as the operator does (entering the right box
    // may copy the left box's text) and lets the lists settle.
    void escolher(FusaoBase &w, const QString &ferramenta, const QString &sai, const QString &fica)
    {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (!sai.isEmpty())
            type(get<QLineEdit>(&w, caixaAnterior(ferramenta)), sai);
        if (!fica.isEmpty()) {
            auto *direita = get<QLineEdit>(&w, QStringLiteral("edit_nome_ficara"));
            direita->setFocus(Qt::TabFocusReason);
            settle(&w);
            if (direita->text() != fica) {
                clearBox(direita);
                type(direita, fica);
            }
        }
        settle(&w);
    }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_fusao"));
        TestDb::guardarTabelas({QStringLiteral("cliente"), QStringLiteral("servico"),
                                QStringLiteral("bairros"), QStringLiteral("prefeitura")});
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas({QStringLiteral("cliente"), QStringLiteral("servico"),
                                  QStringLiteral("bairros"), QStringLiteral("prefeitura")});
        shell = new BasicShell;
    }

    void cleanup()
    {
        delete shell;
        m_messages.reset();
    }

    // One form for the four tools: a tool keeps only its own parts (no
    // left side for the city hall's list, no duplicated numbers for
    // neighbourhoods and streets), and each box is named by its caption.
    void formOfEachTool_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<bool>("repetidos");
        QTest::newRow("cnpj") << "cnpj" << true << true;
        QTest::newRow("bairros") << "bairros" << true << false;
        QTest::newRow("ruas") << "ruas" << true << false;
        QTest::newRow("prefeitura") << "prefeitura" << false << true;
    }
    void formOfEachTool()
    {
        QFETCH(QString, ferramenta);
        QFETCH(bool, anterior);
        QFETCH(bool, repetidos);
        const std::unique_ptr<FusaoBase> w = criar(ferramenta);
        const auto nome = [](QWidget *box) {
            QAccessibleInterface *acesso = QAccessible::queryAccessibleInterface(box);
            return acesso ? acesso->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nome(get<QLineEdit>(w.get(), QStringLiteral("edit_nome_ficara"))),
                 QStringLiteral("CADASTRO QUE RECEBERÁ OS DADOS"));
        auto *esquerda = w->findChild<QLineEdit *>(caixaAnterior(ferramenta));
        QCOMPARE(esquerda != nullptr, anterior);
        if (esquerda)
            QCOMPARE(nome(esquerda), QStringLiteral("CADASTRO ANTERIOR"));
        QCOMPARE(w->findChild<QTableView *>(QStringLiteral("DBGrid2")) != nullptr, anterior);
        QCOMPARE(w->findChild<QTableView *>(QStringLiteral("DBGrid1")) != nullptr, repetidos);
        int legendas = 0;
        for (const QLabel *l : w->findChildren<QLabel *>())
            legendas += l->text() == QLatin1String("CADASTRO ANTERIOR");
        QCOMPARE(legendas, anterior ? 1 : 0);
    }

    // The same CNPJ typed on both sides: the first record found goes, the
    // last stays; its services move, Yes deletes it, and the boxes are
    // ready for the next duplicated number (none here).
    void cnpjMergesTheDuplicate_data()
    {
        QTest::addColumn<bool>("excluir");
        QTest::newRow("deleted") << true;
        QTest::newRow("kept") << false;
    }
    void cnpjMergesTheDuplicate()
    {
        QFETCH(bool, excluir);
        TfrmExpCnpj w;
        w.show();
        settle(&w);
        QCOMPARE(column(w.zqRepetidos, QStringLiteral("CLIENTE_CNPJ_CPF")), QStringList {"88999000000198"});
        // A click on the duplicate list fills both sides.
        clickRow(get<QTableView>(&w, QStringLiteral("DBGrid1")), 0);
        settle(&w);
        QCOMPARE(w.zqAnterior.text(QStringLiteral("CLIENTE_CODIGO")), QStringLiteral("10"));
        QCOMPARE(w.zqFicara.text(QStringLiteral("CLIENTE_CODIGO")), QStringLiteral("11"));
        m_messages->answerYes();
        m_messages->answer(excluir);
        get<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
        QCOMPARE(m_messages->texts(), (QStringList {kExportar, kAtualizado, kExcluir}));
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("CLIENTE_CODIGO = 10")), 0);
        QCOMPARE(count(QStringLiteral("servico"), QStringLiteral("CLIENTE_CODIGO = 11")), 1);
        QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("CLIENTE_CODIGO = 10")), excluir ? 0 : 1);
        settle(&w);
        const QString proximo = excluir ? QString() : QStringLiteral("88999000000198");
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edit_nome_ficara"))->text(), proximo);
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edtNome01"))->text(), proximo);
    }

    // Neighbourhoods: the establishments move, then Yes deletes the old one.
    // Streets: every establishment is renamed, the old name leaves the list.
    void bairrosAndRuas()
    {
        {
            TfrmExpBairros w;
            w.show();
            escolher(w, QStringLiteral("bairros"), QStringLiteral("ST AERO"), QStringLiteral("SETOR AERO"));
            m_messages->answerYes();
            m_messages->answerYes();
            get<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            QCOMPARE(m_messages->take(), (QStringList {kExportar, kAtualizado, kExcluir}));
            QCOMPARE(stored(QStringLiteral("cliente"), QStringLiteral("BAI_NU_SEQUENCIAL"),
                            QStringLiteral("CLIENTE_CODIGO = 7")),
                     QStringLiteral("2"));
            QCOMPARE(count(QStringLiteral("bairros"), QStringLiteral("BAI_NU_SEQUENCIAL = 7")), 0);
            QVERIFY(w.zqAnterior.isEmpty());
        }
        {
            TfrmExpRua w;
            w.show();
            escolher(w, QStringLiteral("ruas"), QStringLiteral("RUA DAS FLORES"),
                     QStringLiteral("R DAS FLORES"));
            m_messages->answerYes();
            get<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            QCOMPARE(m_messages->take(), QStringList {kExportar});
            QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("CLIENTE_RUA = 'RUA DAS FLORES'")), 0);
            QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("CLIENTE_RUA = 'R DAS FLORES'")), 2);
            settle(&w);
            QVERIFY(w.zqAnterior.isActive());
            QVERIFY(w.zqAnterior.isEmpty());
        }
    }

    // The neighbourhood lists hold at most 30 names, in name order.
    void bairrosListsThirty()
    {
        for (int i = 0; i < 35; ++i)
            TestDb::exec(
                QStringLiteral("insert into bairros (BAI_NU_SEQUENCIAL, BAI_NO) values (%1, 'TESTE %2')")
                    .arg(100 + i)
                    .arg(99 - i));
        TfrmExpBairros w;
        w.show();
        escolher(w, QStringLiteral("bairros"), QStringLiteral("TESTE"), QString());
        const QStringList nomes = column(w.zqAnterior, QStringLiteral("BAI_NO"));
        QCOMPARE(nomes.size(), 30);
        QStringList ordenados = nomes;
        ordenados.sort();
        QCOMPARE(nomes, ordenados);
        QCOMPARE(nomes.first(), QStringLiteral("TESTE 65"));
    }

    // No to the export question, a missing side, or one record on both sides:
    // nothing changes.
    void nothingChanges_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("sai");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QStringList>("texts");
        const QString mesmo
            = QStringLiteral("Os dois lados mostram o mesmo cadastro. Escolha cadastros diferentes.");
        QTest::newRow("cnpj, no") << "cnpj"
                                  << "88999000000198"
                                  << "88999000000198" << QStringList {kExportar};
        QTest::newRow("bairros, no") << "bairros"
                                     << "ST AERO"
                                     << "SETOR AERO" << QStringList {kExportar};
        QTest::newRow("ruas, no") << "ruas"
                                  << "RUA DAS FLORES"
                                  << "R DAS FLORES" << QStringList {kExportar};
        QTest::newRow("cnpj, right side empty") << "cnpj"
                                                << "88999000000198"
                                                << "" << QStringList {kDefinaDois};
        QTest::newRow("bairros, right side empty") << "bairros"
                                                   << "CENTRO"
                                                   << "" << QStringList {kDefinaDois};
        QTest::newRow("cnpj, same record") << "cnpj"
                                           << "11222333000181"
                                           << "11222333000181" << QStringList {mesmo};
        QTest::newRow("bairros, same record") << "bairros"
                                              << "CENTRO"
                                              << "CENTRO" << QStringList {mesmo};
        QTest::newRow("ruas, same street") << "ruas"
                                           << "AVENIDA BRASIL"
                                           << "AVENIDA BRASIL" << QStringList {mesmo};
        QTest::newRow("prefeitura, no row chosen") << "prefeitura"
                                                   << ""
                                                   << "" << QStringList {kEscolhaRepetido};
    }
    void nothingChanges()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, sai);
        QFETCH(QString, fica);
        QFETCH(QStringList, texts);
        const QString antes = estado();
        std::unique_ptr<FusaoBase> w = criar(ferramenta);
        w->show();
        settle(w.get());
        escolher(*w, ferramenta, sai, fica);
        m_messages->answerNo();
        get<QPushButton>(w.get(), QStringLiteral("BitBtn1"))->click();
        QCOMPARE(m_messages->texts(), texts);
        if (!texts.contains(kExportar))
            m_messages->unexpectedQuestions();
        QCOMPARE(estado(), antes);
        QVERIFY(w->isVisible());
    }

    // City hall rows: each press removes the chosen row of a number listed
    // more than once; the last row of a number stays.
    void prefeituraKeepsTheLastRow()
    {
        TfrmExpPrefeitura w;
        w.show();
        settle(&w);
        QCOMPARE(sorted(column(w.zqRepetidos, QStringLiteral("cnpj"))),
                 (QStringList {"14151617000112", "15161718000137"}));
        auto *repetidos = get<QTableView>(&w, QStringLiteral("DBGrid1"));
        const int linha
            = column(w.zqRepetidos, QStringLiteral("cnpj")).indexOf(QStringLiteral("15161718000137"));
        clickRow(repetidos, linha);
        settle(&w);
        QCOMPARE(get<QLineEdit>(&w, QStringLiteral("edit_nome_ficara"))->text(),
                 QStringLiteral("15161718000137"));
        QCOMPARE(w.zqFicara.text(QStringLiteral("idPrefeitura")), QStringLiteral("6"));
        auto *alterar = get<QPushButton>(&w, QStringLiteral("BitBtn1"));
        for (int vez = 0; vez < 3; ++vez) {
            // Each press works on this number, whatever the box was refilled with.
            clearBox(get<QLineEdit>(&w, QStringLiteral("edit_nome_ficara")));
            type(get<QLineEdit>(&w, QStringLiteral("edit_nome_ficara")), QStringLiteral("15161718000137"));
            settle(&w);
            alterar->click();
        }
        QCOMPARE(count(QStringLiteral("prefeitura"), QStringLiteral("cnpj = '15161718000137'")), 1);
        QCOMPARE(count(QStringLiteral("prefeitura"), QStringLiteral("idPrefeitura = 4")), 1);
        QCOMPARE(count(QStringLiteral("prefeitura")), 9);
        QCOMPARE(m_messages->texts(), QStringList {kUmSo});
    }

    // A part of a number ("0001") lists several companies: a row goes only
    // while its own number still has another row, whatever the list holds;
    // the right side then stays on that number, and a number left with one
    // row is never emptied.
    void prefeituraCountsTheRowsOfTheNumber_data()
    {
        QTest::addColumn<int>("escolhido"); // idPrefeitura made current
        QTest::addColumn<QStringList>("removidos"); // after three presses, in order
        QTest::addColumn<QStringList>("texts");
        // Row 10 is the only row of its number, and the list's last row.
        QTest::newRow("only row of its number") << 10 << QStringList() << QStringList {kUmSo, kUmSo, kUmSo};
        // Rows 4 to 6 share one number: 5 goes, then the number's last row (6), then 4 stays.
        QTest::newRow("a repeated number") << 5 << lista({5, 6}) << QStringList {kUmSo};
    }
    void prefeituraCountsTheRowsOfTheNumber()
    {
        QFETCH(int, escolhido);
        QFETCH(QStringList, removidos);
        QFETCH(QStringList, texts);
        TfrmExpPrefeitura w;
        w.show();
        settle(&w);
        auto *caixa = get<QLineEdit>(&w, QStringLiteral("edit_nome_ficara"));
        type(caixa, QStringLiteral("0001"));
        QStringList numeros = column(w.zqFicara, QStringLiteral("cnpj"));
        numeros.removeDuplicates();
        QVERIFY(numeros.size() > 2);
        QCOMPARE(w.zqFicara.text(QStringLiteral("idPrefeitura")), QStringLiteral("10"));
        QVERIFY(w.zqFicara.locate(QStringLiteral("idPrefeitura"), escolhido));
        const QString numero = w.zqFicara.text(QStringLiteral("cnpj"));
        const QString antes = estado();
        QStringList sairam;
        for (int vez = 0; vez < 3; ++vez) {
            const QString atual = w.zqFicara.text(QStringLiteral("idPrefeitura"));
            get<QPushButton>(&w, QStringLiteral("BitBtn1"))->click();
            settle(&w);
            if (count(QStringLiteral("prefeitura"), QStringLiteral("idPrefeitura = ") + atual) == 0)
                sairam << atual;
            QCOMPARE(caixa->text(), QStringLiteral("0001"));
            QCOMPARE(w.zqFicara.text(QStringLiteral("cnpj")), numero);
        }
        QCOMPARE(sairam, removidos);
        QCOMPARE(count(QStringLiteral("prefeitura"), QStringLiteral("cnpj = '") + numero + QLatin1Char('\'')),
                 1);
        if (removidos.isEmpty())
            QCOMPARE(estado(), antes);
        QCOMPARE(m_messages->texts(), texts);
    }
};

QTEST_MAIN(TstFusao)
#include "tst_fusao.moc"
