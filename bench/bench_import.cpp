// zorvenga-base import against the sqlite3 command-line program's .import, in one run:
// a CSV of 400,000 questions in 10,000 categories (quoted fields with quotes, line breaks and
// Cyrillic), generated here, imported into a new base by the tool and into one table by
// sqlite3; the peak memory of that import against a 4,000-question one (the import streams:
// goal at most 1.5x); the time per megabyte of files of odd shapes against the ordinary
// file's (parsing is linear: a field of a million line breaks, 1.5 million blank lines, an
// unclosed quote at the start of 64 MB); then every fixture package, imported by the tool
// into a new base. Prints each median and the ratios (the goals: within 1.2x of sqlite3;
// every package under 50 ms); and workbooks of the same rows, an .xlsx with shared strings and
// an .ods as LibreOffice writes them, and the tool's .ods export, against the CSV's import
// and a hundredth of their rows ("bench_import workbooks" times those alone).

#include "BenchText.h"
#include "BenchTiming.h"
#include "ChildRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <malloc.h>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

constexpr int Categories = 10'000;
constexpr int QuestionsPerCategory = 40;
constexpr int CategoriesPerTheme = 1'000;
constexpr int Runs = 5;

QByteArray russianUtf8(QRandomGenerator &random, int words)
{
    return russianWords(random, words).toUtf8();
}

// One field quoted as a spreadsheet writes it.
QByteArray quoted(const QByteArray &text)
{
    QByteArray field = text;
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

QByteArray bigCsv(int categories = Categories)
{
    QRandomGenerator random(8);
    QByteArray csv = "theme;category;value;question;answer\r\n";
    csv.reserve(80 * 1024 * 1024);
    for (int c = 0; c < categories; ++c) {
        const QByteArray theme = quoted("Тема " + QByteArray::number(c / CategoriesPerTheme + 1));
        const QByteArray category = quoted("Категория \"" + QByteArray::number(c) + "\" " + russianUtf8(random, 2));
        for (int q = 0; q < QuestionsPerCategory; ++q) {
            QByteArray question = russianUtf8(random, 6 + int(random.bounded(10)));
            if (q % 3 == 0)
                question += "\r\n«" + russianUtf8(random, 3) + "», \"сказал\" он";
            csv += theme + ';' + category + ';' + QByteArray::number((q % 6 + 1) * 100) + ';' + quoted(question + '?')
                   + ';' + quoted(russianUtf8(random, 2)) + "\r\n";
        }
    }
    return csv;
}

bool run(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_import: %s failed\n", qPrintable(program));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString tool = QStringLiteral(ZORVENGA_BASE_TOOL);
    // "bench_import workbooks [FOLDER]" times the workbooks alone (against the CSV of the same
    // rows, measured in the same run as ever), and leaves them in FOLDER when one is named.
    const QStringList arguments = QCoreApplication::arguments();
    const bool onlyWorkbooks = arguments.size() > 1 && arguments.at(1) == u"workbooks";
    const QString keepIn = onlyWorkbooks && arguments.size() > 2 ? arguments.at(2) : QString();
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("questions.csv"));
    {
        QFile file(csvPath);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(bigCsv());
    }
    std::printf("CSV: %d questions in %d categories, %.1f MB\n", Categories * QuestionsPerCategory, Categories,
                double(QFile(csvPath).size()) / 1e6);

    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString table = dir.filePath(QStringLiteral("table.db"));
    bool ok = true;
    auto import = [&](const QString &source) {
        QFile::remove(base);
        const ChildRun run = runChild(tool, {QStringLiteral("import"), base, source, QStringLiteral("--create")}, dir.path());
        ok = ok && run.exitCode == 0;
        return run;
    };
    const QString smallPath = dir.filePath(QStringLiteral("small.csv"));
    {
        QFile file(smallPath);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(bigCsv(Categories / 100));
    }
    double importMs = 0;
    if (!onlyWorkbooks) {
        // The two are run by turns, so that a change in the machine's load falls on both alike.
        std::vector<double> importTimes;
        std::vector<double> sqliteTimes;
        double bigPeak = 0;
        for (int i = 0; i < Runs; ++i) {
            const ChildRun run = import(csvPath);
            importTimes.push_back(run.ms);
            bigPeak = std::max(bigPeak, run.peakMb);
            // sqlite3 makes the table from the header and fills it in one transaction.
            QFile::remove(table);
            const ChildRun sqlite = runChild(QStringLiteral("sqlite3"), {table, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                                                                          QStringLiteral(".import questions.csv questions")}, dir.path());
            ok = ok && sqlite.exitCode == 0;
            sqliteTimes.push_back(sqlite.ms);
        }
        if (!ok) {
            std::fprintf(stderr, "bench_import: an import failed\n");
            return 1;
        }
        importMs = median(importTimes);
        const double sqliteMs = median(sqliteTimes);
        std::printf("import of the CSV:   %8.1f ms\n", importMs);
        std::printf("sqlite3 .import:     %8.1f ms\n", sqliteMs);
        std::printf("ratio:               %8.2f (goal: at most 1.20)\n", importMs / sqliteMs);

        // Peak memory: the same rows, a hundredth of them.
        double smallPeak = 0;
        for (int i = 0; i < 3; ++i)
            smallPeak = std::max(smallPeak, import(smallPath).peakMb);
        std::printf("\npeak memory, import of %d questions: %6.1f MB\n", QuestionsPerCategory * Categories / 100, smallPeak);
        std::printf("peak memory, import of %d questions: %6.1f MB\n", QuestionsPerCategory * Categories, bigPeak);
        std::printf("ratio:                                 %6.2f (goal: at most 1.50)\n", bigPeak / smallPeak);
    }

    // Workbooks of the same rows: an .xlsx and an .ods laid out as LibreOffice writes them (every
    // text of the .xlsx a shared string, the sheet naming them by number), zipped by zip -6;
    // an .ods as the tool exports one. Each imported against the CSV of the same rows, its
    // peak memory against a workbook of a hundredth of them (the parts are read as streams,
    // the shared strings spooled: goal at most 1.5x; time goal at most 2x the CSV's).
    {
        double sheetMb = 0;
        double stringsMb = 0;
        double odsContentMb = 0;
        auto makeXlsx = [&](const QString &name, int categories) -> QString {
            QRandomGenerator random(8);
            const QString folder = dir.filePath(name + QStringLiteral(".parts"));
            QDir().mkpath(folder + QStringLiteral("/_rels"));
            QDir().mkpath(folder + QStringLiteral("/xl/_rels"));
            QDir().mkpath(folder + QStringLiteral("/xl/worksheets"));
            auto write = [&](const QString &path, const QByteArray &bytes) {
                QFile file(folder + u'/' + path);
                return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
            };
            const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
            const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
            bool written = write(QStringLiteral("[Content_Types].xml"),
                                 "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>")
                           && write(QStringLiteral("_rels/.rels"),
                                    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                    "relationships\"><Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" "
                                    "Target=\"xl/workbook.xml\"/></Relationships>")
                           && write(QStringLiteral("xl/workbook.xml"),
                                    "<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
                                    + "\"><sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                           && write(QStringLiteral("xl/_rels/workbook.xml.rels"),
                                    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                    "relationships\"><Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" "
                                    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
                                    + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
            QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main + "\"><sheetData>";
            QByteArray strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">";
            qint64 count = 0;
            // Each text once, as a spreadsheet keeps them, named by its number.
            QHash<QByteArray, qint64> numbers;
            auto shared = [&](const QByteArray &text) {
                if (const auto known = numbers.constFind(text); known != numbers.constEnd())
                    return *known;
                numbers.insert(text, count);
                QByteArray escaped = text;
                escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
                strings += "<si><t xml:space=\"preserve\">" + escaped + "</t></si>";
                return count++;
            };
            auto textCell = [&](int row, char column, const QByteArray &text) {
                return "<c r=\"" + QByteArray(1, column) + QByteArray::number(row) + "\" t=\"s\"><v>"
                       + QByteArray::number(shared(text)) + "</v></c>";
            };
            int row = 1;
            sheet += "<row r=\"1\">" + textCell(1, 'A', "theme") + textCell(1, 'B', "category") + textCell(1, 'C', "value")
                     + textCell(1, 'D', "question") + textCell(1, 'E', "answer") + "</row>";
            for (int c = 0; c < categories; ++c) {
                const QByteArray theme = "Тема " + QByteArray::number(c / CategoriesPerTheme + 1);
                const QByteArray category = "Категория \"" + QByteArray::number(c) + "\" " + russianUtf8(random, 2);
                for (int q = 0; q < QuestionsPerCategory; ++q) {
                    QByteArray question = russianUtf8(random, 6 + int(random.bounded(10)));
                    if (q % 3 == 0)
                        question += "\n«" + russianUtf8(random, 3) + "», \"сказал\" он";
                    ++row;
                    sheet += "<row r=\"" + QByteArray::number(row) + "\">" + textCell(row, 'A', theme)
                             + textCell(row, 'B', category) + "<c r=\"C" + QByteArray::number(row) + "\"><v>"
                             + QByteArray::number((q % 6 + 1) * 100) + "</v></c>" + textCell(row, 'D', question + '?')
                             + textCell(row, 'E', russianUtf8(random, 2)) + "</row>";
                }
            }
            written = written && write(QStringLiteral("xl/worksheets/sheet1.xml"), sheet + "</sheetData></worksheet>")
                      && write(QStringLiteral("xl/sharedStrings.xml"), strings + "</sst>");
            if (sheetMb == 0 && categories == Categories) {
                sheetMb = double(sheet.size()) / 1e6;
                stringsMb = double(strings.size()) / 1e6;
            }
            const QString path = dir.filePath(name);
            QFile::remove(path);
            written = written && runChild(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("-r"),
                                                                  path, QStringLiteral(".")}, folder).exitCode == 0;
            QDir(folder).removeRecursively();
            ok = ok && written;
            return path;
        };
        const QString bigXlsx = makeXlsx(QStringLiteral("big.xlsx"), Categories);
        const QString smallXlsx = makeXlsx(QStringLiteral("small.xlsx"), Categories / 100);
        // An .ods of the same rows laid out as LibreOffice writes one: a cell's type twice, a
        // paragraph a line, the sheet's empty rows to its last one repeated; its mimetype stored first.
        auto makeOds = [&](const QString &name, int categories) -> QString {
            QRandomGenerator random(8);
            const QString folder = dir.filePath(name + QStringLiteral(".parts"));
            QDir().mkpath(folder + QStringLiteral("/META-INF"));
            auto write = [&](const QString &path, const QByteArray &bytes) {
                QFile file(folder + u'/' + path);
                return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
            };
            auto text = [](const QByteArray &value) {
                QByteArray escaped = value;
                escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
                return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>"
                       + escaped.replace("\n", "</text:p><text:p>") + "</text:p></table:table-cell>";
            };
            QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                                 "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                                 "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
                                 "office:version=\"1.3\"><office:body><office:spreadsheet><table:table table:name=\"Лист1\" "
                                 "table:style-name=\"ta1\"><table:table-column table:style-name=\"co1\" "
                                 "table:number-columns-repeated=\"5\" table:default-cell-style-name=\"Default\"/>";
            content += "<table:table-row table:style-name=\"ro1\">" + text("theme") + text("category") + text("value")
                       + text("question") + text("answer") + "</table:table-row>";
            int rows = 1;
            for (int c = 0; c < categories; ++c) {
                const QByteArray theme = "Тема " + QByteArray::number(c / CategoriesPerTheme + 1);
                const QByteArray category = "Категория \"" + QByteArray::number(c) + "\" " + russianUtf8(random, 2);
                for (int q = 0; q < QuestionsPerCategory; ++q) {
                    QByteArray question = russianUtf8(random, 6 + int(random.bounded(10)));
                    if (q % 3 == 0)
                        question += "\n«" + russianUtf8(random, 3) + "», \"сказал\" он";
                    const QByteArray value = QByteArray::number((q % 6 + 1) * 100);
                    content += "<table:table-row table:style-name=\"ro1\">" + text(theme) + text(category)
                               + "<table:table-cell office:value-type=\"float\" office:value=\"" + value
                               + "\" calcext:value-type=\"float\"><text:p>" + value + "</text:p></table:table-cell>"
                               + text(question + '?') + text(russianUtf8(random, 2)) + "</table:table-row>";
                    ++rows;
                }
            }
            content += "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\""
                       + QByteArray::number(1048576 - rows) + "\"><table:table-cell table:number-columns-repeated=\"5\"/>"
                       "</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>";
            bool written = write(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
                           && write(QStringLiteral("content.xml"), content)
                           && write(QStringLiteral("META-INF/manifest.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest xmlns:manifest=\"urn:oasis:"
                                    "names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\"><manifest:file-entry "
                                    "manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument."
                                    "spreadsheet\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
                                    "manifest:media-type=\"text/xml\"/></manifest:manifest>");
            if (odsContentMb == 0 && categories == Categories)
                odsContentMb = double(content.size()) / 1e6;
            const QString path = dir.filePath(name);
            QFile::remove(path);
            written = written
                      && runChild(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-0"), path,
                                                          QStringLiteral("mimetype")}, folder).exitCode == 0
                      && runChild(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-6"),
                                                          QStringLiteral("-r"), path, QStringLiteral("content.xml"),
                                                          QStringLiteral("META-INF")}, folder).exitCode == 0;
            QDir(folder).removeRecursively();
            ok = ok && written;
            return path;
        };
        const QString bigLibreOds = makeOds(QStringLiteral("big-libreoffice.ods"), Categories);
        const QString smallLibreOds = makeOds(QStringLiteral("small-libreoffice.ods"), Categories / 100);
        // What making them took goes back to the system, so that a child started from here
        // does not count it as its own.
        malloc_trim(0);
        // The .ods the tool writes of the same rows: from the base the CSV import made.
        QFile::remove(base);
        import(csvPath);
        const QString bigOds = dir.filePath(QStringLiteral("big.ods"));
        ok = ok && runChild(tool, {QStringLiteral("export"), base, bigOds}, dir.path()).exitCode == 0;
        // The export's rows carry the keys, which an import checks: the CSV the tool exports
        // of the same base holds those rows as CSV.
        const QString bigExportCsv = dir.filePath(QStringLiteral("big-export.csv"));
        ok = ok && runChild(tool, {QStringLiteral("export"), base, bigExportCsv}, dir.path()).exitCode == 0;
        QFile::remove(base);
        import(smallPath);
        const QString smallOds = dir.filePath(QStringLiteral("small.ods"));
        ok = ok && runChild(tool, {QStringLiteral("export"), base, smallOds}, dir.path()).exitCode == 0;
        if (!ok) {
            std::fprintf(stderr, "bench_import: the workbooks could not be made (is zip installed?)\n");
            return 1;
        }
        std::printf("\nworkbooks of the same %d questions: .xlsx %.1f MB zipped (its sheet %.1f MB, shared strings "
                    "%.1f MB), .ods %.1f MB\n", Categories * QuestionsPerCategory,
                    double(QFile(bigXlsx).size()) / 1e6, sheetMb, stringsMb, double(QFile(bigOds).size()) / 1e6);
        std::printf("an .ods as LibreOffice writes the same rows: %.1f MB zipped (content.xml %.1f MB)\n",
                    double(QFile(bigLibreOds).size()) / 1e6, odsContentMb);
        std::printf("(the .xlsx and LibreOffice's .ods against the CSV above; the tool's .ods export, with its keys, "
                    "against the tool's CSV export of the same base, %.1f MB)\n", double(QFile(bigExportCsv).size()) / 1e6);
        std::printf("%-8s %12s %12s %7s %14s %14s %7s\n", "", "import ms", "CSV ms", "ratio", "peak MB small",
                    "peak MB big", "ratio");
        for (const auto &[kind, bigPath, smallWorkbook, sameRowsCsv] :
             {std::tuple{".xlsx", bigXlsx, smallXlsx, csvPath}, std::tuple{".ods", bigLibreOds, smallLibreOds, csvPath},
              std::tuple{".ods out", bigOds, smallOds, bigExportCsv}}) {
            std::vector<double> times;
            std::vector<double> csvTimes;
            double peakBig = 0;
            double peakSmall = 0;
            for (int i = 0; i < 3; ++i) {
                const ChildRun run = import(bigPath);
                times.push_back(run.ms);
                peakBig = std::max(peakBig, run.peakMb);
                csvTimes.push_back(import(sameRowsCsv).ms);
                peakSmall = std::max(peakSmall, import(smallWorkbook).peakMb);
            }
            if (!ok) {
                std::fprintf(stderr, "bench_import: a workbook's import failed\n");
                return 1;
            }
            std::printf("%-8s %12.1f %12.1f %7.2f %14.1f %14.1f %7.2f\n", kind, median(times), median(csvTimes),
                        median(times) / median(csvTimes), peakSmall, peakBig, peakBig / peakSmall);
        }
        std::printf("(goals: time at most 2.00 of the CSV's, memory at most 1.50)\n");
        if (!keepIn.isEmpty())
            for (const QString &path : {bigXlsx, smallXlsx, bigLibreOds, smallLibreOds, bigOds, smallOds, csvPath, smallPath,
                                        bigExportCsv})
                QFile::copy(path, QDir(keepIn).filePath(QFileInfo(path).fileName()));
    }
    if (onlyWorkbooks)
        return ok ? 0 : 1;

    // Odd shapes, each against the ordinary file's time per megabyte. Those that are
    // refused (blank lines alone, an unclosed quote) are refused after reading them.
    // The program's start with nothing to do is taken off each, to compare the reading.
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i)
        starts.push_back(runChild(tool, {QStringLiteral("--help")}, dir.path()).ms);
    const double startMs = median(starts);
    const double ordinaryPerMb = (importMs - startMs) / (double(QFile(csvPath).size()) / 1e6);
    // Each shape at two sizes, the second four times the first: linear reading takes as long
    // a megabyte at both (a quadratic one four times as long at the second).
    struct Shape
    {
        const char *name;
        std::function<QByteArray(int scale)> bytes;
        int exitCode;
    };
    const QByteArray header = "theme;category;value;question;answer\r\n";
    const std::vector<Shape> shapes{
        {"a field of line breaks (1 and 4 million)",
         [&](int scale) { return header + "A;C;1;\"" + QByteArray(1000000 * scale, '\n') + "\";a\r\n"; }, 0},
        {"blank lines (1.5 and 6 million)",
         [&](int scale) { return header + QByteArray(1500000 * scale, '\n'); }, 1},
        {"an unclosed quote on line 2 (16 and 64 MB)",
         [&](int scale) {
             QByteArray bytes = header + "A;C;1;\"q\r\n";
             const QByteArray row = "Тема;Категория;100;вопрос без кавычек;ответ\r\n";
             bytes.reserve(16 * 1000 * 1000 * scale + row.size());
             while (bytes.size() < 16 * 1000 * 1000 * scale)
                 bytes += row;
             return bytes;
         }, 1},
    };
    std::printf("\nthe program's start: %.1f ms, taken off each\n", startMs);
    std::printf("ordinary file: %.1f ms per MB\n", ordinaryPerMb);
    std::printf("%-44s %13s %13s %7s (goal: at most 1.50)\n", "", "ms/MB small", "ms/MB 4x", "ratio");
    for (const Shape &shape : shapes) {
        double perMb[2] = {0, 0};
        for (int size = 0; size < 2; ++size) {
            const QString path = dir.filePath(QStringLiteral("shape.csv"));
            const QByteArray bytes = shape.bytes(size == 0 ? 1 : 4);
            {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly))
                    return 1;
                file.write(bytes);
            }
            std::vector<double> times;
            for (int i = 0; i < 3; ++i) {
                QFile::remove(base);
                const ChildRun run = runChild(tool, {QStringLiteral("import"), base, path, QStringLiteral("--create")},
                                              dir.path());
                ok = ok && run.exitCode == shape.exitCode;
                times.push_back(run.ms);
            }
            perMb[size] = std::max(0.0, median(times) - startMs) / (double(bytes.size()) / 1e6);
            QFile::remove(path);
        }
        std::printf("%-44s %13.1f %13.1f %7.2f\n", shape.name, perMb[0], perMb[1], perMb[1] / perMb[0]);
    }
    if (!ok) {
        std::fprintf(stderr, "bench_import: a shape was not read as expected\n");
        return 1;
    }

    const QDir fixtures(QStringLiteral(ZORVENGA_FIXTURES "/siq"));
    std::printf("\nzorvenga-base --help (the program's start): %6.1f ms\n", startMs);
    // The real packages lie beside the checkout; a clone on its own has none to time.
    if (!fixtures.exists()) {
        std::printf("no folder %s: the packages are not timed\n", qPrintable(fixtures.path()));
        return ok ? 0 : 1;
    }
    double worst = 0;
    for (const QString &name : fixtures.entryList({QStringLiteral("*.siq")}, QDir::Files, QDir::Name)) {
        const double ms = medianMs(5, [&] { QFile::remove(base); }, [&] {
            ok = ok && run(tool, {QStringLiteral("import"), base, fixtures.filePath(name), QStringLiteral("--create")}, dir.path());
        });
        worst = std::max(worst, ms);
        std::printf("import of %-18s %6.1f ms, %.2f of the 50 ms goal\n", qPrintable(name), ms, ms / 50.0);
    }
    std::printf("slowest package: %.1f ms (goal: under 50 ms)\n", worst);
    return ok ? 0 : 1;
}
