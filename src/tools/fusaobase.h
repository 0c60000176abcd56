#pragma once

#include "db/query.h"
#include "forms/janela.h"
#include "ui/querymodel.h"

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class SearchList;

namespace Ui {
class FusaoBase;
}

// The merge tools' window: on the left the record that goes (a search box and
// its list), on the right, under "CADASTRO QUE RECEBERÁ OS DADOS", the record
// that stays; the current row of each list is the chosen record. "Alterar"
// moves the references from one to the other (each tool says how), "Fechar"
// closes. Some tools also list the duplicated numbers. The lists search in
// the background as the boxes are typed; closing empties the boxes and closes
// the lists. The four tools share one form, fusaobase.ui; the parts a tool
// has not (the left side, the duplicated numbers) are removed from it.
class FusaoBase : public Janela
{
    Q_OBJECT

public:
    static inline const QString kDefinaDois = QStringLiteral("É necessário definir os dois cadastros!");
    static inline const QString kExportar
        = QStringLiteral("Deseja mesmo exportar todos as informaçoes relativas do anterior para o segundo?");
    static inline const QString kAtualizado = QStringLiteral("Cadastro atualizado com sucesso!");
    static inline const QString kExcluir
        = QStringLiteral("Deseja mesmo excluir o cadastro que teve os dados exportados?");
    // Both sides naming one record: the merge would point everything at the
    // record it then offers to delete.
    static inline const QString kMesmoCadastro
        = QStringLiteral("Os dois lados mostram o mesmo cadastro. Escolha cadastros diferentes.");

    // The record that goes, the record that stays, the duplicated numbers,
    // and the tool's own statement query.
    Query zqAnterior;
    Query zqFicara;
    Query zqRepetidos;
    Query zqExecuta;

    void edtNome01Change(const QString &text);
    void edit_nome_ficaraChange(const QString &text);
    void edit_nome_ficaraEnter();
    virtual void BitBtn1Click() = 0;
    void BitBtn5Click();
    virtual void DBGrid1CellClick() { }

    ~FusaoBase() override;

    SearchList *listaAnterior() const { return m_anterior; }
    SearchList *listaFicara() const { return m_ficara; }

protected:
    enum class Copia { Nenhuma, Sempre, SeVazia };
    struct Config
    {
        QString objectName;
        QString titulo;
        // objectName of the left box; empty when the tool has no left side.
        QString caixaAnterior;
        // Both lists' statement, with :nome the "%text%" pattern.
        QStringList busca;
        std::vector<QueryModel::Column> colunasAnterior;
        std::vector<QueryModel::Column> colunasFicara;
        // The right list moves to its last row once it is in.
        bool ficaraNaUltima = false;
        // Entering the right box copies the left box's text into it.
        Copia copiaAoEntrar = Copia::Nenhuma;
        // The duplicated numbers' statement and columns (none when empty).
        QStringList repetidos;
        std::vector<QueryModel::Column> colunasRepetidos;
    };

    FusaoBase(const Config &config, QWidget *parent);

    void FormActivate() override;
    void FormClose() override;

    // The key text of a list's current row (empty without a row).
    static QString chave(const Query &lista, const QString &field);
    // Runs one of the tool's statements with its parameters (:bf the record
    // that stays, :bs the one that goes).
    void executar(const QStringList &linhas, const QVariantMap &params);
    // The merge of two records by their codes: `mover` points what refers to
    // the one that goes (:bs) at the one that stays (:bf), the operator is
    // told, and the deletion of the one that goes (`excluir`, :bs) is
    // offered. True when it was deleted.
    bool fundir(const QStringList &mover, const QStringList &excluir, int sai, int fica);
    // Reads a list again with its box's text and waits for the rows.
    void refrescar(QLineEdit *box);
    // Reopens the duplicated numbers and waits for them.
    void reabrirRepetidos();
    // The first duplicated number, or an empty text.
    QString primeiroRepetido(const QString &field) const;
    // The left list moves to its last row once its next search is in.
    void anteriorNaUltima() { m_anteriorNaUltima = true; }
    // The checks before a merge: both records chosen ("É necessário definir
    // os dois cadastros!") and different; then the export question.
    enum class Resposta { Recusado, Nao, Sim };
    Resposta perguntarExportar(const QString &sai, const QString &fica);

    QLineEdit *edtNome01 = nullptr;
    QLineEdit *edit_nome_ficara = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn5 = nullptr;

private:
    void montarAnterior();
    void montarFicara();
    void montarRepetidos();
    SearchList *montarBusca(QLineEdit *box, QTableView *grade, Query &lista,
                            std::vector<QueryModel::Column> colunas, bool &naUltima,
                            void (FusaoBase::*aoDigitar)(const QString &));
    void buscar(Query &lista, const QString &text);

    const std::unique_ptr<Ui::FusaoBase> m_ui;
    Config m_config;
    SearchList *m_anterior = nullptr;
    SearchList *m_ficara = nullptr;
    SearchList *m_repetidos = nullptr;
    bool m_ficaraNaUltima = false;
    bool m_anteriorNaUltima = false;
};
