#pragma once

#include "session/Configuracao.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

class QLabel;
class QToolButton;

namespace zedera {

class Acesso;
class Banco;
class RegistroSessao;
struct Sessao;
class TerminationSignals;

// The main window: it connects the database, runs the login, registers the user as connected,
// offers the menu and toolbar that open every other window, and ends the session in order.
class TF_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_Principal(const PastasPrograma &pastas, QWidget *parent = nullptr);
    ~TF_Principal() override;

    // The start-up after the window exists: splash, configuration and connection, login (with the
    // year's parameters), fuel prices, registration as connected user, caption. False when the
    // program must end instead (every message has been shown).
    bool iniciar();

    // The whole run as the program's main() makes it: iniciar(), the window maximized, the event
    // loop until the program ends. Returns the exit code: that of the event loop, 1 when the start
    // failed, or 128 plus the signal's number when a termination signal ended the session.
    int executar();

    // Ends the session: leaves the connected users, writes the exit line, disconnects. The window
    // then closes without asking again.
    void EncerrarSessao();
    bool encerrada() const { return m_encerrada; }

    // A termination signal (SIGTERM, SIGINT, SIGHUP) arrived once the database was connected: the
    // session ends as Sair ends it, with no question, and every event loop ends with the exit code
    // 128 + signal, the open windows' and boxes' own loops included.
    void encerrarPorSinal(int sinal);
    // The signal that ended the session; 0 when none did.
    int sinalRecebido() const { return m_sinal; }

    // Opens the window of a menu item (as choosing it does).
    void abrirItem(const QString &nome);

    Acesso &acesso() { return *m_acesso; }
    Banco *banco() { return m_banco.get(); }
    QLabel *painelStatus(int indice) const;

    // The text of "Sobre o Zedera" in the help menu: what the program is and its version.
    static QString textoSobre();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void montarMenu();
    void montarBarra();
    void montarStatus();
    void montarAjuda();
    void AcessoButtonOff();
    void atualizarTitulo();
    void atualizarCombustiveis();
    bool registrarSessao();
    void men_usuarioClick();
    void men_alterar_senhaClick();
    void b_sairClick();
    void sair();

    PastasPrograma m_pastas;
    Sessao &m_sessao;
    std::unique_ptr<Acesso> m_acesso;
    std::unique_ptr<Banco> m_banco;
    std::unique_ptr<RegistroSessao> m_registro;
    std::unique_ptr<TerminationSignals> m_sinais;
    QHash<QString, std::function<void()>> m_acoes;
    QHash<QString, QToolButton *> m_botoes;
    QLabel *lb_processos = nullptr;
    QList<QLabel *> m_status;
    bool m_encerrada = false;
    int m_sinal = 0;
};

} // namespace zedera
