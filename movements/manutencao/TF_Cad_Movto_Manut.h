#pragma once

#include "movements/framework/VehicleRecordWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zedera {
class TextPrinter;
}

namespace zedera::movements {

class ManutItens;

// The maintenance entries of one vehicle (vkl_manut_veic) with their items: the header page is
// the record window of one vehicle, the items page (F5) the items framework piece. The entry's
// total is the database's sum of its items, read again after every item written; deleting an
// entry deletes its items with it (the database's trigger, in the same transaction).
class TF_Cad_Movto_Manut : public VehicleRecordWindow {
    Q_OBJECT
public:
    explicit TF_Cad_Movto_Manut(const registry::RegistryEnvironment &environment, QWidget *parent = nullptr);
    ~TF_Cad_Movto_Manut() override;

    static VehicleRecordDescriptor describe();

    ManutItens &itens() const { return *m_itens; }
    // The page in front: pg_cad (the entry) or pg_itens.
    bool naPaginaDeItens() const;
    // F5: the items of the entry shown.
    void abrirItens();
    // b_imprimir: the entry shown with its items through Impr_Manut.
    void imprimir();
    // F6: the search panel pn_pesquisa; b_localizar: the first entry (in sequence order) whose
    // chosen column equals the value, ignoring case (names: starts with it).
    void pesquisar();
    void localizar();

protected:
    void vehicleShown(const registry::RegistryRow &vehicle) override;
    void recordShown(const registry::RegistryRow &row) override;
    void startInsert() override;
    bool validate() override;
    void alongside(Connection &connection, QChar operation, const Bindings &key) override;
    void modeChanged(QChar modo) override;
    bool windowKey(QWidget *target, QKeyEvent *event) override;
    void done(int result) override;

private:
    QWidget *campo(const char *name) const;
    void itensMudaram();
    void voltarAoCabecalho();
    void montarPesquisa();

    ManutItens *m_itens = nullptr;
    TextPrinter *m_impressora = nullptr;
    QPushButton *m_imprimir = nullptr;
    QWidget *m_pesquisa = nullptr;
    QLabel *m_veiculoItens = nullptr;
    QComboBox *m_campoPesq = nullptr;
    QLineEdit *m_valorPesq = nullptr;
    // An entry just inserted opens its items page, ready for the first item.
    bool m_entradaNova = false;
    // A vehicle just loaded without entries in the exercise goes straight to its first entry.
    bool m_veiculoCarregado = false;
    bool m_gravou = false;
};

} // namespace zedera::movements
