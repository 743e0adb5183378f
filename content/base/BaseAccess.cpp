/*
 * Opens a connection and turns a base that opened but cannot be changed into an Error, which the
 * writing variant rewords with the base's path.
 */
#include "content/base/BaseAccess.h"

namespace Content {

void openBase(Connection &connection, bool writes)
{
    connection.open();
    if (writes && !connection.isChangeable())
        throw Error(QCoreApplication::translate("zorvenga", "the base is read-only (write-protected)"));
}

void openBaseForWriting(Connection &connection, const QString &path)
{
    try {
        openBase(connection, true);
    } catch (const Error &e) {
        throw Error(baseFailureText(path, failureText(e)));
    }
}

} // namespace Content
