#include "content/ods/OdsReader.h"

#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/workbook/SheetFeed.h"
#include "content/workbook/SheetTable.h"
#include "content/workbook/WorkbookArchive.h"
#include "content/workbook/XmlPart.h"
#include "content/workbook/XmlScanner.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <string>

#include <vector>

namespace Content {

namespace {

// The namespaces the reader tells elements and attributes by, as a scanner numbers them.
struct Namespaces
{
    explicit Namespaces(XmlScanner &xml)
        : table(xml.addNamespace("urn:oasis:names:tc:opendocument:xmlns:table:1.0")),
          office(xml.addNamespace("urn:oasis:names:tc:opendocument:xmlns:office:1.0")),
          text(xml.addNamespace("urn:oasis:names:tc:opendocument:xmlns:text:1.0")),
          calcExt(xml.addNamespace("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"))
    {
    }

    int table;
    int office;
    int text;
    int calcExt;
};

// A count the file gives (repeated, spanned) on the start element just read, at least 1.
qint64 countOf(const XmlScanner &xml, int nameSpace, QByteArrayView name)
{
    bool ok = false;
    const qint64 n = xml.attribute(name, nameSpace).trimmed().toLongLong(&ok);
    return ok && n > 1 ? n : 1;
}

[[noreturn]] void refuseLongText(const XmlScanner &xml)
{
    throw xml.failure(QCoreApplication::translate("zorvenga", "a text longer than %1 characters").arg(XmlPart::MaxText));
}

// The text of a paragraph (text:p, text:h), white space folded as the format folds it, onto
// text (UTF-8).
void appendParagraph(XmlScanner &xml, const Namespaces &ns, std::string &text)
{
    const int depth = xml.depth();
    bool lastWasSpace = true; // leading white space is dropped
    while (true) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::EndElement && xml.depth() < depth)
            return;
        if (token == XmlScanner::Token::EndDocument)
            return;
        if (token == XmlScanner::Token::Characters) {
            const QByteArrayView characters = xml.characters();
            qsizetype runFrom = 0;
            // Runs without white space go in whole; each stretch of white space is one space.
            for (qsizetype i = 0; i < characters.size(); ++i) {
                const char c = characters[i];
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                    continue;
                if (i > runFrom) {
                    text.append(characters.data() + runFrom, size_t(i - runFrom));
                    lastWasSpace = false;
                }
                if (!lastWasSpace)
                    text += ' ';
                lastWasSpace = true;
                runFrom = i + 1;
            }
            if (characters.size() > runFrom) {
                text.append(characters.data() + runFrom, size_t(characters.size() - runFrom));
                lastWasSpace = false;
            }
        } else if (token == XmlScanner::Token::StartElement) {
            const QByteArrayView name = xml.name();
            if (xml.nameSpace() == ns.text && name == "s") {
                const qint64 given = xml.attribute("c", ns.text).trimmed().toLongLong();
                const qint64 n = std::min<qint64>(given > 0 ? given : 1, XmlPart::MaxText - qint64(text.size()));
                text.append(size_t(std::max<qint64>(n, 0)), ' ');
                lastWasSpace = false; // spaces written out count, and the next one counts too
                xml.skip();
            } else if (name == "tab") {
                text += '\t';
                lastWasSpace = false;
                xml.skip();
            } else if (name == "line-break") {
                text += '\n';
                lastWasSpace = true;
                xml.skip();
            } else if (name == "annotation" || name == "note" || name == "ruby-text") {
                xml.skip(); // a comment or a note, not the cell's text
            }
            // Spans, links and the like: their characters are the paragraph's.
        }
        // UTF-8 takes at most three bytes for one character of a QString.
        if (qint64(text.size()) > 3 * XmlPart::MaxText)
            refuseLongText(xml);
    }
}

// What a cell's attributes say, read in one pass over them.
struct CellAttributes
{
    enum class Type { Other, Number, Boolean, Date, Time, String };

    qint64 repeated = 1;
    qint64 spanColumns = 1;
    qint64 spanRows = 1;
    Type type = Type::Other;
    bool calcError = false;
    std::string value;       // of the type: office:value, boolean-value, date-value or time-value
    std::string stringValue; // office:string-value

    CellAttributes(const XmlScanner &xml, const Namespaces &ns)
    {
        auto count = [](QByteArrayView text) {
            bool ok = false;
            const qint64 n = text.trimmed().toLongLong(&ok);
            return ok && n > 1 ? n : 1;
        };
        // Each taken as it comes: a value that needed decoding is good only until the next.
        std::string typedValues[4]; // value, boolean-value, date-value, time-value
        auto take = [&](qsizetype i) {
            const QByteArrayView v = xml.attributeValue(i);
            return std::string(v.data(), size_t(v.size()));
        };
        for (qsizetype i = 0; i < xml.attributeCount(); ++i) {
            const int nameSpace = xml.attributeNamespace(i);
            const QByteArrayView name = xml.attributeName(i);
            if (nameSpace == ns.table) {
                if (name == "number-columns-repeated")
                    repeated = count(xml.attributeValue(i));
                else if (name == "number-columns-spanned")
                    spanColumns = count(xml.attributeValue(i));
                else if (name == "number-rows-spanned")
                    spanRows = count(xml.attributeValue(i));
            } else if (nameSpace == ns.office) {
                if (name == "value-type") {
                    const QByteArrayView t = xml.attributeValue(i);
                    if (t == "float" || t == "percentage" || t == "currency")
                        type = Type::Number;
                    else if (t == "boolean")
                        type = Type::Boolean;
                    else if (t == "date")
                        type = Type::Date;
                    else if (t == "time")
                        type = Type::Time;
                    else if (t == "string")
                        type = Type::String;
                } else if (name == "string-value") {
                    stringValue = take(i);
                } else if (name == "value") {
                    typedValues[0] = take(i);
                } else if (name == "boolean-value") {
                    typedValues[1] = take(i);
                } else if (name == "date-value") {
                    typedValues[2] = take(i);
                } else if (name == "time-value") {
                    typedValues[3] = take(i);
                }
            } else if (nameSpace == ns.calcExt && name == "value-type") {
                calcError = xml.attributeValue(i) == "error";
            }
        }
        const int wanted = type == Type::Number ? 0 : type == Type::Boolean ? 1 : type == Type::Date ? 2 : type == Type::Time ? 3 : -1;
        if (wanted >= 0)
            value = std::move(typedValues[wanted]);
    }
};

// A cell on its way, its text as UTF-8: the string is made on the rows' thread (SheetFeed).
struct OdsCell
{
    SheetCell::Kind kind = SheetCell::Kind::Empty;
    std::string text;

    bool isEmpty() const { return kind == SheetCell::Kind::Empty; }
};

// How many characters of a QString the UTF-8 text makes (one for each sequence, two for
// one of four bytes): the scanner let only well-formed UTF-8 through.
qsizetype utf16Length(const std::string &utf8)
{
    qsizetype length = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        length += (byte & 0xC0) != 0x80 ? 1 : 0;
        length += byte >= 0xF0 ? 1 : 0;
    }
    return length;
}

// The cell whose start was just read, up to its end, into cell; text holds its paragraphs on
// the way (both keep their room from cell to cell).
void cellAt(XmlScanner &xml, const Namespaces &ns, const CellAttributes &attributes, std::string &text, OdsCell &cell)
{
    using Type = CellAttributes::Type;
    const Type type = attributes.type;
    const bool calcError = attributes.calcError;
    const std::string &stringValue = attributes.stringValue;
    const bool haveStringValue = !stringValue.empty();
    cell.kind = SheetCell::Kind::Empty;
    cell.text.clear();
    switch (type) {
    case Type::Number:
        cell.kind = SheetCell::Kind::Number;
        cell.text = attributes.value;
        break;
    case Type::Boolean:
        cell.kind = SheetCell::Kind::Boolean;
        cell.text = attributes.value == "true" ? "TRUE" : "FALSE";
        break;
    case Type::Date:
    case Type::Time:
        cell.kind = SheetCell::Kind::Date;
        cell.text = attributes.value;
        break;
    case Type::String:
    case Type::Other:
        break;
    }
    // The paragraphs: a string's text, an error's code.
    text.clear(); // its allocation kept
    bool first = true;
    const int depth = xml.depth();
    while (xml.nextStartWithin(depth)) {
        const QByteArrayView name = xml.name();
        if (name == "p" || name == "h") {
            if (!first)
                text += '\n';
            first = false;
            appendParagraph(xml, ns, text);
        } else {
            xml.skip(); // a comment (office:annotation), a drawing
        }
    }
    const bool needText = calcError || (cell.kind == SheetCell::Kind::Empty && !haveStringValue)
                          || (cell.kind == SheetCell::Kind::Date && cell.text.empty());
    // No more characters than a QString of MaxText: never more than its bytes.
    if (needText && qsizetype(text.size()) > XmlPart::MaxText && utf16Length(text) > XmlPart::MaxText)
        refuseLongText(xml);
    if (calcError) {
        cell.kind = SheetCell::Kind::Error;
        cell.text = text;
    } else if (cell.kind == SheetCell::Kind::Empty) {
        cell.text = haveStringValue ? stringValue : text;
        // A string cell of no text is an empty text, which a base tells from a NULL.
        cell.kind = cell.text.empty() && type != Type::String ? SheetCell::Kind::Empty : SheetCell::Kind::Text;
    } else if (cell.kind == SheetCell::Kind::Date && cell.text.empty()) {
        cell.text = text;
    }
}

struct PlacedCell
{
    qsizetype column;
    OdsCell cell;
};

// The cells of a row, in order; each keeps the room of its text from row to row.
class PlacedCells
{
public:
    void clear() { m_count = 0; }
    bool empty() const { return m_count == 0; }
    void add(qsizetype column, const OdsCell &cell)
    {
        if (m_count == m_cells.size())
            m_cells.emplace_back();
        PlacedCell &placed = m_cells[m_count++];
        placed.column = column;
        placed.cell.kind = cell.kind;
        placed.cell.text.assign(cell.text);
    }
    const PlacedCell *begin() const { return m_cells.data(); }
    const PlacedCell *end() const { return m_cells.data() + m_count; }
    template<typename Drop>
    void removeIf(Drop drop)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_count; ++i) {
            if (drop(m_cells[i]))
                continue;
            if (kept != i)
                std::swap(m_cells[kept], m_cells[i]);
            ++kept;
        }
        m_count = kept;
    }

private:
    std::vector<PlacedCell> m_cells;
    size_t m_count = 0;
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
        XmlScanner xml(m_archive, QStringLiteral("content.xml"));
        const Namespaces ns(xml);
        m_ns = &ns;
        QStringList names;
        while (xml.nextStartWithin(0)) {
            if (!xml.is(ns.table, "table"))
                continue;
            const QString name = xml.attributeText("name", ns.table);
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
    void readTable(XmlScanner &xml, const QString &sheetName)
    {
        SheetTable table(m_archive.sourceName(), sheetName, m_sink);
        // The XML read on a thread of its own, beside the rows' rules and the writing.
        SheetFeed::run(table, m_progress, [&](SheetRows &rows) { readRows(xml, rows); });
        table.finish();
    }

    // The rows of the table whose start was just read, into table.
    void readRows(XmlScanner &xml, SheetRows &table)
    {
        const int depth = xml.depth();
        qint64 row = 0; // the last row's number
        // Spans from rows above: column to the cell and the rows it still covers.
        QHash<qsizetype, std::pair<OdsCell, qint64>> spansDown;
        PlacedCells cells;
        while (xml.nextStartWithin(depth)) {
            if (!xml.is(m_ns->table, "table-row"))
                continue; // columns; header rows, row groups: their rows come next
            const qint64 repeated = countOf(xml, m_ns->table, "number-rows-repeated");
            readRow(xml, cells, spansDown, row + 1);
            table.readTo(xml.filePosition());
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
                    table.cellUtf8(placed.column, placed.cell.kind,
                                   QByteArrayView(placed.cell.text.data(), qsizetype(placed.cell.text.size())));
                table.endRow();
                // A cell that spans rows is a cell of one row, repeated or not.
                if (i == 0 && repeated > 1)
                    cells.removeIf([&](const PlacedCell &placed) { return m_spannedNow.contains(placed.column); });
            }
        }
    }

    // The cells of the row whose start was just read, with what spans from above, in order.
    // A row that holds nothing but what spans from above give it is blank, as a row under
    // a merged range of a workbook is: a category spanned one row too far makes no question.
    void readRow(XmlScanner &xml, PlacedCells &cells, QHash<qsizetype, std::pair<OdsCell, qint64>> &spansDown,
                 qint64 rowNumber)
    {
        Q_UNUSED(rowNumber);
        cells.clear();
        m_spannedNow.clear();
        const int depth = xml.depth();
        qsizetype column = 0;
        bool ownCell = false; // a cell of the row's own, not one spanned from above
        auto place = [&](qsizetype at, const OdsCell &cell) {
            if (at < SheetTable::MaxColumns + 1)
                cells.add(at, cell);
        };
        while (xml.nextStartWithin(depth)) {
            const bool covered = xml.is(m_ns->table, "covered-table-cell");
            if (!covered && !xml.is(m_ns->table, "table-cell")) {
                xml.skip();
                continue;
            }
            const CellAttributes attributes(xml, *m_ns);
            const qint64 repeated = attributes.repeated;
            const qint64 spanColumns = covered ? 1 : attributes.spanColumns;
            const qint64 spanRows = covered ? 1 : attributes.spanRows;
            cellAt(xml, *m_ns, attributes, m_text, m_cell);
            const OdsCell &cell = m_cell;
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
                        ownCell = true;
                    }
                    continue;
                }
                place(column, cell);
                ownCell = true;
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
        if (!ownCell)
            cells.clear();
    }

    WorkbookArchive m_archive;
    ContentSink &m_sink;
    Progress *m_progress;
    QHash<qsizetype, OdsCell> m_spanLeft; // covered columns of this row, by the cell that spans them
    QSet<qsizetype> m_spannedNow;           // columns this row takes from a cell above
    const Namespaces *m_ns = nullptr;
    std::string m_text; // a cell's paragraphs as UTF-8, on their way
    OdsCell m_cell;     // the cell just read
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
