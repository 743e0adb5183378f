/*
 * Replaces the contents of one theme with what the sources hold, keeping rows whose keys the
 * sources name. The constructor records the theme's categories and questions; addTheme,
 * addCategory and addQuestion then write the incoming content and mark which recorded rows were
 * named; finish deletes the recorded rows that were not. All of them share the Impl, with its
 * prepared statements, key sets and running Result. setSource must come before a source's content,
 * since messages and the meaning of keys depend on it. replace runs the whole sequence in one
 * transaction, so a refusal anywhere leaves the base unchanged.
 */
#include "content/base/ThemeReplacement.h"

#include "content/base/BaseWriter.h"
#include "data/ColumnSize.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/ThemeKeys.h"
#include "data/EngineError.h"
#include "data/SqliteTransaction.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace Content {

namespace {

// A text, or NULL where the source says the base held none.
void bindText(Statement &statement, int position, const QString &text, bool isNull)
{
    if (isNull)
        statement.bindNull(position);
    else
        statement.bindText(position, text);
}

// Whether the column holds the text (NULL for isNull).
bool sameText(const Statement &statement, int column, const QString &text, bool isNull)
{
    // NULL and an empty text count as different: the two sides match when both are NULL, or when
    // neither is and the texts are equal.
    const bool storedNull = statement.isNull(column);
    return storedNull == isNull && (isNull || statement.text(column) == text);
}

} // namespace

struct ThemeReplacement::Impl
{
    Impl(sqlite3 *database, qint64 themeKey)
        : db(database),
          key(themeKey),
          insertCategory(db, "INSERT INTO Categories (cat_name, theme_id) VALUES (?, ?)"),
          renameCategory(db, "UPDATE Categories SET cat_name = ? WHERE cat_id = ?"),
          insertQuestion(db, "INSERT INTO Questions (q_text, category_id, q_img, q_cost, q_answer, q_en) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
          readQuestion(db, "SELECT q_text, q_cost, q_answer, q_en, category_id FROM Questions WHERE q_id = ?"),
          updateQuestion(db, "UPDATE Questions SET q_text = ?, q_cost = ?, q_answer = ?, q_en = ?, category_id = ? "
                             "WHERE q_id = ?"),
          themeOfQuestion(db, "SELECT theme_id FROM Categories WHERE cat_id = "
                              "(SELECT category_id FROM Questions WHERE q_id = ?)")
    {
    }

    // text cut to size; what was cut is named at its place ("q.csv:12: the answer").
    QString cut(const QString &text, std::optional<qsizetype> size, bool ampersandPairs, const QString &origin,
                const QString &what)
    {
        // text.size() counts UTF-16 units, which are never fewer than the characters, so a text
        // within the size needs no cutting. A missing size means no limit.
        if (!size || text.size() <= *size)
            return text;
        const QString shorter = BaseWriter::cutToSize(text, *size, ampersandPairs);
        // A text with surrogate pairs can have more units than the size and still fit, so it is
        // counted as cut when its length really changed.
        if (shorter.size() != text.size()) {
            ++result.namesCut;
            result.cutPlaces += placeIn(source, origin, what);
        }
        return shorter;
    }

    // "q.csv:12: what", or the source and the origin as they come.
    [[noreturn]] void refuse(const QString &origin, const QString &what) const
    {
        throw Error(placeIn(source, origin, what));
    }
    [[noreturn]] void refuse(const Question &question, const QString &what) const { refuse(question.origin, what); }

    // Must stay declared before the statements: members are initialised in order of declaration,
    // and each statement is prepared on this handle.
    sqlite3 *db;
    qint64 key;
    bool hasRow = false;
    std::optional<qsizetype> themeNameSize;
    std::optional<qsizetype> categoryNameSize;
    std::optional<qsizetype> answerSize;

    // What the theme held when the replacement began.
    QHash<qint64, qint64> originalQuestions; // q_id, its category
    // Taken once in the constructor. Rows added later are not in it, so finish never deletes what
    // the sources brought.
    QSet<qint64> originalCategories;
    // What the source named of it: a question's key with where it was named.
    QHash<qint64, QString> namedQuestions;
    // Recorded categories that a source named by key, which finish spares.
    QSet<qint64> keptCategories;

    QString source;
    bool categoryNamesAsInBase = false;
    // Whether the current source's keys refer to rows of this base. When false its keys are
    // ignored, and its categories and questions are inserted as new ones.
    bool keysOfThisBase = false;
    bool dropPictures = false;
    Result result;

    Statement insertCategory;
    Statement renameCategory;
    Statement insertQuestion;
    Statement readQuestion;
    Statement updateQuestion;
    Statement themeOfQuestion;
};

ThemeReplacement::ThemeReplacement(sqlite3 *db, qint64 key) : d(std::make_unique<Impl>(db, key))
{
    // The declared sizes are read once here and serve for all the rows that follow.
    d->themeNameSize = ColumnSize::of(db, QStringLiteral("Themes"), QStringLiteral("th_name"));
    d->categoryNameSize = ColumnSize::of(db, QStringLiteral("Categories"), QStringLiteral("cat_name"));
    d->answerSize = ColumnSize::of(db, QStringLiteral("Questions"), QStringLiteral("q_answer"));

    Statement theme(db, "SELECT th_name FROM Themes WHERE th_id = ?");
    theme.bindInt64(1, key);
    if (theme.step()) {
        d->hasRow = true;
        // Holds the base's name until addTheme puts another in its place, and is what addTheme
        // compares the source's name with.
        d->result.name = theme.text(0);
    }
    // A row a step: no step's work grows with the theme's size.
    Statement categories(db, "SELECT cat_id FROM Categories WHERE theme_id = ?");
    categories.bindInt64(1, key);
    Statement questions(db, "SELECT q_id FROM Questions WHERE category_id = ?");
    while (categories.step()) {
        const qint64 category = sqlite3_column_int64(categories.get(), 0);
        d->originalCategories.insert(category);
        // The statement is used again for each category, and SQLite takes a new binding only after
        // a reset.
        questions.reset();
        questions.bindInt64(1, category);
        while (questions.step())
            d->originalQuestions.insert(sqlite3_column_int64(questions.get(), 0), category);
    }
    if (!d->hasRow && d->originalCategories.isEmpty())
        throw Error(QCoreApplication::translate("zorvenga", "no theme %1").arg(key));
}

ThemeReplacement::~ThemeReplacement() = default;

void ThemeReplacement::setDropPictures(bool drop)
{
    d->dropPictures = drop;
}

QString ThemeReplacement::namedQuestions(const QList<std::pair<qint64, QString>> &questions, qsizetype most)
{
    // A negative most names all the questions. With most 5 and 8 questions, five are named and "3
    // more" follows.
    QStringList named;
    for (qsizetype i = 0; i < questions.size() && (most < 0 || i < most); ++i) {
        // Line breaks and runs of spaces become single spaces, so that the list stays on one line.
        // A text of 41 units or more is shown as its first 39 and "…", 40 in all.
        QString text = questions[i].second.simplified();
        if (text.size() > 40)
            text = text.left(39) + u'…';
        // The question's text is filled in last, so a "%1" within it is not replaced by a later
        // arg.
        named += QCoreApplication::translate("zorvenga", "question %1 \"%2\"").arg(questions[i].first).arg(text);
    }
    if (most >= 0 && questions.size() > most)
        named += QCoreApplication::translate("zorvenga", "%n more", nullptr, int(questions.size() - most));
    return named.join(QStringLiteral(", "));
}

void ThemeReplacement::setSource(const QString &fileName, bool keysOfThisBase)
{
    d->source = fileName;
    d->keysOfThisBase = keysOfThisBase;
}

void ThemeReplacement::beginSource(const SourceInfo &source)
{
    d->categoryNamesAsInBase = source.categoryNamesAsInBase;
}

ContentSink::Ref ThemeReplacement::addTheme(const Theme &theme)
{
    // The count runs over all sources together. A second theme writes nothing but is still
    // counted, so finish can refuse with the true number; addCategory and addQuestion skip their
    // work as well once the count is not 1. The returned 0 carries no meaning, since addCategory
    // ignores its theme argument and uses d->key.
    if (++d->result.themes != 1)
        return 0;
    const QString name = d->cut(theme.name, d->themeNameSize, false, {},
                                QCoreApplication::translate("zorvenga", "the theme \"%1\"").arg(theme.name));
    if (!d->hasRow) {
        // Categories alone held the key: the theme gets its row, under the source's name.
        Statement insert(d->db, "INSERT INTO Themes (th_id, th_name) VALUES (?, ?)");
        insert.bindInt64(1, d->key);
        insert.bindText(2, name);
        insert.step();
        ThemeKeys::remember(d->db, d->key);
        d->result.renamed = true;
    } else if (!theme.name.isEmpty() && name != d->result.name) {
        Statement rename(d->db, "UPDATE Themes SET th_name = ? WHERE th_id = ?");
        rename.bindText(1, name);
        rename.bindInt64(2, d->key);
        rename.step();
        d->result.renamed = true;
    } else {
        return 0;
    }
    d->result.name = name;
    return 0;
}

ContentSink::Ref ThemeReplacement::addCategory(Ref, const Category &category)
{
    if (d->result.themes != 1)
        return 0;
    const QString name = d->cut(storedCategoryName(category, d->categoryNamesAsInBase), d->categoryNameSize, true,
                                category.origin,
                                QCoreApplication::translate("zorvenga", "the category \"%1\"").arg(category.name));
    // A NULL name is bound as NULL rather than as the text standing for it, so the base keeps the
    // difference.
    auto bindName = [&](Statement &statement, int position) {
        if (category.nullName())
            statement.bindNull(position);
        else
            statement.bindText(position, name);
    };
    // A key the theme did not hold is looked up in the whole base. If a category has it, the
    // source is refused; if none has, the category is treated as new and inserted below under a
    // key the database picks.
    if (d->keysOfThisBase && category.key && !d->originalCategories.contains(*category.key)) {
        // Another theme's category would be doubled into this one under a new key.
        Statement owner(d->db, "SELECT theme_id FROM Categories WHERE cat_id = ?");
        owner.bindInt64(1, *category.key);
        if (owner.step()) {
            const std::optional<qint64> theme = owner.optionalInteger(0);
            d->refuse(category.origin,
                      QCoreApplication::translate("zorvenga", "the category key %1 is that of a category of %2, not of "
                                                              "theme %3")
                          .arg(QString::number(*category.key),
                               theme ? QCoreApplication::translate("zorvenga", "theme %1").arg(*theme)
                                     : QCoreApplication::translate("zorvenga", "no theme"),
                               QString::number(d->key)));
        }
    }
    if (d->keysOfThisBase && category.key && d->originalCategories.contains(*category.key)) {
        // One of the theme's own: kept under its key, renamed when the source renamed it.
        const qint64 kept = *category.key;
        Statement current(d->db, "SELECT cat_name FROM Categories WHERE cat_id = ?");
        current.bindInt64(1, kept);
        const bool storedNull = current.step() && current.isNull(0);
        // Writes when one side is NULL and the other is not, or when both are texts that differ.
        // An equal name causes no update and is not counted.
        if (storedNull != category.nullName() || (!storedNull && current.text(0) != name)) {
            bindName(d->renameCategory, 1);
            d->renameCategory.bindInt64(2, kept);
            d->renameCategory.step();
            d->renameCategory.reset();
            ++d->result.categoriesRenamed;
        }
        // Marked even when the name did not change, or finish would delete the category.
        d->keptCategories.insert(kept);
        return kept;
    }
    bindName(d->insertCategory, 1);
    d->insertCategory.bindInt64(2, d->key);
    d->insertCategory.step();
    d->insertCategory.reset();
    ++d->result.categoriesAdded;
    // Read before any other insert on this connection, which would replace the value. addQuestion
    // gets it back as categoryKey.
    return sqlite3_last_insert_rowid(d->db);
}

void ThemeReplacement::addQuestion(Ref categoryKey, const Question &question)
{
    if (d->result.themes != 1)
        return;
    const QString answer = d->cut(question.answer, d->answerSize, false, question.origin,
                                  QCoreApplication::translate("zorvenga", "the answer"));

    if (d->keysOfThisBase && question.key) {
        const qint64 key = *question.key;
        // A second row with the same key would overwrite what the first one wrote, so it is
        // refused, with the place of the first, or "above" when that has no origin.
        if (const auto first = d->namedQuestions.constFind(key); first != d->namedQuestions.cend())
            d->refuse(question, QCoreApplication::translate("zorvenga", "the question key %1 appears twice (%2 too)")
                                    .arg(QString::number(key), first->isEmpty() ? QStringLiteral("above") : *first));
        if (d->originalQuestions.contains(key)) {
            // Recorded before the comparison, because an unchanged question must escape the
            // deletion in finish too.
            d->namedQuestions.insert(key, question.origin);
            Statement &read = d->readQuestion;
            read.bindInt64(1, key);
            read.step();
            // A question kept off the board by another value than 0 keeps that value, unless
            // the source says which (this program's own export does).
            const std::optional<qint64> stored = read.optionalInteger(3);
            // The cases are tried in order: no flag in the source keeps the stored value;
            // "enabled" gives 1; an explicit other value is taken as it is; a plain "off" keeps a
            // stored value other than 1, NULL included, and otherwise gives 0. So a plain "off"
            // leaves a stored 2 at 2 and turns a stored 1 into 0.
            const std::optional<qint64> enabled = !question.flagGiven ? stored
                : question.enabled                            ? Flag(1)
                : question.otherFlag                          ? *question.otherFlag
                : stored != 1                                 ? stored
                                                              : Flag(0);
            // The category is compared as well, so a question moved to another category counts as
            // changed even if its text, cost and answer are the same. The cut answer is compared,
            // as that is what would be stored.
            const bool same = sameText(read, 0, question.text, question.nullText())
                && read.optionalInteger(1) == question.cost && sameText(read, 2, answer, question.nullAnswer())
                && read.optionalInteger(3) == enabled && read.optionalInteger(4) == categoryKey;
            // The row's columns can be read only until the reset, so the comparison comes first;
            // the reset also readies the statement for the next question.
            read.reset();
            // Any value other than 1, NULL included, counts as kept off the board, for changed and
            // unchanged questions alike.
            d->result.keptOffBoard += enabled == 1 ? 0 : 1;
            if (same) {
                ++d->result.unchanged;
                return;
            }
            // Only the columns a source carries: the picture and anything else stay.
            Statement &update = d->updateQuestion;
            bindText(update, 1, question.text, question.nullText());
            update.bindOptional(2, question.cost);
            bindText(update, 3, answer, question.nullAnswer());
            update.bindOptional(4, enabled);
            update.bindInt64(5, categoryKey);
            update.bindInt64(6, key);
            update.step();
            update.reset();
            ++d->result.changed;
            return;
        }
        // This finds a row only when the question exists and its category does too. No row
        // therefore leaves two cases: a question whose category is gone, which the next query
        // finds and refuses, or a key the base does not have, which goes on to the insert.
        d->themeOfQuestion.bindInt64(1, key);
        if (d->themeOfQuestion.step()) {
            const std::optional<qint64> theme = d->themeOfQuestion.optionalInteger(0);
            d->refuse(question, QCoreApplication::translate("zorvenga", "the question key %1 is that of a question of %2, not of theme %3")
                                    .arg(QString::number(key),
                                         theme ? QCoreApplication::translate("zorvenga", "theme %1").arg(*theme) : QStringLiteral("no theme"),
                                         QString::number(d->key)));
        }
        d->themeOfQuestion.reset();
        // A key that the base no longer holds: the question comes back as a new one.
        Statement exists(d->db, "SELECT 1 FROM Questions WHERE q_id = ?");
        exists.bindInt64(1, key);
        if (exists.step())
            d->refuse(question, QCoreApplication::translate("zorvenga", "the question key %1 is that of a question of no category")
                                    .arg(QString::number(key)));
    }
    d->result.keptOffBoard += question.enabled ? 0 : 1;
    // The insert names no q_id, so a question that comes back gets a key from the database and not
    // the one in the source.
    Statement &insert = d->insertQuestion;
    bindText(insert, 1, question.text, question.nullText());
    insert.bindInt64(2, categoryKey);
    // No picture and an empty picture are kept apart: the first is stored as NULL, the second,
    // marked by imageIsEmpty, as a blob of length 0.
    if (question.image.isEmpty() && !question.imageIsEmpty)
        insert.bindNull(3);
    else
        insert.bindBlob(3, question.image.constData(), int(question.image.size()));
    insert.bindOptional(4, question.cost);
    bindText(insert, 5, answer, question.nullAnswer());
    insert.bindOptional(6, question.flag());
    try {
        insert.step();
    } catch (const Error &e) {
        // The statement is shared by all questions, so it is reset before the error goes on. If
        // stopUnlessStanding returns, the message is thrown again with the source and the place of
        // this question.
        insert.reset();
        // The base's failure is the base's: said with the place being read, never as the source's.
        EngineError::stopUnlessStanding(d->db, e, question.origin);
        d->refuse(question, e.message());
    }
    insert.reset();
    ++d->result.added;
}

ThemeReplacement::Result ThemeReplacement::finish()
{
    // Both checks come before the deletions. Two files with one theme each make 2 and are refused,
    // just as one file with two themes is.
    if (d->result.themes == 0)
        throw Error(QCoreApplication::translate("zorvenga", "the sources hold no theme to put in place of theme %1").arg(d->key));
    if (d->result.themes > 1)
        throw Error(QCoreApplication::translate("zorvenga", "one theme can take the place of theme %1, and the sources make %2 "
                                   "(--round K picks one round of a quiz package)")
                        .arg(d->key)
                        .arg(d->result.themes));
    // A question no row names goes, and its picture with it: never without the host knowing.
    {
        // NULL and empty pictures do not pass length(q_img) > 0, so questions without a real
        // picture can go without the option. The query has to run before the deletions below,
        // while the rows still exist.
        Statement picture(d->db, "SELECT q_text FROM Questions WHERE q_id = ? AND length(q_img) > 0");
        for (auto it = d->originalQuestions.cbegin(); it != d->originalQuestions.cend(); ++it) {
            if (d->namedQuestions.contains(it.key()))
                continue;
            picture.bindInt64(1, it.key());
            if (picture.step())
                d->result.picturesRemoved.append({it.key(), storedText(reinterpret_cast<const char *>(
                                                                 sqlite3_column_text(picture.get(), 0)),
                                                             sqlite3_column_bytes(picture.get(), 0))});
            picture.reset();
        }
        // QHash has no fixed order, so sorting by key makes the message and the result the same
        // from run to run.
        std::sort(d->result.picturesRemoved.begin(), d->result.picturesRemoved.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        // Refused before any recorded row is deleted; the message names at most five questions and
        // counts the rest.
        if (!d->result.picturesRemoved.isEmpty() && !d->dropPictures)
            throw Error(QCoreApplication::translate(
                            "zorvenga", "%n question(s) that no row names would be removed with its picture: %1 (a row "
                                        "without its question key is a new question): put the keys back, or give "
                                        "--drop-pictures to remove them",
                            nullptr, int(d->result.picturesRemoved.size()))
                            .arg(namedQuestions(d->result.picturesRemoved, 5)));
    }
    // One row a statement, as everywhere a theme's size is not known.
    Statement question(d->db, "DELETE FROM Questions WHERE q_id = ?");
    // If the theme held questions 10, 11 and 12 and the sources named 10 and 12 and brought one
    // without a key, 11 is deleted here and the new one stays, since it was never recorded.
    for (auto it = d->originalQuestions.cbegin(); it != d->originalQuestions.cend(); ++it) {
        if (d->namedQuestions.contains(it.key()))
            continue;
        question.bindInt64(1, it.key());
        question.step();
        question.reset();
        ++d->result.removed;
    }
    Statement category(d->db, "DELETE FROM Categories WHERE cat_id = ?");
    // Comes after the questions. Those moved to another category already have their new
    // category_id from addQuestion, so removing the old category does not touch them.
    for (qint64 key : std::as_const(d->originalCategories)) {
        if (d->keptCategories.contains(key))
            continue;
        category.bindInt64(1, key);
        category.step();
        category.reset();
        ++d->result.categoriesRemoved;
    }
    return d->result;
}

ThemeReplacement::Result ThemeReplacement::replace(sqlite3 *db, qint64 key, const QList<Source> &sources,
                                                   bool dropPictures)
{
    // Opened before the constructor reads the theme, so the recorded keys and the later writes
    // belong to one transaction. An Error from any step skips the commit.
    SqliteTransaction transaction(db);
    ThemeReplacement replacement(db, key);
    replacement.setDropPictures(dropPictures);
    for (const Source &source : sources) {
        replacement.setSource(source.fileName, source.keysOfThisBase);
        replacement.addPackage(*source.package);
    }
    // Called once, after the last source: a question that one source does not name may be named by
    // another, and deleting earlier would lose it.
    const Result result = replacement.finish();
    transaction.commit();
    return result;
}

} // namespace Content
