// `check` on the large base (400,000 questions in 10,000 categories) against, as the
// baseline, SQLite's own PRAGMA integrity_check on the same file alone, both measured in
// this run; prints each median and the ratio (target 1.5).

#include "BenchBase.h"
#include "BenchTiming.h"
#include "content/base/BaseCheck.h"
#include "data/Connection.h"
#include "data/Sqlite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    BenchBase::makeBaseReporting(path);

    constexpr int Runs = 5;
    // Each side opens the file afresh, as a run of the program would.
    const double integrity = medianMs(Runs, [] {}, [&] {
        Connection connection(path);
        Statement check(connection.handle(), "PRAGMA integrity_check");
        while (check.step()) {
        }
    });
    std::printf("baseline, PRAGMA integrity_check: %8.1f ms\n", integrity);

    qsizetype lines = 0;
    const double check = medianMs(Runs, [] {}, [&] { lines = Content::checkBase(path).lines.size(); });
    std::printf("check:                            %8.1f ms  ratio %.2f (target 1.5), %lld report lines\n",
                check, check / integrity, static_cast<long long>(lines));
    return 0;
}
