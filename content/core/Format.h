#pragma once

#include "content/core/ContentSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFile;
class QIODevice;

// The contract of a content format: what a folder under content/ gives the table of formats
// (content/formats/FormatTable.cpp) so that import, export, their help and the fuzz targets
// know it. A format is told by its bytes, never by its name; its reader puts what it reads
// into a ContentSink, and an export's writer is a sink that finishes a file.
namespace Content {

class Progress;

// How many first bytes of a file a format is recognised by (all of a shorter file).
constexpr qsizetype HeadSize = 4096;

// What a source format picks of a file when asked, besides the whole of it.
enum class Pick {
    Nothing,
    Round, // --round K: one round of a package, one tour of an archive file
    Sheet, // --sheet NAME: one sheet of a workbook
};

// What the command line picks of each source (--round, --sheet); a format is given only
// what it picks (Pick), the import refuses the rest before it reads anything.
struct SourcePicks
{
    std::optional<int> round;     // 1-based
    std::optional<QString> sheet; // a sheet's name
};

// One read of a source, besides the sink.
struct SourceRead
{
    QString path;                 // the file; every message names it
    QFile *file = nullptr;        // the file open for reading, just after its head
    QByteArray head;              // its first HeadSize bytes, already read
    SourcePicks picks;
    Progress *progress = nullptr; // when given, told the position reached in the file
    QStringList *notes = nullptr; // when given, what the reader took otherwise than written
};

// A kind of file that import reads. The texts are English, marked for translation in the
// "zorvenga" context (QT_TRANSLATE_NOOP) and translated where they are shown.
struct SourceFormat
{
    // A short name: its fuzz target's and corpus folder's (fuzz/corpus/<id>).
    const char *id;
    // The kind as a message says it: "a quiz package".
    const char *name;
    // Its item in the help of import, without an end mark: lines of at most 76 characters,
    // continued with two spaces; null for a kind that is only recognised to be refused.
    const char *help;
    // The suffixes hosts give such files ("siq"), space-separated, and what to say when a
    // file of that name is not one ("not a quiz package: not a ZIP archive"): told instead
    // of the error of the format that read it. Null for none.
    const char *suffixes;
    const char *misnamed;
    // What it takes besides the whole file.
    Pick picks;
    // The key columns of its rows are the keys of the base it was exported from, so that
    // --replace-theme matches rows to questions by them (a spreadsheet); false where keys
    // are the file's own (an Access base).
    bool keysOfTheBase;
    // Whether the head (a file's first HeadSize bytes, or all of a shorter file) is this
    // kind's. The table asks the formats in its order and takes the first that knows it;
    // path, when not empty, is the file, for a kind that shares a container with another
    // (a ZIP archive) and must look inside.
    bool (*knows)(const QByteArray &head, const QString &path);
    // Reads the file into sink as one source, front to back. Throws Error naming the file,
    // NoTheme before anything reaches sink for a file without a theme of the board; passes
    // the sink's errors through unchanged.
    void (*read)(const SourceRead &read, ContentSink &sink);
    // What a fuzz target runs on a file of this kind: read as read() does, but wholly in
    // this process (where read() would use a child process). Null: no fuzz target.
    void (*readHere)(const SourceRead &read, ContentSink &sink);
    // The name a fuzz target gives the file it reads ("package.siq").
    const char *sampleName;
};

// A sink that writes one file: given the content in nested order, then finish() completes
// it. Every call throws Error, the device's reason for a failed write.
class FileSink : public ContentSink
{
public:
    virtual void finish() = 0;
};

// A kind of file that export writes, told by OUT's suffix.
struct ExportFormat
{
    const char *id;
    // As a message says it ("a quiz package", marked for translation), and its part of the
    // help of export ("a quiz package (version 5, with the pictures)").
    const char *name;
    const char *help;
    // The suffixes that ask for it, space-separated, compared without regard to case.
    const char *suffixes;
    // A writer into out, the file at outPath (written whole or not at all): temporary
    // files go beside it. Throws Error.
    std::unique_ptr<FileSink> (*open)(QIODevice &out, const QString &outPath);
};

} // namespace Content
