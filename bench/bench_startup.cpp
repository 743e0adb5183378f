// Start-up cost: a whole process from its start to the main window mapped and painted, for
// the game with the sample base against a bare Qt window with a menu, run alternately in the
// same run. Prints the medians and their ratio (target: at most 1.15).
//   bench_startup [rounds]      (offscreen platform unless QT_QPA_PLATFORM is set)

#include "app/Program.h"
#include "data/Schema.h"
#include "game/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Ends the process once a widget of the window has painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_window;
};

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Зорвенга"));
    window.resize(802, 617);
    for (const char *title : {"Файл", "Действия", "?"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Новая игра"));
    FirstPaint watcher(&window);
    window.show();
    return app.exec();
}

// The same steps as the game's main().
int runGame(int argc, char **argv)
{
    QApplication app(argc, argv);
    setupApplication();
    Program program(QStringLiteral("base.mdb"));
    FirstPaint watcher(&program.form1());
    program.form1().show();
    return app.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The fastest round: what the work itself costs, with the least of the machine's noise.
double fastest(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

double timeChild(const QString &mode, const QString &folder)
{
    QProcess child;
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        qFatal("child %s failed", qPrintable(mode));
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--game") == 0)
        return runGame(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    QTemporaryDir dir;
    Schema::createDatabase(dir.filePath(QStringLiteral("base.mdb")), Schema::Content::Sample);

    std::vector<double> bare;
    std::vector<double> game;
    timeChild(QStringLiteral("--bare"), dir.path()); // warm the file cache for both
    timeChild(QStringLiteral("--game"), dir.path());
    for (int i = 0; i < rounds; ++i) {
        bare.push_back(timeChild(QStringLiteral("--bare"), dir.path()));
        game.push_back(timeChild(QStringLiteral("--game"), dir.path()));
    }
    QTextStream out(stdout);
    out << "process start to main window painted, " << rounds << " rounds (" << qgetenv("QT_QPA_PLATFORM")
        << ")\n"
        << "                         median     fastest\n"
        << "  bare window with menu: " << median(bare) << " ms   " << fastest(bare) << " ms\n"
        << "  game main window:      " << median(game) << " ms   " << fastest(game) << " ms\n"
        << "  ratio:                 " << median(game) / median(bare) << "      " << fastest(game) / fastest(bare)
        << "   (target <= 1.15)\n";
    return 0;
}
