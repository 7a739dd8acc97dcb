/*
 * Holds the helpers behind backup and restore. LocaisCopia::para decides where the database and
 * backup files live: the session's server folders when the database is on a server, or beside the
 * file when the embedded engine opens it. copiarConferindo writes to a ".parcial" file and renames
 * it over the target only once both SHA-256 digests match. executarServico closes the program's
 * connection, runs a service that streams lines into a log, and always reconnects, joining both
 * errors.
 */
#include "app/utilitarios/CopiaSeguranca.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace zedera {

namespace {

QString pasta(const QString &caminho)
{
    // An empty path stays empty, so joining it with a name yields the bare name; "C:/bk" becomes
    // "C:/bk/".
    if (caminho.isEmpty() || caminho.endsWith(u'/') || caminho.endsWith(u'\\'))
        return caminho;
    return caminho + u'/';
}

// "host:/path/file" names a server; a plain path is a file the embedded engine opens here.
bool noServidor(const QString &databaseName)
{
    // "srv:/dados/x.gdb" has its colon at index 3, so it is on a server. "C:/dados/x.gdb" has it
    // at index 1, a drive letter, so it is local. "/a:b" starts with '/', so it is local too.
    const qsizetype doisPontos = databaseName.indexOf(u':');
    return doisPontos > 1 && !databaseName.startsWith(u'/');
}

// Returns an empty digest and sets *erro when the file cannot be opened or read, so erro must
// point somewhere.
QByteArray resumo(const QString &caminho, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = f.errorString();
        return {};
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) {
        *erro = f.errorString();
        return {};
    }
    return h.result();
}

} // namespace

QString LocaisCopia::nomeCopia(const QDate &dia)
{
    // Day and month take two digits and the year four, with no separators, so a second backup on
    // the same day gets the same name.
    return QStringLiteral("contabil") + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".gbk");
}

LocaisCopia LocaisCopia::para(const Banco &banco, const Sessao &sessao, const QDate &dia)
{
    LocaisCopia l;
    l.conta.user = banco.settings().user;
    l.conta.password = banco.settings().password;
    const QString nome = nomeCopia(dia);
    // On a server, the database and the backup are named as the server sees caminho_bk. The local
    // copy names the same file through caminho_map, this workstation's mapping of that folder.
    if (noServidor(banco.settings().databaseName)) {
        l.conta.host = sessao.ip;
        l.banco = pasta(sessao.caminho_bk) + Banco::databaseFileName();
        l.copiaServidor = pasta(sessao.caminho_bk) + nome;
        l.copiaLocal = pasta(sessao.caminho_map) + nome;
        l.restaurado = pasta(sessao.caminho_bk) + QStringLiteral("contabil1.gdb");
    } else {
        // Beside an embedded database, the server path and the local path are the same file, since
        // both are on this machine.
        const QString aqui = pasta(QFileInfo(banco.settings().databaseName).absolutePath());
        l.banco = banco.settings().databaseName;
        l.copiaServidor = aqui + nome;
        l.copiaLocal = l.copiaServidor;
        l.restaurado = aqui + QStringLiteral("contabil1.gdb");
    }
    return l;
}

bool outrosConectados(Connection &transacao, const QString &atual)
{
    // Any row of another user makes this true; rows of the current user, however many, never do.
    Query q(transacao, QStringLiteral("select * from ativos where usuario <> :p_atual"));
    q.bind(QStringLiteral(":p_atual"), atual).exec();
    return q.next();
}

QString copiarConferindo(const QString &origem, const QString &destino)
{
    const QString parcial = destino + QStringLiteral(".parcial");
    // A leftover partial file is removed first, since QFile::copy fails when the target already
    // exists.
    QFile::remove(parcial);
    QFile fonte(origem);
    if (!fonte.copy(parcial))
        return fonte.errorString();
    QString erro;
    const QByteArray original = resumo(origem, &erro);
    // The copy is hashed only when the original was read; after a failure the partial file is
    // deleted and destino stays untouched.
    const QByteArray copia = erro.isEmpty() ? resumo(parcial, &erro) : QByteArray();
    if (!erro.isEmpty() || original != copia) {
        QFile::remove(parcial);
        return erro.isEmpty() ? QStringLiteral("a cópia gravada difere do arquivo original") : erro;
    }
    // QFile::rename fails onto an existing file, so the old destino is removed first.
    QFile::remove(destino);
    QFile final(parcial);
    if (!final.rename(destino)) {
        const QString motivo = final.errorString();
        QFile::remove(parcial);
        return motivo;
    }
    return {};
}

QString executarServico(Banco &banco, QPlainTextEdit *log, const std::function<void(const ServiceOutput &)> &servico)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    banco.desconectar();
    try {
        servico([log](const QString &linha) {
            // Clearing once the log holds more than ten blocks keeps it short. processEvents
            // repaints the log while keeping the user's clicks and keys out during the service.
            if (log->document()->blockCount() > 10)
                log->clear();
            log->appendPlainText(linha);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const DbError &e) {
        erro = e.message();
    }
    try {
        banco.conectar();
    } catch (const DbError &e) {
        // When both the service and the reconnection fail, the two messages are kept, separated by
        // "\r\r".
        erro += (erro.isEmpty() ? QString() : QStringLiteral("\r\r")) + e.message();
    }
    QApplication::restoreOverrideCursor();
    return erro;
}

} // namespace zedera
