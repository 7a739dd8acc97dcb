#include "app/shell/TF_Principal.h"
#include "platform/access/SingleInstance.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/QtTranslations.h"
#include "session/Configuracao.h"
#include "schema/Version.h"
#include "session/Sessao.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Answered before any window exists, so it also works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zedera %s\n", qPrintable(zedera::schema::programVersion()));
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zedera"));
    // Without Qt's translations its own dialogs speak English; the program still works.
    if (QString problem; !zedera::installQtTranslations(&problem))
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    // The program's title on the task bar; it also names the single-instance lock.
    const QString titulo = QStringLiteral("Adminitração de Zedera");

    const zedera::SeletorConfiguracao seletor = zedera::lerSeletor(QCoreApplication::arguments().mid(1));
    if (!seletor.valido()) {
        std::fprintf(stderr, "%s\n", qPrintable(seletor.erro));
        zedera::dialogs().error(seletor.erro, titulo);
        return 2;
    }
    zedera::sessao().config = seletor.config;

    zedera::SingleInstance instancia(titulo);
    if (!instancia.start())
        return 0;

    zedera::TF_Principal principal(zedera::PastasPrograma::padrao());
    instancia.setWindow(&principal);
    return principal.executar();
}
