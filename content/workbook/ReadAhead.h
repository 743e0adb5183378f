#pragma once

#include "content/workbook/WorkbookArchive.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A part of a workbook read ahead on a thread of its own: the inflating of a large part (and
// the check of its checksum) then runs beside the scanning of what came before it, and what
// waits is bounded (a few pieces). Nothing else may read the archive meanwhile.
namespace Content {

class ReadAhead
{
public:
    static constexpr qsizetype PieceSize = 128 * 1024;
    static constexpr size_t Depth = 3; // pieces read and waiting, at most

    explicit ReadAhead(WorkbookArchive::Part &in);
    // Stops the thread once its read in hand is done.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Up to maxSize bytes into data, waiting for them when need be; 0 at the part's end,
    // -1 once reading it failed (failure() says why).
    qint64 read(char *data, qint64 maxSize);
    // Why reading failed, once read() said so.
    QString failure() const;
    // The bytes handed out so far.
    qint64 position() const { return m_handed; }

private:
    void run();

    WorkbookArchive::Part &m_in;
    QByteArray m_current; // the piece being handed out
    qsizetype m_currentAt = 0;
    qint64 m_handed = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_ready; // read, waiting to be handed out
    std::deque<QByteArray> m_spare; // handed out, to be filled again
    bool m_ended = false;           // the thread read the part's end, or failed
    bool m_stop = false;
    QString m_failure;
    std::thread m_thread;
};

} // namespace Content
