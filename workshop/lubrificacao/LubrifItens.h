#pragma once

#include "registry/framework/ItemsPage.h"

namespace zedera::workshop {

// The items of a lubrication record: entries of the parts-and-services table with their
// quantity, value and the odometer reading at which each is due again. As the focus enters the
// value, the table entry proposes the next change (its interval past the record's odometer) and
// the value (quantity times its price).
class LubrifItens : public registry::ItemsPage {
    Q_OBJECT
public:
    LubrifItens(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);

    static registry::ItemsDescriptor descritor();

    // The record's odometer reading, which the next change is proposed from and checked against.
    void setKmCabecalho(qint64 km) { m_kmCabecalho = km; }

protected:
    bool validarItemExtra() override;
    void fieldEntered(QWidget *field) override;

private:
    void proporValores();

    qint64 m_kmCabecalho = 0;
};

} // namespace zedera::workshop
