#pragma once

#include "content/core/Format.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// What the workbook writers (.xlsx, .ods) share: content as the rows of a CSV export (the
// same columns: theme, category, value, question, answer, enabled, theme key, category key,
// question key; a header row, then one question a row), each row handed to the format as
// it comes, with what the base stores as a CSV export writes it (a category's stored name,
// NULLs, a q_en of neither 1 nor 0), and the width of each column measured on the way (its longest line, within
// bounds), for the format to write before the rows once they are done.
namespace Content {

class WorkbookWriter : public FileSink
{
public:
    static constexpr int ColumnCount = 9;
    // Columns are sized to their text, within these (in characters).
    static constexpr int MinWidth = 6;
    static constexpr int MaxWidth = 60;

    // A cell of a row: text, or a whole number (a value, the enabled flag, a key); none at
    // all for what the base stores as NULL (an empty text is a cell of no text, as a CSV
    // export writes "" for it and nothing for a NULL).
    struct Cell
    {
        QString text;
        std::optional<qint64> number;
        bool absent = false;
        bool isText() const { return !number; }
    };
    struct Row
    {
        std::array<Cell, ColumnCount> cells;
        QString origin; // the question's, for messages
    };

    void beginSource(const SourceInfo &) override {}
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override {}

    // The header's names, as a CSV export writes them.
    static const std::array<QString, ColumnCount> &headerNames();
    // Whether the column holds texts (theme, category, question, answer), formatted as text.
    static bool isTextColumn(int column) { return column == 0 || column == 1 || column == 3 || column == 4; }
    // Whether a whole number is written as a number: a spreadsheet holds one exactly only
    // within 2^53; past it, it is written as text.
    static bool fitsNumber(qint64 value);

protected:
    WorkbookWriter();
    // The header first, then each question's row.
    virtual void writeRow(const Row &row, bool header) = 0;
    // The widths so far, in characters.
    const std::array<int, ColumnCount> &widths() const { return m_widths; }
    qint64 rowsWritten() const { return m_rows; }
    // Writes the header row when nothing was written yet (an export of no question).
    void ensureHeader();

private:
    void measure(const Row &row);
    void put(const Row &row, bool header);

    struct ThemeRow
    {
        QString name;
        std::optional<qint64> key;
        bool isNull;
    };
    std::vector<ThemeRow> m_themes;
    struct CategoryRow
    {
        Ref theme;
        QString name;
        std::optional<qint64> key;
        bool isNull;
    };
    std::vector<CategoryRow> m_categories;
    std::array<int, ColumnCount> m_widths{};
    qint64 m_rows = 0;
};

} // namespace Content
