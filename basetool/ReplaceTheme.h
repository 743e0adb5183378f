#pragma once

#include "content/core/Format.h"

#include <QStringList>

namespace Tool {

// import --replace-theme: the content of sources (one theme; picks.round picks a round of a
// quiz package) in the place of theme key of the base at path. Reports what it changed; throws
// Error naming the file. dropPictures: questions no row names may go with their pictures
// (else refused). verbose: every name cut is named, not only the first few.
int importInPlaceOf(const QString &path, const QStringList &sources, const Content::SourcePicks &picks, qint64 key,
                    bool dropPictures, bool verbose);

} // namespace Tool
