#pragma once

#include "content/core/ContentSink.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <sqlite3.h>

class SqliteTransaction;

// Adds content to an open base of the game as new themes, categories and questions, all in
// one transaction: on any failure it is rolled back and the file is as it was. It is the
// sink the readers of an import write into as they read: begin(), the sources, commit().
namespace Content {

class BaseWriter : public ContentSink
{
public:
    struct Options
    {
        // The key the first theme written gets; a theme already holding it moves to a free
        // key together with its categories.
        std::optional<qint64> asTheme;
        // Write a theme also when the base already holds one of the same name and content
        // (left out otherwise, and named in the result).
        bool again = false;
    };

    struct Result
    {
        qsizetype themes = 0;
        qsizetype categories = 0;
        qsizetype questions = 0;
        qsizetype keptOffBoard = 0; // written with q_en 0; of these:
        qsizetype mediaAlone = 0;   // no text, but a picture, a sound or a video
        qsizetype withoutText = 0;  // no text and nothing else (the rest were turned off in the source)
        qsizetype missingMedia = 0; // a text that names a picture or a sound the source lacks
        // Themes and categories written to continue what one board could not show.
        qsizetype themeParts = 0;
        qsizetype categoryParts = 0;
        qsizetype namesCut = 0;     // names and answers cut to their column's size
        QStringList cutPlaces;      // where each was, with what ("q.csv:12: the answer")
        // The questions whose accepted answers or comment did not fit the answer's column and
        // were left out, where each was ("q.siq: round 1 "R", theme "T", question 3").
        QStringList notesLeftOut;
        std::optional<qint64> movedTheme; // the new key of the theme moved off asTheme
        QString movedThemeName;
        // The themes left out as already in the base: the name, and the key of the theme
        // that has them.
        QList<std::pair<QString, qint64>> leftOut;
    };

    explicit BaseWriter(sqlite3 *db);
    // Rolls back what was begun and not committed.
    ~BaseWriter() override;

    // Begins the transaction; the sources then come through the sink's calls. Into a base
    // that is empty when a source begins, the source's own keys are kept; otherwise themes
    // get the next free keys and categories and questions keys of the database's choosing.
    // Every call throws Error; the caller then lets the writer go (or calls rollback()).
    void begin(const Options &options);
    // Writes what is still queued and commits; returns what was written.
    Result commit();
    void rollback();
    // What was written so far.
    const Result &result() const { return m_result; }

    // The file the next sources come from, named in the places of what was cut.
    void nameSource(const QString &fileName);
    void beginSource(const SourceInfo &source) override;
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override;

    // begin(), the packages in order, commit(); rolled back on an error, which is rethrown.
    Result write(const QList<Package> &packages, const Options &options);

    // "&" doubled, as the board shows "&&" as one "&".
    static QString boardCategoryName(const QString &name);
    // Cut to size characters, never between the halves of a pair ("&&" or a surrogate pair).
    static QString cutToSize(const QString &text, qsizetype size, bool keepAmpersandPairs);

private:
    class Transaction;

    sqlite3 *m_db;
    std::unique_ptr<SqliteTransaction> m_write;
    std::unique_ptr<Transaction> m_transaction;
    Result m_result;
};

} // namespace Content
