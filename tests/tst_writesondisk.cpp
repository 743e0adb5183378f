// Writes of the content tool on real disks that refuse them: a small file system that fills
// up in the middle of an import, and a folder that is read-only around a writable base. The
// base is left as it was, with no journal beside it, and the message says why in words.

#include "BaseContent.h"
#include "ContentFiles.h"
#include "TableFixtures.h"
#include "TestSupport.h"
#include "ToolInProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

using Files = QList<std::pair<QString, QByteArray>>;

QString filler(int q, int bytes)
{
    return QString(bytes, QChar(u'а' + q % 32));
}

// A board-game tournament of the question archive: six themes of five questions a tour.
QByteArray archiveFile(int number, int tours)
{
    QString text = u"Чемпионат:\nКубок %1\n\nВид:\nЯ\n\n"_s.arg(number);
    for (int tour = 1; tour <= tours; ++tour) {
        text += u"Тур:\n%1\n\n"_s.arg(tour);
        for (int t = 1; t <= 6; ++t) {
            text += u"Вопрос %1:\nТЕМА %1\n"_s.arg(t);
            for (int i = 1; i <= 5; ++i)
                text += u"   %1. %2?\n"_s.arg(i).arg(filler(i + t, 120));
            text += u"\nОтвет:\n"_s;
            for (int i = 1; i <= 5; ++i)
                text += u"   %1. Ответ %1.\n"_s.arg(i);
            text += u"\n"_s;
        }
    }
    return text.toUtf8();
}

QByteArray csvFile(const QString &theme, int questions, int bytes)
{
    QByteArray csv = "theme,category,value,question,answer\n";
    for (int q = 0; q < questions; ++q)
        csv += u"%1,Раздел %2,%3,%4,Ответ %5\n"_s.arg(theme).arg(q % 6).arg(q % 7 * 100).arg(filler(q, bytes)).arg(q)
                   .toUtf8();
    return csv;
}

QByteArray packageFile(int number)
{
    QString rounds;
    for (int r = 1; r <= 6; ++r) {
        QString themes;
        for (int t = 1; t <= 5; ++t) {
            QString questions;
            for (int p = 1; p <= 5; ++p)
                questions += textQuestion(QString::number(p * 100), filler(p + t + r, 300), u"Ответ"_s);
            themes += u"<theme name=\"Тема %1\"><questions>%2</questions></theme>"_s.arg(t).arg(questions);
        }
        rounds += u"<round name=\"Раунд %1\"><themes>%2</themes></round>"_s.arg(r).arg(themes);
    }
    const QString xml = u"<?xml version=\"1.0\" encoding=\"utf-8\"?><package name=\"Пакет %1\" version=\"5\" "
                        "xmlns=\"https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd\"><rounds>%2</rounds>"
                        "</package>"_s.arg(number).arg(rounds);
    return zipOf({{u"content.xml"_s, xml.toUtf8()}});
}

QStringList smallBase()
{
    return {u"INSERT INTO Themes VALUES (1, 'Лармистон'), (2, 'Разное')"_s,
            u"INSERT INTO Categories (cat_name, theme_id) VALUES ('География', 1), ('Наука', 2)"_s,
            u"INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) VALUES "
            "('Какая река самая длинная?', 1, 100, 'Волга', 1), ('Что такое атом?', 2, 100, 'Частица', 1)"_s};
}

// A base whose theme 1 holds questions of some size.
QStringList largerBase(int questions, int bytes)
{
    QStringList statements = smallBase();
    statements += u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO Questions (q_text, category_id, q_cost, q_answer, q_en) "
                  "SELECT printf('%%d %%s', i, hex(randomblob(%2))), 1, 100, 'Ответ', 1 FROM n"_s
                      .arg(questions).arg(bytes / 2);
    return statements;
}

} // namespace

class WritesOnDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskLeavesTheBase_data();
    void fullDiskLeavesTheBase();
    void readOnlyFolderIsNamed_data();
    void readOnlyFolderIsNamed();
};

void WritesOnDiskTest::fullDiskLeavesTheBase_data()
{
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<Files>("sources");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("freeKb"); // left free on the file system of the base

    // The issue's runs: a small file system that fills while the import writes. Each used to
    // leave the themes and questions written before the disk filled in the base, one commit
    // a question, beside the message "cannot commit - no transaction is active".
    Files archive;
    for (int f = 1; f <= 300; ++f)
        archive += {u"t%1.txt"_s.arg(f), archiveFile(f, 2)};
    QTest::newRow("question archive files") << smallBase() << archive << QStringList{} << 1024;
    QTest::newRow("a large CSV file") << smallBase() << Files{{u"big.csv"_s, csvFile(u"Большая"_s, 12000, 200)}}
                                      << QStringList{} << 1024;
    Files packages;
    for (int p = 1; p <= 30; ++p)
        packages += {u"p%1.siq"_s.arg(p), packageFile(p)};
    QTest::newRow("several packages") << smallBase() << packages << QStringList{} << 1024;
    // Used to exit 1 with the base grown beside a hot journal: copied alone, it was damaged.
    QTest::newRow("--replace-theme with 800 KB free")
        << largerBase(3000, 400) << Files{{u"theme.csv"_s, csvFile(u"Новая"_s, 9000, 200)}}
        << QStringList{u"--replace-theme"_s, u"1"_s} << 800;
}

void WritesOnDiskTest::fullDiskLeavesTheBase()
{
    QFETCH(QStringList, base);
    QFETCH(Files, sources);
    QFETCH(QStringList, options);
    QFETCH(int, freeKb);

    const TestDatabase db(base);
    const QString folder = db.folder();
    QVERIFY(QDir(folder).mkdir(u"full"_s));
    QVERIFY(QDir(folder).mkdir(u"src"_s));
    QStringList args{u"import"_s, folder + u"/full/base.mdb"_s};
    for (const auto &[name, bytes] : sources) {
        QVERIFY(writeBytes(folder + u"/src/"_s + name, bytes));
        args += folder + u"/src/"_s + name;
    }
    args += options;
    const QStringList before = BaseContent::of(db.path());

    // A tmpfs of its own, in a mount namespace of its own, filled but for freeKb, then the base
    // copied in; what the tool leaves there is copied out before the namespace goes.
    const QString script = uR"(
        folder=$1 tool=$2 free=$3
        shift 3
        mount -t tmpfs -o size=64m tmpfs "$folder/full" 2>/dev/null || exit 77
        cp "$folder/base.mdb" "$folder/full/base.mdb"
        cat /dev/zero > "$folder/full/filler" 2>/dev/null
        truncate -s -"$free"K "$folder/full/filler"
        "$tool" "$@" > /dev/null 2> "$folder/err"
        echo $? > "$folder/exit"
        cp "$folder/full/base.mdb" "$folder/after"
        ls -A "$folder/full" > "$folder/left")"_s;
    QProcess shell;
    shell.start(u"unshare"_s, QStringList{u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, folder,
                                          QStringLiteral(ZORVENGA_BASE_TOOL), QString::number(freeKb)}
                                  + args);
    if (!shell.waitForStarted())
        QSKIP("unshare (util-linux) is not installed: the fault test covers a full disk at every write");
    QVERIFY(shell.waitForFinished(240000));
    if (shell.exitCode() == 77 || fileBytes(folder + u"/exit"_s).isEmpty())
        QSKIP("no tmpfs can be mounted here (no user namespaces): the fault test covers a full disk at every write");
    QCOMPARE(shell.exitCode(), 0);

    const QString err = QString::fromUtf8(fileBytes(folder + u"/err"_s));
    QCOMPARE(fileBytes(folder + u"/exit"_s).trimmed(), QByteArray("1"));
    // Said of the base, in words, naming its folder; never as a fault of a source's line.
    const QString said = u"zorvenga-base: %1/full/base.mdb: the disk is full, or your quota on it is used up: "
                         "there is no room in %1/full for the changes"_s.arg(folder);
    QVERIFY2(err.startsWith(said), qPrintable(err));
    QVERIFY2(!err.contains(u"base.mdb: line"_s), qPrintable(err));
    // The base alone is the old base: no journal is left to make it whole.
    QCOMPARE(QString::fromUtf8(fileBytes(folder + u"/left"_s)).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{u"base.mdb"_s, u"filler"_s}));
    QCOMPARE(BaseContent::of(folder + u"/after"_s), before);
}

void WritesOnDiskTest::readOnlyFolderIsNamed_data()
{
    QTest::addColumn<QStringList>("args"); // BASE for the base's path, NEW for one to make, CSV for a source
    QTest::addColumn<QString>("said");     // after "the folder F is read-only: "

    const QString journal = u"the base can be written only where its journal can be made beside it, so its folder "
                            "must be writable too"_s;
    QTest::newRow("import") << QStringList{u"import"_s, u"BASE"_s, u"CSV"_s} << journal;
    QTest::newRow("--replace-theme") << QStringList{u"import"_s, u"BASE"_s, u"CSV"_s, u"--replace-theme"_s, u"1"_s}
                                     << journal;
    QTest::newRow("play") << QStringList{u"play"_s, u"BASE"_s, u"2"_s} << journal;
    QTest::newRow("rename") << QStringList{u"rename"_s, u"BASE"_s, u"1"_s, u"Весенний кубок"_s} << journal;
    QTest::newRow("remove") << QStringList{u"remove"_s, u"BASE"_s, u"2"_s} << journal;
    // A base to make there: it used to say "unable to open database file".
    const QString made = u"no base can be made there"_s;
    QTest::newRow("new") << QStringList{u"new"_s, u"NEW"_s} << made;
    QTest::newRow("import --create") << QStringList{u"import"_s, u"NEW"_s, u"CSV"_s, u"--create"_s} << made;
}

void WritesOnDiskTest::readOnlyFolderIsNamed()
{
    // The base can be written, its folder cannot: the engine has nowhere to make its journal.
    // It used to say "attempt to write a readonly database", which sent the user to the file.
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    const TestDatabase db(smallBase());
    const QString made = db.folder() + u"/new.mdb"_s;
    QTemporaryDir sources;
    const QString csv = sources.filePath(u"q.csv"_s);
    QVERIFY(writeBytes(csv, csvFile(u"Новая"_s, 10, 20)));
    for (QString &arg : args)
        arg.replace(u"BASE"_s, db.path()).replace(u"NEW"_s, made).replace(u"CSV"_s, csv);
    const QString base = args.at(1);
    const QStringList before = BaseContent::of(db.path());

    ToolInProcess::Run run;
    {
        QVERIFY(QFile::setPermissions(db.folder(), QFile::ReadOwner | QFile::ExeOwner));
        const TableFixtures::FilePermissionsObeyed obeyed;
        run = ToolInProcess::run(args, sources.filePath(u"err"_s));
        QVERIFY(QFile::setPermissions(db.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(u"zorvenga-base: %1: the folder %2 is read-only: %3"_s.arg(base, db.folder(), said)),
             qPrintable(run.err));
    QCOMPARE(BaseContent::of(db.path()), before);
    QVERIFY(!QFileInfo::exists(made));
}

QTEST_MAIN(WritesOnDiskTest)
#include "tst_writesondisk.moc"
