/*
 * Tests the project's input widgets: decimal and integer edits with display masks, masked date and
 * time edits, a picker edit, and the functions that put case and digit rules on a plain QLineEdit.
 * Each widget test builds a Form, which is a shown, active window holding the edit and a second
 * line edit, and moves the focus in and out with enter() and leave(). The numeric edits show the
 * masked text only without focus and a plain editing text with it. Keys go through
 * QTest::keyClicks so the widgets' own filtering runs, and values are read back through value(),
 * date() or time(). Dialogs that F2 opens are answered by a ScriptedDialogService that each test
 * sets up before the key press.
 */
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FieldRules.h"
#include "platform/widgets/NumericEdit.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

using namespace zedera;
using zedera::testing::ScriptedDialogService;

namespace {

// A shown, active window with the edit under test and a neighbour to move the focus to.
template <typename Edit>
struct Form {
    // The window is declared first, so it exists before the member initialisers below create edit
    // and other as its children, and it deletes both when it goes.
    QWidget window;
    Edit *edit = new Edit(&window);
    QLineEdit *other = new QLineEdit(&window);

    Form()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        // Focus only reaches widgets of the active window, so without this and the wait, setFocus
        // in enter() and leave() would not make hasFocus() true.
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        // Every test starts with the focus on the neighbour, so the edit starts in its unfocused,
        // masked display.
        leave();
    }
    // A tab focus reason, as when the user tabs in; the edit then selects its whole text (see the
    // check on selectedText below).
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    void leave() { other->setFocus(Qt::TabFocusReason); }
};

} // namespace

class TestEditWidgets : public QObject {
    Q_OBJECT
private slots:
    // Mask sections are split by ';' into positive and negative. "shown" is the unfocused text and
    // "editing" the focused one, without grouping dots or literal text but with the decimal comma:
    // 1234.5 at two decimals shows 1.234,50 and edits as 1234,50.
    void decimalShowsMaskOnlyWithoutFocus_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("editing");
        QTest::newRow("consumption") << ",0.00;-,0.00" << 2 << "1234.5" << "1.234,50" << "1234,50";
        // -3.456 is rounded to two places, -3,46, and the minus stays while editing.
        QTest::newRow("negative") << ",0.00;-,0.00" << 2 << "-3.456" << "-3,46" << "-3,46";
        // The literal "% " prefix is dropped while editing, but it is shown again after leaving.
        QTest::newRow("percentage") << "% ,0.00;-% ,0.00" << 2 << "87.5" << "% 87,50" << "87,50";
        QTest::newRow("unit price") << "R$ ,0.0000;-R$ ,0.0000" << 4 << "5.4321" << "R$ 5,4321" << "5,4321";
        // With no mask the value is still written with a decimal comma and the set number of
        // decimals: 7 becomes 7,00.
        QTest::newRow("no mask") << "" << 2 << "7" << "7,00" << "7,00";
    }
    void decimalShowsMaskOnlyWithoutFocus()
    {
        QFETCH(QString, mask);
        QFETCH(int, decimals);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QString, editing);
        // setDecimals comes before the value, so the value is rounded to the row's places.
        Form<DecimalEdit> f;
        f.edit->setDecimals(decimals);
        f.edit->setDisplayFormat(mask);
        f.edit->setValue(*Decimal::parse(value));
        QCOMPARE(f.edit->text(), shown);
        f.enter();
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->text(), editing);
        QCOMPARE(f.edit->selectedText(), editing); // tabbing in selects, typing replaces
        f.leave();
        QCOMPARE(f.edit->text(), shown);
        // The edit holds the rounded number, not the one given: -3.456 comes back as -3.46.
        QCOMPARE(f.edit->value(), Decimal::parse(value)->rounded(decimals));
    }

    // Keys are typed into an empty, focused edit with no setDecimals call. "typed" is the filtered
    // focused text, "value" the number read while still focused, and "shown" the text after
    // leaving.
    void typingIsFilteredAndReadAsItGoes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // Letters are dropped and digits and the comma kept: "1a2b,5x" becomes 12,5.
        QTest::newRow("letters refused") << "1a2b,5x" << "12,5" << "12.5" << "12,50";
        // The point key types the decimal comma.
        QTest::newRow("keypad point is the comma") << "3.75" << "3,75" << "3.75" << "3,75";
        // Only two decimals are accepted here, so the 9 is refused.
        QTest::newRow("no third decimal") << "1,239" << "1,23" << "1.23" << "1,23";
        // A second comma is refused, but the digits after it are still taken: "1,2,3" becomes
        // 1,23.
        QTest::newRow("one comma only") << "1,2,3" << "1,23" << "1.23" << "1,23";
        // A minus is accepted only as the first character.
        QTest::newRow("minus only in front") << "-4-2" << "-42" << "-42" << "-42,00";
        // No grouping dots appear while typing; they come only once the focus leaves.
        QTest::newRow("grouped thousands") << "1234567,8" << "1234567,8" << "1234567.8" << "1.234.567,80";
    }
    void typingIsFilteredAndReadAsItGoes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        Form<DecimalEdit> f;
        f.edit->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        // The spy is made before typing, so it catches valueChanged emitted during typing, before
        // any focus change.
        QSignalSpy changed(f.edit, &NumericEdit::valueChanged);
        f.enter();
        QTest::keyClicks(f.edit, keys);
        QCOMPARE(f.edit->text(), typed);
        // The value is there before the focus leaves: Enter handlers read it at once.
        QCOMPARE(f.edit->value(), *Decimal::parse(value));
        QVERIFY(!changed.isEmpty());
        f.leave();
        QCOMPARE(f.edit->text(), shown);
    }

    // An empty edit is not the same as one holding zero. isEmpty() tells them apart, value() reads
    // 0 for both, and the empty edit shows no text even with a prefix in the mask.
    void emptyAndTextFromCode()
    {
        Form<DecimalEdit> f;
        f.edit->setDisplayFormat(QStringLiteral("R$ ,0.00"));
        QVERIFY(f.edit->isEmpty());
        QCOMPARE(f.edit->text(), QString());
        f.edit->setValue(Decimal(0));
        QVERIFY(!f.edit->isEmpty());
        QCOMPARE(f.edit->text(), QStringLiteral("R$ 0,00"));
        f.edit->clear(); // what a window does when it clears its fields
        QVERIFY(f.edit->isEmpty());
        QCOMPARE(f.edit->value(), Decimal(0));
        QCOMPARE(f.edit->text(), QString());
        // setText accepts the masked form, prefix and grouping dots included, and reads it back as
        // 1234.56.
        f.edit->setText(QStringLiteral("R$ 1.234,56"));
        QCOMPARE(f.edit->value(), *Decimal::parse(u"1234.56"));
        f.enter();
        f.edit->selectAll();
        QTest::keyClick(f.edit, Qt::Key_Delete);
        f.leave();
        QVERIFY(f.edit->isEmpty());

        // With negatives turned off, the minus key is dropped and the 5 is still taken.
        f.edit->setAllowNegative(false);
        f.enter();
        QTest::keyClicks(f.edit, QStringLiteral("-5"));
        QCOMPARE(f.edit->value(), Decimal(5));
    }

    void integerKeepsItsMask()
    {
        // The mask is changed while a value is held, and the new mask is used from the next
        // display on.
        Form<IntegerEdit> f;
        f.edit->setDisplayFormat(QStringLiteral("0000"));
        f.edit->setValue(42);
        QCOMPARE(f.edit->text(), QStringLiteral("0042"));
        f.edit->setDisplayFormat(QStringLiteral("###,###,###,###0"));
        f.enter();
        // The whole text is selected first so the typed digits replace it rather than join it.
        f.edit->selectAll();
        // The comma is refused because an integer edit has no decimals, so the digits run
        // together.
        QTest::keyClicks(f.edit, QStringLiteral("123456789,5"));
        QCOMPARE(f.edit->text(), QStringLiteral("1234567895")); // no decimals
        f.leave();
        QCOMPARE(f.edit->text(), QStringLiteral("1.234.567.895"));
        // The number is above the 32-bit range, which is why it is read as qint64.
        QCOMPARE(f.edit->value(), qint64(1234567895));
    }

    void dateRoundTripsAndTellsBlankFromWrong()
    {
        Form<DateEdit> f;
        // A fresh date edit shows only the empty mask, and its date() is invalid.
        QVERIFY(f.edit->isBlank());
        QVERIFY(!f.edit->date().isValid());
        QCOMPARE(f.edit->displayText(), QStringLiteral("  /  /    "));
        f.edit->setDate(QDate(2024, 3, 5));
        QCOMPARE(f.edit->displayText(), QStringLiteral("05/03/2024"));
        QCOMPARE(f.edit->date(), QDate(2024, 3, 5));
        f.edit->setDate(QDate());
        QVERIFY(f.edit->isBlank());

        // home(false) puts the cursor at the start without selecting. The eight digits then fill
        // day, month and year without typing the slashes.
        f.enter();
        f.edit->home(false);
        // February 31st is typed: the field is no longer blank but its date is invalid, so callers
        // can tell a missing date from a wrong one.
        QTest::keyClicks(f.edit, QStringLiteral("31022024"));
        QVERIFY(!f.edit->isBlank());
        QVERIFY(!f.edit->date().isValid());
        f.edit->selectAll();
        f.edit->home(false);
        // Typing from the start overwrites the earlier digits, and a leap day is accepted.
        QTest::keyClicks(f.edit, QStringLiteral("29022024"));
        QCOMPARE(f.edit->date(), QDate(2024, 2, 29));
    }

    void f2OpensTheCalendar()
    {
        // The service is made before the form and lives for the whole test, so it is there to
        // answer each exec that F2 causes.
        ScriptedDialogService boxes;
        Form<DateEdit> f;
        f.edit->setDate(QDate(2024, 3, 5));
        QSignalSpy picked(f.edit, &DateEdit::datePicked);
        QDate offered;
        // The lambda records the date the calendar was opened on, picks another one and accepts.
        // It fills offered by reference during keyClick, before the check below it.
        boxes.expectExec(QStringLiteral("calendario"), [&offered](QDialog &d) {
            auto *calendar = d.findChild<QCalendarWidget *>();
            offered = calendar->selectedDate();
            calendar->setSelectedDate(QDate(2024, 4, 10));
            return int(QDialog::Accepted);
        });
        f.enter();
        QTest::keyClick(f.edit, Qt::Key_F2);
        QCOMPARE(offered, QDate(2024, 3, 5)); // the calendar starts on the field's date
        QCOMPARE(f.edit->date(), QDate(2024, 4, 10));
        QCOMPARE(picked.size(), 1);

        // This overload answers the next exec with the result alone and does not touch the dialog.
        boxes.expectExec(int(QDialog::Rejected)); // Esc on the calendar keeps the date
        QTest::keyClick(f.edit, Qt::Key_F2);
        QCOMPARE(f.edit->date(), QDate(2024, 4, 10));

        f.edit->setReadOnly(true); // a read-only field opens nothing (the double would object)
        QTest::keyClick(f.edit, Qt::Key_F2);
        f.edit->buttonAction()->trigger();
        // Both scripted answers were used, and the read-only F2 and button trigger leave none
        // waiting.
        QCOMPARE(boxes.pendingExecs(), 0);
    }

    void time()
    {
        Form<TimeEdit> f;
        QVERIFY(f.edit->isBlank());
        // The empty time mask means blank, and typed digits fill hours then minutes.
        QCOMPARE(f.edit->displayText(), QStringLiteral("  :  "));
        f.enter();
        f.edit->home(false);
        QTest::keyClicks(f.edit, QStringLiteral("0830"));
        QCOMPARE(f.edit->time(), QTime(8, 30));
        f.edit->setTime(QTime(23, 5));
        QCOMPARE(f.edit->displayText(), QStringLiteral("23:05"));
        f.edit->home(false);
        // Typing from the start overwrites 23:05 with 24:60; neither part is in range, so the
        // field is not blank but has no valid time.
        QTest::keyClicks(f.edit, QStringLiteral("2460"));
        QVERIFY(!f.edit->isBlank());
        QVERIFY(!f.edit->time().isValid());
    }

    // The picker does not open anything itself: F2 and its button action only emit pickRequested
    // for the form to handle.
    void pickerAsksOnF2AndButton()
    {
        Form<PickerEdit> f;
        f.edit->setDigitsOnly(true);
        QSignalSpy asked(f.edit, &PickerEdit::pickRequested);
        f.enter();
        QTest::keyClicks(f.edit, QStringLiteral("1a2"));
        QCOMPARE(f.edit->text(), QStringLiteral("12"));
        QTest::keyClick(f.edit, Qt::Key_F2);
        QCOMPARE(asked.size(), 1);
        f.edit->buttonAction()->trigger();
        QCOMPARE(asked.size(), 2);
        // Shift+F2 does not ask, so the count stays at two.
        QTest::keyClick(f.edit, Qt::Key_F2, Qt::ShiftModifier); // only the plain key
        QCOMPARE(asked.size(), 2);
    }

    // A search field is upper case for names and digits-only for codes, switching as the user
    // picks the column: the two rules must not undo each other.
    void caseAndDigitRulesCombine()
    {
        QLineEdit edit;
        // Inserting in the middle keeps the cursor just after the new character: after 'x' at
        // position 1 the text is SXAO and the cursor is at 2.
        makeUpperCase(&edit, 8);
        QTest::keyClicks(&edit, QStringLiteral("sao"));
        edit.setCursorPosition(1);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        QCOMPARE(edit.text(), QStringLiteral("SXAO"));
        QCOMPARE(edit.cursorPosition(), 2);

        edit.clear();
        // The digit rule is added on top of upper case: letters are dropped and the text stops at
        // three digits.
        makeDigitsOnly(&edit, 3);
        QTest::keyClicks(&edit, QStringLiteral("1a2b34"));
        QCOMPARE(edit.text(), QStringLiteral("123"));

        // Only the digit rule is removed; upper case still applies, so "ab1" becomes AB1.
        clearDigitsOnly(&edit);
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("ab1"));
        QCOMPARE(edit.text(), QStringLiteral("AB1"));

        QLineEdit mail;
        // Lower case applies to every letter, including those after '@'.
        makeLowerCase(&mail, 60);
        QTest::keyClicks(&mail, QStringLiteral("Ana@X.Gov"));
        QCOMPARE(mail.text(), QStringLiteral("ana@x.gov"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and focus handling need.
QTEST_MAIN(TestEditWidgets)
#include "tst_edit_widgets.moc"
