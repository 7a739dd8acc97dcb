#include "registry/framework/RegistryEditPanel.h"

#include "registry/framework/Guard.h"

#include "platform/db/Decimal.h"
#include "platform/db/Parameters.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NumericEdit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zedera::registry {

bool movedOn(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

namespace {

// A multi-line text kept in upper case and within its column's length, however the text arrives
// (typed, pasted, shown from a row).
void keepMemoRules(QPlainTextEdit *memo, int maxLength, bool upper)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength, upper] {
        const QString text = memo->toPlainText();
        QString kept = upper ? text.toUpper() : text;
        if (maxLength > 0)
            kept = kept.left(maxLength);
        if (kept == text)
            return;
        const int position = std::min<int>(memo->textCursor().position(), int(kept.size()));
        const QSignalBlocker block(memo);
        memo->setPlainText(kept);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
    });
}

// The item whose stored characters are `stored`; numbers compare by value ("5" finds "05 - Maio").
int itemFor(const FieldSpec &f, const QString &stored)
{
    if (stored.isEmpty())
        return -1;
    bool storedIsNumber = false;
    const int number = stored.toInt(&storedIsNumber);
    for (int i = 0; i < f.items.size(); ++i) {
        const QString prefix = f.items.at(i).left(f.storedChars);
        bool ok = false;
        if (prefix == stored || (storedIsNumber && prefix.toInt(&ok) == number && ok))
            return i;
    }
    return -1;
}


} // namespace

RegistryEditPanel::RegistryEditPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment,
                                     QWidget *parent)
    : QWidget(parent), m_descriptor(descriptor), m_env(environment)
{
    setObjectName(QStringLiteral("pn_dados_cad"));
    m_grid = new QGridLayout(this);
    m_code = new QLineEdit(this);
    m_code->setObjectName(m_descriptor.codeField);
    m_code->setMaximumWidth(90);
    if (m_descriptor.codeTyped) {
        makeDigitsOnly(m_code, 6);
    } else {
        // The code is allocated, never typed; whatever gives it the focus gives it to the first field.
        m_code->setReadOnly(true);
        m_code->setFocusPolicy(Qt::NoFocus);
    }
    placeFields();
    linkLookups();
    if (!m_descriptor.codeTyped && !m_descriptor.fields.isEmpty())
        m_code->setFocusProxy(field(m_descriptor.fields.first().name));
}

QWidget *RegistryEditPanel::field(const QString &objectName) const
{
    if (QWidget *w = m_fields.value(objectName))
        return w;
    return findChild<QWidget *>(objectName);
}

void RegistryEditPanel::placeFields()
{
    const int columns = std::max(1, m_descriptor.panelColumns);
    QHBoxLayout *cell = nullptr;
    auto newCell = [&](const QString &label, int span) {
        if (m_col + span > columns)
            ++m_row, m_col = 0;
        cell = new QHBoxLayout;
        if (!label.isNull())
            m_grid->addWidget(new QLabel(label, this), m_row, m_col * 2);
        m_grid->addLayout(cell, m_row, m_col * 2 + 1, 1, span * 2 - 1);
        m_col += span;
    };
    // The fields' columns share the width; the labels' keep theirs.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c * 2 + 1, 1);
    newCell(QStringLiteral("Código"), 1);
    cell->addWidget(m_code);
    cell->addStretch();
    QWidget *previous = nullptr;
    for (const FieldSpec &f : m_descriptor.fields) {
        QWidget *w = createField(f, this);
        m_fields.insert(f.name, w);
        if (f.kind == FieldKind::Radio)
            newCell({}, f.span);
        else if (!f.beside || !cell)
            newCell(f.label, f.span);
        // Descriptions take the room a code leaves.
        cell->addWidget(w, f.kind == FieldKind::Display ? 2 : 1);
        if (w->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
        w->installEventFilter(this);
        for (QWidget *child : w->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
}

void RegistryEditPanel::addControl(QWidget *control, const QString &label)
{
    ++m_row;
    m_col = 0;
    if (!label.isEmpty())
        m_grid->addWidget(new QLabel(label, this), m_row, 0);
    m_grid->addWidget(control, m_row, 1, 1, std::max(1, m_descriptor.panelColumns) * 2 - 1);
}

QWidget *RegistryEditPanel::createField(const FieldSpec &f, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (f.kind) {
    case FieldKind::Choice: {
        auto *combo = new QComboBox(parent);
        combo->addItems(f.items);
        w = combo;
        break;
    }
    case FieldKind::Radio: {
        auto *box = new QGroupBox(f.label, parent);
        auto *grid = new QGridLayout(box);
        auto *group = new QButtonGroup(box);
        const int columns = std::max(1, f.radioColumns);
        for (int i = 0; i < f.items.size(); ++i) {
            auto *b = new QRadioButton(f.items.at(i), box);
            group->addButton(b, i);
            grid->addWidget(b, i / columns, i % columns);
        }
        m_radios.insert(f.name, group);
        w = box;
        break;
    }
    case FieldKind::Integer: {
        auto *edit = new IntegerEdit(parent);
        edit->setDisplayFormat(f.format);
        edit->setAllowNegative(f.allowNegative);
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        edit->setReadOnly(f.readOnly);
        w = edit;
        break;
    }
    case FieldKind::Decimal:
    case FieldKind::Money: {
        auto *edit = new DecimalEdit(parent);
        edit->setDecimals(f.kind == FieldKind::Money ? 2 : f.places);
        edit->setDisplayFormat(f.format.isEmpty() && f.kind == FieldKind::Money ? QStringLiteral(",#0.00") : f.format);
        edit->setAllowNegative(f.allowNegative);
        edit->setReadOnly(f.readOnly);
        w = edit;
        break;
    }
    case FieldKind::Date:
        w = new DateEdit(parent);
        break;
    case FieldKind::Time:
        w = new TimeEdit(parent);
        break;
    case FieldKind::Memo: {
        auto *memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        memo->setMaximumHeight(memo->fontMetrics().height() * 3 + 12);
        keepMemoRules(memo, f.maxLength, f.upper);
        w = memo;
        break;
    }
    case FieldKind::Lookup: {
        auto *edit = new PickerEdit(parent);
        if (!f.mask.isEmpty())
            edit->setInputMask(f.mask);
        else if (f.digitsOnly)
            edit->setDigitsOnly(true);
        if (f.mask.isEmpty())
            edit->setMaxLength(f.maxLength > 0 ? f.maxLength : 6);
        const QString name = f.name;
        // F2 is a user action like any other: a picker that fails on the database ends in the
        // error box instead of unwinding through the key event.
        connect(edit, &PickerEdit::pickRequested, this, [this, name] {
            guardAction([this, name] {
                if (const FieldSpec *spec = m_descriptor.field(name))
                    pick(*spec);
            });
        });
        w = edit;
        break;
    }
    case FieldKind::Display: {
        auto *edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        w = edit;
        break;
    }
    case FieldKind::Text:
    case FieldKind::Digits: {
        auto *edit = new QLineEdit(parent);
        if (f.kind == FieldKind::Digits)
            makeDigitsOnly(edit, f.maxLength > 0 ? f.maxLength : 15);
        else if (!f.mask.isEmpty())
            edit->setInputMask(f.mask);
        else if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        if (f.upper && f.kind == FieldKind::Text)
            makeUpperCase(edit);
        edit->setReadOnly(f.readOnly);
        w = edit;
        break;
    }
    }
    w->setObjectName(f.name);
    return w;
}

void RegistryEditPanel::linkLookups()
{
    // The field a look-up runs on: the one that follows, in the tab order, the last field the
    // look-up reads (the code, or a sub-code typed after it).
    QList<QWidget *> order;
    for (const FieldSpec &f : m_descriptor.fields) {
        QWidget *w = m_fields.value(f.name);
        if (w && w->focusPolicy() != Qt::NoFocus)
            order << w;
    }
    for (const FieldSpec &f : m_descriptor.fields) {
        if (f.kind != FieldKind::Lookup || f.lookup.statement.isEmpty())
            continue;
        qsizetype last = order.indexOf(m_fields.value(f.name));
        for (const auto &[param, name] : f.lookup.reads)
            last = std::max(last, order.indexOf(m_fields.value(name)));
        if (last >= 0 && last + 1 < order.size())
            m_lookupsOnEntry[order.at(last + 1)] << &f;
    }
}

QString RegistryEditPanel::value(const QString &objectName) const
{
    if (objectName == m_descriptor.codeField)
        return m_code->text();
    const FieldSpec *f = m_descriptor.field(objectName);
    QWidget *w = field(objectName);
    if (!f || !w)
        return {};
    QString text;
    switch (f->kind) {
    case FieldKind::Choice:
        text = static_cast<QComboBox *>(w)->currentText().left(f->storedChars);
        break;
    case FieldKind::Radio: {
        const int id = m_radios.value(objectName)->checkedId();
        text = id < 0 ? QString() : f->items.at(id).left(f->storedChars);
        break;
    }
    case FieldKind::Integer: {
        auto *edit = static_cast<IntegerEdit *>(w);
        if (edit->isEmpty())
            text = QString();
        else if (f->zeroPadded)
            text = QStringLiteral("%1").arg(edit->value(), f->maxLength, 10, QLatin1Char('0'));
        else
            text = QString::number(edit->value());
        break;
    }
    case FieldKind::Decimal:
    case FieldKind::Money: {
        auto *edit = static_cast<DecimalEdit *>(w);
        text = edit->isEmpty() ? QString() : edit->value().toString(edit->decimals());
        break;
    }
    case FieldKind::Date: {
        const QDate d = static_cast<DateEdit *>(w)->date();
        text = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        break;
    }
    case FieldKind::Time: {
        const QTime t = static_cast<TimeEdit *>(w)->time();
        text = t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
        break;
    }
    case FieldKind::Memo:
        text = static_cast<QPlainTextEdit *>(w)->toPlainText();
        break;
    case FieldKind::Lookup:
        // A masked code keeps its literals (a sector "01.02.03"); a blank mask is no code.
        text = isBlankEntry(static_cast<QLineEdit *>(w)->displayText()) ? QString()
                                                                         : static_cast<QLineEdit *>(w)->text().trimmed();
        break;
    default: {
        auto *edit = static_cast<QLineEdit *>(w);
        // Masked texts are kept as their digits only, without the mask's literals.
        text = f->mask.isEmpty() ? edit->text().trimmed() : digitsOf(edit->text());
        break;
    }
    }
    if (f->emptyAsZero && text.isEmpty())
        text = QStringLiteral("0");
    return text;
}

QVariant RegistryEditPanel::boundValue(const QString &objectName) const
{
    const FieldSpec *f = m_descriptor.field(objectName);
    QWidget *w = field(objectName);
    if (!f || !w)
        return {};
    const QString text = value(objectName);
    switch (f->kind) {
    case FieldKind::Integer:
        return f->zeroPadded ? QVariant(text) : QVariant(static_cast<IntegerEdit *>(w)->value());
    case FieldKind::Decimal:
    case FieldKind::Money:
        return QVariant::fromValue(static_cast<DecimalEdit *>(w)->value());
    case FieldKind::Date:
        return static_cast<DateEdit *>(w)->date();
    case FieldKind::Time:
        return static_cast<TimeEdit *>(w)->time();
    case FieldKind::Digits:
        return text.isEmpty() ? QVariant() : QVariant(text.toLongLong());
    case FieldKind::Lookup:
        if (f->mask.isEmpty() && f->digitsOnly)
            return QVariant(text.toLongLong());
        return static_cast<QLineEdit *>(w)->text();
    default:
        return text;
    }
}

qint64 RegistryEditPanel::integer(const QString &objectName) const
{
    return value(objectName).toLongLong();
}

int RegistryEditPanel::itemIndex(const QString &objectName) const
{
    if (auto *combo = qobject_cast<QComboBox *>(field(objectName)))
        return combo->currentIndex();
    if (QButtonGroup *group = m_radios.value(objectName))
        return group->checkedId();
    return -1;
}

void RegistryEditPanel::setItemIndex(const QString &objectName, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(field(objectName)))
        combo->setCurrentIndex(index);
    else if (QButtonGroup *group = m_radios.value(objectName))
        if (QAbstractButton *b = group->button(index))
            b->setChecked(true);
}

void RegistryEditPanel::setFieldText(const QString &objectName, const QString &text)
{
    setFieldValue(objectName, text);
}

void RegistryEditPanel::setFieldValue(const QString &objectName, const QVariant &stored)
{
    if (objectName == m_descriptor.codeField) {
        m_code->setText(stored.toString().trimmed());
        return;
    }
    const FieldSpec *f = m_descriptor.field(objectName);
    QWidget *w = field(objectName);
    if (!f || !w)
        return;
    const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
    switch (f->kind) {
    case FieldKind::Choice:
    case FieldKind::Radio: {
        int index = itemFor(*f, text);
        if (index < 0)
            // A value that is none of the items: the item the field names, or for a radio group
            // the last one ("NÃO", "Nenhum controle").
            index = f->unmatchedItem != kNoItem || f->kind == FieldKind::Choice ? f->unmatchedItem
                                                                                : int(f->items.size()) - 1;
        setItemIndex(objectName, index);
        break;
    }
    case FieldKind::Integer:
        if (text.isEmpty())
            static_cast<IntegerEdit *>(w)->clearValue();
        else
            static_cast<IntegerEdit *>(w)->setValue(text.toLongLong());
        break;
    case FieldKind::Decimal:
    case FieldKind::Money:
        if (stored.isNull() || text.isEmpty())
            static_cast<DecimalEdit *>(w)->clearValue();
        else
            static_cast<DecimalEdit *>(w)->setValue(Decimal::fromVariant(stored));
        break;
    case FieldKind::Date:
        static_cast<DateEdit *>(w)->setDate(stored.typeId() == QMetaType::QDate ? stored.toDate() : parseDate(text));
        break;
    case FieldKind::Time:
        static_cast<TimeEdit *>(w)->setTime(stored.typeId() == QMetaType::QTime
                                                ? stored.toTime()
                                                : QTime::fromString(text, QStringLiteral("hh:mm")));
        break;
    case FieldKind::Memo:
        static_cast<QPlainTextEdit *>(w)->setPlainText(text);
        break;
    default:
        static_cast<QLineEdit *>(w)->setText(text);
        break;
    }
}

void RegistryEditPanel::clear()
{
    m_code->clear();
    for (const FieldSpec &f : m_descriptor.fields) {
        QWidget *w = field(f.name);
        switch (f.kind) {
        case FieldKind::Choice:
        case FieldKind::Radio:
            setItemIndex(f.name, 0);
            break;
        case FieldKind::Integer:
        case FieldKind::Decimal:
        case FieldKind::Money:
            static_cast<NumericEdit *>(w)->clearValue();
            break;
        case FieldKind::Date:
            static_cast<DateEdit *>(w)->setDate({});
            break;
        case FieldKind::Time:
            static_cast<TimeEdit *>(w)->setTime({});
            break;
        case FieldKind::Memo:
            static_cast<QPlainTextEdit *>(w)->clear();
            break;
        default:
            static_cast<QLineEdit *>(w)->clear();
            break;
        }
    }
    m_shown.clear();
    emit cleared();
}

void RegistryEditPanel::show(const RegistryRow &row)
{
    clear();
    m_code->setText(row.text(m_descriptor.codeColumn));
    for (const FieldSpec &f : m_descriptor.fields) {
        if (f.column.isEmpty())
            continue;
        setFieldValue(f.name, row.value(f.column));
        m_shown.insert(f.name, value(f.name));
    }
}

Bindings RegistryEditPanel::bindings() const
{
    Bindings b;
    for (const FieldSpec &f : m_descriptor.fields)
        if (!f.param.isEmpty())
            b.append({f.param, boundValue(f.name)});
    for (const FixedValue &v : m_descriptor.fixedValues)
        b.append({v.param, v.exercicio ? QVariant(m_env.exercicio) : v.value});
    return b;
}

bool RegistryEditPanel::refuse(const QString &message, QWidget *focus) const
{
    dialogs().information(message, m_env.titulo);
    if (focus)
        focus->setFocus();
    return false;
}

bool RegistryEditPanel::isBlank(const FieldSpec &f) const
{
    QWidget *w = field(f.name);
    switch (f.kind) {
    // A number nobody filled is 0, and 0 is no value for a required number.
    case FieldKind::Integer:
        return static_cast<IntegerEdit *>(w)->value() == 0;
    case FieldKind::Decimal:
    case FieldKind::Money:
        return static_cast<DecimalEdit *>(w)->value().isZero();
    case FieldKind::Date:
        return static_cast<DateEdit *>(w)->isBlank();
    case FieldKind::Time:
        return static_cast<TimeEdit *>(w)->isBlank();
    case FieldKind::Choice:
    case FieldKind::Radio:
        return itemIndex(f.name) < 0;
    default:
        return value(f.name).isEmpty();
    }
}

bool RegistryEditPanel::lookupFinds(const FieldSpec &f, const QString &statement, QString *description) const
{
    Bindings binds{{f.lookup.param, boundValue(f.name)}};
    for (const auto &[param, name] : f.lookup.reads)
        binds.append({param, boundValue(name)});
    for (const FixedValue &v : f.lookup.fixed)
        binds.append({v.param, v.exercicio ? QVariant(m_env.exercicio) : v.value});
    Query q(m_env.connection(m_descriptor.transaction), statement);
    bindParameters(q, binds);
    q.exec();
    if (!q.next())
        return false;
    if (description)
        *description = q.value(0).toString().trimmed();
    return true;
}

bool RegistryEditPanel::describe(const FieldSpec &f)
{
    const QString code = value(f.name);
    if (code.isEmpty() || (f.lookup.zeroMeansNone && code.toLongLong() == 0))
        return true;
    auto *descr = qobject_cast<QLineEdit *>(field(f.lookup.descriptionField));
    QString text;
    if (!lookupFinds(f, f.lookup.statement, &text)) {
        if (descr)
            descr->clear();
        return refuse(f.lookup.absentMessage, field(f.name));
    }
    if (descr)
        descr->setText(text);
    return true;
}

bool RegistryEditPanel::checkFields()
{
    // A date or time typed but impossible (31/02, 25:00) would be stored as no date at all:
    // refused before anything else, so the clerk's typing is never lost quietly.
    for (const FieldSpec &f : m_descriptor.fields) {
        if (f.kind == FieldKind::Date) {
            auto *edit = static_cast<DateEdit *>(field(f.name));
            if (!edit->isBlank() && !edit->date().isValid())
                return refuse(QStringLiteral("Data incorreta."), edit);
        } else if (f.kind == FieldKind::Time) {
            auto *edit = static_cast<TimeEdit *>(field(f.name));
            if (!edit->isBlank() && !edit->time().isValid())
                return refuse(QStringLiteral("Hora incorreta."), edit);
        }
    }
    QStringList order = m_descriptor.checkOrder;
    if (order.isEmpty())
        for (const FieldSpec &f : m_descriptor.fields)
            order << f.name;
    for (const QString &name : order) {
        const FieldSpec *f = m_descriptor.field(name);
        if (!f)
            continue;
        // An empty code that means "none" is shown as the 0 it is saved as.
        if (f->emptyAsZero && f->kind == FieldKind::Lookup)
            if (auto *edit = static_cast<QLineEdit *>(field(name)); edit->text().trimmed().isEmpty())
                edit->setText(QStringLiteral("0"));
        if (!f->requiredMessage.isEmpty() && isBlank(*f))
            return refuse(f->requiredMessage, field(name));
        if (f->kind != FieldKind::Lookup || f->lookup.unregisteredMessage.isEmpty())
            continue;
        const QString code = value(name);
        if (code.isEmpty() || (f->lookup.zeroMeansNone && code.toLongLong() == 0))
            continue;
        const QString statement = f->lookup.checkStatement.isEmpty() ? f->lookup.statement : f->lookup.checkStatement;
        if (!lookupFinds(*f, statement, nullptr))
            return refuse(f->lookup.unregisteredMessage, field(name));
    }
    return true;
}

void RegistryEditPanel::pick(const FieldSpec &f)
{
    if (!f.lookup.picker)
        return;
    const QStringList picked = f.lookup.picker(window(), m_env);
    if (picked.value(0).isEmpty())
        return;
    const QStringList into = f.lookup.pickInto.isEmpty() ? QStringList{f.name} : f.lookup.pickInto;
    for (int i = 0; i < into.size() && i < picked.size(); ++i)
        if (auto *edit = qobject_cast<QLineEdit *>(field(into.at(i))))
            edit->setText(picked.at(i));
}

bool RegistryEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user moving on looks a code up: the focus coming back when a message box or the
    // window itself closes over a field would show the same message again, for ever.
    if (event->type() == QEvent::FocusIn && isEnabled() && movedOn(static_cast<QFocusEvent *>(event))) {
        const auto lookups = m_lookupsOnEntry.value(static_cast<QWidget *>(watched));
        guardAction([&] {
            for (const FieldSpec *f : lookups)
                if (!describe(*f))
                    break;
        });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zedera::registry
