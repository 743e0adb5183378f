#pragma once

// What a base holds, table by table, as text: for the tests that compare a base after a
// failed write with what it held before and with the complete result.

#include "data/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace BaseContent {

// The small base every writer starts from: two themes with a few questions each.
inline QStringList smallBase()
{
    QStringList statements{QStringLiteral("INSERT INTO Themes VALUES (1, 'Лармистон'), (2, 'Разное')"),
                           QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('География', 1), ('История', 1), "
                                          "('Наука', 2)")};
    for (int q = 0; q < 9; ++q)
        statements += QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) VALUES "
                                     "('Вопрос %1', %2, %3, 'Ответ %1', 1)").arg(q).arg(q % 3 + 1).arg((q / 3 + 1) * 100);
    return statements;
}

// "integrity: ..." first, then for each table in name order its name and its rows in rowid
// order, each value quoted as SQL quotes it (a blob in hex). {"no file"} when there is none.
// Opening the base plays back a journal left beside it, as any later use would.
inline QStringList of(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file")};
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    QStringList lines;
    const auto rowsOf = [&](const QByteArray &sql) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            lines += QStringLiteral("cannot read: ") + engineMessage(db.get());
            return;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                values += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
            lines += values.join(u'|');
        }
        if (rc != SQLITE_DONE)
            lines += QStringLiteral("cannot read: ") + engineMessage(db.get());
        sqlite3_finalize(statement);
    };
    rowsOf("PRAGMA integrity_check");
    lines.first().prepend(QStringLiteral("integrity: "));
    QStringList tables;
    {
        const qsizetype before = lines.size();
        rowsOf("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        tables = lines.mid(before);
        lines.resize(before);
    }
    for (const QString &table : tables) {
        lines += QStringLiteral("table ") + table;
        // Every column quoted: "quote(a) || '|' || quote(b) ..." built from the table's columns.
        const qsizetype before = lines.size();
        rowsOf("SELECT name FROM pragma_table_info(" + quotedIdentifier(table).replace('"', '\'') + ")");
        const QStringList columns = lines.mid(before);
        lines.resize(before);
        QByteArray select = "SELECT ";
        for (qsizetype i = 0; i < columns.size(); ++i)
            select += (i ? ", quote(" : "quote(") + quotedIdentifier(columns[i]) + ")";
        rowsOf(select + " FROM " + quotedIdentifier(table) + " ORDER BY rowid");
    }
    return lines;
}

} // namespace BaseContent
