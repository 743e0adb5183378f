// The themes window's writes (play, rename, remove, import, the replace of a theme) run with a write, a sync, a
// truncation or a lock failing at every point in turn, as the content tool's writers are: after
// each run the base is whole and holds what it held before or the complete result, never
// anything between, no journal is left beside it unless the window says why, and the pane of
// messages says of the base what failed.

#include "BaseContent.h"
#include "ContentFiles.h"
#include "FaultVfs.h"
#include "TestSupport.h"
#include "ThemesDriving.h"
#include "app/Program.h"
#include "data/EngineError.h"
#include "data/LeftJournal.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemesWindow.h"
#include "translations/UserLanguage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using FaultVfs::Fault;

Q_DECLARE_METATYPE(FaultVfs::Fault)

namespace {

using ThemesDriving::Shown;
using ThemesDriving::typeText;

} // namespace

class ThemesFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setupApplication();
        QLocale::setDefault(QLocale(QLocale::English));
        UserLanguage::install(*QCoreApplication::instance());
        FaultVfs::install();
        QVERIFY(m_sources.isValid());
        QVERIFY(ContentFiles::writeBytes(m_sources.filePath(u"two.csv"_s), ContentFiles::csvOfTwoThemes()));
        QVERIFY(ContentFiles::writeBytes(m_sources.filePath(u"one.csv"_s), ContentFiles::csvOfOneTheme()));
    }
    void cleanup() { FaultVfs::disarm(); }

    void everyWriteAtEveryPoint_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Fault>("fault");
        for (const char *action : {"play", "rename", "remove", "import", "replace"})
            for (const Fault fault : {Fault::DiskFull, Fault::IoError, Fault::IoErrorPersistent, Fault::Busy})
                QTest::addRow("%s, %s", action, FaultVfs::name(fault)) << QString::fromLatin1(action) << fault;
    }
    void everyWriteAtEveryPoint()
    {
        QFETCH(QString, action);
        QFETCH(Fault, fault);
        const TestDatabase pristine(BaseContent::smallBase());
        QTemporaryDir dir;
        const QString base = dir.filePath(u"base.mdb"_s);

        // Runs the action in a fresh window over a fresh base, the fault armed at point n
        // (none without n); told gets the pane's messages that came of it.
        const auto act = [&](std::optional<int> n, QStringList &told) {
            QFile::remove(base);
            QFile::remove(LeftJournal::pathOf(base));
            if (!QFile::copy(pristine.path(), base))
                qFatal("cannot copy the base");
            Shown shown(base);
            const qsizetype earlier = shown.window.messages().size();
            shown.window.choose(2);
            shown.table()->setFocus();
            ModalAnswerer answers;
            if (action == u"remove"_s)
                answers.expectBox(u"&Yes"_s);
            QSignalSpy ended(&shown.window, &ThemesWindow::importEnded);
            if (n)
                FaultVfs::arm(fault, *n);
            if (action == u"play"_s) {
                QTest::keySequence(shown.table(), QKeySequence(Qt::CTRL | Qt::Key_P));
            } else if (action == u"rename"_s) {
                QTest::keySequence(shown.table(), QKeySequence(Qt::Key_F2));
                auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                if (!editor)
                    qFatal("no editor for the name");
                editor->selectAll();
                typeText(editor, u"Весенний кубок"_s);
                QTest::keyClick(editor, Qt::Key_Return);
                // The item view commits on its next turn of the event loop.
                QTest::qWait(0);
                QTRY_VERIFY(!shown.table()->findChild<QLineEdit *>() || !shown.table()->findChild<QLineEdit *>()->isVisible());
            } else if (action == u"remove"_s) {
                QTest::keySequence(shown.table(), QKeySequence::Delete);
            } else {
                if (action == u"import"_s)
                    shown.window.importFiles({m_sources.filePath(u"two.csv"_s)});
                else
                    shown.window.importFiles({m_sources.filePath(u"one.csv"_s)}, {}, {}, ImportRun::Replace{2, false});
                if (!ended.wait(20000))
                    qFatal("the import never ended");
            }
            FaultVfs::disarm();
            QTRY_VERIFY(!shown.window.isReadingThemes());
            QTRY_VERIFY(noModalLeft());
            told = shown.window.messages().mid(earlier);
        };

        const QStringList before = BaseContent::of(pristine.path());
        QStringList clean;
        act(std::nullopt, clean);
        const QStringList complete = BaseContent::of(base);
        QCOMPARE(complete.first(), u"integrity: ok"_s);
        QVERIFY2(complete != before, qPrintable(clean.join(u'\n')));

        const QString cause = fault == Fault::DiskFull ? u"the disk is full, or your quota on it is used up"_s
            : fault == Fault::Busy                      ? EngineError::inUseMessage()
                                                        : u"the disk could not be read or written"_s;
        int failed = 0;
        bool journalKept = false; // a journal the window could not play back, and said so
        for (int n = 1;; ++n) {
            QVERIFY2(n < 2000, "the write never got through");
            QStringList told;
            act(n, told);
            if (QTest::currentTestFailed())
                return;
            const bool fired = FaultVfs::fired();
            const QString where = u"fault at point %1: %2"_s.arg(n).arg(told.join(u" / "_s));
            const QFileInfo journal(LeftJournal::pathOf(base));
            const bool journalLeft = journal.exists() && journal.size() > 0;
            const QString said = told.join(u'\n');
            if (fault == Fault::IoErrorPersistent) {
                QVERIFY2(!journalLeft || said.contains(LeftJournal::mustStayMessage(base)), qPrintable(where));
                journalKept = journalKept || journalLeft;
            } else {
                QVERIFY2(!journalLeft, qPrintable(where));
            }
            const QStringList after = BaseContent::of(base);
            QVERIFY2(after.first() == u"integrity: ok"_s, qPrintable(where + u": "_s + after.first()));
            if (after == complete) {
                if (!fired)
                    break;
                continue;
            }
            ++failed;
            QVERIFY2(after == before, qPrintable(where + u"\n"_s + after.join(u'\n')));
            // Said of the base, in the tool's words for the cause.
            const auto refusal = std::find_if(told.begin(), told.end(), [&](const QString &line) {
                return line.startsWith(base + u": "_s) && line.contains(cause);
            });
            QVERIFY2(refusal != told.end(), qPrintable(where));
        }
        QVERIFY(failed > 0);
        if (fault == Fault::IoErrorPersistent)
            QVERIFY(journalKept);
    }

private:
    QTemporaryDir m_sources;
};

QTEST_MAIN(ThemesFaultsTest)
#include "tst_themesfaults.moc"
