// The fuelling window on a real database, driven through its widgets: the insert with the
// odometer's rollover and the value from the fuel's price, every refusal in its order, the
// broken-odometer and consumption questions, a fuelling entered out of date order, alteration,
// deletion with the vehicle's current odometer, and a save the database refuses half-way.
#include "movements/abastecimento/TF_Cad_Movto_Abast.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "registry/testsupport/RegistryTestKit.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zedera;
using namespace zedera::movements;
using namespace zedera::registry::testing;
using zedera::fleet::testing::focused;
using zedera::fleet::testing::set;
using zedera::fleet::testing::text;
using Kind = zedera::testing::ScriptedDialogService::Kind;

namespace {

const QString kConfirma = QStringLiteral("Confirma a inclusão do novo abastecimento...?");
const QString kData = QStringLiteral("ATENÇÃO: A data do novo movimento esta menor ou igual a do último movimento do "
                                     "veículo. Está correto a data do novo movimento...?");

QString menorQueAnterior(const QString &km)
{
    return QStringLiteral("ATENÇÃO: A kilometragem informada esta menor que a do movimento anterior ( %1 ). "
                          "O hodômetro do veículo virou...?")
        .arg(km);
}

QString maiorQuePosterior(const QString &km)
{
    return QStringLiteral("ATENÇÃO: A kilometragem informada esta maior que a do movimento posterior ( %1 ). "
                          "O hodômetro do veículo virou no movimento posterior...?")
        .arg(km);
}

// A database with the registries a fuelling names, vehicle 1 ("V-01"), and the window on it.
struct Fixture {
    explicit Fixture(const QString &contrKm = QStringLiteral("02"), const QVariantHash &vehicle = {})
    {
        fleet::testing::seed(f);
        f.exec(u"update vkl_tipo_combust set tc_valor = 5.89 where tc_cod = 1"_qs);
        f.exec(u"insert into vkl_tipo_combust values(2, 'GASOLINA', 0, 6.10)"_qs);
        f.exec(u"insert into vkl_motoristas values(3, 'ANTONIO', 'TONHO', '02')"_qs);
        f.exec(u"insert into fornecedores (fo_cod, fo_nome) values(7, 'POSTO CENTRAL')"_qs);
        f.exec(u"insert into fornecedores (fo_cod, fo_nome) values(8, 'POSTO DA SERRA')"_qs);
        f.exec(u"insert into vkl_empr_usu values(1, 'PREFEITURA')"_qs);
        fleet::testing::addVehicle(f, 1, u"V-01"_qs, vehicle);
        f.env.contrKm = contrKm;
    }

    void add(int seq, const QDate &data, qint64 km, qint64 acum, const QString &qtde = u"40.00"_qs)
    {
        Query q(*f.cad, u"insert into vkl_movto_abast values (2026, :seq, 1, 1, :data, :km, 1, :qtde, 200.00, 7, "
                        "null, 'D', 'NF', '02', 1, :acum, 'S')"_qs);
        q.bind(u":seq"_qs, seq).bind(u":data"_qs, data).bind(u":km"_qs, km).bind(u":qtde"_qs, qtde);
        q.bind(u":acum"_qs, acum).exec();
    }

    TF_Cad_Movto_Abast &open()
    {
        w = std::make_unique<TF_Cad_Movto_Abast>(f.env);
        showActive(*w);
        typeInto(*w, u"t_nro_veic"_qs, u"V-01"_qs);
        press(*w, Qt::Key_Return);
        return *w;
    }

    // F3, then the entry typed as a clerk fills it (the value left to the save).
    void insert(const QString &data, const QString &km, const QString &qtde, const QString &forn = u"7"_qs)
    {
        w->activateWindow();
        child<QWidget>(*w, u"b_anterior"_qs)->setFocus();
        press(*w, Qt::Key_F3);
        set(*w, u"t_data"_qs, data);
        set(*w, u"t_km"_qs, km);
        set(*w, u"t_qtde"_qs, qtde);
        set(*w, u"t_forn"_qs, forn);
    }

    QStringList row(int seq) const
    {
        return f.column(u"select ma_km || '|' || ma_km_acum || '|' || ma_km_contr || '|' || ma_qtde || '|' || "
                        "ma_valor || '|' || ma_combust || '|' || ma_forn || '|' || ma_origem || '|' || ma_usuario || "
                        "'|' || coalesce(ma_forn_conv, 'NULL') from vkl_movto_abast where ma_seq = %1"_qs.arg(seq));
    }
    qint64 kmAtual() const { return f.count(u"select ve_km_atual from vkl_veiculos where ve_cod = 1"_qs); }
    qint64 fuellings() const { return f.count(u"select count(*) from vkl_movto_abast"_qs); }
    QStringList told() const { return dialogs.texts(Kind::Information); }

    RegistryFixture f;
    zedera::testing::ScriptedDialogService dialogs;
    std::unique_ptr<TF_Cad_Movto_Abast> w;
};

} // namespace

class TestMovtoAbast : public QObject {
    Q_OBJECT
private slots:
    void insertAfterARollover();
    void refusalsInOrder_data();
    void refusalsInOrder();
    void inactiveDriverIsToldNotRefused();
    void lookedUpAsTheFocusMovesOn_data();
    void lookedUpAsTheFocusMovesOn();
    void brokenOdometer();
    void kilometreControlSwitchesTheOdometer();
    void consumptionQuestions_data();
    void consumptionQuestions();
    void earlierDatePickedFromTheList();
    void beforeTheFirstComparesWithTheFirst();
    void alterationKeepsOrRecomputesTheValue();
    void deletionAndTheCurrentOdometer_data();
    void deletionAndTheCurrentOdometer();
    void databaseErrorWritesNothing();
};

// The rollover case: virada 1000, previous fuelling at 990 with 2990 accumulated; a new one at 50
// is 60 km on, accumulated 3050, and 6 litres make 10 km/l, inside the vehicle's 5 to 15.
void TestMovtoAbast::insertAfterARollover()
{
    Fixture x(u"02"_qs, {{u"ve_km_virada"_qs, 1000}, {u"ve_km_atual"_qs, 990}, {u"ve_cons_min"_qs, u"5.00"_qs},
                         {u"ve_cons_max"_qs, u"15.00"_qs}});
    x.add(1, QDate(2026, 3, 1), 990, 2990);
    TF_Cad_Movto_Abast &w = x.open();
    QVERIFY(child<QWidget>(w, u"t_km_atual"_qs)->isVisibleTo(&w));

    press(w, Qt::Key_F3);
    QCOMPARE(w.modo(), QChar(u'I'));
    const auto radios = child<QWidget>(w, u"rg_contr_km"_qs)->findChildren<QRadioButton *>();
    QCOMPARE(radios.at(0)->text(), u"SIM"_qs);
    QVERIFY(radios.at(0)->isChecked());
    QCOMPARE(QApplication::focusWidget(), radios.at(0));
    QCOMPARE(text(w, u"t_data"_qs), QDate::currentDate().toString(u"dd/MM/yyyy"_qs));
    QCOMPARE(text(w, u"t_motorista"_qs), u"1"_qs);
    QCOMPARE(text(w, u"t_nome_mot"_qs), u"JOAO DA SILVA"_qs);
    QCOMPARE(text(w, u"t_apelido_mot"_qs), u"JOAO"_qs);
    QCOMPARE(text(w, u"t_combust"_qs), u"1"_qs);
    QCOMPARE(text(w, u"t_descr_combust"_qs), u"DIESEL"_qs);
    QCOMPARE(text(w, u"t_usuario"_qs), u"1"_qs);
    QCOMPARE(text(w, u"t_nome_usu"_qs), u"PREFEITURA"_qs);
    QCOMPARE(text(w, u"t_origem"_qs), u"02 - Particular"_qs);
    QCOMPARE(child<QLabel>(w, u"lb_km_acum"_qs)->text(), u"2.990"_qs);

    set(w, u"t_data"_qs, u"10/03/2026"_qs);
    set(w, u"t_km"_qs, u"50"_qs);
    set(w, u"t_qtde"_qs, u"6"_qs);
    set(w, u"t_forn"_qs, u"7"_qs);
    child<QWidget>(w, u"t_valor"_qs)->setFocus(); // the value is proposed from the fuel's price
    QCOMPARE(text(w, u"t_valor"_qs), u"35,34"_qs);

    x.dialogs.expectQuestion(menorQueAnterior(u"990"_qs), true);
    x.dialogs.expectQuestion(kConfirma, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(x.row(2), QStringList{u"50|3050|S|6.00|35.34|1|7|02|1|NULL"_qs});
    QCOMPARE(x.kmAtual(), qint64(50));
    QCOMPARE(child<QLabel>(w, u"lb_seq"_qs)->text(), u"2"_qs);
    QCOMPARE(focused(), u"b_anterior"_qs);
    QVERIFY(x.told().isEmpty());
}

void TestMovtoAbast::refusalsInOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString tank = u"A quantidade de litros está maior que a capacidade do tanque do veículo."_qs;
    QTest::newRow("no date") << "t_data" << "" << "" << "" << "A data deve ser informada corretamente." << "t_data";
    QTest::newRow("impossible date") << "t_data" << "31/02/2026" << "" << ""
                                     << "A data deve ser informada corretamente." << "t_data";
    QTest::newRow("past the rollover") << "t_km" << "1000000" << "" << ""
                                       << "A kilometragem não pode ser maior que a de virada do hodômetro do veículo."
                                       << "t_km";
    QTest::newRow("above the tank") << "t_qtde" << "50.01" << "" << "" << tank << "t_qtde";
    // The tank comes before every check after the odometer.
    QTest::newRow("tank before the fuel") << "t_qtde" << "60" << "t_combust" << "" << tank << "t_qtde";
    QTest::newRow("no fuel") << "t_combust" << "" << "t_motorista" << ""
                             << "O código do combustível deve ser informado." << "t_combust";
    QTest::newRow("fuel not registered") << "t_combust" << "99" << "" << ""
                                         << "O código do combustível não está cadastrado." << "t_combust";
    QTest::newRow("no litres") << "t_qtde" << "0" << "t_motorista" << ""
                               << "A quantidade abastecida do combustível deve ser informada." << "t_qtde";
    QTest::newRow("no driver") << "t_motorista" << "" << "t_forn" << ""
                               << "O código do motorista deve ser informado." << "t_motorista";
    QTest::newRow("driver not registered") << "t_motorista" << "99" << "" << ""
                                           << "O código do motorista não está cadastrado." << "t_motorista";
    QTest::newRow("no supplier") << "t_forn" << "" << "t_usuario" << ""
                                 << "O código do fornecedor deve ser informado." << "t_forn";
    QTest::newRow("supplier not registered") << "t_forn" << "99" << "" << ""
                                             << "O código do fornecedor não está cadastrado." << "t_forn";
    QTest::newRow("no user company") << "t_usuario" << "" << "" << ""
                                     << "O código da empresa usuária deve ser informado." << "t_usuario";
    QTest::newRow("user company not registered") << "t_usuario" << "99" << "" << ""
                                                 << "O código da empresa usuária não está cadastrado." << "t_usuario";
}

// One fault at a time (two where the order between them matters): its message alone, the focus
// on its field, the insert still on screen and nothing written.
void TestMovtoAbast::refusalsInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, field2);
    QFETCH(QString, value2);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Fixture x;
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, u"1100"_qs, u"40"_qs);
    set(w, field, value);
    if (!field2.isEmpty())
        set(w, field2, value2);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.told(), QStringList{message});
    QCOMPARE(focused(), focus);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(text(w, u"t_km"_qs), field == u"t_km" ? u"1000000"_qs : u"1.100"_qs); // raw while focused
    QCOMPARE(x.fuellings(), qint64(0));
}

// A driver on leave is told about, the focus goes to him, and the checks go on: the next fault
// still stops the save, and without one the fuelling is saved.
void TestMovtoAbast::inactiveDriverIsToldNotRefused()
{
    Fixture x;
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, u"1100"_qs, u"40"_qs, QString());
    set(w, u"t_motorista"_qs, u"3"_qs);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.told(), (QStringList{u"Motorista não está ativo, verifique."_qs,
                                    u"O código do fornecedor deve ser informado."_qs}));
    QCOMPARE(x.fuellings(), qint64(0));

    x.dialogs.clearMessages();
    set(w, u"t_forn"_qs, u"7"_qs);
    x.dialogs.expectQuestion(kConfirma, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.told(), QStringList{u"Motorista não está ativo, verifique."_qs});
    QCOMPARE(x.f.column(u"select ma_motorista from vkl_movto_abast"_qs), QStringList{u"3"_qs});
}

void TestMovtoAbast::lookedUpAsTheFocusMovesOn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("description"); // field=value it shows when found
    QTest::newRow("fuel at the value") << "t_combust" << "99" << "t_valor"
                                       << "Código do combustível não está cadastrado." << "";
    QTest::newRow("fuel found") << "t_combust" << "2" << "t_valor" << "" << "t_descr_combust=GASOLINA";
    QTest::newRow("driver at the supplier") << "t_motorista" << "99" << "t_forn"
                                            << "Código do motorista não está cadastrado." << "";
    QTest::newRow("driver on leave") << "t_motorista" << "3" << "t_forn" << "Motorista não está ativo, verifique." << "";
    QTest::newRow("driver found") << "t_motorista" << "2" << "t_forn" << "" << "t_apelido_mot=PEDRO";
    QTest::newRow("supplier at the document") << "t_forn" << "99" << "t_doc"
                                              << "Código do fornecedor não está cadastrado." << "";
    QTest::newRow("user company at the origin") << "t_usuario" << "99" << "t_origem"
                                                << "Código da empresa usuária não está cadastrado." << "";
}

// A code is looked up as the focus reaches the field after it: refused, the focus goes back to
// the code; found, its description shows.
void TestMovtoAbast::lookedUpAsTheFocusMovesOn()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    QFETCH(QString, description);
    Fixture x;
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, u"1100"_qs, u"40"_qs);
    set(w, field, value);
    child<QWidget>(w, entered)->setFocus();
    QCOMPARE(x.told(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(focused(), message.isEmpty() ? entered : field);
    if (!description.isEmpty())
        QCOMPARE(text(w, description.section(u'=', 0, 0)), description.section(u'=', 1));
}

// No odometer typed: No keeps the insert on the odometer; Yes saves the fuelling without
// kilometre control, at the previous odometer and accumulated odometer, and asks nothing about
// consumption.
void TestMovtoAbast::brokenOdometer()
{
    Fixture x(u"02"_qs, {{u"ve_cons_min"_qs, u"5.00"_qs}});
    x.add(1, QDate(2026, 3, 1), 990, 2990);
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, u"0"_qs, u"40"_qs);
    const QString broken = u"A kilometragem não foi informada. O hodômetro do veículo esta quebrado...?"_qs;
    x.dialogs.expectQuestion(broken, false);
    click(w, u"b_gravar"_qs);
    QCOMPARE(focused(), u"t_km"_qs);
    QCOMPARE(x.fuellings(), qint64(1));
    QVERIFY(child<QWidget>(w, u"t_km"_qs)->isEnabled());

    x.dialogs.expectQuestion(broken, true);
    x.dialogs.expectQuestion(kConfirma, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.row(2), QStringList{u"990|2990|N|40.00|235.60|1|7|02|1|NULL"_qs});
    QCOMPARE(x.kmAtual(), qint64(990));
}

// " Controlar KM " opens the odometer for SIM and shuts it for NÃO; a vehicle without kilometre
// control starts its fuellings on NÃO.
void TestMovtoAbast::kilometreControlSwitchesTheOdometer()
{
    Fixture x(u"02"_qs, {{u"ve_contr_km"_qs, u"N"_qs}});
    TF_Cad_Movto_Abast &w = x.open();
    press(w, Qt::Key_F3);
    const auto radios = child<QWidget>(w, u"rg_contr_km"_qs)->findChildren<QRadioButton *>();
    QVERIFY(radios.at(1)->isChecked());
    QVERIFY(!child<QWidget>(w, u"t_km"_qs)->isEnabled());
    radios.at(0)->click();
    QVERIFY(child<QWidget>(w, u"t_km"_qs)->isEnabled());
    radios.at(1)->click();
    QVERIFY(!child<QWidget>(w, u"t_km"_qs)->isEnabled());
}

void TestMovtoAbast::consumptionQuestions_data()
{
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answer");

    const QString below = u"ATENÇÃO: O consumo ( 3,00 ) do veículo foi menor que o mínimo ( 5,00 ) cadastrado, "
                          "verifique os lançamentos. Deseja prosseguir...?"_qs;
    const QString above = u"ATENÇÃO: O consumo ( 20,00 ) do veículo foi maior que o máximo ( 15,00 ) cadastrado, "
                          "verifique os lançamentos. Deseja prosseguir...?"_qs;
    QTest::newRow("below, No") << "1030" << below << false;
    QTest::newRow("below, Yes") << "1030" << below << true;
    QTest::newRow("above, No") << "1200" << above << false;
    QTest::newRow("above, Yes") << "1200" << above << true;
    QTest::newRow("inside") << "1100" << QString() << true;
}

// 10 litres after a fuelling at 1000: 30 km is 3 km/l, 200 km is 20 km/l, against 5 to 15.
void TestMovtoAbast::consumptionQuestions()
{
    QFETCH(QString, km);
    QFETCH(QString, question);
    QFETCH(bool, answer);
    Fixture x(u"02"_qs, {{u"ve_cons_min"_qs, u"5.00"_qs}, {u"ve_cons_max"_qs, u"15.00"_qs}});
    x.add(1, QDate(2026, 3, 1), 1000, 1000);
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, km, u"10"_qs);
    if (!question.isEmpty())
        x.dialogs.expectQuestion(question, answer);
    if (answer)
        x.dialogs.expectQuestion(kConfirma, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.fuellings(), qint64(answer ? 2 : 1));
    if (!answer) {
        QCOMPARE(focused(), u"t_km"_qs);
        QCOMPARE(w.modo(), QChar(u'I'));
    }
}

// A date before the last fuelling's: the user confirms it and picks the previous fuelling on the
// list page; one dated after the new date is refused. Placed between the two, an odometer above
// the next one's is asked about and its accumulated odometer refused; a right one is saved and
// the later fuelling keeps its own accumulated odometer, and the vehicle its current one.
void TestMovtoAbast::earlierDatePickedFromTheList()
{
    Fixture x;
    x.add(1, QDate(2026, 3, 1), 1000, 1000);
    x.add(2, QDate(2026, 3, 20), 1500, 1500);
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, u"1600"_qs, u"20"_qs);

    x.dialogs.expectQuestion(kData, true);
    click(w, u"b_gravar"_qs);
    auto *notebook = child<QTabWidget>(w, u"pg_princ"_qs);
    auto *grid = child<QTableView>(w, u"Lista_Abast"_qs);
    QCOMPARE(notebook->currentWidget()->objectName(), u"pg_pesq"_qs);
    QCOMPARE(x.told(), QStringList{u"Selecione na lista o movimento anterior ao novo lançamento."_qs});
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->index(1, 1).data().toString(), u"20/03/2026"_qs);
    QCOMPARE(grid->model()->index(1, 2).data().toString(), u"1.500"_qs);
    QCOMPARE(grid->model()->index(1, 6).data().toString(), u"SIM"_qs);

    // Voltar leaves the fuelling unplaced: the next save asks again.
    click(w, u"b_voltar"_qs);
    QCOMPARE(notebook->currentIndex(), 0);
    QCOMPARE(focused(), u"t_data"_qs);
    x.dialogs.expectQuestion(kData, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(notebook->currentWidget()->objectName(), u"pg_pesq"_qs);

    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(x.told().constLast(), u"O movimento anterior não pode ter a data maior que a informada."_qs);
    QCOMPARE(notebook->currentWidget()->objectName(), u"pg_pesq"_qs);

    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(notebook->currentIndex(), 0);
    QCOMPARE(focused(), u"t_km"_qs);

    x.dialogs.clearMessages();
    x.dialogs.expectQuestion(maiorQuePosterior(u"1.500"_qs), true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.told(), QStringList{u"A kilometragem acumulada ( 1.600 ) esta maior que a do movimento posterior "
                                   "( 1.500 ). Verifique as informações."_qs});
    QCOMPARE(x.fuellings(), qint64(2));

    set(w, u"t_km"_qs, u"1200"_qs);
    x.dialogs.expectQuestion(kConfirma, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.row(3), QStringList{u"1200|1200|S|20.00|117.80|1|7|02|1|NULL"_qs});
    QCOMPARE(x.row(2).value(0).section(u'|', 0, 1), u"1500|1500"_qs);
    QCOMPARE(x.kmAtual(), qint64(1000)); // not the latest fuelling: the vehicle's reading stays
}

// F3 on the list places the new fuelling before the first, and its checks compare it with the
// first fuelling even when another row was highlighted.
void TestMovtoAbast::beforeTheFirstComparesWithTheFirst()
{
    Fixture x(u"02"_qs, {{u"ve_cons_min"_qs, u"5.00"_qs}, {u"ve_cons_max"_qs, u"15.00"_qs}});
    x.add(1, QDate(2026, 3, 1), 1000, 1000);
    x.add(2, QDate(2026, 3, 20), 1500, 1500);
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/02/2026"_qs, u"1200"_qs, u"20"_qs);
    x.dialogs.expectQuestion(kData, true);
    child<QWidget>(w, u"t_data"_qs)->setFocus();
    press(w, Qt::Key_Return); // leaving the date places the fuelling
    auto *grid = child<QTableView>(w, u"Lista_Abast"_qs);
    QCOMPARE(grid->currentIndex().row(), 0);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_F3);
    QCOMPARE(focused(), u"t_km"_qs);

    x.dialogs.expectQuestion(maiorQuePosterior(u"1.000"_qs), false);
    click(w, u"b_gravar"_qs);
    QCOMPARE(focused(), u"t_km"_qs);
    QCOMPARE(x.fuellings(), qint64(2));

    // Below the first: no question, and no consumption without a fuelling before it (900 km over
    // 20 litres would be 45 km/l, far above the vehicle's 15).
    set(w, u"t_km"_qs, u"900"_qs);
    x.dialogs.expectQuestion(kConfirma, true);
    click(w, u"b_gravar"_qs);
    QCOMPARE(x.row(3).value(0).section(u'|', 0, 2), u"900|900|S"_qs);
    QCOMPARE(x.kmAtual(), qint64(1000));
}

// An alteration changes only what it may: the date, odometer, litres and kilometre control are
// shut; the value stays unless the fuel changes. A tank registered smaller since does not block it.
void TestMovtoAbast::alterationKeepsOrRecomputesTheValue()
{
    Fixture x(u"02"_qs, {{u"ve_capac_tanque"_qs, 30}});
    x.add(1, QDate(2026, 3, 1), 1000, 1000, u"40.00"_qs);
    TF_Cad_Movto_Abast &w = x.open();
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(focused(), u"t_combust"_qs);
    for (const QString &shut : {u"rg_contr_km"_qs, u"t_data"_qs, u"t_km"_qs, u"t_qtde"_qs})
        QVERIFY2(!child<QWidget>(w, shut)->isEnabled(), qPrintable(shut));

    set(w, u"t_forn"_qs, u"8"_qs);
    child<QWidget>(w, u"t_valor"_qs)->setFocus();
    QCOMPARE(text(w, u"t_valor"_qs), u"200,00"_qs);
    set(w, u"t_combust"_qs, u"2"_qs);
    child<QWidget>(w, u"t_motorista"_qs)->setFocus();
    child<QWidget>(w, u"t_valor"_qs)->setFocus();
    QCOMPARE(text(w, u"t_valor"_qs), u"244,00"_qs);
    QCOMPARE(text(w, u"t_descr_combust"_qs), u"GASOLINA"_qs);

    x.dialogs.expectQuestion(u"Confirma a alteração do abastecimento...?"_qs, true);
    click(w, u"b_alterar"_qs);
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(x.row(1), QStringList{u"1000|1000|S|40.00|244.00|2|8|02|1|NULL"_qs});
    QVERIFY(x.told().isEmpty());
}

void TestMovtoAbast::deletionAndTheCurrentOdometer_data()
{
    QTest::addColumn<QString>("contrKm");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("first");
    QTest::addColumn<qint64>("kmAtual");
    QTest::newRow("the only one") << "02" << 1 << false << qint64(0);
    QTest::newRow("the last of two") << "02" << 2 << false << qint64(1000);
    QTest::newRow("not the last") << "02" << 2 << true << qint64(777);
    QTest::newRow("trips keep the odometer") << "01" << 1 << false << qint64(777);
}

void TestMovtoAbast::deletionAndTheCurrentOdometer()
{
    QFETCH(QString, contrKm);
    QFETCH(int, count);
    QFETCH(bool, first);
    QFETCH(qint64, kmAtual);
    Fixture x(contrKm, {{u"ve_km_atual"_qs, 777}});
    x.add(1, QDate(2026, 3, 1), 1000, 1000);
    if (count > 1)
        x.add(2, QDate(2026, 3, 20), 1500, 1500);
    TF_Cad_Movto_Abast &w = x.open();
    QCOMPARE(child<QWidget>(w, u"t_km_atual"_qs)->isVisibleTo(&w), contrKm == u"02");
    if (first)
        click(w, u"b_primeiro"_qs);
    press(w, Qt::Key_F4);
    x.dialogs.expectQuestion(u"Confirma a exclusão do abastecimento...?"_qs, true);
    click(w, u"b_excluir"_qs);
    QCOMPARE(x.fuellings(), qint64(count - 1));
    QCOMPARE(x.kmAtual(), kmAtual);
    QCOMPARE(w.modo(), QChar(u'N'));
}

// The vehicle's odometer cannot be written: the fuelling written just before it is undone with
// it, the error is shown, and the insert stays on screen with what was typed.
void TestMovtoAbast::databaseErrorWritesNothing()
{
    Fixture x;
    x.add(1, QDate(2026, 3, 1), 1000, 1000);
    x.f.exec(u"create exception e_odometro 'odometro bloqueado'"_qs);
    x.f.exec(u"create trigger t_bloqueia for vkl_veiculos before update as begin exception e_odometro; end"_qs);
    TF_Cad_Movto_Abast &w = x.open();
    x.insert(u"10/03/2026"_qs, u"1300"_qs, u"30"_qs);
    set(w, u"t_doc"_qs, u"CUPOM 55"_qs);
    x.dialogs.expectQuestion(kConfirma, true);
    x.dialogs.expectAnyError();
    click(w, u"b_gravar"_qs);
    QVERIFY(x.dialogs.lastMessage().text.contains(u"odometro bloqueado"_qs));
    QCOMPARE(x.fuellings(), qint64(1));
    QCOMPARE(x.kmAtual(), qint64(1000));
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(text(w, u"t_km"_qs), u"1.300"_qs);
    QCOMPARE(text(w, u"t_doc"_qs), u"CUPOM 55"_qs);
    QCOMPARE(text(w, u"t_data"_qs), u"10/03/2026"_qs);
}

QTEST_MAIN(TestMovtoAbast)
#include "tst_movto_abast.moc"
