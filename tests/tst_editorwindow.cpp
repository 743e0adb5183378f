// The question editor window over real database files: its layout, showing and hiding, the
// navigators and the memo, start-up failures, refusals, and what the board shows afterwards.

#include "EditorDriving.h"

#include "data/Connection.h"
#include "data/Sqlite.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

using namespace EditorDriving;

// Checks the editor window as a whole, from its geometry to what becomes of unposted changes when
// it is closed, refreshed or left by ending the program. Some tests show the editor directly and
// drive it step by step. Others open it through the main form's N4Click(), which returns after the
// editor is closed, so their steps are handed to a ModalAnswerer first and the results are copied
// into locals for checking afterwards. Navigator 1 serves the questions, 2 the themes and 3 the
// categories, unlike the grids, which are numbered themes, categories, questions.
class EditorWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    void cleanup()
    {
        // A modal window left open would keep input from the windows of the next test.
        QVERIFY(noModalLeft());
        // Drops the hook before the next test, since it may refer to a counter local to the test
        // that has just ended.
        setBeepHook({});
    }

    void layout();
    void firstShowingAndHiding();
    void memo();
    void navigatorButtons();
    void readOnlyDatabase();
    void pendingChangeAcrossHideAndRefresh();
    void pendingChangePostedAtExit_data();
    void pendingChangePostedAtExit();
    void refusedPostAtExitKeepsTheProgram_data();
    void refusedPostAtExitKeepsTheProgram();
    void deletedThemeAfterRefresh();
    void refusedPostAndDeletion();
    void missingFileAtStartUp();
    void failedTablesAtStartUp_data();
    void failedTablesAtStartUp();
    void newQuestionOnTheBoard();
    void newThemeOnTheBoard();
};

// Compares the window with fixed pixel values. Most of it runs before the window is shown, while
// nothing outside the form has moved or resized it.
void EditorWindowTest::layout()
{
    Editor e;
    QCOMPARE(e.form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(e.form.windowTitle(), QStringLiteral("Редактировать вопросы"));
    QCOMPARE(e.form.pos(), QPoint(310, 148));
    QCOMPARE(e.form.size(), QSize(809, 527));
    QCOMPARE(e.form.palette().color(QPalette::Window), QColor(240, 240, 240));
    // pixelSize() is -1 for a font set in points, so this also holds the form to a size that does
    // not vary with the screen's resolution.
    QCOMPARE(e.form.font().pixelSize(), 11);
    // The window is button-face; the cells and the memo stay white.
    QCOMPARE(e.grid(1)->viewport()->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(e.memo()->palette().color(QPalette::Base), QColor(255, 255, 255));

    // Positions are relative to the parent widget and given as x, y, width, height.
    const struct
    {
        const char *name;
        QRect geometry;
    } controls[] = {
        {"Label1", {16, 16, 51, 16}},        {"DBGrid1", {8, 40, 337, 121}},
        {"DBGrid2", {360, 40, 441, 121}},    {"DBNavigator1", {8, 424, 240, 25}},
        {"DBGrid3", {8, 208, 441, 209}},     {"DBMemo1", {456, 280, 313, 89}},
        {"DBNavigator2", {8, 168, 240, 25}}, {"DBNavigator3", {360, 168, 240, 25}},
    };
    for (const auto &control : controls) {
        QWidget *widget = e.child<QWidget>(control.name);
        // Checked before the geometry is read, because a control that is not found gives a null
        // pointer. The name tells which one it was.
        QVERIFY2(widget, control.name);
        QCOMPARE(widget->geometry(), control.geometry);
    }
    auto *label = e.child<QLabel>("Label1");
    QCOMPARE(label->text(), QStringLiteral("ТЕМЫ:"));
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pixelSize(), 13);

    // Resizing moves nothing.
    e.show();
    e.form.resize(1000, 700);
    // The window system may answer a resize later, so the new size is waited for before the grid
    // is looked at.
    QTRY_COMPARE(e.form.size(), QSize(1000, 700));
    // The controls have fixed places. If a layout managed them, the wider window would have
    // changed this rectangle.
    QCOMPARE(e.grid(2)->geometry(), QRect(360, 40, 441, 121));

    // Columns: titles are the field names; hidden columns; the given widths.
    const struct
    {
        int grid;
        QStringList shown;
        QStringList hidden;
    } grids[] = {
        {1, {QStringLiteral("th_name")}, {QStringLiteral("th_id")}},
        {2, {QStringLiteral("cat_name"), QStringLiteral("l_theme")}, {QStringLiteral("cat_id"), QStringLiteral("theme_id")}},
        {3,
         {QStringLiteral("q_id"), QStringLiteral("q_text"), QStringLiteral("q_img"), QStringLiteral("q_cost"),
          QStringLiteral("l_category")},
         {QStringLiteral("category_id")}},
    };
    for (const auto &g : grids) {
        DataGrid *grid = e.grid(g.grid);
        QStringList shown, hidden;
        // Goes through the columns in the model's order, hidden ones included, so both lists come
        // out in that order whatever the header shows.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            (grid->isColumnHidden(c) ? hidden : shown) << title;
        }
        QCOMPARE(shown, g.shown);
        QCOMPARE(hidden, g.hidden);
        QVERIFY(grid->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    }
    // Column numbers count the hidden columns: in the categories grid cat_id is 0 and theme_id is
    // 2, which leaves 1 and 3 for the visible ones.
    QCOMPARE(e.grid(2)->columnWidth(1), 200);
    QCOMPARE(e.grid(2)->columnWidth(3), 200);
    QCOMPARE(e.grid(3)->columnWidth(5), 150);
    // A default width holds the field's display width and the title: th_name is 50 characters.
    QVERIFY(e.grid(1)->columnWidth(1) >= 50 * e.grid(1)->fontMetrics().horizontalAdvance(u'0'));
    QVERIFY(e.grid(3)->columnWidth(0) >= e.grid(3)->fontMetrics().horizontalAdvance(QStringLiteral("q_id")));

    // Navigators: ten 24 x 25 picture buttons without captions, tooltips or focus.
    for (int n = 1; n <= 3; ++n) {
        DataNavigator *navigator = e.navigator(n);
        QCOMPARE(navigator->focusPolicy(), Qt::NoFocus);
        for (int i = 0; i < DataNavigator::ButtonCount; ++i) {
            QToolButton *button = navigator->button(Nav(i));
            // Ten buttons of 24 pixels fill the 240 pixels that the table above gives for a
            // navigator.
            QCOMPARE(button->geometry(), QRect(24 * i, 0, 24, 25));
            QVERIFY(button->text().isEmpty());
            QVERIFY(button->toolTip().isEmpty());
            QVERIFY(!button->icon().isNull());
            // Without a focus policy a click on a button leaves the focus where it was, for
            // example in a memo with text not yet written.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

    // Tab goes through the grids and the memo in their order.
    e.grid(1)->setFocus();
    QStringList order;
    // Notes the name before each press, so four rounds give the four stops beginning with the
    // first grid. Ctrl+Tab is used because a plain Tab inside a grid goes from cell to cell.
    for (int i = 0; i < 4; ++i) {
        order << focus()->objectName();
        press(Qt::Key_Tab, Qt::ControlModifier);
    }
    QCOMPARE(order, (QStringList{QStringLiteral("DBGrid1"), QStringLiteral("DBGrid2"), QStringLiteral("DBGrid3"),
                                 QStringLiteral("DBMemo1")}));
}

// Shows the editor twice from the main form, to tell what the first showing sets up from what is
// kept between showings.
void EditorWindowTest::firstShowingAndHiding()
{
    // Asks for an editor whose controls are left to the first showing, which the check below
    // relies on.
    Editor e(content(), QString(), Editor::Controls::WhenShown);
    QVERIFY(!e.grid(1)); // nothing of the grids is made before the window is first shown
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QString firstFocus, memoText, afterEscape;
    QList<int> rows;
    bool modal = false, visibleAfterEscape = false, focusArrived = false;
    ModalAnswerer answers;
    // Runs inside N4Click() while the editor is open. It only collects values; the checks follow
    // once the call has returned.
    answers.expect([&](QWidget *window) {
        // The focus is known once the window is active and has handed it to a control.
        focusArrived = QTest::qWaitFor([&] { return focus() && window->isAncestorOf(focus()); });
        // Two things at once: the window that came up is the editor, and it blocks the others.
        modal = window == &e.form && e.form.isModal();
        firstFocus = focus() ? focus()->objectName() : QString();
        rows = {e.form.tbThemes()->currentRow(), e.form.tbCat()->currentRow(), e.form.tbQuest()->currentRow()};
        memoText = e.memo()->toPlainText();
        e.grid(3)->setFocus(); // where the next showing starts
        QTest::keyClick(e.grid(3), Qt::Key_Escape);
        // Esc goes to the grid first and then to the form itself, as either might be what closes a
        // window.
        QTest::keyClick(&e.form, Qt::Key_Escape);
        visibleAfterEscape = e.form.isVisible();
        // N4Click() waits for this, so the step has to be reached whatever the values above were.
        window->close();
    });
    main.N4Click();
    QVERIFY(focusArrived);
    QVERIFY(modal);
    QCOMPARE(firstFocus, QStringLiteral("DBGrid1"));
    // All three tables stand on their first row, which is also why the memo shows the first
    // question.
    QCOMPARE(rows, (QList<int>{0, 0, 0}));
    QCOMPARE(memoText, QStringLiteral("Какая река самая длинная?"));
    QVERIFY(visibleAfterEscape);
    QVERIFY(!e.form.isVisible());

    QString secondFocus;
    ModalAnswerer again; // an answerer answers a window once
    again.expect([&](QWidget *window) {
        focusArrived = QTest::qWaitFor([&] { return focus() && window->isAncestorOf(focus()); });
        secondFocus = focus() ? focus()->objectName() : QString();
        window->close();
    });
    // Still true from the first showing. Unless it is cleared, the check below would pass even if
    // the second answerer never ran.
    focusArrived = false;
    main.N4Click();
    QVERIFY(focusArrived);
    // The focus comes back to the grid that had it when the window was closed, not to the first
    // control.
    QCOMPARE(secondFocus, QStringLiteral("DBGrid3"));
    QVERIFY(e.form.tbQuest()->isOpen()); // hiding keeps the tables open
}

// Follows a question's text through the memo, the field and the file, which take it over at
// different moments, just as with the grid cells.
void EditorWindowTest::memo()
{
    Editor e;
    e.show();
    DataMemo *memo = e.memo();
    DataTable *quest = e.form.tbQuest();
    const int text = quest->fieldIndex(QStringLiteral("q_text"));
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff); // wraps instead; see tst_memo
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Follows the current row.
    clickCell(e.grid(3), 2, QStringLiteral("q_cost"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Кто?"));
    clickCell(e.grid(3), 1, QStringLiteral("q_cost"));
    // Row 1 is question 2, whose text is NULL. The memo shows that as empty and must not keep the
    // previous row's "Кто?".
    QCOMPARE(memo->toPlainText(), QString());

    // Typing starts editing; leaving writes into the field but does not post.
    memo->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("Где?"));
    QCOMPARE(quest->state(), DataTable::State::Editing);
    // The table is already editing, but the typed text is still in the memo alone, so the field is
    // a null value.
    QCOMPARE(quest->fieldValue(text), QVariant());
    e.grid(3)->setFocus(Qt::TabFocusReason);
    QCOMPARE(quest->fieldValue(text).toString(), QStringLiteral("Где?"));
    // Leaving the memo wrote the field; the file still has its NULL.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT typeof(q_text) FROM Questions WHERE q_id = 2")), QStringLiteral("null"));

    // Esc brings back the field's text.
    memo->setFocus(Qt::TabFocusReason);
    type(QStringLiteral(" Когда?"));
    press(Qt::Key_Escape);
    // Esc goes back to the field's "Где?" and not to the NULL in the file, since that text was
    // written into the field when the focus moved.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Где?"));

    // Post from the navigator takes what the memo holds.
    type(QStringLiteral("!"));
    // The button takes no focus, so the memo has not been left and its text not yet written.
    // Posting has to fetch it first.
    e.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(quest->state(), DataTable::State::Browsing);
    // The "!" comes first because Esc set the text anew, which leaves the cursor at its start.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 2")), QStringLiteral("!Где?"));
    // Question 2 has a text now, so its cell changes from "(Memo)" to "(MEMO)".
    QCOMPARE(e.grid(3)->tableModel()->displayText(1, 1), QStringLiteral("(MEMO)"));

    // On an empty table typing inserts a question.
    Editor empty{QStringList()};
    empty.show();
    QCOMPARE(empty.memo()->toPlainText(), QString());
    empty.memo()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("Первый"));
    // There is no row to edit, so the first character makes one.
    QCOMPARE(empty.form.tbQuest()->state(), DataTable::State::Inserting);
    empty.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(empty.db.scalar(QStringLiteral("SELECT q_text FROM Questions")), QStringLiteral("Первый"));
}

// Works on the form without showing it. Which buttons are enabled depends on the row's position,
// the table's state and whether there are rows at all.
void EditorWindowTest::navigatorButtons()
{
    Editor e;
    DataNavigator *navigator = e.navigator(3);
    DataTable *cat = e.form.tbCat();
    // On the first of several rows there is nothing before it to move to, and without a change
    // there is nothing to post or cancel.
    const QStringList atFirstRow{QStringLiteral("Next"), QStringLiteral("Last"), QStringLiteral("Insert"),
                                 QStringLiteral("Delete"), QStringLiteral("Edit"), QStringLiteral("Refresh")};
    QCOMPARE(enabledButtons(navigator), atFirstRow);
    navigator->button(Nav::Last)->click();
    QCOMPARE(cat->currentRow(), 3);
    // The mirror case on the last row: First and Prior are on, Next and Last off.
    QCOMPARE(enabledButtons(navigator), (QStringList{QStringLiteral("First"), QStringLiteral("Prior"), QStringLiteral("Insert"),
                                                     QStringLiteral("Delete"), QStringLiteral("Edit"), QStringLiteral("Refresh")}));
    navigator->button(Nav::Prior)->click();
    QCOMPARE(cat->currentRow(), 2);
    navigator->button(Nav::Edit)->click();
    QCOMPARE(cat->state(), DataTable::State::Editing);
    // Row 2 of four has neighbours on both sides, so all four moves are on. Editing adds Post and
    // Cancel and takes Edit away.
    QCOMPARE(enabledButtons(navigator), (QStringList{QStringLiteral("First"), QStringLiteral("Prior"), QStringLiteral("Next"),
                                                     QStringLiteral("Last"), QStringLiteral("Insert"), QStringLiteral("Delete"),
                                                     QStringLiteral("Post"), QStringLiteral("Cancel"), QStringLiteral("Refresh")}));
    navigator->button(Nav::Cancel)->click();
    QCOMPARE(cat->state(), DataTable::State::Browsing);
    navigator->button(Nav::First)->click();
    QCOMPARE(cat->currentRow(), 0);
    QCOMPARE(enabledButtons(navigator), atFirstRow);

    navigator->button(Nav::Insert)->click();
    QCOMPARE(cat->state(), DataTable::State::Inserting);
    navigator->button(Nav::Cancel)->click();
    // Cancelling an insertion takes the new row out again, which brings the count back to four.
    QCOMPARE(cat->rowCount(), 4);

    // Delete asks, like Ctrl+Delete.
    ModalAnswerer answers;
    // The box appears during the click below, so its answer has to be arranged first.
    answers.expectBox(QStringLiteral("OK"));
    navigator->button(Nav::Delete)->click();
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Delete record?")});
    // The current row was the first, category 1. Category 2 is therefore the new row 0, which the
    // refresh checks below use.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Categories")), QStringLiteral("3"));

    // Refresh reads the rows held again.
    e.db.exec(QStringLiteral("UPDATE Categories SET cat_name = 'Извне' WHERE cat_id = 2"));
    // The table shows the rows it has read, so a change made in the file through another
    // connection does not appear by itself.
    QCOMPARE(cellText(e.grid(2), 0, QStringLiteral("cat_name")), QStringLiteral("История"));
    navigator->button(Nav::Refresh)->click();
    QCOMPARE(cellText(e.grid(2), 0, QStringLiteral("cat_name")), QStringLiteral("Извне"));

    // An empty table: Edit there inserts a row.
    Editor empty{QStringList()};
    // No row to move to or delete. Insert and Edit stay on, as either can make the first one.
    QCOMPARE(enabledButtons(empty.navigator(2)),
             (QStringList{QStringLiteral("Insert"), QStringLiteral("Edit"), QStringLiteral("Refresh")}));
}

// Tries each way of changing data on a file that cannot be written: typing, inserting, deleting,
// appending, the looked-up list and the memo. All must be without effect and without an error box.
void EditorWindowTest::readOnlyDatabase()
{
    // The path takes the place of %1. The file: form is an SQLite URI, and mode=ro opens the
    // database for reading only.
    Editor e(content(), QStringLiteral("file:%1?mode=ro"));
    e.show();
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(enabledButtons(e.navigator(n)), (QStringList{QStringLiteral("Next"), QStringLiteral("Last")}));
    int beeps = 0;
    setBeepHook([&] { ++beeps; });
    clickCell(e.grid(1), 0, QStringLiteral("th_name"));
    type(QStringLiteral("x"));
    press(Qt::Key_Insert);
    press(Qt::Key_Delete, Qt::ControlModifier);
    // Goes to the last row, because Down appends from there and nowhere else.
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Down);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    // Three themes as before: neither Insert nor the Down on the last row has added one.
    QCOMPARE(e.form.tbThemes()->rowCount(), 3);
    QVERIFY(!e.grid(1)->isEditorOpen());
    clickCell(e.grid(2), 0, QStringLiteral("l_theme"));
    QVERIFY(e.grid(2)->lookupButtonRect().isEmpty());
    press(Qt::Key_Down, Qt::AltModifier);
    // The list was not even created, so Alt+Down stopped before reading anything for it.
    QVERIFY(!e.grid(2)->lookupList());
    e.memo()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("y"));
    // The memo refuses the character itself, so what it shows cannot drift from the field.
    QCOMPARE(e.memo()->toPlainText(), QStringLiteral("Какая река самая длинная?"));
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    // Ctrl+Delete must not have asked its question either, since there is nothing it could delete.
    QVERIFY(noModalLeft());
}

// One theme name stays unposted while the editor is closed and shown again. After that a refresh
// is tried twice, first with the post refused and then with it accepted.
void EditorWindowTest::pendingChangeAcrossHideAndRefresh()
{
    Editor e;
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    ModalAnswerer answers;
    answers.expect([&](QWidget *window) {
        // On the first showing the focus is in the themes grid on its first row, so this replaces
        // the name of theme 1.
        type(QStringLiteral("Свои"));
        // Writes the name into the field without posting, which is the state the window is closed
        // in.
        press(Qt::Key_Return);
        window->close();
    });
    main.N4Click();
    // Closing the window neither posted nor cancelled the change.
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing);

    // Begins with a value that the check does not expect, so an answerer that never ran would be
    // noticed.
    DataTable::State shownState = DataTable::State::Closed;
    QString shownName;
    ModalAnswerer again; // an answerer answers a window once
    again.expect([&](QWidget *window) {
        shownState = e.form.tbThemes()->state();
        shownName = cellText(e.grid(1), 0, QStringLiteral("th_name"));
        window->close();
    });
    main.N4Click();
    QCOMPARE(shownState, DataTable::State::Editing);
    QCOMPARE(shownName, QStringLiteral("Свои"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 1")), QStringLiteral("Лармистон"));

    // Refresh posts it first, as leaving the row would; another program's change to the same
    // row refuses the post, and then nothing is closed or read again.
    e.grid(2)->setColumnWidth(1, 123);
    // Moves cat_name to the last place. With the width set above it shows whether a refresh keeps
    // the person's arrangement.
    e.grid(2)->horizontalHeader()->moveSection(1, 3);
    e.form.tbQuest()->last(); // (moving in tbCat would post the theme change)
    // A post finds its row by the values that were read. The name read was "Лармистон", so after
    // this update no row matches.
    e.db.exec(QStringLiteral("UPDATE Themes SET th_name = 'Чужая' WHERE th_id = 1"));
    {
        ModalAnswerer refused;
        refused.expectBox();
        // The refresh command of the main form, as a person would choose it from the menu.
        main.findChild<QAction *>(QStringLiteral("N7"))->trigger();
        QCOMPARE(refused.texts, QStringList{QStringLiteral("Row cannot be located for updating. Some values may "
                                                           "have been changed since it was last read.")});
    }
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing);
    QCOMPARE(cellText(e.grid(1), 0, QStringLiteral("th_name")), QStringLiteral("Свои"));
    // The questions are still on their last row. Had they been closed and opened again, the first
    // would be current.
    QCOMPARE(e.form.tbQuest()->currentRow(), 3);

    // Once the other program's change is gone, the refresh posts and reads everything afresh,
    // first rows current; widths stay.
    e.db.exec(QStringLiteral("UPDATE Themes SET th_name = 'Лармистон' WHERE th_id = 1"));
    // A fifth category, belonging to theme 3, shows whether the categories and their looked-up
    // names are really read again.
    e.db.exec(QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('Новая', 3)"));
    main.findChild<QAction *>(QStringLiteral("N7"))->trigger();
    // This time the post went through without an error box.
    QVERIFY(noModalLeft());
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(cellText(e.grid(1), 0, QStringLiteral("th_name")), QStringLiteral("Свои"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 1")), QStringLiteral("Свои"));
    QCOMPARE(e.form.tbCat()->rowCount(), 5);
    QCOMPARE(e.form.tbCat()->currentRow(), 0);
    QCOMPARE(e.form.tbQuest()->currentRow(), 0);
    // Theme 3 is "Кино", so the new row's looked-up name was resolved too.
    QCOMPARE(cellText(e.grid(2), 4, QStringLiteral("l_theme")), QStringLiteral("Кино"));
    QCOMPARE(e.grid(2)->columnWidth(1), 123);
    // The moved column is still in the last visual place, although its logical number is 1 as
    // before.
    QCOMPARE(e.grid(2)->horizontalHeader()->visualIndex(1), 3);
}

namespace {

// What a person leaves pending in the editor before its close box: text typed at the end of
// the first question's memo, perhaps another grid clicked after it (the text then lies in the
// field, not posted), or a theme's name typed into its cell (the text still in the cell).
enum class Left { Nothing, MemoTyped, MemoPasted, MemoTypedOtherGridClicked, ThemeCellTyped };

// Works on the editor while it is open and stops short of posting. The text given is appended in
// the memo, but replaces the name in the theme's cell.
void leavePending(Editor &e, Left left, const QString &typed)
{
    if (left == Left::MemoTyped || left == Left::MemoPasted || left == Left::MemoTypedOtherGridClicked) {
        // A click inside the viewport gives the memo the focus as a person would.
        QTest::mouseClick(e.memo()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // The click leaves the cursor near the start of the text. Ctrl+End makes the typed text
        // follow the question instead of going into it.
        QTest::keyClick(e.memo(), Qt::Key_End, Qt::ControlModifier);
        if (left == Left::MemoPasted) {
            // Pasting puts a long text in as one step instead of thousands of key presses.
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(e.memo(), Qt::Key_V, Qt::ControlModifier);
        } else {
            type(typed);
        }
        if (left == Left::MemoTypedOtherGridClicked)
            clickCell(e.grid(1), 1, QStringLiteral("th_name"));
    } else if (left == Left::ThemeCellTyped) {
        // The cell's editor is left open, so closing the window has to deal with text that the
        // field does not have yet.
        clickCell(e.grid(1), 0, QStringLiteral("th_name"));
        type(typed);
    }
}

// Shows the editor from the main window, leaves a change pending and closes it by its close box.
void editAndClose(Editor &e, Left left, const QString &typed)
{
    ModalAnswerer answers;
    // The change and the closing happen inside N4Click(), which runs the editor until its window
    // is closed.
    answers.expect([&](QWidget *window) {
        leavePending(e, left, typed);
        window->close();
    });
    e.program.form1().N4Click();
    // The editor did come up. Otherwise nothing would be pending and the caller would be testing
    // something else.
    QCOMPARE(answers.pending(), 0);
}

// Finds the command without triggering it, because the tests trigger it from inside a running
// event loop.
QAction *exitCommand(Editor &e)
{
    return e.program.form1().findChild<QAction *>(QStringLiteral("N3"));
}

} // namespace

void EditorWindowTest::pendingChangePostedAtExit_data()
{
    QTest::addColumn<Left>("left");
    // The query that reads the one value the row is about, so that memo and theme rows can share
    // the test.
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("stored");
    const QString question = QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1");
    const QString theme = QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 1");
    // Each of these used to end the program with the file as it was, without a word.
    QTest::newRow("memo typed, close box") << Left::MemoTyped << question
                                           << QStringLiteral("Какая река самая длинная?Обь");
    // The click on the other grid has moved the text into the field by itself, unlike in the row
    // above, where it is still in the memo.
    QTest::newRow("memo typed, another grid clicked") << Left::MemoTypedOtherGridClicked << question
                                                      << QStringLiteral("Какая река самая длинная?Обь");
    // Typing over a cell replaces it, so the name is the typed text alone and not an addition to
    // the old one.
    QTest::newRow("theme name typed in its cell") << Left::ThemeCellTyped << theme << QStringLiteral("Обь");
    // The counterpart without a change: ending the program must then write nothing.
    QTest::newRow("nothing pending") << Left::Nothing << question << QStringLiteral("Какая река самая длинная?");
}

// Файл > Выход after the editor was closed with a change pending: the change is posted as
// leaving its row would, and the program ends.
void EditorWindowTest::pendingChangePostedAtExit()
{
    QFETCH(Left, left);
    QFETCH(QString, select);
    QFETCH(QString, stored);
    Editor e;
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    editAndClose(e, left, QStringLiteral("Обь"));
    // Taken between closing the editor and ending the program. group_concat() skips NULLs, so
    // coalesce() keeps an empty place for a question without a text.
    const QString before = e.db.scalar(QStringLiteral("SELECT group_concat(th_name) FROM Themes")) + u'/'
        + e.db.scalar(QStringLiteral("SELECT group_concat(coalesce(q_text, '')) FROM Questions"));

    // Counts the signal that the application sends as it ends, so that an end by other means or a
    // repeated one would show.
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    // Quitting has no effect before the event loop runs. The zero timer puts the command off until
    // exec() below has started.
    QTimer::singleShot(0, &main, [&] { exitCommand(e)->trigger(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(quitting.count(), 1);
    QVERIFY(!main.isVisible());
    QVERIFY(noModalLeft());
    QCOMPARE(e.db.scalar(select), stored);
    // With nothing pending, all names and texts are compared with the earlier copy, not just the
    // one value selected.
    if (left == Left::Nothing)
        QCOMPARE(e.db.scalar(QStringLiteral("SELECT group_concat(th_name) FROM Themes")) + u'/'
                     + e.db.scalar(QStringLiteral("SELECT group_concat(coalesce(q_text, '')) FROM Questions")),
                 before);
}

void EditorWindowTest::refusedPostAtExitKeepsTheProgram_data()
{
    // Read by the test twice: it sets the length of the text and the way the post is made to fail.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");
    QTest::newRow("row changed by another program")
        << QStringLiteral("changed")
        << QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
    QTest::newRow("disk full") << QStringLiteral("full") << QStringLiteral("database or disk is full.");
}

// A pending change that cannot be posted at exit: the error box says why and the program goes
// on, the change still pending, so that the person can go back to it.
void EditorWindowTest::refusedPostAtExitKeepsTheProgram()
{
    QFETCH(QString, cause);
    QFETCH(QString, message);
    Editor e;
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // A text that needs pages the file may not grow by.
    const QString typed = QStringLiteral(" и ещё").repeated(cause == u"full" ? 4000 : 1);
    // For the full disk the text is 4000 times six characters, 24,000 in all, far more than the
    // row held before.
    editAndClose(e, Left::MemoPasted, typed);
    if (cause == u"changed") {
        // Changes the text that the editor has read, so the pending post no longer finds its row.
        e.db.exec(QStringLiteral("UPDATE Questions SET q_text = 'Чужой текст' WHERE q_id = 1"));
    } else {
        // The page limit belongs to a connection, so it must be set on the program's own and not
        // on the test's.
        sqlite3 *db = main.ADOConnection1()->handle();
        Statement pages(db, "PRAGMA page_count");
        QVERIFY(pages.step());
        // The limit is the number of pages the file has now, which leaves it no page to grow by.
        const QByteArray limit = "PRAGMA max_page_count = " + QByteArray::number(sqlite3_column_int64(pages.get(), 0));
        QCOMPARE(sqlite3_exec(db, limit.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Read after the obstacle is in place, since in the first case it has changed the text itself.
    const QString before = e.db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1"));

    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    ModalAnswerer answers;
    answers.expectBox();
    bool stayed = false;
    DataTable::State state = DataTable::State::Closed;
    QString held;
    // Everything inside runs within exec(). The values are taken between the two exit commands,
    // the one moment at which the refused end can be seen.
    QTimer::singleShot(0, &main, [&] {
        exitCommand(e)->trigger();
        // The window is still up and the quit signal has not been sent.
        stayed = main.isVisible() && quitting.isEmpty();
        state = e.form.tbQuest()->state();
        held = e.form.tbQuest()->fieldValue(e.form.tbQuest()->fieldIndex(QStringLiteral("q_text"))).toString();
        // The person goes back and drops the change; then Выход ends the program.
        e.form.tbQuest()->cancel();
        // With the change dropped nothing stands in the way. Without this second command exec()
        // would not return.
        exitCommand(e)->trigger();
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    // Exactly one box: the second exit had nothing to post and showed none.
    QCOMPARE(answers.texts, QStringList{message});
    QVERIFY(stayed);
    QCOMPARE(state, DataTable::State::Editing);
    // The refused post lost nothing of the text, neither the old part nor the pasted one.
    QCOMPARE(held, QStringLiteral("Какая река самая длинная?") + typed);
    // The file keeps what it had, which in the first case is the other program's text.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1")), before);
    // Once for two exit commands, so the refused one did not send the signal.
    QCOMPARE(quitting.count(), 1);
}

// Deleting a theme does not delete its categories. They keep a key that leads nowhere, and their
// looked-up name is empty.
void EditorWindowTest::deletedThemeAfterRefresh()
{
    Editor e;
    e.show();
    clickCell(e.grid(1), 0, QStringLiteral("th_name"));
    ModalAnswerer answers;
    answers.expectBox(QStringLiteral("OK"));
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes")), QStringLiteral("2"));
    // Both categories of the deleted theme are still in the file, with their old theme_id.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Categories WHERE theme_id = 1")), QStringLiteral("2"));
    e.form.refreshTables();
    // The refresh keeps categories without a theme: all four rows are there.
    QCOMPARE(e.form.tbCat()->rowCount(), 4);
    QCOMPARE(cellText(e.grid(2), 0, QStringLiteral("l_theme")), QString());
    QCOMPARE(cellText(e.grid(2), 1, QStringLiteral("l_theme")), QString());
    // Theme 2 was not touched, so its category still finds its name.
    QCOMPARE(cellText(e.grid(2), 2, QStringLiteral("l_theme")), QStringLiteral("Разное"));
}

// Lets the database itself refuse an update and then a deletion, and checks that the editor shows
// the reason and stays on the row with what was typed.
void EditorWindowTest::refusedPostAndDeletion()
{
    QStringList sql = content();
    // RAISE(ABORT) makes the statement fail with the given message. The first trigger refuses one
    // name, so a corrected name can be posted; the second refuses every deletion.
    sql << QStringLiteral("CREATE TRIGGER no_bad BEFORE UPDATE ON Categories WHEN NEW.cat_name = 'Плохо' "
                          "BEGIN SELECT RAISE(ABORT, 'bad name refused'); END")
        << QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Categories BEGIN SELECT RAISE(ABORT, 'kept'); END");
    Editor e(sql);
    e.show();
    DataGrid *grid = e.grid(2);
    DataTable *cat = e.form.tbCat();
    clickCell(grid, 1, QStringLiteral("cat_name"));
    type(QStringLiteral("Плохо"));
    {
        // The block ends this answerer before the one for the deletion is made.
        ModalAnswerer answers;
        answers.expectBox();
        // Leaving the row tries to post it, and the refusal has to stop the move as well.
        press(Qt::Key_Down);
        // The message comes from the trigger, with a full stop added for the box.
        QCOMPARE(answers.texts, QStringList{QStringLiteral("bad name refused.")});
    }
    // The row stays, editing, with the value entered; the move did not happen.
    QCOMPARE(cat->currentRow(), 1);
    QCOMPARE(cat->state(), DataTable::State::Editing);
    QCOMPARE(cellText(grid, 1, QStringLiteral("cat_name")), QStringLiteral("Плохо"));
    // The file still has the old name; the refused one lives in the field alone.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 2")), QStringLiteral("История"));
    // Corrected, it posts.
    e.form.activateWindow();
    // The closed box took the activation away. The keys below need the window active and the focus
    // back in the cell.
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    QCOMPARE(focus(), grid->cellEditor()); // still open with the text
    // The editor stayed open with its text, so the text is selected for the new name to replace
    // it.
    grid->cellEditor()->selectAll();
    type(QStringLiteral("Хорошо"));
    press(Qt::Key_Up);
    QCOMPARE(cat->currentRow(), 0);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 2")), QStringLiteral("Хорошо"));

    ModalAnswerer answers;
    // Two boxes follow from one key press and are answered in this order: the question, then the
    // refusal.
    answers.expectBox(QStringLiteral("OK"));
    answers.expectBox();
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("Delete record?"), QStringLiteral("kept.")}));
    QCOMPARE(cat->rowCount(), 4);
    // The row that could not be deleted is still shown, in its old place.
    QCOMPARE(cellText(grid, 0, QStringLiteral("cat_name")), QStringLiteral("География"));
}

// Starts the whole program on a path where there is no file.
void EditorWindowTest::missingFileAtStartUp()
{
    // The connection, tbThemes and tbQuest each show their error; the editor comes up empty.
    QTemporaryDir dir;
    // Made before the program, since the boxes come up while it is being constructed.
    ModalAnswerer answers;
    for (int i = 0; i < 3; ++i)
        answers.expectBox();
    Program program(dir.filePath(QStringLiteral("base.mdb")));
    QCOMPARE(answers.texts, QStringList(3, QStringLiteral("unable to open database file.")));
    TForm2 &form = program.form2();
    // Makes the grids and navigators without showing the window, so that they can be looked at.
    form.ensureControls();
    // All three tables are closed, although the categories had no error box of their own.
    QVERIFY(!form.tbThemes()->isOpen() && !form.tbCat()->isOpen() && !form.tbQuest()->isOpen());
    for (const char *name : {"DBNavigator1", "DBNavigator2", "DBNavigator3"})
        QVERIFY(enabledButtons(form.findChild<DataNavigator *>(QString::fromLatin1(name))).isEmpty());
    // SQLite can create a missing file on opening. The failed start must not leave an empty
    // database behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("base.mdb"))));
}

// One row damages the database with SQL before the program starts, and lists the messages in the
// order of their boxes and the tables that still open.
void EditorWindowTest::failedTablesAtStartUp_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QList<bool>>("open"); // tbThemes, tbCat, tbQuest
    // A missing column stops the questions alone, as the other two tables do not depend on them.
    QTest::newRow("no q_cost") << QStringList{QStringLiteral("ALTER TABLE Questions DROP COLUMN q_cost")}
                               << QStringList{QStringLiteral("Field 'q_cost' not found.")}
                               << QList<bool>{true, true, false};
    // One message for two closed tables: the questions look up their category names, so they
    // cannot open without the categories either.
    QTest::newRow("no Categories") << QStringList{QStringLiteral("DROP TABLE Categories")}
                                   << QStringList{QStringLiteral("no such table: Categories.")}
                                   << QList<bool>{true, false, false};
    // Here the lack of one table keeps all three closed, with two boxes saying the same.
    QTest::newRow("no Themes") << QStringList{QStringLiteral("DROP TABLE Themes")}
                               << QStringList{QStringLiteral("no such table: Themes."), QStringLiteral("no such table: Themes.")}
                               << QList<bool>{false, false, false};
}

void EditorWindowTest::failedTablesAtStartUp()
{
    QFETCH(QStringList, damage);
    QFETCH(QStringList, errors);
    QFETCH(QList<bool>, open);
    TestDatabase db(damage);
    ModalAnswerer answers;
    // One answer for each message expected. They must be waiting before the program is constructed
    // below.
    for (int i = 0; i < errors.size(); ++i)
        answers.expectBox();
    Program program(db.path());
    QCOMPARE(answers.texts, errors);
    TForm2 &form = program.form2();
    form.ensureControls();
    // The extra parentheses keep the commas inside the braces from being taken for separators of
    // the macro's arguments.
    QCOMPARE((QList<bool>{form.tbThemes()->isOpen(), form.tbCat()->isOpen(), form.tbQuest()->isOpen()}), open);
    // The three arrays go together by index: table t has navigator t and grid t. The navigators
    // stand in the order 2, 3, 1 for that reason.
    const DataTable *tables[] = {form.tbThemes(), form.tbCat(), form.tbQuest()};
    const char *navigators[] = {"DBNavigator2", "DBNavigator3", "DBNavigator1"};
    const char *grids[] = {"DBGrid1", "DBGrid2", "DBGrid3"};
    for (int t = 0; t < 3; ++t) {
        if (tables[t]->isOpen())
            continue;
        // A closed table leaves its navigator without a single enabled button, not even Insert or
        // Refresh.
        QVERIFY(enabledButtons(form.findChild<DataNavigator *>(QString::fromLatin1(navigators[t]))).isEmpty());
        QCOMPARE(form.findChild<DataGrid *>(QString::fromLatin1(grids[t]))->model()->rowCount(), 0);
    }
    if (!form.tbQuest()->isOpen())
        QCOMPARE(form.findChild<DataMemo *>(QStringLiteral("DBMemo1"))->toPlainText(), QString());

    // Once the file is whole again, the refresh command opens everything.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS Questions; DROP TABLE IF EXISTS Categories; DROP TABLE IF EXISTS Themes;"
                           "CREATE TABLE Themes (th_id INTEGER, th_name VARCHAR(50));"
                           "CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY AUTOINCREMENT, cat_name NVARCHAR(50), theme_id INTEGER);"
                           "CREATE TABLE Questions (q_id INTEGER PRIMARY KEY AUTOINCREMENT, q_text LONGTEXT, category_id INTEGER,"
                           " q_img BLOB, q_cost INTEGER, q_answer NVARCHAR(255), q_en INTEGER DEFAULT 1);"
                           "INSERT INTO Questions (q_text) VALUES ('Снова');"));
    // Opens tables that never opened at the start, so the program need not be started again.
    form.refreshTables();
    QVERIFY(form.tbThemes()->isOpen() && form.tbCat()->isOpen() && form.tbQuest()->isOpen());
    // The one question inserted above is current, which shows that the memo follows a table opened
    // later.
    QCOMPARE(form.findChild<DataMemo *>(QStringLiteral("DBMemo1"))->toPlainText(), QStringLiteral("Снова"));
    QVERIFY(!enabledButtons(form.findChild<DataNavigator *>(QStringLiteral("DBNavigator1"))).isEmpty());
}

// A question entered in the editor must appear on the board at the next N6Click(). The theme and
// the category exist already, so the question is the one thing lacking.
void EditorWindowTest::newQuestionOnTheBoard()
{
    Editor e(QStringList{
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'География', 1)"),
    });
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.N6Click();
    // Without questions there are no buttons, so the one found at the end comes from the new
    // question.
    QCOMPARE(main.board()->ButtonCount, 0);

    ModalAnswerer answers;
    answers.expect([&](QWidget *window) {
        // The questions grid: type a value, choose the category, then the text in the memo.
        e.grid(3)->setFocus(Qt::TabFocusReason);
        // Makes a new row in the empty table, which becomes row 0 for the click below.
        press(Qt::Key_Insert);
        clickCell(e.grid(3), 0, QStringLiteral("q_cost"));
        type(QStringLiteral("300"));
        // Writes 300 into the field and goes to the next visible column, l_category.
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::AltModifier);
        // If the list did not open, the steps in it are skipped. The lambda still reaches the
        // closing of the window, which N4Click() waits for.
        if (LookupList *list = e.grid(3)->lookupList()) {
            // A new question has no category and so no entry is selected yet. Down goes to the
            // first.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        e.memo()->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Новый вопрос"));
        // Posts the value, the category and the memo's text as one row.
        e.navigator(1)->button(Nav::Post)->click();
        window->close();
    });
    main.N4Click();
    // Joining with || gives NULL as soon as one part is NULL, so a single comparison covers all
    // three fields.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_text || '/' || q_cost || '/' || category_id FROM Questions")),
             QStringLiteral("Новый вопрос/300/1"));
    // The board is built anew from the file; the editor's post alone does not put the question
    // there.
    main.N6Click();
    QCOMPARE(main.board()->ButtonCount, 1);
    QCOMPARE(main.board()->QuestionButtons[0]->text(), QStringLiteral("300"));
}

// Goes the whole way from an empty file to the board: a theme, a category that refers to it and a
// question that refers to the category. Each is posted before the next table needs its key.
void EditorWindowTest::newThemeOnTheBoard()
{
    // A new base: no themes, no categories, no questions.
    Editor e(QStringList{});
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    ModalAnswerer answers;
    // Both are filled while the editor is open and compared after it has closed.
    QString key;
    QStringList listed;
    answers.expect([&](QWidget *window) {
        // The themes grid: a name typed into the empty table, posted.
        e.grid(1)->setFocus(Qt::TabFocusReason);
        // The table has no rows, so the first character inserts one.
        type(QStringLiteral("Новая тема"));
        // The post has to come before the key is read below and before the categories can offer
        // the theme.
        e.navigator(2)->button(Nav::Post)->click();
        // Read from the table's field and not from the file, to show that the row knows its new
        // key without a refresh.
        key = e.form.tbThemes()->fieldValue(e.form.tbThemes()->fieldIndex(QStringLiteral("th_id"))).toString();

        // The categories grid: a name, then the new theme chosen in the looked-up list.
        e.grid(2)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Реки"));
        // Goes from cat_name to l_theme, the cell that has the list.
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::AltModifier);
        if (LookupList *list = e.grid(2)->lookupList()) {
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // Selects the entry by its first letter. Return then writes the theme's key into the
            // category.
            type(QStringLiteral("Н"));
            QTest::keyClick(list, Qt::Key_Return);
        }
        // Posts the category, so that the questions' list has it to offer.
        e.navigator(3)->button(Nav::Post)->click();

        // The questions grid: a value and the category, the text in the memo.
        e.grid(3)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Insert);
        clickCell(e.grid(3), 0, QStringLiteral("q_cost"));
        type(QStringLiteral("500"));
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::AltModifier);
        if (LookupList *list = e.grid(3)->lookupList()) {
            // The new question has no category yet, so Down selects the first and only entry.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        e.memo()->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Самая длинная река?"));
        e.navigator(1)->button(Nav::Post)->click();
        window->close();
    });
    main.N4Click();
    // Tells a lambda that ran to its end from an editor that never came up, which would leave the
    // values below empty.
    QCOMPARE(answers.pending(), 0);

    // The theme got its key at once, and the categories' list offered it.
    QCOMPARE(key, QStringLiteral("1"));
    QCOMPARE(listed, QStringList{QStringLiteral("Новая тема")});
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_id || '/' || th_name FROM Themes")), QStringLiteral("1/Новая тема"));
    // The category holds the key of the theme that was chosen by name.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name || '/' || theme_id FROM Categories")), QStringLiteral("Реки/1"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_cost || '/' || category_id FROM Questions")), QStringLiteral("500/1"));

    // Theme 1 is the one a new game plays.
    main.N6Click();
    // One category gives one label, and its one question gives one button, which makes index 0
    // valid for both.
    QCOMPARE(main.board()->LabelCount, 1);
    QCOMPARE(main.board()->CategoryLabels[0]->text(), QStringLiteral("Реки"));
    QCOMPARE(main.board()->ButtonCount, 1);
    QCOMPARE(main.board()->QuestionButtons[0]->text(), QStringLiteral("500"));
}

// Provides main() for this test program; the generated file below holds the code for the Q_OBJECT
// class declared above.
QTEST_MAIN(EditorWindowTest)
#include "tst_editorwindow.moc"
