#pragma once

#include "db/query.h"
#include "forms/criterios.h"
#include "forms/janelabusca.h"
#include "reports/datasource.h"
#include "shell/shell.h"

#include <memory>

class QDateEdit;
class QModelIndex;
class QTimer;
class QueryModel;
class TfrmCadServico;

namespace Ui {
class TfrmPesqServico;
}

// "Buscar Servico": the services of `servico_vw` found by a set of criteria
// ("Buscar"), by the establishment's name, CNPJ/CPF or the inspection's
// local name typed, or by the SIAPI typed; the route, the printed mark, the
// removal of a service and the six prints of the worklists. A timer
// announces the services waiting for their fee. Searches run in the
// background; typing searches after a pause.
class TfrmPesqServico : public JanelaBusca
{
    Q_OBJECT

public:
    // Fixed texts of the planning sheet: regional command and battalion.
    static inline const QString kReg = QStringLiteral("9 CRBM");
    static inline const QString kObm = QStringLiteral("21 BBM");
    // Interval of the fee-generation alert.
    static constexpr int kIntervaloAlerta = 20000;

    explicit TfrmPesqServico(QWidget *parent = nullptr);
    ~TfrmPesqServico() override;

    // Establishment whose services are listed when the window opens with an
    // empty list; 0 when not set.
    int clienteInicial = 0;
    // "S" while a renewal is being opened.
    QString renovacao;

    // The services found (offered to the reports as rdsServico).
    Query zqContribuinte;
    // The neighbourhood of the criterion (picked through the lookup).
    Query zqBairro;
    Query zqMunicipio;
    Query zqVistoriador;
    Query zqAtividade;
    Query zqSituacao;
    QueryConnection rdsServico;
    // The groups of "Por Bairro": the neighbourhoods of the listed services,
    // each once and in order (column BAI_NO), filled when it prints.
    MemoryDataSource bairrosDaLista {QStringList {QStringLiteral("BAI_NO")}, {}};
    ReportConnection rdsBairroInspecao;

    QTimer *timer() const { return tmr1; }

    void btnBuscaMesClick();
    void edtBuscaChange(const QString &text);
    void edtSiapiChange(const QString &text);
    void btnSituacaiClick();
    void dbGridDblClick();
    void btnNovoServicoClick();
    void dbGridCellClick(const QModelIndex &index);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn10Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void btnPorBairroClick();
    void BitBtn9Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void tmr1Timer();
    void FormActivate() override;

    // The grid's column drawn as a per-row renewal button.
    static constexpr int ColRenovar = 7;

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

private:
    void mostrarCadastro(TfrmCadServico *janela);
    // Runs one statement with a code, on a query of its own.
    void executar(const QString &statement, const QString &param, const QVariant &value);
    // The memo of a term: the selected row's fields and the event's dates.
    QString dataEvento(const QDateEdit *box) const;
    void imprimirTermo(const QString &file, const QString &memo);

    void montarConsultas();
    void montarCaixas();
    void montarGrade();
    void montarCriterios();
    void montarAlerta();
    void ligarConsultas();
    void ligarCriterios();
    void ligarListas();
    void ligarBotoes();

    // The form: criteria, the search box, the grid, the actions, the prints
    // and the terms' panel.
    const std::unique_ptr<Ui::TfrmPesqServico> m_ui;
    QueryModel *m_model = nullptr;
    // Rows 2 and 3 (only "Buscar"); then the lines every search shares
    // (rows "Em atividade" to "Rota"), the dates among them.
    Criterios m_empresa;
    Criterios m_criterios;
    bool m_abriu = false;
    bool m_alertando = false;
    // A tick came while another window was active.
    bool m_alertaDevido = false;

    QTimer *tmr1 = nullptr;
};
