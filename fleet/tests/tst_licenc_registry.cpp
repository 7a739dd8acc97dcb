// The licensing window: the key typed as a year and a fleet number, tested when the focus reaches
// the start date; the checks in their order with their texts; a pair already licensed refused on
// insert (also when another workstation stores it meanwhile); alteration, deletion, search and the
// pickers.
#include "fleet/documentos/TF_Cad_Licenc.h"

#include "fleet/testsupport/VehicleTestKit.h"

#include "registry/framework/RegistryListModel.h"
#include "registry/lookup/LookupDialog.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "platform/widgets/DateEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace zedera;
using namespace zedera::fleet;
using namespace zedera::fleet::testing;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

const QString kIncluir = QStringLiteral("Confirma a inclusão do novo registro.");
const QString kDuplicado = QStringLiteral("Este veículo já tem licenciamento cadastrado neste ano.");

// Vehicles 10 (code 1, owned) and 20 (code 2, third party's); dispatchers 1 and 2; two
// licensings: 2025 of vehicle 10 (converted, with its old dispatcher's name) and 2026 of 20.
struct Fixture {
    RegistryFixture f;
    ScriptedDialogService dialogs;
    Fixture()
    {
        seed(f);
        addVehicle(f, 1, u"10"_qs, {{u"ve_modelo"_qs, u"GOL"_qs}});
        addVehicle(f, 2, u"20"_qs, {{u"ve_modelo"_qs, u"UNO"_qs}, {u"ve_pertence"_qs, u"02"_qs}});
        f.exec(u"insert into fornecedores (fo_cod, fo_nome) values (1, 'DESPACHANTE SILVA')"_qs);
        f.exec(u"insert into fornecedores (fo_cod, fo_nome) values (2, 'AUTO DOC')"_qs);
        f.exec(u"insert into vkl_licenciamento values (2025, 1, '2025-01-10', '2025-12-31', 1500, 1, 'JOSE', "
               "'D-1', 'ANTIGO', 100.50)"_qs);
        f.exec(u"insert into vkl_licenciamento values (2026, 2, '2026-02-01', '2026-12-31', 900, 2, null, "
               "'D-2', null, 80.00)"_qs);
    }
    // Every licensing row, key first, in key order.
    QStringList rows() const
    {
        return f.column(u"select lc_ano || '/' || lc_veic || ' ' || coalesce(cast(lc_dt_ini as varchar(10)), '-') "
                        "|| ' ' || coalesce(cast(lc_dt_term as varchar(10)), '-') || ' ' || "
                        "coalesce(cast(lc_km as varchar(12)), '-') || ' ' || lc_forn || ' ' || "
                        "coalesce(lc_despach, 'NULL') || ' ' || coalesce(lc_doc, '-') || ' ' || "
                        "coalesce(lc_obs, '-') || ' ' || coalesce(cast(lc_vr_total as varchar(20)), '-') "
                        "from vkl_licenciamento order by lc_ano, lc_veic"_qs);
    }
};

const QStringList kInitialRows{u"2025/1 2025-01-10 2025-12-31 1500 1 JOSE D-1 ANTIGO 100.50"_qs,
                               u"2026/2 2026-02-01 2026-12-31 900 2 NULL D-2 - 80.00"_qs};

// F3, the key typed, the focus moved on to the start date as Tab would.
void startNew(TF_Cad_Licenc &w, const QString &ano, const QString &veic)
{
    press(w, Qt::Key_F3);
    typeInto(w, u"t_ano"_qs, ano);
    typeInto(w, u"t_veic"_qs, veic);
    child<QWidget>(w, u"t_dt_ini"_qs)->setFocus(Qt::TabFocusReason);
}

// The rest of a complete licensing.
void fillRest(TF_Cad_Licenc &w)
{
    typeInto(w, u"t_dt_ini"_qs, u"05032027"_qs);
    typeInto(w, u"t_dt_term"_qs, u"04032028"_qs);
    set(w, u"t_km"_qs, u"12345"_qs);
    typeInto(w, u"t_forn"_qs, u"2"_qs);
    typeInto(w, u"t_doc"_qs, u"doc-9"_qs);
    set(w, u"t_vr_total"_qs, u"1234.56"_qs);
    child<QPlainTextEdit>(w, u"t_obs"_qs)->setPlainText(u"pago em dia"_qs);
}

void focusRow(TF_Cad_Licenc &w, int row)
{
    auto *grid = child<QTableView>(w, u"Lista_Lic"_qs);
    grid->setFocus();
    grid->setCurrentIndex(w.listModel().index(row, 0));
}

QString keyOf(const RegistryRow &row)
{
    return row.text(u"lc_ano"_qs) + u'/' + row.text(u"ve_nro"_qs);
}

// Forwards every box to the scripted service; before answering a question it lets "another
// workstation" act, as happens while the clerk reads the confirmation.
class MeanwhileDialogs final : public DialogService {
public:
    MeanwhileDialogs(ScriptedDialogService &inner, std::function<void()> meanwhile)
        : m_inner(inner), m_meanwhile(std::move(meanwhile))
    {
        DialogService::install(this);
    }
    ~MeanwhileDialogs() override { DialogService::install(&m_inner); }
    void information(const QString &t, const QString &c) override { m_inner.information(t, c); }
    void warning(const QString &t, const QString &c) override { m_inner.warning(t, c); }
    void error(const QString &t, const QString &c) override { m_inner.error(t, c); }
    bool question(const QString &t, bool d, const QString &c) override
    {
        if (m_meanwhile)
            std::exchange(m_meanwhile, {})();
        return m_inner.question(t, d, c);
    }
    bool informationQuestion(const QString &t, bool d, const QString &c) override
    {
        return m_inner.informationQuestion(t, d, c);
    }
    int exec(QDialog &dialog) override { return m_inner.exec(dialog); }

private:
    ScriptedDialogService &m_inner;
    std::function<void()> m_meanwhile;
};

} // namespace

class TestLicencRegistry : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheListOrderedByYearAndVehicle();
    void insertStoresTheTypedKeyAndEveryValue();
    void checksInOrder_data();
    void checksInOrder();
    void enteringTheStartDate_data();
    void enteringTheStartDate();
    void licensedPairIsRefusedOnInsert();
    void pairStoredMeanwhileIsRefusedWithoutTheServerText();
    void alterationKeepsKeyAndConvertedDispatcher();
    void deleteFromBothPages();
    void searchItems_data();
    void searchItems();
    void pickers();
};

void TestLicencRegistry::opensOnTheListOrderedByYearAndVehicle()
{
    Fixture x;
    // A row whose dispatcher is gone is not listed.
    x.f.exec(u"insert into vkl_licenciamento values (2024, 2, '2024-01-01', '2024-12-31', 0, 9, null, null, null, 0)"_qs);
    x.f.exec(u"insert into vkl_licenciamento values (2026, 1, '2026-01-01', '2026-12-31', 0, 1, null, null, null, 0)"_qs);
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    QCOMPARE(w.windowTitle(), u"G.K - Cadastro de Licenciamentos"_qs);
    QCOMPARE(&w.connection(), x.f.transacao.get());
    QCOMPARE(w.campoOrdem(), u"lc_ano, lc_veic"_qs);
    QCOMPARE(child<QComboBox>(w, u"t_campo_pesq"_qs)->currentText(), u"Ano"_qs);
    QStringList keys;
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        keys << keyOf(w.listModel().row(r));
    QCOMPARE(keys, (QStringList{u"2025/10"_qs, u"2026/10"_qs, u"2026/20"_qs}));
    // The shown row: the vehicle's ownership as its item, the dispatcher's name.
    focusRow(w, 2);
    QCOMPARE(text(w, u"t_ano"_qs), u"2026"_qs);
    QCOMPARE(text(w, u"t_veic"_qs), u"20"_qs);
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"UNO"_qs);
    QCOMPARE(text(w, u"t_pertence"_qs), u"02 - Terceiros"_qs);
    QCOMPARE(text(w, u"t_nome_forn"_qs), u"AUTO DOC"_qs);
    QCOMPARE(w.listModel().data(w.listModel().index(2, 11), Qt::DisplayRole).toString(), u"80,00"_qs);
}

void TestLicencRegistry::insertStoresTheTypedKeyAndEveryValue()
{
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startNew(w, u"2027"_qs, u"20"_qs);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(focused(), u"t_dt_ini"_qs);
    QCOMPARE(text(w, u"t_mod_veic"_qs), u"UNO"_qs);
    QCOMPARE(text(w, u"t_pertence"_qs), u"02 - Terceiros"_qs);
    fillRest(w);
    // Leaving the dispatcher names it.
    child<QWidget>(w, u"t_despach"_qs)->setFocus(Qt::TabFocusReason);
    QCOMPARE(text(w, u"t_nome_forn"_qs), u"AUTO DOC"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.rows(), kInitialRows + QStringList{u"2027/2 2027-03-05 2028-03-04 12345 2 NULL DOC-9 PAGO EM DIA 1234.56"_qs});
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(keyOf(w.currentRecord()), u"2027/20"_qs);
    QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());

    // Answering No writes nothing and keeps the insert.
    startNew(w, u"2028"_qs, u"10"_qs);
    fillRest(w);
    x.dialogs.expectQuestion(kIncluir, false);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_licenciamento where lc_ano = 2028"_qs), 0);
    QCOMPARE(w.modo(), QChar(u'I'));
}

// Each failing check: its message, the field it focuses, nothing written and no question asked.
void TestLicencRegistry::checksInOrder_data()
{
    QTest::addColumn<QString>("field"); // the field changed from a complete licensing 2027 of 20
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("year empty") << u"t_ano"_qs << QString() << u"O ano do licenciamento deve ser informado."_qs << u"t_ano"_qs;
    QTest::newRow("year of three digits") << u"t_ano"_qs << u"202"_qs
                                          << u"O ano do licenciamento deve ter quatro digitos."_qs << u"t_ano"_qs;
    QTest::newRow("vehicle empty") << u"t_veic"_qs << QString() << u"O número do veículo deve ser informado."_qs
                                   << u"t_veic"_qs;
    QTest::newRow("vehicle unregistered") << u"t_veic"_qs << u"99"_qs << u"O número do veículo não está cadastrado."_qs
                                          << u"t_veic"_qs;
    QTest::newRow("start date blank") << u"t_dt_ini"_qs << QString() << u"A data de inicio está incorreta."_qs
                                      << u"t_dt_ini"_qs;
    QTest::newRow("start date impossible") << u"t_dt_ini"_qs << u"31022027"_qs << u"A data de inicio está incorreta."_qs
                                           << u"t_dt_ini"_qs;
    QTest::newRow("end date blank") << u"t_dt_term"_qs << QString() << u"A data do término está incorreta."_qs
                                    << u"t_dt_term"_qs;
    QTest::newRow("dispatcher unregistered") << u"t_forn"_qs << u"7"_qs
                                             << u"O código do fornecedor não está cadastrado."_qs << u"t_forn"_qs;
    QTest::newRow("dispatcher empty is supplier 0") << u"t_forn"_qs << QString()
                                                    << u"O código do fornecedor não está cadastrado."_qs << u"t_forn"_qs;
}

void TestLicencRegistry::checksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startNew(w, u"2027"_qs, u"20"_qs);
    fillRest(w);
    // Changed without moving the focus on, so only the save's checks see it.
    if (auto *date = qobject_cast<DateEdit *>(child<QWidget>(w, field)); date && value.isEmpty())
        date->setDate({});
    else if (date)
        date->setText(value.left(2) + u'/' + value.mid(2, 2) + u'/' + value.mid(4));
    else
        child<QLineEdit>(w, field)->setText(value);
    const bool noDispatcher = field == u"t_forn" && value.isEmpty();
    if (noDispatcher) // the schema's supplier 0, which a suite may not have
        x.f.exec(u"delete from fornecedores where fo_cod = 0"_qs);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(x.dialogs.lastMessage().caption, u"Administração de Zedera"_qs);
    QCOMPARE(focused(), focus);
    QCOMPARE(x.rows(), kInitialRows);
    QCOMPARE(w.modo(), QChar(u'I'));
    if (noDispatcher) {
        QCOMPARE(text(w, u"t_forn"_qs), u"0"_qs);
        // With a supplier 0 the empty dispatcher is accepted and stored as 0.
        x.f.exec(u"insert into fornecedores (fo_cod, fo_nome) values (0, 'SEM DESPACHANTE')"_qs);
        x.dialogs.expectQuestion(kIncluir, true);
        click(w, u"b_gravar_cad"_qs);
        QCOMPARE(x.f.column(u"select lc_forn from vkl_licenciamento where lc_ano = 2027"_qs), QStringList{u"0"_qs});
    }
}

void TestLicencRegistry::enteringTheStartDate_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("veic");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QChar>("modo");
    QTest::newRow("pair licensed: its alteration") << u"2026"_qs << u"20"_qs << QString() << u"t_dt_ini"_qs << QChar(u'A');
    QTest::newRow("new pair: the insert goes on") << u"2026"_qs << u"10"_qs << QString() << u"t_dt_ini"_qs << QChar(u'I');
    QTest::newRow("vehicle unregistered") << u"2026"_qs << u"99"_qs << u"Número do veículo não está cadastrado."_qs
                                          << u"t_veic"_qs << QChar(u'I');
    QTest::newRow("year missing") << QString() << u"10"_qs
                                  << u"Ano do licenciamento e número do veículo devem ser informados."_qs << u"t_ano"_qs
                                  << QChar(u'I');
    QTest::newRow("vehicle missing") << u"2026"_qs << QString()
                                     << u"Ano do licenciamento e número do veículo devem ser informados."_qs
                                     << u"t_ano"_qs << QChar(u'I');
}

void TestLicencRegistry::enteringTheStartDate()
{
    QFETCH(QString, ano);
    QFETCH(QString, veic);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QChar, modo);
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startNew(w, ano, veic);
    QCOMPARE(x.dialogs.texts(Kind::Information), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(focused(), focus);
    QCOMPARE(w.modo(), modo);
    if (modo == u'A') {
        // The licensed row, on the list and in the fields; its key can no longer change.
        QCOMPARE(keyOf(w.currentRecord()), u"2026/20"_qs);
        QCOMPARE(text(w, u"t_dt_ini"_qs), u"01/02/2026"_qs);
        QCOMPARE(text(w, u"t_doc"_qs), u"D-2"_qs);
        QVERIFY(!child<QWidget>(w, u"t_ano"_qs)->isEnabled());
        QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    } else {
        QVERIFY(child<QWidget>(w, u"t_ano"_qs)->isEnabled());
        QVERIFY(child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    }
    QCOMPARE(x.rows(), kInitialRows);
}

// A year and vehicle already licensed, reaching the save without the start date's test (the key
// changed after it): a plain message, nothing written, the insert still on screen.
void TestLicencRegistry::licensedPairIsRefusedOnInsert()
{
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startNew(w, u"2026"_qs, u"10"_qs);
    fillRest(w);
    child<QLineEdit>(w, u"t_veic"_qs)->setText(u"20"_qs);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{kDuplicado});
    QCOMPARE(focused(), u"t_ano"_qs);
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(x.rows(), kInitialRows);
    // Back on a free pair, the same typing is saved.
    child<QLineEdit>(w, u"t_veic"_qs)->setText(u"10"_qs);
    x.dialogs.expectQuestion(kIncluir, true);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_licenciamento where lc_ano = 2026 and lc_veic = 1 and lc_doc = 'DOC-9'"_qs), 1);
}

// Another workstation stores the same year and vehicle while the clerk reads the confirmation: the
// server refuses the insert; the clerk gets the plain message, not the server's text, nothing of
// the insert is written, the other row stays as stored, and the typing is still there.
void TestLicencRegistry::pairStoredMeanwhileIsRefusedWithoutTheServerText()
{
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    startNew(w, u"2027"_qs, u"10"_qs);
    fillRest(w);
    const QString theirs = u"2027/1 2027-01-01 2027-12-31 7 1 NULL OUTRA - 5.00"_qs;
    {
        MeanwhileDialogs meanwhile(x.dialogs, [&x] {
            x.f.exec(u"insert into vkl_licenciamento values (2027, 1, '2027-01-01', '2027-12-31', 7, 1, null, 'OUTRA', "
                     "null, 5)"_qs);
        });
        x.dialogs.expectQuestion(kIncluir, true);
        click(w, u"b_gravar_cad"_qs);
    }
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{kDuplicado});
    QVERIFY(x.dialogs.texts(Kind::Error).isEmpty());
    // Theirs as they stored it, and no row of another year or vehicle: never retried as an
    // allocation.
    QCOMPARE(x.rows(), kInitialRows + QStringList{theirs});
    QCOMPARE(w.modo(), QChar(u'I'));
    QCOMPARE(text(w, u"t_doc"_qs), u"DOC-9"_qs);
}

void TestLicencRegistry::alterationKeepsKeyAndConvertedDispatcher()
{
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    focusRow(w, 0); // 2025 of vehicle 10, converted with dispatcher JOSE
    press(w, Qt::Key_F4);
    QCOMPARE(w.modo(), QChar(u'A'));
    QCOMPARE(focused(), u"t_dt_ini"_qs);
    QVERIFY(!child<QWidget>(w, u"t_ano"_qs)->isEnabled());
    QVERIFY(!child<QWidget>(w, u"t_veic"_qs)->isEnabled());
    QCOMPARE(text(w, u"t_despach"_qs), u"JOSE"_qs);
    // The end date may precede the start, reading and total may be 0.
    typeInto(w, u"t_dt_term"_qs, u"01012024"_qs);
    set(w, u"t_km"_qs, u"0"_qs);
    typeInto(w, u"t_forn"_qs, u"2"_qs);
    set(w, u"t_vr_total"_qs, u"0"_qs);
    child<QPlainTextEdit>(w, u"t_obs"_qs)->setPlainText(QString());
    x.dialogs.expectQuestion(u"Confirma a alteração do registro atual."_qs, true);
    click(w, u"b_alterar_cad"_qs);
    QCOMPARE(x.rows(), (QStringList{u"2025/1 2025-01-10 2024-01-01 0 2 JOSE D-1  0.00"_qs, kInitialRows.at(1)}));
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(keyOf(w.currentRecord()), u"2025/10"_qs);
}

void TestLicencRegistry::deleteFromBothPages()
{
    Fixture x;
    x.f.exec(u"insert into vkl_licenciamento values (2027, 1, '2027-01-01', '2027-12-31', 0, 1, null, null, null, 0)"_qs);
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    // Search page: the last row goes, the list lands on the row before it.
    focusRow(w, 2);
    x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, true);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.f.count(u"select count(*) from vkl_licenciamento where lc_ano = 2027"_qs), 0);
    QCOMPARE(keyOf(w.currentRecord()), u"2026/20"_qs);
    // Edit page: the row altered, of one year and vehicle only.
    focusRow(w, 1);
    press(w, Qt::Key_F4);
    x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, true);
    click(w, u"b_excluir_cad"_qs);
    QCOMPARE(x.rows(), kInitialRows.mid(0, 1));
    QCOMPARE(w.modo(), QChar(u'N'));
    QCOMPARE(keyOf(w.currentRecord()), u"2025/10"_qs);
    // Answering No deletes nothing; an empty list says so.
    focusRow(w, 0);
    x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, false);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.rows(), kInitialRows.mid(0, 1));
    x.dialogs.expectQuestion(u"Confirma a exclusão do registro selecionado."_qs, true);
    click(w, u"b_excluir_pesq"_qs);
    click(w, u"b_excluir_pesq"_qs);
    QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Não existe registro para exclusão."_qs});
}

void TestLicencRegistry::searchItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("order"); // the list's keys after choosing the item
    QTest::addColumn<QString>("found");     // empty: not found
    const QStringList byYear{u"2025/10"_qs, u"2026/10"_qs, u"2026/20"_qs};
    const QStringList byVehicle{u"2025/10"_qs, u"2026/10"_qs, u"2026/20"_qs};
    QTest::newRow("year: the first row of the year") << 0 << u"2026"_qs << byYear << u"2026/10"_qs;
    QTest::newRow("year absent") << 0 << u"2030"_qs << byYear << QString();
    QTest::newRow("vehicle code, then year") << 1 << u"2"_qs << byVehicle << u"2026/20"_qs;
    QTest::newRow("model by its start, any case") << 3 << u"un"_qs << QStringList() << u"2026/20"_qs;
    QTest::newRow("start date") << 4 << u"01/02/2026"_qs
                                << QStringList{u"2025/10"_qs, u"2026/10"_qs, u"2026/20"_qs} << u"2026/20"_qs;
    QTest::newRow("total, exact") << 11 << u"80"_qs
                                  << QStringList{u"2026/10"_qs, u"2026/20"_qs, u"2025/10"_qs} << u"2026/20"_qs;
    QTest::newRow("document, exact not prefix") << 10 << u"D"_qs
                                                << QStringList{u"2026/10"_qs, u"2025/10"_qs, u"2026/20"_qs} << QString();
}

void TestLicencRegistry::searchItems()
{
    QFETCH(int, item);
    QFETCH(QString, value);
    QFETCH(QStringList, order);
    QFETCH(QString, found);
    Fixture x;
    x.f.exec(u"insert into vkl_licenciamento values (2026, 1, '2026-01-05', '2026-12-31', 10, 1, null, 'C-0', null, 12)"_qs);
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    child<QComboBox>(w, u"t_campo_pesq"_qs)->setCurrentIndex(item);
    QStringList keys;
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        keys << keyOf(w.listModel().row(r));
    if (!order.isEmpty()) // two rows of one model come in either order
        QCOMPARE(keys, order);
    focusRow(w, 0);
    auto *valor = child<QLineEdit>(w, u"t_vr_pesq"_qs);
    valor->setFocus();
    valor->setText(value);
    click(w, u"b_localizar_pesq"_qs);
    if (found.isEmpty()) {
        QCOMPARE(x.dialogs.texts(Kind::Information), QStringList{u"Nenhum registro encontrado nesta condição."_qs});
    } else {
        QVERIFY(x.dialogs.texts(Kind::Information).isEmpty());
        QCOMPARE(keyOf(w.currentRecord()), found);
    }
}

void TestLicencRegistry::pickers()
{
    Fixture x;
    TF_Cad_Licenc w(x.f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    // The year takes four digits and nothing else.
    typeInto(w, u"t_ano"_qs, u"20a265"_qs);
    QCOMPARE(text(w, u"t_ano"_qs), u"2026"_qs);
    // F2 on the vehicle: the vehicle registry on its own transaction; the field takes the fleet
    // number picked.
    x.dialogs.expectExec(u"TF_Cad_Veic"_qs, [&x](QDialog &d) {
        showActive(d);
        [&] { QCOMPARE(&static_cast<RegistryWindow &>(d).connection(), x.f.trans01.get()); }();
        auto *grid = child<QTableView>(d, u"Lista_Veic"_qs);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0)); // 20, ordered by fleet number
        press(d, Qt::Key_Return);
        return d.result();
    });
    child<QWidget>(w, u"t_veic"_qs)->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_veic"_qs), u"20"_qs);
    // F2 on the dispatcher: the supplier lookup; the field takes the supplier's code.
    x.dialogs.expectExec(u"TF_Loc_Fornecedor"_qs, [](QDialog &d) {
        showActive(d);
        auto &lookup = static_cast<LookupBase &>(d);
        const int row = lookup.model().findFirst(
            [](const LookupModel &m, int r) { return m.value(r, u"fo_cod"_qs).toInt() == 2; });
        lookup.grid()->setFocus();
        lookup.grid()->setCurrentIndex(lookup.model().index(row, 0));
        press(d, Qt::Key_Return);
        return d.result();
    });
    showActive(w);
    child<QWidget>(w, u"t_forn"_qs)->setFocus();
    press(w, Qt::Key_F2);
    QCOMPARE(text(w, u"t_forn"_qs), u"2"_qs);
    QCOMPARE(x.dialogs.pendingExecs(), 0);
}

QTEST_MAIN(TestLicencRegistry)
#include "tst_licenc_registry.moc"
