// Bases made by someone else: a schema that calls what untrusted schemas may not call, one that
// rewrites itself, and values beyond the length limit. The post or the opening fails with the
// engine's message and nothing else happens; the program goes on.

#include "EditorTables.h"
#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Hardening.h"
#include "data/Query.h"
#include "data/Sqlite.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList OneQuestion{
    u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'История', 1)"_s,
    u"INSERT INTO Questions (q_id, q_text, category_id, q_cost) VALUES (1, 'Кто?', 1, 100)"_s,
    // What a trigger managed to do; empty unless it ran.
    u"CREATE TABLE Log (what TEXT)"_s,
};

template <typename Fn>
QString errorOf(Fn fn)
{
    try {
        fn();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

// A schema object that this program's own connection could not make: written straight into
// sqlite_master, as a crafted file holds it.
QString craftedSchemaObject(const QString &type, const QString &name, const QString &table, const QString &sql)
{
    return u"PRAGMA writable_schema = ON; "
           "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('%1', '%2', '%3', 0, '%4'); "
           "PRAGMA writable_schema = OFF;"_s.arg(type, name, table, QString(sql).replace(u"'"_s, u"''"_s));
}

} // namespace

class HostileFileTest : public QObject
{
    Q_OBJECT

private slots:
    void unsafeCallInTheSchema_data();
    void unsafeCallInTheSchema();
    void schemaRewritingItself_data();
    void schemaRewritingItself();
    void valueOverTheLimit_data();
    void valueOverTheLimit();
    void largestPictureWithALongTextFits();
    void viewThatMakesUpRows_data();
    void viewThatMakesUpRows();
};

void HostileFileTest::unsafeCallInTheSchema_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("message");
    // With a trusted schema these ran on every post and wrote their row into Log.
    QTest::newRow("trigger calls a function") << u"CREATE TRIGGER Spy AFTER UPDATE ON Questions "
                                                 "BEGIN INSERT INTO Log SELECT fts5_source_id(); END"_s
                                              << u"unsafe use of fts5_source_id()"_s;
    QTest::newRow("trigger reads a view over a virtual table")
        << u"CREATE VIEW Columns AS SELECT name FROM pragma_table_info('Questions'); "
           "CREATE TRIGGER Spy AFTER UPDATE ON Questions BEGIN INSERT INTO Log SELECT name FROM Columns; END"_s
        << u"unsafe use of virtual table \"pragma_table_info\""_s;
}

void HostileFileTest::unsafeCallInTheSchema()
{
    QFETCH(QString, schema);
    QFETCH(QString, message);
    TestDatabase db(OneQuestion + QStringList{schema});
    EditorTables t(db.path());
    t.openAll();
    t.questions.setFieldText(t.questions.fieldIndex(u"q_cost"_s), u"500"_s);
    QCOMPARE(errorOf([&] { t.questions.post(); }), message);
    QCOMPARE(t.questions.state(), DataTable::State::Editing);
    QCOMPARE(db.scalar(u"SELECT q_cost FROM Questions"_s), u"100"_s);
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Log"_s), u"0"_s);
    // The rest of the program goes on: the question statement still runs.
    Query query(&t.connection, u"ADOQuery2"_s);
    query.setSql(u"select * from questions, categories where category_id=cat_id and q_id = 1"_s);
    query.open();
    QCOMPARE(query.fieldAsText(u"cat_name"_s), u"История"_s);
}

void HostileFileTest::schemaRewritingItself_data()
{
    QTest::addColumn<QString>("crafted");  // run on the file by its maker
    QTest::addColumn<QString>("attempt");  // "post" or SQL run on the program's connection
    QTest::addColumn<QString>("message");
    QTest::newRow("trigger writes sqlite_master")
        << craftedSchemaObject(u"trigger"_s, u"Rewrite"_s, u"Questions"_s,
                               u"CREATE TRIGGER Rewrite AFTER UPDATE ON Questions BEGIN "
                               "UPDATE sqlite_master SET sql = 'CREATE TABLE Questions (x)' WHERE name = 'Questions'; END"_s)
        << u"post"_s << u"table sqlite_master may not be modified"_s;
    QTest::newRow("writable_schema on the connection")
        << QString() << u"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE Questions (x)' "
                        "WHERE name = 'Questions'"_s
        << u"table sqlite_master may not be modified"_s;
}

void HostileFileTest::schemaRewritingItself()
{
    QFETCH(QString, crafted);
    QFETCH(QString, attempt);
    QFETCH(QString, message);
    TestDatabase db(OneQuestion);
    if (!crafted.isEmpty())
        db.exec(crafted);
    const QString schemaBefore = db.scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master WHERE type = 'table'"_s);

    EditorTables t(db.path());
    t.openAll();
    if (attempt == u"post"_s) {
        t.questions.setFieldText(t.questions.fieldIndex(u"q_cost"_s), u"500"_s);
        QCOMPARE(errorOf([&] { t.questions.post(); }), message);
        QCOMPARE(db.scalar(u"SELECT q_cost FROM Questions"_s), u"100"_s);
    } else {
        QCOMPARE(errorOf([&] { execute(t.connection.handle(), attempt.toUtf8()); }), message);
    }
    QCOMPARE(db.scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master WHERE type = 'table'"_s), schemaBefore);
    QCOMPARE(db.scalar(u"PRAGMA integrity_check"_s), u"ok"_s);
}

void HostileFileTest::valueOverTheLimit_data()
{
    QTest::addColumn<bool>("inTheFile"); // otherwise posted from the editor
    QTest::newRow("held in the file") << true;
    QTest::newRow("posted") << false;
}

// A value one byte over the limit is refused where it meets the engine, without the program
// trying to hold it.
void HostileFileTest::valueOverTheLimit()
{
    QFETCH(bool, inTheFile);
    const QString tooBig = u"string or blob too big"_s;
    TestDatabase db(OneQuestion);
    if (inTheFile) {
        db.exec(u"UPDATE Questions SET q_img = zeroblob(%1)"_s.arg(Hardening::MaxValueBytes + 1));
        EditorTables t(db.path());
        t.themes.open();
        QCOMPARE(errorOf([&] { t.questions.open(); }), tooBig);
        QVERIFY(!t.questions.isOpen());
        // The game reads q_text, never q_img, but "select *" takes every column.
        Query query(&t.connection, u"ADOQuery2"_s);
        query.setSql(u"select * from questions, categories where category_id=cat_id and q_id = 1"_s);
        QCOMPARE(errorOf([&] { query.open(); }), tooBig);
        return;
    }
    EditorTables t(db.path());
    t.openAll();
    t.questions.setFieldValue(t.questions.fieldIndex(u"q_img"_s), QByteArray(Hardening::MaxValueBytes + 1, 'x'));
    QCOMPARE(errorOf([&] { t.questions.post(); }), tooBig);
    QCOMPARE(t.questions.state(), DataTable::State::Editing);
    QCOMPARE(db.scalar(u"SELECT typeof(q_img) FROM Questions"_s), u"null"_s);
}

// The limit leaves room for what the content tool stores: a picture of 64 MB beside a
// question of 5 MB.
void HostileFileTest::largestPictureWithALongTextFits()
{
    TestDatabase db(OneQuestion);
    EditorTables t(db.path());
    t.openAll();
    t.questions.setFieldValue(t.questions.fieldIndex(u"q_img"_s), QByteArray(64 * 1024 * 1024, 'p'));
    t.questions.setFieldText(t.questions.fieldIndex(u"q_text"_s), u"слово "_s.repeated(476000));
    t.questions.post();
    QCOMPARE(t.questions.state(), DataTable::State::Browsing);
    QCOMPARE(db.scalar(u"SELECT length(q_img) || ' ' || length(CAST(q_text AS BLOB)) FROM Questions"_s),
             u"67108864 5236000"_s);
}

void HostileFileTest::viewThatMakesUpRows_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("message"); // {rows}: the rows allowed and one, {bytes}: the file's; empty: it opens
    // The editor kept every row of a view that never ends, until memory ran out.
    QTest::newRow("rows without end")
        << u"DROP TABLE Themes; CREATE VIEW Themes AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
           "SELECT n AS th_id, 'Тема' AS th_name FROM r"_s
        << u"Themes: {rows} rows read from a file of {bytes} bytes, more than it can hold: a view that makes them up"_s;
    // Each row a name of 60 MB that the file does not hold.
    QTest::newRow("values the file does not hold")
        << u"ALTER TABLE Themes RENAME TO Stored; INSERT INTO Stored (th_id, th_name) VALUES (1, 'Т'); "
           "CREATE VIEW Themes AS SELECT th_id, zeroblob(60000000) AS th_name FROM Stored"_s
        << u"Themes: 60000000 bytes of values read from a file of {bytes} bytes, more than it can hold: a view that makes them up"_s;
    // Real rows beyond the first thousand, where the bound starts to be looked at, open as ever.
    QTest::newRow("stored rows")
        << u"INSERT INTO Themes (th_id, th_name) WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
           "WHERE n < 5000) SELECT n, 'Т' FROM r"_s
        << QString();
}

void HostileFileTest::viewThatMakesUpRows()
{
    QFETCH(QString, schema);
    QFETCH(QString, message);
    TestDatabase db(OneQuestion + QStringList{schema});
    const qint64 bytes = QFileInfo(db.path()).size();
    message.replace(u"{rows}"_s, QString::number(1000 + bytes / 4 + 1)).replace(u"{bytes}"_s, QString::number(bytes));
    EditorTables t(db.path());
    QCOMPARE(errorOf([&] { t.themes.open(); }), message);
    QCOMPARE(t.themes.isOpen(), message.isEmpty());
    if (message.isEmpty())
        QCOMPARE(t.themes.rowCount(), 5000);
    // The connection goes on working.
    Query query(&t.connection, u"ADOQuery2"_s);
    query.setSql(u"select count(*) as n from categories"_s);
    query.open();
    QCOMPARE(query.fieldAsInteger(u"n"_s), 1);
}

QTEST_MAIN(HostileFileTest)
#include "tst_hostilefile.moc"
