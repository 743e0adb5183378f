/*
 * Links a pop-up list of names to the looked-up table it was filled from. Opening fills the list
 * in table order, so a list row is also a table row, and both slots rely on that. The slots test
 * the table again, since it may have been closed, shortened or destroyed while the list was up.
 */
#include "controls/LookupDropDown.h"

#include "controls/LookupList.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"

#include <QRect>
#include <QStringList>

LookupDropDown::LookupDropDown(QWidget *owner) : QObject(owner), m_owner(owner)
{
}

void LookupDropDown::open(const FieldDef &field, const QVariant &key, const QRect &globalCell)
{
    DataTable *lookup = field.lookupTable;
    if (!lookup || !lookup->isOpen())
        return;
    lookup->postOrDrop();
    const int result = lookup->fieldIndex(field.lookupResultField);
    QStringList names;
    for (int r = 0; r < lookup->rowCount(); ++r)
        names << lookup->value(r, result).toString();
    // The row whose name the looked-up cell shows, found as the cell finds it.
    const int current = lookup->locate(field.lookupKeyField, key);
    if (current >= 0)
        lookup->moveTo(current);

    m_table = lookup;
    m_keyField = field.lookupKeyField;
    if (!m_list) {
        m_list = new LookupList(m_owner);
        connect(m_list, &QListWidget::currentRowChanged, this, &LookupDropDown::onSelection);
        connect(m_list, &LookupList::chosen, this, &LookupDropDown::onChosen);
    }
    // Refilling the list changes its current row and so fires onSelection, which must not move the
    // table then.
    m_filling = true;
    m_list->popUp(names, current, globalCell);
    m_filling = false;
}

void LookupDropDown::onSelection(int row)
{
    if (m_filling || row < 0 || !m_list->isVisible() || !m_table || !m_table->isOpen()
        || row >= m_table->rowCount())
        return;
    // The handler holds its own QPointer, so a table destroyed before it runs is left alone.
    runHandler([table = m_table, row] {
        if (table)
            table->moveTo(row);
    });
}

void LookupDropDown::onChosen(int row)
{
    if (!m_table || !m_table->isOpen() || row >= m_table->rowCount())
        return;
    emit chosen(m_table->value(row, m_table->fieldIndex(m_keyField)));
}
