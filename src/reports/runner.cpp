/*
 * Runs one report of a project file. The project is loaded on first use and cached until the file
 * changes or close() is called. Parameters accumulate until close(). The laid-out document goes to
 * the caller's output or, when a PDF folder is set process-wide, to a new file in that folder.
 */
#include "reports/runner.h"

#include "reports/render.h"
#include "reports/reporterror.h"

#include <QDir>
#include <QFileInfo>

void PdfFileOutput::deliver(const Report::Document &document)
{
    Report::writePdfFile(document, m_path);
}

void PdfFolderOutput::deliver(const Report::Document &document)
{
    QDir dir(m_folder);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        throw ReportError(
            QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(m_folder)));
    const QString base = document.name.isEmpty() ? QStringLiteral("relatorio") : document.name;
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // If relatorio.pdf exists, relatorio-2.pdf, relatorio-3.pdf and so on are tried in turn, so an
    // existing file is never overwritten.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    Report::writePdfFile(document, path);
    m_lastFile = path;
}

namespace {

QString &pdfFolderSetting()
{
    // A function-local static, shared by every runner in the process.
    static QString folder;
    return folder;
}

} // namespace

void ReportRunner::setPdfFolder(const QString &folder)
{
    pdfFolderSetting() = folder;
}

QString ReportRunner::pdfFolder()
{
    return pdfFolderSetting();
}

ReportRunner::ReportRunner(ReportConnections &connections) : m_connections(connections)
{ }

ReportRunner::~ReportRunner() = default;

void ReportRunner::setProjectFile(const QString &path)
{
    // Setting another file drops the cached project. Setting the same path keeps it.
    if (path != m_projectFile)
        m_project.reset();
    m_projectFile = path;
}

void ReportRunner::setParam(const QString &name, const QString &value)
{
    m_params.insert(name, value);
}

bool ReportRunner::execute(const QString &reportName)
{
    if (!m_project)
        m_project = Report::Project::load(m_projectFile);
    const auto it = m_project->reports.constFind(reportName);
    if (it == m_project->reports.cend())
        return false;

    const QString folder = pdfFolder();
    std::optional<PdfFolderOutput> pdfFolder;
    ReportOutput *output = m_output;
    // A configured PDF folder takes precedence over the output given with setOutput.
    if (!folder.isEmpty()) {
        pdfFolder.emplace(folder);
        output = &*pdfFolder;
    }
    if (!output)
        throw ReportError(QStringLiteral("Nenhuma saída de relatório foi definida."));

    const QString name = QFileInfo(m_projectFile).completeBaseName();
    Report::Document document;
    try {
        document = Report::layout(*it, name, m_params, m_connections,
                                  [output](int page) { output->building(page); });
    } catch (...) {
        output->abandon();
        throw;
    }
    m_lastWarnings = document.warnings;
    output->deliver(document);
    if (pdfFolder)
        m_lastPdf = pdfFolder->lastFile();
    return true;
}

void ReportRunner::close()
{
    m_project.reset();
    m_params.clear();
}
