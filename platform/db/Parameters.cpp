/*
 * Finds the named parameters in a statement's text and binds values to exactly those, so one set
 * of bindings can serve several statements. bindParameters scans the statement with
 * statementParameters, looks each name up in the bindings in order, and throws DbError for a name
 * that has no value.
 */
#include "platform/db/Parameters.h"

#include "platform/db/DbError.h"

namespace zedera {

QStringList statementParameters(const QString &sql)
{
    QStringList names;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            // A doubled quote ('') toggles twice, so an escaped quote inside a literal leaves the
            // scan still inside it.
            quoted = !quoted;
            continue;
        }
        if (quoted || c != u':' || i + 1 >= sql.size())
            continue;
        const QChar first = sql.at(i + 1);
        if (!first.isLetter() && first != u'_')
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
            ++end;
        // The name keeps its leading colon (":p_cod"), and bindings are matched against it as is,
        // so their names must carry the colon too.
        const QString name = sql.mid(i, end - i);
        if (!names.contains(name))
            names << name;
        i = end - 1;
    }
    return names;
}

void bindParameters(Query &query, const Bindings &bindings)
{
    for (const QString &name : statementParameters(query.sql())) {
        bool bound = false;
        // When the bindings repeat a name, the first one wins.
        for (const auto &[param, value] : bindings) {
            if (param == name) {
                query.bind(param, value);
                bound = true;
                break;
            }
        }
        if (!bound)
            throw DbError(QStringLiteral("O parâmetro %1 do comando não recebeu valor.").arg(name), 0, query.sql());
    }
}

} // namespace zedera
