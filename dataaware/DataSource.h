#pragma once

#include <QObject>

class DataTable;

// Links a table to the controls bound to it.
class DataSource : public QObject
{
    Q_OBJECT

public:
    DataSource(DataTable *table, const QString &name, QObject *parent = nullptr)
        : QObject(parent), m_table(table)
    {
        setObjectName(name);
    }

    DataTable *table() const { return m_table; }

private:
    DataTable *m_table;
};
