// zorvenga-base import of question archive files, run as a program: a whole archive copy at
// once (board-game files among many of other games), the runs it refuses with the base left
// byte for byte as it was, --as-theme and --round, and check, export, sheet and the game on
// the imported themes.

#include "ArchiveFiles.h"
#include "ContentFiles.h"
#include "QuestionPlay.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace ArchiveFiles;
using namespace ContentFiles;
using namespace QuestionPlay;
using namespace Qt::StringLiterals;

namespace {

using Files = QList<std::pair<QString, QByteArray>>;

// A board-game tournament of the given tours, each of `themes` themes of five questions.
QString boardFile(const QString &title, const QStringList &tours, int themes)
{
    // "Вид: Я" is the type that makes the importer take the file for the board game; the same
    // questions under another type would be passed over. The tours are appended below in list
    // order, which is the order their themes get their keys in.
    QString text = u"Чемпионат:\n%1\n\nДата:\n01-Jan-2010\n\nВид:\nЯ\n\n"_s.arg(title);
    for (const QString &tour : tours) {
        text += u"Тур:\n%1\n\n"_s.arg(tour);
        for (int t = 1; t <= themes; ++t) {
            // The first theme of a tour has an ampersand in its name, so an ordinary import also
            // shows how the base stores that sign. The others are told apart by number and tour,
            // as "ТЕМА 2 ТУРА Второй".
            text += u"Вопрос %1:\n%2\n"_s.arg(t).arg(t == 1 ? u"КОШКИ & СОБАКИ"_s : u"ТЕМА %1 ТУРА %2"_s.arg(t).arg(tour));
            // The first arg() fills both %1 marks with the item's number, the second fills %2 with
            // the theme's. Item 2 of theme 1 reads "Вопрос 2 темы 1" with "на двух строках?" on
            // the next line, and the tests expect the two joined by a space.
            for (int i = 1; i <= 5; ++i)
                text += u"   %1. Вопрос %1 темы %2\nна двух строках?\n"_s.arg(i).arg(t);
            text += u"\nОтвет:\n"_s;
            for (int i = 1; i <= 5; ++i)
                text += u"   %1. Ответ %1.\n"_s.arg(i);
            text += u"\nАвтор:\nИван Петров\n\n"_s;
        }
    }
    return text;
}

// A tournament of the default game: questions without themes.
QString otherGameFile(int number)
{
    // The type here is "Ч", and the questions below hold numbered lines on purpose: the numbering
    // must not be enough to pass them off as themes of the board game.
    QString text = u"Чемпионат:\nТурнир %1\n\nВид:\nЧ\n\nТур:\n1 тур\n\n"_s.arg(number);
    for (int q = 1; q <= 12; ++q)
        text += u"Вопрос %1:\nОбычный вопрос\n   1. с пунктом\n   2. и ещё одним?\n\nОтвет:\nОтвет.\n\nИсточник:\nКнига.\n\n"_s.arg(q);
    return text;
}

// Names may hold a subfolder, as "archive/other00.txt"; wholeArchiveCopy makes that folder before
// it calls this. Writing stops at the first file that fails, and the caller's QVERIFY then ends
// the test.
bool writeFiles(const QString &folder, const Files &files)
{
    for (const auto &[name, bytes] : files)
        if (!writeBytes(folder + u'/' + name, bytes))
            return false;
    return true;
}

// Keeps the list's order, since the result is passed to the tool as its arguments and the order of
// the sources decides the keys of the imported themes.
QStringList names(const Files &files)
{
    QStringList list;
    for (const auto &file : files)
        list.append(file.first);
    return list;
}

} // namespace

// The tests share no fields: each makes its own folder and base, runs the tool there and compares
// its output, exit code and what the base then holds. They can therefore run singly or in another
// order.
class ArchiveImportTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { setupApplication(); }

    void wholeArchiveCopy();
    // Qt Test pairs this with the function of the same name without "_data" and runs that function
    // once for each row added here.
    void refusedRunsLeaveTheBase_data();
    void refusedRunsLeaveTheBase();
    void asThemeAndRound();
    void replaceThemeWithATour();
    void toolsAndGameOnTheImportedThemes();
};

void ArchiveImportTest::wholeArchiveCopy()
{
    // Three board-game files (one a copy in each encoding) among forty of another game.
    TestDatabase db;
    // The file names below start with "archive/", so the folder has to be there before writeFiles
    // runs.
    QDir(db.folder()).mkdir(u"archive"_s);
    Files files{{u"archive/board-koi8.txt"_s, copyOf(boardFile(u"Кубок А"_s, {u"Финал"_s}, 2), Copy::Koi8R)},
                {u"archive/board-utf8.txt"_s, copyOf(boardFile(u"Кубок Б"_s, {u"1 тур"_s, u"2 тур"_s}, 3), Copy::Utf8Bom)},
                {u"archive/board-1251.txt"_s, copyOf(boardFile(u"Кубок В"_s, {u"Финал"_s}, 1), Copy::Windows1251Crlf)}};
    // The number is padded to two digits, so that other2 does not sort after other10. Odd files
    // are in KOI8-R and even ones in UTF-8, so files of the other game are met in both encodings.
    for (int i = 0; i < 40; ++i)
        files.append({u"archive/other%1.txt"_s.arg(i, 2, 10, QLatin1Char('0')), copyOf(otherGameFile(i), i % 2 ? Copy::Koi8R : Copy::Utf8)});
    // Sorted by name, board-1251 comes before board-koi8 and board-utf8. This is why "Кубок В",
    // though third in the list above, gets key 1 below.
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QVERIFY(writeFiles(db.folder(), files));

    const ToolRun run = runBaseTool(QStringList{u"import"_s, u"base.mdb"_s} + names(files), db.folder());
    QCOMPARE(run.err, QString());
    // The tours make 1 + 2 + 1 = 4 themes, their blocks 2 + 2 × 3 + 1 = 9 categories, and five
    // questions in each make 45. The sources are 3 + 40 = 43.
    QCOMPARE(run.out, u"base.mdb: imported 45 questions in 4 themes and 9 categories; none kept off the board\n"
                      "base.mdb: skipped 40 of 43 sources: they hold no theme of the board game\n"_s);
    QCOMPARE(run.exitCode, 0);
    // Keys follow the order of the files and, inside a file, of its tours. The inner SELECT sorts
    // first, so that group_concat meets the rows by key.
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || ':' || th_name, ',') FROM (SELECT * FROM Themes ORDER BY th_id)"_s),
             u"1:Кубок В: Финал,2:Кубок А: Финал,3:Кубок Б: 1 тур,4:Кубок Б: 2 тур"_s);
    // The ampersand is stored doubled, as Qt widgets take a single one in a label for a shortcut
    // mark and show "&&" as "&".
    QCOMPARE(db.scalar(u"SELECT cat_name FROM Categories ORDER BY cat_id LIMIT 1"_s), u"КОШКИ && СОБАКИ"_s);
    // Key 2 is the second item of the first theme imported: its cost is 2 × 10 = 20, and its two
    // lines have become one.
    QCOMPARE(db.scalar(u"SELECT q_text || '|' || q_answer || '|' || q_cost FROM Questions WHERE q_id = 2"_s),
             u"Вопрос 2 темы 1 на двух строках?|Ответ 2.|20"_s);

    // On a terminal (script gives the program one): the progress through the files on one line.
    QProcess terminal;
    terminal.setWorkingDirectory(db.folder());
    // A copy of the system's environment with one variable added, so the child still finds its
    // programs and the test's own environment stays as it was. It has to be set before start().
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZORVENGA_PROGRESS_AFTER_MS"_s, u"0"_s);
    terminal.setProcessEnvironment(environment);
    terminal.start(u"script"_s, {u"-qec"_s, u"'%1' import base.mdb archive/*.txt --again"_s.arg(QStringLiteral(ZORVENGA_BASE_TOOL)),
                                 u"/dev/null"_s});
    // A program that cannot be started skips the rest; the checks of the first run have been made
    // by then.
    if (!terminal.waitForStarted())
        QSKIP("script (util-linux) is not installed");
    QVERIFY(terminal.waitForFinished(60000));
    QCOMPARE(terminal.exitCode(), 0);
    // On a terminal the progress and the report arrive as one stream, so their order can be
    // checked too.
    const QString screen = QString::fromUtf8(terminal.readAllStandardOutput());
    // Redrawn as the files go by, skipped ones too (they make most of the bytes).
    QVERIFY2(screen.count(u"\rzorvenga-base: importing "_s) > 20, qPrintable(screen));
    // After the last redraw, a carriage return and the "erase to end of line" sequence clear the
    // progress before the report is written in its place.
    QVERIFY2(screen.contains(u"\rzorvenga-base: importing 100%\r\033[Kbase.mdb: imported 45 questions"_s),
             qPrintable(screen));
}

void ArchiveImportTest::refusedRunsLeaveTheBase_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("options");
    // Set for the row with --create, which has to start without a base file.
    QTest::addColumn<bool>("baseMissing");
    QTest::addColumn<QString>("message");
    // Two tours of one theme each, valid by itself. In the rows below it stands before a bad file,
    // so a run that wrote sources one at a time would leave its themes in the base; with --round 3
    // it is the file that has only 2 tours.
    const QByteArray board = copyOf(boardFile(u"Кубок"_s, {u"1 тур"_s, u"2 тур"_s}, 1), Copy::Koi8R);
    const QByteArray other = copyOf(otherGameFile(1), Copy::Koi8R);
    const QStringList none;
    QTest::newRow("one file of another game") << Files{{u"other.txt"_s, other}} << none << false
        << u"other.txt: holds no theme of the board game: its questions are of another game (no Вид: Я)"_s;
    QTest::newRow("many files, none with a theme")
        << Files{{u"a.txt"_s, other}, {u"b.txt"_s, other}, {u"c.txt"_s, other}} << none << false
        << u"none of the 3 sources holds a theme of the board game: nothing to import"_s;
    QTest::newRow("none with a theme, --create") << Files{{u"other.txt"_s, other}} << QStringList{u"--create"_s} << true
        << u"other.txt: holds no theme of the board game: its questions are of another game (no Вид: Я)"_s;
    QTest::newRow("a file that is not text among them")
        << Files{{u"board.txt"_s, board}, {u"picture.txt"_s, fileBytes(u":/resources/portrait.jpg"_s)}} << none << false
        // Said of this file (it used to be "zero bytes, as UTF-16 does ... save it as CSV").
        << u"picture.txt: the file is not text: 5281 of its first 43998 bytes are control characters (1160 of them zero "
           "bytes), as in a picture, an archive or a program; it is no quiz package, no Access base, no question archive "
           "file and no CSV file"_s;
    QTest::newRow("an empty file among them") << Files{{u"board.txt"_s, board}, {u"empty.txt"_s, QByteArray()}} << none
                                              << false << u"empty.txt: the file is empty"_s;
    QTest::newRow("one enormous line among them")
        << Files{{u"board.txt"_s, board}, {u"line.txt"_s, QByteArray(200000, 'x')}} << none << false
        << u"line.txt: its first 65536 bytes hold no line break: not a text file of questions"_s;
    // The title keyword makes this an archive file, so the reader itself refuses it, with a line
    // number. "Чемпионат: " is 11 bytes in KOI8-R, and with 200000 more the line has 200011. The
    // row above lacks the keyword and gets another message.
    QTest::newRow("an archive file of one enormous line")
        << Files{{u"board.txt"_s, board}, {u"line.txt"_s, copyOf(u"Чемпионат: "_s, Copy::Koi8R) + QByteArray(200000, 'x')}}
        << none << false
        << u"line.txt:1: a line of 200011 bytes, and the archive's lines hold some 72 characters: not a question file"_s;
    QTest::newRow("no such tour") << Files{{u"board.txt"_s, board}} << QStringList{u"--round"_s, u"3"_s} << false
                                  << u"board.txt: there is no tour 3: the file has 2"_s;
}

void ArchiveImportTest::refusedRunsLeaveTheBase()
{
    QFETCH(Files, files);
    QFETCH(QStringList, options);
    QFETCH(bool, baseMissing);
    QFETCH(QString, message);
    // A theme already in the base gives a refused run something to spoil.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Старая')"_s});
    if (baseMissing)
        QVERIFY(QFile::remove(db.path()));
    QVERIFY(writeFiles(db.folder(), files));
    // Read before the tool starts, for the comparison at the end.
    const QByteArray before = fileBytes(db.path());
    const ToolRun run = runBaseTool(QStringList{u"import"_s, u"base.mdb"_s} + names(files) + options, db.folder());
    // The whole of the error output is compared, so a second message or a stray warning fails the
    // test as well.
    QCOMPARE(run.err, u"zorvenga-base: "_s + message + u'\n');
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // For the --create row this tells that a refused run leaves no new base file behind.
    QCOMPARE(QFile::exists(db.path()), !baseMissing);
    // Comparing bytes also catches a run that writes and then undoes its changes but leaves the
    // file different.
    QCOMPARE(fileBytes(db.path()), before);
}

void ArchiveImportTest::asThemeAndRound()
{
    // The theme with key 1 has a category of its own, to show that the category follows its theme
    // when the key changes.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Старая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Старая категория', 1)"_s});
    QVERIFY(writeBytes(db.folder() + u"/t.txt"_s, copyOf(boardFile(u"Кубок"_s, {u"Первый"_s, u"Второй"_s}, 2), Copy::Koi8R)));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"t.txt"_s, u"--round"_s, u"2"_s, u"--as-theme"_s, u"1"_s},
                                    db.folder());
    QCOMPARE(run.err, QString());
    // Only the second tour is taken: 2 themes of the file become 2 categories, with 2 × 5 = 10
    // questions. Key 1 is occupied, so the old theme moves to the next free key, 2.
    QCOMPARE(run.out, u"base.mdb: imported 10 questions in 1 theme and 2 categories; none kept off the board\n"
                      "base.mdb: the theme \"Старая\" that held key 1 now has key 2\n"_s);
    QCOMPARE(db.scalar(u"SELECT th_name FROM Themes WHERE th_id = 1"_s), u"Кубок: Второй"_s);
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Categories WHERE theme_id = 1"_s), u"2"_s);
    // The old category must point to the moved theme; left at 1 it would turn up among the
    // imported ones.
    QCOMPARE(db.scalar(u"SELECT theme_id FROM Categories WHERE cat_name = 'Старая категория'"_s), u"2"_s);
    QCOMPARE(db.scalar(u"SELECT cat_name FROM Categories WHERE theme_id = 1 ORDER BY cat_id DESC LIMIT 1"_s),
             u"ТЕМА 2 ТУРА Второй"_s);
}

void ArchiveImportTest::replaceThemeWithATour()
{
    // Theme 2 and its category are there to show that replacing theme 1 leaves its neighbour's key
    // and name alone.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Старая'), (2, 'Другая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Старая категория', 1), ('Чужая', 2)"_s});
    QVERIFY(writeBytes(db.folder() + u"/t.txt"_s, copyOf(boardFile(u"Кубок"_s, {u"Первый"_s, u"Второй"_s}, 2), Copy::Koi8R)));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"t.txt"_s, u"--round"_s, u"2"_s, u"--replace-theme"_s, u"1"_s},
                                    db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || ':' || th_name, ',') FROM (SELECT * FROM Themes ORDER BY th_id)"_s),
             u"1:Кубок: Второй,2:Другая"_s);
    // "Старая категория" is gone from theme 1: with --replace-theme the old content is dropped,
    // where --as-theme moves it to another key.
    QCOMPARE(db.scalar(u"SELECT group_concat(cat_name, ',') FROM (SELECT * FROM Categories WHERE theme_id = 1 ORDER BY cat_id)"_s),
             u"КОШКИ && СОБАКИ,ТЕМА 2 ТУРА Второй"_s);
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"10"_s);
}

void ArchiveImportTest::toolsAndGameOnTheImportedThemes()
{
    QTemporaryDir dir;
    // The base is made by the tool itself, so the whole path from an empty folder to a played
    // question is covered.
    QCOMPARE(runBaseTool({u"new"_s, u"base.mdb"_s}, dir.path()).exitCode, 0);
    QVERIFY(writeBytes(dir.filePath(u"t.txt"_s), copyOf(boardFile(u"Кубок"_s, {u"Финал"_s}, 5), Copy::Koi8R)));
    QCOMPARE(runBaseTool({u"import"_s, u"base.mdb"_s, u"t.txt"_s, u"--as-theme"_s, u"1"_s}, dir.path()).exitCode, 0);

    const ToolRun check = runBaseTool({u"check"_s, u"base.mdb"_s}, dir.path());
    QCOMPARE(check.err, QString());
    QCOMPARE(check.exitCode, 0);
    // Five themes of five questions fill 5 rows and 25 values. The check prints the category with
    // one "&", though the base holds two.
    QVERIFY2(check.out.contains(u"board of theme 1: 5 rows, 25 values\nrow 1: КОШКИ & СОБАКИ: 10 20 30 40 50\n"_s),
             qPrintable(check.out));
    QVERIFY(check.out.endsWith(u"result: the game can play theme 1\n"_s));

    const ToolRun exported = runBaseTool({u"export"_s, u"base.mdb"_s, u"theme1.csv"_s, u"--theme"_s, u"1"_s}, dir.path());
    QCOMPARE(exported.exitCode, 0);
    const QString csv = QString::fromUtf8(fileBytes(dir.filePath(u"theme1.csv"_s)));
    const QStringList rows = csv.split(u"\r\n"_s);
    QVERIFY2(rows[0].startsWith(u"theme,category,value,question,answer,enabled"_s), qPrintable(csv));
    // The export keeps the doubled "&&" as stored, unlike the output of check.
    QVERIFY2(rows[1].startsWith(u"Кубок: Финал,КОШКИ && СОБАКИ,10,Вопрос 1 темы 1 на двух строках?,Ответ 1.,1"_s),
             qPrintable(csv));
    // One header and 25 questions, each ended by a line break: 26. The count holds because the
    // texts' own line breaks were joined on import.
    QCOMPARE(csv.count(u'\n'), 26);

    const ToolRun sheet = runBaseTool({u"sheet"_s, u"base.mdb"_s, u"sheet.pdf"_s}, dir.path());
    QCOMPARE(sheet.exitCode, 0);
    QVERIFY(fileBytes(dir.filePath(u"sheet.pdf"_s)).startsWith("%PDF"));

    // New game plays the imported tour: its board, and a question with its answer.
    Program program(dir.filePath(u"base.mdb"_s));
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.N6Click();
    GameBoard &board = *form.board();
    QCOMPARE(board.LabelCount, 5);
    QCOMPARE(board.ButtonCount, 25);
    // Buttons are counted from 0, so index 4 is the fifth of the first row and shows 50.
    QCOMPARE(board.QuestionButtons[4]->text(), u"50"_s);
    ModalAnswerer answers;
    Seen revealed;
    // The handler is set before the button is pressed, as the question's window opens during the
    // press. The answer is read after Button2 shows it and before Button1 is clicked; the text is
    // kept in revealed, which outlives the window.
    onQuestionWindow(answers, [&](TForm4 &w) {
        w.Button2()->click();
        revealed = look(w, board);
        w.Button1()->click();
    });
    // Index 1 is the second question of the first row, hence "Вопрос 2 темы 1" and "Ответ 2."
    // below.
    press(boardButton(form, 1));
    // Nothing pending means that the question window did open and the handler ran.
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(revealed.question, u"Вопрос 2 темы 1 на двух строках?\n"_s);
    QCOMPARE(revealed.answer, u"Ответ 2.\n"_s);
}

// A full GUI application is needed here, since the last test shows the game's form.
QTEST_MAIN(ArchiveImportTest)
#include "tst_archiveimport.moc"
