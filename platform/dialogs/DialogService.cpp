/*
 * Implements the dialog service: the real message boxes with Portuguese buttons, the process-wide
 * default caption, and the switch that lets a replacement stand in for the real boxes. Each box
 * method funnels into show or ask. These build a QMessageBox with the resolved caption, with the
 * text's line breaks turned to '\n', and with the active modal widget or the active window as its
 * parent. instance() returns the installed replacement when there is one, otherwise a single
 * static MessageBoxService.
 */
#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zedera {

namespace {

// Function-local statics, so the caption and the installed pointer exist on first use whatever the
// order of static initialisation.
QString &storedCaption()
{
    static QString caption;
    return caption;
}

DialogService *&installedService()
{
    static DialogService *service = nullptr;
    return service;
}

// Messages are written with '\r' line breaks, as the program's texts always were; a Qt label only
// breaks lines on '\n'.
QString displayText(QString text)
{
    // The CR LF pair is replaced first so it becomes one break; replacing lone '\r' first would
    // turn "a\r\nb" into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QWidget *boxParent()
{
    // A box raised from inside a modal sub-window takes that window as parent, so it opens over it
    // rather than over the main window.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The real message boxes, with Portuguese buttons.
class MessageBoxService final : public DialogService {
public:
    void information(const QString &text, const QString &caption) override
    {
        show(QMessageBox::Information, text, caption);
    }
    void warning(const QString &text, const QString &caption) override
    {
        show(QMessageBox::Warning, text, caption);
    }
    void error(const QString &text, const QString &caption) override
    {
        show(QMessageBox::Critical, text, caption);
    }

    bool question(const QString &text, bool defaultYes, const QString &caption) override
    {
        return ask(QMessageBox::Question, text, defaultYes, caption);
    }
    bool informationQuestion(const QString &text, bool defaultYes, const QString &caption) override
    {
        return ask(QMessageBox::Information, text, defaultYes, caption);
    }

    int exec(QDialog &dialog) override { return dialog.exec(); }

private:
    static bool ask(QMessageBox::Icon icon, const QString &text, bool defaultYes, const QString &caption)
    {
        QMessageBox box(icon, resolveCaption(caption), displayText(text), QMessageBox::NoButton,
                        boxParent());
        QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(defaultYes ? yes : no);
        // Esc and closing the box are a No: nothing is done that the user did not confirm.
        box.setEscapeButton(no);
        box.exec();
        // Any outcome other than pressing the Yes button, including closing the box, returns
        // false.
        return box.clickedButton() == yes;
    }

    static void show(QMessageBox::Icon icon, const QString &text, const QString &caption)
    {
        QMessageBox box(icon, resolveCaption(caption), displayText(text), QMessageBox::NoButton,
                        boxParent());
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        // OK is the only button, so Esc and closing the box both end it the same way as pressing
        // OK.
        box.setEscapeButton(ok);
        box.exec();
    }
};

} // namespace

void DialogService::setDefaultCaption(const QString &caption)
{
    storedCaption() = caption;
}

QString DialogService::defaultCaption()
{
    return storedCaption();
}

QString DialogService::resolveCaption(const QString &caption)
{
    // Only a null caption, as the default argument {} gives, is replaced; an empty non-null
    // caption is kept as it is.
    return caption.isNull() ? defaultCaption() : caption;
}

DialogService &DialogService::instance()
{
    static MessageBoxService real;
    if (DialogService *service = installedService())
        return *service;
    return real;
}

void DialogService::install(DialogService *service)
{
    installedService() = service;
}

DialogService *DialogService::installed()
{
    return installedService();
}

} // namespace zedera
