#include "content/workbook/WorkbookWriter.h"

#include "content/csv/QuestionRows.h"

#include <algorithm>

namespace Content {

const std::array<QString, WorkbookWriter::ColumnCount> &WorkbookWriter::headerNames()
{
    static const std::array<QString, ColumnCount> names = [] {
        const QStringList english = QuestionRows::exportNames();
        std::array<QString, ColumnCount> all;
        std::copy_n(english.cbegin(), ColumnCount, all.begin());
        return all;
    }();
    return names;
}

bool WorkbookWriter::fitsNumber(qint64 value)
{
    constexpr qint64 Exact = qint64(1) << 53;
    return value >= -Exact && value <= Exact;
}

WorkbookWriter::WorkbookWriter()
{
    m_widths.fill(MinWidth);
}

ContentSink::Ref WorkbookWriter::addTheme(const Theme &theme)
{
    m_themes.emplace_back(theme.name, theme.key);
    return Ref(m_themes.size() - 1);
}

ContentSink::Ref WorkbookWriter::addCategory(Ref theme, const Category &category)
{
    m_categories.push_back(CategoryRow{theme, category.name, category.key});
    return Ref(m_categories.size() - 1);
}

void WorkbookWriter::ensureHeader()
{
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
    const auto &[themeName, themeKey] = m_themes.at(size_t(owner.theme));
    auto whole = [](std::optional<qint64> value) {
        Cell cell;
        if (value && fitsNumber(*value))
            cell.number = value;
        else if (value)
            cell.text = QString::number(*value);
        return cell;
    };
    Row row;
    auto &cells = row.cells;
    cells[0].text = themeName;
    cells[1].text = owner.name;
    cells[2] = whole(question.cost);
    cells[3].text = question.text;
    cells[4].text = question.answer;
    cells[5].number = question.enabled ? 1 : 0;
    cells[6] = whole(themeKey);
    cells[7] = whole(owner.key);
    cells[8] = whole(question.key);
    row.origin = question.origin;
    put(row, false);
}

void WorkbookWriter::put(const Row &row, bool header)
{
    measure(row);
    writeRow(row, header);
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
            if (++line + 1 > width)
                width = int(std::min<qsizetype>(line + 1, MaxWidth));
            if (width >= MaxWidth)
                break;
        }
    }
}

} // namespace Content
