#pragma once

#include <QString>
#include <QtGlobal>

class Query;

// What the two board statements deliver, row by row as they are walked, so that whoever
// builds the board keeps what was delivered before a step that fails.
class BoardRows
{
public:
    virtual ~BoardRows() = default;

    // The category statement has run; nothing has been delivered yet.
    virtual void started() = 0;
    virtual void category(int row, const QString &name) = 0;
    // cost is q_cost as text (as the board shows it); id is q_id.
    virtual void question(int row, int column, const QString &cost, qint64 id) = 0;
};

// The board of a theme as the game reads it: the theme's categories on one query (at most
// MaxRows of them, in the order the database gives) and, for each, its enabled questions
// on the other (at most MaxValues). Both queries are closed afterwards, also when a step
// fails with Error, so that no result is left open to keep other programs from writing.
namespace BoardStatements {

constexpr int MaxRows = 7;
constexpr int MaxValues = 6;

// The two statements as the game runs them; the tool's check and its readers of a base run
// these too, so that they see the rows the board shows, in its order.
inline constexpr char CategoriesSql[] = "select * from categories where theme_id = ?";
inline constexpr char QuestionsSql[] = "select * from questions where category_id = ? and q_en=1";
// The question statement without "and q_en=1": the same rows in the same order, with the
// disabled ones among them.
inline constexpr char AllQuestionsSql[] = "select * from questions where category_id = ?";

void read(Query &categories, Query &questions, qint64 themeId, BoardRows &rows);

} // namespace BoardStatements
