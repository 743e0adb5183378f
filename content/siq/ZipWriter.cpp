/*
 * Lays out a ZIP archive for a device that is only written to, never sought. A local header goes
 * out before its data, so its CRC and sizes must be known by then: add() compresses in memory
 * first, addDeflated() is told them by its caller. m_offset counts the bytes written and gives an
 * entry its place, and m_entries keeps what finish() repeats in the central directory, so finish()
 * comes last.
 */
#include "content/siq/ZipWriter.h"

#include "content/core/OutputFile.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>

#include <zlib.h>

namespace Content {

namespace {

constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
constexpr quint16 Utf8Names = 1 << 11;
constexpr quint16 VersionNeeded = 20; // deflate
constexpr qint64 Max32 = 0xFFFFFFFFLL;

void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void put32(QByteArray &out, quint32 value)
{
    // Lowest byte first, as ZIP wants it: 0x04034b50 goes out as 50 4B 03 04, the "PK" mark of a
    // local header.
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

[[noreturn]] void tooLarge()
{
    throw Error(QCoreApplication::translate("zorvenga", "the package would pass the 4 GB or 65,535 entries of a ZIP archive without its "
                               "64-bit extension"));
}

quint32 checked32(qint64 value)
{
    if (value < 0 || value > Max32)
        tooLarge();
    return quint32(value);
}

QByteArray deflated(QByteArrayView bytes, int flush = Z_FINISH)
{
    z_stream stream{};
    if (deflateInit2(&stream, ZipWriter::Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error(QCoreApplication::translate("zorvenga", "cannot compress: zlib failed to start"));
    // deflateBound() reckons with a stream that is finished; the 16 bytes more leave room for the
    // empty block a sync flush adds, so that one deflate() call can take everything.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 16, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, flush);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    // A finished stream answers Z_STREAM_END, one flushed and still open Z_OK.
    if (result != (flush == Z_FINISH ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
        throw Error(QCoreApplication::translate("zorvenga", "cannot compress: zlib failed"));
    return out;
}

} // namespace

ZipWriter::ZipWriter(QIODevice &out) : m_out(out)
{
    // MS-DOS time and date, as every entry's.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // Hours from bit 11, minutes from bit 5, seconds halved to fit five bits: 13:45:30 becomes
    // 26624 + 1440 + 15 = 28079.
    m_time = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    // Years count from 1980 in the top seven bits; a clock set earlier is taken as 1980, since a
    // negative year would spoil the field.
    m_date = quint16(((std::max(date.year(), 1980) - 1980) << 9) | (date.month() << 5) | date.day());
}

void ZipWriter::write(QByteArrayView bytes)
{
    writeAll(m_out, bytes);
    m_offset += bytes.size();
}

quint32 ZipWriter::checkedOffset() const
{
    // Asked before an entry is added: with 65,534 entries one more is let in, with 65,535 none, so
    // the count fits the 16 bits finish() writes it in.
    if (m_entries.size() >= 0xFFFF)
        tooLarge();
    return checked32(m_offset);
}

void ZipWriter::putEntryFields(QByteArray &out, const Entry &entry) const
{
    put16(out, VersionNeeded);
    put16(out, Utf8Names);
    put16(out, entry.method);
    put16(out, m_time);
    put16(out, m_date);
    put32(out, entry.crc);
    put32(out, entry.compressedSize);
    put32(out, entry.size);
    put16(out, quint16(entry.name.size()));
    put16(out, 0); // no extra field
}

void ZipWriter::writeLocalHeader(const Entry &entry)
{
    QByteArray header;
    put32(header, 0x04034b50);
    putEntryFields(header, entry);
    header += entry.name;
    write(header);
}

void ZipWriter::add(const QByteArray &name, QByteArrayView bytes, bool compress)
{
    const QByteArray packed = compress ? deflated(bytes) : QByteArray();
    const QByteArrayView data = compress ? QByteArrayView(packed) : bytes;
    // The checks run before the header is written, so an entry refused for its size or its place
    // leaves nothing of itself in the output.
    Entry entry{name, quint32(crc32_z(0, reinterpret_cast<const Bytef *>(bytes.data()), size_t(bytes.size()))),
                checked32(data.size()), checked32(bytes.size()), checkedOffset(), compress ? Deflated : Stored};
    writeLocalHeader(entry);
    write(data);
    m_entries.append(entry);
}

void ZipWriter::addDeflated(const QByteArray &name, QIODevice &deflated, qint64 compressedSize, quint32 crc,
                            qint64 size)
{
    addDeflated(name, {}, deflated, compressedSize, crc, size);
}

void ZipWriter::addDeflated(const QByteArray &name, QByteArrayView head, QIODevice &rest, qint64 compressedSize,
                            quint32 crc, qint64 size)
{
    // A deflate stream flushed to a byte boundary without its last block, which the stream
    // of the rest then continues: one stream to whoever unpacks the entry.
    QByteArray packedHead;
    if (!head.isEmpty()) {
        packedHead = deflated(head, Z_SYNC_FLUSH);
        const uLong headCrc = crc32_z(0, reinterpret_cast<const Bytef *>(head.data()), size_t(head.size()));
        // crc32_combine() needs the length of the second part, so size must still be the rest's
        // alone here: with a head of 40 bytes and a rest of 1,000 it is given 1,000, and size
        // becomes 1,040 only afterwards.
        crc = quint32(crc32_combine(headCrc, crc, z_off_t(size)));
        size += head.size();
        compressedSize += packedHead.size();
    }
    Entry entry{name, crc, checked32(compressedSize), checked32(size), checkedOffset(), Deflated};
    writeLocalHeader(entry);
    write(packedHead);
    // The header needed the sum of both parts; from here on only the rest is left to copy.
    compressedSize -= packedHead.size();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    qint64 left = compressedSize;
    while (left > 0) {
        // No more than the stated bytes are read, whatever else the device holds. If it ends early
        // the call fails, as the header already written promises the full size.
        const qint64 n = rest.read(chunk.data(), std::min<qint64>(left, chunk.size()));
        if (n <= 0)
            throw Error(QCoreApplication::translate("zorvenga", "cannot read back the compressed %1: %2")
                            .arg(QString::fromUtf8(name), rest.errorString()));
        write(QByteArrayView(chunk.constData(), n));
        left -= n;
    }
    m_entries.append(entry);
}

void ZipWriter::finish()
{
    // checkedOffset() looks only at where an entry starts, so a last entry that runs past 4 GB is
    // caught here.
    const quint32 directoryOffset = checked32(m_offset);
    QByteArray directory;
    for (const Entry &entry : std::as_const(m_entries)) {
        put32(directory, 0x02014b50);
        put16(directory, (3 << 8) | VersionNeeded); // made on Unix
        putEntryFields(directory, entry);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0100644u << 16); // a plain file, rw-r--r--
        put32(directory, entry.offset);
        directory += entry.name;
        // Written out in pieces of about 1 MiB, so that a long directory is not held whole.
        if (directory.size() >= (1 << 20)) {
            write(directory);
            directory.clear();
        }
    }
    // Pieces already written are counted in m_offset, the remainder is still in the buffer, and
    // the sum must be taken before the end record joins it. For a directory at 5,000 with
    // 1,048,600 bytes written and 300 waiting: 1,053,600 + 300 - 5,000 = 1,048,900.
    const qint64 directorySize = m_offset + directory.size() - directoryOffset;
    put32(directory, 0x06054b50);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, quint16(m_entries.size()));
    put16(directory, quint16(m_entries.size()));
    put32(directory, checked32(directorySize));
    put32(directory, directoryOffset);
    put16(directory, 0); // no comment
    write(directory);
}

} // namespace Content
