/*
 * Streams themes, categories and questions from an SQLite base into a ContentSink, inside one read
 * transaction. Every read ends in readThemes, which first collects the wanted Themes rows, then
 * has readTheme run one shared pair of prepared statements for each theme and hand rows on under
 * the Ref the sink gave their parent. The read that returns a Package is the same pass with a
 * collector as its sink, and readBaseFile adds the connection and the file name in errors.
 * boardPart stands apart: it trims a theme already in memory.
 */
#include "content/base/BaseReader.h"

#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "data/ColumnNames.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"
#include "quiz/BoardStatements.h"
#include "quiz/Captions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace Content {

namespace {

// A result's columns by name.
class ResultColumns
{
public:
    explicit ResultColumns(const Statement &statement) : m_names(columnNames(statement.get())) {}

    // Throws the game's own message for a column the result lacks.
    int required(const QString &name) const
    {
        const int index = optional(name);
        if (index < 0)
            throw Error(QCoreApplication::translate("zorvenga", "Field '%1' not found").arg(name));
        return index;
    }
    int optional(const QString &name) const { return indexOfName(m_names, name); }

private:
    QStringList m_names;
};

// The board's statements, made once for all themes: the rows each reads are counted over all
// its runs, so that a view making rows up is stopped within the file's size in all.
struct BoardRowStatements
{
    explicit BoardRowStatements(sqlite3 *db)
        : categoryRows(db, BoardStatements::CategoriesSql),
          // The disabled questions are kept and marked.
          questionRows(db, BoardStatements::AllQuestionsSql)
    {
        categoryRows.setTableName(QStringLiteral("Categories"));
        questionRows.setTableName(QStringLiteral("Questions"));
    }
    Statement categoryRows;
    Statement questionRows;
};

// The categories of one theme with their questions, by the board's statements, into sink as
// they are read. With mustExist, a theme without a category is refused (it has no row).
void readTheme(BoardRowStatements &statements, const Theme &theme, ContentSink &sink, bool mustExist, qint64 &read,
               qint64 total, Progress *progress)
{
    Statement &categoryRows = statements.categoryRows;
    Statement &questionRows = statements.questionRows;
    // The statement still stands where the theme before left it, and SQLite refuses to bind a
    // statement that has stepped and was not reset.
    categoryRows.reset();
    categoryRows.bindInt64(1, *theme.key);
    const ResultColumns categoryColumns(categoryRows);
    const ResultColumns questionColumns(questionRows);
    const int catId = categoryColumns.required(QStringLiteral("cat_id"));
    const int catName = categoryColumns.required(QStringLiteral("cat_name"));
    const int qId = questionColumns.required(QStringLiteral("q_id"));
    const int qText = questionColumns.required(QStringLiteral("q_text"));
    const int qCost = questionColumns.required(QStringLiteral("q_cost"));
    const int qAnswer = questionColumns.required(QStringLiteral("q_answer"));
    const int qEn = questionColumns.required(QStringLiteral("q_en"));
    // The one column looked up as optional: a base without q_img is not refused here, while a
    // missing column among the others ends the read.
    const int qImg = questionColumns.optional(QStringLiteral("q_img"));

    // The first row is fetched before the sink hears of the theme, so that a refused key never
    // reaches it as an empty theme.
    bool more = categoryRows.step();
    if (!more && mustExist)
        throw Error(QCoreApplication::translate("zorvenga", "no theme %1").arg(*theme.key));
    const ContentSink::Ref themeRef = sink.addTheme(theme);
    for (; more; more = categoryRows.step()) {
        Category category;
        category.key = categoryRows.optionalInteger(catId);
        // The stored spelling is kept beside the plain name made from it, and a NULL is flagged
        // apart from the text.
        category.storedName = categoryRows.text(catName);
        category.name = acceleratorPlainText(*category.storedName);
        category.nameIsNull = categoryRows.isNull(catName);
        const ContentSink::Ref categoryRef = sink.addCategory(themeRef, category);
        // The category itself has gone to the sink, but without a key there is nothing to look its
        // questions up by.
        if (!category.key)
            continue;
        questionRows.reset();
        questionRows.bindInt64(1, *category.key);
        // One object serves all rows of the category, so each field must be set or cleared on
        // every pass; one set only under a condition would carry over from the row before.
        Question question;
        while (questionRows.step()) {
            question.key = questionRows.optionalInteger(qId);
            question.cost = questionRows.optionalInteger(qCost);
            question.text = questionRows.text(qText);
            question.answer = questionRows.text(qAnswer);
            question.textIsNull = questionRows.isNull(qText);
            question.answerIsNull = questionRows.isNull(qAnswer);
            question.setFlag(questionRows.optionalInteger(qEn));
            question.image.clear();
            question.imageIsEmpty = false;
            if (!questionRows.isNull(qImg)) {
                question.image = questionRows.blob(qImg);
                // Keeps an empty picture apart from NULL: NULL leaves the flag false and
                // BaseWriter binds NULL again, while a blob of zero bytes sets it and is bound as
                // an empty blob.
                question.imageIsEmpty = question.image.isEmpty();
            }
            // Names the question in later messages, such as BaseWriter's about a cut answer; a row
            // without a key becomes "question 0".
            question.origin = QCoreApplication::translate("zorvenga", "question %1").arg(question.key.value_or(0));
            sink.addQuestion(categoryRef, question);
            if (progress)
                progress->at(total > 0 ? ++read * 1000 / total : 0);
        }
    }
}

// How many questions a read will pass, for its progress; 0 when the base will not say.
qint64 questionTotal(sqlite3 *db, const QList<qint64> &keys)
{
    try {
        if (keys.isEmpty()) {
            // Counts also questions whose category is not read, so a read of every theme may end
            // below 1000.
            Statement count(db, "select count(*) from questions");
            return count.step() ? sqlite3_column_int64(count.get(), 0) : 0;
        }
        Statement count(db, "select count(*) from questions where category_id in "
                            "(select cat_id from categories where theme_id = ?)");
        qint64 total = 0;
        for (qint64 key : keys) {
            count.reset();
            count.bindInt64(1, key);
            total += count.step() ? sqlite3_column_int64(count.get(), 0) : 0;
        }
        return total;
    } catch (const Error &) {
        return 0; // the read that follows says what is wrong
    }
}

} // namespace

BaseReader::BaseReader(Connection *connection) : m_connection(connection)
{
}

Package BaseReader::read(std::optional<qint64> themeKey) const
{
    PackageCollector collector;
    read(collector, themeKey);
    return collector.takePackage();
}

void BaseReader::read(ContentSink &sink, std::optional<qint64> themeKey, Progress *progress) const
{
    readThemes(sink, themeKey ? QList<qint64>{*themeKey} : QList<qint64>{}, progress);
}

void BaseReader::readThemes(ContentSink &sink, QList<qint64> keys, Progress *progress) const
{
    // Sorted for the binary search below and freed of repeats, so that no theme is sent twice: 5,
    // 2, 5 becomes 2, 5.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const bool every = keys.isEmpty();
    sqlite3 *db = m_connection->handle();
    // One read transaction, so that another program's change cannot land in the middle.
    SqliteTransaction transaction(db, SqliteTransaction::Kind::Read);
    { // every statement ends before the transaction does
        // The Themes rows are gathered whole and their statement ended before any category is
        // read; only keys and names are held.
        QList<Theme> themes;
        {
            Statement themeRows(db, "select * from themes order by th_id");
            themeRows.setTableName(QStringLiteral("Themes"));
            const ResultColumns themeColumns(themeRows);
            const int thId = themeColumns.required(QStringLiteral("th_id"));
            const int thName = themeColumns.required(QStringLiteral("th_name"));
            while (themeRows.step()) {
                const std::optional<qint64> key = themeRows.optionalInteger(thId);
                // Rows without a key are dropped here, which the later uses of *theme.key rely on.
                // An empty key list means every theme, so the search is skipped then.
                if (!key || (!every && !std::binary_search(keys.begin(), keys.end(), *key)))
                    continue;
                Theme theme;
                theme.key = key;
                theme.name = themeRows.text(thName);
                theme.nameIsNull = themeRows.isNull(thName);
                themes.append(theme);
            }
        }
        // Progress in thousandths of the questions.
        const qint64 total = progress ? questionTotal(db, keys) : 0;
        if (progress)
            progress->setTotal(1000);
        qint64 read = 0;
        sink.beginSource(SourceInfo{QFileInfo(m_connection->path()).completeBaseName(), false});
        BoardRowStatements statements(db);
        if (!every) {
            // The game plays a theme by its categories alone; a Themes row is the editor's.
            for (qint64 key : std::as_const(keys)) {
                const auto row = std::find_if(themes.begin(), themes.end(),
                                              [key](const Theme &theme) { return *theme.key == key; });
                // A theme with a row may have no categories; a key without one goes on below with
                // mustExist set, so that its categories must prove it.
                if (row != themes.end()) {
                    readTheme(statements, *row, sink, false, read, total, progress);
                    continue;
                }
                Theme theme;
                theme.key = key;
                theme.name = QString::number(key);
                readTheme(statements, theme, sink, true, read, total, progress);
            }
        } else {
            // New game plays theme 1's categories also when its row is gone: they go out with
            // the rest, named by their key as above.
            const auto firstAbove = std::find_if(themes.begin(), themes.end(),
                                                 [](const Theme &theme) { return *theme.key >= 1; });
            // The rows come in th_id order, so the first key of 1 or more shows whether theme 1 is
            // there, and is also the place to insert it: keys -2 and 3 become -2, 1, 3.
            if (firstAbove == themes.end() || *firstAbove->key != 1) {
                Statement categoryOfOne(db, "select 1 from categories where theme_id = 1");
                if (categoryOfOne.step()) {
                    Theme theme;
                    theme.key = 1;
                    theme.name = QString::number(1);
                    themes.insert(firstAbove, theme);
                }
            }
            for (const Theme &theme : std::as_const(themes))
                readTheme(statements, theme, sink, false, read, total, progress);
        }
        // Reached only when all themes were read: an error before this leaves the sink with a
        // source begun but not ended, and skips the commit.
        sink.endSource();
    }
    transaction.commit();
}

Theme boardPart(const Theme &theme)
{
    Theme board = theme;
    board.categories.clear();
    for (const Category &category : theme.categories) {
        // A category takes one of the rows even when none of its questions is enabled.
        if (board.categories.size() == BoardStatements::MaxRows)
            break;
        Category row = category;
        row.questions.clear();
        for (const Question &question : category.questions) {
            // Only enabled questions count towards the limit: if the first of seven is disabled,
            // the other six all go in.
            if (row.questions.size() == BoardStatements::MaxValues)
                break;
            if (question.enabled)
                row.questions.append(question);
        }
        board.categories.append(row);
    }
    return board;
}

Package readBaseFile(const QString &path, std::optional<qint64> themeKey)
{
    try {
        // Opened inside the try, so that a failure to open names the file just as a failure to
        // read does.
        Connection connection(path);
        return BaseReader(&connection).read(themeKey);
    } catch (const Error &e) {
        throw Error(messageAt(path, e.message()));
    }
}

} // namespace Content
