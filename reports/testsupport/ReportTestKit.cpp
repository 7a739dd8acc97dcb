/*
 * Helpers for the report tests: a fixed print moment, direct row inserts into fixture tables,
 * driving the print button through scripted dialogs, and comparing printed pages with stored text
 * files. printReport and expectRefusal both press b_imprimir. printReport queues answers for the
 * set-up and preview dialogs and copies the pages out of the printer's document while the preview
 * is open. Its result is what compareWithExpected takes, which either rewrites the expected file
 * or reads it back in the same page-separated form.
 */
#include "reports/testsupport/ReportTestKit.h"

#include "platform/textprint/TextDocument.h"
#include "platform/textprint/TextPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace zedera::reports::testing {

using namespace zedera::registry::testing;

QDateTime printedAt()
{
    // A constant moment, so that any footer showing the print time compares equal on every run;
    // printReport installs it on the window before printing.
    return QDateTime(QDate(2026, 12, 11), QTime(14, 30));
}

void insertRow(RegistryFixture &f, const QString &table, const QVariantHash &values)
{
    // Column list and placeholders come from the same key list, so each column is paired with the
    // named parameter :column and binding is by name, whatever order keys() returns.
    const QStringList columns = values.keys();
    QStringList params;
    for (const QString &c : columns)
        params << u':' + c;
    Query q(*f.cad, u"insert into %1 (%2) values (%3)"_qs.arg(table, columns.join(u", "), params.join(u", ")));
    for (const QString &c : columns) {
        const QVariant v = values.value(c);
        // Decimal values are bound through the Decimal overload rather than passed on as a plain
        // QVariant.
        if (v.metaType() == QMetaType::fromType<Decimal>())
            q.bind(u':' + c, v.value<Decimal>());
        else
            q.bind(u':' + c, v);
    }
    q.exec();
}

QList<QStringList> printReport(ReportWindow &window, zedera::testing::ScriptedDialogService &dialogs)
{
    window.setNow(printedAt());
    QList<QStringList> pages;
    // Both expectations are queued before the click that opens the dialogs; the set-up is accepted
    // as it stands.
    dialogs.expectExec(QStringLiteral("PrintSetupDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    // The pages are copied from the printer's document while the preview is being executed, page
    // numbers running from 1 to pageCount.
    dialogs.expectExec(QStringLiteral("TextPreview"), [&](QDialog &) {
        const TextDocument &doc = window.printer().document();
        for (int p = 1; p <= doc.pageCount(); ++p)
            pages << doc.textLines(p);
        return int(QDialog::Accepted);
    });
    click(window, QStringLiteral("b_imprimir"));
    return pages;
}

void expectRefusal(ReportWindow &window, zedera::testing::ScriptedDialogService &dialogs, const QString &message,
                   const QString &focus)
{
    // Earlier messages are cleared so the comparison below sees only what this click shows.
    dialogs.clearMessages();
    using Service = zedera::testing::ScriptedDialogService;
    click(window, QStringLiteral("b_imprimir"));
    QCOMPARE(dialogs.texts(Service::Kind::Information), QStringList{message});
    QCOMPARE(dialogs.lastMessage().caption, window.environment().titulo);
    QWidget *focused = QApplication::focusWidget();
    // With no widget focused the name compares as an empty string, so `focus` must then be empty.
    QCOMPARE(focused ? focused->objectName() : QString(), focus);
    QCOMPARE(window.printer().document().pageCount(), 0);
    QVERIFY(child<QLabel>(window, QStringLiteral("lb_andamento"))->text().isEmpty());
}

namespace {

QString expectedPath(const QString &name)
{
    // With ZEDERA_SOURCE_DIR unset, QDir of an empty string is the current directory, so the path
    // becomes relative to it.
    return QDir(qEnvironmentVariable("ZEDERA_SOURCE_DIR")).filePath(u"reports/tests/expected/"_qs + name + u".txt"_qs);
}

} // namespace

void compareWithExpected(const QList<QStringList> &pages, const QString &name)
{
    const QString path = expectedPath(name);
    // Only the exact value 1 switches to writing; that branch returns without comparing, so the
    // run passes whatever the pages hold.
    if (qEnvironmentVariableIntValue("ZEDERA_WRITE_EXPECTED") == 1) {
        QFile out(path);
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        for (const QStringList &page : pages)
            out.write((page.join(u'\n') + u"\n\f\n"_qs).toUtf8());
        return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(u"expected pages missing: "_qs + path));
    QStringList expectedPages = QString::fromUtf8(in.readAll()).split(u"\n\f\n"_qs);
    // Because the file ends with a separator, split leaves one empty piece at the end: two pages
    // give three pieces, the last empty, and dropping it makes the counts comparable.
    if (!expectedPages.isEmpty() && expectedPages.last().isEmpty())
        expectedPages.removeLast();
    QCOMPARE(pages.size(), expectedPages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList expected = expectedPages.at(p).split(u'\n');
        const QStringList &actual = pages.at(p);
        // Rows run to the longer of the two pages; value() past the end gives an empty string, so
        // a surplus row on either side fails unless it is empty.
        for (int row = 0; row < std::max(expected.size(), actual.size()); ++row) {
            const QString a = actual.value(row);
            const QString e = expected.value(row);
            if (a != e)
                QFAIL(qPrintable(u"%1: page %2, row %3 differs\n  actual:   [%4]\n  expected: [%5]"_qs
                                     .arg(name).arg(p + 1).arg(row + 1).arg(a, e)));
        }
    }
}

} // namespace zedera::reports::testing
