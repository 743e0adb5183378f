// The table layer under the question editor on real database files: opening, the states and
// their transitions, inserting, empty tables, and rereading rows and the refresh command.

#include "TableFixtures.h"

#include <QTest>

using namespace TableFixtures;

// Drives the editor's tables through opening, moving, editing, inserting, deleting and refreshing,
// and checks what they show against what the file holds. The transition test puts a table into a
// named start state, carries out one action and compares the results, including what the signals
// reported. The refresh command is checked as a sequence: pending changes are posted, the tables
// are closed, then themes, categories and questions are opened again in that order. A failure
// stops the sequence where it occurs.
class TableStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void openReadsEveryRowAndField();
    void stateTransitions_data();
    void stateTransitions();
    void insertReadsTheRowBack();
    void emptyTable();
    void refreshRereadsHeldRows();
    void refreshCommand();
    void refreshCommandStopsAtFailure_data();
    void refreshCommandStopsAtFailure();
};

void TableStatesTest::openReadsEveryRowAndField()
{
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Лармистон'), (2, 'Вторая')"_s,
                     u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Реки', 1), ('Горы', 2)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_img, q_cost) VALUES "
                     "('Самая длинная река?', 1, x'00ff', 100), ('Высочайшая гора?', 2, NULL, NULL)"_s});
    EditorTables t(db.path());
    // Set before the tables open, or the signal would be missed; the count of 1 below shows that
    // the categories open once, not a second time for the lookup.
    QSignalSpy opened(&t.categories, &DataTable::opened);
    t.openAll();

    // Opening the questions opened the categories through the looked-up field.
    QVERIFY(t.categories.isOpen());
    QCOMPARE(opened.count(), 1);

    // Themes: a field per column, kinds and sizes from the declared types.
    QCOMPARE(t.themes.fieldCount(), 2);
    QCOMPARE(t.themes.field(0).name, u"th_id"_s);
    QCOMPARE(t.themes.field(0).kind, FieldKind::Integer);
    QCOMPARE(t.themes.field(1).kind, FieldKind::Text);
    QCOMPARE(t.themes.field(1).size, 50);
    QCOMPARE(shownColumn(t.themes, u"th_name"_s), u"Лармистон,Вторая"_s);

    QCOMPARE(t.questions.rowCount(), 2);
    QCOMPARE(t.questions.currentRow(), 0);
    QCOMPARE(t.questions.state(), DataTable::State::Browsing);
    QCOMPARE(t.questions.fieldIndex(u"Q_TEXT"_s), 1);
    QCOMPARE(t.questions.value(0, 0), QVariant::fromValue<qint64>(1));
    QCOMPARE(t.questions.value(0, 1).toString(), u"Самая длинная река?"_s);
    // The blob starts with a zero byte, so the length 2 has to be given: without it QByteArray
    // would stop at that byte and be empty.
    QCOMPARE(t.questions.value(0, 3).toByteArray(), QByteArray("\x00\xff", 2));
    // NULL in the file reads as an invalid QVariant, which keeps it apart from an empty blob or 0.
    QVERIFY(!t.questions.value(1, 3).isValid());
    QVERIFY(!t.questions.value(1, 4).isValid());
    QCOMPARE(shownColumn(t.questions, u"l_category"_s), u"Реки,Горы"_s);
    QCOMPARE(shownColumn(t.categories, u"l_theme"_s), u"Лармистон,Вторая"_s);
    QVERIFY(t.questions.heldBytes() > 0);
}

// Lists what each action must lead to from each start state: the new state, the names shown, the
// current row and the names in the file. Shown and stored names differ while a change is pending,
// and also after a post where the new row keeps its place: A,N,B,C in the table is A,B,C,N in the
// file.
void TableStatesTest::stateTransitions_data()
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
    struct Case
    {
        const char *action;
        S state;
        QString shown;
        int current;
        QString file;
    };
    // Names each case by start and action and expects no error; the closed table's cases are added
    // separately below because eight of them do raise one.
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
    // Leaving the row posts X first: insert() stores A,X,C and then shows an empty row above X.
    // cancel() goes back to B without a write, and delete drops the entered X and removes the row
    // from the file.
    add("editing", {{"edit", S::Editing, axc, 1, abc},
                    {"insert", S::Inserting, u"A,_,X,C"_s, 1, axc},
                    {"append", S::Inserting, u"A,X,C,_"_s, 3, axc},
                    {"post", S::Browsing, axc, 1, axc},
                    {"cancel", S::Browsing, abc, 1, abc},
                    {"delete", S::Browsing, u"A,C"_s, 1, u"A,C"_s},
                    {"refresh", S::Browsing, axc, 1, axc},
                    {"next", S::Browsing, axc, 2, axc},
                    {"prior", S::Browsing, axc, 0, axc}});
    // No value was changed, so leaving the row only ends the editing; the file keeps A,B,C except
    // where the row is deleted.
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
    const QString abcn = u"A,B,C,N"_s;
    // insert() posts N and then opens an empty row above it, which moves N down to row 2. delete
    // only drops the unsaved row, so B is current again and the file is unchanged. refresh keeps N
    // above B because it rereads the rows in the order held.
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
    // A closed table has no rows and no current one, so -1 is expected. cancel() is the one action
    // that raises nothing, since there is nothing pending to give up.
    for (const char *action : {"edit", "insert", "append", "post", "delete", "refresh", "next", "prior"})
        QTest::addRow("closed, %s", action) << u"closed"_s << QString::fromLatin1(action) << ClosedDataset
                                            << S::Closed << QString() << -1 << abc;
    QTest::addRow("closed, cancel") << u"closed"_s << u"cancel"_s << QString() << S::Closed << QString() << -1 << abc;
}

void TableStatesTest::stateTransitions()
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
    table.moveTo(1);
    const int id = table.fieldIndex(u"th_id"_s);
    const int name = table.fieldIndex(u"th_name"_s);
    if (start == u"closed") {
        table.close();
    } else if (start == u"editing") {
        table.setFieldText(name, u"X"_s);
    } else if (start == u"editing untouched") {
        table.edit();
    } else if (start == u"inserting") {
        table.insert();
        table.setFieldText(id, u"9"_s);
        table.setFieldText(name, u"N"_s);
    } else if (start == u"inserting untouched") {
        // Of the actions tried on this untouched row, only post() writes it, giving A,B,C,_ in the
        // file; moving away, refreshing or starting another row drops it.
        table.insert();
    }

    // Created after the start state is reached, so that it follows the tested action alone. Its
    // state is set by hand because an action that changes no state may send no signal to set it.
    SignalMirror mirror(table);
    mirror.state = table.state();
    // These names must match those in the data rows: an action missing from the chain would run
    // nothing and raise nothing.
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
    QCOMPARE(mirror.current, table.currentRow());
    QCOMPARE(mirror.state, table.state());
}

void TableStatesTest::insertReadsTheRowBack()
{
    TestDatabase db({u"INSERT INTO Categories (cat_name, theme_id) VALUES ('Реки', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_cost) VALUES ('Первый', 1, 100)"_s});
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    q.insert();
    QCOMPARE(q.currentRow(), 0);
    q.setFieldText(q.fieldIndex(u"q_text"_s), u"Новый вопрос"_s);
    q.setFieldText(q.fieldIndex(u"category_id"_s), u"1"_s);
    q.post();

    // The new row stays where it was entered, with the key the database gave it.
    QCOMPARE(q.currentRow(), 0);
    QCOMPARE(q.rowCount(), 2);
    const QString newId = db.scalar(u"SELECT q_id FROM Questions WHERE q_text = 'Новый вопрос'"_s);
    QCOMPARE(q.fieldValue(q.fieldIndex(u"q_id"_s)).toString(), newId);
    // q_id was never entered: 1 is taken, so the database gave 2, and the table shows it because
    // the row was read back after the insert.
    QCOMPARE(newId, u"2"_s);
    QCOMPARE(q.fieldValue(q.fieldIndex(u"l_category"_s)).toString(), u"Реки"_s);
    // Columns that are not fields get the database's defaults; unset fields stay NULL.
    QCOMPARE(db.scalar(u"SELECT q_en FROM Questions WHERE q_id = 2"_s), u"1"_s);
    QCOMPARE(db.scalar(u"SELECT q_cost IS NULL FROM Questions WHERE q_id = 2"_s), u"1"_s);

    // The row read back is the one later changes are checked against.
    q.setFieldText(q.fieldIndex(u"q_cost"_s), u"300"_s);
    // q_cost was NULL when the row was read back. In SQL, NULL = NULL is not true, so a check of
    // the old value with a plain = would find no row to update.
    q.post();
    QCOMPARE(db.scalar(u"SELECT q_cost FROM Questions WHERE q_id = 2"_s), u"300"_s);
}

void TableStatesTest::emptyTable()
{
    TestDatabase db;
    EditorTables t(db.path());
    t.openAll();
    DataTable &q = t.questions;
    QVERIFY(q.isEmpty());
    QCOMPARE(q.currentRow(), -1);
    // Both hold when there are no rows. next() then does nothing, whereas remove() raises an
    // error.
    QVERIFY(q.isFirst() && q.isLast());
    QCOMPARE(errorOf([&] { q.remove(); }), u"Cannot perform this operation on an empty dataset"_s);
    q.next();
    QCOMPARE(q.currentRow(), -1);
    QVERIFY(!q.fieldValue(1).isValid());

    // A change typed into an empty table inserts a row.
    q.setFieldText(q.fieldIndex(u"q_text"_s), u"Текст"_s);
    QCOMPARE(q.state(), DataTable::State::Inserting);
    QCOMPARE(q.currentRow(), 0);
    q.post();
    QCOMPARE(db.scalar(u"SELECT q_text FROM Questions"_s), u"Текст"_s);

    // Deleting the only row empties the table again, and edit() on an empty table starts an
    // insert, just as typing into it does.
    q.remove();
    QVERIFY(q.isEmpty());
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"0"_s);
    q.edit();
    QCOMPARE(q.state(), DataTable::State::Inserting);
}

void TableStatesTest::refreshRereadsHeldRows()
{
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')"_s});
    EditorTables t(db.path());
    DataTable &table = t.themes;
    table.open();
    table.moveTo(2);
    db.exec(u"UPDATE Themes SET th_name = 'Y' WHERE th_id = 1"_s);
    db.exec(u"DELETE FROM Themes WHERE th_id = 3"_s);
    db.exec(u"INSERT INTO Themes VALUES (5, 'E')"_s);
    QSignalSpy reloaded(&table, &DataTable::rowsReloaded);
    table.refresh();
    QCOMPARE(reloaded.count(), 1);
    // Values read again, the deleted row gone (the next row takes its place as current), the
    // row added meanwhile not among the rows held.
    QCOMPARE(shownColumn(table, u"th_name"_s), u"Y,B,D"_s);
    // Row 2 was C and is now D, which moved up from row 3.
    QCOMPARE(table.currentRow(), 2);

    table.moveTo(1);
    table.refresh();
    QCOMPARE(table.currentRow(), 1);
}

void TableStatesTest::refreshCommand()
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
    // The new category is inserted above b in the table but comes last in the file, hence
    // other,b,new below.
    t.categories.insert();
    t.categories.setFieldText(t.categories.fieldIndex(u"cat_name"_s), u"new"_s);
    t.themes.last();
    t.themes.setFieldText(t.themes.fieldIndex(u"th_name"_s), u"pending"_s);
    QVERIFY(t.themes.isModified() && t.categories.isModified() && t.questions.isModified());
    // Changes a category that has no pending edit, so no post clashes with it; it shows that the
    // rows and the looked-up names are read again.
    db.exec(u"UPDATE Categories SET cat_name = 'other' WHERE cat_id = 1"_s);

    t.refreshCommand();

    // Pending changes posted, as leaving their rows would post them (they used to be dropped,
    // and what the person typed was lost); everything read again from the first row.
    QCOMPARE(fileThemeNames(db), u"A,pending"_s);
    QCOMPARE(db.scalar(u"SELECT group_concat(cat_name) FROM Categories"_s), u"other,b,new"_s);
    QCOMPARE(db.scalar(u"SELECT group_concat(q_text) FROM Questions"_s), u"q1,pending"_s);
    for (DataTable *table : {&t.themes, &t.categories, &t.questions}) {
        QCOMPARE(table->state(), DataTable::State::Browsing);
        QCOMPARE(table->currentRow(), 0);
    }
    QCOMPARE(t.categories.rowCount(), 3);
    QCOMPARE(shownColumn(t.questions, u"l_category"_s), u"other,b"_s);

    // A post the file refuses stops the command before anything is closed.
    t.questions.last();
    t.questions.setFieldText(t.questions.fieldIndex(u"q_text"_s), u"mine"_s);
    // The table last read q_text as pending, so the file's theirs no longer matches it and the
    // post of mine is refused.
    db.exec(u"UPDATE Questions SET q_text = 'theirs' WHERE q_id = 2"_s);
    QVERIFY(!errorOf([&] { t.refreshCommand(); }).isEmpty());
    // Still on row 1 with the edit open: a command that had gone on would have reopened the table
    // at row 0.
    QCOMPARE(t.questions.state(), DataTable::State::Editing);
    QCOMPARE(t.questions.currentRow(), 1);
    QCOMPARE(db.scalar(u"SELECT group_concat(q_text) FROM Questions"_s), u"q1,theirs"_s);
}

// The tables open in the order themes, categories, questions, and the first that fails stays
// closed along with those after it. With Themes broken, categories and questions end up closed
// too, so all three are closed before the first is opened again.
void TableStatesTest::refreshCommandStopsAtFailure_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<bool>>("open"); // themes, categories, questions

    QTest::newRow("themes") << u"Themes"_s << u"no such table: Themes"_s << QList<bool>{false, false, false};
    QTest::newRow("categories") << u"Categories"_s << u"no such table: Categories"_s
                                << QList<bool>{true, false, false};
    QTest::newRow("questions") << u"Questions"_s << u"no such table: Questions"_s << QList<bool>{true, true, false};
}

void TableStatesTest::refreshCommandStopsAtFailure()
{
    QFETCH(QString, broken);
    QFETCH(QString, message);
    QFETCH(QList<bool>, open);

    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'A')"_s});
    EditorTables t(db.path());
    t.openAll();
    // Renaming keeps the rows, so giving the name back later restores the table. Nothing is
    // pending, so the command gets past posting and fails on reopening.
    db.exec(u"ALTER TABLE %1 RENAME TO Saved"_s.arg(broken));
    QCOMPARE(errorOf([&] { t.refreshCommand(); }), message);
    QCOMPARE(t.themes.isOpen(), open[0]);
    QCOMPARE(t.categories.isOpen(), open[1]);
    QCOMPARE(t.questions.isOpen(), open[2]);

    // The next refresh command tries again.
    db.exec(u"ALTER TABLE Saved RENAME TO %1"_s.arg(broken));
    // Works although at least one of the tables is closed, where refresh() on a single closed
    // table raises ClosedDataset.
    t.refreshCommand();
    QVERIFY(t.themes.isOpen() && t.categories.isOpen() && t.questions.isOpen());
    QCOMPARE(shownColumn(t.themes, u"th_name"_s), u"A"_s);
}

// A QCoreApplication is enough for these tests. The moc output below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TableStatesTest)
#include "tst_tablestates.moc"
