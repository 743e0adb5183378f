// The command table of zorvenga-base, walked: for every command the program runs what the
// table declares of it before the command's own work: its count of arguments (too few and too
// many are wrong usage) and its use of the base (a base it reads or writes must be there, one
// it makes must not be).

#include "ContentFiles.h"
#include "basetool/CommandTable.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace ContentFiles;
using namespace Qt::StringLiterals;

namespace {

// Arguments after FILE that each command takes without a fault of their own, so that only the
// base can be wrong. A command added to the table needs its row here.
const QHash<QString, QStringList> rightArguments{
    {u"new"_s, {}},
    {u"import"_s, {u"q.csv"_s}},
    {u"export"_s, {u"out.csv"_s}},
    {u"sheet"_s, {u"out.pdf"_s}},
    {u"check"_s, {}},
    {u"themes"_s, {}},
    {u"play"_s, {u"2"_s}},
    {u"rename"_s, {u"2"_s, u"Имя"_s}},
    {u"remove"_s, {u"2"_s}},
};

const QByteArray Csv("theme,category,value,question,answer\nТема,Категория,100,Вопрос?,Ответ\n");

QString usageFault(const QString &command, const QString &what)
{
    return u"zorvenga-base: %1: %2\nTry 'zorvenga-base %1 --help'.\n"_s.arg(command, what);
}

struct BaseFault
{
    const char *use;
    bool baseThere;  // the fault: the base is there (for a command that makes it) or not
    QString message; // what the tool says of it
};

// What each use of the base says of a base that is not as it must be.
BaseFault faultOf(Tool::BaseUse use)
{
    switch (use) {
    case Tool::BaseUse::Reads:
        return {"reads", false, u"base.mdb: no such file"_s};
    case Tool::BaseUse::Writes:
        return {"writes", false, u"base.mdb: no such file"_s};
    case Tool::BaseUse::WritesOrMakes:
        return {"writes or makes", false, u"base.mdb: no such file (--create makes a new base)"_s};
    case Tool::BaseUse::Makes:
        return {"makes", true, u"base.mdb already exists"_s};
    }
    return {};
}

} // namespace

class CommandTableTest : public QObject
{
    Q_OBJECT

private slots:
    void argumentCounts_data();
    void argumentCounts();
    void baseAsDeclared_data();
    void baseAsDeclared();
};

void CommandTableTest::argumentCounts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    for (const Tool::Command &command : Tool::commands()) {
        const QString name = QString::fromLatin1(command.name);
        QTest::addRow("%s: too few", command.name)
            << QStringList{name} + QStringList(command.fewestArguments - 1, u"x"_s) << usageFault(name, u"missing arguments"_s);
        if (command.mostArguments != Tool::AnyNumber)
            QTest::addRow("%s: too many", command.name)
                << QStringList{name} + QStringList(command.mostArguments + 1, u"x"_s) << usageFault(name, u"too many arguments"_s);
    }
}

void CommandTableTest::argumentCounts()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const ToolRun run = runBaseTool(args, folder.path());
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void CommandTableTest::baseAsDeclared_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("baseThere");
    QTest::addColumn<QString>("message");
    for (const Tool::Command &command : Tool::commands()) {
        const BaseFault fault = faultOf(command.base);
        QTest::addRow("%s (%s)", command.name, fault.use)
            << QString::fromLatin1(command.name) << fault.baseThere << u"zorvenga-base: "_s + fault.message + u'\n';
    }
}

void CommandTableTest::baseAsDeclared()
{
    QFETCH(QString, command);
    QFETCH(bool, baseThere);
    QFETCH(QString, message);
    QVERIFY2(rightArguments.contains(command), "the test names no right arguments for the command");
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeBytes(dir.filePath(u"q.csv"_s), Csv));
    const QString base = dir.filePath(u"base.mdb"_s);
    const QByteArray before("a file that is there");
    if (baseThere)
        QVERIFY(writeBytes(base, before));

    const ToolRun run = runBaseTool(QStringList{command, u"base.mdb"_s} + rightArguments.value(command), folder.path());
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // Nothing made, nothing changed.
    QCOMPARE(QFileInfo::exists(base), baseThere);
    if (baseThere)
        QCOMPARE(fileBytes(base), before);
    QCOMPARE(dir.entryList(QDir::Files | QDir::NoDotAndDotDot).size(), baseThere ? 2 : 1);
}

QTEST_GUILESS_MAIN(CommandTableTest)
#include "tst_commandtable.moc"
