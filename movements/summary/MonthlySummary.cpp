#include "movements/summary/MonthlySummary.h"

#include "movements/summary/SummaryArithmetic.h"
#include "platform/db/KeyAllocation.h"

#include <QMap>
#include <QSet>

#include <map>

namespace zedera::movements {

namespace {

// A month's movements are read by date range rather than by the year and month of each date: the
// same rows, found through the date indexes instead of a scan of the whole table.
struct Month {
    QDate first;
    QDate next;
};

Month monthOf(const SummaryRequest &r)
{
    const QDate first(r.ano, r.mes, 1);
    return {first, first.addMonths(1)};
}

// One step's statement: its columns and tables, the month's condition on `dateColumn`, the join,
// and the order within a vehicle; every vehicle's rows grouped by vehicle first, or only one's.
Query monthQuery(Connection &c, const SummaryRequest &r, const QString &select, const QString &dateColumn,
                 const QString &vehicleColumn, const QString &join, const QString &order)
{
    QString sql = select + QStringLiteral(" where ") + dateColumn + QStringLiteral(" >= :p_inicio and ") + dateColumn
                  + QStringLiteral(" < :p_fim");
    if (r.veic != 0)
        sql += QStringLiteral(" and ") + vehicleColumn + QStringLiteral(" = :p_veic");
    if (!join.isEmpty())
        sql += QStringLiteral(" and ") + join;
    sql += QStringLiteral(" order by ");
    if (r.veic == 0)
        sql += vehicleColumn + QStringLiteral(", ");
    sql += order;
    Query q(c, sql);
    const Month m = monthOf(r);
    q.bind(QStringLiteral(":p_inicio"), m.first).bind(QStringLiteral(":p_fim"), m.next);
    if (r.veic != 0)
        q.bind(QStringLiteral(":p_veic"), r.veic);
    return q;
}

// Columns are read by their place in the statement's list: looking a name up asks the driver for
// the whole result's description, which on Firebird costs a catalogue query per column, per value.
qint64 integerAt(const Query &q, int i)
{
    return q.value(i).toLongLong();
}
Decimal decimalAt(const Query &q, int i)
{
    return Decimal::fromVariant(q.value(i));
}
QDate dateAt(const Query &q, int i)
{
    const QVariant v = q.value(i);
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QTime timeAt(const Query &q, int i)
{
    const QVariant v = q.value(i);
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

QString problemText(const QString &what, qint64 seq, const QString &nro)
{
    return what + QStringLiteral("\r\rSeq.: ") + QString::number(seq) + QStringLiteral(" Veic.: ") + nro;
}


class Generation {
public:
    Generation(Connection &c, const SummaryRequest &r, const SummaryObserver &o, SummaryOutcome &out)
        : m_c(c), m_r(r), m_o(o), m_out(out)
    {
    }

    // Reads the month and works out every row it should hold, writing nothing.
    void compute()
    {
        const QStringList &captions = summaryStepCaptions();
        step(captions[0]);
        trips();
        step(captions[1]);
        fuellings();
        step(captions[2]);
        maintenance();
        step(captions[3]);
        licensing();
        step(captions[4]);
        fines();
        step(captions[5]);
        insurance();
        readStored();
    }

    const std::map<qint64, SummaryFigures> &rows() const { return m_rows; }

    void run()
    {
        compute();
        write();
    }

private:
    SummaryFigures &row(qint64 veic)
    {
        auto it = m_rows.find(veic);
        if (it == m_rows.end()) {
            SummaryFigures f;
            f.ano = m_r.ano;
            f.mes = m_r.mes;
            f.veic = veic;
            it = m_rows.emplace(veic, f).first;
        }
        return it->second;
    }

    void step(const QString &caption)
    {
        if (m_o.step)
            m_o.step(caption);
    }

    void problem(const QString &message)
    {
        m_out.problems << message;
        if (m_o.problem)
            m_o.problem(message);
    }

    // The fleet number and rollover point of every vehicle covered, read once: a month holds
    // thousands of trips, and carrying the vehicle's columns on each of them doubled the step.
    void readVehicles()
    {
        QString sql = QStringLiteral("select ve_cod, ve_nro, ve_km_virada from vkl_veiculos");
        if (m_r.veic != 0)
            sql += QStringLiteral(" where ve_cod = :p_veic");
        Query q(m_c, sql);
        if (m_r.veic != 0)
            q.bind(QStringLiteral(":p_veic"), m_r.veic);
        q.exec();
        while (q.next())
            m_vehicles.insert(integerAt(q, 0), {q.value(1).toString(), integerAt(q, 2)});
    }

    void trips()
    {
        readVehicles();
        Query q = monthQuery(m_c, m_r,
                             QStringLiteral("select mv_seq, mv_veic, mv_km_saida, mv_km_retorno, mv_hr_saida, "
                                            "mv_hr_retorno, mv_dt_saida, mv_dt_retorno from vkl_movto_veic"),
                             QStringLiteral("mv_dt_saida"), QStringLiteral("mv_veic"), QString(),
                             QStringLiteral("mv_dt_saida, mv_hr_saida"));
        q.exec();
        qint64 current = -1;
        const Vehicle *vehicle = nullptr;
        QDate lastDay;
        while (q.next()) {
            const qint64 veic = integerAt(q, 1);
            if (veic != current) {
                current = veic;
                lastDay = QDate();
                const auto it = m_vehicles.constFind(veic);
                vehicle = it == m_vehicles.cend() ? nullptr : &it.value();
            }
            // A trip of a vehicle no longer registered counts nowhere, as the join of the
            // vehicles would leave it out.
            if (!vehicle)
                continue;
            SummaryFigures &f = row(veic);
            // An open trip counts nowhere until it has returned.
            if (q.value(7).isNull())
                continue;
            const qint64 seq = integerAt(q, 0);
            const auto km = tripKilometres(integerAt(q, 2), integerAt(q, 3), vehicle->rollover);
            if (km)
                f.kmRodado += *km;
            else
                problem(problemText(QStringLiteral("Problema no movimento de veículos - Kilometragem"), seq,
                                    vehicle->nro));
            const QDate departure = dateAt(q, 6);
            const auto minutes = tripMinutes(departure, timeAt(q, 4), dateAt(q, 7), timeAt(q, 5));
            if (minutes)
                f.minutoRodado += *minutes;
            else
                problem(problemText(QStringLiteral("Problema no movimento de veículos - Data"), seq, vehicle->nro));
            if (departure != lastDay) {
                ++f.diasRodado;
                lastDay = departure;
            }
        }
    }

    // The accumulated odometer of each vehicle's latest fuelling before the month: where the
    // month's first fuelling counts its kilometres from, whether or not earlier months were
    // generated, and across months without any fuelling.
    QHash<qint64, qint64> odometersBefore()
    {
        QString sql = QStringLiteral("select ma_veic, max(ma_km_acum) as km from vkl_movto_abast "
                                     "where ma_data < :p_inicio");
        if (m_r.veic != 0)
            sql += QStringLiteral(" and ma_veic = :p_veic");
        // One pass over the earlier fuellings: a condition on the month's vehicles would be
        // evaluated again for every earlier row.
        sql += QStringLiteral(" group by ma_veic");
        Query q(m_c, sql);
        q.bind(QStringLiteral(":p_inicio"), monthOf(m_r).first);
        if (m_r.veic != 0)
            q.bind(QStringLiteral(":p_veic"), m_r.veic);
        q.exec();
        QHash<qint64, qint64> before;
        while (q.next())
            before.insert(integerAt(q, 0), integerAt(q, 1));
        return before;
    }

    void fuellings()
    {
        Query q = monthQuery(m_c, m_r,
                             QStringLiteral("select ma_veic, ma_qtde, ma_valor, ma_km_acum, ma_seq "
                                            "from vkl_movto_abast, vkl_veiculos"),
                             QStringLiteral("ma_data"), QStringLiteral("ma_veic"),
                             QStringLiteral("ma_veic = ve_cod and ve_contr_km = 'S'"), QStringLiteral("ma_km_acum"));
        q.exec();
        QHash<qint64, qint64> before;
        bool beforeRead = false;
        qint64 current = -1;
        qint64 previous = 0;
        while (q.next()) {
            if (!beforeRead) {
                before = odometersBefore();
                beforeRead = true;
            }
            const qint64 veic = integerAt(q, 0);
            SummaryFigures &f = row(veic);
            if (veic != current) {
                current = veic;
                previous = before.value(veic, 0);
            }
            const qint64 acum = integerAt(q, 3);
            qint64 km = previous != 0 ? acum - previous : 0;
            if (km < 0 || km > 999999998) {
                problem(problemText(QStringLiteral("Problema no movimento de abastecimento - Kilometragem."),
                                    integerAt(q, 4), m_vehicles.value(veic).nro));
                km = 0;
            }
            const Decimal litres = decimalAt(q, 1);
            f.kmRodAbast += km;
            f.litrosConsu += litres;
            f.vrCombust += decimalAt(q, 2);
            ++f.qtAbast;
            f.ultKmAbast = acum;
            f.ultLtsAbast = litres;
            previous = acum;
        }
    }

    void maintenance()
    {
        Query q = monthQuery(m_c, m_r,
                             QStringLiteral("select mtv_veic, mtv_vr_total, mtv_hrs_manut "
                                            "from vkl_manut_veic, vkl_veiculos"),
                             QStringLiteral("mtv_dt_entr"), QStringLiteral("mtv_veic"),
                             QStringLiteral("mtv_veic = ve_cod"), QStringLiteral("mtv_seq, mtv_dt_entr"));
        q.exec();
        QHash<qint64, qint64> minutes;
        while (q.next()) {
            SummaryFigures &f = row(integerAt(q, 0));
            ++f.qtManut;
            f.vrManut += decimalAt(q, 1);
            minutes[f.veic] += hoursToMinutes(decimalAt(q, 2));
        }
        for (auto it = minutes.cbegin(); it != minutes.cend(); ++it)
            row(it.key()).hrsManut = minutesToHours(it.value());
    }

    void licensing()
    {
        Query q = monthQuery(m_c, m_r,
                             QStringLiteral("select lc_veic, lc_dt_term, lc_vr_total from vkl_licenciamento, vkl_veiculos"),
                             QStringLiteral("lc_dt_term"), QStringLiteral("lc_veic"), QStringLiteral("lc_veic = ve_cod"),
                             QStringLiteral("lc_dt_term"));
        q.exec();
        while (q.next())
            row(integerAt(q, 0)).vrLicenc += decimalAt(q, 2);
    }

    void fines()
    {
        Query q = monthQuery(m_c, m_r,
                             QStringLiteral("select mu_veic, mu_dt_pagto, mu_vr_total, mu_resp_infr "
                                            "from vkl_multas, vkl_veiculos"),
                             QStringLiteral("mu_dt_pagto"), QStringLiteral("mu_veic"), QStringLiteral("mu_veic = ve_cod"),
                             QStringLiteral("mu_seq, mu_dt_pagto"));
        q.exec();
        while (q.next()) {
            SummaryFigures &f = row(integerAt(q, 0));
            ++f.qtMultas;
            // Only the fines the administration bears are its expense; the driver pays his own.
            if (q.value(3).toString() == u"E")
                f.vrMultas += decimalAt(q, 2);
        }
    }

    // A policy whose deductible (or premium) was left blank still costs the part that was given,
    // rather than dropping the whole policy from the month's expenses.
    void insurance()
    {
        Query q = monthQuery(m_c, m_r,
                             QStringLiteral("select sv_veic, sv_dt_ini, (coalesce(sv_vr_franq, 0) + coalesce(sv_vr_premio, 0)) "
                                            "as vr_total from vkl_seguros, vkl_veiculos"),
                             QStringLiteral("sv_dt_ini"), QStringLiteral("sv_veic"), QStringLiteral("sv_veic = ve_cod"),
                             QStringLiteral("sv_seq, sv_dt_ini"));
        q.exec();
        while (q.next())
            row(integerAt(q, 0)).vrSeguro += decimalAt(q, 2);
    }

    // Every row the month already holds for the vehicles covered is rewritten whole, so a group
    // whose movements are gone (moved to another month, deleted) reads 0 instead of an earlier
    // run's figures.
    void readStored()
    {
        QString sql = QStringLiteral("select rm_veic from vkl_resumo_mensal where rm_ano = :p_ano and rm_mes = :p_mes");
        if (m_r.veic != 0)
            sql += QStringLiteral(" and rm_veic = :p_veic");
        Query existing(m_c, sql);
        existing.bind(QStringLiteral(":p_ano"), m_r.ano).bind(QStringLiteral(":p_mes"), m_r.mes);
        if (m_r.veic != 0)
            existing.bind(QStringLiteral(":p_veic"), m_r.veic);
        existing.exec();
        while (existing.next()) {
            const qint64 veic = integerAt(existing, 0);
            m_stored.insert(veic);
            row(veic);
        }
    }

    void write()
    {
        Query update(m_c, QStringLiteral(
            "update vkl_resumo_mensal set rm_litros_consu = :p_litros_consu, rm_km_rod_abast = :p_km_rod_abast, "
            "rm_qt_abast = :p_qt_abast, rm_km_rodado = :p_km_rodado, rm_minuto_rodado = :p_minuto_rodado, "
            "rm_dias_rodado = :p_dias_rodado, rm_qt_manut = :p_qt_manut, rm_hrs_manut = :p_hrs_manut, "
            "rm_qt_multas = :p_qt_multas, rm_vr_combust = :p_vr_combust, rm_vr_manut = :p_vr_manut, "
            "rm_vr_licenc = :p_vr_licenc, rm_vr_multas = :p_vr_multas, rm_vr_seguro = :p_vr_seguro, "
            "rm_ult_km_abast = :p_ult_km_abast, rm_ult_lts_abast = :p_ult_lts_abast "
            "where rm_ano = :p_ano and rm_mes = :p_mes and rm_veic = :p_veic"));
        Query insert(m_c, QStringLiteral(
            "insert into vkl_resumo_mensal values (:p_ano, :p_mes, :p_veic, :p_litros_consu, :p_km_rod_abast, "
            ":p_qt_abast, :p_km_rodado, :p_minuto_rodado, :p_dias_rodado, :p_qt_manut, :p_hrs_manut, :p_qt_multas, "
            ":p_vr_combust, :p_vr_manut, :p_vr_licenc, :p_vr_multas, :p_vr_seguro, :p_ult_km_abast, "
            ":p_ult_lts_abast)"));
        for (const auto &[veic, f] : m_rows) {
            Query &q = m_stored.contains(veic) ? update : insert;
            q.bind(QStringLiteral(":p_ano"), f.ano)
                .bind(QStringLiteral(":p_mes"), f.mes)
                .bind(QStringLiteral(":p_veic"), f.veic)
                .bind(QStringLiteral(":p_litros_consu"), f.litrosConsu)
                .bind(QStringLiteral(":p_km_rod_abast"), f.kmRodAbast)
                .bind(QStringLiteral(":p_qt_abast"), f.qtAbast)
                .bind(QStringLiteral(":p_km_rodado"), f.kmRodado)
                .bind(QStringLiteral(":p_minuto_rodado"), f.minutoRodado)
                .bind(QStringLiteral(":p_dias_rodado"), f.diasRodado)
                .bind(QStringLiteral(":p_qt_manut"), f.qtManut)
                .bind(QStringLiteral(":p_hrs_manut"), f.hrsManut)
                .bind(QStringLiteral(":p_qt_multas"), f.qtMultas)
                .bind(QStringLiteral(":p_vr_combust"), f.vrCombust)
                .bind(QStringLiteral(":p_vr_manut"), f.vrManut)
                .bind(QStringLiteral(":p_vr_licenc"), f.vrLicenc)
                .bind(QStringLiteral(":p_vr_multas"), f.vrMultas)
                .bind(QStringLiteral(":p_vr_seguro"), f.vrSeguro)
                .bind(QStringLiteral(":p_ult_km_abast"), f.ultKmAbast)
                .bind(QStringLiteral(":p_ult_lts_abast"), f.ultLtsAbast)
                .exec();
            ++m_out.rowsWritten;
        }
    }

    Connection &m_c;
    const SummaryRequest &m_r;
    const SummaryObserver &m_o;
    SummaryOutcome &m_out;
    struct Vehicle {
        QString nro;
        qint64 rollover = 0;
    };
    QHash<qint64, Vehicle> m_vehicles;
    // By vehicle code, so that rows are written in key order.
    std::map<qint64, SummaryFigures> m_rows;
    QSet<qint64> m_stored;
};

} // namespace

QStringList SummaryFigures::columns() const
{
    auto n = [](qint64 v) { return QString::number(v); };
    auto d = [](Decimal v) { return v.toString(2); };
    return {n(ano),          n(mes),          n(veic),         d(litrosConsu), n(kmRodAbast),
            n(qtAbast),      n(kmRodado),     n(minutoRodado), n(diasRodado),  n(qtManut),
            d(hrsManut),     n(qtMultas),     d(vrCombust),    d(vrManut),     d(vrLicenc),
            d(vrMultas),     d(vrSeguro),     n(ultKmAbast),   d(ultLtsAbast)};
}

const QStringList &summaryStepCaptions()
{
    static const QStringList captions{
        QStringLiteral("Gerando movimento de veículos"),     QStringLiteral("Gerando movimento de abastecimento"),
        QStringLiteral("Gerando movimento de manutenção"),   QStringLiteral("Gerando movimento de licenciamento"),
        QStringLiteral("Gerando movimento de multas"),       QStringLiteral("Gerando movimento de seguros")};
    return captions;
}

SummaryOutcome generateMonthlySummary(Connection &connection, const SummaryRequest &request,
                                      const SummaryObserver &observer)
{
    // Two workstations generating one month at once rewrite the same rows: the later commit is
    // refused whole and the month generated again over the earlier one's work.
    SummaryOutcome outcome;
    retryOnUpdateConflict([&] {
        outcome = {};
        WriteTransaction transaction(connection);
        Generation(connection, request, observer, outcome).run();
        transaction.commit();
    });
    return outcome;
}

SummaryComputation computeMonthlySummary(Connection &connection, const SummaryRequest &request,
                                         const SummaryObserver &observer)
{
    SummaryOutcome outcome;
    Generation generation(connection, request, observer, outcome);
    generation.compute();
    SummaryComputation computed;
    for (const auto &[veic, f] : generation.rows())
        computed.rows << f;
    computed.problems = outcome.problems;
    return computed;
}

SummaryFigures summaryFigures(const Query &q)
{
    // The summary's columns in their stored order, first in the statement (select *).
    SummaryFigures f;
    f.ano = int(integerAt(q, 0));
    f.mes = int(integerAt(q, 1));
    f.veic = integerAt(q, 2);
    f.litrosConsu = decimalAt(q, 3);
    f.kmRodAbast = integerAt(q, 4);
    f.qtAbast = integerAt(q, 5);
    f.kmRodado = integerAt(q, 6);
    f.minutoRodado = integerAt(q, 7);
    f.diasRodado = integerAt(q, 8);
    f.qtManut = integerAt(q, 9);
    f.hrsManut = decimalAt(q, 10);
    f.qtMultas = integerAt(q, 11);
    f.vrCombust = decimalAt(q, 12);
    f.vrManut = decimalAt(q, 13);
    f.vrLicenc = decimalAt(q, 14);
    f.vrMultas = decimalAt(q, 15);
    f.vrSeguro = decimalAt(q, 16);
    f.ultKmAbast = integerAt(q, 17);
    f.ultLtsAbast = decimalAt(q, 18);
    return f;
}

QList<SummaryFigures> readSummaries(Connection &connection, int ano, int mes)
{
    QString sql = QStringLiteral("select * from vkl_resumo_mensal");
    if (ano != 0)
        sql += QStringLiteral(" where rm_ano = :p_ano and rm_mes = :p_mes");
    sql += QStringLiteral(" order by rm_ano, rm_mes, rm_veic");
    Query q(connection, sql);
    if (ano != 0)
        q.bind(QStringLiteral(":p_ano"), ano).bind(QStringLiteral(":p_mes"), mes);
    q.exec();
    QList<SummaryFigures> rows;
    while (q.next())
        rows << summaryFigures(q);
    return rows;
}

} // namespace zedera::movements
