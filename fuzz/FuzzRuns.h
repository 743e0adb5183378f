#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What the program does with one file of each kind that it reads, run on fuzzed bytes. The
// fuzz targets and the replay of their corpora call the same functions. Errors the program
// reports to the user (Error) are part of a run; anything else (a crash, a sanitizer report,
// another exception) is a fault.
namespace FuzzRuns {

using Run = void (*)(const uint8_t *data, size_t size);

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

// The bytes as a source of the content tool, read by the reader of that kind (a quiz
// package, a CSV file, an Access base) and imported into a new empty base as
// `zorvenga-base import --create` does. For an Access base, every table of the file is read
// too, as the reader reads the game's tables.
void siq(const uint8_t *data, size_t size);
// The bytes as the content.xml of a quiz package, parsed and imported as above.
void siqContent(const uint8_t *data, size_t size);
void csv(const uint8_t *data, size_t size);
void jet(const uint8_t *data, size_t size);
// The bytes as a question archive text file, read with every tour and with its second
// tour picked, and imported as above.
void archive(const uint8_t *data, size_t size);

// The bytes as a workbook (.xlsx), its first sheet read and imported as above; the committed
// seeds keep their parts stored, so that mutations reach the XML (read as it streams, before
// the part's checksum is checked at its end).
void xlsx(const uint8_t *data, size_t size);
// The same as an OpenDocument spreadsheet (.ods).
void ods(const uint8_t *data, size_t size);

// Every target built into this program.
std::span<const Target> targets();

} // namespace FuzzRuns
