#pragma once

#include "platform/db/Connection.h"
#include "schema/Version.h"

#include <QString>

namespace zedera {

// Whether this program may work on the database it has just opened: empty when it may, otherwise
// the message that says why not and what to do. A database newer than the program would be
// damaged by it; an older one lacks what the program needs until the administrator upgrades it;
// one without the fleet tables was never installed.
QString conferirVersaoBanco(Connection &conexao, int versaoPrograma = schema::kSchemaVersion);

} // namespace zedera
