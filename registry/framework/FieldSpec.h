#pragma once

#include "platform/db/KeyAllocation.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zedera::registry {

struct RegistryEnvironment;

// Turns a stored value into the text a grid cell, a printed column or a display field shows
// ("01" -> "01 - Ativo").
using DisplayRule = std::function<QString(const QVariant &value)>;

// What a field holds, and so how it is shown, read, cleared and written.
enum class FieldKind {
    Text,    // upper case unless told, `maxLength`; with a `mask`, stored as the mask's digits
    Digits,  // digits and backspace only; written as an integer (NULL or 0 when empty)
    Integer, // number edit with the display `format`; written as its integer (0 when empty)
    Decimal, // number edit with `places` decimals and the display `format`
    Money,   // Decimal with two places and the currency format
    Date,    // "dd/mm/yyyy" with a calendar (F2); NULL when blank
    Time,    // "hh:mm"; NULL when blank
    Memo,    // several lines, upper case unless told, `maxLength`
    Choice,  // drop-down of `items`; stores the first `storedChars` characters of the item
    Radio,   // radio group of `items`; stores the first `storedChars` characters of the item
    Lookup,  // a code with its description beside and a picker window on F2 (see CodeLookup)
    Display, // shown only: a description, a value the window keeps; never focused nor written
    CheckList, // check boxes of `items` in `radioColumns` columns; its value has one "S" (ticked)
               // or "N" per item, in order
};

// Opens a window that picks a value for a code field, modally, and returns what was picked (the
// code, then any further values the window hands back); empty when nothing was.
using Picker = std::function<QStringList(QWidget *parent, const RegistryEnvironment &environment)>;

// A value a statement needs that is not a field: a constant, or the session's exercise year.
struct FixedValue {
    QString param = {};
    QVariant value = {};
    bool exercicio = false;
};

// The description of a code field: looked up when the focus moves on to the field that follows the
// code (and the fields the statement also reads), not when the focus comes back after a message
// box, and checked before a save.
struct CodeLookup {
    // Returns the description as its first column; bound with the code (`param`) and `reads`.
    QString statement = {};
    QString param = QStringLiteral(":p_cod");
    // Further fields the statement reads, as {parameter, field} pairs (a sub-project).
    QList<QPair<QString, QString>> reads = {};
    // Session values the statement reads (the exercise year of a sector).
    QList<FixedValue> fixed = {};
    QString descriptionField = {};
    // Shown when the code is not registered as the focus moves on.
    QString absentMessage = {};
    // Shown when the save finds the code not registered; the existence test runs
    // `checkStatement` when given, else `statement`.
    QString unregisteredMessage = {};
    QString checkStatement = {};
    // 0 means "none": never looked up nor checked.
    bool zeroMeansNone = false;
    Picker picker = {};
    // Selection windows of the reports tell of a code not registered in the warning box (MsgAviso)
    // rather than the information box.
    bool warn = false;
    // Shown with the server's text when the look-up fails on the database; empty: the error goes
    // to the error box as any other.
    QString errorMessage = {};
    // The code must be a whole number although the edit takes any text: anything else is refused
    // with errorMessage before it reaches the database.
    bool wholeNumber = false;
    // The fields the picked values go to, in order (the code field when empty).
    QStringList pickInto = {};
};

// A choice's stored value that matches no item shows this item (-1 none).
constexpr int kNoItem = -1;

// One field of a record window: where it sits, what it holds, how it reads and writes its column.
// Descriptors name every member they set ({.name = "t_nome_cad", .label = "Nome", ...}).
struct FieldSpec {
    QString name = {};           // objectName of the control
    QString label = {};
    FieldKind kind = FieldKind::Text;
    QString column = {};    // the list column it shows; empty: not shown from the row
    QString param = {};     // the parameter it writes; empty: not written
    int maxLength = 0;
    bool upper = true;
    QString mask = {};      // an input mask (Text, Lookup)
    QString format = {};    // a display format (Integer, Decimal)
    int places = 2;         // Decimal
    bool allowNegative = true;
    // Integer written as its text zero-padded to maxLength ("0123"), empty when blank.
    bool zeroPadded = false;
    QStringList items = {};
    int storedChars = 2;
    int unmatchedItem = kNoItem;
    int radioColumns = 1;
    bool digitsOnly = true; // Lookup codes
    bool emptyAsZero = false;
    bool readOnly = false;
    // Required: refused when empty (a number: when 0) with this message, before the save.
    QString requiredMessage = {};
    CodeLookup lookup = {};
    // Placed in the cell of the field before it (a description beside its code).
    bool beside = false;
    // Cells of the panel's grid the field takes.
    int span = 1;
    // The page it sits on, for a panel spread over pages (RegistryDescriptor::editPages).
    int page = 0;
    // A display field: the text a stored value shows as (an ownership "02" as "02 - Terceiros");
    // empty: the value as text.
    DisplayRule display = {};
    // A telephone (Text): ten or eleven digits shown as "(99) 9999-9999" or "(99) 99999-9999",
    // written as its digits; one typed in part is refused before a save.
    bool phone = false;
};

} // namespace zedera::registry
