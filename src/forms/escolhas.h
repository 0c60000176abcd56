#pragma once

#include <QString>

class QComboBox;
class Query;

// The choice lists of the search criteria: each list's statement, the field
// the drop-down shows and, for the lists that keep one, the key each entry
// carries. Every window that offers one of these lists takes it from here.
namespace Escolhas {

struct Lista
{
    QString sql;
    // The field shown in the drop-down.
    QString campo;
    // The field kept as each entry's data (none when empty).
    QString chave = {};
};

inline const Lista kCidades {QStringLiteral("select distinct(cidade) from cliente_view  order by cidade"),
                             QStringLiteral("cidade")};
inline const Lista kBairros {QStringLiteral("select distinct(bairro) from cliente_view  order by bairro"),
                             QStringLiteral("bairro")};
inline const Lista kVistoriadores {QStringLiteral("select * from usuario_vw\norder by USUARIO_GUERRA"),
                                   QStringLiteral("USUARIO_GUERRA"), QStringLiteral("USUARIO_CODIGO")};
// The statuses of an inspection.
inline const Lista kSituacoes {QStringLiteral("select * from situacao\norder by SITUACAO_DESCRICAO"),
                               QStringLiteral("SITUACAO_DESCRICAO")};
inline const Lista kAtividades {QStringLiteral("select * from atividade\norder by ATIVID_DESCRICAO"),
                                QStringLiteral("ATIVID_DESCRICAO")};

// A blank entry, then "1" to "12".
void meses(QComboBox *combo);
// Two-digit years from `primeiro` to the current year by the program's clock;
// the current year is chosen.
void anosDoisDigitos(QComboBox *combo, int primeiro);

// Puts the list's statement on `query` (closed until the list is read).
void preparar(Query &query, const Lista &lista);
// Reads `lista` on `query` in the background and puts the texts of its field
// into the combo when they are in (no entry chosen; "Buscando..."
// meanwhile); empty texts are left out.
void carregar(QComboBox *combo, Query *query, const Lista &lista);
// The same for a statement already on `choices` (built by the window): the
// texts of its first column.
void carregar(QComboBox *combo, Query *choices);
// Reads `lista` on `query` at once and puts its texts into the combo, with
// the key (when the list has one) as each entry's data; no entry chosen.
// For the short lists (statuses, inspectors).
void preencher(QComboBox *combo, Query &query, const Lista &lista);
void preencher(QComboBox *combo, Query &lista, const QString &textField, const QString &keyField = {});
// Closes `choices` and empties the combo.
void fechar(QComboBox *combo, Query *choices);
// A list that is there only while its criterion is ticked: read in the
// background when `marcado`, closed and emptied otherwise.
void conforme(bool marcado, QComboBox *combo, Query *query, const Lista &lista);

} // namespace Escolhas
