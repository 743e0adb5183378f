// The host's sheet: a PDF of the board of one theme, its pages counted, its Cyrillic text
// read back with pdftotext, long texts run on over pages, only what the board shows.

#include "EnglishTexts.h"
#include "TestDatabase.h"
#include "ContentFiles.h"
#include "content/base/BaseReader.h"
#include "content/sheet/SheetWriter.h"
#include "data/Connection.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// zorvenga-base run as a host runs it, from the temporary folder.
ContentFiles::ToolRun runTool(const QStringList &args)
{
    return ContentFiles::runBaseTool(args, QDir::tempPath());
}

// Theme 1: 8 categories of 7 questions (one disabled), one question two pages long.
QStringList longTheme()
{
    QStringList statements{QStringLiteral("INSERT INTO Themes (th_id, th_name) VALUES (1, 'Длинная тема'), (2, 'Короткая')")};
    QString veryLong = QStringLiteral("НАЧАЛО ");
    // Each word carries its own number, so a lost one can be noticed when the text is read back.
    for (int i = 0; i < 900; ++i)
        veryLong += QStringLiteral("слово%1 ").arg(i);
    veryLong += QStringLiteral("КОНЕЦ");
    for (int c = 1; c <= 8; ++c) {
        // Both %1 markers take the same number. The doubled ampersand is stored as it stands; the
        // sheet is expected to show a single one.
        statements += QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (%1, 'Категория %1 && Ко', 1)").arg(c);
        for (int q = 1; q <= 7; ++q) {
            const QString text = c == 2 && q == 3 ? veryLong : QStringLiteral("Вопрос %1.%2 о Волге?").arg(c).arg(q);
            // For c = 7 and q = 6 this gives the text 'Вопрос 7.6 о Волге?', cost 600 and answer
            // 'Ответ 7.6'. The text is put in first and unescaped, so it must contain no quote and
            // no percent marker that a later arg would fill.
            statements += QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) "
                                         "VALUES ('%1', %2, %3, 'Ответ %2.%4', %5)")
                              .arg(text)
                              .arg(c)
                              .arg(q * 100)
                              .arg(q)
                              .arg(c == 1 && q == 1 ? 0 : 1);
        }
    }
    statements += QStringLiteral("INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (50, 'Одна', 2)");
    // q_en is left out, so the column's default applies; fromTheCommandLine expects this question
    // on the sheet.
    statements += QStringLiteral("INSERT INTO Questions (q_text, category_id, q_cost, q_answer) VALUES ('Где?', 50, 10, 'Тут')");
    return statements;
}

int pdfPageObjects(const QByteArray &pdf)
{
    // The lookahead keeps the page tree's /Type /Pages nodes out of the count, leaving only single
    // pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    // Latin-1 maps every byte to one character, so the binary parts of the file cannot upset the
    // search.
    return int(QString::fromLatin1(pdf).count(page));
}

// The text of pages first..last (1-based), as pdftotext reads it.
QString pdfText(const QString &path, int first = 0, int last = 0)
{
    // With first left at 0 no range is passed and the whole document is read; last counts only
    // together with first. The final "-" sends the text to standard output.
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << path << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    // If the tool fails, the result is simply empty, so a check that some text is absent means
    // something only beside one that finds text in the same result.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class SheetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void longThemeRunsOverNumberedPages();
    void showsWhatTheBoardShows();
    void fromTheCommandLine();
};

void SheetTest::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so a missing tool is reported once.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) reads the sheets back");
}

void SheetTest::longThemeRunsOverNumberedPages()
{
    TestDatabase db(longTheme());
    const QString out = QDir(db.folder()).filePath(QStringLiteral("sheet.pdf"));
    // The board takes seven categories of six questions, 42 in all, one of them the long one. The
    // returned page count is then held against the PDF's own page objects and the printed footers.
    const int pages = Content::writeSheet(db.path(), out, 1);

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(pdfPageObjects(pdf), pages);
    // 41 short questions take about three pages, the long one two more.
    QVERIFY2(pages >= 4 && pages <= 8, qPrintable(QString::number(pages)));
    // The project's fonts, embedded.
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("LiberationSans") || pdf.contains("DejaVuSans"));

    const QString text = pdfText(out);
    QVERIFY(text.contains(QStringLiteral("Длинная тема")));
    QVERIFY(text.contains(QStringLiteral("Вопрос 7.6 о Волге?")));
    // The first "Ответ:" is the sheet's label, the second belongs to the stored answer.
    QVERIFY(text.contains(QStringLiteral("Ответ: Ответ 7.6")));
    // Each page is extracted alone, so its footer must carry its own number as well as the common
    // total.
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(pdfText(out, page, page).contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages)),
                 qPrintable(QString::number(page)));

    // The long question starts on one page and ends pages later, every word kept.
    int startPage = 0;
    int endPage = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString pageText = pdfText(out, page, page);
        // startPage keeps the first page with the opening word, while endPage takes the last one
        // with the closing word.
        if (!startPage && pageText.contains(QStringLiteral("НАЧАЛО")))
            startPage = page;
        if (pageText.contains(QStringLiteral("КОНЕЦ")))
            endPage = page;
    }
    QVERIFY(startPage > 0);
    QVERIFY2(endPage >= startPage + 1, qPrintable(QStringLiteral("%1..%2").arg(startPage).arg(endPage)));
    QString words = text;
    // Line and page breaks become single spaces, so a wrapped word still has a space on each side.
    // Those spaces also keep слово1 from matching inside слово10.
    words.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (int i : {0, 1, 450, 899})
        QVERIFY2(words.contains(QStringLiteral(" слово%1 ").arg(i)), qPrintable(QString::number(i)));
}

void SheetTest::showsWhatTheBoardShows()
{
    TestDatabase db(longTheme());
    Connection connection(db.path());
    // Reading, cutting down to the board and writing are called one by one here, with the PDF
    // going to a buffer in memory instead of straight to a file.
    const Content::Theme theme = Content::BaseReader(&connection).read(1).themes.at(0);
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    Content::SheetWriter::write(Content::boardPart(theme), buffer);
    const QString out = QDir(db.folder()).filePath(QStringLiteral("board.pdf"));
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(buffer.data());
    // Closing flushes the bytes to disk before pdftotext, a separate process, opens the file.
    file.close();

    const QString text = pdfText(out);
    QVERIFY(text.contains(QStringLiteral("1. Категория 1 & Ко")));
    QVERIFY(text.contains(QStringLiteral("7. Категория 7 & Ко")));
    QVERIFY(!text.contains(QStringLiteral("Категория 8"))); // the eighth row is not on the board
    QVERIFY(!text.contains(QStringLiteral("Вопрос 1.1 "))); // disabled
    // The disabled question takes no place: row 1 shows 1.2 to 1.7, while row 3, with all seven
    // enabled, stops at 3.6.
    QVERIFY(text.contains(QStringLiteral("Вопрос 1.7 ")));  // the sixth enabled of row 1
    QVERIFY(text.contains(QStringLiteral("Вопрос 3.6 ")));
    QVERIFY(!text.contains(QStringLiteral("Вопрос 3.7 "))); // the seventh value of row 3
    QVERIFY(!text.contains(QStringLiteral("Где?")));        // another theme
}

void SheetTest::fromTheCommandLine()
{
    TestDatabase db(longTheme());
    const QString out = QDir(db.folder()).filePath(QStringLiteral("two.pdf"));
    // Here the theme number is a separate argument; the failing run below uses the --theme=3 form,
    // so both spellings are covered.
    const ContentFiles::ToolRun run = runTool({QStringLiteral("sheet"), db.path(), out, QStringLiteral("--theme"), QStringLiteral("2")});
    QCOMPARE(run.exitCode, 0);
    // What was written is said (it used to print nothing).
    QCOMPARE(run.out + run.err, QStringLiteral("%1: wrote the sheet of theme 2 on 1 page\n").arg(out));
    const QString text = pdfText(out);
    QVERIFY(text.contains(QStringLiteral("Короткая")));
    QVERIFY(text.contains(QStringLiteral("Ответ: Тут")));
    QVERIFY(text.contains(QStringLiteral("Страница 1 из 1")));

    // Only themes 1 and 2 exist. The output path is the one already written, so the last check can
    // tell whether a failed run touched that file.
    const ContentFiles::ToolRun none = runTool({QStringLiteral("sheet"), db.path(), out, QStringLiteral("--theme=3")});
    QCOMPARE(none.exitCode, 1);
    QCOMPARE(none.err, QStringLiteral("zorvenga-base: %1: no theme 3\n").arg(db.path()));
    QVERIFY(pdfText(out).contains(QStringLiteral("Короткая"))); // the earlier sheet stays
}

// Sheets are also written inside this process, and Qt's fonts need a GUI application object, which
// the guiless main does not create.
QTEST_MAIN(SheetTest)
#include "tst_sheet.moc"
