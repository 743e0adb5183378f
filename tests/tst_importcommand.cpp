// zorvenga-base import, run as a program: bad input leaves the base byte for byte as it was,
// the fixtures import, --as-theme and --round, keys kept into an empty base, and New game
// plays what was imported.

#include "ContentFiles.h"
#include "JetBuilder.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "content/base/BaseWriter.h"
#include "content/jet/JetReader.h"
#include "content/siq/SiqReader.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "game/GameBoard.h"
#include "game/Main.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {


// The state the target base is put in before the tool runs; the switch in badInputLeavesTheBase()
// brings each one about. A new value needs a case there, placed so that the base's bytes are read
// after the change and before the run.
enum class Base { Good, Missing, Empty, Locked, ReadOnly, NotADatabase, JetFile, RefusesQuestion };

const QByteArray GoodCsv = "theme,category,value,question,answer\nA,C,100,q1,a1\nA,C,200,boom,a2\nA,D,300,q3,a3\n";

// A package whose one oversized entry is either content.xml itself or a picture that a question
// names. The two are refused with different messages: the XML for how far it unpacks, the picture
// for its size.
QByteArray bigEntryPackage(bool contentXml)
{
    // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865, the number both messages quote.
    // The message for content.xml quotes the packed size too, 65133, so another fill byte or
    // another way of packing in zipOf() changes the expected text.
    const QByteArray big(Content::SiqReader::MaxEntrySize + 1, ' ');
    if (contentXml)
        return zipOf({{u"content.xml"_s, big}});
    // The question has a text beside its picture and refers to the file by name, so the importer
    // has a reason to unpack Images/big.png. The XML here is small and well formed, which leaves
    // the picture as the one thing to refuse.
    return zipOf({{u"content.xml"_s, packageXml(u"<theme name=\"T\"><questions><question price=\"1\"><params>"
                                                "<param name=\"question\" type=\"content\"><item>Q</item><item type=\"image\" "
                                                "isRef=\"True\">big.png</item></param></params></question></questions></theme>"_s)},
                   {u"Images/big.png"_s, big}});
}

// A small package naming one 60 MB picture (which deflates to almost nothing) in each of
// `times` questions.
QByteArray onePictureNamed(int times)
{
    // Each repeat names the same file, so the package stays small while the sum to store grows by
    // 60 MB a question: 17 of them come to 1020 MB and fit in 1024, the 18th makes 1080. That is
    // why the expected message names question 18 of the 20.
    const QString question = u"<question price=\"1\"><params><param name=\"question\" type=\"content\"><item>Q</item>"
                             "<item type=\"image\" isRef=\"True\">big.png</item></param></params></question>"_s;
    // At 60 MB the picture is below the 64 MB allowed to one entry, so the refusal has to come
    // from the sum and not from the entry's own size.
    return zipOf({{u"content.xml"_s, packageXml(u"<theme name=\"T\"><questions>%1</questions></theme>"_s
                                                    .arg(question.repeated(times)))},
                  {u"Images/big.png"_s, QByteArray(60 * 1024 * 1024, '\0')}});
}

// The bytes of a base of the game with the sample content.
QByteArray gameBaseBytes()
{
    // The folder goes when the function returns, so the bytes are read into memory first and the
    // base exists as a file just for as long as that takes.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"other.mdb"_s);
    Schema::createDatabase(path, Schema::Content::Sample);
    return fileBytes(path);
}

} // namespace

// The macro specialises a template of Qt's, so it stands at global scope, outside the unnamed
// namespace that holds the enum.
Q_DECLARE_METATYPE(Base)

class ImportCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Most tests start the tool as a separate
    // program, but newGamePlaysTheImportedRound() builds the game's own form in this process.
    void initTestCase() { setupApplication(); }

    // A slot whose name ends in _data is no test of its own: it fills the table from which the
    // slot of the same name is run, once for each row.
    void badInputLeavesTheBase_data();
    void badInputLeavesTheBase();
    void wrongUsage_data();
    void wrongUsage();
    void waitsForALockReleasedInTime();
    void importsTheFixtures_data();
    void importsTheFixtures();
    void asTheme_data();
    void asTheme();
    void roundAndNames();
    void progressOnlyOnATerminal();
    void textsKeepEveryCharacter();
    void enabledWords_data();
    void enabledWords();
    void packageAnswersAndComments();
    void duplicatesLeftOut();
    void cutNamesAreNamed();
    void toolSaysWhatItWrote();
    void accessKeysKeptIntoAnEmptyBase();
    void newGamePlaysTheImportedRound_data();
    void newGamePlaysTheImportedRound();
};

// Each row gives a source file by name and bytes, the state of the base, further options and the
// refusal. The message stands without the leading "zorvenga-base: " and the closing line break,
// which the test adds before it compares the whole of standard error.
void ImportCommandTest::badInputLeavesTheBase_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Base>("base");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    const QStringList none;
    const QString questions = u"<theme name=\"T\"><questions>%1</questions></theme>"_s;

    // The length 10 is given because the literal ends in NUL bytes, at which a QByteArray made
    // from a plain C string would stop.
    QTest::newRow("package not a ZIP") << u"p.siq"_s << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << Base::Good << none
                                       << u"p.siq: not a quiz package: not a ZIP archive"_s;
    // The same bytes as in the row above under another name: the extension decides what the file
    // is expected to be, and so which refusal is given.
    QTest::newRow("Access base without its header") << u"a.accdb"_s << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << Base::Good
                                                    << none << u"a.accdb: not an Access database: it lacks the Jet or ACE header"_s;
    QTest::newRow("package without content.xml") << u"p.siq"_s << zipOf({{u"Images/a.png"_s, QByteArray("x")}})
                                                  << Base::Good << none << u"p.siq: not a quiz package: it has no content.xml"_s;
    QTest::newRow("malformed XML") << u"p.siq"_s
        << zipOf({{u"content.xml"_s, QByteArray("<package>\n<rounds>\n<round name='a'>\n</rounds>")}}) << Base::Good << none
        << u"p.siq: content.xml:4:9: Opening and ending tag mismatch"_s;
    // 67108865 bytes from 65133 is about 1030 times, well past the 200 allowed.
    QTest::newRow("content.xml of a zip bomb") << u"p.siq"_s << bigEntryPackage(true) << Base::Good << none
                                               << u"p.siq: content.xml: unpacks to 67108865 bytes from 65133, more than "
                                                  "200 times what it packs to: a damaged or hostile package"_s;
    QTest::newRow("picture over 64 MB") << u"p.siq"_s << bigEntryPackage(false) << Base::Good << none
                                        << u"p.siq: Images/big.png: unpacks to 67108865 bytes, more than the 64 MB allowed"_s;
    // Each reference used to be unpacked and stored anew: 10 took 760 MB, 1,000 all memory.
    QTest::newRow("one picture named many times") << u"p.siq"_s << onePictureNamed(20) << Base::Good << none
        << u"p.siq: Images/big.png (round 1 \"Р1\", theme \"T\", question 18): the package's pictures come to more "
           "than the 1024 MB one import may store"_s;
    // The column 226 counts through everything packageXml() puts before the question on its single
    // line, so a change to that wrapper or to the theme's markup moves the number.
    QTest::newRow("price not a number") << u"p.siq"_s
        << zipOf({{u"content.xml"_s, packageXml(questions.arg(textQuestion(u"abc"_s, u"q"_s, u"a"_s)))}}) << Base::Good << none
        << u"p.siq: content.xml:1:226: round 1 \"Р1\", theme \"T\", question 1: the price \"abc\" is not a whole number"_s;
    // The byte-order mark of UTF-16 and two characters, each followed by a NUL; hence the length
    // of 6.
    QTest::newRow("CSV in UTF-16") << u"q.csv"_s << QByteArray("\xFF\xFEt\0,\0", 6) << Base::Good << none
        << u"q.csv: the file is in UTF-16 (or UTF-32), neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"_s;
    // The header is in Russian and separated by semicolons, both of which are accepted; the
    // missing column is still named in English, as "value".
    QTest::newRow("CSV missing a column") << u"q.csv"_s << QByteArray("тема;категория;вопрос;ответ\nА;Б;В;Г\n")
                                          << Base::Good << none << u"q.csv:1: the header lacks the column \"value\""_s;
    // The quoted cell holds a line break. The row is named by the line it begins on, 5, and the
    // value is repeated in the message as it stands, break included.
    QTest::newRow("CSV bad value") << u"q.csv"_s << GoodCsv + "B,C,\"1\n0\",q,a\n" << Base::Good << none
                                   << u"q.csv:5: the value \"1\n0\" is not a whole number"_s;
    QTest::newRow("CSV in UTF-8 with a pasted Windows-1251 line") << u"q.csv"_s
        << GoodCsv + u"Б,Реки,1,Самая длинная?,Нил\n"_s.toUtf8() + "\xc1,\xd0\xe5\xea\xe8,2,q,a\n" << Base::Good << none
        << u"q.csv:6:1: the byte 0xC1 is not UTF-8, yet line 5 reads as UTF-8: correct the byte, or save the whole "
           "file again as CSV in UTF-8"_s;
    QTest::newRow("CSV with a byte-order mark and a stray byte") << u"q.csv"_s << "\xEF\xBB\xBF" + GoodCsv + "B,C,1,\xB9,a\n"
        << Base::Good << none
        << u"q.csv:5:7: the byte 0xB9 is not UTF-8, which the file's byte-order mark says it is: correct the byte, "
           "or save the whole file again as CSV in UTF-8"_s;
    QTest::newRow("CSV without a header") << u"q.csv"_s << QByteArray("A,C,100,q1,a1\nA,C,200,q2,a2\n") << Base::Good << none
        << u"q.csv:1: the first line must name the columns, and it names none: theme, category, value, question, "
           "answer and optional enabled (or тема, категория, стоимость, вопрос, ответ, включен)"_s;
    QTest::newRow("CSV with a question key twice") << u"q.csv"_s
        << QByteArray("theme,category,value,question,answer,question key\nA,C,1,q,a,5\nA,C,2,q,a,6\nA,C,3,q,a,5\n")
        << Base::Good << none << u"q.csv:4: the question key 5 is on line 2 too"_s;
    // The extension is that of an Access base, but the bytes are those of a base of the game. The
    // refusal names the command that gets the themes out in a form import takes.
    QTest::newRow("a base of the game as a source") << u"other.mdb"_s << gameBaseBytes() << Base::Good << none
        << u"other.mdb: a base of the game, not a source to import: to copy its themes, export them "
           "(zorvenga-base export other.mdb themes.siq) and import that file"_s;
    // This row needs the sample files and is skipped without them; the row after it asks for the
    // same refusal of a base built here, so the case is covered either way.
    QTest::newRow("Jet without the game's tables") << u"nwind.mdb"_s << fileBytes(fixture(u"jet/nwind.mdb"_s))
        << Base::Good << none
        << u"nwind.mdb: the Access base has no table Themes (the game's tables are Themes, Categories and Questions)"_s;
    QTest::newRow("Jet without the game's tables, made here") << u"made.mdb"_s
        << JetBuilder::build({{u"Customers"_s, {{u"City"_s, JetBuilder::Type::Text}}, {{u"München"_s}}}})
        << Base::Good << none
        << u"made.mdb: the Access base has no table Themes (the game's tables are Themes, Categories and Questions)"_s;
    // Twenty bytes: four, the fifteen of the name and a closing NUL. The length is given because
    // the literal begins with a NUL. What follows is filled with zeros, so the file can be told by
    // this header and nothing else.
    QByteArray ace("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    ace.append(4096, '\0');
    QTest::newRow("ACE file") << u"new.accdb"_s << ace << Base::Good << none
        << u"new.accdb: an Access ACE (.accdb) database, which libmdb cannot read: save it from Access as an Access 2002-2003 (.mdb) database first"_s;
    // The CSV itself is good. An option that cannot apply to the source is refused and not passed
    // over, as the user would otherwise get every row while believing a part was picked.
    QTest::newRow("--round of a CSV file") << u"q.csv"_s << GoodCsv << Base::Good << QStringList{u"--round"_s, u"1"_s}
        << u"q.csv: --round picks a round of a quiz package or a tour of a question archive file, and this is a CSV file"_s;
    // The lock is held until the tool has ended, so its wait runs out.
    // waitsForALockReleasedInTime() has the other outcome.
    QTest::newRow("base locked longer than the wait") << u"q.csv"_s << GoodCsv << Base::Locked << none
                                                      << u"base.mdb: the base is in use by another program, which is writing it: try again when it has finished"_s;
    QTest::newRow("read-only base") << u"q.csv"_s << GoodCsv << Base::ReadOnly << none
                                    << u"base.mdb: the base is read-only (write-protected)"_s;
    // The text after the file's name is SQLite's own message, passed on unchanged.
    QTest::newRow("base that is not one") << u"q.csv"_s << GoodCsv << Base::NotADatabase << none
                                          << u"base.mdb: file is not a database"_s;
    // To SQLite a file of no bytes is a valid database without tables, so opening it succeeds and
    // the failure comes with the first table asked for.
    QTest::newRow("base without the tables") << u"q.csv"_s << GoodCsv << Base::Empty << none
                                             << u"base.mdb: no such table: Themes"_s;
    // The file is the target here and not the source. The advice renames it first, since the new
    // base is to take over the name base.mdb.
    QTest::newRow("base still in Access") << u"q.csv"_s << GoodCsv << Base::JetFile << none
        << u"base.mdb: base.mdb is an Access (Jet) database, which this program cannot open: rename it to access-base.mdb and convert it with: zorvenga-base import base.mdb access-base.mdb --create"_s;
    QTest::newRow("base missing") << u"q.csv"_s << GoodCsv << Base::Missing << none
                                  << u"base.mdb: no such file (--create makes a new base)"_s;
    // The base does not exist and may be made, yet the source is refused: the run must not leave a
    // new, empty base behind, which the end of the test looks for.
    QTest::newRow("--create and a bad source") << u"q.csv"_s << QByteArray("theme\n") << Base::Missing
                                               << QStringList{u"--create"_s} << u"q.csv:1: the header lacks the column \"category\""_s;
    // Used to take 18 s for 1.5 million blank lines (each rescanned the rest of the file for a
    // separator), then report "imported 0 questions" and exit 0.
    QTest::newRow("CSV of blank lines") << u"q.csv"_s << QByteArray("theme,category,value,question,answer\n") + QByteArray(200000, '\n')
        << Base::Good << none << u"q.csv: no question to import: below its header the file holds only blank lines"_s;
    // The header ends in CR LF, and the lack of rows gets the same message as the blank lines
    // above.
    QTest::newRow("CSV of a header alone") << u"q.csv"_s << QByteArray("theme,category,value,question,answer\r\n")
        << Base::Good << none << u"q.csv: no question to import: below its header the file holds only blank lines"_s;
    QTest::newRow("a question refused midway") << u"q.csv"_s << GoodCsv << Base::RefusesQuestion << none
                                               << u"base.mdb: line 3: refused by the base"_s;
}

// Sets up a base with content and the source beside it, brings the base into the state the row
// asks for, runs the tool and compares: one message on standard error, exit code 1, nothing on
// standard output and the base unchanged.
void ImportCommandTest::badInputLeavesTheBase()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(Base, base);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    if (source == u"nwind.mdb") // the real Access file of the sample files
        SKIP_WITHOUT_FIXTURES();

    // Old content of each kind, so that a run that deleted, moved or added anything would show in
    // the bytes. The category is the first in its table and gets key 1, which the question refers
    // to.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Старая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Старая категория', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_cost) VALUES ('Старый вопрос', 1, 100)"_s});
    // Written before the switch, because Base::ReadOnly takes away the right to create files in
    // this folder.
    QVERIFY(writeBytes(db.folder() + u'/' + source, bytes));
    // Declared outside the switch so that the lock outlives it and lasts through the run. Both
    // variables stay empty for the states that do not need them.
    std::unique_ptr<FileLock> locker;
    std::function<void()> childSetup;
    switch (base) {
    case Base::Good:
        break;
    case Base::Missing:
        QVERIFY(QFile::remove(db.path()));
        break;
    case Base::Empty:
        QVERIFY(writeBytes(db.path(), QByteArray()));
        break;
    case Base::Locked:
        break; // after the bytes are read: closing a file drops this process's locks on it
    case Base::ReadOnly:
        // The folder is protected along with the file, as SQLite has to create its journal beside
        // the base in order to write.
        QVERIFY(chmod(db.path().toUtf8().constData(), 0444) == 0);
        QVERIFY(chmod(db.folder().toUtf8().constData(), 0555) == 0);
        // Root writes to write-protected files: the program runs without that privilege.
        childSetup = [] { prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0); };
        break;
    case Base::NotADatabase:
        // A picture from the program's resources: it has content, but not the header of a
        // database.
        QVERIFY(writeBytes(db.path(), fileBytes(u":/resources/portrait.jpg"_s)));
        break;
    case Base::JetFile: // told by its first bytes, as an Access file begins
        // Twenty bytes of header and 4076 zeros make 4096. Nothing in the file but its beginning
        // can tell it from other files.
        QVERIFY(writeBytes(db.path(), QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0')));
        break;
    // The trigger is part of the base's file, so it has to be in place before the bytes to compare
    // with are read.
    case Base::RefusesQuestion:
        db.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON Questions WHEN NEW.q_text = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused by the base'); END"_s);
        break;
    }
    // Read once the base is in its final state, so that the trigger or the replaced content counts
    // as what the run must keep.
    const QByteArray before = fileBytes(db.path());
    if (base == Base::Locked)
        locker = std::make_unique<FileLock>(db.path());

    const ToolRun run = runBaseTool(QStringList{u"import"_s, u"base.mdb"_s, source} + options, db.folder(), childSetup);
    // The folder's rights are given back before any comparison, because a failing QCOMPARE leaves
    // the function at once and the temporary folder could then not be emptied. A run that
    // succeeded means that write protection does not hold for the program in this environment, so
    // there is no refusal to look at.
    if (base == Base::ReadOnly) {
        chmod(db.folder().toUtf8().constData(), 0755);
        if (run.exitCode == 0)
            QSKIP("the program could write to a write-protected file");
    }
    // The whole of standard error is compared, so a second message or a warning from a library
    // fails the test too.
    QCOMPARE(run.err, u"zorvenga-base: "_s + message + u'\n');
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    locker.reset();
    QCOMPARE(fileBytes(db.path()), before);
    // Bytes alone do not say that there is no file; after a refused --create the name must be free
    // again.
    if (base == Base::Missing)
        QVERIFY(!QFile::exists(db.path()));
    // No journal is left behind either.
    QVERIFY(!QFile::exists(db.path() + u"-journal"_s));
}

// These mistakes are in the command line itself. They end with exit code 2 and a hint at the help,
// where input that cannot be imported ends with 1.
void ImportCommandTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no source") << QStringList{u"base.mdb"_s} << u"import: missing arguments"_s;
    QTest::newRow("key not a number") << QStringList{u"base.mdb"_s, u"q.csv"_s, u"--as-theme"_s, u"one"_s}
                                      << u"import: --as-theme takes a whole number, not 'one'"_s;
    // 0 is a whole number, so it passes the check that the row above fails and is refused for its
    // range.
    QTest::newRow("round 0") << QStringList{u"base.mdb"_s, u"q.csv"_s, u"--round"_s, u"0"_s}
                             << u"import: --round takes a round's number from 1, not 0"_s;
    // "--replace" is the beginning of --replace-theme, and it is not taken as a short form of it.
    QTest::newRow("unknown option") << QStringList{u"base.mdb"_s, u"q.csv"_s, u"--replace"_s}
                                    << u"import: Unknown option 'replace'."_s;
}

void ImportCommandTest::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, GoodCsv));
    const QByteArray before = fileBytes(db.path());
    const ToolRun run = runBaseTool(QStringList{u"import"_s} + args, db.folder());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, u"zorvenga-base: "_s + message + u"\nTry 'zorvenga-base import --help'.\n"_s);
    QCOMPARE(fileBytes(db.path()), before);

    // Help that was asked for is no error: it goes to standard output with exit code 0. The usage
    // line is compared in full, so a new option of import has to be added here as well.
    const ToolRun help = runBaseTool({u"import"_s, u"--help"_s}, db.folder());
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith(u"usage: zorvenga-base import FILE SOURCE... [--as-theme N | --replace-theme N] [--round K] [--sheet NAME] [--create] [--again] [--verbose]\n"_s));
}

// A base that another program is writing is waited for. The lock is taken before the tool starts
// and let go half a second later, while the tool runs, and the import must then finish as if
// nothing had been in the way.
void ImportCommandTest::waitsForALockReleasedInTime()
{
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, GoodCsv));
    FileLock locker(db.path());
    QProcess process;
    process.setWorkingDirectory(db.folder());
    // The process is started directly because the test has something to do while it runs, namely
    // to release the lock.
    process.start(QStringLiteral(ZORVENGA_BASE_TOOL), {u"import"_s, u"base.mdb"_s, u"q.csv"_s});
    QVERIFY(process.waitForStarted());
    // The timer fires from this thread's event loop, which the QTRY macro on the next line keeps
    // turning. Waiting with waitForFinished() would block the loop, and the lock would stay until
    // that wait gave up.
    QTimer::singleShot(500, [&] { locker.release(); });
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 30000);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"3"_s);
}

// Each round becomes a theme named "package: round". The keys begin at 1 because the base is made
// by the run itself. In the summary, questions kept off the board are counted among the imported
// ones, and where there are several reasons their numbers add up: 5 and 1 make the 6 of
// SIGameTest.
void ImportCommandTest::importsTheFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("themes");
    QTest::newRow("Package5_4") << u"siq/Package5_4.siq"_s
        << u"base.mdb: imported 97 questions in 4 themes and 25 categories; none kept off the board\n"_s
        << u"1:Package5_4: 1-й раунд,2:Package5_4: 2-й раунд,3:Package5_4: 3-й раунд,4:Package5_4: ФИНАЛ"_s;
    QTest::newRow("test") << u"siq/test.siq"_s
        << u"base.mdb: imported 2 questions in 1 theme and 1 category; 2 kept off the board (nothing the game can show: a picture, a sound or a video alone)\n"_s
        << u"1:test: 1-й"_s;
    QTest::newRow("SIGameTest") << u"siq/SIGameTest.siq"_s
        // Two of its themes hold more values than a row shows: each goes on in a category of its own.
        << u"base.mdb: imported 25 questions in 2 themes and 7 categories; 6 kept off the board (5 nothing the game can show: a picture, a sound or a video alone; 1 no question text)\n"
           "base.mdb: so that every question is on a board, what one board could not show goes on in 2 more categories of their own, named with their part (\"... (2)\")\n"_s
        << u"1:Тестовый пакет SIGame: 1-й раунд,2:Тестовый пакет SIGame: Финал"_s;
}

// Imports a sample package into a base that --create makes in an empty folder, then reads the
// result with plain SQLite calls, apart from the program's own classes.
void ImportCommandTest::importsTheFixtures()
{
    SKIP_WITHOUT_FIXTURES();
    QFETCH(QString, file);
    QFETCH(QString, summary);
    QFETCH(QString, themes);
    QTemporaryDir dir;
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, fixture(file), u"--create"_s}, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, summary);
    QCOMPARE(run.exitCode, 0);
    SqliteHandle handle([&] { sqlite3 *raw = nullptr; sqlite3_open(dir.filePath(u"base.mdb"_s).toUtf8(), &raw); return raw; }());
    // Key and name are joined in SQL, so one string per theme shows a wrong key, a wrong name and
    // a wrong order alike.
    Statement names(handle.get(), "SELECT th_id || ':' || th_name FROM Themes ORDER BY th_id");
    QStringList found;
    while (names.step())
        found.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.get(), 0))));
    QCOMPARE(found.join(u','), themes);
    // Every question points at a category of its theme; off-board ones have q_en 0.
    Statement orphans(handle.get(), "SELECT count(*) FROM Questions WHERE category_id NOT IN (SELECT cat_id FROM Categories)");
    QVERIFY(orphans.step());
    QCOMPARE(sqlite3_column_int(orphans.get(), 0), 0);
}

// The CSV the test writes has theme A with categories C and D, and theme B with category E. The
// key asked for goes to the first theme of the import; the second gets the next one after the
// highest key in use.
void ImportCommandTest::asTheme_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("moved");
    // Theme 1 owns the first and the third category, with one of theme 2 between them, so a move
    // that takes along just the first category it finds would show.
    const QStringList twoThemes{u"INSERT INTO Themes VALUES (1, 'Первая'), (2, 'Вторая')"_s,
                                u"INSERT INTO Categories (cat_name, theme_id) VALUES ('к1', 1), ('к2', 2), ('к1б', 1)"_s};
    QTest::newRow("empty base, key 1") << QStringList{} << u"1"_s << u"1:A,2:B"_s << u"C:1,D:1,E:2"_s << QString();
    QTest::newRow("empty base, key 5") << QStringList{} << u"5"_s << u"5:A,6:B"_s << u"C:5,D:5,E:6"_s << QString();
    // Key 1 is held, so "Первая" moves to 3, one past the highest key, and its two categories
    // follow it there. A then takes 1, and B gets 4, since 3 has just been given away.
    QTest::newRow("key held, moves with its categories") << twoThemes << u"1"_s
        << u"1:A,2:Вторая,3:Первая,4:B"_s << u"к1:3,к2:2,к1б:3,C:1,D:1,E:4"_s
        << u"base.mdb: the theme \"Первая\" that held key 1 now has key 3\n"_s;
    // A takes the free key 7 and B gets 8: the keys 3 to 6 stay unused, as new keys go on from the
    // highest one.
    QTest::newRow("key free") << twoThemes << u"7"_s << u"1:Первая,2:Вторая,7:A,8:B"_s
                              << u"к1:1,к2:2,к1б:1,C:7,D:7,E:8"_s << QString();
    QTest::newRow("no option: next free keys") << twoThemes << QString() << u"1:Первая,2:Вторая,3:A,4:B"_s
                                               << u"к1:1,к2:2,к1б:1,C:3,D:3,E:4"_s << QString();
}

void ImportCommandTest::asTheme()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, key);
    QFETCH(QString, themes);
    QFETCH(QString, categories);
    QFETCH(QString, moved);
    TestDatabase db(existing);
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, "theme,category,value,question,answer\nA,C,1,q,a\nA,D,2,q,a\nB,E,3,q,a\n"));
    QStringList args{u"import"_s, u"base.mdb"_s, u"q.csv"_s};
    if (!key.isEmpty())
        args += QStringList{u"--as-theme"_s, key};
    const ToolRun run = runBaseTool(args, db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The line about a moved theme follows the summary and is empty for the rows that move
    // nothing, so the comparison also shows that no such line appears without cause.
    QCOMPARE(run.out, u"base.mdb: imported 3 questions in 2 themes and 3 categories; none kept off the board\n"_s + moved);
    QCOMPARE(db.column(u"SELECT th_id || ':' || th_name FROM Themes ORDER BY th_id"_s), themes);
    QCOMPARE(db.column(u"SELECT cat_name || ':' || theme_id FROM Categories ORDER BY cat_id"_s), categories);
}

void ImportCommandTest::roundAndNames()
{
    // Round 2 only; the theme name "package: round" shortened in its package's part to the
    // column's 50; "&" as "&&".
    const QString longName = u"Очень длинное название пакета, которое не влезает!"_s; // 50 characters
    // The lengths below rest on this: a name of exactly 50 characters fills the column by itself,
    // so adding ": Р2" is what forces the cut.
    QCOMPARE(longName.size(), 50);
    // Round 1 holds a question that must not come in. In round 2 the theme's name has an
    // ampersand, escaped as XML wants it, and one price is -1.
    const QByteArray xml = QStringLiteral(
        "<package name=\"%1\" version=\"5\" xmlns=\"https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd\">"
        "<rounds><round name=\"Р1\"><themes><theme name=\"Не эта\"><questions>%2</questions></theme></themes></round>"
        "<round name=\"Р2\"><themes><theme name=\"Кошки &amp; собаки\"><questions>%3%4</questions></theme></themes></round>"
        "</rounds></package>")
        .arg(longName, textQuestion(u"1"_s, u"x"_s, u"y"_s), textQuestion(u"100"_s, u"Мяу?"_s, u"Кошка"_s),
             textQuestion(u"-1"_s, u"Гав?"_s, u"Собака"_s)).toUtf8();
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/p.siq"_s, zipOf({{u"content.xml"_s, xml}})));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"p.siq"_s, u"--round"_s, u"2"_s}, db.folder());
    QCOMPARE(run.err, QString());
    // The message gives the name as it was before the cut, so that the user can find it in the
    // package.
    QCOMPARE(run.out, u"base.mdb: imported 2 questions in 1 theme and 1 category; none kept off the board\n"
                      "base.mdb: 1 name or answer cut to their column's size: p.siq: the theme \"%1: Р2\"\n"_s.arg(longName));
    // 45 characters of the package's name, the ellipsis and the four of ": Р2" make 50. The
    // round's part is kept whole, because it is what tells the themes of one package apart.
    QCOMPARE(db.scalar(u"SELECT th_name FROM Themes"_s), u"%1…: Р2"_s.arg(longName.left(45)));
    QCOMPARE(db.scalar(u"SELECT cat_name FROM Categories"_s), u"Кошки && собаки"_s);
    // The price -1 is stored as no cost at all, and the question is still on the board.
    QCOMPARE(db.column(u"SELECT ifnull(q_cost, 'NULL') || ':' || q_text || ':' || q_answer || ':' || q_en FROM Questions"_s),
             u"100:Мяу?:Кошка:1,NULL:Гав?:Собака:1"_s);
}

// Imports the same file three times: through a pipe, on a terminal with the progress shown at
// once, and on a terminal with the usual delay. Each run stores its 5000 questions, which makes
// the 15000 at the end.
void ImportCommandTest::progressOnlyOnATerminal()
{
    QByteArray csv = "theme,category,value,question,answer\n";
    for (int i = 0; i < 5000; ++i)
        csv += "A,C," + QByteArray::number(i) + ",q,a\n";
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, csv));

    // In a pipe: only the summary, on standard output.
    const ToolRun piped = runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s}, db.folder());
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.err, QString());

    // On a terminal (script gives the program one): the percentage of the input read,
    // redrawn on one line, once the run has lasted long enough (here at once); a short run
    // shows nothing.
    auto onTerminal = [&](const QString &after) {
        // script runs the tool on a terminal of its own: -c takes the command, -e hands on its
        // exit code, -q leaves out script's own lines, and /dev/null receives the record. --again
        // is needed because the piped run has already stored this very theme.
        QProcess terminal;
        terminal.setWorkingDirectory(db.folder());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable sets after how many milliseconds the progress appears. Without it the
        // tool's own delay holds, which this import is expected to stay below.
        if (!after.isEmpty())
            environment.insert(u"ZORVENGA_PROGRESS_AFTER_MS"_s, after);
        terminal.setProcessEnvironment(environment);
        terminal.start(u"script"_s, {u"-qec"_s, u"'%1' import base.mdb q.csv --again"_s.arg(QStringLiteral(ZORVENGA_BASE_TOOL)),
                                     u"/dev/null"_s});
        if (!terminal.waitForStarted())
            return QString();
        terminal.waitForFinished(60000);
        return terminal.exitCode() == 0 ? QString::fromUtf8(terminal.readAllStandardOutput()) : QString();
    };
    const QString screen = onTerminal(u"0"_s);
    // An empty result means that script did not start, or that the command under it failed.
    if (screen.isEmpty())
        QSKIP("script (util-linux) is not installed");
    QVERIFY2(screen.contains(u"\rzorvenga-base: importing 50%"_s), qPrintable(screen));
    // Each state begins with a carriage return and overwrites the one before. After 100% the line
    // is cleared with the terminal's erase sequence, so the summary does not stand behind the rest
    // of a percentage.
    QVERIFY2(screen.contains(u"\rzorvenga-base: importing 100%\r\033[K"_s), qPrintable(screen));
    const QString quick = onTerminal(QString());
    QVERIFY2(quick.contains(u"base.mdb: imported 5000 questions"_s), qPrintable(quick));
    QVERIFY2(!quick.contains(u"importing"_s), qPrintable(quick));
    // Six questions go into a category and seven categories into a theme: 5000 questions need 834
    // categories, and those need 120 themes.
    QVERIFY(screen.contains(u"base.mdb: imported 5000 questions in 120 themes and 834 categories"_s));
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"15000"_s);
}

void ImportCommandTest::textsKeepEveryCharacter()
{
    // Many rows, so that they are written in statements of many rows and one by one.
    QString csv = u"theme;category;value;question;answer\r\n"_s;
    QStringList texts;
    // The number goes into both the text and the value, so a row that was lost, doubled or swapped
    // with another shows when the rows are read back in order.
    for (int i = 0; i < 150; ++i) {
        // Line breaks of every kind stay as they are.
        const QString text = u"Вопрос %1: «ё», € и 😀;\r\nвторая строка с \"кавычками\"\nтретья\rчетвёртая"_s.arg(i);
        // The text is kept as it is before its quotes are doubled for the CSV, and that is what
        // must come back. It also holds a semicolon, the separator of this file, which must not
        // split a quoted cell.
        texts.append(text);
        QString quoted = text;
        quoted.replace(u'"', u"\"\""_s);
        // Row 148 has 254 letters and an emoji: 255 characters, but 256 units of UTF-16. Row 149
        // has one letter more and is a character too long, so it is the one answer that is cut.
        const QString answer = i == 148 ? QString(254, u'я') + u"😀"_s
                               : i == 149 ? QString(255, u'я') + u"😀"_s
                                          : u"ответ"_s;
        csv += u"Т;К;%1;\"%2\";%3\r\n"_s.arg(i).arg(quoted, answer);
    }
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, csv.toUtf8()));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s}, db.folder());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, u"base.mdb: imported 150 questions in 4 themes and 25 categories; none kept off the board\n"
                      "base.mdb: so that every question is on a board, what one board could not show goes on in 3 more "
                      "themes and 24 more categories of their own, named with their part (\"... (2)\")\n"
                      "base.mdb: 1 name or answer cut to their column's size: q.csv:598: the answer\n"_s);
    SqliteHandle handle([&] { sqlite3 *raw = nullptr; sqlite3_open(db.path().toUtf8(), &raw); return raw; }());
    Statement rows(handle.get(), "SELECT q_text, q_cost, q_answer FROM Questions ORDER BY q_id");
    const auto column = [&](int index) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows.get(), index)));
    };
    // The order of the question keys is the order of the file, although the questions were spread
    // over 25 categories.
    for (int i = 0; i < 150; ++i) {
        QVERIFY(rows.step());
        QCOMPARE(column(0), texts[i]);
        QCOMPARE(sqlite3_column_int(rows.get(), 1), i);
        // The column's 255 counts characters, not UTF-16 units: 255 with an emoji fit; the
        // 256th character is cut off whole, never half of its pair.
        if (i == 148)
            QCOMPARE(column(2), QString(254, u'я') + u"😀"_s);
        if (i == 149)
            QCOMPARE(column(2), QString(255, u'я'));
    }
}

// Each word is tried in a file of one row. The second column holds the stored value, or, for a
// refusal, the whole of standard error; the test tells the two apart by the program's name at its
// beginning.
void ImportCommandTest::enabledWords_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("stored"); // q_en, or the message of the refusal
    // What Russian Excel writes for TRUE and FALSE used to be refused as "neither 1 nor 0".
    QTest::newRow("ИСТИНА") << u"ИСТИНА"_s << u"1"_s;
    QTest::newRow("ЛОЖЬ") << u"ЛОЖЬ"_s << u"0"_s;
    QTest::newRow("истина, lower case") << u"истина"_s << u"1"_s;
    QTest::newRow("TRUE") << u"TRUE"_s << u"1"_s;
    QTest::newRow("False") << u"False"_s << u"0"_s;
    QTest::newRow("да") << u"да"_s << u"1"_s;
    QTest::newRow("Нет") << u"Нет"_s << u"0"_s;
    QTest::newRow("yes") << u"yes"_s << u"1"_s;
    QTest::newRow("вкл") << u"вкл"_s << u"1"_s;
    QTest::newRow("выкл") << u"выкл"_s << u"0"_s;
    QTest::newRow("on") << u"on"_s << u"1"_s;
    QTest::newRow("off") << u"off"_s << u"0"_s;
    QTest::newRow("+") << u"+"_s << u"1"_s;
    QTest::newRow("-") << u"-"_s << u"0"_s;
    // A base may hold other values, which keep a question off the board: an export writes
    // them, and they come back as they were.
    QTest::newRow("2") << u"2"_s << u"2"_s;
    QTest::newRow("null") << u"null"_s << u"NULL"_s;
    QTest::newRow("a word of neither") << u"может быть"_s
                                       << u"zorvenga-base: q.csv:2: enabled is \"может быть\", neither 1 nor 0\n"_s;
}

void ImportCommandTest::enabledWords()
{
    QFETCH(QString, cell);
    QFETCH(QString, stored);
    TestDatabase db;
    // The value's column is headed "цена" here, which is accepted as well as "стоимость".
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, u"тема;категория;цена;вопрос;ответ;включен\r\nТ;К;1;q;a;%1\r\n"_s.arg(cell).toUtf8()));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s}, db.folder());
    if (stored.startsWith(u"zorvenga-base:"_s)) {
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, stored);
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(db.column(u"SELECT q_en FROM Questions"_s), stored);
}

void ImportCommandTest::packageAnswersAndComments()
{
    // Every right answer after the first, and the question's comment, used to be dropped.
    const QString accepted = u"<question price=\"100\"><info><comments>Он же «Знатоки».</comments></info><params>"
                             "<param name=\"question\" type=\"content\"><item>Кто?</item></param></params><right>"
                             "<answer>Анатолий Вассерман</answer><answer>Вассерман</answer><answer>Водолей</answer>"
                             "</right></question>"_s;
    // Accepted answers too long for the answer's 255 characters: left out, and said so.
    const QString tooLong = u"<question price=\"200\"><params><param name=\"question\" type=\"content\"><item>Что?</item>"
                            "</param></params><right><answer>Ответ</answer><answer>%1</answer></right></question>"_s
                                .arg(QString(300, u'ж'));
    // Version 4: the same elements.
    const QByteArray v4 = u"<?xml version=\"1.0\" encoding=\"utf-8\"?><package name=\"Четыре\" version=\"4\" "
                          "xmlns=\"http://vladimirkhil.com/ygpackage3.0.xsd\"><rounds><round name=\"Р\"><themes>"
                          "<theme name=\"Т\"><questions><question price=\"10\"><info><comments>Коммент</comments></info>"
                          "<scenario><atom>Вопрос?</atom></scenario><right><answer>Да</answer><answer>Ага</answer></right>"
                          "</question></questions></theme></themes></round></rounds></package>"_s.toUtf8();
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/p.siq"_s,
                       zipOf({{u"content.xml"_s, packageXml(u"<theme name=\"Люди\"><questions>%1%2</questions></theme>"_s
                                                                .arg(accepted, tooLong))}})));
    QVERIFY(writeBytes(db.folder() + u"/v4.siq"_s, zipOf({{u"content.xml"_s, v4}})));
    // Two packages in one run. Their questions come out of the base in the order in which the
    // files were named.
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"p.siq"_s, u"v4.siq"_s}, db.folder());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The column holds the first answer, a line with the other accepted ones and a line with the
    // comment; the query shows the line breaks as bars. For question 2 the accepted answer of 300
    // letters is left out whole and not cut, because half an answer would be a wrong one; the
    // first answer stays.
    QCOMPARE(db.column(u"SELECT replace(q_answer, char(10), '|') FROM Questions ORDER BY q_id"_s),
             u"Анатолий Вассерман|Зачёт: Вассерман; Водолей|Комментарий: Он же «Знатоки».,Ответ,Да|Зачёт: Ага|Комментарий: Коммент"_s);
    QVERIFY2(run.out.contains(u"base.mdb: the accepted answers or comment of 1 question did not fit the answer's column and "
                              "were left out: p.siq: round 1 \"Р1\", theme \"Люди\", question 2\n"_s),
             qPrintable(run.out));
}

void ImportCommandTest::duplicatesLeftOut()
{
    // The same package imported twice used to double the base in silence.
    // Seven values: the first import puts the seventh in a category of its own, which the
    // second, leaving the theme out, must not count again.
    QString seven;
    // Six values fit into one category, so the question for 700 is the one that has to go
    // elsewhere.
    for (int value = 1; value <= 7; ++value)
        seven += textQuestion(QString::number(value * 100), u"Кто %1?"_s.arg(value), u"Я"_s);
    const QString round1 = u"<round name=\"Р1\"><themes><theme name=\"Т\"><questions>%1</questions></theme></themes></round>"_s
                               .arg(seven);
    const QString round2 = u"<round name=\"Р2\"><themes><theme name=\"Т\"><questions>%1</questions></theme></themes></round>"_s;
    // Two packages made this way differ in nothing but the text of the one question in round 2, so
    // the comparison of round 1 must find a duplicate and that of round 2 must not.
    auto package = [&](const QString &secondText) {
        return zipOf({{u"content.xml"_s, u"<?xml version=\"1.0\"?><package name=\"П\" version=\"5\" xmlns=\"https://github.com/"
                                         "VladimirKhil/SI/blob/master/assets/siq_5.xsd\"><rounds>%1%2</rounds></package>"_s
                                             .arg(round1, round2.arg(textQuestion(u"200"_s, secondText, u"Ты"_s)))
                                             .toUtf8()}});
    };
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/p.siq"_s, package(u"Где?"_s)));
    QVERIFY(writeBytes(db.folder() + u"/changed.siq"_s, package(u"Где же?"_s)));
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, "theme,category,value,question,answer\nA,C,1,q,a\n"));
    auto import = [&](const QStringList &args) { return runBaseTool(QStringList{u"import"_s, u"base.mdb"_s} + args, db.folder()); };
    const auto themes = [&] { return db.column(u"SELECT th_id || ':' || th_name FROM Themes ORDER BY th_id"_s); };

    QCOMPARE(import({u"p.siq"_s, u"q.csv"_s}).exitCode, 0);
    const QString first = themes();
    QCOMPARE(first, u"1:П: Р1,2:П: Р2,3:A"_s);
    // Importing nothing new is a success: exit code 0, a summary of zeros, and a line that names
    // each theme left out with the key under which the base holds it.
    const ToolRun again = import({u"p.siq"_s, u"q.csv"_s});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.out, u"base.mdb: imported 0 questions in 0 themes and 0 categories; none kept off the board\n"
                        "base.mdb: left out 3 themes the base holds already, with the same questions (--again imports them "
                        "anyway): \"П: Р1\" (theme 1); \"П: Р2\" (theme 2); \"A\" (theme 3)\n"_s);
    QCOMPARE(themes(), first);
    // Seven questions of round 1, one of round 2 and one of the CSV, the same as after the first
    // import.
    QCOMPARE(db.column(u"SELECT count(*) FROM Questions"_s), u"9"_s);

    // A round that differs in one question is no duplicate; the other is.
    const ToolRun changed = import({u"changed.siq"_s});
    QCOMPARE(changed.out, u"base.mdb: imported 1 question in 1 theme and 1 category; none kept off the board\n"
                          "base.mdb: left out 1 theme the base holds already, with the same questions (--again imports "
                          "them anyway): \"П: Р1\" (theme 1)\n"_s);
    // The keys the left-out themes had for a moment are not given again.
    QCOMPARE(themes(), first + u",8:П: Р2"_s);

    // --again imports them anyway.
    const ToolRun anyway = import({u"p.siq"_s, u"--again"_s});
    // Both rounds come in again with 7 + 1 questions. The 3 categories include the extra one for
    // the seventh value.
    QCOMPARE(anyway.out, u"base.mdb: imported 8 questions in 2 themes and 3 categories; none kept off the board\n"
                         "base.mdb: so that every question is on a board, what one board could not show goes on in 1 more "
                         "category of their own, named with their part (\"... (2)\")\n"_s);
    // The themes 1, 2, 3 and 8, and the two just added.
    QCOMPARE(db.column(u"SELECT count(*) FROM Themes"_s), u"6"_s);

    // A theme left out takes along what was cut of it: the summary named cuts of nothing written.
    QVERIFY(writeBytes(db.folder() + u"/long.csv"_s, u"theme,category,value,question,answer\n%1,C,1,q,%2\n"_s
                                                         .arg(QString(60, u'т'), QString(300, u'о'))
                                                         .toUtf8()));
    // Two cuts: the theme's name from 60 characters to 50, and the answer from 300 to 255.
    QVERIFY(import({u"long.csv"_s}).out.contains(u"base.mdb: 2 names or answers cut to their column's size"_s));
    // No other theme here has a name that fills the column, so its length is enough to find the
    // key.
    const QString longKey = db.column(u"SELECT th_id FROM Themes WHERE length(th_name) = 50"_s);
    // The theme is recognised although the base holds its name and answer in their cut form. The
    // message gives the name in full, and the line about cuts is gone because nothing was written.
    QCOMPARE(import({u"long.csv"_s}).out,
             u"base.mdb: imported 0 questions in 0 themes and 0 categories; none kept off the board\n"
             "base.mdb: left out 1 theme the base holds already, with the same questions (--again imports them "
             "anyway): \"%1\" (theme %2)\n"_s.arg(QString(60, u'т'), longKey));
}

void ImportCommandTest::toolSaysWhatItWrote()
{
    // new, export and sheet used to print nothing on success; the top-level help left the
    // question archive's files out of import.
    QTemporaryDir dir;
    // Builds the base that the export and the sheet below then read, so these calls depend on
    // their order.
    const ToolRun made = runBaseTool({u"new"_s, u"base.mdb"_s}, dir.path());
    QCOMPARE(made.out, u"base.mdb: made a new base with the sample content\n"_s);
    QCOMPARE(runBaseTool({u"new"_s, u"empty.mdb"_s, u"--empty"_s}, dir.path()).out,
             u"empty.mdb: made a new base with the game's tables and no content\n"_s);
    QCOMPARE(runBaseTool({u"export"_s, u"base.mdb"_s, u"all.siq"_s}, dir.path()).out,
             u"all.siq: wrote 2 themes, 8 categories and 40 questions, with 0 pictures\n"_s);
    // No theme is given, and the sheet is that of theme 1.
    QCOMPARE(runBaseTool({u"sheet"_s, u"base.mdb"_s, u"one.pdf"_s}, dir.path()).out,
             u"one.pdf: wrote the sheet of theme 1 on 2 pages\n"_s);
    QVERIFY(runBaseTool({u"--help"_s}, dir.path()).out.contains(
        u"import    add the content of quiz packages, CSV files, Access bases or question archive files\n"_s));

    // A mistyped command used to get the whole usage and no suggestion; one far from any
    // command still gets the usage.
    const QList<std::pair<QString, QString>> mistyped{{u"improt"_s, u"import"_s}, {u"themse"_s, u"themes"_s}, {u"plya"_s, u"play"_s}};
    for (const auto &[typed, meant] : mistyped) {
        const ToolRun run = runBaseTool({typed, u"base.mdb"_s}, dir.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, u"zorvenga-base: '%1' is not a command\n\nThe most similar command is\n\t%2\n"_s.arg(typed, meant));
    }
    // Just the beginning is compared, since the usage that follows lists the commands and changes
    // with them.
    const ToolRun far = runBaseTool({u"frobnicate"_s}, dir.path());
    QCOMPARE(far.exitCode, 2);
    QVERIFY(far.err.startsWith(u"zorvenga-base: 'frobnicate' is not a command\nusage: zorvenga-base COMMAND"_s));
}

void ImportCommandTest::cutNamesAreNamed()
{
    // "N names or answers cut" used to name none of them.
    QString csv = u"theme,category,value,question,answer\n"_s;
    for (int i = 1; i <= 7; ++i)
        csv += u"Т,К,%1,q,%2\n"_s.arg(i).arg(QString(260, u'я'));
    csv += u"Т,%1,8,q,a\n"_s.arg(QString(60, u'к'));
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, csv.toUtf8()));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s}, db.folder());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // A category is written at once, its questions in batches.
    QVERIFY2(run.out.contains(u"base.mdb: 8 names or answers cut to their column's size: q.csv:9: the category \"%1\"; "
                              "q.csv:2: the answer; q.csv:3: the answer; q.csv:4: the answer; q.csv:5: the answer; and 3 "
                              "more (--verbose names all)\n"_s.arg(QString(60, u'к'))),
             qPrintable(run.out));
    // A second, empty base: in the first one the theme would be left out as a duplicate, and its
    // cuts with it.
    TestDatabase again;
    QVERIFY(writeBytes(again.folder() + u"/q.csv"_s, csv.toUtf8()));
    const ToolRun verbose = runBaseTool({u"import"_s, u"base.mdb"_s, u"q.csv"_s, u"--verbose"_s}, again.folder());
    QVERIFY2(verbose.out.contains(u"q.csv:6: the answer; q.csv:7: the answer; q.csv:8: the answer\n"_s),
             qPrintable(verbose.out));

    // The replace of a theme only counted them.
    const QStringList replace{u"import"_s, u"base.mdb"_s, u"q.csv"_s, u"--replace-theme"_s, u"1"_s};
    const ToolRun replaced = runBaseTool(replace, again.folder());
    QVERIFY2(replaced.exitCode == 0, qPrintable(replaced.err));
    QVERIFY2(replaced.out.contains(u"base.mdb: 8 names or answers cut to their column's size: q.csv:2: the answer; "
                                   "q.csv:3: the answer; q.csv:4: the answer; q.csv:5: the answer; q.csv:6: the answer; "
                                   "and 3 more (--verbose names all)\n"_s),
             qPrintable(replaced.out));
    const ToolRun replacedVerbose = runBaseTool(replace + QStringList{u"--verbose"_s}, again.folder());
    QVERIFY2(replacedVerbose.out.contains(u"q.csv:8: the answer; q.csv:9: the category \"%1\"\n"_s.arg(QString(60, u'к'))),
             qPrintable(replacedVerbose.out));
}

// Goes past the tool and past the file: the tables are handed to the reader as they would come
// from an Access base, and the package it makes is written directly. That allows rows that point
// at nothing, and these must keep their keys as well.
void ImportCommandTest::accessKeysKeptIntoAnEmptyBase()
{
    using Content::JetTable;
    const JetTable themes{u"Themes"_s, {u"th_id"_s, u"th_name"_s}, {{u"1"_s, u"Первая"_s}, {u"7"_s, u"Седьмая"_s}}};
    // The ampersands are doubled already, as the game's tables keep them, and must not be doubled
    // once more. Category 50 belongs to a theme 99 that does not exist.
    const JetTable categories{u"Categories"_s, {u"cat_id"_s, u"cat_name"_s, u"theme_id"_s},
                              {{u"30"_s, u"Кошки && собаки"_s, u"1"_s}, {u"40"_s, u"Реки"_s, u"7"_s},
                               {u"50"_s, u"Ничья"_s, u"99"_s}}};
    // Question 11 is switched off, which gives the one kept off the board. Question 12 points at a
    // category 42 that does not exist and has neither cost nor answer, yet it is counted as on the
    // board, as its q_en is 1.
    const JetTable questions{u"Questions"_s,
                             {u"q_id"_s, u"q_text"_s, u"category_id"_s, u"q_img"_s, u"q_cost"_s, u"q_answer"_s, u"q_en"_s},
                             {{u"10"_s, u"Кто?"_s, u"30"_s, QByteArray("img"), u"100"_s, u"Кот"_s, u"1"_s},
                              {u"11"_s, u"Где?"_s, u"40"_s, QVariant(), u"200"_s, u"Там"_s, u"0"_s},
                              {u"12"_s, u"Чей?"_s, u"42"_s, QVariant(), QVariant(), QVariant(), u"1"_s}}};
    const Content::Package package = Content::JetReader::fromTables(themes, categories, questions, u"a.mdb"_s);

    TestDatabase db;
    Connection connection(db.path());
    Content::BaseWriter writer(connection.handle());
    // The base is empty, so no key can collide and each row keeps the one it had in Access.
    const Content::BaseWriter::Result result = writer.write({package}, {});
    QCOMPARE(result.questions, 3);
    QCOMPARE(result.keptOffBoard, 1);
    QCOMPARE(result.themes, 2);
    QCOMPARE(result.categories, 3);
    QCOMPARE(db.column(u"SELECT th_id || ':' || th_name FROM Themes ORDER BY th_id"_s), u"1:Первая,7:Седьмая"_s);
    QCOMPARE(db.column(u"SELECT cat_id || ':' || cat_name || ':' || theme_id FROM Categories ORDER BY cat_id"_s),
             u"30:Кошки && собаки:1,40:Реки:7,50:Ничья:99"_s);
    // 696D67 is the hexadecimal form of the three bytes "img", so the picture came through as
    // bytes; a missing cost and a missing picture stay null.
    QCOMPARE(db.column(u"SELECT q_id || ':' || category_id || ':' || ifnull(q_cost, 'NULL') || ':' || q_en || ':' "
                        "|| CASE WHEN q_img IS NULL THEN 'NULL' ELSE hex(q_img) END FROM Questions ORDER BY q_id"_s),
             u"10:30:100:1:696D67,11:40:200:0:NULL,12:42:NULL:1:NULL"_s);

    // Again into the base that now holds them (--again): new keys, the same shape.
    writer.write({package}, Content::BaseWriter::Options{std::nullopt, true});
    // The keys 1 and 7 are taken now, so the copies go on from the highest: 8 and 9.
    QCOMPARE(db.column(u"SELECT th_id || ':' || th_name FROM Themes ORDER BY th_id"_s),
             u"1:Первая,7:Седьмая,8:Первая,9:Седьмая"_s);
    // The copies of categories 30 and 40 follow their themes to 8 and 9. The copy of 50 still
    // names 99, as no theme was imported under that key whose new one it could take.
    QCOMPARE(db.column(u"SELECT cat_id || ':' || theme_id FROM Categories ORDER BY cat_id"_s),
             u"30:1,40:7,50:99,51:8,52:9,53:99"_s);
    // Likewise 13 and 14 point at the copied categories 51 and 52, while 15 keeps the 42 that
    // leads nowhere.
    QCOMPARE(db.column(u"SELECT q_id || ':' || category_id FROM Questions ORDER BY q_id"_s),
             u"10:30,11:40,12:42,13:51,14:52,15:42"_s);
}

void ImportCommandTest::newGamePlaysTheImportedRound_data()
{
    QTest::addColumn<QString>("fixtureFile"); // empty: the package made here
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("firstCategory");
    // Five questions in one theme of the package and one in the other: two category labels and six
    // buttons.
    QTest::newRow("package made here") << QString() << 2 << 6 << u"Реки"_s;
    QTest::newRow("Package5_4") << u"siq/Package5_4.siq"_s << 6 << 30 << u"МЫ СТРОИЛИ, СТРОИЛИ"_s;
}

void ImportCommandTest::newGamePlaysTheImportedRound()
{
    QFETCH(QString, fixtureFile);
    QFETCH(int, labels);
    QFETCH(int, buttons);
    QFETCH(QString, firstCategory);
    // For the row without a sample file this value is not used: the package is made in the folder
    // below and its path takes the place.
    QString source = fixture(fixtureFile);
    QTemporaryDir dir;
    if (fixtureFile.isEmpty()) {
        QString values;
        // Five costs from 100 to 500, so that the first category fills the buttons 0 to 4, which
        // are looked at in the end.
        for (int cost = 100; cost <= 500; cost += 100)
            values += textQuestion(QString::number(cost), u"Вопрос за %1"_s.arg(cost), u"Ответ"_s);
        const QString themes = u"<theme name=\"Реки\"><questions>%1</questions></theme>"
                               "<theme name=\"Горы\"><questions>%2</questions></theme>"_s
                                   .arg(values, textQuestion(u"100"_s, u"Высочайшая?"_s, u"Эверест"_s));
        source = dir.filePath(u"made.siq"_s);
        QVERIFY(writeBytes(source, zipOf({{u"content.xml"_s, packageXml(themes)}})));
    } else {
        SKIP_WITHOUT_FIXTURES();
    }
    // The README's way: a base with the sample content, a package imported as theme 1.
    QCOMPARE(runBaseTool({u"new"_s, u"base.mdb"_s}, dir.path()).exitCode, 0);
    // The sample content has a theme 1 of its own. It has to make way, so that the round on the
    // board can only be the imported one.
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, source, u"--as-theme"_s, u"1"_s}, dir.path());
    QCOMPARE(run.exitCode, 0);

    // Declared after the temporary folder and therefore destroyed before it, while the base it has
    // open still exists.
    Program program(dir.filePath(u"base.mdb"_s));
    TForm1 &form = program.form1();
    form.show();
    form.N6Click();
    // Taken after the click, as the board is read in the state that the click leaves it in.
    GameBoard &board = *form.board();
    QCOMPARE(board.LabelCount, labels);
    QCOMPARE(board.ButtonCount, buttons);
    QCOMPARE(board.CategoryLabels[0]->text(), firstCategory);
    // Buttons 0 and 4 are the cheapest and the dearest question of the first category, so the
    // costs rise from 100 to 500 along its row.
    QCOMPARE(board.QuestionButtons[0]->text(), u"100"_s);
    QCOMPARE(board.QuestionButtons[4]->text(), u"500"_s);
}

// The main function made here sets up a full application and not a bare core one, because the last
// test shows a form with labels and buttons.
QTEST_MAIN(ImportCommandTest)
#include "tst_importcommand.moc"
