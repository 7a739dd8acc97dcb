#pragma once

#include "registry/filter/FilterBuilder.h"

#include "registry/filter/FilterHost.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zedera::registry {

// The filter page `pg_filtro` of a registry window: the column and comparison lists, the
// operator buttons, the value box and the description of the filter being built. In each step
// only the controls that step needs are enabled; the parentheses are always at hand.
class FilterPage : public QWidget {
    Q_OBJECT
public:
    FilterPage(FilterHost &host, QWidget *parent = nullptr);

    // A new filter: base text, "Selecione enquanto ", column list focused on its first row.
    void startFilter();

    const FilterBuilder &builder() const { return m_builder; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // reiniciar_filtro: empty value box, the base text alone, choose a column.
    void reiniciarFiltro();
    void columnChosen();
    void conditionChosen();
    void acrescentar();
    void andClicked();
    void orClicked();
    void aplicar();
    void showState();
    void showTexts();
    void prepareValueBox();

    FilterHost &m_window;
    FilterBuilder m_builder;

    QListWidget *m_campo = nullptr;
    QListWidget *m_condicao = nullptr;
    QPushButton *m_and = nullptr;
    QPushButton *m_or = nullptr;
    QWidget *m_valuePanel = nullptr;
    QLabel *m_vrLabel = nullptr;
    QLineEdit *m_valor = nullptr;
    QPlainTextEdit *m_sql = nullptr;
    QPlainTextEdit *m_descr = nullptr;
};

} // namespace zedera::registry
