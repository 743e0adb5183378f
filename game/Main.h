#pragma once

#include <QMainWindow>

class Connection;
class GameBoard;
class QAction;
class QLabel;
class Query;
class QuestionButton;
class ScrollingSurface;
class TForm2;
class TForm4;
class TitlePicture;

// The main window: the title picture, the theme caption, the board and the menu from which
// every command starts. It owns the program's one database connection.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Opens the connection to databasePath once its components exist; an open error is
    // shown and start-up goes on with the connection closed.
    explicit TForm1(const QString &databasePath, QWidget *parent = nullptr);
    ~TForm1() override;

    Connection *ADOConnection1() const { return m_connection; }
    Query *ADOQuery1() const { return m_query1; }
    Query *ADOQuery2() const { return m_query2; }
    GameBoard *board() const { return m_board; }
    ScrollingSurface *scrollingSurface() const { return m_scroll; }
    TitlePicture *titlePicture() const { return m_image1; }

    // The windows the menu and the board open; made after this one.
    void setEditorWindow(TForm2 *editor) { m_editor = editor; }
    void setQuestionWindow(TForm4 *question) { m_question = question; }

    void N6Click();
    void N3Click();
    void N4Click();
    void N7Click();
    void DynamicButtonClick(QuestionButton *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();

    Connection *m_connection;
    Query *m_query1;
    Query *m_query2;
    ScrollingSurface *m_scroll;
    QLabel *m_label1;
    TitlePicture *m_image1;
    GameBoard *m_board;
    TForm2 *m_editor = nullptr;
    TForm4 *m_question = nullptr;
};
