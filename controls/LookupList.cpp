/*
 * A pop-up list that is refilled on each popUp and reports a choice by row number through chosen.
 * Typed letters gather in m_search, which starts empty at each opening. Enter and a click hide the
 * list before they emit, so a receiver finds it already closed.
 */
#include "controls/LookupList.h"

#include <QKeyEvent>
#include <QScreen>

LookupList::LookupList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("LookupList"));
    setWindowFlags(Qt::Popup);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
}

void LookupList::popUp(const QStringList &names, int current, const QRect &globalCell)
{
    clear();
    addItems(names);
    m_search.clear();
    if (current >= 0) {
        setCurrentRow(current);
        scrollToItem(item(current), QAbstractItemView::PositionAtTop);
    } else {
        setCurrentRow(-1);
    }
    // An empty list has no row to measure, so the font's height stands in for one.
    const int rowHeight = names.isEmpty() ? fontMetrics().height() + 2 : sizeHintForRow(0);
    const int height = VisibleRows * rowHeight + 2 * frameWidth();
    // QRect's bottom is its last pixel row, hence the 1: a cell with top 100 and height 20 ends at
    // 119 and the list starts at 120. Moved above, the list ends at 99.
    QRect rect(globalCell.bottomLeft() + QPoint(0, 1), QSize(globalCell.width(), height));
    if (const QScreen *screen = QWidget::screen(); screen && rect.bottom() > screen->geometry().bottom())
        rect.moveBottom(globalCell.top() - 1);
    setGeometry(rect);
    show();
    setFocus(Qt::PopupFocusReason);
}

void LookupList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        hide();
        // With no current row, Enter just closes the list.
        if (currentRow() >= 0)
            emit chosen(currentRow());
        return;
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Backspace:
        // Backspace drops the whole search text, not its last letter; the selection stays.
        m_search.clear();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString search = m_search + text;
        for (int row = 0; row < count(); ++row) {
            if (item(row)->text().startsWith(search, Qt::CaseInsensitive)) {
                // The search grows only on a match: after "ab", an "x" that fits no name leaves
                // "ab", and the next letter is tried behind that.
                m_search = search;
                setCurrentRow(row);
                break;
            }
        }
        // Taken even without a match, so that QListWidget's own keyboard search does not act on
        // the letter as well.
        return;
    }
    if (event->key() == Qt::Key_Up && (event->modifiers() & Qt::AltModifier)) {
        hide();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void LookupList::focusInEvent(QFocusEvent *event)
{
    // Not QAbstractItemView's, which would make the first name current when none matches.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LookupList::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidgetItem *clicked = itemAt(event->position().toPoint());
    // A release on no item chooses nothing and leaves the list open.
    if (!clicked) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    const int row = this->row(clicked);
    hide();
    emit chosen(row);
}
