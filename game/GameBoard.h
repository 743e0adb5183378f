#pragma once

#include "quiz/BoardStatements.h"
#include "quiz/Captions.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <functional>

class Query;

// A question button: Enter presses it as well as the space bar; its tag holds the q_id. With
// the focus it carries the focus mark of Appearance, which a host at the keyboard can tell
// from afar: the style's own thin outline barely differs from the other buttons.
class QuestionButton : public QPushButton
{
    Q_OBJECT

public:
    QuestionButton(const QString &caption, qint64 tag, QWidget *parent);
    qint64 tag() const { return m_tag; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_tag;
};

// The game state of the main window and the two routines that build and clear the board.
// Board controls are made on the given surface; a build destroys those of the previous one.
class GameBoard : public QObject
{
    Q_OBJECT

public:
    // Rows and values a board shows at most, as its statements deliver them.
    static constexpr int MaxRows = BoardStatements::MaxRows;
    static constexpr int MaxValues = BoardStatements::MaxValues;

    std::array<QPointer<QPushButton>, 100> QuestionButtons{};
    std::array<QPointer<QLabel>, 10> CategoryLabels{};
    qint32 ButtonCount = 0;
    qint32 LabelCount = 0;
    qint32 QuestionsLeft = 0;
    qint32 GameOver = 0;

    GameBoard(QWidget *surface, QWidget *titlePicture, Query *categories, Query *questions,
              QObject *parent = nullptr);

    // Called with the pressed button; set before the first build.
    void setButtonHandler(std::function<void(QuestionButton *)> handler);

    void BuildBoard(qint32 ThemeId);
    void EndGame();

private:
    QLabel *makeCategoryLabel(const QString &name, int row);
    QuestionButton *makeQuestionButton(const QString &caption, qint64 tag, const QString &category, int row,
                                       int column);

    QWidget *m_surface;
    QWidget *m_titlePicture;
    Query *m_categories;
    Query *m_questions;
    std::function<void(QuestionButton *)> m_buttonHandler;
};
