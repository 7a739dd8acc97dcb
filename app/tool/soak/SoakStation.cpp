/*
 * Drives one workstation of the soak through the application's own windows, picking a random
 * operation at each step and recording it in the Ledger so that verifyLedgers can later compare
 * what was claimed with the database. step() rolls a die and calls one operation method. Each
 * operation first reads the database to choose values that fit what is already there, then calls
 * inWindow, which opens a menu item, checks the dialog's class and runs a body that fills the
 * form, writes a "try" line, queues "yes" answers and clicks the save button. The body reads the
 * window's mode or page to tell whether the save happened, writes "ok" with the key read back from
 * the form or "no", and returns Saved, Refused, Skipped or Problem. Trips and fuellings use the
 * station's own vehicles, while service orders and lubrications all use the one shared vehicle.
 */
#include "app/tool/soak/SoakStation.h"

#include "app/shell/TF_Principal.h"
#include "fleet/testsupport/VehicleTestKit.h"
#include "movements/viagens/TF_Cad_Movto_Veic.h"
#include "platform/db/Connection.h"
#include "platform/db/KeyAllocation.h"
#include "registry/framework/HeaderItemsWindow.h"
#include "registry/testsupport/RegistryTestKit.h"
#include "session/Banco.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace zedera::soak {

using registry::testing::child;
using registry::testing::click;
using registry::testing::press;
using registry::testing::showActive;
using registry::testing::typeInto;
using Kind = testing::ScriptedDialogService::Kind;

namespace {

// Trips are laid out from 2 January 00:00 in steps of this many seconds, so the slot of a
// departure is its offset divided by 7200; for example 06:00 on 2 January is slot 3.
constexpr qint64 kSlotSeconds = 2 * 3600; // a trip at the start of each two-hour slot

// Zero-pads to two digits for typed times, so 7 becomes "07".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The date as it is typed into the forms; the ledger instead stores ISO dates through tripValues
// and the other value builders.
QString typedDate(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Builds a ledger key or value object in which every value is a string, matching the canonical
// text form the ledger compares against.
QJsonObject obj(std::initializer_list<QPair<QString, QString>> pairs)
{
    QJsonObject o;
    for (const auto &[k, v] : pairs)
        o.insert(k, v);
    return o;
}

// One row of vkl_movto_veic as tripsOf reads it, with the departure date and time joined into
// saida.
struct Trip {
    qint64 seq = 0;
    QDateTime saida;
    qint64 kmSaida = 0;
    qint64 kmRetorno = 0;
};

} // namespace

// Every random choice of the station comes from m_rng, seeded with options.seed; the year and
// today are fixed at construction, so a run that spans midnight keeps its first day.
Station::Station(const WorkerOptions &options, Ledger &ledger, TF_Principal &principal)
    : m_options(options), m_ledger(ledger), m_principal(principal), m_rng(options.seed),
      m_year(QDate::currentDate().year()), m_today(QDate::currentDate())
{
    m_clock.start();
}

// The connection of the principal window's session, shared by every read this station makes before
// it opens a window.
Connection &Station::db()
{
    return m_principal.banco()->transacao();
}

// Picks a day from 2 January up to two days before today: span counts the days strictly between
// them and bounded returns 0 to span-1. With today on 10 January, daysTo is 8, span is 7 and the
// result runs from 2 to 8 January. When today is 1 or 2 January the span is clamped to 1 and 2
// January is returned.
QDate Station::randomDay()
{
    const QDate first(m_year, 1, 2);
    const qint64 span = std::max<qint64>(1, first.daysTo(m_today) - 1);
    return first.addDays(qint64(m_rng.bounded(quint32(span))));
}

// Queues count affirmative answers, so confirmation questions the window asks while saving are
// answered yes in order.
void Station::answerYes(Dialogs &d, int count)
{
    for (int i = 0; i < count; ++i)
        d.answerNextQuestion(true);
}

// Written before the save button is clicked, so a station killed during a save leaves a "try" with
// no "ok" or "no" after it, the case verifyLedgers accepts either way. Inserts pass an empty key
// because the number is assigned only at save.
void Station::attempt(const QString &table, const QString &op, const QJsonObject &key, const QJsonObject &values)
{
    m_ledger.write({{QStringLiteral("ev"), QStringLiteral("try")},
                    {QStringLiteral("t"), table},
                    {QStringLiteral("op"), op},
                    {QStringLiteral("k"), key},
                    {QStringLiteral("v"), values}});
}

// Written only after the window shows the save took effect, with the key read back from the form,
// so verifyLedgers can look up the row and its values.
void Station::saved(const QString &table, const QString &op, const QJsonObject &key, const QJsonObject &values)
{
    m_ledger.write({{QStringLiteral("ev"), QStringLiteral("ok")},
                    {QStringLiteral("t"), table},
                    {QStringLiteral("op"), op},
                    {QStringLiteral("k"), key},
                    {QStringLiteral("v"), values}});
}

// Closes the preceding "try" as certainly not saved, so verifyLedgers must not find its row.
void Station::notSaved()
{
    m_ledger.write({{QStringLiteral("ev"), QStringLiteral("no")}});
}

// Records the text as a ledger problem and returns Problem, so callers can write `return
// problem(...)` in one line.
Station::Result Station::problem(const QString &text)
{
    m_ledger.problem(text);
    return Result::Problem;
}

// Joins every error box text shown so far with " | " for a problem line.
QString Station::errorsOf(const Dialogs &d) const
{
    return d.texts(Kind::Error).join(QStringLiteral(" | "));
}

// Writes "no" first in every case, then decides how the failed save counts. An error box makes it
// a problem, and so does a save that failed without any information or warning box, since the user
// would see nothing; only a failure explained by an information or warning box counts as Refused.
Station::Result Station::refusalOrProblem(Dialogs &d, const QString &what)
{
    notSaved();
    if (!d.texts(Kind::Error).isEmpty())
        return problem(QStringLiteral("%1: caixa de erro: %2").arg(what, errorsOf(d)));
    if (d.texts(Kind::Information).isEmpty() && d.texts(Kind::Warning).isEmpty())
        return problem(QStringLiteral("%1: nada gravado e nada dito ao usuário").arg(what));
    return Result::Refused;
}

// Opens a menu item and runs body on the dialog it executes, collecting every message box of that
// dialog in d. result starts as Problem, so it stays Problem if the dialog opens but body is never
// reached.
Station::Result Station::inWindow(const QString &item, const QString &className,
                                  const std::function<Result(QDialog &, Dialogs &)> &body)
{
    Dialogs d;
    Result result = Result::Problem;
    bool opened = false;
    // The hook runs in place of the dialog's exec; its return value becomes the dialog's result,
    // so returning Rejected closes a wrong window without running body on it.
    d.expectExec([&](QDialog &window) {
        opened = true;
        // The class as the menu's table names it (Qt gives it with its namespace).
        const QString name = QString::fromLatin1(window.metaObject()->className());
        // Matches either the bare class name or any namespaced name ending in "::" plus it, so
        // "movements::TF_Cad_Movto_Veic" matches "TF_Cad_Movto_Veic".
        if (name != className && !name.endsWith(QStringLiteral("::") + className)) {
            result = problem(QStringLiteral("%1 abriu %2 em vez de %3").arg(item, name, className));
            return int(QDialog::Rejected);
        }
        showActive(window);
        result = body(window, d);
        return int(QDialog::Accepted);
    });
    // The hook above runs inside this call when the item opens its dialog; opened tells afterwards
    // whether it ran at all.
    m_principal.abrirItem(item);
    // The item did not open the expected dialog, for example because a message box stopped it;
    // every message shown is joined into the problem so the cause is visible in the ledger.
    if (!opened) {
        QStringList said;
        for (const auto &m : d.messages())
            said << m.text;
        return problem(QStringLiteral("%1 não abriu %2 (%3)").arg(item, className, said.join(QStringLiteral(" | "))));
    }
    d.takeUnexpected();
    return result;
}

// Performs one random operation and writes its "op" summary line; step writes nothing at all when
// the die falls on the backup outside its allowed window.
void Station::step(const QDeadlineTimer &deadline)
{
    const qint64 total = qint64(m_options.seconds) * 1000;
    // Fraction of the run already spent: with seconds = 600 and 300000 ms remaining, elapsed is 1
    // - 300000/600000 = 0.5. Total is clamped to 1 ms so seconds = 0 cannot divide by zero.
    const double elapsed = 1.0 - double(deadline.remainingTime()) / double(std::max<qint64>(1, total));
    // Counted before and after the operation so the "retries" field holds only the conflicts
    // retried during this one step.
    const qint64 retriesBefore = conflictsRetried();
    // A die from 0 to 99 whose bands give trips at the end 18%, trips between 8%, alterations 6%,
    // deletions 4%, fuellings 16%, service orders 20%, lubrications 16%, summaries 8% and the
    // backup the last 4%.
    const quint32 dice = m_rng.bounded(100u);
    QString kind;
    Result result = Result::Skipped;
    // About one in ten trips, fuellings and lubrications is made invalid on purpose (bounded(10)
    // == 0), so refusals are exercised alongside saves.
    if (dice < 18) {
        kind = QStringLiteral("viagem");
        result = tripAtTheEnd(m_rng.bounded(10u) != 0);
    } else if (dice < 26) {
        kind = QStringLiteral("viagem entre outras");
        result = tripBetween();
    } else if (dice < 32) {
        kind = QStringLiteral("viagem alterada");
        result = tripAlteredOrDeleted(false);
    } else if (dice < 36) {
        kind = QStringLiteral("viagem excluída");
        result = tripAlteredOrDeleted(true);
    } else if (dice < 52) {
        kind = QStringLiteral("abastecimento");
        result = fuelling(m_rng.bounded(10u) != 0);
    } else if (dice < 72) {
        kind = QStringLiteral("ordem de serviço");
        // Service orders take a typed number one time in five and are valid nine times in ten, the
        // two choices made independently.
        result = serviceOrder(m_rng.bounded(5u) == 0, m_rng.bounded(10u) != 0);
    } else if (dice < 88) {
        kind = QStringLiteral("lubrificação");
        result = lubrication(m_rng.bounded(10u) != 0);
    } else if (dice < 96) {
        kind = QStringLiteral("resumo mensal");
        result = summary();
    } else if (elapsed > 0.15 && elapsed < 0.7) {
        // Only while every other workstation is surely connected.
        kind = QStringLiteral("cópia de segurança");
        result = backup();
    } else {
        return;
    }
    // The result is written by name, taken from this table by the Result's integer value.
    static const char *names[] = {"saved", "refused", "skipped", "problem"};
    m_ledger.write({{QStringLiteral("ev"), QStringLiteral("op")},
                    {QStringLiteral("kind"), kind},
                    {QStringLiteral("result"), QString::fromLatin1(names[int(result)])},
                    {QStringLiteral("retries"), conflictsRetried() - retriesBefore}});
}

// ---- trips: the workstation's own vehicle T<n>, one trip at the start of a two-hour slot ----

namespace {

// All trips of the vehicle in the year, ordered by departure date and then time, so the last
// element is the latest departure.
QList<Trip> tripsOf(Connection &c, qint64 veic, int year)
{
    Query q(c, QStringLiteral("select mv_seq, mv_dt_saida, mv_hr_saida, mv_km_saida, mv_km_retorno from "
                              "vkl_movto_veic where mv_veic = :p_veic and mv_ano = :p_ano order by mv_dt_saida, "
                              "mv_hr_saida"));
    q.bind(QStringLiteral(":p_veic"), veic).bind(QStringLiteral(":p_ano"), year).exec();
    QList<Trip> trips;
    while (q.next())
        trips << Trip{q.integer(QStringLiteral("mv_seq")),
                      QDateTime(q.date(QStringLiteral("mv_dt_saida")), q.time(QStringLiteral("mv_hr_saida"))),
                      q.integer(QStringLiteral("mv_km_saida")), q.integer(QStringLiteral("mv_km_retorno"))};
    return trips;
}

// The vehicle's current odometer, or 0 when the vehicle row is missing or the value is empty.
qint64 currentOdometer(Connection &c, qint64 veic)
{
    Query q(c, QStringLiteral("select ve_km_atual from vkl_veiculos where ve_cod = :p_cod"));
    q.bind(QStringLiteral(":p_cod"), veic);
    return scalarInteger(q).value_or(0);
}

// Fills each trip field by its widget name in the form's own date and time formats; the departure
// number must already be in place through F3.
void fillTrip(QWidget &w, const QDateTime &saida, const QDateTime &retorno, qint64 kmSaida, qint64 kmRetorno,
              const QString &destino)
{
    using fleet::testing::set;
    set(w, QStringLiteral("t_dt_saida"), typedDate(saida.date()));
    set(w, QStringLiteral("t_hr_saida"), saida.time().toString(QStringLiteral("HH:mm")));
    set(w, QStringLiteral("t_km_saida"), QString::number(kmSaida));
    set(w, QStringLiteral("t_dt_retorno"), typedDate(retorno.date()));
    set(w, QStringLiteral("t_hr_retorno"), retorno.time().toString(QStringLiteral("HH:mm")));
    set(w, QStringLiteral("t_km_retorno"), QString::number(kmRetorno));
    set(w, QStringLiteral("t_descr_dest"), destino);
}

// The same trip in ledger form: ISO dates, HH:mm times and kilometres as plain numbers, keyed by
// column name so verifyLedgers can compare them with vkl_movto_veic.
QJsonObject tripValues(const QDateTime &saida, const QDateTime &retorno, qint64 kmSaida, qint64 kmRetorno,
                       const QString &destino)
{
    return obj({{QStringLiteral("mv_dt_saida"), saida.date().toString(Qt::ISODate)},
                {QStringLiteral("mv_hr_saida"), saida.time().toString(QStringLiteral("HH:mm"))},
                {QStringLiteral("mv_km_saida"), QString::number(kmSaida)},
                {QStringLiteral("mv_dt_retorno"), retorno.date().toString(Qt::ISODate)},
                {QStringLiteral("mv_hr_retorno"), retorno.time().toString(QStringLiteral("HH:mm"))},
                {QStringLiteral("mv_km_retorno"), QString::number(kmRetorno)},
                {QStringLiteral("mv_descr_dest"), destino}});
}

} // namespace

// Appends a trip in the first free two-hour slot after the vehicle's latest trip. When valid is
// false the return kilometres are set equal to the departure, which the window must refuse.
Station::Result Station::tripAtTheEnd(bool valid)
{
    const qint64 veic = tripVehicleCode(m_options.station);
    const QList<Trip> trips = tripsOf(db(), veic, m_year);
    const QDateTime base(QDate(m_year, 1, 2), QTime(0, 0));
    // With no trips the first slot (0) is used; otherwise the slot after the latest departure. A
    // latest departure of 2 January 04:00 is 14400 s, or slot 2, so the new trip leaves at slot 3,
    // 06:00.
    const qint64 slot = trips.isEmpty() ? 0 : base.secsTo(trips.last().saida) / kSlotSeconds + 1;
    const QDateTime saida = base.addSecs(slot * kSlotSeconds);
    // Slots are only used before today, so a station that has filled every slot up to today skips
    // instead of writing future trips.
    if (saida.date() >= m_today)
        return Result::Skipped; // the year is full
    const QDateTime retorno = saida.addSecs(3600);
    // The first trip starts from the vehicle's odometer; later trips follow the previous return.
    const qint64 last = trips.isEmpty() ? currentOdometer(db(), veic) : trips.last().kmRetorno;
    // A gap of 50 km after the previous return leaves room for a trip between; near the turn the
    // trip starts where the last ended, so the odometer turns during a trip.
    const qint64 kmSaida = last + 50 < kVirada ? last + 50 : last;
    // A trip of 5 to 149 km; a return at or past kVirada wraps around by subtracting it, so with
    // last = 1000 the trip runs from 1050 to somewhere from 1055 to 1199.
    qint64 kmRetorno = kmSaida + 5 + qint64(m_rng.bounded(145u));
    if (kmRetorno >= kVirada)
        kmRetorno -= kVirada;
    if (!valid)
        kmRetorno = kmSaida; // refused: the return equals the departure
    // m_counter makes every destination of this station distinct, so an update or insert can be
    // told apart in the database.
    const QString destino = QStringLiteral("DESTINO %1 %2").arg(clerkName(m_options.station)).arg(++m_counter);
    return inWindow(QStringLiteral("men_movto_veic"), QStringLiteral("TF_Cad_Movto_Veic"),
                    [&](QDialog &w, Dialogs &d) {
                        auto &janela = static_cast<movements::VehicleRecordWindow &>(w);
                        typeInto(w, QStringLiteral("t_nro_veic"), tripVehicle(m_options.station));
                        press(w, Qt::Key_Return);
                        press(w, Qt::Key_F3);
                        // F3 must switch the window to inclusion mode 'I'; without it the typed
                        // fields would not form a new trip.
                        if (janela.modo() != u'I')
                            return problem(QStringLiteral("viagem: F3 não iniciou a inclusão"));
                        fillTrip(w, saida, retorno, kmSaida, kmRetorno, destino);
                        const QJsonObject values = tripValues(saida, retorno, kmSaida, kmRetorno, destino);
                        attempt(QStringLiteral("vkl_movto_veic"), QStringLiteral("ins"), {}, values);
                        answerYes(d);
                        click(w, QStringLiteral("b_gravar"));
                        // The window stays in mode 'I' when the save did not happen, which is the
                        // signal used here instead of the database.
                        if (janela.modo() == u'I') {
                            const Result r = refusalOrProblem(d, QStringLiteral("viagem"));
                            // A refused valid trip is a problem even when the refusal was
                            // explained; an invalid trip's refusal keeps refusalOrProblem's
                            // verdict.
                            return valid ? problem(QStringLiteral("viagem válida recusada: %1").arg(d.lastMessage().text))
                                         : r;
                        }
                        if (!valid)
                            return problem(QStringLiteral("viagem com retorno igual à saída foi gravada"));
                        if (!d.texts(Kind::Error).isEmpty())
                            return problem(QStringLiteral("viagem: %1").arg(errorsOf(d)));
                        // lb_seq shows the number assigned at save, which completes the key (year,
                        // seq, vehicle) of the "ok" line.
                        const QString seq = child<QLabel>(w, QStringLiteral("lb_seq"))->text();
                        saved(QStringLiteral("vkl_movto_veic"), QStringLiteral("ins"),
                              obj({{QStringLiteral("mv_ano"), QString::number(m_year)},
                                   {QStringLiteral("mv_seq"), seq},
                                   {QStringLiteral("mv_veic"), QString::number(veic)}}),
                              values);
                        return Result::Saved;
                    });
}

// Inserts a trip into a gap left by tripAtTheEnd between two trips, exercising a departure that is
// not the latest. Skips when no gap qualifies.
Station::Result Station::tripBetween()
{
    const qint64 veic = tripVehicleCode(m_options.station);
    const QList<Trip> trips = tripsOf(db(), veic, m_year);
    QList<int> gaps;
    for (int i = 0; i + 1 < trips.size(); ++i) {
        const Trip &a = trips[i];
        const Trip &b = trips[i + 1];
        // Only a trip starting exactly on a slot (minute 0, even hour) can open a gap; a trip
        // placed between starts at :10 and is never chosen as the left neighbour.
        const bool slotStart = a.saida.time().minute() == 0 && a.saida.time().hour() % 2 == 0;
        const QDateTime between = a.saida.addSecs(70 * 60);
        // The new trip leaves 70 minutes after a, and a's return is one hour after its departure
        // when tripAtTheEnd made it, so it starts after a ends. It must also leave before b, and
        // its 20 km must fit before b's departure kilometres without reaching kVirada. Once a gap
        // is filled, the trip between starts exactly at a.saida + 70 min, so the test between <
        // b.saida fails and the gap is not used again.
        if (slotStart && between < b.saida && a.kmRetorno + 20 <= b.kmSaida && a.kmRetorno + 20 < kVirada)
            gaps << i;
    }
    if (gaps.isEmpty())
        return Result::Skipped;
    // A gap chosen at random among those qualifying.
    const Trip &a = trips[gaps[int(m_rng.bounded(quint32(gaps.size())))]];
    const QDateTime saida = a.saida.addSecs(70 * 60);
    // For a leaving 06:00 and returning at 1100 km, the new trip runs 07:10 to 07:40 and from 1100
    // to 1120 km.
    const QDateTime retorno = a.saida.addSecs(100 * 60);
    const qint64 kmSaida = a.kmRetorno;
    const qint64 kmRetorno = a.kmRetorno + 20;
    const QString destino = QStringLiteral("ENTRE %1 %2").arg(clerkName(m_options.station)).arg(++m_counter);
    return inWindow(QStringLiteral("men_movto_veic"), QStringLiteral("TF_Cad_Movto_Veic"),
                    [&](QDialog &w, Dialogs &d) {
                        auto &janela = static_cast<movements::VehicleRecordWindow &>(w);
                        typeInto(w, QStringLiteral("t_nro_veic"), tripVehicle(m_options.station));
                        press(w, Qt::Key_Return);
                        press(w, Qt::Key_F3);
                        fillTrip(w, saida, retorno, kmSaida, kmRetorno, destino);
                        const QJsonObject values = tripValues(saida, retorno, kmSaida, kmRetorno, destino);
                        attempt(QStringLiteral("vkl_movto_veic"), QStringLiteral("ins"), {}, values);
                        answerYes(d);
                        click(w, QStringLiteral("b_gravar"));
                        if (janela.modo() == u'I') {
                            // Every value was chosen to fit between a and b, so any refusal is a
                            // problem; refusalOrProblem is still called for its "no" line.
                            refusalOrProblem(d, QStringLiteral("viagem entre outras"));
                            return problem(QStringLiteral("viagem entre outras recusada: %1").arg(d.lastMessage().text));
                        }
                        if (!d.texts(Kind::Error).isEmpty())
                            return problem(QStringLiteral("viagem entre outras: %1").arg(errorsOf(d)));
                        saved(QStringLiteral("vkl_movto_veic"), QStringLiteral("ins"),
                              obj({{QStringLiteral("mv_ano"), QString::number(m_year)},
                                   {QStringLiteral("mv_seq"), child<QLabel>(w, QStringLiteral("lb_seq"))->text()},
                                   {QStringLiteral("mv_veic"), QString::number(veic)}}),
                              values);
                        return Result::Saved;
                    });
}

// Alters the destination of, or deletes, the trip the window shows after the vehicle is entered;
// skips when the vehicle has no trips this year.
Station::Result Station::tripAlteredOrDeleted(bool remove)
{
    const qint64 veic = tripVehicleCode(m_options.station);
    if (tripsOf(db(), veic, m_year).isEmpty())
        return Result::Skipped;
    const QString destino = QStringLiteral("ALTERADO %1 %2").arg(clerkName(m_options.station)).arg(++m_counter);
    return inWindow(QStringLiteral("men_movto_veic"), QStringLiteral("TF_Cad_Movto_Veic"),
                    [&](QDialog &w, Dialogs &d) {
                        auto &janela = static_cast<movements::VehicleRecordWindow &>(w);
                        typeInto(w, QStringLiteral("t_nro_veic"), tripVehicle(m_options.station));
                        press(w, Qt::Key_Return);
                        // The sequence is read before F4, from the trip the window loaded, so the
                        // key names the row being altered or deleted.
                        const QString seq = child<QLabel>(w, QStringLiteral("lb_seq"))->text();
                        press(w, Qt::Key_F4);
                        // F4 must switch to alteration mode 'A'; the last message usually says why
                        // it did not.
                        if (janela.modo() != u'A')
                            return problem(QStringLiteral("viagem: F4 não iniciou a alteração (%1)")
                                               .arg(d.lastMessage().text));
                        const QJsonObject key = obj({{QStringLiteral("mv_ano"), QString::number(m_year)},
                                                     {QStringLiteral("mv_seq"), seq},
                                                     {QStringLiteral("mv_veic"), QString::number(veic)}});
                        // A deletion records empty values, since only the key's absence can be
                        // checked afterwards.
                        const QJsonObject values =
                            remove ? QJsonObject() : obj({{QStringLiteral("mv_descr_dest"), destino}});
                        if (!remove)
                            fleet::testing::set(w, QStringLiteral("t_descr_dest"), destino);
                        attempt(QStringLiteral("vkl_movto_veic"), remove ? QStringLiteral("del") : QStringLiteral("upd"),
                                key, values);
                        answerYes(d);
                        click(w, remove ? QStringLiteral("b_excluir") : QStringLiteral("b_alterar"));
                        // The window stays in mode 'A' when the alteration or deletion did not
                        // take effect.
                        if (janela.modo() == u'A') {
                            refusalOrProblem(d, QStringLiteral("viagem"));
                            return problem(QStringLiteral("viagem %1 recusada: %2")
                                               .arg(remove ? QStringLiteral("excluída") : QStringLiteral("alterada"), d.lastMessage().text));
                        }
                        if (!d.texts(Kind::Error).isEmpty())
                            return problem(QStringLiteral("viagem: %1").arg(errorsOf(d)));
                        saved(QStringLiteral("vkl_movto_veic"), remove ? QStringLiteral("del") : QStringLiteral("upd"),
                              key, values);
                        return Result::Saved;
                    });
}

// ---- fuelling: the workstation's own vehicle A<n> ----

Station::Result Station::fuelling(bool valid)
{
    // The fuelling follows the vehicle's latest fuelling of the year, taken by date and then
    // sequence descending, so new rows keep both date and kilometres moving forward.
    const qint64 veic = fuelVehicleCode(m_options.station);
    Query q(db(), QStringLiteral("select ma_data, ma_km from vkl_movto_abast where ma_veic = :p_veic and ma_ano = "
                                 ":p_ano order by ma_data desc, ma_seq desc rows 1"));
    q.bind(QStringLiteral(":p_veic"), veic).bind(QStringLiteral(":p_ano"), m_year).exec();
    // Without an earlier fuelling the first one is on 2 January at the vehicle's current odometer.
    QDate data(m_year, 1, 2);
    qint64 km = currentOdometer(db(), veic);
    if (q.next()) {
        // The next fuelling falls on the same day as the last one or the day after.
        data = q.date(QStringLiteral("ma_data")).addDays(m_rng.bounded(2u));
        km = q.integer(QStringLiteral("ma_km"));
    }
    // Fuellings are only placed before today; once the dates reach today this vehicle is skipped.
    if (data >= m_today)
        return Result::Skipped;
    // Adds 40 to 399 km and wraps at kVirada as trips do.
    km += 40 + qint64(m_rng.bounded(360u));
    if (km >= kVirada)
        km -= kVirada;
    // An invalid fuelling leaves the quantity empty, which must be refused; a valid one takes 10
    // to 59.
    const QString qtde = valid ? QString::number(10 + m_rng.bounded(50u)) : QString();
    return inWindow(QStringLiteral("men_movto_abast"), QStringLiteral("TF_Cad_Movto_Abast"),
                    [&](QDialog &w, Dialogs &d) {
                        using fleet::testing::set;
                        auto &janela = static_cast<movements::VehicleRecordWindow &>(w);
                        typeInto(w, QStringLiteral("t_nro_veic"), fuelVehicle(m_options.station));
                        press(w, Qt::Key_Return);
                        child<QWidget>(w, QStringLiteral("b_anterior"))->setFocus();
                        press(w, Qt::Key_F3);
                        if (janela.modo() != u'I')
                            return problem(QStringLiteral("abastecimento: F3 não iniciou a inclusão"));
                        set(w, QStringLiteral("t_data"), typedDate(data));
                        set(w, QStringLiteral("t_km"), QString::number(km));
                        set(w, QStringLiteral("t_qtde"), qtde);
                        set(w, QStringLiteral("t_forn"), QStringLiteral("7"));
                        const QJsonObject values = obj({{QStringLiteral("ma_data"), data.toString(Qt::ISODate)},
                                                        {QStringLiteral("ma_km"), QString::number(km)},
                                                        {QStringLiteral("ma_qtde"), qtde},
                                                        {QStringLiteral("ma_forn"), QStringLiteral("7")}});
                        attempt(QStringLiteral("vkl_movto_abast"), QStringLiteral("ins"), {}, values);
                        answerYes(d);
                        click(w, QStringLiteral("b_gravar"));
                        // Still in mode 'I' after the click means nothing was saved.
                        if (janela.modo() == u'I') {
                            const Result r = refusalOrProblem(d, QStringLiteral("abastecimento"));
                            return valid ? problem(QStringLiteral("abastecimento válido recusado: %1")
                                                       .arg(d.lastMessage().text))
                                         : r;
                        }
                        // Reached only when the window left inclusion mode, so an invalid fuelling
                        // got saved.
                        if (!valid)
                            return problem(QStringLiteral("abastecimento sem quantidade foi gravado"));
                        if (!d.texts(Kind::Error).isEmpty())
                            return problem(QStringLiteral("abastecimento: %1").arg(errorsOf(d)));
                        saved(QStringLiteral("vkl_movto_abast"), QStringLiteral("ins"),
                              obj({{QStringLiteral("ma_ano"), QString::number(m_year)},
                                   {QStringLiteral("ma_seq"), child<QLabel>(w, QStringLiteral("lb_seq"))->text()},
                                   {QStringLiteral("ma_veic"), QString::number(veic)}}),
                              values);
                        return Result::Saved;
                    });
}

// ---- workshop: service orders of every company and lubrication, on the shared vehicle S1 ----

Station::Result Station::serviceOrder(bool typedNumber, bool valid)
{
    QString nro;
    if (typedNumber) {
        Query q(db(), QStringLiteral("select max(os_nro) from vkl_ord_serv where os_ano = :p_ano"));
        q.bind(QStringLiteral(":p_ano"), m_year);
        // A typed number runs from 1 to the year's highest number plus 3: with a maximum of 40,
        // bounded(43) gives 0 to 42 and the number is 1 to 43, so it may land on an existing order
        // or a new one.
        nro = QString::number(1 + m_rng.bounded(quint32(scalarInteger(q).value_or(0) + 3)));
    }
    // The company index in the t_empr combo, drawn from 0 to kCompanies - 1.
    const int empresa = int(m_rng.bounded(quint32(kCompanies)));
    const QString mecanico = QStringLiteral("%1 OS %2").arg(clerkName(m_options.station)).arg(++m_counter);
    const QDate dia = randomDay();
    const QString km = QString::number(m_rng.bounded(100000u));
    return inWindow(QStringLiteral("men_ord_serv"), QStringLiteral("TF_Cad_Ord_Serv"), [&](QDialog &w, Dialogs &d) {
        auto &janela = static_cast<registry::HeaderItemsWindow &>(w);
        child<QComboBox>(w, QStringLiteral("t_empr"))->setCurrentIndex(empresa);
        typeInto(w, QStringLiteral("t_nro"), nro);
        child<QLineEdit>(w, QStringLiteral("t_ano"))->setFocus();
        press(w, Qt::Key_Return); // into t_motivo: the order is looked up or a new one begins
        // The first six characters of the company entry are read as its code; toLongLong gives 0
        // when they are not a number.
        const QString codigo = child<QComboBox>(w, QStringLiteral("t_empr"))->currentText().left(6);
        const QJsonObject typedKey = obj({{QStringLiteral("os_empr"), QString::number(codigo.toLongLong())},
                                          {QStringLiteral("os_ano"), QString::number(m_year)},
                                          {QStringLiteral("os_nro"), nro}});
        // Mode 'A' after Return means the typed number found an existing order for this company.
        if (janela.modo() == u'A') {
            // Another order of this company with the number typed: altered only when it is this
            // clerk's (two clerks altering one order would leave either's text, rightly).
            if (!child<QLineEdit>(w, QStringLiteral("t_mecanico"))->text().startsWith(clerkName(m_options.station) + u' '))
                return Result::Skipped;
            typeInto(w, QStringLiteral("t_mecanico"), mecanico);
            const QJsonObject values = obj({{QStringLiteral("os_mecanico"), mecanico}});
            attempt(QStringLiteral("vkl_ord_serv"), QStringLiteral("upd"), typedKey, values);
            answerYes(d);
            click(w, QStringLiteral("b_alterar_cad"));
            // An alteration counts as failed on any error or information box, since neither is
            // expected when altering one's own order.
            if (!d.texts(Kind::Error).isEmpty() || !d.texts(Kind::Information).isEmpty()) {
                notSaved();
                return problem(QStringLiteral("ordem de serviço alterada: %1").arg(d.lastMessage().text));
            }
            saved(QStringLiteral("vkl_ord_serv"), QStringLiteral("upd"), typedKey, values);
            return Result::Saved;
        }
        // Anything but alteration or inclusion at this point means the lookup left the window in a
        // state the soak does not handle.
        if (janela.modo() != u'I')
            return problem(QStringLiteral("ordem de serviço: nem inclusão nem alteração (%1)").arg(d.lastMessage().text));
        // An invalid order leaves the driver empty, which must keep the order from being saved.
        typeInto(w, QStringLiteral("t_motorista"), valid ? QStringLiteral("1") : QString());
        typeInto(w, QStringLiteral("t_dt_requer"), dia.toString(QStringLiteral("ddMMyyyy")));
        typeInto(w, QStringLiteral("t_hr_requer"), QStringLiteral("%1%2").arg(two(7 + m_rng.bounded(10u)), two(0)));
        typeInto(w, QStringLiteral("t_veic"), sharedVehicle());
        typeInto(w, QStringLiteral("t_km_requer"), km);
        child<QComboBox>(w, QStringLiteral("t_tipo_def"))->setCurrentIndex(int(m_rng.bounded(3u)));
        typeInto(w, QStringLiteral("t_mecanico"), mecanico);
        // The ledger records driver "1" either way; when the order is invalid its "ok" line is
        // never written.
        const QJsonObject values = obj({{QStringLiteral("os_motorista"), QStringLiteral("1")},
                                        {QStringLiteral("os_veic"), QString::number(sharedVehicleCode())},
                                        {QStringLiteral("os_km_requer"), km},
                                        {QStringLiteral("os_mecanico"), mecanico}});
        // With no typed number the key is unknown until save, so the "try" carries an empty key.
        attempt(QStringLiteral("vkl_ord_serv"), QStringLiteral("ins"), typedNumber ? typedKey : QJsonObject(), values);
        answerYes(d);
        click(w, QStringLiteral("b_gravar_cad"));
        // Saving the header moves the window to its items page; staying off it means the order was
        // not saved.
        if (!janela.naPaginaDeItens()) {
            notSaved();
            const QStringList errors = d.texts(Kind::Error);
            // A typed number the year already holds for another company is refused as in use.
            if (typedNumber && errors == QStringList{QStringLiteral("O número %1 já está em uso.").arg(nro)})
                return Result::Refused;
            if (valid)
                return problem(QStringLiteral("ordem de serviço válida não gravada: %1").arg(d.lastMessage().text));
            return refusalOrProblem(d, QStringLiteral("ordem de serviço inválida"));
        }
        if (!valid)
            return problem(QStringLiteral("ordem de serviço sem motorista foi gravada"));
        if (!d.texts(Kind::Error).isEmpty())
            return problem(QStringLiteral("ordem de serviço: %1").arg(errorsOf(d)));
        // The number shown after save is the stored key; a typed number must be kept as typed.
        const QString stored = child<QLineEdit>(w, QStringLiteral("t_nro"))->text();
        if (typedNumber && stored != nro)
            return problem(QStringLiteral("ordem de serviço: número digitado %1 gravado como %2").arg(nro, stored));
        saved(QStringLiteral("vkl_ord_serv"), QStringLiteral("ins"),
              obj({{QStringLiteral("os_empr"), QString::number(codigo.toLongLong())},
                   {QStringLiteral("os_ano"), QString::number(m_year)},
                   {QStringLiteral("os_nro"), stored}}),
              values);
        return Result::Saved;
    });
}

// Adds a lubrication for the shared vehicle on a random day; when valid is false the driver is
// left empty and the window must refuse it.
Station::Result Station::lubrication(bool valid)
{
    const QDate dia = randomDay();
    const QString km = QString::number(m_rng.bounded(100000u));
    return inWindow(QStringLiteral("men_lubrificacao"), QStringLiteral("TF_Cad_Lubrif"), [&](QDialog &w, Dialogs &d) {
        auto &janela = static_cast<registry::HeaderItemsWindow &>(w);
        child<QLineEdit>(w, QStringLiteral("t_nro"))->setFocus();
        press(w, Qt::Key_Return);
        // Return on an empty t_nro, then again, leaves the window in inclusion mode on t_data.
        press(w, Qt::Key_Return); // into t_data: a new lubrication, numbered as it is saved
        if (janela.modo() != u'I')
            return problem(QStringLiteral("lubrificação: não iniciou a inclusão (%1)").arg(d.lastMessage().text));
        typeInto(w, QStringLiteral("t_data"), dia.toString(QStringLiteral("ddMMyyyy")));
        typeInto(w, QStringLiteral("t_veic"), sharedVehicle());
        typeInto(w, QStringLiteral("t_km"), km);
        // As with service orders, the ledger records driver "1" while an invalid entry is expected
        // never to reach its "ok" line.
        typeInto(w, QStringLiteral("t_motorista"), valid ? QStringLiteral("1") : QString());
        const QJsonObject values = obj({{QStringLiteral("cl_veic"), QString::number(sharedVehicleCode())},
                                        {QStringLiteral("cl_motorista"), QStringLiteral("1")},
                                        {QStringLiteral("cl_data"), dia.toString(Qt::ISODate)},
                                        {QStringLiteral("cl_km"), km}});
        attempt(QStringLiteral("vkl_cad_lub"), QStringLiteral("ins"), {}, values);
        answerYes(d);
        click(w, QStringLiteral("b_gravar_cad"));
        // Mode 'I' after the click means nothing was saved.
        if (janela.modo() == u'I') {
            const Result r = refusalOrProblem(d, QStringLiteral("lubrificação"));
            return valid ? problem(QStringLiteral("lubrificação válida recusada: %1").arg(d.lastMessage().text)) : r;
        }
        if (!valid)
            return problem(QStringLiteral("lubrificação sem motorista foi gravada"));
        if (!d.texts(Kind::Error).isEmpty())
            return problem(QStringLiteral("lubrificação: %1").arg(errorsOf(d)));
        // The number is read back from t_nro after save, and the complement of the key is always
        // "A".
        saved(QStringLiteral("vkl_cad_lub"), QStringLiteral("ins"),
              obj({{QStringLiteral("cl_ano"), QString::number(m_year)},
                   {QStringLiteral("cl_nro"), child<QLineEdit>(w, QStringLiteral("t_nro"))->text()},
                   {QStringLiteral("cl_compl"), QStringLiteral("A")}}),
              values);
        return Result::Saved;
    });
}

// ---- the monthly summary, generated while the others write; the backup, refused ----

Station::Result Station::summary()
{
    // A month from January to the current month, drawn at random.
    const int mes = 1 + int(m_rng.bounded(quint32(m_today.month())));
    // Half of the summaries leave the vehicle empty and half name the station's trip vehicle.
    const QString veic = m_rng.bounded(2u) == 0 ? QString() : tripVehicle(m_options.station);
    return inWindow(QStringLiteral("men_gerar_resumo_mensal"), QStringLiteral("TF_Gerar_Resumo_Mensal"),
                    [&](QDialog &w, Dialogs &d) {
                        typeInto(w, QStringLiteral("t_mes"), QString::number(mes));
                        typeInto(w, QStringLiteral("t_ano"), QString::number(m_year));
                        typeInto(w, QStringLiteral("t_veic"), veic);
                        answerYes(d);
                        click(w, QStringLiteral("b_gerar"));
                        const QString progresso = child<QLabel>(w, QStringLiteral("pn_progresso"))->text();
                        // Success needs no error box and the progress label showing exactly
                        // "Resumo gerado.".
                        if (!d.texts(Kind::Error).isEmpty() || progresso != u"Resumo gerado.")
                            return problem(QStringLiteral("resumo %1/%2 %3: %4 %5")
                                               .arg(mes)
                                               .arg(m_year)
                                               .arg(veic, progresso, errorsOf(d)));
                        // A movement the generation could not count is the program's own word
                        // that the data is not as it should be.
                        for (const QString &aviso : d.texts(Kind::Information))
                            m_ledger.problem(QStringLiteral("resumo %1/%2: %3").arg(mes).arg(m_year).arg(aviso));
                        // Any information box turns the summary into a problem, each text already
                        // written to the ledger above.
                        return d.texts(Kind::Information).isEmpty() ? Result::Saved : Result::Problem;
                    });
}

// Tries a backup, which must be refused because other workstations are connected; step only calls
// this while they surely are.
Station::Result Station::backup()
{
    return inWindow(QStringLiteral("men_copia_segur"), QStringLiteral("TF_Backup"), [&](QDialog &w, Dialogs &d) {
        // Registers the one refusal text expected, with its \r line breaks as the window shows it.
        d.expectError(QStringLiteral("Existem outros usuários conectados ao Sistema.\r\rDesconecte-os e repita o "
                                     "procedimento."));
        click(w, QStringLiteral("b_confirma"));
        // A pending expected error means the refusal never came, and unexpected messages mean
        // something else was shown; either is a problem.
        if (d.pendingErrors() != 0 || !d.unexpected().isEmpty())
            return problem(QStringLiteral("cópia de segurança com outros conectados não foi recusada: %1")
                               .arg(d.lastMessage().text));
        return Result::Refused;
    });
}

} // namespace zedera::soak
