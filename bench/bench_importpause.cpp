// The themes window while it imports a CSV file of 400,000 questions: the longest time its
// event loop goes without turning (a timer asks every 5 ms), against the same window idle
// for as long, and the import's time against the same import run alone, without a window.
// The goal is no pause over 100 ms: the import runs off the window's thread.

#include "app/Program.h"
#include "content/core/Progress.h"
#include "content/formats/FileImport.h"
#include "data/Schema.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemesWindow.h"
#include "translations/UserLanguage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int Questions = 400000;

void writeCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("theme,category,value,question,answer\n");
    QByteArray chunk;
    for (int i = 0; i < Questions; ++i) {
        chunk += "Тема " + QByteArray::number(i / 5000) + ",Категория " + QByteArray::number(i / 5) + ","
            + QByteArray::number(100 * (1 + i % 5)) + ",Какой вопрос задан под номером " + QByteArray::number(i)
            + " в этой викторине?,Ответ " + QByteArray::number(i) + "\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

// The longest gap between the turns of the event loop while it runs until done() is true.
double longestPauseMs(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (done())
            loop.quit();
    });
    tick.start(5);
    loop.exec();
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setupApplication();
    QLocale::setDefault(QLocale(QLocale::English));
    UserLanguage::install(application);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("large.csv"));
    writeCsv(csv);

    // The import alone, in this thread.
    const QString alone = dir.filePath(QStringLiteral("alone.mdb"));
    Schema::createDatabase(alone, Schema::Content::Empty);
    QElapsedTimer timer;
    timer.start();
    {
        Content::Progress progress;
        Content::importSources(alone, {csv}, {}, {}, QFileInfo(csv).size(), progress);
    }
    const double aloneMs = double(timer.nsecsElapsed()) / 1e6;

    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    Schema::createDatabase(base, Schema::Content::Sample);
    ThemeDesk desk(base);
    ThemesWindow window(desk);
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();

    bool ended = false;
    QObject::connect(&window, &ThemesWindow::importEnded, [&] { ended = true; });
    timer.restart();
    window.importFiles({csv});
    const double busy = longestPauseMs([&] { return ended; });
    const double windowMs = double(timer.nsecsElapsed()) / 1e6;

    QElapsedTimer idleClock;
    idleClock.start();
    const double idle = longestPauseMs([&] { return double(idleClock.nsecsElapsed()) / 1e6 >= windowMs; });

    std::printf("longest pause while importing %d questions: %7.1f ms  (idle %5.1f ms: x%.1f)  goal < 100 ms\n",
                Questions, busy, idle, busy / idle);
    std::printf("the import from the window:                  %7.0f ms  (alone %6.0f ms: x%.2f)\n", windowMs,
                aloneMs, windowMs / aloneMs);
    const QStringList messages = window.messages();
    std::printf("the window said: %s\n", qPrintable(messages.isEmpty() ? QString() : messages.last()));
    return 0;
}
