/*
 * Sets up a fresh test database and fills its vehicle and movement tables with direct inserts, one
 * statement per helper call with every value bound. Trips, fuellings, maintenance, fines and
 * insurance take their sequence from next(), which counts per vehicle and stores the value in
 * m_lastSeq before the insert runs; licensing takes none. environment() points every transaction
 * slot of a window at the one connection owned here, so the fixture must outlive any window built
 * on it. Trip, fuelling and maintenance rows carry the year 2026 whatever their dates.
 */
#include "movements/testsupport/SummaryFixture.h"

#include "schema/testsupport/TestDatabase.h"

namespace zedera::movements::testing {

using zedera::testing::TestDatabase;

// The parse result is dereferenced without a check, so the text must be a valid decimal.
Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// m_connection is built from m_settings, which works because m_settings is declared first in the
// class and is therefore initialised first.
SummaryFixture::SummaryFixture()
    : m_settings(TestDatabase::fresh()), m_connection(TestDatabase::connect(m_settings))
{
}

// The environment is returned by value but holds raw pointers to the owned connection; exercise
// 2026 is what the summary windows compare typed years against, and titulo is the caption their
// messages carry.
registry::RegistryEnvironment SummaryFixture::environment()
{
    registry::RegistryEnvironment env;
    env.transacao = m_connection.get();
    env.transCad = m_connection.get();
    env.trans01 = m_connection.get();
    env.titulo = QStringLiteral("Administração de Zedera");
    env.empresa = QStringLiteral("PREFEITURA MUNICIPAL");
    env.cidade = QStringLiteral("VILA NOVA");
    env.exercicio = 2026;
    return env;
}

// The Connection object is kept, so reopen() and any environment already handed out go on using
// the same object.
void SummaryFixture::close()
{
    m_connection->close();
}

void SummaryFixture::reopen()
{
    m_connection->open();
}

// Table and column names are spliced into the SQL while the vehicle is bound. max over a vehicle
// with no rows is NULL, so each vehicle's first row takes value_or's 1, and a vehicle whose
// highest sequence is 3 gets 4. Sequences restart per vehicle, which is why V1's only trip is
// reported as Seq. 1.
int SummaryFixture::next(const QString &table, const QString &seqColumn, const QString &vehColumn, int veic)
{
    Query q(*m_connection, QStringLiteral("select max(%1) + 1 from %2 where %3 = :p_veic").arg(seqColumn, table, vehColumn));
    q.bind(QStringLiteral(":p_veic"), veic);
    m_lastSeq = int(scalarInteger(q).value_or(1));
    return m_lastSeq;
}

// Fuel type, vehicle kind, default driver 1 and sector 01.02.03 of 2026 are fixed; only the code,
// number, model, km control and rollover vary.
void SummaryFixture::vehicle(int cod, const QString &nro, const QString &contrKm, qint64 rollover, const QString &modelo)
{
    Query(*m_connection,
          QStringLiteral("insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, "
                         "ve_motorista_padrao, ve_ano_setor, ve_setor, ve_contr_km, ve_km_virada) "
                         "values (:p_cod, :p_nro, :p_modelo, 1, 1, 1, 2026, '01.02.03', :p_contr, :p_virada)"))
        .bind(QStringLiteral(":p_cod"), cod)
        .bind(QStringLiteral(":p_nro"), nro)
        .bind(QStringLiteral(":p_modelo"), modelo)
        .bind(QStringLiteral(":p_contr"), contrKm)
        .bind(QStringLiteral(":p_virada"), rollover)
        .exec();
}

void SummaryFixture::trip(int veic, const QDate &saida, const QString &hrSaida, qint64 kmSaida, const QDate &retorno,
                          const QString &hrRetorno, qint64 kmRetorno)
{
    // An invalid return date makes an open departure: no return time, return and accumulated km
    // equal to the departure reading, and type "S". A closed trip gets type "R" and accumulates
    // its return reading.
    const bool open = !retorno.isValid();
    // next() runs while the bindings are built, before exec, so m_lastSeq already holds this row's
    // sequence when the insert runs.
    Query(*m_connection,
          QStringLiteral("insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_dt_saida, mv_hr_saida, "
                         "mv_km_saida, mv_dt_retorno, mv_hr_retorno, mv_km_retorno, mv_destino, mv_linha, mv_km_acum, "
                         "mv_tp_movto, mv_km_contr) values (2026, :p_seq, :p_veic, 1, :p_dt_saida, :p_hr_saida, "
                         ":p_km_saida, :p_dt_retorno, :p_hr_retorno, :p_km_retorno, 0, 0, :p_km_acum, :p_tp, 'S')"))
        .bind(QStringLiteral(":p_seq"), next(QStringLiteral("vkl_movto_veic"), QStringLiteral("mv_seq"),
                                             QStringLiteral("mv_veic"), veic))
        .bind(QStringLiteral(":p_veic"), veic)
        .bind(QStringLiteral(":p_dt_saida"), saida)
        .bind(QStringLiteral(":p_hr_saida"), QTime::fromString(hrSaida, QStringLiteral("hh:mm")))
        .bind(QStringLiteral(":p_km_saida"), kmSaida)
        .bind(QStringLiteral(":p_dt_retorno"), retorno)
        .bind(QStringLiteral(":p_hr_retorno"), open ? QTime() : QTime::fromString(hrRetorno, QStringLiteral("hh:mm")))
        .bind(QStringLiteral(":p_km_retorno"), open ? kmSaida : kmRetorno)
        .bind(QStringLiteral(":p_km_acum"), open ? kmSaida : kmRetorno)
        .bind(QStringLiteral(":p_tp"), open ? QStringLiteral("S") : QStringLiteral("R"))
        .exec();
}

// The same reading fills both ma_km and ma_km_acum; litres and value must parse as decimals.
void SummaryFixture::fuelling(int veic, const QDate &data, qint64 kmAcum, const QString &litros, const QString &valor,
                              const QString &kmContr)
{
    Query(*m_connection,
          QStringLiteral("insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_motorista, ma_data, ma_km, ma_combust, "
                         "ma_qtde, ma_valor, ma_forn, ma_origem, ma_usuario, ma_km_acum, ma_km_contr) values (2026, "
                         ":p_seq, :p_veic, 1, :p_data, :p_km, 1, :p_qtde, :p_valor, 1, '01', 0, :p_km_acum, :p_contr)"))
        .bind(QStringLiteral(":p_seq"), next(QStringLiteral("vkl_movto_abast"), QStringLiteral("ma_seq"),
                                             QStringLiteral("ma_veic"), veic))
        .bind(QStringLiteral(":p_veic"), veic)
        .bind(QStringLiteral(":p_data"), data)
        .bind(QStringLiteral(":p_km"), kmAcum)
        .bind(QStringLiteral(":p_qtde"), *Decimal::parse(litros))
        .bind(QStringLiteral(":p_valor"), *Decimal::parse(valor))
        .bind(QStringLiteral(":p_km_acum"), kmAcum)
        .bind(QStringLiteral(":p_contr"), kmContr)
        .exec();
}

// Hours and value are stored as decimals parsed from text such as "1.00".
void SummaryFixture::maintenance(int veic, const QDate &entrada, const QString &horas, const QString &valor)
{
    Query(*m_connection,
          QStringLiteral("insert into vkl_manut_veic (mtv_ano, mtv_seq, mtv_veic, mtv_motorista, mtv_dt_entr, "
                         "mtv_hrs_manut, mtv_causa, mtv_forn, mtv_vr_total) values (2026, :p_seq, :p_veic, 1, "
                         ":p_dt_entr, :p_hrs, 1, 1, :p_valor)"))
        .bind(QStringLiteral(":p_seq"), next(QStringLiteral("vkl_manut_veic"), QStringLiteral("mtv_seq"),
                                             QStringLiteral("mtv_veic"), veic))
        .bind(QStringLiteral(":p_veic"), veic)
        .bind(QStringLiteral(":p_dt_entr"), entrada)
        .bind(QStringLiteral(":p_hrs"), *Decimal::parse(horas))
        .bind(QStringLiteral(":p_valor"), *Decimal::parse(valor))
        .exec();
}

// Licensing is keyed by the given year and vehicle and takes no sequence, so lastSeq() still
// reports the previous helper's row.
void SummaryFixture::licensing(int ano, int veic, const QDate &termino, const QString &valor)
{
    Query(*m_connection, QStringLiteral("insert into vkl_licenciamento (lc_ano, lc_veic, lc_dt_term, lc_forn, lc_vr_total) "
                                        "values (:p_ano, :p_veic, :p_term, 1, :p_valor)"))
        .bind(QStringLiteral(":p_ano"), ano)
        .bind(QStringLiteral(":p_veic"), veic)
        .bind(QStringLiteral(":p_term"), termino)
        .bind(QStringLiteral(":p_valor"), *Decimal::parse(valor))
        .exec();
}

void SummaryFixture::fine(int veic, const QDate &pagamento, const QString &valor, const QString &responsavel)
{
    Query(*m_connection, QStringLiteral("insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_resp_infr, mu_vr_total, "
                                        "mu_dt_pagto) values (:p_seq, :p_veic, 1, :p_resp, :p_valor, :p_pagto)"))
        .bind(QStringLiteral(":p_seq"), next(QStringLiteral("vkl_multas"), QStringLiteral("mu_seq"),
                                             QStringLiteral("mu_veic"), veic))
        .bind(QStringLiteral(":p_veic"), veic)
        .bind(QStringLiteral(":p_resp"), responsavel)
        .bind(QStringLiteral(":p_valor"), *Decimal::parse(valor))
        .bind(QStringLiteral(":p_pagto"), pagamento)
        .exec();
}

// The query is kept in a variable because the deductible is bound in one of two ways after the
// other values.
void SummaryFixture::insurance(int veic, const QDate &inicio, const QString &franquia, const QString &premio)
{
    Query q(*m_connection, QStringLiteral("insert into vkl_seguros (sv_seq, sv_veic, sv_dt_ini, sv_segur, sv_vr_franq, "
                                          "sv_vr_premio) values (:p_seq, :p_veic, :p_ini, 1, :p_franq, :p_premio)"));
    q.bind(QStringLiteral(":p_seq"), next(QStringLiteral("vkl_seguros"), QStringLiteral("sv_seq"),
                                          QStringLiteral("sv_veic"), veic))
        .bind(QStringLiteral(":p_veic"), veic)
        .bind(QStringLiteral(":p_ini"), inicio)
        .bind(QStringLiteral(":p_premio"), *Decimal::parse(premio));
    if (franquia.isEmpty())
        q.bindNull(QStringLiteral(":p_franq"));
    else
        q.bind(QStringLiteral(":p_franq"), *Decimal::parse(franquia));
    q.exec();
}

} // namespace zedera::movements::testing
