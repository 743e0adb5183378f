#pragma once

#include <QMessageBox>

// A message box that stands in the middle of its screen. Qt places a box before it is shown,
// guessing the window frame from the other windows' frames; where the platform learns the
// frame only later (X under a window manager) the guess leaves the box up to 40 pixels off.
// This box centres itself once it knows its final size.
class ScreenCentredBox : public QMessageBox
{
    Q_OBJECT

public:
    ScreenCentredBox(Icon icon, const QString &title, const QString &text, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
