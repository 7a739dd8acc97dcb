/*
 * Declares eight registry windows and two edit panels. Each window is a RegistryWindow whose
 * static describe() yields the RegistryDescriptor it is built from. The two panels give the fuel
 * registry and the parts-and-services registry behaviour beyond showing and writing fields.
 * CombustPanel fills in the material's description from the warehouse and proposes its last
 * purchase price. TabelaPanel enables the kilometre field only while the item is under control.
 * Each panel gets the same descriptor and environment as its window and reaches its widgets by
 * field name.
 */
#pragma once

#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryWindow.h"

namespace zedera::registry {

// The small registries: a code, a description and a few fields each, on the registry window.

class TF_Cad_Tipo_Veic : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Tipo_Veic(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    // Static, so a constructor can build the descriptor in its initializer list and hand it to the
    // RegistryWindow base before the window exists.
    static RegistryDescriptor describe();
};

class TF_Cad_Combust : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Combust(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

class TF_Cad_Tabela : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Tabela(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

class TF_Cad_Linhas : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Linhas(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

class TF_Cad_Destino : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Destino(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

class TF_Cad_Empr_Usu : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Empr_Usu(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

class TF_Cad_Causa_Manut : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Causa_Manut(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

class TF_Cad_Seguradora : public RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Seguradora(const RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    static RegistryDescriptor describe();
};

// Fuel types: the material's last warehouse entry proposes the price per litre.
class CombustPanel : public RegistryEditPanel {
    Q_OBJECT
public:
    CombustPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment);
    // Called with the field that has just gained focus. Only the price field starts any work,
    // which is proposing the material's last entry price.
    void fieldEntered(QWidget *field) override;
    void show(const RegistryRow &row) override;

private:
    void pickMaterial();
    // With proposePrice false, only the description is refreshed and the price field keeps its
    // value.
    void showMaterial(const QString &code, bool proposePrice);
};

// Parts and services: the kilometre interval only applies to items under control.
class TabelaPanel : public RegistryEditPanel {
    Q_OBJECT
public:
    TabelaPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment);
    void show(const RegistryRow &row) override;
    // Overridden so that the kilometre field's enabled state follows the cleared control choice.
    void clear() override;

private:
    void controlChanged();
};

} // namespace zedera::registry
