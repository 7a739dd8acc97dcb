#pragma once

#include "reports/abastecimento/TfrmRelatPadrao.h"

namespace zedera::reports {

// The fuelling movement report of a period, optionally of one fuel and one vehicle: every
// fuelling (analytic) or litres and value per vehicle and fuel (synthetic).
class TfrmMovtoAbastec : public TfrmRelatPadrao {
    Q_OBJECT
public:
    TfrmMovtoAbastec(Banco &banco, const Sessao &sessao, QWidget *parent = nullptr);

    static registry::RegistryDescriptor selecao();
    // The statements as they run: fixed lines, one condition per filled selection, the values bound.
    static QString sqlAnalitico(bool comCombustivel, bool comVeiculo);
    static QString sqlSintetico(bool comCombustivel, bool comVeiculo);

protected:
    void btnImprimirClick() override;
};

} // namespace zedera::reports
