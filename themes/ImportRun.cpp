/*
 * Imports, replaces or merely counts the contents of files on a thread of its own. start() sets up
 * the outcome and the progress, run() fills the outcome on the new thread, and the thread's end
 * brings control back to the object's thread, where the state is cleared and finished() is
 * emitted. m_thread and m_progress have no lock, so start() and cancel() belong on the object's
 * own thread. Failures of type Error and stops end up in the outcome instead of leaving the
 * thread.
 */
#include "themes/ImportRun.h"

#include "content/base/BaseFailure.h"
#include "content/core/ContentSink.h"
#include "content/core/NoTheme.h"
#include "content/formats/ContentSource.h"
#include "content/formats/FileImport.h"
#include "content/formats/FileReplace.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace {

// What a source holds, counted as it is read.
class CountingSink : public Content::ContentSink
{
public:
    qsizetype themes = 0;
    qsizetype categories = 0;
    qsizetype questions = 0;
    QStringList names; // the first themes' names

    void beginSource(const Content::SourceInfo &) override {}
    Ref addTheme(const Content::Theme &theme) override
    {
        // Up to five names are kept, from themes that have a row; the count below still takes in
        // every theme.
        if (theme.hasRow && names.size() < 5)
            names += theme.name;
        // The count before the increment serves as the reference, so the first theme gets 0.
        return themes++;
    }
    Ref addCategory(Ref, const Content::Category &) override { return categories++; }
    void addQuestion(Ref, const Content::Question &) override { ++questions; }
    void endSource() override {}
};

} // namespace

ImportRun::ImportRun(QString basePath, QObject *parent) : QObject(parent), m_basePath(std::move(basePath))
{
    // Makes the type known to Qt's meta-object system, so that a queued connection can carry an
    // Outcome.
    qRegisterMetaType<ImportRun::Outcome>();
}

ImportRun::~ImportRun()
{
    if (!m_thread)
        return;
    // m_progress is there whenever m_thread is, as start() sets both and the end of a run clears
    // both.
    m_progress->requestStop();
    // The thread works on m_outcome and m_progress, so it must have ended before the members are
    // destroyed. This blocks until the run reacts to the stop.
    m_thread->wait();
    delete m_thread;
}

bool ImportRun::start(Kind kind, const QStringList &sources, Content::BaseWriter::Options options,
                      Content::SourcePicks picks, std::optional<Replace> replace)
{
    // m_thread stays set until the finished handler has run, so a start just after the work ends
    // can still be refused.
    if (m_thread)
        return false;
    m_outcome = std::make_unique<Outcome>();
    m_outcome->kind = kind;
    m_outcome->sources = sources;
    // Drawn at once: the window shows a run however short; the bar is told from the run's thread.
    m_progress = std::make_unique<Content::Progress>(
        [this](int percent) {
            if (percent >= 0)
                emit progressed(percent);
        },
        std::chrono::milliseconds(0));
    // The choices are copied into the thread because start() returns before they are used. The
    // outcome is passed by reference and must not be touched from outside until the thread has
    // finished.
    m_thread = QThread::create([this, options, picks, replace] { run(*m_outcome, options, picks, replace); });
    connect(m_thread, &QThread::finished, this, [this] {
        delete m_thread;
        m_thread = nullptr;
        // Copied and cleared before the signal, so a slot on finished() can start the next run at
        // once.
        const Outcome outcome = *m_outcome;
        m_outcome.reset();
        m_progress.reset();
        emit finished(outcome);
    });
    m_thread->start();
    return true;
}

void ImportRun::cancel()
{
    // Outside a run there is nothing to stop. During one this is a request only, and the end is
    // still told by finished().
    if (m_progress)
        m_progress->requestStop();
}

void ImportRun::run(Outcome &outcome, const Content::BaseWriter::Options &options, const Content::SourcePicks &picks,
                    const std::optional<Replace> &replace)
{
    Content::Progress &progress = *m_progress;
    try {
        // Both kinds of run begin with this check. An Error from it goes straight to the outer
        // handler, without the settling that a failed import gets.
        const qint64 totalBytes = Content::checkSources(outcome.sources, picks);
        if (outcome.kind == Kind::Import) {
            try {
                if (replace) {
                    const Content::ReplaceOutcome replaced = Content::replaceTheme(
                        m_basePath, outcome.sources, picks, replace->key, totalBytes, replace->dropPictures, progress);
                    outcome.notes = replaced.notes;
                    outcome.report = Content::replaceReport(m_basePath, replace->key, replaced.result);
                } else {
                    const Content::ImportOutcome imported =
                        Content::importSources(m_basePath, outcome.sources, options, picks, totalBytes, progress);
                    outcome.notes = imported.notes;
                    outcome.leftOut = imported.result.leftOut.size();
                    outcome.report = Content::importReport(m_basePath, imported, options);
                }
                // The import is done by now, so a failure to list the themes must not turn the
                // outcome into a refusal.
                try {
                    Connection connection(m_basePath);
                    outcome.themes = Content::listThemes(connection);
                } catch (const Error &) {
                    // The window reads them itself, and says what fails.
                }
            } catch (const Content::Stopped &) {
                // Passed on unchanged, so that the outer handler records a stop.
                throw;
            } catch (const Error &e) {
                // The base's connection is closed: a journal the failure left is played back now.
                throw Content::settledFailure(m_basePath, e.message());
            }
            return;
        }
        progress.setTotal(totalBytes);
        // Each source's progress starts where the sizes before it end: after files of 100 and 300
        // bytes, the third starts at 400.
        qint64 offset = 0;
        for (const QString &source : outcome.sources) {
            progress.setOffset(offset);
            CountingSink count;
            const Content::SourceFormat &format = Content::sourceFormatOfFile(source);
            try {
                Content::readSource(source, count, picks, &progress, &outcome.notes);
            } catch (const Content::NoTheme &) {
                // Counted as holding nothing, as the import skips it.
            }
            // Asked after the source is read and before its line is added to the report.
            progress.stopWhenAsked();
            QString line = QCoreApplication::translate("zorvenga", "%1: %2, %n theme(s)", nullptr, int(count.themes))
                               .arg(QFileInfo(source).fileName(), Content::sourceFormatName(format));
            line += QCoreApplication::translate("zorvenga", ", %n categor(y|ies)", nullptr, int(count.categories));
            line += QCoreApplication::translate("zorvenga", ", %n question(s)", nullptr, int(count.questions));
            // With seven themes that all have a row, five names are listed and "; …" follows.
            if (!count.names.isEmpty())
                line += QStringLiteral(": ") + count.names.join(QStringLiteral("; "))
                    + (count.themes > count.names.size() ? QStringLiteral("; …") : QString());
            outcome.report += line;
            offset += QFileInfo(source).size();
        }
    } catch (const Content::Stopped &) {
        outcome.end = End::Stopped;
    } catch (const Error &e) {
        // An Error that comes after a stop was asked for counts as the stop; its message is kept
        // all the same.
        outcome.end = progress.stopAsked() ? End::Stopped : End::Refused;
        outcome.refusal = e.message();
    }
}
