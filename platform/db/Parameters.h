#pragma once

#include "platform/db/KeyAllocation.h"

#include <QStringList>

namespace zedera {

// The named parameters a statement uses (":p_cod"), in order of first appearance, without
// repeats. Text between single quotes is data, not a parameter.
QStringList statementParameters(const QString &sql);

// Binds `bindings` to the statement's parameters. Values the statement does not name are left
// out, so one set of values serves several statements; a parameter the statement names and no
// value answers is an error (DbError naming it), never a silent NULL in the stored row.
void bindParameters(Query &query, const Bindings &bindings);

} // namespace zedera
