#pragma once

#include <QString>

class QWidget;

namespace zedera {

// Asks where to save a file (the dialog "SaveReportDialog", opened through the dialog service so
// tests answer it); empty when cancelled. `suffix` is added to a name typed without one.
QString askSaveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &suffix);

} // namespace zedera
