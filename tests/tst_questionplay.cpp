// Playing a question and the end of a game: what a pressed value opens, how the question
// window closes and reveals, missing values and database errors, and the board afterwards.

#include "QuestionPlay.h"

#include <QTest>

using namespace QuestionPlay;

// Each test that plays a question builds a database and a Program of its own, queues handlers on a
// ModalAnswerer and then presses a board button. The press blocks while modal windows are open, so
// a handler queued after it would come too late. Handlers copy what they see into locals, and the
// comparisons follow once the press has returned.
class QuestionPlayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    // Qt Test calls this after every test function and every data row, so a window left open is
    // blamed on the row that left it and does not block the next one.
    void cleanup() { QVERIFY(noModalLeft()); }

    // Qt Test pairs a test with its rows by name: endMessageBox_data() fills the table, then
    // endMessageBox() runs once for each row. Renaming one of a pair without the other leaves the
    // test without data for its QFETCH.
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
};

void QuestionPlayTest::endMessageBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// showMessageBox() returns once the box is closed, so the handler has to be queued first and has
// to close the box itself. The starting values are ones that fail the checks: if the handler never
// ran, offCentre would still be (-1, -1), whose length of 2 is over the limit of 1.
void QuestionPlayTest::endMessageBox()
{
    QFETCH(int, key);
    ModalAnswerer answers;
    QString caption;
    bool noIcon = false;
    QStringList buttons;
    bool centred = false;
    QPoint offCentre(-1, -1);
    bool closedByKey = false;
    answers.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Some other kind of window is closed unread, so that the blocked call returns; the
        // caption then stays empty and the test fails instead of hanging.
        if (!box) {
            modal->close();
            return;
        }
        caption = box->windowTitle();
        noIcon = box->icon() == QMessageBox::NoIcon;
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        // value(0) gives a null pointer for an empty list, where at(0) would assert; the test for
        // null below then leaves centred false.
        const QAbstractButton *ok = box->buttons().value(0);
        // The button's centre is mapped into the box's coordinates and compared with half the
        // width. Two pixels are allowed for whole-number halves: in a box 203 wide, 203 / 2 is
        // 101, so a centre at 100 passes and one at 98 does not.
        centred = ok && qAbs(ok->mapTo(box, ok->rect().center()).x() - box->width() / 2) <= 2;
        // The box itself stands in the middle of the screen, as the "Confirm" box does (it
        // used to stand 20 to 40 pixels above it).
        offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
        QTest::keyClick(box, Qt::Key(key));
        // keyClick() delivers the key before it returns, so the visibility can be read at once. If
        // the key did nothing, the box is closed by code and closedByKey stays false for the check
        // at the end.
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
    // The length is |x| + |y|, so one pixel of rounding in one direction passes, while (1, 1) adds
    // up to 2 and fails.
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    QVERIFY(closedByKey);
}

// With a single question in the base, one press goes through the whole course: the window opens,
// the answer is revealed, the window closes, and the end message comes. A second N6Click() then
// has to start a fresh game from that finished state.
void QuestionPlayTest::oneQuestionPlayedToTheEnd()
{
    TestDatabase db(oneCategory({{QStringLiteral("Кто основал Петербург?"), QStringLiteral("100"), QStringLiteral("Пётр I")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    TForm4 &window = program.form4();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    QPushButton *button = boardButton(form, 0);
    auto *title = form.findChild<QLabel *>(QStringLiteral("Image1"));

    ModalAnswerer answers;
    Seen opened;
    Seen revealed;
    bool gameOverBeforeClose = true;
    // The window is looked at before and after Button2 reveals the answer, and Button1 closes it
    // last. GameOver is read between the two clicks, because revealing the last answer must not
    // end the game; closing the window does.
    onQuestionWindow(answers, [&](TForm4 &w) {
        opened = look(w, *form.board());
        w.Button2()->click();
        revealed = look(w, *form.board());
        gameOverBeforeClose = form.board()->GameOver != 0;
        w.Button1()->click();
    });
    QStringList messages;
    bool openUnderMessage = false;
    // This is queued second because the end message comes second. It opens while the question
    // window is still on the screen, which openUnderMessage records; the window is hidden only by
    // the time the press returns.
    onEndMessage(answers, messages, openUnderMessage, window);
    press(button);

    QCOMPARE(answers.pending(), 0);
    QCOMPARE(opened.heading, QStringLiteral("История - 100"));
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
    QVERIFY(openUnderMessage);
    QVERIFY(window.isHidden());
    QCOMPARE(form.board()->GameOver, 1);
    QVERIFY(button->isHidden());
    QVERIFY(form.board()->CategoryLabels[0]->isHidden());
    QVERIFY(!title->isHidden());
    QCOMPARE(form.focusWidget(), &form);

    // The button is looked up again rather than taken from the earlier pointer, so the check does
    // not depend on the rebuilt board keeping the same object. The counters must start over too:
    // one question left, and GameOver back from 1 to 0.
    form.N6Click();
    QVERIFY(title->isHidden());
    QVERIFY(!boardButton(form, 0)->isHidden());
    QCOMPARE(form.board()->QuestionsLeft, 1);
    QCOMPARE(form.board()->GameOver, 0);
}

enum class Closing { Button, Mouse, CloseBox };
// Makes the enum known to Qt's meta-type system, through which addColumn() and QFETCH pass the
// row's value. The macro specialises a template, so it stands at global scope.
Q_DECLARE_METATYPE(Closing)

void QuestionPlayTest::closingWays_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("Закрыть") << Closing::Button;
    QTest::newRow("Закрыть clicked with the mouse") << Closing::Mouse;
    QTest::newRow("close box") << Closing::CloseBox;
}

// The same way of closing is used twice, since the first closing leaves a question on the board
// and the second ends the game. QuestionsLeft goes from 2 to 1 and then to 0, and GameOver changes
// only at 0.
void QuestionPlayTest::closingWays()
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
    // click() triggers the button directly, mouseClick() sends a press and a release as a mouse
    // does, and close() goes through the window's close event without touching a button. The three
    // take different paths and must leave the board in the same state.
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
    QCOMPARE(QApplication::focusWidget(), &form);
}

// "reveals" is how many times Button2 is clicked. Two clicks show that the button does not toggle,
// and none shows that the answer is already loaded while it is still hidden.
void QuestionPlayTest::reveal_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("reveals");
    QTest::newRow("once") << QStringLiteral("Волга") << 1;
    QTest::newRow("twice") << QStringLiteral("Волга") << 2;
    QTest::newRow("empty answer") << QString() << 1;
    QTest::newRow("closed without revealing") << QStringLiteral("Волга") << 0;
}

void QuestionPlayTest::reveal()
{
    QFETCH(QString, answer);
    QFETCH(int, reveals);
    // The second question keeps the game from ending when the first is closed; otherwise an end
    // message would open with no handler queued for it.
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
    // The text is expected whatever the number of clicks, since revealing changes visibility and
    // not content. The memo ends each added text with a line break: "Волга" becomes "Волга\n", and
    // an empty answer becomes "\n".
    QCOMPARE(seen.answer, answer + u'\n');
    QCOMPARE(seen.question, QStringLiteral("Река?\n"));
    QCOMPARE(form.board()->GameOver, 0);
}

// The first showing leaves the answer and the portrait visible in a window that is used again, so
// the second one would show them at once if they were not hidden anew. Two of three questions are
// used up, which leaves one and brings no end message.
void QuestionPlayTest::everyShowingStartsWithTheAnswerHidden()
{
    TestDatabase db(oneCategory({{QStringLiteral("Первый"), QStringLiteral("100"), QStringLiteral("А1")},
                                 {QStringLiteral("Второй"), QStringLiteral("200"), QStringLiteral("А2")},
                                 {QStringLiteral("Третий"), QStringLiteral("300"), QStringLiteral("А3")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();

    ModalAnswerer answers;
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

// A null value leaves the heading's second half empty, "История - ". With a row deleted both
// halves are empty and only " - " remains. Deleting just the category empties the question text as
// well, although its row still exists, so what is expected is a lookup that needs both rows.
void QuestionPlayTest::missingValues_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("afterBuild");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("question");
    QTest::newRow("empty value") << QStringLiteral("NULL") << QString() << QStringLiteral("История - ")
                                 << QStringLiteral("Вопрос\n");
    QTest::newRow("question deleted") << QStringLiteral("100") << QStringLiteral("DELETE FROM Questions")
                                      << QStringLiteral(" - ") << QStringLiteral("\n");
    QTest::newRow("category deleted") << QStringLiteral("100") << QStringLiteral("DELETE FROM Categories")
                                      << QStringLiteral(" - ") << QStringLiteral("\n");
}

void QuestionPlayTest::missingValues()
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

// The two failures happen at different points, which the capital letter tells apart. With the
// table gone, nothing is loaded and the earlier "вопрос" stays. With the answer column gone, the
// question text has already been replaced by "Вопрос" when reading the answer fails.
void QuestionPlayTest::databaseErrorKeepsTheButton_data()
{
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("question"); // what the window's question box holds afterwards
    QTest::newRow("table renamed") << QStringLiteral("ALTER TABLE Questions RENAME TO Old")
                                   << QStringLiteral("ALTER TABLE Old RENAME TO Questions")
                                   << QStringLiteral("no such table: questions.") << QStringLiteral("вопрос\n");
    QTest::newRow("answer column dropped") << QStringLiteral("ALTER TABLE Questions DROP COLUMN q_answer")
                                           << QStringLiteral("ALTER TABLE Questions ADD COLUMN q_answer NVARCHAR(255)")
                                           << QStringLiteral("ADOQuery2: Field 'q_answer' not found.")
                                           << QStringLiteral("Вопрос\n");
}

void QuestionPlayTest::databaseErrorKeepsTheButton()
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
    // The damage is done after N6Click(), because the board has to be built from an intact table
    // before pressing a button can fail.
    db.exec(breakIt);

    ModalAnswerer answers;
    answers.expectBox();
    press(boardButton(form, 0));
    // The error box was the only modal window: the question window never showed.
    QCOMPARE(answers.texts, QStringList{error});
    QCOMPARE(form.board()->QuestionsLeft, 1);
    QVERIFY(!boardButton(form, 0)->isHidden());
    QCOMPARE(program.form4().Memo1()->toPlainText(), question);
    // No result was left open: another program can still change the file.
    db.exec(repair);

    // The same button must work once the base is repaired. After the second row's repair the new
    // q_answer column is null for the old question, so it is played without an answer and still
    // has to end the game.
    onQuestionWindow(answers, [](TForm4 &) {});
    answers.expectBox();
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.texts.last(), QStringLiteral("Игра закончена!"));
    QVERIFY(boardButton(form, 0)->isHidden());
}

// The test class is declared in this .cpp file, so the code moc generates for it has to be
// included here, after the class, or its meta-object would be missing at link time.
QTEST_MAIN(QuestionPlayTest)
#include "tst_questionplay.moc"
