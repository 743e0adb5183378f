// The themes window over a base of 10,000 themes (each a category of two questions) against
// the same window over 100 themes, in one run: reading the themes and showing the table
// painted, and a key typed into the filter box with the table painted again. The goal is
// under 0.1 s for each at 10,000; the ratio to 100 themes shows how the work grows. Reading
// the themes is set against counting the three tables' rows with plain statements too.

#include "BenchTiming.h"
#include "app/Program.h"
#include "content/base/ThemeList.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemesWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Runs = 5;

void makeBase(const QString &path, int themes)
{
    Schema::createDatabase(path, Schema::Content::Empty);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    execute(db.get(), QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Themes (th_id, th_name) SELECT i, 'Пакет ' || (i / 4) || ': раунд ' || (1 + i % 4) FROM n;"
        "INSERT INTO Categories (cat_id, cat_name, theme_id) SELECT th_id, 'Категория ' || th_id, th_id FROM Themes;"
        "INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) SELECT 'Вопрос', cat_id, 100, 'Ответ', 1 FROM Categories;"
        "INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) SELECT 'Вопрос', cat_id, 200, 'Ответ', 1 FROM Categories;"
        "COMMIT;").arg(themes).toUtf8());
}

void typeKey(QWidget *widget, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

struct Figures
{
    double read = 0;   // listThemes alone
    double answers = 0; // window made, shown and painted, its themes still being read
    double shown = 0;   // the same with the themes read and shown
    double filter = 0; // one key typed into the filter, painted
};

Figures measure(const QString &path)
{
    Figures figures;
    figures.read = medianMs(Runs, [] {}, [&] {
        Connection connection(path);
        connection.open();
        Content::listThemes(connection);
    });
    ThemeDesk desk(path);
    std::unique_ptr<ThemesWindow> window;
    const auto open = [&] {
        window = std::make_unique<ThemesWindow>(desk);
        window->resize(1200, 800);
        window->show();
        window->repaint();
        window->findChild<QTableView *>(QStringLiteral("themeTable"))->viewport()->repaint();
    };
    // The themes are read beside the window: the first figure is how soon it answers.
    const auto waitForThemes = [&] {
        while (window->isReadingThemes())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    figures.answers = medianMs(Runs, [&] { if (window) waitForThemes(); window.reset(); }, open);
    figures.shown = medianMs(Runs, [&] { if (window) waitForThemes(); window.reset(); }, [&] {
        open();
        waitForThemes();
        window->findChild<QTableView *>(QStringLiteral("themeTable"))->viewport()->repaint();
    });
    waitForThemes();
    auto *filter = window->findChild<QLineEdit *>(QStringLiteral("filterBox"));
    auto *table = window->findChild<QTableView *>(QStringLiteral("themeTable"));
    // Each run types one more character of "раунд 3" and then clears the box.
    const QString typed = QStringLiteral("раунд 3");
    figures.filter = medianMs(Runs * 2, [&] { filter->clear(); QApplication::processEvents(); }, [&] {
        for (const QChar c : typed) {
            typeKey(filter, QString(c));
            table->viewport()->repaint();
        }
    }) / typed.size();
    return figures;
}

double plainCounts(const QString &path)
{
    return medianMs(Runs, [] {}, [&] {
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        SqliteHandle db(raw);
        for (const char *sql : {"SELECT th_id, th_name FROM Themes", "SELECT cat_id, theme_id FROM Categories",
                                "SELECT category_id FROM Questions"}) {
            Statement statement(db.get(), sql);
            while (statement.step()) {
            }
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setupApplication();
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.mdb"));
    const QString small = dir.filePath(QStringLiteral("small.mdb"));
    makeBase(large, 10000);
    makeBase(small, 100);

    const Figures big = measure(large);
    const Figures little = measure(small);
    const double plain = plainCounts(large);
    std::printf("themes read, 10,000 themes:          %8.1f ms  (plain statements %6.1f ms: x%.1f)\n", big.read, plain,
                big.read / plain);
    std::printf("window answers, 10,000 themes:       %8.1f ms  (100 themes %6.1f ms: x%.1f)  goal < 100 ms\n",
                big.answers, little.answers, big.answers / little.answers);
    std::printf("window with its themes, 10,000:      %8.1f ms  (100 themes %6.1f ms: x%.1f)  goal < 100 ms\n",
                big.shown, little.shown, big.shown / little.shown);
    std::printf("a key in the filter, 10,000 themes:  %8.1f ms  (100 themes %6.1f ms: x%.1f)  goal < 100 ms\n",
                big.filter, little.filter, big.filter / little.filter);
    return 0;
}
