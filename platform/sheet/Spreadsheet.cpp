/*
 * Writes report sheets as an XLSX workbook through libxlsxwriter, or as semicolon-separated CSV
 * text. Both paths render a cell's text through cellText. The workbook path also writes each cell
 * with its native type and a format from Formats, which keeps one shared format per kind, number
 * of places and boldness, and it uses the text lengths only to size columns. The workbook is built
 * in a side file and renamed over the target only once every step has succeeded.
 */
#include "platform/sheet/Spreadsheet.h"

#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace zedera::sheet {

Cell Cell::date(const QDate &d, bool bold)
{
    // The bold flag is kept, so an empty date in a bold row still gets a bold blank cell.
    if (!d.isValid())
        return {std::monostate{}, 2, bold};
    return {d, 2, bold};
}

QString sheetName(const QString &wanted)
{
    QString name = wanted;
    for (QChar &c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'-';
    }
    // Cut to 31 characters only after trimming, so leading blanks do not use up the limit; a name
    // left empty becomes "Planilha".
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Planilha") : name;
}

namespace {

QString cellText(const Cell &cell)
{
    struct Visitor {
        int places;
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString &t) const { return t; }
        QString operator()(qint64 n) const { return QString::number(n); }
        // Places are clamped to 0..4 here and in Formats alike, so the CSV text and the workbook's
        // number format show the same decimals.
        QString operator()(Decimal d) const { return d.toString(std::clamp(places, 0, 4)).replace(u'.', u','); }
        QString operator()(const QDate &d) const { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    };
    return std::visit(Visitor{cell.places}, cell.value);
}

QString quoted(const QString &text)
{
    // Text without ';', '"' or a line break goes out bare; otherwise quotes are doubled and the
    // whole text is wrapped, so a"b;c becomes "a""b;c".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString q = text;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The formats of one workbook, made once per kind of cell (libxlsxwriter keeps them until close).
class Formats {
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    lxw_format *of(const Cell &cell)
    {
        int kind = 0; // 0 text/empty, 1 whole, 2 decimal, 3 date
        if (std::holds_alternative<qint64>(cell.value))
            kind = 1;
        else if (std::holds_alternative<Decimal>(cell.value))
            kind = 2;
        else if (std::holds_alternative<QDate>(cell.value))
            kind = 3;
        const int places = kind == 2 ? std::clamp(cell.places, 0, 4) : 0;
        // A bold decimal with 3 places has key 2*100 + 3*10 + 1 = 231; places stay 0 for other
        // kinds, so two different combinations never share a key.
        const int key = kind * 100 + places * 10 + (cell.bold ? 1 : 0);
        auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        lxw_format *f = workbook_add_format(m_book);
        if (cell.bold)
            format_set_bold(f);
        if (kind == 1)
            format_set_num_format(f, "0");
        else if (kind == 2)
            format_set_num_format(f, places == 0 ? "#,##0" : ("#,##0." + std::string(size_t(places), '0')).c_str());
        else if (kind == 3)
            format_set_num_format(f, "dd/mm/yyyy");
        m_formats.emplace(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    std::map<int, lxw_format *> m_formats;
};

lxw_error writeCell(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const Cell &cell, lxw_format *format)
{
    if (const auto *t = std::get_if<QString>(&cell.value))
        return worksheet_write_string(ws, r, c, t->toUtf8().constData(), format);
    if (const auto *n = std::get_if<qint64>(&cell.value))
        return worksheet_write_number(ws, r, c, double(*n), format);
    if (const auto *d = std::get_if<Decimal>(&cell.value)) {
        // A workbook stores every number as a double: the decimal goes in through its exact text,
        // which a double holds to fifteen significant digits, far beyond any amount we print.
        return worksheet_write_number(ws, r, c, d->toString().toDouble(), format);
    }
    if (const auto *date = std::get_if<QDate>(&cell.value)) {
        lxw_datetime dt{};
        dt.year = date->year();
        dt.month = date->month();
        dt.day = date->day();
        return worksheet_write_datetime(ws, r, c, &dt, format);
    }
    // An empty cell is written only when bold, as a blank that carries the format; otherwise
    // nothing is written and the cell stays absent.
    return cell.bold ? worksheet_write_blank(ws, r, c, format) : LXW_NO_ERROR;
}

QString failure(const QString &path, lxw_error error)
{
    return QStringLiteral("Não foi possível gravar a planilha \"%1\": %2.")
        .arg(path, QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

QString writeXlsx(const QString &path, const QList<Sheet> &sheets)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    // Written beside the target and moved over it only when whole, so a failure never leaves half a
    // workbook (nor destroys the one that was there).
    const QString partial = path + QStringLiteral(".parcial");
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(partial).constData(), &options);
    if (!book)
        return failure(path, LXW_ERROR_CREATING_XLSX_FILE);
    Formats formats(book);
    lxw_error error = LXW_NO_ERROR;
    QStringList usedNames;
    for (const Sheet &sheet : sheets) {
        QString name = sheetName(sheet.name);
        // Duplicate names are compared without case. The base name is cut to 27 characters so "
        // (n)" still fits in 31; a second "Vendas" becomes "Vendas (2)".
        for (int n = 2; usedNames.contains(name, Qt::CaseInsensitive); ++n)
            name = sheetName(sheet.name.left(27)) + QStringLiteral(" (%1)").arg(n);
        usedNames << name;
        lxw_worksheet *ws = workbook_add_worksheet(book, name.toUtf8().constData());
        if (!ws) {
            error = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
            break;
        }
        QList<int> widths;
        for (qsizetype r = 0; r < sheet.rows.size() && error == LXW_NO_ERROR; ++r) {
            const Row &row = sheet.rows.at(r);
            for (qsizetype c = 0; c < row.size(); ++c) {
                error = writeCell(ws, lxw_row_t(r), lxw_col_t(c), row.at(c), formats.of(row.at(c)));
                if (error != LXW_NO_ERROR)
                    break;
                if (widths.size() <= c)
                    widths.resize(c + 1, 0);
                widths[c] = std::max(widths.at(c), int(cellText(row.at(c)).size()));
            }
        }
        // Columns as wide as their longest value, within reason, so nothing opens cut.
        for (qsizetype c = 0; c < widths.size() && error == LXW_NO_ERROR; ++c)
            error = worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(widths.at(c) + 2, 6, 60), nullptr);
        if (error != LXW_NO_ERROR)
            break;
    }
    // An empty list of sheets still gets one worksheet, with the library's default name.
    if (sheets.isEmpty() && error == LXW_NO_ERROR && !workbook_add_worksheet(book, nullptr))
        error = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    const lxw_error closed = workbook_close(book); // frees the workbook in every case
    // The first error wins; an error from closing is reported only when everything before it
    // succeeded.
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(partial);
        return failure(path, error);
    }
    // The old file is removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return QStringLiteral("Não foi possível gravar a planilha \"%1\".").arg(path);
    }
    return {};
}

QString csvText(const Sheet &sheet)
{
    QString out;
    for (const Row &row : sheet.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const Cell &cell : row)
            cells << quoted(cellText(cell));
        // Every row, the last one included, ends in CR LF.
        out += cells.join(u';') + QStringLiteral("\r\n");
    }
    return out;
}

QString writeCsv(const QString &path, const Sheet &sheet)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, file.errorString());
    file.write("\xEF\xBB\xBF");
    file.write(csvText(sheet).toUtf8());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    if (!file.commit())
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, file.errorString());
    return {};
}

} // namespace zedera::sheet
