#pragma once

#include "content/Content.h"

#include <QByteArray>
#include <QString>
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

// Reads any source. round (1-based) picks one round of a quiz package or one tour of a
// question archive file and is refused for the other kinds. Throws Error naming the file
// (NoTheme for a question archive file that holds no theme for the board).
Package readSource(const QString &path, std::optional<int> round = {});

} // namespace Content
