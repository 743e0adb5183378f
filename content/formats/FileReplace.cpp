#include "content/formats/FileReplace.h"

#include "content/base/BaseFailure.h"
#include "content/core/Content.h"
#include "content/core/GuardedSink.h"
#include "content/core/Progress.h"
#include "content/formats/ContentSource.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/SqliteTransaction.h"
#include "data/StagedWrite.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace Content {

ReplaceOutcome replaceTheme(const QString &path, const QStringList &sources, const SourcePicks &picks, qint64 key,
                            qint64 totalBytes, bool dropPictures, Progress &progress)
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
    ReplaceOutcome outcome;
    bool sourceFailed = false;
    // Run afresh should another program write the base meanwhile.
    const auto write = [&](sqlite3 *db) {
        outcome = ReplaceOutcome();
        std::unique_ptr<SqliteTransaction> transaction;
        std::unique_ptr<ThemeReplacement> replacement;
        try {
            transaction = std::make_unique<SqliteTransaction>(db);
            replacement = std::make_unique<ThemeReplacement>(db, key);
            replacement->setDropPictures(dropPictures);
        } catch (const Error &e) {
            throw Error(baseFailureText(path, failureText(e)));
        }
        GuardedSink sink(*replacement);
        progress.setTotal(totalBytes);
        QString reading; // the source being read, named beside the base's failure
        try {
            qint64 offset = 0;
            for (const QString &source : sources) {
                reading = source;
                // Only a spreadsheet's keys are this base's own (export writes them); an Access
                // base's keys are those of its file.
                replacement->setSource(source, sourceFormatOfFile(source).keysOfTheBase);
                progress.setOffset(offset);
                readSource(source, sink, picks, &progress, &outcome.notes);
                offset += QFileInfo(source).size();
            }
            reading.clear();
            progress.stopWhenAsked();
            progress.finish();
            GuardedSink::guarded([&] {
                outcome.result = replacement->finish();
                transaction->commit();
            });
        } catch (const SinkFailure &failure) {
            if (failure.ofTheBase)
                throw Error(baseFailureText(path, failure.message, reading, failure.place));
            throw Error(baseFailureText(path, failure.message));
        } catch (const Stopped &) {
            throw;
        } catch (const Error &) {
            sourceFailed = true; // said as the source's, never as the base's
            throw;
        }
    };
    try {
        StagedWrite::run(connection, write);
    } catch (const Stopped &) {
        throw;
    } catch (const Error &e) {
        if (sourceFailed || e.message().startsWith(path + QStringLiteral(": ")))
            throw;
        throw Error(baseFailureText(path, failureText(e)));
    }
    return outcome;
}

QStringList replaceReport(const QString &path, qint64 key, const ThemeReplacement::Result &result, bool verbose)
{
    QStringList lines;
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
    lines += text;
    if (result.renamed)
        lines += QCoreApplication::translate("zorvenga", "%1: theme %2 is now named \"%3\"").arg(path, QString::number(key), result.name);
    if (!result.picturesRemoved.isEmpty())
        lines += QCoreApplication::translate("zorvenga", "%1: removed with its picture (--drop-pictures): %2", nullptr,
                                             int(result.picturesRemoved.size()))
                     .arg(path, ThemeReplacement::namedQuestions(result.picturesRemoved, -1));
    if (result.namesCut > 0)
        lines += QCoreApplication::translate("zorvenga", "%1: %n name(s) or answer(s) cut to their column's size", nullptr,
                                             int(result.namesCut))
                     .arg(path)
            + QStringLiteral(": ") + firstFewOf(result.cutPlaces, verbose);
    return lines;
}

} // namespace Content
