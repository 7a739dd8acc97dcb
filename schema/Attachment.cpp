// How a database is named and attached, apart from the schema's statements: the command line reads
// these without ever opening a database.
#include "schema/SchemaBuilder.h"

#include <QFileInfo>
#include <ibase.h>

namespace zedera::schema {

bool isRemoteDatabase(const QString &name)
{
    return name.contains(u':') && !QFileInfo(name).isAbsolute();
}

QByteArray attachParameters(const ConnectionSettings &settings)
{
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    // Each value carries its length in one byte: a longer one would be cut, and the bytes past the
    // cut read by the server as further parameters.
    if (user.size() > 255 || password.size() > 255)
        throw DbError(QStringLiteral("O usuário ou a senha do banco passa de 255 bytes."));
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_password)).append(char(password.size())).append(password);
    return dpb;
}

} // namespace zedera::schema
