#pragma once

#include "registry/lookup/LookupDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace zedera::registry {

class RegistryListModel;

// The items of the current row of an ExerciseLookup: their grid, the statement that reads them
// (its parameters bound from the current row's columns) and the column the memo below shows.
struct ExerciseItems {
    QString listName;
    QList<GridColumn> columns;
    QString statement;
    QList<QPair<QString, QString>> params; // {parameter, column of the list}
    QString memoColumn;
};

// A lookup over the records of one exercise year (service orders, lubrications) with the items
// of the current record below it: F5 opens the panel "Carregar exercício" to show another year
// (its year parameter is `:p_ano`).
class ExerciseLookup : public LookupDialog {
    Q_OBJECT
public:
    ExerciseLookup(LookupDescriptor descriptor, ExerciseItems items, Connection &connection, int exercicio,
                   QWidget *parent = nullptr);

    int anoMostrado() const { return m_ano; }
    RegistryListModel &itens() const { return *m_itens; }
    // The panel's Ok: false (message shown) for a year not of four digits.
    bool confirmarAno();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarItens();
    void mostrarItem();
    void trocarAno();

    ExerciseItems m_items;
    int m_ano = 0;
    RegistryListModel *m_itens = nullptr;
    QTableView *m_listaItens = nullptr;
    QPlainTextEdit *m_descr = nullptr;
    QWidget *m_carregar = nullptr;
    QLineEdit *m_anoTroca = nullptr;
};

} // namespace zedera::registry
