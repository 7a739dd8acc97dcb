#pragma once

#include "platform/db/Connection.h"
#include "platform/db/KeyAllocation.h"
#include "registry/filter/FilterBuilder.h"
#include "registry/framework/FieldSpec.h"
#include "registry/framework/RecordEditor.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace zedera::registry {

// One row of a registry list as the list query returned it, by column name (any case).
class RegistryRow {
public:
    RegistryRow() = default;
    RegistryRow(QStringList columns, QVariantList values);
    // The row an executed query stands on, with its columns' names.
    static RegistryRow current(const Query &query);

    QVariant value(const QString &column) const;
    QString text(const QString &column) const; // trimmed of the blanks CHAR columns carry
    qint64 integer(const QString &column) const;
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QStringList m_columns; // upper case, as the server names them
    QVariantList m_values;
};


// A column of the list grid. `field` is the lower-case column name; a click on the title orders
// the list by it.
struct GridColumn {
    QString title = {};
    QString field = {};
    int width = 0;          // pixels; 0 keeps the grid's default
    DisplayRule display = {};    // empty: the value as text
    bool alignRight = false;
};

// An item of the search drop-down `t_campo_pesq`: choosing it orders the list by `orderBy`, and
// Localizar finds the first row whose `locateOn` columns (the order's columns unless given; a
// masked value is split over several) equal or start with the typed value.
struct SearchItem {
    enum class Match { Equal, StartsWith };
    QString label = {};
    QString orderBy = {};
    QString locateOn = {};
    int maxLength = 0;
    Match match = Match::StartsWith;
    QString mask = {};        // input mask put on the value box ("" none)
    bool digitsOnly = false;  // the value box takes digits and backspace only
    // Masked values are stored as their digits only: the typed value is compared by its digits.
    bool compareDigits = false;
    // The value box takes a telephone of ten or eleven digits (in place of a mask), compared by
    // its digits.
    bool phone = false;

    // The columns Localizar compares, in order.
    QStringList locateColumns() const;
};

// A text field that must be filled and must not repeat another row's value. The duplicate test
// runs on insert always and on alter only when the value differs from the row as shown.
struct UniqueTextRule {
    QString field = {};           // objectName of the edit
    QString emptyMessage = {};
    QString duplicateSql = {};    // returns the code of a row holding the value
    QString param = {};           // parameter of the value in duplicateSql (":p_nome")
    QString duplicateMessage = {}; // followed by that row's code
};

// The statements that read a registry's list. List, letter and filter statements are prefixes that
// the window completes with the ordering column (and the letter condition or the filter's
// conditions). `record` reads one record by its key with the list's columns, for a record the
// open list does not show (outside the letter or filter, or lacking a joined row); without it such
// a record is shown by reopening the whole list.
struct RegistryStatements {
    QString list = {};       // + campo_ordem
    QString letter = {};     // + column + " like :p_letra order by " + column
    QString filterBase = {}; // + the filter's conditions (+ " order by " + campo_ordem)
    QString record = {};
};

// One printed cell of a record: `rowOffset` counts from the record's first row; `column` is
// where the text starts, or with rightAlignTo where it ends.
struct PrintCell {
    int rowOffset = 0;
    int column = 1;
    bool rightAlign = false;
    bool bold = false;
    QString field = {};
    DisplayRule display = {}; // empty: the value as text
    QString numberMask = {};  // printed as a number through this mask (ImpVal)
};

// The printed list of a registry: page frame and record layout.
struct PrintLayout {
    QString title = {};
    int width = 80;
    int pitch = 10;   // characters per inch
    int centre = 41;
    QStringList heading = {}; // one text of `width` characters per heading row
    bool companyOnly = false; // the first header line without " DE " + city
    QList<PrintCell> cells = {};
    int recordRows = 1;
    // Rows the counter moves on after a record's last row (a blank row between records that take
    // several rows); between the rows of one record it moves on by one.
    int advanceAfterRecord = 1;
};

// The program's three transactions, each a connection of its own: a window names the one its
// statements run on.
enum class Transaction { Transacao, TransCad, Trans01 };

// A record the user names by a value other than its code (a vehicle's fleet number): typed on an
// insert, an existing one turns the insert into the alteration of that record. `statement`
// returns the record's code, bound with the field's text as `param`.
struct ExistingOnInsert {
    QString field = {};
    QString statement = {};
    QString param = {};
};

// A page of an edit panel whose fields take more room than one: the tab's title, the page's
// objectName and the objectName of the panel of fields on it (none when empty).
struct EditPage {
    QString title = {};
    QString name = {};
    QString panel = {};
};

// Everything that tells one registry window from another.
struct RegistryDescriptor {
    QString className = {};   // "TF_Cad_Motorista"
    QString caption = {};     // "G.K - Cadastro de Motoristas"
    QString listName = {};    // objectName of the grid ("Lista_Motorista")
    QString printerName = {}; // "Impr_Motorista"
    Transaction transaction = Transaction::TransCad;
    QString codeColumn = {};  // "mo_cod"
    QString codeField = {};   // objectName of the code edit ("t_cod_cad")
    QString codeLabel = QStringLiteral("Código"); // the code edit's label on the edit page
    // The user may type the code on an insert; otherwise it is always allocated, the code edit
    // only shows it, and `existingOnInsert` may name the value that finds an existing record.
    bool codeTyped = true;
    ExistingOnInsert existingOnInsert = {};
    // Shown on the edit page while it holds a record the open list does not (%1: its code).
    QString outOfListNotice = {};
    QString alterFocus = {};  // field focused by F4 ("t_nome_cad")
    // Fields whose focus-in tests the code (or the existing value) typed during an insert.
    QStringList codeTypedFields = {};
    // A key typed whole that another workstation stored between the checks and the insert: this
    // information box replaces the server's duplicate-key error, nothing is written and the
    // insert stays on screen. Empty: the error reaches the error box as any other.
    QString duplicateKeyMessage = {};

    QList<GridColumn> columns = {};
    QList<SearchItem> searchItems = {};
    int defaultSearchItem = 0;
    QString initialOrder = {};          // campo_ordem before the first search item applies
    QList<FilterField> filterFields = {};
    RegistryStatements statements = {};
    KeyDescription key = {};
    RecordStatements writes = {};
    QList<FieldSpec> fields = {};
    // Values the writes need that no field holds.
    QList<FixedValue> fixedValues = {};
    // The edit panel's fields in rows of this many cells.
    int panelColumns = 1;
    // Pages of tabs (`tb_princ`) the fields are spread over by their `page`; empty: every field
    // on the panel itself.
    QList<EditPage> editPages = {};
    // The fields checked before a save (required, registered code), in this order; empty: in the
    // order of `fields`.
    QStringList checkOrder = {};
    QList<UniqueTextRule> uniqueRules = {};
    QList<DeleteGuard> guards = {};
    PrintLayout print = {};

    // Capture mode: a non-empty text refuses to return the row (the driver must be active).
    std::function<QString(const RegistryRow &)> captureRefusal = {};

    const FieldSpec *field(const QString &name) const;
};

// Where a registry window runs: the program's three transactions and the session values it shows.
struct RegistryEnvironment {
    Connection *transacao = nullptr;
    Connection *transCad = nullptr;
    Connection *trans01 = nullptr;
    QString titulo = {};
    QString empresa = {};
    QString cidade = {};
    int exercicio = 0;
    // The exercise's kilometre control (`pr_contr_km`): which movements keep the vehicle's
    // current odometer, "01" the trips, "02" the fuellings.
    QString contrKm = {};

    Connection &connection(Transaction which) const;
};

} // namespace zedera::registry
