/*
 * Checks that an administration suite's existing tables fit what the fleet program reads and
 * writes, and completes the fleet's inserts into those tables. neededTables describes each needed
 * column: its kind, a minimum text width, and whether inserts depend on column position.
 * checkSuiteColumns compares that description with the catalogue and returns one readable line per
 * problem. completeSuiteInsert rewrites a single insert so that it also sets every required column
 * it omits, using a neutral value for the column's type.
 */
#include "schema/tool/SuiteTables.h"

#include "schema/tool/Catalogue.h"

#include <QRegularExpression>
#include <QSet>

namespace zedera::dbtool {

namespace {

// The kind of value the program needs; fits decides whether a catalogue column satisfies it and
// expected words it for the operator.
enum class Kind { Integer, Exact, Text, Date, Time, Timestamp };

struct NeededColumn {
    const char *name;
    Kind kind;
    int width = 0; // text the program writes: the column must hold at least this many characters
};

struct NeededTable {
    const char *name;
    // Written by inserts without a column list: the columns must be exactly these, in this order
    // (the last `optional` of them may be missing: the program asks the catalogue first).
    bool positional;
    // How many trailing columns may be absent, counted from the end of columns.
    int optional;
    QList<NeededColumn> columns;
};

// The suite's columns the program reads or writes, and how it uses them.
const QList<NeededTable> &neededTables()
{
    // Built once on first use and shared by every check.
    static const QList<NeededTable> tables = {
        {"SETORES", false, 0,
         {{"ST_EXERC", Kind::Integer}, {"ST_COD", Kind::Text}, {"ST_NOME", Kind::Text},
          {"ST_SIGLA", Kind::Text}, {"ST_RESP", Kind::Text}}},
        {"FORNECEDORES", false, 0, {{"FO_COD", Kind::Integer}, {"FO_NOME", Kind::Text}, {"FO_FANT", Kind::Text}}},
        {"MATERIAL", false, 0,
         {{"MT_CODIGO", Kind::Integer}, {"MT_DESCRICAO", Kind::Text}, {"MT_VRESTOQUE", Kind::Exact},
          {"MT_ESTOQUE", Kind::Exact}}},
        {"MOVIMENTO_MATERIAIS", false, 0,
         {{"MO_MATERIAL", Kind::Integer}, {"MO_ANO", Kind::Integer}, {"MO_DATA", Kind::Date},
          {"MO_MOV", Kind::Text}, {"MO_ORIG", Kind::Text}, {"MO_VRUNIT", Kind::Exact}}},
        {"PROJ_ALMOXARIFADO", false, 0,
         {{"PRA_PROJ", Kind::Integer}, {"PRA_SPROJ", Kind::Integer}, {"PRA_DESCR", Kind::Text},
          {"PRA_SIGLA", Kind::Text}, {"PRA_TIPO", Kind::Text}, {"PRA_RESP", Kind::Text},
          {"PRA_USANDO", Kind::Text}}},
        {"ITENS_SOLICITACAO_ENTRADA", false, 0,
         {{"ISE_ANO", Kind::Integer}, {"ISE_NUM", Kind::Integer}, {"ISE_SEQ", Kind::Integer},
          {"ISE_MATERIAL", Kind::Integer}, {"ISE_QUANT", Kind::Exact}}},
        {"ITENS_PEDIDO_EMPENHO", false, 0,
         {{"IPE_SE_ANO", Kind::Integer}, {"IPE_SE_NUM", Kind::Integer}, {"IPE_SE_SEQ", Kind::Integer},
          {"IPE_VRUNIT", Kind::Exact}}},
        {"SEGURADORAS_PATRIM", true, 0,
         {{"SG_COD", Kind::Integer}, {"SG_NOME", Kind::Text, 40}, {"SG_CNPJ", Kind::Text, 14},
          {"SG_RESP", Kind::Text, 40}, {"SG_END", Kind::Text, 50}, {"SG_CID", Kind::Text, 40},
          {"SG_FONE", Kind::Text, 11}}},
        // The login time is written as a time of day; either column type holds it.
        {"ATIVOS", true, 1, {{"USUARIO", Kind::Text, 15}, {"HORA", Kind::Timestamp}, {"LOCAL", Kind::Text}}},
        {"ACESSOS", true, 0,
         {{"SEQ", Kind::Integer}, {"USUARIO", Kind::Text, 15}, {"DATA", Kind::Date}, {"HORA", Kind::Time},
          {"EVENTO", Kind::Text, 7}}},
    };
    return tables;
}

bool fits(const ColumnInfo &c, Kind kind)
{
    switch (kind) {
    case Kind::Integer:
        // The first three kinds defer to ColumnInfo's own tests; the date and time kinds compare
        // raw type codes.
        return c.isInteger();
    case Kind::Exact:
        return c.isExact();
    case Kind::Text:
        return c.isText();
    case Kind::Date:
        // Date accepts its own code and also the one Timestamp accepts.
        return c.type == 12 || c.type == 35;
    case Kind::Time:
        return c.type == 13;
    case Kind::Timestamp:
        // Timestamp accepts two codes, one of them the code Time accepts, so ATIVOS.HORA may be
        // either.
        return c.type == 35 || c.type == 13;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

QString expected(Kind kind)
{
    switch (kind) {
    case Kind::Integer:
        return QStringLiteral("um número inteiro");
    case Kind::Exact:
        return QStringLiteral("um número decimal exato (NUMERIC ou DECIMAL)");
    case Kind::Text:
        return QStringLiteral("um texto (CHAR ou VARCHAR)");
    case Kind::Date:
        return QStringLiteral("uma data");
    case Kind::Time:
        return QStringLiteral("uma hora (TIME)");
    case Kind::Timestamp:
        return QStringLiteral("data e hora (TIMESTAMP)");
    }
    return {};
}

// The neutral value of a column's type as SQL, with the words the operator reads; empty when the
// type has none.
std::pair<QString, QString> neutralValue(const ColumnInfo &c)
{
    // Each case returns the SQL literal together with the operator's wording; an empty pair means
    // the type has no neutral value.
    switch (c.type) {
    case 7:
    case 8:
    case 16:
    case 10:
    case 27:
        return {QStringLiteral("0"), QStringLiteral("0")};
    case 14:
    case 37:
        return {QStringLiteral("''"), QStringLiteral("texto vazio")};
    case 261:
        // Only subtype 1 gets empty text; any other subtype breaks out to the empty pair, which
        // completeSuiteInsert refuses.
        if (c.subType == 1)
            return {QStringLiteral("''"), QStringLiteral("texto vazio")};
        break;
    case 12:
        return {QStringLiteral("current_date"), QStringLiteral("data de hoje")};
    case 13:
        return {QStringLiteral("cast('00:00:00' as time)"), QStringLiteral("00:00:00")};
    case 35:
        return {QStringLiteral("cast(current_date as timestamp)"), QStringLiteral("hoje, 00:00:00")};
    case 23:
        return {QStringLiteral("false"), QStringLiteral("falso")};
    }
    return {};
}

QStringList splitList(const QString &list)
{
    QStringList items;
    // Trims and upper-cases each item, so " st_cod, st_nome" becomes ST_COD and ST_NOME.
    for (const QString &item : list.split(u','))
        items << item.trimmed().toUpper();
    return items;
}

} // namespace

QStringList checkSuiteColumns(Connection &connection)
{
    QStringList problems;
    for (const NeededTable &table : neededTables()) {
        const QString tableName = QString::fromLatin1(table.name);
        const QList<ColumnInfo> present = tableColumns(connection, tableName);
        if (present.isEmpty())
            continue; // a missing table is refused on its own, before this check
        const QString shown = tableName.toLower();
        // Indexed by name so that order does not matter for tables written by named columns.
        QHash<QString, ColumnInfo> byName;
        for (const ColumnInfo &c : present)
            byName.insert(c.name, c);
        for (qsizetype i = 0; i < table.columns.size(); ++i) {
            const NeededColumn &need = table.columns[i];
            const QString name = QString::fromLatin1(need.name);
            // Worked example: ATIVOS has three columns and optional 1, so only i = 2 (LOCAL) is
            // optional, because 2 >= 3 - 1.
            const bool optional = i >= table.columns.size() - table.optional;
            if (!byName.contains(name)) {
                if (!optional)
                    problems << QStringLiteral("%1.%2: coluna não encontrada").arg(shown, name.toLower());
                continue;
            }
            const ColumnInfo &c = byName[name];
            // A wrong type is reported instead of a width problem; width is checked only when the
            // type fits and is text.
            if (!fits(c, need.kind))
                problems << QStringLiteral("%1.%2: é %3; o sistema de frota precisa de %4")
                                .arg(shown, name.toLower(), c.typeName(), expected(need.kind));
            else if (need.width > 0 && c.isText() && c.length < need.width)
                problems << QStringLiteral("%1.%2: é %3; o sistema de frota grava até %4 caracteres")
                                .arg(shown, name.toLower(), c.typeName())
                                .arg(need.width);
        }
        // Tables written with named columns are done once their columns and types pass.
        if (!table.positional)
            continue;
        // Rows are inserted without a column list: the order and the number of columns count.
        QStringList wanted;
        for (const NeededColumn &need : table.columns)
            wanted << QString::fromLatin1(need.name);
        QStringList actual;
        for (const ColumnInfo &c : present)
            actual << c.name;
        const bool exact = actual == wanted;
        // Accepts the full list, or the list without its last optional columns: for ATIVOS,
        // USUARIO and HORA pass, but four columns fail.
        const bool shorter = table.optional > 0 && actual == wanted.mid(0, wanted.size() - table.optional);
        if (!exact && !shorter)
            problems << QStringLiteral("%1: o sistema de frota grava as colunas %2, nesta ordem e sem outras; "
                                       "a tabela tem %3")
                            .arg(shown, wanted.join(QStringLiteral(", ")).toLower(),
                                 actual.join(QStringLiteral(", ")).toLower());
    }
    return problems;
}

QStringList insertTargets(const QString &statement)
{
    // Finds every "insert into" in the statement, not only the first.
    static const QRegularExpression insert(QStringLiteral("\\binsert\\s+into\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (auto it = insert.globalMatch(statement); it.hasNext();) {
        QString name = it.next().captured(1);
        // A quoted name keeps its case without the quotes; an unquoted name is upper-cased.
        // Repeats are dropped in first-seen order.
        name = name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name.toUpper();
        if (!targets.contains(name))
            targets << name;
    }
    return targets;
}

CompletedInsert completeSuiteInsert(Connection &connection, const QString &statement,
                                    const QStringList &suiteTables)
{
    // insert into t (a, b) select x, y from rdb$database ...   or   insert into t (a, b) values (x, y)
    static const QRegularExpression form(
        QStringLiteral("^(\\s*insert\\s+into\\s+([A-Za-z0-9_$]+)\\s*\\()([^)]*)(\\)\\s*)"
                       "(?:(select\\s.*?)(\\s+from\\s+rdb\\$database\\b.*)|(values\\s*\\()(.*)(\\)\\s*))$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Captures: 1 is the text up to the column list's opening parenthesis, 2 the table, 3 the
    // column list, 4 its closing parenthesis; 5 and 6 split the select form before "from
    // rdb$database"; 7 to 9 are the values form.
    const auto m = form.match(statement);
    // Statements of another shape, with quoted table names, or aimed at non-suite tables are
    // returned unchanged with nothing filled.
    if (!m.hasMatch() || !suiteTables.contains(m.captured(2).toUpper()))
        return {statement, {}};
    const QString table = m.captured(2).toUpper();
    const QStringList named = splitList(m.captured(3));

    QStringList columns;
    QStringList values;
    QStringList filled;
    for (const ColumnInfo &c : tableColumns(connection, table)) {
        // Skips nullable, defaulted and generated columns and those the statement already names.
        if (!c.notNull || c.hasDefault || c.generated || named.contains(c.name))
            continue;
        const auto [sql, words] = neutralValue(c);
        if (sql.isEmpty())
            throw DbError(QStringLiteral("A coluna %1.%2 (%3) é obrigatória e o sistema de frota não tem um "
                                         "valor neutro para o seu tipo.")
                              .arg(table.toLower(), c.name.toLower(), c.typeName()));
        columns << c.name;
        values << sql;
        filled << QStringLiteral("%1.%2 %3 = %4").arg(table.toLower(), c.name.toLower(), c.typeName(), words);
    }
    if (columns.isEmpty())
        return {statement, {}};

    const QString extraColumns = QStringLiteral(", ") + columns.join(QStringLiteral(", "));
    const QString extraValues = QStringLiteral(", ") + values.join(QStringLiteral(", "));
    // New columns and values are appended after the existing ones: "insert into t (a) values (1)"
    // with a required integer column c becomes "insert into t (a, c) values (1, 0)".
    QString completed = m.captured(1) + m.captured(3) + extraColumns + m.captured(4);
    // A nonempty select capture marks the select form; otherwise the values form matched.
    if (m.capturedLength(5) > 0)
        completed += m.captured(5) + extraValues + m.captured(6);
    else
        completed += m.captured(7) + m.captured(8) + extraValues + m.captured(9);
    return {completed, filled};
}

} // namespace zedera::dbtool
