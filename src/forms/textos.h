#pragma once

#include <QString>

// Fixed texts of the shared window patterns.
namespace Textos {

// Register windows (neighbourhoods, activities).
inline const QString kDigiteOsDados = QStringLiteral("Digite os Dados!");
inline const QString kJaCadastrada = QStringLiteral("Já esta cadastrada!");
inline const QString kRemoverRegistro = QStringLiteral("Deseja mesmo remover este Registro?");
inline const QString kTabelaEmAberto
    = QStringLiteral("Há um cadastro em aberto. É necessário Savar ou Cancelar a mesmo?");

} // namespace Textos
