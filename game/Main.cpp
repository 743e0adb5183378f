#include "game/Main.h"

#include "data/Connection.h"
#include "data/Query.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/PictureBox.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"
#include "game/ScrollingSurface.h"
#include "game/TitlePicture.h"
#include "platform/Conventions.h"
#include "platform/WindowLook.h"
#include "quiz/QuestionRecord.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>

TForm1::TForm1(const QString &databasePath, QWidget *parent)
    : QMainWindow(parent),
      m_connection(new Connection(databasePath, this)),
      m_query1(new Query(m_connection, QStringLiteral("ADOQuery1"), this)),
      m_query2(new Query(m_connection, QStringLiteral("ADOQuery2"), this)),
      m_scroll(new ScrollingSurface(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Зорвенга"));
    setFont(Appearance::fontOfPixelHeight(11));
    Appearance::placeWindow(this, 288, 113, 810, 648);

    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setFocusPolicy(Qt::NoFocus); // the tab stops are the value buttons alone
    // The client area has the desktop colour; the menu bar keeps the system's.
    Appearance::setColors(m_scroll->viewport(), Appearance::DesktopColor, Appearance::WindowTextColor);
    Appearance::setColors(m_scroll->surface(), Appearance::DesktopColor, Appearance::WindowTextColor);
    setCentralWidget(m_scroll);
    QWidget *surface = m_scroll->surface();

    // The theme caption lies beneath the title picture: made first, it is drawn first.
    m_label1 = new QLabel(surface);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(Appearance::fontOfPixelHeight(21, true));
    Appearance::setColors(m_label1, Appearance::DesktopColor, Appearance::Yellow);
    m_label1->setAutoFillBackground(false);
    m_label1->move(171, 8); // empty until New game, which sizes it to its text

    // Decoded while the rest of start-up goes on; the picture is taken over before showing.
    m_image1 = new TitlePicture(QStringLiteral(":/resources/title.jpg"), surface);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAccessibleName(QStringLiteral("Зорвенга")); // the game's name, which the picture shows
    m_image1->move(0, 0);
    m_scroll->ignoreExtent(m_image1);

    m_board = new GameBoard(surface, m_image1, m_query1, m_query2, this);
    m_board->setButtonHandler([this](QuestionButton *button) { DynamicButtonClick(button); });

    buildMenu();

    runHandler([this] { m_connection->open(); });
}

TForm1::~TForm1() = default;

void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    file->menuAction()->setObjectName(QStringLiteral("N1"));
    QAction *newGame = file->addAction(QStringLiteral("Новая игра"));
    newGame->setObjectName(QStringLiteral("N6"));
    connectHandler(newGame, &QAction::triggered, this, [this] { N6Click(); });
    QAction *exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("N3"));
    connectHandler(exit, &QAction::triggered, this, [this] { N3Click(); });

    QMenu *actions = bar->addMenu(QStringLiteral("Действия"));
    actions->setObjectName(QStringLiteral("N2"));
    actions->menuAction()->setObjectName(QStringLiteral("N2"));
    QAction *edit = actions->addAction(QStringLiteral("Редактировать вопросы"));
    edit->setObjectName(QStringLiteral("N4"));
    connectHandler(edit, &QAction::triggered, this, [this] { N4Click(); });
    QAction *refresh = actions->addAction(QStringLiteral("Обновить данные"));
    refresh->setObjectName(QStringLiteral("N7"));
    connectHandler(refresh, &QAction::triggered, this, [this] { N7Click(); });

    QAction *about = bar->addAction(QStringLiteral("?")); // carries no command
    about->setObjectName(QStringLiteral("N5"));
}

void TForm1::N6Click()
{
    m_label1->setText(QStringLiteral("Тема игры: Лармистон"));
    m_label1->adjustSize();
    m_board->BuildBoard(1);
}

void TForm1::N3Click()
{
    close();
}

void TForm1::N4Click()
{
    if (m_editor)
        m_editor->showModally();
}

void TForm1::N7Click()
{
    if (m_editor)
        m_editor->refreshTables();
}

void TForm1::DynamicButtonClick(QuestionButton *Sender)
{
    if (!m_question)
        return;
    const QPointer<QuestionButton> pressed(Sender);
    {
        const QuestionRecord question(*m_query2, Sender->tag());
        m_question->Memo1()->clear();
        m_question->Memo1()->addLine(question.text());
        m_question->Memo2()->clear();
        m_question->Memo2()->addLine(question.answer());
        m_question->Memo2()->hide();
        m_question->Image1()->hide();
        m_question->setHeading(question.heading());
    }
    --m_board->QuestionsLeft;
    m_question->showModally();
    // The focus, back on the pressed button, goes to the window itself rather than to the
    // next button (which hiding the focused button would pick, scrolling the board to it).
    // The window is activated explicitly: a window manager may leave the activation with the
    // end-of-game box that has just closed, and the keyboard would reach nothing.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (pressed)
        pressed->hide();
    if (m_board->GameOver == 1)
        m_board->EndGame();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A change left pending in the editor is posted as leaving its row would post it. When
    // the post is refused, the error box says why and the program goes on, so that the
    // person can go back to the editor and mend or cancel the change.
    bool posted = !m_editor;
    if (m_editor)
        runHandler([this, &posted] {
            m_editor->postPendingChanges();
            posted = true;
        });
    if (!posted) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}
