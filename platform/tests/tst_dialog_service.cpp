/*
 * Exercises DialogService, the process-wide entry point for message boxes, questions and modal
 * dialogs. ScriptedDialogService installs itself as the instance while it lives and restores the
 * previous one when destroyed, even when nested. It records every box in order and answers
 * questions and exec calls from expectations queued beforehand, consumed one per call. An
 * unannounced, mismatched or leftover expectation logs a warning and is listed as unexpected. Such
 * items fail the test when the double goes away unless taken with takeUnexpected. The real boxes
 * are checked last through a timer that presses a key on the open box.
 */
#include "platform/dialogs/DialogService.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QDialog>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using zedera::DialogService;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;
using Icon = ScriptedDialogService::Icon;

class TestDialogService : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. The default caption applies wherever a call passes no
    // caption.
    void init() { DialogService::setDefaultCaption(QStringLiteral("Administração de Zedera")); }

    void recordsBoxesInOrderWithTheirCaptions()
    {
        ScriptedDialogService boxes;
        // Constructing the double makes it the instance. Calls below go through instance() to
        // reach it.
        QCOMPARE(&DialogService::instance(), &boxes);
        DialogService::instance().information(QStringLiteral("Nome deve ser informado"));
        DialogService::instance().warning(QStringLiteral("Atenção"), QStringLiteral("Aviso"));
        boxes.expectError(QStringLiteral("Falha"));
        // An explicitly empty caption, kept as empty rather than replaced by the default.
        DialogService::instance().error(QStringLiteral("Falha"), QStringLiteral(""));
        boxes.expectQuestion(QStringLiteral("Confirma a gravação?"), true);
        // The scripted answer wins over defaultYes: true is returned although false is
        // preselected.
        QVERIFY(DialogService::instance().question(QStringLiteral("Confirma a gravação?"), false));
        boxes.expectQuestion(QStringLiteral("A leitura atual mudou. Corrigir?"), false);
        QVERIFY(!DialogService::instance().informationQuestion(QStringLiteral("A leitura atual mudou. Corrigir?"),
                                                               true, QStringLiteral("Aviso")));

        const auto &m = boxes.messages();
        QCOMPARE(m.size(), 5);
        QCOMPARE(m[0].kind, Kind::Information);
        QCOMPARE(m[0].icon, Icon::Information);
        QCOMPARE(m[0].caption, QStringLiteral("Administração de Zedera"));
        QCOMPARE(m[1].kind, Kind::Warning);
        QCOMPARE(m[1].icon, Icon::Warning);
        QCOMPARE(m[1].caption, QStringLiteral("Aviso"));
        QCOMPARE(m[2].icon, Icon::Error);
        QCOMPARE(m[2].caption, QString()); // an explicitly empty caption stays empty
        QCOMPARE(m[3].kind, Kind::Question);
        QCOMPARE(m[3].icon, Icon::Question);
        QCOMPARE(m[3].defaultYes, false);
        QCOMPARE(m[3].answer, true);
        // The question under the information icon is still a question, answered from the script.
        QCOMPARE(m[4].kind, Kind::Question);
        QCOMPARE(m[4].icon, Icon::Information);
        QCOMPARE(m[4].defaultYes, true);
        QCOMPARE(m[4].caption, QStringLiteral("Aviso"));
        QCOMPARE(boxes.lastMessage().answer, false);
        // texts filters the recorded boxes by kind.
        QCOMPARE(boxes.texts(Kind::Information), QStringList{QStringLiteral("Nome deve ser informado")});
        QVERIFY(boxes.unexpected().isEmpty());
    }

    // An error box is a fault unless the test announced it: unannounced or with another text, it
    // is listed like an unforeseen question; an announced one that never shows is left over.
    void errorBoxesMustBeAnnounced()
    {
        ScriptedDialogService boxes;
        boxes.expectError(QStringLiteral("Arquivo danificado"));
        // Matches any error text. Here it consumes the lock-conflict box.
        boxes.expectAnyError();
        boxes.expectError(QStringLiteral("Sem conexão"));
        DialogService::instance().error(QStringLiteral("Arquivo danificado"));
        DialogService::instance().error(QStringLiteral("lock conflict on no wait transaction"));
        QVERIFY(boxes.unexpected().isEmpty());
        QTest::ignoreMessage(QtWarningMsg,
                             "error box \"Disco cheio\" shown where \"Sem conexão\" was expected");
        QTest::ignoreMessage(QtWarningMsg, "unexpected error box: \"De novo\"");
        // A mismatch still consumes the expectation, which is why pendingErrors ends at 0. The box
        // is recorded and listed as unexpected.
        DialogService::instance().error(QStringLiteral("Disco cheio"));
        DialogService::instance().error(QStringLiteral("De novo"));
        // All four error boxes are recorded, matched or not.
        QCOMPARE(boxes.texts(Kind::Error).size(), 4);
        QCOMPARE(boxes.pendingErrors(), 0);
        // Taking the list clears it, so this test passes though two faults occurred.
        const QStringList unexpected = boxes.takeUnexpected();
        QCOMPARE(unexpected.size(), 2);
        QVERIFY(unexpected.at(1).contains(QStringLiteral("De novo")));
    }

    void unannouncedErrorFailsTheTest()
    {
        // The failure is reported when the double is destroyed at the end of scope. QEXPECT_FAIL
        // with Continue turns that into an expected failure.
        QEXPECT_FAIL("", "the double reports the error box nobody announced", Continue);
        QTest::ignoreMessage(QtWarningMsg, "unexpected error box: \"Falha inesperada\"");
        ScriptedDialogService boxes;
        DialogService::instance().error(QStringLiteral("Falha inesperada"));
    }

    void announcedErrorNeverShownFailsTheTest()
    {
        // An announced error that never shows is reported at destruction.
        QEXPECT_FAIL("", "the double reports the error that never came", Continue);
        ScriptedDialogService boxes;
        boxes.expectError(QStringLiteral("Nunca mostrada"));
    }

    void unforeseenQuestionsAreAnsweredNoAndListed()
    {
        ScriptedDialogService boxes;
        boxes.expectQuestion(QStringLiteral("Confirma a exclusão?"), true);
        QTest::ignoreMessage(QtWarningMsg,
                             "question \"Confirma a inclusão?\" asked where \"Confirma a exclusão?\" was expected");
        QTest::ignoreMessage(QtWarningMsg, "unexpected question: \"De novo?\"");
        // Unforeseen questions answer No even when Yes is preselected, so an unscripted
        // confirmation never goes ahead.
        QVERIFY(!boxes.question(QStringLiteral("Confirma a inclusão?"), true));
        QVERIFY(!boxes.question(QStringLiteral("De novo?"), true));
        QCOMPARE(boxes.pendingQuestions(), 0);
        const QStringList unexpected = boxes.takeUnexpected();
        QCOMPARE(unexpected.size(), 2);
        QVERIFY(unexpected.at(0).contains(QStringLiteral("Confirma a inclusão?")));
    }

    void leftoverScriptFailsTheTest()
    {
        // A queued answer never asked for is a leftover reported at destruction.
        QEXPECT_FAIL("", "the double reports the answer nobody asked for", Continue);
        ScriptedDialogService boxes;
        boxes.expectQuestion(QStringLiteral("Nunca perguntada"), true);
    }

    void execRunsTheHandlerOnTheRealDialog()
    {
        ScriptedDialogService boxes;
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("F_Pesquisa"));
        auto *edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("t_valor"));
        // The handler receives the real dialog. Its changes stay, and its return value becomes
        // exec's result and dialog.result().
        boxes.expectExec(QStringLiteral("F_Pesquisa"), [](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("t_valor"))->setText(QStringLiteral("42"));
            return int(QDialog::Accepted);
        });
        QCOMPARE(DialogService::instance().exec(dialog), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QStringLiteral("42"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(boxes.lastMessage().kind, Kind::Exec);
        QCOMPARE(boxes.lastMessage().objectName, QStringLiteral("F_Pesquisa"));

        QTest::ignoreMessage(QtWarningMsg, "unexpected modal window: QDialog (F_Pesquisa)");
        // Without a script, exec answers Rejected. The warning names the class and object name.
        QCOMPARE(boxes.exec(dialog), int(QDialog::Rejected));
        QCOMPARE(boxes.takeUnexpected().size(), 1);
    }

    // The real box: Portuguese buttons, the preselected one as asked, Esc answers No.
    // The real box: Portuguese buttons, the preselected one as asked, Esc answers No, and the icon
    // of the kind of question.
    void realQuestionBox_data()
    {
        QTest::addColumn<bool>("informationIcon");
        QTest::addColumn<bool>("defaultYes");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Enter on preselected No") << false << false << int(Qt::Key_Return) << false;
        QTest::newRow("Enter on preselected Yes") << false << true << int(Qt::Key_Return) << true;
        QTest::newRow("Esc is No") << false << true << int(Qt::Key_Escape) << false;
        QTest::newRow("information icon, Enter on Yes") << true << true << int(Qt::Key_Return) << true;
        QTest::newRow("information icon, Enter on No") << true << false << int(Qt::Key_Return) << false;
        QTest::newRow("information icon, Esc is No") << true << true << int(Qt::Key_Escape) << false;
    }
    void realQuestionBox()
    {
        QFETCH(bool, informationIcon);
        QFETCH(bool, defaultYes);
        QFETCH(int, key);
        QFETCH(bool, expected);
        QStringList buttons;
        QString shownText;
        QString shownCaption;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        // A zero-delay timer fires once the box's own event loop runs. The box is the active modal
        // widget then, so its state is captured and the key pressed.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Without a modal box nothing is captured, and the comparisons below fail on the empty
            // values.
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            shownText = box->text();
            shownCaption = box->windowTitle();
            shownIcon = box->icon();
            QTest::keyClick(box, Qt::Key(key));
        });
        // The '\r' line break must reach the box as '\n'.
        const QString text = QStringLiteral("Linha 1\rLinha 2");
        const bool answer = informationIcon ? DialogService::instance().informationQuestion(text, defaultYes)
                                            : DialogService::instance().question(text, defaultYes);
        QCOMPARE(answer, expected);
        // Sorting makes the check independent of the platform's button order.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
        QCOMPARE(shownText, QStringLiteral("Linha 1\nLinha 2"));
        QCOMPARE(shownCaption, QStringLiteral("Administração de Zedera"));
        QCOMPARE(shownIcon, informationIcon ? QMessageBox::Information : QMessageBox::Question);
    }

    // Installs unwind in reverse order. Once every double is gone, installed() is null and
    // instance() is the real service again.
    void restoresThePreviousServiceWhenItGoes()
    {
        DialogService *real = &DialogService::instance();
        {
            ScriptedDialogService outer;
            {
                ScriptedDialogService inner;
                QCOMPARE(&DialogService::instance(), &inner);
            }
            QCOMPARE(&DialogService::instance(), &outer);
        }
        QCOMPARE(&DialogService::instance(), real);
        QCOMPARE(DialogService::installed(), nullptr);
    }
};

QTEST_MAIN(TestDialogService)
#include "tst_dialog_service.moc"
