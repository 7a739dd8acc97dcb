#include "platform/testsupport/XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace zedera::testing {

namespace {

bool unzipEntry(const QString &path, const QString &entry, QByteArray *out, QString *error)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        *error = QStringLiteral("unzip -p %1 %2 failed: %3").arg(path, entry, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return false;
    }
    *out = unzip.readAllStandardOutput();
    return true;
}

int columnNumber(const QString &ref)
{
    int n = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return n;
}

QString columnLetters(int n)
{
    QString s;
    while (n > 0) {
        s.prepend(QChar(u'A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return s;
}

} // namespace

XlsxSheet XlsxSheet::read(const QString &path)
{
    XlsxSheet sheet;
    QByteArray shared, styles, data;
    if (!unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"), &data, &sheet.error))
        return sheet;
    // A workbook without text has no shared strings part.
    QString ignored;
    unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"), &shared, &ignored);
    unzipEntry(path, QStringLiteral("xl/styles.xml"), &styles, &ignored);

    QStringList strings;
    {
        QXmlStreamReader xml(shared);
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == u"t" && inItem) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == u"si") {
                strings << current;
                inItem = false;
            }
        }
    }
    {
        // Fonts in order, then the cell formats (cellXfs) naming a font each.
        QXmlStreamReader xml(styles);
        QList<bool> boldFonts;
        bool inFonts = false, inXfs = false, fontBold = false;
        int xf = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            const auto name = xml.name();
            if (xml.isStartElement()) {
                if (name == u"fonts")
                    inFonts = true;
                else if (name == u"cellXfs")
                    inXfs = true;
                else if (inFonts && name == u"font")
                    fontBold = false;
                else if (inFonts && name == u"b")
                    fontBold = xml.attributes().value(QStringLiteral("val")) != u"0";
                else if (inXfs && name == u"xf") {
                    const int font = xml.attributes().value(QStringLiteral("fontId")).toInt();
                    if (boldFonts.value(font))
                        sheet.boldStyles << QString::number(xf);
                    ++xf;
                }
            } else if (xml.isEndElement()) {
                if (name == u"fonts")
                    inFonts = false;
                else if (name == u"cellXfs")
                    inXfs = false;
                else if (inFonts && name == u"font")
                    boldFonts << fontBold;
            }
        }
    }
    QXmlStreamReader xml(data);
    QString ref;
    XlsxCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QStringLiteral("r")).toString();
            cell = XlsxCell{{}, xml.attributes().value(QStringLiteral("t")).toString(), xml.attributes().value(QStringLiteral("s")).toInt()};
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            cell.value = xml.readElementText();
            if (cell.type == u"s")
                cell.value = strings.value(cell.value.toInt());
        } else if (xml.isEndElement() && xml.name() == u"c") {
            sheet.cells.insert(ref, cell);
        }
    }
    if (xml.hasError())
        sheet.error = QStringLiteral("worksheet XML: %1").arg(xml.errorString());
    return sheet;
}

bool XlsxSheet::isBold(const QString &ref) const
{
    return cells.contains(ref) && boldStyles.contains(QString::number(cells.value(ref).style));
}

QStringList XlsxSheet::row(int number) const
{
    int last = 0;
    const QString suffix = QString::number(number);
    for (const QString &ref : cells.keys()) {
        const int letters = int(ref.size() - suffix.size());
        if (ref.endsWith(suffix) && letters > 0 && !ref.at(letters - 1).isDigit())
            last = std::max(last, columnNumber(ref));
    }
    QStringList out;
    for (int c = 1; c <= last; ++c)
        out << text(columnLetters(c) + suffix);
    return out;
}

} // namespace zedera::testing
