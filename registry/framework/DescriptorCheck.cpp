/*
 * Checks a registry descriptor against a live connection and collects one readable line per
 * problem. `Checker` holds the descriptor and connection and runs three passes in order. The first
 * runs the list statement, records the column names it returns, and tests every column the
 * descriptor names. The second prepares the write, key and guard statements and tests that their
 * parameters are answered by key parts, fields or fixed values. The third tests field references
 * and look-ups. The column pass must run first, because `needsColumn` reads the column set it
 * fills. `prepares` and `answered` are shared by all passes and only append to `m_problems`.
 */
#include "registry/framework/DescriptorCheck.h"

#include "platform/db/DbError.h"
#include "platform/db/Parameters.h"

#include <QSet>
#include <QSqlRecord>

namespace zedera::registry {

namespace {

class Checker {
public:
    Checker(const RegistryDescriptor &d, Connection &db) : m_d(d), m_db(db) {}

    QStringList run()
    {
        listColumns();
        statements();
        fields();
        return m_problems;
    }

private:
    // Every line starts with the descriptor's class name and ": ", so lines from several
    // descriptors can be told apart.
    void problem(const QString &text) { m_problems << m_d.className + QStringLiteral(": ") + text; }

    // Prepares a statement on the server: a misspelt table or column fails here.
    bool prepares(const QString &what, const QString &sql)
    {
        // An empty statement is not reported here; it returns false without a problem line.
        if (sql.isEmpty())
            return false;
        try {
            // Only constructing the query is needed to catch the error; it is never executed here,
            // so the statement is only prepared.
            Query q(m_db, sql);
            return true;
        } catch (const DbError &e) {
            problem(what + QStringLiteral(" does not prepare: ") + e.message());
            return false;
        }
    }

    void needsColumn(const QString &what, const QString &column)
    {
        // The name is trimmed and upper-cased to match the upper-cased result names, so " nome "
        // matches a returned column NOME.
        if (!m_columns.contains(column.trimmed().toUpper()))
            problem(what + QStringLiteral(" names the column \"") + column.trimmed() + QStringLiteral("\", which the list statement does not return"));
    }

    // The parameters a statement names must all be answered by `known`.
    void answered(const QString &what, const QString &sql, const QSet<QString> &known)
    {
        // One problem line is written for each name `statementParameters` returns that `known`
        // lacks.
        for (const QString &p : statementParameters(sql))
            if (!known.contains(p))
                problem(what + QStringLiteral(" names the parameter ") + p + QStringLiteral(", which nothing gives a value"));
    }

    void listColumns()
    {
        // When no initial order is given, the code column serves as the order. It is appended to
        // the list statement as it stands.
        const QString order = m_d.initialOrder.isEmpty() ? m_d.codeColumn : m_d.initialOrder;
        try {
            Query q(m_db, m_d.statements.list + order);
            // The statement is executed rather than only prepared, because the result's record is
            // what supplies the column names.
            q.exec();
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i)
                m_columns.insert(record.fieldName(i).toUpper());
        } catch (const DbError &e) {
            problem(QStringLiteral("the list statement does not run: ") + e.message());
            // Without a column set every `needsColumn` would fail, so all column tests are
            // skipped. The statement and field passes still run.
            return;
        }
        // As the window completes it: over a two-column order the letter tests the first column.
        prepares(u"the letter statement"_qs, m_d.statements.letter + order.section(u',', 0, 0).trimmed() +
                                                 u" like cast(:p_letra as varchar(2)) order by "_qs + order);
        // The filter base is completed with an always-true condition, so it prepares without any
        // condition the user would add.
        prepares(u"the filter statement"_qs, m_d.statements.filterBase + u" 1 = 1 order by "_qs + order);
        needsColumn(u"the code"_qs, m_d.codeColumn);
        for (const GridColumn &c : m_d.columns)
            needsColumn(u"the grid column \""_qs + c.title + u'"', c.field);
        for (const SearchItem &s : m_d.searchItems) {
            // Each comma-separated piece is checked on its own; `needsColumn` trims it, so "a, b"
            // tests A and B.
            for (const QString &c : s.orderBy.split(u','))
                needsColumn(u"the search item \""_qs + s.label + u'"', c);
            for (const QString &c : s.locateColumns())
                needsColumn(u"the search item \""_qs + s.label + u'"', c);
        }
        for (const FilterField &f : m_d.filterFields)
            needsColumn(u"the filter row"_qs + f.descricao.trimmed().prepend(QStringLiteral(" \"")) + u'"', f.campo);
        for (const PrintCell &c : m_d.print.cells)
            needsColumn(u"the printed column at "_qs + QString::number(c.column), c.field);
        for (const FieldSpec &f : m_d.fields)
            if (!f.column.isEmpty())
                needsColumn(u"the field "_qs + f.name, f.column);
    }

    void statements()
    {
        // Each key part's parameter goes into the set. Delete, reserve, key and record statements
        // may name only these.
        QSet<QString> key;
        for (const KeyPart &part : m_d.key.parts)
            key.insert(part.param);
        if (!m_d.key.allocated.isEmpty() && !key.contains(m_d.key.allocated))
            problem(u"the allocated key "_qs + m_d.key.allocated + QStringLiteral(" is not a part of the key"));
        // Insert and update may also name any field parameter or fixed value.
        QSet<QString> written = key;
        for (const FieldSpec &f : m_d.fields)
            if (!f.param.isEmpty())
                written.insert(f.param);
        for (const FixedValue &v : m_d.fixedValues)
            written.insert(v.param);

        const struct {
            QString what;
            QString sql;
            // A reference to either `key` or `written`. Both outlive the array, which is only read
            // in the loop below.
            const QSet<QString> &known;
        } checks[] = {
            {u"the insert"_qs, m_d.writes.insert, written},
            {u"the update"_qs, m_d.writes.update, written},
            {u"the delete"_qs, m_d.writes.remove, key},
            {u"the number kept in its wider scope"_qs, m_d.writes.reserve, key},
            {u"the next key"_qs, m_d.key.next, key},
            {u"the code test"_qs, m_d.key.exists, key},
            {u"the highest code"_qs, m_d.key.highest, key},
            {u"the record statement"_qs, m_d.statements.record, key},
        };
        for (const auto &c : checks) {
            // Optional statements left empty are skipped entirely, so they are neither prepared
            // nor checked for parameters.
            if (c.sql.isEmpty())
                continue;
            prepares(c.what, c.sql);
            answered(c.what, c.sql, c.known);
        }
        for (const DeleteGuard &g : m_d.guards) {
            prepares(u"the delete guard \""_qs + g.sql + u'"', g.sql);
            // Guards may name only key parameters. A guard with empty text adds no problem line
            // here, because `prepares` returns early.
            answered(u"the delete guard \""_qs + g.sql + u'"', g.sql, key);
        }
        // Every field's parameter is written by the insert or the update.
        const QStringList used = statementParameters(m_d.writes.insert) + statementParameters(m_d.writes.update);
        for (const FieldSpec &f : m_d.fields)
            if (!f.param.isEmpty() && !used.contains(f.param))
                problem(u"the field "_qs + f.name + QStringLiteral(" writes ") + f.param + QStringLiteral(", which neither the insert nor the update names"));
        if (!m_d.existingOnInsert.statement.isEmpty()) {
            prepares(u"the existing record test"_qs, m_d.existingOnInsert.statement);
            // The existing-record test may name only its own parameter.
            answered(u"the existing record test"_qs, m_d.existingOnInsert.statement, {m_d.existingOnInsert.param});
            // `field` returns null for a name that is not a field, as the comparison with nullptr
            // below also assumes.
            if (!m_d.field(m_d.existingOnInsert.field))
                problem(u"the existing record test reads the field "_qs + m_d.existingOnInsert.field + QStringLiteral(", which is not one"));
        }
    }

    void fields()
    {
        auto isField = [this](const QString &name) {
            // The code field counts as a field even when `m_d.field` does not find it.
            return m_d.field(name) != nullptr || name == m_d.codeField;
        };
        for (const UniqueTextRule &r : m_d.uniqueRules) {
            if (!isField(r.field))
                problem(u"the unique rule reads the field "_qs + r.field + QStringLiteral(", which is not one"));
            prepares(u"the unique rule of "_qs + r.field, r.duplicateSql);
            // A unique rule's duplicate statement may name only the rule's own parameter.
            answered(u"the unique rule of "_qs + r.field, r.duplicateSql, {r.param});
        }
        for (const KeyPart &part : m_d.key.parts) {
            if (!part.field.isEmpty() && !isField(part.field))
                problem(QStringLiteral("the key part ") + part.param + QStringLiteral(" is typed in ") + part.field +
                        QStringLiteral(", which is not a field"));
            if (!part.resolve.isEmpty()) {
                prepares(QStringLiteral("the key part ") + part.param + QStringLiteral("'s resolution"), part.resolve);
                // The resolution is prepared but not run through `answered`. Naming zero
                // parameters, or two or more, is reported.
                if (statementParameters(part.resolve).size() != 1)
                    problem(QStringLiteral("the key part ") + part.param +
                            QStringLiteral("'s resolution must name exactly one parameter"));
            }
        }
        for (const QString &name : m_d.checkOrder)
            if (!isField(name))
                problem(u"the check order names "_qs + name + QStringLiteral(", which is not a field"));
        // `alterFocus` is appended to the code-typed fields, and empty names are skipped, so an
        // unset focus passes.
        for (const QString &name : m_d.codeTypedFields + QStringList{m_d.alterFocus})
            if (!name.isEmpty() && !isField(name))
                problem(u"the code test or the alteration focuses "_qs + name + QStringLiteral(", which is not a field"));
        for (const FieldSpec &f : m_d.fields) {
            // Only look-ups that have a statement are checked; other fields are passed over.
            if (f.kind != FieldKind::Lookup || f.lookup.statement.isEmpty())
                continue;
            // A look-up statement may name the code parameter, each `reads` parameter, and each
            // fixed value's parameter.
            QSet<QString> known{f.lookup.param};
            for (const auto &[param, field] : f.lookup.reads) {
                known.insert(param);
                if (!isField(field))
                    problem(u"the look-up of "_qs + f.name + QStringLiteral(" reads ") + field + QStringLiteral(", which is not a field"));
            }
            for (const FixedValue &v : f.lookup.fixed)
                known.insert(v.param);
            // The main statement and the optional check statement are tested against the same
            // known parameters.
            for (const QString &sql : {f.lookup.statement, f.lookup.checkStatement}) {
                if (sql.isEmpty())
                    continue;
                prepares(u"the look-up of "_qs + f.name, sql);
                answered(u"the look-up of "_qs + f.name, sql, known);
            }
            if (!f.lookup.descriptionField.isEmpty() && !isField(f.lookup.descriptionField))
                problem(u"the look-up of "_qs + f.name + QStringLiteral(" describes into ") + f.lookup.descriptionField +
                        QStringLiteral(", which is not a field"));
            for (const QString &into : f.lookup.pickInto)
                if (!isField(into))
                    problem(u"the picker of "_qs + f.name + QStringLiteral(" fills ") + into + QStringLiteral(", which is not a field"));
        }
    }

    const RegistryDescriptor &m_d;
    Connection &m_db;
    QSet<QString> m_columns;
    QStringList m_problems;
};

} // namespace

QStringList descriptorProblems(const RegistryDescriptor &descriptor, Connection &database)
{
    // A new `Checker` is made on each call, so no columns or problems carry over between
    // descriptors.
    return Checker(descriptor, database).run();
}

} // namespace zedera::registry
