#pragma once

#include <QString>

// One column of a data grid: the field it shows, its title, whether it is shown and its width
// in pixels (0: fitted to the field's display width, never less than the title).
struct GridColumn
{
    QString field;
    QString title;
    bool visible = true;
    int width = 0;
};
