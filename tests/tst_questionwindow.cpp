// The question window itself: its design, heading, memos and their lines, the portrait's fit,
// focus and keys.

#include "QuestionPlay.h"

#include <QTest>

using namespace QuestionPlay;

// Some tests look at a ReadOnlyMemo or PictureBox on its own, some show the question window
// directly, and some reach it through a board button. The last kind needs handlers queued before
// the press, since the window is then modal; the others show and hide it themselves.
class QuestionWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    void cleanup() { QVERIFY(noModalLeft()); }

    void windowDesign();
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

// The window is examined as constructed, without being shown and with no question loaded, so the
// heading still holds its design text "вопрос".
void QuestionWindowTest::windowDesign()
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

    const struct
    {
        QWidget *widget;
        QRect geometry;
    } controls[] = {
        {window.Memo1(), QRect(16, 56, 737, 209)},   {window.Image1(), QRect(16, 296, 137, 193)},
        {window.Memo2(), QRect(168, 288, 585, 209)}, {window.Button1(), QRect(248, 536, 89, 33)},
        {window.Button2(), QRect(392, 536, 153, 33)},
    };
    // QCOMPARE returns from the test function on a mismatch, so the first control out of place
    // ends the test and those after it are not looked at.
    for (const auto &control : controls)
        QCOMPARE(control.widget->geometry(), control.geometry);
    QCOMPARE(window.Memo1()->palette().color(QPalette::Base), Appearance::Light3DColor);
    QCOMPARE(window.Memo1()->palette().color(QPalette::Text), Appearance::HotLightColor);
    QCOMPARE(window.Memo2()->palette().color(QPalette::Base), Appearance::Light3DColor);
    QCOMPARE(window.Memo2()->palette().color(QPalette::Text), Appearance::Maroon);
    QCOMPARE(window.Memo1()->font().pixelSize(), 19);
    // isHidden() tells whether the widget itself was hidden. isVisible() would prove nothing here:
    // it is false for every child while the window is not shown.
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

// In a category name "&&" stands for a plain ampersand and a single "&" underlines the next
// letter. So "Наука && т&ехника" becomes rich text with "&amp;" and "<u>е</u>", with white-space
// kept as written, while a name without ampersands stays plain text.
void QuestionWindowTest::heading_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("plain") << QStringLiteral("История") << QStringLiteral("История - 100") << false;
    QTest::newRow("accelerator") << QStringLiteral("Наука && т&ехника")
                                 << QStringLiteral("<span style=\"white-space:pre\">Наука &amp; т<u>е</u>хника - 100</span>")
                                 << false;
    QTest::newRow("wider than the window")
        << QStringLiteral("Очень длинное название категории, которое не помещается в окно вопроса")
        << QStringLiteral("Очень длинное название категории, которое не помещается в окно вопроса - 100") << true;
}

void QuestionWindowTest::heading()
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
    // Starts as the opposite of what the row expects, so a handler that never ran cannot pass the
    // comparison.
    bool scrolled = !scrolls;
    onQuestionWindow(answers, [&](TForm4 &w) {
        shown = w.Label1()->text();
        width = w.Label1()->width();
        QScrollBar *bar = w.scrollingSurface()->horizontalScrollBar();
        // The scroll bar may appear only after the layout has settled, so the wait goes on until
        // its visibility is the expected one. A wait that times out yields the opposite value, and
        // the comparison after the press reports it.
        scrolled = QTest::qWaitFor([&] { return bar->isVisible() == scrolls; }) ? scrolls : !scrolls;
        w.close();
    });
    // The base holds one question, so closing its window ends the game, and the message that
    // follows needs an answer too.
    answers.expectBox();
    press(boardButton(form, 0));
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(shown, text);
    QCOMPARE(width, program.form4().Label1()->sizeHint().width()); // sized to its text
    QCOMPARE(scrolled, scrolls);
}

// Each kind of line break counts as one, and "\r\n" is one break, not two: the last row's four
// letters come out as four lines. The closing "\n" is the one every added text gets, which is why
// an empty text gives a single "\n".
void QuestionWindowTest::memoLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one line") << QStringLiteral("Волга") << QStringLiteral("Волга\n");
    QTest::newRow("empty") << QString() << QStringLiteral("\n");
    QTest::newRow("line breaks") << QStringLiteral("а\r\nб\nв\rг") << QStringLiteral("а\nб\nв\nг\n");
}

// The old line is added and cleared first, so that leftovers would show up in the comparison. The
// caret must be at 0 after adding, since the memo scrolls with it and a long text is to be seen
// from its beginning.
void QuestionWindowTest::memoLines()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ReadOnlyMemo memo;
    memo.addLine(QStringLiteral("старое"));
    memo.clear();
    memo.addLine(text);
    QCOMPARE(memo.toPlainText(), shown);
    QCOMPARE(memo.caretPosition(), 0);
}

// The caret column counts characters in "Первая\nвторая". Shift+End stops after the six letters,
// at 6; Down goes to the start of the second line, past six letters and a break, at 7. Cutting
// selects just as copying does but must leave the clipboard alone.
void QuestionWindowTest::memoIsReadOnly_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard"); // after the keys; the clipboard starts as "вставка"
    QTest::addColumn<int>("caret");
    QTest::newRow("typing") << QKeySequence(QStringLiteral("x")) << QStringLiteral("вставка") << 0;
    QTest::newRow("enter") << QKeySequence(Qt::Key_Return) << QStringLiteral("вставка") << 0;
    QTest::newRow("delete") << QKeySequence(Qt::Key_Delete) << QStringLiteral("вставка") << 0;
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste) << QStringLiteral("вставка") << 0;
    QTest::newRow("caret moves") << QKeySequence(Qt::Key_Down) << QStringLiteral("вставка") << 7;
    // A key sequence can hold several combinations; [0] takes the first one the platform binds to
    // copying, so the row does not name fixed keys.
    QTest::newRow("select and copy") << QKeySequence(Qt::SHIFT | Qt::Key_End, QKeySequence(QKeySequence::Copy)[0])
                                     << QStringLiteral("Первая") << 6;
    QTest::newRow("select and cut") << QKeySequence(Qt::SHIFT | Qt::Key_End, QKeySequence(QKeySequence::Cut)[0])
                                    << QStringLiteral("вставка") << 6;
}

void QuestionWindowTest::memoIsReadOnly()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);
    QFETCH(int, caret);
    ReadOnlyMemo memo;
    memo.resize(300, 100);
    memo.addLine(QStringLiteral("Первая\nвторая"));
    memo.show();
    QVERIFY(QTest::qWaitForWindowActive(&memo));
    // A known text is put on the clipboard first: a copy then shows as a change, and a cut that
    // wrongly worked would show as well.
    QApplication::clipboard()->setText(QStringLiteral("вставка"));
    QTest::keySequence(&memo, keys);
    QCOMPARE(memo.toPlainText(), QStringLiteral("Первая\nвторая\n"));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(memo.caretPosition(), caret);
    // The caret is drawn: the box looks different where it stands once the focus is gone.
    const QRect at = memo.cursorRect().adjusted(-1, 0, 1, 0).translated(memo.viewport()->pos());
    const QImage focused = memo.grab().toImage();
    memo.clearFocus();
    QVERIFY(memo.grab().toImage().copy(at) != focused.copy(at));
}

// The first line has 145 characters and wraps; twenty more lines follow, more than the box can
// show. Memo2 is hidden until an answer is revealed, so it is shown here by hand next to its
// window.
void QuestionWindowTest::memoWrapsAndScrollsWithTheCaret()
{
    TestDatabase db;
    Program program(db.path());
    ReadOnlyMemo *memo = program.form4().Memo2();
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    memo->addLine(QStringLiteral("Очень длинная строка ответа, ").repeated(5) + u'\n' + lines.join(u'\n'));
    program.form4().show();
    memo->show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form4()));

    // The first line break sits at the end of the first paragraph, so a display line above 0 for
    // it means that the paragraph takes more than one.
    QVERIFY(memo->lineOf(memo->text().indexOf(u'\n')) > 0); // the first line wrapped at the box's width
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    // With no scroll bars to drag, moving the caret has to scroll the text. Ctrl+End puts it
    // behind the last line, and its rectangle must then lie within the viewport's height.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(memo->verticalScrollBar()->value() > 0); // the caret brought the end into view
    QVERIFY(memo->cursorRect().bottom() <= memo->viewport()->height());
    program.form4().hide();
}

// The tighter side sets the scale and the other is rounded down. For 438 by 600 the width limits:
// 600 * 137 / 438 is 187.67, hence 187. For 548 by 200 the scale is a quarter, giving 137 by 50. A
// picture smaller than the box keeps its size.
void QuestionWindowTest::portraitFit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("drawn");
    const QSize box(137, 193);
    QTest::newRow("the portrait") << QSize(438, 600) << QSize(137, 187);
    QTest::newRow("wide") << QSize(548, 200) << QSize(137, 50);
    QTest::newRow("exact") << box << box;
    QTest::newRow("smaller: never enlarged") << QSize(60, 80) << QSize(60, 80);
}

void QuestionWindowTest::portraitFit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, drawn);
    QCOMPARE(PictureBox::fittedSize(picture, QSize(137, 193)), drawn);
}

void QuestionWindowTest::portraitInTheWindow()
{
    TestDatabase db;
    Program program(db.path());
    TForm4 &window = program.form4();
    window.Button2Click();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.Image1()->pixmap().size(), QSize(137, 187));
    // Drawn from the top-left corner, with the window's colour in the rows below.
    const QImage shot = window.Image1()->grab().toImage();
    // This check also guards the coordinates below: on a scaled display the grab would have more
    // pixels, and the points would fall elsewhere in the picture.
    QCOMPARE(shot.size(), QSize(137, 193));
    QVERIFY(QColor(shot.pixel(68, 100)) != Appearance::SkyBlue);
    // The picture is 187 pixels high in a box of 193, so rows 187 to 192 are background. Row 190
    // is sampled at the left edge, the middle and the right edge.
    for (int x : {0, 68, 136})
        QCOMPARE(QColor(shot.pixel(x, 190)), Appearance::SkyBlue);
    window.hide();
}

// The window keeps its focus from one showing to the next. The first is closed with Button2
// focused, so the second starts there; the second ends on Button1, so the third starts there. The
// third showing proves that the focus follows the last use and does not simply stay on Button2.
void QuestionWindowTest::focusAndKeys()
{
    TestDatabase db(oneCategory({{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("а")},
                                 {QStringLiteral("2"), QStringLiteral("200"), QStringLiteral("б")},
                                 {QStringLiteral("3"), QStringLiteral("300"), QStringLiteral("в")}}));
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();

    // The flags start as false, so a handler that gives up early fails the checks at the end.
    // Failing macros inside the handlers would return from the lambda alone and let the test run
    // on, which is why results are stored here.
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
        if (!QTest::qWaitForWindowActive(&w))
            return;
        first.focusAtStart = QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        first.openAfterEscape = w.isVisible();
        // If Escape had closed the window, the keys below would go to some other widget, or to
        // none.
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
        w.Memo1()->setFocus();
        QTest::keyClick(w.Memo1(), Qt::Key_Return);
        // Both conditions are needed: an Enter passed on to Button1 would close the window, and
        // one passed on to Button2 would reveal the answer.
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
    QCOMPARE(second.focusAtStart, QStringLiteral("Button2"));
    QVERIFY(second.openAfterEnterInMemo);
    QCOMPARE(thirdFocus, QStringLiteral("Button1"));
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Игра закончена!")});
}

// Creates the application with widget support, which the windows shown by these tests need, and
// runs the private slots in the order they are declared.
QTEST_MAIN(QuestionWindowTest)
#include "tst_questionwindow.moc"
