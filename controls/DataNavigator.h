#pragma once

#include "controls/Glyphs.h"

#include <QWidget>
#include <array>

class DataSource;
class DataTable;
class QToolButton;

// A row of ten picture buttons acting on a table: First, Prior, Next, Last, Insert, Delete,
// Edit, Post, Cancel, Refresh. The buttons take no keyboard focus and carry no captions or
// tooltips; each is enabled only while its action makes sense, all of them disabled while
// the table is closed. Errors of an action are shown in the error box. On the accessibility
// bus the row reads as a tool bar named by the window after its table, and each button by
// what it does ("Первая запись", ...).
class DataNavigator : public QWidget
{
    Q_OBJECT

public:
    using Button = Glyphs::Navigator;
    static constexpr int ButtonCount = 10;
    static constexpr int ButtonWidth = 24;
    static constexpr int ButtonHeight = 25;

    explicit DataNavigator(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    QToolButton *button(Button which) const { return m_buttons[int(which)]; }
    // The buttons' object names: "First", "Prior", ...
    static QString buttonName(Button which);
    // What a button does, as a screen reader names it: "Первая запись", "Предыдущая запись", ...
    static QString buttonHint(Button which);

private:
    void updateButtons();
    void act(Button which);

    DataSource *m_source = nullptr;
    std::array<QToolButton *, ButtonCount> m_buttons{};
};
