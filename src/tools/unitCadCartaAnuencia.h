#pragma once

#include "db/query.h"
#include "forms/janela.h"
#include "tools/cartaanuencia.h"

#include <QDate>
#include <QVariantMap>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmCadCartaAnuencia;
}

// "Cata de Anuencia": the letter of consent for an establishment with a fee
// boleto. The letter is a new certificado_tv record that only serves the
// look-ups and the print: nothing is stored, and the record is dropped when
// the window closes. Earlier records of the same CNPJ/CPF, or the
// establishment, fill the names, address and activity.
class TfrmCadCartaAnuencia : public Janela
{
    Q_OBJECT

public:
    explicit TfrmCadCartaAnuencia(QWidget *parent = nullptr);
    ~TfrmCadCartaAnuencia() override;

    Query zqCadCertificado;

    // Opened by name (Navegacao::kCartaAnuencia): empty, or with a new
    // letter for the boleto handed over.
    static void abrir(QWidget *opener, const QVariantMap &dados);
    // A letter for a boleto (the boleto list's "Carta Anuencia").
    void novaDoBoleto(const QString &cnpjCpf, const QString &numTitulo, const QString &valorTitulo,
                      const QDate &vencimento);
    bool emAndamento() const { return zqCadCertificado.isEditing(); }

    void BitBtn3Click();
    void editCnpjCpfChange();
    void editRazaoSocialEnter();
    void editEnderecoEnter();
    void editNomeFantasiaEnter();
    void BitBtn4Click();
    void dbBairroEnter();
    void dbBairroKeyPress();
    void editAtividadeKeyPress();
    void BitBtn9Click();
    void BitBtn2Click();

protected:
    void FormClose() override;

private:
    void montarRegistro();
    void ligarConsultas();
    void ligarSinais();
    void estado();
    void preencherDaEmpresa(QLineEdit *box);
    void escrever(const QString &field, const QString &value);

    const std::unique_ptr<Ui::TfrmCadCartaAnuencia> m_ui;
    // The establishment found last by the look-up (none when none).
    std::optional<CartaAnuencia::Textos> m_empresa;
};
