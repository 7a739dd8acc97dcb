// The audit against a small fleet whose books are sound, each check proven by breaking the books
// with one direct change and finding exactly that fault; the command's exit codes; and the
// demonstration municipality, which must come out clean.
#include "reports/verificacao/Verificacao.h"

#include "movements/summary/MonthlySummary.h"
#include "schema/demo/DemoData.h"
#include "schema/testsupport/TestDatabase.h"

#include <QtTest>

using namespace zedera;
using namespace zedera::verificacao;
using zedera::testing::TestDatabase;

Q_DECLARE_METATYPE(zedera::verificacao::Kind)

namespace {

// One problem to be found. It is matched only by kind, table and key, not by its text.
struct Expected {
    Kind kind;
    QString table;
    QString key;
};

// Each instance creates a fresh database with sound books and keeps one open connection to it.
// Tests then break the books with direct SQL through sql().
class Fleet {
public:
    // m_settings is declared before m_c, so the fresh settings exist before connect reads them.
    // Swapping the two member declarations would pass connect an unset value.
    Fleet() : m_settings(TestDatabase::fresh()), m_c(TestDatabase::connect(m_settings)) { build(); }
    Connection &c() { return *m_c; }
    const ConnectionSettings &settings() const { return m_settings; }
    void sql(const QString &text) { m_c->execute(text); }

private:
    void build()
    {
        sql(u"insert into vkl_parametros (pr_ano, pr_contr_km) values (2025, '01')"_qs);
        sql(u"insert into setores (st_exerc, st_cod, st_nome) values (2025, '01.02.03', 'GARAGEM')"_qs);
        sql(u"insert into vkl_motoristas (mo_cod, mo_nome, mo_situa) values (1, 'JOAO', '01')"_qs);
        sql(u"insert into vkl_tipo_combust (tc_cod, tc_descr, tc_valor) values (1, 'GASOLINA', 6)"_qs);
        sql(u"insert into vkl_empr_usu (eu_cod, eu_nome) values (1, 'PREFEITURA')"_qs);
        sql(u"insert into vkl_empr_usu (eu_cod, eu_nome) values (2, 'SAUDE')"_qs);
        // V1 turns over at 100000 and its current 1300 matches its last return. V2 turns over at
        // 10000 and stands at 30 after passing that point.
        vehicle(1, u"V1"_qs, 100000, 1300);
        vehicle(2, u"V2"_qs, 10000, 30);
        // Vehicle 1: three trips and two fuellings in a row; vehicle 2 turns its odometer over.
        trip(1, 1, u"2025-01-10"_qs, 1000, 1100, 1100);
        trip(1, 2, u"2025-02-05"_qs, 1100, 1250, 1250);
        trip(1, 3, u"2025-03-03"_qs, 1250, 1300, 1300);
        trip(2, 1, u"2025-01-12"_qs, 9900, 9950, 9950);
        trip(2, 2, u"2025-02-10"_qs, 9950, 30, 10030);
        // Fuellings sit at the readings of the trips just before them, with accumulated values
        // equal to those readings, so no fault is raised.
        fuelling(1, 1, u"2025-01-11"_qs, 1100, 1100);
        fuelling(1, 2, u"2025-02-06"_qs, 1250, 1250);
        // Maintenance with two items: the trigger keeps the total.
        sql(u"insert into vkl_manut_veic (mtv_ano, mtv_seq, mtv_veic, mtv_motorista, mtv_dt_entr, mtv_hrs_manut, "
            "mtv_causa, mtv_forn, mtv_vr_total) values (2025, 1, 1, 1, '2025-03-10', 2, 0, 0, 0)"_qs);
        // Two items are inserted, one each for item numbers 1 and 2.
        for (int item : {1, 2})
            sql(u"insert into vkl_itens_manut_veic values (2025, 1, 1, %1, 1, 1, %2, 0, 0, 0)"_qs.arg(item).arg(item * 10));
        sql(u"insert into vkl_cad_lub values (2025, 1, 'A', 1, 1, '2025-03-12', 1280)"_qs);
        sql(u"insert into vkl_itens_cad_lub values (2025, 1, 'A', 1, 6280, 1, 'OLEO', 4, 120, '')"_qs);
        // Order 1 holds a defect row 'D' and a solution row 'S' under the same item number.
        // Removing the 'D' row is what produces a solution without its defect.
        sql(u"insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_dt_requer, os_veic, os_causa) "
            "values (1, 2025, 1, 1, '2025-03-15', 1, 0)"_qs);
        sql(u"insert into vkl_itens_ord_serv values (1, 2025, 1, 1, 'D', 'FREIO', 0, 0, 0)"_qs);
        sql(u"insert into vkl_itens_ord_serv values (1, 2025, 1, 1, 'S', 'PASTILHA', 0, 0, 0)"_qs);
        // One fine, one insurance and one licensing record for vehicle 1. The duplicate-key rows
        // insert a second copy of each once the primary key is dropped.
        sql(u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_data, mu_resp_infr, mu_vr_total) "
            "values (1, 1, 1, '2025-03-20', 'E', 100)"_qs);
        sql(u"insert into vkl_seguros (sv_seq, sv_veic, sv_dt_ini, sv_segur) values (1, 1, '2025-03-01', 1)"_qs);
        sql(u"insert into vkl_licenciamento (lc_ano, lc_veic, lc_dt_ini, lc_forn) values (2025, 1, '2025-03-01', 0)"_qs);
        // January's summary, as the generation wrote it.
        movements::generateMonthlySummary(*m_c, {2025, 1, 0});
    }

    // Every vehicle goes in sector 01.02.03 with fuel type 1, vehicle type 1, default driver 1 and
    // kilometre control on.
    void vehicle(int cod, const QString &nro, qint64 virada, qint64 kmAtual)
    {
        sql(u"insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_motorista_padrao, "
            "ve_ano_setor, ve_setor, ve_contr_km, ve_km_virada, ve_km_atual) values (%1, '%2', 'MODELO', 1, 1, 1, 2025, "
            "'01.02.03', 'S', %3, %4)"_qs.arg(cod).arg(nro).arg(virada).arg(kmAtual));
    }
    // Departure is at 08:00 and return at 17:00 on the same date, in the 2025 exercise, by driver
    // 1, with kilometre control on.
    void trip(int veic, int seq, const QString &date, qint64 saida, qint64 retorno, qint64 acum)
    {
        sql(u"insert into vkl_movto_veic (mv_ano, mv_seq, mv_veic, mv_motorista, mv_dt_saida, mv_hr_saida, mv_km_saida, "
            "mv_dt_retorno, mv_hr_retorno, mv_km_retorno, mv_destino, mv_descr_dest, mv_setor, mv_linha, mv_km_acum, "
            "mv_tp_movto, mv_km_contr) values (2025, %1, %2, 1, '%3', '08:00', %4, '%3', '17:00', %5, 0, 'CENTRO', "
            "'01.02.03', 0, %6, 'R', 'S')"_qs.arg(seq).arg(veic).arg(date).arg(saida).arg(retorno).arg(acum));
    }
    // Every fuelling takes 30 of fuel 1 for 180, in 2025, by driver 1.
    void fuelling(int veic, int seq, const QString &date, qint64 km, qint64 acum)
    {
        sql(u"insert into vkl_movto_abast (ma_ano, ma_seq, ma_veic, ma_motorista, ma_data, ma_km, ma_combust, ma_qtde, "
            "ma_valor, ma_forn, ma_origem, ma_usuario, ma_km_acum, ma_km_contr) values (2025, %1, %2, 1, '%3', %4, 1, "
            "30, 180, 0, '02', 1, %5, 'S')"_qs.arg(seq).arg(veic).arg(date).arg(km).arg(acum));
    }

    ConnectionSettings m_settings;
    std::unique_ptr<Connection> m_c;
};

// Joins each problem's printed line, to be used as a failure message.
QString describe(const QList<Problem> &problems)
{
    QStringList lines;
    for (const Problem &p : problems)
        lines << p.line();
    return lines.join(u'\n');
}

// The kinds and keys found, against those expected, in any order.
void compareFound(const QList<Problem> &found, const QList<Expected> &expected)
{
    // Both sides are turned into text and sorted, so order does not matter but multiplicity does.
    // The summary-figure row expects the same key twice.
    QStringList got;
    for (const Problem &p : found)
        got << u"%1 | %2 | %3"_qs.arg(kindCaption(p.kind), p.table, p.key);
    QStringList want;
    for (const Expected &e : expected)
        want << u"%1 | %2 | %3"_qs.arg(kindCaption(e.kind), e.table, e.key);
    got.sort();
    want.sort();
    QCOMPARE(got, want);
}

// Sets only the database file; every other connection setting keeps its default.
ConnectionSettings fileSettings(const QString &file)
{
    ConnectionSettings s;
    s.databaseName = file;
    return s;
}

// The streams write into the caller's strings and are flushed when destroyed at return, so `out`
// and `err` are complete once this function returns.
int runCommand(const ConnectionSettings &settings, const QHash<QString, QString> &options, QString &out, QString &err)
{
    QTextStream o(&out);
    QTextStream e(&err);
    return runVerifyCommand(settings, options, o, e);
}

} // namespace

class TestVerificar : public QObject {
    Q_OBJECT

private slots:
    void brokenBooks_data();
    void brokenBooks();
    void cleanBooksAndNothingWritten();
    void scopeByVehicleAndMonth();
    void exitCodes();
    void demoDatabaseIsClean();
};

// Each row's statements run in order on a new fleet, and the audit must report exactly the listed
// problems.
void TestVerificar::brokenBooks_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<Expected>>("expected");
    const QString mv = u"vkl_movto_veic"_qs;
    const QString ma = u"vkl_movto_abast"_qs;

    // 1260 stands where 1100 + 150 = 1250 belongs.
    QTest::newRow("trip accumulated odometer") << QStringList{u"update vkl_movto_veic set mv_km_acum = 1260 "
                                                              "where mv_ano = 2025 and mv_seq = 2 and mv_veic = 1"_qs}
                                               << QList<Expected>{{Kind::AcumuladoIncorreto, mv,
                                                                   u"mv_ano=2025, mv_seq=2, mv_veic=1 [veículo V1]"_qs}};
    // The whole rest of the chain shifted with one figure: reported once, where it starts.
    QTest::newRow("trip chain shifted")
        << QStringList{u"update vkl_movto_veic set mv_km_acum = mv_km_acum + 7 where mv_veic = 1 and mv_seq >= 2"_qs}
        << QList<Expected>{{Kind::AcumuladoIncorreto, mv, u"mv_ano=2025, mv_seq=2, mv_veic=1 [veículo V1]"_qs}};
    // Departure 1200 and return 1150 without passing V1's turnover point at 100000.
    QTest::newRow("return below departure, no turn counted")
        << QStringList{u"update vkl_movto_veic set mv_km_saida = 1200, mv_km_retorno = 1150, mv_km_acum = 1150 "
                       "where mv_ano = 2025 and mv_seq = 2 and mv_veic = 1"_qs}
        << QList<Expected>{{Kind::RetornoAbaixoDaSaida, mv, u"mv_ano=2025, mv_seq=2, mv_veic=1 [veículo V1]"_qs}};
    // A departure of 10050 lies above V2's turnover point of 10000.
    QTest::newRow("reading above the rollover point")
        << QStringList{u"update vkl_movto_veic set mv_km_saida = 10050 where mv_ano = 2025 and mv_seq = 2 and mv_veic = 2"_qs}
        << QList<Expected>{{Kind::LeituraAcimaDaVirada, mv, u"mv_ano=2025, mv_seq=2, mv_veic=2 [veículo V2]"_qs}};
    QTest::newRow("trip without km control changes the reading")
        << QStringList{u"update vkl_movto_veic set mv_km_contr = 'N', mv_km_acum = 1250 "
                       "where mv_ano = 2025 and mv_seq = 3 and mv_veic = 1"_qs}
        << QList<Expected>{{Kind::LeituraSemControle, mv, u"mv_ano=2025, mv_seq=3, mv_veic=1 [veículo V1]"_qs}};
    // 1240 differs from the fuelling's reading of 1250.
    QTest::newRow("fuelling accumulated odometer")
        << QStringList{u"update vkl_movto_abast set ma_km_acum = 1240 where ma_ano = 2025 and ma_seq = 2 and ma_veic = 1"_qs}
        << QList<Expected>{{Kind::AcumuladoIncorreto, ma, u"ma_ano=2025, ma_seq=2, ma_veic=1 [veículo V1]"_qs}};
    // The previous movement's reading is 1300.
    QTest::newRow("current odometer")
        << QStringList{u"update vkl_veiculos set ve_km_atual = 999 where ve_cod = 1"_qs}
        << QList<Expected>{{Kind::KmAtual, u"vkl_veiculos"_qs, u"ve_cod=1 [veículo V1]"_qs}};
    // 25 does not match the total kept from the items.
    QTest::newRow("maintenance total")
        << QStringList{u"update vkl_manut_veic set mtv_vr_total = 25 where mtv_ano = 2025 and mtv_seq = 1 and mtv_veic = 1"_qs}
        << QList<Expected>{{Kind::TotalDoCabecalho, u"vkl_manut_veic"_qs, u"mtv_ano=2025, mtv_seq=1, mtv_veic=1"_qs}};
    QTest::newRow("maintenance item without its entry")
        << QStringList{u"insert into vkl_itens_manut_veic values (2025, 9, 1, 1, 1, 1, 5, 0, 0, 0)"_qs}
        << QList<Expected>{{Kind::ItemSemCabecalho, u"vkl_itens_manut_veic"_qs,
                            u"imtv_ano=2025, imtv_seq=9, imtv_veic=1, imtv_item=1"_qs}};
    QTest::newRow("lubrication item without its record")
        << QStringList{u"insert into vkl_itens_cad_lub values (2025, 77, 'A', 1, 0, 1, '', 1, 10, '')"_qs}
        << QList<Expected>{{Kind::ItemSemCabecalho, u"vkl_itens_cad_lub"_qs,
                            u"icl_ano=2025, icl_nro=77, icl_compl=A, icl_item=1"_qs}};
    QTest::newRow("service-order item without its order")
        << QStringList{u"insert into vkl_itens_ord_serv values (1, 2025, 5, 1, 'D', 'X', 0, 0, 0)"_qs}
        << QList<Expected>{{Kind::ItemSemCabecalho, u"vkl_itens_ord_serv"_qs,
                            u"ios_empr=1, ios_ano=2025, ios_nro=5, ios_item=1, ios_tipo=D"_qs}};
    QTest::newRow("solution without its defect")
        << QStringList{u"delete from vkl_itens_ord_serv where ios_tipo = 'D'"_qs}
        << QList<Expected>{{Kind::SolucaoSemDefeito, u"vkl_itens_ord_serv"_qs,
                            u"ios_empr=1, ios_ano=2025, ios_nro=1, ios_item=1, ios_tipo=S"_qs}};
    // Two companies' orders of one year with one number: the key holds the company, so only the
    // audit sees it.
    QTest::newRow("service-order number within the year")
        << QStringList{u"insert into vkl_ord_serv (os_empr, os_ano, os_nro, os_motorista, os_veic, os_causa) "
                       "values (2, 2025, 1, 1, 2, 0)"_qs}
        << QList<Expected>{{Kind::NumeroRepetido, u"vkl_ord_serv"_qs, u"os_ano=2025, os_nro=1"_qs}};
    // A database carried over from earlier use may lack the keys this program declares.
    QTest::newRow("fine sequence within the vehicle")
        << QStringList{u"alter table vkl_multas drop constraint pk_vkl_multas"_qs,
                       u"insert into vkl_multas (mu_seq, mu_veic, mu_motorista, mu_resp_infr, mu_vr_total) "
                       "values (1, 1, 1, 'M', 50)"_qs}
        << QList<Expected>{{Kind::NumeroRepetido, u"vkl_multas"_qs, u"mu_veic=1, mu_seq=1"_qs}};
    QTest::newRow("insurance sequence within the vehicle")
        << QStringList{u"alter table vkl_seguros drop constraint pk_vkl_seguros"_qs,
                       u"insert into vkl_seguros (sv_seq, sv_veic, sv_segur) values (1, 1, 1)"_qs}
        << QList<Expected>{{Kind::NumeroRepetido, u"vkl_seguros"_qs, u"sv_veic=1, sv_seq=1"_qs}};
    QTest::newRow("licensing per year and vehicle")
        << QStringList{u"alter table vkl_licenciamento drop constraint pk_vkl_licenciamento"_qs,
                       u"insert into vkl_licenciamento (lc_ano, lc_veic, lc_forn) values (2025, 1, 0)"_qs}
        << QList<Expected>{{Kind::NumeroRepetido, u"vkl_licenciamento"_qs, u"lc_ano=2025, lc_veic=1"_qs}};
    QTest::newRow("lubrication number within the year")
        << QStringList{u"alter table vkl_cad_lub drop constraint pk_vkl_cad_lub"_qs,
                       u"insert into vkl_cad_lub values (2025, 1, 'A', 2, 1, '2025-03-13', 40)"_qs}
        << QList<Expected>{{Kind::NumeroRepetido, u"vkl_cad_lub"_qs, u"cl_ano=2025, cl_nro=1, cl_compl=A"_qs}};
    // A single update changing two figures of one summary yields two problems under the same key,
    // one for each figure.
    QTest::newRow("summary figure")
        << QStringList{u"update vkl_resumo_mensal set rm_km_rodado = rm_km_rodado + 5, rm_vr_combust = 1 "
                       "where rm_ano = 2025 and rm_mes = 1 and rm_veic = 1"_qs}
        << QList<Expected>{{Kind::ResumoDiferente, u"vkl_resumo_mensal"_qs, u"rm_ano=2025, rm_mes=1, rm_veic=1"_qs},
                           {Kind::ResumoDiferente, u"vkl_resumo_mensal"_qs, u"rm_ano=2025, rm_mes=1, rm_veic=1"_qs}};
    // Only January was generated, so removing vehicle 2's rows leaves a single month missing.
    QTest::newRow("summary row missing")
        << QStringList{u"delete from vkl_resumo_mensal where rm_veic = 2"_qs}
        << QList<Expected>{{Kind::ResumoAusente, u"vkl_resumo_mensal"_qs, u"rm_ano=2025, rm_mes=1, rm_veic=2"_qs}};
    QTest::newRow("trip of a driver gone")
        << QStringList{u"update vkl_movto_veic set mv_motorista = 99 where mv_ano = 2025 and mv_seq = 3 and mv_veic = 1"_qs}
        << QList<Expected>{{Kind::ReferenciaInexistente, mv, u"mv_ano=2025, mv_seq=3, mv_veic=1"_qs}};
    QTest::newRow("trip of a sector gone")
        << QStringList{u"update vkl_movto_veic set mv_setor = '09.09.09' where mv_ano = 2025 and mv_seq = 3 and mv_veic = 1"_qs}
        << QList<Expected>{{Kind::ReferenciaInexistente, mv, u"mv_ano=2025, mv_seq=3, mv_veic=1"_qs}};
    QTest::newRow("fuelling of a fuel gone")
        << QStringList{u"update vkl_movto_abast set ma_combust = 9 where ma_ano = 2025 and ma_seq = 2 and ma_veic = 1"_qs}
        << QList<Expected>{{Kind::ReferenciaInexistente, ma, u"ma_ano=2025, ma_seq=2, ma_veic=1"_qs}};
    // Reference problems carry no vehicle tag in their key. That is why this one shows vehicle 55
    // although no such vehicle exists.
    QTest::newRow("fuelling of a vehicle gone")
        << QStringList{u"update vkl_movto_abast set ma_veic = 55 where ma_ano = 2025 and ma_seq = 2 and ma_veic = 1"_qs}
        << QList<Expected>{{Kind::ReferenciaInexistente, ma, u"ma_ano=2025, ma_seq=2, ma_veic=55"_qs}};
}

// Beyond matching kinds and keys, every problem must also say what is wrong.
void TestVerificar::brokenBooks()
{
    QFETCH(QStringList, changes);
    QFETCH(QList<Expected>, expected);
    Fleet fleet;
    for (const QString &change : changes)
        fleet.sql(change);
    const QList<Problem> found = audit(fleet.c(), {});
    compareFound(found, expected);
    for (const Problem &p : found)
        QVERIFY2(!p.what.isEmpty(), qPrintable(p.line()));
}

void TestVerificar::cleanBooksAndNothingWritten()
{
    Fleet fleet;
    const QList<movements::SummaryFigures> before = movements::readSummaries(fleet.c());
    QVERIFY(!before.isEmpty());
    // A stored figure made wrong must stay wrong: the audit computes the generation and throws it away.
    fleet.sql(u"update vkl_resumo_mensal set rm_qt_abast = 9 where rm_veic = 1"_qs);
    // The only problem is vehicle 1's January fuelling count of 9.
    QCOMPARE(audit(fleet.c(), {}).size(), 1);
    // The stored 9 is still there afterwards, so the audit left the stored summary unchanged.
    QCOMPARE(movements::readSummaries(fleet.c(), 2025, 1).first().qtAbast, 9);
    // No transaction is left open after the audit.
    QVERIFY(!fleet.c().inTransaction());
    // Restores the true count: vehicle 1 had one January fuelling.
    fleet.sql(u"update vkl_resumo_mensal set rm_qt_abast = 1 where rm_veic = 1"_qs);

    QString report;
    QTextStream out(&report);
    QCOMPARE(runAudit(fleet.c(), {}, out), 0);
    QCOMPARE(report, u"Nenhum problema encontrado.\n"_qs);
}

void TestVerificar::scopeByVehicleAndMonth()
{
    Fleet fleet;
    // One fault of vehicle 1 in January, one in March, one of vehicle 2 in February.
    fleet.sql(u"update vkl_movto_veic set mv_km_acum = 1105 where mv_veic = 1 and mv_seq = 1"_qs);
    fleet.sql(u"update vkl_movto_veic set mv_motorista = 99 where mv_veic = 1 and mv_seq = 3"_qs);
    // 10031 stands where 10030 belongs.
    fleet.sql(u"update vkl_movto_veic set mv_km_acum = 10031 where mv_veic = 2 and mv_seq = 2"_qs);
    const QString mv = u"vkl_movto_veic"_qs;
    const Expected jan1{Kind::AcumuladoIncorreto, mv, u"mv_ano=2025, mv_seq=1, mv_veic=1 [veículo V1]"_qs};
    const Expected mar1{Kind::ReferenciaInexistente, mv, u"mv_ano=2025, mv_seq=3, mv_veic=1"_qs};
    const Expected feb2{Kind::AcumuladoIncorreto, mv, u"mv_ano=2025, mv_seq=2, mv_veic=2 [veículo V2]"_qs};
    compareFound(audit(fleet.c(), {}), {jan1, mar1, feb2});
    compareFound(audit(fleet.c(), {.veiculo = u"V2"_qs}), {feb2});
    compareFound(audit(fleet.c(), {.veiculo = u"V1"_qs}), {jan1, mar1});
    // A start of February drops only the January fault.
    compareFound(audit(fleet.c(), {.desde = QDate(2025, 2, 1)}), {mar1, feb2});
    compareFound(audit(fleet.c(), {.veiculo = u"V1"_qs, .desde = QDate(2025, 3, 1)}), {mar1});
    // An unregistered vehicle makes the audit refuse to run rather than return an empty list.
    QVERIFY_THROWS_EXCEPTION(AuditRefusal, audit(fleet.c(), {.veiculo = u"V9"_qs}));
}

void TestVerificar::exitCodes()
{
    Fleet fleet;
    // The fleet's connection is closed around each command run and reopened only to change the
    // books.
    fleet.c().close();
    QString out, err;
    QCOMPARE(runCommand(fleet.settings(), {}, out, err), 0);
    QCOMPARE(out, u"Nenhum problema encontrado.\n"_qs);
    QVERIFY(err.isEmpty());

    fleet.c().open();
    // Both current odometers are made wrong and the defect row is deleted, which gives three
    // problems in all.
    fleet.sql(u"update vkl_veiculos set ve_km_atual = 1 where ve_cod in (1, 2)"_qs);
    fleet.sql(u"delete from vkl_itens_ord_serv where ios_tipo = 'D'"_qs);
    fleet.c().close();
    out.clear();
    QCOMPARE(runCommand(fleet.settings(), {}, out, err), 1);
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    // Three problem lines come first, followed by the heading, two kind counts and the total.
    QCOMPARE(lines.size(), 7);
    QVERIFY2(lines[0].startsWith(u"vkl_veiculos (ve_cod=1 [veículo V1]): ve_km_atual diferente"_qs), qPrintable(out));
    // V1's expected value is its last return, 1300.
    QVERIFY2(lines[0].endsWith(u"; esperado 1300, encontrado 1"_qs), qPrintable(out));
    QCOMPARE(lines.mid(3), (QStringList{u"Problemas por tipo:"_qs,
                                        u"  Km atual do veículo diferente do último movimento: 2"_qs,
                                        u"  Solução sem defeito: 1"_qs, u"Total: 3 problema(s)"_qs}));
    out.clear();
    // "v2" in lower case still selects V2, and the output opens with V2's odometer line.
    QCOMPARE(runCommand(fleet.settings(), {{u"--veiculo"_qs, u"v2"_qs}}, out, err), 1);
    QVERIFY2(out.startsWith(u"vkl_veiculos (ve_cod=2 [veículo V2])"_qs), qPrintable(out));

    // Could not run: each with its reason on the error stream, nothing on the output.
    const struct {
        const char *name;
        ConnectionSettings settings;
        QHash<QString, QString> options;
        QString reason;
    } refusals[] = {
        {"missing file", fileSettings(TestDatabase::scratchDir() + u"/nada.gdb"_qs), {}, u"não existe"_qs},
        {"not the fleet's database", fileSettings(TestDatabase::emptyFile()), {}, u"não tem as tabelas"_qs},
        {"vehicle not registered", fleet.settings(), {{u"--veiculo"_qs, u"X9"_qs}}, u"não está cadastrado"_qs},
        {"month malformed", fleet.settings(), {{u"--desde"_qs, u"2025-13"_qs}}, u"Mês inválido para --desde"_qs},
    };
    for (const auto &r : refusals) {
        out.clear();
        err.clear();
        QCOMPARE(runCommand(r.settings, r.options, out, err), 2);
        QVERIFY2(err.contains(r.reason), qPrintable(QString::fromLatin1(r.name) + u": "_qs + err));
        QVERIFY2(out.isEmpty(), r.name);
    }
}

// A demonstration municipality of 12 vehicles over 14 months is built with a fixed `today`. The
// audit must then find nothing, and any problems found are listed in the failure message.
void TestVerificar::demoDatabaseIsClean()
{
    const ConnectionSettings settings = TestDatabase::fresh();
    auto c = TestDatabase::connect(settings);
    schema::DemoOptions options;
    options.today = QDate(2025, 6, 18);
    options.vehicles = 12;
    options.months = 14;
    schema::DemoData demo(options);
    demo.load(*c);
    // Generated months are checked against the generation too.
    for (QDate m(demo.firstDay().year(), demo.firstDay().month(), 1); m < QDate(2025, 6, 1); m = m.addMonths(1))
        movements::generateMonthlySummary(*c, {m.year(), m.month(), 0});
    const QList<Problem> problems = audit(*c, {});
    QVERIFY2(problems.isEmpty(), qPrintable(describe(problems)));
}

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestVerificar)
#include "tst_verificar.moc"
