/*
 * Shows a theme's board as child labels and checkable buttons over a plain background. setBoard()
 * replaces the children and keeps the board they came from; layOut() then places them, and does so
 * again at every resize. Both walk the rows and values in the same order, which is what ties a
 * button to its value.
 */
#include "themes/BoardPreview.h"

#include "platform/Appearance.h"
#include "quiz/BoardStatements.h"
#include "quiz/Captions.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// The game's board in its own pixels: a label at left 20, a button of 70 x 50 at left
// 250 + 100 x column, rows 100 apart; the 80 pixels above the first row (the caption's) left out.
constexpr int LabelLeft = 20;
constexpr int ButtonLeft = 250;
constexpr int Step = 100;
constexpr int FirstRowTop = 20;
constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 50;
// With six values in a row this is 250 + 500 + 70 + 20 = 840 pixels; with seven rows the height
// below is 20 + 600 + 50 + 20 = 690.
constexpr int BoardWidth = ButtonLeft + Step * (BoardStatements::MaxValues - 1) + ButtonWidth + 20;
constexpr int BoardHeight = FirstRowTop + Step * (BoardStatements::MaxRows - 1) + ButtonHeight + 20;

} // namespace

BoardPreview::BoardPreview(QWidget *parent) : QWidget(parent), m_empty(new QLabel(this))
{
    setObjectName(QStringLiteral("boardPreview"));
    setAccessibleName(QCoreApplication::translate("zorvenga", "Board of the theme"));
    setAccessibleDescription(QCoreApplication::translate(
        "zorvenga", "The board as New game shows it; press a value to see its question and answer"));
    // Exclusive, so pressing one value unmarks the one chosen before.
    m_group.setExclusive(true);
    m_empty->setObjectName(QStringLiteral("emptyBoard"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    QPalette palette = m_empty->palette();
    palette.setColor(QPalette::WindowText, Appearance::White);
    m_empty->setPalette(palette);
    m_empty->setText(QCoreApplication::translate("zorvenga", "No theme is chosen."));
}

qint64 BoardPreview::chosen() const
{
    const QAbstractButton *button = m_group.checkedButton();
    // The id travels on the button as a property, so no lookup in the board is needed.
    return button ? button->property("questionId").toLongLong() : 0;
}

void BoardPreview::setBoard(const BoardPicture &board)
{
    m_board = board;
    // A destroyed button leaves its group by itself, so the old choice goes with it and chosen()
    // gives 0 until a value is pressed.
    qDeleteAll(m_labels);
    qDeleteAll(m_values);
    m_labels.clear();
    m_values.clear();
    for (const BoardPicture::Row &row : board.rows) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::RichText);
        label->setText(acceleratorMarkup(row.name));
        label->setAccessibleName(acceleratorPlainText(row.name));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Appearance::White);
        label->setPalette(palette);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        m_labels.append(label);
        for (const BoardPicture::Value &value : row.values) {
            auto *button = new QPushButton(value.cost, this);
            button->setCheckable(true);
            // In a QDialog a push button is auto-default unless told otherwise, and Enter could
            // then press a value.
            button->setAutoDefault(false);
            button->setProperty("questionId", value.id);
            if (value.cost.trimmed().isEmpty())
                button->setAccessibleName(QCoreApplication::translate("zorvenga", "no value"));
            button->setAccessibleDescription(acceleratorPlainText(row.name));
            m_group.addButton(button);
            // The id is captured by value because the loop's reference is gone when the click
            // comes. clicked() also fires when the chosen value is pressed again.
            connect(button, &QPushButton::clicked, this, [this, id = value.id] { emit valueChosen(id); });
            button->show();
            m_values.append(button);
        }
    }
    m_empty->setVisible(board.rows.isEmpty());
    if (board.rows.isEmpty())
        m_empty->setText(QCoreApplication::translate("zorvenga", "This theme's board is empty: New game would show no value."));
    layOut();
    update();
}

QSize BoardPreview::sizeHint() const
{
    return QSize(BoardWidth * 3 / 4, BoardHeight * 3 / 4);
}

QSize BoardPreview::minimumSizeHint() const
{
    return QSize(BoardWidth * 2 / 5, BoardHeight * 2 / 5);
}

void BoardPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void BoardPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Appearance::DesktopColor);
}

void BoardPreview::layOut()
{
    // The smaller ratio wins, so the whole board fits, and 1.0 keeps it from growing past its own
    // size. At half the width and full height the scale is 0.5: a button's left edge goes from 250
    // to 125 and its size to 35 x 25.
    const double scale = std::min({1.0, double(width()) / BoardWidth, double(height()) / BoardHeight});
    const auto at = [scale](int pixels) { return int(pixels * scale + 0.5); };
    QFont font = Appearance::fontOfPointSize(16, true);
    font.setPointSizeF(16 * scale);
    // Runs through the flat button list across all rows, so m_values must hold the buttons row by
    // row, as setBoard() appends them.
    int next = 0;
    for (int row = 0; row < m_board.rows.size(); ++row) {
        QLabel *label = m_labels[row];
        label->setFont(font);
        label->move(at(LabelLeft), at(FirstRowTop + Step * row));
        label->adjustSize();
        for (int column = 0; column < m_board.rows[row].values.size(); ++column) {
            QPushButton *button = m_values[next++];
            button->setFont(font);
            button->setGeometry(at(ButtonLeft + Step * column), at(FirstRowTop + Step * row), at(ButtonWidth),
                                at(ButtonHeight));
            button->raise(); // above the labels, as on the board
        }
    }
    m_empty->setGeometry(rect().adjusted(20, 20, -20, -20));
}
