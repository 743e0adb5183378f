#include "basetool/ReplaceTheme.h"

#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/core/Progress.h"
#include "content/formats/FileImport.h"
#include "content/formats/FileReplace.h"
#include "data/Error.h"

namespace Tool {

int importInPlaceOf(const Invocation &call, const Content::SourcePicks &picks, qint64 key, bool dropPictures,
                    bool verbose)
{
    const QStringList &sources = call.arguments();
    // Every source is there and of a kind that fits the options before the base is touched.
    const qint64 totalBytes = Content::checkSources(sources, picks);
    const QString &path = call.existingBase();

    Content::ReplaceOutcome replaced;
    try {
        Content::Progress progress(terminalProgress(QStringLiteral("importing")), progressDelay());
        replaced = Content::replaceTheme(path, sources, picks, key, totalBytes, dropPictures, progress);
    } catch (const Error &e) {
        // The base's connection is closed: a journal the failure left is played back now.
        throw settledFailure(path, e.message());
    }
    for (const QString &note : replaced.notes)
        reportError(note);
    for (const QString &line : Content::replaceReport(path, key, replaced.result, verbose))
        reportInfo(line);
    return ExitOk;
}

} // namespace Tool
