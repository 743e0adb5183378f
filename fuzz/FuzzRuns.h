#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace Content {
struct SourceFormat;
}

// What the program does with one file of each kind that it reads, run on fuzzed bytes. The
// fuzz targets and the replay of their corpora call the same functions. Errors the program
// reports to the user (Error) are part of a run; anything else (a crash, a sanitizer report,
// another exception) is a fault.
namespace FuzzRuns {

using Run = std::function<void(const uint8_t *data, size_t size)>;

struct Target
{
    const char *name; // as on the replay's command line and in fuzz/corpus/<name>
    Run run;
};

// The bytes as base.mdb: opened as the game opens it, the editor's three tables opened as
// at start-up with every field of every row read (looked-up ones too), the board of theme 1
// built and the question statement run for each of its questions, then the refresh command
// and every field read again; then the content tool's check and its exports (a package of
// every theme, theme 1 as CSV).
void database(const uint8_t *data, size_t size);

// The bytes as a source of the content tool in the given format, read by its reader as it
// reads in this process (SourceFormat::readHere) and imported into a new empty base as
// `zorvenga-base import --create` does; a format that picks rounds is read whole and with
// its second round picked.
void source(const Content::SourceFormat &format, const uint8_t *data, size_t size);
// The bytes as the content.xml of a quiz package, parsed and imported as above.
void siqContent(const uint8_t *data, size_t size);

// Every target built into this program: database, siq_content, and one for each source
// format of the table that has a fuzz run, named by its id (siq, csv, jet, archive, ...).
std::span<const Target> targets();
// The target of that name; null when there is none.
const Target *target(const char *name);

} // namespace FuzzRuns
