/*
 * The activity registration form, built on CadastroSimples over the atividade table. It adds a
 * risk-group box and a "Cidade Segura?" check box, both bound to fields of zqLista.
 * editarAtividade opens a single activity for editing. semDados tells whether the current row has
 * neither a description nor a risk group.
 */
#include "establishments/unitCadAtividade.h"

#include "ui/fieldlink.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TfrmCadAtividade::TfrmCadAtividade(QWidget *parent)
    : CadastroSimples({QStringLiteral("frmCadAtividade"), QStringLiteral("Atividade"),
                       QStringLiteral("zqAtividade"), QStringLiteral("atividade"),
                       QStringLiteral("ATIVID_DESCRICAO"), QStringLiteral("Atividade"), true},
                      parent)
{
    edtNome->setMaxLength(200);
    montarRisco();
    ckCidadeSegura = new QCheckBox(QStringLiteral("Cidade Segura?"), this);
    ckCidadeSegura->setObjectName(QStringLiteral("ckCidadeSegura"));
    Bind::checkBox(ckCidadeSegura, &zqLista, QStringLiteral("cidadeSegura"));
    // An empty label puts the check box in the field column of the form's layout.
    campos()->addRow(QString(), ckCidadeSegura);
}

// The risk group: one of the four offered, or typed. Its caption is the
// box's buddy.
void TfrmCadAtividade::montarRisco()
{
    cbRisco = new QComboBox(this);
    cbRisco->setObjectName(QStringLiteral("cbRisco"));
    // Editable with NoInsert means typed values are kept in the field without ever joining the
    // four offered items.
    cbRisco->setEditable(true);
    cbRisco->setInsertPolicy(QComboBox::NoInsert);
    cbRisco->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The pattern allows nothing typed at all, or up to nine digits.
    cbRisco->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), cbRisco));
    Bind::lineEdit(cbRisco->lineEdit(), &zqLista, QStringLiteral("RISCO_CODIGO"));
    // The combo also "activates" its text when it loses the focus (after a
    // save by Alt+S, say): only a different value starts an edit.
    onSignal(cbRisco, &QComboBox::textActivated, this, [this](const QString &text) {
        // A row not being edited starts an edit only when the text differs from the stored value.
        // For example, focus leaving the box with "3" on a row already holding 3 changes nothing.
        if (!zqLista.isActive()
            || (!zqLista.isEditing() && !zqLista.differs(QStringLiteral("RISCO_CODIGO"), text)))
            return;
        // The value is written only after edit() has put the row into edit mode.
        if (!zqLista.isEditing())
            zqLista.edit();
        zqLista.setValue(QStringLiteral("RISCO_CODIGO"), text);
    });
    campos()->addRow(QStringLiteral("Risco:"), cbRisco);
}

void TfrmCadAtividade::editarAtividade(qlonglong idAt)
{
    zqLista.clearSql();
    zqLista.addSql(QStringLiteral("select * from atividade where ATIVID_CODIGO = :idAt"));
    zqLista.setParam(QStringLiteral("idAt"), idAt);
    // The query is replaced by one that selects only the given activity, and that row is put
    // straight into edit mode.
    zqLista.open();
    zqLista.edit();
}

bool TfrmCadAtividade::semDados() const
{
    // A row counts as empty only when both fields are blank: the description is empty and the risk
    // group is null.
    return zqLista.text(QStringLiteral("ATIVID_DESCRICAO")).isEmpty()
        && zqLista.isNull(QStringLiteral("RISCO_CODIGO"));
}
