/*
 * Builds a strip of icon buttons that drive one table, and keeps them enabled to match its state.
 * A click runs act inside runHandler; the signals the table then sends lead back to updateButtons,
 * which works out every button's state afresh. A button's number indexes the names, the hints, the
 * enabled flags and m_buttons alike, so all of them must keep the order of Glyphs::Navigator.
 * setDataSource has to come first, as act and updateButtons use m_source unchecked; until then the
 * buttons stay disabled.
 */
#include "controls/DataNavigator.h"

#include "controls/ConfirmBox.h"
#include "dataset/DataSource.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"

#include <QAccessibleWidget>
#include <QIcon>
#include <QToolButton>

namespace {

// The row of buttons reads as a tool bar: a plain widget would read as an unnamed client area.
QAccessibleInterface *navigatorFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("DataNavigator") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ToolBar);
    // A null result tells Qt that this factory does not serve the class, and the lookup goes on
    // elsewhere.
    return nullptr;
}

} // namespace

DataNavigator::DataNavigator(QWidget *parent) : QWidget(parent)
{
    // A static initializer runs once per process, however many navigators are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(navigatorFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < ButtonCount; ++i) {
        const auto which = Button(i);
        auto *button = new QToolButton(this);
        button->setObjectName(buttonName(which));
        button->setAccessibleName(buttonHint(which));
        // A click therefore leaves the focus in the control being typed in, whose text is not
        // written by a loss of focus; act calls writeControls for that reason.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(QIcon(Glyphs::navigatorPicture(which)));
        button->setIconSize(QSize(16, 16));
        // Buttons stand edge to edge: number 3 starts at x = 72, and ten of them make the strip
        // 240 wide.
        button->setGeometry(i * ButtonWidth, 0, ButtonWidth, ButtonHeight);
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, [this, which] { runHandler([this, which] { act(which); }); });
        m_buttons[i] = button;
    }
    resize(ButtonCount * ButtonWidth, ButtonHeight);
}

QString DataNavigator::buttonName(Button which)
{
    static const char *const names[ButtonCount] = {"First", "Prior", "Next", "Last", "Insert",
                                                   "Delete", "Edit", "Post", "Cancel", "Refresh"};
    return QString::fromLatin1(names[int(which)]);
}

QString DataNavigator::buttonHint(Button which)
{
    static const char16_t *const hints[ButtonCount] = {
        u"Первая запись",   u"Предыдущая запись", u"Следующая запись", u"Последняя запись",
        u"Добавить запись", u"Удалить запись",    u"Изменить запись",  u"Сохранить запись",
        u"Отменить изменения", u"Обновить данные"};
    return QString::fromUtf16(hints[int(which)]);
}

void DataNavigator::setDataSource(DataSource *source)
{
    m_source = source;
    DataTable *t = source->table();
    for (auto signal : {&DataTable::opened, &DataTable::closed, &DataTable::rowsReloaded})
        connect(t, signal, this, &DataNavigator::updateButtons);
    // Connected apart from the loop above, whose list needs signals of one type, while this one
    // carries a state.
    connect(t, &DataTable::stateChanged, this, &DataNavigator::updateButtons);
    connect(t, &DataTable::currentRowChanged, this, &DataNavigator::updateButtons);
    // A row added below the current one can end its being the last without the current row
    // changing.
    connect(t, &DataTable::rowInserted, this, &DataNavigator::updateButtons);
    connect(t, &DataTable::rowRemoved, this, &DataNavigator::updateButtons);
    // The table may already be open, in which case no signal is due to set the buttons.
    updateButtons();
}

void DataNavigator::updateButtons()
{
    DataTable *t = m_source->table();
    const bool open = t->isOpen();
    const bool changeable = open && t->canModify();
    const bool hasRows = open && !t->isEmpty();
    const bool pending = t->isEditingOrInserting();
    // On the first of five rows of a modifiable table in the Browsing state, First, Prior, Post
    // and Cancel are off and the other six are on.
    const bool enabled[ButtonCount] = {
        hasRows && !t->isFirst(),                           // First
        hasRows && !t->isFirst(),                           // Prior
        hasRows && !t->isLast(),                            // Next
        hasRows && !t->isLast(),                            // Last
        changeable,                                         // Insert
        changeable && hasRows,                              // Delete
        changeable && t->state() == DataTable::State::Browsing, // Edit
        changeable && pending,                              // Post
        changeable && pending,                              // Cancel
        changeable,                                         // Refresh
    };
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setEnabled(enabled[i]);
}

void DataNavigator::act(Button which)
{
    DataTable *t = m_source->table();
    if (!t->isOpen())
        return;
    switch (which) {
    case Button::First:
        // Puts text still sitting in a control into the row before the table moves off it; an
        // exception leaving this call skips the move.
        m_source->writeControls();
        t->first();
        break;
    case Button::Prior:
        m_source->writeControls();
        t->prior();
        break;
    case Button::Next:
        m_source->writeControls();
        t->next();
        break;
    case Button::Last:
        m_source->writeControls();
        t->last();
        break;
    case Button::Insert:
        m_source->writeControls();
        t->insert();
        break;
    case Button::Delete:
        // Nothing is written first, since the typed text would go with the row.
        if (ConfirmBox::confirmDelete())
            t->remove();
        break;
    case Button::Edit:
        t->edit();
        break;
    case Button::Post:
        // Without this the row would be posted lacking the text last typed.
        m_source->writeControls();
        t->post();
        break;
    case Button::Cancel:
        // Typed text is left unwritten here: the return to Browsing makes a DataMemo reload the
        // stored text.
        t->cancel();
        break;
    case Button::Refresh:
        // Reloaded rows make a DataMemo replace its text, so typed text has to reach the row
        // beforehand.
        m_source->writeControls();
        t->refresh();
        break;
    }
}
