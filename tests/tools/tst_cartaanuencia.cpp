// The letter of consent: filled from a boleto and from earlier records, the
// look-up while the CNPJ/CPF is typed, the lookups' write-backs, the print
// with its check, and abandoning the letter. Nothing is ever stored.
#include "support/estfixture.h"
#include "support/impressoes.h"

#include "common/clock.h"
#include "common/dinheiro.h"
#include "forms/callertag.h"
#include "shell/navegacao.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "tools/unitCadCartaAnuencia.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace Est;

namespace {

const QDateTime kAgora(QDate(2024, 3, 5), QTime(9, 15, 0));
const QString kDefinaTitulo = QStringLiteral("Defina o Numero do Titulo, Valor e a Data de Vencimento");

} // namespace

class TstCartaAnuencia : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    FixedClock m_clock {kAgora};
    std::unique_ptr<TfrmCadCartaAnuencia> w;
    std::unique_ptr<ScriptedMessages> m_messages;

    QLineEdit *box(const char *name) { return get<QLineEdit>(w.get(), QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return get<QPushButton>(w.get(), QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_cartaanuencia"));
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        Clock::install(&m_clock);
        shell = new BasicShell(TestDb::sourceDir() + QStringLiteral("/relatorios/"));
        w.reset(new TfrmCadCartaAnuencia);
    }

    void cleanup()
    {
        w.reset();
        delete shell;
        Clock::install(nullptr);
        m_messages.reset();
    }

    // From a boleto whose establishment had an earlier letter: names,
    // address and activity from that record, the title from the boleto.
    void fromABoleto()
    {
        w->novaDoBoleto(QStringLiteral("22333444000181"), QStringLiteral("14"), QStringLiteral("177,60"),
                        QDate(2024, 4, 4));
        w->show();
        QVERIFY(w->emAndamento());
        QCOMPARE(box("editRazaoSocial")->text(), QStringLiteral("RESTAURANTE SABOR DO CERRADO LTDA"));
        QCOMPARE(box("editNomeFantasia")->text(), QStringLiteral("SABOR DO CERRADO"));
        QCOMPARE(box("editEndereco")->text(), QStringLiteral("RUA DAS ACACIAS, 45, "));
        QCOMPARE(box("editAtividade")->text(), QStringLiteral("RESTAURANTES E SIMILARES"));
        QCOMPARE(box("dbNrTitulo")->text(), QStringLiteral("14"));
        QCOMPARE(box("dbValorTitulo")->text(), QStringLiteral("177,60"));
        QCOMPARE(box("editVencimento")->text(), QStringLiteral("04/04/2024"));
        QCOMPARE(get<QLabel>(w.get(), QStringLiteral("dbDataServico"))->text(),
                 QStringLiteral("05/03/2024 09:15:00"));

        Impressoes impressoes(shell->rvRelatorio());
        button("BitBtn9")->click();
        QCOMPARE(impressoes.nomes, QStringList {QStringLiteral("cartaAnuencia")});
        const Report::Params esperado {
            {QStringLiteral("numTitulo"), QStringLiteral("14")},
            {QStringLiteral("cnpj"), QStringLiteral("22333444000181")},
            {QStringLiteral("razao"), QStringLiteral("RESTAURANTE SABOR DO CERRADO LTDA")},
            {QStringLiteral("vencimento"), QStringLiteral("04/04/2024")},
            {QStringLiteral("valor"), QStringLiteral("177,60")},
            {QStringLiteral("data"), QStringLiteral("Tremonte, 05/03/2024")}};
        QCOMPARE(impressoes.parametros.value(0), esperado);
        // The letter stays open; closing keeps nothing.
        QVERIFY(w->isVisible());
        QVERIFY(w->emAndamento());
        const int antes = count(QStringLiteral("certificado_tv"));
        w->close();
        QCOMPARE(count(QStringLiteral("certificado_tv")), antes);
    }

    // Opened by name from the boleto list: the boleto's number, value and
    // due date. The value comes as the database gives it (a number, or a
    // text with a decimal point) and is shown in whole cents, rounded once.
    void openedFromTheBoletoList_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("number") << QVariant(1234.5) << "1.234,50";
        QTest::newRow("a product's last bit") << QVariant(253.47499999999997) << "253,48";
        QTest::newRow("decimal text") << QVariant(QStringLiteral("684.50")) << "684,50";
        QTest::newRow("as the list shows it") << QVariant(QStringLiteral("1.234,50")) << "1.234,50";
        QTest::newRow("none") << QVariant() << "";
    }
    void openedFromTheBoletoList()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, mostrado);
        QStringList vistos;
        onModal([&vistos](QWidget *modal) {
            for (const char *nome : {"editCnpjCpf", "dbNrTitulo", "dbValorTitulo", "editVencimento"})
                vistos << get<QLineEdit>(modal, QString::fromLatin1(nome))->text();
            modal->close();
        });
        TfrmCadCartaAnuencia::abrir(nullptr,
                                    {{Navegacao::kCnpjCpf, QStringLiteral("11222333000181")},
                                     {Navegacao::kNumTitulo, 7},
                                     {Navegacao::kValorTitulo, valor},
                                     {Navegacao::kVencimentoTitulo, QDate(2024, 4, 4)}});
        QCOMPARE(vistos, (QStringList {"11222333000181", "7", mostrado, "04/04/2024"}));
    }

    // "Novo" starts a letter with every box empty, the value included: the
    // next letter prints its own value or none, never the previous one's,
    // and the establishment found for the previous letter fills nothing.
    void newLetterStartsEmpty()
    {
        w->novaDoBoleto(QStringLiteral("22333444000181"), QStringLiteral("14"), QStringLiteral("177,60"),
                        QDate(2024, 4, 4));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(WriteBack::run(w.get(), Lookup::Bairro, CallerTag::kCartaAnuencia,
                               {true, 3, QStringLiteral("JARDIM DAS ACACIAS")}));
        Impressoes impressoes(shell->rvRelatorio());
        button("BitBtn9")->click();
        QCOMPARE(impressoes.parametros.value(0).value(QStringLiteral("valor")), QStringLiteral("177,60"));

        const TfrmCadCartaAnuencia vazia;
        button("BitBtn3")->click();
        QVERIFY(w->emAndamento());
        for (const char *nome :
             {"editCnpjCpf", "editRazaoSocial", "editEndereco", "dbBairro", "editNomeFantasia",
              "editAtividade", "dbNrTitulo", "dbValorTitulo", "editVencimento"})
            QCOMPARE(box(nome)->text(), get<QLineEdit>(&vazia, QString::fromLatin1(nome))->text());
        QCOMPARE(box("dbValorTitulo")->text(), QString());
        QVERIFY(w->zqCadCertificado.isNull(QStringLiteral("valorTitulo")));
        box("editNomeFantasia")->setFocus(Qt::TabFocusReason);
        box("editRazaoSocial")->setFocus(Qt::TabFocusReason);
        QCOMPARE(box("editRazaoSocial")->text(), QString());

        type(box("dbNrTitulo"), QStringLiteral("15"));
        box("editVencimento")->setText(QStringLiteral("10/04/2024"));
        button("BitBtn9")->click();
        QCOMPARE(m_messages->texts(), QStringList {kDefinaTitulo});
        type(box("dbValorTitulo"), QStringLiteral("50"));
        button("BitBtn9")->click();
        QCOMPARE(impressoes.nomes.size(), 2);
        QCOMPARE(impressoes.parametros.value(1).value(QStringLiteral("valor")), QStringLiteral("50,00"));
        QCOMPARE(impressoes.parametros.value(1).value(QStringLiteral("numTitulo")), QStringLiteral("15"));
    }

    // The value is an amount typed the regional way: printed in the money
    // format; a value that is not one is refused with the reason and how to
    // type it, in the value box, and nothing is printed.
    void valueIsAnAmount_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("impresso"); // empty: refused
        QTest::newRow("whole") << "684"
                               << "684,00";
        QTest::newRow("comma") << "1234,5"
                               << "1.234,50";
        QTest::newRow("thousands") << "1.234,56"
                                   << "1.234,56";
        QTest::newRow("point as the decimal separator") << "100.50"
                                                        << "";
        QTest::newRow("not a number") << "CEM"
                                      << "";
    }
    void valueIsAnAmount()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, impresso);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        button("BitBtn3")->click();
        type(box("dbNrTitulo"), QStringLiteral("7"));
        box("editVencimento")->setText(QStringLiteral("04/04/2024"));
        type(box("dbValorTitulo"), digitado);
        box("dbNrTitulo")->setFocus();
        Impressoes impressoes(shell->rvRelatorio());
        button("BitBtn9")->click();
        if (impresso.isEmpty()) {
            QString motivo;
            QVERIFY(!Dinheiro::lerTexto(digitado, &motivo));
            QVERIFY(!motivo.isEmpty());
            QCOMPARE(m_messages->texts(), QStringList {motivo});
            QVERIFY(impressoes.nomes.isEmpty());
            QVERIFY(box("dbValorTitulo")->hasFocus());
            return;
        }
        QCOMPARE(m_messages->texts(), QStringList());
        QCOMPARE(impressoes.parametros.value(0).value(QStringLiteral("valor")), impresso);
    }

    // From the menu: a CNPJ typed digit by digit finds nothing until it is
    // complete; then the establishment fills the empty boxes, keeps a name
    // typed before, and always sets the activity.
    void typingTheCnpj()
    {
        w->show();
        QVERIFY(!w->emAndamento());
        QVERIFY(box("editRazaoSocial")->isReadOnly());
        button("BitBtn3")->click();
        QVERIFY(!box("editRazaoSocial")->isReadOnly());
        type(box("editRazaoSocial"), QStringLiteral("POSTO DO ZE"));
        QLineEdit *cnpj = box("editCnpjCpf");
        const QString numero = QStringLiteral("44555666000181");
        for (qsizetype i = 0; i < numero.size() - 1; ++i) {
            type(cnpj, numero.mid(i, 1));
            QCOMPARE(box("editNomeFantasia")->text(), QString());
        }
        type(cnpj, numero.right(1));
        QCOMPARE(box("editRazaoSocial")->text(), QStringLiteral("POSTO DO ZE"));
        QCOMPARE(box("editNomeFantasia")->text(), QStringLiteral("POSTO ESTRELA"));
        QCOMPARE(box("editEndereco")->text(), QStringLiteral("RODOVIA QZ-040, KM 12, SAIDA PARA TREMONTE"));
        QCOMPARE(box("editAtividade")->text(), QStringLiteral("POSTO DE COMBUSTIVEIS"));
        // Emptied, the name box takes the establishment's name when entered.
        clearBox(box("editRazaoSocial"));
        box("editNomeFantasia")->setFocus(Qt::TabFocusReason);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        box("editRazaoSocial")->setFocus(Qt::TabFocusReason);
        QCOMPARE(box("editRazaoSocial")->text(), QStringLiteral("POSTO ESTRELA DO FENDAVO LTDA"));
    }

    // Before "Novo" the letter's own boxes are grey like the window and take
    // nothing typed, the yellow mandatory ones too; "Novo" makes them boxes
    // to type in (the mandatory ones yellow again). The CNPJ/CPF and due
    // date boxes belong to no record: always white and open to typing.
    void recordBoxesGreyUntilANewLetter_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("daCarta"); // tied to the letter's record
        QTest::addColumn<bool>("obrigatoria"); // yellow while a letter is entered
        QTest::addColumn<bool>("digitavel"); // typed into (the others open a lookup)
        QTest::newRow("name") << "editRazaoSocial" << true << false << true;
        QTest::newRow("address") << "editEndereco" << true << false << true;
        QTest::newRow("neighbourhood") << "dbBairro" << true << false << false;
        QTest::newRow("trade name") << "editNomeFantasia" << true << false << true;
        QTest::newRow("activity") << "editAtividade" << true << false << false;
        QTest::newRow("title number") << "dbNrTitulo" << true << true << true;
        QTest::newRow("title value") << "dbValorTitulo" << true << true << true;
        QTest::newRow("CNPJ/CPF") << "editCnpjCpf" << false << false << true;
    }
    void recordBoxesGreyUntilANewLetter()
    {
        QFETCH(QString, nome);
        QFETCH(bool, daCarta);
        QFETCH(bool, obrigatoria);
        QFETCH(bool, digitavel);
        w->resize(760, 330);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QLineEdit *caixa = get<QLineEdit>(w.get(), nome);
        const auto fundo = [caixa] {
            const QImage imagem = caixa->grab().toImage();
            return QColor(imagem.pixel(imagem.width() - 6, imagem.height() / 2));
        };
        const QColor janela = w->palette().color(QPalette::Window);
        const QColor branco = w->palette().color(QPalette::Active, QPalette::Base);
        const QColor amarelo(0xff, 0xff, 0x80);
        QVERIFY(janela != branco);

        QCOMPARE(fundo(), daCarta ? janela : branco);
        if (digitavel) {
            type(caixa, QStringLiteral("12"));
            QCOMPARE(caixa->text(), daCarta ? QString() : QStringLiteral("12"));
            clearBox(caixa);
        }

        button("BitBtn3")->click();
        QCOMPARE(fundo(), obrigatoria ? amarelo : branco);
        if (digitavel) {
            // (Entered empty, the address box first takes the separators of
            // an address of no establishment.)
            type(caixa, QStringLiteral("12"));
            QVERIFY2(caixa->text().endsWith(QStringLiteral("12")), qPrintable(caixa->text()));
        }
    }

    // The lookups write with the letter's tag: the establishment's number
    // into the CNPJ/CPF box (running the look-up), the neighbourhood and the
    // activity into their boxes; no choice empties them.
    void lookups()
    {
        w->show();
        button("BitBtn3")->click();
        QVERIFY(WriteBack::run(w.get(), Lookup::Empresa, CallerTag::kCartaAnuencia,
                               {true, 1, QStringLiteral("11222333000181")}));
        QCOMPARE(box("editCnpjCpf")->text(), QStringLiteral("11222333000181"));
        QCOMPARE(box("editRazaoSocial")->text(), QStringLiteral("SUPERMERCADO BOA COMPRA LTDA"));
        QVERIFY(WriteBack::run(w.get(), Lookup::Bairro, CallerTag::kCartaAnuencia,
                               {true, 2, QStringLiteral("SETOR AEROPORTO")}));
        QCOMPARE(box("dbBairro")->text(), QStringLiteral("SETOR AEROPORTO"));
        QVERIFY(WriteBack::run(w.get(), Lookup::Atividade, CallerTag::kCartaAnuencia,
                               {true, 8, QStringLiteral("FARMACIA E DROGARIA")}));
        QCOMPARE(box("editAtividade")->text(), QStringLiteral("FARMACIA E DROGARIA"));
        QVERIFY(WriteBack::run(w.get(), Lookup::Bairro, CallerTag::kCartaAnuencia, {}));
        QCOMPARE(box("dbBairro")->text(), QString());
        QVERIFY(WriteBack::run(w.get(), Lookup::Empresa, CallerTag::kCartaAnuencia, {}));
        QCOMPARE(box("editCnpjCpf")->text(), QString());

        // "Buscar Empresa", a key in the neighbourhood or activity box: their
        // lookups, with the tag.
        QStringList abertos;
        for (const QString &nome :
             {Navegacao::kLocalizaEmpresa, Navegacao::kLocalizaBairro, Navegacao::kLocalizaAtividade})
            Navegacao::registrar(nome, [&abertos, nome](QWidget *, const QVariantMap &d) {
                abertos << nome + QLatin1Char(':') + d.value(Navegacao::kTag).toString();
            });
        delete w.release();
        w.reset(new TfrmCadCartaAnuencia);
        w->show();
        button("BitBtn3")->click();
        button("BitBtn4")->click();
        QTest::keyClick(box("dbBairro"), Qt::Key_A);
        QTest::keyClick(box("editAtividade"), Qt::Key_A);
        for (const QString &nome :
             {Navegacao::kLocalizaEmpresa, Navegacao::kLocalizaBairro, Navegacao::kLocalizaAtividade})
            Navegacao::registrar(nome, {});
        QCOMPARE(abertos,
                 (QStringList {"localizaEmpresa:cartaAnuencia", "localizaBairro:cartaAnuencia",
                               "localizaAtividade:cartaAnuencia"}));
    }

    // The title number, value and a due date are needed to print.
    void printNeedsTheTitle_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("vencimento");
        QTest::newRow("no number") << ""
                                   << "10,00"
                                   << "04/04/2024";
        QTest::newRow("no value") << "7"
                                  << ""
                                  << "04/04/2024";
        QTest::newRow("empty due date") << "7"
                                        << "10,00"
                                        << "";
        QTest::newRow("half a due date") << "7"
                                         << "10,00"
                                         << "04/04";
    }
    void printNeedsTheTitle()
    {
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, vencimento);
        w->show();
        button("BitBtn3")->click();
        type(box("dbNrTitulo"), numero);
        type(box("dbValorTitulo"), valor);
        box("editVencimento")->setText(vencimento);
        Impressoes impressoes(shell->rvRelatorio());
        button("BitBtn9")->click();
        QCOMPARE(m_messages->texts(), QStringList {kDefinaTitulo});
        QVERIFY(impressoes.nomes.isEmpty());
    }

    // Each box is named by its caption (what a screen reader says).
    void boxesNamedByTheirCaptions()
    {
        const QList<std::pair<const char *, QString>> esperados {
            {"editCnpjCpf", "Cnpj/Cpf"},           {"editRazaoSocial", "Razao Social"},
            {"editEndereco", "Endereço"},          {"dbBairro", "Endereço"},
            {"editNomeFantasia", "Nome Fantasia"}, {"editAtividade", "Atividade"},
            {"dbNrTitulo", "Nr Titulo"},           {"dbValorTitulo", "Valor Titulo"},
            {"editVencimento", "Data Vencimento"}};
        for (const auto &[caixa, nome] : esperados) {
            QAccessibleInterface *acesso = QAccessible::queryAccessibleInterface(box(caixa));
            QVERIFY(acesso);
            QCOMPARE(acesso->text(QAccessible::Name), nome);
        }
    }

    // "Remover" asks; Yes drops the letter and closes, No keeps it; with no
    // letter it says there is none and changes nothing.
    void abandon()
    {
        w->show();
        button("BitBtn2")->click();
        QVERIFY(w->isVisible());
        QCOMPARE(
            m_messages->take(),
            QStringList {"Não há carta em andamento para remover: clique em \"Novo\" para começar uma."});
        button("BitBtn3")->click();
        m_messages->answerNo();
        button("BitBtn2")->click();
        QVERIFY(w->isVisible());
        QVERIFY(w->emAndamento());
        m_messages->answerYes();
        button("BitBtn2")->click();
        QCOMPARE(
            m_messages->take(),
            (QStringList {"Deseja mesmo remover este Registro?", "Deseja mesmo remover este Registro?"}));
        QVERIFY(!w->isVisible());
        QVERIFY(!w->emAndamento());
    }
};

QTEST_MAIN(TstCartaAnuencia)
#include "tst_cartaanuencia.moc"
