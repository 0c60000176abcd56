#pragma once

#include "reports/runner.h"

#include <QList>
#include <QStringList>

// Reports handed to the output, with the parameters they received.
class Impressoes : public ReportOutput
{
public:
    explicit Impressoes(ReportRunner &runner) : m_runner(runner) { m_runner.setOutput(this); }
    ~Impressoes() override { m_runner.setOutput(nullptr); }
    void deliver(const Report::Document &document) override
    {
        nomes << document.name;
        parametros << m_runner.params();
    }
    QStringList nomes;
    QList<Report::Params> parametros;

private:
    ReportRunner &m_runner;
};
