// zedera-db: the schema's commands, and the month-end summary that a fleet office schedules on the
// server.
#include "movements/summary/SummaryCommand.h"
#include "schema/tool/DbTool.h"

#include <QCoreApplication>
#include <QTextStream>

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
    return zedera::dbtool::run(app.arguments().mid(1), out, err, {resumo});
}
