// The trip window on a vehicle with 20,000 trips (and another vehicle with as many).
//   trip_window_open:   loading the vehicle by its fleet number until its latest trip is shown,
//                       against the bare query of that latest trip (the vehicle's trips in their
//                       order, first row only).
//   trip_insert_middle: saving a trip between two existing ones through the window (checks,
//                       neighbours, sequence, insert, commit, the saved trip shown again), against a
//                       bare insert of a trip committed on its own.
// Each time is the median of several runs, the two sides measured alternately in the same run.

#include "bench/BenchReport.h"
#include "movements/viagens/TF_Cad_Movto_Veic.h"

#include "schema/SchemaBuilder.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/NumericEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace zedera;
using namespace zedera::movements;

namespace {

// Trips are numbered 1 to kTrips for each vehicle, so a sequence of at least kTrips on screen or
// in a query means the latest trip was reached.
constexpr int kTrips = 20000;
// Fifteen runs give medianMs a true middle value, index 7 of the sorted list; each run also saves
// one trip, so vehicle 1 ends with kTrips + kRuns trips.
constexpr int kRuns = 15;

constexpr const char *kMeasures[] = {"trip_window_open", "trip_insert_middle"};

// Takes the list by value and sorts that copy, then returns the element at size / 2, the upper
// middle for an even count.
double medianMs(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void print(const char *name, double value, double baseline, const char *unit)
{
    bench::printMeasure(kMeasures, name, value, baseline, unit);
}

// Converts the elapsed nanoseconds to milliseconds as a double so short work keeps its fractions.
double timeMs(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Questions are answered Yes (the between-trips warning and the confirmation); any other box means
// the benchmark went wrong.
class YesDialogs final : public DialogService {
public:
    void information(const QString &text, const QString &) override { fail(text); }
    void warning(const QString &text, const QString &) override { fail(text); }
    void error(const QString &text, const QString &) override { fail(text); }
    // Each Yes is counted so main can tell that a save asked exactly the two expected questions.
    bool question(const QString &, bool, const QString &) override
    {
        ++questions;
        return true;
    }
    // Answers Yes without counting, so these never enter the two-question check.
    bool informationQuestion(const QString &, bool, const QString &) override { return true; }
    // Any dialog passed to exec returns 0 at once and is never shown.
    int exec(QDialog &) override { return 0; }
    int questions = 0;

private:
    // Exits with status 1 so the benchmark stops with a failure.
    static void fail(const QString &text)
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// Trip i of a vehicle: four a day from 2000-01-01, leaving at 06, 10, 14 and 18 h and back an hour
// later, 10 km each and 10 km between trips.
void addTrips(Connection &c, int veic)
{
    // The insert lists no columns, so the values follow the table's column order. Worked case: i =
    // 10000 falls on day 2500, leaves at 06:00 with 200100 km and returns at 07:00 with 200110 km;
    // trip i + 1 leaves at 10:00 with 200120 km.
    c.execute(QStringLiteral("execute block as declare i integer = 0; begin "
                             "while (i < %1) do begin "
                             "insert into vkl_movto_veic values(2026, :i + 1, %2, 1, dateadd(:i / 4 day to date '2000-01-01'), "
                             "dateadd((6 + 4 * mod(:i, 4)) hour to time '00:00'), 100 + 20 * :i, "
                             "dateadd(:i / 4 day to date '2000-01-01'), dateadd((7 + 4 * mod(:i, 4)) hour to time '00:00'), "
                             "110 + 20 * :i, 'JOSE', 0, 'CENTRO', '', '01.02.03', '', 0, 110 + 20 * :i, 'R', 'S'); "
                             "i = i + 1; end end")
                  .arg(kTrips)
                  .arg(veic));
}

// Integer fields are set through IntegerEdit::setValue from the parsed text; every other field
// takes the text as it stands.
void setText(QWidget &w, const char *name, const QString &text)
{
    auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(name));
    if (auto *n = qobject_cast<IntegerEdit *>(e))
        n->setValue(text.toLongLong());
    else
        e->setText(text);
}

} // namespace

int main(int argc, char **argv)
{
    // Answers a request for the measure names before any application, window or database is made.
    if (bench::listMeasures(argc, argv, kMeasures))
        return 0;
    QApplication app(argc, argv);
    YesDialogs dialogs;
    // Installed before the window exists, so every message the window raises goes to YesDialogs.
    DialogService::install(&dialogs);
    QTemporaryDir dir;
    ConnectionSettings settings;
    settings.databaseName = dir.filePath(QStringLiteral("contabil.gdb"));
    schema::createDatabaseFile(settings);
    Connection c(QStringLiteral("bench"), settings);
    c.open();
    schema::createSchema(c);
    for (const char *sql :
         {"insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')", "insert into vkl_tipo_combust values(1, 'DIESEL', 0, 0)",
          "insert into vkl_motoristas values(1, 'JOAO DA SILVA', 'JOAO', '01')",
          "insert into setores (st_exerc, st_cod, st_nome) values(2026, '01.02.03', 'OBRAS')",
          "insert into proj_almoxarifado (pra_proj, pra_sproj, pra_descr) values(0, 0, 'SEM PROJETO')"})
        c.execute(QString::fromLatin1(sql));
    // Both vehicles get a full set of trips; the bare inserts go to vehicle 2, so the final count
    // of vehicle 1 sees only the trips saved through the window.
    for (int veic : {1, 2})
        c.execute(QStringLiteral("insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, "
                                 "ve_capac_tanque, ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, "
                                 "ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, ve_km_atual) values(%1, '%1', "
                                 "'MODELO', 1, 1, 50, 1, 2026, '01.02.03', 0, 0, '00', '01', 'S', 9999999, 0)")
                      .arg(veic));
    addTrips(c, 2);
    addTrips(c, 1);

    // Every connection slot of the environment points at the same Connection c.
    registry::RegistryEnvironment env;
    env.transacao = &c;
    env.transCad = &c;
    env.trans01 = &c;
    env.titulo = QStringLiteral("Administração de Zedera");
    env.exercicio = 2026;
    env.contrKm = QStringLiteral("01");

    // Descending date and time put trip kTrips (day 4999, 18:00) first.
    const QString bareLatest = QStringLiteral(
        "select first 1 * from vkl_movto_veic where mv_veic = :p_veic order by mv_dt_saida desc, mv_hr_saida desc");
    const auto bareOpen = [&] {
        Query q(c, bareLatest);
        q.bind(QStringLiteral(":p_veic"), 1);
        q.exec();
        // Fails unless the row found carries sequence kTrips or higher, so the baseline is timed
        // only on a query that finds the right trip.
        if (!q.next() || q.integer(QStringLiteral("mv_seq")) < kTrips) {
            std::fprintf(stderr, "the bare query missed the latest trip\n");
            std::exit(1);
        }
    };

    TF_Cad_Movto_Veic w(env);
    w.show();
    QApplication::processEvents();
    auto *seq = w.findChild<QLabel *>(QStringLiteral("lb_seq"));

    // One untimed call of each side before the runs, so neither pays alone for the first load.
    bareOpen();
    w.loadVehicle(QStringLiteral("1"));
    QList<double> bare, open;
    for (int run = 0; run < kRuns; ++run) {
        bare << timeMs(bareOpen);
        // processEvents runs inside the timing, so the window's pending repaint counts toward
        // opening.
        open << timeMs([&] {
            w.loadVehicle(QStringLiteral("1"));
            QApplication::processEvents();
        });
        // Checked after every run, so a faster open that shows an older trip is never reported.
        if (seq->text().toInt() < kTrips) {
            std::fprintf(stderr, "the window did not show the latest trip (%s)\n", qPrintable(seq->text()));
            return 1;
        }
    }
    print("trip_window_open", medianMs(open), medianMs(bare), "ms");

    // Saving between trip k (back at 07:00) and trip k + 1 (leaving at 10:00) of one day.
    QList<double> bareInsert, middle;
    // Bare inserts use year 2025, vehicle 2 and sequences from 100001 up, keys the generated trips
    // never take.
    int bareSeq = 100000;
    for (int run = 0; run < kRuns; ++run) {
        bareInsert << timeMs([&] {
            WriteTransaction tx(c);
            Query q(c, QStringLiteral("insert into vkl_movto_veic values(:p_ano, :p_seq, :p_veic, 1, '1990-01-01', '08:00', "
                                      "1, '1990-01-01', '09:00', 2, '', 0, 'CENTRO', '', '01.02.03', '', 0, 2, 'R', 'S')"));
            q.bind(QStringLiteral(":p_ano"), 2025);
            q.bind(QStringLiteral(":p_seq"), ++bareSeq);
            q.bind(QStringLiteral(":p_veic"), 2);
            q.exec();
            tx.commit();
        });

        // Index k is a multiple of 4, the day's first trip: run 0 gives k = 10000 on day 2500, so
        // the new trip, 08:00 to 09:00 with 200112 to 200118 km, lies between 07:00 with 200110 km
        // and 10:00 with 200120 km. Each run takes the next day.
        const int k = 10000 + 4 * run;
        const QDate day = QDate(2000, 1, 1).addDays(k / 4);
        // F3 is sent straight to the window; the mode must turn to 'I' before the fields are
        // filled.
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(&w, &f3);
        if (w.modo() != u'I') {
            std::fprintf(stderr, "F3 did not start an insert\n");
            return 1;
        }
        setText(w, "t_dt_saida", day.toString(QStringLiteral("dd/MM/yyyy")));
        setText(w, "t_hr_saida", QStringLiteral("08:00"));
        setText(w, "t_km_saida", QString::number(112 + 20 * k));
        setText(w, "t_dt_retorno", day.toString(QStringLiteral("dd/MM/yyyy")));
        setText(w, "t_hr_retorno", QStringLiteral("09:00"));
        setText(w, "t_km_retorno", QString::number(118 + 20 * k));
        setText(w, "t_descr_dest", QStringLiteral("PRACA"));
        auto *gravar = w.findChild<QPushButton *>(QStringLiteral("b_gravar"));
        // The count before the click; a successful save adds exactly two questions and leaves the
        // window in mode 'N'.
        const int asked = dialogs.questions;
        middle << timeMs([&] {
            gravar->click();
            QApplication::processEvents();
        });
        // The between-trips warning and the confirmation, and the trip saved.
        if (w.modo() != u'N' || dialogs.questions != asked + 2) {
            std::fprintf(stderr, "the trip between two others was not saved as expected\n");
            return 1;
        }
    }
    // Vehicle 1 must hold 20015 trips, its own 20000 plus one per run.
    Query check(c, QStringLiteral("select count(*) from vkl_movto_veic where mv_veic = 1"));
    check.exec();
    check.next();
    if (check.integer(QStringLiteral("count")) != kTrips + kRuns) {
        std::fprintf(stderr, "the trips saved are not all there\n");
        return 1;
    }
    // The window's save is reported against a single committed insert with no checks.
    print("trip_insert_middle", medianMs(middle), medianMs(bareInsert), "ms");
    return 0;
}
