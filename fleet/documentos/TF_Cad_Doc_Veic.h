#pragma once

#include "registry/framework/RegistryWindow.h"

class QLineEdit;

namespace zedera::fleet {

// The registration documents of the vehicles (vkl_doc_veic): one per vehicle, keyed by the
// vehicle the clerk names by its fleet number, on two pages of fields. The window is its
// description plus the rules below: the vehicle's own data copied in as the clerk moves on from
// the fleet number, the pick lists filled from their reference tables, the checks in their order
// and the printed list.
class TF_Cad_Doc_Veic : public registry::RegistryWindow {
    Q_OBJECT
public:
    TF_Cad_Doc_Veic(const registry::RegistryEnvironment &environment, Opener opener, QWidget *parent = nullptr);
    ~TF_Cad_Doc_Veic() override;

    static registry::RegistryDescriptor describe();
    // The list statement up to its order: the document with its vehicle and the six rows it
    // refers to (a document lacking one of them is not listed).
    static QString listaBase();
    static const QStringList &situacoesIpva();

protected:
    bool validarAntes() override;
    void imprimir() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The pick lists of the reference tables, filled again, each keeping the item it showed.
    void preencherListas();
    // Entering t_cod_mod: the vehicle of the fleet number and its data; false when the number
    // names no vehicle (message shown, focus on t_veic).
    bool dadosDoVeiculo();
    void focar(const QString &name);

    QLineEdit *m_veic = nullptr;
    QWidget *m_codMod = nullptr;
    QWidget *m_cgaRtb = nullptr;
};

} // namespace zedera::fleet
