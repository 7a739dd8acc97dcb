/*
 * A line edit with a trailing button and an F2 shortcut, both of which call the virtual
 * buttonPressed. It also holds PickerEdit's switch between digits-only and free text.
 */
#include "platform/widgets/ButtonEdit.h"

#include "platform/widgets/FieldRules.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

namespace zedera {

ButtonEdit::ButtonEdit(QWidget *parent)
    : QLineEdit(parent),
      m_button(addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                         QLineEdit::TrailingPosition))
{
    m_button->setToolTip(QStringLiteral("F2"));
    connect(m_button, &QAction::triggered, this, [this] {
        // A click on a read-only or disabled field does nothing.
        if (!isReadOnly() && isEnabled())
            buttonPressed();
    });
}

void ButtonEdit::keyPressEvent(QKeyEvent *event)
{
    // F2 with no modifier is always consumed, even on a read-only field, so the base class never
    // sees it.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!isReadOnly())
            buttonPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PickerEdit::setDigitsOnly(bool digitsOnly)
{
    // A maximum length of 0 adds no length limit.
    if (digitsOnly)
        makeDigitsOnly(this, 0);
    else
        clearDigitsOnly(this);
}

} // namespace zedera
