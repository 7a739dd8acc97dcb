/*
 * Builds a fresh test database with three connections wired into a RegistryEnvironment, plus query
 * helpers that run on the cad connection. It also drives widgets as a user would: it shows and
 * activates a window, presses keys where the focus is, types into fields and clicks buttons.
 */
#include "registry/testsupport/RegistryTestKit.h"

#include "schema/testsupport/TestDatabase.h"

#include <QSignalSpy>

namespace zedera::registry::testing {

// transacao and trans01 connect with cad's settings, so all three reach the same fresh database.
RegistryFixture::RegistryFixture()
    : cad(zedera::testing::TestDatabase::connect(zedera::testing::TestDatabase::fresh())),
      transacao(zedera::testing::TestDatabase::connect(cad->settings())),
      trans01(zedera::testing::TestDatabase::connect(cad->settings()))
{
    // Three connections, as the program has: a window that runs on the wrong one shows it.
    env.transacao = transacao.get();
    env.transCad = cad.get();
    env.trans01 = trans01.get();
    env.titulo = QStringLiteral("Administração de Zedera");
    env.empresa = QStringLiteral("PREFEITURA MUNICIPAL");
    env.cidade = QStringLiteral("VILA NOVA");
    env.exercicio = 2026;
}

void RegistryFixture::exec(const QString &sql) const
{
    cad->execute(sql);
}

qint64 RegistryFixture::count(const QString &sql) const
{
    Query q(*cad, sql);
    // A query with no value counts as 0.
    return scalarInteger(q).value_or(0);
}

QStringList RegistryFixture::column(const QString &sql) const
{
    Query q(*cad, sql);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

void press(QWidget &window, int key)
{
    QWidget *target = QApplication::focusWidget();
    // If the focus is outside the window, or nowhere, the key goes to the window itself.
    if (!target || !window.isAncestorOf(target))
        target = &window;
    QTest::keyClick(target, Qt::Key(key));
}

void typeInto(QWidget &window, const QString &field, const QString &text)
{
    auto *edit = child<QLineEdit>(window, field);
    edit->setFocus();
    // Select all, then Delete, so the new text replaces the old instead of being appended to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void click(QWidget &window, const QString &button)
{
    child<QPushButton>(window, button)->click();
}

} // namespace zedera::registry::testing
