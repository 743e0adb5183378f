// The table layer under the question editor on real database files: refused posts, tables
// and fields that cannot change, other programs' changes and writes the file ignores.

#include "TableFixtures.h"

#include <QTest>

using namespace TableFixtures;

// Tries writes that can't go through: the database refuses them, the table can't be changed,
// another program has altered the row, or SQLite skips the statement without an error. Each test
// builds its own database file, opens the editor's tables on it, attempts a change and compares
// the table's state and values with the file's contents. Qt Test calls a slot ending in _data
// first, then runs the slot it is named after once for each row of data. A failed write must leave
// the table on its row, ready for another try.
class TablePostingTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedPostKeepsTheRow_data();
    void refusedPostKeepsTheRow();
    void notChangeable_data();
    void notChangeable();
    void otherProgramsChanges_data();
    void otherProgramsChanges();
    void readOnlyFields();
    void leadingByteOrderMarkKept();
    void ignoredWritesAreRefused_data();
    void ignoredWritesAreRefused();
};

void TablePostingTest::refusedPostKeepsTheRow_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("message");

    // th_id is NOT NULL but not the primary key, so SQLite doesn't fill it in for a new row.
    // Declared INTEGER PRIMARY KEY it would get a number, and an insert that leaves it out would
    // succeed.
    const QStringList checked{u"DROP TABLE Themes"_s,
                              u"CREATE TABLE Themes (th_id INTEGER NOT NULL, th_name VARCHAR(50) CHECK (th_name <> 'bad'))"_s,
                              ThreeThemes.first()};
    QTest::newRow("check constraint on edit")
        << checked << false << u"bad"_s << QString() << u"CHECK constraint failed: th_name <> 'bad'"_s;
    QTest::newRow("not null on insert")
        << checked << true << u"new"_s << QString() << u"NOT NULL constraint failed: Themes.th_id"_s;
    QTest::newRow("file locked by another program, edit")
        << ThreeThemes << false << u"X"_s << u"lock"_s << u"database is locked"_s;
    QTest::newRow("file locked by another program, insert")
        << ThreeThemes << true << u"X"_s << u"lock"_s << u"database is locked"_s;
    QTest::newRow("file became read-only")
        << ThreeThemes << false << u"X"_s << u"read-only"_s << u"attempt to write a readonly database"_s;
}

void TablePostingTest::refusedPostKeepsTheRow()
{
    QFETCH(QStringList, schema);
    QFETCH(bool, inserting);
    QFETCH(QString, value);
    QFETCH(QString, blocker);
    QFETCH(QString, message);

    TestDatabase db(schema);
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    table.moveTo(1);
    const int name = table.fieldIndex(u"th_name"_s);
    // insert() puts the new row above B, in B's place, so row 1 is current in both kinds of case:
    // the table shows A,bad,C after an edit and A,new,B,C after an insert.
    if (inserting)
        table.insert();
    table.setFieldText(name, value);
    const DataTable::State state = table.state();
    const int rows = table.rowCount();
    const QString shown = shownColumn(table, u"th_name"_s);

    std::unique_ptr<FileLock> lock;
    if (blocker == u"lock")
        lock = std::make_unique<FileLock>(db.path());
    else if (blocker == u"read-only")
        markWriteProtectedFormat(db.path());

    // The post, and the move, insert or refresh that asks for it, are refused alike and
    // leave the table on the same row with the values entered.
    const QList<std::pair<const char *, std::function<void()>>> operations{
        {"post", [&] { table.post(); }},
        {"next", [&] { table.next(); }},
        {"insert", [&] { table.insert(); }},
        {"refresh", [&] { table.refresh(); }},
    };
    // The four run one after another on the same pending row, so each must leave the entered
    // values in place for the next. The label tells which operation failed, which the QCOMPARE on
    // the message can't do.
    for (const auto &[what, operation] : operations) {
        QCOMPARE(errorOf(operation), message);
        QVERIFY2(table.state() == state, what);
        QVERIFY2(table.currentRow() == 1, what);
        QVERIFY2(table.rowCount() == rows, what);
        QVERIFY2(table.fieldValue(name).toString() == value, what);
        QVERIFY2(shownColumn(table, u"th_name"_s) == shown, what);
    }
    if (lock)
        lock->release();
    QCOMPARE(fileThemeNames(db), u"A,B,C"_s);

    // The row can be corrected and posted, or cancelled.
    if (blocker == u"read-only") {
        // The file stays read-only, so no later post could succeed; cancel() must bring B back
        // without a write.
        table.cancel();
        QCOMPARE(shownColumn(table, u"th_name"_s), u"A,B,C"_s);
        return;
    }
    // The NOT NULL case is corrected by giving the missing th_id and keeping the name. The CHECK
    // case needs another name, and the cases with a lock post the same values again now that the
    // lock is gone.
    if (blocker.isEmpty() && inserting) {
        table.setFieldText(table.fieldIndex(u"th_id"_s), u"9"_s);
    } else if (blocker.isEmpty()) {
        value = u"good"_s;
        table.setFieldText(name, value);
    }
    table.post();
    QCOMPARE(table.state(), DataTable::State::Browsing);
    // An inserted row is last in the file although the table shows it above B: new with th_id 9
    // gives A,B,C,new. An edit replaces B in place, so good gives A,good,C.
    QCOMPARE(fileThemeNames(db), inserting ? u"A,B,C,%1"_s.arg(value) : u"A,%1,C"_s.arg(value));
}

void TablePostingTest::notChangeable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("write-protected file") << u"file"_s;
    QTest::newRow("format the engine only reads") << u"format"_s;
}

void TablePostingTest::notChangeable()
{
    QFETCH(QString, how);
    TestDatabase db(ThreeThemes);
    // Marked before the connection opens, so the table can't be changed from the start; the
    // refused-post test marks the file only after opening the table.
    if (how == u"format")
        markWriteProtectedFormat(db.path());
    EditorTables t(db.path());
    if (how == u"file") {
        QVERIFY(chmod(db.path().toUtf8().constData(), 0444) == 0);
        // SQLite creates its journal beside the database, so the folder loses write permission as
        // well as the file.
        QVERIFY(chmod(db.folder().toUtf8().constData(), 0555) == 0);
        {
            FilePermissionsObeyed obeyed;
            // Permission bits don't stop every process: root, for one, can usually still open the
            // file for writing. Trying O_RDWR shows whether the case means anything here; if it
            // succeeds, the test is skipped.
            const int fd = ::open(db.path().toUtf8().constData(), O_RDWR);
            if (fd >= 0) {
                ::close(fd);
                // QSKIP returns from the function, so the folder's permissions are put back first;
                // without write permission on it the files inside couldn't be deleted.
                chmod(db.folder().toUtf8().constData(), 0755);
                QSKIP("this process writes to write-protected files");
            }
            t.connection.open();
        }
        chmod(db.folder().toUtf8().constData(), 0755);
    }
    DataTable &table = t.themes;
    table.open();
    QVERIFY(!table.canModify());
    table.moveTo(1);

    const int name = table.fieldIndex(u"th_name"_s);
    const QList<std::function<void()>> changes{
        [&] { table.edit(); },
        [&] { table.insert(); },
        [&] { table.append(); },
        [&] { table.remove(); },
        [&] { table.setFieldText(name, u"X"_s); },
        [&] { table.setFieldValue(name, u"X"_s); },
    };
    // The refusal comes when a change is asked for, not at post(): the state stays Browsing, and
    // insert() and append() add no row.
    for (const auto &change : changes) {
        QCOMPARE(errorOf(change), ReadOnlyDataset);
        QCOMPARE(table.state(), DataTable::State::Browsing);
        QCOMPARE(shownColumn(table, u"th_name"_s), u"A,B,C"_s);
        QCOMPARE(table.currentRow(), 1);
    }
    // Reading goes on.
    table.next();
    table.refresh();
    QCOMPARE(table.currentRow(), 2);
    QCOMPARE(fileThemeNames(db), u"A,B,C"_s);
}

// In these cases a write goes through when the row still has the name the table read. With B read
// and X entered, a name changed to Y is refused, while B written over B leaves nothing to notice
// and X is stored.
void TablePostingTest::otherProgramsChanges_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("file");

    QTest::newRow("edit, name changed") << u"edit"_s << u"UPDATE Themes SET th_name = 'Y' WHERE th_id = 2"_s
                                        << RowNotLocated << u"A,Y,C"_s;
    QTest::newRow("edit, row deleted") << u"edit"_s << u"DELETE FROM Themes WHERE th_id = 2"_s << RowNotLocated
                                       << u"A,C"_s;
    QTest::newRow("edit, same name written")
        << u"edit"_s << u"UPDATE Themes SET th_name = 'B' WHERE th_id = 2"_s << QString() << u"A,X,C"_s;
    // th_id goes from 2 to 20 and the edit still finds its row, so the row isn't looked up by the
    // th_id that was read.
    QTest::newRow("edit, another column changed")
        << u"edit"_s << u"UPDATE Themes SET th_id = 20 WHERE th_id = 2"_s << QString() << u"A,X,C"_s;
    QTest::newRow("delete, name changed") << u"delete"_s << u"UPDATE Themes SET th_name = 'Y' WHERE th_id = 2"_s
                                          << RowNotLocated << u"A,Y,C"_s;
    QTest::newRow("delete, row deleted")
        << u"delete"_s << u"DELETE FROM Themes WHERE th_id = 2"_s << RowNotLocated << u"A,C"_s;
    QTest::newRow("delete, other row changed")
        << u"delete"_s << u"UPDATE Themes SET th_name = 'Z' WHERE th_id = 3"_s << QString() << u"A,Z"_s;
}

void TablePostingTest::otherProgramsChanges()
{
    QFETCH(QString, operation);
    QFETCH(QString, meanwhile);
    QFETCH(QString, error);
    QFETCH(QString, file);

    TestDatabase db(KeylessThemes + ThreeThemes);
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    table.moveTo(1);
    const int name = table.fieldIndex(u"th_name"_s);
    if (operation == u"edit")
        table.setFieldText(name, u"X"_s);
    // Run after the table has read its rows and, for an edit, after X is entered, so the table
    // still holds B as the old name when it writes.
    db.exec(meanwhile);

    QCOMPARE(errorOf([&] { operation == u"edit" ? table.post() : table.remove(); }), error);
    QCOMPARE(fileThemeNames(db), file);
    if (!error.isEmpty()) {
        // Nothing was overwritten and the table kept what was entered.
        QCOMPARE(table.state(), operation == u"edit" ? DataTable::State::Editing : DataTable::State::Browsing);
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.fieldValue(name).toString(), operation == u"edit" ? u"X"_s : u"B"_s);
    } else if (operation == u"edit") {
        // The row was read back, with the other program's change to the other column.
        QCOMPARE(table.state(), DataTable::State::Browsing);
        // Compared with the file because the number depends on the case: 2 where the same name was
        // written, 20 where th_id changed.
        QCOMPARE(table.fieldValue(table.fieldIndex(u"th_id"_s)).toString(),
                 db.scalar(u"SELECT th_id FROM Themes WHERE th_name = 'X'"_s));
    } else {
        // A delete doesn't read the other rows again: with C renamed to Z the file holds A,Z but
        // the table still shows A,C.
        QCOMPARE(shownColumn(table, u"th_name"_s), u"A,C"_s);
    }
}

void TablePostingTest::readOnlyFields()
{
    TestDatabase db({u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id) VALUES ('q', 1)"_s});
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    // The database gives q_id and l_category is looked up through the category, so neither takes a
    // typed value. The error comes before editing starts, which leaves the table browsing.
    QCOMPARE(errorOf([&] { q.setFieldText(q.fieldIndex(u"q_id"_s), u"5"_s); }), u"Field 'q_id' cannot be modified"_s);
    QCOMPARE(errorOf([&] { q.setFieldValue(q.fieldIndex(u"l_category"_s), u"x"_s); }),
             u"Field 'l_category' cannot be modified"_s);
    QCOMPARE(q.state(), DataTable::State::Browsing);
    QVERIFY(q.field(q.fieldIndex(u"q_id"_s)).isReadOnly());
}

void TablePostingTest::leadingByteOrderMarkKept()
{
    // A text that begins with U+FEFF is shown and posted back with it: read as a byte-order
    // mark it would come back one character short.
    TestDatabase db({u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_cost) "
                     "VALUES (CAST(X'EFBBBF' AS TEXT) || 'вопрос', 1, 100)"_s});
    // Compared as hex digits so that the bytes EF BB BF are checked as stored, whatever a
    // conversion to text would do with them.
    const QString storedHex = db.scalar(u"SELECT hex(q_text) FROM Questions"_s);
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    const int text = q.fieldIndex(u"q_text"_s);
    QCOMPARE(q.value(0, text).toString(), u"\uFEFFвопрос"_s);

    q.setFieldText(q.fieldIndex(u"q_cost"_s), u"200"_s);
    q.post();
    QCOMPARE(db.scalar(u"SELECT q_cost FROM Questions"_s), u"200"_s);
    QCOMPARE(db.scalar(u"SELECT hex(q_text) FROM Questions"_s), storedHex);

    q.setFieldValue(text, q.value(0, text).toString() + u'?');
    q.post();
    // SQLite's hex() gives capitals and toHex() small letters, hence toUpper(). The text is 16
    // bytes long: 3 for the mark, 12 for six Cyrillic letters and 1 for the question mark.
    QCOMPARE(db.scalar(u"SELECT hex(q_text) FROM Questions"_s),
             QString::fromLatin1(u"\uFEFFвопрос?"_s.toUtf8().toHex().toUpper()));
}

// SQLite reports no error when ON CONFLICT IGNORE or RAISE(IGNORE) skips a row, so the table has
// to find out for itself that nothing was written and raise its own message.
void TablePostingTest::ignoredWritesAreRefused_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    const QString ignoredInsert = u"The database ignored the new row; nothing was written"_s;
    const QString ignoredUpdate = u"The database ignored the change to the row; nothing was written"_s;
    const QString ignoredDelete = u"The database ignored the deletion; the row stays"_s;
    const QStringList uniqueNames{u"DROP TABLE Themes"_s,
                                  u"CREATE TABLE Themes (th_id INTEGER PRIMARY KEY, "
                                  "th_name VARCHAR(50) UNIQUE ON CONFLICT IGNORE)"_s};
    const auto ignoring = [](const char *event) {
        return QStringList{u"CREATE TRIGGER Keep BEFORE %1 ON Themes BEGIN SELECT RAISE(IGNORE); END"_s.arg(
            QLatin1StringView(event))};
    };
    QTest::newRow("insert, name unique on conflict ignore") << uniqueNames << u"insert"_s << u"A"_s << ignoredInsert;
    QTest::newRow("insert, trigger ignores") << ignoring("INSERT") << u"insert"_s << u"E"_s << ignoredInsert;
    QTest::newRow("edit, name unique on conflict ignore") << uniqueNames << u"edit"_s << u"A"_s << ignoredUpdate;
    QTest::newRow("edit, trigger ignores") << ignoring("UPDATE") << u"edit"_s << u"E"_s << ignoredUpdate;
    // Nothing is entered for a delete; B is the name the current row must still show afterwards.
    QTest::newRow("delete, trigger ignores") << ignoring("DELETE") << u"delete"_s << u"B"_s << ignoredDelete;
}

void TablePostingTest::ignoredWritesAreRefused()
{
    QFETCH(QStringList, schema);
    QFETCH(QString, operation);
    QFETCH(QString, value);
    QFETCH(QString, message);

    // The themes A, B, C, D: D appended by this connection, so that its last inserted rowid is
    // one a skipped insert would seem to have made.
    QStringList tables;
    // Triggers are held back until D has been posted; an INSERT trigger made at the start would
    // skip A, B, C and D too.
    for (const QString &statement : schema)
        if (!statement.startsWith(u"CREATE TRIGGER"))
            tables << statement;
    TestDatabase db(tables + QStringList{u"INSERT INTO Themes (th_name) VALUES ('A'), ('B'), ('C')"_s});
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    const int name = table.fieldIndex(u"th_name"_s);
    table.append();
    table.setFieldText(name, u"D"_s);
    table.post();
    for (const QString &statement : schema)
        if (statement.startsWith(u"CREATE TRIGGER"))
            db.exec(statement);
    table.moveTo(1);

    if (operation == u"insert")
        table.insert();
    if (operation != u"delete")
        table.setFieldText(name, value);
    const DataTable::State state = table.state();
    const int rows = table.rowCount();
    const QString shown = shownColumn(table, u"th_name"_s);

    // Refused like any post the database refuses: the table stays on the row with the values
    // entered, and the file holds what it held.
    QCOMPARE(errorOf([&] { operation == u"delete" ? table.remove() : table.post(); }), message);
    QCOMPARE(table.state(), state);
    QCOMPARE(table.currentRow(), 1);
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.fieldValue(name).toString(), value);
    QCOMPARE(shownColumn(table, u"th_name"_s), shown);
    QCOMPARE(fileThemeNames(db), u"A,B,C,D"_s);

    // Given up, the table shows the file's rows, and deleting one deletes that row alone.
    table.cancel();
    QCOMPARE(shownColumn(table, u"th_name"_s), u"A,B,C,D"_s);
    // The DELETE trigger would stop the remove() below as well. The unique-name cases have no
    // trigger, hence IF EXISTS.
    db.exec(u"DROP TRIGGER IF EXISTS Keep"_s);
    table.moveTo(1);
    table.remove();
    QCOMPARE(fileThemeNames(db), u"A,C,D"_s);
    QCOMPARE(shownColumn(table, u"th_name"_s), u"A,C,D"_s);
}

// Needs no display, as it runs on a QCoreApplication. The class is declared in a .cpp file, so its
// moc output is included below.
QTEST_GUILESS_MAIN(TablePostingTest)
#include "tst_tableposting.moc"
