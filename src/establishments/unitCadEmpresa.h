#pragma once

#include "db/query.h"

#include "forms/conferenciaempresa.h"
#include "forms/janela.h"

#include <QVector>

#include <memory>

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmCadEmpresa;
}

// "Cadastro de Contribuinte": creates, edits and removes one establishment
// (`cliente`). Always opened modally with its row already in edit or insert
// mode by one of the preparations below; closes itself after a confirmation
// or a removal. Neighbourhood, street and activity are picked in the lookup
// dialogs (caller tag "editCli"), never typed.
class TfrmCadEmpresa : public Janela
{
    Q_OBJECT

public:
    explicit TfrmCadEmpresa(QWidget *parent = nullptr);
    ~TfrmCadEmpresa() override;

    // The establishment being edited.
    Query zqContribuinte;
    // The neighbourhood and the activity loaded in the window; their numbers
    // go into the row only on confirmation.
    Query zqBairro;
    Query zqAtividade;
    // Cities for "Municipio".
    Query zqCidade;

    // ---- ways of being opened ------------------------------------------
    // The row with this number, its neighbourhood preselected by name.
    void editarPorCodigo(int codigo, const QString &bairro);
    // The (first) row with this CNPJ/CPF, its neighbourhood preselected by name.
    void editarPorCnpj(const QString &cnpjCpf, const QString &bairro);
    // A new row.
    void novo();
    // A new row with names and number taken from the city hall's list.
    void novoDaPrefeitura(const QString &razao, const QString &cnpjCpf, const QString &fantasia);

    // ---- handlers ---------------------------------------------------------
    void btnConfirmarClick();
    void btnNovoCadastroClick();
    void btnRemoverClick();
    void btnCancelarClick();
    void edtCepExit();
    void edtRazaoSocialExit();
    void edtRuaKeyPress();
    void edtBairroKeyPress();
    void edtAtividadeKeyPress();

protected:
private:
    void prepararCaixas();
    void ligarCampos();
    void ligarSinais();
    void editar(const QString &linhaCliente, const QVariant &chave, const QString &bairro);
    void carregarCidades();
    void iniciarNovo();
    void marcarInicio();
    bool alterado() const;
    [[noreturn]] void recusar(const ConferenciaEmpresa::Recusa &recusa);
    QWidget *caixaDo(ConferenciaEmpresa::Campo campo) const;

    const std::unique_ptr<Ui::TfrmCadEmpresa> m_ui;
    QVector<QString> m_inicio;
    // The neighbourhood box was last set by the lookup.
    bool m_bairroDoLookup = false;
};
