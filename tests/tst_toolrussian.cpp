// The content tool speaks Russian under a Russian locale: every message, refusal and help text
// of a table of commands, and English under the C locale and an English one.

#include "ContentFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ContentFiles;

namespace {

// Words that stay as they are in both languages: the program, its commands and options, names
// of formats, encodings and of the base's tables, columns and field types.
const QStringList keptWords{
    QStringLiteral("zorvenga-base"), QStringLiteral("new"), QStringLiteral("import"), QStringLiteral("export"),
    QStringLiteral("sheet"), QStringLiteral("check"), QStringLiteral("themes"), QStringLiteral("play"),
    QStringLiteral("rename"), QStringLiteral("remove"), QStringLiteral("help"), QStringLiteral("CSV"),
    QStringLiteral("PDF"), QStringLiteral("UTF"), QStringLiteral("KOI"), QStringLiteral("Windows"),
    QStringLiteral("Access"), QStringLiteral("Jet"), QStringLiteral("SQLite"), QStringLiteral("ZIP"),
    QStringLiteral("XML"), QStringLiteral("xml"), QStringLiteral("content"), QStringLiteral("siq"),
    QStringLiteral("csv"), QStringLiteral("pdf"), QStringLiteral("mdb"), QStringLiteral("base"),
    QStringLiteral("Themes"), QStringLiteral("Categories"), QStringLiteral("Questions"),
    QStringLiteral("Integer"), QStringLiteral("String"), QStringLiteral("WideString"),
    QStringLiteral("AutoInc"), QStringLiteral("Memo"), QStringLiteral("Blob"), QStringLiteral("ok"),
    QStringLiteral("theme"), QStringLiteral("category"), QStringLiteral("value"),
    QStringLiteral("question"), QStringLiteral("answer"), QStringLiteral("enabled"), QStringLiteral("key"),
    QStringLiteral("xlsx"), QStringLiteral("ods"), QStringLiteral("xls"), QStringLiteral("txt"),
    QStringLiteral("Images"), QStringLiteral("info"), QStringLiteral("extension"), QStringLiteral("zorvenga"),
    QStringLiteral("ИСТИНА"), QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("LibreOffice"),
    QStringLiteral("Excel"), QStringLiteral("OpenDocument"), QStringLiteral("LANG"), QStringLiteral("XDG_DATA_HOME")};

// The first Latin word of three letters or more that is none of the kept ones, outside the
// folder's paths, file names, options (--as-theme) and what the files themselves hold (in
// quotes);
// empty when there is none.
QString firstEnglishWord(QString text, const QString &folder)
{
    // The run's folder is taken out wherever it occurs, since a temporary path can hold Latin
    // letters that would pass for an untranslated word.
    text.replace(folder, QString());
    // Takes the whole name, so "out.xlsx" leaves nothing behind. At least one character must stand
    // before the dot: the "(.ods)" of a message stays, which is why the bare extensions are among
    // the kept words too. An extension used by a new row has to be added here, as doc is for
    // "out.doc".
    text.remove(QRegularExpression(QStringLiteral("[\\w.-]+\\.(csv|siq|mdb|pdf|doc|xlsx|ods|xls|txt)\\b")));
    // Without this, "--again" or "--create" would be reported, because "again" and "create" are
    // not kept words.
    text.remove(QRegularExpression(QStringLiteral("--[a-z-]+")));
    // Quoted text is the user's own data, such as a sheet's or theme's name, and may be in any
    // language. The negated classes match line breaks as well, so a lone quote mark swallows text
    // up to the next one, even some lines on.
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»|\"[^\"]*\"")));
    // The underscore belongs to the word so that th_id is found whole and can be let through
    // below; split at it, the parts would be judged one by one. Words of two letters, such as "in"
    // or "no", go unnoticed.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z_]{2,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        // The second look-up lets a capitalised form of a kept lower-case word pass: "Theme" goes
        // through by "theme". It does not work the other way round: "Integer" is kept, "integer"
        // is reported.
        const QString found = it.next().captured();
        // Column names (th_id, q_answer) are the base's own.
        if (!found.contains(u'_') && !keptWords.contains(found) && !keptWords.contains(found.toLower()))
            return found;
    }
    return {};
}

// One Cyrillic letter is enough, so a half-translated text passes here. That is why the Russian
// test also calls firstEnglishWord, while the English test needs just the negation.
bool hasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return cyrillic.match(text).hasMatch();
}

} // namespace

// The sources are built once in m_dir by initTestCase, which Qt Test runs before the other slots.
// The tests copy what they need into a folder of their own and run the tool there, so no run sees
// what another one changed.
class TestToolRussian : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMessageInRussian_data();
    void everyMessageInRussian();
    void numbersInTheirForms_data();
    void numbersInTheirForms();
    void englishOtherwise();

private:
    // Lives as long as the test object and is removed with it. After initTestCase its files are
    // read as masters and not written again.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// If a check fails in here, Qt Test runs none of the other slots, so the tests can rely on these
// files being there.
void TestToolRussian::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(runBaseTool({QStringLiteral("new"), path(QStringLiteral("base.mdb"))}, m_dir.path()).exitCode, 0);
    // Two valid questions; englishOtherwise looks for "2 questions" in the report on this very
    // file, so a row added here changes that test.
    QVERIFY(writeBytes(path(QStringLiteral("good.csv")),
                       "theme,category,value,question,answer\n"
                       "Весна,Реки,100,Самая длинная река?,Нил\n"
                       "Весна,Реки,200,Самая полноводная?,Амазонка\n"));
    // The header is right and the value is a word, so the value is the one thing left to refuse.
    QVERIFY(writeBytes(path(QStringLiteral("bad.csv")),
                       "theme,category,value,question,answer\nВесна,Реки,сто,Вопрос?,Ответ\n"));
    // The first line is already a question, so no column gets a name.
    QVERIFY(writeBytes(path(QStringLiteral("noheader.csv")), "Весна;Реки;100;Вопрос?;Ответ\n"));
    // The name ends like a base's, so the refusal has to come from the contents.
    QVERIFY(writeBytes(path(QStringLiteral("notabase.mdb")), "this is no database at all, just text\n"));
    const QByteArray package = zipOf({{QStringLiteral("content.xml"),
                                       packageXml(textQuestion(QStringLiteral("100"), QStringLiteral("Вопрос?"),
                                                               QStringLiteral("Ответ")))}});
    QVERIFY(writeBytes(path(QStringLiteral("one.siq")), package));

    // Seven values of one theme (the seventh goes on in a category of its own), a question of
    // a picture alone (kept off the board) and one of text with a picture.
    QString seven;
    // The prices run from 100 to 700, one more question than the part of the category that stays
    // together, so the import has to continue it in a second one.
    for (int value = 1; value <= 7; ++value)
        seven += textQuestion(QString::number(value * 100), QStringLiteral("Вопрос %1?").arg(value), QStringLiteral("Ответ"));
    // The first place is the price and the second goes before the image. Left empty, it makes a
    // question of a picture alone; with an item in it, the picture has text beside it.
    const QString picture = QStringLiteral("<question price=\"%1\"><params><param name=\"question\" type=\"content\">%2"
                                           "<item type=\"image\" isRef=\"True\">a.png</item></param></params>"
                                           "<right><answer>Ответ</answer></right></question>");
    // The three texts go in with one arg call, which fills the places in a single pass and does
    // not look for places inside what it has just inserted. The package holds 7 + 2 = 9 questions,
    // the number numbersInTheirForms_data expects.
    const QString themes = QStringLiteral("<theme name=\"Семь\"><questions>%1</questions></theme>"
                                          "<theme name=\"Картинки\"><questions>%2%3</questions></theme>")
                               .arg(seven, picture.arg(QStringLiteral("100"), QString()),
                                    picture.arg(QStringLiteral("200"), QStringLiteral("<item>Что это?</item>")));
    QVERIFY(writeBytes(path(QStringLiteral("board.siq")),
                       zipOf({{QStringLiteral("content.xml"), packageXml(themes, QStringLiteral("Доска"))},
                              {QStringLiteral("Images/a.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)}})));
    // Makes pictures.mdb inside m_dir, where the tests copy it from. It needs board.siq, so it
    // comes after that file is written.
    QCOMPARE(runBaseTool({QStringLiteral("import"), QStringLiteral("pictures.mdb"), QStringLiteral("board.siq"),
                          QStringLiteral("--create")},
                         m_dir.path())
                 .exitCode,
             0);
}

void TestToolRussian::everyMessageInRussian_data()
{
    // The type must be the one QFETCH names in the test, or the fetch fails at run time.
    QTest::addColumn<QStringList>("args");
    // Each run works on its own copy of the base, so the order of the rows does not matter.
    const auto row = [](const char *name, const QStringList &args) { QTest::newRow(name) << args; };
    row("usage", {});
    row("program help", {QStringLiteral("--help")});
    // Misspelt on purpose, so that no command matches.
    row("not a command", {QStringLiteral("improt")});
    for (const char *command : {"new", "import", "export", "sheet", "check", "themes", "play", "rename", "remove"})
        row(qPrintable(QStringLiteral("%1 --help").arg(QLatin1String(command))),
            {QLatin1String(command), QStringLiteral("--help")});
    row("unknown option", {QStringLiteral("import"), QStringLiteral("--bogus")});
    row("missing arguments", {QStringLiteral("import")});
    row("too many arguments", {QStringLiteral("check"), QStringLiteral("a.mdb"), QStringLiteral("b.mdb")});
    // An argument that is exactly BASE is replaced by the name of the run's own base before the
    // tool starts.
    row("not a whole number", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("good.csv"),
                               QStringLiteral("--as-theme"), QStringLiteral("x")});
    row("no such base", {QStringLiteral("check"), QStringLiteral("missing.mdb")});
    row("not a base", {QStringLiteral("themes"), QStringLiteral("notabase.mdb")});
    // base.mdb is already in the run's folder, so here the target exists; in the next row it does
    // not.
    row("new over a file", {QStringLiteral("new"), QStringLiteral("BASE")});
    row("new", {QStringLiteral("new"), QStringLiteral("fresh.mdb")});
    row("import csv", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("good.csv")});
    row("import package as theme 1", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("one.siq"),
                                      QStringLiteral("--as-theme"), QStringLiteral("1")});
    row("import bad value", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("bad.csv")});
    row("import without header", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("noheader.csv")});
    row("import no source", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("missing.csv")});
    row("import kept off the board and split", {QStringLiteral("import"), QStringLiteral("BASE"), QStringLiteral("board.siq")});
    row("export xlsx without its pictures", {QStringLiteral("export"), QStringLiteral("pictures.mdb"), QStringLiteral("out.xlsx")});
    row("export siq", {QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("out.siq")});
    row("export csv", {QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("out.csv"),
                       QStringLiteral("--theme"), QStringLiteral("1")});
    row("export unknown kind", {QStringLiteral("export"), QStringLiteral("BASE"), QStringLiteral("out.doc")});
    row("sheet", {QStringLiteral("sheet"), QStringLiteral("BASE"), QStringLiteral("sheet.pdf")});
    row("check", {QStringLiteral("check"), QStringLiteral("BASE")});
    row("themes", {QStringLiteral("themes"), QStringLiteral("BASE")});
    row("play", {QStringLiteral("play"), QStringLiteral("BASE"), QStringLiteral("2")});
    row("play no such theme", {QStringLiteral("play"), QStringLiteral("BASE"), QStringLiteral("99")});
    row("rename", {QStringLiteral("rename"), QStringLiteral("BASE"), QStringLiteral("1"), QStringLiteral("Зима")});
    row("remove", {QStringLiteral("remove"), QStringLiteral("BASE"), QStringLiteral("2")});
    row("remove no such theme", {QStringLiteral("remove"), QStringLiteral("BASE"), QStringLiteral("77")});
}

// Standard output and the error stream are judged together, so a row may succeed or be refused and
// the check is the same: there must be Russian in the text and no English word left over.
void TestToolRussian::everyMessageInRussian()
{
    QFETCH(QStringList, args);
    QTemporaryDir run;
    // QFile::copy does not overwrite and returns false instead, which is no hindrance in a folder
    // just made.
    QVERIFY(QFile::copy(path(QStringLiteral("base.mdb")), run.filePath(QStringLiteral("base.mdb"))));
    for (const QString &name : {QStringLiteral("good.csv"), QStringLiteral("bad.csv"), QStringLiteral("noheader.csv"),
                                QStringLiteral("notabase.mdb"), QStringLiteral("one.siq"), QStringLiteral("board.siq"),
                                QStringLiteral("pictures.mdb")})
        QVERIFY(QFile::copy(path(name), run.filePath(name)));
    // The anchors matter, as replaceInStrings also replaces inside longer strings. QFETCH made a
    // local copy, so the row itself keeps its placeholder.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^BASE$")), QStringLiteral("base.mdb"));

    const ToolRun russian = runBaseTool(args, run.path(), {}, QStringLiteral("ru_RU.UTF-8"));
    const QString said = russian.out + russian.err;
    // Refusals are among the rows, so any code from zero up is accepted; the rows do not say which
    // one is due.
    QVERIFY2(russian.exitCode >= 0, qPrintable(said));
    // Silence is allowed just for success, and then the check for Cyrillic is skipped, as an empty
    // text has none.
    QVERIFY2(!said.isEmpty() || russian.exitCode == 0, "a failure that says nothing");
    if (!said.isEmpty())
        QVERIFY2(hasCyrillic(said), qPrintable(said));
    const QString english = firstEnglishWord(said, run.path());
    QVERIFY2(english.isEmpty(), qPrintable(QStringLiteral("\"%1\" left in English in:\n%2").arg(english, said)));
}

// Whole texts are compared, as the endings depend on the numbers: 1 takes "тему", 3 "категории", 9
// "вопросов" and 2 "картинки".
void TestToolRussian::numbersInTheirForms_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    // The export used the forms of "imported in N themes" and called every file a CSV file.
    QTest::newRow("export") << QStringList{QStringLiteral("export"), QStringLiteral("pictures.mdb"), QStringLiteral("out.ods")}
        << QStringLiteral("out.ods: записано: 1 тему, 3 категории и 9 вопросов; 2 картинки не записаны: "
                          "таблица OpenDocument (.ods) не хранит картинок\n");
    // Nine questions are the seven and the two of board.siq. Three categories are "Семь", its
    // continuation for the seventh question, and "Картинки". The one off the board is the picture
    // without text.
    QTest::newRow("import") << QStringList{QStringLiteral("import"), QStringLiteral("pictures.mdb"), QStringLiteral("board.siq"),
                                           QStringLiteral("--again")}
        << QStringLiteral("pictures.mdb: импортировано 9 вопросов в 1 теме и 3 категориях; 1 вне доски (ничего, что игра "
                          "может показать: только картинка, звук или видео)\n"
                          "pictures.mdb: чтобы каждый вопрос был на доске, то, что не помещается на одну доску, продолжено "
                          "в 1 дополнительной категории (с номером части в имени: «... (2)»)\n");
}

void TestToolRussian::numbersInTheirForms()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    QTemporaryDir run;
    for (const QString &name : {QStringLiteral("pictures.mdb"), QStringLiteral("board.siq")})
        QVERIFY(QFile::copy(path(name), run.filePath(name)));
    const ToolRun russian = runBaseTool(args, run.path(), {}, QStringLiteral("ru_RU.UTF-8"));
    // Compared before the output, so that a run that fails shows its own message. It also demands
    // that the notices about pictures and split categories go to standard output.
    QCOMPARE(russian.err, QString());
    QCOMPARE(russian.out, said);
}

void TestToolRussian::englishOtherwise()
{
    // Under C and under an English locale the tool speaks English, plural forms included.
    for (const QString &locale : {QStringLiteral("C"), QStringLiteral("C.UTF-8"), QStringLiteral("en_GB.UTF-8")}) {
        // A new folder for each locale, because the import changes the base.
        QTemporaryDir run;
        QVERIFY(QFile::copy(path(QStringLiteral("base.mdb")), run.filePath(QStringLiteral("base.mdb"))));
        QVERIFY(QFile::copy(path(QStringLiteral("good.csv")), run.filePath(QStringLiteral("good.csv"))));
        const ToolRun imported = runBaseTool({QStringLiteral("import"), QStringLiteral("base.mdb"),
                                              QStringLiteral("good.csv")},
                                             run.path(), {}, locale);
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(!hasCyrillic(imported.out + imported.err), qPrintable(imported.out + imported.err));
        // The number and the plural ending are checked together: good.csv has two questions, and
        // "2 question" would not do.
        QVERIFY2(imported.out.contains(QLatin1String("2 questions")), qPrintable(imported.out));
        const ToolRun help = runBaseTool({QStringLiteral("--help")}, run.path(), {}, locale);
        QVERIFY2(help.out.startsWith(QLatin1String("usage: zorvenga-base")), qPrintable(help.out));
    }
}

// Starts without a GUI, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestToolRussian)
#include "tst_toolrussian.moc"
