#include "tools/cartaanuencia.h"

#include "common/dinheiro.h"
#include "common/regional.h"
#include "db/connection.h"
#include "db/query.h"

#include <QSqlQuery>
#include <QVariant>

namespace CartaAnuencia {

namespace {

QString texto(const QSqlQuery &q, const char *campo)
{
    return q.value(QString::fromLatin1(campo)).toString();
}

} // namespace

Achado procurar(const QString &cnpjCpf)
{
    // The shared connection is opened first, so its database handle is usable for the queries.
    Connection::shared().ensureOpen();
    return procurar(cnpjCpf, Connection::shared().database());
}

// Looks up the letter of consent's texts for a CNPJ/CPF. A certificate already issued in
// certificado_tv comes first; otherwise the establishment comes from cliente, with its activity's
// description.
Achado procurar(const QString &cnpjCpf, QSqlDatabase db)
{
    Achado achado;
    const QVariantMap numero {{QStringLiteral("cnp"), cnpjCpf}};
    QSqlQuery anterior
        = executarEm(db, QStringLiteral("select * from certificado_tv where cnpjCpf = :cnp"), numero);
    // A prior certificate wins, so empresa stays unset and comAtividade stays false.
    if (anterior.next()) {
        achado.anterior = Textos {texto(anterior, "razaoSocial"), texto(anterior, "fantasia"),
                                  texto(anterior, "endereco"), texto(anterior, "atividade")};
        return achado;
    }
    QSqlQuery empresa
        = executarEm(db, QStringLiteral("select * from cliente where CLIENTE_CNPJ_CPF = :cnp"), numero);
    // Neither table has the number: the Achado comes back with neither anterior nor empresa set.
    if (!empresa.next())
        return achado;
    Textos t;
    t.razaoSocial = texto(empresa, "CLIENTE_RAZAO_SOCIAL");
    t.fantasia = texto(empresa, "CLIENTE_FANTASIA");
    t.endereco = endereco(texto(empresa, "CLIENTE_RUA"), texto(empresa, "CLIENTE_NUMERO_END"),
                          texto(empresa, "CLIENTE_COMPLEM"));
    const QVariant codigo = empresa.value(QStringLiteral("ATIVID_CODIGO"));
    // An empty or null activity code skips the lookup, leaving atividade empty and comAtividade
    // false; a code with no matching row does the same.
    if (!codigo.toString().isEmpty()) {
        QSqlQuery atividade
            = executarEm(db, QStringLiteral("select * from atividade where ATIVID_CODIGO = :cnp"),
                         {{QStringLiteral("cnp"), codigo}});
        if (atividade.next()) {
            t.atividade = texto(atividade, "ATIVID_DESCRICAO");
            achado.comAtividade = true;
        }
    }
    achado.empresa = t;
    return achado;
}

// Turns the typed title fields into the report's parameters, or into a refusal text with nothing
// else set.
Impressao impressao(const Carta &c, const QDate &hoje)
{
    Impressao r;
    // The due date must be a real date, not the empty mask nor a half-typed one.
    const QDate vencimento = QDate::fromString(c.vencimento, Regional::kDateFormat);
    // Any one of the three missing refuses with the same kDefinaTitulo text, before the amount is
    // even parsed.
    if (c.numTitulo.isEmpty() || c.valor.isEmpty() || !vencimento.isValid()) {
        r.recusa = kDefinaTitulo;
        return r;
    }
    // The value is an amount: printed in the money format, or refused with
    // the reason and how to type it.
    const std::optional<Dinheiro> valor = Dinheiro::lerTexto(c.valor, &r.recusa);
    // lerTexto may already have written its reason into r.recusa; only when it left the text empty
    // does the generic message take its place.
    if (!valor) {
        r.valorRecusado = true;
        if (r.recusa.isEmpty())
            r.recusa = kDefinaTitulo;
        return r;
    }
    r.parametros = {
        {QStringLiteral("numTitulo"), c.numTitulo},
        {QStringLiteral("cnpj"), c.cnpjCpf},
        {QStringLiteral("razao"), c.razaoSocial},
        {QStringLiteral("vencimento"), c.vencimento},
        {QStringLiteral("valor"), valor->texto()},
        {QStringLiteral("data"), QStringLiteral("Tremonte, ") + Regional::formatDate(hoje)},
    };
    return r;
}

} // namespace CartaAnuencia
