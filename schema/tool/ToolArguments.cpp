/*
 * Turns the command line into ToolArguments in one pass. A word starting with "--" takes the next
 * word as its value, and any other word is positional. Known options are checked as they arrive:
 * positive numbers, account values limited in UTF-8 bytes, and an ISO date. Unknown options are
 * kept in order in `others`. Exactly two positional words must remain, the command and the
 * database file, and the file then serves as the connection's database name.
 */
#include "schema/tool/ToolArguments.h"

#include "schema/SchemaBuilder.h"

#include <QFileInfo>

namespace zedera::dbtool {

namespace {

int positiveNumber(const QString &option, const QString &value)
{
    bool ok = false;
    // toInt fails on "12x", while "0" or "-3" parse but are refused by the n < 1 test.
    const int n = value.toInt(&ok);
    if (!ok || n < 1)
        throw ToolError(QStringLiteral("Valor inválido para %1: %2").arg(option, value));
    return n;
}

QString account(const QString &option, const QString &value)
{
    // Bytes, not letters, are counted: 200 "ç" make 400 bytes and are refused.
    if (value.toUtf8().size() > kMaxAccountBytes)
        throw ToolError(QStringLiteral("Valor longo demais para %1 (no máximo %2 bytes).").arg(option).arg(kMaxAccountBytes));
    return value;
}

} // namespace

ToolArguments parseArguments(const QStringList &arguments, const QString &usage)
{
    ToolArguments a;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            positional << arg;
            continue;
        }
        // Checked before ++i, so an option given as the last word never reads past the list.
        if (i + 1 >= arguments.size())
            throw ToolError(QStringLiteral("Falta o valor da opção %1.").arg(arg));
        // The value is consumed here, so it is never taken as positional even when it starts with
        // "--".
        const QString value = arguments[++i];
        if (arg == u"--usuario")
            a.settings.user = account(arg, value);
        else if (arg == u"--senha")
            a.settings.password = account(arg, value);
        else if (arg == u"--veiculos")
            a.demo.vehicles = positiveNumber(arg, value);
        else if (arg == u"--meses")
            a.demo.months = positiveNumber(arg, value);
        else if (arg == u"--semente")
            a.demo.seed = quint32(positiveNumber(arg, value));
        else if (arg == u"--hoje") {
            // Only yyyy-MM-dd parses; anything else gives an invalid date.
            a.demo.today = QDate::fromString(value, Qt::ISODate);
            if (!a.demo.today.isValid())
                throw ToolError(QStringLiteral("Data inválida para --hoje: %1").arg(value));
        } else
            a.others.append({arg, value});
    }
    // Catches a missing file as well as a third positional word.
    if (positional.size() != 2)
        throw ToolError(usage);
    a.command = positional[0];
    a.file = positional[1];
    // An empty name would become no path at all, and a blank one a file named " " in the current
    // folder: neither is a database anybody meant.
    if (a.file.trimmed().isEmpty())
        throw ToolError(QStringLiteral("Falta o nome do arquivo do banco.\n%1").arg(usage));
    // Only a local path is resolved against the current folder.
    if (!schema::isRemoteDatabase(a.file))
        a.file = QFileInfo(a.file).absoluteFilePath();
    a.settings.databaseName = a.file;
    return a;
}

} // namespace zedera::dbtool
