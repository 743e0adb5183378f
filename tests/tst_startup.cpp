// Start-up and New game over databases that are missing or broken: each gives the error box
// with the engine's text, the program goes on, nothing changes the file, and once the file is
// good New game works without a restart.

#include "TestSupport.h"
#include "app/LauncherNotice.h"
#include "app/Program.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "platform/Conventions.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A path that can't be opened, whether missing or a directory, gives the same empty array as an
// empty file. Callers that must tell these apart need a check of their own, as brokenDatabases()
// has for the absent file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this helper alone: when the open fails the test is marked as failed, but
// the caller runs on. The bytes are sure to be on disk once the function returns, because the
// QFile destructor closes the file.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A good base with one category of two questions, as bytes.
QByteArray goodBase()
{
    // Both questions name category 1, so this relies on the inserted category getting the first
    // id. The costs 100 and 200 give the two buttons that brokenDatabases() counts. The file is
    // read while db is still in scope.
    TestDatabase db({QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('А', 1)"),
                     QStringLiteral("INSERT INTO Questions (category_id, q_cost) VALUES (1, 100), (1, 200)")});
    return fileBytes(db.path());
}


// Each value is handled twice in brokenDatabases(): one switch makes the damage, a later one mends
// it. A new value needs a case in both and a row in brokenDatabases_data().
enum class Breakage { Absent, Directory, EmptyFile, NotADatabase, AccessJet, AccessAce, MissingTable, MissingColumn, ReadOnly, Locked, EndlessView };

} // namespace

// Lets a Breakage travel in a QVariant, which addColumn and QFETCH need. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Breakage)

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupApplication(); }
    // Qt Test runs this after each data row, so a box left open fails the row that opened it and
    // not a later one.
    void cleanup() { QVERIFY(noModalLeft()); }

    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void brokenDatabases_data();
    void brokenDatabases();
    void mainWindowDesign();
    void helpMenuDoesNothing();
    void closingEndsTheProgram();
    void launcherNotice_data();
    void launcherNotice();
};

void StartupTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("program") << QStringLiteral("/usr/games/Zorvenga") << QStringLiteral("Zorvenga");
    // The directory goes first, leaving QUIZ.BOARD.EXE; the cut at the first dot leaves QUIZ; the
    // letters after the first become small, giving Quiz.
    QTest::newRow("cut at first dot") << QStringLiteral("C:/Games/QUIZ.BOARD.EXE") << QStringLiteral("Quiz");
    // The first letter is kept as it is, not raised: a small z stays small while the rest is
    // lowered.
    QTest::newRow("first kept") << QStringLiteral("zORVENGA") << QStringLiteral("zorvenga");
    // The dot in a.b belongs to a directory. Cutting at the first dot of the whole path would give
    // the wrong name, so the directory must be removed before the cut.
    QTest::newRow("directory dots") << QStringLiteral("/opt/a.b/Game") << QStringLiteral("Game");
}

void StartupTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(path), title);
}

void StartupTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A message that ends in a letter gets a full stop. The rows below show that one ending in a
    // full stop, an exclamation mark or a closing parenthesis is left alone, and that an empty one
    // stays empty.
    QTest::newRow("letter") << QStringLiteral("database is locked") << QStringLiteral("database is locked.");
    QTest::newRow("quote") << QStringLiteral("Field 'x' not found") << QStringLiteral("Field 'x' not found.");
    QTest::newRow("full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
    QTest::newRow("bang") << QStringLiteral("Stop!") << QStringLiteral("Stop!");
    QTest::newRow("parenthesis") << QStringLiteral("x (y)") << QStringLiteral("x (y)");
    QTest::newRow("empty") << QString() << QString();
}

void StartupTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The leading :: is needed: inside the class the plain name means this test slot, which hides
    // the free function under test.
    QCOMPARE(::errorBoxText(message), shown);
}

// startupErrors lists the box texts in the order they appear while Program is built. An empty
// newGameError means that New game must succeed even with the file still broken. The texts carry
// the final full stop that the error box adds to the engine's message.
void StartupTest::brokenDatabases_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QStringList>("startupErrors");
    QTest::addColumn<QString>("newGameError");
    const QString cannotOpen = QStringLiteral("unable to open database file.");
    // After the connection's own error, the editor's tbThemes and then tbQuest (which opens
    // tbCat, which needs tbThemes) each show theirs.
    QTest::newRow("absent") << Breakage::Absent << QStringList(3, cannotOpen) << cannotOpen;
    QTest::newRow("directory") << Breakage::Directory << QStringList(3, cannotOpen) << cannotOpen;
    // SQLite takes a file of no bytes as a valid database without tables, so the connection itself
    // succeeds. That leaves two errors, not three, and both name Themes, the first table needed.
    QTest::newRow("empty file") << Breakage::EmptyFile << QStringList(2, QStringLiteral("no such table: Themes."))
                                << QStringLiteral("no such table: categories.");
    QTest::newRow("not a database") << Breakage::NotADatabase << QStringList(3, QStringLiteral("file is not a database."))
                                    << QStringLiteral("file is not a database.");
    // A base still in the Access format says how to convert it.
    const QString jet = QStringLiteral("base.mdb is an Access (Jet) database, which this program cannot open: rename "
                                       "it to access-base.mdb and convert it with: zorvenga-base import base.mdb "
                                       "access-base.mdb --create.");
    QTest::newRow("Access (Jet) file") << Breakage::AccessJet << QStringList(3, jet) << jet;
    const QString ace = QStringLiteral("base.mdb is an Access (ACE) database, which this program cannot open: save it "
                                       "from Access as an Access 2002-2003 (.mdb) database named access-base.mdb, then "
                                       "convert it with: zorvenga-base import base.mdb access-base.mdb --create.");
    QTest::newRow("Access (ACE) file") << Breakage::AccessAce << QStringList(3, ace) << ace;
    // Themes is intact here, so tbThemes opens and the one error comes from tbQuest when it opens
    // tbCat. New game reports the same table in small letters, so the two texts must not be
    // merged.
    QTest::newRow("missing table") << Breakage::MissingTable << QStringList{QStringLiteral("no such table: Categories.")}
                                   << QStringLiteral("no such table: categories.");
    QTest::newRow("missing column") << Breakage::MissingColumn << QStringList{QStringLiteral("Field 'cat_name' not found.")}
                                    << QStringLiteral("ADOQuery1: Field 'cat_name' not found.");
    // Neither start-up nor New game needs to write to the base, so a file without write permission
    // gives no error at all.
    QTest::newRow("read-only file") << Breakage::ReadOnly << QStringList{} << QString();
    QTest::newRow("locked") << Breakage::Locked << QStringList(3, QStringLiteral("database is locked."))
                            << QStringLiteral("database is locked.");
    // Themes is a view that never ends: the editor's tables kept its rows until memory ran out
    // and the main window never came. Now tbThemes stops within the rows the file can hold
    // (1,000 and a quarter of its bytes), and so does tbQuest, which opens it through tbCat.
    const QString endless = QStringLiteral("Themes: {rows} rows read from a file of {bytes} bytes, more than it "
                                           "can hold: a view that makes them up.");
    // The two placeholders are filled in by the test once the size of the file is known. New game
    // is expected to work here in spite of the view, hence the empty last column.
    QTest::newRow("endless view") << Breakage::EndlessView << QStringList(2, endless) << QString();
}

void StartupTest::brokenDatabases()
{
    QFETCH(Breakage, breakage);
    QFETCH(QStringList, startupErrors);
    QFETCH(QString, newGameError);

    // Declared first and so destroyed last, after the program and the lock that use the file
    // inside it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    const QByteArray good = goodBase();
    // Lives outside the switch because the lock must last through start-up and the first New game,
    // until the mending step releases it.
    std::unique_ptr<FileLock> locker;
    switch (breakage) {
    case Breakage::Absent:
        break;
    case Breakage::Directory:
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("base.mdb")));
        break;
    case Breakage::EmptyFile:
        // Writing no bytes still creates the file, which is what sets this case apart from Absent.
        writeBytes(path, {});
        break;
    case Breakage::NotADatabase:
        writeBytes(path, fileBytes(QStringLiteral(":/resources/portrait.jpg")));
        break;
    case Breakage::AccessJet:
        // The length 20 is given because the literal holds zero bytes, at which a plain C string
        // would end: 4 bytes, 15 letters and blanks, and 1 zero. With the 2028 zeros the file is
        // 2048 bytes long.
        writeBytes(path, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0'));
        break;
    case Breakage::AccessAce:
        writeBytes(path, QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20) + QByteArray(4076, '\0'));
        break;
    case Breakage::MissingTable:
        writeBytes(path, good);
        // The temporary handle lives to the end of the full statement, so the connection is still
        // open while execute runs and is gone before the program starts.
        execute(SqliteHandle([&] { sqlite3 *db; sqlite3_open(path.toUtf8(), &db); return db; }()).get(),
                "DROP TABLE Categories");
        break;
    case Breakage::MissingColumn:
        writeBytes(path, good);
        // The table itself stays, so opening it gets past the missing table error and fails at the
        // check of its fields.
        execute(SqliteHandle([&] { sqlite3 *db; sqlite3_open(path.toUtf8(), &db); return db; }()).get(),
                "ALTER TABLE Categories DROP COLUMN cat_name");
        break;
    case Breakage::ReadOnly:
        writeBytes(path, good);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        break;
    case Breakage::Locked:
        writeBytes(path, good);
        // The good bytes are written before the lock is taken, so the lock is the one thing wrong
        // with this file.
        locker = std::make_unique<FileLock>(path);
        break;
    case Breakage::EndlessView:
        writeBytes(path, good);
        // The recursive query has no end condition, so it yields 1, 2, 3 and so on for as long as
        // rows are asked for. The view gives the column names the editor looks for, and a rowid
        // too, as a view has none of its own.
        execute(SqliteHandle([&] { sqlite3 *db; sqlite3_open(path.toUtf8(), &db); return db; }()).get(),
                "DROP TABLE Themes; CREATE VIEW Themes AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                "FROM r) SELECT n AS rowid, n AS th_id, '' AS th_name FROM r");
        break;
    }
    // Taken after the damage is done, since this state is the one the program must leave alone.
    // For Absent and Directory it is empty and the size is 0.
    const QByteArray before = fileBytes(path);
    const qint64 bytes = before.size();
    // The expected count is the first row past the limit. A file of 20480 bytes would allow 1000 +
    // 5120 = 6120 rows, so the message would say 6121. Texts without placeholders pass through
    // unchanged.
    for (QString &error : startupErrors)
        error.replace(QStringLiteral("{rows}"), QString::number(1000 + bytes / 4 + 1))
            .replace(QStringLiteral("{bytes}"), QString::number(bytes));

    // The answers must be queued before Program is built, because the boxes open inside its
    // constructor and would otherwise find nobody to close them.
    ModalAnswerer answers;
    for (int i = 0; i < startupErrors.size(); ++i)
        answers.expectBox();
    Program program(dir.filePath(QStringLiteral("base.mdb")));
    TForm1 &form = program.form1();
    QCOMPARE(answers.texts, startupErrors);
    form.show();
    QVERIFY(!form.findChild<QLabel *>(QStringLiteral("Image1"))->isHidden());

    // Start-up texts are dropped so that the next comparison sees those of New game alone.
    answers.texts.clear();
    if (!newGameError.isEmpty())
        answers.expectBox();
    runHandler([&] { form.N6Click(); });
    QCOMPARE(answers.texts, newGameError.isEmpty() ? QStringList{} : QStringList{newGameError});
    // The caption is expected in each row, also where New game fails, so it must be set whether or
    // not the questions can be read.
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Тема игры: Лармистон"));
    // Two buttons stand for the two questions of the good base; after an error the board must stay
    // empty.
    QCOMPARE(form.board()->ButtonCount, newGameError.isEmpty() ? 2 : 0);

    // Nothing the program did changed the file, and none was made.
    QCOMPARE(fileBytes(path), before);
    // The byte comparison can't show this, as a missing file and a newly made empty one both read
    // as no bytes.
    if (breakage == Breakage::Absent)
        QVERIFY(!QFile::exists(path));

    // Mend the file in place; New game works without a restart.
    switch (breakage) {
    // The directory has to go before a file can take its name; the case then falls through to
    // write the good bytes.
    case Breakage::Directory:
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("base.mdb")));
        [[fallthrough]];
    case Breakage::Absent:
    case Breakage::NotADatabase:
    case Breakage::AccessJet:
    case Breakage::AccessAce:
        writeBytes(path, good);
        break;
    case Breakage::EmptyFile:
    case Breakage::MissingTable:
    case Breakage::MissingColumn:
    case Breakage::EndlessView: {
        // Through SQLite, so that the program's open connection sees the change.
        SqliteHandle db([&] { sqlite3 *raw; sqlite3_open(path.toUtf8(), &raw); return raw; }());
        // A view has to be removed with DROP VIEW. Left in place, it would also turn the CREATE
        // TABLE IF NOT EXISTS for Themes into a step that does nothing.
        if (breakage == Breakage::EndlessView)
            execute(db.get(), "DROP VIEW Themes");
        // The table may be absent, lack cat_name or be whole, depending on the case. Making it
        // anew in each of them gives the inserted category id 1, which the questions refer to.
        execute(db.get(), "DROP TABLE IF EXISTS Categories");
        execute(db.get(), "CREATE TABLE IF NOT EXISTS Themes (th_id INTEGER, th_name VARCHAR(50))");
        execute(db.get(), "CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "cat_name NVARCHAR(50), theme_id INTEGER)");
        execute(db.get(), "INSERT INTO Categories (cat_name, theme_id) VALUES ('А', 1)");
        execute(db.get(), "CREATE TABLE IF NOT EXISTS Questions (q_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "q_text LONGTEXT, category_id INTEGER, q_img BLOB, q_cost INTEGER, "
                          "q_answer NVARCHAR(255), q_en INTEGER DEFAULT 1)");
        // Except for the empty file, the base still holds the two questions of goodBase(). Without
        // this there would be four and the button count would be wrong.
        execute(db.get(), "DELETE FROM Questions");
        execute(db.get(), "INSERT INTO Questions (category_id, q_cost) VALUES (1, 100), (1, 200)");
        break;
    }
    // Nothing to mend: New game already worked, and is simply run a second time.
    case Breakage::ReadOnly:
        break;
    case Breakage::Locked:
        locker->release();
        break;
    }
    // The same Program and form are used as before the mend, and no box is expected this time.
    form.N6Click();
    QCOMPARE(form.board()->ButtonCount, 2);
    QCOMPARE(form.board()->QuestionButtons[1]->text(), QStringLiteral("200"));
}

void StartupTest::mainWindowDesign()
{
    TestDatabase db;
    Program program(db.path());
    TForm1 &form = program.form1();
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Зорвенга"));
    QCOMPARE(form.size(), QSize(802, 617)); // 810 x 648 with the frame
    QCOMPARE(form.pos(), QPoint(288, 113));

    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(label->pos(), QPoint(171, 8));
    QVERIFY(label->text().isEmpty());
    QCOMPARE(label->font().pixelSize(), 21);
    // The stand-in typeface is installed and used (text widths depend on it).
    QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(label->font().bold());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));

    auto *image = form.findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(image->geometry(), QRect(0, 0, 800, 600));
    QVERIFY(!image->isHidden());
    QCOMPARE(image->pixmap().size(), QSize(800, 600));
    // The caption lies beneath the picture.
    QVERIFY(image->parentWidget()->children().indexOf(image) > image->parentWidget()->children().indexOf(label));

    // The menu bar is flattened into one list: a top entry as its bare text, an item below it
    // indented by two blanks and followed by its object name. An entry without a submenu, such as
    // the question mark, adds one line.
    QStringList menu;
    for (QAction *top : form.menuBar()->actions()) {
        menu << top->text();
        if (top->menu())
            for (QAction *item : top->menu()->actions())
                menu << QStringLiteral("  ") + item->text() + QStringLiteral(" ") + item->objectName();
    }
    QCOMPARE(menu, (QStringList{QStringLiteral("Файл"), QStringLiteral("  Новая игра N6"), QStringLiteral("  Выход N3"),
                                QStringLiteral("Действия"), QStringLiteral("  Редактировать вопросы N4"),
                                QStringLiteral("  Обновить данные N7"), QStringLiteral("?")}));

    const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // The set keeps one entry for each distinct pixel value among the 1024 pixels, so its size is
    // the number of colours in the icon.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() <= 16);
}

void StartupTest::helpMenuDoesNothing()
{
    TestDatabase db;
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QAction *help = form.findChild<QAction *>(QStringLiteral("N5"));
    QVERIFY(help);
    // The entry has no submenu, so triggering it is all that a user's click could do.
    QVERIFY(!help->menu());
    help->trigger();
    QVERIFY(noModalLeft());
    QVERIFY(form.isVisible());
}

void StartupTest::closingEndsTheProgram()
{
    TestDatabase db;
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    // Exit closes the window without asking; the event loop then ends with code 0.
    QTimer::singleShot(0, &form, [&] { form.findChild<QAction *>(QStringLiteral("N3"))->trigger(); });
    // The zero timer can't fire until this loop runs, so the window closes from inside exec. If
    // closing it did not end the loop, this call would not return.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!form.isVisible());
    QVERIFY(noModalLeft());
}

void StartupTest::launcherNotice_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("shown");
    const QString base = QStringLiteral("/home/анна/.local/share/zorvenga/base.mdb");
    const QString kept = base + QStringLiteral(".broken-2");
    QTest::newRow("told by the launcher") << base << kept << true;
    QTest::newRow("normal start") << QString() << QString() << false;
    // One variable without the other is not enough for a notice.
    QTest::newRow("half told") << base << QString() << false;
}

void StartupTest::launcherNotice()
{
    QFETCH(QString, base);
    QFETCH(QString, kept);
    QFETCH(bool, shown);
    // An empty value removes the variable, so a row also clears what the row before it or the
    // surrounding environment had set.
    const auto set = [](const char *name, const QString &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    };
    set(LauncherNotice::BaseVariable, base);
    set(LauncherNotice::KeptVariable, kept);

    // The launcher set the user's broken base aside and made a new one; the game names both
    // files once its main window is up, with no error box before.
    TestDatabase db;
    ModalAnswerer answers;
    answers.expectBox();
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    // The one expected answer is still unused, which proves that neither building the program nor
    // showing the window opened a box.
    QCOMPARE(answers.pending(), 1);
    LauncherNotice::showWhenStarted(&form);
    if (shown) {
        // The notice comes through the event loop, not from the call above, so the check is
        // repeated until the box has been answered.
        QTRY_COMPARE(answers.pending(), 0);
        QCOMPARE(answers.texts, QStringList{LauncherNotice::text(base, kept)});
        // The line break matters: kept begins with the whole of base, so a search for base alone
        // would succeed on the other path.
        QVERIFY(answers.texts.at(0).contains(base + u'\n'));
        QVERIFY(answers.texts.at(0).contains(kept + u'\n'));
    } else {
        // Gives a notice that should not come 100 ms to appear; the answer must still be unused
        // afterwards.
        QTest::qWait(100);
        QCOMPARE(answers.pending(), 1);
    }
    QVERIFY(form.isVisible());
    // Nothing the game might start inherits them.
    QVERIFY(qEnvironmentVariableIsEmpty(LauncherNotice::BaseVariable));
    // This holds for the half told row as well: the variables are cleared even when no notice is
    // shown.
    QVERIFY(qEnvironmentVariableIsEmpty(LauncherNotice::KeptVariable));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
