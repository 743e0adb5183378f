// Export, then import into a fresh base: the same themes, categories, values, texts, answers
// and pictures come back, for packages and CSV files, from bases made here and from the real
// quiz packages imported first. The real packages, once imported, are also checked and
// printed as sheets.

#include "TestSupport.h"
#include "ContentFiles.h"
#include "content/BaseReader.h"
#include "data/Connection.h"
#include "data/Sqlite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTest>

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
QStringList contentOf(const QString &path, bool withPictures, bool lineEndsAlike = false)
{
    Connection connection(path);
    const Content::Package package = Content::BaseReader(&connection).read();
    QStringList lines;
    for (const Content::Theme &theme : package.themes) {
        lines += QStringLiteral("theme %1").arg(theme.name);
        for (const Content::Category &category : theme.categories) {
            lines += QStringLiteral("  category %1").arg(category.name);
            for (const Content::Question &question : category.questions) {
                QString line = QStringLiteral("    %1 | %2 | %3 | %4")
                                   .arg(question.cost ? QString::number(*question.cost) : QStringLiteral("none"),
                                        question.text, question.answer,
                                        question.enabled ? QStringLiteral("on") : QStringLiteral("off"));
                if (withPictures && !question.image.isEmpty())
                    line += QStringLiteral(" | picture %1").arg(QString::fromLatin1(
                        QCryptographicHash::hash(question.image, QCryptographicHash::Sha1).toHex()));
                if (lineEndsAlike)
                    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
    const QString path = folder.filePath(name);
    const ContentFiles::ToolRun made = runTool({QStringLiteral("new"), path, QStringLiteral("--empty")});
    const ContentFiles::ToolRun imported = runTool({QStringLiteral("import"), path, source});
    if (made.exitCode != 0 || imported.exitCode != 0)
        qWarning("%s%s", qPrintable(made.err), qPrintable(imported.err));
    return path;
}

} // namespace

class ExportRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void madeBase_data();
    void madeBase();
    void fixtures_data();
    void fixtures();
};

void ExportRoundTripTest::madeBase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("package") << QStringLiteral("siq");
    QTest::newRow("csv") << QStringLiteral("csv");
}

void ExportRoundTripTest::madeBase()
{
    QFETCH(QString, kind);
    TestDatabase db(tricky());
    const QDir folder(db.folder());
    const QString out = folder.filePath(QStringLiteral("out.") + kind);
    RUN_TOOL({QStringLiteral("export"), db.path(), out});
    const QString back = importedInto(folder, QStringLiteral("back.mdb"), out);

    // A CSV file holds no pictures, and its reader takes CRLF and LF in a field alike, as
    // spreadsheets write either.
    const bool csv = kind == u"csv";
    QCOMPARE(contentOf(back, !csv, csv), contentOf(db.path(), !csv, csv));
    if (!csv)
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
    for (const auto &[name, checkExit] : packages) {
        for (const char *kind : {"siq", "csv"})
            QTest::addRow("%s to %s", name, kind) << QStringLiteral(ZORVENGA_FIXTURES "/siq/") + QLatin1String(name)
                                                  << QString::fromLatin1(kind) << checkExit;
    }
}

void ExportRoundTripTest::fixtures()
{
    SKIP_WITHOUT_FIXTURES(); // the bases made here go round in madeBase
    QFETCH(QString, fixture);
    QFETCH(QString, kind);
    QFETCH(int, checkExit);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString first = importedInto(folder, QStringLiteral("first.mdb"), fixture);

    const ContentFiles::ToolRun check = runTool({QStringLiteral("check"), first});
    QCOMPARE(check.exitCode, checkExit);
    QVERIFY(check.out.startsWith(QStringLiteral("integrity: ok\n")));
    const QString sheet = folder.filePath(QStringLiteral("sheet.pdf"));
    RUN_TOOL({QStringLiteral("sheet"), first, sheet});
    QVERIFY(QFileInfo(sheet).size() > 1000);
    const QString out = folder.filePath(QStringLiteral("out.") + kind);
    RUN_TOOL({QStringLiteral("export"), first, out});
    const QString second = importedInto(folder, QStringLiteral("second.mdb"), out);

    const bool pictures = kind == u"siq";
    const QStringList original = contentOf(first, pictures);
    QVERIFY(original.size() > 3);
    QCOMPARE(contentOf(second, pictures), original);
    QCOMPARE(storedCategoryNames(second), storedCategoryNames(first));
    if (pictures && fixture.endsWith(u"/SIGameTest.siq"))
        QVERIFY(original.join(u'\n').contains(QStringLiteral("| picture ")));
}

QTEST_GUILESS_MAIN(ExportRoundTripTest)
#include "tst_exportroundtrip.moc"
