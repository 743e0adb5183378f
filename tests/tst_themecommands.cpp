// zorvenga-base themes, play, rename and remove, run as a program: what each shows and
// changes (and what New game then plays), and each refusal leaving the base byte for byte
// as it was.

#include "ContentFiles.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "data/Sqlite.h"
#include "game/GameBoard.h"
#include "game/Main.h"

#include <QLabel>
#include <QTest>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

// Theme 1 with two categories, theme 2 with one, theme 5 whose one question is off the
// board (a picture alone), and key 7 held by the category of a deleted theme.
const QStringList Themes{
    u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'Первая'), (2, 'Вторая'), (5, 'Картинки')"_s,
    u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К1', 1), (2, 'К2', 1), (3, 'К3', 2), "
    "(4, 'Картинки', 5), (5, 'Сирота', 7)"_s,
    u"INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES "
    "(1, 'В1', 1, NULL, 100, 'О1', 1), (2, 'В2', 2, NULL, 200, 'О2', 1), (3, 'В3', 3, NULL, 300, 'О3', 1), "
    "(4, '', 4, X'FFD8FF', 100, 'О4', 0), (5, 'В5', 5, NULL, 400, 'О5', 1)"_s,
};

// Joins one "key:name" entry per theme with commas, in order of key: the untouched fixture gives
// "1:Первая,2:Вторая,5:Картинки". Key 7 is absent, since it has no row in Themes.
QString themeKeys(const TestDatabase &db)
{
    return db.column(u"SELECT th_id || ':' || th_name FROM Themes ORDER BY th_id"_s);
}

// Sorted by cat_id and not by theme, so the entries keep their places when themes change keys, and
// a difference shows just in the number after a colon. Сирота is listed with its 7 although no
// theme has that key.
QString categoryKeys(const TestDatabase &db)
{
    return db.column(u"SELECT cat_name || ':' || theme_id FROM Categories ORDER BY cat_id"_s);
}

// The category names New game shows, from the base as it is now.
QStringList newGameRows(const QString &path)
{
    // The game runs inside the test process on the same file, after the tool has exited. The
    // labels' texts are copied into the list before the local Program is destroyed on return.
    Program program(path);
    TForm1 &form = program.form1();
    form.show();
    form.N6Click();
    QStringList rows;
    for (int i = 0; i < form.board()->LabelCount; ++i)
        rows += form.board()->CategoryLabels[size_t(i)]->text();
    return rows;
}

// The state the base is in when a refused command meets it. Good leaves the fixture as built, for
// refusals that come from the arguments; Locked uses that same file, held by a lock while the tool
// runs.
enum class Base { Good, Missing, NotADatabase, NoTables, ReadOnly, Locked };

} // namespace

// Lets Base be a column of test data, which is stored as QVariant. The macro specialises a
// template of Qt, so it has to stand outside the unnamed namespace, after the enum.
Q_DECLARE_METATYPE(Base)

class ThemeCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }

    void themesListsEveryKey();
    void play_data();
    void play();
    void rename_data();
    void rename();
    void oneColumnSizeForEveryWriter_data();
    void oneColumnSizeForEveryWriter();
    void remove_data();
    void remove();
    void refusals_data();
    void refusals();
};

// Runs one listing twice, into a pipe and on a terminal, because the layout depends on where the
// output goes. The expected rows cover a key in Themes with playable questions, one without, and a
// key found in Categories alone.
void ThemeCommandsTest::themesListsEveryKey()
{
    TestDatabase db(Themes);
    // In a pipe: tab-separated, a header first.
    const ToolRun piped = runBaseTool({u"themes"_s, u"base.mdb"_s}, db.folder());
    QCOMPARE(piped.err, QString());
    QCOMPARE(piped.exitCode, 0);
    // Theme 1 owns categories 1 and 2 with one question each, hence 2, 2, 2. Theme 5 has one
    // question, but it is off the board, so its count there is 0 and it is not playable. An empty
    // note still leaves its tab at the end of the line, so each row has seven cells.
    QCOMPARE(piped.out, u"key\tname\tcategories\tquestions\ton board\tplayable\tnote\n"
                        "1\tПервая\t2\t2\t2\tyes\tNew game plays it\n"
                        "2\tВторая\t1\t1\t1\tyes\t\n"
                        "5\tКартинки\t1\t1\t0\tno\t\n"
                        "7\t\t1\t1\t1\tyes\tno theme row: categories a deleted theme left\n"_s);

    // On a terminal (script gives the program one): columns aligned, numbers to the right.
    QProcess terminal;
    terminal.setWorkingDirectory(db.folder());
    // With -e, script ends with the exit code of the command it ran, so the check for 0 below
    // speaks of the tool and not of script. -q drops script's own messages, and the typescript
    // goes to /dev/null. The single quotes keep a path with spaces in one piece.
    terminal.start(u"script"_s, {u"-qec"_s, u"'%1' themes base.mdb"_s.arg(QStringLiteral(ZORVENGA_BASE_TOOL)),
                                 u"/dev/null"_s});
    // QSKIP leaves the function, so without script the check of tabs and line breaks at its end
    // does not run either; the piped output has been compared by then.
    if (!terminal.waitForStarted())
        QSKIP("script (util-linux) is not installed");
    QVERIFY(terminal.waitForFinished(60000));
    QCOMPARE(terminal.exitCode(), 0);
    // A terminal turns each line feed into carriage return and line feed, so the returns are taken
    // out before comparing. Unlike in the pipe, a row with an empty note ends at its last filled
    // cell, without trailing spaces.
    QCOMPARE(QString::fromUtf8(terminal.readAllStandardOutput()).remove(u'\r'),
             u"key  name      categories  questions  on board  playable  note\n"
             "  1  Первая             2          2         2  yes       New game plays it\n"
             "  2  Вторая             1          1         1  yes\n"
             "  5  Картинки           1          1         0  no\n"
             "  7                     1          1         1  yes       no theme row: categories a deleted theme left\n"_s);

    // A name with a tab or a line break stays on its line, in its cell.
    db.exec(u"UPDATE Themes SET th_name = 'a' || char(9) || 'b' || char(10) || 'c' WHERE th_id = 2"_s);
    // The leading line feed ties the match to the start of a row, and the "\t1\t" after the name
    // shows that the category count still follows in the next cell: 'a', tab, 'b', line feed, 'c'
    // comes out as "a b c".
    QVERIFY(runBaseTool({u"themes"_s, u"base.mdb"_s}, db.folder()).out.contains(u"\n2\ta b c\t1\t"_s));
}

// Each row gives SQL to run on top of the fixture, the key to play, the exact output, both tables
// afterwards and the categories New game then shows.
void ThemeCommandsTest::play_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QStringList>("board");
    const QString unchanged = u"К1:1,К2:1,К3:2,Картинки:5,Сирота:7"_s;
    // A swap in both tables: К1 and К2 go from 1 to 2 while К3 goes from 2 to 1. Moving just one
    // side would merge the categories of both themes under one key.
    QTest::newRow("theme 2 and theme 1 change places") << QStringList() << u"2"_s
        << u"base.mdb: theme \"Вторая\" now has key 1, the theme New game plays; theme \"Первая\" now has key 2\n"_s
        << u"1:Вторая,2:Первая,5:Картинки"_s << u"К1:2,К2:2,К3:1,Картинки:5,Сирота:7"_s << QStringList{u"К3"_s};
    // Key 7 has no theme row to move, so afterwards key 1 has none either and the list of themes
    // starts at 2. The board still shows Сирота, because New game goes by the category's theme_id.
    QTest::newRow("the categories a deleted theme left") << QStringList() << u"7"_s
        << u"base.mdb: the 1 category that no theme had under key 7 now has key 1, the theme New game plays; "
           "theme \"Первая\" now has key 7\n"_s
        << u"2:Вторая,5:Картинки,7:Первая"_s << u"К1:7,К2:7,К3:2,Картинки:5,Сирота:1"_s << QStringList{u"Сирота"_s};
    // The categories of theme 1 go too, so that nothing holds key 1. Theme 5 then moves there with
    // no partner to swap with, and key 5 is left free. Its category is shown on the board even
    // though its one question is off it.
    QTest::newRow("no theme at key 1")
        << QStringList{u"DELETE FROM Themes WHERE th_id = 1"_s, u"DELETE FROM Categories WHERE theme_id = 1"_s} << u"5"_s
        << u"base.mdb: theme \"Картинки\" now has key 1, the theme New game plays; no theme had key 1\n"_s
        << u"1:Картинки,2:Вторая"_s << u"К3:2,Картинки:1,Сирота:7"_s << QStringList{u"Картинки"_s};
    // Asking for what is already so counts as success: exit code 0, a message on standard output,
    // and both tables as they were.
    QTest::newRow("theme 1 itself") << QStringList() << u"1"_s
        << u"base.mdb: theme 1 \"Первая\" already is the theme New game plays\n"_s << u"1:Первая,2:Вторая,5:Картинки"_s
        << unchanged << QStringList{u"К1"_s, u"К2"_s};
}

void ThemeCommandsTest::play()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, key);
    QFETCH(QString, said);
    QFETCH(QString, themes);
    QFETCH(QString, categories);
    QFETCH(QStringList, board);
    TestDatabase db(Themes + changes);
    // Taken before the run, as the reference for the same query afterwards: a change of theme key
    // must touch categories and themes, not the category_id of a question.
    const QString questions = db.column(u"SELECT q_id || ':' || category_id FROM Questions ORDER BY q_id"_s);
    const ToolRun run = runBaseTool({u"play"_s, u"base.mdb"_s, key}, db.folder());
    // Error output is compared first: QCOMPARE leaves the function at the first difference, so a
    // failing run shows the tool's own message and not just a wrong exit code.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, said);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(themeKeys(db), themes);
    QCOMPARE(categoryKeys(db), categories);
    // Questions stay in their categories.
    QCOMPARE(db.column(u"SELECT q_id || ':' || category_id FROM Questions ORDER BY q_id"_s), questions);
    // Comes last, so the tables have been compared before the game opens the base.
    QCOMPARE(newGameRows(db.path()), board);
}

// An empty schema column keeps the fixture's own Themes table; otherwise its SQL rebuilds the
// table before the tool runs.
void ThemeCommandsTest::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("schema");
    QTest::newRow("a name") << u"Новое имя"_s << u"Новое имя"_s << u"base.mdb: theme 2 is now named \"Новое имя\"\n"_s
                            << QString();
    // The emoji lies outside the basic plane and takes two UTF-16 units. A limit counted with
    // QString::size() would see 51 and cut the name in the middle of that pair, so this name tells
    // counting characters from counting units.
    const QString long50 = QString(49, u'ж') + u"😀"_s; // 50 characters, 51 UTF-16 units
    QTest::newRow("50 characters fit") << long50 << long50 << u"base.mdb: theme 2 is now named \"%1\"\n"_s.arg(long50)
                                       << QString();
    QTest::newRow("longer: cut to the column") << long50 + u"xyz"_s << long50
        << u"base.mdb: theme 2 is now named \"%1\" (cut to the column's 50 characters)\n"_s.arg(long50) << QString();
    // SQLite cannot alter the declared type of a column, so the table is renamed, created anew,
    // filled and the old one dropped. It does not enforce VARCHAR(3) either: Первая and Картинки
    // are copied whole, and the cut to "абв" is the tool's own work.
    QTest::newRow("a column of another size")
        << u"абвгд"_s << u"абв"_s << u"base.mdb: theme 2 is now named \"абв\" (cut to the column's 3 characters)\n"_s
        << u"ALTER TABLE Themes RENAME TO Old; CREATE TABLE Themes (th_id INTEGER PRIMARY KEY, th_name VARCHAR(3)); "
           "INSERT INTO Themes SELECT * FROM Old; DROP TABLE Old"_s;
    // If the message were built with one arg() call after another, a "%1" inside the name would be
    // filled in by the next call. The expected text is therefore written out here without arg().
    QTest::newRow("place markers in the name are text") << u"%1 %2"_s << u"%1 %2"_s
        << u"base.mdb: theme 2 is now named \"%1 %2\"\n"_s << QString();
    QTest::newRow("an empty name") << QString() << QString() << u"base.mdb: theme 2 is now named \"\"\n"_s << QString();
}

void ThemeCommandsTest::rename()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    QFETCH(QString, schema);
    TestDatabase db(Themes);
    if (!schema.isEmpty())
        db.exec(schema);
    const ToolRun run = runBaseTool({u"rename"_s, u"base.mdb"_s, u"2"_s, name}, db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, said);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(db.scalar(u"SELECT th_name FROM Themes WHERE th_id = 2"_s), stored);
    // The names of themes 1 and 5 are as before: the update reached the one key it was given.
    QCOMPARE(db.scalar(u"SELECT group_concat(th_name) FROM Themes WHERE th_id <> 2"_s), u"Первая,Картинки"_s);
}

void ThemeCommandsTest::oneColumnSizeForEveryWriter_data()
{
    // A name's column declared STRING(5), as the old platform's own type name reads (its
    // affinity is no text one): every writer of a name cuts it to the same five characters.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("stored"); // the names of the themes, by key
    // The new theme gets key 6, the one after the last theme's 5; 7 is held by Сирота. Its name,
    // "Длинное имя темы", is cut to "Длинн".
    QTest::newRow("import") << QStringList{u"import"_s, u"base.mdb"_s, u"t.csv"_s} << u"1:Перва,2:Втора,5:Карти,6:Длинн"_s;
    // The imported theme takes over key 2 and the name there, so no key is added, and the outcome
    // equals that of rename below.
    QTest::newRow("--replace-theme")
        << QStringList{u"import"_s, u"base.mdb"_s, u"t.csv"_s, u"--replace-theme"_s, u"2"_s}
        << u"1:Перва,2:Длинн,5:Карти"_s;
    QTest::newRow("rename") << QStringList{u"rename"_s, u"base.mdb"_s, u"2"_s, u"Длинное имя темы"_s}
                            << u"1:Перва,2:Длинн,5:Карти"_s;
}

void ThemeCommandsTest::oneColumnSizeForEveryWriter()
{
    QFETCH(QStringList, args);
    QFETCH(QString, stored);
    TestDatabase db(Themes);
    // SQLite would keep longer names in a STRING(5) column, so substr shortens the old ones here.
    // That is why themes the command does not touch are expected as "Перва" and "Карти". The
    // INTEGER PRIMARY KEY is declared again so that new rows still get keys.
    db.exec(u"ALTER TABLE Themes RENAME TO Old; CREATE TABLE Themes (th_id INTEGER PRIMARY KEY, th_name STRING(5)); "
            "INSERT INTO Themes SELECT th_id, substr(th_name, 1, 5) FROM Old; DROP TABLE Old"_s);
    // Written for each row of data, though rename does not read it; the file's one theme has the
    // same long name that rename is given.
    QVERIFY(writeBytes(db.folder() + u"/t.csv"_s, "theme,category,value,question,answer\nДлинное имя темы,К,100,В,О\n"));
    const ToolRun run = runBaseTool(args, db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(themeKeys(db), stored);
}

// The last column, next, is the key a theme imported after the removal must get.
void ThemeCommandsTest::remove_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("next");
    // Theme 5 had the highest theme key, and the next one is 6, not 5 again: a key once given
    // stays used even when its row and categories are gone.
    QTest::newRow("one theme") << QStringList{u"5"_s}
        << u"base.mdb: removed theme 5 \"Картинки\" with 1 category and 1 question\n"_s << u"1:Первая,2:Вторая"_s
        << u"К1:1,К2:1,К3:2,Сирота:7"_s << u"1,2,3,5"_s << u"6"_s;
    // The repeated 2 is reported and removed once. Key 7 has no theme row, so its message has
    // another form. With 7 removed as well, the next key is 8, where the other two rows expect 6.
    QTest::newRow("several, one named twice") << QStringList{u"2"_s, u"7"_s, u"2"_s}
        << u"base.mdb: removed theme 2 \"Вторая\" with 1 category and 1 question\n"
           "base.mdb: removed 1 category and 1 question that no theme had under key 7\n"_s
        << u"1:Первая,5:Картинки"_s << u"К1:1,К2:1,Картинки:5"_s << u"1,2,4"_s << u"8"_s;
    // Removing the theme New game plays is allowed and ends with code 0; the second line of output
    // tells how to give key 1 to another theme.
    QTest::newRow("theme 1") << QStringList{u"1"_s}
        << u"base.mdb: removed theme 1 \"Первая\" with 2 categories and 2 questions\n"
           "base.mdb: New game will find nothing until a theme gets key 1 ('zorvenga-base play base.mdb N')\n"_s
        << u"2:Вторая,5:Картинки"_s << u"К3:2,Картинки:5,Сирота:7"_s << u"3,4,5"_s << u"6"_s;
}

void ThemeCommandsTest::remove()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, said);
    QFETCH(QString, themes);
    QFETCH(QString, categories);
    QFETCH(QString, questions);
    QFETCH(QString, next);
    TestDatabase db(Themes);
    const ToolRun run = runBaseTool(QStringList{u"remove"_s, u"base.mdb"_s} + keys, db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, said);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(themeKeys(db), themes);
    QCOMPARE(categoryKeys(db), categories);
    // Questions go with their categories: removing key 5 takes question 4 along and leaves 1, 2, 3
    // and 5.
    QCOMPARE(db.column(u"SELECT q_id FROM Questions ORDER BY q_id"_s), questions);
    // A theme made afterwards never gets a key removed, nor one that categories hold (7).
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, "theme,category,value,question,answer\nНовая,К,1,в,о\n"));
    QCOMPARE(runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s}, db.folder()).exitCode, 0);
    QCOMPARE(db.scalar(u"SELECT th_id FROM Themes WHERE th_name = 'Новая'"_s), next);
}

// Exit code 2 goes with a command line that cannot be understood, whose message points to --help;
// code 1 goes with a well-formed command that the base does not allow, whose message names the
// file.
void ThemeCommandsTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Base>("base");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The call with two arguments fills both places of %1 and the %2 in one pass, so a percent
    // sign inside the second text would not be replaced again.
    const auto usage = [](const QString &command, const QString &what) {
        return u"zorvenga-base: %1: %2\nTry 'zorvenga-base %1 --help'.\n"_s.arg(command, what);
    };
    const auto failure = [](const QString &what) { return u"zorvenga-base: base.mdb: %1\n"_s.arg(what); };

    // Builds the shortest valid command line for each command, so that the base is the sole reason
    // to refuse. Key 2 stands at index 2 for play, rename and remove, which the replacements
    // further down rely on.
    for (const QString &command : {u"themes"_s, u"play"_s, u"rename"_s, u"remove"_s}) {
        QStringList args{command, u"base.mdb"_s};
        if (command != u"themes"_s)
            args += u"2"_s;
        if (command == u"rename"_s)
            args += u"Имя"_s;
        const QByteArray name = command.toUtf8();
        QTest::newRow(name + ": base missing") << args << Base::Missing << 1 << failure(u"no such file"_s);
        QTest::newRow(name + ": not a database") << args << Base::NotADatabase << 1
                                                 << failure(u"file is not a database"_s);
        QTest::newRow(name + ": not the game's tables") << args << Base::NoTables << 1
                                                        << failure(u"no such table: Themes"_s);
        QTest::newRow(name + ": no base named") << QStringList{command} << Base::Good << 2
                                                << usage(command, u"missing arguments"_s);
        QTest::newRow(name + ": unknown option") << args + QStringList{u"--all"_s} << Base::Good << 2
                                                 << usage(command, u"Unknown option 'all'."_s);
        // The rows below need a key to replace or a base that must be written to, and themes just
        // lists what is there.
        if (command == u"themes"_s)
            continue;
        QTest::newRow(name + ": read-only base") << args << Base::ReadOnly << 1
                                                 << failure(u"the base is read-only (write-protected)"_s);
        QTest::newRow(name + ": locked base") << args << Base::Locked << 1 << failure(u"the base is in use by another program, which is writing it: try again when it has finished"_s);
        QStringList missing = args;
        // Key 3 is held neither by a theme nor by a category of the fixture; 7 would not do, as
        // play and remove accept it.
        missing[2] = u"3"_s;
        QTest::newRow(name + ": no theme of that key") << missing << Base::Good << 1 << failure(u"no theme 3"_s);
        QStringList notAKey = args;
        notAKey[2] = u"второй"_s;
        QTest::newRow(name + ": key not a number") << notAKey << Base::Good << 2
                                                   << usage(command, u"a theme's key is a whole number, not 'второй'"_s);
    }
    QTest::newRow("themes: two bases") << QStringList{u"themes"_s, u"base.mdb"_s, u"other.mdb"_s} << Base::Good << 2
                                       << usage(u"themes"_s, u"too many arguments"_s);
    QTest::newRow("play: two keys") << QStringList{u"play"_s, u"base.mdb"_s, u"2"_s, u"5"_s} << Base::Good << 2
                                    << usage(u"play"_s, u"too many arguments"_s);
    QTest::newRow("rename: no name") << QStringList{u"rename"_s, u"base.mdb"_s, u"2"_s} << Base::Good << 2
                                     << usage(u"rename"_s, u"missing arguments"_s);
    // Play and remove take key 7, but a name is stored in the theme's row, and there is none. The
    // message names what does hold the key.
    QTest::newRow("rename: only categories under the key")
        << QStringList{u"rename"_s, u"base.mdb"_s, u"7"_s, u"Имя"_s} << Base::Good << 1
        << failure(u"no theme 7, only 1 category with 1 question (cat_id 5) that a deleted theme left: "
                   "there is no name to change"_s);
    QTest::newRow("remove: no key") << QStringList{u"remove"_s, u"base.mdb"_s} << Base::Good << 2
                                    << usage(u"remove"_s, u"missing arguments"_s);
    // A negative key used to be taken for an option: "Unknown option '3'".
    QTest::newRow("play: a negative key") << QStringList{u"play"_s, u"base.mdb"_s, u"-3"_s} << Base::Good << 1
                                          << failure(u"no theme -3"_s);
    QTest::newRow("remove: a negative key") << QStringList{u"remove"_s, u"base.mdb"_s, u"2"_s, u"-3"_s} << Base::Good << 1
                                            << failure(u"no theme -3"_s);
    // Keys 1 and 2 exist and come before the 3 that does not, so a tool that removed and saved key
    // by key would have changed the base by then; the byte comparison would show it.
    QTest::newRow("remove: one of several missing, nothing removed")
        << QStringList{u"remove"_s, u"base.mdb"_s, u"1"_s, u"2"_s, u"3"_s, u"5"_s} << Base::Good << 1
        << failure(u"no theme 3"_s);
}

// The order matters: put the base into its state, read its bytes, take the lock, run the tool,
// undo the folder's protection, and then compare.
void ThemeCommandsTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(Base, base);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TestDatabase db(Themes);
    // Stays empty except for ReadOnly, where it drops a capability from the bounding set. That set
    // limits what a root process gets at exec, so the drop has to happen in the child before the
    // tool's program is started.
    std::function<void()> childSetup;
    switch (base) {
    case Base::Good:
    case Base::Locked:
        break;
    case Base::Missing:
        QVERIFY(QFile::remove(db.path()));
        break;
    case Base::NotADatabase:
        // The line is 28 bytes in UTF-8, so the file has 2800: well past SQLite's 100-byte header,
        // and with other bytes where the header's signature belongs.
        QVERIFY(writeBytes(db.path(), QByteArray("Тема;Категория\n").repeated(100)));
        break;
    case Base::NoTables:
        // Still a valid SQLite database, so it opens, and the refusal comes from the first query
        // on Themes.
        db.exec(u"DROP TABLE Themes; DROP TABLE Categories; DROP TABLE Questions; CREATE TABLE Notes (n TEXT)"_s);
        break;
    case Base::ReadOnly:
        QVERIFY(chmod(db.path().toUtf8().constData(), 0444) == 0);
        // The folder is protected as well because SQLite creates its rollback journal beside the
        // base.
        QVERIFY(chmod(db.folder().toUtf8().constData(), 0555) == 0);
        // Root writes to write-protected files: the program runs without that privilege.
        childSetup = [] { prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0); };
        break;
    }
    // Read after the state is set up, so that the setup's own changes do not count, and before the
    // lock is taken; the second reading waits until the lock is released.
    const QByteArray before = fileBytes(db.path());
    std::unique_ptr<FileLock> locker;
    if (base == Base::Locked)
        locker = std::make_unique<FileLock>(db.path());

    const ToolRun run = runBaseTool(args, db.folder(), childSetup);
    // Undone before the first QCOMPARE, which would leave the function on a difference: files in a
    // folder without write permission cannot be deleted, so the temporary folder would stay
    // behind.
    if (base == Base::ReadOnly)
        chmod(db.folder().toUtf8().constData(), 0755);
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    locker.reset();
    QCOMPARE(fileBytes(db.path()), before);
    // SQLite's default way of opening creates a file that is not there, so a refused command must
    // be seen not to have left a new base.
    if (base == Base::Missing)
        QVERIFY(!QFile::exists(db.path()));
    // The name SQLite gives its rollback journal. One left beside the base would mean a
    // transaction that was neither committed nor rolled back.
    QVERIFY(!QFile::exists(db.path() + u"-journal"_s));

    // Each command says how it is used.
    const ToolRun help = runBaseTool({args.first(), u"--help"_s}, db.folder());
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith(u"usage: zorvenga-base %1 "_s.arg(args.first())));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// is included after it.
QTEST_MAIN(ThemeCommandsTest)
#include "tst_themecommands.moc"
