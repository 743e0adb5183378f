// The import of a quiz package of 400,000 questions, as zorvenga-base export writes it from a
// base made here (some 165 MB of content.xml, which an import used to refuse), beside the
// import of the same base exported as CSV, in one run: the time and peak memory of each, and
// their ratios, the CSV import being the baseline. For each, how long the import keeps the
// base from being read (the longest stretch another program's read finds it locked) against
// the import's whole time: the moment New game waits.

#include "ChildRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Runs = 3;

// The content of the base, made by the engine itself: 80 themes of 1,000 categories of 5
// questions, texts of some 150 characters with what XML escapes, a few pictures.
const char *const MakeBase = R"sql(
CREATE TABLE Themes (th_id INTEGER PRIMARY KEY, th_name VARCHAR(50));
CREATE TABLE Categories (cat_id INTEGER PRIMARY KEY AUTOINCREMENT, cat_name NVARCHAR(50), theme_id INTEGER);
CREATE INDEX Categories_theme_id ON Categories (theme_id);
CREATE TABLE Questions (q_id INTEGER PRIMARY KEY AUTOINCREMENT, q_text LONGTEXT, category_id INTEGER, q_img BLOB,
                        q_cost INTEGER, q_answer NVARCHAR(255), q_en INTEGER DEFAULT 1);
CREATE INDEX Questions_category_id ON Questions (category_id);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80)
INSERT INTO Themes (th_id, th_name) SELECT i, 'Тема ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80000)
INSERT INTO Categories (cat_id, cat_name, theme_id) SELECT i, 'Категория ' || i, (i - 1) / 1000 + 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000)
INSERT INTO Questions (q_id, q_text, category_id, q_img, q_cost, q_answer, q_en) SELECT i,
  'Вопрос ' || i || ': что <больше> & что "меньше"?' || char(10) ||
  'Вторая строка вопроса, чтобы он был похож на настоящий вопрос викторины о реках и горах',
  (i - 1) / 5 + 1, CASE WHEN i % 10000 = 3 THEN CAST(x'89504e470d0a1a0a0000000d49484452' || randomblob(2000) AS BLOB) END,
  (i - 1) % 5 * 100 + 100, 'Ответ ' || i, 1 FROM n;
)sql";

struct Import
{
    double ms = 0;
    double peakMb = 0;
    double lockedMs = 0; // the longest stretch a read found the base locked
};

// Imports source into a new empty base, while another thread reads the base again and again
// without waiting, timing the stretches its reads fail.
Import importOnce(const QString &tool, const QString &folder, const QString &source, bool &ok)
{
    const QString base = QDir(folder).filePath(QStringLiteral("into.mdb"));
    QFile::remove(base);
    ok = ok && runChild(tool, {QStringLiteral("new"), base, QStringLiteral("--empty")}, folder).exitCode == 0;
    std::atomic<bool> done{false};
    double longest = 0;
    std::thread reader([&] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        using Clock = std::chrono::steady_clock;
        std::optional<Clock::time_point> lockedSince;
        while (!done) {
            const bool read = sqlite3_exec(db, "SELECT count(*) FROM Categories WHERE theme_id = 1", nullptr, nullptr,
                                           nullptr) == SQLITE_OK;
            const Clock::time_point now = Clock::now();
            if (!read && !lockedSince)
                lockedSince = now;
            if (read && lockedSince) {
                longest = std::max(longest, std::chrono::duration<double, std::milli>(now - *lockedSince).count());
                lockedSince.reset();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        sqlite3_close(db);
    });
    const ChildRun run = runChild(tool, {QStringLiteral("import"), base, source}, folder);
    done = true;
    reader.join();
    ok = ok && run.exitCode == 0;
    return {run.ms, run.peakMb, longest};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString tool = QStringLiteral(ZORVENGA_BASE_TOOL);
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made.mdb"));
    {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(made).constData(), &db);
        const bool madeOk = sqlite3_exec(db, MakeBase, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!madeOk) {
            std::fprintf(stderr, "bench_packageimport: cannot make the base\n");
            return 1;
        }
    }
    const QString siq = dir.filePath(QStringLiteral("questions.siq"));
    const QString csv = dir.filePath(QStringLiteral("questions.csv"));
    for (const QString &out : {siq, csv}) {
        if (runChild(tool, {QStringLiteral("export"), made, out}, dir.path()).exitCode != 0) {
            std::fprintf(stderr, "bench_packageimport: export to %s failed\n", qPrintable(out));
            return 1;
        }
    }
    std::printf("400,000 questions: package %.1f MB, CSV %.1f MB\n", double(QFile(siq).size()) / 1e6,
                double(QFile(csv).size()) / 1e6);

    // By turns, so that a change in the machine's load falls on both alike.
    bool ok = true;
    std::vector<double> siqTimes, csvTimes, siqLocks, csvLocks;
    double siqPeak = 0, csvPeak = 0;
    for (int i = 0; i < Runs; ++i) {
        const Import fromSiq = importOnce(tool, dir.path(), siq, ok);
        const Import fromCsv = importOnce(tool, dir.path(), csv, ok);
        siqTimes.push_back(fromSiq.ms);
        csvTimes.push_back(fromCsv.ms);
        siqLocks.push_back(fromSiq.lockedMs);
        csvLocks.push_back(fromCsv.lockedMs);
        siqPeak = std::max(siqPeak, fromSiq.peakMb);
        csvPeak = std::max(csvPeak, fromCsv.peakMb);
    }
    if (!ok) {
        std::fprintf(stderr, "bench_packageimport: an import failed\n");
        return 1;
    }
    const double siqMs = median(siqTimes), csvMs = median(csvTimes);
    std::printf("import of the package:  %8.1f ms, peak %7.1f MB\n", siqMs, siqPeak);
    std::printf("import of the CSV:      %8.1f ms, peak %7.1f MB\n", csvMs, csvPeak);
    std::printf("ratio package / CSV:    %8.2f time, %5.2f memory\n", siqMs / csvMs, siqPeak / csvPeak);
    const double siqLock = median(siqLocks), csvLock = median(csvLocks);
    std::printf("\nbase locked for reading, longest stretch:\n");
    std::printf("  package: %8.1f ms, %.2f of the import\n", siqLock, siqLock / siqMs);
    std::printf("  CSV:     %8.1f ms, %.2f of the import\n", csvLock, csvLock / csvMs);
    return 0;
}
