// zorvenga-base export of the large base (400,000 questions) against zip -6 of the
// content.xml that the package holds, in one run (the goal: the export within 2x of zip's
// time), and the peak memory of exports of that base and of one of 4,000 questions, to a
// package and to CSV (the export streams: goal at most 1.5x).

#include "BenchBase.h"
#include "ChildRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 3;

// A copy of the large base with its first 100 categories alone: 4,000 questions or so.
void makeSmallBase(const QString &from, const QString &to)
{
    QFile::copy(from, to);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(to.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    execute(db.get(), "DELETE FROM Questions WHERE category_id > 100");
    execute(db.get(), "DELETE FROM Categories WHERE cat_id > 100");
    execute(db.get(), "VACUUM");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString tool = QStringLiteral(ZORVENGA_BASE_TOOL);
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.mdb"));
    const QString small = dir.filePath(QStringLiteral("small.mdb"));
    BenchBase::makeBaseReporting(big);
    makeSmallBase(big, small);

    bool ok = true;
    auto exportTo = [&](const QString &base, const QString &out) {
        const ChildRun run = runChild(tool, {QStringLiteral("export"), base, dir.filePath(out)}, dir.path());
        ok = ok && run.exitCode == 0;
        return run;
    };

    // The package's content.xml, as zip compresses it.
    exportTo(big, QStringLiteral("big.siq"));
    const QString content = dir.filePath(QStringLiteral("content.xml"));
    ok = ok && runChild(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("big.siq")),
                                                  QStringLiteral("content.xml")}, dir.path(), content).exitCode == 0;
    if (!ok) {
        std::fprintf(stderr, "bench_export: the export or unzip failed\n");
        return 1;
    }
    std::printf("content.xml of %d questions: %.1f MB\n", BenchBase::Questions, double(QFile(content).size()) / 1e6);

    // By turns, so that a change in the machine's load falls on both alike.
    std::vector<double> exportTimes;
    std::vector<double> zipTimes;
    double bigPackagePeak = 0;
    for (int i = 0; i < Runs; ++i) {
        const ChildRun run = exportTo(big, QStringLiteral("big.siq"));
        exportTimes.push_back(run.ms);
        bigPackagePeak = std::max(bigPackagePeak, run.peakMb);
        QFile::remove(dir.filePath(QStringLiteral("content.zip")));
        const ChildRun zip = runChild(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"),
                                                               QStringLiteral("content.zip"), QStringLiteral("content.xml")},
                                      dir.path());
        ok = ok && zip.exitCode == 0;
        zipTimes.push_back(zip.ms);
    }
    if (!ok) {
        std::fprintf(stderr, "bench_export: an export or zip failed (is zip installed?)\n");
        return 1;
    }
    const double exportMs = median(exportTimes);
    const double zipMs = median(zipTimes);
    std::printf("export to a package:     %8.1f ms\n", exportMs);
    std::printf("zip -6 of content.xml:   %8.1f ms\n", zipMs);
    std::printf("ratio:                   %8.2f (goal: at most 2.00)\n", exportMs / zipMs);

    double smallPackagePeak = 0;
    double smallCsvPeak = 0;
    double bigCsvPeak = 0;
    for (int i = 0; i < Runs; ++i) {
        smallPackagePeak = std::max(smallPackagePeak, exportTo(small, QStringLiteral("small.siq")).peakMb);
        smallCsvPeak = std::max(smallCsvPeak, exportTo(small, QStringLiteral("small.csv")).peakMb);
        bigCsvPeak = std::max(bigCsvPeak, exportTo(big, QStringLiteral("big.csv")).peakMb);
    }
    if (!ok)
        return 1;
    std::printf("\npeak memory (MB)     4,000 questions  400,000 questions  ratio (goal: at most 1.50)\n");
    std::printf("export to a package  %15.1f  %17.1f  %5.2f\n", smallPackagePeak, bigPackagePeak,
                bigPackagePeak / smallPackagePeak);
    std::printf("export to CSV        %15.1f  %17.1f  %5.2f\n", smallCsvPeak, bigCsvPeak, bigCsvPeak / smallCsvPeak);

    // Workbooks: each export against zip -6 of the workbook's own parts (unpacked from the
    // export and zipped again, by turns), its peak memory against an export of 4,000.
    std::printf("\n%-14s %11s %11s %7s %15s %13s %7s\n", "", "export ms", "zip -6 ms", "ratio", "peak MB 4,000",
                "peak MB 400,000", "ratio");
    for (const char *kind : {"xlsx", "ods"}) {
        const QString out = QStringLiteral("big.") + QLatin1String(kind);
        exportTo(big, out);
        const QString parts = dir.filePath(QStringLiteral("parts-") + QLatin1String(kind));
        QDir().mkpath(parts);
        ok = ok && runChild(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), dir.filePath(out)},
                            parts).exitCode == 0;
        std::vector<double> times;
        std::vector<double> zips;
        double bigPeak = 0;
        double smallPeak = 0;
        for (int i = 0; i < Runs; ++i) {
            const ChildRun run = exportTo(big, out);
            times.push_back(run.ms);
            bigPeak = std::max(bigPeak, run.peakMb);
            QFile::remove(dir.filePath(QStringLiteral("parts.zip")));
            const ChildRun zip = runChild(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-r"),
                                                                   dir.filePath(QStringLiteral("parts.zip")), QStringLiteral(".")},
                                          parts);
            ok = ok && zip.exitCode == 0;
            zips.push_back(zip.ms);
            smallPeak = std::max(smallPeak, exportTo(small, QStringLiteral("small.") + QLatin1String(kind)).peakMb);
        }
        if (!ok) {
            std::fprintf(stderr, "bench_export: a workbook's export, unzip or zip failed\n");
            return 1;
        }
        std::printf("export to .%-4s %11.1f %11.1f %7.2f %15.1f %13.1f %7.2f\n", kind, median(times), median(zips),
                    median(times) / median(zips), smallPeak, bigPeak, bigPeak / smallPeak);
    }
    std::printf("(goals: time at most 1.50 of zip -6, memory at most 1.50)\n");
    return 0;
}
