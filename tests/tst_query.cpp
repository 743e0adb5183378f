// Queries on the shared connection: reading columns by name, results without rows, errors.

#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Query.h"
#include "data/Sqlite.h"

#include <QTest>

// Runs SQL against throwaway SQLite databases and checks what a Query hands back: column values,
// the end of the rows, and the message of a thrown Error. A test sets the SQL, binds its
// parameters, opens the query, then reads fields of the current row and steps with next until
// isEof. A function ending in _data fills a table, and Qt Test runs the function of the same name
// once for each of its rows. No test shares a database with another, so their order does not
// matter.
class QueryTest : public QObject
{
    Q_OBJECT

private slots:
    void readsColumns_data();
    void readsColumns();
    void textKeepsALeadingByteOrderMark();
    void resultWithoutRows();
    void missingColumnNamesTheQuery();
    void walksRowsInOrder();
    void errorsCarryTheEngineMessage_data();
    void errorsCarryTheEngineMessage();
    void reopensAfterAFailedOpen();
    void keptStatementRunsAfresh();
    void endlessStepIsStopped_data();
    void endlessStepIsStopped();
};

void QueryTest::readsColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    QTest::newRow("integer") << QStringLiteral("q_cost") << QStringLiteral("300") << qint64(300);
    QTest::newRow("negative") << QStringLiteral("category_id") << QStringLiteral("-7") << qint64(-7);
    // A QString() compares equal to an empty string, so this row accepts either as the text of
    // NULL; as an integer NULL must read 0.
    QTest::newRow("null") << QStringLiteral("q_en") << QString() << qint64(0);
    // The name asked for differs in case from the table's q_cost and must still find it.
    QTest::newRow("any case") << QStringLiteral("Q_COST") << QStringLiteral("300") << qint64(300);
    QTest::newRow("text of digits") << QStringLiteral("q_answer") << QStringLiteral("42") << qint64(42);
}

void QueryTest::readsColumns()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    TestDatabase db({QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) "
                                    "VALUES ('Вопрос', -7, 300, '42', NULL)")});
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery2"));
    query.setSql(QStringLiteral("select * from questions where q_id = ?"));
    // The parameter's number comes first, counted from 1, then its value. The only question
    // inserted into the new database gets q_id 1, so exactly that row is found.
    query.bindInteger(1, 1);
    query.open();
    QVERIFY(!query.isEof());
    QCOMPARE(query.fieldAsText(column), text);
    QCOMPARE(query.fieldAsInteger(column), integer);
}

void QueryTest::textKeepsALeadingByteOrderMark()
{
    // A question may begin with U+FEFF: it is part of the text, not a byte-order mark.
    TestDatabase db({QStringLiteral("INSERT INTO Questions (q_text, category_id) "
                                    "VALUES (CAST(X'EFBBBF' AS TEXT) || 'Вопрос', 1)")});
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery2"));
    query.setSql(QStringLiteral("select q_text from questions"));
    query.open();
    // Seven UTF-16 units are expected, U+FEFF and the six letters; a decoder that swallowed a
    // leading mark would return six.
    QCOMPARE(query.fieldAsText(QStringLiteral("q_text")), QStringLiteral("\uFEFFВопрос"));
}

void QueryTest::resultWithoutRows()
{
    TestDatabase db;
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery2"));
    query.setSql(QStringLiteral("select * from questions, categories where category_id=cat_id and q_id = ?"));
    query.bindInteger(1, 99);
    query.open();
    // A result without rows is no error: open returns normally and the query is at its end at
    // once.
    QVERIFY(query.isEof());
    // The columns are known though no row is, so reading them gives empty text and 0 instead of
    // throwing. Only a name that the result lacks throws, as missingColumnNamesTheQuery checks.
    QCOMPARE(query.fieldAsText(QStringLiteral("q_text")), QString());
    QCOMPARE(query.fieldAsInteger(QStringLiteral("q_cost")), 0);
    query.next(); // stays past the end
    QVERIFY(query.isEof());
}

void QueryTest::missingColumnNamesTheQuery()
{
    TestDatabase db({QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('А', 1)")});
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery1"));
    // The first statement stands on a row, the second has none: a wrong column name must be
    // reported in both cases. The second pass also reuses the query after it threw.
    for (const char *sql : {"select * from categories", "select * from categories where 0"}) {
        query.setSql(QString::fromLatin1(sql));
        query.open();
        try {
            query.fieldAsText(QStringLiteral("q_text"));
            QFAIL("no error");
        } catch (const Error &e) {
            // The part before the colon is the name given to the Query's constructor, which tells
            // the reader which query failed.
            QCOMPARE(e.message(), QStringLiteral("ADOQuery1: Field 'q_text' not found"));
        }
    }
}

void QueryTest::walksRowsInOrder()
{
    TestDatabase db({QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('А', 1), ('Б', 2), ('В', 1)")});
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery1"));
    // There is no ORDER BY: the expected order is the one in which SQLite yields the matching
    // rows, here that of their insertion.
    query.setSql(QStringLiteral("select * from categories where theme_id = ?"));
    query.bindInteger(1, 1);
    query.open();
    QStringList names;
    for (; !query.isEof(); query.next())
        names << query.fieldAsText(QStringLiteral("cat_name"));
    QCOMPARE(names, (QStringList{QStringLiteral("А"), QStringLiteral("В")}));
}

void QueryTest::errorsCarryTheEngineMessage_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing table") << QStringLiteral("select * from nowhere") << QStringLiteral("no such table: nowhere");
    QTest::newRow("syntax") << QStringLiteral("select from") << QStringLiteral("near \"from\": syntax error");
    // This statement prepares without error and fails only when run: the value is the smallest
    // 64-bit integer, whose absolute value does not fit in 64 bits. The error is expected from
    // open, so open has to take the first step too.
    QTest::newRow("runtime") << QStringLiteral("select abs(-9223372036854775807 - 1)") << QStringLiteral("integer overflow");
}

void QueryTest::errorsCarryTheEngineMessage()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    TestDatabase db;
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery1"));
    query.setSql(sql);
    try {
        query.open();
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY(!query.isOpen());
    // Dots, blanks and line breaks are stripped from the end in any mixture, while the blank
    // between the words stays.
    QCOMPARE(trimmedMessage(QStringLiteral("Bad thing. . \n")), QStringLiteral("Bad thing"));
}

void QueryTest::reopensAfterAFailedOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    Connection connection(path);
    QVERIFY_THROWS_EXCEPTION(Error, connection.open());
    QVERIFY(!connection.isOpen());
    QVERIFY(!QFile::exists(path)); // never created
    TestDatabase good;
    // QFile::copy does not overwrite, so this would also fail if the failed open had left a file
    // at the path.
    QVERIFY(QFile::copy(good.path(), path));
    Query query(&connection, QStringLiteral("ADOQuery1"));
    query.setSql(QStringLiteral("select count(*) as n from themes"));
    // The connection is not opened again by hand: opening the query has to do it, after the
    // earlier failure.
    query.open();
    QCOMPARE(query.fieldAsInteger(QStringLiteral("n")), 0);
    QVERIFY(connection.isChangeable());
}

void QueryTest::keptStatementRunsAfresh()
{
    TestDatabase db({QStringLiteral("INSERT INTO Categories (cat_name, theme_id) VALUES ('А', 1), ('Б', 2), ('В', 1)")});
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery1"));
    query.setKeepsPrepared(true);
    // Sets the same SQL text on each call, so that the kept statement can serve again with another
    // value bound.
    const auto names = [&](qint64 theme) {
        query.setSql(QStringLiteral("select * from categories where theme_id = ?"));
        query.bindInteger(1, theme);
        query.open();
        QStringList read;
        for (; !query.isEof(); query.next())
            read << query.fieldAsText(QStringLiteral("cat_name"));
        query.close();
        return read;
    };
    QCOMPARE(names(1), (QStringList{QStringLiteral("А"), QStringLiteral("В")}));
    // A binding or a row position left from the call before would show here as wrong names.
    QCOMPARE(names(2), (QStringList{QStringLiteral("Б")}));
    // Another statement is prepared for itself, and the kept one again after it.
    query.setSql(QStringLiteral("select count(*) as n from categories"));
    query.open();
    QCOMPARE(query.fieldAsInteger(QStringLiteral("n")), 3);
    QCOMPARE(names(1), (QStringList{QStringLiteral("А"), QStringLiteral("В")}));
    // Closed in the middle of its rows, the kept statement holds no lock: another program writes.
    query.setSql(QStringLiteral("select * from categories where theme_id = ?"));
    query.bindInteger(1, 1);
    query.open();
    // Theme 1 has two rows and only the first has been reached, so the close below interrupts an
    // unfinished result.
    QVERIFY(!query.isEof());
    query.close();
    db.exec(QStringLiteral("DELETE FROM Categories WHERE cat_name = 'В'"));
    // The deleted row is gone from the next run, so the kept statement reads the table anew.
    QCOMPARE(names(1), (QStringList{QStringLiteral("А")}));
}

void QueryTest::endlessStepIsStopped_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("error"); // empty: the statement runs to its end
    // A base from someone else replaced its categories with a view that never ends: the
    // board's statement used to hang the game for good.
    QTest::newRow("endless view") << QStringLiteral(
        "DROP TABLE Categories;"
        "CREATE VIEW Categories AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)"
        "  SELECT n AS cat_id, 'к' AS cat_name, n % 2 + 2 AS theme_id FROM r")
                                  << QStringLiteral("interrupted");
    // The bound is far above real work: 300,000 categories scanned without an index.
    QTest::newRow("big scan") << QStringLiteral(
        "DROP INDEX Categories_theme_id;"
        "INSERT INTO Categories (cat_name, theme_id) WITH RECURSIVE r(n) AS"
        "  (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 300000) SELECT 'к', 2 FROM r")
                              << QString();
}

void QueryTest::endlessStepIsStopped()
{
    QFETCH(QString, schema);
    QFETCH(QString, error);
    TestDatabase db({schema});
    Connection connection(db.path());
    Query query(&connection, QStringLiteral("ADOQuery1"));
    query.setSql(QStringLiteral("select * from categories where theme_id = ?"));
    // Neither schema has a row with theme 1: the view's n % 2 + 2 gives only 2 or 3, and the big
    // table holds only 2. The engine therefore searches all rows within the first step, without
    // end in the view and through 300,000 rows in the table.
    query.bindInteger(1, 1);
    try {
        query.open();
        // Reached only if open did not throw, which is right for the big scan alone.
        QVERIFY2(error.isEmpty(), "no error");
        QVERIFY(query.isEof());
    } catch (const Error &e) {
        QCOMPARE(e.message(), error);
    }
    // The connection goes on working.
    query.setSql(QStringLiteral("select count(*) as n from themes"));
    query.open();
    // The interruption must end with the statement it stopped and not carry over to this one.
    QCOMPARE(query.fieldAsInteger(QStringLiteral("n")), 0);
}

// The guiless main creates a QCoreApplication, so these tests need no display; a test that used
// widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"
