#pragma once

#include "content/ContentSink.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The kinds of content source, told by their first bytes and never by their names.
namespace Content {

enum class SourceKind { QuizPackage, JetBase, AceBase, GameBase, Csv };

// From at least the first 19 bytes: a ZIP archive is a quiz package, 00 01 00 00 with
// "Standard Jet DB" / "Standard ACE DB" an Access base, an SQLite file a base of the game
// (refused as a source: its themes go through an export), anything else a CSV file.
SourceKind sourceKindOf(const QByteArray &head);
SourceKind sourceKindOfFile(const QString &path);
QString sourceKindName(SourceKind kind);

class Progress;

// Refuses a round for a source that is not a quiz package; throws Error naming the file.
void checkRound(const QString &path, SourceKind kind, std::optional<int> round);

// Reads any source into sink as one source, front to back. round (1-based) picks one round
// of a quiz package and is refused for the other kinds; progress, when given, is told the
// position reached in the file. Throws Error naming the file.
void readSource(const QString &path, ContentSink &sink, std::optional<int> round = {},
                Progress *progress = nullptr);
// The same, as one package.
Package readSource(const QString &path, std::optional<int> round = {});

} // namespace Content
