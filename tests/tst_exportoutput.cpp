// The files the content tool writes, as a host meets them: a full disk leaves OUT as it was
// and says why; a long export or sheet shows its progress on a terminal and nothing
// elsewhere; a package is a ZIP archive that other programs read.

#include "ContentFiles.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using ContentFiles::fileBytes;
using ContentFiles::writeBytes;

namespace {

// A theme of 80 questions with a picture: a CSV of some 6 KB, a package of some 3 KB, both
// below the 16 KB that a file buffers before it writes.
QStringList smallTheme()
{
    QStringList statements{u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'Тема')"_s,
                           u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'Категория', 1)"_s};
    for (int i = 1; i <= 80; ++i)
        statements += u"INSERT INTO Questions (q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES "
                      "('Вопрос номер %1 о чём-то', 1, %2, %3, 'Ответ %1', 1)"_s
                          .arg(i).arg(i == 1 ? u"X'89504e470d0a1a0a0000000d49484452'"_s : u"NULL"_s).arg(i * 100);
    return statements;
}

struct ScriptRun
{
    int exitCode = -1;
    QString screen;
};

// Runs the tool under script(1), which gives it a terminal, with the progress shown at once.
ScriptRun onTerminal(const QStringList &args, const QString &folder)
{
    QStringList quoted;
    for (const QString &arg : args)
        quoted += u"'%1'"_s.arg(arg);
    QProcess terminal;
    terminal.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZORVENGA_PROGRESS_AFTER_MS"_s, u"0"_s);
    terminal.setProcessEnvironment(environment);
    terminal.start(u"script"_s, {u"-qec"_s, u"'%1' %2"_s.arg(QStringLiteral(ZORVENGA_BASE_TOOL), quoted.join(u' ')),
                                 u"/dev/null"_s});
    ScriptRun run;
    if (!terminal.waitForStarted() || !terminal.waitForFinished(120000))
        return run;
    run.exitCode = terminal.exitCode();
    run.screen = QString::fromUtf8(terminal.readAllStandardOutput());
    return run;
}

} // namespace

class ExportOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskLeavesOutAsItWas_data();
    void fullDiskLeavesOutAsItWas();
    void progressOnATerminalOnly_data();
    void progressOnATerminalOnly();
    void packageReadByOtherPrograms();
};

void ExportOutputTest::fullDiskLeavesOutAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("tmpfs"); // else a file size limit
    for (const QString &kind : {u"csv"_s, u"siq"_s, u"pdf"_s}) {
        QTest::addRow("%s, full file system", qPrintable(kind)) << kind << true;
        QTest::addRow("%s, file size limit", qPrintable(kind)) << kind << false;
    }
}

void ExportOutputTest::fullDiskLeavesOutAsItWas()
{
    // A 6,782-byte out.csv used to become 0 bytes, exit 0: the last write, of what the file
    // had buffered, failed at closing, and the temporary file was renamed over OUT anyway.
    QFETCH(QString, kind);
    QFETCH(bool, tmpfs);
    TestDatabase db(smallTheme());
    const QString folder = db.folder();
    const QByteArray before = QByteArray("what was here before\n").repeated(300);
    QVERIFY(writeBytes(folder + u"/before"_s, before));

    QString out;
    int exitCode = -1;
    QString err;
    QByteArray after;
    QStringList left;
    // The sheet goes the same way as the exports.
    const QString command = kind == u"pdf" ? u"sheet"_s : u"export"_s;
    if (tmpfs) {
        // A tmpfs of 64 KB of its own, in a mount namespace of its own, filled before the export.
        QVERIFY(QDir(folder).mkdir(u"full"_s));
        out = folder + u"/full/out."_s + kind;
        const QString script = uR"(
            mount -t tmpfs -o size=64k tmpfs "$1/full" 2>/dev/null || exit 77
            cp "$1/before" "$2"
            cat /dev/zero > "$1/full/filler" 2>/dev/null
            "$3" "$4" "$1/base.mdb" "$2" 2> "$1/err"
            echo $? > "$1/exit"
            cp "$2" "$1/after"
            ls -A "$1/full" > "$1/left")"_s;
        QProcess shell;
        shell.start(u"unshare"_s, {u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, folder, out,
                                  QStringLiteral(ZORVENGA_BASE_TOOL), command});
        if (!shell.waitForStarted())
            QSKIP("unshare (util-linux) is not installed: the file size limit shows the same");
        QVERIFY(shell.waitForFinished(120000));
        if (shell.exitCode() != 0)
            QSKIP("no tmpfs can be mounted here (no user namespaces): the file size limit shows the same");
        exitCode = fileBytes(folder + u"/exit"_s).trimmed().toInt();
        err = QString::fromUtf8(fileBytes(folder + u"/err"_s));
        after = fileBytes(folder + u"/after"_s);
        left = QString::fromUtf8(fileBytes(folder + u"/left"_s)).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(left, (QStringList{u"filler"_s, u"out."_s + kind}));
    } else {
        // Past 1 KB every write fails ("File too large"), as on a full disk.
        out = folder + u"/out."_s + kind;
        QVERIFY(writeBytes(out, before));
        const ContentFiles::ToolRun run = ContentFiles::runBaseTool({command, db.path(), out}, folder, [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        exitCode = run.exitCode;
        err = run.err;
        after = fileBytes(out);
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{u"base.mdb"_s, u"before"_s, u"out."_s + kind}));
    }
    QCOMPARE(exitCode, 1);
    QVERIFY2(err.startsWith(u"zorvenga-base: %1: "_s.arg(out)), qPrintable(err));
    QVERIFY2(err.contains(tmpfs ? u"No space left on device"_s : u"File too large"_s), qPrintable(err));
    QCOMPARE(after, before);
}

void ExportOutputTest::progressOnATerminalOnly_data()
{
    QTest::addColumn<QStringList>("args"); // BASE and the folder's OUT replaced
    QTest::addColumn<QString>("shown");
    QTest::newRow("export to CSV") << QStringList{u"export"_s, u"BASE"_s, u"out.csv"_s} << u"exporting"_s;
    QTest::newRow("export to a package") << QStringList{u"export"_s, u"BASE"_s, u"out.siq"_s} << u"exporting"_s;
    QTest::newRow("sheet") << QStringList{u"sheet"_s, u"BASE"_s, u"out.pdf"_s} << u"writing the sheet"_s;
}

void ExportOutputTest::progressOnATerminalOnly()
{
    QFETCH(QStringList, args);
    QFETCH(QString, shown);
    TestDatabase db(smallTheme());
    args.replaceInStrings(u"BASE"_s, db.path());

    const ContentFiles::ToolRun piped = ContentFiles::runBaseTool(args, db.folder());
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.err, QString());

    const ScriptRun run = onTerminal(args, db.folder());
    if (run.exitCode < 0)
        QSKIP("script (util-linux) is not installed");
    QCOMPARE(run.exitCode, 0);
    // The percentage redrawn on one line, cleared at the end, before what was written is said.
    QVERIFY2(run.screen.contains(u"\rzorvenga-base: %1 50%"_s.arg(shown)), qPrintable(run.screen));
    QVERIFY2(run.screen.contains(QRegularExpression(u"%\r\033\\[K[^\r]*: wrote [^\r%]*\r?\n$"_s)), qPrintable(run.screen));
}

void ExportOutputTest::packageReadByOtherPrograms()
{
    TestDatabase db(smallTheme());
    const QString out = db.folder() + u"/out.siq"_s;
    const ContentFiles::ToolRun run = ContentFiles::runBaseTool({u"export"_s, db.path(), out}, db.folder());
    QCOMPARE(run.exitCode, 0);
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-tq"_s, out});
    if (!unzip.waitForStarted())
        QSKIP("unzip is not installed");
    QVERIFY(unzip.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(unzip.readAllStandardError()), QString());
    QCOMPARE(unzip.exitCode(), 0);
    QProcess list;
    list.start(u"unzip"_s, {u"-Z1"_s, out});
    QVERIFY(list.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{u"Images/1.png"_s, u"content.xml"_s, u"[Content_Types].xml"_s}));
}

QTEST_GUILESS_MAIN(ExportOutputTest)
#include "tst_exportoutput.moc"
