#pragma once

#include "content/base/BaseFailure.h"
#include "data/Connection.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

// How the content tool and the themes window open the game's base: as the game opens it, and
// with every failure naming the base in words a person can act on.
namespace Content {

// Opens connection's base; when writes, refuses a base that cannot be written ("the base is
// read-only (write-protected)"). Throws Error in the engine's or those words.
void openBase(Connection &connection, bool writes);

// Opens connection's base (at path) for writing; its Error names the base ("base.mdb: ...").
void openBaseForWriting(Connection &connection, const QString &path);

// Runs work(Connection &) on the base at path, opened by openBase, and returns what it
// returns. Every Error names the file; after a failed write no journal is left beside the
// base, or the message says why it must stay.
template<typename Work>
auto onBase(const QString &path, bool writes, Work work)
{
    if (!QFileInfo::exists(path))
        throw Error(QCoreApplication::translate("zorvenga", "%1: no such file").arg(path));
    try {
        Connection connection(path);
        openBase(connection, writes);
        return work(connection);
    } catch (const Error &e) {
        // The connection is closed here: its try block has ended.
        const QString message = baseFailureText(path, failureText(e));
        if (writes)
            throw settledFailure(path, message);
        throw Error(message);
    }
}

} // namespace Content
