/*
 * Looks up neighbourhoods by part of their name; escolha returns BAI_NU_SEQUENCIAL and BAI_NO. A
 * click narrows the list to the clicked neighbourhood by its number before accepting, so the
 * current row at write-back is that one. Confirming keeps the list as it is and puts the current
 * name in the search box without searching again. "..." opens the register and rereads the list
 * afterwards.
 */
#include "establishments/unitLocalizaBairros.h"

#include "establishments/unitCadBairro.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/querymodel.h"
#include "ui/searchlist.h"

#include <QPushButton>

TfrmLocalizaBairro::TfrmLocalizaBairro(QWidget *parent)
    : LocalizaBase({QStringLiteral("frmLocalizaBairro"), QStringLiteral("Bairros"),
                    QStringLiteral("zqBairro"), QStringLiteral("editDef"), CallerTag::kEditDef,
                    Lookup::Bairro},
                   parent)
{
    model()->setColumns({{QStringLiteral("BAI_NO"), QStringLiteral("Descricao")}});
    btnInserir = botaoExtra(QStringLiteral("..."), QStringLiteral("btnInserir"));
    btnInserir->setToolTip(QStringLiteral("Inserir Bairro"));
    onSignal(btnInserir, &QPushButton::clicked, this, &TfrmLocalizaBairro::btnInserirClick);
}

QStringList TfrmLocalizaBairro::linhasBusca() const
{
    return {QStringLiteral("select * from bairros where BAI_NO like :nome"),
            QStringLiteral("order by BAI_NO")};
}

Escolha TfrmLocalizaBairro::escolha() const
{
    return escolhaDe(QStringLiteral("BAI_NU_SEQUENCIAL"), QStringLiteral("BAI_NO"));
}

// Only the clicked neighbourhood remains in the list, and the dialog closes.
void TfrmLocalizaBairro::linhaClicada()
{
    if (zqLista.isActive() && !zqLista.isEmpty()) {
        // The number is read before the SQL changes. Reopening by number keeps two neighbourhoods
        // with the same name apart.
        const QVariant numero = zqLista.value(QStringLiteral("BAI_NU_SEQUENCIAL"));
        zqLista.clearSql();
        // The parameter keeps the name :nome but now holds the number.
        zqLista.addSql(QStringLiteral("select * from bairros where BAI_NU_SEQUENCIAL = :nome"));
        zqLista.setParam(QStringLiteral("nome"), numero);
        zqLista.open();
    }
    accept();
}

void TfrmLocalizaBairro::confirmar()
{
    // The list is settled before its current row is read.
    lista()->settle();
    if (zqLista.isActive() && zqLista.recNo() >= 0)
        setBuscaSemPesquisar(zqLista.text(QStringLiteral("BAI_NO")));
    // The dialog accepts even with no current row; the search box is then left unchanged.
    accept();
}

void TfrmLocalizaBairro::btnInserirClick()
{
    // The register opens modally, and the list is reread afterwards so a new neighbourhood
    // appears.
    execModal(new TfrmCadBairro(this));
    releitura();
}
