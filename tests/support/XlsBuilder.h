#pragma once

// Excel 97-2003 workbooks (.xls) written by the tests, as Excel lays them out at their
// smallest: an OLE2 compound file (512-byte sectors, one FAT sector, one directory sector)
// whose "Workbook" stream holds BIFF8 records: the globals (BOF, code page, the default
// fonts and cell formats, each sheet's BOUNDSHEET, the shared strings), then each sheet
// (BOF, DIMENSIONS, its cells as LABELSST, NUMBER and BOOLERR records, EOF). No office suite
// is needed to make one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstring>

namespace XlsBuilder {

struct Cell
{
    int row;    // from 0
    int column; // from 0
    QVariant value; // QString, double, or bool
    int format = 0; // index of a built-in number format: 14 makes a number a date
};

struct Sheet
{
    QString name;
    QList<Cell> cells;
};

namespace detail {

inline void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

inline void put32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

inline void putDouble(QByteArray &out, double v)
{
    char bytes[8];
    std::memcpy(bytes, &v, 8);
    out.append(bytes, 8);
}

inline QByteArray record(quint16 type, const QByteArray &body)
{
    QByteArray out;
    put16(out, type);
    put16(out, quint16(body.size()));
    return out + body;
}

// A string as BIFF8 writes it, in UTF-16: its length (8 or 16 bits), a flags byte, the text.
inline QByteArray unicodeString(const QString &text, bool shortLength)
{
    QByteArray out;
    if (shortLength)
        out.append(char(text.size()));
    else
        put16(out, quint16(text.size()));
    out.append(char(1)); // UTF-16LE
    for (const QChar c : text)
        put16(out, c.unicode());
    return out;
}

inline QByteArray bof(quint16 kind)
{
    QByteArray body;
    put16(body, 0x0600); // BIFF8
    put16(body, kind);   // 5 the globals, 0x10 a worksheet
    put16(body, 0x0DBB);
    put16(body, 0x07CC);
    put32(body, 0);
    put32(body, 0x06);
    return record(0x0809, body);
}

// The BIFF8 stream of the workbook.
inline QByteArray workbookStream(const QList<Sheet> &sheets)
{
    QStringList strings;
    for (const Sheet &sheet : sheets)
        for (const Cell &cell : sheet.cells)
            if (cell.value.typeId() == QMetaType::QString && !strings.contains(cell.value.toString()))
                strings += cell.value.toString();

    QByteArray globals = bof(0x0005);
    QByteArray codepage;
    put16(codepage, 1200); // UTF-16
    globals += record(0x0042, codepage);
    // Fonts 0-3 and 5 (4 is never written), as Excel always writes them.
    for (int i = 0; i < 5; ++i) {
        QByteArray font;
        put16(font, 200);  // height, twips
        put16(font, 0);    // flags
        put16(font, 0x7FFF);
        put16(font, 400);  // weight
        put16(font, 0);    // escapement
        font.append(char(0));
        font.append(char(0));
        font.append(char(0));
        font.append(char(0));
        font += unicodeString(QStringLiteral("Arial"), true);
        globals += record(0x0031, font);
    }
    // Cell formats: 15 style formats, then the cell formats; one for each number format used.
    QList<int> formats{0};
    for (const Sheet &sheet : sheets)
        for (const Cell &cell : sheet.cells)
            if (!formats.contains(cell.format))
                formats += cell.format;
    auto xf = [](int numberFormat, bool style) {
        QByteArray body;
        put16(body, 0);                     // font
        put16(body, quint16(numberFormat)); // number format
        put16(body, style ? 0xFFF5 : 0x0001);
        put16(body, 0x0020);
        put16(body, 0);
        put32(body, 0);
        put32(body, 0);
        put16(body, 0x20C0);
        return record(0x00E0, body);
    };
    for (int i = 0; i < 15; ++i)
        globals += xf(0, true);
    for (int format : formats)
        globals += xf(format, false);

    QList<int> boundsheetAt;
    for (const Sheet &sheet : sheets) {
        boundsheetAt += int(globals.size() + 4);
        QByteArray body;
        put32(body, 0); // the sheet's BOF, set below
        put16(body, 0); // a visible worksheet
        body += unicodeString(sheet.name, true);
        globals += record(0x0085, body);
    }
    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString &text : strings)
        sst += unicodeString(text, false);
    globals += record(0x00FC, sst);
    globals += record(0x000A, {});

    QByteArray stream = globals;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const quint32 at = quint32(stream.size());
        for (int i = 0; i < 4; ++i)
            stream[boundsheetAt[s] + i] = char((at >> (8 * i)) & 0xFF);
        const Sheet &sheet = sheets[s];
        int rows = 0;
        int columns = 0;
        for (const Cell &cell : sheet.cells) {
            rows = std::max(rows, cell.row + 1);
            columns = std::max(columns, cell.column + 1);
        }
        QByteArray body = bof(0x0010);
        QByteArray dimensions;
        put32(dimensions, 0);
        put32(dimensions, quint32(rows));
        put16(dimensions, 0);
        put16(dimensions, quint16(columns));
        put16(dimensions, 0);
        body += record(0x0200, dimensions);
        for (const Cell &cell : sheet.cells) {
            QByteArray c;
            put16(c, quint16(cell.row));
            put16(c, quint16(cell.column));
            put16(c, quint16(15 + formats.indexOf(cell.format)));
            if (cell.value.typeId() == QMetaType::QString) {
                put32(c, quint32(strings.indexOf(cell.value.toString())));
                body += record(0x00FD, c);
            } else if (cell.value.typeId() == QMetaType::Bool) {
                c.append(char(cell.value.toBool() ? 1 : 0));
                c.append(char(0));
                body += record(0x0205, c);
            } else {
                putDouble(c, cell.value.toDouble());
                body += record(0x0203, c);
            }
        }
        body += record(0x000A, {});
        stream += body;
    }
    return stream;
}

} // namespace detail

// The .xls file's bytes.
inline QByteArray xls(const QList<Sheet> &sheets)
{
    using namespace detail;
    QByteArray stream = workbookStream(sheets);
    const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096)); // past the mini stream's cutoff
    stream.resize(((streamSize + 511) / 512) * 512, '\0');
    const quint32 streamSectors = quint32(stream.size() / 512);
    constexpr quint32 EndOfChain = 0xFFFFFFFE, FreeSector = 0xFFFFFFFF, FatSector = 0xFFFFFFFD, NoStream = 0xFFFFFFFF;

    QByteArray header;
    header += QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += QByteArray(16, '\0');
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9); // 512-byte sectors
    put16(header, 6); // 64-byte mini sectors
    header += QByteArray(6, '\0');
    put32(header, 0);          // directory sectors (version 3: 0)
    put32(header, 1);          // FAT sectors
    put32(header, 1);          // first directory sector
    put32(header, 0);          // transaction
    put32(header, 4096);       // mini stream cutoff
    put32(header, EndOfChain); // mini FAT
    put32(header, 0);
    put32(header, EndOfChain); // DIFAT
    put32(header, 0);
    put32(header, 0); // DIFAT[0]: the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        put32(header, FreeSector);

    QByteArray fat;
    put32(fat, FatSector);
    put32(fat, EndOfChain); // the directory
    for (quint32 i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 == streamSectors ? EndOfChain : 2 + i + 1);
    while (fat.size() < 512)
        put32(fat, FreeSector);

    auto entry = [&](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : name)
            put16(e, c.unicode());
        e += QByteArray(64 - e.size(), '\0');
        put16(e, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1)); // black
        put32(e, NoStream);
        put32(e, NoStream);
        put32(e, child);
        e += QByteArray(16 + 4 + 16, '\0'); // class, state, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0)
                           + entry(QStringLiteral("Workbook"), 2, NoStream, 2, streamSize)
                           + entry(QString(), 0, NoStream, 0, 0) + entry(QString(), 0, NoStream, 0, 0);
    return header + fat + directory + stream;
}

} // namespace XlsBuilder
