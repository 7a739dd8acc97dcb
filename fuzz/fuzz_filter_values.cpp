// The filter builder driven as the filter page drives it: each input byte is a step (a column, a
// comparison, a typed value, E, OU, a parenthesis, a new filter), a value's text follows its step.
// Promises checked after every step:
// - typed text never enters the SQL: what is composed is made only of the columns' SQL, the
//   comparisons, the connectives and placeholders cast to the column's type;
// - every placeholder is bound once, in order, to a value of the column's type, and a decimal
//   goes to the server as plain digits it can read, of the size it is cast to;
// - a complete filter is enclosed in parentheses, so that an OU cannot escape the base's conditions.
#include "fuzz/FuzzSupport.h"
#include "registry/filter/FilterBuilder.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

using namespace zedera;
using namespace zedera::registry;

namespace {

const QList<FilterField> &fields()
{
    static const QList<FilterField> f{
        {QStringLiteral(" v.ve_cod "), QStringLiteral(" Código "), 6, u'I', {}, {}},
        {QStringLiteral(" v.ve_nro "), QStringLiteral(" Número "), 7, u'C', {}, {}},
        {QStringLiteral(" v.ve_dt_aquis "), QStringLiteral(" Data aquisição "), 10, u'D', QStringLiteral("99/99/9999"), {}},
        {QStringLiteral(" m.mv_hr_saida "), QStringLiteral(" Hora saída "), 5, u'H', QStringLiteral("99:99"), {}},
        {QStringLiteral(" v.ve_vr_aquis "), QStringLiteral(" Valor aquisição "), 15, u'N', {}, {}},
    };
    return f;
}

// The pieces composed SQL may be made of, one alternative each.
const QRegularExpression &sqlPiece()
{
    static const QRegularExpression piece = [] {
        QStringList alternatives;
        for (const FilterField &f : fields())
            alternatives << QRegularExpression::escape(f.campo + u' ');
        for (const FilterCondition &c : filterConditions())
            alternatives << QRegularExpression::escape(c.operador);
        alternatives << QStringLiteral(" and ") << QStringLiteral(" or ") << QStringLiteral(" \\( ") << QStringLiteral(" \\) ")
                     << QStringLiteral("cast\\(:p_filtro_\\d+ as (bigint|date|time)\\)")
                     << QStringLiteral("cast\\(:p_filtro_\\d+ as varchar\\(\\d+\\)\\)")
                     << QStringLiteral("cast\\(cast\\(:p_filtro_\\d+ as varchar\\(\\d+\\)\\) as numeric\\(18, \\d+\\)\\)");
        return QRegularExpression(QStringLiteral("^(%1)").arg(alternatives.join(u'|')));
    }();
    return piece;
}

void checkComposed(const FilterBuilder &b, const QString &steps)
{
    QString sql = b.composed();
    const QString whole = sql;
    while (!sql.isEmpty()) {
        const auto m = sqlPiece().match(sql);
        fuzz::check(m.hasMatch(), "typed text reached the SQL", whole + QStringLiteral("\nsteps: ") + steps);
        sql.remove(0, m.capturedLength());
    }

    static const QRegularExpression placeholder(QStringLiteral(":p_filtro_(\\d+)"));
    int expected = 0;
    for (auto it = placeholder.globalMatch(whole); it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        fuzz::check(n == ++expected, "placeholders out of order", whole);
    }
    fuzz::check(expected == b.values().size(), "a placeholder without its value, or a value without its placeholder",
                whole);

    static const QRegularExpression numeric(
        QStringLiteral("cast\\(cast\\(:p_filtro_(\\d+) as varchar\\((\\d+)\\)\\) as numeric\\(18, (\\d+)\\)\\)"));
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?$"));
    for (auto it = numeric.globalMatch(whole); it.hasNext();) {
        const auto m = it.next();
        const QVariant v = b.values().at(m.captured(1).toInt() - 1).second;
        const QString text = v.toString();
        const auto digits = plainNumber.match(text);
        fuzz::check(digits.hasMatch() && !(digits.captured(1).isEmpty() && digits.captured(2).isEmpty()),
                    "a decimal the server cannot read was accepted", text + QStringLiteral("\nsteps: ") + steps);
        fuzz::check(text.size() <= m.captured(2).toInt(), "a decimal longer than its cast", text + u'\n' + whole);
        fuzz::check(digits.captured(2).size() == m.captured(3).toInt() && digits.captured(1).size() + digits.captured(2).size() <= 18,
                    "a decimal's places or size beyond its numeric", text + u'\n' + whole);
    }
    static const QRegularExpression typed(QStringLiteral("cast\\(:p_filtro_(\\d+) as (bigint|date|time|varchar\\((\\d+)\\))\\)"));
    for (auto it = typed.globalMatch(whole); it.hasNext();) {
        const auto m = it.next();
        const QVariant v = b.values().at(m.captured(1).toInt() - 1).second;
        const QString type = m.captured(2);
        if (type == u"bigint")
            fuzz::check(v.typeId() == QMetaType::LongLong, "a whole number bound as something else", whole);
        else if (type == u"date")
            fuzz::check(v.typeId() == QMetaType::QDate && v.toDate().isValid(), "a date bound as something else", whole);
        else if (type == u"time")
            fuzz::check(v.typeId() == QMetaType::QTime && v.toTime().isValid(), "a time bound as something else", whole);
        else
            fuzz::check(v.toString().size() <= m.captured(3).toInt() && m.captured(3).toInt() >= 1,
                        "a text longer than its cast", whole);
    }

    // A ")" before its "(" or a "(" left open is handed over as typed, for the server to refuse.
    int depth = 0;
    bool balanced = true;
    static const QRegularExpression parenthesis(QStringLiteral(" [()] "));
    for (auto it = parenthesis.globalMatch(whole); it.hasNext();) {
        depth += it.next().captured(0) == u" ( " ? 1 : -1;
        balanced = balanced && depth >= 0;
    }
    const QString conditions = b.conditions();
    if (balanced && depth == 0 && !whole.trimmed().isEmpty())
        fuzz::check(conditions == u'(' + whole + u')', "a complete filter not enclosed", conditions);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    fuzz::Input in(data, size);
    FilterBuilder b(fields());
    QString steps;
    for (int n = 0; !in.atEnd() && n < 64; ++n) {
        const quint8 step = in.byte();
        switch (step % 8) {
        case 0: b.chooseColumn(in.choice(int(fields().size()) + 1) - 1 + (step >> 7)); steps += QStringLiteral("column "); break;
        case 1: b.chooseCondition(in.choice(filterConditions().size() + 1)); steps += QStringLiteral("condition "); break;
        case 2: {
            const FilterBuilder::State before = b.state();
            const QString value = in.text();
            const FilterBuilder::ValueCheck check = b.addValue(value);
            steps += QStringLiteral("value[%1] ").arg(value);
            fuzz::check(!check.accepted || before == FilterBuilder::State::TypeValue, "a value taken out of turn", steps);
            fuzz::check(check.accepted || !check.message.isEmpty() || before != FilterBuilder::State::TypeValue,
                        "a value refused without a reason", steps);
            break;
        }
        case 3: b.andOperator(); steps += QStringLiteral("E "); break;
        case 4: b.orOperator(); steps += QStringLiteral("OU "); break;
        case 5: b.openParenthesis(); steps += QStringLiteral("( "); break;
        case 6: b.closeParenthesis(); steps += QStringLiteral(") "); break;
        default: b.reiniciar(); steps += QStringLiteral("new "); break;
        }
        checkComposed(b, steps);
    }
    return 0;
}
