/*
 * Builds the .ods archive as its rows arrive. The constructor writes the type entry, then
 * writeRow() appends one table:table-row at a time to a spilled content.xml. finish() closes that
 * part, puts in front of it the styles and columns, and adds the settings and the manifest. Rows
 * and head share a convention: a cell leaves out its style when it is the default the head
 * declares for its column. finish() comes last and once, because it also ends the archive.
 */
#include "content/ods/OdsWriter.h"

#include "content/siq/ZipWriter.h"
#include "content/workbook/SpilledPart.h"
#include "content/workbook/XmlText.h"
#include "data/Error.h"

#include <QCoreApplication>

namespace Content {

namespace {

// Goes both into the mimetype entry and into the manifest's entry for the root, which must agree.
constexpr const char *MimeType = "application/vnd.oasis.opendocument.spreadsheet";
// Shared by the root elements of content.xml and settings.xml; a prefix used in either part must
// be declared here.
constexpr const char *Namespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
    "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"";

// Names the parts finish() adds, content.xml and settings.xml; a further part needs its own
// file-entry here.
QByteArray manifest()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                             "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
                             "manifest:version=\"1.2\" manifest:media-type=\"")
           + MimeType
           + "\"/><manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
             "<manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>"
             "</manifest:manifest>";
}

// The value goes in as it is, so a caller passing free text must escape it first, as settings()
// does with the sheet name.
QByteArray configItem(const char *name, const char *type, const QByteArray &value)
{
    return QByteArray("<config:config-item config:name=\"") + name + "\" config:type=\"" + type + "\">" + value
           + "</config:config-item>";
}

// The view LibreOffice opens with: the rows below the first scroll, the first stays.
QByteArray settings(const QString &sheetName)
{
    // Escaped for an attribute, the stricter of its two uses: it names the map entry and is also
    // the text of ActiveTable. Both must match the table:name that finish() writes, so all three
    // come from the same sheetName.
    QByteArray name;
    appendXmlEscaped(name, sheetName, true);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-settings ") + Namespaces
           + " office:version=\"1.2\"><office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
             "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>"
           + configItem("ViewId", "string", "view1")
           + "<config:config-item-map-named config:name=\"Tables\"><config:config-item-map-entry config:name=\"" + name
           + "\">" + configItem("HorizontalSplitMode", "short", "0") + configItem("VerticalSplitMode", "short", "2")
           + configItem("HorizontalSplitPosition", "int", "0") + configItem("VerticalSplitPosition", "int", "1")
           + configItem("ActiveSplitRange", "short", "2") + configItem("PositionLeft", "int", "0")
           + configItem("PositionRight", "int", "0") + configItem("PositionTop", "int", "0")
           + configItem("PositionBottom", "int", "1")
           + "</config:config-item-map-entry></config:config-item-map-named>"
           + configItem("ActiveTable", "string", name)
           + "</config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set>"
             "</office:settings></office:document-settings>";
}

// A line of a cell as a paragraph's content: spaces that a reader would fold (at either end,
// after another) as text:s, tabs as text:tab.
void appendLine(QByteArray &xml, QStringView line)
{
    // Start of the plain characters not yet written; flush() writes them up to a position, and
    // nothing when there are none. For " a  b" the output is text:s, then "a" with one ordinary
    // space, then text:s, then "b": only the first space between words stays plain.
    qsizetype plainFrom = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom)
            appendXmlEscaped(xml, line.sliced(plainFrom, upTo - plainFrom), false);
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\t') {
            flush(i);
            xml += "<text:tab/>";
            plainFrom = i + 1;
        } else if (c == u' ' && (i == 0 || line[i - 1] == u' ' || line[i - 1] == u'\t' || i + 1 == line.size())) {
            flush(i);
            // Takes the whole rest of the run at once: in "a   b" the first space stays plain and
            // the other two become one text:s with a count of 2.
            qsizetype run = 1;
            while (i + run < line.size() && line[i + run] == u' ')
                ++run;
            xml += run == 1 ? QByteArray("<text:s/>") : "<text:s text:c=\"" + QByteArray::number(run) + "\"/>";
            // One less than the run, since the loop's own ++i takes the last step.
            i += run - 1;
            plainFrom = i + 1;
        }
    }
    flush(line.size());
}

} // namespace

struct OdsWriter::State
{
    State(QIODevice &out, const QString &spillFolder) : zip(out), content(spillFolder) {}

    ZipWriter zip;
    SpilledPart content;
    QString sheetName = QCoreApplication::translate("zorvenga", "Questions");
};

OdsWriter::OdsWriter(QIODevice &out, const QString &spillFolder) : m(std::make_unique<State>(out, spillFolder))
{
    // First and stored, so that the type shows at a fixed place of the file.
    m->zip.add(QByteArrayLiteral("mimetype"), QByteArray(MimeType), false);
}

// Defined here, where State is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
OdsWriter::~OdsWriter() = default;

// The cases are tried in order: number, absent, empty text, other text. An absent cell has no
// value type while an empty text is typed as a string, which keeps the two apart for a reader.
void OdsWriter::writeRow(const Row &row, bool header)
{
    QByteArray &xml = m->content.xml();
    xml += "<table:table-row>";
    for (size_t column = 0; column < row.cells.size(); ++column) {
        const Cell &cell = row.cells[column];
        // A cell of its column's kind takes the column's default style (ce2 for text, ce3
        // for numbers); only one of the other kind names its own: some 30 bytes fewer a
        // cell, to write, to pack and to read back.
        const char *const textStyle = isTextColumn(int(column)) ? "" : " table:style-name=\"ce2\"";
        // A number in a text column names ce3; in a number column it names nothing and gets ce3
        // from the column.
        const char *const numberStyle = isTextColumn(int(column)) ? " table:style-name=\"ce3\"" : "";
        if (cell.number) {
            const QByteArray number = QByteArray::number(*cell.number);
            xml += "<table:table-cell";
            xml += numberStyle;
            xml += " office:value-type=\"float\" office:value=\"" + number + "\"><text:p>" + number
                   + "</text:p></table:table-cell>";
            continue;
        }
        if (cell.absent) {
            xml += "<table:table-cell/>";
            continue;
        }
        if (cell.text.isEmpty()) {
            xml += "<table:table-cell";
            xml += textStyle;
            xml += " office:value-type=\"string\"/>"; // no NULL
            continue;
        }
        // Tested before the cell is opened. The code is shown in hexadecimal padded to four
        // digits, so character 1 reads U+0001. The row is already begun in the buffer by then, so
        // the export ends with this Error.
        for (qsizetype i = 0; i < cell.text.size(); ++i)
            if (xmlCannotHold(cell.text, i))
                throw Error(QCoreApplication::translate("zorvenga", "%1: the text holds the character U+%2, which an "
                                                                    "OpenDocument file cannot hold: export to .xlsx or .csv")
                                .arg(row.origin, QStringLiteral("%1").arg(QString::number(cell.text[i].unicode(), 16).toUpper(), 4, QChar(u'0'))));
        xml += "<table:table-cell";
        // A header cell names ce1 whatever its column, as no column has the bold style for its
        // default.
        xml += header ? " table:style-name=\"ce1\"" : textStyle;
        xml += " office:value-type=\"string\"";
        // An XML parser turns a bare carriage return in element text into a line feed, so the
        // paragraphs alone would lose it. They are still written after this, as the text a program
        // displays.
        if (cell.text.contains(u'\r')) {
            xml += " office:string-value=\"";
            appendXmlEscaped(xml, cell.text, true);
            xml += '"';
        }
        xml += '>';
        // Empty parts are kept: "a" followed by a line break gives two paragraphs, the second
        // empty, so the break at the end survives.
        for (const QStringView line : QStringView(cell.text).tokenize(u'\n')) {
            xml += "<text:p>";
            appendLine(xml, line);
            xml += "</text:p>";
        }
        xml += "</table:table-cell>";
    }
    xml += "</table:table-row>";
    // Only between rows, as the last use of the buffer here; this keeps a long export from piling
    // up in memory.
    m->content.flushIfLarge();
}

void OdsWriter::finish()
{
    // Before the closing tags, so that a header row still due falls inside the table, even when no
    // row was written.
    ensureHeader();
    m->content.xml() += "</table:table></office:spreadsheet></office:body></office:document-content>";
    // Made only now because the column widths depend on the texts of the rows already written.
    QByteArray head = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ")
                      + Namespaces
                      + " office:version=\"1.2\"><office:automatic-styles>"
                        "<number:text-style style:name=\"N100\"><number:text-content/></number:text-style>";
    // A width of 10 gives 0.21 * 11 = 2.31 cm; the extra one leaves some room beside the text.
    for (int i = 0; i < ColumnCount; ++i)
        head += "<style:style style:name=\"co" + QByteArray::number(i + 1)
                + "\" style:family=\"table-column\"><style:table-column-properties fo:break-before=\"auto\" "
                  "style:column-width=\""
                + QByteArray::number(0.21 * (widths()[size_t(i)] + 1), 'f', 2) + "cm\"/></style:style>";
    // ce1 and ce2 refer to the text format N100, ce3 to no format, so numbers remain ordinary
    // numbers.
    head += "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N100\">"
            "<style:text-properties fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
            "style:font-weight-complex=\"bold\"/></style:style>"
            "<style:style style:name=\"ce2\" style:family=\"table-cell\" style:data-style-name=\"N100\">"
            "<style:table-cell-properties fo:wrap-option=\"wrap\" style:vertical-align=\"top\"/></style:style>"
            "<style:style style:name=\"ce3\" style:family=\"table-cell\">"
            "<style:table-cell-properties style:vertical-align=\"top\"/></style:style>"
            "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"";
    appendXmlEscaped(head, m->sheetName, true);
    head += "\">";
    // Uses the same isTextColumn() test as writeRow(), which leaves out the names of these
    // defaults; the two must change together. The names co1, co2 and so on match the styles made
    // above.
    for (int i = 0; i < ColumnCount; ++i) {
        const bool text = isTextColumn(i);
        head += "<table:table-column table:style-name=\"co" + QByteArray::number(i + 1)
                + "\" table:default-cell-style-name=\"" + (text ? "ce2" : "ce3") + "\"/>";
    }
    // The head goes in separately from the spilled rows, as the opening of the same part. Each
    // entry has to be added before zip.finish(), which completes the archive.
    m->content.addTo(m->zip, QByteArrayLiteral("content.xml"), head);
    m->zip.add(QByteArrayLiteral("settings.xml"), settings(m->sheetName), true);
    m->zip.add(QByteArrayLiteral("META-INF/manifest.xml"), manifest(), true);
    m->zip.finish();
}

} // namespace Content
