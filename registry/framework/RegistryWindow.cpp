/*
 * Builds and drives the registry dialog. A QStackedWidget holds the search page with the list, the
 * edit page with the registry's panel, and the filter page. Every button, tab, header click and
 * grid row change reaches a window routine through guarded(), so a database error ends in a
 * message box. An event filter on every widget of the search and edit pages sends keys to
 * handleKey, and it turns focus entering a field into the insert's typed-key check and the panel's
 * fieldEntered. The constructor's order matters: model, editor and panel come before the pages
 * that use them, the filters after the pages, and m_built last.
 */
#include "registry/framework/RegistryWindow.h"

#include "registry/framework/Guard.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/framework/RegistryListModel.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NamedButton.h"
#include "registry/filter/FilterPage.h"
#include "platform/widgets/FieldRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace zedera::registry {

namespace {

// A page title: the label's own font, bold, two points larger and centred.
QLabel *header(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

// Letter tabs in the order of the keyboard the program was made for.
QStringList letterTabs()
{
    // The tabs are "*", A to V, then X, Y, W, Z, then 0 to 9, 37 in all, so tab index 0 is "*" and
    // index 1 is A.
    QStringList tabs{QStringLiteral("*")};
    for (char c = 'A'; c <= 'V'; ++c)
        tabs << QString(QChar(c));
    tabs << QStringLiteral("X") << QStringLiteral("Y") << QStringLiteral("W") << QStringLiteral("Z");
    for (char c = '0'; c <= '9'; ++c)
        tabs << QString(QChar(c));
    return tabs;
}

// The widest a column opens at; a wider text is cut, and the clerk may still widen it.
constexpr int kWidestColumn = 320;

// Each column opens as wide as its title and the texts the list holds, within the widest above and
// never narrower than the width the grid gives it; the columns stay resizable.
void fitColumns(QTableView *grid, const QList<GridColumn> &columns)
{
    // Columns past the descriptor's list get 0 as their given width. std::max keeps the clamp's
    // upper bound at least the lower, as std::clamp requires. With given 80, a text needing 500
    // opens at 320 and one needing 50 at 80; a given 400 stays 400 whatever the text.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const int given = c < columns.size() ? columns.at(c).width : 0;
        grid->resizeColumnToContents(c); // the title's width and the widest text's
        grid->setColumnWidth(c, std::clamp(grid->columnWidth(c), given, std::max(given, kWidestColumn)));
    }
}

} // namespace

RegistryWindow::RegistryWindow(RegistryDescriptor descriptor, const RegistryEnvironment &environment, Opener opener,
                               RegistryEditPanel *panel, QWidget *parent)
    : QDialog(parent), m_descriptor(std::move(descriptor)), m_env(environment), m_opener(opener)
{
    setObjectName(m_descriptor.className);
    setWindowTitle(m_descriptor.caption);
    // A fixed-size modal dialog with only the system menu and close button, opening at 676 by 427.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    resize(676, 427);

    // The model must exist before buildSearchPage puts it on the grid, and the panel before
    // buildEditPage re-parents it onto the edit page. That re-parenting is what takes over a
    // passed panel, and the generic panel is built without a parent for the same reason.
    m_model = new RegistryListModel(m_descriptor.columns, this);
    m_editor = std::make_unique<RecordEditor>(connection(), m_descriptor.key, m_descriptor.writes);
    m_panel = panel ? panel : new RegistryEditPanel(m_descriptor, m_env);

    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pg_princ"));
    layout->addWidget(m_pages);
    // The pages are built without a parent; addWidget re-parents them into the stack, at indices
    // 0, 1 and 2 in this order.
    m_pgPesq = new QWidget;
    m_pgPesq->setObjectName(QStringLiteral("pg_pesq"));
    m_pgCad = new QWidget;
    m_pgCad->setObjectName(QStringLiteral("pg_cad"));
    m_pgFiltro = new QWidget;
    m_pgFiltro->setObjectName(QStringLiteral("pg_filtro"));
    m_pages->addWidget(m_pgPesq);
    m_pages->addWidget(m_pgCad);
    m_pages->addWidget(m_pgFiltro);
    buildSearchPage(m_pgPesq);
    buildEditPage(m_pgCad);
    m_filterContent = new FilterPage(*this, m_pgFiltro);
    (new QVBoxLayout(m_pgFiltro))->addWidget(m_filterContent);

    // The filters go only on widgets that exist now, so both pages must be complete first. The
    // filter page gets none, and handleKey lets its keys through anyway.
    installKeyPreview(m_pgPesq);
    installKeyPreview(m_pgCad);

    // Opening: nothing captured yet, the search page, the whole list ordered by the default
    // search item's column.
    m_codigoCapturado.clear();
    m_pages->setCurrentWidget(m_pgPesq);
    m_modoLista = u'N';
    m_campoOrdem = m_descriptor.initialOrder;
    // Signals are blocked while the items are added and the default picked, so currentIndexChanged
    // does not run searchFieldChanged once per change; it is then run exactly once, under guarded.
    guarded([this] {
        m_campoPesq->blockSignals(true);
        for (const SearchItem &item : m_descriptor.searchItems)
            m_campoPesq->addItem(item.label);
        m_campoPesq->setCurrentIndex(m_descriptor.defaultSearchItem);
        m_campoPesq->blockSignals(false);
        searchFieldChanged();
    });
    // Fitted after searchFieldChanged has run, so resizeColumnToContents measures what the model
    // holds by then.
    fitColumns(m_grid, m_descriptor.columns);
    m_campoPesq->setFocus();
    // Until m_built is true eventFilter ignores FocusIn, so focus moves during construction run no
    // typed-key check and no fieldEntered.
    m_built = true;
}

RegistryWindow::~RegistryWindow() = default;

void RegistryWindow::buildSearchPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->addWidget(header(page, QStringLiteral("L I S T A")));

    auto *pn = new QWidget(page);
    pn->setObjectName(QStringLiteral("pn_campo_pesq"));
    auto *h = new QHBoxLayout(pn);
    m_campoPesq = new QComboBox(pn);
    m_campoPesq->setObjectName(QStringLiteral("t_campo_pesq"));
    auto *lbCampo = new QLabel(QStringLiteral("Selecione o &campo a pesquisar"), pn);
    lbCampo->setBuddy(m_campoPesq);
    m_vrPesq = new QLineEdit(pn);
    m_vrPesq->setObjectName(QStringLiteral("t_vr_pesq"));
    makeUpperCase(m_vrPesq);
    auto *lbValor = new QLabel(QStringLiteral("&Digite o valor da pesquisa"), pn);
    lbValor->setBuddy(m_vrPesq);
    auto *bLocalizar = namedButton(pn, QStringLiteral("b_localizar_pesq"), QStringLiteral("&Localizar"));
    h->addWidget(lbCampo);
    h->addWidget(m_campoPesq);
    h->addWidget(lbValor);
    h->addWidget(m_vrPesq, 1);
    h->addWidget(bLocalizar);
    v->addWidget(pn);

    m_grid = new QTableView(page);
    m_grid->setObjectName(m_descriptor.listName);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // Each row is one text line plus 6 pixels high. Without tab navigation, Tab leaves the grid
    // instead of walking its cells.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setTabKeyNavigation(false);
    // Only positive descriptor widths are applied here; fitColumns later uses the same widths as
    // each column's minimum.
    for (int i = 0; i < m_descriptor.columns.size(); ++i)
        if (m_descriptor.columns.at(i).width > 0)
            m_grid->setColumnWidth(i, m_descriptor.columns.at(i).width);
    v->addWidget(m_grid, 1);

    m_tabs = new QTabBar(page);
    m_tabs->setObjectName(QStringLiteral("tab_ordem"));
    m_tabs->setShape(QTabBar::TriangularSouth);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    for (const QString &t : letterTabs())
        m_tabs->addTab(t);
    v->addWidget(m_tabs);

    auto *buttons = new QHBoxLayout;
    auto *bExcluir = namedButton(page, QStringLiteral("b_excluir_pesq"), QStringLiteral("&Excluir"));
    m_filtrar = namedButton(page, QStringLiteral("b_filtrar_pesq"), QStringLiteral("&Filtrar - Desativado"));
    auto *bImprimir = namedButton(page, QStringLiteral("b_imprimir_pesq"), QStringLiteral("&Imprimir"));
    auto *bSair = namedButton(page, QStringLiteral("b_sair_pesq"), QStringLiteral("&Sair"));
    m_situaFiltro = new QLabel(QStringLiteral("FILTRO DESATIVADO"), page);
    m_situaFiltro->setObjectName(QStringLiteral("lb_situa_filtro"));
    buttons->addWidget(bExcluir);
    buttons->addWidget(m_filtrar);
    buttons->addWidget(m_situaFiltro);
    buttons->addStretch();
    buttons->addWidget(bImprimir);
    buttons->addWidget(bSair);
    v->addLayout(buttons);
    v->addWidget(new QLabel(
        QStringLiteral("F2 -> Pesquisar   ---   F3 -> Inserir   ---   F4 -> Alterar   ---   ENTER -> Capturar"), page));

    // Every handler here runs inside guarded() except Sair, which rejects the dialog directly.
    connect(m_campoPesq, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { searchFieldChanged(); }); });
    connect(bLocalizar, &QPushButton::clicked, this, [this] { guarded([this] { localizar(); }); });
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int i) { guarded([this, i] { letterChosen(i); }); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { guarded([this, s] { titleClicked(s); }); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guarded([this] { mostrar_registro(); }); });
    // The same excluir serves both pages: true marks the search page's button, false the edit
    // page's.
    connect(bExcluir, &QPushButton::clicked, this, [this] { guarded([this] { excluir(true); }); });
    connect(m_filtrar, &QPushButton::clicked, this, [this] { guarded([this] { filterButton(); }); });
    connect(bImprimir, &QPushButton::clicked, this, [this] { guarded([this] { imprimir(); }); });
    connect(bSair, &QPushButton::clicked, this, &QDialog::reject);
}

void RegistryWindow::buildEditPage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(header(page, QStringLiteral("M a n u t e n ç ã o   d o s   D a d o s")), 1);
    m_condFiltroCad = new QLabel(QStringLiteral("FILTRO DESATIVADO"), page);
    m_condFiltroCad->setObjectName(QStringLiteral("lb_cond_filtro_cad"));
    top->addWidget(m_condFiltroCad);
    v->addLayout(top);
    m_modoLabel = new QLabel(page);
    m_modoLabel->setObjectName(QStringLiteral("lb_modo"));
    m_modoLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(m_modoLabel);
    // Shown while the fields hold a record the open list does not: what is saved or deleted is
    // that record, not the list's current row.
    m_foraDaListaLabel = new QLabel(page);
    m_foraDaListaLabel->setObjectName(QStringLiteral("lb_fora_lista"));
    m_foraDaListaLabel->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    m_foraDaListaLabel->hide();
    v->addWidget(m_foraDaListaLabel);

    auto *nav = new QHBoxLayout;
    auto *bPrimeiro = namedButton(page, QStringLiteral("b_primeiro_cad"), QStringLiteral("&Primeiro"));
    auto *bAnterior = namedButton(page, QStringLiteral("b_anterior_cad"), QStringLiteral("A&nterior"));
    auto *bProximo = namedButton(page, QStringLiteral("b_proximo_cad"), QStringLiteral("Pró&ximo"));
    auto *bUltimo = namedButton(page, QStringLiteral("b_ultimo_cad"), QStringLiteral("Úl&timo"));
    for (auto *b : {bPrimeiro, bAnterior, bProximo, bUltimo})
        nav->addWidget(b);
    nav->addStretch();
    v->addLayout(nav);

    m_panel->setParent(page);
    v->addWidget(m_panel, 1);

    auto *buttons = new QHBoxLayout;
    auto *bGravar = namedButton(page, QStringLiteral("b_gravar_cad"), QStringLiteral("&Gravar"));
    auto *bAlterar = namedButton(page, QStringLiteral("b_alterar_cad"), QStringLiteral("&Alterar"));
    auto *bExcluir = namedButton(page, QStringLiteral("b_excluir_cad"), QStringLiteral("&Excluir"));
    auto *bCancelar = namedButton(page, QStringLiteral("b_cancelar_cad"), QStringLiteral("&Cancelar"));
    auto *bVoltar = namedButton(page, QStringLiteral("b_voltar_cad"), QStringLiteral("&Voltar para pesquisa"));
    for (auto *b : {bGravar, bAlterar, bExcluir, bCancelar, bVoltar})
        buttons->addWidget(b);
    v->addLayout(buttons);
    v->addWidget(new QLabel(QStringLiteral("F3 -> Inserir   ---   F4 -> Alterar"), page));

    // The four navigation buttons pass -2, -1, 1 and 2 to navigate, in the order Primeiro,
    // Anterior, Próximo, Último.
    connect(bPrimeiro, &QPushButton::clicked, this, [this] { guarded([this] { navigate(-2); }); });
    connect(bAnterior, &QPushButton::clicked, this, [this] { guarded([this] { navigate(-1); }); });
    connect(bProximo, &QPushButton::clicked, this, [this] { guarded([this] { navigate(1); }); });
    connect(bUltimo, &QPushButton::clicked, this, [this] { guarded([this] { navigate(2); }); });
    connect(bGravar, &QPushButton::clicked, this, [this] { guarded([this] { gravar(); }); });
    connect(bAlterar, &QPushButton::clicked, this, [this] { guarded([this] { alterar(); }); });
    connect(bExcluir, &QPushButton::clicked, this, [this] { guarded([this] { excluir(false); }); });
    connect(bCancelar, &QPushButton::clicked, this, [this] { guarded([this] { cancelar(); }); });
    // Going back to the list does no database work, so it is not guarded; the grid takes the
    // focus.
    connect(bVoltar, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentWidget(m_pgPesq);
        m_grid->setFocus();
    });
}

void RegistryWindow::installKeyPreview(QWidget *root)
{
    // The window previews keys and focus for the root and every descendant it has at this moment;
    // widgets created later are not watched.
    root->installEventFilter(this);
    for (QWidget *w : root->findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool RegistryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // A handled key is consumed here, before the watched widget sees it.
        if (guardedKey(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event)))
            return true;
    } else if (event->type() == QEvent::FocusIn && m_built) {
        auto *w = qobject_cast<QWidget *>(watched);
        // On an insert, focus entering one of codeTypedFields runs the registry's prepararChave
        // and, only when it returns true, codeTyped; movedOn decides from the focus event whether
        // this entry counts.
        if (w && m_descriptor.codeTypedFields.contains(w->objectName()) && modo() == u'I'
            && movedOn(static_cast<QFocusEvent *>(event)))
            guarded([this, w] {
                if (prepararChave(w))
                    codeTyped();
            });
        if (w && m_panel->isAncestorOf(w)) {
            // Climbs from the focused widget to the ancestor whose parent the panel's holdsFields
            // accepts, so a part of a compound field reports the whole field; reaching the panel
            // itself reports nothing.
            QWidget *field = w;
            while (field && !m_panel->holdsFields(field->parentWidget()) && field != m_panel)
                field = field->parentWidget();
            if (field && field != m_panel)
                guarded([this, field] { m_panel->fieldEntered(field); });
        }
    }
    // FocusIn events and unconsumed keys still go on to QDialog's filter, so the focus change
    // itself proceeds.
    return QDialog::eventFilter(watched, event);
}

void RegistryWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the dialog itself get the same handling, aimed at its focus widget.
    if (guardedKey(focusWidget(), event))
        return;
    QDialog::keyPressEvent(event);
}

bool RegistryWindow::guardedKey(QWidget *target, QKeyEvent *event)
{
    // A key whose action failed is spent: it must not go on to the control as if nothing ran.
    bool handled = true;
    // guarded() catches the failure inside, so handled keeps its initial true when handleKey
    // fails.
    guarded([&] { handled = handleKey(target, event); });
    return handled;
}

bool RegistryWindow::handleKey(QWidget *target, QKeyEvent *event)
{
    QWidget *page = m_pages->currentWidget();
    // On the filter page every key goes to its controls untouched.
    if (page == m_pgFiltro)
        return false;
    // A button that the mode just disabled leaves the focus nowhere; the keys still work.
    if (!target || !isAncestorOf(target))
        target = page;
    const int key = event->key();
    const bool inGrid = target == m_grid || m_grid->isAncestorOf(target);

    // F2 works only on the search page: it empties the search value, puts the focus on the field
    // list and reruns searchFieldChanged.
    if (key == Qt::Key_F2 && page == m_pgPesq) {
        guarded([this] {
            m_vrPesq->clear();
            m_campoPesq->setFocus();
            searchFieldChanged();
        });
        return true;
    }
    // F3 from either page switches to the edit page and starts an insert.
    if (key == Qt::Key_F3) {
        m_pages->setCurrentWidget(m_pgCad);
        startInsert();
        return true;
    }
    if (key == Qt::Key_F4) {
        // On the search page F4 needs the focus in the grid and then alters from the grid; on the
        // edit page it alters from that page.
        if (page == m_pgPesq && !inGrid) {
            dialogs().information(QStringLiteral("Selecione o registro na lista primeiro."), titulo());
            return true;
        }
        startAlter(inGrid ? m_grid : m_pgCad);
        return true;
    }
    // Any other key returns false, so the control handles it normally.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;

    if (inGrid) {
        if (m_model->rowCount() == 0) {
            dialogs().information(QStringLiteral("Não existe registros para capturar."), titulo());
            return true;
        }
        // Opened by another window, Enter on a row captures it; opened from the menu, Enter only
        // moves the current cell.
        if (capturing()) {
            captureRow();
            return true;
        }
        // Enter walks the grid's columns, from the last back to the first.
        const QModelIndex current = m_grid->currentIndex();
        const int row = current.isValid() ? current.row() : 0;
        // The current cell moves one column to the right and wraps: with 4 columns, column 3 goes
        // to 0. With no valid current cell it starts at row 0, column 0.
        const int column = current.isValid() ? (current.column() + 1) % m_model->columnCount() : 0;
        m_grid->setCurrentIndex(m_model->index(row, column));
        return true;
    }
    // Multi-line editors keep Enter for new lines; in any other control Enter moves the focus on
    // as Tab would.
    if (qobject_cast<QPlainTextEdit *>(target) || qobject_cast<QTextEdit *>(target))
        return false;
    focusNextChild();
    return true;
}

} // namespace zedera::registry
