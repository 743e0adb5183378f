/*
 * Works out how the fields of a table map to the cells of its stored rows, and the SELECT that
 * fills them. Cell 0 is the rowid and cell n the column cellColumns[n - 1], an order the SELECT
 * repeats. Without configured fields every column becomes a field; otherwise the configured ones
 * are matched to columns by name and checked for kind, and the looked-up ones are checked last.
 * Anything that does not fit throws Error, so no partial layout is returned.
 */
#include "dataset/TableLayout.h"

#include "data/Error.h"
#include "data/Sqlite.h"
#include "dataset/DataTable.h"

namespace {

struct ColumnInfo
{
    QString name;
    QString type;
    bool primaryKey = false;
};

} // namespace

TableLayout TableLayout::read(sqlite3 *db, const QString &tableName, const QList<FieldDef> &configuredFields)
{
    std::vector<ColumnInfo> columns;
    {
        // The name is bound as a value and not written as an identifier, so it takes no quotes.
        Statement info(db, "SELECT name, type, pk FROM pragma_table_info(?1)");
        const QByteArray name = tableName.toUtf8();
        info.bindText(1, name.constData(), int(name.size()));
        while (info.step()) {
            ColumnInfo column;
            column.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0)));
            column.type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 1)));
            // pk is the position within the primary key, counted from 1, and 0 for other columns,
            // so each column of a composite key is marked.
            column.primaryKey = sqlite3_column_int(info.get(), 2) != 0;
            columns.push_back(column);
        }
    }
    if (columns.empty()) {
        // Let the engine word the failure ("no such table: ...").
        Statement probe(db, "SELECT * FROM " + quotedIdentifier(tableName));
        // Reached only if the probe raised no error of its own.
        throw Error(QStringLiteral("no such table: %1").arg(tableName));
    }
    int primaryKeys = 0;
    for (const ColumnInfo &column : columns)
        primaryKeys += column.primaryKey ? 1 : 0;
    // SQLite makes a column another name for the rowid when it is the only primary key column and
    // its type is exactly INTEGER; INT or BIGINT will not do.
    const auto isRowIdColumn = [&](const ColumnInfo &column) {
        return column.primaryKey && primaryKeys == 1
            && column.type.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0;
    };
    // The rowid column declared AUTOINCREMENT is set by the database alone; a plain one is an
    // integer that the database fills in when it is left empty.
    const auto isAutoIncrement = [&](const ColumnInfo &column) {
        if (!isRowIdColumn(column))
            return false;
        // Stays 0 for a column without AUTOINCREMENT; a failed metadata call also counts as no.
        int autoIncrement = 0;
        const QByteArray table = tableName.toUtf8();
        const QByteArray name = column.name.toUtf8();
        return sqlite3_table_column_metadata(db, nullptr, table.constData(), name.constData(), nullptr, nullptr,
                                             nullptr, nullptr, &autoIncrement) == SQLITE_OK
            && autoIncrement != 0;
    };
    // Ignores case, as SQL does for names. The pointer leads into `columns`, which no longer grows
    // at this point.
    const auto findColumn = [&](const QString &name) -> const ColumnInfo * {
        for (const ColumnInfo &column : columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return &column;
        return nullptr;
    };

    TableLayout layout;
    QList<FieldDef> &fields = layout.fields;
    std::vector<int> &fieldCell = layout.fieldCell;
    std::vector<QByteArray> &cellColumns = layout.cellColumns;
    int &rowIdField = layout.rowIdField;
    // Adds one entry to `fields` and one to `fieldCell`, which keeps the two lists aligned by
    // index. For an INTEGER PRIMARY KEY and a name column, fieldCell is {0, 1} with AUTOINCREMENT
    // and {1, 2} without it.
    const auto addColumnField = [&](FieldDef field, const ColumnInfo &column) {
        // The rowid column set by the database shares cell 0 with the rowid; one that is
        // written as a plain integer key has a cell of its own, as any column.
        if (isRowIdColumn(column) && field.kind == FieldKind::AutoIncrement) {
            fieldCell.push_back(0);
        } else {
            // The size before the append is the index this field will get.
            if (isRowIdColumn(column))
                rowIdField = int(fields.size());
            cellColumns.push_back(quotedIdentifier(column.name));
            // Taken after the push, so the first column gets cell 1 and leaves cell 0 to the
            // rowid.
            fieldCell.push_back(int(cellColumns.size()));
        }
        fields.append(field);
    };

    if (configuredFields.isEmpty()) {
        for (const ColumnInfo &column : columns) {
            FieldDef field;
            field.name = column.name;
            field.kind = fieldKindOfDeclaredType(column.type, isAutoIncrement(column), &field.size);
            addColumnField(field, column);
        }
    } else {
        for (const FieldDef &configured : std::as_const(configuredFields)) {
            if (configured.isLookup()) {
                fields.append(configured);
                // A looked-up text has no cell, but the -1 is needed to keep `fieldCell` in step
                // with `fields`.
                fieldCell.push_back(-1);
                continue;
            }
            const ColumnInfo *column = findColumn(configured.name);
            if (!column)
                throw Error(QStringLiteral("Field '%1' not found").arg(configured.name));
            int size = 0;
            const FieldKind actual = fieldKindOfDeclaredType(column->type, isAutoIncrement(*column), &size);
            // Any rowid column is set by the database when it is left empty.
            const bool setByDatabase = configured.kind == FieldKind::AutoIncrement && isRowIdColumn(*column);
            // A plain INTEGER PRIMARY KEY reads as Integer, which does not match AutoIncrement;
            // setByDatabase lets it through.
            if (!fieldKindsMatch(configured.kind, actual) && !setByDatabase)
                throw Error(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                                .arg(configured.name, fieldKindName(configured.kind), fieldKindName(actual)));
            // The configured kind is kept, not the actual one, so a plain rowid column configured
            // as AutoIncrement shares cell 0.
            FieldDef field = configured;
            // A configured size wins; the declared one only fills a gap.
            if (field.size <= 0)
                field.size = size;
            addColumnField(field, *column);
        }
        // The key of every looked-up field must be a column of this table, and the other
        // table must have the fields named.
        for (const FieldDef &field : std::as_const(fields)) {
            if (!field.isLookup())
                continue;
            // Searched once all fields are collected, so the key may be configured after the field
            // that uses it. Another looked-up field cannot be the key.
            bool keyFound = false;
            for (const FieldDef &other : std::as_const(fields))
                if (!other.isLookup() && other.name.compare(field.keyField, Qt::CaseInsensitive) == 0)
                    keyFound = true;
            if (!keyFound)
                throw Error(QStringLiteral("Field '%1' not found").arg(field.keyField));
            // lookupTable must be set by now, as it is used without a test. A negative index means
            // that the table has no such field.
            if (field.lookupTable->fieldIndex(field.lookupKeyField) < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(field.lookupKeyField));
            if (field.lookupTable->fieldIndex(field.lookupResultField) < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(field.lookupResultField));
        }
    }

    // The rowid is selected first to land in cell 0. Columns a and b of table t give SELECT rowid,
    // then a and b in quoted form, FROM t.
    layout.selectSql = "SELECT rowid";
    for (const QByteArray &column : cellColumns)
        layout.selectSql += ", " + column;
    layout.selectSql += " FROM " + quotedIdentifier(tableName);
    return layout;
}

