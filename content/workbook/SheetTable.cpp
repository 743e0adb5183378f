#include "content/workbook/SheetTable.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Content {

SheetTable::SheetTable(const QString &sourceName, const QString &sheetName, ContentSink &sink)
    : m_sourceName(sourceName), m_sheetName(sheetName), m_sink(sink), m_rows(sink)
{
    const QString pattern = QCoreApplication::translate("zorvenga", "%1, row %2");
    const qsizetype number = pattern.indexOf(QLatin1String("%2"));
    m_rowPlaceBefore = pattern.left(number).replace(QLatin1String("%1"), sheetName);
    m_rowPlaceAfter = number < 0 ? QString() : pattern.mid(number + 2).replace(QLatin1String("%1"), sheetName);
}

QString SheetTable::rowPlace(qint64 row) const
{
    return m_rowPlaceBefore + QString::number(row) + m_rowPlaceAfter;
}

QString SheetTable::columnLetters(qsizetype column)
{
    QString letters;
    for (qsizetype n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}

QString SheetTable::cellName(const QString &sheet, qsizetype column, qint64 row)
{
    static const QRegularExpression plain(QStringLiteral("^[\\w.]+$"), QRegularExpression::UseUnicodePropertiesOption);
    QString name = sheet;
    if (!plain.match(sheet).hasMatch())
        name = u'\'' + QString(sheet).replace(u'\'', QStringLiteral("''")) + u'\'';
    return name + u'!' + columnLetters(column) + QString::number(row);
}

QString SheetTable::numberText(const QString &written)
{
    const QString text = written.trimmed();
    // A whole number's digits, a sign before them or not: exact, however many there are.
    const qsizetype digitsFrom = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const bool whole = text.size() > digitsFrom
                       && std::all_of(text.cbegin() + digitsFrom, text.cend(),
                                      [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (whole)
        return text;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return text; // refused by the column that reads it, as written
    // Whole numbers a double holds exactly; past 2^53 the digits would be made up.
    if (value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

Error SheetTable::refusal(const QString &sourceName, const QString &where, const QString &what)
{
    return Error(QStringLiteral("%1: %2: %3").arg(sourceName, where, what));
}

void SheetTable::refuse(qsizetype column, const QString &what) const
{
    const QString where = column >= 0 ? cellName(m_sheetName, column, m_row) : rowPlace(m_row);
    throw refusal(m_sourceName, where, what);
}

void SheetTable::beginRow(qint64 row)
{
    if (row > MaxRows)
        throw refusal(m_sourceName, m_sheetName,
                      QCoreApplication::translate("zorvenga", "the sheet goes past row %1, the last a spreadsheet has")
                          .arg(MaxRows));
    m_row = row;
    m_fields.clear();
}

void SheetTable::cell(qsizetype column, const SheetCell &cell)
{
    if (cell.isEmpty())
        return;
    if (column >= MaxColumns)
        refuse(-1, QCoreApplication::translate("zorvenga", "the row goes past column %1, the last a spreadsheet has")
                       .arg(columnLetters(MaxColumns - 1)));
    // A cell the rows read: a header's, or one under a named column (the others are refused
    // by the rows' rule when anything is in them).
    const bool read = !m_haveHeader || m_rows.readsField(column);
    QString text;
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
        return;
    case SheetCell::Kind::Text:
        text = cell.text.isNull() ? QStringLiteral("") : cell.text; // empty, and no NULL
        break;
    case SheetCell::Kind::Boolean:
        text = cell.text;
        break;
    case SheetCell::Kind::Number:
        text = numberText(cell.text);
        break;
    case SheetCell::Kind::Date:
        if (read)
            refuse(column, QCoreApplication::translate("zorvenga", "the cell holds a date or a time (%1): the columns "
                                                                    "take text and whole numbers, so format the cell as text")
                               .arg(cell.text));
        text = cell.text;
        break;
    case SheetCell::Kind::Error:
        if (read)
            refuse(column, QCoreApplication::translate("zorvenga", "the cell holds the error %1").arg(cell.text));
        text = cell.text;
        break;
    }
    while (m_fields.size() < column)
        m_fields.append(QString());
    if (m_fields.size() == column)
        m_fields.append(text);
    else
        m_fields[column] = text; // a cell given twice: the last one counts, as spreadsheets read it
}

void SheetTable::endRow()
{
    try {
        if (!m_haveHeader) {
            bool blank = true;
            for (const QString &field : std::as_const(m_fields))
                blank = blank && field.trimmed().isEmpty();
            if (blank)
                return; // rows above the header
            m_rows.header(m_fields);
            m_haveHeader = true;
            // The key columns tell rows apart; they are another base's keys, never this one's.
            // A sheet with the key columns is this program's export of a base: kept as it is.
            m_sink.beginSource(SourceInfo{QFileInfo(m_sourceName).completeBaseName(), false, false, m_rows.asStored()});
            return;
        }
        m_rows.row(m_fields, m_row, [&] { return rowPlace(m_row); });
    } catch (const RowFault &fault) {
        refuse(fault.field, fault.what);
    }
}

void SheetTable::finish()
{
    if (!m_haveHeader)
        throw refusal(m_sourceName, m_sheetName,
                      QCoreApplication::translate("zorvenga", "the sheet is empty: it needs a header of theme, category, "
                                                              "value, question and answer"));
    if (m_rows.questions() == 0)
        throw refusal(m_sourceName, m_sheetName,
                      QCoreApplication::translate("zorvenga", "no question to import: below its header the sheet "
                                                              "holds only blank rows"));
    m_sink.endSource();
}

} // namespace Content
