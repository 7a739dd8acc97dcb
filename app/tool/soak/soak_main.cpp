// zedera-soak: several workstations of the program on one database server, as a municipality
// uses it all day, checked afterwards against what each of them says it saved.
//
//   zedera-soak [--estacoes K] [--segundos S | --minutos M] [--semente N] [--sem-morte] [--guardar PASTA]
//
// Without --estacao it is the coordinator (see SoakCoordinator.h); with --estacao N it is one
// workstation, started by the coordinator.
#include "app/tool/soak/SoakCoordinator.h"
#include "app/tool/soak/SoakWorker.h"

#include <QApplication>
#include <QHash>
#include <QTextStream>

#include <cstdio>

using namespace zedera::soak;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QHash<QString, QString> args;
    QStringList flags;
    const QStringList list = app.arguments().mid(1);
    for (int i = 0; i < list.size(); ++i) {
        const QString &a = list[i];
        if (a == u"--sem-morte") {
            flags << a;
        } else if (a.startsWith(QStringLiteral("--")) && i + 1 < list.size()) {
            args.insert(a, list[++i]);
        } else {
            out << QStringLiteral("Uso: zedera-soak [--estacoes K] [--segundos S | --minutos M] [--semente N] "
                                  "[--sem-morte] [--guardar PASTA]\n");
            return 2;
        }
    }
    const auto number = [&](const QString &name, int fallback) {
        bool ok = true;
        const int v = args.contains(name) ? args.value(name).toInt(&ok) : fallback;
        return ok && v >= 0 ? v : -1;
    };

    if (args.contains(QStringLiteral("--estacao"))) {
        WorkerOptions w;
        w.station = number(QStringLiteral("--estacao"), 0);
        w.stations = number(QStringLiteral("--estacoes"), 0);
        w.folder = args.value(QStringLiteral("--pasta"));
        w.ledger = args.value(QStringLiteral("--registro"));
        w.seconds = number(QStringLiteral("--segundos"), 60);
        w.seed = quint32(args.value(QStringLiteral("--semente")).toUInt());
        w.password = clerkPassword(w.station);
        if (w.station <= 0 || w.folder.isEmpty() || w.ledger.isEmpty() || w.seconds < 0)
            return 2;
        return runWorker(w);
    }

    SoakOptions o;
    o.workstations = number(QStringLiteral("--estacoes"), 4);
    o.seconds = args.contains(QStringLiteral("--minutos")) ? number(QStringLiteral("--minutos"), 1) * 60
                                                            : number(QStringLiteral("--segundos"), 60);
    o.seed = quint32(args.value(QStringLiteral("--semente")).toUInt());
    o.kill = !flags.contains(QStringLiteral("--sem-morte"));
    o.keep = args.value(QStringLiteral("--guardar"));
    if (o.workstations < 1 || o.seconds < 1) {
        out << QStringLiteral("Valor inválido para --estacoes, --segundos ou --minutos.\n");
        return 2;
    }
    return runSoak(o, QCoreApplication::applicationFilePath(), out);
}
