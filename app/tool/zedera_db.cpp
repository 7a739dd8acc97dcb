// zedera-db: the schema's commands, the month-end summary that a fleet office schedules on the
// server, and the audit of the stored data.
#include "movements/summary/SummaryCommand.h"
#include "reports/verificacao/Verificacao.h"
#include "schema/tool/DbTool.h"

#include <QCoreApplication>
#include <QTextStream>

// Runs the schema tool's command line, adding two commands to it: "resumo" for the month-end
// summary and "verificar" for the audit of the stored data. Each extra command pairs its name with
// its usage text and options and a handler. That handler passes the parsed settings and options,
// with the output and error streams, to the module that does the work. The arguments after the
// program name go to dbtool::run, and its result is the exit code.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const zedera::dbtool::ExtraCommand resumo{
        QStringLiteral("resumo"), zedera::movements::summaryCommandUsage(), zedera::movements::summaryCommandOptions(),
        [](const zedera::dbtool::CommandArguments &a, QTextStream &o, QTextStream &e) {
            return zedera::movements::runSummaryCommand(a.settings, a.options, o, e);
        }};
    const zedera::dbtool::ExtraCommand verificar{
        QStringLiteral("verificar"), zedera::verificacao::verifyCommandUsage(), zedera::verificacao::verifyCommandOptions(),
        [](const zedera::dbtool::CommandArguments &a, QTextStream &o, QTextStream &e) {
            return zedera::verificacao::runVerifyCommand(a.settings, a.options, o, e);
        },
        2};
    return zedera::dbtool::run(app.arguments().mid(1), out, err, {resumo, verificar});
}
