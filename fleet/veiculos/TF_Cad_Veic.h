#pragma once

#include "registry/framework/RegistryWindow.h"

namespace zedera::fleet {

// The vehicles (vkl_veiculos). Every fleet window picks a vehicle here: opened by another window,
// Enter on a row hands back the vehicle's code and fleet number. The window is its description
// (fields, look-ups, pickers, key, statements) plus the rules below, which no field expresses.
class TF_Cad_Veic : public registry::RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Veic(const registry::RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    ~TF_Cad_Veic() override;

    static registry::RegistryDescriptor describe();
    // The list statement up to its order: the vehicle with its fuel, type, driver, sector and
    // project (a vehicle lacking one of them is not listed).
    static QString listaBase();
    static const QStringList &mesesLicenc();
    static const QStringList &pertences();
    static const QStringList &baixas();
    // The picker of a vehicle field in other windows: the registry opened to pick a vehicle, which
    // hands back its fleet number, as clerks name vehicles (empty when nothing was picked).
    static QStringList escolherNumero(QWidget *parent, const registry::RegistryEnvironment &environment);

    // The fleet number picked by another window (the code is codigoCapturado()); empty when the
    // window closed without a pick.
    QString numeroCapturado() const { return m_numeroCapturado; }

protected:
    bool validarAntes() override;
    bool validarDadosExtra() override;
    bool exclusaoPermitida(bool fromSearchPage) override;
    void completarInclusao(qint64 codigo, Bindings &valores) override;
    void imprimir() override;
    void done(int result) override;

private:
    QString m_numeroCapturado;
};

} // namespace zedera::fleet
