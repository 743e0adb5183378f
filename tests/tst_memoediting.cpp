// Editing in the memos as in a text box of the desktop: keys that change nothing start no edit
// of the row; undo and redo until the row is posted; the context menu of the editor's memo and
// of the question window's read-only boxes, by mouse and keys.

#include "EditorDriving.h"
#include "TestSupport.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "game/Main.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace EditorDriving;

namespace {

// One category with question 1 holding `text` (an SQL expression) and a short question 2.
QStringList oneQuestion(const QString &textSql)
{
    return {QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон')"),
            QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'История', 1)"),
            QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer) "
                           "VALUES (1, %1, 1, 100, 'Ответ'), (2, 'Второй', 1, 200, 'Ответ')")
                .arg(textSql)};
}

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
    void undoTakesBackTheLastEdits_data();
    void undoTakesBackTheLastEdits();
    void contextMenuOffersWhatApplies_data();
    void contextMenuOffersWhatApplies();
    void contextMenuActs_data();
    void contextMenuActs();
    void questionWindowMenu();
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

QTEST_MAIN(MemoEditingTest)
#include "tst_memoediting.moc"
