// relatorio: renders one report of a report file to PDF, without the program
// or a database, for whoever designs the report files.
//
//   relatorio FILE.rav REPORT OUT.pdf [name=value ...] [--rows CONNECTION=ROWS.json ...]
//
// ROWS.json holds a JSON array of objects, one per row, column name to value.

#include "reports/datasource.h"
#include "reports/jsonrows.h"
#include "reports/reporterror.h"
#include "reports/runner.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void printErr(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

int usage()
{
    printErr(QStringLiteral(
        "uso: relatorio ARQUIVO.rav RELATORIO SAIDA.pdf [nome=valor ...] [--rows CONEXAO=LINHAS.json ...]"));
    return 2;
}

QVariantList readRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível ler \"%1\": %2").arg(path, file.errorString()));
    return Report::rowsFromJson(file.readAll(), path);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display. A platform already set
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The first three arguments are the project file, the report name and the output PDF. Options
    // start at index 3.
    if (args.size() < 3)
        return usage();

    try {
        ReportConnections connections;
        std::vector<std::unique_ptr<MemoryDataSource>> sources;
        std::vector<std::unique_ptr<ReportConnection>> offered;
        ReportRunner runner(connections);
        runner.setProjectFile(args[0]);
        for (int i = 3; i < args.size(); ++i) {
            QString arg = args[i];
            // Both "--rows C=F" and "--rows=C=F" are accepted. The second form skips the seven
            // characters of "--rows=".
            if (arg == QLatin1String("--rows") || arg.startsWith(QLatin1String("--rows="))) {
                QString rowsArg;
                if (arg == QLatin1String("--rows")) {
                    if (++i >= args.size())
                        return usage();
                    rowsArg = args[i];
                } else {
                    rowsArg = arg.mid(7);
                }
                const qsizetype eq = rowsArg.indexOf(QLatin1Char('='));
                // A result of 0 or less rejects both a missing '=' (-1) and an empty connection
                // name (leading '=').
                if (eq <= 0)
                    return usage();
                // The source is kept in `sources` and the connection offering it under the given
                // name in `offered`. `offered` is declared later, so its connections are destroyed
                // before the sources they refer to.
                sources.push_back(std::make_unique<MemoryDataSource>(readRows(rowsArg.mid(eq + 1))));
                offered.push_back(
                    std::make_unique<ReportConnection>(rowsArg.left(eq), *sources.back(), connections));
            } else if (arg.indexOf(QLatin1Char('=')) > 0) {
                const qsizetype eq = arg.indexOf(QLatin1Char('='));
                runner.setParam(arg.left(eq), arg.mid(eq + 1));
            } else {
                return usage();
            }
        }
        // The output must outlive execute(), which delivers the finished document to it.
        PdfFileOutput output(args[2]);
        runner.setOutput(&output);
        // False means the project holds no report of that name. Nothing is written in that case.
        if (!runner.execute(args[1])) {
            printErr(QStringLiteral("O projeto \"%1\" não tem o relatório \"%2\".").arg(args[0], args[1]));
            return 1;
        }
        // Warnings are printed only after a successful run. They do not change the exit status.
        for (const QString &warning : runner.lastWarnings())
            printErr(QStringLiteral("aviso: ") + warning);
    } catch (const std::exception &e) {
        // Errors thrown while reading rows, loading the project or laying out end here with exit
        // status 1.
        printErr(QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
