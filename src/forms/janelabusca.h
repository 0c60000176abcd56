#pragma once

#include "forms/criterios.h"
#include "forms/janela.h"

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class Query;
class QueryModel;
class SearchList;

// A search window: one list (a query read in the background, its grid and
// its row-count label), criteria that shape the searches, and the habits
// every search window shares:
// - a search closes the list and builds its statement anew (novaBusca());
//   a newer search supersedes one still running;
// - typing in a search box searches after a pause, from a minimum
//   number of characters;
// - a change of a criterion closes the list, and the operator searches again;
// - ticking a criterion enables its value control (and, for most criteria,
//   closes the list);
// - the arrow keys move the list wherever the focus is, and Enter never
//   closes the window.
//
//     montarLista(zqLista, m_ui->dbGrid, modelo, m_ui->lbTotal);
//     aoMarcar(ckSituacao, cmbSituacao, AoMarcar::FechaLista);
//     periodoAoMarcar(ckDataServico, data1, data2);
//     fechamAoMudar(cmbSituacao, editQuantidade);
//     buscaAoDigitar(edtBusca, 4, [this](const QString &t) { buscarPorTexto(t); });
//     ...
//     novaBusca(C::kBuscar).criterios(m_criterios).linha(C::kOrdem)
//         .limite(editQuantidade, C::kLimite).buscar();
class JanelaBusca : public Janela
{
    Q_OBJECT

public:
    explicit JanelaBusca(QWidget *parent = nullptr);

    SearchList *lista() const { return m_lista; }
    // The row-count label's text.
    QString total() const;

protected:
    // Whether ticking a criterion closes the list too.
    enum class AoMarcar { FechaLista, MantemLista };

    // The window's list, once, in the constructor, after every button is in
    // place: `modelo` shown in `grade`, the count in `total`; the arrow keys
    // move it (only while `setasAtivas` says so, when given).
    void montarLista(Query &query, QTableView *grade, QueryModel *modelo, QLabel *total,
                     std::function<bool()> setasAtivas = {});
    Query &consulta() const { return *m_query; }
    // True while the list is open and holds rows.
    bool temLinhas() const;
    // For an action on the selected row: a search still running ends first;
    // true when the list holds rows, otherwise `mensagem` is shown.
    bool exigeLinha(const QString &mensagem);

    // Starts a search of the list from `base` (see Busca).
    Busca novaBusca(const QString &base);
    // The list closes; the operator searches again.
    void fecharLista();
    // Typing in `box` searches after a pause: the list closes, and `busca`
    // runs when the text has at least `minimo` characters.
    void buscaAoDigitar(QLineEdit *box, int minimo, std::function<void(const QString &)> busca);
    // What `busca` of buscaAoDigitar() does at once with `texto` (an opener
    // that fills the box).
    void buscarTexto(QLineEdit *box, const QString &texto);

    // Ticking `check` enables `valor` (none when null), closes the list if
    // asked, then runs `depois` with the new state (a list read, the focus).
    void aoMarcar(QCheckBox *check, QWidget *valor, AoMarcar fechar,
                  std::function<void(bool marcado)> depois = {});
    // The date criterion: ticking enables both boxes and closes the list;
    // ticked, they start at today's date and the first takes the focus.
    // Changing a date closes the list.
    void periodoAoMarcar(QCheckBox *check, QDateEdit *de, QDateEdit *ate);

    // A change of any of these controls closes the list: a choice picked, a
    // box edited by the operator, a button clicked, a date changed.
    template<typename... Controles> void fechamAoMudar(Controles *...controles)
    {
        (fechaAoMudar(controles), ...);
    }
    void fechaAoMudar(QComboBox *combo);
    void fechaAoMudar(QLineEdit *box);
    void fechaAoMudar(QAbstractButton *button);
    void fechaAoMudar(QDateEdit *box);

private:
    struct Digitacao
    {
        int minimo;
        std::function<void(const QString &)> busca;
    };
    void digitado(const Digitacao &d, const QString &texto);

    Query *m_query = nullptr;
    SearchList *m_lista = nullptr;
    QLabel *m_total = nullptr;
    std::vector<std::pair<QLineEdit *, Digitacao>> m_digitacoes;
};
