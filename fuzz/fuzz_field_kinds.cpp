// The field kinds' reading of what is typed or set: dates and times in their masks, decimals and
// whole numbers with the display masks the windows use, telephone numbers and masked codes. The
// first byte picks the kind; the rest is the text (and, for numbers, the field's choices).
// Promises checked, each a round trip the windows rely on:
// - a date or time read, shown and read again is the same; a blank entry is never a date;
// - a decimal read is what its text says (sign and size), and reads back from its own text;
// - a number set in a field and shown through its mask reads back from the shown text;
// - a telephone keeps its digits; a masked code stored as its digits shows as it was typed.
#include "fuzz/FuzzSupport.h"
#include "platform/db/Decimal.h"
#include "platform/format/Format.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NumericEdit.h"
#include "registry/framework/DisplayRules.h"

#include <QApplication>

using namespace zedera;
using registry::digitsMaskRule;
using registry::phoneRule;

namespace {

// The display masks the windows give their number fields, with the decimals each shows.
struct Mask {
    const char *mask;
    int places;
    bool signed_; // a negative value is shown with its minus sign
};
const Mask kMasks[] = {
    {"", 2, true},
    {"0", 0, true},
    {",#0", 0, true},
    {"###0", 0, true},
    {"###,###,###,###0", 0, true},
    {",#0.00", 2, true},
    {",0.00;-,0.00", 2, true},
    {"###,###,##0.00;;0.00", 2, true},
    {"R$ ,0.00", 2, true},
    {"R$ ,0.0000;-R$ ,0.0000", 4, true},
    {",#0.00%", 2, true},
    {",#0.00 Km/Hr", 2, true},
    {",0.000", 3, true},
};

// Input masks of the masked text fields, with the picture their stored digits are shown through.
struct InputMask {
    const char *mask;
    const char *picture;
};
const InputMask kInputMasks[] = {
    {"99.999.999/9999-99", "99.999.999/9999-99"},
    {"99999-999", "99999-999"},
    {"999.999.999-99", "999.999.999-99"},
    {"(99) 9999-9999;_", "(99) 9999-9999"},
};

void dateAndTime(const QString &text)
{
    const QDate d = parseDate(text);
    if (isBlankEntry(text))
        fuzz::check(!d.isValid(), "a blank entry read as a date", text);
    if (d.isValid())
        fuzz::check(parseDate(formatDate(d)) == d, "a date shown does not read back", text + u' ' + formatDate(d));
    const QTime t = parseTime(text);
    if (isBlankEntry(text))
        fuzz::check(!t.isValid(), "a blank entry read as a time", text);
    if (t.isValid())
        fuzz::check(parseTime(formatTime(t)) == t, "a time shown does not read back", text + u' ' + formatTime(t));

    DateEdit date;
    date.setText(text);
    const QDate typed = date.date();
    if (date.isBlank())
        fuzz::check(!typed.isValid(), "a blank date field holds a date", text);
    if (typed.isValid()) {
        date.setDate(typed);
        fuzz::check(date.date() == typed, "a date field does not keep the date it shows", text + u' ' + date.text());
    }
    TimeEdit time;
    time.setText(text);
    const QTime typedTime = time.time();
    if (typedTime.isValid()) {
        time.setTime(typedTime);
        fuzz::check(time.time() == typedTime, "a time field does not keep the time it shows", text + u' ' + time.text());
    }
}

void decimalText(fuzz::Input &in)
{
    const QChar point = in.byte() & 1 ? u',' : u'.';
    const QChar group = in.byte() & 1 ? (point == u',' ? u'.' : u',') : QChar();
    const QString text = in.text();
    const std::optional<Decimal> d = Decimal::parse(text, point, group);
    Decimal::fromVariant(QVariant(text)); // the driver's text, exponent and all: must not fail
    if (!d)
        return;
    const QString shown = d->toString();
    const QString t = text.trimmed();
    if (!d->isZero())
        fuzz::check(d->isNegative() == t.startsWith(u'-'), "a decimal read with the wrong sign",
                    text + QStringLiteral(" -> ") + shown);
    fuzz::check(Decimal::parse(shown) == d, "a decimal does not read back from its own text", text + QStringLiteral(" -> ") + shown);
    for (int places = 0; places <= Decimal::kScale; ++places) {
        const Decimal r = d->rounded(places);
        fuzz::check(r.isZero() || r.isNegative() == d->isNegative(), "rounding changed a decimal's sign",
                    text + QStringLiteral(" -> ") + r.toString());
    }
}

void numberField(fuzz::Input &in)
{
    const Mask &m = kMasks[in.choice(int(std::size(kMasks)))];
    const QString mask = QString::fromLatin1(m.mask);
    const QString text = in.text();
    const std::optional<Decimal> parsed = Decimal::parse(text, u',');
    if (!parsed)
        return;
    const Decimal value = parsed->rounded(m.places);
    // A field shows and reads back what the program sets in it (NumericEdit's own promise).
    const QString shown = formatNumber(mask, value);
    if (m.places == 0) {
        IntegerEdit source;
        source.setDisplayFormat(mask);
        source.setValue(value.truncated());
        IntegerEdit target;
        target.setText(source.text());
        fuzz::check(target.value() == value.truncated(), "a whole number shown through its mask reads back as another",
                    mask + u' ' + text + QStringLiteral(" -> ") + source.text() + QStringLiteral(" -> ")
                        + QString::number(target.value()));
    } else {
        DecimalEdit source;
        source.setDecimals(m.places);
        source.setDisplayFormat(mask);
        source.setValue(value);
        DecimalEdit target;
        target.setDecimals(m.places);
        target.setText(source.text());
        fuzz::check(target.value() == value, "a decimal shown through its mask reads back as another",
                    mask + u' ' + text + QStringLiteral(" -> ") + source.text() + QStringLiteral(" -> ")
                        + target.value().toString());
    }
    fuzz::check(!shown.isEmpty(), "a number shown as nothing", mask + u' ' + text);
    // Any mask at all: never a crash, never a failure.
    formatNumber(text, value);
    formatNumber(text, value.truncated());
}

void phoneAndMasks(fuzz::Input &in)
{
    const InputMask &m = kInputMasks[in.choice(int(std::size(kInputMasks)))];
    const QString text = in.text();
    const QString phone = formatPhone(text);
    fuzz::check(digitsOf(phone) == digitsOf(text), "a telephone shown lost or gained digits", text + QStringLiteral(" -> ") + phone);
    fuzz::check(phoneRule()(QVariant(digitsOf(text))) == phone || digitsOf(text).size() > 11,
                "a telephone stored as digits shows otherwise", text);

    QLineEdit edit;
    edit.setInputMask(QString::fromLatin1(m.mask));
    edit.setText(text);
    const QString stored = digitsOf(edit.text());
    fuzz::check(maskedText(&edit).isEmpty() == isBlankEntry(edit.displayText()),
                "a masked field's blank and its text disagree", text + QStringLiteral(" -> ") + edit.displayText());
    if (maskFilled(&edit)) {
        const QString back = digitsMaskRule(QString::fromLatin1(m.picture))(QVariant(stored));
        fuzz::check(back == edit.text(), "a masked code stored as its digits shows otherwise",
                    text + QStringLiteral(" -> ") + edit.text() + QStringLiteral(" -> ") + back);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::quietQt();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0; // the fields are short; long inputs only slow the search down
    fuzz::Input in(data, size);
    switch (in.choice(4)) {
    case 0: dateAndTime(in.text()); break;
    case 1: decimalText(in); break;
    case 2: numberField(in); break;
    default: phoneAndMasks(in); break;
    }
    return 0;
}
