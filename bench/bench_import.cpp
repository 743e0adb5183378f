// zorvenga-base import against the sqlite3 command-line program's .import, in one run:
// a CSV of 400,000 questions in 10,000 categories (quoted fields with quotes, line breaks and
// Cyrillic), generated here, imported into a new base by the tool and into one table by
// sqlite3; then every fixture package, imported by the tool into a new base. Prints each
// median and the ratios (the goals: within 1.5x of sqlite3; every package under 50 ms).

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Categories = 10'000;
constexpr int QuestionsPerCategory = 40;
constexpr int CategoriesPerTheme = 1'000;
constexpr int Runs = 5;

QByteArray russianWords(QRandomGenerator &random, int words)
{
    static const char16_t letters[] = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    QString text;
    for (int w = 0; w < words; ++w) {
        const int length = 2 + int(random.bounded(9));
        for (int i = 0; i < length; ++i)
            text += QChar(letters[random.bounded(int(std::size(letters)) - 1)]);
        text += u' ';
    }
    text.chop(1);
    return text.toUtf8();
}

// One field quoted as a spreadsheet writes it.
QByteArray quoted(const QByteArray &text)
{
    QByteArray field = text;
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

QByteArray bigCsv()
{
    QRandomGenerator random(8);
    QByteArray csv = "theme;category;value;question;answer\r\n";
    csv.reserve(80 * 1024 * 1024);
    for (int c = 0; c < Categories; ++c) {
        const QByteArray theme = quoted("Тема " + QByteArray::number(c / CategoriesPerTheme + 1));
        const QByteArray category = quoted("Категория \"" + QByteArray::number(c) + "\" " + russianWords(random, 2));
        for (int q = 0; q < QuestionsPerCategory; ++q) {
            QByteArray question = russianWords(random, 6 + int(random.bounded(10)));
            if (q % 3 == 0)
                question += "\r\n«" + russianWords(random, 3) + "», \"сказал\" он";
            csv += theme + ';' + category + ';' + QByteArray::number((q % 6 + 1) * 100) + ';' + quoted(question + '?')
                   + ';' + quoted(russianWords(random, 2)) + "\r\n";
        }
    }
    return csv;
}

bool run(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_import: %s failed\n", qPrintable(program));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString tool = QStringLiteral(ZORVENGA_BASE_TOOL);
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("questions.csv"));
    {
        QFile file(csvPath);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(bigCsv());
    }
    std::printf("CSV: %d questions in %d categories, %.1f MB\n", Categories * QuestionsPerCategory, Categories,
                double(QFile(csvPath).size()) / 1e6);

    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString table = dir.filePath(QStringLiteral("table.db"));
    bool ok = true;
    // The two are run by turns, so that a change in the machine's load falls on both alike.
    std::vector<double> importTimes;
    std::vector<double> sqliteTimes;
    for (int i = 0; i < Runs; ++i) {
        QFile::remove(base);
        importTimes.push_back(medianMs(1, [] {}, [&] {
            ok = ok && run(tool, {QStringLiteral("import"), base, csvPath, QStringLiteral("--create")}, dir.path());
        }));
        // sqlite3 makes the table from the header and fills it in one transaction.
        QFile::remove(table);
        sqliteTimes.push_back(medianMs(1, [] {}, [&] {
            ok = ok && run(QStringLiteral("sqlite3"), {table, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                                                       QStringLiteral(".import questions.csv questions")}, dir.path());
        }));
    }
    std::sort(importTimes.begin(), importTimes.end());
    std::sort(sqliteTimes.begin(), sqliteTimes.end());
    const double importMs = importTimes[importTimes.size() / 2];
    const double sqliteMs = sqliteTimes[sqliteTimes.size() / 2];
    if (!ok)
        return 1;
    std::printf("import of the CSV:   %8.1f ms\n", importMs);
    std::printf("sqlite3 .import:     %8.1f ms\n", sqliteMs);
    std::printf("ratio:               %8.2f (goal: at most 1.50)\n", importMs / sqliteMs);

    const QDir fixtures(QStringLiteral(ZORVENGA_FIXTURES "/siq"));
    // The tool's start with nothing to do, to tell the process start from the import.
    const double startMs = medianMs(5, [] {}, [&] { run(tool, {QStringLiteral("--help")}, dir.path()); });
    std::printf("\nzorvenga-base --help (the program's start): %6.1f ms\n", startMs);
    // The real packages lie beside the checkout; a clone on its own has none to time.
    if (!fixtures.exists()) {
        std::printf("no folder %s: the packages are not timed\n", qPrintable(fixtures.path()));
        return ok ? 0 : 1;
    }
    double worst = 0;
    for (const QString &name : fixtures.entryList({QStringLiteral("*.siq")}, QDir::Files, QDir::Name)) {
        const double ms = medianMs(5, [&] { QFile::remove(base); }, [&] {
            ok = ok && run(tool, {QStringLiteral("import"), base, fixtures.filePath(name), QStringLiteral("--create")}, dir.path());
        });
        worst = std::max(worst, ms);
        std::printf("import of %-18s %6.1f ms, %.2f of the 50 ms goal\n", qPrintable(name), ms, ms / 50.0);
    }
    std::printf("slowest package: %.1f ms (goal: under 50 ms)\n", worst);
    return ok ? 0 : 1;
}
