// The database server going away under the program: killed while a trip is being saved, while a
// report's rows are being read, before a commit and before a print, and started again. The clerk
// reads what happened in the program's words, nothing of the interrupted save is stored, the window
// keeps what was typed, and once the server answers again the same connections carry on by
// themselves. Runs against the Firebird server on 127.0.0.1, which this test starts and kills.
#include "reports/movimento/TF_Relat_Movto_Veic.h"
#include "reports/testsupport/ReportTestKit.h"

#include "movements/viagens/TF_Cad_Movto_Veic.h"
#include "fleet/testsupport/VehicleTestKit.h"
#include "registry/testsupport/RegistryTestKit.h"
#include "session/Banco.h"
#include "session/RegistroSessao.h"
#include "schema/testsupport/FirebirdServer.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QLabel>
#include <QtTest>

#include <optional>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::FirebirdServer;
using zedera::testing::ScriptedDialogService;
using zedera::testing::ServerOutage;

namespace {

const QString kLost =
    QStringLiteral("A conexão com o servidor do banco de dados foi perdida e a operação não foi concluída; "
                   "nada dela foi gravado. Quando o servidor voltar a responder, faça a operação de novo.");
const QString kLostAtCommit =
    QStringLiteral("A conexão com o servidor do banco de dados foi perdida enquanto a gravação era confirmada. "
                   "Quando o servidor voltar a responder, confira se o registro foi gravado antes de gravá-lo "
                   "de novo.");
const QString kUnreachable =
    QStringLiteral("O servidor do banco de dados não responde. Verifique se ele está ligado e se a rede desta "
                   "estação está funcionando, e tente de novo.");
const QString kIncluir = QStringLiteral("Confirma a inclusão do novo movimento....?");

const QString kTrips = QStringLiteral("select mv_seq || ' ' || mv_km_saida || '-' || mv_km_retorno || ' ' || mv_km_acum "
                                      "from vkl_movto_veic where mv_veic = 1 order by mv_dt_saida, mv_hr_saida");
const QString kKmAtual = QStringLiteral("select ve_km_atual from vkl_veiculos where ve_cod = 1");

// The trip window whose save runs `duringWrite` once, after the trip and the vehicle's odometer
// were written in the save's transaction and before it commits.
class CutWindow : public movements::TF_Cad_Movto_Veic {
public:
    using TF_Cad_Movto_Veic::TF_Cad_Movto_Veic;
    std::function<void()> duringWrite;

protected:
    void alongside(Connection &connection, QChar operation, const Bindings &key) override
    {
        TF_Cad_Movto_Veic::alongside(connection, operation, key);
        if (auto hook = std::exchange(duringWrite, {}))
            hook();
    }
};

// A workstation as the program has it: three connections to the server's database.
struct Workstation {
    Connection transacao;
    Connection transCad;
    Connection trans01;
    RegistryEnvironment env;

    Workstation(const QString &name, const ConnectionSettings &settings)
        : transacao(name + QStringLiteral("_transacao"), settings), transCad(name + QStringLiteral("_cad"), settings),
          trans01(name + QStringLiteral("_01"), settings)
    {
        transacao.open();
        transCad.open();
        trans01.open();
        env.transacao = &transacao;
        env.transCad = &transCad;
        env.trans01 = &trans01;
        env.titulo = QStringLiteral("Administração de Zedera");
        env.empresa = QStringLiteral("PREFEITURA MUNICIPAL");
        env.cidade = QStringLiteral("VILA NOVA");
        env.exercicio = 2026;
        env.contrKm = QStringLiteral("01");
    }
};

QStringList column(Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

} // namespace

class TestLostServerWorkstations : public QObject {
    Q_OBJECT
private:
    FirebirdServer m_server;
    int m_databases = 0;

    // A fresh database on the server with vehicle 10 and two trips of March.
    ConnectionSettings tripsDatabase()
    {
        const ConnectionSettings settings =
            m_server.newDatabase(QStringLiteral("perdido_%1.gdb").arg(++m_databases));
        Connection c(QStringLiteral("setup_%1").arg(m_databases), settings);
        c.open();
        for (const char *sql : {
                 "insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')",
                 "insert into vkl_tipo_combust values(1, 'DIESEL', 0, 0)",
                 "insert into vkl_motoristas values(1, 'JOAO DA SILVA', 'JOAO', '01')",
                 "insert into vkl_destinos values(1, 'CENTRO')",
                 "insert into setores (st_exerc, st_cod, st_nome) values(2026, '01.02.03', 'OBRAS')",
                 "insert into proj_almoxarifado (pra_proj, pra_sproj, pra_descr) values(0, 0, 'SEM PROJETO')",
                 "insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, ve_capac_tanque, "
                 "ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, ve_mes_licenc, ve_declaravel, "
                 "ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, ve_km_atual, ve_cad_atual) "
                 "values(1, '10', 'GOL', 1, 1, 50, 1, 2026, '01.02.03', 0, 0, '00', 'S', '00', '01', 'S', 999999, 9950, '0')",
                 "insert into vkl_movto_veic values(2026, 1, 1, 1, '2026-03-01', '08:00', 9000, '2026-03-01', '12:00', "
                 "9100, '', 1, 'CENTRO', '', '01.02.03', '', 0, 20100, 'R', 'S')",
                 "insert into vkl_movto_veic values(2026, 2, 1, 1, '2026-03-05', '08:00', 9200, '2026-03-05', '17:00', "
                 "9950, '', 1, 'CENTRO', '', '01.02.03', '', 0, 20950, 'R', 'S')",
             })
            c.execute(QString::fromUtf8(sql));
        return settings;
    }

private slots:
    void initTestCase()
    {
        const QString why = m_server.startOwn();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void cleanup()
    {
        // Whatever a case left, the next one (and the next test) finds the server running.
        const QString why = m_server.startAgain();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // A trip saved by the clerk while the server goes away: before the save reaches it, or after
    // the trip and the vehicle's odometer were written and before the commit. Either way the
    // clerk reads the program's message, the window stays inserting with every typed value, the
    // database holds neither half once the server is back, and pressing save again stores the
    // trip through the same connections.
    void tripSave_data()
    {
        QTest::addColumn<bool>("duringWrite");
        QTest::addColumn<QString>("message");
        QTest::newRow("stopped before the save") << false << kUnreachable;
        QTest::newRow("stopped in the middle of the save") << true << kLost;
    }

    void tripSave()
    {
        QFETCH(bool, duringWrite);
        QFETCH(QString, message);
        const ConnectionSettings settings = tripsDatabase();
        Workstation ws(QStringLiteral("trip%1").arg(m_databases), settings);
        ScriptedDialogService dialogs;
        CutWindow w(ws.env);
        showActive(w);
        typeInto(w, QStringLiteral("t_nro_veic"), QStringLiteral("10"));
        press(w, Qt::Key_Return);
        press(w, Qt::Key_F3);
        QCOMPARE(w.modo(), u'I');
        const QList<std::pair<QString, QString>> typed{
            {QStringLiteral("t_dt_saida"), QStringLiteral("06/03/2026")},
            {QStringLiteral("t_hr_saida"), QStringLiteral("08:00")},
            {QStringLiteral("t_km_saida"), QStringLiteral("9950")},
            {QStringLiteral("t_dt_retorno"), QStringLiteral("06/03/2026")},
            {QStringLiteral("t_hr_retorno"), QStringLiteral("10:00")},
            {QStringLiteral("t_km_retorno"), QStringLiteral("9990")},
            {QStringLiteral("t_descr_dest"), QStringLiteral("PRACA")},
        };
        QStringList shown;
        for (const auto &[field, value] : typed) {
            fleet::testing::set(w, field, value);
            shown << fleet::testing::text(w, field);
        }

        std::optional<ServerOutage> outage;
        if (duringWrite) {
            dialogs.expectQuestion(kIncluir, true);
            w.duringWrite = [&] { outage.emplace(m_server); };
        } else {
            outage.emplace(m_server);
        }
        if (outage)
            QVERIFY2(outage->why().isEmpty(), qPrintable(outage->why()));
        dialogs.expectError(message);
        click(w, QStringLiteral("b_gravar"));
        QVERIFY2(outage.has_value(), "the save never reached its write");
        QVERIFY2(outage->why().isEmpty(), qPrintable(outage->why()));
        QCOMPARE(dialogs.pendingErrors(), 0);
        QCOMPARE(w.modo(), u'I');
        QStringList kept;
        for (const auto &[field, value] : typed)
            kept << fleet::testing::text(w, field);
        QCOMPARE(kept, shown);

        const QString restarted = outage->end();
        QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
        {
            Connection look(QStringLiteral("look%1").arg(m_databases), settings);
            look.open();
            QCOMPARE(column(look, kTrips),
                     (QStringList{QStringLiteral("1 9000-9100 20100"), QStringLiteral("2 9200-9950 20950")}));
            QCOMPARE(column(look, kKmAtual), QStringList{QStringLiteral("9950")});
        }

        dialogs.expectQuestion(kIncluir, true);
        click(w, QStringLiteral("b_gravar"));
        QCOMPARE(dialogs.pendingQuestions(), 0);
        QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Error), QStringList{message});
        QCOMPARE(w.modo(), u'N');
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lb_seq"))->text(), QStringLiteral("3"));
        QCOMPARE(column(ws.transacao, kTrips),
                 (QStringList{QStringLiteral("1 9000-9100 20100"), QStringLiteral("2 9200-9950 20950"),
                              QStringLiteral("3 9950-9990 20990")}));
        QCOMPARE(column(ws.transacao, kKmAtual), QStringList{QStringLiteral("9990")});
    }

    // The rows of a result are fetched from the server in batches as they are read: a server that
    // goes away in the middle must fail the read, never end it as if the rows were over, or a
    // report would print short as if complete. After the restart the same connection reads them all.
    void fetchCutShort()
    {
        const ConnectionSettings settings = tripsDatabase();
        Connection c(QStringLiteral("fetch"), settings);
        c.open();
        // Wide rows, many more than one batch of the network protocol holds.
        const QString sql = QStringLiteral("select cast(a.rdb$relation_name as char(250)), b.rdb$relation_id "
                                           "from rdb$relations a cross join rdb$relations b");
        const qsizetype all = column(c, sql).size();
        QVERIFY2(all > 2000, qPrintable(QString::number(all)));

        Query q(c, sql);
        q.exec();
        QVERIFY(q.next());
        int read = 1;
        std::optional<DbError> failed;
        {
            ServerOutage outage(m_server);
            QVERIFY2(outage.why().isEmpty(), qPrintable(outage.why()));
            try {
                while (q.next())
                    ++read;
            } catch (const DbError &e) {
                failed = e;
            }
            const QString restarted = outage.end();
            QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
        }
        QVERIFY2(failed.has_value(), qPrintable(QStringLiteral("%1 of %2 rows read, then the rows ended").arg(read).arg(all)));
        QVERIFY(failed->isConnectionLost());
        QCOMPARE(failed->message(), kLost);
        QVERIFY(!failed->detail().isEmpty());
        QVERIFY(read < all);
        QVERIFY(c.isLost());
        QCOMPARE(column(c, sql).size(), all);
        QVERIFY(!c.isLost());
    }

    // Everything written and the server gone before the commit: the commit says the save may not
    // have been confirmed, the rollback that follows is quiet, and after the restart none of the
    // rows is there; the next transaction on the same connection works.
    void commitCutShort()
    {
        const ConnectionSettings settings = tripsDatabase();
        Connection c(QStringLiteral("commit"), settings);
        c.open();
        std::optional<DbError> failed;
        {
            WriteTransaction tr(c);
            c.execute(QStringLiteral("insert into vkl_destinos values(2, 'ESCOLA')"));
            c.execute(QStringLiteral("update vkl_destinos set de_descr = 'PRACA' where de_cod = 1"));
            ServerOutage outage(m_server);
            QVERIFY2(outage.why().isEmpty(), qPrintable(outage.why()));
            try {
                tr.commit();
            } catch (const DbError &e) {
                failed = e;
            }
            QVERIFY2(outage.end().isEmpty(), "the server did not start again");
        }
        QVERIFY(failed.has_value());
        QVERIFY(failed->isConnectionLost());
        QCOMPARE(failed->message(), kLostAtCommit);
        QVERIFY(!c.inTransaction());
        QCOMPARE(column(c, QStringLiteral("select de_cod || ' ' || de_descr from vkl_destinos order by de_cod")),
                 (QStringList{QStringLiteral("0 SEM DESTINO"), QStringLiteral("1 CENTRO")}));
        WriteTransaction again(c);
        c.execute(QStringLiteral("insert into vkl_destinos values(2, 'ESCOLA')"));
        again.commit();
        QCOMPARE(column(c, QStringLiteral("select count(*) from vkl_destinos")), QStringList{QStringLiteral("3")});
    }

    // The program's connections while the server is down and once it is back: every use says the
    // server does not answer (no client library text, no crash), and after the restart the first
    // use attaches again without a word, TRANSACAO carrying the logged-in user's mark again so
    // another login of that user is still refused.
    void sessionCarriesOn()
    {
        const ConnectionSettings settings = tripsDatabase();
        Banco banco(settings);
        banco.aoConectar([&] { RegistroSessao::marcarConexao(banco.transacao(), QStringLiteral("MARIA")); });
        banco.conectar();
        Connection other(QStringLiteral("other"), settings);
        other.open();
        QVERIFY(RegistroSessao::conectadoAgora(other, QStringLiteral("MARIA")));
        {
            ServerOutage outage(m_server);
            QVERIFY2(outage.why().isEmpty(), qPrintable(outage.why()));
            for (Connection *c : {&banco.transacao(), &banco.transCad(), &banco.trans01()}) {
                for (int attempt = 0; attempt < 2; ++attempt) {
                    try {
                        column(*c, kKmAtual);
                        QFAIL(qPrintable(c->name() + QStringLiteral(" read with the server stopped")));
                    } catch (const DbError &e) {
                        QVERIFY(e.isConnectionLost());
                        QCOMPARE(e.message(), kUnreachable);
                    }
                }
                try {
                    WriteTransaction tr(*c);
                    QFAIL("a transaction began with the server stopped");
                } catch (const DbError &e) {
                    QCOMPARE(e.message(), kUnreachable);
                    QVERIFY(!c->inTransaction());
                }
            }
            QVERIFY2(outage.end().isEmpty(), "the server did not start again");
        }
        // The server came back without the program's attachments, and so without the mark.
        QVERIFY(!RegistroSessao::conectadoAgora(other, QStringLiteral("MARIA")));
        for (Connection *c : {&banco.transacao(), &banco.transCad(), &banco.trans01()})
            QCOMPARE(column(*c, kKmAtual), QStringList{QStringLiteral("9950")});
        QVERIFY(RegistroSessao::conectadoAgora(other, QStringLiteral("MARIA")));
    }

    // A report asked for while the server is down says so and shows no preview; once the server is
    // back the same window prints the very pages it printed before.
    void reportCarriesOn()
    {
        const ConnectionSettings settings = tripsDatabase();
        Workstation ws(QStringLiteral("report%1").arg(m_databases), settings);
        ScriptedDialogService dialogs;
        reports::TF_Relat_Movto_Veic w(ws.env);
        showActive(w);
        typeInto(w, QStringLiteral("t_dt_ini"), QStringLiteral("01/03/2026"));
        typeInto(w, QStringLiteral("t_dt_fim"), QStringLiteral("31/03/2026"));
        const QList<QStringList> before = reports::testing::printReport(w, dialogs);
        QVERIFY(!before.isEmpty());
        {
            ServerOutage outage(m_server);
            QVERIFY2(outage.why().isEmpty(), qPrintable(outage.why()));
            dialogs.expectError(kUnreachable);
            click(w, QStringLiteral("b_imprimir"));
            QCOMPARE(dialogs.pendingErrors(), 0);
            QCOMPARE(dialogs.pendingExecs(), 0);
            QVERIFY(w.findChild<QLabel *>(QStringLiteral("lb_andamento"))->text().isEmpty());
            QVERIFY2(outage.end().isEmpty(), "the server did not start again");
        }
        QCOMPARE(reports::testing::printReport(w, dialogs), before);
    }
};

QTEST_MAIN(TestLostServerWorkstations)
#include "tst_lost_server_workstations.moc"
