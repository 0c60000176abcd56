/*
 * Exercises the two small register windows, neighbourhoods and activities, against a test database
 * whose two tables are restored before every test. A Registro per kind gives the table, name
 * column and key column, so a data-driven test runs the same steps for both windows. criar and
 * registro must agree on the kind string. Each test opens its window through abrir, drives it with
 * clicks and keystrokes, and then checks the query state, the enabled buttons, the focus and the
 * stored rows. cleanup deletes the window and the shell before dropping the per-test message
 * double.
 */
#include "support/estfixture.h"

#include "establishments/unitCadAtividade.h"
#include "establishments/unitCadBairro.h"
#include "establishments/unitLocalizaBairros.h"
#include "shell/shell.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace Est;

namespace {

// The two registers side by side: which window, its table and name column.
struct Registro
{
    // Table whose rows are counted to see whether a save added a row.
    QString tabela;
    // Column shown in the list and name box; the list is checked to be sorted on it, and the
    // duplicate check compares it.
    QString campo;
    // Key column, used to find an edited row again after its name has changed.
    QString chave;
};

const Registro kBairros {QStringLiteral("bairros"), QStringLiteral("BAI_NO"),
                         QStringLiteral("BAI_NU_SEQUENCIAL")};
const Registro kAtividades {QStringLiteral("atividade"), QStringLiteral("ATIVID_DESCRICAO"),
                            QStringLiteral("ATIVID_CODIGO")};

// Any kind other than "bairro" gives an activity window, so a misspelt kind silently tests
// activities. The caller owns the window, and cleanup deletes it through w.
CadastroSimples *criar(const QString &kind)
{
    if (kind == QLatin1String("bairro"))
        return new TfrmCadBairro;
    return new TfrmCadAtividade;
}

// Uses the same fallback as criar, so the window and its Registro always match for the two kinds
// used here.
const Registro &registro(const QString &kind)
{
    return kind == QLatin1String("bairro") ? kBairros : kAtividades;
}

// Quotes the name as text. For example, kBairros with "RESIDENCIAL DAS PALMEIRAS" gives BAI_NO =
// 'RESIDENCIAL DAS PALMEIRAS'.
QString where(const Registro &r, const QString &nome)
{
    return QStringLiteral("%1 = '%2'").arg(r.campo, nome);
}

} // namespace

class TstCadTabelas : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Window under test, deleted in cleanup. A test that deletes it early must set it back to null
    // so that cleanup does not delete it a second time.
    CadastroSimples *w = nullptr;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Overwrites w without deleting what it held. Every test here calls it at most once, and none
    // calls it after setting w some other way.
    void abrir(const QString &kind)
    {
        w = criar(kind);
        w->show();
    }
    QPushButton *botao(const char *name) { return get<QPushButton>(w, QString::fromLatin1(name)); }
    QLineEdit *nome() { return get<QLineEdit>(w, QStringLiteral("edtNome")); }

    // Shared body of the _data slots: one row per register, so each paired test runs once for
    // neighbourhoods and once for activities.
    void kinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bairros") << QStringLiteral("bairro");
        QTest::newRow("atividades") << QStringLiteral("atividade");
    }

private Q_SLOTS:
    // Runs once: creates the database and keeps the two tables, so that init can put them back
    // before each test. The table list must match the one in init.
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_cadtabelas"));
        TestDb::guardarTabelas({QStringLiteral("bairros"), QStringLiteral("atividade")});
    }

    // Every test starts from the demonstration rows.
    void init()
    {
        // A fresh double is made before anything in the test can raise a message.
        m_messages.reset(new ScriptedMessages);
        TestDb::restaurarTabelas({QStringLiteral("bairros"), QStringLiteral("atividade")});
        // The shell is made after the restore and lives until cleanup deletes it.
        shell = new BasicShell;
    }

    void cleanup()
    {
        // Deleting null is a no-op, which covers tests that deleted w themselves.
        delete w;
        w = nullptr;
        delete shell;
        m_messages.reset();
    }

    // Tab follows the form as laid out: name, the register's own fields, then
    // the buttons; typing a row never tabs onto "Cancelar" by surprise.
    void tabFollowsTheForm()
    {
        abrir(QStringLiteral("atividade"));
        // "Novo" puts the focus on the name box, which the first comparison checks before any Tab
        // is pressed.
        botao("btnNovo")->click();
        // Without an active window, focusWidget would not report the form's focus and the key
        // clicks would have no target.
        QApplication::setActiveWindow(w);
        QCOMPARE(QApplication::focusWidget(), nome());
        QStringList visitados;
        // Five Tab presses take the focus from the name box through the activity fields and the
        // buttons, as far as "Editar".
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            // An inner child with no object name, such as the combo's own line edit, is recorded
            // by its parent's name.
            visitados << (f->objectName().isEmpty() && f->parentWidget() ? f->parentWidget()->objectName()
                                                                         : f->objectName());
        }
        QCOMPARE(visitados,
                 (QStringList {"cbRisco", "ckCidadeSegura", "btnSalvar", "btnCancelar", "btnEditar"}));
    }

    // A save by Alt+S from the risk box ends as a save by click: the typed
    // risk is stored and the window leaves edit mode for good, so it closes.
    void saveByShortcutEndsLikeAClick()
    {
        ScriptedMessages msgs;
        abrir(QStringLiteral("atividade"));
        QApplication::setActiveWindow(w);
        // locate moves the list onto the row to be edited, so "Editar" acts on it.
        QVERIFY(w->zqLista.locate(QStringLiteral("ATIVID_DESCRICAO"), QStringLiteral("OFICINA MECANICA")));
        // The key is kept before editing so the stored risk can be read back by key.
        const QString codigo = w->zqLista.text(QStringLiteral("ATIVID_CODIGO"));
        botao("btnEditar")->click();
        auto *risco = get<QComboBox>(w, QStringLiteral("cbRisco"));
        risco->lineEdit()->setFocus();
        // Selecting all makes the typed "3" replace the current risk instead of adding to it.
        risco->lineEdit()->selectAll();
        QTest::keyClicks(risco->lineEdit(), QStringLiteral("3"));
        // The shortcut is sent to the combo's line edit, where the focus is, not to the window.
        QTest::keyClick(risco->lineEdit(), Qt::Key_S, Qt::AltModifier);
        // QTRY waits because the shortcut's save may finish only after queued events have run.
        QTRY_COMPARE(w->zqLista.state(), Query::State::Browse);
        // The focus leaves the disabled box; nothing may start an edit again.
        QTRY_VERIFY(!risco->lineEdit()->hasFocus());
        // Checked again after the focus has moved, to show that the focus change did not reopen an
        // edit.
        QCOMPARE(w->zqLista.state(), Query::State::Browse);
        QVERIFY(botao("btnNovo")->isEnabled());
        QVERIFY(!botao("btnSalvar")->isEnabled());
        QCOMPARE(stored(QStringLiteral("atividade"), QStringLiteral("RISCO_CODIGO"),
                        QStringLiteral("ATIVID_CODIGO = ") + codigo),
                 QStringLiteral("3"));
        // Escape closes only because the window is no longer in edit mode; during an edit, closing
        // is refused.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(msgs.texts(), QStringList());
    }

    // After a save the focus is never lost: an edited row gives it to the
    // list; a new neighbourhood saved from the lookup's "..." gives it back
    // to the lookup's search box.
    void focusAfterSaving()
    {
        abrir(QStringLiteral("bairro"));
        QApplication::setActiveWindow(w);
        botao("btnEditar")->click();
        nome()->setFocus();
        // type adds "X" to the current name, so the save has a change to store.
        type(nome(), QStringLiteral("X"));
        botao("btnSalvar")->click();
        QCOMPARE(QApplication::focusWidget(), get<QTableView>(w, QStringLiteral("grdLista")));
        // w is deleted here and nulled, so cleanup does not delete it twice.
        delete w;
        w = nullptr;

        QWidget opener;
        // Declared after opener, so it is destroyed first; otherwise opener would delete its child
        // and the unique_ptr would delete it again.
        auto lookup = std::make_unique<TfrmLocalizaBairro>(&opener);
        lookup->show();
        QApplication::setActiveWindow(lookup.get());
        // The handler is registered before the click that opens the modal register, and it runs
        // once that register is shown.
        onModal([](QWidget *cadastro) {
            get<QPushButton>(cadastro, QStringLiteral("btnNovo"))->click();
            type(get<QLineEdit>(cadastro, QStringLiteral("edtNome")), QStringLiteral("VILA ESPERANCA"));
            get<QPushButton>(cadastro, QStringLiteral("btnSalvar"))->click();
        });
        // The focus is put on OK first, so the check shows it goes to the search box and does not
        // just stay where it was.
        get<QPushButton>(lookup.get(), QStringLiteral("btnOK"))->setFocus();
        get<QPushButton>(lookup.get(), QStringLiteral("btnInserir"))->click();
        QTRY_COMPARE(lookup->focusWidget(), get<QLineEdit>(lookup.get(), QStringLiteral("edtBusca")));
        // Exactly one row, so the save from the nested register was not made twice.
        QCOMPARE(count(QStringLiteral("bairros"), QStringLiteral("BAI_NO = 'VILA ESPERANCA'")), 1);
    }

    void listsEveryRowByName_data() { kinds(); }
    void listsEveryRowByName()
    {
        QFETCH(QString, kind);
        abrir(kind);
        const Registro &r = registro(kind);
        // Equal to the table's row count, so the list leaves no row out.
        QCOMPARE(w->zqLista.recordCount(), count(r.tabela));
        // The names are compared with a sorted copy, so the list must already come back in order.
        const QStringList nomes = column(w->zqLista, r.campo);
        QStringList ordenados = nomes;
        ordenados.sort();
        QCOMPARE(nomes, ordenados);
        auto *grid = get<QTableView>(w, QStringLiteral("grdLista"));
        // The grid shows the name column alone.
        QCOMPARE(grid->model()->columnCount(), 1);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        // Browse mode: only "&Novo" leads to typing.
        QVERIFY(botao("btnNovo")->isEnabled());
        QVERIFY(!botao("btnSalvar")->isEnabled());
        QVERIFY(!get<QGroupBox>(w, QStringLiteral("gbDados"))->isEnabled());
        // In browse mode the name box shows the first row of the list.
        QCOMPARE(nome()->text(), nomes.first());
    }

    // A new name is saved and closes the window; a name already there is
    // refused and the typed row stays for correction or "&Cancelar".
    void newRowsAndTheDuplicateRule_data() { kinds(); }
    void newRowsAndTheDuplicateRule()
    {
        QFETCH(QString, kind);
        ScriptedMessages msgs;
        const Registro &r = registro(kind);
        // A name present among the demonstration rows for each kind, so the first save must be
        // refused.
        const QString existente = kind == QLatin1String("bairro") ? QStringLiteral("VILA NOVA")
                                                                  : QStringLiteral("OFICINA MECANICA");
        // Counted before opening, so each later count shows whether a row was written.
        const int antes = count(r.tabela);
        abrir(kind);

        botao("btnNovo")->click();
        QVERIFY(botao("btnSalvar")->isEnabled());
        QVERIFY(!botao("btnNovo")->isEnabled());
        // The test expects the box to turn the typed lower case into upper case, so the stored
        // name would match the existing one.
        type(nome(), existente.toLower()); // typed in lower case, shown in upper case
        QCOMPARE(nome()->text(), existente);
        botao("btnSalvar")->click();
        QCOMPARE(msgs.texts(), QStringList {QStringLiteral("Já esta cadastrada!")});
        // After the refusal the row stays in insert mode and the window stays open, ready for
        // correction.
        QCOMPARE(w->zqLista.state(), Query::State::Insert);
        QVERIFY(w->isVisible());
        QCOMPARE(count(r.tabela), antes);

        // The window cannot be closed while the row is being typed.
        w->close();
        QVERIFY(w->isVisible());
        // last(): the refusal is already the first message.
        QCOMPARE(msgs.last(),
                 QStringLiteral("Há um cadastro em aberto. É necessário Savar ou Cancelar a mesmo?"));
        botao("btnCancelar")->click();
        QCOMPARE(w->zqLista.state(), Query::State::Browse);

        botao("btnNovo")->click();
        type(nome(), QStringLiteral("RESIDENCIAL DAS PALMEIRAS"));
        // A successful save of a new row closes the window.
        botao("btnSalvar")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(count(r.tabela), antes + 1);
        QCOMPARE(count(r.tabela, where(r, QStringLiteral("RESIDENCIAL DAS PALMEIRAS"))), 1);
        // Two messages: the refusal and the close warning; the successful save adds none.
        QCOMPARE(msgs.texts().size(), 2);
    }

    // What counts as nothing to save: a neighbourhood needs its name, an
    // activity its description or its risk.
    void nothingTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("risco");
        QTest::addColumn<bool>("salva");
        // Each row gives the description and risk to type and whether a row is expected to be
        // saved.
        QTest::newRow("bairro sem nome") << "bairro"
                                         << ""
                                         << "" << false;
        QTest::newRow("atividade vazia") << "atividade"
                                         << ""
                                         << "" << false;
        QTest::newRow("atividade so com risco") << "atividade"
                                                << ""
                                                << "3" << true;
        QTest::newRow("atividade so com descricao") << "atividade"
                                                    << "CAMPING"
                                                    << "" << true;
    }
    void nothingTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QString, descricao);
        QFETCH(QString, risco);
        QFETCH(bool, salva);
        ScriptedMessages msgs;
        const Registro &r = registro(kind);
        const int antes = count(r.tabela);
        abrir(kind);
        botao("btnNovo")->click();
        type(nome(), descricao);
        // The risk box is typed into only when the row gives a risk.
        if (!risco.isEmpty())
            type(get<QComboBox>(w, QStringLiteral("cbRisco"))->lineEdit(), risco);
        botao("btnSalvar")->click();
        // With salva true exactly one row is added; with salva false none is.
        QCOMPARE(count(r.tabela), antes + (salva ? 1 : 0));
        QCOMPARE(msgs.texts(), salva ? QStringList() : QStringList {QStringLiteral("Digite os Dados!")});
        // A save closes the window; a refusal keeps it open in insert mode.
        QCOMPARE(w->isVisible(), !salva);
        if (!salva)
            QCOMPARE(w->zqLista.state(), Query::State::Insert);
        // The saved row is found as the one with a null description, which in the risk-only case
        // is the row just saved.
        if (salva && !risco.isEmpty())
            QCOMPARE(
                stored(r.tabela, QStringLiteral("RISCO_CODIGO"), QStringLiteral("ATIVID_DESCRICAO is null")),
                risco);
    }

    // Edits are not checked for duplicates, and saving keeps the window open.
    void editTakesAnotherRowsName_data() { kinds(); }
    void editTakesAnotherRowsName()
    {
        QFETCH(QString, kind);
        ScriptedMessages msgs;
        const Registro &r = registro(kind);
        abrir(kind);
        // The first row's name, which the second row will take.
        const QString primeiro = nome()->text();
        // Moves to the second row, whose key identifies it after the rename.
        botao("btnProximo")->click();
        const QString chave = w->zqLista.text(r.chave);
        botao("btnEditar")->click();
        QCOMPARE(w->zqLista.state(), Query::State::Edit);
        // Moving to another row while typing is not offered.
        QVERIFY(!botao("btnAnterior")->isEnabled());
        QVERIFY(!get<QTableView>(w, QStringLiteral("grdLista"))->isEnabled());
        // The box is emptied first, so the typed name replaces the old one.
        clearBox(nome());
        type(nome(), primeiro);
        botao("btnSalvar")->click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->zqLista.state(), Query::State::Browse);
        // The row found by its key now holds the first row's name.
        QCOMPARE(stored(r.tabela, r.campo, QStringLiteral("%1 = %2").arg(r.chave, chave)), primeiro);
        // Two rows now share the name, which shows that no duplicate check ran on the edit.
        QCOMPARE(count(r.tabela, where(r, primeiro)), 2);
        QVERIFY(msgs.texts().isEmpty());
        // Navigation comes back once the edit is saved.
        QVERIFY(botao("btnAnterior")->isEnabled());
    }

    void navigation()
    {
        abrir(QStringLiteral("bairro"));
        QCOMPARE(w->zqLista.recNo(), 0);
        // "Anterior" on the first row leaves the position at 0.
        botao("btnAnterior")->click();
        QCOMPARE(w->zqLista.recNo(), 0);
        botao("btnProximo")->click();
        botao("btnProximo")->click();
        // Positions count from 0, so two steps forward reach the third row.
        QCOMPARE(w->zqLista.recNo(), 2);
        QCOMPARE(nome()->text(), column(w->zqLista, QStringLiteral("BAI_NO")).at(2));
        // The grid's current row follows the query position.
        QCOMPARE(get<QTableView>(w, QStringLiteral("grdLista"))->currentIndex().row(), 2);
        botao("btnAnterior")->click();
        QCOMPARE(w->zqLista.recNo(), 1);
    }

    // Removal asks first and does not look at the establishments that use the row.
    void deleteAsksAndKeepsReferences()
    {
        ScriptedMessages msgs;
        abrir(QStringLiteral("bairro"));
        // The rest of the test identifies CENTRO by key 1.
        QVERIFY(w->zqLista.locate(QStringLiteral("BAI_NO"), QStringLiteral("CENTRO")));
        // The answer is queued before the click that asks the question.
        msgs.answerNo();
        botao("btnExcluir")->click();
        QCOMPARE(count(QStringLiteral("bairros"), QStringLiteral("BAI_NU_SEQUENCIAL = 1")), 1);
        msgs.answerYes();
        botao("btnExcluir")->click();
        // The same question is asked once for each click.
        QCOMPARE(msgs.texts(), QStringList(2, QStringLiteral("Deseja mesmo remover este Registro?")));
        QCOMPARE(count(QStringLiteral("bairros"), QStringLiteral("BAI_NU_SEQUENCIAL = 1")), 0);
        // The key is compared as text here; the three establishments still point at the removed
        // key.
        QCOMPARE(count(QStringLiteral("cliente"), QStringLiteral("BAI_NU_SEQUENCIAL = '1'")), 3);
    }

    // Prepared by the activity lookup: one activity, already in edit mode;
    // activation keeps that list. Risk typed or chosen, and the mark.
    void activityPreparedForEditing()
    {
        ScriptedMessages msgs;
        // w is set directly, bypassing abrir, so that cleanup still deletes it.
        auto *atividade = new TfrmCadAtividade;
        w = atividade;
        // Called before show, which then must not reload the list; the count of 1 checks that.
        atividade->editarAtividade(9);
        w->show();
        QCOMPARE(w->zqLista.recordCount(), 1);
        QCOMPARE(w->zqLista.state(), Query::State::Edit);
        QCOMPARE(nome()->text(), QStringLiteral("OFICINA MECANICA"));
        auto *risco = get<QComboBox>(w, QStringLiteral("cbRisco"));
        QCOMPARE(risco->currentText(), QStringLiteral("2"));
        auto *cidade = get<QCheckBox>(w, QStringLiteral("ckCidadeSegura"));
        QVERIFY(!cidade->isChecked()); // null reads as "N"
        cidade->click();
        // setCurrentIndex does not emit textActivated, which Qt sends only for a user's choice, so
        // the signal is emitted by hand to act as the choice.
        risco->setCurrentIndex(3);
        Q_EMIT risco->textActivated(QStringLiteral("4"));
        botao("btnSalvar")->click();
        QCOMPARE(stored(QStringLiteral("atividade"), QStringLiteral("cidadeSegura"),
                        QStringLiteral("ATIVID_CODIGO = 9")),
                 QStringLiteral("S"));
        QCOMPARE(stored(QStringLiteral("atividade"), QStringLiteral("RISCO_CODIGO"),
                        QStringLiteral("ATIVID_CODIGO = 9")),
                 QStringLiteral("4"));
        // The same window is edited again, this time typing a risk into the combo instead of
        // choosing one.
        botao("btnEditar")->click();
        clearBox(risco->lineEdit());
        // A risk typed as text is stored as it stands.
        type(risco->lineEdit(), QStringLiteral("7"));
        botao("btnSalvar")->click();
        QCOMPARE(stored(QStringLiteral("atividade"), QStringLiteral("RISCO_CODIGO"),
                        QStringLiteral("ATIVID_CODIGO = 9")),
                 QStringLiteral("7"));
        QVERIFY(msgs.texts().isEmpty());
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstCadTabelas test;
    // qExec runs the private slots in order, calling init before and cleanup after each test, and
    // initTestCase once at the start.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cadtabelas.moc"
