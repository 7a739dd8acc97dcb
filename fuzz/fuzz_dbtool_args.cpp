// zedera-db's command line, read as the tool reads it and never run: every piece of the input
// between '\0' bytes is one argument. What the reader accepts must be a command the tool can carry
// out as given: a file named, and an account that reaches the server unchanged.
#include "fuzz/FuzzSupport.h"
#include "schema/SchemaBuilder.h"
#include "schema/tool/ToolArguments.h"

#include <ibase.h>

using namespace zedera;

namespace {

// Reads one value of the attach parameters back as the server would: a tag, a length byte, the
// bytes. Returns false when the tag is not where it should be.
bool readClumplet(const QByteArray &dpb, qsizetype &at, char tag, QByteArray *value)
{
    if (at + 2 > dpb.size() || dpb.at(at) != tag)
        return false;
    const int length = quint8(dpb.at(at + 1));
    if (at + 2 + length > dpb.size())
        return false;
    *value = dpb.mid(at + 2, length);
    at += 2 + length;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList arguments = fuzz::pieces(data, size);
    const QString shown = arguments.join(QStringLiteral(" | "));
    dbtool::ToolArguments a;
    try {
        a = dbtool::parseArguments(arguments, QStringLiteral("Uso: zedera-db"));
    } catch (const dbtool::ToolError &e) {
        fuzz::check(!e.message().isEmpty(), "a refusal without a message", shown);
        return 0;
    }
    fuzz::check(!a.file.trimmed().isEmpty(), "a database without a file name was accepted", shown);
    fuzz::check(a.settings.databaseName == a.file, "the database opened is not the file named", shown);
    fuzz::check(a.demo.vehicles >= 1 && a.demo.months >= 1 && a.demo.today.isValid(),
                "a demonstration of no size or no date was accepted", shown);

    const QByteArray dpb = schema::attachParameters(a.settings);
    qsizetype at = 1;
    QByteArray user;
    QByteArray password;
    fuzz::check(!dpb.isEmpty() && dpb.at(0) == char(isc_dpb_version1), "attach parameters without their version", shown);
    fuzz::check(readClumplet(dpb, at, char(isc_dpb_user_name), &user)
                    && readClumplet(dpb, at, char(isc_dpb_password), &password) && at == dpb.size(),
                "the attach parameters do not read back", shown);
    fuzz::check(user == a.settings.user.toUtf8() && password == a.settings.password.toUtf8(),
                "the account would reach the server changed",
                shown + QStringLiteral("\nuser bytes %1, password bytes %2")
                            .arg(a.settings.user.toUtf8().size())
                            .arg(a.settings.password.toUtf8().size()));
    return 0;
}
