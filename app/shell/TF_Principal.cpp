/*
 * Builds and runs the program's main window. The constructor gathers one action per menu name: the
 * window factories plus the users and password handlers. The menu, toolbar, status bar and help
 * menu are then built from the shared tables, showing only entries that have an action. executar()
 * runs iniciar(), which goes through the splash, connection, schema check, signal capture, access
 * file, login, fuel update and connected-user registration, and then runs the event loop. The Sair
 * button, closing the window, a parameters window that asks to end and a termination signal all go
 * through EncerrarSessao(), and m_encerrada makes it run once.
 */
#include "app/shell/TF_Principal.h"

#include "app/shell/MenuPrincipal.h"
#include "app/shell/TerminationSignals.h"
#include "app/TF_Abertura.h"
#include "app/TF_Acesso.h"
#include "app/TF_Cad_Parametros.h"
#include "app/TF_Config.h"
#include "platform/access/Acesso.h"
#include "platform/dialogs/DialogService.h"
#include "session/Banco.h"
#include "session/ConectarBanco.h"
#include "session/RegistroSessao.h"
#include "session/Sessao.h"
#include "session/VersaoBanco.h"
#include "schema/Version.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QFontMetrics>
#include <QToolButton>
#include <QVBoxLayout>

namespace zedera {

namespace {

// Maps a toolbar button's object name to a standard style icon. A name not listed gets the generic
// file icon.
QStyle::StandardPixmap iconeDoBotao(const QString &nome)
{
    static const QHash<QString, QStyle::StandardPixmap> icones = {
        {QStringLiteral("b_usuario"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("b_movto_veic"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("b_movto_abast"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("b_manut_veic"), QStyle::SP_BrowserReload},
        {QStringLiteral("b_ordem_serv"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("b_sair"), QStyle::SP_DialogCloseButton},
    };
    return icones.value(nome, QStyle::SP_FileIcon);
}

} // namespace

TF_Principal::TF_Principal(const PastasPrograma &pastas, QWidget *parent)
    : QMainWindow(parent), m_pastas(pastas), m_sessao(Sessao::atual()), m_acesso(std::make_unique<Acesso>())
{
    setObjectName(QStringLiteral("F_Principal"));
    setWindowTitle(Sessao::tituloPrograma());

    // The central area holds only lb_processos, a large bold caption above empty space, which
    // tells the user what a long start-up step is doing.
    auto *central = new QWidget(this);
    lb_processos = new QLabel(central);
    lb_processos->setObjectName(QStringLiteral("lb_processos"));
    lb_processos->setAlignment(Qt::AlignCenter);
    lb_processos->setFixedHeight(80);
    QFont fonte = lb_processos->font();
    fonte.setBold(true);
    // Eight points above the default, so a 9-point font becomes 17.
    fonte.setPointSize(fonte.pointSize() + 8);
    lb_processos->setFont(fonte);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(lb_processos);
    layout->addStretch();
    setCentralWidget(central);

    // Each action copies its factory. *m_banco is read only when the action runs, and abrirItem
    // runs an action only while the database is open.
    for (const auto &[nome, fabrica] : janelasDoMenu().asKeyValueRange()) {
        m_acoes.insert(nome, [this, f = fabrica] {
            try {
                // The window receives the main window as parent, the open database and the shared
                // session.
                ContextoJanela contexto{this, *m_banco, m_sessao};
                std::unique_ptr<QDialog> janela = f(contexto);
                // A factory may return no window, and then nothing is shown.
                if (!janela)
                    return;
                // Only the parameters window gets extra wiring: saving refreshes the caption, and
                // asking to end the program ends the session and closes the main window.
                auto *parametros = qobject_cast<TF_Cad_Parametros *>(janela.get());
                if (parametros)
                    connect(parametros, &TF_Cad_Parametros::parametrosGravados, this,
                            &TF_Principal::atualizarTitulo);
                // janela is destroyed when the lambda returns, after its exec has finished.
                dialogs().exec(*janela);
                // EncerrarSessao sets m_encerrada first, so the close() that follows passes
                // closeEvent without the confirmation question.
                if (parametros && parametros->encerrarPrograma()) {
                    EncerrarSessao();
                    close();
                }
            } catch (const DbError &e) {
                dialogs().error(e.message());
            }
        });
    }
    // QHash::insert replaces an existing key, so these two handlers win over any factory
    // registered under the same name. They are inserted before the menu is built so that
    // montarMenu finds them.
    m_acoes.insert(QStringLiteral("men_usuario"), [this] { men_usuarioClick(); });
    m_acoes.insert(QStringLiteral("men_alterar_senha"), [this] { men_alterar_senhaClick(); });

    montarMenu();
    montarBarra();
    montarStatus();
    // Added after montarMenu, so Ajuda is the last menu on the bar.
    montarAjuda();

    // Acesso receives the finished menu bar. Its buttonOff signal makes the toolbar follow the
    // access levels of the matching menu actions.
    m_acesso->setMenuPrincipal(menuBar());
    connect(m_acesso.get(), &Acesso::buttonOff, this, &TF_Principal::AcessoButtonOff);
}

TF_Principal::~TF_Principal() = default;

void TF_Principal::montarMenu()
{
    // A std::function rather than auto, because the lambda calls itself for nested submenus and
    // must name its own variable to do so.
    const std::function<void(QMenu *, const QList<ItemMenu> &)> preencher = [&](QMenu *menu,
                                                                                const QList<ItemMenu> &itens) {
        for (const ItemMenu &item : itens) {
            if (item.separador()) {
                // Separators at either end or next to each other are not drawn.
                menu->addSeparator();
            } else if (!item.itens.isEmpty()) {
                auto *sub = new QMenu(item.titulo, menu);
                sub->setObjectName(item.nome);
                preencher(sub, item.itens);
                // A submenu left with no visible entry, because none of its items has an action,
                // is deleted instead of shown empty.
                if (sub->isEmpty()) {
                    delete sub;
                    continue;
                }
                // The name goes on the submenu's action too, so findChild<QAction *> on the menu
                // bar finds it as it finds leaf actions.
                sub->menuAction()->setObjectName(item.nome);
                menu->addMenu(sub);
            } else if (m_acoes.contains(item.nome)) {
                QAction *acao = menu->addAction(item.titulo);
                acao->setObjectName(item.nome);
                // The lambda captures the name, not the function, so every choice runs through
                // abrirItem and its guards.
                connect(acao, &QAction::triggered, this, [this, nome = item.nome] { abrirItem(nome); });
            }
        }
    };
    for (const MenuTopo &topo : menuPrincipal()) {
        auto *menu = new QMenu(topo.titulo, menuBar());
        preencher(menu, topo.itens);
        // A top menu left empty disappears, for example Pesquisar when its only entry has no
        // action.
        if (menu->isEmpty()) {
            delete menu;
            continue;
        }
        // The hint reaches status panel 0 through event().
        menu->menuAction()->setStatusTip(topo.dica);
        menuBar()->addMenu(menu);
    }
}

void TF_Principal::montarBarra()
{
    auto *barra = addToolBar(QStringLiteral("ToolBar1"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    for (const BotaoBarra &b : botoesBarra()) {
        // A button whose menu entry has no action is not created. The Sair button has an empty
        // entry, so it is always created.
        if (!b.item.isEmpty() && !m_acoes.contains(b.item))
            continue;
        auto *botao = new QToolButton(barra);
        botao->setObjectName(b.nome);
        botao->setText(b.titulo);
        // The tooltip falls back to the caption when the hint is empty.
        botao->setToolTip(b.dica.isEmpty() ? b.titulo : b.dica);
        botao->setStatusTip(b.dica);
        botao->setIcon(style()->standardIcon(iconeDoBotao(b.nome)));
        botao->setIconSize(QSize(32, 32));
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setAutoRaise(true);
        QFont fonte = botao->font();
        fonte.setBold(true);
        botao->setFont(fonte);
        // The buttons' width, unless a caption needs more to be read whole ("Movto de Veículos").
        botao->setFixedSize(std::max(116, QFontMetrics(fonte).horizontalAdvance(b.titulo) + 16), 65);
        barra->addWidget(botao);
        if (b.divisorDepois)
            barra->addSeparator();
        // Only the Sair button has no entry, and it goes to b_sairClick. It is never stored in
        // m_botoes, so access levels never disable it.
        if (b.item.isEmpty()) {
            connect(botao, &QToolButton::clicked, this, &TF_Principal::b_sairClick);
        } else {
            connect(botao, &QToolButton::clicked, this, [this, item = b.item] { abrirItem(item); });
            // m_botoes is keyed by the menu entry's name, which AcessoButtonOff uses to find the
            // matching action.
            m_botoes.insert(b.item, botao);
        }
    }
}

void TF_Principal::montarStatus()
{
    int indice = 0;
    // Four fixed-width panels named Status0 to Status3. Panel 0 takes the hints (see event) and
    // panel 1 the logged-in user's name (see iniciar).
    for (const int largura : {320, 160, 260, 50}) {
        auto *painel = new QLabel(statusBar());
        painel->setObjectName(QStringLiteral("Status%1").arg(indice++));
        painel->setFixedWidth(largura);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(painel);
        m_status << painel;
    }
    statusBar()->setSizeGripEnabled(false);
}

// The help menu carries no access right (neither it nor its item has an object name): every user
// may read which version runs on the workstation.
void TF_Principal::montarAjuda()
{
    auto *ajuda = menuBar()->addMenu(QStringLiteral("Ajuda"));
    QAction *sobre = ajuda->addAction(QStringLiteral("Sobre o Zedera"));
    connect(sobre, &QAction::triggered, this,
            [] { dialogs().information(textoSobre(), QStringLiteral("Sobre o Zedera")); });
}

QString TF_Principal::textoSobre()
{
    return QStringLiteral("Zedera - administração da frota municipal\nVersão %1\n"
                          "Banco de dados da frota: versão %2")
        .arg(schema::programVersion())
        .arg(schema::kSchemaVersion);
}

QLabel *TF_Principal::painelStatus(int indice) const
{
    // QList::value gives nullptr for an index outside 0 to 3.
    return m_status.value(indice);
}

bool TF_Principal::event(QEvent *event)
{
    // The hint of whatever the mouse is over goes to the first panel.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from also showing the tip as a temporary status bar
        // message.
        m_status[0]->setText(u' ' + static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TF_Principal::AcessoButtonOff()
{
    // Each button follows the menu action of the same name, searched recursively under the menu
    // bar. When the action is missing or its level is 0, the button is disabled.
    for (const auto &[item, botao] : m_botoes.asKeyValueRange()) {
        const QAction *acao = menuBar()->findChild<QAction *>(item);
        botao->setEnabled(acao && Acesso::nivelDoItem(acao) > 0);
    }
}

void TF_Principal::abrirItem(const QString &nome)
{
    // Every window works on the open database of a logged-in session.
    if (!m_banco || m_encerrada || m_sessao.exercicio == 0)
        return;
    // exercicio stays 0 until a login succeeds, and m_encerrada blocks windows after the session
    // has ended. An unknown name yields an empty std::function, which tests false, so nothing
    // runs.
    if (const auto acao = m_acoes.value(nome))
        acao();
}

void TF_Principal::atualizarTitulo()
{
    setWindowTitle(m_sessao.tituloJanelaPrincipal());
}

bool TF_Principal::iniciar()
{
    {
        // Scoped so the splash is destroyed as soon as its exec returns, before the connection
        // starts.
        TF_Abertura abertura(this);
        dialogs().exec(abertura);
    }
    m_sessao.definirTitulo(Sessao::tituloPrograma());

    // ConectarBanco is given TF_Config::pedir to ask for the configuration when it needs one. A
    // null result means no connection.
    m_banco = ConectarBanco(m_sessao, m_pastas, &TF_Config::pedir);
    if (!m_banco) {
        dialogs().information(QStringLiteral("A conexão com o BANCO DE DADOS não foi possível."),
                              QStringLiteral("Atenção"));
        return false;
    }
    // An empty text accepts the database's schema version. Any other text is the refusal to show,
    // after which the connection is closed.
    if (const QString recusa = conferirVersaoBanco(m_banco->transacao()); !recusa.isEmpty()) {
        dialogs().error(recusa);
        m_banco->desconectar();
        return false;
    }
    // Only now: the embedded engine installs its own handlers when the first connection opens,
    // and they would leave the program running with its user listed as connected.
    m_sinais = std::make_unique<TerminationSignals>();
    connect(m_sinais.get(), &TerminationSignals::received, this, &TF_Principal::encerrarPorSinal);

    // The access file's name starts as the default in the destination folder and is replaced by an
    // existing copy when the folders can locate one.
    m_acesso->setArqNome(m_pastas.destino(Acesso::defaultFileName()));
    if (const QString existente = m_pastas.localizar(Acesso::defaultFileName()); !existente.isEmpty())
        m_acesso->setArqNome(existente);
    // From here on the database is open, so every failure ends through EncerrarSessao, which
    // disconnects.
    if (!m_acesso->prepararArquivo(this)) {
        EncerrarSessao();
        return false;
    }

    {
        TF_Acesso login(*m_acesso, *m_banco, m_sessao, this);
        // Cancelling the login, or finishing it without a working year, ends the start-up.
        if (dialogs().exec(login) != QDialog::Accepted || m_sessao.exercicio == 0) {
            EncerrarSessao();
            return false;
        }
    }

    // A failure here only shows a message, and the start-up continues.
    atualizarCombustiveis();
    if (!registrarSessao()) {
        EncerrarSessao();
        return false;
    }
    m_status[1]->setText(m_acesso->LogNome());
    atualizarTitulo();
    return true;
}

void TF_Principal::atualizarCombustiveis()
{
    lb_processos->setText(QStringLiteral("ATUALIZANDO VALORES DOS TIPOS DE COMBUSTÍVEIS"));
    // repaint() draws the caption at once. The procedure below runs without returning to the event
    // loop, so a deferred update would appear only after it ends.
    lb_processos->repaint();
    try {
        Connection &transacao = m_banco->transacao();
        WriteTransaction tr(transacao);
        // The stored procedure runs inside its own write transaction, which is committed only when
        // the call succeeds.
        Query(transacao, QStringLiteral("execute procedure atual_vr_tp_combust")).exec();
        tr.commit();
    } catch (const DbError &) {
        dialogs().information(QStringLiteral("Não foi possível atualizar os valores dos tipos de combustíveis."));
    }
    lb_processos->clear();
}

bool TF_Principal::registrarSessao()
{
    // Kept in m_registro so that EncerrarSessao can later end the registration.
    m_registro = std::make_unique<RegistroSessao>(m_banco->transacao());
    const QString nome = m_acesso->LogNome();
    try {
        // The master user is flagged as such, and the station's location is stored with the name.
        // JaAtivo refuses a user who is already registered as connected.
        const auto resultado = m_registro->registrar(nome, nome == Acesso::MasterUsuario(),
                                                     RegistroSessao::localDaEstacao());
        if (resultado == RegistroSessao::Resultado::JaAtivo) {
            dialogs().error(QStringLiteral("Usuário já está ativo."));
            return false;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return false;
    }
    // Backup and restore close the connection and open it again: the new attachment must carry the
    // mark that tells other logins this program is still running.
    m_banco->aoConectar([registro = m_registro.get()] { registro->remarcar(); });
    return true;
}

int TF_Principal::executar()
{
    const bool iniciado = iniciar();
    // A signal that arrived during the start (in the login's own loop) has already ended it.
    if (m_sinal != 0)
        return 128 + m_sinal;
    // iniciar has already shown its own message, so only the exit code remains to report.
    if (!iniciado)
        return 1;
    showMaximized();
    const int codigo = QApplication::exec();
    // A signal during the run also overrides the event loop's code.
    return m_sinal != 0 ? 128 + m_sinal : codigo;
}

void TF_Principal::encerrarPorSinal(int sinal)
{
    // Only the first signal counts. Later ones find the session already ended, and EncerrarSessao
    // returns at once.
    if (m_sinal == 0)
        m_sinal = sinal;
    // The loops end first, so that nothing of the ending can wait for a click: once exit() is
    // called no event loop runs again, a box included.
    QCoreApplication::exit(128 + m_sinal);
    EncerrarSessao();
}

void TF_Principal::EncerrarSessao()
{
    if (m_encerrada)
        return;
    // Set before the work, so a nested call, such as one from a signal during the error box's
    // loop, returns at once.
    m_encerrada = true;
    // The registration is ended before disconnecting, because it needs the connection.
    if (m_registro) {
        try {
            m_registro->encerrar();
        } catch (const DbError &e) {
            // Also on the terminal: after a signal no box is shown any more.
            qWarning("%s", qPrintable(e.message()));
            dialogs().error(e.message());
        }
    }
    // m_banco is null when ConectarBanco failed or no connection was ever attempted.
    if (m_banco)
        m_banco->desconectar();
}

void TF_Principal::closeEvent(QCloseEvent *event)
{
    if (!m_encerrada) {
        // No keeps the window and the session. Yes ends the session before the window closes.
        if (!dialogs().question(QStringLiteral("Essa aplicação será encerrada."), true)) {
            event->ignore();
            return;
        }
        EncerrarSessao();
    }
    event->accept();
}

void TF_Principal::b_sairClick()
{
    // The question is asked only here. The close() in sair then passes closeEvent without a second
    // question, because the session has ended.
    if (!dialogs().question(QStringLiteral("Deseja sair do sistema."), true))
        return;
    sair();
}

void TF_Principal::sair()
{
    EncerrarSessao();
    close();
}

void TF_Principal::men_usuarioClick()
{
    // Only a user with the admin right may manage users. Anyone else gets an error box and nothing
    // opens.
    if (!m_acesso->LogAdmin()) {
        dialogs().error(QStringLiteral("Usuário não autorizado."));
        return;
    }
    m_acesso->administrarUsuarios(this);
}

void TF_Principal::men_alterar_senhaClick()
{
    // Without the right to change passwords, the user gets an error box and the password dialog
    // never opens.
    if (!m_acesso->LogAltSenha()) {
        dialogs().error(QStringLiteral("Usuário não esta autorizado para alterar senha."));
        return;
    }
    m_acesso->alterarSenha(this);
}

} // namespace zedera
