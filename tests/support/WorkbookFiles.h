/*
 * Builds .xlsx and .ods files in memory from pieces of XML, and unpacks a ZIP back into its
 * entries. Cells are joined into rows, rows go into a sheet or a table, and xlsx() or ods() wraps
 * those in the parts of the format and zips them. Every piece is put in as it stands, with no
 * escaping: a caller may pass markup, and must write "&" and "<" in plain text as entities.
 */
#pragma once

// Workbooks written by hand in the tests, part by part, for what a writer of ours never
// makes: shared and inline strings, rich text, formulas, dates, repeated columns, sheets
// after the first. Each is a ZIP of the XML given (ContentFiles::zipOf).

#include "ContentFiles.h"

#include <QString>
#include <QStringList>

namespace WorkbookFiles {

struct XlsxSheet
{
    QString name;
    QString rows; // the XML inside sheetData
    QString prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); // before the root
    QString afterRows = {}; // after sheetData: mergeCells, say
};

// A cell of text, inline, at reference ("A1").
inline QString inlineCell(const QString &reference, const QString &text)
{
    // xml:space="preserve" keeps spaces at the ends of the text. Both values go in by one arg()
    // call, so a "%1" inside the text stays as it is.
    return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>").arg(reference, text);
}

// A row of inline text cells from column A on.
inline QString inlineRow(int row, const QStringList &texts)
{
    QString xml = QStringLiteral("<row r=\"%1\">").arg(row);
    // An empty text writes no cell, yet the letters still follow the index: "a", "", "c" in row 2
    // give A2 and C2. The letter is counted on from "A", so a row may hold at most 26 texts, up to
    // Z.
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty())
            xml += inlineCell(QChar(u'A' + char16_t(i)) + QString::number(row), texts[i]);
    return xml + QStringLiteral("</row>");
}

// An .xlsx of the sheets in order, with the shared strings (each an <si>'s inside) and the
// styles' XML when given.
inline QByteArray xlsx(const QList<XlsxSheet> &sheets, const QStringList &sharedStrings = {},
                       const QString &styles = {})
{
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    // Ends in a slash: each relationship adds its own last word, such as "worksheet".
    const QString relType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    QString workbook = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"%1\" "
                                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>")
                           .arg(main);
    QString rels = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    ContentFiles::Entries entries;
    entries.append({QStringLiteral("[Content_Types].xml"),
                    QByteArray("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>")});
    entries.append({QStringLiteral("_rels/.rels"),
                    QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                   "relationships\"><Relationship Id=\"rId1\" Type=\"%1officeDocument\" "
                                   "Target=\"xl/workbook.xml\"/></Relationships>").arg(relType).toUtf8()});
    // The number i + 1 must agree in three places, as a reader goes from the sheet's r:id through
    // the relationships to the file: the second sheet has rId2 in both lists and lies in
    // sheet2.xml.
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        workbook += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(sheets[i].name).arg(i + 1);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                    .arg(i + 1).arg(relType);
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                        QStringLiteral("%1<worksheet xmlns=\"%2\"><sheetData>%3</sheetData>%4</worksheet>")
                            .arg(sheets[i].prolog, main, sheets[i].rows, sheets[i].afterRows).toUtf8()});
    }
    // A cell names a shared string by its place in this list, counted from 0, so the order
    // matters. The id rIdS cannot meet a sheet's, which end in a number.
    if (!sharedStrings.isEmpty()) {
        rels += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"%1sharedStrings\" Target=\"sharedStrings.xml\"/>").arg(relType);
        QString sst = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"%1\" count=\"1\" uniqueCount=\"1\">").arg(main);
        for (const QString &item : sharedStrings)
            sst += QStringLiteral("<si>%1</si>").arg(item);
        entries.append({QStringLiteral("xl/sharedStrings.xml"), (sst + QStringLiteral("</sst>")).toUtf8()});
    }
    if (!styles.isEmpty()) {
        // This target starts from the root of the package, while the others are relative to xl/;
        // both forms lead to a part in xl/.
        rels += QStringLiteral("<Relationship Id=\"rIdT\" Type=\"%1styles\" Target=\"/xl/styles.xml\"/>").arg(relType);
        entries.append({QStringLiteral("xl/styles.xml"),
                        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"%1\">%2</styleSheet>")
                            .arg(main, styles).toUtf8()});
    }
    // Added after the loop and the optional parts, since the relationships grow until then; the
    // closing tags are put on only here.
    entries.append({QStringLiteral("xl/workbook.xml"), (workbook + QStringLiteral("</sheets></workbook>")).toUtf8()});
    entries.append({QStringLiteral("xl/_rels/workbook.xml.rels"), (rels + QStringLiteral("</Relationships>")).toUtf8()});
    return ContentFiles::zipOf(entries);
}

// An .ods whose content.xml holds the tables given (each a table:table's XML), the mimetype
// first as the format asks.
inline QByteArray ods(const QString &tables, const QString &mimetype = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"))
{
    // The prefixes office, table, text and calcext are declared on the root, so the tables given
    // can use them without declaring them again.
    const QString content = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
        "office:version=\"1.2\"><office:body><office:spreadsheet>%1</office:spreadsheet></office:body>"
        "</office:document-content>").arg(tables);
    return ContentFiles::zipOf({{QStringLiteral("mimetype"), mimetype.toUtf8()},
                                {QStringLiteral("content.xml"), content.toUtf8()}});
}

// A string cell of one paragraph.
inline QString odsText(const QString &text, const QString &attributes = {})
{
    // Attributes are given without a leading space, which is added here; several go in one string,
    // as they would stand in the tag.
    return QStringLiteral("<table:table-cell office:value-type=\"string\"%1><text:p>%2</text:p></table:table-cell>")
        .arg(attributes.isEmpty() ? QString() : u' ' + attributes, text);
}

// A row of string cells.
inline QString odsRow(const QStringList &texts, const QString &attributes = {})
{
    QString xml = QStringLiteral("<table:table-row%1>").arg(attributes.isEmpty() ? QString() : u' ' + attributes);
    // A cell here carries no reference and its column follows from the order, so an empty text
    // still needs an empty cell: "a", "", "c" keeps "c" in the third column.
    for (const QString &text : texts)
        xml += text.isEmpty() ? QStringLiteral("<table:table-cell/>") : odsText(text);
    return xml + QStringLiteral("</table:table-row>");
}

inline QString odsTable(const QString &name, const QString &rows)
{
    // One column element with a repeat count stands for five columns, whatever the rows hold.
    return QStringLiteral("<table:table table:name=\"%1\"><table:table-column table:number-columns-repeated=\"5\"/>%2"
                          "</table:table>").arg(name, rows);
}

// The entries of a ZIP archive's bytes, in order, unpacked.
inline ContentFiles::Entries entriesOf(const QByteArray &zipBytes)
{
    ContentFiles::Entries entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from zipBytes, which must stay
    // unchanged until the archive is discarded below.
    zip_source_t *source = zip_source_buffer_create(zipBytes.constData(), zip_uint64_t(zipBytes.size()), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // Opening takes over the source only when it succeeds; after a failure it is still ours to
        // free. Bytes that are no ZIP archive give an empty list.
        if (source)
            zip_source_free(source);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        // The size is that of the unpacked entry, and zip_fread unpacks while reading, so the
        // buffer has room for the whole of it.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (file) {
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
        }
        entries.append({QString::fromUtf8(stat.name), bytes});
    }
    // Closes the archive without writing anything and frees the source with it.
    zip_discard(archive);
    return entries;
}

} // namespace WorkbookFiles
