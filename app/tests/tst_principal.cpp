// The main window's life: start-up through login, registration as a connected user, rights on the
// menu and toolbar, the menu's windows, and leaving.
#include "session/testsupport/AmbientePrograma.h"
#include "app/shell/MenuPrincipal.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "app/shell/TF_Principal.h"
#include "platform/access/Acesso.h"
#include "platform/dialogs/DialogService.h"
#include "session/Banco.h"
#include "session/RegistroSessao.h"
#include "session/Sessao.h"
#include "schema/Version.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace zedera;
using zedera::testing::AmbientePrograma;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// The current calendar year, read once for the whole run. The workstation's parameter row and
// every expected window title use it, and inicioEFechamento expects the title to end with it.
const int kAno = QDate::currentDate().year();

// The environment of a workstation: configuration, database with this year's parameters, and
// a clerk (ANA) whose group may use the parameters but not the user administration.
struct Estacao {
    // Provides the configuration folder, the database and helpers such as linhas, which returns
    // query rows with their columns joined by '|'.
    AmbientePrograma amb;
    Estacao()
    {
        // The session is reset before anything is written, so no state from an earlier test
        // reaches the start-up being tested.
        Sessao::reiniciar();
        // A complete configuration lets start-up find the database without asking. semConexao
        // deletes the file to reach the configuration dialog instead.
        amb.escreverConfigCompleta();
        // This company and city are what the main window's title is expected to show.
        amb.inserirParametros(kAno, QStringLiteral("PREFEITURA MUNICIPAL"), QStringLiteral("SANTA LUZIA"));
        // The group lists only men_param, at level 1. direitosNoMenuENaBarra expects the user
        // items not listed here, men_usuario and the password change, to be refused to this group.
        AccessGroup balcao{QStringLiteral("BALCAO"), {{QStringLiteral("men_param"), 1}}};
        // ANA signs in with this password, by default in every test that does not use the master
        // user.
        amb.criarUsuarios({{QStringLiteral("ANA"), QStringLiteral("ana123"), QStringLiteral("BALCAO")}}, {balcao});
    }
};

// Scripts the splash and a login with the given credentials.
void scriptInicio(ScriptedDialogService &d, const QString &usuario, const QString &senha)
{
    // The splash is simply accepted. The service matches each expected exec to the dialog's
    // objectName, in the order queued.
    d.expectExec(QStringLiteral("TF_Abertura"), [](QDialog &) { return int(QDialog::Accepted); });
    // The credentials are captured by value because the lambda runs later, inside iniciar, after
    // this function has returned.
    d.expectExec(QStringLiteral("TF_Acesso"), [usuario, senha](QDialog &login) {
        login.findChild<QLineEdit *>(QStringLiteral("t_usuario"))->setText(usuario);
        login.findChild<QLineEdit *>(QStringLiteral("t_senha"))->setText(senha);
        login.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
        // Returns the dialog's own result, as set by its OK handler. Wrong credentials would
        // therefore fail the start rather than be forced through.
        return login.result();
    });
}

// Searches every action under the menu bar, submenus included, by objectName. It returns null if
// no action has the name.
QAction *item(TF_Principal &w, const QString &nome)
{
    return w.menuBar()->findChild<QAction *>(nome);
}

} // namespace

class TstPrincipal : public QObject {
    Q_OBJECT

private slots:
    // A complete start registers the user and logs the entry; closing asks first, and only Yes
    // removes the user and logs the exit.
    void inicioEFechamento()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        // The user name is typed in lower case. The status panel and the ativos table hold "ANA",
        // so the login stores it in upper case.
        scriptInicio(d, QStringLiteral("ana"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Administração de Zedera - PREFEITURA MUNICIPAL DE SANTA LUZIA - %1").arg(kAno));
        QCOMPARE(w.painelStatus(1)->text(), QStringLiteral("ANA"));
        QCOMPARE(DialogService::defaultCaption(), QStringLiteral("Administração de Zedera"));
        // ativos holds one row per connected user. acessos logs each entry and exit with a
        // sequence number.
        QCOMPARE(e.amb.linhas(QStringLiteral("select usuario from ativos")), QStringList{QStringLiteral("ANA")});
        QCOMPARE(e.amb.linhas(QStringLiteral("select seq, usuario, evento from acessos")),
                 QStringList{QStringLiteral("1|ANA|ENTRADA")});
        // Exactly two messages, the splash and login execs, so a normal start shows nothing else.
        QVERIFY(d.messages().size() == 2); // splash and login only

        // Refusing the question must cancel the close and leave the user connected.
        d.expectQuestion(QStringLiteral("Essa aplicação será encerrada."), false);
        QVERIFY(!w.close());
        QVERIFY(!w.encerrada());
        QCOMPARE(e.amb.linhas(QStringLiteral("select usuario from ativos")), QStringList{QStringLiteral("ANA")});

        // Yes closes the window, disconnects the database, removes the ativos row and logs SAIDA
        // as sequence 2.
        d.expectQuestion(QStringLiteral("Essa aplicação será encerrada."), true);
        QVERIFY(w.close());
        QVERIFY(w.encerrada());
        QVERIFY(!w.banco()->conectado());
        QVERIFY(e.amb.linhas(QStringLiteral("select usuario from ativos")).isEmpty());
        QCOMPARE(e.amb.linhas(QStringLiteral("select seq, usuario, evento from acessos order by seq")),
                 (QStringList{QStringLiteral("1|ANA|ENTRADA"), QStringLiteral("2|ANA|SAIDA")}));
    }

    // The exit button asks its own question and no second one.
    void botaoSair()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        // Only this question is scripted. The close that the button triggers must not ask the main
        // window's closing question as well.
        d.expectQuestion(QStringLiteral("Deseja sair do sistema."), true);
        w.findChild<QToolButton *>(QStringLiteral("b_sair"))->click();
        QVERIFY(w.encerrada());
        QCOMPARE(e.amb.linhas(QStringLiteral("select evento from acessos order by seq")),
                 (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")}));
    }

    // A user still connected elsewhere (another program attached with the user's mark) cannot
    // start again; the other line stays.
    void usuarioJaAtivo()
    {
        Estacao e;
        // Writes another workstation's connection for ANA straight into ativos.
        e.amb.banco().execute(QStringLiteral("insert into ativos values ('ANA', '2026-01-02 07:00', 'outra (10.0.0.9)')"));
        // marcarConexao gives the database connection the user's mark, as the program attached
        // elsewhere would have. The start must see ANA as still active.
        RegistroSessao::marcarConexao(e.amb.banco(), QStringLiteral("ANA"));
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        // The refusal is an error message, checked by text and kind below.
        d.expectError(QStringLiteral("Usuário já está ativo."));
        QVERIFY(!w.iniciar());
        QCOMPARE(d.lastMessage().text, QStringLiteral("Usuário já está ativo."));
        QCOMPARE(d.lastMessage().kind, Kind::Error);
        // The other workstation's row is neither removed nor replaced, and no entry is logged.
        QCOMPARE(e.amb.linhas(QStringLiteral("select usuario, local from ativos")),
                 QStringList{QStringLiteral("ANA|outra (10.0.0.9)")});
        QVERIFY(e.amb.linhas(QStringLiteral("select * from acessos")).isEmpty());
    }

    // The master user is never listed as connected, so two workstations may use it at once.
    void mestreEntraDuasVezes()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal primeira(e.amb.pastas());
        // Both windows share the same configuration and database, so the second start meets the
        // first one's connection.
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(primeira.iniciar());
        TF_Principal segunda(e.amb.pastas());
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(segunda.iniciar());
        // Neither master session created an ativos row, yet both entries are logged in acessos.
        QVERIFY(e.amb.linhas(QStringLiteral("select * from ativos")).isEmpty());
        QCOMPARE(e.amb.linhas(QStringLiteral("select usuario, evento from acessos order by seq")),
                 (QStringList{QStringLiteral("MASTER|ENTRADA"), QStringLiteral("MASTER|ENTRADA")}));
        // Each session is ended directly, without the closing question that close() would raise.
        // The later tests end the same way.
        primeira.EncerrarSessao();
        segunda.EncerrarSessao();
    }

    // Without a database folder (dialog cancelled) the program says so and ends.
    void semConexao()
    {
        Estacao e;
        // Without the configuration file, start-up opens TF_Config to ask for the database folder.
        QFile::remove(e.amb.pasta() + QStringLiteral("/config_vkl.ini"));
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        d.expectExec(QStringLiteral("TF_Abertura"), [](QDialog &) { return int(QDialog::Accepted); });
        // Cancelling that dialog leaves no connection, and iniciar returns false after the message
        // checked below.
        d.expectExec(QStringLiteral("TF_Config"), [](QDialog &) { return int(QDialog::Rejected); });
        QVERIFY(!w.iniciar());
        QCOMPARE(d.lastMessage().text, QStringLiteral("A conexão com o BANCO DE DADOS não foi possível."));
        QCOMPARE(d.lastMessage().caption, QStringLiteral("Atenção"));
        QCOMPARE(d.lastMessage().kind, Kind::Information);
    }

    // Leaving the login writes nothing.
    void loginCancelado()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        d.expectExec(QStringLiteral("TF_Abertura"), [](QDialog &) { return int(QDialog::Accepted); });
        d.expectExec(QStringLiteral("TF_Acesso"), [](QDialog &login) {
            // The cancel button sets the dialog's result, and the lambda returns that result.
            login.findChild<QPushButton *>(QStringLiteral("b_cancelar"))->click();
            return login.result();
        });
        QVERIFY(!w.iniciar());
        QVERIFY(e.amb.linhas(QStringLiteral("select * from ativos")).isEmpty());
        QVERIFY(e.amb.linhas(QStringLiteral("select * from acessos")).isEmpty());
    }

    // A failing fuel-price update is reported and the start goes on.
    void precoDosCombustiveisFalha()
    {
        Estacao e;
        // Removing the stored procedure makes the fuel-price update fail at start-up.
        e.amb.banco().execute(QStringLiteral("drop procedure atual_vr_tp_combust"));
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        // The failure is reported once as information. The start still completes and registers the
        // user.
        QCOMPARE(d.texts(Kind::Information),
                 QStringList{QStringLiteral("Não foi possível atualizar os valores dos tipos de combustíveis.")});
        QCOMPARE(e.amb.linhas(QStringLiteral("select usuario from ativos")), QStringList{QStringLiteral("ANA")});
        w.EncerrarSessao();
    }

    // Level 0 hides and disables a menu item and disables its toolbar button; the two profile
    // items still check the profile when reached.
    void direitosNoMenuENaBarra()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        QAction *usuarios = item(w, QStringLiteral("men_usuario"));
        QVERIFY(usuarios);
        // Level 0 both hides and disables the menu item.
        QVERIFY(!usuarios->isVisible());
        QVERIFY(!usuarios->isEnabled());
        // The toolbar button is only checked for being disabled, while b_sair stays enabled for
        // every user.
        QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("b_usuario"))->isEnabled());
        QVERIFY(w.findChild<QToolButton *>(QStringLiteral("b_sair"))->isEnabled());
        QVERIFY(item(w, QStringLiteral("men_param"))->isVisible());
        QVERIFY(item(w, QStringLiteral("men_param"))->isEnabled());

        // The two errors are queued in the order the items are opened. abrirItem reaches each item
        // directly, even though the menu hides it.
        d.expectError(QStringLiteral("Usuário não autorizado."));
        d.expectError(QStringLiteral("Usuário não esta autorizado para alterar senha."));
        w.abrirItem(QStringLiteral("men_usuario"));
        w.abrirItem(QStringLiteral("men_alterar_senha"));
        QCOMPARE(d.texts(Kind::Error), (QStringList{QStringLiteral("Usuário não autorizado."),
                                                    QStringLiteral("Usuário não esta autorizado para alterar senha.")}));
        w.EncerrarSessao();
    }

    // The master user reaches everything, the toolbar follows, and the profile items open the
    // access component's windows.
    void mestreVeTudo()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(w.iniciar());
        // Actions without an objectName are skipped, and every named action under the menu bar
        // must be visible and enabled for the master user.
        for (QAction *a : w.menuBar()->findChildren<QAction *>()) {
            if (!a->objectName().isEmpty())
                QVERIFY2(a->isVisible() && a->isEnabled(), qPrintable(a->objectName()));
        }
        // Only tool buttons named with the b_ prefix are checked.
        for (QToolButton *b : w.findChildren<QToolButton *>())
            if (b->objectName().startsWith(QStringLiteral("b_")))
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // Two execs for any dialog, both rejected: one from the b_usuario button and one from the
        // password item.
        d.expectExec([](QDialog &) { return int(QDialog::Rejected); });
        d.expectExec([](QDialog &) { return int(QDialog::Rejected); });
        w.findChild<QToolButton *>(QStringLiteral("b_usuario"))->click();
        w.abrirItem(QStringLiteral("men_alterar_senha"));
        // Both queued execs were used, so each profile action opened a dialog.
        QCOMPARE(d.pendingExecs(), 0);
        QVERIFY(d.texts(Kind::Error).isEmpty());
        w.EncerrarSessao();
    }

    // The toolbar's "Manutenção" opens the maintenance window.
    void barraAbreManutencao()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(w.iniciar());
        auto *botao = w.findChild<QToolButton *>(QStringLiteral("b_manut_veic"));
        QVERIFY(botao);
        QCOMPARE(botao->text(), QStringLiteral("Manutenção"));
        // The button must open the same window as the menu item men_manut_veic.
        d.expectExec(QStringLiteral("TF_Cad_Movto_Manut"), [](QDialog &) { return int(QDialog::Rejected); });
        botao->click();
        QCOMPARE(d.pendingExecs(), 0);
        w.EncerrarSessao();
    }

    // Every item the menu shows opens a window; the table's items without one are not shown, and
    // the shown ones keep the table's captions and order.
    void menuSoComJanelas()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(w.iniciar());
        // janelasDoMenu maps item names to windows. Only its keys and contains() are used here.
        const auto janelas = janelasDoMenu();
        QStringList esperado, mostrado;
        // std::function lets the lambda call itself to walk nested items. An item with sub-items
        // is a submenu, and only leaves with a window, or the two profile items, are expected as
        // "name=caption".
        const std::function<void(const QList<ItemMenu> &)> daTabela = [&](const QList<ItemMenu> &itens) {
            for (const ItemMenu &i : itens) {
                if (!i.itens.isEmpty())
                    daTabela(i.itens);
                else if (janelas.contains(i.nome) || i.nome == QStringLiteral("men_usuario")
                         || i.nome == QStringLiteral("men_alterar_senha"))
                    esperado << i.nome + u'=' + i.titulo;
            }
        };
        for (const MenuTopo &t : menuPrincipal())
            daTabela(t.itens);
        // Walks the built menus the same way: submenus recursively, separators skipped, and leaves
        // recorded as "objectName=text".
        const std::function<void(QMenu *)> doMenu = [&](QMenu *m) {
            for (QAction *a : m->actions()) {
                if (a->menu())
                    doMenu(a->menu());
                else if (!a->isSeparator())
                    mostrado << a->objectName() + u'=' + a->text();
            }
        };
        // The help menu is the main window's own and opens no window of the table.
        for (QAction *topo : w.menuBar()->actions())
            if (topo->text() != QStringLiteral("Ajuda"))
                doMenu(topo->menu());
        // The QStringList comparison is ordered, so the menu must keep the table's order as well
        // as its contents.
        QCOMPARE(mostrado, esperado);

        // Opening each item with a window must use exactly one exec; the failing item's name is
        // printed.
        for (const QString &nome : janelas.keys()) {
            d.expectExec([](QDialog &) { return int(QDialog::Rejected); });
            w.abrirItem(nome);
            QVERIFY2(d.pendingExecs() == 0, qPrintable(nome));
        }
        w.EncerrarSessao();
    }

    // The whole menu as the program's table of windows gives it: every item with its caption,
    // under its menu, opening its window with that window's caption; the toolbar's buttons with
    // theirs. Nothing of it is hidden for want of a window.
    void menuCompleto()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(w.iniciar());
        // menu, item name, caption, the window's objectName and its title. Window and title are
        // null for the two profile items, which open no window of the table.
        struct Linha {
            const char *menu, *item, *titulo, *janela, *legenda;
        };
        // The rows are in the order the menus are expected to show them.
        const Linha tabela[] = {
            {"Arquivo", "men_usuario", "Usuários", nullptr, nullptr},
            {"Arquivo", "men_alterar_senha", "Alterar Senha", nullptr, nullptr},
            {"Arquivo", "men_param", "Parametros", "TF_Cad_Parametros", "G.K - Cadastro de Paramêtros"},
            {"Arquivo", "men_motorista", "Motoristas", "TF_Cad_Motorista", "G.K - Cadastro de Motoristas"},
            {"Arquivo", "men_tipo_veic", "Tipos de veículos", "TF_Cad_Tipo_Veic", "G.K - Cadastro de Tipos de Veículos"},
            {"Arquivo", "men_tipo_combust", "Tipos de Combustíveis", "TF_Cad_Combust", "G.K - Cadastro de Combustiveis"},
            {"Arquivo", "men_veiculos", "Veículos", "TF_Cad_Veic", "G.K - Cadastro de Veículos"},
            {"Arquivo", "men_tabela", "Tabela de Peças e Serviços", "TF_Cad_Tabela", "G.K - Cadastro de Peças e Serviços"},
            {"Arquivo", "men_linhas", "Linhas", "TF_Cad_Linhas", "G.K - Cadastro de Linhas"},
            {"Arquivo", "men_destinos", "Destinos", "TF_Cad_Destino", "G.K - Cadastro de Destinos"},
            {"Arquivo", "men_empr_usu", "Empresas usuárias", "TF_Cad_Empr_Usu", "G.K - Cadastro de Empresas Usuárias"},
            {"Arquivo", "men_causa_manut", "Causas de Manutenção", "TF_Cad_Causa_Manut",
             "G.K - Cadastro de Causas de Manutenção"},
            {"Arquivo", "men_seguradoras", "Seguradoras", "TF_Cad_Seguradora", "G.K - Cadastro de Seguradoras"},
            {"Arquivo", "men_doc_veic", "Documentação do veículo", "TF_Cad_Doc_Veic", "G.K - Documentação de Veículos"},
            {"Movimento", "men_relat_movto_veic", "Veículos", "TF_Relat_Movto_Veic",
             "G.K - Relatório de Movimentação de Veículos"},
            {"Movimento", "men_relat_movto_completo", "Completo", "TF_Relat_Movto_Completo",
             "G.K - Relatório de Movimento Completo"},
            {"Movimento", "men_relat_resumo_mensal", "Resumo mensal", "TF_Relat_Res_Movto", "G.K - Resumo do Movimento"},
            {"Movimento", "men_relat_movto_manut", "Manutenção", "TF_Relat_Manut", "G.K - Relatório de Manutenção"},
            {"Movimento", "MenuRelatMovtoAbastec", "Abastecimento", "TfrmMovtoAbastec", " Movimento de Abastecimento"},
            {"Movimento", "MenuRelatMovtoAbastMediaConsumo", "Abastecimento - Média de Consumo",
             "TfrmRelatMovAbastMediaCons", "Movimento de Abastecimento com Média de Consumo"},
            {"Relatórios", "men_estado_korva", "Estado do Korva", "TF_Relat_Est_Korva", "G.K - Relatório do estado da Korva"},
            {"Relatórios", "men_analise_motoristas", "Análise dos Motoristas", "TF_Relat_Analise_Mot",
             "G.K - Analise dos Motoristas"},
            {"Relatórios", "men_relat_ord_serv", "Ordens de Serviço", "TF_Relat_Ord_Serv",
             "G.K - Relatório de Ordens de Serviço"},
            {"Relatórios", "men_contr_lavador", "Controle do Lavador", "TF_Relat_Lavador", "G.K - Controle do Lavador"},
            {"Processos", "men_movto_veic", "Movimento de veículos", "TF_Cad_Movto_Veic",
             "G.K - Cadastro da movimentação de veículos"},
            {"Processos", "men_movto_abast", "Movimento de abastecimento", "TF_Cad_Movto_Abast",
             "G.K - Cadastro de Movimento de Abastecimento"},
            {"Processos", "men_manut_veic", "Manutenção de veículos", "TF_Cad_Movto_Manut",
             "G.K - Cadastro de Manutenção de Veículos"},
            {"Processos", "men_licenciamentos", "Licenciamentos", "TF_Cad_Licenc", "G.K - Cadastro de Licenciamentos"},
            {"Processos", "men_multas", "Multas", "TF_Cad_Multa", "G.K - Cadastro de Multas"},
            {"Processos", "men_seguros", "Seguros", "TF_Cad_Seguros", "G.K - Cadastro de Seguros"},
            {"Processos", "men_ord_serv", "Ordem de Serviço", "TF_Cad_Ord_Serv", "G.K - Cadastro de Ordem de Serviço"},
            {"Processos", "men_lubrificacao", "Lubrificação", "TF_Cad_Lubrif", "G.K - Cadastro de Lubrificação"},
            {"Processos", "men_gerar_resumo_mensal", "Gerar resumo mensal", "TF_Gerar_Resumo_Mensal",
             "G.K - Gerar resumo mensal"},
            {"Pesquisar", "men_pesq_resumo_mensal_movto", "Resumo mensal do movimento", "TF_Pesq_Resumo_Mensal",
             "G.K - Pesquisa do Resumo Mensal do Movimento de Veículos"},
            {"Utilitários", "men_copia_segur", "Efetuar Cópia de Segurança", "TF_Backup", "V.E.X - Backup da Base de Dados"},
            {"Utilitários", "men_restourar_copia", "Restaurar Cópia de Segurança", "TF_Restore", "V.E.X - Restaurar"},
            {"Utilitários", "men_usu_conect", "Usuários Conectados", "TF_Usuarios", "Usuários Conectados"},
        };
        QStringList esperado, mostrado, janelasEsperadas, janelasAbertas;
        for (const Linha &l : tabela) {
            esperado << QStringLiteral("%1 > %2 = %3").arg(QString::fromUtf8(l.menu), QString::fromUtf8(l.item),
                                                         QString::fromUtf8(l.titulo));
            // Profile items are listed in the expected menu but are not opened here.
            if (!l.janela)
                continue;
            janelasEsperadas << QStringLiteral("%1 %2 \"%3\"").arg(QString::fromUtf8(l.item), QString::fromUtf8(l.janela),
                                                                   QString::fromUtf8(l.legenda));
            // If abrirItem opens no dialog, this placeholder stays and names the item in the
            // failed comparison.
            QString aberta = QString::fromUtf8(l.item) + QStringLiteral(" (nenhuma)");
            // The lambda runs during abrirItem below. It records the opened dialog's objectName
            // and title, and returns Rejected so the window closes at once.
            d.expectExec([&aberta, &l](QDialog &janela) {
                aberta = QStringLiteral("%1 %2 \"%3\"").arg(QString::fromUtf8(l.item), janela.objectName(),
                                                             janela.windowTitle());
                return int(QDialog::Rejected);
            });
            w.abrirItem(QString::fromUtf8(l.item));
            janelasAbertas << aberta;
        }
        // Each leaf is labelled with the title of the menu that directly holds it.
        const std::function<void(QMenu *)> doMenu = [&](QMenu *m) {
            for (QAction *a : m->actions()) {
                if (a->menu())
                    doMenu(a->menu());
                else if (!a->isSeparator())
                    mostrado << QStringLiteral("%1 > %2 = %3").arg(m->title(), a->objectName(), a->text());
            }
        };
        for (QAction *topo : w.menuBar()->actions())
            if (topo->text() != QStringLiteral("Ajuda"))
                doMenu(topo->menu());
        QCOMPARE(mostrado, esperado);
        // Each item must open its own window with that window's exact title.
        QCOMPARE(janelasAbertas, janelasEsperadas);

        // The buttons are compared in the order findChildren returns them.
        QStringList botoes;
        for (QToolButton *b : w.findChildren<QToolButton *>())
            if (b->objectName().startsWith(u"b_"))
                botoes << b->objectName() + u'=' + b->text();
        QCOMPARE(botoes, (QStringList{u"b_usuario=Usuários"_qs, u"b_movto_veic=Movto de Veículos"_qs,
                                      u"b_movto_abast=Abastecimento"_qs, u"b_manut_veic=Manutenção"_qs,
                                      u"b_ordem_serv=Ordem Serviço"_qs, u"b_sair=Sair"_qs}));
        w.EncerrarSessao();
    }

    // The toolbar's "Abastecimento" opens the fuelling window, as its menu item does.
    void botaoAbastecimento()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, Acesso::MasterUsuario(), AmbientePrograma::senhaMestre());
        QVERIFY(w.iniciar());
        auto *botao = w.findChild<QToolButton *>(QStringLiteral("b_movto_abast"));
        QVERIFY(botao);
        QCOMPARE(botao->text(), QStringLiteral("Abastecimento"));
        QString titulo;
        // Captures the title so it can be compared after the exec has finished.
        d.expectExec(QStringLiteral("TF_Cad_Movto_Abast"), [&](QDialog &janela) {
            titulo = janela.windowTitle();
            return int(QDialog::Rejected);
        });
        botao->click();
        QCOMPARE(d.pendingExecs(), 0);
        QCOMPARE(titulo, QStringLiteral("G.K - Cadastro de Movimento de Abastecimento"));
        w.EncerrarSessao();
    }

    // A database that a newer program has upgraded is refused before the login: this program
    // would write it as it knows it. Nothing is written to it.
    void bancoMaisNovoRecusado()
    {
        Estacao e;
        // A version row one above this program's schema version stands for a database that a newer
        // program has upgraded.
        e.amb.banco().execute(QStringLiteral("insert into vkl_versao_bd values (%1, current_timestamp)")
                                  .arg(schema::kSchemaVersion + 1));
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        // Only the splash is scripted, not the login, so the refusal must come before the login
        // dialog.
        d.expectExec(QStringLiteral("TF_Abertura"), [](QDialog &) { return int(QDialog::Accepted); });
        d.expectAnyError(); // its text names the database file of the moment
        QVERIFY(!w.iniciar());
        QCOMPARE(d.lastMessage().kind, Kind::Error);
        // Only the text that does not depend on the database file is checked. The full text is
        // printed if it fails.
        QVERIFY2(d.lastMessage().text.contains(QStringLiteral("versão %1 do sistema de frota, mais nova que a deste "
                                                              "programa")
                                                   .arg(schema::kSchemaVersion + 1)),
                 qPrintable(d.lastMessage().text));
        // The database is disconnected and nothing is written to ativos or acessos.
        QVERIFY(!w.banco()->conectado());
        QVERIFY(e.amb.linhas(QStringLiteral("select * from ativos")).isEmpty());
        QVERIFY(e.amb.linhas(QStringLiteral("select * from acessos")).isEmpty());
    }

    // Every user, whatever the rights, reads the version in the help menu's about text.
    void sobreMostraAVersao()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        QAction *sobre = nullptr;
        // The action is found by its text, not its name; with several matches, the last is kept.
        for (QAction *a : w.menuBar()->findChildren<QAction *>())
            if (a->text() == QStringLiteral("Sobre o Zedera"))
                sobre = a;
        QVERIFY(sobre);
        QVERIFY(sobre->isVisible() && sobre->isEnabled());
        sobre->trigger();
        QCOMPARE(d.lastMessage().caption, QStringLiteral("Sobre o Zedera"));
        // The version must appear followed by a line break.
        QVERIFY(d.lastMessage().text.contains(QStringLiteral("Versão %1\n").arg(schema::programVersion())));
        // A non-empty version means the check above found a real version number and not just
        // "Versão" with a line break.
        QVERIFY(!schema::programVersion().isEmpty());
        w.EncerrarSessao();
    }

    // Deleting the year's parameters and refusing to register them again ends the session.
    void semParametrosEncerra()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        // Both answers are queued inside the exec, just before the click that asks each question.
        // Deletion is answered Yes and "register now" is answered No, which ends the program from
        // within the parameters window.
        d.expectExec(QStringLiteral("TF_Cad_Parametros"), [&](QDialog &p) {
            d.answerNextQuestion(true);  // delete
            p.findChild<QPushButton *>(QStringLiteral("b_excluir"))->click();
            d.answerNextQuestion(false); // register them now? No
            p.findChild<QPushButton *>(QStringLiteral("b_fechar"))->click();
            return p.result();
        });
        w.abrirItem(QStringLiteral("men_param"));
        // The end of the program is announced after the dialog returns, and the main window ends
        // the session and logs SAIDA.
        QCOMPARE(d.lastMessage().text, QStringLiteral("O sistema será encerrado."));
        QVERIFY(w.encerrada());
        QVERIFY(e.amb.linhas(QStringLiteral("select * from ativos")).isEmpty());
        QCOMPARE(e.amb.linhas(QStringLiteral("select evento from acessos order by seq")),
                 (QStringList{QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")}));
    }

    // Saving the parameters from the menu renames the main window at once.
    void parametrosRenomeiamAJanela()
    {
        Estacao e;
        ScriptedDialogService d;
        TF_Principal w(e.amb.pastas());
        scriptInicio(d, QStringLiteral("ANA"), QStringLiteral("ana123"));
        QVERIFY(w.iniciar());
        d.expectExec(QStringLiteral("TF_Cad_Parametros"), [&](QDialog &p) {
            // The company name is changed on the open dialog, and the alteration is confirmed
            // below.
            p.findChild<QLineEdit *>(QStringLiteral("t_empresa"))->setText(QStringLiteral("CONSORCIO"));
            d.expectQuestion(QStringLiteral("Confirma a alteração do exercício atual."), true);
            p.findChild<QPushButton *>(QStringLiteral("b_alterar"))->click();
            // Returns Rejected even though the change was saved. The title check below shows the
            // main window renames itself without the dialog being accepted.
            return int(QDialog::Rejected);
        });
        w.abrirItem(QStringLiteral("men_param"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Administração de Zedera - CONSORCIO DE SANTA LUZIA - %1").arg(kAno));
        w.EncerrarSessao();
    }
};

// QTEST_MAIN creates the application object the main window needs. The .moc include supports the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
