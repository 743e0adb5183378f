#pragma once

#include "content/core/ContentSink.h"

#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The rows of a spreadsheet as questions, whatever file holds them (CSV, a workbook's sheet):
// a header row naming the columns theme, category, value, question, answer and optional
// enabled (or тема, категория, стоимость, вопрос, ответ, включен, ...), in any order and case,
// with the optional key columns an export writes (theme key, category key, question key);
// then one question a row, into a sink. Themes and categories are made as CsvRowGrouping
// says, in order of first appearance. The reader of the file says where a refusal is.
namespace Content {

class CsvRowGrouping;

// A refusal of a row: field is its index in the row (from 0), or -1 for the row as a whole.
struct RowFault
{
    qsizetype field;
    QString what;
};

class QuestionRows
{
public:
    explicit QuestionRows(ContentSink &sink);
    ~QuestionRows();
    QuestionRows(const QuestionRows &) = delete;
    QuestionRows &operator=(const QuestionRows &) = delete;

    // Whether the cell names one of the columns (a header's cell, by this rule).
    static bool namesColumn(const QString &cell);
    // The columns in English as an export writes them, in its order: theme, category, value,
    // question, answer, enabled, theme key, category key, question key.
    static QStringList exportNames();

    // The header row. Throws RowFault for a row that names no column, an unknown or doubled
    // column, a missing one. A blank cell is a column without a name, whose fields are ignored.
    void header(const QStringList &fields);
    // Whether the header gives field (from 0) a column, so that its content is read.
    bool readsField(qsizetype field) const;
    // Whether the header has the key columns: this program's own export, which holds what the
    // base stores (names as stored, NULLs), and is kept as it is, beyond the board too.
    bool asStored() const;

    // One row below the header, number its line or row in the file; origin names it for
    // later messages ("line 12"), asked only of a row that gives a question. A blank row is
    // skipped: returns false. Throws RowFault.
    bool row(const QStringList &fields, qsizetype number, const std::function<QString()> &origin);

    // How many questions the rows gave.
    qsizetype questions() const { return m_questions; }

private:
    enum Column {
        ThemeColumn, CategoryColumn, ValueColumn, QuestionColumn, AnswerColumn, EnabledColumn,
        ThemeKeyColumn, CategoryKeyColumn, QuestionKeyColumn, ColumnCount
    };

    ContentSink &m_sink;
    std::array<qsizetype, ColumnCount> m_fieldOf{}; // -1 for a column the header lacks
    qsizetype m_headerSize = 0;
    std::unique_ptr<CsvRowGrouping> m_grouping;
    // By the grouping's index; in blocks, as the grouping's own lists.
    std::deque<ContentSink::Ref> m_themes;
    std::deque<ContentSink::Ref> m_categories;
    qsizetype m_questions = 0;
};

} // namespace Content
