// Runs saved inputs through a fuzz target's run without libFuzzer, so that any compiler can
// build it and ctest can replay the committed corpora:
//     fuzz_replay TARGET FILE-OR-FOLDER...
// A folder stands for the files in it. Each file's name is printed before it runs, so that
// a crash names its input. Exits 2 on wrong usage or when no input was found.
//     fuzz_replay --corpora FOLDER
// checks that FOLDER (fuzz/corpus) holds a folder of inputs for each target and none for a
// target that does not exist: the targets come from the table of formats, the replays from
// the folders, and the two must agree. Exits 1 when they do not.
#include "fuzz/FuzzRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>

static int usage()
{
    std::fprintf(stderr, "usage: fuzz_replay TARGET FILE-OR-FOLDER...\ntargets:");
    for (const FuzzRuns::Target &target : FuzzRuns::targets())
        std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// See --corpora above.
static int checkCorpora(const QString &folder)
{
    int faults = 0;
    const QDir dir(folder);
    QStringList names;
    for (const FuzzRuns::Target &target : FuzzRuns::targets()) {
        const QString name = QString::fromLatin1(target.name);
        names << name;
        if (QDir(dir.filePath(name)).isEmpty(QDir::Files)) {
            std::fprintf(stderr, "fuzz_replay: the target %s has no inputs in %s\n", target.name,
                         qPrintable(dir.filePath(name)));
            ++faults;
        }
    }
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!names.contains(name)) {
            std::fprintf(stderr, "fuzz_replay: %s holds inputs of no target\n", qPrintable(dir.filePath(name)));
            ++faults;
        }
    return faults == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--corpora") == 0)
        return checkCorpora(QString::fromLocal8Bit(argv[2]));
    if (argc < 3)
        return usage();
    const FuzzRuns::Target *target = FuzzRuns::target(argv[1]);
    if (!target)
        return usage();

    QStringList inputs;
    for (int i = 2; i < argc; ++i) {
        const QFileInfo info(QString::fromLocal8Bit(argv[i]));
        if (info.isDir()) {
            const QDir dir(info.filePath());
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                inputs << dir.filePath(name);
        } else {
            inputs << info.filePath();
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "fuzz_replay: no inputs\n");
        return 2;
    }

    for (const QString &path : std::as_const(inputs)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(path));
        target->run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("%s: %lld inputs replayed\n", target->name, static_cast<long long>(inputs.size()));
    return 0;
}
