#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class DataTable;
class LookupList;
class QRect;
class QWidget;
struct FieldDef;

// The drop-down of a grid's looked-up cell, working on the looked-up table itself: opening it
// makes the row with the cell's key that table's current row, moving the selection moves it,
// and a choice tells the key of the row chosen.
class LookupDropDown : public QObject
{
    Q_OBJECT

public:
    // The list is made on first opening, as a pop-up of `owner`.
    explicit LookupDropDown(QWidget *owner);

    // nullptr until first opened.
    LookupList *list() const { return m_list; }

    // Shows the names of the looked-up table of `field` below the cell (global coordinates),
    // the name of the row whose key is `key` selected. The looked-up table's pending change is
    // settled first (an untouched new row dropped), so that every name stands at its row.
    // Throws what that post refuses.
    void open(const FieldDef &field, const QVariant &key, const QRect &globalCell);

signals:
    // The key of the row chosen, as the looked-up table holds it.
    void chosen(const QVariant &key);

private:
    void onSelection(int row);
    void onChosen(int row);

    QWidget *m_owner;
    LookupList *m_list = nullptr;
    QPointer<DataTable> m_table;
    QString m_keyField;
    bool m_filling = false;
};
