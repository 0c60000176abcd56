#pragma once

#include "forms/textos.h"

#include <QString>
#include <QStringList>

// Fixed texts of the establishment windows: vocabularies stored in the
// database and the operator's messages (report files and connection names
// are in reports/catalogue.h).
namespace Textos {

// Establishment window.
inline const QString kAlterarSituacao = QStringLiteral("Deseja alterar a Situacao?");
inline const QString kCepCaption = QStringLiteral("Erro - Aviso do Sistema");
inline const QString kCepInvalido = QStringLiteral("CEP nulo ou inválido.");
inline const QString kRemoverCadastro = QStringLiteral("Deseja mesmo remover este cadastro?");
inline const QString kTemServicos
    = QStringLiteral("Este cadastro nao pode ser removido pois existe serviços relacionados a ele.");

} // namespace Textos
