// The key of a new theme, in the editor and from the content tool: never one that categories
// a deleted theme left still refer to, never one given before, and never past the last key;
// export and check of a base whose theme 1 was deleted with its categories left.

#include "ContentFiles.h"
#include "EditorDriving.h"
#include "data/Schema.h"
#include "data/Sqlite.h"

using namespace ContentFiles;
using namespace EditorDriving;
using namespace Qt::StringLiterals;

namespace {

// A base with the sample content as the program made it before it remembered keys given.
QStringList sampleBase(const QStringList &changes = {})
{
    return QStringList{Schema::sampleSql()} + changes;
}

const QByteArray ThreeQuestions = "theme,category,value,question,answer\nA,C,1,q,a\nA,D,2,q,a\nB,E,3,q,a\n";

// The keyboard focus in the grid, also after a box took the window's activation.
void focusGrid(DataGrid *grid)
{
    grid->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
    grid->setFocus(Qt::TabFocusReason);
}

// Deletes the current row of the grid with Ctrl+Delete, answering OK.
void deleteCurrentRow(DataGrid *grid)
{
    focusGrid(grid);
    ModalAnswerer answers;
    answers.expectBox(u"OK"_s);
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(answers.texts, QStringList{u"Delete record?"_s});
}

QString postedThemeKey(Editor &e)
{
    e.navigator(2)->button(Nav::Post)->click();
    DataTable *themes = e.form.tbThemes();
    return themes->fieldValue(themes->fieldIndex(u"th_id"_s)).toString();
}

} // namespace

class ThemeKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }

    void editorThemeAfterDeletedOnes();
    void editorNeverGivesAKeyTwice();
    void importKeys_data();
    void importKeys();
    void exportOfLeftCategories();
};

void ThemeKeysTest::editorThemeAfterDeletedOnes()
{
    // Both themes of the sample deleted in the editor, their eight categories left.
    Editor e(sampleBase());
    e.show();
    clickCell(e.grid(1), 0, u"th_name"_s);
    deleteCurrentRow(e.grid(1));
    deleteCurrentRow(e.grid(1));
    QCOMPARE(e.db.scalar(u"SELECT count(*) FROM Themes"_s), u"0"_s);

    // A theme typed into the empty grid: SQLite alone would give it key 1 and with it the
    // five categories New game plays.
    focusGrid(e.grid(1));
    type(u"Новая тема"_s);
    QCOMPARE(postedThemeKey(e), u"3"_s);
    QCOMPARE(e.db.scalar(u"SELECT th_id || '/' || th_name FROM Themes"_s), u"3/Новая тема"_s);
    QCOMPARE(e.db.scalar(u"SELECT count(*) FROM Categories WHERE theme_id = 3"_s), u"0"_s);
    QCOMPARE(e.db.scalar(u"SELECT group_concat(theme_id) FROM Categories"_s), u"1,1,1,1,1,2,2,2"_s);
    // The categories grid still shows the left ones without a theme's name.
    QCOMPARE(cellText(e.grid(2), 0, u"l_theme"_s), QString());
}

void ThemeKeysTest::editorNeverGivesAKeyTwice()
{
    Editor e(sampleBase());
    e.show();
    // A theme added, then deleted: it left no category behind.
    clickCell(e.grid(1), 1, u"th_name"_s);
    press(Qt::Key_Insert);
    type(u"Ненадолго"_s);
    QCOMPARE(postedThemeKey(e), u"3"_s);
    deleteCurrentRow(e.grid(1));
    QCOMPARE(e.db.scalar(u"SELECT group_concat(th_id) FROM Themes"_s), u"1,2"_s);

    // The next theme does not get its key again (SQLite would give 3 once more).
    focusGrid(e.grid(1));
    press(Qt::Key_Insert);
    type(u"Следующая"_s);
    QCOMPARE(postedThemeKey(e), u"4"_s);

    // Nor does the content tool.
    QVERIFY(writeBytes(e.db.folder() + u"/q.csv"_s, ThreeQuestions));
    e.db.exec(u"DELETE FROM Themes WHERE th_id = 4"_s);
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s}, e.db.folder());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(e.db.scalar(u"SELECT group_concat(th_id || ':' || th_name) FROM Themes"_s), u"1:Лармистон,2:Разное,5:A,6:B"_s);
}

void ThemeKeysTest::importKeys_data()
{
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("themes");
    const QString imported = u"base.mdb: imported 3 questions in 2 themes and 3 categories; none kept off the board\n"_s;
    const QString usage = u"zorvenga-base: import: --as-theme takes a key from 1 to 2147483647, not %1\n"
                          "Try 'zorvenga-base import --help'.\n"_s;

    QTest::newRow("key 1 held by the categories of a deleted theme")
        << sampleBase({u"DELETE FROM Themes"_s}) << QStringList{u"--as-theme"_s, u"1"_s} << 1
        << u"zorvenga-base: base.mdb: key 1 is held by 5 categories with 25 questions (cat_id 1, 2, 3, 4, 5) that no "
           "theme has (a deleted theme left them), which New game plays: remove them with 'zorvenga-base remove "
           "FILE 1', or choose another key\n"_s
        << QString();
    QTest::newRow("another key held so")
        << sampleBase({u"DELETE FROM Themes WHERE th_id = 2"_s}) << QStringList{u"--as-theme"_s, u"2"_s} << 1
        << u"zorvenga-base: base.mdb: key 2 is held by 3 categories with 15 questions (cat_id 6, 7, 8) that no "
           "theme has (a deleted theme left them): remove them with 'zorvenga-base remove FILE 2', or choose "
           "another key\n"_s
        << QString();
    QTest::newRow("the theme moved off key 1 skips the key of left categories")
        << sampleBase({u"DELETE FROM Themes WHERE th_id = 2"_s}) << QStringList{u"--as-theme"_s, u"1"_s} << 0
        << imported + u"base.mdb: the theme \"Лармистон\" that held key 1 now has key 3\n"_s << u"1:A,3:Лармистон,4:B"_s;
    QTest::newRow("new themes skip the keys of left categories")
        << sampleBase({u"DELETE FROM Themes"_s}) << QStringList() << 0 << imported << u"3:A,4:B"_s;
    QTest::newRow("the last key the editor takes")
        << QStringList() << QStringList{u"--as-theme"_s, u"2147483647"_s} << 0 << imported
        << u"2147483647:A,2147483648:B"_s;
    QTest::newRow("a key past it") << QStringList() << QStringList{u"--as-theme"_s, u"9223372036854775807"_s} << 2
                                   << usage.arg(u"9223372036854775807"_s) << QString();
    QTest::newRow("key 0") << QStringList() << QStringList{u"--as-theme"_s, u"0"_s} << 2 << usage.arg(u"0"_s) << QString();
    QTest::newRow("a base that holds the last key already")
        << QStringList{u"INSERT INTO Themes VALUES (9223372036854775807, 'Последняя')"_s} << QStringList() << 1
        << u"zorvenga-base: base.mdb: no key is left for a new theme: a theme or category holds key "
           "9223372036854775807\n"_s
        << QString();
    QTest::newRow("a category that holds it is passed by")
        << QStringList{u"INSERT INTO Categories (cat_name, theme_id) VALUES ('К', 9223372036854775807)"_s}
        << QStringList{u"--as-theme"_s, u"1"_s} << 0 << imported << u"1:A,2:B"_s;
    QTest::newRow("so are the keys next to the highest that categories hold")
        << QStringList{u"INSERT INTO Themes VALUES (1, 'Т')"_s,
                       u"INSERT INTO Categories (cat_name, theme_id) VALUES ('К', 2), ('К', 3), ('К', 5)"_s}
        << QStringList() << 0 << imported << u"1:Т,4:A,6:B"_s;
}

void ThemeKeysTest::importKeys()
{
    QFETCH(QStringList, base);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(QString, themes);
    TestDatabase db(base);
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, ThreeQuestions));
    const QByteArray before = fileBytes(db.path());
    const ToolRun run = runBaseTool(QStringList{u"import"_s, u"base.mdb"_s, u"q.csv"_s} + options, db.folder());
    QCOMPARE(exitCode == 0 ? run.out : run.err, said);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY(run.out.isEmpty());
        QCOMPARE(fileBytes(db.path()), before);
        return;
    }
    QCOMPARE(run.err, QString());
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || ':' || th_name) FROM (SELECT * FROM Themes ORDER BY th_id)"_s),
             themes);
    // No category changed its theme but those of a theme moved.
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Categories WHERE theme_id IN (SELECT th_id FROM Themes "
                       "WHERE th_name IN ('A', 'B'))"_s),
             u"3"_s);
}

void ThemeKeysTest::exportOfLeftCategories()
{
    // Both theme rows deleted: New game plays the five categories of key 1 all the same.
    TestDatabase db(sampleBase({u"DELETE FROM Themes"_s}));
    const ToolRun run = runBaseTool({u"export"_s, u"base.mdb"_s, u"out.csv"_s}, db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, u"out.csv: wrote 1 theme, 5 categories and 25 questions\n"
                      "base.mdb: not exported: 3 categories with 15 questions (cat_id 6, 7, 8) that no theme has "
                      "under key 2 (a deleted theme left them)\n"_s);
    const QStringList lines = QString::fromUtf8(fileBytes(db.folder() + u"/out.csv"_s)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    QSet<QString> categories;
    for (const QString &line : lines.mid(1)) {
        QVERIFY2(line.startsWith(u"1,"_s), qPrintable(line));
        categories.insert(line.section(u',', 1, 1));
    }
    QCOMPARE(categories, (QSet<QString>{u"География"_s, u"История"_s, u"Наука"_s, u"Литература"_s, u"Искусство"_s}));

    // check names what was left and what New game plays.
    const ToolRun check = runBaseTool({u"check"_s, u"base.mdb"_s}, db.folder());
    QCOMPARE(check.exitCode, 0);
    QVERIFY2(check.out.contains(u"categories with no theme: 8 (cat_id 1, 2, 3, 4, 5, 6, 7, 8)\n"
                                "questions in categories with no theme: 40 (q_id 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...)\n"_s),
             qPrintable(check.out));
    QVERIFY2(check.out.contains(u"board of theme 1: 5 rows, 25 values\nboard of theme 1: no theme has key 1; "
                                "New game plays categories that a deleted theme left\n"_s),
             qPrintable(check.out));
}

QTEST_MAIN(ThemeKeysTest)
#include "tst_themekeys.moc"
