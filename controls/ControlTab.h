#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Ctrl+Tab and Ctrl+Shift+Tab move the keyboard focus from a control to the next or the
// previous control of its window in tab order, whatever inside the control has the focus (a
// grid's open cell editor): the first press leaves the control, both ways. Plain Tab stays
// the control's own (a grid moves between its cells with it).
class ControlTab : public QObject
{
    Q_OBJECT

public:
    enum class Direction { None, Forward, Backward };

    // Makes Ctrl+Tab and Ctrl+Shift+Tab pressed in `control` leave it; the filter is owned by it.
    static void install(QWidget *control);

    // Forward for Ctrl+Tab, Backward for Ctrl+Shift+Tab (which arrives as Backtab), else None.
    static Direction of(const QKeyEvent &event);

    // Gives the focus to the control after (or before) `control` in its window's tab order
    // that takes focus by Tab, leaving out what lies inside `control`. False when there is none.
    static bool leave(QWidget *control, Direction direction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ControlTab(QWidget *control);
};
