// A process of the data layer killed (SIGKILL) in the middle of posting, fifty times at random
// moments: the file stays sound, holds the old row or the new one and never a mix, and the
// next run opens it.

#include "EditorTables.h"
#include "TestDatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Kills = 50;

// The text that generation `n` of the question holds: some 40 KB, so that one post writes
// pages of the table, of its overflow chain and of the journal.
QString textOf(qint64 n)
{
    return u"Поколение %1. "_s.arg(n).repeated(1500);
}

// The child: posts generation after generation of question 1 through the editor's tables
// until it is killed. Writes one byte to `ready` once the tables are open.
[[noreturn]] void postForever(const QString &path, int ready)
{
    EditorTables t(path);
    t.openAll();
    const int text = t.questions.fieldIndex(u"q_text"_s);
    const int cost = t.questions.fieldIndex(u"q_cost"_s);
    qint64 n = t.questions.fieldValue(cost).toLongLong();
    const char byte = 1;
    if (write(ready, &byte, 1) != 1)
        _exit(2);
    for (;;) {
        ++n;
        t.questions.setFieldText(text, textOf(n));
        t.questions.setFieldText(cost, QString::number(n));
        t.questions.post();
    }
}

} // namespace

class KillMidWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void killedPosterLeavesOldOrNewRow();
};

void KillMidWriteTest::killedPosterLeavesOldOrNewRow()
{
    TestDatabase db({u"INSERT INTO Categories (cat_id, cat_name, theme_id) VALUES (1, 'История', 1)"_s,
                     u"INSERT INTO Questions (q_id, q_text, category_id, q_cost) VALUES (1, '%1', 1, 0)"_s.arg(textOf(0))});
    qint64 seen = 0;
    int hotJournals = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        QVERIFY(pipe(ready) == 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            close(ready[0]);
            postForever(db.path(), ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (started) // a few posts' worth of time, so the kill lands anywhere in one
            usleep(QRandomGenerator::global()->bounded(1000, 12000));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(started, "the child did not open the tables");
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        if (QFile::exists(db.path() + u"-journal"_s))
            ++hotJournals;

        // The next run opens the file (rolling back a write that was cut off) and reads one
        // whole row: the text belongs to the value.
        {
            EditorTables next(db.path());
            next.openAll();
            QCOMPARE(next.questions.rowCount(), 1);
            const qint64 n = next.questions.fieldValue(next.questions.fieldIndex(u"q_cost"_s)).toLongLong();
            QVERIFY2(n >= seen, qPrintable(u"generation %1 after %2"_s.arg(n).arg(seen)));
            QVERIFY2(next.questions.fieldValue(next.questions.fieldIndex(u"q_text"_s)).toString() == textOf(n),
                     qPrintable(u"the text is not that of generation %1"_s.arg(n)));
            seen = n;
        }
        QCOMPARE(db.scalar(u"PRAGMA integrity_check"_s), u"ok"_s);
    }
    // Some kills fell while a row was being written (a journal was left to roll back), and
    // posts got through between them.
    qInfo("%d of %d kills left a transaction to roll back; %lld posts in all", hotJournals, Kills, seen);
    QVERIFY(hotJournals > 0);
    QVERIFY(seen > 0);
}

QTEST_GUILESS_MAIN(KillMidWriteTest)
#include "tst_killmidwrite.moc"
