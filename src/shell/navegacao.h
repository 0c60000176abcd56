#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// Opening another subsystem's window by name, so that no subsystem includes
// another's headers: the main window registers an opener for each window
// that others open, and a window asks for it by name with what it hands over.
//
//     Navegacao::abrir(Navegacao::kPesqServico, this, {{Navegacao::kClienteInicial, codigo}});
//
// A button whose window is not part of the program (no opener registered)
// stays disabled: ask disponivel() when building it.
namespace Navegacao {

// The service search; hands over kClienteInicial (an establishment code)
// to list that establishment's services.
inline const QString kPesqServico = QStringLiteral("pesqServico");
// The boleto list of a service; hands over kServico.
inline const QString kPesqBoleto = QStringLiteral("pesqBoleto");
// The boleto issuance of a saved service (from the service window); hands
// over the service's and establishment's fields the boleto reads, by column
// name (the status, neighbourhood and city as shown).
inline const QString kBoletoServico = QStringLiteral("boletoServico");
// The letter of consent; hands over kCnpjCpf, and from a boleto also
// kDataServico (the moment it was asked for), kNumTitulo, kValorTitulo and
// kVencimentoTitulo.
inline const QString kCartaAnuencia = QStringLiteral("cartaAnuencia");

// The establishment search with its search box set to kBusca (which runs
// its search).
inline const QString kPesqEmpresa = QStringLiteral("pesqEmpresa");
// The establishment registration with a new record named after a city hall
// company: kRazao, kCnpjCpf, kFantasia.
inline const QString kNovoContribuinte = QStringLiteral("novoContribuinte");
// The street merge tool with its left box set to kBusca.
inline const QString kExpRua = QStringLiteral("expRua");

// The lookups of neighbourhoods, streets and activities for another
// subsystem's window; they take the caller tag under kTag.
inline const QString kLocalizaBairro = QStringLiteral("localizaBairro");
inline const QString kLocalizaRua = QStringLiteral("localizaRua");
inline const QString kLocalizaAtividade = QStringLiteral("localizaAtividade");
// The establishment locator as a lookup; takes the caller tag under kTag.
inline const QString kLocalizaEmpresa = QStringLiteral("localizaEmpresa");

inline const QString kClienteInicial = QStringLiteral("clienteInicial");
inline const QString kTag = QStringLiteral("tag");
inline const QString kServico = QStringLiteral("servico");
inline const QString kCnpjCpf = QStringLiteral("cnpjCpf");
inline const QString kBusca = QStringLiteral("busca");
inline const QString kRazao = QStringLiteral("razao");
inline const QString kFantasia = QStringLiteral("fantasia");
inline const QString kDataServico = QStringLiteral("dataServico");
inline const QString kNumTitulo = QStringLiteral("numTitulo");
inline const QString kValorTitulo = QStringLiteral("valorTitulo");
inline const QString kVencimentoTitulo = QStringLiteral("vencimentoTitulo");

// Shows the window modally over `opener` and returns when it is closed.
using Abridor = std::function<void(QWidget *opener, const QVariantMap &dados)>;

// Replaces any opener registered under the name; an empty one removes it.
void registrar(const QString &janela, Abridor abridor);
bool disponivel(const QString &janela);
// Opens the window; false (and nothing opened) when nobody registered it.
bool abrir(const QString &janela, QWidget *opener, const QVariantMap &dados = {});

} // namespace Navegacao
