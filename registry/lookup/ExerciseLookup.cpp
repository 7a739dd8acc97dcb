/*
 * Extends the descriptor-driven lookup with a second grid listing the items of the main list's
 * current record, a read-only memo showing the memo column of the current item, and a hidden panel
 * for switching the exercise year. When the main list's current row moves, or its model is reset,
 * the items statement runs again with its parameters bound from that row's columns. When the items
 * grid's row moves, the memo is refreshed. F5 on a watched control opens the panel; when focus
 * later leaves the panel, the typed year is bound to `:p_ano` and the main list is read again.
 */
#include "registry/lookup/ExerciseLookup.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zedera::registry {

ExerciseLookup::ExerciseLookup(LookupDescriptor descriptor, ExerciseItems items, Connection &connection,
                               int exercicio, QWidget *parent)
    : LookupDialog(std::move(descriptor), connection, parent), m_items(std::move(items)), m_ano(exercicio)
{
    resize(900, 640);
    m_itens = new RegistryListModel(m_items.columns, this);
    m_listaItens = new QTableView(this);
    m_listaItens->setObjectName(m_items.listName);
    m_listaItens->setModel(m_itens);
    m_listaItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listaItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listaItens->verticalHeader()->hide();
    m_descr = new QPlainTextEdit(this);
    m_descr->setObjectName(QStringLiteral("t_descr"));
    m_descr->setReadOnly(true);
    m_descr->setMaximumHeight(70);

    m_carregar = new QGroupBox(QStringLiteral("Carregar exercício"), this);
    m_carregar->setObjectName(QStringLiteral("pn_carregar_exerc"));
    m_anoTroca = new QLineEdit(m_carregar);
    m_anoTroca->setObjectName(QStringLiteral("t_ano_troca"));
    m_anoTroca->setMaxLength(4);
    auto *ok = namedButton(m_carregar, QStringLiteral("b_ok"), QStringLiteral("Ok"));
    auto *carregar = new QHBoxLayout(m_carregar);
    carregar->addWidget(new QLabel(QStringLiteral("Ano"), m_carregar));
    carregar->addWidget(m_anoTroca);
    carregar->addWidget(ok);
    m_carregar->hide();

    // Below the orders, above the window's buttons.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout())) {
        // The base layout has five items: two strips, the search panel, the list and the Sair row.
        // So `at` is 4, the panel, items grid and memo land at 4, 5 and 6, and the Sair row moves
        // to 7.
        const int at = layout->count() - 1;
        layout->insertWidget(at, m_carregar);
        layout->insertWidget(at + 1, m_listaItens, 1);
        layout->insertWidget(at + 2, m_descr);
    }
    // Ok only validates and moves focus; the year itself is loaded by the FocusOut handling in
    // eventFilter.
    connect(ok, &QPushButton::clicked, this, [this] { guardAction([this] { confirmarAno(); }); });
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guardAction([this] { mostrarItens(); }); });
    // After a reopen the model is reset empty, so this clears the items. openList then makes row 0
    // current, which fires currentRowChanged and loads that row's items.
    connect(&model(), &QAbstractItemModel::modelReset, this, [this] { guardAction([this] { mostrarItens(); }); });
    connect(m_listaItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostrarItem(); });
    // The base watchKeys ran inside the LookupDialog constructor before these widgets existed, so
    // the panel's field and button are hooked here to receive F5 and FocusOut. The items grid and
    // memo are not hooked.
    for (QWidget *w : {static_cast<QWidget *>(m_anoTroca), static_cast<QWidget *>(ok)})
        w->installEventFilter(this);
    // The base constructor opened the main list before the signals above were connected, so the
    // first row's items are read here.
    mostrarItens();
}

void ExerciseLookup::mostrarItens()
{
    const int row = currentRow();
    // With no current row, the items grid and memo are emptied and no query runs.
    if (row < 0) {
        m_itens->clear();
        mostrarItem();
        return;
    }
    Query q(connection(), m_items.statement);
    // Each pair names a statement parameter and the main-list column whose value in the current
    // row it receives.
    for (const auto &[param, column] : m_items.params)
        q.bind(param, model().value(row, model().resultColumn(column)));
    q.exec();
    m_itens->load(q);
    // Makes the first item current so the memo has something to show.
    if (m_itens->rowCount() > 0)
        m_listaItens->setCurrentIndex(m_itens->index(0, 0));
    // Called again even when setCurrentIndex already fired mostrarItem, so that an empty result
    // also empties the memo.
    mostrarItem();
}

void ExerciseLookup::mostrarItem()
{
    const QModelIndex i = m_listaItens->currentIndex();
    // The index is checked against the reloaded rows, since the grid's current index may point
    // past them.
    m_descr->setPlainText(i.isValid() && i.row() < m_itens->rowCount()
                              ? m_itens->row(i.row()).text(m_items.memoColumn)
                              : QString());
}

bool ExerciseLookup::confirmarAno()
{
    const QString ano = m_anoTroca->text().trimmed();
    if (ano.isEmpty()) {
        dialogs().information(QStringLiteral("Ano deve ser informado."), QStringLiteral("Administração de Zedera"));
        m_anoTroca->setFocus();
        return false;
    }
    // Only the length of the trimmed text is checked; the field itself caps input at four
    // characters.
    if (ano.size() != 4) {
        dialogs().information(QStringLiteral("Ano deve ter quatro digitos."), QStringLiteral("Administração de Zedera"));
        m_anoTroca->setFocus();
        return false;
    }
    // Taking focus to the main list makes the panel's widget lose focus, and eventFilter then
    // calls trocarAno.
    grid()->setFocus(); // leaving the panel loads the year
    return true;
}

void ExerciseLookup::trocarAno()
{
    const QString ano = m_anoTroca->text().trimmed();
    // Text of any other length leaves the shown year unchanged; the panel is still cleared and
    // hidden.
    if (ano.size() == 4) {
        m_ano = ano.toInt();
        // rebind replaces the descriptor's whole binding list with this one parameter and reads
        // the list again in its current order.
        rebind({{QStringLiteral(":p_ano"), m_ano}});
    }
    m_anoTroca->clear();
    m_carregar->hide();
}

bool ExerciseLookup::eventFilter(QObject *watched, QEvent *event)
{
    // Reached for the panel's two widgets and for every control the base watchKeys hooked, so F5
    // opens the panel from any of them. Returning true keeps the key from the control.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        m_carregar->show();
        m_anoTroca->setFocus();
        return true;
    }
    if (event->type() == QEvent::FocusOut && m_carregar->isVisible()
        && (watched == m_anoTroca || watched == m_carregar->findChild<QPushButton *>())) {
        // The panel is left when the focus goes outside it, not from its field to its button.
        QWidget *next = QApplication::focusWidget();
        // focusWidget names the widget now taking focus; a null one also counts as leaving the
        // panel.
        if (!next || !m_carregar->isAncestorOf(next))
            guardAction([this] { trocarAno(); });
    }
    // Passed on so the base still handles F2 and Enter for the same widgets.
    return LookupDialog::eventFilter(watched, event);
}

} // namespace zedera::registry
