#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <sqlite3.h>

// How many characters a column of a base takes: the one rule of every writer of names and
// answers (import, --replace-theme, rename) and of the editor's fields. It is the whole
// number between the parentheses of the column's declared type ("VARCHAR(50)",
// "NVARCHAR(255)", "STRING(5)"), whatever the type; a type without one (LONGTEXT, INTEGER)
// gives none, and the column takes any length.
namespace ColumnSize {

// From a declared type; none without a whole number in parentheses (or with 0).
std::optional<qsizetype> ofDeclaredType(QStringView declaredType);

// Of table.column in db, both found by name without regard to case; none when the column
// has no size or is not there. Throws Error "no such table: NAME" when the table is not.
std::optional<qsizetype> of(sqlite3 *db, const QString &table, const QString &column);

} // namespace ColumnSize
