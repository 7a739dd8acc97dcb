// The lookup dialogs over the suite's tables, on a real database, driven through their widgets.
#include "registry/lookup/Lookups.h"
#include "registry/lookup/TF_Loc_SE.h"

#include "platform/testsupport/ScriptedDialogService.h"
#include "schema/testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace zedera;
using namespace zedera::registry;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Information text expected when the typed value does not suit the chosen field, such as letters
// for a numeric code.
const QString kInvalid = QStringLiteral("Valor da pesquisa é inválido referente ao campo escolhido");
const QString kNotFound = QStringLiteral("Nenhum registro foi localizado com o valor fornecido.");
// Default caption set once in initTestCase; the request lookup's messages carry it, while the
// other lookups' messages come with an empty caption.
const QString kTitulo = QStringLiteral("Administração de Zedera");

// Builds a fresh database with rows picked to split cases: material codes 12 and 120 tell an equal
// code from a prefix, a mixed-case supplier name tests case-insensitive search, departments of
// 2025 and 2026 test the year filter, and project 2 has two sub-projects.
std::unique_ptr<Connection> suiteDatabase()
{
    auto c = zedera::testing::TestDatabase::connect(zedera::testing::TestDatabase::fresh());
    const QStringList rows{
        "insert into fornecedores values (1, 'POSTO CENTRAL LTDA', 'ZETA')",
        "insert into fornecedores values (2, 'Auto Pecas Bom Jesus', 'ALFA')",
        "insert into fornecedores values (3, 'AUTO ELETRICA SOL', 'BETA')",
        "insert into fornecedores values (4, 'BORRACHARIA DO ZE', 'GAMA')",
        "insert into material (mt_codigo, mt_descricao) values (12, 'OLEO DIESEL')",
        "insert into material (mt_codigo, mt_descricao) values (120, 'GASOLINA COMUM')",
        "insert into material (mt_codigo, mt_descricao) values (7, 'ALCOOL')",
        "insert into proj_almoxarifado values (1, 1, 'SAUDE', 'SMS', '1', 'ANA', 'S')",
        "insert into proj_almoxarifado values (2, 3, 'EDUCACAO', 'SME', '2', 'JOSE', 'N')",
        "insert into proj_almoxarifado values (2, 1, 'TRANSPORTE ESCOLAR', 'TE', '3', 'RUI', 'S')",
        "insert into proj_almoxarifado values (3, 1, 'ADMINISTRACAO', 'ADM', '0', 'LIA', null)",
        "insert into setores values (2026, '01.02.03', 'GARAGEM', 'GAR', 'PAULO')",
        "insert into setores values (2026, '010101', 'GABINETE', 'GAB', 'PREFEITO')",
        "insert into setores values (2025, '01.02.04', 'ANTIGO', 'ANT', 'NINGUEM')",
        // The document types the program installs, less a few, in no order.
        "delete from vkl_tp_veic_doc where tvd_cod > 2",
        "update vkl_tp_veic_doc set tvd_descr = 'AUTOMOVEL' where tvd_cod = 2",
        "insert into vkl_tp_veic_doc (tvd_cod, tvd_descr) values (1, 'CAMINHAO')",
        "insert into itens_solicitacao_entrada values (2026, 15, 2, 12, 1234.5)",
        "insert into itens_solicitacao_entrada values (2026, 15, 1, 120, 40)",
        "insert into itens_solicitacao_entrada values (2026, 16, 1, 7, 3)",
    };
    for (const QString &r : rows)
        c->execute(r);
    return c;
}

using Factory = std::function<LookupDialog *(Connection &)>;

// Maps a data row's lookup name to a constructor; any name not listed, such as "tipo", gives the
// document type lookup. The department lookup is fixed to the 2026 exercise, which hides the 2025
// row.
Factory factory(const QString &name)
{
    if (name == QLatin1String("material"))
        return [](Connection &c) { return new TF_Loc_Mat_Almox(c); };
    if (name == QLatin1String("projeto"))
        return [](Connection &c) { return new TF_Loc_Proj(c); };
    if (name == QLatin1String("setor"))
        return [](Connection &c) { return new TF_Loc_Setor(c, 2026); };
    if (name == QLatin1String("fornecedor"))
        return [](Connection &c) { return new TF_Loc_Fornecedor(c); };
    return [](Connection &c) { return new TF_Loc_Tp_Veic_Doc(c); };
}

// Focus checks and key clicks need a shown, active window; processEvents delivers the show and
// activation events before the test asks which widget has focus.
void showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

// The grid as the user sees it: one text per row, cells joined by '|'.
QStringList gridTexts(const LookupBase &d)
{
    // cellText applies each column's display rule, and only the rows fetched so far are counted.
    QStringList rows;
    for (int r = 0; r < d.model().rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < d.model().columnCount(); ++c)
            cells << d.model().cellText(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

template <typename T = QWidget>
T *child(const QWidget &w, const char *name)
{
    // findChild gives nullptr when no child of type T carries the object name.
    return w.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class TestLookup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DialogService::setDefaultCaption(kTitulo); }
    void opensOrderedWithDisplayRules_data();
    void opensOrderedWithDisplayRules();
    void fieldChoiceReordersAndShapesTheBox();
    void localizar_data();
    void localizar();
    void picksByEnterOrDoubleClick_data();
    void picksByEnterOrDoubleClick();
    void keys();
    void largeListsReadRowsAsNeeded();
    void requestLookup();
    void requestRefusals_data();
    void requestRefusals();
};

void TestLookup::opensOrderedWithDisplayRules_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("rows");

    // Materials open in description order, so ALCOOL with code 7 comes before the codes 120 and
    // 12.
    QTest::newRow("material") << "material" << "G.K - Pesquisar material do almoxarifado" << "mt_descricao"
                              << "Descrição"
                              << QStringList{"7|ALCOOL", "120|GASOLINA COMUM", "12|OLEO DIESEL"};
    // Shown by description; the type column maps '1', '2', '3' and '0' to Projeto, Atividade,
    // Veículo and '.', and the last column maps 'S' to SIM while 'N' and null both show NÃO.
    QTest::newRow("projeto") << "projeto" << "G.K - Localizar Projetos" << "pra_descr" << "Descrição"
                             << QStringList{"3|1|ADMINISTRACAO|ADM|.|LIA|NÃO", "2|3|EDUCACAO|SME|Atividade|JOSE|NÃO",
                                            "1|1|SAUDE|SMS|Projeto|ANA|SIM",
                                            "2|1|TRANSPORTE ESCOLAR|TE|Veículo|RUI|SIM"};
    // Only the exercise's departments; codes kept as bare digits are shown punctuated.
    QTest::newRow("setor") << "setor" << "G.K - Localizar Setor" << "st_nome" << "Descrição"
                           << QStringList{"01.01.01|GABINETE|GAB|PREFEITO", "01.02.03|GARAGEM|GAR|PAULO"};
    // The code 0 row is not among the inserts in suiteDatabase.
    QTest::newRow("fornecedor") << "fornecedor" << "G.K - Localizar Fornecedores" << "fo_nome" << "Nome"
                                << QStringList{"3|AUTO ELETRICA SOL|BETA", "2|Auto Pecas Bom Jesus|ALFA",
                                               "4|BORRACHARIA DO ZE|GAMA", "1|POSTO CENTRAL LTDA|ZETA",
                                               "0|SEM FORNECEDOR|SEM FORNECEDOR"};
    // In code order although the description is the field offered.
    QTest::newRow("tipo de documento") << "tipo" << "G.K - Localizar tipo de veículos" << "tvd_cod" << "Descrição"
                                       << QStringList{"0|NÃO INFORMADO", "1|CAMINHAO", "2|AUTOMOVEL"};
}

void TestLookup::opensOrderedWithDisplayRules()
{
    QFETCH(QString, lookup);
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    // The factory returns a new dialog; the unique_ptr owns and deletes it at the end of the test.
    std::unique_ptr<LookupDialog> d(factory(lookup)(*db));
    QTEST(d->windowTitle(), "caption");
    QTEST(d->ordem(), "ordem");
    QTEST(child<QComboBox>(*d, "t_campo")->currentText(), "field");
    QTEST(gridTexts(*d), "rows");
    QCOMPARE(child<QLabel>(*d, "lb_valor_pesq")->text(), QStringLiteral("Digite............"));
    QVERIFY(d->codigoCapturado().isEmpty());
    QVERIFY(dialogs.messages().isEmpty());
}

void TestLookup::fieldChoiceReordersAndShapesTheBox()
{
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    TF_Loc_Fornecedor f(*db);
    auto *campo = child<QComboBox>(f, "t_campo");
    auto *valor = child<QLineEdit>(f, "t_valor_pesq");
    valor->setText(QStringLiteral("XYZ"));
    campo->setCurrentIndex(campo->findText(QStringLiteral("Código")));
    QCOMPARE(child<QLabel>(f, "lb_valor_pesq")->text(), QStringLiteral("Digite o código do fornecedor"));
    QCOMPARE(valor->text(), QString());
    // The code field accepts at most six characters and orders the list by fo_cod.
    QCOMPARE(valor->maxLength(), 6);
    QCOMPARE(f.ordem(), QStringLiteral("fo_cod"));
    // In code order the rows run 0, 1, 2, 3, 4, so row 1 holds code 1.
    QCOMPARE(f.model().cellText(1, 0), QStringLiteral("1"));

    // The project code orders by project and sub-project and is typed through its mask.
    TF_Loc_Proj p(*db);
    auto *pc = child<QComboBox>(p, "t_campo");
    // Index 0 is the code field, which orders by two columns.
    pc->setCurrentIndex(0);
    QCOMPARE(p.ordem(), QStringLiteral("pra_proj,pra_sproj"));
    QCOMPARE(child<QLineEdit>(p, "t_valor_pesq")->inputMask(), QStringLiteral("99999.99999"));
    // Ordered by project then sub-project, the rows are 1|1, 2|1, 2|3, 3|1, so rows 1 and 2 are
    // the two sub-projects of project 2.
    QCOMPARE(gridTexts(p).value(1).section(u'|', 0, 1), QStringLiteral("2|1"));
    QCOMPARE(gridTexts(p).value(2).section(u'|', 0, 1), QStringLiteral("2|3"));

    // A title orders by its column and keeps the chosen field.
    emit f.grid()->horizontalHeader()->sectionClicked(2);
    QCOMPARE(f.ordem(), QStringLiteral("fo_fant"));
    QCOMPARE(campo->currentText(), QStringLiteral("Código"));
    QVERIFY(dialogs.messages().isEmpty());
}

void TestLookup::localizar_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("titleColumn"); // -1: keep the field's order
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("row"); // the returned values of the row the list lands on

    // AUTO P matches Auto Pecas whatever the case, code 2.
    QTest::newRow("name, any case") << "fornecedor" << "Nome" << -1 << "AUTO P" << "" << "2";
    // Both AUTO ELETRICA (3) and Auto Pecas (2) match; in name order code 3 comes first.
    QTest::newRow("first in the list's order") << "fornecedor" << "Nome" << -1 << "AUTO" << "" << "3";
    // Ordered by the fantasia title, ALFA (code 2) precedes BETA (code 3), so the first match
    // becomes code 2.
    QTest::newRow("first in a title's order") << "fornecedor" << "Nome" << 2 << "AUTO" << "" << "2";
    // A failed search leaves the list on its first row, code 3 in name order.
    QTest::newRow("name not there") << "fornecedor" << "Nome" << -1 << "XAVIER" << kNotFound << "3";
    // Code 12 matches only itself, not 120.
    QTest::newRow("code is equal, not a prefix") << "material" << "Código" << -1 << "12" << "" << "12";
    // Letters are refused; the list stays on its first row, code 7.
    QTest::newRow("code of letters") << "material" << "Código" << -1 << "ABC" << kInvalid << "7";
    // 1 is a prefix of 12 and 120 but equals no code.
    QTest::newRow("code not there") << "material" << "Código" << -1 << "1" << kNotFound << "7";
    // Title 2, the description column, orders the projects; the masked text 00002.00001 names
    // project 2, sub-project 1.
    QTest::newRow("project and sub-project") << "projeto" << "Código" << 2 << "00002.00001" << "" << "2|1";
    // With only the project typed, the first project 2 in description order is EDUCACAO,
    // sub-project 3.
    QTest::newRow("project alone") << "projeto" << "Código" << 2 << "2." << "" << "2|3";
    // An empty project code is invalid; in code order the first row is 1|1.
    QTest::newRow("project code empty") << "projeto" << "Código" << -1 << "" << kInvalid << "1|1";
    // Typed through the mask, 0101 finds the department stored as 010101, and the returned value
    // is that bare code rather than the punctuated grid text.
    QTest::newRow("department through its mask") << "setor" << "Código" << -1 << "0101" << "" << "010101";
    // 010204 exists only in 2025; the list stays on its first row, the stored 01.02.03.
    QTest::newRow("department of another year") << "setor" << "Código" << -1 << "010204" << kNotFound
                                                << "01.02.03";
}

void TestLookup::localizar()
{
    QFETCH(QString, lookup);
    QFETCH(QString, field);
    QFETCH(int, titleColumn);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    std::unique_ptr<LookupDialog> d(factory(lookup)(*db));
    showActive(*d);
    auto *campo = child<QComboBox>(*d, "t_campo");
    campo->setCurrentIndex(campo->findText(field));
    if (titleColumn >= 0)
        emit d->grid()->horizontalHeader()->sectionClicked(titleColumn);
    auto *valor = child<QLineEdit>(*d, "t_valor_pesq");
    valor->setFocus();
    // keyClicks types through the line edit, so its input mask and length limit apply as they
    // would for a user.
    QTest::keyClicks(valor, typed);
    child<QPushButton>(*d, "b_localizar")->click();

    // The descriptor's returned columns are read from the row the search landed on, as stored and
    // trimmed, and joined with '|'.
    const auto returns = d->descriptor().returns;
    QStringList values;
    for (const QString &c : returns)
        values << d->model().value(d->currentRow(), c).toString().trimmed();
    QTEST(values.join(u'|'), "row");
    if (message.isEmpty()) {
        QVERIFY(dialogs.messages().isEmpty());
        // A successful search empties the box; dots are removed first because a masked box keeps
        // its literal separators in text().
        QCOMPARE(valor->text().remove(u'.').trimmed(), QString());
        QCOMPARE(QApplication::focusWidget(), d->grid());
    } else {
        QCOMPARE(dialogs.texts(Kind::Information), QStringList{message});
        // These lookups raise their messages with an empty caption, unlike the request lookup.
        QCOMPARE(dialogs.lastMessage().caption, QString());
        // Only a not-found search is checked for returning focus to the search box; the invalid
        // case leaves focus unchecked.
        if (message == kNotFound)
            QCOMPARE(QApplication::focusWidget(), valor);
    }
}

void TestLookup::picksByEnterOrDoubleClick_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("values");
    // Row 2 in name order is BORRACHARIA DO ZE, code 4.
    QTest::newRow("enter") << "fornecedor" << 2 << "enter" << QStringList{"4"};
    // Row 1 in description order is GASOLINA COMUM, code 120.
    QTest::newRow("double click") << "material" << 1 << "double" << QStringList{"120"};
    // Row 1 is EDUCACAO, so both project 2 and sub-project 3 come back.
    QTest::newRow("project returns both") << "projeto" << 1 << "enter" << QStringList{"2", "3"};
    // Department codes come back as stored, without the dots the grid adds.
    QTest::newRow("department code as kept") << "setor" << 0 << "enter" << QStringList{"010101"};
    QTest::newRow("sair returns nothing") << "fornecedor" << 2 << "sair" << QStringList{};
    QTest::newRow("escape returns nothing") << "fornecedor" << 2 << "escape" << QStringList{};
}

void TestLookup::picksByEnterOrDoubleClick()
{
    QFETCH(QString, lookup);
    QFETCH(int, row);
    QFETCH(QString, how);
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    std::unique_ptr<LookupDialog> d(factory(lookup)(*db));
    showActive(*d);
    d->grid()->setFocus();
    d->grid()->setCurrentIndex(d->model().index(row, 1));
    if (how == QLatin1String("enter")) {
        QTest::keyClick(d->grid(), Qt::Key_Return);
    } else if (how == QLatin1String("double")) {
        const QRect cell = d->grid()->visualRect(d->model().index(row, 1));
        // A double click is the second press on the same cell.
        QTest::mouseClick(d->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (how == QLatin1String("sair")) {
        child<QPushButton>(*d, "b_sair")->click();
    } else {
        QTest::keyClick(d->grid(), Qt::Key_Escape);
    }
    QFETCH(QStringList, values);
    QVERIFY(!d->isVisible());
    // Accepted exactly when the row had values to return.
    QCOMPARE(d->result(), values.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(d->valoresCapturados(), values);
    // value(0) gives an empty string for an empty list, matching a dialog that captured nothing.
    QCOMPARE(d->codigoCapturado(), values.value(0));
    if (lookup == QLatin1String("projeto"))
        QCOMPARE(static_cast<TF_Loc_Proj *>(d.get())->subprojetoCapturado(), values.value(1));
}

void TestLookup::keys()
{
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    TF_Loc_Fornecedor f(*db);
    showActive(f);
    auto *campo = child<QComboBox>(f, "t_campo");
    QCOMPARE(QApplication::focusWidget(), campo);
    // Enter outside the list moves on and picks nothing.
    QTest::keyClick(campo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_valor_pesq"));
    // Key_Enter is the keypad key; it also moves on, here to the search button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("b_localizar"));
    QVERIFY(f.isVisible());
    QVERIFY(dialogs.messages().isEmpty());
    // F2 goes back to the field list from anywhere.
    f.grid()->setFocus();
    QTest::keyClick(f.grid(), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), campo);
    QVERIFY(f.valoresCapturados().isEmpty());
}

void TestLookup::largeListsReadRowsAsNeeded()
{
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    // The block adds codes 1000 to 3999, that is 3000 materials named PECA followed by the code.
    db->execute(QStringLiteral("execute block as declare i integer = 1000; begin "
                               "while (i < 4000) do begin "
                               "insert into material (mt_codigo, mt_descricao) values (:i, 'PECA ' || :i); "
                               "i = i + 1; end end"));
    // 3000 added rows plus the 3 materials from suiteDatabase.
    const int total = 3000 + 3;
    TF_Loc_Mat_Almox m(*db);
    showActive(m);
    // Opening reads one batch only, and more rows remain.
    QCOMPARE(m.model().rowCount(), LookupModel::kBatch);
    QVERIFY(m.model().canFetchMore());

    // Scrolling to the end of the list reads the next rows.
    m.grid()->verticalScrollBar()->setValue(m.grid()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(m.model().rowCount() > LookupModel::kBatch);
    QVERIFY(m.model().rowCount() < total);

    // Localizar finds a row far down the list.
    auto *campo = child<QComboBox>(m, "t_campo");
    campo->setCurrentIndex(0); // Código, ordered by code
    auto *valor = child<QLineEdit>(m, "t_valor_pesq");
    // 3999 is the highest code, so in code order it is the last row, index 3002.
    valor->setText(QStringLiteral("3999"));
    child<QPushButton>(m, "b_localizar")->click();
    QVERIFY(dialogs.messages().isEmpty());
    QCOMPARE(m.currentRow(), total - 1);
    QCOMPARE(m.model().value(m.currentRow(), QStringLiteral("mt_codigo")).toInt(), 3999);
    QVERIFY(!m.model().canFetchMore());

    // A value found nowhere reads the list to its end and says so.
    campo->setCurrentIndex(1);
    // Every description is PECA plus a number from 1000 to 3999, so none starts with PECA 9.
    valor->setText(QStringLiteral("PECA 9"));
    child<QPushButton>(m, "b_localizar")->click();
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{kNotFound});
    // The failed search has read every row, 3003 of them.
    QCOMPARE(m.model().rowCount(), total);
}

void TestLookup::requestLookup()
{
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    TF_Loc_SE se(*db);
    showActive(se);
    QCOMPARE(se.windowTitle(), QStringLiteral("G.K - Localizar Solicitação de materiais"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("t_ano"));
    auto *ano = child<QLineEdit>(se, "t_ano");
    auto *nro = child<QLineEdit>(se, "t_nro");
    QTest::keyClicks(ano, QStringLiteral("2026x"));
    // The year box drops the typed x.
    QCOMPARE(ano->text(), QStringLiteral("2026"));

    // Nothing under this number.
    nro->setText(QStringLiteral("99"));
    child<QPushButton>(se, "b_localizar")->click();
    // No item of 2026 request 99 exists.
    QCOMPARE(dialogs.texts(Kind::Information),
             QStringList{QStringLiteral("Nenhuma solicitação encontrada com estas informações.")});
    // Unlike the other lookups, these messages carry the default caption.
    QCOMPARE(dialogs.lastMessage().caption, kTitulo);
    QCOMPARE(QApplication::focusWidget(), nro);
    dialogs.clearMessages();

    nro->setText(QStringLiteral("15"));
    child<QPushButton>(se, "b_localizar")->click();
    QVERIFY(dialogs.messages().isEmpty());
    QCOMPARE(QApplication::focusWidget(), se.grid());
    // Request 15 has items 1 and 2, listed by item; quantities show two decimals with dot
    // thousands and comma decimals, so 1234.5 reads 1.234,50.
    QCOMPARE(gridTexts(se), (QStringList{"1|120|GASOLINA COMUM|40,00", "2|12|OLEO DIESEL|1.234,50"}));
    // A title orders the same request by its column.
    emit se.grid()->horizontalHeader()->sectionClicked(3);
    QCOMPARE(gridTexts(se).first(), QStringLiteral("1|120|GASOLINA COMUM|40,00"));
    // Column 2 orders by description: GASOLINA before OLEO, item 1 again.
    emit se.grid()->horizontalHeader()->sectionClicked(2);
    QCOMPARE(gridTexts(se).first(), QStringLiteral("1|120|GASOLINA COMUM|40,00"));
    // Column 1 orders by material code: 12 before 120, so item 2 now leads.
    emit se.grid()->horizontalHeader()->sectionClicked(1);
    QCOMPARE(gridTexts(se).first(), QStringLiteral("2|12|OLEO DIESEL|1.234,50"));

    se.grid()->setFocus();
    se.grid()->setCurrentIndex(se.model().index(0, 0));
    QTest::keyClick(se.grid(), Qt::Key_Return);
    QCOMPARE(se.result(), int(QDialog::Accepted));
    const auto item = se.itemCapturado();
    QVERIFY(item.has_value());
    QCOMPARE(item->ano, 2026);
    QCOMPARE(item->numero, 15);
    QCOMPARE(item->item, 2);
    QCOMPARE(item->material, 12);
    // The quantity is a Decimal, so the stored 1234.5 equals the parsed 1234.50.
    QCOMPARE(item->quantidade, Decimal::parse(u"1234.50").value());
}

void TestLookup::requestRefusals_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no year") << "" << "15" << "Ano deve ser informado." << "t_ano";
    // A year of three digits is refused as well as an empty one.
    QTest::newRow("three digits") << "202" << "15" << "Ano deve ser quatro digitos." << "t_ano";
    QTest::newRow("no number") << "2026" << "" << "Número deve ser informado." << "t_nro";
}

void TestLookup::requestRefusals()
{
    QFETCH(QString, ano);
    QFETCH(QString, nro);
    ScriptedDialogService dialogs;
    auto db = suiteDatabase();
    TF_Loc_SE se(*db);
    showActive(se);
    // setText fills the boxes directly; the refusals come from the search button, not from typing.
    child<QLineEdit>(se, "t_ano")->setText(ano);
    child<QLineEdit>(se, "t_nro")->setText(nro);
    child<QPushButton>(se, "b_localizar")->click();
    QFETCH(QString, message);
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(dialogs.lastMessage().caption, kTitulo);
    QTEST(QApplication::focusWidget()->objectName(), "focus");
    QCOMPARE(se.model().rowCount(), 0);
    // Closing without a pick hands nothing back.
    child<QPushButton>(se, "b_sair")->click();
    QVERIFY(!se.itemCapturado().has_value());
}

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
