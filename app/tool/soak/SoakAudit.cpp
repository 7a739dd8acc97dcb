#include "app/tool/soak/SoakAudit.h"

#include "app/tool/soak/SoakWorker.h"

#include "movements/odometro/Odometro.h"
#include "reports/verificacao/Verificacao.h"

namespace zedera::soak {

namespace {

// Numbers that must not repeat within their scope.
void uniqueNumbers(Connection &c, QStringList &problems)
{
    Query q(c, QStringLiteral("select os_ano, os_nro, count(*) from vkl_ord_serv group by os_ano, os_nro "
                              "having count(*) > 1"));
    q.exec();
    while (q.next())
        problems << QStringLiteral("vkl_ord_serv os_ano=%1, os_nro=%2: número repetido em %3 ordens")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
}

// Each vehicle's trips in their browsing order: accumulated odometer = previous + the distance,
// and the vehicle's current odometer at the latest return (trips keep it in the soak's year).
void tripOdometers(Connection &c, int stations, int year, QStringList &problems)
{
    for (int s = 1; s <= stations; ++s) {
        const qint64 veic = tripVehicleCode(s);
        Query q(c, QStringLiteral("select mv_seq, mv_km_saida, mv_km_retorno, mv_km_acum from vkl_movto_veic where "
                                  "mv_veic = :p_veic and mv_ano = :p_ano order by mv_dt_saida, mv_hr_saida"));
        q.bind(QStringLiteral(":p_veic"), veic).bind(QStringLiteral(":p_ano"), year).exec();
        bool first = true;
        qint64 acum = 0;
        qint64 retorno = 0;
        while (q.next()) {
            movements::odometro::Viagem v;
            v.retornou = true;
            v.kmSaida = q.integer(QStringLiteral("mv_km_saida"));
            v.kmRetorno = q.integer(QStringLiteral("mv_km_retorno"));
            v.acumAnterior = first ? 0 : acum;
            v.retornoAnterior = first ? 0 : retorno;
            v.virada = kVirada;
            const qint64 stored = q.integer(QStringLiteral("mv_km_acum"));
            // The first trip starts the count as it was stored; each later one must follow it.
            if (!first && movements::odometro::acumuladoViagem(v) != stored)
                problems << QStringLiteral("vkl_movto_veic mv_veic=%1, mv_seq=%2: acumulado esperado %3, encontrado %4")
                                .arg(veic)
                                .arg(q.integer(QStringLiteral("mv_seq")))
                                .arg(movements::odometro::acumuladoViagem(v))
                                .arg(stored);
            first = false;
            acum = stored;
            retorno = v.kmRetorno;
        }
        if (first)
            continue;
        Query ve(c, QStringLiteral("select ve_km_atual from vkl_veiculos where ve_cod = :p_cod"));
        ve.bind(QStringLiteral(":p_cod"), veic);
        const qint64 atual = scalarInteger(ve).value_or(-1);
        if (atual != retorno)
            problems << QStringLiteral("vkl_veiculos ve_cod=%1: km atual esperado %2 (último retorno), encontrado %3")
                            .arg(veic)
                            .arg(retorno)
                            .arg(atual);
    }
}

} // namespace

QStringList auditProblems(Connection &connection, const ConnectionSettings &settings, int year)
{
    Q_UNUSED(settings);
    QStringList problems;
    // The audit of the fleet data, the one an administrator runs (zedera-db verificar).
    try {
        for (const verificacao::Problem &p : verificacao::audit(connection, {}))
            problems << QStringLiteral("verificar: ") + p.line();
    } catch (const verificacao::AuditRefusal &e) {
        problems << QStringLiteral("verificar não pôde ser feito: ") + e.message();
    }
    // What the soak knows beyond it: its trip vehicles' odometers, followed trip by trip.
    Query q(connection, QStringLiteral("select count(*) from vkl_veiculos where ve_nro starting with 'T'"));
    const int stations = int(scalarInteger(q).value_or(0));
    uniqueNumbers(connection, problems);
    tripOdometers(connection, stations, year, problems);
    return problems;
}

} // namespace zedera::soak
