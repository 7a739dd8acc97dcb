#pragma once

#include "registry/lookup/ExerciseLookup.h"

namespace zedera::workshop {

// The lubrication records of one exercise year with the current record's items, to hand one back
// to the lubrication window: year, number and complement.
class TF_Loc_Lubrif : public registry::ExerciseLookup {
    Q_OBJECT
public:
    TF_Loc_Lubrif(Connection &connection, int exercicio, QWidget *parent = nullptr);

    static registry::LookupDescriptor describe(int exercicio);

    QString anoCapturado() const { return valoresCapturados().value(0); }
    QString nroCapturado() const { return valoresCapturados().value(1); }
    QString complCapturado() const { return valoresCapturados().value(2); }
};

} // namespace zedera::workshop
