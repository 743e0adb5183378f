/*
 * Looks names up in a list and collects a statement's column names in order, so that an index
 * found serves as the engine's 0-based column number.
 */
#include "data/ColumnNames.h"

int indexOfName(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList columnNames(sqlite3_stmt *statement)
{
    const int count = sqlite3_column_count(statement);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
    return names;
}
