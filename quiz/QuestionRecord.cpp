/*
 * Keeps one question's joined row open while the object lives and reads its columns on request.
 */
#include "quiz/QuestionRecord.h"

#include "data/Query.h"

// The query is borrowed: it must outlive the record, and running another statement on it meanwhile
// would change what the readers return.
QuestionRecord::QuestionRecord(Query &query, qint64 questionId) : m_query(query)
{
    m_query.setSql(QString::fromLatin1(Sql));
    m_query.bindInteger(1, questionId);
    m_query.open();
}

QuestionRecord::~QuestionRecord()
{
    m_query.close();
}

QString QuestionRecord::text() const
{
    return m_query.fieldAsText(QStringLiteral("q_text"));
}

QString QuestionRecord::answer() const
{
    return m_query.fieldAsText(QStringLiteral("q_answer"));
}

QString QuestionRecord::heading() const
{
    return m_query.fieldAsText(QStringLiteral("cat_name")) + QStringLiteral(" - ")
        + m_query.fieldAsText(QStringLiteral("q_cost"));
}
