// The odometer of each vehicle followed through its trips and its fuellings, in the order the
// windows browse them, with the windows' own arithmetic: a stored accumulated odometer is what
// the window would have computed from the record before it.
#include "reports/verificacao/VerificacaoChecks.h"

#include "movements/odometro/Odometro.h"

#include <algorithm>
#include <optional>

namespace zedera::verificacao::detail {

namespace odo = zedera::movements::odometro;

// Resolves the vehicle number to its ve_cod, refusing one that is not registered, then loads the
// vehicles in scope (every vehicle, or only that one) keyed by ve_cod; the checks look records up
// in this map.
Scope::Scope(Connection &connection, const AuditOptions &options, QList<Problem> &problems)
    : m_connection(connection), m_desde(options.desde), m_problems(problems)
{
    if (!options.veiculo.isEmpty()) {
        Query q(connection, QStringLiteral("select ve_cod from vkl_veiculos where ve_nro = :p_nro"));
        q.bind(QStringLiteral(":p_nro"), options.veiculo);
        // An empty result means no vehicle has that number; without the option m_veic stays 0,
        // which every condition below reads as every vehicle.
        const auto found = scalarInteger(q);
        if (!found)
            throw AuditRefusal(QStringLiteral("Número do veículo %1 não está cadastrado.").arg(options.veiculo));
        m_veic = *found;
    }
    QString sql = QStringLiteral("select ve_cod, ve_nro, ve_km_virada, ve_km_atual from vkl_veiculos");
    if (m_veic != 0)
        sql += QStringLiteral(" where ve_cod = :p_veic");
    Query q(connection, sql);
    if (m_veic != 0)
        q.bind(QStringLiteral(":p_veic"), m_veic);
    q.exec();
    while (q.next())
        m_vehicles.insert(integerAt(q, 0), {textAt(q, 1), integerAt(q, 2), integerAt(q, 3)});
}

QString Scope::vehicleCondition(const QString &column) const
{
    // The text always starts with " and ", so callers append it after an existing where clause,
    // hence the "where 1 = 1" in the check statements.
    return m_veic != 0 ? QStringLiteral(" and ") + column + QStringLiteral(" = :p_veic") : QString();
}

QString Scope::periodCondition(const QString &column) const
{
    return m_desde.isValid() ? QStringLiteral(" and ") + column + QStringLiteral(" >= :p_desde") : QString();
}

void Scope::bindScope(Query &query) const
{
    // Binds exactly the parameters the two condition helpers emit, under the same tests, so it
    // pairs with statements built from both of them.
    if (m_veic != 0)
        query.bind(QStringLiteral(":p_veic"), m_veic);
    if (m_desde.isValid())
        query.bind(QStringLiteral(":p_desde"), m_desde);
}

void Scope::report(Kind kind, const QString &table, const QString &key, const QString &what, const QString &expected,
                   const QString &found)
{
    // The braced list follows Problem's field order: kind, table, key, what, expected, found.
    m_problems.append({kind, table, key, what, expected, found});
}

qint64 integerAt(const Query &q, int i)
{
    // A null column converts to 0, so a missing reading is treated as a reading of 0.
    return q.value(i).toLongLong();
}

Decimal decimalAt(const Query &q, int i)
{
    return Decimal::fromVariant(q.value(i));
}

QDate dateAt(const Query &q, int i)
{
    const QVariant v = q.value(i);
    // Accepts a date column or a timestamp column, keeping only its date part; a null gives an
    // invalid date, which inPeriod counts as in the period.
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QTime timeAt(const Query &q, int i)
{
    const QVariant v = q.value(i);
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

QString textAt(const Query &q, int i)
{
    return q.value(i).toString().trimmed();
}

namespace {

QString n(qint64 v)
{
    return QString::number(v);
}

// The record that decides the vehicle's current odometer, as the window that saved it left it.
struct Latest {
    // Defaults to false, so the value() lookup of a vehicle with no record of that kind gives an
    // entry that currentOdometers ignores.
    bool present = false;
    int ano = 0;
    QDate date;
    qint64 reading = 0;
    QString key;
};

class OdometerCheck {
public:
    explicit OdometerCheck(Scope &scope) : m_scope(scope) {}

    // The order matters: currentOdometers reads the year parameters and the latest records that
    // the three calls before it fill in.
    void run()
    {
        readParameters();
        trips();
        fuellings();
        currentOdometers();
    }

private:
    void readParameters()
    {
        Query q(m_scope.connection(), QStringLiteral("select pr_ano, pr_contr_km from vkl_parametros"));
        q.exec();
        // Keyed by year: a record's year picks which parameter value applies to it.
        while (q.next())
            m_contrKm.insert(int(integerAt(q, 0)), textAt(q, 1));
    }

    // Readings a vehicle that no longer exists has nothing to be checked against; the reference
    // check reports its records.
    const Vehicle *vehicle(qint64 veic) const
    {
        const auto it = m_scope.vehicles().constFind(veic);
        return it == m_scope.vehicles().cend() ? nullptr : &it.value();
    }

    void trips()
    {
        const QString table = QStringLiteral("vkl_movto_veic");
        // Rows are sorted by vehicle, then departure date and time, with year and sequence
        // breaking ties. Only the vehicle condition goes into the query; the period is tested
        // inside the loop, so that earlier trips still feed the running figures.
        Query q(m_scope.connection(),
                QStringLiteral("select mv_veic, mv_ano, mv_seq, mv_dt_saida, mv_km_saida, mv_km_retorno, mv_km_acum, "
                               "mv_tp_movto, mv_km_contr, mv_dt_retorno from vkl_movto_veic where 1 = 1")
                    + m_scope.vehicleCondition(QStringLiteral("mv_veic"))
                    + QStringLiteral(" order by mv_veic, mv_dt_saida, mv_hr_saida, mv_ano, mv_seq"));
        if (m_scope.veic() != 0)
            q.bind(QStringLiteral(":p_veic"), m_scope.veic());
        q.exec();
        qint64 current = -1;
        const Vehicle *v = nullptr;
        bool hasPrevious = false;
        qint64 p = 0; // previous trip's accumulated odometer
        qint64 r = 0; // previous trip's return reading
        std::optional<qint64> pCorrect; // what a wrong previous figure should have been
        while (q.next()) {
            const qint64 veic = integerAt(q, 0);
            // On each change of vehicle the running figures restart from zero with no previous
            // trip, so the first trip's accumulated figure is expected from 0.
            if (veic != current) {
                current = veic;
                v = vehicle(veic);
                hasPrevious = false;
                p = r = 0;
                pCorrect.reset();
            }
            // A vehicle missing from the scope's map has no rollover point to check against, so
            // its rows are skipped altogether.
            if (!v)
                continue;
            const int ano = int(integerAt(q, 1));
            const qint64 seq = integerAt(q, 2);
            const QDate saida = dateAt(q, 3);
            const qint64 kmSaida = integerAt(q, 4);
            const qint64 kmRetorno = integerAt(q, 5);
            const qint64 acum = integerAt(q, 6);
            // Returned only when mv_tp_movto is R, controlled only when mv_km_contr is S; any
            // other value, empty included, counts as not.
            const bool retornou = textAt(q, 7) == u"R";
            const bool controlado = textAt(q, 8) == u"S";
            const QString key =
                QStringLiteral("mv_ano=%1, mv_seq=%2, mv_veic=%3 [veículo %4]").arg(ano).arg(seq).arg(veic).arg(v->nro);
            // Reading checks apply only to trips in the period, whereas the accumulated figures
            // below are followed for every trip.
            if (m_scope.inPeriod(saida)) {
                if (controlado) {
                    if (kmSaida > v->virada)
                        m_scope.report(Kind::LeituraAcimaDaVirada, table, key,
                                       QStringLiteral("mv_km_saida acima de ve_km_virada"), QStringLiteral("<= ") + n(v->virada),
                                       n(kmSaida));
                    if (retornou && kmRetorno > v->virada)
                        m_scope.report(Kind::LeituraAcimaDaVirada, table, key,
                                       QStringLiteral("mv_km_retorno acima de ve_km_virada"),
                                       QStringLiteral("<= ") + n(v->virada), n(kmRetorno));
                    // A return below the departure is a turn of the odometer during the trip; the
                    // accumulated odometer counts it only when the return also reads below the
                    // previous return. The first trip starts the count, whatever it read.
                    if (retornou && hasPrevious && kmRetorno < kmSaida && kmRetorno >= r)
                        m_scope.report(Kind::RetornoAbaixoDaSaida, table, key,
                                       QStringLiteral("mv_km_retorno abaixo de mv_km_saida sem virada contada na km acumulada"),
                                       QStringLiteral(">= ") + n(kmSaida), n(kmRetorno));
                } else if (retornou && kmRetorno != kmSaida) {
                    // Without kilometre control a returned trip must read the same on return as on
                    // departure; a trip not yet returned is not checked here.
                    m_scope.report(Kind::LeituraSemControle, table, key,
                                   QStringLiteral("mv_km_retorno de viagem sem controle de km difere de mv_km_saida"),
                                   n(kmSaida), n(kmRetorno));
                }
            }
            // The accumulated figure the shared odometer rule gives from a chosen previous figure,
            // using the previous return reading and the vehicle's rollover point.
            const auto expectedFrom = [&](qint64 acumAnterior) {
                return odo::acumuladoViagem({.controlarKm = controlado,
                                             .retornou = retornou,
                                             .kmSaida = kmSaida,
                                             .kmRetorno = kmRetorno,
                                             .acumAnterior = acumAnterior,
                                             .retornoAnterior = r,
                                             .virada = v->virada});
            };
            const qint64 expected = expectedFrom(p);
            // A trip counts as wrong only if it fits neither the chain from the stored previous
            // figure nor, after a wrong trip, the chain from what that trip should have been.
            // Example, where the rule adds a 100 km trip: stored 250 where 200 was due, then 300;
            // from 250 the rule expects 350, from 200 it gives 300, so 300 passes.
            const bool wrong = acum != expected && !(pCorrect && acum == expectedFrom(*pCorrect));
            if (wrong && m_scope.inPeriod(saida))
                m_scope.report(Kind::AcumuladoIncorreto, table, key,
                               QStringLiteral("mv_km_acum diferente da anterior mais o percurso"), n(expected), n(acum));
            // After a wrong figure the next trip may follow either the stored figure (the whole
            // rest was shifted with it) or the one it should have been (only that one is wrong):
            // either way the fault is reported once, not on every trip after it.
            pCorrect = wrong ? std::optional<qint64>(expected) : std::nullopt;
            hasPrevious = true;
            // The stored figure, not the expected one, carries forward, so the next trip is
            // measured against what is actually saved.
            p = acum;
            r = kmRetorno;
            // Rewritten on each trip, so after the loop it holds the vehicle's last trip in
            // browsing order; its reading is the return when that is at least 1, otherwise the
            // departure.
            m_latestTrip[veic] = {true, ano, saida, kmRetorno >= 1 ? kmRetorno : kmSaida, key};
        }
    }

    void fuellings()
    {
        const QString table = QStringLiteral("vkl_movto_abast");
        // Ordered by date and then by accumulated figure, with year and sequence breaking ties.
        Query q(m_scope.connection(),
                QStringLiteral("select ma_veic, ma_ano, ma_seq, ma_data, ma_km, ma_km_acum, ma_km_contr "
                               "from vkl_movto_abast where 1 = 1")
                    + m_scope.vehicleCondition(QStringLiteral("ma_veic"))
                    + QStringLiteral(" order by ma_veic, ma_data, ma_km_acum, ma_ano, ma_seq"));
        if (m_scope.veic() != 0)
            q.bind(QStringLiteral(":p_veic"), m_scope.veic());
        q.exec();
        qint64 current = -1;
        const Vehicle *v = nullptr;
        qint64 p = 0; // previous fuelling's accumulated odometer
        qint64 k = 0; // previous fuelling's reading
        std::optional<qint64> pCorrect;
        while (q.next()) {
            const qint64 veic = integerAt(q, 0);
            if (veic != current) {
                current = veic;
                v = vehicle(veic);
                // Fuellings have no first-record exemption: the first one in a vehicle's run is
                // compared with a previous figure and reading of 0.
                p = k = 0;
                pCorrect.reset();
            }
            if (!v)
                continue;
            const int ano = int(integerAt(q, 1));
            const qint64 seq = integerAt(q, 2);
            const QDate data = dateAt(q, 3);
            const qint64 km = integerAt(q, 4);
            const qint64 acum = integerAt(q, 5);
            const bool controlado = textAt(q, 6) == u"S";
            const QString key =
                QStringLiteral("ma_ano=%1, ma_seq=%2, ma_veic=%3 [veículo %4]").arg(ano).arg(seq).arg(veic).arg(v->nro);
            if (m_scope.inPeriod(data)) {
                if (controlado && km > v->virada)
                    m_scope.report(Kind::LeituraAcimaDaVirada, table, key, QStringLiteral("ma_km acima de ve_km_virada"),
                                   QStringLiteral("<= ") + n(v->virada), n(km));
                // Without kilometre control the window repeats the previous fuelling's reading.
                if (!controlado && km != k)
                    m_scope.report(Kind::LeituraSemControle, table, key,
                                   QStringLiteral("ma_km de abastecimento sem controle de km difere do anterior"), n(k),
                                   n(km));
            }
            const auto expectedFrom = [&](qint64 acumAnterior) {
                // An uncontrolled fuelling carries the previous accumulated figure unchanged; a
                // controlled one adds the distance from the previous reading through
                // odo::acumulado, given the rollover point.
                return controlado ? odo::acumulado(acumAnterior, k, km, v->virada) : acumAnterior;
            };
            const qint64 expected = expectedFrom(p);
            const bool wrong = acum != expected && !(pCorrect && acum == expectedFrom(*pCorrect));
            if (wrong && m_scope.inPeriod(data))
                m_scope.report(Kind::AcumuladoIncorreto, table, key,
                               QStringLiteral("ma_km_acum diferente da anterior mais o percurso"), n(expected), n(acum));
            pCorrect = wrong ? std::optional<qint64>(expected) : std::nullopt;
            p = acum;
            k = km;
            // The reading kept for the current odometer is the fuelling's own ma_km.
            m_latestFuelling[veic] = {true, ano, data, km, key};
        }
    }

    // The trip window keeps ve_km_atual when the year's parameter says 01, the fuelling window when
    // it says 02, each from the vehicle's latest record of its own. The year is the one the latest
    // record was saved in; when both windows kept it, either record may be the later save.
    void currentOdometers()
    {
        // Sorted so the problems come out in ve_cod order; a QHash iterates in no fixed order.
        QList<qint64> codes = m_scope.vehicles().keys();
        std::sort(codes.begin(), codes.end());
        for (qint64 cod : codes) {
            const Vehicle &v = m_scope.vehicles()[cod];
            const Latest trip = m_latestTrip.value(cod);
            const Latest fuelling = m_latestFuelling.value(cod);
            QList<const Latest *> deciding;
            // A year with no parameter row looks up as an empty string, so neither window decides
            // for it and the vehicle is skipped.
            if (trip.present && m_contrKm.value(trip.ano) == u"01")
                deciding << &trip;
            if (fuelling.present && m_contrKm.value(fuelling.ano) == u"02")
                deciding << &fuelling;
            if (deciding.isEmpty())
                continue;
            bool anyInPeriod = false;
            bool matches = false;
            // With both records deciding, ve_km_atual passes if it equals either reading, and it
            // is checked at all only when at least one of the two is in the period.
            for (const Latest *l : deciding) {
                anyInPeriod = anyInPeriod || m_scope.inPeriod(l->date);
                matches = matches || l->reading == v.kmAtual;
            }
            if (!anyInPeriod || matches)
                continue;
            // The report names the first deciding record, which is the trip whenever both decide.
            m_scope.report(Kind::KmAtual, QStringLiteral("vkl_veiculos"),
                           QStringLiteral("ve_cod=%1 [veículo %2]").arg(cod).arg(v.nro),
                           QStringLiteral("ve_km_atual diferente da leitura do último movimento (%1)").arg(deciding.first()->key),
                           n(deciding.first()->reading), n(v.kmAtual));
        }
    }

    Scope &m_scope;
    // pr_contr_km by pr_ano.
    QHash<int, QString> m_contrKm;
    // Each vehicle's last trip and last fuelling, keyed by ve_cod.
    QHash<qint64, Latest> m_latestTrip;
    QHash<qint64, Latest> m_latestFuelling;
};

} // namespace

void checkOdometers(Scope &scope)
{
    OdometerCheck(scope).run();
}

} // namespace zedera::verificacao::detail
