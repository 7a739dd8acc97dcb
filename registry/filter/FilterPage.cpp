/*
 * Builds a filter step by step through the `FilterBuilder` state machine and keeps the page in
 * step with it. A column is chosen first, then a condition, then a value is typed and added, then
 * AND or OR starts the next step; parentheses can be added at any time. Double-click, F2 or Enter
 * in a list and Enter in the value box all go to the same handlers. After each accepted builder
 * call, `showTexts` refreshes the hidden statement and the readable description, and `showState`
 * enables only the controls the new state accepts. `aplicar` hands the conditions and values to
 * the host.
 */
#include "registry/filter/FilterPage.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zedera::registry {

namespace {

// The label text shown when the page is built. After a value is added or a new filter is started,
// `kDigite` replaces it. Focusing the value box replaces either text with the chosen field's help.
const QString kDigiteInicial = QStringLiteral("Digite.........");
const QString kDigite = QStringLiteral("Digite....");

// Single selection, because each builder step takes one row index from `currentRow`.
QListWidget *list(QWidget *parent, const QString &name)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

} // namespace

// The builder is made from the host's filter fields. The rows added to `m_campo` below follow the
// same order, so a list row is the field index the builder expects.
FilterPage::FilterPage(FilterHost &host, QWidget *parent)
    : QWidget(parent), m_window(host), m_builder(host.filterFields())
{
    setObjectName(QStringLiteral("filtro"));

    m_campo = list(this, QStringLiteral("t_campo_filtro"));
    m_condicao = list(this, QStringLiteral("t_condicao_filtro"));

    auto *operators = new QGroupBox(QStringLiteral("Selecione o operador e clique"), this);
    m_and = namedButton(operators, QStringLiteral("b_and_filtro"), QStringLiteral("E"));
    m_or = namedButton(operators, QStringLiteral("b_or_filtro"), QStringLiteral("OU"));
    auto *open = namedButton(operators, QStringLiteral("b_abrir_aspa_filtro"), QStringLiteral("("));
    open->setToolTip(QStringLiteral("Abrir aspas"));
    auto *close = namedButton(operators, QStringLiteral("b_fechar_aspa_filtro"), QStringLiteral(")"));
    close->setToolTip(QStringLiteral("Fechar aspas"));
    auto *opLayout = new QHBoxLayout(operators);
    for (QPushButton *b : {m_and, m_or, open, close})
        opLayout->addWidget(b);

    m_valuePanel = new QGroupBox(this);
    m_valuePanel->setObjectName(QStringLiteral("pn_vr_filtro"));
    auto *note = new QLabel(
        QStringLiteral("Digite o  Valor do campo selecionado e depois clique no botão ( Montar )"),
        m_valuePanel);
    note->setWordWrap(true);
    m_vrLabel = new QLabel(kDigiteInicial, m_valuePanel);
    m_vrLabel->setObjectName(QStringLiteral("lb_vr_filtro"));
    m_valor = new QLineEdit(m_valuePanel);
    m_valor->setObjectName(QStringLiteral("t_vr_filtro"));
    makeUpperCase(m_valor);
    auto *acrescentar =
        namedButton(m_valuePanel, QStringLiteral("b_acrescentar_filtro"), QStringLiteral("Acrescentar no &Filtro"));
    auto *valueLayout = new QVBoxLayout(m_valuePanel);
    valueLayout->addWidget(note);
    valueLayout->addWidget(m_vrLabel);
    valueLayout->addWidget(m_valor);
    valueLayout->addWidget(acrescentar);

    // The statement is kept beside the description for whoever needs to see what will run; the
    // user reads the description.
    m_sql = new QPlainTextEdit(this);
    m_sql->setObjectName(QStringLiteral("t_sql_filtro"));
    m_sql->setReadOnly(true);
    m_sql->hide();
    m_descr = new QPlainTextEdit(this);
    m_descr->setObjectName(QStringLiteral("t_descr_filtro"));
    m_descr->setReadOnly(true);

    auto *aplicar = namedButton(this, QStringLiteral("b_aplicar_filtro"), QStringLiteral("&Aplicar filtro"));
    auto *novo = namedButton(this, QStringLiteral("b_novo_filtro"), QStringLiteral("&Novo filtro"));
    auto *voltar = namedButton(this, QStringLiteral("b_voltar_filtro"), QStringLiteral("&Voltar para pesquisa"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Selecione o Campo  e tecle ( F2 )"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selecione a condição  e tecle ( F2 )"), this), 0, 1);
    grid->addWidget(m_campo, 1, 0, 2, 1);
    grid->addWidget(m_condicao, 1, 1, 2, 1);
    grid->addWidget(operators, 1, 2);
    grid->addWidget(m_valuePanel, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {aplicar, novo, voltar})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("T e x t o   d o   F i l t r o"), this));
    layout->addWidget(m_descr);
    layout->addWidget(m_sql);
    layout->addLayout(buttons);

    // The rows are added in the builder's own order, so `currentRow()` can be passed straight to
    // `chooseColumn`.
    for (const FilterField &f : m_builder.fields())
        m_campo->addItem(f.descricao);
    // The same applies to the conditions: row n is condition n for `chooseCondition`.
    for (const FilterCondition &c : filterConditions())
        m_condicao->addItem(c.descricao);

    // The filter lets F2 and Enter act as a double-click in the lists and as the add button in the
    // value box. It also shows the field help when the value box gets focus.
    m_campo->installEventFilter(this);
    m_condicao->installEventFilter(this);
    m_valor->installEventFilter(this);
    connect(m_campo, &QListWidget::itemDoubleClicked, this, &FilterPage::columnChosen);
    connect(m_condicao, &QListWidget::itemDoubleClicked, this, &FilterPage::conditionChosen);
    connect(acrescentar, &QPushButton::clicked, this, &FilterPage::acrescentar);
    connect(m_and, &QPushButton::clicked, this, &FilterPage::andClicked);
    connect(m_or, &QPushButton::clicked, this, &FilterPage::orClicked);
    // Only the texts are refreshed after a parenthesis; the enabled controls are left as they
    // were.
    connect(open, &QPushButton::clicked, this, [this] {
        m_builder.openParenthesis();
        showTexts();
    });
    connect(close, &QPushButton::clicked, this, [this] {
        m_builder.closeParenthesis();
        showTexts();
    });
    connect(aplicar, &QPushButton::clicked, this, &FilterPage::aplicar);
    // Unlike `startFilter`, a new filter started from this button also resets the value label.
    connect(novo, &QPushButton::clicked, this, [this] {
        reiniciarFiltro();
        m_vrLabel->setText(kDigite);
    });
    connect(voltar, &QPushButton::clicked, this, [this] { m_window.showSearchPage(); });

    // The builder is reset without going through `reiniciarFiltro`, so no list row is made current
    // and no focus is set while the page is built.
    m_builder.reiniciar();
    showTexts();
    showState();
}

void FilterPage::startFilter()
{
    reiniciarFiltro();
}

void FilterPage::reiniciarFiltro()
{
    m_valor->clear();
    // An empty mask and Qt's default maximum length undo what `prepareValueBox` set for the
    // previous field.
    m_valor->setInputMask({});
    m_valor->setMaxLength(32767);
    m_builder.reiniciar();
    showTexts();
    showState();
    // Row 0 is made current so that F2 or Enter at once picks the first column.
    m_campo->setCurrentRow(0);
    m_campo->setFocus();
}

void FilterPage::showTexts()
{
    // The host's base text is followed directly by the builder's conditions, with no separator
    // added here.
    m_sql->setPlainText(m_window.filterBase() + m_builder.conditions());
    m_descr->setPlainText(m_builder.description());
}

void FilterPage::showState()
{
    using State = FilterBuilder::State;
    // Each control except OR is enabled in exactly one state. OR follows `orAllowed`, which is
    // kept apart from the state check.
    const State s = m_builder.state();
    m_campo->setEnabled(s == State::ChooseColumn);
    m_condicao->setEnabled(s == State::ChooseCondition);
    m_valuePanel->setEnabled(s == State::TypeValue);
    m_and->setEnabled(s == State::ChooseOperator);
    m_or->setEnabled(m_builder.orAllowed());
}

void FilterPage::prepareValueBox()
{
    // Requires a chosen field: `currentField` must be a valid index, which holds after
    // `chooseColumn` or `andOperator` succeed.
    const FilterField &f = m_builder.fields().at(m_builder.currentField());
    m_valor->setInputMask(f.mascara);
    // The mask is set first, and the field's length overrides whatever length the mask left. A
    // `tamanho` of 0 or less keeps that length.
    if (f.tamanho > 0)
        m_valor->setMaxLength(f.tamanho);
    // The box is cleared after the mask is set, so it starts as the mask's empty template.
    m_valor->clear();
    m_valor->setFocus();
}

void FilterPage::columnChosen()
{
    // A refused choice changes nothing: there is no refresh and the focus stays on the list.
    if (!m_builder.chooseColumn(m_campo->currentRow()))
        return;
    showTexts();
    showState();
    m_condicao->setCurrentRow(0);
    m_condicao->setFocus();
}

void FilterPage::conditionChosen()
{
    if (!m_builder.chooseCondition(m_condicao->currentRow()))
        return;
    showTexts();
    showState();
    prepareValueBox();
}

void FilterPage::acrescentar()
{
    // The builder checks the text and answers whether it is accepted, the text as it checked it,
    // and an optional message.
    const FilterBuilder::ValueCheck check = m_builder.addValue(m_valor->text());
    if (!check.accepted) {
        // A refused value may come back altered. It replaces the typed text only when it differs.
        if (check.text != m_valor->text())
            m_valor->setText(check.text);
        // An empty message means a silent refusal; the focus simply returns to the box.
        if (!check.message.isEmpty())
            dialogs().information(check.message, m_window.filterCaption());
        m_valor->setFocus();
        return;
    }
    m_valor->clear();
    m_valor->setInputMask({});
    m_vrLabel->setText(kDigite);
    showTexts();
    showState();
    m_and->setFocus();
}

void FilterPage::andClicked()
{
    if (!m_builder.andOperator())
        return;
    showTexts();
    showState();
    // When `andOperator` leaves the builder waiting for a value, the value box is prepared for the
    // current field at once and the condition list goes back to row 0. Otherwise a new column is
    // chosen.
    if (m_builder.state() == FilterBuilder::State::TypeValue) {
        m_condicao->setCurrentRow(0);
        prepareValueBox();
    } else {
        m_campo->setFocus();
    }
}

void FilterPage::orClicked()
{
    if (!m_builder.orOperator())
        return;
    showTexts();
    showState();
    m_campo->setFocus();
}

void FilterPage::aplicar()
{
    const auto outcome = m_window.applyFilter(m_builder.conditions(), m_builder.values());
    // An applied or failed filter stays on the page as built. Any other outcome from the host
    // starts a new filter.
    if (outcome == FilterHost::FilterOutcome::Applied || outcome == FilterHost::FilterOutcome::Failed)
        return;
    reiniciarFiltro();
}

bool FilterPage::eventFilter(QObject *watched, QEvent *event)
{
    // The `currentField() >= 0` test keeps `.at` from being reached before any field is chosen.
    if (watched == m_valor && event->type() == QEvent::FocusIn && m_builder.currentField() >= 0) {
        m_vrLabel->setText(m_builder.fields().at(m_builder.currentField()).ajuda);
    } else if (event->type() == QEvent::KeyPress) {
        // The cast holds because the event type was just checked as a key press.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == m_campo && (key == Qt::Key_F2 || enter)) {
            columnChosen();
            // Returning true consumes the key, so the list does not also act on it. A choice the
            // builder refused is consumed too.
            return true;
        }
        if (watched == m_condicao && (key == Qt::Key_F2 || enter)) {
            conditionChosen();
            return true;
        }
        // In the value box only Enter is taken; F2 goes on to the box itself.
        if (watched == m_valor && enter) {
            acrescentar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zedera::registry
