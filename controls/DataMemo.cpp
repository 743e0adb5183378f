#include "controls/DataMemo.h"

#include "dataset/DataSource.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

DataMemo::DataMemo(QWidget *parent) : MemoView(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &DataMemo::onFocusChanged);
}

DataMemo::~DataMemo()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void DataMemo::setDataSource(DataSource *source, const QString &fieldName)
{
    m_source = source;
    m_fieldName = fieldName;
    DataTable *t = source->table();
    for (auto signal : {&DataTable::opened, &DataTable::closed, &DataTable::rowsReloaded})
        connect(t, signal, this, &DataMemo::load);
    connect(t, &DataTable::currentRowChanged, this, &DataMemo::load);
    connect(t, &DataTable::stateChanged, this, [this](DataTable::State state) {
        // A cancel brings back the stored text.
        if (state == DataTable::State::Browsing || state == DataTable::State::Closed)
            load();
    });
    connect(t, &DataTable::fieldChanged, this, [this](int changed) {
        if (changed == field() && !m_modified)
            load();
    });
    source->addWriter(this, [this] { writeText(); });
    load();
}

int DataMemo::field() const
{
    DataTable *t = m_source ? m_source->table() : nullptr;
    return t && t->isOpen() ? t->fieldIndex(m_fieldName) : -1;
}

bool DataMemo::canChange() const
{
    return field() >= 0 && m_source->table()->canModify();
}

void DataMemo::load()
{
    if (m_loading)
        return;
    DataTable *t = m_source->table();
    const int f = field();
    const QString text = f >= 0 && t->currentRow() >= 0 ? t->fieldValue(f).toString() : QString();
    if (m_modified || text != this->text())
        setText(text);
    // What undo takes back ends with the field's text: a post, a cancel, another row.
    clearHistory();
    m_modified = false;
}

bool DataMemo::canEdit() const
{
    return !isReadOnly() && canChange();
}

bool DataMemo::editing()
{
    if (!canChange())
        return false;
    DataTable *t = m_source->table();
    if (t->isEditingOrInserting())
        return true;
    bool started = false;
    runHandler([this, t, &started] {
        // The table's signals must not reload the memo while the user's change is on its way.
        const QScopedValueRollback loading(m_loading, true);
        t->edit();
        started = true;
    });
    return started;
}

void DataMemo::writeText()
{
    if (!m_modified || field() < 0)
        return;
    DataTable *t = m_source->table();
    if (!t->isEditingOrInserting()) {
        const QScopedValueRollback loading(m_loading, true);
        t->edit();
    }
    t->setFieldText(field(), text());
    m_modified = false;
}

void DataMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_modified = false;
        load();
        event->accept();
        return;
    }
    MemoView::keyPressEvent(event);
}

void DataMemo::onFocusChanged(QWidget *old, QWidget *now)
{
    // Losing the focus to another control of the window writes the text; a box or another
    // window coming up does not.
    if (old != this || !now || now->window() != window())
        return;
    runHandler([this] { writeText(); });
}
