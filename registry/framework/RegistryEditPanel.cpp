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
#include "session/MsgAviso.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zedera::registry {

bool movedOn(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}


RegistryEditPanel::RegistryEditPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment,
                                     QWidget *parent)
    : QWidget(parent), m_descriptor(descriptor), m_env(environment)
{
    setObjectName(QStringLiteral("pn_dados_cad"));
    m_grid = new QGridLayout(this);
    m_code = new QLineEdit(this);
    m_code->setObjectName(m_descriptor.codeField);
    m_code->setMaximumWidth(90);
    if (m_descriptor.codeField.isEmpty()) {
        // A panel of selection fields (a report's) has no record and so no code.
        m_code->hide();
        m_code->setFocusPolicy(Qt::NoFocus);
    } else if (m_descriptor.codeTyped) {
        makeDigitsOnly(m_code, 6);
    } else {
        // The code is allocated, never typed; whatever gives it the focus gives it to the first field.
        m_code->setReadOnly(true);
        m_code->setFocusPolicy(Qt::NoFocus);
    }
    placeFields();
    linkLookups();
    if (!m_descriptor.codeTyped && !m_descriptor.codeField.isEmpty() && !m_descriptor.fields.isEmpty())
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
    // Where the next cell goes: the panel's own grid, or the grid of a page's panel.
    struct Place {
        QGridLayout *grid = nullptr;
        int row = 0;
        int col = 0;
    };
    QList<Place> places{{m_grid}};
    QHBoxLayout *cell = nullptr;
    auto newCell = [&](Place &at, const QString &label, int span) {
        if (at.col + span > columns)
            ++at.row, at.col = 0;
        cell = new QHBoxLayout;
        if (!label.isNull())
            at.grid->addWidget(new QLabel(label, this), at.row, at.col * 2);
        at.grid->addLayout(cell, at.row, at.col * 2 + 1, 1, span * 2 - 1);
        at.col += span;
    };
    // The fields' columns share the width; the labels' keep theirs.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c * 2 + 1, 1);
    // A panel of selection fields (a report's) has no record and so no code.
    if (m_descriptor.codeField.isEmpty()) {
        m_code->hide();
    } else {
        newCell(places[0], m_descriptor.codeLabel, 1);
        cell->addWidget(m_code);
        cell->addStretch();
    }
    if (!m_descriptor.editPages.isEmpty()) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("tb_princ"));
        m_pages->setDocumentMode(true);
        m_grid->addWidget(m_pages, ++places[0].row, 0, 1, columns * 2);
        places[0].col = columns; // whatever follows starts a row of its own
        for (const EditPage &p : m_descriptor.editPages) {
            auto *page = new QWidget;
            page->setObjectName(p.name);
            auto *v = new QVBoxLayout(page);
            auto *holder = new QWidget(page);
            holder->setObjectName(p.panel);
            v->addWidget(holder);
            v->addStretch();
            auto *grid = new QGridLayout(holder);
            for (int c = 0; c < columns; ++c)
                grid->setColumnStretch(c * 2 + 1, 1);
            m_fieldHolders << holder;
            places << Place{grid};
            m_pages->addTab(page, p.title);
        }
    }
    QWidget *previous = nullptr;
    int lastPage = -1;
    for (const FieldSpec &f : m_descriptor.fields) {
        QWidget *w = createField(f, this);
        m_fields.insert(f.name, w);
        const int page = m_pages ? std::clamp(f.page, 0, int(places.size()) - 2) + 1 : 0;
        Place &at = places[page];
        if (f.kind == FieldKind::Radio)
            newCell(at, {}, f.span);
        else if (!f.beside || !cell || page != lastPage)
            newCell(at, f.label, f.span);
        lastPage = page;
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
    m_row = places[0].row;
    m_col = places[0].col;
}

void RegistryEditPanel::showPageOf(const QWidget *w) const
{
    if (!m_pages || !w)
        return;
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->isAncestorOf(w))
            m_pages->setCurrentIndex(i);
}

void RegistryEditPanel::addControl(QWidget *control, const QString &label)
{
    ++m_row;
    m_col = 0;
    if (!label.isEmpty())
        m_grid->addWidget(new QLabel(label, this), m_row, 0);
    m_grid->addWidget(control, m_row, 1, 1, std::max(1, m_descriptor.panelColumns) * 2 - 1);
}

void RegistryEditPanel::linkLookups()
{
    // The field a look-up runs on: the one that follows, in the tab order, the last field the
    // look-up reads (the code, or a sub-code typed after it).
    QList<QWidget *> order;
    for (const FieldSpec &f : m_descriptor.fields) {
        QWidget *w = m_fields.value(f.name);
        if (!w)
            continue;
        if (w->focusPolicy() != Qt::NoFocus) {
            order << w;
        } else if (f.kind == FieldKind::Radio) {
            // A radio group takes the focus in its buttons.
            for (QWidget *button : w->findChildren<QRadioButton *>())
                order << button;
        }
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
    if (focus) {
        showPageOf(focus);
        focus->setFocus();
    }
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
    case FieldKind::CheckList:
        return !value(f.name).contains(u'S');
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
    if (descr)
        descr->clear();
    const auto failed = [&](const QString &detail) {
        MsgAviso(f.lookup.errorMessage, detail);
        field(f.name)->setFocus();
        return false;
    };
    if (!wellFormed(f))
        return failed(QStringLiteral("\"%1\" não é um código numérico.").arg(code));
    QString text;
    bool found = false;
    try {
        found = lookupFinds(f, f.lookup.statement, &text);
    } catch (const DbError &e) {
        if (f.lookup.errorMessage.isEmpty())
            throw;
        return failed(e.message());
    }
    if (!found) {
        if (!f.lookup.warn)
            return refuse(f.lookup.absentMessage, field(f.name));
        MsgAviso(f.lookup.absentMessage);
        field(f.name)->setFocus();
        return false;
    }
    if (descr) {
        descr->setText(text);
        // A read-only line shows where its cursor is: at the start, a long name reads from its
        // first word instead of its last.
        descr->setCursorPosition(0);
    }
    return true;
}

QString RegistryEditPanel::impossibleEntry(const FieldSpec &f) const
{
    if (f.kind == FieldKind::Date) {
        const auto *edit = static_cast<const DateEdit *>(field(f.name));
        if (!edit->isBlank() && !edit->date().isValid())
            return QStringLiteral("Data incorreta.");
    } else if (f.kind == FieldKind::Time) {
        const auto *edit = static_cast<const TimeEdit *>(field(f.name));
        if (!edit->isBlank() && !edit->time().isValid())
            return QStringLiteral("Hora incorreta.");
    } else if (f.phone && !phoneComplete(static_cast<const QLineEdit *>(field(f.name))->text())) {
        return QStringLiteral("%1 incompleto: informe o DDD e o número, com 8 ou 9 dígitos.").arg(f.label);
    }
    return {};
}

bool RegistryEditPanel::lookUp(const QString &objectName)
{
    const FieldSpec *f = m_descriptor.field(objectName);
    return !f || f->kind != FieldKind::Lookup || describe(*f);
}

bool RegistryEditPanel::wellFormed(const FieldSpec &f) const
{
    if (!f.lookup.wholeNumber)
        return true;
    bool ok = false;
    value(f.name).toLongLong(&ok);
    return ok;
}

bool RegistryEditPanel::checkFields()
{
    // A date or time typed but impossible (31/02, 25:00) would be stored as no date at all:
    // refused before anything else, so the clerk's typing is never lost quietly.
    for (const FieldSpec &f : m_descriptor.fields)
        if (const QString refusal = impossibleEntry(f); !refusal.isEmpty())
            return refuse(refusal, field(f.name));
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

bool RegistryEditPanel::describeAll()
{
    for (const FieldSpec &f : m_descriptor.fields)
        if (f.kind == FieldKind::Lookup && !f.lookup.statement.isEmpty() && !describe(f))
            return false;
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
    // The focus comes back to the code as the picker closes, which looks nothing up: the
    // description of what was picked is shown now, not only once the clerk moves on.
    for (const FieldSpec &other : m_descriptor.fields) {
        if (other.kind != FieldKind::Lookup || other.lookup.statement.isEmpty())
            continue;
        bool filled = into.contains(other.name);
        for (const auto &read : other.lookup.reads)
            filled = filled || into.contains(read.second);
        if (filled && !describe(other))
            break;
    }
}

bool RegistryEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user moving on looks a code up: the focus coming back when a message box or the
    // window itself closes over a field would show the same message again, for ever.
    if (event->type() == QEvent::FocusOut) {
        const FieldSpec *f = m_descriptor.field(watched->objectName());
        if (f && (f->kind == FieldKind::Date || f->kind == FieldKind::Time || f->phone) && field(f->name) == watched)
            m_leftDate = f;
    }
    if (event->type() == QEvent::FocusIn && isEnabled() && movedOn(static_cast<QFocusEvent *>(event))) {
        // A date left holding no real day (or a telephone half typed) is refused as the clerk
        // moves on to another field, and the focus goes back to it; buttons (Cancelar) stay free,
        // and a save checks it again.
        const FieldSpec *left = std::exchange(m_leftDate, nullptr);
        if (left && field(left->name) != watched)
            if (const QString refusal = impossibleEntry(*left); !refusal.isEmpty()) {
                refuse(refusal, field(left->name));
                return true; // the focus is back on the field refused
            }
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
