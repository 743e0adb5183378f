// The readers of CSV files and quiz packages on long inputs of odd shapes, through what the
// fuzz targets run (read, then imported into a new base): the time per megabyte of each shape
// at 250 KB and at 1 MB beside that of an ordinary file of the same kind at 1 MB, measured in
// this run. A cost that grows with the square of the size shows as a per-megabyte time that
// grows fourfold from 250 KB to 1 MB, and a ratio far above 1.

#include "fuzz/FuzzRuns.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

using Maker = std::function<QByteArray(qsizetype bytes)>;

struct Shape
{
    const char *name;
    Maker make;
};

QByteArray repeatedTo(const QByteArray &unit, qsizetype bytes)
{
    return unit.repeated(qMax<qsizetype>(1, bytes / unit.size()));
}

QByteArray csvHeader() { return "theme,category,value,question,answer\n"; }

QByteArray contentXml(const QByteArray &themes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><package name=\"P\" version=\"4\" "
           "xmlns=\"http://vladimirkhil.com/ygpackage3.0.xsd\"><rounds><round name=\"R\"><themes>"
        + themes + "</themes></round></rounds></package>";
}

// Seconds per megabyte of one run of `run` on `bytes`.
double secondsPerMegabyte(FuzzRuns::Run run, const QByteArray &bytes)
{
    QElapsedTimer timer;
    timer.start();
    run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return double(timer.nsecsElapsed()) / 1e9 / (double(bytes.size()) / 1e6);
}

void measure(const char *target, FuzzRuns::Run run, const Shape &ordinary, const QList<Shape> &shapes)
{
    constexpr qsizetype Small = 250'000;
    constexpr qsizetype Large = 1'000'000;
    const double base = secondsPerMegabyte(run, ordinary.make(Large));
    std::printf("%s: %-30s %8.3f s/MB at 1 MB (baseline)\n", target, ordinary.name, base);
    std::fflush(stdout);
    for (const Shape &shape : shapes) {
        const double small = secondsPerMegabyte(run, shape.make(Small));
        const double large = secondsPerMegabyte(run, shape.make(Large));
        std::printf("%s: %-30s %8.3f s/MB at 250 KB, %8.3f s/MB at 1 MB  ratio %.2f\n", target, shape.name,
                    small, large, large / base);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    const Shape csvOrdinary{"ordinary rows", [](qsizetype bytes) {
                                return csvHeader()
                                    + repeatedTo("История,Древний мир,100,Кто построил пирамиды?,Египтяне\n", bytes);
                            }};
    measure("csv", FuzzRuns::target("csv")->run, csvOrdinary,
            {
                {"blank lines", [](qsizetype bytes) { return csvHeader() + repeatedTo("\n", bytes); }},
                {"one line without a separator", [](qsizetype bytes) { return QByteArray(bytes, 'x'); }},
                {"separators alone", [](qsizetype bytes) { return csvHeader() + repeatedTo(";;;;,,,,\t\t\n", bytes); }},
                {"one quoted field to the end", [](qsizetype bytes) {
                     return csvHeader() + "A,B,1,\"" + QByteArray(bytes, 'q');
                 }},
                {"quotes doubled", [](qsizetype bytes) { return csvHeader() + "A,B,1,\"" + repeatedTo("\"\"", bytes) + "\",x\n"; }},
                {"rows of one column", [](qsizetype bytes) { return csvHeader() + repeatedTo("x\n", bytes); }},
            });

    const Shape xmlOrdinary{"ordinary themes", [](qsizetype bytes) {
                                return contentXml(repeatedTo(
                                    "<theme name=\"Т\"><questions><question price=\"100\"><params><param name=\"question\" "
                                    "type=\"content\"><item>Кто построил пирамиды?</item></param></params><right>"
                                    "<answer>Египтяне</answer></right></question></questions></theme>",
                                    bytes));
                            }};
    measure("siq_content", FuzzRuns::siqContent, xmlOrdinary,
            {
                {"one long text", [](qsizetype bytes) {
                     return contentXml("<theme name=\"T\"><questions><question price=\"1\"><params><param name=\"question\" "
                                       "type=\"content\"><item>" + QByteArray(bytes, 'x') + "</item></param></params>"
                                       "</question></questions></theme>");
                 }},
                {"empty themes", [](qsizetype bytes) { return contentXml(repeatedTo("<theme name=\"T\"/>", bytes)); }},
                {"questions without text", [](qsizetype bytes) {
                     return contentXml("<theme name=\"T\"><questions>"
                                       + repeatedTo("<question price=\"1\"/>", bytes) + "</questions></theme>");
                 }},
                {"one long name", [](qsizetype bytes) {
                     return contentXml("<theme name=\"" + QByteArray(bytes, 'n') + "\"/>");
                 }},
            });
    return 0;
}
