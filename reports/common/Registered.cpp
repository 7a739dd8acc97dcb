/*
 * Runs a look-up statement with one bound value and reports whether it returns a row.
 */
#include "reports/common/Registered.h"

namespace zedera::reports {

bool registered(Connection &connection, const QString &statement, const QString &param, const QVariant &value,
                int exercicio)
{
    Query q(connection, statement);
    q.bind(param, value);
    // :p_ano is bound only when the statement names it, so statements without a year get no extra
    // binding.
    if (statement.contains(QStringLiteral(":p_ano")))
        q.bind(QStringLiteral(":p_ano"), exercicio);
    q.exec();
    // Returns true on the first row; no further rows are read.
    return q.next();
}

} // namespace zedera::reports
