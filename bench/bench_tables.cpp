// Opening the editor's three tables on a large base: 400,000 questions in 10,000 categories.
// Measures, in one run, opening the tables, the refresh command and, as the baseline, reading
// every value of the same columns with plain sqlite3_step / sqlite3_column_* copying the
// bytes; prints each median, its ratio to the baseline, and the memory the rows take against
// the file's size.

#include "BenchBase.h"
#include "BenchTiming.h"
#include "data/Connection.h"
#include "data/Sqlite.h"
#include "dataset/DataTable.h"
#include "quiz/QuestionTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 5;

// Reads every value of one statement's result, copying the bytes of text and blobs.
qint64 readAll(sqlite3 *db, const char *sql, std::string &sink)
{
    Statement statement(db, sql);
    qint64 values = 0;
    const int columns = sqlite3_column_count(statement.get());
    while (statement.step()) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement.get(), c)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(statement.get(), c);
                sink.append(reinterpret_cast<const char *>(&v), sizeof v);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(statement.get(), c);
                sink.append(reinterpret_cast<const char *>(&v), sizeof v);
                break;
            }
            case SQLITE_TEXT: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), c));
                sink.append(text, size_t(sqlite3_column_bytes(statement.get(), c)));
                break;
            }
            case SQLITE_BLOB: {
                const auto *blob = static_cast<const char *>(sqlite3_column_blob(statement.get(), c));
                sink.append(blob, size_t(sqlite3_column_bytes(statement.get(), c)));
                break;
            }
            default:
                break;
            }
            ++values;
        }
    }
    return values;
}

// The editor's tables, opened as the editor opens them.
struct Tables
{
    explicit Tables(Connection *connection) : tables(connection) {}
    void open()
    {
        themes.open();
        questions.open();
    }
    void refreshCommand() { tables.refresh(); }
    qint64 heldBytes() const { return themes.heldBytes() + categories.heldBytes() + questions.heldBytes(); }

    QuestionTables tables;
    DataTable &themes = *tables.tbThemes();
    DataTable &categories = *tables.tbCat();
    DataTable &questions = *tables.tbQuest();
};

double medianMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    return ::medianMs(Runs, prepare, work);
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.mdb"));
    const qint64 fileBytes = BenchBase::makeBaseReporting(path);

    Connection connection(path);
    connection.open();

    // The same columns the tables read.
    std::string sink;
    qint64 values = 0;
    const double baseline = medianMs([&] { sink.clear(); }, [&] {
        values = readAll(connection.handle(), "SELECT rowid, th_id, th_name FROM Themes", sink);
        values += readAll(connection.handle(), "SELECT rowid, cat_name, theme_id FROM Categories", sink);
        values += readAll(connection.handle(),
                          "SELECT rowid, q_text, category_id, q_img, q_cost FROM Questions", sink);
    });
    std::printf("baseline, sqlite3_step reading %lld values: %8.1f ms\n", values, baseline);

    Tables tables(&connection);
    const qint64 before = residentKb();
    const double open = medianMs(
        [&] {
            tables.themes.close();
            tables.categories.close();
            tables.questions.close();
        },
        [&] { tables.open(); });
    std::printf("opening the three tables:            %8.1f ms  ratio %.2f (target 1.5)\n", open, open / baseline);

    const double refresh = medianMs([] {}, [&] { tables.refreshCommand(); });
    std::printf("refresh command:                     %8.1f ms  ratio %.2f (target 1.5)\n", refresh,
                refresh / baseline);

    // Looked-up values of every question (the grid asks only for visible rows; this is the
    // worst case), through the hash index of the categories.
    const int lCategory = tables.questions.fieldIndex(QStringLiteral("l_category"));
    qint64 found = 0;
    const double lookups = medianMs([] {}, [&] {
        found = 0;
        for (int r = 0; r < tables.questions.rowCount(); ++r)
            found += tables.questions.value(r, lCategory).isValid() ? 1 : 0;
    });
    std::printf("l_category of every question:        %8.1f ms  (%lld found)\n", lookups, found);

    const qint64 after = residentKb();
    const qint64 held = tables.heldBytes();
    std::printf("\nrows held: %.1f MB  ratio to file %.2f (target 1.5)\n", double(held) / 1e6,
                double(held) / double(fileBytes));
    std::printf("resident memory of the open tables (VmRSS after - before): %.1f MB  ratio to file %.2f\n",
                double(after - before) / 1e3, double(after - before) * 1e3 / double(fileBytes));
    return 0;
}
