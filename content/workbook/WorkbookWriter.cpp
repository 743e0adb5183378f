/*
 * Turns themes, categories and questions into rows, one for each question, and hands them to
 * writeRow() while tracking how wide each column must be. addTheme() and addCategory() write
 * nothing: they keep the names and keys that question rows repeat, and return a position as the
 * Ref. addQuestion() follows those Refs from category to theme, so both must have been added
 * before it.
 */
#include "content/workbook/WorkbookWriter.h"

#include "content/core/EnabledCell.h"
#include "content/csv/QuestionRows.h"

#include <algorithm>

namespace Content {

const std::array<QString, WorkbookWriter::ColumnCount> &WorkbookWriter::headerNames()
{
    static const std::array<QString, ColumnCount> names = [] {
        const QStringList english = QuestionRows::exportNames();
        std::array<QString, ColumnCount> all;
        // Copies without checking the list's length: exportNames() must give at least ColumnCount
        // names.
        std::copy_n(english.cbegin(), ColumnCount, all.begin());
        return all;
    }();
    return names;
}

bool WorkbookWriter::fitsNumber(qint64 value)
{
    // A double, as spreadsheets keep numbers, holds every whole number up to 2^53 =
    // 9007199254740992; one more would already be rounded back to it.
    constexpr qint64 Exact = qint64(1) << 53;
    return value >= -Exact && value <= Exact;
}

WorkbookWriter::WorkbookWriter()
{
    m_widths.fill(MinWidth);
}

ContentSink::Ref WorkbookWriter::addTheme(const Theme &theme)
{
    m_themes.push_back(ThemeRow{theme.name, theme.key, theme.nullName()});
    return Ref(m_themes.size() - 1);
}

ContentSink::Ref WorkbookWriter::addCategory(Ref theme, const Category &category)
{
    // The name as the base stores it, as a CSV export writes it: read back so with the keys.
    m_categories.push_back(CategoryRow{theme, storedCategoryName(category, false), category.key, category.nullName()});
    return Ref(m_categories.size() - 1);
}

void WorkbookWriter::ensureHeader()
{
    // m_rows counts the header too, so only the first question finds it 0.
    if (m_rows > 0)
        return;
    Row header;
    for (int i = 0; i < ColumnCount; ++i)
        header.cells[size_t(i)].text = headerNames()[size_t(i)];
    put(header, true);
}

void WorkbookWriter::addQuestion(Ref category, const Question &question)
{
    ensureHeader();
    const CategoryRow &owner = m_categories.at(size_t(category));
    const ThemeRow &theme = m_themes.at(size_t(owner.theme));
    // Three outcomes: 120 becomes a number, 9007199254740993 becomes text so that no digit is
    // lost, and no value becomes an absent cell, not a 0.
    auto whole = [](std::optional<qint64> value) {
        Cell cell;
        if (value && fitsNumber(*value))
            cell.number = value;
        else if (value)
            cell.text = QString::number(*value);
        else
            cell.absent = true;
        return cell;
    };
    Row row;
    auto text = [](const QString &value, bool isNull) {
        Cell cell;
        cell.text = value;
        // Keeps a null text apart from an empty one, which has no characters either.
        cell.absent = isNull;
        return cell;
    };
    auto &cells = row.cells;
    // The positions are those of headerNames(), so a change of column order has to be made in
    // both.
    cells[0] = text(theme.name, theme.isNull);
    cells[1] = text(owner.name, owner.isNull);
    cells[2] = whole(question.cost);
    cells[3] = text(question.text, question.nullText());
    cells[4] = text(question.answer, question.nullAnswer());
    // Asks whether there is a value, not which one: a flag of 0 is still written as a number.
    if (const Flag flag = question.flag())
        cells[5] = whole(*flag);
    else
        cells[5].text = enabledCellText(flag); // NULL, as the CSV export says it
    cells[6] = whole(theme.key);
    cells[7] = whole(owner.key);
    cells[8] = whole(question.key);
    row.origin = question.origin;
    put(row, false);
}

void WorkbookWriter::put(const Row &row, bool header)
{
    measure(row);
    writeRow(row, header);
    // Counted after writing, so during writeRow() m_rows is the number of rows before this one.
    ++m_rows;
}

void WorkbookWriter::measure(const Row &row)
{
    for (int i = 0; i < ColumnCount; ++i) {
        int &width = m_widths[size_t(i)];
        if (width >= MaxWidth)
            continue;
        const Cell &cell = row.cells[size_t(i)];
        if (cell.number) {
            width = std::max(width, int(QString::number(*cell.number).size()) + 1);
            continue;
        }
        // The longest line, counted only as far as the widest column goes.
        qsizetype line = 0;
        for (const QChar c : cell.text) {
            if (c == u'\n' || c == u'\r') {
                line = 0;
                continue;
            }
            // The 1 added is a margin: "abc", a line break and "abcdef" need 6 + 1 = 7. A CR LF
            // pair just restarts the count twice.
            if (++line + 1 > width)
                width = int(std::min<qsizetype>(line + 1, MaxWidth));
            if (width >= MaxWidth)
                break;
        }
    }
}

} // namespace Content
