/*
 * Looks up activities. LocalizaBase searches with linhasBusca, filling the parameter :nome, and
 * escolha hands the current activity's code and description back. Two extra buttons open the
 * activity register modally, either empty or on the current activity. The list is reread once the
 * register closes. After the write-back the list and the search box are emptied.
 */
#include "establishments/unitLocalizaAtividade.h"

#include "establishments/unitCadAtividade.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/querymodel.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

TfrmLocalizaAtividade::TfrmLocalizaAtividade(QWidget *parent)
    : LocalizaBase({QStringLiteral("frmLocalizaAtividade"), QStringLiteral("Buscar"),
                    QStringLiteral("zqAtividade"), QStringLiteral("editConf"), QString(), Lookup::Atividade},
                   parent)
{
    // Description and risk get 380 and 50 pixels; "Cidade Segura" has no width given.
    model()->setColumns({{QStringLiteral("ATIVID_DESCRICAO"), QStringLiteral("Atividade"), {}, 380},
                         {QStringLiteral("RISCO_CODIGO"), QStringLiteral("Risco"), {}, 50},
                         {QStringLiteral("cidadeSegura"), QStringLiteral("Cidade Segura")}});
    btnInserir = botaoExtra(QStringLiteral("..."), QStringLiteral("btnInserir"));
    btnInserir->setToolTip(QStringLiteral("Inserir Atividade"));
    btnEditar = botaoExtra(QStringLiteral("Editar"), QStringLiteral("btnEditar"));
    resize(640, 420);
    onSignal(btnInserir, &QPushButton::clicked, this, &TfrmLocalizaAtividade::btnInserirClick);
    onSignal(btnEditar, &QPushButton::clicked, this, &TfrmLocalizaAtividade::btnEditarClick);
}

QStringList TfrmLocalizaAtividade::linhasBusca() const
{
    return {QStringLiteral("select * from atividade where ATIVID_DESCRICAO like :nome"),
            QStringLiteral("order by ATIVID_DESCRICAO")};
}

Escolha TfrmLocalizaAtividade::escolha() const
{
    return escolhaDe(QStringLiteral("ATIVID_CODIGO"), QStringLiteral("ATIVID_DESCRICAO"));
}

bool TfrmLocalizaAtividade::event(QEvent *event)
{
    // The search box takes the focus every time the window is activated, and base handling still
    // runs afterwards.
    if (event->type() == QEvent::WindowActivate)
        edtBusca->setFocus();
    return LocalizaBase::event(event);
}

void TfrmLocalizaAtividade::depoisDeEscrever()
{
    zqLista.close();
    edtBusca->clear();
}

void TfrmLocalizaAtividade::btnInserirClick()
{
    execModal(new TfrmCadAtividade(this));
    // The reread makes an activity just inserted show up in the list.
    releitura();
}

// The register opens on the current activity, already in edit mode. Without
// a current activity there is nothing to edit.
void TfrmLocalizaAtividade::btnEditarClick()
{
    if (!zqLista.isActive() || zqLista.recNo() < 0)
        return;
    auto *cadastro = new TfrmCadAtividade(this);
    // editarAtividade runs before the register is shown, because the register needs to be in edit
    // mode on that activity before it opens.
    cadastro->editarAtividade(zqLista.int64Value(QStringLiteral("ATIVID_CODIGO")));
    execModal(cadastro);
    // The reread shows the description, risk and mark as the register left them.
    releitura();
}
