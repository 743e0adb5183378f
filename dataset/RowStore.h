#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

// Rows of a fixed number of cells, kept compactly: each row is one run of encoded cells
// (a type byte, then the smallest integer that holds the value, or a length and the bytes)
// in large shared chunks, and the store keeps one pointer per row. Nothing is decoded
// until a cell is asked for.
class RowStore
{
public:
    enum class Type : quint8 { Null, Integer, Float, Text, Blob };

    // One value; for Text (UTF-8) and Blob, data/size point into the store (or, for a cell
    // handed in, into memory of the caller) and stay valid until the row is changed.
    struct Cell
    {
        Type type = Type::Null;
        qint64 integer = 0;
        double real = 0;
        const char *data = nullptr;
        qsizetype size = 0;
    };

    explicit RowStore(int columnCount = 0);
    ~RowStore();
    RowStore(RowStore &&other) noexcept;
    RowStore &operator=(RowStore &&other) noexcept;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    // Forgets every row and sets the number of cells a row has.
    void reset(int columnCount);
    int columnCount() const { return m_columnCount; }
    int rowCount() const { return int(m_rows.size()); }

    // `cells` holds columnCount() values.
    void appendRow(const Cell *cells);
    void insertRow(int row, const Cell *cells);
    void replaceRow(int row, const Cell *cells);
    void removeRow(int row);

    Cell cell(int row, int column) const;

    // Bytes taken by the rows: the chunks and the row pointers.
    qint64 heldBytes() const;

private:
    // Chunks of the usual size are pages of their own (unmapped), others come from malloc.
    struct Release
    {
        size_t mappedBytes; // 0: from malloc
        void operator()(char *memory) const noexcept;
    };
    struct Chunk
    {
        std::unique_ptr<char[], Release> data;
        qsizetype capacity = 0;
        qsizetype used = 0;
    };

    static std::unique_ptr<char[], Release> mapChunk();
    static qsizetype encodedSize(const Cell &cell);
    qsizetype rowSize(const char *row) const;
    char *allocate(qsizetype bytes);
    const char *encodeRow(const Cell *cells);
    void compactIfWasteful();

    int m_columnCount = 0;
    std::vector<const char *> m_rows;
    std::vector<Chunk> m_chunks;
    // Bytes of rows that were replaced or removed and are still in the chunks.
    qint64 m_garbage = 0;
    qint64 m_chunkBytes = 0;
};
