/*
 * Keeps rows as runs of encoded bytes and reads a cell by walking its row from the start. A new
 * row is measured, given room by allocate() at the end of a chunk and written by encodeRow();
 * encodedSize(), encodeRow() and readCell() must agree on the format byte for byte. Replacing or
 * removing a row leaves its old bytes in place and counts them in m_garbage. compactIfWasteful()
 * later copies the live rows to new chunks, which ends the life of every data pointer handed out
 * before.
 */
#include "dataset/RowStore.h"

#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <limits>

namespace {

// Type bytes. Integers take the fewest bytes that hold them.
enum Tag : quint8 { TagNull, TagInt8, TagInt16, TagInt32, TagInt64, TagFloat, TagText, TagBlob };

// Has to be a power of two, because mapChunk() builds its alignment mask from it.
constexpr qsizetype ChunkSize = qsizetype(1) << 21;
constexpr qsizetype SmallChunkSize = qsizetype(1) << 16;

// Each byte carries seven bits of the value, so 127 takes one byte and 300 takes two.
qsizetype varintSize(quint64 value)
{
    qsizetype n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

// Writes the low seven bits first and sets the top bit while more bytes follow. 300 becomes 0xAC
// 0x02: 44 with the top bit set, then 2.
char *writeVarint(char *out, quint64 value)
{
    while (value >= 0x80) {
        *out++ = char(quint8(value) | 0x80);
        value >>= 7;
    }
    *out++ = char(quint8(value));
    return out;
}

// Reverses writeVarint(): 0xAC 0x02 gives 44 + (2 << 7) = 300. The returned pointer is just past
// the length, where the bytes of the cell begin.
const char *readVarint(const char *in, quint64 *value)
{
    quint64 result = 0;
    int shift = 0;
    quint8 byte;
    do {
        byte = quint8(*in++);
        result |= quint64(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    *value = result;
    return in;
}

// Tries the narrowest type first: 127 is an Int8, 128 an Int16, 40000 an Int32.
Tag integerTag(qint64 v)
{
    if (v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max())
        return TagInt8;
    if (v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max())
        return TagInt16;
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        return TagInt32;
    return TagInt64;
}

// Meant for integer tags only; the default stands for TagInt64.
qsizetype integerBytes(Tag tag)
{
    switch (tag) {
    case TagInt8:
        return 1;
    case TagInt16:
        return 2;
    case TagInt32:
        return 4;
    default:
        return 8;
    }
}

// Skips one encoded cell, filling `cell` when given.
const char *readCell(const char *in, RowStore::Cell *cell)
{
    // The tag, with the length for text and blobs, is enough to find the next cell, so cells can
    // be skipped without decoding their values.
    const Tag tag = Tag(quint8(*in++));
    switch (tag) {
    case TagNull:
        if (cell)
            *cell = {};
        return in;
    case TagInt8:
    case TagInt16:
    case TagInt32:
    case TagInt64: {
        const qsizetype bytes = integerBytes(tag);
        if (cell) {
            cell->type = RowStore::Type::Integer;
            switch (tag) {
            case TagInt8: {
                qint8 v;
                std::memcpy(&v, in, 1);
                cell->integer = v;
                break;
            }
            case TagInt16: {
                // Cells follow each other without padding, so a number can start at any address.
                // It is copied out with memcpy, since reading it through a typed pointer could be
                // misaligned.
                qint16 v;
                std::memcpy(&v, in, 2);
                cell->integer = v;
                break;
            }
            case TagInt32: {
                qint32 v;
                std::memcpy(&v, in, 4);
                cell->integer = v;
                break;
            }
            default: {
                qint64 v;
                std::memcpy(&v, in, 8);
                cell->integer = v;
                break;
            }
            }
        }
        return in + bytes;
    }
    case TagFloat:
        if (cell) {
            cell->type = RowStore::Type::Float;
            std::memcpy(&cell->real, in, sizeof(double));
        }
        return in + sizeof(double);
    case TagText:
    case TagBlob: {
        quint64 size;
        in = readVarint(in, &size);
        if (cell) {
            cell->type = tag == TagText ? RowStore::Type::Text : RowStore::Type::Blob;
            // Points at the bytes inside the chunk; nothing is copied.
            cell->data = in;
            cell->size = qsizetype(size);
        }
        return in + size;
    }
    }
    Q_UNREACHABLE();
}

} // namespace

// Memory must go back the way it came, and munmap() needs the length, so the deleter carries it.
void RowStore::Release::operator()(char *memory) const noexcept
{
    if (mappedBytes)
        munmap(memory, mappedBytes);
    else
        std::free(memory);
}

// A chunk of its own pages, aligned so that the kernel can back it with huge pages: filling
// the rows then costs a page fault per 2 MiB instead of one per 4 KiB, which otherwise
// dominates opening a large table. Unmapped when the chunk goes, so closing a table gives
// the memory back.
std::unique_ptr<char[], RowStore::Release> RowStore::mapChunk()
{
    const size_t size = size_t(ChunkSize);
    // mmap() promises only page alignment. Twice the size is mapped, because a range that long
    // holds an aligned chunk wherever it starts.
    void *raw = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    // Rounds up to the next multiple of the chunk size. With a start at 3 MiB the chunk begins at
    // 4 MiB; the 1 MiB before it and the 1 MiB from 6 to 7 MiB are unmapped again.
    const std::uintptr_t aligned = (start + size - 1) & ~std::uintptr_t(size - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t tail = start + 2 * size - (aligned + size);
    if (tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
    auto *memory = reinterpret_cast<char *>(aligned);
    // Only a hint, so the result is ignored: without huge pages the memory works just the same.
    madvise(memory, size, MADV_HUGEPAGE);
    return std::unique_ptr<char[], Release>(memory, Release{size});
}

RowStore::RowStore(int columnCount) : m_columnCount(columnCount) {}

RowStore::~RowStore() = default;
RowStore::RowStore(RowStore &&other) noexcept = default;
RowStore &RowStore::operator=(RowStore &&other) noexcept = default;

void RowStore::reset(int columnCount)
{
    m_columnCount = columnCount;
    m_rows.clear();
    // clear() alone would keep the memory of the row pointers.
    m_rows.shrink_to_fit();
    m_chunks.clear();
    m_garbage = 0;
    m_chunkBytes = 0;
}

// Must give exactly the number of bytes encodeRow() writes, as that is all the room it gets. The
// integer 300 takes 3 bytes (tag and Int16), a text of 5 bytes takes 7 (tag, length, bytes).
qsizetype RowStore::encodedSize(const Cell &cell)
{
    switch (cell.type) {
    case Type::Null:
        return 1;
    case Type::Integer:
        return 1 + integerBytes(integerTag(cell.integer));
    case Type::Float:
        return 1 + qsizetype(sizeof(double));
    case Type::Text:
    case Type::Blob:
        return 1 + varintSize(quint64(cell.size)) + cell.size;
    }
    return 1;
}

// The length of a row is not stored but found by walking all its cells. This relies on
// m_columnCount being the count the row was written with, which is why reset() drops the rows when
// it sets a new count.
qsizetype RowStore::rowSize(const char *row) const
{
    const char *p = row;
    for (int c = 0; c < m_columnCount; ++c)
        p = readCell(p, nullptr);
    return p - row;
}

// Looks for room in the last chunk only. The memory returned is uninitialised and already counted
// as used, so the caller has to fill all of it.
char *RowStore::allocate(qsizetype bytes)
{
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < bytes) {
        // A large row gets a chunk of its own, so that chunks stay mostly full.
        Chunk chunk;
        // Large means more than 512 KiB; the chunk is then exactly as big as the row.
        if (bytes > ChunkSize / 4) {
            chunk.capacity = bytes;
        } else if (m_chunkBytes < ChunkSize) {
            // A small table stays small: its first rows go into chunks from malloc.
            chunk.capacity = qMax(SmallChunkSize, bytes);
        } else {
            chunk.capacity = ChunkSize;
        }
        // Decided by capacity alone, so a single row of exactly 2 MiB is mapped as well.
        if (chunk.capacity == ChunkSize) {
            chunk.data = mapChunk();
        } else {
            // A default-constructed Release has mappedBytes 0, so this memory will go to free().
            chunk.data.reset(static_cast<char *>(std::malloc(size_t(chunk.capacity))));
            if (!chunk.data)
                throw std::bad_alloc();
        }
        m_chunkBytes += chunk.capacity;
        if (!m_chunks.empty() && bytes > ChunkSize / 4) {
            // Keep the partly used chunk last, where small rows still fit.
            m_chunks.insert(m_chunks.end() - 1, std::move(chunk));
            // The new chunk now stands just before the last one. Moving a Chunk moves the owner
            // and not the memory, so the row pointers into the chunks stay valid when the vector
            // shifts or grows.
            Chunk &own = m_chunks[m_chunks.size() - 2];
            own.used = bytes;
            return own.data.get();
        }
        m_chunks.push_back(std::move(chunk));
    }
    Chunk &chunk = m_chunks.back();
    char *out = chunk.data.get() + chunk.used;
    chunk.used += bytes;
    return out;
}

const char *RowStore::encodeRow(const Cell *cells)
{
    // Measured in a first pass, because a row must lie in one piece within a single chunk. If
    // allocate() throws, m_rows has not been touched yet.
    qsizetype bytes = 0;
    for (int c = 0; c < m_columnCount; ++c)
        bytes += encodedSize(cells[c]);
    char *const start = allocate(bytes);
    char *out = start;
    for (int c = 0; c < m_columnCount; ++c) {
        const Cell &cell = cells[c];
        switch (cell.type) {
        case Type::Null:
            *out++ = char(TagNull);
            break;
        case Type::Integer: {
            const Tag tag = integerTag(cell.integer);
            *out++ = char(tag);
            switch (tag) {
            case TagInt8: {
                const qint8 v = qint8(cell.integer);
                std::memcpy(out, &v, 1);
                break;
            }
            case TagInt16: {
                const qint16 v = qint16(cell.integer);
                std::memcpy(out, &v, 2);
                break;
            }
            case TagInt32: {
                const qint32 v = qint32(cell.integer);
                std::memcpy(out, &v, 4);
                break;
            }
            default:
                std::memcpy(out, &cell.integer, 8);
                break;
            }
            out += integerBytes(tag);
            break;
        }
        case Type::Float:
            *out++ = char(TagFloat);
            std::memcpy(out, &cell.real, sizeof(double));
            out += sizeof(double);
            break;
        case Type::Text:
        case Type::Blob:
            *out++ = char(cell.type == Type::Text ? TagText : TagBlob);
            out = writeVarint(out, quint64(cell.size));
            // An empty cell may come with a null pointer, which memcpy() must not be given even
            // for zero bytes.
            if (cell.size > 0)
                std::memcpy(out, cell.data, size_t(cell.size));
            out += cell.size;
            break;
        }
    }
    return start;
}

void RowStore::appendRow(const Cell *cells)
{
    m_rows.push_back(encodeRow(cells));
}

// A row equal to rowCount() appends. Only pointers shift, but the rows from this position on get a
// number one higher.
void RowStore::insertRow(int row, const Cell *cells)
{
    Q_ASSERT(row >= 0 && row <= rowCount());
    const char *encoded = encodeRow(cells);
    m_rows.insert(m_rows.begin() + row, encoded);
}

void RowStore::replaceRow(int row, const Cell *cells)
{
    Q_ASSERT(row >= 0 && row < rowCount());
    // The new encoding may point into the old one's cells (a cell handed back in), so
    // encode first and count the old bytes as garbage afterwards.
    const char *encoded = encodeRow(cells);
    // Measured before the pointer is overwritten, as nothing else leads to the old bytes.
    m_garbage += rowSize(m_rows[size_t(row)]);
    m_rows[size_t(row)] = encoded;
    compactIfWasteful();
}

// The rows behind the removed one get a number one lower.
void RowStore::removeRow(int row)
{
    Q_ASSERT(row >= 0 && row < rowCount());
    m_garbage += rowSize(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    compactIfWasteful();
}

// The cost grows with the column, since every cell before it has to be stepped over.
RowStore::Cell RowStore::cell(int row, int column) const
{
    Q_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < m_columnCount);
    const char *p = m_rows[size_t(row)];
    for (int c = 0; c < column; ++c)
        p = readCell(p, nullptr);
    Cell result;
    readCell(p, &result);
    return result;
}

// Counts whole chunks, including their unused ends and the garbage still in them.
qint64 RowStore::heldBytes() const
{
    return m_chunkBytes + qint64(m_rows.capacity() * sizeof(const char *));
}

void RowStore::compactIfWasteful()
{
    // Copying has to pay off: at least 8 MiB of garbage that makes up at least half of the chunks.
    // 10 MiB of garbage in 30 MiB stays, in 16 MiB it is cleared out.
    if (m_garbage < 4 * ChunkSize || m_garbage * 2 < m_chunkBytes)
        return;
    // Copy the live rows into fresh chunks, in order.
    std::vector<Chunk> old = std::move(m_chunks);
    m_chunks.clear();
    // Set back before the copying starts, because allocate() adds to this count and picks the
    // chunk size by it. The old chunks live on in `old` until the end, as the rows are still read
    // from there.
    m_chunkBytes = 0;
    m_garbage = 0;
    // Taken by reference, so that each pointer can be redirected to its copy.
    for (const char *&row : m_rows) {
        const qsizetype bytes = rowSize(row);
        char *copy = allocate(bytes);
        std::memcpy(copy, row, size_t(bytes));
        row = copy;
    }
}
