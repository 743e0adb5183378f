// The question editor's looked-up lists over real database files: what they offer, and how
// choosing from them posts the looked-up table first.

#include "EditorDriving.h"

#include <QTest>

using namespace EditorDriving;

class EditorLookupListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    void cleanup()
    {
        QVERIFY(noModalLeft());
        setBeepHook({});
    }

    void lookupList();
    void lookupPostsLookedUpTable();
    void lookupListBesideANewLookedUpRow();
};

void EditorLookupListTest::lookupList()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    DataTable *cat = e.form.tbCat();
    DataTable *themes = e.form.tbThemes();
    clickCell(grid, 2, QStringLiteral("l_theme")); // Спорт, theme 2
    QVERIFY(!grid->lookupButtonRect().isEmpty());

    press(Qt::Key_Down, Qt::AltModifier);
    LookupList *list = grid->lookupList();
    QVERIFY(list && list->isVisible());
    const QRect cell = grid->visualRect(grid->currentIndex());
    QCOMPARE(list->width(), cell.width());
    QCOMPARE(list->height(), 7 * list->sizeHintForRow(0) + 2 * list->frameWidth());
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    QCOMPARE(names, (QStringList{QStringLiteral("Лармистон"), QStringLiteral("Разное"), QStringLiteral("Кино")}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(themes->currentRow(), 1); // the themes grid follows the list

    // Esc closes without a choice.
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QCOMPARE(cat->state(), DataTable::State::Browsing);

    // The first letters select, without regard to case; the themes table follows.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->lookupButtonRect().center());
    QVERIFY(list->isVisible());
    type(QStringLiteral("к"));
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(themes->currentRow(), 2);
    type(QStringLiteral("ИНz")); // "киz" matches nothing: the selection stays
    QCOMPARE(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Backspace);
    type(QStringLiteral("Л"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(e.grid(1)->currentIndex().row(), 0);

    // A choice writes the key and starts editing.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(cat->state(), DataTable::State::Editing);
    QCOMPARE(cat->fieldValue(cat->fieldIndex(QStringLiteral("theme_id"))).toInt(), 1);
    QCOMPARE(cellText(grid, 2, QStringLiteral("l_theme")), QStringLiteral("Лармистон"));
    press(Qt::Key_Up);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT theme_id FROM Categories WHERE cat_id = 3")), QStringLiteral("1"));

    // A category of no theme opens the list with nothing selected.
    clickCell(grid, 3, QStringLiteral("l_theme"));
    const int themeRow = themes->currentRow();
    press(Qt::Key_Down, Qt::AltModifier);
    QVERIFY(list->isVisible());
    QCOMPARE(list->selectedItems().size(), 0);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(themes->currentRow(), themeRow);
    QTest::keyClick(list, Qt::Key_Return); // nothing to choose
    QCOMPARE(cat->state(), DataTable::State::Browsing);
    press(Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Escape);
}

void EditorLookupListTest::lookupPostsLookedUpTable()
{
    // A pending theme change is posted by the first keystroke in the categories grid.
    Editor e;
    e.show();
    clickCell(e.grid(1), 1, QStringLiteral("th_name"));
    type(QStringLiteral("Всякое"));
    clickCell(e.grid(2), 0, QStringLiteral("cat_name"));
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Editing); // leaving the grid only wrote the field
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 2")), QStringLiteral("Разное"));
    type(QStringLiteral("Г"));
    QCOMPARE(e.form.tbThemes()->state(), DataTable::State::Browsing);
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT th_name FROM Themes WHERE th_id = 2")), QStringLiteral("Всякое"));
    QCOMPARE(cellText(e.grid(2), 2, QStringLiteral("l_theme")), QStringLiteral("Всякое"));
}

void EditorLookupListTest::lookupListBesideANewLookedUpRow()
{
    Editor e;
    e.show();
    DataGrid *grid = e.grid(2);
    DataTable *cat = e.form.tbCat();
    DataTable *themes = e.form.tbThemes();
    clickCell(grid, 2, QStringLiteral("l_theme")); // Спорт, theme 2
    // An untouched new theme above the first; the focus stays in the categories grid.
    themes->first();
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
    QCOMPARE(themes->state(), DataTable::State::Browsing);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(themes->currentRow(), 1);

    // Each name writes its own theme's key.
    type(QStringLiteral("Л"));
    QCOMPARE(themes->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(cat->fieldValue(cat->fieldIndex(QStringLiteral("theme_id"))).toInt(), 1);
    QCOMPARE(cellText(grid, 2, QStringLiteral("l_theme")), QStringLiteral("Лармистон"));
    e.navigator(3)->button(Nav::Post)->click();
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT theme_id FROM Categories WHERE cat_id = 3")), QStringLiteral("1"));
    QCOMPARE(e.db.scalar(QStringLiteral("SELECT count(*) FROM Themes")), QStringLiteral("3"));
}

QTEST_MAIN(EditorLookupListTest)
#include "tst_editorlookuplist.moc"
