#include "platform/dialogs/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zedera {

bool installQtTranslations(QString *problem)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application, which keeps it for as long as it runs.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), folder)) {
        delete translator;
        if (problem)
            *problem = QStringLiteral("As traduções do Qt (qtbase_pt_BR.qm) não foram encontradas em %1.").arg(folder);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace zedera
