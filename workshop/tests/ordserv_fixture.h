#pragma once

// The workshop tests' database: two companies, drivers 1 and 2, vehicles A-100 (odometer
// controlled) and B-200 (not), a cause and one line of a material requisition.
#include "fleet/testsupport/VehicleTestKit.h"

#include "registry/testsupport/RegistryTestKit.h"

namespace zedera::workshop::testing {

using registry::testing::RegistryFixture;

inline void seedOficina(RegistryFixture &f)
{
    fleet::testing::seed(f);
    fleet::testing::addVehicle(f, 1, QStringLiteral("A-100"));
    fleet::testing::addVehicle(f, 2, QStringLiteral("B-200"),
                               {{QStringLiteral("ve_contr_km"), QStringLiteral("N")},
                                {QStringLiteral("ve_pertence"), QStringLiteral("02")}});
    f.exec(QStringLiteral("insert into vkl_empr_usu values(1, 'PREFEITURA')"));
    f.exec(QStringLiteral("insert into vkl_empr_usu values(2, 'SAAE')"));
    f.exec(QStringLiteral("insert into vkl_causa_manut values(3, 'FREIO GASTO')"));
    f.exec(QStringLiteral("insert into material values(11, 'PASTILHA DE FREIO', 0, 0)"));
    f.exec(QStringLiteral("insert into itens_solicitacao_entrada values(2026, 45, 2, 11, 4)"));
}

} // namespace zedera::workshop::testing
