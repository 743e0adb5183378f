// The numbers a file's keys are given (their lines, the indexes of what they name) against a
// plain map, for keys in the orders files give them: an export's ascending runs, a sorted
// spreadsheet's any order, keys at the ends of the 64-bit range, and numbers whose steps do
// not fit the compact form.

#include "content/csv/KeyRuns.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>
#include <map>

using Content::KeyRuns;

class KeyRunsTest : public QObject
{
    Q_OBJECT

private slots:
    void sameAsAMap_data();
    void sameAsAMap();
};

using Given = QList<std::pair<qint64, qint64>>; // (key, number), in the order given

void KeyRunsTest::sameAsAMap_data()
{
    QTest::addColumn<Given>("given");
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();

    auto ascending = [](qint64 first, int count, qint64 line = 2, int step = 1) {
        Given given;
        for (int i = 0; i < count; ++i)
            given.append({first + i, line + qint64(i) * step});
        return given;
    };
    QTest::newRow("an export's keys, one line a row") << ascending(1, 1000);
    QTest::newRow("rows of many lines: steps past a byte") << ascending(1, 300, 2, 700);
    Given gaps;
    for (int i = 0; i < 500; ++i)
        gaps.append({qint64(i) * 3 + (i % 7 == 0 ? 1 : 0), 2 + i});
    QTest::newRow("keys with gaps") << gaps;
    Given descending;
    for (int i = 0; i < 500; ++i)
        descending.append({500 - i, 2 + i});
    QTest::newRow("descending") << descending;
    Given shuffled = ascending(1, 2000);
    QRandomGenerator random(5);
    for (qsizetype i = shuffled.size() - 1; i > 0; --i)
        std::swap(shuffled[i], shuffled[qsizetype(random.bounded(quint32(i + 1)))]);
    for (qsizetype i = 0; i < shuffled.size(); ++i)
        shuffled[i].second = 2 + i; // lines ascend whatever order the keys come in
    QTest::newRow("a sorted spreadsheet's any order") << shuffled;
    Given interleaved = ascending(100, 200);
    interleaved.insert(50, {5, 60});   // below every run
    interleaved.insert(120, {400, 200}); // ahead of the run, which then resumes below it
    QTest::newRow("a run broken and resumed") << interleaved;
    QTest::newRow("numbers that step back or stand still")
        << Given{{1, 10}, {2, 3}, {3, 3}, {4, Max}, {5, 0}, {6, 1}, {7, Min}, {8, 300}};
    Given ends{{Max - 2, 1}, {Max - 1, 2}, {Max, 3}, {Min, 4}, {Min + 1, 5}, {-1, 6}, {0, 7}, {1, 8}};
    QTest::newRow("keys at the ends of the range") << ends;
    Given wide = ascending(1, 70, 2);
    wide.append({71, 100'000});
    wide.append(ascending(72, 200, 100'001));
    QTest::newRow("a wide step then more runs across checkpoints") << wide;
}

void KeyRunsTest::sameAsAMap()
{
    QFETCH(Given, given);
    KeyRuns runs;
    std::map<qint64, qint64> expected;
    for (const auto &[key, number] : given) {
        QVERIFY2(!runs.find(key), qPrintable(QString::number(key)));
        runs.insert(key, number);
        expected.emplace(key, number);
        // Each key answers as soon as it is given, and still after the others.
        QCOMPARE(runs.find(key), std::optional<qint64>(number));
    }
    for (const auto &[key, number] : expected)
        QCOMPARE(runs.find(key), std::optional<qint64>(number));
    // Keys never given: beside each given one, and between runs.
    for (const auto &[key, number] : expected) {
        if (key != std::numeric_limits<qint64>::min() && !expected.count(key - 1))
            QVERIFY2(!runs.find(key - 1), qPrintable(QString::number(key - 1)));
        if (key != std::numeric_limits<qint64>::max() && !expected.count(key + 1))
            QVERIFY2(!runs.find(key + 1), qPrintable(QString::number(key + 1)));
    }
}

QTEST_GUILESS_MAIN(KeyRunsTest)
#include "tst_keyruns.moc"
