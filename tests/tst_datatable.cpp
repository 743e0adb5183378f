// The table layer under the question editor: states, posting, refused posts, other programs'
// changes, field checks, looked-up values, integer text and the refresh command, on real
// database files.

#include "EditorTables.h"
#include "TestSupport.h"
#include "data/Error.h"
#include "dataaware/CellValues.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// addColumn and QFETCH carry the table's values as QVariant, so an enum used as a column type is
// declared as a metatype first.
Q_DECLARE_METATYPE(DataTable::State)
Q_DECLARE_METATYPE(FieldKind)

namespace {

// The expected messages are compared word for word with those of the Error thrown, so a changed
// wording in the table layer shows up here.
const QString RowNotLocated =
    u"Row cannot be located for updating. Some values may have been changed since it was last read"_s;
const QString ClosedDataset = u"Cannot perform this operation on a closed dataset"_s;
const QString ReadOnlyDataset = u"Cannot modify a read-only dataset"_s;

// The keys follow the order of the rows: row r, counted from 0, has th_id r + 1. Many tests move
// to row 1, which is theme 2 with the name B.
const QStringList ThreeThemes{u"INSERT INTO Themes VALUES (1, 'A'), (2, 'B'), (3, 'C')"_s};
// Themes as bases made before the database assigned theme keys hold it: th_id a plain column,
// which may repeat and may change without moving the row.
const QStringList KeylessThemes{u"DROP TABLE Themes"_s, u"CREATE TABLE Themes (th_id INTEGER, th_name VARCHAR(50))"_s};

// The message of the Error that fn throws, or "" when it throws none.
template <typename Fn>
QString errorOf(Fn fn)
{
    // Only Error is caught. Another kind of exception passes through and fails the test, instead
    // of being taken for a refusal.
    try {
        fn();
    } catch (const Error &error) {
        return error.message();
    }
    // No error gives an empty string, so a test can expect success and failure through one column,
    // with an empty message for success.
    return {};
}

// A field's values down the rows as shown, NULL as "_".
QString shownColumn(const DataTable &table, const QString &field)
{
    // The values come through value(), so a looked-up field works here like a stored one. "_" sets
    // NULL apart from an empty text, which would show as nothing between two commas.
    QStringList values;
    const int f = table.fieldIndex(field);
    for (int r = 0; r < table.rowCount(); ++r) {
        const QVariant v = table.value(r, f);
        values << (v.isValid() ? v.toString() : u"_"_s);
    }
    return values.join(u',');
}

QString fileThemeNames(const TestDatabase &db)
{
    // This reads what the database holds, while shownColumn reads what the table holds, so a test
    // can tell a posted change from a pending one. The order is by rowid: a row inserted above B
    // shows as A,N,B,C and is stored as A,B,C,N. coalesce is needed because group_concat leaves
    // out NULL.
    return db.scalar(u"SELECT group_concat(name, ',') FROM "
                     "(SELECT coalesce(th_name, '_') AS name FROM Themes ORDER BY rowid)"_s);
}

// Follows a table's signals the way a grid's model does, to show they are enough for one.
struct SignalMirror
{
    // The rows and the current row are taken over at the start and then follow from the signals
    // alone. The state is not taken here, so a test that starts in another state than Browsing
    // sets it after construction.
    explicit SignalMirror(DataTable &table) : table(table), rows(table.rowCount()), current(table.currentRow())
    {
        QObject::connect(&table, &DataTable::rowInserted, &table, [this](int row) {
            // The count has not been raised yet, so an insertion may name the place just past the
            // last row, as an append does: with 3 rows, places 0 to 3 are right.
            QVERIFY(row >= 0 && row <= rows);
            ++rows;
        });
        QObject::connect(&table, &DataTable::rowRemoved, &table, [this](int row) {
            // A removed row must still be among those counted, so with 3 rows places 0 to 2 are
            // right and 3 is not.
            QVERIFY(row >= 0 && row < rows);
            --rows;
        });
        // After a reload, an opening or a closing, single steps no longer tell the count, so it is
        // read again. It has to be this->table, since the constructor's parameter of the same name
        // hides the member and is not captured.
        const auto reset = [this] { rows = this->table.rowCount(); };
        QObject::connect(&table, &DataTable::rowsReloaded, &table, reset);
        QObject::connect(&table, &DataTable::opened, &table, reset);
        QObject::connect(&table, &DataTable::closed, &table, reset);
        QObject::connect(&table, &DataTable::currentRowChanged, &table, [this](int row) { current = row; });
        QObject::connect(&table, &DataTable::stateChanged, &table,
                         [this](DataTable::State s) { state = s; });
    }
    DataTable &table;
    int rows;
    int current;
    // Browsing is just a starting value: stateTransitions overwrites it with the table's state
    // before the action under test.
    DataTable::State state = DataTable::State::Browsing;
};

// Root passes over file permissions. While this lives the calling thread does not (it drops
// the capability from its effective set), so a write-protected file behaves as for anyone.
class FilePermissionsObeyed
{
public:
    // When the capabilities cannot be read or set, m_dropped stays false and the thread keeps its
    // rights. A test therefore has to try the file itself before it relies on the protection.
    FilePermissionsObeyed()
    {
        if (geteuid() != 0)
            return;
        // Version 3 of the interface uses two data blocks of 32 bits for each set, hence the
        // arrays of two. A pid of 0 means the calling thread.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Only the effective set loses the capability. It stays in the permitted set, which is
        // what lets the destructor take it back.
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FilePermissionsObeyed()
    {
        // The saved sets are put back only if the drop succeeded. For a user other than root
        // nothing was read into m_saved, and nothing is set here.
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// Marks the file as written by a newer engine (format write version 3): SQLite then reads it
// but refuses every write. The change counter is raised so that an open connection reads
// the header again.
void markWriteProtectedFormat(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // An SQLite file starts with a header of 100 bytes. The rest of the file stays untouched, so
    // its tables read as before.
    QByteArray header = file.read(100);
    header[18] = 3;
    // The counter is stored with its highest byte first. The casts to quint8 keep a byte above 127
    // from being taken as negative and spilling ones into the higher bits.
    quint32 counter = (quint8(header[24]) << 24) | (quint8(header[25]) << 16) | (quint8(header[26]) << 8)
        | quint8(header[27]);
    ++counter;
    // The raised counter goes back in the same byte order: after 255, stored as 0 0 0 255, comes
    // 256, stored as 0 0 1 0.
    header[24] = char(counter >> 24);
    header[25] = char(counter >> 16);
    header[26] = char(counter >> 8);
    header[27] = char(counter);
    // Reading moved the position to byte 100, so without going back the header would be written
    // over the data after it.
    file.seek(0);
    file.write(header);
}

// Another program holding the file's exclusive lock.
class OtherProgramLock
{
public:
    explicit OtherProgramLock(const QString &path)
    {
        // The raw handle goes to m_db at once, so that it has an owner before the statement that
        // may fail is run.
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        m_db.reset(raw);
        // EXCLUSIVE takes the lock right away. A plain BEGIN would wait for the first read or
        // write, and the table under test would meet no lock.
        execute(m_db.get(), "BEGIN EXCLUSIVE");
    }
    // Giving up the connection ends its open transaction and the lock with it. Nothing was written
    // inside the transaction, so the file is as it was.
    void release() { m_db.reset(); }

private:
    SqliteHandle m_db;
};

} // namespace

// The tests work on the three tables of EditorTables, which form a chain: categories show the
// theme's name through l_theme, and questions the category's name through l_category. Tests of one
// table on its own use Themes, which has two columns and no looked-up field. TestDatabase makes a
// fresh file for each run, and its exec and scalar act as the other program that changes or reads
// that file.
class DataTableTest : public QObject
{
    Q_OBJECT

private slots:
    void openReadsEveryRowAndField();
    // Qt Test pairs a slot with its rows by the _data suffix and calls the test once for each row.
    void fieldChecks_data();
    void fieldChecks();
    void stateTransitions_data();
    void stateTransitions();
    void insertReadsTheRowBack();
    void emptyTable();
    void refusedPostKeepsTheRow_data();
    void refusedPostKeepsTheRow();
    void notChangeable_data();
    void notChangeable();
    void otherProgramsChanges_data();
    void otherProgramsChanges();
    void refreshRereadsHeldRows();
    void lookedUpValues();
    void lookedUpValuesFollowTheirTable();
    void lookedUpTablePostsFirst();
    void integerText_data();
    void integerText();
    void readOnlyFields();
    void refreshCommand();
    void refreshCommandStopsAtFailure_data();
    void refreshCommandStopsAtFailure();
    void ignoredWritesAreRefused_data();
    void ignoredWritesAreRefused();
    void kindsFollowColumnAffinity_data();
    void kindsFollowColumnAffinity();
    void keysOfAnyStoredValue_data();
    void keysOfAnyStoredValue();
    void themeKeys();
    void themesWithoutKeys();
};

void DataTableTest::openReadsEveryRowAndField()
{
    // The second question has neither picture nor cost, to show how NULL is read, and the first
    // picture holds a zero byte, which must not end the value.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Лармистон'), (2, 'Вторая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Реки', 1), ('Горы', 2)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_img, q_cost) VALUES "
                     "('Самая длинная река?', 1, x'00ff', 100), ('Высочайшая гора?', 2, NULL, NULL)"_s});
    EditorTables t(db.path());
    // The spy is set before the tables are opened, so that a second opening of the categories
    // would be counted.
    QSignalSpy opened(&t.categories, &DataTable::opened);
    t.openAll();

    // Opening the questions opened the categories through the looked-up field.
    QVERIFY(t.categories.isOpen());
    QCOMPARE(opened.count(), 1);

    // Themes: a field per column, kinds and sizes from the declared types.
    QCOMPARE(t.themes.fieldCount(), 2);
    // Fields stand in the order of the table's columns, and the size of a text field is the number
    // in its declared type, 50 for VARCHAR(50).
    QCOMPARE(t.themes.field(0).name, u"th_id"_s);
    QCOMPARE(t.themes.field(0).kind, FieldKind::Integer);
    QCOMPARE(t.themes.field(1).kind, FieldKind::Text);
    QCOMPARE(t.themes.field(1).size, 50);
    QCOMPARE(shownColumn(t.themes, u"th_name"_s), u"Лармистон,Вторая"_s);

    QCOMPARE(t.questions.rowCount(), 2);
    QCOMPARE(t.questions.currentRow(), 0);
    QCOMPARE(t.questions.state(), DataTable::State::Browsing);
    // A field is found whatever the case of the name asked for. The index 1 is that of q_text,
    // after q_id.
    QCOMPARE(t.questions.fieldIndex(u"Q_TEXT"_s), 1);
    QCOMPARE(t.questions.value(0, 0), QVariant::fromValue<qint64>(1));
    QCOMPARE(t.questions.value(0, 1).toString(), u"Самая длинная река?"_s);
    // The length 2 is given because a byte array made from the literal alone would end at the zero
    // byte.
    QCOMPARE(t.questions.value(0, 3).toByteArray(), QByteArray("\x00\xff", 2));
    // NULL is read as an invalid QVariant, for the picture and for the cost, and not as an empty
    // array or 0.
    QVERIFY(!t.questions.value(1, 3).isValid());
    QVERIFY(!t.questions.value(1, 4).isValid());
    QCOMPARE(shownColumn(t.questions, u"l_category"_s), u"Реки,Горы"_s);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"Лармистон,Вторая"_s);
    QVERIFY(t.questions.heldBytes() > 0);
}

// Each schema replaces a table of the standard base. The message is the one that opening the
// questions gives, and categoriesOpen says whether the table they look up in had been opened by
// then.
void DataTableTest::fieldChecks_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("categoriesOpen");

    const QString dropCat = u"DROP TABLE Categories"_s;
    const QString dropQuest = u"DROP TABLE Questions"_s;
    // The fault is in Categories but shows when the questions are opened, as they open the table
    // they look up in first.
    QTest::newRow("missing column")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, theme_id INTEGER)"_s}
        << u"Field 'cat_name' not found"_s << false;
    QTest::newRow("text as integer")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, cat_name INTEGER, "
                                "theme_id INTEGER)"_s}
        << u"Type mismatch for field 'cat_name', expecting: WideString actual: Integer"_s << false;
    // Without PRIMARY KEY the engine does not fill the column in, so an INTEGER column alone is an
    // Integer field and fails where AutoInc is expected.
    QTest::newRow("key that is not set by the database")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER, cat_name NVARCHAR(50), theme_id INTEGER)"_s}
        << u"Type mismatch for field 'cat_id', expecting: AutoInc actual: Integer"_s << false;
    // The check allows VARCHAR in place of NVARCHAR, and 20 in place of 50 characters: a sized
    // text is accepted for a sized text.
    QTest::newRow("plain text of another size")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, cat_name VARCHAR(20), "
                                "theme_id INTEGER)"_s}
        << QString() << true;
    // Table, column and type names may be in another case, and INT serves as well as INTEGER for a
    // column that is not the key.
    QTest::newRow("names in other case")
        << QStringList{dropCat, u"CREATE TABLE CATEGORIES (CAT_ID integer primary key, Cat_Name nvarchar(50), "
                                "THEME_ID int)"_s}
        << QString() << true;
    // Sized and unsized text are different kinds here: VARCHAR(200) is String where Memo is
    // expected. The categories were fine and stay open, as in the other rows that break only
    // Questions.
    QTest::newRow("memo as sized text")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text VARCHAR(200), "
                                  "category_id INTEGER, q_img BLOB, q_cost INTEGER)"_s}
        << u"Type mismatch for field 'q_text', expecting: Memo actual: String"_s << true;
    QTest::newRow("blob as memo")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text LONGTEXT, "
                                  "category_id INTEGER, q_img TEXT, q_cost INTEGER)"_s}
        << u"Type mismatch for field 'q_img', expecting: Blob actual: Memo"_s << true;
    // The word MEMO has none of the parts by which SQLite recognises text, so the column is
    // numeric to the engine and would turn the text '007' into the number 7. The field's kind
    // follows the engine and not the word.
    QTest::newRow("memo declared MEMO, numeric to the engine")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text MEMO, "
                                  "category_id INTEGER, q_img BLOB, q_cost INTEGER)"_s}
        << u"Type mismatch for field 'q_text', expecting: Memo actual: Float"_s << true;
    QTest::newRow("cost as float")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text LONGTEXT, "
                                  "category_id INTEGER, q_img BLOB, q_cost REAL)"_s}
        << u"Type mismatch for field 'q_cost', expecting: Integer actual: Float"_s << true;
    QTest::newRow("missing table") << QStringList{dropQuest} << u"no such table: Questions"_s << true;
    // The failing table is the one opened first, so neither table is open afterwards, while a
    // missing Questions leaves the categories open.
    QTest::newRow("missing looked-up table") << QStringList{dropCat} << u"no such table: Categories"_s << false;
}

void DataTableTest::fieldChecks()
{
    QFETCH(QStringList, schema);
    QFETCH(QString, message);
    QFETCH(bool, categoriesOpen);

    TestDatabase db(schema);
    EditorTables t(db.path());
    // The themes are opened by themselves, and the categories are left to be opened by the
    // questions, whose single open() is the call under test.
    t.themes.open();
    QCOMPARE(errorOf([&] { t.questions.open(); }), message);
    // Refused fields leave the table closed, so it is open exactly when no message is expected.
    QCOMPARE(t.questions.isOpen(), message.isEmpty());
    QCOMPARE(t.categories.isOpen(), categoriesOpen);
    if (message.isEmpty())
        QCOMPARE(t.categories.fieldIndex(u"cat_name"_s), 1);
}

// Each row is one action from one starting state. It names the state after it, the names shown,
// the current row and the names in the file, which together tell whether the action posted,
// dropped or kept a pending change.
void DataTableTest::stateTransitions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("error");
    QTest::addColumn<DataTable::State>("state");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("file");

    using S = DataTable::State;
    const QString abc = u"A,B,C"_s;
    // A case has no place for an error, because from an open table none of these actions fails
    // here. The closed table has rows of its own further down.
    struct Case
    {
        const char *action;
        S state;
        QString shown;
        int current;
        QString file;
    };
    // The lambda turns a start and its cases into rows named "start, action", such as "editing,
    // post", and puts an empty error into each.
    const auto add = [](const char *start, const QList<Case> &cases) {
        for (const Case &c : cases)
            QTest::addRow("%s, %s", start, c.action)
                << QString::fromLatin1(start) << QString::fromLatin1(c.action) << QString() << c.state << c.shown
                << c.current << c.file;
    };
    // The table holds themes A, B, C with B current; "_" is an empty new row.
    add("browsing", {{"edit", S::Editing, abc, 1, abc},
                     {"insert", S::Inserting, u"A,_,B,C"_s, 1, abc},
                     {"append", S::Inserting, u"A,B,C,_"_s, 3, abc},
                     {"post", S::Browsing, abc, 1, abc},
                     {"cancel", S::Browsing, abc, 1, abc},
                     {"delete", S::Browsing, u"A,C"_s, 1, u"A,C"_s},
                     {"refresh", S::Browsing, abc, 1, abc},
                     {"next", S::Browsing, abc, 2, abc},
                     {"prior", S::Browsing, abc, 0, abc}});
    // B changed to X.
    const QString axc = u"A,X,C"_s;
    // Leaving a changed row posts it: insert, append, refresh, next and prior all bring X into the
    // file. Cancel restores B, and delete removes the row without writing X first. Calling edit
    // again changes nothing, and X stays pending.
    add("editing", {{"edit", S::Editing, axc, 1, abc},
                    {"insert", S::Inserting, u"A,_,X,C"_s, 1, axc},
                    {"append", S::Inserting, u"A,X,C,_"_s, 3, axc},
                    {"post", S::Browsing, axc, 1, axc},
                    {"cancel", S::Browsing, abc, 1, abc},
                    {"delete", S::Browsing, u"A,C"_s, 1, u"A,C"_s},
                    {"refresh", S::Browsing, axc, 1, axc},
                    {"next", S::Browsing, axc, 2, axc},
                    {"prior", S::Browsing, axc, 0, axc}});
    // An edit without a change writes nothing when the row is left. The results are those of a
    // browsing table, apart from edit itself, which goes on editing.
    add("editing untouched", {{"edit", S::Editing, abc, 1, abc},
                              {"insert", S::Inserting, u"A,_,B,C"_s, 1, abc},
                              {"append", S::Inserting, u"A,B,C,_"_s, 3, abc},
                              {"post", S::Browsing, abc, 1, abc},
                              {"cancel", S::Browsing, abc, 1, abc},
                              {"delete", S::Browsing, u"A,C"_s, 1, u"A,C"_s},
                              {"refresh", S::Browsing, abc, 1, abc},
                              {"next", S::Browsing, abc, 2, abc},
                              {"prior", S::Browsing, abc, 0, abc}});
    // N inserted above B.
    const QString anbc = u"A,N,B,C"_s;
    // The new row has key 9, higher than the others, so it comes last in the file although it is
    // shown above B. A refresh keeps the place where it was entered.
    const QString abcn = u"A,B,C,N"_s;
    // Edit on a new row keeps the state Inserting. Insert posts N first and then opens an empty
    // row above it, which gives A,_,N,B,C. Delete gives up the new row without touching the file.
    add("inserting", {{"edit", S::Inserting, anbc, 1, abc},
                      {"insert", S::Inserting, u"A,_,N,B,C"_s, 1, abcn},
                      {"append", S::Inserting, u"A,N,B,C,_"_s, 4, abcn},
                      {"post", S::Browsing, anbc, 1, abcn},
                      {"cancel", S::Browsing, abc, 1, abc},
                      {"delete", S::Browsing, abc, 1, abc},
                      {"refresh", S::Browsing, anbc, 1, abcn},
                      {"next", S::Browsing, anbc, 2, abcn},
                      {"prior", S::Browsing, anbc, 0, abcn}});
    // An empty row inserted above B and left untouched: dropped, not written, when left;
    // moving down from it lands on the row that was below it.
    add("inserting untouched", {{"edit", S::Inserting, u"A,_,B,C"_s, 1, abc},
                                {"insert", S::Inserting, u"A,_,B,C"_s, 1, abc},
                                {"append", S::Inserting, u"A,B,C,_"_s, 3, abc},
                                {"post", S::Browsing, u"A,_,B,C"_s, 1, u"A,B,C,_"_s},
                                {"cancel", S::Browsing, abc, 1, abc},
                                {"delete", S::Browsing, abc, 1, abc},
                                {"refresh", S::Browsing, abc, 1, abc},
                                {"next", S::Browsing, abc, 1, abc},
                                {"prior", S::Browsing, abc, 0, abc}});
    // On a closed table the actions fail and leave it closed, with no rows and no current row. The
    // file still holds A,B,C.
    for (const char *action : {"edit", "insert", "append", "post", "delete", "refresh", "next", "prior"})
        QTest::addRow("closed, %s", action) << u"closed"_s << QString::fromLatin1(action) << ClosedDataset
                                            << S::Closed << QString() << -1 << abc;
    // Cancel is the exception: on a closed table there is nothing to give up, and the call passes
    // without an error.
    QTest::addRow("closed, cancel") << u"closed"_s << u"cancel"_s << QString() << S::Closed << QString() << -1 << abc;
}

void DataTableTest::stateTransitions()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, error);
    QFETCH(DataTable::State, state);
    QFETCH(QString, shown);
    QFETCH(int, current);
    QFETCH(QString, file);

    TestDatabase db(ThreeThemes);
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    // Row 1 is theme B. Each expected result counts from there, with one row above it and one
    // below.
    table.moveTo(1);
    const int id = table.fieldIndex(u"th_id"_s);
    const int name = table.fieldIndex(u"th_name"_s);
    // The start "browsing" needs no step of its own, as the table is in that state once it is
    // opened.
    if (start == u"closed") {
        table.close();
    } else if (start == u"editing") {
        // Setting a field while browsing starts the edit by itself, so edit() is not called before
        // it.
        table.setFieldText(name, u"X"_s);
    } else if (start == u"editing untouched") {
        table.edit();
    } else if (start == u"inserting") {
        table.insert();
        // The key is typed in so that the place of the new row in the file is known beforehand.
        table.setFieldText(id, u"9"_s);
        table.setFieldText(name, u"N"_s);
    } else if (start == u"inserting untouched") {
        table.insert();
    }

    // The mirror is made after the start state is reached, so it has to get through the action on
    // the signals of that action alone.
    SignalMirror mirror(table);
    mirror.state = table.state();
    // A name that matches no branch would do nothing and return no error, so an action added to
    // the rows needs its branch here.
    const QString raised = errorOf([&] {
        if (action == u"edit")
            table.edit();
        else if (action == u"insert")
            table.insert();
        else if (action == u"append")
            table.append();
        else if (action == u"post")
            table.post();
        else if (action == u"cancel")
            table.cancel();
        else if (action == u"delete")
            table.remove();
        else if (action == u"refresh")
            table.refresh();
        else if (action == u"next")
            table.next();
        else if (action == u"prior")
            table.prior();
    });
    QCOMPARE(raised, error);
    QCOMPARE(table.state(), state);
    QCOMPARE(shownColumn(table, u"th_name"_s), shown);
    QCOMPARE(table.currentRow(), current);
    QCOMPARE(fileThemeNames(db), file);
    // What the signals told matches the table.
    QCOMPARE(mirror.rows, table.rowCount());
    // A grid that relied on the signals would now show the right row as current. A signal left
    // out, or one sent twice for an insertion or a removal, breaks one of these comparisons.
    QCOMPARE(mirror.current, table.currentRow());
    QCOMPARE(mirror.state, table.state());
}

void DataTableTest::insertReadsTheRowBack()
{
    TestDatabase db({u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Реки', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_cost) VALUES ('Первый', 1, 100)"_s});
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    // Insert places the new row above the current one, which is row 0, and makes it current. The
    // question already there moves down to row 1.
    q.insert();
    QCOMPARE(q.currentRow(), 0);
    // The key is not set, because q_id is given by the database and is learned only when the
    // posted row is read back.
    q.setFieldText(q.fieldIndex(u"q_text"_s), u"Новый вопрос"_s);
    q.setFieldText(q.fieldIndex(u"category_id"_s), u"1"_s);
    q.post();

    // The new row stays where it was entered, with the key the database gave it.
    QCOMPARE(q.currentRow(), 0);
    QCOMPARE(q.rowCount(), 2);
    const QString newId = db.scalar(u"SELECT q_id FROM Questions WHERE q_text = 'Новый вопрос'"_s);
    // The base held one question with key 1, so the new one gets 2. The table must show the same
    // key as the file, without a refresh.
    QCOMPARE(q.fieldValue(q.fieldIndex(u"q_id"_s)).toString(), newId);
    QCOMPARE(newId, u"2"_s);
    // The name follows from category_id 1 as typed in. The looked-up field itself is not written
    // to the file.
    QCOMPARE(q.fieldValue(q.fieldIndex(u"l_category"_s)).toString(), u"Реки"_s);
    // Columns that are not fields get the database's defaults; unset fields stay NULL.
    QCOMPARE(db.scalar(u"SELECT q_en FROM Questions WHERE q_id = 2"_s), u"1"_s);
    QCOMPARE(db.scalar(u"SELECT q_cost IS NULL FROM Questions WHERE q_id = 2"_s), u"1"_s);

    // The row read back is the one later changes are checked against.
    q.setFieldText(q.fieldIndex(u"q_cost"_s), u"300"_s);
    q.post();
    QCOMPARE(db.scalar(u"SELECT q_cost FROM Questions WHERE q_id = 2"_s), u"300"_s);
}

void DataTableTest::emptyTable()
{
    // With no statements given, the base has its tables but no rows in them.
    TestDatabase db;
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    QVERIFY(q.isEmpty());
    // With no rows, the current row is -1, and the table is at its first and its last row at once.
    QCOMPARE(q.currentRow(), -1);
    QVERIFY(q.isFirst() && q.isLast());
    // Deleting needs a row and raises an error, while moving on an empty table does nothing, as
    // the next step shows.
    QCOMPARE(errorOf([&] { q.remove(); }), u"Cannot perform this operation on an empty dataset"_s);
    q.next();
    QCOMPARE(q.currentRow(), -1);
    // Reading a field without a current row gives an invalid value, as NULL does, and not an
    // error.
    QVERIFY(!q.fieldValue(1).isValid());

    // A change typed into an empty table inserts a row.
    q.setFieldText(q.fieldIndex(u"q_text"_s), u"Текст"_s);
    QCOMPARE(q.state(), DataTable::State::Inserting);
    QCOMPARE(q.currentRow(), 0);
    q.post();
    QCOMPARE(db.scalar(u"SELECT q_text FROM Questions"_s), u"Текст"_s);

    // Deleting the last row leaves the table empty but open, so that a new row can be entered.
    q.remove();
    QVERIFY(q.isEmpty());
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"0"_s);
    // Edit has no row to work on in an empty table and starts a new one, just as a typed change
    // does.
    q.edit();
    QCOMPARE(q.state(), DataTable::State::Inserting);
}

// The blocker names what stops the post: nothing but the schema's constraints when it is empty, a
// lock held by another connection, or a file format the engine will not write.
void DataTableTest::refusedPostKeepsTheRow_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("message");

    // Two faults can be made in this table: a new row without th_id breaks NOT NULL, and the name
    // 'bad' breaks the check.
    const QStringList checked{u"DROP TABLE Themes"_s,
                              u"CREATE TABLE Themes (th_id INTEGER NOT NULL, th_name VARCHAR(50) CHECK (th_name <> 'bad'))"_s,
                              ThreeThemes.first()};
    QTest::newRow("check constraint on edit")
        << checked << false << u"bad"_s << QString() << u"CHECK constraint failed: th_name <> 'bad'"_s;
    // Only the name is entered, so th_id goes to the database as NULL. The column is not a key the
    // engine would fill in, and the row is refused.
    QTest::newRow("not null on insert")
        << checked << true << u"new"_s << QString() << u"NOT NULL constraint failed: Themes.th_id"_s;
    QTest::newRow("file locked by another program, edit")
        << ThreeThemes << false << u"X"_s << u"lock"_s << u"database is locked"_s;
    QTest::newRow("file locked by another program, insert")
        << ThreeThemes << true << u"X"_s << u"lock"_s << u"database is locked"_s;
    // The file changes its format after the table was opened, so the table still allows the edit
    // and learns of the protection only from the refused post.
    QTest::newRow("file became read-only")
        << ThreeThemes << false << u"X"_s << u"read-only"_s << u"attempt to write a readonly database"_s;
}

void DataTableTest::refusedPostKeepsTheRow()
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
    if (inserting)
        table.insert();
    table.setFieldText(name, value);
    // The state, the count and the names are taken after the value is entered, since a refused
    // post must bring the table back to this point and not to the one before the edit.
    const DataTable::State state = table.state();
    const int rows = table.rowCount();
    const QString shown = shownColumn(table, u"th_name"_s);

    std::unique_ptr<OtherProgramLock> lock;
    // The blocker comes in only now, after the table was opened and the change made, so that it
    // hits the post and nothing earlier.
    if (blocker == u"lock")
        lock = std::make_unique<OtherProgramLock>(db.path());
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
    // The four operations run one after another on the same pending row. Each can fail with the
    // same message only if the one before left the row pending.
    for (const auto &[what, operation] : operations) {
        QCOMPARE(errorOf(operation), message);
        QVERIFY2(table.state() == state, what);
        QVERIFY2(table.currentRow() == 1, what);
        QVERIFY2(table.rowCount() == rows, what);
        QVERIFY2(table.fieldValue(name).toString() == value, what);
        QVERIFY2(shownColumn(table, u"th_name"_s) == shown, what);
    }
    // The post further down has to succeed, so the other connection gives up its lock first.
    if (lock)
        lock->release();
    // None of the four refused operations left a trace in the file, neither a changed name nor a
    // new row.
    QCOMPARE(fileThemeNames(db), u"A,B,C"_s);

    // The row can be corrected and posted, or cancelled.
    if (blocker == u"read-only") {
        // This file stays unwritable, so the one way out is to cancel, which brings back B.
        table.cancel();
        QCOMPARE(shownColumn(table, u"th_name"_s), u"A,B,C"_s);
        return;
    }
    // What was wrong is put right: a new row gets the missing key, and an edited one gets a name
    // the check allows. After a lock nothing needs correcting, and the same values are posted
    // again.
    if (blocker.isEmpty() && inserting) {
        table.setFieldText(table.fieldIndex(u"th_id"_s), u"9"_s);
    } else if (blocker.isEmpty()) {
        value = u"good"_s;
        table.setFieldText(name, value);
    }
    table.post();
    QCOMPARE(table.state(), DataTable::State::Browsing);
    // A new row goes to the end of the file's order, giving A,B,C,new. An edited one stays in its
    // place, giving A,good,C.
    QCOMPARE(fileThemeNames(db), inserting ? u"A,B,C,%1"_s.arg(value) : u"A,%1,C"_s.arg(value));
}

// One base is protected by its permissions and the other by its header. In both the table must
// know from the start that it cannot change anything, before a value is typed.
void DataTableTest::notChangeable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("write-protected file") << u"file"_s;
    QTest::newRow("format the engine only reads") << u"format"_s;
}

void DataTableTest::notChangeable()
{
    QFETCH(QString, how);
    TestDatabase db(ThreeThemes);
    // The header is changed before the connection is made, unlike in refusedPostKeepsTheRow, so
    // here the table can know of it when it opens.
    if (how == u"format")
        markWriteProtectedFormat(db.path());
    EditorTables t(db.path());
    if (how == u"file") {
        QVERIFY(chmod(db.path().toUtf8().constData(), 0444) == 0);
        // The folder is protected as well, because SQLite makes its journal beside the database
        // file.
        QVERIFY(chmod(db.folder().toUtf8().constData(), 0555) == 0);
        {
            FilePermissionsObeyed obeyed;
            // Opening the file for writing shows whether the protection holds in this process. If
            // it does not, the test could not mean anything, and it is skipped.
            const int fd = ::open(db.path().toUtf8().constData(), O_RDWR);
            if (fd >= 0) {
                ::close(fd);
                // The folder becomes writable again before the test is left, so that its files can
                // be removed.
                chmod(db.folder().toUtf8().constData(), 0755);
                QSKIP("this process writes to write-protected files");
            }
            // The connection has to be opened while the capability is dropped, as the rights are
            // checked when a file is opened. The table opened later uses this connection.
            t.connection.open();
        }
        // Only the folder is released. The file keeps its mode 0444, and the connection stays the
        // one opened without the right to write.
        chmod(db.folder().toUtf8().constData(), 0755);
    }
    DataTable &table = t.themes;
    table.open();
    QVERIFY(!table.canModify());
    table.moveTo(1);

    const int name = table.fieldIndex(u"th_name"_s);
    // These are the ways to begin a change. Each must be refused at the first step, so that a user
    // does not fill in a row that cannot be saved.
    const QList<std::function<void()>> changes{
        [&] { table.edit(); },
        [&] { table.insert(); },
        [&] { table.append(); },
        [&] { table.remove(); },
        [&] { table.setFieldText(name, u"X"_s); },
        [&] { table.setFieldValue(name, u"X"_s); },
    };
    // The table has to be as before after each attempt: browsing, with three rows and the second
    // one current. An insertion refused too late would show an empty row here.
    for (const auto &change : changes) {
        QCOMPARE(errorOf(change), ReadOnlyDataset);
        QCOMPARE(table.state(), DataTable::State::Browsing);
        QCOMPARE(shownColumn(table, u"th_name"_s), u"A,B,C"_s);
        QCOMPARE(table.currentRow(), 1);
    }
    // Reading goes on.
    table.next();
    // Next moved from row 1 to row 2, and the refresh keeps that row. Neither of them writes to
    // the file.
    table.refresh();
    QCOMPARE(table.currentRow(), 2);
    QCOMPARE(fileThemeNames(db), u"A,B,C"_s);
}

// The change in the column "meanwhile" is made between the table's reading of the row and its post
// or deletion. An error means that the other program's work must not be overwritten.
void DataTableTest::otherProgramsChanges_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("file");

    QTest::newRow("edit, name changed") << u"edit"_s << u"UPDATE Themes SET th_name = 'Y' WHERE th_id = 2"_s
                                        << RowNotLocated << u"A,Y,C"_s;
    QTest::newRow("edit, row deleted") << u"edit"_s << u"DELETE FROM Themes WHERE th_id = 2"_s << RowNotLocated
                                       << u"A,C"_s;
    // What counts is the value found in the file, not whether somebody wrote to it: B written over
    // B is no conflict.
    QTest::newRow("edit, same name written")
        << u"edit"_s << u"UPDATE Themes SET th_name = 'B' WHERE th_id = 2"_s << QString() << u"A,X,C"_s;
    // The edit changed the name alone, so a new th_id in the same row does not stand in its way.
    // Both changes end up in the row.
    QTest::newRow("edit, another column changed")
        << u"edit"_s << u"UPDATE Themes SET th_id = 20 WHERE th_id = 2"_s << QString() << u"A,X,C"_s;
    // A deletion would take the other program's new name away with the row, so it is refused.
    QTest::newRow("delete, name changed") << u"delete"_s << u"UPDATE Themes SET th_name = 'Y' WHERE th_id = 2"_s
                                          << RowNotLocated << u"A,Y,C"_s;
    QTest::newRow("delete, row deleted")
        << u"delete"_s << u"DELETE FROM Themes WHERE th_id = 2"_s << RowNotLocated << u"A,C"_s;
    // Changes to other rows do not count: theme 2 is deleted, and the new name of theme 3 stays in
    // the file.
    QTest::newRow("delete, other row changed")
        << u"delete"_s << u"UPDATE Themes SET th_name = 'Z' WHERE th_id = 3"_s << QString() << u"A,Z"_s;
}

void DataTableTest::otherProgramsChanges()
{
    QFETCH(QString, operation);
    QFETCH(QString, meanwhile);
    QFETCH(QString, error);
    QFETCH(QString, file);

    // The themes have no database key here, because one row changes th_id from 2 to 20. With a key
    // that stands for the rowid, the row itself would move and could not be found.
    TestDatabase db(KeylessThemes + ThreeThemes);
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    table.moveTo(1);
    const int name = table.fieldIndex(u"th_name"_s);
    if (operation == u"edit")
        table.setFieldText(name, u"X"_s);
    // The table has read its rows by now, so this change is one it does not know of.
    db.exec(meanwhile);

    QCOMPARE(errorOf([&] { operation == u"edit" ? table.post() : table.remove(); }), error);
    QCOMPARE(fileThemeNames(db), file);
    if (!error.isEmpty()) {
        // Nothing was overwritten and the table kept what was entered.
        QCOMPARE(table.state(), operation == u"edit" ? DataTable::State::Editing : DataTable::State::Browsing);
        // The row stays in the table even if the other program deleted it from the file, so that
        // what the user typed is not lost.
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.fieldValue(name).toString(), operation == u"edit" ? u"X"_s : u"B"_s);
    } else if (operation == u"edit") {
        // The row was read back, with the other program's change to the other column.
        QCOMPARE(table.state(), DataTable::State::Browsing);
        // For the row where th_id became 20, the table must now show 20 and not the 2 it read at
        // first.
        QCOMPARE(table.fieldValue(table.fieldIndex(u"th_id"_s)).toString(),
                 db.scalar(u"SELECT th_id FROM Themes WHERE th_name = 'X'"_s));
    } else {
        // The table shows C while the file has Z for the same theme: a deletion does not read the
        // other rows again, a refresh does.
        QCOMPARE(shownColumn(table, u"th_name"_s), u"A,C"_s);
    }
}

void DataTableTest::refreshRereadsHeldRows()
{
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')"_s});
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    // Theme C at row 2 is made current and is then deleted in the file, which is the case where a
    // refresh cannot keep the current row.
    table.moveTo(2);
    db.exec(u"UPDATE Themes SET th_name = 'Y' WHERE th_id = 1"_s);
    db.exec(u"DELETE FROM Themes WHERE th_id = 3"_s);
    db.exec(u"INSERT INTO Themes VALUES (5, 'E')"_s);
    QSignalSpy reloaded(&table, &DataTable::rowsReloaded);
    table.refresh();
    // A refresh sends one signal for the whole set, so a grid reads the rows again once instead of
    // row by row.
    QCOMPARE(reloaded.count(), 1);
    // Values read again, the deleted row gone (the next row takes its place as current), the
    // row added meanwhile not among the rows held.
    QCOMPARE(shownColumn(table, u"th_name"_s), u"Y,B,D"_s);
    // With C gone, D moves up from place 3 to place 2, so the number of the current row stays the
    // same.
    QCOMPARE(table.currentRow(), 2);

    // When the current row is still there, the refresh leaves it current.
    table.moveTo(1);
    table.refresh();
    QCOMPARE(table.currentRow(), 1);
}

void DataTableTest::lookedUpValues()
{
    // The key 1 occurs twice, which a base with a unique key would refuse, hence the themes
    // without keys. Category c has key 7, which no theme has, and d has no key.
    TestDatabase db(KeylessThemes + QStringList{u"INSERT INTO Themes VALUES (1, 'Первая'), (2, 'Вторая'), (1, 'Повтор')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1), ('b', 2), ('c', 7), ('d', NULL)"_s});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    DataTable &cat = t.categories;
    const int lTheme = cat.fieldIndex(u"l_theme"_s);
    const int themeId = cat.fieldIndex(u"theme_id"_s);

    // The first theme with the key; empty for no match and for no key.
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"Первая,Вторая,_,_"_s);

    // A changed key shows its name at once, before the row is posted.
    QSignalSpy fieldChanged(&cat, &DataTable::fieldChanged);
    // Category a is current. Its theme changes from 1 to 2 while the row is still being edited.
    cat.setFieldText(themeId, u"2"_s);
    QCOMPARE(cat.fieldValue(lTheme).toString(), u"Вторая"_s);
    // The looked-up field announces its change with its own index, although it was theme_id that
    // was set. Without that signal a grid would go on showing the old name.
    QVERIFY(fieldChanged.contains(QVariantList{lTheme}));
    // An empty text makes the integer field NULL, and no key means no name.
    cat.setFieldText(themeId, QString());
    QVERIFY(!cat.fieldValue(lTheme).isValid());
    cat.setFieldText(themeId, u"1"_s);
    cat.post();
    QCOMPARE(cat.fieldValue(lTheme).toString(), u"Первая"_s);

    // The looked-up table as a whole: locate and look up by key.
    QCOMPARE(t.themes.locate(u"TH_ID"_s, 2), 1);
    QCOMPARE(t.themes.locate(u"th_id"_s, 9), -1);
    QCOMPARE(t.themes.locate(u"th_id"_s, QVariant()), -1);
    // The key 1 belongs to the rows 0 and 2, and the first one counts, as in the looked-up field.
    QCOMPARE(t.themes.lookup(u"th_id"_s, 1, u"th_name"_s).toString(), u"Первая"_s);
}

void DataTableTest::lookedUpValuesFollowTheirTable()
{
    // Two categories share theme 2, so a change to that theme has to reach more than one row.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Первая'), (2, 'Вторая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1), ('b', 2), ('c', 2)"_s});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    DataTable &themes = t.themes;
    DataTable &cat = t.categories;
    // This signal tells of names that changed without a change to the categories' own rows.
    QSignalSpy changed(&cat, &DataTable::lookedUpValuesChanged);

    // A renamed theme shows once posted.
    themes.moveTo(1);
    themes.setFieldText(themes.fieldIndex(u"th_name"_s), u"Другая"_s);
    themes.post();
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"Первая,Другая,Другая"_s);
    QVERIFY(!changed.isEmpty());

    // A theme whose key changes no longer names its categories.
    themes.setFieldText(themes.fieldIndex(u"th_id"_s), u"5"_s);
    themes.post();
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"Первая,_,_"_s);

    // A deleted theme leaves its categories in place with an empty name.
    themes.first();
    // The signals of the posts before are cleared away, so that the next check speaks of the
    // deletion alone.
    changed.clear();
    themes.remove();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(cat.rowCount(), 3);
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"_,_,_"_s);

    // A closed looked-up table gives empty names; opened again, they are back.
    db.exec(u"INSERT INTO Themes VALUES (2, 'Снова')"_s);
    themes.close();
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"_,_,_"_s);
    themes.open();
    // Category a stays without a name, as theme 1 was deleted and nothing took its key.
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"_,Снова,Снова"_s);
}

void DataTableTest::lookedUpTablePostsFirst()
{
    // The check on the name gives this test a theme change the database refuses, which it needs at
    // the end.
    TestDatabase db({u"DROP TABLE Themes"_s,
                     u"CREATE TABLE Themes (th_id INTEGER, th_name VARCHAR(50) CHECK (th_name <> 'bad'))"_s,
                     u"INSERT INTO Themes VALUES (1, 'A'), (2, 'B')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1), ('b', 2)"_s,
                     u"INSERT INTO Questions (q_text, category_id) VALUES ('q1', 1), ('q2', 2)"_s});
    EditorTables t(db.path());
    t.openAll();
    DataTable &themes = t.themes;
    DataTable &cat = t.categories;
    const int thName = themes.fieldIndex(u"th_name"_s);

    // A pending theme change is posted as soon as the categories read a row...
    themes.setFieldText(thName, u"Z"_s);
    // Moving within the categories makes them read a row, and that needs the looked-up names as
    // they are in the file. So the pending theme is posted first.
    cat.next();
    QCOMPARE(themes.state(), DataTable::State::Browsing);
    QCOMPARE(fileThemeNames(db), u"Z,B"_s);
    // The move went to category b with theme 2. The change from A to Z concerned theme 1 and does
    // not show here.
    QCOMPARE(cat.fieldValue(cat.fieldIndex(u"l_theme"_s)).toString(), u"B"_s);

    // ...start editing one, or change a field; an untouched one is dropped.
    themes.setFieldText(thName, u"Y"_s);
    cat.edit();
    QCOMPARE(fileThemeNames(db), u"Y,B"_s);
    // The appended theme is empty and untouched. When the categories change a field it is dropped,
    // which leaves 2 themes and no empty one in the file.
    themes.append();
    cat.setFieldText(cat.fieldIndex(u"cat_name"_s), u"bb"_s);
    QCOMPARE(themes.state(), DataTable::State::Browsing);
    QCOMPARE(themes.rowCount(), 2);
    // The pending category is given up, so that the next step starts from a clean row.
    cat.cancel();

    // And a pending category change likewise by the questions.
    cat.setFieldText(cat.fieldIndex(u"cat_name"_s), u"new"_s);
    // The same rule holds one step along the chain: a move in the questions posts the category
    // they look up in.
    t.questions.next();
    QCOMPARE(cat.state(), DataTable::State::Browsing);
    QCOMPARE(db.scalar(u"SELECT cat_name FROM Categories WHERE cat_id = 2"_s), u"new"_s);

    // A refused post over there stops the step that asked for it here.
    themes.setFieldText(thName, u"bad"_s);
    const int before = cat.currentRow();
    // The comparison stops at the start of the message, since the rest of it repeats the
    // constraint's own text.
    QVERIFY(errorOf([&] { cat.prior(); }).startsWith(u"CHECK constraint failed"_s));
    // The refused post comes before the move. The categories stay where they were, and the theme
    // stays open for a correction.
    QCOMPARE(cat.currentRow(), before);
    QCOMPARE(themes.state(), DataTable::State::Editing);
}

void DataTableTest::integerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored"); // in the file after posting; "null" for NULL

    // A sign has to be followed by digits. On its own it is refused and is not taken for 0 or for
    // an empty field.
    QTest::newRow("plus sign alone") << u"+"_s << false << QString();
    QTest::newRow("minus sign alone") << u"-"_s << false << QString();
    // Blanks are not trimmed on either side.
    QTest::newRow("leading blank") << u" 12"_s << false << QString();
    QTest::newRow("trailing blank") << u"12 "_s << false << QString();
    // The range is that of 32 bits, from -2147483648 to 2147483647. This text is one above it, and
    // the next row is one below it.
    QTest::newRow("just past the range") << u"2147483648"_s << false << QString();
    QTest::newRow("just below the range") << u"-2147483649"_s << false << QString();
    QTest::newRow("exponent") << u"1e3"_s << false << QString();
    QTest::newRow("two signs") << u"+-1"_s << false << QString();
    // These are the Arabic digits for twelve. Digits in other scripts are refused, even where a
    // library would count them as digits.
    QTest::newRow("other digits") << u"١٢"_s << false << QString();
    // Empty text is how a value is removed: it is valid and is stored as NULL, not as 0.
    QTest::newRow("empty") << QString() << true << u"null"_s;
    QTest::newRow("smallest") << u"-2147483648"_s << true << u"-2147483648"_s;
    QTest::newRow("largest") << u"2147483647"_s << true << u"2147483647"_s;
    QTest::newRow("plus sign") << u"+7"_s << true << u"7"_s;
    // The number is stored, not the text, so the leading zeros of "-007" and the plus sign of "+7"
    // are gone afterwards.
    QTest::newRow("leading zeros") << u"-007"_s << true << u"-7"_s;
}

void DataTableTest::integerText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, stored);

    TestDatabase db({u"INSERT INTO Questions (q_text, q_cost) VALUES ('q', 100)"_s});
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    const int cost = q.fieldIndex(u"q_cost"_s);

    const QString error = errorOf([&] { q.setFieldText(cost, text); });
    if (!valid) {
        QCOMPARE(error, u"'%1' is not a valid integer value for field 'q_cost'"_s.arg(text));
        // Refused text does not even start an edit: the field still has 100, and the table is
        // still browsing.
        QCOMPARE(q.fieldValue(cost).toLongLong(), 100);
        QCOMPARE(q.state(), DataTable::State::Browsing);
        // Also while editing: the field keeps its value.
        q.setFieldText(cost, u"5"_s);
        // During an edit the refused text leaves the value entered before it, here 5, and not the
        // 100 from the file.
        QVERIFY(!errorOf([&] { q.setFieldText(cost, text); }).isEmpty());
        QCOMPARE(q.fieldValue(cost).toLongLong(), 5);
        return;
    }
    QCOMPARE(error, QString());
    q.post();
    // coalesce turns NULL into the word null, so that one column of expected texts serves for
    // numbers and NULL alike.
    QCOMPARE(db.scalar(u"SELECT coalesce(q_cost, 'null') FROM Questions"_s), stored);
    // The type is checked as well, because a number stored as text would look the same in the
    // comparison before.
    QCOMPARE(db.scalar(u"SELECT typeof(q_cost) FROM Questions"_s), stored == u"null" ? u"null"_s : u"integer"_s);
}

void DataTableTest::readOnlyFields()
{
    TestDatabase db({u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id) VALUES ('q', 1)"_s});
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    // The key of a question is assigned by the database, so the field refuses a value typed into
    // it.
    QCOMPARE(errorOf([&] { q.setFieldText(q.fieldIndex(u"q_id"_s), u"5"_s); }), u"Field 'q_id' cannot be modified"_s);
    // A looked-up field shows another table's value. To change it one sets the key it goes by,
    // here category_id.
    QCOMPARE(errorOf([&] { q.setFieldValue(q.fieldIndex(u"l_category"_s), u"x"_s); }),
             u"Field 'l_category' cannot be modified"_s);
    // The refusal comes before the edit begins, so no pending row is left behind by the attempt.
    QCOMPARE(q.state(), DataTable::State::Browsing);
    QVERIFY(q.field(q.fieldIndex(u"q_id"_s)).isReadOnly());
}

void DataTableTest::refreshCommand()
{
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'A'), (2, 'B')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1), ('b', 2)"_s,
                     u"INSERT INTO Questions (q_text, category_id) VALUES ('q1', 1), ('q2', 2)"_s});
    EditorTables t(db.path());
    t.openAll();
    // Pending changes in all three (each table's change would post the one it looks up in,
    // so they are made from the questions up).
    t.questions.last();
    t.questions.setFieldText(t.questions.fieldIndex(u"q_text"_s), u"pending"_s);
    t.categories.last();
    // The new category stands above the last one and is still pending. The refresh command has to
    // drop a new row as well as changed ones.
    t.categories.insert();
    t.categories.setFieldText(t.categories.fieldIndex(u"cat_name"_s), u"new"_s);
    t.themes.last();
    t.themes.setFieldText(t.themes.fieldIndex(u"th_name"_s), u"pending"_s);
    // This makes sure that all three changes are still pending. Otherwise the checks below would
    // hold for tables that had nothing to drop.
    QVERIFY(t.themes.isModified() && t.categories.isModified() && t.questions.isModified());
    // A change by another program to the first category shows whether the rows are read from the
    // file again.
    db.exec(u"UPDATE Categories SET cat_name = 'other' WHERE cat_id = 1"_s);

    t.refreshCommand();

    // Pending changes dropped, not posted; everything read again from the first row.
    QCOMPARE(fileThemeNames(db), u"A,B"_s);
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Categories"_s), u"2"_s);
    QCOMPARE(db.scalar(u"SELECT group_concat(q_text) FROM Questions"_s), u"q1,q2"_s);
    // Unlike refresh() on a table, which keeps the current row and posts a change, the command
    // starts again at row 0 in the state Browsing.
    for (DataTable *table : {&t.themes, &t.categories, &t.questions}) {
        QCOMPARE(table->state(), DataTable::State::Browsing);
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(table->rowCount(), 2);
    }
    // The first question shows the name the other program wrote, so its looked-up values come from
    // the categories as read again.
    QCOMPARE(shownColumn(t.questions, u"l_category"_s), u"other,b"_s);
}

// The tables are opened again in the order themes, categories, questions. The ones before the
// broken table are open afterwards, while the broken one and those after it are closed.
void DataTableTest::refreshCommandStopsAtFailure_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<bool>>("open"); // themes, categories, questions

    QTest::newRow("themes") << u"Themes"_s << u"no such table: Themes"_s << QList<bool>{false, false, false};
    QTest::newRow("categories") << u"Categories"_s << u"no such table: Categories"_s
                                << QList<bool>{true, false, false};
    QTest::newRow("questions") << u"Questions"_s << u"no such table: Questions"_s << QList<bool>{true, true, false};
}

void DataTableTest::refreshCommandStopsAtFailure()
{
    QFETCH(QString, broken);
    QFETCH(QString, message);
    QFETCH(QList<bool>, open);

    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'A')"_s});
    EditorTables t(db.path());
    t.openAll();
    // The table is renamed away while the tables are open, so the failure comes when the command
    // opens them again. Renaming keeps the rows for the second try.
    db.exec(u"ALTER TABLE %1 RENAME TO Saved"_s.arg(broken));
    QCOMPARE(errorOf([&] { t.refreshCommand(); }), message);
    QCOMPARE(t.themes.isOpen(), open[0]);
    QCOMPARE(t.categories.isOpen(), open[1]);
    QCOMPARE(t.questions.isOpen(), open[2]);

    // The next refresh command tries again.
    db.exec(u"ALTER TABLE Saved RENAME TO %1"_s.arg(broken));
    // The command must not depend on what the failed one left behind: with some tables open and
    // some closed, it opens all three.
    t.refreshCommand();
    QVERIFY(t.themes.isOpen() && t.categories.isOpen() && t.questions.isOpen());
    QCOMPARE(shownColumn(t.themes, u"th_name"_s), u"A"_s);
}

// In these cases the engine reports success although it wrote nothing. The table layer has to
// notice that itself and raise an error, or the screen and the file would differ.
void DataTableTest::ignoredWritesAreRefused_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    const QString ignoredInsert = u"The database ignored the new row; nothing was written"_s;
    const QString ignoredUpdate = u"The database ignored the change to the row; nothing was written"_s;
    const QString ignoredDelete = u"The database ignored the deletion; the row stays"_s;
    // With ON CONFLICT IGNORE a name already in use makes the engine skip the row without an
    // error, where a plain UNIQUE would refuse it.
    const QStringList uniqueNames{u"DROP TABLE Themes"_s,
                                  u"CREATE TABLE Themes (th_id INTEGER PRIMARY KEY, "
                                  "th_name VARCHAR(50) UNIQUE ON CONFLICT IGNORE)"_s};
    // RAISE(IGNORE) in a BEFORE trigger skips the write to the row, and the statement still ends
    // normally. The trigger is named Keep, so that the test can drop it by name later.
    const auto ignoring = [](const char *event) {
        return QStringList{u"CREATE TRIGGER Keep BEFORE %1 ON Themes BEGIN SELECT RAISE(IGNORE); END"_s.arg(
            QLatin1StringView(event))};
    };
    QTest::newRow("insert, name unique on conflict ignore") << uniqueNames << u"insert"_s << u"A"_s << ignoredInsert;
    QTest::newRow("insert, trigger ignores") << ignoring("INSERT") << u"insert"_s << u"E"_s << ignoredInsert;
    QTest::newRow("edit, name unique on conflict ignore") << uniqueNames << u"edit"_s << u"A"_s << ignoredUpdate;
    QTest::newRow("edit, trigger ignores") << ignoring("UPDATE") << u"edit"_s << u"E"_s << ignoredUpdate;
    // For a deletion nothing is typed in. The value B is just the name the current row is expected
    // to show.
    QTest::newRow("delete, trigger ignores") << ignoring("DELETE") << u"delete"_s << u"B"_s << ignoredDelete;
}

void DataTableTest::ignoredWritesAreRefused()
{
    QFETCH(QStringList, schema);
    QFETCH(QString, operation);
    QFETCH(QString, value);
    QFETCH(QString, message);

    // The themes A, B, C, D: D appended by this connection, so that its last inserted rowid is
    // one a skipped insert would seem to have made.
    QStringList tables;
    // The statements of the schema are split: tables are made first, and triggers only after D is
    // in. A trigger on INSERT that was there from the start would swallow the themes this test
    // begins with.
    for (const QString &statement : schema)
        if (!statement.startsWith(u"CREATE TRIGGER"))
            tables << statement;
    TestDatabase db(tables + QStringList{u"INSERT INTO Themes (th_name) VALUES ('A'), ('B'), ('C')"_s});
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    const int name = table.fieldIndex(u"th_name"_s);
    // D is added through the table and not by the test base, so that the connection under test has
    // an inserted rowid of its own to remember.
    table.append();
    table.setFieldText(name, u"D"_s);
    table.post();
    for (const QString &statement : schema)
        if (statement.startsWith(u"CREATE TRIGGER"))
            db.exec(statement);
    // The current row is B. For an insertion the new row is placed above it, at place 1 too, so
    // one check of the current row serves the three operations.
    table.moveTo(1);

    if (operation == u"insert")
        table.insert();
    // An insertion or edit with the name A meets the existing A, and the name E meets the trigger.
    // The deletion leaves the row as it was read.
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
    // IF EXISTS is needed because the cases with the unique name have no trigger.
    db.exec(u"DROP TRIGGER IF EXISTS Keep"_s);
    table.moveTo(1);
    // After the cancel the row 1 is B again. If the refused insertion had left a wrong rowid
    // behind, the deletion could take D instead of B.
    table.remove();
    QCOMPARE(fileThemeNames(db), u"A,C,D"_s);
    QCOMPARE(shownColumn(table, u"th_name"_s), u"A,C,D"_s);
}

// The kind follows from how SQLite itself treats the declared type, since that decides whether
// text typed in stays text or becomes a number.
void DataTableTest::kindsFollowColumnAffinity_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<FieldKind>("kind");

    QTest::newRow("LONGTEXT") << u"LONGTEXT"_s << FieldKind::Memo;
    QTest::newRow("TEXT") << u"TEXT"_s << FieldKind::Memo;
    QTest::newRow("CLOB") << u"CLOB"_s << FieldKind::Memo;
    // A length in the declaration makes a sized text, and the N at the front makes it wide.
    // Without a length, as for TEXT, the field is a memo.
    QTest::newRow("VARCHAR(50)") << u"VARCHAR(50)"_s << FieldKind::Text;
    QTest::newRow("NVARCHAR(50)") << u"NVARCHAR(50)"_s << FieldKind::WideText;
    // MEMO, STRING and DATETIME sound like text or time, but SQLite finds no part it knows in them
    // and treats the columns as numeric.
    QTest::newRow("MEMO") << u"MEMO"_s << FieldKind::Float;
    QTest::newRow("STRING") << u"STRING"_s << FieldKind::Float;
    QTest::newRow("DATETIME") << u"DATETIME"_s << FieldKind::Float;
    QTest::newRow("NUMERIC") << u"NUMERIC"_s << FieldKind::Float;
    QTest::newRow("DOUBLE") << u"DOUBLE"_s << FieldKind::Float;
    QTest::newRow("INT") << u"INT"_s << FieldKind::Integer;
    // The letters INT win over CHAR, so the engine takes this for an integer column.
    QTest::newRow("CHARINT") << u"CHARINT"_s << FieldKind::Integer;
    // The INT is found inside the word POINT, and it comes before the rule for floating types.
    QTest::newRow("FLOATING POINT") << u"FLOATING POINT"_s << FieldKind::Integer;
    QTest::newRow("BLOB") << u"BLOB"_s << FieldKind::Blob;
    // A column without a type takes values as they come, as a BLOB column does.
    QTest::newRow("no type") << QString() << FieldKind::Blob;
}

void DataTableTest::kindsFollowColumnAffinity()
{
    QFETCH(QString, declared);
    QFETCH(FieldKind, kind);

    // Text that looks like a number, stored the way a post binds text.
    TestDatabase db({u"CREATE TABLE Kinds (c %1)"_s.arg(declared), u"INSERT INTO Kinds VALUES ('007')"_s});
    Connection connection(db.path());
    DataTable table(&connection, u"tbKinds"_s);
    table.setTableName(u"Kinds"_s);
    table.open();
    QCOMPARE(table.field(0).kind, kind);

    // A text kind is one whose column keeps text as text.
    const bool textKind = kind == FieldKind::Memo || kind == FieldKind::Text || kind == FieldKind::WideText;
    const QString stored = db.scalar(u"SELECT typeof(c) FROM Kinds"_s);
    // A blob column is left out, because it keeps the text '007' as text without being a text
    // kind.
    if (kind != FieldKind::Blob)
        QCOMPARE(stored == u"text", textKind);
    if (textKind)
        QCOMPARE(table.value(0, 0).toString(), u"007"_s);
}

// SQLite stores what it is given even in a column declared INTEGER, if it cannot be turned into a
// whole number. So keys may be reals or text, and comparing them must neither overflow nor round.
void DataTableTest::keysOfAnyStoredValue_data()
{
    QTest::addColumn<QString>("themeKey");
    QTest::addColumn<QString>("categoryKey");
    QTest::addColumn<bool>("found");

    QTest::newRow("huge real") << u"1e300"_s << u"1e300"_s << true;
    QTest::newRow("huge negative real") << u"-1e300"_s << u"-1e300"_s << true;
    QTest::newRow("2^63 as a real") << u"9223372036854775808.0"_s << u"9223372036854775808.0"_s << true;
    // The largest integer is 2^63 - 1, which a double cannot hold: it would round up to 2^63. A
    // comparison made in doubles would find a match where the two keys differ.
    QTest::newRow("2^63 as a real, the largest integer") << u"9223372036854775808.0"_s
                                                         << u"9223372036854775807"_s << false;
    // The smallest integer, -2^63, is a power of two, which a double holds exactly, so here the
    // real and the integer are the same key.
    QTest::newRow("-2^63 as a real and as an integer") << u"-9223372036854775808.0"_s
                                                       << u"-9223372036854775808"_s << true;
    QTest::newRow("huge real, small integer") << u"1e300"_s << u"1"_s << false;
    QTest::newRow("fraction") << u"2.5"_s << u"2.5"_s << true;
    // 2.5 must not be cut down to 2 for the comparison.
    QTest::newRow("fraction, integer") << u"2.5"_s << u"2"_s << false;
    QTest::newRow("text") << u"'abc'"_s << u"'abc'"_s << true;
}

void DataTableTest::keysOfAnyStoredValue()
{
    QFETCH(QString, themeKey);
    QFETCH(QString, categoryKey);
    QFETCH(bool, found);

    // The second theme with key 7 shows that a key without a match does not fall back on some
    // other row.
    TestDatabase db(KeylessThemes
                    + QStringList{u"INSERT INTO Themes VALUES (%1, 'Найдена'), (7, 'Другая')"_s.arg(themeKey),
                                  u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', %1)"_s.arg(categoryKey)});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), found ? u"Найдена"_s : u"_"_s);
    const QVariant key = t.categories.value(0, t.categories.fieldIndex(u"theme_id"_s));
    // Locate has to follow the same rules as the looked-up field, so it is tried with the
    // category's key as it was read.
    QCOMPARE(t.themes.locate(u"th_id"_s, key), found ? 0 : -1);

    // The theme's key written into the category (as a choice in the looked-up list does):
    // an integer field takes only a whole number in range.
    const QVariant themeId = t.themes.value(0, t.themes.fieldIndex(u"th_id"_s));
    const int themeField = t.categories.fieldIndex(u"theme_id"_s);
    qint64 whole = 0;
    // A whole number may also come as a double. wholeInteger says whether it is one within the
    // range of 64 bits: -2^63 is, while 2.5 and 1e300 are not, and a text does not get that far.
    const bool integral = themeId.typeId() == QMetaType::LongLong
        || (themeId.typeId() == QMetaType::Double && CellValues::wholeInteger(themeId.toDouble(), &whole));
    const QString error = errorOf([&] { t.categories.setFieldValue(themeField, themeId); });
    // The field accepts the key exactly when it is a whole number. The others are refused with an
    // error and not rounded.
    QCOMPARE(error.isEmpty(), integral);
    if (integral)
        QCOMPARE(t.categories.fieldValue(themeField).typeId(), QMetaType::LongLong);
}

void DataTableTest::themeKeys()
{
    // The categories refer to the keys 3, 7 and 20, which no theme has yet. Each name that appears
    // in l_theme shows that a theme has just got that key.
    TestDatabase db({u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'A'), (2, 'B')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('c3', 3), ('c7', 7), ('c20', 20)"_s});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    DataTable &themes = t.themes;
    const int id = themes.fieldIndex(u"th_id"_s);
    const int name = themes.fieldIndex(u"th_name"_s);
    // Unlike the keys of categories and questions, the theme's key is an ordinary integer field,
    // which may be typed in although the database can assign it.
    QCOMPARE(themes.field(id).kind, FieldKind::Integer);
    QVERIFY(!themes.field(id).isReadOnly());
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"_,_,_"_s);

    // A theme added without a key gets the next one, read back into the row and the
    // looked-up values at once.
    themes.append();
    themes.setFieldText(name, u"C"_s);
    themes.post();
    // The themes have the keys 1 and 2, so the next one assigned is 3. It makes category c3 show
    // its theme without a refresh.
    QCOMPARE(themes.fieldValue(id), QVariant::fromValue<qint64>(3));
    QCOMPARE(db.scalar(u"SELECT th_id FROM Themes WHERE th_name = 'C'"_s), u"3"_s);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"C,_,_"_s);

    // A key typed in is kept; one in use is refused by the engine, and the row stays.
    themes.append();
    themes.setFieldText(name, u"D"_s);
    themes.setFieldText(id, u"2"_s);
    // Key 2 belongs to B. The refused row stays in the state Inserting with its name, so just the
    // key has to be typed again.
    QCOMPARE(errorOf([&] { themes.post(); }), u"UNIQUE constraint failed: Themes.th_id"_s);
    QCOMPARE(themes.state(), DataTable::State::Inserting);
    themes.setFieldText(id, u"7"_s);
    themes.post();
    QCOMPARE(themes.fieldValue(id).toLongLong(), 7);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"C,D,_"_s);

    // A key changed moves the row to it; the row is then posted again under its new key.
    themes.moveTo(1);
    themes.setFieldText(id, u"20"_s);
    themes.post();
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || th_name, ',') FROM Themes ORDER BY th_id"_s),
             u"1A,3C,7D,20B"_s);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"C,D,B"_s);
    // A second change shows that the table finds the row by its new key. Looking for the old key 2
    // would end in a row not located.
    themes.setFieldText(name, u"BB"_s);
    themes.post();
    QCOMPARE(db.scalar(u"SELECT th_name FROM Themes WHERE th_id = 20"_s), u"BB"_s);
    // An empty key is not the same for an existing row as for a new one. A new row gets a key
    // assigned, but the engine refuses to set the key of a stored row to NULL.
    QCOMPARE(errorOf([&] {
                 themes.setFieldText(id, QString());
                 themes.post();
             }),
             u"datatype mismatch"_s);
    themes.cancel();

    // Another program's change of a key is the row gone for this one.
    db.exec(u"UPDATE Themes SET th_id = 21 WHERE th_id = 20"_s);
    themes.setFieldText(name, u"X"_s);
    QCOMPARE(errorOf([&] { themes.post(); }), RowNotLocated);
    themes.cancel();
    // The refresh looks for the rows by the keys held. It does not find 20, so the theme BB leaves
    // the table, although the file has it under 21.
    themes.refresh();
    QCOMPARE(shownColumn(themes, u"th_name"_s), u"A,C,D"_s);
    themes.moveTo(2);
    themes.remove();
    // Deleting row 2 took D, the last of the rows held, and left BB alone.
    QCOMPARE(db.scalar(u"SELECT group_concat(th_name, ',') FROM Themes ORDER BY th_id"_s), u"A,C,BB"_s);
}

void DataTableTest::themesWithoutKeys()
{
    // A base made before keys were assigned keeps its schema and works as it did: a theme
    // added without a key has none.
    TestDatabase db(KeylessThemes + ThreeThemes);
    EditorTables t(db.path());
    DataTable &themes = t.themes;
    themes.open();
    const int id = themes.fieldIndex(u"th_id"_s);
    QCOMPARE(themes.field(id).kind, FieldKind::Integer);
    themes.append();
    themes.setFieldText(themes.fieldIndex(u"th_name"_s), u"D"_s);
    themes.post();
    // Where the key is a plain column the engine has nothing to assign, so a theme added without a
    // key is stored with NULL and shown without a value.
    QVERIFY(!themes.fieldValue(id).isValid());
    QCOMPARE(db.scalar(u"SELECT typeof(th_id) FROM Themes WHERE th_name = 'D'"_s), u"null"_s);
    // The row has no key to be found by, and yet it can be changed after it was posted. So the
    // table does not rely on th_id to find it.
    themes.setFieldText(id, u"3"_s);
    themes.post();
    // The key 3 is now used twice, by C and by D, which such a base allows.
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Themes WHERE th_id = 3"_s), u"2"_s);
}

// The tables are tested without a window, so the main function made here has an application object
// without a GUI.
QTEST_GUILESS_MAIN(DataTableTest)
#include "tst_datatable.moc"
