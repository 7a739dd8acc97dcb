#pragma once

#include "registry/framework/RegistryDescriptor.h"

#include <QHash>
#include <QWidget>

class QButtonGroup;
class QFocusEvent;
class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace zedera::registry {

// True when the focus arrived because the user moved on (keys, mouse, a program step), not
// because a window over the field closed.
bool movedOn(const QFocusEvent *event);

// The data panel `pn_dados_cad` of the edit page, built from the descriptor's fields: each kind
// shows a row's column, reads back the value it writes, clears, and keeps its input rules; a code
// field looks its description up as the focus moves on and opens its picker on F2; required and
// registered codes are checked before a save. A registry with a rule no field kind expresses
// derives from it.
class RegistryEditPanel : public QWidget {
    Q_OBJECT
public:
    RegistryEditPanel(const RegistryDescriptor &descriptor, const RegistryEnvironment &environment,
                      QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return m_code; }
    // A field by objectName: one the descriptor made, or one a derived panel made itself.
    QWidget *field(const QString &objectName) const;
    // The text of a field as it will be written (a pick list's stored characters, a masked
    // field's digits, a number's plain value).
    QString value(const QString &objectName) const;
    // The value bound for a field, typed as its column takes it.
    QVariant boundValue(const QString &objectName) const;
    // A number field's value (0 when empty).
    qint64 integer(const QString &objectName) const;
    // The value of a field as the current record showed it (to tell an alteration apart).
    QString shownValue(const QString &objectName) const { return m_shown.value(objectName); }
    // Puts a stored value into a field, as showing a row would.
    void setFieldValue(const QString &objectName, const QVariant &value);
    // The page of tabs `tb_princ` of a panel spread over pages; nullptr on a one-page panel.
    QTabWidget *pages() const { return m_pages; }
    // Brings the page holding `w` to the front, so that the control can take the focus.
    void showPageOf(const QWidget *w) const;
    // True for the widget whose layout places fields: the panel, or the panel of one of its pages.
    bool holdsFields(const QWidget *w) const { return w == this || m_fieldHolders.contains(w); }
    // A pick list's or radio group's item index (-1 none).
    int itemIndex(const QString &objectName) const;
    void setItemIndex(const QString &objectName, int index);

    // limpar_campos: empty texts, first items chosen.
    virtual void clear();
    // mostrar_registro's part: the record's values into the fields.
    virtual void show(const RegistryRow &row);
    // The parameters of insert and update except the key's.
    virtual Bindings bindings() const;
    // Called when the focus enters one of the panel's fields, after the window's own rules.
    virtual void fieldEntered(QWidget *field) { Q_UNUSED(field); }
    // The fields' own checks before a save, in the descriptor's check order: required values and
    // registered codes. False after the failing check showed its message and took the focus.
    bool checkFields();
    // Looks a code field's description up as leaving the field does; false when refused (message
    // shown, focus back on the field). A window whose last field is a code runs it before acting.
    bool lookUp(const QString &objectName);
    // Looks every code's description up, in the order of the fields, as the focus moving on past
    // each would (a window that acts on its fields without leaving the last one: a report printed
    // with a click). False after an unregistered code showed its message and took the focus.
    bool describeAll();

signals:
    // The fields were emptied (a new record, or before a record is shown).
    void cleared();

protected:
    const RegistryDescriptor &descriptor() const { return m_descriptor; }
    const RegistryEnvironment &environment() const { return m_env; }
    // Adds a control of the registry's own below the fields.
    void addControl(QWidget *control, const QString &label = {});
    // Shows `message` with the window's caption and focuses `focus`; returns false.
    bool refuse(const QString &message, QWidget *focus) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createField(const FieldSpec &field, QWidget *parent);
    void placeFields();
    void linkLookups();
    bool isBlank(const FieldSpec &field) const;
    // The description of a code as the focus moves on; false (message shown, focus back on the
    // code) when it is not registered.
    bool describe(const FieldSpec &field);
    bool lookupFinds(const FieldSpec &field, const QString &statement, QString *description) const;
    // The refusal of a date or time field that holds something typed but no real day or time
    // (31/02, 25:00, 12/03/2), or of a telephone typed in part; empty when it holds a good one or
    // none.
    QString impossibleEntry(const FieldSpec &field) const;
    // False for a code that must be a whole number and is not.
    bool wellFormed(const FieldSpec &field) const;
    void pick(const FieldSpec &field);

    RegistryDescriptor m_descriptor;
    RegistryEnvironment m_env;
    QGridLayout *m_grid = nullptr;
    QTabWidget *m_pages = nullptr;
    QList<const QWidget *> m_fieldHolders;
    int m_row = 0;
    int m_col = 0;
    QLineEdit *m_code = nullptr;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QButtonGroup *> m_radios;
    QHash<QString, QString> m_shown;
    // Entering a field runs the look-ups of the codes just before it.
    QHash<QWidget *, QList<const FieldSpec *>> m_lookupsOnEntry;
    // The date, time or telephone field the focus last left, checked as the focus enters the next.
    const FieldSpec *m_leftDate = nullptr;
};

} // namespace zedera::registry
