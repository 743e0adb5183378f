// The question editor window over real database files: what it shows, how its grids, looked-up
// lists, navigators and memo change the tables, and when the changes reach the file.

#include "TestSupport.h"
#include "app/Conventions.h"
#include "app/Program.h"
#include "dataaware/DataGrid.h"
#include "dataaware/DataMemo.h"
#include "dataaware/DataNavigator.h"
#include "dataaware/DataTable.h"
#include "dataaware/LookupList.h"
#include "dataaware/TableModel.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/Main.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

using Nav = DataNavigator::Button;

// Three themes, four categories (one of a theme that does not exist), four questions (one
// without text, one with a picture and no value, one of a category that does not exist).
QStringList content()
{
    // The ids are written out, so a test can tie a grid row to its record: row 0 holds id 1, row 1
    // holds id 2 and so on. Category 4 and question 4 point at a theme and a category that are
    // absent, which gives the looked-up columns a key they cannot resolve.
    return {
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон'), (2, 'Разное'), (3, 'Кино')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'География', 1), "
                       "(2, 'История', 1), (3, 'Спорт', 2), (4, 'Сирота', 99)"),
        QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer) VALUES "
                       "(1, 'Какая река самая длинная?', 1, NULL, 100, 'Волга'), "
                       "(2, NULL, 2, NULL, 200, 'Ответ'), "
                       "(3, 'Кто?', 3, X'FFD8', NULL, 'Ответ'), "
                       "(4, 'Ничей', 42, NULL, 300, 'Ответ')"),
    };
}

// The editor of a program over a test database, shown without modality for the grid tests.
struct Editor
{
    // The window makes its controls when first shown; most tests want them at once.
    enum class Controls { Now, WhenShown };

    // pathPrefix is a pattern rather than a plain prefix: the database path replaces its %1, so
    // "file:%1?mode=ro" becomes a URI around the path, and an empty pattern gives the bare path.
    // When a temporary QStringList() is the sole argument, construct with braces, since
    // parentheses would declare a function.
    explicit Editor(const QStringList &sql = content(), const QString &pathPrefix = QString(),
                    Controls controls = Controls::Now)
        : db(sql), program(pathPrefix.isEmpty() ? db.path() : pathPrefix.arg(db.path())), form(program.form2())
    {
        // Without this the grids, navigators and memo do not exist yet and child() returns null
        // for them. firstShowingAndHiding() asks for exactly that.
        if (controls == Controls::Now)
            form.ensureControls();
    }

    void show()
    {
        // By default a failed QVERIFY in a helper returns from the helper alone. The test function
        // carries on with the failure recorded, so later checks may fail as a consequence of this
        // one.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    template <typename T> T *child(const char *name) const
    {
        // Gives null when there is no child of that name and type. Most callers dereference the
        // result at once, so a renamed object shows up as a crash; layout() checks the names first
        // and reports them.
        return form.findChild<T *>(QString::fromLatin1(name));
    }
    // The temporary QByteArray lives until the end of the full expression, so the pointer from
    // constData() stays valid while child() runs. Do not store that pointer in a variable first.
    DataGrid *grid(int n) const { return child<DataGrid>(QByteArray("DBGrid" + QByteArray::number(n)).constData()); }
    DataNavigator *navigator(int n) const
    {
        return child<DataNavigator>(QByteArray("DBNavigator" + QByteArray::number(n)).constData());
    }
    DataMemo *memo() const { return child<DataMemo>("DBMemo1"); }

    // The order of these members matters: they are initialised as declared, whatever the
    // constructor's list says. The program opens the path of db, and form refers to a window of
    // program. Destruction runs the other way, so the program is gone before the database object.
    TestDatabase db;
    Program program;
    TForm2 &form;
};

QWidget *focus()
{
    // Null while no window of the application is active, which is why the senders below check it
    // and why tests call show() before typing.
    return QApplication::focusWidget();
}

// Types text into whatever has the focus, one key at a time (Cyrillic too).
void type(const QString &text)
{
    // The focus is asked for again on each character because the first one may move it: typed on a
    // closed grid cell, "Р" of "Реки" goes to the grid and opens the cell editor, and "еки" then
    // goes to that editor.
    for (QChar c : text) {
        // Qt's key codes for ASCII letters equal the upper-case character codes, so 'a' becomes
        // 0x41, Qt::Key_A. A Cyrillic letter has no such mapping here and travels as Key_unknown,
        // with the event's text carrying the character.
        const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        // A guarded pointer, because handling the press can delete the widget, for example a cell
        // editor that closes. The release is then skipped instead of being sent to a dangling
        // pointer.
        QPointer<QWidget> target = focus();
        QVERIFY(target);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        if (target)
            QApplication::sendEvent(target, &up);
    }
}

// Types text one character (code point) at a time: a character outside the Basic Multilingual
// Plane arrives as one key with both UTF-16 halves, as from a real keyboard.
void typeCharacters(const QString &text)
{
    // toUcs4() joins surrogate pairs: U+1F30A is two QChars but one round of this loop, hence one
    // key event with a two-unit text. type() would split it into two events with half a character
    // each.
    for (char32_t c : text.toUcs4()) {
        QPointer<QWidget> target = focus();
        QVERIFY(target);
        const QString character = QString::fromUcs4(&c, 1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        if (target)
            QApplication::sendEvent(target, &up);
    }
}

// A key without text (QTest cannot spell every key), pressed and released on the focus widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The same guard as in type(): Return, Tab and Esc can close the editor that received them,
    // and then there is no widget left to get the release.
    QPointer<QWidget> target = focus();
    QVERIFY(target);
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    if (target)
        QApplication::sendEvent(target, &up);
}

// Clicks the cell of a grid showing the given field in the given row.
void clickCell(DataGrid *grid, int row, const QString &field)
{
    // Looks the column up by field name so that callers need not count hidden columns. It stays -1
    // for an unknown field, and the check stops the helper before that reaches the model as a
    // column number.
    int column = -1;
    for (int c = 0; c < grid->tableModel()->columns().size(); ++c)
        if (grid->tableModel()->columns().at(c).field == field)
            column = c;
    QVERIFY(column >= 0);
    const QRect cell = grid->visualRect(grid->tableModel()->index(row, column));
    // The point lies a quarter of the width left of the centre: in a 200-pixel cell, about 50
    // pixels from the left edge. The aim is to select the cell, while a click on a looked-up
    // cell's button would open its list, as lookupList() does on purpose.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center() - QPoint(cell.width() / 4, 0));
}

QString cellText(DataGrid *grid, int row, const QString &field)
{
    // The text comes from the table model, so it shows what the table holds in memory. That can
    // differ from the file while a change is pending; TestDatabase::scalar() is used for the
    // file's side.
    const TableModel *model = grid->tableModel();
    for (int c = 0; c < model->columns().size(); ++c)
        if (model->columns().at(c).field == field)
            return model->displayText(row, c);
    // A marker instead of an empty string. Several tests expect an empty cell, and a misspelt
    // field name would otherwise pass as one.
    return QStringLiteral("<no column %1>").arg(field);
}

QStringList enabledButtons(DataNavigator *navigator)
{
    // Names are gathered in the order of the Button enumeration, so the lists the tests compare
    // with must be in that order too: First, Prior, Next, Last, Insert, Delete, Edit, Post,
    // Cancel, Refresh.
    QStringList names;
    for (int i = 0; i < DataNavigator::ButtonCount; ++i)
        if (navigator->button(Nav(i))->isEnabled())
            names << DataNavigator::buttonName(Nav(i));
    return names;
}

} // namespace

// Each test function builds its own program, so none depends on rows another one left behind. A
// slot named with _data fills the table for the function of the same name, which then runs once
// per row. What the tests do share is process-wide: the beep hook and the active modal window.
class EditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    void cleanup()
    {
        // Runs after each test function and each data row, including failed ones, so a dialog left
        // open is charged to the test that opened it rather than to the next.
        QVERIFY(noModalLeft());
        // The hooks installed by the tests capture a local counter by reference. That counter no
        // longer exists once the test has returned, so the hook must go before another test can
        // beep.
        setBeepHook({});
    }

    void layout();
    void firstShowingAndHiding();
    void cellsShowKindsAndLookups();
    void editPostsOnRowChange();
    void insertAndAppend();
    void untouchedNewRowIsDropped_data();
    void untouchedNewRowIsDropped();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void escapeRevertsThenCancels();
    void integerCells();
    void lookupList();
    void lookupPostsLookedUpTable();
    void memo();
    void navigatorButtons();
    void readOnlyDatabase();
    void pendingChangeAcrossHideAndRefresh();
    void deletedThemeAfterRefresh();
    void refusedPostAndDeletion();
    void missingFileAtStartUp();
    void failedTablesAtStartUp_data();
    void failedTablesAtStartUp();
    void newQuestionOnTheBoard();
    void lookupListBesideANewLookedUpRow();
    void cellTextLimit_data();
    void cellTextLimit();
    void integerKeystrokes_data();
    void integerKeystrokes();
    void integerCellsShowWhatTheFileHolds_data();
    void integerCellsShowWhatTheFileHolds();
    void newThemeOnTheBoard();
};

void EditorTest::layout()
{
    Editor e;
    QCOMPARE(e.form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(e.form.windowTitle(), QStringLiteral("Редактировать вопросы"));
    // The window has not been shown yet, so position and size are what the form gave itself,
    // before a window manager could alter them.
    QCOMPARE(e.form.pos(), QPoint(310, 148));
    QCOMPARE(e.form.size(), QSize(809, 527));
    QCOMPARE(e.form.palette().color(QPalette::Window), QColor(240, 240, 240));
    QCOMPARE(e.form.font().pixelSize(), 11);
    // The window is button-face; the cells and the memo stay white.
    QCOMPARE(e.grid(1)->viewport()->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(e.memo()->palette().color(QPalette::Base), QColor(255, 255, 255));

    // The expected geometry is x, y, width, height within the parent. The name serves twice, as
    // the object name to look for and as the message when it is not found.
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
        // Checked before use: a missing control would otherwise crash on the next line instead of
        // being reported by name.
        QVERIFY2(widget, control.name);
        QCOMPARE(widget->geometry(), control.geometry);
    }
    auto *label = e.child<QLabel>("Label1");
    QCOMPARE(label->text(), QStringLiteral("ТЕМЫ:"));
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pixelSize(), 13);

    // Resizing moves nothing.
    e.show();
    // Larger than the 809 x 527 the form starts with, so a layout manager would have stretched
    // DBGrid2. The size is awaited because a shown window may be resized asynchronously by the
    // platform.
    e.form.resize(1000, 700);
    QTRY_COMPARE(e.form.size(), QSize(1000, 700));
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
        // columnCount() includes hidden columns, since hiding is a matter of the view and not of
        // the model. Splitting by isColumnHidden() therefore checks both the visible titles and
        // that the key columns are still there underneath.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            (grid->isColumnHidden(c) ? hidden : shown) << title;
        }
        QCOMPARE(shown, g.shown);
        QCOMPARE(hidden, g.hidden);
        QVERIFY(grid->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    }
    // Widths are asked for by model column, hidden ones counted. In the categories grid cat_id is
    // 0, cat_name 1, theme_id 2 and l_theme 3, so 1 and 3 are the two visible columns; in the
    // questions grid 5 is l_category.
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
        // Ten buttons of 24 pixels fill the navigator's 240: the last one starts at 24 * 9 = 216
        // and ends at 240.
        for (int i = 0; i < DataNavigator::ButtonCount; ++i) {
            QToolButton *button = navigator->button(Nav(i));
            QCOMPARE(button->geometry(), QRect(24 * i, 0, 24, 25));
            QVERIFY(button->text().isEmpty());
            QVERIFY(button->toolTip().isEmpty());
            QVERIFY(!button->icon().isNull());
            // A button that took the focus would pull it out of the grid or memo being edited.
            // Clicking Post must leave the focus where it is, so the table has to collect the
            // unsaved text by itself; memo() tests that.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

    // Tab goes through the grids and the memo in their order.
    e.grid(1)->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        order << focus()->objectName();
        // Ctrl+Tab, because plain Tab moves from cell to cell inside a grid and on the last row
        // even appends a record. The name is noted before the key, so four rounds record the start
        // and three moves.
        press(Qt::Key_Tab, Qt::ControlModifier);
    }
    QCOMPARE(order, (QStringList{QStringLiteral("DBGrid1"), QStringLiteral("DBGrid2"), QStringLiteral("DBGrid3"),
                                 QStringLiteral("DBMemo1")}));
}

void EditorTest::firstShowingAndHiding()
{
    Editor e(content(), QString(), Editor::Controls::WhenShown);
    QVERIFY(!e.grid(1)); // nothing of the grids is made before the window is first shown
    TForm1 &main = e.program.form1();
    // The editor is opened from the main window by N4Click(), so that window has to be up and
    // active first, as in the running program.
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QString firstFocus, memoText, afterEscape;
    QList<int> rows;
    bool modal = false, visibleAfterEscape = false, focusArrived = false;
    ModalAnswerer answers;
    // The expectation is set before N4Click(), which does not return until the editor is closed.
    // The results go into locals and are checked afterwards: a failing QVERIFY inside the lambda
    // would leave it early, skip close() and keep the modal window open.
    answers.expect([&](QWidget *window) {
        // The focus is known once the window is active and has handed it to a control.
        focusArrived = QTest::qWaitFor([&] { return focus() && window->isAncestorOf(focus()); });
        modal = window == &e.form && e.form.isModal();
        firstFocus = focus() ? focus()->objectName() : QString();
        // Read before any key or click, so three zeros mean that opening the tables alone makes
        // their first rows current.
        rows = {e.form.tbThemes()->currentRow(), e.form.tbCat()->currentRow(), e.form.tbQuest()->currentRow()};
        memoText = e.memo()->toPlainText();
        e.grid(3)->setFocus(); // where the next showing starts
        // Esc goes first to the grid, which uses it for its own cancelling, and then straight to
        // the window, so neither route may hide the form. A plain QDialog would close on the
        // second.
        QTest::keyClick(e.grid(3), Qt::Key_Escape);
        QTest::keyClick(&e.form, Qt::Key_Escape);
        visibleAfterEscape = e.form.isVisible();
        window->close();
    });
    main.N4Click();
    QVERIFY(focusArrived);
    QVERIFY(modal);
    QCOMPARE(firstFocus, QStringLiteral("DBGrid1"));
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
    // Reset, because the true left by the first showing would hide a second wait that timed out.
    focusArrived = false;
    main.N4Click();
    QVERIFY(focusArrived);
    QCOMPARE(secondFocus, QStringLiteral("DBGrid3"));
    QVERIFY(e.form.tbQuest()->isOpen()); // hiding keeps the tables open
}

void EditorTest::cellsShowKindsAndLookups()
{
    Editor e;
    DataGrid *quest = e.grid(3);
    // Capitals mean the field holds something, mixed case means NULL. Question 1 has a text and
    // question 2 has none, hence (MEMO) and (Memo); for pictures it is question 3 that has one, so
    // row 2 shows (BLOB) and row 0 (Blob).
    QCOMPARE(cellText(quest, 0, QStringLiteral("q_text")), QStringLiteral("(MEMO)"));
    QCOMPARE(cellText(quest, 1, QStringLiteral("q_text")), QStringLiteral("(Memo)"));
    QCOMPARE(cellText(quest, 0, QStringLiteral("q_img")), QStringLiteral("(Blob)"));
    QCOMPARE(cellText(quest, 2, QStringLiteral("q_img")), QStringLiteral("(BLOB)"));
    // A NULL value shows as an empty cell, not as 0. QString() compares equal to any empty string,
    // so this does not tell a null text from an empty one.
    QCOMPARE(cellText(quest, 2, QStringLiteral("q_cost")), QString());
    QCOMPARE(cellText(quest, 0, QStringLiteral("q_cost")), QStringLiteral("100"));
    QCOMPARE(cellText(quest, 0, QStringLiteral("l_category")), QStringLiteral("География"));
    QCOMPARE(cellText(quest, 3, QStringLiteral("l_category")), QString()); // category 42 does not exist
    QCOMPARE(cellText(e.grid(2), 2, QStringLiteral("l_theme")), QStringLiteral("Разное"));
    QCOMPARE(cellText(e.grid(2), 3, QStringLiteral("l_theme")), QString()); // theme 99 does not exist
    // All categories of all themes, whichever theme is current.
    QCOMPARE(e.grid(2)->model()->rowCount(), 4);

    const auto alignment = [&](int column) {
        // The role packs horizontal and vertical flags into one integer. The mask keeps the
        // horizontal part, so vertical centring, if present, does not spoil the comparison.
        return Qt::Alignment(quest->model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(0), Qt::AlignRight); // q_id
    QCOMPARE(alignment(4), Qt::AlignRight); // q_cost
    QCOMPARE(alignment(1), Qt::AlignLeft);
    QCOMPARE(alignment(5), Qt::AlignLeft);
}

// Follows one change through its three stages: the open cell editor, the table's field, and the
// file. Each key moves the text on by at most the stages named, and the file is queried at each to
// show that it has not changed early.
void EditorTest::editPostsOnRowChange()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    clickCell(grid, 0, QStringLiteral("cat_name")); // the current cell: its editor opens
    QVERIFY(grid->isEditorOpen());
    // An open editor alone changes nothing: the table leaves Browsing with the first character
    // typed, so opening a cell and looking at it leaves no pending change.
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Browsing);
    type(QStringLiteral("Реки"));
    QVERIFY(grid->isEditorOpen());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("Реки")); // typing replaces the cell
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Editing);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 1")), QStringLiteral("География"));

    // Another column: the text reaches the field, not the file.
    press(Qt::Key_Tab);
    // Tab closes the editor and hands its text to the field while the row stays current. The table
    // is still Editing, so the change could yet be cancelled.
    QVERIFY(!grid->isEditorOpen());
    QCOMPARE(e.form.tbCat()->fieldValue(e.form.tbCat()->fieldIndex(QStringLiteral("cat_name"))).toString(),
             QStringLiteral("Реки"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 1")), QStringLiteral("География"));

    // Another row: posted.
    press(Qt::Key_Down);
    // Leaving the row is what posts. If the post were refused, the row would stay current and
    // Editing, which refusedPostAndDeletion() covers.
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Browsing);
    QCOMPARE(e.form.tbCat()->currentRow(), 1);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 1")), QStringLiteral("Реки"));
    // The questions grid shows the new name once it reads its rows again.
    QCOMPARE(cellText(e.grid(3), 0, QStringLiteral("l_category")), QStringLiteral("Реки"));

    // Text cells take at most their size.
    clickCell(grid, 1, QStringLiteral("cat_name"));
    type(QString(60, u'я'));
    // Sixty letters are sent and the 51st to 60th are dropped, because cat_name holds 50
    // characters. cellTextLimit() covers how the characters are counted.
    QCOMPARE(grid->cellEditor()->text().size(), 50);
}

void EditorTest::insertAndAppend()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(1);
    clickCell(grid, 1, QStringLiteral("th_name"));
    press(Qt::Key_Insert);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Inserting);
    // The new record takes row 1 and pushes the one that was there to row 2, so the current row
    // number does not change although the record under it does.
    QCOMPARE(e.form.tbThemes()->currentRow(), 1); // above the current row
    QCOMPARE(grid->model()->rowCount(), 4);
    type(QStringLiteral("Новая"));
    // Moving up posts the new row, since a name was typed into it. The same key on an untouched
    // new row discards it, as the next test shows.
    press(Qt::Key_Up);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes WHERE th_name = 'Новая'")), QStringLiteral("1"));

    // Down on the last row appends; Tab past the last cell of the last row too.
    press(Qt::Key_Down, Qt::ControlModifier);
    press(Qt::Key_End, Qt::ControlModifier);
    // Four rows by now, three from the start and the one just posted, so the last is row 3. This
    // guards the next step, since Down appends from the last row and merely moves from the others.
    QCOMPARE(e.form.tbThemes()->currentRow(), 3);
    press(Qt::Key_Down);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Inserting);
    QCOMPARE(e.form.tbThemes()->currentRow(), 4);
    type(QStringLiteral("Пятая"));
    // th_name is the sole visible column of this grid, so one Tab from it is already past the
    // row's last cell. The key posts row 4 and opens another new row, 5.
    press(Qt::Key_Tab);
    QCOMPARE(e.form.tbThemes()->currentRow(), 5);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Inserting);
    // Five in the file against six in the grid: the second new row exists in memory until
    // something is typed and posted.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes")), QStringLiteral("5"));
    // Down on the untouched new row adds no other.
    press(Qt::Key_Down);
    // Otherwise holding Down would pile up blank rows, each of them a candidate record.
    QCOMPARE(grid->model()->rowCount(), 6);
}

void EditorTest::untouchedNewRowIsDropped_data()
{
    // The number picks a case of the switch in the test; the row name says what that case does.
    QTest::addColumn<int>("how");
    QTest::newRow("Up") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("leaving the grid") << 2;
    QTest::newRow("click on another row") << 3;
}

void EditorTest::untouchedNewRowIsDropped()
{
    QFETCH(int, how);
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    clickCell(grid, 3, QStringLiteral("cat_name"));
    // Row 3 is the last of four, so Down appends row 4 and the grid shows five.
    press(Qt::Key_Down);
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Inserting);
    QCOMPARE(grid->model()->rowCount(), 5);
    // Four ways of leaving the untouched row, and one outcome: it disappears without an error,
    // without a question and without a record in the file.
    switch (how) {
    case 0:
        press(Qt::Key_Up);
        break;
    case 1:
        press(Qt::Key_Escape);
        break;
    case 2:
        e.grid(3)->setFocus(Qt::TabFocusReason);
        break;
    case 3:
        clickCell(grid, 0, QStringLiteral("cat_name"));
        // The dropped row is the one at the end, so removing it does not shift the rows above and
        // the clicked row 0 is still the one that becomes current.
        QCOMPARE(e.form.tbCat()->currentRow(), 0);
        break;
    }
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Browsing);
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Categories")), QStringLiteral("4"));
}

void EditorTest::deleteAsksFirst_data()
{
    // "OK" and "Cancel" are compared with the button captions as they stand; "Esc" and "close" are
    // words of this test that select another way of dismissing the box.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("OK") << QStringLiteral("OK") << true;
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << false;
    QTest::newRow("Esc") << QStringLiteral("Esc") << false;
    QTest::newRow("close box") << QStringLiteral("close") << false;
}

void EditorTest::deleteAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    Editor e;
    e.show();
    clickCell(e.grid(3), 1, QStringLiteral("q_cost"));
    QString caption, text, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPoint centre;
    ModalAnswerer answers;
    answers.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Should something other than a message box come up, it is closed at once, since the key
        // press that opened it waits for it. The empty caption and text then fail the comparisons
        // below.
        if (!box) {
            modal->close();
            return;
        }
        // The box is gone by the time the checks run, so what they need is copied out while it is
        // open. A missing default button becomes an empty caption instead of a null dereference.
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        centre = box->frameGeometry().center();
        if (answer == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("close"))
            box->close();
        else
            for (QAbstractButton *button : box->buttons())
                if (button->text() == answer)
                    button->click();
    });
    // Does not return until the box has been answered, so the expectation has to be registered
    // beforehand.
    press(Qt::Key_Delete, Qt::ControlModifier);
    // Nothing pending proves that a window really appeared. Without this, a deletion that asked
    // nothing would be reported as a wrong caption at best.
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(caption, QStringLiteral("Confirm"));
    QCOMPARE(text, QStringLiteral("Delete record?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(defaultButton, QStringLiteral("OK"));
    // Integer halves may be off by one pixel on each axis, once across and once down, hence a
    // Manhattan distance of up to 2.
    QVERIFY((centre - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 2);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Questions WHERE q_id = 2")),
             deleted ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(e.grid(3)->model()->rowCount(), deleted ? 3 : 4);
    // The same number for both outcomes. After a deletion question 3 slides up from row 2 into row
    // 1 and becomes current; after a refusal row 1 is still question 2.
    QCOMPARE(e.form.tbQuest()->currentRow(), 1);
}

// Esc undoes in two steps, innermost first: the text in the open editor, then the pending change
// of the whole row. The test sets up both levels by writing "Было" into the field and typing "X"
// on top of it.
void EditorTest::escapeRevertsThenCancels()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(1);
    clickCell(grid, 0, QStringLiteral("th_name"));
    type(QStringLiteral("Было"));
    press(Qt::Key_Return); // written into the field
    QVERIFY(!grid->isEditorOpen());
    // Reopens the editor on the field's text, here "Было". The text typed next replaces it instead
    // of being added to it.
    press(Qt::Key_F2);
    type(QStringLiteral("X"));
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("X"));

    press(Qt::Key_Escape); // the cell goes back to the field's value
    QVERIFY(grid->isEditorOpen());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("Было"));
    // The row still carries "Было", so one Esc must not take the table back to Browsing.
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing);

    press(Qt::Key_Escape); // then the row's change is cancelled
    QVERIFY(!grid->isEditorOpen());
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(cellText(grid, 0, QStringLiteral("th_name")), QStringLiteral("Лармистон"));
    QVERIFY(e.form.isVisible()); // Esc never closes the window
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 1")), QStringLiteral("Лармистон"));
}

void EditorTest::integerCells()
{
    Editor e;
    e.show();
    int beeps = 0;
    // Counts the beeps instead of sounding them out to a listener; the counter grows through the
    // whole test, so the later comparisons give running totals.
    setBeepHook([&] { ++beeps; });
    DataGrid *grid = e.grid(3);
    DataTable *quest = e.form.tbQuest();
    const int cost = quest->fieldIndex(QStringLiteral("q_cost"));

    // A letter is refused with a beep, and starts nothing.
    clickCell(grid, 0, QStringLiteral("q_cost"));
    type(QStringLiteral("a"));
    QCOMPARE(beeps, 1);
    QVERIFY(!grid->isEditorOpen());
    QCOMPARE(quest->state(), DataTable::State::Browsing);
    // Traced key by key: "1" opens the editor in place of the old value, "x" beeps and is dropped,
    // "5" is added. That leaves "15" and brings the total to two beeps.
    type(QStringLiteral("1x5"));
    QCOMPARE(beeps, 2);
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("15"));

    // A lone "+" is refused when written, and the editor keeps it.
    press(Qt::Key_Escape);
    // Two presses for two levels: the first puts the cell back to 100, the second closes the
    // editor and cancels the row's change, so the "+" below starts from a browsing table.
    press(Qt::Key_Escape);
    // Accepted as a keystroke because a sign may begin a number such as "+5". Whether the whole
    // text is a number is decided when it is written into the field.
    type(QStringLiteral("+"));
    ModalAnswerer answers;
    answers.expectBox();
    press(Qt::Key_Down);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("'+' is not a valid integer value for field 'q_cost'")});
    // After the refusal the user can go on correcting: the editor keeps the text, the move down
    // has not happened, and the field still has 100.
    QVERIFY(grid->isEditorOpen());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("+"));
    e.form.activateWindow(); // the offscreen platform gives activation back to no window
    QTRY_COMPARE(focus(), grid->cellEditor());
    QCOMPARE(quest->currentRow(), 0);
    QCOMPARE(quest->fieldValue(cost).toInt(), 100);

    // Emptied, the value is stored as NULL.
    grid->cellEditor()->selectAll();
    // With the whole text selected one Backspace empties the editor. An empty integer cell is a
    // valid entry, unlike the lone "+", so the Down that follows writes and posts it.
    press(Qt::Key_Backspace);
    press(Qt::Key_Down);
    QCOMPARE(quest->currentRow(), 1);
    // typeof() tells NULL from an empty string or a 0, which the value read back as text might
    // not.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT typeof(q_cost) FROM Questions WHERE q_id = 1")), QStringLiteral("null"));

    // Read-only, memo, blob and looked-up cells cannot be typed into.
    for (const char *field : {"q_id", "q_text", "q_img", "l_category"}) {
        // "7" would be a valid entry for an integer cell, so what refuses it is the kind of column
        // and not the character. Row 1 is current from the step before, so the clicks move within
        // one row.
        clickCell(grid, 1, QString::fromLatin1(field));
        type(QStringLiteral("7"));
        QVERIFY2(!grid->isEditorOpen(), field);
        QCOMPARE(quest->state(), DataTable::State::Browsing);
    }
}

void EditorTest::lookupList()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    DataTable *cat = e.form.tbCat();
    DataTable *themes = e.form.tbThemes();
    clickCell(grid, 2, QStringLiteral("l_theme")); // Спорт, theme 2
    // The button is drawn in the current looked-up cell, and its rectangle is empty where there is
    // none, as readOnlyDatabase() checks.
    QVERIFY(!grid->lookupButtonRect().isEmpty());

    press(Qt::Key_Down, Qt::AltModifier);
    LookupList *list = grid->lookupList();
    QVERIFY(list && list->isVisible());
    const QRect cell = grid->visualRect(grid->currentIndex());
    QCOMPARE(list->width(), cell.width());
    // Seven rows high plus the frame, although there are just three themes: the height does not
    // follow the number of names.
    QCOMPARE(list->height(), 7 * list->sizeHintForRow(0) + 2 * list->frameWidth());
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    QCOMPARE(names, (QStringList{QStringLiteral("Лармистон"), QStringLiteral("Разное"), QStringLiteral("Кино")}));
    // Category 3 belongs to theme 2, the second name, so the list opens on the present value.
    // Opening it also moves the themes table to that row.
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(themes->currentRow(), 1); // the themes grid follows the list

    // Esc closes without a choice.
    QTest::keyClick(list, Qt::Key_Escape);
    // The category itself is untouched after Esc: the table is still Browsing. What the test does
    // not claim is that the themes table moves back.
    QVERIFY(!list->isVisible());
    QCOMPARE(cat->state(), DataTable::State::Browsing);

    // The first letters select, without regard to case; the themes table follows.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->lookupButtonRect().center());
    // The list is the same object as before, closed and shown again; the rest of the test keeps
    // using this pointer.
    QVERIFY(list->isVisible());
    // The letters build up a prefix: "к", then "ки" and "кин" all fit "Кино" in row 2. The "z"
    // after them fits no name, and the selection stays instead of being cleared.
    type(QStringLiteral("к"));
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(themes->currentRow(), 2);
    type(QStringLiteral("ИНz")); // "киz" matches nothing: the selection stays
    QCOMPARE(list->currentRow(), 2);
    // Backspace has to forget the letters typed so far. If "кин" were still remembered, the "Л"
    // below would extend it to something no name begins with, and row 0 would not be selected.
    QTest::keyClick(list, Qt::Key_Backspace);
    type(QStringLiteral("Л"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(e.grid(1)->currentIndex().row(), 0);

    // A choice writes the key and starts editing.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    // The list writes theme_id, the hidden key column; l_theme is merely its resolved name. The
    // change waits in the table like a typed one until the row is left.
    QCOMPARE(cat->state(), DataTable::State::Editing);
    QCOMPARE(cat->fieldValue(cat->fieldIndex(QStringLiteral("theme_id"))).toInt(), 1);
    QCOMPARE(cellText(grid, 2, QStringLiteral("l_theme")), QStringLiteral("Лармистон"));
    press(Qt::Key_Up);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT theme_id FROM Categories WHERE cat_id = 3")), QStringLiteral("1"));

    // A category of no theme opens the list with nothing selected.
    clickCell(grid, 3, QStringLiteral("l_theme"));
    // Remembered to show that a list opened on an unknown key, here theme 99, leaves the themes
    // table where it was, as there is no row to move to.
    const int themeRow = themes->currentRow();
    press(Qt::Key_Down, Qt::AltModifier);
    QVERIFY(list->isVisible());
    QCOMPARE(list->selectedItems().size(), 0);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(themes->currentRow(), themeRow);
    QTest::keyClick(list, Qt::Key_Return); // nothing to choose
    // Return with no selection must not write a null or stale key: the category keeps its 99 and
    // no edit is started.
    QCOMPARE(cat->state(), DataTable::State::Browsing);
    press(Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Escape);
}

void EditorTest::lookupPostsLookedUpTable()
{
    // A pending theme change is posted by the first keystroke in the categories grid.
    Editor e;
    e.show();
    clickCell(e.grid(1), 1, QStringLiteral("th_name"));
    type(QStringLiteral("Всякое"));
    clickCell(e.grid(2), 0, QStringLiteral("cat_name"));
    // Changing grids is weaker than changing rows: the cell editor closes and its text reaches the
    // field, while the row remains current in tbThemes and so unposted.
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing); // leaving the grid only wrote the field
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 2")), QStringLiteral("Разное"));
    type(QStringLiteral("Г"));
    // The categories look their themes up, so starting an edit there first posts what is pending
    // in tbThemes. The names and keys offered are then the ones the file has.
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 2")), QStringLiteral("Всякое"));
    // Category 3 is of theme 2, so its looked-up cell picks up the new name without a refresh.
    QCOMPARE(cellText(e.grid(2), 2, QStringLiteral("l_theme")), QStringLiteral("Всякое"));
}

void EditorTest::memo()
{
    Editor e;
    e.show();
    DataMemo *memo = e.memo();
    DataTable *quest = e.form.tbQuest();
    const int text = quest->fieldIndex(QStringLiteral("q_text"));
    QVERIFY(memo->lineWrapMode() == QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Follows the current row.
    clickCell(e.grid(3), 2, QStringLiteral("q_cost"));
    // Row 2 has a text and row 1 has NULL, so the second click also proves that the memo is
    // cleared instead of keeping the previous question's text.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Кто?"));
    clickCell(e.grid(3), 1, QStringLiteral("q_cost"));
    QCOMPARE(memo->toPlainText(), QString());

    // Typing starts editing; leaving writes into the field but does not post.
    memo->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("Где?"));
    QCOMPARE(quest->state(), DataTable::State::Editing);
    // The typed text is still in the memo alone: the first key has put the table into Editing, but
    // the field stays NULL until the memo loses the focus or the table posts.
    QCOMPARE(quest->fieldValue(text), QVariant());
    e.grid(3)->setFocus(Qt::TabFocusReason);
    QCOMPARE(quest->fieldValue(text).toString(), QStringLiteral("Где?"));
    // The file has NULL although the field now has "Где?"; posting is a further step.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT typeof(q_text) FROM Questions WHERE q_id = 2")), QStringLiteral("null"));

    // Esc brings back the field's text.
    memo->setFocus(Qt::TabFocusReason);
    type(QStringLiteral(" Когда?"));
    press(Qt::Key_Escape);
    // Back to the field's pending text and not to the file's NULL. As in a grid cell, the first
    // Esc undoes what was typed since the field was last written.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Где?"));

    // Post from the navigator takes what the memo holds.
    type(QStringLiteral("!"));
    // The navigator takes no focus, so the memo gets no chance to write its text on leaving. Post
    // itself has to fetch it, or the "!" would be lost.
    e.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(quest->state(), DataTable::State::Browsing);
    // The "!" stands in front because restoring the text with Esc left the cursor at the start.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 2")), QStringLiteral("!Где?"));
    QCOMPARE(e.grid(3)->tableModel()->displayText(1, 1), QStringLiteral("(MEMO)"));

    // On an empty table typing inserts a question.
    Editor empty{QStringList()};
    // A second editor beside the first. It must become the active window, because type() sends its
    // keys to wherever the application's focus is.
    empty.show();
    QCOMPARE(empty.memo()->toPlainText(), QString());
    empty.memo()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("Первый"));
    // There is no row to edit, so the first character creates one. The same rule holds for the
    // grids, as newThemeOnTheBoard() uses it.
    QCOMPARE(empty.form.tbQuest()->state(), DataTable::State::Inserting);
    empty.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(empty.db.scalar(QStringLiteral("SELECT q_text FROM Questions")), QStringLiteral("Первый"));
}

void EditorTest::navigatorButtons()
{
    Editor e;
    DataNavigator *navigator = e.navigator(3);
    DataTable *cat = e.form.tbCat();
    // First and Prior are off because there is nothing above row 0; Post and Cancel are off
    // because nothing is being changed.
    const QStringList atFirstRow{QStringLiteral("Next"), QStringLiteral("Last"), QStringLiteral("Insert"),
                                 QStringLiteral("Delete"), QStringLiteral("Edit"), QStringLiteral("Refresh")};
    QCOMPARE(enabledButtons(navigator), atFirstRow);
    navigator->button(Nav::Last)->click();
    QCOMPARE(cat->currentRow(), 3);
    QCOMPARE(enabledButtons(navigator), (QStringList{QStringLiteral("First"), QStringLiteral("Prior"), QStringLiteral("Insert"),
                                                     QStringLiteral("Delete"), QStringLiteral("Edit"), QStringLiteral("Refresh")}));
    navigator->button(Nav::Prior)->click();
    QCOMPARE(cat->currentRow(), 2);
    navigator->button(Nav::Edit)->click();
    QCOMPARE(cat->state(), DataTable::State::Editing);
    // While editing, Post and Cancel come on and Edit goes off. Row 2 of 0 to 3 has neighbours
    // both ways, so the four moving buttons are on as well.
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
    // Cancelling an insertion takes the new row away again, which leaves the four original
    // categories.
    QCOMPARE(cat->rowCount(), 4);

    // Delete asks, like Ctrl+Delete.
    ModalAnswerer answers;
    answers.expectBox(QStringLiteral("OK"));
    navigator->button(Nav::Delete)->click();
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Delete record?")});
    // The current row was 0, so category 1 is the one that went, and "История" moves up to row 0
    // for the steps below.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Categories")), QStringLiteral("3"));

    // Refresh reads the rows held again.
    e.db.exec(QStringLiteral("UPDATE Categories SET cat_name = 'Извне' WHERE cat_id = 2"));
    // The table works on rows it has already read, so a change made behind its back stays
    // invisible until it is told to read again.
    QCOMPARE(cellText(e.grid(2), 0, QStringLiteral("cat_name")), QStringLiteral("История"));
    navigator->button(Nav::Refresh)->click();
    QCOMPARE(cellText(e.grid(2), 0, QStringLiteral("cat_name")), QStringLiteral("Извне"));

    // An empty table: Edit there inserts a row.
    Editor empty{QStringList()};
    // With no rows there is nothing to move to or delete. Edit stays on because on an empty table
    // it inserts.
    QCOMPARE(enabledButtons(empty.navigator(2)),
             (QStringList{QStringLiteral("Insert"), QStringLiteral("Edit"), QStringLiteral("Refresh")}));
}

void EditorTest::readOnlyDatabase()
{
    Editor e(content(), QStringLiteral("file:%1?mode=ro"));
    e.show();
    // Even Refresh is off. First and Prior are missing because the first row is current, as in a
    // writable table.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(enabledButtons(e.navigator(n)), (QStringList{QStringLiteral("Next"), QStringLiteral("Last")}));
    int beeps = 0;
    setBeepHook([&] { ++beeps; });
    clickCell(e.grid(1), 0, QStringLiteral("th_name"));
    type(QStringLiteral("x"));
    press(Qt::Key_Insert);
    press(Qt::Key_Delete, Qt::ControlModifier);
    press(Qt::Key_End, Qt::ControlModifier);
    // The steps before have gone to the last row, where Down would append in a writable table. The
    // checks below show that none of these keys changed the state or the row count.
    press(Qt::Key_Down);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(e.form.tbThemes()->rowCount(), 3);
    QVERIFY(!e.grid(1)->isEditorOpen());
    clickCell(e.grid(2), 0, QStringLiteral("l_theme"));
    QVERIFY(e.grid(2)->lookupButtonRect().isEmpty());
    press(Qt::Key_Down, Qt::AltModifier);
    // Null, not hidden: the list is created when it is first opened, and here that does not
    // happen.
    QVERIFY(!e.grid(2)->lookupList());
    e.memo()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("y"));
    QCOMPARE(e.memo()->toPlainText(), QStringLiteral("Какая река самая длинная?"));
    QCOMPARE(e.form.tbQuest()->state(), DataTable::State::Browsing);
    QVERIFY(noModalLeft());
}

void EditorTest::pendingChangeAcrossHideAndRefresh()
{
    Editor e;
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    ModalAnswerer answers;
    answers.expect([&](QWidget *window) {
        // The window has just been shown, with the focus in DBGrid1 and the first theme current,
        // so the keys go over "Лармистон". Return writes the field without posting, and close()
        // then leaves that change pending.
        type(QStringLiteral("Свои"));
        press(Qt::Key_Return);
        window->close();
    });
    main.N4Click();
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing);

    // Starts as Closed, a value the second showing should not yield, so a callback that did not
    // run cannot pass for a correct result.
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

    // Refresh drops it and reads everything afresh, first rows current; widths stay.
    e.grid(2)->setColumnWidth(1, 123);
    // Moving a section changes its place on screen and not its number: cat_name remains column 1
    // and is now shown fourth. So the width is asked for by 1 afterwards, and visualIndex(1) must
    // still give 3.
    e.grid(2)->horizontalHeader()->moveSection(1, 3);
    e.form.tbQuest()->last(); // (moving in tbCat would post the theme change)
    // Added behind the table's back, so the fifth row can appear solely through a real reading of
    // the file.
    e.db.exec(QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('Новая', 3)"));
    main.N7Click();
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(cellText(e.grid(1), 0, QStringLiteral("th_name")), QStringLiteral("Лармистон"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 1")), QStringLiteral("Лармистон"));
    QCOMPARE(e.form.tbCat()->rowCount(), 5);
    // Rows are reset too. tbQuest was sent to its last row beforehand, so that its row 0
    // afterwards is the work of the refresh.
    QCOMPARE(e.form.tbCat()->currentRow(), 0);
    QCOMPARE(e.form.tbQuest()->currentRow(), 0);
    QCOMPARE(cellText(e.grid(2), 4, QStringLiteral("l_theme")), QStringLiteral("Кино"));
    QCOMPARE(e.grid(2)->columnWidth(1), 123);
    QCOMPARE(e.grid(2)->horizontalHeader()->visualIndex(1), 3);
}

void EditorTest::deletedThemeAfterRefresh()
{
    Editor e;
    e.show();
    clickCell(e.grid(1), 0, QStringLiteral("th_name"));
    ModalAnswerer answers;
    answers.expectBox(QStringLiteral("OK"));
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes")), QStringLiteral("2"));
    // Deleting a theme does not take its categories along: both keep theme_id 1, a key that no
    // longer leads anywhere.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Categories WHERE theme_id = 1")), QStringLiteral("2"));
    e.form.refreshTables();
    QCOMPARE(e.form.tbCat()->rowCount(), 4);
    // A dangling key shows as an empty name, the same as the orphan category in content().
    // Category 3, of another theme, is unaffected.
    QCOMPARE(cellText(e.grid(2), 0, QStringLiteral("l_theme")), QString());
    QCOMPARE(cellText(e.grid(2), 1, QStringLiteral("l_theme")), QString());
    QCOMPARE(cellText(e.grid(2), 2, QStringLiteral("l_theme")), QStringLiteral("Разное"));
}

void EditorTest::refusedPostAndDeletion()
{
    // The triggers give the database a reason to refuse. RAISE(ABORT, ...) undoes the statement
    // and passes its text on as the error message, which the program shows with a full stop added:
    // 'kept' becomes "kept.".
    QStringList sql = content();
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
        // A block of its own, so this answerer is finished before the second one takes over for
        // the deletion.
        ModalAnswerer answers;
        answers.expectBox();
        press(Qt::Key_Down);
        QCOMPARE(answers.texts, QStringList{QStringLiteral("bad name refused.")});
    }
    // The row stays, editing, with the value entered; the move did not happen.
    QCOMPARE(cat->currentRow(), 1);
    // Nothing the user entered is thrown away: the row stays current with the refused name in the
    // field, and the file keeps the old one. The user can correct the name or cancel.
    QCOMPARE(cat->state(), DataTable::State::Editing);
    QCOMPARE(cellText(grid, 1, QStringLiteral("cat_name")), QStringLiteral("Плохо"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 2")), QStringLiteral("История"));
    // Corrected, it posts.
    e.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    // The focus is checked because the keys below go there. Reactivating the window is needed
    // first, since the message box took the activation.
    QCOMPARE(focus(), grid->cellEditor()); // still open with the text
    grid->cellEditor()->selectAll();
    type(QStringLiteral("Хорошо"));
    press(Qt::Key_Up);
    QCOMPARE(cat->currentRow(), 0);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 2")), QStringLiteral("Хорошо"));

    ModalAnswerer answers;
    // Two boxes in a row, answered in the order they are registered: first the question, confirmed
    // with OK, then the refusal from the trigger.
    answers.expectBox(QStringLiteral("OK"));
    answers.expectBox();
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("Delete record?"), QStringLiteral("kept.")}));
    // The row leaves the table only when the database has deleted it, so after the refusal grid
    // and file still agree.
    QCOMPARE(cat->rowCount(), 4);
    QCOMPARE(cellText(grid, 0, QStringLiteral("cat_name")), QStringLiteral("География"));
}

void EditorTest::missingFileAtStartUp()
{
    // The connection, tbThemes and tbQuest each show their error; the editor comes up empty.
    QTemporaryDir dir;
    ModalAnswerer answers;
    // Registered before the program is built, because its constructor already tries to open the
    // tables and each error box waits for an answer.
    for (int i = 0; i < 3; ++i)
        answers.expectBox();
    Program program(dir.filePath(QStringLiteral("base.mdb")));
    // Three identical messages, in line with the three expectations. tbCat has none of its own
    // although it stays closed too.
    QCOMPARE(answers.texts, QStringList(3, QStringLiteral("unable to open database file.")));
    TForm2 &form = program.form2();
    // The controls must be made even with no table open, and then show nothing and offer nothing.
    form.ensureControls();
    QVERIFY(!form.tbThemes()->isOpen() && !form.tbCat()->isOpen() && !form.tbQuest()->isOpen());
    for (const char *name : {"DBNavigator1", "DBNavigator2", "DBNavigator3"})
        QVERIFY(enabledButtons(form.findChild<DataNavigator *>(QString::fromLatin1(name))).isEmpty());
    // SQLite by default creates a missing file on opening. A start with a wrong path must not
    // leave an empty database behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("base.mdb"))));
}

void EditorTest::failedTablesAtStartUp_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QList<bool>>("open"); // tbThemes, tbCat, tbQuest
    // The tables depend on one another through their looked-up columns: questions need categories,
    // categories need themes. Losing q_cost therefore closes tbQuest alone, losing Categories
    // closes two tables with one message, and losing Themes closes all three with the message
    // shown twice.
    QTest::newRow("no q_cost") << QStringList{QStringLiteral("ALTER TABLE Questions DROP COLUMN q_cost")}
                               << QStringList{QStringLiteral("Field 'q_cost' not found.")}
                               << QList<bool>{true, true, false};
    QTest::newRow("no Categories") << QStringList{QStringLiteral("DROP TABLE Categories")}
                                   << QStringList{QStringLiteral("no such table: Categories.")}
                                   << QList<bool>{true, false, false};
    QTest::newRow("no Themes") << QStringList{QStringLiteral("DROP TABLE Themes")}
                               << QStringList{QStringLiteral("no such table: Themes."), QStringLiteral("no such table: Themes.")}
                               << QList<bool>{false, false, false};
}

void EditorTest::failedTablesAtStartUp()
{
    QFETCH(QStringList, damage);
    QFETCH(QStringList, errors);
    QFETCH(QList<bool>, open);
    TestDatabase db(damage);
    ModalAnswerer answers;
    // One answer for each expected box. The list of texts compared below then fixes both the
    // number and the wording of the messages.
    for (int i = 0; i < errors.size(); ++i)
        answers.expectBox();
    Program program(db.path());
    QCOMPARE(answers.texts, errors);
    TForm2 &form = program.form2();
    form.ensureControls();
    QCOMPARE((QList<bool>{form.tbThemes()->isOpen(), form.tbCat()->isOpen(), form.tbQuest()->isOpen()}), open);
    // Three parallel arrays, joined by t. The navigators are not numbered like the grids:
    // DBNavigator1 serves the questions, 2 the themes and 3 the categories.
    const DataTable *tables[] = {form.tbThemes(), form.tbCat(), form.tbQuest()};
    const char *navigators[] = {"DBNavigator2", "DBNavigator3", "DBNavigator1"};
    const char *grids[] = {"DBGrid1", "DBGrid2", "DBGrid3"};
    for (int t = 0; t < 3; ++t) {
        if (tables[t]->isOpen())
            continue;
        QVERIFY(enabledButtons(form.findChild<DataNavigator *>(QString::fromLatin1(navigators[t]))).isEmpty());
        // A grid over a closed table is empty but usable: its model answers with zero rows.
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
    // The script above drops whatever tables the damage left, hence IF EXISTS, and builds all
    // three anew. The refresh must therefore open tables that were closed as well as reread open
    // ones.
    form.refreshTables();
    QVERIFY(form.tbThemes()->isOpen() && form.tbCat()->isOpen() && form.tbQuest()->isOpen());
    // The memo is connected again too: it shows the text of the first row without a click.
    QCOMPARE(form.findChild<DataMemo *>(QStringLiteral("DBMemo1"))->toPlainText(), QStringLiteral("Снова"));
    QVERIFY(!enabledButtons(form.findChild<DataNavigator *>(QStringLiteral("DBNavigator1"))).isEmpty());
}

void EditorTest::newQuestionOnTheBoard()
{
    // One theme and one category but no question, so the board starts empty and its later button
    // can come from nothing but the row entered in the editor.
    Editor e(QStringList{
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'География', 1)"),
    });
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.N6Click();
    QCOMPARE(main.board()->ButtonCount, 0);

    ModalAnswerer answers;
    answers.expect([&](QWidget *window) {
        // The questions grid: type a value, choose the category, then the text in the memo.
        e.grid(3)->setFocus(Qt::TabFocusReason);
        // The table is empty, so the inserted row is row 0, which the click below addresses.
        press(Qt::Key_Insert);
        clickCell(e.grid(3), 0, QStringLiteral("q_cost"));
        type(QStringLiteral("300"));
        // From q_cost the next visible cell is l_category; the hidden category_id is passed over.
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::AltModifier);
        // A missing list must not be dereferenced inside the callback, as the editor still has to
        // be closed. The query below then fails, since no category was written.
        if (LookupList *list = e.grid(3)->lookupList()) {
            // The new question has no category, so the list opens with nothing selected and Down
            // goes to the first name.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        e.memo()->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Новый вопрос"));
        e.navigator(1)->button(Nav::Post)->click();
        window->close();
    });
    main.N4Click();
    // In SQL, joining NULL with || gives NULL. One comparison thus proves that value, category and
    // text all arrived in the same record.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_text || '/' || q_cost || '/' || category_id FROM Questions")),
             QStringLiteral("Новый вопрос/300/1"));
    main.N6Click();
    // The board reads the questions when N6Click() runs, so it has to be called again after the
    // editor closes.
    QCOMPARE(main.board()->ButtonCount, 1);
    QCOMPARE(main.board()->QuestionButtons[0]->text(), QStringLiteral("300"));
}

void EditorTest::lookupListBesideANewLookedUpRow()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    DataTable *cat = e.form.tbCat();
    DataTable *themes = e.form.tbThemes();
    clickCell(grid, 2, QStringLiteral("l_theme")); // Спорт, theme 2
    // An untouched new theme above the first; the focus stays in the categories grid.
    themes->first();
    // Insert is clicked on the themes navigator while the categories grid keeps the focus, because
    // the buttons take none. So the new row is not dropped by a grid losing the focus.
    e.navigator(2)->button(Nav::Insert)->click();
    QCOMPARE(themes->state(), DataTable::State::Inserting);
    QCOMPARE(focus(), grid);

    press(Qt::Key_Down, Qt::AltModifier);
    LookupList *list = grid->lookupList();
    QVERIFY(list && list->isVisible());
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    QCOMPARE(names, (QStringList{QStringLiteral("Лармистон"), QStringLiteral("Разное"), QStringLiteral("Кино")}));
    // Opening the list discarded the untouched new theme. Had it stayed, it would have appeared as
    // a blank name and shifted the themes by one, with theme 2 in row 2 instead of 1.
    QCOMPARE(themes->state(), DataTable::State::Browsing);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(themes->currentRow(), 1);

    // Each name writes its own theme's key.
    type(QStringLiteral("Л"));
    // List row and table row have to agree here. With a leftover row above, "Лармистон" would be
    // row 0 in the list but row 1 in the table, and the wrong key would be written.
    QCOMPARE(themes->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(cat->fieldValue(cat->fieldIndex(QStringLiteral("theme_id"))).toInt(), 1);
    QCOMPARE(cellText(grid, 2, QStringLiteral("l_theme")), QStringLiteral("Лармистон"));
    e.navigator(3)->button(Nav::Post)->click();
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT theme_id FROM Categories WHERE cat_id = 3")), QStringLiteral("1"));
    // Still three: the new row was dropped, not posted as a nameless theme.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes")), QStringLiteral("3"));
}

void EditorTest::cellTextLimit_data()
{
    // A typed text beginning with '<' means the editor is opened first and the bracketed keys are
    // pressed before the rest is typed; other texts are typed straight over the stored value.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("posted");

    const QString emoji = QString::fromUcs4(U"\U0001F30A"); // outside the BMP: two UTF-16 units
    const QString letters49 = QString(49, QChar(u'а'));
    // The limit counts characters and not UTF-16 units: 49 letters and the emoji make 50
    // characters but 51 units, and must fit whole. A count by units would refuse the last one or
    // cut it in half.
    QTest::newRow("a character outside the BMP as the 50th")
        << QStringLiteral("x") << letters49 + emoji << letters49 + emoji;
    QTest::newRow("one past the limit, outside the BMP")
        << QStringLiteral("x") << letters49 + emoji + emoji << letters49 + emoji;
    // The extreme case: 51 are typed and 50 stay, which is 100 UTF-16 units.
    QTest::newRow("fifty characters outside the BMP")
        << QStringLiteral("x") << emoji.repeated(51) << emoji.repeated(50);
    // A stored text may be longer than the limit, as SQLite does not enforce the declared length.
    // It is shown and posted uncut, but takes no further character.
    QTest::newRow("stored past the limit, typing at the end")
        << QString(60, QChar(u'б')) << QStringLiteral("<end>ж") << QString(60, QChar(u'б'));
    // Deleting is allowed above the limit: 60 becomes 59, which is still too long, and is posted
    // like that instead of being cut down to 50.
    QTest::newRow("stored past the limit, shortened")
        << QString(60, QChar(u'б')) << QStringLiteral("<end><backspace>") << QString(59, QChar(u'б'));
}

void EditorTest::cellTextLimit()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, posted);

    Editor e(QStringList{QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, '%1', 1)")
                             .arg(stored)});
    e.show();
    DataGrid *grid = e.grid(2);
    clickCell(grid, 0, QStringLiteral("cat_name"));
    if (typed.startsWith(u'<')) {
        // Opening the editor keeps the stored text whole, however long.
        press(Qt::Key_F2);
        QVERIFY(grid->isEditorOpen());
        QCOMPARE(grid->cellEditor()->text(), stored);
        // Typing right after F2 would replace the text; End puts the cursor behind it, so the next
        // key adds or removes at the end.
        press(Qt::Key_End);
        if (typed.contains(QStringLiteral("<backspace>")))
            press(Qt::Key_Backspace);
        // Takes what follows the last bracket: "ж" from "<end>ж", and nothing from
        // "<end><backspace>", in which case no key is sent.
        typeCharacters(typed.mid(typed.lastIndexOf(u'>') + 1));
    } else {
        typeCharacters(typed);
    }
    // Checked in the editor and again in the file below, so a limit applied later, when writing or
    // posting, would show as a difference between the two.
    QCOMPARE(grid->cellEditor()->text(), posted);
    press(Qt::Key_Return);
    e.navigator(3)->button(Nav::Post)->click();
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories")), posted);
}

void EditorTest::integerKeystrokes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");

    // Only ASCII digits and the two signs are taken. The Arabic-Indic, fullwidth and Devanagari
    // digits satisfy QChar::isDigit(), and the superscript two satisfies isNumber(), so a check
    // with either would let some of them through.
    QTest::newRow("ASCII digit") << QStringLiteral("7") << true;
    QTest::newRow("plus") << QStringLiteral("+") << true;
    QTest::newRow("minus") << QStringLiteral("-") << true;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << false;
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF15") << false;
    QTest::newRow("Devanagari digit") << QStringLiteral("\u096D") << false;
    QTest::newRow("superscript two") << QStringLiteral("\u00B2") << false;
}

void EditorTest::integerKeystrokes()
{
    QFETCH(QString, key);
    QFETCH(bool, taken);

    Editor e;
    e.show();
    int beeps = 0;
    setBeepHook([&] { ++beeps; });
    DataGrid *grid = e.grid(3);
    DataTable *quest = e.form.tbQuest();

    // Typed over the cell, and into the open editor.
    clickCell(grid, 0, QStringLiteral("q_cost"));
    // On a closed cell a refused key must leave no trace except the beep: no editor, no edit. An
    // accepted one opens the editor and starts the edit.
    type(key);
    QCOMPARE(beeps, taken ? 0 : 1);
    QCOMPARE(grid->isEditorOpen(), taken);
    QCOMPARE(quest->state(), taken ? DataTable::State::Editing : DataTable::State::Browsing);
    press(Qt::Key_Escape);
    // Ends the edit if the key started one, and does nothing harmful if it was refused, so both
    // kinds of data row continue from a browsing table.
    press(Qt::Key_Escape);
    type(QStringLiteral("1"));
    type(key);
    // Inside the editor keys are judged one by one and not by position: "1+" is accepted here and
    // would be refused when written into the field.
    QCOMPARE(grid->cellEditor()->text(), taken ? QStringLiteral("1") + key : QStringLiteral("1"));
    QCOMPARE(beeps, taken ? 0 : 2);
    press(Qt::Key_Escape);
    // Cancels before the editor is destroyed, so a text such as "1+" is not written and no message
    // box appears.
    press(Qt::Key_Escape);
}

void EditorTest::integerCellsShowWhatTheFileHolds_data()
{
    // Inserted into the statement as it is, so text needs its own quotes: 'сто' is stored as text,
    // while 100 and NULL are not.
    QTest::addColumn<QString>("stored"); // an SQL literal
    QTest::addColumn<QString>("shown");

    QTest::newRow("integer") << QStringLiteral("100") << QStringLiteral("100");
    QTest::newRow("null") << QStringLiteral("NULL") << QString();
    // SQLite keeps a value that cannot be converted to the column's declared type, so an INTEGER
    // column can hold text or fractions. The cell shows what is there instead of 0.
    QTest::newRow("text") << QStringLiteral("'сто'") << QStringLiteral("сто");
    QTest::newRow("text of digits and a letter") << QStringLiteral("'12a'") << QStringLiteral("12a");
    QTest::newRow("real") << QStringLiteral("2.5") << QStringLiteral("2.5");
    QTest::newRow("huge real") << QStringLiteral("1e300") << QStringLiteral("1e+300");
    // The upper end of the signed 64-bit range. Passing through a double would round it to
    // 9223372036854775808, and an int would overflow.
    QTest::newRow("largest integer") << QStringLiteral("9223372036854775807")
                                     << QStringLiteral("9223372036854775807");
}

void EditorTest::integerCellsShowWhatTheFileHolds()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    Editor e(QStringList{
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'География', 1)"),
        QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer) VALUES ('Вопрос', 1, %1, 'Ответ')")
            .arg(stored),
    });
    e.show();
    DataGrid *grid = e.grid(3);
    QCOMPARE(cellText(grid, 0, QStringLiteral("q_cost")), shown);
    clickCell(grid, 0, QStringLiteral("q_cost"));
    press(Qt::Key_F2);
    QVERIFY(grid->isEditorOpen());
    // The editor opens with the same text as the cell, so looking at an odd value does not convert
    // it. Esc then leaves without writing.
    QCOMPARE(grid->cellEditor()->text(), shown);
    press(Qt::Key_Escape);

    // The board shows the same.
    e.form.hide();
    TForm1 &main = e.program.form1();
    main.show();
    main.N6Click();
    // The question is on the board whatever its value is; for NULL the button is there with an
    // empty caption.
    QCOMPARE(main.board()->ButtonCount, 1);
    QCOMPARE(main.board()->QuestionButtons[0]->text(), shown);
}

void EditorTest::newThemeOnTheBoard()
{
    // A new base: no themes, no categories, no questions.
    Editor e(QStringList{});
    TForm1 &main = e.program.form1();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    ModalAnswerer answers;
    QString key;
    QStringList listed;
    // Goes the whole way in one showing, in the order the keys require: a theme must be posted
    // before a category can refer to it, and a category before a question can.
    answers.expect([&](QWidget *window) {
        // The themes grid: a name typed into the empty table, posted.
        e.grid(1)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Новая тема"));
        e.navigator(2)->button(Nav::Post)->click();
        // Read from the table straight after the post and without a refresh, so the table itself
        // must have learned the new record's key.
        key = e.form.tbThemes()->fieldValue(e.form.tbThemes()->fieldIndex(QStringLiteral("th_id"))).toString();

        // The categories grid: a name, then the new theme chosen in the looked-up list.
        e.grid(2)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Реки"));
        // Moves to l_theme, the other visible column, where Alt+Down opens the list.
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::AltModifier);
        // The names are collected for a check after the window has closed. "Н" selects the new
        // theme, since a new category has none to start from.
        if (LookupList *list = e.grid(2)->lookupList()) {
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            type(QStringLiteral("Н"));
            QTest::keyClick(list, Qt::Key_Return);
        }
        e.navigator(3)->button(Nav::Post)->click();

        // The questions grid: a value and the category, the text in the memo.
        e.grid(3)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Insert);
        clickCell(e.grid(3), 0, QStringLiteral("q_cost"));
        type(QStringLiteral("500"));
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::AltModifier);
        if (LookupList *list = e.grid(3)->lookupList()) {
            // Selects the first category; the list opens without a selection because the new
            // question has no key yet.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        e.memo()->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("Самая длинная река?"));
        e.navigator(1)->button(Nav::Post)->click();
        window->close();
    });
    main.N4Click();
    // The callback ran to the point of being used up, so the variables it filled can be compared.
    QCOMPARE(answers.pending(), 0);

    // The theme got its key at once, and the categories' list offered it.
    QCOMPARE(key, QStringLiteral("1"));
    QCOMPARE(listed, QStringList{QStringLiteral("Новая тема")});
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_id || '/' || th_name FROM Themes")), QStringLiteral("1/Новая тема"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name || '/' || theme_id FROM Categories")), QStringLiteral("Реки/1"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT q_cost || '/' || category_id FROM Questions")), QStringLiteral("500/1"));

    // Theme 1 is the one a new game plays.
    main.N6Click();
    // One label for the one category and one button for its one question, so the three new records
    // are linked as the game reads them.
    QCOMPARE(main.board()->LabelCount, 1);
    QCOMPARE(main.board()->CategoryLabels[0]->text(), QStringLiteral("Реки"));
    QCOMPARE(main.board()->ButtonCount, 1);
    QCOMPARE(main.board()->QuestionButtons[0]->text(), QStringLiteral("500"));
}

// QTEST_MAIN supplies main() with a QApplication, as the tests use widgets. The moc file has to be
// included below because the Q_OBJECT class is defined in a .cpp file and its generated code needs
// that definition.
QTEST_MAIN(EditorTest)
#include "tst_editor.moc"
