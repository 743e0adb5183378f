/*
 * Keeps a table view in step with a DataTable, which holds the current row, while the grid holds
 * the current column. Signals from the table lead to syncCurrent(), which moves the view's
 * selection; user input goes the other way through one in-place editor and a lookup list. Typed
 * text stays in the editor, marked by m_modified, until writeCell() hands it to the table. Closing
 * the editor drops what was not written, so writeCell() has to come before closeEditor() wherever
 * the text should be kept.
 */
#include "controls/DataGrid.h"

#include "controls/CellEditor.h"
#include "controls/IndicatorHeader.h"
#include "controls/LookupDropDown.h"
#include "controls/LookupList.h"
#include "controls/TableModel.h"
#include "dataset/CellValues.h"
#include "dataset/DataSource.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>

namespace {

constexpr int LookupButtonWidth = 16;

// A field's display width in characters, when the column has no width of its own.
int displayWidthOf(const FieldDef &field)
{
    // A text field of size 30 gives 30 characters; one without a size gives 20, and the other
    // kinds give 10.
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::WideText:
    case FieldKind::LookedUp:
        return field.size > 0 ? field.size : 20;
    default:
        return 10;
    }
}

} // namespace

DataGrid::DataGrid(QWidget *parent) : AccessibleTableView(parent), m_indicator(new IndicatorHeader(this))
{
    setVerticalHeader(m_indicator);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoScroll(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *titles = horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setStretchLastSection(false);

    const int rowHeight = fontMetrics().height() + 4;
    m_indicator->setDefaultSectionSize(rowHeight);
    m_indicator->setMinimumSectionSize(rowHeight);

    // The current cell is highlighted only while the grid has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Active, QPalette::Text));
    setPalette(colours);

    connect(m_indicator, &IndicatorHeader::rowPressed, this, [this](int row) {
        setFocus(Qt::MouseFocusReason);
        run([this, row] { moveToRow(row); });
    });
    connect(titles, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::onFocusChanged);
}

DataGrid::~DataGrid()
{
    // Focus changes while the widgets go away must not reach this half-destroyed grid.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void DataGrid::setDataSource(DataSource *source, QList<GridColumn> columns)
{
    // The source must not be null, as its table is read at once. The model goes in before the
    // columns are hidden or sized, because the header has no sections until then.
    m_source = source;
    DataTable *t = source->table();
    m_model = new TableModel(t, columns, this);
    setModel(m_model);
    m_indicator->setTable(t);
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, !columns.at(c).visible);
        if (columns.at(c).width > 0)
            setColumnWidth(c, columns.at(c).width);
    }
    m_column = edgeColumn(false);
    applyDefaultWidths();

    // Connected after the model's own connections, so the rows are there when these run.
    connect(t, &DataTable::opened, this, [this] {
        applyDefaultWidths();
        syncCurrent();
        scrollToTop();
    });
    connect(t, &DataTable::closed, this, [this] {
        closeEditor();
        syncCurrent();
    });
    connect(t, &DataTable::rowsReloaded, this, [this] {
        closeEditor();
        syncCurrent();
    });
    // The editor belongs to the row just left. Text not yet written is dropped here, so whoever
    // moves the row has to write it first.
    connect(t, &DataTable::currentRowChanged, this, [this] {
        closeEditor();
        syncCurrent();
    });
    connect(t, &DataTable::rowInserted, this, &DataGrid::syncCurrent);
    connect(t, &DataTable::rowRemoved, this, &DataGrid::syncCurrent);
    connect(t, &DataTable::stateChanged, this, &DataGrid::onStateChanged);
    connect(t, &DataTable::fieldChanged, this, &DataGrid::onFieldChanged);
    source->addWriter(this, [this] { writeCell(); });
    syncCurrent();
}

DataTable *DataGrid::table() const
{
    return m_source ? m_source->table() : nullptr;
}

LookupList *DataGrid::lookupList() const
{
    return m_dropDown ? m_dropDown->list() : nullptr;
}

bool DataGrid::isEditorOpen() const
{
    // Not isVisible(): with its window hidden the editor is still open, holding its text.
    return m_editor && !m_editor->isHidden();
}

void DataGrid::run(const std::function<void()> &action)
{
    runHandler(action);
}

// --- Columns and fields ---------------------------------------------------------------

const FieldDef *DataGrid::fieldOf(int column) const
{
    return m_model ? m_model->fieldDefOfColumn(column) : nullptr;
}

int DataGrid::fieldIndexOf(int column) const
{
    return m_model ? m_model->fieldOfColumn(column) : -1;
}

QString DataGrid::fieldText(int field) const
{
    return CellValues::displayText(table()->fieldValue(field));
}

bool DataGrid::canType(int column) const
{
    // A def implies a model, and setDataSource() sets that together with the source, so table() is
    // not null once a def is found.
    const FieldDef *def = fieldOf(column);
    return def && table()->canModify() && !def->isReadOnly() && def->kind != FieldKind::Memo
        && def->kind != FieldKind::Blob;
}

bool DataGrid::hasLookupButton(int column) const
{
    const FieldDef *def = fieldOf(column);
    if (!def || !def->isLookup() || !def->lookupTable || !table()->canModify())
        return false;
    // Choosing from the list writes the key field and not the looked-up one, so it is the key that
    // has to exist and be writable.
    const int key = table()->fieldIndex(def->keyField);
    return key >= 0 && !table()->field(key).isReadOnly();
}

int DataGrid::neighbourColumn(int column, int step) const
{
    QHeaderView *titles = horizontalHeader();
    // Steps through places on screen, as the user may have dragged columns. With the columns shown
    // as 2, 0, 1 and column 0 hidden, a step of 1 from column 2 skips 0 and returns 1.
    for (int visual = titles->visualIndex(column) + step; visual >= 0 && visual < titles->count(); visual += step) {
        const int logical = titles->logicalIndex(visual);
        if (!titles->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

int DataGrid::edgeColumn(bool last) const
{
    QHeaderView *titles = horizontalHeader();
    const int count = titles->count();
    for (int i = 0; i < count; ++i) {
        const int logical = titles->logicalIndex(last ? count - 1 - i : i);
        if (!titles->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

int DataGrid::lastRow() const
{
    return table()->isOpen() ? table()->rowCount() - 1 : -1;
}

int DataGrid::pageRows() const
{
    // One row less than fits, so a page keeps a row of the previous one in view: 200 pixels at 20
    // a row give 10 - 1 = 9. A very low grid still moves by 1, and the inner max prevents a
    // division by zero.
    return std::max(1, viewport()->height() / std::max(1, m_indicator->defaultSectionSize()) - 1);
}

void DataGrid::applyDefaultWidths()
{
    // Widths are fitted once, when the fields are first known; the user's widths stay after.
    if (m_widthsSet || !table()->isOpen())
        return;
    m_widthsSet = true;
    const int digit = fontMetrics().horizontalAdvance(u'0');
    for (int c = 0; c < m_model->columns().size(); ++c) {
        const GridColumn &column = m_model->columns().at(c);
        const FieldDef *def = fieldOf(c);
        if (column.width > 0 || !def)
            continue;
        const int title = horizontalHeader()->fontMetrics().horizontalAdvance(column.title) + 8;
        // For a text field of size 30 with digits 7 pixels wide this is 30 * 7 + 4 = 214, unless
        // the title needs more.
        setColumnWidth(c, std::max(displayWidthOf(*def) * digit + 4, title));
    }
}

// --- Following the table ----------------------------------------------------------------

void DataGrid::syncCurrent()
{
    // Setting the current index and scrolling can raise signals that lead back here; m_syncing
    // makes such a nested call return at once.
    if (!m_model || m_syncing)
        return;
    m_syncing = true;
    if (m_column < 0 || isColumnHidden(m_column))
        m_column = edgeColumn(false);
    const int row = table()->isOpen() ? table()->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount() || m_column < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = m_model->index(row, m_column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    m_indicator->viewport()->update();
    viewport()->update();
    m_syncing = false;
}

void DataGrid::onStateChanged()
{
    // A post or cancel from elsewhere ends what the editor held.
    if (table()->state() == DataTable::State::Browsing || table()->state() == DataTable::State::Closed)
        closeEditor();
    m_indicator->viewport()->update();
}

void DataGrid::onFieldChanged(int field)
{
    // Text the user has typed is left alone; only an untouched editor is refilled. fill() emits
    // textChanged but not textEdited, so the editor still counts as untouched.
    if (isEditorOpen() && !m_modified && field == fieldIndexOf(m_column))
        m_editor->fill(fieldText(field));
}

void DataGrid::onFocusChanged(QWidget *old, QWidget *now)
{
    // Leaving the grid means the focus going to another control of the same window; a box
    // or another window coming up is not leaving it.
    const auto inGrid = [this](QWidget *w) { return w && (w == this || isAncestorOf(w)); };
    // now is null when the whole application loses the focus and old is null when it comes back,
    // so switching to another program and returning leaves the editor open.
    if (!inGrid(old) || !now || inGrid(now) || now->window() != window() || !m_model)
        return;
    run([this] { leaveGrid(); });
}

void DataGrid::leaveGrid()
{
    // The order matters: closing first would drop the typed text, and isModified() can tell an
    // untouched new row from a filled one only after the text has been written. An untouched one
    // is cancelled.
    writeCell();
    closeEditor();
    if (table()->state() == DataTable::State::Inserting && !table()->isModified())
        table()->cancel();
}

// --- The cell editor --------------------------------------------------------------------

void DataGrid::openEditor()
{
    // Fills the editor from the field whatever it held before, so pending text has to be written
    // first.
    const int row = table()->currentRow();
    if (row < 0 || !canType(m_column))
        return;
    if (!m_editor) {
        // A child of the viewport, so the cell rectangles that visualRect() returns fit it
        // directly. It is made once, then hidden and shown again.
        m_editor = new CellEditor(viewport());
        m_editor->installEventFilter(this);
        m_editor->hide();
        connect(m_editor, &QLineEdit::textEdited, this, [this] {
            if (m_filling)
                return;
            m_modified = true;
            if (table()->isEditingOrInserting())
                return;
            // The first change starts editing; if the table refuses, the text goes back.
            bool started = false;
            // started stays false when edit() throws, as run() returns even so.
            run([this, &started] {
                table()->edit();
                started = true;
            });
            if (!started && isEditorOpen()) {
                m_modified = false;
                m_editor->fill(fieldText(fieldIndexOf(m_column)));
            }
        });
    }
    const FieldDef *def = fieldOf(m_column);
    m_editor->setCharacterLimit(def->isText() ? def->size : 0);
    m_editor->setAlignment(def->isInteger() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_filling = true;
    m_editor->fill(fieldText(fieldIndexOf(m_column)));
    m_filling = false;
    m_modified = false;
    m_editor->selectAll();
    // A screen reader names the editor after the column being edited.
    m_editor->setAccessibleName(m_model->headerData(m_column, Qt::Horizontal).toString());
    m_editor->setGeometry(visualRect(m_model->index(row, m_column)));
    m_editor->show();
    // The focus stays within the grid, so onFocusChanged() does not take this for leaving.
    m_editor->setFocus(Qt::OtherFocusReason);
}

void DataGrid::closeEditor()
{
    if (!isEditorOpen())
        return;
    // The grid takes the focus first, so hiding the editor does not pass it on to another control.
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    m_modified = false;
}

void DataGrid::writeCell()
{
    if (!isEditorOpen() || !m_modified)
        return;
    // If setFieldText() throws, the line after it is skipped and m_modified stays true, so the
    // typed text still counts as pending.
    table()->setFieldText(fieldIndexOf(m_column), m_editor->text());
    m_modified = false;
}

void DataGrid::updateEditorGeometries()
{
    // The base class places only editors opened through its delegate, so this one has to follow
    // scrolling and column changes here.
    QTableView::updateEditorGeometries();
    if (isEditorOpen() && table()->currentRow() >= 0)
        m_editor->setGeometry(visualRect(m_model->index(table()->currentRow(), m_column)));
}

void DataGrid::typeText(const QString &text)
{
    if (!table()->isOpen() || !canType(m_column))
        return;
    // Refused before edit(), so a wrong key does not put the table into editing.
    if (fieldOf(m_column)->isInteger() && !CellEditor::isIntegerText(text)) {
        beep();
        return;
    }
    if (!table()->isEditingOrInserting())
        table()->edit();
    openEditor();
    if (!isEditorOpen())
        return;
    m_editor->insert(text); // replaces the selected text, as typing over the cell does
    m_modified = true;
}

// --- Looked-up cells --------------------------------------------------------------------

QRect DataGrid::lookupButtonRect() const
{
    const int row = table() ? table()->currentRow() : -1;
    if (row < 0 || !hasLookupButton(m_column))
        return {};
    const QRect cell = visualRect(m_model->index(row, m_column));
    // right() is the last pixel inside the cell, hence the + 1: a cell at 100 that is 80 wide ends
    // at 179, and its button covers 164 to 179.
    return QRect(cell.right() - LookupButtonWidth + 1, cell.top(), LookupButtonWidth, cell.height());
}

void DataGrid::openLookupList()
{
    const int row = table()->currentRow();
    if (row < 0 || !hasLookupButton(m_column))
        return;
    // Pending text is written first, so that the key read below takes account of it and closing
    // the editor loses nothing.
    writeCell();
    closeEditor();
    if (!m_dropDown) {
        m_dropDown = new LookupDropDown(this);
        connect(m_dropDown, &LookupDropDown::chosen, this, &DataGrid::chooseLookup);
    }
    const FieldDef &def = *fieldOf(m_column);
    const QRect cell = visualRect(m_model->index(row, m_column));
    m_dropDown->open(def, table()->fieldValue(table()->fieldIndex(def.keyField)),
                     QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size()));
    // A screen reader names the list after its column.
    if (LookupList *list = lookupList())
        list->setAccessibleName(m_model->headerData(m_column, Qt::Horizontal).toString());
}

void DataGrid::chooseLookup(const QVariant &key)
{
    setFocus(Qt::PopupFocusReason);
    run([this, key] {
        const FieldDef *def = fieldOf(m_column);
        if (!def || !def->isLookup())
            return;
        // The table has to be editing before a field is set; if edit() throws, the key stays as it
        // was.
        if (!table()->isEditingOrInserting())
            table()->edit();
        table()->setFieldValue(table()->fieldIndex(def->keyField), key);
    });
}
