// The database schema (sql/schema.sql) and the demonstration data
// (sql/demo.sql): every table and view with its columns, the column defaults,
// one view row per base row, and every statement the windows build, run
// against the demonstration data. Writes run inside a transaction that is
// rolled back, so every case sees the same data.
//
// A second database filled by benchmarks/sql/seed_large.sql (at a reduced
// size) checks that the typical searches reach the big tables through an
// index rather than by reading them whole.

#include "billing/consultaboleto.h"
#include "establishments/consultaempresa.h"
#include "forms/escolhas.h"
#include "services/consultaexigencia.h"
#include "services/consultaservico.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

namespace {

// Name of the demonstration database. initTestCase drops and creates it, loads the schema and
// demo.sql into it, and cleanupTestCase drops it again, so no rows from an earlier run survive.
const QString kDb = QStringLiteral("qzt_schema");
// Name of the second database, the one loaded with the schema and the big seed. Only plans() reads
// it.
const QString kPlanDb = QStringLiteral("qzt_schema_plan");
// Qt connection name for the demonstration database. db() looks it up by this name, so it is only
// usable after initTestCase has opened it.
const QString kConn = QStringLiteral("tst_schema");
// Qt connection name for the plan database. plans() opens its queries on it, and the row count at
// the end of initTestCase is read through it.
const QString kPlanConn = QStringLiteral("tst_schema_plan");

// Reads the variable again on every call. An unset variable gives an empty string, and
// initTestCase relies on that emptiness to decide whether to skip.
QString env(const char *name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

// Joins with newlines, as the windows do when they put a statement together from lines. For
// example, lines({"select * from localidade", "order by LOC_NO"}) gives a two-line statement.
QString lines(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char('\n'));
}

// Statement text with its parameters, and the number of rows it must return
// (or change) on the demonstration data; -1 when any number will do.
struct Case
{
    // Test row name. expand() builds it as "window/criterion", and the single statements use it as
    // written.
    QString name;
    // Statement text with named placeholders such as ":nome". run() prepares it and binds params
    // to those names.
    QString sql;
    // Placeholder values, keyed without the leading colon. run() adds the colon when it binds
    // them.
    QVariantMap params;
    // searches() and selects() skip the count check when this is -1. writes() compares it whatever
    // its value, so every write case carries a real count.
    int expected = -1;
};

// A search window's statement: a base line, the criterion lines, an
// ordering line and an optional "limit 0,:tv".
struct Criterion
{
    // Suffix of the row name. It follows the window name and a slash.
    QString name;
    // Criterion clause, appended after the base line. It usually starts with "and", so it only
    // makes sense after a where clause.
    QString line;
    // Values for the placeholders in line. expand() merges them into the base parameters.
    QVariantMap params;
    int expected = -1; // rows with this criterion alone, before the limit
};

// One search window. expand() turns it into several Cases: the base alone, each criterion alone,
// and every criterion together.
struct Search
{
    // Row name prefix shared by every Case that expand() produces from this search.
    QString window;
    // Leading statement text. Every criterion line is appended after it, so it must end in a where
    // clause the criteria can extend.
    QString base;
    // Parameters the base itself needs. Every expanded Case starts from a copy of these.
    QVariantMap baseParams;
    // Criteria in the order their lines are appended. The combined case keeps this same order.
    QList<Criterion> criteria;
    // Ordering text that goes after the criteria. It may carry its own limit line, as the city
    // hall text search does with limit set to 0.
    QString order;
    // When positive, expand() appends "limit 0,:tv" and binds tv to this value, and limited() caps
    // the expected counts at it.
    int limit = 0; // 0: no limit line
    // Rows the base and order return with no criterion, before the limit. -1 leaves the count
    // unchecked.
    int baseExpected = -1;
    // The criteria's row counts hold over the whole table, that is for a base
    // that keeps every row ("where 1 = 1").
    bool criteriaCounted = true;
};

// Caps an expected count at the limit. Unknown counts and limitless searches pass through
// unchanged. For example, rows 16 with limit 10 gives 10; rows -1 gives -1; rows 3 with limit 0
// gives 3.
int limited(int rows, int limit)
{
    return rows < 0 || limit <= 0 ? rows : std::min(rows, limit);
}

// Base and order alone, base + each criterion, and base + every criterion.
QList<Case> expand(const Search &s)
{
    // Collects the cases in a fixed order: the base alone, then one case per criterion, then the
    // combined case.
    QList<Case> out;
    // Builds one Case from a chosen subset of the criteria. name becomes the row suffix, and
    // expected is capped by limited().
    auto build = [&](const QList<Criterion> &use, const QString &name, int expected) {
        // Starts with the base on its own line. Each criterion line follows on a line of its own.
        QStringList text {s.base};
        // Copies the base parameters, so the criteria's parameters never leak into the base of the
        // next Case.
        QVariantMap params = s.baseParams;
        // Appends each criterion in turn. Its values are merged with insert, so a later criterion
        // that uses the same key replaces the earlier value; in the combined boleto case the "due"
        // dates overwrite the "issued" dates bound to data1 and data2.
        for (const Criterion &c : use) {
            text << c.line;
            for (auto it = c.params.begin(); it != c.params.end(); ++it)
                params.insert(it.key(), it.value());
        }
        // The ordering goes after all criteria, so every clause stays inside the where part of the
        // statement.
        text << s.order;
        // With a positive limit the statement gets a ":tv" placeholder bound to the limit.
        // Searches whose order already carries a limit set limit to 0, so this is skipped.
        if (s.limit > 0) {
            text << QStringLiteral("limit 0,:tv");
            params.insert(QStringLiteral("tv"), s.limit);
        }
        // Names the row "window/name" and caps expected at the limit. For example, "empresa
        // buscar" with baseExpected 16 and limit 10 becomes "empresa buscar/no criterion"
        // expecting 10.
        out << Case {s.window + QLatin1Char('/') + name, text.join(QLatin1Char('\n')), params,
                     limited(expected, s.limit)};
    };
    // The base and order alone, checked against baseExpected.
    build({}, QStringLiteral("no criterion"), s.baseExpected);
    // Each criterion alone. Its count is only used when criteriaCounted holds; otherwise -1 leaves
    // the row unchecked.
    for (const Criterion &c : s.criteria)
        build({c}, c.name, s.criteriaCounted ? c.expected : -1);
    // The combined case only exists when there are two or more criteria, since with one it would
    // repeat that criterion's own case. Its count is never checked.
    if (s.criteria.size() > 1)
        build(s.criteria, QStringLiteral("every criterion"), -1);
    // Example: the establishment search with 8 criteria gives 1 + 8 + 1 = 10 cases, and a boleto
    // ordering with no criteria gives just its one base case.
    return out;
}

// Builds a parameter map from name/value pairs. A repeated name keeps the last value given.
QVariantMap p(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QVariantMap m;
    for (const auto &v : values)
        m.insert(v.first, v.second);
    return m;
}

const QString kCnpjDuplicado = QStringLiteral("88999000000198"); // establishments 10 and 11

// ---- searches of the windows ------------------------------------------------

QList<Search> searchCases()
{
    // Filled window by window. Each Search later becomes a group of rows through expand().
    QList<Search> s;

    // Establishment search window: the statements as the window builds them.
    namespace E = ConsultaEmpresa;
    // Turns a statement piece with an optional parameter into a Criterion. Pieces without a
    // parameter name, such as the "without siapi" line, take no value and are passed an empty
    // QVariant.
    auto criterion = [](const char *name, const LinhaSql &l, const QVariant &value, int expected) {
        return Criterion {QString::fromLatin1(name), l.texto,
                          l.param.isEmpty() ? QVariantMap() : p({{l.param, value}}), expected};
    };
    // Shared by the three establishment searches. Its counts are the rows each criterion keeps on
    // its own, over the whole table.
    const QList<Criterion> empresaCriteria = {
        criterion("situation", E::kSituacao, "MEI", 2),
        criterion("no service in year", E::kNaoTem, 19, 6),
        criterion("month", E::kMes, 7, 3),
        criterion("neighbourhood", E::kBairro, "SETOR AEROPORTO", 3),
        criterion("siapi", E::kSiapi, "%2019%", 6),
        criterion("city", E::kCidade, "VALE DO FENDAVO", 2),
        criterion("without siapi", E::kSemSiapi, {}, 6),
    };
    // Copies the shared criteria, so the insert below only affects the general search.
    QList<Criterion> buscar = empresaCriteria;
    // Index 5 places "not exempt" before "city", in the order the window appends it. Its count is
    // left unchecked.
    buscar.insert(5, criterion("not exempt", E::kNaoIsentos, {}, -1));
    // The general search keeps every row in its base. It has 16 establishments, so its base case
    // expects the limit of 10.
    s << Search {"empresa buscar", E::kBuscar, {}, buscar, E::kOrdemLocalidade, 10, 16};
    // The name search's base already filters, so the whole-table counts of the shared criteria do
    // not apply and criteriaCounted is false. Its 9 base rows fit under the limit of 10.
    s << Search {"empresa name", E::kPorNome, p({{"nome", "%LTDA%"}}), empresaCriteria, E::kOrdemNome, 10, 9,
                 false};
    // The street search, filtered by "%FLORES%". It has 2 base rows, and its criteria are
    // unchecked for the same reason as the name search.
    s << Search {"empresa address",
                 E::kPorRua,
                 p({{"nome", "%FLORES%"}}),
                 empresaCriteria,
                 E::kOrdemNome,
                 10,
                 2,
                 false};

    // Establishment locator: establishments with a letter or certificate
    // (1 and 2) are never offered.
    s << Search {"localiza buscar",
                 lines({E::kBuscar, E::kSemCertificado.texto}),
                 {},
                 {
                     criterion("in activity", E::kEmAtividade, {}, 6),
                     criterion("month", E::kMes, 3, 1),
                     criterion("neighbourhood", E::kBairro, "SETOR AEROPORTO", 3),
                     criterion("siapi", E::kSiapi, "%2019%", 5),
                     criterion("city", E::kCidade, "TREMONTE", 10),
                     criterion("not printed", E::kNaoImpresso, {}, 8),
                     criterion("with siapi", E::kComSiapi, {}, 8),
                     criterion("without siapi", E::kSemSiapi, {}, 6),
                 },
                 E::kOrdemLocalidade,
                 0,
                 14};

    // Service search window: the statements as the window builds them. The
    // dates end at the end of the last day.
    namespace S = ConsultaServico;
    // The service criteria shared by the general and text searches. "in activity" keeps no rows of
    // the demonstration data.
    const QList<Criterion> servicoCriteria = {
        criterion("in activity", S::kEmAtividade, {}, 0),
        {"date", S::kData.texto,
         p({{S::kData.param, QDateTime(QDate(2019, 1, 1), QTime(0, 0))},
            {S::kDataFim, QDateTime(QDate(2019, 3, 31), QTime(23, 59, 59, 999))}}),
         4},
        criterion("month", S::kMes, 7, 3),
        criterion("neighbourhood", S::kBairro, "SETOR AEROPORTO", 3),
        criterion("safe city", S::kCidadeSegura, {}, 9),
        criterion("status", S::kSituacao, "CERCON EMITIDO", 4),
        criterion("activity", S::kAtividade, "RESTAURANTES E SIMILARES", 2),
        criterion("siapi", S::kSiapi, "%2019%", 7),
        criterion("city", S::kCidade, "VALE DO FENDAVO", 2),
        criterion("inspector", S::kVistoriador, 2, 5),
        criterion("not printed", S::kNaoImpresso, {}, 8),
        criterion("route", S::kRota, {}, 3),
    };
    // Copies the shared criteria, so the two criteria prepended below exist only in the general
    // service search.
    QList<Criterion> servicoBuscar = servicoCriteria;
    // This criterion needs two lines together, so it is built by hand rather than through
    // criterion(). It binds a single parameter, 19.
    servicoBuscar.prepend({"no service in year", lines({S::kNaoTem.texto, S::kNaoTemEmAtividade.texto}),
                           p({{S::kNaoTem.param, 19}}), 2});
    // Prepended after the one above, so "establishment situation" ends up first and "no service in
    // year" second.
    servicoBuscar.prepend(criterion("establishment situation", S::kSituacaoEmpresa, "MEI", 2));
    // The general service search has 16 base rows, capped by the limit of 10.
    s << Search {"servico buscar", S::kBuscar, {}, servicoBuscar, S::kOrdemLocal, 10, 16};
    // The text search filters by "%BOA COMPRA%" in its base, so its criterion counts are
    // unchecked. It has 2 base rows.
    s << Search {"servico text",
                 S::kPorTexto,
                 p({{S::kParamTexto, "%BOA COMPRA%"}}),
                 servicoCriteria,
                 S::kOrdemTexto,
                 10,
                 2,
                 false};

    // Requirement search window: the end date is the end of its day, so the
    // requirements raised on 27/06/2019 in the afternoon are found.
    namespace X = ConsultaExigencia;
    // The requirement search has 8 base rows, under the limit of 50. Its date criterion binds the
    // start of the first day and the last millisecond of the end day.
    s << Search {"exigencia buscar",
                 X::kBuscar,
                 {},
                 {
                     {"date", X::kData.texto,
                      p({{X::kData.param, QDateTime(QDate(2019, 1, 1), QTime(0, 0))},
                         {X::kDataFim, QDateTime(QDate(2019, 6, 27), QTime(23, 59, 59, 999))}}),
                      5},
                     criterion("neighbourhood", X::kBairro, "SETOR INDUSTRIAL", 3),
                     criterion("inspector", X::kVistoriador, "LIMA", 1),
                     criterion("city", X::kCidade, "SAO BENTO DO QUARTZO", 1),
                     criterion("situation", X::kSituacao, "PENDENTE", 6),
                 },
                 X::kOrdemData,
                 50,
                 8};

    // Boleto search window: the filter search, the service search and the
    // text search share the same clauses; five orderings.
    const QList<Criterion> boletoClauses = {
        {"issued", "and dataEmissao between :data1 and :data2",
         p({{"data1", QDate(2019, 1, 1)}, {"data2", QDate(2019, 12, 31)}}), 9},
        {"due", "and dataVencimento between :data1 and :data2",
         p({{"data1", QDate(2019, 1, 1)}, {"data2", QDate(2019, 3, 31)}}), 2},
        {"neighbourhood", " and bairro = :br", p({{"br", "SETOR AEROPORTO"}}), 4},
        {"inspector", " and vistoriadorGuerra = :cv", p({{"cv", "SOUZA"}}), 6},
        {"bank situation", " and situacao = :sit", p({{"sit", "LIQUIDADO"}}), 3},
        {"city", " and cidade = :cid", p({{"cid", "VALE DO FENDAVO"}}), 1},
        {"remittance", " and remessa = :rem", p({{"rem", "BOLETO ENTREGUE"}}), 3},
    };
    // Five searches, one per ordering column. Only the dataEmissao one carries the clauses; the
    // other four expand to a single base case each.
    for (const QString &order :
         {QStringLiteral("dataEmissao"), QStringLiteral("dataVencimento"),
          QStringLiteral("CLIENTE_RAZAO_SOCIAL"), QStringLiteral("valor"), QStringLiteral("dataDescarga")}) {
        // Each base keeps all 13 demonstration boletos, which fit under the limit of 50.
        s << Search {"boleto buscar by " + order,
                     "select * from servico_boleto_vw where 1 = 1",
                     {},
                     order == QLatin1String("dataEmissao") ? boletoClauses : QList<Criterion> {},
                     "order by " + order,
                     50,
                     13};
    }
    // The service's boletos, through codServico bound to 13: 2 rows. The clauses' whole-table
    // counts do not apply here.
    s << Search {"boleto service",
                 "select * from servico_boleto_vw where  codServico = :nome",
                 p({{"nome", 13}}),
                 boletoClauses,
                 "order by dataEmissao",
                 50,
                 2,
                 false};
    // The same placeholder ":nome" appears three times in this base, and the map binds it once.
    s << Search {"boleto text",
                 "select * from servico_boleto_vw where (CLIENTE_RAZAO_SOCIAL like :nome or "
                 "CLIENTE_CNPJ_CPF like :nome or nomeLocal like :nome)",
                 p({{"nome", "%SAO BENTO%"}}),
                 boletoClauses,
                 "order by dataEmissao",
                 50,
                 2,
                 false};

    // City hall list: filter search and text search share the filters.
    const QList<Criterion> prefeituraFilters = {
        {"follow-up", "and obs = :st", p({{"st", "VISTORIAR"}}), 3},
        {"only cnpj", "and LENGTH(cnpj) > 13", {}, 8},
        {"month", " and data like  :mes", p({{"mes", "%/03/%"}}), 6},
        {"neighbourhood", " and bairro = :br", p({{"br", "CENTRO"}}), 3},
        {"not registered", " and cnpj not in (select cliente.CLIENTE_CNPJ_CPF from cliente)", {}, 9},
        {"registered in activity",
         " and cnpj in (select cliente_view.CLIENTE_CNPJ_CPF from cliente_view where "
         "cliente_view.situacao = \"EM ATIVIDADE\")",
         {},
         1},
    };
    // The city hall list only shows rows whose contem column is "N". The filters are appended
    // after that condition.
    s << Search {"prefeitura buscar",
                 "select cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs from prefeitura "
                 "where contem = \"N\"",
                 {},
                 prefeituraFilters,
                 "order by bairro,rua,numero",
                 50,
                 10};
    // The ordering already ends in "limit 0,50", so limit stays 0 and expand() adds no ":tv" line.
    // Its 3 base rows are compared uncapped.
    s << Search {"prefeitura text",
                 "select distinct cnpj, razao, fantasia, bairro, rua, numero, data, contato, obs "
                 "from prefeitura where (razao like :nome or cnpj like :nome or fantasia like :nome) "
                 "and contem = \"N\"",
                 p({{"nome", "%AUTO%"}}),
                 prefeituraFilters,
                 lines({"order by razao,bairro", "limit 0,50"}),
                 0,
                 3,
                 false};
    // Each Search here is expanded later by searches_data().
    return s;
}

// ---- single statements ----------------------------------------------------

QList<Case> selectCases()
{
    // The moment bound to atualizacao in "return run list", where exactly two boletos must carry
    // it.
    const QDateTime runStamp(QDate(2018, 4, 16), QTime(8, 30));
    // Each entry has a fixed count on the demonstration data, so every one of these rows checks
    // its count.
    return {
        // Start-up, main window, login, user administration.
        {"configuracao", "select * from configuracao", {}, 1},
        {"internet requests", "select * from servico where SITUACAO_CODIGO = 18", {}, 0},
        {"internet request list", "select * from servico_vw where codCliente = :nome", p({{"nome", 1}}), 2},
        {"login name", "Select USUARIO_NOME from usuario where rg = :log", p({{"log", "1002"}}), 1},
        {"login", "Select * from usuario where rg = :log and senha = :sen",
         p({{"log", "1001"}, {"sen", "SENHA"}}), 1},
        {"login inactive user", "Select * from usuario where rg = :log and senha = :sen",
         p({{"log", "1004"}, {"sen", "SENHA"}}), 1},
        {"login wrong password", "Select * from usuario where rg = :log and senha = :sen",
         p({{"log", "1001"}, {"sen", "ERRADA"}}), 0},
        {"active users", "select * from usuario where ativo = \"S\" order by USUARIO_GUERRA", {}, 3},

        // Establishment window and lookups.
        {"cliente by code", "select * from cliente where CLIENTE_CODIGO = :cnp", p({{"cnp", 1}}), 1},
        {"cliente by cnpj", "select * from cliente where CLIENTE_CNPJ_CPF = :cnp",
         p({{"cnp", kCnpjDuplicado}}), 2},
        {"bairro by name", "select * from bairros where BAI_NO = :cb", p({{"cb", "CENTRO"}}), 1},
        {"bairro by number as text",
         lines({"select * from bairros where BAI_NU_SEQUENCIAL = :nome", "order by BAI_NO"}),
         p({{"nome", "2"}}), 1},
        {"atividade by code", "select * from atividade where ATIVID_CODIGO = :nome", p({{"nome", 2}}), 1},
        {"cities", lines({"select * from localidade", "order by LOC_NO"}), {}, 3},
        {"services of establishment", "select * from servico_vw where codCliente = :nome", p({{"nome", 16}}),
         0},
        {"bairro lookup", lines({"select * from bairros where BAI_NO like :nome", "order by BAI_NO"}),
         p({{"nome", "%AEROPORTO%"}}), 2},
        {"street lookup",
         lines({"select DISTINCT(CLIENTE_RUA) from cliente where CLIENTE_RUA like :nome",
                "order by CLIENTE_RUA"}),
         p({{"nome", "%FLORES%"}}), 2},
        {"activity lookup",
         lines({"select * from atividade where ATIVID_DESCRICAO like :nome", "order by ATIVID_DESCRICAO"}),
         p({{"nome", "%GAS%"}}), 1},
        {"activity register", lines({"select * from atividade", "order by ATIVID_DESCRICAO"}), {}, 9},
        {"activity register one", "select * from atividade where ATIVID_CODIGO = :idAt", p({{"idAt", 9}}), 1},
        {"bairro register", lines({"select * from bairros", "order by BAI_NO"}), {}, 8},
        {"bairro duplicate", "select * from bairros where BAI_NO=:nb", p({{"nb", "VILA NOVA"}}), 1},
        {"activity duplicate", "select * from atividade where ATIVID_DESCRICAO=:nb",
         p({{"nb", "OFICINA MECANICA"}}), 1},

        // Establishment search and locator.
        {"city list", Escolhas::kCidades.sql, {}, 4},
        {"bairro list", Escolhas::kBairros.sql, {}, 9},
        {"inspector list", Escolhas::kVistoriadores.sql, {}, 4},
        {"status list", Escolhas::kSituacoes.sql, {}, 10},
        {"activity list", Escolhas::kAtividades.sql, {}, 9},
        {"locator typing", lines({ConsultaEmpresa::kLocalizaPorNome, ConsultaEmpresa::kOrdemNome}),
         p({{"nome", "%%"}}), 16},

        // Service window and service search.
        {"empty cliente", "select * from cliente  where 1 = 3", {}, 0},
        {"empty servico", "select * from servico   where 1 = 3", {}, 0},
        {"empty atividade", "select * from atividade where 1 = 3", {}, 0},
        {"empty boleto", "select * from servico_boleto   where 1 = 3", {}, 0},
        {"empty servico_vw", ConsultaServico::kVazia, {}, 0},
        {"empty bairros", ConsultaServico::kBairroVazio, {}, 0},
        {"servico by code", "select * from servico where SERVICO_CODIGO = :cnp", p({{"cnp", 16}}), 1},
        {"services opening", lines({ConsultaServico::kDoCliente, ConsultaServico::kOrdemDataGerada}),
         p({{ConsultaServico::kParamCliente, 13}}), 1},
        {"fee alert", ConsultaServico::kAlerta, {}, 0},
        {"fee alert row", ConsultaServico::kUmServico, p({{ConsultaServico::kParamServico, 16}}), 1},

        // Requirements.
        {"requirements of service", ConsultaExigencia::kDoServico, p({{ConsultaExigencia::kParamServico, 4}}),
         3},
        {"catalogue search", ConsultaExigencia::kCatalogo, p({{"desc", "%EXTINTORES%"}}), 2},
        {"empty catalogue", ConsultaExigencia::kCatalogoVazio, {}, 0},
        {"empty requirements", ConsultaExigencia::kVazia, {}, 0},
        {"requirement text", lines({ConsultaExigencia::kPorTexto, ConsultaExigencia::kOrdemRazao}),
         p({{"nome", "%QUARTZO%"}}), 3},

        // Boletos.
        {"boletos of service", "select  * from servico_boleto where codServico = :cod", p({{"cod", 13}}), 2},
        {"empty boleto list", "select * from servico_boleto_vw  where 1 = 3", {}, 0},
        {"boleto row", "select * from servico_boleto where idServicoBoleto = :id", p({{"id", 7}}), 1},
        {"boleto by number",
         lines({"select * from servico_boleto_vw where  idServicoBoleto = :nome ",
                "order by dataEmissao desc,CLIENTE_RAZAO_SOCIAL", "limit 0,:tv"}),
         p({{"nome", 7}, {"tv", 50}}), 1},
        {"return lookup", "select * from servico_boleto_vw where idServicoBoleto = :cb", p({{"cb", 13}}), 1},
        {"return run list", "select * from servico_boleto_vw where atualizacao = :cb", p({{"cb", runStamp}}),
         2},
        // Return files processed: the latest run of a file, how far a run
        // got, and the boletos of a group with whether they are paid.
        {"return file run", ConsultaBoleto::kRetornoAnterior,
         p({{"bco", "001"},
            {"cnv", "007300215"},
            {"dtg", QDateTime(QDate(2019, 3, 18), QTime(21, 45, 3))},
            {"seq", 287}}),
         1},
        {"return file run of another sequence", ConsultaBoleto::kRetornoAnterior,
         p({{"bco", "001"},
            {"cnv", "007300215"},
            {"dtg", QDateTime(QDate(2019, 3, 18), QTime(21, 45, 3))},
            {"seq", 288}}),
         0},
        {"return file progress", ConsultaBoleto::kProgressoRetorno, p({{"id", 1}}), 1},
        {"return group", ConsultaBoleto::kBoletosDoRetorno.arg(QStringLiteral("1,6,999")), {}, 2},

        // City hall list.
        {"empty prefeitura", "select * from prefeitura  where 1 = 3", {}, 0},
        {"prefeitura bairros", "select distinct(bairro) from prefeitura  order by bairro", {}, 5},
        {"prefeitura bairros of month",
         lines({"select distinct(bairro) from prefeitura where 1 = 1", " and data like  :mes",
                "Order by bairro"}),
         p({{"mes", "%/03/%"}}), 2},

        // Merge tools.
        {"duplicate cnpjs",
         lines({"SELECT cliente.CLIENTE_CODIGO, cliente.CLIENTE_CNPJ_CPF, Count(*) FROM cliente",
                "GROUP BY CLIENTE_CNPJ_CPF", "HAVING Count(*) > 1"}),
         {},
         1},
        {"duplicate prefeitura",
         lines({"SELECT cnpj, Count(*) FROM prefeitura", "GROUP BY cnpj", "HAVING Count(*) > 1"}),
         {},
         2},
        {"merge cnpj list",
         lines({"select cliente.CLIENTE_CODIGO, cliente.CLIENTE_CNPJ_CPF, cliente.CLIENTE_RAZAO_SOCIAL, "
                "cliente.CLIENTE_FANTASIA",
                "from cliente  where CLIENTE_CNPJ_CPF  like :nome"}),
         p({{"nome", "%" + kCnpjDuplicado + "%"}}), 2},
        {"merge bairro list", "select * from bairros where BAI_NO  like :nome order by BAI_NO limit 0,30",
         p({{"nome", "%AEROPORTO%"}}), 2},
        {"merge street list", "select DISTINCT(CLIENTE_RUA) from cliente where CLIENTE_RUA  like :nome",
         p({{"nome", "%FLORES%"}}), 2},
        {"merge prefeitura list", lines({"select *", " from prefeitura  where cnpj  like :nome"}),
         p({{"nome", "%15161718000137%"}}), 3},

        // Letters of consent.
        {"empty letter", lines({"select * from certificado_tv", "where 1 = 3"}), {}, 0},
        {"earlier letter", "select * from certificado_tv where cnpjCpf = :cnp",
         p({{"cnp", "22333444000181"}}), 1},
        {"letter establishment", "select * from cliente where CLIENTE_CNPJ_CPF = :cnp",
         p({{"cnp", "22333444000181"}}), 1},
        {"letter activity", "select * from atividade where ATIVID_CODIGO = :cnp", p({{"cnp", 2}}), 1},
    };
}

QList<Case> writeCases()
{
    // A fixed moment for the writes that stamp a time, so no write case depends on the clock.
    const QDateTime now(QDate(2019, 9, 10), QTime(10, 0));
    // Each entry runs in its own transaction, which writes() rolls back. The counts are the rows
    // each statement changes on the unchanged demonstration data.
    return {
        // User administration.
        {"save user",
         "update usuario set cadServico = :a, removerServico = :b, cadBoleto = :c, removerBoleto = :d, "
         "confUsuario = :e, senha = :s where USUARIO_CODIGO = :id",
         p({{"a", "S"}, {"b", "S"}, {"c", "N"}, {"d", "S"}, {"e", "S"}, {"s", "1002"}, {"id", 2}}), 1},
        {"remove user", "delete from usuario where USUARIO_CODIGO = :id", p({{"id", 4}}), 1},
        {"confirm ufir", "update configuracao set ufir = :u where idConfiguracao = :id",
         p({{"u", 3.95}, {"id", 1}}), 1},

        // Establishment window.
        {"insert cliente",
         "insert into cliente (CLIENTE_DATA_CADASTRO, CLIENTE_CNPJ_CPF, CLIENTE_RAZAO_SOCIAL, "
         "CLIENTE_FANTASIA, "
         "CLIENTE_CEP, LOC_NU_SEQUENCIAL, BAI_NU_SEQUENCIAL, CLIENTE_RUA, CLIENTE_NUMERO_END, "
         "CLIENTE_TEL_CONTATO, "
         "ATIVID_CODIGO, situacao, tipoEmpresa, isento) values (:d, :cnpj, :razao, :fantasia, :cep, :loc, "
         ":bai, "
         ":rua, :num, :tel, :ativ, :sit, :tipo, :isento)",
         p({{"d", QDate(2019, 9, 10)},
            {"cnpj", "14151617000112"},
            {"razao", "LANCHONETE PONTO CERTO LTDA"},
            {"fantasia", "PONTO CERTO"},
            {"cep", "99990050"},
            {"loc", 1},
            {"bai", "1"},
            {"rua", "RUA 5"},
            {"num", "77"},
            {"tel", "(99) 3210-7070"},
            {"ativ", 2},
            {"sit", "EM ATIVIDADE"},
            {"tipo", "2 - PESSOA JURIDICA - CNPJ"},
            {"isento", "N"}}),
         1},
        {"update cliente",
         "update cliente set BAI_NU_SEQUENCIAL = :bai, ATIVID_CODIGO = :ativ, siapi = :siapi, CLIENTE_AREA = "
         ":area, "
         "valorTaxa = :vt where CLIENTE_CODIGO = :id",
         p({{"bai", "3"},
            {"ativ", 1},
            {"siapi", "201900099999"},
            {"area", "110,00"},
            {"vt", 136.9},
            {"id", 16}}),
         1},
        {"remove cliente", "delete from cliente where CLIENTE_CODIGO = :id", p({{"id", 16}}), 1},

        // Neighbourhood and activity registers.
        {"insert bairro", "insert into bairros (BAI_NO) values (:n)", p({{"n", "RESIDENCIAL DAS PALMEIRAS"}}),
         1},
        {"update bairro", "update bairros set BAI_NO = :n where BAI_NU_SEQUENCIAL = :id",
         p({{"n", "SETOR AEROPORTO"}, {"id", 7}}), 1},
        {"remove bairro", "delete from bairros where BAI_NU_SEQUENCIAL = :id", p({{"id", 1}}), 1},
        {"insert atividade",
         "insert into atividade (ATIVID_DESCRICAO, RISCO_CODIGO, cidadeSegura) values (:d, :r, :c)",
         p({{"d", "PANIFICADORA"}, {"r", 3}, {"c", "S"}}), 1},
        {"update atividade",
         "update atividade set RISCO_CODIGO = :r, cidadeSegura = :c where ATIVID_CODIGO = :id",
         p({{"r", 1}, {"c", "S"}, {"id", 9}}), 1},
        {"remove atividade", "delete from atividade where ATIVID_CODIGO = :id", p({{"id", 9}}), 1},

        // Locator and fee.
        {"mark printed by cnpj", "update cliente set impresso = \"S\" where CLIENTE_CNPJ_CPF = :cnp",
         p({{"cnp", "13141516000106"}}), 1},
        {"batch fee", "update cliente set valorTaxa = :vl where CLIENTE_CNPJ_CPF = :cnp",
         p({{"vl", 68.9925}, {"cnp", kCnpjDuplicado}}), 2},

        // Service window and service search.
        {"insert servico",
         "insert into servico (CLIENTE_CODIGO, SERVICO_AREA, SERVICO_DATA_GERADA, usuario, ano, rodape, "
         "contatoVistoria, nomeLocal, endereco, USUARIO_CODIGO, SERVICO_VALOR, SERVICO_SIAPI, "
         "SITUACAO_CODIGO, "
         "dataCercon, usuarioAlt, impresso, taxaVistoria) values (:c, :area, :dg, :u, :ano, :rod, :cont, "
         ":nl, "
         ":end, :usr, :val, :siapi, :sit, :dc, :ua, :imp, :tv)",
         p({{"c", 16},
            {"area", "110,00"},
            {"dg", QDate(2019, 9, 10)},
            {"u", "PEREIRA 10/09/2019 10:00:00"},
            {"ano", 19},
            {"rod", "Retirar TAXA TPI  no site www.tpi.qz.gov.br  ou no PRONTO-JA"},
            {"cont", "(99) 3210-1616"},
            {"nl", "PAO DOURADO"},
            {"end", "RUA 3, 40, CENTRO"},
            {"usr", 1},
            {"val", "136,90"},
            {"siapi", "201900099999"},
            {"sit", 1},
            {"dc", QDate(2019, 10, 10)},
            {"ua", "PEREIRA 10/09/2019 10:05:00"},
            {"imp", "N"},
            {"tv", "N"}}),
         1},
        {"update servico",
         "update servico set SERVICO_VALOR = :val, SITUACAO_CODIGO = :sit, usuarioAlt = :ua, rodape = :rod "
         "where SERVICO_CODIGO = :id",
         p({{"val", "128,67"},
            {"sit", 4},
            {"ua", "SOUZA 10/09/2019 10:00:00"},
            {"rod", "RODAPE"},
            {"id", 7}}),
         1},
        {"add route", ConsultaServico::kAddRota, p({{"cnp", 1}}), 1},
        {"remove route", ConsultaServico::kRemoverRota, p({{"cnp", 2}}), 1},
        {"service printed", ConsultaServico::kServicoImpresso, p({{"cnp", 2}}), 1},
        {"establishment printed", ConsultaServico::kClienteImpresso, p({{"cnp", 16}}), 1},
        {"remove servico", ConsultaServico::kRemover, p({{"id", 15}}), 1},

        // Requirements: each raised row by its own key (rows 1 and 8 are one
        // requirement raised twice for service 4: settling 8 leaves 1 as it was).
        {"raise requirement", ConsultaExigencia::kLevantar,
         p({{"dt", now}, {"cdS", 12}, {"cdE", 7}, {"obs", "APRESENTAR ATESTADO DE BRIGADA DE INCENDIO"}}), 1},
        {"settle requirement", ConsultaExigencia::kBaixar, p({{"id", 8}}), 1},
        {"reopen requirement", ConsultaExigencia::kReabrir, p({{"id", 2}}), 1},
        {"remove requirement", ConsultaExigencia::kRemover, p({{"id", 7}}), 1},

        // Boleto issuance, management, remittance and return.
        {"insert boleto",
         "insert into servico_boleto (codServico, dataEmissao, valor, dataVencimento) values (:s, :e, :v, "
         ":d)",
         p({{"s", 6}, {"e", QDate(2019, 9, 10)}, {"v", 1234.56}, {"d", QDate(2019, 10, 10)}}), 1},
        {"complete boleto",
         "update servico_boleto set nossoNumero = :nn, objetivo = :obj, linhaDigitavel = :ld, codBarra = "
         ":cb, "
         "usuario = :user where idServicoBoleto = :idB",
         p({{"nn", "0000000007"},
            {"obj", "ANALISE DE PROJETO"},
            {"ld", "00190.00009 07300.215006 00000.007179 1 79020000012867"},
            {"cb", "00191790200000128670000007300215000000000717"},
            {"user", "PEREIRA"},
            {"idB", 7}}),
         1},
        {"service fee slip", "update servico set taxaVistoria = \"S\" where SERVICO_CODIGO = :id",
         p({{"id", 6}}), 1},
        {"boleto delivered",
         "update servico_boleto set remessa = \"BOLETO ENTREGUE\" where idServicoBoleto = :idB",
         p({{"idB", 7}}), 1},
        {"edit boleto",
         "update servico_boleto set situacao = :sit, remessa = :rem where idServicoBoleto = :id",
         p({{"sit", "LIQUIDADO SEM REGISTRO"}, {"rem", "AGUAR. RECEBIMENTO"}, {"id", 6}}), 1},
        {"remove boleto", "delete from servico_boleto where idServicoBoleto = :id", p({{"id", 9}}), 1},
        {"mark sent",
         "update servico_boleto set dataRemessa = :dtr, remessa = \"ENVIADA AO BANCO\" where idServicoBoleto "
         "= :cnp",
         p({{"dtr", now}, {"cnp", 5}}), 1},
        {"return", ConsultaBoleto::kAplicarRetorno,
         p({{"sit", QStringLiteral("Débito de Tarifas/Custas")}, {"hr", now}, {"cb", 6}}), 1},
        // A paid boleto (1) keeps its status, unless paid again.
        {"return over a paid boleto", ConsultaBoleto::kAplicarRetorno,
         p({{"sit", QStringLiteral("ENVIADO AO BANCO")}, {"hr", now}, {"cb", 1}}), 0},
        {"return paid again", ConsultaBoleto::kAplicarRetorno,
         p({{"sit", QStringLiteral("LIQUIDADO")}, {"hr", now}, {"cb", 1}}), 1},
        {"return file recorded", ConsultaBoleto::kRegistrarRetorno,
         p({{"bco", "001"},
            {"cnv", "007300215"},
            {"dtg", QDateTime(QDate(2019, 3, 18), QTime(21, 45, 3))},
            {"seq", 287},
            {"vez", 2},
            {"nome", "IEDCBR1803.ret"},
            {"proc", now},
            {"usu", "PEREIRA"},
            {"hr", now},
            {"tot", 1}}),
         1},
        {"return file progress moved", ConsultaBoleto::kAvancarRetorno,
         p({{"apl", 0}, {"ign", 0}, {"id", 4}}), 1},

        // City hall list and merge tools.
        {"mark prefeitura", "update prefeitura set obs = :st where cnpj = :cnp",
         p({{"st", "MEI"}, {"cnp", "15161718000137"}}), 3},
        {"merge cnpj", lines({"update servico set cliente_codigo = :bf", "where cliente_codigo = :bs"}),
         p({{"bf", 11}, {"bs", 10}}), 1},
        {"merge bairro",
         lines({"update cliente set BAI_NU_SEQUENCIAL = :bf", "where BAI_NU_SEQUENCIAL = :bs"}),
         p({{"bf", 2}, {"bs", 7}}), 1},
        {"merge street", lines({"update cliente set CLIENTE_RUA=:bf", "where CLIENTE_RUA=:bs"}),
         p({{"bf", "RUA DAS FLORES"}, {"bs", "R DAS FLORES"}}), 1},
        {"remove merged cliente", "delete from cliente where CLIENTE_CODIGO = :id", p({{"id", 10}}), 1},
        {"remove merged bairro", "delete from bairros where BAI_NU_SEQUENCIAL = :id", p({{"id", 7}}), 1},
        {"remove prefeitura duplicate", "delete from prefeitura where idPrefeitura = :id", p({{"id", 6}}), 1},
    };
}

// Typical searches of the big database, with literal values in the ranges
// that benchmarks/sql/seed_large.sql fills.
struct Plan
{
    // Row name of the plan case.
    QString name;
    // Statement with literal values, because plans() runs it through exec and never binds
    // parameters. A statement that already starts with "explain" is run as it stands.
    QString sql;
    // A "like '%text%'" search cannot use an index: it may read its driving
    // table once, but every other big table only by key.
    bool scan = false;
};

// Each search is run on the big database only as EXPLAIN. The rows are never fetched.
QList<Plan> planCases()
{
    return {
        {"establishments by neighbourhood",
         "select * from cliente_view where 1 = 1 and bairro = 'JARDIM UNIVERSITARIO' order by "
         "LOC_NU_SEQUENCIAL,bairro,endereco limit 0,10"},
        {"establishments by city",
         "select * from cliente_view where 1 = 1 and cidade = 'LAGOA DOURADA' order by "
         "LOC_NU_SEQUENCIAL,bairro,endereco limit 0,10"},
        {"establishment by cnpj", "select * from cliente where CLIENTE_CNPJ_CPF = '03087613000104'"},
        {"fee by cnpj", "explain update cliente set valorTaxa = 1 where CLIENTE_CNPJ_CPF = '03087613000104'"},
        {"services by neighbourhood",
         "select * from servico_vw where 1 = 1 and bairro = 'JARDIM UNIVERSITARIO' order by "
         "bairro,CLIENTE_RUA,CLIENTE_NUMERO_END limit 0,10"},
        {"services by city",
         "select * from servico_vw where 1 = 1 and cidade = 'LAGOA DOURADA' order by "
         "bairro,CLIENTE_RUA,CLIENTE_NUMERO_END limit 0,10"},
        {"services by inspector",
         "select * from servico_vw where 1 = 1 and codVistoriador = 30 order by "
         "bairro,CLIENTE_RUA,CLIENTE_NUMERO_END limit 0,10"},
        {"services of establishment",
         "select * from servico_vw where codCliente = 1234 order by dataGerada desc"},
        {"fee alert", ConsultaServico::kAlerta},
        // The free-text searches of the establishment windows, as built.
        {"establishments by name",
         lines({ConsultaEmpresa::kPorNome, ConsultaEmpresa::kOrdemNome, "limit 0,10"})
             .replace(QStringLiteral(":nome"), QStringLiteral("'%COMERCIO%'")),
         true},
        {"establishments by street",
         lines({ConsultaEmpresa::kPorRua, ConsultaEmpresa::kOrdemNome, "limit 0,10"})
             .replace(QStringLiteral(":nome"), QStringLiteral("'%FLORES%'")),
         true},
        {"locator typing",
         lines({ConsultaEmpresa::kLocalizaPorNome, ConsultaEmpresa::kOrdemNome})
             .replace(QStringLiteral(":nome"), QStringLiteral("'%COMERCIO%'")),
         true},
        {"boletos by inspector",
         "select * from servico_boleto_vw where 1 = 1 and vistoriadorGuerra = 'FREITAS' order by "
         "dataEmissao limit 0,50"},
        {"boletos by neighbourhood",
         "select * from servico_boleto_vw where 1 = 1 and bairro = 'JARDIM UNIVERSITARIO' order by "
         "dataEmissao limit "
         "0,50"},
        {"boletos to remit",
         "select * from servico_boleto_vw where 1 = 1 and remessa = 'BOLETO ENTREGUE' order by dataEmissao "
         "limit 0,50"},
        {"boletos of service",
         "select * from servico_boleto_vw where  codServico = 4321 order by dataEmissao limit 0,50"},
        {"requirements by inspector",
         "select * from exisgencia_vw where 1 = 1 and vistoriadorGuerra = 'FREITAS' order by data limit "
         "0,50"},
        {"requirements of service", "select  * from exisgencia_vw where idServico = 4321"},
    };
}

} // namespace

class TstSchema : public QObject
{
    Q_OBJECT

private:
    // Socket the mariadb client uses. It stays empty when initTestCase skips, and cleanupTestCase
    // takes that emptiness as the sign that nothing was created.
    QString m_socket;
    // Directory that the script paths, such as "sql/schema.sql", are resolved against.
    QString m_source;

    // Runs the mariadb client as root over the socket, feeding it input;
    // returns what went wrong, or an empty text.
    QString client(const QString &database, const QByteArray &input)
    {
        // A new process per call. Each call is a separate client session with no state carried
        // over.
        QProcess proc;
        // "--no-defaults" keeps option files from changing what this client does. The root user
        // over the socket is used for creating and dropping databases, unlike the TCP account used
        // by openConnection.
        QStringList args {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_socket,
                          QStringLiteral("-uroot")};
        // With an empty name the client starts without a current database. createDatabase and
        // cleanupTestCase rely on this because their statements name the database themselves.
        if (!database.isEmpty())
            args << database;
        // Found through the PATH. If it cannot be started, waitForStarted below fails and the
        // caller gets a message instead of an empty text.
        proc.start(QStringLiteral("mariadb"), args);
        if (!proc.waitForStarted())
            return QStringLiteral("the mariadb client did not start");
        // The whole script is written at once, and the client reads it as its standard input.
        proc.write(input);
        // Closing the channel signals end of input. Without it the client would keep waiting for
        // more statements and never exit.
        proc.closeWriteChannel();
        // Five minutes (300000 ms), which leaves room for loading the big seed.
        if (!proc.waitForFinished(300000))
            return QStringLiteral("the mariadb client did not finish");
        // A crash or a non-zero exit returns what the client wrote to standard error.
        if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
            return QString::fromUtf8(proc.readAllStandardError());
        // An empty text is the success signal every caller checks with QVERIFY2.
        return {};
    }

    // Returns an empty array when the file cannot be opened. The callers check for emptiness, so a
    // missing file and an empty file both fail initTestCase.
    QByteArray file(const QString &relative)
    {
        // m_source must be set first, so this is only usable after the environment check in
        // initTestCase.
        QFile f(m_source + QLatin1Char('/') + relative);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // Dropping first means a database left by an interrupted run does not keep its old rows. The
    // utf8mb4 default is what storage() expects to find on the tables.
    QString createDatabase(const QString &name)
    {
        // The name goes in backquotes, so names with underscores such as kPlanDb are taken whole.
        return client(QString(),
                      QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` "
                                     "CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;")
                          .arg(name)
                          .toUtf8());
    }

    // Opens a named QMYSQL connection over TCP with the credentials from the environment.
    // QZ_TEST_DB_PASSWORD is not among the variables initTestCase requires, so it may be empty.
    void openConnection(const QString &connName, const QString &database)
    {
        // Registered under connName. db() and plans() look it up by that name, and cleanupTestCase
        // removes it by that name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connName);
        db.setHostName(env("QZ_TEST_DB_HOST"));
        // An unset or non-numeric port converts to 0.
        db.setPort(env("QZ_TEST_DB_PORT").toInt());
        db.setUserName(env("QZ_TEST_DB_USER"));
        db.setPassword(env("QZ_TEST_DB_PASSWORD"));
        db.setDatabaseName(database);
        // A failed open is recorded as a failure of the running test function, with the driver's
        // text as the message.
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    }

    // Looks the connection up again on every call. Before initTestCase has opened it, this gives a
    // handle that cannot run statements.
    static QSqlDatabase db() { return QSqlDatabase::database(kConn); }

    // Returns the first column of the first row. On a failed statement or an empty result it logs
    // the statement and returns an invalid QVariant, which callers read as 0 or an empty text.
    static QVariant scalar(const QString &sql)
    {
        // Runs on the demonstration database, outside any transaction.
        QSqlQuery q(db());
        // Checking next() as well means a statement that runs but returns no row also gives the
        // invalid value.
        if (!q.exec(sql) || !q.next()) {
            qWarning() << q.lastError().text() << sql;
            return {};
        }
        // Only the first value is read. Counts and single view values fit that.
        return q.value(0);
    }

    // Prepares, binds and runs a statement; returns the rows read (selects)
    // or changed (writes), or -1 with the reason in *error.
    static int run(QSqlQuery &q, const QString &sql, const QVariantMap &params, QString *error)
    {
        // A prepare failure returns -1 before anything is bound. The driver's text goes to *error,
        // which must point to a string.
        if (!q.prepare(sql)) {
            *error = q.lastError().text();
            return -1;
        }
        // Keys are stored without the colon, so the colon is added here to match the ":name"
        // placeholders in the text.
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        // An execution error, such as an unknown column in a view, gives -1 with the server's
        // message.
        if (!q.exec()) {
            *error = q.lastError().text();
            return -1;
        }
        // For inserts, updates and deletes, the count is what the driver reports as affected rows.
        // No rows are read.
        if (!q.isSelect())
            return q.numRowsAffected();
        // Selects are counted by stepping through every row. This leaves the query past its last
        // row, which is why defaults() calls first() before reading values.
        int rows = 0;
        while (q.next())
            ++rows;
        // Example: "cities" walks through the three localidade rows and returns 3.
        return rows;
    }

private Q_SLOTS:
    // The order below matters: environment check, demonstration database, then plan database. Each
    // later step needs the earlier ones.
    void initTestCase()
    {
        // QZ_TEST_DB_SOCKET and QZ_SOURCE_DIR are needed by client() and file(); the other three
        // are needed by openConnection().
        for (const char *name : {"QZ_TEST_DB_HOST", "QZ_TEST_DB_PORT", "QZ_TEST_DB_USER", "QZ_TEST_DB_SOCKET",
                                 "QZ_SOURCE_DIR"}) {
            // The first variable found empty ends the check: the test case is either failed or
            // skipped, depending on QZ_TEST_DB_REQUIRED.
            if (env(name).isEmpty()) {
                // Under scripts/test (and CI) a missing database is a failure.
                if (env("QZ_TEST_DB_REQUIRED") == QLatin1String("1"))
                    QFAIL("no test database: run the suite with scripts/test");
                // A skip inside initTestCase skips every test function. m_socket stays empty, so
                // cleanupTestCase drops nothing.
                QSKIP("no test database: run the suite with scripts/test");
            }
        }
        // Set only after every variable has been checked, so its emptiness reliably tells
        // cleanupTestCase that setup stopped early.
        m_socket = env("QZ_TEST_DB_SOCKET");
        m_source = env("QZ_SOURCE_DIR");

        // Both scripts are read before any database is touched, so a missing file fails the test
        // before anything is created.
        const QByteArray schema = file(QStringLiteral("sql/schema.sql"));
        const QByteArray demo = file(QStringLiteral("sql/demo.sql"));
        // Empty means the file is missing or unreadable, since file() returns an empty array in
        // both cases.
        QVERIFY(!schema.isEmpty());
        QVERIFY(!demo.isEmpty());
        // The database is dropped and created fresh before the schema is loaded into it.
        QString error = createDatabase(kDb);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The schema must come before the demonstration rows, because demo.sql inserts into the
        // tables it creates.
        error = client(kDb, schema);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The demonstration rows that every count in selectCases, searchCases and writeCases is
        // written against.
        error = client(kDb, demo);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Loading the schema again changes nothing: the data stays.
        error = client(kDb, schema);
        // The second schema load must succeed on a database that already has tables and rows. The
        // later counts then show that the rows survived it.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The Qt connection is opened only after every script has run, so it starts on the
        // finished data.
        openConnection(kConn, kDb);

        // The big database for the plans, at a tenth of the benchmark's size.
        const QByteArray seed = file(QStringLiteral("benchmarks/sql/seed_large.sql"));
        // The seed is read and checked before the plan database is created, the same order as for
        // the demonstration database.
        QVERIFY(!seed.isEmpty());
        // The plan database gets the same schema, so the plans are taken on the same indexes and
        // views.
        error = createDatabase(kPlanDb);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = client(kPlanDb, schema);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The user variables are set in the same client session, ahead of the seed text, so the
        // seed sees these sizes. For example, @n_boletos = 50000 is what the count check below
        // expects.
        error = client(kPlanDb,
                       "SET @n_clientes = 20000, @n_servicos = 50000, @n_boletos = 50000, "
                       "@n_exigencias = 10000;\n"
                           + seed);
        // A failed seed stops the test case here, before the plan connection is opened.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        openConnection(kPlanConn, kPlanDb);
        // Counts on the plan connection itself, which confirms both that the connection works and
        // how many rows the seed made.
        QSqlQuery count(QSqlDatabase::database(kPlanConn));
        QVERIFY(count.exec(QStringLiteral("select count(*) from servico_boleto")) && count.next());
        // 50000 matches @n_boletos above. Any other count means the seed did not pick up the
        // variables.
        QCOMPARE(count.value(0).toInt(), 50000);
    }

    // Runs after every test function, including after a skip in initTestCase, which is why it
    // checks m_socket first.
    void cleanupTestCase()
    {
        // Nothing was created when the environment check stopped initTestCase early.
        if (m_socket.isEmpty())
            return;
        // The Qt connections are closed and removed before their databases are dropped, so no open
        // handle refers to a dropped database.
        QSqlDatabase::database(kConn).close();
        QSqlDatabase::database(kPlanConn).close();
        // Removed by name. The QSqlDatabase copies fetched above were temporaries and are already
        // gone.
        QSqlDatabase::removeDatabase(kConn);
        QSqlDatabase::removeDatabase(kPlanConn);
        // Both drops go in one client run. IF EXISTS lets this succeed even when initTestCase
        // stopped between creating the two databases.
        const QString error = client(QString(),
                                     QStringLiteral("DROP DATABASE IF EXISTS `%1`; "
                                                    "DROP DATABASE IF EXISTS `%2`;")
                                         .arg(kDb, kPlanDb)
                                         .toUtf8());
        // A failure to drop is reported here, since nothing else would notice the leftover
        // databases.
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Checks how the tables are stored and how the views are defined, from the server's own
    // catalogue for the current database.
    void storage()
    {
        // One query object is reused for the tables and then the views. Each exec replaces the
        // previous result.
        QSqlQuery q(db());
        QVERIFY(
            q.exec(QStringLiteral("select TABLE_NAME, ENGINE, TABLE_COLLATION from information_schema.TABLES "
                                  "where TABLE_SCHEMA = database() and TABLE_TYPE = 'BASE TABLE'")));
        // Counted so that an empty or missing schema does not pass the loop vacuously.
        int tables = 0;
        while (q.next()) {
            ++tables;
            // The message names the table that failed.
            QVERIFY2(q.value(1).toString() == QLatin1String("InnoDB"), qPrintable(q.value(0).toString()));
            // Only the prefix is checked, so any utf8mb4 collation is accepted.
            QVERIFY2(q.value(2).toString().startsWith(QLatin1String("utf8mb4")),
                     qPrintable(q.value(0).toString()));
        }
        // At least 14 base tables. columns_data lists 15, including retorno_arquivo.
        QVERIFY(tables >= 14);

        // Views the server cannot merge into the statement would be
        // materialised whole at every search.
        QVERIFY(q.exec(QStringLiteral("select TABLE_NAME, ALGORITHM from information_schema.VIEWS "
                                      "where TABLE_SCHEMA = database()")));
        // Every view must report MERGE, and there must be exactly five.
        int views = 0;
        while (q.next()) {
            ++views;
            // The message names the view that is not MERGE.
            QVERIFY2(q.value(1).toString() == QLatin1String("MERGE"), qPrintable(q.value(0).toString()));
        }
        // The five views that columns_data and oneRowPerBaseRow check. A new view changes this
        // count.
        QCOMPARE(views, 5);
    }

    // Every table and view with every column the program reads, by exact
    // name. A column may carry the type the program reads it in; columns
    // without one are texts.
    void columns_data()
    {
        // Row data for columns(): the table or view name, and its expected columns as one
        // space-separated text.
        QTest::addColumn<QString>("object");
        // Each entry is "name:type" or a bare name. The type is compared with DATA_TYPE from
        // information_schema, and a bare name must be a text type.
        QTest::addColumn<QString>("columns");

        // The boleto table's columns. They are reused as the start of servico_boleto_vw's list,
        // since the view must expose them all.
        const QString boleto = QStringLiteral(
            "idServicoBoleto:int codServico:int linhaDigitavel codBarra nossoNumero situacao remessa "
            "dataEmissao:date dataHoraEmissao:datetime dataVencimento:date valor:double usuario objetivo "
            "atualizacao:datetime dataDescarga:datetime dataRemessa:datetime");
        // Only columns the program reads are listed. Columns on the server beyond these are never
        // flagged.
        const QList<std::pair<const char *, QString>> rows = {
            {"cliente",
             "CLIENTE_CODIGO:int CLIENTE_DATA_CADASTRO:date CLIENTE_CNPJ_CPF CLIENTE_RAZAO_SOCIAL "
             "CLIENTE_FANTASIA "
             "CLIENTE_CEP LOC_NU_SEQUENCIAL:int BAI_NU_SEQUENCIAL CLIENTE_RUA CLIENTE_NUMERO_END CLIENTE_QD "
             "CLIENTE_LT CLIENTE_COMPLEM CLIENTE_FONE_EMPRESA CLIENTE_TEL_CONTATO ATIVID_CODIGO:int "
             "CLIENTE_MAIL "
             "CLIENTE_AREA CLIENTE_NIVEL:int CLIENTE_ALTERACAO:datetime CLIENTE_USUARIO:int CLIENTE_SITUACAO "
             "situacao impresso siapi cnai valorTaxa:double isento tipoEmpresa dataAbertura:date"},
            {"bairros",
             "BAI_NU_SEQUENCIAL:int UFE_SG LOC_NU_SEQUENCIAL:int BAI_NO BAI_NO_ABREV BAI_QD BAI_QUADRANTE"},
            {"localidade", "LOC_NU_SEQUENCIAL:int LOC_NO"},
            {"atividade", "ATIVID_CODIGO:int ATIVID_DESCRICAO RISCO_CODIGO:int cidadeSegura"},
            {"servico",
             "SERVICO_CODIGO:int SERVICO_PROTOCOLO SERVICO_SIAPI CLIENTE_CODIGO:int TIPO_SERVICO_CODIGO "
             "SERVICO_AREA "
             "SERVICO_VALOR USUARIO_CODIGO:int ano:int SERVICO_DATA_GERADA:date dataCadastro:datetime "
             "SERVICO_DATA_REALIZADA:date SERVICO_PRAZO:date SITUACAO_CODIGO:int SERVICO_TIPO_OCUPACAO "
             "RISCO_NIVEL_CODIGO:int PREVENTIVO_CODIGO:int GLP_CODIGO:int impresso observacao endereco "
             "rodape "
             "cerconEntregue taxaVistoria certPrevia rota dataCercon:date usuario usuarioAlt nomeLocal "
             "contatoVistoria barrasTpi valorTpi:double vencimentoTpi:date codBarra subCodBarra"},
            {"situacao", "SITUACAO_CODIGO:int SITUACAO_DESCRICAO"},
            {"servico_boleto", boleto},
            {"usuario",
             "USUARIO_CODIGO:int USUARIO_CPF USUARIO_NOME rg GRADUACAO_CODIGO:int USUARIO_GUERRA "
             "FUNCAO_CODIGO:int "
             "senha USUARIO_STATUS USUARIO_ASSINATURA assinatura unidade verCodBarra cadServico "
             "removerServico "
             "cadBoleto removerBoleto confUsuario ativo USUARIO_NIVEL"},
            {"configuracao", "ufir:double unidade versao"},
            {"unidade", "idUnidade:int nomeUnidade"},
            {"exisgencia", "idExisgencia:int descricao codigo"},
            {"servico_exisgencia", "idServico:int idExisgencia:int data:datetime obs situacao"},
            {"prefeitura", "cnpj razao fantasia bairro rua numero contato data contem impresso obs"},
            {"certificado_tv",
             "idCertificado:int cnpjCpf razaoSocial fantasia endereco bairro atividade risco tipoCertificado "
             "dataProtocolo:date dataInicial:date dataValidade:date numSiapi sistPreventivo inspecao "
             "dataServico:date numTitulo valorTitulo:double dataVencimentoTitulo:date"},
            {"cliente_view",
             "CLIENTE_CODIGO:int CLIENTE_CNPJ_CPF CLIENTE_RAZAO_SOCIAL CLIENTE_FANTASIA "
             "CLIENTE_DATA_CADASTRO:date "
             "CLIENTE_CEP CLIENTE_RUA CLIENTE_NUMERO_END CLIENTE_FONE_EMPRESA CLIENTE_TEL_CONTATO "
             "CLIENTE_AREA "
             "situacao impresso siapi cnai valorTaxa:double isento tipoEmpresa dataAbertura:date "
             "LOC_NU_SEQUENCIAL:bigint BAI_NU_SEQUENCIAL:bigint ATIVID_CODIGO:bigint cidade bairro atividade "
             "cidadeSegura endereco enderecoSemBairro email vistoriadorGuerra vistoriadorGraduacao "
             "GRADUACAO_DESCRICAO visotriadorrg"},
            {"servico_vw",
             "SERVICO_CODIGO:int codCliente:int dataGerada:date dataCadastro:datetime situacao "
             "SITUACAO_CODIGO:int "
             "valor area impresso rota rodape observacao nomeLocal contatoVistoria barrasTpi valorTpi:double "
             "vencimentoTpi:date codVistoriador:int vistoriadorGuerra vistoriadorGraduacao visotriadorrg "
             "cidade "
             "bairro cidadeSegura endereco endereco2 enderecoSemBairro cliente_rua CLIENTE_CNPJ_CPF "
             "CLIENTE_RAZAO_SOCIAL CLIENTE_FANTASIA CLIENTE_DATA_CADASTRO:date CLIENTE_CEP "
             "CLIENTE_NUMERO_END "
             "CLIENTE_FONE_EMPRESA CLIENTE_TEL_CONTATO CLIENTE_AREA cnai siapi valorTaxa:double atividade "
             "tipoEmpresa email LOC_NU_SEQUENCIAL:bigint BAI_NU_SEQUENCIAL:bigint ATIVID_CODIGO:bigint "
             "situacaoEmpresa"},
            {"servico_boleto_vw",
             boleto
                 + " codCliente:int CLIENTE_CNPJ_CPF CLIENTE_RAZAO_SOCIAL CLIENTE_FANTASIA fantasia "
                   "CLIENTE_TEL_CONTATO cliente_rua endereco2 bairro cidade cep tipoEmpresa email area siapi "
                   "nomeLocal observacao contatoVistoria barrasTpi valorTpi:double vencimentoTpi:date "
                   "dataCadastro:datetime vistoriadorGuerra visotriadorrg"},
            {"exisgencia_vw",
             "idExisgencia:int descricao codigo idServico:int obs situacao data:datetime razao cnpj bairro "
             "cidade "
             "vistoriadorGuerra"},
            {"usuario_vw", "USUARIO_CODIGO:int USUARIO_GUERRA GRADUACAO_DESCRICAO"},
            {"retorno_arquivo",
             "idRetornoArquivo:int banco convenio dataGeracao:datetime sequencia:int vez:int nome "
             "processadoEm:datetime usuario carimbo:datetime totalLinhas:int linhasAplicadas:int "
             "linhasIgnoradas:int"},
        };
        // The row name is the object name, so a failure names the table or view directly.
        for (const auto &row : rows)
            QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
    }

    // Compares the server's columns of one object with the expected list. All mismatches are
    // gathered so that one failure reports every problem of that object.
    void columns()
    {
        // Filled from the row data that columns_data() adds for this row.
        QFETCH(QString, object);
        QFETCH(QString, columns);

        // Runs on the demonstration database, where the schema has been loaded twice.
        QSqlQuery q(db());
        // "binary" makes the table-name match case-sensitive, so a table whose name differs only
        // in case is reported as missing.
        QVERIFY(q.prepare(QStringLiteral("select COLUMN_NAME, DATA_TYPE from information_schema.COLUMNS "
                                         "where TABLE_SCHEMA = database() and TABLE_NAME = binary :t")));
        // Bound by name. The object name never appears in the statement text.
        q.bindValue(QStringLiteral(":t"), object);
        // A failure here shows the driver's message rather than a misleading "does not exist".
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // The hash keys are case-sensitive too. For example, "cliente_rua" in servico_vw must be
        // spelled exactly so, not "CLIENTE_RUA" as in cliente.
        QHash<QString, QString> types; // exact column name -> type
        // One entry per column of the object.
        while (q.next())
            types.insert(q.value(0).toString(), q.value(1).toString());
        // No columns at all means the object is missing, since every existing table or view has at
        // least one.
        QVERIFY2(!types.isEmpty(), qPrintable(object + QStringLiteral(" does not exist")));

        // Collected rather than failing at the first, so one run shows every wrong column.
        QStringList problems;
        // Empty parts are skipped, so double spaces where the literals were joined add no empty
        // entries.
        for (const QString &entry : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Example: "valor:double" gives name "valor" and want "double"; "siapi" gives want "".
            const QString name = entry.section(QLatin1Char(':'), 0, 0);
            const QString want = entry.section(QLatin1Char(':'), 1, 1);
            // A missing column is noted, and its type is not checked.
            if (!types.contains(name)) {
                problems << name + QStringLiteral(" missing");
                continue;
            }
            const QString have = types.value(name);
            // The text types accepted for a bare name.
            const bool text = have == QLatin1String("varchar") || have == QLatin1String("text")
                || have == QLatin1String("char") || have == QLatin1String("mediumtext");
            // A bare name must be one of these texts. A typed name must match exactly, so "bigint"
            // in a view and "int" in its table are separate expectations.
            if (want.isEmpty() ? !text : have != want)
                problems << QStringLiteral("%1 is %2").arg(name, have);
        }
        // Every problem is listed in the failure message, joined with commas.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(", "))));
    }

    // Checks the values the server fills in when an insert leaves a column out. Everything runs in
    // one transaction, rolled back at the end.
    void defaults()
    {
        // The transaction is on the same connection that q uses, so the inserts can be read back
        // before the rollback.
        QSqlDatabase d = db();
        // Begun first, so every insert below can be undone by the single rollback at the end.
        QVERIFY(d.transaction());
        // A single query object is reused. Each run() re-prepares it, replacing the previous
        // statement.
        QSqlQuery q(d);
        // Filled by run() only on failure, so it is checked once at the end.
        QString error;

        // A new boleto is "GERADA" and stamped with its issue moment.
        QCOMPARE(run(q,
                     "insert into servico_boleto (codServico, dataEmissao, valor, dataVencimento) "
                     "values (:s, :e, :v, :d)",
                     p({{"s", 6}, {"e", QDate::currentDate()}, {"v", 10.5}, {"d", QDate::currentDate()}}),
                     &error),
                 1);
        // Read right after the insert, while q still holds it, and before q is prepared again.
        const QVariant id = q.lastInsertId();
        // The new key must follow the demonstration keys, which reach 13: "return lookup" reads
        // boleto 13.
        QVERIFY(id.toInt() > 13);
        // The select re-prepares q. It counts one row and leaves q past it.
        QCOMPARE(run(q, "select remessa, dataHoraEmissao from servico_boleto where idServicoBoleto = :id",
                     p({{"id", id}}), &error),
                 1);
        // Goes back to the row that run() stepped past when it counted.
        QVERIFY(q.first());
        // remessa was left out of the insert, so "GERADA" can only come from the column default.
        QCOMPARE(q.value(0).toString(), QStringLiteral("GERADA"));
        // dataHoraEmissao was never given, so a valid value shows the server stamped it.
        QVERIFY(q.value(1).toDateTime().isValid());

        // The longest status text of the return file fits both columns whole.
        const QString longest = QStringLiteral("Débito de Tarifas/Custas");
        // One value is written to both columns. A column too short for it would cut it or reject
        // it.
        QCOMPARE(run(q,
                     "update servico_boleto set situacao = :sit, remessa = :sit where idServicoBoleto = :id",
                     p({{"sit", longest}, {"id", id}}), &error),
                 1);
        // Read back to compare the stored texts whole, not just the changed-row count.
        QCOMPARE(run(q, "select situacao, remessa from servico_boleto where idServicoBoleto = :id",
                     p({{"id", id}}), &error),
                 1);
        // Steps back to the counted row before reading its values.
        QVERIFY(q.first());
        // Both columns must hold the full text, character for character.
        QCOMPARE(q.value(0).toString(), longest);
        QCOMPARE(q.value(1).toString(), longest);

        // A requirement raised without a situation is pending.
        QCOMPARE(run(q, ConsultaExigencia::kLevantar,
                     p({{"dt", QDateTime::currentDateTime()}, {"cdS", 3}, {"cdE", 2}, {"obs", "SINALIZAR"}}),
                     &error),
                 1);
        // lastInsertId is evaluated as an argument, before run() re-prepares q, so it still gives
        // the requirement just inserted.
        QCOMPARE(run(q, "select situacao from servico_exisgencia where idServicoExisgencia = :id",
                     p({{"id", q.lastInsertId()}}), &error),
                 1);
        // Back to the single row that run() counted.
        QVERIFY(q.first());
        // The default situation of a newly raised requirement.
        QCOMPARE(q.value(0).toString(), QStringLiteral("PENDENTE"));

        // A new service is stamped with its registration moment.
        QCOMPARE(run(q, "insert into servico (CLIENTE_CODIGO, ano) values (:c, :a)",
                     p({{"c", 16}, {"a", 19}}), &error),
                 1);
        // The key again comes from the insert, read before run() prepares the select.
        QCOMPARE(run(q, "select dataCadastro from servico where SERVICO_CODIGO = :id",
                     p({{"id", q.lastInsertId()}}), &error),
                 1);
        // Back to the single row that run() counted.
        QVERIFY(q.first());
        // A valid dataCadastro shows the server stamped it without being asked.
        QVERIFY(q.value(0).toDateTime().isValid());
        // Any run() that failed above would also have failed its count check. This adds the
        // server's message to the report.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Undoes all four writes, so the other tests see the demonstration data unchanged.
        QVERIFY(d.rollback());
    }

    // Joins on keys only, with rows whose references are gone kept: the
    // demonstration data has such rows in every view.
    void oneRowPerBaseRow_data()
    {
        // Row data for oneRowPerBaseRow(): each view paired with the table it starts from.
        QTest::addColumn<QString>("view");
        // The base table whose row count the view must match.
        QTest::addColumn<QString>("base");
        // The row name is the view name.
        QTest::newRow("cliente_view") << "cliente_view"
                                      << "cliente";
        QTest::newRow("servico_vw") << "servico_vw"
                                    << "servico";
        QTest::newRow("servico_boleto_vw") << "servico_boleto_vw"
                                           << "servico_boleto";
        QTest::newRow("exisgencia_vw") << "exisgencia_vw"
                                       << "servico_exisgencia";
        QTest::newRow("usuario_vw") << "usuario_vw"
                                    << "usuario";
    }

    // A join that dropped rows with missing references, or matched one row twice, would change the
    // count. For example, service 16 points to the missing establishment 999 and must still appear
    // in servico_vw.
    void oneRowPerBaseRow()
    {
        // Filled from oneRowPerBaseRow_data for this row.
        QFETCH(QString, view);
        QFETCH(QString, base);
        // A failed count gives an invalid value, which converts to 0.
        const qlonglong rows = scalar(QStringLiteral("select count(*) from ") + base).toLongLong();
        // Rules out 0 == 0: both an empty base table and a failed count are caught here.
        QVERIFY(rows > 0);
        // The view must have as many rows as its base table.
        QCOMPARE(scalar(QStringLiteral("select count(*) from ") + view).toLongLong(), rows);
    }

    // What the views say about the demonstration data's odd rows.
    void viewValues_data()
    {
        // Each row is one statement returning a single value.
        QTest::addColumn<QString>("sql");
        // Compared as text, so numbers, counts and strings are all checked the same way.
        QTest::addColumn<QVariant>("expected");
        // Neighbourhood stored as text, joined by number.
        QTest::newRow("bairro of establishment 7")
            << "select bairro from cliente_view where CLIENTE_CODIGO = 7" << QVariant("ST AEROPORTO");
        // Establishment 10 refers to neighbourhood 99, which has no row. The view keeps the
        // number, and the name comes out null.
        QTest::newRow("number of a missing bairro")
            << "select BAI_NU_SEQUENCIAL from cliente_view where CLIENTE_CODIGO = 10" << QVariant(99);
        // count(*) returns a row even when nothing matches, so a result of 1 shows that exactly
        // one such row exists.
        QTest::newRow("missing bairro has no name")
            << "select count(*) from cliente_view where CLIENTE_CODIGO = 10 and bairro is null"
            << QVariant(1);
        // Street, number and neighbourhood, joined by ", ".
        QTest::newRow("address") << "select endereco from cliente_view where CLIENTE_CODIGO = 1"
                                 << QVariant("AVENIDA BRASIL, 1250, CENTRO");
        // The same address without the neighbourhood part.
        QTest::newRow("address without bairro")
            << "select enderecoSemBairro from cliente_view where CLIENTE_CODIGO = 1"
            << QVariant("AVENIDA BRASIL, 1250");
        // concat gives null if any part is null, so this row also proves that all four inspector
        // values are filled.
        QTest::newRow("establishment inspector rank")
            << "select concat(vistoriadorGraduacao, ' ', vistoriadorGuerra, ' ', GRADUACAO_DESCRICAO, ' ', "
               "visotriadorrg) from cliente_view where CLIENTE_CODIGO = 1"
            << QVariant("2º SGT SOUZA SEGUNDO SARGENTO 1002");
        // The service's own address, or the establishment's when it has none.
        QTest::newRow("service address") << "select endereco from servico_vw where SERVICO_CODIGO = 4"
                                         << QVariant("RUA DA INDUSTRIA, S/N, QD 12, LT 4, SETOR INDUSTRIAL");
        // Service 10 has no address of its own, so the establishment's address is used.
        QTest::newRow("service address falls back")
            << "select endereco from servico_vw where SERVICO_CODIGO = 10"
            << QVariant("RUA DOS MECANICOS, 17, VILA NOVA");
        // The service's status and the establishment's situation, from separate joins.
        QTest::newRow("service status and establishment situation")
            << "select concat(situacao, ' / ', situacaoEmpresa) from servico_vw where SERVICO_CODIGO = 7"
            << QVariant("COMISSAO TECNICA / MEI");
        // The inspector's code, name, rank abbreviation and registration, joined with spaces.
        QTest::newRow("service inspector") << "select concat(codVistoriador, ' ', vistoriadorGuerra, ' ', "
                                              "vistoriadorGraduacao, ' ', visotriadorrg) "
                                              "from servico_vw where SERVICO_CODIGO = 1"
                                           << QVariant("2 SOUZA 2º SGT 1002");
        // The orphan service 16 is kept, with the missing establishment and status as nulls.
        QTest::newRow("orphan service")
            << "select count(*) from servico_vw where SERVICO_CODIGO = 16 and "
               "codCliente = 999 and CLIENTE_RAZAO_SOCIAL is null and situacao is null"
            << QVariant(1);
        // The boleto's short address form, with " - " before the neighbourhood.
        QTest::newRow("boleto address")
            << "select endereco2 from servico_boleto_vw where idServicoBoleto = 10"
            << QVariant("R DAS FLORES, 12 - SETOR AEROPORTO");
        // Values from the service and from the establishment, reached through the boleto.
        QTest::newRow("boleto service and establishment")
            << "select concat(codCliente, ' ', siapi, ' ', area, ' ', fantasia, ' ', cep, ' ', "
               "vistoriadorGuerra) "
               "from servico_boleto_vw where idServicoBoleto = 7"
            << QVariant("8 ANAL. PROJ 95,50 DROGARIA VIDA 99990100 SOUZA");
        // The requirement's code, with the establishment's name, CNPJ and city.
        QTest::newRow("requirement")
            << "select concat(codigo, ' ', razao, ' ', cnpj, ' ', cidade) from exisgencia_vw "
               "where idServicoExisgencia = 7"
            << QVariant("09 OFICINA MECANICA PISTAO LTDA ME 77888999000181 SAO BENTO DO QUARTZO");
        // The rank description that usuario_vw joins in.
        QTest::newRow("inspector rank")
            << "select GRADUACAO_DESCRICAO from usuario_vw where USUARIO_CODIGO = 1" << QVariant("CAPITAO");
    }

    // Runs one statement from viewValues_data and compares its single value as text.
    void viewValues()
    {
        // Filled from viewValues_data for this row.
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        // Compared as text, so the int 99 matches a bigint column and the count 1 matches "1". An
        // invalid result becomes an empty text and fails.
        QCOMPARE(scalar(sql).toString(), expected.toString());
    }

    // Every search statement the windows build, with each criterion line
    // alone and all of them together.
    void searches_data()
    {
        // The same three columns as selects_data, which lets selects() reuse searches().
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("expected");
        // One row per expanded case. For example, the establishment search alone contributes 10
        // rows.
        for (const Search &s : searchCases())
            for (const Case &c : expand(s))
                QTest::newRow(qPrintable(c.name)) << c.sql << c.params << c.expected;
    }

    // Runs one expanded search statement, without a transaction, since these statements only read.
    void searches()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(int, expected);
        // Runs on the demonstration database.
        QSqlQuery q(db());
        QString error;
        // Counts rows as run() reads them, so for searches with a limit the count is at most the
        // limit.
        const int rows = run(q, sql, params, &error);
        // On failure, the message shows the server's text and the statement that was built.
        QVERIFY2(rows >= 0, qPrintable(error + QStringLiteral("\n") + sql));
        // Combined cases and uncounted criteria carry -1 and are only required to run.
        if (expected >= 0)
            QCOMPARE(rows, expected);
    }

    void selects_data()
    {
        // Column names and types must match searches_data exactly, because selects() fetches them
        // through searches().
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("expected");
        // One row per single statement. The names come from the list as written.
        for (const Case &c : selectCases())
            QTest::newRow(qPrintable(c.name)) << c.sql << c.params << c.expected;
    }

    // The same check as searches: the statement must run, and the count must match when it is
    // given.
    void selects() { searches(); }

    // Updates, inserts and deletes, each rolled back.
    void writes_data()
    {
        // The same columns as the read-only rows, filled from writeCases().
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("expected");
        // One row per write statement.
        for (const Case &c : writeCases())
            QTest::newRow(qPrintable(c.name)) << c.sql << c.params << c.expected;
    }

    // Each write runs in a transaction of its own, so every row starts from the demonstration
    // data. For example, "remove bairro" deletes bairro 1, and "update bairro" still finds bairro
    // 7.
    void writes()
    {
        // Filled from writes_data for this row.
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(int, expected);
        QSqlDatabase d = db();
        // If the transaction cannot begin, the write is never run, so the demonstration data stays
        // unchanged.
        QVERIFY(d.transaction());
        QString error;
        // Set inside the block below.
        int rows = 0;
        {
            QSqlQuery q(d);
            // The changed-row count, or -1 with the server's message in error.
            rows = run(q, sql, params, &error);
        }
        // The rollback comes before the checks, because a failed check returns from the function
        // at once and would otherwise leave the transaction open for the next row.
        QVERIFY(d.rollback());
        // Shows the server's message and the statement when the write did not run.
        QVERIFY2(rows >= 0, qPrintable(error + QStringLiteral("\n") + sql));
        // Always compared. writeCases gives a count for every row.
        QCOMPARE(rows, expected);
    }

    // The typical searches, on a database of some tens of thousands of rows,
    // never read a big table whole.
    void plans_data()
    {
        // Row data for plans(): the statement and whether its driving table may be read whole.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("scan");
        // One row per Plan, named after the search.
        for (const Plan &c : planCases())
            QTest::newRow(qPrintable(c.name)) << c.sql << c.scan;
    }

    // Reads the server's EXPLAIN output for one statement on the big database, one row per table
    // it reads, in reading order.
    void plans()
    {
        QFETCH(QString, sql);
        QFETCH(bool, scan);
        // The big database, so the server chooses its plans with realistic row counts.
        QSqlQuery q(QSqlDatabase::database(kPlanConn));
        // "fee by cnpj" already starts with "explain", so it is used as written. Every other
        // statement gets the prefix.
        const QString explain
            = sql.startsWith(QLatin1String("explain")) ? sql : QStringLiteral("explain ") + sql;
        // A statement the server rejects fails here, with its message.
        QVERIFY2(q.exec(explain), qPrintable(q.lastError().text()));
        // Table names as they appear in the plan's table column. The short names and the full
        // table names are all checked.
        const QStringList big {
            "c", "s", "sb", "se", "cliente", "servico", "servico_boleto", "servico_exisgencia"};
        // The readable plan so far, "table:type" per row, shown in the failure message.
        QStringList plan;
        while (q.next()) {
            // Read by column name from the EXPLAIN row.
            const QString table = q.record().value(QStringLiteral("table")).toString();
            // "ALL" reads every row, and "index" reads a whole index. Both count as reading a
            // table whole.
            const QString type = q.record().value(QStringLiteral("type")).toString();
            // The first row of the plan is the table the search starts from.
            const bool driving = plan.isEmpty();
            // Appended after driving is computed, so the first row is the only one that sees an
            // empty list.
            plan << table + QLatin1Char(':') + type;
            // Only a search with scan set may read its first table whole. Every later big table,
            // and every big table in other searches, must be reached by key.
            if (big.contains(table) && !(scan && driving))
                QVERIFY2(
                    type != QLatin1String("ALL") && type != QLatin1String("index"),
                    qPrintable(QStringLiteral("reads %1 whole: %2").arg(table, plan.join(QLatin1Char(' ')))));
        }
        // An empty plan means EXPLAIN returned no rows, which would make the loop above check
        // nothing.
        QVERIFY(!plan.isEmpty());
    }
};

// Test main with a QCoreApplication and no GUI. It runs the slots above in declaration order, with
// initTestCase first and cleanupTestCase last.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
