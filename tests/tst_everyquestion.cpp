// zorvenga-base import, run as a program: every question a source offers is on some board
// (a board shows 7 rows of 6 values: what one cannot show goes on in themes and categories
// of their own, in order, named with their part), for quiz packages, CSV files, workbooks and
// question archive files; a source that is a base, or this program's export of one, is kept as it is,
// and the summary says what of it is beyond the board; archive items whose text names a
// picture the file does not carry are kept off the board and counted.

#include "ArchiveFiles.h"
#include "ContentFiles.h"
#include "TestSupport.h"
#include "WorkbookFiles.h"

#include <QTest>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

// Every enabled question of the base, and those of them some theme's board shows: its first
// 7 categories by key, their first 6 enabled questions by key.
std::pair<QString, QString> boardCounts(const TestDatabase &db)
{
    const QString onBoard = db.scalar(
        u"SELECT count(*) FROM (SELECT row_number() OVER (PARTITION BY q.category_id ORDER BY q.q_id) AS value, c.row "
        "FROM Questions q JOIN (SELECT cat_id, row_number() OVER (PARTITION BY theme_id ORDER BY cat_id) AS row "
        "FROM Categories) c ON c.cat_id = q.category_id WHERE q.q_en = 1) WHERE value <= 6 AND row <= 7"_s);
    return {db.scalar(u"SELECT count(*) FROM Questions WHERE q_en = 1"_s), onBoard};
}

// Each theme with its categories and their numbers of questions, in key order.
QString shape(const TestDatabase &db)
{
    return db.scalar(u"SELECT group_concat(t, ' | ') FROM (SELECT th_name || ': ' || (SELECT group_concat(c, ', ') FROM "
                     "(SELECT cat_name || ' ' || (SELECT count(*) FROM Questions WHERE category_id = cat_id) AS c FROM "
                     "Categories WHERE theme_id = th_id ORDER BY cat_id)) AS t FROM Themes ORDER BY th_id)"_s);
}

QString questionXml(int price)
{
    return textQuestion(QString::number(price), u"Вопрос %1?"_s.arg(price), u"Ответ %1"_s.arg(price));
}

} // namespace

class EveryQuestionTest : public QObject
{
    Q_OBJECT

private slots:
    void onSomeBoard_data();
    void onSomeBoard();
    void exportKeptAsItIs();
    void archivePicturesInsideTheText();
    void encodingsByParts_data();
    void encodingsByParts();
};

void EveryQuestionTest::onSomeBoard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("summary");

    // A round of 8 themes, the second of 14 questions (one of them off the board).
    QString themes;
    for (int t = 1; t <= 8; ++t) {
        QString questions;
        const int count = t == 2 ? 14 : 2;
        for (int q = 1; q <= count; ++q)
            questions += questionXml(q * 10);
        if (t == 2)
            questions.insert(0, textQuestion(u"5"_s, QString(), u"без текста"_s));
        themes += u"<theme name=\"Т%1\"><questions>%2</questions></theme>"_s.arg(t).arg(questions);
    }
    // It used to make one theme of 8 rows (the board shows 7) and a row of 14 values (it shows 6).
    QTest::newRow("package") << u"p.siq"_s << zipOf({{u"content.xml"_s, packageXml(themes, u"П"_s)}})
        << u"П: Р1: Т1 2, Т2 7, Т2 (2) 6, Т2 (3) 2, Т3 2, Т4 2, Т5 2 | П: Р1 (2): Т6 2, Т7 2, Т8 2"_s
        << u"base.mdb: imported 29 questions in 2 themes and 10 categories; 1 kept off the board (no question text)\n"
           "base.mdb: so that every question is on a board, what one board could not show goes on in 1 more theme "
           "and 2 more categories of their own, named with their part (\"... (2)\")\n"_s;

    // A sheet of 9 values in one category (the last after the others) and 8 categories in
    // the theme: as a CSV file and as a workbook, its rows used to be kept as they were, 3
    // questions and a row beyond the board.
    QList<QStringList> rows{{u"theme"_s, u"category"_s, u"value"_s, u"question"_s, u"answer"_s}};
    for (int q = 1; q <= 8; ++q)
        rows += QStringList{u"Т"_s, u"А"_s, QString::number(q), u"q"_s, u"a"_s};
    for (const QString &category : {u"Б"_s, u"В"_s, u"Г"_s, u"Д"_s, u"Е"_s, u"Ж"_s, u"З"_s})
        rows += QStringList{u"Т"_s, category, u"1"_s, u"q"_s, u"a"_s};
    rows += QStringList{u"Т"_s, u"А"_s, u"9"_s, u"q"_s, u"a"_s}; // back to the first category
    QString csv;
    QString sheet;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        csv += rows[r].join(u';') + u'\n';
        sheet += WorkbookFiles::inlineRow(int(r + 1), rows[r]);
    }
    const QString sheetShape = u"Т: А 6, А (2) 3, Б 1, В 1, Г 1, Д 1, Е 1 | Т (2): Ж 1, З 1"_s;
    const QString sheetSummary =
        u"base.mdb: imported 16 questions in 2 themes and 9 categories; none kept off the board\n"
        "base.mdb: so that every question is on a board, what one board could not show goes on in 1 more theme "
        "and 1 more category of their own, named with their part (\"... (2)\")\n"_s;
    QTest::newRow("CSV") << u"q.csv"_s << csv.toUtf8() << sheetShape << sheetSummary;
    QTest::newRow("workbook") << u"q.xlsx"_s << WorkbookFiles::xlsx({{u"Лист1"_s, sheet}}) << sheetShape << sheetSummary;

    // A tour of 9 themes, the first of 8 items.
    QString archive = u"Чемпионат:\nКубок\n\nВид:\nЯ\n\nТур:\nФинал\n\n"_s;
    for (int t = 1; t <= 9; ++t) {
        const int items = t == 1 ? 8 : 5;
        archive += u"Вопрос %1:\nТЕМА %1\n"_s.arg(t);
        for (int i = 1; i <= items; ++i)
            archive += u"   %1. Вопрос %1?\n"_s.arg(i);
        archive += u"\nОтвет:\n"_s;
        for (int i = 1; i <= items; ++i)
            archive += u"   %1. Ответ %1.\n"_s.arg(i);
        archive += u"\n"_s;
    }
    QTest::newRow("archive file") << u"a.txt"_s << ArchiveFiles::copyOf(archive, ArchiveFiles::Copy::Koi8R)
        << u"Кубок: Финал: ТЕМА 1 6, ТЕМА 1 (2) 2, ТЕМА 2 5, ТЕМА 3 5, ТЕМА 4 5, ТЕМА 5 5, ТЕМА 6 5 | "
           "Кубок: Финал (2): ТЕМА 7 5, ТЕМА 8 5, ТЕМА 9 5"_s
        << QString();
}

void EveryQuestionTest::onSomeBoard()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shape);
    QFETCH(QString, summary);
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u'/' + name, bytes));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, name}, db.folder());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    if (!summary.isEmpty())
        QCOMPARE(run.out, summary);
    QCOMPARE(::shape(db), shape);
    const auto [enabled, onBoard] = boardCounts(db);
    QCOMPARE(onBoard, enabled);
}

void EveryQuestionTest::exportKeptAsItIs()
{
    // A base whose category holds 8 values: its export comes back as it was, and the summary
    // says what no board shows.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Т')"_s, u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К', 1)"_s});
    for (int i = 1; i <= 8; ++i)
        db.exec(u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) VALUES ('q%1', 1, %1, 'a', 1)"_s.arg(i));
    for (const QString &out : {u"out.csv"_s, u"out.siq"_s, u"out.xlsx"_s, u"out.ods"_s}) {
        QCOMPARE(runBaseTool({u"export"_s, u"base.mdb"_s, out}, db.folder()).exitCode, 0);
        TestDatabase back;
        QVERIFY(QFile::copy(db.folder() + u'/' + out, back.folder() + u'/' + out));
        const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, out}, back.folder());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.endsWith(u"base.mdb: 2 questions beyond the 7 rows of 6 values of their theme's board, kept as "
                                  "the source has them\n"_s),
                 qPrintable(run.out));
        QCOMPARE(::shape(back), u"Т: К 8"_s);
    }
}

void EveryQuestionTest::archivePicturesInsideTheText()
{
    // An item whose text names a picture the file does not carry used to go on the board.
    const QString archive = u"Чемпионат:\nКубок\n\nВид:\nЯ\n\nВопрос 1:\nКАРТИНЫ\n"
                            "   1. Кто написал (pic: 20130755.jpg) эту картину?\n   2. Обычный вопрос?\n"
                            "   3. (pic: 20130756.jpg)\n   4. Что слышно? (aud: 1.mp3)\n   5. Ещё вопрос?\n\n"
                            "Ответ:\n   1. Репин.\n   2. Да.\n   3. Шишкин.\n   4. Гром.\n   5. Нет.\n\n"_s;
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/a.txt"_s, ArchiveFiles::copyOf(archive, ArchiveFiles::Copy::Koi8R)));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"a.txt"_s}, db.folder());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, u"base.mdb: imported 5 questions in 1 theme and 1 category; 3 kept off the board (1 nothing the "
                      "game can show: a picture, a sound or a video alone; 2 a picture or a sound named in the text that "
                      "the source does not carry)\n"_s);
    QCOMPARE(db.scalar(u"SELECT group_concat(q_cost || ':' || q_en) FROM (SELECT * FROM Questions ORDER BY q_id)"_s),
             u"10:0,20:1,30:0,40:0,50:1"_s);
}

void EveryQuestionTest::encodingsByParts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    const QString head = u"Чемпионат:\nКубок\n\nВид:\nЯ\n\n"_s; // lines 1 to 6
    const QString theme = u"Вопрос 1:\nРЕКИ\n   1. Самая длинная?\n   2. Самая широкая?\n\nОтвет:\n   1. Нил.\n   2. Обь.\n\n"_s;
    using ArchiveFiles::encodedAs;
    // Half KOI8-R, half Windows-1251 used to import with exit 0 as one category of garbled text.
    QTest::newRow("KOI8-R, then Windows-1251")
        << encodedAs(head + theme, "KOI8-R") + encodedAs(theme, "WINDOWS-1251") << 1
        << u"zorvenga-base: a.txt:16: this line is in Windows-1251, and the file before it in KOI8-R (line 1): save "
           "the whole file in one encoding\n"_s;
    QTest::newRow("UTF-8, then KOI8-R") << (head + theme).toUtf8() + encodedAs(theme, "KOI8-R") << 1
        << u"zorvenga-base: a.txt:16:1: the byte 0xF7 is not UTF-8, yet line 1 reads as UTF-8: this part of the file is "
           "in another encoding; save the whole file in one\n"_s;
    // Cut inside its last character, a UTF-8 file used to be taken for "another game".
    QTest::newRow("UTF-8 cut inside its last character") << (head + theme + u"Автор:\nЖ"_s).toUtf8().chopped(1) << 0
        << u"zorvenga-base: a.txt: the file ends inside a character (cut short?): its last byte was left out\n"_s;
    // Random bytes used to be "zero bytes, as UTF-16 does ... save it as CSV".
    QByteArray noise;
    for (int i = 0; i < 3000; ++i)
        noise += char((i * 7919 + i / 13) % 256);
    QTest::newRow("bytes of no text") << noise << 1 << u"zorvenga-base: a.txt: the file is not text: "_s;
}

void EveryQuestionTest::encodingsByParts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/a.txt"_s, bytes));
    const QByteArray before = fileBytes(db.path());
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"a.txt"_s}, db.folder());
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0)
        QCOMPARE(fileBytes(db.path()), before);
    else
        QCOMPARE(db.scalar(u"SELECT group_concat(q_answer) FROM Questions"_s), u"Нил.,Обь."_s);
}

QTEST_GUILESS_MAIN(EveryQuestionTest)
#include "tst_everyquestion.moc"
