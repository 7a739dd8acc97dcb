// Lays out the analytic fuelling report of 1,000 fuellings (50 vehicles) on the banded engine and
// writes it to PDF; the baseline prints the same rows (group line, fuellings, vehicle totals,
// general totals) on the text printer and writes its PDF. Prints pages per second for both.
#include "platform/bands/BandOutput.h"
#include "platform/bands/BandReport.h"
#include "platform/db/Decimal.h"
#include "platform/format/Format.h"
#include "platform/textprint/TextPrinter.h"
#include "reports/abastecimento/LayoutsAbastecimento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace zedera;

namespace {

// With 50 vehicles this gives 20 fuellings per vehicle.
constexpr int kRows = 1000;
constexpr int kVehicles = 50;
constexpr const char *kMeasure = "banded_pdf";

struct Fuelling {
    QString nro, modelo, combustivel;
    QDate data;
    Decimal qtde, valor;
};

QList<Fuelling> fuellings()
{
    QList<Fuelling> rows;
    for (int i = 0; i < kRows; ++i) {
        // v = i * 50 / 1000, so i = 0..19 gives 0, i = 20 gives 1, and i = 999 gives 49. Rows come
        // out grouped by vehicle, which text() relies on to find its group breaks.
        const int v = i * kVehicles / kRows;
        // nro runs from "100" to "149". Every third row (i % 3 == 0) is gasoline, and the dates
        // cycle through March 1 to 28.
        rows << Fuelling{QStringLiteral("%1").arg(100 + v), QStringLiteral("CAMINHAO MODELO %1").arg(v),
                         i % 3 ? QStringLiteral("DIESEL S10") : QStringLiteral("GASOLINA COMUM"),
                         QDate(2026, 3, 1).addDays(i % 28), Decimal::fromUnits(250000 + i * 37),
                         Decimal::fromUnits(1500000 + i * 113)};
    }
    return rows;
}

bands::DataSet dataSet(const QList<Fuelling> &rows)
{
    bands::DataSet d;
    // The column names follow the same order as the values pushed into each row below.
    d.columns = {QStringLiteral("VE_NRO"), QStringLiteral("VE_MODELO"), QStringLiteral("MA_DATA"),
                 QStringLiteral("TC_DESCR"), QStringLiteral("MA_QTDE"), QStringLiteral("MA_VALOR")};
    for (const Fuelling &f : rows)
        d.rows << QVariantList{f.nro, f.modelo, f.data, f.combustivel, QVariant::fromValue(f.qtde),
                               QVariant::fromValue(f.valor)};
    return d;
}

// Times the layout and the PDF write together. It returns -1 when the PDF cannot be written, and
// sets *pages only on success.
double banded(const QList<Fuelling> &rows, const QString &path, int *pages)
{
    QElapsedTimer timer;
    timer.start();
    const bands::Variables v{{QStringLiteral("vFrxRelatorioTitulo"), QStringLiteral("'Movimento de Abastecimentos'")},
                             {QStringLiteral("vFrxPeriodo"), QStringLiteral("'01/03/2026 à 31/03/2026'")},
                             {QStringLiteral("PR_EMPRESA"), QStringLiteral("'PREFEITURA MUNICIPAL DE ZUQ'")}};
    const bands::PageModel model = bands::layoutReport(reports::frxImprAnalitico(), dataSet(rows), v);
    if (!bands::writePdf(model, path))
        return -1;
    *pages = model.pageCount();
    return timer.nsecsElapsed() / 1e9;
}

double text(const QList<Fuelling> &rows, const QString &path, int *pages)
{
    QElapsedTimer timer;
    timer.start();
    PrintSetup setup;
    setup.destination = PrintSetup::Destination::Pdf;
    setup.target = path;
    setup.preview = false;
    TextPrinter printer;
    printer.setDefaultSetup(setup);
    printer.Abrir();
    int linha = 1;
    // Starts a new page when the current line plus the lines needed would pass 62, then hands out
    // one line. For example, at linha 61 a group header asking for 3 lines (61 + 3 = 64 > 62)
    // moves to a new page. That keeps the header together with its column line and first fuelling.
    const auto line = [&](int needed) {
        if (linha + needed > 62) {
            printer.NovaPagina();
            linha = 1;
        }
        return linha++;
    };
    // qtde and valor hold one vehicle's totals and are cleared at each vehicle break; totalQtde
    // and totalValor run across all rows.
    Decimal qtde, valor, totalQtde, totalValor;
    const QString mask = QStringLiteral(",0.00");
    for (int i = 0; i < rows.size(); ++i) {
        const Fuelling &f = rows.at(i);
        // A new vehicle starts at the first row or wherever nro differs from the previous row.
        if (i == 0 || rows.at(i - 1).nro != f.nro) {
            printer.ImpF(line(3), 1, f.nro + QStringLiteral("   -  ") + f.modelo, textstyle::Bold);
            printer.ImpF(line(2), 5, QStringLiteral("Data abastec.  Combustível                 Quantidade       Valor"),
                         textstyle::Bold);
        }
        const int r = line(1);
        printer.Imp(r, 5, formatDate(f.data));
        printer.Imp(r, 20, f.combustivel);
        printer.ImpVal(r, 55, mask, f.qtde);
        printer.ImpVal(r, 70, mask, f.valor);
        qtde += f.qtde, valor += f.valor, totalQtde += f.qtde, totalValor += f.valor;
        // The vehicle's totals print at the last row or just before nro changes.
        if (i + 1 == rows.size() || rows.at(i + 1).nro != f.nro) {
            const int t = line(1);
            printer.ImpD(t, 40, QStringLiteral("Totais do veículo:"), textstyle::Bold);
            printer.ImpVal(t, 55, mask, qtde, textstyle::Bold);
            printer.ImpVal(t, 70, mask, valor, textstyle::Bold);
            qtde = valor = Decimal();
        }
    }
    // The general totals follow the last vehicle's totals.
    const int t = line(1);
    printer.ImpD(t, 40, QStringLiteral("Totais Gerais:"), textstyle::Bold);
    printer.ImpVal(t, 55, mask, totalQtde, textstyle::Bold);
    printer.ImpVal(t, 70, mask, totalValor, textstyle::Bold);
    *pages = printer.document().pageCount();
    printer.Fechar();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before QApplication is built, so listing the measure starts no GUI.
    if (argc == 2 && std::strcmp(argv[1], "--measures") == 0) {
        std::printf("%s\n", kMeasure);
        return 0;
    }
    QApplication app(argc, argv);
    // The temporary directory and both PDFs are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString bandPath = dir.filePath(QStringLiteral("banded.pdf"));
    const QString textPath = dir.filePath(QStringLiteral("text.pdf"));
    const QList<Fuelling> rows = fuellings();

    // Best of a few runs each, the baseline first so neither profits from the other's warm-up.
    double textSeconds = 1e9, bandSeconds = 1e9;
    int textPages = 0, bandPages = 0;
    // The best of three runs is kept; each run lays out the same rows, so textPages is the same
    // every time.
    for (int i = 0; i < 3; ++i)
        textSeconds = std::min(textSeconds, text(rows, textPath, &textPages));
    for (int i = 0; i < 3; ++i) {
        const double s = banded(rows, bandPath, &bandPages);
        // A negative time means the PDF write failed, and the program stops.
        if (s < 0) {
            std::fprintf(stderr, "%s: the PDF could not be written\n", kMeasure);
            return 1;
        }
        bandSeconds = std::min(bandSeconds, s);
    }
    // An empty file or zero pages on either side would make the comparison meaningless.
    if (QFileInfo(bandPath).size() == 0 || QFileInfo(textPath).size() == 0 || bandPages == 0 || textPages == 0) {
        std::fprintf(stderr, "%s: no output written\n", kMeasure);
        return 1;
    }
    // Both sides are expressed in pages per second, so a ratio above 1 means the banded engine was
    // faster.
    const double value = bandPages / bandSeconds;
    const double baseline = textPages / textSeconds;
    std::printf("{\"bench\": \"%s\", \"value\": %.2f, \"baseline\": %.2f, "
                "\"ratio\": %.5f, \"unit\": \"pages/s\"}\n",
                kMeasure, value, baseline, value / baseline);
    // Only the JSON line goes to stdout; the detail, including file sizes, goes to stderr.
    std::fprintf(stderr, "%s: %d rows; banded %d pages in %.3f s (%lld bytes), text printer %d pages in %.3f s (%lld bytes)\n",
                 kMeasure, kRows, bandPages, bandSeconds, QFileInfo(bandPath).size(), textPages, textSeconds,
                 QFileInfo(textPath).size());
    return 0;
}
