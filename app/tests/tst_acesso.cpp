// The login dialog: the working year, three attempts, the other-year question and the year's
// parameters.
#include "session/testsupport/AmbientePrograma.h"
#include "platform/testsupport/ScriptedDialogService.h"
#include "app/TF_Acesso.h"
#include "platform/access/Acesso.h"
#include "session/Banco.h"
#include "session/Sessao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace zedera;
using zedera::testing::AmbientePrograma;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Read once when the tests start and used as the current year.
const int kAno = QDate::currentDate().year();

// Members are built in declaration order, and the environment must come first because the
// database's settings come from its folder.
struct Ambiente {
    AmbientePrograma amb;
    Banco banco{Banco::settingsFor(amb.pastaBanco())};
    Acesso acesso;
    // Each test gets a connected database, a fresh session titled as the program, and one user,
    // ANA with password ana123, in the access file that acesso reads.
    Ambiente()
    {
        banco.conectar();
        Sessao::reiniciar();
        Sessao::atual().definirTitulo(Sessao::tituloPrograma());
        amb.criarUsuarios({{QStringLiteral("ANA"), QStringLiteral("ana123"), QString()}}, {});
        acesso.setArqNome(amb.arquivoUsuarios());
    }
};

// Fills the login the way a user would. The year is typed key by key, so the field's own filtering
// applies, while the name and password are set directly and OK is clicked. An empty ano leaves the
// year field cleared.
void entrar(TF_Acesso &d, const QString &ano, const QString &usuario, const QString &senha)
{
    auto *exercicio = d.findChild<QLineEdit *>(QStringLiteral("t_exercicio"));
    exercicio->clear();
    QTest::keyClicks(exercicio, ano);
    d.findChild<QLineEdit *>(QStringLiteral("t_usuario"))->setText(usuario);
    d.findChild<QLineEdit *>(QStringLiteral("t_senha"))->setText(senha);
    d.findChild<QPushButton *>(QStringLiteral("b_ok"))->click();
}

} // namespace

class TstAcesso : public QObject {
    Q_OBJECT

private slots:
    void abreNoAnoAtual()
    {
        Ambiente a;
        // A year left over from earlier must be cleared by the dialog, which shows the current
        // year instead.
        Sessao::atual().exercicio = 1999;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("t_exercicio"))->text(), QString::number(kAno));
        QCOMPARE(Sessao::atual().exercicio, 0);
        // Only digits reach the year.
        auto *exercicio = d.findChild<QLineEdit *>(QStringLiteral("t_exercicio"));
        exercicio->clear();
        // Letters are dropped, so "2a0x26" becomes "2026".
        QTest::keyClicks(exercicio, QStringLiteral("2a0x26"));
        QCOMPARE(exercicio->text(), QStringLiteral("2026"));
        // The password is kept in upper case and shown as stars.
        auto *senha = d.findChild<QLineEdit *>(QStringLiteral("t_senha"));
        QTest::keyClicks(senha, QStringLiteral("abc"));
        QCOMPARE(senha->text(), QStringLiteral("ABC"));
        QCOMPARE(senha->displayText(), QStringLiteral("***"));
    }

    // Enter walks the fields like Tab; on the button it presses it.
    void enterAvanca()
    {
        Ambiente a;
        // Parameters exist for the current year, so the login can finish.
        a.amb.inserirParametros(kAno);
        ScriptedDialogService dialogos;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *exercicio = d.findChild<QLineEdit *>(QStringLiteral("t_exercicio"));
        exercicio->setFocus();
        // Return in each field moves the focus on, as Tab would.
        QTest::keyClick(exercicio, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.findChild<QLineEdit *>(QStringLiteral("t_usuario")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ana"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ana123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.findChild<QPushButton *>(QStringLiteral("b_ok")));
        // With the focus on the button, Return presses it, and the login ends accepted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Sessao::atual().usuario, QStringLiteral("ANA"));
    }

    // Two refusals and then the right password go on, and the session gets the year's values.
    void duasRecusasEDepoisEntra()
    {
        Ambiente a;
        a.amb.inserirParametros(kAno, QStringLiteral("PREFEITURA X"), QStringLiteral("CIDADE Y"));
        ScriptedDialogService dialogos;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        // The first refusal is a wrong password and the second an unknown user.
        entrar(d, QString::number(kAno), QStringLiteral("ana"), QStringLiteral("errada"));
        entrar(d, QString::number(kAno), QStringLiteral("NINGUEM"), QStringLiteral("ana123"));
        // Each refusal is counted, the dialog stays open, and the focus returns to the user field.
        QCOMPARE(d.tentativas(), 2);
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>(QStringLiteral("t_usuario")));
        // Spaces around the name are dropped and the name is compared in upper case, so " ana "
        // logs in as ANA.
        entrar(d, QString::number(kAno), QStringLiteral(" ana "), QStringLiteral("ana123"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const Sessao &s = Sessao::atual();
        QCOMPARE(s.exercicio, kAno);
        QCOMPARE(s.usuario, QStringLiteral("ANA"));
        QCOMPARE(s.empresa, QStringLiteral("PREFEITURA X"));
        QCOMPARE(s.cidade, QStringLiteral("CIDADE Y"));
        // The session also carries the year's other parameter values.
        QCOMPARE(s.contr_km, QStringLiteral("01"));
        QCOMPARE(s.resp3, QStringLiteral("JOSÉ CHEFE"));
        // The year is the current one, so no other-year question adds a box.
        QCOMPARE(dialogos.messages().size(), 2); // the component's two refusals
    }

    void tresRecusasEncerram()
    {
        // No parameters are inserted, because the login never gets that far.
        Ambiente a;
        ScriptedDialogService dialogos;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        for (int i = 0; i < 3; ++i)
            entrar(d, QString::number(kAno), QStringLiteral("ANA"), QStringLiteral("errada"));
        // The third refusal closes the dialog as rejected and leaves the session without a working
        // year.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(dialogos.lastMessage().text, QStringLiteral("Tentativas esgotadas."));
        QCOMPARE(dialogos.lastMessage().kind, Kind::Information);
        // The closing box carries the program's title as its caption.
        QCOMPARE(dialogos.lastMessage().caption, Sessao::tituloPrograma());
        QCOMPARE(Sessao::atual().exercicio, 0);
    }

    void anoComTamanhoErrado()
    {
        Ambiente a;
        ScriptedDialogService dialogos;
        // Declared before the dialog, so the error box is checked against this text when it
        // appears.
        dialogos.expectError(QStringLiteral("Exercício deve ter quatro digitos."));
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        // Three digits are refused before the credentials are checked, so no attempt is used up.
        entrar(d, QStringLiteral("226"), QStringLiteral("ANA"), QStringLiteral("ana123"));
        QCOMPARE(dialogos.texts(Kind::Error), QStringList{QStringLiteral("Exercício deve ter quatro digitos.")});
        QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>(QStringLiteral("t_exercicio")));
        QCOMPARE(d.tentativas(), 0);
        QCOMPARE(d.result(), 0);
    }

    // A cleared year is the current one.
    void anoVazioEhOAtual()
    {
        Ambiente a;
        a.amb.inserirParametros(kAno);
        ScriptedDialogService dialogos;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        entrar(d, QString(), QStringLiteral("ANA"), QStringLiteral("ana123"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Sessao::atual().exercicio, kAno);
    }

    // Another year asks first; No stays in the dialog, Yes works in that year like the current one.
    void outroAno()
    {
        Ambiente a;
        // Parameters exist only for 2019, with that year's own company name.
        a.amb.inserirParametros(2019, QStringLiteral("PREFEITURA 2019"));
        ScriptedDialogService dialogos;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        const QString pergunta = QStringLiteral("Exercício esta diferente do atual.\r\rDeseja continuar.");
        // The scripted No keeps the dialog open with focus on the year, and nobody is logged in.
        dialogos.expectQuestion(pergunta, false);
        entrar(d, QStringLiteral("2019"), QStringLiteral("ANA"), QStringLiteral("ana123"));
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>(QStringLiteral("t_exercicio")));
        QVERIFY(!a.acesso.logado());

        // Yes continues in 2019 and loads that year's parameters into the session.
        dialogos.expectQuestion(pergunta, true);
        entrar(d, QStringLiteral("2019"), QStringLiteral("ANA"), QStringLiteral("ana123"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Sessao::atual().exercicio, 2019);
        QCOMPARE(Sessao::atual().empresa, QStringLiteral("PREFEITURA 2019"));
    }

    // A year without parameters opens the parameters window; once they are saved the login ends
    // with them in the session. Leaving that window without them ends the program.
    void anoSemParametros_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("saved") << true;
        QTest::newRow("left") << false;
    }
    void anoSemParametros()
    {
        QFETCH(bool, grava);
        Ambiente a;
        ScriptedDialogService dialogos;
        TF_Acesso d(a.acesso, a.banco, Sessao::atual());
        // The parameters window's exec is intercepted. The script either writes the year's
        // parameters straight to the database or answers No to the next question, and then presses
        // b_fechar as a user would.
        dialogos.expectExec(QStringLiteral("TF_Cad_Parametros"), [&](QDialog &janela) {
            if (grava) {
                incluirParametros(a.amb.banco(), AmbientePrograma::parametrosExemplo(kAno));
            } else {
                dialogos.answerNextQuestion(false);
            }
            janela.findChild<QPushButton *>(QStringLiteral("b_fechar"))->click();
            return janela.result();
        });
        entrar(d, QString::number(kAno), QStringLiteral("ANA"), QStringLiteral("ana123"));
        // No pending exec is left, which shows that the parameters window was actually opened.
        QCOMPARE(dialogos.pendingExecs(), 0);
        if (grava) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(Sessao::atual().empresa, QStringLiteral("PREFEITURA MUNICIPAL"));
        } else {
            QCOMPARE(d.result(), int(QDialog::Rejected));
            // Leaving without parameters ends with this box and a rejected login.
            QCOMPARE(dialogos.lastMessage().text, QStringLiteral("O sistema será encerrado."));
        }
    }
};

// QTEST_MAIN builds the application object that the widget tests need and runs each private slot
// as a test.
QTEST_MAIN(TstAcesso)
#include "tst_acesso.moc"
