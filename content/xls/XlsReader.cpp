/*
 * Reads one sheet of an .xls workbook through FreeXL and feeds it, row by row and cell by cell, to
 * a SheetTable that was given the caller's sink. The steps depend on their order: size check,
 * open, password check, choice of a sheet, selecting it in FreeXL, and only then its dimensions
 * and cells. A failure that stops the reading is thrown as an error naming the path. The overload
 * returning a Package runs the same reading into a collector.
 */
#include "content/xls/XlsReader.h"

#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/workbook/SheetTable.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace Content {

namespace {

// FreeXL's handle, closed whatever happens (also after a failed open, as FreeXL asks).
class Workbook
{
public:
    explicit Workbook(const QString &path) : m_path(path)
    {
        m_result = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    }
    ~Workbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    // A copy would hold the same handle, and the second destructor would close it again.
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    int result() const { return m_result; }
    const void *handle() const { return m_handle; }

private:
    QString m_path;
    // Starts as null so that the destructor can tell whether the open produced a handle at all.
    const void *m_handle = nullptr;
    int m_result = FREEXL_OK;
};

// Words a FreeXL result code for the user. It serves both a failed open and a failed cell, and a
// code without a wording of its own appears as its number.
QString reasonOf(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QCoreApplication::translate("zorvenga", "not enough memory to read it");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QCoreApplication::translate("zorvenga", "its text is in a code page that cannot be read");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QCoreApplication::translate("zorvenga", "it holds no workbook (another Office document?)");
    default:
        return QCoreApplication::translate("zorvenga", "damaged or not an Excel 97-2003 workbook (FreeXL error %1)").arg(code);
    }
}

SheetCell cellOf(const FreeXL_CellValue &value)
{
    SheetCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = SheetCell::Kind::Number;
        cell.text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.kind = SheetCell::Kind::Number;
        // Gives the fewest digits that read back as the same double, so 0.1 becomes "0.1" and not
        // a long tail of digits.
        cell.text = QString::number(value.value.double_value, 'g', QLocale::FloatingPointShortest);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.kind = SheetCell::Kind::Text;
        cell.text = QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.kind = SheetCell::Kind::Date;
        // FreeXL delivers dates and times as text, which is kept as it comes; a null pointer
        // becomes an empty text.
        cell.text = QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
        break;
    // Other types, an empty cell among them, leave the SheetCell as it was constructed.
    default:
        break;
    }
    return cell;
}

} // namespace

bool XlsReader::looksLikeCompoundFile(const QByteArray &head)
{
    // The length is given explicitly because the signature is raw bytes; a head shorter than eight
    // bytes does not match.
    return head.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

void XlsReader::readFile(const QString &path, ContentSink &sink, const std::optional<QString> &wanted, Progress *progress)
{
    // Checked before FreeXL opens the file. A missing file has size 0 here, so it passes and is
    // reported by the open below. The shift by 20 turns the limit's bytes into megabytes for the
    // message.
    const qint64 size = QFileInfo(path).size();
    if (size > MaxFileSize)
        throw Error(QCoreApplication::translate("zorvenga", "%1: %2 bytes, more than the %3 MB an Excel 97-2003 workbook "
                                                            "is read to")
                        .arg(path).arg(size).arg(MaxFileSize >> 20));
    const Workbook workbook(path);
    if (workbook.result() != FREEXL_OK)
        throw Error(QCoreApplication::translate("zorvenga", "%1: not a readable Excel 97-2003 workbook: %2")
                        .arg(path, reasonOf(workbook.result())));
    // Borrowed from workbook, which has to stay in scope until the last cell is read; a throw on
    // the way closes it too.
    const void *handle = workbook.handle();
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw Error(QCoreApplication::translate("zorvenga", "%1: the workbook is protected by a password: save it "
                                                            "without one").arg(path));
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw Error(QCoreApplication::translate("zorvenga", "%1: the workbook has no sheet").arg(path));

    std::optional<unsigned short> chosen;
    QString chosenName;
    QStringList names;
    // The bound of 65536 keeps the cast to unsigned short exact. The loop stops at the first
    // match: without a wanted name that is the first sheet whose name can be read, otherwise the
    // first whose name is equal, case included. Thus names is complete only when nothing matched,
    // which is when the message below lists it.
    for (unsigned int i = 0; i < sheets && i < 65536 && !chosen; ++i) {
        const char *raw = nullptr;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &raw) != FREEXL_OK)
            continue;
        const QString name = QString::fromUtf8(raw ? raw : "");
        names += u'"' + name + u'"';
        if (!wanted || name == *wanted) {
            chosen = (unsigned short)i;
            chosenName = name;
        }
    }
    if (!chosen) {
        if (!wanted)
            throw Error(QCoreApplication::translate("zorvenga", "%1: the workbook has no sheet").arg(path));
        throw Error(QCoreApplication::translate("zorvenga", "%1: no sheet \"%2\": the workbook has %3")
                        .arg(path, *wanted, names.join(QStringLiteral(", "))));
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The dimensions and cell calls take no sheet number: they work on the active worksheet, so
    // selecting has to come first.
    if (freexl_select_active_worksheet(handle, *chosen) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw Error(QCoreApplication::translate("zorvenga", "%1: the sheet \"%2\" cannot be read")
                        .arg(path, chosenName));

    SheetTable table(path, chosenName, sink);
    for (unsigned int row = 0; row < rows; ++row) {
        // FreeXL counts rows from 0, while the table and the cell names in messages count from 1.
        table.beginRow(qint64(row) + 1);
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            const int result = freexl_get_cell_value(handle, row, column, &value);
            // One unreadable cell ends the whole reading, after earlier cells have already gone to
            // the table.
            if (result != FREEXL_OK)
                throw SheetTable::refusal(path, SheetTable::cellName(chosenName, column, qint64(row) + 1),
                                          reasonOf(result));
            table.cell(column, cellOf(value));
        }
        table.endRow();
        // Rows are scaled to bytes of the file: with 1000 bytes and 4 rows, the second row reports
        // 500 and the last 1000. The product is taken as a double, so it cannot overflow an
        // integer.
        if (progress && rows > 0)
            progress->at(qint64(double(size) * (row + 1) / rows));
    }
    table.finish();
}

Package XlsReader::readFile(const QString &path, const std::optional<QString> &sheet)
{
    PackageCollector collector;
    // No progress is passed here, and an error passes through to the caller before any package is
    // taken.
    readFile(path, collector, sheet);
    return collector.takePackage();
}

} // namespace Content
