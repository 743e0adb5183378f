// The check of a base: a table of small broken bases, each with the report lines it must
// give and whether the game can play theme 1 (the exit code of `check`).

#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "ContentFiles.h"
#include "content/base/BaseCheck.h"
#include "data/Connection.h"
#include "data/EngineError.h"
#include "data/Error.h"
#include "data/Sqlite.h"

#include <QFile>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <optional>

namespace {

// zorvenga-base run as a host runs it, from the temporary folder.
ContentFiles::ToolRun runTool(const QStringList &args)
{
    // The temporary folder is the tool's working folder; the tests pass the base by the path
    // TestDatabase or QTemporaryDir gives, not by a name relative to it.
    return ContentFiles::runBaseTool(args, QDir::tempPath());
}

// Theme 1 with two categories of two questions each.
const QStringList SmallBase{
    QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Тема')"),
    QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'Первая', 1), (2, 'Вторая && третья', 1)"),
    QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES "
                   "(1, 'В1', 1, 100, 'О1', 1), (2, 'В2', 1, 200, 'О2', 1), "
                   "(3, 'В3', 2, 100, 'О3', 1), (4, 'В4', 2, 200, 'О4', 1)"),
};

// Questions made again with one column declared otherwise.
QStringList questionsDeclared(const QString &column, const QString &declaration)
{
    // The columns have to stay in the order of the table the base is made with, because INSERT
    // INTO Questions SELECT * copies them by position and not by name.
    QString columns = QStringLiteral("q_id INTEGER PRIMARY KEY AUTOINCREMENT, q_text LONGTEXT, category_id INTEGER, "
                                     "q_img BLOB, q_cost INTEGER, q_answer NVARCHAR(255), q_en INTEGER DEFAULT 1");
    // The blank after the name marks where a column's own declaration begins. The name has to be
    // one of those listed, as the position found is used unchecked.
    const qsizetype start = columns.indexOf(column + u' ');
    // A declaration runs to the next comma. The last one, q_en, has none after it, which gives -1,
    // and the text's end is taken instead.
    const qsizetype end = columns.indexOf(u',', start);
    // With q_cost and LONGTEXT, "q_cost INTEGER" becomes "q_cost LONGTEXT" and the other columns
    // stay as they are. The new declaration replaces the whole old one, so a key has to repeat its
    // PRIMARY KEY.
    columns.replace(start, (end < 0 ? columns.size() : end) - start, column + u' ' + declaration);
    // The order matters: the rename frees the name Questions, the copy needs both tables, and the
    // drop comes last. An index made on the old table goes with it.
    return {
        QStringLiteral("ALTER TABLE Questions RENAME TO OldQuestions"),
        QStringLiteral("CREATE TABLE Questions (%1)").arg(columns),
        QStringLiteral("INSERT INTO Questions SELECT * FROM OldQuestions"),
        QStringLiteral("DROP TABLE OldQuestions"),
    };
}

// The verdict is one of these two lines. The tests compare it with the exit code as well, so the
// text and the code cannot drift apart unnoticed.
const QString Playable = QStringLiteral("result: the game can play theme 1");
const QString NotPlayable = QStringLiteral("result: the game cannot play theme 1");

} // namespace

// The table of broken bases is checked twice, by calling Content::checkBase and by running the
// tool, and the two must agree. The other tests run only the tool, because they are about its exit
// code, its two output streams or how it waits.
class CheckTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeReportOfAGoodBase();
    // Qt Test ties this slot to brokenBases by the _data suffix and runs brokenBases once for each
    // row added here, so the two names change together.
    void brokenBases_data();
    void brokenBases();
    void integrityOfALargeBase();
    void missingFile();
    void lockedBase();
};

// This is the one test that compares the report in full. The broken bases look for chosen lines
// only, so a line added to or dropped from the report of a good base shows here.
void CheckTest::wholeReportOfAGoodBase()
{
    TestDatabase db(SmallBase);
    const ContentFiles::ToolRun run = runTool({QStringLiteral("check"), db.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    // The output ends with a line break, so the split leaves an empty last item, which the list
    // expects as its final QString(). The category stored as 'Вторая && третья' is reported with a
    // single ampersand.
    QCOMPARE(run.out.split(u'\n'),
             (QStringList{
                 QStringLiteral("integrity: ok"),
                 QStringLiteral("table Themes: th_id Integer, th_name String(50)"),
                 QStringLiteral("table Categories: cat_id AutoInc, cat_name WideString(50), theme_id Integer"),
                 QStringLiteral("table Questions: q_id AutoInc, q_text Memo, category_id Integer, q_img Blob, "
                                "q_cost Integer, q_answer WideString(255), q_en Integer"),
                 QStringLiteral("board of theme 1: 2 rows, 4 values"),
                 QStringLiteral("row 1: Первая: 100 200"),
                 QStringLiteral("row 2: Вторая & третья: 100 200"),
                 Playable,
                 QString(),
             }));
}

// The changes are statements run after those of SmallBase. The lines are those a row cares about,
// not the whole report, so an unrelated new line in the report does not upset the table.
void CheckTest::brokenBases_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QByteArray>("fileBytes"); // not empty: the file is replaced by these
    QTest::addColumn<QStringList>("lines");    // in this order among the report's lines
    QTest::addColumn<bool>("playable");

    // The same missing table is named twice in different case, because the engine repeats the name
    // as the failing statement spells it: "questions" for the game, "Questions" for the editor.
    QTest::newRow("no Questions table")
        << QStringList{QStringLiteral("DROP TABLE Questions")} << QByteArray()
        << QStringList{QStringLiteral("table Questions: missing"), QStringLiteral("game: no such table: questions"),
                       QStringLiteral("editor: tbQuest: no such table: Questions"),
                       QStringLiteral("board of theme 1: not built"), NotPlayable}
        << false;
    // The board comes out whole, 2 rows and 4 values, without the Themes table: it is found
    // through theme_id in Categories.
    QTest::newRow("no Themes table: only the editor needs it")
        << QStringList{QStringLiteral("DROP TABLE Themes")} << QByteArray()
        << QStringList{QStringLiteral("table Themes: missing"), QStringLiteral("editor: tbThemes: no such table: Themes"),
                       // each table fails with the failure of the table it looks values up in
                       QStringLiteral("editor: tbCat: no such table: Themes"),
                       QStringLiteral("editor: tbQuest: no such table: Themes"),
                       QStringLiteral("board of theme 1: 2 rows, 4 values"), Playable}
        << true;
    // The column th_name is needed by the categories' looked-up field, so tbCat fails on it, and
    // tbQuest fails in turn because it looks up in tbCat. The game does not show theme names on
    // the board and goes on.
    QTest::newRow("no theme name to look up")
        << QStringList{QStringLiteral("ALTER TABLE Themes DROP COLUMN th_name")} << QByteArray()
        << QStringList{QStringLiteral("table Themes: th_id Integer"), QStringLiteral("editor: tbCat: Field 'th_name' not found"),
                       QStringLiteral("editor: tbQuest: Field 'th_name' not found"), Playable}
        << true;
    // This message is the program's own, given when a field is not among those read. Compare the
    // next row, where the engine itself refuses the statement.
    QTest::newRow("no answer column")
        << QStringList{QStringLiteral("ALTER TABLE Questions DROP COLUMN q_answer")} << QByteArray()
        << QStringList{QStringLiteral("game: Field 'q_answer' not found"), NotPlayable} << false;
    // The engine's "no such column" shows that a statement of the game names q_en, so the failure
    // comes before a single row is read.
    QTest::newRow("no enabling column")
        << QStringList{QStringLiteral("ALTER TABLE Questions DROP COLUMN q_en")} << QByteArray()
        << QStringList{QStringLiteral("game: no such column: q_en"), NotPlayable} << false;
    // The game's line is listed twice on purpose. The search goes on after the line last found, so
    // the report has to hold it two times to pass.
    QTest::newRow("no category name")
        << QStringList{QStringLiteral("ALTER TABLE Categories RENAME COLUMN cat_name TO name")} << QByteArray()
        << QStringList{QStringLiteral("game: Field 'cat_name' not found"), QStringLiteral("game: Field 'cat_name' not found"),
                       QStringLiteral("editor: tbCat: Field 'cat_name' not found"),
                       QStringLiteral("editor: tbQuest: Field 'cat_name' not found"), NotPlayable}
        << false;
    // The costs copied into a LONGTEXT column turn into text, 100 into '100'. The game still plays
    // them, while the editor insists on an integer field.
    QTest::newRow("value of another kind")
        << questionsDeclared(QStringLiteral("q_cost"), QStringLiteral("LONGTEXT")) << QByteArray()
        << QStringList{QStringLiteral("table Questions: q_id AutoInc, q_text Memo, category_id Integer, q_img Blob, "
                                      "q_cost Memo, q_answer WideString(255), q_en Integer"),
                       QStringLiteral("editor: tbQuest: Type mismatch for field 'q_cost', expecting: Integer actual: Memo"),
                       Playable}
        << true;
    // In SQLite only a column declared exactly INTEGER PRIMARY KEY stands for the rowid and is
    // filled in by the engine. BIGINT PRIMARY KEY is an ordinary column with a unique index, hence
    // Integer and not AutoInc.
    QTest::newRow("key not set by the database")
        << questionsDeclared(QStringLiteral("q_id"), QStringLiteral("BIGINT PRIMARY KEY")) << QByteArray()
        << QStringList{QStringLiteral("editor: tbQuest: Type mismatch for field 'q_id', expecting: AutoInc actual: Integer"),
                       Playable}
        << true;
    // A column cat_id in Questions too makes the bare name cat_id ambiguous in a statement that
    // joins it with Categories, so an added column alone is enough to stop the game.
    QTest::newRow("a name in both tables")
        << QStringList{QStringLiteral("ALTER TABLE Questions ADD COLUMN cat_id INTEGER")} << QByteArray()
        << QStringList{QStringLiteral("game: ambiguous column name: cat_id"), NotPlayable} << false;
    // Both kinds of orphan are counted together: a key that matches nothing (theme 5, category 77)
    // and no key at all (NULL). They do not touch the board of theme 1, so the base stays
    // playable.
    QTest::newRow("orphans")
        << QStringList{QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (9, 'Ничья', 5), (10, 'Без темы', NULL)"),
                       QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer) VALUES "
                                      "(20, 'Ничей', 77, 100, 'Да'), (21, 'Ничей', NULL, 100, 'Да')")}
        << QByteArray()
        << QStringList{QStringLiteral("categories with no theme: 2 (cat_id 9, 10)"),
                       QStringLiteral("questions with no category: 2 (q_id 20, 21)"), Playable}
        << true;
    // The categories keep theme_id 1 after the theme is gone, so the board is still complete. The
    // report warns of it but the verdict stays playable.
    QTest::newRow("theme 1 deleted, its categories left")
        << QStringList{QStringLiteral("DELETE FROM Themes")} << QByteArray()
        << QStringList{QStringLiteral("categories with no theme: 2 (cat_id 1, 2)"),
                       QStringLiteral("questions in categories with no theme: 4 (q_id 1, 2, 3, 4)"),
                       QStringLiteral("board of theme 1: 2 rows, 4 values"),
                       QStringLiteral("board of theme 1: no theme has key 1; New game plays categories that a deleted "
                                      "theme left"),
                       Playable}
        << true;
    // Text made of blanks, tabs and line ends counts as empty: two blanks for question 1, and the
    // characters 13, 10, 9 and 32 for question 4. Question 3 lacks both text and answer and is
    // counted in both lines. Question 2 keeps its place on the board, shown as "(no value)".
    QTest::newRow("empty texts")
        << QStringList{QStringLiteral("UPDATE Questions SET q_text = '  ' WHERE q_id = 1"),
                       QStringLiteral("UPDATE Questions SET q_cost = NULL WHERE q_id = 2"),
                       QStringLiteral("UPDATE Questions SET q_answer = NULL, q_text = NULL WHERE q_id = 3"),
                       QStringLiteral("UPDATE Questions SET q_answer = char(13, 10, 9, 32) WHERE q_id = 4")}
        << QByteArray()
        << QStringList{QStringLiteral("questions without text: 2 (q_id 1, 3)"),
                       QStringLiteral("questions without value: 1 (q_id 2)"),
                       QStringLiteral("questions without answer: 2 (q_id 3, 4)"),
                       QStringLiteral("row 1: Первая: 100 (no value)"), Playable}
        << true;
    // Categories 3 to 9 join the two of SmallBase and make nine, two more than the board's 7 rows,
    // so 8 and 9 are left over.
    QStringList crowded;
    for (int c = 3; c <= 9; ++c)
        crowded += QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (%1, 'К%1', 1)").arg(c);
    // Questions 5 to 10 all go to category 1 with costs 500 to 1000, and question 6 is switched
    // off. Row 1 then has 100, 200, 500, 700, 800, 900 and 1000, seven values, so question 10 with
    // 1000 falls after the sixth.
    for (int q = 5; q <= 10; ++q)
        crowded += QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) "
                                  "VALUES (%1, 'В', 1, %2, 'О', %3)")
                       .arg(q)
                       .arg(q * 100)
                       .arg(q == 6 ? 0 : 1);
    // The 8 values are the 6 that fit in row 1 and the 2 of row 2. Rows 3 to 7 have a category but
    // no questions.
    QTest::newRow("more than 7 rows and 6 values")
        << crowded << QByteArray()
        << QStringList{QStringLiteral("board of theme 1: 7 rows, 8 values"),
                       QStringLiteral("row 1: Первая: 100 200 500 700 800 900"), QStringLiteral("row 7: К7: no values"),
                       QStringLiteral("beyond the board: categories after row 7: 2 (cat_id 8, 9)"),
                       QStringLiteral("beyond the board: row 1 'Первая', values after the 6th: 1 (q_id 10)"), Playable}
        << true;
    // A board without rows opens without an error, yet a game on it could not finish, so the
    // verdict is that it cannot be played.
    QTest::newRow("theme 1 without categories")
        << QStringList{QStringLiteral("UPDATE Categories SET theme_id = 2")} << QByteArray()
        << QStringList{QStringLiteral("board of theme 1: 0 rows, 0 values"),
                       QStringLiteral("board of theme 1: no value to press, so no game can end"), NotPlayable}
        << false;
    // Disabled questions leave their categories on the board as rows with no values. The rows
    // alone do not make it playable.
    QTest::newRow("every question off the board")
        << QStringList{QStringLiteral("UPDATE Questions SET q_en = 0")} << QByteArray()
        << QStringList{QStringLiteral("board of theme 1: 2 rows, 0 values"), QStringLiteral("row 1: Первая: no values"),
                       NotPlayable}
        << false;
    // With writable_schema on, the index's stored definition changes but its entries do not. The
    // index now claims to hold q_cost while it holds category_id, so question 1 is looked for
    // under 100 and is stored under 1. A failed integrity check also keeps the board from being
    // built.
    QTest::newRow("damaged index")
        // One connection: the index's entries stay those of category_id.
        << QStringList{QStringLiteral("PRAGMA writable_schema = ON; "
                                      "UPDATE sqlite_master SET sql = 'CREATE INDEX Questions_category_id ON Questions (q_cost)' "
                                      "WHERE name = 'Questions_category_id'")}
        << QByteArray()
        << QStringList{QStringLiteral("integrity: row 1 missing from index Questions_category_id"),
                       QStringLiteral("board of theme 1: not built"), NotPlayable}
        << false;
    // Views of a hostile base that never end: the checker kept their rows until memory ran
    // out (or looked for a match for ever). Reading stops within what the file can hold:
    // 1,000 rows and a quarter of its bytes.
    const QString madeUp = QStringLiteral("{rows} rows read from a file of {bytes} bytes, more than it can hold: "
                                          "a view that makes them up");
    // The placeholders in madeUp are filled in by brokenBases, since the file's size is known only
    // once the base is made. The board does not depend on the number of themes, so the game can
    // still play.
    QTest::newRow("endless Themes")
        << QStringList{QStringLiteral("DROP TABLE Themes; CREATE VIEW Themes AS WITH RECURSIVE r(n) AS (SELECT 1 "
                                      "UNION ALL SELECT n + 1 FROM r) SELECT n AS rowid, n AS th_id, '' AS th_name FROM r")}
        << QByteArray()
        << QStringList{QStringLiteral("references: Themes: ") + madeUp, QStringLiteral("board of theme 1: 2 rows, 4 values"),
                       Playable}
        << true;
    // The view gives theme_id 2 and 3 in turn, n % 2 + 2, and so not once 1. Looking for theme 1
    // yields no first row, and a limit on rows read cannot end that; the limit on instructions
    // within one step does.
    QTest::newRow("endless Categories of no theme")
        << QStringList{QStringLiteral("DROP TABLE Categories; CREATE VIEW Categories AS WITH RECURSIVE r(n) AS (SELECT 1 "
                                      "UNION ALL SELECT n + 1 FROM r) SELECT n AS cat_id, 'к' AS cat_name, n % 2 + 2 AS theme_id FROM r")}
        << QByteArray()
        << QStringList{QStringLiteral("references: Categories: ") + madeUp,
                       QStringLiteral("board of theme 1: Categories: reading one row took more than 5000000 instructions "
                                      "of the engine, as only a view that never ends does"),
                       NotPlayable}
        << false;
    // No changes are needed: the bytes replace the finished base file. The text stands where
    // SQLite expects its header, and the report gives the engine's own message.
    QTest::newRow("not a database")
        << QStringList{} << QByteArray("Standard Jet DB? No: a text file.\n").repeated(64)
        << QStringList{QStringLiteral("file: file is not a database"), NotPlayable} << false;
}

void CheckTest::brokenBases()
{
    QFETCH(QStringList, changes);
    QFETCH(QByteArray, fileBytes);
    QFETCH(QStringList, lines);
    QFETCH(bool, playable);
    TestDatabase db(SmallBase + changes);
    // The file object lives only inside this block. Leaving it closes the file and flushes the
    // bytes, so the size read next and the checker see the full content.
    if (!fileBytes.isEmpty()) {
        QFile file(db.path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(fileBytes);
    }
    // The size is taken after the changes and the replacement, as it is the size the checker works
    // from.
    const qint64 bytes = QFileInfo(db.path()).size();
    // The number reported is the first row past the limit. A file of 40960 bytes allows 1000 +
    // 10240 = 11240 rows, so the line must say 11241.
    for (QString &line : lines)
        line.replace(QStringLiteral("{rows}"), QString::number(1000 + bytes / 4 + 1))
            .replace(QStringLiteral("{bytes}"), QString::number(bytes));

    const Content::CheckReport report = Content::checkBase(db.path());
    // The lines must come in the order given, but others may stand between them: each search
    // starts just after the line found before it.
    qsizetype from = 0;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype at = report.lines.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("'%1' not found after line %2 in:\n%3")
                                         .arg(line).arg(from).arg(report.lines.join(u'\n'))));
        from = at + 1;
    }
    QCOMPARE(report.playable, playable);

    // The tool is run on the same file and must print just what checkBase returned, joined by line
    // breaks with one more at the end, and nothing on the error stream.
    const ContentFiles::ToolRun run = runTool({QStringLiteral("check"), db.path()});
    QCOMPARE(run.exitCode, playable ? 0 : 1);
    QCOMPARE(run.out, report.lines.join(u'\n') + u'\n');
    QCOMPARE(run.err, QString());
}

// The integrity check of a large honest base is one step of the engine that walks the whole
// file: under the bound of a step it was interrupted from some 400,000 questions on, and
// check said the game could not play a base that it plays.
void CheckTest::integrityOfALargeBase()
{
    // The single category gets key 1, and category_id is 1 + n % 1000, which is 1 when n is a
    // multiple of 1000. So 500 of the 500000 questions belong to it and make the board, and the
    // rest are questions with no category.
    TestDatabase db({QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Тема')"),
                     QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('К', 1)"),
                     QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer) WITH RECURSIVE "
                                    "r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 500000) "
                                    "SELECT 'В', 1 + n % 1000, 100, 'О' FROM r")});
    const ContentFiles::ToolRun run = runTool({QStringLiteral("check"), db.path()});
    // Only the first and the last line are compared, since the report also lists the many
    // questions without a category in between.
    QCOMPARE(run.out.section(u'\n', 0, 0), QStringLiteral("integrity: ok"));
    QVERIFY2(run.out.endsWith(Playable + u'\n'), qPrintable(run.out));
    QCOMPARE(run.exitCode, 0);
}

// A file that is not there is a wrong call and not a broken base, so the message goes to the error
// stream and no report is printed.
void CheckTest::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    const ContentFiles::ToolRun run = runTool({QStringLiteral("check"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("zorvenga-base: %1: no such file\n").arg(path));
    // SQLite makes a missing file when it opens one for writing with the create flag, so the test
    // makes sure the check left none behind.
    QVERIFY(!QFileInfo::exists(path));
}

// A base another program holds is no verdict on it: it used to print "file: database is
// locked" and "result: the game cannot play theme 1". A lock that ends within the wait is
// waited for.
void CheckTest::lockedBase()
{
    TestDatabase db(SmallBase);
    // The optional lets the test end the lock at a chosen point with reset(), and in_place builds
    // the lock inside it without a copy or a move.
    std::optional<FileLock> other(std::in_place, db.path());
    const ContentFiles::ToolRun run = runTool({QStringLiteral("check"), db.path()});
    // The exit code is 1, as for a base that cannot be played. The empty output and the text on
    // the error stream are what tell the two apart.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("zorvenga-base: %1: could not read the base: %2\n")
                          .arg(db.path(), EngineError::inUseMessage()));

    // The second run is started without waiting for its end, because the lock has to be let go
    // while the tool is still running.
    QProcess process;
    process.start(QStringLiteral(ZORVENGA_BASE_TOOL), {QStringLiteral("check"), db.path()});
    QVERIFY(process.waitForStarted());
    // A quarter of the lock wait gives the tool time to start and meet the lock, and still leaves
    // most of the wait for it to get through after the release.
    QTest::qWait(Connection::lockWaitMs() / 4);
    other.reset();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(process.readAllStandardOutput().endsWith("result: the game can play theme 1\n"));
}

// The test needs no windows, so the main function made here has an application object without a
// GUI.
QTEST_GUILESS_MAIN(CheckTest)
#include "tst_check.moc"
