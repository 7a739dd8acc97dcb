/*
 * Builds a non-native Qt save dialog that starts in the home folder, runs it through the dialog
 * service so a test double can answer it, and returns the first selected path, or an empty string
 * when the dialog is not accepted.
 */
#include "platform/dialogs/SaveFileName.h"

#include "platform/dialogs/DialogService.h"

#include <QDir>
#include <QFileDialog>

namespace zedera {

QString askSaveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent, title, QDir::homePath(), filter);
    dialog.setObjectName(QStringLiteral("SaveReportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (DialogService::instance().exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace zedera
