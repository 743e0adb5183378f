// The readers of the content formats, called directly: quiz packages (the real fixtures and
// packages made here with libzip), CSV files in their encodings and dialects, Access bases
// (the real Jet fixtures for the reading, tables made here for the mapping).

#include "ContentFiles.h"
#include "JetBuilder.h"
#include "content/formats/ContentSource.h"
#include "content/csv/CsvReader.h"
#include "content/jet/JetReader.h"
#include "content/siq/SiqReader.h"
#include "data/Error.h"

#include <QTest>

#include <limits>

using namespace ContentFiles;
using namespace Qt::StringLiterals;
using Content::Package;

namespace {

// The model as one line a test can compare: themes, categories in brackets, questions as
// value:text/answer, "-" marking one kept off the board.
QString dump(const Package &package)
{
    // Order is kept at each level, so comparing two dumps also checks grouping and sequence. A
    // question kept off the board with no price, no text and the answer Звук comes out as
    // -?:/Звук. Nothing is escaped, so a slash or bracket inside a text looks the same as the
    // separators.
    QStringList themes;
    for (const Content::Theme &theme : package.themes) {
        QStringList categories;
        for (const Content::Category &category : theme.categories) {
            QStringList questions;
            // The four strings go to a single arg() call, which fills all places in one pass.
            // Chained calls would also replace a %1 or %2 that happened to stand in a question's
            // own text.
            for (const Content::Question &question : category.questions)
                questions.append(QStringLiteral("%1%2:%3/%4")
                                     .arg(question.enabled ? QString() : QStringLiteral("-"),
                                          question.cost ? QString::number(*question.cost) : QStringLiteral("?"),
                                          question.text, question.answer));
            categories.append(category.name + QStringLiteral("(") + questions.join(u' ') + QStringLiteral(")"));
        }
        themes.append(theme.name + QStringLiteral("[") + categories.join(u' ') + QStringLiteral("]"));
    }
    return themes.join(u' ');
}

// Runs the action and turns a thrown Error into its message. An action that succeeds gives an
// empty string, so comparing with an expected message fails when nothing is thrown. Exceptions of
// another type are not caught here and end up failing the test through Qt Test.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

// Encodes the characters these tests use. The letters А to я stand in one unbroken run in both
// Unicode and Windows-1251, so they are shifted: Я, U+042F, becomes 0xC0 + 0x1F = 0xDF. Ё, ё and
// the two angle quotes lie outside that run and are mapped one by one.
QByteArray toWindows1251(const QString &text)
{
    QByteArray bytes;
    // The loop goes by UTF-16 units, so a character beyond U+FFFF would give two question marks. A
    // test text with a character not listed here is changed silently, and its expected dump would
    // then not match.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += char(u);
        else if (u >= 0x0410 && u <= 0x044F)
            bytes += char(0xC0 + (u - 0x0410));
        else if (u == 0x0401)
            bytes += char(0xA8);
        else if (u == 0x0451)
            bytes += char(0xB8);
        else if (u == 0x00AB)
            bytes += char(0xAB);
        else if (u == 0x00BB)
            bytes += char(0xBB);
        else
            bytes += '?';
    }
    return bytes;
}

} // namespace

// Qt Test runs each private slot as a test, but a slot whose name ends in _data fills the table
// for the test of the same name, which then runs once for each row. Renaming one of a pair without
// the other leaves QFETCH with no data.
class ImportReadersTest : public QObject
{
    Q_OBJECT

private slots:
    void siqFixtures_data();
    void siqFixtures();
    void siqFixtureMedia();
    void siqFirstPictureAndPercentEncodedNames();
    void siqVersion4Atoms();
    void siqVersion4PictureWithCommentOrSound();
    void siqRound_data();
    void siqRound();
    void siqRoundOfAMadePackage();
    void siqBadPackages_data();
    void siqBadPackages();
    void siqOversizedEntryRefusedUnread_data();
    void siqOversizedEntryRefusedUnread();

    void csvReads_data();
    void csvReads();
    void csvBadFiles_data();
    void csvBadFiles();
    void csvKeysCarried();
    void csvReadInPieces_data();
    void csvReadInPieces();

    void jetFixtures();
    void jetTablesOfAMadeBase();
    void jetRefused_data();
    void jetRefused();
    void jetMapping();
    void jetWholeNumbers_data();
    void jetWholeNumbers();

    void sourceKindByContent_data();
    void sourceKindByContent();
};

// Each row names a package and what reading it must give: its theme names in order, how many
// questions it has, how many of them are kept off the board, and how the dump of its first
// category begins.
void ImportReadersTest::siqFixtures_data()
{
    // The names and types given to addColumn must match the QFETCH lines of the test exactly,
    // since Qt Test looks the values up by name and checks the type at run time.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("themes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("keptOff");
    QTest::addColumn<QString>("firstCategory");
    // A theme of the model is a round of the package, named after the package and the round with a
    // colon between them, while the package's own themes become categories. Hence four themes
    // here, the last being the final.
    QTest::newRow("version 5, text") << u"siq/Package5_4.siq"_s
        << QStringList{u"Package5_4: 1-й раунд"_s, u"Package5_4: 2-й раунд"_s, u"Package5_4: 3-й раунд"_s,
                       u"Package5_4: ФИНАЛ"_s}
        << 97 << 0 << u"МЫ СТРОИЛИ, СТРОИЛИ(100:Дирижабли и суда строят именно на НЕЙ/На верфи"_s;
    // Both questions are kept off, so the minus in -1 is the mark that dump puts there and the
    // price itself is 1. Their texts are empty, which is why the slash follows the colon at once.
    QTest::newRow("version 5, media") << u"siq/test.siq"_s << QStringList{u"test: 1-й"_s} << 2 << 2
                                      << u"1(-1:/Answer -1:/1)"_s;
    QTest::newRow("version 4") << u"siq/SIGameTest.siq"_s
        << QStringList{u"Тестовый пакет SIGame: 1-й раунд"_s, u"Тестовый пакет SIGame: Финал"_s} << 25 << 6
        << u"Вопросы разных типов(100:Это текст вопроса/А это правильный ответ"_s;
}

// Checks the model read from the file piece by piece, then reads the same bytes from memory and
// expects an equal dump, so the two entry points cannot drift apart in what dump shows.
void ImportReadersTest::siqFixtures()
{
    SKIP_WITHOUT_FIXTURES();
    QFETCH(QString, file);
    QFETCH(QStringList, themes);
    QFETCH(int, questions);
    QFETCH(int, keptOff);
    QFETCH(QString, firstCategory);
    const Package fromFile = Content::SiqReader::readFile(fixture(file));
    QStringList names;
    for (const Content::Theme &theme : fromFile.themes)
        names.append(theme.name);
    QCOMPARE(names, themes);
    QCOMPARE(fromFile.questionCount(), questions);
    QCOMPARE(fromFile.disabledCount(), keptOff);
    // Takes what follows the first opening bracket, which is the first category onwards. The theme
    // names were compared above, and a bracket in the first of them would move this cut.
    const QString first = dump(fromFile).section(u'[', 1);
    // The prefix is compared instead of the whole dump, which would be very long for 97 questions.
    // The message shows the first 200 characters for the same reason.
    QVERIFY2(first.startsWith(firstCategory), qPrintable(first.left(200)));
    // The same bytes in memory read the same.
    QCOMPARE(dump(Content::SiqReader::readBuffer(fileBytes(fixture(file)), file)), dump(fromFile));
}

void ImportReadersTest::siqFixtureMedia()
{
    SKIP_WITHOUT_FIXTURES();
    // SIGameTest: a picture with a spoken comment is playable and keeps its picture; a
    // picture with a sound only is kept off the board, with its picture.
    const Package v4 = Content::SiqReader::readFile(fixture(u"siq/SIGameTest.siq"_s));
    const Content::Category &media = v4.themes[0].categories[1];
    // The indexes below depend on the order inside the fixture. Checking the category's name first
    // makes a replaced fixture fail here, before the checks on single questions become puzzling.
    QCOMPARE(media.name, u"Контент вопросов"_s);
    const Content::Question &withComment = media.questions[2];
    QCOMPARE(withComment.text, u"Устный комментарий для изображения"_s);
    QVERIFY(withComment.enabled);
    // Size and signature together show that the picture was unpacked whole and from its start. The
    // question kept off must carry the very same bytes, which is checked by comparing the two
    // pictures.
    QCOMPARE(withComment.image.size(), 705670);
    QVERIFY(withComment.image.startsWith("\x89PNG"));
    QVERIFY(!media.questions[6].enabled);
    QCOMPARE(media.questions[6].image, withComment.image);
}

void ImportReadersTest::siqFirstPictureAndPercentEncodedNames()
{
    // Percent-encoded entry names, and media other than the first picture left alone.
    const QByteArray picture("\xFF\xD8\xFF\xE0 a picture");
    // The question holds one text item and two picture items. The space after \xE0 in the
    // picture's bytes above matters: without it the hex escape would take in the letter a that
    // follows.
    const QByteArray xml = packageXml(
        u"<theme name=\"T\"><questions><question price=\"10\"><params><param name=\"question\" type=\"content\">"
        "<item>Кто это?</item><item type=\"image\" isRef=\"True\">a b [1].jpg</item>"
        "<item type=\"image\" isRef=\"True\">other.jpg</item></param></params>"
        "<right><answer>Он</answer></right></question></questions></theme>"_s);
    // The archive stores the name with %20 for a space and %5B and %5D for the brackets, while the
    // question refers to a b [1].jpg. The picture is found only if the two spellings are brought
    // together.
    const Package package = Content::SiqReader::readBuffer(
        zipOf({{u"content.xml"_s, xml}, {u"Images/a%20b%20%5B1%5D.jpg"_s, picture},
               {u"Images/other.jpg"_s, QByteArray("other")}}), u"made.siq"_s);
    const Content::Question &question = package.themes[0].categories[0].questions[0];
    // The second picture holds other bytes, so this fails if the reader takes the last picture
    // instead of the first.
    QCOMPARE(question.image, picture);
    // The name kept in the model is the readable one from the question, not the percent-encoded
    // name of the entry.
    QCOMPARE(question.imageName, u"a b [1].jpg"_s);
    // A second picture does not keep a question off the board.
    QVERIFY(question.enabled);
}

// Covers the older layout, where a question is a scenario of atoms, with three questions that
// differ in what they lack: one complete, one with a sound and no price, one with a linked picture
// and a price of -1.
void ImportReadersTest::siqVersion4Atoms()
{
    // In the first question the plain atom and the spoken one are joined with a line break, and
    // the marker ends the question, so the atom after it is left out. Of the two right answers the
    // first is taken, and the wrong one plays no part.
    const QByteArray xml = QStringLiteral(
        "<?xml version=\"1.0\"?><package name=\"P\" version=\"4\" xmlns=\"http://vladimirkhil.com/ygpackage3.0.xsd\">"
        "<rounds><round name=\"R\"><themes><theme name=\"Tom &amp; Jerry\"><questions>"
        "<question price=\"100\"><scenario><atom>Первая</atom><atom type=\"say\">вторая</atom>"
        "<atom type=\"image\">@pic.png</atom><atom type=\"marker\"/><atom>после маркера</atom></scenario>"
        "<right><answer>Главный</answer><answer>Другой</answer></right><wrong><answer>Нет</answer></wrong></question>"
        "<question><scenario><atom type=\"voice\">@s.mp3</atom></scenario><right><answer>Звук</answer></right></question>"
        "<question price=\"-1\"><type name=\"auction\"/><scenario><atom type=\"image\">https://x/y.jpg</atom>"
        "<atom>Текст</atom></scenario><right><answer>А</answer></right></question>"
        "</questions></theme></themes></round></rounds></package>").toUtf8();
    const Package package = Content::SiqReader::readBuffer(
        zipOf({{u"content.xml"_s, xml}, {u"Images/pic.png"_s, QByteArray("png")}}), u"v4.siq"_s);
    // The second question has no price and nothing but a sound, hence both the question mark and
    // the minus. The third has the price -1, which is read as no price, yet it stays playable
    // because it has a text.
    QCOMPARE(dump(package), u"P: R[Tom & Jerry(100:Первая\nвторая/Главный -?:/Звук ?:Текст/А)]"_s);
    // The @ before pic.png marks a reference into the archive, and the file is looked up under
    // Images.
    QCOMPARE(package.themes[0].categories[0].questions[0].image, QByteArray("png"));
    // The third question's picture is a web address, not an entry of the archive, so the model
    // gets no picture for it.
    QVERIFY(package.themes[0].categories[0].questions[2].image.isEmpty());
}

// The same two cases as in siqFixtureMedia, on a package built in memory, so they are checked even
// where the real fixtures are absent.
void ImportReadersTest::siqVersion4PictureWithCommentOrSound()
{
    // A picture with a spoken comment is playable and keeps its picture; a picture with a
    // sound only is kept off the board, with its picture.
    const QByteArray xml = QStringLiteral(
        "<?xml version=\"1.0\"?><package name=\"P\" version=\"4\" xmlns=\"http://vladimirkhil.com/ygpackage3.0.xsd\">"
        "<rounds><round name=\"R\"><themes><theme name=\"Медиа\"><questions>"
        "<question price=\"300\"><scenario><atom type=\"image\">@boat.png</atom>"
        "<atom type=\"say\">Устный комментарий</atom></scenario><right><answer>Лодка</answer></right></question>"
        "<question price=\"700\"><scenario><atom time=\"-1\" type=\"image\">@boat.png</atom>"
        "<atom type=\"voice\">@s.mp3</atom></scenario><right><answer>Лодка и звук</answer></right></question>"
        "</questions></theme></themes></round></rounds></package>").toUtf8();
    const QByteArray picture("\x89PNG\r\n\x1a\n a boat");
    // Both questions refer to the same entry, so one picture must serve two questions. The sound
    // is present in the archive too, which rules out a missing file as the reason the second
    // question is kept off.
    const Package package = Content::SiqReader::readBuffer(
        zipOf({{u"content.xml"_s, xml}, {u"Images/boat.png"_s, picture}, {u"Audio/s.mp3"_s, QByteArray("ID3")}}),
        u"v4.siq"_s);
    const Content::Category &media = package.themes[0].categories[0];
    QCOMPARE(media.questions.size(), 2);
    QCOMPARE(media.questions[0].text, u"Устный комментарий"_s);
    QVERIFY(media.questions[0].enabled);
    QCOMPARE(media.questions[0].image, picture);
    QVERIFY(!media.questions[1].enabled);
    QCOMPARE(media.questions[1].image, picture);
}

// Rounds are counted from 1. The package has four, so the final is asked for as round 4, and the
// last column is the number of categories that round must give.
void ImportReadersTest::siqRound_data()
{
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("categories");
    QTest::newRow("first") << 1 << u"Package5_4: 1-й раунд"_s << 6;
    QTest::newRow("second") << 2 << u"Package5_4: 2-й раунд"_s << 6;
    QTest::newRow("final") << 4 << u"Package5_4: ФИНАЛ"_s << 7;
}

// Reading one chosen round must give a model with that round as its single theme, named just as it
// is when the whole package is read.
void ImportReadersTest::siqRound()
{
    QFETCH(int, round);
    QFETCH(QString, theme);
    QFETCH(int, categories);
    SKIP_WITHOUT_FIXTURES();
    // The second argument picks the round. Without it, as in siqFixtures, all the rounds are read.
    const Package package = Content::SiqReader::readFile(fixture(u"siq/Package5_4.siq"_s), round);
    QCOMPARE(package.themes.size(), 1);
    QCOMPARE(package.themes[0].name, theme);
    QCOMPARE(package.themes[0].categories.size(), categories);
    // Round 5 is one past the end, the nearest wrong number. The expected text is built from the
    // ZORVENGA_FIXTURES directory at compile time, so it matches only while fixture() puts the
    // same directory before the name.
    QCOMPARE(errorOf([] { Content::SiqReader::readFile(fixture(u"siq/Package5_4.siq"_s), 5); }),
             QStringLiteral(ZORVENGA_FIXTURES "/siq/Package5_4.siq: content.xml: there is no round 5: the package has 4"));
}

// Checks the choice of a round on a small package made here: the first round has one theme and the
// second has two, so a mix-up between them changes both the name and the count.
void ImportReadersTest::siqRoundOfAMadePackage()
{
    // The text begins with U+FEFF, which toUtf8() writes as the bytes EF BB BF, so the reader must
    // also accept a byte-order mark before the XML declaration. The one arg() call fills all three
    // %1 places with the same question.
    const QByteArray xml = QStringLiteral(
        "\uFEFF<?xml version=\"1.0\" encoding=\"utf-8\"?><package name=\"Пакет\" version=\"5\" "
        "xmlns=\"https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd\"><rounds>"
        "<round name=\"Первый\"><themes><theme name=\"А\"><questions>%1</questions></theme></themes></round>"
        "<round name=\"Второй\"><themes><theme name=\"Б\"><questions>%1</questions></theme>"
        "<theme name=\"В\"><questions>%1</questions></theme></themes></round></rounds></package>")
        .arg(textQuestion(u"100"_s, u"Вопрос"_s, u"Ответ"_s)).toUtf8();
    const QByteArray bytes = zipOf({{u"content.xml"_s, xml}});
    const Package second = Content::SiqReader::readBuffer(bytes, u"made.siq"_s, 2);
    // Round 2 alone becomes the single theme, and its two themes, Б and В, become the two
    // categories.
    QCOMPARE(second.themes.size(), 1);
    QCOMPARE(second.themes[0].name, u"Пакет: Второй"_s);
    QCOMPARE(second.themes[0].categories.size(), 2);
    QCOMPARE(errorOf([&] { Content::SiqReader::readBuffer(bytes, u"made.siq"_s, 3); }),
             u"made.siq: content.xml: there is no round 3: the package has 2"_s);
}

// Each message names the archive, then the entry, then line and column where there is one. The
// file name p.siq is fixed here, and siqBadPackages swaps it for a real path.
void ImportReadersTest::siqBadPackages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString questions = u"<theme name=\"T\"><questions>%1</questions></theme>"_s;
    // These bytes lack the signature of a ZIP, so they are refused before libzip is asked. The
    // next row keeps the signature and gets as far as libzip, whose own words end its message.
    QTest::newRow("not a ZIP") << QByteArray("theme;category\n") << u"p.siq: not a quiz package: not a ZIP archive"_s;
    // Thirty bytes are just the fixed part of a ZIP local header. The archive still begins as a
    // ZIP does, but its central directory is gone.
    QTest::newRow("truncated ZIP") << zipOf({{u"content.xml"_s, packageXml(QString())}}).left(30)
                                   << u"p.siq: not a readable quiz package: Not a zip archive"_s;
    // A sound archive that has pictures but no content.xml is a different refusal from a file that
    // is no archive at all.
    QTest::newRow("no content.xml") << zipOf({{u"Images/a.png"_s, QByteArray("x")}})
                                    << u"p.siq: not a quiz package: it has no content.xml"_s;
    QTest::newRow("malformed XML") << zipOf({{u"content.xml"_s, QByteArray("<?xml version=\"1.0\"?>\n<package name=\"P\">\n  <rounds><round></rounds>\n</package>")}})
                                   << u"p.siq: content.xml:3:26: Opening and ending tag mismatch"_s;
    // Well-formed XML with the wrong root. Column 7 is again the end of the tag, as <html/> has
    // seven characters.
    QTest::newRow("not a package") << zipOf({{u"content.xml"_s, QByteArray("<html/>")}})
                                   << u"p.siq: content.xml:1:7: the root element is <html>, not <package>"_s;
    // The good first question shows that the count in the message starts from 1 and goes on past
    // questions that were read well. The column depends on the exact markup packageXml and
    // textQuestion produce, so a change to either moves it.
    QTest::newRow("price not a number")
        << zipOf({{u"content.xml"_s, packageXml(questions.arg(textQuestion(u"100"_s, u"a"_s, u"b"_s)
                                                                + textQuestion(u"сто"_s, u"c"_s, u"d"_s)))}})
        << u"p.siq: content.xml:1:369: round 1 \"Р1\", theme \"T\", question 2: the price \"сто\" is not a whole number"_s;
    // A price with a fraction is refused, not rounded or cut to 1.
    QTest::newRow("price with a fraction")
        << zipOf({{u"content.xml"_s, packageXml(questions.arg(textQuestion(u"1.5"_s, u"a"_s, u"b"_s)))}})
        << u"p.siq: content.xml:1:226: round 1 \"Р1\", theme \"T\", question 1: the price \"1.5\" is not a whole number"_s;
}

// Each broken package is read twice, from memory and from a file on disk, and must be refused with
// the same words both times.
void ImportReadersTest::siqBadPackages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QCOMPARE(errorOf([&] { Content::SiqReader::readBuffer(bytes, u"p.siq"_s); }), message);
    // From a file, with its path in the message.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.siq"_s);
    QVERIFY(writeBytes(path, bytes));
    // The expected message is copied before the replacement, because QString::replace changes the
    // string it is called on and message is const.
    QCOMPARE(errorOf([&] { Content::SiqReader::readFile(path); }), QString(message).replace(u"p.siq"_s, path));
}

// The value of a row is the name of the entry that is too large. The test uses it both to build
// the archive and to choose the expected message.
void ImportReadersTest::siqOversizedEntryRefusedUnread_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("content.xml") << u"content.xml"_s;
    QTest::newRow("a question's picture") << u"Images/big.png"_s;
}

// The refusal must come from the sizes the archive states, before unpacking. To prove it the
// packed data is damaged after the archive is built, so that unpacking would end in another error
// than the expected one.
void ImportReadersTest::siqOversizedEntryRefusedUnread()
{
    QFETCH(QString, entry);
    // Just over 64 MB of zeros packs into some 64 KB.
    const QByteArray big(Content::SiqReader::MaxEntrySize + 1, '\0');
    // A question must refer to big.png, or the reader would have no reason to look at that entry
    // and the picture's row would test nothing.
    const QByteArray xml = packageXml(u"<theme name=\"T\"><questions><question price=\"1\"><params><param name=\"question\" "
                                      "type=\"content\"><item>Q</item><item type=\"image\" isRef=\"True\">big.png</item>"
                                      "</param></params></question></questions></theme>"_s);
    // In the row for content.xml the zeros take the place of the XML itself and are the archive's
    // single entry. In the other row a good content.xml comes first and the large picture second.
    Entries entries{{u"content.xml"_s, entry == u"content.xml" ? big : xml}};
    if (entry != u"content.xml")
        entries.append({entry, big});
    QByteArray archive = zipOf(entries);
    // Makes sure the zeros were really compressed. Stored as they are, they would take 64 MB and
    // the ratio that the first message speaks of would not arise.
    QVERIFY(archive.size() < 1024 * 1024);
    // Spoil the packed data: a reader that unpacked the entry would fail on it instead.
    const qsizetype local = archive.indexOf(entry.toUtf8()) + entry.toUtf8().size();
    // For content.xml the data begins after the first mention of the name, in the local header.
    // For the picture the search goes to the last local header, which belongs to the second entry.
    // Zeros pack into some 65,000 bytes, so an offset of 30,000 falls well inside the packed data
    // and leaves the headers whole.
    const qsizetype middle = entry == u"content.xml" ? local + 30000 : archive.lastIndexOf("PK\x03\x04") + 30000;
    // Overwrites 64 bytes without changing the length, so the sizes and offsets recorded in the
    // archive still hold. The ratio in the first message is 67,108,865 / 65,132, about 1,030, far
    // above 200.
    for (qsizetype i = middle; i < middle + 64; ++i)
        archive[i] = char(0x55);
    // content.xml is streamed, and may be larger than a picture, but not a zip bomb.
    QCOMPARE(errorOf([&] { Content::SiqReader::readBuffer(archive, u"big.siq"_s); }),
             entry == u"content.xml"
                 ? u"big.siq: content.xml: unpacks to 67108865 bytes from 65132, more than 200 times what it packs "
                   "to: a damaged or hostile package"_s
                 : u"big.siq: %1: unpacks to 67108865 bytes, more than the 64 MB allowed"_s.arg(entry));
}

// Each row pairs the bytes of a file with the dump they must give. The first seven rows write the
// same table in different encodings, separators and line ends, and so share one expected dump.
void ImportReadersTest::csvReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // No field here holds a comma, a semicolon or a tab, so the rows below can change the
    // separator by plain replacement without quoting anything.
    const QString rows = u"Тема;Категория;Стоимость;Вопрос;Ответ\nА;Кошки & собаки;100;Кто мяукает?;Кошка\n"
                         "А;Кошки & собаки;200;Кто лает?;Собака\nБ;Реки;300;Самая длинная?;Нил\n"_s;
    const QString expected = u"А[Кошки & собаки(100:Кто мяукает?/Кошка 200:Кто лает?/Собака)] Б[Реки(300:Самая длинная?/Нил)]"_s;
    QTest::newRow("UTF-8") << rows.toUtf8() << expected;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + rows.toUtf8() << expected;
    QTest::newRow("Windows-1251") << toWindows1251(rows) << expected;
    QTest::newRow("CRLF") << QString(rows).replace(u"\n"_s, u"\r\n"_s).toUtf8() << expected;
    QTest::newRow("comma") << QString(rows).replace(u';', u',').toUtf8() << expected;
    QTest::newRow("tab") << QString(rows).replace(u';', u'\t').toUtf8() << expected;
    // Drops the last line break, so the final record is ended by the end of the file.
    QTest::newRow("no final line break") << rows.chopped(1).toUtf8() << expected;
    // The comma inside the quotes belongs to the question. The header shows that columns are found
    // by name, whatever their order and case.
    QTest::newRow("English header, any order and case")
        << QByteArray("Answer,QUESTION,value,Category,theme\nKoshka,\"Who, meows?\",100,Cats,A\n")
        << u"A[Cats(100:Who, meows?/Koshka)]"_s;
    // A doubled quote stands for one quote, and separators and line breaks inside quotes are text.
    // The quoted "A" and the bare A are the same theme, so both questions land in one category.
    QTest::newRow("quotes and line breaks")
        << QByteArray("theme;category;value;question;answer\r\n\"A\";\"C\";\"10\";\"He said \"\"hi\"\";\r\nthen \"\"bye\"\"\";\"x;y\"\r\nA;C;20;q;a\r\n")
        << u"A[C(10:He said \"hi\";\r\nthen \"bye\"/x;y 20:q/a)]"_s;
    // An empty line and a line of separators alone are skipped. A blank value is allowed and means
    // no price, shown as a question mark, and it does not keep the question off.
    QTest::newRow("empty rows and blank value")
        << QByteArray("theme,category,value,question,answer\n\nA,C,,q,a\n,,,,\n")
        << u"A[C(?:q/a)]"_s;
    // A minus here comes from dump: the first question costs 1 and is kept off by its 0. The third
    // leaves the enabled field blank and is kept off because it has no text.
    QTest::newRow("enabled column")
        << QByteArray("theme,category,value,question,answer,enabled\nA,C,1,q,a,0\nA,C,2,q2,a2,1\nA,C,3,,a3,\n")
        << u"A[C(-1:q/a 2:q2/a2 -3:/a3)]"_s;
    // The heading is accepted with ё as well as with е, and the answer нет counts as 0.
    QTest::newRow("Russian enabled, ё")
        << u"тема,категория,цена,вопрос,ответ,включён\nA,C,1,q,a,нет\n"_s.toUtf8() << u"A[C(-1:q/a)]"_s;
    // Without an enabled column an empty question text alone keeps the question off, while its
    // price and answer are still read.
    QTest::newRow("question without text") << QByteArray("theme,category,value,question,answer\nA,C,5,,a\n")
                                           << u"A[C(-5:/a)]"_s;
    // Rows of one theme need not stand together: the third row joins the category the first one
    // opened. The C of theme B stays separate, since a category is matched within its theme.
    QTest::newRow("categories by theme") << QByteArray("theme,category,value,question,answer\nA,C,1,q,a\nB,C,2,q,a\nA,C,3,q,a\n")
                                         << u"A[C(1:q/a 3:q/a)] B[C(2:q/a)]"_s;
    // The letters z, ё, € and the emoji take one, two, three and four bytes in UTF-8, and the last
    // is a surrogate pair in a QString.
    QTest::newRow("every UTF-8 length") << u"theme,category,value,question,answer\nA,C,1,\"z ё € 😀\",€😀\n"_s.toUtf8()
                                        << u"A[C(1:z ё € 😀/€😀)]"_s;
    // Not UTF-8 (an overlong form, a surrogate), so read as Windows-1251.
    QTest::newRow("overlong form") << QByteArray("theme,category,value,question,answer\nA,C,1,\xC0\xAF,a\n")
                                   << u"A[C(1:АЇ/a)]"_s;
    // ED A0 80 has the shape of a three-byte sequence but would encode U+D800, a surrogate, which
    // UTF-8 forbids. Read as Windows-1251 the three bytes are н, a no-break space and Ђ.
    QTest::newRow("encoded surrogate") << QByteArray("theme,category,value,question,answer\nA,C,1,\xED\xA0\x80,a\n")
                                       << u"A[C(1:н\u00A0Ђ/a)]"_s;
    // Capitals before "Ё" or "»" make valid UTF-8 sequences by chance; the rest does not.
    QTest::newRow("Windows-1251 with a few valid UTF-8 sequences")
        << toWindows1251(u"тема;категория;стоимость;вопрос;ответ\nВСЁ О КИНО;«КИНО»;100;ЕЩЁ?;ДА\n"_s)
        << u"ВСЁ О КИНО[«КИНО»(100:ЕЩЁ?/ДА)]"_s;
    // An export's key columns: rows that share a name apart, rows without keys by name.
    QTest::newRow("keys tell apart")
        << QByteArray("theme,category,value,question,answer,theme key,category key,question key\n"
                      "A,C,1,q,a,1,10,100\nA,C,2,q,a,2,20,101\nA,C,3,q,a,1,11,102\nA,C,4,q,a,,,\nA,D,5,q,a,2,,\n"
                      ",,6,q,a,3,30,\n\" A \",C,7,q,a,,,\n")
        << u"A[C(1:q/a 4:q/a) C(3:q/a)] A[C(2:q/a) D(5:q/a)] [(6:q/a)]  A [C(7:q/a)]"_s;
    // Keys are recognised under a Russian heading and under the base's own column names, in any
    // case. As in the row before, different keys keep two themes named A apart. There a row
    // without keys joins the first theme and category of its names, and names may be empty when
    // keys are given.
    QTest::newRow("Russian and base names of the keys")
        << u"тема,категория,цена,вопрос,ответ,Ключ темы,cat_id,Q_ID\nA,C,1,q,a,1,1,1\nA,C,2,q,a,2,2,2\n"_s.toUtf8()
        << u"A[C(1:q/a)] A[C(2:q/a)]"_s;
    // Carriage returns and line feeds inside quotes are kept as written, alone or in pairs, and
    // not turned into one kind. The \r\n after the closing quote still ends the record.
    QTest::newRow("line breaks kept as they are")
        << QByteArray("theme,category,value,question,answer\r\nA,C,1,\"1\r\n2\n3\r4\",\"\r\"\r\n")
        << u"A[C(1:1\r\n2\n3\r4/\r)]"_s;
    // A trailing separator in the header makes a column without a name. It is passed over, and so
    // is the empty field beneath it.
    QTest::newRow("blank heading") << QByteArray("theme,category,value,question,answer,\nA,C,1,q,a,\n")
                                   << u"A[C(1:q/a)]"_s;
}

void ImportReadersTest::csvReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(dump(Content::CsvReader::readBuffer(bytes, u"q.csv"_s)), expected);
}

// Each row is a file the reader must refuse with exactly this message. The number after the file
// name is the line, and where a second one follows it is the column.
void ImportReadersTest::csvBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray header("theme,category,value,question,answer\n");
    // The length is given because the bytes contain zeros: built from the literal alone, the
    // QByteArray would end at the first of them.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEt\0h\0", 6)
        << u"q.csv: the file is in UTF-16 (or UTF-32), neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"_s;
    // Without a byte-order mark it is the zero bytes that give UTF-16 away.
    QTest::newRow("UTF-16 without BOM") << QByteArray("t\0h\0e\0", 6)
        << u"q.csv: the file holds zero bytes, as UTF-16 does: it is neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"_s;
    // E2 98 98 alone would be good UTF-8, but the FF after it is not, so Windows-1251 is tried,
    // and that has no character 0x98. The first 0x98 is the eighth byte of the line: six for
    // A,C,1, and one for E2.
    QTest::newRow("byte Windows-1251 lacks") << header + "A,C,1,\xE2\x98\x98\xFF,a\n"
        << u"q.csv:2:8: the file is neither UTF-8 nor Windows-1251 (the byte 0x98 here is in neither): save it as CSV in UTF-8"_s;
    // UTF-8 but for some bytes: refused at the first of them, never read as Windows-1251.
    const QByteArray utf8Row = u"География,Реки,100,Самая длинная?,Нил\n"_s.toUtf8();
    const QString mixed = u"yet line 2 reads as UTF-8: correct the byte, or save the whole file again as CSV in UTF-8"_s;
    QTest::newRow("UTF-8 with a pasted Windows-1251 line")
        << header + utf8Row + toWindows1251(u"История,Цари,200,Первый царь?,Иван\n"_s) + utf8Row
        << u"q.csv:3:1: the byte 0xC8 is not UTF-8, "_s + mixed;
    // Columns count characters, not bytes: География, Реки, 100 and Вопрос with their separators
    // and the space make 26 characters, so the stray byte is the 27th, though the Cyrillic letters
    // take two bytes each.
    QTest::newRow("UTF-8 with one stray byte") << header + u"География,Реки,100,Вопрос "_s.toUtf8() + "\xB9 5,Нил\n"
                                               << u"q.csv:2:27: the byte 0xB9 is not UTF-8, "_s + mixed;
    QTest::newRow("stray byte after an И (D0 98)") << header + u"География,Игра,1,q,a\n"_s.toUtf8() + "A,C,2,\xB9,a\n"
                                                   << u"q.csv:3:7: the byte 0xB9 is not UTF-8, "_s + mixed;
    // The byte-order mark settles the encoding by itself, so no line of Cyrillic is needed as
    // proof, and the message gives the mark as its reason.
    QTest::newRow("byte-order mark and a stray byte") << "\xEF\xBB\xBF" + header + "A,C,1,q\xB9,a\n"
        << u"q.csv:2:8: the byte 0xB9 is not UTF-8, which the file's byte-order mark says it is: "
           "correct the byte, or save the whole file again as CSV in UTF-8"_s;
    QTest::newRow("missing column") << QByteArray("theme,category,value,question\nA,C,1,q\n")
                                    << u"q.csv:1: the header lacks the column \"answer\""_s;
    QTest::newRow("unknown column") << QByteArray("theme,category,value,question,answer,author\n")
        << u"q.csv:1: unknown column \"author\": the columns are theme, category, value, question, answer and enabled (or тема, категория, стоимость, вопрос, ответ, включен)"_s;
    // Headings are compared without regard to case, so Theme repeats theme, and the message quotes
    // it as the file spells it.
    QTest::newRow("twice") << QByteArray("theme,category,value,question,answer,Theme\n")
                           << u"q.csv:1: the column \"Theme\" appears twice"_s;
    QTest::newRow("value not a number") << header + "A,C,100,q,a\n\"A\",C,\"q\nq\",q,a\nA,C,1x,q,a\n"
                                        << u"q.csv:3: the value \"q\nq\" is not a whole number"_s;
    QTest::newRow("value with a fraction") << header + "A,C,100,q,a\nA,C,1.5,q,a\n"
                                           << u"q.csv:3: the value \"1.5\" is not a whole number"_s;
    // A field with no heading above it is refused, not dropped, because its meaning is unknown.
    // The count starts from 1, so the sixth field meets a header of five.
    QTest::newRow("field beyond the header") << header + "A,C,100,q,a,extra\n"
                                             << u"q.csv:2: field 6 has no column in the header, which has 5"_s;
    QTest::newRow("quote not closed") << header + "A,C,100,q,a\nA,C,1,\"q,a\n\n"
                                      << u"q.csv:3: a quoted field is not closed"_s;
    QTest::newRow("text after a quote") << header + "A,C,1,\"q\"x,a\n" << u"q.csv:2: text after the closing quote of a field"_s;
    // A theme must have a name when the file gives no key for it. An empty field is not filled in
    // from the row above.
    QTest::newRow("no theme") << header + "A,C,1,q,a\n,C,1,q,a\n" << u"q.csv:3: the theme is empty"_s;
    // The rows below share these three key columns. A key stands for one thing throughout the
    // file, so each conflict is reported with the line where the key was first seen.
    const QByteArray keyed("theme,category,value,question,answer,theme key,category key,question key\n");
    // A question key may occur once. Theme and category keys repeat freely, as 1 and 1 do in these
    // three rows, because many questions share them.
    QTest::newRow("question key twice") << keyed + "A,C,1,q,a,1,1,7\nA,C,2,q,a,1,1,8\nA,C,3,q,a,1,1,7\n"
                                        << u"q.csv:4: the question key 7 is on line 2 too"_s;
    QTest::newRow("theme key of two names") << keyed + "A,C,1,q,a,1,1,\nB,C,2,q,a,1,2,\n"
                                            << u"q.csv:3: the theme key 1 is the theme \"A\" on line 2, not \"B\""_s;
    QTest::newRow("category key in two themes") << keyed + "A,C,1,q,a,1,5,\nB,C,2,q,a,2,5,\n"
        << u"q.csv:3: the category key 5 is \"C\" of the theme \"A\" on line 2, not of the theme \"B\""_s;
    // Said what differs: it used to say "... of the theme "A" on line 2, not "C" of "A"".
    QTest::newRow("category key in two themes of one name") << keyed + "A,C,1,q,a,1,5,\nA,C,2,q,a,2,5,\n"
        << u"q.csv:3: the category key 5 is \"C\" of the theme \"A\" of key 1 on line 2, not of the theme \"A\" of key 2"_s;
    // Here the theme agrees and the category's name does not, so the message leaves the theme out.
    QTest::newRow("category key of two names") << keyed + "A,C,1,q,a,1,5,\nA,D,2,q,a,1,5,\n"
        << u"q.csv:3: the category key 5 is the category \"C\" on line 2, not \"D\""_s;
    {
        // Names are held to the end of the file: one longer than the blocks they are held in,
        // then enough others to fill more blocks, and the first still named whole.
        const QByteArray longName(33'000, 'L');
        QByteArray many = keyed + "A," + longName + ",1,q,a,1,1,\n";
        for (int i = 2; i <= 5000; ++i)
            many += "A,Category " + QByteArray::number(i) + ",1,q,a,1," + QByteArray::number(i) + ",\n";
        many += "A,D,1,q,a,1,1,\n";
        QTest::newRow("category key of two names, the first named long before")
            << many << u"q.csv:5002: the category key 1 is the category \"%1\" on line 2, not \"D\""_s.arg(QString::fromLatin1(longName));
    }
    QTest::newRow("key not a number") << keyed + "A,C,1,q,a,1,x,\n"
                                      << u"q.csv:2: the category key \"x\" is not a whole number"_s;
    // A category may go without a name when a key identifies it, as a row of csvReads shows. With
    // neither there is nothing to file the question under.
    QTest::newRow("empty category without a key") << keyed + "A,C,1,q,a,1,1,\nA,,1,q,a,1,,\n"
                                                  << u"q.csv:3: the category is empty"_s;
    QTest::newRow("enabled neither") << QByteArray("theme,category,value,question,answer,enabled\nA,C,1,q,a,maybe\n")
                                     << u"q.csv:2: enabled is \"maybe\", neither 1 nor 0"_s;
    QTest::newRow("empty file") << QByteArray()
        << u"q.csv:1: the file is empty: it needs a header of theme, category, value, question and answer"_s;
    // D4 followed by C5 cannot be UTF-8, so the header is read as Windows-1251 and yields Cyrillic
    // letters that match no column name. The end of the message tells the user which encoding was
    // assumed, as that is the likely cause.
    QTest::newRow("KOI8-R header") << QByteArray("\xD4\xC5\xCD\xC1;\xCB\xC1\xD4\xC5\xC7\xCF\xD2\xC9\xD1\n")
        << u"q.csv:1: the first line must name the columns, and it names none: theme, category, value, question, answer and optional enabled (or тема, категория, стоимость, вопрос, ответ, включен); the file is not UTF-8 and was read as Windows-1251"_s;
}

void ImportReadersTest::csvBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QCOMPARE(errorOf([&] { Content::CsvReader::readBuffer(bytes, u"q.csv"_s); }), message);
}

void ImportReadersTest::csvKeysCarried()
{
    // Carried into the content for a replacement to match, never to be written as keys.
    const Package package = Content::CsvReader::readBuffer(
        "theme,category,value,question,answer,theme key,category key,question key\nA,C,1,q,a,4,40,400\nA,C,2,q,a,4,40,\n",
        u"q.csv"_s);
    // The flag must stay false for a CSV file even though it has keys, since it is what tells the
    // two uses of keys apart.
    QVERIFY(!package.keysKeptIntoEmptyBase);
    QCOMPARE(package.themes.size(), 1);
    QCOMPARE(package.themes[0].key, 4);
    // Both rows carry the keys 4 and 40, so they share one theme and one category. The second
    // question's blank key is an absent value, not 0.
    QCOMPARE(package.themes[0].categories[0].key, 40);
    QCOMPARE(package.themes[0].categories[0].questions[0].key, 400);
    QCOMPARE(package.themes[0].categories[0].questions[1].key, std::nullopt);
}

// The rows are built so that a chosen byte falls on the edge of a piece. They rely on the sizes
// named below, so if the reader's piece size changes, these cases still pass but no longer test
// the edge.
void ImportReadersTest::csvReadInPieces_data()
{
    // A file is read in pieces, a megabyte and then a quarter of one at a time: what lies
    // across the end of a piece must read as it does from memory, and a record longer than
    // the pieces read so far is read on.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // the dump, or the message of the error
    const QByteArray header("theme,category,value,question,answer\n");
    constexpr qsizetype Piece = 1 << 20;
    // A question whose quoted text has `special` at the last byte of the first piece.
    auto across = [&](const QByteArray &special) {
        // The header, the start of the record and the padding fill Piece - 1 bytes. The first byte
        // of the pair is then the last of the piece and the second byte opens the next one.
        const QByteArray start = header + "A,C,1,\"";
        return start + QByteArray(Piece - 1 - start.size(), 'x') + special + "\",a\r\nA,C,2,q,a\r\n";
    };
    // The 7 is the length of A,C,1," before the padding, so this is the same number of x
    // characters as across() writes.
    const QString x(Piece - 1 - header.size() - 7, u'x');
    QTest::newRow("doubled quote") << across("\"\"") << u"A[C(1:%1\"/a 2:q/a)]"_s.arg(x);
    QTest::newRow("CR LF in a field") << across("\r\n") << u"A[C(1:%1\r\n/a 2:q/a)]"_s.arg(x);
    {
        // Records of every length past the second piece's end, a doubled quote and a CR LF
        // in each: one of them lies across it wherever it falls.
        QByteArray bytes = header;
        QStringList questions;
        // The second piece ends at a megabyte and a quarter, and the loop goes on to a megabyte
        // and a half, so there are records on both sides of that edge.
        for (int i = 1; bytes.size() < Piece + Piece / 2; ++i) {
            // The run of w letters goes through the lengths 0 to 16, so the quotes and line breaks
            // do not recur at a fixed distance.
            bytes += "A,C," + QByteArray::number(i) + ",\"" + QByteArray(i % 17, 'w') + "q\"\"\r\n\",a\r\n";
            questions += u"%1:%2q\"\r\n/a"_s.arg(i).arg(QString(i % 17, u'w'));
        }
        QTest::newRow("records across the second piece") << bytes << u"A[C("_s + questions.join(u' ') + u")]"_s;
    }
    // The 8 is the length of A,C,1,q, before the padding. That puts the carriage return on the
    // last byte of the first piece and its line feed on the first byte of the next.
    QByteArray crAtEnd = header + QByteArray("A,C,1,q,") + QByteArray(Piece - 1 - header.size() - 8, 'y') + "\r\nA,C,2,q,a\n";
    QTest::newRow("CR LF ending a record") << crAtEnd << u"A[C(1:q/%1 2:q/a)]"_s.arg(QString(Piece - 1 - header.size() - 8, u'y'));
    // Used to be quadratic in the line breaks of a field: 38 s for 500,000.
    QTest::newRow("field of many line breaks")
        << header + "A,C,1,\"" + QByteArray(3 * Piece, '\n') + "\",a\nA,C,x,q,a\n"
        << u"q.csv:%1: the value \"x\" is not a whole number"_s.arg(3 * Piece + 3);
    // Used to search the rest of the file again at each line break: 537 s for 64 MB.
    QByteArray unclosed = header + "A,C,1,\"q\n";
    for (int i = 0; i < 300000; ++i)
        unclosed += "A,C,1,q,a\n";
    QTest::newRow("unclosed quote near the start") << unclosed << u"q.csv:2: a quoted field is not closed"_s;
    // Two megabytes of empty lines push the zero byte beyond the first piece, so a check of the
    // file's beginning alone would miss it. The length is explicit because the literal contains a
    // zero.
    QTest::newRow("zero byte in a later piece") << header + QByteArray(2 * Piece, '\n') + QByteArray("A,C,1,q\0,a\n", 12)
        << u"q.csv: the file holds zero bytes, as UTF-16 does: it is neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"_s;
}

// Reads the same bytes from a file, in pieces, and from memory, and holds both results to one
// expected text.
void ImportReadersTest::csvReadInPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"q.csv"_s);
    QVERIFY(writeBytes(path, bytes));
    QString fromFile;
    QString fromMemory;
    // Either the dump is assigned or an error is thrown, so one of the two strings is empty and
    // joining them below gives whichever outcome there was.
    const QString fileError = errorOf([&] { fromFile = dump(Content::CsvReader::readFile(path)); });
    const QString memoryError = errorOf([&] { fromMemory = dump(Content::CsvReader::readBuffer(bytes, u"q.csv"_s)); });
    fromFile += fileError;
    fromMemory += memoryError;
    // The file's messages carry the temporary path, which differs from run to run. It is replaced
    // by the name given to the buffer.
    fromFile.replace(path, u"q.csv"_s);
    QCOMPARE(fromFile, expected);
    if (!expected.contains(u"zero byte"_s)) // the memory's reader tells those before it parses
        QCOMPARE(fromMemory, expected);
}

void ImportReadersTest::jetFixtures()
{
    // The real files. A base made here (jetTablesOfAMadeBase) covers the Jet 4 half; the
    // builder writes Jet 4 only, so the Jet 3 code page and dates are read from these alone.
    SKIP_WITHOUT_FIXTURES();
    // Jet 3, German text in the file's code page, a table name with an umlaut.
    const QString nwind = fixture(u"jet/nwind.mdb"_s);
    const QStringList tables = Content::JetReader::tableNames(nwind);
    QVERIFY2(tables.contains(u"Umsätze"_s), qPrintable(tables.join(u", ")));
    QVERIFY2(tables.contains(u"Customers"_s), qPrintable(tables.join(u", ")));
    // The name is asked for in capitals and found all the same, and the table reports its name as
    // the base spells it.
    const std::optional<Content::JetTable> customers = Content::JetReader::readTable(nwind, u"CUSTOMERS"_s);
    QVERIFY(customers);
    QCOMPARE(customers->name, u"Customers"_s);
    const qsizetype city = customers->column(u"city"_s);
    QVERIFY(city >= 0);
    QVERIFY(customers->rows.size() > 50);
    QStringList cities;
    for (const auto &row : customers->rows)
        cities.append(row[city].toString());
    // The letter ü is one byte in this file's code page, so finding München shows that the text
    // was converted and not taken as UTF-8.
    QVERIFY2(cities.contains(u"München"_s), qPrintable(cities.join(u", ")));
    // A table that does not exist gives an empty optional, not an Error, so a caller can choose
    // its own message.
    QVERIFY(!Content::JetReader::readTable(nwind, u"Themes"_s));

    // Jet 4: UTF-16 text, a memo, dates.
    const QString dates = fixture(u"jet/DateTestDatabase.mdb"_s);
    // The list must be DateTest alone, which means that the system tables every Jet base holds are
    // left out.
    QCOMPARE(Content::JetReader::tableNames(dates), QStringList{u"DateTest"_s});
    const std::optional<Content::JetTable> table = Content::JetReader::readTable(dates, u"datetest"_s);
    QVERIFY(table);
    QCOMPARE(table->columns, (QStringList{u"IDCol"_s, u"DateTimeCol"_s, u"DateCol"_s, u"TimeCol"_s,
                                          u"LongTextCol"_s, u"ShortTextCol"_s}));
    QVERIFY(!table->rows.isEmpty());
    const QList<QVariant> &first = table->rows.first();
    QCOMPARE(first[0].toString(), u"1"_s);
    // A date and time comes as text in a fixed order, with midnight written out.
    QCOMPARE(first[1].toString(), u"2021-12-02 00:00:00"_s);
    // The long and the short text column hold the same word, so both ways of storing text are
    // checked against one value.
    QCOMPARE(first[4].toString(), u"Hello"_s);
    QCOMPARE(first[5].toString(), u"Hello"_s);
}

void ImportReadersTest::jetTablesOfAMadeBase()
{
    // The Jet 4 half of jetFixtures on a base made here: UTF-16 names and text, a memo, a
    // table found by its name in any case.
    using JetBuilder::Type;
    const QString memo(300, u'ё'); // inline: the rows of a made base fit one data page
    QTemporaryDir dir;
    const QString path = dir.filePath(u"made.mdb"_s);
    // The first table is there so that Customers is not simply the first one found. The second row
    // of Customers has a null in Notes, which must not disturb the reading.
    QVERIFY(writeBytes(path, JetBuilder::build({{u"Umsätze"_s, {{u"Betrag"_s, Type::Long}}, {{7}}},
                                                {u"Customers"_s, {{u"ID"_s, Type::Long}, {u"City"_s, Type::Text},
                                                                  {u"Notes"_s, Type::Memo}},
                                                 {{1, u"München"_s, memo}, {2, u"Köln"_s, QVariant()}}}})));
    QCOMPARE(Content::JetReader::tableNames(path), (QStringList{u"Umsätze"_s, u"Customers"_s}));
    const std::optional<Content::JetTable> customers = Content::JetReader::readTable(path, u"CUSTOMERS"_s);
    QVERIFY(customers);
    QCOMPARE(customers->name, u"Customers"_s);
    const qsizetype city = customers->column(u"city"_s);
    QCOMPARE(city, 1);
    QCOMPARE(customers->rows.size(), 2);
    QCOMPARE(customers->rows[0][city].toString(), u"München"_s);
    // The memo has 300 characters, more than the 255 a Jet text column can hold, so it shows that
    // a long value is not cut.
    QCOMPARE(customers->rows[0][customers->column(u"notes"_s)].toString(), memo);
    QVERIFY(!Content::JetReader::readTable(path, u"Themes"_s));
}

void ImportReadersTest::jetRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("realFile"); // a real Access file, from the sample files
    // The signature is 4 bytes, 15 letters and spaces and a closing zero, 20 in all. The length
    // has to be given because the very first byte is zero.
    QByteArray ace("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    ace.append(4096, '\0');
    QTest::newRow("ACE") << ace
        << u"%1: an Access ACE (.accdb) database, which libmdb cannot read: save it from Access as an Access 2002-2003 (.mdb) database first"_s
        << false;
    // Data functions run before the test itself, so the fixture is asked for here even if it is
    // absent. The last column lets the test skip this one row while the others still run.
    QTest::newRow("Jet without the game's tables") << fileBytes(fixture(u"jet/nwind.mdb"_s))
        << u"%1: the Access base has no table Themes (the game's tables are Themes, Categories and Questions)"_s << true;
    // A base that is read well but lacks the game's tables gives the same message as the real file
    // above, with no fixture needed.
    QTest::newRow("Jet without the game's tables, made here")
        << JetBuilder::build({{u"Customers"_s, {{u"City"_s, JetBuilder::Type::Text}}, {{u"München"_s}}}})
        << u"%1: the Access base has no table Themes (the game's tables are Themes, Categories and Questions)"_s << false;
}

void ImportReadersTest::jetRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, realFile);
    // The skip depends on the row, so the ACE and the made base are tested everywhere.
    if (realFile)
        SKIP_WITHOUT_FIXTURES();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"base.mdb"_s);
    QVERIFY(writeBytes(path, bytes));
    // The expected message has %1 where the name of the source belongs: the path for a file, the
    // given name for a buffer.
    QCOMPARE(errorOf([&] { Content::JetReader::readFile(path); }), message.arg(path));
    QCOMPARE(errorOf([&] { Content::JetReader::readBuffer(bytes, u"in memory"_s); }), message.arg(u"in memory"_s));
}

void ImportReadersTest::jetMapping()
{
    using Content::JetTable;
    // fromTables takes tables already read, so the mapping is tested without any Access file.
    // Column names come in mixed case on purpose, and the cells are text.
    const JetTable themes{u"THEMES"_s, {u"TH_ID"_s, u"Th_Name"_s}, {{u"1"_s, u"Первая"_s}, {u"7"_s, u"Седьмая"_s}}};
    // The third category points to the theme 99, which is not in the table of themes.
    const JetTable categories{u"Categories"_s, {u"cat_id"_s, u"cat_name"_s, u"theme_id"_s},
                              {{u"3"_s, u"Кошки && собаки"_s, u"1"_s}, {u"4"_s, u"Реки"_s, u"7"_s},
                               {u"5"_s, u"Ничья"_s, u"99"_s}}};
    // The second question has its price as 200.00 and is switched off by its 0. The third points
    // to a category 42 that does not exist and has nulls for price and answer.
    const JetTable questions{u"Questions"_s,
                             {u"Q_ID"_s, u"q_text"_s, u"category_id"_s, u"q_img"_s, u"q_cost"_s, u"q_answer"_s, u"q_en"_s},
                             {{u"10"_s, u"Кто?"_s, u"3"_s, QByteArray("img"), u"100"_s, u"Кот"_s, u"1"_s},
                              {u"11"_s, u"Где?"_s, u"4"_s, QVariant(), u"200.00"_s, u"Там"_s, u"0"_s},
                              {u"12"_s, u"Чей?"_s, u"42"_s, QVariant(), QVariant(), QVariant(), u"1"_s}}};
    const Package package = Content::JetReader::fromTables(themes, categories, questions, u"a.mdb"_s);
    // The names are the base's own, "&&" and all.
    QVERIFY(package.categoryNamesAsInBase);
    // The real themes come first in the order of their table, then a nameless theme for the
    // category of theme 99, then one for the question of category 42. The price 200.00 becomes
    // 200, and a null price becomes a question mark.
    QCOMPARE(dump(package), u"Первая[Кошки && собаки(100:Кто?/Кот)] Седьмая[Реки(-200:Где?/Там)] "
                            "[Ничья()] [(?:Чей?/)]"_s);
    QCOMPARE(package.themes[0].key, 1);
    QCOMPARE(package.themes[1].key, 7);
    QCOMPARE(package.themes[0].categories[0].key, 3);
    QCOMPARE(package.themes[0].categories[0].questions[0].key, 10);
    QCOMPARE(package.themes[0].categories[0].questions[0].image, QByteArray("img"));
    // Stand-ins keep the references of a category of no theme and a question of no category.
    QVERIFY(!package.themes[2].hasRow);
    QCOMPARE(package.themes[2].key, 99);
    QVERIFY(!package.themes[3].categories[0].hasRow);
    QCOMPARE(package.themes[3].categories[0].key, 42);

    // The table has no rows, so the missing column must be noticed from the column list itself.
    const JetTable noText{u"Questions"_s, {u"q_id"_s, u"category_id"_s}, {}};
    QCOMPARE(errorOf([&] { Content::JetReader::fromTables(themes, categories, noText, u"a.mdb"_s); }),
             u"a.mdb: the table Questions has no column q_text"_s);
    // Rows are counted from 1 in the message, and the faulty cell is quoted as it stands.
    const JetTable badKey{u"Themes"_s, {u"th_id"_s, u"th_name"_s}, {{u"x1"_s, u"A"_s}}};
    QCOMPARE(errorOf([&] { Content::JetReader::fromTables(badKey, categories, questions, u"a.mdb"_s); }),
             u"a.mdb: table Themes, row 1: th_id is \"x1\", not a whole number"_s);
}

// A key of 0 in this table means that the value must be refused. No row may therefore expect a
// real key of 0.
void ImportReadersTest::jetWholeNumbers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("key"); // when the value is taken
    QTest::newRow("real of a whole number") << u"100.00"_s << qint64(100);
    // The lowest number, minus 2 to the 63rd, is exact as a double and must be taken, while plus 2
    // to the 63rd below is one more than the largest qint64 and must be refused.
    QTest::newRow("lowest 64-bit number") << u"-9223372036854775808.0"_s << std::numeric_limits<qint64>::min();
    // These were cast to a 64-bit integer before their range was looked at (undefined).
    QTest::newRow("too large") << u"1e300"_s << qint64(0);
    QTest::newRow("2 to the 63rd") << u"9223372036854775808.0"_s << qint64(0);
    QTest::newRow("infinity") << u"inf"_s << qint64(0);
    QTest::newRow("not a number") << u"nan"_s << qint64(0);
    // A fraction is refused, so a key is not rounded to that of another row.
    QTest::newRow("fraction") << u"1.5"_s << qint64(0);
}

void ImportReadersTest::jetWholeNumbers()
{
    QFETCH(QString, value);
    QFETCH(qint64, key);
    using Content::JetTable;
    // One theme with the value as its key, and no categories or questions, so an error can come
    // from this cell alone.
    const JetTable themes{u"Themes"_s, {u"th_id"_s, u"th_name"_s}, {{value, u"Тема"_s}}};
    const JetTable categories{u"Categories"_s, {u"cat_id"_s, u"cat_name"_s, u"theme_id"_s}, {}};
    const JetTable questions{u"Questions"_s, {u"q_id"_s, u"q_text"_s, u"category_id"_s}, {}};
    const QString error = errorOf([&] {
        const Package package = Content::JetReader::fromTables(themes, categories, questions, u"a.mdb"_s);
        // A failing QCOMPARE returns from the lambda alone. The failure is already recorded by
        // then, so the test fails even if the comparison after the lambda holds.
        QCOMPARE(package.themes.at(0).key, key);
    });
    // With a key expected there must be no error, and with 0 the message must quote the value
    // exactly as the base had it.
    QCOMPARE(error, key ? QString() : u"a.mdb: table Themes, row 1: th_id is \"%1\", not a whole number"_s.arg(value));
}

// The kind is judged from the first bytes, not from a file's name. Each row has the beginning of a
// file and the short identifier expected for it.
void ImportReadersTest::sourceKindByContent_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("kind");
    QTest::newRow("ZIP") << QByteArray("PK\x03\x04rest") << u"siq"_s;
    // An archive without entries has no local header and begins with the end-of-directory record
    // PK 05 06, so this second signature must count as a ZIP too.
    QTest::newRow("empty ZIP") << QByteArray("PK\x05\x06rest") << u"siq"_s;
    QTest::newRow("Jet") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) << u"jet"_s;
    QTest::newRow("ACE") << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20) << u"ace"_s;
    // The first four bytes are those of an Access file but the name after them is unknown. Such a
    // file falls back to CSV, as does anything else not recognised.
    QTest::newRow("other magic") << QByteArray("\x00\x01\x00\x00Standard XYZ DB\x00", 20) << u"csv"_s;
    // The SQLite signature is 16 bytes including its closing zero, and two more bytes of the
    // header follow. The explicit length keeps them.
    QTest::newRow("base of the game") << QByteArray("SQLite format 3\0\x10\0", 18) << u"base"_s;
    QTest::newRow("text") << QByteArray("theme,category") << u"csv"_s;
}

void ImportReadersTest::sourceKindByContent()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, kind);
    QCOMPARE(QLatin1StringView(Content::sourceFormatOf(head).id), kind);
}

// The test needs an event loop at most, not windows, so it runs where there is no display. The
// .moc file is included below because the class with Q_OBJECT is declared in this source and not
// in a header.
QTEST_GUILESS_MAIN(ImportReadersTest)
#include "tst_importreaders.moc"
