#pragma once

#include <QPointer>
#include <QScrollArea>

// A window's client area that scrolls its contents: controls are placed at fixed positions on
// surface(), and a scroll bar shows exactly while the visible controls reach past the visible
// area. Controls marked with ignoreExtent() (a background picture) never make it scroll.
class ScrollingSurface : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollingSurface(QWidget *parent = nullptr);
    ~ScrollingSurface() override;

    QWidget *surface() const { return m_surface; }
    void ignoreExtent(QWidget *control);

    // The bottom-right corner of the area the counted, visible controls cover.
    QSize contentExtent() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateExtent();
    void onFocusChanged(QWidget *old, QWidget *now);

    QWidget *m_surface;
};
