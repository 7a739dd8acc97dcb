#pragma once

#include "reports/framework/ReportWindow.h"

#include "registry/testsupport/RegistryTestKit.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QVariantHash>

namespace zedera::reports::testing {

// The moment every test report prints in its footer.
QDateTime printedAt();

// Inserts a row into `table`, its columns named: fixtures write movements straight into their
// tables, whatever window would record them.
void insertRow(registry::testing::RegistryFixture &f, const QString &table, const QVariantHash &values);

// Presses b_imprimir with the set-up confirmed and hands back the pages the preview showed, each
// as its lines of text (all 66 rows, trailing blanks dropped). The report must print: a report
// that prints nothing leaves the set-up and preview unanswered, which fails the test.
QList<QStringList> printReport(ReportWindow &window, zedera::testing::ScriptedDialogService &dialogs);

// Presses b_imprimir on a report that must refuse: exactly `message` in one information box under
// the session's caption, the focus on `focus`, nothing printed and the progress label cleared.
void expectRefusal(ReportWindow &window, zedera::testing::ScriptedDialogService &dialogs, const QString &message,
                   const QString &focus);

// Compares the pages with the expected ones stored beside the tests
// (reports/tests/expected/<name>.txt: every page's rows, pages ended by a line holding only a form
// feed). Fails naming the first page and row that differ; with ZEDERA_WRITE_EXPECTED=1 in the
// environment it writes the file instead, to be read and checked line by line before it is kept.
void compareWithExpected(const QList<QStringList> &pages, const QString &name);

} // namespace zedera::reports::testing
