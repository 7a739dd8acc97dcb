#pragma once

#include "reports/abastecimento/TfrmRelatPadrao.h"

namespace zedera::reports {

// The fuellings of a period with kilometres travelled and per litre, optionally of one vehicle
// and one user company, and per vehicle the average consumption.
class TfrmRelatMovAbastMediaCons : public TfrmRelatPadrao {
    Q_OBJECT
public:
    TfrmRelatMovAbastMediaCons(Banco &banco, const Sessao &sessao, QWidget *parent = nullptr);

    static registry::RegistryDescriptor selecao();
    static QString sql(bool comVeiculo, bool comUsuario);

protected:
    void btnImprimirClick() override;
};

} // namespace zedera::reports
