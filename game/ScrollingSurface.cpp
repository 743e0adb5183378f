/*
 * Scrolls a surface of freely placed controls by keeping its minimum size equal to the extent they
 * cover. An event filter on the surface notices added and removed children, and the same filter on
 * each added control reports when it shows, hides, moves or resizes. These events lead to
 * updateExtent, and a focus change also scrolls the focused control into view.
 */
#include "game/ScrollingSurface.h"

#include <QApplication>
#include <QChildEvent>
#include <QScrollBar>

ScrollingSurface::ScrollingSurface(QWidget *parent) : QScrollArea(parent), m_surface(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    // The surface fills the viewport but never shrinks below its minimum size, which is how
    // updateExtent makes the bars appear.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_surface->installEventFilter(this);
    setWidget(m_surface); // takes ownership
    connect(qApp, &QApplication::focusChanged, this, &ScrollingSurface::onFocusChanged);
}

static const char IgnoreExtentProperty[] = "ignoreExtent";

ScrollingSurface::~ScrollingSurface()
{
    // The surface and its controls outlive this part of the object: stop listening first.
    disconnect(qApp, nullptr, this, nullptr);
    m_surface->removeEventFilter(this);
    for (QObject *child : m_surface->children())
        child->removeEventFilter(this);
}

void ScrollingSurface::ignoreExtent(QWidget *control)
{
    // Setting the mark triggers none of the events handled in eventFilter, so the extent is
    // recomputed by hand.
    control->setProperty(IgnoreExtentProperty, true);
    updateExtent();
}

QSize ScrollingSurface::contentExtent() const
{
    int right = 0;
    int bottom = 0;
    for (QObject *child : m_surface->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // isHidden() reflects the control's own state, so a shown control still counts while its
        // window is hidden.
        if (!control || control->isHidden() || control->property(IgnoreExtentProperty).toBool())
            continue;
        const QRect area = control->geometry();
        // QRect::right() would be one pixel short; a control at x 550 with width 70 gives 620.
        right = qMax(right, area.x() + area.width());
        bottom = qMax(bottom, area.y() + area.height());
    }
    return {right, bottom};
}

bool ScrollingSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // The control may still be under construction, so it is only watched here; its later
            // events bring it into the extent.
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved) {
            updateExtent();
        }
    } else {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
            updateExtent();
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollingSurface::updateExtent()
{
    const QSize extent = contentExtent();
    m_surface->setMinimumSize(extent);
    // Once nothing reaches past the visible area the contents are shown unscrolled again, so
    // that what is placed next starts from the origin.
    if (extent.width() <= viewport()->width())
        horizontalScrollBar()->setValue(0);
    if (extent.height() <= viewport()->height())
        verticalScrollBar()->setValue(0);
}

void ScrollingSurface::onFocusChanged(QWidget *, QWidget *now)
{
    if (now && now != m_surface && m_surface->isAncestorOf(now)) {
        // Refreshed first, so that the scrolling works with the extent of the current controls.
        updateExtent();
        ensureWidgetVisible(now, 0, 0);
    }
}
