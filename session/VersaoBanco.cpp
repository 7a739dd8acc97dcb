/*
 * Compares the database's schema version with the program's. It returns a Portuguese message when
 * the schema is missing, newer or older, and an empty string when the two versions are equal.
 */
#include "session/VersaoBanco.h"

#include <QDir>

namespace zedera {

QString conferirVersaoBanco(Connection &conexao, int versaoPrograma)
{
    const int versaoBanco = schema::databaseSchemaVersion(conexao);
    // The database file, in native separators, appears in each message and in the zedera-db
    // command that the message suggests.
    const QString arquivo = QDir::toNativeSeparators(conexao.settings().databaseName);
    // Version 0 is checked before the comparisons, so a database without the fleet tables gets the
    // install message and not the upgrade one.
    if (versaoBanco == 0)
        return QStringLiteral("O banco de dados %1 não contém as tabelas do sistema de frota.\n\n"
                              "O administrador deve instalá-las com:\n    zedera-db install %1")
            .arg(arquivo);
    if (versaoBanco > versaoPrograma)
        return QStringLiteral("O banco de dados %1 está na versão %2 do sistema de frota, mais nova que a "
                              "deste programa (versão %3).\n\nInstale a versão mais nova do programa nesta "
                              "estação.")
            .arg(arquivo)
            .arg(versaoBanco)
            .arg(versaoPrograma);
    if (versaoBanco < versaoPrograma)
        return QStringLiteral("O banco de dados %1 está na versão %2 do sistema de frota e este programa usa a "
                              "versão %3.\n\nO administrador deve atualizá-lo com:\n    zedera-db upgrade %1")
            .arg(arquivo)
            .arg(versaoBanco)
            .arg(versaoPrograma);
    return {};
}

} // namespace zedera
