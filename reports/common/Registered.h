#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

namespace zedera::reports {

// True when `statement`, bound with `value` as `param` (and the exercise year as :p_ano when it
// names one), finds a row: a code typed in a report's selection that names something registered.
bool registered(Connection &connection, const QString &statement, const QString &param, const QVariant &value,
                int exercicio = 0);

} // namespace zedera::reports
