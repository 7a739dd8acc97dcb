/*
 * Fills the session from the chosen configuration, asks for and saves the values when the database
 * folder is missing, then opens the database. Returns nullptr when no folder results, or after
 * showing the server's error.
 */
#include "session/ConectarBanco.h"

#include "platform/dialogs/DialogService.h"
#include "session/Configuracao.h"
#include "session/MsgAviso.h"
#include "session/Sessao.h"

#include <QCoreApplication>
#include <QDir>

namespace zedera {

std::unique_ptr<Banco> ConectarBanco(Sessao &sessao, const PastasPrograma &pastas,
                                     const std::function<void(Sessao &)> &pedirConfiguracao)
{
    // Cleared first so values from an earlier call cannot survive a file that lacks them, or a
    // configuration that cannot be read.
    sessao.caminho_bd.clear();
    sessao.caminho_bk.clear();
    sessao.caminho_map.clear();
    lerConfiguracao(pastas, sessao);

    if (sessao.caminho_bd.isEmpty()) {
        if (pedirConfiguracao)
            pedirConfiguracao(sessao);
        // Written even after Cancel, so the next start finds the file the user has to complete.
        if (!gravarConfiguracao(pastas, sessao)) {
            MsgAviso(QStringLiteral("Não foi possível gravar o arquivo de configuração."),
                     QDir::toNativeSeparators(pastas.destino(nomeArquivoConfiguracao(sessao.config))));
        }
    }
    // Checked again after asking: a cancelled or empty answer ends here without an error box.
    if (sessao.caminho_bd.isEmpty())
        return nullptr;

    auto banco = std::make_unique<Banco>(
        Banco::settingsFor(sessao.caminho_bd, sessao.usuario_bd, sessao.senha_bd));
    // Lets queued events, such as the configuration dialog closing, be handled before connecting.
    QCoreApplication::processEvents();
    try {
        banco->conectar();
    } catch (const DbError &e) {
        dialogs().error(QStringLiteral("Não foi possível abrir o Banco de Dados, conforme erro abaixo.\r\r")
                            + e.message(),
                        QStringLiteral("Atenção"));
        // No Banco is returned after a refusal; the caller only ever gets an open one.
        return nullptr;
    }
    return banco;
}

} // namespace zedera
