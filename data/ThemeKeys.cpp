#include "data/ThemeKeys.h"

#include "data/Error.h"
#include "data/Sqlite.h"

#include <QCoreApplication>
#include <QStringList>

#include <limits>
#include <optional>
#include <set>

namespace ThemeKeys {

namespace {

constexpr int ListedKeys = 10;

bool hasSequenceTable(sqlite3 *db)
{
    Statement probe(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'");
    return probe.step();
}

} // namespace

QString Leftovers::text() const
{
    QStringList keys;
    for (qint64 key : firstCategories)
        keys += QString::number(key);
    if (categories > firstCategories.size())
        keys += QStringLiteral("...");
    return QCoreApplication::translate("zorvenga", "%1 with %2 (cat_id %3)")
        .arg(QCoreApplication::translate("zorvenga", "%n categor(y|ies)", "held", int(categories)),
             QCoreApplication::translate("zorvenga", "%n question(s)", "with", int(questions)), keys.join(u", "));
}

struct Giver::Statements
{
    explicit Statements(sqlite3 *db)
        : sequence(hasSequenceTable(db)),
          topTheme(db, "SELECT max(th_id) FROM Themes"),
          referred(db, "SELECT DISTINCT theme_id FROM Categories WHERE theme_id >= ? "
                       "AND typeof(theme_id) = 'integer' ORDER BY theme_id")
    {
        if (sequence) {
            topGiven.emplace(db, "SELECT max(seq) FROM sqlite_sequence WHERE name = 'Themes'");
            update.emplace(db, "UPDATE sqlite_sequence SET seq = ?1 WHERE name = 'Themes' AND seq < ?1");
            insert.emplace(db, "INSERT INTO sqlite_sequence (name, seq) SELECT 'Themes', ?1 "
                               "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'Themes')");
        }
    }

    bool sequence; // the base has sqlite_sequence, where given keys are remembered
    Statement topTheme;
    Statement referred;
    std::optional<Statement> topGiven;
    std::optional<Statement> update;
    std::optional<Statement> insert;
};

namespace {

// The highest integer in the first column of the statement's one row; none for NULL.
std::optional<qint64> highestOf(Statement &statement)
{
    std::optional<qint64> highest;
    if (statement.step() && sqlite3_column_type(statement.get(), 0) == SQLITE_INTEGER)
        highest = sqlite3_column_int64(statement.get(), 0);
    statement.reset();
    return highest;
}

} // namespace

Giver::Giver(sqlite3 *db) : m_db(db) {}

Giver::~Giver() = default;

qint64 Giver::next()
{
    if (!m_statements)
        m_statements = std::make_unique<Statements>(m_db);
    Statements &s = *m_statements;
    // Above every theme's key and every key given before (both read through the rowid)...
    std::optional<qint64> top = highestOf(s.topTheme);
    if (s.sequence) {
        const std::optional<qint64> given = highestOf(*s.topGiven);
        if (given && (!top || *given > *top))
            top = given;
    }
    const auto exhausted = [](qint64 key) {
        return Error(QCoreApplication::translate("zorvenga", "no key is left for a new theme: a theme or category holds key %1").arg(key));
    };
    if (top && *top == std::numeric_limits<qint64>::max())
        throw exhausted(*top);
    qint64 key = top && *top >= 1 ? *top + 1 : 1;
    // ...and past the keys that categories refer to from there on, a row a step through
    // their index.
    s.referred.bindInt64(1, key);
    while (s.referred.step() && sqlite3_column_int64(s.referred.get(), 0) == key) {
        if (key == std::numeric_limits<qint64>::max())
            throw exhausted(key);
        ++key;
    }
    s.referred.reset();
    return key;
}

void Giver::remember(qint64 key)
{
    if (!m_statements)
        m_statements = std::make_unique<Statements>(m_db);
    Statements &s = *m_statements;
    if (!s.sequence)
        return;
    s.update->bindInt64(1, key);
    s.update->step();
    s.update->reset();
    // The row is there once a key was given: only the first of many needs the insert.
    if (sqlite3_changes(m_db) > 0)
        return;
    s.insert->bindInt64(1, key);
    s.insert->step();
    s.insert->reset();
}

qint64 next(sqlite3 *db)
{
    return Giver(db).next();
}

void remember(sqlite3 *db, qint64 key)
{
    Giver(db).remember(key);
}

Leftovers leftovers(sqlite3 *db, qint64 key)
{
    Leftovers found;
    if (themeExists(db, key))
        return found;
    Statement categories(db, "SELECT cat_id FROM Categories WHERE theme_id = ?");
    categories.bindInt64(1, key);
    // One row a step: a category's questions are counted without one step's work growing
    // with their number.
    Statement questions(db, "SELECT 1 FROM Questions WHERE category_id = ?");
    while (categories.step()) {
        const qint64 category = sqlite3_column_int64(categories.get(), 0);
        if (found.firstCategories.size() < ListedKeys)
            found.firstCategories.append(category);
        ++found.categories;
        questions.reset();
        questions.bindInt64(1, category);
        while (questions.step())
            ++found.questions;
    }
    return found;
}

QList<qint64> leftoverKeys(sqlite3 *db)
{
    // A row a step, as above.
    std::set<qint64> referred;
    Statement categories(db, "SELECT theme_id FROM Categories WHERE typeof(theme_id) = 'integer'");
    while (categories.step())
        referred.insert(sqlite3_column_int64(categories.get(), 0));
    QList<qint64> keys;
    for (qint64 key : referred)
        if (!themeExists(db, key))
            keys.append(key);
    return keys;
}

bool themeExists(sqlite3 *db, qint64 key)
{
    Statement probe(db, "SELECT 1 FROM Themes WHERE th_id = ?");
    probe.bindInt64(1, key);
    return probe.step();
}

} // namespace ThemeKeys
