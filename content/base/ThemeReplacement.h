#pragma once

#include "content/core/ContentSink.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <sqlite3.h>

// Imported content in the place of one theme of a base: the theme keeps its key (and its
// name, unless the source names it), and its categories and questions become those of the
// source. A question the source names by the key of one of the theme's questions (a keyed
// CSV file exported from it) is updated in place: its picture and every column the source
// lacks are kept, and it keeps its key. A category named by one of the theme's category keys
// is kept likewise. What comes without such a key is added; the theme's questions and
// categories that nothing named are removed.
//
// Fed as a source is read (a theme, its categories, their questions), inside the caller's
// transaction; finish() removes what was not named. The sources must make one theme:
// finish() refuses more, naming their count.
namespace Content {

class ThemeReplacement : public ContentSink
{
public:
    struct Result
    {
        qsizetype themes = 0;           // themes the sources made
        QString name;                   // the theme's name afterwards
        bool renamed = false;
        qsizetype changed = 0;          // questions updated in place that differed
        qsizetype added = 0;
        qsizetype removed = 0;
        qsizetype unchanged = 0;        // named by key, nothing to change
        qsizetype categoriesAdded = 0;
        qsizetype categoriesRemoved = 0;
        qsizetype categoriesRenamed = 0; // kept under their keys with another name
        // The questions removed that held a picture: q_id and text, by key.
        QList<std::pair<qint64, QString>> picturesRemoved;
        qsizetype keptOffBoard = 0;     // questions written or kept with q_en 0
        qsizetype namesCut = 0;
        QStringList cutPlaces;          // where each was, with what ("q.csv:12: the answer")
    };

    // Reads what theme key holds now, inside the caller's write transaction; throws Error
    // "no theme N" when neither a theme nor a category has that key.
    ThemeReplacement(sqlite3 *db, qint64 key);
    ~ThemeReplacement() override;
    ThemeReplacement(const ThemeReplacement &) = delete;
    ThemeReplacement &operator=(const ThemeReplacement &) = delete;

    // Where the next source comes from, for messages ("q.csv"), and whether its keys name
    // rows of this base (a CSV file's key columns, as export writes them) or are to be
    // ignored (an Access base's own keys).
    void setSource(const QString &fileName, bool keysOfThisBase);
    // Whether finish() may remove questions that hold a picture (no row named them): without
    // it, it refuses, naming them.
    void setDropPictures(bool drop);

    // "question 3 "Самая высокая?", question 7 "…"", the first most of them and how many more
    // (all for a negative most).
    static QString namedQuestions(const QList<std::pair<qint64, QString>> &questions, qsizetype most);

    void beginSource(const SourceInfo &source) override;
    // Only the first theme is written; the others are counted for finish()'s refusal.
    Ref addTheme(const Theme &theme) override;
    // The Ref of a category is the cat_id it is written under.
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override {}

    // Removes the theme's questions and categories that nothing named; throws Error when the
    // sources made more than one theme, or none, and when a question to be removed holds a
    // picture and setDropPictures was not given.
    Result finish();

    // The whole of each source, fed in order, in one write transaction.
    struct Source
    {
        QString fileName;
        const Package *package = nullptr;
        bool keysOfThisBase = false;
    };
    static Result replace(sqlite3 *db, qint64 key, const QList<Source> &sources, bool dropPictures = false);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Content
