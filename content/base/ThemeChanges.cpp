/*
 * Swaps, renames and deletes themes of an open SQLite base by key. play, rename and remove open
 * their own SqliteTransaction before the first read and commit as their last step, so an Error
 * thrown in between leaves the base as it was. holderOf and questionsOf find what a key holds by
 * going from Categories to Questions. play and remove call holderOf before they write, because the
 * Holder they return tells the state before the change.
 */
#include "content/base/ThemeChanges.h"

#include "content/base/NameCut.h"
#include "data/ColumnSize.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/ThemeKeys.h"
#include "data/SqliteTransaction.h"

#include <vector>
#include <QCoreApplication>

namespace Content::ThemeChanges {

namespace {

[[noreturn]] void noTheme(qint64 key)
{
    throw Error(QCoreApplication::translate("zorvenga", "no theme %1").arg(key));
}

// The rowids of the questions in the key's categories, read a row a step.
std::vector<qint64> questionsOf(sqlite3 *db, qint64 key)
{
    std::vector<qint64> rows;
    Statement categories(db, "SELECT cat_id FROM Categories WHERE theme_id = ?");
    categories.bindInt64(1, key);
    Statement questions(db, "SELECT rowid FROM Questions WHERE category_id = ?");
    while (categories.step()) {
        // SQLite refuses to bind to a statement that was stepped and not reset, so the reset comes
        // before the next category's key.
        questions.reset();
        questions.bindInt64(1, sqlite3_column_int64(categories.get(), 0));
        while (questions.step())
            rows.push_back(sqlite3_column_int64(questions.get(), 0));
    }
    return rows;
}

void moveKey(sqlite3 *db, qint64 from, qint64 to)
{
    Statement theme(db, "UPDATE Themes SET th_id = ? WHERE th_id = ?");
    theme.bindInt64(1, to);
    theme.bindInt64(2, from);
    theme.step();
}

} // namespace

QString Holder::text() const
{
    // Both values go in with one arg call, so a "%1" inside a theme's name is not taken for a
    // placeholder.
    if (hasRow)
        return QCoreApplication::translate("zorvenga", "theme %1 \"%2\"").arg(QString::number(key), name);
    return QCoreApplication::translate("zorvenga", "the %n categor(y|ies) that no theme has under key %1", nullptr, int(categories))
        .arg(key);
}

Holder holderOf(sqlite3 *db, qint64 key)
{
    Holder holder;
    holder.key = key;
    Statement theme(db, "SELECT th_name FROM Themes WHERE th_id = ?");
    theme.bindInt64(1, key);
    if (theme.step()) {
        holder.hasRow = true;
        holder.name = theme.text(0);
    }
    Statement categories(db, "SELECT count(*) FROM Categories WHERE theme_id = ?");
    categories.bindInt64(1, key);
    categories.step();
    holder.categories = sqlite3_column_int64(categories.get(), 0);
    holder.questions = qint64(questionsOf(db, key).size());
    return holder;
}

Played play(sqlite3 *db, qint64 key)
{
    SqliteTransaction transaction(db);
    Played played;
    played.chosen = holderOf(db, key);
    if (played.chosen.isEmpty())
        noTheme(key);
    // Nothing was written, so leaving without a commit loses nothing; former stays a default
    // Holder with key 0.
    if (key == 1)
        return played;
    played.former = holderOf(db, 1);
    // Keys are unique: key 1's row waits at a free key while the other takes its place.
    const qint64 aside = ThemeKeys::next(db);
    // With key 5, row 1 goes to aside, row 5 to 1, and aside to 5. A key without a row matches
    // nothing here, so the swap also works when one side has categories alone.
    moveKey(db, 1, aside);
    moveKey(db, key, 1);
    moveKey(db, aside, key);
    // One statement moves both groups, because after a first update from 5 to 1 the categories
    // that were under 1 could not be told apart. Questions refer to a category's key, which stays,
    // so they need no update.
    Statement categories(db, "UPDATE Categories SET theme_id = CASE theme_id WHEN 1 THEN ?1 ELSE 1 END "
                             "WHERE theme_id IN (1, ?1)");
    categories.bindInt64(1, key);
    categories.step();
    transaction.commit();
    played.chosen.key = 1;
    played.former.key = key;
    return played;
}

Renamed rename(sqlite3 *db, qint64 key, const QString &name)
{
    SqliteTransaction transaction(db);
    if (!ThemeKeys::themeExists(db, key)) {
        const ThemeKeys::Leftovers left = ThemeKeys::leftovers(db, key);
        if (left.isEmpty())
            noTheme(key);
        throw Error(QCoreApplication::translate("zorvenga", "no theme %1, only %2 that a deleted theme left: there is no name to change")
                        .arg(key)
                        .arg(left.text()));
    }
    Renamed renamed;
    renamed.size = ColumnSize::of(db, QStringLiteral("Themes"), QStringLiteral("th_name")).value_or(0);
    // Size 0 stands for a column without a declared size, and the name is then stored whole.
    renamed.name = renamed.size > 0 ? NameCut::toSize(name, renamed.size, false) : name;
    renamed.cut = renamed.name.size() != name.size();
    Statement update(db, "UPDATE Themes SET th_name = ? WHERE th_id = ?");
    update.bindText(1, renamed.name);
    update.bindInt64(2, key);
    update.step();
    transaction.commit();
    return renamed;
}

QList<Holder> remove(sqlite3 *db, const QList<qint64> &keys)
{
    SqliteTransaction transaction(db);
    QList<Holder> removed;
    QList<qint64> done;
    for (qint64 key : keys) {
        if (done.contains(key))
            continue;
        done.append(key);
        Holder holder = holderOf(db, key);
        // A bad key late in the list throws here, which also undoes the themes removed in earlier
        // turns.
        if (holder.isEmpty())
            noTheme(key);
        // One question a statement: no step's work grows with the theme's size.
        Statement question(db, "DELETE FROM Questions WHERE rowid = ?");
        // questionsOf returns its full list before the first delete, so no SELECT runs over rows
        // being removed. It finds questions through their categories, so the categories must go
        // after them.
        for (qint64 row : questionsOf(db, key)) {
            question.bindInt64(1, row);
            question.step();
            question.reset();
        }
        Statement categories(db, "DELETE FROM Categories WHERE theme_id = ?");
        categories.bindInt64(1, key);
        categories.step();
        Statement theme(db, "DELETE FROM Themes WHERE th_id = ?");
        theme.bindInt64(1, key);
        theme.step();
        ThemeKeys::remember(db, key);
        removed.append(holder);
    }
    transaction.commit();
    return removed;
}

} // namespace Content::ThemeChanges
