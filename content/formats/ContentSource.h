#pragma once

#include "content/core/ContentSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The kinds of content source, told by their first bytes and never by their names.
namespace Content {

enum class SourceKind { QuizPackage, JetBase, AceBase, GameBase, QuestionArchive, Csv };

// From the first bytes (HeadSize, or the whole file when it is shorter): a ZIP archive is a
// quiz package, 00 01 00 00 with "Standard Jet DB" / "Standard ACE DB" an Access base, an
// SQLite file a base of the game (refused as a source: its themes go through an export),
// text whose first line is a keyword line of the question archive ("Чемпионат:", "Вопрос 1:",
// in one of its encodings) a question archive file, anything else a CSV file.
constexpr qsizetype HeadSize = 4096;
SourceKind sourceKindOf(const QByteArray &head);
SourceKind sourceKindOfFile(const QString &path);
QString sourceKindName(SourceKind kind);

class Progress;

// Refuses a round for a source that is neither a quiz package nor a question archive file;
// throws Error naming the file.
void checkRound(const QString &path, SourceKind kind, std::optional<int> round);

// Reads any source into sink as one source, front to back. round (1-based) picks one round
// of a quiz package or one tour of a question archive file and is refused for the other
// kinds; progress, when given, is told the position reached in the file; what the reader
// took otherwise than written is added to notes ("source:line: what"), when given. Throws
// Error naming the file: NoTheme, before anything reaches sink, for a question archive
// file that holds no theme for the board.
void readSource(const QString &path, ContentSink &sink, std::optional<int> round = {},
                Progress *progress = nullptr, QStringList *notes = nullptr);
// The same, as one package (its notes in Package::notes).
Package readSource(const QString &path, std::optional<int> round = {});

} // namespace Content
