/*
 * Passes pieces of a part from a reading thread to the caller of read() through m_ready, and sends
 * the emptied ones back through m_spare. The mutex guards both queues, the flags and m_failure;
 * m_current, m_currentAt and m_handed belong to the caller's side alone. One condition variable
 * serves both waits, for room and for data.
 */
#include "content/workbook/ReadAhead.h"

#include <QCoreApplication>

#include <cstring>

namespace Content {

// m_thread is declared last, so what run() uses is made before it starts.
ReadAhead::ReadAhead(WorkbookArchive::Part &in) : m_in(in), m_thread([this] { run(); })
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ReadAhead::run()
{
    while (true) {
        QByteArray piece;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || m_ready.size() < Depth; });
            if (m_stop)
                return;
            if (!m_spare.empty()) {
                piece = std::move(m_spare.front());
                m_spare.pop_front();
            }
        }
        // The pieces go round: allocated anew each time, they would be pages mapped anew.
        // Reserved first: resized past its capacity, a QByteArray would take the next power of two.
        if (piece.capacity() < PieceSize)
            piece.reserve(PieceSize);
        piece.resize(PieceSize);
        // Read without the lock, so that the caller can take waiting pieces during the inflating.
        const qint64 n = m_in.read(piece.data(), PieceSize);
        const std::lock_guard lock(m_mutex);
        if (n <= 0) {
            if (n < 0) {
                m_failure = !m_in.failure().isEmpty() ? m_in.failure() : m_in.errorString();
                if (m_failure.isEmpty())
                    m_failure = QCoreApplication::translate("zorvenga", "the part cannot be read");
            }
            // Pieces read earlier stay in m_ready, so read() hands them out before it reports the
            // end or the failure.
            m_ended = true;
            m_changed.notify_all();
            return;
        }
        piece.resize(qsizetype(n));
        m_ready.push_back(std::move(piece));
        m_changed.notify_all();
    }
}

qint64 ReadAhead::read(char *data, qint64 maxSize)
{
    if (m_currentAt == m_current.size()) {
        std::unique_lock lock(m_mutex);
        if (!m_current.isEmpty()) {
            m_spare.push_back(std::move(m_current));
            m_current = QByteArray();
        }
        m_currentAt = 0;
        m_changed.wait(lock, [&] { return !m_ready.empty() || m_ended; });
        // m_current is empty and m_currentAt 0 by now, so another call comes here again and gets
        // the same answer.
        if (m_ready.empty())
            return m_failure.isEmpty() ? 0 : -1;
        m_current = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
    }
    // This may be less than was asked: with 72 bytes left in the piece, a request for 4,096 gets
    // 72.
    const qint64 n = std::min<qint64>(maxSize, m_current.size() - m_currentAt);
    std::memcpy(data, m_current.constData() + m_currentAt, size_t(n));
    m_currentAt += qsizetype(n);
    m_handed += n;
    return n;
}

QString ReadAhead::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

} // namespace Content
