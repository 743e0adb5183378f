#pragma once

#include "content/core/ContentSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The kinds of content source, told by their first bytes and never by their names.
namespace Content {

enum class SourceKind { QuizPackage, JetBase, AceBase, GameBase, QuestionArchive, Csv, Xlsx, Ods, Xls };

// From the first bytes (HeadSize, or the whole file when it is shorter): a ZIP archive is a
// quiz package, 00 01 00 00 with "Standard Jet DB" / "Standard ACE DB" an Access base, an
// SQLite file a base of the game (refused as a source: its themes go through an export),
// text whose first line is a keyword line of the question archive ("Чемпионат:", "Вопрос 1:",
// in one of its encodings) a question archive file, D0 CF 11 E0 (an OLE2 compound file) an
// Excel 97-2003 workbook, anything else a CSV file.
constexpr qsizetype HeadSize = 4096;
SourceKind sourceKindOf(const QByteArray &head);
// The same, and of a ZIP archive by what it holds: a workbook (xl/workbook.xml) is .xlsx, one
// whose mimetype says so an OpenDocument spreadsheet, any other a quiz package.
SourceKind sourceKindOfFile(const QString &path);
QString sourceKindName(SourceKind kind);
// A spreadsheet's rows (CSV or a workbook's sheet): their key columns are a base's own keys,
// as export writes them.
bool isSpreadsheet(SourceKind kind);

class Progress;

// Refuses a round for a source that is neither a quiz package nor a question archive file;
// throws Error naming the file.
void checkRound(const QString &path, SourceKind kind, std::optional<int> round);
// Refuses a sheet's name for a source that is no workbook (.xlsx, .ods, .xls).
void checkSheet(const QString &path, SourceKind kind, const std::optional<QString> &sheet);

// Reads any source into sink as one source, front to back. round (1-based) picks one round
// of a quiz package or one tour of a question archive file and is refused for the other
// kinds; progress, when given, is told the position reached in the file; what the reader
// took otherwise than written is added to notes ("source:line: what"), when given. Throws
// Error naming the file: NoTheme, before anything reaches sink, for a question archive
// file that holds no theme for the board. sheet names the sheet of a workbook to read (its
// first by default), refused for the other kinds.
void readSource(const QString &path, ContentSink &sink, std::optional<int> round = {},
                Progress *progress = nullptr, QStringList *notes = nullptr,
                const std::optional<QString> &sheet = {});
// The same, as one package (its notes in Package::notes).
Package readSource(const QString &path, std::optional<int> round = {});

} // namespace Content
