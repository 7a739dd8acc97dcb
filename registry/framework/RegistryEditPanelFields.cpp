// What each kind of field shows, reads back, writes and clears.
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
#include <QFontMetrics>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zedera::registry {

namespace {

// A multi-line text kept in upper case and within its column's length, however the text arrives
// (typed, pasted, shown from a row).
void keepMemoRules(QPlainTextEdit *memo, int maxLength, bool upper)
{
    // The whole text is re-derived on every change, so pasted, typed and shown text all pass
    // through the same upper-casing and truncation to maxLength; a maxLength of 0 or less leaves
    // the length free.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength, upper] {
        const QString text = memo->toPlainText();
        QString kept = upper ? text.toUpper() : text;
        if (maxLength > 0)
            kept = kept.left(maxLength);
        // Returning here leaves an ordinary keystroke alone; the text is rewritten only when
        // upper-casing or truncation actually changed it.
        if (kept == text)
            return;
        // The cursor is clamped to the new length: pasting ten characters into a memo of maxLength
        // 5 leaves the cursor at 10, and it is put back at 5.
        const int position = std::min<int>(memo->textCursor().position(), int(kept.size()));
        // setPlainText emits textChanged again; blocking the signals stops this lambda from
        // re-entering, and it also keeps any other listener from seeing the rewrite.
        const QSignalBlocker block(memo);
        memo->setPlainText(kept);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
    });
}

// The item whose stored characters are `stored`; numbers compare by value ("5" finds "05 - Maio").
int itemFor(const QStringList &items, int storedChars, const QString &stored)
{
    // An empty stored value matches no item, so setFieldValue falls back to its unmatched item.
    if (stored.isEmpty())
        return -1;
    // Each item's first storedChars characters are compared as text, or as numbers when both sides
    // parse. With storedChars 2, "5" parses to 5, and "05 - Maio" gives the prefix "05", which
    // also gives 5, so it matches. A prefix such as "AB" fails to parse, and only an exact text
    // match finds it.
    bool storedIsNumber = false;
    const int number = stored.toInt(&storedIsNumber);
    for (int i = 0; i < items.size(); ++i) {
        const QString prefix = items.at(i).left(storedChars);
        bool ok = false;
        if (prefix == stored || (storedIsNumber && prefix.toInt(&ok) == number && ok))
            return i;
    }
    return -1;
}


} // namespace

// Builds one widget for a FieldSpec according to its kind and names it after f.name, which is how
// field(), value() and setFieldValue find it later. For a radio field, the returned widget is the
// group box, and its QButtonGroup is recorded in m_radios under the same name.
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
        // A radioColumns below 1 counts as 1. Buttons fill each row left to right: with 2 columns,
        // item 3 goes to row 1, column 1. Each button's id is its item index, which value() uses
        // to index f.items and setItemIndex uses to find the button.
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
        // A Money field always has 2 places, and with no format of its own it is given a format
        // with grouping and two decimals. A Decimal field takes f.places and f.format as they are.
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
        // The memo is capped at three lines of the current font plus 12 pixels.
        memo->setMaximumHeight(memo->fontMetrics().height() * 3 + 12);
        keepMemoRules(memo, f.maxLength, f.upper);
        w = memo;
        break;
    }
    case FieldKind::Lookup: {
        // A mask takes precedence over digitsOnly, and digitsOnly over upper case, so only one
        // input rule applies. The length limit is set only when there is no mask, with a default
        // of 6.
        auto *edit = new PickerEdit(parent);
        if (!f.mask.isEmpty())
            edit->setInputMask(f.mask);
        else if (f.digitsOnly)
            edit->setDigitsOnly(true);
        else if (f.upper)
            makeUpperCase(edit); // codes of letters and digits (fleet numbers) are kept in upper case
        if (f.mask.isEmpty())
            edit->setMaxLength(f.maxLength > 0 ? f.maxLength : 6);
        // The lambda captures only the name and looks the spec up again in m_descriptor each time
        // F2 is pressed, so it holds no reference to the spec passed in.
        const QString name = f.name;
        // F2 is a user action like any other: a picker that fails on the database ends in the
        // error box instead of unwinding through the key event.
        connect(edit, &PickerEdit::pickRequested, this, [this, name] {
            guardAction([this, name] {
                if (const FieldSpec *f = m_descriptor.field(name))
                    pick(*f);
            });
        });
        w = edit;
        break;
    }
    case FieldKind::CheckList: {
        // One list, not a box per item: the arrows walk the items and the space bar ticks them.
        auto *list = new QListWidget(parent);
        for (const QString &item : f.items) {
            auto *i = new QListWidgetItem(item, list);
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
        }
        // rows is items divided by columns, rounded up: 5 items in 2 columns gives (5 + 1) / 2 = 3
        // rows. The height fits exactly those rows plus both frame edges, and the items run top to
        // bottom, wrapping into the next column.
        const int columns = std::max(1, f.radioColumns);
        const int rows = int(f.items.size() + columns - 1) / columns;
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setFixedHeight(rows * (list->fontMetrics().height() + 8) + 2 * list->frameWidth());
        w = list;
        break;
    }
    case FieldKind::Display: {
        auto *edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        // Without focus, the description line is skipped by Tab and is never focused by a click.
        edit->setFocusPolicy(Qt::NoFocus);
        w = edit;
        break;
    }
    case FieldKind::Text:
    case FieldKind::Digits: {
        auto *edit = new QLineEdit(parent);
        // A Digits field allows up to 15 digits unless maxLength is set. For Text, a phone rule
        // comes first, then a mask, then a plain length limit. Upper case applies only to plain,
        // non-phone Text.
        if (f.kind == FieldKind::Digits)
            makeDigitsOnly(edit, f.maxLength > 0 ? f.maxLength : 15);
        else if (f.phone)
            makePhone(edit);
        else if (!f.mask.isEmpty())
            edit->setInputMask(f.mask);
        else if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        if (f.upper && f.kind == FieldKind::Text && !f.phone)
            makeUpperCase(edit);
        edit->setReadOnly(f.readOnly);
        w = edit;
        break;
    }
    }
    // A panel of several columns shares out what is left among its fields: a date, a time and a
    // description must still show whole at their narrowest.
    const QFontMetrics metrics(w->font());
    // Minimum widths come from the widget's own font, so they scale with it. Each sample is one
    // character longer than the value it stands for, plus a fixed pixel margin.
    if (f.kind == FieldKind::Date)
        w->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    else if (f.kind == FieldKind::Time)
        w->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00:000")) + 16);
    else if (f.kind == FieldKind::Display)
        w->setMinimumWidth(metrics.horizontalAdvance(QString(12, u'N')));
    // A line only shown (a code's description, a name) reads from its first letter however it
    // was filled: a text set from code leaves the cursor, and so the view, at its end.
    if (auto *line = qobject_cast<QLineEdit *>(w); line && (f.kind == FieldKind::Display || f.readOnly))
        connect(line, &QLineEdit::textChanged, line, [line] {
            // While the user is in the line, the cursor is left where they put it.
            if (!line->hasFocus())
                line->setCursorPosition(0);
        });
    // The objectName is the key for every lookup by name in the panel.
    w->setObjectName(f.name);
    return w;
}

// value() returns the text that will be written. The code field is read straight from m_code. Any
// name the descriptor does not know, or that has no widget, gives an empty string.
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
        // A choice writes the first storedChars characters of the shown item: with storedChars 2,
        // "05 - Maio" gives "05".
        text = static_cast<QComboBox *>(w)->currentText().left(f->storedChars);
        break;
    case FieldKind::Radio: {
        // checkedId is -1 when no button is checked, and that gives an empty text. Otherwise the
        // id indexes f->items directly, because createField used the item index as each button's
        // id.
        const int id = m_radios.value(objectName)->checkedId();
        text = id < 0 ? QString() : f->items.at(id).left(f->storedChars);
        break;
    }
    case FieldKind::Integer: {
        auto *edit = static_cast<IntegerEdit *>(w);
        // A zero-padded integer is padded to maxLength: the value 7 with maxLength 3 gives "007".
        // An empty edit gives an empty text rather than "0".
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
        // The value is formatted with the edit's own number of decimals, so a Money field always
        // writes two places.
        text = edit->isEmpty() ? QString() : edit->value().toString(edit->decimals());
        break;
    }
    case FieldKind::Date: {
        const QDate d = static_cast<DateEdit *>(w)->date();
        // A date is written as dd/MM/yyyy, and an invalid date writes nothing.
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
    case FieldKind::CheckList: {
        auto *list = static_cast<QListWidget *>(w);
        for (int i = 0; i < list->count(); ++i)
            text += list->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
        break;
    }
    case FieldKind::Lookup:
        // A masked code keeps its literals (a sector "01.02.03"); a blank mask is no code.
        // An unmasked code of letters alone ("AB") is a code all the same, not a blank entry.
        text = !f->mask.isEmpty() && isBlankEntry(static_cast<QLineEdit *>(w)->displayText())
                   ? QString()
                   : static_cast<QLineEdit *>(w)->text().trimmed();
        break;
    default: {
        auto *edit = static_cast<QLineEdit *>(w);
        // Masked texts are kept as their digits only, without the mask's literals.
        text = f->mask.isEmpty() && !f->phone ? edit->text().trimmed() : digitsOf(edit->text());
        break;
    }
    }
    // emptyAsZero applies after any kind, so an empty field writes "0". integer() therefore reads
    // it as 0 as well.
    if (f->emptyAsZero && text.isEmpty())
        text = QStringLiteral("0");
    return text;
}

// boundValue() starts from value() but hands each column a typed value. Integers are bound as
// numbers, except zero-padded ones, which stay text so the leading zeros survive. Decimal and
// Money bind the edit's Decimal, dates and times bind their QDate and QTime, and an empty Digits
// field binds a null.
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
        // An unmasked numeric code is bound as a number. An empty code gives toLongLong's 0 here,
        // not a null.
        if (f->mask.isEmpty() && (f->digitsOnly || f->lookup.wholeNumber))
            return QVariant(text.toLongLong());
        // Any other code binds the line's own text rather than value()'s, so it is untrimmed, and
        // a masked code keeps its literals.
        return static_cast<QLineEdit *>(w)->text();
    default:
        return text;
    }
}

// Goes through value(), so padding and emptiness are already resolved: "007" gives 7, and an empty
// text gives 0.
qint64 RegistryEditPanel::integer(const QString &objectName) const
{
    return value(objectName).toLongLong();
}

// Combo boxes are tried first, then radio groups; any other field reports -1.
int RegistryEditPanel::itemIndex(const QString &objectName) const
{
    if (auto *combo = qobject_cast<QComboBox *>(field(objectName)))
        return combo->currentIndex();
    if (QButtonGroup *group = m_radios.value(objectName))
        return group->checkedId();
    return -1;
}

// On a radio group, an index with no button (such as -1) changes nothing, so the previous choice
// stays checked.
void RegistryEditPanel::setItemIndex(const QString &objectName, int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(field(objectName)))
        combo->setCurrentIndex(index);
    else if (QButtonGroup *group = m_radios.value(objectName))
        if (QAbstractButton *b = group->button(index))
            b->setChecked(true);
}

// The inverse of value(): a stored column value goes into its field. The code goes trimmed into
// m_code, a null becomes an empty text, and unknown names are ignored.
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
        // A pick list holds the items it shows, also when a window fills it from a table.
        QStringList items = f->items;
        // For a combo box, the items are read back from the widget, so a list a window has
        // refilled still matches by what it shows.
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            items.clear();
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
        }
        int index = itemFor(items, f->storedChars, text);
        // With no match, a Choice always takes f->unmatchedItem. A radio group takes it only when
        // it names an item; otherwise it takes the last item. For example, a group of "SIM" and
        // "NÃO" given "X" falls to index 1.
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
        // A QDate is taken as it is; anything else is parsed from the trimmed text.
        static_cast<DateEdit *>(w)->setDate(stored.typeId() == QMetaType::QDate ? stored.toDate() : parseDate(text));
        break;
    case FieldKind::Time:
        // A time stored as text must be in hh:mm form, or the time ends up invalid.
        static_cast<TimeEdit *>(w)->setTime(stored.typeId() == QMetaType::QTime
                                                ? stored.toTime()
                                                : QTime::fromString(text, QStringLiteral("hh:mm")));
        break;
    case FieldKind::Memo:
        static_cast<QPlainTextEdit *>(w)->setPlainText(text);
        break;
    case FieldKind::CheckList: {
        auto *list = static_cast<QListWidget *>(w);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(text.mid(i, 1) == u"S" ? Qt::Checked : Qt::Unchecked);
        break;
    }
    case FieldKind::Display:
        // A display callback formats only non-null values; a null value, or a field without a
        // callback, shows the trimmed text.
        static_cast<QLineEdit *>(w)->setText(f->display && !stored.isNull() ? f->display(stored) : text);
        break;
    default:
        static_cast<QLineEdit *>(w)->setText(text);
        break;
    }
}

// Resets the code and every descriptor field by its kind: choices and radio groups go back to
// their first item, and check lists are cleared through setFieldValue with an empty string.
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
        case FieldKind::CheckList:
            setFieldValue(f.name, QString());
            break;
        default:
            static_cast<QLineEdit *>(w)->clear();
            break;
        }
    }
    // The shown values are dropped only after the fields are reset and before cleared is emitted,
    // so listeners find empty fields and no shown values.
    m_shown.clear();
    emit cleared();
}

} // namespace zedera::registry
