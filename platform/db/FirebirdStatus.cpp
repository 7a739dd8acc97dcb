/*
 * Reads Firebird client status vectors: firebirdMessage turns one into text, and isLostConnection
 * tells whether it reports a gone connection. lostAttachment asks an open attachment a cheap
 * question, and unreachableDatabase tries a fresh attach. Each returns the client's text only when
 * isLostConnection agrees, and empty otherwise.
 */
#include "platform/db/FirebirdStatus.h"

#include "platform/db/Connection.h"

#include <QSqlDriver>

namespace zedera {

QString firebirdMessage(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    // fb_interpret moves the cursor past one message per call and returns zero once none remain.
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer);
    }
    return text;
}

bool isLostConnection(const ISC_STATUS *status)
{
    // A vector whose first code is zero reports success.
    if (status[0] != isc_arg_gds || status[1] == 0)
        return false;
    const ISC_STATUS *p = status;
    // The loop steps over argument clusters, checking each error code rather than only the first.
    while (*p != isc_arg_end) {
        const ISC_STATUS type = *p;
        if (type == isc_arg_gds) {
            switch (p[1]) {
            case isc_network_error:
            case isc_net_read_err:
            case isc_net_write_err:
            case isc_net_connect_err:
            case isc_conn_lost:
            case isc_lost_db_connection:
            case isc_att_shutdown:
            case isc_shutdown:
            case isc_net_server_shutdown:
                return true;
            default:
                break;
            }
        }
        // A counted string takes a length and a pointer; every other argument one value.
        p += type == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

QString lostAttachment(const QSqlDatabase &database)
{
    if (!database.isValid() || !database.isOpen() || !database.driver())
        return {};
    const QVariant handle = database.driver()->handle();
    // A handle that is not an isc_db_handle gives empty: there is no attachment to ask.
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>() || !handle.constData())
        return {};
    isc_db_handle db = *static_cast<const isc_db_handle *>(handle.constData());
    if (!db)
        return {};
    // The cheapest question that has to travel to the server and back.
    const ISC_SCHAR items[] = {isc_info_attachment_id, isc_info_end};
    ISC_SCHAR answer[32];
    ISC_STATUS_ARRAY status = {};
    // Only the status matters here: a failure of any kind other than a lost connection gives
    // empty.
    isc_database_info(status, &db, sizeof items, items, sizeof answer, answer);
    return isLostConnection(status) ? firebirdMessage(status) : QString();
}

QString unreachableDatabase(const ConnectionSettings &settings)
{
    const QByteArray user = settings.user.toUtf8().left(255);
    const QByteArray password = settings.password.toUtf8().left(255);
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name));
    // Each length fits one byte because the values were cut to 255 bytes above.
    dpb.append(char(user.size()));
    dpb.append(user);
    dpb.append(char(isc_dpb_password));
    dpb.append(char(password.size()));
    dpb.append(password);
    const QByteArray name = settings.databaseName.toLocal8Bit();
    isc_db_handle db = 0;
    ISC_STATUS_ARRAY status = {};
    isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData());
    // A successful attach means the server answers, so it is detached at once and empty is
    // returned.
    if (db) {
        ISC_STATUS_ARRAY ignored = {};
        isc_detach_database(ignored, &db);
        return {};
    }
    return isLostConnection(status) ? firebirdMessage(status) : QString();
}

} // namespace zedera
