/*
 * Picks the report each file runs and performs one print through a ReportRunner, closing the
 * runner's project whatever happens.
 */
#include "reports/catalogue.h"

#include "reports/runner.h"

#include <QDir>

namespace Reports {

QString reportNameFor(const QString &fileName)
{
    return fileName == File::kCartaAnuencia ? kLetterReport : kMainReport;
}

bool printReport(ReportRunner &runner, const QString &reportFolder, const QString &fileName,
                 const ParamList &params)
{
    // The destructor runs on a normal return and on a thrown error alike, so the runner's project
    // and parameters are dropped either way.
    struct Closer
    {
        ReportRunner &runner;
        ~Closer() { runner.close(); }
    } closer {runner};
    runner.setProjectFile(QDir(reportFolder).filePath(fileName));
    for (const auto &[name, value] : params)
        runner.setParam(name, value);
    return runner.execute(reportNameFor(fileName));
}

} // namespace Reports
