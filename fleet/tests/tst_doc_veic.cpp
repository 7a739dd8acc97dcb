// The vehicle documents' window: one document per vehicle named by its fleet number, the vehicle's
// data copied in as the clerk moves on, the checks in their order, the two pages, the pick lists
// of the reference tables, alteration, deletion and the pickers.
#include "fleet/documentos/TF_Cad_Doc_Veic.h"

#include "fleet/testsupport/VehicleTestKit.h"
#include "registry/framework/RegistryListModel.h"
#include "registry/lookup/LookupDialog.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QComboBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo registro.");
const QString kAlterar = QStringLiteral("Confirma a alteração do registro atual.");
const QString kExcluir = QStringLiteral("Confirma a exclusão do registro selecionado.");

// A document with every column filled, `changes` (column -> value) over the defaults.
void addDoc(RegistryFixture &f, int veic, const QVariantHash &changes = {})
{
    // dv_veic is the vehicle code. The defaults fill every column, and the reference codes are
    // item codes of the pick lists.
    QVariantHash v{{u"dv_veic"_qs, veic},          {u"dv_cod_mod"_qs, 55},          {u"dv_descr_mod"_qs, u"DOC %1"_qs.arg(veic)},
                   {u"dv_letra_placa"_qs, u"DOC"_qs}, {u"dv_nro_placa"_qs, u"9999"_qs}, {u"dv_ano_fabr"_qs, 2001},
                   {u"dv_ano_mod"_qs, 2002},        {u"dv_chassi"_qs, u"OLD"_qs},    {u"dv_chas_regr"_qs, u"N"_qs},
                   {u"dv_importado"_qs, u"N"_qs},   {u"dv_sit_ipva"_qs, u"00"_qs},   {u"dv_cga_capac"_qs, u"0"_qs},
                   {u"dv_dtv_contr"_qs, QDate(2027, 1, 1)},
                   {u"dv_cor"_qs, u"00"_qs},        {u"dv_tipo"_qs, 14},             {u"dv_combust"_qs, 1},
                   {u"dv_especie"_qs, u"00"_qs},    {u"dv_carroceria"_qs, u"000"_qs}, {u"dv_restricao"_qs, u"00"_qs},
                   {u"dv_categoria"_qs, u"00"_qs}};
    // A change replaces a default or adds a column.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        v.insert(it.key(), it.value());
    // Columns and parameters come from the same key list, so they line up whatever order the hash
    // gives.
    const QStringList columns = v.keys();
    QStringList params;
    for (const QString &c : columns)
        params << u':' + c;
    Query q(*f.cad, u"insert into vkl_doc_veic (%1) values (%2)"_qs.arg(columns.join(u", "), params.join(u", ")));
    for (const QString &c : columns)
        q.bind(u':' + c, v.value(c));
    q.exec();
}

// Every column of a stored document as "column=value", in the table's order.
QStringList docRow(const RegistryFixture &f, int veic)
{
    // An empty list means the vehicle has no document.
    Query q(*f.cad, u"select * from vkl_doc_veic where dv_veic = :v"_qs);
    q.bind(u":v"_qs, veic).exec();
    if (!q.next())
        return {};
    const QSqlRecord r = q.raw().record();
    QStringList out;
    for (int i = 0; i < r.count(); ++i) {
        const QVariant value = q.value(i);
        // Names are lower-cased, nulls become "null" and values are trimmed, so padded text
        // columns compare by their content.
        out << r.fieldName(i).toLower() + u'=' + (value.isNull() ? u"null"_qs : value.toString().trimmed());
    }
    return out;
}

struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        // Fuel 2 exists only through this insert; vehicle 7 uses it.
        f.exec(u"insert into vkl_tipo_combust values(2, 'GASOLINA', 0, 0)"_qs);
        // Codes other than the fleet numbers, so that a code written in the number's place shows.
        addVehicle(f, 7, u"10"_qs,
                   {{u"ve_modelo"_qs, u"GOL"_qs}, {u"ve_marca"_qs, u"VW"_qs}, {u"ve_letra_placa"_qs, u"ABC"_qs},
                    {u"ve_nro_placa"_qs, u"0123"_qs}, {u"ve_ano_fabr"_qs, 2019}, {u"ve_ano_mod"_qs, 2020},
                    {u"ve_lotacao"_qs, 5}, {u"ve_nro_chassi"_qs, u"9BW123"_qs}, {u"ve_tipo_combust"_qs, 2}});
        // Vehicle 8, fleet 20, has only a model.
        addVehicle(f, 8, u"20"_qs, {{u"ve_modelo"_qs, u"UNO"_qs}});
    }
};

QTabWidget *pages(const QWidget &w)
{
    return child<QTabWidget>(w, u"tb_princ"_qs);
}

void focusGridRow(QWidget &w, int row)
{
    auto *grid = child<QTableView>(w, u"Lista_Doc_Veic"_qs);
    grid->setFocus();
    // Making a grid row current shows its record on the page.
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

// F3, vehicle 10 typed and the focus moved on to the model code: a document the checks accept.
void startNew(TF_Cad_Doc_Veic &w, const QString &veic = u"10"_qs)
{
    press(w, Qt::Key_F3);
    typeInto(w, u"t_veic"_qs, veic);
    // Return moves on from the vehicle to the model code, which runs the vehicle lookup.
    press(w, Qt::Key_Return);
}

} // namespace

class TestDocVeic : public QObject {
    Q_OBJECT
private slots:
    void insertWritesEveryFieldOfBothPages();
    void checksInOrder_data();
    void checksInOrder();
    void vehicleNumberOnEnteringTheModelCode();
    void alterationStartsFromTheVehicleNow();
    void pickListsFromTheReferenceTables();
    void deleteFromEitherPage();
    void pickers();
};

void TestDocVeic::insertWritesEveryFieldOfBothPages()
{
    Fixture x;
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // This window uses the fixture's cad connection.
    QCOMPARE(&w.connection(), x.f.cad.get());
    QCOMPARE(w.windowTitle(), u"G.K - Documentação de Veículos"_qs);
    press(w, Qt::Key_F3);
    // Cleared: first items, the flags on "NÃO", the first page, the vehicle to type.
    QCOMPARE(focused(), u"t_veic"_qs);
    QCOMPARE(pages(w)->currentIndex(), 0);
    QCOMPARE(text(w, u"t_cor"_qs), u"00 - NÃO INFORMADA"_qs);
    QCOMPARE(text(w, u"t_carroceria"_qs), u"000 - NENHUMA"_qs);
    QCOMPARE(text(w, u"t_sit_ipva"_qs), u"00 - Tributado"_qs);
    QCOMPARE(text(w, u"t_importado"_qs), u"NÃO"_qs);
    QCOMPARE(text(w, u"t_chas_regr"_qs), u"NÃO"_qs);

    typeInto(w, u"t_veic"_qs, u"10"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(focused(), u"t_cod_mod"_qs);
    // Vehicle 7 has no document yet, so the window stays in insert mode.
    QCOMPARE(w.modo(), QChar(u'I'));
    // The vehicle's own data, copied in.
    const QStringList copied{u"t_codigo"_qs, u"t_modelo"_qs, u"t_marca"_qs, u"t_combust"_qs, u"t_descr_combust"_qs,
                             u"t_letra_placa"_qs, u"t_nro_placa"_qs, u"t_ano_fabr"_qs, u"t_ano_mod"_qs,
                             u"t_qt_passag"_qs, u"t_chassi"_qs};
    QStringList shown;
    for (const QString &name : copied)
        shown << text(w, name);
    // t_codigo shows code 7, while the clerk typed 10; the fuel description comes from
    // vkl_tipo_combust.
    QCOMPARE(shown, (QStringList{u"7"_qs, u"GOL"_qs, u"VW"_qs, u"2"_qs, u"GASOLINA"_qs, u"ABC"_qs, u"0123"_qs,
                                 u"2019"_qs, u"2020"_qs, u"5"_qs, u"9BW123"_qs}));

    set(w, u"t_cod_mod"_qs, u"123"_qs);
    set(w, u"t_descr_mod"_qs, u"GOL CITY"_qs);
    set(w, u"t_cor"_qs, u"04 - BRANCA"_qs);
    set(w, u"t_tipo"_qs, u"14"_qs);
    set(w, u"t_carroceria"_qs, u"105 - CABINE DUPLA"_qs);
    set(w, u"t_potencia"_qs, u"90"_qs);
    set(w, u"t_cil_motor"_qs, u"1600"_qs);
    set(w, u"t_especie"_qs, u"01 - PASSAGEIRO"_qs);
    set(w, u"t_restricao"_qs, u"01 - ALIENAÇÃO FIDUCIÁRIA"_qs);
    set(w, u"t_categoria"_qs, u"03 - OFICIAL"_qs);
    set(w, u"t_importado"_qs, u"SIM"_qs);
    set(w, u"t_prot_regr"_qs, u"P-1"_qs);
    set(w, u"t_fx_ipva"_qs, u"3"_qs);
    set(w, u"t_sit_ipva"_qs, u"02 - Imune"_qs);
    set(w, u"t_cga_capac"_qs, u"1500.75"_qs);
    set(w, u"t_cga_cmt"_qs, u"2000"_qs);
    set(w, u"t_cga_pbt"_qs, u"3500.5"_qs);
    set(w, u"t_qt_eixo"_qs, u"2"_qs);
    // The type's description comes as the focus moves on past it.
    child<QWidget>(w, u"t_tipo"_qs)->setFocus();
    // Return from the type fills its description from the seeded type 14.
    press(w, Qt::Key_Return);
    QCOMPARE(text(w, u"t_descr_tipo"_qs), u"CAMINHÃO"_qs);
    // Moving on from the first page's last field opens the second.
    typeInto(w, u"t_cga_rtb"_qs, u"rtb 1"_qs);
    press(w, Qt::Key_Return);
    QCOMPARE(pages(w)->currentIndex(), 1);
    QCOMPARE(pages(w)->currentWidget()->objectName(), u"pg_info"_qs);
    QCOMPARE(focused(), u"t_renavan"_qs);
    const QList<QPair<QString, QString>> second{
        {u"t_renavan"_qs, u"00123456789"_qs}, {u"t_cod_cid_renav"_qs, u"4205"_qs}, {u"t_cid_renav"_qs, u"vila nova"_qs},
        {u"t_espelho"_qs, u"E-77"_qs},         {u"t_uf_espelho"_qs, u"sc"_qs},     {u"t_prop_ant"_qs, u"JOSE"_qs},
        {u"t_cod_mun_ant"_qs, u"4100"_qs},    {u"t_mun_ant"_qs, u"CURITIBA"_qs},  {u"t_uf_ant"_qs, u"PR"_qs},
        {u"t_ant_plc_l"_qs, u"XYZ"_qs},       {u"t_ant_plc_n"_qs, u"0999"_qs},    {u"t_cod_fin"_qs, u"8"_qs},
        {u"t_fin_nome"_qs, u"BANCO"_qs},      {u"t_contr"_qs, u"C-1"_qs},         {u"t_dtv_contr"_qs, u"15032027"_qs}};
    // Line edits other than the code fields are typed key by key so that their input rules apply;
    // the upper-cased "vila nova", "sc" and "rtb 1" stored below show it. The others are set
    // directly.
    for (const auto &[name, value] : second) {
        if (qobject_cast<QLineEdit *>(child<QWidget>(w, name)) && !name.startsWith(u"t_cod_"))
            typeInto(w, name, value);
        else
            set(w, name, value);
    }
    // Plate numbers take digits only.
    typeInto(w, u"t_nro_placa"_qs, u"12a3"_qs);
    QCOMPARE(text(w, u"t_nro_placa"_qs), u"123"_qs);
    // The plate is restored, since the row below expects 0123.
    typeInto(w, u"t_nro_placa"_qs, u"0123"_qs);

    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    // Pick lists are stored by code ("04 - BRANCA" as 04), SIM as S and the typed 15032027 as
    // 2027-03-15. The vehicle's plate, chassis, capacity of 5 and fuel 2 are copied in.
    QCOMPARE(docRow(x.f, 7),
             (QStringList{u"dv_veic=7"_qs, u"dv_cod_mod=123"_qs, u"dv_descr_mod=GOL CITY"_qs, u"dv_letra_placa=ABC"_qs,
                          u"dv_nro_placa=0123"_qs, u"dv_ano_fabr=2019"_qs, u"dv_ano_mod=2020"_qs,
                          u"dv_chassi=9BW123"_qs, u"dv_chas_regr=N"_qs, u"dv_prot_regr=P-1"_qs,
                          u"dv_qt_passag=5"_qs, u"dv_potencia=90"_qs, u"dv_cil_motor=1600"_qs,
                          u"dv_importado=S"_qs, u"dv_fx_ipva=3"_qs, u"dv_sit_ipva=02"_qs,
                          u"dv_cga_capac=1500.75"_qs, u"dv_cga_cmt=2000"_qs, u"dv_cga_pbt=3500.5"_qs,
                          u"dv_qt_eixo=2"_qs, u"dv_cga_rtb=RTB 1"_qs, u"dv_renavan=00123456789"_qs,
                          u"dv_cod_cid_renav=4205"_qs, u"dv_cid_renav=VILA NOVA"_qs, u"dv_espelho=E-77"_qs,
                          u"dv_uf_espelho=SC"_qs, u"dv_prop_ant=JOSE"_qs, u"dv_cod_mun_ant=4100"_qs,
                          u"dv_mun_ant=CURITIBA"_qs, u"dv_uf_ant=PR"_qs, u"dv_ant_plc_l=XYZ"_qs,
                          u"dv_ant_plc_n=0999"_qs, u"dv_cod_fin=8"_qs, u"dv_fin_nome=BANCO"_qs, u"dv_contr=C-1"_qs,
                          u"dv_dtv_contr=2027-03-15"_qs, u"dv_cor=04"_qs, u"dv_tipo=14"_qs, u"dv_combust=2"_qs,
                          u"dv_especie=01"_qs, u"dv_carroceria=105"_qs, u"dv_restricao=01"_qs,
                          u"dv_categoria=03"_qs}));
    QCOMPARE(x.f.count(u"select count(*) from vkl_doc_veic"_qs), 1);
    // Saved: navigation, the first page, the list on the document.
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(pages(w)->currentIndex(), 0);
    // The record holds code 7 while the field shows fleet number 10.
    QCOMPARE(w.currentRecord().integer(u"dv_veic"_qs), 7);
    QCOMPARE(text(w, u"t_veic"_qs), u"10"_qs);
}

// Each case breaks its check and every later one: the first message is the one shown, on its
// field, and nothing is written.
void TestDocVeic::checksInOrder_data()
{
    // first is the index in breaks of the check that must fail; that break and every later one are
    // applied.
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("vehicle empty") << 0 << u"Número do veículo deve ser informado."_qs << u"t_veic"_qs;
    QTest::newRow("vehicle unregistered") << 1 << u"Número do veículo não está cadastrado."_qs << u"t_veic"_qs;
    QTest::newRow("type empty") << 2 << u"Código do tipo de veículo deve ser informado."_qs << u"t_tipo"_qs;
    QTest::newRow("type unregistered") << 3 << u"Código do tipo de veículo não está cadastrado."_qs << u"t_tipo"_qs;
    QTest::newRow("fuel empty") << 4 << u"Código do combustível deve ser informado."_qs << u"t_combust"_qs;
    QTest::newRow("fuel unregistered") << 5 << u"Código do combustível não está cadastrado."_qs << u"t_combust"_qs;
    QTest::newRow("contract date impossible")
        << 6 << u"Data de vigência do contrato esta incorreta."_qs << u"t_dtv_contr"_qs;
}

void TestDocVeic::checksInOrder()
{
    QFETCH(int, first);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Fixture x;
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startNew(w);
    set(w, u"t_tipo"_qs, u"14"_qs);
    const QList<QPair<QString, QString>> breaks{
        {u"t_veic"_qs, QString()},     {u"t_veic"_qs, u"99"_qs},   {u"t_tipo"_qs, QString()}, {u"t_tipo"_qs, u"1"_qs},
        {u"t_combust"_qs, QString()},  {u"t_combust"_qs, u"9"_qs}, {u"t_dtv_contr"_qs, u"31022027"_qs}};
    QSet<QString> broken;
    // Each field is broken at most once, by its earliest break. With first 3, type 1 is set, the
    // fuel is emptied and the date is typed, and the type's "não está cadastrado" is the message
    // shown.
    for (int i = first; i < breaks.size(); ++i) {
        if (broken.contains(breaks.at(i).first))
            continue; // the field already breaks the earlier check
        broken.insert(breaks.at(i).first);
        // The date is typed into its line edit; 31/02/2027 is not a real day.
        if (breaks.at(i).first == u"t_dtv_contr")
            QTest::keyClicks(child<QLineEdit>(w, breaks.at(i).first), breaks.at(i).second);
        else
            set(w, breaks.at(i).first, breaks.at(i).second);
    }
    child<QWidget>(w, u"t_descr_mod"_qs)->setFocus();
    click(w, u"b_gravar_cad"_qs);
    // Exactly one information message is shown: the earliest failing check stops the save.
    QCOMPARE(x.dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{message});
    QCOMPARE(focused(), field);
    // The contract date lies on the second page, so its refusal switches the page to show it.
    QCOMPARE(pages(w)->currentIndex(), field == u"t_dtv_contr" ? 1 : 0);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(x.f.count(u"select count(*) from vkl_doc_veic"_qs), 0);
}

void TestDocVeic::vehicleNumberOnEnteringTheModelCode()
{
    Fixture x;
    addDoc(x.f, 7, {{u"dv_descr_mod"_qs, u"DOC GUARDADO"_qs}});
    addDoc(x.f, 8);
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);

    // A vehicle that has a document: its alteration, the document as stored on the page.
    startNew(w);
    // Vehicle 7 already has a document, so moving on turns the insert into its alteration, with
    // the stored plate 9999 shown rather than the vehicle's 0123.
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(w.currentRecord().integer(u"dv_veic"_qs), 7);
    QCOMPARE(text(w, u"t_descr_mod"_qs), u"DOC GUARDADO"_qs);
    QCOMPARE(text(w, u"t_nro_placa"_qs), u"9999"_qs);
    QCOMPARE(focused(), u"t_cod_mod"_qs);
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    QVERIFY(x.dialogs.texts(ScriptedDialogService::Kind::Information).isEmpty());

    // An unknown number.
    startNew(w, u"99"_qs);
    QCOMPARE(x.dialogs.texts(ScriptedDialogService::Kind::Information),
             QStringList{u"Código do veículo não está cadastrado."_qs});
    QCOMPARE(focused(), u"t_veic"_qs);
    QVERIFY(child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    QCOMPARE(w.modo(), QChar(u'I'));

    // No number at all.
    x.dialogs.clearMessages();
    startNew(w, QString());
    QCOMPARE(x.dialogs.texts(ScriptedDialogService::Kind::Information),
             QStringList{u"Número do veículo deve ser informado."_qs});
    QCOMPARE(focused(), u"t_veic"_qs);
    QCOMPARE(w.modo(), QChar(u'I'));
}

void TestDocVeic::alterationStartsFromTheVehicleNow()
{
    Fixture x;
    addDoc(x.f, 7);
    addDoc(x.f, 8);
    // A snapshot of the other document, to show that it is left untouched.
    const QStringList other = docRow(x.f, 8);
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    focusGridRow(w, 0); // ordered by fleet number: 10 first
    QCOMPARE(text(w, u"t_nro_placa"_qs), u"9999"_qs);
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(focused(), u"t_cod_mod"_qs);
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    // F4 copies the vehicle's current data over the stored document: plate 9999 becomes 0123.
    QCOMPARE(text(w, u"t_nro_placa"_qs), u"0123"_qs);
    QCOMPARE(text(w, u"t_chassi"_qs), u"9BW123"_qs);
    set(w, u"t_descr_mod"_qs, u"NOVO"_qs);
    // A cleared date is stored as null.
    child<QLineEdit>(w, u"t_dtv_contr"_qs)->clear();
    x.dialogs.expectQuestion(kAlterar, true);
    click(w, u"b_alterar_cad"_qs);
    const QStringList row = docRow(x.f, 7);
    // The untouched model code keeps its stored 55.
    for (const QString &expected : {u"dv_descr_mod=NOVO"_qs, u"dv_letra_placa=ABC"_qs, u"dv_nro_placa=0123"_qs,
                                    u"dv_ano_fabr=2019"_qs, u"dv_qt_passag=5"_qs, u"dv_chassi=9BW123"_qs,
                                    u"dv_combust=2"_qs, u"dv_dtv_contr=null"_qs, u"dv_cod_mod=55"_qs})
        QVERIFY2(row.contains(expected), qPrintable(expected + u" in "_qs + row.join(u", ")));
    QCOMPARE(docRow(x.f, 8), other);
    QCOMPARE(w.modo(), QChar(u'N'));
    QVERIFY(x.dialogs.unexpected().isEmpty());
}

void TestDocVeic::pickListsFromTheReferenceTables()
{
    Fixture x;
    // dv_chas_regr X is neither S nor N and still shows as NÃO.
    addDoc(x.f, 7,
           {{u"dv_cor"_qs, u"04"_qs}, {u"dv_carroceria"_qs, u"105"_qs}, {u"dv_especie"_qs, u"02"_qs},
            {u"dv_restricao"_qs, u"03"_qs}, {u"dv_categoria"_qs, u"08"_qs}, {u"dv_sit_ipva"_qs, u"03"_qs},
            {u"dv_importado"_qs, u"S"_qs}, {u"dv_chas_regr"_qs, u"X"_qs}, {u"dv_cga_capac"_qs, u"1500.75"_qs}});
    // A category that is not in its table: the document is not listed.
    addDoc(x.f, 8, {{u"dv_categoria"_qs, u"99"_qs}});
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    QCOMPARE(w.listModel().rowCount(), 1);
    QCOMPARE(text(w, u"t_cor"_qs), u"04 - BRANCA"_qs);
    QCOMPARE(text(w, u"t_carroceria"_qs), u"105 - CABINE DUPLA"_qs);
    QCOMPARE(text(w, u"t_especie"_qs), u"02 - CARGA"_qs);
    QCOMPARE(text(w, u"t_restricao"_qs), u"03 - RESERVA DE DOMÍNIO"_qs);
    QCOMPARE(text(w, u"t_categoria"_qs), u"08 - COLEÇÃO"_qs);
    QCOMPARE(text(w, u"t_sit_ipva"_qs), u"03 - Não tributado"_qs);
    QCOMPARE(text(w, u"t_importado"_qs), u"SIM"_qs);
    QCOMPARE(text(w, u"t_chas_regr"_qs), u"NÃO"_qs);
    // The colour list holds one item per row of vkl_cores.
    QCOMPARE(child<QComboBox>(w, u"t_cor"_qs)->count(), x.f.count(u"select count(*) from vkl_cores"_qs));

    // The grid shows the flags, the situation and the cargo figures in words and format.
    const RegistryListModel &m = w.listModel();
    auto cell = [&](const QString &title) {
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return m.data(m.index(0, c), Qt::DisplayRole).toString();
        // A missing title yields a text no cell has, so the compare fails and shows it.
        return u"<no column>"_qs;
    };
    QCOMPARE(m.columnCount(), 52);
    QCOMPARE(cell(u"Importado"_qs), u"SIM"_qs);
    QCOMPARE(cell(u"Chassi regravado"_qs), u"NÃO"_qs);
    QCOMPARE(cell(u"Situação IPVA"_qs), u"03 - Não tributado"_qs);
    // 1500.75 is shown with a dot for thousands and a comma for decimals.
    QCOMPARE(cell(u"CGA Capacidade"_qs), u"1.500,75"_qs);

    // Coming back to the window fills the lists again: a colour added meanwhile is there, and
    // the colour the clerk chose stays chosen.
    focusGridRow(w, 0);
    press(w, Qt::Key_F4);
    set(w, u"t_cor"_qs, u"07 - GRENÁ"_qs);
    x.f.exec(u"insert into vkl_cores values('17', 'VERDE')"_qs);
    QWidget other;
    // Activating another widget and then the window again refills the pick lists.
    showActive(other);
    showActive(w);
    QCOMPARE(text(w, u"t_cor"_qs), u"07 - GRENÁ"_qs);
    auto *cores = child<QComboBox>(w, u"t_cor"_qs);
    // The new colour, 17, is the last item.
    QCOMPARE(cores->itemText(cores->count() - 1), u"17 - VERDE"_qs);
}

void TestDocVeic::deleteFromEitherPage()
{
    Fixture x;
    addDoc(x.f, 7);
    addDoc(x.f, 8);
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // Row 1 is fleet 20, code 8; it is deleted from the search page.
    focusGridRow(w, 1);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.f.column(u"select dv_veic from vkl_doc_veic"_qs), QStringList{u"7"_qs});
    // The vehicle stays: only its document goes.
    QCOMPARE(x.f.count(u"select count(*) from vkl_veiculos where ve_cod = 8"_qs), 1);

    focusGridRow(w, 0);
    press(w, Qt::Key_F4);
    // A "no" keeps the document; only the later "yes" deletes it.
    x.dialogs.expectQuestion(kExcluir, false);
    click(w, u"b_excluir_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_doc_veic"_qs), 1);
    x.dialogs.expectQuestion(kExcluir, true);
    click(w, u"b_excluir_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_doc_veic"_qs), 0);
    QCOMPARE(w.modo(), QChar(u'N'));
    // With no record left, the delete button only shows a message; it is the first information
    // message of this test.
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.dialogs.texts(ScriptedDialogService::Kind::Information).value(0),
             u"Não existe registro para exclusão."_qs);
    QVERIFY(x.dialogs.unexpected().isEmpty());
}

void TestDocVeic::pickers()
{
    Fixture x;
    TF_Cad_Doc_Veic w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    // The vehicle registry hands back the fleet number, not the code.
    x.dialogs.expectExec(u"TF_Cad_Veic"_qs, [](QDialog &d) {
        showActive(d);
        auto *grid = child<QTableView>(d, u"Lista_Veic"_qs);
        grid->setFocus();
        // The picker's row 1 is fleet 20 (code 8), and the field receives 20.
        grid->setCurrentIndex(grid->model()->index(1, 0)); // 20, ordered by number
        press(d, Qt::Key_Return);
        return d.result();
    });
    // F3 left the focus on the vehicle, so F2 opens the vehicle registry.
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_veic"_qs), u"20"_qs);

    x.dialogs.expectExec(u"TF_Loc_Tp_Veic_Doc"_qs, [](QDialog &d) {
        showActive(d);
        auto *grid = static_cast<LookupDialog &>(d).grid();
        grid->setFocus();
        // Row 2 holds code 3.
        grid->setCurrentIndex(grid->model()->index(2, 0)); // ordered by code: 0, 2, 3
        QTest::keyClick(grid, Qt::Key_Return);
        return d.result();
    });
    // The window is activated again after each picker closes, before its next field is focused.
    showActive(w);
    child<QWidget>(w, u"t_tipo"_qs)->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_tipo"_qs), u"3"_qs);

    x.dialogs.expectExec(u"TF_Cad_Combust"_qs, [](QDialog &d) {
        showActive(d);
        auto *grid = child<QTableView>(d, u"Lista_Combust"_qs);
        grid->setFocus();
        const QAbstractItemModel *m = grid->model();
        // The fuel is found by its code rather than by its position in the grid.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString().trimmed() == u"2")
                grid->setCurrentIndex(m->index(r, 0));
        press(d, Qt::Key_Return);
        return d.result();
    });
    showActive(w);
    child<QWidget>(w, u"t_combust"_qs)->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_combust"_qs), u"2"_qs);
    QVERIFY(x.dialogs.unexpected().isEmpty());
}

QTEST_MAIN(TestDocVeic)
#include "tst_doc_veic.moc"
