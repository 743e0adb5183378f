/*
 * Recentres the box whenever it is shown, within the screen area that panels leave free.
 */
#include "platform/ScreenCentredBox.h"

#include <QScreen>

ScreenCentredBox::ScreenCentredBox(Icon icon, const QString &title, const QString &text, QWidget *parent)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, parent)
{
}

void ScreenCentredBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event); // sizes the box to its contents
    const QRect screenRect = screen()->availableGeometry();
    QRect frame = frameGeometry();
    // The frame is what gets centred, because move() places a window by its frame's corner.
    frame.moveCenter(screenRect.center());
    move(frame.topLeft());
}
