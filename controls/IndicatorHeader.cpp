/*
 * Draws the current row's mark over an ordinary vertical header and reports left presses as
 * rowPressed. Painting reads the table's current row and state afresh, so the header keeps no copy
 * of them and shows a change only when it is repainted. The mouse overrides do not call
 * QHeaderView, so its own press, drag and double-click handling does not run.
 */
#include "controls/IndicatorHeader.h"

#include "controls/Glyphs.h"
#include "dataset/DataTable.h"

#include <QMouseEvent>
#include <QPainter>

IndicatorHeader::IndicatorHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
}

QSize IndicatorHeader::sizeHint() const
{
    return QSize(Width, QHeaderView::sizeHint().height());
}

void IndicatorHeader::paintEvent(QPaintEvent *event)
{
    // The glyph goes over the painted sections (drawing it inside paintSection did not show
    // with the Fusion style).
    QHeaderView::paintEvent(event);
    // The header may have no table, and the table's current row may lie outside the sections the
    // header has.
    if (!m_table || !m_table->isOpen() || m_table->currentRow() < 0 || m_table->currentRow() >= count())
        return;
    const int row = m_table->currentRow();
    // The section's position is relative to the viewport, so the mark follows its row as the grid
    // scrolls.
    const QRect rect(0, sectionViewportPosition(row), viewport()->width(), sectionSize(row));
    QPainter painter(viewport());
    switch (m_table->state()) {
    case DataTable::State::Editing:
        Glyphs::drawIndicator(painter, rect, Glyphs::Indicator::Edit);
        break;
    case DataTable::State::Inserting:
        Glyphs::drawIndicator(painter, rect, Glyphs::Indicator::Insert);
        break;
    default:
        Glyphs::drawIndicator(painter, rect, Glyphs::Indicator::Pointer);
        break;
    }
}

void IndicatorHeader::mousePressEvent(QMouseEvent *event)
{
    // Below the last row there is no section and the index is -1.
    const int row = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0)
        emit rowPressed(row);
}

void IndicatorHeader::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void IndicatorHeader::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void IndicatorHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
