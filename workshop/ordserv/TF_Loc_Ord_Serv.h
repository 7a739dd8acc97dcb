#pragma once

#include "registry/lookup/ExerciseLookup.h"

namespace zedera::workshop {

// The service orders of one exercise year, to hand one back to the order window: company (as
// its pick-list item), year and number. The current order's items show below the list; F5 loads
// another year.
class TF_Loc_Ord_Serv : public registry::ExerciseLookup {
    Q_OBJECT
public:
    TF_Loc_Ord_Serv(Connection &connection, int exercicio, QWidget *parent = nullptr);

    static registry::LookupDescriptor describe(int exercicio);

    // What was picked: the company's item text, year and number; empty when nothing was.
    QString empresaCapturada() const;
    QString anoCapturado() const { return valoresCapturados().value(2); }
    QString nroCapturado() const { return valoresCapturados().value(3); }
};

} // namespace zedera::workshop
