#pragma once

#include "content/workbook/SpooledStrings.h"

#include <QString>

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <thread>

namespace Content {

class XmlScanner;

// A workbook's shared strings, read from their part on a thread of their own (on the archive
// opened again: libzip reads one archive from one thread) while the sheet that names them is
// read: a cell waits only for the string it names, and the strings past a few hundred KB
// wait in a temporary file (SpooledStrings). A fault of the part is the workbook's fault
// whatever the sheet holds: it is told before any of the sheet's (failure()).
class SharedStrings
{
public:
    // Starts reading part of the archive at path (none: the workbook has no shared strings).
    SharedStrings(const QString &path, const QString &sourceName, const QString &part);
    // Stops the reading, if it is not done.
    ~SharedStrings();
    SharedStrings(const SharedStrings &) = delete;
    SharedStrings &operator=(const SharedStrings &) = delete;

    // The string at index, waiting for it; none when the part holds no such string (then
    // count() says how many it holds). Throws the part's Error when reading it failed first.
    std::optional<QString> at(qsizetype index);
    qsizetype count();
    // Waits for the part's end; throws its Error when reading it failed.
    void finish();

    // The text of a string item (a shared one, or a cell's inline one) just begun: its t, or
    // its runs' t joined, without the phonetic runs (rPh) that only guide reading. scratch
    // holds its UTF-8 on the way.
    static QString itemText(XmlScanner &xml, std::string &scratch);
    // Text as Office Open XML escapes it (ST_Xstring): "_x000D_" is a carriage return, and a
    // "_" that begins such a form is itself written "_x005F_".
    static QString unescaped(const QString &text);

private:
    void read(const QString &path, const QString &sourceName, const QString &part);

    SpooledStrings m_strings;
    std::atomic<bool> m_stop = false;
    std::exception_ptr m_failure; // set by the thread before it closes m_strings
    std::thread m_thread;
};

} // namespace Content
