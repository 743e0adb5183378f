#include "content/xlsx/MergedCells.h"

#include "content/workbook/SheetTable.h"
#include "content/workbook/WorkbookArchive.h"
#include "content/workbook/XmlScanner.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <optional>

namespace Content {

namespace {

// Whether the part's bytes name a merge at all: most sheets merge nothing, and searching the
// bytes costs a fraction of reading the XML.
bool namesMerges(const WorkbookArchive &archive, const QString &name)
{
    const std::unique_ptr<WorkbookArchive::Part> part = archive.open(name);
    constexpr QByteArrayView word = "mergeCell";
    constexpr qsizetype Chunk = 256 * 1024;
    QByteArray buffer(Chunk + word.size(), Qt::Uninitialized);
    qsizetype kept = 0;
    while (true) {
        const qint64 n = part->read(buffer.data() + kept, Chunk);
        if (n < 0)
            throw archive.failure(name, part->failure().isEmpty() ? part->errorString() : part->failure());
        if (n == 0)
            return false;
        const QByteArrayView bytes(buffer.constData(), kept + n);
        if (bytes.contains(word))
            return true;
        // The end of this read may hold the start of the word.
        kept = std::min<qsizetype>(word.size() - 1, bytes.size());
        std::memmove(buffer.data(), buffer.constData() + bytes.size() - kept, size_t(kept));
    }
}

// A cell's place ("B12"): its column from 0 and its row from 1; none when it is no such place.
std::optional<std::pair<qsizetype, qint64>> placeOf(QByteArrayView reference)
{
    qsizetype column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && ((reference[i] >= 'A' && reference[i] <= 'Z') || reference[i] == '$'); ++i) {
        if (reference[i] == '$')
            continue;
        column = column * 26 + (reference[i] - 'A' + 1);
        if (column > SheetTable::MaxColumns)
            return std::nullopt;
    }
    if (column == 0)
        return std::nullopt;
    QByteArrayView digits = reference.sliced(i);
    if (digits.startsWith('$'))
        digits = digits.sliced(1);
    bool ok = false;
    const qint64 row = digits.toLongLong(&ok);
    if (!ok || row < 1 || row > SheetTable::MaxRows || digits.startsWith('+') || digits.startsWith('-'))
        return std::nullopt;
    return std::pair{column - 1, row};
}

} // namespace

MergedCells MergedCells::of(const WorkbookArchive &archive, const QString &part)
{
    MergedCells merged;
    if (!namesMerges(archive, part))
        return merged;
    XmlScanner xml(archive, part);
    while (xml.nextStartWithin(0)) {
        if (xml.name() == "sheetData") {
            xml.skip();
            continue;
        }
        if (xml.name() != "mergeCell")
            continue;
        const QByteArrayView ref = xml.attribute("ref").trimmed();
        const qsizetype colon = ref.indexOf(':');
        const auto first = placeOf(colon < 0 ? ref : ref.first(colon));
        const auto last = colon < 0 ? first : placeOf(ref.sliced(colon + 1));
        if (!first || !last)
            throw xml.failure(QCoreApplication::translate("zorvenga", "the merged range \"%1\" is no range of cells")
                                  .arg(QString::fromUtf8(ref.data(), ref.size())));
        if (merged.m_ranges.size() >= size_t(MaxRanges))
            throw xml.failure(QCoreApplication::translate("zorvenga", "the sheet merges more than %1 ranges").arg(MaxRanges));
        Range range{std::min(first->second, last->second), std::max(first->second, last->second),
                    std::min(first->first, last->first), std::max(first->first, last->first), SheetCell{}};
        if (range.top != range.bottom || range.left != range.right) // one cell merged with itself is no merge
            merged.m_ranges.push_back(range);
    }
    std::stable_sort(merged.m_ranges.begin(), merged.m_ranges.end(),
                     [](const Range &a, const Range &b) { return a.top < b.top; });
    return merged;
}

bool MergedCells::beginRow(qint64 row)
{
    m_row = row;
    bool changed = false;
    const auto ended = std::remove_if(m_active.begin(), m_active.end(), [&](size_t i) { return m_ranges[i].bottom < row; });
    if (ended != m_active.end()) {
        // The ranges this row is past are done with: their values go.
        for (auto it = ended; it != m_active.end(); ++it)
            m_ranges[*it].value = SheetCell{};
        m_active.erase(ended, m_active.end());
    }
    while (m_next < m_ranges.size() && m_ranges[m_next].top <= row) {
        if (m_ranges[m_next].bottom >= row)
            m_active.push_back(m_next);
        ++m_next;
        changed = true;
    }
    if (changed)
        std::sort(m_active.begin(), m_active.end(), [&](size_t a, size_t b) { return m_ranges[a].left < m_ranges[b].left; });
    // Ranges side by side never cover more than a row's columns; more means they overlap,
    // which no spreadsheet writes, and which would have each cell filled again and again.
    qsizetype covered = 0;
    for (const size_t i : m_active)
        covered += m_ranges[i].right - m_ranges[i].left + 1;
    return covered <= SheetTable::MaxColumns;
}

qsizetype MergedCells::activeAt(qsizetype column) const
{
    // The last range that starts at or left of column.
    const auto after = std::upper_bound(m_active.begin(), m_active.end(), column,
                                        [&](qsizetype c, size_t i) { return c < m_ranges[i].left; });
    if (after == m_active.begin())
        return -1;
    const size_t i = *(after - 1);
    return column <= m_ranges[i].right ? qsizetype(i) : -1;
}

bool MergedCells::covers(qsizetype column) const
{
    const qsizetype i = activeAt(column);
    return i >= 0 && !(m_ranges[size_t(i)].top == m_row && m_ranges[size_t(i)].left == column);
}

void MergedCells::noteCell(qsizetype column, const SheetCell &cell)
{
    const qsizetype i = activeAt(column);
    if (i >= 0 && m_ranges[size_t(i)].top == m_row && m_ranges[size_t(i)].left == column)
        m_ranges[size_t(i)].value = cell;
}

void MergedCells::fill(SheetRows &table) const
{
    for (const size_t i : m_active) {
        const Range &range = m_ranges[i];
        if (range.value.isEmpty())
            continue;
        for (qsizetype column = range.left; column <= range.right; ++column)
            if (!(range.top == m_row && range.left == column))
                table.cell(column, range.value);
    }
}

} // namespace Content
