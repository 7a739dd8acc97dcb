#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace zedera {

class Connection;

// Who is connected (ativos) and the log of entries and exits (acessos). A user works on one
// workstation at a time; the access component's master user may be logged in anywhere at once and
// is therefore never listed as connected, though its entries and exits are logged.
class RegistroSessao {
public:
    enum class Resultado { Registrado, JaAtivo };

    // `transacao` is the program's TRANSACAO connection.
    explicit RegistroSessao(Connection &transacao);

    // Registers the logged-in user: refuses a user whose program is still connected (nothing is
    // written then), adds the user to the connected users unless `usuarioMestre`, and writes the
    // entry line, all in one commit. `local` is what the workstation column LOCAL receives when the
    // table has it. A line left by a program that ended without leaving (killed, power cut) is no
    // reason to lock its user out: when no attachment to the database carries that user's mark, the
    // line is removed and logged as the exit it never wrote, and the login goes on.
    Resultado registrar(const QString &logNome, bool usuarioMestre, const QString &local);
    // Removes this session's line from the connected users and writes the exit line. A session
    // that never registered (the program ending during login) writes nothing: the same user may
    // be connected on another workstation, and that line is not ours to remove.
    void encerrar();

    bool registrado() const { return m_registrado; }
    const QString &usuario() const { return m_usuario; }

    // Marks the connection as the program of `usuario` for as long as it stays attached (a session
    // context variable the server drops with the attachment); an empty name removes the mark. The
    // program marks its TRANSACAO connection at login and again after reconnecting.
    static void marcarConexao(Connection &conexao, const QString &usuario);
    // Whether some attachment to the database, this one included, carries the mark of `usuario`:
    // the server's own answer to "is that program still running", read from its monitoring tables.
    static bool conectadoAgora(Connection &conexao, const QString &usuario);
    // Marks the connection again after it was closed and reopened (backup, restore).
    void remarcar();

    // Whether this database's connected-users table has the workstation column LOCAL.
    static bool ativosTemLocal(Connection &transacao);
    // This workstation as "host name (local IP address)".
    static QString localDaEstacao();

    // The clock; tests fix it.
    static void definirRelogio(std::function<QDateTime()> relogio);

private:
    void gravarAcesso(const QString &evento);

    Connection &m_transacao;
    QString m_usuario;
    bool m_registrado = false;
    bool m_mestre = false;
};

} // namespace zedera
