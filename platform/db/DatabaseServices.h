#pragma once

#include <QString>

#include <functional>

namespace zedera {

// Where the database server's services are asked for, and with which account: the same account the
// program connects with, never one written into the program.
struct ServiceAccount {
    QString host; // empty: the embedded engine of this process
    QString user;
    QString password;
};

// One line of a service's verbose output, as the server writes it.
using ServiceOutput = std::function<void(const QString &line)>;

// The server's backup of `database` into `backupFile`, both paths as the server sees them. Throws
// DbError with the server's text when the service cannot start or ends in an error.
void backupDatabase(const ServiceAccount &account, const QString &database, const QString &backupFile,
                    const ServiceOutput &output);

// Restores `backupFile` into `database` (paths as the server sees them), replacing a database of
// that name and filling its pages completely. Throws DbError with the server's text.
void restoreDatabase(const ServiceAccount &account, const QString &backupFile, const QString &database,
                     const ServiceOutput &output);

} // namespace zedera
