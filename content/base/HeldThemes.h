#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct sqlite3;
class Statement;

namespace Content {

// The themes a base held before an import, by stored name: what a theme the import has just
// written may be a duplicate of (the same stored name, and the same categories and questions
// in the same order, pictures included). Reads inside the caller's transaction.
class HeldThemes
{
public:
    explicit HeldThemes(sqlite3 *db) : m_db(db) {}

    // Reads the themes the base holds now, by name.
    void read();
    bool isEmpty() const { return m_byName.isEmpty(); }
    // The held theme with the same name and content as the theme key written since; none
    // when there is no such theme (for a name no held theme has, without reading the content).
    std::optional<qint64> duplicateOf(qint64 key);

private:
    // A theme's stored name as a key of m_byName, NULL told from ''.
    static QString nameKey(const Statement &statement);
    // What a theme holds, its categories and questions in key order, as one hash.
    QByteArray contentDigest(qint64 key);

    sqlite3 *m_db;
    QHash<QString, QList<qint64>> m_byName;
};

} // namespace Content
