// The board of the main window: what New game builds from the database, and where.

#include "TestSupport.h"
#include "app/Program.h"
#include "data/Query.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/ScrollingSurface.h"
#include "platform/Conventions.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace {

// Theme 1 with `rows` categories of `values` enabled questions each (costs 100, 200, ...).
QStringList boardStatements(int rows, int values, int theme = 1)
{
    // A question's insert finds its category through max(cat_id), so it joins the category
    // inserted just before it. The statements therefore have to run in this order: for 2 rows of 3
    // values, eight of them, each category followed by its three questions. Zero values leave a
    // category without questions.
    QStringList sql;
    for (int r = 0; r < rows; ++r) {
        sql << QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('Категория %1', %2)")
                   .arg(r + 1)
                   .arg(theme);
        for (int v = 0; v < values; ++v)
            sql << QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer) "
                                  "VALUES ('Вопрос', (SELECT max(cat_id) FROM Categories), %1, 'Ответ')")
                       .arg(100 * (v + 1));
    }
    return sql;
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QColor colour)
{
    // Each channel arrives as 0 to 1 and has its gamma undone before weighting. The weights add up
    // to 1, so black gives 0 and white gives 1.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The lighter colour goes on top whichever way round the arguments come, so the result runs from 1
// for equal colours to 1.05 / 0.05 = 21 for black against white.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of a one-pixel frame along the inside of `rect`.
QList<QPoint> frame(const QRect &rect)
{
    QList<QPoint> points;
    // QRect's right() and bottom() are the last pixels inside, hence the inclusive loop, which
    // also covers the four corners.
    for (int x = rect.left(); x <= rect.right(); ++x)
        points << QPoint(x, rect.top()) << QPoint(x, rect.bottom());
    // The sides leave out the first and last row, whose corners are already listed. A 70 x 50
    // rectangle gives 2 * 70 + 2 * 48 = 236 points.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        points << QPoint(rect.left(), y) << QPoint(rect.right(), y);
    return points;
}

// Asks isHidden() and not isVisible(), because several tests never show the form, and then
// isVisible() would be false for every button. The list keeps the order of findChildren, which
// onlyEnabledQuestions compares.
QList<QuestionButton *> visibleButtons(const TForm1 &form)
{
    QList<QuestionButton *> buttons;
    for (auto *button : form.scrollingSurface()->surface()->findChildren<QuestionButton *>())
        if (!button->isHidden())
            buttons << button;
    return buttons;
}

} // namespace

// Tests that need a board make their own TestDatabase, open a Program on its path and call
// N6Click, the handler that builds the board, so none depends on rows left by another. The
// database is declared before the Program and so outlives it.
class BoardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    // Qt Test calls this after each test function and after each data row, so a dialog left open
    // fails the row that opened it.
    void cleanup() { QVERIFY(noModalLeft()); }

    void positionsAndCaps_data();
    void positionsAndCaps();
    void onlyEnabledQuestions();
    void emptyTheme();
    void ampersandUnderlinesNextCharacter_data();
    void ampersandUnderlinesNextCharacter();
    void scrollBarsFollowTheBoard_data();
    void scrollBarsFollowTheBoard();
    void newGameRebuildsFromTheDatabase();
    void failedBuildKeepsWhatWasDone();
    void endGameHidesTheBoard();
    void enterPressesTheFocusedButton();
    void tabStopsAreTheButtons();
    void focusMarkStandsOut();
};

void BoardTest::positionsAndCaps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("shownRows");
    QTest::addColumn<int>("shownValues");
    QTest::newRow("sample size") << 5 << 5 << 5 << 5;
    // At most seven categories and, in the next row, six questions per category reach the board;
    // the surplus is left out without an error.
    QTest::newRow("nine categories") << 9 << 2 << 7 << 2;
    QTest::newRow("eight questions") << 1 << 8 << 1 << 6;
    // A category with nothing to ask still gets its label.
    QTest::newRow("category without questions") << 2 << 0 << 2 << 0;
}

void BoardTest::positionsAndCaps()
{
    QFETCH(int, rows);
    QFETCH(int, values);
    QFETCH(int, shownRows);
    QFETCH(int, shownValues);
    TestDatabase db(boardStatements(rows, values));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    form.N6Click();

    GameBoard &board = *form.board();
    QCOMPARE(board.LabelCount, shownRows);
    QCOMPARE(board.ButtonCount, shownRows * shownValues);
    // The countdown starts at the number of buttons made, after the caps, not at the number of
    // questions in the database.
    QCOMPARE(board.QuestionsLeft, board.ButtonCount);
    QCOMPARE(board.GameOver, 0);
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("Image1"))->isHidden());
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Тема игры: Лармистон"));

    for (int r = 0; r < shownRows; ++r) {
        QLabel *label = board.CategoryLabels[r];
        QVERIFY(label);
        // Rows are 100 pixels apart, so the third label stands at y = 300.
        QCOMPARE(label->pos(), QPoint(20, 100 + 100 * r));
        QCOMPARE(label->text(), QStringLiteral("Категория %1").arg(r + 1));
        QCOMPARE(label->font().pointSize(), 16);
        QVERIFY(label->font().bold());
        // Sized to its one line of text, not the 200 x 30 it was made with.
        QVERIFY2(label->height() >= 20 && label->height() <= 30, qPrintable(QString::number(label->height())));
        QCOMPARE(label->width(), label->sizeHint().width());
        for (int v = 0; v < shownValues; ++v) {
            // Buttons lie in one flat array, row after row. In the 5 x 5 case row 2, value 3 is
            // index 13, placed at x = 550, y = 300. The formula holds here because every category
            // has the same number of questions.
            QPushButton *button = board.QuestionButtons[r * shownValues + v];
            QVERIFY(button);
            QCOMPARE(button->geometry(), QRect(250 + 100 * v, 100 + 100 * r, 70, 50));
            QCOMPARE(button->text(), QString::number(100 * (v + 1)));
            QCOMPARE(button->font().pointSize(), 16);
        }
    }
    // The slot just after the last control must be null. With nine categories this reads
    // CategoryLabels[7], so the array needs room beyond its seven labels.
    QVERIFY(!board.CategoryLabels[shownRows]);
    QVERIFY(!board.QuestionButtons[shownRows * shownValues]);

    // Tab order follows the order of making: row by row, left to right.
    if (board.ButtonCount > 1) {
        // Keyboard focus is only given to widgets of the active window, so the Tab check has to
        // wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        board.QuestionButtons[0]->setFocus();
        QTest::keyClick(board.QuestionButtons[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), board.QuestionButtons[1].data());
    }
}

void BoardTest::onlyEnabledQuestions()
{
    // Costs tell the questions apart: only q_en of 1, as a number or as text, counts as enabled.
    // 0, 2, NULL and -1 do not, which leaves the captions 100 and 600.
    TestDatabase db({
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'А', 1)"),
        QStringLiteral("INSERT INTO Questions (category_id, q_cost, q_en) VALUES (1, 100, 1), (1, 200, 0), "
                       "(1, 300, 2), (1, 400, NULL), (1, 500, -1), (1, 600, '1')"),
        // Another theme's category does not appear.
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (2, 'Б', 2)"),
    });
    Program program(db.path());
    program.form1().N6Click();
    QStringList captions;
    for (QuestionButton *button : visibleButtons(program.form1()))
        captions << button->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("100"), QStringLiteral("600")}));
    QCOMPARE(program.form1().board()->LabelCount, 1);
}

void BoardTest::emptyTheme()
{
    // The only category belongs to theme 2 while the game plays theme 1, so the build succeeds
    // with nothing on it. The picture is still hidden, as for a full board.
    TestDatabase db({QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('Чужая', 2)")});
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();
    QCOMPARE(form.board()->LabelCount, 0);
    QCOMPARE(form.board()->ButtonCount, 0);
    QCOMPARE(form.board()->QuestionsLeft, 0);
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("Image1"))->isHidden());
    QVERIFY(visibleButtons(form).isEmpty());
}

void BoardTest::ampersandUnderlinesNextCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // The first ampersand is followed by a space, so the space is underlined; the second
    // underlines the letter after it.
    QTest::newRow("accelerator") << QStringLiteral("Наука & т&ехника") << QStringLiteral("Наука <u> </u>т<u>е</u>хника");
    // A doubled ampersand stands for one literal ampersand. The result is markup, so it comes out
    // as an entity, just as angle brackets in a name do in the next row.
    QTest::newRow("doubled") << QStringLiteral("Кино && ТВ") << QStringLiteral("Кино &amp; ТВ");
    QTest::newRow("markup is text") << QStringLiteral("<b>x</b>") << QStringLiteral("&lt;b&gt;x&lt;/b&gt;");
    // With no character after it to underline, the ampersand is dropped.
    QTest::newRow("trailing") << QStringLiteral("Спорт&") << QStringLiteral("Спорт");
}

void BoardTest::ampersandUnderlinesNextCharacter()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(acceleratorMarkup(name), shown);
}

void BoardTest::scrollBarsFollowTheBoard_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("values");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // The last of five values ends at x = 250 + 400 + 70 = 720 and the fifth row at y = 100 + 400
    // + 50 = 550; both fit the view. A sixth value reaches 820 and a sixth row 650, and each
    // brings only its own bar.
    QTest::newRow("5 x 5") << 5 << 5 << false << false;
    QTest::newRow("5 x 6") << 5 << 6 << true << false;
    QTest::newRow("6 x 5") << 6 << 5 << false << true;
    QTest::newRow("7 x 6") << 7 << 6 << true << true;
}

void BoardTest::scrollBarsFollowTheBoard()
{
    QFETCH(int, rows);
    QFETCH(int, values);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    TestDatabase db(boardStatements(rows, values));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    // isVisible() is false for anything in a window not yet shown, so without this wait the two
    // checks below would pass whatever the bars did.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ScrollingSurface *scroll = form.scrollingSurface();
    // The title picture alone never scrolls.
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    form.N6Click();
    // The bars may change only once events are processed, so the check is repeated until it holds
    // or times out.
    QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), vertical);

    // Focus on the last button scrolls it into view.
    QPushButton *last = form.board()->QuestionButtons[form.board()->ButtonCount - 1];
    // The bottom right pixel is what gets tested, (69, 49) in a 70 x 50 button, since it is the
    // last part to come into view.
    last->setFocus();
    QTRY_VERIFY(scroll->viewport()->rect().contains(
        last->mapTo(scroll->viewport(), QPoint(last->width() - 1, last->height() - 1))));

    // A new board starts unscrolled.
    form.N6Click();
    // The focus step above moved the bars wherever the board is too large, so zero here shows that
    // the rebuild reset them.
    QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);

    form.board()->EndGame();
    QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
}

void BoardTest::newGameRebuildsFromTheDatabase()
{
    TestDatabase db(boardStatements(2, 2));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();
    // A QPointer turns null when its button is destroyed, where a plain pointer would dangle. The
    // check after the second N6Click thus needs the old button deleted by the time the handler
    // returns.
    QPointer<QPushButton> first = form.board()->QuestionButtons[0];
    // Leaves traces of a game in progress, a hidden button and changed counters, which the rebuild
    // must not carry over.
    first->hide();
    form.board()->QuestionsLeft = 1;
    form.board()->GameOver = 1;

    form.N6Click();
    QVERIFY(!first); // the old board's controls are gone
    QCOMPARE(visibleButtons(form).size(), 4);
    QCOMPARE(form.board()->QuestionsLeft, 4);
    QCOMPARE(form.board()->GameOver, 0);

    // Both categories lose their 200 question, so one button each remains. The board shows the
    // change only after the next N6Click.
    db.exec(QStringLiteral("UPDATE Categories SET cat_name = 'Новая' WHERE cat_id = 1;"
                           "DELETE FROM Questions WHERE q_cost = 200;"));
    form.N6Click();
    QCOMPARE(form.board()->CategoryLabels[0]->text(), QStringLiteral("Новая"));
    QCOMPARE(visibleButtons(form).size(), 2);
}

void BoardTest::failedBuildKeepsWhatWasDone()
{
    TestDatabase db(boardStatements(2, 3));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();
    QCOMPARE(form.board()->ButtonCount, 6);
    // Categories can still be read but questions cannot, so the build stops inside the first
    // category, after its label and before the second one's.
    db.exec(QStringLiteral("ALTER TABLE Questions RENAME TO Old"));
    ModalAnswerer answers;
    // The error box opens while the handler runs, so its answer has to be arranged beforehand.
    answers.expectBox();
    runHandler([&] { form.N6Click(); });
    QCOMPARE(answers.texts, QStringList{QStringLiteral("no such table: questions.")});
    // After a failed build the counts and the arrays disagree: LabelCount is still 2 while
    // CategoryLabels[1] is null. Code that walks the arrays by these counts has to check each
    // pointer. QuestionsLeft, in contrast, is already back to 0.
    GameBoard &board = *form.board();
    QVERIFY(board.CategoryLabels[0]); // made before the failing step
    QVERIFY(!board.CategoryLabels[1]);
    QCOMPARE(board.QuestionsLeft, 0);
    QCOMPARE(board.ButtonCount, 6); // the last complete build's
    QCOMPARE(board.LabelCount, 2);
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("Image1"))->isHidden());
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Тема игры: Лармистон"));
    // No result is left open: another program can change the file (this used to be locked).
    db.exec(QStringLiteral("ALTER TABLE Old RENAME TO Questions"));
    // With the table back under its name, the same form builds a full board again, so the failure
    // leaves nothing that blocks a retry.
    form.N6Click();
    QCOMPARE(board.ButtonCount, 6);
}

void BoardTest::endGameHidesTheBoard()
{
    TestDatabase db(boardStatements(2, 2));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.N6Click();
    // Ending the game reverses what the build did to the window: the controls are hidden and the
    // title picture returns.
    form.board()->EndGame();
    QVERIFY(visibleButtons(form).isEmpty());
    QVERIFY(form.board()->CategoryLabels[0]->isHidden());
    QVERIFY(form.board()->CategoryLabels[0]); // hidden, not destroyed
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("Image1"))->isHidden());
}

void BoardTest::enterPressesTheFocusedButton()
{
    TestDatabase db(boardStatements(1, 2));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    QList<QuestionButton *> pressed;
    // Set after the build, the handler must still reach buttons that already exist. It refers to
    // the local list, so no button may be pressed once this test returns.
    form.board()->setButtonHandler([&](QuestionButton *button) { pressed << button; });
    QPushButton *second = form.board()->QuestionButtons[1];
    second->setFocus();
    // Space presses any QPushButton, but Return does so only for a default or auto-default one, so
    // both keys are tried.
    QTest::keyClick(second, Qt::Key_Return);
    QTest::keyClick(second, Qt::Key_Space);
    QCOMPARE(pressed.size(), 2);
    QCOMPARE(pressed.at(0), second);
    // Tags count from 1, so the button at index 1 carries tag 2.
    QCOMPARE(pressed.at(0)->tag(), 2);
}

void BoardTest::tabStopsAreTheButtons()
{
    TestDatabase db(boardStatements(5, 5));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    GameBoard &board = *form.board();
    QCOMPARE(board.ButtonCount, 25);

    // From the window itself, where the focus is after a question closes, the first Tab
    // lands on the first button, and 25 Tabs go round the board once (there used to be a
    // 26th, invisible stop: the scrolling client area).
    form.setFocus(Qt::OtherFocusReason);
    QList<QWidget *> stops;
    // Each Tab goes to whichever widget has the focus at that moment, as real typing would. The
    // 26th stop has index 25, and 25 % 25 = 0 expects the first button again.
    for (int i = 0; i < 26; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    for (int i = 0; i < 26; ++i)
        QVERIFY2(stops.at(i) == board.QuestionButtons[i % 25].data(),
                 qPrintable(QStringLiteral("Tab %1 landed on %2").arg(i + 1).arg(QString::fromLatin1(stops.at(i)->metaObject()->className()))));

    // Shift+Tab goes back in the same order, from the first button to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The 26 Tabs ended on button 0, so one step back wraps round to index 24.
    QCOMPARE(QApplication::focusWidget(), board.QuestionButtons[24].data());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), board.QuestionButtons[23].data());
}

void BoardTest::focusMarkStandsOut()
{
    TestDatabase db(boardStatements(2, 2));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    QWidget *surface = form.scrollingSurface()->surface();
    QPushButton *first = form.board()->QuestionButtons[0];
    const QRect place = first->geometry();
    // Taken before any button has the focus, as the reference for the later comparisons. Pixels
    // are looked up with the button's geometry, which assumes that one image pixel is one surface
    // unit.
    const QImage unfocused = surface->grab().toImage();

    // Tab onto the board: the first value takes the focus.
    form.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&form, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    const QImage focused = surface->grab().toImage();
    const auto at = [](const QImage &image, QPoint p) { return QColor(image.pixel(p)); };

    // A frame of two pixels borders the board, the next two pixels border the face, each at
    // 3:1 at least against what lies beside it. The style's own mark, a thin outline inside
    // the button's border, was neither.
    const QList<QPoint> outside = frame(place.adjusted(-1, -1, 1, 1));
    // Four pixels in from the edge, just past the two pairs of mark pixels. For a button at (250,
    // 100) this frame starts at (254, 104) and is 62 x 42.
    const QList<QPoint> face = frame(place.adjusted(4, 4, -4, -4));
    // 21 is the highest ratio possible, so any measured pair can only lower it.
    double worst = 21;
    for (const QPoint &p : outside)
        QCOMPARE(at(focused, p), at(unfocused, p)); // the board itself is not painted over
    // The outer two pixels are compared with the board just left of the button in the same row and
    // just above it in the same column.
    for (int inset = 0; inset < 2; ++inset)
        for (const QPoint &p : frame(place.adjusted(inset, inset, -inset, -inset)))
            for (const QPoint &board : {QPoint(place.left() - 1, p.y()), QPoint(p.x(), place.top() - 1)})
                worst = std::min(worst, contrast(at(focused, p), at(focused, board)));
    QVERIFY2(worst >= 3, qPrintable(QStringLiteral("against the board: %1:1").arg(worst)));
    worst = 21;
    // The inner two pixels are compared with every pixel of the face frame, not just the nearest,
    // so one poor pair is enough to fail.
    for (int inset = 2; inset < 4; ++inset)
        for (const QPoint &p : frame(place.adjusted(inset, inset, -inset, -inset)))
            for (const QPoint &inside : face)
                worst = std::min(worst, contrast(at(focused, p), at(focused, inside)));
    QVERIFY2(worst >= 3, qPrintable(QStringLiteral("against the face: %1:1").arg(worst)));

    // The mark goes with the focus.
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.board()->QuestionButtons[1].data());
    // Only the first button's area is compared, because the second button now carries the mark and
    // the whole images would differ.
    QCOMPARE(surface->grab().toImage().copy(place), unfocused.copy(place));
}

// Creates the QApplication before running the tests. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(BoardTest)
#include "tst_board.moc"
