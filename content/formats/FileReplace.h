#pragma once

#include "content/base/ThemeReplacement.h"
#include "content/core/Format.h"

#include <QString>
#include <QStringList>

// A theme of a base replaced by the content of files, as the content tool's import
// --replace-theme and the themes window both run it: the questions a spreadsheet names by key
// changed in place, rows without a key added, the rest removed, all in one transaction.
namespace Content {

class Progress;

struct ReplaceOutcome
{
    ThemeReplacement::Result result;
    QStringList notes; // what the readers took otherwise than written ("source:line: what")
};

// Puts the one theme the sources hold (picks.round picks a round of a package) in the place of
// theme key of the base at path, which keeps its key. dropPictures: questions no row names go
// also when they hold a picture (otherwise such a replace is refused, naming them). progress is
// told the share of totalBytes read. Throws Error naming the base or the source and its line;
// the base's connection is closed when this returns or throws, and a journal a failure left is
// the caller's to settle (settledFailure).
ReplaceOutcome replaceTheme(const QString &path, const QStringList &sources, const SourcePicks &picks, qint64 key,
                            qint64 totalBytes, bool dropPictures, Progress &progress);

// What the replace did, a line each, as the tool prints them on standard output.
QStringList replaceReport(const QString &path, qint64 key, const ThemeReplacement::Result &result, bool verbose = false);

} // namespace Content
