#include "content/base/BaseWriter.h"

#include "content/base/HeldThemes.h"
#include "content/base/NameCut.h"
#include "content/base/ThemeNotes.h"
#include "content/core/Utf8.h"

#include "data/ColumnSize.h"
#include "data/EngineError.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/SqliteTransaction.h"
#include "data/ThemeKeys.h"

#include <QCoreApplication>

#include <array>
#include <deque>
#include <vector>

namespace Content {

namespace {

// Questions written by one statement.
constexpr size_t BatchRows = 64;
// Picture bytes queued at most before they are written.
constexpr qint64 MaxPendingBytes = 32 * 1024 * 1024;

std::optional<qint64> scalarInteger(Statement &statement)
{
    std::optional<qint64> value;
    if (statement.step())
        value = statement.optionalInteger(0);
    statement.reset();
    return value;
}

// Text as UTF-8 into out, whose memory is kept from one use to the next (the base stores
// UTF-8: text bound as UTF-16 would be converted, into memory of its own, value by value).
void encodeUtf8(const QString &text, QByteArray &out)
{
    out.resize(text.size() * 3); // new bytes are left as they are; the memory is kept
    char *o = out.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = in + text.size();
    while (in < end) {
        if (*in < 0x80)
            *o++ = char(*in++);
        else
            o = Utf8::put(o, Utf8::takeCharacter(in, end));
    }
    out.resize(o - out.data());
}

// Bound without a copy: utf8 must stay unchanged until the statement has stepped.
void bindInPlace(Statement &statement, int position, const QByteArray &utf8)
{
    if (sqlite3_bind_text(statement.get(), position, utf8.data(), int(utf8.size()), SQLITE_STATIC) != SQLITE_OK)
        throwEngineError(sqlite3_db_handle(statement.get()));
}

} // namespace

// The writing of one command's sources, inside its transaction.
class BaseWriter::Transaction
{
public:
    explicit Transaction(sqlite3 *db)
        : m_db(db),
          m_keys(db),
          m_insertTheme(db, "INSERT INTO Themes (th_id, th_name) VALUES (?, ?)"),
          m_insertCategory(db, "INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (?, ?, ?)"),
          m_insertQuestion(db, "INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          m_themeExists(db, "SELECT 1 FROM Themes WHERE th_id = ?"),
          m_categoryExists(db, "SELECT 1 FROM Categories WHERE cat_id = ?"),
          m_questionExists(db, "SELECT 1 FROM Questions WHERE q_id = ?"),
          m_isEmpty(db, "SELECT NOT EXISTS (SELECT 1 FROM Themes) AND NOT EXISTS (SELECT 1 FROM Categories) "
                        "AND NOT EXISTS (SELECT 1 FROM Questions)"),
          m_held(db)
    {
    }

    void readSizes()
    {
        m_themeNameSize = ColumnSize::of(m_db, QStringLiteral("Themes"), QStringLiteral("th_name"));
        m_categoryNameSize = ColumnSize::of(m_db, QStringLiteral("Categories"), QStringLiteral("cat_name"));
        m_answerSize = ColumnSize::of(m_db, QStringLiteral("Questions"), QStringLiteral("q_answer"));
    }

    // The key the next theme written gets, for --as-theme.
    void giveNextThemeKey(qint64 key)
    {
        m_asThemeKey = key;
        m_asThemePending = true;
    }

    void nameSource(const QString &fileName) { m_source = fileName; }
    void leaveOutDuplicates(bool leaveOut) { m_leaveOutDuplicates = leaveOut; }

    void beginSource(const SourceInfo &source, BaseWriter::Result &result)
    {
        flush(result);
        // A source's own keys are kept only where nothing can clash with them.
        m_keepKeys = source.keysKeptIntoEmptyBase && scalarInteger(m_isEmpty).value_or(0) != 0;
        m_categoryNamesAsInBase = source.categoryNamesAsInBase;
        m_themeKeys.clear();
        m_themeNames.clear();
        m_tallies.clear();
        m_categories.clear();
    }

    ContentSink::Ref addTheme(const Theme &theme, BaseWriter::Result &result)
    {
        std::optional<qint64> themeKey = theme.key;
        const bool givenKey = m_asThemePending;
        if (theme.hasRow) {
            themeKey = themeKeyFor(theme, m_keepKeys, result);
            m_insertTheme.bindInt64(1, *themeKey);
            if (theme.nullName())
                m_insertTheme.bindNull(2);
            else
            {
                const qsizetype cutBefore = result.namesCut;
                m_insertTheme.bindText(2, cutThemeName(theme, m_themeNameSize, result));
                if (result.namesCut != cutBefore)
                    result.cutPlaces += place({}, QCoreApplication::translate("zorvenga", "the theme \"%1\"").arg(theme.name));
                m_notes.note(ContentSink::Ref(m_themeKeys.size()), result);
            }
            m_insertTheme.step();
            m_insertTheme.reset();
            m_keys.remember(*themeKey);
            ++result.themes;
            if (theme.continues)
                ++result.themeParts;
        }
        m_themeKeys.push_back(themeKey);
        if (mayLeaveOut()) {
            m_themeNames.push_back(theme.name);
            // The theme --as-theme names is the host's choice: never left out.
            const bool candidate = theme.hasRow && !givenKey;
            m_tallies.push_back(Tally{candidate, candidate && theme.continues ? 1 : 0});
        }
        return ContentSink::Ref(m_themeKeys.size() - 1);
    }

    ContentSink::Ref addCategory(ContentSink::Ref theme, const Category &category, BaseWriter::Result &result)
    {
        std::optional<qint64> categoryKey = category.key;
        if (category.hasRow) {
            const bool keep = m_keepKeys && category.key && !exists(m_categoryExists, *category.key);
            m_insertCategory.bindOptional(1, keep ? category.key : std::nullopt);
            if (category.nullName())
                m_insertCategory.bindNull(2);
            else {
                const qsizetype cutBefore = result.namesCut;
                m_insertCategory.bindText(2, cut(storedCategoryName(category, m_categoryNamesAsInBase), m_categoryNameSize,
                                                 true, result));
                if (result.namesCut != cutBefore)
                    result.cutPlaces += place(category.origin, QCoreApplication::translate("zorvenga", "the category \"%1\"")
                                                                   .arg(category.name));
                m_notes.note(theme, result);
            }
            m_insertCategory.bindOptional(3, m_themeKeys.at(size_t(theme)));
            m_insertCategory.step();
            m_insertCategory.reset();
            categoryKey = sqlite3_last_insert_rowid(m_db);
            ++result.categories;
            if (category.continues)
                ++result.categoryParts;
            if (size_t(theme) < m_tallies.size()) {
                ++m_tallies[size_t(theme)].categories;
                if (category.continues)
                    ++m_tallies[size_t(theme)].categoryParts;
            }
        }
        m_categories.push_back(WrittenCategory{categoryKey.value_or(0), theme, categoryKey.has_value()});
        return ContentSink::Ref(m_categories.size() - 1);
    }

    void addQuestion(ContentSink::Ref category, const Question &question, BaseWriter::Result &result)
    {
        const std::optional<qint64> categoryKey = m_categories.at(size_t(category)).key();
        if (m_keepKeys && question.key) {
            // Each kept key is checked against those already written: one row at a time,
            // after the rows queued before it, so that the rows keep their order.
            flush(result);
            writeQuestion(question, categoryKey, category, true, result);
            return;
        }
        m_pending.push_back({question, categoryKey, category});
        m_pendingBytes += question.image.size();
        // Pictures are large: a batch of them goes before it holds much memory.
        if (m_pending.size() == BatchRows || m_pendingBytes >= MaxPendingBytes)
            flush(result);
    }

    // Writes the queued questions: a full batch with one statement of many rows (far fewer
    // statements to run, each updating the key sequence once), the rest one by one. When a
    // batch fails for a row of it (a constraint of the base's schema), the engine undoes the
    // statement alone and its rows are written one by one, so that the message names the
    // question that failed. When the base failed (its disk, its lock, memory) nothing is tried
    // again: the engine may have ended the whole transaction, and every row written after
    // that would be committed on its own.
    void flush(BaseWriter::Result &result)
    {
        m_pendingBytes = 0;
        // Many sources (a question archive's files) each end with a part of a batch: it goes
        // in one statement too, of its own size, prepared once.
        if (m_pending.size() > 1) {
            Statement &batch = m_insertBatches[m_pending.size() - 1];
            if (!batch.isValid())
                batch = Statement(m_db, batchInsertSql(m_pending.size()));
            const BaseWriter::Result before = result;
            bool written = false;
            try {
                for (size_t i = 0; i < m_pending.size(); ++i)
                    bindQuestion(batch, int(i) * 7 + 1, i, m_pending[i].question, std::nullopt,
                                 m_pending[i].categoryKey, m_pending[i].category, result);
                batch.step();
                written = true;
            } catch (const Error &e) {
                result = before;
                m_notes.rewind(result);
                sqlite3_reset(batch.get());
                EngineError::stopUnlessStanding(m_db, e, m_pending.back().question.origin);
            }
            sqlite3_reset(batch.get());
            if (written) {
                for (const Pending &pending : m_pending)
                    countWritten(pending.question, pending.category, result);
                m_pending.clear();
                return;
            }
        }
        for (const Pending &pending : m_pending)
            writeQuestion(pending.question, pending.categoryKey, pending.category, false, result);
        m_pending.clear();
    }

private:
    // What one theme of the source wrote, for taking it back when it is left out.
    struct Tally
    {
        bool candidate = false; // it may be left out as a duplicate
        qsizetype themeParts = 0;
        qsizetype categoryParts = 0;
        qsizetype categories = 0;
        qsizetype questions = 0;
        qsizetype keptOffBoard = 0;
        qsizetype mediaAlone = 0;
        qsizetype withoutText = 0;
        qsizetype missingMedia = 0;
    };
    struct Pending
    {
        Question question; // its texts and picture shared with the reader's, not copied
        std::optional<qint64> categoryKey;
        ContentSink::Ref category;
    };
    // Binds one question's seven values from position first on, the row-th of a statement;
    // its texts are encoded into the row's buffers, which live until the statement's step.
    void bindQuestion(Statement &insert, int first, size_t row, const Question &question, std::optional<qint64> key,
                      std::optional<qint64> categoryKey, ContentSink::Ref category, BaseWriter::Result &result)
    {
        QByteArray &text = m_utf8[2 * row];
        QByteArray &answer = m_utf8[2 * row + 1];
        encodeUtf8(question.text, text);
        insert.bindOptional(first, key);
        if (question.nullText())
            insert.bindNull(first + 1);
        else
            bindInPlace(insert, first + 1, text);
        insert.bindOptional(first + 2, categoryKey);
        if (question.image.isEmpty() && !question.imageIsEmpty)
            insert.bindNull(first + 3);
        else
            insert.bindBlob(first + 3, question.image.constData(), int(question.image.size()));
        insert.bindOptional(first + 4, question.cost);
        const qsizetype cutBefore = result.namesCut;
        if (question.answerNotes.isEmpty())
            encodeUtf8(cut(question.answer, m_answerSize, false, result), answer);
        else
            encodeUtf8(answerWithNotes(question, result), answer);
        if (result.namesCut != cutBefore)
            result.cutPlaces += place(question.origin, QCoreApplication::translate("zorvenga", "the answer"));
        m_notes.note(m_categories.at(size_t(category)).theme, result);
        if (question.nullAnswer())
            insert.bindNull(first + 5);
        else
            bindInPlace(insert, first + 5, answer);
        insert.bindOptional(first + 6, question.flag());
    }

    void writeQuestion(const Question &question, std::optional<qint64> categoryKey, ContentSink::Ref category,
                       bool keepKeys, BaseWriter::Result &result)
    {
        Statement &insert = m_insertQuestion;
        const bool keep = keepKeys && question.key && !exists(m_questionExists, *question.key);
        try {
            bindQuestion(insert, 1, 0, question, keep ? question.key : std::nullopt, categoryKey, category, result);
            insert.step();
            insert.reset();
        } catch (const Error &e) {
            insert.reset();
            // The base's failure is said as the base's, with the place being read beside it;
            // a row's own, with the place first.
            EngineError::stopUnlessStanding(m_db, e, question.origin);
            if (question.origin.isEmpty())
                throw;
            throw Error(messageAt(question.origin, e.message()));
        }
        countWritten(question, category, result);
    }

    // A question written: counted in the result and in its theme's tally.
    void countWritten(const Question &question, ContentSink::Ref category, BaseWriter::Result &result)
    {
        ++result.questions;
        countOffBoard(question, result);
        const ContentSink::Ref theme = m_categories.at(size_t(category)).theme;
        if (theme >= 0 && size_t(theme) < m_tallies.size()) {
            Tally &tally = m_tallies[size_t(theme)];
            ++tally.questions;
            countOffBoard(question, tally);
        }
    }

public:
    // Leaves out each theme of the source just written that a theme the base held before the
    // import has already (the same name, and the same categories and questions in the same
    // order): what it wrote is deleted again, inside the transaction, and named in the result.
    void leaveOutDuplicates(BaseWriter::Result &result)
    {
        flush(result);
        if (m_held.isEmpty()) {
            m_tallies.clear();
            m_notes.restart(result);
            return; // a base without themes before: nothing to be a duplicate of
        }
        for (size_t ref = 0; ref < m_themeKeys.size(); ++ref) {
            if (ref >= m_tallies.size() || !m_tallies[ref].candidate || !m_themeKeys[ref])
                continue; // no row written, or the theme --as-theme names
            const qint64 key = *m_themeKeys[ref];
            const std::optional<qint64> earlier = m_held.duplicateOf(key);
            if (!earlier)
                continue;
            const QString name = m_themeNames[ref];
            for (const char *sql : {"DELETE FROM Questions WHERE category_id IN (SELECT cat_id FROM Categories WHERE theme_id = ?)",
                                    "DELETE FROM Categories WHERE theme_id = ?", "DELETE FROM Themes WHERE th_id = ?"}) {
                Statement remove(m_db, sql);
                remove.bindInt64(1, key);
                remove.step();
            }
            const Tally &tally = m_tallies[ref];
            result.themes -= 1;
            result.categories -= tally.categories;
            result.themeParts -= tally.themeParts;
            result.categoryParts -= tally.categoryParts;
            m_notes.takeOut(ContentSink::Ref(ref), result);
            result.questions -= tally.questions;
            result.keptOffBoard -= tally.keptOffBoard;
            result.mediaAlone -= tally.mediaAlone;
            result.withoutText -= tally.withoutText;
            result.missingMedia -= tally.missingMedia;
            result.leftOut.append({name, *earlier});
        }
        m_tallies.clear();
        m_notes.restart(result);
    }

private:
    // Whether a theme of the source may be left out as a duplicate of one the base held.
    bool mayLeaveOut() const { return m_leaveOutDuplicates && !m_held.isEmpty(); }

public:
    // The themes the base holds before the sources come, by name: those a theme of a source
    // may be a duplicate of.
    void readEarlierThemes() { m_held.read(); }

private:

    // Counts into a BaseWriter::Result or a Tally.
    template <typename Counts>
    static void countOffBoard(const Question &question, Counts &result)
    {
        if (question.enabled)
            return;
        ++result.keptOffBoard;
        if (question.missingMedia) {
            ++result.missingMedia;
            return;
        }
        // A text that only names a medium the base lacks ("(pic: 1.jpg)") counts as the medium.
        if (question.text.trimmed().isEmpty() || question.otherMedia)
            ++(question.image.isEmpty() && question.imageName.isEmpty() && !question.otherMedia ? result.withoutText
                                                                                                : result.mediaAlone);
    }

    static QByteArray batchInsertSql(size_t rows)
    {
        QByteArray sql = "INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES ";
        for (size_t i = 0; i < rows; ++i)
            sql += i == 0 ? "(?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?)";
        return sql;
    }

    qint64 themeKeyFor(const Theme &theme, bool keepKeys, BaseWriter::Result &result)
    {
        if (m_asThemePending) {
            const qint64 key = m_asThemeKey;
            m_asThemePending = false; // the first theme only
            if (exists(m_themeExists, key)) {
                // The theme there moves, with its categories, to a free key.
                Statement name(m_db, "SELECT th_name FROM Themes WHERE th_id = ?");
                name.bindInt64(1, key);
                if (name.step())
                    result.movedThemeName = name.text(0);
                const qint64 free = m_keys.next();
                Statement moveTheme(m_db, "UPDATE Themes SET th_id = ? WHERE th_id = ?");
                moveTheme.bindInt64(1, free);
                moveTheme.bindInt64(2, key);
                moveTheme.step();
                Statement moveCategories(m_db, "UPDATE Categories SET theme_id = ? WHERE theme_id = ?");
                moveCategories.bindInt64(1, free);
                moveCategories.bindInt64(2, key);
                moveCategories.step();
                m_keys.remember(free);
                result.movedTheme = free;
            } else if (const ThemeKeys::Leftovers left = ThemeKeys::leftovers(m_db, key); !left.isEmpty()) {
                // The new theme would own them on the board: neither is moved or mixed
                // behind the host's back.
                throw Error(QCoreApplication::translate("zorvenga", "key %1 is held by %2 that no theme has (a deleted theme left them)%3: "
                                           "remove them with 'zorvenga-base remove FILE %1', or choose another key")
                                .arg(key)
                                .arg(left.text(), key == 1 ? QCoreApplication::translate("zorvenga", ", which New game plays") : QString()));
            }
            return key;
        }
        if (keepKeys && theme.key && !exists(m_themeExists, *theme.key))
            return *theme.key;
        return m_keys.next();
    }

    static bool exists(Statement &statement, qint64 key)
    {
        statement.bindInt64(1, key);
        const bool found = statement.step();
        statement.reset();
        return found;
    }

    // The answer, then each of its notes on a line of its own while the column holds them whole.
    QString answerWithNotes(const Question &question, BaseWriter::Result &result) const
    {
        QString answer = cut(question.answer, m_answerSize, false, result);
        for (const QString &note : question.answerNotes) {
            QString longer = answer.isEmpty() ? note : answer + u'\n' + note;
            if (m_answerSize && NameCut::characters(longer) > *m_answerSize) {
                // Named, so that the host can shorten them or keep them elsewhere.
                result.notesLeftOut += place(question.origin, QString());
                break;
            }
            answer = std::move(longer);
        }
        return answer;
    }

    // Where something of the current source was.
    QString place(const QString &origin, const QString &what) const { return placeIn(m_source, origin, what); }


    static QString cut(const QString &text, std::optional<qsizetype> size, bool ampersandPairs,
                       BaseWriter::Result &result)
    {
        // Fewer UTF-16 units than the size means fewer characters too: the common case is free.
        if (!size || text.size() <= *size)
            return text;
        QString cut = NameCut::toSize(text, *size, ampersandPairs);
        if (cut.size() != text.size())
            ++result.namesCut;
        return cut;
    }

    // A theme's name cut to size (see NameCut::themeName).
    static QString cutThemeName(const Theme &theme, std::optional<qsizetype> size, BaseWriter::Result &result)
    {
        if (!size)
            return theme.name;
        bool cut = false;
        QString name = NameCut::themeName(theme.name, theme.packagePart, *size, cut);
        if (cut)
            ++result.namesCut;
        return name;
    }

    sqlite3 *m_db;
    ThemeKeys::Giver m_keys;
    Statement m_insertTheme;
    Statement m_insertCategory;
    Statement m_insertQuestion;
    Statement m_themeExists;
    Statement m_categoryExists;
    Statement m_questionExists;
    Statement m_isEmpty;
    std::array<Statement, BatchRows> m_insertBatches; // of 1 + index rows, each prepared on first use
    std::vector<Pending> m_pending;
    qint64 m_pendingBytes = 0; // of the pictures queued
    std::vector<QByteArray> m_utf8 = std::vector<QByteArray>(2 * BatchRows); // a text and an answer a row
    QString m_source; // the file being read, for places
    std::optional<qsizetype> m_themeNameSize;
    std::optional<qsizetype> m_categoryNameSize;
    std::optional<qsizetype> m_answerSize;
    qint64 m_asThemeKey = 0;
    bool m_asThemePending = false;
    bool m_keepKeys = false;
    bool m_categoryNamesAsInBase = false;
    // The keys of the current source's themes and categories, by their Refs (in blocks: a
    // source of many grows them without copying them whole).
    std::deque<std::optional<qint64>> m_themeKeys;
    // A category of the source: its key and its theme's Ref, in two words (a source of
    // many thousand categories holds one each).
    struct WrittenCategory
    {
        qint64 baseKey;
        ContentSink::Ref theme : 63;
        bool keyed : 1; // a stand-in for a category the base lacks may have no key
        std::optional<qint64> key() const { return keyed ? std::optional<qint64>(baseKey) : std::nullopt; }
    };
    static_assert(sizeof(WrittenCategory) == 2 * sizeof(qint64));
    std::deque<WrittenCategory> m_categories;
    std::deque<QString> m_themeNames;              // by the themes' Refs, while mayLeaveOut()
    // What each theme of the source wrote, only while mayLeaveOut(): an import of thousands
    // of themes into an empty base holds none.
    std::deque<Tally> m_tallies;
    ThemeNotes m_notes; // the themes of what was cut and of the notes left out
    HeldThemes m_held; // what the base held before the import
    bool m_leaveOutDuplicates = true;
};


BaseWriter::BaseWriter(sqlite3 *db) : m_db(db) {}

QString BaseWriter::boardCategoryName(const QString &name)
{
    return storedFromShown(name);
}

BaseWriter::~BaseWriter()
{
    rollback();
}

void BaseWriter::begin(const Options &options)
{
    rollback();
    m_result = Result();
    // The write lock at once (waiting for another program's, as long as the connection's busy
    // timeout allows), so nothing is read that another writer then changes.
    m_write = std::make_unique<SqliteTransaction>(m_db);
    try {
        m_transaction = std::make_unique<Transaction>(m_db);
        m_transaction->readSizes();
        m_transaction->leaveOutDuplicates(!options.again);
        if (!options.again)
            m_transaction->readEarlierThemes();
        if (options.asTheme)
            m_transaction->giveNextThemeKey(*options.asTheme);
    } catch (...) {
        rollback();
        throw;
    }
}

BaseWriter::Result BaseWriter::commit()
{
    if (!m_transaction)
        throw Error(QCoreApplication::translate("zorvenga", "nothing to commit"));
    m_transaction->flush(m_result);
    m_transaction.reset(); // its statements finalized before the transaction ends
    // Ended either way: rolled back when the COMMIT fails.
    const std::unique_ptr<SqliteTransaction> write = std::move(m_write);
    write->commit();
    return m_result;
}

void BaseWriter::rollback()
{
    m_transaction.reset(); // its statements finalized before the transaction ends
    m_write.reset();
}

void BaseWriter::nameSource(const QString &fileName)
{
    m_transaction->nameSource(fileName);
}

void BaseWriter::beginSource(const SourceInfo &source)
{
    m_transaction->beginSource(source, m_result);
}

ContentSink::Ref BaseWriter::addTheme(const Theme &theme)
{
    return m_transaction->addTheme(theme, m_result);
}

ContentSink::Ref BaseWriter::addCategory(Ref theme, const Category &category)
{
    return m_transaction->addCategory(theme, category, m_result);
}

void BaseWriter::addQuestion(Ref category, const Question &question)
{
    m_transaction->addQuestion(category, question, m_result);
}

void BaseWriter::endSource()
{
    m_transaction->leaveOutDuplicates(m_result);
}

BaseWriter::Result BaseWriter::write(const QList<Package> &packages, const Options &options)
{
    begin(options);
    try {
        for (const Package &package : packages)
            addPackage(package);
        return commit();
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace Content
