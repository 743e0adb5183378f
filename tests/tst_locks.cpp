// Another program holding the base: an import holds the base's lock only for a moment (its
// write is staged on a copy), the game and the tool wait that moment out, and what outlasts
// the wait is said as what it is.

#include "ContentFiles.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "data/Connection.h"
#include "data/EngineError.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "data/StagedWrite.h"
#include "data/ThemeKeys.h"
#include "game/GameBoard.h"
#include "game/Main.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every row of every table of the base (sqlite_sequence too), in key order: what two bases
// hold is the same when this is.
QStringList contentOf(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle db(raw);
    QStringList rows;
    QStringList tables;
    {
        Statement names(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.step())
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.get(), 0)));
    }
    for (const QString &table : tables) {
        Statement all(db.get(), "SELECT * FROM " + quotedIdentifier(table));
        while (all.step()) {
            QString row = table + u':';
            for (int i = 0; i < sqlite3_column_count(all.get()); ++i) {
                const int type = sqlite3_column_type(all.get(), i);
                const QByteArray bytes(reinterpret_cast<const char *>(sqlite3_column_blob(all.get(), i)),
                                       sqlite3_column_bytes(all.get(), i));
                row += u' ' + QString::number(type) + u'=' + QString::fromLatin1(bytes.toHex());
            }
            rows << row;
        }
    }
    rows.sort();
    return rows;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A CSV of count questions, 5 a category and 50 categories a theme, written fast.
void writeLargeCsv(const QString &path, int count)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray text = "theme,category,value,question,answer\n";
    for (int i = 0; i < count; ++i) {
        text += "Тема " + QByteArray::number(i / 250) + ",Категория " + QByteArray::number(i / 5) + ','
            + QByteArray::number((i % 5 + 1) * 100) + ",Вопрос " + QByteArray::number(i)
            + " о том что бывает в игре,Ответ " + QByteArray::number(i) + '\n';
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
}

// The environment of a tool run as a person starts it: the program's own wait for locks.
QProcessEnvironment toolEnvironment(std::optional<int> lockWaitMs = std::nullopt)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"ZORVENGA_LOCK_WAIT_MS"_s);
    if (lockWaitMs)
        environment.insert(u"ZORVENGA_LOCK_WAIT_MS"_s, QString::number(*lockWaitMs));
    return environment;
}

// Writes what an import writes: themes (one with the engine's next key, one with a key below
// those the base holds), a category with two questions (a picture, NULLs), the theme's key
// remembered, and an old question changed and another removed.
void importLikeWork(sqlite3 *db)
{
    execute(db, "BEGIN IMMEDIATE");
    execute(db, "INSERT INTO Themes (th_name) VALUES ('Ключ от движка')");
    execute(db, "INSERT INTO Themes (th_id, th_name) VALUES (7, 'Новая'), (0, 'Ниже всех ключей')");
    execute(db, "INSERT INTO Categories (cat_name, theme_id) VALUES ('Реки', 7)");
    execute(db, "INSERT INTO Questions (q_text, category_id, q_img, q_cost, q_answer, q_en) "
                "VALUES ('Самая длинная?', last_insert_rowid(), x'FFD8FF00', 100, 'Нил', 1), "
                "(NULL, (SELECT max(cat_id) FROM Categories), NULL, NULL, NULL, 0)");
    ThemeKeys::remember(db, 7);
    execute(db, "UPDATE Questions SET q_answer = 'Другой' WHERE q_id = 1");
    execute(db, "DELETE FROM Questions WHERE q_id = 2");
    execute(db, "COMMIT");
}

const QStringList SmallBase{
    u"INSERT INTO Themes VALUES (1, 'Первая')"_s,
    u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Горы', 1)"_s,
    u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer) VALUES ('Высочайшая?', 1, 100, 'Эверест')"_s,
    u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer) VALUES ('Вторая?', 1, 200, 'К2')"_s,
};

// Whether another program could take the base's write lock now, without waiting.
bool anotherCanWrite(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    const bool began = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    return began;
}

// Whether another program could read the base now, without waiting: not while a writer
// holds its lock to write the file.
bool anotherCanRead(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle db(raw);
    return sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

class LocksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setupApplication();
        QVERIFY(m_temp.isValid());
        // The copies go to a folder of the test's own, so that what is left there shows.
        qputenv("TMPDIR", m_temp.path().toUtf8());
    }
    void init() { Connection::setLockWaitMs(2000); }
    void cleanup()
    {
        QVERIFY(noModalLeft());
        QCOMPARE(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void stagedWriteEndsAsADirectOne_data();
    void stagedWriteEndsAsADirectOne();
    void stagedWriteLeavesTheLockFree();
    void failedWorkLeavesTheBaseAsItWas();
    void workLeavingItsTransactionOpenIsRefusedInRussian();
    void writeOfAnotherProgramMeanwhileRunsTheWorkAgain_data();
    void writeOfAnotherProgramMeanwhileRunsTheWorkAgain();
    void lockThatOutlastsTheWaitChangesNothing_data();
    void lockThatOutlastsTheWaitChangesNothing();
    void newGameDuringALargeImportShowsTheBoard();
    void secondToolRunDuringAnImportWaits();

private:
    QTemporaryDir m_temp;
};

void LocksTest::stagedWriteEndsAsADirectOne_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<bool>("staged");
    QTest::newRow("the game's tables") << QStringList() << true;
    // A table that was empty is copied back whole; the others row by row.
    QTest::newRow("empty tables")
        << QStringList{u"DELETE FROM Questions"_s, u"DELETE FROM Categories"_s, u"DELETE FROM Themes"_s} << true;
    QTest::newRow("an empty table beside others") << QStringList{u"DELETE FROM Questions"_s} << true;
    // What the session cannot follow is written on the base itself, as before.
    QTest::newRow("a table without a key")
        << QStringList{u"CREATE TABLE Notes (text TEXT)"_s, u"INSERT INTO Notes VALUES ('x')"_s} << false;
    QTest::newRow("a key that is not the rowid")
        << QStringList{u"CREATE TABLE Notes (name TEXT PRIMARY KEY, text TEXT)"_s} << false;
    QTest::newRow("a trigger")
        << QStringList{u"CREATE TABLE Log (id INTEGER PRIMARY KEY, what TEXT)"_s,
                       u"CREATE TRIGGER logged AFTER INSERT ON Questions BEGIN "
                       "INSERT INTO Log (what) VALUES (new.q_text); END"_s}
        << false;
    QTest::newRow("without rowid")
        << QStringList{u"CREATE TABLE Notes (id INTEGER PRIMARY KEY, text TEXT) WITHOUT ROWID"_s} << false;
}

// What reaches the base is what the work would have written there itself: every table, row
// and value, the engine's numbering and the remembered theme keys too.
void LocksTest::stagedWriteEndsAsADirectOne()
{
    QFETCH(QStringList, schema);
    QFETCH(bool, staged);
    TestDatabase base(SmallBase + schema);
    TestDatabase twin(SmallBase + schema);
    {
        Connection connection(base.path());
        bool onCopy = false;
        StagedWrite::run(connection, [&](sqlite3 *db) {
            onCopy = db != connection.handle();
            importLikeWork(db);
        });
        QCOMPARE(onCopy, staged);
    }
    {
        Connection direct(twin.path());
        importLikeWork(direct.handle());
    }
    const QStringList written = contentOf(base.path());
    QVERIFY(written.contains(u"sqlite_sequence: 3=%1 1=37"_s.arg(QString::fromLatin1(QByteArray("Themes").toHex()))));
    QCOMPARE(written, contentOf(twin.path()));
    QCOMPARE(base.scalar(u"PRAGMA integrity_check"_s), u"ok"_s);
}

// Another program can write the base while the work runs: it used to wait for the whole import.
void LocksTest::stagedWriteLeavesTheLockFree()
{
    TestDatabase base(SmallBase);
    Connection connection(base.path());
    bool freeMeanwhile = false;
    StagedWrite::run(connection, [&](sqlite3 *db) {
        execute(db, "BEGIN IMMEDIATE");
        execute(db, "INSERT INTO Themes VALUES (2, 'Вторая')");
        freeMeanwhile = anotherCanWrite(base.path());
        execute(db, "COMMIT");
    });
    QVERIFY(freeMeanwhile);
    QCOMPARE(base.scalar(u"SELECT th_name FROM Themes WHERE th_id = 2"_s), u"Вторая"_s);
}

void LocksTest::failedWorkLeavesTheBaseAsItWas()
{
    TestDatabase base(SmallBase);
    const QByteArray before = fileBytes(base.path());
    Connection connection(base.path());
    try {
        StagedWrite::run(connection, [&](sqlite3 *db) {
            importLikeWork(db);
            throw Error(u"questions.csv:3: the value \"сто\" is not a whole number"_s);
        });
        QFAIL("the work's failure was not passed on");
    } catch (const Error &e) {
        QCOMPARE(e.message(), u"questions.csv:3: the value \"сто\" is not a whole number"_s);
    }
    connection.close();
    QCOMPARE(fileBytes(base.path()), before);
    // cleanup(): no copy is left in the temporary folder
}

// A work that leaves its transaction open writes nothing, and the refusal is said in the
// host's language like every other one (it stayed English under a Russian locale).
void LocksTest::workLeavingItsTransactionOpenIsRefusedInRussian()
{
    TestDatabase base(SmallBase);
    const QByteArray before = fileBytes(base.path());
    QTranslator russian;
    QVERIFY(russian.load(u"zorvenga_ru"_s, u":/i18n"_s));
    QCoreApplication::installTranslator(&russian);
    const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&russian); });
    {
        Connection connection(base.path());
        try {
            StagedWrite::run(connection, [&](sqlite3 *db) {
                execute(db, "BEGIN IMMEDIATE");
                execute(db, "INSERT INTO Themes VALUES (2, 'Вторая')");
            });
            QFAIL("a write that left its transaction open was taken");
        } catch (const Error &e) {
            QCOMPARE(e.message(), u"запись оставила свою транзакцию открытой"_s);
        }
    }
    QCOMPARE(fileBytes(base.path()), before);
}

void LocksTest::writeOfAnotherProgramMeanwhileRunsTheWorkAgain_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("otherWrite"); // %1: the run
    QTest::newRow("into a table that holds rows")
        << SmallBase << u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Чужая %1', 1)"_s;
    // The theme the other program adds and the copy's new one have the same key.
    QTest::newRow("into an empty table") << QStringList() << u"INSERT INTO Themes (th_name) VALUES ('Чужая %1')"_s;
}

void LocksTest::writeOfAnotherProgramMeanwhileRunsTheWorkAgain()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, otherWrite);
    TestDatabase base(rows);
    TestDatabase twin(rows);
    Connection connection(base.path());
    int runs = 0;
    const auto otherProgramWrites = [&](const TestDatabase &db, int run) { db.exec(otherWrite.arg(run)); };
    // Once: the work runs again on a copy of what the other program wrote, and both stay.
    StagedWrite::run(connection, [&](sqlite3 *db) {
        if (++runs == 1)
            otherProgramWrites(base, runs);
        importLikeWork(db);
    });
    QCOMPARE(runs, 2);
    otherProgramWrites(twin, 1);
    {
        Connection direct(twin.path());
        importLikeWork(direct.handle());
    }
    QCOMPARE(contentOf(base.path()), contentOf(twin.path()));

    // Every time: after the last run nothing of the work is written, and the base says so.
    TestDatabase busy(rows);
    Connection busyConnection(busy.path());
    runs = 0;
    try {
        StagedWrite::run(busyConnection, [&](sqlite3 *db) {
            otherProgramWrites(busy, 10 + ++runs);
            importLikeWork(db);
        });
        QFAIL("a base written during every run took the work");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(u"try again"_s), qPrintable(e.message()));
    }
    QCOMPARE(runs, StagedWrite::MaxRuns);
    QCOMPARE(busy.scalar(u"SELECT count(*) FROM Themes WHERE th_id = 7"_s), u"0"_s);
    // the other program's rows, and the engine's count of them
    TestDatabase busyTwin(rows);
    for (int run = 1; run <= StagedWrite::MaxRuns; ++run)
        otherProgramWrites(busyTwin, 10 + run);
    QCOMPARE(contentOf(busy.path()), contentOf(busyTwin.path()));
}

void LocksTest::lockThatOutlastsTheWaitChangesNothing_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("a base that holds rows") << SmallBase;
    // The copy then goes back whole, page by page.
    QTest::newRow("a base without rows") << QStringList();
}

void LocksTest::lockThatOutlastsTheWaitChangesNothing()
{
    QFETCH(QStringList, rows);
    TestDatabase base(rows);
    const QByteArray before = fileBytes(base.path());
    Connection::setLockWaitMs(300);
    Connection connection(base.path());
    std::optional<FileLock> other;
    try {
        // The lock comes while the work runs and stays: the changes cannot be written.
        StagedWrite::run(connection, [&](sqlite3 *db) {
            importLikeWork(db);
            other.emplace(base.path());
        });
        QFAIL("the changes were written under another program's lock");
    } catch (const Error &e) {
        const auto *engine = dynamic_cast<const EngineError *>(&e);
        QVERIFY2(engine && engine->cause() == EngineError::Cause::InUse, qPrintable(e.message()));
    }
    other.reset();
    connection.close();
    QCOMPARE(fileBytes(base.path()), before);
}

// The board of theme 1 at every New game during a real import of 400,000 questions in another
// process; it used to show "database is locked." and an empty board.
void LocksTest::newGameDuringALargeImportShowsTheBoard()
{
    Connection::setLockWaitMs(Connection::BusyTimeoutMs); // the game's own wait
    TestDatabase db(SmallBase);
    const QString csv = QDir(db.folder()).filePath(u"large.csv"_s);
    writeLargeCsv(csv, 400000);
    Program program(db.path());
    TForm1 &form = program.form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAction *newGame = form.findChild<QAction *>(u"N6"_s);
    QVERIFY(newGame);

    QProcess import;
    import.setProcessEnvironment(toolEnvironment());
    import.start(QStringLiteral(ZORVENGA_BASE_TOOL), {u"import"_s, db.path(), csv});
    QVERIFY(import.waitForStarted());
    ModalAnswerer answers;
    answers.expectBox(); // an error box, should one show, is answered and told below
    // Another reader, beside the game, notes when the base is locked for reading; the New
    // games that began or ended in such a stretch, or spanned one, met the import's lock.
    using Clock = std::chrono::steady_clock;
    std::mutex noted;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> locked, games;
    std::atomic<bool> importing{true};
    std::thread watcher([&] {
        std::optional<Clock::time_point> since;
        while (importing) {
            const bool readable = anotherCanRead(db.path());
            const Clock::time_point now = Clock::now();
            if (!readable && !since)
                since = now;
            if (readable && since) {
                const std::lock_guard<std::mutex> guard(noted);
                locked.emplace_back(*since, now);
                since.reset();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    while (import.state() != QProcess::NotRunning) {
        const Clock::time_point start = Clock::now();
        newGame->trigger();
        games.emplace_back(start, Clock::now());
        QCOMPARE(answers.texts, QStringList());
        QCOMPARE(form.board()->LabelCount, 1);
        QCOMPARE(form.board()->ButtonCount, 2);
        QVERIFY(form.findChild<QLabel *>(u"Image1"_s)->isHidden());
        QTest::qWait(10);
    }
    importing = false;
    watcher.join();
    QCOMPARE(import.exitStatus(), QProcess::NormalExit);
    QVERIFY2(import.exitCode() == 0, import.readAllStandardError().constData());
    const bool met = std::any_of(games.begin(), games.end(), [&](const auto &game) {
        return std::any_of(locked.begin(), locked.end(), [&](const auto &lock) {
            return game.first <= lock.second && lock.first <= game.second;
        });
    });
    QVERIFY2(!locked.empty() && met, "no New game met the import's lock");
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"400002"_s);
}

// A second run of the tool while an import writes the base waits for it and then writes too;
// it used to wait 2 seconds and fail. A lock that outlasts the wait is said as what it is.
void LocksTest::secondToolRunDuringAnImportWaits()
{
    TestDatabase db(SmallBase);
    const QString large = QDir(db.folder()).filePath(u"large.csv"_s);
    writeLargeCsv(large, 400000);
    const QString small = QDir(db.folder()).filePath(u"small.csv"_s);
    {
        QFile file(small);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theme,category,value,question,answer\nВесна,Птицы,100,Кто прилетает первым?,Грач\n");
    }
    QProcess first;
    first.setProcessEnvironment(toolEnvironment());
    first.start(QStringLiteral(ZORVENGA_BASE_TOOL), {u"import"_s, db.path(), large});
    QVERIFY(first.waitForStarted());
    // The second starts while the first writes what it has read into the base.
    while (anotherCanRead(db.path()) && first.state() != QProcess::NotRunning)
        QTest::qWait(5);
    QVERIFY2(first.state() != QProcess::NotRunning, "the first import ended before its lock was seen");
    QProcess second;
    second.setProcessEnvironment(toolEnvironment());
    second.start(QStringLiteral(ZORVENGA_BASE_TOOL), {u"import"_s, db.path(), small});
    QVERIFY(second.waitForFinished(120000));
    QVERIFY(first.waitForFinished(120000));
    for (QProcess *run : {&first, &second}) {
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
    }
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"400003"_s);
    QCOMPARE(db.scalar(u"SELECT q_answer FROM Questions WHERE q_text = 'Кто прилетает первым?'"_s), u"Грач"_s);

    // Held past the wait: nothing written, exit 1, and the message says why.
    const QByteArray before = fileBytes(db.path());
    FileLock other(db.path());
    QProcess refused;
    refused.setProcessEnvironment(toolEnvironment(300));
    refused.start(QStringLiteral(ZORVENGA_BASE_TOOL), {u"import"_s, db.path(), small});
    QVERIFY(refused.waitForFinished(60000));
    QCOMPARE(refused.exitCode(), 1);
    const QString err = QString::fromUtf8(refused.readAllStandardError());
    QVERIFY2(err.startsWith(u"zorvenga-base: %1: %2"_s.arg(db.path(), EngineError::inUseMessage())), qPrintable(err));
    other.release();
    QCOMPARE(fileBytes(db.path()), before);
}

QTEST_MAIN(LocksTest)
#include "tst_locks.moc"
