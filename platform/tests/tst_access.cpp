/*
 * Exercises Acesso's login, menu rights and users-file handling against a users file rebuilt
 * before every test by UsersFileFixture. Each test creates a ScriptedDialogService, which records
 * message boxes and answers dialogs by script instead of showing them; expected errors and dialogs
 * must be registered before the call that raises them. Results are checked through Acesso's Log
 * accessors, the state of a MenuFixture's actions, and by rereading the file with UserStore::load.
 * The damage, missing-file and write tests change or remove the file on disk before Acesso reads
 * it.
 */
#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/tests/tst_access_fixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace zedera;
using namespace zedera::accesstest;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

// QObject must be the first base for moc; UsersFileFixture supplies m_dir and m_path.
class TestAccess : public QObject, public UsersFileFixture {
    Q_OBJECT
private slots:
    // Set once for the whole run; weakHashRenewedAtLogin is the only test that turns it off, and
    // it must turn it back on so later tests keep the fast setting.
    void initTestCase() { UserStore::setFastHashingForTests(true); }
    // Runs before every test function, so each test gets a new temporary folder and a freshly
    // written file; damage, removals or new groups from one test never reach the next. Reassigning
    // m_dir destroys the previous QTemporaryDir and its folder.
    void init() { createUsersFile(); }

    void login_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // Built from yesterday's date, the same day makeFile gives ANA as her expiry, so the
        // expected text follows the day the test runs.
        const QString expired =
            QStringLiteral("O acesso do usuário ANA expirou em %1.")
                .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        // Padding and lower case on both fields still succeed: " joao " is looked up as JOAO and
        // "senha1 " matches SENHA1. The check at the end compares LogNome with
        // UserStore::normalize(usuario).
        QTest::newRow("trimmed and upper-cased") << " joao "
                                                 << "senha1 " << true << "";
        QTest::newRow("unknown user") << "MARIA"
                                      << "SENHA1" << false << "Usuário não cadastrado.";
        QTest::newRow("wrong password") << "JOAO"
                                        << "SENHA2" << false << "Senha inválida.";
        QTest::newRow("empty password") << "JOAO"
                                        << "" << false << "Senha inválida.";
        QTest::newRow("expired yesterday") << "ANA"
                                           << "SENHA2" << false << expired;
        // ANA with a wrong password gets the plain password refusal, not the expiry message, so
        // the expiry date is only shown to someone who gave the right password.
        QTest::newRow("expiry not told without the password") << "ANA"
                                                              << "X" << false << "Senha inválida.";
        // PEDRO's expiry is today's date, and he still gets in: only a date already past refuses
        // access.
        QTest::newRow("expires today still enters") << "PEDRO"
                                                    << "SENHA3" << true << "";
        // Lower-case "master" is accepted, so the master name goes through the same normalisation
        // as other users.
        QTest::newRow("master") << "master"
                                << "masterpw" << true << "";
    }
    // For each row, the return value and logado must agree; buttonOff fires exactly once on
    // success and never on refusal. A refusal must show exactly one Information message with the
    // row's text, and a success must show none.
    void login()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        ScriptedDialogService script;
        Acesso acesso;
        acesso.setArqNome(m_path);
        QSignalSpy off(&acesso, &Acesso::buttonOff);

        QCOMPARE(acesso.login(usuario, senha), accepted);
        QCOMPARE(acesso.logado(), accepted);
        QCOMPARE(off.count(), accepted ? 1 : 0);
        if (accepted) {
            QVERIFY(script.messages().isEmpty());
            // LogNome holds the normalised name, which is why the raw usuario is passed through
            // UserStore::normalize before comparing.
            QCOMPARE(acesso.LogNome(), UserStore::normalize(usuario));
        } else {
            QCOMPARE(script.messages().size(), 1);
            QCOMPARE(script.lastMessage().kind, Kind::Information);
            QCOMPARE(script.lastMessage().text, message);
        }
    }

    void loginValues()
    {
        ScriptedDialogService script;
        Acesso acesso;
        acesso.setArqNome(m_path);
        QVERIFY(acesso.login(QStringLiteral("PEDRO"), QStringLiteral("SENHA3")));
        QCOMPARE(acesso.LogGrupo(), QStringLiteral("OPERADOR"));
        QCOMPARE(acesso.LogExpira(), QDate::currentDate());
        QVERIFY(!acesso.LogAdmin());
        QVERIFY(acesso.LogAltSenha());
        // The password is not kept: LogSenha is the stored hash and checking goes through it.
        QVERIFY(acesso.LogSenha().startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!acesso.LogSenha().contains(QStringLiteral("SENHA3")));
        // " senha3" with a leading space and lower case passes, so conferirSenha normalises its
        // input the same way login does before checking it against the hash.
        QVERIFY(acesso.conferirSenha(QStringLiteral(" senha3")));
        QVERIFY(!acesso.conferirSenha(QStringLiteral("SENHA1")));

        QVERIFY(acesso.login(QStringLiteral("CHEFE"), QStringLiteral("SENHA4")));
        QVERIFY(acesso.LogAdmin());
        QVERIFY(!acesso.LogAltSenha());
        // CHEFE was stored with a default-constructed QDate, which reads back invalid and means no
        // expiry.
        QVERIFY(!acesso.LogExpira().isValid());

        // A refused attempt leaves the user who is logged in as he was.
        QVERIFY(!acesso.login(QStringLiteral("JOAO"), QStringLiteral("ERRADA")));
        QCOMPARE(acesso.LogNome(), QStringLiteral("CHEFE"));
    }

    // JOAO's group OPERADOR lists four items with levels 1, 3, 1 and 2; every other item must come
    // out at level 0, hidden and disabled.
    void rightsAppliedToMenu()
    {
        ScriptedDialogService script;
        MenuFixture menu;
        Acesso acesso;
        acesso.setArqNome(m_path);
        acesso.setMenuPrincipal(&menu.bar);
        // The main window reads the menu's state when buttonOff arrives: it must be applied by then.
        bool motoristaEnabledAtSignal = false;
        // The lambda captures by reference and samples the menu at the moment buttonOff is
        // emitted, so it shows the order of the steps inside login, not the final state.
        connect(&acesso, &Acesso::buttonOff, this, [&] {
            motoristaEnabledAtSignal = menu.action(QStringLiteral("men_motorista"))->isEnabled();
        });

        QVERIFY(acesso.login(QStringLiteral("JOAO"), QStringLiteral("SENHA1")));
        QVERIFY(motoristaEnabledAtSignal);

        const struct {
            const char *name;
            int level;
        } expected[] = {{"men_arquivo", 1},
                        {"men_usuario", 0},
                        {"men_alterar_senha", 0},
                        {"men_motorista", 3},
                        {"men_movimento", 1},
                        {"men_relat_movto_veic", 2},
                        {"men_relat_movto_completo", 0},
                        {"men_movto_veic", 0}};
        for (const auto &e : expected) {
            QAction *a = menu.action(QString::fromLatin1(e.name));
            QVERIFY2(a, e.name);
            // nivelDoItem reads the level kept on the action, while nivel looks it up by object
            // name; both must give the same value.
            QCOMPARE(Acesso::nivelDoItem(a), e.level);
            QCOMPARE(a->isVisible(), e.level > 0);
            QCOMPARE(a->isEnabled(), e.level > 0);
            QCOMPARE(acesso.nivel(QString::fromLatin1(e.name)), e.level);
        }
        // A menu without a name of its own is hidden when nothing in it may be used.
        QVERIFY(!menu.processos->menuAction()->isVisible());

        // The master user, logging in on the same menu, gets everything back at level 5.
        QVERIFY(acesso.login(QStringLiteral("MASTER"), masterPassword));
        // The second login lifts every item from JOAO's levels to 5, so the levels are reapplied
        // on each login, including hidden items becoming visible again.
        for (const auto &e : expected) {
            QAction *a = menu.action(QString::fromLatin1(e.name));
            QCOMPARE(Acesso::nivelDoItem(a), 5);
            QVERIFY(a->isVisible() && a->isEnabled());
        }
        QVERIFY(menu.processos->menuAction()->isVisible());
        // For the master user, nivel returns 5 even for a name that is on no menu.
        QCOMPARE(acesso.nivel(QStringLiteral("any_item_at_all")), 5);
        QVERIFY(acesso.LogAdmin());
        QVERIFY(acesso.LogAltSenha());
    }

    // A row with truncateTo -1 replaces the first occurrence of from with to; a row with 0 or more
    // cuts the file to that many bytes instead.
    void damagedFileLetsNobodyIn_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("truncateTo");
        // Edits a person could make by hand, keeping the JSON valid, and plain damage.
        QTest::newRow("admin flag raised")
            << QByteArray("\"admin\": false") << QByteArray("\"admin\": true") << -1;
        // Turning a "20" year prefix into "30" pushes that user's expiry a thousand years later
        // while the JSON stays valid.
        QTest::newRow("expiry removed")
            << QByteArray("\"expira\": \"20") << QByteArray("\"expira\": \"30") << -1;
        QTest::newRow("level raised")
            << QByteArray("\"men_motorista\": 3") << QByteArray("\"men_motorista\": 5") << -1;
        QTest::newRow("hash swapped") << QByteArray("$argon2id$") << QByteArray("$argon2i$") << -1;
        QTest::newRow("code line removed") << QByteArray("CODIGO ") << QByteArray("XX") << -1;
        // Cutting the file to its first 200 bytes breaks the JSON; the next row leaves it with no
        // bytes at all.
        QTest::newRow("truncated") << QByteArray() << QByteArray() << 200;
        QTest::newRow("empty") << QByteArray() << QByteArray() << 0;
    }
    // Every row must make the file unreadable for everyone, master included. The rows that keep
    // valid JSON show that the reader refuses content edited by hand, not only broken syntax.
    void damagedFileLetsNobodyIn()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, truncateTo);
        QByteArray bytes = readAll(m_path);
        if (truncateTo >= 0) {
            bytes.truncate(truncateTo);
        } else {
            // If the fixture file no longer holds the text, indexOf would return -1; this check
            // fails the row instead of letting it pass with the file unchanged.
            QVERIFY(bytes.contains(from));
            bytes.replace(bytes.indexOf(from), from.size(), to);
        }
        writeAll(m_path, bytes);

        ScriptedDialogService script;
        // One refusal per attempt; what the reader found wrong varies with the damage.
        script.expectAnyError();
        script.expectAnyError();
        MenuFixture menu;
        Acesso acesso;
        acesso.setArqNome(m_path);
        acesso.setMenuPrincipal(&menu.bar);
        QVERIFY(!acesso.login(QStringLiteral("MASTER"), masterPassword));
        QVERIFY(!acesso.login(QStringLiteral("JOAO"), QStringLiteral("SENHA1")));
        QVERIFY(!acesso.logado());
        // Exactly two errors, one per login attempt, so each attempt rereads and reports the file
        // rather than caching the first failure.
        QCOMPARE(script.texts(Kind::Error).size(), 2);
        QVERIFY(script.lastMessage().text.contains(QStringLiteral("danificado")));
        QVERIFY(script.lastMessage().text.contains(QStringLiteral("Ninguém poderá entrar")));
        // The message names the file's path so the administrator knows which file to restore.
        QVERIFY(script.lastMessage().text.contains(m_path));
        // Nothing was opened on the menu either.
        QCOMPARE(Acesso::nivelDoItem(menu.action(QStringLiteral("men_motorista"))), 0);
        // The damaged file is left for the administrator to inspect or restore.
        QCOMPARE(readAll(m_path), bytes);
    }

    // The expected error text must match exactly, path included.
    void missingFileRefusesLogin()
    {
        QFile::remove(m_path);
        ScriptedDialogService script;
        script.expectError(QStringLiteral("O arquivo de usuários não foi encontrado: %1\n\nNinguém poderá entrar "
                                          "no sistema até que o arquivo seja restaurado pelo administrador.")
                               .arg(m_path));
        Acesso acesso;
        acesso.setArqNome(m_path);
        QVERIFY(!acesso.login(QStringLiteral("MASTER"), masterPassword));
        QCOMPARE(script.lastMessage().kind, Kind::Error);
        // The refused login leaves no file behind; the file is not recreated with a new master.
        QVERIFY(!QFile::exists(m_path));
    }

    // JOAO's password is first changed through the dialog. Then the file is searched for every
    // password as plain bytes, case-folded and as Base64.
    void fileHoldsNoClearPassword()
    {
        // Change one password through the dialog too, so both ways of writing are covered.
        {
            ScriptedDialogService script;
            Acesso acesso;
            acesso.setArqNome(m_path);
            QVERIFY(acesso.login(QStringLiteral("JOAO"), QStringLiteral("SENHA1")));
            script.expectExec(QStringLiteral("TF_Alterar_Senha"), [](QDialog &d) {
                // The current password is typed in lower case and the confirmation differs in case
                // from the new one, so the dialog normalises both before comparing.
                d.findChild<QLineEdit *>(QStringLiteral("t_senha_atual"))->setText(QStringLiteral("senha1"));
                d.findChild<QLineEdit *>(QStringLiteral("t_nova_senha"))->setText(QStringLiteral("TROCADA9"));
                d.findChild<QLineEdit *>(QStringLiteral("t_confirma_senha"))
                    ->setText(QStringLiteral("trocada9"));
                d.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
                // The callback returns the dialog's own result after clicking OK, so alterarSenha
                // sees whatever the dialog decided.
                return d.result();
            });
            QVERIFY(acesso.alterarSenha());
        }
        const QByteArray bytes = readAll(m_path);
        for (const char *clear : {"MASTERPW", "SENHA1", "SENHA2", "SENHA3", "SENHA4", "TROCADA9"}) {
            QVERIFY2(!bytes.contains(clear), clear);
            QVERIFY2(!bytes.toLower().contains(QByteArray(clear).toLower()), clear);
            QVERIFY2(!bytes.contains(QByteArray(clear).toBase64()), clear);
        }
        // Five hashes: master plus four users. JOAO's new hash replaced his old one, so the count
        // does not grow.
        QCOMPARE(bytes.count("$argon2id$"), 5);
    }

    // The QFile opened before the save must still read the old bytes afterwards, which holds only
    // if the path was pointed at a new file rather than rewritten in place.
    void writeReplacesTheFileWhole()
    {
        // A reader that opened the file before a save still reads the complete old content: the
        // new content went to a new file that replaced the old one, never over it in place.
        QFile old(m_path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray before = readAll(m_path);

        Acesso acesso;
        acesso.setArqNome(m_path);
        // The callback's return value decides whether the changed store is written; true here, so
        // NOVO must be in the reread file.
        QVERIFY(acesso.alterarCadastro([](UserStore &s) {
            s.putGroup({QStringLiteral("NOVO"), {{QStringLiteral("men_param"), 2}}});
            return true;
        }));
        QCOMPARE(old.readAll(), before);
        UserStore reread;
        QCOMPARE(reread.load(m_path), UserStore::LoadResult::Ok);
        QVERIFY(reread.group(QStringLiteral("NOVO")));

        // A change that declines writes nothing; a save into a folder that is not there fails
        // with a message and leaves nothing behind.
        const QByteArray after = readAll(m_path);
        QVERIFY(!acesso.alterarCadastro([](UserStore &s) {
            s.removeGroup(QStringLiteral("NOVO"));
            return false;
        }));
        QCOMPARE(readAll(m_path), after);
        QString erro;
        // The subfolder "missing" does not exist under the temporary folder, so the save cannot
        // create its file there.
        const QString nowhere = m_dir->filePath(QStringLiteral("missing/RDusers.RDA"));
        QVERIFY(!reread.save(nowhere, &erro));
        QVERIFY(erro.contains(QStringLiteral("Não foi possível gravar")));
        QVERIFY(!QFile::exists(nowhere));
    }

    // Both Acesso objects exist before either change. The test passes only if the second change is
    // applied to the file as the first one left it, not to a copy read earlier; otherwise OFICINA
    // would be lost.
    void twoWorkstationsDoNotOverwriteEachOther()
    {
        Acesso first;
        first.setArqNome(m_path);
        Acesso second;
        second.setArqNome(m_path);
        QVERIFY(first.alterarCadastro([](UserStore &s) {
            s.putGroup({QStringLiteral("OFICINA"), {}});
            return true;
        }));
        QVERIFY(second.alterarCadastro([](UserStore &s) {
            s.putGroup({QStringLiteral("FROTA"), {}});
            return true;
        }));
        UserStore s;
        QCOMPARE(s.load(m_path), UserStore::LoadResult::Ok);
        QVERIFY(s.group(QStringLiteral("OFICINA")));
        QVERIFY(s.group(QStringLiteral("FROTA")));
    }

    // JOAO's hash was written in makeFile with fast hashing. Logging in with full hashing must
    // rewrite it, so the reread hash equals LogSenha, carries the m and t cost fields of the full
    // setting, and still verifies SENHA1.
    void weakHashRenewedAtLogin()
    {
        ScriptedDialogService script;
        Acesso acesso;
        acesso.setArqNome(m_path);
        UserStore::setFastHashingForTests(false);
        const bool ok = acesso.login(QStringLiteral("JOAO"), QStringLiteral("SENHA1"));
        // Restored before the checks because a failing QVERIFY returns at once and would otherwise
        // leave fast hashing off for the tests after it.
        UserStore::setFastHashingForTests(true);
        QVERIFY(ok);
        UserStore s;
        QCOMPARE(s.load(m_path), UserStore::LoadResult::Ok);
        const QString hash = s.user(QStringLiteral("JOAO"))->senhaHash;
        QCOMPARE(hash, acesso.LogSenha());
        QVERIFY2(hash.contains(QStringLiteral("m=65536,t=2")), qPrintable(hash));
        QVERIFY(UserStore::verifyPassword(hash, QStringLiteral("SENHA1")));
    }
};

// Creates the application object and runs every private slot, calling init before each one.
QTEST_MAIN(TestAccess)
#include "tst_access.moc"
