#pragma once

#include "platform/db/Connection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace zedera::movements {

// `resumo ARQUIVO --mes AAAA-MM [--ate AAAA-MM] [--veiculo NUMERO]`: generates one month, or every
// month of the span in order (so that each month's fuellings follow the one before), for every
// vehicle or one. Each movement that could not be counted is written to `err` as one line; the
// exit code is 0 when every month was generated, problems included, and 1 with a message when the
// database cannot be opened, an input is refused, or a month fails (the months before it stay
// generated; the failing one is left as it was).
int runSummaryCommand(const ConnectionSettings &settings, const QHash<QString, QString> &options, QTextStream &out,
                      QTextStream &err);
QString summaryCommandUsage();
QStringList summaryCommandOptions();

// A problem message of the generation on one line (its box shows a blank line where this puts a
// blank).
QString problemLine(const QString &message);

} // namespace zedera::movements
