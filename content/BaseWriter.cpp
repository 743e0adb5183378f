/*
 * Writes packages of themes, categories and questions into a base within one SQLite transaction.
 * BaseWriter::write opens the transaction and hands the packages in order to one Transaction
 * object, whose prepared statements serve them all. Keys flow downward: a theme's key goes into
 * its categories and a category's key into its questions, so parents are written before children.
 * The column sizes must be read before the first package, since names and answers are cut to them.
 * One Result gathers the counts, and an exception up to and including the commit rolls everything
 * back.
 */
#include "content/BaseWriter.h"

#include "data/Error.h"
#include "data/Sqlite.h"

#include <QRegularExpression>

namespace Content {

namespace {

// Counted over all packages together: with 10000 questions, progress is called at 4096 and 8192,
// then once more after the commit.
constexpr qsizetype ProgressStep = 4096;

// The size a column was declared with ("VARCHAR(50)" gives 50); none when it has none.
std::optional<qsizetype> declaredSize(sqlite3 *db, const char *table, const char *column, bool &tableFound)
{
    Statement info(db, QByteArray("PRAGMA table_info(") + table + ")");
    tableFound = false;
    std::optional<qsizetype> size;
    // Takes a single number in parentheses: "DECIMAL(10,2)" does not match and counts as having no
    // size.
    static const QRegularExpression inParentheses(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    while (info.step()) {
        tableFound = true;
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 1));
        // SQLite ignores ASCII case in column names, so the comparison does too.
        if (!name || qstricmp(name, column) != 0)
            continue;
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 2)));
        const QRegularExpressionMatch match = inParentheses.match(type);
        if (match.hasMatch())
            size = match.captured(1).toLongLong();
    }
    return size;
}

// Runs a query for one value and resets it for its next use. No row and a NULL value both give
// none; max() over an empty table is the second case.
std::optional<qint64> scalarInteger(Statement &statement)
{
    std::optional<qint64> value;
    if (statement.step() && sqlite3_column_type(statement.get(), 0) != SQLITE_NULL)
        value = sqlite3_column_int64(statement.get(), 0);
    statement.reset();
    return value;
}

void bindString(Statement &statement, int position, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    statement.bindText(position, utf8.constData(), int(utf8.size()));
}

void bindOptional(Statement &statement, int position, std::optional<qint64> value)
{
    if (value)
        statement.bindInt64(position, *value);
    else
        statement.bindNull(position);
}

// The writing of one command's packages, inside its transaction.
class Transaction
{
public:
    explicit Transaction(sqlite3 *db)
        : m_db(db),
          m_insertTheme(db, "INSERT INTO Themes (th_id, th_name) VALUES (?, ?)"),
          m_insertCategory(db, "INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (?, ?, ?)"),
          m_insertQuestion(db, "INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          m_maxTheme(db, "SELECT max(th_id) FROM Themes"),
          m_themeExists(db, "SELECT 1 FROM Themes WHERE th_id = ?"),
          m_categoryExists(db, "SELECT 1 FROM Categories WHERE cat_id = ?"),
          m_questionExists(db, "SELECT 1 FROM Questions WHERE q_id = ?"),
          m_isEmpty(db, "SELECT NOT EXISTS (SELECT 1 FROM Themes) AND NOT EXISTS (SELECT 1 FROM Categories) "
                        "AND NOT EXISTS (SELECT 1 FROM Questions)")
    {
    }

    // Must run before write(): a size that was not read stays empty, and cut() then leaves the
    // text whole. The two arrays run in parallel, so a column and the member that receives its
    // size must share an index.
    void readSizes()
    {
        bool found = false;
        const std::array<std::pair<const char *, const char *>, 3> columns{
            {{"Themes", "th_name"}, {"Categories", "cat_name"}, {"Questions", "q_answer"}}};
        std::array<std::optional<qsizetype> *, 3> sizes{&m_themeNameSize, &m_categoryNameSize, &m_answerSize};
        for (size_t i = 0; i < columns.size(); ++i) {
            *sizes[i] = declaredSize(m_db, columns[i].first, columns[i].second, found);
            if (!found)
                throw Error(QStringLiteral("no such table: %1").arg(QString::fromLatin1(columns[i].first)));
        }
    }

    // Both asTheme and result are shared by the calls for all packages: the first theme with a row
    // uses asTheme up, and the counts keep growing.
    void write(const Package &package, std::optional<qint64> &asTheme, BaseWriter::Result &result,
               const BaseWriter::Progress &progress, qsizetype total)
    {
        Statement &empty = m_isEmpty;
        // Decided once, before the package's first insert, so that its own rows do not turn key
        // keeping off halfway through. A package that follows one with rows finds the base filled
        // and gets new keys.
        const bool keepKeys = scalarInteger(empty).value_or(0) != 0;
        for (const Theme &theme : package.themes) {
            // A theme without a row inserts nothing, but its key, if it has one, is still what its
            // categories store in theme_id.
            std::optional<qint64> themeKey = theme.key;
            if (theme.hasRow) {
                themeKey = themeKeyFor(theme, keepKeys, asTheme, result);
                m_insertTheme.bindInt64(1, *themeKey);
                bindString(m_insertTheme, 2, cut(theme.name, m_themeNameSize, false, result));
                m_insertTheme.step();
                m_insertTheme.reset();
                ++result.themes;
            }
            for (const Category &category : theme.categories) {
                std::optional<qint64> categoryKey = category.key;
                if (category.hasRow) {
                    // A key may repeat within a package even when the base was empty: the first
                    // category with key 7 keeps it, the second is bound as null and the database
                    // picks a key.
                    const bool keep = keepKeys && category.key && !exists(m_categoryExists, *category.key);
                    bindOptional(m_insertCategory, 1, keep ? category.key : std::nullopt);
                    // The doubling comes before the cut, so the column's size limits the stored
                    // form, in which "&&" takes two characters.
                    const QString name = package.categoryNamesAsInBase ? category.name
                                                                       : BaseWriter::boardCategoryName(category.name);
                    bindString(m_insertCategory, 2, cut(name, m_categoryNameSize, true, result));
                    bindOptional(m_insertCategory, 3, themeKey);
                    m_insertCategory.step();
                    m_insertCategory.reset();
                    // Read back at once: the key may be the database's choice, and the next
                    // insert, that of a question, replaces this value.
                    categoryKey = sqlite3_last_insert_rowid(m_db);
                    ++result.categories;
                }
                for (const Question &question : category.questions) {
                    try {
                        writeQuestion(question, categoryKey, keepKeys, result);
                    } catch (const Error &e) {
                        if (question.origin.isEmpty())
                            throw;
                        throw Error(QStringLiteral("%1: %2").arg(question.origin, e.message()));
                    }
                    if (progress && result.questions % ProgressStep == 0)
                        progress(result.questions, total);
                }
            }
        }
    }

private:
    // Binds all seven parameters on each call, with null where there is no value, so the reused
    // statement carries nothing over from the previous question.
    void writeQuestion(const Question &question, std::optional<qint64> categoryKey, bool keepKeys,
                       BaseWriter::Result &result)
    {
        Statement &insert = m_insertQuestion;
        const bool keep = keepKeys && question.key && !exists(m_questionExists, *question.key);
        bindOptional(insert, 1, keep ? question.key : std::nullopt);
        bindString(insert, 2, question.text);
        bindOptional(insert, 3, categoryKey);
        if (question.image.isEmpty())
            insert.bindNull(4);
        else
            insert.bindBlob(4, question.image.constData(), int(question.image.size()));
        bindOptional(insert, 5, question.cost);
        bindString(insert, 6, cut(question.answer, m_answerSize, false, result));
        insert.bindInt64(7, question.enabled ? 1 : 0);
        insert.step();
        insert.reset();
        ++result.questions;
        result.keptOffBoard += question.enabled ? 0 : 1;
    }

    // Picks the key of a theme about to be inserted: asTheme first, then the package's own key if
    // keys are kept and it is free, else the next free one. With themes 1, 2 and 5 in the base and
    // asTheme 2, the old theme 2 moves to 6 and the new theme gets 2.
    qint64 themeKeyFor(const Theme &theme, bool keepKeys, std::optional<qint64> &asTheme, BaseWriter::Result &result)
    {
        if (asTheme) {
            const qint64 key = *asTheme;
            asTheme.reset(); // the first theme only
            if (exists(m_themeExists, key)) {
                // The theme there moves, with its categories, to a free key.
                const qint64 free = freeThemeKey();
                Statement moveTheme(m_db, "UPDATE Themes SET th_id = ? WHERE th_id = ?");
                moveTheme.bindInt64(1, free);
                moveTheme.bindInt64(2, key);
                moveTheme.step();
                // Categories refer to their theme by number; left alone, these would fall under
                // the new theme that takes over the old key.
                Statement moveCategories(m_db, "UPDATE Categories SET theme_id = ? WHERE theme_id = ?");
                moveCategories.bindInt64(1, free);
                moveCategories.bindInt64(2, key);
                moveCategories.step();
                result.movedTheme = free;
            }
            return key;
        }
        if (keepKeys && theme.key && !exists(m_themeExists, *theme.key))
            return *theme.key;
        return freeThemeKey();
    }

    // One past the largest key, starting from 1: a largest key of 5 gives 6, while an empty table
    // or a largest key of -3 gives 1. Gaps between lower keys are not filled.
    qint64 freeThemeKey()
    {
        const std::optional<qint64> max = scalarInteger(m_maxTheme);
        return max && *max >= 1 ? *max + 1 : 1;
    }

    static bool exists(Statement &statement, qint64 key)
    {
        statement.bindInt64(1, key);
        const bool found = statement.step();
        statement.reset();
        return found;
    }

    // A column without a declared size sets no limit. ampersandPairs is true for category names
    // alone, where "&&" stands for one character.
    static QString cut(const QString &text, std::optional<qsizetype> size, bool ampersandPairs,
                       BaseWriter::Result &result)
    {
        if (!size || text.size() <= *size)
            return text;
        ++result.namesCut;
        return BaseWriter::cutToSize(text, *size, ampersandPairs);
    }

    sqlite3 *m_db;
    Statement m_insertTheme;
    Statement m_insertCategory;
    Statement m_insertQuestion;
    Statement m_maxTheme;
    Statement m_themeExists;
    Statement m_categoryExists;
    Statement m_questionExists;
    Statement m_isEmpty;
    std::optional<qsizetype> m_themeNameSize;
    std::optional<qsizetype> m_categoryNameSize;
    std::optional<qsizetype> m_answerSize;
};

} // namespace

BaseWriter::BaseWriter(sqlite3 *db) : m_db(db) {}

QString BaseWriter::boardCategoryName(const QString &name)
{
    QString doubled = name;
    doubled.replace(u'&', QStringLiteral("&&"));
    return doubled;
}

// The size counts UTF-16 units, as QString does, and the result may be shorter than it: with pairs
// kept, "R&&B" cut to 2 is first "R&" and then "R", while cut to 3 it stays "R&&".
QString BaseWriter::cutToSize(const QString &text, qsizetype size, bool keepAmpersandPairs)
{
    if (text.size() <= size)
        return text;
    QString cut = text.left(size);
    // The second half of this surrogate pair was cut off, and the first half alone is not a valid
    // character.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    if (keepAmpersandPairs) {
        // An odd run of "&" at the end would leave half a pair, shown as a mnemonic.
        qsizetype run = 0;
        while (run < cut.size() && cut[cut.size() - 1 - run] == u'&')
            ++run;
        if (run % 2 == 1)
            cut.chop(1);
    }
    return cut;
}

BaseWriter::Result BaseWriter::write(const QList<Package> &packages, const Options &options, const Progress &progress)
{
    Result result;
    qsizetype total = 0;
    for (const Package &package : packages)
        total += package.questionCount();

    // IMMEDIATE takes the write lock at once (waiting for another program's, as long as the
    // connection's busy timeout allows), so nothing is read that another writer then changes.
    execute(m_db, "BEGIN IMMEDIATE");
    // BEGIN stands before the try: if it fails, this call has opened no transaction to roll back.
    try {
        Transaction transaction(m_db);
        transaction.readSizes();
        std::optional<qint64> asTheme = options.asTheme;
        for (const Package &package : packages)
            transaction.write(package, asTheme, result, progress, total);
        // Inside the try, so that a commit that fails is followed by a rollback too.
        execute(m_db, "COMMIT");
    } catch (...) {
        // Its result is ignored, so that the error that caused the rollback is the one the caller
        // gets.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Reports the final count after the commit, also when it is zero or falls between two steps.
    if (progress)
        progress(result.questions, total);
    return result;
}

} // namespace Content
