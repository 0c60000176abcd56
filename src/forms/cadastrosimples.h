#pragma once

#include "db/query.h"
#include "forms/janela.h"

#include <memory>

class QFormLayout;
class QLineEdit;
class QueryModel;

namespace Ui {
class CadastroSimples;
}

// The pattern of the small register windows (neighbourhoods, activities): a
// list of every row ("Lista", one column "Nome"), one edit group showing the
// current row, the buttons "&Novo", "&Salvar", "&Cancelar", "&Editar",
// "E&xcluir", "<<<" and ">>>", the duplicate-name rule on new rows and the
// close guard of Janela. The layout is the form cadastrosimples.ui; a
// register adds its fields after the name (campos()).
class CadastroSimples : public Janela
{
    Q_OBJECT

public:
    ~CadastroSimples() override;

    // The register's rows.
    Query zqLista;
    // Looks for a row with the typed name before a new row is saved.
    Query zqRepetido;

    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnEditarClick();
    void btnExcluirClick();
    void btnAnteriorClick();
    void btnProximoClick();
    void FormActivate() override;

protected:
    struct Config
    {
        QString objectName; // of the window
        QString caption;
        QString listaName; // objectName of the list query
        QString tabela; // "bairros"
        QString campoNome; // "BAI_NO"
        QString grupo; // caption of the edit group
        // Activation opens the list when it is closed, or also when it is
        // empty (the activity register, whose list may come prepared).
        bool reabrirVazia = false;
    };

    CadastroSimples(const Config &config, QWidget *parent);

    // The edit group's form, where a register adds its fields after the name.
    QFormLayout *campos() const;
    QLineEdit *edtNome = nullptr;
    // Nothing typed that could be saved.
    virtual bool semDados() const;
    // Puts the register's usual list statement back.
    void listaPadrao();

    void FormClose() override;

private:
    void ligarSinais();
    void atualizarModo();
    void abrirSeFechada();

    const std::unique_ptr<Ui::CadastroSimples> m_ui;
    Config m_config;
    QueryModel *m_model = nullptr;
};
