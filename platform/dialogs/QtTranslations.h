#pragma once

#include <QString>

namespace zedera {

// Qt's own texts (the file, print and colour dialogs, their standard buttons) in Brazilian
// Portuguese, as the rest of the program speaks, whatever language the
// workstation runs in. Installs the translation into the running application; false, with the
// reason in `problem`, when Qt's translation files are not installed.
bool installQtTranslations(QString *problem = nullptr);

} // namespace zedera
