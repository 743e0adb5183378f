/*
 * Finds where the lines of a text start at a given width, and where a caret may stand in it.
 * breakLine guesses a line's end from summed character widths, and layOutPast appends the guesses
 * through addLine; layout() then shapes one line and, where the shaped end differs, has cutAfter
 * drop the later starts. m_starts and m_flags run in parallel, hold at least one entry and must be
 * resized together. A change of text, font or width goes through forgetFrom, which clears
 * m_complete so that the search resumes at the last start kept. The caret and word functions read
 * the text alone.
 */
#include "controls/WrappedText.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Blanks a line may break after. A no-break space (U+00A0, U+2007, U+202F) is none.
bool isBlank(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case 0x1680:
    case 0x200B:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c.unicode() >= 0x2000 && c.unicode() <= 0x200A && c.unicode() != 0x2007;
    }
}

// Either half of a surrogate pair counts, so the word loops, which step one code unit at a time,
// never stop inside a pair. An emoji outside the Basic Multilingual Plane therefore reads as part
// of the word beside it.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_' || c.isSurrogate();
}

} // namespace

// An empty text still has one line, starting at 0; m_starts.back() and m_flags.back() rely on that
// entry.
WrappedText::WrappedText()
{
    m_starts.push_back(0);
    m_flags.push_back(ParagraphStart);
}

bool WrappedText::isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

void WrappedText::setText(const QString &text)
{
    m_text = text;
    forgetFrom(0);
    // forgetFrom keeps entry 0 with its old flags, so the direction must be read again from the
    // new text.
    m_flags[0] = ParagraphStart | (paragraphDirection(0) == Qt::RightToLeft ? RightToLeft : 0);
}

void WrappedText::setFont(const QFont &font)
{
    m_font = font;
    m_advances.assign(0x10000, -1.0f);
    m_wideAdvances.clear();
    m_layouts.setFont(font);
    forgetFrom(0);
}

void WrappedText::setWidth(qreal width)
{
    width = qMax<qreal>(width, 1);
    if (width == m_width)
        return;
    m_width = width;
    m_layouts.setWidth(width);
    forgetFrom(0);
}

void WrappedText::replace(qsizetype from, qsizetype to, const QString &with)
{
    forgetFrom(from);
    m_text.replace(from, to - from, with);
    // Comes last: it reads the new text and counts on the starts behind the edit being gone.
    checkDirection(from);
}

void WrappedText::forgetFrom(qsizetype position)
{
    // The start of the line before the edit's stays: a shorter first word may now fit there.
    auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    const qsizetype line = qsizetype(after - m_starts.begin()) - 1;
    m_starts.resize(size_t(qMax<qsizetype>(line, 1)));
    m_flags.resize(m_starts.size());
    m_flags.back() &= ~Measured;
    m_layouts.forgetFrom(m_starts.back());
    m_complete = false;
}

void WrappedText::checkDirection(qsizetype from)
{
    qsizetype first = qsizetype(m_starts.size()) - 1;
    while (first > 0 && !(m_flags[size_t(first)] & ParagraphStart))
        --first;
    if (m_starts[size_t(first)] > from)
        return;
    const uint8_t direction = paragraphDirection(m_starts[size_t(first)]) == Qt::RightToLeft ? RightToLeft : 0;
    if ((m_flags[size_t(first)] & RightToLeft) == direction)
        return;
    // The paragraph's lines were found for the other direction, so all but its first start go.
    // Putting a Hebrew letter before "abc" gets here; adding one after it does not, as the first
    // strong character is still a.
    m_starts.resize(size_t(first + 1));
    m_flags.resize(m_starts.size());
    m_flags.back() = ParagraphStart | direction;
    m_layouts.forgetFrom(m_starts.back());
    m_complete = false;
}

// Digits, blanks and punctuation are not strong and are passed over, so "12" followed by Hebrew
// runs right to left. A text that ends at start gives left to right.
Qt::LayoutDirection WrappedText::paragraphDirection(qsizetype start) const
{
    // A paragraph of megabytes without a strong character is taken to run left to right.
    const qsizetype stop = qMin(m_text.size(), start + 65536);
    for (qsizetype i = start; i < stop; ++i) {
        const QChar c = m_text.at(i);
        if (isLineBreak(c))
            break;
        QChar::Direction direction = c.direction();
        if (c.isHighSurrogate() && i + 1 < stop && m_text.at(i + 1).isLowSurrogate())
            direction = QChar::direction(QChar::surrogateToUcs4(c, m_text.at(++i)));
        if (direction == QChar::DirL)
            return Qt::LeftToRight;
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return Qt::RightToLeft;
    }
    return Qt::LeftToRight;
}

bool WrappedText::addLine(qsizetype next)
{
    const qsizetype start = m_starts.back();
    // A line break at the very end opens one more, empty line: "ab\n" has the starts 0 and 3. The
    // test next > start ends it there; without it that empty line would be added again on each
    // call.
    if (next >= m_text.size() && !(next > start && next == m_text.size() && isLineBreak(m_text.at(next - 1)))) {
        m_complete = true;
        return false;
    }
    // A wrapped line takes the direction of the line before it; only a line after a line break
    // looks at its own text.
    uint8_t flags = m_flags.back() & RightToLeft;
    if (isLineBreak(m_text.at(next - 1)))
        flags = ParagraphStart | (paragraphDirection(next) == Qt::RightToLeft ? RightToLeft : 0);
    m_starts.push_back(next);
    m_flags.push_back(flags);
    return true;
}

void WrappedText::cutAfter(qsizetype line, qsizetype next)
{
    m_starts.resize(size_t(line + 1));
    m_flags.resize(m_starts.size());
    // The + 1 spares the layout of the line itself, which layout() has just shaped and is about to
    // return by reference.
    m_layouts.forgetFrom(m_starts.back() + 1);
    m_complete = false;
    addLine(next);
}

const QTextLayout &WrappedText::layout(qsizetype line)
{
    layOutLine(line);
    line = qBound<qsizetype>(0, line, knownLines() - 1);
    const qsizetype start = m_starts[size_t(line)];
    const qsizetype guessed = line + 1 < knownLines() ? m_starts[size_t(line + 1)] : m_text.size();
    const Qt::LayoutDirection direction = (m_flags[size_t(line)] & RightToLeft) ? Qt::RightToLeft : Qt::LeftToRight;
    const QTextLayout &shaped = m_layouts.layOut(m_text, start, guessed, direction);
    // The guess is checked once per line. Measured is set before cutAfter runs, which keeps the
    // flags up to this line, so the mark survives the cut.
    if (!(m_flags[size_t(line)] & Measured)) {
        m_flags[size_t(line)] |= Measured;
        qsizetype next = start + shaped.lineAt(0).textLength();
        if (next == start && start < m_text.size() && !isLineBreak(m_text.at(start)))
            next = nextPosition(start); // at least one character goes on a line
        // The line break belongs to the line it ends. In "ab\r\ncd" a shaped length of 2 gives
        // next 2, and CR LF moves it to 4.
        if (next < m_text.size() && isLineBreak(m_text.at(next)))
            next += m_text.at(next) == u'\r' && next + 1 < m_text.size() && m_text.at(next + 1) == u'\n' ? 2 : 1;
        const bool wasLast = m_complete && line == knownLines() - 1;
        if (next != guessed || (wasLast && next < m_text.size()))
            cutAfter(line, next);
    }
    return shaped;
}

bool WrappedText::isRightToLeft(qsizetype line)
{
    layOutLine(line);
    return m_flags[size_t(qBound<qsizetype>(0, line, knownLines() - 1))] & RightToLeft;
}

qreal WrappedText::advance(qsizetype at, qsizetype *length)
{
    const QChar c = m_text.at(at);
    *length = 1;
    if (c.isHighSurrogate() && at + 1 < m_text.size() && m_text.at(at + 1).isLowSurrogate()) {
        *length = 2;
        const char32_t code = QChar::surrogateToUcs4(c, m_text.at(at + 1));
        auto found = m_wideAdvances.constFind(code);
        if (found != m_wideAdvances.constEnd())
            return *found;
        const qreal width = QFontMetricsF(m_font).horizontalAdvance(m_text.mid(at, 2));
        m_wideAdvances.insert(code, width);
        return width;
    }
    if (m_advances.empty())
        m_advances.assign(0x10000, -1.0f);
    float &width = m_advances[c.unicode()];
    // Marks and format characters count as 0, so a letter followed by a combining accent is
    // guessed as wide as the letter alone.
    if (width < 0)
        width = c.isMark() || c.category() == QChar::Other_Format ? 0.0f
                                                                  : float(QFontMetricsF(m_font).horizontalAdvance(c));
    return width;
}

// Returns a position past start whenever start < size(), which is what lets the loops that call it
// end. With characters of 10 pixels and a width of 40, "abcd efg" gives 5: the blank takes x to 50
// without wrapping, then e would reach 60 and the line falls back to lastBreak. Only blanks count
// as break opportunities here; where the shaped layout ends a line elsewhere, layout() replaces
// the guess.
qsizetype WrappedText::breakLine(qsizetype start)
{
    const qsizetype n = m_text.size();
    const auto *text = reinterpret_cast<const char16_t *>(m_text.constData());
    if (m_advances.empty())
        m_advances.assign(0x10000, -1.0f);
    const float *advances = m_advances.data();
    qreal x = 0;
    qsizetype lastBreak = -1; // the start of the word after the last blank
    qsizetype i = start;
    while (i < n) {
        const char16_t u = text[i];
        qsizetype length = 1;
        qreal w;
        // Most characters of most texts: neither a blank nor a line break nor half a pair.
        if (u > 0x20 && u < 0x1680 && advances[u] >= 0) {
            w = advances[u];
        } else {
            const QChar c(u);
            if (isLineBreak(c))
                return i + (u == u'\r' && i + 1 < n && text[i + 1] == u'\n' ? 2 : 1);
            // A tab goes to the next stop, even from a stop: with stops 40 apart, x 50 becomes 80
            // and x 40 becomes 80 as well.
            if (isBlank(c)) {
                // Blanks hang past the width: they never wrap the line themselves.
                x = u == u'\t' ? (std::floor(x / tabStop()) + 1) * tabStop() : x + advance(i, &length);
                ++i;
                // Set only behind the last blank of a run, so the whole run stays on the line it
                // ends.
                if (i < n && !isBlank(QChar(text[i])))
                    lastBreak = i;
                continue;
            }
            w = advance(i, &length);
            advances = m_advances.data();
        }
        if (x + w > m_width && i > start) {
            if (lastBreak > start)
                return lastBreak;
            // A word wider than the line breaks where it no longer fits, between characters.
            qsizetype at = validPosition(i);
            // When the cluster at i began at the line's start, going back would give an empty
            // line, so the cluster is split instead.
            return at > start ? at : i;
        }
        x += w;
        i += length;
    }
    return n;
}

// Once a start lies past position, the line holding it has a known end too.
void WrappedText::layOutPast(qsizetype position)
{
    while (!m_complete && m_starts.back() <= position)
        addLine(breakLine(m_starts.back()));
}

void WrappedText::layOutLine(qsizetype line)
{
    while (!m_complete && knownLines() <= line + 1)
        layOutPast(m_starts.back());
}

// The line is looked up afresh on each turn, since layout() may drop starts. If measuring the line
// at 30 moves its end from 40 to 36, position 38 falls on the next line, which is then measured in
// turn.
qsizetype WrappedText::lineOf(qsizetype position)
{
    for (;;) {
        layOutPast(position);
        auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
        const qsizetype line = qsizetype(after - m_starts.begin()) - 1;
        if (m_flags[size_t(line)] & Measured)
            return line;
        // Measured, the line may end before the position, which then lies on a later line.
        layout(line);
    }
}

qsizetype WrappedText::lineStart(qsizetype line)
{
    // Asks for the start only and shapes nothing, so the result may be a guess. A line past the
    // end gives the last line's start.
    layOutLine(line - 1);
    return m_starts[size_t(qBound<qsizetype>(0, line, knownLines() - 1))];
}

qsizetype WrappedText::lineNext(qsizetype line)
{
    layout(line);
    return line + 1 < knownLines() ? m_starts[size_t(line + 1)] : m_text.size();
}

qsizetype WrappedText::lineContentEnd(qsizetype line)
{
    qsizetype end = lineNext(line);
    if (end > lineStart(line) && isLineBreak(m_text.at(end - 1))) {
        --end;
        if (end > 0 && m_text.at(end) == u'\n' && m_text.at(end - 1) == u'\r')
            --end;
    }
    return end;
}

qsizetype WrappedText::lineEndPosition(qsizetype line)
{
    const qsizetype start = lineStart(line);
    const qsizetype end = lineContentEnd(line);
    // end == lineNext(line) means that no line break was taken off, so the line was wrapped. For
    // "abcd efg" wrapped at 5 the result is 4, as lineOf puts position 5 on the next line.
    if (end == lineNext(line) && !isLastLine(line) && end > start && isBlank(m_text.at(end - 1)))
        return end - 1;
    return end;
}

bool WrappedText::isLastLine(qsizetype line)
{
    // Measuring comes first because it can cut the list and clear m_complete, turning a supposed
    // last line into one with a successor.
    layout(line);
    return m_complete && line >= knownLines() - 1;
}

// Shapes nothing, so the count includes guessed lines and may change when one of them is measured.
qsizetype WrappedText::lineCount()
{
    while (!m_complete)
        layOutPast(m_starts.back());
    return knownLines();
}

qsizetype WrappedText::validPosition(qsizetype position) const
{
    const qsizetype p = qBound<qsizetype>(0, position, m_text.size());
    return clusterBoundary(p, 0);
}

qsizetype WrappedText::nextPosition(qsizetype position) const
{
    return position >= m_text.size() ? m_text.size() : clusterBoundary(qMax<qsizetype>(0, position), 1);
}

qsizetype WrappedText::previousPosition(qsizetype position) const
{
    return position <= 0 ? 0 : clusterBoundary(qMin(position, m_text.size()), -1);
}

std::pair<qsizetype, qsizetype> WrappedText::wholeClusters(qsizetype from, qsizetype to) const
{
    // Decided before from moves back. Otherwise an empty range inside a letter with its accent
    // would grow to take part of that cluster, where an insertion should take nothing.
    const bool empty = to <= from;
    from = validPosition(from);
    to = empty ? from : qBound(from, to, m_text.size());
    if (validPosition(to) != to)
        to = nextPosition(to);
    return {from, to};
}

qsizetype WrappedText::clusterBoundary(qsizetype p, int direction) const
{
    if (p == 0 && direction <= 0)
        return 0;
    if (p == m_text.size() && direction >= 0)
        return p;
    // Most positions of most texts need no search.
    if (direction == 0 && surelyBoundary(p))
        return p;
    if (direction > 0 && (p + 1 == m_text.size() || surelyBoundary(p + 1)))
        return p + 1;
    if (direction < 0 && (p == 1 || surelyBoundary(p - 1)))
        return p - 1;
    // Clusters are short: the boundaries near p are found in a stretch of text around it
    // that starts and ends where a boundary surely lies, so a text of megabytes costs no more.
    constexpr qsizetype Reach = 256;
    // Going back, the stretch must begin before p; if it began at p there would be no earlier
    // boundary to find in it.
    qsizetype first = p - (direction < 0 ? 1 : 0);
    while (first > 0 && first > p - Reach && !surelyBoundary(first))
        --first;
    qsizetype last = p + 1;
    while (last < m_text.size() && last < p + Reach && !surelyBoundary(last))
        ++last;
    last = qMin(last, m_text.size());
    // The walk can give up at its limit between the halves of a pair; one step back keeps the
    // character whole for the finder.
    if (first > 0 && m_text.at(first).isLowSurrogate())
        --first;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + first, last - first);
    finder.setPosition(p - first);
    qsizetype at = p - first;
    if (direction > 0)
        at = finder.toNextBoundary();
    else if (direction < 0 || !finder.isAtBoundary())
        at = finder.toPreviousBoundary();
    return at < 0 ? (direction > 0 ? last : first) : first + at;
}

// False means only that the answer is not sure; clusterBoundary then asks the finder. A wrong true
// would let the caret into a cluster, so the ranges may be narrowed freely but widened only with
// care.
bool WrappedText::surelyBoundary(qsizetype at) const
{
    // A line break ends a cluster (but CR LF is one). Between two characters that never join
    // another (most of Latin, Cyrillic and CJK) lies a boundary, and so does before printable
    // ASCII unless the character before it is one of the few that attach to what follows.
    const QChar c = m_text.at(at);
    const QChar before = m_text.at(at - 1);
    if (isLineBreak(before))
        return !(before == u'\r' && c == u'\n');
    if (isLineBreak(c))
        return true;
    const auto joinsNothing = [](char16_t u) {
        return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u < 0x300 && u != 0xad) || (u >= 0x400 && u < 0x483)
            || (u >= 0x48a && u < 0x530) || (u >= 0x4e00 && u < 0xa000);
    };
    if (joinsNothing(before.unicode()) && joinsNothing(c.unicode()))
        return true;
    if (c.unicode() < 0x20 || c.unicode() > 0x7e)
        return false;
    const char16_t b = before.unicode();
    const bool prepends = (b >= 0x0600 && b <= 0x0605) || b == 0x06dd || b == 0x070f || b == 0x0890 || b == 0x0891
        || b == 0x08e2 || b == 0x0d4e || before.isSurrogate();
    return !prepends;
}

// Passes one run of word characters or of other signs, then the blanks behind it: in "foo, bar" it
// goes from 0 to 3, then to 5. A line break is a step of its own.
qsizetype WrappedText::nextWord(qsizetype position) const
{
    const qsizetype n = m_text.size();
    qsizetype p = position;
    if (p < n && isLineBreak(m_text.at(p)))
        return nextPosition(p);
    if (p < n && isWordCharacter(m_text.at(p))) {
        while (p < n && isWordCharacter(m_text.at(p)))
            ++p;
    } else {
        while (p < n && !isWordCharacter(m_text.at(p)) && !isBlank(m_text.at(p)) && !isLineBreak(m_text.at(p)))
            ++p;
    }
    while (p < n && isBlank(m_text.at(p)))
        ++p;
    return validPosition(p);
}

qsizetype WrappedText::previousWord(qsizetype position) const
{
    qsizetype p = position;
    while (p > 0 && isBlank(m_text.at(p - 1)))
        --p;
    // Directly after a line break the caret crosses it, CR LF in one step. If blanks were passed
    // first, it stops at the start of the line.
    if (p > 0 && isLineBreak(m_text.at(p - 1)))
        return p == position ? previousPosition(p) : p;
    if (p > 0 && isWordCharacter(m_text.at(p - 1))) {
        while (p > 0 && isWordCharacter(m_text.at(p - 1)))
            --p;
    } else {
        while (p > 0 && !isWordCharacter(m_text.at(p - 1)) && !isBlank(m_text.at(p - 1)) && !isLineBreak(m_text.at(p - 1)))
            --p;
    }
    return validPosition(p);
}

// A position just behind a word still takes that word: 3 in "foo bar" gives [0, 3). At a line
// break or the text's end with no word before it, the range is empty.
std::pair<qsizetype, qsizetype> WrappedText::wordAt(qsizetype position) const
{
    const qsizetype n = m_text.size();
    qsizetype first = qBound<qsizetype>(0, position, n);
    if (first == n || !isWordCharacter(m_text.at(first))) {
        if (first > 0 && isWordCharacter(m_text.at(first - 1)))
            --first;
        else
            return {first, first < n && !isLineBreak(m_text.at(first)) ? nextPosition(first) : first};
    }
    qsizetype last = first;
    while (first > 0 && isWordCharacter(m_text.at(first - 1)))
        --first;
    while (last < n && isWordCharacter(m_text.at(last)))
        ++last;
    return {validPosition(first), last};
}

// Only CR, LF and CR LF are looked for, so a text broken solely by U+2028 or U+2029 gets LF.
QString WrappedText::lineEnd() const
{
    const qsizetype at = m_text.indexOf(u'\n');
    const qsizetype cr = m_text.indexOf(u'\r');
    if (cr >= 0 && (at < 0 || cr < at))
        return cr + 1 < m_text.size() && m_text.at(cr + 1) == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    return QStringLiteral("\n");
}
