/*
 * A DialogService double that replaces the installed service for its lifetime and puts it back
 * afterwards. Each box or modal window the code under test opens is appended to m_messages.
 * Questions, windows and error boxes each consume the front of their own scripted queue, so their
 * orders are checked independently. Mismatches and unscripted calls are logged with qWarning and
 * kept in m_unexpected. The destructor adds any unused script entries to that list and fails the
 * running test.
 */
#include "platform/testsupport/ScriptedDialogService.h"

#include <QDialog>
#include <QtTest>

namespace zedera::testing {

// The previous service is captured before install() replaces it, so doubles must be destroyed in
// reverse order of creation for each to restore the right one.
ScriptedDialogService::ScriptedDialogService() : m_previous(DialogService::installed())
{
    DialogService::install(this);
}

ScriptedDialogService::~ScriptedDialogService()
{
    // The previous service is restored before the test can be failed, so later code never reaches
    // this object.
    DialogService::install(m_previous);
    for (const ScriptedQuestion &q : m_questions)
        m_unexpected << (q.anyText ? QStringLiteral("unused answer to a question")
                                   : QStringLiteral("question never asked: \"%1\"").arg(q.text));
    for (const ScriptedExec &e : m_execs)
        m_unexpected << QStringLiteral("modal window never opened: %1")
                            .arg(e.name.isEmpty() ? QStringLiteral("(any)") : e.name);
    for (const ScriptedError &e : m_errors)
        m_unexpected << (e.anyText ? QStringLiteral("announced error box never shown")
                                   : QStringLiteral("error box never shown: \"%1\"").arg(e.text));
    // A test that already failed has said what went wrong; the leftovers would only be noise.
    if (m_unexpected.isEmpty() || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    const QByteArray text =
        (QStringLiteral("dialog script not followed:\n  ") + m_unexpected.join(QStringLiteral("\n  ")))
            .toUtf8();
    // The failure is reported against this file and line, with every listed problem on its own
    // indented line.
    QTest::qFail(text.constData(), __FILE__, __LINE__);
}

void ScriptedDialogService::expectQuestion(const QString &text, bool answer)
{
    // Entries are consumed from the front, so questions must be scripted in the order they will be
    // asked.
    m_questions.push_back({false, text, answer});
}

void ScriptedDialogService::answerNextQuestion(bool answer)
{
    m_questions.push_back({true, {}, answer});
}

void ScriptedDialogService::expectExec(ExecHandler handler)
{
    m_execs.push_back({{}, std::move(handler)});
}

void ScriptedDialogService::expectExec(const QString &name, ExecHandler handler)
{
    m_execs.push_back({name, std::move(handler)});
}

void ScriptedDialogService::expectExec(int result)
{
    // The handler ignores the dialog and returns the given result.
    expectExec([result](QDialog &) { return result; });
}

void ScriptedDialogService::expectError(const QString &text)
{
    m_errors.push_back({false, text});
}

void ScriptedDialogService::expectAnyError()
{
    m_errors.push_back({true, {}});
}

ScriptedDialogService::Message ScriptedDialogService::lastMessage() const
{
    // With nothing recorded, a default Message is returned: an Information kind with empty text.
    return m_messages.isEmpty() ? Message{} : m_messages.last();
}

QStringList ScriptedDialogService::texts(Kind kind) const
{
    QStringList out;
    for (const Message &m : m_messages) {
        if (m.kind == kind)
            out << m.text;
    }
    return out;
}

void ScriptedDialogService::information(const QString &text, const QString &caption)
{
    record(Kind::Information, Icon::Information, text, caption);
}

void ScriptedDialogService::warning(const QString &text, const QString &caption)
{
    record(Kind::Warning, Icon::Warning, text, caption);
}

void ScriptedDialogService::error(const QString &text, const QString &caption)
{
    record(Kind::Error, Icon::Error, text, caption);
    // An error nobody foresaw is a fault of the code under test, even when the test goes on.
    if (m_errors.empty()) {
        flagUnexpected(QStringLiteral("unexpected error box: \"%1\"").arg(text));
        return;
    }
    // The entry is consumed even when its text does not match, so later announcements stay paired
    // with later boxes.
    const ScriptedError next = m_errors.front();
    m_errors.pop_front();
    if (!next.anyText && next.text != text)
        flagUnexpected(QStringLiteral("error box \"%1\" shown where \"%2\" was expected").arg(text, next.text));
}

bool ScriptedDialogService::question(const QString &text, bool defaultYes, const QString &caption)
{
    return ask(Icon::Question, text, defaultYes, caption);
}

bool ScriptedDialogService::informationQuestion(const QString &text, bool defaultYes, const QString &caption)
{
    return ask(Icon::Information, text, defaultYes, caption);
}

bool ScriptedDialogService::ask(Icon icon, const QString &text, bool defaultYes, const QString &caption)
{
    record(Kind::Question, icon, text, caption);
    // The record was just appended, so last() is this question; `answer` is set on every return
    // path.
    Message &m = m_messages.last();
    m.defaultYes = defaultYes;
    if (m_questions.empty()) {
        flagUnexpected(QStringLiteral("unexpected question: \"%1\"").arg(text));
        return m.answer = false;
    }
    const ScriptedQuestion next = m_questions.front();
    m_questions.pop_front();
    // A wrong text still uses up the scripted answer, but the question is answered No rather than
    // with that answer.
    if (!next.anyText && next.text != text) {
        flagUnexpected(QStringLiteral("question \"%1\" asked where \"%2\" was expected")
                           .arg(text, next.text));
        return m.answer = false;
    }
    return m.answer = next.answer;
}

int ScriptedDialogService::exec(QDialog &dialog)
{
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    record(Kind::Exec, Icon::None, className, dialog.windowTitle());
    // An index is kept instead of a reference because the handler may record further boxes, and
    // the QList may reallocate when it grows.
    const qsizetype index = m_messages.size() - 1;
    m_messages[index].objectName = dialog.objectName();
    const QString described = dialog.objectName().isEmpty()
        ? className
        : QStringLiteral("%1 (%2)").arg(className, dialog.objectName());

    // The window is rejected when it is unscripted, when its name does not match, or when no
    // handler was given.
    int result = QDialog::Rejected;
    if (m_execs.empty()) {
        flagUnexpected(QStringLiteral("unexpected modal window: %1").arg(described));
    } else {
        ScriptedExec next = std::move(m_execs.front());
        m_execs.pop_front();
        // The expected name may match either the class name or the objectName; an empty name
        // matches any window.
        if (!next.name.isEmpty() && next.name != className && next.name != dialog.objectName())
            flagUnexpected(QStringLiteral("modal window %1 opened where %2 was expected")
                               .arg(described, next.name));
        else if (next.handler)
            result = next.handler(dialog); // may show boxes of its own, recorded after this one
    }
    // The window ends closed with its result set, as after a real exec().
    dialog.setResult(result);
    dialog.hide();
    // The handler may have called clearMessages(), so the index is checked before the result is
    // written back.
    if (index < m_messages.size())
        m_messages[index].result = result;
    return result;
}

QString ScriptedDialogService::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QStringLiteral("information");
    case Kind::Warning: return QStringLiteral("warning");
    case Kind::Error: return QStringLiteral("error");
    case Kind::Question: return QStringLiteral("question");
    case Kind::Exec: return QStringLiteral("exec");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

void ScriptedDialogService::record(Kind kind, Icon icon, const QString &text, const QString &caption)
{
    Message m;
    m.kind = kind;
    m.icon = icon;
    m.text = text;
    // A window keeps its own title, while boxes record the caption as resolved by DialogService.
    m.caption = kind == Kind::Exec ? caption : DialogService::resolveCaption(caption);
    m_messages << m;
}

void ScriptedDialogService::flagUnexpected(const QString &what)
{
    // The warning appears in the test log at the moment of the call; the list keeps it for
    // unexpected() and the destructor.
    qWarning("%s", qPrintable(what));
    m_unexpected << what;
}

} // namespace zedera::testing
