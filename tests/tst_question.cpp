// The question window and the end of a game: what a pressed value opens, how the window
// closes, and what happens to the board afterwards.

#include "TestSupport.h"
#include "app/Appearance.h"
#include "app/Conventions.h"
#include "app/Program.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/PictureBox.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"
#include "game/ScrollingSurface.h"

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

namespace {

// Theme 1 with one category "История" and the given questions (text, cost, answer).
struct QuestionRow
{
    // The text is pasted between single quotes into the INSERT, so an apostrophe in it would end
    // the SQL literal early. The same holds for the answer and for the category name.
    QString text;
    QString cost; // SQL literal
    QString answer;
};

// Returns the category's INSERT first and then one INSERT per question, all with category 1. Tests
// rely on list order: the question at index 0 here is the one behind boardButton(form, 0).
QStringList oneCategory(const QList<QuestionRow> &questions, const QString &name = QStringLiteral("История"))
{
    QStringList sql{QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, '%1', 1)").arg(name)};
    // The cost goes in without quotes, so "NULL" becomes a real SQL NULL and "100" a number. The
    // three-argument arg() fills all the places in one pass, so a "%2" inside a question's text
    // would not be replaced in its turn.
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
    // Starts at -1 so that a callback that never ran cannot match an expected count such as 0.
    int questionsLeft = -1;
    QString focus;
};

// Copies the state out, because the window has been closed again by the time the test compares it.
// Memo2's text is read even while the box is hidden, which lets a test check that the answer is
// loaded before it is revealed.
Seen look(TForm4 &window, const GameBoard &board)
{
    Seen seen;
    seen.heading = window.Label1()->text();
    seen.question = window.Memo1()->toPlainText();
    seen.answer = window.Memo2()->toPlainText();
    // isVisible() is true only if the window itself is showing too, so this has to run while the
    // question window is open.
    seen.answerVisible = window.Memo2()->isVisible();
    seen.portraitVisible = window.Image1()->isVisible();
    seen.questionsLeft = board.QuestionsLeft;
    // The window's own focusWidget() names the child that has the focus or would get it on
    // activation, so this works even if the window is not active. With no such child the name
    // stays empty.
    seen.focus = window.focusWidget() ? window.focusWidget()->objectName() : QString();
    return seen;
}

// Answers the next showing of the question window: `act` runs from the window's own event
// loop (not from the answerer's timer), so a message box that closing opens is answered
// by the next queued answer. The window is closed afterwards if `act` left it open.
void onQuestionWindow(ModalAnswerer &answers, std::function<void(TForm4 &)> act)
{
    // The callback owns `act`, but whatever `act` captures by reference belongs to the test. That
    // is sound because the press that opens the window does not return before the window has
    // closed.
    answers.expect([act = std::move(act)](QWidget *modal) {
        auto *window = qobject_cast<TForm4 *>(modal);
        // If some other modal window turns up, it is closed so that its event loop can end. `act`
        // then never runs and the test's results keep their starting values.
        if (!window) {
            modal->close();
            return;
        }
        // A zero timer fires once control is back in an event loop. With the window as its context
        // object, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, window, [window, act] {
            act(*window);
            if (window->isVisible())
                window->close();
        });
    });
}

// The message box at the end of a game: its text, whether the question window was still
// open under it, then OK.
void onEndMessage(ModalAnswerer &answers, QStringList &texts, bool &questionWindowOpen, TForm4 &window)
{
    // Everything is captured by reference, so the list, the flag and the window must outlive the
    // press that leads to the message box.
    answers.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        questionWindowOpen = window.isVisible();
        // For a modal that is not a message box the object name is stored in angle brackets, so
        // the failed comparison of texts shows what came up instead.
        texts << (box ? box->text() : QStringLiteral("<%1>").arg(modal->objectName()));
        if (box)
            box->defaultButton()->click();
        else
            modal->close();
    });
}

// Looks the button up afresh on each call, so after a new game it gives the one the board holds at
// that moment.
QPushButton *boardButton(TForm1 &form, int index)
{
    return form.board()->QuestionButtons[index];
}

// The click runs the whole showing: the call returns only after the question window, and any
// message box that its closing opens, has been dealt with. Answers must therefore be queued before
// the press, in the order in which the windows will appear.
void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data. Tests that need a board build their own TestDatabase and Program, so no
// game state passes from one to the next.
class QuestionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    // Runs after every test function and every data row, so a leftover modal window is reported
    // against the row that left it.
    void cleanup() { QVERIFY(noModalLeft()); }

    void windowDesign();
    void endMessageBox_data();
    void endMessageBox();
    void oneQuestionPlayedToTheEnd();
    void closingWays_data();
    void closingWays();
    void reveal_data();
    void reveal();
    void everyShowingStartsWithTheAnswerHidden();
    void missingValues_data();
    void missingValues();
    void databaseErrorKeepsTheButton_data();
    void databaseErrorKeepsTheButton();
    void heading_data();
    void heading();
    void memoLines_data();
    void memoLines();
    void memoIsReadOnly_data();
    void memoIsReadOnly();
    void memoWrapsAndScrollsWithTheCaret();
    void portraitFit_data();
    void portraitFit();
    void portraitInTheWindow();
    void focusAndKeys();
};

// Checks the window as it is built, before any question has been loaded and without showing it.
void QuestionTest::windowDesign()
{
    TestDatabase db;
    Program program(db.path());
    TForm4 &window = program.form4();
    QCOMPARE(window.windowTitle(), QStringLiteral("Вопрос"));
    QCOMPARE(window.pos(), QPoint(313, 130));
    QCOMPARE(window.size(), QSize(Appearance::clientWidthFor(768), Appearance::clientHeightFor(607)));
    QCOMPARE(window.palette().color(QPalette::Window), Appearance::SkyBlue);
    QCOMPARE(window.font().pixelSize(), 11);
    QVERIFY(window.isHidden());

    QCOMPARE(window.Label1()->pos(), QPoint(240, 16));
    QCOMPARE(window.Label1()->font().pixelSize(), 19);
    QVERIFY(window.Label1()->font().bold());
    QCOMPARE(window.Label1()->text(), QStringLiteral("вопрос"));

    // Pointers to the common base class let memos, picture and buttons go through one loop. The
    // two memos share a right edge: 16 + 737 and 168 + 585 both give 753.
    const struct
    {
        QWidget *widget;
        QRect geometry;
    } controls[] = {
        {window.Memo1(), QRect(16, 56, 737, 209)},   {window.Image1(), QRect(16, 296, 137, 193)},
        {window.Memo2(), QRect(168, 288, 585, 209)}, {window.Button1(), QRect(248, 536, 89, 33)},
        {window.Button2(), QRect(392, 536, 153, 33)},
    };
    for (const auto &control : controls)
        QCOMPARE(control.widget->geometry(), control.geometry);
    QCOMPARE(window.Memo1()->palette().color(QPalette::Base), Appearance::Light3DColor);
    QCOMPARE(window.Memo1()->palette().color(QPalette::Text), Appearance::HotLightColor);
    QCOMPARE(window.Memo2()->palette().color(QPalette::Base), Appearance::Light3DColor);
    QCOMPARE(window.Memo2()->palette().color(QPalette::Text), Appearance::Maroon);
    QCOMPARE(window.Memo1()->font().pixelSize(), 19);
    // isHidden() tells whether the control itself is hidden. isVisible() would prove nothing here,
    // as it is false for every child of a window that is not showing.
    QVERIFY(window.Memo2()->isHidden());
    QVERIFY(window.Image1()->isHidden());
    for (QPushButton *button : {window.Button1(), window.Button2()}) {
        QCOMPARE(button->font().pixelSize(), 13);
        QVERIFY(button->font().bold());
        QCOMPARE(button->palette().color(QPalette::ButtonText), Appearance::Navy);
    }
    QCOMPARE(window.Button1()->text(), QStringLiteral("Закрыть"));
    QCOMPARE(window.Button2()->text(), QStringLiteral("Правильный ответ"));
}

void QuestionTest::endMessageBox_data()
{
    QTest::addColumn<int>("key");
    // With a single button in the box, Qt lets Escape press it as well, so both keys are expected
    // to close the box.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void QuestionTest::endMessageBox()
{
    QFETCH(int, key);
    ModalAnswerer answers;
    QString caption;
    bool noIcon = false;
    QStringList buttons;
    bool centred = false;
    // The starting value has a Manhattan length of 2, which fails the limit of 1 below if the
    // callback never measures the box.
    QPoint offCentre(-1, -1);
    bool closedByKey = false;
    // The box is there only while showMessageBox() runs, so its properties are collected here and
    // compared afterwards. A failing QCOMPARE in the lambda would return from the lambda alone and
    // leave the box open.
    answers.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        caption = box->windowTitle();
        noIcon = box->icon() == QMessageBox::NoIcon;
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        // value(0) gives a null pointer for an empty list, where indexing would be out of range;
        // `centred` then stays false.
        const QAbstractButton *ok = box->buttons().value(0);
        // The button's centre is mapped into the box's coordinates before the comparison. Two
        // pixels are allowed for the rounding of halved widths.
        centred = ok && qAbs(ok->mapTo(box, ok->rect().center()).x() - box->width() / 2) <= 2;
        // The box itself stands in the middle of the screen, as the "Confirm" box does (it
        // used to stand 20 to 40 pixels above it).
        offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        QTest::keyClick(box, Qt::Key(key));
        // keyClick() delivers the key before it returns, so the box must be hidden by now. If it
        // is not, it is closed by hand, because showMessageBox() would otherwise not return and
        // the test would hang instead of failing.
        closedByKey = !box->isVisible();
        if (!closedByKey)
            box->close();
    });
    showMessageBox(QStringLiteral("Игра закончена!"));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(caption, applicationTitle());
    QVERIFY(noIcon);
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(centred);
    // One pixel of rounding along one axis passes; one pixel along both gives a length of 2 and
    // fails.
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QVERIFY(closedByKey);
}

// Follows a single question through the whole game: new game, press, reveal, close, end message,
// and then a second new game on the same database.
void QuestionTest::oneQuestionPlayedToTheEnd()
{
    TestDatabase db(oneCategory({{QStringLiteral("Кто основал Петербург?"), QStringLiteral("100"), QStringLiteral("Пётр I")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    TForm4 &window = program.form4();
    form.show();
    // The focus checks further down need an active main window, so the test waits for activation
    // before it starts the game.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    QPushButton *button = boardButton(form, 0);
    // This is the main window's Image1, a label shown when no game is on. The question window has
    // a different control of the same name, the portrait.
    auto *title = form.findChild<QLabel *>(QStringLiteral("Image1"));

    ModalAnswerer answers;
    Seen opened;
    Seen revealed;
    bool gameOverBeforeClose = true;
    // The order matters: the first look() must come before the reveal, and GameOver is read before
    // the closing click because closing the last question is what sets it.
    onQuestionWindow(answers, [&](TForm4 &w) {
        opened = look(w, *form.board());
        w.Button2()->click();
        revealed = look(w, *form.board());
        gameOverBeforeClose = form.board()->GameOver != 0;
        w.Button1()->click();
    });
    QStringList messages;
    bool openUnderMessage = false;
    onEndMessage(answers, messages, openUnderMessage, window);
    press(button);

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(opened.heading, QStringLiteral("История - 100"));
    // The line break at the end comes from addLine(), which finishes every added text with one.
    QCOMPARE(opened.question, QStringLiteral("Кто основал Петербург?\n"));
    QVERIFY(!opened.answerVisible);
    QVERIFY(!opened.portraitVisible);
    QCOMPARE(opened.questionsLeft, 0); // lowered before the window shows
    QCOMPARE(opened.focus, QStringLiteral("Button1"));
    QCOMPARE(revealed.answer, QStringLiteral("Пётр I\n"));
    QVERIFY(revealed.answerVisible);
    QVERIFY(revealed.portraitVisible);
    QVERIFY(!gameOverBeforeClose);

    QCOMPARE(messages, QStringList{QStringLiteral("Игра закончена!")});
    // The message appears while the question window is still on the screen; the window is hidden
    // only after OK.
    QVERIFY(openUnderMessage);
    QVERIFY(window.isHidden());
    QCOMPARE(form.board()->GameOver, 1);
    QVERIFY(button->isHidden());
    QVERIFY(form.board()->CategoryLabels[0]->isHidden());
    QVERIFY(!title->isHidden());
    QCOMPARE(form.focusWidget(), &form);

    // Starting again brings the used question back: the count returns from 0 to 1, GameOver is
    // reset and the title is hidden again.
    form.N6Click();
    QVERIFY(title->isHidden());
    QVERIFY(!boardButton(form, 0)->isHidden());
    QCOMPARE(form.board()->QuestionsLeft, 1);
    QCOMPARE(form.board()->GameOver, 0);
}

enum class Closing { Button, Mouse, CloseBox };
// Makes the enum known to QVariant, which carries the values of the data table from addColumn() to
// QFETCH.
Q_DECLARE_METATYPE(Closing)

void QuestionTest::closingWays_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("Закрыть") << Closing::Button;
    QTest::newRow("Закрыть clicked with the mouse") << Closing::Mouse;
    QTest::newRow("close box") << Closing::CloseBox;
}

// Two questions are needed to see both outcomes of a close: with one left the game goes on, with
// none left it ends.
void QuestionTest::closingWays()
{
    QFETCH(Closing, closing);
    TestDatabase db(oneCategory({{QStringLiteral("Один"), QStringLiteral("100"), QStringLiteral("1")},
                                 {QStringLiteral("Два"), QStringLiteral("200"), QStringLiteral("2")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    TForm4 &window = program.form4();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    GameBoard &board = *form.board();
    // The three ways take different routes: click() triggers the button directly, mouseClick()
    // sends press and release events to it, and close() sends the window a close event without
    // touching the button.
    const auto closeWindow = [closing](TForm4 &w) {
        switch (closing) {
        case Closing::Button:
            w.Button1()->click();
            break;
        case Closing::Mouse:
            QTest::mouseClick(w.Button1(), Qt::LeftButton);
            break;
        case Closing::CloseBox:
            w.close();
            break;
        }
    };

    ModalAnswerer answers;
    onQuestionWindow(answers, closeWindow);
    // The second question goes first, so this also shows that questions may be played in any
    // order. The count drops from 2 to 1.
    press(boardButton(form, 1));
    QCOMPARE(answers.pending(), 0);
    QVERIFY(window.isHidden());
    QVERIFY(boardButton(form, 1)->isHidden());
    QVERIFY(!boardButton(form, 0)->isHidden());
    // The focus goes to the window itself, not on to the remaining button.
    QCOMPARE(form.focusWidget(), &form);
    QCOMPARE(board.QuestionsLeft, 1);
    QCOMPARE(board.GameOver, 0);

    // Closing without revealing still uses the question up; the last one ends the game.
    onQuestionWindow(answers, closeWindow);
    QStringList messages;
    bool openUnderMessage = false;
    onEndMessage(answers, messages, openUnderMessage, window);
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(messages, QStringList{QStringLiteral("Игра закончена!")});
    QVERIFY(openUnderMessage);
    QCOMPARE(board.QuestionsLeft, 0);
    QCOMPARE(board.GameOver, 1);
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("Image1"))->isHidden());
    // The keyboard goes on working: the main window is active again and has the focus,
    // however the last question was closed (under a window manager it used to stay
    // inactive, the message box that had just closed still counting as active).
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    // Unlike form.focusWidget(), the application's focus widget is null while no window is active,
    // so this comparison has to come after the wait above.
    QCOMPARE(QApplication::focusWidget(), &form);
}

void QuestionTest::reveal_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("reveals");
    QTest::newRow("once") << QStringLiteral("Волга") << 1;
    // A second press must change nothing: the answer stays visible and its text is not added
    // again.
    QTest::newRow("twice") << QStringLiteral("Волга") << 2;
    QTest::newRow("empty answer") << QString() << 1;
    // With no reveal the test still expects the answer's text in Memo2: it is loaded with the
    // question and merely kept hidden.
    QTest::newRow("closed without revealing") << QStringLiteral("Волга") << 0;
}

void QuestionTest::reveal()
{
    QFETCH(QString, answer);
    QFETCH(int, reveals);
    // The second question is never opened. It keeps the count above zero, so closing the window
    // brings no end message that would need an answer.
    TestDatabase db(oneCategory({{QStringLiteral("Река?"), QStringLiteral("100"), answer},
                                 {QStringLiteral("Ещё"), QStringLiteral("200"), QStringLiteral("x")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();

    ModalAnswerer answers;
    Seen seen;
    onQuestionWindow(answers, [&](TForm4 &w) {
        for (int i = 0; i < reveals; ++i)
            w.Button2()->click();
        seen = look(w, *form.board());
    });
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(seen.answerVisible, reveals > 0);
    QCOMPARE(seen.portraitVisible, reveals > 0);
    // For the empty answer this expects a lone line break, so an empty text still counts as one
    // line.
    QCOMPARE(seen.answer, answer + u'\n');
    QCOMPARE(seen.question, QStringLiteral("Река?\n"));
    QCOMPARE(form.board()->GameOver, 0);
}

void QuestionTest::everyShowingStartsWithTheAnswerHidden()
{
    // With three questions, two presses take the count from 3 to 1. The game is still on, and no
    // end message has to be queued.
    TestDatabase db(oneCategory({{QStringLiteral("Первый"), QStringLiteral("100"), QStringLiteral("А1")},
                                 {QStringLiteral("Второй"), QStringLiteral("200"), QStringLiteral("А2")},
                                 {QStringLiteral("Третий"), QStringLiteral("300"), QStringLiteral("А3")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();

    ModalAnswerer answers;
    // The first showing leaves the answer revealed when the helper closes the window. The second
    // must hide it again and replace the texts, with nothing left over from the first question.
    onQuestionWindow(answers, [](TForm4 &w) { w.Button2()->click(); });
    press(boardButton(form, 0));
    Seen second;
    onQuestionWindow(answers, [&](TForm4 &w) { second = look(w, *form.board()); });
    press(boardButton(form, 1));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(second.heading, QStringLiteral("История - 200"));
    QCOMPARE(second.question, QStringLiteral("Второй\n"));
    QCOMPARE(second.answer, QStringLiteral("А2\n"));
    QVERIFY(!second.answerVisible);
    QVERIFY(!second.portraitVisible);
    QCOMPARE(second.questionsLeft, 1);
}

void QuestionTest::missingValues_data()
{
    QTest::addColumn<QString>("cost");
    // SQL run once the board has been built; an empty string leaves the database as it was.
    QTest::addColumn<QString>("afterBuild");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("question");
    // A NULL cost reads as empty text, so the heading ends right after the separator.
    QTest::newRow("empty value") << QStringLiteral("NULL") << QString() << QStringLiteral("История - ")
                                 << QStringLiteral("Вопрос\n");
    // Deleting the question or its category has the same effect: both parts of the heading are
    // empty, only " - " remains, and the question box holds one empty line.
    QTest::newRow("question deleted") << QStringLiteral("100") << QStringLiteral("DELETE FROM Questions")
                                      << QStringLiteral(" - ") << QStringLiteral("\n");
    QTest::newRow("category deleted") << QStringLiteral("100") << QStringLiteral("DELETE FROM Categories")
                                      << QStringLiteral(" - ") << QStringLiteral("\n");
}

void QuestionTest::missingValues()
{
    QFETCH(QString, cost);
    QFETCH(QString, afterBuild);
    QFETCH(QString, heading);
    QFETCH(QString, question);
    TestDatabase db(oneCategory({{QStringLiteral("Вопрос"), cost, QStringLiteral("Ответ")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();
    if (!afterBuild.isEmpty())
        db.exec(afterBuild); // as the editor would, while the button is on the board

    ModalAnswerer answers;
    Seen seen;
    onQuestionWindow(answers, [&](TForm4 &w) {
        // Revealing must work even when no row was found.
        w.Button2()->click();
        seen = look(w, *form.board());
    });
    QStringList messages;
    bool openUnderMessage = false;
    onEndMessage(answers, messages, openUnderMessage, program.form4());
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(seen.heading, heading);
    QCOMPARE(seen.question, question);
    QVERIFY(seen.answerVisible);
    // The question still counts towards the end of the game.
    QCOMPARE(messages, QStringList{QStringLiteral("Игра закончена!")});
    QVERIFY(boardButton(form, 0)->isHidden());
    QCOMPARE(form.board()->GameOver, 1);
}

void QuestionTest::databaseErrorKeepsTheButton_data()
{
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("question"); // what the window's question box holds afterwards
    // Here the query itself fails, so the question box is not touched and keeps the lower-case
    // line put there beforehand.
    QTest::newRow("table renamed") << QStringLiteral("ALTER TABLE Questions RENAME TO Old")
                                   << QStringLiteral("ALTER TABLE Old RENAME TO Questions")
                                   << QStringLiteral("no such table: questions.") << QStringLiteral("вопрос\n");
    // Here the query succeeds and the error comes only when the answer field is read. By then the
    // question box has been refilled, hence the capital letter of the text from the database.
    QTest::newRow("answer column dropped") << QStringLiteral("ALTER TABLE Questions DROP COLUMN q_answer")
                                           << QStringLiteral("ALTER TABLE Questions ADD COLUMN q_answer NVARCHAR(255)")
                                           << QStringLiteral("ADOQuery2: Field 'q_answer' not found.")
                                           << QStringLiteral("Вопрос\n");
}

void QuestionTest::databaseErrorKeepsTheButton()
{
    QFETCH(QString, breakIt);
    QFETCH(QString, repair);
    QFETCH(QString, error);
    QFETCH(QString, question);
    TestDatabase db(oneCategory({{QStringLiteral("Вопрос"), QStringLiteral("100"), QStringLiteral("Ответ")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();
    program.form4().Memo1()->addLine(QStringLiteral("вопрос")); // left from an earlier question
    db.exec(breakIt);

    ModalAnswerer answers;
    // Only a message box is queued, with no answer for a question window, since the error has to
    // stop the showing before it starts.
    answers.expectBox();
    press(boardButton(form, 0));
    // The error box was the only modal window: the question window never showed.
    QCOMPARE(answers.texts, QStringList{error});
    // The count is lowered only once the question has been loaded, so a failed press costs nothing
    // and can be repeated after the repair.
    QCOMPARE(form.board()->QuestionsLeft, 1);
    QVERIFY(!boardButton(form, 0)->isHidden());
    QCOMPARE(program.form4().Memo1()->toPlainText(), question);
    // No result was left open: another program can still change the file.
    db.exec(repair);

    // The callback does nothing and leaves the closing to the helper. This is the only question,
    // so the end message follows and is queued next.
    onQuestionWindow(answers, [](TForm4 &) {});
    answers.expectBox();
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    // `texts` still holds the error from the first press, so only the newest entry is compared.
    QCOMPARE(answers.texts.last(), QStringLiteral("Игра закончена!"));
    QVERIFY(boardButton(form, 0)->isHidden());
}

void QuestionTest::heading_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("plain") << QStringLiteral("История") << QStringLiteral("История - 100") << false;
    // The doubled ampersand stands for one literal ampersand, and the single one underlines the
    // letter after it. The result is rich text, which would collapse runs of spaces without the
    // "pre" setting.
    QTest::newRow("accelerator") << QStringLiteral("Наука && т&ехника")
                                 << QStringLiteral("<span style=\"white-space:pre\">Наука &amp; т<u>е</u>хника - 100</span>")
                                 << false;
    QTest::newRow("wider than the window")
        << QStringLiteral("Очень длинное название категории, которое не помещается в окно вопроса")
        << QStringLiteral("Очень длинное название категории, которое не помещается в окно вопроса - 100") << true;
}

void QuestionTest::heading()
{
    QFETCH(QString, category);
    QFETCH(QString, text);
    QFETCH(bool, scrolls);
    TestDatabase db(oneCategory({{QStringLiteral("В"), QStringLiteral("100"), QStringLiteral("О")}}, category));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();

    ModalAnswerer answers;
    QString shown;
    int width = 0;
    // Starts as the opposite of the expected value, so the final comparison fails if the callback
    // never runs.
    bool scrolled = !scrolls;
    onQuestionWindow(answers, [&](TForm4 &w) {
        shown = w.Label1()->text();
        width = w.Label1()->width();
        QScrollBar *bar = w.scrollingSurface()->horizontalScrollBar();
        // The scroll bar may appear a little after the window does, so its state is waited for. A
        // timeout stores the opposite of what was expected and makes the check fail.
        scrolled = QTest::qWaitFor([&] { return bar->isVisible() == scrolls; }) ? scrolls : !scrolls;
        w.close();
    });
    answers.expectBox();
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(shown, text);
    // The label keeps its heading after the window has closed, so its size hint can still be
    // compared with the width measured while it was open.
    QCOMPARE(width, program.form4().Label1()->sizeHint().width()); // sized to its text
    QCOMPARE(scrolled, scrolls);
}

void QuestionTest::memoLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line") << QStringLiteral("Волга") << QStringLiteral("Волга\n");
    QTest::newRow("empty") << QString() << QStringLiteral("\n");
    // A CR LF pair, a lone LF and a lone CR each count as one break, so the text gives four lines
    // plus the closing line break.
    QTest::newRow("line breaks") << QStringLiteral("а\r\nб\nв\rг") << QStringLiteral("а\nб\nв\nг\n");
}

void QuestionTest::memoLines()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ReadOnlyMemo memo;
    // Adds and clears a line first, to show that clear() leaves no text and no empty line in front
    // of the next one.
    memo.addLine(QStringLiteral("старое"));
    memo.clear();
    memo.addLine(text);
    QCOMPARE(memo.toPlainText(), shown);
    // The caret goes back to the start after adding, so a long text is shown from its beginning.
    QCOMPARE(memo.textCursor().position(), 0);
}

void QuestionTest::memoIsReadOnly_data()
{
    // One sequence can hold several key combinations, which QTest::keySequence() sends one after
    // another.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard"); // after the keys; the clipboard starts as "вставка"
    QTest::addColumn<int>("caret");
    QTest::newRow("typing") << QKeySequence(QStringLiteral("x")) << QStringLiteral("вставка") << 0;
    QTest::newRow("enter") << QKeySequence(Qt::Key_Return) << QStringLiteral("вставка") << 0;
    QTest::newRow("delete") << QKeySequence(Qt::Key_Delete) << QStringLiteral("вставка") << 0;
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste) << QStringLiteral("вставка") << 0;
    // Down goes from the start of the first line to the start of the second: six letters of
    // "Первая" plus the line break make position 7.
    QTest::newRow("caret moves") << QKeySequence(Qt::Key_Down) << QStringLiteral("вставка") << 7;
    // Shift+End selects the six letters of the first line, which puts the caret at 6. Index [0]
    // takes the first combination of the platform's own Copy shortcut.
    QTest::newRow("select and copy") << QKeySequence(Qt::SHIFT | Qt::Key_End, QKeySequence(QKeySequence::Copy)[0])
                                     << QStringLiteral("Первая") << 6;
    // Cutting must neither remove the selection nor copy it: the clipboard keeps its old text,
    // while the caret still shows that the selection was made.
    QTest::newRow("select and cut") << QKeySequence(Qt::SHIFT | Qt::Key_End, QKeySequence(QKeySequence::Cut)[0])
                                    << QStringLiteral("вставка") << 6;
}

void QuestionTest::memoIsReadOnly()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);
    QFETCH(int, caret);
    ReadOnlyMemo memo;
    memo.resize(300, 100);
    memo.addLine(QStringLiteral("Первая\nвторая"));
    memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&memo));
    QApplication::clipboard()->setText(QStringLiteral("вставка"));
    QTest::keySequence(&memo, keys);
    // Expected in every row: whatever the keys do to caret or clipboard, the text stays the same.
    QCOMPARE(memo.toPlainText(), QStringLiteral("Первая\nвторая\n"));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(memo.textCursor().position(), caret);
    QVERIFY(memo.textInteractionFlags() & Qt::TextSelectableByKeyboard); // the caret is drawn
}

void QuestionTest::memoWrapsAndScrollsWithTheCaret()
{
    TestDatabase db;
    Program program(db.path());
    // The answer box starts hidden and is shown directly further down, so no question has to be
    // opened.
    ReadOnlyMemo *memo = program.form4().Memo2();
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    // The first paragraph is 29 characters repeated five times, 145 in all, too long for one line
    // of a box 585 pixels wide. The twenty short lines after it make the text taller than the box.
    memo->addLine(QStringLiteral("Очень длинная строка ответа, ").repeated(5) + u'\n' + lines.join(u'\n'));
    program.form4().show();
    memo->show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form4()));

    QVERIFY(memo->document()->firstBlock().layout()->lineCount() > 1); // wrapped at the box's width
    // Neither scroll bar is shown although the text does not fit. The vertical bar's value still
    // gives the scroll position, which is what the checks below use.
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(memo->verticalScrollBar()->value() > 0); // the caret brought the end into view
    QVERIFY(memo->cursorRect().bottom() <= memo->viewport()->height());
    program.form4().hide();
}

void QuestionTest::portraitFit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("drawn");
    const QSize box(137, 193);
    // The tighter side sets the scale: 137/438 is about 0.313 and 193/600 about 0.322, so the
    // width decides. The height is 600 * 137 / 438 = 187.67, cut down to 187.
    QTest::newRow("the portrait") << QSize(438, 600) << QSize(137, 187);
    // The width is four times too large (548 / 137), so the height becomes 200 / 4 = 50.
    QTest::newRow("wide") << QSize(548, 200) << QSize(137, 50);
    QTest::newRow("exact") << box << box;
    QTest::newRow("smaller: never enlarged") << QSize(60, 80) << QSize(60, 80);
}

void QuestionTest::portraitFit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, drawn);
    QCOMPARE(PictureBox::fittedSize(picture, QSize(137, 193)), drawn);
}

void QuestionTest::portraitInTheWindow()
{
    TestDatabase db;
    Program program(db.path());
    TForm4 &window = program.form4();
    // Called directly, without a question: it makes the portrait visible before the window is
    // shown.
    window.Button2Click();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.Image1()->pixmap().size(), QSize(137, 187));
    // Drawn from the top-left corner, with the window's colour in the rows below.
    const QImage shot = window.Image1()->grab().toImage();
    QCOMPARE(shot.size(), QSize(137, 193));
    // A point well inside the picture, to show that something was really drawn there and not just
    // the background.
    QVERIFY(QColor(shot.pixel(68, 100)) != Appearance::SkyBlue);
    // The picture fills rows 0 to 186 of 193, so row 190 lies below it and must have the window's
    // colour at the left edge, in the middle and at the right edge.
    for (int x : {0, 68, 136})
        QCOMPARE(QColor(shot.pixel(x, 190)), Appearance::SkyBlue);
    window.hide();
}

void QuestionTest::focusAndKeys()
{
    TestDatabase db(oneCategory({{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("а")},
                                 {QStringLiteral("2"), QStringLiteral("200"), QStringLiteral("б")},
                                 {QStringLiteral("3"), QStringLiteral("300"), QStringLiteral("в")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();

    // The flags start as false and the name as empty, so a callback that gives up early makes the
    // checks at the end fail.
    struct Showing
    {
        QString focusAtStart;
        bool openAfterEscape = false;
        bool revealedByEnter = false;
        bool openAfterEnterInMemo = false;
    };
    ModalAnswerer answers;
    Showing first, second;
    // First showing: Escape does nothing; Tab to "Правильный ответ", Enter reveals; the
    // window is closed by its close box with that button focused.
    onQuestionWindow(answers, [&](TForm4 &w) {
        // Until the window is active the application may have no focus widget, and the calls below
        // would go through a null pointer. Returning early leaves the closing to the helper.
        if (!QTest::qWaitForWindowActive(&w))
            return;
        first.focusAtStart = QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        first.openAfterEscape = w.isVisible();
        // Had Escape closed the window, the keys below would go to some other widget, so the
        // callback stops here.
        if (!first.openAfterEscape)
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        first.revealedByEnter = w.Memo2()->isVisible();
        w.close();
    });
    press(boardButton(form, 0));
    // Second showing: the focus is back on "Правильный ответ"; Enter in the question box
    // presses nothing; Enter on "Закрыть" closes.
    onQuestionWindow(answers, [&](TForm4 &w) {
        if (!QTest::qWaitForWindowActive(&w))
            return;
        second.focusAtStart = QApplication::focusWidget()->objectName();
        // In the memo, Enter must press neither button: the window has to stay open and the answer
        // hidden, which is why both are checked together.
        w.Memo1()->setFocus();
        QTest::keyClick(w.Memo1(), Qt::Key_Return);
        second.openAfterEnterInMemo = w.isVisible() && w.Memo2()->isHidden();
        w.Button1()->setFocus();
        QTest::keyClick(w.Button1(), Qt::Key_Return);
    });
    press(boardButton(form, 1));
    QString thirdFocus;
    onQuestionWindow(answers, [&](TForm4 &w) {
        if (!QTest::qWaitForWindowActive(&w))
            return;
        thirdFocus = QApplication::focusWidget()->objectName();
    });
    answers.expectBox();
    press(boardButton(form, 2));
    QCOMPARE(answers.pending(), 0);

    QCOMPARE(first.focusAtStart, QStringLiteral("Button1"));
    QVERIFY(first.openAfterEscape);
    QVERIFY(first.revealedByEnter);
    // The focus stays where the previous showing left it: the first ended on Button2, so the
    // second starts there; the second ended on Button1, so the third starts on that.
    QCOMPARE(second.focusAtStart, QStringLiteral("Button2"));
    QVERIFY(second.openAfterEnterInMemo);
    QCOMPARE(thirdFocus, QStringLiteral("Button1"));
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Игра закончена!")});
}

// Generates main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(QuestionTest)
#include "tst_question.moc"
