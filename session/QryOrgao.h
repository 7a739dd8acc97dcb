#pragma once

#include "platform/bands/BandReport.h"

#include <QString>

namespace zedera {

class Connection;

// The organisation printed at the head of the banded reports: the exercise's parameters as the
// main window's query qryOrgao reads them. The name is read twice; the second comes back as
// PR_EMPRESA1.
struct QryOrgao {
    static QString sql();
    // Opens the query for the exercise `pr_ano`; throws DbError with the server's text. A year
    // without parameters gives no row.
    static bands::DataSet abrir(Connection &transacao, int prAno);
};

} // namespace zedera
