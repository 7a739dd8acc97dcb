/*
 * Runs the soak end to end on a fresh database on a started Firebird server. It seeds the
 * database, records the baseline keys, and writes each workstation's folder: the users file and a
 * configuration that points every workstation at the same database. It then starts one child
 * process per workstation, each with its own seed; when asked, it kills one with SIGKILL at a
 * random moment and starts it again for the time left. After every process ends, it checks exit
 * codes and sanitizer reports, generates the year's monthly summary again, replays the ledgers
 * against the database, runs the audit and prints the figures.
 */
#include "app/tool/soak/SoakCoordinator.h"

#include "app/tool/soak/SoakAudit.h"
#include "app/tool/soak/SoakLedger.h"
#include "app/tool/soak/SoakWorker.h"

#include "movements/summary/SummaryCommand.h"
#include "platform/access/Acesso.h"
#include "platform/access/UserStore.h"
#include "schema/testsupport/FirebirdServer.h"
#include "session/Configuracao.h"
#include "session/Banco.h"
#include "session/Parametros.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

#include <signal.h>

namespace zedera::soak {

namespace {

// Inserts the reference rows, one shared vehicle, and two vehicles per station (one for trips
// starting at 9000 km and one for fuelling starting at 5000 km), then the year's parameters. All
// vehicles use kVirada as their rollover. The shared vehicle has odometer control off ('N').
void seedDatabase(Connection &c, int stations, int year)
{
    const QString y = QString::number(year);
    QStringList sql = {
        QStringLiteral("insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')"),
        QStringLiteral("insert into vkl_tipo_combust values(1, 'DIESEL', 0, 5.89)"),
        QStringLiteral("insert into vkl_motoristas values(1, 'JOAO DA SILVA', 'JOAO', '01')"),
        QStringLiteral("insert into vkl_motoristas values(2, 'MARIA SOUZA', 'MARIA', '01')"),
        QStringLiteral("insert into setores (st_exerc, st_cod, st_nome) values(%1, '01.02.03', 'OBRAS')").arg(y),
        QStringLiteral("insert into proj_almoxarifado (pra_proj, pra_sproj, pra_descr) values(0, 0, 'SEM PROJETO')"),
        QStringLiteral("insert into fornecedores (fo_cod, fo_nome) values(7, 'POSTO CENTRAL')"),
        QStringLiteral("insert into vkl_empr_usu values(1, 'PREFEITURA')"),
        QStringLiteral("insert into vkl_empr_usu values(2, 'SAAE')"),
        QStringLiteral("insert into vkl_empr_usu values(3, 'CAMARA')"),
    };
    // Only appends to sql; the inserts run later, in list order, so the types, driver and sector
    // rows inserted above exist before any vehicle refers to them.
    const auto vehicle = [&](qint64 cod, const QString &nro, const QString &contrKm, qint64 kmAtual) {
        sql << QStringLiteral("insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, "
                              "ve_capac_tanque, ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, "
                              "ve_mes_licenc, ve_declaravel, ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, "
                              "ve_km_atual, ve_cad_atual) values(%1, '%2', 'GOL', 1, 1, 60, 1, %3, '01.02.03', 0, 0, "
                              "'00', 'S', '00', '01', '%4', %5, %6, '0')")
                   .arg(cod)
                   .arg(nro, y, contrKm)
                   .arg(kVirada)
                   .arg(kmAtual);
    };
    // The shared vehicle starts at 0 km and does not control the odometer, so stations writing to
    // it concurrently do not depend on its current km.
    vehicle(sharedVehicleCode(), sharedVehicle(), QStringLiteral("N"), 0);
    for (int s = 1; s <= stations; ++s) {
        vehicle(tripVehicleCode(s), tripVehicle(s), QStringLiteral("S"), 9000);
        vehicle(fuelVehicleCode(s), fuelVehicle(s), QStringLiteral("S"), 5000);
    }
    for (const QString &s : sql)
        c.execute(s);
    // The parameters are written after the vehicles through incluirParametros instead of a literal
    // insert.
    ParametrosExercicio p;
    p.ano = year;
    p.empresa = QStringLiteral("PREFEITURA MUNICIPAL");
    p.sigla = QStringLiteral("PM");
    p.cid = QStringLiteral("SANTA LUZIA");
    p.uf = QStringLiteral("MG");
    p.resp1 = QStringLiteral("ANA CHEFE");
    p.resp2 = QStringLiteral("BETO CHEFE");
    p.resp3 = QStringLiteral("JOSE CHEFE");
    p.contr_km = QStringLiteral("01"); // trips keep the vehicles' current odometer
    incluirParametros(c, p);
}

// One child process and its files. restarts enters the child's seed, so a restarted process does
// not repeat the random sequence of the one that was killed. killed keeps the kill to a single
// occurrence.
struct Workstation {
    int number = 0;
    QString folder;
    QString ledger;
    std::unique_ptr<QProcess> process;
    bool killed = false;
    int restarts = 0;
};

} // namespace

int runSoak(const SoakOptions &options, const QString &program, QTextStream &out)
{
    // A seed of 0 takes the clock's milliseconds masked to 31 bits. The seed is printed just below
    // so a run can be repeated with the same value.
    const quint32 seed = options.seed ? options.seed : quint32(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff);
    QRandomGenerator rng(seed);
    const int year = QDate::currentDate().year();
    out << QStringLiteral("Soak: %1 estações por %2 s, semente %3\n").arg(options.workstations).arg(options.seconds).arg(seed);
    out.flush();

    testing::FirebirdServer server;
    // A non-empty reason means the server could not start. Exit code 2 marks a setup failure, kept
    // apart from 1, which means problems were found.
    if (const QString why = server.start(); !why.isEmpty()) {
        out << why << u'\n';
        return 2;
    }
    const ConnectionSettings settings = server.newDatabase(Banco::databaseFileName());
    const QString remoteFile = settings.databaseName.section(u':', 1);
    const QString caminhoBd = QStringLiteral("127.0.0.1:") + QFileInfo(remoteFile).absolutePath() + u'/';

    QTemporaryDir scratch;
    // Without keep, the temporary folder and everything written into it disappear when scratch
    // goes out of scope at return.
    const QString work = options.keep.isEmpty() ? scratch.path() : options.keep;
    QDir().mkpath(work);
    Figures figures;
    QMap<QString, QSet<QString>> baseline;
    auto connection = std::make_unique<Connection>(QStringLiteral("soak"), settings);
    connection->open();
    seedDatabase(*connection, options.workstations, year);
    // Taken after seeding but before any workstation starts, so verifyLedgers does not count the
    // seeded rows as unreported.
    baseline = currentKeys(*connection);

    // One users file, copied into each folder, holds every clerk. Each clerk is admin, so any menu
    // item is open to the workstations.
    UserStore users = UserStore::withMaster(QStringLiteral("MESTRE1"));
    for (int s = 1; s <= options.workstations; ++s) {
        AccessUser u;
        u.nome = clerkName(s);
        u.senhaHash = UserStore::hashPassword(clerkPassword(s));
        u.admin = true;
        users.putUser(u);
    }

    std::vector<Workstation> stations;
    for (int s = 1; s <= options.workstations; ++s) {
        Workstation w;
        w.number = s;
        w.folder = QDir(work).filePath(QStringLiteral("ws%1").arg(s));
        w.ledger = QDir(work).filePath(QStringLiteral("ws%1.ledger").arg(s));
        QDir().mkpath(w.folder);
        // The Ledger constructor opens in append mode, so an earlier run's ledger at this path is
        // removed first to keep its lines out of this run.
        QFile::remove(w.ledger);
        QString error;
        if (!users.save(QDir(w.folder).filePath(Acesso::defaultFileName()), &error)) {
            out << error << u'\n';
            return 2;
        }
        // Every workstation gets the same database path. Only the backup and map folders differ,
        // one per workstation folder.
        QFile config(QDir(w.folder).filePath(nomeArquivoConfiguracao(0)));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out << QStringLiteral("Não foi possível gravar %1\n").arg(config.fileName());
            return 2;
        }
        config.write(QStringLiteral("[VKL]\nCAMINHO_BD=%1\nIP=127.0.0.1\nCAMINHO_BK=%2/\nCAMINHO_MAP=%2/\nUSUARIO_BD=%3\n"
                                    "SENHA_BD=%4\n")
                         .arg(caminhoBd, w.folder, settings.user, settings.password)
                         .toUtf8());
        stations.push_back(std::move(w));
    }

    // Starts or restarts a workstation's process. Its seed is, for example with seed 100 and
    // station 2: 100 + 2·7919 = 15938, and after one restart 15938 + 104729 = 120667 (quint32
    // arithmetic wraps). Output is appended, so a restarted process's output follows that of the
    // killed one.
    const auto start = [&](Workstation &w, int seconds) {
        w.process = std::make_unique<QProcess>();
        w.process->setProgram(program);
        w.process->setArguments({QStringLiteral("--estacao"), QString::number(w.number), QStringLiteral("--estacoes"),
                                 QString::number(options.workstations), QStringLiteral("--pasta"), w.folder,
                                 QStringLiteral("--registro"), w.ledger, QStringLiteral("--segundos"),
                                 QString::number(seconds), QStringLiteral("--semente"),
                                 QString::number(seed + quint32(w.number) * 7919u + quint32(w.restarts) * 104729u)});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child's widgets run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        w.process->setProcessEnvironment(env);
        w.process->setStandardOutputFile(QDir(work).filePath(QStringLiteral("ws%1.out").arg(w.number)),
                                         QIODevice::Append);
        w.process->setStandardErrorFile(QDir(work).filePath(QStringLiteral("ws%1.err").arg(w.number)),
                                        QIODevice::Append);
        w.process->start();
        // A process that does not start is recorded as a problem and is not waited on, because its
        // state is NotRunning.
        if (!w.process->waitForStarted(10000))
            figures.problems << QStringLiteral("estação %1 não começou").arg(w.number);
    };

    QElapsedTimer clock;
    clock.start();
    for (Workstation &w : stations)
        start(w, options.seconds);

    // The random values are drawn in this order, victim first and only when kill is set, so one
    // seed reproduces the same choices. killAt falls between 20% and 60% of the run; for 60 s that
    // is 12000 to 36000 ms.
    const int victim = options.kill ? int(rng.bounded(quint32(stations.size()))) : -1;
    const qint64 killAt = qint64(options.seconds * 1000 * (0.2 + 0.4 * rng.generateDouble()));
    // The workstations end by themselves; one slowed by the machine gets as long again.
    const qint64 limit = qint64(options.seconds) * 1000 * 2 + 120000;
    QString killNote;
    for (;;) {
        // Lets each QProcess take in its state changes; the loop polls every 100 ms.
        QCoreApplication::processEvents();
        bool running = false;
        for (const Workstation &w : stations)
            running = running || (w.process && w.process->state() != QProcess::NotRunning);
        if (!running)
            break;
        // If the victim is not Running when its moment comes, it is tried again on every pass
        // until it is Running or all processes have ended.
        if (victim >= 0 && !stations[size_t(victim)].killed && clock.elapsed() >= killAt) {
            Workstation &w = stations[size_t(victim)];
            if (w.process->state() == QProcess::Running) {
                ::kill(pid_t(w.process->processId()), SIGKILL);
                w.process->waitForFinished(10000);
                w.killed = true;
                ++w.restarts;
                // The seconds left, never fewer than 5. A 60 s run killed at 20.3 s gives (60000 −
                // 20300) / 1000 = 39 s.
                const int left = std::max(5, int((options.seconds * 1000 - clock.elapsed()) / 1000));
                killNote = QStringLiteral("estação %1 morta com SIGKILL aos %2 s e iniciada de novo por %3 s")
                               .arg(w.number)
                               .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                               .arg(left);
                // Runs after restarts was incremented, so the new process gets a different seed
                // but keeps the same folder and ledger.
                start(w, left);
            }
        }
        // Once past the limit, every process still running is reported and killed, and the loop
        // ends.
        if (clock.elapsed() > limit) {
            for (Workstation &w : stations) {
                if (w.process && w.process->state() != QProcess::NotRunning) {
                    figures.problems << QStringLiteral("estação %1 não terminou no tempo (travada?)").arg(w.number);
                    w.process->kill();
                    w.process->waitForFinished(10000);
                }
            }
            break;
        }
        QThread::msleep(100);
    }
    const double elapsed = clock.elapsed() / 1000.0;
    // Only the last process of each workstation is judged; the killed one was replaced before this
    // point.
    for (const Workstation &w : stations) {
        if (w.process->exitStatus() != QProcess::NormalExit || w.process->exitCode() != 0)
            figures.problems << QStringLiteral("estação %1 terminou mal (código %2%3)")
                                    .arg(w.number)
                                    .arg(w.process->exitCode())
                                    .arg(w.process->exitStatus() == QProcess::CrashExit ? QStringLiteral(", caiu")
                                                                                        : QString());
        // The .err file was appended to by every process of the workstation, so a report from the
        // killed process is also found.
        QFile err(QDir(work).filePath(QStringLiteral("ws%1.err").arg(w.number)));
        if (err.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(err.readAll());
            for (const QString &marker : {QStringLiteral("AddressSanitizer"), QStringLiteral("runtime error:"),
                                          QStringLiteral("LeakSanitizer")})
                if (text.contains(marker))
                    figures.problems << QStringLiteral("estação %1: relato do sanitizer (%2) em %3")
                                            .arg(w.number)
                                            .arg(marker, err.fileName());
        }
    }

    // Every month generated while the others wrote is generated again now that nobody writes, as
    // the administrator does at the month's close; the audit then compares it with the movements.
    {
        QString text;
        QTextStream sink(&text);
        // Covers January through the current month, zero-padded. In July, for example, --mes is
        // the year's 01 and --ate is its 07.
        const QHash<QString, QString> months = {
            {QStringLiteral("--mes"), QStringLiteral("%1-01").arg(year)},
            {QStringLiteral("--ate"), QStringLiteral("%1-%2").arg(year).arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0'))}};
        // Both output streams go into text, which is flattened to one line and attached to the
        // problem.
        if (movements::runSummaryCommand(settings, months, sink, sink) != 0)
            figures.problems << QStringLiteral("resumo mensal do ano: %1").arg(text.simplified());
    }

    QStringList ledgers;
    for (const Workstation &w : stations)
        ledgers << w.ledger;
    // The ledger comparison and the audit both add to figures.problems, the list that decides the
    // exit code.
    verifyLedgers(ledgers, *connection, baseline, figures);
    figures.problems << auditProblems(*connection, settings, year);

    out << QStringLiteral("tempo: %1 s\n").arg(elapsed, 0, 'f', 1);
    // Dividing by at least 1 second avoids a division by zero or a blown-up rate on a very short
    // run.
    out << QStringLiteral("operações: %1 (%2 por segundo)\n")
               .arg(figures.operations)
               .arg(figures.operations / std::max(1.0, elapsed), 0, 'f', 2);
    out << QStringLiteral("gravações confirmadas: %1\n").arg(figures.saves);
    out << QStringLiteral("recusas: %1\n").arg(figures.refusals);
    out << QStringLiteral("conflitos repetidos: %1\n").arg(figures.retries);
    out << QStringLiteral("sem trabalho possível: %1\n").arg(figures.skipped);
    for (auto it = figures.byKind.cbegin(); it != figures.byKind.cend(); ++it)
        out << QStringLiteral("  %1: %2\n").arg(it.key()).arg(it.value());
    if (!killNote.isEmpty())
        out << killNote << u'\n';
    out << QStringLiteral("problemas: %1\n").arg(figures.problems.size());
    for (const QString &p : std::as_const(figures.problems))
        out << QStringLiteral("  ") << p << u'\n';
    if (!options.keep.isEmpty())
        out << QStringLiteral("registros em %1\n").arg(work);
    out.flush();
    // Returns 0 only when no problem was collected; setup failures already returned 2 earlier.
    return figures.problems.isEmpty() ? 0 : 1;
}

} // namespace zedera::soak
