#pragma once

// The maintenance tests' database: two vehicles, a cause, a supplier, warehouse materials with
// their price history and one material request served by a purchase order.
#include "fleet/testsupport/VehicleTestKit.h"

#include "registry/testsupport/RegistryTestKit.h"

#include "platform/db/Decimal.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace zedera::movements::testing {

using registry::testing::RegistryFixture;

inline void seedManut(RegistryFixture &f)
{
    fleet::testing::seed(f);
    fleet::testing::addVehicle(f, 1, QStringLiteral("A-100"));
    fleet::testing::addVehicle(f, 2, QStringLiteral("B-200"), {{QStringLiteral("ve_motorista_padrao"), 2}});
    f.exec(QStringLiteral("insert into vkl_causa_manut values(3, 'FREIO GASTO')"));
    f.exec(QStringLiteral("insert into fornecedores values(7, 'OFICINA CENTRAL', 'CENTRAL')"));
    // 10: entry prices of 2025 and 2026; 11: nothing in stock, no price; 12: a stock value but no
    // stock; 13: a negative stock; 14: only an entry older than the year before; 15: average price.
    f.exec(QStringLiteral("insert into material values(10, 'OLEO 15W40', 300, 20)"));
    f.exec(QStringLiteral("insert into material values(11, 'PASTILHA DE FREIO', 0, 0)"));
    f.exec(QStringLiteral("insert into material values(12, 'FILTRO DE AR', 100, 0)"));
    f.exec(QStringLiteral("insert into material values(13, 'CORREIA DENTADA', 50, -5)"));
    f.exec(QStringLiteral("insert into material values(14, 'LAMPADA H4', 90, 30)"));
    f.exec(QStringLiteral("insert into material values(15, 'GRAXA', 100, 3)"));
    f.exec(QStringLiteral("insert into movimento_materiais values(2025, 1, 10, '2025-05-01', 'E', 'E', 10, 12.5)"));
    f.exec(QStringLiteral("insert into movimento_materiais values(2026, 2, 10, '2026-02-01', 'E', 'E', 10, 14.25)"));
    // An issue and an entry of another origin never set the price.
    f.exec(QStringLiteral("insert into movimento_materiais values(2026, 3, 10, '2026-03-01', 'S', 'E', 1, 99)"));
    f.exec(QStringLiteral("insert into movimento_materiais values(2026, 4, 10, '2026-03-02', 'E', 'D', 1, 98)"));
    f.exec(QStringLiteral("insert into movimento_materiais values(2024, 5, 14, '2024-06-01', 'E', 'E', 5, 7)"));
    f.exec(QStringLiteral("insert into itens_solicitacao_entrada values(2026, 45, 2, 11, 4)"));
    f.exec(QStringLiteral("insert into itens_pedido_empenho values(2026, 9, 1, 2026, 45, 2, 4, 13.1)"));
}

// An entry of vehicle 1 written straight into its table (total 0; the items make it).
inline void addEntry(RegistryFixture &f, int seq, const QString &especif = {})
{
    Query q(*f.cad, QStringLiteral("insert into vkl_manut_veic values(2026, :seq, 1, 1, '2026-03-10', '08:00', "
                                   "'2026-03-11', '10:30', 26.30, 15320, 'C', 'E', 3, 7, 'JOSE ALMEIDA', 'S', "
                                   "'NF 1234', :especif, 'TROCAR NA PROXIMA', 0)"));
    q.bind(QStringLiteral(":seq"), seq).bind(QStringLiteral(":especif"), especif).exec();
}

inline void addItem(RegistryFixture &f, int seq, int item, int material, const QString &quant, const QString &valor,
                    int seAno = 0, int seNro = 0, int seItem = 0)
{
    Query q(*f.cad, QStringLiteral("insert into vkl_itens_manut_veic values(2026, :seq, 1, :item, :mat, :quant, "
                                   ":valor, :se_ano, :se_nro, :se_item)"));
    q.bind(QStringLiteral(":seq"), seq)
        .bind(QStringLiteral(":item"), item)
        .bind(QStringLiteral(":mat"), material)
        .bind(QStringLiteral(":quant"), *Decimal::parse(quant))
        .bind(QStringLiteral(":valor"), *Decimal::parse(valor))
        .bind(QStringLiteral(":se_ano"), seAno)
        .bind(QStringLiteral(":se_nro"), seNro)
        .bind(QStringLiteral(":se_item"), seItem)
        .exec();
}

inline QString total(const RegistryFixture &f, int seq)
{
    return f.column(QStringLiteral("select cast(mtv_vr_total as varchar(30)) from vkl_manut_veic where mtv_ano = 2026 and mtv_veic = 1 "
                                   "and mtv_seq = %1")
                        .arg(seq))
        .value(0);
}

// Compares printed pages with movements/tests/expected/<name>.txt (pages ended by a form feed
// line), naming the first page and row that differ. With ZEDERA_WRITE_EXPECTED=1 it writes the file
// instead, to be read and checked before it is kept.
inline void compareWithExpected(const QList<QStringList> &pages, const QString &name)
{
    const QString path = qEnvironmentVariable("ZEDERA_SOURCE_DIR") + QStringLiteral("/movements/tests/expected/")
                         + name + QStringLiteral(".txt");
    QString text;
    for (const QStringList &page : pages)
        text += page.join(u'\n') + QStringLiteral("\n\f\n");
    QFile file(path);
    if (qEnvironmentVariableIntValue("ZEDERA_WRITE_EXPECTED") == 1) {
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write(text.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("expected page missing: ") + path));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n\f\n"));
    const QStringList actual = text.split(QStringLiteral("\n\f\n"));
    QCOMPARE(actual.size(), expected.size());
    for (int p = 0; p < actual.size(); ++p) {
        const QStringList a = actual.at(p).split(u'\n');
        const QStringList e = expected.at(p).split(u'\n');
        for (int r = 0; r < std::max(a.size(), e.size()); ++r)
            QVERIFY2(a.value(r) == e.value(r),
                     qPrintable(QStringLiteral("page %1 row %2:\n got  [%3]\n want [%4]")
                                    .arg(p + 1)
                                    .arg(r + 1)
                                    .arg(a.value(r), e.value(r))));
    }
}

} // namespace zedera::movements::testing
