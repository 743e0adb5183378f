#include "basetool/ReplaceTheme.h"

#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/formats/ContentSource.h"
#include "content/formats/FileImport.h"
#include "content/core/GuardedSink.h"
#include "content/core/Progress.h"
#include "content/base/ThemeReplacement.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/SqliteTransaction.h"
#include "data/StagedWrite.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace Tool {

namespace {

Content::ThemeReplacement::Result replaceTheme(const QString &path, const QStringList &sources,
                                               const Content::SourcePicks &picks, qint64 key, qint64 totalBytes,
                                               bool dropPictures, QStringList &notes);
void reportReplaced(const QString &path, qint64 key, const Content::ThemeReplacement::Result &result,
                    const QStringList &notes, bool verbose);

} // namespace

int importInPlaceOf(const Invocation &call, const Content::SourcePicks &picks, qint64 key, bool dropPictures,
                    bool verbose)
{
    const QStringList &sources = call.arguments();
    // Every source is there and of a kind that fits the options before the base is touched.
    const qint64 totalBytes = Content::checkSources(sources, picks);
    const QString &path = call.existingBase();

    QStringList notes; // what a reader took otherwise than written
    Content::ThemeReplacement::Result result;
    try {
        result = replaceTheme(path, sources, picks, key, totalBytes, dropPictures, notes);
    } catch (const Error &e) {
        // The base's connection is closed: a journal the failure left is played back now.
        throw settledFailure(path, e.message());
    }
    reportReplaced(path, key, result, notes, verbose);
    return ExitOk;
}

namespace {

Content::ThemeReplacement::Result replaceTheme(const QString &path, const QStringList &sources,
                                               const Content::SourcePicks &picks, qint64 key, qint64 totalBytes,
                                               bool dropPictures, QStringList &notes)
{
    // The sources are read as they are written into the base, in one transaction that holds
    // the base's lock only for a moment (see StagedWrite); the base's failures are told from a
    // source's as they pass back through the reader.
    Connection connection(path);
    try {
        connection.open();
        if (!connection.isChangeable())
            throw Error(QCoreApplication::translate("zorvenga", "the base is read-only (write-protected)"));
    } catch (const Error &e) {
        throw Error(baseFailureText(path, failureText(e)));
    }
    Content::ThemeReplacement::Result result;
    bool sourceFailed = false;
    // Run afresh should another program write the base meanwhile.
    const auto write = [&](sqlite3 *db) {
        notes.clear();
        std::unique_ptr<SqliteTransaction> transaction;
        std::unique_ptr<Content::ThemeReplacement> replacement;
        try {
            transaction = std::make_unique<SqliteTransaction>(db);
            replacement = std::make_unique<Content::ThemeReplacement>(db, key);
            replacement->setDropPictures(dropPictures);
        } catch (const Error &e) {
            throw Error(baseFailureText(path, failureText(e)));
        }
        Content::GuardedSink sink(*replacement);
        Content::Progress progress(terminalProgress(QStringLiteral("importing")), progressDelay());
        progress.setTotal(totalBytes);
        QString reading; // the source being read, named beside the base's failure
        try {
            qint64 offset = 0;
            for (const QString &source : sources) {
                reading = source;
                // Only a spreadsheet's keys are this base's own (export writes them); an Access
                // base's keys are those of its file.
                replacement->setSource(source, Content::sourceFormatOfFile(source).keysOfTheBase);
                progress.setOffset(offset);
                Content::readSource(source, sink, picks, &progress, &notes);
                offset += QFileInfo(source).size();
            }
            reading.clear();
            progress.finish();
            Content::GuardedSink::guarded([&] {
                result = replacement->finish();
                transaction->commit();
            });
        } catch (const Content::SinkFailure &failure) {
            if (failure.ofTheBase)
                throw Error(baseFailureText(path, failure.message, reading, failure.place));
            throw Error(baseFailureText(path, failure.message));
        } catch (const Error &) {
            sourceFailed = true; // said as the source's, never as the base's
            throw;
        }
    };
    try {
        StagedWrite::run(connection, write);
    } catch (const Error &e) {
        if (sourceFailed || e.message().startsWith(path + QStringLiteral(": ")))
            throw;
        throw Error(baseFailureText(path, failureText(e)));
    }
    return result;
}

void reportReplaced(const QString &path, qint64 key, const Content::ThemeReplacement::Result &result,
                    const QStringList &notes, bool verbose)
{
    for (const QString &note : notes)
        reportError(note);
    QString text = QCoreApplication::translate("zorvenga", "%1: theme %2 \"%3\" replaced: %4, %5 added, %6 removed, %7 left as they were")
                       .arg(path, QString::number(key), result.name,
                            QCoreApplication::translate("zorvenga", "%n question(s) changed", nullptr, int(result.changed)),
                            QString::number(result.added), QString::number(result.removed),
                            QString::number(result.unchanged));
    if (result.categoriesAdded > 0 || result.categoriesRemoved > 0 || result.categoriesRenamed > 0) {
        text += QCoreApplication::translate("zorvenga", "; categories: %1 added, %2 removed")
                    .arg(result.categoriesAdded)
                    .arg(result.categoriesRemoved);
        // A category renamed in every row is a change too, not one "left as it was".
        if (result.categoriesRenamed > 0)
            text += QCoreApplication::translate("zorvenga", ", %n renamed", nullptr, int(result.categoriesRenamed));
    }
    if (result.keptOffBoard > 0)
        text += QCoreApplication::translate("zorvenga", "; %1 kept off the board").arg(result.keptOffBoard);
    reportInfo(text);
    if (result.renamed)
        reportInfo(QCoreApplication::translate("zorvenga", "%1: theme %2 is now named \"%3\"").arg(path, QString::number(key), result.name));
    if (!result.picturesRemoved.isEmpty())
        reportInfo(QCoreApplication::translate("zorvenga", "%1: removed with its picture (--drop-pictures): %2", nullptr,
                                               int(result.picturesRemoved.size()))
                       .arg(path, Content::ThemeReplacement::namedQuestions(result.picturesRemoved, -1)));
    if (result.namesCut > 0)
        reportInfo(QCoreApplication::translate("zorvenga", "%1: %n name(s) or answer(s) cut to their column's size", nullptr,
                                               int(result.namesCut))
                       .arg(path)
                   + QStringLiteral(": ") + Content::firstFewOf(result.cutPlaces, verbose));
}

} // namespace

} // namespace Tool
