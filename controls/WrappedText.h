#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <vector>

// A text and where its lines start once wrapped at a width: the model of a memo box, without
// a screen.
//
// The text is kept exactly as given (CR LF, CR, LF, U+2028 and U+2029 end a line and stay as
// they are). Lines are found lazily, from the start, only as far as someone asks: a text of
// megabytes in one paragraph shows its first lines at once, and finding the line of its last
// character costs one pass that adds character widths, with no shaping. A line is drawn by
// itself (its text laid out alone), so where a line breaks here is where the person sees it
// break. An edit forgets the lines from the one before the edit on.
//
// Wrapping is at the last blank that fits, or anywhere within a word longer than the width;
// blanks at the end of a line hang past the width, as in any text box.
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
    qreal tabStop() const { return m_tabStop; }

    // Puts `with` in place of the characters [from, to).
    void replace(qsizetype from, qsizetype to, const QString &with);

    // The line that holds the caret at `position` (0 ... size()): a position where a wrapped
    // line starts belongs to that line.
    qsizetype lineOf(qsizetype position);
    qsizetype lineStart(qsizetype line);
    // Where the next line starts (size() for the last line).
    qsizetype lineNext(qsizetype line);
    // The end of what the line shows: before its line break, if it has one.
    qsizetype lineContentEnd(qsizetype line);
    // Where End puts the caret: the end of the content, or before the blank a wrapped line
    // ends in, so that the caret stays on the line.
    qsizetype lineEndPosition(qsizetype line);
    bool isLastLine(qsizetype line);
    // All lines, laid out to the end.
    qsizetype lineCount();
    // Lines found so far; the text's lines are laid out to the end when `complete`.
    qsizetype knownLines() const { return qsizetype(m_starts.size()); }
    bool complete() const { return m_complete; }

    // Caret positions: never inside a surrogate pair or a CR LF, never before a combining mark.
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    // The nearest caret position at or before `position`.
    qsizetype validPosition(qsizetype position) const;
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
    qreal advance(qsizetype at, qsizetype *length);

    QString m_text;
    QFont m_font;
    qreal m_width = 1;
    qreal m_tabStop = 80;
    // The starts of the lines found so far, and whether the last of them is the text's last.
    std::vector<qsizetype> m_starts;
    bool m_complete = false;
    // Advances of the characters of the Basic Multilingual Plane (negative: not measured
    // yet) and of the others.
    std::vector<float> m_advances;
    QHash<char32_t, qreal> m_wideAdvances;
};
