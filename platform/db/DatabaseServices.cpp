/*
 * Runs a database backup or restore through the server's services manager and passes on the lines
 * it reports. Block lays out the tag-and-value bytes the client library expects. Service attaches
 * with the account's user and password when it is built, and detaches when it is destroyed.
 * Between the two, run() starts one action block and reads its output until the service says it
 * has finished. backupDatabase and restoreDatabase each build one Service, fill an action block
 * with paths and options, and hand it to run().
 */
#include "platform/db/DatabaseServices.h"

#include "platform/db/DbError.h"
#include "platform/db/FirebirdStatus.h"

#include <QByteArray>

#include <ibase.h>

namespace zedera {

namespace {

// A service parameter block: tags followed by their values, in the client library's byte layout.
class Block {
public:
    void tag(char t) { m_bytes.append(t); }
    // Attach blocks take one length byte; action blocks two, least significant first.
    void shortString(char t, const QByteArray &value)
    {
        m_bytes.append(t);
        // The length byte is capped at 255 and the value is cut to the same size, so the length
        // and the bytes sent always match: a 300-byte name goes as 255.
        m_bytes.append(char(qMin<qsizetype>(value.size(), 255)));
        m_bytes.append(value.left(255));
    }
    void longString(char t, const QByteArray &value)
    {
        const auto n = quint16(qMin<qsizetype>(value.size(), 65535));
        m_bytes.append(t);
        // Least significant byte first: a 300-byte path writes 0x2C then 0x01.
        m_bytes.append(char(n & 0xFF));
        m_bytes.append(char(n >> 8));
        m_bytes.append(value.left(n));
    }
    void integer(char t, quint32 value)
    {
        m_bytes.append(t);
        // Four bytes, least significant first, as the client library reads an integer argument.
        for (int i = 0; i < 4; ++i)
            m_bytes.append(char((value >> (8 * i)) & 0xFF));
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class Service {
public:
    explicit Service(const ServiceAccount &account)
    {
        Block spb;
        spb.tag(char(isc_spb_version));
        spb.tag(char(isc_spb_current_version));
        spb.shortString(char(isc_spb_user_name), account.user.toUtf8());
        spb.shortString(char(isc_spb_password), account.password.toUtf8());
        // An empty host asks the embedded engine of this process; otherwise the host prefix sends
        // the request to that server.
        QByteArray name = account.host.isEmpty() ? QByteArray("service_mgr")
                                                 : account.host.toUtf8() + ":service_mgr";
        // On failure the constructor throws, so no Service exists and the destructor never runs.
        if (isc_service_attach(m_status, 0, name.data(), &m_handle, short(spb.bytes().size()),
                               spb.bytes().constData()))
            throw DbError(firebirdMessage(m_status));
    }
    ~Service()
    {
        if (m_handle) {
            // The detach status is left unread, so the destructor cannot throw.
            ISC_STATUS_ARRAY status;
            isc_service_detach(status, &m_handle);
        }
    }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    // Starts the action and hands over its output line by line until the service has finished.
    void run(const Block &action, const ServiceOutput &output)
    {
        if (isc_service_start(m_status, &m_handle, nullptr, short(action.bytes().size()), action.bytes().constData()))
            throw DbError(firebirdMessage(m_status));
        // Each query asks for one line of output only.
        const char request[] = {char(isc_info_svc_line)};
        char buffer[16384];
        for (;;) {
            if (isc_service_query(m_status, &m_handle, nullptr, 0, nullptr, sizeof request, request, sizeof buffer,
                                  buffer))
                throw DbError(firebirdMessage(m_status));
            const char *p = buffer;
            // The reply must begin with the line tag; any other reply is thrown as an error.
            if (*p++ != char(isc_info_svc_line))
                throw DbError(QStringLiteral("O servidor respondeu ao serviço de forma inesperada."));
            // isc_vax_integer reads the two-byte length in the library's little-endian order,
            // whatever the host's byte order.
            const auto length = quint16(isc_vax_integer(p, 2));
            p += 2;
            // An empty line is the service's end; an error it ended in comes with the next query's
            // status, which the check above turns into the exception.
            if (length == 0)
                break;
            // Without a callback the lines are still read, so the loop waits until the service has
            // finished.
            if (output)
                output(QString::fromUtf8(p, length));
        }
    }

private:
    ISC_STATUS_ARRAY m_status{};
    isc_svc_handle m_handle = 0;
};

} // namespace

void backupDatabase(const ServiceAccount &account, const QString &database, const QString &backupFile,
                    const ServiceOutput &output)
{
    Service service(account);
    Block action;
    action.tag(char(isc_action_svc_backup));
    action.longString(char(isc_spb_dbname), database.toUtf8());
    action.longString(char(isc_spb_bkp_file), backupFile.toUtf8());
    // Verbose output supplies the lines that run() hands to the caller.
    action.tag(char(isc_spb_verbose));
    service.run(action, output);
}

void restoreDatabase(const ServiceAccount &account, const QString &backupFile, const QString &database,
                     const ServiceOutput &output)
{
    Service service(account);
    Block action;
    action.tag(char(isc_action_svc_restore));
    action.longString(char(isc_spb_bkp_file), backupFile.toUtf8());
    action.longString(char(isc_spb_dbname), database.toUtf8());
    // Replace overwrites a database of that name; use-all-space fills each page completely rather
    // than leaving room.
    action.integer(char(isc_spb_options), quint32(isc_spb_res_replace | isc_spb_res_use_all_space));
    action.tag(char(isc_spb_verbose));
    service.run(action, output);
}

} // namespace zedera
