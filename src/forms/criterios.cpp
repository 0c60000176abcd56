/*
 * Builds a search statement from optional lines, each switched on by a condition read from a
 * control and carrying parameter values that are read only when the search is applied. aplicar
 * adds the lines whose condition holds, in the order they were registered, and binds their
 * parameters. Controls are held through QPointer, so a destroyed control makes its condition false
 * and its value a null QVariant. Busca wraps a Query: the constructor resets the statement to the
 * base line, and the chained calls then add parameters, criteria, fixed lines and a limit before
 * buscar runs it.
 */
#include "forms/criterios.h"

#include "db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

Criterios &Criterios::marcado(QCheckBox *check, const LinhaSql &linha, Valor valor)
{
    // The check box is tested at search time, not now; if it has been deleted by then, the line is
    // off.
    QPointer<QCheckBox> ck(check);
    return quando([ck] { return ck && ck->isChecked(); }, linha, std::move(valor));
}

Criterios &Criterios::marcadoComEscolha(QCheckBox *check, QComboBox *combo, const LinhaSql &linha,
                                        Valor valor)
{
    QPointer<QCheckBox> ck(check);
    QPointer<QComboBox> cb(combo);
    // Both controls must still exist, and an empty current text (index -1 after a list is loaded)
    // counts as no choice, so the line stays off.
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
    Linha l {std::move(condicao), linha.texto, {}};
    // A line without a parameter name binds nothing, so any valor given with it is dropped.
    if (!linha.param.isEmpty())
        l.params.emplace_back(linha.param, std::move(valor));
    m_linhas.push_back(std::move(l));
    return *this;
}

Criterios &Criterios::periodo(QCheckBox *check, const QDateEdit *de, const QDateEdit *ate,
                              const LinhaSql &linha, const QString &paramFim)
{
    QPointer<QCheckBox> ck(check);
    QPointer<const QDateEdit> inicio(de);
    QPointer<const QDateEdit> fim(ate);
    // Both parameter values call dias separately at search time, so each reads the date boxes
    // itself; a missing box gives a null QDate.
    const auto dias
        = [inicio, fim] { return periodo(inicio ? inicio->date() : QDate(), fim ? fim->date() : QDate()); };
    Linha l {[ck] { return ck && ck->isChecked(); }, linha.texto, {}};
    l.params.emplace_back(linha.param, [dias] { return QVariant(dias().first); });
    l.params.emplace_back(paramFim, [dias] { return QVariant(dias().second); });
    m_linhas.push_back(std::move(l));
    return *this;
}

void Criterios::aplicar(Query &query) const
{
    // The statement's lines come out in the order of the chained calls that registered them; lines
    // that are off leave no gap.
    for (const Linha &l : m_linhas) {
        if (!l.ligada())
            continue;
        query.addSql(l.texto);
        // A parameter registered without a value function is bound as a null QVariant.
        for (const auto &[nome, valor] : l.params)
            query.setParam(nome, valor ? valor() : QVariant());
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
    // A text that is not a number gives 0 from toInt.
    return [cb] { return cb ? QVariant(cb->currentText().toInt()) : QVariant(); };
}

Criterios::Valor Criterios::contendo(const QLineEdit *box)
{
    QPointer<const QLineEdit> b(box);
    return [b] { return b ? QVariant(contendo(b->text())) : QVariant(); };
}

QString Criterios::contendo(const QString &text)
{
    // "ABC" becomes "%ABC%"; an empty text gives "%%".
    return QLatin1Char('%') + text + QLatin1Char('%');
}

std::pair<QDateTime, QDateTime> Criterios::periodo(QDate de, QDate ate)
{
    // The same date for both gives that one whole day, from 00:00:00.000 to 23:59:59.999.
    return {QDateTime(de, QTime(0, 0)), QDateTime(ate, QTime(23, 59, 59, 999))};
}

void Criterios::limite(Query &query, const QLineEdit *quantidade, const LinhaSql &linha)
{
    // `quantidade` must not be null; a text that is not a number is bound as 0 by toLongLong.
    if (quantidade->text().isEmpty())
        return;
    query.addSql(linha.texto);
    query.setParam(linha.param, quantidade->text().toLongLong());
}

// ---- the search sequence -------------------------------------------------------------

Busca::Busca(Query &query, const QString &base) : m_query(query)
{
    // Closing first stops a search still running before its statement is replaced; clearing the
    // parameters also drops those of earlier searches, so param() calls must come after the
    // constructor.
    m_query.close();
    m_query.clearSql();
    m_query.clearParams();
    m_query.addSql(base);
}

Busca &Busca::param(const QString &nome, const QVariant &valor)
{
    m_query.setParam(nome, valor);
    return *this;
}

Busca &Busca::criterios(const Criterios &criterios)
{
    criterios.aplicar(m_query);
    return *this;
}

Busca &Busca::linha(const QString &texto)
{
    m_query.addSql(texto);
    return *this;
}

Busca &Busca::limite(const QLineEdit *quantidade, const LinhaSql &linha)
{
    Criterios::limite(m_query, quantidade, linha);
    return *this;
}

void Busca::buscar()
{
    m_query.search();
}
