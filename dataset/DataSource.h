#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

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

    // A bound control that holds typed text not yet in its field registers how to write it.
    void addWriter(QObject *control, std::function<void()> write)
    {
        m_writers.push_back({control, std::move(write)});
    }

    // Writes the text held by the bound controls into the fields of the current row, so that
    // a post asked for from elsewhere (a navigator button) includes it. Throws what a field
    // refuses.
    void writeControls()
    {
        for (const Writer &writer : m_writers)
            if (writer.control)
                writer.write();
    }

private:
    struct Writer
    {
        QPointer<QObject> control;
        std::function<void()> write;
    };
    DataTable *m_table;
    std::vector<Writer> m_writers;
};
