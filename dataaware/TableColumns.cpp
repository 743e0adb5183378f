#include "dataaware/TableColumns.h"

#include "data/Sqlite.h"

TableColumns TableColumns::read(sqlite3 *db, const QString &tableName)
{
    TableColumns columns;
    Statement info(db, "SELECT name, type, pk FROM pragma_table_info(?1)");
    const QByteArray name = tableName.toUtf8();
    info.bindText(1, name.constData(), int(name.size()));
    while (info.step()) {
        Column column;
        column.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0)));
        column.type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 1)));
        // pk is 0 outside the key and otherwise the column's position in it, counted from 1, so
        // the second column of a composite key gives 2 and still counts as a key column.
        column.primaryKey = sqlite3_column_int(info.get(), 2) != 0;
        columns.m_primaryKeys += column.primaryKey ? 1 : 0;
        columns.m_columns.push_back(column);
    }
    return columns;
}

const TableColumns::Column *TableColumns::find(const QString &name) const
{
    for (const Column &column : m_columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

bool TableColumns::isRowId(const Column &column) const
{
    // In PRIMARY KEY (a, b) neither column qualifies, even when declared INTEGER, because the
    // count is 2. INT does not qualify either: SQLite makes only the exact type INTEGER an alias
    // of the rowid.
    return column.primaryKey && m_primaryKeys == 1
        && column.type.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0;
}

FieldKind TableColumns::kindOf(const Column &column, int *size) const
{
    return fieldKindOfDeclaredType(column.type, isRowId(column), size);
}

QString TableColumns::fieldProblem(const FieldDef &field) const
{
    const Column *column = find(field.name);
    if (!column)
        return QStringLiteral("Field '%1' not found").arg(field.name);
    const FieldKind actual = kindOf(*column);
    if (!fieldKindsMatch(field.kind, actual))
        return QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
            .arg(field.name, fieldKindName(field.kind), fieldKindName(actual));
    return {};
}
