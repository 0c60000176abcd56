#pragma once

#include "db/linhasql.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class Query;

// The criteria of a search window, one line each: the control that turns the
// line on (a check box, or a condition on a value control), the statement
// line and the value of its parameter. The window lists its criteria once,
// in the statement's order, and applies them between its base line and its
// ordering line:
//
//     m_criterios.marcado(ckSituacao, ConsultaEmpresa::kSituacao, Criterios::texto(cbSituacao))
//                .preenchido(edtSiapi, ConsultaEmpresa::kSiapi, Criterios::contendo(edtSiapi));
//     ...
//     q.addSql(base); m_criterios.aplicar(q); q.addSql(ordem); Criterios::limite(q, edtQuantidade, kLimite);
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

private:
    struct Linha
    {
        Condicao ligada;
        LinhaSql linha;
        Valor valor;
    };
    std::vector<Linha> m_linhas;
};

// Choice lists of the criteria.
namespace Escolhas {
// A blank entry, then "1" to "12".
void meses(QComboBox *combo);
// Two-digit years from `primeiro` to the current year by the program's clock;
// the current year is chosen.
void anosDoisDigitos(QComboBox *combo, int primeiro);
// Reads `choices` in the background and puts the texts of its first column
// into the combo when they are in (no entry chosen; "Buscando..." meanwhile);
// empty texts are left out.
void carregar(QComboBox *combo, Query *choices);
// Reads `lista` again at once and puts the texts of `textField` into the
// combo, with `keyField` (when given) as each entry's data; no entry chosen.
// For the short lists (statuses, inspectors).
void preencher(QComboBox *combo, Query &lista, const QString &textField, const QString &keyField = {});
// Closes `choices` and empties the combo.
void fechar(QComboBox *combo, Query *choices);
} // namespace Escolhas
