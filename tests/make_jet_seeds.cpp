// Writes the Access seeds of the jet fuzz corpus that hold the game's three tables, made by
// JetBuilder (no fixture is copied): make_jet_seeds fuzz/corpus/jet

#include "JetBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;
using JetBuilder::Column;
using JetBuilder::Table;
using JetBuilder::Type;

namespace {

// Some rows break the links between tables: category 5 names theme 99 and question 13 names
// category 42, neither of which exists. Key 13 occurs twice, question 12 is mostly nulls, and the
// last column holds 0, 1 and 2.
QList<Table> gameTables()
{
    return JetBuilder::gameTables(
        {{1, u"Тема"_s}, {2, u"Вторая тема"_s}},
        {{3, u"Кошки && собаки"_s, 1}, {4, u"Реки"_s, 1}, {5, u"Ничья"_s, 99}},
        {{10, u"Кто?"_s, 3, QVariant(), 100, u"Кот"_s, 1},
         {11, u"Где?"_s, 3, QByteArray("\x89PNG\r\n\x1a\n", 8), 200, u"Там"_s, 1},
         {12, QVariant(), 4, QVariant(), QVariant(), QVariant(), 0},
         {13, u"Чей?"_s, 42, QVariant(), 300, u"Ничей"_s, 1},
         {13, u"Тот же ключ"_s, 4, QVariant(), 100, u"Да"_s, 2}});
}

// Keys and values in columns of reals: whole numbers, and ones no 64-bit key holds.
QList<Table> realKeys()
{
    QList<Table> tables = JetBuilder::gameTables({}, {}, {});
    // Tables and columns are picked by position: tables[0] is the themes with their key in column
    // 0, tables[2] the questions with their cost in column 4.
    tables[0].columns[0].type = Type::Double;
    // 100.0 is a whole number that fits an integer key. 9223372036854775808.0 is one more than the
    // largest signed 64-bit value, and 1e300, infinity and NaN fit none either.
    tables[0].rows = {{100.0, u"Сто"_s}, {1e300, u"Много"_s}, {std::nan(""), u"Не число"_s},
                      {std::numeric_limits<double>::infinity(), u"Бесконечность"_s},
                      {9223372036854775808.0, u"Два в 63-й"_s}};
    tables[2].columns[4].type = Type::Double;
    tables[2].rows = {{1, u"В"_s, 1, QVariant(), 100.5, u"О"_s, 1}};
    return tables;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncating first means a shorter seed leaves no tail of an older file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_jet_seeds FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QByteArray columnsWithoutEnd = JetBuilder::build(gameTables());
    // Questions' definition (page 8) claims 65,535 columns and continues on itself.
    constexpr int Definition = 8 * JetBuilder::PageSize;
    // Two bytes of 0xff read as 65,535 in either byte order.
    columnsWithoutEnd[Definition + 45] = char(0xff);
    columnsWithoutEnd[Definition + 46] = char(0xff);
    // 8 is this page's own number, so a reader that follows the link arrives here again.
    columnsWithoutEnd[Definition + 4] = 8;
    // The truncated seed keeps three whole pages and 100 bytes of the next, so it ends well before
    // the Questions definition on page 8.
    const QList<std::pair<QString, QByteArray>> seeds{
        {u"game-tables"_s, JetBuilder::build(gameTables())},
        {u"game-tables-real-keys"_s, JetBuilder::build(realKeys())},
        {u"game-tables-columns-without-end"_s, columnsWithoutEnd},
        {u"game-tables-truncated"_s, JetBuilder::build(gameTables()).left(3 * JetBuilder::PageSize + 100)},
    };
    for (const auto &[name, bytes] : seeds) {
        // The folder must exist already, since opening a file creates no directories. The first
        // failure ends the run with 1, and seeds written before it stay.
        if (!write(folder.filePath(name), bytes)) {
            std::fprintf(stderr, "make_jet_seeds: cannot write %s\n", qPrintable(folder.filePath(name)));
            return 1;
        }
    }
    return 0;
}
