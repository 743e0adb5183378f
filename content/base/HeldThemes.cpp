/*
 * Finds an earlier theme that a newly written one repeats, comparing names first and hashing
 * content only when a name matches. read() must run before the new themes are written, since a
 * theme collected there would be found as its own duplicate.
 */
#include "content/base/HeldThemes.h"

#include "data/Sqlite.h"

#include <QByteArrayView>
#include <QCryptographicHash>

namespace Content {

void HeldThemes::read()
{
    // Key order makes duplicateOf() return the lowest key when several held themes match.
    Statement themes(m_db, "SELECT th_name, th_id FROM Themes ORDER BY th_id");
    while (themes.step())
        m_byName[nameKey(themes)].append(sqlite3_column_int64(themes.get(), 1));
}

std::optional<qint64> HeldThemes::duplicateOf(qint64 key)
{
    Statement name(m_db, "SELECT th_name FROM Themes WHERE th_id = ?");
    name.bindInt64(1, key);
    if (!name.step())
        return std::nullopt;
    const auto found = m_byName.constFind(nameKey(name));
    if (found == m_byName.cend())
        return std::nullopt; // the common case, an import into a base without that name: no read
    const QByteArray digest = contentDigest(key);
    for (const qint64 other : *found)
        if (contentDigest(other) == digest)
            return other;
    return std::nullopt;
}

QString HeldThemes::nameKey(const Statement &statement)
{
    if (sqlite3_column_type(statement.get(), 0) == SQLITE_NULL)
        return QStringLiteral("\x01NULL");
    return statement.text(0);
}

QByteArray HeldThemes::contentDigest(qint64 key)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The left join keeps a category without questions as one row of NULLs, so it still counts.
    Statement rows(m_db, "SELECT c.cat_id, c.cat_name, q.q_text, q.q_answer, q.q_cost, q.q_en, q.q_img "
                         "FROM Categories c LEFT JOIN Questions q ON q.category_id = c.cat_id "
                         "WHERE c.theme_id = ? ORDER BY c.cat_id, q.q_id");
    rows.bindInt64(1, key);
    qint64 lastCategory = -1;
    while (rows.step()) {
        // Column 0 is skipped because a copy has other category keys.
        for (int column = 1; column <= 6; ++column) {
            const int type = sqlite3_column_type(rows.get(), column);
            const auto *bytes = static_cast<const char *>(sqlite3_column_blob(rows.get(), column));
            const int size = sqlite3_column_bytes(rows.get(), column);
            // Type and length go first, so "ab", "c" hashes differently from "a", "bc", and NULL
            // from an empty text.
            const qint64 header[2] = {type, size};
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(header), sizeof header));
            hash.addData(QByteArrayView(bytes, size));
        }
        // Categories are told apart by where they begin.
        const qint64 category = sqlite3_column_int64(rows.get(), 0);
        // Two categories "A" with one question each thus differ from one "A" holding both.
        if (category != lastCategory)
            hash.addData(QByteArrayView("\0category", 9));
        lastCategory = category;
    }
    return hash.result();
}

} // namespace Content
