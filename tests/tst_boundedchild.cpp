// Work run in a bounded child process: what it returns or throws comes back, and every other
// ending (a loop, a flood of messages, a crash) is an Error with the reason and the child's
// first lines, within its bounds, the caller going on. (The memory bound is met through the
// Access reader, in tst_importaccess.)

#include "content/jet/BoundedChild.h"
#include "data/Error.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

using Content::BoundedChild;
using namespace Qt::StringLiterals;

using Work = std::function<QByteArray()>;
Q_DECLARE_METATYPE(Work)

class BoundedChildTest : public QObject
{
    Q_OBJECT

private slots:
    void endings_data();
    void endings();
};

void BoundedChildTest::endings_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("answer") << Work([] {
        std::printf("said on the way\n");
        return QByteArray(200000, 'a');
    }) << QByteArray(200000, 'a') << QString();
    QTest::newRow("error of the work") << Work([]() -> QByteArray { throw Error(u"table X: bad"_s); })
                                       << QByteArray() << u"table X: bad"_s;
    QTest::newRow("endless loop") << Work([]() -> QByteArray {
        for (volatile bool going = true; going;) {
        }
        return {};
    }) << QByteArray() << u"did not finish within 1 s"_s;
    QTest::newRow("flood of messages") << Work([]() -> QByteArray {
        for (;;)
            std::fprintf(stderr, "mdb_col_to_string: unknown type 0\n");
    }) << QByteArray() << u"wrote more than 4096 bytes of messages; it said: mdb_col_to_string: unknown type 0 / "
                          "mdb_col_to_string: unknown type 0 / mdb_col_to_string: unknown type 0"_s;
    QTest::newRow("crash") << Work([]() -> QByteArray {
        std::printf("offset 12288 is beyond EOF\n\n\n");
        std::fflush(stdout);
        std::raise(SIGSEGV);
        return {};
    }) << QByteArray() << u"ended by signal 11 (Segmentation fault); it said: offset 12288 is beyond EOF"_s;
    QTest::newRow("exit of its own") << Work([]() -> QByteArray {
        std::fprintf(stderr, "Oops! didn't get a full page\n");
        std::fflush(stderr);
        std::_Exit(1); // as libmdb's exit(1), without the handlers a sanitizer adds to it

    }) << QByteArray() << u"ended without an answer (exit code 1); it said: Oops! didn't get a full page"_s;
}

void BoundedChildTest::endings()
{
    QFETCH(Work, work);
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    BoundedChild::Limits limits;
    limits.seconds = 1;
    limits.outputBytes = 4096;
    QElapsedTimer timer;
    timer.start();
    QString message;
    QByteArray got;
    try {
        got = BoundedChild::run(work, limits);
    } catch (const Error &e) {
        message = e.message();
    }
    QCOMPARE(message, error);
    QCOMPARE(got, answer);
    QVERIFY(timer.elapsed() < 10000);
}

QTEST_GUILESS_MAIN(BoundedChildTest)
#include "tst_boundedchild.moc"
