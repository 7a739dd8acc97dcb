#pragma once

#include "platform/db/DatabaseServices.h"

#include <QDate>
#include <QString>

#include <functional>

class QPlainTextEdit;

namespace zedera {

class Banco;
class Connection;
struct Sessao;

// Where backup and restore find the database and put their files. On a server the paths are the
// configured ones (the folder as the server sees it, and as it is mapped on this workstation); a
// database opened by the embedded engine is a file of this machine, and everything is beside it.
struct LocaisCopia {
    ServiceAccount conta;
    QString banco;         // the working database, as the service sees it
    QString copiaServidor; // the backup file the service writes
    QString copiaLocal;    // the same file as this workstation reads it
    QString restaurado;    // the database a restore creates: never the working one

    static LocaisCopia para(const Banco &banco, const Sessao &sessao, const QDate &dia);
    // "contabil" + ddmmyyyy + ".gbk".
    static QString nomeCopia(const QDate &dia);
};

// Whether a user other than `atual` has a line in the connected users.
bool outrosConectados(Connection &transacao, const QString &atual);

// Copies `origem` over `destino` through a file beside it, and only calls it done when the copy
// reads back equal to the original. Empty when done, otherwise why not.
QString copiarConferindo(const QString &origem, const QString &destino);

// Runs a backup or restore service with the program's connection closed, as the server asks for,
// writing the service's lines into `log` (emptied whenever it holds more than ten), and opens the
// connection again whatever happened: a failed service must not leave the program without its
// database. Empty when the service ran and the connection is back, otherwise the server's text.
QString executarServico(Banco &banco, QPlainTextEdit *log, const std::function<void(const ServiceOutput &)> &servico);

} // namespace zedera
