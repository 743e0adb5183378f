#include "content/ods/OdsReader.h"

#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/workbook/SheetTable.h"
#include "content/workbook/WorkbookArchive.h"
#include "content/workbook/XmlPart.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <vector>

namespace Content {

namespace {

const QString TableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString CalcExtNs = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

// An attribute by namespace and local name; empty when the element has none.
QStringView attributeOf(const QXmlStreamAttributes &attributes, const QString &namespaceUri, QStringView name)
{
    for (const QXmlStreamAttribute &attribute : attributes)
        if (attribute.name() == name && attribute.namespaceUri() == namespaceUri)
            return attribute.value();
    return {};
}

// A count the file gives (repeated, spanned), at least 1.
qint64 countOf(const QXmlStreamAttributes &attributes, QStringView name)
{
    bool ok = false;
    const qint64 n = attributeOf(attributes, TableNs, name).toLongLong(&ok);
    return ok && n > 1 ? n : 1;
}

// The text of a paragraph (text:p, text:h), white space folded as the format folds it.
void appendParagraph(XmlPart &xml, QString &text)
{
    const int depth = xml.depth();
    bool lastWasSpace = true; // leading white space is dropped
    while (true) {
        const QXmlStreamReader::TokenType token = xml.next();
        if (token == QXmlStreamReader::EndElement && xml.depth() < depth)
            return;
        if (token == QXmlStreamReader::EndDocument)
            return;
        if (token == QXmlStreamReader::Characters) {
            for (const QChar c : xml.xml().text()) {
                if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                    if (!lastWasSpace)
                        text += u' ';
                    lastWasSpace = true;
                } else {
                    text += c;
                    lastWasSpace = false;
                }
            }
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (xml.xml().namespaceUri() == TextNs && name == u"s") {
                const qint64 n = std::min<qint64>(xml.attribute(TextNs, u"c").toLongLong() > 0
                                                      ? xml.attribute(TextNs, u"c").toLongLong() : 1,
                                                  XmlPart::MaxText - text.size());
                text += QString(qsizetype(std::max<qint64>(n, 0)), u' ');
                lastWasSpace = false; // spaces written out count, and the next one counts too
                xml.skip();
            } else if (name == u"tab") {
                text += u'\t';
                lastWasSpace = false;
                xml.skip();
            } else if (name == u"line-break") {
                text += u'\n';
                lastWasSpace = true;
                xml.skip();
            } else if (name == u"annotation" || name == u"note" || name == u"ruby-text") {
                xml.skip(); // a comment or a note, not the cell's text
            }
            // Spans, links and the like: their characters are the paragraph's.
        }
        if (text.size() > XmlPart::MaxText)
            throw xml.failure(QCoreApplication::translate("zorvenga", "a text longer than %1 characters").arg(XmlPart::MaxText));
    }
}

// The cell whose start was just read, up to its end.
SheetCell cellAt(XmlPart &xml, const QXmlStreamAttributes &attributes)
{
    const QString type = attributeOf(attributes, OfficeNs, u"value-type").toString();
    const QString calcType = attributeOf(attributes, CalcExtNs, u"value-type").toString();
    const QString stringValue = attributeOf(attributes, OfficeNs, u"string-value").toString();
    const bool haveStringValue = !stringValue.isEmpty();
    SheetCell cell;
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        cell.kind = SheetCell::Kind::Number;
        cell.text = attributeOf(attributes, OfficeNs, u"value").toString();
    } else if (type == u"boolean") {
        cell.kind = SheetCell::Kind::Boolean;
        cell.text = attributeOf(attributes, OfficeNs, u"boolean-value") == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type == u"date") {
        cell.kind = SheetCell::Kind::Date;
        cell.text = attributeOf(attributes, OfficeNs, u"date-value").toString();
    } else if (type == u"time") {
        cell.kind = SheetCell::Kind::Date;
        cell.text = attributeOf(attributes, OfficeNs, u"time-value").toString();
    }
    // The paragraphs: a string's text, an error's code.
    QString text;
    bool first = true;
    const int depth = xml.depth();
    while (xml.nextStartWithin(depth)) {
        const QStringView name = xml.name();
        if (name == u"p" || name == u"h") {
            if (!first)
                text += u'\n';
            first = false;
            appendParagraph(xml, text);
        } else {
            xml.skip(); // a comment (office:annotation), a drawing
        }
    }
    if (calcType == u"error") {
        cell.kind = SheetCell::Kind::Error;
        cell.text = text;
    } else if (cell.kind == SheetCell::Kind::Empty) {
        cell.text = haveStringValue ? stringValue : text;
        // A string cell of no text is an empty text, which a base tells from a NULL.
        cell.kind = cell.text.isEmpty() && type != u"string" ? SheetCell::Kind::Empty : SheetCell::Kind::Text;
    } else if (cell.kind == SheetCell::Kind::Date && cell.text.isEmpty()) {
        cell.text = text;
    }
    return cell;
}

struct PlacedCell
{
    qsizetype column;
    SheetCell cell;
};

class Reader
{
public:
    Reader(const QString &path, ContentSink &sink, Progress *progress)
        : m_archive(path, path), m_sink(sink), m_progress(progress)
    {
    }

    void read(const std::optional<QString> &wanted)
    {
        XmlPart xml(m_archive, QStringLiteral("content.xml"));
        QStringList names;
        while (xml.nextStartWithin(0)) {
            if (xml.name() != u"table" || xml.xml().namespaceUri() != TableNs)
                continue;
            const QString name = xml.attribute(TableNs, u"name");
            if (wanted && name != *wanted) {
                names += u'"' + name + u'"';
                xml.skip();
                continue;
            }
            readTable(xml, name);
            return;
        }
        if (!wanted)
            throw m_archive.failure(QStringLiteral("content.xml"),
                                    QCoreApplication::translate("zorvenga", "the workbook has no sheet"));
        throw Error(QCoreApplication::translate("zorvenga", "%1: no sheet \"%2\": the workbook has %3")
                        .arg(m_archive.sourceName(), *wanted, names.join(QStringLiteral(", "))));
    }

private:
    void readTable(XmlPart &xml, const QString &sheetName)
    {
        SheetTable table(m_archive.sourceName(), sheetName, m_sink);
        const int depth = xml.depth();
        qint64 row = 0; // the last row's number
        // Spans from rows above: column to the cell and the rows it still covers.
        QHash<qsizetype, std::pair<SheetCell, qint64>> spansDown;
        std::vector<PlacedCell> cells;
        while (xml.nextStartWithin(depth)) {
            if (xml.xml().namespaceUri() != TableNs)
                continue;
            if (xml.name() == u"table-column" || xml.name() == u"table-columns") {
                continue;
            }
            if (xml.name() != u"table-row")
                continue; // header rows, row groups: their rows come next
            const qint64 repeated = countOf(xml.xml().attributes(), u"number-rows-repeated");
            readRow(xml, cells, spansDown, row + 1);
            if (m_progress)
                m_progress->at(xml.filePosition());
            if (cells.empty()) {
                row += repeated; // empty rows, as many as said: only counted
                if (row > SheetTable::MaxRows)
                    row = SheetTable::MaxRows + 1; // what follows is refused when it holds anything
                continue;
            }
            // Refused before the first of them is written, however many the file says.
            if (row + repeated > SheetTable::MaxRows)
                table.beginRow(row + repeated);
            for (qint64 i = 0; i < repeated; ++i) {
                ++row;
                table.beginRow(row);
                for (const PlacedCell &placed : cells)
                    table.cell(placed.column, placed.cell);
                table.endRow();
                // A cell that spans rows is a cell of one row, repeated or not.
                if (i == 0 && repeated > 1)
                    cells.erase(std::remove_if(cells.begin(), cells.end(),
                                               [&](const PlacedCell &placed) { return m_spannedNow.contains(placed.column); }),
                                cells.end());
            }
        }
        table.finish();
    }

    // The cells of the row whose start was just read, with what spans from above, in order.
    void readRow(XmlPart &xml, std::vector<PlacedCell> &cells, QHash<qsizetype, std::pair<SheetCell, qint64>> &spansDown,
                 qint64 rowNumber)
    {
        Q_UNUSED(rowNumber);
        cells.clear();
        m_spannedNow.clear();
        const int depth = xml.depth();
        qsizetype column = 0;
        auto place = [&](qsizetype at, const SheetCell &cell) {
            if (at < SheetTable::MaxColumns + 1)
                cells.push_back(PlacedCell{at, cell});
        };
        while (xml.nextStartWithin(depth)) {
            const bool covered = xml.name() == u"covered-table-cell";
            if (xml.xml().namespaceUri() != TableNs || (xml.name() != u"table-cell" && !covered)) {
                xml.skip();
                continue;
            }
            const QXmlStreamAttributes attributes = xml.xml().attributes();
            const qint64 repeated = countOf(attributes, u"number-columns-repeated");
            const qint64 spanColumns = covered ? 1 : countOf(attributes, u"number-columns-spanned");
            const qint64 spanRows = covered ? 1 : countOf(attributes, u"number-rows-spanned");
            const SheetCell cell = cellAt(xml, attributes);
            if (!covered && cell.isEmpty()) {
                column = qsizetype(std::min<qint64>(column + repeated, SheetTable::MaxColumns + 1));
                continue; // empty cells, as many as said: only counted
            }
            for (qint64 i = 0; i < repeated && column <= SheetTable::MaxColumns; ++i, ++column) {
                if (covered) {
                    // Covered by a cell to its left (in cells already) or above.
                    if (const auto above = spansDown.find(column); above != spansDown.end()) {
                        place(column, above->first);
                        m_spannedNow.insert(column);
                        if (--above->second <= 0)
                            spansDown.erase(above);
                    } else if (const auto left = m_spanLeft.constFind(column); left != m_spanLeft.constEnd()) {
                        place(column, left.value());
                    } else if (!cell.isEmpty()) {
                        place(column, cell);
                    }
                    continue;
                }
                place(column, cell);
                for (qint64 k = 1; k < spanColumns && column + k <= SheetTable::MaxColumns; ++k) {
                    m_spanLeft.insert(column + k, cell);
                    if (spanRows > 1)
                        spansDown.insert(column + k, {cell, spanRows - 1});
                }
                if (spanRows > 1)
                    spansDown.insert(column, {cell, spanRows - 1});
            }
            if (column > SheetTable::MaxColumns)
                column = SheetTable::MaxColumns + 1; // empty repeats at the end: counted, never held
        }
        m_spanLeft.clear();
    }

    WorkbookArchive m_archive;
    ContentSink &m_sink;
    Progress *m_progress;
    QHash<qsizetype, SheetCell> m_spanLeft; // covered columns of this row, by the cell that spans them
    QSet<qsizetype> m_spannedNow;           // columns this row takes from a cell above
};

} // namespace

bool OdsReader::isSpreadsheet(const WorkbookArchive &archive)
{
    const std::optional<QByteArray> mimetype = archive.readSmall(QStringLiteral("mimetype"), 256);
    return mimetype && mimetype->trimmed() == "application/vnd.oasis.opendocument.spreadsheet";
}

void OdsReader::readFile(const QString &path, ContentSink &sink, const std::optional<QString> &sheet, Progress *progress)
{
    Reader(path, sink, progress).read(sheet);
}

Package OdsReader::readFile(const QString &path, const std::optional<QString> &sheet)
{
    PackageCollector collector;
    readFile(path, collector, sheet);
    return collector.takePackage();
}

} // namespace Content
