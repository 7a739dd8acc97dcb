// Every window's descriptor against a database made from our schema: the columns its grid,
// searches, filter rows, printed layout and fields name are ones its list returns, its statements
// prepare, and each parameter has something to answer it. A misspelt name is found here, before a
// clerk's save would store NULL in its place.
#include "fleet/Descriptors.h"
#include "registry/cadastros/Descriptors.h"
#include "registry/cadastros/TF_Cad_Motorista.h"
#include "registry/framework/DescriptorCheck.h"
#include "registry/framework/RegistryEditPanel.h"
#include "registry/testsupport/RegistryTestKit.h"

#include "platform/testsupport/ScriptedDialogService.h"

#include <QLineEdit>
#include <QtTest>

using namespace zedera;
using namespace zedera::registry;
using namespace zedera::registry::testing;
using zedera::testing::ScriptedDialogService;
using Kind = ScriptedDialogService::Kind;

namespace {

// Every descriptor of every layer of windows.
QList<RegistryDescriptor> allDescriptors()
{
    return registry::descriptors() + fleet::descriptors();
}

using Breakage = std::function<void(RegistryDescriptor &)>;

} // namespace

class TestDescriptors : public QObject {
    Q_OBJECT
private slots:
    void everyDescriptorIsSound_data();
    void everyDescriptorIsSound();
    void brokenDescriptorIsFound_data();
    void brokenDescriptorIsFound();
    void unansweredParameterStopsTheSave();
    void impossibleDateOrTimeIsRefused_data();
    void impossibleDateOrTimeIsRefused();
};

void TestDescriptors::everyDescriptorIsSound_data()
{
    QTest::addColumn<RegistryDescriptor>("descriptor");
    for (const RegistryDescriptor &d : allDescriptors())
        QTest::newRow(qPrintable(d.className)) << d;
}

void TestDescriptors::everyDescriptorIsSound()
{
    QFETCH(RegistryDescriptor, descriptor);
    RegistryFixture f;
    QCOMPARE(descriptorProblems(descriptor, *f.cad), QStringList{});
}

void TestDescriptors::brokenDescriptorIsFound_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("found");
    QTest::newRow("grid column") << Breakage([](RegistryDescriptor &d) { d.columns[1].field = u"mo_nomee"_qs; })
                                 << u"the grid column \"Nome\" names the column \"mo_nomee\""_qs;
    QTest::newRow("search order") << Breakage([](RegistryDescriptor &d) { d.searchItems[2].orderBy = u"mo_apelid"_qs; })
                                  << u"the search item \"Apelido\" names the column \"mo_apelid\""_qs;
    QTest::newRow("filter row") << Breakage([](RegistryDescriptor &d) { d.filterFields[3].campo = u" mo_situacao "_qs; })
                                << u"names the column \"mo_situacao\""_qs;
    QTest::newRow("printed column") << Breakage([](RegistryDescriptor &d) { d.print.cells[3].field = u"situa"_qs; })
                                    << u"the printed column at 68 names the column \"situa\""_qs;
    QTest::newRow("field column") << Breakage([](RegistryDescriptor &d) { d.fields[0].column = u"nome"_qs; })
                                  << u"the field t_nome_cad names the column \"nome\""_qs;
    // The fault that used to store NULL: the field binds a name the insert does not use.
    QTest::newRow("field parameter") << Breakage([](RegistryDescriptor &d) { d.fields[1].param = u":p_apelidos"_qs; })
                                     << u"the insert names the parameter :p_apelido, which nothing gives a value"_qs;
    QTest::newRow("statement parameter")
        << Breakage([](RegistryDescriptor &d) { d.writes.update.replace(u":p_situa"_qs, u":p_sitau"_qs); })
        << u"the update names the parameter :p_sitau"_qs;
    QTest::newRow("guard statement")
        << Breakage([](RegistryDescriptor &d) { d.guards[4].sql.replace(u"mu_motorista"_qs, u"mu_motoristas"_qs); })
        << u"does not prepare"_qs;
    QTest::newRow("unique rule field")
        << Breakage([](RegistryDescriptor &d) { d.uniqueRules[0].field = u"t_nome"_qs; })
        << u"the unique rule reads the field t_nome, which is not one"_qs;
}

void TestDescriptors::brokenDescriptorIsFound()
{
    QFETCH(Breakage, breakage);
    QFETCH(QString, found);
    RegistryFixture f;
    RegistryDescriptor d = TF_Cad_Motorista::describe();
    QCOMPARE(descriptorProblems(d, *f.cad), QStringList{});
    breakage(d);
    const QStringList problems = descriptorProblems(d, *f.cad);
    QVERIFY2(!problems.filter(found).isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestDescriptors::unansweredParameterStopsTheSave()
{
    RegistryFixture f;
    ScriptedDialogService dialogs;
    RegistryDescriptor d = TF_Cad_Motorista::describe();
    d.fields[1].param = u":p_apelidos"_qs;
    RegistryWindow w(d, f.env, RegistryWindow::Opener::Menu);
    showActive(w);
    press(w, Qt::Key_F3);
    typeInto(w, u"t_nome_cad"_qs, u"ANA"_qs);
    typeInto(w, u"t_apelido_cad"_qs, u"ANINHA"_qs);
    dialogs.expectQuestion(u"Confirma a inclusão do novo registro."_qs, true);
    dialogs.expectError(u"O parâmetro :p_apelido do comando não recebeu valor."_qs);
    click(w, u"b_gravar_cad"_qs);
    QCOMPARE(dialogs.pendingErrors(), 0);
    QCOMPARE(f.count(u"select count(*) from vkl_motoristas where mo_cod > 0"_qs), 0);
    QCOMPARE(w.modo(), QChar(u'I'));
}

void TestDescriptors::impossibleDateOrTimeIsRefused_data()
{
    QTest::addColumn<RegistryDescriptor>("descriptor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    // What the clerk types (the mask puts the separators in), impossible or left half way.
    const QList<std::pair<const char *, QString>> dates{
        {"no such day", u"32132020"_qs}, {"31 February", u"31022026"_qs}, {"year half typed", u"1203202"_qs}};
    const QList<std::pair<const char *, QString>> times{{"hour 25", u"2500"_qs}, {"minutes not typed", u"12"_qs}};
    int fields = 0;
    for (const RegistryDescriptor &d : allDescriptors())
        for (const FieldSpec &f : d.fields) {
            if (f.kind != FieldKind::Date && f.kind != FieldKind::Time)
                continue;
            ++fields;
            const bool date = f.kind == FieldKind::Date;
            for (const auto &[name, keys] : date ? dates : times)
                QTest::addRow("%s %s, %s", qPrintable(d.className), qPrintable(f.name), name)
                    << d << f.name << keys << (date ? u"Data incorreta."_qs : u"Hora incorreta."_qs);
        }
    QVERIFY(fields >= 9); // the vehicle, its documentation, licensing, fines and insurance
}

// Every date and time field of every window, through its field kind: a day or time typed but
// impossible is refused as the clerk moves on and again when the record is saved, with the focus
// back on it; never taken as no date at all.
void TestDescriptors::impossibleDateOrTimeIsRefused()
{
    QFETCH(RegistryDescriptor, descriptor);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    RegistryFixture f;
    ScriptedDialogService dialogs;
    RegistryEditPanel panel(descriptor, f.env);
    showActive(panel);
    auto *edit = qobject_cast<QLineEdit *>(panel.field(field));
    QVERIFY(edit);
    panel.showPageOf(edit);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    // On to another field of the record beside it, as Tab or a click would take the clerk.
    QWidget *next = nullptr;
    for (const FieldSpec &other : descriptor.fields) {
        auto *w = qobject_cast<QLineEdit *>(panel.field(other.name));
        if (w && w != edit && w->isVisible() && w->focusPolicy() != Qt::NoFocus && !w->isReadOnly()
            && other.kind != FieldKind::Lookup) {
            next = w;
            break;
        }
    }
    QVERIFY(next);
    next->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialogs.texts(Kind::Information), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(!panel.checkFields());
    QCOMPARE(dialogs.texts(Kind::Information), (QStringList{message, message}));
    QCOMPARE(QApplication::focusWidget(), edit);
}

QTEST_MAIN(TestDescriptors)
#include "tst_descriptors.moc"
