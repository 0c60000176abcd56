/*
 * Tests the lookup dialogs for neighbourhoods, streets, activities and establishments: their
 * search thresholds, choosing by keyboard or mouse, and how a choice is written back to the window
 * that opened them. Opener registers WriteBack handlers for a caller tag on its own queries, each
 * preset to a known value, and mostra reads those values back so that a write can be told from no
 * write. criar, setTag and lista hide that the establishment lookup is not a LocalizaBase and
 * keeps its list in zqContribuinte. This file does not restore tables between tests, so a test
 * that renames a row renames it back.
 */
#include "support/estfixture.h"

#include "establishments/unitCadAtividade.h"
#include "establishments/unitCadBairro.h"
#include "establishments/unitCadEmpresa.h"
#include "establishments/unitLocalizaAtividade.h"
#include "establishments/unitLocalizaBairros.h"
#include "establishments/unitLocalizaEmpresa.h"
#include "establishments/unitLocalizaRua.h"
#include "establishments/unitPesqEmpresa.h"
#include "forms/callertag.h"
#include "shell/navegacao.h"
#include "shell/shell.h"
#include "support/acessivel.h"
#include "support/scriptedmessages.h"
#include "ui/guard.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace Est;

namespace {

// Stands for a window that opens the lookups with its own tag, the way the
// service window, the service search and the letter of consent register
// theirs: a neighbourhood list, an activity list, an establishment row being
// edited and a letter row being edited. Each starts with a value of its own
// so that "nothing written" shows.
class Opener : public QWidget
{
public:
    // bairros and atividades are lists reloaded by their handlers; estabelecimento and carta are
    // single rows held in edit mode for text handlers.
    Query bairros, atividades, estabelecimento, carta;

    // Each query opens one fixed row. The rows held in edit mode can take setValue, and carta's
    // three fields start as "ANTES".
    explicit Opener(const QString &tag)
    {
        bairros.setSql(QStringLiteral("select * from bairros where BAI_NU_SEQUENCIAL = 8"));
        bairros.open();
        atividades.setSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = 9"));
        atividades.open();
        estabelecimento.setSql(QStringLiteral("select * from cliente where CLIENTE_CODIGO = 16"));
        estabelecimento.open();
        estabelecimento.edit();
        carta.setSql(QStringLiteral("select * from certificado_tv where idCertificado = 1"));
        carta.open();
        carta.edit();
        carta.setValue(QStringLiteral("bairro"), QStringLiteral("ANTES"));
        carta.setValue(QStringLiteral("atividade"), QStringLiteral("ANTES"));
        carta.setValue(QStringLiteral("cnpjCpf"), QStringLiteral("ANTES"));

        // The letter tag registers only its three text handlers and returns, so no list reload and
        // no street handler exist for it.
        if (tag == CallerTag::kCartaAnuencia) {
            // Only the neighbourhood handler gets the extra true argument; the data rows expect a
            // close without a choice to leave this field null, and the activity and company fields
            // empty.
            WriteBack::add(this, Lookup::Bairro, tag,
                           WriteBack::setText(&carta, QStringLiteral("bairro"), true));
            WriteBack::add(this, Lookup::Atividade, tag,
                           WriteBack::setText(&carta, QStringLiteral("atividade")));
            WriteBack::add(this, Lookup::Empresa, tag, WriteBack::setText(&carta, QStringLiteral("cnpjCpf")));
            return;
        }
        // For the other tags a choice reloads the lists; a close without a choice is expected to
        // leave them with no row.
        WriteBack::add(this, Lookup::Bairro, tag, WriteBack::reloadBairro(&bairros));
        WriteBack::add(this, Lookup::Atividade, tag, WriteBack::reloadAtividade(&atividades));
        // A street handler exists only for kEditServ, so under kPesqServico a chosen street is
        // expected to leave CLIENTE_RUA as it was.
        if (tag == CallerTag::kEditServ)
            WriteBack::add(this, Lookup::Rua, tag,
                           WriteBack::setText(&estabelecimento, QStringLiteral("CLIENTE_RUA")));
    }

    // What the opener shows for a lookup kind.
    QString mostra(Lookup kind, bool paraCarta) const
    {
        // A null value is shown as "<null>", so it can be told from an empty string.
        auto valor = [](const Query &q, const QString &f) {
            return q.isNull(f) ? QStringLiteral("<null>") : q.text(f);
        };
        // With the letter tag, each kind reads a letter field, except the street, which the letter
        // does not hold.
        if (paraCarta) {
            switch (kind) {
            case Lookup::Bairro: return valor(carta, QStringLiteral("bairro"));
            case Lookup::Atividade: return valor(carta, QStringLiteral("atividade"));
            case Lookup::Empresa: return valor(carta, QStringLiteral("cnpjCpf"));
            case Lookup::Rua: return valor(estabelecimento, QStringLiteral("CLIENTE_RUA"));
            }
        }
        switch (kind) {
        // Rows are joined with '|'; a list with no row shows as an empty string.
        case Lookup::Bairro: return column(bairros, QStringLiteral("BAI_NO")).join(QLatin1Char('|'));
        case Lookup::Atividade:
            return column(atividades, QStringLiteral("ATIVID_DESCRICAO")).join(QLatin1Char('|'));
        case Lookup::Rua: return valor(estabelecimento, QStringLiteral("CLIENTE_RUA"));
        case Lookup::Empresa: return valor(carta, QStringLiteral("cnpjCpf"));
        }
        // Reached only for a value outside the enum.
        return {};
    }
};

// The opener becomes the parent. An unknown kind gives nullptr, and the caller owns the dialog.
QDialog *criar(Lookup kind, QWidget *opener)
{
    switch (kind) {
    case Lookup::Bairro: return new TfrmLocalizaBairro(opener);
    case Lookup::Rua: return new TfrmLocalizaRua(opener);
    case Lookup::Atividade: return new TfrmLocalizaAtividade(opener);
    case Lookup::Empresa: return new TfrmLocalizaEmpresa(opener);
    }
    return nullptr;
}

// Any dialog that is not a LocalizaBase is taken to be a TfrmLocalizaEmpresa.
void setTag(QDialog *d, const QString &tag)
{
    if (auto *l = qobject_cast<LocalizaBase *>(d))
        l->setTag(tag);
    else
        static_cast<TfrmLocalizaEmpresa *>(d)->setTag(tag);
}

// Follows the same rule as setTag: the establishment lookup's list is zqContribuinte.
Query &lista(QDialog *d)
{
    if (auto *l = qobject_cast<LocalizaBase *>(d))
        return l->zqLista;
    return static_cast<TfrmLocalizaEmpresa *>(d)->zqContribuinte;
}

} // namespace

// Needed so that Lookup can be a data column in addColumn and QFETCH.
Q_DECLARE_METATYPE(Lookup)

class TstLocaliza : public QObject
{
    Q_OBJECT

    BasicShell *shell = nullptr;
    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        TestDb::create(QStringLiteral("qzt_localiza"));
        // A neighbourhood whose name holds another's and sorts before it.
        TestDb::exec(QStringLiteral("insert into bairros (BAI_NU_SEQUENCIAL, LOC_NU_SEQUENCIAL, BAI_NO) "
                                    "values (20, 1, 'BAIRRO VILA NOVA')"));
    }

    void init()
    {
        m_messages.reset(new ScriptedMessages);
        // A new shell per test, deleted in cleanup; the database itself is left as the previous
        // test left it.
        shell = new BasicShell;
    }
    void cleanup()
    {
        delete shell;
        m_messages.reset();
    }

    // Each dialog searches on every change of its box, with its own threshold.
    void searchThresholds_data()
    {
        QTest::addColumn<Lookup>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("field");
        const QString bai = QStringLiteral("BAI_NO");
        const QString rua = QStringLiteral("CLIENTE_RUA");
        const QString ativ = QStringLiteral("ATIVID_DESCRICAO");
        // One letter already searches the neighbourhoods; the rows are the names holding "N", in
        // sorted order.
        QTest::newRow("bairro one letter")
            << Lookup::Bairro << "n"
            << QStringList {"BAIRRO VILA NOVA", "CENTRO", "SETOR CENTRAL", "SETOR INDUSTRIAL", "VILA NOVA"}
            << bai;
        QTest::newRow("bairro part") << Lookup::Bairro << "aeroporto"
                                     << QStringList {"SETOR AEROPORTO", "ST AEROPORTO"} << bai;
        // No match gives an empty, still open list.
        QTest::newRow("bairro nothing") << Lookup::Bairro << "xyz" << QStringList {} << bai;
        // The two streets differ only in spelling and are expected as two rows.
        QTest::newRow("rua distinct")
            << Lookup::Rua << "flores" << QStringList {"R DAS FLORES", "RUA DAS FLORES"} << rua;
        QTest::newRow("rua one letter")
            << Lookup::Rua << "0" << QStringList {"R 10", "RODOVIA QZ-040", "RUA 10"} << rua;
        // Two letters are below the activity threshold, so no row is listed.
        QTest::newRow("atividade two letters") << Lookup::Atividade << "es" << QStringList {} << ativ;
        QTest::newRow("atividade three letters")
            << Lookup::Atividade << "esc"
            << QStringList {"ESCOLA DE ENSINO FUNDAMENTAL", "ESCRITORIOS ADMINISTRATIVOS"} << ativ;
    }
    void searchThresholds()
    {
        QFETCH(Lookup, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QString, field);
        QWidget opener;
        // Declared after opener, so the dialog is deleted before its parent.
        std::unique_ptr<QDialog> d(criar(kind, &opener));
        d->show();
        auto *busca = get<QLineEdit>(d.get(), QStringLiteral("edtBusca"));
        // On show, the focus goes to the search box.
        QCOMPARE(d->focusWidget(), busca);
        type(busca, typed);
        // The box shows what was typed in upper case.
        QCOMPARE(busca->text(), typed.toUpper());
        QCOMPARE(column(lista(d.get()), field), rows);
        // The grid's model shows the same rows as the query.
        QCOMPARE(get<QTableView>(d.get(), QStringLiteral("grdLista"))->model()->rowCount(), rows.size());
        // Emptying the box empties the list.
        clearBox(busca);
        QVERIFY(!lista(d.get()).isActive());
    }

    void activityThirdCharacterStartsTheSearch()
    {
        QWidget opener;
        TfrmLocalizaAtividade d(&opener);
        d.show();
        auto *busca = get<QLineEdit>(&d, QStringLiteral("edtBusca"));
        // Two letters leave the query closed.
        type(busca, QStringLiteral("RE"));
        QVERIFY(!d.zqLista.isActive());
        // Adds a third letter, making "RES", which starts the search.
        type(busca, QStringLiteral("S"));
        QCOMPARE(column(d.zqLista, QStringLiteral("ATIVID_DESCRICAO")),
                 QStringList {"RESTAURANTES E SIMILARES"});
        // Column 2 of the activity grid is the city-safety mark.
        QCOMPARE(get<QTableView>(&d, QStringLiteral("grdLista"))
                     ->model()
                     ->headerData(2, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Cidade Segura"));
    }

    // Up and Down move the list wherever the focus is; OK (Enter) returns the
    // row reached even when the search text would put another row first.
    void arrowsThenEnterReturnTheRowReached()
    {
        // The tag given here must match the dialog's tag below; otherwise nothing is written back.
        Opener opener(CallerTag::kPesqServico);
        TfrmLocalizaBairro d(&opener);
        d.setTag(CallerTag::kPesqServico);
        d.show();
        auto *busca = get<QLineEdit>(&d, QStringLiteral("edtBusca"));
        // Two rows: the inserted "BAIRRO VILA NOVA" sorts before "VILA NOVA".
        type(busca, QStringLiteral("VILA NOVA"));
        QCOMPARE(column(d.zqLista, QStringLiteral("BAI_NO")),
                 (QStringList {"BAIRRO VILA NOVA", "VILA NOVA"}));
        QTest::keyClick(busca, Qt::Key_Down);
        QCOMPARE(d.zqLista.recNo(), 1);
        // Up is sent to the OK button, which shows the arrows move the list even when the focus is
        // off the box.
        QTest::keyClick(get<QPushButton>(&d, QStringLiteral("btnOK")), Qt::Key_Up);
        QCOMPARE(d.zqLista.recNo(), 0);
        QTest::keyClick(busca, Qt::Key_Down);
        QTest::keyClick(busca, Qt::Key_Down); // stays on the last row
        QCOMPARE(d.zqLista.recNo(), 1);
        QCOMPARE(get<QTableView>(&d, QStringLiteral("grdLista"))->currentIndex().row(), 1);
        // Return chooses row 1, VILA NOVA, though the search text matches both rows.
        QTest::keyClick(busca, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        // The search box keeps its text after the choice.
        QCOMPARE(busca->text(), QStringLiteral("VILA NOVA"));
        QCOMPARE(opener.mostra(Lookup::Bairro, false), QStringLiteral("VILA NOVA"));
        // The tag is cleared once the dialog has written back.
        QCOMPARE(d.tag(), QString());
    }

    // A click on a neighbourhood leaves only that row and closes the dialog.
    void clickOnNeighbourhood()
    {
        Opener opener(CallerTag::kEditServ);
        TfrmLocalizaBairro d(&opener);
        d.setTag(CallerTag::kEditServ);
        // The size keeps row 1 inside the visible grid, so the click lands on it.
        d.resize(600, 400);
        d.show();
        type(get<QLineEdit>(&d, QStringLiteral("edtBusca")), QStringLiteral("SETOR"));
        // Three SETOR rows, sorted; row 1 is SETOR CENTRAL.
        QCOMPARE(d.zqLista.recordCount(), 3);
        clickRow(get<QTableView>(&d, QStringLiteral("grdLista")), 1);
        QVERIFY(!d.isVisible());
        // After the click the list holds only the chosen row.
        QCOMPARE(column(d.zqLista, QStringLiteral("BAI_NO")), QStringList {"SETOR CENTRAL"});
        QCOMPARE(opener.mostra(Lookup::Bairro, false), QStringLiteral("SETOR CENTRAL"));
    }

    // Every tag of a window that is not the establishment window or its
    // search, as those windows will register it: choosing writes the row
    // back, closing without a choice writes "no row", and a tag nobody
    // registered writes nothing.
    void tagWriteBack_data()
    {
        QTest::addColumn<QString>("openerTag");
        QTest::addColumn<QString>("dialogTag");
        QTest::addColumn<Lookup>("kind");
        QTest::addColumn<QString>("typed"); // empty: closed without a choice
        QTest::addColumn<QString>("shows");
        // All rows but the last three use the same tag for opener and dialog, so the registered
        // handler runs.
        const QString serv = CallerTag::kEditServ;
        const QString pesq = CallerTag::kPesqServico;
        const QString carta = CallerTag::kCartaAnuencia;
        QTest::newRow("editServ bairro") << serv << serv << Lookup::Bairro << "CENTRO"
                                         << "CENTRO";
        // A close without a choice reloads the list with no row, which mostra shows as an empty
        // string.
        QTest::newRow("editServ bairro closed") << serv << serv << Lookup::Bairro << ""
                                                << "";
        QTest::newRow("editServ rua") << serv << serv << Lookup::Rua << "BRASIL"
                                      << "AVENIDA BRASIL";
        QTest::newRow("editServ rua closed") << serv << serv << Lookup::Rua << ""
                                             << "";
        QTest::newRow("editServ atividade") << serv << serv << Lookup::Atividade << "FARMACIA"
                                            << "FARMACIA E DROGARIA";
        QTest::newRow("editServ atividade closed") << serv << serv << Lookup::Atividade << ""
                                                   << "";
        QTest::newRow("pesqServico bairro") << pesq << pesq << Lookup::Bairro << "JARDIM"
                                            << "JARDIM DAS ACACIAS";
        QTest::newRow("pesqServico bairro closed") << pesq << pesq << Lookup::Bairro << ""
                                                   << "";
        QTest::newRow("pesqServico atividade") << pesq << pesq << Lookup::Atividade << "POSTO"
                                               << "POSTO DE COMBUSTIVEIS";
        QTest::newRow("pesqServico atividade closed") << pesq << pesq << Lookup::Atividade << ""
                                                      << "";
        // No street handler exists for this tag, so the record keeps its own street.
        QTest::newRow("pesqServico rua: none") << pesq << pesq << Lookup::Rua << "BRASIL"
                                               << "RUA 3";
        QTest::newRow("cartaAnuencia bairro") << carta << carta << Lookup::Bairro << "CENTRO"
                                              << "CENTRO";
        // The letter's neighbourhood becomes null on close, not empty.
        QTest::newRow("cartaAnuencia bairro closed") << carta << carta << Lookup::Bairro << ""
                                                     << "<null>";
        QTest::newRow("cartaAnuencia atividade") << carta << carta << Lookup::Atividade << "OFICINA"
                                                 << "OFICINA MECANICA";
        QTest::newRow("cartaAnuencia atividade closed") << carta << carta << Lookup::Atividade << ""
                                                        << "";
        QTest::newRow("cartaAnuencia empresa") << carta << carta << Lookup::Empresa << "PISTAO"
                                               << "77888999000181";
        QTest::newRow("cartaAnuencia empresa closed") << carta << carta << Lookup::Empresa << ""
                                                      << "";
        // The dialog keeps its default tag, editDef, which the opener never registered, so row 8
        // keeps its name.
        QTest::newRow("editDef bairro: none") << serv << "" << Lookup::Bairro << "CENTRO"
                                              << "VILA NOVA";
        // The activity lookup has an empty default tag, so nothing is written and row 9 keeps its
        // description.
        QTest::newRow("no tag atividade: none") << serv << "" << Lookup::Atividade << "FARMACIA"
                                                << "OFICINA MECANICA";
        // The opener registered kEditServ, so a dialog tagged kPesqServico finds no handler.
        QTest::newRow("other window's tag: none") << serv << pesq << Lookup::Bairro << "CENTRO"
                                                  << "VILA NOVA";
    }
    void tagWriteBack()
    {
        QFETCH(QString, openerTag);
        QFETCH(QString, dialogTag);
        QFETCH(Lookup, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shows);
        ScriptedMessages msgs;
        Opener opener(openerTag);
        // Deleted at the end of the test; if a check fails first, opener, its parent, deletes it
        // on scope exit.
        QDialog *d = criar(kind, &opener);
        // An empty data tag leaves the dialog's default tag in place.
        if (!dialogTag.isEmpty())
            setTag(d, dialogTag);
        d->show();
        if (typed.isEmpty()) {
            d->close();
        } else {
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), typed);
            // At least one row must be listed, so OK has a row to return.
            QVERIFY(lista(d).recordCount() >= 1);
            get<QPushButton>(d, QStringLiteral("btnOK"))->click();
        }
        QVERIFY(!d->isVisible());
        QCOMPARE(opener.mostra(kind, openerTag == CallerTag::kCartaAnuencia), shows);
        // The tag is emptied; the activity lookup and the locator also empty
        // their list and search box.
        QCOMPARE(d->findChild<QLineEdit *>(kind == Lookup::Bairro || kind == Lookup::Rua
                                               ? QStringLiteral("editDef")
                                               : QStringLiteral("editConf"))
                     ->text(),
                 QString());
        if (kind == Lookup::Atividade || kind == Lookup::Empresa) {
            // Only the activity and establishment lookups are expected to close their list and
            // empty the box.
            QVERIFY(!lista(d).isActive());
            QVERIFY(get<QLineEdit>(d, QStringLiteral("edtBusca"))->text().isEmpty());
        }
        QVERIFY(msgs.texts().isEmpty());
        delete d;
    }

    void defaultTags()
    {
        QWidget opener;
        TfrmLocalizaBairro bairro(&opener);
        TfrmLocalizaRua rua(&opener);
        TfrmLocalizaAtividade atividade(&opener);
        TfrmLocalizaEmpresa empresa(&opener);
        QCOMPARE(bairro.tag(), QStringLiteral("editDef"));
        QCOMPARE(rua.tag(), QStringLiteral("editDef"));
        // The activity and establishment lookups start with no tag, so choosing in them writes
        // nothing until one is set.
        QCOMPARE(atividade.tag(), QString());
        QCOMPARE(empresa.tag(), QString());
        QCOMPARE(bairro.windowTitle(), QStringLiteral("Bairros"));
        QCOMPARE(rua.windowTitle(), QStringLiteral("Ruas /Avenidas"));
        QCOMPARE(atividade.windowTitle(), QStringLiteral("Buscar"));
        // Without the street merge tool in the program the button stays off.
        QVERIFY(!get<QPushButton>(&rua, QStringLiteral("btnExpRepetidas"))->isEnabled());
    }

    // "Exp Repetidas" opens the street merge tool with the search text.
    void streetMergeFromTheLookup()
    {
        QString busca;
        // Captures busca by reference, so it must be unregistered before busca goes out of scope.
        Navegacao::registrar(Navegacao::kExpRua, [&busca](QWidget *, const QVariantMap &d) {
            busca = d.value(Navegacao::kBusca).toString();
        });
        QWidget opener;
        TfrmLocalizaRua rua(&opener);
        rua.show();
        type(get<QLineEdit>(&rua, QStringLiteral("edtBusca")), QStringLiteral("FLORES"));
        auto *botao = get<QPushButton>(&rua, QStringLiteral("btnExpRepetidas"));
        QVERIFY(botao->isEnabled());
        botao->click();
        // An empty function unregisters the handler, so it does not outlive this test.
        Navegacao::registrar(Navegacao::kExpRua, {});
        QCOMPARE(busca, QStringLiteral("FLORES"));
        // Opening the merge tool leaves the lookup open.
        QVERIFY(rua.isVisible());
    }

    // The establishment window's tag, through its own boxes: any key opens the
    // lookup; choosing or closing without a choice writes back.
    void establishmentWindowTag_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed"); // empty: closed without a choice
        QTest::addColumn<QString>("shows");
        QTest::newRow("bairro") << "edtBairro"
                                << "JARDIM"
                                << "JARDIM DAS ACACIAS";
        QTest::newRow("bairro closed") << "edtBairro"
                                       << ""
                                       << "";
        QTest::newRow("rua") << "edtRua"
                             << "RUA DA IND"
                             << "RUA DA INDUSTRIA";
        QTest::newRow("rua closed") << "edtRua"
                                    << ""
                                    << "";
        QTest::newRow("atividade") << "edtAtividade"
                                   << "ESCRITORIO"
                                   << "ESCRITORIOS ADMINISTRATIVOS";
        QTest::newRow("atividade closed") << "edtAtividade"
                                          << ""
                                          << "";
    }
    void establishmentWindowTag()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shows);
        ScriptedMessages msgs;
        TfrmCadEmpresa w;
        // Row 1 is opened for editing, with CENTRO given as the neighbourhood's name.
        w.editarPorCodigo(1, QStringLiteral("CENTRO"));
        w.show();
        auto *caixa = get<QLineEdit>(&w, box);
        // The box is read-only, so the key that opens the lookup is not typed into it.
        QVERIFY(caixa->isReadOnly());
        QVERIFY(!caixa->text().isEmpty());
        QString tag;
        onModal([&](QWidget *d) {
            // Reads the tag from whichever of editDef and editConf the dialog has.
            tag = d->findChild<QLineEdit *>(QStringLiteral("editDef"))
                ? d->findChild<QLineEdit *>(QStringLiteral("editDef"))->text()
                : d->findChild<QLineEdit *>(QStringLiteral("editConf"))->text();
            if (typed.isEmpty()) {
                d->close();
                return;
            }
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), typed);
            QTest::keyClick(get<QLineEdit>(d, QStringLiteral("edtBusca")), Qt::Key_Return);
        });
        // Any key opens the lookup; X stands for such a key.
        QTest::keyClick(caixa, Qt::Key_X);
        QCOMPARE(tag, QStringLiteral("editCli"));
        QCOMPARE(caixa->text(), shows);
        // Only the street goes into the row at once; neighbourhood and
        // activity wait for the confirmation.
        QCOMPARE(w.zqContribuinte.text(QStringLiteral("CLIENTE_RUA")),
                 box == QLatin1String("edtRua") ? shows : QStringLiteral("AVENIDA BRASIL"));
        // The neighbourhood key is unchanged for every box until the confirmation.
        QCOMPARE(w.zqContribuinte.text(QStringLiteral("BAI_NU_SEQUENCIAL")), QStringLiteral("1"));
        QVERIFY(msgs.texts().isEmpty());
        // Tab passes through without opening anything.
        QTest::keyClick(caixa, Qt::Key_Tab);
        // The establishment window is still the top modal, with no lookup over it.
        QCOMPARE(QApplication::activeModalWidget(), &w);
        // Drops the row's pending edits.
        w.zqContribuinte.cancel();
    }

    // "Inscluir esta" takes the typed street for the establishment window and
    // writes nothing else; with no such tag it just closes.
    void includeTypedStreet()
    {
        ScriptedMessages msgs;
        TfrmCadEmpresa w;
        // Row 16 is opened with no neighbourhood name.
        w.editarPorCodigo(16, QString());
        {
            // Parented to the establishment window, whose zqContribuinte receives the street.
            TfrmLocalizaRua d(&w);
            d.setTag(CallerTag::kEditCli);
            d.show();
            type(get<QLineEdit>(&d, QStringLiteral("edtBusca")), QStringLiteral("rua dos ipes"));
            // No street matches, so the typed text is the only thing to include.
            QVERIFY(d.zqLista.isEmpty());
            get<QPushButton>(&d, QStringLiteral("btnIncluir"))->click();
            QVERIFY(!d.isVisible());
            // The street is stored in upper case, as the box shows it.
            QCOMPARE(w.zqContribuinte.text(QStringLiteral("CLIENTE_RUA")), QStringLiteral("RUA DOS IPES"));
        }
        {
            // No tag is set, so "Inscluir esta" only closes the dialog.
            TfrmLocalizaRua d(&w);
            d.show();
            type(get<QLineEdit>(&d, QStringLiteral("edtBusca")), QStringLiteral("outra"));
            get<QPushButton>(&d, QStringLiteral("btnIncluir"))->click();
            QVERIFY(!d.isVisible());
            QCOMPARE(w.zqContribuinte.text(QStringLiteral("CLIENTE_RUA")), QStringLiteral("RUA DOS IPES"));
        }
        w.zqContribuinte.cancel();
        QVERIFY(msgs.texts().isEmpty());
    }

    // "..." and "Editar" open the registers; the list, if open, is read again.
    void registersFromTheLookups()
    {
        ScriptedMessages msgs;
        QWidget opener;
        TfrmLocalizaAtividade d(&opener);
        d.show();
        type(get<QLineEdit>(&d, QStringLiteral("edtBusca")), QStringLiteral("MECANICA"));
        QCOMPARE(d.zqLista.recordCount(), 1);
        // The register opens on the one listed activity, already in edit mode.
        onModal([](QWidget *cad) {
            auto *c = qobject_cast<TfrmCadAtividade *>(cad);
            QVERIFY(c);
            QCOMPARE(c->zqLista.recordCount(), 1);
            QCOMPARE(c->zqLista.state(), Query::State::Edit);
            auto *nome = get<QLineEdit>(c, QStringLiteral("edtNome"));
            clearBox(nome);
            type(nome, QStringLiteral("OFICINA MECANICA E FUNILARIA"));
            get<QPushButton>(c, QStringLiteral("btnSalvar"))->click();
            // Saving an edit keeps the register open, so it is closed here.
            c->close();
        });
        get<QPushButton>(&d, QStringLiteral("btnEditar"))->click();
        // The lookup reads its list again and shows the new name.
        QCOMPARE(column(d.zqLista, QStringLiteral("ATIVID_DESCRICAO")),
                 QStringList {"OFICINA MECANICA E FUNILARIA"});

        onModal([](QWidget *cad) {
            QCOMPARE(cad->windowTitle(), QStringLiteral("Atividade"));
            get<QPushButton>(cad, QStringLiteral("btnNovo"))->click();
            type(get<QLineEdit>(cad, QStringLiteral("edtNome")), QStringLiteral("MECANICA DE PRECISAO"));
            get<QPushButton>(cad, QStringLiteral("btnSalvar"))->click(); // closes it
        });
        get<QPushButton>(&d, QStringLiteral("btnInserir"))->click();
        // The same search read again.
        QCOMPARE(column(d.zqLista, QStringLiteral("ATIVID_DESCRICAO")),
                 (QStringList {"MECANICA DE PRECISAO", "OFICINA MECANICA E FUNILARIA"}));
        QCOMPARE(
            count(QStringLiteral("atividade"), QStringLiteral("ATIVID_DESCRICAO = 'MECANICA DE PRECISAO'")),
            1);
        // Puts row 9's description back, since other tests here choose "OFICINA MECANICA".
        TestDb::exec(QStringLiteral(
            "update atividade set ATIVID_DESCRICAO = 'OFICINA MECANICA' where ATIVID_CODIGO = 9"));

        TfrmLocalizaBairro b(&opener);
        b.show();
        type(get<QLineEdit>(&b, QStringLiteral("edtBusca")), QStringLiteral("PALMEIRAS"));
        // No match before the insert, so the row shown afterwards is the new one.
        QVERIFY(b.zqLista.isEmpty());
        onModal([](QWidget *cad) {
            QCOMPARE(cad->windowTitle(), QStringLiteral("Cadastro de Bairros"));
            get<QPushButton>(cad, QStringLiteral("btnNovo"))->click();
            type(get<QLineEdit>(cad, QStringLiteral("edtNome")), QStringLiteral("JARDIM DAS PALMEIRAS"));
            get<QPushButton>(cad, QStringLiteral("btnSalvar"))->click();
        });
        get<QPushButton>(&b, QStringLiteral("btnInserir"))->click();
        // The new neighbourhood appears through the reread of the same search.
        QCOMPARE(column(b.zqLista, QStringLiteral("BAI_NO")), QStringList {"JARDIM DAS PALMEIRAS"});
        QVERIFY(msgs.texts().isEmpty());
    }

    // Every box of the lookups and the small registers is named for screen
    // readers: by its caption, whose buddy it is, or by a name of its own.
    void boxesHaveAccessibleNames_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"bairro", "rua", "atividade", "empresa", "cadBairro", "cadAtividade"})
            QTest::newRow(janela) << QString::fromLatin1(janela);
    }
    void boxesHaveAccessibleNames()
    {
        QFETCH(QString, janela);
        QWidget opener;
        // Declared after opener, so the dialog is deleted before its parent.
        std::unique_ptr<QDialog> d;
        if (janela == QLatin1String("cadBairro"))
            d.reset(new TfrmCadBairro(&opener));
        else if (janela == QLatin1String("cadAtividade"))
            d.reset(new TfrmCadAtividade(&opener));
        else
            d.reset(criar(janela == QLatin1String("bairro")        ? Lookup::Bairro
                              : janela == QLatin1String("rua")     ? Lookup::Rua
                              : janela == QLatin1String("empresa") ? Lookup::Empresa
                                                                   : Lookup::Atividade,
                          &opener));
        d->show();
        // Ensures the window has boxes, so the empty list below shows something.
        QVERIFY(!d->findChildren<QLineEdit *>().isEmpty());
        // Expects semNomeAcessivel to report no box for this window.
        QCOMPARE(semNomeAcessivel(d.get()), QStringList());
    }

    // The search window's tag: the neighbourhood filter box.
    void searchWindowTag()
    {
        ScriptedMessages msgs;
        TfrmPesqEmpresa w;
        w.show();
        // The neighbourhood filter is ticked first; the box is then used as the lookup's caller.
        get<QCheckBox>(&w, QStringLiteral("ckBairro"))->click();
        auto *caixa = get<QLineEdit>(&w, QStringLiteral("edtBairro"));
        onModal([](QWidget *d) {
            // The search window's tag is pesqEmpresa.
            QCOMPARE(get<QLineEdit>(d, QStringLiteral("editDef"))->text(), QStringLiteral("pesqEmpresa"));
            type(get<QLineEdit>(d, QStringLiteral("edtBusca")), QStringLiteral("INDUSTRIAL"));
            get<QPushButton>(d, QStringLiteral("btnOK"))->click();
        });
        // A key in the box opens the lookup, and the choice fills the box.
        QTest::keyClick(caixa, Qt::Key_S);
        QCOMPARE(caixa->text(), QStringLiteral("SETOR INDUSTRIAL"));
        // A close without a choice empties the box, as the next comparison shows.
        onModal([](QWidget *d) { d->close(); });
        QTest::keyClick(caixa, Qt::Key_S);
        QCOMPARE(caixa->text(), QString());
        QVERIFY(msgs.texts().isEmpty());
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    TstLocaliza test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_localiza.moc"
