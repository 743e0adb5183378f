// How the windows read on the accessibility bus: what a screen reader is told of each control
// a person can reach, through Qt's own accessibility interfaces.
//
// With ZORVENGA_A11Y_TREE=<file>, everyReachableControlIsNamed also writes the reading of the
// three windows (role, name, description, as an indented tree) to that file.

#include "TestSupport.h"
#include "app/Program.h"
#include "controls/DataGrid.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "controls/LookupList.h"
#include "data/Schema.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/Question.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMetaEnum>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The statements run in this order, the themes before the category that refers to one. The ids are
// written out, so the tests can count on row positions. The category name holds both "&&" and a
// lone "&", which a grid reads as stored and the board turns into "Наука & техника". Question 2
// has a NULL text, so its cell reads differently from that of question 1.
const QStringList EditorContent{
    QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон'), (2, 'Разное')"),
    QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'Наука && т&ехника', 1)"),
    QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) "
                   "VALUES (1, 'Текст', 1, 100, 'Ответ', 1), (2, NULL, 1, 200, 'Ответ', 1)"),
};

// The editor shown over EditorContent, with the focus in the questions grid.
struct QuestionsGridInFocus
{
    // Members are built in this order and destroyed in reverse: the program opens the path of the
    // base, and the editor is a reference into the program. Moving one above the member it depends
    // on would use something not yet built.
    TestDatabase db{EditorContent};
    Program program{db.path()};
    TForm2 &editor = program.form2();
    // Null until show() has found the grid, so a test reads it only after show() has returned
    // true.
    DataGrid *view = nullptr;

    // Waits for the window to become active before giving the grid the focus, since a widget holds
    // the keyboard focus only in an active window. The result is returned so that the calling test
    // can stop at its own QVERIFY.
    bool show()
    {
        editor.show();
        if (!QTest::qWaitForWindowActive(&editor))
            return false;
        view = editor.findChild<DataGrid *>(QStringLiteral("DBGrid3"));
        view->setFocus();
        return true;
    }
};

QString roleName(QAccessible::Role role)
{
    // A value without a key in the enum gives a null pointer from valueToKey, which becomes an
    // empty string here.
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Controls that a person reaches by keyboard or mouse and that a screen reader announces by
// name. Cells and column titles are named by what they hold, which may be empty.
bool mustBeNamed(QAccessibleInterface *node)
{
    const QAccessible::State state = node->state();
    // Tested before the role, so a hidden button or grid needs no name.
    if (state.invisible)
        return false;
    // The role decides before the state does: a cell is excused even when it can take the focus,
    // and a button needs a name even when it is disabled.
    switch (node->role()) {
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
        return false;
    // In Qt, Button is another name for this same value, so the buttons that the tests below
    // compare with QAccessible::Button fall under this case.
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::ToolBar:
    case QAccessible::MenuItem:
        return true;
    default:
        // Other roles, such as lists or check boxes, need a name only if the keyboard can reach
        // them; plain labels and containers usually pass.
        return state.focusable;
    }
}

// Walks the tree under `node`: appends its reading to `tree` and the path of every reachable
// control without a name to `unnamed`.
void read(QAccessibleInterface *node, int depth, QStringList &tree, QStringList &unnamed, const QString &path = {})
{
    // One call handles one node: it writes the node's line, checks its name, then calls itself on
    // the children. The lists are only appended to, so several windows can be read into the same
    // pair.
    const QString role = roleName(node->role());
    const QString name = node->text(QAccessible::Name);
    const QString description = node->text(QAccessible::Description);
    const QAccessible::State state = node->state();
    // Two spaces for each level: a cell at depth 1 that holds 100 gives two spaces, then Cell
    // "100".
    QString line = QString(2 * depth, u' ') + role + QStringLiteral(" \"") + name + u'"';
    if (!description.isEmpty())
        line += QStringLiteral(" — ") + description;
    if (state.invisible)
        line += QStringLiteral(" [invisible]");
    if (state.disabled)
        line += QStringLiteral(" [disabled]");
    tree << line;
    // Each level adds "/Role:objectName", or the role alone when the interface has no QObject
    // behind it. The failure message is made of these paths, so the object names are what leads to
    // the control in the program.
    const QString here = path + u'/' + role + (node->object() ? u':' + node->object()->objectName() : QString());
    // A name made only of spaces counts as missing, since nothing would be spoken for it.
    if (mustBeNamed(node) && name.trimmed().isEmpty())
        unnamed << here;
    // The hidden node itself already has its line, marked [invisible]; its children get none and
    // cannot end up in `unnamed`.
    if (state.invisible)
        return; // what is hidden is not read further
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i))
            read(child, depth + 1, tree, unnamed, here);
}

// Runs `act` on the next showing of the question window, from its own event loop, then
// closes it; answers the end-of-game box if one follows.
void onQuestionWindow(ModalAnswerer &answers, std::function<void(TForm4 &)> act)
{
    // This only registers the handler, so it has to be called before the click that opens the
    // window. `act` is moved into the handler because it runs after this function has returned.
    answers.expect([act = std::move(act)](QWidget *modal) {
        auto *window = qobject_cast<TForm4 *>(modal);
        // A modal window of another kind is closed without running `act`.
        if (!window) {
            modal->close();
            return;
        }
        // The zero timer puts the work off until the event loop turns again. `act` is captured by
        // copy, so it does not depend on the handler still existing by then, and with `window` as
        // context the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, window, [window, act] {
            act(*window);
            window->close();
        });
    });
}

} // namespace

// QTest runs the private slots in the order declared, and a slot ending in _data supplies the rows
// for the test of the same name. The class has no fields: each test makes its own base and
// Program, so no test relies on what another left behind.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // The interfaces are asked directly: without an accessibility bus (offscreen) Qt sends
    // no accessibility events, so what a grid announces was checked over the bus by hand.
    void initTestCase() { setupApplication(); }
    // Runs after every test function and every data row, so a window left open is reported against
    // the test that left it.
    void cleanup() { QVERIFY(noModalLeft()); }

    void gridsReadAsTheirShownColumns_data();
    void gridsReadAsTheirShownColumns();
    void gridColumnsInTheOrderShown();
    void gridTellsItsCurrentCell();
    void cellEditorAndListTellTheirColumn();
    void focusIsToldWhereTheKeyboardIs();
    void memoTellsWhenTheSelectionGoesAway_data();
    void memoTellsWhenTheSelectionGoesAway();
    void navigatorButtonsTellWhatTheyDo();
    void boardButtonsTellValueAndCategory();
    void everyReachableControlIsNamed();
};

// Each row gives a grid, its spoken name, its visible columns from left to right, the cells of its
// first record and its record count, all following from EditorContent. Changing that content means
// changing these rows too.
void AccessibilityTest::gridsReadAsTheirShownColumns_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<int>("rows");
    QTest::newRow("themes") << QStringLiteral("DBGrid1") << QStringLiteral("Темы") << QStringList{QStringLiteral("th_name")}
                            << QStringList{QStringLiteral("Лармистон")} << 2;
    // l_theme is a looked-up column: the category has theme_id 1, so the cell reads that theme's
    // name and not the number. The ampersands stay as stored, since a grid cell has no mnemonics.
    QTest::newRow("categories") << QStringLiteral("DBGrid2") << QStringLiteral("Категории")
                                << QStringList{QStringLiteral("cat_name"), QStringLiteral("l_theme")}
                                << QStringList{QStringLiteral("Наука && т&ехника"), QStringLiteral("Лармистон")} << 1;
    // The first question has a text, read as "(MEMO)" in capitals; an empty one reads "(Memo)", as
    // gridTellsItsCurrentCell checks. The content sets no q_img.
    QTest::newRow("questions") << QStringLiteral("DBGrid3") << QStringLiteral("Вопросы")
                               << QStringList{QStringLiteral("q_id"), QStringLiteral("q_text"), QStringLiteral("q_img"),
                                              QStringLiteral("q_cost"), QStringLiteral("l_category")}
                               << QStringList{QStringLiteral("1"), QStringLiteral("(MEMO)"), QStringLiteral("(Blob)"),
                                              QStringLiteral("100"), QStringLiteral("Наука && т&ехника")}
                               << 2;
}

// Reads the same grid in two ways that must agree: by row and column through the table interface,
// then as a flat list of children. The editor is never shown here; ensureControls() is enough for
// the grid to exist.
void AccessibilityTest::gridsReadAsTheirShownColumns()
{
    QFETCH(QString, grid);
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, firstRow);
    QFETCH(int, rows);
    TestDatabase db(EditorContent);
    Program program(db.path());
    program.form2().ensureControls();
    auto *view = program.form2().findChild<DataGrid *>(grid);
    QVERIFY(view);

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), name);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    // The hidden key columns are not read (Qt's own table counted them among the shown ones).
    QCOMPARE(cells->columnCount(), titles.size());
    QCOMPARE(cells->rowCount(), rows);
    QStringList described;
    QStringList read;
    for (int c = 0; c < cells->columnCount(); ++c) {
        described << cells->columnDescription(c);
        QAccessibleInterface *cell = cells->cellAt(0, c);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        read << cell->text(QAccessible::Name);
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), 0);
        QCOMPARE(place->columnIndex(), c);
        QCOMPARE(place->table(), table);
        // Exactly one header for each cell, and it must be the title of the cell's own column, so
        // that a reader can speak the title along with the value.
        const QList<QAccessibleInterface *> header = place->columnHeaderCells();
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.at(0)->text(QAccessible::Name), titles.at(c));
        QCOMPARE(cells->cellAt(0, c), cell); // the same interface each time
    }
    QCOMPARE(described, titles);
    QCOMPARE(read, firstRow);
    // One past the last column, and on the next line one past the last row, must give null and not
    // a neighbouring cell.
    QVERIFY(!cells->cellAt(0, int(titles.size())));
    QVERIFY(!cells->cellAt(rows, 0));

    // The children: the titles, then the cells row by row; each knows its place.
    QCOMPARE(table->childCount(), (rows + 1) * int(titles.size()));
    QStringList titleChildren;
    // For the questions grid there are (2 + 1) * 5 = 15 children: 0 to 4 are the titles, 5 to 9
    // the first record, 10 to 14 the second. child() and indexOfChild() have to be the inverse of
    // each other over the whole range.
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface *child = table->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), table);
        QCOMPARE(table->indexOfChild(child), i);
        if (i < titles.size()) {
            QCOMPARE(child->role(), QAccessible::ColumnHeader);
            titleChildren << child->text(QAccessible::Name);
        }
    }
    QCOMPARE(titleChildren, titles);
    QVERIFY(!table->child(table->childCount()));
}

// moveSection() takes visual positions, so the logical column 5, l_category, is first turned into
// its visual one. Interface columns count what is shown from the left: l_category goes from 4 to 0
// and the other four shift right by one.
void AccessibilityTest::gridColumnsInTheOrderShown()
{
    TestDatabase db(EditorContent);
    Program program(db.path());
    program.form2().ensureControls();
    auto *view = program.form2().findChild<DataGrid *>(QStringLiteral("DBGrid3"));
    // The user drags l_category to the front; the hidden category_id stays unread.
    view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(5), 0);
    QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(view)->tableInterface();
    QStringList titles;
    for (int c = 0; c < cells->columnCount(); ++c)
        titles << cells->columnDescription(c);
    QCOMPARE(titles, (QStringList{QStringLiteral("l_category"), QStringLiteral("q_id"), QStringLiteral("q_text"),
                                  QStringLiteral("q_img"), QStringLiteral("q_cost")}));
    // The cells have to follow the move as well as the titles, or values would be read under the
    // wrong column.
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Наука && т&ехника"));
    QCOMPARE(cells->cellAt(0, 0)->tableCellInterface()->columnIndex(), 0);
}

void AccessibilityTest::gridTellsItsCurrentCell()
{
    QuestionsGridInFocus shown;
    QVERIFY(shown.show());
    DataGrid *view = shown.view;
    TForm2 &editor = shown.editor;
    // From the first cell, Down and Right lead to row 1, column 1: the q_text of the second
    // question.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Right);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface *current = table->focusChild();
    QVERIFY(current);
    QCOMPARE(current->text(QAccessible::Name), QStringLiteral("(Memo)")); // the second question has no text
    QVERIFY(current->state().focused);
    QVERIFY(current->tableCellInterface()->isSelected());
    // The selection is the current cell and nothing else, not the whole record.
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface *>{current});
    QCOMPARE(current->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(current->tableCellInterface()->columnIndex(), 1);
    editor.hide();
}

void AccessibilityTest::cellEditorAndListTellTheirColumn()
{
    QuestionsGridInFocus shown;
    QVERIFY(shown.show());
    DataGrid *view = shown.view;
    TForm2 &editor = shown.editor;
    // q_id, q_text, q_img, then q_cost: its cell editor.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(view->isEditorOpen());
    // While a cell is being edited the focus is in the editor widget, not in the grid. That widget
    // has to carry the column's title itself, or the reader would announce a nameless text field.
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(focused->role(), QAccessible::EditableText);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("q_cost"));
    // Sent to the editor, which has the focus; the keys after it go to the grid again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // l_category: its drop-down list.
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    // The pointer is tested first, so a list that was not created fails the check and is not
    // dereferenced.
    QVERIFY(view->lookupList() && view->lookupList()->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(view->lookupList())->text(QAccessible::Name),
             QStringLiteral("l_category"));
    QTest::keyClick(view->lookupList(), Qt::Key_Escape);
    editor.hide();
}

void AccessibilityTest::focusIsToldWhereTheKeyboardIs()
{
    TestDatabase db(EditorContent);
    Program program(db.path());
    TForm2 &editor = program.form2();
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *themes = editor.findChild<DataGrid *>(QStringLiteral("DBGrid1"));
    auto *categories = editor.findChild<DataGrid *>(QStringLiteral("DBGrid2"));
    categories->setFocus();
    // Turns the recorded events into "objectName:target" strings, or "?" for an event without an
    // object, so that a failed comparison shows who spoke and what was read.
    const auto senders = [](const QList<AccessibilityEvents::Focus> &told) {
        QStringList names;
        for (const AccessibilityEvents::Focus &focus : told)
            names << (focus.object ? focus.object->objectName() + u':' + focus.target : QStringLiteral("?"));
        return names;
    };

    // Created only after the categories grid has been given the focus, so the lists hold just what
    // the key presses below cause.
    AccessibilityEvents events;
    // Within the grid with the keyboard focus, each move tells the cell it lands on.
    QTest::keyClick(categories, Qt::Key_Right);
    // Right goes from cat_name to l_theme, which shows the category's theme. One event is
    // expected, from this grid alone.
    QCOMPARE(senders(events.focus), QStringList{QStringLiteral("DBGrid2:Лармистон")});

    // The looked-up list moves the themes grid's current row as its selection moves; that
    // grid used to tell a focus of its own, so a screen reader read the other grid's cell.
    QTest::keyClick(categories, Qt::Key_Down, Qt::AltModifier);
    LookupList *list = categories->lookupList();
    QVERIFY(list && list->isVisible());
    // Waits for the list to hold the focus, then drops the events told while it opened; otherwise
    // they would be counted with those of the next key.
    QTRY_COMPARE(QApplication::focusWidget(), list);
    events.clear();
    QTest::keyClick(list, Qt::Key_Down);
    // These two checks show that the themes grid really moved, from row 0 to row 1; without that,
    // its silence below would prove nothing.
    QCOMPARE(editor.tbThemes()->currentRow(), 1); // the themes grid followed
    QCOMPARE(themes->currentIndex().row(), 1);
    for (const AccessibilityEvents::Focus &focus : std::as_const(events.focus))
        QVERIFY2(focus.object == list, qPrintable(senders(events.focus).join(u'\n')));
    // The loop above passes when there are no events at all, so the count is needed to show that
    // the list did tell its move, and only once.
    QCOMPARE(events.focus.size(), 1);
    QCOMPARE(events.focus.at(0).target, QStringLiteral("Разное"));
    QTest::keyClick(list, Qt::Key_Escape);
    editor.hide();
}

void AccessibilityTest::memoTellsWhenTheSelectionGoesAway_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("unselect"); // "click": a click into the text
    // Where the caret stands once the selection is gone. In "Текст", Shift+Right selects from 0 to
    // 1, and Right then leaves the caret at 1.
    QTest::addColumn<int>("caret");
    // Each of these used to tell only the caret's move: a screen reader went on reading the
    // text as selected.
    QTest::newRow("Right after Shift+Right") << QStringLiteral("Shift+Right") << QStringLiteral("Right") << 1;
    QTest::newRow("Ctrl+Home after Ctrl+A") << QStringLiteral("Ctrl+A") << QStringLiteral("Ctrl+Home") << 0;
    // X replaces all five selected letters, so the caret ends up behind the one new character.
    QTest::newRow("typed over") << QStringLiteral("Ctrl+A") << QStringLiteral("X") << 1;
    // The click lands at (2, 2), in the top left corner of the text, which puts the caret before
    // the first letter.
    QTest::newRow("a click") << QStringLiteral("Ctrl+A") << QStringLiteral("click") << 0;
}

void AccessibilityTest::memoTellsWhenTheSelectionGoesAway()
{
    QFETCH(QString, select);
    QFETCH(QString, unselect);
    QFETCH(int, caret);
    TestDatabase db(EditorContent);
    Program program(db.path());
    TForm2 &editor = program.form2();
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *memo = editor.findChild<DataMemo *>(QStringLiteral("DBMemo1"));
    memo->setFocus();
    QCOMPARE(memo->text(), QStringLiteral("Текст"));

    AccessibilityEvents events;
    // The selection must first be told with start below end; only then does the later event mean
    // that something went away.
    QTest::keySequence(memo, QKeySequence(select));
    QVERIFY(!events.selections.isEmpty());
    QVERIFY(events.selections.last().start < events.selections.last().end);
    events.clear();
    if (unselect == u"click")
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    else
        QTest::keySequence(memo, QKeySequence(unselect));
    QCOMPARE(memo->hasSelection(), false);
    // A selection that is gone is told as one event whose start and end both equal the caret. Two
    // events, or none, fail here.
    QCOMPARE(events.selections.size(), 1);
    QCOMPARE(events.selections.at(0).object, memo);
    QCOMPARE(events.selections.at(0).start, caret);
    QCOMPARE(events.selections.at(0).end, caret);
    editor.hide();
}

// Checks each navigator as a named tool bar whose children are its buttons. `hints` has to be in
// the order of DataNavigator::Button, because the buttons are fetched by that index and compared
// as a whole list.
void AccessibilityTest::navigatorButtonsTellWhatTheyDo()
{
    // They used to read in English ("First record", ...), in an unnamed container.
    const QStringList hints{QStringLiteral("Первая запись"),   QStringLiteral("Предыдущая запись"),
                            QStringLiteral("Следующая запись"), QStringLiteral("Последняя запись"),
                            QStringLiteral("Добавить запись"),  QStringLiteral("Удалить запись"),
                            QStringLiteral("Изменить запись"),  QStringLiteral("Сохранить запись"),
                            QStringLiteral("Отменить изменения"), QStringLiteral("Обновить данные")};
    // The numbers do not match those of the grids: DBNavigator1 serves the questions, which are in
    // DBGrid3.
    const QList<std::pair<const char *, QString>> navigators{
        {"DBNavigator1", QStringLiteral("Навигатор: Вопросы")},
        {"DBNavigator2", QStringLiteral("Навигатор: Темы")},
        {"DBNavigator3", QStringLiteral("Навигатор: Категории")},
    };
    TestDatabase db(EditorContent);
    Program program(db.path());
    program.form2().ensureControls();
    for (const auto &[name, title] : navigators) {
        auto *navigator = program.form2().findChild<DataNavigator *>(QString::fromLatin1(name));
        QVERIFY(navigator);
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(navigator);
        QCOMPARE(row->role(), QAccessible::ToolBar);
        QCOMPARE(row->text(QAccessible::Name), title);
        QCOMPARE(row->childCount(), DataNavigator::ButtonCount);
        QStringList read;
        for (int i = 0; i < DataNavigator::ButtonCount; ++i) {
            QToolButton *button = navigator->button(DataNavigator::Button(i));
            QAccessibleInterface *buttonRead = QAccessible::queryAccessibleInterface(button);
            // The button has to hang directly under the tool bar, so that the navigator's name is
            // read as its context.
            QCOMPARE(buttonRead->parent(), row);
            QCOMPARE(buttonRead->role(), QAccessible::Button);
            read << buttonRead->text(QAccessible::Name);
            QVERIFY(button->toolTip().isEmpty()); // the buttons still show no tooltips
        }
        QCOMPARE(read, hints);
    }
    auto *memo = program.form2().findChild<DataMemo *>(QStringLiteral("DBMemo1"));
    QAccessibleInterface *memoRead = QAccessible::queryAccessibleInterface(memo);
    QCOMPARE(memoRead->role(), QAccessible::EditableText);
    QCOMPARE(memoRead->text(QAccessible::Name), QStringLiteral("Текст вопроса"));
}

// The name of a board button is its value and the description is its category. The themes and the
// category come from EditorContent, but the questions are its own, to include one with a NULL
// q_cost.
void AccessibilityTest::boardButtonsTellValueAndCategory()
{
    // The third question has no value: its button used to have an empty name.
    TestDatabase db({EditorContent.at(0), EditorContent.at(1),
                     QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_en) "
                                    "VALUES ('А', 1, 100, 1), ('Б', 1, 200, 1), ('В', 1, NULL, 1)")});
    Program program(db.path());
    // Fills the board with the questions; the buttons and labels read below come from this call.
    program.form1().N6Click();
    GameBoard &board = *program.form1().board();
    // Checked before the indexing below, which reaches for button 2 by a fixed number.
    QCOMPARE(board.ButtonCount, 3);
    QStringList read;
    for (int i = 0; i < board.ButtonCount; ++i) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(board.QuestionButtons[i].data());
        QCOMPARE(button->role(), QAccessible::Button);
        read << button->text(QAccessible::Name) + QStringLiteral(" / ") + button->text(QAccessible::Description);
    }
    // The category as the board shows it: "&&" is one "&", a lone "&" only underlines.
    QCOMPARE(read, (QStringList{QStringLiteral("100 / Наука & техника"), QStringLiteral("200 / Наука & техника"),
                                QStringLiteral("без стоимости / Наука & техника")}));
    QCOMPARE(board.QuestionButtons[2]->text(), QString()); // on the board it stays blank
    QCOMPARE(QAccessible::queryAccessibleInterface(board.CategoryLabels[0].data())->text(QAccessible::Name),
             QStringLiteral("Наука & техника"));
}

// Reads the main window, the question window and the editor into one tree and one list of unnamed
// controls, so a single run reports the gaps of all three.
void AccessibilityTest::everyReachableControlIsNamed()
{
    // Declared before the program, so the folder is removed only after the program that uses the
    // base has been destroyed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    Schema::createDatabase(path, Schema::Content::Sample);
    Program program(path);
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The board is filled before the reading, so that its buttons are part of the tree.
    form.N6Click();

    QStringList tree;
    QStringList unnamed;
    tree << QStringLiteral("# The main window with the board of the sample base");
    read(QAccessible::queryAccessibleInterface(&form), 0, tree, unnamed);

    ModalAnswerer answers;
    // Registered before the click that opens the window. The lambda holds `tree` and `unnamed` by
    // reference, which works because it runs while this function is still waiting in that click.
    onQuestionWindow(answers, [&](TForm4 &window) {
        window.Button2()->click();
        tree << QString() << QStringLiteral("# The question window, answer shown");
        read(QAccessible::queryAccessibleInterface(&window), 0, tree, unnamed);
    });
    QTest::mouseClick(form.board()->QuestionButtons[0].data(), Qt::LeftButton);
    // Without this check, a question window that never opened would merely be absent from the tree
    // and the test would still pass.
    QCOMPARE(answers.pending(), 0);

    TForm2 &editor = program.form2();
    editor.show();
    // Exposed is enough here: the editor is only read, and no keys are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    tree << QString() << QStringLiteral("# The editor");
    read(QAccessible::queryAccessibleInterface(&editor), 0, tree, unnamed);
    editor.hide();

    // Written before the final check, so the tree is there to look at even when a name is missing.
    // An unset or empty variable writes nothing.
    if (const QString file = qEnvironmentVariable("ZORVENGA_A11Y_TREE"); !file.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((tree.join(u'\n') + u'\n').toUtf8());
    }
    // On failure the message lists the path of each unnamed control, one to a line.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

// Supplies main() with the application object that the widgets need. The .moc file is included
// below because a class with Q_OBJECT is defined in this .cpp; without it the meta-object code
// would be missing at link time.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
