// Two workstations saving a new record of the workshop at the same moment, on one database
// server: service orders of one company or of two (numbered per year across companies), a
// lubrication of the exercise. Both saves succeed, each
// record with a number of its own. Runs against the Firebird server on 127.0.0.1, starting it when it is not running yet.
#include "workshop/lubrificacao/TF_Cad_Lubrif.h"
#include "workshop/ordserv/TF_Cad_Ord_Serv.h"

#include "registry/testsupport/RegistryTestKit.h"
#include "schema/testsupport/FirebirdServer.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QComboBox>
#include <QtTest>

using namespace zedera;
using namespace zedera::workshop;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão da nova Ordem de Serviço.");

// The order window whose save runs `beforeWrite` once, after its number was allocated and before
// the order is written: the moment another workstation's save can come in between.
template <typename Janela>
class Racing : public Janela {
public:
    using Janela::Janela;
    std::function<void()> beforeWrite;
    QList<qint64> tried; // every number the save tried to write, in order

protected:
    void completarInclusao(const Bindings &key, Bindings &values) override
    {
        for (const auto &[param, value] : key)
            if (param == u":p_nro")
                tried << value.toLongLong();
        if (auto hook = std::exchange(beforeWrite, {}))
            hook();
        Janela::completarInclusao(key, values);
    }
};
using RacingWindow = Racing<TF_Cad_Ord_Serv>;

struct Estacao {
    Connection connection;
    RegistryEnvironment env;
    std::unique_ptr<RacingWindow> window;
    std::unique_ptr<Racing<TF_Cad_Lubrif>> lubrif;

    Estacao(const QString &name, const ConnectionSettings &settings) : connection(name, settings)
    {
        connection.open();
        env.transacao = env.transCad = env.trans01 = &connection;
        env.titulo = QStringLiteral("Administração de Zedera");
        env.exercicio = 2026;
        window = std::make_unique<RacingWindow>(env);
        lubrif = std::make_unique<Racing<TF_Cad_Lubrif>>(env);
    }

    // A new lubrication, numbered as it is saved, ready to save.
    void typeLubrif(const QString &km)
    {
        auto &w = *lubrif;
        showActive(w);
        child<QLineEdit>(w, QStringLiteral("t_nro"))->setFocus();
        press(w, Qt::Key_Return);
        press(w, Qt::Key_Return); // into t_data: a new record of the exercise
        QCOMPARE(w.modo(), u'I');
        typeInto(w, QStringLiteral("t_data"), QStringLiteral("15032026"));
        typeInto(w, QStringLiteral("t_veic"), QStringLiteral("10"));
        typeInto(w, QStringLiteral("t_km"), km);
        typeInto(w, QStringLiteral("t_motorista"), QStringLiteral("1"));
    }

    // A new order of the company at `empresa` (its item), typed as a clerk would, ready to save;
    // with a number, that number typed (an existing order is loaded when `modo` is A).
    void typeOrder(int empresa, const QString &mecanico, const QString &nro = {}, QChar modo = u'I')
    {
        RacingWindow &w = *window;
        showActive(w);
        child<QComboBox>(w, QStringLiteral("t_empr"))->setCurrentIndex(empresa);
        typeInto(w, QStringLiteral("t_nro"), nro);
        child<QLineEdit>(w, QStringLiteral("t_ano"))->setFocus();
        press(w, Qt::Key_Return); // into t_motivo: a new order, numbered as it is saved
        QCOMPARE(w.modo(), modo);
        if (modo != u'I')
            return;
        typeInto(w, QStringLiteral("t_motorista"), QStringLiteral("1"));
        typeInto(w, QStringLiteral("t_dt_requer"), QStringLiteral("15032026"));
        typeInto(w, QStringLiteral("t_hr_requer"), QStringLiteral("0800"));
        typeInto(w, QStringLiteral("t_veic"), QStringLiteral("10"));
        typeInto(w, QStringLiteral("t_km_requer"), QStringLiteral("100"));
        child<QComboBox>(w, QStringLiteral("t_tipo_def"))->setCurrentIndex(0);
        typeInto(w, QStringLiteral("t_mecanico"), mecanico);
    }
};

} // namespace

class TestOrdServWorkstations : public QObject {
    Q_OBJECT
private:
    zedera::testing::FirebirdServer m_server;
    ConnectionSettings m_settings;

    // A new database on the server: vehicle 10 (no odometer control), driver 1, two companies and
    // order 7 of company 2.
    void newDatabase(const QString &name)
    {
        m_settings = m_server.newDatabase(name);
        {
            Connection c(QStringLiteral("setup"), m_settings);
            c.open();
            for (const char *sql : {
                     "insert into vkl_tipo_veic values(1, 'CAMINHAO', 'K')",
                     "insert into vkl_tipo_combust values(1, 'DIESEL', 0, 0)",
                     "insert into vkl_motoristas values(1, 'JOAO DA SILVA', 'JOAO', '01')",
                     "insert into setores (st_exerc, st_cod, st_nome) values(2026, '01.02.03', 'OBRAS')",
                     "insert into proj_almoxarifado (pra_proj, pra_sproj, pra_descr) values(0, 0, 'SEM PROJETO')",
                     "insert into vkl_veiculos (ve_cod, ve_nro, ve_modelo, ve_tipo_combust, ve_tipo_veic, "
                     "ve_capac_tanque, ve_motorista_padrao, ve_ano_setor, ve_setor, ve_proj, ve_sproj, ve_mes_licenc, "
                     "ve_declaravel, ve_baixa, ve_pertence, ve_contr_km, ve_km_virada, ve_km_atual, ve_cad_atual) "
                     "values(1, '10', 'GOL', 1, 1, 50, 1, 2026, '01.02.03', 0, 0, '00', 'S', '00', '01', 'N', "
                     "999999, 0, '0')",
                     "insert into vkl_empr_usu values(1, 'PREFEITURA')",
                     "insert into vkl_empr_usu values(2, 'SAAE')",
                     "insert into vkl_ord_serv values(2, 2026, 7, 1, '2026-01-05', '09:00', 1, 100, '01', null, null, "
                     "null, null, 0, 'ANTES', null, 'C')",
                 })
                c.execute(QString::fromUtf8(sql));
        }
    }

    QStringList numbers(Connection &c) const
    {
        Query q(c, QStringLiteral("select nos_ano || '/' || nos_nro from vkl_numero_ord_serv order by nos_ano, nos_nro"));
        q.exec();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

    QStringList orders(Connection &c) const
    {
        Query q(c, QStringLiteral("select os_empr || '/' || os_ano || '/' || os_nro || ' ' || os_mecanico from "
                                  "vkl_ord_serv order by os_ano, os_nro"));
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

    // Both read 8 as the year's next number (7 is another company's: numbers run per year across
    // companies); A stores it first, B's write of 8 is refused (by the order's key for one company,
    // by the year's kept numbers for two), and B takes 9 with the clerk's typing intact.
    void sameYearSameMoment_data()
    {
        QTest::addColumn<int>("empresaB");
        QTest::newRow("one company") << 0;
        QTest::newRow("two companies") << 1;
    }

    void sameYearSameMoment()
    {
        QFETCH(int, empresaB);
        newDatabase(QStringLiteral("ordserv%1.gdb").arg(empresaB));
        ScriptedDialogService dialogs;
        Estacao a(QStringLiteral("estacao_a"), m_settings);
        Estacao b(QStringLiteral("estacao_b"), m_settings);
        a.typeOrder(0, QStringLiteral("ESTACAO A"));
        b.typeOrder(empresaB, QStringLiteral("ESTACAO B"));
        dialogs.expectQuestion(kIncluir, true); // B's
        dialogs.expectQuestion(kIncluir, true); // A's, while B is saving
        b.window->beforeWrite = [&] { click(*a.window, QStringLiteral("b_gravar_cad")); };
        click(*b.window, QStringLiteral("b_gravar_cad"));

        QCOMPARE(dialogs.pendingQuestions(), 0);
        QCOMPARE(a.window->tried, (QList<qint64>{8}));
        QCOMPARE(b.window->tried, (QList<qint64>{8, 9}));
        const QStringList expected{QStringLiteral("2/2026/7 ANTES"), QStringLiteral("1/2026/8 ESTACAO A"),
                                   QStringLiteral("%1/2026/9 ESTACAO B").arg(empresaB + 1)};
        QCOMPARE(orders(a.connection), expected);
        QCOMPARE(orders(b.connection), expected);
        QCOMPARE(numbers(a.connection), (QStringList{QStringLiteral("2026/8"), QStringLiteral("2026/9")}));
        // Each window shows the number it stored, on its items page.
        QCOMPARE(child<QLineEdit>(*a.window, QStringLiteral("t_nro"))->text(), QStringLiteral("8"));
        QCOMPARE(child<QLineEdit>(*b.window, QStringLiteral("t_nro"))->text(), QStringLiteral("9"));
        QVERIFY(b.window->naPaginaDeItens());
    }

    // A number typed by the clerk is stored as typed when the year has no order with it; one the
    // year already holds, for any company, is refused with nothing written and the typing kept.
    // A deleted order's number stays taken: the next order of the year goes past it.
    void typedNumbersAndDeletion()
    {
        newDatabase(QStringLiteral("ordserv_typed.gdb"));
        ScriptedDialogService dialogs;
        Estacao a(QStringLiteral("estacao_e"), m_settings);
        // Back on an empty header, from the items page a saved order moves on to.
        const auto backToHeader = [&] {
            if (a.window->naPaginaDeItens()) {
                click(*a.window, QStringLiteral("b_cancelar_i")); // the first defect it proposed
                click(*a.window, QStringLiteral("b_finalizar_i"));
            }
            a.window->cancelar();
        };
        const auto typeNumbered = [&](int empresa, const QString &nro, const QString &mecanico) {
            backToHeader();
            a.typeOrder(empresa, mecanico, nro);
        };

        typeNumbered(0, QStringLiteral("7"), QStringLiteral("SETE DE OUTRA")); // 7 is company 2's
        dialogs.expectQuestion(kIncluir, true);
        dialogs.expectAnyError();
        click(*a.window, QStringLiteral("b_gravar_cad"));
        QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Error).value(0), QStringLiteral("O número 7 já está em uso."));
        QCOMPARE(a.window->modo(), u'I');
        QCOMPARE(child<QLineEdit>(*a.window, QStringLiteral("t_mecanico"))->text(), QStringLiteral("SETE DE OUTRA"));
        QCOMPARE(orders(a.connection), QStringList{QStringLiteral("2/2026/7 ANTES")});
        QCOMPARE(numbers(a.connection), QStringList());

        typeNumbered(0, QStringLiteral("20"), QStringLiteral("VINTE"));
        dialogs.expectQuestion(kIncluir, true);
        click(*a.window, QStringLiteral("b_gravar_cad"));
        typeNumbered(1, QStringLiteral("20"), QStringLiteral("VINTE DE NOVO"));
        dialogs.expectQuestion(kIncluir, true);
        dialogs.expectAnyError();
        click(*a.window, QStringLiteral("b_gravar_cad"));
        QCOMPARE(dialogs.texts(ScriptedDialogService::Kind::Error).value(1), QStringLiteral("O número 20 já está em uso."));

        // Order 20 loaded again and deleted; the next order allocated is 21, not 20.
        backToHeader();
        a.typeOrder(0, QStringLiteral("VINTE"), QStringLiteral("20"), u'A');
        dialogs.expectQuestion(QStringLiteral("Confirma a exclusão da Ordem de Serviço."), true);
        click(*a.window, QStringLiteral("b_excluir_cad"));
        typeNumbered(0, QString(), QStringLiteral("SEGUINTE"));
        dialogs.expectQuestion(kIncluir, true);
        click(*a.window, QStringLiteral("b_gravar_cad"));
        QCOMPARE(orders(a.connection),
                 (QStringList{QStringLiteral("2/2026/7 ANTES"), QStringLiteral("1/2026/21 SEGUINTE")}));
        QCOMPARE(numbers(a.connection), (QStringList{QStringLiteral("2026/20"), QStringLiteral("2026/21")}));
    }

    // Lubrications number per exercise: both read 2 (1 A exists), A stores 2 A first, B's write
    // is refused by the key and B takes 3 A.
    void lubrificacaoMesmoMomento()
    {
        newDatabase(QStringLiteral("lubrif1.gdb"));
        {
            Connection c(QStringLiteral("setup_lub"), m_settings);
            c.open();
            c.execute(QStringLiteral("insert into vkl_cad_lub values(2026, 1, 'A', 1, 1, '2026-01-10', 50)"));
        }
        ScriptedDialogService dialogs;
        Estacao a(QStringLiteral("estacao_c"), m_settings);
        Estacao b(QStringLiteral("estacao_d"), m_settings);
        a.typeLubrif(QStringLiteral("100"));
        b.typeLubrif(QStringLiteral("200"));
        const QString incluir = QStringLiteral("Confirma a inclusão da nova lubrificação.");
        dialogs.expectQuestion(incluir, true);
        dialogs.expectQuestion(incluir, true);
        b.lubrif->beforeWrite = [&] { click(*a.lubrif, QStringLiteral("b_gravar_cad")); };
        click(*b.lubrif, QStringLiteral("b_gravar_cad"));

        QCOMPARE(dialogs.pendingQuestions(), 0);
        QCOMPARE(a.lubrif->tried, (QList<qint64>{2}));
        QCOMPARE(b.lubrif->tried, (QList<qint64>{2, 3}));
        Query q(b.connection, QStringLiteral("select cl_nro || cl_compl || ' ' || cl_km from vkl_cad_lub order by cl_nro"));
        q.exec();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("1A 50"), QStringLiteral("2A 100"), QStringLiteral("3A 200")}));
        QCOMPARE(child<QLineEdit>(*b.lubrif, QStringLiteral("t_nro"))->text(), QStringLiteral("3"));
    }
};

QTEST_MAIN(TestOrdServWorkstations)
#include "tst_ord_serv_workstations.moc"
