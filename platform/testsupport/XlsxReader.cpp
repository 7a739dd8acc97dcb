/*
 * Reads one worksheet of an .xlsx file back as text by running the external `unzip` tool to
 * extract single XML parts, which QXmlStreamReader then parses. The workbook part supplies the
 * sheet name, the shared-strings part supplies the string table, and the styles part gives a bold
 * flag per style index. The sheet's own part is read last to fill the row and bold grids. Failing
 * to read the workbook or the sheet sets `error` and ends the read; missing shared strings or
 * styles only leave their tables empty.
 */
#include "platform/testsupport/XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace zedera::testing {

namespace {

QByteArray member(const QString &path, const QString &name, QString *error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    // A failed start (for example no `unzip` on the PATH), a 30-second timeout, a crash and a
    // nonzero exit all count as failure.
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        *error = QStringLiteral("unzip could not read %1 from %2: %3")
                     .arg(name, path, QString::fromLocal8Bit(unzip.readAllStandardError()) + unzip.errorString());
        return {};
    }
    return unzip.readAllStandardOutput();
}

// "BC12" -> column 54 (0-based: 54), row 11 (0-based).
bool cellPlace(QStringView ref, int *row, int *column)
{
    // Letters are read as base 26 with A = 1: "BC" gives 2 × 26 + 3 = 55, stored as 54.
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter()) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // A reference with no letters, no number after them, or row 0 is rejected.
    if (!ok || c == 0 || r == 0)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

// The text of every <t> element is joined until the given element closes, so rich-text runs merge
// into one string.
QString textOf(QXmlStreamReader &xml, QStringView endElement)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isEndElement() && xml.name() == endElement)
            break;
    }
    return text;
}

} // namespace

XlsxSheet readXlsx(const QString &path, int index)
{
    XlsxSheet sheet;
    const QByteArray book = member(path, QStringLiteral("xl/workbook.xml"), &sheet.error);
    if (!sheet.error.isEmpty())
        return sheet;
    {
        int n = 0;
        for (QXmlStreamReader xml(book); !xml.atEnd();) {
            xml.readNext();
            // Sheets are counted in document order, and the name is taken from the index-th
            // <sheet> element.
            if (xml.isStartElement() && xml.name() == u"sheet" && n++ == index)
                sheet.name = xml.attributes().value(QStringLiteral("name")).toString();
        }
        if (sheet.name.isNull()) {
            sheet.error = QStringLiteral("the workbook has no sheet %1").arg(index);
            return sheet;
        }
    }

    QStringList shared;
    QString ignored;
    // A read failure here is ignored; the table stays empty, and shared-string cells then resolve
    // to empty text.
    const QByteArray strings = member(path, QStringLiteral("xl/sharedStrings.xml"), &ignored);
    for (QXmlStreamReader xml(strings); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            shared << textOf(xml, u"si");
    }

    // Which style indexes are bold: cellXfs entries point at fonts, some of which carry <b/>.
    QList<bool> boldFont;
    QList<bool> boldStyle;
    const QByteArray styles = member(path, QStringLiteral("xl/styles.xml"), &ignored);
    {
        QXmlStreamReader xml(styles);
        bool inFonts = false, inXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"fonts")
                    inFonts = true;
                else if (xml.name() == u"cellXfs")
                    inXfs = true;
                else if (inFonts && xml.name() == u"font")
                    boldFont << false;
                else if (inFonts && xml.name() == u"b" && !boldFont.isEmpty())
                    boldFont.last() = true;
                else if (inXfs && xml.name() == u"xf") {
                    // A missing fontId reads as 0, so such a style takes font 0's boldness.
                    const int font = xml.attributes().value(QStringLiteral("fontId")).toInt();
                    boldStyle << (font >= 0 && font < boldFont.size() && boldFont.at(font));
                }
            } else if (xml.isEndElement()) {
                if (xml.name() == u"fonts")
                    inFonts = false;
                else if (xml.name() == u"cellXfs")
                    inXfs = false;
            }
        }
    }

    // The part name is built from the position, so index 0 reads sheet1.xml.
    const QByteArray data = member(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index + 1), &sheet.error);
    if (!sheet.error.isEmpty())
        return sheet;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"c")
            continue;
        int row = 0, column = 0;
        if (!cellPlace(xml.attributes().value(QStringLiteral("r")), &row, &column)) {
            sheet.error = QStringLiteral("a cell without a valid reference");
            return sheet;
        }
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        // A cell with no style attribute uses style 0.
        const int style = xml.attributes().value(QStringLiteral("s")).toInt();
        QString value;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == u"is")
                value = textOf(xml, u"is");
            else if (xml.isEndElement() && xml.name() == u"c")
                break;
        }
        // For shared-string cells the value is an index; an index outside the table gives empty
        // text.
        if (type == u"s") {
            const int i = value.toInt();
            value = i >= 0 && i < shared.size() ? shared.at(i) : QString();
        }
        // `rows` and `bold` are grown together so the two grids stay the same shape.
        while (sheet.rows.size() <= row) {
            sheet.rows.append(QStringList());
            sheet.bold.append(QList<bool>());
        }
        QStringList &cells = sheet.rows[row];
        QList<bool> &bolds = sheet.bold[row];
        while (cells.size() <= column) {
            cells.append(QString());
            bolds.append(false);
        }
        cells[column] = value;
        bolds[column] = style >= 0 && style < boldStyle.size() && boldStyle.at(style);
    }
    // A parse error is reported, but the cells read before it are still returned.
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

} // namespace zedera::testing
