#pragma once

#include "controls/AccessibleTableView.h"
#include "controls/CellEditor.h"
#include "controls/GridColumn.h"

class DataSource;
class DataTable;
class IndicatorHeader;
class LookupDropDown;
class LookupList;
class TableModel;
struct FieldDef;

// A grid over the rows of a table: a title row, an indicator column and the configured
// columns. The grid's current row is always the table's current row; every change goes
// through the table (edit, insert, append, post, cancel, remove, field text). Errors raised
// while handling a key, a click or a change of focus are shown in the error box.
//
// Keys: arrows, Page Up/Down and Ctrl+Home/End move; Tab and Shift+Tab move between columns
// (Ctrl+Tab leaves the grid); typing opens the cell editor and starts editing; F2 or Enter
// open the editor, Enter in it writes the cell; Esc reverts the open cell, then cancels the
// row; Insert inserts above; Down on the last row and Tab past the last cell append;
// Ctrl+Delete deletes after the confirmation; Alt+Down opens a looked-up cell's list.
class DataGrid : public AccessibleTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource *source, QList<GridColumn> columns);
    DataSource *dataSource() const { return m_source; }
    DataTable *table() const;
    TableModel *tableModel() const { return m_model; }

    // The column (logical index) of the current cell.
    int currentColumn() const { return m_column; }
    // The in-place editor; nullptr until first opened.
    CellEditor *cellEditor() const { return m_editor; }
    bool isEditorOpen() const;
    // The drop-down list of looked-up cells; nullptr until first opened.
    LookupList *lookupList() const;
    // Where the drop-down button of the current looked-up cell is, in viewport coordinates
    // (empty when the current cell has none).
    QRect lookupButtonRect() const;

    // Writes the open cell's text into its field when it was changed. Throws what the
    // field refuses; the editor then stays open.
    void writeCell();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateEditorGeometries() override;

private:
    bool handleKey(QKeyEvent *event);
    void run(const std::function<void()> &action);

    const FieldDef *fieldOf(int column) const;
    int fieldIndexOf(int column) const;
    QString fieldText(int field) const;
    bool canType(int column) const;
    bool hasLookupButton(int column) const;
    int neighbourColumn(int column, int step) const;
    int edgeColumn(bool last) const;
    int lastRow() const;
    int pageRows() const;

    void syncCurrent();
    void applyDefaultWidths();
    void onStateChanged();
    void onFieldChanged(int field);
    void onFocusChanged(QWidget *old, QWidget *now);

    void openEditor();
    void closeEditor();
    void typeText(const QString &text);
    void moveToRow(int row);
    void setColumn(int column);
    void appendRow();
    void insertRow();
    void deleteRow();
    void escape();
    void tabForward();
    bool tabBackward();
    void leaveGrid();
    void openLookupList();
    void chooseLookup(const QVariant &key);

    DataSource *m_source = nullptr;
    TableModel *m_model = nullptr;
    IndicatorHeader *m_indicator;
    CellEditor *m_editor = nullptr;
    LookupDropDown *m_dropDown = nullptr;
    int m_column = -1;
    bool m_modified = false;
    bool m_syncing = false;
    bool m_widthsSet = false;
    bool m_filling = false;
};
