/*
 * Turns a theme's board, or one question, into plain values that can be drawn without the
 * database. The board's reader calls back into a small receiver, which gathers the rows as they
 * come, and a copy of the gathered picture is returned.
 */
#include "themes/BoardPicture.h"

#include "data/Connection.h"
#include "data/Query.h"
#include "quiz/BoardStatements.h"
#include "quiz/QuestionRecord.h"

int BoardPicture::valueCount() const
{
    int count = 0;
    for (const Row &row : rows)
        count += int(row.values.size());
    return count;
}

BoardPicture BoardPicture::read(Connection &connection, qint64 key)
{
    class Rows : public BoardRows
    {
    public:
        BoardPicture picture;
        void started() override { picture.rows.clear(); }
        void category(int, const QString &name) override { picture.rows.append(Row{name, {}}); }
        void question(int, int, const QString &cost, qint64 id) override
        {
            // The value joins the row added last, so a category has to be announced before its
            // questions: last() needs a non-empty list.
            picture.rows.last().values.append(Value{cost, id});
        }
    } rows;
    Query categories(&connection, QStringLiteral("ADOQuery1"));
    Query questions(&connection, QStringLiteral("ADOQuery2"));
    BoardStatements::read(categories, questions, key, rows);
    return rows.picture;
}

QuestionPicture QuestionPicture::read(Connection &connection, qint64 id)
{
    Query query(&connection, QStringLiteral("ADOQuery1"));
    const QuestionRecord record(query, id);
    return QuestionPicture{record.heading(), record.text(), record.answer()};
}
