#include "establishments/unitLocalizaRua.h"

#include "shell/navegacao.h"
#include "ui/guard.h"
#include "ui/querymodel.h"

#include <QLineEdit>
#include <QPushButton>

TfrmLocalizaRua::TfrmLocalizaRua(QWidget *parent)
    : LocalizaBase({QStringLiteral("frmLocalizaRua"), QStringLiteral("Ruas /Avenidas"),
                    QStringLiteral("zqRua"), QStringLiteral("editDef"), CallerTag::kEditDef, Lookup::Rua},
                   parent)
{
    model()->setColumns({{QStringLiteral("CLIENTE_RUA"), QStringLiteral("Descricao")}});
    btnIncluir = botaoExtra(QStringLiteral("Inscluir esta"), QStringLiteral("btnIncluir"));
    // Opens the street merge tool with the search text.
    btnExpRepetidas = botaoExtra(QStringLiteral("Exp Repetidas"), QStringLiteral("btnExpRepetidas"));
    btnExpRepetidas->setEnabled(Navegacao::disponivel(Navegacao::kExpRua));
    onSignal(btnIncluir, &QPushButton::clicked, this, &TfrmLocalizaRua::btnIncluirClick);
    onSignal(btnExpRepetidas, &QPushButton::clicked, this, &TfrmLocalizaRua::btnExpRepetidasClick);
}

// The merge tool with the search text as the street that goes; the list is
// read again afterwards.
void TfrmLocalizaRua::btnExpRepetidasClick()
{
    Navegacao::abrir(Navegacao::kExpRua, this, {{Navegacao::kBusca, edtBusca->text()}});
    releitura();
}

QStringList TfrmLocalizaRua::linhasBusca() const
{
    return {QStringLiteral("select DISTINCT(CLIENTE_RUA) from cliente where CLIENTE_RUA like :nome"),
            QStringLiteral("order by CLIENTE_RUA")};
}

Escolha TfrmLocalizaRua::escolha() const
{
    Escolha e;
    if (zqLista.isActive() && zqLista.recNo() >= 0) {
        e.temLinha = true;
        // The list's one column, whatever name the server gives it.
        e.texto = zqLista.value(zqLista.recNo(), 0).toString();
    }
    return e;
}

void TfrmLocalizaRua::confirmar()
{
    const Escolha e = escolha();
    if (e.temLinha)
        setBuscaSemPesquisar(e.texto);
    accept();
}

// The typed street goes to the opener (for the tags that take a street) and
// nothing else is written back.
void TfrmLocalizaRua::btnIncluirClick()
{
    Escolha digitada;
    digitada.temLinha = true;
    digitada.texto = edtBusca->text();
    escreverDeVolta(digitada);
    accept();
}
