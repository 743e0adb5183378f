/*
 * Checks a base and returns a report of text lines with a verdict on whether theme 1 can be
 * played. checkBase opens the file, starts a read transaction and hands the connection to Checker,
 * whose passes append to one shared report. The integrity and game passes can set a failure flag;
 * the board pass comes last, gives up if the flag is set, and otherwise settles the verdict.
 * Findings on the editor's tables and on orphaned or incomplete rows are told without changing the
 * verdict. A missing file or a base held by another program is thrown as an Error instead of
 * reported.
 */
#include "content/base/BaseCheck.h"

#include "data/ColumnNames.h"
#include "data/Connection.h"
#include "data/EngineError.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"
#include "data/ThemeKeys.h"
#include "dataset/DataTable.h"
#include "dataset/TableLayout.h"
#include "quiz/BoardStatements.h"
#include "quiz/Captions.h"
#include "quiz/QuestionRecord.h"
#include "quiz/QuestionTables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <unordered_set>

namespace Content {

namespace {

// Caps both the keys printed by a KeyList and the integrity problems printed by integrity(), so
// that a badly damaged base still gives a short report.
constexpr int ListedKeys = 10;
// The integrity check of an honest base takes less than half an instruction per byte of the
// file (measured: 0.06 on the game's tables, 0.45 on a table of tiny rows with three indexes).
constexpr qint64 IntegrityInstructionsPerByte = 4;

// A count of rows with the first few of their keys, for a report line.
struct KeyList
{
    // Counts all keys added, while first stops growing at ListedKeys; the difference between the
    // two tells text() that keys were left out.
    qint64 count = 0;
    QList<qint64> first;

    void add(qint64 key)
    {
        if (first.size() < ListedKeys)
            first.append(key);
        ++count;
    }
    // Twelve keys 1 to 12 named "q_id" give "12 (q_id 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...)"; with
    // ten or fewer there are no dots. Callers test count first, so an empty list is not printed.
    QString text(const char *keyName) const
    {
        QStringList keys;
        for (qint64 key : first)
            keys += QString::number(key);
        if (count > first.size())
            keys += QStringLiteral("...");
        return QStringLiteral("%1 (%2 %3)").arg(count).arg(QLatin1String(keyName), keys.join(u", "));
    }
};

// The size is shown for fields that have one: size 50 adds "(50)" after the kind's name, size 0
// leaves the name alone.
QString kindText(const FieldDef &field)
{
    const QString name = fieldKindName(field.kind);
    return field.size > 0 ? QStringLiteral("%1(%2)").arg(name).arg(field.size) : name;
}

// A table's columns as the editor makes fields of them; none when there is no such table.
QList<FieldDef> columnFields(sqlite3 *db, const QString &table)
{
    // An Error while reading the layout becomes an empty list, so callers test for missing columns
    // and need no handler of their own.
    try {
        return TableLayout::read(db, table, {}).fields;
    } catch (const Error &) {
        return {};
    }
}

// Ignores case because SQLite does so for column names: a column declared "Q_ID" satisfies a query
// for q_id.
bool hasField(const QList<FieldDef> &fields, const QString &name)
{
    for (const FieldDef &field : fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Runs the passes over one open connection. It borrows the connection and its handle, so the
// connection must be open before construction and must outlive the checker.
class Checker
{
public:
    explicit Checker(Connection &connection) : m_connection(connection), m_db(connection.handle()) {}

    CheckReport run()
    {
        // The order matters for board(), which reads the failure flag that integrity() and game()
        // set, and must therefore follow both. The other passes could move, but the report's lines
        // would move with them.
        integrity();
        tables();
        game();
        editor();
        references();
        board();
        m_report.lines += m_report.playable ? QCoreApplication::translate("zorvenga", "result: the game can play theme 1")
                                            : QCoreApplication::translate("zorvenga", "result: the game cannot play theme 1");
        return m_report;
    }

private:
    void add(const QString &line) { m_report.lines += line; }
    // For findings that rule out play: besides the line, it sets the flag that makes board() skip
    // its work and so leaves the report not playable.
    void gameFails(const QString &line)
    {
        add(line);
        m_gameFails = true;
    }

    bool hasColumn(const QString &table, const QString &column) const
    {
        return hasField(columnFields(m_db, table), column);
    }

    void integrity()
    {
        try {
            // SQLite answers with the single row "ok" for a sound file, or with one row for each
            // problem found.
            Statement check(m_db, "PRAGMA integrity_check");
            // Its one step walks the whole file: a budget in proportion to the file's size.
            check.setStepInstructions(
                qMax(qint64(MaxStepInstructions), IntegrityInstructionsPerByte * ReadBound::databaseBytes(m_db)));
            QStringList problems;
            while (check.step())
                problems += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)));
            // The whole list is compared, not just its first row. The return here is the one way
            // past the flag set at the end of the method.
            if (problems == QStringList{QStringLiteral("ok")}) {
                add(QCoreApplication::translate("zorvenga", "integrity: ok"));
                return;
            }
            // With 14 problems, ten are printed and the line after them says "and 4 more".
            for (const QString &problem : problems.first(qMin(problems.size(), qsizetype(ListedKeys))))
                add(QCoreApplication::translate("zorvenga", "integrity: %1").arg(problem));
            if (problems.size() > ListedKeys)
                add(QCoreApplication::translate("zorvenga", "integrity: and %1 more").arg(problems.size() - ListedKeys));
        } catch (const Error &e) {
            add(QCoreApplication::translate("zorvenga", "integrity: %1").arg(e.message()));
        }
        // Reached both when problems were listed and when the check itself threw: without an "ok",
        // the board is not built.
        m_gameFails = true;
    }

    void tables()
    {
        for (const QString &table : {QStringLiteral("Themes"), QStringLiteral("Categories"), QStringLiteral("Questions")}) {
            const QList<FieldDef> columns = columnFields(m_db, table);
            if (columns.isEmpty()) {
                // A missing table does not set the failure flag here. If the game needs it,
                // preparing the game's statement in game() fails and sets the flag.
                add(QCoreApplication::translate("zorvenga", "table %1: missing").arg(table));
                continue;
            }
            QStringList described;
            for (const FieldDef &column : columns)
                described += QStringLiteral("%1 %2").arg(column.name, kindText(column));
            add(QCoreApplication::translate("zorvenga", "table %1: %2").arg(table, described.join(u", ")));
        }
    }

    // The game's three statements, as it runs them, and the columns it reads from each.
    void game()
    {
        struct Use
        {
            QByteArray sql;
            QStringList columns;
        };
        // Each entry pairs a statement with the result columns looked up by name. board() relies
        // on the first two entries: once they pass, the column positions it looks up are known to
        // exist.
        const QList<Use> uses{
            {BoardStatements::CategoriesSql, {QStringLiteral("cat_id"), QStringLiteral("cat_name")}},
            {BoardStatements::QuestionsSql, {QStringLiteral("q_cost"), QStringLiteral("q_id")}},
            {QuestionRecord::Sql,
             {QStringLiteral("q_text"), QStringLiteral("q_answer"), QStringLiteral("cat_name"), QStringLiteral("q_cost")}},
        };
        for (const Use &use : uses) {
            try {
                // The statement is prepared but not stepped, so no parameter has to be bound and
                // no row is read. Preparing already fails on a table or column that the SQL names
                // and the base lacks.
                const Statement statement(m_db, use.sql);
                const QStringList names = columnNames(statement.get());
                // A statement may prepare well and still not return a column under the expected
                // name, so the names are compared too. The loop goes on after a miss, to report
                // all the missing columns.
                for (const QString &column : use.columns)
                    if (indexOfName(names, column) < 0)
                        gameFails(QCoreApplication::translate("zorvenga", "game: %1").arg(QStringLiteral("Field '%1' not found").arg(column)));
            } catch (const Error &e) {
                gameFails(QCoreApplication::translate("zorvenga", "game: %1").arg(e.message()));
            }
        }
    }

    // The editor's tables checked field by field with the rules they open by: missing tables,
    // fields and kinds, every problem rather than the first.
    void editor()
    {
        QuestionTables editorTables(&m_connection);
        // A table opens the tables it looks values up in first, and fails with their failure.
        QHash<const DataTable *, QString> failures;
        // Themes come before categories and categories before questions, because a lookup can take
        // over another table's failure only if that table was checked earlier in this loop.
        for (DataTable *table : {editorTables.tbThemes(), editorTables.tbCat(), editorTables.tbQuest()}) {
            const QString where = table->objectName();
            try {
                // Read with no required fields, this tests the table alone. If it fails, testing
                // the fields would repeat the same failure for each of them, hence the continue.
                TableLayout::read(m_db, table->tableName(), {});
            } catch (const Error &e) {
                add(QCoreApplication::translate("zorvenga", "editor: %1: %2").arg(where, e.message()));
                failures.insert(table, e.message());
                continue;
            }
            for (const FieldDef &field : table->fixedFields()) {
                QString problem;
                // Plain fields are tested against the base's own columns. A lookup field takes its
                // value from another table, so it is tested against that table's fields, or takes
                // over that table's recorded failure.
                if (!field.isLookup())
                    problem = fieldProblem(*table, field);
                else if (failures.contains(field.lookupTable))
                    problem = failures.value(field.lookupTable);
                else
                    problem = lookupProblem(field);
                if (problem.isEmpty())
                    continue;
                add(QCoreApplication::translate("zorvenga", "editor: %1: %2").arg(where, problem));
                // Keeps the first problem of the table, the one a lookup into it will repeat;
                // later ones are reported but not recorded.
                if (!failures.contains(table))
                    failures.insert(table, problem);
            }
        }
    }

    // Asks for one field at a time, since the layout reader throws at a problem and a call with
    // all the fields would hide those after it. An empty string means the field passed.
    QString fieldProblem(const DataTable &table, const FieldDef &field) const
    {
        try {
            TableLayout::read(m_db, table.tableName(), {field});
            return {};
        } catch (const Error &e) {
            return e.message();
        }
    }

    // A looked-up field needs its key and result fields among the other table's fields: its
    // fixed fields, or its columns when it has none.
    QString lookupProblem(const FieldDef &field) const
    {
        // A lookup field with no table set is reported by the name of its key field.
        if (!field.lookupTable)
            return QStringLiteral("Field '%1' not found").arg(field.lookupKeyField);
        const QList<FieldDef> &fixed = field.lookupTable->fixedFields();
        const QList<FieldDef> fields = fixed.isEmpty() ? columnFields(m_db, field.lookupTable->tableName()) : fixed;
        for (const QString &name : {field.lookupKeyField, field.lookupResultField})
            if (!hasField(fields, name))
                return QStringLiteral("Field '%1' not found").arg(name);
        return {};
    }

    // Categories pointing at no theme, questions at no category, and questions without text,
    // value or answer: one pass over each table.
    void references()
    {
        try {
            // Keys are gathered table by table, themes, then categories, then questions, so that
            // each row is checked against a set in memory instead of by a query of its own.
            std::unordered_set<qint64> themes;
            // Without th_id there is nothing to compare with, and each category would look
            // orphaned; the flag turns that test off while the category keys are still collected.
            const bool haveThemes = hasColumn(QStringLiteral("Themes"), QStringLiteral("th_id"));
            if (haveThemes) {
                Statement rows(m_db, "select th_id from themes where th_id is not null");
                rows.setTableName(QStringLiteral("Themes"));
                while (rows.step())
                    themes.insert(sqlite3_column_int64(rows.get(), 0));
            }
            std::unordered_set<qint64> categories;
            std::unordered_set<qint64> orphanCategories;
            const bool haveCategories = hasColumn(QStringLiteral("Categories"), QStringLiteral("cat_id"))
                && hasColumn(QStringLiteral("Categories"), QStringLiteral("theme_id"));
            if (haveCategories) {
                KeyList orphans;
                // "not indexed" keeps SQLite from walking an index in place of the table itself.
                Statement rows(m_db, "select cat_id, theme_id from categories not indexed");
                rows.setTableName(QStringLiteral("Categories"));
                while (rows.step()) {
                    const qint64 key = sqlite3_column_int64(rows.get(), 0);
                    categories.insert(key);
                    // NULL is tested before the value is read, because sqlite3_column_int64 turns
                    // NULL into 0, which could match a theme whose key is 0.
                    if (haveThemes && (sqlite3_column_type(rows.get(), 1) == SQLITE_NULL
                                       || !themes.count(sqlite3_column_int64(rows.get(), 1)))) {
                        orphans.add(key);
                        // Remembered apart from categories, so that a question whose category
                        // exists but has lost its theme is told from one whose category is gone.
                        orphanCategories.insert(key);
                    }
                }
                if (orphans.count)
                    add(QCoreApplication::translate("zorvenga", "categories with no theme: %1").arg(orphans.text("cat_id")));
            }

            const QList<FieldDef> questionColumns = columnFields(m_db, QStringLiteral("Questions"));
            // Both columns are named in the query below, which could not be prepared without them;
            // the category findings above stay in the report.
            if (!hasField(questionColumns, QStringLiteral("q_id")) || !hasField(questionColumns, QStringLiteral("category_id")))
                return;
            // What the question window shows empty: no text, no value, no answer (blanks and
            // line breaks alone count as none). A missing column is reported above, not once for
            // every question. The CASE trims only texts that begin with a blank or less, so
            // that the usual text is passed over at its first byte.
            const auto emptyTest = [&](const char *column, bool text) -> QByteArray {
                if (!hasField(questionColumns, QString::fromLatin1(column)))
                    return "0";
                const QByteArray name(column);
                // The tab and line breaks are passed as real characters, since SQLite knows no
                // backslash escapes in strings, and trim without a second argument removes spaces
                // alone.
                return text ? "case when " + name + " is null then 1 when " + name + " >= '!' then 0 else trim(" + name
                                  + ", ' \t\n\r') = '' end"
                            : name + " is null or " + name + " = ''";
            };
            Statement rows(m_db, "select q_id, category_id, " + emptyTest("q_text", true) + ", "
                                     + emptyTest("q_cost", false) + ", " + emptyTest("q_answer", true)
                                     + " from questions");
            rows.setTableName(QStringLiteral("Questions"));
            KeyList orphans, leftovers, noText, noValue, noAnswer;
            while (rows.step()) {
                sqlite3_stmt *row = rows.get();
                const qint64 key = sqlite3_column_int64(row, 0);
                // A question lands in at most one of the two lists. With category_id 7 it is an
                // orphan if category 7 does not exist, and a leftover if category 7 exists but its
                // theme does not. When the categories could not be read, both tests come out
                // false.
                if (haveCategories && (sqlite3_column_type(row, 1) == SQLITE_NULL
                                       || !categories.count(sqlite3_column_int64(row, 1))))
                    orphans.add(key);
                else if (sqlite3_column_type(row, 1) != SQLITE_NULL
                         && orphanCategories.count(sqlite3_column_int64(row, 1)))
                    leftovers.add(key);
                // Columns 2 to 4 hold the results of emptyTest in the order of the query. The
                // three tests are independent, so one question can appear in several lists.
                if (sqlite3_column_int(row, 2))
                    noText.add(key);
                if (sqlite3_column_int(row, 3))
                    noValue.add(key);
                if (sqlite3_column_int(row, 4))
                    noAnswer.add(key);
            }
            if (leftovers.count)
                add(QCoreApplication::translate("zorvenga", "questions in categories with no theme: %1").arg(leftovers.text("q_id")));
            if (orphans.count)
                add(QCoreApplication::translate("zorvenga", "questions with no category: %1").arg(orphans.text("q_id")));
            if (noText.count)
                add(QCoreApplication::translate("zorvenga", "questions without text: %1").arg(noText.text("q_id")));
            if (noValue.count)
                add(QCoreApplication::translate("zorvenga", "questions without value: %1").arg(noValue.text("q_id")));
            if (noAnswer.count)
                add(QCoreApplication::translate("zorvenga", "questions without answer: %1").arg(noAnswer.text("q_id")));
        } catch (const Error &e) {
            // Ends this pass but not the run: lines already added stay, and board() still follows.
            add(QCoreApplication::translate("zorvenga", "references: %1").arg(e.message()));
        }
    }

    // The board of theme 1, built by the board's own statements and caps.
    void board()
    {
        if (m_gameFails) {
            add(QCoreApplication::translate("zorvenga", "board of theme 1: not built"));
            return;
        }
        try {
            Statement categories(m_db, BoardStatements::CategoriesSql);
            categories.bindInt64(1, 1);
            Statement questions(m_db, BoardStatements::QuestionsSql);
            categories.setTableName(QStringLiteral("Categories"));
            questions.setTableName(QStringLiteral("Questions"));
            const QStringList categoryNames = columnNames(categories.get());
            const QStringList questionNames = columnNames(questions.get());
            // No test for a negative position is needed: an unset failure flag means game() found
            // these four columns in the same statements.
            const int cId = indexOfName(categoryNames, QStringLiteral("cat_id"));
            const int cName = indexOfName(categoryNames, QStringLiteral("cat_name"));
            const int qId = indexOfName(questionNames, QStringLiteral("q_id"));
            const int qCost = indexOfName(questionNames, QStringLiteral("q_cost"));

            QStringList rowLines;
            QStringList beyond;
            KeyList hiddenCategories;
            int rows = 0;
            int values = 0;
            while (categories.step()) {
                const qint64 key = sqlite3_column_int64(categories.get(), cId);
                // Past the last row the loop keeps stepping, to collect the keys of categories the
                // player will not see; their questions are not read.
                if (rows == BoardStatements::MaxRows) {
                    hiddenCategories.add(key);
                    continue;
                }
                ++rows;
                const QString name = acceleratorPlainText(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(categories.get(), cName))));
                // One prepared statement serves all the rows. SQLite refuses to bind a statement
                // that has been stepped and not reset, so the reset must come before the bind.
                questions.reset();
                questions.bindInt64(1, key);
                QStringList costs;
                KeyList hiddenValues;
                while (questions.step()) {
                    // Works like the row cap: a category with MaxValues + 2 questions shows
                    // MaxValues of them and lists the other two by q_id.
                    if (costs.size() == BoardStatements::MaxValues) {
                        hiddenValues.add(sqlite3_column_int64(questions.get(), qId));
                        continue;
                    }
                    const QString cost = QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(questions.get(), qCost)));
                    // The board shows a button without a caption.
                    costs += cost.isEmpty() ? QStringLiteral("(no value)") : cost;
                }
                // Counts the buttons on the board, those without a caption included and the hidden
                // ones left out.
                values += int(costs.size());
                // Lines are held back because the headline with the totals is known only after the
                // loop. A line reads like "row 1: History: 10 20 30". Name and values are filled
                // in together, so a "%3" inside a category's name is not taken for a placeholder.
                rowLines += QCoreApplication::translate("zorvenga", "row %1: %2: %3")
                                .arg(rows)
                                .arg(name, costs.isEmpty() ? QStringLiteral("no values") : costs.join(u' '));
                if (hiddenValues.count)
                    beyond += QCoreApplication::translate("zorvenga", "beyond the board: row %1 '%2', values after the %3th: %4")
                                  .arg(rows)
                                  .arg(name)
                                  .arg(BoardStatements::MaxValues)
                                  .arg(hiddenValues.text("q_id"));
            }
            // Put in front, so that hidden categories are told before the values hidden in single
            // rows.
            if (hiddenCategories.count)
                beyond.prepend(QCoreApplication::translate("zorvenga", "beyond the board: categories after row %1: %2")
                                   .arg(BoardStatements::MaxRows)
                                   .arg(hiddenCategories.text("cat_id")));
            add(QCoreApplication::translate("zorvenga", "board of theme 1: %1, %2")
                    .arg(QCoreApplication::translate("zorvenga", "%n row(s)", nullptr, int(rows)),
                         QCoreApplication::translate("zorvenga", "%n value(s)", nullptr, int(values))));
            // A remark, not a failure: the board is found by the theme key stored in the
            // categories, so it can be filled with no row in Themes, and the base may still count
            // as playable.
            if (rows > 0 && !themeRowExists(1))
                add(QCoreApplication::translate("zorvenga", "board of theme 1: no theme has key 1; New game plays categories "
                                   "that a deleted theme left"));
            m_report.lines += rowLines;
            m_report.lines += beyond;
            // Rows alone are not enough: a board of categories without questions leaves playable
            // unset.
            if (values == 0)
                add(QCoreApplication::translate("zorvenga", "board of theme 1: no value to press, so no game can end"));
            else
                m_report.playable = true;
        } catch (const Error &e) {
            add(QCoreApplication::translate("zorvenga", "board of theme 1: %1").arg(e.message()));
        }
    }

    // Answers true on an Error, so that the remark about a missing theme is made only when the
    // table was read and the key was not there.
    bool themeRowExists(qint64 key) const
    {
        try {
            return ThemeKeys::themeExists(m_db, key);
        } catch (const Error &) {
            return true; // a Themes table the editor cannot read is reported above
        }
    }

    // Kept beside the raw handle because the editor's tables are built on a Connection.
    Connection &m_connection;
    sqlite3 *m_db;
    CheckReport m_report;
    // Set by integrity() and gameFails() and not cleared again; board() reads it.
    bool m_gameFails = false;
};

} // namespace

namespace {

// Tells a locked base from other failures by the error's dynamic type, so it must be given the
// caught reference: a copy made as a plain Error would lose the cause and give false.
bool heldByAnother(const Error &error)
{
    const auto *engine = dynamic_cast<const EngineError *>(&error);
    return engine && engine->cause() == EngineError::Cause::InUse;
}

Error heldError(const QString &path)
{
    return Error(QCoreApplication::translate("zorvenga", "%1: could not read the base: %2")
                     .arg(path, EngineError::inUseMessage()));
}

} // namespace

// An unreadable base still gets a report, with playable left as CheckReport sets it by default,
// whereas a wrong path or a base in use throws, since neither says anything about the contents.
CheckReport checkBase(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw Error(QCoreApplication::translate("zorvenga", "%1: no such file").arg(path));
    Connection connection(path);
    try {
        connection.open();
    } catch (const Error &e) {
        // A base another program holds is no verdict on the base.
        if (heldByAnother(e))
            throw heldError(path);
        CheckReport report;
        report.lines += QCoreApplication::translate("zorvenga", "file: %1").arg(e.message());
        report.lines += QCoreApplication::translate("zorvenga", "result: the game cannot play theme 1");
        return report;
    }
    // One read of the whole file: once its read lock is held (waiting for a writer as long as
    // the connection does), no other program can change what the check reads, nor make a step
    // of it fail for a lock, which would be told as what the game cannot do.
    SqliteTransaction read(connection.handle(), SqliteTransaction::Kind::Read);
    try {
        // A deferred SQLite transaction takes its lock at the first read, not when it begins. This
        // small query makes that happen here, where a lock failure can still be thrown as "in use"
        // and not end up as a line of the report.
        Statement first(connection.handle(), "SELECT count(*) FROM sqlite_master");
        first.step();
    } catch (const Error &e) {
        if (heldByAnother(e))
            throw heldError(path);
        // Other failures pass on unchanged, and no report is made.
        throw;
    }
    return Checker(connection).run();
}

} // namespace Content
