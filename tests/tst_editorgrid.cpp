// The question editor's grids over real database files: what the cells show, the keys and
// clicks that edit, insert and delete rows, and when an edit reaches the file.

#include "EditorDriving.h"

#include <QTest>

using namespace EditorDriving;

// Drives the themes, categories and questions grids, grid(1) to grid(3), with keys and clicks, and
// follows a value through three places: the text of the open cell editor, the field of the
// DataTable under the grid, and the file as an SQL query reads it. Return, Tab or leaving the grid
// moves text from the editor into the field, while leaving the row or the Post button moves the
// row into the file. The checks of table state between the steps tell which stage an edit has
// reached. The test functions build their own Editor, so data rows share no edits, and functions
// ending in _data feed the function of the same name.
class EditorGridTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { setupApplication(); }
    // Qt Test runs this after every test function, and after every data row of one.
    void cleanup()
    {
        QVERIFY(noModalLeft());
        // The hooks set by the tests capture a local counter by reference, so a hook that outlived
        // its test would write to a dead variable.
        setBeepHook({});
    }

    void cellsShowKindsAndLookups();
    void editPostsOnRowChange();
    void insertAndAppend();
    void untouchedNewRowIsDropped_data();
    void untouchedNewRowIsDropped();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void escapeRevertsThenCancels();
    void integerCells();
    void cellTextLimit_data();
    void cellTextLimit();
    void integerKeystrokes_data();
    void integerKeystrokes();
    void integerCellsShowWhatTheFileHolds_data();
    void integerCellsShowWhatTheFileHolds();
    void ctrlTabLeavesAtOnce_data();
    void ctrlTabLeavesAtOnce();
};

// Reads the cells through the model, so the window need not be shown.
void EditorGridTest::cellsShowKindsAndLookups()
{
    Editor e;
    DataGrid *quest = e.grid(3);
    // The capitals tell a filled memo from an empty one: row 0 has a question text, while row 1 is
    // question 2, whose q_text is NULL.
    QCOMPARE(cellText(quest, 0, QStringLiteral("q_text")), QStringLiteral("(MEMO)"));
    QCOMPARE(cellText(quest, 1, QStringLiteral("q_text")), QStringLiteral("(Memo)"));
    QCOMPARE(cellText(quest, 0, QStringLiteral("q_img")), QStringLiteral("(Blob)"));
    QCOMPARE(cellText(quest, 2, QStringLiteral("q_img")), QStringLiteral("(BLOB)"));
    QCOMPARE(cellText(quest, 2, QStringLiteral("q_cost")), QString());
    QCOMPARE(cellText(quest, 0, QStringLiteral("q_cost")), QStringLiteral("100"));
    QCOMPARE(cellText(quest, 0, QStringLiteral("l_category")), QStringLiteral("География"));
    QCOMPARE(cellText(quest, 3, QStringLiteral("l_category")), QString()); // category 42 does not exist
    QCOMPARE(cellText(e.grid(2), 2, QStringLiteral("l_theme")), QStringLiteral("Разное"));
    QCOMPARE(cellText(e.grid(2), 3, QStringLiteral("l_theme")), QString()); // theme 99 does not exist
    // All categories of all themes, whichever theme is current.
    QCOMPARE(e.grid(2)->model()->rowCount(), 4);

    // The role gives horizontal and vertical flags in one number. The mask drops the vertical
    // ones, so that the comparison with a bare AlignRight or AlignLeft can hold.
    const auto alignment = [&](int column) {
        return Qt::Alignment(quest->model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(0), Qt::AlignRight); // q_id
    QCOMPARE(alignment(4), Qt::AlignRight); // q_cost
    // Column numbers are the model's and count the hidden category_id, which is why l_category,
    // the fifth column shown, has index 5.
    QCOMPARE(alignment(1), Qt::AlignLeft);
    QCOMPARE(alignment(5), Qt::AlignLeft);
}

// Follows one edit of category 1 from the cell editor to the field and then to the file, checking
// after each step that the next place has not changed yet.
void EditorGridTest::editPostsOnRowChange()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    clickCell(grid, 0, QStringLiteral("cat_name")); // the current cell: its editor opens
    QVERIFY(grid->isEditorOpen());
    // An open editor alone is no change. The table goes to Editing with the first typed character.
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Browsing);
    type(QStringLiteral("Реки"));
    QVERIFY(grid->isEditorOpen());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("Реки")); // typing replaces the cell
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Editing);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 1")), QStringLiteral("География"));

    // Another column: the text reaches the field, not the file.
    press(Qt::Key_Tab);
    // Tab closes the editor, which is what writes its text into the field.
    QVERIFY(!grid->isEditorOpen());
    QCOMPARE(e.form.tbCat()->fieldValue(e.form.tbCat()->fieldIndex(QStringLiteral("cat_name"))).toString(),
             QStringLiteral("Реки"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 1")), QStringLiteral("География"));

    // Another row: posted.
    press(Qt::Key_Down);
    // Leaving the row posts it before the move, so the table is browsing again by the time row 1
    // is current.
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Browsing);
    QCOMPARE(e.form.tbCat()->currentRow(), 1);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories WHERE cat_id = 1")), QStringLiteral("Реки"));
    // The questions grid shows the new name once it reads its rows again.
    QCOMPARE(cellText(e.grid(3), 0, QStringLiteral("l_category")), QStringLiteral("Реки"));

    // Text cells take at most their size.
    clickCell(grid, 1, QStringLiteral("cat_name"));
    // Sixty letters go in and the first fifty stay. This letter is one UTF-16 unit, so size()
    // equals the number of characters here; cellTextLimit() covers those that take two.
    type(QString(60, u'я'));
    QCOMPARE(grid->cellEditor()->text().size(), 50);
}

// Themes start as three rows. The counts below grow from there: four after Insert, five after the
// first append, six with the last row still untouched.
void EditorGridTest::insertAndAppend()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(1);
    clickCell(grid, 1, QStringLiteral("th_name"));
    press(Qt::Key_Insert);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Inserting);
    QCOMPARE(e.form.tbThemes()->currentRow(), 1); // above the current row
    QCOMPARE(grid->model()->rowCount(), 4);
    // The new row needs no click first, because th_name is the one visible column and stays
    // current.
    type(QStringLiteral("Новая"));
    // The row has been typed into, so leaving it upwards posts it instead of dropping it.
    press(Qt::Key_Up);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes WHERE th_name = 'Новая'")), QStringLiteral("1"));

    // Down on the last row appends; Tab past the last cell of the last row too.
    press(Qt::Key_Down, Qt::ControlModifier);
    // Appending needs the last row to be current: index 3 of the four rows.
    press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(e.form.tbThemes()->currentRow(), 3);
    press(Qt::Key_Down);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Inserting);
    QCOMPARE(e.form.tbThemes()->currentRow(), 4);
    type(QStringLiteral("Пятая"));
    // With a single visible column this Tab is already past the last cell. It posts the fifth
    // theme and opens a sixth row in one step.
    press(Qt::Key_Tab);
    QCOMPARE(e.form.tbThemes()->currentRow(), 5);
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Inserting);
    // The file holds the three first themes and the two typed ones. The sixth row exists in the
    // table alone.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes")), QStringLiteral("5"));
    // Down on the untouched new row adds no other.
    press(Qt::Key_Down);
    // Five stored rows and the one new row. Another append would make this seven.
    QCOMPARE(grid->model()->rowCount(), 6);
}

void EditorGridTest::untouchedNewRowIsDropped_data()
{
    // Picks the case of the switch in the test, that is, the way the new row is left.
    QTest::addColumn<int>("how");
    QTest::newRow("Up") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("leaving the grid") << 2;
    QTest::newRow("click on another row") << 3;
}

// A row that was appended but never typed into must vanish however it is left, from the grid and
// without reaching the file.
void EditorGridTest::untouchedNewRowIsDropped()
{
    QFETCH(int, how);
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    // Row 3 is the last of the four categories, so the Down below appends instead of moving.
    clickCell(grid, 3, QStringLiteral("cat_name"));
    press(Qt::Key_Down);
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Inserting);
    QCOMPARE(grid->model()->rowCount(), 5);
    switch (how) {
    case 0:
        press(Qt::Key_Up);
        break;
    case 1:
        press(Qt::Key_Escape);
        break;
    case 2:
        // Here nothing is pressed in the grid: losing the focus has to be enough to drop the row.
        e.grid(3)->setFocus(Qt::TabFocusReason);
        break;
    case 3:
        clickCell(grid, 0, QStringLiteral("cat_name"));
        // The dropped row was the last, index 4, so its going does not shift the row that was
        // clicked.
        QCOMPARE(e.form.tbCat()->currentRow(), 0);
        break;
    }
    QCOMPARE(e.form.tbCat()->state(), DataTable::State::Browsing);
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Categories")), QStringLiteral("4"));
}

void EditorGridTest::deleteAsksFirst_data()
{
    // Either a button's caption, or "Esc" or "close", which the test turns into a key press or a
    // closing of the box.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("OK") << QStringLiteral("OK") << true;
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << false;
    QTest::newRow("Esc") << QStringLiteral("Esc") << false;
    QTest::newRow("close box") << QStringLiteral("close") << false;
}

// Ctrl+Delete does not return until the box is answered, so the answer is arranged beforehand and
// what the box showed is kept for checking afterwards.
void EditorGridTest::deleteAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    Editor e;
    e.show();
    // Row 1 is the question with q_id 2, the one counted in the file below.
    clickCell(e.grid(3), 1, QStringLiteral("q_cost"));
    // Filled while the box is open and compared after it has closed. A failed check inside the
    // lambda would return from the lambda alone and leave the box waiting for an answer.
    QString caption, text, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPoint centre;
    ModalAnswerer answers;
    answers.expect([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Some other modal window is closed too, so that the test goes on. The caption then stays
        // empty and the comparison below fails.
        if (!box) {
            modal->close();
            return;
        }
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // defaultButton() is null when the box has none, which then shows as an empty caption.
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
    press(Qt::Key_Delete, Qt::ControlModifier);
    // Zero means that the awaited box did come up and was answered.
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(caption, QStringLiteral("Confirm"));
    QCOMPARE(text, QStringLiteral("Delete record?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(defaultButton, QStringLiteral("OK"));
    // Centres are whole pixels, so halving an odd or even size may be off by one in each
    // direction; hence the allowance of 2.
    QVERIFY((centre - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 2);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Questions WHERE q_id = 2")),
             deleted ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(e.grid(3)->model()->rowCount(), deleted ? 3 : 4);
    // Row 1 is current in both outcomes: after a deletion the next question has moved up into that
    // place.
    QCOMPARE(e.form.tbQuest()->currentRow(), 1);
}

// Sets up three different values for one name, "X" in the cell editor, "Было" in the field and
// "Лармистон" in the file, so that each Esc shows which of them it goes back to.
void EditorGridTest::escapeRevertsThenCancels()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(1);
    clickCell(grid, 0, QStringLiteral("th_name"));
    type(QStringLiteral("Было"));
    press(Qt::Key_Return); // written into the field
    QVERIFY(!grid->isEditorOpen());
    press(Qt::Key_F2);
    // Typing after F2 replaces the whole text, so the editor holds "X" and not "БылоX".
    type(QStringLiteral("X"));
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("X"));

    press(Qt::Key_Escape); // the cell goes back to the field's value
    QVERIFY(grid->isEditorOpen());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("Было"));
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing);

    press(Qt::Key_Escape); // then the row's change is cancelled
    QVERIFY(!grid->isEditorOpen());
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    // The second Esc dropped "Было" as well, though Return had already written it into the field.
    QCOMPARE(cellText(grid, 0, QStringLiteral("th_name")), QStringLiteral("Лармистон"));
    QVERIFY(e.form.isVisible()); // Esc never closes the window
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 1")), QStringLiteral("Лармистон"));
}

// Keystrokes are judged one by one as they come, but whether the whole text is a number is judged
// when the cell is written into the field.
void EditorGridTest::integerCells()
{
    Editor e;
    e.show();
    int beeps = 0;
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
    // "1" opens the editor, "x" is refused with the second beep and "5" still goes in, which
    // leaves "15".
    type(QStringLiteral("1x5"));
    QCOMPARE(beeps, 2);
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("15"));

    // A lone "+" is refused when written, and the editor keeps it.
    press(Qt::Key_Escape);
    // The first Esc brings back the field's value, the second cancels the row, so the next
    // character starts a new edit.
    press(Qt::Key_Escape);
    type(QStringLiteral("+"));
    ModalAnswerer answers;
    answers.expectBox();
    // Leaving the row has to write the cell first. That fails, so the row must stay current and
    // the field must keep its 100.
    press(Qt::Key_Down);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("'+' is not a valid integer value for field 'q_cost'")});
    QVERIFY(grid->isEditorOpen());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("+"));
    e.form.activateWindow(); // the offscreen platform gives activation back to no window
    // Activation comes through the event loop, so the focus is waited for instead of compared
    // once.
    QTRY_COMPARE(focus(), grid->cellEditor());
    QCOMPARE(quest->currentRow(), 0);
    QCOMPARE(quest->fieldValue(cost).toInt(), 100);

    // Emptied, the value is stored as NULL.
    grid->cellEditor()->selectAll();
    press(Qt::Key_Backspace);
    press(Qt::Key_Down);
    QCOMPARE(quest->currentRow(), 1);
    // typeof() tells NULL from an empty text or a zero, which could look alike when read back as a
    // string.
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT typeof(q_cost) FROM Questions WHERE q_id = 1")), QStringLiteral("null"));

    // Read-only, memo, blob and looked-up cells cannot be typed into.
    for (const char *field : {"q_id", "q_text", "q_img", "l_category"}) {
        clickCell(grid, 1, QString::fromLatin1(field));
        type(QStringLiteral("7"));
        // The field's name is the failure message, since the loop runs the same check for four
        // fields.
        QVERIFY2(!grid->isEditorOpen(), field);
        QCOMPARE(quest->state(), DataTable::State::Browsing);
    }
}

// The limit of 50 counts characters, not UTF-16 units. It bounds what typing may add and never
// cuts a longer text that the file already holds. "<end>" and "<backspace>" are this table's own
// marks for key presses.
void EditorGridTest::cellTextLimit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("posted");

    const QString emoji = QString::fromUcs4(U"\U0001F30A"); // outside the BMP: two UTF-16 units
    const QString letters49 = QString(49, QChar(u'а'));
    // 49 letters and the emoji make 50 characters in 51 units, so the text is kept whole.
    QTest::newRow("a character outside the BMP as the 50th")
        << QStringLiteral("x") << letters49 + emoji << letters49 + emoji;
    // The second emoji would be the 51st character. It is left out whole, with no half of its pair
    // remaining.
    QTest::newRow("one past the limit, outside the BMP")
        << QStringLiteral("x") << letters49 + emoji + emoji << letters49 + emoji;
    // Fifty of the 51 stay, which is 100 UTF-16 units.
    QTest::newRow("fifty characters outside the BMP")
        << QStringLiteral("x") << emoji.repeated(51) << emoji.repeated(50);
    // At 60 letters the cell is already over the limit: "ж" is refused, and the stored text stays
    // as it was.
    QTest::newRow("stored past the limit, typing at the end")
        << QString(60, QChar(u'б')) << QStringLiteral("<end>ж") << QString(60, QChar(u'б'));
    // Shortening is allowed even while the result, 59, is still over the limit.
    QTest::newRow("stored past the limit, shortened")
        << QString(60, QChar(u'б')) << QStringLiteral("<end><backspace>") << QString(59, QChar(u'б'));
}

void EditorGridTest::cellTextLimit()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, posted);

    // The inserted category is the one row of its table, so the query at the end needs no WHERE.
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
        // F2 leaves the text selected. End drops the selection, so the next key works at the end
        // instead of replacing everything.
        press(Qt::Key_End);
        if (typed.contains(QStringLiteral("<backspace>")))
            press(Qt::Key_Backspace);
        // Types what follows the last mark: "ж" for "<end>ж", and nothing for "<end><backspace>".
        typeCharacters(typed.mid(typed.lastIndexOf(u'>') + 1));
    } else {
        typeCharacters(typed);
    }
    QCOMPARE(grid->cellEditor()->text(), posted);
    press(Qt::Key_Return);
    // Navigators are not numbered like the grids: navigator 3 serves the categories, which are
    // grid 2.
    e.navigator(3)->button(Nav::Post)->click();
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT cat_name FROM Categories")), posted);
}

void EditorGridTest::integerKeystrokes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");

    QTest::newRow("ASCII digit") << QStringLiteral("7") << true;
    QTest::newRow("plus") << QStringLiteral("+") << true;
    QTest::newRow("minus") << QStringLiteral("-") << true;
    // QChar::isDigit() is true of this digit and the next two, so a check by it would let them in.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << false;
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF15") << false;
    QTest::newRow("Devanagari digit") << QStringLiteral("\u096D") << false;
    // Not a decimal digit, but QChar::isNumber() is true of it.
    QTest::newRow("superscript two") << QStringLiteral("\u00B2") << false;
}

// Tries the key in two places, since a key that opens the editor and a key typed into an open one
// must be judged alike.
void EditorGridTest::integerKeystrokes()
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
    type(key);
    QCOMPARE(beeps, taken ? 0 : 1);
    QCOMPARE(grid->isEditorOpen(), taken);
    QCOMPARE(quest->state(), taken ? DataTable::State::Editing : DataTable::State::Browsing);
    press(Qt::Key_Escape);
    // Two presses undo a key that was taken. After a refused key nothing is open or changed, and
    // they do no harm.
    press(Qt::Key_Escape);
    type(QStringLiteral("1"));
    type(key);
    // "1+" may stand in the editor although it is no number, because a keystroke is checked
    // without regard to the text around it.
    QCOMPARE(grid->cellEditor()->text(), taken ? QStringLiteral("1") + key : QStringLiteral("1"));
    // A refused key has beeped twice by now, once over the cell and once in the editor.
    QCOMPARE(beeps, taken ? 0 : 2);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
}

// SQLite lets an INTEGER column hold other kinds of value. Text that is no number stays text and
// 2.5 stays a real, so the cell has to show what is there instead of converting it to an integer.
void EditorGridTest::integerCellsShowWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("stored"); // an SQL literal
    QTest::addColumn<QString>("shown");

    QTest::newRow("integer") << QStringLiteral("100") << QStringLiteral("100");
    QTest::newRow("null") << QStringLiteral("NULL") << QString();
    QTest::newRow("text") << QStringLiteral("'сто'") << QStringLiteral("сто");
    QTest::newRow("text of digits and a letter") << QStringLiteral("'12a'") << QStringLiteral("12a");
    QTest::newRow("real") << QStringLiteral("2.5") << QStringLiteral("2.5");
    QTest::newRow("huge real") << QStringLiteral("1e300") << QStringLiteral("1e+300");
    // This is 2^63 - 1. A 32-bit integer could not hold it, and a double would round it.
    QTest::newRow("largest integer") << QStringLiteral("9223372036854775807")
                                     << QStringLiteral("9223372036854775807");
}

void EditorGridTest::integerCellsShowWhatTheFileHolds()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    // The theme and the category are there for the board at the end, which shows the question
    // under them.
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
    // The editor opens with the same text as the cell, even where that text could not be typed,
    // such as "сто".
    QCOMPARE(grid->cellEditor()->text(), shown);
    press(Qt::Key_Escape);

    // The board shows the same.
    e.form.hide();
    TForm1 &main = e.program.form1();
    main.show();
    main.N6Click();
    // One question in the file makes one button, so index 0 below is valid.
    QCOMPARE(main.board()->ButtonCount, 1);
    QCOMPARE(main.board()->QuestionButtons[0]->text(), shown);
}


// The order is a ring: DBGrid1, DBGrid2, DBGrid3, DBMemo1 and back to DBGrid1. Each row names a
// start, a direction and the neighbour expected.
void EditorGridTest::ctrlTabLeavesAtOnce_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("rights"); // Right presses to the cell typed into
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // opens the cell editor; empty: none
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    const QString grid1 = QStringLiteral("DBGrid1"), grid2 = QStringLiteral("DBGrid2"), grid3 = QStringLiteral("DBGrid3"),
                  memo = QStringLiteral("DBMemo1");
    const QString name = QStringLiteral("th_name"), category = QStringLiteral("cat_name"), cost = QStringLiteral("q_cost");
    // From an open cell editor the first Ctrl+Tab used to stay in the grid.
    QTest::newRow("themes editor, forward") << grid1 << 0 << name << QStringLiteral("Ж") << false << grid2;
    QTest::newRow("themes editor, backward") << grid1 << 0 << name << QStringLiteral("Ж") << true << memo;
    QTest::newRow("categories editor, forward") << grid2 << 0 << category << QStringLiteral("Ж") << false << grid3;
    QTest::newRow("categories editor, backward") << grid2 << 0 << category << QStringLiteral("Ж") << true << grid1;
    // Three presses of Right lead from q_id over q_text and q_img to q_cost.
    QTest::newRow("questions editor, forward") << grid3 << 3 << cost << QStringLiteral("5") << false << memo;
    QTest::newRow("questions editor, backward") << grid3 << 3 << cost << QStringLiteral("5") << true << grid2;
    QTest::newRow("categories, forward") << grid2 << 0 << category << QString() << false << grid3;
    QTest::newRow("categories, backward") << grid2 << 0 << category << QString() << true << grid1;
    // Ctrl+Shift+Tab used to do nothing in the memo.
    QTest::newRow("memo, forward") << memo << 0 << QString() << QString() << false << grid1;
    QTest::newRow("memo, backward") << memo << 0 << QString() << QString() << true << grid3;
}

void EditorGridTest::ctrlTabLeavesAtOnce()
{
    QFETCH(QString, from);
    QFETCH(int, rights);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    Editor e;
    e.show();
    auto *start = e.form.findChild<QWidget *>(from);
    start->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < rights; ++i)
        press(Qt::Key_Right);
    // Null when the start is the memo. The memo's rows type nothing, so the block below does not
    // touch the null pointer.
    auto *grid = qobject_cast<DataGrid *>(start);
    if (!typed.isEmpty()) {
        type(typed);
        QVERIFY(grid->isEditorOpen());
        // The focus must be in the cell editor, a child of the viewport, and not in the grid
        // itself; otherwise the key below would not test leaving from an open editor.
        QCOMPARE(focus()->parentWidget(), grid->viewport());
    }
    QCOMPARE(focus()->window(), &e.form);

    // As a keyboard sends it: Shift turns Tab into Backtab.
    QTest::keyClick(focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QVERIFY(focus());
    QCOMPARE(focus()->objectName(), to);
    if (grid) {
        // Left as any leaving leaves it: the open text written into the field, not posted.
        QVERIFY(!grid->isEditorOpen());
        if (!typed.isEmpty()) {
            QCOMPARE(cellText(grid, 0, field), typed);
            // Still Editing: leaving the grid writes the field but does not post the row.
            QCOMPARE(grid->table()->state(), DataTable::State::Editing);
        }
    }
}

// Makes the main() that runs the private slots. The .moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(EditorGridTest)
#include "tst_editorgrid.moc"
