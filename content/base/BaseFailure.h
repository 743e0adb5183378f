#pragma once

#include "data/Error.h"

#include <QString>

// How a failure of writing the base is told, by the content tool and the themes window alike.
namespace Content {

// What the base's failure says: an engine's failure in words a person can act on (a full
// disk, a read-only folder, another program's lock), anything else as it is.
QString failureText(const Error &error);
// "FILE: what", and where the base failed while a source was read, that source and the place
// in it: "base.mdb: the disk is full, ... (while reading q.csv, line 793)".
QString baseFailureText(const QString &path, const QString &what, const QString &source = QString(),
                        const QString &place = QString());
// After a failed write of the base at path, once its connections are closed: a journal the
// failure left beside it is played back, so that the base is as it was; where that fails
// too, the message gains that the journal must stay with the base.
Error settledFailure(const QString &path, const QString &message);

} // namespace Content
