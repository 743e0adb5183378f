#pragma once

// Writes a small Access base in the Jet 4 format from tables given here: enough of the format
// for libmdb to read it (the header, the catalog MSysObjects, each table's definition, usage
// maps and data pages, rows of long integers, doubles, texts and inline memos and OLE
// objects). No indexes, one definition page per table, rows that fit a data page. The tests
// and the fuzz seeds make their Access bases with it, and damage them where they like.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstring>

namespace JetBuilder {

enum class Type : quint8 { Long = 0x04, Double = 0x07, Text = 0x0a, Ole = 0x0b, Memo = 0x0c, Short = 0x03 };

struct Column
{
    QString name;
    Type type;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QList<QList<QVariant>> rows; // null QVariant: a null value
};

constexpr int PageSize = 4096;

namespace detail {

inline void put16(QByteArray &page, int at, quint32 value)
{
    page[at] = char(value & 0xff);
    page[at + 1] = char((value >> 8) & 0xff);
}

inline void put32(QByteArray &page, int at, quint32 value)
{
    put16(page, at, value & 0xffff);
    put16(page, at + 2, value >> 16);
}

inline void append16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

inline void append32(QByteArray &out, quint32 value)
{
    append16(out, value & 0xffff);
    append16(out, value >> 16);
}

inline QByteArray ucs2(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

inline bool isFixed(Type type)
{
    return type == Type::Long || type == Type::Double || type == Type::Short;
}

inline int fixedSize(Type type)
{
    return type == Type::Double ? 8 : type == Type::Short ? 2 : 4;
}

// The header's bytes from 0x18 are scrambled with RC4 under a fixed key; zeros there (no
// password, no encryption key) are written as the key stream itself.
inline QByteArray headerStream(int length)
{
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    QByteArray out(length, '\0');
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        out[n] = char(s[(s[i] + s[j]) & 0xff]);
    }
    return out;
}

inline QByteArray dataPage(quint32 tablePage, const QList<QByteArray> &rows)
{
    QByteArray page(PageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, tablePage);
    put16(page, 12, quint32(rows.size()));
    int end = PageSize;
    for (int i = 0; i < rows.size(); ++i) {
        end -= int(rows[i].size());
        std::memcpy(page.data() + end, rows[i].constData(), size_t(rows[i].size()));
        put16(page, 14 + 2 * i, quint32(end));
    }
    put16(page, 2, quint32(end - 14 - 2 * rows.size()));
    return page;
}

// A usage map of type 0: the first page, then a bit for each page from it.
inline QByteArray usageMap(quint32 firstPage, const QList<quint32> &pages)
{
    QByteArray map(1 + 4 + 64, '\0');
    put32(map, 1, firstPage);
    for (quint32 page : pages) {
        const quint32 bit = page - firstPage;
        map[5 + int(bit / 8)] = char(map[5 + int(bit / 8)] | (1 << (bit % 8)));
    }
    return map;
}

inline QByteArray encodeRow(const Table &table, const QList<QVariant> &values)
{
    const int count = int(table.columns.size());
    QByteArray fixed;
    QByteArray variable;
    QList<int> offsets;
    QByteArray nullMask((count + 7) / 8, '\0');
    for (int c = 0; c < count; ++c) {
        const Column &column = table.columns[c];
        const QVariant value = c < values.size() ? values[c] : QVariant();
        if (!value.isNull())
            nullMask[c / 8] = char(nullMask[c / 8] | (1 << (c % 8)));
        if (isFixed(column.type)) {
            QByteArray bytes(fixedSize(column.type), '\0');
            if (column.type == Type::Double) {
                const double real = value.toDouble();
                std::memcpy(bytes.data(), &real, 8);
            } else {
                const qint64 number = value.toLongLong();
                for (int b = 0; b < bytes.size(); ++b)
                    bytes[b] = char((quint64(number) >> (8 * b)) & 0xff);
            }
            fixed += bytes;
            continue;
        }
        offsets.append(-1); // filled below, relative to the row's start
        if (value.isNull())
            continue;
        QByteArray bytes;
        if (column.type == Type::Text) {
            bytes = ucs2(value.toString());
        } else {
            // Memo and OLE values held inline: their length with the inline flag, 8 bytes
            // unused, the value.
            const QByteArray data = column.type == Type::Memo ? ucs2(value.toString()) : value.toByteArray();
            append32(bytes, quint32(data.size()) | 0x80000000u);
            append32(bytes, 0);
            append32(bytes, 0);
            bytes += data;
        }
        offsets.last() = int(variable.size());
        variable += bytes;
    }
    QByteArray row;
    append16(row, quint32(count));
    row += fixed;
    const int variableStart = int(row.size());
    row += variable;
    if (!offsets.isEmpty()) {
        // Each offset from the row's start; a null value takes no room: it starts where the next does.
        QList<int> starts(offsets.size());
        int next = int(variable.size());
        for (qsizetype i = offsets.size() - 1; i >= 0; --i) {
            starts[i] = offsets[i] < 0 ? next : offsets[i];
            next = starts[i];
        }
        append16(row, quint32(variableStart + variable.size())); // end of the data
        for (qsizetype i = starts.size() - 1; i >= 0; --i)
            append16(row, quint32(variableStart + starts[i]));
        append16(row, quint32(offsets.size()));
    }
    row += nullMask;
    return row;
}

inline QByteArray definitionPage(const Table &table, quint32 usageMapRow, quint32 freeMapRow)
{
    QByteArray page(PageSize, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    page[2] = 'V';
    page[3] = 'C';
    put32(page, 16, quint32(table.rows.size()));
    page[40] = 0x4e;
    int variable = 0;
    for (const Column &column : table.columns)
        if (!isFixed(column.type))
            ++variable;
    put16(page, 41, quint32(table.columns.size()));
    put16(page, 43, quint32(variable));
    put16(page, 45, quint32(table.columns.size()));
    put32(page, 47, 0);
    put32(page, 51, 0);
    put32(page, 55, usageMapRow);
    put32(page, 59, freeMapRow);
    int at = 63;
    int fixedOffset = 0;
    int variableIndex = 0;
    for (int c = 0; c < table.columns.size(); ++c) {
        const Column &column = table.columns[c];
        page[at] = char(column.type);
        put16(page, at + 5, quint32(c));
        put16(page, at + 9, quint32(c));
        put16(page, at + 11, 0x0409);
        if (isFixed(column.type)) {
            put16(page, at + 7, 0);
            page[at + 15] = 0x13;
            put16(page, at + 21, quint32(fixedOffset));
            put16(page, at + 23, quint32(fixedSize(column.type)));
            fixedOffset += fixedSize(column.type);
        } else {
            put16(page, at + 7, quint32(variableIndex++));
            page[at + 15] = 0x12;
            put16(page, at + 23, column.type == Type::Text ? 510 : 0);
        }
        at += 25;
    }
    for (const Column &column : table.columns) {
        const QByteArray name = ucs2(column.name);
        put16(page, at, quint32(name.size()));
        std::memcpy(page.data() + at + 2, name.constData(), size_t(name.size()));
        at += 2 + int(name.size());
    }
    put32(page, 8, quint32(at - 8));
    return page;
}

} // namespace detail

// The whole file. Page 1 holds the usage maps, page 2 the catalog's definition; then each
// table's definition followed by its data pages.
inline QByteArray build(const QList<Table> &tables)
{
    using namespace detail;
    const Table catalog{QStringLiteral("MSysObjects"),
                        {{QStringLiteral("Id"), Type::Long},
                         {QStringLiteral("ParentId"), Type::Long},
                         {QStringLiteral("Name"), Type::Text},
                         {QStringLiteral("Type"), Type::Short},
                         {QStringLiteral("Flags"), Type::Long},
                         {QStringLiteral("LvProp"), Type::Ole}},
                        {}};

    // Lay out the pages: catalog definition 2, its data 3, then the tables.
    struct Placed
    {
        Table table;
        quint32 definition = 0;
        QList<QList<QByteArray>> pages; // the encoded rows of each data page
    };
    QList<Placed> placed;
    quint32 next = 4;
    const auto place = [&](const Table &table, quint32 definition) {
        Placed p{table, definition, {}};
        QList<QByteArray> page;
        int used = 14;
        for (const QList<QVariant> &row : table.rows) {
            const QByteArray encoded = encodeRow(table, row);
            if (!page.isEmpty() && used + encoded.size() + 2 > PageSize) {
                p.pages.append(page);
                page.clear();
                used = 14;
            }
            page.append(encoded);
            used += int(encoded.size()) + 2;
        }
        if (!page.isEmpty())
            p.pages.append(page);
        return p;
    };
    QList<Placed> users;
    for (const Table &table : tables) {
        Placed p = place(table, next);
        next += 1 + quint32(p.pages.size());
        users.append(p);
    }
    Table filledCatalog = catalog;
    for (const Placed &p : users)
        filledCatalog.rows.append({QVariant(p.definition), QVariant(0x0f000001), QVariant(p.table.name), QVariant(1),
                                   QVariant(0), QVariant()});
    placed.append(place(filledCatalog, 2));
    placed += users;

    QByteArray file(int(next) * PageSize, '\0');
    // Page 0: the header.
    QByteArray header(PageSize, '\0');
    header[1] = 0x01;
    std::memcpy(header.data() + 4, "Standard Jet DB", 15);
    header[0x14] = 0x01; // Jet 4
    const QByteArray stream = headerStream(128);
    std::memcpy(header.data() + 0x18, stream.constData(), 128);
    file.replace(0, PageSize, header);

    QList<QByteArray> maps;
    for (const Placed &p : placed) {
        QList<quint32> dataPages;
        const quint32 first = p.definition == 2 ? 3 : p.definition + 1;
        for (qsizetype i = 0; i < p.pages.size(); ++i)
            dataPages.append(first + quint32(i));
        const quint32 usageRow = quint32(maps.size());
        maps.append(usageMap(first, dataPages));
        maps.append(usageMap(first, {}));
        file.replace(int(p.definition) * PageSize, PageSize,
                     definitionPage(p.table, (1u << 8) | usageRow, (1u << 8) | (usageRow + 1)));
        for (qsizetype i = 0; i < p.pages.size(); ++i)
            file.replace(int(first + quint32(i)) * PageSize, PageSize, dataPage(p.definition, p.pages[i]));
        if (p.definition == 2 && p.pages.isEmpty())
            file.replace(3 * PageSize, PageSize, dataPage(2, {}));
    }
    file.replace(PageSize, PageSize, dataPage(0, maps));
    return file;
}

// The game's three tables as an Access base keeps them, with the given rows.
inline QList<Table> gameTables(const QList<QList<QVariant>> &themes, const QList<QList<QVariant>> &categories,
                               const QList<QList<QVariant>> &questions)
{
    return {
        {QStringLiteral("Themes"), {{QStringLiteral("th_id"), Type::Long}, {QStringLiteral("th_name"), Type::Text}}, themes},
        {QStringLiteral("Categories"),
         {{QStringLiteral("cat_id"), Type::Long}, {QStringLiteral("cat_name"), Type::Text},
          {QStringLiteral("theme_id"), Type::Long}},
         categories},
        {QStringLiteral("Questions"),
         {{QStringLiteral("q_id"), Type::Long}, {QStringLiteral("q_text"), Type::Memo},
          {QStringLiteral("category_id"), Type::Long}, {QStringLiteral("q_img"), Type::Ole},
          {QStringLiteral("q_cost"), Type::Long}, {QStringLiteral("q_answer"), Type::Text},
          {QStringLiteral("q_en"), Type::Long}},
         questions},
    };
}

} // namespace JetBuilder
