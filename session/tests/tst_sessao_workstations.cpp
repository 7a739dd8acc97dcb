// A workstation whose program was killed while its user was logged in: the user's line in the
// connected users stays behind, and the next login of that user must neither be locked out by it
// nor let a second live program of the same user in. Each "workstation" here is a process of its own,
// killed for real, on the embedded engine and on the Firebird server at 127.0.0.1.
#include "schema/testsupport/FirebirdServer.h"
#include "schema/testsupport/TestDatabase.h"
#include "session/RegistroSessao.h"
#include "session/testsupport/AmbientePrograma.h"
#include "session/Banco.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <thread>

using namespace zedera;

namespace {

const char *kBanco = "ZEDERA_TST_ESTACAO_BANCO";
const char *kConta = "ZEDERA_TST_ESTACAO_CONTA";
const char *kSenha = "ZEDERA_TST_ESTACAO_SENHA";

// The other workstation's program: logs ANA in, says so, and runs until it is killed.
[[noreturn]] void outraEstacao()
{
    ConnectionSettings s;
    s.databaseName = QString::fromLocal8Bit(qgetenv(kBanco));
    s.user = QString::fromLocal8Bit(qgetenv(kConta));
    s.password = QString::fromLocal8Bit(qgetenv(kSenha));
    Connection conexao(QStringLiteral("outra_estacao"), s);
    conexao.open();
    RegistroSessao r(conexao);
    if (r.registrar(QStringLiteral("ANA"), false, QString()) != RegistroSessao::Resultado::Registrado)
        std::exit(3);
    std::fputs("registrado\n", stdout);
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

} // namespace

class TstSessaoWorkstations : public QObject {
    Q_OBJECT
private:
    testing::FirebirdServer m_server;

    // Starts the other workstation's program on the database and waits until it has logged in.
    static QString iniciar(QProcess &outro, const ConnectionSettings &s)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kBanco), s.databaseName);
        env.insert(QString::fromLatin1(kConta), s.user);
        env.insert(QString::fromLatin1(kSenha), s.password);
        outro.setProcessEnvironment(env);
        outro.start(QCoreApplication::applicationFilePath(), {});
        if (!outro.waitForStarted(10000))
            return outro.errorString();
        if (!outro.waitForReadyRead(30000) || !outro.readAllStandardOutput().contains("registrado"))
            return QStringLiteral("the other workstation did not log in: ") +
                   QString::fromLocal8Bit(outro.readAllStandardError());
        return {};
    }

private slots:
    void programaMortoNaoTrancaOUsuario_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::newRow("embedded engine") << false;
        QTest::newRow("database server") << true;
    }
    void programaMortoNaoTrancaOUsuario()
    {
        QFETCH(bool, servidor);
        testing::AmbientePrograma amb;
        ConnectionSettings s = Banco::settingsFor(amb.pastaBanco());
        if (servidor) {
            const QString why = m_server.start();
            QVERIFY2(why.isEmpty(), qPrintable(why));
            s = m_server.newDatabase(QStringLiteral("contabil.gdb"));
        }

        QProcess outro;
        const QString why = iniciar(outro, s);
        QVERIFY2(why.isEmpty(), qPrintable(why));

        // The embedded engine gives a database file to one program at a time, so there the
        // question "is the other one still running" cannot arise while it runs.
        std::unique_ptr<Connection> aqui;
        if (servidor) {
            aqui = testing::TestDatabase::connect(s);
            RegistroSessao enquantoVive(*aqui);
            QCOMPARE(enquantoVive.registrar(QStringLiteral("ANA"), false, QString()),
                     RegistroSessao::Resultado::JaAtivo);
        }

        ::kill(pid_t(outro.processId()), SIGKILL);
        QVERIFY(outro.waitForFinished(10000));
        if (!aqui)
            aqui = testing::TestDatabase::connect(s);

        RegistroSessao r(*aqui);
        QCOMPARE(r.registrar(QStringLiteral("ANA"), false, QString()), RegistroSessao::Resultado::Registrado);
        Query log(*aqui, QStringLiteral("select usuario || '|' || evento from acessos order by seq"));
        log.exec();
        QStringList linhas;
        while (log.next())
            linhas << log.value(0).toString();
        QCOMPARE(linhas, (QStringList{QStringLiteral("ANA|ENTRADA"), QStringLiteral("ANA|SAIDA"),
                                      QStringLiteral("ANA|ENTRADA")}));
        Query ativos(*aqui, QStringLiteral("select count(*) from ativos"));
        QCOMPARE(scalarInteger(ativos.exec()).value_or(-1), 1);
        r.encerrar();
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty(kBanco)) {
        QCoreApplication app(argc, argv);
        outraEstacao();
    }
    QCoreApplication app(argc, argv);
    TstSessaoWorkstations t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sessao_workstations.moc"
