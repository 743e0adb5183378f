// Access bases made here (JetBuilder), imported by zorvenga-base as a host runs it: the game's
// three tables come in with their keys, and damaged files (a loop in the library, a flood of
// its messages, a table claiming 65,535 columns) are refused within seconds, naming the file,
// with the base left byte for byte as it was.

#include "ContentFiles.h"
#include "JetBuilder.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "data/Sqlite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <limits>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

// Theme 1 with two categories of two questions, one of them off the board.
QByteArray gameBase()
{
    return JetBuilder::build(JetBuilder::gameTables(
        {{1, u"Тема"_s}},
        {{3, u"Первая"_s, 1}, {4, u"Вторая"_s, 1}},
        {{10, u"Кто написал «Войну и мир»?"_s, 3, QVariant(), 100, u"Толстой"_s, 1},
         {11, u"Столица Франции?"_s, 3, QByteArray("PNG"), 200, u"Париж"_s, 1},
         {12, u"Самая длинная река?"_s, 4, QVariant(), 100, u"Нил"_s, 1},
         {13, u"Без ответа"_s, 4, QVariant(), 200, QVariant(), 0}}));
}

// Where the builder puts what gameBase() holds: Questions, the last table, has its definition
// on page 8 and its rows on page 9.
constexpr int QuestionsDefinition = 8;
constexpr int QuestionsData = 9;
constexpr int PageSize = JetBuilder::PageSize;

void put16(QByteArray &bytes, int at, quint32 value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

void put32(QByteArray &bytes, int at, quint32 value)
{
    put16(bytes, at, value & 0xffff);
    put16(bytes, at + 2, value >> 16);
}

enum class Damage { ColumnsWithoutEnd, PictureWithoutEnd, Truncated };

QByteArray damaged(Damage damage)
{
    QByteArray file = gameBase();
    switch (damage) {
    case Damage::ColumnsWithoutEnd:
        // 65,535 columns, their definitions continued on the same page for ever.
        put16(file, QuestionsDefinition * PageSize + 45, 0xffff);
        put32(file, QuestionsDefinition * PageSize + 4, QuestionsDefinition);
        break;
    case Damage::PictureWithoutEnd: {
        // The picture of question 11 goes on on a page of its own, whose one piece says that
        // the picture goes on in that same piece: libmdb follows it for ever, taking 4 KB
        // more memory with each turn.
        const quint32 chainPage = quint32(file.size() / PageSize);
        QByteArray page(PageSize, '\0');
        page[0] = 0x01;
        page[1] = 0x01;
        put32(page, 4, QuestionsDefinition);
        put16(page, 12, 1);
        put16(page, 14, 16);
        put32(page, 16, chainPage << 8);
        file += page;
        // The row of question 11 ends where the row before it (question 10) starts.
        const auto offset = [&](int row) {
            const auto *bytes = reinterpret_cast<const uchar *>(file.constData()) + QuestionsData * PageSize;
            return (bytes[14 + 2 * row] | bytes[15 + 2 * row] << 8) & 0x1fff;
        };
        const int rowStart = QuestionsData * PageSize + offset(1);
        const int rowEnd = QuestionsData * PageSize + offset(0) - 1;
        // Variable columns: q_text, q_img, q_answer; their offsets stand before the count
        // of them and the null mask (one byte), the first nearest.
        const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
        const int pictureAt = rowStart + (bytes[rowEnd - 6] | bytes[rowEnd - 5] << 8);
        put32(file, pictureAt, 3); // no flag: a value on pages of its own
        put32(file, pictureAt + 4, chainPage << 8);
        break;
    }
    case Damage::Truncated:
        // The catalog's rows are past the end: libmdb says so on its standard error.
        file.truncate(3 * PageSize + 100);
        break;
    }
    return file;
}

QString rows(const TestDatabase &db, const QString &sql)
{
    SqliteHandle handle([&] { sqlite3 *raw = nullptr; sqlite3_open(db.path().toUtf8(), &raw); return raw; }());
    Statement statement(handle.get(), sql.toUtf8());
    QStringList values;
    while (statement.step()) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), i));
            cells.append(text ? QString::fromUtf8(text) : u"NULL"_s);
        }
        values.append(cells.join(u'|'));
    }
    return values.join(u'\n');
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class ImportAccessTest : public QObject
{
    Q_OBJECT

private slots:
    void gameTablesComeIn();
    void damagedFileRefused_data();
    void damagedFileRefused();
    void keysOfReals_data();
    void keysOfReals();
};

void ImportAccessTest::gameTablesComeIn()
{
    TestDatabase db({u"DELETE FROM Themes"_s});
    QVERIFY(writeBytes(db.folder() + u"/access.mdb"_s, gameBase()));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"access.mdb"_s}, db.folder());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(rows(db, u"SELECT th_id, th_name FROM Themes"_s), u"1|Тема"_s);
    QCOMPARE(rows(db, u"SELECT cat_id, cat_name, theme_id FROM Categories"_s), u"3|Первая|1\n4|Вторая|1"_s);
    QCOMPARE(rows(db, u"SELECT q_id, q_text, category_id, length(q_img), q_cost, q_answer, q_en FROM Questions"_s),
             u"10|Кто написал «Войну и мир»?|3|NULL|100|Толстой|1\n"
             "11|Столица Франции?|3|3|200|Париж|1\n"
             "12|Самая длинная река?|4|NULL|100|Нил|1\n"
             "13|Без ответа|4|NULL|200||0"_s);
}

void ImportAccessTest::damagedFileRefused_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message"); // after "zorvenga-base: access.mdb: "
    // Bind buffers of 256 KB a column were sized by the count: 16 GB.
    QTest::newRow("columns without end")
        << Damage::ColumnsWithoutEnd << u"the table Questions claims 65535 columns, and an Access table has at most 255"_s;
    // The library took memory until the system had none left; now it stops at the child's
    // bound, and the picture it could not read is no silent null.
    QTest::newRow("picture without end")
        << Damage::PictureWithoutEnd << u"table Questions, row 2: libmdb cannot read the value of q_img"_s;
    // What the library said reached the terminal beside the tool's own message.
    QTest::newRow("truncated")
        << Damage::Truncated
        << u"the Access base has no table Themes (the game's tables are Themes, Categories and Questions)"_s;
}

void ImportAccessTest::damagedFileRefused()
{
    QFETCH(Damage, damage);
    QFETCH(QString, message);
#if defined(__SANITIZE_ADDRESS__)
    if (damage == Damage::PictureWithoutEnd)
        QSKIP("AddressSanitizer's realloc copies the whole value at every turn, so the child meets its time "
              "bound long before its memory bound; the build without it runs this case");
#endif
    TestDatabase db;
    QVERIFY(writeBytes(db.folder() + u"/access.mdb"_s, damaged(damage)));
    const QByteArray before = fileBytes(db.path());
    QElapsedTimer timer;
    timer.start();
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"access.mdb"_s}, db.folder());
    QCOMPARE(run.err, u"zorvenga-base: access.mdb: "_s + message + u'\n');
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(fileBytes(db.path()), before);
    // Within seconds: the bounds are a minute and 2 GB, and the damages meet them early.
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
}

void ImportAccessTest::keysOfReals_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<QString>("message"); // empty: imported
    QTest::newRow("whole") << 7.0 << QString();
    // These were cast to a 64-bit key before their range was looked at.
    QTest::newRow("too large") << 1e300 << u"1e+300"_s;
    QTest::newRow("2 to the 63rd") << 9223372036854775808.0 << u"9.223372036854776e+18"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"inf"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"nan"_s;
}

// A theme's key in a column of reals, as some Access bases keep it.
void ImportAccessTest::keysOfReals()
{
    QFETCH(double, key);
    QFETCH(QString, message);
    QList<JetBuilder::Table> tables = JetBuilder::gameTables({{key, u"Тема"_s}}, {}, {});
    tables[0].columns[0].type = JetBuilder::Type::Double;
    TestDatabase db({u"DELETE FROM Themes"_s});
    QVERIFY(writeBytes(db.folder() + u"/access.mdb"_s, JetBuilder::build(tables)));
    const ToolRun run = runBaseTool({u"import"_s, u"base.mdb"_s, u"access.mdb"_s}, db.folder());
    if (message.isEmpty()) {
        QCOMPARE(run.err, QString());
        QCOMPARE(rows(db, u"SELECT th_id, th_name FROM Themes"_s), u"7|Тема"_s);
        return;
    }
    QCOMPARE(run.err, u"zorvenga-base: access.mdb: table Themes, row 1: th_id is \"%1\", not a whole number\n"_s.arg(message));
    QCOMPARE(run.exitCode, 1);
}

QTEST_GUILESS_MAIN(ImportAccessTest)
#include "tst_importaccess.moc"
