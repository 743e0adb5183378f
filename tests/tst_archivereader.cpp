// The question archive's text files, read directly: one small file for each variant that the
// archive's real files hold, each read from every copy (KOI8-R, UTF-8 with and without a
// byte-order mark, Windows-1251; LF and CRLF), the bases they give compared field by field,
// the files refused, how a source is told to be one, and the tables the reading relies on.

#include "ArchiveFiles.h"
#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "content/archive/ArchiveParser.h"
#include "content/archive/ArchiveReader.h"
#include "content/base/BaseWriter.h"
#include "content/formats/ContentSource.h"
#include "content/archive/HtmlEntities.h"
#include "content/core/NoTheme.h"
#include "content/core/TextEncoding.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/Sqlite.h"

#include <QTest>

using namespace ArchiveFiles;
using namespace Qt::StringLiterals;
using Content::Package;

// Lets the enum be a column of a test table, whose values travel as QVariant. The macro
// specialises a Qt template, so it stands outside any namespace.
Q_DECLARE_METATYPE(ArchiveFiles::Copy)

namespace {

// The package as lines a test can compare: "# theme", "## category", then each question as
// "value|text|answer" (line breaks shown as "/"), "(off)" marking one kept off the board, its
// answer notes after "+"; then the reader's notes.
QString dump(const Package &package)
{
    // Takes its text by value, so the package stays unchanged. With breaks shown as "/" a question
    // takes one line of the dump, however many lines its text has.
    auto flat = [](QString text) { return text.replace(u'\n', u'/'); };
    QStringList lines;
    for (const Content::Theme &theme : package.themes) {
        lines.append(u"# "_s + theme.name);
        for (const Content::Category &category : theme.categories) {
            lines.append(u"## "_s + category.name);
            for (const Content::Question &question : category.questions) {
                // The cost is optional: a question without one shows "-", so it cannot be mistaken
                // for a question valued 0.
                QString line = (question.cost ? QString::number(*question.cost) : u"-"_s) + u'|' + flat(question.text)
                               + u'|' + flat(question.answer);
                for (const QString &note : question.answerNotes)
                    line += u" + "_s + flat(note);
                if (!question.enabled)
                    line += u" (off)"_s;
                lines.append(line);
            }
        }
    }
    // Notes come after all the themes, whatever tour they speak of. The join leaves no line break
    // at the end, so the expected texts end without one too.
    for (const QString &note : package.notes)
        lines.append(u"note "_s + note);
    return lines.join(u'\n');
}

// Runs the action and gives the message of the error it throws, or an empty string when it throws
// none. The flag is only ever set to true, so the caller has to start it at false. Exceptions of
// other types pass through and fail the test.
QString errorOf(const std::function<void()> &action, bool *noTheme = nullptr)
{
    try {
        // Handlers are tried in order, and the one for NoTheme comes first so that it can set the
        // flag.
        action();
    } catch (const Content::NoTheme &e) {
        if (noTheme)
            *noTheme = true;
        return e.message();
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

const QString BoardHeader = u"Чемпионат:\nКубок\n\nВид:\nЯ\n\n"_s;

// Every row of the three tables, field by field, in key order.
QList<QStringList> rowsOf(const QString &path)
{
    // The handle owns the connection and closes it on return. It is opened here directly, apart
    // from the Connection that wrote the base.
    SqliteHandle handle([&] { sqlite3 *raw = nullptr; sqlite3_open(path.toUtf8(), &raw); return raw; }());
    QList<QStringList> rows;
    // The first column is a literal naming the table, so rows of the three tables can share one
    // list and still be told apart. Themes come first, then categories, then questions, and the
    // tests index rows by that order. The picture goes through hex() to be comparable as text; for
    // NULL SQLite gives an empty string there.
    for (const char *sql : {"SELECT 'theme', th_id, th_name FROM Themes ORDER BY th_id",
                            "SELECT 'category', cat_id, cat_name, theme_id FROM Categories ORDER BY cat_id",
                            "SELECT 'question', q_id, q_text, category_id, hex(q_img), q_cost, q_answer, q_en "
                            "FROM Questions ORDER BY q_id"}) {
        Statement statement(handle.get(), sql);
        while (statement.step()) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
                // SQLite converts numbers to text here as well. The pointer holds only until the
                // next step, so the text is copied into a QString at once. NULL is written as the
                // word, to differ from an empty text.
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), i));
                fields.append(text ? QString::fromUtf8(text) : u"NULL"_s);
            }
            rows.append(fields);
        }
    }
    return rows;
}

} // namespace

// The tests hand bytes straight to the reader, the parser's helpers or the writer, without running
// a program, so a failure here points to the reading and not to the command line. The class has no
// fields; tests that need a base make their own.
class ArchiveReaderTest : public QObject
{
    Q_OBJECT

private slots:

    void readsEveryVariant_data();
    void readsEveryVariant();
    void sameBaseFromEveryCopy();
    void tourPicked_data();
    void tourPicked();
    void refused_data();
    void refused();
    void toldByContent_data();
    void toldByContent();
    void namesAndAnswersCutToTheColumns_data();
    void namesAndAnswersCutToTheColumns();
    void koi8rAsTheCLibraryReadsIt();
    void htmlEntities_data();
    void htmlEntities();
};

void ArchiveReaderTest::readsEveryVariant_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    struct Case
    {
        // Together with the copy's name this labels the row, so it has to differ from case to
        // case.
        const char *name;
        // The file as Unicode text; the test turns it into the bytes of one copy. Its characters
        // therefore have to exist in KOI8-R and Windows-1251 too, and others can be written as
        // entities.
        QString text;
        // What dump() must give, the same for all copies of the text.
        QString expected;
    };
    // An item's value is its place times 10, not its printed number: "1." gives 10, items numbered
    // 10 to 50 give 10 to 50, and "Запас." after five items gives 60. Inside an item a line
    // without indent is joined by a space, so "Второй" and "вопрос." become "Второй вопрос."; an
    // indented line or a blank one leaves a break, shown as "/". Numbers after "t.txt:" count the
    // file's lines from 1: with four questions and five answers the header takes 6 lines and the
    // question 7 to 12, so "Ответ:" is at 14.
    const QList<Case> cases{
        {"the format note's example",
         BoardHeader + u"Тур:\n1/27 финала. Игра 27-1.\n\nВопрос 1:\nДЕРЕВЯННАЯ ФАМИЛИЯ\n"
                       "   1. В этой артистической династии сын и дочь продолжают дело\n"
                       "знаменитого отца, на чьем родном языке их фамилия означает \"липа\".\n"
                       "   2. Эта хвойная фамилия принадлежала известному немецкому философу.\n\n"
                       "Ответ:\n   1. Лиепа.\n   2. Фихте.\n"_s,
         u"# Кубок: 1/27 финала. Игра 27-1.\n## ДЕРЕВЯННАЯ ФАМИЛИЯ\n"
         "10|В этой артистической династии сын и дочь продолжают дело знаменитого отца, на чьем родном языке их "
         "фамилия означает \"липа\".|Лиепа.\n"
         "20|Эта хвойная фамилия принадлежала известному немецкому философу.|Фихте."_s},
        // "Пакет:" with its title after the colon, "Тип:", "Ответ." and the header's other
        // fields; extra blank lines and trailing blanks; no "Тур:": one theme named by the title.
        {"header variants and a file without tours",
         u"Пакет: Турнир на одной строке\n\nURL:\nhttp://example.org/t\n\nДата:\n01-Jan-2001\n\n\n"
         "Редакторы:\nИван Петров\n\nТип:\nЯ\n\nИнфо:\nО турнире.\n\nКопирайт:\nАвторы\n\nОбработан:\nПётр\n\n"
         "Рейтинг:\n5\n\nМета:\nx\n\nВопрос 1:   \nЗВЕРИ   \n   1. Кто мяукает?   \n   2. Кто лает?\n\n\n"
         "Ответ.\n   1. Кошка.\n   2. Собака.\n\nИсточники:\n   1. Книга.\n\nАвторы:\nИван Петров\n\n"
         "Рейтинг:\n5\n"_s,
         u"# Турнир на одной строке\n## ЗВЕРИ\n10|Кто мяукает?|Кошка.\n20|Кто лает?|Собака."_s},
        {"a keyword counts only after a blank line",
         BoardHeader + u"Вопрос 1:\nСЛОВА\n   1. Вопрос: а что же\nОтвет: тоже текст?\n   2. Второй,\n\n"
                       "продолжение после пустой строки.\n\nОтвет:\n   1. Кошка.\n\nНезачет:\nкот.\n"
                       "   2. Второй.\n"_s,
         u"# Кубок\n## СЛОВА\n10|Вопрос: а что же Ответ: тоже текст?|Кошка./Незачет: кот.\n"
         "20|Второй,/продолжение после пустой строки.|Второй."_s},
        {"indented and preformatted lines kept as line breaks",
         BoardHeader + u"Вопрос 1:\nСТИХИ\n   1. Прочтите:\n   | Мороз и солнце;\n   | день чудесный!\n"
                       "   Кто автор?\n   2. Второй\nвопрос.\n\nОтвет:\n   1. Пушкин.\n   2. Второй.\n"_s,
         u"# Кубок\n## СТИХИ\n10|Прочтите:/| Мороз и солнце;/| день чудесный!/Кто автор?|Пушкин.\n"
         "20|Второй вопрос.|Второй."_s},
        {"HTML entities",
         BoardHeader + u"Вопрос 1:\nКОШКИ &amp; СОБАКИ\n   1. Caf&eacute; &laquo;Кот&raquo;&nbsp;и&#160;пёс\n"
                       "&#1111; &#x457; &#151; &#128512;\n   2. Неизвестное &foo; и &amp без точки с запятой.\n\n"
                       "Ответ:\n   1. &Alpha;&omega;.\n   2. &lt;нет&gt;.\n"_s,
         u"# Кубок\n## КОШКИ & СОБАКИ\n10|Café «Кот»\u00A0и\u00A0пёс ї ї — 😀|Αω.\n"
         "20|Неизвестное &foo; и &amp без точки с запятой.|<нет>."_s},
        // Numbers are labels: 0, gaps, duplicates, out of order, any white space after "Вопрос".
        {"tours and blocks in file order",
         BoardHeader + u"Тур:\nВторой тур\n\nВопрос 5:\nА\n   1. а1\n\nОтвет:\n   1. о1\n\nВопрос  0:\nБ\n"
                       "   1. б1\n\nОтвет:\n   1. о2\n\nВопрос\t5:\nВ\n   1. в1\n\nОтвет:\n   1. о3\n\n"
                       "Тур:\nПервый тур\n\nВопрос 1:\nГ\n   1. г1\n\nОтвет:\n   1. о4\n"_s,
         u"# Кубок: Второй тур\n## А\n10|а1|о1\n## Б\n10|б1|о2\n## В\n10|в1|о3\n"
         "# Кубок: Первый тур\n## Г\n10|г1|о4"_s},
        {"a file without a title is named by its file",
         u"Вид:\nЯ\n\nВопрос 1:\nТЕМА\n   1. Вопрос?\n\nОтвет:\n   1. Ответ.\n"_s,
         u"# t\n## ТЕМА\n10|Вопрос?|Ответ."_s},
        // The file's "Вид:" is the default; a tour's own and a question's own override it.
        {"type letters of the file, the tour and the question",
         u"Чемпионат:\nСмешанный\n\nВид:\nЧ\n\nТур:\nСвоя игра\n\nВид:\nЯД\n\nВопрос 1:\nА\n   1. а?\n\n"
         "Ответ:\n   1. а.\n\nТур:\nОбычный\n\nВопрос 1:\nЧто?\n\nОтвет:\nТо.\n\nВопрос 2:\nГде?\n\nОтвет:\nТам.\n\n"
         "Тур:\nСмесь\n\nВопрос 1:\nБ\n   1. б?\n\nОтвет:\n   1. б.\n\nВид:\nЯ\n"_s,
         u"# Смешанный: Своя игра\n## А\n10|а?|а.\n# Смешанный: Смесь\n## Б\n10|б?|б.\n"
         "note t.txt:20: tour 2 \"Обычный\": 2 questions of another game (Вид: Ч) not imported"_s},
        {"a reserve question",
         BoardHeader + u"Вопрос 1:\nШЕСТЬ\n   1. в1\n   2. в2\n   3. в3\n   4. в4\n   5. в5\n   Запас. в6\n\n"
                       "Ответ:\n   1. о1\n   2. о2\n   3. о3\n   4. о4\n   5. о5\n   Запас. о6\n"_s,
         u"# Кубок\n## ШЕСТЬ\n10|в1|о1\n20|в2|о2\n30|в3|о3\n40|в4|о4\n50|в5|о5\n60|в6|о6"_s},
        {"seven and thirteen items",
         BoardHeader + u"Вопрос 1:\nСЕМЬ\n   1. в1\n   2. в2\n   3. в3\n   4. в4\n   5. в5\n   6. в6\n   7. в7\n\n"
                       "Ответ:\n   1. о1\n   2. о2\n   3. о3\n   4. о4\n   5. о5\n   6. о6\n   7. о7\n\n"
                       "Вопрос 2:\nТРИНАДЦАТЬ\n   1. 1\n   2. 2\n   3. 3\n   4. 4\n   5. 5\n   6. 6\n   7. 7\n"
                       "   8. 8\n   9. 9\n   10. 10\n   11. 11\n   12. 12\n   13. 13\n\nОтвет:\n   1. -\n"_s,
         u"# Кубок\n## СЕМЬ\n10|в1|о1\n20|в2|о2\n30|в3|о3\n40|в4|о4\n50|в5|о5\n60|в6|о6\n70|в7|о7\n"
         "## ТРИНАДЦАТЬ\n10|1|-\n20|2|\n30|3|\n40|4|\n50|5|\n60|6|\n70|7|\n80|8|\n90|9|\n100|10|\n110|11|\n120|12|\n"
         "130|13|\n"
         "note t.txt:7: the theme \"СЕМЬ\" has 7 questions, valued up to 70\n"
         "note t.txt:26: the theme \"ТРИНАДЦАТЬ\" has 13 questions, valued up to 130\n"
         "note t.txt:42: the theme \"ТРИНАДЦАТЬ\" has 13 questions and 1 answer: matched in order"_s},
        {"themes without a name",
         BoardHeader + u"Вопрос 3:\n   1. Без имени?\n\nОтвет:\n   1. Да.\n\nВопрос 4:\n   1. Имя в поле?\n\n"
                       "Ответ:\n   1. Да.\n\nТема:\nИМЯ ИЗ ПОЛЯ\n"_s,
         u"# Кубок\n## Тема 3\n10|Без имени?|Да.\n## ИМЯ ИЗ ПОЛЯ\n10|Имя в поле?|Да."_s},
        {"a picture inside an item, and one alone",
         BoardHeader + u"Вопрос 1:\nСНИМКИ\n   1. (pic: 20130755.jpg)\n   Кто на снимке?\n   2. (pic: 20130756.jpg)\n\n"
                       "Ответ:\n   1. Гагарин.\n   2. Титов.\n"_s,
         // The first needs the picture the file does not carry: off the board as well (it used to be on).
         u"# Кубок\n## СНИМКИ\n10|(pic: 20130755.jpg)/Кто на снимке?|Гагарин. (off)\n20|(pic: 20130756.jpg)|Титов. (off)"_s},
        {"items glued onto the previous one's line",
         BoardHeader + u"Вопрос 1:\nКЛЕЙ\n   1. Первый.\n   2. Второй. 3. Третий.\n   4. Четвёртый.\n   5. Пятый.\n\n"
                       "Ответ: 1. А. 2. Б. 3. В. 4. Г. 5. Д.\n"_s,
         u"# Кубок\n## КЛЕЙ\n10|Первый.|А.\n20|Второй.|Б.\n30|Третий.|В.\n40|Четвёртый.|Г.\n50|Пятый.|Д."_s},
        {"four questions and five answers",
         BoardHeader + u"Вопрос 1:\nЧЕТЫРЕ\n   1. в1\n   2. в2\n   3. в3\n   4. в4\n\n"
                       "Ответ:\n   1. о1\n   2. о2\n   3. о3\n   4. о4\n   5. о5\n"_s,
         u"# Кубок\n## ЧЕТЫРЕ\n10|в1|о1\n20|в2|о2\n30|в3|о3\n40|в4|о4\n"
         "note t.txt:14: the theme \"ЧЕТЫРЕ\" has 4 questions and 5 answers: matched in order"_s},
        // An ordinary question inside a board-game file, a block without "Ответ:", and the
        // theme after them: each imported as far as it goes.
        {"a block without numbered items and one without answers",
         BoardHeader + u"Вопрос 1:\nПросто вопрос\nбез пунктов?\n\nОтвет:\nПросто ответ.\n\nЗачет:\nОтвет\n\n"
                       "Вопрос 2:\nБЕЗ ОТВЕТОВ\n   1. Кто?\n   2. Где?\n\nВопрос 3:\nПОСЛЕ\n   1. Что?\n\n"
                       "Ответ:\n   1. То.\n"_s,
         u"# Кубок\n## Вопрос 1\n10|Просто вопрос без пунктов?|Просто ответ. + Зачёт: Ответ\n"
         "## БЕЗ ОТВЕТОВ\n10|Кто?|\n20|Где?|\n## ПОСЛЕ\n10|Что?|То.\n"
         "note t.txt:7: a question without numbered items: imported as the category \"Вопрос 1\" of one question\n"
         "note t.txt:17: the theme \"БЕЗ ОТВЕТОВ\" has no answers"_s},
        {"items numbered 10 to 50",
         BoardHeader + u"Вопрос 1:\nДЕСЯТКИ\n   10. в1\n   20. в2\n   30. в3\n   40. в4\n   50. в5\n\n"
                       "Ответ:\n   10. о1\n   20. о2\n   30. о3\n   40. о4\n   50. о5\n"_s,
         u"# Кубок\n## ДЕСЯТКИ\n10|в1|о1\n20|в2|о2\n30|в3|о3\n40|в4|о4\n50|в5|о5"_s},
        // Numbered per item, either for every item (matched in order) or for some (by number);
        // not numbered, for the whole theme.
        {"accepted answers and comments per item",
         BoardHeader + u"Вопрос 1:\nТРИ\n   1. в1\n   2. в2\n   3. в3\n\nОтвет:\n   1. о1\n   2. о2\n   3. о3\n\n"
                       "Зачёт:\n   3. з3\n\nКомментарии:\n   1. к1\n   2. к2\n   3. к3\n\nИсточник:\n   1. и1\n\n"
                       "Вопрос 2:\nДВА\n   1. в1\n   2. в2\n\nОтвет:\n   1. о1\n   2. о2\n\nЗачет:\n   2. з2\n\n"
                       "Комментарий:\nОбщий.\n"_s,
         u"# Кубок\n## ТРИ\n10|в1|о1 + Комментарий: к1\n20|в2|о2 + Комментарий: к2\n"
         "30|в3|о3 + Зачёт: з3 + Комментарий: к3\n## ДВА\n10|в1|о1 + Комментарий: Общий.\n"
         "20|в2|о2 + Зачёт: з2 + Комментарий: Общий."_s},
        {"a field written twice in one question",
         BoardHeader + u"Вопрос 1:\nДВАЖДЫ\n   1. в1\n   2. в2\n   3. в3\n\nОтвет:\n   1. о1\n   2. о2\n\n"
                       "Комментарий:\n   1. к1\n\nОтвет:\n   3. о3\n"_s,
         u"# Кубок\n## ДВАЖДЫ\n10|в1|о1 + Комментарий: к1\n20|в2|о2\n30|в3|о3"_s},
        {"the last question without a final line end",
         BoardHeader + u"Вопрос 1:\nКОНЕЦ\n   1. Первый.\n   2. Последний.\n\nОтвет:\n   1. А.\n   2. Б.   "_s,
         u"# Кубок\n## КОНЕЦ\n10|Первый.|А.\n20|Последний.|Б."_s},
    };
    // Each case is tried with every copy, so a variant that only one encoding or line ending
    // breaks fails in a row that names both.
    for (const Case &c : cases)
        for (const Copy copy : everyCopy())
            QTest::addRow("%s, %s", c.name, qPrintable(copyName(copy))) << copy << c.text << c.expected;
}

void ArchiveReaderTest::readsEveryVariant()
{
    QFETCH(Copy, copy);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // A character that the copy's encoding lacks gives empty bytes, as the message below says.
    // Without that check the case would fail later with a misleading difference.
    const QByteArray bytes = copyOf(text, copy);
    QVERIFY2(!bytes.isEmpty(), "the text holds a character the copy's encoding lacks");
    // The format is told from the head of a source alone, so the test passes no more than HeadSize
    // bytes. These texts can be shorter than that, and first() must not be asked for more than
    // there is.
    QVERIFY(Content::ArchiveReader::looksLikeArchive(bytes.first(std::min<qsizetype>(bytes.size(), Content::HeadSize))));
    // The name matters to the result: it opens the notes, as "t.txt:7", and without its suffix it
    // names the theme of a file that has no title.
    const QString actual = dump(Content::ArchiveReader::readBuffer(bytes, u"t.txt"_s));
    // Both dumps are printed whole on a failure, which makes a missing line or a misplaced break
    // easy to find.
    QVERIFY2(actual == expected, qPrintable(u"read:\n%1\nexpected:\n%2"_s.arg(actual, expected)));
}

// Goes one step further than readsEveryVariant: the package is written to a base and the stored
// rows are compared, so the writer's changes to names and answers are covered as well.
void ArchiveReaderTest::sameBaseFromEveryCopy()
{
    // Variants together in one file of three tours, written into a base from each copy.
    const QString text = BoardHeader
        + u"Тур:\nПервый\n\nВопрос 1:\nКОШКИ &amp; СОБАКИ\n   1. Кто\nмяукает?\n   2. Кто лает?\n   Громко.\n\n"
          "Ответ:\n   1. Кошка.\n   2. Собака.\n\nЗачет:\n   2. Пёс.\n\nКомментарий:\nОбщий комментарий.\n\n"
          "Вопрос 2:\n   10. Без имени.\n   20. (pic: 1.jpg)\n\nОтвет:\n   10. Да.\n   20. Снимок.\n\n"
          "Тур:\nВторой\n\nВопрос 1:\nОдин вопрос?\n\nОтвет:\nОдин ответ.\n\n"
          "Тур:\nТретий\n\nВид:\nЧ\n\nВопрос 1:\nЧужой?\n\nОтвет:\nДа.\n"_s;
    // Filled from the first copy, whose rows are checked against written values; the other copies
    // are then compared with it.
    QList<QStringList> reference;
    for (const Copy copy : everyCopy()) {
        const QByteArray bytes = copyOf(text, copy);
        QVERIFY(!bytes.isEmpty());
        // A new base for each copy, so keys start again from the same point and can be compared
        // like other fields.
        TestDatabase db;
        {
            // The inner block ends the writer and its connection before rowsOf opens the same
            // file.
            Connection connection(db.path());
            connection.open();
            Content::BaseWriter writer(connection.handle());
            writer.write({Content::ArchiveReader::readBuffer(bytes, u"t.txt"_s)}, {});
        }
        const QList<QStringList> rows = rowsOf(db.path());
        if (reference.isEmpty()) {
            reference = rows;
            // Two themes, as the third tour is of type "Ч" and stays out. Three categories: the
            // named one, the one without a name and the lone question of the second tour. Five
            // questions: 2 + 2 + 1.
            QCOMPARE(rows.size(), 2 + 3 + 5);
            QCOMPARE(rows[0], (QStringList{u"theme"_s, u"1"_s, u"Кубок: Первый"_s}));
            // Rows 0 and 1 are the themes, so the categories start at 2. The reader gives this
            // name with a single "&", as the dumps above show; the doubling happens on the way
            // into the base.
            QCOMPARE(rows[2], (QStringList{u"category"_s, u"1"_s, u"КОШКИ && СОБАКИ"_s, u"1"_s}));
            // Rows 5 to 9 are the questions, so this is the second. The indented "Громко." stays
            // on its own line. The accepted answer is numbered 2 and goes to this question alone,
            // while the comment has no number and goes to the whole theme; both are added to the
            // answer as further lines. The empty field is the picture.
            QCOMPARE(rows[6], (QStringList{u"question"_s, u"2"_s, u"Кто лает?\nГромко."_s, u"1"_s, QString(), u"20"_s,
                                           u"Собака.\nЗачёт: Пёс.\nКомментарий: Общий комментарий."_s, u"1"_s}));
            // Row 8 is the fourth question, and its last column is q_en: with nothing but a
            // reference to a picture, it is kept off the board.
            QCOMPARE(rows[8].last(), u"0"_s); // the picture alone
            continue;
        }
        // Checked first, so that the loops below can index both lists by the same row. The same
        // query gives the same number of fields in both.
        QCOMPARE(rows.size(), reference.size());
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype f = 0; f < rows[r].size(); ++f)
                QVERIFY2(rows[r][f] == reference[r][f],
                         qPrintable(u"%1: row %2 field %3: \"%4\", not \"%5\""_s.arg(copyName(copy)).arg(r).arg(f)
                                        .arg(rows[r][f], reference[r][f])));
    }
}

void ArchiveReaderTest::tourPicked_data()
{
    // Counted from 1 in file order, with tours of another game counted too: the theme of the third
    // tour is asked for as 3, though it is only the second of the board game.
    QTest::addColumn<int>("tour");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    QTest::newRow("tour 1") << 1 << u"# Кубок: Первый\n## А\n10|а|а."_s << QString();
    QTest::newRow("tour 3") << 3 << u"# Кубок: Третий\n## В\n10|в|в."_s << QString();
    // A tour picked by number has to be playable. In a file read whole such a tour is just left
    // out with a note, as readsEveryVariant shows.
    QTest::newRow("tour 2, of another game") << 2 << QString()
                                             << u"t.txt: tour 2 \"Второй\" holds no theme of the board game"_s;
    QTest::newRow("no tour 4") << 4 << QString() << u"t.txt: there is no tour 4: the file has 3"_s;
}

void ArchiveReaderTest::tourPicked()
{
    QFETCH(int, tour);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    // The middle tour overrides the file's type with its own "Вид: Ч"; the third has none and
    // falls back to the file's "Я".
    const QString text = BoardHeader
        + u"Тур:\nПервый\n\nВопрос 1:\nА\n   1. а\n\nОтвет:\n   1. а.\n\nТур:\nВторой\n\nВид:\nЧ\n\nВопрос 1:\nб?\n\n"
          "Ответ:\nб.\n\nТур:\nТретий\n\nВопрос 1:\nВ\n   1. в\n\nОтвет:\n   1. в.\n"_s;
    Package package;
    bool noTheme = false;
    // The package is filled through the capture and stays empty when the reader throws, so it is
    // compared only in the rows that expect no error.
    QCOMPARE(errorOf([&] { package = Content::ArchiveReader::readBuffer(text.toUtf8(), u"t.txt"_s, tour); }, &noTheme),
             error);
    // Both errors here are of the NoTheme kind, a tour number past the end included.
    QCOMPARE(noTheme, !error.isEmpty());
    // The expected texts hold no note on the second tour: when one tour is picked, nothing is said
    // of the others.
    if (error.isEmpty())
        QCOMPARE(dump(package), expected);
}

void ArchiveReaderTest::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Tells a sound file with nothing for the board from one that cannot be a question file. The
    // enormous line is the one row with false.
    QTest::addColumn<bool>("noTheme");
    QTest::newRow("another game's file")
        << u"Чемпионат:\nОбычный\n\nВид:\nЧ\n\nВопрос 1:\nЧто?\n\nОтвет:\nТо.\n\nВопрос 2:\nГде?\n\nОтвет:\nТам.\n"_s.toUtf8()
        << u"t.txt: holds no theme of the board game: its questions are of another game (no Вид: Я)"_s << true;
    // Numbered items are not enough: without a type field the file is taken for another game's.
    QTest::newRow("a file without a type") << u"Чемпионат:\nБез вида\n\nВопрос 1:\nА\n   1. а?\n\nОтвет:\n   1. а.\n"_s.toUtf8()
        << u"t.txt: holds no theme of the board game: its questions are of another game (no Вид: Я)"_s << true;
    // Read through, as a line starts like a type field and holds an "Я".
    QTest::newRow("a line that starts like a type field")
        << u"Чемпионат:\nОбычный\n\nВид:\nЧ\n\nВопрос 1:\nА\n\nВидимо, Я\n   1. а?\n\nОтвет:\n   1. а.\n"_s.toUtf8()
        << u"t.txt: holds no theme of the board game: its questions are of another game (no Вид: Я)"_s << true;
    QTest::newRow("no questions") << u"Чемпионат:\nПусто\n\nВид:\nЯ\n"_s.toUtf8()
                                  << u"t.txt: holds no questions"_s << true;
    // Refused because no question of the file has numbered items. Where at least one does, a plain
    // question is imported as a category of its own, as a case in readsEveryVariant shows.
    QTest::newRow("board game without numbered items") << (BoardHeader + u"Вопрос 1:\nЧто?\n\nОтвет:\nТо.\n"_s).toUtf8()
        << u"t.txt: holds no theme of the board game: none of its questions has numbered items"_s << true;
    QByteArray enormous = (BoardHeader + u"Вопрос 1:\nА\n   1. "_s).toUtf8();
    enormous += QByteArray(Content::ArchiveParser::MaxLineLength, 'x');
    QTest::newRow("one enormous line") << enormous
        << u"t.txt:9: a line of 65542 bytes, and the archive's lines hold some 72 characters: not a question file"_s << false;
}

void ArchiveReaderTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, noTheme);
    // Has to start at false, as errorOf only ever sets it.
    bool refusedForNoTheme = false;
    // The package is thrown away, since these rows expect the reader to throw; a file that was
    // read would give an empty message and fail the comparison.
    QCOMPARE(errorOf([&] { Content::ArchiveReader::readBuffer(bytes, u"t.txt"_s); }, &refusedForNoTheme), message);
    QCOMPARE(refusedForNoTheme, noTheme);
}

void ArchiveReaderTest::toldByContent_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("kind");
    const QString archive = u"archive"_s;
    // Also the answer for whatever is not recognised, so the empty head at the end of the table is
    // told to be CSV.
    const QString csv = u"csv"_s;
    const QString title = u"Чемпионат:\nКубок\n"_s;
    QTest::newRow("KOI8-R") << copyOf(title, Copy::Koi8R) << archive;
    QTest::newRow("Windows-1251") << copyOf(title, Copy::Windows1251) << archive;
    QTest::newRow("UTF-8") << copyOf(title, Copy::Utf8) << archive;
    // The byte-order mark is put in front by hand, to have it together with CRLF line ends.
    QTest::newRow("UTF-8 with BOM, CRLF") << "\xEF\xBB\xBF" + copyOf(title, Copy::Utf8Crlf) << archive;
    QTest::newRow("title after the colon") << copyOf(u"Пакет: Кубок\n"_s, Copy::Koi8R) << archive;
    // Lines that are empty or hold only blanks are passed over, with either line end, before the
    // first keyword is looked for.
    QTest::newRow("blank lines first") << copyOf(u"\n  \r\nВопрос 1:\nА\n"_s, Copy::Windows1251) << archive;
    QTest::newRow("one line, no line end") << copyOf(u"Чемпионат: Кубок"_s, Copy::Utf8) << archive;
    QTest::newRow("CSV in Russian") << copyOf(u"тема;категория;стоимость;вопрос;ответ\n"_s, Copy::Windows1251) << csv;
    // The colon decides: the word is the same as the archive's keyword, but a comma follows it.
    // The next two rows add a keyword word without a colon and one with a colon but indented,
    // which does not count either.
    QTest::newRow("CSV whose first column is Вопрос") << copyOf(u"Вопрос,Ответ\n"_s, Copy::Utf8) << csv;
    QTest::newRow("text that starts with a keyword word") << copyOf(u"Вопрос о главном\n"_s, Copy::Utf8) << csv;
    QTest::newRow("a keyword indented") << copyOf(u"   Чемпионат:\n"_s, Copy::Utf8) << csv;
    QTest::newRow("empty") << QByteArray() << csv;
}

void ArchiveReaderTest::toldByContent()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, kind);
    // The format is picked from the bytes alone, with no file name given. Its id is plain ASCII,
    // so it can be compared as Latin-1 without a conversion.
    QCOMPARE(QLatin1StringView(Content::sourceFormatOf(head).id), kind);
}

void ArchiveReaderTest::namesAndAnswersCutToTheColumns_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tour");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("answer");
    // The number of names the writer had to shorten, kept as text. A comment that is left out does
    // not count, so the last row expects 0.
    QTest::addColumn<QString>("cut");
    const QString fifty = u"Чемпионат России по своей игре среди школьников 20"_s;
    // The rows below rely on this text filling a name of 50 characters exactly, so an edit that
    // changes its length fails here and not in a puzzling way later.
    QCOMPARE(fifty.size(), 50);
    QTest::newRow("fits") << u"Кубок"_s << u"Финал"_s << u"к"_s << u"Кубок: Финал"_s << u"о\nКомментарий: к"_s << u"0"_s;
    // The title gives way so that the tour stays readable: 29 characters of the title, the
    // ellipsis, ": " and the 18 characters of the tour make 50.
    QTest::newRow("title cut, tour kept") << fifty << u"1/8 финала. Бой 3."_s << u"к"_s
                                          << u"Чемпионат России по своей игр…: 1/8 финала. Бой 3."_s
                                          << u"о\nКомментарий: к"_s << u"1"_s;
    // The tour has 50 + 4 = 54 characters, so there is no room for any title: it is dropped, and
    // the tour is cut to its first 50, here without an ellipsis.
    QTest::newRow("tour alone too long") << u"Кубок"_s << fifty + u" год"_s << u"к"_s << fifty << u"о\nКомментарий: к"_s
                                         << u"1"_s;
    // The comment does not fit the answer's 255 whole: it is left out, not cut.
    QTest::newRow("comment too long") << u"Кубок"_s << u"Финал"_s << QString(250, u'к') << u"Кубок: Финал"_s
                                      << u"о"_s << u"0"_s;
}

void ArchiveReaderTest::namesAndAnswersCutToTheColumns()
{
    QFETCH(QString, title);
    QFETCH(QString, tour);
    QFETCH(QString, comment);
    QFETCH(QString, theme);
    QFETCH(QString, answer);
    QFETCH(QString, cut);
    // The three values go in by one arg() call, so a percent sign in one of them would not be
    // taken for a mark of the next. The file has one theme and one question, which lets the
    // queries below do without a WHERE.
    const QString text = u"Чемпионат:\n%1\n\nВид:\nЯ\n\nТур:\n%2\n\nВопрос 1:\nА\n   1. в\n\nОтвет:\n   1. о\n\n"
                         "Комментарий:\n   1. %3\n"_s.arg(title, tour, comment);
    TestDatabase db;
    // Declared outside the block, as it is read after the writer and its connection are gone.
    Content::BaseWriter::Result result;
    {
        Connection connection(db.path());
        connection.open();
        Content::BaseWriter writer(connection.handle());
        result = writer.write({Content::ArchiveReader::readBuffer(text.toUtf8(), u"t.txt"_s)}, {});
    }
    QCOMPARE(db.scalar(u"SELECT th_name FROM Themes"_s), theme);
    QCOMPARE(db.scalar(u"SELECT q_answer FROM Questions"_s), answer);
    QCOMPARE(QString::number(result.namesCut), cut);
}

void ArchiveReaderTest::koi8rAsTheCLibraryReadsIt()
{
    // Every byte from 0x80 up, against the C library's own table.
    QByteArray bytes;
    // The counter is an int: a signed char cannot hold 0x80 to 0xFF, and an unsigned one would
    // wrap from 0xFF to 0 and never end the loop.
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += char(b);
    // iconv_open takes the target encoding first and the source second. It reports failure by the
    // value -1, not by a null pointer.
    iconv_t cd = iconv_open("UTF-8", "KOI8-R");
    QVERIFY(cd != iconv_t(-1));
    // A character takes at most 4 bytes in UTF-8, so the 128 input bytes can never need more than
    // these 512.
    QByteArray out(bytes.size() * 4, '\0');
    // iconv moves both pointers and counts down both sizes as it goes, so it gets variables of its
    // own and the arrays keep their starts.
    char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    QVERIFY(iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1));
    iconv_close(cd);
    // What is left of the output size is the unused tail; it is cut off, or its zero bytes would
    // be compared as characters.
    out.truncate(out.size() - qsizetype(outLeft));
    // The 128 characters are compared as one string, so a single wrong entry in the decoder's
    // table fails the test.
    QCOMPARE(Content::decodeText(bytes, Content::TextEncoding::Koi8R), QString::fromUtf8(out));
}

void ArchiveReaderTest::htmlEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("none") << u"Кошки & собаки"_s << u"Кошки & собаки"_s;
    // The last piece shows that decoding is done once: "&amp;lt;" becomes "&lt;" and is not read
    // again as "<".
    QTest::newRow("named") << u"&nbsp;&eacute;&Eacute;&laquo;&raquo;&mdash;&hellip;&thetasym;&amp;lt;"_s
                           << u"\u00A0éÉ«»—…ϑ&lt;"_s;
    // 1111 is 0x457, so the first three are the same letter, and the "x" may be of either case.
    QTest::newRow("decimal and hexadecimal") << u"&#1111;&#x457;&#X457;&#65;"_s << u"їїїA"_s;
    // 128512 is 0x1F600, above U+FFFF, so in a QString the character takes a pair of surrogates.
    QTest::newRow("past the first plane") << u"&#128512;&#x1F600;"_s << u"😀😀"_s;
    // Numbers 128 to 159 are read as Windows-1252 bytes, as web browsers do: 150 is the en dash
    // and not a control character. That encoding has nothing at 129, which stays U+0081.
    QTest::newRow("Windows-1252 numbers") << u"&#150;&#151;&#133;&#129;"_s << u"–—…\u0081"_s;
    // What does not name a character stays as it stands: an unknown name, a missing semicolon or
    // digits, zero, a lone surrogate, and 1114112, which is 0x110000, one past the last code
    // point.
    QTest::newRow("kept as written") << u"&foo; &amp &#; &#0; &#xD800; &#1114112; &;"_s
                                     << u"&foo; &amp &#; &#0; &#xD800; &#1114112; &;"_s;
    // Case can tell two characters apart, as "&eacute;" and "&Eacute;" above, so a name in the
    // wrong case is not guessed at but left alone.
    QTest::newRow("names are case-sensitive") << u"&NBSP;&Nbsp;"_s << u"&NBSP;&Nbsp;"_s;
}

void ArchiveReaderTest::htmlEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(Content::decodeHtmlEntities(text), decoded);
}

// No window is opened here, so a core application will do and the tests run without a display.
QTEST_GUILESS_MAIN(ArchiveReaderTest)
#include "tst_archivereader.moc"
