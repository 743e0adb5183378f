#include "content/base/ThemeList.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Query.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"
#include "quiz/BoardStatements.h"

#include <QHash>

#include <map>

namespace Content {

namespace {

// Counts what the board's statements deliver.
class BoardCount : public BoardRows
{
public:
    void started() override { values = 0; }
    void category(int, const QString &) override {}
    void question(int, int, const QString &, qint64) override { ++values; }

    int values = 0;
};

} // namespace

QList<ThemeSummary> listThemes(Connection &connection)
{
    sqlite3 *db = connection.handle();
    // One read transaction, so that another program's change cannot land in the middle.
    const SqliteTransaction transaction(db, SqliteTransaction::Kind::Read); // rolled back at the end: nothing is written

    std::map<qint64, ThemeSummary> themes;
    Statement themeRows(db, "SELECT th_id, th_name FROM Themes WHERE typeof(th_id) = 'integer'");
    while (themeRows.step()) {
        ThemeSummary &theme = themes[sqlite3_column_int64(themeRows.get(), 0)];
        theme.key = sqlite3_column_int64(themeRows.get(), 0);
        theme.name = themeRows.text(1);
    }
    // Row by row, so that no one step's work grows with the size of the base.
    QHash<qint64, qint64> themeOfCategory;
    Statement categoryRows(db, "SELECT cat_id, theme_id FROM Categories WHERE typeof(theme_id) = 'integer'");
    while (categoryRows.step()) {
        const qint64 key = sqlite3_column_int64(categoryRows.get(), 1);
        auto found = themes.find(key);
        if (found == themes.end()) {
            found = themes.emplace(key, ThemeSummary{}).first;
            found->second.key = key;
            found->second.hasRow = false;
        }
        ++found->second.categories;
        themeOfCategory.insert(sqlite3_column_int64(categoryRows.get(), 0), key);
    }
    Statement questionRows(db, "SELECT category_id FROM Questions");
    while (questionRows.step()) {
        const auto category = themeOfCategory.constFind(sqlite3_column_int64(questionRows.get(), 0));
        if (category != themeOfCategory.cend() && sqlite3_column_type(questionRows.get(), 0) == SQLITE_INTEGER)
            ++themes[*category].questions;
    }

    // The board of each, by the game's own statements.
    Query categories(&connection, QStringLiteral("ADOQuery1"));
    Query questions(&connection, QStringLiteral("ADOQuery2"));
    // The same two statements for every theme: prepared once.
    categories.setKeepsPrepared(true);
    questions.setKeepsPrepared(true);
    QList<ThemeSummary> list;
    for (auto &[key, theme] : themes) {
        BoardCount count;
        if (theme.categories > 0)
            BoardStatements::read(categories, questions, key, count);
        theme.boardValues = count.values;
        list.append(theme);
    }
    return list;
}

} // namespace Content
