// Export, then import into a fresh base: the same themes, categories, values, texts, answers
// and pictures come back, for packages and CSV files, from bases made here and from the real
// quiz packages imported first. The real packages, once imported, are also checked and
// printed as sheets.

#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "ContentFiles.h"
#include "WorkbookFiles.h"
#include "content/base/BaseReader.h"
#include "content/siq/SiqReader.h"
#include "content/siq/SiqWriter.h"
#include "data/Error.h"
#include "data/Connection.h"
#include "data/Sqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// zorvenga-base run as a host runs it, from the temporary folder.
ContentFiles::ToolRun runTool(const QStringList &args)
{
    return ContentFiles::runBaseTool(args, QDir::tempPath());
}

// A base with what a round trip can lose: "&&" in names, quotes, commas, line breaks (LF and
// CRLF), a missing value, an empty answer, pictures, a question off the board, two themes.
QStringList tricky()
{
    // Bare hex digits, without the X'' around them, so that arg() can put them inside an SQL blob
    // literal: X'%1' takes this string and X'%2' the one below.
    const QString png = QStringLiteral("89504e470d0a1a0a0000000d4948445200000001");
    const QString jpeg = QStringLiteral("ffd8ffe000104a4649460001010000010001");
    return {
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон «главная»'), (2, 'Вторая, с запятой')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES "
                       "(1, 'Кино && театр', 1), (2, 'Наука; техника', 1), (3, '\"Цитаты\"', 2)"),
        QStringLiteral("INSERT INTO Questions (q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES "
                       "('Где \"Волга\", а где Дон?', 1, NULL, 100, 'Там, и тут', 1), "
                       "('Строка одна' || char(10) || 'строка две', 1, X'%1', 200, 'Ответ' || char(13) || char(10) || 'в две строки', 1), "
                       "('Без цены', 1, NULL, NULL, '', 1), "
                       "('', 2, X'%2', 300, 'Только картинка', 0), "
                       "('Формула H₂O?', 2, NULL, 500, 'Вода', 1), "
                       "('Кто сказал «Поехали!»?', 3, NULL, 100, 'Гагарин', 1)")
            .arg(png, jpeg),
    };
}

// What a base holds, themes in key order, in a form two bases can be compared by.
QStringList contentOf(const QString &path, bool withPictures)
{
    // Reads through the program's own BaseReader, so names come decoded: a stored "Кино && театр"
    // reads as "Кино & театр". What the reader itself drops is missing from both sides of a
    // comparison and does not show. That is why storedCategoryNames and fieldsOf go to the tables
    // directly.
    Connection connection(path);
    const Content::Package package = Content::BaseReader(&connection).read();
    QStringList lines;
    for (const Content::Theme &theme : package.themes) {
        lines += QStringLiteral("theme %1").arg(theme.name);
        for (const Content::Category &category : theme.categories) {
            lines += QStringLiteral("  category %1").arg(category.name);
            for (const Content::Question &question : category.questions) {
                // The value is optional: "none" keeps a question without one apart from a question
                // worth 0.
                QString line = QStringLiteral("    %1 | %2 | %3 | %4")
                                   .arg(question.cost ? QString::number(*question.cost) : QStringLiteral("none"),
                                        question.text, question.answer,
                                        question.enabled ? QStringLiteral("on") : QStringLiteral("off"));
                // A picture goes in as its hash, which keeps the lines short enough to read when a
                // comparison fails. A picture of no bytes gives the same line as no picture at
                // all; fieldsOf is the one that tells these two apart.
                if (withPictures && !question.image.isEmpty())
                    line += QStringLiteral(" | picture %1").arg(QString::fromLatin1(
                        QCryptographicHash::hash(question.image, QCryptographicHash::Sha1).toHex()));
                lines += line;
            }
        }
    }
    return lines;
}

// Text with what a comparison would hide made visible: line breaks, U+FEFF, the ends.
QString shown(const QString &text)
{
    QString visible = text;
    visible.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>"))
        .replace(QChar(0xFEFF), QStringLiteral("<FEFF>")).replace(u'\t', QStringLiteral("<TAB>"));
    // Runs from the end because each replacement makes the text longer: one character U+0001
    // becomes the eight of "<U+0001>". Going down, the positions still to visit stay where they
    // were and the inserted text is not looked at again. CR, LF and TAB are below 0x20 too, but
    // have already got their names above.
    for (qsizetype i = visible.size() - 1; i >= 0; --i) {
        const char16_t c = visible.at(i).unicode();
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            visible.replace(i, 1, QStringLiteral("<U+%1>").arg(int(c), 4, 16, QLatin1Char('0')));
    }
    // The brackets mark both ends, so ' Тема ' gives "[ Тема ]" and differs visibly from "[Тема]",
    // and an empty text is "[]".
    return u'[' + visible + u']';
}

// Every field of a base, row by row in the board's order, as the base holds it (category
// names with their "&&"; keys left out, as an import gives new ones).
QStringList fieldsOf(const QString &path, bool withPictures)
{
    // Goes to the tables with plain SQL instead of BaseReader, so that a loss in the reader cannot
    // hide itself by happening on both sides. Read-only, so looking at a base cannot change it.
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle db(raw);
    // One statement for each level, prepared once and run again for each parent row. They are
    // declared after the handle and so destroyed before it, which keeps the connection alive for
    // as long as a statement needs it.
    Statement themes(db.get(), "select th_id, th_name from themes order by th_id");
    Statement categories(db.get(), "select cat_id, cat_name from categories where theme_id = ? order by cat_id");
    // Each expression keeps a difference that plain reading would blur. ifnull gives "none" for a
    // missing value, quote gives NULL or the number as a literal, and the "blob " in front of the
    // hex makes an empty picture "blob " where a missing one is "none".
    Statement questions(db.get(), "select q_text, q_answer, ifnull(q_cost, 'none'), quote(q_en), "
                                  "case when q_img is null then 'none' else 'blob ' || hex(q_img) end from questions "
                                  "where category_id = ? order by q_id");
    // NULL told from an empty text.
    auto text = [](Statement &statement, int column) {
        if (sqlite3_column_type(statement.get(), column) == SQLITE_NULL)
            return QStringLiteral("<NULL>");
        // Taken as bytes with their count, so a text does not end at a zero character inside it.
        // An empty text comes out empty and is shown as "[]", while a NULL is shown as "[<NULL>]".
        // A number, such as the value column, is converted by SQLite to its decimal text.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_blob(statement.get(), column)),
                                 sqlite3_column_bytes(statement.get(), column));
    };
    QStringList lines;
    // Themes and categories add a line before their children are read, so one without any
    // questions still counts in the comparison. Keys decide only the order, which means an import
    // has to create its rows in the order of the original for the lists to match.
    while (themes.step()) {
        lines += QStringLiteral("theme ") + shown(text(themes, 1));
        // The reset has to come before the bind: SQLite refuses to bind a statement that has been
        // stepped and not reset, and the old key would stay in place. Parameters count from 1,
        // columns from 0. The questions statement below follows the same rule.
        categories.reset();
        categories.bindInt64(1, sqlite3_column_int64(themes.get(), 0));
        while (categories.step()) {
            lines += QStringLiteral("  category ") + shown(text(categories, 1));
            questions.reset();
            questions.bindInt64(1, sqlite3_column_int64(categories.get(), 0));
            while (questions.step()) {
                QString line = QStringLiteral("    value %1, q_en %2, text %3, answer %4")
                                   .arg(text(questions, 2), text(questions, 3), shown(text(questions, 0)),
                                        shown(text(questions, 1)));
                // What is hashed is the text made by the query, "none" or "blob " and the hex
                // digits, not the picture's bytes. An empty picture and a missing one therefore
                // get different hashes. The text is plain ASCII, so toLatin1 loses nothing.
                if (withPictures)
                    line += QStringLiteral(", picture ") + QString::fromLatin1(QCryptographicHash::hash(
                                text(questions, 4).toLatin1(), QCryptographicHash::Sha1).toHex());
                lines += line;
            }
        }
    }
    return lines;
}

// The category names as the base holds them.
QStringList storedCategoryNames(const QString &path)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle db(raw);
    // In key order, so two bases with different keys can still be compared position by position. A
    // NULL name becomes an empty string here; fieldsOf keeps the two apart.
    Statement names(db.get(), "select cat_name from categories order by cat_id");
    QStringList list;
    while (names.step())
        list += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.get(), 0)));
    return list;
}

// Runs the tool and fails the test with its messages when it does not succeed.
#define RUN_TOOL(...)                                                                          \
    do {                                                                                       \
        const ContentFiles::ToolRun run_ = runTool(__VA_ARGS__);                                             \
        QVERIFY2(run_.exitCode == 0, qPrintable(run_.err));                                    \
    } while (false)

// A fresh empty base with the content of source imported into it.
QString importedInto(const QDir &folder, const QString &name, const QString &source)
{
    // Two runs of the tool: "new" makes the base, then "import" fills it from source, which may be
    // a package, a CSV file or a workbook. The name must be a new one within the folder, as tests
    // keep several bases side by side, such as first.mdb and second.mdb.
    const QString path = folder.filePath(name);
    const ContentFiles::ToolRun made = runTool({QStringLiteral("new"), path, QStringLiteral("--empty")});
    const ContentFiles::ToolRun imported = runTool({QStringLiteral("import"), path, source});
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns one. The path is returned even after a failure; the tool's messages then stand
    // in the log just before the caller's comparison, which has to catch the missing content.
    if (made.exitCode != 0 || imported.exitCode != 0)
        qWarning("%s%s", qPrintable(made.err), qPrintable(imported.err));
    return path;
}

// The first row where two bases differ, question by question in key order with its theme and
// category, every field compared as stored (type and bytes); empty when none does.
QString firstDifference(const QString &pathA, const QString &pathB)
{
    // The inner joins give one row for each question, so a theme or category without questions
    // would not appear here. The large base has none: each category gets five questions. The ORDER
    // BY is what lets the two bases be walked side by side.
    const QByteArray sql = "SELECT th_name, cat_name, q_text, q_answer, q_cost, q_en, q_img FROM Themes "
                           "JOIN Categories ON theme_id = th_id JOIN Questions ON category_id = cat_id "
                           "ORDER BY th_id, cat_id, q_id";
    sqlite3 *rawA = nullptr;
    sqlite3 *rawB = nullptr;
    sqlite3_open_v2(pathA.toUtf8().constData(), &rawA, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(pathB.toUtf8().constData(), &rawB, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle a(rawA);
    SqliteHandle b(rawB);
    Statement rowsA(a.get(), sql);
    Statement rowsB(b.get(), sql);
    // The type number in front keeps apart values whose bytes are equal: an integer 1 is "1:1" and
    // a text '1' is "3:1"; an empty text is "3:" and a NULL "5:".
    const auto field = [](const Statement &rows, int column) {
        return QByteArray::number(sqlite3_column_type(rows.get(), column)) + ':'
            + QByteArray(reinterpret_cast<const char *>(sqlite3_column_blob(rows.get(), column)),
                         sqlite3_column_bytes(rows.get(), column));
    };
    // Both statements advance one row per round, so only the current row of each base is in
    // memory, however many there are. When one says it has ended and the other does not, the row
    // counts differ; when both end together, no difference was found and the result is the null
    // string that the caller compares with.
    for (qint64 row = 1;; ++row) {
        const bool more = rowsA.step();
        if (more != rowsB.step())
            return QStringLiteral("row %1: in one base only").arg(row);
        if (!more)
            return {};
        // The bound is the number of columns selected above and has to change with them. The
        // message quotes at most 200 bytes of each side, as a picture or a long text would flood
        // the log.
        for (int column = 0; column < 7; ++column)
            if (field(rowsA, column) != field(rowsB, column))
                return QStringLiteral("row %1, %2: %3 / %4")
                    .arg(row)
                    .arg(QString::fromUtf8(sqlite3_column_name(rowsA.get(), column)),
                         QString::fromUtf8(field(rowsA, column).left(200)),
                         QString::fromUtf8(field(rowsB, column).left(200)));
    }
}

} // namespace

// Most slots follow one path: SQL statements fill a base, the tool exports it, the file is
// imported into a second base, and the two are compared. The others check that an export which
// could not be imported again, or which the format cannot hold, is refused with a message that
// says why and leaves no file. The class has no fields; each test makes its own folder, so they
// can run alone or in any order.
class ExportRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void madeBase_data();
    void madeBase();
    void fixtures_data();
    void fixtures();
    void everyCaseComesBack_data();
    void everyCaseComesBack();
    void odsRefusesWhatXmlCannotHold();
    void odsCellsAreFormattedAsTheirKind();
    void pictureImportWouldRefuseIsNotExported();
    void csvKeysAreNotKeptAsKeys();
    void picturesPastTheImportBudgetAreNotWritten();
    void largeBaseComesBackThroughAPackage();
    void contentImportWouldRefuseIsNotExported();
};

void ExportRoundTripTest::madeBase_data()
{
    // The kind is used as the suffix of the output file, and the suffix is all that tells the tool
    // which format to write: the export command gets no other option.
    QTest::addColumn<QString>("kind");
    QTest::newRow("package") << QStringLiteral("siq");
    QTest::newRow("csv") << QStringLiteral("csv");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("ods") << QStringLiteral("ods");
}

void ExportRoundTripTest::madeBase()
{
    QFETCH(QString, kind);
    TestDatabase db(tricky());
    const QDir folder(db.folder());
    const QString out = folder.filePath(QStringLiteral("out.") + kind);
    RUN_TOOL({QStringLiteral("export"), db.path(), out});
    const QString back = importedInto(folder, QStringLiteral("back.mdb"), out);

    // A CSV file or workbook holds no pictures.
    const bool csv = kind != u"siq";
    // Pictures are left out on both sides when the format has none. The row of the question that
    // is only a picture must still come back even then, with its empty text, its answer and its
    // "off".
    QCOMPARE(contentOf(back, !csv), contentOf(db.path(), !csv));
    // Equality alone would also hold if the reader changed both sides in the same way, so one text
    // is checked against a literal: the CR LF inside the answer must not come back as a lone LF.
    QVERIFY(contentOf(back, true).join(u'\n').contains(QStringLiteral("Ответ\r\nв две строки")));
    QCOMPARE(storedCategoryNames(back), storedCategoryNames(db.path())); // "&&" undone and done again
    QVERIFY(contentOf(back, true).join(u'\n').contains(QStringLiteral("Кино & театр")));
}

void ExportRoundTripTest::fixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("checkExit"); // test.siq holds only a video and an empty picture
    const QList<std::pair<const char *, int>> packages{{"Package5_4.siq", 0}, {"test.siq", 1}, {"SIGameTest.siq", 0}};
    // Three packages in four formats give twelve rows, named like "test.siq to csv". The fixture
    // path is joined from adjacent literals, so ZORVENGA_FIXTURES must expand to a plain string
    // literal.
    for (const auto &[name, checkExit] : packages) {
        for (const char *kind : {"siq", "csv", "xlsx", "ods"})
            QTest::addRow("%s to %s", name, kind) << QStringLiteral(ZORVENGA_FIXTURES "/siq/") + QLatin1String(name)
                                                  << QString::fromLatin1(kind) << checkExit;
    }
}

void ExportRoundTripTest::fixtures()
{
    // Comes before the first import, as without the packages there is nothing to read.
    SKIP_WITHOUT_FIXTURES(); // the bases made here go round in madeBase
    QFETCH(QString, fixture);
    QFETCH(QString, kind);
    QFETCH(int, checkExit);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // This first base, not the package, is what the round trip is measured against. An import may
    // not take everything a package holds, such as a video; what did get into the base has to
    // survive the export and the second import.
    const QString first = importedInto(folder, QStringLiteral("first.mdb"), fixture);

    // The exit code and the integrity line are separate results: test.siq gives exit 1 and its
    // output still begins with "integrity: ok". Both are checked, so a damaged base is not
    // mistaken for the expected exit 1.
    const ContentFiles::ToolRun check = runTool({QStringLiteral("check"), first});
    QCOMPARE(check.exitCode, checkExit);
    QVERIFY(check.out.startsWith(QStringLiteral("integrity: ok\n")));
    const QString sheet = folder.filePath(QStringLiteral("sheet.pdf"));
    RUN_TOOL({QStringLiteral("sheet"), first, sheet});
    // Shows only that a document of some size was written; nothing here looks at what is on the
    // pages.
    QVERIFY(QFileInfo(sheet).size() > 1000);
    const QString out = folder.filePath(QStringLiteral("out.") + kind);
    RUN_TOOL({QStringLiteral("export"), first, out});
    const QString second = importedInto(folder, QStringLiteral("second.mdb"), out);

    const bool pictures = kind == u"siq";
    const QStringList original = contentOf(first, pictures);
    // Two empty bases would compare as equal. At least four lines are asked for, so a theme, a
    // category and some further content must have come out of the first import.
    QVERIFY(original.size() > 3);
    QCOMPARE(contentOf(second, pictures), original);
    QCOMPARE(storedCategoryNames(second), storedCategoryNames(first));
    // The comparison above would also pass if the first import had lost the pictures, since they
    // would then be missing from both. This package is known to have some, so at least one must
    // show.
    if (pictures && fixture.endsWith(u"/SIGameTest.siq"))
        QVERIFY(original.join(u'\n').contains(QStringLiteral("| picture ")));
}

void ExportRoundTripTest::everyCaseComesBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("statements");
    // Each template takes a complete list of VALUES rows as %1. The keys of themes and categories
    // are written out, so that the rows of questions can point at them by number.
    const QString themes = QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES %1");
    const QString categories = QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES %1");
    const QString questions = QStringLiteral("INSERT INTO Questions (q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES %1");
    const QString oneQuestionEach = questions.arg(QStringLiteral("('q', 1, NULL, 1, 'a', 1), ('q', 2, NULL, 2, 'a', 1)"));
    QString sevenAlike;
    QString sevenQuestions;
    // The comma goes before each row but the first. The first arg fills %1 with it, the second
    // fills every %2 with the number, so i = 2 gives ", (2, 'УМНОЕ СЛОВО', 1)". The seven
    // categories differ only by key, while their questions carry the number in the text: merged or
    // swapped categories show up in the comparison.
    for (int i = 1; i <= 7; ++i) {
        sevenAlike += QStringLiteral("%1(%2, 'УМНОЕ СЛОВО', 1)").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
        sevenQuestions += QStringLiteral("%1('Слово %2', %2, NULL, 100, 'ответ %2', 1), ('Ещё %2', %2, NULL, 200, 'да', 1)")
                              .arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
    }
    const QString png = QStringLiteral("89504e470d0a1a0a0000000d4948445200000001");
    // Where a case has pictures, the inner arg(png) runs first and its result becomes the %1 of
    // the template. "%1ff" is the same picture with one byte more, so two nearly equal pictures
    // must stay distinct. Among the values, -1 stands next to NULL so that neither can stand for
    // the other; 2147483648 is one more than a signed 32-bit number holds; -9007199254740993 is
    // one past 2^53 in size, where a double would round it to -9007199254740992; the last is the
    // largest 64-bit integer.
    const QList<std::pair<const char *, QStringList>> cases{
        {"themes sharing a name", {themes.arg(QStringLiteral("(1, 'Тема'), (2, 'Тема')")),
                                   categories.arg(QStringLiteral("(1, 'К', 1), (2, 'К', 2)")), oneQuestionEach}},
        {"seven categories sharing a name", {themes.arg(QStringLiteral("(1, 'ФИНАЛ')")), categories.arg(sevenAlike),
                                             questions.arg(sevenQuestions)}},
        {"categories sharing a name, apart", {themes.arg(QStringLiteral("(1, 'Т')")),
                                              categories.arg(QStringLiteral("(1, 'К', 1), (2, 'Другая', 1), (3, 'К', 1)")),
                                              questions.arg(QStringLiteral("('a', 1, NULL, 1, '', 1), ('b', 2, NULL, 2, '', 1), "
                                                                           "('c', 3, NULL, 3, '', 1)"))}},
        {"blanks around names", {themes.arg(QStringLiteral("(1, ' Тема '), (2, 'Тема')")),
                                 categories.arg(QStringLiteral("(1, '  К', 1), (2, 'К  ', 2)")), oneQuestionEach}},
        {"empty names", {themes.arg(QStringLiteral("(1, ''), (2, ' ')")),
                         categories.arg(QStringLiteral("(1, '', 1), (2, '', 2)")), oneQuestionEach}},
        {"enabled flags", {themes.arg(QStringLiteral("(1, 'Т')")), categories.arg(QStringLiteral("(1, 'К', 1)")),
                           questions.arg(QStringLiteral("('off, with text', 1, NULL, 1, 'a', 0), ('on', 1, NULL, 2, 'a', 1), "
                                                        "('', 1, NULL, 3, 'on without text', 1), "
                                                        "('', 1, NULL, 4, 'off without text', 0), "
                                                        "(' ', 1, X'%1', 5, 'a blank and a picture, on', 1)").arg(png))}},
        {"values", {themes.arg(QStringLiteral("(1, 'Т')")), categories.arg(QStringLiteral("(1, 'К', 1)")),
                    questions.arg(QStringLiteral("('minus one', 1, NULL, -1, '', 1), ('none', 1, NULL, NULL, '', 1), "
                                                 "('zero', 1, NULL, 0, '', 1), ('negative', 1, NULL, -500, '', 1), "
                                                 "('past 32 bits', 1, NULL, 2147483648, '', 1), "
                                                 "('far past', 1, NULL, -9007199254740993, '', 1), "
                                                 "('largest', 1, NULL, 9223372036854775807, '', 1)"))}},
        {"texts byte for byte", {themes.arg(QStringLiteral("(1, 'Т')")), categories.arg(QStringLiteral("(1, 'К', 1)")),
                                 questions.arg(QStringLiteral(
                                     "(char(65279) || 'after a byte-order mark', 1, NULL, 1, char(65279) || 'ответ', 1), "
                                     "('CR LF' || char(13, 10) || 'LF' || char(10) || 'CR' || char(13) || 'end', 1, NULL, 2, "
                                     "'a' || char(13) || 'b' || char(13, 10), 1), "
                                     "('  blanks and a tab' || char(9) || '  ', 1, NULL, 3, '  ', 1), "
                                     "(char(13, 10), 1, NULL, 4, char(10), 1), "
                                     "('\"quotes\", commas; and & <tags>', 1, NULL, 5, '\"', 1)"))}},
        {"pictures", {themes.arg(QStringLiteral("(1, 'Т')")), categories.arg(QStringLiteral("(1, 'К', 1)")),
                      questions.arg(QStringLiteral("('with a picture', 1, X'%1', 1, 'a', 1), ('', 1, X'%1ff', 2, 'alone', 0)")
                                        .arg(png))}},
        // A picture slot holding a blob of no bytes used to come back as none.
        {"an empty picture", {themes.arg(QStringLiteral("(1, 'Т')")), categories.arg(QStringLiteral("(1, 'К', 1)")),
                              questions.arg(QStringLiteral("('empty blob', 1, X'', 1, 'a', 1), ('none', 1, NULL, 2, 'a', 1), "
                                                           "('', 1, X'', 3, 'empty blob, no text', 0)"))}},
        // One "&" underlines the next character on the board: "Кат & один" shows as "Кат  один",
        // and used to come back so.
        {"a lone & in names", {themes.arg(QStringLiteral("(1, 'Т & Т')")),
                               categories.arg(QStringLiteral("(1, 'Кат & один', 1), (2, '&Горячие', 1), (3, 'Конец &', 1), "
                                                             "(4, 'A&&B', 1), (5, 'A&&&B', 1)")),
                               questions.arg(QStringLiteral("('q', 1, NULL, 1, 'a', 1), ('q', 2, NULL, 2, 'a', 1), "
                                                            "('q', 3, NULL, 3, 'a', 1), ('q', 4, NULL, 4, 'a', 1), "
                                                            "('q', 5, NULL, 5, 'a', 1)"))}},
        // NULL texts and names used to come back as ''.
        {"NULL texts and names", {themes.arg(QStringLiteral("(1, NULL), (2, '')")),
                                  categories.arg(QStringLiteral("(1, NULL, 1), (2, '', 2)")),
                                  questions.arg(QStringLiteral("(NULL, 1, NULL, 1, NULL, 1), ('', 1, NULL, 2, '', 1), "
                                                               "(NULL, 2, NULL, 3, 'a', 0), ('q', 2, NULL, 4, NULL, 1)"))}},
        // q_en 2 or NULL used to come back as 0.
        {"q_en other than 1 and 0", {themes.arg(QStringLiteral("(1, 'Т')")), categories.arg(QStringLiteral("(1, 'К', 1)")),
                                     questions.arg(QStringLiteral("('two', 1, NULL, 1, 'a', 2), ('null', 1, NULL, 2, 'a', NULL), "
                                                                  "('minus one', 1, NULL, 3, 'a', -1), ('', 1, NULL, 4, 'two, no text', 2), "
                                                                  "('', 1, NULL, 5, 'null, no text', NULL)"))}},
        // XML holds no control characters but tab and line breaks, nor U+FFFE and U+FFFF: they
        // used to vanish from a package.
        {"control characters", {themes.arg(QStringLiteral("(1, 'Т' || char(1))")),
                                categories.arg(QStringLiteral("(1, 'К' || char(31) || '&x', 1)")),
                                questions.arg(QStringLiteral(
                                    "('a' || char(1) || 'b' || char(8) || char(11) || char(12) || char(27) || char(31), 1, NULL, 1, "
                                    "'c' || char(65534) || 'd' || char(65535), 1), "
                                    "(char(2), 1, NULL, 2, char(3), 1), "
                                    "(char(65279) || char(7), 1, NULL, 3, 'a;b=c%%d', 1)"))}},
    };
    // QByteArrayView compares the characters; == on the two const char pointers would compare
    // addresses. The text must match the name of the case in the list above: if only one of them
    // is renamed, an .ods row appears for it and its export is refused. The row's full name, like
    // "values, csv", also has the kind, as each case runs once per format.
    for (const auto &[name, statements] : cases) {
        // An OpenDocument file has no escape for what XML cannot hold: refused, below.
        const QStringList kinds = QByteArrayView(name) == "control characters"
                                      ? QStringList{u"siq"_s, u"csv"_s, u"xlsx"_s}
                                      : QStringList{u"siq"_s, u"csv"_s, u"xlsx"_s, u"ods"_s};
        for (const QString &kind : kinds)
            QTest::newRow(qPrintable(QString::fromUtf8(name) + u", "_s + kind)) << kind << statements;
    }
}

void ExportRoundTripTest::odsRefusesWhatXmlCannotHold()
{
    TestDatabase db({QStringLiteral("INSERT INTO Themes VALUES (1, 'Т')"),
                     QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К', 1)"),
                     QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES "
                                    "(1, 'fine', 1, 1, 'a', 1), (2, 'a' || char(1) || 'b', 1, 2, 'a', 1)")});
    // Only the second question has the character. The message must therefore name that one, and no
    // file may remain although the first could have been written.
    const QString out = QDir(db.folder()).filePath(QStringLiteral("out.ods"));
    const ContentFiles::ToolRun run = runTool({QStringLiteral("export"), db.path(), out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("zorvenga-base: %1: question 2: the text holds the character U+0001, which an "
                                     "OpenDocument file cannot hold: export to .xlsx or .csv\n").arg(out));
    QVERIFY(!QFile::exists(out));
}

void ExportRoundTripTest::odsCellsAreFormattedAsTheirKind()
{
    // A cell names its style, or takes its column's default: the header bold, every text
    // in a cell formatted as text (so that an edit keeps "1/2" a text), numbers as numbers;
    // a value past 2^53, written as text in the value's column of numbers, as text too; and
    // a NULL, no cell of its own, in its column's format, for what a host types there.
    TestDatabase db({QStringLiteral("INSERT INTO Themes VALUES (1, 'Т')"),
                     QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К', 1)"),
                     QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES "
                                    "(1, '1/2', 1, 100, '', 1), (2, 'далеко', 1, -9007199254740993, NULL, 1)")});
    const QString out = QDir(db.folder()).filePath(QStringLiteral("out.ods"));
    const ContentFiles::ToolRun run = runTool({QStringLiteral("export"), db.path(), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QByteArray content;
    // If the archive has no such entry, content stays empty, no rows are collected and the checks
    // at the end fail.
    for (const auto &[name, bytes] : WorkbookFiles::entriesOf(ContentFiles::fileBytes(out)))
        if (name == u"content.xml")
            content = bytes;
    QXmlStreamReader xml(content);
    QHash<QString, QString> dataStyles; // a cell style's data style ("N100": text)
    // Matched to cells by position: each table-column element counts as one column and each
    // table-cell as one cell. Repeat counts are not read, so a writer that folded equal neighbours
    // into one element would shift the defaults against the cells.
    QStringList columnDefaults;
    QStringList rows;
    QString row;
    qsizetype column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // A row is added when its element ends, once its cells have been appended; its start
        // element clears the text and the column number.
        if (xml.isEndElement() && xml.name() == u"table-row")
            rows += row;
        if (!xml.isStartElement())
            continue;
        // Elements are compared by local name, without a prefix, but attributes are looked up by
        // the name as written, prefix included. The file must therefore use the prefixes style,
        // table and office.
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"style") {
            // Styles come before the table in content.xml, so this map is complete by the time the
            // cells look up their data style.
            dataStyles.insert(attributes.value(u"style:name"_s).toString(), attributes.value(u"style:data-style-name"_s).toString());
        } else if (xml.name() == u"table-column") {
            columnDefaults += attributes.value(u"table:default-cell-style-name"_s).toString();
        } else if (xml.name() == u"table-row") {
            row.clear();
            column = 0;
        } else if (xml.name() == u"table-cell") {
            QString style = attributes.value(u"table:style-name"_s).toString();
            // The cell's own style wins; only a cell that names none takes the default of its
            // column.
            if (style.isEmpty() && column < columnDefaults.size())
                style = columnDefaults[column];
            const QString type = attributes.value(u"office:value-type"_s).toString();
            // Builds one word per cell: its type, its style and "(text)" if that style formats as
            // text, as in "string:ce2(text)" or "float:ce3". A cell without a type gives "-", and
            // its "(text)" then shows the format in force where nothing is stored.
            row += (column == 0 ? QString() : u" "_s) + (type.isEmpty() ? u"-"_s : type + u':' + style)
                   + (dataStyles.value(style) == u"N100" ? u"(text)"_s : QString());
            ++column;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The header, then the two questions, nine cells each. In the third column the value 100 is a
    // float, while -9007199254740993 is a string formatted as text. In the fifth, the empty answer
    // is a string cell and the NULL answer is "-(text)", so the two remain different.
    QCOMPARE(rows, (QStringList{
        u"string:ce1(text) string:ce1(text) string:ce1(text) string:ce1(text) string:ce1(text) string:ce1(text) "
        "string:ce1(text) string:ce1(text) string:ce1(text)"_s,
        u"string:ce2(text) string:ce2(text) float:ce3 string:ce2(text) string:ce2(text) float:ce3 float:ce3 float:ce3 "
        "float:ce3"_s,
        u"string:ce2(text) string:ce2(text) string:ce2(text) string:ce2(text) -(text) float:ce3 float:ce3 float:ce3 "
        "float:ce3"_s}));
}

void ExportRoundTripTest::everyCaseComesBack()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, statements);
    TestDatabase db(statements);
    const QDir folder(db.folder());
    const QString out = folder.filePath(QStringLiteral("out.") + kind);
    RUN_TOOL({QStringLiteral("export"), db.path(), out});
    const QString back = importedInto(folder, QStringLiteral("back.mdb"), out);
    const bool pictures = kind == u"siq"; // a CSV file or a workbook holds none
    // Uses fieldsOf, not contentOf, since many of these cases differ only in what the decoded form
    // hides: NULL or an empty text, a q_en of 2, an empty picture, a lone "&".
    const QStringList original = fieldsOf(db.path(), pictures);
    // At least a theme, a category and a question must be there; otherwise a base whose statements
    // added nothing would pass as equal to its empty copy.
    QVERIFY(original.size() > 2);
    QCOMPARE(fieldsOf(back, pictures), original);
}

void ExportRoundTripTest::pictureImportWouldRefuseIsNotExported()
{
    // One byte more than an import unpacks from a package.
    TestDatabase db({QStringLiteral("INSERT INTO Themes VALUES (1, 'Т')"),
                     QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К', 1)"),
                     QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES "
                                    "(1, 'small', 1, 1, 'a', 1), (2, 'big', 1, 2, 'a', 1)")});
    // zeroblob makes the big picture inside SQLite, so no 64 MB literal has to pass through an SQL
    // statement.
    db.exec(QStringLiteral("UPDATE Questions SET q_img = zeroblob(%1) WHERE q_id = 2").arg(Content::SiqReader::MaxEntrySize + 1));
    const QString out = QDir(db.folder()).filePath(QStringLiteral("out.siq"));
    const ContentFiles::ToolRun run = runTool({QStringLiteral("export"), db.path(), out});
    QCOMPARE(run.exitCode, 1);
    // The sizes are written out: 64 * 1024 * 1024 + 1 = 67108865. A change of MaxEntrySize needs
    // this text changed with it.
    QCOMPARE(run.err, QStringLiteral("zorvenga-base: %1: question 2: its picture of 67108865 bytes is larger than the "
                                     "64 MB an import unpacks, so the package could not be imported: make the picture "
                                     "smaller, or export to CSV\n").arg(out));
    QVERIFY(!QFile::exists(out));

    // At the size an import takes, the package is written and comes back whole.
    db.exec(QStringLiteral("UPDATE Questions SET q_img = substr(q_img, 1, %1) WHERE q_id = 2")
                .arg(Content::SiqReader::MaxEntrySize));
    // Writes to the path that the refused export left free. The picture is now exactly 67108864
    // bytes, so together with the refusal above this pins the limit to the byte: the maximum
    // itself is still accepted.
    RUN_TOOL({QStringLiteral("export"), db.path(), out});
    const QString back = importedInto(QDir(db.folder()), QStringLiteral("back.mdb"), out);
    QCOMPARE(fieldsOf(back, true), fieldsOf(db.path(), true));
}

void ExportRoundTripTest::csvKeysAreNotKeptAsKeys()
{
    // Into an empty base, a spreadsheet's keys only told its rows apart: the base gives its own.
    TestDatabase db({QStringLiteral("INSERT INTO Themes VALUES (5, 'Т'), (9, 'Т')"),
                     QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (40, 'К', 5), (41, 'К', 9)"),
                     QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_cost, q_answer, q_en) VALUES "
                                    "(70, 'q', 40, 1, 'a', 1), (71, 'q', 41, 1, 'a', 1)")});
    // The themes share one name, and so do the categories and the questions, so in the file only
    // the keys tell the rows apart. Two of each must come back, neither merged nor still numbered
    // 5 and 9, 40 and 41, or 70 and 71.
    const QString out = QDir(db.folder()).filePath(QStringLiteral("out.csv"));
    RUN_TOOL({QStringLiteral("export"), db.path(), out});
    const QString back = importedInto(QDir(db.folder()), QStringLiteral("back.mdb"), out);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(back.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    SqliteHandle handle(raw);
    // One row per table, with its keys joined by commas. UNION ALL matters: a plain UNION drops
    // duplicates and would fold the three equal "1,2" rows into one.
    Statement keys(handle.get(), "select group_concat(th_id) from themes union all select group_concat(cat_id) "
                                 "from categories union all select group_concat(q_id) from questions");
    QStringList all;
    while (keys.step())
        all += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(keys.get(), 0)));
    QCOMPARE(all, QStringList({QStringLiteral("1,2"), QStringLiteral("1,2"), QStringLiteral("1,2")}));
}

void ExportRoundTripTest::picturesPastTheImportBudgetAreNotWritten()
{
    // A base with over a gigabyte of pictures is costly to make; the writer is given the
    // questions directly, sharing one picture's bytes, and writes to nowhere.
    class Nowhere : public QIODevice
    {
    protected:
        // QIODevice declares it pure virtual, so it has to exist even for a device opened only for
        // writing.
        qint64 readData(char *, qint64) override { return -1; }
        // Reports every byte as taken; a smaller count would look like a failed or partial write
        // to the code that writes.
        qint64 writeData(const char *, qint64 size) override { return size; }
    } nowhere;
    QVERIFY(nowhere.open(QIODevice::WriteOnly));
    QTemporaryDir spill;
    Content::SiqWriter writer(nowhere, spill.path());
    // The calls go from the outside in: the source first, then a theme, then a category in it.
    // Each add returns the reference that the next level needs, and the category's serves for all
    // the questions.
    writer.beginSource({});
    const Content::ContentSink::Ref category = writer.addCategory(writer.addTheme(Content::Theme{}), Content::Category{});
    Content::Question question;
    question.text = QStringLiteral("q");
    question.image = QByteArray(Content::SiqReader::MaxEntrySize, 'x');
    // 1024 MB / 64 MB = 16 pictures, which fill the budget exactly. The loop shows that a full
    // budget is still accepted; the 17th picture would bring it to 1088 MB. An exception inside
    // the loop is not caught here, so a refusal that comes too early fails the test.
    const qint64 fit = Content::SiqReader::MaxPictureBytes / Content::SiqReader::MaxEntrySize;
    for (qint64 i = 1; i <= fit; ++i) {
        question.origin = QStringLiteral("question %1").arg(i);
        writer.addQuestion(category, question);
    }
    // The origin is how the writer names the question in its message, so the refusal must begin
    // with "question 17".
    question.origin = QStringLiteral("question %1").arg(fit + 1);
    // Stays empty if nothing is thrown, and the comparison below then fails.
    QString refused;
    try {
        writer.addQuestion(category, question);
    } catch (const Error &e) {
        refused = e.message();
    }
    QCOMPARE(refused, QStringLiteral("question %1: with its picture, the package's pictures come to more than the 1024 MB "
                                     "one import may store, so the package could not be imported: export the themes "
                                     "one at a time (--theme N)").arg(fit + 1));
}

// Runs the slots under a QCoreApplication, so no display is needed. The two tests defined below it
// are still part of the run, as moc finds slots by their declaration in the class.
QTEST_GUILESS_MAIN(ExportRoundTripTest)
#include "tst_exportroundtrip.moc"

// 400,000 questions, whose content.xml (some 130 MB) an import used to refuse as larger than
// 64 MB: the tool reads back what it writes, field by field.
void ExportRoundTripTest::largeBaseComesBackThroughAPackage()
{
    // Integer division spreads the rows: categories 1 to 1000 go to theme 1 and 1001 to theme 2,
    // questions 1 to 5 to category 1 and 6 to category 2. Values cycle from 100 to 500, with NULL
    // for question 7, 1007 and so on. Questions 3, 100003, 200003 and 300003 get a picture; ||
    // yields text, so the CAST is needed to store a blob. The random bytes change with each run,
    // so the result can be compared only with this base, not with fixed data.
    TestDatabase db({
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
        "INSERT INTO Themes (th_id, th_name) SELECT i, 'Тема ' || i FROM n"_s,
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80000) "
        "INSERT INTO Categories (cat_id, cat_name, theme_id) SELECT i, 'Категория ' || i || ' && «кавычки»', "
        "(i - 1) / 1000 + 1 FROM n"_s,
        // Texts with what XML escapes and a line break, values missing, questions off the board, pictures.
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
        "INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) SELECT i, "
        "'Вопрос ' || i || ': что <больше> & что \"меньше\"?' || char(10) || 'Вторая строка вопроса, чтобы он был "
        "похож на настоящий вопрос викторины о реках и горах', (i - 1) / 5 + 1, "
        "CASE WHEN i % 100000 = 3 THEN CAST(x'89504e470d0a1a0a0000000d49484452' || randomblob(64) AS BLOB) END, "
        "CASE WHEN i % 1000 = 7 THEN NULL ELSE (i - 1) % 5 * 100 + 100 END, 'Ответ ' || i, "
        "CASE WHEN i % 97 = 0 THEN 0 ELSE 1 END FROM n"_s,
    });
    const QDir folder(db.folder());
    const QString out = folder.filePath(u"large.siq"_s);
    RUN_TOOL({u"export"_s, db.path(), out});
    const QString back = importedInto(folder, u"back.mdb"_s, out);
    // Walks both bases a row at a time instead of building two lists of 400,000 lines, and names
    // the first row and column that differ.
    QCOMPARE(firstDifference(back, db.path()), QString());
    // Two bases without questions would also show no difference, so the count proves that the
    // statements really filled the source.
    QCOMPARE(db.scalar(u"SELECT count(*) FROM Questions"_s), u"400000"_s);
}

// What an import refuses as a zip bomb is not written as a package either: one rule for both.
void ExportRoundTripTest::contentImportWouldRefuseIsNotExported()
{
    // 70 MB of one letter packs to some 70 KB.
    TestDatabase db({u"INSERT INTO Themes VALUES (1, 'Т')"_s,
                     u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'К', 1)"_s,
                     u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer) "
                     "VALUES (replace(hex(zeroblob(35 * 1024 * 1024)), '0', 'a'), 1, 100, 'a')"_s});
    // hex() writes two digits for each of the 35 * 1024 * 1024 zero bytes, which gives 73400320
    // characters, all turned into the letter a. Deflate packs such a run about a thousand to one,
    // far beyond the 200 allowed.
    const QString out = QDir(db.folder()).filePath(u"out.siq"_s);
    const ContentFiles::ToolRun run = runTool({u"export"_s, db.path(), out});
    QCOMPARE(run.exitCode, 1);
    // Only the reason is compared, as the rest of the message may hold sizes that depend on how
    // well the text packs.
    QVERIFY2(run.err.contains(u"more than 200 times what it packs to, which an import refuses"_s), qPrintable(run.err));
    QVERIFY(!QFile::exists(out));
    // As CSV it goes.
    RUN_TOOL({u"export"_s, db.path(), QDir(db.folder()).filePath(u"out.csv"_s)});
}
