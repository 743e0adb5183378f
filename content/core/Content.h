#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Quiz content on its way into or out of a base: themes holding categories holding
// questions, as the game plays them. Readers of the content formats produce it, writers
// consume it. Keys are kept only where a source has them (an Access base); texts are as the
// host wrote them (a category's "&" is a plain "&" here: the base's "&&" is the base's own).
namespace Content {

struct Question
{
    std::optional<qint64> key;  // q_id, where the source has one
    std::optional<qint64> cost; // the value on the board; none when the source gives none
    QString text;
    QString answer;
    QByteArray image;           // the picture's file bytes, empty for none
    QString imageName;          // its file name in a package, when it came from one
    bool enabled = true;        // whether the board offers it
    bool otherMedia = false;    // the source gave it a sound, a video or other content the game does not show
    QString origin;             // where it came from, for messages ("line 12", "round 1, theme 'X', question 3")
    // Lines that follow the answer in the base (accepted answers, a comment), each whole and
    // only as far as the answer's column holds them.
    QStringList answerNotes;
};

struct Category
{
    std::optional<qint64> key;  // cat_id
    QString name;
    QList<Question> questions;
    // False for a stand-in that only holds questions whose category the source lacks: no
    // row is written for it, its questions keep pointing at its key.
    bool hasRow = true;
};

struct Theme
{
    std::optional<qint64> key;  // th_id
    QString name;
    QList<Category> categories;
    // False for a stand-in that only holds categories whose theme the source lacks.
    bool hasRow = true;
    // The length of the package's part at the start of name ("package: round"), which a
    // name too long for its column loses first.
    qsizetype packagePart = 0;
};

struct Package
{
    QString name;
    QList<Theme> themes;
    // True when category names are already as a base holds them ("&&" for a shown "&"), as
    // in an Access base of the game's tables: they are then written as they are.
    bool categoryNamesAsInBase = false;
    // False where the keys only tell the source's themes, categories and questions apart (a
    // spreadsheet's key columns, from another base): they are then never written as keys.
    bool keysKeptIntoEmptyBase = true;
    // What the reader took otherwise than written ("source:line: what"), one line each for
    // the user.
    QStringList notes;

    qsizetype questionCount() const;
    // Questions the board will not offer (enabled false).
    qsizetype disabledCount() const;
};

} // namespace Content
