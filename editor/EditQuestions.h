#pragma once

#include <QDialog>

class Connection;

// The question editor: themes, categories and questions in grids over the database.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(Connection *connection, QWidget *parent = nullptr);

    // Shows the window modally; closing it only hides it.
    void showModally();
    // Reads the three tables afresh from the file.
    void refreshTables();

private:
    Connection *m_connection;
};
