// Every writer of the content tool run with a write, a sync, a truncation or a lock failing at
// every point in turn, as the engine's own tests run its scripts: after each run the base is
// whole and holds, table by table, what it held before or the complete result, never anything
// between; a failed run exits 1 and leaves no journal beside the base unless it says why.

#include "BaseContent.h"
#include "ContentFiles.h"
#include "EditorDriving.h"
#include "FaultVfs.h"
#include "JetBuilder.h"
#include "TestSupport.h"
#include "ToolInProcess.h"
#include "data/EngineError.h"
#include "data/LeftJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>


using namespace ContentFiles;
using namespace Qt::StringLiterals;
using FaultVfs::Fault;

Q_DECLARE_METATYPE(FaultVfs::Fault)

namespace {

using ToolInProcess::Run;

Run runTool(const QStringList &args, const QString &errFile)
{
    return ToolInProcess::run(args, errFile);
}

// A CSV file of n questions of bytes each: more than the engine's page cache holds, so that
// it writes pages out in the middle of the transaction.
QByteArray csvOfLongTexts(int n, int bytes)
{
    QByteArray csv = "theme,category,value,question,answer\n";
    for (int q = 0; q < n; ++q)
        csv += "Длинная,Раздел " + QByteArray::number(q % 6) + ',' + QByteArray::number(q * 10) + ','
            + QByteArray(bytes, char('a' + q % 26)) + ",Ответ\n";
    return csv;
}

QByteArray package()
{
    QString themes;
    for (int t = 1; t <= 3; ++t) {
        QString questions;
        for (int p = 1; p <= 5; ++p)
            questions += textQuestion(QString::number(p * 100), u"Вопрос %1 темы %2"_s.arg(p).arg(t), u"Ответ %1"_s.arg(p));
        themes += u"<theme name=\"Тема %1\"><questions>%2</questions></theme>"_s.arg(t).arg(questions);
    }
    return zipOf({{u"content.xml"_s, packageXml(themes)}});
}

QByteArray accessBase()
{
    QList<QList<QVariant>> questions;
    for (int q = 1; q <= 12; ++q)
        questions += QList<QVariant>{q, u"Вопрос %1"_s.arg(q), (q - 1) / 4 + 1, QVariant(), q * 100, u"Ответ"_s, 1};
    return JetBuilder::build(JetBuilder::gameTables({{1, u"Тема Access"_s}},
                                                    {{1, u"Один"_s, 1}, {2, u"Два"_s, 1}, {3, u"Три"_s, 1}}, questions));
}

QByteArray archiveFile(const QString &title)
{
    QString text = u"Чемпионат:\n%1\n\nВид:\nЯ\n\nТур:\n1\n\n"_s.arg(title);
    for (int t = 1; t <= 3; ++t) {
        text += u"Вопрос %1:\nТЕМА %1\n"_s.arg(t);
        for (int i = 1; i <= 5; ++i)
            text += u"   %1. Вопрос %1 темы %2?\n"_s.arg(i).arg(t);
        text += u"\nОтвет:\n"_s;
        for (int i = 1; i <= 5; ++i)
            text += u"   %1. Ответ %1.\n"_s.arg(i);
        text += u"\n"_s;
    }
    return text.toUtf8();
}


} // namespace

class WriteFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyWriterAtEveryPoint_data();
    void everyWriterAtEveryPoint();
    void editorAtEveryPoint_data();
    void editorAtEveryPoint();

private:
    QTemporaryDir m_sources;
};

void WriteFaultsTest::initTestCase()
{
    FaultVfs::install();
    QVERIFY(writeBytes(m_sources.filePath(u"two.csv"_s), csvOfTwoThemes()));
    QVERIFY(writeBytes(m_sources.filePath(u"one.csv"_s), csvOfOneTheme()));
    QVERIFY(writeBytes(m_sources.filePath(u"long.csv"_s), csvOfLongTexts(96, 40 * 1024)));
    QVERIFY(writeBytes(m_sources.filePath(u"keyed.csv"_s),
                       u"theme,category,value,question,answer,enabled,theme key,category key,question key\n"
                       "Лармистон,География,100,Вопрос 0 изменён,Ответ 0,1,1,1,1\n"
                       "Лармистон,География,200,Вопрос 3,Ответ 3,1,1,1,4\n"
                       "Лармистон,География,300,Новый вопрос,Новый ответ,1,1,1,\n"
                       "Лармистон,История,100,Вопрос 1,Ответ 1,1,1,2,2\n"_s.toUtf8()));
    QVERIFY(writeBytes(m_sources.filePath(u"p.siq"_s), package()));
    QVERIFY(writeBytes(m_sources.filePath(u"access.mdb"_s), accessBase()));
    QVERIFY(writeBytes(m_sources.filePath(u"a.txt"_s), archiveFile(u"Кубок А"_s)));
    QVERIFY(writeBytes(m_sources.filePath(u"b.txt"_s), archiveFile(u"Кубок Б"_s)));
}

void WriteFaultsTest::cleanup()
{
    FaultVfs::disarm();
}

void WriteFaultsTest::everyWriterAtEveryPoint_data()
{
    QTest::addColumn<QStringList>("args"); // BASE: the base's path; SRC/: the sources' folder
    QTest::addColumn<bool>("baseThere");    // false: the command makes the base
    QTest::addColumn<int>("stride");        // points between runs: 1, or more for a long write
    QTest::addColumn<Fault>("fault");

    const QList<std::tuple<const char *, QStringList, bool, int>> writers{
        {"new", {u"new"_s, u"BASE"_s}, false, 1},
        {"import csv", {u"import"_s, u"BASE"_s, u"SRC/two.csv"_s}, true, 1},
        {"import --create", {u"import"_s, u"BASE"_s, u"SRC/two.csv"_s, u"--create"_s}, false, 1},
        {"import siq --as-theme 1", {u"import"_s, u"BASE"_s, u"SRC/p.siq"_s, u"--as-theme"_s, u"1"_s}, true, 1},
        {"import jet", {u"import"_s, u"BASE"_s, u"SRC/access.mdb"_s}, true, 1},
        {"import archive", {u"import"_s, u"BASE"_s, u"SRC/a.txt"_s, u"SRC/b.txt"_s}, true, 1},
        {"import several", {u"import"_s, u"BASE"_s, u"SRC/p.siq"_s, u"SRC/one.csv"_s, u"SRC/a.txt"_s}, true, 1},
        // Pages go to the file while the import runs, not only at its commit.
        {"import beyond the page cache", {u"import"_s, u"BASE"_s, u"SRC/long.csv"_s}, true, 97},
        // Into an empty base the import's tables are copied whole into the base.
        {"import beyond the page cache --create", {u"import"_s, u"BASE"_s, u"SRC/long.csv"_s, u"--create"_s}, false, 97},
        {"import jet --create", {u"import"_s, u"BASE"_s, u"SRC/access.mdb"_s, u"--create"_s}, false, 1},
        {"--replace-theme", {u"import"_s, u"BASE"_s, u"SRC/one.csv"_s, u"--replace-theme"_s, u"1"_s}, true, 1},
        // Questions named by key changed in place, one kept, one added, the rest removed.
        {"--replace-theme by keys", {u"import"_s, u"BASE"_s, u"SRC/keyed.csv"_s, u"--replace-theme"_s, u"1"_s}, true, 1},
        {"play", {u"play"_s, u"BASE"_s, u"2"_s}, true, 1},
        {"rename", {u"rename"_s, u"BASE"_s, u"1"_s, u"Весенний кубок"_s}, true, 1},
        {"remove", {u"remove"_s, u"BASE"_s, u"2"_s}, true, 1},
    };
    for (const auto &[name, args, baseThere, stride] : writers)
        for (const Fault fault : {Fault::DiskFull, Fault::IoError, Fault::IoErrorPersistent, Fault::Busy})
            QTest::addRow("%s, %s", name, FaultVfs::name(fault)) << args << baseThere << stride << fault;
}

void WriteFaultsTest::everyWriterAtEveryPoint()
{
    QFETCH(QStringList, args);
    QFETCH(bool, baseThere);
    QFETCH(int, stride);
    QFETCH(Fault, fault);

    const TestDatabase pristine(BaseContent::smallBase());
    QTemporaryDir dir;
    const QString base = dir.filePath(u"base.mdb"_s);
    const QString err = dir.filePath(u"err"_s);
    for (QString &arg : args)
        arg.replace(u"BASE"_s, base).replace(u"SRC"_s, m_sources.path());
    const auto freshBase = [&] {
        QFile::remove(base);
        QFile::remove(LeftJournal::pathOf(base));
        return !baseThere || QFile::copy(pristine.path(), base);
    };

    // What the base holds before, and what the command makes of it when nothing fails.
    QVERIFY(freshBase());
    const QStringList before = BaseContent::of(base);
    const Run clean = runTool(args, err);
    QVERIFY2(clean.exitCode == 0, qPrintable(clean.err));
    const QStringList complete = BaseContent::of(base);
    QCOMPARE(complete.first(), u"integrity: ok"_s);
    QVERIFY(complete != before);

    const QString cause = fault == Fault::DiskFull ? u"the disk is full, or your quota on it is used up"_s
        : fault == Fault::Busy                      ? EngineError::inUseMessage()
                                                    : u"the disk could not be read or written"_s;
    int failed = 0;
    bool placeNamed = false;
    bool journalKept = false; // a journal the tool could not play back, and said so
    for (int n = 1;; n += stride) {
        QVERIFY2(n < 20000, "the command never got through");
        QVERIFY(freshBase());
        FaultVfs::arm(fault, n);
        const Run run = runTool(args, err);
        const bool fired = FaultVfs::fired();
        FaultVfs::disarm();
        const QString where = u"fault at point %1: exit %2, %3"_s.arg(n).arg(run.exitCode).arg(run.err.trimmed());

        const QFileInfo journal(LeftJournal::pathOf(base));
        const bool journalLeft = journal.exists() && journal.size() > 0;
        if (fault == Fault::IoErrorPersistent) {
            QVERIFY2(!journalLeft || run.err.contains(LeftJournal::mustStayMessage(base)), qPrintable(where));
            journalKept = journalKept || journalLeft;
        }
        else // the disk could play it back: the tool did
            QVERIFY2(!journalLeft, qPrintable(where));

        const QStringList after = BaseContent::of(base);
        QVERIFY2(after == QStringList{u"no file"_s} || after.first() == u"integrity: ok"_s,
                 qPrintable(where + u": "_s + after.first()));
        if (run.exitCode == 0) {
            QVERIFY2(after == complete, qPrintable(where));
            if (!fired)
                break;
            continue;
        }
        ++failed;
        QVERIFY2(run.exitCode == 1, qPrintable(where));
        // The base's failure in words, said of the base, never of a source's line.
        QVERIFY2(run.err.startsWith(u"zorvenga-base: %1: "_s.arg(base)), qPrintable(where));
        QVERIFY2(run.err.contains(cause), qPrintable(where));
        QVERIFY2(!run.err.contains(u": line "_s), qPrintable(where));
        QVERIFY2(after == before || after == complete, qPrintable(where + u"\n"_s + after.join(u'\n')));
        placeNamed = placeNamed || run.err.contains(u"(while reading %1/long.csv, line "_s.arg(m_sources.path()));
    }
    QVERIFY(failed > 0);
    // A disk that fails for good in the middle of a commit leaves the journal; the tool says it
    // must stay with the base. (A base the command makes is removed instead.)
    if (fault == Fault::IoErrorPersistent && baseThere)
        QVERIFY(journalKept);
    // Where the base failed in the middle of a source, the source and its line are named beside it.
    if (args.contains(m_sources.filePath(u"long.csv"_s)) && fault != Fault::Busy)
        QVERIFY(placeNamed);
}

void WriteFaultsTest::editorAtEveryPoint_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Fault>("fault");
    for (const char *action : {"post", "insert", "delete"})
        for (const Fault fault : {Fault::DiskFull, Fault::IoError, Fault::IoErrorPersistent, Fault::Busy})
            QTest::addRow("%s, %s", action, FaultVfs::name(fault)) << QString::fromLatin1(action) << fault;
}

void WriteFaultsTest::editorAtEveryPoint()
{
    // The editor's post, insert and delete of a theme, through its grid and navigator: each
    // writes all or nothing, and a failure shows the error box.
    QFETCH(QString, action);
    QFETCH(Fault, fault);
    using namespace EditorDriving;

    // Runs the action on a fresh editor over a fresh base; returns the error box's text, if any.
    QStringList before;
    QStringList after;
    const auto act = [&](std::optional<int> n, QString &shown) {
        Editor e(BaseContent::smallBase());
        e.show();
        before = BaseContent::of(e.db.path());
        DataGrid *grid = e.grid(1);
        DataNavigator *navigator = e.navigator(2);
        ModalAnswerer answers;
        if (action == u"post"_s) {
            clickCell(grid, 0, u"th_name"_s);
            type(u"Новое имя"_s);
        } else if (action == u"insert"_s) {
            navigator->button(Nav::Insert)->click();
            clickCell(grid, e.form.tbThemes()->currentRow(), u"th_name"_s);
            type(u"Новая тема"_s);
        } else {
            answers.expectBox(u"OK"_s); // "Delete record?"
        }
        answers.expectBox(); // the error, if there is one
        if (n)
            FaultVfs::arm(fault, *n);
        navigator->button(action == u"delete"_s ? Nav::Delete : Nav::Post)->click();
        FaultVfs::disarm();
        QTRY_VERIFY(noModalLeft());
        const QStringList texts = answers.texts.mid(action == u"delete"_s ? 1 : 0);
        shown = texts.isEmpty() ? QString() : texts.first();
        after = BaseContent::of(e.db.path());
    };

    QString shown;
    act(std::nullopt, shown);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    const QStringList complete = after;
    QVERIFY(complete != before);
    QCOMPARE(complete.first(), u"integrity: ok"_s);

    int failed = 0;
    for (int n = 1;; ++n) {
        QVERIFY2(n < 1000, "the editor's write never got through");
        act(n, shown);
        if (QTest::currentTestFailed())
            return;
        const bool fired = FaultVfs::fired();
        const QString where = u"fault at point %1: %2"_s.arg(n).arg(shown);
        QVERIFY2(after.first() == u"integrity: ok"_s, qPrintable(where + u": "_s + after.first()));
        if (shown.isEmpty()) {
            QVERIFY2(after == complete, qPrintable(where + u"\n"_s + after.join(u'\n')));
            if (!fired)
                break;
            continue;
        }
        ++failed;
        QVERIFY2(after == before || after == complete, qPrintable(where + u"\n"_s + after.join(u'\n')));
    }
    QVERIFY(failed > 0);
}

QTEST_MAIN(WriteFaultsTest)
#include "tst_writefaults.moc"
