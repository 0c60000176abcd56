#include "forms/criterios.h"

#include "common/apperror.h"
#include "common/clock.h"
#include "db/query.h"
#include "ui/messageservice.h"
#include "ui/searchlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <memory>

Criterios &Criterios::marcado(QCheckBox *check, const LinhaSql &linha, Valor valor)
{
    QPointer<QCheckBox> ck(check);
    return quando([ck] { return ck && ck->isChecked(); }, linha, std::move(valor));
}

Criterios &Criterios::marcadoComEscolha(QCheckBox *check, QComboBox *combo, const LinhaSql &linha,
                                        Valor valor)
{
    QPointer<QCheckBox> ck(check);
    QPointer<QComboBox> cb(combo);
    return quando([ck, cb] { return ck && cb && ck->isChecked() && !cb->currentText().isEmpty(); }, linha,
                  std::move(valor));
}

Criterios &Criterios::preenchido(QLineEdit *box, const LinhaSql &linha, Valor valor)
{
    QPointer<QLineEdit> b(box);
    return quando([b] { return b && !b->text().isEmpty(); }, linha, std::move(valor));
}

Criterios &Criterios::quando(Condicao condicao, const LinhaSql &linha, Valor valor)
{
    m_linhas.push_back({std::move(condicao), linha, std::move(valor)});
    return *this;
}

void Criterios::aplicar(Query &query) const
{
    for (const Linha &l : m_linhas) {
        if (!l.ligada())
            continue;
        query.addSql(l.linha.texto);
        if (!l.linha.param.isEmpty())
            query.setParam(l.linha.param, l.valor ? l.valor() : QVariant());
    }
}

Criterios::Valor Criterios::texto(const QComboBox *combo)
{
    QPointer<const QComboBox> cb(combo);
    return [cb] { return cb ? QVariant(cb->currentText()) : QVariant(); };
}

Criterios::Valor Criterios::texto(const QLineEdit *box)
{
    QPointer<const QLineEdit> b(box);
    return [b] { return b ? QVariant(b->text()) : QVariant(); };
}

Criterios::Valor Criterios::inteiro(const QComboBox *combo)
{
    QPointer<const QComboBox> cb(combo);
    return [cb] { return cb ? QVariant(cb->currentText().toInt()) : QVariant(); };
}

Criterios::Valor Criterios::contendo(const QLineEdit *box)
{
    QPointer<const QLineEdit> b(box);
    return [b] { return b ? QVariant(contendo(b->text())) : QVariant(); };
}

QString Criterios::contendo(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

void Criterios::limite(Query &query, const QLineEdit *quantidade, const LinhaSql &linha)
{
    if (quantidade->text().isEmpty())
        return;
    query.addSql(linha.texto);
    query.setParam(linha.param, quantidade->text().toLongLong());
}

namespace Escolhas {

void meses(QComboBox *combo)
{
    combo->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        combo->addItem(QString::number(m));
}

void anosDoisDigitos(QComboBox *combo, int primeiro)
{
    const int atual = Clock::instance().today().year() % 100;
    for (int ano = primeiro; ano <= atual; ++ano)
        combo->addItem(QString::number(ano));
    combo->setCurrentText(QString::number(atual));
}

void preencher(QComboBox *combo, Query &lista, const QString &textField, const QString &keyField)
{
    combo->clear();
    lista.close();
    lista.open();
    const int texto = lista.fieldIndex(textField);
    const int chave = keyField.isEmpty() ? -1 : lista.fieldIndex(keyField);
    for (int r = 0; r < lista.recordCount(); ++r)
        combo->addItem(lista.value(r, texto).toString(), chave < 0 ? QVariant() : lista.value(r, chave));
    combo->setCurrentIndex(-1);
}

void carregar(QComboBox *combo, Query *choices)
{
    combo->clear();
    combo->setPlaceholderText(SearchList::kBuscando);
    choices->setSearchErrorHandler([](const DbError &error) { Msg::error(exceptionText(error)); });
    // The choices come in the background; the combo fills when they are in.
    auto ligacao = std::make_shared<QMetaObject::Connection>();
    QPointer<QComboBox> cb(combo);
    *ligacao
        = QObject::connect(choices, &Query::searchingChanged, combo, [cb, choices, ligacao](bool searching) {
              if (searching)
                  return;
              QObject::disconnect(*ligacao);
              if (!cb)
                  return;
              cb->setPlaceholderText(QString());
              if (!choices->isActive())
                  return;
              for (int r = 0; r < choices->recordCount(); ++r) {
                  const QString text = choices->value(r, 0).toString();
                  if (!text.isEmpty())
                      cb->addItem(text);
              }
              cb->setCurrentIndex(-1);
          });
    choices->search();
}

void fechar(QComboBox *combo, Query *choices)
{
    choices->close();
    combo->clear();
    combo->setPlaceholderText(QString());
}

} // namespace Escolhas
