/*
 * Builds a one-sheet workbook in a single pass over the rows. writeRow() appends each row's XML to
 * a spooled sheet part, and finish() puts the sheet's opening XML in front of it, adds it to the
 * archive and follows it with the small parts made by the functions at the top. The parts refer to
 * each other by name, relationship id and style index, so these must be changed together. finish()
 * comes last, as it closes both the sheet and the archive.
 */
#include "content/xlsx/XlsxWriter.h"

#include "content/siq/ZipWriter.h"
#include "content/workbook/SheetTable.h"
#include "content/workbook/SpilledPart.h"
#include "content/workbook/XmlText.h"
#include "data/Error.h"

#include <QCoreApplication>

namespace Content {

namespace {

constexpr const char *Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char *RelationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell styles of styles.xml, by index.
enum Style { Plain, HeaderStyle, TextStyle, NumberStyle };

// Every Override names a part that finish() adds; a part renamed there must be renamed here too.
QByteArray contentTypes()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>");
}

QByteArray rootRelationships()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"")
           + RelationshipTypes + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

QByteArray workbookRelationships()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"")
           + RelationshipTypes + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\""
           + RelationshipTypes + "/styles\" Target=\"styles.xml\"/></Relationships>";
}

// The r:id must match the id that workbookRelationships() gives the worksheet, rId1.
QByteArray workbook(const QString &sheetName)
{
    QByteArray xml = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"")
                     + Main + "\" xmlns:r=\"" + RelationshipTypes + "\"><bookViews><workbookView/></bookViews>"
                     "<sheets><sheet name=\"";
    appendXmlEscaped(xml, sheetName, true);
    xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    return xml;
}

// Plain, the bold header as text (49 is the text format "@"), texts (top, wrapped), numbers (top).
QByteArray styles()
{
    // The four xf entries of cellXfs stand in the order of Style, and writeRow() and finish() use
    // them as the bare numbers 1, 2 and 3, so a new one belongs at the end, with the count raised.
    // The first two fills are there because spreadsheet programs reserve those two places for none
    // and gray125.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"")
           + Main
           + "\"><fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
             "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
             "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
             "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
             "applyAlignment=\"1\"><alignment vertical=\"top\" wrapText=\"1\"/></xf>"
             "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
             "<alignment vertical=\"top\"/></xf></cellXfs>"
             "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
}

// A cheap test that lets appendText() skip its copy. It may say yes needlessly: "a_b" is sent the
// long way because of its underscore and comes out unchanged.
bool needsFormEscape(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'_' || c == u'\r' || xmlCannotHold(text, i))
            return true;
    }
    return false;
}

// Whether "_xHHHH_" starts at i.
bool isEscapeForm(QStringView text, qsizetype i)
{
    if (i + 6 >= text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    // A character outside ASCII is turned into 0, which is no hex digit, because isxdigit() is
    // defined only for the values of an unsigned char (and EOF).
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!isxdigit(text[k].unicode() < 128 ? int(text[k].unicode()) : 0))
            return false;
    return true;
}

} // namespace

void XlsxWriter::appendText(QByteArray &xml, QStringView text)
{
    if (!needsFormEscape(text)) {
        appendXmlEscaped(xml, text, false);
        return;
    }
    QString formed;
    formed.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A carriage return (13, hex D) becomes "_x000D_"; written raw, an XML parser would turn
        // it into a line feed. Text that already reads "_x000D_" has just its first underscore
        // escaped, giving "_x005F_x000D_", so a reader gets the seven characters back and no
        // carriage return.
        if (text[i] == u'\r' || xmlCannotHold(text, i) || isEscapeForm(text, i))
            formed += QStringLiteral("_x%1_").arg(QString::number(text[i].unicode(), 16).toUpper(), 4, QChar(u'0'));
        else
            formed += text[i];
    }
    appendXmlEscaped(xml, formed, false);
}

struct XlsxWriter::State
{
    State(QIODevice &out, const QString &spillFolder) : zip(out), sheet(spillFolder) {}

    ZipWriter zip;
    SpilledPart sheet;
};

XlsxWriter::XlsxWriter(QIODevice &out, const QString &spillFolder) : m(std::make_unique<State>(out, spillFolder))
{
}

// Defined here, where State is complete, as unique_ptr needs the whole type to delete it.
XlsxWriter::~XlsxWriter() = default;

void XlsxWriter::writeRow(const Row &row, bool header)
{
    QByteArray &xml = m->sheet.xml();
    xml += "<row r=\"";
    // This row is not yet counted, so the first one written gets r="1".
    xml += QByteArray::number(rowsWritten() + 1);
    xml += "\">";
    // Cells carry no reference of their own, so a reader places them by order: each branch must
    // write exactly one c element, or later cells would shift to the left. A number goes out as a
    // number even in a header row.
    for (const Cell &cell : row.cells) {
        if (cell.number) {
            xml += "<c s=\"3\"><v>";
            xml += QByteArray::number(*cell.number);
            xml += "</v></c>";
        } else if (cell.absent) {
            xml += "<c s=\"2\"/>"; // no value; the text format stays for a host who fills it in
        } else if (!cell.text.isEmpty()) {
            // The t tag stays open so that xml:space can still be added. Without "preserve" a
            // spreadsheet program may drop white space at the ends of the text.
            xml += header ? "<c s=\"1\" t=\"inlineStr\"><is><t" : "<c s=\"2\" t=\"inlineStr\"><is><t";
            const QChar first = cell.text.front();
            const QChar last = cell.text.back();
            if (first.isSpace() || last.isSpace() || cell.text.contains(u'\n'))
                xml += " xml:space=\"preserve\"";
            xml += '>';
            appendText(xml, cell.text);
            xml += "</t></is></c>";
        } else {
            xml += "<c s=\"2\" t=\"inlineStr\"><is><t/></is></c>"; // an empty text, which is no NULL
        }
    }
    xml += "</row>";
    m->sheet.flushIfLarge();
}

void XlsxWriter::finish()
{
    // Comes before the closing tags and the row count below, since a header row that it writes
    // must stand inside the one and be counted in the other.
    ensureHeader();
    m->sheet.xml() += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                      "footer=\"0.3\"/></worksheet>";
    // If the last column were L, 12 rows would give "A1:L12". The total is known only now, which
    // is why the sheet's opening is built after its rows.
    const QByteArray last = SheetTable::columnLetters(ColumnCount - 1).toLatin1() + QByteArray::number(rowsWritten());
    QByteArray head = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"")
                      + Main + "\" xmlns:r=\"" + RelationshipTypes + "\"><dimension ref=\"A1:" + last
                      + "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><pane ySplit=\"1\" "
                        "topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" "
                        "activeCell=\"A2\" sqref=\"A2\"/></sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><cols>";
    // Columns count from 1 in the file but from 0 in the loop. The style gives cells below the
    // last row the same format as those written: 2 for text, 3 for numbers.
    for (int i = 0; i < ColumnCount; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const bool text = isTextColumn(i);
        head += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + QByteArray::number(widths()[size_t(i)] + 1)
                + "\" customWidth=\"1\" style=\"" + (text ? "2" : "3") + "\"/>";
    }
    head += "</cols><sheetData>";
    m->sheet.addTo(m->zip, QByteArrayLiteral("xl/worksheets/sheet1.xml"), head);
    m->zip.add(QByteArrayLiteral("[Content_Types].xml"), contentTypes(), true);
    m->zip.add(QByteArrayLiteral("_rels/.rels"), rootRelationships(), true);
    m->zip.add(QByteArrayLiteral("xl/workbook.xml"), workbook(QCoreApplication::translate("zorvenga", "Questions")), true);
    m->zip.add(QByteArrayLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships(), true);
    m->zip.add(QByteArrayLiteral("xl/styles.xml"), styles(), true);
    m->zip.finish();
}

} // namespace Content
