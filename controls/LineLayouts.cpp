#include "controls/LineLayouts.h"

#include <QTextOption>

namespace {

constexpr size_t MaxKept = 512;

bool endsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

LineLayouts::LineLayouts() : m_tabStop(QTextOption().tabStopDistance())
{
}

void LineLayouts::setFont(const QFont &font)
{
    m_font = font;
    m_kept.clear();
}

void LineLayouts::setWidth(qreal width)
{
    m_width = width;
    m_kept.clear();
}

void LineLayouts::forgetFrom(qsizetype start)
{
    m_kept.erase(m_kept.lower_bound(start), m_kept.end());
}

const QTextLayout &LineLayouts::layOut(const QString &text, qsizetype start, qsizetype guess,
                                       Qt::LayoutDirection direction)
{
    auto found = m_kept.find(start);
    if (found != m_kept.end() && found->second->textOption().textDirection() == direction)
        return *found->second;
    if (m_kept.size() >= MaxKept)
        m_kept.clear();

    auto layout = std::make_unique<QTextLayout>();
    layout->setFont(m_font);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(m_tabStop);
    option.setTextDirection(direction);
    // The layout aligns by the option alone: a right-to-left paragraph is aligned right here,
    // as Qt's text box turns its leading alignment into a visual one.
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout->setTextOption(option);
    // Only a stretch of the paragraph is shaped: a little more than the line is thought to
    // hold, twice as much again while all of it fits.
    qsizetype length = qMax<qsizetype>(guess - start, 16) * 5 / 4 + 16;
    for (;;) {
        const qsizetype stop = qMin(text.size(), start + length);
        qsizetype end = start;
        while (end < stop && !endsParagraph(text.at(end)))
            ++end;
        layout->setText(text.mid(start, end - start));
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(m_width);
            line.setPosition(QPointF(0, 0));
        }
        layout->endLayout();
        const bool cutShort = end == stop && stop < text.size() && !endsParagraph(text.at(stop));
        if (!cutShort || (line.isValid() && line.textLength() < end - start))
            break;
        length *= 2;
    }
    auto &kept = m_kept[start];
    kept = std::move(layout);
    return *kept;
}
