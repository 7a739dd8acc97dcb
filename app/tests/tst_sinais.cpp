// Termination signals: SIGTERM, SIGINT and SIGHUP end the session as Sair does (exit line in
// acessos, the user's line in ativos removed, disconnected) and the program with them, without a
// question. Proven on a real process: this test program started again as a running session on
// a fresh embedded database, then sent the signal.
#include "session/testsupport/AmbientePrograma.h"
#include "app/shell/TF_Principal.h"
#include "app/shell/TerminationSignals.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "schema/testsupport/TestDatabase.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace zedera;
using zedera::testing::AmbientePrograma;
using zedera::testing::ScriptedDialogService;
using zedera::testing::TestDatabase;

namespace {

const int kAno = QDate::currentDate().year();
const char *const kSessao = "--sessao";

// Scripts the splash and ANA's login.
void scriptInicio(ScriptedDialogService &d)
{
    d.expectExec(QStringLiteral("TF_Abertura"), [](QDialog &) { return int(QDialog::Accepted); });
    d.expectExec(QStringLiteral("TF_Acesso"), [](QDialog &login) {
        login.findChild<QLineEdit *>(QStringLiteral("t_usuario"))->setText(QStringLiteral("ANA"));
        login.findChild<QLineEdit *>(QStringLiteral("t_senha"))->setText(QStringLiteral("ana123"));
        login.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
        return login.result();
    });
}

// A workstation's folders with this year's parameters and the clerk ANA. The test's own
// connection is closed when this returns: the embedded engine of another process needs the
// database file to itself.
struct Estacao {
    QString pasta;
    QString pastaUsuario;
    QString pastaBanco;

    static Estacao preparar()
    {
        AmbientePrograma amb;
        amb.escreverConfigCompleta();
        amb.inserirParametros(kAno);
        amb.criarUsuarios({{QStringLiteral("ANA"), QStringLiteral("ana123"), QStringLiteral("BALCAO")}},
                         {AccessGroup{QStringLiteral("BALCAO"), {{QStringLiteral("men_param"), 1}}}});
        return {amb.pasta(), amb.pastaUsuario(), amb.pastaBanco()};
    }

    // Rows as "v1|v2|...", through a connection opened for the question and closed after it.
    QStringList linhas(const QString &select) const
    {
        const auto conexao = TestDatabase::connect(Banco::settingsFor(pastaBanco));
        Query q(*conexao, select);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.raw().record().count(); ++i)
                valores << q.value(i).toString().trimmed();
            out << valores.join(u'|');
        }
        return out;
    }
};

// The program's run in a process of its own (this executable started with kSessao): the real
// start with scripted boxes, "pronto" on stdout once the main window runs its loop, and after the
// run every box shown after the login, one line each, so that the test sees any question.
int sessao(const QString &pasta, const QString &pastaUsuario)
{
    UserStore::setFastHashingForTests(true);
    Sessao::reiniciar();
    int codigo = 0;
    {
        ScriptedDialogService d;
        scriptInicio(d);
        TF_Principal w(PastasPrograma(pasta, pastaUsuario));
        QTimer pronto;
        QObject::connect(&pronto, &QTimer::timeout, [&] {
            if (w.isVisible() && !w.encerrada()) {
                pronto.stop();
                std::printf("pronto\n");
                std::fflush(stdout);
            }
        });
        pronto.start(10);
        codigo = w.executar();
        for (const auto &m : d.messages().mid(2))
            std::printf("caixa %s: %s\n", qPrintable(ScriptedDialogService::kindName(m.kind)), qPrintable(m.text));
        for (const QString &u : d.takeUnexpected())
            std::printf("fora do roteiro: %s\n", qPrintable(u));
    }
    std::fflush(stdout);
    return codigo;
}

} // namespace

class TstSinais : public QObject {
    Q_OBJECT

private slots:
    void sinalEncerraASessao_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void sinalEncerraASessao()
    {
        QFETCH(int, sinal);
        const Estacao e = Estacao::preparar();
        QProcess programa;
        programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programa.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kSessao), e.pasta, e.pastaUsuario});
        QVERIFY2(programa.waitForStarted(10000), qPrintable(programa.errorString()));
        QByteArray saida;
        while (!saida.contains("pronto\n") && programa.state() == QProcess::Running) {
            programa.waitForReadyRead(30000);
            saida += programa.readAllStandardOutput();
        }
        QVERIFY2(saida.contains("pronto\n"), saida.constData());

        QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
        if (!programa.waitForFinished(30000)) {
            programa.kill();
            programa.waitForFinished();
            QFAIL("the program kept running after the signal");
        }
        saida += programa.readAllStandardOutput();
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 128 + sinal);
        // No box after the login: in particular no question about leaving.
        QCOMPARE(QString::fromUtf8(saida), QStringLiteral("pronto\n"));
        QVERIFY(e.linhas(QStringLiteral("select usuario from ativos")).isEmpty());
        QCOMPARE(e.linhas(QStringLiteral("select seq, usuario, evento from acessos order by seq")),
                 (QStringList{QStringLiteral("1|ANA|ENTRADA"), QStringLiteral("2|ANA|SAIDA")}));
    }

    // In one process: a signal that arrives while a window of the menu runs its own modal loop
    // ends that loop and the main one, ends the session without a question, and the handlers the
    // engine had installed are back once the main window goes.
    void sinalDuranteUmaJanelaModal()
    {
        UserStore::setFastHashingForTests(true);
        Sessao::reiniciar();
        AmbientePrograma amb;
        amb.escreverConfigCompleta();
        amb.inserirParametros(kAno);
        amb.criarUsuarios({{QStringLiteral("ANA"), QStringLiteral("ana123"), QStringLiteral("BALCAO")}},
                         {AccessGroup{QStringLiteral("BALCAO"), {{QStringLiteral("men_param"), 1}}}});
        struct sigaction antes {};
        sigaction(SIGTERM, nullptr, &antes);

        int codigo = 0;
        bool janelaAberta = false;
        bool nossoTratador = false;
        {
            ScriptedDialogService d;
            scriptInicio(d);
            TF_Principal w(amb.pastas());
            d.expectExec(QStringLiteral("TF_Cad_Parametros"), [&](QDialog &janela) {
                janelaAberta = true;
                // Raised only to our handler: the engine's would leave this test program stuck.
                struct sigaction instalado {};
                sigaction(SIGTERM, nullptr, &instalado);
                nossoTratador = instalado.sa_handler == &TerminationSignals::handler;
                if (!nossoTratador)
                    return int(QDialog::Rejected);
                QTimer::singleShot(0, [] { std::raise(SIGTERM); });
                return janela.exec();
            });
            // The menu item is chosen once the main window runs its loop.
            QTimer menu;
            connect(&menu, &QTimer::timeout, &w, [&] {
                if (w.isVisible()) {
                    menu.stop();
                    w.abrirItem(QStringLiteral("men_param"));
                }
            });
            menu.start(10);
            // Should the signal not end the run, the test fails rather than waits.
            QTimer guarda;
            guarda.setSingleShot(true);
            connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
            guarda.start(20000);
            codigo = w.executar();
            QVERIFY(janelaAberta);
            QVERIFY2(nossoTratador, "the main window did not install its handlers once connected");
            QCOMPARE(w.sinalRecebido(), int(SIGTERM));
            QVERIFY(w.encerrada());
            QVERIFY(!w.banco()->conectado());
            QCOMPARE(d.messages().size(), 3); // splash, login and the window: no question
        }
        QCOMPARE(codigo, 128 + SIGTERM);
        QVERIFY(amb.linhas(QStringLiteral("select usuario from ativos")).isEmpty());
        QCOMPARE(amb.linhas(QStringLiteral("select usuario, evento from acessos order by seq")),
                 (QStringList{QStringLiteral("ANA|ENTRADA"), QStringLiteral("ANA|SAIDA")}));
        struct sigaction depois {};
        sigaction(SIGTERM, nullptr, &depois);
        QVERIFY(depois.sa_handler == antes.sa_handler);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kSessao) == 0)
        return sessao(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TstSinais test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sinais.moc"
