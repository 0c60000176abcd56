#pragma once

#include "app/unitLogin.h"
#include "app/unitPrincipal.h"
#include "db/connection.h"
#include "support/onmodal.h"
#include "support/testdb.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The whole program against a test database: the database made as the
// program reaches it (its own user with the built-in password), a program
// folder whose conexao.ini names it, and the main window logged in as the
// operator does it.
//
//   Programa::prepararBanco(kDb);         // once (initTestCase)
//   Programa::Pasta folder(kDb);
//   TfrmPrincipal w(folder.dir.path());
//   Programa::entrar(w);                   // the administrator of the demo data
namespace Programa {

// The administrator of the demo data and of carregarUsuarios().
inline const QString kRg = QStringLiteral("1001");
inline const QString kSenha = QStringLiteral("SENHA");

// Creates the database with schema and demo data, its user as the program
// logs in, and leaves the shared connection as a freshly started program has
// it (built-in settings, closed).
inline void prepararBanco(const QString &database)
{
    TestDb::create(database);
    const QString pass = ConnectionSettings::builtIn().password;
    for (const char *host : {"127.0.0.1", "localhost"}) {
        TestDb::exec(QStringLiteral("create user if not exists '%1'@'%2' identified by '%3'")
                         .arg(database, QLatin1String(host), pass));
        TestDb::exec(QStringLiteral("grant all on `%1`.* to '%1'@'%2'").arg(database, QLatin1String(host)));
    }
    Connection::shared().close();
    Connection::shared().setSettings(ConnectionSettings::builtIn());
}

// A program folder with a conexao.ini for the test database.
struct Pasta
{
    QTemporaryDir dir;
    explicit Pasta(const QString &database)
    {
        const ConnectionSettings s = TestDb::settings(database);
        QFile f(dir.filePath(QStringLiteral("conexao.ini")));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write conexao.ini");
        f.write(QStringLiteral(
                    "[Categoria 01]\nbd:=%1\n[Categoria 02]\nservidor:=%2\n[Categoria 04]\nporta:=%3\n")
                    .arg(database, s.host)
                    .arg(s.port)
                    .toUtf8());
    }
};

// Shows the main window, waits for its login and logs in with `rg` and
// `senha` as the operator types them. `depois` runs on the first modal window
// the login's activation opens (and must close it).
inline void entrar(TfrmPrincipal &w, const QString &rg, const QString &senha,
                   std::function<void(QWidget *)> depois = {})
{
    w.show();
    QTRY_VERIFY(w.frmLogin()->isVisible());
    TfrmLogin *login = w.frmLogin();
    login->findChild<QLineEdit *>(QStringLiteral("edtLogin"))->setText(rg);
    login->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(senha);
    if (depois)
        onModal(std::move(depois));
    login->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
}

// As the administrator (kRg, kSenha).
inline void entrar(TfrmPrincipal &w, std::function<void(QWidget *)> depois = {})
{
    entrar(w, kRg, kSenha, std::move(depois));
}

// Users and the configuration row of the tests of the login, the main window
// and the user administration, in place of the demo data's:
//   rg 1001 / senha "SENHA": every flag "S"            (ADMINISTRADOR, short name ADM)
//   rg 2002 / senha "ABC":   no flag set               (OPERADOR SEM PERMISSAO, OPER)
//   rg 3003 / senha "XYZ":   inactive, flags lower "s" (INATIVO DA SILVA, INAT)
//   rg 4004 / senha "P1":    flags "X", "N", null, "" (OUTRAS MARCAS, OUTR)
inline void carregarUsuarios(const QString &versao = QStringLiteral("58"))
{
    TestDb::exec(QStringLiteral("delete from servico"));
    TestDb::exec(QStringLiteral("delete from usuario"));
    TestDb::exec(QStringLiteral("delete from configuracao"));
    TestDb::exec(
        QStringLiteral("insert into usuario (USUARIO_CODIGO, rg, senha, USUARIO_NOME, USUARIO_GUERRA, ativo, "
                       "cadServico, removerServico, cadBoleto, removerBoleto, confUsuario) values "
                       "(1, '1001', 'SENHA', 'ADMINISTRADOR', 'ADM', 'S', 'S', 'S', 'S', 'S', 'S'),"
                       "(2, '2002', 'ABC', 'OPERADOR SEM PERMISSAO', 'OPER', 'S', 'N', 'N', 'N', 'N', 'N'),"
                       "(3, '3003', 'XYZ', 'INATIVO DA SILVA', 'INAT', 'N', 's', 's', 's', 's', 's'),"
                       "(4, '4004', 'P1', 'OUTRAS MARCAS', 'OUTR', 'S', 'X', 'N', null, '', null)"));
    TestDb::exec(QStringLiteral("insert into configuracao (ufir, unidade, versao) values (3.7, 'QZ', '%1')")
                     .arg(versao));
}

} // namespace Programa
