/*
 * Cuts the archive's text into tours and question blocks in three layers: nextLine takes a line,
 * readField gathers lines into one field, and next groups fields into a token. Two lookaheads
 * carry over between calls: m_nextKeyword, the line that ended the last field, and m_pending, the
 * field that ended the last group. Labels and lines are views into the caller's text, not copies.
 * A caller repeats next until End and reads tour() or block() in between, since later tokens
 * overwrite them.
 */
#include "content/archive/ArchiveParser.h"

#include "data/Error.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <QCoreApplication>

namespace Content {

namespace {

using namespace std::string_view_literals;

struct KeywordName
{
    std::u16string_view word;
    ArchiveKeyword keyword;
    bool takesLabel; // "Вопрос 3:", "Тур 2:"
};

// The array size must equal the number of entries: a larger one would add empty words, and
// keywordLine reads the first character of each. Singular and plural can stand in either order,
// because a match must end at a non-letter.
constexpr std::array<KeywordName, 26> KeywordNames{{
    {u"Чемпионат"sv, ArchiveKeyword::Title, false}, {u"Пакет"sv, ArchiveKeyword::Title, false},
    {u"URL"sv, ArchiveKeyword::Url, false}, {u"Ссылка"sv, ArchiveKeyword::Url, false},
    {u"Дата"sv, ArchiveKeyword::Date, false},
    {u"Вид"sv, ArchiveKeyword::Type, false}, {u"Тип"sv, ArchiveKeyword::Type, false},
    {u"Редактор"sv, ArchiveKeyword::Editor, false}, {u"Редакторы"sv, ArchiveKeyword::Editor, false},
    {u"Инфо"sv, ArchiveKeyword::Info, false},
    {u"Автор"sv, ArchiveKeyword::Author, false}, {u"Авторы"sv, ArchiveKeyword::Author, false},
    {u"Источник"sv, ArchiveKeyword::Source, false}, {u"Источники"sv, ArchiveKeyword::Source, false},
    {u"Копирайт"sv, ArchiveKeyword::Copyright, false},
    {u"Обработан"sv, ArchiveKeyword::Processed, false},
    {u"Рейтинг"sv, ArchiveKeyword::Rating, false},
    {u"Мета"sv, ArchiveKeyword::Meta, false},
    {u"Тур"sv, ArchiveKeyword::Tour, true},
    {u"Вопрос"sv, ArchiveKeyword::Question, true},
    {u"Ответ"sv, ArchiveKeyword::Answer, false},
    {u"Зачет"sv, ArchiveKeyword::Accepted, false}, {u"Зачёт"sv, ArchiveKeyword::Accepted, false},
    {u"Комментарий"sv, ArchiveKeyword::Comment, false}, {u"Комментарии"sv, ArchiveKeyword::Comment, false},
    {u"Тема"sv, ArchiveKeyword::Theme, false},
}};

constexpr qsizetype LongestLabel = 12;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// True for the two keywords that close the group next is collecting; a field of another keyword
// joins the file's header, the tour or the question being read.
bool endsAField(ArchiveKeyword keyword)
{
    return keyword == ArchiveKeyword::Tour || keyword == ArchiveKeyword::Question;
}

// A title on one line: its paragraphs joined with spaces.
QString oneLine(const ArchiveField &field)
{
    QString text = field.text();
    text.replace(u'\n', u' ');
    return text.trimmed();
}

} // namespace

QString ArchiveField::text() const
{
    QString out;
    // The first line's own paragraph flag adds nothing. Lines "А", "Б" (continued) and "В" (new
    // paragraph) give "А Б", a line break, then "В".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += lines[i].newParagraph ? u'\n' : u' ';
        out += lines[i].text;
    }
    return out;
}

// The pointer leads into this block's own list, so it must not outlive the block or a change to
// its fields; null means the question lacks the field.
const ArchiveField *ArchiveBlock::field(ArchiveKeyword keyword) const
{
    for (const ArchiveField &f : fields)
        if (f.keyword == keyword)
            return &f;
    return nullptr;
}

ArchiveParser::ArchiveParser(QStringView text, QString sourceName)
    : m_text(text), m_sourceName(std::move(sourceName))
{
}

std::optional<ArchiveParser::KeywordLine> ArchiveParser::keywordLine(QStringView line)
{
    // Most lines are text: only one whose first letter starts a keyword is looked at further.
    if (line.isEmpty())
        return std::nullopt;
    const char16_t first = line[0].unicode();
    const KeywordName *found = nullptr;
    for (const KeywordName &name : KeywordNames) {
        // Being longer than the word guarantees that line[word.size()] below exists; a bare
        // "Ответ" is therefore text.
        if (name.word[0] != first || line.size() <= qsizetype(name.word.size()))
            continue;
        const QStringView word(name.word.data(), qsizetype(name.word.size()));
        // The whole word: "Вопросы:" is none, "Вопрос1:" is "Вопрос" numbered.
        if (line.startsWith(word) && !line[word.size()].isLetter()) {
            found = &name;
            break;
        }
    }
    if (!found)
        return std::nullopt;
    qsizetype pos = qsizetype(found->word.size());
    QStringView label;
    if (found->takesLabel) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        const qsizetype start = pos;
        while (pos < line.size() && line[pos].isLetterOrNumber())
            ++pos;
        // Keeps prose from passing as a numbered keyword: in "Вопрос государственный:" the
        // would-be label has 15 characters, so the line is text, while "Вопрос 3:" gives the label
        // "3".
        if (pos - start > LongestLabel)
            return std::nullopt;
        label = line.sliced(start, pos - start);
    }
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos >= line.size())
        return std::nullopt;
    // pos is still inside the line, so pos + 1 is at most its size and "Ответ:" gives an empty
    // rest.
    const QStringView rest = line.sliced(pos + 1).trimmed();
    if (line[pos] == u':')
        return KeywordLine{found->keyword, label, rest};
    // "Ответ." stands alone on its line: "Ответ. Вот он" is a sentence.
    if (line[pos] == u'.' && rest.isEmpty())
        return KeywordLine{found->keyword, label, rest};
    return std::nullopt;
}

bool ArchiveParser::nextLine(QStringView &line)
{
    // m_pos ends one past the size when the last line has no line end, hence >=. A final line end
    // does not produce an extra empty line.
    if (m_pos >= m_text.size())
        return false;
    qsizetype end = m_text.indexOf(u'\n', m_pos);
    if (end < 0)
        end = m_text.size();
    ++m_lineNumber;
    // Measured before trimming, so trailing blanks count too; the line number is already raised,
    // so the message names this line.
    if (end - m_pos > MaxLineLength)
        throw Error(QCoreApplication::translate("zorvenga", "%1:%2: a line of %3 characters, and the archive's lines hold some 72: "
                                   "not a question file")
                        .arg(m_sourceName).arg(m_lineNumber).arg(end - m_pos));
    qsizetype last = end;
    // Leading blanks stay, because readField takes them as indentation. A line of nothing but
    // blanks comes out empty and so counts as a blank line there.
    while (last > m_pos && m_text[last - 1].isSpace()) // "\r" of CRLF and trailing blanks
        --last;
    line = m_text.sliced(m_pos, last - m_pos);
    m_pos = end + 1;
    return true;
}

bool ArchiveParser::readField()
{
    QStringView line;
    qsizetype number = 0;
    if (m_nextKeyword) {
        line = m_nextKeyword->first;
        number = m_nextKeyword->second;
        m_nextKeyword.reset();
    } else {
        // Text outside any field (before the first keyword) is no part of the file's content.
        bool afterBlank = true;
        // Runs on the first call, and again after the last field, when nextLine fails at once.
        // afterBlank starts true so that the file's very first line can be a keyword.
        for (;;) {
            if (!nextLine(line))
                return false;
            if (line.isEmpty()) {
                afterBlank = true;
                continue;
            }
            if (afterBlank && keywordLine(line))
                break;
            afterBlank = false;
        }
        number = m_lineNumber;
    }
    // Dereferenced unchecked because both paths above accepted this line only after keywordLine
    // had matched it.
    const KeywordLine keyword = *keywordLine(line);
    ArchiveField field;
    field.keyword = keyword.keyword;
    field.label = keyword.label;
    field.line = number;
    if (!keyword.rest.isEmpty())
        field.lines.append(ArchiveLine{keyword.rest, number, true, false});

    // Starts false, so a keyword right under the field's first line is content: "Ответ: да"
    // directly below "Вопрос 1:" becomes part of the question.
    bool afterBlank = false;
    bool afterPreformatted = false;
    while (nextLine(line)) {
        if (line.isEmpty()) {
            afterBlank = true;
            continue;
        }
        if (afterBlank && keywordLine(line)) {
            // The line is already consumed, so it is kept with its number for the next call to
            // open its field with.
            m_nextKeyword = std::pair(line, m_lineNumber);
            break;
        }
        const bool indented = isBlank(line[0]);
        const QStringView text = indented ? line.trimmed() : line;
        const bool preformatted = text.startsWith(u'|');
        const bool paragraph = field.lines.isEmpty() || indented || preformatted || afterBlank || afterPreformatted;
        field.lines.append(ArchiveLine{text, m_lineNumber, paragraph, indented});
        afterBlank = false;
        afterPreformatted = preformatted;
    }
    m_pending = std::move(field);
    return true;
}

// Between calls m_pending holds the Tour or Question field the next token starts from; once the
// text has run out it is empty, and each further call returns End.
ArchiveParser::Token ArchiveParser::next()
{
    if (!m_started) {
        m_started = true;
        while (readField() && !endsAField(m_pending->keyword)) {
            // The first title that is not empty wins, while a later type replaces an earlier one.
            if (m_pending->keyword == ArchiveKeyword::Title && m_title.isEmpty())
                m_title = oneLine(*m_pending);
            else if (m_pending->keyword == ArchiveKeyword::Type)
                m_type = oneLine(*m_pending);
            // Needed before each readField: at the end of the text that leaves m_pending
            // untouched, and a stale field would be taken for the start of another token.
            m_pending.reset();
        }
    }
    if (!m_pending)
        return Token::End;

    // A file that opens with "Вопрос 1:" gets tour 1 here with the question left pending; the next
    // call finds m_tours at 1 and yields the block. A "Тур:" after it becomes tour 2.
    if (m_pending->keyword == ArchiveKeyword::Tour || m_tours == 0) {
        m_tour = ArchiveTour();
        m_tour.number = ++m_tours;
        m_tour.line = m_pending->line;
        m_block.number = 0;
        if (m_pending->keyword == ArchiveKeyword::Question)
            return Token::Tour; // questions before any "Тур:": the block comes next
        m_tour.title = oneLine(*m_pending);
        // "Тур 2: Финал" is titled "Финал", "Тур 2:" alone "2", and a bare "Тур:" stays untitled.
        if (m_tour.title.isEmpty())
            m_tour.title = m_pending->label.toString();
        m_pending.reset();
        // What the tour sets before its first question.
        while (readField() && !endsAField(m_pending->keyword)) {
            if (m_pending->keyword == ArchiveKeyword::Type)
                m_tour.type = oneLine(*m_pending);
            m_pending.reset();
        }
        return Token::Tour;
    }

    // Saved before m_block is replaced; the count restarts with each tour and ignores the written
    // label.
    const int number = m_block.number + 1;
    m_block = ArchiveBlock();
    m_block.number = number;
    m_block.label = m_pending->label;
    m_block.line = m_pending->line;
    // Tour fields have returned above, so this is a Question field: every block holds one, and
    // ArchiveReader's Builder dereferences it without a check.
    m_block.fields.append(std::move(*m_pending));
    // Moving the value out leaves the optional engaged, so it has to be emptied explicitly.
    m_pending.reset();
    while (readField() && !endsAField(m_pending->keyword)) {
        ArchiveField &field = *m_pending;
        auto same = std::find_if(m_block.fields.begin(), m_block.fields.end(),
                                 [&](const ArchiveField &f) { return f.keyword == field.keyword; });
        if (same == m_block.fields.end()) {
            m_block.fields.append(std::move(field));
        } else if (!field.lines.isEmpty()) {
            // A field written twice in one question: its parts joined, the second on a line of its own.
            field.lines.first().newParagraph = true;
            same->lines.append(field.lines);
        }
        m_pending.reset();
    }
    return Token::Block;
}

} // namespace Content
