// zorvenga-base import of a question archive copy against the tool's own import of the same
// questions as CSV, in one run: a copy of 5,000 text files is generated here (1,600 board-game
// tournaments of ten themes of five questions a tour, in KOI8-R, UTF-8 and Windows-1251, among
// 3,400 files of another game), imported whole into a new base, that base exported to CSV,
// and the two imports timed by turns. Prints each median and the ratio (the goal: at most 1.3).

#include "BenchText.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <iconv.h>
#include <vector>

namespace {

constexpr int BoardFiles = 1'600;
constexpr int OtherFiles = 3'400;
constexpr int ToursPerFile = 2;
constexpr int ThemesPerTour = 5;
constexpr int QuestionsPerTheme = 5;
constexpr int OtherQuestionsPerFile = 30;
constexpr int Runs = 5;

// Text hard-wrapped at 72 characters as the archive writes it, the first line indented by
// `indent`.
QString wrapped(const QString &text, const QString &indent)
{
    QString out = indent;
    qsizetype column = indent.size();
    for (const QString &word : text.split(u' ')) {
        if (column + word.size() + 1 > 72) {
            out += u'\n';
            column = 0;
        } else if (column > indent.size()) {
            out += u' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out + u'\n';
}

QString boardFile(QRandomGenerator &random, int number)
{
    QString text = QStringLiteral("Чемпионат:\nКубок %1 по своей игре\n\nДата:\n01-Jan-2010\n\nВид:\nЯ\n\n").arg(number);
    for (int t = 1; t <= ToursPerFile; ++t) {
        text += QStringLiteral("Тур:\n%1 тур\n\n").arg(t);
        for (int theme = 1; theme <= ThemesPerTour; ++theme) {
            text += QStringLiteral("Вопрос %1:\n%2\n").arg(theme).arg(russianWords(random, 2).toUpper());
            for (int q = 1; q <= QuestionsPerTheme; ++q)
                text += wrapped(russianWords(random, 10 + int(random.bounded(15))) + u'?',
                                QStringLiteral("   %1. ").arg(q));
            text += QStringLiteral("\nОтвет:\n");
            for (int q = 1; q <= QuestionsPerTheme; ++q)
                text += QStringLiteral("   %1. %2.\n").arg(q).arg(russianWords(random, 2));
            if (theme % 2 == 0)
                text += QStringLiteral("\nЗачет:\n   2. %1.\n").arg(russianWords(random, 1));
            text += QStringLiteral("\nАвтор:\n%1\n\n").arg(russianWords(random, 2));
        }
    }
    return text;
}

QString otherGameFile(QRandomGenerator &random, int number)
{
    QString text = QStringLiteral("Чемпионат:\nТурнир %1\n\nВид:\nЧ\n\nТур:\n1 тур\n\n").arg(number);
    for (int q = 1; q <= OtherQuestionsPerFile; ++q)
        text += QStringLiteral("Вопрос %1:\n").arg(q) + wrapped(russianWords(random, 20 + int(random.bounded(30))), QString())
                + QStringLiteral("\nОтвет:\n%1.\n\nКомментарий:\n").arg(russianWords(random, 2))
                + wrapped(russianWords(random, 15), QString()) + QStringLiteral("\nИсточник:\nКнига.\n\n");
    return text;
}

QByteArray encoded(const QString &text, const char *charset)
{
    QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open(charset, "UTF-8");
    QByteArray out(in.size() * 2 + 16, '\0');
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// Most files are KOI8-R as the archive keeps them; every fifth UTF-8, every seventh a
// Windows-1251 copy with CRLF.
QByteArray asArchived(const QString &text, int number)
{
    if (number % 5 == 0)
        return text.toUtf8();
    if (number % 7 == 0) {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return encoded(crlf, "CP1251");
    }
    return encoded(text, "KOI8-R");
}

bool run(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_archive: %s %s failed\n", qPrintable(program), qPrintable(args.value(0)));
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
    QDir(dir.path()).mkdir(QStringLiteral("archive"));
    QRandomGenerator random(18);
    QStringList files;
    qint64 bytes = 0;
    for (int i = 0; i < BoardFiles + OtherFiles; ++i) {
        // The board-game files spread among the others, as in the archive.
        const bool board = i % ((BoardFiles + OtherFiles) / BoardFiles) == 0 && i / 3 < BoardFiles;
        const QString name = QStringLiteral("archive/%1.txt").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        bytes += file.write(asArchived(board ? boardFile(random, i) : otherGameFile(random, i), i));
        files.append(name);
    }
    std::printf("archive copy: %lld files, %.1f MB\n", qlonglong(files.size()), double(bytes) / 1e6);

    // The same questions as CSV: the archive imported once, then exported.
    const QString reference = dir.filePath(QStringLiteral("reference.mdb"));
    const QString csv = dir.filePath(QStringLiteral("questions.csv"));
    bool ok = run(tool, QStringList{QStringLiteral("import"), reference} + files + QStringList{QStringLiteral("--create")},
                  dir.path())
              && run(tool, {QStringLiteral("export"), reference, csv}, dir.path());
    if (!ok)
        return 1;
    std::printf("the same questions as CSV: %.1f MB\n", double(QFile(csv).size()) / 1e6);

    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    std::vector<double> archiveTimes;
    std::vector<double> csvTimes;
    for (int i = 0; i < Runs; ++i) {
        archiveTimes.push_back(medianMs(1, [&] { QFile::remove(base); }, [&] {
            ok = ok && run(tool, QStringList{QStringLiteral("import"), base} + files + QStringList{QStringLiteral("--create")},
                           dir.path());
        }));
        csvTimes.push_back(medianMs(1, [&] { QFile::remove(base); }, [&] {
            ok = ok && run(tool, {QStringLiteral("import"), base, csv, QStringLiteral("--create")}, dir.path());
        }));
    }
    if (!ok)
        return 1;
    std::sort(archiveTimes.begin(), archiveTimes.end());
    std::sort(csvTimes.begin(), csvTimes.end());
    const double archiveMs = archiveTimes[archiveTimes.size() / 2];
    const double csvMs = csvTimes[csvTimes.size() / 2];
    std::printf("import of the archive copy: %8.1f ms\n", archiveMs);
    std::printf("import of the same as CSV:  %8.1f ms\n", csvMs);
    std::printf("ratio:                      %8.2f (goal: at most 1.30)\n", archiveMs / csvMs);
    return 0;
}
