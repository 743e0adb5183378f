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

    // Posts the pending change of tbThemes, tbCat and tbQuest, in that order, as leaving its
    // row would (one that changed nothing is dropped). Throws what a post refuses; that table
    // stays editing with its values and the ones after it are not touched.
    void postPending();
    // The refresh command: posts the pending changes (a refused post stops it before anything
    // is closed), closes tbThemes, tbCat, tbQuest, then opens them in that order; a failure
    // stops it at that step.
    void refresh();

private:
    DataTable *m_tbThemes;
    DataTable *m_tbCat;
    DataTable *m_tbQuest;
};
