/*
 * Turns one sheet of an Office Open XML workbook into typed cells and feeds them row by row to a
 * SheetTable built on the caller's sink. The way leads from the package's relationships to the
 * workbook part, its list of sheets and the chosen sheet's part. Merged ranges and shared strings
 * are each read on another thread from an archive opened again: the ranges must be complete before
 * the first row, while a string is waited for when a cell names it. Styles are read before the
 * rows, since a numeric cell is a date only by its style.
 */
#include "content/xlsx/XlsxReader.h"

#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/workbook/SheetFeed.h"
#include "content/workbook/SheetTable.h"
#include "content/workbook/WorkbookArchive.h"
#include "content/workbook/XmlPart.h"
#include "content/workbook/XmlScanner.h"
#include "content/xlsx/MergedCells.h"
#include "content/xlsx/SharedStrings.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QSet>

#include <future>
#include <string>
#include <vector>

namespace Content {

namespace {

// Where a relationship's target lies in the archive: relative to the folder of the part
// that names it, or from the archive's root when it starts with "/".
QString resolved(const QString &fromPart, const QString &target)
{
    // Names in the archive have no leading "/", so it is cut off. From "xl/workbook.xml", the
    // target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml" gives
    // "xl/styles.xml".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = fromPart.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : fromPart.left(slash + 1);
    return QDir::cleanPath(folder + target);
}

// Id to target, and type (the last word of its URI) to target, of a relationships part.
struct Relationships
{
    QHash<QString, QString> byId;
    QHash<QString, QString> byType;
};

Relationships relationshipsOf(const WorkbookArchive &archive, const QString &part)
{
    // For "xl/workbook.xml" this makes "xl/_rels/workbook.xml.rels". An empty part makes
    // "_rels/.rels", the relationships of the package itself, which is how workbookPart() asks for
    // them.
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString relsName = part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    Relationships rels;
    if (!archive.has(relsName))
        return rels;
    XmlPart xml(archive, relsName);
    while (xml.nextStartWithin(0)) {
        if (xml.name() != u"Relationship")
            continue;
        // An external target is an address outside the archive, and resolving it would make a part
        // name of it.
        if (xml.attribute(u"TargetMode") == u"External")
            continue;
        const QString target = resolved(part, xml.attribute(u"Target"));
        const QString type = xml.attribute(u"Type");
        rels.byId.insert(xml.attribute(u"Id"), target);
        // Only the last word is kept because the transitional and the strict form of the standard
        // use different URIs that end alike. Of several targets of one type the first stays; of
        // several with one id, the last.
        const QString word = type.mid(type.lastIndexOf(u'/') + 1);
        if (!rels.byType.contains(word))
            rels.byType.insert(word, target);
    }
    return rels;
}

// Whether a number format shows a date or a time: the built-in ones that do, and a format
// code with a day, month, year, hour or second outside quotes and brackets (but [h], [m],
// [s], elapsed time).
bool isDateFormatId(int id)
{
    // Asked only about an id for which the styles part gives no format code; a code in the file
    // wins over this table.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool isDateFormatCode(const QString &code)
{
    // Goes through the code once, passing over what is shown literally. In 0" days" the quotes
    // hide the d, so it is a number; yyyy-mm-dd is a date at its first letter.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is, or fills
        } else if (c == u'[') {
            // Brackets hold elapsed time when they repeat a single h, m or s: "[hh]" is a date
            // format, while "[Magenta]" begins with m but has other letters and is passed over.
            // Without a closing bracket the rest of the code counts as inside.
            const qsizetype end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's')
                && inside.count(inside[0]) == inside.size())
                return true;
            if (end < 0)
                return false;
            i = end;
        } else {
            const QChar lower = c.toLower();
            if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u's')
                return true;
        }
    }
    return false;
}

// Which cell styles (by their index) show numbers as dates.
std::vector<bool> dateStylesOf(const WorkbookArchive &archive, const QString &part)
{
    std::vector<bool> dates;
    // With no styles the list stays empty, and no number is taken for a date by its style.
    if (part.isEmpty() || !archive.has(part))
        return dates;
    XmlPart xml(archive, part);
    QHash<int, bool> customDates;
    int cellXfsDepth = -1;
    while (xml.nextStartWithin(0)) {
        if (xml.name() == u"numFmt") {
            // The standard puts the number formats before cellXfs, so the codes are known by the
            // time an xf names one.
            customDates.insert(xml.attribute(u"numFmtId").toInt(), isDateFormatCode(xml.attribute(u"formatCode")));
        } else if (xml.name() == u"cellXfs") {
            // A cell's s counts the xf elements of cellXfs only. Those of cellStyleXfs must stay
            // out, or every index after them would be shifted.
            cellXfsDepth = xml.depth();
            while (xml.nextStartWithin(cellXfsDepth)) {
                if (xml.name() != u"xf")
                    continue;
                const int id = xml.attribute(u"numFmtId").toInt();
                // One entry is added for each xf, date or not, to keep the list in step with the
                // cells' indexes. With "yyyy-mm-dd" given for id 164, an xf naming 164 is a date.
                dates.push_back(customDates.contains(id) ? customDates.value(id) : isDateFormatId(id));
                xml.skip();
            }
        }
    }
    return dates;
}

// A cell reference's column ("D12" is 3); -1 when it has none.
qsizetype referenceColumn(QByteArrayView reference)
{
    // Letters are digits in base 26 with A as 1: "AB12" gives 1, then 1 * 26 + 2 = 28, and so
    // column 27 counted from 0.
    qsizetype column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        char c = reference[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
        // Stops a long run of letters before the number can overflow. The value returned is one
        // past the last column's index.
        if (column > SheetTable::MaxColumns)
            return SheetTable::MaxColumns;
    }
    return i == 0 ? -1 : column - 1;
}

// What a cell's t says it holds.
enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date };

CellType cellTypeOf(QByteArrayView t)
{
    if (t == "s")
        return CellType::SharedString;
    if (t == "inlineStr")
        return CellType::InlineString;
    if (t == "str")
        return CellType::FormulaString;
    if (t == "b")
        return CellType::Boolean;
    if (t == "e")
        return CellType::Error;
    if (t == "d")
        return CellType::Date;
    return CellType::Number; // "n", or none
}

// The date a cell's serial number stands for, as a host reads it (1900 date system).
QString serialDate(const QString &serial)
{
    // Counting from 30 December 1899 allows for the 29 February 1900 that Excel counts and the
    // calendar lacks: serial 61 is 1 March 1900, and 45292 is 2024-01-01. The fraction, a time of
    // day, is cut off. A text that is no number, or lies beyond ten million days either way, comes
    // back as written.
    bool ok = false;
    const double days = serial.toDouble(&ok);
    if (!ok || days < -1e7 || days > 1e7)
        return serial;
    return QDate(1899, 12, 30).addDays(qint64(days)).toString(Qt::ISODate);
}

// A sheet as the workbook lists it. Its part is empty when no relationship has its id, which
// read() refuses only for the sheet it is to read.
struct SheetEntry
{
    QString name;
    QString part;
};

// Serves a single read(): the strings' thread belongs to m_strings, so it is stopped and joined
// when the Reader goes, also after an error.
class Reader
{
public:
    // The path is kept beside the open archive because the other threads open the file again by
    // it. It is also the source name that errors show.
    Reader(const QString &path, ContentSink &sink, Progress *progress)
        : m_path(path), m_archive(path, path), m_sink(sink), m_progress(progress)
    {
    }

    void read(const std::optional<QString> &wanted)
    {
        const QString workbook = workbookPart();
        const Relationships rels = relationshipsOf(m_archive, workbook);
        const std::vector<SheetEntry> sheets = sheetsOf(workbook, rels);
        if (sheets.empty())
            throw m_archive.failure(workbook, QCoreApplication::translate("zorvenga", "the workbook has no sheet"));
        const SheetEntry *sheet = &sheets.front();
        if (wanted) {
            sheet = nullptr;
            // All the names are gathered, even after a match, for the refusal to list them. The
            // comparison minds case, and of two sheets with the same name the first is taken.
            QStringList names;
            for (const SheetEntry &entry : sheets) {
                names += u'"' + entry.name + u'"';
                if (entry.name == *wanted && !sheet)
                    sheet = &entry;
            }
            if (!sheet)
                throw Error(QCoreApplication::translate("zorvenga", "%1: no sheet \"%2\": the workbook has %3")
                                .arg(m_archive.sourceName(), *wanted, names.join(QStringLiteral(", "))));
        }
        // Checked before any thread is started, so this refusal has nothing to wait for.
        if (sheet->part.isEmpty() || !m_archive.has(sheet->part))
            throw Error(QCoreApplication::translate("zorvenga", "%1: the sheet \"%2\" has no part in the archive")
                            .arg(m_archive.sourceName(), sheet->name));
        // The sheet's merged ranges, which follow its rows, are looked for in an archive opened
        // again (libzip reads one archive from one thread) while the shared strings are read.
        std::future<MergedCells> merged = std::async(std::launch::async, [path = m_path, part = sheet->part] {
            // The task has its own copies of the path and the part's name, so it needs nothing of
            // the Reader. If a step before merged.get() throws, the future's destructor still
            // waits for the task to end.
            const WorkbookArchive archive(path, path);
            return MergedCells::of(archive, part);
        });
        // The shared strings likewise, while the sheet is read.
        m_strings.emplace(m_path, m_path, rels.byType.value(QStringLiteral("sharedStrings")));
        // A type the workbook does not name gives an empty part name, which means no date styles
        // here, as it means no strings to SharedStrings.
        m_dateStyles = dateStylesOf(m_archive, rels.byType.value(QStringLiteral("styles")));
        try {
            // merged.get() waits for the ranges and throws their error. It stands inside the try
            // so that a fault of the shared strings is told before that one too.
            readSheet(*sheet, merged.get());
        } catch (const Stopped &) {
            throw; // asked to stop: the strings' thread stops too (~SharedStrings), unwaited for
        } catch (...) {
            // Throws the strings' error in place of the sheet's if there is one; when it returns,
            // the throw after it passes on the sheet's own.
            m_strings->finish(); // a fault of the shared strings is the workbook's first
            throw;
        }
    }

private:
    // The workbook's part, as the package's relationships name it.
    QString workbookPart() const
    {
        // The relationship is followed only to a part that exists; otherwise the usual name is
        // tried.
        const Relationships root = relationshipsOf(m_archive, QString());
        const QString named = root.byType.value(QStringLiteral("officeDocument"));
        if (!named.isEmpty() && m_archive.has(named))
            return named;
        return QStringLiteral("xl/workbook.xml");
    }

    std::vector<SheetEntry> sheetsOf(const QString &workbook, const Relationships &rels) const
    {
        // The file lists the sheets in the order of their tabs, so the first entry is the one read
        // when no name is asked for.
        std::vector<SheetEntry> sheets;
        XmlPart xml(m_archive, workbook);
        while (xml.nextStartWithin(0))
            if (xml.name() == u"sheet")
                sheets.push_back(SheetEntry{xml.attribute(u"name"), rels.byId.value(xml.attribute(u"id"))});
        return sheets;
    }

    // Reads all the children of the cell first and judges them by type afterwards. A cell without
    // a v comes back as a default SheetCell, except an inline string, which is a text even when it
    // is empty.
    SheetCell cellValue(XmlScanner &xml, CellType type, qsizetype style)
    {
        SheetCell cell;
        bool haveValue = false;
        QString inlineText;
        bool haveInline = false;
        // The member is reused from cell to cell for its allocation. Left uncleared, an inline
        // string with neither an is nor a v would take the previous cell's value.
        m_value.clear();
        const int depth = xml.depth();
        while (xml.nextStartWithin(depth)) {
            if (xml.name() == "v") {
                const QByteArrayView text = xml.elementText();
                // Copied, as the loop moves the scanner on before the value is used.
                m_value.assign(text.data(), size_t(text.size()));
                haveValue = true;
            } else if (xml.name() == "is") {
                inlineText = SharedStrings::itemText(xml, m_scratch);
                haveInline = true;
            } else {
                xml.skip(); // a formula, an extension
            }
        }
        // Trimmed for indexes, booleans, errors and ISO dates. The cases for strings and numbers
        // use m_value itself, so a text keeps the spaces at its ends.
        const QByteArrayView value = QByteArrayView(m_value.data(), qsizetype(m_value.size())).trimmed();
        switch (type) {
        case CellType::InlineString:
            cell.kind = SheetCell::Kind::Text;
            // itemText() has unescaped its result already; only a text taken from v still needs
            // it.
            cell.text = haveInline ? inlineText : SharedStrings::unescaped(QString::fromUtf8(m_value.data(), qsizetype(m_value.size())));
            return cell;
        case CellType::SharedString: {
            if (!haveValue)
                return cell;
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            // Waits until the strings' thread has come to this index. A v that is no whole number
            // is refused the same way as an index past the end: with 10 strings, 9 is the last
            // good one. The count in the message waits for the whole part, so a fault of the part
            // is thrown first.
            std::optional<QString> text = ok ? m_strings->at(index) : std::nullopt;
            if (!text)
                throw xml.failure(QCoreApplication::translate("zorvenga", "the cell names shared string %1, and the "
                                                                          "workbook has %2")
                                      .arg(QString::fromUtf8(value.data(), value.size())).arg(m_strings->count()));
            cell.kind = SheetCell::Kind::Text;
            cell.text = std::move(*text);
            return cell;
        }
        case CellType::FormulaString:
            if (!haveValue)
                return cell;
            cell.kind = SheetCell::Kind::Text;
            cell.text = SharedStrings::unescaped(QString::fromUtf8(m_value.data(), qsizetype(m_value.size())));
            return cell;
        case CellType::Boolean:
            if (!haveValue)
                return cell;
            cell.kind = SheetCell::Kind::Boolean;
            // Any value but "0" counts as TRUE.
            cell.text = value == "0" ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
            return cell;
        case CellType::Error:
        case CellType::Date:
            if (!haveValue)
                return cell;
            cell.kind = type == CellType::Error ? SheetCell::Kind::Error : SheetCell::Kind::Date;
            // A cell of type d holds its date as text already, so it does not go through
            // serialDate().
            cell.text = QString::fromUtf8(value.data(), value.size());
            return cell;
        case CellType::Number:
            break;
        }
        if (!haveValue)
            return cell; // a formula not yet calculated, or a cell with only a style
        // The style is -1 when the cell names none, and it may lie past the styles that were read;
        // neither is looked up, and the cell is a number.
        const bool date = style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)];
        cell.kind = date ? SheetCell::Kind::Date : SheetCell::Kind::Number;
        const QString written = QString::fromUtf8(m_value.data(), qsizetype(m_value.size()));
        // The number stays the text the file holds: through a double, a long one such as
        // 12345678901234567 would lose its last digits.
        cell.text = date ? serialDate(written) : written;
        return cell;
    }

    void readSheet(const SheetEntry &sheet, MergedCells merged)
    {
        // The ranges are taken by value because they change as rows pass. The function given to
        // run() holds xml, sheet and merged by reference, so it must not be called after run()
        // returns.
        SheetTable table(m_archive.sourceName(), sheet.name, m_sink);
        XmlScanner xml(m_archive, sheet.part);
        // The XML read on a thread of its own, beside the rows' rules and the writing.
        SheetFeed::run(table, m_progress, [&](SheetRows &rows) { readRows(xml, sheet, merged, rows); });
        m_strings->finish(); // the whole part read, and well-formed, before the sheet is done
        table.finish();
    }

    // Hands over each row in a fixed order: beginRow, readTo, the file's cells, the cells filled
    // from merged ranges, endRow. A filled cell may therefore come after cells to its right.
    void readRows(XmlScanner &xml, const SheetEntry &sheet, MergedCells &merged, SheetRows &table)
    {
        qint64 lastRow = 0;
        while (xml.nextStartWithin(0)) {
            if (xml.name() != "sheetData")
                continue;
            const int dataDepth = xml.depth();
            while (xml.nextStartWithin(dataDepth)) {
                if (xml.name() != "row") {
                    xml.skip();
                    continue;
                }
                bool ok = false;
                // A row without a readable number follows the one before it: after row 7 it is row
                // 8.
                qint64 row = xml.attribute("r").trimmed().toLongLong(&ok);
                if (!ok)
                    row = lastRow + 1;
                // Row numbers must rise, from 1 on: a second row 5 is refused, and so is a row 0.
                // MergedCells relies on this, as it drops the ranges a row has passed and does not
                // return to them.
                if (row <= lastRow)
                    throw xml.failure(QCoreApplication::translate("zorvenga", "row %1 comes after row %2")
                                          .arg(row).arg(lastRow));
                lastRow = row;
                table.beginRow(row);
                // Sets the row by which covers(), noteCell() and fill() judge, so it must come
                // before the row's cells.
                if (!merged.beginRow(row))
                    throw SheetTable::refusal(m_archive.sourceName(),
                                              QCoreApplication::translate("zorvenga", "%1, row %2").arg(sheet.name).arg(row),
                                              QCoreApplication::translate("zorvenga", "merged ranges overlap"));
                bool holdsAnything = false;
                table.readTo(xml.filePosition());
                qsizetype column = -1;
                const int rowDepth = xml.depth();
                while (xml.nextStartWithin(rowDepth)) {
                    if (xml.name() != "c") {
                        xml.skip();
                        continue;
                    }
                    // What the attributes say, taken before the cell's children are read.
                    const QByteArrayView reference = xml.attribute("r");
                    const qsizetype named = reference.isEmpty() ? -1 : referenceColumn(reference);
                    // A cell without a column in its reference stands right of the one before it:
                    // after "C5" (column 2) it is column 3. The first cell of a row then gets
                    // column 0.
                    column = named >= 0 ? named : column + 1;
                    bool styled = false;
                    const qsizetype style = xml.attribute("s").toLongLong(&styled);
                    const CellType type = cellTypeOf(xml.attribute("t"));
                    const SheetCell cell = cellValue(xml, type, styled ? style : -1);
                    // With no ranges there is nothing to note or to fill, so holdsAnything may
                    // stay false.
                    if (merged.isEmpty()) {
                        table.cell(column, cell);
                        continue;
                    }
                    // A cell a merged range covers shows the range's value, whatever the file holds.
                    if (merged.covers(column))
                        continue;
                    // Keeps the value if a range starts at this cell, for fill() on this row and
                    // on those below; for other cells it does nothing.
                    merged.noteCell(column, cell);
                    holdsAnything = holdsAnything || !cell.isEmpty();
                    table.cell(column, cell);
                }
                // With A2:A4 merged, a row 3 that has a text in B3 gets the value of A2, while a
                // row 4 with only empty cells is left blank. What the file holds in covered cells
                // does not count, as they are passed over before the flag is set.
                if (holdsAnything)
                    merged.fill(table);
                table.endRow();
            }
        }
    }

    QString m_path;
    WorkbookArchive m_archive;
    ContentSink &m_sink;
    Progress *m_progress;
    // Empty until read() knows the sheet, since making it starts the thread.
    std::optional<SharedStrings> m_strings;
    // By the index a cell's s gives; true where the style shows a date or a time.
    std::vector<bool> m_dateStyles;
    std::string m_value;   // a cell's v, as UTF-8
    std::string m_scratch; // a string item's UTF-8 on its way
};

} // namespace

bool XlsxReader::isWorkbook(const WorkbookArchive &archive)
{
    // Looks for the usual name alone and reads no relationships, which keeps the test cheap while
    // formats are being told apart.
    return archive.has(QStringLiteral("xl/workbook.xml"));
}

void XlsxReader::readFile(const QString &path, ContentSink &sink, const std::optional<QString> &sheet, Progress *progress)
{
    // The Reader is a temporary, so its strings' thread has ended before this returns or an error
    // leaves it.
    Reader(path, sink, progress).read(sheet);
}

Package XlsxReader::readFile(const QString &path, const std::optional<QString> &sheet)
{
    // An error passes through before takePackage(), so a package read only in part is not
    // returned.
    PackageCollector collector;
    readFile(path, collector, sheet);
    return collector.takePackage();
}

} // namespace Content
