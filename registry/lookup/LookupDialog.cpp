/*
 * Implements the window every lookup shares and the lookup driven by a LookupDescriptor.
 * LookupBase owns the list model and the `Lista` grid, and routes F2 and Enter from its watched
 * controls. On a pick it copies the current row's return columns into the captured values, then
 * accepts; every way of closing closes the model's cursor. LookupDialog lays out the strips, the
 * search panel and Sair, opens the list ordered by the chosen field, and reopens it when the field
 * or a column title changes the order. Localizar turns the typed text into a Search for the
 * field's type and asks the model for the first matching row, which may read further rows.
 */
#include "registry/lookup/LookupDialog.h"

#include <QDate>

#include "platform/text/U_Funcoes.h"

#include "platform/dialogs/DialogService.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NamedButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace zedera::registry {

namespace {

// The lookups' search messages carry no caption.
const QString kNoCaption = QStringLiteral("");

// Builds the raised, centred strips at the top of the window; the bold one is also two points
// larger.
QLabel *strip(QWidget *parent, const QString &text, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    return l;
}

// How Localizar compares a row with the typed value.
struct Search {
    QStringList columns;
    bool bareCode = false;   // C: compare letters and digits only
    QString text;            // C: the beginning the column must have, upper case
    QList<qint64> numbers;   // I: the values the columns must equal, in order
    QDate day;               // D: the day the column must hold
};

// For example "01.02.03" and "01 02 03" both become "010203".
QString bare(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

// Reads the typed value for a field row; nullopt when it does not suit the row's type. A code
// typed through a mask with two columns ("12345.00001") gives one number per column; a missing
// sub-part leaves its column free.
std::optional<Search> searchFor(const FilterField &field, const QString &typed)
{
    Search s;
    // A campo of "pra_proj;pra_sproj" gives two columns, each compared with its own part of the
    // typed text.
    s.columns = field.campo.trimmed().split(u';');
    if (field.tipo == u'C') {
        // A masked code is compared by its letters and digits, so that what was typed through the
        // mask ("01.02.") finds the code however it is kept ("01.02.03" or "010203").
        s.bareCode = !field.mascara.isEmpty();
        // Both sides are upper-cased, so the later comparison ignores case.
        s.text = (s.bareCode ? bare(typed) : typed).toUpper();
        return s;
    }
    if (field.tipo == u'D') {
        // A date typed through its mask: the day it names, compared with the column's.
        const QDate day = QDate::fromString(typed.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!day.isValid())
            return std::nullopt;
        s.day = day;
        return s;
    }
    // Each part must be an optional sign followed by digits, and toLongLong's ok flag also rejects
    // values beyond qint64.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    // With several columns, any character other than a digit or sign separates parts.
    // "12345.00001" gives "12345" and "00001", while "12345.     ", with the mask's blanks, gives
    // "12345" followed by empty parts.
    QStringList parts = s.columns.size() > 1 ? typed.split(QRegularExpression(QStringLiteral("[^0-9+-]")))
                                             : QStringList{typed.trimmed()};
    for (QString &p : parts)
        p = p.trimmed();
    // Trailing empty parts are dropped, so "12345.     " searches the first column only. All-blank
    // or empty text is left as one empty part, which fails the number check below.
    while (parts.size() > 1 && parts.back().isEmpty())
        parts.removeLast();
    // Extra parts, such as "1.2.3" for two columns, make the value invalid.
    if (parts.size() > s.columns.size())
        return std::nullopt;
    for (const QString &p : parts) {
        bool ok = false;
        const qint64 n = p.toLongLong(&ok);
        if (!whole.match(p).hasMatch() || !ok)
            return std::nullopt;
        s.numbers << n;
    }
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// LookupBase

LookupBase::LookupBase(Connection &connection, QList<GridColumn> columns, QStringList returns, QWidget *parent)
    : QDialog(parent), m_connection(connection), m_returns(std::move(returns))
{
    // CustomizeWindowHint keeps only the listed hints, so the window has a title and a close
    // button but no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_model = new LookupModel(std::move(columns), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Lista"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each row is six pixels taller than the font.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A width of 0 leaves Qt's default width for that column.
    for (int i = 0; i < m_model->columns().size(); ++i)
        if (m_model->columns().at(i).width > 0)
            m_grid->setColumnWidth(i, m_model->columns().at(i).width);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { pick(); });
    // Header clicks go to titleClicked, which LookupDialog uses to reorder the list.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { titleClicked(section); });
}

int LookupBase::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool LookupBase::openList(const QString &sql, const Bindings &bindings)
{
    try {
        // open closes the model first, so a failure leaves the list empty.
        m_model->open(m_connection, sql, bindings);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    // Making row 0 current lets Enter pick it at once and tells currentRowChanged listeners, such
    // as ExerciseLookup, about the new list.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    return true;
}

void LookupBase::showRow(int row)
{
    // Keeps the column the cursor was on; max covers the case where no index is current.
    const QModelIndex i = m_model->index(row, std::max(0, m_grid->currentIndex().column()));
    m_grid->setCurrentIndex(i);
    m_grid->scrollTo(i, QAbstractItemView::PositionAtCenter);
    m_grid->setFocus();
}

void LookupBase::pick()
{
    const int row = currentRow();
    // With no current row, nothing is captured and the window stays open.
    if (row < 0)
        return;
    QStringList values;
    for (const QString &column : m_returns) {
        // A return column the statement does not yield reads as null and is captured as an empty
        // string, so the list holds one entry per return column.
        const QVariant v = m_model->value(row, column);
        values << (v.isNull() ? QString() : v.toString().trimmed());
    }
    m_capturados = values;
    accept();
}

void LookupBase::done(int result)
{
    // The list's cursor is not kept past the window.
    m_model->close();
    // Accept, Sair's reject and the close button all end here.
    QDialog::done(result);
}

void LookupBase::watchKeys()
{
    // Only widgets that exist at the call are hooked; widgets added later must install the filter
    // themselves.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
}

bool LookupBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // F2 from any watched control; LookupDialog answers it by focusing the field drop-down.
    if (key->key() == Qt::Key_F2) {
        keyF2();
        return true;
    }
    // Enter with a modifier is left to the control.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        // An unmodified Enter is consumed here: in the list it picks, elsewhere it moves on like
        // Tab, so it does not reach the dialog's default-button handling.
        if (watched == m_grid)
            pick();
        else
            focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// LookupDialog

LookupDialog::LookupDialog(LookupDescriptor descriptor, Connection &connection, QWidget *parent)
    : LookupBase(connection, descriptor.columns, descriptor.returns, parent), m_descriptor(std::move(descriptor))
{
    setObjectName(m_descriptor.className);
    setWindowTitle(m_descriptor.caption);
    resize(620, 440);

    auto *panel = new QWidget(this);
    auto *pesquisar = new QLabel(QStringLiteral("Pesquisar"), panel);
    m_campo = new QComboBox(panel);
    m_campo->setObjectName(QStringLiteral("t_campo"));
    m_valorLabel = new QLabel(QStringLiteral("Digite............"), panel);
    m_valorLabel->setObjectName(QStringLiteral("lb_valor_pesq"));
    m_valor = new QLineEdit(panel);
    m_valor->setObjectName(QStringLiteral("t_valor_pesq"));
    makeUpperCase(m_valor);
    auto *localizarButton = namedButton(panel, QStringLiteral("b_localizar"), QStringLiteral("&Localizar"));
    // Sair is parented to the window, not the search panel, and sits in the bottom row.
    auto *sair = namedButton(this, QStringLiteral("b_sair"), QStringLiteral("&Sair"));

    auto *search = new QHBoxLayout(panel);
    search->addWidget(pesquisar);
    search->addWidget(m_campo, 1);
    search->addWidget(m_valorLabel);
    search->addWidget(m_valor, 2);
    search->addWidget(localizarButton);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(sair);
    // ExerciseLookup relies on this order, inserting its widgets before the last item, the Sair
    // row.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(strip(this, m_descriptor.title, true));
    layout->addWidget(strip(this, m_descriptor.help, false));
    layout->addWidget(panel);
    layout->addWidget(grid(), 1);
    layout->addLayout(bottom);

    connect(localizarButton, &QPushButton::clicked, this, &LookupDialog::localizar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    for (const FilterField &f : m_descriptor.fields)
        m_campo->addItem(f.descricao.trimmed());
    // defaultField must index an existing field.
    const FilterField &standard = m_descriptor.fields.at(m_descriptor.defaultField);
    // The list is opened before the drop-down's signal is connected, so selecting the default
    // field next does not open it a second time.
    reopen(m_descriptor.initialOrder.isEmpty() ? standard.campo : m_descriptor.initialOrder);
    m_campo->setCurrentIndex(m_descriptor.defaultField);
    connect(m_campo, &QComboBox::currentIndexChanged, this, &LookupDialog::campoChanged);
    setTabOrder(m_campo, m_valor);
    setTabOrder(m_valor, localizarButton);
    setTabOrder(localizarButton, grid());
    setTabOrder(grid(), sair);
    // Called last so every control built above is hooked.
    watchKeys();
    m_campo->setFocus();
}

void LookupDialog::reopen(const QString &order)
{
    // With a fixed order, only the first call, made from the constructor, sets m_ordem. Later
    // field changes and title clicks run the statement again in that same order.
    if (m_descriptor.fixedOrder && !m_ordem.isEmpty()) {
        openList(m_descriptor.base + m_ordem, m_descriptor.bindings);
        return;
    }
    // "a;b" orders by both columns.
    m_ordem = TrocarCaractere(order.trimmed(), QStringLiteral(";"), QStringLiteral(","));
    openList(m_descriptor.base + m_ordem, m_descriptor.bindings);
}

void LookupDialog::rebind(const Bindings &bindings)
{
    // The new bindings replace the old ones entirely, and the list is read again in the order it
    // already had.
    m_descriptor.bindings = bindings;
    reopen(m_ordem);
}

void LookupDialog::campoChanged(int index)
{
    // The drop-down reports -1 when it has no current item.
    if (index < 0 || index >= m_descriptor.fields.size())
        return;
    const FilterField &f = m_descriptor.fields.at(index);
    m_valorLabel->setText(f.ajuda);
    m_valor->clear();
    // Each field brings its own mask and length limit. The typed value is cleared first so it does
    // not carry over into the new mask.
    m_valor->setInputMask(f.mascara);
    // A tamanho of 0 or less sets no limit of its own; 32767 is QLineEdit's default maximum.
    m_valor->setMaxLength(f.tamanho > 0 ? f.tamanho : 32767);
    // The list is reordered by the chosen field, so localizar, which returns the first match in
    // list order, finds the first one by that field.
    reopen(f.campo);
}

void LookupDialog::titleClicked(int section)
{
    // A column's display rule plays no part here; the list is ordered by the column's raw field.
    if (section >= 0 && section < m_descriptor.columns.size())
        reopen(m_descriptor.columns.at(section).field);
}

void LookupDialog::keyF2()
{
    m_campo->setFocus();
}

void LookupDialog::localizar()
{
    // Falls back to the first field when the drop-down has nothing selected.
    const int index = std::max(0, m_campo->currentIndex());
    const FilterField &field = m_descriptor.fields.at(index);
    const std::optional<Search> search = searchFor(field, m_valor->text());
    if (!search) {
        dialogs().information(QStringLiteral("Valor da pesquisa é inválido referente ao campo escolhido"),
                              kNoCaption);
        return;
    }

    QList<int> columns;
    // These are positions in the result. A column the statement does not return gives -1; then no
    // row is tested and the not-found message appears.
    for (const QString &c : search->columns)
        columns << model().resultColumn(c.trimmed());
    int found = -1;
    if (!columns.contains(-1)) {
        if (field.tipo == u'C') {
            // Only the first column of a text field is compared.
            const int column = columns.first();
            found = model().findFirst([&](const LookupModel &m, int row) {
                const QVariant v = m.value(row, column);
                if (v.isNull())
                    return false;
                const QString cell = v.toString();
                // Prefix match: typed "PAR" finds "Parafuso" because both sides are upper-cased.
                // An empty text matches the first row whose cell is not null.
                return (search->bareCode ? bare(cell) : cell).toUpper().startsWith(search->text);
            });
        } else if (field.tipo == u'D') {
            const int column = columns.first();
            found = model().findFirst([&](const LookupModel &m, int row) {
                // A null or non-date cell converts to an invalid date, so it never equals the
                // valid searched day.
                return m.value(row, column).toDate() == search->day;
            });
        } else {
            found = model().findFirst([&](const LookupModel &m, int row) {
                // Only the typed parts are compared, so a single number matches a two-column field
                // on its first column alone. Values are compared as Decimal, so a typed "00001",
                // read as the integer 1, matches a column holding 1.
                for (qsizetype i = 0; i < search->numbers.size(); ++i) {
                    const QVariant v = m.value(row, columns.at(i));
                    if (v.isNull() || Decimal::fromVariant(v) != Decimal::fromInteger(search->numbers.at(i)))
                        return false;
                }
                return true;
            });
        }
    }
    if (found < 0) {
        dialogs().information(QStringLiteral("Nenhum registro foi localizado com o valor fornecido."), kNoCaption);
        // The typed value is kept so it can be corrected.
        m_valor->setFocus();
        return;
    }
    // A found row clears the value for the next search and becomes the list's current, centred and
    // focused row.
    m_valor->clear();
    showRow(found);
}

} // namespace zedera::registry
