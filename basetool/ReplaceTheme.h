#pragma once

#include "content/core/Format.h"

#include <QStringList>

namespace Tool {

class Invocation;

// import --replace-theme: the content of the sources (the arguments after FILE: one theme;
// picks.round picks a round of a quiz package) in the place of theme key of the base FILE,
// which must be there (--create makes none for it). Reports what it changed; throws Error
// naming the file. dropPictures: questions no row names may go with their pictures (else
// refused). verbose: every name cut is named, not only the first few.
int importInPlaceOf(const Invocation &call, const Content::SourcePicks &picks, qint64 key, bool dropPictures,
                    bool verbose);

} // namespace Tool
