/*
 * Keeps the single process-wide session record, and keeps the dialog service's default caption in
 * step with the session's title.
 */
#include "session/Sessao.h"

#include "platform/dialogs/DialogService.h"

namespace zedera {

Sessao &Sessao::atual()
{
    static Sessao s_sessao;
    return s_sessao;
}

void Sessao::reiniciar()
{
    atual() = Sessao{};
    // The caption is cleared too, so message boxes stop using the previous session's title.
    DialogService::setDefaultCaption(QString());
}

QString Sessao::tituloJanelaPrincipal() const
{
    return tituloPrograma() + QStringLiteral(" - ") + empresa + QStringLiteral(" DE ") + cidade
           + QStringLiteral(" - ") + QString::number(exercicio);
}

void Sessao::definirTitulo(const QString &texto)
{
    titulo = texto;
    DialogService::setDefaultCaption(texto);
}

} // namespace zedera
