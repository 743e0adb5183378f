#pragma once

#include <QString>
#include <QtGlobal>

class Query;

// One question with its category, as the question window shows it: runs the question
// statement on the query when made and closes the result when destroyed, so a failing step
// leaves no result open. Each column is read when asked for, so whoever fills a window keeps
// what was filled before a missing column fails with Error. A question that no longer exists
// reads as empty text.
class QuestionRecord
{
public:
    // The question statement, as the game runs it.
    static constexpr char Sql[] = "select * from questions, categories where category_id=cat_id and q_id = ?";

    QuestionRecord(Query &query, qint64 questionId);
    ~QuestionRecord();
    QuestionRecord(const QuestionRecord &) = delete;
    QuestionRecord &operator=(const QuestionRecord &) = delete;

    QString text() const;    // q_text
    QString answer() const;  // q_answer
    // cat_name, " - ", q_cost.
    QString heading() const;

private:
    Query &m_query;
};
