/*
 * Walks a theme's categories and, inside that loop, each category's questions, passing every row
 * on as it is read.
 */
#include "quiz/BoardStatements.h"

#include "data/Query.h"

#include <QScopeGuard>

namespace BoardStatements {

void read(Query &categories, Query &questions, qint64 themeId, BoardRows &rows)
{
    // Runs on every way out, a thrown Error included.
    const auto closeQueries = qScopeGuard([&] {
        questions.close();
        categories.close();
    });
    categories.setSql(QString::fromLatin1(CategoriesSql));
    categories.bindInteger(1, themeId);
    categories.open();
    rows.started();

    for (int row = 0; !categories.isEof() && row < MaxRows; ++row) {
        rows.category(row, categories.fieldAsText(QStringLiteral("cat_name")));

        questions.setSql(QString::fromLatin1(QuestionsSql));
        questions.bindInteger(1, categories.fieldAsInteger(QStringLiteral("cat_id")));
        questions.open();
        // A category with eight questions delivers columns 0 to 5 and leaves the last two unread.
        for (int column = 0; !questions.isEof() && column < MaxValues; ++column) {
            rows.question(row, column, questions.fieldAsText(QStringLiteral("q_cost")),
                          questions.fieldAsInteger(QStringLiteral("q_id")));
            questions.next();
        }
        // The same query serves the next category, so its result is closed before the statement
        // and key are set again.
        questions.close();
        categories.next();
    }
}

} // namespace BoardStatements
