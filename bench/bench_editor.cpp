// The editor window over a large base (400,000 questions in 10,000 categories) against the
// same window over a small one (1,000 questions), in one run: making the window (which opens
// its tables), the refresh command, and moving the questions grid row by row and page by page
// with a repaint after each step. Opening and refreshing are set against opening the three
// tables alone; moving against the small base, where a ratio near 1 means that the grid's
// work does not grow with the table (it asks only for the rows on screen).

#include "BenchTiming.h"
#include "app/Program.h"
#include "controls/DataGrid.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Sqlite.h"
#include "dataset/DataTable.h"
#include "editor/EditQuestions.h"
#include "quiz/QuestionTables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 3;

void makeBase(const QString &path, int categories, int questions)
{
    Schema::createDatabase(path, Schema::Content::Empty);
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteHandle db(raw);
    const QByteArray sql = QStringLiteral(
        "BEGIN;"
        "INSERT INTO Themes (th_id, th_name) VALUES (1, 'Лармистон'), (2, 'Разное'), (3, 'Кино'), (4, 'Наука'), (5, 'Спорт');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Categories (cat_name, theme_id) SELECT 'Категория номер ' || i, 1 + i % 5 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
        "INSERT INTO Questions (q_text, category_id, q_cost, q_answer) SELECT "
        "'Какой вопрос задан под номером ' || i || ' в этой длинной и подробной викторине?', "
        "1 + (i * 7919) % %1, 100 * (1 + i % 5), 'Ответ ' || i FROM n;"
        "COMMIT;")
                              .arg(categories)
                              .arg(questions)
                              .toUtf8();
    execute(db.get(), sql);
}

double medianMs(const std::function<void()> &work)
{
    return ::medianMs(Runs, [] {}, work);
}

void openTablesAlone(const QString &path)
{
    Connection connection(path);
    QuestionTables tables(&connection);
    tables.tbThemes()->open();
    tables.tbQuest()->open();
}

void key(QWidget *widget, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Moves the questions grid `steps` times with the key, painting after each step.
double moveMs(const QString &path, Qt::Key k, int steps)
{
    Program program(path);
    TForm2 &form = program.form2();
    form.show();
    auto *grid = form.findChild<DataGrid *>(QStringLiteral("DBGrid3"));
    grid->setFocus();
    QApplication::processEvents();
    return medianMs([&] {
        form.tbQuest()->first();
        for (int i = 0; i < steps; ++i) {
            key(grid, k);
            grid->viewport()->repaint();
            grid->verticalHeader()->viewport()->repaint();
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
    std::printf("making the bases...\n");
    makeBase(large, 10'000, 400'000);
    makeBase(small, 100, 1'000);

    const double alone = medianMs([&] { openTablesAlone(large); });
    const double window = medianMs([&] { Program program(large); });
    std::printf("open, tables alone (baseline)     %8.1f ms\n", alone);
    std::printf("open, editor window with tables   %8.1f ms  x%.2f\n", window, window / alone);
    {
        Program program(large);
        const double refresh = medianMs([&] { program.form2().refreshTables(); });
        std::printf("refresh command                   %8.1f ms  x%.2f\n", refresh, refresh / alone);
    }
    for (const auto &[name, k, steps] : {std::tuple{"row by row (Down)", Qt::Key_Down, 500},
                                         std::tuple{"page by page (Page Down)", Qt::Key_PageDown, 60}}) {
        const double smallMs = moveMs(small, k, steps);
        const double largeMs = moveMs(large, k, steps);
        std::printf("%-24s %3d steps: 1,000 rows %7.1f ms, 400,000 rows %7.1f ms  x%.2f (%.2f ms a step)\n", name,
                    steps, smallMs, largeMs, largeMs / smallMs, largeMs / steps);
    }
    return 0;
}
