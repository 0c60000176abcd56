#pragma once

#include "reports/document.h"

#include <QDialog>

#include <memory>

class QPrinter;

namespace Ui {
class ReportPreview;
}

// The report preview: one page at a time, opening at 50 %, with paging,
// zoom, printing through the printer dialog and saving as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Visualizar Relatório");
    // The printer dialog's title.
    static inline const QString kOutputTitle = QStringLiteral("Opções de Saída");
    static inline const QString kPrintJobTitle = QStringLiteral("ReportPrinter Report");
    static constexpr int kInitialZoom = 50;

    explicit ReportPreview(const Report::Document &document, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const { return static_cast<int>(m_document.pages.size()); }
    void setPage(int page);
    int zoom() const { return m_zoom; } // percent
    void setZoom(int percent);

    // Prints pages from..to (1-based, inclusive) on a printer already set up.
    void printTo(QPrinter &printer, int from, int to);
    // Asks for the printer and prints ("Imprimir").
    void print();
    // Asks for a file name, proposing the report's name in the documents
    // folder, writes the whole report as PDF and says where it went ("Salvar PDF").
    void saveAsPdf();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void connectSignals();
    void render();
    void showStatus(const QString &text);

    const std::unique_ptr<Ui::ReportPreview> m_ui;
    Report::Document m_document;
    int m_page = 0;
    int m_zoom = kInitialZoom;
};
