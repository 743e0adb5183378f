// The table layer under the question editor on real database files: field checks, kinds that
// follow column affinity, integer text, looked-up values, and the keys of rows and themes.

#include "TableFixtures.h"

#include <QTest>

using namespace TableFixtures;

// Each test builds a small database file with its own SQL, opens it through the editor's tables,
// and checks both sides: what a DataTable shows and, through TestDatabase, what the file really
// holds. Errors are caught by errorOf, which gives their text, or an empty string when nothing
// failed. In the shown columns an underscore stands for an empty value.
class TableFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldChecks_data();
    void fieldChecks();
    void lookedUpValues();
    void lookedUpValuesFollowTheirTable();
    void lookedUpTablePostsFirst();
    void integerText_data();
    void integerText();
    void kindsFollowColumnAffinity_data();
    void kindsFollowColumnAffinity();
    void keysOfAnyStoredValue_data();
    void keysOfAnyStoredValue();
    void themeKeys();
    void themesWithoutKeys();
};

// The statements change the standard test schema. An empty message means that the tables must
// open. categoriesOpen tells where opening stopped: false when Categories itself was refused, true
// when Categories had opened and any fault lay in Questions.
void TableFieldsTest::fieldChecks_data()
{
    QTest::addColumn<QStringList>("schema");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("categoriesOpen");

    const QString dropCat = u"DROP TABLE Categories"_s;
    const QString dropQuest = u"DROP TABLE Questions"_s;
    QTest::newRow("missing column")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, theme_id INTEGER)"_s}
        << u"Field 'cat_name' not found"_s << false;
    QTest::newRow("text as integer")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, cat_name INTEGER, "
                                "theme_id INTEGER)"_s}
        << u"Type mismatch for field 'cat_name', expecting: WideString actual: Integer"_s << false;
    // In SQLite a column declared INTEGER is filled in by the engine only when it is also the
    // primary key. Without that, cat_id is an ordinary number and fails the check for AutoInc.
    QTest::newRow("key that is not set by the database")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER, cat_name NVARCHAR(50), theme_id INTEGER)"_s}
        << u"Type mismatch for field 'cat_id', expecting: AutoInc actual: Integer"_s << false;
    // The field expects WideString, yet VARCHAR of another length is accepted: neither the size
    // nor the difference between the two sized text kinds counts as a mismatch.
    QTest::newRow("plain text of another size")
        << QStringList{dropCat, u"CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY, cat_name VARCHAR(20), "
                                "theme_id INTEGER)"_s}
        << QString() << true;
    QTest::newRow("names in other case")
        << QStringList{dropCat, u"CREATE TABLE CATEGORIES (CAT_ID integer primary key, Cat_Name nvarchar(50), "
                                "THEME_ID int)"_s}
        << QString() << true;
    QTest::newRow("memo as sized text")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text VARCHAR(200), "
                                  "category_id INTEGER, q_img BLOB, q_cost INTEGER)"_s}
        << u"Type mismatch for field 'q_text', expecting: Memo actual: String"_s << true;
    QTest::newRow("blob as memo")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text LONGTEXT, "
                                  "category_id INTEGER, q_img TEXT, q_cost INTEGER)"_s}
        << u"Type mismatch for field 'q_img', expecting: Blob actual: Memo"_s << true;
    // SQLite goes by parts of the declared name. MEMO contains none of the parts that mean text,
    // so the column gets numeric affinity and its kind is Float, despite the name.
    QTest::newRow("memo declared MEMO, numeric to the engine")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text MEMO, "
                                  "category_id INTEGER, q_img BLOB, q_cost INTEGER)"_s}
        << u"Type mismatch for field 'q_text', expecting: Memo actual: Float"_s << true;
    QTest::newRow("cost as float")
        << QStringList{dropQuest, u"CREATE TABLE Questions (q_id INTEGER PRIMARY KEY, q_text LONGTEXT, "
                                  "category_id INTEGER, q_img BLOB, q_cost REAL)"_s}
        << u"Type mismatch for field 'q_cost', expecting: Integer actual: Float"_s << true;
    QTest::newRow("missing table") << QStringList{dropQuest} << u"no such table: Questions"_s << true;
    // Opening Questions opens Categories first, so the error names the looked-up table and neither
    // of the two is left open.
    QTest::newRow("missing looked-up table") << QStringList{dropCat} << u"no such table: Categories"_s << false;
}

void TableFieldsTest::fieldChecks()
{
    QFETCH(QStringList, schema);
    QFETCH(QString, message);
    QFETCH(bool, categoriesOpen);

    TestDatabase db(schema);
    EditorTables t(db.path());
    t.themes.open();
    // Categories is never opened here directly: opening questions must do it, and an error in
    // either one comes out of this call.
    QCOMPARE(errorOf([&] { t.questions.open(); }), message);
    QCOMPARE(t.questions.isOpen(), message.isEmpty());
    QCOMPARE(t.categories.isOpen(), categoriesOpen);
    // In each schema that passes, the name column follows the key, so its index is 1. The row with
    // names in other case also proves that fields are found whatever the case of their letters.
    if (message.isEmpty())
        QCOMPARE(t.categories.fieldIndex(u"cat_name"_s), 1);
}

void TableFieldsTest::lookedUpValues()
{
    // Themes without a unique key are needed because key 1 is inserted twice. The categories cover
    // a match, a second match, a key that no theme has, and NULL.
    TestDatabase db(KeylessThemes + QStringList{u"INSERT INTO Themes VALUES (1, 'Первая'), (2, 'Вторая'), (1, 'Повтор')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1), ('b', 2), ('c', 7), ('d', NULL)"_s});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    DataTable &cat = t.categories;
    // l_theme is the looked-up name, worked out from theme_id; theme_id is the field that is
    // stored and edited.
    const int lTheme = cat.fieldIndex(u"l_theme"_s);
    const int themeId = cat.fieldIndex(u"theme_id"_s);

    // The first theme with the key; empty for no match and for no key.
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"Первая,Вторая,_,_"_s);

    // A changed key shows its name at once, before the row is posted.
    QSignalSpy fieldChanged(&cat, &DataTable::fieldChanged);
    cat.setFieldText(themeId, u"2"_s);
    QCOMPARE(cat.fieldValue(lTheme).toString(), u"Вторая"_s);
    // The signal must name the looked-up field too, although just theme_id was set; a view would
    // otherwise keep showing the old name.
    QVERIFY(fieldChanged.contains(QVariantList{lTheme}));
    // Empty text makes the key NULL, and a NULL key gives an invalid value, not the name of some
    // theme.
    cat.setFieldText(themeId, QString());
    QVERIFY(!cat.fieldValue(lTheme).isValid());
    cat.setFieldText(themeId, u"1"_s);
    cat.post();
    QCOMPARE(cat.fieldValue(lTheme).toString(), u"Первая"_s);

    // The looked-up table as a whole: locate and look up by key.
    QCOMPARE(t.themes.locate(u"TH_ID"_s, 2), 1);
    // A key that isn't there gives -1, and so does an invalid one: a NULL key matches no row.
    QCOMPARE(t.themes.locate(u"th_id"_s, 9), -1);
    QCOMPARE(t.themes.locate(u"th_id"_s, QVariant()), -1);
    // Two themes have key 1; as in the shown column, the first one wins.
    QCOMPARE(t.themes.lookup(u"th_id"_s, 1, u"th_name"_s).toString(), u"Первая"_s);
}

void TableFieldsTest::lookedUpValuesFollowTheirTable()
{
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Первая'), (2, 'Вторая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', 1), ('b', 2), ('c', 2)"_s});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    DataTable &themes = t.themes;
    DataTable &cat = t.categories;
    // Emitted by the categories, not by the themes: it tells their viewers that names have changed
    // although no category row was touched.
    QSignalSpy changed(&cat, &DataTable::lookedUpValuesChanged);

    // A renamed theme shows once posted.
    themes.moveTo(1);
    themes.setFieldText(themes.fieldIndex(u"th_name"_s), u"Другая"_s);
    themes.post();
    // Row 1 is the theme with key 2, which two categories use, so both change.
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"Первая,Другая,Другая"_s);
    QVERIFY(!changed.isEmpty());

    // A theme whose key changes no longer names its categories.
    themes.setFieldText(themes.fieldIndex(u"th_id"_s), u"5"_s);
    themes.post();
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"Первая,_,_"_s);

    // A deleted theme leaves its categories in place with an empty name.
    themes.first();
    // Cleared so that the next check proves a signal from the removal and not from the earlier
    // posts.
    changed.clear();
    themes.remove();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(cat.rowCount(), 3);
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"_,_,_"_s);

    // A closed looked-up table gives empty names; opened again, they are back.
    db.exec(u"INSERT INTO Themes VALUES (2, 'Снова')"_s);
    // The row was added behind the table's back, so the table has to be closed and opened to read
    // it.
    themes.close();
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"_,_,_"_s);
    themes.open();
    // The first category stays empty: its theme, key 1, was deleted above, and the new row has key
    // 2.
    QCOMPARE(shownColumn(cat, u"l_theme"_s), u"_,Снова,Снова"_s);
}

void TableFieldsTest::lookedUpTablePostsFirst()
{
    // The CHECK gives the test a value that the file itself refuses, so that a post can be made to
    // fail at the end.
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
    // Moving reads another category, and reading one needs names from Themes, so the pending
    // change there is written first. A look at the file and at the new row confirms both halves.
    cat.next();
    QCOMPARE(themes.state(), DataTable::State::Browsing);
    QCOMPARE(fileThemeNames(db), u"Z,B"_s);
    QCOMPARE(cat.fieldValue(cat.fieldIndex(u"l_theme"_s)).toString(), u"B"_s);

    // ...start editing one, or change a field; an untouched one is dropped.
    themes.setFieldText(thName, u"Y"_s);
    cat.edit();
    QCOMPARE(fileThemeNames(db), u"Y,B"_s);
    // Nothing is typed into the new theme, so when the categories ask for a post it is discarded.
    // The row count goes back to 2 and the file gets no blank theme.
    themes.append();
    cat.setFieldText(cat.fieldIndex(u"cat_name"_s), u"bb"_s);
    QCOMPARE(themes.state(), DataTable::State::Browsing);
    QCOMPARE(themes.rowCount(), 2);
    // Ends the edit begun above, so that the next step starts from a category without changes.
    cat.cancel();

    // And a pending category change likewise by the questions.
    cat.setFieldText(cat.fieldIndex(u"cat_name"_s), u"new"_s);
    // Questions look up Categories as Categories look up Themes, so the same rule holds one level
    // further on. The current category is the second, hence cat_id 2 in the query.
    t.questions.next();
    QCOMPARE(cat.state(), DataTable::State::Browsing);
    QCOMPARE(db.scalar(u"SELECT cat_name FROM Categories WHERE cat_id = 2"_s), u"new"_s);

    // A refused post over there stops the step that asked for it here.
    themes.setFieldText(thName, u"bad"_s);
    const int before = cat.currentRow();
    // Just the start of the text is compared, as what follows comes from the engine. The error
    // leaves prior before the move is made.
    QVERIFY(errorOf([&] { cat.prior(); }).startsWith(u"CHECK constraint failed"_s));
    QCOMPARE(cat.currentRow(), before);
    // The refused theme is still being edited, so the user's text isn't lost and can be corrected
    // or cancelled.
    QCOMPARE(themes.state(), DataTable::State::Editing);
}

// For text that is refused the stored column is left empty, as the test returns before it looks at
// the file.
void TableFieldsTest::integerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored"); // in the file after posting; "null" for NULL

    QTest::newRow("plus sign alone") << u"+"_s << false << QString();
    QTest::newRow("minus sign alone") << u"-"_s << false << QString();
    QTest::newRow("leading blank") << u" 12"_s << false << QString();
    QTest::newRow("trailing blank") << u"12 "_s << false << QString();
    // The limits are those of a signed 32-bit number: 2147483647 is the largest accepted, and this
    // is one more. The next row is one less than the smallest.
    QTest::newRow("just past the range") << u"2147483648"_s << false << QString();
    QTest::newRow("just below the range") << u"-2147483649"_s << false << QString();
    QTest::newRow("exponent") << u"1e3"_s << false << QString();
    QTest::newRow("two signs") << u"+-1"_s << false << QString();
    // These are digits to Unicode, but only 0 to 9 are taken.
    QTest::newRow("other digits") << u"١٢"_s << false << QString();
    // Empty text isn't an error: it clears the field, which is stored as NULL and not as 0.
    QTest::newRow("empty") << QString() << true << u"null"_s;
    QTest::newRow("smallest") << u"-2147483648"_s << true << u"-2147483648"_s;
    QTest::newRow("largest") << u"2147483647"_s << true << u"2147483647"_s;
    QTest::newRow("plus sign") << u"+7"_s << true << u"7"_s;
    // The text is stored as a number, so leading zeros and a plus sign don't survive: -007 becomes
    // -7.
    QTest::newRow("leading zeros") << u"-007"_s << true << u"-7"_s;
}

void TableFieldsTest::integerText()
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
        QCOMPARE(q.fieldValue(cost).toLongLong(), 100);
        // Refused text must not start an edit: the table is still browsing and the cost is still
        // 100.
        QCOMPARE(q.state(), DataTable::State::Browsing);
        // Also while editing: the field keeps its value.
        q.setFieldText(cost, u"5"_s);
        QVERIFY(!errorOf([&] { q.setFieldText(cost, text); }).isEmpty());
        QCOMPARE(q.fieldValue(cost).toLongLong(), 5);
        return;
    }
    QCOMPARE(error, QString());
    q.post();
    QCOMPARE(db.scalar(u"SELECT coalesce(q_cost, 'null') FROM Questions"_s), stored);
    // The comparison above can't tell the number 7 from the text '7', so the storage class is
    // checked too.
    QCOMPARE(db.scalar(u"SELECT typeof(q_cost) FROM Questions"_s), stored == u"null" ? u"null"_s : u"integer"_s);
}

void TableFieldsTest::kindsFollowColumnAffinity_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<FieldKind>("kind");

    // Names with TEXT or CLOB in them give a memo; the sized CHAR names below give Text or, with
    // the leading N, WideText.
    QTest::newRow("LONGTEXT") << u"LONGTEXT"_s << FieldKind::Memo;
    QTest::newRow("TEXT") << u"TEXT"_s << FieldKind::Memo;
    QTest::newRow("CLOB") << u"CLOB"_s << FieldKind::Memo;
    QTest::newRow("VARCHAR(50)") << u"VARCHAR(50)"_s << FieldKind::Text;
    QTest::newRow("NVARCHAR(50)") << u"NVARCHAR(50)"_s << FieldKind::WideText;
    QTest::newRow("MEMO") << u"MEMO"_s << FieldKind::Float;
    // STRING, like MEMO and DATETIME, sounds like something other than a number but matches none
    // of SQLite's name parts, so it ends up numeric and is treated as Float.
    QTest::newRow("STRING") << u"STRING"_s << FieldKind::Float;
    QTest::newRow("DATETIME") << u"DATETIME"_s << FieldKind::Float;
    QTest::newRow("NUMERIC") << u"NUMERIC"_s << FieldKind::Float;
    QTest::newRow("DOUBLE") << u"DOUBLE"_s << FieldKind::Float;
    QTest::newRow("INT") << u"INT"_s << FieldKind::Integer;
    // Both CHAR and INT occur here. SQLite looks for INT first, so the column is an integer.
    QTest::newRow("CHARINT") << u"CHARINT"_s << FieldKind::Integer;
    // The INT inside POINT decides, ahead of the FLOA at the start.
    QTest::newRow("FLOATING POINT") << u"FLOATING POINT"_s << FieldKind::Integer;
    QTest::newRow("BLOB") << u"BLOB"_s << FieldKind::Blob;
    // A column without a declared type keeps values as they are given, just as a BLOB column does,
    // and so gets the same kind.
    QTest::newRow("no type") << QString() << FieldKind::Blob;
}

void TableFieldsTest::kindsFollowColumnAffinity()
{
    QFETCH(QString, declared);
    QFETCH(FieldKind, kind);

    // Text that looks like a number, stored the way a post binds text.
    TestDatabase db({u"CREATE TABLE Kinds (c %1)"_s.arg(declared), u"INSERT INTO Kinds VALUES ('007')"_s});
    // Declared before the table that holds a pointer to it, so it is destroyed after that table.
    Connection connection(db.path());
    DataTable table(&connection, u"tbKinds"_s);
    table.setTableName(u"Kinds"_s);
    table.open();
    QCOMPARE(table.field(0).kind, kind);

    // A text kind is one whose column keeps text as text.
    const bool textKind = kind == FieldKind::Memo || kind == FieldKind::Text || kind == FieldKind::WideText;
    // A text column keeps '007' as text. A numeric one turns it into the number 7, and the zeros
    // are gone. This shows whether the kind chosen by the table agrees with what the engine really
    // does.
    const QString stored = db.scalar(u"SELECT typeof(c) FROM Kinds"_s);
    // Blob is left out because such a column also keeps text as text, although its kind isn't a
    // text kind.
    if (kind != FieldKind::Blob)
        QCOMPARE(stored == u"text", textKind);
    if (textKind)
        QCOMPARE(table.value(0, 0).toString(), u"007"_s);
}

void TableFieldsTest::keysOfAnyStoredValue_data()
{
    QTest::addColumn<QString>("themeKey");
    QTest::addColumn<QString>("categoryKey");
    QTest::addColumn<bool>("found");

    // Far outside the 64-bit integers, so the two keys have to be compared as reals, without a
    // conversion that would overflow.
    QTest::newRow("huge real") << u"1e300"_s << u"1e300"_s << true;
    QTest::newRow("huge negative real") << u"-1e300"_s << u"-1e300"_s << true;
    QTest::newRow("2^63 as a real") << u"9223372036854775808.0"_s << u"9223372036854775808.0"_s << true;
    // The largest integer is 2^63 - 1. Turned into a double it rounds up to 2^63 and would seem
    // equal to the theme's key, so comparing both as doubles gives a false match.
    QTest::newRow("2^63 as a real, the largest integer") << u"9223372036854775808.0"_s
                                                         << u"9223372036854775807"_s << false;
    // -2^63 is exact in both forms, so here the real and the integer are the same key.
    QTest::newRow("-2^63 as a real and as an integer") << u"-9223372036854775808.0"_s
                                                       << u"-9223372036854775808"_s << true;
    QTest::newRow("huge real, small integer") << u"1e300"_s << u"1"_s << false;
    QTest::newRow("fraction") << u"2.5"_s << u"2.5"_s << true;
    // 2.5 must not be cut down to 2 to make a match.
    QTest::newRow("fraction, integer") << u"2.5"_s << u"2"_s << false;
    // SQLite lets a column declared as a number hold text, so keys can be text and are compared as
    // such.
    QTest::newRow("text") << u"'abc'"_s << u"'abc'"_s << true;
}

void TableFieldsTest::keysOfAnyStoredValue()
{
    QFETCH(QString, themeKey);
    QFETCH(QString, categoryKey);
    QFETCH(bool, found);

    // The sought theme comes first, so a hit is row 0. The second, with key 7, is there to show up
    // if a wrong row is chosen.
    TestDatabase db(KeylessThemes
                    + QStringList{u"INSERT INTO Themes VALUES (%1, 'Найдена'), (7, 'Другая')"_s.arg(themeKey),
                                  u"INSERT INTO Categories (cat_name, theme_id) VALUES ('a', %1)"_s.arg(categoryKey)});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), found ? u"Найдена"_s : u"_"_s);
    // The key is taken as the table read it from the file, so locate gets the same type of value
    // that the looked-up column works with.
    const QVariant key = t.categories.value(0, t.categories.fieldIndex(u"theme_id"_s));
    QCOMPARE(t.themes.locate(u"th_id"_s, key), found ? 0 : -1);

    // The theme's key written into the category (as a choice in the looked-up list does):
    // an integer field takes only a whole number in range.
    const QVariant themeId = t.themes.value(0, t.themes.fieldIndex(u"th_id"_s));
    const int themeField = t.categories.fieldIndex(u"theme_id"_s);
    qint64 whole = 0;
    // An integer passes, and so does a real that is whole and in range. With 2.5, 1e300 or 'abc'
    // as the theme's key, setFieldValue has to fail.
    const bool integral = themeId.typeId() == QMetaType::LongLong
        || (themeId.typeId() == QMetaType::Double && CellValues::wholeInteger(themeId.toDouble(), &whole));
    const QString error = errorOf([&] { t.categories.setFieldValue(themeField, themeId); });
    QCOMPARE(error.isEmpty(), integral);
    // A real that was accepted must have been turned into an integer in the row, not kept as a
    // double.
    if (integral)
        QCOMPARE(t.categories.fieldValue(themeField).typeId(), QMetaType::LongLong);
}

void TableFieldsTest::themeKeys()
{
    // No theme has the keys 3, 7 and 20 yet, though categories refer to them. Each number is used
    // below to show whether a new or changed key picks up such a category.
    TestDatabase db({u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'A'), (2, 'B')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('c3', 3), ('c7', 7), ('c20', 20)"_s});
    EditorTables t(db.path());
    t.themes.open();
    t.categories.open();
    DataTable &themes = t.themes;
    const int id = themes.fieldIndex(u"th_id"_s);
    const int name = themes.fieldIndex(u"th_name"_s);
    QCOMPARE(themes.field(id).kind, FieldKind::Integer);
    // Unlike cat_id, which must be AutoInc, the theme's key is a plain integer that the user may
    // type over.
    QVERIFY(!themes.field(id).isReadOnly());
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"_,_,_"_s);

    // A theme added without a key gets the next one that no category refers to (SQLite would
    // give 3, and with it the category that a deleted theme 3 left), read back into the row.
    themes.append();
    themes.setFieldText(name, u"C"_s);
    themes.post();
    // The highest key in use is 2. The next, 3, is still named by a category, so 4 is given, and
    // the row knows it without being read again.
    QCOMPARE(themes.fieldValue(id), QVariant::fromValue<qint64>(4));
    QCOMPARE(db.scalar(u"SELECT th_id FROM Themes WHERE th_name = 'C'"_s), u"4"_s);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"_,_,_"_s);

    // A key typed in is kept, and shown in the looked-up values at once; one in use is refused by the engine, and the row stays.
    themes.append();
    themes.setFieldText(name, u"D"_s);
    themes.setFieldText(id, u"2"_s);
    QCOMPARE(errorOf([&] { themes.post(); }), u"UNIQUE constraint failed: Themes.th_id"_s);
    // The failed post leaves the new row open with its text, so correcting the key to 7 and
    // posting once more is enough.
    QCOMPARE(themes.state(), DataTable::State::Inserting);
    themes.setFieldText(id, u"7"_s);
    themes.post();
    QCOMPARE(themes.fieldValue(id).toLongLong(), 7);
    // The category c7 had no theme until now; it takes the name D as soon as a theme has key 7.
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"_,D,_"_s);

    // A key changed moves the row to it; the row is then posted again under its new key.
    themes.moveTo(1);
    themes.setFieldText(id, u"20"_s);
    themes.post();
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || th_name, ',') FROM Themes ORDER BY th_id"_s),
             u"1A,4C,7D,20B"_s);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"_,D,B"_s);
    // A row is found in the file by its key, so this second post works only if the first one made
    // the table remember 20 in place of 2.
    themes.setFieldText(name, u"BB"_s);
    themes.post();
    QCOMPARE(db.scalar(u"SELECT th_name FROM Themes WHERE th_id = 20"_s), u"BB"_s);
    // In an update SQLite refuses NULL for an integer primary key, unlike in an insert, where a
    // missing key can be assigned.
    QCOMPARE(errorOf([&] {
                 themes.setFieldText(id, QString());
                 themes.post();
             }),
             u"datatype mismatch"_s);
    themes.cancel();

    // Another program's change of a key is the row gone for this one.
    db.exec(u"UPDATE Themes SET th_id = 21 WHERE th_id = 20"_s);
    // The table still knows this row by key 20, while the file now has 21, so the post finds no
    // row to change and must report that.
    themes.setFieldText(name, u"X"_s);
    QCOMPARE(errorOf([&] { themes.post(); }), RowNotLocated);
    themes.cancel();
    themes.refresh();
    // Refreshing drops the row whose key has gone. The same theme under key 21 is not picked up,
    // although it is in the file.
    QCOMPARE(shownColumn(themes, u"th_name"_s), u"A,C,D"_s);
    themes.moveTo(2);
    // Row 2 is now D. The last query shows that D was deleted and that the theme changed from
    // outside was left alone.
    themes.remove();
    QCOMPARE(db.scalar(u"SELECT group_concat(th_name, ',') FROM Themes ORDER BY th_id"_s), u"A,C,BB"_s);
}

void TableFieldsTest::themesWithoutKeys()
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
    QVERIFY(!themes.fieldValue(id).isValid());
    QCOMPARE(db.scalar(u"SELECT typeof(th_id) FROM Themes WHERE th_name = 'D'"_s), u"null"_s);
    // The row has no key, yet it must still be found in the file so that this second post can
    // change it.
    themes.setFieldText(id, u"3"_s);
    themes.post();
    // One of the three starting themes already has key 3. This schema has no unique constraint, so
    // the file accepts the duplicate, which themeKeys() shows being refused.
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Themes WHERE th_id = 3"_s), u"2"_s);
}

// The table layer needs no windows, so this runs with a core application and without a display.
QTEST_GUILESS_MAIN(TableFieldsTest)
#include "tst_tablefields.moc"
