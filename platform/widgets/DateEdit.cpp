/*
 * A calendar dialog, plus date and time fields that read and write their text through the format
 * helpers. DateEdit's button or F2 opens the calendar through the dialog service on the field's
 * date. An accepted day is written back to the field and announced by datePicked.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace zedera {

CalendarPopup::CalendarPopup(const QDate &start, QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("calendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    m_calendar->setObjectName(QStringLiteral("calendario_data"));
    m_calendar->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A blank or impossible date in the field opens the calendar on today.
    m_calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    m_calendar->setGridVisible(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    // activated comes from Enter or a double click on a day, and it closes the dialog as accepted.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate CalendarPopup::selectedDate() const
{
    return m_calendar->selectedDate();
}

// Digits may be left out ('0' in the mask, not '9'), so a blank or half-typed date never keeps
// the focus or swallows Enter: the window checks it when it saves.
DateEdit::DateEdit(QWidget *parent) : ButtonEdit(parent)
{
    setInputMask(QStringLiteral("00/00/0000"));
}

QDate DateEdit::date() const
{
    // displayText keeps the mask's blanks, so parseDate sees a blank or half-typed entry and gives
    // an invalid date.
    return parseDate(displayText());
}

void DateEdit::setDate(const QDate &date)
{
    // An invalid date empties the field, which then reads back as blank.
    if (date.isValid())
        setText(formatDate(date));
    else
        clear();
}

bool DateEdit::isBlank() const
{
    return isBlankEntry(displayText());
}

void DateEdit::buttonPressed()
{
    CalendarPopup popup(date(), this);
    // On Esc the field keeps its text and no signal is sent.
    if (DialogService::instance().exec(popup) != QDialog::Accepted)
        return;
    setDate(popup.selectedDate());
    // The signal comes after setDate, so its handlers already find the new text in the field.
    emit datePicked(popup.selectedDate());
}

TimeEdit::TimeEdit(QWidget *parent) : QLineEdit(parent)
{
    // '0' positions may stay empty, so a time field never holds on to the focus, just as the date
    // field does.
    setInputMask(QStringLiteral("00:00"));
}

QTime TimeEdit::time() const
{
    return parseTime(displayText());
}

void TimeEdit::setTime(const QTime &time)
{
    if (time.isValid())
        setText(formatTime(time));
    else
        clear();
}

bool TimeEdit::isBlank() const
{
    return isBlankEntry(displayText());
}

} // namespace zedera
