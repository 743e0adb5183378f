// Editing in the memos as in a text box of the desktop: keys that change nothing start no edit
// of the row; undo and redo until the row is posted; the context menu of the editor's memo and
// of the question window's read-only boxes, by mouse and keys.

#include "EditorDriving.h"
#include "MemoDriving.h"
#include "TestSupport.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "game/Main.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"
#include "platform/PrimarySelection.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace EditorDriving;
using MemoDriving::oneQuestion;

namespace {

// The editor shown over a base, its memo holding the focus.
struct MemoInFocus
{
    explicit MemoInFocus(const QStringList &sql, const QString &pathPrefix = QString()) : e(sql, pathPrefix)
    {
        e.show();
        memo = e.memo();
        memo->setFocus(Qt::TabFocusReason);
    }
    // Named keys and typed text, separated by ", " ("Ctrl+Home, 'Обь', Backspace"); "Post"
    // presses the navigator's Post, "Leave" clicks the questions grid's current row (the text
    // is written into the field, not posted), "Back" clicks into the memo again.
    void keys(const QString &names)
    {
        for (const QString &name : names.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            if (name.startsWith(u'\'')) {
                type(name.mid(1, name.size() - 2));
            } else if (name == u"Post") {
                e.navigator(1)->button(Nav::Post)->click();
            } else if (name == u"Leave") {
                clickCell(e.grid(3), e.form.tbQuest()->currentRow(), QStringLiteral("q_cost"));
            } else if (name == u"Back") {
                memo->setFocus(Qt::MouseFocusReason);
            } else {
                const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
                QVERIFY2(!key.isEmpty(), qPrintable(name));
                QTest::keySequence(memo, key);
            }
        }
    }
    QString stored() const { return e.db.scalar(QStringLiteral("SELECT q_text FROM Questions WHERE q_id = 1")); }
    DataTable *table() const { return e.form.tbQuest(); }

    Editor e;
    DataMemo *memo = nullptr;
};

// A mouse event as the platform sends it, to the memo's text area.
void mouse(MemoView *memo, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, memo->viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &event);
}

// Where the character at `position` is drawn.
QPoint pointAt(MemoView *memo, qsizetype position)
{
    return memo->characterRect(position).center();
}

// The memo's context menu, open.
QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Opens a memo's context menu: "right click" at its top left, "menu key" as the X platform
// reports that key, "Shift+F10".
void openContextMenu(MemoView *memo, const QString &how)
{
    QWidget *window = memo->window();
    const QPoint inWindow = memo->viewport()->mapTo(window, QPoint(4, 4));
    if (how == u"right click")
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, inWindow);
    else if (how == u"menu key")
        pressMenuKey(window->windowHandle(), inWindow);
    else
        QTest::keyClick(memo, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(openMenu());
}

// The menu's actions by object name, and those enabled.
QStringList actionNames(QMenu *menu, bool enabledOnly)
{
    QStringList names;
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
            names << action->objectName();
    return names;
}

// Chooses an action of the open menu: "click" on it, or "keys": Down until it is active, Return.
void choose(QMenu *menu, const QString &name, const QString &how)
{
    QAction *action = menu->findChild<QAction *>(name);
    QVERIFY2(action && action->isEnabled(), qPrintable(name));
    if (how == u"click") {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    } else {
        for (int i = 0; i < 10 && menu->activeAction() != action; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), action);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QTRY_VERIFY(!openMenu());
}

} // namespace

class MemoEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    void cleanup() { QVERIFY(noModalLeft()); }

    void keyThatChangesNothingStartsNoEdit_data();
    void keyThatChangesNothingStartsNoEdit();
    void bytesNotUtf8KeptByAnUnrelatedEdit_data();
    void bytesNotUtf8KeptByAnUnrelatedEdit();
    void undoTakesBackTheLastEdits_data();
    void undoTakesBackTheLastEdits();
    void contextMenuOffersWhatApplies_data();
    void contextMenuOffersWhatApplies();
    void contextMenuActs_data();
    void contextMenuActs();
    void questionWindowMenu();
    void mouseSelectsWordsAndLines_data();
    void mouseSelectsWordsAndLines();
    void selectionOfferedAsThePrimarySelection_data();
    void selectionOfferedAsThePrimarySelection();
    void wheelFollowsSmallSteps_data();
    void wheelFollowsSmallSteps();
};

void MemoEditingTest::keyThatChangesNothingStartsNoEdit_data()
{
    QTest::addColumn<bool>("empty"); // a base without questions
    QTest::addColumn<QString>("keys");
    // BackSpace at the start used to enable Post and Cancel and mark the row as edited; on
    // an empty table it inserted a question.
    QTest::newRow("BackSpace at the start") << false << QStringLiteral("Ctrl+Home, Backspace");
    QTest::newRow("Delete at the end") << false << QStringLiteral("Ctrl+End, Del");
    QTest::newRow("Ctrl+BackSpace at the start") << false << QStringLiteral("Ctrl+Home, Ctrl+Backspace");
    QTest::newRow("Ctrl+Delete at the end") << false << QStringLiteral("Ctrl+End, Ctrl+Del");
    QTest::newRow("cut without a selection") << false << QStringLiteral("Ctrl+X");
    QTest::newRow("empty clipboard pasted") << false << QStringLiteral("Ctrl+V");
    QTest::newRow("BackSpace and Delete in an empty table") << true << QStringLiteral("Backspace, Del");
}

void MemoEditingTest::keyThatChangesNothingStartsNoEdit()
{
    QFETCH(bool, empty);
    QFETCH(QString, keys);
    MemoInFocus m(empty ? QStringList() : oneQuestion(QStringLiteral("'Вопрос'")));
    QApplication::clipboard()->clear();
    m.keys(keys);
    QCOMPARE(m.table()->state(), DataTable::State::Browsing);
    QVERIFY(!m.memo->isModified());
    const QStringList enabled = enabledButtons(m.e.navigator(1));
    QVERIFY2(!enabled.contains(QStringLiteral("Post")) && !enabled.contains(QStringLiteral("Cancel")),
             qPrintable(enabled.join(u' ')));
    QCOMPARE(m.table()->rowCount(), empty ? 0 : 2);
}

void MemoEditingTest::bytesNotUtf8KeptByAnUnrelatedEdit_data()
{
    QTest::addColumn<QString>("held"); // hex
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("stored"); // hex
    // "Z" typed at the end used to store 41 C3A9 EFBFBD 42 5A: the byte FF, which the person
    // saw as U+FFFD and never touched, was rewritten.
    QTest::newRow("typed at the end") << QStringLiteral("41C3A9FF42") << QStringLiteral("Ctrl+End, 'Z'")
                                      << QStringLiteral("41C3A9FF425A");
    QTest::newRow("typed at the start") << QStringLiteral("41C3A9FF42") << QStringLiteral("Ctrl+Home, 'Z'")
                                        << QStringLiteral("5A41C3A9FF42");
    QTest::newRow("the é deleted") << QStringLiteral("41C3A9FF42") << QStringLiteral("Ctrl+Home, Right, Del")
                                  << QStringLiteral("41FF42");
    // What the person changed is stored as they see it.
    QTest::newRow("the unknown byte typed over") << QStringLiteral("41C3A9FF42")
                                                 << QStringLiteral("Ctrl+Home, Right, Right, Shift+Right, 'x'")
                                                 << QStringLiteral("41C3A97842");
    QTest::newRow("everything typed over") << QStringLiteral("41C3A9FF42") << QStringLiteral("Ctrl+A, 'Z'")
                                           << QStringLiteral("5A");
    QTest::newRow("one of two unknown bytes deleted") << QStringLiteral("41FF42FE43")
                                                      << QStringLiteral("Ctrl+Home, Right, Del") << QStringLiteral("4142FE43");
    QTest::newRow("a character cut short at the end") << QStringLiteral("41E282") << QStringLiteral("Ctrl+Home, 'Z'")
                                                      << QStringLiteral("5A41E282");
    QTest::newRow("an emoji before them") << QStringLiteral("F09F9880FF") << QStringLiteral("Ctrl+End, 'Z'")
                                          << QStringLiteral("F09F9880FF5A");
    // Kept bytes must not join into a character: E2 and 82 AC, apart, are three unknown bytes;
    // with the A between them gone they would read as €.
    QTest::newRow("kept bytes that would join") << QStringLiteral("E241" "82AC") << QStringLiteral("Ctrl+Home, Right, Del")
                                                << QStringLiteral("EFBFBDEFBFBDEFBFBD");
}

void MemoEditingTest::bytesNotUtf8KeptByAnUnrelatedEdit()
{
    QFETCH(QString, held);
    QFETCH(QString, actions);
    QFETCH(QString, stored);
    MemoInFocus m(oneQuestion(QStringLiteral("CAST(X'%1' AS TEXT)").arg(held)));
    m.keys(actions);
    m.e.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(m.table()->state(), DataTable::State::Browsing);
    QCOMPARE(m.e.db.scalar(QStringLiteral("SELECT hex(q_text) || '/' || typeof(q_text) FROM Questions WHERE q_id = 1")),
             stored + QStringLiteral("/text"));
    // The memo shows what the file now holds.
    QCOMPARE(m.memo->text(), m.table()->fieldValue(m.table()->fieldIndex(QStringLiteral("q_text"))).toString());
}

void MemoEditingTest::undoTakesBackTheLastEdits_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // after a post at the end
    // Ctrl+Z and Ctrl+Y used to do nothing at all.
    const QString text = QStringLiteral("Река Волга");
    // Typed words are taken back a word at a time.
    QTest::newRow("typed word taken back") << QStringLiteral("Ctrl+End, ' и Ока', Ctrl+Z")
                                           << QStringLiteral("Река Волга и ") << QStringLiteral("Река Волга и ");
    QTest::newRow("all typing taken back") << QStringLiteral("Ctrl+End, ' и Ока', Ctrl+Z, Ctrl+Z")
                                           << text << text;
    QTest::newRow("nothing left to take back") << QStringLiteral("Ctrl+End, ' и', Ctrl+Z, Ctrl+Z, Ctrl+Z")
                                               << text << text;
    QTest::newRow("redone by Ctrl+Y") << QStringLiteral("Ctrl+End, ' и Ока', Ctrl+Z, Ctrl+Z, Ctrl+Y")
                                      << QStringLiteral("Река Волга и ") << QStringLiteral("Река Волга и ");
    QTest::newRow("redone by Ctrl+Shift+Z") << QStringLiteral("Ctrl+End, ' и Ока', Ctrl+Z, Ctrl+Shift+Z")
                                            << QStringLiteral("Река Волга и Ока") << QStringLiteral("Река Волга и Ока");
    QTest::newRow("BackSpaces taken back at once") << QStringLiteral("Ctrl+End, Backspace, Backspace, Backspace, Ctrl+Z")
                                                   << text << text;
    QTest::newRow("paste over everything") << QStringLiteral("Ctrl+A, Ctrl+V, Ctrl+Z") << text << text;
    QTest::newRow("cut and paste, one taken back")
        << QStringLiteral("Ctrl+Shift+Right, Ctrl+X, Ctrl+End, Ctrl+V, Ctrl+Z") << QStringLiteral("Волга")
        << QStringLiteral("Волга");
    QTest::newRow("a new edit forgets the undone") << QStringLiteral("Ctrl+End, '!', Ctrl+Z, '?', Ctrl+Y")
                                                   << QStringLiteral("Река Волга?") << QStringLiteral("Река Волга?");
    // The text written into the field by leaving the memo is still the person's to take back.
    QTest::newRow("after leaving and coming back") << QStringLiteral("Ctrl+End, '!', Leave, Back, Ctrl+Z")
                                                   << text << text;
    // Esc keeps its meaning: the field's text back, and nothing left to take back.
    QTest::newRow("Esc") << QStringLiteral("Ctrl+End, '!', Escape, Ctrl+Z, Ctrl+Y") << text << text;
    // A post ends it: nothing to take back, the row not edited again.
    QTest::newRow("posted") << QStringLiteral("Ctrl+End, '!', Post, Ctrl+Z") << QStringLiteral("Река Волга!")
                            << QStringLiteral("Река Волга!");
}

void MemoEditingTest::undoTakesBackTheLastEdits()
{
    QFETCH(QString, actions);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    MemoInFocus m(oneQuestion(QStringLiteral("'Река Волга'")));
    QApplication::clipboard()->setText(QStringLiteral("Кама"));
    m.keys(actions);
    QCOMPARE(m.memo->text(), shown);
    if (actions.endsWith(QStringLiteral("Post, Ctrl+Z")))
        QCOMPARE(m.table()->state(), DataTable::State::Browsing);
    m.e.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(m.table()->state(), DataTable::State::Browsing);
    QCOMPARE(m.stored(), stored);
}

void MemoEditingTest::contextMenuOffersWhatApplies_data()
{
    QTest::addColumn<QString>("base");    // "" or "read-only"
    QTest::addColumn<QString>("actions"); // before the menu opens
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("enabled");
    // A right click used to show nothing.
    QTest::newRow("nothing done") << QString() << QString() << QString() << QStringLiteral("right click")
                                  << QStringList{QStringLiteral("selectAll")};
    QTest::newRow("typed, a word selected, text to paste")
        << QString() << QStringLiteral("Ctrl+End, '!', Ctrl+Shift+Left") << QStringLiteral("Кама")
        << QStringLiteral("menu key")
        << QStringList{QStringLiteral("undo"), QStringLiteral("cut"), QStringLiteral("copy"), QStringLiteral("paste"),
                       QStringLiteral("delete"), QStringLiteral("selectAll")};
    QTest::newRow("all selected") << QString() << QStringLiteral("Ctrl+A") << QString() << QStringLiteral("Shift+F10")
                                  << QStringList{QStringLiteral("cut"), QStringLiteral("copy"), QStringLiteral("delete")};
    QTest::newRow("a base that cannot be changed")
        << QStringLiteral("read-only") << QStringLiteral("Ctrl+Shift+Right") << QStringLiteral("Кама")
        << QStringLiteral("right click") << QStringList{QStringLiteral("copy"), QStringLiteral("selectAll")};
}

void MemoEditingTest::contextMenuOffersWhatApplies()
{
    QFETCH(QString, base);
    QFETCH(QString, actions);
    QFETCH(QString, clipboard);
    QFETCH(QString, how);
    QFETCH(QStringList, enabled);
    MemoInFocus m(oneQuestion(QStringLiteral("'Река Волга'")),
                  base.isEmpty() ? QString() : QStringLiteral("file:%1?mode=ro"));
    QApplication::clipboard()->setText(clipboard);
    m.keys(actions);
    openContextMenu(m.memo, how);
    QMenu *menu = openMenu();
    QCOMPARE(actionNames(menu, false), (QStringList{QStringLiteral("undo"), QStringLiteral("cut"), QStringLiteral("copy"),
                                                    QStringLiteral("paste"), QStringLiteral("delete"),
                                                    QStringLiteral("selectAll")}));
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    QCOMPARE(texts, (QStringList{QStringLiteral("Отменить"), QStringLiteral("Вырезать"), QStringLiteral("Копировать"),
                                 QStringLiteral("Вставить"), QStringLiteral("Удалить"), QStringLiteral("Выделить всё")}));
    QCOMPARE(actionNames(menu, true), enabled);
    // From the keyboard the menu opens at the caret (moved left as far as the screen needs).
    const QPoint caret = m.memo->viewport()->mapToGlobal(m.memo->cursorRect().center());
    if (how != u"right click") {
        QCOMPARE(menu->pos().y(), caret.y());
        QVERIFY(menu->pos().x() <= caret.x());
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!openMenu());
    QVERIFY(m.memo->hasFocus());
}

void MemoEditingTest::contextMenuActs_data()
{
    QTest::addColumn<QString>("actions"); // before the menu opens
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clipboard");
    const QString text = QStringLiteral("Река Волга");
    QTest::newRow("undo, clicked") << QStringLiteral("Ctrl+End, '!'") << QStringLiteral("undo")
                                   << QStringLiteral("click") << text << QStringLiteral("прежде");
    QTest::newRow("cut, by keys") << QStringLiteral("Ctrl+Shift+Right") << QStringLiteral("cut") << QStringLiteral("keys")
                                  << QStringLiteral("Волга") << QStringLiteral("Река ");
    QTest::newRow("copy, clicked") << QStringLiteral("Ctrl+End, Ctrl+Shift+Left") << QStringLiteral("copy")
                                   << QStringLiteral("click") << text << QStringLiteral("Волга");
    QTest::newRow("paste, by keys") << QStringLiteral("Ctrl+End") << QStringLiteral("paste") << QStringLiteral("keys")
                                    << QStringLiteral("Река Волгапрежде") << QStringLiteral("прежде");
    QTest::newRow("delete, clicked") << QStringLiteral("Ctrl+Shift+Right") << QStringLiteral("delete")
                                     << QStringLiteral("click") << QStringLiteral("Волга") << QStringLiteral("прежде");
    QTest::newRow("select all, then typed over")
        << QString() << QStringLiteral("selectAll") << QStringLiteral("keys") << QStringLiteral("*")
        << QStringLiteral("прежде");
}

void MemoEditingTest::contextMenuActs()
{
    QFETCH(QString, actions);
    QFETCH(QString, action);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(QString, clipboard);
    MemoInFocus m(oneQuestion(QStringLiteral("'Река Волга'")));
    QApplication::clipboard()->setText(QStringLiteral("прежде"));
    m.keys(actions);
    openContextMenu(m.memo, QStringLiteral("right click"));
    choose(openMenu(), action, how);
    if (action == u"selectAll")
        type(QStringLiteral("*"));
    QCOMPARE(m.memo->text(), shown);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // What the menu changed is posted like a typed change.
    m.e.navigator(1)->button(Nav::Post)->click();
    QCOMPARE(m.stored(), shown);
}

// The question window's boxes are read-only: their menu copies and selects, nothing else.
void MemoEditingTest::questionWindowMenu()
{
    TestDatabase db(oneQuestion(QStringLiteral("'Какая река самая длинная?'")));
    Program program(db.path());
    TForm1 &main = program.form1();
    main.N6Click();
    QStringList offered, enabledBefore, enabledAfter;
    QString copied;
    ModalAnswerer answers;
    answers.expect([&](QWidget *modal) {
        ReadOnlyMemo *memo = program.form4().Memo1();
        memo->setFocus();
        openContextMenu(memo, QStringLiteral("right click"));
        offered = actionNames(openMenu(), false);
        enabledBefore = actionNames(openMenu(), true);
        choose(openMenu(), QStringLiteral("selectAll"), QStringLiteral("click"));
        openContextMenu(memo, QStringLiteral("menu key"));
        enabledAfter = actionNames(openMenu(), true);
        choose(openMenu(), QStringLiteral("copy"), QStringLiteral("keys"));
        copied = QApplication::clipboard()->text();
        modal->close();
    });
    main.board()->QuestionsLeft = 2; // not the last question: no end of the game
    QuestionButton button(QStringLiteral("100"), 1, nullptr);
    main.DynamicButtonClick(&button);
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(offered, (QStringList{QStringLiteral("copy"), QStringLiteral("selectAll")}));
    QCOMPARE(enabledBefore, QStringList{QStringLiteral("selectAll")});
    QCOMPARE(enabledAfter, QStringList{QStringLiteral("copy")});
    QCOMPARE(copied, QStringLiteral("Какая река самая длинная?\n"));
}

namespace {
const QString ThreeLines = QStringLiteral("Первая строка вопроса\r\nвторая строка\r\nтретья");
}

void MemoEditingTest::mouseSelectsWordsAndLines_data()
{
    QTest::addColumn<QString>("clicks"); // "double" or "triple"
    QTest::addColumn<QString>("at");     // a word to click in
    QTest::addColumn<QString>("to");     // a word to drag to ("" none)
    QTest::addColumn<QString>("selected");
    // A third click used to put the caret down, and a drag after a double click to select
    // characters from the middle of the word.
    QTest::newRow("triple click") << QStringLiteral("triple") << QStringLiteral("вторая") << QString()
                                  << QStringLiteral("вторая строка\r\n");
    QTest::newRow("triple click on the last line") << QStringLiteral("triple") << QStringLiteral("третья") << QString()
                                                   << QStringLiteral("третья");
    QTest::newRow("double click, drag to the right") << QStringLiteral("double") << QStringLiteral("вторая")
                                                     << QStringLiteral("строка\r\nтретья") << QStringLiteral("вторая строка");
    QTest::newRow("double click, drag up and left") << QStringLiteral("double") << QStringLiteral("строка\r\nтретья")
                                                    << QStringLiteral("вопроса")
                                                    << QStringLiteral("вопроса\r\nвторая строка");
    QTest::newRow("triple click, drag down") << QStringLiteral("triple") << QStringLiteral("Первая")
                                             << QStringLiteral("вторая") << QStringLiteral("Первая строка вопроса\r\nвторая строка\r\n");
}

void MemoEditingTest::mouseSelectsWordsAndLines()
{
    QFETCH(QString, clicks);
    QFETCH(QString, at);
    QFETCH(QString, to);
    QFETCH(QString, selected);
    MemoInFocus m(oneQuestion(QStringLiteral("'Первая строка вопроса' || char(13, 10) || 'вторая строка' || char(13, 10) || 'третья'")));
    QCOMPARE(m.memo->text(), ThreeLines);
    // The middle of the second letter of the word.
    const QPoint from = pointAt(m.memo, ThreeLines.indexOf(at) + 1);
    mouse(m.memo, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(m.memo, QEvent::MouseButtonRelease, from, Qt::NoButton);
    mouse(m.memo, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(m.memo, QEvent::MouseButtonDblClick, from, Qt::LeftButton);
    if (clicks == u"triple") {
        mouse(m.memo, QEvent::MouseButtonRelease, from, Qt::NoButton);
        mouse(m.memo, QEvent::MouseButtonPress, from, Qt::LeftButton);
    }
    if (!to.isEmpty())
        mouse(m.memo, QEvent::MouseMove, pointAt(m.memo, ThreeLines.indexOf(to) + 2), Qt::LeftButton);
    mouse(m.memo, QEvent::MouseButtonRelease, from, Qt::NoButton);
    QCOMPARE(m.memo->selectedText(), selected);
}

void MemoEditingTest::selectionOfferedAsThePrimarySelection_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("offered");
    // Only the mouse's selections and Ctrl+A used to reach the primary selection.
    QTest::newRow("Shift+Right twice") << QStringLiteral("Ctrl+Home, Shift+Right, Shift+Right") << QStringLiteral("Пе");
    QTest::newRow("Ctrl+Shift+Right") << QStringLiteral("Ctrl+Home, Ctrl+Shift+Right") << QStringLiteral("Первая ");
    QTest::newRow("Shift+Down") << QStringLiteral("Ctrl+Home, Shift+Down") << QStringLiteral("Первая строка вопроса\r\n");
    QTest::newRow("Shift+Ctrl+End") << QStringLiteral("Ctrl+Home, Down, Ctrl+Shift+End")
                                    << QStringLiteral("вторая строка\r\nтретья");
    QTest::newRow("Ctrl+A") << QStringLiteral("Ctrl+A") << ThreeLines;
    QTest::newRow("a selection taken back keeps the last one")
        << QStringLiteral("Ctrl+Home, Shift+Right, Shift+Left") << QStringLiteral("П");
}

void MemoEditingTest::selectionOfferedAsThePrimarySelection()
{
    QFETCH(QString, keys);
    QFETCH(QString, offered);
    MemoInFocus m(oneQuestion(QStringLiteral("'Первая строка вопроса' || char(13, 10) || 'вторая строка' || char(13, 10) || 'третья'")));
    QStringList offers;
    PrimarySelection::setHook([&](const QString &text) { offers << text; });
    m.keys(keys);
    PrimarySelection::setHook({});
    QVERIFY(!offers.isEmpty());
    QCOMPARE(offers.last(), offered);
}

void MemoEditingTest::wheelFollowsSmallSteps_data()
{
    QTest::addColumn<QList<int>>("steps"); // vertical angle deltas, in eighths of a degree
    QTest::addColumn<int>("notches");      // what they come to, in the wheel's notches of 120
    // Steps under 120 used to be dropped one by one: a touchpad never scrolled the box.
    QTest::newRow("one notch") << QList<int>{-120} << 1;
    QTest::newRow("five small steps") << QList<int>{-24, -24, -24, -24, -24} << 1;
    QTest::newRow("eight tiny steps") << QList<int>{-15, -15, -15, -15, -15, -15, -15, -15} << 1;
    QTest::newRow("steps down and back up") << QList<int>{-60, -60, -60, -60, 40, 40, 40} << 1;
}

void MemoEditingTest::wheelFollowsSmallSteps()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, notches);
    MemoInFocus m(oneQuestion(QStringLiteral("replace(hex(zeroblob(2000)), '00', 'слово ')")));
    QCOMPARE(m.memo->firstVisibleLine(), 0);
    const QPoint at(20, 20);
    for (int step : steps) {
        QWheelEvent wheel(at, m.memo->viewport()->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m.memo->viewport(), &wheel);
    }
    QCOMPARE(m.memo->firstVisibleLine(), notches * QApplication::wheelScrollLines());
}

QTEST_MAIN(MemoEditingTest)
#include "tst_memoediting.moc"
