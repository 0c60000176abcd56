#pragma once

#include <QString>
#include <QStringList>

// The instruction lines a boleto is printed again with, from the list: the
// same the payer read on its first print.
namespace Instrucoes {

// The objective of a project-analysis fee.
inline const QString kAnaliseDeProjeto = QStringLiteral("ANALISE DE PROJETO");

// The instructions stored with the boleto when it was issued; for a boleto
// issued before they were stored, the description every boleto started
// with (the trade name, the protest notice, what the fee is for, where to
// take the TPI and the certificate), told a project analysis by its
// objective.
QStringList linhas(const QString &guardadas, const QString &fantasia, const QString &objetivo);
// The lines as the report takes them, each ended by a line break.
QString texto(const QStringList &linhas);

} // namespace Instrucoes
