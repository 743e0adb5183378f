/*
 * Watches a control's key presses with an event filter, classes each one by its modifiers and key,
 * and for the Ctrl+Tab pair walks the focus chain until another control takes the focus. The
 * filter is a child of the control it watches, and eventFilter() relies on that parent to
 * recognise it.
 */
#include "controls/ControlTab.h"

#include <QKeyEvent>
#include <QWidget>

ControlTab::ControlTab(QWidget *control) : QObject(control) {}

void ControlTab::install(QWidget *control)
{
    control->installEventFilter(new ControlTab(control));
}

ControlTab::Direction ControlTab::of(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier))
        return Direction::None;
    if (event.key() == Qt::Key_Backtab || (event.key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
        return Direction::Backward;
    return event.key() == Qt::Key_Tab ? Direction::Forward : Direction::None;
}

bool ControlTab::leave(QWidget *control, Direction direction)
{
    if (direction == Direction::None)
        return false;
    const bool forward = direction == Direction::Forward;
    QWidget *window = control->window();
    for (QWidget *w = forward ? control->nextInFocusChain() : control->previousInFocusChain(); w && w != control;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // A widget with a focus proxy is passed over, as setFocus() would hand the focus on to
        // another widget.
        if (control->isAncestorOf(w) || w->window() != window || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool ControlTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == parent()) {
        const Direction direction = of(*static_cast<QKeyEvent *>(event));
        if (direction != Direction::None) {
            // The press is swallowed even when leave() finds no other control, so the watched
            // control does not act on it as a Tab.
            leave(static_cast<QWidget *>(watched), direction);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
