// Workbooks imported as hosts save them (.xlsx and .ods written part by part in the test, .xls
// by XlsBuilder): the
// rows of a spreadsheet's rules, cells as the spreadsheet shows them, refusals naming the
// sheet and cell and leaving the base byte for byte.

#include "ContentFiles.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "WorkbookFiles.h"
#include "XlsBuilder.h"
#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/workbook/SpooledStrings.h"
#include "content/xlsx/XlsxReader.h"
#include "content/workbook/XmlPart.h"

#include <QDir>
#include <QTest>
#include <QTemporaryDir>

#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;
using WorkbookFiles::inlineCell;
using WorkbookFiles::inlineRow;

namespace {

// The order fixes the columns of most tables below: A theme, B category, C value, D question, E
// answer. The cells named in the expected refusals rest on it, and so does the "which has 5" of
// the cell past the header.
const QStringList RussianHeader{u"тема"_s, u"категория"_s, u"стоимость"_s, u"вопрос"_s, u"ответ"_s};

// The questions of a base, one line each: theme | category | value | text | answer | q_en.
QStringList questionsOf(const TestDatabase &db)
{
    // The separator is a control character because question texts here hold line breaks. In SQL a
    // null joined with || makes the whole line null, and group_concat leaves nulls out; ifnull
    // keeps a question without a value in the list, as "none". The order by id gives the order of
    // import.
    const QString rows = db.scalar(QStringLiteral(
        "select group_concat(line, char(30)) from (select th_name || '|' || cat_name || '|' || ifnull(q_cost, 'none') "
        "|| '|' || q_text || '|' || q_answer || '|' || q_en as line from questions join categories on category_id = cat_id "
        "join themes on theme_id = th_id order by q_id)"));
    // Splitting an empty string gives a list of one empty string, which would not equal the empty
    // list of a base without questions.
    return rows.isEmpty() ? QStringList() : rows.split(QChar(30));
}

// One sheet "Лист1" of the rows given as XML.
QByteArray oneSheet(const QString &rows, const QStringList &shared = {}, const QString &styles = {})
{
    // The sheet's name is part of the expected refusals, as in "Лист1!C12", so it cannot be
    // changed here alone.
    return WorkbookFiles::xlsx({{u"Лист1"_s, rows}}, shared, styles);
}

} // namespace

// Most tests run the tool as a separate program on a workbook made in memory, then look at the
// base or at the error text. The last and the one about stopping call the reading classes
// directly, because they need a stop request, a budget or a second thread that a command line
// cannot give.
class WorkbookImportTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsAsTheSpreadsheetShowsThem_data();
    void cellsAsTheSpreadsheetShowsThem();
    void refusedWithTheirCell_data();
    void refusedWithTheirCell();
    void sheetByName();
    void stoppedWhenAsked();
    void stringsPastTheBudgetAreSpooled_data();
    void stringsPastTheBudgetAreSpooled();
};

// A row is a workbook, the lines questionsOf must then give, and further options for the command
// line. The last field of a line is the enabled flag: 1 when the sheet says nothing of it, but 0
// in the row whose question has no text.
void WorkbookImportTest::cellsAsTheSpreadsheetShowsThem_data()
{
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("options");
    const QString header = inlineRow(1, RussianHeader);

    // A cell of type s holds an index into the list: 0 is "Тема", 1 joins two runs into "Кино и
    // театр", and 2 joins "Где" and " Волга?" while the phonetic "ГДЕ" between them is dropped.
    // Index 0 is used by A2 and E2, so a string has to stay available after its first use.
    QTest::newRow("shared strings, rich text runs joined, phonetic runs left out")
        << oneSheet(inlineRow(1, {u"theme"_s, u"category"_s, u"value"_s, u"question"_s, u"answer"_s})
                        + u"<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c>"
                          "<c r=\"C2\"><v>100</v></c><c r=\"D2\" t=\"s\"><v>2</v></c><c r=\"E2\" t=\"s\"><v>0</v></c></row>"_s,
                    {u"<t>Тема</t>"_s, u"<r><t>Кино</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> и театр</t></r>"_s,
                     u"<r><t>Где</t></r><rPh sb=\"0\" eb=\"1\"><t>ГДЕ</t></rPh><r><t> Волга?</t></r>"_s})
        << QStringList{u"Тема|Кино и театр|100|Где Волга?|Тема|1"_s} << QStringList();
    // In the value column 100.0 becomes 100 and 2E2 becomes 200. Elsewhere a number turns into
    // text: 1E-3 reads 0.001. The last cell is 2^53 + 1, which a double cannot hold; its type is
    // str, so it must arrive digit for digit and not by way of a number.
    QTest::newRow("whole numbers as the value, however written; numbers as text elsewhere")
        << oneSheet(header + u"<row r=\"2\">"_s + inlineCell(u"A2"_s, u"Т"_s) + inlineCell(u"B2"_s, u"К"_s)
                    + u"<c r=\"C2\"><v>100.0</v></c><c r=\"D2\"><v>3.14</v></c><c r=\"E2\"><v>2024</v></c></row>"
                      "<row r=\"3\">"_s + inlineCell(u"A3"_s, u"Т"_s) + inlineCell(u"B3"_s, u"К"_s)
                    + u"<c r=\"C3\"><v>2E2</v></c><c r=\"D3\"><v>1E-3</v></c><c r=\"E3\" t=\"str\"><v>9007199254740993</v></c></row>"_s)
        << QStringList{u"Т|К|100|3.14|2024|1"_s, u"Т|К|200|0.001|9007199254740993|1"_s} << QStringList();
    // The formulas are not worked out: C2 gives its stored 300 and D2 its stored "Т?". E2 has a
    // formula and no stored value, so the answer is empty, and the question is imported all the
    // same.
    QTest::newRow("a formula by its cached value; one not yet calculated is empty")
        << oneSheet(header + u"<row r=\"2\">"_s + inlineCell(u"A2"_s, u"Т"_s) + inlineCell(u"B2"_s, u"К"_s)
                    + u"<c r=\"C2\"><f>100*3</f><v>300</v></c><c r=\"D2\" t=\"str\"><f>A2&amp;\"?\"</f><v>Т?</v></c>"
                      "<c r=\"E2\" t=\"str\"><f>B2</f></c></row>"_s)
        << QStringList{u"Т|К|300|Т?||1"_s} << QStringList();
    // A sixth column carries the flag, where 0 and 1 of type b switch the question off and on. The
    // words "выкл" and "вкл" stand in the question column to show that they stay plain text there.
    QTest::newRow("booleans as the spreadsheet stores them, in the enabled column")
        << oneSheet(inlineRow(1, RussianHeader + QStringList{u"включен"_s})
                    + u"<row r=\"2\">"_s + inlineCell(u"A2"_s, u"Т"_s) + inlineCell(u"B2"_s, u"К"_s)
                    + u"<c r=\"C2\"><v>1</v></c>"_s + inlineCell(u"D2"_s, u"выкл"_s) + inlineCell(u"E2"_s, u"о"_s)
                    + u"<c r=\"F2\" t=\"b\"><v>0</v></c></row><row r=\"3\">"_s + inlineCell(u"A3"_s, u"Т"_s)
                    + inlineCell(u"B3"_s, u"К"_s) + u"<c r=\"C3\"><v>2</v></c>"_s + inlineCell(u"D3"_s, u"вкл"_s)
                    + inlineCell(u"E3"_s, u"о"_s) + u"<c r=\"F3\" t=\"b\"><v>1</v></c></row>"_s)
        << QStringList{u"Т|К|1|выкл|о|0"_s, u"Т|К|2|вкл|о|1"_s} << QStringList();
    // Row 2 has just a styled cell and row 5 none, so the header is found in row 3. In row 7 the
    // cells without a reference take A, B and C in turn; E7 then jumps over D, which leaves the
    // question empty and the flag 0.
    QTest::newRow("empty rows skipped, rows above the header, cells without a reference, gaps")
        << oneSheet(u"<row r=\"2\"><c r=\"A2\" s=\"0\"/></row>"_s + inlineRow(3, RussianHeader)
                    + u"<row r=\"5\"/><row r=\"7\"><c t=\"inlineStr\"><is><t>Т</t></is></c><c t=\"inlineStr\"><is><t>К</t></is></c>"
                      "<c><v>5</v></c><c r=\"E7\" t=\"inlineStr\"><is><t>ответ без вопроса</t></is></c></row>"_s)
        << QStringList{u"Т|К|5||ответ без вопроса|0"_s} << QStringList();
    // _x000D_ becomes a carriage return before the real line feed. _x005F_ is an escaped
    // underscore, so _x005F_x0041_ must end as the text _x0041_, while _x0041_ alone becomes A.
    // Undoing the escapes twice would turn both into A.
    QTest::newRow("line breaks kept, escaped characters undone")
        << oneSheet(header + u"<row r=\"2\">"_s + inlineCell(u"A2"_s, u"Т"_s) + inlineCell(u"B2"_s, u"К"_s)
                    + u"<c r=\"C2\"><v>1</v></c>"_s + inlineCell(u"D2"_s, u"строка_x000D_\nвторая\nтретья"_s)
                    + inlineCell(u"E2"_s, u"_x005F_x0041_ и _x0041_"_s) + u"</row>"_s)
        << QStringList{u"Т|К|1|строка\r\nвторая\nтретья|_x0041_ и A|1"_s} << QStringList();
    // C1 is missing, so C2 lies under no name. Its 45000 has date format 14, which under a named
    // column is refused (see refusedWithTheirCell_data); here it must be passed over. The named
    // columns move one to the right: value D, question E, answer F.
    QTest::newRow("a date under a column without a name is left alone")
        << oneSheet(u"<row r=\"1\">"_s + inlineCell(u"A1"_s, u"тема"_s) + inlineCell(u"B1"_s, u"категория"_s)
                        + inlineCell(u"D1"_s, u"стоимость"_s) + inlineCell(u"E1"_s, u"вопрос"_s) + inlineCell(u"F1"_s, u"ответ"_s)
                        + u"</row><row r=\"2\">"_s + inlineCell(u"A2"_s, u"Т"_s) + inlineCell(u"B2"_s, u"К"_s)
                        + u"<c r=\"C2\" s=\"1\"><v>45000</v></c><c r=\"D2\"><v>1</v></c>"_s + inlineCell(u"E2"_s, u"в"_s)
                        + inlineCell(u"F2"_s, u"о"_s) + u"</row>"_s,
                    {}, u"<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>"_s)
        << QStringList{u"Т|К|1|в|о|1"_s} << QStringList();
    {
        // As Excel writes a merge: the value in the range's top-left cell, the cells it covers
        // with a style alone, or left out. Covered cells show the range's value whatever the
        // file holds in them; a row that holds nothing of its own stays blank.
        const QString styled = u"<c r=\"%1\" s=\"1\"/>"_s;
        // The number goes in first and the cells last, so the text of the cells is not searched
        // for places to fill.
        const auto row = [](int number, const QString &cells) { return u"<row r=\"%1\">%2</row>"_s.arg(number).arg(cells); };
        const auto value = [](const QString &reference, int v) { return u"<c r=\"%1\"><v>%2</v></c>"_s.arg(reference).arg(v); };
        // A2:A5 gives "Тема" to rows 2 to 5: A3 is styled alone, A4 is left out, and the "не эта"
        // in A5 must give way. B4:B5 gives "Театр" to row 5, and D6:E6 makes the answer equal to
        // the question. Row 7 has nothing but a covered cell, so rows 2 to 6 make five questions
        // and row 7 none.
        const QString rows = header
                             + row(2, inlineCell(u"A2"_s, u"Тема"_s) + inlineCell(u"B2"_s, u"Кино"_s) + value(u"C2"_s, 100)
                                          + inlineCell(u"D2"_s, u"в1"_s) + inlineCell(u"E2"_s, u"о1"_s))
                             + row(3, styled.arg(u"A3"_s) + styled.arg(u"B3"_s) + value(u"C3"_s, 200)
                                          + inlineCell(u"D3"_s, u"в2"_s) + inlineCell(u"E3"_s, u"о2"_s))
                             + row(4, inlineCell(u"B4"_s, u"Театр"_s) + value(u"C4"_s, 100) + inlineCell(u"D4"_s, u"в3"_s)
                                          + inlineCell(u"E4"_s, u"о3"_s))
                             + row(5, inlineCell(u"A5"_s, u"не эта"_s) + styled.arg(u"B5"_s) + value(u"C5"_s, 200)
                                          + inlineCell(u"D5"_s, u"в4"_s) + inlineCell(u"E5"_s, u"о4"_s))
                             + row(6, inlineCell(u"A6"_s, u"Т2"_s) + inlineCell(u"B6"_s, u"К2"_s) + value(u"C6"_s, 100)
                                          + inlineCell(u"D6"_s, u"вопрос и ответ"_s) + styled.arg(u"E6"_s))
                             + row(7, styled.arg(u"A7"_s));
        // In a sheet's XML this element stands after the row data, so in file order the cells come
        // before the ranges that cover them.
        const QString merges = u"<mergeCells count=\"5\"><mergeCell ref=\"A2:A5\"/><mergeCell ref=\"B2:B3\"/>"
                               "<mergeCell ref=\"B4:B5\"/><mergeCell ref=\"D6:E6\"/><mergeCell ref=\"A6:A7\"/></mergeCells>"_s;
        QTest::newRow("merged cells: the top-left cell's value over the whole range")
            << WorkbookFiles::xlsx({{u"Лист1"_s, rows, u"<?xml version=\"1.0\"?>"_s, merges}})
            << QStringList{u"Тема|Кино|100|в1|о1|1"_s, u"Тема|Кино|200|в2|о2|1"_s, u"Тема|Театр|100|в3|о3|1"_s,
                           u"Тема|Театр|200|в4|о4|1"_s, u"Т2|К2|100|вопрос и ответ|вопрос и ответ|1"_s}
            << QStringList();
    }

    // OpenDocument, as LibreOffice writes it: repeated cells and rows, a sheet's million empty
    // rows at its end, spans, paragraphs with their spaces, comments, values by their type.
    using WorkbookFiles::odsRow;
    using WorkbookFiles::odsTable;
    using WorkbookFiles::odsText;
    // The order differs from RussianHeader, so the columns have to be found by name: the question
    // is C, the answer D, the value E and the flag F.
    const QString odsHeader = odsRow({u"тема"_s, u"категория"_s, u"вопрос"_s, u"ответ"_s, u"стоимость"_s, u"включен"_s});
    // With the rows before it this stays inside the 1048576 rows of a sheet: in the first ods row
    // below, one header, two questions and these make 1048573.
    const QString emptyEnd = u"<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
                             "table:number-columns-repeated=\"16384\"/></table:table-row>"_s;
    // The attribute and the shown text differ on purpose: the value must come from office:value,
    // since "100,00" as text is not written as a whole number.
    const QString value100 = u"<table:table-cell office:value-type=\"float\" office:value=\"100\"><text:p>100,00</text:p>"
                             "</table:table-cell>"_s;
    // The row stands twice, so the same question is imported twice. Within it "да" fills both
    // question and answer, and the value falls into the fifth column. The 16379 empty cells after
    // it bring the row to 16384 columns, exactly the width of a sheet, so this repetition must not
    // be refused.
    QTest::newRow("ods: repeated cells and rows, the empty end counted only")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + u"<table:table-row table:number-rows-repeated=\"2\">"_s
                                                       + odsText(u"Т"_s) + odsText(u"К"_s)
                                                       + odsText(u"да"_s, u"table:number-columns-repeated=\"2\""_s) + value100
                                                       + u"<table:table-cell table:number-columns-repeated=\"16379\"/></table:table-row>"_s
                                                       + emptyEnd))
        << QStringList{u"Т|К|100|да|да|1"_s, u"Т|К|100|да|да|1"_s} << QStringList();
    // "К" spans two rows and reaches the second question; "в1" spans two columns and serves as its
    // own answer. The covered cells hold their places, so that the value still falls into the
    // fifth column in both rows.
    QTest::newRow("ods: a category spanning rows and columns fills what it covers")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + u"<table:table-row>"_s + odsText(u"Т"_s)
                                                       + odsText(u"К"_s, u"table:number-rows-spanned=\"2\""_s)
                                                       + odsText(u"в1"_s, u"table:number-columns-spanned=\"2\""_s)
                                                       + u"<table:covered-table-cell/>"_s + value100
                                                       + u"</table:table-row><table:table-row>"_s + odsText(u"Т"_s)
                                                       + u"<table:covered-table-cell/>"_s + odsText(u"в2"_s) + odsText(u"о2"_s)
                                                       + value100 + u"</table:table-row>"_s))
        << QStringList{u"Т|К|100|в1|в1|1"_s, u"Т|К|100|в2|о2|1"_s} << QStringList();
    // As for a workbook's merged range: a row that holds nothing but what spans from above give
    // it is blank (a theme and a category spanned one row too far make no question).
    QTest::newRow("ods: a row of nothing but spans from above stays blank")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + u"<table:table-row>"_s
                                                       + odsText(u"Т"_s, u"table:number-rows-spanned=\"3\""_s)
                                                       + odsText(u"К"_s, u"table:number-rows-spanned=\"3\""_s)
                                                       + odsText(u"в1"_s) + odsText(u"о1"_s) + value100
                                                       + u"</table:table-row><table:table-row><table:covered-table-cell "
                                                         "table:number-columns-repeated=\"2\"/>"_s
                                                       + odsText(u"в2"_s) + odsText(u"о2"_s) + value100
                                                       + u"</table:table-row><table:table-row><table:covered-table-cell "
                                                         "table:number-columns-repeated=\"2\"/><table:table-cell "
                                                         "table:number-columns-repeated=\"3\"/></table:table-row>"_s
                                                       + odsRow({u"Т2"_s, u"К2"_s, u"в3"_s, u"о3"_s, u"100"_s})))
        << QStringList{u"Т|К|100|в1|о1|1"_s, u"Т|К|100|в2|о2|1"_s, u"Т2|К2|100|в3|о3|1"_s} << QStringList();
    // The two spaces after "первая" count as one, a new paragraph starts a new line, and text:s
    // with a count of 2 gives two spaces. In the answer the string-value attribute wins over the
    // paragraphs, so its CR and LF characters arrive exactly. The flag comes from boolean-value
    // and not from the shown "ЛОЖЬ", and the comment "заметка" is left out.
    QTest::newRow("ods: paragraphs, spaces, tabs, line breaks, spans; comments left out")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + u"<table:table-row>"_s + odsText(u"Т"_s) + odsText(u"К"_s)
                                                       + u"<table:table-cell office:value-type=\"string\"><office:annotation>"
                                                         "<text:p>заметка</text:p></office:annotation><text:p>первая  "
                                                         "<text:span>строка</text:span></text:p><text:p><text:s/>a<text:s "
                                                         "text:c=\"2\"/>b<text:tab/>c<text:line-break/>d</text:p>"
                                                         "</table:table-cell>"_s
                                                       + u"<table:table-cell office:value-type=\"string\" "
                                                         "office:string-value=\"CR&#13;LF&#10;\"><text:p>CR</text:p>"
                                                         "<text:p>LF</text:p></table:table-cell>"_s
                                                       + value100
                                                       + u"<table:table-cell office:value-type=\"boolean\" "
                                                         "office:boolean-value=\"false\"><text:p>ЛОЖЬ</text:p></table:table-cell>"_s
                                                       + u"</table:table-row>"_s))
        << QStringList{u"Т|К|100|первая строка\n a  b\tc\nd|CR\rLF\n|0"_s} << QStringList();
    // The first sheet has a lone title cell and no header, so the import can succeed just by going
    // to the sheet named. The value is a text cell here: "5" as text still counts as a whole
    // number.
    QTest::newRow("ods: the sheet named")
        << WorkbookFiles::ods(odsTable(u"Обложка"_s, odsRow({u"Вечер"_s})) + odsTable(u"Вопросы"_s, odsHeader
                                  + odsRow({u"Т"_s, u"К"_s, u"в"_s, u"о"_s, u"5"_s})))
        << QStringList{u"Т|К|5|в|о|1"_s} << QStringList{u"--sheet"_s, u"Вопросы"_s};
    // Excel 97-2003, as XlsBuilder writes it: shared strings, numbers, booleans, sheets.
    {
        using XlsBuilder::Cell;
        // Rows and columns are counted from 0 in these cells, while the references in messages
        // count rows from 1. The same list serves both xls tables below.
        QList<Cell> cells;
        const QStringList names{u"тема"_s, u"категория"_s, u"стоимость"_s, u"вопрос"_s, u"ответ"_s, u"включен"_s};
        for (int i = 0; i < names.size(); ++i)
            cells += Cell{0, i, names[i]};
        cells += {Cell{1, 0, u"Т"_s}, Cell{1, 1, u"К"_s}, Cell{1, 2, 100.0}, Cell{1, 3, u"Строка\nвторая"_s},
                  Cell{1, 4, u"о"_s}, Cell{1, 5, false}};
        // Row 2 has no cells at all and must make no question. 2e2 arrives as 200, and 3.25 in the
        // question column becomes text. There is no cell for the flag, which leaves the question
        // on.
        cells += {Cell{3, 0, u"Т"_s}, Cell{3, 1, u"К"_s}, Cell{3, 2, 2e2}, Cell{3, 3, 3.25}, Cell{3, 4, u"о"_s}};
        QTest::newRow("xls: shared strings, numbers, a boolean, an empty row")
            << XlsBuilder::xls({{u"Лист1"_s, cells}})
            << QStringList{u"Т|К|100|Строка\nвторая|о|0"_s, u"Т|К|200|3.25|о|1"_s} << QStringList();
        QTest::newRow("xls: the sheet named")
            << XlsBuilder::xls({{u"Обложка"_s, {Cell{0, 0, u"Вечер"_s}}}, {u"Вопросы"_s, cells}})
            << QStringList{u"Т|К|100|Строка\nвторая|о|0"_s, u"Т|К|200|3.25|о|1"_s} << QStringList{u"--sheet"_s, u"Вопросы"_s};
    }
}

// Runs the import on a base emptied first, so that questionsOf lists what the workbook brought and
// nothing else. The lists are compared in order, and a question too many fails the test just like
// one missing.
void WorkbookImportTest::cellsAsTheSpreadsheetShowsThem()
{
    QFETCH(QByteArray, workbook);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, options);
    TestDatabase db;
    db.exec(QStringLiteral("delete from questions; delete from categories; delete from themes"));
    // The file has no extension, for xlsx, ods and xls alike, so the tool has to tell the kind
    // from the contents.
    const QString path = QDir(db.folder()).filePath(u"questions"_s);
    QVERIFY(ContentFiles::writeBytes(path, workbook));
    const ContentFiles::ToolRun run = ContentFiles::runBaseTool(QStringList{u"import"_s, db.path(), path} + options, db.folder());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(questionsOf(db), questions);
}

// The message does double duty: the part before its first colon becomes the name of the file
// written, which gives the extension as well. A %1 marks a stretch that is not compared.
void WorkbookImportTest::refusedWithTheirCell_data()
{
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<QString>("message");
    const QString header = inlineRow(1, RussianHeader);
    // The row is left open and every table closes it after adding its own cells. It is number 12
    // directly after the header in row 1, so a reader that counted the rows it met would report
    // the wrong cell.
    const QString start = u"<row r=\"12\">"_s + inlineCell(u"A12"_s, u"Т"_s) + inlineCell(u"B12"_s, u"К"_s);
    // The style of a cell is an index into cellXfs: 0 is a plain number, 1 the built-in date
    // format 14, and 2 the custom format 164 defined just before.
    const QString styles = u"<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                           "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs>"_s;

    QTest::newRow("a value with a fraction")
        << oneSheet(header + start + u"<c r=\"C12\"><v>100.5</v></c></row>"_s)
        << u"questions.xlsx: Лист1!C12: the value \"100.5\" is not a whole number"_s;
    QTest::newRow("a value in words")
        << oneSheet(header + start + inlineCell(u"C12"_s, u"сто"_s) + u"</row>"_s)
        << u"questions.xlsx: Лист1!C12: the value \"сто\" is not a whole number"_s;
    // The cell stores 45000, a count of days that comes to 2023-03-15, and the refusal shows that
    // date. The number alone would not tell the user which cell content is meant.
    QTest::newRow("a built-in date format")
        << oneSheet(header + start + u"<c r=\"C12\"><v>1</v></c><c r=\"D12\" s=\"1\"><v>45000</v></c></row>"_s, {}, styles)
        << u"questions.xlsx: Лист1!D12: the cell holds a date or a time (2023-03-15): the columns take text and whole "
           "numbers, so format the cell as text"_s;
    // This date sits in the value column, where 45000 would pass as a whole number. The format has
    // to be looked at before the number is taken.
    QTest::newRow("a custom date format")
        << oneSheet(header + start + u"<c r=\"C12\" s=\"2\"><v>45000</v></c></row>"_s, {}, styles)
        << u"questions.xlsx: Лист1!C12: the cell holds a date or a time (2023-03-15): the columns take text and whole "
           "numbers, so format the cell as text"_s;
    QTest::newRow("a date cell")
        << oneSheet(header + start + u"<c r=\"E12\" t=\"d\"><v>2024-01-02</v></c></row>"_s)
        << u"questions.xlsx: Лист1!E12: the cell holds a date or a time (2024-01-02): the columns take text and whole "
           "numbers, so format the cell as text"_s;
    QTest::newRow("an error value")
        << oneSheet(header + start + u"<c r=\"C12\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>"_s)
        << u"questions.xlsx: Лист1!C12: the cell holds the error #DIV/0!"_s;
    // B12 is not in the sheet's XML at all, yet the refusal names it: the place comes from the
    // column and the row, not from a cell that was read.
    QTest::newRow("an empty category")
        << oneSheet(header + u"<row r=\"12\">"_s + inlineCell(u"A12"_s, u"Т"_s) + inlineCell(u"D12"_s, u"в"_s) + u"</row>"_s)
        << u"questions.xlsx: Лист1!B12: the category is empty"_s;
    // The header stops at the question. The missing column is called by its English name even
    // though the others are in Russian.
    QTest::newRow("a header without the answer")
        << oneSheet(inlineRow(1, RussianHeader.mid(0, 4)) + start + u"</row>"_s)
        << u"questions.xlsx: Лист1, row 1: the header lacks the column \"answer\""_s;
    // G is the seventh column and the header has five, so text there has no place to go; it is
    // refused rather than dropped without a word.
    QTest::newRow("a cell past the header")
        << oneSheet(header + start + inlineCell(u"G12"_s, u"лишнее"_s) + u"</row>"_s)
        << u"questions.xlsx: Лист1!G12: field 7 has no column in the header, which has 5"_s;
    QTest::newRow("a shared string the workbook lacks")
        << oneSheet(header + start + u"<c r=\"D12\" t=\"s\"><v>3</v></c></row>"_s, {u"<t>один</t>"_s})
        << u"questions.xlsx: xl/worksheets/sheet1.xml: line 1, column %1: the cell names shared string 3, and the workbook has 1"_s;
    // The shared strings are read beside the sheet: a fault of theirs is still the workbook's,
    // past the strings the sheet names and before any fault of the sheet's.
    const QStringList badStrings{u"<t>один</t>"_s, u"<t>два</x>"_s};
    // The sheet uses string 0, which is well formed, and its row is complete. The broken tag is in
    // string 1, so the import has to wait for the end of the list before it can call the workbook
    // good.
    QTest::newRow("shared strings not well-formed past those the sheet names")
        << oneSheet(header + start + u"<c r=\"C12\"><v>1</v></c><c r=\"D12\" t=\"s\"><v>0</v></c>"_s
                        + inlineCell(u"E12"_s, u"о"_s) + u"</row>"_s, badStrings)
        << u"questions.xlsx: xl/sharedStrings.xml: line 1, column %1"_s;
    // Here the sheet is at fault too, with "сто" as the value. The broken list of strings must win
    // whichever of the two is noticed first, otherwise the message would depend on timing.
    QTest::newRow("shared strings not well-formed, and a cell refused")
        << oneSheet(header + start + inlineCell(u"C12"_s, u"сто"_s) + u"<c r=\"D12\" t=\"s\"><v>0</v></c>"_s
                        + inlineCell(u"E12"_s, u"о"_s) + u"</row>"_s, badStrings)
        << u"questions.xlsx: xl/sharedStrings.xml: line 1, column %1"_s;
    // The sheet's XML is read on a thread of its own: what comes first in the sheet is told.
    QTest::newRow("a cell refused, and the sheet not well-formed after it")
        << oneSheet(header + start + inlineCell(u"C12"_s, u"сто"_s) + u"</row><row r=\"13\"><c></row>"_s)
        << u"questions.xlsx: Лист1!C12: the value \"сто\" is not a whole number"_s;
    {
        // Refused while the reading thread is rows ahead and waits for room: it stops.
        QString after;
        // Three thousand rows, 13 to 3012, with a proper theme, category and value, so that the
        // refused cell in row 12 stays the first fault in the sheet.
        for (int row = 13; row < 3013; ++row)
            after += u"<row r=\"%1\">"_s.arg(row) + inlineCell(u"A%1"_s.arg(row), u"Т"_s) + inlineCell(u"B%1"_s.arg(row), u"К"_s)
                     + u"<c r=\"C%1\"><v>1</v></c></row>"_s.arg(row);
        QTest::newRow("a cell refused, and thousands of rows after it")
            << oneSheet(header + start + inlineCell(u"C12"_s, u"сто"_s) + u"</row>"_s + after)
            << u"questions.xlsx: Лист1!C12: the value \"сто\" is not a whole number"_s;
    }
    // A sheet without questions counts as a refusal with exit code 1, not as an import of nothing.
    QTest::newRow("only a header")
        << oneSheet(header)
        << u"questions.xlsx: Лист1: no question to import: below its header the sheet holds only blank rows"_s;
    // The third field gives the beginning of the sheet's XML, where the other tables that fill it
    // have a bare declaration. The declared document type is enough for the refusal, so what the
    // entity would expand to plays no part.
    QTest::newRow("a document type, whose entities are never expanded")
        << WorkbookFiles::xlsx({{u"Лист1"_s, header + start + inlineCell(u"D12"_s, u"&a;"_s) + u"</row>"_s,
                                 u"<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]>"_s}})
        << u"questions.xlsx: xl/worksheets/sheet1.xml: line 1, column %1: the part declares a document type, which a "
           "workbook's parts never do"_s;
    // One past 1048576, the last row of a sheet. The number is written in the reference, so a
    // single short row is enough to reach the bound.
    QTest::newRow("a sheet beyond a spreadsheet's last row")
        << oneSheet(header + u"<row r=\"1048577\">"_s + inlineCell(u"A1048577"_s, u"Т"_s) + u"</row>"_s)
        << u"questions.xlsx: Лист1: the sheet goes past row 1048576, the last a spreadsheet has"_s;
    using WorkbookFiles::odsRow;
    using WorkbookFiles::odsTable;
    using WorkbookFiles::odsText;
    // Left open like the start above. Rows in this format carry no numbers of their own, so this
    // one is row 2 by counting, and the messages below say C2 or D2 instead of C12.
    const QString odsStart = u"<table:table-row>"_s + odsText(u"Т"_s) + odsText(u"К"_s);
    const QString odsHeader = odsRow(RussianHeader);
    // The date in the message is the date-value attribute and not the shown 02.01.24, whose form
    // depends on the locale of whoever saved the file.
    QTest::newRow("ods: a date")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + odsStart + u"<table:table-cell office:value-type=\"date\" "
                                                                        "office:date-value=\"2024-01-02\"><text:p>02.01.24</text:p>"
                                                                        "</table:table-cell></table:table-row>"_s))
        << u"questions.ods: Лист1!C2: the cell holds a date or a time (2024-01-02): the columns take text and whole "
           "numbers, so format the cell as text"_s;
    // The cell claims to be a float with the value 0; just calcext:value-type tells of the error.
    // Read by its ordinary type, it would become the question "0". The name of the error is taken
    // from the shown text.
    QTest::newRow("ods: an error")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + odsStart + odsText(u"1"_s) + u"<table:table-cell "
                                                                        "table:formula=\"of:=1/0\" office:value-type=\"float\" "
                                                                        "office:value=\"0\" calcext:value-type=\"error\">"
                                                                        "<text:p>#DIV/0!</text:p></table:table-cell>"
                                                                        "</table:table-row>"_s))
        << u"questions.ods: Лист1!D2: the cell holds the error #DIV/0!"_s;
    // The counterpart of the xlsx case: the refusal of C2 comes earlier in the sheet than the
    // broken tag, so it is the one told.
    QTest::newRow("ods: a cell refused, and the sheet not well-formed after it")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + odsStart + odsText(u"сто"_s) + u"</table:table-row>"
                                                                        "<table:table-row><table:table-cell>"
                                                                        "</table:table-row>"_s))
        << u"questions.ods: Лист1!C2: the value \"сто\" is not a whole number"_s;
    {
        // A cell's text is bounded in characters: one past the bound, made as bytes (zipped
        // it is small).
        QByteArray content = WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + odsStart + odsText(u"1"_s)
                                                                          + odsText(u"@"_s) + u"</table:table-row>"_s));
        // The content part has to be the last entry, since that one is changed and zipped again
        // together with the first.
        const ContentFiles::Entries entries = WorkbookFiles::entriesOf(content);
        QByteArray xml = entries.last().second;
        // The "@" paragraph marks the place to fill. The letters are ASCII, so one byte is one
        // character and the text is longer than the bound by exactly one. If the marker were
        // written differently, nothing would be replaced and the import would not be refused.
        xml.replace("<text:p>@</text:p>", "<text:p>" + QByteArray(Content::XmlPart::MaxText + 1, 'a') + "</text:p>");
        QTest::newRow("ods: a text past the longest a cell holds")
            << ContentFiles::zipOf({entries.first(), {entries.last().first, xml}})
            << u"questions.ods: content.xml: line 1, column %1: a text longer than "_s
                   + QString::number(Content::XmlPart::MaxText) + u" characters"_s;
    }
    QTest::newRow("ods: a value with a fraction")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + odsStart + u"<table:table-cell office:value-type=\"float\" "
                                                                        "office:value=\"100.5\"><text:p>100,5</text:p>"
                                                                        "</table:table-cell></table:table-row>"_s))
        << u"questions.ods: Лист1!C2: the value \"100.5\" is not a whole number"_s;
    // A thousand million copies in a few bytes of XML: the bound must be checked against the count
    // before any copies are made. Empty cells may be repeated up to the sheet's edge, as the
    // tables of accepted workbooks show.
    QTest::newRow("ods: a text repeated past the last column")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + u"<table:table-row>"_s
                                                       + odsText(u"Т"_s, u"table:number-columns-repeated=\"1000000000\""_s)
                                                       + u"</table:table-row>"_s))
        << u"questions.ods: Лист1, row 2: the row goes past column XFD, the last a spreadsheet has"_s;
    // Row 2 is a good start of a question, and the next row alone claims two million copies. The
    // limit is thus checked on the count of repetitions, not on rows written out.
    QTest::newRow("ods: rows repeated past the last row")
        << WorkbookFiles::ods(odsTable(u"Лист1"_s, odsHeader + odsStart + odsText(u"1"_s) + u"</table:table-row>"_s
                                                       + u"<table:table-row table:number-rows-repeated=\"2000000\">"_s
                                                       + odsText(u"Т"_s) + odsText(u"К"_s) + odsText(u"1"_s)
                                                       + u"</table:table-row>"_s))
        << u"questions.ods: Лист1: the sheet goes past row 1048576, the last a spreadsheet has"_s;
    {
        using XlsBuilder::Cell;
        QList<Cell> cells;
        for (int i = 0; i < RussianHeader.size(); ++i)
            cells += Cell{0, i, RussianHeader[i]};
        // Index 11 is row 12 on the sheet, so the messages match those of the xlsx tables.
        const QList<Cell> row{Cell{11, 0, u"Т"_s}, Cell{11, 1, u"К"_s}};
        QTest::newRow("xls: a value with a fraction")
            << XlsBuilder::xls({{u"Лист1"_s, cells + row + QList<Cell>{Cell{11, 2, 100.5}}}})
            << u"questions.xls: Лист1!C12: the value \"100.5\" is not a whole number"_s;
        // The fourth member of the cell is its number format, here the same built-in date format
        // 14. The value in C12 is valid, so D12 is the cell to be refused.
        QTest::newRow("xls: a date")
            << XlsBuilder::xls({{u"Лист1"_s, cells + row + QList<Cell>{Cell{11, 2, 1.0}, Cell{11, 3, 45000.0, 14}}}})
            << u"questions.xls: Лист1!D12: the cell holds a date or a time (2023-03-15): the columns take text and whole "
               "numbers, so format the cell as text"_s;
        // The message ends in %1, so the text after it is empty and just the beginning is
        // compared.
        QTest::newRow("xls: cut short")
            << XlsBuilder::xls({{u"Лист1"_s, cells + row}}).left(1000)
            << u"questions.xls: not a readable Excel 97-2003 workbook: %1"_s;
    }
    // The reference has a colon and no second corner. The rows themselves are valid, so the fault
    // of the range is what the message must tell.
    QTest::newRow("a merged range that is no range")
        << WorkbookFiles::xlsx({{u"Лист1"_s, header + start + u"<c r=\"C12\"><v>1</v></c></row>"_s, u"<?xml version=\"1.0\"?>"_s,
                                 u"<mergeCells><mergeCell ref=\"B12:\"/></mergeCells>"_s}})
        << u"questions.xlsx: xl/worksheets/sheet1.xml: line 1, column %1: the merged range \"B12:\" is no range of cells"_s;
    // Row 11 is empty and would otherwise be skipped, but its number goes backwards; the order of
    // rows is checked for blank ones too.
    QTest::newRow("rows out of order")
        << oneSheet(header + start + u"<c r=\"C12\"><v>1</v></c></row><row r=\"11\"/>"_s)
        << u"questions.xlsx: xl/worksheets/sheet1.xml: line 1, column %1: row 11 comes after row 12"_s;
}

// Runs the import on an untouched base, then checks the exit code, the text and the base's bytes
// in that order. The base is compared as a file and not by its questions, so a change that leaves
// the questions alike would fail as well.
void WorkbookImportTest::refusedWithTheirCell()
{
    QFETCH(QByteArray, workbook);
    QFETCH(QString, message);
    TestDatabase db;
    const QByteArray before = ContentFiles::fileBytes(db.path());
    // Everything before the first colon, for example "questions.ods". The name in the expected
    // text and the name of the file can therefore not drift apart.
    const QString name = message.section(u':', 0, 0);
    QVERIFY(ContentFiles::writeBytes(QDir(db.folder()).filePath(name), workbook));
    const ContentFiles::ToolRun run = ContentFiles::runBaseTool({u"import"_s, db.path(), name}, db.folder());
    QCOMPARE(run.exitCode, 1);
    // The program's name is cut off by its length, without a look at what is cut; a different
    // prefix shows up as a wrong text in the comparison below.
    const QString said = run.err.trimmed().remove(0, QStringLiteral("zorvenga-base: ").size());
    if (message.contains(u"%1")) // where in the line the parser stopped is its own business
        QVERIFY2(said.startsWith(message.section(u"%1"_s, 0, 0)) && said.endsWith(message.section(u"%1"_s, 1)), qPrintable(said));
    else
        QCOMPARE(said, message);
    QCOMPARE(ContentFiles::fileBytes(db.path()), before);
}

// An import asked to stop (Отмена in the themes window) says it stopped, and does not wait
// for the shared strings read beside the sheet: a fault of theirs is not told instead.
void WorkbookImportTest::stoppedWhenAsked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"q.xlsx"_s);
    const QString row = u"<row r=\"2\">"_s + inlineCell(u"A2"_s, u"Т"_s) + inlineCell(u"B2"_s, u"К"_s)
                        + u"<c r=\"C2\"><v>1</v></c><c r=\"D2\" t=\"s\"><v>0</v></c>"_s + inlineCell(u"E2"_s, u"о"_s)
                        + u"</row>"_s;
    // String 0, which the row uses, is good and string 1 is broken. Read to its end, this workbook
    // would give an error, so a stop that waited for the strings would be told apart from one that
    // did not.
    QVERIFY(ContentFiles::writeBytes(path, oneSheet(inlineRow(1, RussianHeader) + row, {u"<t>один</t>"_s, u"<t>два</x>"_s})));
    Content::Progress progress;
    // Requested before the reading starts, so the outcome does not hang on how fast the threads
    // run.
    progress.requestStop();
    Content::PackageCollector sink;
    QString told;
    // Three ways out: reading to the end or an Error fills the text, and Stopped leaves it empty.
    // Empty is therefore the one result that passes, and a failure prints which of the other two
    // happened.
    try {
        Content::XlsxReader::readFile(path, sink, std::nullopt, &progress);
        told = u"read to its end"_s;
    } catch (const Content::Stopped &) {
    } catch (const Error &e) {
        told = e.message();
    }
    QVERIFY2(told.isEmpty(), qPrintable(told));
}

void WorkbookImportTest::sheetByName()
{
    const QString header = inlineRow(1, RussianHeader);
    // The first sheet has a title and no header; the second, whose name has a space in it, is the
    // real table. Which sheet is read decides between a refusal and a question.
    const QByteArray workbook = WorkbookFiles::xlsx(
        {{u"Обложка"_s, inlineRow(1, {u"Вечер вопросов"_s})},
         {u"Мои вопросы"_s, header + inlineRow(2, {u"Т"_s, u"К"_s, u"100"_s, u"второй лист"_s, u"о"_s})}});
    TestDatabase db;
    db.exec(QStringLiteral("delete from questions; delete from categories; delete from themes"));
    const QString path = QDir(db.folder()).filePath(u"q.xlsx"_s);
    QVERIFY(ContentFiles::writeBytes(path, workbook));

    // The first sheet by default, which is no table of questions.
    ContentFiles::ToolRun run = ContentFiles::runBaseTool({u"import"_s, db.path(), u"q.xlsx"_s}, db.folder());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"q.xlsx: Обложка, row 1: the first line must name the columns"_s), qPrintable(run.err));
    // The name has to match as a whole: "Вопросы" is not taken for "Мои вопросы". The refusal
    // lists the sheets there are, in the workbook's order.
    run = ContentFiles::runBaseTool({u"import"_s, db.path(), u"q.xlsx"_s, u"--sheet"_s, u"Вопросы"_s}, db.folder());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.trimmed(), u"zorvenga-base: q.xlsx: no sheet \"Вопросы\": the workbook has \"Обложка\", \"Мои вопросы\""_s);
    run = ContentFiles::runBaseTool({u"import"_s, db.path(), u"q.xlsx"_s, u"--sheet"_s, u"Мои вопросы"_s}, db.folder());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // One question in all, although this was the third run on the same base: the two refused ones
    // left nothing behind.
    QCOMPARE(questionsOf(db), QStringList{u"Т|К|100|второй лист|о|1"_s});

    // A sheet's name means nothing to a source of another kind.
    QVERIFY(ContentFiles::writeBytes(QDir(db.folder()).filePath(u"q.csv"_s), "тема,категория,стоимость,вопрос,ответ\nТ,К,1,в,о\n"));
    // Taken after the successful import, so it is the base with its one question that must come
    // through the refused run unchanged.
    const QByteArray before = ContentFiles::fileBytes(db.path());
    // The csv file is valid by itself, which leaves the option as the one reason to refuse it;
    // ignoring the option would import the question and fail the comparison of bytes.
    run = ContentFiles::runBaseTool({u"import"_s, db.path(), u"q.csv"_s, u"--sheet"_s, u"Лист1"_s}, db.folder());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"q.csv: --sheet picks a sheet of a workbook"_s), qPrintable(run.err));
    QCOMPARE(ContentFiles::fileBytes(db.path()), before);
}

void WorkbookImportTest::stringsPastTheBudgetAreSpooled_data()
{
    // The numbers below are written as qsizetype because the column's type must match the value
    // streamed in; a plain int would not fit.
    QTest::addColumn<qsizetype>("budget");
    QTest::addColumn<bool>("appendedWhileRead");
    QTest::newRow("a small budget") << qsizetype(1000) << false;
    QTest::newRow("the budget of a workbook's strings") << Content::SpooledStrings::MemoryBudget << false;
    // The small budget again, so that reading goes on both in memory and in the spool file while
    // new strings arrive.
    QTest::newRow("appended by another thread while read") << qsizetype(1000) << true;
}

void WorkbookImportTest::stringsPastTheBudgetAreSpooled()
{
    // Held up to the budget and no further, spooled from the middle of a block of positions
    // on, read in order and out of it; read while they are appended, each waited for.
    QFETCH(qsizetype, budget);
    QFETCH(bool, appendedWhileRead);
    // Declared before the strings, so it is destroyed after them and the folder is still there as
    // long as they may use it.
    QTemporaryDir dir;
    Content::SpooledStrings strings(dir.path(), budget);
    QStringList expected;
    // The length runs through 12 to 18 letters, the letter changes with the position, the number
    // makes each text unique, and every fifth ends in a line break. A wrong offset, a wrong order
    // or a spool split at line breaks would thus give a text that differs.
    for (int i = 0; i < 100000; ++i)
        expected += QString(i % 7 + 12, QChar(u'а' + i % 30)) + QString::number(i) + (i % 5 == 0 ? u"\n"_s : QString());
    // An empty string at the very end: it has to come back as a string of no length, different
    // from the nullopt given past the last position.
    expected += QString();
    // Serves both ways of filling: called directly, or run by the thread. It holds references, so
    // the strings and the expected list must outlive whichever runs it.
    auto appendAll = [&] {
        for (const QString &text : std::as_const(expected))
            strings.append(QString(text.constData(), text.size())); // a copy of its own, as a reader makes
        // Ends the list. From then on a position past the end can be answered at once, as the last
        // check does, with no more strings to wait for.
        strings.close();
    };
    // Being declared last, it is destroyed first. A failed QCOMPARE returns from the function at
    // once, and the thread must not go on using the locals after that.
    std::jthread appending; // joined before strings go, whatever fails
    if (appendedWhileRead) {
        appending = std::jthread(appendAll);
    } else {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        // What the heap really gives them: the budget, and the buffers of what waits to be
        // written (some 600 KB), whatever the strings come to (some 9 MB here).
        const auto inUse = [] {
            // Counts the heap of the whole process, so it is used just where a single thread fills
            // the strings. Address Sanitizer brings its own allocator, which these numbers do not
            // cover, hence the condition around this part.
            const struct mallinfo2 heap = mallinfo2();
            return qint64(heap.uordblks + heap.hblkhd); // blocks, and what was mapped for the large ones
        };
        const qint64 heapBefore = inUse();
        appendAll();
        const qint64 taken = inUse() - heapBefore;
        // The margin of one mebibyte covers the write buffers. With the budget of 1000 the limit
        // is 1049576 bytes, far below what holding the strings themselves would take.
        QVERIFY2(taken <= budget + 1024 * 1024, qPrintable(QString::number(taken)));
#else
        appendAll();
#endif
    }
    // In the threaded case this runs while strings are still being appended, so it also checks
    // that at() waits for a position that has not come yet.
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(strings.at(i), expected.at(i));
    // Without a thread started the object is not joinable, and joining it would throw. The join
    // comes before the size is asked, since a count taken earlier could still be growing.
    if (appending.joinable())
        appending.join();
    QCOMPARE(strings.size(), expected.size());
    QVERIFY2(strings.heldBytes() <= budget, qPrintable(QString::number(strings.heldBytes())));
    // Backwards in steps of 97, from 100000 down to 90: about a thousand reads, each far enough
    // from the last that reading straight on does not help.
    for (qsizetype i = expected.size() - 1; i >= 0; i -= 97)
        QCOMPARE(strings.at(i), expected.at(i));
    // One past the last position gives no string at all, rather than an empty one or an endless
    // wait.
    QCOMPARE(strings.at(expected.size()), std::nullopt);
}

// Runs without a GUI, as reading workbooks and starting the tool need no display.
QTEST_GUILESS_MAIN(WorkbookImportTest)
#include "tst_workbookimport.moc"
