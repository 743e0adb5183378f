#pragma once

#include <QString>
#include <QVariant>

class DataTable;

// The kinds of field a table holds, told apart by the declared types of the columns with the
// engine's own rules of column affinity, so that a kind holds what the engine stores.
enum class FieldKind {
    Integer,       // INT... types
    AutoIncrement, // INTEGER PRIMARY KEY AUTOINCREMENT: set by the database, read-only. A plain
                   // INTEGER PRIMARY KEY is an Integer (the database fills it in when it is left
                   // empty), and it also stands for a fixed AutoIncrement field
    Text,          // CHAR/VARCHAR(n), TEXT(n): text with a size
    WideText,      // NCHAR/NVARCHAR(n): Unicode text with a size; the same kind as Text
    Memo,          // text without a size (LONGTEXT, TEXT, CLOB)
    Blob,          // BLOB or no declared type
    Float,         // REAL, FLOAT, DOUBLE and every other type of numeric affinity (MEMO too)
    LookedUp,      // text worked out from another table; not a column
};

// The name of a kind in error messages ("Integer", "AutoInc", "String", "WideString",
// "Memo", "Blob", "Float").
QString fieldKindName(FieldKind kind);

// Whether a column of kind `actual` can stand for a field of kind `expected`.
bool fieldKindsMatch(FieldKind expected, FieldKind actual);

// Kind and size of a column from its declared type; AutoIncrement for the rowid column declared
// AUTOINCREMENT.
FieldKind fieldKindOfDeclaredType(const QString &declaredType, bool isAutoIncrement, int *size);

// Text written into an integer field: an optional "+" or "-" and one or more decimal digits,
// nothing else (no blanks), within the signed 32-bit range.
bool integerFromText(const QString &text, qint32 *value);

// A value as a field of this kind holds it: integers as qint64 (text by integerFromText(), a
// real only when whole and in range), floats as double, blobs as bytes, the rest as text;
// NULL stays NULL. Throws Error "'%s' is not a valid integer value for field '%s'" (or
// floating point value) for a value the field cannot take.
struct FieldDef;
QVariant storedValueOf(const FieldDef &field, const QVariant &value);

// One field of a table: a column, or a looked-up text.
struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Integer;
    int size = 0; // characters, for the text kinds and looked-up fields; 0 = no limit

    // Looked-up fields: the value is `lookupResultField` of the first row of `lookupTable`
    // whose `lookupKeyField` equals this table's `keyField`.
    QString keyField;
    DataTable *lookupTable = nullptr;
    QString lookupKeyField;
    QString lookupResultField;

    bool isLookup() const { return kind == FieldKind::LookedUp; }
    bool isReadOnly() const { return kind == FieldKind::AutoIncrement || isLookup(); }
    bool isInteger() const { return kind == FieldKind::Integer || kind == FieldKind::AutoIncrement; }
    bool isText() const { return kind == FieldKind::Text || kind == FieldKind::WideText || isLookup(); }
};
