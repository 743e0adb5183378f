/*
 * Turns positions in the text into places on the screen and back, moves the caret between lines,
 * and paints. The view hangs on m_top, a position in the text, not a line number; the drawing, hit
 * testing and caret rectangles here count lines from it through firstVisibleLine(). A movement key
 * goes from handleMove() to move(), which works out a new position and hands it to setCaret().
 * Scrolling by the bar comes in through scrollContentsBy() and ends in scrollToLine(), which moves
 * m_top and then brings the bar in step. After a change of width or font, rewrap() must run, as it
 * gives the new width to m_lines before m_top is placed again.
 */
#include "controls/MemoView.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextLine>

#include <cmath>

// The memo's lines on the screen: which are in view, where a position is drawn and which
// position a point is, how the caret moves between lines, and the painting, each line by
// the one layout that measured it (see WrappedText).

qsizetype MemoView::firstVisibleLine()
{
    // Looked up afresh on each call: m_top is a position, so it stays meaningful when measuring
    // shifts the line numbers.
    return m_lines.lineOf(m_top);
}

int MemoView::visibleLineCount() const
{
    // Counts whole lines only: a viewport 100 pixels high with lines of 15 gives (100 - 8) / 15 =
    // 6. At least 1, so that a page step still moves in a very low box.
    return qMax(1, (viewport()->height() - 2 * margin()) / lineHeight());
}

int MemoView::lineHeight() const
{
    // Rounded up to whole pixels, so that a height of 14.2 takes 15 and lines do not overlap. At
    // least 1, because other methods divide by it.
    return qMax(1, int(std::ceil(QFontMetricsF(font()).height())));
}

qreal MemoView::xOf(qsizetype position)
{
    // Each layout holds a single line, hence lineAt(0), and its cursor positions count from the
    // line's start, not from the start of the text. The result leaves out the margin.
    const qsizetype line = m_lines.lineOf(position);
    const qsizetype start = m_lines.lineStart(line);
    return m_lines.layout(line).lineAt(0).cursorToX(int(position - start));
}

qsizetype MemoView::positionOnLine(qsizetype line, qreal x)
{
    // The caret position whose x is nearest, by the layout that draws the line (its own
    // xToCursor misplaces clusters of several characters, such as emoji sequences).
    const QTextLine shaped = m_lines.layout(line).lineAt(0);
    const qsizetype start = m_lines.lineStart(line);
    const qsizetype end = m_lines.lineEndPosition(line);
    qsizetype best = start;
    qreal nearest = std::abs(shaped.cursorToX(0) - x);
    // Steps by whole caret positions, so the result never falls inside a cluster. The test at >
    // start ends the loop when nextPosition() cannot go further, as on an empty last line.
    for (qsizetype at = m_lines.nextPosition(start); at <= end && at > start; at = m_lines.nextPosition(at)) {
        const qreal distance = std::abs(shaped.cursorToX(int(at - start)) - x);
        // With positions at 0, 8 and 16 pixels and x = 11 the distances are 11, 3 and 5, so the
        // second wins. On a tie the earlier position stays.
        if (distance < nearest) {
            nearest = distance;
            best = at;
        }
        if (at == end)
            break;
    }
    return best;
}

QRect MemoView::cursorRect()
{
    const qsizetype line = m_lines.lineOf(m_caret);
    const int y = margin() + int(line - firstVisibleLine()) * lineHeight();
    return QRect(margin() + int(xOf(m_caret)), y, 1, lineHeight());
}

QRect MemoView::characterRect(qsizetype position)
{
    const qsizetype line = m_lines.lineOf(position);
    const qsizetype start = m_lines.lineStart(line);
    // Bounded by the start of the next line: the last character of a wrapped line would otherwise
    // be measured against a position its layout does not have.
    const qsizetype next = qMin(m_lines.nextPosition(position), m_lines.lineNext(line));
    const int y = margin() + int(line - firstVisibleLine()) * lineHeight();
    // Both ends on the character's own line; right to left, its end lies left of its start.
    const QTextLine shaped = m_lines.layout(line).lineAt(0);
    const qreal x = shaped.cursorToX(int(position - start));
    const qreal other = shaped.cursorToX(int(next - start));
    // At least one pixel wide, so that a character without width, such as a line break, still has
    // a rectangle.
    return QRect(margin() + int(qMin(x, other)), y, qMax(1, int(std::abs(other - x))), lineHeight());
}

qsizetype MemoView::positionAt(const QPoint &point)
{
    const qsizetype top = firstVisibleLine();
    // A point above the text counts as on the top line. For one far below, the loop stops at top +
    // visibleLineCount(), the line that may be cut off at the bottom edge, or at the last line of
    // the text.
    const qsizetype wanted = top + qMax(0, (point.y() - margin()) / lineHeight());
    qsizetype line = top;
    while (line < wanted && line < top + visibleLineCount() && !m_lines.isLastLine(line))
        ++line;
    return positionOnLine(line, point.x() - margin());
}

void MemoView::ensureCaretVisible()
{
    const int shown = visibleLineCount();
    // Lines in view are measured as they are drawn, and a measured line may end elsewhere than
    // guessed: the lines between the top and the caret are measured until the caret stays put.
    for (int round = 0; round < 8; ++round) {
        const qsizetype caretLine = m_lines.lineOf(m_caret);
        qsizetype top = firstVisibleLine();
        if (caretLine < top)
            top = caretLine;
        else if (caretLine >= top + shown)
            top = caretLine - shown + 1;
        m_top = m_lines.lineStart(top);
        for (qsizetype line = top; line < caretLine && !m_lines.isLastLine(line); ++line) {
        }
        // Measuring may have renumbered the lines, so caret and top are both looked up again; if
        // either moved, another round starts from the new m_top. The limit of 8 rounds keeps the
        // loop from running on.
        if (m_lines.lineOf(m_caret) == caretLine && firstVisibleLine() == top)
            break;
    }
    syncScrollBar();
}

void MemoView::scrollToLine(qsizetype line)
{
    const qsizetype wanted = qMax<qsizetype>(0, line);
    qsizetype top = qMin(firstVisibleLine(), wanted);
    // Never further than the last line at the bottom of the box.
    while (top < wanted && !m_lines.isLastLine(top + visibleLineCount() - 1))
        ++top;
    m_top = m_lines.lineStart(top);
    syncScrollBar();
    viewport()->update();
}

void MemoView::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // Without the blocker a new value would come back through scrollContentsBy() into
    // scrollToLine(), which calls this method again.
    const QSignalBlocker blocker(bar);
    const qsizetype top = firstVisibleLine();
    // While the count of lines is not complete, the bar may go as far as the last known one. A
    // text shorter than the box gives a negative number here, which the qMax() with top below
    // evens out.
    const qsizetype last = m_lines.complete() ? m_lines.knownLines() - visibleLineCount() : m_lines.knownLines();
    bar->setRange(0, int(qMax(top, last)));
    bar->setPageStep(visibleLineCount());
    bar->setValue(int(top));
}

// The distances are ignored: the bar counts lines, not pixels, and its value alone says which line
// is wanted.
void MemoView::scrollContentsBy(int, int)
{
    scrollToLine(verticalScrollBar()->value());
}

void MemoView::rewrap()
{
    m_lines.setWidth(viewport()->width() - 2 * margin());
    // Keeps the same text at the top: if m_top was 120 and the line now holding that position
    // starts at 96, the view starts at 96. The qMin() covers a text that has become shorter than
    // m_top.
    m_top = m_lines.lineStart(m_lines.lineOf(qMin(m_top, m_lines.size())));
    ensureCaretVisible();
    viewport()->update();
}

// Works out the target position only; setCaret() then applies it, with the anchor left in place
// when `extend` is set. The line is looked up before anything scrolls, so the cases all start from
// the caret's line as it was.
void MemoView::move(Move move, bool extend)
{
    qsizetype to = m_caret;
    bool keepColumn = false;
    const qsizetype line = m_lines.lineOf(m_caret);
    switch (move) {
    case Move::Left:
        // Without Shift, a selection collapses to its edge instead of moving a character: with 5
        // to 9 selected, Left goes to 5 and Right to 9, wherever the caret was.
        to = hasSelection() && !extend ? selectionStart() : m_lines.previousPosition(m_caret);
        break;
    case Move::Right:
        to = hasSelection() && !extend ? selectionEnd() : m_lines.nextPosition(m_caret);
        break;
    case Move::WordLeft:
        to = m_lines.previousWord(m_caret);
        break;
    case Move::WordRight:
        to = m_lines.nextWord(m_caret);
        break;
    case Move::Up:
    case Move::Down:
    case Move::PageUp:
    case Move::PageDown: {
        // A negative m_column means that no column is held yet. The first vertical step takes it
        // from the caret and later ones reuse it, so passing through a short line does not pull
        // the caret to the left for good.
        if (m_column < 0)
            m_column = xOf(m_caret);
        keepColumn = true;
        const qsizetype step = move == Move::Up || move == Move::Down ? 1 : visibleLineCount();
        if (move == Move::Up || move == Move::PageUp) {
            // On the first line there is nothing above, so the caret goes to the start of the
            // text. PageUp also moves the top by the same step, which keeps the caret at about the
            // same height in the box.
            to = line == 0 ? 0 : positionOnLine(qMax<qsizetype>(0, line - step), m_column);
            if (move == Move::PageUp)
                m_top = m_lines.lineStart(qMax<qsizetype>(0, firstVisibleLine() - step));
        } else {
            qsizetype target = line;
            while (target < line + step && !m_lines.isLastLine(target))
                ++target;
            to = target == line ? m_lines.size() : positionOnLine(target, m_column);
            if (move == Move::PageDown)
                scrollToLine(firstVisibleLine() + (target - line));
        }
        break;
    }
    case Move::LineStart:
        to = m_lines.lineStart(line);
        break;
    case Move::LineEnd:
        to = m_lines.lineEndPosition(line);
        break;
    case Move::Start:
        to = 0;
        break;
    case Move::End:
        to = m_lines.size();
        break;
    }
    setCaret(to, extend, keepColumn);
}

// Tries the bindings in order and runs the first that matches. QKeyEvent::matches() knows the
// platform's own keys, so none are spelled out here; false means the key is no movement and is
// left to the caller.
bool MemoView::handleMove(QKeyEvent *event)
{
    struct Binding
    {
        QKeySequence::StandardKey key;
        Move move;
        bool extend;
    };
    static const Binding bindings[] = {
        {QKeySequence::MoveToNextChar, Move::Right, false},
        {QKeySequence::MoveToPreviousChar, Move::Left, false},
        {QKeySequence::SelectNextChar, Move::Right, true},
        {QKeySequence::SelectPreviousChar, Move::Left, true},
        {QKeySequence::MoveToNextWord, Move::WordRight, false},
        {QKeySequence::MoveToPreviousWord, Move::WordLeft, false},
        {QKeySequence::SelectNextWord, Move::WordRight, true},
        {QKeySequence::SelectPreviousWord, Move::WordLeft, true},
        {QKeySequence::MoveToNextLine, Move::Down, false},
        {QKeySequence::MoveToPreviousLine, Move::Up, false},
        {QKeySequence::SelectNextLine, Move::Down, true},
        {QKeySequence::SelectPreviousLine, Move::Up, true},
        {QKeySequence::MoveToNextPage, Move::PageDown, false},
        {QKeySequence::MoveToPreviousPage, Move::PageUp, false},
        {QKeySequence::SelectNextPage, Move::PageDown, true},
        {QKeySequence::SelectPreviousPage, Move::PageUp, true},
        {QKeySequence::MoveToStartOfLine, Move::LineStart, false},
        {QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
        {QKeySequence::SelectStartOfLine, Move::LineStart, true},
        {QKeySequence::SelectEndOfLine, Move::LineEnd, true},
        {QKeySequence::MoveToStartOfDocument, Move::Start, false},
        {QKeySequence::MoveToEndOfDocument, Move::End, false},
        {QKeySequence::SelectStartOfDocument, Move::Start, true},
        {QKeySequence::SelectEndOfDocument, Move::End, true},
    };
    for (const Binding &binding : bindings) {
        if (event->matches(binding.key)) {
            move(binding.move, binding.extend);
            return true;
        }
    }
    return false;
}

// Paints on the box itself, not on its viewport, so it has to run while the box's own paint event
// is handled; paintEvent() belongs to the viewport.
void MemoView::paintFocusMark()
{
    // The style's own frame of a focused text box, so that the keyboard's place shows while
    // the caret blinks off; on the frame, outside the text.
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = frameWidth();
    option.midLineWidth = 0;
    option.state |= QStyle::State_HasFocus | QStyle::State_Sunken;
    if (m_readOnly)
        option.state |= QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
}

void MemoView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const qsizetype caretLine = m_lines.lineOf(m_caret);
    const bool caretShown = hasFocus() && m_caretOn;
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    int y = margin();
    // Runs until y leaves the viewport, so a line cut off at the bottom is drawn too, one more
    // than visibleLineCount() may count.
    for (qsizetype line = firstVisibleLine(); y < viewport()->height(); ++line, y += height) {
        // Measured and drawn by one layout: what is drawn is what the line was measured by.
        const QTextLayout &layout = m_lines.layout(line);
        const qsizetype start = m_lines.lineStart(line);
        const qsizetype end = m_lines.lineContentEnd(line);
        const bool last = m_lines.isLastLine(line);
        QList<QTextLayout::FormatRange> selections;
        // A selection that begins exactly at the line's end is let in as well, since it may still
        // hold the line break.
        if (from < to && to > start && from <= end) {
            QTextLayout::FormatRange range;
            // Counted from the line's start and cut to its text: a line from 20 to 30 under a
            // selection from 25 to 40 gets start 5 and length 5. An empty line gets length 0 and
            // at most the blank below.
            range.start = int(qMax(from, start) - start);
            range.length = int(qMin(to, end) - start) - range.start;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            if (range.length > 0)
                selections << range;
            // A selected line break shows as a selected blank after the line's text.
            if (to > end && m_lines.lineNext(line) > end) {
                const qreal blank = QFontMetricsF(font()).horizontalAdvance(u' ');
                const qreal x = layout.lineAt(0).cursorToX(int(end - start));
                // In a right-to-left line the text ends at its left, so the blank goes to the left
                // of that point.
                const qreal left = m_lines.isRightToLeft(line) ? x - blank : x;
                painter.fillRect(QRectF(margin() + left, y, blank, height), palette().brush(QPalette::Highlight));
            }
        }
        const QPointF at(margin(), y);
        layout.draw(&painter, at, selections);
        if (caretShown && line == caretLine)
            layout.drawCursor(&painter, at, int(m_caret - start), 1);
        if (last)
            break;
    }
}

void MemoView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    rewrap();
}

void MemoView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The font goes in before rewrap(), which places the lines again and uses the new line
        // height.
        m_lines.setFont(font());
        rewrap();
    }
}
