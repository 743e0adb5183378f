#pragma once

#include "content/workbook/SheetRows.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Content {

class Progress;
class SheetTable;

// A sheet read on a thread of its own while its rows are taken on this one: the scanning of
// the sheet's XML and the making of its cells run beside the rows' rules and the writing of
// what they make. What waits between them is bounded (a few batches of cells). The rows come
// to the table in the order they are read, and a failure of the reading comes after the rows
// read before it, so that whichever is first in the sheet is the one told, as when both ran
// on one thread.
class SheetFeed : public SheetRows
{
public:
    static constexpr size_t BatchSize = 512;  // cells and row marks a batch
    static constexpr size_t Depth = 4;        // batches waiting, at most
    static constexpr size_t BatchBytes = 64 * 1024; // of texts as UTF-8, a batch (past a longer text)

    // Runs read on a thread of its own, handing what it puts to table on this thread, and
    // the positions it reads to to progress (when given); returns when both are done, throws
    // what the first of them threw.
    static void run(SheetTable &table, Progress *progress, const std::function<void(SheetRows &)> &read);

    void beginRow(qint64 row) override;
    void cell(qsizetype column, const SheetCell &cell) override;
    void cellUtf8(qsizetype column, SheetCell::Kind kind, QByteArrayView utf8) override;
    void endRow() override;
    void readTo(qint64 filePosition) override;

private:
    struct Entry
    {
        enum class Kind { BeginRow, Cell, Utf8Cell, EndRow, ReadTo };
        Kind kind;
        qint64 number; // the row, the column, or the position
        SheetCell cell; // a Utf8Cell's kind alone: its text is in the batch's bytes
        size_t bytesAt = 0;
        size_t bytesSize = 0;
    };
    struct Batch
    {
        std::vector<Entry> entries;
        std::string bytes;
    };
    // Thrown on the reading's thread once the rows' side has stopped taking rows.
    struct Stopped
    {
    };

    SheetFeed() = default;
    void put(Entry entry);
    void send(); // the batch in hand, waiting for room
    void produce(const std::function<void(SheetRows &)> &read);
    void consume(SheetTable &table, Progress *progress);

    Batch m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    std::vector<Batch> m_spare; // batches taken, to be filled again
    bool m_done = false;        // the reading ended (m_failure says whether it failed)
    bool m_stopped = false;     // the rows' side stopped taking rows
    std::exception_ptr m_failure;
};

} // namespace Content
