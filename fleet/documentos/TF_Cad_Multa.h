#pragma once

#include "registry/framework/RegistryWindow.h"

namespace zedera::fleet {

// The traffic fines (vkl_multas), numbered per vehicle: the key is the fine's number within its
// vehicle and the vehicle, which the clerk names by its fleet number. The window is its
// description plus the rules below: as the focus enters the driver on an insert, the vehicle is
// resolved, its model and ownership shown and its default driver proposed before the typed number
// is tested; the checks before a save, in their order and words; and the printed list.
class TF_Cad_Multa : public registry::RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Multa(const registry::RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    ~TF_Cad_Multa() override;

    static registry::RegistryDescriptor describe();
    // The list statement up to its order: the fine with its vehicle and driver (a fine whose
    // vehicle or driver is missing is not listed).
    static QString listaBase();
    // "E - Empresa" for E, "M - Motorista" for anything else.
    static QString responsavel(const QVariant &stored);

    // The vehicle the insert's typed key names (its code): set as the focus enters the driver; 0
    // until then and after F3.
    qint64 veiculo() const { return m_veiculo; }

protected:
    bool prepararChave(QWidget *field) override;
    bool validarAntes() override;
    bool validarDadosExtra() override;
    void imprimir() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The vehicle of a fleet number; nullopt when none has it.
    std::optional<qint64> vehicleOf(const QString &numero) const;
    // Shows a check's message (information icon) and focuses its field; returns false.
    bool recusar(const QString &message, const QString &field);
    // Entering the date: the driver typed is looked up and its name and nickname shown; false
    // (message shown, focus back on the driver) when it is not registered.
    bool motoristaMostrado();

    qint64 m_veiculo = 0;
    // The focus is on its way back to the driver after a check refused it.
    bool m_motoristaDevolvido = false;
};

} // namespace zedera::fleet
