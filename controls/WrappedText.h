#pragma once

#include "controls/LineLayouts.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <vector>

// A text and where its lines start once wrapped at a width: the model of a memo box, without
// a screen.
//
// The text is kept exactly as given (CR LF, CR, LF, U+2028 and U+2029 end a line and stay as
// they are). Lines are found lazily, from the start, only as far as someone asks: a text of
// megabytes in one paragraph shows its first lines at once.
//
// A line is measured by the shaped layout that draws it (see LineLayouts): the line of a
// position, the end of a line, and every line drawn are measured so, and where that layout
// ends a line is where it ends. Lines nobody has looked at yet are only guessed, by one pass
// that adds character widths without shaping, so that the line of the last character of
// megabytes is found at once; a guessed line is measured when it is asked for, and where the
// measure differs the guessed lines after it are found again. An edit forgets the lines from
// the one before the edit on; a new width or font forgets them all.
//
// Wrapping is where Qt's text box wraps: at the last break opportunity that fits (after a
// blank, after a hyphen), or anywhere within a word longer than the width; blanks at the end
// of a line hang past the width. A paragraph whose first strong character is right-to-left
// is laid out right to left and aligned right.
class WrappedText
{
public:
    WrappedText();

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }

    void setFont(const QFont &font);
    // The width lines wrap at, in pixels; at least one character always goes on a line.
    void setWidth(qreal width);
    qreal width() const { return m_width; }
    qreal tabStop() const { return m_layouts.tabStop(); }

    // Puts `with` in place of the characters [from, to).
    void replace(qsizetype from, qsizetype to, const QString &with);

    // The line that holds the caret at `position` (0 ... size()): a position where a wrapped
    // line starts belongs to that line. The line is measured.
    qsizetype lineOf(qsizetype position);
    qsizetype lineStart(qsizetype line);
    // Where the next line starts (size() for the last line); the line is measured.
    qsizetype lineNext(qsizetype line);
    // The end of what the line shows: before its line break, if it has one.
    qsizetype lineContentEnd(qsizetype line);
    // Where End puts the caret: the end of the content, or before the blank a wrapped line
    // ends in, so that the caret stays on the line.
    qsizetype lineEndPosition(qsizetype line);
    bool isLastLine(qsizetype line);
    // All lines, laid out to the end.
    qsizetype lineCount();
    // The shaped layout that draws the line, the line measured by it (so the lines after it
    // may change). Its one line holds the line's content, at x 0 for a width of width();
    // positions in it count from lineStart(line). The reference holds until the next call.
    const QTextLayout &layout(qsizetype line);
    // Whether the line's paragraph runs right to left.
    bool isRightToLeft(qsizetype line);

    // Lines found so far; the text's lines are laid out to the end when `complete`.
    qsizetype knownLines() const { return qsizetype(m_starts.size()); }
    bool complete() const { return m_complete; }

    // Caret positions are the boundaries of grapheme clusters (what a reader sees as one
    // character: a letter with its marks, an emoji with its modifiers and joined parts, CR LF).
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    // The nearest caret position at or before `position`.
    qsizetype validPosition(qsizetype position) const;
    // [from, to) widened to whole clusters: what an edit of that range takes.
    std::pair<qsizetype, qsizetype> wholeClusters(qsizetype from, qsizetype to) const;
    // The start of the next word (Ctrl+Right) and of this or the previous one (Ctrl+Left).
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;
    // The word (or the one character) at `position`, as [first, second).
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;

    // The line end that the text uses first: LF for a text without one.
    QString lineEnd() const;

    static bool isLineBreak(QChar c);

private:
    // Where the line starting at `start` ends and the next begins.
    qsizetype breakLine(qsizetype start);
    // Finds lines until one starts past `position` or the text ends.
    void layOutPast(qsizetype position);
    // Finds lines until `line` and its end are known or the text ends.
    void layOutLine(qsizetype line);
    void forgetFrom(qsizetype position);
    // Keeps lines 0 ... line and adds the one starting at `next`, unless the text ends there.
    void cutAfter(qsizetype line, qsizetype next);
    // Adds the line starting at `next`; false when the text ends before it (the lines are complete).
    bool addLine(qsizetype next);
    // The direction of the paragraph starting at `start`, by its first strong character.
    Qt::LayoutDirection paragraphDirection(qsizetype start) const;
    // After an edit at `from`: the paragraph's direction may have changed with it.
    void checkDirection(qsizetype from);
    // The cluster boundary at or before p (direction 0), before it (-1) or after it (1).
    qsizetype clusterBoundary(qsizetype p, int direction) const;
    // Whether a cluster boundary lies before `at` (0 < at < size()) whatever comes before.
    bool surelyBoundary(qsizetype at) const;
    qreal advance(qsizetype at, qsizetype *length);

    QString m_text;
    QFont m_font;
    qreal m_width = 1;
    // The starts of the lines found so far, and whether the last of them is the text's last.
    std::vector<qsizetype> m_starts;
    // For each line found: Measured (its end found by its layout), RightToLeft, ParagraphStart.
    enum Flag : uint8_t { Measured = 1, RightToLeft = 2, ParagraphStart = 4 };
    std::vector<uint8_t> m_flags;
    LineLayouts m_layouts;
    bool m_complete = false;
    // Advances of the characters of the Basic Multilingual Plane (negative: not measured
    // yet) and of the others.
    std::vector<float> m_advances;
    QHash<char32_t, qreal> m_wideAdvances;
};
