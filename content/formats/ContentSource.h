#pragma once

#include "content/core/ContentSink.h"
#include "content/core/Format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Import's side of the table of formats: which format a source is, told by its first bytes
// and never by its name, and its reading.
namespace Content {

class Progress;

// From the first bytes (HeadSize, or the whole file when it is shorter): the first format of
// the table that knows them (a ZIP archive is a quiz package, 00 01 00 00 with "Standard Jet
// DB" / "Standard ACE DB" an Access base, an SQLite file a base of the game, text whose first
// line is a keyword line of the question archive a question archive file, anything else a
// CSV file). path, when given, is the file, for a format that must look inside.
const SourceFormat &sourceFormatOf(const QByteArray &head, const QString &path = {});
// Throws Error naming the file when it cannot be read.
const SourceFormat &sourceFormatOfFile(const QString &path);
// The format's name as a message says it ("a quiz package"), translated.
QString sourceFormatName(const SourceFormat &format);

// Refuses what picks asks of a format that does not pick it (a round of a CSV file); throws
// Error naming the file.
void checkPicks(const QString &path, const SourceFormat &format, const SourcePicks &picks);

// The help of import's SOURCE: one paragraph a format, in the table's order.
QString sourceFormatsHelp();

// Reads any source into sink as one source, front to back, by the format its bytes are.
// picks are checked as checkPicks does; progress, when given, is told the position reached
// in the file; what the reader took otherwise than written is added to notes
// ("source:line: what"), when given. Throws Error naming the file: NoTheme, before anything
// reaches sink, for a question archive file that holds no theme for the board.
void readSource(const QString &path, ContentSink &sink, const SourcePicks &picks = {},
                Progress *progress = nullptr, QStringList *notes = nullptr);
// The same, as one package (its notes in Package::notes).
Package readSource(const QString &path, const SourcePicks &picks);

} // namespace Content
