#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

class QIODevice;

// Compresses bytes given piece by piece (raw deflate at the ZIP entries' level) into a
// device, on a thread of its own: the compressing of a large content.xml then runs beside
// the reading of the base that makes it, and what waits for it is bounded (a few pieces).
namespace Content {

class DeflateStream
{
public:
    explicit DeflateStream(QIODevice &out);
    // Stops the thread; what was not finished is dropped.
    ~DeflateStream();
    DeflateStream(const DeflateStream &) = delete;
    DeflateStream &operator=(const DeflateStream &) = delete;

    // Throws Error when writing into the device failed.
    void write(QByteArrayView bytes);
    // Compresses what is left and waits for it; throws Error when writing failed.
    void finish();

    // Of the bytes given, and of what they became; valid after finish().
    quint32 crc() const { return m_crc; }
    qint64 size() const { return m_size; }
    qint64 compressedSize() const { return m_compressedSize; }

private:
    void hand(QByteArray piece);
    void run();
    void throwIfFailed();

    QIODevice &m_out;
    QByteArray m_piece; // filled by write(), handed over when full
    quint32 m_crc = 0;
    qint64 m_size = 0;
    qint64 m_compressedSize = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queue;
    bool m_last = false;    // no more pieces come
    std::optional<QString> m_error;
    std::thread m_thread;
};

} // namespace Content
