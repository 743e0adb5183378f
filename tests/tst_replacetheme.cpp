// A theme's content replaced by an import: questions named by their keys changed in place
// with their pictures kept, rows without a key added, the rest of the theme removed, the
// other themes untouched; and what is refused, leaving the base byte for byte as it was.

#include "ContentFiles.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "WorkbookFiles.h"
#include "content/base/BaseReader.h"
#include "content/base/ThemeReplacement.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Sqlite.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

// Theme 1: two categories, four questions, two of them with pictures (one kept off the
// board by a 2). Theme 2: one category, one question with a picture.
const QStringList PictureBase{
    u"INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон'), (2, 'Разное')"_s,
    u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'Реки', 1), (2, 'Горы', 1), (3, 'Кино', 2)"_s,
    u"INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES "
    "(1, 'Самая длинная?', 1, X'FFD8FF01', 100, 'Волга', 1), "
    "(2, 'Самая широкая?', 1, NULL, 200, 'Обь', 1), "
    "(3, 'Самая высокая?', 2, X'89504E4702', 100, 'Эльбрус', 2), "
    "(4, 'Самая старая?', 2, NULL, 200, 'Урал', 1), "
    "(5, 'Кто снял?', 3, X'FFD8FF05', 300, 'Тарковский', 1)"_s,
};

// Every question as key:category:value:text:answer:enabled:picture, by key.
QString questions(const TestDatabase &db)
{
    // In SQLite joining anything to NULL gives NULL, and group_concat() skips NULLs, so a question
    // without a value or a picture would vanish from the list. Both are written as "-" instead.
    // Pictures appear as hex, as in "3:2:100:Самая высокая?:Эльбрус:2:89504E4702", so a lost or
    // altered one shows in the comparison.
    return db.scalar(u"SELECT group_concat(q, ' | ') FROM (SELECT q_id || ':' || category_id || ':' || "
                     "ifnull(q_cost, '-') || ':' || q_text || ':' || q_answer || ':' || q_en || ':' || "
                     "CASE WHEN q_img IS NULL THEN '-' ELSE hex(q_img) END AS q FROM Questions ORDER BY q_id)"_s);
}

QString categories(const TestDatabase &db)
{
    // Written as key:name:theme, which tells a renamed category from one that was deleted and
    // added again: the first keeps its key.
    return db.scalar(u"SELECT group_concat(c, ' | ') FROM (SELECT cat_id || ':' || cat_name || ':' || theme_id AS c "
                     "FROM Categories ORDER BY cat_id)"_s);
}

// Theme 1 as a keyed spreadsheet gives it back: every key, no pictures, lines from 2 on.
Content::Package spreadsheetOfThemeOne(const TestDatabase &db)
{
    Content::Package package = Content::readBaseFile(db.path(), 1);
    int line = 2;
    for (Content::Theme &theme : package.themes)
        for (Content::Category &category : theme.categories)
            for (Content::Question &question : category.questions) {
                // A spreadsheet carries no pictures, so an empty image on a keyed question must
                // come to mean "keep what the base has", not "remove it".
                question.image.clear();
                question.origin = u"line %1"_s.arg(line++);
            }
    return package;
}

// Positions count from 0 and are not keys: (p, 1, 0) is the question with key 3. The reference
// points into the package's list, so it must not be kept across an append or a removal there.
Content::Question &question(Content::Package &package, int category, int index)
{
    return package.themes[0].categories[category].questions[index];
}

using Edit = std::function<void(Content::Package &)>;

} // namespace

// The macro has to stand at global scope, after the unnamed namespace is closed. It lets a
// function be a data column, so each row can carry its own edit of the package.
Q_DECLARE_METATYPE(Edit)

class ReplaceThemeTest : public QObject
{
    Q_OBJECT

private slots:
    // The first two tests call ThemeReplacement directly on a package built in memory. The rest
    // run the command-line tool on files, and so cover the reading of the spreadsheet, the
    // messages and the exit codes as well.
    void keyedRowsChangeInPlace_data();
    void keyedRowsChangeInPlace();
    void refusals_data();
    void refusals();
    void spreadsheetRoundTrip_data();
    void spreadsheetRoundTrip();
    void unchangedExportChangesNothing();
    void toolRefusals_data();
    void toolRefusals();
    void toolReports_data();
    void toolReports();
};

// The counts can be checked by sums: changed, removed and unchanged make up the 4 questions theme
// 1 had, and changed, added and unchanged make up the rows of the sheet. In the last row that is 0
// + 2 + 2 = 4 and 0 + 1 + 2 = 3.
void ReplaceThemeTest::keyedRowsChangeInPlace_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QList<int>>("counts"); // changed, added, removed, unchanged
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("categories");
    // Kept apart because the list is ordered by key: question 5 belongs after theme 1's old
    // questions but before an added one, which gets key 6.
    const QString theme2 = u"5:3:300:Кто снял?:Тарковский:1:FFD8FF05"_s;
    const QString categories = u"1:Реки:1 | 2:Горы:1 | 3:Кино:2"_s;

    QTest::newRow("nothing changed") << Edit([](Content::Package &) {}) << QList<int>{0, 0, 0, 4}
        << u"1:1:100:Самая длинная?:Волга:1:FFD8FF01 | 2:1:200:Самая широкая?:Обь:1:- | "
           "3:2:100:Самая высокая?:Эльбрус:2:89504E4702 | 4:2:200:Самая старая?:Урал:1:- | "_s + theme2
        << categories;
    // The added question has no key and is stored under 6, one above the highest key, although 4
    // has just become free. Its flag is not set by the edit and is expected as 1.
    QTest::newRow("an answer changed, a row dropped, a row added")
        << Edit([](Content::Package &p) {
               question(p, 0, 0).answer = u"Волга-матушка"_s;
               p.themes[0].categories[1].questions.removeAt(1);
               Content::Question added;
               added.text = u"Самая новая?"_s;
               added.answer = u"Хибины"_s;
               added.cost = 300;
               p.themes[0].categories[1].questions.append(added);
           })
        << QList<int>{1, 1, 1, 2}
        << u"1:1:100:Самая длинная?:Волга-матушка:1:FFD8FF01 | 2:1:200:Самая широкая?:Обь:1:- | "
           "3:2:100:Самая высокая?:Эльбрус:2:89504E4702 | "_s + theme2 + u" | 6:2:300:Самая новая?:Хибины:1:-"_s
        << categories;
    QTest::newRow("a question moved to the other category, one put on the board")
        << Edit([](Content::Package &p) {
               // The question is copied to the other category before it is removed from its own,
               // because afterwards index 1 would no longer exist. Its key goes with the copy, so
               // this is a change of category for question 2 and not a removal and an addition.
               p.themes[0].categories[1].questions.append(question(p, 0, 1));
               p.themes[0].categories[0].questions.removeAt(1);
               question(p, 1, 0).enabled = true;
           })
        << QList<int>{2, 0, 0, 2}
        << u"1:1:100:Самая длинная?:Волга:1:FFD8FF01 | 2:2:200:Самая широкая?:Обь:1:- | "
           "3:2:100:Самая высокая?:Эльбрус:1:89504E4702 | 4:2:200:Самая старая?:Урал:1:- | "_s + theme2
        << categories;
    // Renaming does not count as a change to the questions inside, so "changed" stays 0. The
    // second category is swapped for one without a key: category 2 goes with its questions 3 and
    // 4, and the new one is stored under 4. The question without a value shows "-".
    QTest::newRow("a category renamed keeps its key, a new one is added, a dropped one goes")
        << Edit([](Content::Package &p) {
               p.themes[0].categories[0].name = u"Реки & озёра"_s; // as shown: the base holds "&&"
               Content::Category lakes;
               lakes.name = u"Озёра"_s;
               Content::Question deep;
               deep.text = u"Самое глубокое?"_s;
               deep.answer = u"Байкал"_s;
               lakes.questions.append(deep);
               p.themes[0].categories[1] = lakes;
           })
        << QList<int>{0, 1, 2, 2}
        << u"1:1:100:Самая длинная?:Волга:1:FFD8FF01 | 2:1:200:Самая широкая?:Обь:1:- | "_s + theme2
               + u" | 6:4:-:Самое глубокое?:Байкал:1:-"_s
        << u"1:Реки && озёра:1 | 3:Кино:2 | 4:Озёра:1"_s;
}

// The edited package goes straight to replace() with its final argument true. The last data row
// needs that: it drops question 3, which has a picture, and the tool refuses such a removal unless
// --drop-pictures is given.
void ReplaceThemeTest::keyedRowsChangeInPlace()
{
    QFETCH(Edit, edit);
    QFETCH(QList<int>, counts);
    QFETCH(QString, questions);
    QFETCH(QString, categories);
    TestDatabase db(PictureBase);
    Content::Package sheet = spreadsheetOfThemeOne(db);
    edit(sheet);
    const QString themes = db.scalar(u"SELECT group_concat(th_id || th_name) FROM Themes"_s);

    Connection connection(db.path());
    // The source is passed with the address of the sheet, so the package has to stay alive through
    // the call. Its name "q.csv" is merely a label here; no such file is written.
    const Content::ThemeReplacement::Result result =
        Content::ThemeReplacement::replace(connection.handle(), 1, {{u"q.csv"_s, &sheet, true}}, true);
    // The extra parentheses are needed because the preprocessor would otherwise take the commas
    // between the braces as separators of macro arguments.
    QCOMPARE((QList<int>{int(result.changed), int(result.added), int(result.removed), int(result.unchanged)}), counts);
    // The leading :: reaches the helper function, which the fetched column of the same name hides
    // inside this test.
    QCOMPARE(::questions(db), questions);
    QCOMPARE(::categories(db), categories);
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || th_name) FROM Themes"_s), themes);
    QVERIFY(!result.renamed);
}

void ReplaceThemeTest::refusals_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("a key of another theme's question")
        << Edit([](Content::Package &p) { question(p, 1, 0).key = 5; }) << qint64(1)
        << u"q.csv:4: the question key 5 is that of a question of theme 2, not of theme 1"_s;
    QTest::newRow("a key twice") << Edit([](Content::Package &p) { question(p, 1, 1).key = 2; }) << qint64(1)
                                 << u"q.csv:5: the question key 2 appears twice (line 3 too)"_s;
    QTest::newRow("two themes") << Edit([](Content::Package &p) { p.themes.append(p.themes.first()); }) << qint64(1)
                                << u"one theme can take the place of theme 1, and the sources make 2 (--round K picks "
                                   "one round of a quiz package)"_s;
    QTest::newRow("no theme") << Edit([](Content::Package &p) { p.themes.clear(); }) << qint64(1)
                              << u"the sources hold no theme to put in place of theme 1"_s;
    // The sheet itself is left unedited here; the refusal comes from the base, which has themes 1
    // and 2.
    QTest::newRow("no theme of that key") << Edit([](Content::Package &) {}) << qint64(3) << u"no theme 3"_s;
}

void ReplaceThemeTest::refusals()
{
    QFETCH(Edit, edit);
    QFETCH(qint64, key);
    QFETCH(QString, message);
    TestDatabase db(PictureBase);
    Content::Package sheet = spreadsheetOfThemeOne(db);
    edit(sheet);
    // The bytes are taken before the connection is opened and compared after it is closed, so a
    // write made while opening, refusing or closing would show. Comparing rows alone would miss a
    // change undone by a second write.
    const QByteArray before = fileBytes(db.path());
    Connection connection(db.path());
    try {
        Content::ThemeReplacement::replace(connection.handle(), key, {{u"q.csv"_s, &sheet, true}});
        // QFAIL records the failure and returns, it does not throw, so the handler below cannot
        // swallow it.
        QFAIL("not refused");
    } catch (const Error &e) {
        QCOMPARE(e.message(), message);
    }
    connection.close();
    QCOMPARE(fileBytes(db.path()), before);
}

// The three kinds share one list of expected results, so whatever format the sheet went through,
// the base must end up the same.
void ReplaceThemeTest::spreadsheetRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"csv", "xlsx", "ods"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void ReplaceThemeTest::spreadsheetRoundTrip()
{
    // As a host would: theme 1 exported, one answer changed, one row dropped, one added, in
    // the spreadsheet; the workbooks' rows edited in their XML as a spreadsheet program saves them.
    QFETCH(QString, kind);
    TestDatabase db(PictureBase);
    const QString file = u"theme1."_s + kind;
    const ToolRun exported = runBaseTool({u"export"_s, u"base.mdb"_s, file, u"--theme"_s, u"1"_s}, db.folder());
    QCOMPARE(exported.err, QString());
    QCOMPARE(exported.exitCode, 0);
    const QString path = db.folder() + u'/' + file;
    // Eight cells for nine columns: the last one, the question key, is left out, which makes this
    // row a new question in the existing theme 1 and category 2.
    const QStringList added{u"Лармистон"_s, u"Горы"_s, u"300"_s, u"Самая новая?"_s, u"Хибины"_s, u"1"_s, u"1"_s, u"2"_s};
    if (kind == u"csv") {
        QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // a byte-order mark, for Excel
        // The three bytes of the mark are cut off so that the first header cell compares as plain
        // "theme"; they are put back when the file is written.
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
        QCOMPARE(lines.first(), u"theme,category,value,question,answer,enabled,theme key,category key,question key"_s);
        QCOMPARE(lines.filter(u"Самая длинная?"_s).size(), 1);
        // The commas on both sides limit the replacement to a cell that holds exactly this word,
        // not a longer text that contains it.
        lines.replaceInStrings(u",Волга,"_s, u",Волга-матушка,"_s);
        QCOMPARE(lines.removeIf([](const QString &line) { return line.contains(u"Самая старая?"_s); }), 1);
        // The file ends with a line break, so splitting leaves an empty last element. Inserting
        // before that element puts the row after the last question and keeps the final break. The
        // extra comma supplies the empty ninth cell.
        lines.insert(lines.size() - 1, added.join(u',') + u","_s);
        QVERIFY(writeBytes(path, "\xEF\xBB\xBF" + lines.join(u"\r\n"_s).toUtf8()));
    } else {
        // Both workbook formats are zip archives, so they are unpacked into entries, one XML part
        // is edited as text, and everything is packed again.
        ContentFiles::Entries entries = WorkbookFiles::entriesOf(fileBytes(path));
        const QString part = kind == u"xlsx" ? u"xl/worksheets/sheet1.xml"_s : u"content.xml"_s;
        const auto sheet = std::find_if(entries.begin(), entries.end(), [&](const auto &entry) { return entry.first == part; });
        QVERIFY(sheet != entries.end());
        QString xml = QString::fromUtf8(sheet->second);
        const QString rowTag = kind == u"xlsx" ? u"row"_s : u"table:table-row"_s;
        // Finding the text once in the sheet's own part shows that the cell holds it directly.
        // Were it stored elsewhere and merely referred to, the count would be 0 and the
        // replacement would silently do nothing.
        QCOMPARE(xml.count(u">Волга<"_s), 1);
        xml.replace(u">Волга<"_s, u">Волга-матушка<"_s);
        // The lookahead before each character stops the match from running past a closing row tag;
        // without it the match would begin at the first row and delete everything down to the
        // wanted one. "[ >]" after the tag name keeps longer names with the same beginning out.
        const QRegularExpression oldest(u"<%1[ >](?:(?!</%1>).)*Самая старая\\?(?:(?!</%1>).)*</%1>"_s.arg(rowTag));
        QCOMPARE(xml.count(oldest), 1);
        xml.remove(oldest);
        // Row number 99 lies far below the exported rows, so the reader also has to cope with a
        // gap before the added row.
        if (kind == u"xlsx")
            xml.replace(u"</sheetData>"_s, WorkbookFiles::inlineRow(99, added) + u"</sheetData>"_s);
        else
            xml.replace(u"</table:table>"_s, WorkbookFiles::odsRow(added) + u"</table:table>"_s);
        // The iterator points into entries, so this changes the archive that is packed in the next
        // step.
        sheet->second = xml.toUtf8();
        QVERIFY(writeBytes(path, ContentFiles::zipOf(entries)));
    }

    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, file, u"--replace-theme"_s, u"1"_s}, db.folder());
    QCOMPARE(run.err, QString());
    // The one kept off the board is question 3, whose flag is 2. It counts among the 2 left as
    // they were, together with question 2.
    QCOMPARE(run.out, u"base.mdb: theme 1 \"Лармистон\" replaced: 1 question changed, 1 added, 1 removed, 2 left as "
                      "they were; 1 kept off the board\n"_s);
    QCOMPARE(run.exitCode, 0);
    // Exactly those changes: every picture kept, theme 2 as it was.
    QCOMPARE(questions(db), u"1:1:100:Самая длинная?:Волга-матушка:1:FFD8FF01 | 2:1:200:Самая широкая?:Обь:1:- | "
                            "3:2:100:Самая высокая?:Эльбрус:2:89504E4702 | 5:3:300:Кто снял?:Тарковский:1:FFD8FF05 | "
                            "6:2:300:Самая новая?:Хибины:1:-"_s);
    QCOMPARE(categories(db), u"1:Реки:1 | 2:Горы:1 | 3:Кино:2"_s);
    QCOMPARE(db.scalar(u"SELECT group_concat(th_id || th_name) FROM Themes"_s), u"1Лармистон,2Разное"_s);

    // The same file again changes nothing.
    const ToolRun again = runBaseTool({u"import"_s, u"base.mdb"_s, file, u"--replace-theme"_s, u"1"_s}, db.folder());
    QCOMPARE(again.exitCode, 0);
    // The added row still has no key in the file. The question it made last time, 6, is therefore
    // named by no row and removed, and the row makes a new one; the three keyed rows match and are
    // left. Question 6 has no picture, so no --drop-pictures is needed.
    QVERIFY2(again.out.contains(u"0 questions changed, 1 added, 1 removed, 3 left as they were"_s), qPrintable(again.out));
}

// char(65279) is U+FEFF. It stands at the start of the theme, the category, the question and the
// answer, so losing it in a single place would rename something or count a change. The exported
// file starts with such a mark of its own, which must be dropped while those in the cells stay.
void ReplaceThemeTest::unchangedExportChangesNothing()
{
    // Texts that begin with U+FEFF (pasted from a file that began with a byte-order mark),
    // which a reading that takes it for a mark would drop, and call the question changed.
    TestDatabase db({
        u"INSERT INTO Themes (th_id, th_name) VALUES (1, char(65279) || 'Лармистон')"_s,
        u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, char(65279) || 'Реки', 1)"_s,
        u"INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES "
        "(1, char(65279) || 'Самая длинная?', 1, 100, char(65279) || 'Волга', 1), (2, 'Самая широкая?', 1, 200, 'Обь', 1)"_s,
    });
    const QString before = questions(db) + categories(db);
    const ToolRun exported = runBaseTool({u"export"_s, u"base.mdb"_s, u"theme1.csv"_s, u"--theme"_s, u"1"_s}, db.folder());
    QCOMPARE(exported.exitCode, 0);
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"theme1.csv"_s, u"--replace-theme"_s, u"1"_s},
                                    db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, u"base.mdb: theme 1 \"\uFEFFЛармистон\" replaced: 0 questions changed, 0 added, 0 removed, 2 left "
                      "as they were\n"_s);
    QCOMPARE(questions(db) + categories(db), before);
}

// Two exit codes are told apart: 1 when the options are fine but the content or the base does not
// allow the import, and 2 when the command line itself is wrong, in which case the message also
// points to --help.
void ReplaceThemeTest::toolRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QByteArray header = "theme,category,value,question,answer,enabled,theme key,category key,question key\n";
    // This names question 1 alone, so question 3 would lose its picture in the rows built on it.
    // They still expect other messages, which fixes the order of the checks: themes and keys come
    // before pictures.
    const QByteArray good = header + u"Лармистон,Реки,100,Самая длинная?,Волга,1,1,1,1\n"_s.toUtf8();
    const QStringList replace1{u"--replace-theme"_s, u"1"_s};
    QTest::newRow("the key of another theme's question")
        << replace1 << good + u"Лармистон,Реки,300,Чужой,Тарковский,1,1,1,5\n"_s.toUtf8() << 1
        << u"zorvenga-base: base.mdb: q.csv:3: the question key 5 is that of a question of theme 2, not of theme 1\n"_s;
    QTest::newRow("two themes") << replace1 << good + u"Разное,Кино,300,В,О,1,,,\n"_s.toUtf8() << 1
        << u"zorvenga-base: base.mdb: one theme can take the place of theme 1, and the sources make 2 (--round K "
           "picks one round of a quiz package)\n"_s;
    // A category key of another theme used to make a second "Кино" in theme 1.
    QTest::newRow("the key of another theme's category")
        << replace1 << good + u"Лармистон,Кино,300,Новый,О,1,1,3,\n"_s.toUtf8() << 1
        << u"zorvenga-base: base.mdb: q.csv:3: the category key 3 is that of a category of theme 2, not of theme 1\n"_s;
    // A cleared key used to remove the question with its picture and say only "1 added, 1 removed".
    QTest::newRow("a cleared key would take a picture")
        << replace1
        << header + u"Лармистон,Реки,100,Самая длинная?,Волга,1,1,1,1\nЛармистон,Реки,200,Самая широкая?,Обь,1,1,1,2\n"
                    "Лармистон,Горы,100,Самая высокая?,Эльбрус,2,1,2,\nЛармистон,Горы,200,Самая старая?,Урал,1,1,2,4\n"_s.toUtf8()
        << 1
        << u"zorvenga-base: base.mdb: 1 question that no row names would be removed with its picture: question 3 "
           "\"Самая высокая?\" (a row without its question key is a new question): put the keys back, or give "
           "--drop-pictures to remove them\n"_s;
    // Without key columns each row counts as new, so all four old questions would go. The message
    // names the two that have pictures, 1 and 3, and takes the plural form.
    QTest::newRow("the key columns deleted")
        << replace1 << u"theme,category,value,question,answer\nЛармистон,Реки,100,Самая длинная?,Волга\n"_s.toUtf8() << 1
        << u"zorvenga-base: base.mdb: 2 questions that no row names would be removed with their pictures: question 1 "
           "\"Самая длинная?\", question 3 \"Самая высокая?\" (a row without its question key is a new question): put "
           "the keys back, or give --drop-pictures to remove them\n"_s;
    // The option has no meaning for an import that adds themes, so it is refused as a mistake in
    // the command line rather than ignored.
    QTest::newRow("--drop-pictures without --replace-theme") << QStringList{u"--drop-pictures"_s} << good << 2
        << u"zorvenga-base: import: --drop-pictures goes with --replace-theme\nTry 'zorvenga-base import --help'.\n"_s;
    QTest::newRow("no theme of that key") << QStringList{u"--replace-theme"_s, u"7"_s} << good << 1
                                          << u"zorvenga-base: base.mdb: no theme 7\n"_s;
    QTest::newRow("not a key") << QStringList{u"--replace-theme"_s, u"первая"_s} << good << 2
        << u"zorvenga-base: import: --replace-theme takes a whole number, not 'первая'\nTry 'zorvenga-base import --help'.\n"_s;
    QTest::newRow("with --as-theme") << replace1 + QStringList{u"--as-theme"_s, u"3"_s} << good << 2
        << u"zorvenga-base: import: --as-theme gives new themes a key, --replace-theme puts one in the place of a "
           "theme: not both\nTry 'zorvenga-base import --help'.\n"_s;
}

// A refusal must leave no trace: the reason goes to the error output, nothing to the standard
// output, and the base has the same bytes as before.
void ReplaceThemeTest::toolRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, csv);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TestDatabase db(PictureBase);
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, csv));
    const QByteArray before = fileBytes(db.path());
    const ToolRun run = runBaseTool(QStringList{u"import"_s, u"base.mdb"_s, u"q.csv"_s} + args, db.folder());
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QString());
    QCOMPARE(fileBytes(db.path()), before);
    // SQLite keeps the means to undo a transaction in a file of this name. One left behind would
    // mean that the tool ended in the middle of a write.
    QVERIFY(!QFile::exists(db.path() + u"-journal"_s));
}

void ReplaceThemeTest::toolReports_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("categories");
    const QByteArray header = "theme,category,value,question,answer,enabled,theme key,category key,question key\n";
    // The whole of theme 1 as a sheet that changes nothing. Rows below derive their input from a
    // copy of it, since replace() edits the string in place, so each differs from the base in one
    // respect.
    const QString rows = u"Лармистон,Реки,100,Самая длинная?,Волга,1,1,1,1\nЛармистон,Реки,200,Самая широкая?,Обь,1,1,1,2\n"
                         "Лармистон,Горы,100,Самая высокая?,Эльбрус,2,1,2,3\nЛармистон,Горы,200,Самая старая?,Урал,1,1,2,4\n"_s;
    const QString asBefore = u"1:1:100:Самая длинная?:Волга:1:FFD8FF01 | 2:1:200:Самая широкая?:Обь:1:- | "
                             "3:2:100:Самая высокая?:Эльбрус:2:89504E4702 | 4:2:200:Самая старая?:Урал:1:- | "
                             "5:3:300:Кто снял?:Тарковский:1:FFD8FF05"_s;
    const QString categories = u"1:Реки:1 | 2:Горы:1 | 3:Кино:2"_s;
    // A category renamed in every one of its rows used to be reported as "0 changed ... 4 left as they were".
    QTest::newRow("a category renamed in every row")
        << header + QString(rows).replace(u",Горы,"_s, u",Высокие горы,"_s).toUtf8() << QStringList()
        << u"base.mdb: theme 1 \"Лармистон\" replaced: 0 questions changed, 0 added, 0 removed, 4 left as they were; "
           "categories: 0 added, 0 removed, 1 renamed; 1 kept off the board\n"_s
        << asBefore << u"1:Реки:1 | 2:Высокие горы:1 | 3:Кино:2"_s;
    // Without the enabled column the flag used to follow the text: q_en 2 became 1.
    QTest::newRow("no enabled column keeps the flags")
        << u"theme,category,value,question,answer,theme key,category key,question key\n"
           "Лармистон,Реки,100,Самая длинная?,Волга,1,1,1\nЛармистон,Реки,200,Самая широкая?,Обь,1,1,2\n"
           "Лармистон,Горы,100,Самая высокая?,Эльбрус!,1,2,3\nЛармистон,Горы,200,Самая старая?,Урал,1,2,4\n"_s.toUtf8()
        << QStringList()
        << u"base.mdb: theme 1 \"Лармистон\" replaced: 1 question changed, 0 added, 0 removed, 3 left as they were; "
           "1 kept off the board\n"_s
        << QString(asBefore).replace(u":Эльбрус:"_s, u":Эльбрус!:"_s) << categories;
    // The pattern ",1,2,3\n" matches just the row with theme key 1, category key 2 and question
    // key 3. Without its key the question returns as 6 with no picture. Its flag of 2 comes from
    // the row, so the report still counts one kept off the board.
    QTest::newRow("--drop-pictures names what went")
        << header + QString(rows).replace(u",1,2,3\n"_s, u",1,2,\n"_s).toUtf8() << QStringList{u"--drop-pictures"_s}
        << u"base.mdb: theme 1 \"Лармистон\" replaced: 0 questions changed, 1 added, 1 removed, 3 left as they were; "
           "1 kept off the board\n"
           "base.mdb: removed with its picture (--drop-pictures): question 3 \"Самая высокая?\"\n"_s
        << u"1:1:100:Самая длинная?:Волга:1:FFD8FF01 | 2:1:200:Самая широкая?:Обь:1:- | "
           "4:2:200:Самая старая?:Урал:1:- | 5:3:300:Кто снял?:Тарковский:1:FFD8FF05 | "
           "6:2:100:Самая высокая?:Эльбрус:2:-"_s
        << categories;
}

// The tool's report and the base are both compared, so a replacement that works but is described
// wrongly fails as much as the reverse. An accepted import must also write nothing to the error
// output.
void ReplaceThemeTest::toolReports()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QString, questions);
    QFETCH(QString, categories);
    TestDatabase db(PictureBase);
    QVERIFY(writeBytes(db.folder() + u"/q.csv"_s, csv));
    const ToolRun run = runBaseTool(QStringList{u"import"_s, u"base.mdb"_s, u"q.csv"_s, u"--replace-theme"_s, u"1"_s} + args,
                                    db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(::questions(db), questions);
    QCOMPARE(::categories(db), categories);
}

// No window is opened by these tests, so an application without a graphical part is enough and
// they run where there is no display.
QTEST_GUILESS_MAIN(ReplaceThemeTest)
#include "tst_replacetheme.moc"
