#pragma once

#include "common/apperror.h"
#include "reports/runner.h"

#include <QList>
#include <QStringList>

// Reports handed to the output, with the parameters they received. With a
// `falha` the output fails as a printer does, with that text, and records
// nothing.
class Impressoes : public ReportOutput
{
public:
    explicit Impressoes(ReportRunner &runner) : m_runner(runner) { m_runner.setOutput(this); }
    ~Impressoes() override { m_runner.setOutput(nullptr); }
    void deliver(const Report::Document &document) override
    {
        if (!falha.isEmpty())
            throw AppError(falha);
        nomes << document.name;
        parametros << m_runner.params();
    }
    QStringList nomes;
    QList<Report::Params> parametros;
    QString falha;

private:
    ReportRunner &m_runner;
};
