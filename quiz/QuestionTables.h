#pragma once

#include <QObject>

class Connection;
class DataTable;

// The editor's three tables over the one connection: tbThemes with a field per column,
// tbCat and tbQuest with their fixed fields and a looked-up name each.
class QuestionTables : public QObject
{
    Q_OBJECT

public:
    explicit QuestionTables(Connection *connection, QObject *parent = nullptr);

    DataTable *tbThemes() const { return m_tbThemes; }
    DataTable *tbCat() const { return m_tbCat; }
    DataTable *tbQuest() const { return m_tbQuest; }

    // The refresh command: closes tbThemes, tbCat, tbQuest (pending changes are dropped),
    // then opens them in that order; a failure stops it at that step.
    void refresh();

private:
    DataTable *m_tbThemes;
    DataTable *m_tbCat;
    DataTable *m_tbQuest;
};
