// Start-up configuration: the selector argument, the INI files, where they live, and connecting
// the database from them (asking for the values when they are missing).
#include "session/testsupport/AmbientePrograma.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "app/TF_Config.h"
#include "session/ConectarBanco.h"
#include "session/Configuracao.h"
#include "session/MsgAviso.h"
#include "session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zedera;
using zedera::testing::AmbientePrograma;
using zedera::testing::ScriptedDialogService;

namespace {

// Returns an empty string when the file cannot be opened, so a comparison against expected text
// fails instead of stopping the run. The bytes are decoded as UTF-8, which matches how
// escreverArquivo writes them.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Truncate makes each call replace the whole file. Because this is a void helper, a failing
// QVERIFY only returns from the helper, and the calling test carries on.
void escreverArquivo(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// Fills the configuration dialog and presses Ok, as the user would.
ScriptedDialogService::ExecHandler preencherConfig(const QStringList &valores)
{
    // The values are captured by copy because the handler runs only when the scripted service
    // execs the dialog. valores.value(i) yields an empty string past the end of the list, so a
    // shorter list leaves the later fields blank. A renamed field makes findChild return null,
    // which this code would dereference.
    return [valores](QDialog &d) {
        // The fields are filled in a fixed order: the database path, the server, the backup path,
        // then the mapped path. Entry i of valores goes into field nomes[i].
        const QStringList nomes = {QStringLiteral("t_caminho_bd"), QStringLiteral("t_ip"),
                                   QStringLiteral("t_caminho_bk"), QStringLiteral("t_caminho_map")};
        for (int i = 0; i < nomes.size(); ++i)
            d.findChild<QLineEdit *>(nomes[i])->setText(valores.value(i));
        // Pressing Ok lets the dialog's own validation decide whether it accepts. Returning
        // result() means a refused validation is reported as Rejected.
        d.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
        return d.result();
    };
}

} // namespace

class TstConfiguracao : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh current session, so a selector set by one test, such as
    // s.config = 3, does not carry into the next.
    void init() { Sessao::reiniciar(); }

    // Each row gives the argument list, the expected selector and whether it parses. Only a lone
    // argument is read: two arguments fall back to 0 and still count as valid. The value 3 parses
    // even though no file name matches it.
    void seletor_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("config");
        QTest::addColumn<bool>("valido");
        QTest::newRow("none") << QStringList() << 0 << true;
        QTest::newRow("one") << QStringList{QStringLiteral("1")} << 1 << true;
        QTest::newRow("two") << QStringList{QStringLiteral("2")} << 2 << true;
        QTest::newRow("outside the files") << QStringList{QStringLiteral("3")} << 3 << true;
        QTest::newRow("two arguments count as none")
            << QStringList{QStringLiteral("1"), QStringLiteral("2")} << 0 << true;
        // A non-numeric argument, or a number followed by text such as "1x", leaves config at 0
        // and marks the selector invalid.
        QTest::newRow("not a number") << QStringList{QStringLiteral("abc")} << 0 << false;
        QTest::newRow("number with text") << QStringList{QStringLiteral("1x")} << 0 << false;
    }
    void seletor()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, config);
        QFETCH(bool, valido);
        const SeletorConfiguracao s = lerSeletor(argumentos);
        QCOMPARE(s.valido(), valido);
        QCOMPARE(s.config, config);
        // For an invalid selector, the error text must quote the argument that caused it. With a
        // single argument, first() is that argument.
        if (!valido)
            QVERIFY(s.erro.contains(argumentos.first()));
    }

    // Selector 0 gives the unnumbered file, and 1 and 2 append their digit. Any other value,
    // negatives included, gives an empty name, which the connection tests below treat as having no
    // file.
    void nomesDosArquivos()
    {
        QCOMPARE(nomeArquivoConfiguracao(0), QStringLiteral("config_vkl.ini"));
        QCOMPARE(nomeArquivoConfiguracao(1), QStringLiteral("config_vkl1.ini"));
        QCOMPARE(nomeArquivoConfiguracao(2), QStringLiteral("config_vkl2.ini"));
        QVERIFY(nomeArquivoConfiguracao(3).isEmpty());
        QVERIFY(nomeArquivoConfiguracao(-1).isEmpty());
    }

    // Windows folders keep their backslashes (a trailing one included), keys match in any case,
    // and writing changes only the keys written.
    void arquivoIniLidoEGravadoComoEsta()
    {
        // The file uses CRLF line endings and starts with a comment. An earlier section holds the
        // same key, so lookups must stay inside the section asked for. The trailing backslashes
        // must survive reading as literal characters.
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("config_vkl.ini"));
        escreverArquivo(caminho, QStringLiteral("; configuração da estação\r\n[OUTRO]\r\nCAMINHO_BD=nao\r\n"
                                                "[vkl]\r\ncaminho_bd = 192.168.0.1:c:\\banco\\\r\n"
                                                "IP=\\\\servidor\\dados\\\r\nEXTRA=mantido\r\n"));
        ArquivoIni ini(caminho);
        // Section and key are asked for in upper case while the file has [vkl] and caminho_bd. The
        // spaces around = are not part of the value.
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("CAMINHO_BD")),
                 QStringLiteral("192.168.0.1:c:\\banco\\"));
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("IP")), QStringLiteral("\\\\servidor\\dados\\"));
        // contem reports whether a key exists in the section at all.
        QVERIFY(!ini.contem(QStringLiteral("VKL"), QStringLiteral("CAMINHO_BK")));

        // IP already exists and is replaced in place. CAMINHO_BK is new, so it is appended at the
        // end of the [vkl] section, after EXTRA.
        QVERIFY(ini.gravar(QStringLiteral("VKL"), {{QStringLiteral("IP"), QStringLiteral("10.0.0.5")},
                                                   {QStringLiteral("CAMINHO_BK"), QStringLiteral("d:\\bk\\")}}));
        // Line endings come back as LF. Everything not written keeps its text, including the
        // comment, the other section, the lower-case key with its spaces, and EXTRA.
        QCOMPARE(lerArquivo(caminho), QStringLiteral("; configuração da estação\n[OUTRO]\nCAMINHO_BD=nao\n"
                                                     "[vkl]\ncaminho_bd = 192.168.0.1:c:\\banco\\\n"
                                                     "IP=10.0.0.5\nEXTRA=mantido\nCAMINHO_BK=d:\\bk\\\n"));
    }

    // An installed program cannot write its own folder: the file goes to the user's folder.
    void pastaDoProgramaSemEscrita()
    {
        QTemporaryDir dir;
        const QString usuario = dir.filePath(QStringLiteral("usuario"));
        // The program folder does not exist, so it cannot be written. destino falls back to the
        // user folder and creates that folder, as the next check shows.
        const PastasPrograma pastas(dir.filePath(QStringLiteral("nao-existe")), usuario);
        QCOMPARE(pastas.destino(QStringLiteral("config_vkl.ini")), usuario + QStringLiteral("/config_vkl.ini"));
        QVERIFY(QDir(usuario).exists());
        // When the program folder is writable it wins, whatever the file name.
        const PastasPrograma gravavel(dir.path(), usuario);
        QCOMPARE(gravavel.destino(QStringLiteral("RDusers.RDA")), dir.filePath(QStringLiteral("RDusers.RDA")));
    }

    // Installed in the system's folders the program keeps each user's files in that user's own
    // folder, even for root, who could write the system's; a program run from where it was built
    // keeps them beside it.
    void pastaDoSistema_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<bool>("doSistema");
        // The folders count as system folders with or without a trailing slash. The last row shows
        // the match is made on whole path components, since /usrdata only shares its first letters
        // with /usr.
        QTest::newRow("package") << u"/usr/bin"_qs << true;
        QTest::newRow("local install") << u"/usr/local/bin/"_qs << true;
        QTest::newRow("bin") << u"/bin"_qs << true;
        QTest::newRow("build folder") << u"/home/ana/zedera/build/bin"_qs << false;
        QTest::newRow("name starting like usr") << u"/usrdata/zedera"_qs << false;
    }

    void pastaDoSistema()
    {
        QFETCH(QString, pasta);
        QFETCH(bool, doSistema);
        // pastaDoSistema is static, so the answer depends only on the path passed in.
        QCOMPARE(PastasPrograma::pastaDoSistema(pasta), doSistema);
    }

    // A file already present is used where it is, the program's folder first.
    void arquivoNaPastaDoProgramaTemPrecedencia()
    {
        QTemporaryDir dir;
        const QString programa = dir.filePath(QStringLiteral("programa"));
        const QString usuario = dir.filePath(QStringLiteral("usuario"));
        // Both folders exist from the start, so only the presence of the file changes between the
        // checks.
        QDir().mkpath(programa);
        QDir().mkpath(usuario);
        // With the file only in the user folder, localizar returns that one. Once the program
        // folder has its own copy, that copy is returned instead. A file found in neither folder
        // gives an empty path, not a destination to write to.
        escreverArquivo(usuario + QStringLiteral("/config_vkl.ini"), QStringLiteral("[VKL]\nCAMINHO_BD=/u/\n"));
        const PastasPrograma pastas(programa, usuario);
        QCOMPARE(pastas.localizar(QStringLiteral("config_vkl.ini")), usuario + QStringLiteral("/config_vkl.ini"));
        escreverArquivo(programa + QStringLiteral("/config_vkl.ini"), QStringLiteral("[VKL]\nCAMINHO_BD=/p/\n"));
        QCOMPARE(pastas.localizar(QStringLiteral("config_vkl.ini")), programa + QStringLiteral("/config_vkl.ini"));
        QVERIFY(pastas.localizar(QStringLiteral("config_vkl2.ini")).isEmpty());
    }

    // Selector 1 with its file complete: that file is read and the dialog never opens.
    void arquivoSelecionadoConecta()
    {
        AmbientePrograma amb;
        // File 0 points at a missing folder. A successful connection therefore proves that file 1,
        // chosen by the selector, was the one read.
        amb.escreverConfig(0, {QStringLiteral("CAMINHO_BD=/nao/existe/")});
        amb.escreverConfigCompleta(1);
        // No exec is scripted, so the empty message list afterwards shows that neither the dialog
        // nor any message box appeared.
        ScriptedDialogService dialogos;
        Sessao &s = Sessao::atual();
        s.config = 1;
        // TF_Config::pedir is the function ConectarBanco uses to ask for values; the tests below
        // show it is called when the selected file is missing.
        auto banco = ConectarBanco(s, amb.pastas(), &TF_Config::pedir);
        QVERIFY(banco);
        QVERIFY(banco->conectado());
        QCOMPARE(s.caminho_bd, amb.pastaBanco());
        QCOMPARE(s.ip, QStringLiteral("127.0.0.1"));
        QVERIFY(dialogos.messages().isEmpty());
    }

    // A file with only the database folder connects; the backup values stay empty.
    void somenteCaminhoDoBanco()
    {
        AmbientePrograma amb;
        // Only CAMINHO_BD is written, into file 0, which is the selector a reset session uses.
        amb.escreverConfig(0, {QStringLiteral("CAMINHO_BD=") + amb.pastaBanco()});
        ScriptedDialogService dialogos;
        Sessao &s = Sessao::atual();
        auto banco = ConectarBanco(s, amb.pastas(), &TF_Config::pedir);
        QVERIFY(banco);
        QVERIFY(s.ip.isEmpty());
        QVERIFY(s.caminho_bk.isEmpty());
        QVERIFY(s.caminho_map.isEmpty());
    }

    // No file: the dialog asks, its values are used and written to the selected file.
    void semArquivoPerguntaEGrava()
    {
        AmbientePrograma amb;
        ScriptedDialogService dialogos;
        // The scripted service answers the TF_Config exec by filling all four fields and pressing
        // Ok.
        dialogos.expectExec(QStringLiteral("TF_Config"),
                            preencherConfig({amb.pastaBanco(), QStringLiteral("srv"), QStringLiteral("/bk/"),
                                             QStringLiteral("/map/")}));
        Sessao &s = Sessao::atual();
        auto banco = ConectarBanco(s, amb.pastas(), &TF_Config::pedir);
        QVERIFY(banco);
        // With no file anywhere, the answers are written into the program folder under selector
        // 0's file name.
        const ArquivoIni ini(QDir(amb.pasta()).filePath(QStringLiteral("config_vkl.ini")));
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("CAMINHO_BD")), amb.pastaBanco());
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("IP")), QStringLiteral("srv"));
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("CAMINHO_BK")), QStringLiteral("/bk/"));
        QCOMPARE(ini.ler(QStringLiteral("VKL"), QStringLiteral("CAMINHO_MAP")), QStringLiteral("/map/"));
    }

    // Selector 3 names no file: the dialog always opens and nothing is written anywhere.
    void seletorForaDosArquivosNaoGrava()
    {
        AmbientePrograma amb;
        ScriptedDialogService dialogos;
        dialogos.expectExec(QStringLiteral("TF_Config"),
                            preencherConfig({amb.pastaBanco(), QStringLiteral("srv"), QStringLiteral("/bk/"),
                                             QStringLiteral("/map/")}));
        Sessao &s = Sessao::atual();
        // Selector 3 maps to an empty file name, so there is nothing to find and nowhere to write.
        s.config = 3;
        QVERIFY(ConectarBanco(s, amb.pastas(), &TF_Config::pedir));
        QVERIFY(QDir(amb.pasta()).entryList(QDir::Files).isEmpty());
        // The user folder may not have been created. Either state passes as long as it holds no
        // files.
        QVERIFY(!QDir(amb.pastaUsuario()).exists() || QDir(amb.pastaUsuario()).entryList(QDir::Files).isEmpty());
    }

    // Cancelled: the file is written as it stands and there is no connection, silently (the
    // caller says the connection failed).
    void dialogoCanceladoNaoConecta()
    {
        AmbientePrograma amb;
        ScriptedDialogService dialogos;
        // The handler rejects without filling any field.
        dialogos.expectExec(QStringLiteral("TF_Config"), [](QDialog &) { return int(QDialog::Rejected); });
        Sessao &s = Sessao::atual();
        QVERIFY(!ConectarBanco(s, amb.pastas(), &TF_Config::pedir));
        // The one recorded entry is the dialog's exec. No error box follows it.
        QCOMPARE(dialogos.messages().size(), 1); // the window only
        // The file is still written even though the dialog was cancelled.
        QVERIFY(QFile::exists(QDir(amb.pasta()).filePath(QStringLiteral("config_vkl.ini"))));
    }

    // A folder without the database: the server's own text below the program's sentence.
    void bancoInexistenteMostraOErro()
    {
        AmbientePrograma amb;
        // The subfolder exists but holds no database, so the failure comes from the server opening
        // it, not from a missing path.
        const QString outra = amb.pastaBanco() + QStringLiteral("vazia/");
        QDir().mkpath(outra);
        amb.escreverConfig(0, {QStringLiteral("CAMINHO_BD=") + outra});
        ScriptedDialogService dialogos;
        // The server's wording is not known in advance, so any error box is accepted here.
        dialogos.expectAnyError(); // the server's text is checked below
        Sessao &s = Sessao::atual();
        QVERIFY(!ConectarBanco(s, amb.pastas(), &TF_Config::pedir));
        const auto m = dialogos.lastMessage();
        QCOMPARE(m.kind, ScriptedDialogService::Kind::Error);
        QCOMPARE(m.caption, QStringLiteral("Atenção"));
        const QString prefixo = QStringLiteral("Não foi possível abrir o Banco de Dados, conforme erro abaixo.\r\r");
        // The message must go beyond the prefix, meaning some server text follows, but that text
        // is not fixed.
        QVERIFY2(m.text.startsWith(prefixo) && m.text.size() > prefixo.size(), qPrintable(m.text));
    }

    // The warning box: the detail, when there is one, below a blank line.
    void msgAviso()
    {
        ScriptedDialogService dialogos;
        // The detail is joined below the sentence with \r\r. The second call, without a detail,
        // shows the sentence alone.
        MsgAviso(QStringLiteral("Erro ao abrir a tabela de parâmetros!"), QStringLiteral("texto do servidor"));
        MsgAviso(QStringLiteral("Só o texto."));
        QCOMPARE(dialogos.texts(ScriptedDialogService::Kind::Warning),
                 (QStringList{QStringLiteral("Erro ao abrir a tabela de parâmetros!\r\rtexto do servidor"),
                              QStringLiteral("Só o texto.")}));
        QCOMPARE(dialogos.lastMessage().caption, QStringLiteral("Atenção"));
    }

    // The four fields are required in order; the first empty one is named and takes the focus.
    void configExigeOsQuatroCampos_data()
    {
        QTest::addColumn<int>("vazio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("database") << 0 << QStringLiteral("O caminho do Banco de Dados deve ser informado.");
        QTest::newRow("server") << 1 << QStringLiteral("O IP ou Nome do Servidor do Banco de Dados deve ser informado.");
        QTest::newRow("backup") << 2 << QStringLiteral("O caminho do Banco de Dados para backup deve ser informado.");
        QTest::newRow("mapped") << 3
                                << QStringLiteral("O caminho mapeado do Banco de Dados para backup deve ser informado.");
    }
    void configExigeOsQuatroCampos()
    {
        QFETCH(int, vazio);
        QFETCH(QString, mensagem);
        ScriptedDialogService dialogos;
        // A local Sessao is used, so the window can only change s. The final check shows that
        // nothing is stored when validation fails.
        Sessao s;
        TF_Config janela(s);
        const QStringList nomes = {QStringLiteral("t_caminho_bd"), QStringLiteral("t_ip"),
                                   QStringLiteral("t_caminho_bk"), QStringLiteral("t_caminho_map")};
        for (int i = 0; i < nomes.size(); ++i)
            janela.findChild<QLineEdit *>(nomes[i])->setText(i == vazio ? QStringLiteral("  ") : QStringLiteral("x"));
        janela.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
        QCOMPARE(dialogos.texts(ScriptedDialogService::Kind::Warning), QStringList{mensagem});
        QCOMPARE(dialogos.lastMessage().caption, QStringLiteral("Atenção"));
        // Besides the warning, the empty field must end up holding the focus, and the dialog must
        // not accept.
        QCOMPARE(janela.focusWidget(), janela.findChild<QLineEdit *>(nomes[vazio]));
        QCOMPARE(janela.result(), int(QDialog::Rejected));
        QVERIFY(s.caminho_bd.isEmpty());
    }
};

// QTEST_MAIN supplies main, creating the application the widgets need. It runs each private slot
// in turn, with init before each one.
QTEST_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
