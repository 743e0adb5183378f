#pragma once

// Playing questions in the tests: one category of given questions, what the question window
// showed, and answers for the question window and the message at the end of a game.

#include "TestSupport.h"
#include "app/Program.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/PictureBox.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"
#include "game/ScrollingSurface.h"
#include "platform/Appearance.h"
#include "platform/Conventions.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>

namespace QuestionPlay {

// Theme 1 with one category "История" and the given questions (text, cost, answer).
struct QuestionRow
{
    QString text;
    QString cost; // SQL literal
    QString answer;
};

inline QStringList oneCategory(const QList<QuestionRow> &questions, const QString &name = QStringLiteral("История"))
{
    QStringList sql{QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, '%1', 1)").arg(name)};
    for (const QuestionRow &q : questions)
        sql << QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer) VALUES ('%1', 1, %2, '%3')")
                   .arg(q.text, q.cost, q.answer);
    return sql;
}

// What the question window showed at one moment.
struct Seen
{
    QString heading;
    QString question;
    QString answer;
    bool answerVisible = false;
    bool portraitVisible = false;
    int questionsLeft = -1;
    QString focus;
};

inline Seen look(TForm4 &window, const GameBoard &board)
{
    Seen seen;
    seen.heading = window.Label1()->text();
    seen.question = window.Memo1()->toPlainText();
    seen.answer = window.Memo2()->toPlainText();
    seen.answerVisible = window.Memo2()->isVisible();
    seen.portraitVisible = window.Image1()->isVisible();
    seen.questionsLeft = board.QuestionsLeft;
    seen.focus = window.focusWidget() ? window.focusWidget()->objectName() : QString();
    return seen;
}

// Answers the next showing of the question window: `act` runs from the window's own event
// loop (not from the answerer's timer), so a message box that closing opens is answered
// by the next queued answer. The window is closed afterwards if `act` left it open.
inline void onQuestionWindow(ModalAnswerer &answers, std::function<void(TForm4 &)> act)
{
    answers.expect([act = std::move(act)](QWidget *modal) {
        auto *window = qobject_cast<TForm4 *>(modal);
        if (!window) {
            modal->close();
            return;
        }
        QTimer::singleShot(0, window, [window, act] {
            act(*window);
            if (window->isVisible())
                window->close();
        });
    });
}

// The message box at the end of a game: its text, whether the question window was still
// open under it, then OK.
inline void onEndMessage(ModalAnswerer &answers, QStringList &texts, bool &questionWindowOpen, TForm4 &window)
{
    answers.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        questionWindowOpen = window.isVisible();
        texts << (box ? box->text() : QStringLiteral("<%1>").arg(modal->objectName()));
        if (box)
            box->defaultButton()->click();
        else
            modal->close();
    });
}

inline QPushButton *boardButton(TForm1 &form, int index)
{
    return form.board()->QuestionButtons[index];
}

inline void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace QuestionPlay
