/*
 * Drives Acesso's password-change, user-administration and first-start dialogs through
 * ScriptedDialogService. Each expectExec callback receives the dialog instead of it being shown,
 * finds its controls by object name, types and clicks as a user would, and returns the dialog's
 * result. Warnings, information messages and questions raised during the callback are recorded in
 * order and compared afterwards. After each dialog the test rereads the file with UserStore or
 * logs in with a second Acesso to confirm what was written.
 */
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/tests/tst_access_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace zedera;
using namespace zedera::accesstest;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

class TestAccessDialogs : public QObject, public UsersFileFixture {
    Q_OBJECT
private slots:
    void initTestCase() { UserStore::setFastHashingForTests(true); }
    void init() { createUsersFile(); }

    // Three refused attempts come first, then one accepted through the keyboard. A second Acesso
    // on the same file then shows that the new password was saved.
    void changePassword()
    {
        ScriptedDialogService script;
        Acesso acesso;
        acesso.setArqNome(m_path);
        QVERIFY(acesso.login(QStringLiteral("JOAO"), QStringLiteral("SENHA1")));
        auto fill = [](QDialog &d, const char *atual, const char *nova, const char *confirma) {
            d.findChild<QLineEdit *>(QStringLiteral("t_senha_atual"))->setText(QString::fromLatin1(atual));
            d.findChild<QLineEdit *>(QStringLiteral("t_nova_senha"))->setText(QString::fromLatin1(nova));
            d.findChild<QLineEdit *>(QStringLiteral("t_confirma_senha"))
                ->setText(QString::fromLatin1(confirma));
            d.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
        };
        // Starts at -1 so that a callback that never reaches the assignment fails the comparison
        // at the end.
        int afterRefusals = -1;
        script.expectExec([&](QDialog &d) {
            // Each refused attempt shows one warning and leaves the dialog open, so d.result()
            // stays Rejected through all three.
            fill(d, "ERRADA", "NOVA12", "NOVA12"); // wrong current password
            fill(d, "SENHA1", "AB", "AB");         // too short
            fill(d, "SENHA1", "NOVA12", "NOVA13"); // confirmation differs
            afterRefusals = d.result();
            // Enter walks the fields and, in the last one, confirms.
            d.findChild<QLineEdit *>(QStringLiteral("t_senha_atual"))->setText(QStringLiteral("SENHA1"));
            d.findChild<QLineEdit *>(QStringLiteral("t_nova_senha"))->setText(QStringLiteral("NOVA12"));
            auto *confirma = d.findChild<QLineEdit *>(QStringLiteral("t_confirma_senha"));
            confirma->setText(QStringLiteral("NOVA12"));
            QTest::keyClick(confirma, Qt::Key_Return);
            return d.result();
        });
        QVERIFY(acesso.alterarSenha());
        // After the three refusals the dialog had not been accepted, even though OK was clicked
        // each time.
        QCOMPARE(afterRefusals, int(QDialog::Rejected));
        QCOMPARE(script.texts(Kind::Warning),
                 QStringList({QStringLiteral("A senha atual não confere."),
                              QStringLiteral("A senha deve ter pelo menos 4 caracteres."),
                              QStringLiteral("A confirmação não confere com a nova senha.")}));
        QCOMPARE(script.lastMessage().text, QStringLiteral("Senha alterada."));
        // "NOVA12" was typed in the dialog, and it is now the password that conferirSenha checks
        // against.
        QVERIFY(acesso.conferirSenha(QStringLiteral("NOVA12")));

        // A fresh Acesso reads the file again: the old password is refused and the new one
        // accepted.
        Acesso other;
        other.setArqNome(m_path);
        QVERIFY(!other.login(QStringLiteral("JOAO"), QStringLiteral("SENHA1")));
        QVERIFY(other.login(QStringLiteral("JOAO"), QStringLiteral("NOVA12")));
    }

    // As master, one dialog session creates group FROTA and user MARIA, tries two taken names,
    // makes JOAO an administrator, fails to delete OPERADOR, and deletes PEDRO. The file and a
    // login as MARIA are then checked.
    void administrationDialog()
    {
        ScriptedDialogService script;
        MenuFixture menu;
        Acesso acesso;
        acesso.setArqNome(m_path);
        acesso.setMenuPrincipal(&menu.bar);
        QVERIFY(acesso.login(QStringLiteral("MASTER"), masterPassword));

        // Answers yes to the confirmation that deleting PEDRO will ask.
        script.expectQuestion(QStringLiteral("Confirma a exclusão do usuário PEDRO?"), true);
        QString parentLevelShown;
        script.expectExec(QStringLiteral("TF_Adm_Usuarios"), [&](QDialog &d) {
            auto edit = [&](const char *name) { return d.findChild<QLineEdit *>(QString::fromLatin1(name)); };
            auto click = [&](const char *name) {
                d.findChild<QPushButton *>(QString::fromLatin1(name))->click();
            };
            auto pick = [&](const char *list, const char *text) {
                auto *l = d.findChild<QListWidget *>(QString::fromLatin1(list));
                l->setCurrentItem(l->findItems(QString::fromLatin1(text), Qt::MatchExactly).value(0));
            };

            // A new group that may use one report; typing the level on the tree item.
            click("b_novo_grupo");
            edit("t_grupo")->setText(QStringLiteral("frota"));
            auto *tree = d.findChild<QTreeWidget *>(QStringLiteral("tv_direitos"));
            const QList<QTreeWidgetItem *> items = tree->findItems(QStringLiteral("men_relat_movto_veic"),
                                                                   Qt::MatchExactly | Qt::MatchRecursive, 2);
            // Returning early avoids calling first() on an empty list; the checks on the file then
            // fail instead.
            if (items.size() != 1)
                return int(QDialog::Rejected);
            tree->setCurrentItem(items.first());
            QTest::keyClick(tree, Qt::Key_4);
            // Only men_relat_movto_veic was given a level, yet its parent shows 1 and FROTA is
            // saved with men_movimento at 1, so a level on a child opens its parent menu at 1.
            parentLevelShown = items.first()->parent()->text(1);
            click("b_gravar_grupo");

            // A new user in it: a short password is refused first.
            click("b_novo");
            edit("t_nome")->setText(QStringLiteral("MARIA"));
            // The group was typed as "frota" and is picked as FROTA, so group names are
            // upper-cased when saved.
            d.findChild<QComboBox *>(QStringLiteral("cb_grupo"))->setCurrentText(QStringLiteral("FROTA"));
            edit("t_senha")->setText(QStringLiteral("AB"));
            edit("t_confirma")->setText(QStringLiteral("AB"));
            // Refused with the short-password warning; the next click with MARIA123 saves the
            // user.
            click("b_gravar");
            edit("t_senha")->setText(QStringLiteral("MARIA123"));
            edit("t_confirma")->setText(QStringLiteral("MARIA123"));
            click("b_gravar");

            // Names already taken or reserved.
            click("b_novo");
            edit("t_nome")->setText(QStringLiteral("JOAO"));
            click("b_gravar");
            // Lower-case "master" is reported as MASTER in the warning, so names are normalised
            // before the reserved-name check.
            edit("t_nome")->setText(QStringLiteral("master"));
            click("b_gravar");

            // JOAO becomes an administrator; his password, left blank, stays.
            pick("lst_usuarios", "JOAO");
            d.findChild<QCheckBox *>(QStringLiteral("ck_admin"))->setChecked(true);
            // t_senha is left blank, and the file still verifies SENHA1 for JOAO, so a blank
            // password field keeps the stored hash.
            click("b_gravar");

            pick("lst_grupos", "OPERADOR");
            // JOAO, ANA and CHEFE are still in OPERADOR, so the deletion is refused with an
            // information message and the group stays in the file.
            click("b_excluir_grupo");
            pick("lst_usuarios", "PEDRO");
            click("b_excluir");
            click("b_fechar");
            return d.result();
        });
        acesso.administrarUsuarios();

        QCOMPARE(parentLevelShown, QStringLiteral("1"));
        QCOMPARE(script.texts(Kind::Warning),
                 QStringList({QStringLiteral("A senha deve ter pelo menos 4 caracteres."),
                              QStringLiteral("Usuário já cadastrado."),
                              QStringLiteral("O nome MASTER é reservado ao usuário master.")}));
        QCOMPARE(script.texts(Kind::Information),
                 QStringList{QStringLiteral("O grupo OPERADOR possui usuários e não pode ser excluído.")});
        QVERIFY(script.texts(Kind::Error).isEmpty());

        UserStore s;
        QCOMPARE(s.load(m_path), UserStore::LoadResult::Ok);
        QVERIFY(s.group(QStringLiteral("OPERADOR")));
        QVERIFY(!s.user(QStringLiteral("PEDRO")));
        QVERIFY(s.user(QStringLiteral("JOAO"))->admin);
        QVERIFY(
            UserStore::verifyPassword(s.user(QStringLiteral("JOAO"))->senhaHash, QStringLiteral("SENHA1")));
        const QMap<QString, int> frota{{QStringLiteral("men_movimento"), 1},
                                       {QStringLiteral("men_relat_movto_veic"), 4}};
        QCOMPARE(s.group(QStringLiteral("FROTA"))->niveis, frota);

        // The new user logs in and sees exactly what the group grants.
        QVERIFY(acesso.login(QStringLiteral("maria"), QStringLiteral("maria123")));
        QCOMPARE(acesso.LogGrupo(), QStringLiteral("FROTA"));
        QCOMPARE(Acesso::nivelDoItem(menu.action(QStringLiteral("men_relat_movto_veic"))), 4);
        QVERIFY(menu.action(QStringLiteral("men_movimento"))->isVisible());
        QVERIFY(!menu.action(QStringLiteral("men_motorista"))->isVisible());
        // FROTA has no entry for men_arquivo or men_motorista, so both are hidden.
        QVERIFY(!menu.action(QStringLiteral("men_arquivo"))->isVisible());
    }

    // CHEFE is an administrator but not master. Selecting MASTER must disable saving, deleting and
    // the password field, and deleting CHEFE himself is refused; the file must end up byte for
    // byte unchanged.
    void administratorCannotTouchMasterOrSelf()
    {
        ScriptedDialogService script;
        Acesso acesso;
        acesso.setArqNome(m_path);
        QVERIFY(acesso.login(QStringLiteral("CHEFE"), QStringLiteral("SENHA4")));
        bool masterLocked = false;
        script.expectExec([&](QDialog &d) {
            auto *list = d.findChild<QListWidget *>(QStringLiteral("lst_usuarios"));
            auto *gravar = d.findChild<QPushButton *>(QStringLiteral("b_gravar"));
            auto *excluir = d.findChild<QPushButton *>(QStringLiteral("b_excluir"));
            list->setCurrentItem(list->findItems(QStringLiteral("MASTER"), Qt::MatchExactly).value(0));
            masterLocked = !gravar->isEnabled() && !excluir->isEnabled() &&
                           !d.findChild<QLineEdit *>(QStringLiteral("t_senha"))->isEnabled();
            list->setCurrentItem(list->findItems(QStringLiteral("CHEFE"), Qt::MatchExactly).value(0));
            excluir->click();
            // Returns Accepted without closing through the dialog, so a save could only come from
            // the failed delete, which must write nothing.
            return int(QDialog::Accepted);
        });
        const QByteArray before = readAll(m_path);
        acesso.administrarUsuarios();
        QVERIFY(masterLocked);
        QCOMPARE(script.texts(Kind::Information),
                 QStringList{QStringLiteral("O usuário conectado não pode ser excluído.")});
        QCOMPARE(readAll(m_path), before);
    }

    // With no file, a cancelled master-password dialog creates nothing. A confirmation that
    // differs is refused once, and a match in another case creates a file whose master can log in.
    void firstStartAsksMasterPasswordTwice()
    {
        QFile::remove(m_path);
        ScriptedDialogService script;
        Acesso acesso;
        acesso.setArqNome(m_path);
        QVERIFY(!acesso.arquivoExiste());

        script.expectExec(QDialog::Rejected);
        QVERIFY(!acesso.prepararArquivo());
        QVERIFY(!QFile::exists(m_path));

        // If the first, mismatched click were accepted, the early return would skip the retry and
        // the warning check would fail.
        script.expectExec(QStringLiteral("TF_Senha_Master"), [](QDialog &d) {
            auto *senha = d.findChild<QLineEdit *>(QStringLiteral("t_senha"));
            auto *confirma = d.findChild<QLineEdit *>(QStringLiteral("t_confirma"));
            auto *ok = d.findChild<QPushButton *>(QStringLiteral("b_ok"));
            senha->setText(QStringLiteral("segredo1"));
            confirma->setText(QStringLiteral("segredo2"));
            ok->click();
            if (d.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            // "SEGREDO1" matches "segredo1" only after normalisation, and the later login with
            // "segredo1" succeeds.
            confirma->setText(QStringLiteral("SEGREDO1"));
            ok->click();
            return d.result();
        });
        QVERIFY(acesso.prepararArquivo());
        QCOMPARE(script.texts(Kind::Warning),
                 QStringList{QStringLiteral("A confirmação não confere com a nova senha.")});
        QVERIFY(acesso.arquivoExiste());
        QVERIFY(acesso.login(Acesso::MasterUsuario(), QStringLiteral("segredo1")));
        QVERIFY(acesso.LogAdmin());

        // Creating again never replaces an existing file: that would hand out a new master.
        QString erro;
        const QByteArray before = readAll(m_path);
        // criarArquivo refuses while the file exists, sets erro, and leaves the bytes as they
        // were.
        QVERIFY(!acesso.criarArquivo(QStringLiteral("OUTRA123"), &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(readAll(m_path), before);
        QVERIFY(acesso.prepararArquivo()); // exists: asks nothing
    }
};

QTEST_MAIN(TestAccessDialogs)
#include "tst_accessdialogs.moc"
