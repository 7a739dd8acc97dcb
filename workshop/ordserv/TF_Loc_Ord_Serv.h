#pragma once

#include "registry/lookup/LookupDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace zedera::registry {
class RegistryListModel;
}

namespace zedera::workshop {

// The service orders of one exercise year, to hand one back to the order window: company (as
// its pick-list item), year and number. The current order's items show below the list; F5 loads
// another year.
class TF_Loc_Ord_Serv : public registry::LookupDialog {
    Q_OBJECT
public:
    TF_Loc_Ord_Serv(Connection &connection, int exercicio, QWidget *parent = nullptr);

    static registry::LookupDescriptor describe(int exercicio);

    int anoMostrado() const { return m_ano; }
    registry::RegistryListModel &itens() const { return *m_itens; }
    // What was picked: the company's item text, year and number; empty when nothing was.
    QString empresaCapturada() const;
    QString anoCapturado() const { return valoresCapturados().value(2); }
    QString nroCapturado() const { return valoresCapturados().value(3); }

    // The "Carregar exercício" panel's Ok: false (message shown) for a year not of four digits.
    bool confirmarAno();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarItens();
    void mostrarItem();
    void trocarAno();

    int m_ano = 0;
    registry::RegistryListModel *m_itens = nullptr;
    QTableView *m_listaItens = nullptr;
    QPlainTextEdit *m_descr = nullptr;
    QWidget *m_carregar = nullptr;
    QLineEdit *m_anoTroca = nullptr;
};

} // namespace zedera::workshop
