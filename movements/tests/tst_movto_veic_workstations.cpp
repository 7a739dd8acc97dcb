// Two workstations saving a trip of the same vehicle at the same moment, on one database server:
// both trips land, each with a sequence of its own, both with the accumulated odometer their
// readings give, and the vehicle's current odometer ends on the latest. Runs against the Firebird
// server on 127.0.0.1, starting it when it is not running yet.
#include "movements/viagens/TF_Cad_Movto_Veic.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/FirebirdServer.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QLabel>
#include <QtTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo movimento....?");

// The trip window whose save runs `beforeWrite` once, after its sequence was allocated and before
// the trip is written: the moment another workstation's save can come in between.
class RacingWindow : public TF_Cad_Movto_Veic {
public:
    using TF_Cad_Movto_Veic::TF_Cad_Movto_Veic;
    std::function<void()> beforeWrite;
    QList<qint64> tried; // every sequence the save tried to write, in order

protected:
    void completeInsert(const Bindings &key, Bindings &values) override
    {
        tried << key.value(1).second.toLongLong();
        if (auto hook = std::exchange(beforeWrite, {}))
            hook();
        TF_Cad_Movto_Veic::completeInsert(key, values);
    }
};

struct Estacao {
    Connection connection;
    RegistryEnvironment env;
    std::unique_ptr<RacingWindow> window;

    Estacao(const QString &name, const ConnectionSettings &settings) : connection(name, settings)
    {
        connection.open();
        env.transacao = env.transCad = env.trans01 = &connection;
        env.titulo = QStringLiteral("Administração de Zedera");
        env.exercicio = 2026;
        env.contrKm = QStringLiteral("01");
        window = std::make_unique<RacingWindow>(env);
    }

    // A returned trip of vehicle 10, typed as a clerk would after F3, ready to save.
    void typeTrip(const QString &saida, const QString &retorno, qint64 kmSaida, qint64 kmRetorno)
    {
        RacingWindow &w = *window;
        showActive(w);
        typeInto(w, QStringLiteral("t_nro_veic"), QStringLiteral("10"));
        press(w, Qt::Key_Return);
        press(w, Qt::Key_F3);
        QCOMPARE(w.modo(), u'I');
        fleet::testing::set(w, QStringLiteral("t_dt_saida"), QStringLiteral("06/03/2026"));
        fleet::testing::set(w, QStringLiteral("t_hr_saida"), saida);
        fleet::testing::set(w, QStringLiteral("t_km_saida"), QString::number(kmSaida));
        fleet::testing::set(w, QStringLiteral("t_dt_retorno"), QStringLiteral("06/03/2026"));
        fleet::testing::set(w, QStringLiteral("t_hr_retorno"), retorno);
        fleet::testing::set(w, QStringLiteral("t_km_retorno"), QString::number(kmRetorno));
        fleet::testing::set(w, QStringLiteral("t_descr_dest"), QStringLiteral("PRACA"));
    }

    QString shownSeq() const { return window->findChild<QLabel *>(QStringLiteral("lb_seq"))->text(); }
};

} // namespace

class TestMovtoVeicWorkstations : public QObject {
    Q_OBJECT
private:
    zedera::testing::FirebirdServer m_server;
    ConnectionSettings m_settings;

    QStringList column(Connection &c, const QString &sql) const
    {
        Query q(c, sql);
        q.exec();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Both read 3 as the next sequence of 2026 and vehicle 10; A stores it first, B's write of 3
    // is refused by the key and B takes 4 with the clerk's typing intact, and B's rewrite of the
    // vehicle's current odometer is not lost to A's. Neither sees an error,
    // and B's accumulated odometer, worked out from the trip before A's, is still right: the
    // kilometres since the previous return add up the same across A's trip.
    void sameVehicleSameMoment()
    {
        m_settings = m_server.newDatabase(QStringLiteral("viagens.gdb"));
        {
            Connection c(QStringLiteral("setup"), m_settings);
            c.open();
            for (const char *sql : {
                     "insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')",
                     "insert into vkl_tipo_combust values(1, 'DIESEL', 0, 0)",
                     "insert into vkl_motoristas values(1, 'JOAO DA SILVA', 'JOAO', '01')",
                     "insert into setores (st_exerc, st_cod, st_nome) values(2026, '01.02.03', 'OBRAS')",
                     "insert into proj_almoxarifado (pra_proj, pra_sproj, pra_descr) values(0, 0, 'SEM PROJETO')",
                     "insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_capac_tanque, "
                     "ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, ve_mes_licenc, ve_declaravel, "
                     "ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, ve_km_atual, ve_cad_atual) "
                     "values(1, '10', 'GOL', 1, 1, 50, 1, 2026, '01.02.03', 0, 0, '00', 'S', '00', '01', 'S', 999999, 9950, '0')",
                     "insert into vkl_movto_veic values(2026, 1, 1, 1, '2026-03-01', '08:00', 9000, '2026-03-01', '12:00', "
                     "9100, '', 0, 'CENTRO', '', '01.02.03', '', 0, 20100, 'R', 'S')",
                     "insert into vkl_movto_veic values(2026, 2, 1, 1, '2026-03-05', '08:00', 9200, '2026-03-05', '17:00', "
                     "9950, '', 0, 'CENTRO', '', '01.02.03', '', 0, 20950, 'R', 'S')",
                 })
                c.execute(QString::fromUtf8(sql));
        }
        ScriptedDialogService dialogs;
        Estacao a(QStringLiteral("estacao_a"), m_settings);
        Estacao b(QStringLiteral("estacao_b"), m_settings);
        a.typeTrip(QStringLiteral("08:00"), QStringLiteral("10:00"), 9950, 9990);
        b.typeTrip(QStringLiteral("11:00"), QStringLiteral("12:00"), 9990, 10020);
        dialogs.expectQuestion(kIncluir, true); // B's
        dialogs.expectQuestion(kIncluir, true); // A's, while B is saving
        b.window->beforeWrite = [&] { click(*a.window, QStringLiteral("b_gravar")); };
        click(*b.window, QStringLiteral("b_gravar"));

        QCOMPARE(dialogs.pendingQuestions(), 0);
        QVERIFY(dialogs.texts(ScriptedDialogService::Kind::Error).isEmpty());
        QCOMPARE(a.window->tried, (QList<qint64>{3}));
        // B's first write of its trip lands on 4, but rewriting the vehicle's current odometer that
        // A rewrote after B's transaction began is refused: B's save runs again in a new one.
        QCOMPARE(b.window->tried, (QList<qint64>{3, 4, 4}));
        const QStringList expected{QStringLiteral("1 9000-9100 20100"), QStringLiteral("2 9200-9950 20950"),
                                   QStringLiteral("3 9950-9990 20990"), QStringLiteral("4 9990-10020 21020")};
        const QString trips = QStringLiteral("select mv_seq || ' ' || mv_km_saida || '-' || mv_km_retorno || ' ' || "
                                             "mv_km_acum from vkl_movto_veic where mv_veic = 1 "
                                             "order by mv_dt_saida, mv_hr_saida");
        QCOMPARE(column(a.connection, trips), expected);
        QCOMPARE(column(b.connection, trips), expected);
        QCOMPARE(column(a.connection, QStringLiteral("select ve_km_atual from vkl_veiculos where ve_cod = 1")),
                 QStringList{QStringLiteral("10020")});
        QCOMPARE(a.window->modo(), u'N');
        QCOMPARE(b.window->modo(), u'N');
        QCOMPARE(a.shownSeq(), QStringLiteral("3"));
        QCOMPARE(b.shownSeq(), QStringLiteral("4"));
    }
};

QTEST_MAIN(TestMovtoVeicWorkstations)
#include "tst_movto_veic_workstations.moc"
