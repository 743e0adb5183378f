#include "controls/DataMemo.h"

#include "dataset/DataSource.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>

namespace {

// Keys that change the text of a plain text edit.
bool changesText(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

} // namespace

DataMemo::DataMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_modified = true;
    });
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
    m_loading = true;
    if (!m_text.isLoadedIn(this, text))
        m_text.load(this, text);
    m_loading = false;
    m_modified = false;
}

bool DataMemo::startEditing()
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
    m_text.accept(document()->toRawText());
    t->setFieldText(field(), m_text.text());
    m_modified = false;
}

QString DataMemo::text() const
{
    return m_modified ? m_text.merged(document()->toRawText()) : m_text.text();
}

void DataMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_modified = false;
        load();
        event->accept();
        return;
    }
    if (changesText(event) && !startEditing()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool DataMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return canChange() && QPlainTextEdit::canInsertFromMimeData(source);
}

void DataMemo::insertFromMimeData(const QMimeData *source)
{
    if (!startEditing())
        return;
    // A paste longer than the shown part would be laid out whole for every key.
    const QString text = source->text();
    if (text.size() > MemoText::ShownLength)
        m_text.insert(this, text);
    else
        QPlainTextEdit::insertFromMimeData(source);
}

void DataMemo::onFocusChanged(QWidget *old, QWidget *now)
{
    // Losing the focus to another control of the window writes the text; a box or another
    // window coming up does not.
    if (old != this || !now || now->window() != window())
        return;
    runHandler([this] { writeText(); });
}
