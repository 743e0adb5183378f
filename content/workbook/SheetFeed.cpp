/*
 * Carries a sheet's rows between threads as batches of recorded calls: the SheetRows methods add
 * entries to m_filling on the reading thread, send() queues the batches in m_ready, and consume()
 * replays them on the table in the same order. Emptied batches return through m_spare. The mutex
 * guards the queues, the flags and m_failure, while m_filling is the reading thread's alone. A
 * stop travels back as m_stopped, which send() turns into a Stopped exception.
 */
#include "content/workbook/SheetFeed.h"

#include "content/core/Progress.h"
#include "content/workbook/SheetTable.h"

#include <thread>

namespace Content {

namespace {

// Thrown on the reading's thread past the last row a sheet may have: the rows' side refuses
// that row when it comes to it, and nothing after it needs reading.
struct PastTheLastRow
{
};

} // namespace

void SheetFeed::run(SheetTable &table, Progress *progress, const std::function<void(SheetRows &)> &read)
{
    SheetFeed feed;
    std::thread reading([&] { feed.produce(read); });
    try {
        feed.consume(table, progress);
    } catch (...) {
        {
            // The reading may be waiting for room that will no longer come, and this flag lets it
            // go. It must be joined before feed, which it still uses, goes out of scope.
            const std::lock_guard lock(feed.m_mutex);
            feed.m_stopped = true;
        }
        feed.m_changed.notify_all();
        reading.join();
        throw;
    }
    reading.join();
    // Read without the lock, since the join has ended the thread that writes it.
    if (feed.m_failure)
        std::rethrow_exception(feed.m_failure);
}

void SheetFeed::produce(const std::function<void(SheetRows &)> &read)
{
    std::exception_ptr failure;
    try {
        m_filling.entries.reserve(BatchSize);
        read(*this);
    } catch (const Stopped &) {
        return; // the rows' side stopped: nobody waits for the rest
    } catch (const PastTheLastRow &) {
        // the rows' side refuses that row
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        send(); // the rows read before the end, or before the failure
    } catch (const Stopped &) {
        return;
    }
    {
        // Set only after the last batch is queued, so that consume() cannot see the end while rows
        // are still to come.
        const std::lock_guard lock(m_mutex);
        m_failure = failure;
        m_done = true;
    }
    m_changed.notify_all();
}

void SheetFeed::consume(SheetTable &table, Progress *progress)
{
    Batch batch;
    while (true) {
        batch.entries.clear(); // the cells' texts freed here, the room kept
        batch.bytes.clear();
        {
            std::unique_lock lock(m_mutex);
            // The first turn has nothing to give back; later the batch just replayed goes,
            // emptied, to be filled again.
            if (batch.entries.capacity() > 0) {
                m_spare.push_back(std::move(batch));
                batch = Batch();
            }
            m_changed.wait(lock, [&] { return !m_ready.empty() || m_done; });
            if (m_ready.empty())
                return; // read to its end, or to its failure, which run() throws
            batch = std::move(m_ready.front());
            m_ready.pop_front();
        }
        m_changed.notify_all();
        for (const Entry &entry : batch.entries) {
            switch (entry.kind) {
            case Entry::Kind::BeginRow:
                table.beginRow(entry.number);
                break;
            case Entry::Kind::Cell:
                table.cell(qsizetype(entry.number), entry.cell);
                break;
            case Entry::Kind::Utf8Cell:
                table.cell(qsizetype(entry.number),
                           SheetCell{entry.cell.kind, QString::fromUtf8(batch.bytes.data() + entry.bytesAt,
                                                                        qsizetype(entry.bytesSize))});
                break;
            case Entry::Kind::EndRow:
                table.endRow();
                break;
            case Entry::Kind::ReadTo:
                if (progress)
                    progress->at(entry.number);
                break;
            }
        }
    }
}

void SheetFeed::put(Entry entry)
{
    m_filling.entries.push_back(std::move(entry));
    // Checked once the entry is in, so one text can carry a batch past its limit: 65,000 bytes and
    // a text of 2,000 make 67,000, which are then sent together.
    if (m_filling.entries.size() >= BatchSize || m_filling.bytes.size() >= BatchBytes)
        send();
}

void SheetFeed::send()
{
    if (m_filling.entries.empty())
        return;
    Batch next;
    {
        std::unique_lock lock(m_mutex);
        // A full queue holds the reading back here, which is what bounds the memory.
        m_changed.wait(lock, [&] { return m_stopped || m_ready.size() < Depth; });
        if (m_stopped)
            throw Stopped();
        m_ready.push_back(std::move(m_filling));
        if (!m_spare.empty()) {
            next = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    m_changed.notify_all();
    m_filling = std::move(next);
    // A batch that has gone round comes with its room; a new one gets it here, so that its entries
    // need not move as it fills.
    if (m_filling.entries.capacity() < BatchSize)
        m_filling.entries.reserve(BatchSize);
}

void SheetFeed::beginRow(qint64 row)
{
    // The mark is put before the throw: produce() sends it on, and the table's own beginRow() then
    // refuses the row with its message.
    put(Entry{Entry::Kind::BeginRow, row, {}});
    if (row > SheetTable::MaxRows)
        throw PastTheLastRow();
}

void SheetFeed::cell(qsizetype column, const SheetCell &cell)
{
    put(Entry{Entry::Kind::Cell, qint64(column), cell});
}

void SheetFeed::cellUtf8(qsizetype column, SheetCell::Kind kind, QByteArrayView utf8)
{
    // The place is kept as an offset, since the bytes may move as more are appended: with 10 bytes
    // in the batch, a text of 5 is noted as 10 and 5. The text must be copied in before put(),
    // which may send the batch off at once.
    Entry entry{Entry::Kind::Utf8Cell, qint64(column), SheetCell{kind, QString()}, m_filling.bytes.size(), size_t(utf8.size())};
    m_filling.bytes.append(utf8.data(), size_t(utf8.size()));
    put(std::move(entry));
}

void SheetFeed::endRow()
{
    put(Entry{Entry::Kind::EndRow, 0, {}});
}

void SheetFeed::readTo(qint64 filePosition)
{
    put(Entry{Entry::Kind::ReadTo, filePosition, {}});
}

} // namespace Content
