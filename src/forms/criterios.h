#pragma once

#include "db/linhasql.h"
#include "forms/escolhas.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class Query;

// The criteria of a search window, one line each: the control that turns the
// line on (a check box, or a condition on a value control), the statement
// line and the values of its parameters. The window lists its criteria once,
// in the statement's order, and a search applies them between its base line
// and its ordering line (see Busca below):
//
//     m_criterios.marcado(ckSituacao, ConsultaEmpresa::kSituacao, Criterios::texto(cbSituacao))
//                .periodo(ckDataServico, data1, data2, C::kData, C::kDataFim)
//                .preenchido(edtSiapi, ConsultaEmpresa::kSiapi, Criterios::contendo(edtSiapi));
class Criterios
{
public:
    using Valor = std::function<QVariant()>;
    using Condicao = std::function<bool()>;

    // The line while the check box is ticked.
    Criterios &marcado(QCheckBox *check, const LinhaSql &linha, Valor valor = {});
    // The line while the check box is ticked and the combo shows a choice.
    Criterios &marcadoComEscolha(QCheckBox *check, QComboBox *combo, const LinhaSql &linha, Valor valor);
    // The line while the box is not empty.
    Criterios &preenchido(QLineEdit *box, const LinhaSql &linha, Valor valor);
    // The line while the condition holds.
    Criterios &quando(Condicao condicao, const LinhaSql &linha, Valor valor = {});
    // A date range while the check box is ticked: `linha` binds its own
    // parameter to the start of the first day and `paramFim` to the end of
    // the last day (see periodo() below).
    Criterios &periodo(QCheckBox *check, const QDateEdit *de, const QDateEdit *ate, const LinhaSql &linha,
                       const QString &paramFim);

    // Adds the lines that are on, in order, and sets their parameters.
    void aplicar(Query &query) const;

    // Values read from the controls at the moment of the search.
    static Valor texto(const QComboBox *combo);
    static Valor texto(const QLineEdit *box);
    static Valor inteiro(const QComboBox *combo);
    // "%" + the box's text + "%".
    static Valor contendo(const QLineEdit *box);

    // The quantity box: the limit line when it is not empty.
    static void limite(Query &query, const QLineEdit *quantidade, const LinhaSql &linha);
    static QString contendo(const QString &text);
    // The whole days from `de` to `ate`: 00:00 of the first, 23:59:59.999 of
    // the last, so that a column holding date and time takes in every moment
    // of the last day (and a column of dates compares alike).
    static std::pair<QDateTime, QDateTime> periodo(QDate de, QDate ate);

private:
    struct Linha
    {
        Condicao ligada;
        QString texto;
        std::vector<std::pair<QString, Valor>> params;
    };
    std::vector<Linha> m_linhas;
};

// The search sequence every search window follows: the list is closed (a
// search still running is superseded and its rows never shown), its
// statement starts again from the base line without parameters, then the
// base's parameters, the criteria, the ordering and the limit, and the
// search runs in the background:
//
//     Busca(zqLista, C::kBuscar).criterios(m_criterios).linha(C::kOrdem)
//         .limite(editQuantidade, C::kLimite).buscar();
class Busca
{
public:
    Busca(Query &query, const QString &base);

    Busca &param(const QString &nome, const QVariant &valor);
    Busca &criterios(const Criterios &criterios);
    // A fixed line: the ordering, a fixed limit.
    Busca &linha(const QString &texto);
    // The limit line while the quantity box is not empty.
    Busca &limite(const QLineEdit *quantidade, const LinhaSql &linha);
    // Runs the statement in the background (Query::search).
    void buscar();

private:
    Query &m_query;
};
