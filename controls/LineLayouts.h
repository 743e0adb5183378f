#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <map>
#include <memory>

// The shaped layouts of the lines a memo box shows, each kept until it is dropped: the one
// rule by which a line is measured and drawn. A line is laid out as Qt's own text box lays it
// out (font, tab stops, shaping, kerning, the paragraph's direction and alignment), and the
// break that layout finds is the line's end, so what is drawn is what was measured.
class LineLayouts
{
public:
    LineLayouts();

    void setFont(const QFont &font);
    // The width lines wrap at, in pixels.
    void setWidth(qreal width);
    qreal tabStop() const { return m_tabStop; }

    // The layout of the line that starts at `start` of `text`: its one line holds what fits in
    // the width from there, wrapped where Qt's text box wraps (at a break opportunity, or
    // anywhere in a word longer than the width; blanks at the end hang past it), never past the
    // paragraph's line break. `guess` is where the line is thought to end (any position will
    // do; a good guess shapes less text). A right-to-left line is aligned right. The reference
    // holds until the next call.
    const QTextLayout &layOut(const QString &text, qsizetype start, qsizetype guess, Qt::LayoutDirection direction);

    // Drops the layouts of the lines that start at `start` or after it; all of them.
    void forgetFrom(qsizetype start);
    void clear() { m_kept.clear(); }

private:
    QFont m_font;
    qreal m_width = 1;
    qreal m_tabStop;
    // By the line's start; never more than the lines of a few screens.
    std::map<qsizetype, std::unique_ptr<QTextLayout>> m_kept;
};
