// The ways into the service search in the whole program: the main window's
// "Serviços/Inspeções" tile, the internet-request question's Yes and the
// establishment search's "INSPEÇÃO"; and its neighbourhood and activity
// lookups, opened by name with the search's caller tag.
#include "support/estfixture.h"

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "establishments/unitLocalizaAtividade.h"
#include "establishments/unitLocalizaBairros.h"
#include "establishments/unitPesqEmpresa.h"
#include "forms/lookupdialog.h"
#include "services/unitPesqServico.h"
#include "support/programa.h"
#include "support/scriptedmessages.h"
#include "ui/clicklabel.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QPushButton>

#include <functional>

#include <memory>

using namespace Est;

namespace {

// The database every test here runs against: initTestCase creates it once, and each test's Pasta
// writes its name into conexao.ini.
const QString kDb = QStringLiteral("qzt_pesqservicoentradas");

// The SERVICO_CODIGO of each row of `q`, as text and in the list's order. column() first waits up
// to 20 s for a running search and gives an empty list when the query is not active.
QStringList servicos(const Query &q)
{
    return column(q, QStringLiteral("SERVICO_CODIGO"));
}

} // namespace

// Each test drives the whole program from a logged-in main window. Windows that open modally are
// answered by handlers armed with onModal before the click that opens them, because exec() returns
// only after the window has closed.
class TstPesqServicoEntradas : public QObject
{
    Q_OBJECT

    // Every test runs under a double: a message nobody expected fails it.
    std::unique_ptr<ScriptedMessages> m_messages;

private Q_SLOTS:
    // Runs once before all tests. prepararBanco loads schema and demo data, creates the program's
    // own user, and leaves the shared connection closed with built-in settings.
    void initTestCase()
    {
        REQUIRE_TEST_DB();
        Programa::prepararBanco(kDb);
    }
    // A fresh double per test, so texts() holds only the messages of the running test.
    void init() { m_messages.reset(new ScriptedMessages); }
    void cleanup() { m_messages.reset(); }

    // The tile opens the search empty; each window is gone when it closes.
    void tileOpensTheSearch()
    {
        // A new temporary program folder per test; the main window is given the folder whose
        // conexao.ini names kDb.
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        Programa::entrar(w);
        // The demo data must give no message at login, so any message seen later belongs to the
        // tile.
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
        // The tile's image and its caption each have to open the search.
        for (const char *entrada : {"imgServicos", "lbServicos"}) {
            auto *tile = get<ClickLabel>(&w, QString::fromLatin1(entrada));
            QVERIFY(tile->isEnabled());
            bool aberta = false;
            onModal([&aberta](QWidget *m) {
                auto *pesq = qobject_cast<TfrmPesqServico *>(m);
                QVERIFY(pesq);
                aberta = true;
                QCOMPARE(m->windowTitle(), QStringLiteral("Buscar Servico"));
                // From the tile no establishment is preselected, so clienteInicial is 0 and the
                // list is open but shows no rows.
                QCOMPARE(pesq->clienteInicial, 0);
                settle(m);
                QVERIFY(pesq->zqContribuinte.isActive());
                QVERIFY(pesq->zqContribuinte.isEmpty());
                m->close();
            });
            QTest::mouseClick(tile, Qt::LeftButton);
            QVERIFY(aberta);
            // No modal window is left up, and the closed search is not kept as a child of the main
            // window.
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(w.findChildren<TfrmPesqServico *>().size(), 0);
        }
    }

    // Yes to a request that came through the internet lists the services of
    // its establishment.
    void internetRequestOpensTheEstablishmentsServices()
    {
        // Row 60, of establishment 7 and situation 18, is the request the login is expected to
        // find and ask about.
        TestDb::exec(QStringLiteral("insert into servico (SERVICO_CODIGO, CLIENTE_CODIGO, SITUACAO_CODIGO, "
                                    "SERVICO_DATA_GERADA) values (60, 7, 18, '2019-09-01')"));
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        QStringList listados;
        // The Yes is scripted before logging in, because the question comes up during the login's
        // activation.
        m_messages->answerYes();
        Programa::entrar(w, [&listados](QWidget *m) {
            auto *pesq = qobject_cast<TfrmPesqServico *>(m);
            QVERIFY(pesq);
            // Establishment 7 is the CLIENTE_CODIGO of the inserted row.
            QCOMPARE(pesq->clienteInicial, 7);
            settle(m);
            listados = servicos(pesq->zqContribuinte);
            // Answered: the request is no longer waiting.
            TestDb::exec(QStringLiteral("delete from servico where SERVICO_CODIGO = 60"));
            m->close();
        });
        QCOMPARE(m_messages->texts(),
                 QStringList {QStringLiteral("Solicitacao via internet encontrada. Deseja abrir?")});
        // 60 is the inserted row and 8 comes from the demo data, in the order the list returns
        // them.
        QCOMPARE(listados, (QStringList {QStringLiteral("60"), QStringLiteral("8")}));
    }

    // "INSPEÇÃO" in the establishment search lists the chosen establishment's
    // services; the service search's lookups open with its caller tag.
    void inspectionAndLookups()
    {
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        Programa::entrar(w);
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
        QStringList listados;
        QStringList tags;
        // Nested handlers: the inner one is armed before btnInspecao is clicked, so it answers the
        // service search that the click opens.
        onModal([&](QWidget *empresas) {
            QVERIFY(qobject_cast<TfrmPesqEmpresa *>(empresas));
            type(get<QLineEdit>(empresas, QStringLiteral("edtBusca")), QStringLiteral("BOA COMPRA"));
            onModal([&](QWidget *m) {
                auto *pesq = qobject_cast<TfrmPesqServico *>(m);
                QVERIFY(pesq);
                settle(m);
                listados = servicos(pesq->zqContribuinte);
                // The search is made the active window before the key clicks below are sent to its
                // boxes.
                QApplication::setActiveWindow(m);
                for (const auto &[check, caixa] :
                     {std::pair {"ckDefBairro", "dbBairro"}, {"ckAtividade", "dbAtividade"}}) {
                    // The box's check box is ticked first; a key typed in the box then opens that
                    // box's lookup.
                    get<QCheckBox>(m, QString::fromLatin1(check))->click();
                    onModal([&tags](QWidget *d) {
                        // The prefix records which lookup opened as well as its tag, so both order
                        // and kind are compared at the end.
                        if (auto *b = qobject_cast<TfrmLocalizaBairro *>(d))
                            tags << QStringLiteral("bairro:") + b->tag();
                        else if (auto *a = qobject_cast<TfrmLocalizaAtividade *>(d))
                            tags << QStringLiteral("atividade:") + a->tag();
                        d->close();
                    });
                    QTest::keyClick(get<QLineEdit>(m, QString::fromLatin1(caixa)), Qt::Key_A);
                }
                m->close();
            });
            get<QPushButton>(empresas, QStringLiteral("btnInspecao"))->click();
            empresas->close();
        });
        QTest::mouseClick(get<ClickLabel>(&w, QStringLiteral("imgContribuinte")), Qt::LeftButton);
        // Services 2 and 1 belong to the establishment found by "BOA COMPRA", in the order the
        // search lists them.
        QCOMPARE(listados, (QStringList {QStringLiteral("2"), QStringLiteral("1")}));
        QCOMPARE(
            tags,
            (QStringList {QStringLiteral("bairro:pesqServico"), QStringLiteral("atividade:pesqServico")}));
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
    }

    // In the whole program the service window's street, neighbourhood and
    // activity boxes open the real lookups with the tag "editServ", and the
    // row chosen there lands in the window.
    void serviceWindowLookups()
    {
        Programa::Pasta folder(kDb);
        TfrmPrincipal w(folder.dir.path());
        Programa::entrar(w);
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
        QStringList tags;
        QStringList mostrados;
        // Armed before the click on imgServicos further down, which opens the service search.
        onModal([&](QWidget *m) {
            QVERIFY(qobject_cast<TfrmPesqServico *>(m));
            type(get<QLineEdit>(m, QStringLiteral("edtBusca")), QStringLiteral("BOA COMPRA"));
            // Handles the service window that btnSituacai opens. For each box it arms a lookup
            // handler before typing into that box.
            onModal([&](QWidget *cad) {
                QApplication::setActiveWindow(cad);
                for (const auto &[caixa, busca] : {std::pair {"dbRua", "ACACIAS"},
                                                   {"dbBairroCadastro", "VILA NOVA"},
                                                   {"dbAtividade", "FARMACIA"}}) {
                    // The search text is held as a QString copy, because the handler runs later
                    // from onModal's timer.
                    onModal([&tags, busca = QString::fromLatin1(busca)](QWidget *d) {
                        auto *lookup = qobject_cast<LookupDialog *>(d);
                        QVERIFY(lookup);
                        tags << lookup->tag();
                        type(get<QLineEdit>(d, QStringLiteral("edtBusca")), busca);
                        d->close();
                    });
                    auto *box = get<QLineEdit>(cad, QString::fromLatin1(caixa));
                    QTest::keyClick(box, Qt::Key_A);
                    // Read after keyClick returns, when the lookup has already closed, so this is
                    // the value the chosen row put in the box (e.g. "ACACIAS" gives "RUA DAS
                    // ACACIAS").
                    mostrados << box->text();
                }
                // BitBtn1 is the click expected to close the service window, which lets
                // btnSituacai's click return.
                get<QPushButton>(cad, QStringLiteral("BitBtn1"))->click();
            });
            get<QPushButton>(m, QStringLiteral("btnSituacai"))->click();
            m->close();
        });
        QTest::mouseClick(get<ClickLabel>(&w, QStringLiteral("imgServicos")), Qt::LeftButton);
        // All three lookups carry the same tag.
        QCOMPARE(tags, QStringList(3, QStringLiteral("editServ")));
        QCOMPARE(mostrados, (QStringList {"RUA DAS ACACIAS", "VILA NOVA", "FARMACIA E DROGARIA"}));
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
    }
};

int main(int argc, char **argv)
{
    // The test object runs under GuardedApplication rather than a plain QApplication.
    GuardedApplication app(argc, argv);
    TstPesqServicoEntradas test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pesqservicoentradas.moc"
