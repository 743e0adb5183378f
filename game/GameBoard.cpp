/*
 * Builds and clears the playing grid of category labels and question buttons. BuildBoard hides the
 * title picture, destroys the previous controls and hands a local receiver to
 * BoardStatements::read, whose callbacks make the new controls. A press travels from the button to
 * the function stored by setButtonHandler. The control arrays and counters are public state shared
 * with the windows: the main window lowers QuestionsLeft, the question window sets GameOver, and
 * EndGame then puts the title picture back.
 */
#include "game/GameBoard.h"

#include "platform/Conventions.h"
#include "platform/WindowLook.h"
#include "quiz/BoardStatements.h"

#include <QKeyEvent>
#include <QPainter>
#include <memory>

// Destroys a board control at once rather than with its parent at the end of the program.
template <typename T>
static void destroyNow(QPointer<T> &slot)
{
    // The slot is emptied before the control is deleted at the end of the scope. An empty slot is
    // fine, since a null unique_ptr deletes nothing.
    std::unique_ptr<T> control(slot.data());
    slot.clear();
}

QuestionButton::QuestionButton(const QString &caption, qint64 tag, QWidget *parent)
    : QPushButton(caption, parent), m_tag(tag)
{
}

void QuestionButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() runs the connected handler before it returns, so nothing here touches the button
        // afterwards.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void QuestionButton::paintEvent(QPaintEvent *event)
{
    // The normal face goes first, or it would paint over the rings.
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // Two rings along the edge: the outer one borders the board, the inner one the face.
    QPainter painter(this);
    const auto ring = [&painter](const QRect &outer, int width, const QColor &colour) {
        painter.fillRect(outer.left(), outer.top(), outer.width(), width, colour);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: with height 50 and
        // width 3 it is 49, and the strip fills rows 47 to 49.
        painter.fillRect(outer.left(), outer.bottom() - width + 1, outer.width(), width, colour);
        // The side strips leave out the corners, which the top and bottom strips have filled.
        painter.fillRect(outer.left(), outer.top() + width, width, outer.height() - 2 * width, colour);
        painter.fillRect(outer.right() - width + 1, outer.top() + width, width, outer.height() - 2 * width, colour);
    };
    const int width = Appearance::FocusRingWidth;
    ring(rect(), width, Appearance::FocusRingOnBoard);
    ring(rect().adjusted(width, width, -width, -width), width, Appearance::FocusRingOnFace);
}

GameBoard::GameBoard(QWidget *surface, QWidget *titlePicture, Query *categories, Query *questions,
                     QObject *parent)
    : QObject(parent), m_surface(surface), m_titlePicture(titlePicture), m_categories(categories),
      m_questions(questions)
{
}

void GameBoard::setButtonHandler(std::function<void(QuestionButton *)> handler)
{
    m_buttonHandler = std::move(handler);
}

QLabel *GameBoard::makeCategoryLabel(const QString &name, int row)
{
    auto *label = new QLabel(m_surface);
    label->setTextFormat(Qt::RichText);
    label->setFont(Appearance::fontOfPointSize(16, true));
    Appearance::setColors(label, Appearance::DesktopColor, Appearance::White);
    label->setGeometry(20, 100 + 100 * row, 200, 30);
    label->setText(acceleratorMarkup(name));
    label->setAccessibleName(acceleratorPlainText(name)); // not the markup
    label->adjustSize(); // one line, growing to the right
    label->show();
    return label;
}

QuestionButton *GameBoard::makeQuestionButton(const QString &caption, qint64 tag, const QString &category, int row,
                                              int column)
{
    auto *button = new QuestionButton(caption, tag, m_surface);
    // A screen reader reads the value as the button's name and its category as the description;
    // a question without a value would leave the button unnamed.
    if (caption.trimmed().isEmpty())
        button->setAccessibleName(QStringLiteral("без стоимости"));
    button->setAccessibleDescription(acceleratorPlainText(category));
    button->setFont(Appearance::fontOfPointSize(16, true));
    // Row 2, column 3 lands at x 550, y 300; the steps of 100 leave gaps of 30 pixels across and
    // 50 down.
    button->setGeometry(250 + 100 * column, 100 + 100 * row, 70, 50);
    button->setAutoDefault(false);
    connectHandler(button, &QPushButton::clicked, this, [this, button] {
        // The handler is looked up at the moment of the press; without one the press does nothing.
        if (m_buttonHandler)
            m_buttonHandler(button);
    });
    // A child added to a surface already on screen stays hidden until it is shown explicitly.
    button->show();
    return button;
}

void GameBoard::BuildBoard(qint32 ThemeId)
{
    GameOver = 0;
    m_titlePicture->hide();
    for (auto &slot : QuestionButtons)
        destroyNow(slot);
    for (auto &slot : CategoryLabels)
        destroyNow(slot);

    // Controls are made as the statements deliver their rows: a failing step keeps them.
    class Builder : public BoardRows
    {
    public:
        explicit Builder(GameBoard &board) : m_board(board) {}
        int rows = 0;
        // Runs on across rows, so slots follow delivery order: rows of 5 and 4 questions fill
        // slots 0 to 4 and 5 to 8.
        int buttons = 0;

        void started() override { m_board.QuestionsLeft = 0; }
        void category(int row, const QString &name) override
        {
            m_board.CategoryLabels[row] = m_board.makeCategoryLabel(name, row);
            // Kept for the question calls that follow, so a category has to arrive before its
            // questions.
            m_category = name;
            rows = row + 1;
        }
        void question(int row, int column, const QString &cost, qint64 id) override
        {
            m_board.QuestionButtons[buttons++] = m_board.makeQuestionButton(cost, id, m_category, row, column);
        }

    private:
        GameBoard &m_board;
        QString m_category; // of the row being delivered
    } builder(*this);
    BoardStatements::read(*m_categories, *m_questions, ThemeId, builder);

    LabelCount = builder.rows;
    // The question window ends the game when this count, lowered once per opened question, is 0 on
    // closing.
    QuestionsLeft = builder.buttons;
    ButtonCount = builder.buttons;
}

// Only hides the controls; the next BuildBoard destroys them. The slots are tested because a
// QPointer turns null once its control is gone.
void GameBoard::EndGame()
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (QuestionButtons[i])
            QuestionButtons[i]->hide();
    }
    for (int i = 0; i < LabelCount; ++i) {
        if (CategoryLabels[i])
            CategoryLabels[i]->hide();
    }
    m_titlePicture->show();
}
