/*
 * Puts a failure into words, with where it happened, and settles the journal a failed write left;
 * settledFailure returns its Error for the caller to throw.
 */
#include "content/base/BaseFailure.h"

#include "data/EngineError.h"
#include "data/LeftJournal.h"

#include <QCoreApplication>

namespace Content {

QString failureText(const Error &error)
{
    const auto *engine = dynamic_cast<const EngineError *>(&error);
    return engine ? engine->explanation() : error.message();
}

QString baseFailureText(const QString &path, const QString &what, const QString &source, const QString &place)
{
    if (source.isEmpty())
        return messageAt(path, what);
    // All the values go into one arg() call, so that a "%1" inside a path or message stays plain
    // text.
    if (place.isEmpty())
        return QCoreApplication::translate("zorvenga", "%1: %2 (while reading %3)").arg(path, what, source);
    return QCoreApplication::translate("zorvenga", "%1: %2 (while reading %3, %4)").arg(path, what, source, place);
}

Error settledFailure(const QString &path, const QString &message)
{
    if (LeftJournal::settle(path))
        return Error(message);
    return Error(QStringLiteral("%1; %2").arg(message, LeftJournal::mustStayMessage(path)));
}

} // namespace Content
