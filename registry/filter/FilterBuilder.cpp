/*
 * Implements the step-by-step filter builder. Each call checks the current state, appends matching
 * pieces to both the SQL conditions and the Portuguese description, then moves to the next state.
 * Typed values are checked against the column's type and stored in m_values under numbered
 * placeholders. Each placeholder is wrapped in a cast giving the server its type. The condition
 * list is addressed by index, so its order must match kEntre and the three like constants.
 * conditions() encloses the finished text in parentheses only when they balance.
 */
#include "registry/filter/FilterBuilder.h"

#include "platform/format/Format.h"

#include <QRegularExpression>

namespace zedera::registry {

namespace {

const QString kStartDescription = QStringLiteral("Selecione enquanto ");

// Accepts an optional sign and digits, with surrounding blanks ignored. " 42 " gives 42, while
// "4.2" and "" give nothing. A number beyond qint64 fails toLongLong and is refused too.
std::optional<qint64> wholeNumber(const QString &typed)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    const QString t = typed.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

const QList<FilterCondition> &filterConditions()
{
    // Indexes 6 to 9 are kEntre, kIniciadoCom, kContendo and kFinalizadoCom. The last three share
    // the like operator and differ only in where addValue puts the % wildcards.
    static const QList<FilterCondition> conditions{
        {QStringLiteral(" = "), QStringLiteral(" IGUAL ")},
        {QStringLiteral(" <> "), QStringLiteral(" DIFERENTE ")},
        {QStringLiteral(" < "), QStringLiteral(" MENOR QUE ")},
        {QStringLiteral(" > "), QStringLiteral(" MAIOR QUE ")},
        {QStringLiteral(" <= "), QStringLiteral(" MENOR E IGUAL ")},
        {QStringLiteral(" >= "), QStringLiteral(" MAIOR E IGUAL ")},
        {QStringLiteral(" between "), QStringLiteral(" ENTRE ")},
        {QStringLiteral(" like "), QStringLiteral(" INICIADO COM ")},
        {QStringLiteral(" like "), QStringLiteral(" CONTENDO ")},
        {QStringLiteral(" like "), QStringLiteral(" FINALIZADO COM ")},
    };
    return conditions;
}

FilterBuilder::FilterBuilder(QList<FilterField> fields) : m_fields(std::move(fields))
{
    reiniciar();
}

void FilterBuilder::reiniciar()
{
    m_state = State::ChooseColumn;
    m_field = -1;
    m_condition = 0;
    m_sql.clear();
    m_description = kStartDescription;
    m_values.clear();
    m_depth = 0;
    m_unbalanced = false;
}

void FilterBuilder::append(const QString &sql, const QString &description)
{
    m_sql += sql;
    m_description += description;
}

QString FilterBuilder::placeholder(const QVariant &value)
{
    // Numbering follows the count of values already bound. The first value becomes :p_filtro_1 and
    // the second bound of an ENTRE becomes :p_filtro_2, and reiniciar restarts the count at 1.
    const QString name = QStringLiteral(":p_filtro_%1").arg(m_values.size() + 1);
    m_values.append({name, value});
    return name;
}

bool FilterBuilder::chooseColumn(int field)
{
    if (m_state != State::ChooseColumn || field < 0 || field >= m_fields.size())
        return false;
    m_field = field;
    m_condition = 0;
    // Appends a further blank after the text, on top of the blanks the field's texts already
    // carry.
    append(m_fields.at(field).campo + u' ', m_fields.at(field).descricao + u' ');
    m_state = State::ChooseCondition;
    return true;
}

bool FilterBuilder::chooseCondition(int condition)
{
    if (m_state != State::ChooseCondition || condition < 0 || condition >= filterConditions().size())
        return false;
    m_condition = condition;
    append(filterConditions().at(condition).operador, filterConditions().at(condition).descricao);
    m_state = State::TypeValue;
    return true;
}

FilterBuilder::ValueCheck FilterBuilder::addValue(const QString &typed)
{
    ValueCheck check;
    check.text = typed;
    if (m_state != State::TypeValue)
        return check;

    // Each value goes to the server as a parameter of the type the user chose for the column, so
    // that the comparison means what the typed literal used to mean (a code typed for a CHAR
    // column still compares as a number).
    QString expression;
    switch (m_fields.at(m_field).tipo.unicode()) {
    case u'I': {
        const auto n = wholeNumber(typed);
        if (!n) {
            check.message = QStringLiteral("Valor inteiro incorreto.");
            return check;
        }
        // The parsed number is bound rather than the typed text, so "+007" goes to the server as
        // 7.
        expression = QStringLiteral("cast(%1 as bigint)").arg(placeholder(*n));
        break;
    }
    case u'D': {
        const QDate date = parseDate(typed);
        if (!date.isValid()) {
            check.message = QStringLiteral("Data incorreta.");
            return check;
        }
        expression = QStringLiteral("cast(%1 as date)").arg(placeholder(date));
        break;
    }
    case u'H': {
        const QTime time = parseTime(typed);
        if (!time.isValid()) {
            check.message = QStringLiteral("Hora incorreta.");
            return check;
        }
        expression = QStringLiteral("cast(%1 as time)").arg(placeholder(time));
        break;
    }
    case u'N': {
        check.text.replace(u',', u'.');
        static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d*)(?:\\.(\\d*))?$"));
        const QString t = check.text.trimmed();
        const auto m = pattern.match(t);
        const qsizetype whole = m.captured(1).size();
        const qsizetype places = m.captured(2).size();
        // NUMERIC holds 18 digits; the value is read by the server from its text, exactly.
        if (!m.hasMatch() || whole + places == 0 || whole + places > 18) {
            check.message = QStringLiteral("Valor númerico incorreto.");
            return check;
        }
        expression = QStringLiteral("cast(cast(%1 as varchar(%2)) as numeric(18, %3))")
                         .arg(placeholder(t))
                         .arg(t.size())
                         .arg(places);
        break;
    }
    default: { // C: the wildcards of the chosen comparison go around the value
        QString pattern = typed;
        // For "ab", INICIADO COM gives "ab%", CONTENDO gives "%ab%" and FINALIZADO COM gives
        // "%ab". Every other comparison binds the value as typed.
        if (m_condition == kIniciadoCom)
            pattern = typed + u'%';
        else if (m_condition == kContendo)
            pattern = u'%' + typed + u'%';
        else if (m_condition == kFinalizadoCom)
            pattern = u'%' + typed;
        expression = QStringLiteral("cast(%1 as varchar(%2))")
                         .arg(placeholder(pattern))
                         .arg(std::max<qsizetype>(1, pattern.size()));
        break;
    }
    }

    // The description uses check.text, so a decimal shows with the point the value box now shows.
    append(expression, check.text + u' ');
    check.accepted = true;
    m_state = State::ChooseOperator;
    return check;
}

bool FilterBuilder::andOperator()
{
    if (m_state != State::ChooseOperator)
        return false;
    append(QStringLiteral(" and "), QStringLiteral(" E "));
    // After the first ENTRE bound, E asks for the second value instead of a new column.
    if (m_condition == kEntre) {
        // The second bound of ENTRE: same column, compared as by IGUAL.
        m_condition = 0;
        m_state = State::TypeValue;
    } else {
        m_state = State::ChooseColumn;
    }
    return true;
}

bool FilterBuilder::orOperator()
{
    if (!orAllowed())
        return false;
    append(QStringLiteral(" or "), QStringLiteral(" OU "));
    m_state = State::ChooseColumn;
    return true;
}

void FilterBuilder::openParenthesis()
{
    ++m_depth;
    append(QStringLiteral(" ( "), QStringLiteral(" ( "));
}

void FilterBuilder::closeParenthesis()
{
    // The flag stays set until reiniciar, even if a later "(" brings the depth back to zero.
    if (--m_depth < 0)
        m_unbalanced = true;
    append(QStringLiteral(" ) "), QStringLiteral(" ) "));
}

QString FilterBuilder::conditions() const
{
    // " mo_cod  = cast(:p_filtro_1 as bigint) " is returned enclosed in parentheses. An empty
    // filter or unbalanced parentheses come back unenclosed.
    if (m_sql.trimmed().isEmpty() || m_unbalanced || m_depth != 0)
        return m_sql;
    return u'(' + m_sql + u')';
}

} // namespace zedera::registry
