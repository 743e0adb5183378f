// What zorvenga-base new and import say and make, run as a program: the themes of a package
// with a long name keep their rounds' names, errors in making a base name the file, and
// questions kept off the board are counted as what they are.

#include "ContentFiles.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "data/Sqlite.h"

#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

// Joins the first column of the rows with '|', so a whole result compares as one string. No rows
// give an empty string, and the values themselves must not contain '|'.
QString column(const TestDatabase &db, const QString &sql)
{
    // The lambda turns sqlite3_open's out-parameter into a value the handle can own from the
    // start. The handle is declared before the statement, so the statement is destroyed first,
    // while the connection is still open.
    SqliteHandle handle([&] { sqlite3 *raw = nullptr; sqlite3_open(db.path().toUtf8(), &raw); return raw; }());
    Statement statement(handle.get(), sql.toUtf8());
    QStringList values;
    while (statement.step())
        values.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0))));
    return values.join(u'|');
}

// A version 5 package of the given rounds, one text question each.
QByteArray packageOfRounds(const QString &packageName, const QStringList &rounds)
{
    // Names go into the XML unescaped, so callers must avoid quotes, '<' and '&'.
    QString xml = u"<package name=\"%1\" version=\"5\" xmlns=\"https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd\">"
                  "<rounds>"_s.arg(packageName);
    // Both values go to one arg() call, so a "%2" inside a round's name would not be taken for a
    // placeholder.
    for (const QString &round : rounds)
        xml += u"<round name=\"%1\"><themes><theme name=\"T\"><questions>%2</questions></theme></themes></round>"_s
                   .arg(round, textQuestion(u"100"_s, u"q"_s, u"a"_s));
    return zipOf({{u"content.xml"_s, (xml + u"</rounds></package>"_s).toUtf8()}});
}

} // namespace

class ImportReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void longPackageNamesKeepTheRounds_data();
    void longPackageNamesKeepTheRounds();
    void makingABaseNamesTheFile_data();
    void makingABaseNamesTheFile();
    void offBoardCountedAsWhatItIs_data();
    void offBoardCountedAsWhatItIs();
};

// A stored name is "package: round" in at most 50 characters. When that is too long, the package
// part is shortened and ends in "…", while the round stays whole; cut is how many names the tool
// reports as shortened.
void ImportReportsTest::longPackageNamesKeepTheRounds_data()
{
    QTest::addColumn<QString>("packageName");
    QTest::addColumn<QStringList>("rounds");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<int>("cut");
    const QString fifty = u"Очень длинное название пакета, которое не влезает!"_s;
    QTest::newRow("fits") << u"Пакет"_s << QStringList{u"1-й раунд"_s, u"ФИНАЛ"_s} << u"Пакет: 1-й раунд|Пакет: ФИНАЛ"_s << 0;
    // The round sets how much of the package stays: "1-й раунд" has 9 characters, so 50 - 9 - 2
    // for ": " - 1 for "…" leaves 38, ending at "которое". "ФИНАЛ" leaves 42, whose last character
    // is a blank that is dropped, giving a name of 49.
    QTest::newRow("package of 50 characters")
        << fifty << QStringList{u"1-й раунд"_s, u"2-й раунд"_s, u"ФИНАЛ"_s}
        << u"Очень длинное название пакета, которое…: 1-й раунд|Очень длинное название пакета, которое…: 2-й раунд|"
           "Очень длинное название пакета, которое не…: ФИНАЛ"_s << 3;
    // Room for 42 characters would end on the blank after the 41 letters; the ellipsis must follow
    // the last letter directly.
    QTest::newRow("cut after a blank") << QString(41, u'А') + u" "_s + QString(10, u'Б') << QStringList{u"Раунд"_s}
                                       << QString(41, u'А') + u"…: Раунд"_s << 1;
    // With 49 characters in the round, no room is left for the separator, so the round stands
    // alone. Losing the package still counts as a cut.
    QTest::newRow("round too long for the package")
        << u"Пакет"_s << QStringList{QString(49, u'р')} << QString(49, u'р') << 1;
    // The full name is 20 + 25 + 3 = 48 characters but 68 UTF-16 units, as each emoji takes two.
    // Measuring by QString::size() would cut it needlessly.
    QTest::newRow("characters, not UTF-16 units") << u"😀"_s.repeated(20) + u"x"_s.repeated(25) << QStringList{u"Р"_s}
                                                  << u"😀"_s.repeated(20) + u"x"_s.repeated(25) + u": Р"_s << 0;
}

void ImportReportsTest::longPackageNamesKeepTheRounds()
{
    QFETCH(QString, packageName);
    QFETCH(QStringList, rounds);
    QFETCH(QString, themes);
    QFETCH(int, cut);
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/p.siq"_s, packageOfRounds(packageName, rounds)));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"p.siq"_s}, db.folder());
    // Checked ahead of the exit code so that a failed run shows its message.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(column(db, u"SELECT th_name FROM Themes ORDER BY th_id"_s), themes);
    // toUcs4() counts code points, the unit of the limit, where size() would count an emoji twice.
    for (const QString &name : themes.split(u'|'))
        QVERIFY(name.toUcs4().size() <= 50);
    // Comparing two booleans also demands that the notice is absent when nothing was cut.
    QCOMPARE(run.out.contains(u"cut to their column's size"_s), cut > 0);
    if (cut > 0)
        QVERIFY(run.out.contains(u"base.mdb: %1 %2 cut to their column's size"_s
                                     .arg(cut)
                                     .arg(cut == 1 ? u"name or answer"_s : u"names or answers"_s)));
}

void ImportReportsTest::makingABaseNamesTheFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("smallFiles"); // files may not grow past 4 KB
    QTest::addColumn<QString>("message");
    const QString missingFolder = u"no-such-folder/base.mdb"_s;
    QTest::newRow("new, no such folder") << QStringList{u"new"_s, missingFolder} << false
                                         << missingFolder + u": unable to open database file"_s;
    QTest::newRow("import --create, no such folder")
        << QStringList{u"import"_s, missingFolder, u"q.csv"_s, u"--create"_s} << false
        << missingFolder + u": unable to open database file"_s;
    // Only the file's name is expected here, as the check is a prefix match; the reason after it
    // is left open.
    QTest::newRow("new, no room") << QStringList{u"new"_s, u"new.mdb"_s} << true << u"new.mdb: "_s;
    QTest::newRow("import --create, no room") << QStringList{u"import"_s, u"new.mdb"_s, u"q.csv"_s, u"--create"_s}
                                              << true << u"new.mdb: "_s;
}

void ImportReportsTest::makingABaseNamesTheFile()
{
    QFETCH(QStringList, args);
    QFETCH(bool, smallFiles);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Written before the tool runs, so the limit never touches the input; the rows for "new"
    // simply ignore it.
    QVERIFY(writeBytes(dir.filePath(u"q.csv"_s), "theme,category,value,question,answer\nA,C,1,q,a\n"));
    std::function<void()> limit;
    if (smallFiles) {
        // A full disk, for this process alone: writes past 4 KB fail (and raise no signal).
        limit = [] {
            // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error
            // the tool can report, and both the ignored signal and the limit survive an exec.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &size);
        };
    }
    const ToolRun run = runBaseTool(args, dir.path(), limit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(u"zorvenga-base: "_s + message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // A failed creation must leave no partial file behind. This matters for the "no room" rows,
    // since the others never name new.mdb.
    QVERIFY(!QFile::exists(dir.filePath(u"new.mdb"_s)));
}

void ImportReportsTest::offBoardCountedAsWhatItIs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("summary");
    // The imported count includes questions kept off the board: three rows with two kept off still
    // read "imported 3".
    const QString imported = u"base.mdb: imported %1 questions in 1 theme and 1 category; "_s;
    const QByteArray header = "theme,category,value,question,answer,enabled\n";
    // Blanks alone count as no text, and an empty enabled field leaves a question on, so the third
    // row is not counted.
    QTest::newRow("CSV rows without text") << u"q.csv"_s << header + "A,C,1,,a,\nA,C,2,  ,a,\nA,C,3,q,a,\n"
                                           << imported.arg(3) + u"2 kept off the board (no question text)"_s;
    QTest::newRow("CSV rows turned off") << u"q.csv"_s << header + "A,C,1,q,a,0\nA,C,2,q,a,1\n"
                                         << imported.arg(2) + u"1 kept off the board (turned off in the source)"_s;
    // The second row is both empty and turned off but is counted once, under the missing text: 1 +
    // 2 = 3. Counts per reason appear only when there are several reasons.
    QTest::newRow("CSV, both") << u"q.csv"_s << header + "A,C,1,q,a,0\nA,C,2,,a,0\nA,C,3,q,a,0\n"
        << imported.arg(3) + u"3 kept off the board (1 no question text; 2 turned off in the source)"_s;
    const QString sound = u"<question price=\"1\"><params><param name=\"question\" type=\"content\"><item type=\"audio\" "
                          "isRef=\"True\">a.mp3</item></param></params><right><answer>a</answer></right></question>"_s;
    QTest::newRow("package: a sound alone, an empty question")
        << u"p.siq"_s
        << zipOf({{u"content.xml"_s, packageXml(u"<theme name=\"T\"><questions>%1%2</questions></theme>"_s
                                                    .arg(sound, textQuestion(u"2"_s, QString(), u"b"_s)))}})
        << u"base.mdb: imported 2 questions in 1 theme and 1 category; 2 kept off the board "
           "(1 nothing the game can show: a picture, a sound or a video alone; 1 no question text)"_s;
}

void ImportReportsTest::offBoardCountedAsWhatItIs()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, summary);
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u'/' + source, bytes));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, source}, db.folder());
    QCOMPARE(run.err, QString());
    // The whole output is compared, so any additional line fails the test.
    QCOMPARE(run.out, summary + u'\n');
}

QTEST_GUILESS_MAIN(ImportReportsTest)
#include "tst_importreports.moc"
