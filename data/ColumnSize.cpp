/*
 * Finds a column's length limit: of() gets the declared type from the engine's table information
 * and hands it to ofDeclaredType(), which parses the number out of it.
 */
#include "data/ColumnSize.h"

#include "data/Error.h"
#include "data/Sqlite.h"

#include <QCoreApplication>

namespace ColumnSize {

std::optional<qsizetype> ofDeclaredType(QStringView declaredType)
{
    const qsizetype open = declaredType.indexOf(u'(');
    if (open < 0)
        return std::nullopt;
    // Only blanks may stand between the parenthesis and the first digit: "VARCHAR( 50)" gives 50,
    // "VARCHAR(MAX)" none. What follows the digits is not looked at, so "DECIMAL(10,2)" gives 10.
    qsizetype i = open + 1;
    while (i < declaredType.size() && declaredType.at(i).isSpace())
        ++i;
    qint64 size = 0;
    bool any = false;
    for (; i < declaredType.size() && declaredType.at(i) >= u'0' && declaredType.at(i) <= u'9'; ++i) {
        // Beyond any text a base holds: a larger figure cuts nothing.
        size = qMin<qint64>(size * 10 + (declaredType.at(i).unicode() - u'0'), 1'000'000'000);
        any = true;
    }
    if (!any || size == 0)
        return std::nullopt;
    return qsizetype(size);
}

std::optional<qsizetype> of(sqlite3 *db, const QString &table, const QString &column)
{
    Statement info(db, "SELECT name, type FROM pragma_table_info(?)");
    info.bindText(1, table);
    bool tableFound = false;
    std::optional<qsizetype> size;
    bool columnFound = false;
    while (info.step()) {
        tableFound = true;
        // The first of the same name, as the engine resolves it.
        if (!columnFound && info.text(0).compare(column, Qt::CaseInsensitive) == 0) {
            columnFound = true;
            size = ofDeclaredType(info.text(1));
        }
    }
    if (!tableFound)
        throw Error(QCoreApplication::translate("zorvenga", "no such table: %1").arg(table));
    return size;
}

} // namespace ColumnSize
