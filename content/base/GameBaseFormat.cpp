/*
 * Recognises an SQLite database by its first bytes and refuses it with an error that names the way
 * round: export, then import the exported file. The table at the end ties both functions together,
 * and the refusal leaves the sink untouched.
 */
#include "content/base/GameBaseFormat.h"

#include "data/Error.h"

#include <QCoreApplication>

namespace Content {

namespace {

bool knowsGameBase(const QByteArray &head, const QString &)
{
    // The explicit length makes the closing zero byte count as the sixteenth; a shorter head never
    // matches.
    return head.startsWith(QByteArrayView("SQLite format 3\0", 16));
}

void refuseGameBase(const SourceRead &read, ContentSink &)
{
    throw Error(QCoreApplication::translate("zorvenga", "%1: a base of the game, not a source to import: to copy its "
                                                        "themes, export them (zorvenga-base export %1 themes.siq) "
                                                        "and import that file")
                    .arg(read.path));
}

} // namespace

const SourceFormat gameBaseSource{
    .id = "base",
    .name = QT_TRANSLATE_NOOP("zorvenga", "a base of the game"),
    .help = nullptr,
    .suffixes = nullptr,
    .misnamed = nullptr,
    .picks = Pick::Nothing,
    .keysOfTheBase = false,
    .knows = knowsGameBase,
    .read = refuseGameBase,
    .readHere = nullptr,
    .sampleName = nullptr,
};

} // namespace Content
