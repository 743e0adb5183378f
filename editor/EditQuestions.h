#pragma once

#include <QDialog>
#include <QPointer>

class Connection;
class DataGrid;
class DataMemo;
class DataNavigator;
class DataSource;
class DataTable;
class QuestionTables;
class QLabel;

// The question editor: themes, categories and questions in grids over the database. The
// window only sets up and wires its components; their behaviour lives in controls/ and dataset/.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    // Opens tbThemes, then tbQuest (which opens tbCat); a table that fails shows its error
    // and stays closed.
    explicit TForm2(Connection *connection, QWidget *parent = nullptr);
    ~TForm2() override;

    // Makes the grids, navigators, memo and label; done when the window is first shown.
    void ensureControls();
    void setVisible(bool visible) override;

    // Shows the window modally; closing it only hides it.
    void showModally();
    // Writes the text the grids and the memo hold into their fields and posts the pending
    // changes of the three tables, as leaving their rows would; throws what a post refuses,
    // leaving that table editing. Done before the program ends.
    void postPendingChanges();
    // The refresh command: posts the pending changes as postPendingChanges() does (a refused
    // post stops it), closes the three tables, then opens them again in order; throws at the
    // first table that fails to open.
    void refreshTables();

    DataTable *tbThemes() const { return m_tbThemes; }
    DataTable *tbCat() const { return m_tbCat; }
    DataTable *tbQuest() const { return m_tbQuest; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Text typed into a grid's cell or the memo and not yet in its field is written there.
    void writeControls();

    QuestionTables *m_tables;
    DataTable *m_tbThemes;
    DataTable *m_tbCat;
    DataTable *m_tbQuest;
    DataSource *m_dsThemes;
    DataSource *m_dsCat;
    DataSource *m_dsQuest;
    QLabel *m_label1 = nullptr;
    DataGrid *m_grid1 = nullptr;
    DataGrid *m_grid2 = nullptr;
    DataGrid *m_grid3 = nullptr;
    DataNavigator *m_navigator1 = nullptr;
    DataNavigator *m_navigator2 = nullptr;
    DataNavigator *m_navigator3 = nullptr;
    DataMemo *m_memo1 = nullptr;
    bool m_shown = false;
    QPointer<QWidget> m_focus;
};
