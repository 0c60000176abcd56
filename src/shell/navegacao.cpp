#include "shell/navegacao.h"

#include <QHash>

namespace Navegacao {

namespace {
QHash<QString, Abridor> &abridores()
{
    static QHash<QString, Abridor> registered;
    return registered;
}
} // namespace

void registrar(const QString &janela, Abridor abridor)
{
    if (abridor)
        abridores().insert(janela, std::move(abridor));
    else
        abridores().remove(janela);
}

bool disponivel(const QString &janela)
{
    return abridores().contains(janela);
}

bool abrir(const QString &janela, QWidget *opener, const QVariantMap &dados)
{
    const auto it = abridores().constFind(janela);
    if (it == abridores().constEnd())
        return false;
    // A copy: the opener may register or remove openers while its window is open.
    const Abridor abridor = it.value();
    abridor(opener, dados);
    return true;
}

} // namespace Navegacao
