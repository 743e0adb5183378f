/*
 * Turns bytes into raw deflate on a worker thread that the constructor starts. write() fills a
 * piece and hand() queues it when full; run() takes the pieces in order, updates the checksum and
 * sizes, and writes the compressed output to the device. One mutex and one condition variable
 * serve both sides for the queue, the end mark and the error. The caller ends with finish(), which
 * joins the thread and rethrows its error; the totals are set just before the thread ends.
 */
#include "content/siq/DeflateStream.h"

#include "content/core/OutputFile.h"
#include "content/siq/ZipWriter.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QIODevice>

#include <zlib.h>

namespace Content {

namespace {

constexpr qsizetype PieceSize = 1 << 20;
// With pieces of 1 MiB, four can wait while one is being filled and one compressed, so about 6 MiB
// of input is held at most.
constexpr size_t MaxWaiting = 4;

} // namespace

DeflateStream::DeflateStream(QIODevice &out) : m_out(out)
{
    m_piece.reserve(PieceSize);
    m_thread = std::thread([this] { run(); });
}

DeflateStream::~DeflateStream()
{
    {
        std::lock_guard lock(m_mutex);
        m_last = true;
        if (!m_error)
            m_error = QString(); // the thread stops without finishing
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void DeflateStream::write(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype room = PieceSize - m_piece.size();
        const qsizetype n = std::min(room, bytes.size());
        m_piece.append(bytes.first(n));
        bytes = bytes.sliced(n);
        if (m_piece.size() == PieceSize) {
            hand(std::move(m_piece));
            m_piece = QByteArray();
            m_piece.reserve(PieceSize);
        }
    }
}

void DeflateStream::hand(QByteArray piece)
{
    std::unique_lock lock(m_mutex);
    // An error ends the wait too: a failed thread takes no more pieces, and a full queue would
    // block the caller for good.
    m_changed.wait(lock, [this] { return m_queue.size() < MaxWaiting || m_error; });
    if (m_error)
        throw Error(*m_error);
    m_queue.push_back(std::move(piece));
    lock.unlock();
    m_changed.notify_all();
}

void DeflateStream::finish()
{
    if (!m_piece.isEmpty())
        hand(std::move(m_piece));
    m_piece = QByteArray();
    {
        std::lock_guard lock(m_mutex);
        m_last = true;
    }
    m_changed.notify_all();
    m_thread.join();
    if (m_error)
        throw Error(*m_error);
}

void DeflateStream::run()
{
    z_stream stream{};
    // The negative window size asks zlib for raw deflate, without its header and checksum, so the
    // CRC is worked out below over the uncompressed bytes.
    if (deflateInit2(&stream, ZipWriter::Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        std::lock_guard lock(m_mutex);
        m_error = QCoreApplication::translate("zorvenga", "cannot compress: zlib failed to start");
        m_changed.notify_all();
        return;
    }
    QByteArray out(PieceSize, Qt::Uninitialized);
    quint32 crc = 0;
    qint64 size = 0;
    qint64 compressed = 0;
    std::optional<QString> failure;
    while (!failure) {
        QByteArray piece;
        bool last = false;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_last; });
            if (m_error) // given up by the destructor
                break;
            if (!m_queue.empty()) {
                piece = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Decided under the same lock as the take. If the end mark comes only after the last
            // piece was taken, one more turn runs with an empty piece, just to finish the stream.
            last = m_queue.empty() && m_last;
        }
        m_changed.notify_all();
        crc = quint32(crc32_z(crc, reinterpret_cast<const Bytef *>(piece.constData()), size_t(piece.size())));
        size += piece.size();
        stream.next_in = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_in = uInt(piece.size());
        int result = Z_OK;
        // A full output buffer may mean zlib holds more, so it is called again; on the last piece
        // it goes on until Z_STREAM_END.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            const qint64 made = out.size() - qint64(stream.avail_out);
            try {
                writeAll(m_out, QByteArrayView(out.constData(), made));
            } catch (const Error &e) {
                failure = e.message();
            }
            compressed += made;
        } while (!failure && (stream.avail_out == 0 || (last && result != Z_STREAM_END)));
        if (last)
            break;
    }
    deflateEnd(&stream);
    std::lock_guard lock(m_mutex);
    if (failure && !m_error)
        m_error = failure;
    m_crc = crc;
    m_size = size;
    m_compressedSize = compressed;
    m_changed.notify_all();
}

} // namespace Content
