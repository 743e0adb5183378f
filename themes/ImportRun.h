#pragma once

#include "content/base/BaseWriter.h"
#include "content/base/ThemeList.h"
#include "content/core/Format.h"
#include "content/core/Progress.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QThread;

// An import into a base, run off the window's thread with the content tool's own import, so
// that the window keeps answering: it tells how far it has got, can be asked to stop (the base
// then stays byte for byte as it was), and ends with what the tool would have said. A survey
// reads the sources the same way without writing, to show what they hold before the host
// decides. One run at a time; destroying it stops a run and waits for its end.
class ImportRun : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Survey, Import };
    enum class End { Done, Refused, Stopped };

    struct Outcome
    {
        Kind kind = Kind::Import;
        End end = End::Done;
        QStringList sources;
        QStringList notes;   // what the readers took otherwise than written, "file:line: what"
        QStringList report;  // the tool's lines: the summary, or what each source holds
        QString refusal;     // the tool's message, naming the file and the line
        qsizetype leftOut = 0; // themes the base held already, left out (Options::again imports them)
        // The base's themes read after a done import, on the run's thread too, so that the
        // window shows them without reading a large base itself; none when that failed.
        std::optional<QList<Content::ThemeSummary>> themes;
    };

    explicit ImportRun(QString basePath, QObject *parent = nullptr);
    ~ImportRun() override;

    bool isRunning() const { return m_thread != nullptr; }
    // Starts a run; false (and nothing started) while another one goes on.
    // The theme an import goes in the place of (import --replace-theme), keeping its key.
    struct Replace
    {
        qint64 key = 0;
        bool dropPictures = false; // questions no row names go also when they hold a picture
    };

    bool start(Kind kind, const QStringList &sources, Content::BaseWriter::Options options = {},
               Content::SourcePicks picks = {}, std::optional<Replace> replace = std::nullopt);
    // Asks the run to stop at the next place a reader reports; finished() follows.
    void cancel();

signals:
    // From 0 to 100, as the sources are read.
    void progressed(int percent);
    void finished(const ImportRun::Outcome &outcome);

private:
    void run(Outcome &outcome, const Content::BaseWriter::Options &options, const Content::SourcePicks &picks,
             const std::optional<Replace> &replace);

    QString m_basePath;
    QThread *m_thread = nullptr; // owned; deleted when its run has ended
    std::unique_ptr<Content::Progress> m_progress;
    std::unique_ptr<Outcome> m_outcome;
};
