// What the user does in a DataGrid: moving among its rows and columns, its keys, the mouse.
#include "controls/DataGrid.h"

#include "controls/CellEditor.h"
#include "controls/ConfirmBox.h"
#include "controls/ControlTab.h"
#include "controls/GridKeys.h"
#include "controls/LookupList.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

// --- Moving -----------------------------------------------------------------------------

void DataGrid::moveToRow(int row)
{
    DataTable *t = table();
    if (!t->isOpen() || t->isEmpty())
        return;
    // Callers pass targets without checking them: Page Up on row 3 with a page of 8 asks for row
    // -5 and gets 0. The isEmpty test above keeps the upper bound at 0 or more, which std::clamp
    // needs.
    row = std::clamp(row, 0, t->rowCount() - 1);
    // A target equal to the current row returns before anything is written or closed, so Up on the
    // first row leaves an open editor and a half-typed row as they are.
    const int current = t->currentRow();
    if (row == current)
        return;
    // Throws when the field refuses the text; the move then stops here, with the editor open on
    // the same row.
    writeCell();
    if (t->isEditingOrInserting()) {
        // An untouched new row is dropped: the rows below it move up by one.
        const bool dropsNewRow = t->state() == DataTable::State::Inserting && !t->isModified();
        // dropsNewRow has to be read before this call, which ends the inserting state. With an
        // untouched new row at 2 and a click on row 5, the wanted row is at 4 once the new one is
        // gone; a target above row 2 keeps its number.
        t->postOrDrop();
        if (dropsNewRow && row > current)
            --row;
    }
    closeEditor();
    // The row count is read again because the drop above may have shortened the table.
    t->moveTo(std::clamp(row, 0, t->rowCount() - 1));
}

void DataGrid::setColumn(int column)
{
    // neighbourColumn gives a negative number when there is no further column, so Left in the
    // first column ends here and the editor stays open.
    if (column < 0 || column == m_column)
        return;
    // The write comes before m_column changes: a refused text throws while its own cell is still
    // the current one.
    writeCell();
    closeEditor();
    m_column = column;
    syncCurrent();
}

void DataGrid::appendRow()
{
    DataTable *t = table();
    if (!t->canModify())
        return;
    writeCell();
    // Pressing Down repeatedly on an untouched new last row keeps that one blank row instead of
    // stacking up more. The test follows writeCell so that it judges the row with the open cell's
    // text already in it.
    if (t->state() == DataTable::State::Inserting && !t->isModified() && t->currentRow() == lastRow())
        return;
    closeEditor();
    t->append();
}

void DataGrid::insertRow()
{
    if (!table()->canModify())
        return;
    writeCell();
    closeEditor();
    table()->insert();
}

void DataGrid::deleteRow()
{
    if (!table()->canModify() || table()->isEmpty())
        return;
    // Asked before the editor is closed, so declining leaves the cell and its typed text as they
    // were.
    if (!ConfirmBox::confirmDelete())
        return;
    // No writeCell here, unlike insertRow: the row is going away, and a text its field refuses
    // must not block the deletion.
    closeEditor();
    table()->remove();
}

void DataGrid::escape()
{
    // Esc works in two steps: the first puts the field's text back and keeps the editor open, the
    // next one closes it and cancels the row.
    if (isEditorOpen() && m_modified) {
        m_filling = true;
        m_editor->fill(fieldText(fieldIndexOf(m_column)));
        m_filling = false;
        m_editor->selectAll();
        // Cleared after the fill, so that the next Esc takes the second step and writeCell finds
        // nothing to write.
        m_modified = false;
        return;
    }
    closeEditor();
    if (table()->isEditingOrInserting())
        table()->cancel();
}

void DataGrid::tabForward()
{
    const int next = neighbourColumn(m_column, 1);
    if (next >= 0) {
        setColumn(next);
        return;
    }
    const int row = table()->currentRow();
    // A negative row means there is no current row, as in an empty table, so Tab starts the first
    // one.
    if (row < 0 || row == lastRow())
        appendRow();
    else
        moveToRow(row + 1);
    // Comes after the row change: if that throws, the column stays on the cell that was refused.
    setColumn(edgeColumn(false));
}

bool DataGrid::tabBackward()
{
    const int previous = neighbourColumn(m_column, -1);
    if (previous >= 0) {
        setColumn(previous);
        return true;
    }
    const int row = table()->currentRow();
    // False tells handleKey that no cell lies before this one and that the focus should leave the
    // grid.
    if (row <= 0)
        return false;
    moveToRow(row - 1);
    setColumn(edgeColumn(true));
    return true;
}

// --- Events -----------------------------------------------------------------------------

bool DataGrid::handleKey(QKeyEvent *event)
{
    // Before setDataSource has supplied a model no key is handled, and keyPressEvent passes it on
    // as ignored.
    if (!m_model)
        return false;
    const int row = table()->currentRow();
    // The same key can mean different things with the editor open: Enter opens it, or writes the
    // cell when it is already open.
    switch (gridCommandOf(*event, isEditorOpen())) {
    case GridCommand::None:
        return false;
    // Consumes the key without doing anything, since the switch ends in returning true.
    case GridCommand::Swallow:
        break;
    case GridCommand::RowUp:
        run([this, row] { moveToRow(row - 1); });
        break;
    case GridCommand::RowDown:
        run([this, row] {
            if (row == lastRow())
                appendRow();
            else
                moveToRow(row + 1);
        });
        break;
    case GridCommand::PageUp:
        run([this, row] { moveToRow(row - pageRows()); });
        break;
    case GridCommand::PageDown:
        run([this, row] { moveToRow(row + pageRows()); });
        break;
    case GridCommand::FirstRow:
        run([this] { moveToRow(0); });
        break;
    case GridCommand::LastRow:
        run([this] { moveToRow(lastRow()); });
        break;
    case GridCommand::FirstColumn:
        run([this] { setColumn(edgeColumn(false)); });
        break;
    case GridCommand::LastColumn:
        run([this] { setColumn(edgeColumn(true)); });
        break;
    case GridCommand::ColumnLeft:
        run([this] { setColumn(neighbourColumn(m_column, -1)); });
        break;
    case GridCommand::ColumnRight:
        run([this] { setColumn(neighbourColumn(m_column, 1)); });
        break;
    case GridCommand::LeaveForward:
    case GridCommand::LeaveBackward:
        // From the grid, not from its open editor, which stands elsewhere in the focus chain.
        ControlTab::leave(this, ControlTab::of(*event));
        break;
    case GridCommand::TabForward:
        run([this] { tabForward(); });
        break;
    case GridCommand::TabBackward: {
        // Starts as true so that an error inside tabBackward, which skips the assignment, keeps
        // the focus in the grid.
        bool stayed = true;
        run([this, &stayed] { stayed = tabBackward(); });
        // Naming QAbstractScrollArea passes over QAbstractItemView's version, which holds the
        // focus while Tab navigates cells.
        if (!stayed)
            QAbstractScrollArea::focusNextPrevChild(false);
        break;
    }
    case GridCommand::OpenList:
        run([this] { openLookupList(); });
        break;
    case GridCommand::Escape:
        run([this] { escape(); });
        break;
    case GridCommand::WriteCell:
        run([this] {
            // A refused text throws before closeEditor, leaving the editor open for correction.
            writeCell();
            closeEditor();
        });
        break;
    case GridCommand::OpenEditor:
        run([this] { openEditor(); });
        break;
    case GridCommand::InsertRow:
        run([this] { insertRow(); });
        break;
    case GridCommand::DeleteRow:
        run([this] { deleteRow(); });
        break;
    case GridCommand::Type:
        run([this, text = event->text()] { typeText(text); });
        break;
    }
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        event->ignore();
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The open editor has the keyboard focus, so its keys are offered to the grid first; what
    // handleKey declines goes on to the editor.
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleKey(key))
            return true;
        const QString text = key->text();
        const FieldDef *def = fieldOf(m_column);
        // Only printable text is tested, so editing keys without any still reach the editor of an
        // integer field.
        if (def && def->isInteger() && startsPrintable(text) && !CellEditor::isIntegerText(text)) {
            beep();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (!m_model || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return;
    // Tested before the current-cell case: the button belongs to the current cell, and a click on
    // it would otherwise open the editor.
    if (lookupButtonRect().contains(pos)) {
        run([this] { openLookupList(); });
        return;
    }
    // The first click makes a cell current, a second one on it opens the editor.
    if (index.row() == table()->currentRow() && index.column() == m_column) {
        run([this] { openEditor(); });
        return;
    }
    run([this, index] {
        moveToRow(index.row());
        setColumn(index.column());
    });
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a quick pair as a double click; treated as a press, it opens
    // the cell the first one made current.
    mousePressEvent(event);
}

void DataGrid::mouseMoveEvent(QMouseEvent *event)
{
    // No dragging a selection: the current cell moves by clicks only.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
}

void DataGrid::focusInEvent(QFocusEvent *event)
{
    // Not QAbstractItemView's: it would make a cell current on its own.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void DataGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void DataGrid::paintEvent(QPaintEvent *event)
{
    // The cells are painted first, so the button lands on top of them.
    QTableView::paintEvent(event);
    const QRect button = lookupButtonRect();
    if (button.isEmpty() || isEditorOpen())
        return;
    QPainter painter(viewport());
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button;
    // Replaces the state initFrom copied from the whole grid, so the button looks raised and
    // enabled whatever the grid's own state.
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    // Three pixels of margin on each side: a 17 by 20 button leaves 11 by 14 for the arrow.
    arrow.rect = button.adjusted(3, 3, -3, -3);
    arrow.state = QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}
