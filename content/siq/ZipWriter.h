#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class QIODevice;

// Writes a ZIP archive front to back into a device, one entry after another, then the
// central directory: nothing of an entry is held once it is written. Entries are stored or
// deflated (raw deflate, as zlib's deflate writes it with negative window bits); names are
// UTF-8 and marked so. Archives past 4 GB or 65,535 entries, which need ZIP's 64-bit
// extension, are refused. Every failure throws Error with the reason.
namespace Content {

class ZipWriter
{
public:
    explicit ZipWriter(QIODevice &out);

    // An entry from bytes in memory, deflated at level 6 or stored (pictures are
    // compressed already).
    void add(const QByteArray &name, QByteArrayView bytes, bool compress);
    // An entry whose deflated bytes, compressedSize of them, are read from `deflated`;
    // crc and size are those of the bytes before compression.
    void addDeflated(const QByteArray &name, QIODevice &deflated, qint64 compressedSize, quint32 crc, qint64 size);
    // The same, its bytes preceded by head, made after the rest (a sheet's column widths are
    // known once its rows are written) and compressed here in front of it.
    void addDeflated(const QByteArray &name, QByteArrayView head, QIODevice &deflated, qint64 compressedSize,
                     quint32 crc, qint64 size);
    // The central directory and its end: the archive is complete.
    void finish();

    // The deflate level of the entries compressed here: zlib's usual one.
    static constexpr int Level = 6;

private:
    struct Entry
    {
        QByteArray name;
        quint32 crc;
        quint32 compressedSize;
        quint32 size;
        quint32 offset;
        quint16 method;
    };

    // What the local header and the directory both say of an entry, from the version needed
    // to the extra field's length.
    void putEntryFields(QByteArray &out, const Entry &entry) const;
    void writeLocalHeader(const Entry &entry);
    void write(QByteArrayView bytes);
    quint32 checkedOffset() const;

    QIODevice &m_out;
    qint64 m_offset = 0;
    QList<Entry> m_entries;
    quint16 m_time = 0;
    quint16 m_date = 0;
};

} // namespace Content
