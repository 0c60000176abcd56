#pragma once

#include "db/query.h"

#include "forms/janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmConfUsuario;
}

// "Configuração do Sistema": permission flags and passwords of the active
// users, and the UFIR value of the configuration row.
class TfrmConfUsuario : public Janela
{
    Q_OBJECT

public:
    explicit TfrmConfUsuario(QWidget *parent = nullptr);
    ~TfrmConfUsuario() override;

    Query zqUsuarios;

    void FormShow();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnRemoverClick();
    void btnSalvarClick();
    void btnConfirmarUfirClick();
    void cbUsuarioChange(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

private:
    void ligarLista();
    void ligarCampos();
    void ligarBotoes();
    void atualizarBotoes();

    const std::unique_ptr<Ui::TfrmConfUsuario> m_ui;
};
