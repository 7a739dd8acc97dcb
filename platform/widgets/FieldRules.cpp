/*
 * Rules attached to line edits and windows. Case changing works through textEdited. The
 * digits-only rule is a validator owned by the edit. The telephone rule is a child object named
 * "phoneRule", so it can be found again and removed. An event filter turns Enter into Tab. Rules
 * are owned by the field or the window and last as long as it does.
 */
#include "platform/widgets/FieldRules.h"

#include "platform/format/Format.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zedera {

namespace {

void changeCaseAsTyped(QLineEdit *edit, bool upper, int maxLength)
{
    // textEdited fires only for the user's own edits. Text set by code therefore stays as it is,
    // and the setText below does not trigger the rule again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, upper](const QString &text) {
        const QString changed = upper ? text.toUpper() : text.toLower();
        if (changed == text)
            return;
        // setText moves the cursor to the end, so its place is saved here and restored afterwards.
        const int cursor = edit->cursorPosition();
        edit->setText(changed);
        edit->setCursorPosition(cursor);
    });
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
}

class EnterAsTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Both Return and keypad Enter count, with no modifier other than the keypad's own.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(target);
        if (!widget)
            return false;
        // Push buttons keep Enter for pressing, while check boxes and radio buttons move on like
        // any other field.
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !button->isCheckable())
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // A Tab press is sent to the same widget so it moves the focus as Tab would; returning
        // true swallows the Enter.
        QCoreApplication::sendEvent(widget, &tab);
        return true;
    }
};

// Keeps a telephone field punctuated however its text changes, the cursor staying after the
// same digit. Deleting a bracket, blank or hyphen deletes the digit before it, as a clerk expects.
class PhoneRule : public QObject {
public:
    explicit PhoneRule(QLineEdit *edit) : QObject(edit), m_edit(edit)
    {
        setObjectName(QStringLiteral("phoneRule"));
        // 15 characters is the length of "(99) 99999-9999". The validator is a child of the rule,
        // so it is deleted together with the rule.
        edit->setInputMask({});
        edit->setMaxLength(15);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9() -]*")), this));
        connect(edit, &QLineEdit::textChanged, this, &PhoneRule::changed);
        // Text already in the field is punctuated at once.
        changed(edit->text());
    }

private:
    void changed(const QString &text)
    {
        QString typed = text;
        int cursor = m_edit->cursorPosition();
        // The same digits in a shorter text mean only punctuation went. With "(11) 2345-6789", a
        // backspace that removes '-' leaves the cursor after '5', so the '5' is removed and the
        // cursor moves back one.
        if (digitsOf(typed) == digitsOf(m_shown) && typed.size() < m_shown.size()) {
            // Only punctuation went: take the digit before it too.
            int at = cursor;
            while (at > 0 && !typed.at(at - 1).isDigit())
                --at;
            if (at > 0) {
                typed.remove(at - 1, 1);
                cursor = at - 1;
            }
        }
        // Only the number of digits before the cursor is kept, since the punctuation around it may
        // change.
        int digitsBefore = 0;
        for (int i = 0; i < cursor && i < typed.size(); ++i)
            digitsBefore += typed.at(i).isDigit() ? 1 : 0;
        // Digits past the eleventh are dropped.
        const QString shown = formatPhone(digitsOf(typed).left(11));
        // Stored before the early return, so the next change always compares against the text now
        // shown.
        m_shown = shown;
        if (shown == text)
            return;
        int position = 0;
        // The cursor goes after the same count of digits. Two digits before it put it after "(11"
        // in "(11) 2345-6789", at position 3.
        for (int seen = 0; position < shown.size() && seen < digitsBefore; ++position)
            seen += shown.at(position).isDigit() ? 1 : 0;
        // Signals are blocked so the new text does not call changed again. Other textChanged
        // listeners are not told of this change either.
        const QSignalBlocker block(m_edit);
        m_edit->setText(shown);
        m_edit->setCursorPosition(position);
    }

    QLineEdit *m_edit;
    QString m_shown;
};

} // namespace

void makePhone(QLineEdit *edit)
{
    // The object name marks the rule, so calling this twice still leaves a single rule on the
    // field.
    if (!edit->findChild<QObject *>(QStringLiteral("phoneRule"), Qt::FindDirectChildrenOnly))
        new PhoneRule(edit);
}

void clearPhone(QLineEdit *edit)
{
    if (QObject *rule = edit->findChild<QObject *>(QStringLiteral("phoneRule"), Qt::FindDirectChildrenOnly)) {
        // The field drops the validator first; the validator is then deleted together with the
        // rule that owns it.
        edit->setValidator(nullptr);
        delete rule;
    }
}

bool phoneComplete(const QString &text)
{
    const qsizetype n = digitsOf(text).size();
    // Zero digits passes too, so an optional telephone may stay empty.
    return n == 0 || n == 10 || n == 11;
}

void makeUpperCase(QLineEdit *edit, int maxLength)
{
    changeCaseAsTyped(edit, true, maxLength);
}

void makeLowerCase(QLineEdit *edit, int maxLength)
{
    changeCaseAsTyped(edit, false, maxLength);
}

void makeDigitsOnly(QLineEdit *edit, int maxLength)
{
    // For a limit of 4 the pattern is "[0-9]{0,4}", so any shorter entry, empty included, is still
    // accepted.
    const QString pattern =
        maxLength > 0 ? QStringLiteral("[0-9]{0,%1}").arg(maxLength) : QStringLiteral("[0-9]*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
}

void clearDigitsOnly(QLineEdit *edit)
{
    // Whatever validator the field holds is deleted, whichever rule installed it.
    if (const QValidator *v = edit->validator()) {
        edit->setValidator(nullptr);
        delete v;
    }
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString maskedText(const QLineEdit *edit)
{
    // Any digit at all means the user typed something; a text with only the mask's punctuation
    // counts as blank.
    const QString text = edit->text();
    for (const QChar c : text)
        if (c.isDigit())
            return text;
    // An empty string is returned rather than a null QString, so the field is saved as blank, not
    // NULL.
    return QStringLiteral(""); // blank, like any other empty field, not NULL
}

bool maskFilled(const QLineEdit *edit)
{
    return edit->hasAcceptableInput();
}

void enterActsAsTab(QWidget *window)
{
    // The filter is owned by the window. Only widgets that exist at this call get it, so controls
    // added later keep the usual Enter.
    auto *filter = new EnterAsTab(window);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (!qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractButton *>(w)->isCheckable())
            w->installEventFilter(filter);
}

} // namespace zedera
