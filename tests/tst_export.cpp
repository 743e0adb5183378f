// Export of a base: reading it in the board's order, the quiz package and the CSV file
// written from it, and the export command as a host runs it (usage, missing, broken and
// locked bases, an OUT that a failed export must leave as it was).

#include "ContentFiles.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "content/base/BaseReader.h"
#include "content/base/BaseWriter.h"
#include "content/csv/CsvFormat.h"
#include "content/csv/CsvWriter.h"
#include "content/formats/Export.h"
#include "content/siq/SiqFormat.h"
#include "content/siq/SiqWriter.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Sqlite.h"
#include "quiz/Captions.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

// zorvenga-base run as a host runs it, from the temporary folder.
ContentFiles::ToolRun runTool(const QStringList &args)
{
    // Only relative names depend on this folder. The tests that expect a file to be written or
    // kept pass absolute paths into folders of their own, so nothing lands here.
    return ContentFiles::runBaseTool(args, QDir::tempPath());
}

// A PNG and a JPEG picture's first bytes: enough for the writer, which does not decode them.
const QByteArray PngBytes = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
const QByteArray JpegBytes = QByteArray::fromHex("ffd8ffe000104a46494600010100");

// Two themes: theme 1 with categories whose keys are out of their insertion order, a
// disabled question, a picture and texts with quotes, commas and line breaks; theme 2 small.
QStringList twoThemes()
{
    // Six questions in four categories. The keys are inserted out of order on purpose of the order
    // tests: categories 30, 5, 10, 20, and questions 7, 3, 9 within category 10. Question 4 has a
    // NULL value and an empty answer, and category 10 stores a doubled &. The two pictures go in
    // as hex blobs, one PNG (question 3) and one JPEG (question 4). The tests below count on these
    // numbers, so a row added here changes their expected results.
    return {
        QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (2, 'Вторая'), (1, 'Первая')"),
        QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES "
                       "(30, 'Наука', 1), (5, 'Чужая', 2), (10, 'Кино && театр', 1), (20, 'История', 1)"),
        QStringLiteral("INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) VALUES "
                       "(7, 'Где \"Волга\", а где Дон?', 10, NULL, 200, 'Там, и тут', 1), "
                       "(3, 'Первая строка\r\nвторая строка', 10, X'%1', 100, 'Ответ', 1), "
                       "(9, 'Выключенный', 10, NULL, 300, 'Нет', 0), "
                       "(4, 'Что такое атом?', 30, X'%2', NULL, '', 1), "
                       "(8, 'Год битвы?', 20, NULL, 500, '1380', 1), "
                       "(1, 'Чужой вопрос', 5, NULL, 100, 'Чужой', 1)")
            .arg(QString::fromLatin1(PngBytes.toHex()), QString::fromLatin1(JpegBytes.toHex())),
    };
}

// Runs one of the board's statements straight through SQLite, past the reader under test, and
// returns the first column in the order SQLite yields it. The statement must have exactly one ? to
// take the parameter.
QList<qint64> keysOf(const QString &path, const QByteArray &sql, qint64 parameter)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Declared before the statement and therefore destroyed after it: a statement must go before
    // the connection it was prepared on.
    SqliteHandle db(raw);
    Statement statement(db.get(), sql);
    statement.bindInt64(1, parameter);
    QList<qint64> keys;
    while (statement.step())
        keys += sqlite3_column_int64(statement.get(), 0);
    return keys;
}

using ContentFiles::fileBytes;

// On failure QVERIFY returns from the function it stands in, so this helper has to be void, and by
// default a failed write ends only the helper: the calling test is marked as failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(ContentFiles::writeBytes(path, bytes));
}

// The entries of a ZIP archive, by name.
QMap<QString, QByteArray> unzip(const QString &path)
{
    // An archive that cannot be opened gives an empty map, so a caller's lookup yields empty bytes
    // and its comparison fails there. Of two entries with one name the map keeps the later.
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // The size in the stat is that of the unpacked entry, so the buffer holds the whole
        // content and one read is asked for all of it.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries.insert(QString::fromUtf8(stat.name), bytes);
    }
    zip_close(archive);
    return entries;
}

// content.xml in a form a test can compare: one line per element of interest.
QStringList packageOutline(const QByteArray &xml)
{
    // The outline is flat: it keeps the order of the elements but not their nesting. An element
    // not named below leaves no line, so a change in the package's wrapping elements alone goes
    // unnoticed.
    QStringList outline;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // The attributes and the name are copied before readElementText() moves the reader on. The
        // arguments of one call are evaluated in no fixed order, and the name is only a view into
        // the reader's present state.
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = reader.name().toString();
        // An item without a type counts as text, and isRef is tested for being there, whatever its
        // value. An item of type image with isRef and the text 3.png becomes "item image ref:
        // 3.png".
        if (name == u"package")
            outline += QStringLiteral("package %1 v%2 %3").arg(attributes.value(QStringLiteral("name")), attributes.value(QStringLiteral("version")),
                                                               reader.namespaceUri());
        else if (name == u"round" || name == u"theme")
            outline += QStringLiteral("%1 %2").arg(name, attributes.value(QStringLiteral("name")));
        else if (name == u"question")
            outline += QStringLiteral("question %1").arg(attributes.value(QStringLiteral("price")));
        else if (name == u"item")
            outline += QStringLiteral("item %1%2: %3")
                           .arg(attributes.value(QStringLiteral("type")).isEmpty() ? QStringLiteral("text") : attributes.value(QStringLiteral("type")).toString(),
                                attributes.value(QStringLiteral("isRef")).isEmpty() ? QString() : QStringLiteral(" ref"),
                                reader.readElementText());
        else if (name == u"answer")
            outline += QStringLiteral("answer: %1").arg(reader.readElementText());
    }
    // The loop also ends at broken XML. The error then becomes a last line of the outline, so the
    // comparison fails and shows the parser's reason instead of just a shorter list.
    if (reader.hasError())
        outline += QStringLiteral("error: %1").arg(reader.errorString());
    return outline;
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot named before it, which then runs
// once for each row. Tests that need a base or an output folder make their own, so no test relies
// on what another left behind.
class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void readsInTheBoardsOrder();
    void readsOneTheme();
    void refusesAThemeThatIsNot();
    void categoryNamesAsTheBoardShowsThem_data();
    void categoryNamesAsTheBoardShowsThem();
    void writesAPackage();
    void textsGoOutAsUtf8_data();
    void textsGoOutAsUtf8();
    void picturesGetNamesOfTheirOwn();
    void packageEntryNames_data();
    void packageEntryNames();
    void csvFields_data();
    void csvFields();
    void writesCsv();
    void wrongUsage_data();
    void wrongUsage();
    void badBasesLeaveOutAsItWas_data();
    void badBasesLeaveOutAsItWas();
    void waitsForAnotherProgramsLock();
    void exportsOneThemeFromTheCommandLine();
};

// The expected order is not written down here but asked of the base with the board's own
// statements, which have no ORDER BY. If SQLite came to yield the rows differently, the reader
// would have to follow.
void ExportTest::readsInTheBoardsOrder()
{
    TestDatabase db(twoThemes());
    Connection connection(db.path());
    const Content::Package package = Content::BaseReader(&connection).read();

    QCOMPARE(package.themes.size(), 2);
    QCOMPARE(package.themes.at(0).key, 1); // by key: the theme New game plays first
    QCOMPARE(package.themes.at(0).name, QStringLiteral("Первая"));

    // The board's own statements give the order; the keys alone would give another.
    const QList<qint64> boardCategories =
        keysOf(db.path(), "select cat_id from categories where theme_id = ?", 1);
    QList<qint64> read;
    // The key is optional because a package may come from elsewhere than a base. What the reader
    // takes from a base has its keys set, so it can be dereferenced here.
    for (const Content::Category &category : package.themes.at(0).categories)
        read += *category.key;
    QCOMPARE(read, boardCategories);

    // Category 10 is looked up by its place in the list of keys, which runs parallel to the list
    // of categories. The comparison above has to come first, as it shows that the two orders
    // agree.
    const Content::Category &first = package.themes.at(0).categories.at(read.indexOf(10));
    const QList<qint64> boardQuestions =
        keysOf(db.path(), "select q_id from questions where category_id = ? and q_en=1", 10);
    // The board's statement asks for enabled questions only, so the disabled one is left out
    // before comparing: of 3, 7 and 9 in category 10 the board shows 3 and 7.
    QList<qint64> enabled;
    for (const Content::Question &question : first.questions)
        if (question.enabled)
            enabled += *question.key;
    QCOMPARE(enabled, boardQuestions);
    QCOMPARE(first.questions.size(), 3); // the disabled one is kept, marked
    const auto disabled = std::find_if(first.questions.begin(), first.questions.end(),
                                       [](const Content::Question &q) { return !q.enabled; });
    // Without this check a reader that dropped the disabled question would have the next line
    // dereference the end of the list.
    QVERIFY(disabled != first.questions.end());
    QCOMPARE(disabled->key, 9);
    // The base stores "Кино && театр"; the reader's name has the single & that the board shows.
    // The CSV file in writesCsv() still carries the doubled one.
    QCOMPARE(first.name, QStringLiteral("Кино & театр"));
}

void ExportTest::readsOneTheme()
{
    TestDatabase db(twoThemes());
    Connection connection(db.path());
    // The argument is the theme's key, not its position. Only category 5 belongs to theme 2, with
    // the single question 1.
    const Content::Package package = Content::BaseReader(&connection).read(2);
    QCOMPARE(package.themes.size(), 1);
    QCOMPARE(package.themes.at(0).name, QStringLiteral("Вторая"));
    QCOMPARE(package.themes.at(0).categories.size(), 1);
    QCOMPARE(package.themes.at(0).categories.at(0).questions.at(0).answer, QStringLiteral("Чужой"));
}

void ExportTest::refusesAThemeThatIsNot()
{
    TestDatabase db(twoThemes());
    Connection connection(db.path());
    try {
        // The refusal must come as an Error. If read() returns at all, QFAIL ends the test. The
        // message is bare here; the command puts its own name and the base's path before it.
        Content::BaseReader(&connection).read(99);
        QFAIL("read a theme that is not in the base");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("no theme 99"));
    }
}

// The rule behind the rows, read from left to right: && gives one &, and a single & is dropped
// while the character after it stays. In "a&&&b" the first two make the &, the third marks the b
// and goes, which leaves "a&b". At the end of the text a single & has nothing to mark and goes
// too.
void ExportTest::categoryNamesAsTheBoardShowsThem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("Наука") << QStringLiteral("Наука");
    QTest::newRow("doubled") << QStringLiteral("Кино && театр") << QStringLiteral("Кино & театр");
    QTest::newRow("underline mark") << QStringLiteral("&Наука") << QStringLiteral("Наука");
    QTest::newRow("three") << QStringLiteral("a&&&b") << QStringLiteral("a&b");
    QTest::newRow("lone at the end") << QStringLiteral("a&") << QStringLiteral("a");
}

void ExportTest::categoryNamesAsTheBoardShowsThem()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(acceleratorPlainText(stored), shown);
}

void ExportTest::writesAPackage()
{
    TestDatabase db(twoThemes());
    const QString out = QDir(db.folder()).filePath(QStringLiteral("quiz.siq"));
    // The result is the number of questions written. All six of twoThemes() count, the disabled
    // question 9 among them.
    QCOMPARE(Content::exportBase(db.path(), out, Content::siqExport), 6);

    const QMap<QString, QByteArray> entries = unzip(out);
    QVERIFY2(entries.contains(QStringLiteral("content.xml")), qPrintable(entries.keys().join(u' ')));
    // A base keeps no file names for its pictures, so each is named by its question's key, with an
    // extension that follows from the bytes: question 3 holds the PNG, question 4 the JPEG.
    QCOMPARE(entries.value(QStringLiteral("Images/3.png")), PngBytes);
    QCOMPARE(entries.value(QStringLiteral("Images/4.jpg")), JpegBytes);

    const QStringList outline = packageOutline(entries.value(QStringLiteral("content.xml")));
    // A theme of the base becomes a round and a category becomes a theme. Question 4 has a NULL
    // value and gets the price -1, and the disabled question 9 goes out like the others. The \r\n
    // in question 3 is a check of its own: an XML parser turns a raw \r\n into \n, so the \r
    // returns only if it was written as a character reference.
    const QStringList expected{
        QStringLiteral("package  v5 https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd"),
        QStringLiteral("round Первая"),
        QStringLiteral("theme Кино & театр"),
        QStringLiteral("question 100"),
        QStringLiteral("item text: Первая строка\r\nвторая строка"),
        QStringLiteral("item image ref: 3.png"),
        QStringLiteral("answer: Ответ"),
        QStringLiteral("question 200"),
        QStringLiteral("item text: Где \"Волга\", а где Дон?"),
        QStringLiteral("answer: Там, и тут"),
        QStringLiteral("question 300"),
        QStringLiteral("item text: Выключенный"),
        QStringLiteral("answer: Нет"),
        QStringLiteral("theme История"),
        QStringLiteral("question 500"),
        QStringLiteral("item text: Год битвы?"),
        QStringLiteral("answer: 1380"),
        QStringLiteral("theme Наука"),
        QStringLiteral("question -1"),
        QStringLiteral("item text: Что такое атом?"),
        QStringLiteral("item image ref: 4.jpg"),
        QStringLiteral("answer: "),
        QStringLiteral("round Вторая"),
        QStringLiteral("theme Чужая"),
        QStringLiteral("question 100"),
        QStringLiteral("item text: Чужой вопрос"),
        QStringLiteral("answer: Чужой"),
    };
    // The board's order of theme 1 is the order of the keys in this base.
    QCOMPARE(keysOf(db.path(), "select cat_id from categories where theme_id = ?", 1), (QList<qint64>{10, 20, 30}));
    QCOMPARE(keysOf(db.path(), "select q_id from questions where category_id = ?", 10), (QList<qint64>{3, 7, 9}));
    QCOMPARE(outline, expected);
}

void ExportTest::picturesGetNamesOfTheirOwn()
{
    // Pictures named by their package (two of one name) or by nothing, in PNG, GIF and JPEG.
    Content::Package package;
    Content::Category category;
    category.name = QStringLiteral("К");
    const QList<std::pair<QString, QByteArray>> pictures{
        {QStringLiteral("фото 1.jpg"), JpegBytes},
        {QStringLiteral("Фото 1.JPG"), PngBytes},
        {QString(), QByteArray("GIF89a....")},
    };
    for (const auto &[name, bytes] : pictures) {
        Content::Question question;
        question.text = QStringLiteral("Что это?");
        question.image = bytes;
        question.imageName = name;
        category.questions.append(question);
    }
    package.themes.append({std::nullopt, QStringLiteral("Т"), {category}, true});

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("p.siq"));
    QVERIFY(ContentFiles::writeBytes(out, Content::SiqWriter::write(package)));
    const QMap<QString, QByteArray> entries = unzip(out);
    // The entry in the archive has a percent-encoded name, while the item in content.xml refers to
    // the picture by its plain name, as the list below expects.
    QCOMPARE(entries.value(QStringLiteral("Images/%D1%84%D0%BE%D1%82%D0%BE%201.jpg")), JpegBytes);
    // "Фото 1.JPG" differs from the first name only in case and still counts as the same, so -2
    // goes in before the extension. The given extension is kept, although the bytes are a PNG.
    QCOMPARE(entries.value(QStringLiteral("Images/%D0%A4%D0%BE%D1%82%D0%BE%201-2.JPG")), PngBytes);
    // With neither a name nor a question key to use, the picture is named by its place, third, and
    // by the kind its bytes show.
    QCOMPARE(entries.value(QStringLiteral("Images/3.gif")), QByteArray("GIF89a...."));
    const QStringList items = packageOutline(entries.value(QStringLiteral("content.xml"))).filter(QStringLiteral("item image"));
    QCOMPARE(items, (QStringList{QStringLiteral("item image ref: фото 1.jpg"), QStringLiteral("item image ref: Фото 1-2.JPG"),
                                 QStringLiteral("item image ref: 3.gif")}));
}

// A text as a base stores it and as a package holds it: the same UTF-8, by one rule for a
// character outside the first plane (one character of four bytes, not two halves) and for
// half a surrogate pair, which a Jet base's UTF-16 may hold: U+FFFD, the replacement
// character (Qt's own conversion writes a question mark).
void ExportTest::textsGoOutAsUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("ASCII, Cyrillic, a euro sign") << QStringLiteral("a Ёж €") << QByteArray("a \xD0\x81\xD0\xB6 \xE2\x82\xAC");
    QTest::newRow("past the first plane") << QStringLiteral("😀") << QByteArray("\xF0\x9F\x98\x80");
    // In a C++ literal a \x escape takes in every hex digit that follows. The x after \xBD is not
    // one and ends the escape; a letter from a to f in its place would be swallowed.
    QTest::newRow("half a pair, then a letter") << QString(QChar(0xD83D)) + QStringLiteral("x") << QByteArray("\xEF\xBF\xBDx");
    QTest::newRow("half a pair at the end") << QStringLiteral("x") + QChar(0xD83D) << QByteArray("x\xEF\xBF\xBD");
    QTest::newRow("a low half alone") << QString(QChar(0xDE00)) + QStringLiteral("ы") << QByteArray("\xEF\xBF\xBD\xD1\x8B");
    // The first high half is followed by another high half, so it stands alone and becomes U+FFFD.
    // The second one has its low half and gives a single character of four bytes.
    QTest::newRow("two high halves, then a pair")
        << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << QByteArray("\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

void ExportTest::textsGoOutAsUtf8()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);
    Content::Question question;
    question.text = text;
    question.answer = QStringLiteral("О");
    Content::Category category;
    category.name = QStringLiteral("К");
    category.questions.append(question);
    Content::Package package;
    package.themes.append({std::nullopt, QStringLiteral("Т"), {category}, true});

    TestDatabase db;
    {
        // The block destroys the writer and then the connection before the base is read back
        // below.
        Connection connection(db.path());
        connection.open();
        Content::BaseWriter writer(connection.handle());
        writer.write({package}, {});
    }
    // hex() shows the stored bytes themselves. Reading the text back as a QString would decode it
    // again and could hide a wrong byte. SQLite writes the digits in upper case, hence toUpper().
    QCOMPARE(db.scalar(QStringLiteral("SELECT hex(q_text) FROM Questions")), QString::fromLatin1(utf8.toHex().toUpper()));

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("p.siq"));
    QVERIFY(ContentFiles::writeBytes(out, Content::SiqWriter::write(package)));
    const QByteArray content = unzip(out).value(QStringLiteral("content.xml"));
    // The raw bytes are searched for, not the parsed text: a parser would give the same string for
    // a character reference, but the test asks for the UTF-8 itself between the tags.
    QVERIFY2(content.contains("<param name=\"question\" type=\"text\">" + utf8 + "</param>")
                 || content.contains(">" + utf8 + "<"), content.constData());
}

// Blanks, Cyrillic letters and the percent sign are written as %XX for each of their UTF-8 bytes;
// square brackets stay. The percent sign has to be encoded too, or a name that holds one could be
// mistaken for an encoded name.
void ExportTest::packageEntryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("plain") << QStringLiteral("12.jpg") << QByteArray("Images/12.jpg");
    QTest::newRow("blank") << QStringLiteral("a b.jpg") << QByteArray("Images/a%20b.jpg");
    QTest::newRow("brackets kept") << QStringLiteral("[x]  y.jpg") << QByteArray("Images/[x]%20%20y.jpg");
    QTest::newRow("cyrillic") << QStringLiteral("Фото.png") << QByteArray("Images/%D0%A4%D0%BE%D1%82%D0%BE.png");
    QTest::newRow("percent") << QStringLiteral("100%.png") << QByteArray("Images/100%25.png");
}

void ExportTest::packageEntryNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, entry);
    QCOMPARE(Content::SiqWriter::entryName(QStringLiteral("Images"), name), entry);
}

// A comma, a semicolon, a quote, a line break or a leading blank puts the field in quotes, and
// quotes inside are doubled. The semicolon counts although the files written here are separated by
// commas.
void ExportTest::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << QStringLiteral("Волга") << QByteArray("Волга");
    // field() gives nothing at all for an empty text. The "" that writesCsv() expects for the
    // empty answer of question 4 is therefore not its doing.
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("comma") << QStringLiteral("a, b") << QByteArray("\"a, b\"");
    QTest::newRow("semicolon") << QStringLiteral("a; b") << QByteArray("\"a; b\"");
    QTest::newRow("quotes doubled") << QStringLiteral("«x» \"y\"") << QByteArray("\"«x» \"\"y\"\"\"");
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray("\"a\r\nb\"");
    QTest::newRow("leading blank") << QStringLiteral(" a") << QByteArray("\" a\"");
}

void ExportTest::csvFields()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QCOMPARE(Content::CsvWriter::field(text), field);
}

void ExportTest::writesCsv()
{
    TestDatabase db(twoThemes());
    const QString out = QDir(db.folder()).filePath(QStringLiteral("quiz.CSV"));
    // The format comes from csvExport, not from the name of OUT. The last argument is the theme's
    // key, so the rows of theme 2 must be missing below.
    Content::exportBase(db.path(), out, Content::csvExport, 1);
    // The last row tells NULL from empty: question 4 has no value, which leaves its field blank,
    // while its empty answer is written as "". QString::fromUtf8() skips a leading byte-order
    // mark, so this comparison would not show one; exportsOneThemeFromTheCommandLine() compares
    // the raw bytes.
    QCOMPARE(QString::fromUtf8(fileBytes(out)),
             QStringLiteral("theme,category,value,question,answer,enabled,theme key,category key,question key\r\n"
                            "Первая,Кино && театр,100,\"Первая строка\r\nвторая строка\",Ответ,1,1,10,3\r\n"
                            "Первая,Кино && театр,200,\"Где \"\"Волга\"\", а где Дон?\",\"Там, и тут\",1,1,10,7\r\n"
                            "Первая,Кино && театр,300,Выключенный,Нет,0,1,10,9\r\n"
                            "Первая,История,500,Год битвы?,1380,1,1,20,8\r\n"
                            "Первая,Наука,,Что такое атом?,\"\",1,1,30,4\r\n"));
}

void ExportTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no arguments") << QStringList{QStringLiteral("export")} << QStringLiteral("missing arguments");
    QTest::newRow("no OUT") << QStringList{QStringLiteral("export"), QStringLiteral("BASE")}
                            << QStringLiteral("missing arguments");
    QTest::newRow("three") << QStringList{QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("a.csv"),
                                          QStringLiteral("b.csv")}
                           << QStringLiteral("too many arguments");
    QTest::newRow("other kind") << QStringList{QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("quiz.xls")}
                                << QStringLiteral("OUT must end in .siq, .csv, .xlsx or .ods");
    QTest::newRow("theme not a number")
        << QStringList{QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("a.csv"), QStringLiteral("--theme"),
                       QStringLiteral("one")}
        << QStringLiteral("--theme takes a whole number");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("a.csv"),
                                                   QStringLiteral("--round=1")}
                                    << QStringLiteral("Unknown option");
    QTest::newRow("sheet without pdf") << QStringList{QStringLiteral("sheet"), QStringLiteral("BASE"), QStringLiteral("a.csv")}
                                       << QStringLiteral("OUT must end in .pdf");
    QTest::newRow("check two files") << QStringList{QStringLiteral("check"), QStringLiteral("BASE"), QStringLiteral("BASE")}
                                     << QStringLiteral("too many arguments");
}

void ExportTest::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TestDatabase db(twoThemes());
    // The rows are made before any base exists, so they hold the word BASE, which is replaced here
    // by the path of this run's base.
    args.replaceInStrings(QStringLiteral("BASE"), db.path());
    const QDir folder(db.folder());
    // Output names are moved into the base's folder, so that a file written in spite of the
    // refusal shows up in the listing below.
    for (QString &arg : args)
        if (arg.endsWith(u".csv") || arg.endsWith(u".xlsx"))
            arg = folder.filePath(arg);
    const ContentFiles::ToolRun run = runTool(args);
    // Exit code 2 stands for wrong usage and comes with the hint to try the help. A command that
    // was called rightly but failed ends with 1, as in the tests below.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Try 'zorvenga-base ")), qPrintable(run.err));
    QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("base.mdb")});
}

void ExportTest::badBasesLeaveOutAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("baseBytes"); // empty: no base at all
    QTest::addColumn<QString>("message");
    // 33 bytes a hundred times make 3300, well past the 100-byte header by which SQLite knows its
    // files.
    const QByteArray notADatabase = QByteArray("This is a text file, not a base.\n").repeated(100);
    QTest::newRow("missing, csv") << QStringLiteral("csv") << QByteArray() << QStringLiteral("no such file");
    QTest::newRow("missing, siq") << QStringLiteral("siq") << QByteArray() << QStringLiteral("no such file");
    QTest::newRow("not a database") << QStringLiteral("siq") << notADatabase << QStringLiteral("file is not a database");
}

void ExportTest::badBasesLeaveOutAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, baseBytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    if (!baseBytes.isEmpty())
        writeFile(base, baseBytes);
    const QString out = dir.filePath(QStringLiteral("quiz.") + kind);
    writeFile(out, "what was here before");

    const ContentFiles::ToolRun run = runTool({QStringLiteral("export"), base, out});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("zorvenga-base: %1: %2\n").arg(base, message));
    QCOMPARE(fileBytes(out), QByteArray("what was here before"));
    QCOMPARE(QFileInfo::exists(base), !baseBytes.isEmpty()); // never created
    // Only OUT, and the base where there was one, may remain: this also catches a half-written
    // temporary file left beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), baseBytes.isEmpty() ? 1 : 2);
}

void ExportTest::waitsForAnotherProgramsLock()
{
    TestDatabase db(twoThemes());
    const QString out = QDir(db.folder()).filePath(QStringLiteral("quiz.csv"));
    writeFile(out, "old");

    // Held longer than the wait: the export gives up and OUT stays.
    FileLock other(db.path());
    // runTool() returns once the command has ended, and the lock is held all that time, so the
    // command has to use up its whole wait.
    const ContentFiles::ToolRun locked = runTool({QStringLiteral("export"), db.path(), out});
    QCOMPARE(locked.exitCode, 1);
    QCOMPARE(locked.err, QStringLiteral("zorvenga-base: %1: database is locked\n").arg(db.path()));
    QCOMPARE(fileBytes(out), QByteArray("old"));

    // Released within the wait: the export goes through.
    QProcess process;
    // Started directly instead of through runTool(), because the lock must be released while the
    // command is still running.
    process.start(QStringLiteral(ZORVENGA_BASE_TOOL), {QStringLiteral("export"), db.path(), out});
    QVERIFY(process.waitForStarted());
    // A quarter of the wait leaves the command time to start and meet the lock, and most of the
    // wait to go on after the release.
    QTest::qWait(Connection::lockWaitMs() / 4);
    other.release();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QVERIFY(fileBytes(out).startsWith("\xEF\xBB\xBFtheme,category,value,question,answer,enabled,theme key,category key,question key\r\n"));
}

void ExportTest::exportsOneThemeFromTheCommandLine()
{
    TestDatabase db(twoThemes());
    const QString out = QDir(db.folder()).filePath(QStringLiteral("two.csv"));
    const ContentFiles::ToolRun run = runTool({QStringLiteral("export"), db.path(), out, QStringLiteral("--theme"), QStringLiteral("2")});
    QCOMPARE(run.exitCode, 0);
    // What was written is said (it used to print nothing).
    QCOMPARE(run.out + run.err, QStringLiteral("%1: wrote 1 theme, 1 category and 1 question\n").arg(out));
    // With a byte-order mark, without which Excel reads UTF-8 as its system's code page.
    QCOMPARE(fileBytes(out), QByteArray("\xEF\xBB\xBFtheme,category,value,question,answer,enabled,theme key,category key,question key\r\n"
                                        "Вторая,Чужая,100,Чужой вопрос,Чужой,1,2,5,1\r\n"));

    const ContentFiles::ToolRun none = runTool({QStringLiteral("export"), db.path(), out, QStringLiteral("--theme=7")});
    // A theme that is not in the base is a failure of the work, hence 1 and not the 2 of wrong
    // usage. This call also covers the --theme=7 spelling, where the first one passes the number
    // as a separate argument.
    QCOMPARE(none.exitCode, 1);
    QCOMPARE(none.err, QStringLiteral("zorvenga-base: %1: no theme 7\n").arg(db.path()));
}

// The guiless main makes a QCoreApplication, so the tests need no display. The .moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ExportTest)
#include "tst_export.moc"
