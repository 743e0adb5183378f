#include "content/archive/ArchiveItems.h"

#include <optional>

namespace Content {

namespace {

// A theme's usual number of questions: fewer items than this make a glued one likely.
constexpr qsizetype UsualItems = 5;
constexpr qsizetype LongestNumber = 3;

struct ItemStart
{
    qint64 number = 0;
    bool reserve = false;
    qsizetype textStart = 0; // where the item's text begins in the line
};

// "12. text" or "12) text": a number of up to three digits, a full stop or a bracket, then
// white space or the end ("1.5 литра" is no item); "Запас. text" (or "Запасной:") a
// reserve question.
std::optional<ItemStart> itemStart(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && pos <= LongestNumber && text[pos].isDigit())
        ++pos;
    ItemStart start;
    if (pos > 0 && pos <= LongestNumber) {
        start.number = text.first(pos).toLongLong();
    } else if (pos == 0 && text.startsWith(u"Запас", Qt::CaseInsensitive)) {
        pos = 5;
        while (pos < text.size() && text[pos].isLetter())
            ++pos;
        start.reserve = true;
    } else {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == u'.' || text[pos] == u')' || (start.reserve && text[pos] == u':')))
        ++pos;
    else if (!start.reserve)
        return std::nullopt;
    if (pos < text.size() && !text[pos].isSpace())
        return std::nullopt;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    start.textStart = pos;
    return start;
}

// Where " N. " (or " N) ") begins in text, N being the given number; -1 for nowhere.
qsizetype gluedNumber(const QString &text, qint64 number)
{
    const QString digits = QString::number(number);
    for (qsizetype at = text.indexOf(digits, 1); at > 0; at = text.indexOf(digits, at + 1)) {
        const qsizetype after = at + digits.size();
        if (!text[at - 1].isSpace() || after + 1 >= text.size())
            continue;
        if ((text[after] == u'.' || text[after] == u')') && text[after + 1].isSpace())
            return at;
    }
    return -1;
}

} // namespace

ArchiveItems::ArchiveItems(const ArchiveField &field)
{
    bool itemsIndented = false;
    for (const ArchiveLine &line : field.lines) {
        const std::optional<ItemStart> start = itemStart(line.text);
        bool starts = false;
        if (start && start->reserve) {
            starts = line.newParagraph && !m_items.isEmpty();
        } else if (start) {
            const qint64 expected = m_items.isEmpty() ? -1 : m_items.last().number + m_step;
            // Indented numbered lines are items; an unindented one only where its number is
            // the next one due (a wrapped line may well start with "1945."), and only among
            // items written unindented.
            starts = line.indented
                     || (m_items.isEmpty() ? (start->number == 1 || start->number == 10)
                                           : (start->number == expected && !itemsIndented));
        }
        if (starts) {
            if (m_items.isEmpty()) {
                itemsIndented = line.indented;
                m_step = start->number == 10 ? 10 : 1;
            }
            m_items.append(ArchiveItem{line.text.sliced(start->textStart).toString(),
                                       start->reserve ? 0 : start->number, start->reserve, line.number});
            continue;
        }
        QString &text = m_items.isEmpty() ? m_head : m_items.last().text;
        if (!text.isEmpty())
            text += m_items.isEmpty() || !line.newParagraph ? u' ' : u'\n';
        text += line.text;
    }
    m_head = m_head.trimmed();
    if (m_step == 10) {
        // "10." to "50." only when every item keeps to it; else they are counted in ones.
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (!m_items[i].reserve && m_items[i].number != 10 * (i + 1))
                m_step = 1;
    }
    splitGluedItems();
}

void ArchiveItems::splitGluedItems()
{
    // "   2. Вопрос. 3. Вопрос" on one line: item 3 is glued onto item 2 when it is missing
    // where it is due, either before a later item or at the end of a short list.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].reserve)
            continue;
        const qint64 due = m_items[i].number + m_step;
        const bool missing = i + 1 < m_items.size() ? m_items[i + 1].number != due && !m_items[i + 1].reserve
                                                    : m_items.size() < UsualItems;
        if (!missing)
            continue;
        const qsizetype at = gluedNumber(m_items[i].text, due);
        if (at < 0)
            continue;
        ArchiveItem glued;
        glued.number = due;
        glued.line = m_items[i].line;
        const qsizetype textStart = at + QString::number(due).size() + 1;
        glued.text = m_items[i].text.sliced(textStart).trimmed();
        m_items[i].text.truncate(at);
        m_items[i].text = m_items[i].text.trimmed();
        m_items.insert(i + 1, glued);
    }
}

qsizetype ArchiveItems::positionOf(const ArchiveItem &item) const
{
    if (item.reserve || item.number <= 0 || item.number % m_step != 0)
        return -1;
    return qsizetype(item.number / m_step) - 1;
}

} // namespace Content
