#pragma once

#include <QString>
#include <QStringList>

// The instruction lines a boleto is printed again with, from the list.
namespace Instrucoes {

// The objective of a project-analysis fee.
inline const QString kAnaliseDeProjeto = QStringLiteral("ANALISE DE PROJETO");

// The trade name, the protest notice and the objective; then the inspection
// fee's three lines (what it is, where to take the TPI fee, where to take the
// certificate) or the project analysis' one.
QStringList linhas(const QString &fantasia, const QString &objetivo);
// The lines as the report takes them, each ended by a line break.
QString texto(const QStringList &linhas);

} // namespace Instrucoes
